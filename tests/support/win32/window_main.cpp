// The window tests as Windows programs, run under Wine on a virtual display.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "gui/app.h"
#include "support/printed_params.h"

namespace {
// The status wine-run.sh retries on.
constexpr int kDesktopNotStarted = 125;
} // namespace

int main(int argc, char** argv) {
    // A fault in a test shows as a failed test, never as a box nobody answers.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    test::CheckPrintedParams(argv[0]);
    AfxWinInit(argc, argv);
    // Wine starts the desktop's process for the first window of the prefix;
    // when several programs start it at once some find it failed, and have
    // no windows for good. Such a start runs no test and says so, with the
    // status the runner (wine-run.sh) takes as a start to try again.
    HWND probe = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                   nullptr);
    if (!probe) {
        std::fprintf(stderr, "the desktop did not start: no window can be made\n");
        return kDesktopNotStarted;
    }
    ::DestroyWindow(probe);
    const int result = RUN_ALL_TESTS();
    AfxWinTerm();
    return result;
}
