// The program's own start, in a process of its own: what the user asked Qt
// for on the command line or in the environment, and what the desktop is
// told the windows belong to.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/temp_dir.h"

namespace {

struct Started {
    std::string style;
    std::string desktop;
};

Started Start(const std::vector<std::string>& qtArgs, const std::string& styleOverride) {
    test::TempDir config{"application-config"};
    std::vector<std::string> args = qtArgs;
    args.push_back("--report-application");
    test::Child probe(CVF_DIALOG_PROBE, args,
                      {{"XDG_CONFIG_HOME", config.path()}, {"QT_STYLE_OVERRIDE", styleOverride}});
    Started seen;
    if (!probe.Started()) {
        ADD_FAILURE() << "the probe did not start";
        return seen;
    }
    while (const auto line = probe.ReadLine()) {
        if (line->rfind("style ", 0) == 0)
            seen.style = line->substr(6);
        else if (line->rfind("desktop ", 0) == 0)
            seen.desktop = line->substr(8);
        else if (*line == "ready" || line->rfind("error ", 0) == 0) {
            EXPECT_EQ(*line, "ready");
            break;
        }
    }
    ::kill(probe.Pid(), SIGTERM);
    EXPECT_TRUE(probe.EndedCleanly(10000));
    return seen;
}

struct StyleCase {
    const char* name;
    std::vector<std::string> args;
    std::string styleOverride;
    std::string expected;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class StyleChoice : public ::testing::TestWithParam<StyleCase> {};

// Fusion unless the user named a style Qt has; the command line before the
// environment, and the last option of several.
TEST_P(StyleChoice, IsTheUsersWhenGivenElseFusion) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(Start(c.args, c.styleOverride).style, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StyleChoice,
    ::testing::Values(StyleCase{"Default", {}, "", "fusion"},
                      StyleCase{"StyleOption", {"-style", "windows"}, "", "windows"},
                      StyleCase{"StyleOptionWithEquals", {"-style=Windows"}, "", "windows"},
                      StyleCase{"DoubleDashOption", {"--style", "windows"}, "", "windows"},
                      StyleCase{"Environment", {}, "Windows", "windows"},
                      StyleCase{"OptionBeforeEnvironment", {"-style", "fusion"}, "windows", "fusion"},
                      StyleCase{"LastOptionWins", {"-style", "fusion", "-style", "windows"}, "", "windows"},
                      StyleCase{"UnknownStyleKeepsTheDefault", {"-style", "no-such-style"}, "", "fusion"},
                      StyleCase{"UnknownInTheEnvironment", {}, "no-such-style", "fusion"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name desktops pair the windows with their menu entry by (the Wayland
// app id): the installed entry's, without ".desktop".
TEST(DesktopEntry, TheApplicationCarriesTheEntrysName) { EXPECT_EQ(Start({}, "").desktop, CVF_APP_ID); }

} // namespace
