// Launches through the real main dialog, with the stand-in program as the
// engine: what is written, what is started, where, and what is left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <ostream>

#include "app/frontend_dlg.h"
#include "gui/backend.h"
#include "pages/file_page.h"
#include "res/deathmatch_page.h"
#include "res/demo_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "res/system_page.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

using namespace res::deathmatch_page;
using namespace res::demo_page;
using namespace res::file_page;
using namespace res::gameplay_page;
using namespace res::system_page;

class FrontendLaunch : public test::EngineFixture {
protected:
    // The helpers below look controls up from this page and not from the whole window, so they
    // serve the File page only. Tests that use other pages find those pages themselves.
    static QWidget* FilePage(QWidget* window) { return test::Control(window, res::IDD_FILE_PAGE); }
    static QLineEdit* Edit(QWidget* window, int id) { return test::ControlAs<QLineEdit>(FilePage(window), id); }
    static QCheckBox* Check(QWidget* window, int id) { return test::ControlAs<QCheckBox>(FilePage(window), id); }
    // The wait for the engine runs inside this click, so when it returns the launch is over. The
    // tests rely on that when they read files, or launch again, directly after it.
    static void Launch(QWidget* window) { test::Click(test::Control(window, IDOK)); }
    static void Cancel(QWidget* window) { test::Click(test::Control(window, IDCANCEL)); }
};

TEST_F(FrontendLaunch, LaunchWritesThePageLinesBesideTheEngineAndCleansUp) {
    const std::string engine = InstallEngine(dir / "games");
    CFrontendDlg dlg;
    // Noted inside the script and checked after it, because the script ends by closing the window.
    bool stillOpen = false;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_IWAD_PATH), "\"/wads/doom2.wad\"");
        test::Type(Edit(window, IDC_PWAD_PATH), "a.wad b.wad");
        test::Type(Edit(window, IDC_CFG_PATH), "my.cfg");
        test::Click(Check(window, IDC_NO_CONSOLE_SCRIPTS));
        test::Click(Check(window, IDC_CDROM));
        Launch(window);
        stillOpen = window->isVisible();
        Cancel(window);
    });
    EXPECT_TRUE(stillOpen);

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::string rsp = dir / "games/temp.rsp";
    // The engine gets its path as typed and a single argument: "@" followed by the full path of
    // the generated file.
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, dir / "games");
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    // The lines come in the page's own order, not in the order of entry: -cdrom was set last and
    // is written first. The quotes typed around the IWAD path are kept.
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-cdrom\n-nocscload\n-config my.cfg\n-iwad \"/wads/doom2.wad\"\n"
                                             "-file a.wad b.wad\n");
    EXPECT_FALSE(fs::exists(rsp)) << "the generated file is removed after the engine ends";
}

TEST_F(FrontendLaunch, EnterInAnEditBoxLaunches) {
    const std::string engine = InstallEngine(dir / "games");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        // The key is sent to the edit itself and not to the Launch button, so it has to find its
        // way from there to the launch.
        QTest::keyClick(Edit(window, IDC_EXE_NAME), Qt::Key_Return);
        EXPECT_TRUE(window->isVisible());
        Cancel(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // The file is written and handed over even when there is nothing to put in it; without it,
    // at() would throw here.
    EXPECT_EQ(runs[0].responseFiles.at(dir / "games/temp.rsp"), "") << "all defaults: an empty file";
}

TEST_F(FrontendLaunch, SaveGeneratedFileKeepsItAndTheNextLaunchOverwritesIt) {
    const std::string engine = InstallEngine(dir / "games");
    const std::string rsp = dir / "games/temp.rsp";
    CFrontendDlg dlg;
    std::string afterFirst;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_PWAD_PATH), "first.wad");
        // Stays ticked for both launches, so the second one finds the first one's file still in
        // place.
        test::Click(Check(window, IDC_SAVE_RSP));
        Launch(window);
        // Read between the two launches, since the second one replaces the file.
        afterFirst = test::ReadFile(rsp);
        // The two launches have no option in common, so a file that was appended to would show the
        // old -file line next to the new -gfs line.
        test::Type(Edit(window, IDC_PWAD_PATH), "");
        test::Type(Edit(window, IDC_GFS_PATH), "second.gfs");
        Launch(window);
        Cancel(window);
    });
    EXPECT_EQ(afterFirst, "-file first.wad\n");
    EXPECT_EQ(test::ReadFile(rsp), "-gfs second.gfs\n") << "replaced by the new file";
    EXPECT_EQ(Runs().size(), 2u);
}

TEST_F(FrontendLaunch, NamedResponseFileIsPassedUnchangedAndNeverWrittenOrRemoved) {
    const std::string engine = InstallEngine(dir / "games");
    // The blank in the name also shows that the path is passed as one argument, without being
    // split or quoted.
    const std::string own = dir / "my options.rsp";
    test::WriteFile(own, "-warp 1 5\n");
    // Tried with the save box off and on. Off must not delete the user's file as if it were a
    // generated one, and on must not produce a temp.rsp.
    for (const bool save : {false, true}) {
        CFrontendDlg dlg;
        test::RunModal(dlg, [&](QWidget* window) {
            test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
            test::Type(Edit(window, IDC_IWAD_PATH), "ignored.wad"); // the user's file replaces all options
            test::Type(Edit(window, IDC_RESP_PATH), QString::fromStdString(own));
            if (save)
                test::Click(Check(window, IDC_SAVE_RSP));
            Launch(window);
            Cancel(window);
        });
    }
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_EQ(run.argv, (std::vector<std::string>{engine, "@" + own}));
        EXPECT_EQ(run.responseFiles.at(own), "-warp 1 5\n");
    }
    // Compared once more after both launches have ended, since what the engine read says nothing
    // about what happened to the file afterwards.
    EXPECT_EQ(test::ReadFile(own), "-warp 1 5\n");
    EXPECT_FALSE(fs::exists(dir / "games/temp.rsp"));
}

TEST_F(FrontendLaunch, TwoLaunchesInARowReuseTheGeneratedPath) {
    const std::string engine = InstallEngine(dir / "games");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        Launch(window);
        Launch(window);
        EXPECT_TRUE(window->isVisible());
        Cancel(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    // Equal arguments mean the same response file path, so the second launch does not move on to a
    // new name.
    EXPECT_EQ(runs[0].argv, runs[1].argv);
}

// A relative engine path is taken against the front end's folder; the engine
// starts in its own folder, so the response file it is handed must be named
// so that it opens from there.
struct RelativeCase {
    const char* name;
    const char* cwd;      // the front end's, under the test folder
    const char* engine;   // as typed
    const char* response; // as typed in the response file field; "" to generate
    const char* expected; // the file the engine is handed, under the test folder
};

void PrintTo(const RelativeCase& c, std::ostream* os) { *os << c.name; }

// Derives from the engine fixture directly, so the File page helpers of FrontendLaunch are not
// available and the lookups are spelled out.
class RelativeEnginePath : public test::EngineFixture, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(RelativeEnginePath, TheEngineOpensTheResponseFileFromItsOwnFolder) {
    const RelativeCase& c = GetParam();
    InstallEngine(dir / "games");
    fs::create_directories(dir / "elsewhere");
    test::WriteFile(dir / "mine.rsp", "-warp 3\n");
    // The current folder belongs to the whole process. It is changed before the dialog is built
    // and put back before the checks, so that later tests start from the usual one.
    const fs::path before = fs::current_path();
    fs::current_path(dir / c.cwd);
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), IDC_EXE_NAME), c.engine);
        test::Type(test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), IDC_RESP_PATH), c.response);
        test::Click(test::Control(window, IDOK));
        test::Click(test::Control(window, IDCANCEL));
    });
    fs::current_path(before);
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // The expected path is compared as text and is not tidied up: "../games/engine" typed in
    // "elsewhere" gives "elsewhere/../games/temp.rsp", the front end's folder followed by the path
    // as typed.
    const std::string rsp = dir / c.expected;
    // The program name stays as typed, even when relative; only the response file is named by its
    // full path.
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{c.engine, "@" + rsp}));
    // canonical() resolves links and dot parts, so this compares the folder itself and not one way
    // of writing it.
    EXPECT_EQ(fs::path(runs[0].cwd), fs::canonical(dir / "games"));
    // The streamed text is evaluated only when the check fails, which is when the list has a first
    // element to show.
    EXPECT_TRUE(runs[0].unreadable.empty()) << "the engine could not open " << runs[0].unreadable[0];
    EXPECT_EQ(runs[0].responseFiles.count(rsp), 1u);
    // Holds for the user's own response file too, where nothing is generated.
    EXPECT_FALSE(fs::exists(dir / "games/temp.rsp"));
}

// In OwnResponseFile the file lies in the front end's folder and not in "games". Handed over as
// "@mine.rsp", it would be looked for in the engine's folder and not be found, so the full path is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Paths, RelativeEnginePath,
    ::testing::Values(RelativeCase{"NoFolder", "games", "engine", "", "games/temp.rsp"},
                      RelativeCase{"WithAFolder", ".", "games/engine", "", "games/temp.rsp"},
                      RelativeCase{"DotSlashAndAFolder", ".", "./games/engine", "", "games/temp.rsp"},
                      RelativeCase{"UpAndOver", "elsewhere", "../games/engine", "", "elsewhere/../games/temp.rsp"},
                      RelativeCase{"OwnResponseFile", ".", "games/engine", "mine.rsp", "mine.rsp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendLaunch, EngineAndPwadsWithBlanksAndQuotesArriveWhole) {
    const std::string engine = InstallEngine(dir / "my games/corvane engine");
    const std::string wad1 = dir / "my wads/first level.wad";
    // Quote characters are valid in a file name here, so this name holds the very character that
    // is put around each path.
    const std::string wad2 = dir / "my wads/second \"best\".wad";
    fs::create_directories(dir / "my wads");
    test::WriteFile(wad1, "PWAD");
    test::WriteFile(wad2, "PWAD");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        // The answer has to be registered before Browse is clicked, because the Open dialog is
        // modal and the click would otherwise wait in it.
        test::AnswerNextOpenDialog(wad1);
        test::Click(test::Control(FilePage(window), IDC_BROWSE_PWAD));
        // The second Browse adds to the PWAD field and does not replace it: both files are
        // expected on the -file line.
        test::AnswerNextOpenDialog(wad2);
        test::Click(test::Control(FilePage(window), IDC_BROWSE_PWAD));
        Launch(window);
        Cancel(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::string rsp = dir / "my games/corvane engine/temp.rsp";
    ASSERT_EQ(runs[0].argv.size(), 2u) << "exactly one argument after the program";
    EXPECT_EQ(runs[0].argv[1], "@" + rsp);
    EXPECT_EQ(runs[0].cwd, dir / "my games/corvane engine");
    // Each browsed path gets quotes around it, and the quotes inside the second name are passed on
    // as they are, without escaping.
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-file \"" + wad1 + "\" \"" + wad2 + "\"\n");
}

// One launch with something set on every page: the file holds the pages'
// lines in page order, File first, System/Debug last.
TEST_F(FrontendLaunch, EveryPageWritesItsLinesInPageOrder) {
    const std::string engine = InstallEngine(dir / "games");
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        auto* tabs = test::ControlAs<QTabWidget>(window, res::IDC_TAB);
        // Switches pages as a user does, with a click in the middle of tab i. Tabs count from 0,
        // and the File page is the first.
        auto showTab = [&](int i) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        };
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_IWAD_PATH), "doom2.wad");
        showTab(1);
        QWidget* gameplay = test::Control(window, res::IDD_GAMEPLAY_PAGE);
        // Adds "-skill 5" to the file.
        test::Click(test::Control(gameplay, IDC_SKILL_5)); // Nightmare!
        test::Type(test::ControlAs<QLineEdit>(gameplay, IDC_WARP), "1 5");
        showTab(2);
        QWidget* dm = test::Control(window, res::IDD_DEATHMATCH_PAGE);
        test::Click(test::Control(dm, IDC_ALTDEATH)); // Altdeath
        test::Type(test::ControlAs<QLineEdit>(dm, IDC_FRAG_LIMIT), "20");
        showTab(3);
        QWidget* demo = test::Control(window, res::IDD_DEMO_PAGE);
        // Slot 3 becomes "-loadgame 2": the number typed counts from one, the option from zero.
        test::Type(test::ControlAs<QLineEdit>(demo, IDC_LOAD_SLOT), "3");
        showTab(4);
        QWidget* system = test::Control(window, res::IDD_SYSTEM_PAGE);
        test::Click(test::Control(system, IDC_NO_SOUND)); // Disable all sound
        test::Type(test::ControlAs<QLineEdit>(system, IDC_HEAP_SIZE), "32");
        Launch(window);
        Cancel(window);
    });
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // One row of text for each page, in tab order: File, Gameplay, Deathmatch, Demo, System. A
    // page that left out its lines or wrote them out of turn would change this text.
    EXPECT_EQ(runs[0].responseFiles.at(dir / "games/temp.rsp"), "-iwad doom2.wad\n"
                                                                "-skill 5\n-warp 1 5\n"
                                                                "-altdeath\n-frags 20\n"
                                                                "-loadgame 2\n"
                                                                "-nosound\n-heapsize 32\n");
}

// The three messages of a launch, each in its situation.
TEST_F(FrontendLaunch, EmptyEngineNameWarnsAndStartsNothing) {
    CFrontendDlg dlg;
    test::MessageSeen seen;
    test::RunModal(dlg, [&](QWidget* window) {
        // Registered before the launch, since the message box is modal and would otherwise hold up
        // the click.
        test::AnswerNextMessageBox(seen);
        Launch(window);
        Cancel(window);
    });
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_TRUE(seen.warning);
    EXPECT_EQ(seen.text, "You must provide the name of an executable to launch!");
    EXPECT_TRUE(Runs().empty());
}

TEST_F(FrontendLaunch, BlanksAloneCountAsAnEngineName) {
    CFrontendDlg dlg;
    test::MessageSeen seen;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), "   ");
        test::AnswerNextMessageBox(seen);
        Launch(window);
        Cancel(window);
    });
    // Only an empty name gets the message about a missing executable. Three blanks pass that check
    // and fail later, when the process is to be started.
    EXPECT_EQ(seen.text, "Couldn't create process.");
    // A name without a folder puts the generated file into the current folder, so that is where a
    // leftover would be.
    EXPECT_FALSE(fs::exists("./temp.rsp"));
}

struct WriteFailure {
    const char* name;
    // Prepares the engine's folder; returns the engine path to type.
    std::string (*prepare)(test::EngineFixture&, const std::string& root);
    // What is at temp.rsp's place afterwards: nothing, or the user's folder
    // of that name, untouched.
    fs::file_type after;
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

// The using-declaration makes InstallEngine public in this class. The prepare functions are
// lambdas outside it and could not call the method otherwise.
class ResponseFileNotWritten : public FrontendLaunch, public ::testing::WithParamInterface<WriteFailure> {
public:
    using FrontendLaunch::InstallEngine;
};

TEST_P(ResponseFileNotWritten, WarnsStartsNothingAndLeavesNothingBehind) {
    const std::string engine = GetParam().prepare(*this, dir.path());
    // parent_path() works on the text alone, so it gives the folder even in the cases where that
    // folder does not exist.
    const std::string rsp = fs::path(engine).parent_path() / "temp.rsp";
    CFrontendDlg dlg;
    test::MessageSeen seen;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
        test::Type(Edit(window, IDC_IWAD_PATH), "doom2.wad"); // something to write
        test::AnswerNextMessageBox(seen);
        Launch(window);
        EXPECT_TRUE(window->isVisible());
        Cancel(window);
    });
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text, "Couldn't write response file.");
    EXPECT_TRUE(Runs().empty());
    // For a path that is missing, or that leads through a regular file, symlink_status() reports
    // not_found and does not throw, so one comparison covers all the cases.
    EXPECT_EQ(fs::symlink_status(rsp).type(), GetParam().after) << "a partial file is removed, a folder kept";
    // is_empty() throws for a path that does not exist, so it is asked only where a folder is
    // expected.
    if (GetParam().after == fs::file_type::directory) {
        EXPECT_TRUE(fs::is_empty(rsp));
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, ResponseFileNotWritten,
                         ::testing::Values(WriteFailure{"EngineFolderMissing",
                                                        [](test::EngineFixture&, const std::string& root) {
                                                            // The folder "nowhere" is never created, so there is
                                                            // no place to write temp.rsp.
                                                            return root + "/nowhere/engine";
                                                        },
                                                        fs::file_type::not_found},
                                           WriteFailure{"ThroughARegularFile",
                                                        [](test::EngineFixture&, const std::string& root) {
                                                            // A regular file stands where the path needs a
                                                            // folder, so opening plain/temp.rsp fails although
                                                            // its parent exists.
                                                            test::WriteFile(root + "/plain", "x");
                                                            return root + "/plain/engine";
                                                        },
                                                        fs::file_type::not_found},
                                           WriteFailure{"TempRspIsAFolder",
                                                        [](test::EngineFixture& f, const std::string& root) {
                                                            // The table hands over the base class, so the cast
                                                            // is needed to reach the public InstallEngine. It
                                                            // holds because the test passes *this, which is a
                                                            // ResponseFileNotWritten.
                                                            const std::string engine =
                                                                static_cast<ResponseFileNotWritten&>(f).InstallEngine(
                                                                    root + "/games");
                                                            // The engine is installed and could run; only the
                                                            // folder in temp.rsp's place stands in the way. No
                                                            // runs in this case therefore shows that a failed
                                                            // write stops the launch.
                                                            fs::create_directories(root + "/games/temp.rsp");
                                                            return engine;
                                                        },
                                                        fs::file_type::directory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendLaunch, StartFailureWarnsAndStillRemovesTheGeneratedFile) {
    // The folder has to exist so that the response file can be written and the start is the step
    // that fails. Otherwise the message would be the one about the response file.
    fs::create_directories(dir / "games");
    const std::string noExec = dir / "games/not-runnable";
    test::WriteFile(noExec, "#!/bin/sh\n");
    // Takes away every execute permission. Without any, the system refuses to run the file even
    // for root, so the case does not depend on who runs the tests.
    fs::permissions(noExec, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& engine : {dir / "games/missing", noExec}) {
        CFrontendDlg dlg;
        test::MessageSeen seen;
        test::RunModal(dlg, [&](QWidget* window) {
            test::Type(Edit(window, IDC_EXE_NAME), QString::fromStdString(engine));
            test::Type(Edit(window, IDC_IWAD_PATH), "doom2.wad");
            test::AnswerNextMessageBox(seen);
            Launch(window);
            Cancel(window);
        });
        EXPECT_EQ(seen.caption, "Error") << engine;
        EXPECT_EQ(seen.text, "Couldn't create process.") << engine;
        // The file had been written with an -iwad line before the start failed, so its absence
        // means it was removed and not that it was never made.
        EXPECT_FALSE(fs::exists(dir / "games/temp.rsp")) << engine;
    }
    EXPECT_TRUE(Runs().empty());
}

// While the engine runs the window keeps painting, drops what the user does,
// shows a busy cursor and is disabled; afterwards it is enabled again.
TEST_F(FrontendLaunch, WhileTheEngineRunsInputIsDroppedAndTheWindowPaints) {
    const std::string engine = InstallEngine(dir / "games");
    const std::string release = dir / "release engine";
    ::setenv("CVF_FAKE_HOLD", release.c_str(), 1);
    CFrontendDlg dlg;
    // Each flag starts at the opposite of what is expected at the end, so a timer handler that
    // never got to its checks makes the test fail.
    bool checked = false, busyCursor = false, enabled = true, enabledAfter = false, stillOpen = false, sawPaint = false;
    // The Launch click does not return while the engine runs, so the checks have to come from a
    // timer that fires in the event loop of that wait.
    QTimer during;

    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(test::ControlAs<QLineEdit>(FilePage(window), IDC_EXE_NAME), QString::fromStdString(engine));
        QObject::connect(&during, &QTimer::timeout, [&] {
            // Inside the wait (the event loop is alive), once the engine runs;
            // it ends when the test lets it go.
            if (checked || !gui::IsWaitingForChild() || Runs().size() != 1)
                return;
            // Set before anything else, so that if a step below handles events and the timer fires
            // again, the second call returns at once.
            checked = true;
            busyCursor = test::ShowsBusyCursor();
            // True if both the window and the page are enabled, while the checks below expect
            // false during the run and true after it.
            enabled = window->isEnabled() && dlg.FilePage()->IsWindowEnabled();
            sawPaint = test::Repaints(window);
            test::TryEveryWayToEndOrLaunch(window);
            // Comes last: once this file exists the engine may end, and the checks above need it
            // still running.
            test::WriteFile(release, "");
        });
        during.start(10);
        Launch(window);
        during.stop();
        // Whatever was queued has had its chance to arrive.
        test::HandleQueued();
        // Read after the queue is emptied, since a Cancel or Escape held back during the wait
        // would close the window only then.
        stillOpen = window->isVisible();
        enabledAfter = window->isEnabled() && dlg.FilePage()->IsWindowEnabled();
        Cancel(window);
    });
    ::unsetenv("CVF_FAKE_HOLD");
    EXPECT_TRUE(checked) << "the engine was never seen running during the wait";
    EXPECT_TRUE(busyCursor);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(sawPaint);
    EXPECT_TRUE(stillOpen) << "a dropped Cancel or Escape is not replayed";
    // The busy cursor is an application-wide override. Left in place, it would cover every window
    // and carry over into later tests.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Also counted after the queue was emptied, so a Launch click that was kept and acted on late
    // would appear as a second run.
    EXPECT_EQ(Runs().size(), 1u) << "a dropped Launch click is not replayed";
}

} // namespace
