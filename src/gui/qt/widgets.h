// The widgets the backend makes windows and controls of.
#pragma once

#include <QDialog>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace gui {

// A top-level dialog. Escape, the close box and reject() become IDCANCEL for
// the dialog object, which decides whether the dialog ends.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(QWidget* parent) : QDialog(parent) {}
    void reject() override;
    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A child dialog (a page): a plain widget inside its parent, so that Enter and
// Escape reach the top-level dialog's buttons.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(QWidget* parent, bool border) : QWidget(parent), m_border(border) {}
    int BorderWidth() const { return m_border ? 1 : 0; }
    // Work that can wait until the window is first shown, and is done then,
    // before anything of it is painted.
    void BeforeFirstShow(std::function<void()> work) { m_beforeFirstShow = std::move(work); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool m_border;
    std::function<void()> m_beforeFirstShow;
};

// The tab control: a row of tabs over a framed display area. The display area
// shows nothing of its own; the windows of a tab sit over it.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent);
    int InsertItem(int index, const QString& text);
    int SetCurSel(int index);

private:
    void OnCurrentChanged(int index);
    bool m_quiet = false;
};

} // namespace gui
