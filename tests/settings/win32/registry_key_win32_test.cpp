// CRegistryKey over the real registry, in the Wine prefix of the build.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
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

// Values another program left, or the user by hand: each type reads as the
// text a field can show; other data up to its first NUL. The type is the
// value's own.
TEST_P(RegistryKeyWin32Stored, IsReadAsTheTextItShows) {
    const Stored& c = GetParam();
    SetEnvironmentVariableA("CVF_TEST_WADS", "C:\\wads");
    test::WriteRaw("V", c.type, c.data);
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    CString dest = "stale";
    ASSERT_TRUE(key.ReadString("V", dest));
    EXPECT_EQ(dest.str(), c.text);
    EXPECT_EQ(key.m_dwType, c.type);
    // A string's size is its text's with the NUL; other data's, its own.
    const bool string = c.type == REG_SZ || c.type == REG_EXPAND_SZ || c.type == REG_MULTI_SZ;
    EXPECT_EQ(key.m_dwSize, string ? c.text.size() + 1 : c.data.size());
    SetEnvironmentVariableA("CVF_TEST_WADS", nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeyWin32Stored,
    ::testing::Values(
        Stored{"ExpandString", REG_EXPAND_SZ, std::string("%CVF_TEST_WADS%\\a.wad\0", 22), "C:\\wads\\a.wad"},
        Stored{"ExpandStringOfNoVariable", REG_EXPAND_SZ, std::string("%NO_SUCH_VAR%\\a\0", 16), "%NO_SUCH_VAR%\\a"},
        Stored{"StringWithoutNul", REG_SZ, "C:\\x.wad", "C:\\x.wad"},
        Stored{"StringWithoutNulPast200", REG_SZ, std::string(300, 'w'), std::string(300, 'w')},
        Stored{"MultiString", REG_MULTI_SZ, std::string("\"a.wad\"\0\"b.wad\"\0\0", 17), "\"a.wad\" \"b.wad\""},
        Stored{"Dword", REG_DWORD, std::string("\x2a\0\0\0", 4), "42"},
        Stored{"Qword", REG_QWORD, std::string("\x01\0\0\0\x01\0\0\0", 8), "4294967297"},
        Stored{"BinaryWithInnerNul", REG_BINARY, std::string("ab\0cd", 5), "ab"}, Stored{"NoData", REG_SZ, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A value read and written back unchanged stays as it was, type and data,
// whatever its type and characters; a changed one becomes the REG_SZ of the
// new text, in UTF-16.
struct Kept {
    const char* label;
    DWORD type;
    std::wstring data; // as stored, UTF-16
};

void PrintTo(const Kept& c, std::ostream* os) { *os << c.label; }

class RegistryKeyWin32Kept : public RegistryKeyWin32Test, public ::testing::WithParamInterface<Kept> {};

std::string Bytes(const std::wstring& units) {
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(wchar_t));
}

void WriteWide(const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Team Corvane\\cvfrontend", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    // Wine stores one NUL more when the unit just past a string's data is a
    // NUL, whatever the size says; a unit that is not keeps the data as given.
    const std::string padded = bytes + "xx";
    EXPECT_EQ(RegSetValueExW(key, wideName.c_str(), 0, type, reinterpret_cast<const BYTE*>(padded.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::optional<test::RawValue> ReadWide(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Team Corvane\\cvfrontend", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    test::RawValue value;
    DWORD size = 0;
    LONG rc = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    value.data.resize(size);
    if (rc == ERROR_SUCCESS)
        rc = RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.data.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

TEST_P(RegistryKeyWin32Kept, WrittenBackUnchangedStaysAsItWas) {
    const Kept& c = GetParam();
    WriteWide("V", c.type, Bytes(c.data));
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
        CString shown;
        ASSERT_TRUE(key.ReadString("V", shown));
        ASSERT_TRUE(key.WriteString("V", shown.c_str()));
    }
    const auto kept = ReadWide(L"V");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->type, c.type);
    EXPECT_EQ(kept->data, Bytes(c.data));

    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
        ASSERT_TRUE(key.WriteString("V", "C:\\wads\\\xd0\x92\xd0\xb0\xd0\xb4\xd1\x8b\\y.deh"));
    }
    const auto changed = ReadWide(L"V");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(changed->data, Bytes(std::wstring(L"C:\\wads\\\x0412\x0430\x0434\x044b\\y.deh") + L'\0'));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RegistryKeyWin32Kept,
    ::testing::Values(Kept{"UnicodeString", REG_SZ, std::wstring(L"C:\\wads\\\x0412\x0430\x0434\x044b\\x.deh\0", 19)},
                      Kept{"UnicodeStringWithoutNul", REG_SZ, L"\"C:\\wads\\\x65e5\x672c\\pwad.wad\" \"C:\\caf\xe9\""},
                      Kept{"LoneSurrogate", REG_SZ, std::wstring(L"C:\\\xd800x.wad\0", 10)},
                      Kept{"ExpandString", REG_EXPAND_SZ, std::wstring(L"%SystemDrive%\\wads\\doom2.wad\0", 29)},
                      Kept{"MultiString", REG_MULTI_SZ, std::wstring(L"\"a.wad\"\0\"b.wad\"\0\0", 17)},
                      Kept{"Dword", REG_DWORD, std::wstring(L"\x4443\x4241", 2)},
                      Kept{"Binary", REG_BINARY, std::wstring(L"\x6261\x0064", 2)}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
