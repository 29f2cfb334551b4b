#include "pages/browse.h"

#include "gui/dialog.h"
#include "gui/filedialog.h"

CString ApplyInsertRule(const CString& field, const CString& path, InsertRule rule) {
    const CString quoted = '"' + path + '"';
    switch (rule) {
    case InsertRule::Bare:
        return path;
    case InsertRule::Quoted:
        return quoted;
    case InsertRule::QuotedList:
        return field.GetLength() != 0 ? field + " " + quoted : quoted;
    }
    return field;
}

bool BrowseInto(CDialog& page, CString& field, const BrowseSpec& spec) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    dialog.m_ofn.lpstrFilter = spec.filter;
    dialog.m_ofn.lpstrTitle = spec.title;
    dialog.m_ofn.Flags |= OFN_FILEMUSTEXIST;
    if (dialog.DoModal() != IDOK)
        return false;
    page.UpdateData(TRUE);
    field = ApplyInsertRule(field, dialog.GetPathName(), spec.rule);
    page.UpdateData(FALSE);
    return true;
}
