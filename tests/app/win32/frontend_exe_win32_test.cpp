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

class FrontendExe : public FrontendFixture {};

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
