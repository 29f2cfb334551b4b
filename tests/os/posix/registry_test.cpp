// The registry calls over a real hive file in a temporary config folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "os/posix/hive.h"
#include "os/posix/hive_file.h"
#include "os/registry.h"
#include "support/child.h"
#include "support/temp_dir.h"

using namespace os;
namespace fs = std::filesystem;

namespace {

// The trailing backslash is deliberate input: the calls must take it and still reach the key that
// kFullPath names.
const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";
// The same key as a section header in the file spells it, with the root's name and no trailing
// backslash. FindKey is given this form.
const char* const kFullPath = "HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend";

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is copied before Set runs, because changing the environment may invalidate the
    // pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = ::getenv(name))
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    // Null removes the variable. A test may call this as often as it likes: m_old is left alone,
    // so the destructor still goes back to the value from before the constructor.
    void Set(const char* value) {
        if (value)
            ::setenv(m_name, value, 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Points XDG_CONFIG_HOME at a fresh folder, so the settings of whoever runs the tests are neither
// read nor written. Tests look at the hive from two sides: Query() asks through a handle and sees
// what this process holds, while Saved(), ParseFile() and File() go to the disk. Comparing the two
// shows whether a change has been saved yet.
class Registry : public ::testing::Test {
protected:
    std::string Folder() const { return m_home / "cvfrontend"; }
    std::string File() const { return Folder() + "/registry.reg"; }
    bool FileThere() const { return fs::exists(File()); }
    std::optional<hive::Hive> ParseFile() const { return hive::Parse(test::ReadFile(File())); }
    // Acts as some other program: the text goes straight to the file, past the registry calls and
    // their lock.
    void WriteHive(const std::string& text) const {
        fs::create_directories(Folder());
        test::WriteFile(File(), text);
    }

    // Opens the key with all access and creates it if it is missing. The caller has to close the
    // handle, as changes reach the file at the close. A failure is recorded but does not stop the
    // calling test.
    static HKEY CreateKey(const char* path = kPath, DWORD* disposition = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, disposition),
                  ERROR_SUCCESS);
        return key;
    }
    // The + 1 counts the closing NUL, which is part of a REG_SZ value's data: "hello" is stored as
    // 6 bytes.
    static LONG SetString(HKEY key, const char* name, const std::string& text) {
        return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const unsigned char*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }
    // The value's data, or nothing when it cannot be read.
    static std::optional<std::string> Query(HKEY key, const char* name, DWORD* type = nullptr) {
        // The first call has no buffer and asks for the size, the second fetches that many bytes.
        // A string keeps its NUL, so tests compare with Sz(text) and not with the bare text.
        DWORD size = 0;
        if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string data(size, '\0');
        if (RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<unsigned char*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }
    // Adding '\0' appends a real byte: Sz("1") is two bytes long.
    static std::string Sz(const std::string& text) { return text + '\0'; }
    // A value's data in the saved file, or nothing.
    std::optional<std::string> Saved(const char* name) const {
        // Parses the file again at each call, so it shows the disk as it is now. A file that does
        // not parse, a missing section and a missing value all give nothing; a test that must tell
        // them apart checks ParseFile() first.
        const auto hive = ParseFile();
        const hive::Key* key = hive ? hive->FindKey(kFullPath) : nullptr;
        const hive::Value* value = key ? hive::Hive::FindValue(*key, name) : nullptr;
        return value ? std::optional<std::string>(value->data) : std::nullopt;
    }

    // Must stay declared before m_env, which takes its value from this path. In the reverse order
    // of destruction the variable is restored before the folder goes.
    test::TempDir m_home{"registry"};
    ScopedEnv m_env{"XDG_CONFIG_HOME", m_home.path().c_str()};
};

// ---- Where the hive is -------------------------------------------------------

TEST_F(Registry, HiveFollowsTheConfigHome) {
    // The path is asked for again after each change of the environment within one process, so it
    // cannot be worked out once and remembered.
    EXPECT_EQ(HiveFilePath(), m_home.path() + "/cvfrontend/registry.reg");

    test::TempDir home("home");
    ScopedEnv homeEnv("HOME", home.path().c_str());
    const std::string fallback = home.path() + "/.config/cvfrontend/registry.reg";
    // An empty or relative XDG_CONFIG_HOME counts as unset, as the XDG base directory rules say,
    // and the path falls back to .config under HOME.
    for (const char* xdg : {"", "relative/config"}) {
        m_env.Set(xdg);
        EXPECT_EQ(HiveFilePath(), fallback) << "XDG_CONFIG_HOME=" << xdg;
    }
    m_env.Set(nullptr);
    EXPECT_EQ(HiveFilePath(), fallback);
}

// ---- Keys ----------------------------------------------------------------------

TEST_F(Registry, OpeningAMissingKeyFailsAndWritesNothing) {
    HKEY key = HKEY_LOCAL_MACHINE; // must be cleared
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(FileThere());
}

TEST_F(Registry, CreatedKeyReachesTheFileAtCloseWithoutValues) {
    DWORD disposition = 0;
    HKEY key = CreateKey(kPath, &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_FALSE(FileThere()); // not before the close
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // The whole text is compared: a key without values still gets its section, which is what lets
    // the next create report it as existing.
    EXPECT_EQ(test::ReadFile(File()), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n");

    key = CreateKey(kPath, &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The path as another spelling, its parent (which has no section), and a
    // key below it opened from its handle.
    for (const char* path : {"software\\TEAM CORVANE\\CvFrontEnd", "Software\\Team Corvane", "Software\\"}) {
        // "Software\\Team Corvane" has no section of its own. It counts as a key because a section
        // lies below it.
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS) << path;
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    }
    // "Software\\Team" is the beginning of a stored path as text, but it ends inside a name. A
    // match has to end at a backslash or at the end of the path.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Team", 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, SubKeysOpenRelativeToAHandle) {
    // Opened without a trailing backslash, so joining it with "cvfrontend" has to supply the
    // separator.
    HKEY parent = CreateKey("Software\\Team Corvane");
    HKEY child = nullptr;
    ASSERT_EQ(RegCreateKeyExA(parent, "cvfrontend", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &child, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(SetString(child, "A", "1"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);

    // The value is looked up by the full path, which shows that the child's relative name was
    // joined to its parent's.
    EXPECT_EQ(Saved("A"), Sz("1"));
}

TEST_F(Registry, BadKeyPathsAndOptionsAreRefused) {
    HKEY key = nullptr;
    // A leading backslash, an empty name between two backslashes, and a line break, which would
    // cut a section header in two in a file made of lines.
    for (const char* path : {"\\Software", "Software\\\\Team", "Soft\nware"})
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &key), ERROR_INVALID_PARAMETER) << path;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, 1 /* volatile */, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key, nullptr);
    // Without a place to put the handle the open is refused, since the caller could never close
    // the key.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(FileThere());
}

// ---- Handles -------------------------------------------------------------------

TEST_F(Registry, OnlyLiveHandlesAreAccepted) {
    HKEY closed = CreateKey();
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    int notAKey = 0;
    // Points at a plain int. A call has to compare the handle with those it gave out before
    // reading through it, or it would take foreign memory for a key.
    const HKEY bogus = reinterpret_cast<HKEY>(&notAKey);
    // The other arguments are in order, so the handle alone decides the result. A closed handle
    // must be refused by all four calls, a second close included.
    for (HKEY key : {static_cast<HKEY>(nullptr), closed, bogus}) {
        DWORD size = 0;
        HKEY sub = nullptr;
        EXPECT_EQ(RegQueryValueExA(key, "A", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        EXPECT_EQ(SetString(key, "A", "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyExA(key, "x", 0, KEY_ALL_ACCESS, &sub), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    }
    // The root is always valid; closing it does nothing, and it takes no values.
    DWORD size = 0;
    // The root passes the handle check, so the answer is that the value is missing, not that the
    // handle is bad.
    EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "A", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "A", "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(Registry, AHandleOpenedToReadCannotWrite) {
    RegCloseKey(CreateKey());
    HKEY key = nullptr;
    // An open does not create, so the key was made and closed first.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "A", "x"), ERROR_ACCESS_DENIED);
    // The refused set must leave no trace in memory either: the value is missing, not present but
    // unsaved.
    EXPECT_EQ(Query(key, "A"), std::nullopt);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// ---- Values --------------------------------------------------------------------

TEST_F(Registry, QueryReportsSizesAsThePlatformDoes) {
    HKEY key = CreateKey();
    ASSERT_EQ(SetString(key, "Name", "hello"), ERROR_SUCCESS); // 6 bytes with the NUL

    // 99 is a marker: it shows that the call fills in the type even when no buffer is given.
    DWORD type = 99, size = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);

    unsigned char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 'z');
    // One byte short. The call reports the 6 bytes it needs and copies nothing, where a partial
    // copy would hand the caller a string without its end.
    size = 5;
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(buffer[0], 'z'); // untouched

    // An exact fit is enough, and the name matches without regard to case.
    size = 6;
    ASSERT_EQ(RegQueryValueExA(key, "NAME", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), Sz("hello"));
    // With room to spare, size goes from 16 down to the 6 bytes in use, so a caller must set it
    // again before each call.
    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "name", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);

    type = 99;
    size = 7;
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, because the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, DataIsStoredAsGiven) {
    HKEY key = CreateKey();
    // Three bytes go in without a NUL and three must come back: REG_SZ data is neither completed
    // nor cut.
    const std::string noNul = "abc";
    ASSERT_EQ(RegSetValueExA(key, "Raw", 0, REG_SZ, reinterpret_cast<const unsigned char*>(noNul.data()), 3),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    // Little-endian bytes of 42. The file spells the number and not the bytes: 2a 00 00 00 becomes
    // dword:0000002a.
    const unsigned char number[4] = {0x2a, 0, 0, 0};
    ASSERT_EQ(RegSetValueExA(key, "N", 0, REG_DWORD, number, 4), ERROR_SUCCESS);
    // Each value is one line in the file, so a line break in its name could not be read back.
    EXPECT_EQ(SetString(key, "Line\nBreak", "x"), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(Query(key, "Raw", &type), "abc");
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(Query(key, "Empty"), "");
    // The length is given because the literal contains NULs; without it the string would end after
    // the first byte.
    EXPECT_EQ(Query(key, "N", &type), std::string("\x2a\0\0\0", 4));
    EXPECT_EQ(type, REG_DWORD);
    RegCloseKey(key);
    EXPECT_NE(test::ReadFile(File()).find("\"N\"=dword:0000002a\n"), std::string::npos);
}

TEST_F(Registry, ChangesAreSeenAtOnceAndSavedAtClose) {
    RegCloseKey(CreateKey());
    const std::string before = test::ReadFile(File());

    // Left open on purpose. Its change is then in this process's memory alone, where the second
    // handle finds it and the file does not have it yet.
    HKEY writer = CreateKey();
    ASSERT_EQ(SetString(writer, "A", "1"), ERROR_SUCCESS);
    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &reader), ERROR_SUCCESS);
    EXPECT_EQ(Query(reader, "A"), Sz("1"));    // this process sees it
    EXPECT_EQ(test::ReadFile(File()), before); // the file does not, yet

    ASSERT_EQ(RegCloseKey(writer), ERROR_SUCCESS);
    // The save must not disturb a handle that is still open on the same key.
    EXPECT_EQ(Query(reader, "A"), Sz("1"));
    EXPECT_NE(test::ReadFile(File()).find("\"A\"=\"1\"\n"), std::string::npos);
    EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
}

// A value set to what the file already holds is still this handle's change:
// another copy's save of that value in between replaces it neither in what
// this process sees nor in the file it saves.
TEST_F(Registry, AValueSetUnchangedStaysSetWhenAnotherCopyChangesIt) {
    const std::string section = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    WriteHive(section + "\"A\"=\"mine\"\n");
    // This open reads A as "mine", and the set below repeats that text. Keeping track of
    // differences from the file alone would lose the set, and the other copy's "theirs" would win.
    HKEY key = CreateKey();
    ASSERT_EQ(SetString(key, "A", "mine"), ERROR_SUCCESS);
    WriteHive(section + "\"A\"=\"theirs\"\n\"B\"=\"x\"\n");
    HKEY other = CreateKey(); // reads the other copy's file
    // B exists only in the newer file, so finding it proves that the file was read again. Without
    // that, the check of A below would mean little.
    EXPECT_EQ(Query(other, "B"), Sz("x"));
    EXPECT_EQ(Query(key, "A"), Sz("mine"));
    ASSERT_EQ(RegCloseKey(other), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The save lays this process's own sets over the newest file: A is replaced, while B, which
    // was not set here, stays as the other copy wrote it.
    EXPECT_EQ(Saved("A"), Sz("mine"));
    EXPECT_EQ(Saved("B"), Sz("x"));
}

// Set to something else and back to what the file holds: the last set is
// what the save writes.
TEST_F(Registry, AValueSetBackToWhatTheFileHoldsIsSavedSo) {
    WriteHive("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n\"A\"=\"mine\"\n");
    HKEY key = CreateKey();
    // With only this set the save would write "other". The second set has to take its place and
    // not be dropped as equal to the file.
    ASSERT_EQ(SetString(key, "A", "other"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "A", "mine"), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "A"), Sz("mine"));
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(Saved("A"), Sz("mine"));
}

TEST_F(Registry, AHandEditedFileIsReadAndKeptWhereNotChanged) {
    // Mixes what hand editing brings in: CRLF line ends, a comment, a foreign section, a
    // lower-case path with a trailing backslash, and a value name in another case.
    const std::string text = "REGEDIT4\r\n"
                             "; kept by hand\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                             "\"Keep\"=hex:01,02\r\n"
                             "\r\n"
                             "[hkey_local_machine\\software\\team corvane\\cvfrontend\\]\r\n"
                             "\"exename\"=\"/opt/engine\"\r\n"
                             "\"Count\"=dword:00000010\r\n"
                             "\"Last\"=\"z\"\r\n";
    WriteHive(text);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(Query(key, "ExeName"), Sz("/opt/engine"));
    EXPECT_EQ(Query(key, "Count", &type), std::string("\x10\0\0\0", 4));
    EXPECT_EQ(type, REG_DWORD);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(test::ReadFile(File()), text); // reading never rewrites

    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // EXENAME finds the existing "exename", so the value changes in its place and keeps the file's
    // spelling. "New" matches nothing and goes to the end of the section.
    ASSERT_EQ(SetString(key, "EXENAME", "/usr/games/engine"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "New", ""), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // A save writes the file anew: line ends become LF, and the comment and the trailing backslash
    // of the header go. Sections, values, their order and their spelling stay, including the
    // section this program does not use.
    EXPECT_EQ(test::ReadFile(File()), "REGEDIT4\n"
                                      "\n"
                                      "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                                      "\"Keep\"=hex:01,02\n"
                                      "\n"
                                      "[hkey_local_machine\\software\\team corvane\\cvfrontend]\n"
                                      "\"exename\"=\"/usr/games/engine\"\n"
                                      "\"Count\"=dword:00000010\n"
                                      "\"Last\"=\"z\"\n"
                                      "\"New\"=\"\"\n");
}

// ---- A broken file -----------------------------------------------------------

std::vector<std::string> CorruptCopies(const std::string& folder) {
    // rfind with position 0 can match at the start alone, so this is a prefix test. A directory is
    // listed in no fixed order, so a caller with several copies must not rely on which comes
    // first.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0)
            found.push_back(entry.path().string());
    }
    return found;
}

TEST_F(Registry, ABrokenFileIsSetAsideAndTheHiveStartsEmpty) {
    // Ends inside a quoted value, as a file cut off during writing would.
    const std::string broken = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n\"ExeName\"=\"/x";
    WriteHive(broken);

    HKEY key = nullptr;
    // An open that asks for all access moves the broken file to a new name. The hive then counts
    // as empty, so the key is not found.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(FileThere());
    auto copies = CorruptCopies(Folder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::ReadFile(copies[0]), broken);

    key = CreateKey();
    ASSERT_EQ(SetString(key, "ExeName", "/y"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(ParseFile());
    EXPECT_EQ(test::ReadFile(copies[0]), broken);

    // A second broken file, in the same second, gets a name of its own. This
    // process read a sound file before: it keeps what it read, so its next
    // save writes a new file rather than nothing.
    WriteHive("garbage");
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_FALSE(FileThere());
    EXPECT_EQ(Query(key, "ExeName"), Sz("/y"));
    ASSERT_EQ(SetString(key, "ExeName", "/z"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(Saved("ExeName"), Sz("/z"));
    copies = CorruptCopies(Folder());
    ASSERT_EQ(copies.size(), 2u);
    // Compared without order, as either copy may be listed first. Both must still be there, so the
    // second did not take the first one's name.
    EXPECT_EQ((std::multiset<std::string>{test::ReadFile(copies[0]), test::ReadFile(copies[1])}),
              (std::multiset<std::string>{broken, "garbage"}));
}

TEST_F(Registry, OpeningToReadLeavesABrokenFileAlone) {
    WriteHive("not a hive");
    HKEY key = nullptr;
    // Setting the file aside changes the disk, so an open that asks only to read leaves it in
    // place and finds no key. The same file opened with all access would be moved.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(test::ReadFile(File()), "not a hive");
    EXPECT_TRUE(CorruptCopies(Folder()).empty());
}

TEST_F(Registry, AFileBrokenWhileAKeyIsOpenIsNotOverwritten) {
    HKEY key = CreateKey();
    // Held in memory until the close. The close has to look at the file again before replacing it,
    // or the text written next would be lost without a copy.
    ASSERT_EQ(SetString(key, "A", "1"), ERROR_SUCCESS);
    WriteHive("written by some other program");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const auto copies = CorruptCopies(Folder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::ReadFile(copies[0]), "written by some other program");
    // The change survives although the file it was meant for was unusable: the save sets that file
    // aside and writes a new one.
    EXPECT_EQ(Saved("A"), Sz("1"));
}

// ---- A hive that cannot be written -----------------------------------------

struct UnwritableCase {
    const char* label;
    // Makes the obstacle under `home` and returns XDG_CONFIG_HOME to use.
    std::function<std::string(const std::string& home)> setUp;
    // These differ when the key is there but cannot be saved: asking for all access is refused at
    // the open, so a caller learns it before it has set anything, while reading still works.
    LONG openAll;  // an open asking for all access
    LONG openRead; // an open asking only to read
};

// Failures name the case, not its bytes.
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.label; }

class UnwritableHive : public Registry, public ::testing::WithParamInterface<UnwritableCase> {};

// Collects names and not contents, at every depth. Two calls compared show whether any file,
// folder, lock or set-aside copy came or went.
std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.insert(entry.path().string());
    return entries;
}

TEST_P(UnwritableHive, RefusesToChangeAndMakesNothing) {
    // The obstacle is built before the variable is set and before the tree is listed, so what
    // setUp makes counts as already there.
    const std::string xdg = GetParam().setUp(m_home.path());
    m_env.Set(xdg.c_str());
    const auto before = Tree(m_home.path());
    // File() stays under m_home even where the case points XDG_CONFIG_HOME elsewhere. The text is
    // non-empty just for the two cases that store a hive, and the last check is skipped for the
    // rest.
    const std::string text = fs::is_regular_file(File()) ? test::ReadFile(File()) : "";

    for (REGSAM access : {KEY_ALL_ACCESS, KEY_READ}) {
        HKEY key = HKEY_LOCAL_MACHINE;
        DWORD disposition = 0;
        // Creating needs a save that can succeed, so it is refused. The exception is a create
        // asking only to read where the key already exists: that is a plain open and works.
        EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                                  &disposition),
                  access == KEY_READ && GetParam().openRead == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_ACCESS_DENIED);
        RegCloseKey(key);
    }
    // Starts as the root handle, not null, so the check below shows that a refused open clears it.
    HKEY key = HKEY_LOCAL_MACHINE;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), GetParam().openAll);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key), GetParam().openRead);
    // Reached in the cases whose openRead is success. The handle gives the stored value but takes
    // no new one.
    if (key) {
        EXPECT_EQ(SetString(key, "ExeName", "x"), ERROR_ACCESS_DENIED);
        EXPECT_EQ(Query(key, "ExeName"), Sz("/opt/engine"));
        RegCloseKey(key);
    }

    EXPECT_EQ(Tree(m_home.path()), before);
    if (!text.empty()) {
        EXPECT_EQ(test::ReadFile(File()), text);
    }
}

// Laid out just as a save writes it, so it serves both as a starting file and as the expected
// result of a save.
const char* const kSavedHive =
    "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n\"ExeName\"=\"/opt/engine\"\n";

// The two codes tell the cases apart. Where the path to the hive runs into a regular file, there
// is no hive and the key is not found. Where something stands at the hive's own name but cannot be
// used, access is denied.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnwritableHive,
    ::testing::Values(UnwritableCase{"ConfigHomeThroughAFile",
                                     [](const std::string& home) {
                                         // A regular file stands where a folder is needed. No user
                                         // can create anything below it, so the case holds for
                                         // root too.
                                         test::WriteFile(home + "/plain", "x");
                                         return home + "/plain/config";
                                     },
                                     ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
                      UnwritableCase{"ConfigHomeIsAFile",
                                     [](const std::string& home) {
                                         test::WriteFile(home + "/plain", "x");
                                         return home + "/plain";
                                     },
                                     ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
                      UnwritableCase{"FolderIsAFile",
                                     [](const std::string& home) {
                                         test::WriteFile(home + "/cvfrontend", "x");
                                         return home;
                                     },
                                     ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
                      UnwritableCase{"HiveIsAFolder",
                                     [](const std::string& home) {
                                         // The name is taken by a folder, so this is an obstacle
                                         // and not a hive that has yet to be made.
                                         fs::create_directories(home + "/cvfrontend/registry.reg");
                                         return home;
                                     },
                                     ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
                      // Marked read-only: no write permission at all, which
                      // holds for root as well.
                      UnwritableCase{"HiveFileIsReadOnly",
                                     [](const std::string& home) {
                                         fs::create_directories(home + "/cvfrontend");
                                         test::WriteFile(home + "/cvfrontend/registry.reg", kSavedHive);
                                         fs::permissions(home + "/cvfrontend/registry.reg", fs::perms::owner_read |
                                                                                                fs::perms::group_read |
                                                                                                fs::perms::others_read);
                                         return home;
                                     },
                                     ERROR_ACCESS_DENIED, ERROR_SUCCESS},
                      // The key is there and can be read, but no save could be locked.
                      UnwritableCase{"ExistingKeyWithoutALock",
                                     [](const std::string& home) {
                                         // A folder at the lock file's name cannot be opened for
                                         // writing as a file, so the lock cannot be had even by
                                         // root.
                                         fs::create_directories(home + "/cvfrontend/registry.reg.lock");
                                         test::WriteFile(home + "/cvfrontend/registry.reg", kSavedHive);
                                         return home;
                                     },
                                     ERROR_ACCESS_DENIED, ERROR_SUCCESS}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Crashes and a second copy ---------------------------------------------

// The data a save of generation n writes beside it; a file that mixes two
// saves shows as a mismatch.
std::string Payload(long n) { return std::string(20000 + (n % 7) * 3000, static_cast<char>('a' + n % 26)); }

// The generation stored in the file, checking that the file parses and that
// its payload belongs to that generation. 0 when nothing was saved yet.
long CheckedGeneration(const std::string& text) {
    // The file read as empty text counts as generation 0, below the first real one, which is 1.
    if (text.empty())
        return 0;
    const auto hive = hive::Parse(text);
    EXPECT_TRUE(hive) << "torn file of " << text.size() << " bytes";
    // -1 is lower than any generation, so the caller's comparison with `last` fails as well and
    // ends the test.
    if (!hive)
        return -1;
    const hive::Key* key = hive->FindKey(kFullPath);
    const hive::Value* gen = key ? hive::Hive::FindValue(*key, "Gen") : nullptr;
    const hive::Value* data = key ? hive::Hive::FindValue(*key, "Data") : nullptr;
    EXPECT_TRUE(gen && data);
    if (!gen || !data)
        return -1;
    // The data ends in a NUL, where stol stops reading.
    const long n = std::stol(gen->data);
    // The payload can be worked out from n alone. For n = 8 it is 20000 + 1 * 3000 = 23000 letters
    // 'i'. Neighbouring generations differ in their letter, so a mix of two saves cannot match
    // either.
    EXPECT_EQ(data->data, Payload(n) + '\0') << "generation " << n;
    return n;
}

// Saves generation after generation, reporting each finished save with one
// byte on `done`. Never returns.
[[noreturn]] void SaveForever(int done, long first) {
    // Runs in a forked child, which leaves with _exit so that the cleanup inherited from the test
    // program does not run twice. The statuses 2, 3 and 4 tell the parent which step failed.
    for (long n = first;; ++n) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            ::_exit(2);
        const std::string gen = std::to_string(n);
        const std::string data = Payload(n);
        RegSetValueExA(key, "Gen", 0, REG_SZ, reinterpret_cast<const unsigned char*>(gen.c_str()),
                       static_cast<DWORD>(gen.size() + 1));
        RegSetValueExA(key, "Data", 0, REG_SZ, reinterpret_cast<const unsigned char*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1));
        if (RegCloseKey(key) != ERROR_SUCCESS)
            ::_exit(3);
        // Sent after the close has returned, so one byte means that generation n is in the file.
        const char byte = 1;
        if (::write(done, &byte, 1) != 1)
            ::_exit(4);
    }
}

TEST_F(Registry, ASaveKilledAtAnyPointNeverLeavesATornFile) {
    // A fixed seed repeats the same delays in each run. Where the kill lands still depends on how
    // the two processes are scheduled, hence the 40 rounds.
    std::mt19937 random(20240611);
    long last = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Goes on from the last generation found, so the numbers rise across rounds and the
            // parent can tell a new save from an old one.
            SaveForever(pipeFds[1], last + 1);
        }
        ::close(pipeFds[1]);
        // Let it finish one save, then kill it somewhere in a later one. What
        // a reader sees meanwhile is always one whole save.
        char byte;
        // Blocks until the first save is finished. The parent has closed its own write end, so if
        // the child dies early the read returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        // Up to 30 reads while the child keeps saving, without taking its lock: a plain reader
        // must find one whole save at any moment.
        const int reads = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < reads; ++i)
            ASSERT_GE(CheckedGeneration(test::ReadFile(File())), last);
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child never ends by itself, so an end other than by the signal is a failed call, and
        // its exit status names the step.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed with " << WEXITSTATUS(status);
        ::close(pipeFds[0]);

        const long now = CheckedGeneration(test::ReadFile(File()));
        // Strictly greater: the child reported one finished save above `last`, and being killed
        // later must not undo it.
        ASSERT_GT(now, last);
        last = now;
    }
    // Every copy that opened the key found a whole file: none was set aside
    // as broken. A killed save leaves at most its own temporary file beside
    // the settings file, and that never blocked the next save.
    EXPECT_EQ(fs::symlink_status(File()).type(), fs::file_type::regular);
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        // Lock, leftovers and the hive itself all begin with the hive's name. Anything else would
        // be a stray file.
        EXPECT_EQ(name.rfind("registry.reg", 0), 0u) << name;
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "a torn file was set aside: " << name;
    }
    // The next save, under the lock, clears what the killed ones left.
    HKEY key = CreateKey();
    ASSERT_EQ(SetString(key, "After", "kills"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// A second copy of the program, in a child process: it creates the key, sets
// its values, reports on `ready`, waits for a byte on `go`, closes the key and
// ends.
pid_t StartCopy(const std::vector<std::pair<std::string, std::string>>& values, int& ready, int& go) {
    // `up` carries the child's report and `down` the parent's signal. On success the caller owns
    // both returned ends and has to write to `go`, wait for the process and close them. A negative
    // result means that a pipe or the fork failed.
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(up[0]);
        ::close(down[1]);
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            ::_exit(2);
        for (const auto& [name, text] : values) {
            RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const unsigned char*>(text.c_str()),
                           static_cast<DWORD>(text.size() + 1));
        }
        char byte = 1;
        // Reports first, then waits, so when the parent reads the byte the values are set but not
        // saved. If the parent goes away the read returns 0 and the child ends instead of waiting
        // for ever.
        if (::write(up[1], &byte, 1) != 1 || ::read(down[0], &byte, 1) != 1)
            ::_exit(3);
        ::_exit(RegCloseKey(key) == ERROR_SUCCESS ? 0 : 4);
    }
    ::close(up[1]);
    ::close(down[0]);
    // The parent has closed the child's ends of both pipes, so a child that dies shows up as end
    // of file on `ready`.
    ready = up[0];
    go = down[1];
    return pid;
}

class TwoCopies : public Registry, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoCopies, TheCopyThatClosesLastDecidesWhatItWrote) {
    const bool otherClosesLast = GetParam();
    // Puts the key into the file first, so both copies open an existing key and the test is about
    // their values alone.
    RegCloseKey(CreateKey());

    HKEY mine = CreateKey();
    ASSERT_EQ(SetString(mine, "Shared", "mine"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(mine, "OnlyMine", "m"), ERROR_SUCCESS);
    int ready = -1, go = -1;
    const pid_t other = StartCopy({{"Shared", "other"}, {"OnlyOther", "o"}}, ready, go);
    ASSERT_GT(other, 0);
    char byte = 0;
    // From here on both copies hold unsaved changes made from the same file, which is the state
    // where one save could wipe out the other.
    ASSERT_EQ(::read(ready, &byte, 1), 1); // both keys open, both values set

    // Lets the other copy close its key and waits for it to end, so its save is complete when this
    // returns. The order of the two saves is thus fixed and not a race.
    auto closeOther = [&] {
        ASSERT_EQ(::write(go, &byte, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    if (otherClosesLast) {
        ASSERT_EQ(RegCloseKey(mine), ERROR_SUCCESS);
        closeOther();
    } else {
        closeOther();
        ASSERT_EQ(RegCloseKey(mine), ERROR_SUCCESS);
    }
    ::close(ready);
    ::close(go);

    ASSERT_TRUE(ParseFile());
    // With otherClosesLast the file first gets Shared = "mine". The other copy's save then reads
    // that file, lays its own two values over it and leaves "other", with OnlyMine still there.
    EXPECT_EQ(Saved("Shared"), Sz(otherClosesLast ? "other" : "mine"));
    // Neither copy loses what only it wrote.
    EXPECT_EQ(Saved("OnlyMine"), Sz("m"));
    EXPECT_EQ(Saved("OnlyOther"), Sz("o"));

    // This process sees the other copy's save at its next open.
    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &again), ERROR_SUCCESS);
    EXPECT_EQ(Query(again, "OnlyOther"), Sz("o"));
    RegCloseKey(again);
}

INSTANTIATE_TEST_SUITE_P(Order, TwoCopies, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherClosesLast" : "ThisClosesLast"; });

TEST_F(Registry, TwoCopiesSavingAtOnceLoseNothingOfTheirOwn) {
    // Enough saves for the two children to overlap many times, as nothing here makes them take
    // turns.
    constexpr int kSaves = 150;
    std::vector<pid_t> children;
    for (const char* tag : {"A", "B"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each turn opens the key anew and closes it, so every step is a full read, change and
            // save against the other child.
            for (int n = 1; n <= kSaves; ++n) {
                HKEY key = nullptr;
                if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr) != ERROR_SUCCESS)
                    ::_exit(2);
                SetString(key, "Shared", tag + std::to_string(n));
                // Gives OwnA or OwnB, a counter that one child alone writes.
                SetString(key, (std::string("Own") + tag).c_str(), std::to_string(n));
                if (RegCloseKey(key) != ERROR_SUCCESS)
                    ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    ASSERT_TRUE(ParseFile());
    const std::string last = std::to_string(kSaves);
    // Each counter must end at 150 even if the other child saved later from a file it had read
    // earlier. A save that wrote back everything it had read would return the counter to an older
    // number.
    EXPECT_EQ(Saved("OwnA"), Sz(last));
    EXPECT_EQ(Saved("OwnB"), Sz(last));
    const auto shared = Saved("Shared");
    // Either child may come last, but its final save sets 150, so A150 and B150 are the two
    // possible results.
    EXPECT_TRUE(shared == Sz("A" + last) || shared == Sz("B" + last)) << shared.value_or("(none)");
}

// ---- What users' machines do to the file ------------------------------------

// A save killed mid-write leaves its temporary file. Inside a container every
// run of the program can have the same process number, so what a killed run
// left must never stand in the way of a later run's save.
TEST_F(Registry, LeftoversOfKilledSavesNeverBlockALaterOne) {
    WriteHive(kSavedHive);
    // Each round forks a new process, which plants 64 files named with its own process number,
    // ending in 0 to 63, and then saves. A save that could use no other name than one of these
    // would fail.
    for (int round = 0; round < 3; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // What earlier runs with this process number could have left,
            // whatever their counters had reached.
            for (int n = 0; n < 64; ++n)
                test::WriteFile(File() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n), "torn");
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
                ::_exit(2);
            SetString(key, "Round", std::to_string(round));
            ::_exit(RegCloseKey(key) == ERROR_SUCCESS ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed: " << WEXITSTATUS(status);
        // The value changes with each round, so one saved by an earlier round cannot pass for this
        // one.
        EXPECT_EQ(Saved("Round"), Sz(std::to_string(round)));
        EXPECT_EQ(Saved("ExeName"), Sz("/opt/engine"));
    }
}

// Under the save's lock no other save is under way, so a file named as a
// save's temporary file is the leftover of one that was killed. Only those
// go: a link among them is removed, not what it points to.
TEST_F(Registry, ASaveRemovesWhatKilledSavesLeftAndNothingElse) {
    WriteHive(kSavedHive);
    const std::string outside = m_home / "outside.txt";
    test::WriteFile(outside, "keep");
    // A leftover has the hive's name, then ".tmp-", then exactly six letters or digits.
    const std::vector<std::string> leftovers = {File() + ".tmp-Ab3xZ9", File() + ".tmp-000000"};
    for (const auto& path : leftovers)
        test::WriteFile(path, std::string(100000, 't'));
    const std::string link = File() + ".tmp-lnk123";
    fs::create_symlink(outside, link);
    // Each misses that form in one way: seven characters, five, none at all, another file's name,
    // and a broken hive that was set aside. None of them may be removed.
    const std::vector<std::string> others = {File() + ".tmp-toolong", File() + ".tmp-12345", File() + ".tmp",
                                             Folder() + "/other.reg.tmp-abcdef", File() + ".corrupt-20240101-000000"};
    for (const auto& path : others)
        test::WriteFile(path, "mine");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // A change is needed, as a close without one does not rewrite the file and so would not show
    // what a save clears away.
    ASSERT_EQ(SetString(key, "Round", "1"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(Saved("Round"), Sz("1"));
    EXPECT_EQ(Saved("ExeName"), Sz("/opt/engine"));
    for (const auto& path : leftovers)
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    // symlink_status looks at the link itself. Plain fs::exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_EQ(test::ReadFile(outside), "keep");
    for (const auto& path : others)
        EXPECT_EQ(test::ReadFile(path), "mine") << path;
}

// Two handles of one process on one key: whichever is closed last, the file
// ends with the change made last, and a handle's change made after the other
// handle's save still wins.
class TwoHandles : public Registry, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoHandles, TheChangeMadeLastWinsWhicheverClosesLast) {
    const bool firstClosesFirst = GetParam();
    RegCloseKey(CreateKey());
    HKEY first = CreateKey();
    HKEY second = CreateKey();
    // Both handles set X and Y, first to 1 and then to 2, and a query through either sees the 2.
    // What counts is the order of the sets, not which handle is asked.
    ASSERT_EQ(SetString(first, "X", "1"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(first, "OnlyFirst", "f"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(first, "Y", "1"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(second, "x", "2"), ERROR_SUCCESS); // names compare without case
    ASSERT_EQ(SetString(second, "Y", "2"), ERROR_SUCCESS);
    EXPECT_EQ(Query(first, "X"), Sz("2"));

    // When the second handle closes first, the first one still has its older X = 1 on record.
    // Neither the save just made nor its own close may bring that back.
    HKEY closedFirst = firstClosesFirst ? first : second;
    HKEY stillOpen = firstClosesFirst ? second : first;
    ASSERT_EQ(RegCloseKey(closedFirst), ERROR_SUCCESS);
    EXPECT_EQ(Query(stillOpen, "X"), Sz("2")) << "the older change came back after a save";
    // Made after the other handle's save, so it is the newest change to Y and must win in both
    // orders.
    ASSERT_EQ(SetString(stillOpen, "Y", "3"), ERROR_SUCCESS);
    EXPECT_EQ(Query(stillOpen, "Y"), Sz("3"));
    ASSERT_EQ(RegCloseKey(stillOpen), ERROR_SUCCESS);

    // The same result for both orders. OnlyFirst was set through one handle only, and has to reach
    // the file whenever that handle closes.
    EXPECT_EQ(Saved("X"), Sz("2"));
    EXPECT_EQ(Saved("Y"), Sz("3"));
    EXPECT_EQ(Saved("OnlyFirst"), Sz("f"));
}

INSTANTIATE_TEST_SUITE_P(Order, TwoHandles, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OlderClosesFirst" : "NewerClosesFirst"; });

// Dotfiles kept in a repository: the settings file is a link into it.
struct LinkCase {
    const char* name;
    // Makes the link(s) at `hive`, pointing into `store`; returns the file
    // that holds the values.
    std::function<std::string(const std::string& hive, const std::string& store)> setUp;
    // False leaves the link pointing at a name that does not exist yet, and the save has to make
    // that file.
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SymlinkedHive : public Registry, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SymlinkedHive, TheSaveReachesTheTargetAndTheLinkStays) {
    fs::create_directories(Folder());
    const std::string store = m_home / "dotfiles";
    fs::create_directories(store);
    // The links come first and the target's text after them; a symbolic link may name a file that
    // is not there.
    const std::string target = GetParam().setUp(File(), store);
    if (GetParam().targetExists)
        test::WriteFile(target, kSavedHive);

    HKEY key = CreateKey();
    if (GetParam().targetExists) {
        EXPECT_EQ(Query(key, "ExeName"), Sz("/opt/engine")) << "read through the link";
    }
    EXPECT_EQ(SetString(key, "PWADPath", "/wads/new.wad"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Renaming a new file onto the link's own name would replace the link and leave the target as
    // it was. The save therefore has to follow the links and replace the file at their end.
    EXPECT_TRUE(fs::is_symlink(File())) << "the link was replaced by a file";
    const auto saved = hive::Parse(test::ReadFile(target));
    ASSERT_TRUE(saved) << "the target did not get the values";
    const hive::Value* value = hive::Hive::FindValue(*saved->FindKey(kFullPath), "PWADPath");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->data, Sz("/wads/new.wad"));
    // Looks in the target's folder, because a file to be renamed onto the target has to be on the
    // same file system and would be left there.
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Links, SymlinkedHive,
                         ::testing::Values(LinkCase{"Absolute",
                                                    [](const std::string& hive, const std::string& store) {
                                                        fs::create_symlink(store + "/registry.reg", hive);
                                                        return store + "/registry.reg";
                                                    },
                                                    true},
                                           LinkCase{"Relative",
                                                    [](const std::string& hive, const std::string& store) {
                                                        // A relative link is read from the folder it lies
                                                        // in: cvfrontend/../dotfiles/registry.reg.
                                                        fs::create_symlink("../dotfiles/registry.reg", hive);
                                                        return store + "/registry.reg";
                                                    },
                                                    true},
                                           LinkCase{"ThroughTwoLinks",
                                                    [](const std::string& hive, const std::string& store) {
                                                        // The hive leads to current.reg, and that to
                                                        // registry.reg. Following one link only would
                                                        // overwrite current.reg, which is itself a link.
                                                        fs::create_symlink(store + "/registry.reg",
                                                                           store + "/current.reg");
                                                        fs::create_symlink("../dotfiles/current.reg", hive);
                                                        return store + "/registry.reg";
                                                    },
                                                    true},
                                           LinkCase{"TargetNotYetMade",
                                                    [](const std::string& hive, const std::string& store) {
                                                        // The same link as in the Absolute case, but this
                                                        // time nothing is at its end.
                                                        fs::create_symlink(store + "/registry.reg", hive);
                                                        return store + "/registry.reg";
                                                    },
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Registry, ABrokenFileBehindALinkIsSetAsideBesideItsTarget) {
    fs::create_directories(Folder());
    const std::string store = m_home / "dotfiles";
    fs::create_directories(store);
    test::WriteFile(store + "/registry.reg", "not a hive\n");
    fs::create_symlink(store + "/registry.reg", File());
    // Opens with all access, so the broken file is set aside here and the key starts without
    // values.
    HKEY key = CreateKey();
    SetString(key, "ExeName", "/opt/engine");
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_symlink(File()));
    // ExeName is the one value set, so the new file must equal the sample text byte for byte. The
    // broken text has not leaked into it.
    EXPECT_EQ(test::ReadFile(store + "/registry.reg"), kSavedHive);
    int asides = 0;
    // The search is in the target's folder: the copy stays beside the file it came from, not
    // beside the link.
    for (const auto& entry : fs::directory_iterator(store))
        if (entry.path().filename().string().rfind("registry.reg.corrupt-", 0) == 0) {
            ++asides;
            EXPECT_EQ(test::ReadFile(entry.path()), "not a hive\n");
        }
    EXPECT_EQ(asides, 1);
}

// A user without privileges whose settings folder or file cannot be written:
// the key does not open with all access, nothing is read and the file is not
// replaced, whether or not a lock file is already there.
struct ReadOnlyCase {
    // The cases combine two reasons why a save is impossible with a lock file that is there or
    // not.
    const char* name;
    bool folderReadOnly; // else the file is another user's
    // This lock file is writable by everyone. Being able to take the lock must not be mistaken for
    // being able to save.
    bool lockThere;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyForTheUser : public Registry, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyForTheUser, TheKeyDoesNotOpenWithAllAccess) {
    if (const std::string why = test::CannotDropPrivileges(); !why.empty())
        GTEST_SKIP() << why;
    const ReadOnlyCase& c = GetParam();
    // The outer folder is opened to all so that the child can get to the hive. The refusal must
    // then come from the inner folder or the file.
    fs::permissions(m_home.path(), fs::perms::all);
    WriteHive(kSavedHive);
    if (c.lockThere) {
        test::WriteFile(Folder() + "/registry.reg.lock", "");
        fs::permissions(Folder() + "/registry.reg.lock", fs::perms::all);
    }
    // The user owns both folder and file here, and may even write the file. What is missing is
    // write permission on the folder, without which no new file can be renamed into place.
    if (c.folderReadOnly) {
        test::GiveToUnprivileged(Folder());
        test::GiveToUnprivileged(File());
        fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    } else {
        // The folder is the user's, the file another's (root's, or this one's
        // without write permission for anyone else).
        test::GiveToUnprivileged(Folder());
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
        // Without root the file belongs to the user running the tests, so the owner's write
        // permission has to go as well; the mode becomes 0444.
        if (::geteuid() != 0)
            fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const auto before = Tree(m_home.path());
    const std::string text = test::ReadFile(File());

    // Everything is gathered into one string inside the child, since checks made there would not
    // reach this process's test result.
    const auto seen = test::RunUnprivileged([] {
        std::string result;
        // Starts non-null, so a refused open has to clear it. Were it left usable, the set and
        // close below would try to change the file, and the comparison at the end would show it.
        HKEY key = HKEY_LOCAL_MACHINE;
        result += std::to_string(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key)) + " ";
        if (key) {
            SetString(key, "ExeName", "/changed");
            RegCloseKey(key);
        }
        key = HKEY_LOCAL_MACHINE;
        result += std::to_string(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr)) +
                  " ";
        if (key) {
            SetString(key, "ExeName", "/changed");
            RegCloseKey(key);
        }
        // Reading alone is allowed.
        key = HKEY_LOCAL_MACHINE;
        result += std::to_string(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &key)) + " ";
        // "?" stands for a key that opened without a readable value and "-" for no key at all, so
        // a failure shows which of them happened.
        result += key ? Query(key, "ExeName").value_or("?") : "-";
        if (key)
            RegCloseKey(key);
        return result;
    });
    ASSERT_TRUE(seen) << "the unprivileged child did not run";
    // 5 is ERROR_ACCESS_DENIED and 0 is ERROR_SUCCESS: the open and the create with all access are
    // refused, the open to read works. The value follows with its NUL.
    EXPECT_EQ(*seen, "5 5 0 " + Sz("/opt/engine"));
    EXPECT_EQ(test::ReadFile(File()), text) << "the file was replaced";
    EXPECT_EQ(Tree(m_home.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyForTheUser,
                         ::testing::Values(ReadOnlyCase{"FolderReadOnly", true, false},
                                           ReadOnlyCase{"FolderReadOnlyWithALock", true, true},
                                           ReadOnlyCase{"FileNotTheUsers", false, false},
                                           ReadOnlyCase{"FileNotTheUsersWithALock", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same user with the folder and file writable saves: the child is not
// refused for being who it is.
TEST_F(Registry, AnUnprivilegedUserSavesWhereItMayWrite) {
    if (const std::string why = test::CannotDropPrivileges(); !why.empty())
        GTEST_SKIP() << why;
    fs::permissions(m_home.path(), fs::perms::all);
    WriteHive(kSavedHive);
    // The folder is handed over together with the file, because a save also creates files beside
    // the hive.
    test::GiveToUnprivileged(Folder());
    test::GiveToUnprivileged(File());
    const auto seen = test::RunUnprivileged([] {
        HKEY key = nullptr;
        std::string result = std::to_string(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_ALL_ACCESS, &key));
        if (key) {
            SetString(key, "ExeName", "/changed");
            result += " " + std::to_string(RegCloseKey(key));
        }
        return result;
    });
    ASSERT_TRUE(seen);
    // Two successes, the open and the close. The close is the one that counts, as it does the
    // saving.
    EXPECT_EQ(*seen, "0 0");
    EXPECT_EQ(Saved("ExeName"), Sz("/changed"));
}

} // namespace

namespace {

// A new settings file gets the mode the user's umask gives any new file, and
// a save keeps the mode of the file it replaces; the process's umask is the
// same afterwards.
TEST_F(Registry, ANewFileHasTheUmasksModeAndASaveKeepsTheOldOne) {
    // Masks group write and all rights of others, so the result differs from that of the common
    // mask 022.
    const mode_t old = ::umask(027);
    HKEY key = CreateKey();
    ASSERT_EQ(SetString(key, "ExeName", "/x"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ::chmod(File().c_str(), 0604);
    // The file now has mode 0604, which the mask 027 could not give a new file. Finding it after
    // the save means that it was carried over from the old file.
    key = CreateKey();
    ASSERT_EQ(SetString(key, "ExeName", "/y"), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Saved("ExeName"), Sz("/y"));
    // umask returns the mask it replaces, so this one call checks that the saves left 027 in force
    // and puts the earlier mask back.
    EXPECT_EQ(::umask(old), 027u);
}

} // namespace
