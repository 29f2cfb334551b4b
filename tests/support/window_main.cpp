// The window tests run real dialogs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/app.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Nothing a test does may reach the settings of the person running it.
    static test::TempDir config("config");
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    AfxWinInit(argc, argv);
    const int code = RUN_ALL_TESTS();
    AfxWinTerm();
    return code;
}
