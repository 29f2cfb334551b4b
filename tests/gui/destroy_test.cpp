// The destroy sequence: a window hears of its destruction before its
// children, while every widget still exists; handlers may delete child
// windows; a widget Qt deleted is never deleted again.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;

constexpr res::Style kChild = WS_CHILD | WS_VISIBLE;

// Host binds control 800 to its BoundControl member, and the modal runs click IDCANCEL, so both
// numbers must stay in step with DoDataExchange and the tests.
constexpr ControlTemplate kHostControls[] = {
    {800, ControlKind::Edit, "", 5, 5, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 70, 5, 40, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kHost = {
    9500, "Host",          0, 0, 200,           100, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0, kHostControls,
};

constexpr ControlTemplate kPageControls[] = {
    {810, ControlKind::Edit, "", 5, 5, 60, 12, kChild | WS_BORDER | WS_TABSTOP},
};

// WS_VISIBLE is absent here, so a test that wants the page on screen calls ShowWindow after
// Create.
constexpr DialogTemplate kPage = {
    9501, nullptr,         5, 25, 150,           60, WS_CHILD | WS_BORDER | DS_CONTROL | DS_SETFONT,
    0,    "MS Sans Serif", 8, 0,  kPageControls,
};

using Log = std::vector<std::string>;

// A control bound with DDX_Control, as the main dialog binds its tab control.
class BoundControl : public CWnd {
public:
    explicit BoundControl(Log& log) : m_log(log) {}
    void OnDestroy() override {
        m_log.push_back("control");
        CWnd::OnDestroy();
    }

private:
    // Held by reference, so the log must outlive the control; the tests declare the Log before the
    // Host for this reason.
    Log& m_log;
};

class Page : public CDialog {
public:
    Page(Log& log, CWnd* parent) : CDialog(kPage, parent), m_log(log) {}
    void OnDestroy() override {
        m_log.push_back("page");
        // The hook runs after the log entry and before the base handler, so it sees the state at
        // the moment the page hears. An empty std::function would throw when called, hence the
        // test.
        if (onDestroy)
            onDestroy();
        CDialog::OnDestroy();
    }
    std::function<void()> onDestroy;

private:
    Log& m_log;
};

class Host : public CDialog {
public:
    explicit Host(Log& log) : CDialog(kHost), m_log(log), m_control(log) {}
    BOOL OnInitDialog() override {
        // The base call comes first because makePage may use control(), which has a window only
        // once it is bound.
        CDialog::OnInitDialog(); // binds m_control
        if (makePage)
            makePage(*this);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 800, m_control); }
    void OnDestroy() override {
        m_log.push_back("host");
        if (onDestroy)
            onDestroy();
        CDialog::OnDestroy();
    }
    // Called from OnInitDialog, the one point that both ways of opening pass through: under
    // DoModal the test gets no turn between creation and the modal loop.
    std::function<void(Host&)> makePage;
    std::function<void()> onDestroy;
    BoundControl& control() { return m_control; }

private:
    Log& m_log;
    BoundControl m_control;
};

// What the host's handler sees of the windows below it.
struct Seen {
    bool hostWidget = false, pageWindow = false, pageControl = false, boundControl = false;
    // True if the log already held another entry when the host's handler ran. The host logs itself
    // before calling the hook, so a size of 1 means it was first and 2 means some child came
    // earlier.
    bool pageHeardFirst = false;
};

// Closing the host by DestroyWindow, or as DoModal ends.
struct EndCase {
    const char* name;
    bool modal;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DestroyOrderTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(DestroyOrderTest, ParentHearsFirstWhileEveryWidgetExists) {
    Log log;
    Host host(log);
    // Declared after the host, so it is destroyed before the parent it points to.
    Page page(log, &host);
    // A QPointer turns null when its widget is deleted, so these can be read after the windows are
    // gone.
    QPointer<QWidget> hostWidget, pageWidget, pageEdit, boundEdit;
    host.makePage = [&](Host& self) {
        // A failed ASSERT leaves only this lambda, not the test; the pointers then stay null and
        // the expectations on them at the host's handler fail.
        ASSERT_TRUE(page.Create(&self));
        page.ShowWindow(SW_SHOW);
        hostWidget = test::WidgetOf(self);
        pageWidget = test::WidgetOf(page);
        pageEdit = test::Control(pageWidget, 810);
        boundEdit = test::WidgetOf(self.control());
    };
    Seen atHost, atPage;
    host.onDestroy = [&] {
        // The values follow the member order of Seen. They are stored here and checked after the
        // end, when the windows no longer exist.
        atHost = {!hostWidget.isNull(), page.IsWindow(), !pageEdit.isNull(), host.control().IsWindow(), log.size() > 1};
    };
    page.onDestroy = [&] {
        atPage = {!hostWidget.isNull() && host.IsWindow(), page.IsWindow(), !pageEdit.isNull(),
                  host.control().IsWindow(), false};
    };

    if (GetParam().modal) {
        EXPECT_EQ(test::RunModal(host, [](QWidget* window) { test::Click(test::Control(window, IDCANCEL)); }),
                  IDCANCEL);
    } else {
        ASSERT_TRUE(host.Create(nullptr));
        EXPECT_TRUE(host.DestroyWindow());
    }

    ASSERT_FALSE(log.empty());
    // Only the host's place is fixed; page and control must each be logged once, in either order.
    EXPECT_EQ(log.front(), "host");
    EXPECT_EQ(std::count(log.begin(), log.end(), "host"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "page"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "control"), 1);
    EXPECT_TRUE(atHost.hostWidget);
    EXPECT_TRUE(atHost.pageWindow);
    EXPECT_TRUE(atHost.pageControl);
    EXPECT_TRUE(atHost.boundControl);
    EXPECT_FALSE(atHost.pageHeardFirst);
    // The child hears while its parent and its own widgets still exist.
    EXPECT_TRUE(atPage.hostWidget);
    EXPECT_TRUE(atPage.pageWindow);
    EXPECT_TRUE(atPage.pageControl);

    EXPECT_FALSE(host.IsWindow());
    EXPECT_FALSE(page.IsWindow());
    EXPECT_FALSE(host.control().IsWindow());
    EXPECT_TRUE(hostWidget.isNull());
    EXPECT_TRUE(pageWidget.isNull());
    EXPECT_TRUE(boundEdit.isNull());
}

// This one instantiation runs every TEST_P of the fixture in both ways, including the one defined
// below it. The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Ends, DestroyOrderTest,
                         ::testing::Values(EndCase{"DestroyWindow", false}, EndCase{"DoModal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The main dialog's way: its OnDestroy deletes the page objects; the bound
// tab control hears of its destruction afterwards.
TEST_P(DestroyOrderTest, ParentHandlerMayDeleteTheChildPage) {
    Log log;
    Host host(log);
    // On the heap because the host's handler deletes it. The lambdas capture the pointer by
    // reference, so the reset to nullptr shows at the end that the handler ran.
    auto* page = new Page(log, &host);
    QPointer<QWidget> pageWidget, pageEdit;
    host.makePage = [&](Host& self) {
        ASSERT_TRUE(page->Create(&self));
        page->ShowWindow(SW_SHOW);
        pageWidget = test::WidgetOf(*page);
        pageEdit = test::Control(pageWidget, 810);
    };
    bool controlAliveAfterDelete = false;
    host.onDestroy = [&] {
        delete page;
        page = nullptr;
        // Read after the delete: removing the page must leave its sibling's window in place.
        controlAliveAfterDelete = host.control().IsWindow();
    };

    if (GetParam().modal) {
        EXPECT_EQ(test::RunModal(host, [](QWidget* window) { test::Click(test::Control(window, IDCANCEL)); }),
                  IDCANCEL);
    } else {
        ASSERT_TRUE(host.Create(nullptr));
        EXPECT_TRUE(host.DestroyWindow());
    }
    EXPECT_EQ(page, nullptr);
    EXPECT_TRUE(pageWidget.isNull());
    EXPECT_TRUE(pageEdit.isNull());
    EXPECT_TRUE(controlAliveAfterDelete);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "host");
    // Nothing is asked about "page": a virtual call from a base destructor cannot reach
    // Page::OnDestroy, because the Page part is already gone by then.
    EXPECT_EQ(log.back(), "control");
    EXPECT_FALSE(host.IsWindow());
}

TEST(Destroy, OnDestroyRunsOnce) {
    Log log;
    Host host(log);
    ASSERT_TRUE(host.Create(nullptr));
    EXPECT_TRUE(host.DestroyWindow());
    // The second call finds no window, returns false and adds nothing to the log. No makePage is
    // set, so host and control are the only entries.
    EXPECT_FALSE(host.DestroyWindow());
    EXPECT_EQ(log, (Log{"host", "control"}));
}

TEST(Destroy, AWindowStillAliveGoesWithItsObject) {
    Log log;
    // Declared outside the block so that they outlive both objects, which go in reverse order:
    // first the page, then the host.
    QPointer<QWidget> hostWidget, pageWidget;
    {
        Host host(log);
        Page page(log, &host);
        ASSERT_TRUE(host.Create(nullptr));
        ASSERT_TRUE(page.Create(&host));
        hostWidget = test::WidgetOf(host);
        pageWidget = test::WidgetOf(page);
        ASSERT_FALSE(hostWidget.isNull());
    }
    EXPECT_TRUE(hostWidget.isNull());
    EXPECT_TRUE(pageWidget.isNull());
}

// Widgets that Qt deleted on its own: the objects see no window and delete
// nothing again.
TEST(Destroy, ChildWidgetDeletedByQt) {
    Log log;
    Host host(log);
    Page page(log, &host);
    ASSERT_TRUE(host.Create(nullptr));
    ASSERT_TRUE(page.Create(&host));
    // Deletes the widget behind the page object's back; the object itself lives on and must
    // notice. No "page" entry appears in the log below, so this path does not run OnDestroy.
    delete test::WidgetOf(page);
    EXPECT_FALSE(page.IsWindow());
    EXPECT_FALSE(page.DestroyWindow());
    EXPECT_FALSE(page.ShowWindow(SW_SHOW));
    EXPECT_TRUE(host.IsWindow());
    EXPECT_TRUE(host.DestroyWindow());
    EXPECT_EQ(log, (Log{"host", "control"}));
}

TEST(Destroy, ParentWidgetDeletedByQtTakesTheChildrenWithIt) {
    Log log;
    Host host(log);
    Page page(log, &host);
    ASSERT_TRUE(host.Create(nullptr));
    ASSERT_TRUE(page.Create(&host));
    // Shows that the control was bound beforehand; without this the check after the delete could
    // pass for a control that never had a window.
    ASSERT_TRUE(host.control().IsWindow());
    // Qt deletes child widgets along with their parent, so one delete must leave three objects
    // without a window: host, page and bound control.
    delete test::WidgetOf(host);
    EXPECT_FALSE(host.IsWindow());
    EXPECT_FALSE(page.IsWindow());
    EXPECT_FALSE(host.control().IsWindow());
    EXPECT_FALSE(host.DestroyWindow());
    EXPECT_FALSE(page.DestroyWindow());
    EXPECT_EQ(host.GetMenu(), nullptr);
}

} // namespace
