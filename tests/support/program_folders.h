// The folders a test program hands the code under test in place of the
// person's own: the settings folder (XDG_CONFIG_HOME) and the runtime folder
// (XDG_RUNTIME_DIR), each fresh and private, removed when the program ends.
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

class ProgramFolders {
public:
    // Before InitGoogleTest, which takes the death test's flag out of argv.
    ProgramFolders(int argc, char** argv) {
        bool deathTestChild = false;
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
                deathTestChild = true;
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
