// The tab host on real widgets: which windows a click or SelectTab shows and
// hides, windows in several groups, the index check of AttachWindow, the
// enabled state passed on to every group, and the groups freed after the
// pages are gone.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "pages/page_tab_ctrl.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

constexpr int kTabId = res::IDC_TAB; // as on the main dialog
constexpr int kTabs = 5;

// The one control is the tab host itself. The pages are not listed here: they are separate dialogs
// created on top of it, and the control learns of them through AttachWindow alone.
const res::ControlTemplate kHostControls[] = {
    {kTabId, res::ControlKind::TabControl, "Tab1", 7, 7, 300, 200, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
// The style has no WS_VISIBLE, so the dialog stays hidden until SetUp shows it.
const res::DialogTemplate kHostTemplate = {
    9201, "Tab host", 0, 0, 314, 214, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, kHostControls,
};

// A page as the main dialog has them: a child window over the display area.
const res::ControlTemplate kPageControls[] = {
    {res::IDC_STATIC, res::ControlKind::Static, "A page", 7, 7, 60, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
};
// WS_CHILD without WS_VISIBLE makes a page start hidden. The tests rely on it: a page becomes
// visible because a tab showed it or because the test called ShowWindow itself, never through
// creation.
const res::DialogTemplate kPageTemplate = {
    9202, nullptr,         17, 27, 120,           80, WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT,
    0,    "MS Sans Serif", 8,  0,  kPageControls,
};

using Log = std::vector<std::string>;

// Binds the tab control and hears what the control passes on to its parent.
class Host : public CDialog {
public:
    Host() : CDialog(kHostTemplate) {}
    // DDX_Control ties m_tab to the control made from the template. This runs in the first data
    // exchange, during Create, so m_tab has no window before that.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kTabId, m_tab);
    }
    // Records the notification before the base class sees it, so the entry does not depend on what
    // the base does with it. idFrom is the control's identifier, so a click on the tab control
    // adds one kTabId.
    BOOL OnNotify(NMHDR* pNMHDR, LRESULT* pResult) override {
        if (pNMHDR->code == TCN_SELCHANGE)
            m_notified.push_back(pNMHDR->idFrom);
        return CDialog::OnNotify(pNMHDR, pResult);
    }

    CPageTabCtrl m_tab;
    std::vector<int> m_notified;
};

// Writes "<name> shown" and "<name> hidden" as the widget really changes.
class ShowLog : public QObject {
public:
    // The log object is a QObject child of the widget it watches, so it is deleted with that
    // widget and needs no other owner.
    ShowLog(QWidget* widget, std::string name, Log& log) : QObject(widget), m_name(std::move(name)), m_log(log) {
        widget->installEventFilter(this);
    }

protected:
    // Returning false lets the event go on to the widget, so the filter observes and changes
    // nothing. A call that shows a widget already visible sends no Show event and leaves no entry,
    // which several expected logs depend on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_log.push_back(m_name + " shown");
        else if (event->type() == QEvent::Hide)
            m_log.push_back(m_name + " hidden");
        return false;
    }

private:
    std::string m_name;
    Log& m_log;
};

// A page that records every OnEnable. A stubborn one turns each change of its
// enabled state back at once, so that every EnableWindow call it receives is
// a change and is heard, not only the first of a run.
class Probe : public CDialog {
public:
    Probe(std::string name, CWnd* parent) : CDialog(kPageTemplate, parent), m_name(std::move(name)) {}
    // With m_stubborn set, EnableWindow(FALSE) records FALSE and the widget is enabled again at
    // once, so a second EnableWindow(FALSE) is a change too and is recorded. The state is put back
    // on the widget directly; going through EnableWindow would call this handler again without
    // end.
    void OnEnable(BOOL bEnable) override {
        m_enables.push_back(bEnable);
        if (m_stubborn)
            gui::WidgetOf(*this)->setEnabled(!bEnable);
    }

    std::string m_name;
    std::vector<BOOL> m_enables;
    bool m_stubborn = false;
};

// Fixture with a live host dialog and any number of pages. A test inserts tabs, adds and attaches
// pages, changes tabs through ClickTab or SelectTab, then compares Visible() for the end state and
// m_log for the order of the changes. Clearing m_log just before the step under test keeps the
// setup's own changes out of it.
class TabHost : public testing::Test {
protected:
    // Create comes first because it binds m_tab. The window must then be on screen before a test
    // goes on, since ClickTab aims at the place where a label is laid out.
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(nullptr));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(m_host)));
        ASSERT_TRUE(m_host.m_tab.IsWindow()) << "bound by the first data exchange";
    }

    CPageTabCtrl& tab() { return m_host.m_tab; }

    // Tabs must exist before pages are attached, because AttachWindow refuses an index that is not
    // below the item count. A failed ASSERT here leaves this helper and marks the test failed, but
    // the calling test goes on.
    void InsertTabs(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(tab().InsertItem(i, ("Tab " + std::to_string(i)).c_str()), i);
    }

    // The vector holds pointers, so the returned reference stays valid when later pages make the
    // vector grow. The log is installed after Create, when there is a widget to watch, so creation
    // itself leaves no entries.
    Probe& AddPage(const std::string& name) {
        m_pages.push_back(std::make_unique<Probe>(name, &m_host));
        Probe& page = *m_pages.back();
        EXPECT_TRUE(page.Create(&m_host));
        new ShowLog(test::WidgetOf(page), name, m_log); // owned by the widget
        return page;
    }

    // A at tab 0, B1 and B2 at tab 1, D at tab 3; tabs 2 and 4 have no group.
    void AttachStandardPages() {
        InsertTabs(kTabs);
        const std::pair<const char*, int> pages[] = {{"A", 0}, {"B1", 1}, {"B2", 1}, {"D", 3}};
        for (const auto& [name, index] : pages)
            EXPECT_TRUE(tab().AttachWindow(&AddPage(name), index));
    }

    // Returns a set, so the order of the pages does not matter; m_log is what checks order. Names
    // must be unique within a test, or two visible pages would count as one.
    std::set<std::string> Visible() const {
        std::set<std::string> names;
        for (const auto& page : m_pages)
            if (page->IsWindowVisible())
                names.insert(page->m_name);
        return names;
    }

    // A person's click on the tab's label.
    void ClickTab(int index) {
        // The click goes to the real QTabBar, so it takes the whole path from the widget through
        // the notification to the tab control's handler, which SetCurSel does not. The events are
        // delivered before mouseClick returns, so callers can check the result at once.
        auto* tabs = qobject_cast<QTabWidget*>(test::Control(test::WidgetOf(m_host), kTabId));
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        const QRect rect = bar->tabRect(index);
        ASSERT_FALSE(rect.isEmpty()) << "tab " << index << " has no label on screen";
        QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
    }

    // Disables or enables `page` behind the layer's back, raising nothing.
    static void SetEnabledQuietly(Probe& page, bool enabled) { gui::WidgetOf(page)->setEnabled(enabled); }

    // Counts entries instead of testing for presence, because one window may be in the same group
    // twice. An index without a group gives 0, the same as a group that does not hold the window.
    static int Listed(CPageTabCtrl& ctrl, int index, const CWnd* wnd) {
        const CWndGroup* group = ctrl.m_mapGroups.Lookup(index);
        if (!group)
            return 0;
        const auto& list = group->m_list;
        return static_cast<int>(std::count(list.begin(), list.end(), wnd));
    }

    // Declared before m_pages, so the pages, which were given this dialog as their parent, are
    // destroyed before it.
    Host m_host;
    std::vector<std::unique_ptr<Probe>> m_pages;
    Log m_log;
};

using Names = std::set<std::string>;

// ------------------------------------------------------------------- clicks

TEST_F(TabHost, ClickShowsExactlyItsTabsGroupAndHidesTheOneBefore) {
    AttachStandardPages();
    tab().SelectTab(0);
    ASSERT_EQ(Visible(), Names{"A"});

    m_log.clear();
    ClickTab(1);
    EXPECT_EQ(m_log, (Log{"A hidden", "B1 shown", "B2 shown"})) << "hiding first, then in the order attached";

    // Tabs 2 and 4 have no group, so the steps go both into and out of an empty tab. No step
    // repeats the tab before it, so every click changes the selection: one click above and six
    // here make the seven notifications checked last. The opening SelectTab(0) adds none.
    const std::pair<int, Names> steps[] = {
        {3, {"D"}}, {2, {}}, {0, {"A"}}, {4, {}}, {1, {"B1", "B2"}}, {0, {"A"}},
    };
    for (const auto& [index, shown] : steps) {
        ClickTab(index);
        EXPECT_EQ(Visible(), shown) << "after a click on tab " << index;
        EXPECT_EQ(tab().m_nCurrentTab, index);
        EXPECT_EQ(tab().GetCurSel(), index);
    }
    // The handler lets each click's notification reach the parent as well.
    EXPECT_EQ(m_host.m_notified, std::vector<int>(1 + std::size(steps), kTabId));
}

TEST_F(TabHost, SetCurSelRaisesNoNotificationButAClickDoes) {
    AttachStandardPages();
    tab().SelectTab(0);
    m_log.clear();

    // Returns the tab selected before, 0. The control's own selection and m_nCurrentTab, the tab
    // whose group was last shown, are two separate values, and this call moves the first alone:
    // they now stand at 1 and 0.
    EXPECT_EQ(tab().SetCurSel(1), 0);
    EXPECT_EQ(tab().GetCurSel(), 1);
    EXPECT_EQ(tab().m_nCurrentTab, 0);
    EXPECT_EQ(Visible(), Names{"A"});
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_host.m_notified.empty());

    // The click hides what was shown last (tab 0), not the control's
    // selection before it (tab 1).
    ClickTab(3);
    EXPECT_EQ(Visible(), Names{"D"});
    EXPECT_EQ(m_log, (Log{"A hidden", "D shown"}));
    EXPECT_EQ(tab().m_nCurrentTab, 3);
    EXPECT_EQ(m_host.m_notified, std::vector<int>{kTabId});
}

// ---------------------------------------------------------------- SelectTab

struct SelectCase {
    const char* name;
    int from;
    int index;
    int result; // the tab selected before, or -1 for a refused index
    // Compared with both GetCurSel and m_nCurrentTab, which must agree again after SelectTab, even
    // after a refused index.
    int selectedAfter;
    Names visibleAfter;
    Log log; // of the call itself
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure in place of the
// raw bytes of the struct.
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

class TabSelect : public TabHost, public testing::WithParamInterface<SelectCase> {};

TEST_P(TabSelect, ShowsTheSelectedGroupAfterHidingTheCurrentOne) {
    const SelectCase& c = GetParam();
    AttachStandardPages();
    tab().SelectTab(c.from);
    m_log.clear();

    EXPECT_EQ(tab().SelectTab(c.index), c.result);
    EXPECT_EQ(tab().GetCurSel(), c.selectedAfter);
    EXPECT_EQ(tab().m_nCurrentTab, c.selectedAfter);
    EXPECT_EQ(Visible(), c.visibleAfter);
    EXPECT_EQ(m_log, c.log);
    EXPECT_TRUE(m_host.m_notified.empty()) << "SelectTab raises no notification";
}

// In RefusedIndexKeepsSelection index 5 is one past the last of five tabs. B1 and B2 are hidden
// before the selection is tried, the control refuses and gives -1, and the group of the tab still
// selected is shown again. The log is therefore the same as for selecting tab 1 anew, and a caller
// sees the pages go and come back, not stay untouched.
const SelectCase kSelectCases[] = {
    {"AnotherTab", 0, 1, 0, 1, {"B1", "B2"}, {"A hidden", "B1 shown", "B2 shown"}},
    {"SameTabHidesAndShowsAgain", 1, 1, 1, 1, {"B1", "B2"}, {"B1 hidden", "B2 hidden", "B1 shown", "B2 shown"}},
    {"RefusedIndexKeepsSelection", 1, kTabs, -1, 1, {"B1", "B2"}, {"B1 hidden", "B2 hidden", "B1 shown", "B2 shown"}},
    {"TabWithoutGroupShowsNothing", 1, 2, 1, 2, {}, {"B1 hidden", "B2 hidden"}},
    {"FromTabWithoutGroup", 2, 3, 2, 3, {"D"}, {"D shown"}},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TabSelect, testing::ValuesIn(kSelectCases),
                         [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

// The first change finds m_nCurrentTab at -1: whatever is visible stays so.
struct FirstCase {
    const char* name;
    bool click;
    int index;
};

void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.name; }

class TabFirstSelection : public TabHost, public testing::WithParamInterface<FirstCase> {};

TEST_P(TabFirstSelection, HidesNothing) {
    const FirstCase& c = GetParam();
    InsertTabs(kTabs);
    Probe& a = AddPage("A");
    Probe& b = AddPage("B");
    tab().AttachWindow(&a, 0);
    tab().AttachWindow(&b, 1);
    // Attaching hides a window, so both are shown after it. With m_nCurrentTab at -1 there is no
    // group to hide: selecting tab 1 leaves A visible beside B, although A belongs to tab 0.
    a.ShowWindow(SW_SHOW);
    b.ShowWindow(SW_SHOW);
    ASSERT_EQ(tab().m_nCurrentTab, -1);
    m_log.clear();

    if (c.click)
        ClickTab(c.index);
    else
        tab().SelectTab(c.index);

    EXPECT_EQ(Visible(), (Names{"A", "B"}));
    EXPECT_EQ(m_log, Log{}) << "both were visible already";
    EXPECT_EQ(tab().m_nCurrentTab, c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabFirstSelection,
                         testing::Values(FirstCase{"SelectTabZero", false, 0}, FirstCase{"SelectTabOne", false, 1},
                                         FirstCase{"ClickOne", true, 1}),
                         [](const testing::TestParamInfo<FirstCase>& info) { return info.param.name; });

// ------------------------------------------------- one window, many entries

struct SharedCase {
    const char* name;
    std::vector<int> tabs; // where W is attached, in order
};

void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

class TabSharedWindow : public TabHost, public testing::WithParamInterface<SharedCase> {};

TEST_P(TabSharedWindow, VisibleForEachOfItsTabsAndEnabledOncePerEntry) {
    const SharedCase& c = GetParam();
    InsertTabs(kTabs);
    Probe& w = AddPage("W");
    for (int index : c.tabs)
        EXPECT_TRUE(tab().AttachWindow(&w, index));
    auto holds = [&c](int index) { return std::count(c.tabs.begin(), c.tabs.end(), index) > 0; };
    // For the case {3, 1, 3} tab 3 must list W twice, tab 1 once and the others not at all: a
    // repeated attach is stored again, not merged.
    for (int index = 0; index < kTabs; ++index)
        EXPECT_EQ(Listed(tab(), index, &w), std::count(c.tabs.begin(), c.tabs.end(), index)) << "tab " << index;

    tab().SelectTab(0);
    // The walk starts from tab 0 and includes the neighbours 0 to 1, 3 to 1 and 1 to 0, where both
    // tabs may hold W.
    const int walk[] = {1, 2, 3, 4, 3, 1, 0};
    int before = 0;
    for (int index : walk) {
        m_log.clear();
        ClickTab(index);
        EXPECT_EQ(w.IsWindowVisible(), holds(index) ? TRUE : FALSE) << "on tab " << index;
        // W flickers even when both tabs hold it, since the old group is hidden before the new one
        // is shown. For {3, 1, 3} the step from 3 to 1 hides W twice, but the second hide changes
        // nothing, so the log still has one of each.
        if (holds(before) && holds(index)) {
            EXPECT_EQ(m_log, (Log{"W hidden", "W shown"})) << "from tab " << before << " to " << index;
        }
        before = index;
    }

    // One call is expected per entry, so {3, 1, 3} gives three. Without m_stubborn the first call
    // would settle the state and the other two would go unheard.
    const std::vector<BOOL> offs(c.tabs.size(), FALSE);
    const std::vector<BOOL> ons(c.tabs.size(), TRUE);
    w.m_stubborn = true;
    tab().EnableWindow(FALSE);
    EXPECT_EQ(w.m_enables, offs);
    w.m_enables.clear();
    // The stubborn page ended the disabling run enabled. It has to be disabled again first, or
    // EnableWindow(TRUE) would be no change and nothing would be recorded. Doing so quietly keeps
    // an extra FALSE out of m_enables.
    SetEnabledQuietly(w, false);
    tab().EnableWindow(TRUE);
    EXPECT_EQ(w.m_enables, ons);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabSharedWindow,
                         testing::Values(SharedCase{"InTwoTabs", {0, 1}}, SharedCase{"TwiceInOneTab", {1, 1}},
                                         SharedCase{"InTwoTabsTwiceInOne", {3, 1, 3}}),
                         [](const testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

TEST_F(TabHost, WindowAttachedToTheSelectedTabStaysHiddenUntilTheTabIsShownAgain) {
    AttachStandardPages();
    tab().SelectTab(0);
    Probe& late = AddPage("Late");
    late.ShowWindow(SW_SHOW);
    ASSERT_TRUE(late.IsWindowVisible());

    // Attaching hides the window even at the index that is selected now, and nothing shows it
    // there and then. It joins A's group and appears when a later change shows tab 0 again.
    EXPECT_TRUE(tab().AttachWindow(&late, 0));
    EXPECT_EQ(Visible(), Names{"A"});
    ClickTab(1);
    EXPECT_EQ(Visible(), (Names{"B1", "B2"}));
    ClickTab(0);
    EXPECT_EQ(Visible(), (Names{"A", "Late"}));
}

// ------------------------------------------------------------- AttachWindow

struct AttachCase {
    const char* name;
    int tabs;
    int index;
    BOOL result;
};

void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }

class TabAttach : public TabHost, public testing::WithParamInterface<AttachCase> {};

TEST_P(TabAttach, StoresAndHidesOnlyBelowTheItemCount) {
    const AttachCase& c = GetParam();
    InsertTabs(c.tabs);
    Probe& w = AddPage("W");
    w.ShowWindow(SW_SHOW);

    EXPECT_EQ(tab().AttachWindow(&w, c.index), c.result);
    EXPECT_EQ(w.IsWindowVisible(), c.result ? FALSE : TRUE);
    EXPECT_EQ(Listed(tab(), c.index, &w), c.result ? 1 : 0);
    // A refused index must not leave an empty group behind, so the map is checked as well as the
    // window: with five tabs index 4 gives one group, and index 5 gives none.
    EXPECT_EQ(tab().m_mapGroups.GetCount(), c.result ? 1u : 0u);
}

const AttachCase kAttachCases[] = {
    {"FirstTab", kTabs, 0, TRUE},
    {"LastTab", kTabs, kTabs - 1, TRUE},
    {"IndexEqualToCount", kTabs, kTabs, FALSE},
    {"IndexPastCount", kTabs, kTabs + 1, FALSE},
    {"NoTabsYet", 0, 0, FALSE},
    {"MinusOne", kTabs, -1, TRUE}, // the check has no lower bound
    {"MostNegative", kTabs, INT_MIN, TRUE},
};

INSTANTIATE_TEST_SUITE_P(Cases, TabAttach, testing::ValuesIn(kAttachCases),
                         [](const testing::TestParamInfo<AttachCase>& info) { return info.param.name; });

// ------------------------------------------------------------ enabled state

TEST_F(TabHost, DisablingTheControlDisablesEveryAttachedWindowAndEnablingEnablesThemAll) {
    AttachStandardPages();
    Probe& own = AddPage("Own"); // disabled for reasons of its own
    tab().AttachWindow(&own, 4);
    own.EnableWindow(FALSE);
    tab().SelectTab(0);
    // Drops the FALSE that Own recorded when it was disabled by hand, so that what follows is the
    // control's doing alone.
    for (auto& page : m_pages)
        page->m_enables.clear();

    tab().EnableWindow(FALSE);
    EXPECT_FALSE(tab().IsWindowEnabled());
    for (auto& page : m_pages) {
        EXPECT_FALSE(page->IsWindowEnabled()) << page->m_name;
        // Own was disabled already, so disabling it again is no change and it hears nothing; the
        // other pages hear one FALSE.
        const std::vector<BOOL> heard = page.get() == &own ? std::vector<BOOL>{} : std::vector<BOOL>{FALSE};
        EXPECT_EQ(page->m_enables, heard) << page->m_name;
    }
    EXPECT_EQ(Visible(), Names{"A"}) << "the enabled state does not show or hide";

    tab().EnableWindow(TRUE);
    EXPECT_TRUE(tab().IsWindowEnabled());
    // Own comes back enabled too. The control passes its state on without remembering which
    // windows were disabled before, so a page that must stay disabled has to be disabled again
    // afterwards.
    for (auto& page : m_pages)
        EXPECT_TRUE(page->IsWindowEnabled()) << page->m_name;
    EXPECT_EQ(own.m_enables, std::vector<BOOL>{TRUE});
    EXPECT_EQ(Visible(), Names{"A"});
}

TEST_F(TabHost, NegativeIndexGroupIsNeverReachedByTheEnabledState) {
    InsertTabs(kTabs);
    Probe& lost = AddPage("Lost");
    Probe& kept = AddPage("Kept");
    ASSERT_TRUE(tab().AttachWindow(&lost, -1));
    ASSERT_TRUE(tab().AttachWindow(&kept, 0));

    tab().EnableWindow(FALSE);
    EXPECT_TRUE(lost.IsWindowEnabled());
    EXPECT_FALSE(kept.IsWindowEnabled());
    // Lost is disabled by hand so that the enabling half can be told apart: if the control reached
    // it, it would be enabled and would have recorded TRUE.
    lost.EnableWindow(FALSE);
    lost.m_enables.clear();
    tab().EnableWindow(TRUE);
    EXPECT_FALSE(lost.IsWindowEnabled());
    EXPECT_TRUE(kept.IsWindowEnabled());
    EXPECT_TRUE(lost.m_enables.empty());
    EXPECT_EQ(Listed(tab(), -1, &lost), 1) << "still stored";
}

// ------------------------------------------------------------------ destroy

TEST_F(TabHost, DestroyAfterThePagesAreDeletedFreesTheGroupsWithoutTouchingThem) {
    AttachStandardPages();
    // Puts A in a second group, so two groups hold the same pointer when the page is deleted.
    tab().AttachWindow(m_pages.front().get(), 2);
    tab().SelectTab(1);
    // From here the groups hold pointers to deleted pages. The destroy handler may free the groups
    // and their lists, but a single call on a stored window would use freed memory.
    m_pages.clear(); // as the main dialog deletes its pages before its child's WM_DESTROY

    // This destroys the window and not the C++ object. m_tab is a member of the host, so its map
    // and current tab can still be read below.
    EXPECT_TRUE(m_host.DestroyWindow());
    EXPECT_TRUE(tab().m_mapGroups.IsEmpty());
    EXPECT_EQ(tab().m_nCurrentTab, 1) << "keeps its last value";
    EXPECT_FALSE(tab().IsWindow());
}

} // namespace
