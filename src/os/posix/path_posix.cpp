#include "os/path.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

char PathSeparator() { return '/'; }

std::string ShortPath(const std::string& path) { return path; }

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace os
