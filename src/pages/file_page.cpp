#include "pages/file_page.h"

#include "args/arglist.h"
#include "gui/app.h"
#include "gui/cmdmap.h"
#include "gui/menu.h"
#include "pages/browse.h"
#include "res/ids.h"

namespace {

// Filter buffers hold exactly one pair; there is no all-files entry.
constexpr char kExeFilter[] = "Executable Files (*.exe)\0*.EXE\0";
constexpr char kWadFilter[] = "Doom WAD Files (*.wad)\0*.WAD\0";
constexpr char kDehFilter[] = "DeHackEd Patch Files (*.deh, *.bex)\0*.DEH;*.BEX\0";
constexpr char kCfgFilter[] = "Configuration Files (*.cfg)\0*.CFG\0";
constexpr char kOklFilter[] = "OKL Files (*.okl)\0*.OKL\0";
constexpr char kGfsFilter[] = "GFS Files (*.gfs)\0*.GFS\0";
constexpr char kRspFilter[] = "Response Files (*.rsp)\0*.RSP\0";

constexpr BrowseSpec kExe = {"Select an Executable", kExeFilter, InsertRule::Bare, 1003};
constexpr BrowseSpec kIwad = {"Select an IWAD", kWadFilter, InsertRule::Quoted, 1004};
constexpr BrowseSpec kPwad = {"Select a PWAD", kWadFilter, InsertRule::QuotedList, 1005};
constexpr BrowseSpec kDeh = {"Select a DeHackEd Patch", kDehFilter, InsertRule::QuotedList, 1006};
constexpr BrowseSpec kCfg = {"Select a Configuration File", kCfgFilter, InsertRule::Quoted, 1015};
constexpr BrowseSpec kOkl = {"Select an OKL File", kOklFilter, InsertRule::Quoted, 1007};
constexpr BrowseSpec kGfs = {"Select a Game File Script", kGfsFilter, InsertRule::Quoted, 1017};
constexpr BrowseSpec kResp = {"Select a Response File", kRspFilter, InsertRule::Bare, 1019};

// The IWADs popup of the main window's menu bar.
constexpr int kIwadPopup = 1;

} // namespace

CFilePage::CFilePage(CWnd* pParent)
    : CDialog(res::IDD_FILE_PAGE, pParent), m_bCdrom(0), m_bNoConsoleScripts(0), m_bNoLoad(0), m_bSaveRsp(0) {}

void CFilePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1003, m_strExeName);
    DDX_Text(pDX, 1004, m_strIwadPath);
    DDX_Text(pDX, 1005, m_strPwadPath);
    DDX_Text(pDX, 1006, m_strDehPath);
    DDX_Text(pDX, 1015, m_strCfgPath);
    DDX_Check(pDX, 1021, m_bCdrom);
    DDX_Check(pDX, 1013, m_bNoConsoleScripts);
    DDX_Check(pDX, 1008, m_bNoLoad);
    DDX_Text(pDX, 1017, m_strGfsPath);
    DDX_Text(pDX, 1007, m_strOklPath);
    DDX_Text(pDX, 1019, m_strRespPath);
    DDX_Check(pDX, 1034, m_bSaveRsp);
}

BOOL CFilePage::OnCommand(UINT nID) {
    static const CommandEntry<CFilePage> kCommands[] = {
        {1009, &CFilePage::OnBrowseExe}, {1010, &CFilePage::OnBrowseIwad}, {1011, &CFilePage::OnBrowsePwad},
        {1012, &CFilePage::OnBrowseDeh}, {1016, &CFilePage::OnBrowseCfg},  {1014, &CFilePage::OnBrowseOkl},
        {1018, &CFilePage::OnBrowseGfs}, {1020, &CFilePage::OnBrowseResp},
    };
    return DispatchCommand(this, kCommands, nID) || CDialog::OnCommand(nID);
}

void CFilePage::WriteArgs(std::ostream& out) {
    CArgList args;
    args.AddSwitch("-cdrom", m_bCdrom != 0, false);
    args.AddSwitch("-noload", m_bNoLoad != 0, false);
    args.AddSwitch("-nocscload", m_bNoConsoleScripts != 0, false);
    args.AddString("-config", m_strCfgPath, "");
    args.AddString("-deh", m_strDehPath, "");
    args.AddString("-iwad", m_strIwadPath, "");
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

void CFilePage::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    CWnd* mainWnd = AfxGetThread()->GetMainWnd();
    if (!mainWnd)
        return;
    CMenu* menu = mainWnd->GetMenu();
    CMenu* popup = menu ? menu->GetSubMenu(kIwadPopup) : nullptr;
    if (popup)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, mainWnd);
}
