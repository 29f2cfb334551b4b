// The two level-generator dialogs as a person meets them: what they open
// with, where the focus goes, what OK stores, and the number edits that
// refuse what is no number.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "res/slige_dialogs.h"
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"
#include "support/window_helpers.h"

namespace {

using namespace res::slige_dialog;
using namespace res::slige_config;

// Runs the two dialogs as real windows and checks them from outside, through their widgets and
// their public members. A test builds a dialog object, gives test::RunModal a lambda that works on
// the open window, and then compares the returned id and the members with what was typed and
// clicked. Controls are found by number, which the widgets carry as their object name; Edit,
// Button, FocusedId and Captions all rest on that. The lambda has to finish with an action that
// ends the dialog, such as OK, Cancel, Return or Escape. What must be judged after the run is
// copied into locals captured by reference.
constexpr int kNumberEdits[] = {IDC_MACHO_LEVEL, IDC_MIN_LIGHT, IDC_ROOMS, IDC_LEVELS, IDC_SEED};
// The test of the defaults loops over this list, so a check box left out here goes untested there.
constexpr int kCheckBoxes[] = {IDC_NO_CUSTOM_GRAPHICS, IDC_BIG_MONSTERS,       IDC_BIGGEST_MONSTERS,
                               IDC_BIG_WEAPONS,        IDC_NO_SECRET_MONSTERS, IDC_ARENA};

// The control with the focus in window, or in the active window; a message
// box that just closed may not have handed the activation back yet.
int FocusedId(QWidget* window = nullptr) {
    // A window remembers its focus child even while it is not active, but the application has a
    // focus widget only while one of its windows is.
    QWidget* focus = window ? window->focusWidget() : QApplication::focusWidget();
    // No focus and an object name that is no number both give 0, which is no id these tests
    // expect.
    return focus ? focus->objectName().toInt() : 0;
}

QLineEdit* Edit(QWidget* window, int id) { return test::ControlAs<QLineEdit>(window, id); }
// QAbstractButton is the common base of radio buttons, check boxes and push buttons, so this one
// lookup serves all three.
QAbstractButton* Button(QWidget* window, int id) { return test::ControlAs<QAbstractButton>(window, id); }

// Each control's number and text, in the order the dialog holds them.
std::vector<std::string> Captions(QWidget* window) {
    std::vector<std::string> seen;
    // The window must have a child named "client" that holds the controls. Taking direct children
    // only keeps the inner widgets of a control out of the list, and their order is what the
    // callers compare.
    for (QWidget* w : window->findChild<QWidget*>("client")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            text = box->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else
            continue;
        // The blank is added even when the text is empty, so an empty edit 1057 becomes "1057 "
        // with a trailing blank.
        seen.push_back((w->objectName() + " " + text).toStdString());
    }
    return seen;
}

TEST(SligeDlg, ControlsInTemplateOrderWithTheirTexts) {
    CSligeDlg dlg;
    std::vector<std::string> captions;
    // The list is taken while the window is open and compared after it has closed.
    test::RunModal(dlg, [&](QWidget* window) {
        captions = Captions(window);
        test::Click(Button(window, IDCANCEL));
    });
    // The group box and the labels share the number -1, so their text and place alone tell them
    // apart. The zeros are the opening values of the number edits, so a changed default breaks
    // this list too.
    EXPECT_EQ(captions, (std::vector<std::string>{"-1 Game Mode",
                                                  "1044 DOOM",
                                                  "1045 DOOM II",
                                                  "1046 No custom graphics",
                                                  "1047 Big Monsters",
                                                  "1048 Biggest Monsters!",
                                                  "1049 Big Weapons",
                                                  "1050 No monsters in secrets",
                                                  "1051 Arena mode on",
                                                  "-1 Macho Level:",
                                                  "1052 0",
                                                  "-1 Minimum Light Level:",
                                                  "1053 0",
                                                  "-1 Requested Number of Rooms:",
                                                  "1054 0",
                                                  "-1 Number of Levels:",
                                                  "1055 0",
                                                  "-1 Use Seed:",
                                                  "1056 0",
                                                  "-1 Use Alternate Config File:",
                                                  "1057 ",
                                                  "1 OK",
                                                  "2 Cancel"}));
}

TEST(SligeConfigDlg, ControlsInTemplateOrderWithTheirTexts) {
    CSligeConfigDlg dlg;
    std::vector<std::string> captions;
    test::RunModal(dlg, [&](QWidget* window) {
        captions = Captions(window);
        test::Click(Button(window, IDCANCEL));
    });
    // Numbers are unique within one dialog only: 1053 is a path edit here and the minimum light
    // level in the other dialog. The edits are empty because no path was set before the run.
    EXPECT_EQ(captions, (std::vector<std::string>{"1 OK", "2 Cancel", "1053 ",
                                                  "-1 SLIGE Executable:", "-1 BSP Executable:", "1054 "}));
}

// The checked game button is the dialog's first tab stop, as the platform's
// radio buttons make it.
TEST(SligeDlg, OpensWithTheDefaultsAndTheFocusOnTheCheckedGame) {
    CSligeDlg dlg;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Create SLIGE WAD");
        for (int id : kCheckBoxes)
            EXPECT_FALSE(Button(window, id)->isChecked()) << id;
        EXPECT_TRUE(Button(window, IDC_GAME_DOOM)->isChecked()) << "DOOM";
        EXPECT_FALSE(Button(window, IDC_GAME_DOOM2)->isChecked()) << "DOOM II";
        for (int id : kNumberEdits)
            EXPECT_EQ(Edit(window, id)->text(), "0") << id;
        EXPECT_EQ(Edit(window, IDC_ALT_CONFIG)->text(), "");
        // Without an argument FocusedId asks the application, so this also needs the dialog to be
        // the active window.
        EXPECT_EQ(FocusedId(), IDC_GAME_DOOM) << "DOOM";
        // Read by property name because QAbstractButton has no default flag of its own;
        // QPushButton adds it.
        EXPECT_TRUE(Button(window, IDOK)->property("default").toBool());
        test::Click(Button(window, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The Tab key walks the template order and stops at the radios only by the
// checked one.
TEST(SligeDlg, TabStopsAtTheRadiosOnlyByTheCheckedOne) {
    CSligeDlg dlg;
    std::vector<int> forward, backward;
    test::RunModal(dlg, [&](QWidget* window) {
        // Fifteen steps make one full round from the checked DOOM button: six check boxes, six
        // edits, OK, Cancel and DOOM again. DOOM II is unchecked and must not turn up.
        for (int i = 0; i < 15; ++i) {
            // The key goes to whichever control has the focus now, so each step starts where the
            // last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward.push_back(FocusedId());
        }
        // The round has ended on DOOM, so going backward wraps to Cancel (2) and then to OK (1).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(FocusedId());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(FocusedId());
        test::Click(Button(window, IDCANCEL));
    });
    EXPECT_EQ(forward,
              (std::vector<int>{IDC_NO_CUSTOM_GRAPHICS, IDC_BIG_MONSTERS, IDC_BIGGEST_MONSTERS, IDC_BIG_WEAPONS,
                                IDC_NO_SECRET_MONSTERS, IDC_ARENA, IDC_MACHO_LEVEL, IDC_MIN_LIGHT, IDC_ROOMS,
                                IDC_LEVELS, IDC_SEED, IDC_ALT_CONFIG, 1, 2, IDC_GAME_DOOM}));
    EXPECT_EQ(backward, (std::vector<int>{2, 1}));
}

// The radio group runs over the check boxes to the first label; the check
// boxes are no part of the choice, and the arrow keys stay with the radios.
TEST(SligeDlg, TheCheckBoxesInsideTheRadioStretchAreNoPartOfTheChoice) {
    CSligeDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        // The first and the last of the six check boxes are clicked, so both ends of the stretch
        // are tried.
        test::Click(Button(window, IDC_NO_CUSTOM_GRAPHICS));
        test::Click(Button(window, IDC_ARENA));
        EXPECT_TRUE(Button(window, IDC_GAME_DOOM)->isChecked()) << "a check box does not clear the choice";
        test::Click(Button(window, IDC_GAME_DOOM2));
        EXPECT_FALSE(Button(window, IDC_GAME_DOOM)->isChecked());
        EXPECT_TRUE(Button(window, IDC_NO_CUSTOM_GRAPHICS)->isChecked())
            << "choosing a radio leaves the check boxes alone";
        // An arrow key moves the focus and the choice together, hence two checks after each key.
        // Up and then Down ends on DOOM II again, which is the choice OK stores.
        QTest::keyClick(Button(window, IDC_GAME_DOOM2), Qt::Key_Up);
        EXPECT_EQ(FocusedId(), IDC_GAME_DOOM);
        EXPECT_TRUE(Button(window, IDC_GAME_DOOM)->isChecked());
        QTest::keyClick(Button(window, IDC_GAME_DOOM), Qt::Key_Down);
        EXPECT_EQ(FocusedId(), IDC_GAME_DOOM2) << "the arrow skips the check boxes";
        EXPECT_TRUE(Button(window, IDC_GAME_DOOM2)->isChecked());
        test::Click(Button(window, IDOK));
    });
    // The field holds the position in the group counted from zero, not the control number: DOOM II
    // is 1, not 1045.
    EXPECT_EQ(dlg.m_nGameMode, 1);
    EXPECT_EQ(dlg.m_bNoCustomGraphics, 1);
    EXPECT_EQ(dlg.m_bArena, 1);
}

// Each control reaches its own field: distinct values everywhere, so two
// swapped bindings show.
TEST(SligeDlg, OkStoresEveryControlInItsField) {
    CSligeDlg dlg;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        // Every second check box is clicked, which gives 1, 0, 1, 0, 1, 0 in template order; a
        // field bound to its neighbour would show the wrong value.
        for (int id : {IDC_NO_CUSTOM_GRAPHICS, IDC_BIGGEST_MONSTERS, IDC_NO_SECRET_MONSTERS})
            test::Click(Button(window, id));
        test::Click(Button(window, IDC_GAME_DOOM2));
        test::Type(Edit(window, IDC_MACHO_LEVEL), "500"); // accepted here, dropped later
        test::Type(Edit(window, IDC_MIN_LIGHT), "150");
        // The exchange asks for a whole number, not for a sensible one, so a negative count is
        // stored as it stands. The edit opens with "0", which test::Type has to replace: "0-3"
        // would be refused.
        test::Type(Edit(window, IDC_ROOMS), "-3");
        test::Type(Edit(window, IDC_LEVELS), "12");
        test::Type(Edit(window, IDC_SEED), "-777");
        // The blank inside the name has to survive into the field.
        test::Type(Edit(window, IDC_ALT_CONFIG), "my conf.cfg");
        test::Click(Button(window, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_bNoCustomGraphics, 1);
    EXPECT_EQ(dlg.m_bBigMonsters, 0);
    EXPECT_EQ(dlg.m_bBiggestMonsters, 1);
    EXPECT_EQ(dlg.m_bBigWeapons, 0);
    EXPECT_EQ(dlg.m_bNoSecretMonsters, 1);
    EXPECT_EQ(dlg.m_bArena, 0);
    EXPECT_EQ(dlg.m_nGameMode, 1);
    EXPECT_EQ(dlg.m_nMachoLevel, 500);
    EXPECT_EQ(dlg.m_nMinLight, 150);
    EXPECT_EQ(dlg.m_nRooms, -3);
    EXPECT_EQ(dlg.m_nLevels, 12);
    EXPECT_EQ(dlg.m_lSeed, -777);
    EXPECT_EQ(dlg.m_strAltConfig, "my conf.cfg");
}

// Both keys are sent to an edit, not to a button, so the dialog itself has to turn them into OK
// and Cancel.
TEST(SligeDlg, EnterIsOkAndEscapeCancelsWithoutTakingTheControls) {
    CSligeDlg ok;
    EXPECT_EQ(test::RunModal(ok,
                             [&](QWidget* window) {
                                 test::Type(Edit(window, IDC_LEVELS), "7");
                                 QTest::keyClick(Edit(window, IDC_LEVELS), Qt::Key_Return);
                             }),
              IDOK);
    EXPECT_EQ(ok.m_nLevels, 7);

    // A fresh object is needed: the first one already holds 7, so it could not show that Escape
    // dropped the typed value.
    CSligeDlg cancel;
    EXPECT_EQ(test::RunModal(cancel,
                             [&](QWidget* window) {
                                 test::Type(Edit(window, IDC_LEVELS), "7");
                                 test::Click(Button(window, IDC_BIG_MONSTERS));
                                 QTest::keyClick(Edit(window, IDC_LEVELS), Qt::Key_Escape);
                             }),
              IDCANCEL);
    // Zero is the opening value, so neither the typed 7 nor the click on the check box got
    // through.
    EXPECT_EQ(cancel.m_nLevels, 0);
    EXPECT_EQ(cancel.m_bBigMonsters, 0);
}

// A text that is no whole number, in any of the five number edits.
struct BadNumber {
    int id;
    const char* text;
    // Becomes part of the test's name through BadName, so it must be unique among the rows and
    // made of letters, digits or underscores.
    const char* name;
};

// GoogleTest finds this by its name and parameter type and uses it to show a row; without it the
// struct would be printed as raw bytes.
void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only hands each row to the test body.
class SligeBadNumber : public ::testing::TestWithParam<BadNumber> {};

TEST_P(SligeBadNumber, KeepsTheDialogOpenWithTheFocusInThatEdit) {
    const BadNumber& c = GetParam();
    CSligeDlg dlg;
    // Filled in when the message box is answered and checked after the dialog has ended.
    test::MessageSeen seen;
    bool openAfter = false;
    int focusAfter = 0;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_MACHO_LEVEL), "50"); // valid, and before the bad one only for some rows
        // In the MachoEmpty row this replaces the 50 typed just before.
        test::Type(Edit(window, c.id), c.text);
        test::Click(Button(window, IDC_BIG_MONSTERS)); // the focus elsewhere before OK
        // Has to be arranged before the click on OK, because that click brings up the box.
        test::AnswerNextMessageBox(seen);
        test::Click(Button(window, IDOK));
        // The window is looked at only once the box has been seen; earlier readings would say
        // nothing about the refusal.
        test::WaitUntil([&] { return seen.seen; });
        // Must be read before the mended OK, which closes the window. The final IDOK alone would
        // not show that the first OK was refused.
        openAfter = window->isVisible();
        focusAfter = FocusedId(window);
        // Mended, the dialog ends normally.
        test::Type(Edit(window, c.id), "9");
        test::Click(Button(window, IDOK));
    });
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Please enter an integer.");
    EXPECT_TRUE(seen.warning);
    EXPECT_TRUE(openAfter);
    // The focus was on the Big Monsters check box before OK, so the failed exchange itself must
    // have moved it here.
    EXPECT_EQ(focusAfter, c.id);
    EXPECT_EQ(result, IDOK);
}

// Gives names such as Edits/SligeBadNumber.KeepsTheDialogOpenWithTheFocusInThatEdit/LevelsLetters
// instead of a bare row index.
std::string BadName(const ::testing::TestParamInfo<BadNumber>& info) { return info.param.name; }

// Each number edit has at least one row. "1.5" and "12a" begin with digits, so a reader that stops
// at the first odd character would take them as 1 and 12. 2147483648 is one more than the largest
// signed 32-bit value, so a text of digits alone can still be refused.
INSTANTIATE_TEST_SUITE_P(Edits, SligeBadNumber,
                         ::testing::Values(BadNumber{IDC_LEVELS, "abc", "LevelsLetters"},
                                           BadNumber{IDC_MACHO_LEVEL, "", "MachoEmpty"},
                                           BadNumber{IDC_MIN_LIGHT, "1.5", "LightFraction"},
                                           BadNumber{IDC_ROOMS, "12a", "RoomsTrailingLetter"},
                                           BadNumber{IDC_SEED, "", "SeedEmpty"},
                                           BadNumber{IDC_SEED, "2147483648", "SeedPast32Bits"}),
                         BadName);

// With several bad edits the first of the exchange order is named: Number
// of Levels comes before Macho Level although it stands below it.
TEST(SligeDlg, TheFirstBadEditInExchangeOrderTakesTheFocus) {
    CSligeDlg dlg;
    test::MessageSeen seen;
    // Starts as 0, which is no control's number, so a focus that was never read fails the check.
    int focus = 0;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(Edit(window, IDC_MACHO_LEVEL), "x");
        test::Type(Edit(window, IDC_SEED), "y");
        // All three texts are bad, and the one expected to be named is neither the first typed nor
        // the highest in the window.
        test::Type(Edit(window, IDC_LEVELS), "z");
        test::AnswerNextMessageBox(seen);
        test::Click(Button(window, IDOK));
        test::WaitUntil([&] { return seen.seen; });
        focus = FocusedId(window);
        // Cancel ends the run because OK would be refused again while the bad texts stand.
        test::Click(Button(window, IDCANCEL));
    });
    EXPECT_EQ(focus, IDC_LEVELS);
    // The field still has its opening value, so nothing of "z" was stored.
    EXPECT_EQ(dlg.m_nLevels, 0) << "a failed exchange is no OK";
}

// Catches values kept outside the object, which would carry over from one dialog to the next.
TEST(SligeDlg, EveryNewObjectStartsFromTheDefaults) {
    {
        CSligeDlg first;
        test::RunModal(first, [&](QWidget* window) {
            test::Click(Button(window, IDC_BIG_WEAPONS));
            test::Type(Edit(window, IDC_SEED), "5");
            test::Click(Button(window, IDOK));
        });
        // Shows that the first run did store its change; otherwise a clean second dialog would
        // prove nothing.
        EXPECT_EQ(first.m_bBigWeapons, 1);
    }
    CSligeDlg second;
    test::RunModal(second, [&](QWidget* window) {
        EXPECT_FALSE(Button(window, IDC_BIG_WEAPONS)->isChecked());
        EXPECT_EQ(Edit(window, IDC_SEED)->text(), "0");
        test::Click(Button(window, IDCANCEL));
    });
}

TEST(SligeConfigDlg, OpensWithThePathsAndTheFocusOnOk) {
    CSligeConfigDlg dlg;
    // The paths are set before the run because the edits are filled from these members when the
    // window opens.
    dlg.m_strSligePath = "/opt/slige/slige";
    dlg.m_strBspPath = "/usr/local/bin/bsp";
    std::vector<int> order;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "SLIGE Configuration");
        EXPECT_EQ(Edit(window, IDC_SLIGE_PATH)->text(), "/opt/slige/slige");
        EXPECT_EQ(Edit(window, IDC_BSP_PATH)->text(), "/usr/local/bin/bsp");
        // The opening focus is noted before the first Tab, so four key presses give five entries.
        order.push_back(FocusedId());
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(FocusedId());
        }
        test::Click(Button(window, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    // OK and Cancel come first in this dialog's order, and the fourth Tab wraps round to OK.
    EXPECT_EQ(order, (std::vector<int>{1, 2, IDC_SLIGE_PATH, IDC_BSP_PATH, 1}));
}

TEST(SligeConfigDlg, OkTakesAnyTextEmptyIncludedAndCancelNone) {
    CSligeConfigDlg ok;
    // Both fields start with a text, so an empty result can only come from the emptied edit.
    ok.m_strSligePath = "old slige";
    ok.m_strBspPath = "old bsp";
    EXPECT_EQ(test::RunModal(ok,
                             [&](QWidget* window) {
                                 // An empty text is valid here, unlike in the number edits of the
                                 // other dialog.
                                 test::Type(Edit(window, IDC_SLIGE_PATH), "");
                                 // Blanks at both ends show whether either side gets cut.
                                 test::Type(Edit(window, IDC_BSP_PATH), "  my bsp ");
                                 test::Click(Button(window, IDOK));
                             }),
              IDOK);
    EXPECT_EQ(ok.m_strSligePath, "");
    EXPECT_EQ(ok.m_strBspPath, "  my bsp ") << "not trimmed";

    CSligeConfigDlg cancel;
    cancel.m_strSligePath = "old slige";
    test::RunModal(cancel, [&](QWidget* window) {
        test::Type(Edit(window, IDC_SLIGE_PATH), "new");
        test::Click(Button(window, IDCANCEL));
    });
    // The old path remains although the edit held "new" when the dialog was cancelled.
    EXPECT_EQ(cancel.m_strSligePath, "old slige");
}

} // namespace
