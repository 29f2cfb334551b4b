// The Open dialog: the platform's own, GetOpenFileNameW, so that every path
// it offers comes back whole; m_ofn keeps the callers' UTF-8 texts. comdlg32 is loaded
// at the first Browse, not with the program: it brings shell32 and its
// kin, which would cost every start-up time and working set before the first
// paint.
#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

#include "base/utf16.h"
#include "gui/backend.h"
#include "gui/filedialog.h"
#include "gui/win32/state.h"

bool gui::IsFolder(const char* path) {
    const DWORD attributes = GetFileAttributesW(text::Utf16FromUtf8<wchar_t>(path ? path : "").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

using FileDialogCall = BOOL(WINAPI*)(LPOPENFILENAMEW);

// GetOpenFileNameW or GetSaveFileNameW; nullptr when comdlg32 cannot be
// loaded. Only from the system folder, never from the current one.
FileDialogCall FileDialogEntry(bool open) {
    static HMODULE library = LoadLibraryExA("comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library)
        return nullptr;
    FARPROC entry = GetProcAddress(library, open ? "GetOpenFileNameW" : "GetSaveFileNameW");
    return reinterpret_cast<FileDialogCall>(reinterpret_cast<void*>(entry));
}

std::wstring Wide(const char* text) { return text::Utf16FromUtf8<wchar_t>(text ? text : ""); }

// Pairs of texts each ended by a NUL, the whole by one more.
std::wstring WideFilter(const char* filter) {
    std::wstring wide;
    for (const char* at = filter; at && *at; at += std::char_traits<char>::length(at) + 1) {
        wide += Wide(at);
        wide += L'\0';
    }
    wide += L'\0';
    return wide;
}

} // namespace

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = gui::OwnerWindow(m_pParentWnd);
    // Long paths are allowed where the system has them.
    std::vector<wchar_t> file(32768, L'\0');
    Wide(m_strPathName.c_str()).copy(file.data(), file.size() - 1);
    const CString initial = InitialFolder();
    const std::wstring filter = WideFilter(m_ofn.lpstrFilter);
    const std::wstring title = Wide(m_ofn.lpstrTitle);
    const std::wstring folder = Wide(initial.c_str());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.Flags = m_ofn.Flags;
    ofn.nFilterIndex = m_ofn.nFilterIndex;
    ofn.lpstrFilter = m_ofn.lpstrFilter ? filter.c_str() : nullptr;
    ofn.lpstrTitle = m_ofn.lpstrTitle ? title.c_str() : nullptr;
    ofn.hwndOwner = owner ? gui::HandleOf(*owner) : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initial.IsEmpty() ? nullptr : folder.c_str();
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
    m_strPathName = CString(text::Utf8FromUtf16(file.data()));
    EndIn(FolderOfPath(m_strPathName));
    return IDOK;
}
