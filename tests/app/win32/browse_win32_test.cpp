// The File page's Browse buttons on Windows: the platform's Open dialog
// (GetOpenFileNameA) with the button's title and filter, answered through its
// own controls; the picked file enters the field by the button's rule.
#include <gtest/gtest.h>

#include <windows.h>

#include <dlgs.h>

#include <string>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/file_page.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;

// Each test runs the main dialog modally and acts from inside its callback: it arms a handler for
// the next Open dialog, clicks a Browse button, and reads the page's fields once the click has
// returned. What the handler sees is copied into an OpenSeen, and the expectations run after the
// dialog has ended. The three tests cover a field that gathers a quoted list, one that takes a
// bare path, and a cancelled pick.
constexpr int kFilePage = 129;

// Filled while the Open dialog is up, since its controls are gone by the time the expectations
// run.
struct OpenSeen {
    std::string title;
    std::string filter;
};

// Picks path in the next Open dialog of owner, as a person types it into the
// file name box and presses Open.
void PickNext(HWND owner, const std::string& path, OpenSeen& seen) {
    // The path is copied into the handler, but seen is held by reference, so it must outlive the
    // Open dialog.
    OnNextOwnedDialog(owner, [path, &seen](HWND open) {
        seen.title = Text(open);
        seen.filter = Text(GetDlgItem(open, cmb1));
        // The file name box is a combo box in some dialog styles and a plain edit in others; the
        // combo is preferred when it exists.
        HWND name = GetDlgItem(open, cmb13) ? GetDlgItem(open, cmb13) : GetDlgItem(open, edt1);
        SetWindowTextA(name, path.c_str());
        // Posted, not sent, so the handler returns before the dialog acts on the button.
        PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
}

class Win32Browse : public FrontendFixture {};

TEST_F(Win32Browse, PwadsArePickedIntoAQuotedListWithTheButtonsTitleAndFilter) {
    const std::string first = m_dir / "my maps.wad";
    const std::string second = m_dir / "more.WAD";
    test::WriteFile(first, "PWAD");
    test::WriteFile(second, "PWAD");
    OpenSeen seen;
    std::string field;
    RunModal(m_dlg, [&](HWND hwnd) {
        HWND page = Control(hwnd, kFilePage);
        // The handler is armed before the click, because the click does not return until the Open
        // dialog has closed.
        PickNext(hwnd, first, seen);
        Click(Control(page, 1011));
        // A separate record keeps the second dialog from overwriting the title and filter checked
        // for the first.
        OpenSeen again;
        PickNext(hwnd, second, again);
        Click(Control(page, 1011));
        field = Text(Control(page, 1005));
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(seen.title, "Select a PWAD");
    EXPECT_EQ(seen.filter, "Doom WAD Files (*.wad)");
    // The second pick is appended after a blank, and each path has its own quotes, so the blank in
    // "my maps.wad" does not split it.
    EXPECT_EQ(field, "\"" + first + "\" \"" + second + "\"");
}

TEST_F(Win32Browse, AnEngineIsPickedBareAndWhatWasTypedElsewhereStays) {
    const std::string engine = m_dir / "engine.exe";
    test::WriteFile(engine, "MZ");
    OpenSeen seen;
    std::string exe, pwad;
    RunModal(m_dlg, [&](HWND hwnd) {
        HWND page = Control(hwnd, kFilePage);
        // Text typed into another field, and not yet read by the dialog, shows whether the pick
        // rewrites the whole page.
        Type(Control(page, 1005), "typed.wad");
        PickNext(hwnd, engine, seen);
        Click(Control(page, 1009));
        exe = Text(Control(page, 1003));
        pwad = Text(Control(page, 1005));
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(seen.title, "Select an Executable");
    EXPECT_EQ(seen.filter, "Executable Files (*.exe)");
    EXPECT_EQ(exe, engine);
    EXPECT_EQ(pwad, "typed.wad");
}

TEST_F(Win32Browse, CancellingTheOpenDialogChangesNothing) {
    // The starting value differs from the expected empty string, so the last check can pass only
    // if the member was really read.
    std::string iwad, field = "unread";
    RunModal(m_dlg, [&](HWND hwnd) {
        HWND page = Control(hwnd, kFilePage);
        Type(Control(page, 1004), "\"old.wad\"");
        OnNextOwnedDialog(hwnd, [](HWND open) {
            Key(VK_ESCAPE);
            test::WaitUntil([open] { return !IsWindowVisible(open); }, 2000);
            // If Escape has not closed the dialog within two seconds, Cancel is posted so the
            // modal loop cannot hang the test.
            if (IsWindowVisible(open))
                PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        Click(Control(page, 1010));
        iwad = Text(Control(page, 1004));
        // The control holds the typed text while the member behind it is still empty, which tells
        // a field left alone from one that was read and written back.
        field = m_dlg.m_pFilePage->m_strIwadPath.str();
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(iwad, "\"old.wad\"");
    EXPECT_EQ(field, ""); // no exchange ran
}

} // namespace
