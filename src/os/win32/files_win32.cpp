// Writing the response file and absolute paths, the Windows way.
#include <windows.h>

#include <cstdio>
#include <fstream>

#include "os/path.h"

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

// In text mode, as the launch writes it: each line ends in CR LF.
WriteResult WriteNewFile(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out.is_open())
        return WriteResult::Failed;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out.fail()) {
        std::remove(path.c_str());
        return WriteResult::Failed;
    }
    return WriteResult::Written;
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
