// The load at start and the save at exit of the fifteen values, over the real
// registry key HKLM\Software\Team Corvane\cvfrontend of the Wine prefix.
#include "settings/settings_store.h"
#include "support/setting_fields.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "support/win32_registry.h"

namespace {

using Fields = test::SettingFields;

using SettingsStoreWin32 = test::MachineRegistryTest;

const std::array<const char*, kSettingValueCount> kNames = {
    "ExeName",  "IWADPath",  "PWADPath",   "DEHPath",    "CfgPath",    "GFSPath",  "OKLPath", "RespPath",
    "DoomIWAD", "Doom2IWAD", "FDoomIWAD1", "FDoomIWAD2", "CustomIWAD", "SLIGEExe", "BSPExe",
};

// The first run makes the key and reads nothing; its exit stores all
// fifteen, the empty ones as a lone NUL.
TEST_F(SettingsStoreWin32, FirstRunCreatesTheKeyAndTheExitFillsIt) {
    Fields run;
    run.Fill("untouched");
    EXPECT_FALSE(run.Load());
    EXPECT_TRUE(test::KeyPresent(HKEY_LOCAL_MACHINE, test::kFrontendKey));
    for (const CString& value : run.values)
        EXPECT_EQ(value.str().rfind("untouched", 0), 0u);
    for (const char* name : kNames)
        EXPECT_FALSE(test::ReadRaw(name)) << name;

    Fields exit;
    exit.values[0] = "C:\\Games\\engine.exe";
    exit.values[2] = "\"C:\\My WADs\\a.wad\"";
    exit.values[14] = "C:\\Tools\\bsp.exe";
    exit.Save();
    for (std::size_t i = 0; i < kSettingValueCount; ++i) {
        const auto raw = test::ReadRaw(kNames[i]);
        ASSERT_TRUE(raw) << kNames[i];
        EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ)) << kNames[i];
        EXPECT_EQ(raw->data, exit.values[i].str() + '\0') << kNames[i];
    }
}

TEST_F(SettingsStoreWin32, EachValueComesBackIntoItsOwnField) {
    Fields first;
    first.Load();
    first.Fill("C:\\value ");
    first.Save();

    Fields second;
    EXPECT_TRUE(second.Load());
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        EXPECT_EQ(second.values[i], "C:\\value " + std::to_string(i)) << kNames[i];
}

TEST_F(SettingsStoreWin32, AValueDeletedByHandLeavesOnlyItsField) {
    Fields first;
    first.Load();
    first.Fill("v");
    first.Save();
    test::DeleteRaw("FDoomIWAD1");

    Fields second;
    second.values[10] = "as it was";
    EXPECT_TRUE(second.Load());
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        EXPECT_EQ(second.values[i], i == 10 ? std::string("as it was") : "v" + std::to_string(i)) << kNames[i];
}

// A long PWAD list survives the next start.
TEST_F(SettingsStoreWin32, ValuesPast200BytesLoadWhole) {
    Fields first;
    first.Load();
    first.values[2] = std::string(199, 'a');
    first.values[3] = std::string(200, 'b');
    first.values[4] = std::string(1500, 'c');
    first.Save();

    Fields second;
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.values[2], std::string(199, 'a'));
    EXPECT_EQ(second.values[3], std::string(200, 'b'));
    EXPECT_EQ(second.values[4], std::string(1500, 'c'));
}

TEST_F(SettingsStoreWin32, AKeyRemovedMeanwhileIsNotMadeAgainAtExit) {
    Fields run;
    run.Load();
    test::DeleteFrontendKey();
    run.Fill("x");
    run.Save();
    EXPECT_FALSE(test::KeyPresent(HKEY_LOCAL_MACHINE, test::kFrontendKey));
}

} // namespace
