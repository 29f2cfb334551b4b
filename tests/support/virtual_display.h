// An X server of the test's own (Xvfb) on the first free display, ended by
// the test or when the object goes.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "support/child.h"

namespace test {

class VirtualDisplay {
public:
    VirtualDisplay()
        : m_server("/usr/bin/Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}) {
        if (const auto number = m_server.ReadLine(20000))
            m_name = ":" + *number;
    }
    ~VirtualDisplay() { End(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& Name() const { return m_name; }

    // Ends the server, as a crash or a logout ends it for its clients;
    // true once it has gone.
    bool End() {
        if (!m_server.Started())
            return false;
        ::kill(m_server.Pid(), SIGTERM);
        const int status = m_server.Wait(10000);
        return WIFEXITED(status) || WIFSIGNALED(status);
    }

private:
    Child m_server;
    std::string m_name;
};

} // namespace test
