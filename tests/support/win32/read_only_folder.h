// A folder of the Wine prefix made read-only for a test, the way Windows
// refuses a standard user a Program Files folder: a read-only bind mount made
// on the Unix side, which Wine then reports as write-protected.
//
// Every step is bounded. A Unix program started from Wine is not waited for
// (Wine gives no handle to it), so the mount and the unmount are each watched
// for in what Wine reports, for at most kMountWaitMs.
#pragma once

#include <string>

namespace test::win32 {

inline constexpr int kMountWaitMs = 30000;

// The path as the Unix side of Wine names it, or empty outside Wine.
std::string UnixPath(const std::string& path);

// Whether this program runs as root on the Unix side, the only one that may
// make a bind mount; false outside Wine.
bool UnixRoot();

// Starts a Unix program with its arguments, not waiting for it to end; false
// with error set when it could not be started.
bool StartUnix(const std::string& program, const std::string& arguments, std::string& error);

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True once Wine refuses to write in the folder.
    bool ReadOnly() const { return m_problem.empty(); }
    // The machine cannot make such a folder at all (not root, not Wine): the
    // test is to be skipped, not failed.
    bool Impossible() const { return m_impossible; }
    // What went wrong, for the test's message; empty when read-only.
    const std::string& Problem() const { return m_problem; }
    const std::string& Unix() const { return m_unix; }

private:
    bool Writable() const;

    std::string m_folder;
    std::string m_unix;
    std::string m_problem;
    bool m_impossible = false;
    bool m_mountStarted = false;
};

} // namespace test::win32
