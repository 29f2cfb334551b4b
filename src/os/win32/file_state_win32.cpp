#include "os/file_state.h"

#include <windows.h>

#include <string>

#include "os/win32/wide.h"

namespace os {

namespace {
std::int64_t Ticks(const FILETIME& at) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(at.dwHighDateTime) << 32) | at.dwLowDateTime);
}
} // namespace

FileState StateOf(const std::string& path) {
    FileState id;
    // No access asked for: the attributes and the file's number only, so a
    // file another program holds open is still seen.
    const std::wstring wide = win32::Wide(path);
    HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Seen but not opened (in use without sharing): it exists.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            id.exists = true;
            id.regular = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        }
        return id;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        id.exists = true;
        id.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && GetFileType(file) == FILE_TYPE_DISK;
        id.device = info.dwVolumeSerialNumber;
        id.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        id.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        id.modified = Ticks(info.ftLastWriteTime);
    }
    CloseHandle(file);
    return id;
}

bool FolderWriteRefused(const std::string& folder) {
    // Windows' access rules (the folder's DACL) show only in an attempt: a
    // file of a name no one else uses, gone again when it is closed.
    std::string probe = folder;
    if (!probe.empty() && probe.back() != '\\' && probe.back() != '/')
        probe += '\\';
    probe += "cvf-probe-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()) + ".tmp";
    HANDLE file = CreateFileW(win32::Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

} // namespace os
