#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Nothing a test does may reach the settings of the person running it.
    static test::TempDir config("config");
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    return RUN_ALL_TESTS();
}
