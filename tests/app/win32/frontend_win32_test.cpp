// The main dialog as a Windows program, driven with window messages through
// the real dialog manager: its title, a launch by Enter with the stand-in
// engine in a folder with a blank, and the values left in the registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"

namespace {

using namespace res::file_page;

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;

std::string RegistryString(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char value[2048] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG got = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return got == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : "<no value>";
}

DWORD RegistryValueCount() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

class FrontendWin32 : public FrontendFixture {};

TEST_F(FrontendWin32, ComesUpTitledWithItsVersionAndTheFilePageShowing) {
    std::string title;
    bool pageVisible = false;
    HICON big = nullptr, small = nullptr;
    RunModal(m_dlg, [&](HWND hwnd) {
        title = Text(hwnd);
        big = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0));
        small = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0));
        pageVisible = IsWindowVisible(Control(hwnd, kFilePage)) != FALSE;
        m_dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(title, "Corvane Frontend v1.2");
    EXPECT_TRUE(pageVisible);
    // Icon 128 of the program's resources, big and small.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(res::IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(big, icon);
    EXPECT_EQ(small, icon);
}

TEST_F(FrontendWin32, EnterLaunchesTheEngineInItsFolderWithTheShortPathOfTheResponseFile) {
    const std::string engine = PlaceTool("Corvane Games", "engine.exe");
    const std::string folder = std::filesystem::path(engine).parent_path().string();
    const std::string shortFolder = ShortPath(folder);
    ASSERT_FALSE(shortFolder.empty());
    ASSERT_EQ(shortFolder.find(' '), std::string::npos) << shortFolder;

    bool launched = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, IDC_IWAD_PATH), "\"doom2.wad\"");
        Key(VK_RETURN);
        launched = test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        // The generated file goes once the engine has ended.
        test::WaitUntil([&] { return !std::filesystem::exists(folder + "\\temp.rsp"); });
        Key(VK_ESCAPE);
        test::WaitUntil([&] { return HandleOf(m_dlg) == nullptr; }, 2000);
    });

    ASSERT_TRUE(launched);
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u);
    const std::string rsp = shortFolder + "\\temp.rsp";
    // The engine's own path in quotes (it holds a blank), so its argv[0]
    // arrives whole; the rest as the launch has always written it.
    EXPECT_EQ(runs[0].commandLine, "\"" + engine + "\" @" + rsp);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, folder);
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad \"doom2.wad\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "\\temp.rsp"));
    // Leaving saved the paths in the machine's part of the registry.
    EXPECT_EQ(RegistryString("ExeName"), engine);
    EXPECT_EQ(RegistryString("IWADPath"), "\"doom2.wad\"");
    EXPECT_EQ(RegistryValueCount(), 15u);
}

} // namespace
