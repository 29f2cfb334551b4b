#include "gui/qt/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include <climits>
#include <memory>

#include "gui/backend.h"
#include "gui/qt/state.h"

namespace gui {

namespace {
void SendContextMenu(QWidget* window, QContextMenuEvent* event) {
    CWnd* wnd = WndOf(window);
    if (!wnd) {
        event->ignore();
        return;
    }
    event->accept();
    wnd->OnContextMenu(wnd, CPoint{event->globalPos().x(), event->globalPos().y()});
}

// A page is a panel to assistive tools, not a filler that only lays out.
QAccessibleInterface* PageAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(ChildWindow::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
}

// A page sits over the display area of its tab control and is shown for the
// tab selected; named after that tab, its change is announced.
void NameAfterItsTab(QWidget* page) {
    QWidget* parent = page->parentWidget();
    if (!parent)
        return;
    for (auto* tabs : parent->findChildren<TabControl*>(Qt::FindDirectChildrenOnly)) {
        if (tabs->currentIndex() >= 0 && tabs->geometry().intersects(page->geometry())) {
            page->setAccessibleName(WithoutMnemonic(tabs->tabText(tabs->currentIndex())));
            return;
        }
    }
}
} // namespace

ChildWindow::ChildWindow(QWidget* parent, bool border) : QWidget(parent), m_border(border) {
    static const bool installed = (QAccessible::installFactory(PageAccessible), true);
    (void)installed;
}

void DialogWindow::reject() {
    if (WndOf(this))
        SendCommand(this, IDCANCEL);
    else
        QDialog::reject();
}

void DialogWindow::accept() {
    if (WndOf(this))
        SendCommand(this, IDOK);
    else
        QDialog::accept();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The dialog object ends the dialog (or not): SC_CLOSE, whose default
    // handling is IDCANCEL, then OnCancel.
    event->ignore();
    if (!isVisible())
        return;
    if (WndOf(this))
        SendSysCommand(this, SC_CLOSE);
    else
        reject();
}

void DialogWindow::paintEvent(QPaintEvent*) { SendPaint(this); }

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { SendContextMenu(this, event); }

void ChildWindow::showEvent(QShowEvent* event) {
    if (m_beforeFirstShow) {
        const std::function<void()> work = std::move(m_beforeFirstShow);
        m_beforeFirstShow = nullptr;
        work();
    }
    NameAfterItsTab(this);
    QWidget::showEvent(event);
}

void ChildWindow::paintEvent(QPaintEvent*) {
    if (!m_border)
        return;
    // Each edge filled as the outermost row or column of the page, not
    // stroked along it: at a fractional scale a 1-pixel pen on the edge
    // falls half outside the page and is clipped away.
    QPainter painter(this);
    const QColor color = palette().color(QPalette::Dark);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void ChildWindow::contextMenuEvent(QContextMenuEvent* event) { SendContextMenu(this, event); }

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's default of 32767 would cut a long PWAD list when it is shown.
    setMaxLength(INT_MAX);
}

void SingleLineEdit::SetBytes(std::string_view bytes) {
    m_bytes.assign(bytes);
    // Qt lays a line out whole: past some 134 million characters that
    // overflows and crashes, and long before it costs many times the text's
    // size. A longer text shows its beginning, cut between characters, and
    // the field is read-only, so what it holds is kept whole: an edit of
    // the part shown would lose the rest.
    std::string_view shown = bytes;
    const bool cut = shown.size() > kShownBytes;
    if (cut) {
        std::size_t end = kShownBytes;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end; // not inside a UTF-8 sequence
        shown = bytes.substr(0, end);
    }
    m_shown = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    if (cut != m_cut)
        setReadOnly(cut);
    m_cut = cut;
    if (!ShowsUntouched(m_shown)) {
        setText(m_shown);
        // As the platform's edit: text set by the program shows from its
        // start, so a long path shows its folder, not its last characters.
        setCursorPosition(0);
    }
}

// An edit that already shows the text, untouched, would come out of setText
// exactly as it is; the text layout setText redoes is the dearest part of
// filling a page at start.
bool SingleLineEdit::ShowsUntouched(const QString& text) const {
    return !hasFocus() && !isModified() && !isUndoAvailable() && !isRedoAvailable() && !hasSelectedText() &&
           cursorPosition() == 0 && this->text() == text;
}

std::string SingleLineEdit::Bytes() const {
    const QString shown = text();
    if (shown == m_shown)
        return m_bytes;
    return shown.toStdString();
}

QString SingleLineEdit::FirstLine(const QString& text) {
    static const QString kBreaks = QStringLiteral("\r\n\v\f\u0085\u2028\u2029");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (kBreaks.contains(text[i]))
            return text.left(i);
    }
    return text;
}

void SingleLineEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString clip = FirstLine(QApplication::clipboard()->text(mode));
    if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's Paste goes through the same rule as the keys. Qt names the
    // action only from 6.5 on; before, its text (in Qt's own words) tells.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(paste)) {
            // Only the edit's own paste; the menu keeps its connections.
            QObject::disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
        }
    }
    menu->exec(event->globalPos());
    event->accept();
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasText() || FirstLine(dropped->text()) == dropped->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLine;
    firstLine.setText(FirstLine(dropped->text()));
    QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers(),
                   event->type());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    if (cut.isAccepted())
        event->acceptProposedAction();
    else
        event->ignore();
}

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    tabBar()->setUsesScrollButtons(true);
    tabBar()->setExpanding(false);
    tabBar()->setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, &TabControl::OnCurrentChanged);
}

int TabControl::InsertItem(int index, const QString& text) {
    if (index < 0)
        return -1;
    m_quiet = true;
    auto* area = new QWidget;
    area->setFocusPolicy(Qt::NoFocus);
    const int at = insertTab(index, area, text);
    m_quiet = false;
    return at;
}

int TabControl::SetCurSel(int index) {
    if (index < 0 || index >= count())
        return -1;
    const int before = currentIndex();
    m_quiet = true;
    setCurrentIndex(index);
    m_quiet = false;
    return before;
}

void TabControl::OnCurrentChanged(int index) {
    // During a wait a tab chosen by an accessibility action is undone at
    // once (wait_qt.cpp); the window hears nothing of it.
    if (m_quiet || IsWaitingForChild())
        return;
    CWnd* control = WndOf(this);
    NMHDR header;
    header.hwndFrom = control;
    header.idFrom = objectName().toInt();
    header.code = TCN_SELCHANGE;
    LRESULT result = 0;
    (void)index;
    // Reflected to the control first; unless it claims the notification, the
    // parent window hears of it as well.
    if (control && control->OnNotifyReflect(&header, &result))
        return;
    QWidget* client = parentWidget();
    for (QWidget* w = client; w; w = w->parentWidget()) {
        if (CWnd* parent = WndOf(w)) {
            parent->OnNotify(&header, &result);
            break;
        }
    }
}

} // namespace gui
