// A first run has no settings key yet: it is made once the window is up,
// and in any case before the values are saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

class FirstRun : public test::EngineFixture {
protected:
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }
};

TEST_F(FirstRun, TheSettingsKeyIsMadeWhileTheWindowIsUp) {
    ASSERT_FALSE(fs::exists(HiveFile()));
    CFrontendDlg dlg;
    bool madeWhileOpen = false;
    test::RunModal(dlg, [&](QWidget* window) {
        madeWhileOpen = test::WaitUntil([&] { return fs::exists(HiveFile()); }, 3000);
        if (madeWhileOpen) {
            const std::string text = test::ReadFile(HiveFile());
            EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]"), std::string::npos)
                << text;
            EXPECT_EQ(text.find("\"ExeName\""), std::string::npos) << "no values before the save";
        }
        test::Click(test::Control(window, 2));
    });
    EXPECT_TRUE(madeWhileOpen);
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"ExeName\"=\"\""), std::string::npos);
}

TEST_F(FirstRun, AWindowGoneBeforeItWasPaintedStillSavesItsValues) {
    ASSERT_FALSE(fs::exists(HiveFile()));
    {
        CFrontendDlg dlg;
        ASSERT_TRUE(dlg.Create(nullptr));
        // No event is processed in between: the window is never painted.
        dlg.m_strDoom2Iwad = "/iwads/doom2.wad";
        dlg.DestroyWindow();
    }
    ASSERT_TRUE(fs::exists(HiveFile()));
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"Doom2IWAD\"=\"/iwads/doom2.wad\""), std::string::npos);
}

} // namespace
