// cvfrontend.exe itself, started as a user starts it and driven through the
// system's input queue: what only the whole program shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "support/fake_log.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/frontend_process.h"
#include "support/win32_registry.h"

namespace {

using namespace test::win32;

void StoreMachineValue(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

// A control's text, asked of the program's own window procedure.
std::string TextOf(HWND control) {
    char text[1024] = {};
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Every key of the program's, in both hives and both views, gone before and
// after, a read-only DACL included.
class FrontendExe : public FrontendFixture {
protected:
    void SetUp() override {
        test::DeleteFrontendKey();
        FrontendFixture::SetUp();
    }
    void TearDown() override {
        FrontendFixture::TearDown();
        test::DeleteFrontendKey();
    }
};

constexpr int kFilePage = 129;
constexpr int kIwadEdit = 1004;

// A standard user (the machine key readable, not writable) sees what the
// administrator stored, keeps what they typed in a key of their own, and
// finds it at the next start; the machine's values stay.
TEST_F(FrontendExe, AStandardUserKeepsTheirSettingsInTheirOwnKey) {
    test::WriteString(HKEY_LOCAL_MACHINE, test::kFrontendKey, "ExeName", "C:\\Games\\engine.exe");
    test::WriteString(HKEY_LOCAL_MACHINE, test::kFrontendKey, "IWADPath", "\"doom.wad\"");
    test::RefuseMachineKeys();
    {
        FrontendProcess exe;
        ASSERT_NE(exe.Window(), nullptr);
        HWND iwad = PageControl(exe.Window(), kFilePage, kIwadEdit);
        EXPECT_EQ(TextOf(iwad), "\"doom.wad\"");
        SendMessageA(iwad, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\"doom2.wad\""));
        PostMessageA(exe.Window(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(exe.WaitForEnd());
    }
    EXPECT_EQ(test::ReadString(HKEY_CURRENT_USER, test::kFrontendKey, "IWADPath").value_or("<none>"), "\"doom2.wad\"");
    EXPECT_EQ(test::ReadString(HKEY_CURRENT_USER, test::kFrontendKey, "ExeName").value_or("<none>"),
              "C:\\Games\\engine.exe");
    EXPECT_EQ(test::ReadString(HKEY_LOCAL_MACHINE, test::kFrontendKey, "IWADPath").value_or("<none>"), "\"doom.wad\"");

    FrontendProcess next;
    ASSERT_NE(next.Window(), nullptr);
    EXPECT_EQ(TextOf(PageControl(next.Window(), kFilePage, kIwadEdit)), "\"doom2.wad\"");
    PostMessageA(next.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(next.WaitForEnd());
}

// The program is a window program: a console stand-in engine gets a console
// window of its own, which takes the keyboard and, closing, leaves it to
// nobody. The launcher takes it back, so Escape still ends the program.
TEST_F(FrontendExe, EscapeEndsTheProgramAfterALaunch) {
    StoreMachineValue("ExeName", PlaceTool("Games", "engine.exe"));
    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return exe.IsForeground(); }));
    exe.Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return !exe.IsForeground(); })) << "the engine's console never took the keyboard";
    ASSERT_TRUE(PumpUntil([&] { return exe.IsForeground(); })) << "the keyboard did not come back";
    exe.Key(VK_ESCAPE);
    EXPECT_TRUE(exe.WaitForEnd());
}

} // namespace
