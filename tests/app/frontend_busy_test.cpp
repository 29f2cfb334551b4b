// While the engine runs, an assistive tool finds the main dialog busy and
// changes nothing in it: each action is made the way the desktop's
// accessibility bridge makes it (AT-SPI's SetTextContents is a replaceText
// of the whole text, Toggle and Press are the actions of the control's
// interface), once during the wait, where it must change nothing, and once
// after it, where it must.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/backend.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace {

// Looks the edit up afresh on each call, first the File page by its dialog id and then the control
// inside it, so no pointer has to be kept from before the wait until after it.
QLineEdit* IwadEdit(QWidget* window) {
    return test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), res::file_page::IDC_IWAD_PATH);
}
QCheckBox* FastMonsters(QWidget* window) {
    return test::ControlAs<QCheckBox>(test::Control(window, res::IDD_GAMEPLAY_PAGE),
                                      res::gameplay_page::IDC_FAST_MONSTERS);
}
QTabBar* Tabs(QWidget* window) { return window->findChild<QTabBar*>(); }

// Qt keeps the interface in its own cache, so callers must not delete it. The result is null for
// an object without an accessible interface.
QAccessibleInterface* Face(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A failed ASSERT here leaves only this helper. The test goes on and then fails on the effect that
// did not come.
void Act(QAccessibleInterface* face, const QString& action) {
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(action);
}

// act runs twice on the same dialog and tookEffect is read after each run. So tookEffect has to be
// false in the state the test sets up, or the check made during the wait would fail without any
// change.
struct AccessCase {
    const char* name;
    std::function<void(QWidget* window)> act;
    std::function<bool(QWidget* window)> tookEffect;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.name; }

bool IwadIs(QWidget* window, const char* text) { return IwadEdit(window)->text() == text; }

// The expected texts start from "doom.wad", which the test types first: deleting positions 0 to 4
// leaves ".wad", and inserting at 0 gives "xdoom.wad". Child 2 of the tab bar is the third tab,
// hence index 2.
const AccessCase kCases[] = {
    {"SetTextContents",
     [](QWidget* w) {
         QAccessibleInterface* face = Face(IwadEdit(w));
         ASSERT_NE(face->editableTextInterface(), nullptr);
         face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), "other.wad");
     },
     [](QWidget* w) { return IwadIs(w, "other.wad"); }},
    {"InsertText", [](QWidget* w) { Face(IwadEdit(w))->editableTextInterface()->insertText(0, "x"); },
     [](QWidget* w) { return IwadEdit(w)->text().startsWith('x'); }},
    {"DeleteText", [](QWidget* w) { Face(IwadEdit(w))->editableTextInterface()->deleteText(0, 4); },
     [](QWidget* w) { return IwadIs(w, ".wad"); }},
    {"SetValue", [](QWidget* w) { Face(IwadEdit(w))->setText(QAccessible::Value, "other.wad"); },
     [](QWidget* w) { return IwadIs(w, "other.wad"); }},
    {"ToggleACheckBox", [](QWidget* w) { Act(Face(FastMonsters(w)), QAccessibleActionInterface::toggleAction()); },
     [](QWidget* w) { return FastMonsters(w)->isChecked(); }},
    {"PressATab", [](QWidget* w) { Act(Face(Tabs(w))->child(2), QAccessibleActionInterface::pressAction()); },
     [](QWidget* w) { return Tabs(w)->currentIndex() == 2; }},
};

class BusyAccess : public test::EngineFixture, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(BusyAccess, ChangesNothingWhileTheEngineRunsAndWorksAfter) {
    const AccessCase& c = GetParam();
    const std::string engine = InstallEngine(dir / "games");
    // The engine gets this path through its environment, so the variable must be set before OK
    // starts it. The file itself is written only once the checks made during the wait are done.
    const std::string release = dir / "release engine";
    ::setenv("CVF_FAKE_HOLD", release.c_str(), 1);
    CFrontendDlg dlg;
    // The starting values are the failing ones: if the timer never gets to its checks,
    // changedDuring stays true and changedAfter stays false.
    bool checked = false, seenBusy = false, readOnly = false, changedDuring = true, changedAfter = false;
    QTimer during;
    test::RunModal(dlg, [&](QWidget* window) {
        test::Type(test::ControlAs<QLineEdit>(test::Control(window, res::IDD_FILE_PAGE), res::file_page::IDC_EXE_NAME),
                   QString::fromStdString(engine));
        test::Type(IwadEdit(window), "doom.wad");
        // This runs inside the click on OK, from the events handled while the dialog waits. It
        // passes over ticks that come before the wait has begun or before the engine has recorded
        // its one run.
        QObject::connect(&during, &QTimer::timeout, [&] {
            if (checked || !gui::IsWaitingForChild() || Runs().size() != 1)
                return;
            // Set before anything else, because HandleQueued below can deliver the next tick and
            // enter this function again.
            checked = true;
            seenBusy = Face(window)->state().disabled && Face(FastMonsters(window))->state().disabled;
            readOnly = Face(IwadEdit(window))->state().readOnly;
            c.act(window);
            // A change that was only queued must land before the effect is read, or it would be
            // missed here. The engine is released last, so that all the readings fall within the
            // wait.
            test::HandleQueued();
            changedDuring = c.tookEffect(window);
            test::WriteFile(release, "");
        });
        during.start(10);
        test::Click(test::Control(window, IDOK));
        during.stop();
        test::HandleQueued();
        c.act(window);
        test::HandleQueued();
        changedAfter = c.tookEffect(window);
        test::Click(test::Control(window, IDCANCEL));
    });
    ::unsetenv("CVF_FAKE_HOLD");
    // Checked first and fatal, since without that moment the values below are only their starting
    // ones.
    ASSERT_TRUE(checked) << "the engine was never seen running during the wait";
    EXPECT_TRUE(seenBusy) << "the window and its controls read as unavailable";
    EXPECT_TRUE(readOnly) << "the edit reads as not editable";
    EXPECT_FALSE(changedDuring);
    EXPECT_TRUE(changedAfter) << "the action itself works once the engine has ended";
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Actions, BusyAccess, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
