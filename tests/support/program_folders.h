// The folders a test program hands the code under test in place of the
// person's own: the settings folder (XDG_CONFIG_HOME) and the runtime folder
// (XDG_RUNTIME_DIR), each fresh and private, removed when the program ends.
// And no session bus started on demand: where none is named, libdbus's
// autolaunch (dbus-x11 installed, a display set) would leave ~/.dbus in HOME
// and a bus running. A test that needs a bus runs on a private one
// (dbus-run-session) or starts one and names it itself.
//
// A death test starts the program again as a child that dies without
// cleaning up. That child inherits the parent's folders through the
// environment and makes none of its own, so nothing is left behind.
#pragma once

#include <stdlib.h>

#include <cstring>
#include <memory>

#include "support/temp_dir.h"

namespace test {

// An address libdbus cannot connect to and does not autolaunch for.
inline constexpr const char* kNoSessionBus = "disabled:";

class ProgramFolders {
public:
    // Before InitGoogleTest, which takes the death test's flag out of argv.
    ProgramFolders(int argc, char** argv) {
        bool deathTestChild = false;
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
                deathTestChild = true;
        // A bus the program was started on (dbus-run-session) stays its own.
        if (const char* bus = ::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
        if (deathTestChild && ::getenv("XDG_CONFIG_HOME") && ::getenv("XDG_RUNTIME_DIR"))
            return;
        m_config = std::make_unique<TempDir>("config");
        ::setenv("XDG_CONFIG_HOME", m_config->path().c_str(), 1);
        m_runtime = std::make_unique<TempDir>("runtime");
        ::setenv("XDG_RUNTIME_DIR", m_runtime->path().c_str(), 1);
    }

private:
    std::unique_ptr<TempDir> m_config;
    std::unique_ptr<TempDir> m_runtime;
};

} // namespace test
