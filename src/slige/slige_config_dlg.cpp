#include "slige/slige_config_dlg.h"

#include "res/ids.h"

CSligeConfigDlg::CSligeConfigDlg(CWnd* pParent) : CDialog(res::IDD_SLIGE_CONFIG, pParent) {
    m_strBspPath = "";
    m_strSligePath = "";
}

void CSligeConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1054, m_strBspPath);
    DDX_Text(pDX, 1053, m_strSligePath);
}
