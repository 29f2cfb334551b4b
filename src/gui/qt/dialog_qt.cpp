// Dialogs as widgets: a top-level template becomes a DialogWindow with its
// menu bar and client area, a child template (a page) a ChildWindow inside
// its parent's client area; the controls are rendered from the template
// (template_qt.cpp) and modal dialogs run in QDialog::exec.
#include <QMenuBar>
#include <QVBoxLayout>

#include <memory>

#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

using gui::HasStyle;

namespace {

// A page: a plain widget in its parent's client area, shown only when asked.
// The template's rectangle is the client area, in the child's own dialog
// units; a border lies outside it.
bool CreateChildWindow(CDialog& dlg, const res::DialogTemplate& tpl, CWnd* pParentWnd, gui::WindowState& state) {
    QWidget* parentClient = pParentWnd ? gui::ClientOf(*pParentWnd) : nullptr;
    if (!parentClient)
        return false;
    auto* child = new gui::ChildWindow(parentClient, HasStyle(tpl.style, WS_BORDER));
    child->setObjectName(QString::number(tpl.id));
    child->hide();
    state.widget = child;
    state.client = child;
    gui::BindWidget(dlg, child);
    const gui::BaseUnits units = gui::RenderControls(tpl, child, state);
    const int border = child->BorderWidth();
    child->setGeometry(gui::DluToPixelsX(tpl.x, units) - border, gui::DluToPixelsY(tpl.y, units) - border,
                       gui::DluToPixelsX(tpl.cx, units) + 2 * border, gui::DluToPixelsY(tpl.cy, units) + 2 * border);
    child->raise();
    return true;
}

// The frame the styles ask for: a close box with the system menu, and the
// minimise and maximise boxes unless the frame is a modal one.
Qt::WindowFlags FrameFlags(const res::DialogTemplate& tpl) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasStyle(tpl.style, WS_SYSMENU))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!HasStyle(tpl.style, DS_MODALFRAME))
        flags |= Qt::WindowMinMaxButtonsHint;
    return flags;
}

// A top-level window owned by the window it belongs to, titled with the
// template's caption.
gui::DialogWindow* MakeDialogWindow(CDialog& dlg, const res::DialogTemplate& tpl, CWnd* pParentWnd) {
    CWnd* owner = gui::OwnerWindow(pParentWnd, &dlg);
    QWidget* ownerWidget = owner ? gui::WidgetOf(*owner) : nullptr;
    gui::InstallKeyPreTranslator();
    auto* window = new gui::DialogWindow(ownerWidget ? ownerWidget->window() : nullptr);
    window->setObjectName(QString::number(tpl.id));
    window->setWindowTitle(QString::fromUtf8(tpl.caption ? tpl.caption : ""));
    window->setWindowFlags(FrameFlags(tpl));
    return window;
}

// The template's menu, as the window's menu bar above the client area.
void AttachMenuBar(CWnd& wnd, const res::DialogTemplate& tpl, QVBoxLayout& layout, gui::WindowState& state) {
    const res::MenuTemplate* menu = tpl.menuId != 0 ? res::FindMenu(tpl.menuId) : nullptr;
    if (!menu)
        return;
    state.menuState = gui::BuildMenuBar(*menu, state.widget, wnd);
    state.menu = std::make_unique<CMenu>(state.menuState.get());
    layout.setMenuBar(state.menuState->bar);
}

void CreateTopLevelWindow(CDialog& dlg, const res::DialogTemplate& tpl, CWnd* pParentWnd, bool modal,
                          gui::WindowState& state) {
    gui::DialogWindow* window = MakeDialogWindow(dlg, tpl, pParentWnd);
    state.widget = window;
    gui::BindWidget(dlg, window);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new QWidget(window);
    client->setObjectName("client");
    layout->addWidget(client);
    state.client = client;
    AttachMenuBar(dlg, tpl, *layout, state);
    const gui::BaseUnits units = gui::RenderControls(tpl, client, state);
    // The template's size is the client area below the menu bar.
    client->setFixedSize(gui::DluToPixelsX(tpl.cx, units), gui::DluToPixelsY(tpl.cy, units));
    if (HasStyle(tpl.style, DS_MODALFRAME))
        layout->setSizeConstraint(QLayout::SetFixedSize);
    window->setFont(client->font());
    if (modal)
        window->setWindowModality(Qt::ApplicationModal);
}

// OnInitDialog, then the focus to the first control that takes it, as the
// platform gives it, unless OnInitDialog placed it (FALSE). A child created
// hidden (a page) takes no focus from the dialog it sits in.
void InitDialog(CDialog& dlg, const res::DialogTemplate& tpl, const gui::WindowState& state) {
    const bool takesFocus = !HasStyle(tpl.style, WS_CHILD) || HasStyle(tpl.style, WS_VISIBLE);
    if (!dlg.OnInitDialog() || !state.widget || !takesFocus)
        return;
    if (QWidget* client = gui::ClientOf(dlg))
        if (QWidget* first = gui::FirstTabStop(client))
            first->setFocus(Qt::OtherFocusReason);
}

} // namespace

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    if (!m_pTemplate || IsWindow())
        return FALSE;
    const res::DialogTemplate& tpl = *m_pTemplate;
    gui::WindowState& state = gui::AttachNewState(*this, &tpl, true);
    if (HasStyle(tpl.style, WS_CHILD)) {
        if (!CreateChildWindow(*this, tpl, pParentWnd, state))
            return FALSE;
    } else {
        CreateTopLevelWindow(*this, tpl, pParentWnd, modal, state);
    }
    InitDialog(*this, tpl, state);
    if (state.widget && HasStyle(tpl.style, WS_VISIBLE) && !modal)
        state.widget->show();
    return state.widget ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bEnded = false;
    if (!CreateFromTemplate(m_pParentWnd, true))
        return -1;
    auto* window = qobject_cast<gui::DialogWindow*>(gui::WidgetOf(*this));
    if (window && !m_bEnded)
        window->exec();
    const INT_PTR result = m_nModalResult;
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* window = qobject_cast<gui::DialogWindow*>(gui::WidgetOf(*this)))
        window->done(nResult);
}
