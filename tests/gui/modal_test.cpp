// Modal dialogs: DoModal's result and the window it destroys, the ways to
// cancel, the Enter key and the default button, also from a child page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;
using res::Style;

constexpr Style kChild = WS_CHILD | WS_VISIBLE;
// The tab stop matters for the keyboard cases, which give these buttons the focus.
constexpr Style kButton = kChild | WS_TABSTOP;

// Numbers well away from IDOK and IDCANCEL, so a recorded command tells plainly which control sent
// it.
constexpr int kEdit = 500;
constexpr int kOther = 501;
constexpr int kEnd42 = 502;

// OK is the one button with BS_DEFPUSHBUTTON, the one Return should click from the edit. Other has
// no handler that ends the dialog, and End is handled by Counting::OnCommand.
constexpr ControlTemplate kControls[] = {
    {kEdit, ControlKind::Edit, "", 5, 5, 80, 12, kChild | WS_BORDER | WS_TABSTOP},
    {IDOK, ControlKind::PushButton, "OK", 5, 22, 40, 14, kButton | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 50, 22, 40, 14, kButton},
    {kOther, ControlKind::PushButton, "Other", 95, 22, 40, 14, kButton},
    {kEnd42, ControlKind::PushButton, "End", 140, 22, 40, 14, kButton},
};

constexpr DialogTemplate kModal = {
    9400, "Modal",         0, 0, 185,       40, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0, kControls,
};

// A child page with an edit and a push button of its own.
constexpr ControlTemplate kPageControls[] = {
    {600, ControlKind::Edit, "", 5, 5, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
    {601, ControlKind::PushButton, "Browse...", 70, 5, 40, 12, kButton},
};

// Placed at y 40, below the host's buttons, which end at 22 + 14 = 36. With its height of 25 it
// ends at 65, inside the host's 70.
constexpr DialogTemplate kPage = {
    9401, nullptr, 0, 40, 185, 25, WS_CHILD | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kPageControls,
};

// The controls of kModal in a dialog 30 units higher, which leaves room for the page.
constexpr DialogTemplate kHost = {
    9402, "Host",          0, 0, 185,       70, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0, kControls,
};

// Counts what reaches the dialog object.
class Counting : public CDialog {
public:
    explicit Counting(const DialogTemplate& tpl, CWnd* parent = nullptr) : CDialog(tpl, parent) {}

    // The base class runs first, so the init hook sees a dialog that is already set up. The hook
    // is where tests end the dialog early or create a child page.
    BOOL OnInitDialog() override {
        ++inits;
        CDialog::OnInitDialog();
        if (init)
            init(*this);
        return TRUE;
    }
    void OnOK() override {
        ++oks;
        CDialog::OnOK();
    }
    // Counts the request before deciding on it. With cancelEnds off the base class is not called
    // and the dialog stays open, so a test then has to end it with EndDialog.
    void OnCancel() override {
        ++cancels;
        if (cancelEnds)
            CDialog::OnCancel();
    }
    // The number is recorded before anything acts on it, so commands also holds the one that ends
    // the dialog. Numbers other than kEnd42 go on to the base class, which is how IDOK and
    // IDCANCEL get to OnOK and OnCancel.
    BOOL OnCommand(UINT id) override {
        commands.push_back(static_cast<int>(id));
        if (id == kEnd42) {
            EndDialog(42);
            return TRUE;
        }
        return CDialog::OnCommand(id);
    }
    void OnDestroy() override {
        ++destroys;
        // Noted at this moment because the window is gone by the time DoModal returns; a handler
        // may still want to read its controls.
        existedAtDestroy = IsWindow();
        CDialog::OnDestroy();
    }

    std::function<void(Counting&)> init;
    bool cancelEnds = true;
    int inits = 0, oks = 0, cancels = 0, destroys = 0;
    bool existedAtDestroy = false;
    std::vector<int> commands;
};

QWidget* Control(QWidget* window, int id) { return test::Control(window, id); }

// ------------------------------------------------------------------ DoModal

TEST(DoModal, ReturnsEndDialogsValueWithTheWindowDestroyed) {
    Counting dlg(kModal);
    // QPointer turns null when the widget is deleted, which a plain pointer could not show.
    QPointer<QWidget> seen;
    bool wasModal = false;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        seen = window;
        // Has to be read inside the callback, while the dialog is open.
        wasModal = QApplication::activeModalWidget() == window;
        test::Click(Control(window, kEnd42));
    });
    // 42 comes from EndDialog(42) in Counting::OnCommand, reached through the click on End.
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_TRUE(seen.isNull()); // the widget itself is gone, not only hidden
    EXPECT_EQ(dlg.inits, 1);
    // Exactly one destroy for one run, and the window still existed when OnDestroy was called.
    EXPECT_EQ(dlg.destroys, 1);
    EXPECT_TRUE(dlg.existedAtDestroy);
}

TEST(DoModal, RunsAgainOnTheSameObject) {
    Counting dlg(kModal);
    EXPECT_EQ(test::RunModal(dlg, [](QWidget* window) { test::Click(Control(window, kEnd42)); }), 42);
    // The second run ends another way, so its result cannot be left over from the first, which
    // gave 42.
    EXPECT_EQ(test::RunModal(dlg, [](QWidget* window) { test::Click(Control(window, IDCANCEL)); }), IDCANCEL);
    // The counters belong to the object and add up over both runs: one init and one destroy for
    // each.
    EXPECT_EQ(dlg.inits, 2);
    EXPECT_EQ(dlg.destroys, 2);
    EXPECT_FALSE(dlg.IsWindow());
}

TEST(DoModal, EndDialogInOnInitDialogReturnsAtOnceWithoutAModalLoop) {
    Counting dlg(kModal);
    // Ends the dialog before DoModal has got as far as waiting for input.
    dlg.init = [](Counting& self) { self.EndDialog(77); };
    // A modal loop would run this; it ends the loop so that a fault fails
    // the test instead of hanging it.
    QObject guard;
    bool loopRan = false;
    // A zero timer fires as soon as an event loop runs. Tying it to guard means that it is dropped
    // with guard at the end of the test and cannot fire later into variables that no longer exist.
    QTimer::singleShot(0, &guard, [&] {
        loopRan = true;
        if (dlg.IsWindow())
            dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_FALSE(loopRan);
    EXPECT_FALSE(dlg.IsWindow());
    // Even without a loop the window was created, so it has to be destroyed, and once.
    EXPECT_EQ(dlg.destroys, 1);
}

TEST(DoModal, ReturnsMinusOneWhenTheTemplateIsMissing) {
    CDialog dlg(9999u);
    // -1 tells a dialog that could not be made from one the user cancelled, which gives IDCANCEL.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.IsWindow());
}

// ------------------------------------------------------------ cancelling

struct CancelCase {
    const char* name;
    // Run while the dialog is open; it performs one way of cancelling, and that has to end the
    // dialog.
    std::function<void(QWidget* window)> act;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelTest, GivesIdCancelThroughOnCancel) {
    Counting dlg(kModal);
    const long result = test::RunModal(dlg, GetParam().act);
    EXPECT_EQ(result, IDCANCEL);
    // The result alone could come from a direct EndDialog(IDCANCEL). The count shows that each way
    // passes through the virtual OnCancel, once, so a derived dialog can step in.
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.oks, 0);
    EXPECT_FALSE(dlg.IsWindow());
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelTest,
                         ::testing::Values(CancelCase{"EscapeInTheEdit",
                                                      [](QWidget* window) {
                                                          // The key goes to the control and not to the window,
                                                          // so the test covers Escape getting from a focused
                                                          // control to the dialog.
                                                          Control(window, kEdit)->setFocus();
                                                          QTest::keyClick(Control(window, kEdit), Qt::Key_Escape);
                                                      }},
                                           CancelCase{"EscapeOnAButton",
                                                      [](QWidget* window) {
                                                          Control(window, kOther)->setFocus();
                                                          QTest::keyClick(Control(window, kOther), Qt::Key_Escape);
                                                      }},
                                           CancelCase{"CloseBox", [](QWidget* window) { window->close(); }},
                                           CancelCase{"CancelButton",
                                                      [](QWidget* window) { test::Click(Control(window, IDCANCEL)); }},
                                           CancelCase{"SpaceOnTheCancelButton",
                                                      [](QWidget* window) {
                                                          // Space presses the focused button itself, so this
                                                          // route does not depend on how the dialog treats its
                                                          // keys.
                                                          Control(window, IDCANCEL)->setFocus();
                                                          QTest::keyClick(Control(window, IDCANCEL), Qt::Key_Space);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// With cancelEnds off, OnCancel returns without ending anything. The close box, Escape and the
// Cancel button each have to ask the object and then leave the window alone.
TEST(Cancel, TheDialogObjectDecidesWhetherTheDialogEnds) {
    Counting dlg(kModal);
    dlg.cancelEnds = false;
    bool stayedOpen = false;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        window->close();
        QTest::keyClick(Control(window, kEdit), Qt::Key_Escape);
        test::Click(Control(window, IDCANCEL));
        // Lets a close that was only queued take effect before the window is looked at.
        QApplication::processEvents();
        stayedOpen = window->isVisible() && dlg.IsWindow();
        // Cancelling no longer works here, so this is what ends the modal loop. The 5 also shows
        // that none of the earlier attempts had set the result.
        dlg.EndDialog(5);
    });
    EXPECT_TRUE(stayedOpen);
    // One for close(), one for Escape and one for the click.
    EXPECT_EQ(dlg.cancels, 3);
    EXPECT_EQ(result, 5);
}

// ---------------------------------------------------------------- Enter

struct EnterCase {
    const char* name;
    // Prepares the focus and returns the widget to send the key to, so that each case can build up
    // its own history first.
    std::function<QWidget*(QWidget* window)> focus; // returns where the key goes
    Qt::Key key;
    // -7 where the key is expected to leave the dialog open.
    long result;
    int oks;
    // The full list in order, including clicks made while the focus was set up.
    std::vector<int> commands;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterTest, ClicksTheDefaultOrTheFocusedButton) {
    const EnterCase& c = GetParam();
    Counting dlg(kModal);
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        QWidget* target = c.focus(window);
        QTest::keyClick(target, c.key);
        // Without this a key that ends nothing would leave RunModal waiting. -7 is a value no
        // button gives, so it cannot be taken for a real result.
        if (window->isVisible())
            dlg.EndDialog(-7); // the key ended nothing
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dlg.oks, c.oks);
    EXPECT_EQ(dlg.commands, c.commands);
}

// Puts text in the edit and returns it as the key's target, in the form EnterCase::focus wants.
QWidget* TypedEdit(QWidget* window) {
    auto* edit = qobject_cast<QLineEdit*>(Control(window, kEdit));
    test::Type(edit, "text");
    return edit;
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterTest,
                         ::testing::Values(EnterCase{"ReturnInTheEdit", TypedEdit, Qt::Key_Return, IDOK, 1, {IDOK}},
                                           EnterCase{"KeypadEnterInTheEdit", TypedEdit, Qt::Key_Enter, IDOK, 1, {IDOK}},
                                           // Another button had the focus before the edit: it is no default any more.
                                           EnterCase{"ReturnInTheEditAfterAnotherButton",
                                                     [](QWidget* window) {
                                                         // This click records kOther before the key is sent,
                                                         // so the list expected is {kOther, IDOK}: the
                                                         // earlier click, then the default button.
                                                         test::Click(Control(window, kOther));
                                                         return TypedEdit(window);
                                                     },
                                                     Qt::Key_Return,
                                                     IDOK,
                                                     1,
                                                     {kOther, IDOK}},
                                           EnterCase{"ReturnOnTheFocusedCancelButton",
                                                     [](QWidget* window) {
                                                         // A focused push button takes Return itself, ahead
                                                         // of the default button: IDCANCEL is the result and
                                                         // OnOK is not called.
                                                         Control(window, IDCANCEL)->setFocus();
                                                         return Control(window, IDCANCEL);
                                                     },
                                                     Qt::Key_Return,
                                                     IDCANCEL,
                                                     0,
                                                     {IDCANCEL}},
                                           EnterCase{"ReturnOnAnotherFocusedButton",
                                                     [](QWidget* window) {
                                                         // Return clicks Other, which is recorded but ends
                                                         // nothing, so the test closes the dialog with -7.
                                                         // Falling through to OK would give IDOK and one call
                                                         // of OnOK.
                                                         Control(window, kOther)->setFocus();
                                                         return Control(window, kOther);
                                                     },
                                                     Qt::Key_Return,
                                                     -7,
                                                     0,
                                                     {kOther}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Enter, ADisabledDefaultButtonIsNotClicked) {
    Counting dlg(kModal);
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        // OK stays the default button of the template but can't be clicked, so Return in the edit
        // must not reach OnOK either by a command or by a direct call.
        Control(window, IDOK)->setEnabled(false);
        QTest::keyClick(TypedEdit(window), Qt::Key_Return);
        if (window->isVisible())
            dlg.EndDialog(-7);
    });
    EXPECT_EQ(result, -7);
    EXPECT_EQ(dlg.oks, 0);
}

// ------------------------------------------------------- keys in a child page

struct PageKeyCase {
    const char* name;
    Qt::Key key;
    long result;
    int oks, cancels;
};

void PrintTo(const PageKeyCase& c, std::ostream* os) { *os << c.name; }

class PageKeyTest : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeyTest, ReachesTheTopLevelDialogsButtons) {
    const PageKeyCase& c = GetParam();
    Counting host(kHost);
    // Declared after host, so it is destroyed first, and before host.init is set, because the hook
    // refers to it.
    Counting page(kPage, &host);
    // As the main dialog does: the page is made in the host's OnInitDialog.
    host.init = [&](Counting& self) {
        // ASSERT in a lambda only leaves the lambda. If creation fails the test goes on with its
        // failure recorded.
        ASSERT_TRUE(page.Create(&self));
        // kPage has no WS_VISIBLE, so the page has to be shown explicitly.
        page.ShowWindow(SW_SHOW);
    };
    const long result = test::RunModal(host, [&](QWidget* window) {
        auto* edit = qobject_cast<QLineEdit*>(test::Control(test::WidgetOf(page), 600));
        ASSERT_NE(edit, nullptr);
        // The page is embedded: the edit's top-level window is the host's, and that is the window
        // whose buttons the keys have to find.
        EXPECT_EQ(edit->window(), window);
        // The page's own button had the focus before.
        test::Click(test::Control(test::WidgetOf(page), 601));
        test::Type(edit, "typed");
        QTest::keyClick(edit, c.key);
        if (window->isVisible())
            host.EndDialog(-7);
    });
    // For Return these are IDOK, 1 and 0, for Escape IDCANCEL, 0 and 1. The host has answered the
    // key although the focus was in the page.
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(host.oks, c.oks);
    EXPECT_EQ(host.cancels, c.cancels);
    // The page is a child, not a dialog of its own: its handlers hear nothing.
    EXPECT_EQ(page.oks, 0);
    EXPECT_EQ(page.cancels, 0);
    // Its own button's click does reach the page. Nothing follows it, so the key neither pressed
    // Browse again nor sent the page an IDOK or IDCANCEL.
    EXPECT_EQ(page.commands, std::vector<int>{601});
    EXPECT_FALSE(page.IsWindow()); // went with its parent
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeyTest,
                         ::testing::Values(PageKeyCase{"Return", Qt::Key_Return, IDOK, 1, 0},
                                           PageKeyCase{"Escape", Qt::Key_Escape, IDCANCEL, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------- message boxes

struct BoxCase {
    const char* name;
    // May be null, which asks for the standard caption.
    const char* caption;
    UINT type;
    std::string shownCaption;
    bool warning;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, IsModalToTheWindowWithOneOkButton) {
    const BoxCase& c = GetParam();
    CDialog dlg(kModal);
    // A modeless owner, so the message box is the one modal window in the test.
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.ShowWindow(SW_SHOW);
    QWidget* window = test::WidgetOf(dlg);
    std::string caption, text;
    bool warning = false, ownedByWindow = false;
    int buttons = 0;
    // MessageBox does not return until it is answered, so the callback has to be set first. It
    // copies what the checks need while the box is still open.
    test::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "no message box";
            // Closing the unexpected window lets the blocked call return, so the test fails
            // instead of hanging.
            modal->close();
            return;
        }
        caption = box->windowTitle().toStdString();
        text = box->text().toStdString();
        warning = box->icon() == QMessageBox::Warning;
        // The parent has to be the dialog's own widget; a box without an owner would not be tied
        // to the dialog it belongs to.
        ownedByWindow = box->parentWidget() == window && box->isModal();
        buttons = static_cast<int>(box->buttons().size());
        // This answer is what makes the call below return IDOK.
        test::Click(box->button(QMessageBox::Ok));
    });
    EXPECT_EQ(dlg.MessageBox("Couldn't write response file.", c.caption, c.type), IDOK);
    EXPECT_EQ(caption, c.shownCaption);
    EXPECT_EQ(text, "Couldn't write response file.");
    EXPECT_EQ(warning, c.warning);
    EXPECT_TRUE(ownedByWindow);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(window->isVisible()); // answering the box leaves the owner open
    dlg.DestroyWindow();
}

// MB_OK is 0, so MB_ICONWARNING alone asks for the same single button as MB_OK | MB_ICONWARNING.
// Plain has no icon flag and must not show the warning icon.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxTest,
                         ::testing::Values(BoxCase{"Warning", "Error", MB_ICONWARNING, "Error", true},
                                           BoxCase{"OtherCaption", "Configuration Error", MB_OK | MB_ICONWARNING,
                                                   "Configuration Error", true},
                                           // As the platform: no caption is "Error".
                                           BoxCase{"NoCaption", nullptr, MB_ICONWARNING, "Error", true},
                                           BoxCase{"Plain", "Note", MB_OK, "Note", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
