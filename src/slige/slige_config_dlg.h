// "SLIGE Configuration": the paths of the level generator and of the node
// builder, as free text. The caller copies its own paths in and, on OK, out.
#pragma once

#include "base/cstring.h"
#include "gui/dialog.h"

class CSligeConfigDlg : public CDialog {
public:
    explicit CSligeConfigDlg(CWnd* pParent = nullptr);
    ~CSligeConfigDlg() override = default;

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strBspPath;
    CString m_strSligePath;
};
