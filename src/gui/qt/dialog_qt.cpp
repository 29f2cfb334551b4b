#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "gui/app.h"
#include "gui/backend.h"
#include "gui/dialog.h"
#include "gui/qt/state.h"
#include "gui/qt/widgets.h"

namespace gui {
void DestroyWidgetOf(CWnd& wnd);
}

using gui::ControlOf;
using gui::WidgetOf;

namespace {

bool Has(res::Style style, res::Style bit) { return (style & bit) == bit; }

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
    if (auto* edit = qobject_cast<gui::SingleLineEdit*>(control))
        return edit->Bytes();
    return ControlText(control).toStdString();
}

void SetControlText(QWidget* control, std::string_view bytes) {
    const QSignalBlocker quiet(control);
    if (auto* edit = qobject_cast<gui::SingleLineEdit*>(control)) {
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

} // namespace

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    if (!m_pTemplate || IsWindow())
        return FALSE;
    const res::DialogTemplate& tpl = *m_pTemplate;
    auto owned = std::make_unique<gui::WindowState>();
    gui::WindowState* state = owned.get();
    state->owner = this;
    state->ownsWidget = true;
    state->tpl = &tpl;
    AttachState(std::move(owned));

    if (Has(tpl.style, WS_CHILD)) {
        QWidget* parentClient = pParentWnd ? gui::ClientOf(*pParentWnd) : nullptr;
        if (!parentClient)
            return FALSE;
        auto* child = new gui::ChildWindow(parentClient, Has(tpl.style, WS_BORDER));
        child->setObjectName(QString::number(tpl.id));
        child->hide();
        state->widget = child;
        state->client = child;
        gui::BindWidget(*this, child);
        // The template's rectangle is the client area, in the child's own
        // dialog units; a border lies outside it.
        const gui::BaseUnits units = gui::RenderControls(tpl, child, *state);
        const int border = child->BorderWidth();
        child->setGeometry(gui::DluToPixelsX(tpl.x, units) - border, gui::DluToPixelsY(tpl.y, units) - border,
                           gui::DluToPixelsX(tpl.cx, units) + 2 * border,
                           gui::DluToPixelsY(tpl.cy, units) + 2 * border);
        child->raise();
    } else {
        CWnd* owner = pParentWnd ? pParentWnd : AfxGetThread()->GetMainWnd();
        QWidget* ownerWidget = owner && owner != this ? WidgetOf(*owner) : nullptr;
        gui::InstallKeyPreTranslator();
        auto* window = new gui::DialogWindow(ownerWidget ? ownerWidget->window() : nullptr);
        window->setObjectName(QString::number(tpl.id));
        window->setWindowTitle(QString::fromUtf8(tpl.caption ? tpl.caption : ""));
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (Has(tpl.style, WS_SYSMENU))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!Has(tpl.style, DS_MODALFRAME))
            flags |= Qt::WindowMinMaxButtonsHint;
        window->setWindowFlags(flags);
        state->widget = window;
        gui::BindWidget(*this, window);

        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* client = new QWidget(window);
        client->setObjectName("client");
        layout->addWidget(client);
        state->client = client;
        if (tpl.menuId != 0) {
            if (const res::MenuTemplate* menu = res::FindMenu(tpl.menuId)) {
                state->menuState = gui::BuildMenuBar(*menu, window, *this);
                state->menu = std::make_unique<CMenu>(state->menuState.get());
                layout->setMenuBar(state->menuState->bar);
            }
        }
        const gui::BaseUnits units = gui::RenderControls(tpl, client, *state);
        // The template's size is the client area below the menu bar.
        client->setFixedSize(gui::DluToPixelsX(tpl.cx, units), gui::DluToPixelsY(tpl.cy, units));
        if (Has(tpl.style, DS_MODALFRAME))
            layout->setSizeConstraint(QLayout::SetFixedSize);
        window->setFont(client->font());
        if (modal)
            window->setWindowModality(Qt::ApplicationModal);
    }

    // A child created hidden (a page) takes no focus from the dialog it sits in.
    const bool takesFocus = !Has(tpl.style, WS_CHILD) || Has(tpl.style, WS_VISIBLE);
    if (OnInitDialog() && state->widget && takesFocus) {
        // Focus goes to the first control that takes it, as the platform does.
        if (QWidget* client = gui::ClientOf(*this))
            if (QWidget* first = gui::FirstTabStop(client))
                first->setFocus(Qt::OtherFocusReason);
    }
    if (state->widget && Has(tpl.style, WS_VISIBLE) && !modal)
        state->widget->show();
    return state->widget ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bEnded = false;
    if (!CreateFromTemplate(m_pParentWnd, true))
        return -1;
    auto* window = qobject_cast<gui::DialogWindow*>(WidgetOf(*this));
    if (window && !m_bEnded)
        window->exec();
    const INT_PTR result = m_nModalResult;
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* window = qobject_cast<gui::DialogWindow*>(WidgetOf(*this)))
        window->done(nResult);
}

CString CWnd::GetDlgItemText(int nID) const { return CString(ControlBytes(ControlOf(*this, nID))); }

void CWnd::SetDlgItemText(int nID, const char* text) { SetControlText(ControlOf(*this, nID), text); }

namespace {
QAbstractButton* ButtonOf(const CWnd& wnd, int id) {
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(wnd, id));
    if (!button)
        qFatal("control %d is not a check box", id);
    return button;
}
} // namespace

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ButtonOf(*this, nIDButton)->isChecked() ? 1 : 0; }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    QAbstractButton* button = ButtonOf(*this, nIDButton);
    // An exclusive group refuses to clear its checked button; the platform's
    // radio buttons can all be clear.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    {
        const QSignalBlocker quiet(button);
        button->setChecked(nCheck != 0);
    }
    if (group)
        gui::SyncRadioTabStop(button);
    if (exclusive)
        group->setExclusive(true);
}

const res::DialogTemplate* gui::TemplateOf(const CWnd& wnd) { return wnd.State() ? wnd.State()->tpl : nullptr; }

void gui::GotoControl(CWnd& wnd, int id) {
    QWidget* control = ControlOf(wnd, id);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.IsWindow())
        return;
    QWidget* control = ControlOf(*pDX->m_pDlgWnd, nIDC);
    auto owned = std::make_unique<gui::WindowState>();
    gui::WindowState* state = owned.get();
    state->owner = &rControl;
    state->widget = control;
    state->ownsWidget = false;
    rControl.AttachState(std::move(owned));
    gui::BindWidget(rControl, control);
}
