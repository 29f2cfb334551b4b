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
    // The folder the dialog starts in; when null or missing, the folder the
    // last Open dialog ended in.
    const char* lpstrInitialDir = nullptr;
    DWORD Flags = 0;
};
#endif

// The folder part of a path by the platform's rules, without its last
// separator; empty for a bare name.
CString FolderOfPath(const CString& path);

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
