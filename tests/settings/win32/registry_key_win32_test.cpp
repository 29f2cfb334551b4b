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
