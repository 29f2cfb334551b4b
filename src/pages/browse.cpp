/*
 * Fills a page's field from an Open dialog. BrowseInto starts the dialog in the folder that
 * StartFolder reads from the edit's current text, then stores what ApplyInsertRule makes of the
 * old field and the picked path. The two helpers work on text alone and need no window.
 */
#include "pages/browse.h"

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/filedialog.h"

CString QuotedPath(const CString& path) { return '"' + path + '"'; }

CString ApplyInsertRule(const CString& field, const CString& path, InsertRule rule) {
    const CString quoted = QuotedPath(path);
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

CString StartFolder(const CString& text) {
    // Between quotes (every second piece of the text cut at its quotes) lie
    // the paths of a list; an unmatched quote opens the last one.
    std::vector<std::string> pieces{""};
    for (char c : text.str()) {
        if (c == '"')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    // Quoted pieces have odd indexes: "a.wad" "b.wad" cuts into five, and piece 3 replaces piece
    // 1. Text without quotes is all in the front piece.
    std::string path = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); i += 2)
        if (pieces[i].find_first_not_of(' ') != std::string::npos)
            path = pieces[i];
    const std::size_t first = path.find_first_not_of(' ');
    const std::size_t last = path.find_last_not_of(' ');
    path = first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
    return FolderOfPath(CString(path));
}

bool BrowseInto(CDialog& page, CString& field, const BrowseSpec& spec) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    dialog.m_ofn.lpstrFilter = spec.filter;
    dialog.m_ofn.lpstrTitle = spec.title;
    dialog.m_ofn.Flags |= OFN_FILEMUSTEXIST;
    const CString folder = StartFolder(page.GetDlgItemText(spec.edit));
    // The dialog gets a bare pointer, so folder must outlive DoModal.
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return false;
    // Typed but untransferred edits come in first; otherwise the refresh below would overwrite
    // them with old field values.
    page.UpdateData(TRUE);
    field = ApplyInsertRule(field, dialog.GetPathName(), spec.rule);
    page.UpdateData(FALSE);
    return true;
}
