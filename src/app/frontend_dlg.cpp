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
#include "os/process.h"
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
    m_pFilePage = new CFilePage(this);
    m_pGameplayPage = new CGameplayPage(this);
    m_pDeathmatchPage = new CDeathmatchPage(this);
    m_pDemoPage = new CDemoPage(this);
    m_pSystemPage = new CSystemPage(this);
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

template <class Visit> void CFrontendDlg::ForEachPage(Visit visit) {
    visit(m_pFilePage);
    visit(m_pGameplayPage);
    visit(m_pDeathmatchPage);
    visit(m_pDemoPage);
    visit(m_pSystemPage);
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

namespace {
// Value names and the fields that hold them, in the order they are read and
// written: eight File page paths, then the catalogue and the tools.
std::vector<SettingBinding> SettingTable(CFilePage& page, CFrontendDlg& dlg) {
    CString* fields[kSettingValueCount] = {
        &page.m_strExeName,   &page.m_strIwadPath, &page.m_strPwadPath,      &page.m_strDehPath,
        &page.m_strCfgPath,   &page.m_strGfsPath,  &page.m_strOklPath,       &page.m_strRespPath,
        &dlg.m_strDoomIwad,   &dlg.m_strDoom2Iwad, &dlg.m_strFinalDoomIwad1, &dlg.m_strFinalDoomIwad2,
        &dlg.m_strCustomIwad, &dlg.m_strSligeExe,  &dlg.m_strBspExe,
    };
    std::vector<SettingBinding> table;
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        table.push_back({kSettingValueNames[i], fields[i]});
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

os::WriteResult CFrontendDlg::WriteResponseFile(const char* path) {
    std::ostringstream out;
    ForEachPage([&](auto* page) {
        if (page)
            page->WriteArgs(out);
    });
    // A file the engine would read only in part is worse than none: one that
    // could not be written whole is removed.
    return os::WriteNewFile(path, out.str());
}

std::string CFrontendDlg::WriteGeneratedResponseFile(const std::string& engineDirectory) {
    const char separator = os::PathSeparator();
    std::string path = launch::GeneratedResponsePath(engineDirectory, separator);
    os::WriteResult written = WriteResponseFile(path.c_str());
    if (written == os::WriteResult::NotPermitted) {
        // A system-wide engine's folder is not the user's to write.
        const std::string folder = os::UserRunFolder();
        if (folder.empty())
            return std::string();
        path = launch::GeneratedResponsePath(folder, separator);
        written = WriteResponseFile(path.c_str());
    }
    return written == os::WriteResult::Written ? path : std::string();
}

void CFrontendDlg::OnOK() {
    ForEachPage([](CDialog* page) {
        if (page)
            page->UpdateData(TRUE);
    });
    const CString exeName = m_pFilePage->m_strExeName;
    if (exeName.GetLength() == 0) {
        MessageBox("You must provide the name of an executable to launch!", "Error", MB_ICONWARNING);
        return;
    }
    const std::string directory = launch::WorkingDirectory(exeName.str(), os::PathSeparator());

    std::string responsePath;
    bool generated = false;
    if (m_pFilePage->m_strRespPath.IsEmpty()) {
        responsePath = WriteGeneratedResponseFile(directory);
        if (responsePath.empty()) {
            MessageBox("Couldn't write response file.", "Error", MB_ICONWARNING);
            return;
        }
        generated = true;
    } else {
        responsePath = m_pFilePage->m_strRespPath.str();
    }
    // The engine starts in its own folder: a relative path would name a file
    // there, not the one meant.
    const std::string shortPath = os::ShortPath(os::AbsolutePath(responsePath));

    std::unique_ptr<os::ChildProcess> engine =
        os::ChildProcess::Start(exeName.str(), launch::EngineArguments(shortPath), directory);
    if (engine) {
        gui::WaitWhileResponsive(engine->Handle());
        engine->Wait();
    } else {
        MessageBox("Couldn't create process.", "Error", MB_ICONWARNING);
    }
    if (generated && m_pFilePage->m_bSaveRsp == 0)
        os::RemoveFile(shortPath);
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
        os::RemoveFile(m_strSligeWadPath.str());
        m_bSligeWadRemoved = true;
    }
    SaveSettings();
    // Pages are deleted in the fixed order; each page's window goes with it.
    ForEachPage([](auto*& page) {
        delete page;
        page = nullptr;
    });
}
