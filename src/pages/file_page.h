// The File Options page: the engine, every file it is told to load, a
// response file of the user's own, and three special switches.
#pragma once

#include <ostream>

#include "base/cstring.h"
#include "pages/option_page.h"

class CFilePage : public COptionPage {
public:
    explicit CFilePage(CWnd* pParent);
    ~CFilePage() override = default;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT nID) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

    void WriteArgs(std::ostream& out) override;

    void OnBrowseExe();
    void OnBrowseIwad();
    void OnBrowsePwad();
    void OnBrowseDeh();
    void OnBrowseCfg();
    void OnBrowseOkl();
    void OnBrowseGfs();
    void OnBrowseResp();

    CString m_strExeName;
    CString m_strIwadPath;
    CString m_strPwadPath;
    CString m_strDehPath;
    CString m_strCfgPath;
    BOOL m_bCdrom;
    BOOL m_bNoConsoleScripts;
    BOOL m_bNoLoad;
    CString m_strGfsPath;
    CString m_strOklPath;
    CString m_strRespPath;
    BOOL m_bSaveRsp;
};
