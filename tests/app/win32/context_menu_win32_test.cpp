// The keyboard's context menu on the File page (the Menu key, Shift+F10),
// which gives no point: the IWAD menu opens over the control with the focus.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/drive.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace test::win32;
namespace drive = test::drive;

// What is posted so far, dispatched: the popup's own loop runs inside.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

struct KeyCase {
    const char* label;
    std::function<void()> press;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }

// Keys through the system's input, as a keyboard gives them: each down in
// turn, then up in the reverse order.
void Press(std::initializer_list<WORD> keys) {
    std::vector<INPUT> input;
    for (const WORD vk : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = vk;
        input.push_back(down);
    }
    for (auto vk = std::rbegin(keys); vk != std::rend(keys); ++vk) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *vk;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(up);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

void MenuKey() { Press({VK_APPS}); }
void ShiftF10() { Press({VK_SHIFT, VK_F10}); }

class KeyboardContextMenu : public FrontendFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardContextMenu, OpensTheIwadMenuOverTheFocusedControl) {
    drive::PopupSeen seen;
    POINT middle{};
    RunModal(m_dlg, [&](HWND hwnd) {
        HWND box = PageControl(hwnd, res::IDD_FILE_PAGE, res::file_page::IDC_NO_LOAD);
        SendMessageA(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
        ASSERT_EQ(GetFocus(), box);
        RECT rect{};
        GetClientRect(box, &rect);
        middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(box, &middle);
        drive::CloseNextPopup(seen);
        GetParam().press();
        test::WaitUntil([&] {
            Pump();
            return seen.seen;
        });
        m_dlg.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(seen.seen) << "no popup";
    EXPECT_EQ(seen.items, (std::vector<std::string>{"&Select an IWAD", "&Configure IWADs..."}));
    EXPECT_EQ(seen.left, middle.x) << "not at the focused control";
    EXPECT_EQ(seen.top, middle.y);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardContextMenu,
                         ::testing::Values(KeyCase{"MenuKey", MenuKey}, KeyCase{"ShiftF10", ShiftF10}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
