#include "iwad/iwad_config_dlg.h"

#include "res/ids.h"

CIwadConfigDlg::CIwadConfigDlg(CWnd* pParent) : CDialog(res::IDD_IWAD_CONFIG, pParent) {
    m_strCustom = "";
    m_strDoom2 = "";
    m_strDoom = "";
    m_strFinalDoom1 = "";
    m_strFinalDoom2 = "";
}

void CIwadConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1042, m_strCustom);
    DDX_Text(pDX, 1039, m_strDoom2);
    DDX_Text(pDX, 1038, m_strDoom);
    DDX_Text(pDX, 1040, m_strFinalDoom1);
    DDX_Text(pDX, 1041, m_strFinalDoom2);
}
