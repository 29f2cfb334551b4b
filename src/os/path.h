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

// A relative path taken against this process's current directory (a leading
// "./" dropped); an absolute path as it is.
std::string AbsolutePath(const std::string& path);

enum class WriteResult {
    Written,
    NotPermitted, // the folder or file may not be written by this user, or the file system is read-only
    Failed,       // anything else: no such folder, not a file, disk full
};

// Creates the file (or empties the one there) and writes the text. A file
// that could not be written completely is removed again.
WriteResult WriteNewFile(const std::string& path, std::string_view text);

// The user's own folder for files that live only as long as a run:
// $XDG_RUNTIME_DIR/cvfrontend, else $XDG_CACHE_HOME (default ~/.cache)
// /cvfrontend; made private (0700) when missing. On Windows
// %LOCALAPPDATA%\cvfrontend, made when missing. Empty when it cannot be made.
std::string UserRunFolder();

} // namespace os
