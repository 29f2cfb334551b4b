// The window tests' watchdog: a box nobody answers fails the test that shows
// it, naming the box, instead of holding the run until CTest's time-out.
#include <gtest/gtest.h>

#include <string>

#include "gui/dialog.h"
#include "support/child.h"
#include "support/window_helpers.h"

namespace {

constexpr const char* kUnanswered = "Nobody is there to answer this box.";

// Only run by the test below, in a child: a step that shows a box and waits.
TEST(ModalWatchdog, DISABLED_ShowsABoxNobodyAnswers) {
    CWnd owner;
    owner.MessageBox(kUnanswered, "Left Alone", MB_OK | MB_ICONWARNING);
}

TEST(ModalWatchdog, ABoxNobodyAnswersFailsTheTestWithItsCaptionAndText) {
    test::Child child("/proc/self/exe", {"--gtest_filter=ModalWatchdog.DISABLED_ShowsABoxNobodyAnswers",
                                         "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.Started());
    // The bound on a hang: well past the watchdog's own.
    const int bound = test::kUnansweredModalMs + 20000;
    bool named = false;
    while (auto line = child.ReadLine(bound))
        named = named || line->find("\"Left Alone\" " + std::string(kUnanswered)) != std::string::npos;
    const int status = child.Wait(bound);
    EXPECT_TRUE(named) << "the failure did not name the box";
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_NE(WEXITSTATUS(status), 0);
}

} // namespace
