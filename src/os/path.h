// Paths and files as the operating system has them. The folder part of a path
// is a string rule of its own (base/folder.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace os {

// The platform's path separator: '/' on POSIX, '\\' on Windows.
char PathSeparator();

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

// Who a file is, as the system tells files apart: device and inode on POSIX,
// volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Writes the text to a new file of a unique name in path's folder, flushes
// it to disk and renames it to path. Whatever stood at path (a link, a FIFO,
// a device, an older file) is replaced, never opened or written through, and
// nothing there changes before the new file is whole: on failure path is as
// it was and the new file is gone. NotPermitted when the new file may not be
// created in that folder. `written` receives the new file's identity.
WriteResult WriteNewFile(const std::string& path, std::string_view text, FileIdentity* written = nullptr);

// Removes path if it is still the file of that identity (a link there is not
// followed); false when something else, or nothing, stands there now.
bool RemoveFileIf(const std::string& path, const FileIdentity& identity);

// The user's own folder for files that live only as long as a run:
// $XDG_RUNTIME_DIR/cvfrontend, else $XDG_CACHE_HOME (default ~/.cache)
// /cvfrontend; made private (0700) when missing. On Windows
// %LOCALAPPDATA%\cvfrontend, made when missing. Empty when it cannot be made.
std::string UserRunFolder();

} // namespace os
