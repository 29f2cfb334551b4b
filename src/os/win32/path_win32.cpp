#include "os/path.h"

#include <windows.h>

#include <io.h>

#include <cstdio>

namespace os {

char PathSeparator() { return '\\'; }

// As the launch calls it: a cleared buffer of 1024 bytes whose text is taken
// whatever the call returns, so a path that names no file (or whose short
// form does not fit) comes back empty.
std::string ShortPath(const std::string& path) {
    char buffer[1024] = {};
    ::GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

bool FileExists(const std::string& path) { return ::_access(path.c_str(), 0) == 0; }

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

} // namespace os
