#include "os/path.h"

#include <windows.h>

#include "os/win32/wide.h"

namespace os {

char PathSeparator() { return '\\'; }

// A path that names no file has no short form and comes back empty, as the
// launch expects of it.
std::string ShortPath(const std::string& path) {
    const std::wstring wide = win32::Wide(path);
    const DWORD needed = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed == 0)
        return std::string();
    std::wstring shortPath(needed, L'\0');
    const DWORD length = ::GetShortPathNameW(wide.c_str(), shortPath.data(), needed);
    if (length == 0 || length >= needed)
        return std::string();
    shortPath.resize(length);
    return win32::Utf8(shortPath);
}

bool FileExists(const std::string& path) {
    return ::GetFileAttributesW(win32::Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const std::string& path) { return ::DeleteFileW(win32::Wide(path).c_str()) != FALSE; }

// Explorer's "Copy as path" puts a path in double quotes, which no Windows
// file name holds.
std::string ProgramFile(std::string_view typed) {
    if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"')
        typed = typed.substr(1, typed.size() - 2);
    return std::string(typed);
}

} // namespace os
