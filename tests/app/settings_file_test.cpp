// The settings file as users' machines have it, met through the real main
// dialog: kept in a dotfiles repository behind a link, or marked read-only.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// Only two of the settings are stored. The read-only test also compares the file with this text
// byte for byte, so any rewrite would show.
const char* const kStored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                            "\"ExeName\"=\"/usr/games/engine\"\n\"IWADPath\"=\"doom2.wad\"\n";

class SettingsFile : public test::EngineFixture {
protected:
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }
    // Looks up the page first and then the control on it, since the edit fields belong to the File
    // page.
    static QLineEdit* Edit(QWidget* window, int id) {
        return test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), id);
    }
    // Shows the main dialog, checks the engine field, types a new one, closes.
    void ShowAndChange(const char* expectedEngine, const char* typed) {
        // A new dialog for each call, so the settings are read afresh and a second call sees what
        // the first one saved.
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            EXPECT_EQ(Edit(window, IDC_EXE_NAME)->text(), expectedEngine);
            test::Type(Edit(window, IDC_EXE_NAME), typed);
            // Cancel closes without launching an engine, and the save still happens on the way
            // out.
            test::Click(test::Control(window, IDCANCEL));
        });
    }
};

TEST_F(SettingsFile, ALinkedFileGetsTheValuesAndStaysALink) {
    const std::string repo = dir / "dotfiles";
    fs::create_directories(repo);
    fs::create_directories(config / "cvfrontend");
    test::WriteFile(repo + "/registry.reg", kStored);
    // A relative target counts from the link's own folder, config/cvfrontend, so two steps up
    // reach the parent of config, where dir lies as well. With /tmp/c and /tmp/d the link leads to
    // /tmp/d/dotfiles/registry.reg.
    fs::create_symlink("../../" + fs::path(dir.path()).filename().string() + "/dotfiles/registry.reg", HiveFile());
    ASSERT_TRUE(fs::exists(HiveFile())) << "the relative link does not resolve";

    ShowAndChange("/usr/games/engine", "/opt/engine");
    EXPECT_TRUE(fs::is_symlink(HiveFile()));
    // Replacing the link with a plain file would leave the old value here, so the new one must be
    // found in the repository's copy.
    EXPECT_NE(test::ReadFile(repo + "/registry.reg").find("\"ExeName\"=\"/opt/engine\""), std::string::npos);
    // The second round proves that the value saved through the link is also read back through it.
    ShowAndChange("/opt/engine", "/opt/engine");
}

TEST_F(SettingsFile, AReadOnlyFileIsNeitherReadNorReplaced) {
    fs::create_directories(config / "cvfrontend");
    test::WriteFile(HiveFile(), kStored);
    fs::permissions(HiveFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto inode = fs::status(HiveFile()).permissions();

    // The engine field must come up empty although the file holds a path: a settings file that
    // cannot be written is not used for reading either.
    ShowAndChange("", "/opt/engine");
    EXPECT_EQ(test::ReadFile(HiveFile()), kStored);
    EXPECT_EQ(fs::status(HiveFile()).permissions(), inode);
    // Nothing but the settings file and its lock may remain, so a temporary file left by a failed
    // save would be caught.
    for (const auto& entry : fs::directory_iterator(config / "cvfrontend"))
        EXPECT_TRUE(entry.path() == HiveFile() || entry.path().filename() == "registry.reg.lock") << entry.path();
}

} // namespace
