// A control bound with DDX_Control and let go again while its window lives:
// the window's procedure chain is put back as it was, and a subclass another
// party set on top of the layer's keeps hearing every message.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "gui/dialog.h"
#include "gui/tabctrl.h"
#include "res/templates.h"
#include "support/win32/driver.h"

namespace {

using namespace test::win32;
using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;

constexpr int kTab = 1006;

constexpr ControlTemplate kControls[] = {
    {kTab, ControlKind::TabControl, "", 5, 5, 125, 40, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDOK, ControlKind::PushButton, "OK", 5, 50, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kDialog = {
    901, "Bound",         0, 0, 140,       70, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    0,   "MS Sans Serif", 8, 0, kControls,
};

class BoundDlg : public CDialog {
public:
    BoundDlg() : CDialog(kDialog) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kTab, *m_pTab); }
    std::unique_ptr<CTabCtrl> m_pTab = std::make_unique<CTabCtrl>();
};

LRESULT CALLBACK Counting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == TCM_GETITEMCOUNT)
        ++*reinterpret_cast<int*>(data);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST(Win32Subclass, LettingGoPutsTheClassProcedureBack) {
    BoundDlg dlg;
    bool bound = false;
    LONG_PTR classProc = 0;
    LONG_PTR afterwards = 0;
    int items = -1;
    RunModal(dlg, [&](HWND hwnd) {
        HWND tab = Control(hwnd, kTab);
        classProc = static_cast<LONG_PTR>(GetClassLongPtrW(tab, GCLP_WNDPROC));
        bound = GetWindowLongPtrW(tab, GWLP_WNDPROC) != classProc;
        EXPECT_EQ(dlg.m_pTab->InsertItem(0, "A"), 0);
        dlg.m_pTab.reset(); // the control is not its object's to destroy
        afterwards = GetWindowLongPtrW(tab, GWLP_WNDPROC);
        items = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
        dlg.EndDialog(IDOK);
    });
    EXPECT_TRUE(bound);
    EXPECT_EQ(afterwards, classProc);
    EXPECT_EQ(items, 1);
}

TEST(Win32Subclass, ASubclassSetOnTopKeepsHearingAfterTheLayerLetsGo) {
    BoundDlg dlg;
    int heard = 0;
    int items = -1;
    RunModal(dlg, [&](HWND hwnd) {
        HWND tab = Control(hwnd, kTab);
        ASSERT_TRUE(SetWindowSubclass(tab, Counting, 1, reinterpret_cast<DWORD_PTR>(&heard)));
        EXPECT_EQ(dlg.m_pTab->InsertItem(0, "A"), 0);
        EXPECT_EQ(dlg.m_pTab->GetItemCount(), 1);
        dlg.m_pTab.reset();
        // Through the other subclass and the layer's, now only passing on, to
        // the control itself.
        items = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
        dlg.EndDialog(IDOK); // the window's destruction runs through the chain
    });
    EXPECT_EQ(items, 1);
    EXPECT_EQ(heard, 2);
}

} // namespace
