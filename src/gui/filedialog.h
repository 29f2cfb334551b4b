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
    // The folder the dialog starts in (see CFileDialog::m_ofn).
    const char* lpstrInitialDir = nullptr;
    DWORD Flags = 0;
};
#endif

namespace gui {
// The separator of the platform's paths, for FolderOf (base/folder.h).
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif
} // namespace gui

// The folder part of a path by the platform's rules: without its last
// separator, a root kept whole; empty for a bare name.
CString FolderOfPath(const CString& path);

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // Modal to pParentWnd, or to the application's main window.
    INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }

    // m_ofn.lpstrInitialDir is where the dialog starts; when it is null or
    // names no folder, the dialog starts where the last Open dialog of the
    // program ended, the same on every platform: on OK in the chosen file's
    // folder; when cancelled, in the one it showed where the platform tells,
    // else in the one it started in.
    OPENFILENAME m_ofn;

private:
    // The folder to start in by that rule; empty when neither is known,
    // which leaves it to the platform.
    CString InitialFolder() const;
    // Keeps where the dialog ended, for the next one; empty when unknown.
    static void EndIn(const CString& folder);

    BOOL m_bOpenFileDialog;
    CString m_strPathName;
    CWnd* m_pParentWnd;
};
