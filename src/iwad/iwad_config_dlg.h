// "Configure IWADs": edits copies of the five catalogue paths; the caller
// takes them back only when the dialog ends with OK.
#pragma once

#include "base/cstring.h"
#include "gui/dialog.h"

class CIwadConfigDlg : public CDialog {
public:
    explicit CIwadConfigDlg(CWnd* pParent = nullptr);
    ~CIwadConfigDlg() override = default;

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strCustom;
    CString m_strDoom2;
    CString m_strDoom;
    CString m_strFinalDoom1;
    CString m_strFinalDoom2;
};
