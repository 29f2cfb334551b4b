// The Qt side of the shared driver, over the Qt test helpers.
#include "support/drive.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "support/window_helpers.h"

namespace test::drive {

namespace {
QWidget* ControlOf(CWnd& window, int id) { return test::Control(test::WidgetOf(window), id); }
} // namespace

long RunModal(CDialog& dlg, const std::function<void()>& script) {
    return test::RunModal(dlg, [&](QWidget*) { script(); });
}

void Type(CWnd& window, int id, const std::string& text) {
    test::Type(qobject_cast<QLineEdit*>(ControlOf(window, id)), QString::fromStdString(text));
}

void Focus(CWnd& window, int id) {
    ControlOf(window, id)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void Click(CWnd& window, int id) { test::Click(ControlOf(window, id)); }

void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
void PressEscape() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

void AnswerNextBox(CWnd&, Box& box) {
    box = Box{};
    test::OnNextModal([&box](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (!message) {
            ADD_FAILURE() << "expected a message box, got " << modal->metaObject()->className();
            modal->close();
            return;
        }
        box.caption = message->windowTitle().toStdString();
        box.text = message->text().toStdString();
        box.seen = true;
        message->button(QMessageBox::Ok)->click();
    });
}

void SetVariable(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

void ClearSettings() {
    // The settings file of this test program's own configuration folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(config) / "cvfrontend" / "registry.reg", ec);
    }
}

bool PumpUntil(const std::function<bool()>& cond, int timeoutMs) { return test::WaitUntil(cond, timeoutMs); }

} // namespace test::drive
