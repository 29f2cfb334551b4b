// The parts of CDialog and of the data exchange that do not depend on the
// windowing platform: the template lookup, the default handlers, and the
// exchange of texts, numbers, check boxes, radio groups and bound controls
// through the window's controls.
#include "gui/dialog.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/number.h"
#include "gui/backend.h"
#include "res/templates.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_pTemplate(res::FindDialog(static_cast<int>(nIDTemplate))) {}

CDialog::CDialog(const res::DialogTemplate& tpl, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_pTemplate(&tpl) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_pTemplate = res::FindDialog(static_cast<int>(nIDTemplate));
    if (!m_pTemplate)
        gui::Fatal("no dialog template %u", nIDTemplate);
    return CreateFromTemplate(pParentWnd, false);
}

BOOL CDialog::Create(CWnd* pParentWnd) { return CreateFromTemplate(pParentWnd, false); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(UINT nID) {
    if (nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate) {
        // The old text is let go first (assigning an empty one would keep
        // its memory), so that a long one is not held twice for a moment
        // beside the control's own.
        { const CString old = std::move(value); }
        value = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    } else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value.c_str());
}

namespace {
template <class Number> void ExchangeNumber(CDataExchange* pDX, int nIDC, Number& value, long long min, long long max) {
    if (pDX->m_bFailed)
        return;
    CWnd& dlg = *pDX->m_pDlgWnd;
    if (!pDX->m_bSaveAndValidate) {
        dlg.SetDlgItemText(nIDC, IntToText(value).c_str());
        return;
    }
    long long parsed = 0;
    if (!ParseWholeNumber(dlg.GetDlgItemText(nIDC).c_str(), min, max, parsed)) {
        dlg.MessageBox("Please enter an integer.", "Error", MB_ICONWARNING);
        gui::GotoControl(dlg, nIDC);
        pDX->Fail();
        return;
    }
    value = static_cast<Number>(parsed);
}

// The buttons of the radio group that starts at first: the radio buttons from
// it up to the next control that starts a group, in template order.
std::vector<int> RadioGroup(const CWnd& wnd, int first) {
    const res::DialogTemplate* tpl = gui::TemplateOf(wnd);
    if (!tpl)
        gui::Fatal("radio group %d looked up in a window without a template", first);
    const auto& controls = tpl->controls;
    std::size_t at = 0;
    while (at < controls.size() && controls[at].id != first)
        ++at;
    if (at == controls.size())
        gui::NoSuchControl(wnd, first);
    bool starts = controls[at].kind == res::ControlKind::RadioButton;
    for (std::size_t i = at; starts && i > 0 && (controls[i].style & WS_GROUP) == 0; --i)
        starts = controls[i - 1].kind != res::ControlKind::RadioButton;
    if (!starts)
        gui::Fatal("control %d does not start a radio group", first);
    std::vector<int> ids{first};
    for (std::size_t i = at + 1; i < controls.size() && (controls[i].style & WS_GROUP) == 0; ++i)
        if (controls[i].kind == res::ControlKind::RadioButton)
            ids.push_back(controls[i].id);
    return ids;
}
} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, INT_MIN, INT_MAX); }

// A long is 32 bits on the platform the dialogs were made for; the same
// texts are refused here, whatever the size of long.
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeNumber(pDX, nIDC, value, INT32_MIN, INT32_MAX); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC) ? 1 : 0;
    else
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, value != 0 ? 1 : 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed)
        return;
    const std::vector<int> buttons = RadioGroup(*pDX->m_pDlgWnd, nIDC);
    const int count = static_cast<int>(buttons.size());
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < count; ++i) {
            if (pDX->m_pDlgWnd->IsDlgButtonChecked(buttons[i])) {
                value = i;
                break;
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i)
        pDX->m_pDlgWnd->CheckDlgButton(buttons[i], i == value ? 1 : 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.IsWindow())
        return;
    gui::AttachControl(rControl, *pDX->m_pDlgWnd, nIDC);
}
