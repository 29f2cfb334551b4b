// CRegistryKey over a real hive file in a temporary config folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "settings/registry_key.h"
#include "support/machine_registry.h"
#include "support/temp_dir.h"

using namespace os;

namespace {

// Checks a registry key object against its hive file, a REGEDIT4 text, in both directions. The
// writing tests store values through the key and compare the whole file; the reading tests put a
// line into the file and look at the text, type and size the key reports. What is written reaches
// the file when the key object is destroyed, so those tests close the key in an inner scope before
// reading the file. The path passed to the key ends in a backslash, the section name in the file
// does not.
const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";
const std::string kSection = "[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";

class RegistryKeyTest : public test::MachineRegistryTest {
protected:
    std::string File() const { return m_home / "cvfrontend/registry.reg"; }
    // Takes complete lines, each with its own newline, and puts them under the section the tests
    // open. It has to run before the key is opened.
    void WriteHive(const std::string& values) const {
        std::filesystem::create_directories(m_home / "cvfrontend");
        test::WriteFile(File(), "REGEDIT4\n\n" + kSection + values);
    }
};

// With only the root given, a read fails as not found and leaves the destination as it was, and a
// write is denied without creating a file.
TEST_F(RegistryKeyTest, BeforeAnyOpenCallsGoToTheRoot) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    CString dest = "untouched";
    EXPECT_FALSE(key.ReadString("ExeName", dest));
    EXPECT_EQ(key.m_lResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(dest, "untouched");
    EXPECT_FALSE(key.WriteString("ExeName", "x"));
    EXPECT_EQ(key.m_lResult, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(RegistryKeyTest, TheDestructorSavesWhatAnOpenKeyWrote) {
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
        ASSERT_TRUE(key.WriteString("ExeName", "/usr/games/engine"));
        // The write has succeeded but so far lives in memory only; the file appears when the scope
        // closes.
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    EXPECT_EQ(test::ReadFile(File()), "REGEDIT4\n\n" + kSection + "\"ExeName\"=\"/usr/games/engine\"\n");
}

TEST_F(RegistryKeyTest, AValueIsStoredAsOneReadableLine) {
    {
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
        key.WriteString("PWADPath", "\"/wads/a b.wad\" C:\\x");
        key.WriteString("DEHPath", "");
    }
    // Quotes and backslashes inside a value are each escaped by a backslash, so C:\x is stored as
    // C:\\x. Values keep the order of writing, and an empty one still gets its line.
    EXPECT_EQ(test::ReadFile(File()),
              "REGEDIT4\n\n" + kSection + "\"PWADPath\"=\"\\\"/wads/a b.wad\\\" C:\\\\x\"\n\"DEHPath\"=\"\"\n");
}

// ---- Values another program or a person left -------------------------------

struct Stored {
    const char* label;
    std::string line; // the value's line in the file, named "V"
    DWORD type;
    // Counts the stored bytes, not the characters of the text: /opt/engine has 11 characters and a
    // closing NUL, hence 12, while hex(1):61,62 has no NUL and counts 2.
    DWORD size;
    std::string text;
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.label; }

class RegistryKeyStored : public RegistryKeyTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(RegistryKeyStored, IsTakenAsText) {
    const auto& c = GetParam();
    WriteHive("\"Before\"=\"b\"\n" + c.line + "\n");
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    CString dest = "stale";
    // The file spells the name "V"; asking for "v" shows that names match without regard to case.
    ASSERT_TRUE(key.ReadString("v", dest));
    EXPECT_EQ(key.m_dwType, c.type);
    EXPECT_EQ(key.m_dwSize, c.size);
    EXPECT_EQ(dest.str(), c.text);
    EXPECT_TRUE(key.ReadString("Before", dest)); // the neighbour is unharmed
    EXPECT_EQ(dest, "b");
}

// Writes bytes as the file's hex lists do, two lower-case digits each with commas between, so "xx"
// becomes 78,78. The loop variable is unsigned so that a byte above 127 cannot give a negative
// index.
std::string HexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty())
            out += ',';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A DWORD reads as its decimal number, so 0x41 gives "65" and not "A". Other types read as text up
// to the first NUL: 41,00,42 gives "A" though its size is 3. Data without a NUL ends at its size,
// and %HOME% is not expanded.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryKeyStored,
    ::testing::Values(Stored{"EditedByHand", "\"V\"=\"/opt/engine\"", REG_SZ, 12, "/opt/engine"},
                      Stored{"StringWithoutNul", "\"V\"=hex(1):61,62", REG_SZ, 2, "ab"},
                      Stored{"LongStringWithoutNul", "\"V\"=hex(1):" + HexOf(std::string(300, 'x')), REG_SZ, 300,
                             std::string(300, 'x')},
                      Stored{"StringWithoutData", "\"V\"=hex(1):", REG_SZ, 0, ""},
                      Stored{"StringWithLineBreak", "\"V\"=hex(1):61,0a,62,00", REG_SZ, 4, "a\nb"},
                      Stored{"Dword", "\"V\"=dword:00000041", REG_DWORD, 4, "65"},
                      Stored{"DwordZero", "\"V\"=dword:00000000", REG_DWORD, 4, "0"},
                      Stored{"DwordFull", "\"V\"=dword:41424344", REG_DWORD, 4, "1094861636"},
                      Stored{"Binary", "\"V\"=hex:41,00,42", REG_BINARY, 3, "A"},
                      Stored{"MultiString", "\"V\"=hex(7):61,00,62,00,00", REG_MULTI_SZ, 5, "a"},
                      Stored{"ExpandString", "\"V\"=hex(2):25,48,4f,4d,45,25,00", REG_EXPAND_SZ, 7, "%HOME%"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
