// Starting a child program and waiting for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The command line as text, as Windows hands it to a program: the program,
// then each argument after one blank, nothing quoted. On Windows this is what
// a child is started with, so a piece holding blanks arrives split; the short
// (8.3) form of a path is what keeps blanks out of it.
std::string CommandLineText(std::string_view program, const std::vector<std::string>& arguments);

// How the program's own path heads a Windows command line: as it stands, or
// in double quotes when it holds a blank, so that the child's C runtime
// takes it whole as argv[0]. POSIX hands argv[0] over whole either way.
enum class ProgramPath { AsIs, QuotedWhenBlank };

std::string CommandLineText(std::string_view program, const std::vector<std::string>& arguments, ProgramPath how);

// An argument as it must stand on the command line to arrive whole: on
// Windows in double quotes when it holds a blank (a path the short form
// leaves with one), on POSIX as it is, since argv arrives whole.
std::string WholeArgument(std::string_view argument);

// Something an event loop can watch until the child has ended: on POSIX a
// process descriptor that becomes readable, on Windows the process handle.
// -1 when the platform offers none; Wait() then simply blocks.
using WaitHandle = std::intptr_t;

class ChildProcess {
public:
    // Starts `application` directly: no shell and no search of PATH. On
    // Windows the child gets CommandLineText(application, arguments). A
    // relative application path is taken against this process's current
    // directory, not the child's. `arguments` follow the program name, each
    // arriving whole. The child starts in `directory`, inherits the
    // environment and no descriptor beyond standard input, output and error.
    // Returns null when the program could not be started (no such file, not
    // executable, a missing directory); `error` then holds the system's
    // error number. `how` is the program's form on the Windows command line.
    static std::unique_ptr<ChildProcess> Start(const std::string& application,
                                               const std::vector<std::string>& arguments, const std::string& directory,
                                               int* error = nullptr, ProgramPath how = ProgramPath::AsIs);

    ~ChildProcess(); // reaps a child that has ended; never kills it
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    WaitHandle Handle() const;
    // Waits without time-out until the child has ended and reaps it. Returns
    // the exit status as the platform reports it (the front end ignores it).
    int Wait();
    // Only the tests ask: whether Wait has reaped the child.
    bool HasEnded() const { return m_ended; }

private:
    struct Impl;
    explicit ChildProcess(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
    bool m_ended = false;
};

} // namespace os
