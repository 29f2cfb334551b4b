// Random level sets through the real main dialog, with the stand-in program
// as SLIGE and as BSP: the tools' paths, what each tool is given and where it
// starts, the PWAD field afterwards, each failure, and the generated file's
// removal and what the save then stores.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "gui/backend.h"
#include "gui/qt/state.h"
#include "os/process.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "res/slige_dialogs.h"
#include "res/templates.h"
#include "slige/command_line.h"
#include "slige/slige_dlg.h"
#include "support/launch_fixture.h"
#include "support/slige_example.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;
using namespace res::slige_config;
using namespace res::slige_dialog;

using Args = std::vector<std::string>;

// The text forms of the command lines, as the platform the tools were made
// for gets them: program, then each argument after one blank, unquoted.
TEST(SligeCommandLine, TextFormsOfTheExamples) {
    CSligeDlg defaults;
    const std::string wad = slige::OutputPath("C:\\Tools\\Slige", '\\');
    EXPECT_EQ(os::CommandLineText("C:\\Tools\\Slige\\slige.exe", slige::SligeArguments(defaults, wad)),
              "C:\\Tools\\Slige\\slige.exe C:\\Tools\\Slige\\cvslige.wad");
    EXPECT_EQ(os::CommandLineText("C:\\Tools\\Bsp\\bsp.exe", slige::BspArguments(wad)),
              "C:\\Tools\\Bsp\\bsp.exe C:\\Tools\\Slige\\cvslige.wad C:\\Tools\\Slige\\cvslige.wad");

    CSligeDlg o;
    test::SetEveryOption(o);
    EXPECT_EQ(os::CommandLineText("C:\\Tools\\Slige\\slige.exe", slige::SligeArguments(o, wad)),
              "C:\\Tools\\Slige\\slige.exe C:\\Tools\\Slige\\cvslige.wad -doom2 -arena -bimo -bimo! -biwe -nocustom "
              "-nosemo -macho 50 -minlight 150 -levels 10 -rooms 20 -seed 777 -config myconf.cfg");
}

QLineEdit* Edit(QWidget* root, int id) { return test::ControlAs<QLineEdit>(root, id); }

class FrontendSlige : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name :
             {"CVF_FAKE_LEVEL_ARG", "CVF_FAKE_LEVEL_ARG_slige", "CVF_FAKE_HOLD_slige", "CVF_FAKE_EXIT_slige"})
            ::unsetenv(name);
        // SLIGE's stand-in writes a level to the path it is given.
        ::setenv("CVF_FAKE_LEVEL_ARG_slige", "1", 1);
        slige = InstallEngine(dir / "slige tools", "slige");
        bsp = InstallEngine(dir / "bsp tools", "bsp");
        wad = dir / "slige tools/cvslige.wad";
        // A message box no step of the test expects would wait for ever:
        // one left unanswered for long fails the test and is closed.
        QObject::connect(&m_unexpected, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            m_boxTicks = box ? m_boxTicks + 1 : 0;
            if (box && m_boxTicks > 60) {
                ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
                box->reject();
            }
        });
        m_unexpected.start(50);
    }
    void TearDown() override {
        m_unexpected.stop();
        ::unsetenv("CVF_FAKE_LEVEL_ARG_slige");
        ::unsetenv("CVF_FAKE_HOLD_slige");
        ::unsetenv("CVF_FAKE_EXIT_slige");
    }

    // The main dialog as the program runs it: the application's main window,
    // which ownerless dialogs belong to.
    static long RunMain(CFrontendDlg& dlg, const std::function<void(QWidget*)>& script) {
        AfxGetThread()->m_pMainWnd = &dlg;
        const long result = test::RunModal(dlg, script);
        AfxGetThread()->m_pMainWnd = nullptr;
        return result;
    }

    void Configured(CFrontendDlg& dlg) const {
        dlg.m_strSligeExe = slige;
        dlg.m_strBspExe = bsp;
    }

    // "Create SLIGE WAD...", with the options dialog answered by options
    // (OK when none). owner receives the window that dialog belonged to.
    static void Create(QWidget* window, const std::function<void(QWidget*)>& options = {}, QWidget** owner = nullptr) {
        test::OnNextDialog(res::IDD_SLIGE_DIALOG, [options, owner](QWidget* modal) {
            if (owner)
                *owner = modal->parentWidget();
            if (options)
                options(modal);
            else
                test::Click(test::Control(modal, IDOK));
        });
        test::ChooseFromMenuBar(window, {"&SLIGE", "&Create SLIGE WAD..."});
    }

    // The same, OK in the options, and the warning that follows answered.
    static void CreateAndAnswer(QWidget* window, test::MessageSeen& seen) {
        Create(window, [&seen](QWidget* modal) {
            test::AnswerMessageBoxWhenItComes(seen);
            test::Click(test::Control(modal, IDOK));
        });
    }

    static void Close(QWidget* window) { test::Click(test::Control(window, IDCANCEL)); }
    static QLineEdit* Pwad(QWidget* window) { return Edit(test::Control(window, res::IDD_FILE_PAGE), IDC_PWAD_PATH); }
    std::string HiveFile() const { return config / "cvfrontend/registry.reg"; }

    QTimer m_unexpected;
    int m_boxTicks = 0;

public:
    std::string slige, bsp, wad; // the two stand-ins, and the file SLIGE makes
};

TEST_F(FrontendSlige, ConfigureStoresBothPathsAndTheySurviveARestart) {
    {
        CFrontendDlg dlg;
        RunMain(dlg, [&](QWidget* window) {
            test::OnNextDialog(res::IDD_SLIGE_CONFIG, [&](QWidget* modal) {
                EXPECT_EQ(modal->parentWidget(), window) << "owned by the main dialog";
                EXPECT_EQ(Edit(modal, IDC_SLIGE_PATH)->text(), "");
                test::Type(Edit(modal, IDC_SLIGE_PATH), QString::fromStdString(slige));
                test::Type(Edit(modal, IDC_BSP_PATH), QString::fromStdString(bsp));
                test::Click(test::Control(modal, IDOK));
            });
            test::ChooseFromMenuBar(window, {"&SLIGE", "C&onfigure SLIGE..."});
            EXPECT_EQ(dlg.m_strSligeExe, slige);
            EXPECT_EQ(dlg.m_strBspExe, bsp);
            // Cancel leaves both as they are, whatever was typed.
            test::OnNextDialog(res::IDD_SLIGE_CONFIG, [&](QWidget* modal) {
                test::Type(Edit(modal, IDC_SLIGE_PATH), "other slige");
                test::Type(Edit(modal, IDC_BSP_PATH), "");
                test::Click(test::Control(modal, IDCANCEL));
            });
            test::ChooseFromMenuBar(window, {"&SLIGE", "C&onfigure SLIGE..."});
            Close(window);
        });
        EXPECT_EQ(dlg.m_strSligeExe, slige);
        EXPECT_EQ(dlg.m_strBspExe, bsp);
    }
    CFrontendDlg next;
    std::string shownSlige, shownBsp;
    RunMain(next, [&](QWidget* window) {
        test::OnNextDialog(res::IDD_SLIGE_CONFIG, [&](QWidget* modal) {
            shownSlige = Edit(modal, IDC_SLIGE_PATH)->text().toStdString();
            shownBsp = Edit(modal, IDC_BSP_PATH)->text().toStdString();
            test::Click(test::Control(modal, IDCANCEL));
        });
        test::ChooseFromMenuBar(window, {"&SLIGE", "C&onfigure SLIGE..."});
        Close(window);
    });
    EXPECT_EQ(shownSlige, slige);
    EXPECT_EQ(shownBsp, bsp);
    EXPECT_TRUE(Runs().empty());
}

// Which tool paths are missing; blanks alone count as a path.
struct Unconfigured {
    const char* name;
    const char* slige;
    const char* bsp;
};

void PrintTo(const Unconfigured& c, std::ostream* os) { *os << c.name; }

class SligeUnconfigured : public FrontendSlige, public ::testing::WithParamInterface<Unconfigured> {};

TEST_P(SligeUnconfigured, WarnsBeforeAnyDialogAndChangesNothing) {
    CFrontendDlg dlg;
    test::MessageSeen seen;
    RunMain(dlg, [&](QWidget* window) {
        dlg.m_strSligeExe = GetParam().slige;
        dlg.m_strBspExe = GetParam().bsp;
        test::Type(Pwad(window), "mine.wad");
        test::AnswerNextMessageBox(seen); // fails the test if the options dialog comes instead
        test::ChooseFromMenuBar(window, {"&SLIGE", "&Create SLIGE WAD..."});
        EXPECT_EQ(Pwad(window)->text(), "mine.wad");
        Close(window);
    });
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Configuration Error");
    EXPECT_EQ(seen.text, "You must configure SLIGE first!");
    EXPECT_TRUE(seen.warning);
    EXPECT_TRUE(Runs().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, SligeUnconfigured,
                         ::testing::Values(Unconfigured{"NoSlige", "", "/bsp"}, Unconfigured{"NoBsp", "/slige", ""},
                                           Unconfigured{"Neither", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Emptied through its own dialog, the SLIGE path counts as missing again.
TEST_F(FrontendSlige, ASligePathEmptiedInTheConfigurationIsMissingAgain) {
    CFrontendDlg dlg;
    test::MessageSeen seen;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        test::OnNextDialog(res::IDD_SLIGE_CONFIG, [](QWidget* modal) {
            test::Type(Edit(modal, IDC_SLIGE_PATH), "");
            test::Click(test::Control(modal, IDOK));
        });
        test::ChooseFromMenuBar(window, {"&SLIGE", "C&onfigure SLIGE..."});
        test::AnswerNextMessageBox(seen);
        test::ChooseFromMenuBar(window, {"&SLIGE", "&Create SLIGE WAD..."});
        Close(window);
    });
    EXPECT_EQ(dlg.m_strSligeExe, "");
    EXPECT_EQ(dlg.m_strBspExe, bsp);
    EXPECT_EQ(seen.text, "You must configure SLIGE first!");
    EXPECT_TRUE(Runs().empty());
}

TEST_F(FrontendSlige, BlanksAloneCountAsConfigured) {
    CFrontendDlg dlg;
    bool optionsShown = false;
    RunMain(dlg, [&](QWidget* window) {
        dlg.m_strSligeExe = " ";
        dlg.m_strBspExe = " ";
        Create(window, [&](QWidget* modal) {
            optionsShown = true;
            test::Click(test::Control(modal, IDCANCEL));
        });
        Close(window);
    });
    EXPECT_TRUE(optionsShown);
}

TEST_F(FrontendSlige, CancelInTheOptionsRunsNothing) {
    CFrontendDlg dlg;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        test::Type(Pwad(window), "mine.wad");
        Create(window, [](QWidget* modal) {
            test::Click(test::Control(modal, IDC_GAME_DOOM2));
            test::Click(test::Control(modal, IDCANCEL));
        });
        EXPECT_EQ(Pwad(window)->text(), "mine.wad");
        Close(window);
    });
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(dlg.m_strSligeWadPath, "");
    EXPECT_FALSE(fs::exists(wad));
}

TEST_F(FrontendSlige, DefaultsRunSligeThenBspAndPutOnlyTheQuotedPathInThePwadField) {
    CFrontendDlg dlg;
    QWidget* owner = nullptr;
    QWidget* main = nullptr;
    std::string pwad, iwad, fieldAfter;
    bool existsAfter = false;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        // Typed and never taken into the fields: replaced by the fields.
        test::Type(Pwad(window), "a.wad b.wad");
        test::Type(Edit(test::Control(window, res::IDD_FILE_PAGE), IDC_IWAD_PATH), "typed.iwad");
        main = window;
        Create(window, {}, &owner);
        pwad = Pwad(window)->text().toStdString();
        iwad = Edit(test::Control(window, res::IDD_FILE_PAGE), IDC_IWAD_PATH)->text().toStdString();
        fieldAfter = dlg.FilePage()->m_strPwadPath.str();
        existsAfter = fs::exists(wad);
        Close(window);
    });
    EXPECT_EQ(owner, main) << "the options dialog belongs to the main dialog";
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (Args{slige, wad}));
    EXPECT_EQ(runs[0].cwd, dir / "slige tools");
    EXPECT_EQ(runs[1].argv, (Args{bsp, wad, wad}));
    EXPECT_EQ(runs[1].cwd, dir / "bsp tools");
    EXPECT_EQ(runs[0].fds, "");
    EXPECT_EQ(runs[1].fds, "");
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_EQ(fieldAfter, "\"" + wad + "\"");
    EXPECT_EQ(iwad, "") << "typed text is replaced by the field's value";
    EXPECT_TRUE(existsAfter);
    EXPECT_EQ(dlg.m_strSligeWadPath, wad);
    EXPECT_EQ(dlg.m_strSligeWadShortPath, wad);
    EXPECT_FALSE(fs::exists(wad)) << "removed when the main dialog goes";
}

// The options chosen in the real dialog reach SLIGE's arguments; a value
// outside its range is dropped, a configuration text with a blank is one.
TEST_F(FrontendSlige, OptionsOfTheDialogReachSligeInTheirOrder) {
    CFrontendDlg dlg;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        Create(window, [](QWidget* modal) {
            for (int id : {IDC_GAME_DOOM2, IDC_BIG_MONSTERS, IDC_BIGGEST_MONSTERS, IDC_NO_SECRET_MONSTERS})
                test::Click(test::Control(modal, id));
            test::Type(Edit(modal, IDC_MACHO_LEVEL), "101");
            test::Type(Edit(modal, IDC_MIN_LIGHT), "100");
            test::Type(Edit(modal, IDC_ROOMS), "0");
            test::Type(Edit(modal, IDC_LEVELS), "30");
            test::Type(Edit(modal, IDC_SEED), "-1");
            test::Type(Edit(modal, IDC_ALT_CONFIG), "my conf.cfg");
            test::Click(test::Control(modal, IDOK));
        });
        Close(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (Args{slige, wad, "-doom2", "-bimo", "-bimo!", "-nosemo", "-minlight", "100", "-levels",
                                  "30", "-seed", "-1", "-config", "my conf.cfg"}));
}

// Each failure: its message, no BSP after a SLIGE failure, and the PWAD
// field as it was.
struct Failure {
    const char* name;
    void (*arrange)(FrontendSlige& f, CFrontendDlg& dlg);
    const char* message;
    int runs;
    int made;          // m_bSligeWadMade afterwards
    bool kept = false; // a file of another run stood there before, and stays
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class SligeFailure : public FrontendSlige, public ::testing::WithParamInterface<Failure> {};

TEST_P(SligeFailure, WarnsAndLeavesThePwadFieldAsItWas) {
    const Failure& c = GetParam();
    CFrontendDlg dlg;
    test::MessageSeen seen;
    std::string pwad, field;
    bool madeFile = false;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        c.arrange(*this, dlg);
        test::Type(Pwad(window), "mine.wad");
        dlg.FilePage()->UpdateData(TRUE);
        CreateAndAnswer(window, seen);
        pwad = Pwad(window)->text().toStdString();
        field = dlg.FilePage()->m_strPwadPath.str();
        madeFile = fs::exists(wad);
        Close(window);
    });
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, c.message);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.warning);
    EXPECT_EQ(pwad, "mine.wad");
    EXPECT_EQ(field, "mine.wad");
    EXPECT_EQ(static_cast<int>(Runs().size()), c.runs);
    EXPECT_EQ(dlg.m_strSligeWadPath, wad) << "set before SLIGE starts, whatever follows";
    EXPECT_EQ(madeFile, c.made == 1 || c.kept);
    if (c.kept)
        EXPECT_EQ(test::ReadFile(wad), "PWAD stale") << "not ours to remove, and left as it was";
    else
        EXPECT_FALSE(fs::exists(wad)) << "nothing of the run is left";
    // What the next start shows: the field as it was.
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"PWADPath\"=\"mine.wad\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, SligeFailure,
    ::testing::Values(
        Failure{"SligeCannotStart", [](FrontendSlige&, CFrontendDlg& dlg) { dlg.m_strSligeExe += ".missing"; },
                "Couldn't create SLIGE process.", 0, 0},
        Failure{"SligeNotExecutable",
                [](FrontendSlige& f, CFrontendDlg&) { fs::permissions(f.slige, fs::perms::owner_read); },
                "Couldn't create SLIGE process.", 0, 0},
        Failure{"SligeWritesNothing", [](FrontendSlige&, CFrontendDlg&) { ::unsetenv("CVF_FAKE_LEVEL_ARG_slige"); },
                "SLIGE failed to create output file.", 1, 0},
        // A file of an earlier run is no proof that this one made one.
        Failure{"SligeWritesNothingBesideAStaleFile",
                [](FrontendSlige& f, CFrontendDlg&) {
                    ::unsetenv("CVF_FAKE_LEVEL_ARG_slige");
                    test::WriteFile(f.wad, "PWAD stale");
                },
                "SLIGE failed to create output file.", 1, 0, true},
        Failure{"BspCannotStart", [](FrontendSlige&, CFrontendDlg& dlg) { dlg.m_strBspExe += ".missing"; },
                "Couldn't create BSP process.", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendSlige, BspCannotStartStillRemovesTheFileAtTheEnd) {
    CFrontendDlg dlg;
    test::MessageSeen seen;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        dlg.m_strBspExe = dir / "no such bsp";
        CreateAndAnswer(window, seen);
        EXPECT_TRUE(fs::exists(wad));
        EXPECT_EQ(dlg.m_bSligeWadMade, 1);
        Close(window);
    });
    EXPECT_EQ(seen.text, "Couldn't create BSP process.");
    EXPECT_EQ(dlg.m_bSligeWadMade, 0);
    EXPECT_FALSE(fs::exists(wad));
}

TEST_F(FrontendSlige, TwoGenerationsOverwriteOneFileRemovedAtTheEnd) {
    CFrontendDlg dlg;
    std::string afterFirst, afterSecond;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        Create(window);
        afterFirst = test::ReadFile(wad);
        Create(window, [](QWidget* modal) {
            test::Click(test::Control(modal, IDC_GAME_DOOM2)); // DOOM II: a MAP01 in place of E1M1
            test::Click(test::Control(modal, IDOK));
        });
        afterSecond = test::ReadFile(wad);
        EXPECT_EQ(Pwad(window)->text().toStdString(), "\"" + wad + "\"");
        Close(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].argv[1], wad);
    EXPECT_EQ(runs[2].argv[1], wad);
    EXPECT_NE(afterFirst.find("E1M1"), std::string::npos);
    EXPECT_NE(afterSecond.find("MAP01"), std::string::npos) << "the same file, overwritten";
    EXPECT_EQ(afterSecond.find("E1M1"), std::string::npos);
    EXPECT_FALSE(fs::exists(wad));
}

TEST_F(FrontendSlige, AChangedSligePathRemovesOnlyTheLatestFile) {
    const std::string other = InstallEngine(dir / "other tools", "slige");
    const std::string otherWad = dir / "other tools/cvslige.wad";
    CFrontendDlg dlg;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        Create(window);
        dlg.m_strSligeExe = other;
        Create(window);
        EXPECT_TRUE(fs::exists(wad));
        EXPECT_TRUE(fs::exists(otherWad));
        Close(window);
    });
    EXPECT_TRUE(fs::exists(wad)) << "the earlier location's file stays";
    EXPECT_FALSE(fs::exists(otherWad));
}

// At exit the save stores no path of the file that was just removed; a
// field the user changed afterwards is stored as it stands.
struct SavedField {
    const char* name;
    const char* typed; // nullptr: left as the generation set it
    bool empty;        // the stored value is empty
};

void PrintTo(const SavedField& c, std::ostream* os) { *os << c.name; }

class SligeSave : public FrontendSlige, public ::testing::WithParamInterface<SavedField> {};

TEST_P(SligeSave, StoresNoPathOfTheRemovedFile) {
    const SavedField& c = GetParam();
    std::string typed;
    {
        CFrontendDlg dlg;
        RunMain(dlg, [&](QWidget* window) {
            Configured(dlg);
            Create(window);
            typed = c.typed ? c.typed : "";
            if (c.typed) {
                // Placeholders: {wad} is the generated file's quoted path.
                const std::string quoted = "\"" + wad + "\"";
                const auto at = typed.find("{wad}");
                if (at != std::string::npos)
                    typed.replace(at, 5, quoted);
                test::Type(Pwad(window), QString::fromStdString(typed));
            }
            Close(window);
        });
    }
    CFrontendDlg next;
    std::string shown;
    RunMain(next, [&](QWidget* window) {
        shown = Pwad(window)->text().toStdString();
        Close(window);
    });
    EXPECT_EQ(shown, c.empty ? "" : typed);
}

INSTANTIATE_TEST_SUITE_P(Fields, SligeSave,
                         ::testing::Values(SavedField{"AsGenerated", nullptr, true},
                                           SavedField{"RetypedTheSame", "{wad}", true},
                                           SavedField{"AnotherFileAdded", "{wad} more.wad", false},
                                           SavedField{"Replaced", "mine.wad", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path the front end keeps in its field after an earlier location: the
// removal names the later file, so the field is stored as it is.
TEST_F(FrontendSlige, TheSaveKeepsAPathOfAnotherLocation) {
    const std::string other = InstallEngine(dir / "other tools", "slige");
    {
        CFrontendDlg dlg;
        RunMain(dlg, [&](QWidget* window) {
            Configured(dlg);
            Create(window);
            dlg.m_strSligeExe = other;
            ::unsetenv("CVF_FAKE_LEVEL_ARG_slige");
            test::MessageSeen seen;
            CreateAndAnswer(window, seen);
            EXPECT_EQ(seen.text, "SLIGE failed to create output file.");
            Close(window);
        });
    }
    EXPECT_NE(test::ReadFile(HiveFile()).find("\"PWADPath\"=\"\\\"" + wad + "\\\"\""), std::string::npos)
        << "the earlier file still lies there and the field names it";
    EXPECT_TRUE(fs::exists(wad));
}

// A SLIGE path without a folder: SLIGE starts in the front end's folder, and
// the file's path is absolute, so BSP, started in a folder of its own, and
// the engine later find it.
TEST_F(FrontendSlige, ASligePathWithoutAFolderGivesAnAbsolutePath) {
    const fs::path before = fs::current_path();
    const std::string work = dir / "work dir";
    InstallEngine(work, "slige");
    fs::current_path(work);
    CFrontendDlg dlg;
    std::string pwad;
    RunMain(dlg, [&](QWidget* window) {
        dlg.m_strSligeExe = "slige";
        dlg.m_strBspExe = bsp;
        Create(window);
        pwad = Pwad(window)->text().toStdString();
        Close(window);
    });
    fs::current_path(before);
    const std::string made = work + "/cvslige.wad";
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (Args{"slige", made}));
    EXPECT_EQ(runs[0].cwd, work);
    EXPECT_EQ(runs[1].argv, (Args{bsp, made, made}));
    EXPECT_EQ(runs[1].cwd, dir / "bsp tools");
    EXPECT_EQ(pwad, "\"" + made + "\"");
    EXPECT_FALSE(fs::exists(made)) << "removed at the end";
}

// A relative folder: SLIGE starts in it, and gets the absolute path of the
// file there, not one relative to its own folder.
TEST_F(FrontendSlige, ARelativeSligeFolderGivesAnAbsolutePath) {
    const fs::path before = fs::current_path();
    InstallEngine(dir / "tools", "slige");
    fs::current_path(dir.path());
    CFrontendDlg dlg;
    bool existed = false;
    RunMain(dlg, [&](QWidget* window) {
        dlg.m_strSligeExe = "tools/slige";
        dlg.m_strBspExe = bsp;
        Create(window);
        existed = fs::exists(dir / "tools/cvslige.wad");
        Close(window);
    });
    fs::current_path(before);
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (Args{"tools/slige", dir / "tools/cvslige.wad"}));
    EXPECT_EQ(runs[0].cwd, dir / "tools");
    EXPECT_TRUE(existed);
}

// While a tool runs the window keeps painting and drops what the user does,
// as during a launch.
TEST_F(FrontendSlige, WhileSligeRunsInputIsDroppedAndTheWindowPaints) {
    const std::string release = dir / "release slige";
    ::setenv("CVF_FAKE_HOLD_slige", release.c_str(), 1);
    CFrontendDlg dlg;
    bool checked = false, busyCursor = false, sawPaint = false, stillOpen = false;
    QTimer during;

    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        // Inside the wait, once SLIGE runs; it ends when the test lets it go.
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (checked || !gui::IsWaitingForChild() || Runs().size() != 1)
                return;
            checked = true;
            busyCursor = test::ShowsBusyCursor();
            sawPaint = test::Repaints(window);
            test::TryEveryWayToEndOrLaunch(window);
            test::WriteFile(release, "");
        });
        Create(window, [&](QWidget* modal) {
            during.start(10);
            test::Click(test::Control(modal, IDOK));
        });
        during.stop();
        // Whatever was queued has had its chance to arrive.
        test::HandleQueued();
        stillOpen = window->isVisible();
        Close(window);
    });
    EXPECT_TRUE(checked) << "SLIGE was never seen running during the wait";
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(sawPaint);
    EXPECT_TRUE(stillOpen) << "a dropped Cancel or Escape is not replayed";
    EXPECT_EQ(Runs().size(), 2u) << "no launch from the dropped click";
}

// A regeneration that fails keeps the level set of the run before: its file,
// the PWAD field that names it, and its removal at the end.
struct Regeneration {
    const char* name;
    void (*arrange)(FrontendSlige& f, CFrontendDlg& dlg);
    const char* message;
};

void PrintTo(const Regeneration& c, std::ostream* os) { *os << c.name; }

class SligeRegenerationFails : public FrontendSlige, public ::testing::WithParamInterface<Regeneration> {};

TEST_P(SligeRegenerationFails, KeepsTheLastLevelSetAndThePwadFieldThatNamesIt) {
    const Regeneration& c = GetParam();
    CFrontendDlg dlg;
    test::MessageSeen seen;
    std::string first, kept, pwad, field;
    int made = 0;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        Create(window);
        first = test::ReadFile(wad);
        c.arrange(*this, dlg);
        CreateAndAnswer(window, seen);
        kept = fs::exists(wad) ? test::ReadFile(wad) : "(gone)";
        pwad = Pwad(window)->text().toStdString();
        dlg.FilePage()->UpdateData(TRUE);
        field = dlg.FilePage()->m_strPwadPath.str();
        made = dlg.m_bSligeWadMade;
        Close(window);
    });
    EXPECT_EQ(seen.text, c.message);
    ASSERT_NE(first.find("E1M1"), std::string::npos);
    EXPECT_EQ(kept, first) << "the earlier level set is left as it was";
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_EQ(field, "\"" + wad + "\"");
    EXPECT_EQ(made, 1) << "still this run's file, to be removed at the end";
    EXPECT_FALSE(fs::exists(wad));
}

INSTANTIATE_TEST_SUITE_P(Situations, SligeRegenerationFails,
                         ::testing::Values(
                             // Another file of the same folder, one that cannot be run.
                             Regeneration{"SligeNotExecutable",
                                          [](FrontendSlige& f, CFrontendDlg& dlg) {
                                              const std::string other =
                                                  fs::path(f.slige).parent_path() / "slige-readme.txt";
                                              test::WriteFile(other, "not a program");
                                              fs::permissions(other, fs::perms::owner_read);
                                              dlg.m_strSligeExe = other;
                                          },
                                          "Couldn't create SLIGE process."},
                             Regeneration{"SligeWritesNothing",
                                          [](FrontendSlige&, CFrontendDlg&) { ::unsetenv("CVF_FAKE_LEVEL_ARG_slige"); },
                                          "SLIGE failed to create output file."},
                             // It ends at once with an error and leaves the file untouched.
                             Regeneration{"SligeFailsWithAnError",
                                          [](FrontendSlige&, CFrontendDlg&) {
                                              ::unsetenv("CVF_FAKE_LEVEL_ARG_slige");
                                              ::setenv("CVF_FAKE_EXIT_slige", "1", 1);
                                          },
                                          "SLIGE failed to create output file."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A menu entry of the menu bar by its path of texts, as a desktop's global
// menu finds it.
QAction* MenuAction(QWidget* window, const QStringList& path) {
    auto* bar = window->findChild<QMenuBar*>();
    QList<QAction*> actions = bar ? bar->actions() : QList<QAction*>();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text)
                found = action;
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

// Ends the test program when a test has not come to its end in good time:
// a dialog opened inside a wait drops every input, so nothing in the event
// loop can close it.
class HangWatchdog {
public:
    explicit HangWatchdog(const char* what)
        : m_thread([this, what] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_finished; })) {
                  std::fprintf(stderr, "hung: %s\n", what);
                  std::abort();
              }
          }) {}
    ~HangWatchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Commands that arrive by a path other than input while a tool runs: a
// desktop's global menu (which triggers the menu's entries itself), an
// accessibility client's press, a click posted to the event queue. None may
// run: a dialog opened inside the wait could never be closed.
TEST_F(FrontendSlige, WhileSligeRunsCommandsOfEverySourceAreDropped) {
    const std::string release = dir / "release slige";
    ::setenv("CVF_FAKE_HOLD_slige", release.c_str(), 1);
    const HangWatchdog watchdog("a command ran inside the wait for SLIGE and its dialog could not be closed");
    CFrontendDlg dlg;
    bool delivered = false, stillOpen = false;
    std::vector<std::string> opened;
    std::string pwad;
    QTimer during, guard;
    RunMain(dlg, [&](QWidget* window) {
        Configured(dlg);
        // Whatever comes up over the main dialog is a fault: noted and
        // closed, so that the test ends. A timer of its own, since a timer
        // whose handler opened the dialog does not fire inside it.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && modal != window) {
                opened.push_back(modal->objectName().toStdString() + " " + modal->windowTitle().toStdString());
                dialog->reject();
            }
        });
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (delivered || !gui::IsWaitingForChild() || Runs().size() != 1)
                return;
            delivered = true;
            QAction* create = MenuAction(window, {"&SLIGE", "&Create SLIGE WAD..."});
            QAction* about = MenuAction(window, {"&Help", res::FindString(res::IDS_ABOUTBOX)});
            ASSERT_NE(create, nullptr);
            ASSERT_NE(about, nullptr);
            auto* cancel = qobject_cast<QAbstractButton*>(test::Control(window, IDCANCEL));
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(cancel);
            ASSERT_TRUE(access && access->actionInterface());
            // Each posted, as the desktop's requests arrive: from the queue,
            // in order, and the child let go only after the last.
            QMetaObject::invokeMethod(create, &QAction::trigger, Qt::QueuedConnection);
            QMetaObject::invokeMethod(about, &QAction::trigger, Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                window, [access] { access->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(test::Control(window, IDOK), "click", Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                window, [&] { test::WriteFile(release, ""); }, Qt::QueuedConnection);
        });
        Create(window, [&](QWidget* modal) {
            during.start(10);
            guard.start(10);
            test::Click(test::Control(modal, IDOK));
        });
        stillOpen = window->isVisible();
        pwad = Pwad(window)->text().toStdString();
        during.stop();
        guard.stop();
        Close(window);
    });
    EXPECT_TRUE(delivered);
    EXPECT_EQ(opened, std::vector<std::string>{}) << "a dialog opened inside the wait";
    EXPECT_TRUE(stillOpen) << "the pressed Cancel was not carried out";
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u) << "SLIGE and BSP once each, and no launch";
    EXPECT_EQ(runs[1].argv[0], bsp);
}

} // namespace
