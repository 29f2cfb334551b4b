// The widgets the backend makes windows and controls of.
#pragma once

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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
    // The close box is the system command SC_CLOSE.
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A child dialog (a page): a plain widget inside its parent, so that Enter and
// Escape reach the top-level dialog's buttons.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(QWidget* parent, bool border);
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

// A single-line edit as the platform's: it holds text of any length the
// program sets; a paste (keys, context menu, middle button, a drop) stops at
// the first line break; and the bytes set come back unchanged while the text
// shown is unchanged, also when they are not UTF-8 (file names are bytes).
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SingleLineEdit(QWidget* parent);
    // Shows the text; one longer than kShownBytes shows its beginning and
    // cannot be edited, and Bytes() gives it back whole.
    void SetBytes(std::string_view bytes);
    std::string Bytes() const;
    static constexpr std::size_t kShownBytes = 1 << 17;
    // The text up to the first line break.
    static QString FirstLine(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PasteFrom(QClipboard::Mode mode);
    bool ShowsUntouched(const QString& text) const;
    std::string m_bytes; // as set
    QString m_shown;     // the text they were shown as
    bool m_cut = false;  // m_shown is only the beginning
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
