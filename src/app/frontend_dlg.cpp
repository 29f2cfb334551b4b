/*
 * Runs the main window: a tab strip over a set of pages, a menu for picking and configuring IWADs,
 * and the OK button that starts the engine. The constructor makes the page objects, and
 * OnInitDialog gives them windows, ties them to their tabs and loads the saved settings. Values
 * live in fields of the dialog and its pages, and UpdateData carries them between fields and
 * controls, so code that reads fields first pulls in what was typed. OK collects the pages'
 * arguments into a response file for launch::Run. OnDestroy saves the settings and then deletes
 * the pages, in that order.
 */
#include "app/frontend_dlg.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/flatpak.h"
#include "app/icon_origin.h"
#include "app/launch.h"
#include "gui/app.h"
#include "gui/cmdmap.h"
#include "gui/dc.h"
#include "gui/menu.h"
#include "gui/wait.h"
#include "iwad/iwad_config_dlg.h"
#include "os/path.h"
#include "pages/browse.h"
#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "res/ids.h"
#include "res/templates.h"
#include "settings/settings_store.h"

namespace {

// One row per page, in tab order, which is the order the pages are made,
// created, attached, take their controls, write and are deleted in. Each page
// names its own template (they are not in tab order) and tab label.
constexpr PageFactory kPages[] = {
    &MakePage<CFilePage>, &MakePage<CGameplayPage>, &MakePage<CDeathmatchPage>,
    &MakePage<CDemoPage>, &MakePage<CSystemPage>,
};

} // namespace

CFrontendDlg::CFrontendDlg(CWnd* pParent) : CDialog(res::IDD_FRONTEND_DIALOG, pParent) {
    m_hIcon = AfxLoadIcon(res::IDR_MAINFRAME);
    // Only the objects are made here; their windows wait for OnInitDialog. FilePage() can find its
    // page from this point until DeleteAll.
    for (PageFactory make : kPages)
        m_pages.Add(make(this));
    m_strDoomIwad = "";
    m_strDoom2Iwad = "";
    m_strFinalDoomIwad1 = "";
    m_strFinalDoomIwad2 = "";
    m_strCustomIwad = "";
    m_strSligeExe = "";
    m_strBspExe = "";
    m_strSligeWadPath = "";
    m_bSligeWadMade = 0;
}

// A dialog that was never shown still has its pages: they go in the same
// order as from OnDestroy, before the tab control that lists them.
CFrontendDlg::~CFrontendDlg() { m_pages.DeleteAll(); }

CFilePage* CFrontendDlg::FilePage() const { return FindPage<CFilePage>(); }

void CFrontendDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, res::IDC_TAB, m_tabCtrl);
}

void AppendAboutEntry(CMenu* pSysMenu, const CString& text) {
    // Without a text the separator is left out too, so the system menu never ends in a bare line.
    if (!pSysMenu || text.IsEmpty())
        return;
    pSysMenu->AppendSeparator();
    pSysMenu->AppendItem(res::IDM_ABOUTBOX, text);
}

BOOL CFrontendDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    const char* about = res::FindString(res::IDS_ABOUTBOX);
    AppendAboutEntry(GetSystemMenu(FALSE), about ? about : "");
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    const int count = static_cast<int>(m_pages.size());
    for (int i = 0; i < count; ++i)
        m_tabCtrl.InsertItem(i, m_pages[i].TabLabel());
    // The order matters from here on: a page needs its window before it is attached to a tab, and
    // LoadSettings comes last because it refreshes the File page's controls.
    for (const auto& page : m_pages)
        page->Create(this);
    for (int i = 0; i < count; ++i)
        m_tabCtrl.AttachWindow(&m_pages[i], i);
    m_tabCtrl.SelectTab(0);
    LoadSettings();
    return TRUE;
}

BOOL CFrontendDlg::PreTranslateMessage(MSG* pMsg) {
    // GetKeyState gives a negative value while the key is held down.
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        int step = 0;
        // Ctrl+Tab goes forward and Ctrl+Shift+Tab back. Page Up and Page Down count only without
        // Shift; with it the step stays 0 and the message takes the ordinary route.
        if (pMsg->wParam == VK_TAB)
            step = shift ? -1 : 1;
        else if (pMsg->wParam == VK_NEXT && !shift)
            step = 1;
        else if (pMsg->wParam == VK_PRIOR && !shift)
            step = -1;
        if (step != 0 && m_tabCtrl.IsWindow() && m_tabCtrl.IsWindowEnabled()) {
            ShowPageBy(step);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CFrontendDlg::ShowPageBy(int nStep) {
    const int count = m_tabCtrl.GetItemCount();
    if (count <= 0)
        return;
    const int current = m_tabCtrl.GetCurSel();
    // Wraps at both ends. The remainder of a negative step is negative in C++, so count is added
    // before the last remainder. With 5 tabs, -1 from tab 0 gives (0 - 1 + 5) % 5 = 4, and +1 from
    // tab 4 gives (4 + 1 + 5) % 5 = 0. No selection (-1) counts as tab 0.
    const int next = ((current < 0 ? 0 : current) + nStep % count + count) % count;
    m_tabCtrl.SelectTab(next);
    if (CWnd* page = m_tabCtrl.FirstWindowOf(next))
        page->GotoFirstDlgTabItem();
}

namespace {
// Each persistent value once: its name in the settings key and the field it
// fills, a File page field or one of the dialog's own; the field's type is
// the value's. Read and written in this order: the File page's paths,
// then the catalogue and the tools.
struct SettingRow {
    const char* name;
    // A function rather than a pointer, since the table is constant and the dialog exists only at
    // run time.
    SettingField (*field)(CFrontendDlg&);
};

// The member pointer is a template argument, so each instance is a plain function that fits
// SettingRow. It uses FilePage() unchecked: the pages must still exist.
template <auto Field> SettingField OnFilePage(CFrontendDlg& dlg) { return &(dlg.FilePage()->*Field); }
template <auto Field> SettingField OnDialog(CFrontendDlg& dlg) { return &(dlg.*Field); }

constexpr SettingRow kSettingRows[] = {
    {"ExeName", OnFilePage<&CFilePage::m_strExeName>},
    {"IWADPath", OnFilePage<&CFilePage::m_strIwadPath>},
    {"PWADPath", OnFilePage<&CFilePage::m_strPwadPath>},
    {"DEHPath", OnFilePage<&CFilePage::m_strDehPath>},
    {"CfgPath", OnFilePage<&CFilePage::m_strCfgPath>},
    {"GFSPath", OnFilePage<&CFilePage::m_strGfsPath>},
    {"OKLPath", OnFilePage<&CFilePage::m_strOklPath>},
    {"RespPath", OnFilePage<&CFilePage::m_strRespPath>},
    {"DoomIWAD", OnDialog<&CFrontendDlg::m_strDoomIwad>},
    {"Doom2IWAD", OnDialog<&CFrontendDlg::m_strDoom2Iwad>},
    {"FDoomIWAD1", OnDialog<&CFrontendDlg::m_strFinalDoomIwad1>},
    {"FDoomIWAD2", OnDialog<&CFrontendDlg::m_strFinalDoomIwad2>},
    {"CustomIWAD", OnDialog<&CFrontendDlg::m_strCustomIwad>},
    {"SLIGEExe", OnDialog<&CFrontendDlg::m_strSligeExe>},
    {"BSPExe", OnDialog<&CFrontendDlg::m_strBspExe>},
};

// The bindings point into this dialog and its File page, so the table is built afresh for each
// load and save and must not be used once the pages are deleted.
std::vector<SettingBinding> SettingTable(CFrontendDlg& dlg) {
    std::vector<SettingBinding> table;
    for (const SettingRow& row : kSettingRows)
        table.push_back({row.name, row.field(dlg)});
    return table;
}
} // namespace

void CFrontendDlg::LoadSettings() {
    m_settings = std::make_unique<SettingsStore>(SettingsStore::Load(SettingTable(*this)));
    // Only the File page is refreshed: the dialog's own settings have no controls here. When
    // nothing was read, the controls stay as they are.
    if (m_settings->ValuesRead())
        FilePage()->UpdateData(FALSE);
}

void CFrontendDlg::SaveSettings() {
    FilePage()->UpdateData(TRUE);
    // The next start should not name the file that was just removed.
    if (m_bSligeWadRemoved && FilePage()->m_strPwadPath == QuotedPath(m_strSligeWadPath))
        FilePage()->m_strPwadPath = "";
    // There is no store until LoadSettings has run, and saving must work without one.
    if (!m_settings)
        m_settings = std::make_unique<SettingsStore>();
    m_settings->Save(SettingTable(*this));
}

std::string CFrontendDlg::ResponseFileText() {
    std::ostringstream out;
    for (const auto& page : m_pages)
        page->WriteArgs(out);
    return out.str();
}

os::WriteResult CFrontendDlg::WriteResponseFile(const char* path) { return os::WriteNewFile(path, ResponseFileText()); }

// The base class's OnOK is not called, so the dialog stays open after the engine ends and another
// start can follow. The controls are read first because the request below is filled from the
// fields.
void CFrontendDlg::OnOK() {
    for (const auto& page : m_pages)
        page->UpdateData(TRUE);
    launch::Request request;
    request.exePath = FilePage()->m_strExeName.str();
    request.userResponseFile = FilePage()->m_strRespPath.str();
    request.keepGenerated = FilePage()->m_bSaveRsp != 0;
    request.responseText = [this] { return ResponseFileText(); };
    switch (launch::Run(request, gui::WaitWhileResponsive)) {
    case launch::Outcome::NoEngine:
        MessageBox("You must provide the name of an executable to launch!", "Error", MB_ICONWARNING);
        break;
    case launch::Outcome::NotWritten:
        MessageBox("Couldn't write response file.", "Error", MB_ICONWARNING);
        break;
    case launch::Outcome::NotStarted:
        MessageBox("Couldn't create process.", "Error", MB_ICONWARNING);
        break;
    case launch::Outcome::Ended:
        break;
    }
}

BOOL CFrontendDlg::OnCommand(UINT nID) {
    static const CommandEntry<CFrontendDlg> kCommands[] = {
        {res::ID_FILE_EXIT, &CFrontendDlg::OnExit},
        {res::ID_IWADS_CONFIGURE, &CFrontendDlg::OnConfigureIwads},
        {res::ID_IWADS_DOOM, &CFrontendDlg::OnSelectDoomIwad},
        {res::ID_IWADS_DOOM2, &CFrontendDlg::OnSelectDoom2Iwad},
        {res::ID_IWADS_FINALDOOM1, &CFrontendDlg::OnSelectFinalDoomIwad1},
        {res::ID_IWADS_FINALDOOM2, &CFrontendDlg::OnSelectFinalDoomIwad2},
        {res::ID_IWADS_CUSTOM, &CFrontendDlg::OnSelectCustomIwad},
        {res::ID_SLIGE_CREATE, &CFrontendDlg::OnCreateSligeWad},
        {res::ID_SLIGE_CONFIGURE, &CFrontendDlg::OnConfigureSlige},
    };
    // The base class sees only the ids the table did not handle.
    return DispatchCommand(this, kCommands, nID) || CDialog::OnCommand(nID);
}

void CFrontendDlg::OnExit() { OnCancel(); }

void CFrontendDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    (void)lParam;
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing: 0xF012, a move by the caption, becomes 0xF010, SC_MOVE.
    if ((nID & 0xFFF0) == res::IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        Default();
    }
}

void CFrontendDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    // Constructing the paint DC also validates the window; without that Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const IconOrigin at = CentredIconOrigin(rect.Width(), rect.Height(), cxIcon, cyIcon);
    dc.DrawIcon(at.x, at.y, m_hIcon);
}

HCURSOR CFrontendDlg::OnQueryDragIcon() { return m_hIcon; }

void CFrontendDlg::OnConfigureIwads() {
    CIwadConfigDlg dlg;
    dlg.m_strDoom = m_strDoomIwad;
    dlg.m_strDoom2 = m_strDoom2Iwad;
    dlg.m_strFinalDoom1 = m_strFinalDoomIwad1;
    dlg.m_strFinalDoom2 = m_strFinalDoomIwad2;
    dlg.m_strCustom = m_strCustomIwad;
    // The dialog works on copies, so Cancel changes nothing. OK updates the catalogue only; the
    // File page keeps its IWAD until one is picked from the menu.
    if (dlg.DoModal() == IDOK) {
        m_strDoomIwad = dlg.m_strDoom;
        m_strDoom2Iwad = dlg.m_strDoom2;
        m_strFinalDoomIwad1 = dlg.m_strFinalDoom1;
        m_strFinalDoomIwad2 = dlg.m_strFinalDoom2;
        m_strCustomIwad = dlg.m_strCustom;
    }
}

// What was typed into the page is taken into its fields first, so that the
// refresh below shows it again: only the IWAD field changes. The page holds
// only texts and check boxes, so the exchange cannot refuse.
void CFrontendDlg::SelectIwad(const CString& path) {
    FilePage()->UpdateData(TRUE);
    FilePage()->m_strIwadPath = path;
    FilePage()->UpdateData(FALSE);
}

// An entry that was never configured is empty, and picking it clears the IWAD field.
void CFrontendDlg::OnSelectDoomIwad() { SelectIwad(m_strDoomIwad); }
void CFrontendDlg::OnSelectDoom2Iwad() { SelectIwad(m_strDoom2Iwad); }
void CFrontendDlg::OnSelectFinalDoomIwad1() { SelectIwad(m_strFinalDoomIwad1); }
void CFrontendDlg::OnSelectFinalDoomIwad2() { SelectIwad(m_strFinalDoomIwad2); }
void CFrontendDlg::OnSelectCustomIwad() { SelectIwad(m_strCustomIwad); }

void CFrontendDlg::OnEndSession(BOOL bEnding) {
    // FALSE means the logout was called off. On TRUE the process may be ended as soon as this
    // returns, without OnDestroy, so the settings are saved now.
    if (bEnding)
        SaveSettings();
}

void CFrontendDlg::OnDestroy() {
    CDialog::OnDestroy();
    // Removal comes before SaveSettings, which reads m_bSligeWadRemoved to decide whether to drop
    // the file from the PWAD field.
    if (m_bSligeWadMade == 1) {
        m_bSligeWadMade = 0;
        m_bSligeWadRemoved = levelset::RemoveIfUnchanged(m_strSligeWadPath.str(), m_sligeWadState);
    }
    // The child windows still exist during WM_DESTROY, so the File page's controls can be read one
    // last time. Deleting the pages first would leave SaveSettings without the fields it writes.
    SaveSettings();
    m_pages.DeleteAll();
}
