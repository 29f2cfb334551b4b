/*
 * Answers each question with a POSIX call or two, keeping no state between calls. What only
 * Windows can tell is nullopt; a failed lookup is nullopt too, or "!" from OpenNamed.
 */
#include "fakeprog_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fake {

std::string ProgramName(const char* argv0) {
    const std::string path = argv0;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept.
    std::string name = path.substr(path.rfind('/') + 1);
    // A copy named as on Windows (bsp.exe) answers to the same variables.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::optional<std::string> CommandLine() { return std::nullopt; }

std::optional<std::string> CurrentFolder() {
    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd))
        return std::nullopt;
    return std::string(cwd);
}

std::optional<std::string> ConsoleWindow() { return std::nullopt; }

std::optional<std::string> WideCommandLine() { return std::nullopt; }

std::optional<std::string> WideCurrentFolder() { return std::nullopt; }

std::string OpenNamed(const std::string& bytes) {
    const int fd = ::open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "!";
    ::close(fd);
    return "bytes";
}

std::optional<std::string> InheritedDescriptors() {
    std::string fds;
    // Looks at 3 to 63 only. With 3 and 5 open the result is "3,5,"; with none it is an empty
    // string, not nullopt.
    for (int fd = 3; fd < 64; ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            fds += std::to_string(fd) + ",";
    return fds;
}

std::optional<std::uint64_t> FileNumber(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link yields its target's number.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_ino);
}

} // namespace fake
