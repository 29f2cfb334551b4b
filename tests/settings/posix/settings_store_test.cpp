// The load at start and the save at exit of the fifteen values, over a real
// settings file.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "settings/settings_store.h"
#include "support/setting_fields.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the program's settings cycle, a load at start and a save at exit, against a settings file
// in a temporary config folder. The fixture points XDG_CONFIG_HOME at that folder, and the tests
// compare the file's text or edit it between runs. A load that finds no key creates it and reports
// that nothing was read; a save writes only where the key exists. A test that wants a saved file
// therefore loads once first, which is what FirstRun does. Later runs are played by fresh field
// sets, and in the last test by a second process.
const std::string kHeader = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";

using Fields = test::SettingFields;

// Gives each test its own config folder and puts the environment back afterwards, since the
// variable is shared by the whole test process.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = ::getenv("XDG_CONFIG_HOME"))
            m_oldConfig = old;
        UseConfigHome(m_home.path());
    }
    void TearDown() override {
        if (m_oldConfig)
            ::setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    static void UseConfigHome(const std::string& path) { ::setenv("XDG_CONFIG_HOME", path.c_str(), 1); }
    std::string Folder() const { return m_home / "cvfrontend"; }
    std::string File() const { return Folder() + "/registry.reg"; }
    std::string Text() const { return test::ReadFile(File()); }
    // Edits the saved file as a person would, changing the first occurrence only. The text must be
    // present, so a change in the file's format fails here and not as a puzzling result later.
    void Replace(const std::string& from, const std::string& to) const {
        std::string text = Text();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test::WriteFile(File(), text);
    }
    // A first run that saves `fields`.
    static void FirstRun(Fields& fields) {
        // The load is needed for its side effect: it creates the key, without which the save would
        // write nothing. It must return false, which also proves that no earlier file was there.
        Fields start;
        ASSERT_FALSE(start.Load());
        fields.Save();
    }

    test::TempDir m_home{"settings"};
    // Empty when the variable was not set at all, which is restored by unsetting it and differs
    // from a variable set to an empty string.
    std::optional<std::string> m_oldConfig;
};

TEST_F(SettingsStore, FirstRunCreatesTheKeyAndReadsNothing) {
    Fields fields;
    // Fill gives each field the text plus its index, kept0, kept1 and so on, so a value landing in
    // the wrong field would show.
    fields.Fill("kept");
    EXPECT_FALSE(fields.Load());
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        EXPECT_EQ(fields.values[i], "kept" + std::to_string(i)) << kSettingValueNames[i];
    // The empty key is on disk, ready for the save at exit.
    EXPECT_EQ(Text(), kHeader);
}

TEST_F(SettingsStore, ASaveWritesAllFifteenInTableOrderEmptyOnesAsEmptyStrings) {
    Fields fields;
    fields.values[0] = "/usr/games/engine";
    fields.values[1] = "/usr/share/games/doom/freedoom2.wad";
    fields.values[13] = "/usr/bin/slige";
    FirstRun(fields);

    // The whole file is compared, so the names, their order and the lines for empty values are all
    // fixed. Indexes 0, 1 and 13 are the first, second and fourteenth lines.
    EXPECT_EQ(Text(), kHeader + "\"ExeName\"=\"/usr/games/engine\"\n"
                                "\"IWADPath\"=\"/usr/share/games/doom/freedoom2.wad\"\n"
                                "\"PWADPath\"=\"\"\n"
                                "\"DEHPath\"=\"\"\n"
                                "\"CfgPath\"=\"\"\n"
                                "\"GFSPath\"=\"\"\n"
                                "\"OKLPath\"=\"\"\n"
                                "\"RespPath\"=\"\"\n"
                                "\"DoomIWAD\"=\"\"\n"
                                "\"Doom2IWAD\"=\"\"\n"
                                "\"FDoomIWAD1\"=\"\"\n"
                                "\"FDoomIWAD2\"=\"\"\n"
                                "\"CustomIWAD\"=\"\"\n"
                                "\"SLIGEExe\"=\"/usr/bin/slige\"\n"
                                "\"BSPExe\"=\"\"\n");

    Fields next;
    // Stale text in the fields beforehand proves that a stored empty string overwrites a field,
    // unlike a missing value, which leaves it alone.
    next.Fill("stale");
    EXPECT_TRUE(next.Load());
    EXPECT_EQ(next.values, fields.values); // the empty ones read as empty too
}

TEST_F(SettingsStore, EveryValueRoundTripsWhole) {
    Fields fields;
    // Texts that could be cut, trimmed or misread: long ones, blanks and a tab alone, quotes, a
    // trailing backslash that would escape the closing quote if written raw, UTF-8 bytes, and
    // characters such as =, ;, [ and @ that have a meaning in settings files.
    const std::array<std::string, kSettingValueCount> texts = {std::string(199, 'a'),
                                                               std::string(200, 'b'),
                                                               std::string(2000, 'c'),
                                                               "   ",
                                                               "\"/wads/a b.wad\" \"/wads/c.wad\"",
                                                               "C:\\Games\\doom\\",
                                                               "\\\"",
                                                               "/home/j\xC3\xBCrgen/\xE6\x97\xA5\xE6\x9C\xAC.wad",
                                                               "",
                                                               "a=b ; [c]",
                                                               std::string(5000, 'd'),
                                                               "@",
                                                               "\t",
                                                               "x",
                                                               "/usr/bin/bsp"};
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        fields.values[i] = texts[i];
    FirstRun(fields);

    Fields next;
    EXPECT_TRUE(next.Load());
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        EXPECT_EQ(next.values[i].str(), texts[i]) << kSettingValueNames[i];
}

TEST_F(SettingsStore, AValueDeletedByHandLeavesOnlyItsFieldAlone) {
    Fields fields;
    fields.Fill("v");
    FirstRun(fields);
    // Index 3 of the table is DEHPath, so its filled value is v3; the whole line goes, newline
    // included.
    Replace("\"DEHPath\"=\"v3\"\n", "");

    Fields next;
    EXPECT_TRUE(next.Load());
    for (std::size_t i = 0; i < kSettingValueCount; ++i) {
        if (i == 3) {
            EXPECT_TRUE(next.values[i].IsEmpty());
        } else {
            EXPECT_EQ(next.values[i], fields.values[i]) << kSettingValueNames[i];
        }
    }
    // That run's save puts the value back.
    next.Save();
    // The field was empty after the load, so the value returns as an empty string, not as the
    // deleted v3.
    EXPECT_NE(Text().find("\"DEHPath\"=\"\"\n"), std::string::npos);
}

TEST_F(SettingsStore, AValueEditedByHandIsTakenAtTheNextStart) {
    Fields fields;
    fields.Fill("v");
    FirstRun(fields);
    // The hand edit also changes the case of the name and puts spaces around the equals sign; both
    // must still be understood. The \" pairs in the file read back as plain quotes.
    Replace("\"CfgPath\"=\"v4\"", "\"cfgpath\" = \"/etc/\\\"my\\\" engine.cfg\"");

    Fields next;
    EXPECT_TRUE(next.Load());
    EXPECT_EQ(next.values[4], "/etc/\"my\" engine.cfg");
    EXPECT_EQ(next.values[5], "v5");
}

TEST_F(SettingsStore, ValuesOfOtherTypesLoadAsText) {
    Fields fields;
    FirstRun(fields);
    // Three forms the program itself would not write for a path: a DWORD, where hexadecimal 41 is
    // 65, a string of two bytes without a closing NUL, and binary data of no length.
    Replace("\"ExeName\"=\"\"", "\"ExeName\"=dword:00000041");
    Replace("\"IWADPath\"=\"\"", "\"IWADPath\"=hex(1):2f,77");
    Replace("\"PWADPath\"=\"\"", "\"PWADPath\"=hex:");

    Fields next;
    next.Fill("stale");
    EXPECT_TRUE(next.Load());
    EXPECT_EQ(next.values[0], "65") << "a number reads as one";
    EXPECT_EQ(next.values[1], "/w");
    EXPECT_EQ(next.values[2], "");
    EXPECT_EQ(next.values[3], "");
}

// A check box or a count is one row like a path: a DWORD value, read back
// into its field; a value of another type leaves the field as it was.
TEST_F(SettingsStore, ANumberRowIsADwordValueAndReadsBackIntoItsField) {
    CString path = "/usr/games/engine";
    int box = 1;
    int count = -2;
    // Each row ties a value name to a field, and the field's type chooses the stored form: text
    // for a CString, a DWORD for an int.
    const SettingBinding table[] = {{"ExeName", &path}, {"SaveRsp", &box}, {"Count", &count}};
    // This first load creates the key that the save below needs. The leading :: names the
    // program's class, because the fixture of the same name hides it here.
    ASSERT_FALSE(::SettingsStore::Load(table).ValuesRead());
    ::SettingsStore().Save(table);
    // A negative count is stored as its 32-bit two's complement, so -2 becomes fffffffe and must
    // come back as -2.
    EXPECT_EQ(Text(), kHeader + "\"ExeName\"=\"/usr/games/engine\"\n\"SaveRsp\"=dword:00000001\n"
                                "\"Count\"=dword:fffffffe\n");

    path = "";
    box = 0;
    count = 0;
    EXPECT_TRUE(::SettingsStore::Load(table).ValuesRead());
    EXPECT_EQ(path, "/usr/games/engine");
    EXPECT_EQ(box, 1);
    EXPECT_EQ(count, -2);

    Replace("\"SaveRsp\"=dword:00000001", "\"SaveRsp\"=\"1\"");
    // Type 4 is the DWORD type, but two bytes are too few for one. The fields are set to 7
    // beforehand so that an untouched field can be told from one set to 0 or 1.
    Replace("\"Count\"=dword:fffffffe", "\"Count\"=hex(4):01,02");
    box = 7;
    count = 7;
    // Values still count as read although two of the three rows do not fit their fields.
    EXPECT_TRUE(::SettingsStore::Load(table).ValuesRead());
    EXPECT_EQ(box, 7) << "a string is no number";
    EXPECT_EQ(count, 7) << "a DWORD of two bytes is no number";
}

// A save never creates the key by itself: without a load before it, not even the folder appears.
TEST_F(SettingsStore, WithoutTheKeyASaveWritesNothing) {
    Fields fields;
    fields.Fill("v");
    fields.Save();
    EXPECT_FALSE(fs::exists(Folder()));

    // Nor when the key was removed while the program ran.
    Fields running;
    EXPECT_FALSE(running.Load());
    const std::string other = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n";
    // Replaces the file the load has just made with one that holds only another program's key. The
    // save must neither bring the key back nor touch the other one.
    test::WriteFile(File(), other);
    running.Fill("v");
    running.Save();
    EXPECT_EQ(Text(), other);
}

TEST_F(SettingsStore, ABrokenFileIsKeptAsideAndANewOneWrittenAtExit) {
    fs::create_directories(Folder());
    // The last line breaks off inside its string, with no closing quote or newline, as if a write
    // had been cut short.
    const std::string broken = kHeader + "\"ExeName\"=\"/usr/games/eng";
    test::WriteFile(File(), broken);

    Fields fields;
    EXPECT_FALSE(fields.Load()); // as on a first run
    fields.Fill("new");
    fields.Save();

    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        // A search backwards from position 0 can match only at the start, so this tests for the
        // prefix; whatever follows it in the name is left open.
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0)
            aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    // The copy set aside must hold the broken text byte for byte, so that a person can still
    // recover values from it.
    EXPECT_EQ(test::ReadFile(aside[0]), broken);
    Fields next;
    EXPECT_TRUE(next.Load());
    EXPECT_EQ(next.values, fields.values);
}

TEST_F(SettingsStore, AFolderThatCannotBeMadeMeansNothingIsReadOrSaved) {
    test::WriteFile(m_home / "plain", "a file, not a folder");
    // The config folder would lie beneath a regular file, so creating it fails whatever rights the
    // test runs with.
    UseConfigHome(m_home / "plain/config");

    Fields fields;
    fields.Fill("kept");
    EXPECT_FALSE(fields.Load());
    EXPECT_EQ(fields.values[0], "kept0");
    fields.Save();

    // Listing the whole temporary folder shows that neither the load nor the save left anything
    // behind in another place.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(m_home.path()))
        entries.insert(entry.path().filename().string());
    EXPECT_EQ(entries, std::set<std::string>{"plain"});
    EXPECT_EQ(test::ReadFile(m_home / "plain"), "a file, not a folder");
}

// Two copies of the front end run at once: each loads at its start and saves
// at its end. The other copy is a child process.
class TwoCopies : public SettingsStore, public ::testing::WithParamInterface<bool> {};

// Both copies load the same values before either saves, and each then changes all its fields. The
// later save must replace the earlier one entirely, with no mixture of the two.
TEST_P(TwoCopies, TheCopyThatClosesLastDecides) {
    const bool otherClosesLast = GetParam();
    Fields start;
    start.Fill("first");
    FirstRun(start);

    // Two one-way pipes keep the copies in step: through up the child reports that it has loaded,
    // through down the parent tells it to save.
    int up[2], down[2];
    ASSERT_EQ(::pipe(up), 0);
    ASSERT_EQ(::pipe(down), 0);
    Fields mine;
    ASSERT_TRUE(mine.Load());
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child's result travels in its exit status: 0 for a good load, 2 for a wrong one, 3 for a
    // broken pipe. It leaves by _exit, which skips destructors and exit handlers, so the temporary
    // folder stays in place for the parent.
    if (other == 0) {
        Fields fields;
        const bool loaded = fields.Load() && fields.values == start.values;
        fields.Fill("other");
        char byte = 1;
        if (::write(up[1], &byte, 1) != 1 || ::read(down[0], &byte, 1) != 1)
            ::_exit(3);
        fields.Save();
        ::_exit(loaded ? 0 : 2);
    }
    char byte = 0;
    // Waits until the child has loaded, so neither save can come before either load.
    ASSERT_EQ(::read(up[0], &byte, 1), 1); // the other copy has started
    // Releases the child and waits for it to exit, so its save is complete when this returns.
    // Calling it before or after the parent's own save is what sets the order.
    auto endOther = [&] {
        ASSERT_EQ(::write(down[1], &byte, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy did not load";
    };
    mine.Fill("mine");
    if (otherClosesLast) {
        mine.Save();
        endOther();
    } else {
        endOther();
        mine.Save();
    }
    for (int fd : {up[0], up[1], down[0], down[1]})
        ::close(fd);

    Fields next;
    ASSERT_TRUE(next.Load());
    Fields expected;
    // With the other copy last, the fields must read other0, other1 and so on; otherwise mine0,
    // mine1 and so on.
    expected.Fill(otherClosesLast ? "other" : "mine");
    EXPECT_EQ(next.values, expected.values);
}

// Runs the test once for each closing order, named after the copy that saves last.
INSTANTIATE_TEST_SUITE_P(Order, TwoCopies, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherClosesLast" : "ThisClosesLast"; });

} // namespace
