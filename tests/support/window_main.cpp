// The window tests run real dialogs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/app.h"
#include "support/printed_params.h"
#include "support/program_folders.h"
#include "support/window_helpers.h"

int main(int argc, char** argv) {
    // Nothing a test does may reach the folders of the person running it.
    static test::ProgramFolders folders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    test::CheckPrintedParams(argv[0]);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    AfxWinInit(argc, argv);
    test::StartModalWatchdog();
    const int code = RUN_ALL_TESTS();
    AfxWinTerm();
    return code;
}
