#include "app/frontend_dlg.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/icon_origin.h"
#include "app/launch.h"
#include "gui/app.h"
#include "gui/cmdmap.h"
#include "gui/dc.h"
#include "gui/menu.h"
#include "gui/wait.h"
#include "iwad/iwad_config_dlg.h"
#include "os/path.h"
#include "pages/deathmatch_page.h"
#include "pages/demo_page.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"
#include "pages/system_page.h"
#include "res/ids.h"
#include "res/templates.h"
#include "settings/settings_store.h"

namespace {

struct TabEntry {
    const char* label;
    int templateId;
};

// Tab index, label and template of each page; the templates are not in tab
// order.
constexpr TabEntry kTabs[] = {
    {"File Options", res::IDD_FILE_PAGE},           {"Gameplay Options", res::IDD_GAMEPLAY_PAGE},
    {"DM Options", res::IDD_DEATHMATCH_PAGE},       {"Demo/Savegame Options", res::IDD_DEMO_PAGE},
    {"System/Debug Options", res::IDD_SYSTEM_PAGE},
};

} // namespace

CFrontendDlg::CFrontendDlg(CWnd* pParent) : CDialog(res::IDD_FRONTEND_DIALOG, pParent) {
    m_hIcon = AfxLoadIcon(res::IDR_MAINFRAME);
    m_pFilePage = std::make_unique<CFilePage>(this);
    m_pGameplayPage = std::make_unique<CGameplayPage>(this);
    m_pDeathmatchPage = std::make_unique<CDeathmatchPage>(this);
    m_pDemoPage = std::make_unique<CDemoPage>(this);
    m_pSystemPage = std::make_unique<CSystemPage>(this);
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
// order as from OnDestroy.
CFrontendDlg::~CFrontendDlg() { DeletePages(); }

template <class Visit> void CFrontendDlg::ForEachPage(Visit visit) {
    visit(m_pFilePage.get());
    visit(m_pGameplayPage.get());
    visit(m_pDeathmatchPage.get());
    visit(m_pDemoPage.get());
    visit(m_pSystemPage.get());
}

void CFrontendDlg::DeletePages() {
    m_pFilePage.reset();
    m_pGameplayPage.reset();
    m_pDeathmatchPage.reset();
    m_pDemoPage.reset();
    m_pSystemPage.reset();
}

void CFrontendDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, res::IDC_TAB, m_tabCtrl);
}

void AppendAboutEntry(CMenu* pSysMenu, const CString& text) {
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

    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
        m_tabCtrl.InsertItem(i, kTabs[i].label);

    int index = 0;
    ForEachPage([&](CDialog* page) {
        if (page)
            page->Create(kTabs[index].templateId, this);
        ++index;
    });
    index = 0;
    ForEachPage([&](CDialog* page) { m_tabCtrl.AttachWindow(page, index++); });
    m_tabCtrl.SelectTab(0);
    LoadSettings();
    return TRUE;
}

BOOL CFrontendDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        int step = 0;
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
    const int next = ((current < 0 ? 0 : current) + nStep % count + count) % count;
    m_tabCtrl.SelectTab(next);
    int index = 0;
    ForEachPage([&](CDialog* page) {
        if (page && index == next)
            page->GotoFirstDlgTabItem();
        ++index;
    });
}

namespace {
// Each persistent value: its name in the settings key and the field that
// holds it, a File page path or one of the dialog's own. Read and written in
// this order: the eight File page paths, then the catalogue and the tools.
struct SettingRow {
    const char* name;
    CString CFilePage::*pageField;
    CString CFrontendDlg::*dialogField;
};

constexpr SettingRow kSettingRows[] = {
    {"ExeName", &CFilePage::m_strExeName, nullptr},
    {"IWADPath", &CFilePage::m_strIwadPath, nullptr},
    {"PWADPath", &CFilePage::m_strPwadPath, nullptr},
    {"DEHPath", &CFilePage::m_strDehPath, nullptr},
    {"CfgPath", &CFilePage::m_strCfgPath, nullptr},
    {"GFSPath", &CFilePage::m_strGfsPath, nullptr},
    {"OKLPath", &CFilePage::m_strOklPath, nullptr},
    {"RespPath", &CFilePage::m_strRespPath, nullptr},
    {"DoomIWAD", nullptr, &CFrontendDlg::m_strDoomIwad},
    {"Doom2IWAD", nullptr, &CFrontendDlg::m_strDoom2Iwad},
    {"FDoomIWAD1", nullptr, &CFrontendDlg::m_strFinalDoomIwad1},
    {"FDoomIWAD2", nullptr, &CFrontendDlg::m_strFinalDoomIwad2},
    {"CustomIWAD", nullptr, &CFrontendDlg::m_strCustomIwad},
    {"SLIGEExe", nullptr, &CFrontendDlg::m_strSligeExe},
    {"BSPExe", nullptr, &CFrontendDlg::m_strBspExe},
};

std::vector<SettingBinding> SettingTable(CFilePage& page, CFrontendDlg& dlg) {
    std::vector<SettingBinding> table;
    for (const SettingRow& row : kSettingRows)
        table.push_back({row.name, row.pageField ? &(page.*row.pageField) : &(dlg.*row.dialogField)});
    return table;
}
} // namespace

void CFrontendDlg::LoadSettings() {
    const std::vector<SettingBinding> table = SettingTable(*m_pFilePage, *this);
    if (LoadSettingValues(table.data(), table.size()))
        m_pFilePage->UpdateData(FALSE);
}

void CFrontendDlg::SaveSettings() {
    m_pFilePage->UpdateData(TRUE);
    // The next start should not name the file that was just removed.
    if (m_bSligeWadRemoved && m_pFilePage->m_strPwadPath == "\"" + m_strSligeWadPath + "\"")
        m_pFilePage->m_strPwadPath = "";
    const std::vector<SettingBinding> table = SettingTable(*m_pFilePage, *this);
    SaveSettingValues(table.data(), table.size());
}

std::string CFrontendDlg::ResponseFileText() {
    std::ostringstream out;
    ForEachPage([&](auto* page) {
        if (page)
            page->WriteArgs(out);
    });
    return out.str();
}

os::WriteResult CFrontendDlg::WriteResponseFile(const char* path) { return os::WriteNewFile(path, ResponseFileText()); }

void CFrontendDlg::OnOK() {
    ForEachPage([](CDialog* page) {
        if (page)
            page->UpdateData(TRUE);
    });
    launch::Request request;
    request.exePath = m_pFilePage->m_strExeName.str();
    request.userResponseFile = m_pFilePage->m_strRespPath.str();
    request.keepGenerated = m_pFilePage->m_bSaveRsp != 0;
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
    return DispatchCommand(this, kCommands, nID) || CDialog::OnCommand(nID);
}

void CFrontendDlg::OnExit() { OnCancel(); }

void CFrontendDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    (void)lParam;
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
    m_pFilePage->UpdateData(TRUE);
    m_pFilePage->m_strIwadPath = path;
    m_pFilePage->UpdateData(FALSE);
}

void CFrontendDlg::OnSelectDoomIwad() { SelectIwad(m_strDoomIwad); }
void CFrontendDlg::OnSelectDoom2Iwad() { SelectIwad(m_strDoom2Iwad); }
void CFrontendDlg::OnSelectFinalDoomIwad1() { SelectIwad(m_strFinalDoomIwad1); }
void CFrontendDlg::OnSelectFinalDoomIwad2() { SelectIwad(m_strFinalDoomIwad2); }
void CFrontendDlg::OnSelectCustomIwad() { SelectIwad(m_strCustomIwad); }

void CFrontendDlg::OnEndSession(BOOL bEnding) {
    if (bEnding)
        SaveSettings();
}

void CFrontendDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (m_bSligeWadMade == 1) {
        m_bSligeWadMade = 0;
        m_bSligeWadRemoved = levelset::RemoveIfUnchanged(m_strSligeWadPath.str(), m_sligeWadState);
    }
    SaveSettings();
    DeletePages();
}
