// A child program for tests that cross a process boundary: started with an
// argument list and extra environment, optionally as a user without
// privileges, its standard output read line by line.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace test {

// The user the unprivileged tests run as when they are started as root.
inline constexpr unsigned kNobody = 65534;
inline constexpr const char* kSetpriv = "/usr/bin/setpriv";

// Why a test cannot run as a user without privileges, or empty when it can:
// as root it drops to nobody with setpriv; any other user has none to drop.
inline std::string CannotDropPrivileges() {
    if (::geteuid() != 0)
        return std::string();
    // setpriv for a program, setresuid in a forked child: both need the
    // right to change user, which a root without capabilities lacks.
    const pid_t probe = ::fork();
    if (probe == 0)
        ::_exit(::setresuid(kNobody, kNobody, kNobody) == 0 ? 0 : 1);
    int status = 1;
    if (probe < 0 || ::waitpid(probe, &status, 0) != probe || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "running as root without the right to change user, so the test cannot drop to one";
    if (::access(kSetpriv, X_OK) != 0)
        return std::string("running as root and ") + kSetpriv + " is missing, so the test cannot drop to a user";
    return std::string();
}

class Child {
public:
    // Starts program with args. env entries replace or add to this process's
    // environment; an empty value removes the variable. With unprivileged,
    // a root caller runs it as nobody (see CannotDropPrivileges). With
    // errorFile, its standard error goes to that file.
    Child(const std::string& program, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& env = {}, bool unprivileged = false,
          const std::string& errorFile = std::string()) {
        const bool dropping = unprivileged && ::geteuid() == 0;
        std::vector<std::string> argv;
        if (dropping) {
            argv = {kSetpriv, "--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                    "--clear-groups", "--"};
        }
        argv.push_back(program);
        argv.insert(argv.end(), args.begin(), args.end());
        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const auto eq = entry.find('=');
            if (eq != std::string::npos)
                vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        // Its own temporary folder, and when it drops to nobody its own
        // runtime folder (the inherited one is root's): what a toolkit makes
        // in either when the runtime folder is missing or not the user's
        // (Qt's runtime-<user>) goes with the child.
        if (!env.contains("TMPDIR")) {
            m_tmp = OwnFolder("child-tmp", dropping);
            vars["TMPDIR"] = m_tmp->path();
        }
        if (dropping && !env.contains("XDG_RUNTIME_DIR")) {
            m_run = OwnFolder("child-run", dropping);
            vars["XDG_RUNTIME_DIR"] = m_run->path();
        }
        for (const auto& [name, value] : env) {
            if (value.empty())
                vars.erase(name);
            else
                vars[name] = value;
        }
        std::vector<std::string> envp;
        for (const auto& [name, value] : vars)
            envp.push_back(name + "=" + value);

        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (!errorFile.empty())
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> a, e;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : envp)
            e.push_back(s.data());
        e.push_back(nullptr);
        if (::posix_spawn(&m_pid, a[0], &actions, nullptr, a.data(), e.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    ~Child() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // The next line of its output, or nothing when it ended or the time ran out.
    std::optional<std::string> ReadLine(int timeoutMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            const auto nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                m_lines.push_back(line);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_out < 0)
                return std::nullopt;
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Reads lines until one equals `line`; false when it never came.
    bool WaitFor(const std::string& line, int timeoutMs = 20000) {
        while (auto next = ReadLine(timeoutMs))
            if (*next == line)
                return true;
        return false;
    }
    // Every line read so far.
    const std::vector<std::string>& Lines() const { return m_lines; }

    // Waits for the end (killing it after the time-out); the wait status.
    int Wait(int timeoutMs = 30000) {
        if (m_status)
            return *m_status;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        // The child's pidfd becomes readable when it ends: the wait blocks
        // on that, not on a clock.
        if (const int fd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0)); fd >= 0) {
            pollfd ended{fd, POLLIN, 0};
            int ready = 0;
            do {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            } while (ready < 0 && errno == EINTR);
            ::close(fd);
            if (ready != 1)
                ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_status = status;
            return status;
        }
        // Without pidfds (an old kernel), the child is looked at in turns.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(10000);
        }
        m_status = status;
        return status;
    }
    // True when it ended by itself with status 0.
    bool EndedCleanly(int timeoutMs = 30000) {
        const int status = Wait(timeoutMs);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static std::unique_ptr<TempDir> OwnFolder(const char* tag, bool forNobody) {
        auto folder = std::make_unique<TempDir>(tag);
        if (forNobody) {
            const int rc = ::chown(folder->path().c_str(), kNobody, kNobody);
            (void)rc;
        }
        return folder;
    }

    std::unique_ptr<TempDir> m_tmp;
    std::unique_ptr<TempDir> m_run;
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    std::vector<std::string> m_lines;
    std::optional<int> m_status;
};

// Runs body in a forked child as a user without privileges (nobody, when
// the caller is root) and returns what it returned; nothing when the child
// could not drop its privileges or did not finish. Only for processes
// without threads (the core tests).
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(out[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                                 ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(98);
        if (::geteuid() == 0)
            ::_exit(99);
        const std::string result = body();
        std::size_t done = 0;
        while (done < result.size()) {
            const ssize_t n = ::write(out[1], result.data() + done, result.size() - done);
            if (n <= 0)
                ::_exit(97);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(out[0], chunk, sizeof chunk)) > 0)
        result.append(chunk, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

// Hands a file or folder to nobody when running as root, so that an
// unprivileged child owns it; a no-op for any other user.
inline void GiveToUnprivileged(const std::string& path) {
    if (::geteuid() == 0) {
        const int rc = ::chown(path.c_str(), kNobody, kNobody);
        (void)rc;
    }
}

} // namespace test
