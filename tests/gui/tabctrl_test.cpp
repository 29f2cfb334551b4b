// The tab control bound with DDX_Control: items, a selection set by the
// program that raises no notification, a user's change that does (reflected
// to the control first), and OnEnable on changes of the enabled state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/tabctrl.h"
#include "res/templates.h"
#include "support/case_names.h"
#include "support/window_helpers.h"

namespace {

using res::ControlKind;

// Ties three places together: the template entry below, the DDX_Control binding in Host, and the
// id expected in each recorded notification.
constexpr int kTab = 50;

constexpr res::ControlTemplate kControls[] = {
    {kTab, ControlKind::TabControl, "Tab1", 5, 5, 200, 80, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {51, ControlKind::Edit, "", 5, 90, 60, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP},
};

constexpr res::DialogTemplate kTemplate = {
    9700, "Tabs", 0, 0, 210, 110, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kControls,
};

// The control and its parent append to the same log, so the order of the entries is the order in
// which the two heard the notification.
struct Heard {
    std::string who; // "control" or "parent"
    CWnd* from;
    int id;
    UINT code;
    // Read inside the handler, so it shows whether the selection had already moved when the
    // notification arrived.
    int curSel; // the control's selection when it was heard
};

// Holds the log by reference, so the vector passed in must outlive the control.
class Tab : public CTabCtrl {
public:
    explicit Tab(std::vector<Heard>& log) : m_log(log) {}
    // The returned claim decides whether the parent hears of it too: with TRUE the log ends with
    // this entry alone, with FALSE Host::OnNotify adds a second.
    BOOL OnNotifyReflect(NMHDR* header, LRESULT* result) override {
        m_log.push_back({"control", header->hwndFrom, header->idFrom, header->code, GetCurSel()});
        *result = 0;
        return claim;
    }
    void OnEnable(BOOL enable) override { enables.push_back(enable); }
    BOOL claim = FALSE;
    std::vector<BOOL> enables;

private:
    std::vector<Heard>& m_log;
};

class Host : public CDialog {
public:
    // Members are built in declaration order and destroyed in reverse, so log has to stay declared
    // above tab, which keeps a reference to it.
    Host() : CDialog(kTemplate), tab(log) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kTab, tab); }
    BOOL OnNotify(NMHDR* header, LRESULT*) override {
        log.push_back({"parent", header->hwndFrom, header->idFrom, header->code, tab.GetCurSel()});
        return TRUE;
    }
    void OnEnable(BOOL enable) override { enables.push_back(enable); }
    std::vector<Heard> log;
    std::vector<BOOL> enables;
    Tab tab;
};

class TabFixture : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs, so
    // DestroyWindow is also reached after a failed Create.
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(nullptr));
        ASSERT_TRUE(test::ShowActive(m_host));
        ASSERT_TRUE(m_host.tab.IsWindow());
    }
    void TearDown() override { m_host.DestroyWindow(); }
    // Leaves item 0 selected, because the first item inserted becomes the selection; tests that
    // call this count on it. A failed ASSERT returns from this helper only, not from the calling
    // test.
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(m_host.tab.InsertItem(i, ("Tab " + std::to_string(i)).c_str()), i);
    }
    // The cast yields null unless the control is backed by a QTabWidget, and bar() passes that
    // null on. Labels and the tests dereference the result, so they need the window created in
    // SetUp.
    QTabWidget* widget() { return qobject_cast<QTabWidget*>(test::WidgetOf(m_host.tab)); }
    QTabBar* bar() { return widget() ? widget()->tabBar() : nullptr; }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < bar()->count(); ++i)
            labels.push_back(bar()->tabText(i).toStdString());
        return labels;
    }

    Host m_host;
};

// This Tab is never bound to a dialog, so each call has to answer by its return value alone: a
// count of 0, and -1 for an index.
TEST(TabCtrl, WithoutAWindowHasNoItems) {
    std::vector<Heard> log;
    Tab tab(log);
    EXPECT_EQ(tab.GetItemCount(), 0);
    EXPECT_EQ(tab.InsertItem(0, "A"), -1);
    EXPECT_EQ(tab.GetCurSel(), -1);
    EXPECT_EQ(tab.SetCurSel(0), -1);
}

TEST_F(TabFixture, InsertItemPlacesAndCountsItemsQuietly) {
    CTabCtrl& tab = m_host.tab;
    EXPECT_EQ(tab.GetItemCount(), 0);
    EXPECT_EQ(tab.InsertItem(0, "A"), 0);
    EXPECT_EQ(tab.InsertItem(1, "B"), 1);
    EXPECT_EQ(tab.GetCurSel(), 0);
    // Inserting in front of the selected item shifts it: A moves from index 0 to 1 and stays
    // selected. With Z, A and B present, the request for index 10 then lands at 3.
    EXPECT_EQ(tab.InsertItem(0, "Z"), 0);
    EXPECT_EQ(tab.InsertItem(10, "End"), 3); // past the end appends
    EXPECT_EQ(tab.InsertItem(-1, "Refused"), -1);
    EXPECT_EQ(tab.GetItemCount(), 4);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Z", "A", "B", "End"}));
    EXPECT_EQ(bar()->tabText(tab.GetCurSel()).toStdString(), "A"); // the selected item stays selected
    EXPECT_TRUE(m_host.log.empty());
}

TEST_F(TabFixture, SetCurSelReturnsThePreviousItemAndRaisesNoNotification) {
    Fill(5);
    CTabCtrl& tab = m_host.tab;
    // Each result is the selection before the call, so the chain runs 0, 3, 3, 4. Selecting the
    // current item again is no failure and returns its own index.
    EXPECT_EQ(tab.SetCurSel(3), 0);
    EXPECT_EQ(tab.GetCurSel(), 3);
    EXPECT_EQ(bar()->currentIndex(), 3); // shown, not only stored
    EXPECT_EQ(tab.SetCurSel(3), 3);
    EXPECT_EQ(tab.SetCurSel(4), 3);
    EXPECT_EQ(tab.SetCurSel(0), 4);
    EXPECT_TRUE(m_host.log.empty());
}

class RefusedSelTest : public TabFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedSelTest, ReturnsMinusOneAndKeepsTheSelection) {
    Fill(5);
    // Starts from 2 rather than the initial 0, so a refused call that reset the selection would be
    // noticed.
    ASSERT_EQ(m_host.tab.SetCurSel(2), 0);
    EXPECT_EQ(m_host.tab.SetCurSel(GetParam()), -1);
    EXPECT_EQ(m_host.tab.GetCurSel(), 2);
    EXPECT_EQ(bar()->currentIndex(), 2);
    EXPECT_TRUE(m_host.log.empty());
}

// Five items give valid indices 0 to 4, which makes 5 the first one refused.
INSTANTIATE_TEST_SUITE_P(Indices, RefusedSelTest, ::testing::Values(5, 6, 1000), test::PrintedName{"Index"});

// ------------------------------------------------------ the user's change

struct UserCase {
    const char* name;
    bool byKey; // else a click on tab 2
    BOOL claim; // the control's answer to the reflected notification
};

// GoogleTest finds this overload through the namespace of the argument and prints the case name
// instead of the raw bytes.
void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class UserChangeTest : public TabFixture, public ::testing::WithParamInterface<UserCase> {};

TEST_P(UserChangeTest, NotifiesTheControlFirstThenUnlessClaimedTheParent) {
    const UserCase& c = GetParam();
    Fill(5);
    m_host.tab.claim = c.claim;
    // Both ways end on tab 2: the click goes there from tab 0, the Right key steps there from tab
    // 1.
    int expected = 2;
    if (c.byKey) {
        // Moving the selection from the program adds nothing to the log, so the entries counted
        // below come from the key alone.
        ASSERT_EQ(m_host.tab.SetCurSel(1), 0);
        bar()->setFocus();
        QTest::keyClick(bar(), Qt::Key_Right);
    } else {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(2).center());
    }
    EXPECT_EQ(m_host.tab.GetCurSel(), expected);

    const std::size_t count = c.claim ? 1 : 2;
    // Must be fatal, since the loop below indexes the log up to count.
    ASSERT_EQ(m_host.log.size(), count);
    const std::vector<std::string> order =
        c.claim ? std::vector<std::string>{"control"} : std::vector<std::string>{"control", "parent"};
    for (std::size_t i = 0; i < count; ++i) {
        const Heard& h = m_host.log[i];
        EXPECT_EQ(h.who, order[i]);
        // Both entries must carry the address of the bound C++ object itself.
        EXPECT_EQ(h.from, &m_host.tab);
        EXPECT_EQ(h.id, kTab);
        EXPECT_EQ(h.code, TCN_SELCHANGE);
        EXPECT_EQ(h.curSel, expected); // the new selection is the control's own
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, UserChangeTest,
                         ::testing::Values(UserCase{"ClickPassedOn", false, FALSE},
                                           UserCase{"ClickClaimed", false, TRUE},
                                           UserCase{"ArrowKeyPassedOn", true, FALSE},
                                           UserCase{"ArrowKeyClaimed", true, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabFixture, ClickOnTheSelectedTabNotifiesNothing) {
    Fill(3);
    ASSERT_EQ(m_host.tab.SetCurSel(1), 0);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(1).center());
    EXPECT_EQ(m_host.tab.GetCurSel(), 1);
    EXPECT_TRUE(m_host.log.empty());
}

// ------------------------------------------------------ enabled state

struct EnableCase {
    const char* name;
    bool startEnabled;
    BOOL enable;
    // TRUE when the control was disabled before the call, whatever the call asks for.
    BOOL wasDisabled;           // EnableWindow's result
    std::vector<BOOL> onEnable; // what the control heard
};

void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

class EnableTest : public TabFixture, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(EnableTest, OnEnableExactlyWhenTheOwnStateChanges) {
    const EnableCase& c = GetParam();
    Tab& tab = m_host.tab;
    if (!c.startEnabled) {
        tab.EnableWindow(FALSE);
        // Disabling the control for the setup is itself recorded, so the record is emptied to
        // leave only the call under test.
        tab.enables.clear();
    }
    EXPECT_EQ(tab.EnableWindow(c.enable), c.wasDisabled);
    EXPECT_EQ(tab.enables, c.onEnable);
    EXPECT_EQ(tab.IsWindowEnabled(), c.enable ? TRUE : FALSE);
    EXPECT_EQ(widget()->isEnabled(), c.enable != FALSE);
    // A change to the control's state is not reported to the dialog's OnEnable.
    EXPECT_TRUE(m_host.enables.empty());
}

// Two cases change the state and expect one call; the other two repeat it and expect none.
// DisableDisabled, for example, returns TRUE because the control was already disabled, yet
// onEnable stays empty.
INSTANTIATE_TEST_SUITE_P(Changes, EnableTest,
                         ::testing::Values(EnableCase{"Disable", true, FALSE, FALSE, {FALSE}},
                                           EnableCase{"EnableEnabled", true, TRUE, FALSE, {}},
                                           EnableCase{"Enable", false, TRUE, TRUE, {TRUE}},
                                           EnableCase{"DisableDisabled", false, FALSE, TRUE, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabFixture, DisablingTheParentLeavesTheControlsOwnState) {
    Tab& tab = m_host.tab;
    EXPECT_FALSE(m_host.EnableWindow(FALSE));
    EXPECT_EQ(m_host.enables, std::vector<BOOL>{FALSE});
    EXPECT_TRUE(tab.enables.empty()); // the platform sends WM_ENABLE to that window only
    // IsWindowEnabled reports the control's own flag, while Qt's isEnabled below also takes the
    // disabled parent into account; the two differ here on purpose.
    EXPECT_TRUE(tab.IsWindowEnabled());
    EXPECT_FALSE(widget()->isEnabled());  // yet it takes no input
    EXPECT_FALSE(tab.EnableWindow(TRUE)); // its own state was enabled: no change
    EXPECT_TRUE(tab.enables.empty());
    EXPECT_TRUE(m_host.EnableWindow(TRUE));
    EXPECT_EQ(m_host.enables, (std::vector<BOOL>{FALSE, TRUE}));
    // Qt enables a child again together with its parent unless the child was disabled explicitly.
    EXPECT_TRUE(widget()->isEnabled());
}

} // namespace
