// The Open dialog: the platform's own, GetOpenFileNameA.
#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

#include "gui/app.h"
#include "gui/filedialog.h"
#include "gui/win32/state.h"

CString FolderOfPath(const CString& path) {
    const std::string& text = path.str();
    const std::size_t separator = text.find_last_of("\\/");
    if (separator == std::string::npos)
        return text.size() >= 2 && text[1] == ':' ? CString(text.substr(0, 2)) : CString();
    // The root keeps its separator: C:\ and \, not C: and nothing.
    if (separator == 0 || (separator == 2 && text[1] == ':'))
        return CString(text.substr(0, separator + 1));
    return CString(text.substr(0, separator));
}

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
