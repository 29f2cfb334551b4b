// The rest of the platform, where there is no desktop: no message loop, no
// icons to draw, no keys, no Open dialog a user could answer, no session to
// end, and no window to keep painted while a child runs.
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "gui/app.h"
#include "gui/dc.h"
#include "gui/dialog.h"
#include "gui/dialog_units.h"
#include "gui/filedialog.h"
#include "gui/none/state.h"
#include "gui/wait.h"
#include "res/icons.h"

namespace gui {
namespace {
// The base units of 8-point "MS Sans Serif" at 96 dots per inch.
constexpr BaseUnits kUnits{6, 13};
constexpr int kIconSize = 32;
} // namespace

int RunMessageLoop() { return 0; }

bool IsFolder(const char* path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The caller's own wait for the child blocks instead.
void WaitWhileResponsive(std::intptr_t) { const WaitScope waiting; }

// No loop to post to, and no user to ask during a wait: the close at once.
void PostClose(CWnd& wnd) { wnd.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

} // namespace gui

void AfxWinInit(int&, char**) {}
void AfxWinTerm() {}
void AfxEndSessionWhen(std::intptr_t) {}

HICON AfxLoadIcon(UINT nIDResource) {
    static std::map<UINT, HICON__> icons;
    if (res::FindIcon(static_cast<int>(nIDResource)).empty())
        return nullptr;
    return &icons.try_emplace(nIDResource, HICON__{static_cast<int>(nIDResource)}).first->second;
}

int GetSystemMetrics(int nIndex) { return nIndex == SM_CXICON || nIndex == SM_CYICON ? gui::kIconSize : 0; }
short GetKeyState(int) { return 0; }

namespace {
// The system commands being handled, innermost last, for Default().
std::vector<std::pair<const CWnd*, WPARAM>> g_sysCommands;
} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND) {
        g_sysCommands.emplace_back(this, wParam);
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        g_sysCommands.pop_back();
    } else if (message == WM_QUERYDRAGICON) {
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    }
    return 0;
}

// The close box's command ends a dialog as Escape does; no window here can
// be minimised or maximised.
LRESULT CWnd::Default() {
    if (g_sysCommands.empty() || g_sysCommands.back().first != this ||
        (g_sysCommands.back().second & 0xFFF0) != SC_CLOSE)
        return 0;
    if (auto* dialog = dynamic_cast<CDialog*>(this); dialog && IsWindow())
        dialog->OnCommand(IDCANCEL);
    return 0;
}

BOOL CWnd::IsIconic() const { return FALSE; }

void CWnd::GetClientRect(CRect* lpRect) const {
    const gui::WindowState* state = gui::LiveState(*this);
    const res::DialogTemplate* tpl = state ? state->tpl : nullptr;
    *lpRect = CRect{0, 0, tpl ? gui::DluToPixelsX(tpl->cx, gui::kUnits) : 0,
                    tpl ? gui::DluToPixelsY(tpl->cy, gui::kUnits) : 0};
}

BOOL CWnd::GotoFirstDlgTabItem() {
    const gui::WindowState* state = gui::LiveState(*this);
    if (!state)
        return FALSE;
    for (const gui::Control& control : state->controls)
        if (gui::HasStyle(control.tpl->style, WS_TABSTOP) && control.visible && control.enabled)
            return TRUE;
    return FALSE;
}

CPaintDC::CPaintDC(CWnd*) {}
CPaintDC::~CPaintDC() = default;
BOOL CPaintDC::DrawIcon(int, int, HICON) { return FALSE; }

// No user picks a file: cancelled where it would have started.
INT_PTR CFileDialog::DoModal() {
    EndIn(InitialFolder());
    return IDCANCEL;
}
