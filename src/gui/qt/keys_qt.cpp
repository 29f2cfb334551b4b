// The keys a top-level window sees before its controls do: the few the
// program handles itself reach PreTranslateMessage as WM_KEYDOWN, as the
// platform's message loop hands every message on before the dialog manager.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>

#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

namespace {

// The modifiers of the key being handed on; GetKeyState answers from them
// while it is, as the platform's answers from the message being processed.
bool g_bInKey = false;
Qt::KeyboardModifiers g_keyModifiers;

int VirtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab, as Qt names it
        return VK_TAB;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    default:
        return 0;
    }
}

// Shift+F10 asks for the context menu as the Menu key does; the windowing
// platform here maps only the Menu key.
bool IsContextMenuKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// The request the Menu key makes: to the focused control, at its text
// cursor (a control without one: its middle), and on to its parents until
// one takes it.
void OpenContextMenu(QWidget* target, Qt::KeyboardModifiers modifiers) {
    if (!target->isEnabled())
        return;
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), modifiers);
    QApplication::sendEvent(target, &request);
}

class KeyPreTranslator : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A key not taken travels up to the parents; it is handed on once,
        // at the widget it was sent to.
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus ? focus : widget->window()))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsContextMenuKey(*key)) {
            OpenContextMenu(focus ? focus : widget->window(), key->modifiers());
            return true;
        }
        const int vk = VirtualKeyOf(key->key());
        CWnd* top = gui::WndOf(widget->window());
        if (vk == 0 || !top)
            return false;
        MSG msg;
        for (QWidget* w = widget; w && !msg.hwnd; w = w->parentWidget())
            msg.hwnd = gui::WndOf(w);
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(vk);
        msg.lParam = 1;
        const bool wasInKey = g_bInKey;
        const Qt::KeyboardModifiers was = g_keyModifiers;
        g_bInKey = true;
        g_keyModifiers = key->modifiers();
        const BOOL handled = top->PreTranslateMessage(&msg);
        g_bInKey = wasInKey;
        g_keyModifiers = was;
        return handled != FALSE;
    }
};

} // namespace

void gui::InstallKeyPreTranslator() {
    static QPointer<KeyPreTranslator> translator;
    if (translator || !qApp)
        return;
    translator = new KeyPreTranslator;
    translator->setParent(qApp);
    qApp->installEventFilter(translator);
}

QWidget* gui::FirstTabStop(QWidget* client) {
    for (QWidget* w = client->nextInFocusChain(); w && w != client; w = w->nextInFocusChain())
        if (client->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            return w;
    return nullptr;
}

BOOL CWnd::GotoFirstDlgTabItem() {
    QWidget* client = gui::ClientOf(*this);
    QWidget* first = client ? gui::FirstTabStop(client) : nullptr;
    if (!first)
        return FALSE;
    // As Tab gives it: an edit's text is selected.
    first->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
    return TRUE;
}

short GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers modifiers = g_bInKey ? g_keyModifiers : QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier wanted = Qt::NoModifier;
    if (nVirtKey == VK_SHIFT)
        wanted = Qt::ShiftModifier;
    else if (nVirtKey == VK_CONTROL)
        wanted = Qt::ControlModifier;
    return wanted != Qt::NoModifier && modifiers.testFlag(wanted) ? static_cast<short>(0x8000) : 0;
}
