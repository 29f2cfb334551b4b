// The About box: the program's icon, name and version, and OK.
#pragma once

#include "gui/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    void DoDataExchange(CDataExchange* pDX) override;
};
