// Renders the main dialog with each of its pages, the dialogs it brings up
// and the program's icon to PNG files in the folder given as the first
// argument, for a person to look at.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "gui/qt/state.h"
#include "pages/file_page.h"
#include "res/file_page.h"
#include "res/gameplay_page.h"
#include "res/ids.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    AfxWinInit(argc, argv);
    int saved = 0;
    {
        CFrontendDlg dlg;
        AfxGetThread()->m_pMainWnd = &dlg;
        QTimer::singleShot(0, [&] {
            QWidget* window = gui::WidgetOf(dlg);
            auto* tabs = window->findChild<QTabWidget*>(QString::number(res::IDC_TAB));
            // The window as the desktop shows it: with a window manager
            // running, its frame, title and icon.
            QTest::qWait(500);
            const QRect frame = window->frameGeometry();
            const std::string desktopPath = out + "/main-desktop.png";
            if (window->screen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(QString::fromStdString(desktopPath)))
                ++saved;
            std::printf("%s\n", desktopPath.c_str());
            const char* names[] = {"file", "gameplay", "deathmatch", "demo", "system"};
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabBar()->tabRect(i);
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab.center());
                QTest::qWait(50);
                const std::string path = out + "/main-" + std::to_string(i) + "-" + names[i] + ".png";
                if (window->grab().save(QString::fromStdString(path)))
                    ++saved;
                std::printf("%s\n", path.c_str());
            }
            // Tab from "Start on Episode" on the Gameplay page: the focus on
            // the Skill group's checked button.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            QWidget* episode = window->findChild<QWidget*>(QString::number(res::IDD_GAMEPLAY_PAGE))
                                   ->findChild<QWidget*>(QString::number(res::gameplay_page::IDC_EPISODE));
            episode->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(episode, Qt::Key_Tab);
            QTest::qWait(50);
            const std::string focusPath = out + "/focus-radio-gameplay.png";
            if (window->grab().save(QString::fromStdString(focusPath)))
                ++saved;
            std::printf("%s\n", focusPath.c_str());
            // The dialogs a page brings up: a warning, and the Open dialog.
            auto grabModal = [&](const std::string& name) {
                QTimer::singleShot(300, [&out, &saved, name] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (!modal)
                        return;
                    const std::string path = out + "/" + name + ".png";
                    if (modal->grab().save(QString::fromStdString(path)))
                        ++saved;
                    std::printf("%s\n", path.c_str());
                    modal->close();
                });
            };
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
            grabModal("message-error");
            QTest::mouseClick(window->findChild<QWidget*>(QString::number(IDOK)), Qt::LeftButton);
            grabModal("open-dialog");
            // It opens where the IWAD field's path lies.
            dlg.FilePage()->SetDlgItemText(res::file_page::IDC_IWAD_PATH, "\"/usr/share/games/doom/freedoom1.wad\"");
            QTest::mouseClick(window->findChild<QWidget*>(QString::number(res::IDD_FILE_PAGE))
                                  ->findChild<QWidget*>(QString::number(res::file_page::IDC_BROWSE_IWAD)),
                              Qt::LeftButton);

            // The IWAD catalogue, filled as on a machine with Freedoom, and the About box.
            dlg.m_strDoomIwad = "/usr/share/games/doom/freedoom1.wad";
            dlg.m_strDoom2Iwad = "/usr/share/games/doom/freedoom2.wad";
            dlg.m_strCustomIwad = "\"/home/player/wads/my iwad.wad\"";
            grabModal("iwad-config-135");
            dlg.OnConfigureIwads();
            grabModal("about-100");
            dlg.SendMessage(WM_SYSCOMMAND, res::IDM_ABOUTBOX, 0);

            // The window's icon in every size it carries, side by side.
            const QIcon icon = window->windowIcon();
            const QList<QSize> sizes = icon.availableSizes();
            int width = 0;
            for (const QSize& size : sizes)
                width += size.width() + 8;
            QImage sheet(width + 8, 256 + 16, QImage::Format_ARGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            int x = 8;
            for (const QSize& size : sizes) {
                painter.drawPixmap(x, 8, icon.pixmap(size));
                x += size.width() + 8;
            }
            painter.end();
            const std::string iconPath = out + "/icon-128.png";
            if (!sizes.isEmpty() && sheet.save(QString::fromStdString(iconPath)))
                ++saved;
            std::printf("%s\n", iconPath.c_str());

            // The level generator's options and its tools' paths.
            dlg.m_strSligeExe = "/opt/slige/slige";
            dlg.m_strBspExe = "/usr/local/bin/bsp";
            grabModal("slige-create-136");
            dlg.OnCreateSligeWad();
            grabModal("slige-config-137");
            dlg.OnConfigureSlige();
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        AfxGetThread()->m_pMainWnd = nullptr;
    }
    AfxWinTerm();
    return saved == 14 ? 0 : 1;
}
