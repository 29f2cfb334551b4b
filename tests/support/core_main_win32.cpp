// The core tests as Windows programs, run under Wine. The settings tests use
// the prefix's real registry; nothing here reaches the person's own.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/printed_params.h"

int main(int argc, char** argv) {
    // A fault in a test shows as a failed test, never as a box nobody answers.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    test::CheckPrintedParams(argv[0]);
    return RUN_ALL_TESTS();
}
