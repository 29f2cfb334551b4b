/*
 * Ties each path field to one text control, so a single pass of DoDataExchange moves all five in
 * the direction pDX carries: into the controls to show them, back into the strings to save.
 */
#include "iwad/iwad_config_dlg.h"

#include "res/ids.h"
#include "res/iwad_dialog.h"

using namespace res::iwad_config;

CIwadConfigDlg::CIwadConfigDlg(CWnd* pParent) : CDialog(res::IDD_IWAD_CONFIG, pParent) {
    m_strCustom = "";
    m_strDoom2 = "";
    m_strDoom = "";
    m_strFinalDoom1 = "";
    m_strFinalDoom2 = "";
}

void CIwadConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CUSTOM, m_strCustom);
    DDX_Text(pDX, IDC_DOOM2, m_strDoom2);
    DDX_Text(pDX, IDC_DOOM, m_strDoom);
    DDX_Text(pDX, IDC_FINAL_DOOM1, m_strFinalDoom1);
    DDX_Text(pDX, IDC_FINAL_DOOM2, m_strFinalDoom2);
}
