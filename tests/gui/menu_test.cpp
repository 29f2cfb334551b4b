// Menus: menu 134 as a window's menu bar, its popups as CMenu objects, its
// commands reaching the window, and a popup tracked at a screen point whose
// command goes to the owner given, once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/menu.h"
#include "res/ids.h"
#include "res/templates.h"
#include "support/window_helpers.h"

namespace {

using Commands = std::vector<int>;

// Stores the number of each command it receives, in order and with repeats, so a command delivered
// twice shows as two entries. OnCommand returns TRUE without calling CDialog::OnCommand, so
// choosing Exit leaves only a record and the window stays for the checks that follow.
class Recording : public CDialog {
public:
    explicit Recording(UINT id) : CDialog(id) {}
    explicit Recording(const res::DialogTemplate& tpl) : CDialog(tpl) {}
    BOOL OnCommand(UINT id) override {
        commands.push_back(static_cast<int>(id));
        return TRUE;
    }
    Commands commands;
};

// The 0 after the font size is the menu number, so a window made from this gets no menu bar; the
// control list is empty too.
constexpr res::DialogTemplate kPlain = {
    9600, "Plain", 300, 300, 80, 40, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, "MS Sans Serif", 8, 0, {},
};

// The main dialog's template brings menu 134 with it.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, so the tests can use m_main and its
        // menu without checking again. TearDown still runs in that case.
        ASSERT_TRUE(m_main.Create(nullptr));
        ASSERT_TRUE(test::ShowActive(m_main));
        ASSERT_NE(m_main.GetMenu(), nullptr);
    }
    void TearDown() override { m_main.DestroyWindow(); }
    QWidget* window() { return test::WidgetOf(m_main); }
    // Gives null when the window has no menu bar.
    QMenuBar* bar() { return window()->findChild<QMenuBar*>(); }

    Recording m_main{res::IDD_FRONTEND_DIALOG};
};

// Reads the texts by position, popups included. The ampersands that mark the access keys stay in
// the text, so the expected strings have to carry them.
std::vector<std::string> Strings(const CMenu& menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        texts.push_back(menu.GetMenuString(i).c_str());
    return texts;
}

// A popup has no command number and gives -1, so the result lines up position by position with
// what Strings returns.
std::vector<int> Ids(const CMenu& menu) {
    std::vector<int> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

TEST_F(MenuFixture, MenuBarIsMenu134) {
    CMenu* menu = m_main.GetMenu();
    EXPECT_EQ(Strings(*menu), (std::vector<std::string>{"&File", "&IWADs", "&SLIGE"}));
    EXPECT_EQ(Ids(*menu), (std::vector<int>{-1, -1, -1}));
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());

    CMenu* file = menu->GetSubMenu(0);
    CMenu* iwads = menu->GetSubMenu(1);
    CMenu* slige = menu->GetSubMenu(2);
    ASSERT_TRUE(file && iwads && slige);
    EXPECT_EQ(Strings(*file), std::vector<std::string>{"E&xit"});
    EXPECT_EQ(Ids(*file), std::vector<int>{res::ID_FILE_EXIT});
    EXPECT_EQ(Strings(*iwads), (std::vector<std::string>{"&Select an IWAD", "&Configure IWADs..."}));
    EXPECT_EQ(Ids(*iwads), (std::vector<int>{-1, res::ID_IWADS_CONFIGURE}));
    EXPECT_EQ(Strings(*slige), (std::vector<std::string>{"&Create SLIGE WAD...", "C&onfigure SLIGE..."}));
    EXPECT_EQ(Ids(*slige), (std::vector<int>{res::ID_SLIGE_CREATE, res::ID_SLIGE_CONFIGURE}));

    // The popup inside a popup: position 0 of the IWADs menu gave -1 as its number above, and its
    // items are reached through GetSubMenu.
    CMenu* select = iwads->GetSubMenu(0);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(Strings(*select),
              (std::vector<std::string>{"&DOOM", "D&OOM 2", "&Final DOOM 1", "F&inal DOOM 2", "&Custom IWAD"}));
    EXPECT_EQ(Ids(*select), (std::vector<int>{res::ID_IWADS_DOOM, res::ID_IWADS_DOOM2, res::ID_IWADS_FINALDOOM1,
                                              res::ID_IWADS_FINALDOOM2, res::ID_IWADS_CUSTOM}));
}

TEST_F(MenuFixture, PositionsWithoutAnItemOrPopupGiveNothing) {
    CMenu* menu = m_main.GetMenu();
    // The bar has positions 0 to 2, so 3 is the first one past the end and -1 the first one before
    // the start.
    EXPECT_EQ(menu->GetSubMenu(3), nullptr);
    EXPECT_EQ(menu->GetSubMenu(-1), nullptr);
    EXPECT_EQ(menu->GetMenuItemID(3), -1);
    EXPECT_EQ(menu->GetMenuItemID(-1), -1);
    EXPECT_EQ(std::string(menu->GetMenuString(7).c_str()), "");
    EXPECT_EQ(menu->GetSubMenu(1)->GetSubMenu(1), nullptr); // a command, not a popup
    // The popup objects live with the menu: asking again gives the same one.
    EXPECT_EQ(menu->GetSubMenu(1), menu->GetSubMenu(1));
    // The same holds one level down. These compare addresses, so a wrapper newly made for each
    // call would not do.
    EXPECT_EQ(menu->GetSubMenu(1)->GetSubMenu(0), menu->GetSubMenu(1)->GetSubMenu(0));
}

TEST(Menu, AWindowWithoutAMenuHasNone) {
    CDialog dlg(kPlain);
    ASSERT_TRUE(dlg.Create(nullptr));
    EXPECT_EQ(dlg.GetMenu(), nullptr);
    EXPECT_EQ(test::WidgetOf(dlg)->findChild<QMenuBar*>(), nullptr);
    dlg.DestroyWindow();
}

// Clicks the item of an open popup whose text is given; a popup item opens
// its popup, which then becomes the active one.
bool ClickItem(const QString& text) {
    // With several popups open this is the innermost one, so a path is walked by calling ClickItem
    // once for each step. With no popup open the cast gives null and the result is false.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() != text)
            continue;
        // A real click in the middle of the item, in the menu's own coordinates, so the choice
        // takes the route a user's click takes and not a direct call of the action.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (action->menu())
            return test::WaitUntil([&] { return QApplication::activePopupWidget() == action->menu(); });
        // True says that the item was clicked; the callers check for themselves that the command
        // arrived.
        return true;
    }
    return false;
}

// The first step of a path: clicks a title in the bar and waits until its popup is the active one,
// as ClickItem needs. False if no title matches or the popup does not open in time.
bool OpenFromBar(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions()) {
        if (action->text() != title)
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        return test::WaitUntil([&] { return QApplication::activePopupWidget() == action->menu(); });
    }
    return false;
}

struct PathCase {
    const char* name;
    std::vector<QString> path; // bar title, then items
    int command;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface and not TestWithParam, because MenuFixture already derives from
// ::testing::Test and a second Test base would be ambiguous.
class MenuBarCommandTest : public MenuFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MenuBarCommandTest, ReachesTheWindowOnce) {
    const PathCase& c = GetParam();
    ASSERT_TRUE(OpenFromBar(bar(), c.path.front()));
    // Starts at 1 because the bar title at 0 is already open. For SubmenuItem, step 1 opens
    // "&Select an IWAD" and step 2 clicks "&Final DOOM 1" in it.
    for (std::size_t i = 1; i < c.path.size(); ++i)
        ASSERT_TRUE(ClickItem(c.path[i])) << c.path[i].toStdString();
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    // Delivers what is still queued, so that a second copy of the command would be in the list
    // before it is compared.
    QApplication::processEvents();
    EXPECT_EQ(m_main.commands, Commands{c.command});
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuBarCommandTest,
    ::testing::Values(PathCase{"Exit", {"&File", "E&xit"}, res::ID_FILE_EXIT},
                      PathCase{"ConfigureIwads", {"&IWADs", "&Configure IWADs..."}, res::ID_IWADS_CONFIGURE},
                      PathCase{"SubmenuItem", {"&IWADs", "&Select an IWAD", "&Final DOOM 1"}, res::ID_IWADS_FINALDOOM1},
                      PathCase{"ConfigureSlige", {"&SLIGE", "C&onfigure SLIGE..."}, res::ID_SLIGE_CONFIGURE}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------- a tracked popup

struct TrackCase {
    const char* name;
    bool ownerIsTheMenusWindow;
    std::vector<QString> items; // empty: dismissed with Escape
    int command;                // 0: none
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class TrackPopupTest : public MenuFixture, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackPopupTest, ShowsAtThePointAndSendsTheChoiceToTheOwnerOnce) {
    const TrackCase& c = GetParam();
    // Made in every case, also when m_main is the owner, so that both kinds of case run with a
    // second window present.
    Recording other(kPlain);
    ASSERT_TRUE(other.Create(nullptr));
    Recording& owner = c.ownerIsTheMenusWindow ? m_main : other;

    CMenu* popup = m_main.GetMenu()->GetSubMenu(1);
    ASSERT_NE(popup, nullptr);
    // TrackPopupMenu takes screen coordinates, hence the mapping from the window.
    const QPoint at = window()->mapToGlobal(QPoint(60, 40));
    QPoint shownAt;
    bool chosen = false;
    // Has to be set before TrackPopupMenu, which returns only when the popup is done with: the
    // checks after it expect the choice already made.
    test::OnNextPopup([&](QWidget* shown) {
        shownAt = shown->geometry().topLeft();
        if (c.items.empty()) {
            QTest::keyClick(shown, Qt::Key_Escape);
            // Here chosen only says that the popup appeared and the callback ran.
            chosen = true;
            return;
        }
        chosen = true;
        for (const QString& item : c.items)
            chosen = ClickItem(item) && chosen;
    });
    EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x(), at.y(), &owner));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(shownAt, at);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::processEvents();

    // Command 0 stands for an empty list, so a dismissed popup must send nothing at all.
    const Commands expected = c.command ? Commands{c.command} : Commands{};
    EXPECT_EQ(owner.commands, expected);
    if (!c.ownerIsTheMenusWindow) {
        EXPECT_EQ(m_main.commands, Commands{}); // not through the menu bar as well
    }
    other.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Owners, TrackPopupTest,
    ::testing::Values(TrackCase{"AnotherWindow", false, {"&Configure IWADs..."}, res::ID_IWADS_CONFIGURE},
                      TrackCase{"AnotherWindowSubmenu", false, {"&Select an IWAD", "D&OOM 2"}, res::ID_IWADS_DOOM2},
                      TrackCase{"TheMenusOwnWindow", true, {"&Configure IWADs..."}, res::ID_IWADS_CONFIGURE},
                      TrackCase{
                          "TheMenusOwnWindowSubmenu", true, {"&Select an IWAD", "&Custom IWAD"}, res::ID_IWADS_CUSTOM},
                      TrackCase{"Dismissed", true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, MenuBarStillSendsItsCommandsAfterAPopup) {
    CMenu* popup = m_main.GetMenu()->GetSubMenu(1);
    // The callback picks the item in the tracked popup; the same popup is then opened from the
    // bar, to show that tracking did not cut it off from its window.
    test::OnNextPopup([](QWidget*) { ClickItem("&Configure IWADs..."); });
    popup->TrackPopupMenu(TPM_LEFTALIGN, 200, 200, &m_main);
    ASSERT_TRUE(OpenFromBar(bar(), "&IWADs"));
    ASSERT_TRUE(ClickItem("&Configure IWADs..."));
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    QApplication::processEvents();
    // One entry from the tracked popup and one from the bar. A single entry would mean one route
    // was lost, three that one of them sent twice.
    EXPECT_EQ(m_main.commands, (Commands{res::ID_IWADS_CONFIGURE, res::ID_IWADS_CONFIGURE}));
}

} // namespace
