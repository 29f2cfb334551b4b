// Keyboard focus: the tab order is the template order, a dialog's own
// controls before child pages created later; hidden, disabled and
// non-tab-stop controls are skipped; the arrow keys move within a radio group.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using namespace res;

constexpr Style kChild = WS_CHILD | WS_VISIBLE;

constexpr ControlTemplate kOrder[] = {
    {10, ControlKind::Edit, "", 5, 5, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Static, "Label", 70, 5, 40, 8, kChild | WS_GROUP},
    {11, ControlKind::Edit, "", 5, 20, 60, 12, WS_CHILD | WS_BORDER | WS_TABSTOP}, // hidden
    {12, ControlKind::PushButton, "Off", 70, 20, 40, 14, kChild | WS_TABSTOP | WS_DISABLED},
    {13, ControlKind::CheckBox, "Check", 5, 36, 60, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {14, ControlKind::Edit, "", 70, 36, 40, 12, kChild | WS_BORDER}, // no tab stop
    {15, ControlKind::RadioButton, "One", 5, 50, 40, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
    {16, ControlKind::RadioButton, "Two", 5, 62, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {17, ControlKind::TabControl, "Tab1", 50, 50, 80, 30, kChild | WS_GROUP | WS_TABSTOP},
    {18, ControlKind::PushButton, "Last", 5, 85, 40, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kOrderDialog = {
    9200, "Order",         0, 0, 260,    110, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0, kOrder,
};

constexpr ControlTemplate kPageControls[] = {
    {20, ControlKind::Edit, "", 5, 5, 50, 12, kChild | WS_BORDER | WS_TABSTOP},
    {21, ControlKind::PushButton, "Page", 5, 20, 40, 14, kChild | WS_TABSTOP},
    {22, ControlKind::CheckBox, "No stop", 5, 36, 40, 10, kChild | BS_AUTOCHECKBOX},
};

constexpr DialogTemplate kOrderPage = {
    9201, nullptr, 140, 5, 110, 60, WS_CHILD | DS_CONTROL | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kPageControls,
};

// The template number of the control that has the focus (a compound control
// such as the tab control gives the focus to a part of itself).
int FocusedId() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok)
            return id;
    }
    return 0;
}

std::vector<int> Walk(int steps, bool backwards) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        seen.push_back(FocusedId());
    }
    return seen;
}

// A dialog with a child page created after it, shown and active.
class OrderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dlg.Create(nullptr));
        ASSERT_TRUE(m_page.Create(&m_dlg));
        m_page.ShowWindow(SW_SHOW);
        ASSERT_TRUE(test::ShowActive(m_dlg));
    }
    void TearDown() override {
        m_page.DestroyWindow();
        m_dlg.DestroyWindow();
    }
    QWidget* window() { return test::WidgetOf(m_dlg); }
    QWidget* control(int id) { return test::Control(window(), id); }

    CDialog m_dlg{kOrderDialog};
    CDialog m_page{kOrderPage, &m_dlg};
};

TEST(InitialFocus, FirstTabStopWhenTheDialogOpensAndAHiddenPageCreatedLaterTakesNone) {
    CDialog dlg(kOrderDialog);
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(test::ShowActive(dlg));
    EXPECT_EQ(FocusedId(), 10);
    // Keys typed now must not go to a control nobody can see.
    CDialog page(kOrderPage, &dlg);
    ASSERT_TRUE(page.Create(&dlg));
    EXPECT_FALSE(page.IsWindowVisible());
    EXPECT_EQ(FocusedId(), 10);
    page.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(OrderFixture, TabFollowsTheTemplateThenThePageAndWraps) {
    control(10)->setFocus();
    EXPECT_EQ(Walk(7, false), (std::vector<int>{13, 15, 17, 18, 20, 21, 10}));
}

TEST_F(OrderFixture, ShiftTabWalksTheSameOrderBackwards) {
    control(10)->setFocus();
    EXPECT_EQ(Walk(7, true), (std::vector<int>{21, 20, 18, 17, 15, 13, 10}));
}

TEST_F(OrderFixture, ControlsHiddenOrDisabledLaterAreSkippedAndComeBackInPlace) {
    control(13)->setEnabled(false);
    control(18)->hide();
    control(10)->setFocus();
    EXPECT_EQ(Walk(4, false), (std::vector<int>{15, 17, 20, 21}));
    control(13)->setEnabled(true);
    control(18)->show();
    control(11)->show();
    control(10)->setFocus();
    EXPECT_EQ(Walk(6, false), (std::vector<int>{11, 13, 15, 17, 18, 20}));
}

TEST_F(OrderFixture, ArrowKeysMoveWithinTheRadioGroupAndCheck) {
    auto* one = qobject_cast<QAbstractButton*>(control(15));
    auto* two = qobject_cast<QAbstractButton*>(control(16));
    ASSERT_TRUE(one && two);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Down);
    EXPECT_EQ(FocusedId(), 16);
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
    QTest::keyClick(two, Qt::Key_Down); // wraps inside the group, never into the tab control
    EXPECT_EQ(FocusedId(), 15);
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(two->isChecked());
    QTest::keyClick(one, Qt::Key_Up);
    EXPECT_EQ(FocusedId(), 16);
    // Tab leaves the group for the next tab stop.
    EXPECT_EQ(Walk(1, false), (std::vector<int>{17}));
}

// A control of each kind without WS_TABSTOP between two tab stops.
struct NoStopCase {
    const char* name;
    ControlKind kind;
};

void PrintTo(const NoStopCase& c, std::ostream* os) { *os << c.name; }

class NoTabStopTest : public ::testing::TestWithParam<NoStopCase> {};

TEST_P(NoTabStopTest, IsNotReachedByTab) {
    const ControlTemplate controls[] = {
        {40, ControlKind::Edit, "", 5, 5, 50, 12, kChild | WS_BORDER | WS_TABSTOP},
        {41, GetParam().kind, "Item", 5, 20, 60, 30, kChild | WS_GROUP},
        {42, ControlKind::Edit, "", 5, 55, 50, 12, kChild | WS_BORDER | WS_TABSTOP | WS_GROUP},
    };
    const DialogTemplate tpl = {9210, "NoStop",        0, 0, 100,     75, WS_POPUP | WS_CAPTION | DS_SETFONT,
                                0,    "MS Sans Serif", 8, 0, controls};
    CDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.ShowWindow(SW_SHOW);
    QWidget* window = test::WidgetOf(dlg);
    // A tab control with tabs has a tab bar that could take the focus.
    if (auto* tabs = qobject_cast<QTabWidget*>(test::Control(window, 41))) {
        tabs->addTab(new QWidget, "A");
        tabs->addTab(new QWidget, "B");
    }
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    test::Control(window, 40)->setFocus();
    EXPECT_EQ(Walk(2, false), (std::vector<int>{42, 40}));
    EXPECT_EQ(Walk(2, true), (std::vector<int>{42, 40}));
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoTabStopTest,
                         ::testing::Values(NoStopCase{"Edit", ControlKind::Edit},
                                           NoStopCase{"PushButton", ControlKind::PushButton},
                                           NoStopCase{"CheckBox", ControlKind::CheckBox},
                                           NoStopCase{"RadioButton", ControlKind::RadioButton},
                                           NoStopCase{"TabControl", ControlKind::TabControl}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first control that takes the focus when the dialog opens skips the
// hidden, the disabled and those without a tab stop.
TEST(InitialFocus, SkipsControlsThatAreNoTabStop) {
    const ControlTemplate controls[] = {
        {30, ControlKind::Edit, "", 5, 5, 50, 12, WS_CHILD | WS_BORDER | WS_TABSTOP},
        {31, ControlKind::PushButton, "Off", 5, 20, 40, 14, kChild | WS_TABSTOP | WS_DISABLED},
        {32, ControlKind::Edit, "", 5, 36, 50, 12, kChild | WS_BORDER},
        {33, ControlKind::CheckBox, "First", 5, 52, 50, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    };
    const DialogTemplate tpl = {9211, "Initial",       0, 0, 80,      70, WS_POPUP | WS_CAPTION | DS_SETFONT,
                                0,    "MS Sans Serif", 8, 0, controls};
    CDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_TRUE(test::ShowActive(dlg));
    EXPECT_EQ(FocusedId(), 33);
    dlg.DestroyWindow();
}

} // namespace
