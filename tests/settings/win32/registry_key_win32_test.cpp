// CRegistryKey over the real registry, in the Wine prefix of the build.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

#include "support/win32_registry.h"

namespace {

const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";

using RegistryKeyWin32Test = test::MachineRegistryTest;

TEST_F(RegistryKeyWin32Test, FieldsRecordEachCall) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(key.m_hKey, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(key.m_strPath.IsEmpty());

    key.m_dwType = key.m_dwSize = 77;
    EXPECT_FALSE(key.KeyExists(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.m_dwType, 0u);
    EXPECT_EQ(key.m_dwSize, 0u);
    EXPECT_EQ(key.m_hKey, nullptr);

    key.m_dwType = key.m_dwSize = 77;
    EXPECT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_lResult, ERROR_SUCCESS);
    EXPECT_EQ(key.m_dwType, 0u);
    EXPECT_EQ(key.m_dwSize, 0u);
    EXPECT_NE(key.m_hKey, nullptr);
    EXPECT_NE(key.m_hKey, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(key.m_strPath.IsEmpty());
    // The trailing backslash names the key itself.
    EXPECT_TRUE(test::KeyPresent(HKEY_LOCAL_MACHINE, test::kFrontendKey));

    EXPECT_TRUE(key.WriteString("ExeName", "abc"));
    EXPECT_EQ(key.m_lResult, ERROR_SUCCESS);
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.m_dwSize, 4u);

    key.m_lResult = 1234;
    key.Close();
    EXPECT_EQ(key.m_hKey, nullptr);
    EXPECT_EQ(key.m_lResult, 1234);
    key.Close();

    // After Close the calls go to the NULL handle and fail.
    EXPECT_FALSE(key.WriteString("ExeName", "hello"));
    EXPECT_EQ(key.m_lResult, ERROR_INVALID_HANDLE);
    EXPECT_EQ(key.m_dwSize, 6u);
    CString dest = "untouched";
    EXPECT_FALSE(key.ReadString("ExeName", dest));
    EXPECT_EQ(key.m_lResult, ERROR_INVALID_HANDLE);
    EXPECT_EQ(dest, "untouched");

    EXPECT_TRUE(key.KeyExists(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_hKey, nullptr);
    EXPECT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_strPath, kPath);
    EXPECT_TRUE(key.ReadString("ExeName", dest));
    EXPECT_EQ(dest, "abc");
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.m_dwSize, 4u);
    dest = "untouched";
    EXPECT_FALSE(key.ReadString("Missing", dest));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(dest, "untouched");
    key.Close();

    EXPECT_FALSE(key.Open(HKEY_LOCAL_MACHINE, "Software\\Team Corvane\\nowhere\\"));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.m_strPath, "Software\\Team Corvane\\nowhere\\");
    EXPECT_EQ(key.m_hKey, nullptr);
}

// The value lands where another program looks for it: a REG_SZ of the text
// and one NUL under HKEY_LOCAL_MACHINE.
TEST_F(RegistryKeyWin32Test, WritesAStringValueOfTheMachineHive) {
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
        ASSERT_TRUE(key.WriteString("PWADPath", "\"C:\\My WADs\\a.wad\""));
        ASSERT_TRUE(key.WriteString("DEHPath", ""));
    }
    const auto pwad = test::ReadRaw("PWADPath");
    ASSERT_TRUE(pwad);
    EXPECT_EQ(pwad->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(pwad->data, std::string("\"C:\\My WADs\\a.wad\"") + '\0');
    const auto deh = test::ReadRaw("DEHPath");
    ASSERT_TRUE(deh);
    EXPECT_EQ(deh->data, std::string(1, '\0'));
    EXPECT_FALSE(test::KeyPresent(HKEY_CURRENT_USER, test::kFrontendKey));
}

struct Stored {
    const char* label;
    DWORD type;
    std::string data;
    std::string text; // what ReadString gives
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.label; }

class RegistryKeyWin32Stored : public RegistryKeyWin32Test, public ::testing::WithParamInterface<Stored> {};

// Values another program left: the type is recorded and not compared, the
// data is taken as text up to its first NUL or its end.
TEST_P(RegistryKeyWin32Stored, IsReadAsTextUpToItsEnd) {
    const Stored& c = GetParam();
    test::WriteRaw("V", c.type, c.data);
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    CString dest = "stale";
    ASSERT_TRUE(key.ReadString("V", dest));
    EXPECT_EQ(dest.str(), c.text);
    EXPECT_EQ(key.m_dwType, c.type);
    // The size the registry reports: a string stored without its NUL may be
    // handed back with one added.
    EXPECT_GE(key.m_dwSize, c.data.size());
    EXPECT_LE(key.m_dwSize, c.data.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeyWin32Stored,
    ::testing::Values(Stored{"ExpandString", REG_EXPAND_SZ, std::string("%WADS%\\a.wad\0", 13), "%WADS%\\a.wad"},
                      Stored{"StringWithoutNul", REG_SZ, "C:\\x.wad", "C:\\x.wad"},
                      Stored{"StringWithoutNulPast200", REG_SZ, std::string(300, 'w'), std::string(300, 'w')},
                      Stored{"Dword", REG_DWORD, std::string("\x2a\0\0\0", 4), "*"},
                      Stored{"BinaryWithInnerNul", REG_BINARY, std::string("ab\0cd", 5), "ab"},
                      Stored{"NoData", REG_SZ, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
