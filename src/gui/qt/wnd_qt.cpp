// CWnd over a widget: a window's widget and client area, the controls of its
// template found by number, their texts and check states, the message being
// handled for Default(), and the destroy sequence of the platform.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QVariant>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

namespace gui {

namespace {
// A bound widget carries a pointer to its CWnd in a dynamic property, and the CWnd's state points
// back at the widget, so lookups run both ways. Calls on a CWnd start from WidgetOf or ControlOf;
// without a widget the window calls do nothing or return an empty result, while a missing control
// goes to NoSuchControl. Destruction keeps a fixed order: the OnDestroy handlers, unbinding,
// deletion, then clearing the state. Texts and check states of controls are set with the control's
// own signals blocked.
constexpr char kWndProperty[] = "cvfWnd";

// Pre-order: a window hears of its destruction before its children do, while
// every widget still exists. Handlers may destroy windows below them (the
// main dialog deletes its pages), hence the guarded pointers.
void SendDestroy(QWidget* widget) {
    // Turns null if OnDestroy deletes this very widget; its children are gone with it, so the walk
    // stops there.
    QPointer<QWidget> guard(widget);
    if (CWnd* wnd = WndOf(widget))
        wnd->OnDestroy();
    if (!guard)
        return;
    // The list is copied before any child is told, because a handler run further down can delete
    // siblings and change the live list. Entries deleted meanwhile read as null and are skipped.
    std::vector<QPointer<QWidget>> children;
    for (QObject* child : guard->children())
        if (child->isWidgetType())
            children.emplace_back(static_cast<QWidget*>(child));
    for (const auto& child : children)
        if (child)
            SendDestroy(child);
}

void UnbindTree(QWidget* widget) {
    // findChildren searches the whole subtree by default, so after this WndOf finds no CWnd from
    // any widget in it.
    UnbindWidget(widget);
    for (QWidget* child : widget->findChildren<QWidget*>())
        UnbindWidget(child);
}

// The messages being handled, innermost last: Default() acts on the top one.
std::vector<CurrentMessage> g_messages;

// The text of a control, whatever kind it is.
QString ControlText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return control->property("text").toString();
}

// The same as bytes: an edit gives back what it was set to while its text is
// unchanged, whatever the encoding.
std::string ControlBytes(QWidget* control) {
    // Tried before ControlText, which would take the edit for a plain QLineEdit and return its
    // text re-encoded.
    if (auto* edit = qobject_cast<SingleLineEdit*>(control))
        return edit->Bytes();
    return ControlText(control).toStdString();
}

void SetControlText(QWidget* control, std::string_view bytes) {
    // Keeps slots connected to the control's signals from running for a change made by code. The
    // blocker restores the earlier state on either way out.
    const QSignalBlocker quiet(control);
    if (auto* edit = qobject_cast<SingleLineEdit*>(control)) {
        edit->SetBytes(bytes);
        return;
    }
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else
        control->setProperty("text", text);
}

QAbstractButton* ButtonOf(const CWnd& wnd, int id) {
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(wnd, id));
    // Callers use the result without a check of their own, so a control of another kind has to
    // stop here.
    if (!button)
        Fatal("control %d is not a check box", id);
    return button;
}
} // namespace

// Scopes must end in the reverse order of their creation, since the destructor removes whatever
// entry is last.
MessageScope::MessageScope(CWnd* wnd, UINT message, WPARAM wParam) { g_messages.push_back({wnd, message, wParam}); }

MessageScope::~MessageScope() { g_messages.pop_back(); }

// Only the innermost message counts: while a nested one is being handled, asking for the outer one
// gives nullptr. The result points into g_messages, so it holds only until the next MessageScope
// begins or this one ends.
const CurrentMessage* CurrentMessageOf(const CWnd* wnd, UINT message) {
    if (g_messages.empty() || g_messages.back().wnd != wnd || g_messages.back().message != message)
        return nullptr;
    return &g_messages.back();
}

CWnd* WndOf(const QObject* widget) {
    if (!widget)
        return nullptr;
    // A widget without the property yields an invalid QVariant, whose pointer value is null, so
    // unbound widgets need no separate test.
    return static_cast<CWnd*>(widget->property(kWndProperty).value<void*>());
}

void BindWidget(CWnd& wnd, QWidget* widget) { widget->setProperty(kWndProperty, QVariant::fromValue<void*>(&wnd)); }

void UnbindWidget(QWidget* widget) {
    // Setting an invalid QVariant removes a dynamic property altogether.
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
    if (!client)
        NoSuchControl(wnd, id);
    // An entry whose pointer is null is passed over and the search below runs instead.
    if (const auto found = wnd.State()->controls.find(id); found != wnd.State()->controls.end() && found->second)
        return found->second;
    QWidget* control = nullptr;
    // Controls carry their number as object name: id 1001 matches a direct child named "1001".
    // Deeper widgets are not considered, so equal numbers on a nested page do not clash.
    for (QWidget* candidate : client->findChildren<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly)) {
        // A child window (a page) is no control of its parent's template.
        if (!qobject_cast<ChildWindow*>(candidate)) {
            control = candidate;
            break;
        }
    }
    if (!control)
        NoSuchControl(wnd, id);
    return control;
}

void SendCommand(QWidget* window, int id) {
    // A command raised while a child program is waited for is dropped, not queued.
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
    // A handler may have deleted the widget itself; then nothing is left to unbind or delete.
    if (!widget)
        return;
    // Comes before the deletion, so that nothing running while the widgets are torn down can reach
    // a CWnd through them.
    UnbindTree(widget);
    // A widget not owned lives on unbound. Either way the CWnd ends without a widget, and IsWindow
    // turns false.
    if (state->ownsWindow)
        delete widget.data();
    state->widget = nullptr;
    state->client = nullptr;
}

// The widget can outlive this state, and must not lead to a CWnd that may be gone.
WindowState::~WindowState() { UnbindWidget(widget); }

void ReleaseWindow(CWnd& wnd) { DestroyWidgetOf(wnd); }

void AttachControl(CWnd& control, const CWnd& dialog, int id) {
    QWidget* widget = ControlOf(dialog, id);
    AttachNewState(control, nullptr, false).widget = widget;
    BindWidget(control, widget);
}

void GotoControl(CWnd& wnd, int id) {
    QWidget* control = ControlOf(wnd, id);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

} // namespace gui

using gui::WidgetOf;

bool CWnd::IsWindow() const { return WidgetOf(*this) != nullptr; }

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    // isHidden looks at the widget's own flag, so a page that is shown inside a hidden parent
    // still counts as visible here. IsWindowVisible differs: it needs the ancestors visible too.
    const BOOL wasVisible = !widget->isHidden();
    widget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* widget = WidgetOf(*this);
    if (!widget)
        return FALSE;
    // The widget's own disabled flag; isEnabled would also be false merely because a parent is
    // disabled.
    const bool wasDisabled = widget->testAttribute(Qt::WA_ForceDisabled);
    widget->setEnabled(bEnable != FALSE);
    // True only on a real change: disabled before and bEnable TRUE gives true == true, so OnEnable
    // runs; enabled before and bEnable TRUE gives false == true, so it does not.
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

CString CWnd::GetDlgItemText(int nID) const { return CString(gui::ControlBytes(gui::ControlOf(*this, nID))); }

void CWnd::SetDlgItemText(int nID, const char* text) { gui::SetControlText(gui::ControlOf(*this, nID), text); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return gui::ButtonOf(*this, nIDButton)->isChecked() ? 1 : 0; }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    QAbstractButton* button = gui::ButtonOf(*this, nIDButton);
    // An exclusive group refuses to clear its checked button; the platform's
    // radio buttons can all be clear.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    {
        // While exclusivity is off, checking this button leaves the others in its group as they
        // are; each is cleared by a call of its own.
        const QSignalBlocker quiet(button);
        button->setChecked(nCheck != 0);
    }
    if (group)
        gui::SyncRadioTabStop(button);
    if (exclusive)
        group->setExclusive(true);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    QWidget* owner = WidgetOf(*this);
    // A dialog's parent should be a top-level window, and this CWnd may be a page or a control.
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(QString::fromUtf8(caption ? caption : "Error"));
    box.setText(QString::fromUtf8(text ? text : ""));
    // The mask keeps only the icon bits: 0x31 & 0xF0 is 0x30, a warning. Other icon values show as
    // information.
    box.setIcon((type & 0xF0) == MB_ICONWARNING ? QMessageBox::Warning : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.setObjectName("messagebox");
    box.exec();
    return IDOK;
}

LRESULT CWnd::Default() {
    // Acts only while this window's own WM_SYSCOMMAND is the innermost message; otherwise Default
    // returns 0 and does nothing.
    const gui::CurrentMessage* current = gui::CurrentMessageOf(this, WM_SYSCOMMAND);
    QWidget* widget = gui::WidgetOf(*this);
    if (!current || !widget)
        return 0;
    QWidget* window = widget->window();
    // The low four bits are cleared before comparing: 0xF063 becomes 0xF060, SC_CLOSE.
    switch (current->wParam & 0xFFF0) {
    case SC_CLOSE:
        if (auto* dialog = qobject_cast<gui::DialogWindow*>(window))
            dialog->reject();
        break;
    case SC_MINIMIZE:
        window->showMinimized();
        break;
    case SC_MAXIMIZE:
        window->showMaximized();
        break;
    case SC_RESTORE:
        window->showNormal();
        break;
    default:
        break;
    }
    return 0;
}
