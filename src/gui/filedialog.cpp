// The part of the Open dialog that is the same on every platform: its fields,
// the folder of a path, and where it starts. The platforms' own memories
// differ (Qt keeps the folder its last dialog showed; Windows the folder of
// the last file the program picked, in the registry across runs, ahead of
// any other), so this layer keeps its own.
#include "gui/filedialog.h"

#include "base/folder.h"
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

CString FolderOfPath(const CString& path) { return CString(FolderOf(path.str(), gui::kPathSeparator)); }

void CFileDialog::EndIn(const CString& folder) {
    if (!folder.IsEmpty())
        LastFolder() = folder;
}
