/*
 * Checks the text that CArgList writes: one line for each argument, the option name first and then
 * its value, if it has one. The add calls compare a value with its default and leave out an
 * argument that equals it, so most cases fill a list through a lambda and compare the whole
 * output. Other tests put arguments straight into m_args, which shows what writing does without
 * the add calls. Special stream buffers then count flushes or refuse characters, to pin down how
 * WriteAll behaves when the output fails.
 */
#include "args/arglist.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using Fill = std::function<void(CArgList&)>;

// Uses a new list for every call, so nothing from one case reaches the next, and returns all the
// text, so that an unwanted extra line fails the comparison too.
std::string Written(const Fill& fill) {
    CArgList list;
    fill(list);
    std::ostringstream out;
    list.WriteAll(out);
    return out.str();
}

// One add call and the exact output it must give, line end included; an empty expected text means
// that the add leaves no argument behind.
struct AddCase {
    const char* label;
    Fill fill;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of AddCase.
// Failures then show the label instead of the bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.label; }

class SingleAddTest : public ::testing::TestWithParam<AddCase> {};

// An exact comparison, so blanks and the final line feed count as well.
TEST_P(SingleAddTest, WritesExactlyItsLine) { EXPECT_EQ(Written(GetParam().fill), GetParam().expected); }

// The last argument turns each label into part of the test's name, so labels must be unique and
// hold no blanks or punctuation. In BlanksOnly the output has four blanks after -file: one
// separates name and value, three are the value. Texts with a NUL inside are built with an
// explicit length, because a std::string made from a plain literal would end at the first NUL;
// "\0-fast" has 6 characters that way and would have none otherwise.
INSTANTIATE_TEST_SUITE_P(
    Adds, SingleAddTest,
    ::testing::Values(
        AddCase{"SwitchTicked", [](CArgList& l) { l.AddSwitch("-fast", true, false); }, "-fast\n"},
        AddCase{"SwitchAtDefault", [](CArgList& l) { l.AddSwitch("-fast", false, false); }, ""},
        AddCase{"SwitchAtDefaultTrue", [](CArgList& l) { l.AddSwitch("-fast", true, true); }, ""},
        // A switch is a bare name whichever way it differs from its default.
        AddCase{"SwitchClearedAgainstDefaultTrue", [](CArgList& l) { l.AddSwitch("-fast", false, true); }, "-fast\n"},
        AddCase{"Int", [](CArgList& l) { l.AddInt("-skill", 4, 0); }, "-skill 4\n"},
        AddCase{"IntAtDefault", [](CArgList& l) { l.AddInt("-skill", 0, 0); }, ""},
        AddCase{"IntZeroAgainstMinusOne", [](CArgList& l) { l.AddInt("-loadgame", 0, -1); }, "-loadgame 0\n"},
        AddCase{"IntAtNonZeroDefault", [](CArgList& l) { l.AddInt("-loadgame", -1, -1); }, ""},
        AddCase{"NegativeInt", [](CArgList& l) { l.AddInt("-turbo", -5, 0); }, "-turbo -5\n"},
        AddCase{"IntMin", [](CArgList& l) { l.AddInt("-timer", INT_MIN, 0); }, "-timer -2147483648\n"},
        AddCase{"IntMax", [](CArgList& l) { l.AddInt("-timer", INT_MAX, 0); }, "-timer 2147483647\n"},
        AddCase{"String", [](CArgList& l) { l.AddString("-iwad", CString("C:\\DOOM2\\DOOM2.WAD"), ""); },
                "-iwad C:\\DOOM2\\DOOM2.WAD\n"},
        AddCase{"EmptyString", [](CArgList& l) { l.AddString("-file", CString(""), ""); }, ""},
        AddCase{"BlanksOnly", [](CArgList& l) { l.AddString("-file", CString("   "), ""); }, "-file    \n"},
        AddCase{"QuotesKept",
                [](CArgList& l) { l.AddString("-file", CString("\"C:\\My WADs\\a b.wad\" \"c.wad\""), ""); },
                "-file \"C:\\My WADs\\a b.wad\" \"c.wad\"\n"},
        AddCase{"NonAsciiBytesKept", [](CArgList& l) { l.AddString("-config", CString("/home/jürgen/ü.cfg"), ""); },
                "-config /home/jürgen/ü.cfg\n"},
        // The comparison is with the default given, not a test for emptiness.
        AddCase{"StringEqualToNonEmptyDefault", [](CArgList& l) { l.AddString("-config", CString("a.cfg"), "a.cfg"); },
                ""},
        AddCase{"EmptyStringAgainstNonEmptyDefault", [](CArgList& l) { l.AddString("-config", CString(""), "a.cfg"); },
                "-config \n"},
        AddCase{"Indexed", [](CArgList& l) { l.AddIndexedString("-recordfrom", 0, CString("mydemo"), ""); },
                "-recordfrom 0 mydemo\n"},
        AddCase{"IndexedNegativeIndex", [](CArgList& l) { l.AddIndexedString("-recordfrom", -3, CString("d"), ""); },
                "-recordfrom -3 d\n"},
        AddCase{"IndexedBlanks", [](CArgList& l) { l.AddIndexedString("-recordfrom", 2, CString(" "), ""); },
                "-recordfrom 2  \n"},
        AddCase{"IndexedEmptyIndexZero", [](CArgList& l) { l.AddIndexedString("-recordfrom", 0, CString(""), ""); },
                ""},
        AddCase{"IndexedEmptyIndexSix", [](CArgList& l) { l.AddIndexedString("-recordfrom", 6, CString(""), ""); }, ""},
        AddCase{"IndexedEmptyIndexMinusOne",
                [](CArgList& l) { l.AddIndexedString("-recordfrom", -1, CString(""), ""); }, ""},
        AddCase{"IndexedEqualToNonEmptyDefault",
                [](CArgList& l) { l.AddIndexedString("-recordfrom", 4, CString("d"), "d"); }, ""},
        // A stored value may hold a line break: only its first line is the
        // argument, so no value adds an option of its own.
        AddCase{"LineFeedEndsTheValue",
                [](CArgList& l) { l.AddString("-iwad", CString("/w/doom2.wad\n-nomonsters"), ""); },
                "-iwad /w/doom2.wad\n"},
        AddCase{"CarriageReturnEndsTheValue", [](CArgList& l) { l.AddString("-file", CString("a.wad\r-fast"), ""); },
                "-file a.wad\n"},
        AddCase{"CrLfEndsTheValue", [](CArgList& l) { l.AddString("-file", CString("a.wad\r\n-fast\r\n"), ""); },
                "-file a.wad\n"},
        AddCase{"IndexedLineFeedEndsTheValue",
                [](CArgList& l) { l.AddIndexedString("-recordfrom", 2, CString("d\n-nomonsters"), ""); },
                "-recordfrom 2 d\n"},
        // A first line that is empty is the empty value: at its default,
        // nothing; against another default, the bare option.
        AddCase{"LineBreakFirstIsTheEmptyValue", [](CArgList& l) { l.AddString("-iwad", CString("\n-fast"), ""); }, ""},
        AddCase{"IndexedLineBreakFirst",
                [](CArgList& l) { l.AddIndexedString("-recordfrom", 1, CString("\r\n-fast"), ""); }, ""},
        AddCase{"LineBreakFirstAgainstNonEmptyDefault",
                [](CArgList& l) { l.AddString("-config", CString("\n-fast"), "a.cfg"); }, "-config \n"},
        AddCase{"FirstLineEqualToTheDefault",
                [](CArgList& l) { l.AddString("-config", CString("a.cfg\n-fast"), "a.cfg"); }, ""},
        // A NUL ends the text as the C string it is read back as.
        AddCase{"NulFirstIsTheEmptyValue",
                [](CArgList& l) { l.AddString("-iwad", CString(std::string("\0-fast", 6)), ""); }, ""},
        AddCase{"NulInsideEndsTheValue",
                [](CArgList& l) { l.AddString("-iwad", CString(std::string("a.wad\0\n-fast", 13)), ""); },
                "-iwad a.wad\n"},
        AddCase{"IndexedNulFirst",
                [](CArgList& l) { l.AddIndexedString("-recordfrom", 0, CString(std::string("\0d", 2)), ""); }, ""}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.label); });

// Eight adds give six lines: the switch at its default and the indexed string with empty text
// write nothing. The repeated -file and -skill both stay, b.wad before a.wad and 5 before 2, so a
// later add neither replaces nor moves an earlier one.
TEST(ArgListTest, WritesInAddOrderWithoutSortingOrMerging) {
    const std::string text = Written([](CArgList& l) {
        l.AddString("-file", CString("b.wad"), "");
        l.AddSwitch("-nomonsters", false, false);
        l.AddInt("-skill", 5, 0);
        l.AddString("-file", CString("a.wad"), "");
        l.AddIndexedString("-recordfrom", 1, CString(""), "");
        l.AddSwitch("-fast", true, false);
        l.AddInt("-skill", 2, 0);
        l.AddIndexedString("-recordfrom", 1, CString("demo"), "");
    });
    EXPECT_EQ(text, "-file b.wad\n-skill 5\n-file a.wad\n-fast\n-skill 2\n-recordfrom 1 demo\n");
}

// Covers both ways to an empty output: a list that was never filled, and one where each kind of
// add was given its default.
TEST(ArgListTest, EmptyListWritesNothing) {
    EXPECT_EQ(Written([](CArgList&) {}), "");
    EXPECT_EQ(Written([](CArgList& l) {
                  l.AddSwitch("-fast", false, false);
                  l.AddInt("-skill", 0, 0);
                  l.AddString("-iwad", CString(""), "");
                  l.AddIndexedString("-recordfrom", 0, CString(""), "");
              }),
              "");
}

// An argument made by hand, not through an add, is still written as one line.
TEST(ArgListTest, AStringArgumentIsWrittenUpToItsFirstLineBreak) {
    CArgList list;
    // The third value needs its length of 11, five characters on each side of the NUL, or the text
    // after the NUL would never reach the argument.
    for (const std::string& value : {std::string("a.wad\n-fast"), std::string("b.wad\r-fast"),
                                     std::string("c.wad\0-fast", 11), std::string("\n-fast")}) {
        // Setting the fields directly passes by the comparison with the default and anything an
        // add does to the text, so the cut seen here has to happen while writing.
        auto arg = std::make_unique<CStringArg>();
        arg->m_pszName = "-file";
        arg->m_strValue = value;
        list.m_args.push_back(std::move(arg));
    }
    std::ostringstream out;
    list.WriteAll(out);
    // The last value starts with a line break and is cut to nothing, yet its name and separating
    // blank are written. AddString with an empty default would have left it out; writing knows no
    // default.
    EXPECT_EQ(out.str(), "-file a.wad\n-file b.wad\n-file c.wad\n-file \n");
}

// The field may change (or go) after the add; the argument keeps the text it had.
TEST(ArgListTest, TextIsCopiedWhenAdded) {
    CArgList list;
    {
        // The field is changed and then destroyed before WriteAll runs. An argument that only
        // referred to it would show second.wad or read freed memory.
        CString field("first.wad");
        list.AddString("-file", field, "");
        list.AddIndexedString("-recordfrom", 3, field, "");
        field = "second.wad";
    }
    std::ostringstream out;
    list.WriteAll(out);
    EXPECT_EQ(out.str(), "-file first.wad\n-recordfrom 3 first.wad\n");
}

// Flushing an ostream calls the virtual sync of its buffer, so counting those calls counts the
// flushes, while the text is still collected by stringbuf.
class SyncCountingBuf : public std::stringbuf {
public:
    int syncs = 0;

protected:
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

TEST(ArgListTest, EveryLineIsFlushed) {
    CArgList list;
    list.AddSwitch("-fast", true, false);
    list.AddInt("-skill", 3, 0);
    list.AddString("-iwad", CString("doom2.wad"), "");
    list.AddIndexedString("-recordfrom", 0, CString("d"), "");
    SyncCountingBuf buf;
    std::ostream out(&buf);
    list.WriteAll(out);
    EXPECT_EQ(buf.str(), "-fast\n-skill 3\n-iwad doom2.wad\n-recordfrom 0 d\n");
    // Four lines, four flushes. A single flush after the last line would leave the text the same
    // but the count at 1.
    EXPECT_EQ(buf.syncs, 4);
}

// Takes `room` characters, then refuses everything, as a full disk does.
class FullAfterBuf : public std::streambuf {
public:
    explicit FullAfterBuf(std::size_t room) : m_room(room) {}
    std::string taken;

protected:
    // The buffer sets up no put area, so each character written arrives here one at a time and the
    // limit holds to the exact character.
    int_type overflow(int_type c) override {
        // An eof argument means that there is no character to store; not_eof returns some other
        // value, which reports success.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // Returning eof is how a buffer reports failure; the ostream answers by setting badbit.
        if (taken.size() >= m_room)
            return traits_type::eof();
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t m_room;
};

// Gives each failure test the same list, with one argument of every kind that the add calls make.
class FailedStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.AddSwitch("-fast", true, false);
        list.AddInt("-skill", 4, 0);
        list.AddString("-iwad", CString("C:\\DOOM2\\DOOM2.WAD"), "");
        list.AddIndexedString("-recordfrom", 0, CString("mydemo"), "");
    }
    CArgList list;
    // What the adds in SetUp write to a stream that works. It must be changed together with them,
    // since the partial output is compared with its beginning.
    const std::string full = "-fast\n-skill 4\n-iwad C:\\DOOM2\\DOOM2.WAD\n-recordfrom 0 mydemo\n";
};

// The stream is bad before the first line, so formatted output is refused at once and the buffer
// stays untouched.
TEST_F(FailedStreamTest, StreamInBadStateTakesNoText) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_NO_THROW(list.WriteAll(out));
    EXPECT_EQ(out.str(), "");
}

// An ostream built on a null buffer starts with badbit set, and writing must leave it so without
// throwing.
TEST_F(FailedStreamTest, StreamWithoutBufferIsHarmless) {
    std::ostream out(nullptr);
    EXPECT_NO_THROW(list.WriteAll(out));
    EXPECT_TRUE(out.bad());
}

TEST_F(FailedStreamTest, StreamThatFailsPartWayKeepsWhatItTook) {
    // Ten characters end inside the second line: "-fast\n" takes six and "-ski" the other four.
    // The cut line shows that what was taken is a plain prefix.
    FullAfterBuf buf(10);
    std::ostream out(&buf);
    EXPECT_NO_THROW(list.WriteAll(out));
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(buf.taken, full.substr(0, 10));
}

// Records its id in the caller's vector when it is destroyed. It keeps only a reference, so the
// vector must outlive the list that owns the argument.
struct RecordingArg : CArg {
    RecordingArg(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    ~RecordingArg() override { m_log.push_back(m_id); }
    void Write(std::ostream& out) override { out << "#" << m_id << "\n"; }
    std::vector<int>& m_log;
    int m_id;
};

// The list owns what it holds and deletes it through CArg, first to last;
// an empty slot is neither written nor deleted.
TEST(ArgListTest, OwnsItsArgumentsAndSkipsEmptySlots) {
    // Declared outside the inner block, because the destructors write to it when the list goes out
    // of scope.
    std::vector<int> deleted;
    {
        CArgList list;
        list.m_args.push_back(std::make_unique<RecordingArg>(deleted, 1));
        list.m_args.push_back(nullptr);
        list.m_args.push_back(std::make_unique<RecordingArg>(deleted, 2));
        std::ostringstream out;
        list.WriteAll(out);
        EXPECT_EQ(out.str(), "#1\n#2\n");
        // Writing must leave the arguments alive; they go only with the list.
        EXPECT_TRUE(deleted.empty());
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
}

} // namespace
