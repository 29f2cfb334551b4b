// CRegistryKey over the platform's machine registry (the hive file on POSIX,
// the real registry on Windows): the record of each call, and reads that give
// back exactly what the writes stored.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/machine_registry.h"

namespace {

const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";

using RegistryKeyCalls = test::MachineRegistryTest;

TEST_F(RegistryKeyCalls, FieldsRecordEachCall) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(key.m_hKey, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(key.m_strPath.IsEmpty());

    // No key yet: the failed open leaves no handle.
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
    EXPECT_TRUE(key.m_strPath.IsEmpty()); // only Open records the path

    EXPECT_TRUE(key.WriteString("ExeName", "abc"));
    EXPECT_EQ(key.m_lResult, ERROR_SUCCESS);
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.m_dwSize, 4u);

    key.m_lResult = 1234;
    key.Close();
    EXPECT_EQ(key.m_hKey, nullptr);
    EXPECT_EQ(key.m_lResult, 1234); // Close keeps the record
    key.Close();                    // a second Close does nothing
    EXPECT_EQ(key.m_hKey, nullptr);

    // After Close the calls go to the NULL handle and fail; the size and type
    // of a write are recorded all the same.
    EXPECT_FALSE(key.WriteString("ExeName", "hello"));
    EXPECT_EQ(key.m_lResult, ERROR_INVALID_HANDLE);
    EXPECT_EQ(key.m_dwSize, 6u);
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    CString dest = "untouched";
    EXPECT_FALSE(key.ReadString("ExeName", dest));
    EXPECT_EQ(key.m_lResult, ERROR_INVALID_HANDLE);
    EXPECT_EQ(dest, "untouched");

    // The key now exists; the test closes it again at once.
    EXPECT_TRUE(key.KeyExists(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_lResult, ERROR_SUCCESS);
    EXPECT_EQ(key.m_hKey, nullptr);

    EXPECT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    EXPECT_EQ(key.m_strPath, kPath);
    EXPECT_NE(key.m_hKey, nullptr);
    EXPECT_TRUE(key.ReadString("ExeName", dest));
    EXPECT_EQ(dest, "abc");
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.m_dwSize, 4u);

    dest = "untouched";
    EXPECT_FALSE(key.ReadString("Missing", dest));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(dest, "untouched");
    key.Close();

    // Open records the path even when the open fails.
    EXPECT_FALSE(key.Open(HKEY_LOCAL_MACHINE, "Software\\Team Corvane\\nowhere\\"));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.m_strPath, "Software\\Team Corvane\\nowhere\\");
    EXPECT_EQ(key.m_hKey, nullptr);
}

struct RoundTrip {
    const char* label;
    std::string text;
};

// Failures name the case, not its bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.label; }

class RegistryKeyRoundTrip : public test::MachineRegistryTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RegistryKeyRoundTrip, ReadsBackExactlyWhatWasWritten) {
    const std::string& text = GetParam().text;
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
        ASSERT_TRUE(key.WriteString("PWADPath", text.c_str()));
        EXPECT_EQ(key.m_dwSize, text.size() + 1);
    }
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    CString dest = "stale";
    ASSERT_TRUE(key.ReadString("PWADPath", dest));
    EXPECT_EQ(dest.str(), text);
    EXPECT_EQ(key.m_dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.m_dwSize, text.size() + 1); // the value's own size, past 200 too
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeyRoundTrip,
    ::testing::Values(RoundTrip{"Empty", ""}, RoundTrip{"Chars199", std::string(199, 'p')},
                      RoundTrip{"Chars200", std::string(200, 'q')}, RoundTrip{"Chars201", std::string(201, 'r')},
                      RoundTrip{"Chars2000",
                                [] {
                                    std::string s;
                                    for (int i = 0; s.size() < 2000; ++i)
                                        s += "\"/wads/map" + std::to_string(i) + ".wad\" ";
                                    return s.substr(0, 2000);
                                }()},
                      RoundTrip{"BlanksOnly", "     "}, RoundTrip{"DoubleQuotes", "\"C:\\a b\\c.wad\" \"d.wad\""},
                      RoundTrip{"Backslashes", "\\\\server\\share\\ends with\\"},
                      RoundTrip{"EscapeLookalikes", "\\\" \\\\\" \\n \\t"},
                      RoundTrip{"NonAsciiUtf8",
                                "/home/j\xC3\xBCrgen/\xE3\x83\x89\xE3\x82\xA5\xE3\x83\xBC\xE3\x83\xA0.wad"},
                      RoundTrip{"Separators", "a=b;c [d] @e %PATH%"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
