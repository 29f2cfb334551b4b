#include "os/session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace os {

namespace {

int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept. A full pipe
// already says what the byte would.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    const ssize_t n = ::write(g_pipe[1], &byte, 1);
    (void)n;
    errno = saved;
}

WaitHandle Install() {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal the program was started ignoring (nohup, a background
        // job) stays ignored.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return g_pipe[0];
}

} // namespace

WaitHandle SessionEndHandle() {
    static const WaitHandle handle = Install();
    return handle;
}

} // namespace os
