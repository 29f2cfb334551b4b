// Windows as records: made from their templates, destroyed parent first,
// their controls' texts and check states held as data; modal dialogs run
// without a user (headless.h).
#include <algorithm>
#include <utility>

#include "gui/dialog.h"
#include "gui/none/headless.h"
#include "gui/none/state.h"
#include "gui/tabctrl.h"

namespace gui {

namespace {
// Keeps windows as records whose alive flag decides whether they exist. Creation fills the record
// from the template and runs OnInitDialog last; destruction first tells the whole tree while the
// records still answer, then marks them dead and unlinks them. A bound control keeps no text or
// flags of its own: reads and writes go through its pointer into the dialog's control list. The
// hook stored here plays the user inside DoModal and stays set until it is replaced.
std::function<void(CDialog&)> g_modalHook;

// Pre-order, as the platform does: a window hears of its destruction before
// its children, which a handler may delete meanwhile.
void SendDestroy(CWnd& wnd) {
    wnd.OnDestroy();
    // Looked up only after OnDestroy, since the handler may itself have ended the window.
    WindowState* state = LiveState(wnd);
    if (!state)
        return;
    // Walks a copy because handlers can change the list. A child that has left the live list
    // meanwhile is only compared by address, never dereferenced.
    for (CWnd* child : std::vector<CWnd*>(state->children))
        if (std::find(state->children.begin(), state->children.end(), child) != state->children.end())
            SendDestroy(*child);
}

void Forget(CWnd& wnd) {
    WindowState* state = wnd.State();
    if (!state || !state->alive)
        return;
    state->alive = false;
    // A copy again: each child's Forget erases that child from this very list.
    for (CWnd* child : std::vector<CWnd*>(state->children))
        Forget(*child);
    if (state->parent)
        if (WindowState* parent = state->parent->State())
            std::erase(parent->children, &wnd);
    state->children.clear();
    state->bound = nullptr;
}

void Destroy(CWnd& wnd) {
    if (!LiveState(wnd))
        return;
    // The handlers run before anything is marked dead, so OnDestroy can still read texts and check
    // states.
    SendDestroy(wnd);
    Forget(wnd);
}

void Adopt(CWnd& parent, CWnd& child) {
    child.State()->parent = &parent;
    parent.State()->children.push_back(&child);
}

Control& ButtonOf(const CWnd& wnd, int id) {
    Control& control = ControlOf(wnd, id);
    const res::ControlKind kind = control.tpl->kind;
    if (kind != res::ControlKind::CheckBox && kind != res::ControlKind::RadioButton &&
        kind != res::ControlKind::PushButton)
        Fatal("control %d is not a check box", id);
    return control;
}
} // namespace

void none::SetModalHook(std::function<void(CDialog&)> hook) { g_modalHook = std::move(hook); }

std::vector<std::string>& none::MessageLog() {
    static std::vector<std::string> log;
    return log;
}

WindowState* LiveState(const CWnd& wnd) {
    WindowState* state = wnd.State();
    return state && state->alive ? state : nullptr;
}

Control& ControlOf(const CWnd& wnd, int id) {
    WindowState* state = LiveState(wnd);
    if (!state)
        NoSuchControl(wnd, id);
    // With duplicate ids the first control in template order wins.
    for (Control& control : state->controls)
        if (control.tpl->id == id)
            return control;
    NoSuchControl(wnd, id);
}

void ReleaseWindow(CWnd& wnd) {
    // A window that owns its record's window gets OnDestroy through Destroy; a bound control is
    // only unlinked, and its text and flags stay with the dialog. The record must exist, as it is
    // read without a check.
    if (wnd.State()->ownsWindow)
        Destroy(wnd);
    else
        Forget(wnd);
}

void AttachControl(CWnd& control, const CWnd& dialog, int id) {
    Control& bound = ControlOf(dialog, id);
    WindowState& state = AttachNewState(control, nullptr, false);
    state.alive = true;
    // This points into the dialog's controls vector, which is filled before OnInitDialog. Adding
    // controls later could reallocate it and leave bound controls dangling.
    state.bound = &bound;
    Adopt(const_cast<CWnd&>(dialog), control);
}

// There is no focus to move; the lookup remains so that an unknown id still aborts.
void GotoControl(CWnd& wnd, int id) { ControlOf(wnd, id); }

} // namespace gui

using gui::LiveState;

bool CWnd::IsWindow() const { return LiveState(*this) != nullptr; }

BOOL CWnd::ShowWindow(int nCmdShow) {
    gui::WindowState* state = LiveState(*this);
    if (!state)
        return FALSE;
    bool& visible = state->bound ? state->bound->visible : state->visible;
    const BOOL was = visible ? TRUE : FALSE;
    visible = nCmdShow != SW_HIDE;
    return was;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    gui::WindowState* state = LiveState(*this);
    if (!state)
        return FALSE;
    bool& enabled = state->bound ? state->bound->enabled : state->enabled;
    const bool wasDisabled = !enabled;
    enabled = bEnable != FALSE;
    // Equal values mean a change, as one flag is the old state negated: disabled then enabled is
    // true == true. Enabling an enabled window compares false with true and sends no OnEnable.
    if (wasDisabled == enabled)
        OnEnable(bEnable);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    gui::WindowState* state = LiveState(*this);
    return state && (state->bound ? state->bound->enabled : state->enabled);
}

BOOL CWnd::IsWindowVisible() const {
    gui::WindowState* state = LiveState(*this);
    // Only the window's own flag counts: a visible control in a hidden dialog still reports TRUE.
    return state && (state->bound ? state->bound->visible : state->visible);
}

BOOL CWnd::DestroyWindow() {
    if (!IsWindow())
        return FALSE;
    gui::Destroy(*this);
    return TRUE;
}

CString CWnd::GetWindowText() const {
    gui::WindowState* state = LiveState(*this);
    return state ? CString(state->bound ? state->bound->text : state->text) : CString();
}

void CWnd::SetWindowText(const char* text) {
    if (gui::WindowState* state = LiveState(*this))
        (state->bound ? state->bound->text : state->text) = text ? text : "";
}

// Unlike GetWindowText, which gives an empty string for a dead window, this aborts when the window
// or the control is missing.
CString CWnd::GetDlgItemText(int nID) const { return CString(gui::ControlOf(*this, nID).text); }

void CWnd::SetDlgItemText(int nID, const char* text) { gui::ControlOf(*this, nID).text = text ? text : ""; }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return gui::ButtonOf(*this, nIDButton).checked ? 1 : 0; }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { gui::ButtonOf(*this, nIDButton).checked = nCheck != 0; }

int CWnd::MessageBox(const char* text, const char*, UINT) {
    gui::none::MessageLog().emplace_back(text ? text : "");
    return IDOK;
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, bool modal) {
    if (!m_pTemplate || IsWindow())
        return FALSE;
    const res::DialogTemplate& tpl = *m_pTemplate;
    const bool child = gui::HasStyle(tpl.style, WS_CHILD);
    // Checked before a record is attached, so a child refused for want of a live parent leaves
    // nothing behind.
    if (child && !(pParentWnd && pParentWnd->IsWindow()))
        return FALSE;
    gui::WindowState& state = gui::AttachNewState(*this, &tpl, true);
    state.alive = true;
    state.modal = modal;
    state.text = tpl.caption ? tpl.caption : "";
    // A modal dialog counts as visible even without WS_VISIBLE.
    state.visible = modal || gui::HasStyle(tpl.style, WS_VISIBLE);
    for (const res::ControlTemplate& control : tpl.controls) {
        gui::Control& made = state.controls.emplace_back(&control);
        made.text = control.caption ? control.caption : "";
        made.visible = gui::HasStyle(control.style, WS_VISIBLE);
        made.enabled = !gui::HasStyle(control.style, WS_DISABLED);
    }
    // Only child windows join the parent's list; destroying the parent does not reach a top-level
    // dialog created with it.
    if (child)
        gui::Adopt(*pParentWnd, *this);
    if (const res::MenuTemplate* menu = tpl.menuId != 0 ? res::FindMenu(tpl.menuId) : nullptr) {
        state.menuState = gui::BuildMenu(menu->popups);
        state.menu = std::make_unique<CMenu>(state.menuState.get());
    }
    // Must come last, as handlers may bind controls, use the menu or even destroy the window,
    // which is why the result is asked afresh below.
    OnInitDialog();
    return IsWindow() ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bEnded = false;
    // Also fails when OnInitDialog destroyed the window; -1 is then returned even if EndDialog had
    // set a result.
    if (!CreateFromTemplate(m_pParentWnd, true))
        return -1;
    // An EndDialog call in OnInitDialog skips both the hook and the cancel.
    if (!m_bEnded && gui::g_modalHook)
        gui::g_modalHook(*this);
    if (!m_bEnded)
        OnCommand(IDCANCEL);
    // Taken before the window goes, so that an OnDestroy handler cannot alter it. It is still -1
    // if IDCANCEL did not end the dialog.
    const INT_PTR result = m_nModalResult;
    DestroyWindow();
    return result;
}

// Only records the result; the window stays alive until DoModal destroys it, so code after this
// call can still use its controls.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
}

int CTabCtrl::GetItemCount() const {
    gui::WindowState* state = LiveState(*this);
    return state && state->bound ? static_cast<int>(state->bound->tabs.size()) : 0;
}

int CTabCtrl::InsertItem(int nItem, const char* text) {
    gui::WindowState* state = LiveState(*this);
    if (!state || !state->bound || nItem < 0)
        return -1;
    auto& tabs = state->bound->tabs;
    // Positions past the end append: with two tabs, nItem 9 inserts at 2 and returns 2.
    const auto at = std::min(static_cast<std::size_t>(nItem), tabs.size());
    tabs.insert(tabs.begin() + static_cast<std::ptrdiff_t>(at), text ? text : "");
    // The first tab inserted becomes the selected one.
    if (state->bound->curSel < 0)
        state->bound->curSel = 0;
    return static_cast<int>(at);
}

int CTabCtrl::GetCurSel() const {
    gui::WindowState* state = LiveState(*this);
    return state && state->bound ? state->bound->curSel : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
    gui::WindowState* state = LiveState(*this);
    if (!state || !state->bound || nItem < 0 || nItem >= static_cast<int>(state->bound->tabs.size()))
        return -1;
    // Returns the previous selection: with three tabs and 0 selected, SetCurSel(2) returns 0,
    // while SetCurSel(3) returns -1 and changes nothing.
    return std::exchange(state->bound->curSel, nItem);
}
