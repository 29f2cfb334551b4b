// The Open dialog.
#pragma once

#include "base/cstring.h"
#include "gui/wnd.h"

#if !defined(_WIN32)
// The fields of the platform's structure that callers set.
struct OPENFILENAME {
    // Pairs of description and pattern, each ended by a NUL, the whole ended
    // by one more NUL. Patterns are separated by ';' and matched without
    // regard to case.
    const char* lpstrFilter = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
};
#endif

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // Modal to pParentWnd, or to the application's main window.
    INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }

    OPENFILENAME m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CString m_strPathName;
    CWnd* m_pParentWnd;
};
