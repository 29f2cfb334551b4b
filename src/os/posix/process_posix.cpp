#include "os/process.h"

#include <cerrno>
#include <sched.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/path.h"

extern char** environ;

namespace os {

struct ChildProcess::Impl {
    pid_t pid = -1;
    int pidfd = -1;
};

namespace {

int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

std::string WholeArgument(std::string_view argument) { return std::string(argument); }

ChildProcess::ChildProcess(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& application,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& directory, int* error, ProgramPath how) {
    (void)how; // argv[0] is a piece of its own here
    if (error)
        *error = 0;
    if (application.empty()) {
        if (error)
            *error = ENOENT;
        return nullptr;
    }
    // Resolved against the front end's folder, not the child's: a relative
    // path that cannot be made absolute (the folder is gone) would name
    // another file after the change of folder, so it is not started.
    const std::string program = AbsolutePath(application);
    if (!directory.empty() && (program.empty() || program.front() != '/')) {
        if (error)
            *error = ENOENT;
        return nullptr;
    }

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(application.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int rc = 0;
    if (!directory.empty())
        rc = posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // Nothing of the front end's own (settings lock, sockets of the desktop)
    // reaches the child.
    if (rc == 0)
        rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t pid = -1;
    if (rc == 0)
        rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error)
            *error = rc;
        return nullptr;
    }

    // The child has just been exec'd, most likely on this processor. Let it
    // run first: what this process does next (the wait's set-up, a repaint)
    // can wait, and on a busy machine it would otherwise hold up the child.
    ::sched_yield();
    auto impl = std::make_unique<Impl>();
    impl->pid = pid;
    impl->pidfd = OpenProcessDescriptor(pid);
    return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(impl)));
}

ChildProcess::~ChildProcess() {
    if (!m_ended && m_impl->pid > 0) {
        int status = 0;
        // Reap only if it has already ended; a running child is left alone.
        if (::waitpid(m_impl->pid, &status, WNOHANG) == m_impl->pid)
            m_ended = true;
    }
    if (m_impl->pidfd >= 0)
        ::close(m_impl->pidfd);
}

WaitHandle ChildProcess::Handle() const { return m_impl->pidfd; }

int ChildProcess::Wait() {
    if (m_ended)
        return 0;
    int status = 0;
    pid_t rc;
    do {
        rc = ::waitpid(m_impl->pid, &status, 0);
    } while (rc < 0 && errno == EINTR);
    m_ended = true;
    if (rc < 0)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace os
