// The main dialog with the keyboard alone and on a small screen: the
// context-menu keys on the File page, and the Open dialog's size and the
// focus after it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/temp_dir.h"
#include "support/window_helpers.h"

namespace fs = std::filesystem;

namespace {

class KeyboardAndScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        AfxGetThread()->m_pMainWnd = &dlg;
    }
    void TearDown() override { AfxGetThread()->m_pMainWnd = nullptr; }
    static QWidget* FilePage(QWidget* window) {
        return window->findChild<QWidget*>(QString::number(res::IDD_FILE_PAGE));
    }

    test::TempDir config{"keyboard-config"};
    CFrontendDlg dlg;
};

struct MenuKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }

class ContextMenuKey : public KeyboardAndScreen, public ::testing::WithParamInterface<MenuKeyCase> {};

// Pressed through the windowing system, as the keyboard delivers it: the
// File page's menu (the IWADs popup) opens at the focused control, and the
// Escape that closes it leaves the dialog open.
TEST_P(ContextMenuKey, OpensTheFilePageMenuAtTheFocusedControl) {
    const MenuKeyCase& c = GetParam();
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* box = test::Control(FilePage(window), res::file_page::IDC_CDROM);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(test::WaitUntil([&] { return box->hasFocus(); }));
        bool seen = false;
        QStringList items;
        QPoint at;
        test::OnNextPopup([&](QWidget* popup) {
            seen = true;
            for (QAction* action : static_cast<QMenu*>(popup)->actions())
                items << action->text();
            at = popup->geometry().topLeft();
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
        EXPECT_TRUE(test::WaitUntil([&] { return seen; })) << "no menu came up";
        EXPECT_TRUE(items.contains("&Configure IWADs...")) << items.join(", ").toStdString();
        EXPECT_TRUE(box->rect().contains(box->mapFromGlobal(at)))
            << "the menu is at " << at.x() << "," << at.y() << ", away from the control";
        EXPECT_TRUE(window->isVisible()) << "the Escape for the menu closed the dialog";
        EXPECT_EQ(QApplication::focusWidget(), box);
        test::Click(test::Control(window, IDCANCEL));
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, ContextMenuKey,
                         ::testing::Values(MenuKeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier},
                                           MenuKeyCase{"ShiftF10OnTheKeypad", Qt::Key_F10,
                                                       Qt::ShiftModifier | Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// F10 alone and Ctrl+Shift+F10 are no request for a menu.
TEST_F(KeyboardAndScreen, OtherF10KeysOpenNoMenu) {
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* box = test::Control(FilePage(window), res::file_page::IDC_CDROM);
        box->setFocus(Qt::TabFocusReason);
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
            QTest::keyClick(window->windowHandle(), Qt::Key_F10, modifiers);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The Open dialog asks for room for every column; it gets no more than the
// screen has (the test platform's screen is 800x600).
TEST_F(KeyboardAndScreen, TheOpenDialogFitsOnTheScreen) {
    test::RunModal(dlg, [&](QWidget* window) {
        QRect frame, room;
        bool seen = false;
        test::OnNextOpenDialog([&](QFileDialog* open) {
            seen = true;
            frame = open->frameGeometry();
            room = open->screen()->availableGeometry();
            open->reject();
        });
        test::Click(test::Control(FilePage(window), res::file_page::IDC_BROWSE_EXE));
        EXPECT_TRUE(seen);
        EXPECT_TRUE(room.contains(frame))
            << "the dialog's frame (" << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << ") runs off the screen (" << room.width() << "x" << room.height() << ")";
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The Browse button that opened the Open dialog has the focus again after
// it, and Tab goes on from there.
TEST_F(KeyboardAndScreen, TheBrowseButtonHasTheFocusAfterTheOpenDialog) {
    test::TempDir dir{"keyboard-open"};
    const fs::path wad = fs::path(dir.path()) / "freedoom1.wad";
    test::WriteFile(wad.string(), "IWAD");
    test::RunModal(dlg, [&](QWidget* window) {
        QWidget* browse = test::Control(FilePage(window), res::file_page::IDC_BROWSE_IWAD);
        test::AnswerNextOpenDialog(wad.string());
        browse->setFocus(Qt::TabFocusReason);
        QTest::keyClick(browse, Qt::Key_Space);
        EXPECT_EQ(test::ControlAs<QLineEdit>(FilePage(window), res::file_page::IDC_IWAD_PATH)->text().toStdString(),
                  "\"" + wad.string() + "\"");
        EXPECT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == browse; }))
            << "the focus is on " << (QApplication::focusWidget() ? "another control" : "no control");
        test::Click(test::Control(window, IDCANCEL));
    });
}

} // namespace
