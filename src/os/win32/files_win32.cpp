// Writing the response file and absolute paths, the Windows way.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "os/fs_path.h"
#include "os/path.h"
#include "os/win32/handle.h"
#include "os/win32/wide.h"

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
    const std::wstring wide = win32::Wide(path);
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return path;
    full.resize(length);
    return win32::Utf8(full);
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

std::filesystem::path FileSystemPath(const std::string& path) { return std::filesystem::path(win32::Wide(path)); }

WrittenFile::~WrittenFile() { Close(); }

void WrittenFile::Close() { m_known = false; }

namespace {
// The text in the ANSI code page when every character has its own form
// there (no best fit: "café" is not "cafe"), else the UTF-8 as it is.
std::string InCodePage(std::string_view utf8) {
    const std::wstring wide = win32::Wide(utf8);
    if (wide.empty())
        return std::string(utf8);
    BOOL lost = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost)
        return std::string(utf8);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), narrow.data(), size,
                          nullptr, &lost);
    // A code page that maps some character without saying so would still
    // not give it back.
    std::wstring back(wide.size(), L'\0');
    const int got = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, narrow.data(), size, back.data(),
                                          static_cast<int>(back.size()));
    if (lost || got != static_cast<int>(wide.size()) || back != wide)
        return std::string(utf8);
    return narrow;
}
} // namespace

// In text mode, as the launch writes it: each line ends in CR LF. The text
// goes to a new file beside path first; MoveFileExW then puts it in place of
// whatever stands there.
WriteResult WriteNewFile(const std::string& path, std::string_view text, WrittenFile* written) {
    RemoveStaleNewFiles(path);
    const std::string encoded = InCodePage(text);
    std::string lines;
    lines.reserve(encoded.size() + encoded.size() / 8);
    for (const char c : encoded) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    std::wstring temporary;
    win32::UniqueHandle file;
    DWORD error = 0;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = win32::Wide(NewFileName(path));
        file.Reset(
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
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
    if (!whole || !::MoveFileExW(temporary.c_str(), win32::Wide(path).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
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
    win32::UniqueHandle file(::CreateFileW(win32::Wide(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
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
    const DWORD needed = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed == 0)
        return std::string();
    std::wstring base(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base.data(), needed);
    if (length == 0 || length >= needed)
        return std::string();
    base.resize(length);
    std::string folder = win32::Utf8(base);
    if (!IsAbsolute(folder))
        return std::string();
    if (folder.back() != '\\')
        folder += '\\';
    folder += "cvfrontend";
    const std::wstring wide = win32::Wide(folder);
    if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return std::string();
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return folder;
}

} // namespace os
