#include "gui/qt/widgets.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QPainter>
#include <QTabBar>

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
} // namespace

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
    // The dialog object ends the dialog (or not) through OnCancel.
    event->ignore();
    if (isVisible())
        reject();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { SendContextMenu(this, event); }

void ChildWindow::showEvent(QShowEvent* event) {
    if (m_beforeFirstShow) {
        const std::function<void()> work = std::move(m_beforeFirstShow);
        m_beforeFirstShow = nullptr;
        work();
    }
    QWidget::showEvent(event);
}

void ChildWindow::paintEvent(QPaintEvent*) {
    if (!m_border)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ChildWindow::contextMenuEvent(QContextMenuEvent* event) { SendContextMenu(this, event); }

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
    if (m_quiet)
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
