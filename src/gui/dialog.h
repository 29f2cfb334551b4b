// Dialogs built from templates, and the data exchange between their fields
// and their controls.
#pragma once

#include "base/cstring.h"
#include "gui/wnd.h"

namespace res {
struct DialogTemplate;
}

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A dialog from a template the program does not carry (the tests' own).
    explicit CDialog(const res::DialogTemplate& tpl, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the window without a modal loop: a child template becomes a
    // child window of pParentWnd, placed where the template says.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(CWnd* pParentWnd = nullptr); // with the template given at construction

    // Creates the window, runs it modally until EndDialog, destroys the
    // window and returns EndDialog's result (-1 when it could not be made).
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // IDOK and IDCANCEL go to OnOK and OnCancel.
    BOOL OnCommand(UINT nID) override;

    // The template the dialog is made from, or nullptr.
    const res::DialogTemplate* Template() const { return m_pTemplate; }

    CWnd* m_pParentWnd = nullptr;

private:
    BOOL CreateFromTemplate(CWnd* pParentWnd, bool modal);

    const res::DialogTemplate* m_pTemplate = nullptr;
    INT_PTR m_nModalResult = -1;
    bool m_bEnded = false;
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Marks the exchange failed: the remaining exchanges do nothing and
    // UpdateData returns FALSE.
    void Fail() { m_bFailed = true; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    bool m_bFailed = false;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The number forms refuse text that is not a whole number in range: a
// message, the focus in that edit, and the exchange fails.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button in the radio group that starts at nIDC,
// counted in template order among radio buttons only; -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Binds rControl to the existing control nIDC (first exchange only).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
