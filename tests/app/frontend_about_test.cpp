// The main dialog as a top-level window: the About entry in the last popup,
// "&Help", the system commands that reach it, the About box, the program's
// icon, and where a minimised window would draw that icon.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <set>
#include <string>

#include "app/about_dlg.h"
#include "app/frontend_dlg.h"
#include "app/icon_origin.h"
#include "gui/app.h"
#include "gui/menu.h"
#include "res/icons.h"
#include "res/ids.h"
#include "res/templates.h"
#include "res/version.h"
#include "support/launch_fixture.h"
#include "support/window_helpers.h"

namespace {

class FrontendAbout : public test::EngineFixture {
protected:
    static QMenuBar* Bar(QWidget* window) { return window->findChild<QMenuBar*>(); }
    static QStringList Titles(const QList<QAction*>& actions) {
        QStringList titles;
        for (QAction* action : actions)
            titles << (action->isSeparator() ? QString("-") : action->text());
        return titles;
    }
    // Arms a watch for the About box: records what it shows and closes it
    // with OK or Escape.
    struct AboutSeen {
        bool seen = false;
        bool okFocused = false;
        bool closeBox = false;
        QString title;
        QStringList lines;
        QImage icon;
    };
    static void OnNextAbout(AboutSeen& about, bool escape) {
        test::OnNextModal([&about, escape](QWidget* box) {
            about.seen = box->objectName() == QString::number(res::IDD_ABOUTBOX);
            about.okFocused = QApplication::focusWidget() == test::Control(box, IDOK);
            about.closeBox = box->windowFlags() & Qt::WindowCloseButtonHint;
            about.title = box->windowTitle();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->pixmap().isNull())
                    about.lines << label->text();
                else
                    about.icon = label->pixmap().toImage();
            }
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                test::Click(test::Control(box, IDOK));
        });
    }
};

TEST_F(FrontendAbout, AboutEntryIsTheOnlyAndLastItemOfTheLastPopupHelp) {
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        const QList<QAction*> popups = Bar(window)->actions();
        ASSERT_EQ(Titles(popups), (QStringList{"&File", "&IWADs", "&SLIGE", "&Help"}));
        QMenu* help = popups.back()->menu();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Titles(help->actions()), QStringList{"&About Corvane Frontend..."}) << "no leading separator";
        EXPECT_EQ(help->actions().back()->objectName(), QString::number(res::IDM_ABOUTBOX)) << "command 0x0010";
        test::Click(test::Control(window, IDCANCEL));
    });
}

TEST_F(FrontendAbout, ChosenFromHelpTheAboutBoxShowsItsLinesAndIconAndOkClosesIt) {
    CFrontendDlg dlg;
    AboutSeen about;
    bool stillOpen = false;
    test::RunModal(dlg, [&](QWidget* window) {
        OnNextAbout(about, false);
        ASSERT_TRUE(test::ChooseFromMenuBar(window, {"&Help", "&About Corvane Frontend..."}));
        stillOpen = window->isVisible() && QApplication::activeModalWidget() == window;
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_TRUE(about.seen);
    EXPECT_TRUE(stillOpen) << "the About box ends, the main dialog stays";
    EXPECT_EQ(about.title, "About Corvane Frontend");
    EXPECT_TRUE(about.okFocused) << "OK, the only tab stop, has the focus";
    EXPECT_TRUE(about.closeBox);
    EXPECT_EQ(about.lines, (QStringList{"Corvane Frontend Version 1.2", "Release 1.2.0.0, Team Corvane"}));
    const QImage icon32 = QImage::fromData(res::FindIcon(res::IDR_MAINFRAME)[1].png.data(),
                                           static_cast<int>(res::FindIcon(res::IDR_MAINFRAME)[1].png.size()));
    EXPECT_EQ(about.icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              icon32.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << "icon 128 at 32 by 32";
}

// The low four bits of a system command are the platform's: 0x0010 to 0x001F
// are all the About command.
class FrontendAboutCommand : public FrontendAbout, public testing::WithParamInterface<UINT> {};

TEST_P(FrontendAboutCommand, OpensTheAboutBoxAndOkOrEscapeClosesIt) {
    const bool escape = GetParam() % 2 == 1;
    CFrontendDlg dlg;
    AboutSeen about;
    test::RunModal(dlg, [&](QWidget* window) {
        OnNextAbout(about, escape);
        dlg.SendMessage(WM_SYSCOMMAND, GetParam(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        test::Click(test::Control(window, IDCANCEL));
    });
    EXPECT_TRUE(about.seen);
}

INSTANTIATE_TEST_SUITE_P(LowBitsIgnored, FrontendAboutCommand, testing::Range(0x0010u, 0x0020u),
                         [](const testing::TestParamInfo<UINT>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Command0x%04X", info.param);
                             return std::string(name);
                         });

// Any other system command keeps its default: no About box, and the standard
// ones do what they always did.
TEST_F(FrontendAbout, OtherSystemCommandsOpenNoAboutBoxAndKeepTheirDefault) {
    CFrontendDlg dlg;
    bool minimised = false;
    bool restored = false;
    const long result = test::RunModal(dlg, [&](QWidget* window) {
        for (UINT id : {0x000Fu, 0x0020u, 0x0110u, 0xF010u, 0x1010u}) {
            // A box that comes up anyway is noted and closed, so the test goes on.
            QTimer watch;
            QString opened;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != window) {
                    opened = modal->objectName();
                    modal->close();
                }
            });
            watch.start(10);
            dlg.SendMessage(WM_SYSCOMMAND, id, 0);
            // A box opened from the queue comes up here, and the watch closes it.
            test::HandleQueued();
            watch.stop();
            EXPECT_EQ(opened, "") << "command 0x" << std::hex << id;
        }
        dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        minimised = test::WaitUntil([&] { return dlg.IsIconic() != FALSE; }, 2000);
        dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
        restored = test::WaitUntil([&] { return dlg.IsIconic() == FALSE; }, 2000);
        dlg.m_strCustomIwad = "/saved/at/close.wad";
        // Closing from the system menu ends the dialog as Cancel does.
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE + 3, 0);
    });
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(test::ReadFile(config / "cvfrontend/registry.reg").find("/saved/at/close.wad"), std::string::npos)
        << "the settings are saved as after Cancel";
}

TEST_F(FrontendAbout, TheCloseBoxIsTheSystemCommandCloseAndEndsTheDialogAsCancel) {
    CFrontendDlg dlg;
    const long result = test::RunModal(dlg, [&](QWidget* window) { window->close(); });
    EXPECT_EQ(result, IDCANCEL);
}

// Without the text of string 101 the menu keeps exactly its own popups.
TEST_F(FrontendAbout, EmptyAboutTextAddsNoPopupNorSeparator) {
    CFrontendDlg dlg;
    test::RunModal(dlg, [&](QWidget* window) {
        EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr) << "reverting drops the appended entry";
        EXPECT_EQ(Titles(Bar(window)->actions()), (QStringList{"&File", "&IWADs", "&SLIGE"}));
        CMenu* sysMenu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(sysMenu, nullptr);
        AppendAboutEntry(sysMenu, "");
        AppendAboutEntry(nullptr, "&About Corvane Frontend...");
        EXPECT_EQ(Titles(Bar(window)->actions()), (QStringList{"&File", "&IWADs", "&SLIGE"}));
        EXPECT_EQ(sysMenu->GetMenuItemCount(), 0);
        // The same step with the text puts it back, alone, in "&Help".
        AppendAboutEntry(sysMenu, "&About Corvane Frontend...");
        ASSERT_EQ(Titles(Bar(window)->actions()), (QStringList{"&File", "&IWADs", "&SLIGE", "&Help"}));
        EXPECT_EQ(Titles(Bar(window)->actions().back()->menu()->actions()), QStringList{"&About Corvane Frontend..."});
        test::Click(test::Control(window, IDCANCEL));
    });
}

TEST(SystemMenu, AWindowWithoutAMenuBarHasNone) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create(nullptr));
    EXPECT_EQ(about.GetSystemMenu(FALSE), nullptr);
    about.DestroyWindow();
}

// Icon 128: the window's icon in every size, the two small ones in 16
// colours; the drag icon of the minimised window is the same icon.
TEST_F(FrontendAbout, WindowIconIsIcon128AndTheDragIconToo) {
    CFrontendDlg dlg;
    ASSERT_NE(dlg.m_hIcon, nullptr);
    EXPECT_EQ(dlg.m_hIcon, AfxLoadIcon(res::IDR_MAINFRAME)) << "loaded once";
    test::RunModal(dlg, [&](QWidget* window) {
        const QIcon icon = window->windowIcon();
        std::set<int> sizes;
        for (const QSize& size : icon.availableSizes())
            sizes.insert(size.width());
        EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 128, 256}));
        for (const res::IconImage& image : res::FindIcon(res::IDR_MAINFRAME)) {
            const QImage stored = QImage::fromData(image.png.data(), static_cast<int>(image.png.size()));
            EXPECT_EQ(stored.size(), QSize(image.size, image.size));
            EXPECT_EQ(
                icon.pixmap(image.size, image.size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                stored.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << image.size;
            if (image.colours == 16) {
                EXPECT_EQ(stored.format(), QImage::Format_Indexed8) << "a palette image";
                EXPECT_LE(stored.colorCount(), 16) << image.size;
            }
        }
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hIcon);
        test::Click(test::Control(window, IDCANCEL));
    });
}

// The icon of a minimised window sits centred, the odd pixel going to the
// left or top, truncated toward zero.
struct CentringCase {
    const char* name;
    int width, height;
    int x, y;
};

void PrintTo(const CentringCase& c, std::ostream* os) {
    *os << c.name << ": " << c.width << "x" << c.height << " -> " << c.x << "," << c.y;
}

class IconCentring : public testing::TestWithParam<CentringCase> {};

TEST_P(IconCentring, AgainstA32PixelIcon) {
    const CentringCase& c = GetParam();
    const IconOrigin at = CentredIconOrigin(c.width, c.height, 32, 32);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconCentring,
    testing::Values(CentringCase{"OddPixelToTheLeft", 37, 37, 3, 3}, CentringCase{"MinusOneHalfIsZero", 30, 30, 0, 0},
                    CentringCase{"PartlyOutside", 28, 28, -1, -1}, CentringCase{"WidthAndHeightApart", 37, 28, 3, -1},
                    CentringCase{"HeightAndWidthApart", 28, 37, -1, 3}, CentringCase{"ExactFit", 32, 32, 0, 0}),
    [](const testing::TestParamInfo<CentringCase>& info) { return info.param.name; });

// The second line of the About box is the version data's own.
TEST(VersionData, AboutBoxSecondLineComesFromTheTable) {
    const res::VersionInfo& v = res::kVersionInfo;
    const std::string numeric = std::to_string(v.fileVersion[0]) + "." + std::to_string(v.fileVersion[1]) + "." +
                                std::to_string(v.fileVersion[2]) + "." + std::to_string(v.fileVersion[3]);
    EXPECT_EQ(std::string(res::kAboutVersionLine),
              "Release " + numeric + ", " + std::string(res::FindVersionString("CompanyName")));
    const res::DialogTemplate* about = res::FindDialog(res::IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->controls[2].caption, res::kAboutVersionLine);
}

} // namespace
