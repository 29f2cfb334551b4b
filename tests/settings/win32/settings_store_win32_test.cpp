// The load at start and the save at exit of the fifteen values, over the real
// registry key HKLM\Software\Team Corvane\cvfrontend of the Wine prefix.
#include "settings/settings_store.h"
#include "support/setting_fields.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <ostream>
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

namespace {

using test::kFrontendKey;
using test::kVirtualStoreKey;

// Where a value was left before the user's first start.
struct Seed {
    const char* label;
    bool refused;          // the machine key is read-only (a standard user)
    const char* machine;   // ExeName in the machine key; "" a key with no values; null no key
    const char* machine32; // in its 32-bit view
    const char* virtualStore;
    bool loads;           // the first start reads a key
    const char* expected; // and shows this
};

void PrintTo(const Seed& c, std::ostream* os) { *os << c.label; }

class SettingsStoreWin32Seed : public SettingsStoreWin32, public ::testing::WithParamInterface<Seed> {};

// The key a run makes new starts with the first that exists of the machine
// key, its 32-bit view and the VirtualStore copy; a standard user's key is
// the same path under HKEY_CURRENT_USER, and the machine's is never changed.
// (Wine lets anyone create a key below a read-only one, so a standard user
// without a machine key, who would take the second and third, is not played
// here; the administrator's rows take the same walk.)
TEST_P(SettingsStoreWin32Seed, ANewKeyStartsFromTheFirstCopyThatExists) {
    const Seed& c = GetParam();
    if (c.machine && *c.machine)
        test::WriteString(HKEY_LOCAL_MACHINE, kFrontendKey, "ExeName", c.machine);
    else if (c.machine)
        test::CreateKey(HKEY_LOCAL_MACHINE, kFrontendKey);
    if (c.machine32)
        test::WriteString(HKEY_LOCAL_MACHINE, kFrontendKey, "ExeName", c.machine32, KEY_WOW64_32KEY);
    if (c.virtualStore)
        test::WriteString(HKEY_CURRENT_USER, kVirtualStoreKey, "ExeName", c.virtualStore);
    if (c.refused)
        test::RefuseMachineKeys();

    Fields run;
    run.values[0] = "untouched";
    EXPECT_EQ(run.Load(), c.loads);
    EXPECT_EQ(run.values[0], c.expected);
    const HKEY inUse = c.refused ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(test::KeyPresent(inUse, kFrontendKey));
    const std::string stored = c.loads && std::string(c.expected) != "untouched" ? c.expected : "<none>";
    EXPECT_EQ(test::ReadString(inUse, kFrontendKey, "ExeName").value_or("<none>"), stored);
    if (c.refused)
        EXPECT_EQ(test::ReadString(HKEY_LOCAL_MACHINE, kFrontendKey, "ExeName").value_or("<none>"),
                  *c.machine ? c.machine : "<none>");
    else
        EXPECT_FALSE(test::KeyPresent(HKEY_CURRENT_USER, kFrontendKey));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SettingsStoreWin32Seed,
    ::testing::Values(
        Seed{"StandardUserFromTheMachineKey", true, "C:\\m.exe", "C:\\m32.exe", "C:\\vs.exe", true, "C:\\m.exe"},
        Seed{"StandardUserFromAnEmptyMachineKey", true, "", "C:\\m32.exe", "C:\\vs.exe", true, "untouched"},
        Seed{"AdministratorFromThe32BitView", false, nullptr, "C:\\m32.exe", "C:\\vs.exe", true, "C:\\m32.exe"},
        Seed{"AdministratorFromTheVirtualStore", false, nullptr, nullptr, "C:\\vs.exe", true, "C:\\vs.exe"},
        Seed{"AdministratorWithNothingToSeed", false, nullptr, nullptr, nullptr, false, "untouched"}),
    [](const auto& info) { return std::string(info.param.label); });

// A standard user's exit saves into their own key, and the next start reads
// that key back instead of seeding it again; the machine's stays as the
// administrator left it.
TEST_F(SettingsStoreWin32, AStandardUsersSaveIsReadAtTheNextStart) {
    test::WriteString(HKEY_LOCAL_MACHINE, kFrontendKey, "ExeName", "C:\\Games\\engine.exe");
    test::WriteString(HKEY_LOCAL_MACHINE, kFrontendKey, "IWADPath", "\"doom.wad\"");
    test::RefuseMachineKeys();

    Fields first;
    ASSERT_TRUE(first.Load());
    EXPECT_EQ(first.values[1], "\"doom.wad\"");
    first.values[1] = "\"doom2.wad\"";
    first.Save();

    Fields second;
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.values[0], "C:\\Games\\engine.exe");
    EXPECT_EQ(second.values[1], "\"doom2.wad\"");
    EXPECT_EQ(test::ReadString(HKEY_CURRENT_USER, kFrontendKey, "IWADPath").value_or("<none>"), "\"doom2.wad\"");
    EXPECT_EQ(test::ReadString(HKEY_LOCAL_MACHINE, kFrontendKey, "IWADPath").value_or("<none>"), "\"doom.wad\"");
}

} // namespace
