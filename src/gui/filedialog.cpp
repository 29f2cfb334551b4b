// The part of the Open dialog that is the same on every platform: its fields,
// the folder of a path, and where it starts. The platforms' own memories
// differ (Qt keeps the folder its last dialog showed; Windows the folder of
// the last file the program picked, in the registry across runs, ahead of
// any other), so this layer keeps its own.
#include "gui/filedialog.h"

#include <string>

#include "gui/backend.h"

namespace {

// Where the last Open dialog of the program ended.
CString& LastFolder() {
    static CString folder;
    return folder;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* /*lpszDefExt*/, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_strPathName(lpszFileName ? lpszFileName : ""),
      m_pParentWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrFilter = lpszFilter;
}

CString CFileDialog::InitialFolder() const {
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && gui::IsFolder(m_ofn.lpstrInitialDir))
        return CString(m_ofn.lpstrInitialDir);
    // The last one may have been removed since.
    if (!LastFolder().IsEmpty() && gui::IsFolder(LastFolder().c_str()))
        return LastFolder();
    return CString();
}

CString FolderOfPath(const CString& path, PathStyle style) {
    const std::string& text = path.str();
    const bool windows = style == PathStyle::Windows;
    const bool drive = windows && text.size() >= 2 && text[1] == ':';
    const std::size_t separator = text.find_last_of(windows ? "\\/" : "/");
    if (separator == std::string::npos)
        return drive ? CString(text.substr(0, 2)) : CString();
    if (separator == 0 || (drive && separator == 2))
        return CString(text.substr(0, separator + 1));
    return CString(text.substr(0, separator));
}

void CFileDialog::EndIn(const CString& folder) {
    if (!folder.IsEmpty())
        LastFolder() = folder;
}
