// Writing the response file and absolute paths, the Windows way.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "os/path.h"
#include "os/win32/handle.h"

namespace os {

namespace {
// A drive's root ("C:\...") or a share ("\\server\..."), as the system
// takes a path that needs no current directory.
bool IsAbsolute(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        return true;
    return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
}
} // namespace

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || IsAbsolute(path))
        return path;
    const DWORD needed = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::string full(needed, '\0');
    const DWORD length = ::GetFullPathNameA(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    return full;
}

namespace {
std::int64_t Ticks(const FILETIME& at) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(at.dwHighDateTime) << 32) | at.dwLowDateTime);
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            Ticks(info.ftCreationTime)};
}
} // namespace

WrittenFile::~WrittenFile() { Close(); }

void WrittenFile::Close() { m_known = false; }

// In text mode, as the launch writes it: each line ends in CR LF. The text
// goes to a new file beside path first; MoveFileExA then puts it in place of
// whatever stands there.
WriteResult WriteNewFile(const std::string& path, std::string_view text, WrittenFile* written) {
    RemoveStaleNewFiles(path);
    std::string lines;
    lines.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    std::string temporary;
    win32::UniqueHandle file;
    DWORD error = 0;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = NewFileName(path);
        file.Reset(
            ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        error = file ? 0 : ::GetLastError();
        if (!file && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!file) {
        // A folder under Program Files refuses a standard user; a read-only
        // medium says it is write-protected.
        return (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) ? WriteResult::NotPermitted
                                                                              : WriteResult::Failed;
    }
    bool whole = true;
    for (std::string_view rest(lines); whole && !rest.empty();) {
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
        whole = ::WriteFile(file.Get(), rest.data(), chunk, &done, nullptr) && done > 0;
        rest.remove_prefix(done);
    }
    // The identity is read through the handle; the move changes none of it.
    BY_HANDLE_FILE_INFORMATION info{};
    whole = whole && ::FlushFileBuffers(file.Get()) && ::GetFileInformationByHandle(file.Get(), &info);
    file.Reset(); // closed before the move, which a sharing violation would refuse
    if (!whole || !::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(temporary.c_str());
        return WriteResult::Failed;
    }
    if (written) {
        written->m_identity = IdentityOf(info);
        written->m_known = true;
    }
    return WriteResult::Written;
}

// Opened without following a link, compared, and deleted through the same
// handle, so nothing put there in between is removed.
bool RemoveFileIf(const std::string& path, WrittenFile& written) {
    if (!written.Known())
        return false;
    const FileIdentity identity = written.Identity();
    written.Close();
    win32::UniqueHandle file(::CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        IdentityOf(info) != identity)
        return false;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// %LOCALAPPDATA%\cvfrontend: the user's own, and not roamed to other
// machines, which a file that lives for one launch has no use for.
std::string UserRunFolder() {
    char base[MAX_PATH + 1] = {};
    const DWORD length = ::GetEnvironmentVariableA("LOCALAPPDATA", base, sizeof base);
    if (length == 0 || length >= sizeof base || !IsAbsolute(base))
        return std::string();
    std::string folder = base;
    if (folder.back() != '\\')
        folder += '\\';
    folder += "cvfrontend";
    if (!::CreateDirectoryA(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return std::string();
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return folder;
}

} // namespace os
