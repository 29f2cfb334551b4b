// The Open dialog: the platform's own, GetOpenFileNameA.
#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "gui/app.h"
#include "gui/filedialog.h"
#include "gui/win32/state.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* /*lpszDefExt*/, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_strPathName(lpszFileName ? lpszFileName : ""),
      m_pParentWnd(pParentWnd) {
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrFilter = lpszFilter;
}

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetThread()->GetMainWnd();
    // Long paths are allowed where the system has them.
    std::vector<char> file(32768, '\0');
    m_strPathName.str().copy(file.data(), file.size() - 1);
    OPENFILENAMEA ofn = m_ofn;
    ofn.hwndOwner = owner ? gui::HandleOf(*owner) : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (!chosen)
        return IDCANCEL;
    m_strPathName = CString(file.data());
    return IDOK;
}
