// The Open dialog: the platform's own, GetOpenFileNameA. comdlg32 is loaded
// at the first Browse, not with the program: it brings shell32 and its
// kin, which would cost every start-up time and working set before the first
// paint.
#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

#include "gui/backend.h"
#include "gui/filedialog.h"
#include "gui/win32/state.h"

bool gui::IsFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

using FileDialogCall = BOOL(WINAPI*)(LPOPENFILENAMEA);

// GetOpenFileNameA or GetSaveFileNameA; nullptr when comdlg32 cannot be
// loaded. Only from the system folder, never from the current one.
FileDialogCall FileDialogEntry(bool open) {
    static HMODULE library = LoadLibraryExA("comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library)
        return nullptr;
    FARPROC entry = GetProcAddress(library, open ? "GetOpenFileNameA" : "GetSaveFileNameA");
    return reinterpret_cast<FileDialogCall>(reinterpret_cast<void*>(entry));
}

} // namespace

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = gui::OwnerWindow(m_pParentWnd);
    // Long paths are allowed where the system has them.
    std::vector<char> file(32768, '\0');
    m_strPathName.str().copy(file.data(), file.size() - 1);
    const CString initial = InitialFolder();
    OPENFILENAMEA ofn = m_ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner ? gui::HandleOf(*owner) : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initial.IsEmpty() ? nullptr : initial.c_str();
    // The dialog would otherwise make every folder it shows the process's
    // current one, from which a relative engine path is found.
    ofn.Flags |= OFN_NOCHANGEDIR;
    const FileDialogCall show = FileDialogEntry(m_bOpenFileDialog != FALSE);
    if (!show || !show(&ofn)) {
        // Only a hooked dialog tells where it was left, and Windows gives a
        // hook its older dialog, so a cancelled one ends where it started.
        EndIn(initial);
        return IDCANCEL;
    }
    m_strPathName = CString(file.data());
    EndIn(FolderOfPath(m_strPathName));
    return IDOK;
}
