// The hive's text form, without a file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "os/posix/hive.h"
#include "support/colliding_names.h"

using os::hive::Hive;
using os::hive::Key;
using os::hive::Parse;
using os::hive::Serialize;
using os::hive::Value;

namespace {

// The same path is spelled out again in kHead. The two must agree, because HiveRead looks up under
// this key what its cases place below that header.
const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend";

// A REG_SZ value's data includes its terminating NUL. Sz("") is therefore one byte long, which is
// not the same as a value with no data.
std::string Sz(const std::string& text) { return text + '\0'; }

const Value* Find(const Hive& hive, const std::string& key, const std::string& name) {
    // The result is null when the key is not listed as well as when the value is missing from it,
    // so a failed check on it does not tell the two apart.
    const Key* k = hive.FindKey(key);
    return k ? Hive::FindValue(*k, name) : nullptr;
}

// The text parsed as a file is: handed over `piece` bytes at a time, so that
// lines, CR LF pairs and continuations fall across the pieces.
std::optional<Hive> ParseInPieces(std::string_view text, std::size_t piece) {
    // The lambda shrinks the local view as it copies, so every call continues where the last one
    // stopped. Once the text is used up it returns 0, which is how the parser learns of the end.
    return Parse([&](char* buffer, std::size_t room) {
        const std::size_t n = text.copy(buffer, std::min(room, piece));
        text.remove_prefix(n);
        return n;
    });
}

// ---- What a file means ----------------------------------------------------

struct ReadCase {
    const char* label;
    std::string text;
    const char* name; // looked up in kKey
    os::DWORD type;
    // The raw bytes expected. Data with a NUL inside needs std::string's length argument, since a
    // bare literal would stop at the first NUL.
    std::string data;
};

// Failures name the case, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class HiveRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HiveRead, GivesTheValue) {
    const auto& c = GetParam();
    const auto hive = Parse(c.text);
    ASSERT_TRUE(hive) << c.text;
    const Value* value = Find(*hive, kKey, c.name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
    // At one byte a time every pair of characters is split. Pieces of two and three move the cuts,
    // so a pair is sometimes whole and sometimes divided.
    for (std::size_t piece : {1, 2, 3}) {
        const auto inPieces = ParseInPieces(c.text, piece);
        ASSERT_TRUE(inPieces) << "read " << piece << " bytes at a time";
        // Compares the entire hive, not just the value looked up, so a value lost or added
        // elsewhere by a split read fails too.
        EXPECT_EQ(*inPieces, *hive) << "read " << piece << " bytes at a time";
    }
}

// The first ten characters are "REGEDIT4" and two newlines. SectionTwiceMerges relies on that: its
// `kHead.substr(10)` begins at the '[' and repeats the section without a second header.
const std::string kHead = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";

// Numbers are written with the highest digit first but stored lowest byte first: dword:0000002a
// gives the bytes 2a 00 00 00. Hex data is taken as it stands, so hex(1):61,62 is a REG_SZ of two
// bytes with no NUL added. A single digit counts as a byte, so "a" gives 0a. HexContinued joins
// three lines into five bytes, with one of its breaks a CR LF.
INSTANTIATE_TEST_SUITE_P(
    Grammar, HiveRead,
    ::testing::Values(
        ReadCase{"Plain", kHead + "\"ExeName\"=\"/usr/games/engine\"\n", "ExeName", os::REG_SZ,
                 Sz("/usr/games/engine")},
        ReadCase{"Empty", kHead + "\"ExeName\"=\"\"\n", "ExeName", os::REG_SZ, Sz("")},
        ReadCase{"Escapes", kHead + R"("P"="a\\b \"c\" \\\"")" + "\n", "P", os::REG_SZ, Sz(R"(a\b "c" \")")},
        ReadCase{"EqualsAndBracketsInText", kHead + "\"P\"=\"x=[y]; z\"\n", "P", os::REG_SZ, Sz("x=[y]; z")},
        ReadCase{"NameWithEscapes", kHead + R"("a\"b\\c"="v")" + "\n", "a\"b\\c", os::REG_SZ, Sz("v")},
        ReadCase{"Utf8", kHead + "\"P\"=\"/home/j\xC3\xBCrgen/\xE6\x97\xA5\"\n", "P", os::REG_SZ,
                 Sz("/home/j\xC3\xBCrgen/\xE6\x97\xA5")},
        ReadCase{"NameWithoutCase", kHead + "\"exename\"=\"x\"\n", "EXENAME", os::REG_SZ, Sz("x")},
        ReadCase{"KeyWithoutCase", "REGEDIT4\n[hkey_local_machine\\SOFTWARE\\team corvane\\CVFRONTEND]\n\"A\"=\"1\"\n",
                 "A", os::REG_SZ, Sz("1")},
        ReadCase{"TrailingBackslashOnKey",
                 "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend\\]\n\"A\"=\"1\"\n", "A", os::REG_SZ,
                 Sz("1")},
        ReadCase{"CrLf", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\r\n\"A\"=\"1\"\r\n",
                 "A", os::REG_SZ, Sz("1")},
        ReadCase{"CommentsBlanksAndIndent",
                 "REGEDIT4\n; saved by hand\n\n   \n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                 "  ; the engine\n\t\"A\" = \"1\"  \n",
                 "A", os::REG_SZ, Sz("1")},
        ReadCase{"NoFinalNewline", kHead + "\"A\"=\"1\"", "A", os::REG_SZ, Sz("1")},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF" + kHead + "\"A\"=\"1\"\n", "A", os::REG_SZ, Sz("1")},
        ReadCase{"LaterLineWins", kHead + "\"A\"=\"1\"\n\"a\"=\"2\"\n", "A", os::REG_SZ, Sz("2")},
        ReadCase{"SectionTwiceMerges",
                 kHead + "\"A\"=\"1\"\n[HKEY_LOCAL_MACHINE\\Other]\n" + kHead.substr(10) + "\"B\"=\"2\"\n", "A",
                 os::REG_SZ, Sz("1")},
        ReadCase{"DefaultValue", kHead + "@=\"d\"\n", "", os::REG_SZ, Sz("d")},
        ReadCase{"Dword", kHead + "\"N\"=dword:0000002a\n", "N", os::REG_DWORD, std::string("\x2a\0\0\0", 4)},
        ReadCase{"DwordShortAndUpper", kHead + "\"N\"=DWORD:FF\n", "N", os::REG_DWORD, std::string("\xff\0\0\0", 4)},
        ReadCase{"DwordHighBit", kHead + "\"N\"=dword:80000001\n", "N", os::REG_DWORD, std::string("\x01\0\0\x80", 4)},
        ReadCase{"Binary", kHead + "\"B\"=hex:00,ff,10\n", "B", os::REG_BINARY, std::string("\0\xff\x10", 3)},
        ReadCase{"EmptyBinary", kHead + "\"B\"=hex:\n", "B", os::REG_BINARY, ""},
        ReadCase{"StringAsHexWithoutNul", kHead + "\"S\"=hex(1):61,62\n", "S", os::REG_SZ, "ab"},
        ReadCase{"ExpandString", kHead + "\"S\"=hex(2):25,00\n", "S", os::REG_EXPAND_SZ, std::string("%\0", 2)},
        ReadCase{"Qword", kHead + "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n", "Q", os::REG_QWORD,
                 std::string("\x01\0\0\0\0\0\0\0", 8)},
        ReadCase{"HexBlanksAndOneDigit", kHead + "\"B\"=hex: 1 , a,ff\n", "B", os::REG_BINARY,
                 std::string("\x01\x0a\xff", 3)},
        ReadCase{"HexContinued", kHead + "\"B\"=hex:01,02,\\\n  03,04,\\\r\n  05\n", "B", os::REG_BINARY,
                 std::string("\x01\x02\x03\x04\x05", 5)}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- What breaks the grammar -------------------------------------------------

struct BrokenCase {
    const char* label;
    std::string text;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class HiveBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(HiveBroken, IsRejected) {
    EXPECT_FALSE(Parse(GetParam().text)) << GetParam().text;
    // One byte at a time, so that an error is noticed even when the parser never has the offending
    // text in one piece.
    EXPECT_FALSE(ParseInPieces(GetParam().text, 1)) << GetParam().text;
}

// Many rows sit one step from a form HiveRead accepts. Nine digits are too many for a dword even
// when the value is 1, and a backslash continues hex data only after a comma and with another line
// to follow. In "Garbage" the literal is split because the E of "ELF" would otherwise be read as a
// further digit of \x7f.
INSTANTIATE_TEST_SUITE_P(Grammar, HiveBroken,
                         ::testing::Values(BrokenCase{"EmptyFile", ""},
                                           BrokenCase{"NoHeader", "[HKEY_LOCAL_MACHINE\\A]\n"},
                                           BrokenCase{"OtherHeader", "Windows Registry Editor Version 5.00\n"},
                                           BrokenCase{"Garbage", "\x7f"
                                                                 "ELF\x02\x01\x01"},
                                           BrokenCase{"ValueBeforeSection", "REGEDIT4\n\"A\"=\"1\"\n"},
                                           BrokenCase{"SectionNotClosed", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n"},
                                           BrokenCase{"EmptySection", "REGEDIT4\n[]\n"},
                                           BrokenCase{"SectionWithoutRoot", "REGEDIT4\n[Software\\A]\n"},
                                           BrokenCase{"SectionDeletion", "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n"},
                                           BrokenCase{"EmptyKeyName", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\\\A]\n"},
                                           BrokenCase{"UnterminatedText", kHead + "\"A\"=\"1\n"},
                                           BrokenCase{"UnknownEscape", kHead + "\"A\"=\"C:\\games\"\n"},
                                           BrokenCase{"JunkAfterText", kHead + "\"A\"=\"1\" x\n"},
                                           BrokenCase{"NoEquals", kHead + "\"A\" \"1\"\n"},
                                           BrokenCase{"UnquotedName", kHead + "A=\"1\"\n"},
                                           BrokenCase{"ValueDeletion", kHead + "\"A\"=-\n"},
                                           BrokenCase{"UnknownType", kHead + "\"A\"=qword:1\n"},
                                           BrokenCase{"DwordTooLong", kHead + "\"N\"=dword:000000001\n"},
                                           BrokenCase{"DwordEmpty", kHead + "\"N\"=dword:\n"},
                                           BrokenCase{"DwordNotHex", kHead + "\"N\"=dword:0000002g\n"},
                                           BrokenCase{"HexByteTooLong", kHead + "\"B\"=hex:100\n"},
                                           BrokenCase{"HexTrailingComma", kHead + "\"B\"=hex:01,\n"},
                                           BrokenCase{"HexTypeNotClosed", kHead + "\"B\"=hex(1:01\n"},
                                           BrokenCase{"HexTypeMissingColon", kHead + "\"B\"=hex(1)01\n"},
                                           BrokenCase{"HexContinuedAtEnd", kHead + "\"B\"=hex:01,\\\n"},
                                           BrokenCase{"HexContinuedWithoutComma", kHead + "\"B\"=hex:01\\\n  02\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Structure ---------------------------------------------------------------

TEST(HiveStructure, ParentsNeedNoSection) {
    // The header ends right after its section line, so the key is listed without holding a single
    // value.
    const auto hive = Parse(kHead);
    ASSERT_TRUE(hive);
    EXPECT_TRUE(hive->KeyExists(kKey));
    // KeyExists also answers for the keys a listed path passes through, whereas FindKey knows only
    // those with an entry of their own.
    EXPECT_TRUE(hive->KeyExists("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_TRUE(hive->KeyExists("hkey_local_machine\\software\\TEAM CORVANE"));
    EXPECT_EQ(hive->FindKey("HKEY_LOCAL_MACHINE\\Software"), nullptr); // implied, not listed
    // A name that merely starts like a key is not its parent.
    EXPECT_FALSE(hive->KeyExists("HKEY_LOCAL_MACHINE\\Soft"));
    // Existence is implied upwards only: a listed key says nothing about keys below it.
    EXPECT_FALSE(hive->KeyExists(std::string(kKey) + "\\Deeper"));
}

TEST(HiveStructure, ValuesKeepTheOrderTheyFirstCameIn) {
    Hive hive;
    Key& key = hive.AddKey(kKey);
    Hive::SetValue(key, "Zeta", os::REG_SZ, Sz("1"));
    Hive::SetValue(key, "Alpha", os::REG_SZ, Sz("2"));
    Hive::SetValue(key, "Mid", os::REG_SZ, Sz("3"));
    // The name matches "Zeta" without regard to case, so type and data change while position and
    // spelling stay, and the count remains three.
    Hive::SetValue(key, "ZETA", os::REG_DWORD, std::string(4, '\0')); // replaced in place
    ASSERT_EQ(key.values.size(), 3u);
    EXPECT_EQ(key.values[0].name, "Zeta"); // keeps the spelling it was first given
    EXPECT_EQ(key.values[0].type, os::REG_DWORD);
    EXPECT_EQ(key.values[1].name, "Alpha");
    EXPECT_EQ(key.values[2].name, "Mid");

    const std::string text = Serialize(hive);
    EXPECT_LT(text.find("\"Zeta\""), text.find("\"Alpha\""));
    EXPECT_LT(text.find("\"Alpha\""), text.find("\"Mid\""));
    // Parse returns an optional, and an empty one never equals a Hive, so a text that fails to
    // parse fails here as well.
    EXPECT_EQ(Parse(text), hive);
}

TEST(HiveStructure, KeyPathsAreNormalized) {
    std::string path;
    EXPECT_TRUE(os::hive::NormalizeKeyPath("Software\\Team Corvane\\cvfrontend\\", path));
    EXPECT_EQ(path, "Software\\Team Corvane\\cvfrontend");
    // Both spellings stand for the starting key itself. A lone backslash is the trailing one that
    // normalizing drops, which leaves the empty path.
    for (const char* itself : {"", "\\"}) {
        EXPECT_TRUE(os::hive::NormalizeKeyPath(itself, path));
        EXPECT_EQ(path, "");
    }
    // A single backslash at the end is dropped, but a leading or doubled one leaves an empty name
    // between separators. Line breaks are refused because a section's name has to fit on its one
    // line in the text form.
    for (const char* bad : {"\\A", "A\\\\B", "A\\\\", "A\nB", "A\rB"})
        EXPECT_FALSE(os::hive::NormalizeKeyPath(bad, path)) << bad;
}

// ---- Writing -----------------------------------------------------------------

TEST(HiveWrite, IsTheReadableExportForm) {
    Hive hive;
    Key& key = hive.AddKey(kKey);
    Hive::SetValue(key, "ExeName", os::REG_SZ, Sz("/usr/games/engine"));
    // Quotes and backslashes each gain a backslash on the way out: `"a b" c:\x` is written as `\"a
    // b\" c:\\x`.
    Hive::SetValue(key, "Quoted", os::REG_SZ, Sz(R"("a b" c:\x)"));
    Hive::SetValue(key, "IWADPath", os::REG_SZ, Sz(""));
    Hive::SetValue(key, "Count", os::REG_DWORD, std::string("\x2a\0\0\0", 4));
    // A key without values still gets its section line, or it would be gone after the next read.
    // Setting values through `key` is finished before this second AddKey, so nothing here depends
    // on that reference outliving it.
    hive.AddKey("HKEY_LOCAL_MACHINE\\Software\\Empty");

    // The whole text is compared, which also fixes the blank line ahead of each section and the
    // absence of one at the end.
    EXPECT_EQ(Serialize(hive), "REGEDIT4\n"
                               "\n"
                               "[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n"
                               "\"ExeName\"=\"/usr/games/engine\"\n"
                               "\"Quoted\"=\"\\\"a b\\\" c:\\\\x\"\n"
                               "\"IWADPath\"=\"\"\n"
                               "\"Count\"=dword:0000002a\n"
                               "\n"
                               "[HKEY_LOCAL_MACHINE\\Software\\Empty]\n");
}

// Data the quoted form cannot hold goes out as hex and comes back the same.
struct WriteCase {
    const char* label;
    os::DWORD type;
    std::string data;
    // Some rows give only a beginning, such as "hex(2):25,48". Those ending in a newline pin the
    // complete line: "hex(1):61,62\n" shows that no 00 was added for the missing NUL.
    const char* form; // how the value's line starts after the '='
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class HiveWriteForm : public ::testing::TestWithParam<WriteCase> {};

TEST_P(HiveWriteForm, RoundTrips) {
    const auto& c = GetParam();
    Hive hive;
    Hive::SetValue(hive.AddKey(kKey), "V", c.type, c.data);
    const std::string text = Serialize(hive);
    // The round trip alone would also pass if everything were written as hex, so the chosen form
    // is checked separately.
    EXPECT_NE(text.find(std::string("\"V\"=") + c.form), std::string::npos) << text;
    const auto back = Parse(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, hive);
}

// Text is quoted when its one NUL is the last byte and it holds no line break; a missing NUL, an
// inner NUL, a CR or an LF sends it to hex(1). A dword needs exactly four bytes: 01 02 03 04
// becomes dword:04030201, while a single byte goes out as hex(4):01. The number in the brackets is
// the type, itself in hex, so REG_QWORD, which is 11, appears as b.
INSTANTIATE_TEST_SUITE_P(
    Forms, HiveWriteForm,
    ::testing::Values(WriteCase{"Text", os::REG_SZ, Sz("a\\b\"c"), "\"a\\\\b\\\"c\""},
                      WriteCase{"Blanks", os::REG_SZ, Sz("   "), "\"   \""},
                      WriteCase{"LineBreak", os::REG_SZ, Sz("a\nb"), "hex(1):61,0a,62,00"},
                      WriteCase{"CarriageReturn", os::REG_SZ, Sz("a\r"), "hex(1):61,0d,00"},
                      WriteCase{"NoNul", os::REG_SZ, "ab", "hex(1):61,62\n"},
                      WriteCase{"NoData", os::REG_SZ, "", "hex(1):\n"},
                      WriteCase{"InnerNul", os::REG_SZ, std::string("a\0b\0", 4), "hex(1):61,00,62,00"},
                      WriteCase{"Dword", os::REG_DWORD, std::string("\x01\x02\x03\x04", 4), "dword:04030201"},
                      WriteCase{"ShortDword", os::REG_DWORD, std::string("\x01", 1), "hex(4):01\n"},
                      WriteCase{"Binary", os::REG_BINARY, std::string("\0\xff", 2), "hex:00,ff"},
                      WriteCase{"Expand", os::REG_EXPAND_SZ, Sz("%HOME%"), "hex(2):25,48"},
                      WriteCase{"Multi", os::REG_MULTI_SZ, std::string("a\0b\0\0", 5), "hex(7):61,00,62,00,00"},
                      WriteCase{"Qword", os::REG_QWORD, std::string(8, '\x11'), "hex(b):11,11"},
                      WriteCase{"LargeType", 0x12345678u, "x", "hex(12345678):78"},
                      WriteCase{"Utf8", os::REG_SZ, Sz("\xC3\xA9t\xC3\xA9"), "\"\xC3\xA9t\xC3\xA9\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveWrite, LongHexIsWrappedAndReadBack) {
    std::string data;
    // The cast keeps the low byte of i * 7. As 7 is odd, the first 256 steps already produce every
    // byte value once.
    for (int i = 0; i < 1000; ++i)
        data += static_cast<char>(i * 7);
    Hive hive;
    Hive::SetValue(hive.AddKey(kKey), "Blob", os::REG_BINARY, data);
    const std::string text = Serialize(hive);

    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // getline removes the newline, so the limit of 80 covers the visible characters, including
        // the backslash that continues a line.
        EXPECT_LE(line.size(), 80u) << line;
        ++count;
    }
    // A thousand bytes at two digits and a comma come to about 3000 characters, which need at
    // least 38 lines of 80. The lower bound of 30 is enough to show that wrapping took place.
    EXPECT_GT(count, 30);
    const auto back = Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, hive);
}

TEST(HiveWrite, EveryKindOfValueSurvivesARoundTrip) {
    Hive hive;
    Key& a = hive.AddKey(kKey);
    // The empty name is the key's default value, the one the grammar reads from '@='.
    Hive::SetValue(a, "", os::REG_SZ, Sz("default"));
    Hive::SetValue(a, "Long", os::REG_SZ, Sz(std::string(5000, 'x')));
    // Longer than the pieces a file is read and written in.
    Hive::SetValue(a, "Huge", os::REG_SZ, Sz(std::string(200000, 'h')));
    // In hex each byte takes about three characters, so these 70000 bytes grow to some 210000 in
    // the text.
    Hive::SetValue(a, "HugeBytes", os::REG_BINARY, std::string(70000, '\x5a'));
    // Mixes a control byte and bytes that are not valid UTF-8 with the characters the grammar
    // itself uses. None of them is a line break, NUL or missing terminator.
    Hive::SetValue(a, "Bytes", os::REG_SZ, Sz(std::string("\x01\x7f\x80\xff;[]=\"\\", 10)));
    // The length of 9 counts the NUL after each string and the extra one closing the list. Without
    // it the data would end after "one".
    Hive::SetValue(a, "Multi", os::REG_MULTI_SZ, std::string("one\0two\0\0", 9));
    hive.AddKey("HKEY_LOCAL_MACHINE\\Software\\Empty");
    // Covers a second root key, and a value that has neither a type of its own nor any data.
    Hive::SetValue(hive.AddKey("HKEY_CURRENT_USER\\Other"), "x", os::REG_NONE, "");

    const auto back = Parse(Serialize(hive));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, hive);
    // Saving what was read gives the same text again, so repeated loads and saves do not alter a
    // file.
    EXPECT_EQ(Serialize(*back), Serialize(hive));
}

// ---- The index under crafted names ------------------------------------------

// Names that share the low bits of a hash anyone can compute would all fall
// into one run of the index's table, and every search would walk them: the
// index's hash must scatter them as it scatters any names.
TEST(HiveIndex, NamesBuiltToCollideInPlainFnvDoNotCollideInTheIndex) {
    // The mask used below is 2 * 4096 - 1 = 8191, so the names are spread over 8192 slots, on
    // average one name for every two slots.
    constexpr std::size_t kCount = 4096;
    const auto names = test::CollidingNames(kCount);
    const std::uint64_t shared = test::Fnv1a(test::kFnvBasis, names[0]) & test::kCollidingBits;
    // Checks the test's own input first: if the names did not share these bits, an even spread
    // below would prove nothing.
    for (const auto& name : names)
        ASSERT_EQ(test::Fnv1a(test::kFnvBasis, name) & test::kCollidingBits, shared) << "not a crafted set: " << name;

    // The table is at least twice the names: its slots are the low bits.
    constexpr std::uint64_t kSlots = 2 * kCount - 1;
    std::map<std::uint64_t, int> perSlot;
    for (const auto& name : names)
        ++perSlot[os::hive::NameHash(name) & kSlots];
    // Compares by count. The map's pairs would otherwise be ordered by slot number, and the result
    // would be the highest slot instead of the fullest.
    const int worst = std::max_element(perSlot.begin(), perSlot.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->second;
    // With half a name per slot on average, an even spread stays well below ten, while names that
    // still collided would put thousands into one slot.
    EXPECT_LE(worst, 10) << "crafted names pile up in one slot of the index";
    // Chance alone should fill about 3200 of the 8192 slots. Requiring more than 2048 leaves room
    // for luck but catches names that crowd into a small part of the table.
    EXPECT_GT(perSlot.size(), kCount / 2);
}

TEST(HiveIndex, HashIsBlindToCaseAsNamesAre) {
    EXPECT_EQ(os::hive::NameHash("ExeName"), os::hive::NameHash("EXENAME"));
    // 23 is not a multiple of 4 or 8, so a hash working on several bytes at once must also fold
    // case in the bytes left over at the end.
    EXPECT_EQ(os::hive::NameHash(std::string(23, 'Q')), os::hive::NameHash(std::string(23, 'q')));
    EXPECT_NE(os::hive::NameHash("ExeName"), os::hive::NameHash("ExeNamf"));
    // A name of one NUL byte is not the empty name, so the length has to count in the hash, not
    // just the bytes' values.
    EXPECT_NE(os::hive::NameHash(""), os::hive::NameHash(std::string(1, '\0')));
}

// Every crafted name is found as itself, and a second set value replaces the
// first: the index still answers right when names crowd.
TEST(HiveIndex, AFileOfCraftedNamesReadsEveryValue) {
    const auto names = test::CollidingNames(2048);
    std::string text = "REGEDIT4\n\n[" + std::string(kKey) + "]\n";
    // Names are placed between the quotes without escaping, so this works only while the crafted
    // set contains no quotes, backslashes or line breaks.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += "\"" + names[i] + "\"=\"" + std::to_string(i) + "\"\n";
    // Sets the eighth name a second time. The count below must stay at 2048, and index 7 must read
    // "again" instead of "7".
    text += "\"" + names[7] + "\"=\"again\"\n";
    const auto hive = Parse(text);
    ASSERT_TRUE(hive);
    ASSERT_EQ(hive->FindKey(kKey)->values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Value* value = Find(*hive, kKey, names[i]);
        ASSERT_TRUE(value) << names[i];
        EXPECT_EQ(value->data, Sz(i == 7 ? "again" : std::to_string(i))) << names[i];
    }
}

} // namespace
