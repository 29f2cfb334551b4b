// CRegistryKey's reads give back exactly what its writes stored, over the
// platform's machine registry: the hive file on POSIX, the real registry on
// Windows.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/machine_registry.h"

namespace {

// Stores one text per case through a first CRegistryKey, opens the key again through a second, and
// compares the text, type and size it reports. The cases vary length, blanks, quoting, escapes and
// non-ASCII bytes, so a change in how values are stored or measured shows up under the label of
// the text it damages.
const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";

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
        // Lives only in this block: its destructor has run before the second object opens the key,
        // so the read cannot lean on the writer's state.
        CRegistryKey key(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPath));
        ASSERT_TRUE(key.WriteString("PWADPath", text.c_str()));
        // The size counts the closing NUL: 1 for the empty text, 200 for Chars199, 201 for
        // Chars200.
        EXPECT_EQ(key.m_dwSize, text.size() + 1);
    }
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, kPath));
    // Lets the Empty case tell a real read of "" from a destination left untouched.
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
                                    // Adds whole quoted paths until the length reaches 2000 or
                                    // more; the substr then cuts to exactly 2000, wherever that
                                    // falls within a path.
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
