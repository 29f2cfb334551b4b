// Renders the main dialog with each of its pages, and the dialogs it brings
// up, to PNG files in the folder given as the first argument, for a person to
// look at.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "gui/qt/state.h"
#include "slige/slige_config_dlg.h"
#include "slige/slige_dlg.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    AfxWinInit(argc, argv);
    int saved = 0;
    {
        CFrontendDlg dlg;
        AfxGetThread()->m_pMainWnd = &dlg;
        QTimer::singleShot(0, [&] {
            QWidget* window = gui::WidgetOf(dlg);
            auto* tabs = window->findChild<QTabWidget*>("1002");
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
            QTest::mouseClick(window->findChild<QWidget*>("1"), Qt::LeftButton);
            grabModal("open-dialog");
            QTest::mouseClick(window->findChild<QWidget*>("129")->findChild<QWidget*>("1010"), Qt::LeftButton);
            // The level generator's two dialogs, over the main dialog.
            grabModal("slige-136-create");
            CSligeDlg slige;
            slige.DoModal();
            grabModal("slige-137-configure");
            CSligeConfigDlg config;
            config.m_strSligePath = "/opt/slige/slige";
            config.m_strBspPath = "/usr/local/bin/bsp";
            config.DoModal();
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        AfxGetThread()->m_pMainWnd = nullptr;
    }
    AfxWinTerm();
    return saved == 9 ? 0 : 1;
}
