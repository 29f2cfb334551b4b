// The Win32 backend over the real dialog manager: a template table becomes a
// dialog whose controls carry the table's classes, numbers, styles and
// places; data exchange, the number refusal, radio groups, Enter and Escape,
// and the tab control's notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "gui/dialog.h"
#include "gui/tabctrl.h"
#include "res/templates.h"
#include "support/win32/driver.h"

namespace {

using namespace test::win32;
using res::ControlKind;
using res::ControlTemplate;
using res::DialogTemplate;

// Both tables put this in every row, since a control without WS_VISIBLE would be created hidden
// and could be neither clicked nor typed into.
constexpr res::Style kChild = WS_CHILD | WS_VISIBLE;

// The controls of the test's own template.
constexpr int kName = 1001, kCount = 1002, kTick = 1003, kOne = 1004, kTwo = 1005, kTabs = 1006;

// Row order is part of the tests: the first test compares child i of the window with row i.
// WS_GROUP on kOne opens the radio group and the next WS_GROUP, on kTabs, closes it, so kTwo has
// to stay between them without the flag.
constexpr ControlTemplate kControls[] = {
    {res::IDC_STATIC, ControlKind::Static, "Name", 5, 5, 40, 8, kChild | WS_GROUP | SS_LEFT},
    {kName, ControlKind::Edit, "", 50, 4, 80, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kCount, ControlKind::Edit, "", 50, 20, 80, 13, kChild | WS_BORDER | WS_TABSTOP | ES_NUMBER},
    {kTick, ControlKind::CheckBox, "Tick", 5, 38, 60, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {res::IDC_STATIC, ControlKind::GroupBox, "Pick", 5, 50, 120, 40, kChild | BS_GROUPBOX},
    {kOne, ControlKind::RadioButton, "One", 10, 60, 50, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON},
    {kTwo, ControlKind::RadioButton, "Two", 10, 72, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {kTabs, ControlKind::TabControl, "", 130, 40, 125, 40, kChild | WS_GROUP | WS_TABSTOP},
    {IDOK, ControlKind::PushButton, "OK", 5, 95, 40, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 50, 95, 40, 14, kChild | WS_TABSTOP},
};

// Shared by the three dialog classes that bind kControls in different ways. DS_SETFONT makes the
// dialog manager read the face and point size below, and that font sets the size of a dialog unit,
// so changing it moves every control in pixels.
constexpr DialogTemplate kDialog = {
    900,
    "Exchange",
    0,
    0,
    260,
    115,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    0,
    kControls,
};

// The starting values differ from what the template gives the controls (empty edits, a clear box,
// no radio button chosen), so a field that is not shown at init is noticed.
class ExchangeDlg : public CDialog {
public:
    ExchangeDlg() : CDialog(kDialog) {}
    // One function serves both directions: pDX decides whether the fields go to the controls or
    // come back from them.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, m_strName);
        DDX_Text(pDX, kCount, m_nCount);
        DDX_Check(pDX, kTick, m_bTick);
        // Named by the first button of the group, the field holds a position counted from 0: the
        // starting 1 checks kTwo, and a click on kOne brings back 0.
        DDX_Radio(pDX, kOne, m_nPick);
        DDX_Control(pDX, kTabs, m_tab);
    }
    CString m_strName = "first";
    int m_nCount = 7;
    int m_bTick = 1;
    int m_nPick = 1;
    CTabCtrl m_tab;
};

// The buffer starts zeroed, so a failed call gives an empty string. A name over 63 characters
// would be cut; the longest one expected here, SysTabControl32, has 15.
std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// A copy of what one control looked like while its window lived. The checks run after RunModal has
// returned, when the handles are no longer valid.
struct ChildSeen {
    std::string className;
    int id;
    DWORD style;
    DWORD exStyle;
    RECT rect;     // in the dialog's client area
    RECT expected; // place and size each through MapDialogRect, as the
                   // dialog manager maps them
};

TEST(Win32Template, ControlsComeInTemplateOrderWithTheirClassesNumbersStylesAndPlaces) {
    ExchangeDlg dlg;
    std::vector<ChildSeen> children;
    std::string face;
    RunModal(dlg, [&](HWND hwnd) {
        LOGFONTA font{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
        face = font.lfFaceName;
        std::size_t i = 0;
        // GW_CHILD starts at the top of the Z order and GW_HWNDNEXT goes down it, which for a
        // fresh dialog is the order of creation and so of the template.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
            // The cast to short makes a 16-bit number read as signed, so 65535 becomes -1 and can
            // equal the id in the table.
            ChildSeen seen{ClassOf(child),
                           static_cast<short>(GetDlgCtrlID(child)),
                           static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrA(child, GWL_EXSTYLE)),
                           {},
                           {}};
            GetWindowRect(child, &seen.rect);
            // Two points are converted in place, the rectangle's top left and bottom right
            // corners, from screen to client coordinates.
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&seen.rect), 2);
            // A child beyond the table must not index past its end; it is still recorded, and the
            // size check after the run then fails.
            if (i < std::size(kControls)) {
                const ControlTemplate& c = kControls[i];
                // The right and bottom members carry the width and height here, not edges, so that
                // each is rounded by itself. At 6 pixels to 4 units, a place of 5 and a width of 5
                // both map to 8 and end at 16, while mapping the edge 10 would give 15.
                RECT place{c.x, c.y, c.cx, c.cy};
                MapDialogRect(hwnd, &place);
                seen.expected = RECT{place.left, place.top, place.left + place.right, place.top + place.bottom};
            }
            children.push_back(seen);
        }
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(face, "MS Sans Serif");
    // Stops the test on a wrong count, because the loop below indexes kControls and classes by
    // child.
    ASSERT_EQ(children.size(), std::size(kControls));
    // Runs parallel to kControls. Check box, group box, radio and push buttons all share the class
    // Button and differ by style alone.
    const char* classes[] = {"Static",          "Edit",   "Edit",  "Button", "Button", "Button", "Button",
                             "SysTabControl32", "Button", "Button"};
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const ChildSeen& seen = children[i];
        EXPECT_EQ(seen.className, classes[i]);
        EXPECT_EQ(seen.id, kControls[i].id);
        // The dialog manager draws an edit's border as a sunken client edge.
        DWORD wanted = kControls[i].style;
        if (seen.className == "Edit") {
            EXPECT_TRUE((seen.style & WS_BORDER) || (seen.exStyle & WS_EX_CLIENTEDGE));
            wanted &= ~static_cast<DWORD>(WS_BORDER);
        }
        // Bits beyond the wanted ones are allowed, since the system may add styles of its own.
        EXPECT_EQ(seen.style & wanted, wanted);
        EXPECT_EQ(seen.rect.left, seen.expected.left);
        EXPECT_EQ(seen.rect.top, seen.expected.top);
        EXPECT_EQ(seen.rect.right, seen.expected.right);
        EXPECT_EQ(seen.rect.bottom, seen.expected.bottom);
    }
}

// The lambda reads the controls before touching them, then changes all four values, and the fields
// are checked only after OK has ended the dialog and saved them.
TEST(Win32Exchange, FieldsShowAtInitAndComeBackFromWhatWasTypedAndTicked) {
    ExchangeDlg dlg;
    std::string shownName, shownCount;
    UINT shownTick = 0, shownTwo = 0;
    const INT_PTR result = RunModal(dlg, [&](HWND hwnd) {
        shownName = Text(Control(hwnd, kName));
        shownCount = Text(Control(hwnd, kCount));
        shownTick = IsDlgButtonChecked(hwnd, kTick);
        shownTwo = IsDlgButtonChecked(hwnd, kTwo);
        Type(Control(hwnd, kName), "second name");
        Type(Control(hwnd, kCount), "42");
        Click(Control(hwnd, kTick));
        Click(Control(hwnd, kOne));
        // Enter goes to the focused control. From an edit the dialog manager turns it into a press
        // of the default button, OK.
        SetFocus(Control(hwnd, kName));
        Key(VK_RETURN);
    });
    EXPECT_EQ(shownName, "first");
    EXPECT_EQ(shownCount, "7");
    EXPECT_EQ(shownTick, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shownTwo, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strName, "second name");
    EXPECT_EQ(dlg.m_nCount, 42);
    EXPECT_EQ(dlg.m_bTick, 0);
    EXPECT_EQ(dlg.m_nPick, 0);
}

// The name is typed first, so an exchange on the way out would show up as "typed" in m_strName.
TEST(Win32Exchange, EscapeCancelsAndLeavesTheFields) {
    ExchangeDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](HWND hwnd) {
        Type(Control(hwnd, kName), "typed");
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_strName, "first");
}

// Fields whose values at the start are what the template made some of their
// controls with: an empty edit, a clear check box, a radio group's buttons.
constexpr int kPreset = 1007;
constexpr ControlTemplate kAsMadeControls[] = {
    {kName, ControlKind::Edit, "", 5, 4, 80, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kPreset, ControlKind::Edit, "preset", 5, 20, 80, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kTick, ControlKind::CheckBox, "Tick", 5, 38, 60, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kOne, ControlKind::RadioButton, "One", 10, 60, 50, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON},
    {kTwo, ControlKind::RadioButton, "Two", 10, 72, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {IDOK, ControlKind::PushButton, "OK", 5, 95, 40, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

constexpr DialogTemplate kAsMadeDialog = {
    901,
    "As made",
    0,
    0,
    260,
    115,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    "MS Sans Serif",
    8,
    0,
    kAsMadeControls,
};

// Each field equals a control's initial state except two: m_strPreset is empty against "preset",
// and m_nPick is 0 where no button starts checked.
class AsMadeDlg : public CDialog {
public:
    AsMadeDlg() : CDialog(kAsMadeDialog) {}
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, m_strName);
        DDX_Text(pDX, kPreset, m_strPreset);
        DDX_Check(pDX, kTick, m_bTick);
        DDX_Radio(pDX, kOne, m_nPick);
    }
    CString m_strName;
    CString m_strPreset; // empty, unlike the template's text
    int m_bTick = 0;
    int m_nPick = 0;
};

struct Shown {
    std::string name, preset;
    UINT tick, one, two;
};

// Reads the live controls, not the fields, so it has to be called before EndDialog.
Shown ShownIn(HWND hwnd) {
    return {Text(Control(hwnd, kName)), Text(Control(hwnd, kPreset)), IsDlgButtonChecked(hwnd, kTick),
            IsDlgButtonChecked(hwnd, kOne), IsDlgButtonChecked(hwnd, kTwo)};
}

// The fields are shown as they are, at the start and after the user changed
// the controls, also where they equal what the template made the control with.
TEST(Win32Exchange, FieldsEqualToTheTemplatesStartShowAtInitAndAgainAfterTheUserChangedThem) {
    AsMadeDlg dlg;
    Shown atInit{}, again{};
    RunModal(dlg, [&](HWND hwnd) {
        atInit = ShownIn(hwnd);
        Type(Control(hwnd, kName), "typed");
        Click(Control(hwnd, kTick));
        Click(Control(hwnd, kTwo));
        // Copies fields to controls only. What the user typed was never saved, so the controls
        // must return to the same state as at init.
        dlg.UpdateData(FALSE);
        again = ShownIn(hwnd);
        dlg.EndDialog(IDCANCEL);
    });
    for (const Shown& shown : {atInit, again}) {
        EXPECT_EQ(shown.name, "");
        EXPECT_EQ(shown.preset, "");
        EXPECT_EQ(shown.tick, static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(shown.one, static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(shown.two, static_cast<UINT>(BST_UNCHECKED));
    }
}

TEST(Win32Exchange, ANumberOutOfRangeIsRefusedWithAMessageAndTheFocusGoesBackToIt) {
    ExchangeDlg dlg;
    MessageSeen seen;
    bool stillOpen = false;
    bool focusBack = false;
    RunModal(dlg, [&](HWND hwnd) {
        // ES_NUMBER lets digits through only; a number past the int range is
        // still digits.
        Type(Control(hwnd, kCount), "99999999999");
        Type(Control(hwnd, kName), "changed");
        // Arranged before the click, because the box is modal and holds up its caller until
        // somebody answers it.
        AnswerNextMessageBox(hwnd, seen);
        Click(Control(hwnd, IDOK));
        test::WaitUntil([&] { return seen.seen; });
        stillOpen = IsWindow(hwnd) != FALSE;
        focusBack = GetFocus() == Control(hwnd, kCount);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, "Please enter an integer.");
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focusBack);
    // 99999999999 is above 2147483647, the largest int, so nothing is stored and the field keeps
    // its 7.
    EXPECT_EQ(dlg.m_nCount, 7);
}

TEST(Win32Exchange, ANumberEditTakesDigitsOnly) {
    ExchangeDlg dlg;
    std::string shown;
    RunModal(dlg, [&](HWND hwnd) {
        Type(Control(hwnd, kCount), "4x2");
        shown = Text(Control(hwnd, kCount));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(shown, "42");
}

class NotifiedTab : public CTabCtrl {
public:
    // The control hears its own notification first. TCN_SELCHANGE comes after the change, so
    // GetCurSel already gives the new tab; returning TRUE keeps the notification from the parent.
    BOOL OnNotifyReflect(NMHDR* header, LRESULT*) override {
        if (header->code == TCN_SELCHANGE)
            m_selections.push_back(GetCurSel());
        return m_claim;
    }
    std::vector<int> m_selections;
    BOOL m_claim = FALSE;
};

class TabDlg : public CDialog {
public:
    TabDlg() : CDialog(kDialog) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kTabs, m_tab); }
    // Counts only what the control left unclaimed.
    BOOL OnNotify(NMHDR* header, LRESULT*) override {
        if (header->code == TCN_SELCHANGE)
            ++m_parentHeard;
        return FALSE;
    }
    NotifiedTab m_tab;
    int m_parentHeard = 0;
};

TEST(Win32TabControl, AClickOnATabIsReflectedToTheControlThenReachesTheParentUnlessClaimed) {
    TabDlg dlg;
    // -2 cannot be mistaken for an answer, as the tab control itself reports -1 for no selection.
    int silentSelect = -2;
    int afterClaim = -2;
    RunModal(dlg, [&](HWND hwnd) {
        EXPECT_EQ(dlg.m_tab.InsertItem(0, "A"), 0);
        EXPECT_EQ(dlg.m_tab.InsertItem(1, "B"), 1);
        EXPECT_EQ(dlg.m_tab.GetItemCount(), 2);
        // Returns the tab selected before the call, not the new one.
        silentSelect = dlg.m_tab.SetCurSel(0);
        EXPECT_TRUE(dlg.m_tab.m_selections.empty()); // a selection by message raises nothing
        HWND tab = Control(hwnd, kTabs);
        RECT item{};
        TabCtrl_GetItemRect(tab, 1, &item);
        // The rectangle is in the tab control's own client coordinates, and its middle is a point
        // sure to hit the item. This first click is unclaimed, so both the control and the parent
        // record it.
        ClickAt(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        dlg.m_tab.m_claim = TRUE;
        TabCtrl_GetItemRect(tab, 0, &item);
        ClickAt(tab, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        afterClaim = dlg.m_tab.GetCurSel();
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(silentSelect, 0); // the first item inserted was selected
    EXPECT_EQ(afterClaim, 0);
    // Click on B, then on A: the control heard both, the parent just the first, before m_claim was
    // set.
    EXPECT_EQ(dlg.m_tab.m_selections, (std::vector<int>{1, 0}));
    EXPECT_EQ(dlg.m_parentHeard, 1);
}

class DestroyLog : public CDialog {
public:
    DestroyLog() : CDialog(kDialog) {}
    // WM_DESTROY reaches a parent before its children are destroyed, so a handler may still read
    // its controls. The flag starts false, so it also shows that the handler ran.
    void OnDestroy() override { m_controlsAlive = GetDlgItem(gui_hwnd(), kName) != nullptr; }
    HWND gui_hwnd() const { return HandleOf(*this); }
    bool m_controlsAlive = false;
};

TEST(Win32Dialog, DoModalDestroysTheWindowBeforeItReturnsAndOnDestroySeesTheControls) {
    DestroyLog dlg;
    RunModal(dlg, [&](HWND) { dlg.EndDialog(IDOK); });
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_TRUE(dlg.m_controlsAlive);
}

} // namespace
