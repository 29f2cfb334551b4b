// A fixture for tests of the settings over the platform's machine registry:
// on POSIX a hive file in a settings folder of the test's own, on Windows the
// real registry of the Wine prefix, without the front end's key at the start
// and the end of each test.
#pragma once

#include <gtest/gtest.h>

#if defined(_WIN32)

#include "support/win32_registry.h"

#else

#include <stdlib.h>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace test {

class MachineRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = ::getenv("XDG_CONFIG_HOME"))
            m_oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", m_home.path().c_str(), 1);
    }
    void TearDown() override {
        if (m_oldConfig)
            ::setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    TempDir m_home{"hive"};

private:
    std::optional<std::string> m_oldConfig;
};

} // namespace test

#endif
