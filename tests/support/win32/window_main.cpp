// The window tests as Windows programs, run under Wine on a virtual display.
#include <gtest/gtest.h>

#include <windows.h>

#include "gui/app.h"

int main(int argc, char** argv) {
    // A fault in a test shows as a failed test, never as a box nobody answers.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(argc, argv);
    const int result = RUN_ALL_TESTS();
    AfxWinTerm();
    return result;
}
