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

// The program file a typed program path names. Windows: without the double
// quotes around it that Explorer's "Copy as path" gives, since no file name
// holds one. POSIX: as typed, since a name may.
std::string ProgramFile(std::string_view typed);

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
// volume serial number, file index and creation time on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t created = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file WriteNewFile made, known until the decision about it, so that a
// file made later in its place cannot pass for it even when given the same
// number. POSIX holds the file open while this object lives: an open file
// keeps its inode, so no other file gets that number meanwhile. Windows does
// not: a file held open stays in its folder when removed (the name is taken
// until the last handle goes), so an engine that removes it and makes its own
// would fail or lose its file; there the creation time is compared too, and
// NTFS counts the reuses of a number in the number itself.
class WrittenFile {
public:
    WrittenFile() = default;
    ~WrittenFile();
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool Known() const { return m_known; }
    const FileIdentity& Identity() const { return m_identity; }
    // Lets the file go: nothing is compared with it any more.
    void Close();

private:
    friend WriteResult WriteNewFile(const std::string& path, std::string_view text, WrittenFile* written);
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t m_handle = kNone; // POSIX: the descriptor held open
    FileIdentity m_identity;
    bool m_known = false;
};

// Writes the text to a new file of a unique name in path's folder (path
// ".new-" and eight letters), flushes it to disk and renames it to path.
// Whatever stood at path (a link, a FIFO, a device, an older file) is
// replaced, never opened or written through, and nothing there changes
// before the new file is whole: on failure path is as it was and the new file
// is gone. NotPermitted when the new file may not be created in that folder.
// `written` receives the new file. New files of killed writes beside path
// that are older than any write takes are removed first. On Windows lines end
// in CR LF, and the UTF-8 text is written in the system's ANSI code page when
// that holds every character of it (engines open the files it names with the
// ANSI calls), else as UTF-8.
WriteResult WriteNewFile(const std::string& path, std::string_view text, WrittenFile* written = nullptr);

// Removes path if it is still the written file (a link there is not
// followed), and closes that; false when something else, or nothing, stands
// there now.
bool RemoveFileIf(const std::string& path, WrittenFile& written);

// The new files of earlier writes to path (path ".new-" and eight letters)
// that were last written more than kStaleNewFileMinutes ago: a write killed
// half-way leaves its file, one in progress (another copy's) is fresh.
inline constexpr int kStaleNewFileMinutes = 10;
void RemoveStaleNewFiles(const std::string& path);
// The name of a new file for path: path, ".new-" and eight random letters.
std::string NewFileName(const std::string& path);

// The user's own folder for files that live only as long as a run:
// $XDG_RUNTIME_DIR/cvfrontend, else $XDG_CACHE_HOME (default ~/.cache)
// /cvfrontend; made private (0700) when missing. On Windows
// %LOCALAPPDATA%\cvfrontend, made when missing. Empty when it cannot be made.
std::string UserRunFolder();

// Where a file the program makes for a child goes: folder itself when this
// user may make files there, else (a folder installed for the whole system)
// UserRunFolder(); empty when that cannot be made. One decision for every
// such file: the launch's response file and the level generator's output.
std::string FolderOrUserRunFolder(const std::string& folder);

} // namespace os
