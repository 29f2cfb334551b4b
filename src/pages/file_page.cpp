/*
 * Collects the file paths and loading switches of a game launch. Each Browse handler pairs one
 * field with one BrowseSpec and leaves the work to BrowseInto. WriteArgs turns the loading options
 * into arguments, but the executable, the response file path and its save box stay in their fields
 * and add no line here. A right click on the page borrows a popup from the main window's menu.
 */
#include "pages/file_page.h"

#include "args/arglist.h"
#include "gui/app.h"
#include "gui/cmdmap.h"
#include "gui/menu.h"
#include "pages/browse.h"
#include "res/file_page.h"
#include "res/ids.h"

using namespace res::file_page;

namespace {

// Filter buffers hold exactly one pair; there is no all-files entry.
constexpr char kExeFilter[] = "Executable Files (*.exe)\0*.EXE\0";
// The literal spells out the NUL after the pattern, and its own terminator adds the second NUL
// that ends the list. Dropping the written one would leave the dialog reading past the array.
constexpr char kWadFilter[] = "Doom WAD Files (*.wad)\0*.WAD\0";
// Two patterns share one filter entry, separated by a semicolon.
constexpr char kDehFilter[] = "DeHackEd Patch Files (*.deh, *.bex)\0*.DEH;*.BEX\0";
constexpr char kCfgFilter[] = "Configuration Files (*.cfg)\0*.CFG\0";
constexpr char kOklFilter[] = "OKL Files (*.okl)\0*.OKL\0";
constexpr char kGfsFilter[] = "GFS Files (*.gfs)\0*.GFS\0";
constexpr char kRspFilter[] = "Response Files (*.rsp)\0*.RSP\0";

// A spec's last member must name the edit that DoDataExchange ties to the field its handler
// passes; otherwise the dialog would start from another field's folder.
constexpr BrowseSpec kExe = {"Select an Executable", kExeFilter, InsertRule::Bare, IDC_EXE_NAME};
constexpr BrowseSpec kIwad = {"Select an IWAD", kWadFilter, InsertRule::Quoted, IDC_IWAD_PATH};
// PWADs and patches may be several, so a further pick is appended: "a.wad" becomes "a.wad"
// "b.wad". The IWAD spec above replaces the earlier pick instead.
constexpr BrowseSpec kPwad = {"Select a PWAD", kWadFilter, InsertRule::QuotedList, IDC_PWAD_PATH};
constexpr BrowseSpec kDeh = {"Select a DeHackEd Patch", kDehFilter, InsertRule::QuotedList, IDC_DEH_PATH};
constexpr BrowseSpec kCfg = {"Select a Configuration File", kCfgFilter, InsertRule::Quoted, IDC_CFG_PATH};
constexpr BrowseSpec kOkl = {"Select an OKL File", kOklFilter, InsertRule::Quoted, IDC_OKL_PATH};
constexpr BrowseSpec kGfs = {"Select a Game File Script", kGfsFilter, InsertRule::Quoted, IDC_GFS_PATH};
constexpr BrowseSpec kResp = {"Select a Response File", kRspFilter, InsertRule::Bare, IDC_RESP_PATH};

// The IWADs popup of the main window's menu bar.
constexpr int kIwadPopup = 1;

} // namespace

CFilePage::CFilePage(CWnd* pParent)
    : COptionPage(res::IDD_FILE_PAGE, "File Options", pParent), m_bCdrom(0), m_bNoConsoleScripts(0), m_bNoLoad(0),
      m_bSaveRsp(0) {}

void CFilePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EXE_NAME, m_strExeName);
    DDX_Text(pDX, IDC_IWAD_PATH, m_strIwadPath);
    DDX_Text(pDX, IDC_PWAD_PATH, m_strPwadPath);
    DDX_Text(pDX, IDC_DEH_PATH, m_strDehPath);
    DDX_Text(pDX, IDC_CFG_PATH, m_strCfgPath);
    DDX_Check(pDX, IDC_CDROM, m_bCdrom);
    DDX_Check(pDX, IDC_NO_CONSOLE_SCRIPTS, m_bNoConsoleScripts);
    DDX_Check(pDX, IDC_NO_LOAD, m_bNoLoad);
    DDX_Text(pDX, IDC_GFS_PATH, m_strGfsPath);
    DDX_Text(pDX, IDC_OKL_PATH, m_strOklPath);
    DDX_Text(pDX, IDC_RESP_PATH, m_strRespPath);
    DDX_Check(pDX, IDC_SAVE_RSP, m_bSaveRsp);
}

// The table is searched first; the base class sees only commands that no entry handled.
BOOL CFilePage::OnCommand(UINT nID) {
    static const CommandEntry<CFilePage> kCommands[] = {
        {IDC_BROWSE_EXE, &CFilePage::OnBrowseExe},   {IDC_BROWSE_IWAD, &CFilePage::OnBrowseIwad},
        {IDC_BROWSE_PWAD, &CFilePage::OnBrowsePwad}, {IDC_BROWSE_DEH, &CFilePage::OnBrowseDeh},
        {IDC_BROWSE_CFG, &CFilePage::OnBrowseCfg},   {IDC_BROWSE_OKL, &CFilePage::OnBrowseOkl},
        {IDC_BROWSE_GFS, &CFilePage::OnBrowseGfs},   {IDC_BROWSE_RESP, &CFilePage::OnBrowseResp},
    };
    return DispatchCommand(this, kCommands, nID) || CDialog::OnCommand(nID);
}

// Reads the fields, not the controls, so text typed since the last UpdateData(TRUE) is not
// included.
void CFilePage::WriteArgs(std::ostream& out) {
    CArgList args;
    args.AddSwitch("-cdrom", m_bCdrom != 0, false);
    args.AddSwitch("-noload", m_bNoLoad != 0, false);
    args.AddSwitch("-nocscload", m_bNoConsoleScripts != 0, false);
    args.AddString("-config", m_strCfgPath, "");
    args.AddString("-deh", m_strDehPath, "");
    args.AddString("-iwad", m_strIwadPath, "");
    // The whole list goes in as one string under a single -file, with the quotes already in the
    // field keeping paths with blanks apart.
    args.AddString("-file", m_strPwadPath, "");
    args.AddString("-okl", m_strOklPath, "");
    args.AddString("-gfs", m_strGfsPath, "");
    args.WriteAll(out);
}

void CFilePage::OnBrowseExe() { BrowseInto(*this, m_strExeName, kExe); }
void CFilePage::OnBrowseIwad() { BrowseInto(*this, m_strIwadPath, kIwad); }
void CFilePage::OnBrowsePwad() { BrowseInto(*this, m_strPwadPath, kPwad); }
void CFilePage::OnBrowseDeh() { BrowseInto(*this, m_strDehPath, kDeh); }
void CFilePage::OnBrowseCfg() { BrowseInto(*this, m_strCfgPath, kCfg); }
void CFilePage::OnBrowseOkl() { BrowseInto(*this, m_strOklPath, kOkl); }
void CFilePage::OnBrowseGfs() { BrowseInto(*this, m_strGfsPath, kGfs); }
void CFilePage::OnBrowseResp() { BrowseInto(*this, m_strRespPath, kResp); }

// The menu belongs to the main window, which is also passed as the popup's owner, so the chosen
// command goes there and not to this page. The page must not delete the popup.
void CFilePage::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    CWnd* mainWnd = AfxGetThread()->GetMainWnd();
    if (!mainWnd)
        return;
    CMenu* menu = mainWnd->GetMenu();
    // Positions count from 0, so index 1 is the second popup of the bar. Reordering the menu bar
    // means changing kIwadPopup too; with no menu or no such popup, nothing is shown.
    CMenu* popup = menu ? menu->GetSubMenu(kIwadPopup) : nullptr;
    if (popup)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, mainWnd);
}
