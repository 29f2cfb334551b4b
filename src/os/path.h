// Path rules shared by every platform. The separator is an input so that the
// rule can be exercised for both the POSIX and the Windows form.
#pragma once

#include <string>
#include <string_view>

namespace os {

// The platform's path separator: '/' on POSIX, '\\' on Windows.
char PathSeparator();

// The text before the last separator of path when that separator stands at a
// position greater than 0; otherwise ".". Only `separator` counts as one.
std::string DirectoryOf(std::string_view path, char separator);

// The short form of a path, as the engine and the tools are handed it. POSIX
// has no short names: the path itself, whether or not the file exists.
std::string ShortPath(const std::string& path);

// The process's current folder; "." when it cannot be told (it was removed).
std::string CurrentDirectory();

// True when a file or folder of that name exists.
bool FileExists(const std::string& path);

// Removes a file (not a folder). False when nothing was removed.
bool RemoveFile(const std::string& path);

} // namespace os
