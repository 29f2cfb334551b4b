// cvfrontend.exe itself, started as a user starts it and driven through the
// system's input queue: what only the whole program shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/wait.h"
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

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr int kIwadEdit = res::file_page::IDC_IWAD_PATH;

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
    ASSERT_TRUE(test::WaitUntil([&] { return exe.IsForeground(); }));
    exe.Key(VK_RETURN);
    ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); }));
    // The console may take the keyboard and give it up between two looks, so
    // the test waits for the console itself to be gone.
    const std::string console = test::ReadFakeLog(m_log).front().console;
    ASSERT_FALSE(console.empty()) << "the engine was given no console window";
    const HWND consoleWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(console)));
    ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(consoleWindow); })) << "the engine's console never closed";
    ASSERT_TRUE(test::WaitUntil([&] { return exe.IsForeground(); }))
        << "the keyboard did not come back: it is with " << FrontendProcess::ForegroundName();
    exe.Key(VK_ESCAPE);
    EXPECT_TRUE(exe.WaitForEnd());
}

// The desktop's DPI as Wine takes it at a program's start, set for one
// scope. The window tests run one at a time (RUN_SERIAL) and no other test
// of the prefix opens a window, so no program starts at this DPI by chance.
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD dpi) {
        DWORD old = 0;
        DWORD size = sizeof old;
        if (RegGetValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels", RRF_RT_REG_DWORD, nullptr, &old, &size) ==
            ERROR_SUCCESS)
            m_old = old;
        Set(dpi);
    }
    ~ScopedLogPixels() {
        if (m_old) {
            Set(*m_old);
        } else {
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels");
        }
    }
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

private:
    static constexpr char kDesktop[] = "Control Panel\\Desktop";
    static void Set(DWORD dpi) {
        EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kDesktop, "LogPixels", REG_DWORD, &dpi, sizeof dpi),
                  ERROR_SUCCESS);
    }
    std::optional<DWORD> m_old;
};

struct Layout {
    SIZE client{};
    std::vector<std::string> clipped; // controls that stick out of their parent
};

BOOL CALLBACK CheckInside(HWND child, LPARAM lParam) {
    auto* layout = reinterpret_cast<Layout*>(lParam);
    HWND parent = GetParent(child);
    if (!IsWindowVisible(child) || !parent)
        return TRUE;
    RECT inner{}, outer{};
    GetWindowRect(child, &inner);
    GetClientRect(parent, &outer);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&outer), 2);
    if (inner.left < outer.left || inner.top < outer.top || inner.right > outer.right || inner.bottom > outer.bottom)
        layout->clipped.push_back("control " + std::to_string(GetDlgCtrlID(child)) + " of " +
                                  std::to_string(GetDlgCtrlID(parent)));
    return TRUE;
}

// The main window's client size and what of it is clipped, for one start.
Layout MeasureOneStart() {
    Layout layout;
    FrontendProcess exe;
    if (!exe.Window())
        return layout;
    RECT client{};
    GetClientRect(exe.Window(), &client);
    layout.client = SIZE{client.right, client.bottom};
    EnumChildWindows(exe.Window(), CheckInside, reinterpret_cast<LPARAM>(&layout));
    RECT window{}, work{};
    GetWindowRect(exe.Window(), &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (window.right - window.left > work.right - work.left || window.bottom - window.top > work.bottom - work.top)
        layout.clipped.push_back("the window is larger than the work area");
    PostMessageA(exe.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(exe.WaitForEnd());
    return layout;
}

// At 144 DPI the dialog manager lays the template out half as large again,
// and every control stays inside its parent. (Wine 8 lays out every program
// at the desktop's DPI, aware or not; the manifest's declaration, which
// Windows needs, is checked with the executable's resources.)
TEST_F(FrontendExe, At144DpiTheDialogIsHalfAsLargeAgainWithNothingClipped) {
    const Layout at96 = MeasureOneStart();
    ASSERT_GT(at96.client.cx, 0);
    Layout at144;
    {
        const ScopedLogPixels dpi(144);
        at144 = MeasureOneStart();
    }
    ASSERT_GT(at144.client.cx, 0);
    // Dialog units follow the font's size at that DPI, whose average width
    // grows in whole pixels: the ratio is near 1.5, not exactly it.
    const double wider = static_cast<double>(at144.client.cx) / at96.client.cx;
    const double taller = static_cast<double>(at144.client.cy) / at96.client.cy;
    EXPECT_TRUE(wider >= 1.4 && wider <= 1.75) << at96.client.cx << " -> " << at144.client.cx;
    EXPECT_TRUE(taller >= 1.4 && taller <= 1.75) << at96.client.cy << " -> " << at144.client.cy;
    EXPECT_TRUE(at96.clipped.empty()) << at96.clipped.front();
    EXPECT_TRUE(at144.clipped.empty()) << at144.clipped.front();
}

} // namespace
