/*
 * Carries the two tool paths between the dialog's strings and its edit boxes, both ways through
 * one exchange, without checking the text.
 */
#include "slige/slige_config_dlg.h"

#include "res/ids.h"
#include "res/slige_dialogs.h"

using namespace res::slige_config;

CSligeConfigDlg::CSligeConfigDlg(CWnd* pParent) : CDialog(res::IDD_SLIGE_CONFIG, pParent) {
    m_strBspPath = "";
    m_strSligePath = "";
}

void CSligeConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BSP_PATH, m_strBspPath);
    DDX_Text(pDX, IDC_SLIGE_PATH, m_strSligePath);
}
