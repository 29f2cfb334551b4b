/*
 * Picks the dialog's template and exchanges no fields beyond the base class's.
 */
#include "app/about_dlg.h"

#include "res/ids.h"

CAboutDlg::CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
