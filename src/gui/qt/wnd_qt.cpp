#include <QApplication>
#include <QMessageBox>
#include <QVariant>

#include <memory>
#include <utility>

#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

namespace gui {

namespace {
constexpr char kWndProperty[] = "cvfWnd";

// Pre-order: a window hears of its destruction before its children do, while
// every widget still exists. Handlers may destroy windows below them (the
// main dialog deletes its pages), hence the guarded pointers.
void SendDestroy(QWidget* widget) {
    QPointer<QWidget> guard(widget);
    if (CWnd* wnd = WndOf(widget))
        wnd->OnDestroy();
    if (!guard)
        return;
    std::vector<QPointer<QWidget>> children;
    for (QObject* child : guard->children())
        if (child->isWidgetType())
            children.emplace_back(static_cast<QWidget*>(child));
    for (const auto& child : children)
        if (child)
            SendDestroy(child);
}

void UnbindTree(QWidget* widget) {
    UnbindWidget(widget);
    for (QWidget* child : widget->findChildren<QWidget*>())
        UnbindWidget(child);
}
} // namespace

CWnd* WndOf(const QObject* widget) {
    if (!widget)
        return nullptr;
    return static_cast<CWnd*>(widget->property(kWndProperty).value<void*>());
}

void BindWidget(CWnd& wnd, QWidget* widget) { widget->setProperty(kWndProperty, QVariant::fromValue<void*>(&wnd)); }

void UnbindWidget(QWidget* widget) {
    if (widget)
        widget->setProperty(kWndProperty, QVariant());
}

QWidget* WidgetOf(const CWnd& wnd) { return wnd.State() ? wnd.State()->widget.data() : nullptr; }

QWidget* ClientOf(const CWnd& wnd) {
    if (!wnd.State())
        return nullptr;
    return wnd.State()->client ? wnd.State()->client.data() : wnd.State()->widget.data();
}

QWidget* ControlOf(const CWnd& wnd, int id) {
    QWidget* client = ClientOf(wnd);
    const int tplId = wnd.State() && wnd.State()->tpl ? wnd.State()->tpl->id : 0;
    if (!client)
        qFatal("control %d looked up in window %d, which does not exist", id, tplId);
    if (const auto found = wnd.State()->controls.find(id); found != wnd.State()->controls.end() && found->second)
        return found->second;
    QWidget* control = nullptr;
    for (QWidget* candidate : client->findChildren<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly)) {
        // A child window (a page) is no control of its parent's template.
        if (!qobject_cast<ChildWindow*>(candidate)) {
            control = candidate;
            break;
        }
    }
    if (!control)
        qFatal("template %d has no control %d", tplId, id);
    return control;
}

void SendCommand(QWidget* window, int id) {
    if (IsWaitingForChild())
        return;
    if (CWnd* wnd = WndOf(window))
        wnd->OnCommand(static_cast<UINT>(id));
}

void DestroyWidgetOf(CWnd& wnd) {
    WindowState* state = wnd.State();
    if (!state || !state->widget)
        return;
    QPointer<QWidget> widget = state->widget;
    SendDestroy(widget);
    if (!widget)
        return;
    UnbindTree(widget);
    if (state->ownsWidget)
        delete widget.data();
    state->widget = nullptr;
    state->client = nullptr;
}

} // namespace gui

using gui::WidgetOf;

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The platform's class destroys a window still alive when its object
    // goes; the handlers of a derived class are gone by now.
    gui::DestroyWidgetOf(*this);
    DetachState();
}

void CWnd::AttachState(std::unique_ptr<gui::WindowState> state) {
    DetachState();
    m_pState = std::move(state);
}

void CWnd::DetachState() {
    if (m_pState && m_pState->widget)
        gui::UnbindWidget(m_pState->widget);
    m_pState.reset();
}

bool CWnd::IsWindow() const { return WidgetOf(*this) != nullptr; }

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    const BOOL wasVisible = !widget->isHidden();
    widget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    const bool wasDisabled = widget->testAttribute(Qt::WA_ForceDisabled);
    widget->setEnabled(bEnable != FALSE);
    if (wasDisabled == (bEnable != FALSE))
        OnEnable(bEnable);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* widget = WidgetOf(*this);
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = WidgetOf(*this);
    return widget && widget->isVisible();
}

BOOL CWnd::DestroyWindow() {
    if (!IsWindow())
        return FALSE;
    gui::DestroyWidgetOf(*this);
    return TRUE;
}

CString CWnd::GetWindowText() const {
    QWidget* widget = WidgetOf(*this);
    return widget ? CString(widget->windowTitle().toStdString()) : CString();
}

void CWnd::SetWindowText(const char* text) {
    if (QWidget* widget = WidgetOf(*this))
        widget->setWindowTitle(QString::fromUtf8(text));
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    QWidget* owner = WidgetOf(*this);
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(QString::fromUtf8(caption ? caption : "Error"));
    box.setText(QString::fromUtf8(text ? text : ""));
    box.setIcon((type & 0xF0) == MB_ICONWARNING ? QMessageBox::Warning : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.setObjectName("messagebox");
    box.exec();
    return IDOK;
}
