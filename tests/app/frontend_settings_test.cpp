// The fifteen paths through the real main dialog: read at start, written when
// the window goes, whichever way it goes, and faults that stay silent.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

#include "app/frontend_dlg.h"
#include "pages/file_page.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

// The File page's edits and the values they are stored under.
struct PathEdit {
    int id;
    const char* value;
};
constexpr PathEdit kPathEdits[] = {
    {1003, "ExeName"}, {1004, "IWADPath"}, {1005, "PWADPath"}, {1006, "DEHPath"},
    {1015, "CfgPath"}, {1017, "GFSPath"},  {1007, "OKLPath"},  {1019, "RespPath"},
};

class FrontendSettings : public test::EngineFixture {
protected:
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }
    static QLineEdit* Edit(QWidget* window, int id) {
        return test::ControlAs<QLineEdit>(test::Control(window, 129), id);
    }
};

TEST_F(FrontendSettings, FirstRunStoresAllFifteenAndTheNextStartShowsThem) {
    ASSERT_FALSE(fs::exists(HiveFile()));
    {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            for (const PathEdit& edit : kPathEdits)
                EXPECT_EQ(Edit(window, edit.id)->text(), "") << "a first run shows empty fields";
            test::Type(Edit(window, 1003), "/usr/games/corvane");
            test::Type(Edit(window, 1005), "\"/wads/a b.wad\" \"/wads/c.wad\"");
            dlg.m_strDoom2Iwad = "/iwads/doom2.wad";
            dlg.m_strBspExe = "C:\\tools\\bsp.exe";
            test::Click(test::Control(window, 2));
        });
    }
    const std::string text = test::ReadFile(HiveFile());
    EXPECT_EQ(text.rfind("REGEDIT4", 0), 0u);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]"), std::string::npos);
    for (const char* name : {"ExeName", "IWADPath", "PWADPath", "DEHPath", "CfgPath", "GFSPath", "OKLPath", "RespPath",
                             "DoomIWAD", "Doom2IWAD", "FDoomIWAD1", "FDoomIWAD2", "CustomIWAD", "SLIGEExe", "BSPExe"})
        EXPECT_NE(text.find(std::string("\"") + name + "\"="), std::string::npos) << name;
    EXPECT_NE(text.find("\"DEHPath\"=\"\""), std::string::npos) << "empty values stored as empty strings";
    EXPECT_NE(text.find("\"PWADPath\"=\"\\\"/wads/a b.wad\\\" \\\"/wads/c.wad\\\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"BSPExe\"=\"C:\\\\tools\\\\bsp.exe\""), std::string::npos) << text;

    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, 1003)->text(), "/usr/games/corvane");
        EXPECT_EQ(Edit(window, 1005)->text(), "\"/wads/a b.wad\" \"/wads/c.wad\"");
        EXPECT_EQ(Edit(window, 1004)->text(), "");
        test::Click(test::Control(window, 2));
    });
    EXPECT_EQ(next.m_strDoom2Iwad, "/iwads/doom2.wad");
    EXPECT_EQ(next.m_strBspExe, "C:\\tools\\bsp.exe");
    EXPECT_EQ(next.m_strDoomIwad, "");
}

TEST_F(FrontendSettings, EveryFilePagePathRoundTrips) {
    {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            for (const PathEdit& edit : kPathEdits)
                test::Type(Edit(window, edit.id), QString("path of ") + edit.value + " ü");
            test::Click(test::Control(window, 2));
        });
    }
    CFrontendDlg next;
    test::RunModal(next, [&](QWidget* window) {
        for (const PathEdit& edit : kPathEdits)
            EXPECT_EQ(Edit(window, edit.id)->text(), QString("path of ") + edit.value + " ü") << edit.value;
        test::Click(test::Control(window, 2));
    });
}

// However the dialog ends, what the edit shows is saved, launched or not.
struct Ending {
    const char* name;
    void (*end)(QWidget* window);
};

class SavedWhicheverWayItEnds : public FrontendSettings, public ::testing::WithParamInterface<Ending> {};

TEST_P(SavedWhicheverWayItEnds, TypedTextIsSaved) {
    {
        CFrontendDlg dlg;
        const long result = test::RunModal(dlg, [&](QWidget* window) {
            test::Type(Edit(window, 1004), "typed but never launched");
            GetParam().end(window);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"IWADPath\"=\"typed but never launched\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SavedWhicheverWayItEnds,
    ::testing::Values(Ending{"Cancel", [](QWidget* w) { test::Click(test::Control(w, 2)); }},
                      Ending{"Escape",
                             [](QWidget* w) {
                                 QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                                 Qt::Key_Escape);
                             }},
                      Ending{"CloseBox", [](QWidget* w) { w->close(); }},
                      Ending{"FileExit",
                             [](QWidget* w) {
                                 // Through the menu as a person opens it: File, then Exit.
                                 auto* bar = w->findChild<QMenuBar*>();
                                 QAction* file = bar->actions().at(0);
                                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
                                 QMenu* menu = file->menu();
                                 ASSERT_TRUE(test::WaitUntil([&] { return menu->isVisible(); }));
                                 QAction* exit = menu->findChild<QAction*>("32771");
                                 ASSERT_NE(exit, nullptr);
                                 QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendSettings, ABrokenFileIsKeptAsideAndANewOneWritten) {
    fs::create_directories(config / "cvfrontend");
    const std::string broken = "this is not a settings file\n\"ExeName\"=\"/lost\"\n";
    test::WriteFile(HiveFile(), broken);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, 1003)->text(), "") << "nothing is read from a broken file";
        test::Type(Edit(window, 1003), "/usr/games/fresh");
        test::Click(test::Control(window, 2));
    });
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(config / "cvfrontend")) {
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0) {
            ++asides;
            EXPECT_EQ(test::ReadFile(entry.path().string()), broken);
        }
    }
    EXPECT_EQ(asides, 1);
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"ExeName\"=\"/usr/games/fresh\""), std::string::npos);
}

TEST_F(FrontendSettings, AnUnwritableSettingsFolderMeansNothingReadOrSavedAndNoMessage) {
    // A path through a regular file: no folder can be made there, even as root.
    test::WriteFile(config / "plain", "x");
    ::setenv("XDG_CONFIG_HOME", (config / "plain").c_str(), 1);
    CFrontendDlg dlg;
    bool sawModal = false;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, 1003), "/usr/games/corvane");
        test::Click(test::Control(window, 2));
        sawModal = QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != window;
    });
    EXPECT_FALSE(sawModal);
    EXPECT_EQ(test::ReadFile(config / "plain"), "x");
    EXPECT_FALSE(fs::exists(config / "cvfrontend"));
}

TEST_F(FrontendSettings, AValueEditedOrDeletedByHandIsTakenAtTheNextStart) {
    fs::create_directories(config / "cvfrontend");
    test::WriteFile(HiveFile(), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                                "\"ExeName\"=\"/by/hand\"\n\"IWADPath\"=dword:00000010\n\"CustomIWAD\"=\"/my.wad\"\n");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(Edit(window, 1003)->text(), "/by/hand");
        EXPECT_EQ(Edit(window, 1005)->text(), "") << "a missing value leaves only its field empty";
        test::Click(test::Control(window, 2));
    });
    EXPECT_EQ(dlg.m_strCustomIwad, "/my.wad");
}

TEST_F(FrontendSettings, LeavingRemovesAGeneratedWadBeforeSaving) {
    const std::string wad = dir / "cvslige.wad";
    test::WriteFile(wad, "PWAD");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        dlg.m_strSligeWadPath = wad;
        dlg.m_bSligeWadMade = 1;
        test::Click(test::Control(window, 2));
    });
    EXPECT_FALSE(fs::exists(wad));
    EXPECT_EQ(dlg.m_bSligeWadMade, 0);
    EXPECT_TRUE(fs::exists(HiveFile())) << "the save follows the removal";
}

} // namespace
