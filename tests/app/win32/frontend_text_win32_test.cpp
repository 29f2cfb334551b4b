// cvfrontend.exe with text outside the ANSI code page and values of other
// types in its key: shown, passed to the engine, and kept. The suite runs
// under code page 1252 and again under 932 (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32/frontend_process.h"
#include "support/win32/share.h"
#include "support/win32/unicode.h"
#include "support/win32_registry.h"

namespace {

using namespace test::win32;
using namespace res::file_page;

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr wchar_t kKey[] = L"Software\\Team Corvane\\cvfrontend";

struct Stored {
    DWORD type = REG_NONE;
    std::string bytes;
    friend bool operator==(const Stored&, const Stored&) = default;
};

void Store(const char* name, DWORD type, const std::wstring& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, W(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void StoreText(const char* name, DWORD type, const std::string& utf8) { Store(name, type, W(utf8) + L'\0'); }

Stored Read(const char* name) {
    Stored value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, W(name).c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.resize(size);
        RegQueryValueExW(key, W(name).c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()),
                         &size);
    }
    RegCloseKey(key);
    return value;
}

// In the code page this run has: the same bytes the ANSI calls give.
std::string InCodePage(const std::string& utf8) {
    const std::wstring wide = W(utf8);
    std::string narrow(wide.size() * 2 + 1, '\0');
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), narrow.data(),
                                         static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return narrow;
}

class FrontendTextExe : public FrontendFixture {
protected:
    void SetUp() override {
        test::DeleteFrontendKey();
        FrontendFixture::SetUp();
        SetEnvironmentVariableA("CVF_FAKE_OPEN_NAMED", "1");
        // The run under another code page must really have it.
        if (const char* expected = std::getenv("CVF_EXPECT_ACP")) {
            ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
        }
    }
    void TearDown() override {
        SetEnvironmentVariableA("CVF_FAKE_OPEN_NAMED", nullptr);
        FrontendFixture::TearDown();
        test::DeleteFrontendKey();
    }
    // The stand-in engine in a folder of that name under the test's.
    std::string PlaceEngine(const std::string& folderName) {
        const std::string folder = m_dir.path() + "\\" + folderName;
        MakeFolder(folder);
        const std::string engine = folder + "\\engine.exe";
        CopyFakeTo(engine);
        return engine;
    }
    // Launch, and the one run of the engine it made.
    test::FakeRun Launch(FrontendProcess& exe) {
        PostMessageA(exe.Window(), WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(test::WaitUntil([&] { return test::ReadFakeLog(m_log).size() == 1; }));
        const auto runs = test::ReadFakeLog(m_log);
        return runs.empty() ? test::FakeRun{} : runs.front();
    }
    // A close while the launch still waits for the engine is dropped, as
    // all input then is: asked again until the program has ended.
    static void CloseUntouched(FrontendProcess& exe) {
        EXPECT_TRUE(test::WaitUntil([&] {
            PostMessageA(exe.Window(), WM_CLOSE, 0, 0);
            return exe.WaitForEnd(100);
        }));
    }
};

const std::string kCyrillic = "\xd0\x92\xd0\xb0\xd0\xb4\xd1\x8b";                     // Вады
const std::string kJapanese = "\xe6\x97\xa5\xe6\x9c\xac";                             // 日本
const std::string kCafe = "caf\xc3\xa9";                                              // café
const std::string kEngineFolder = "\xd0\x94\xd0\xb2\xd0\xb8\xd0\xb6\xd0\xbe\xd0\xba"; // Движок

// Paths no single code page holds: shown, written to the response file in
// UTF-8, opened by the engine that reads UTF-8, and the key byte for byte as
// it was after a close without edits.
TEST_F(FrontendTextExe, PathsOutsideTheCodePageAreShownPassedAndKept) {
    const std::string engine = PlaceEngine(kEngineFolder);
    const std::string base = m_dir.path();
    const std::string deh = base + "\\" + kCyrillic + "\\x.deh";
    const std::string pwad1 = base + "\\" + kJapanese + "\\pwad.wad";
    const std::string pwad2 = base + "\\" + kCafe + "\\pwad.wad";
    for (const std::string& path : {deh, pwad1, pwad2}) {
        MakeFolder(path.substr(0, path.rfind('\\')));
        MakeFile(path);
    }
    const std::string pwads = "\"" + pwad1 + "\" \"" + pwad2 + "\"";
    StoreText("ExeName", REG_SZ, engine);
    StoreText("DEHPath", REG_SZ, deh);
    StoreText("PWADPath", REG_SZ, pwads);
    const Stored before[] = {Read("ExeName"), Read("DEHPath"), Read("PWADPath")};

    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_EXE_NAME)), engine);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_DEH_PATH)), deh);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_PWAD_PATH)), pwads);

    test::FakeRun run = Launch(exe);
    EXPECT_EQ(run.wideCwd, base + "\\" + kEngineFolder);
    ASSERT_EQ(run.responseFiles.size(), 1u) << "no response file: " << run.wideCommandLine;
    const std::string& rsp = run.responseFiles.begin()->second;
    EXPECT_NE(rsp.find("-deh " + deh + "\r\n"), std::string::npos) << rsp;
    EXPECT_NE(rsp.find("-file " + pwads + "\r\n"), std::string::npos) << rsp;
    for (const std::string& path : {deh, pwad1, pwad2})
        EXPECT_EQ(run.opened[path], "utf8") << path;

    CloseUntouched(exe);
    EXPECT_EQ(Read("ExeName"), before[0]);
    EXPECT_EQ(Read("DEHPath"), before[1]);
    EXPECT_EQ(Read("PWADPath"), before[2]);
}

// Text the code page holds goes to the engine in that code page, as ever:
// an engine of the ANSI calls opens what it names.
TEST_F(FrontendTextExe, PathsTheCodePageHoldsArePassedInIt) {
    const std::string engine = PlaceEngine("Games");
    const std::string folder = m_dir.path() + "\\" + (GetACP() == 932 ? kJapanese : kCafe);
    const std::string deh = folder + "\\x.deh";
    MakeFolder(folder);
    MakeFile(deh);
    StoreText("ExeName", REG_SZ, engine);
    StoreText("DEHPath", REG_SZ, deh);
    const Stored before = Read("DEHPath");

    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_DEH_PATH)), deh);
    test::FakeRun run = Launch(exe);
    ASSERT_EQ(run.responseFiles.size(), 1u);
    EXPECT_EQ(run.responseFiles.begin()->second, "-deh " + InCodePage(deh) + "\r\n");
    EXPECT_EQ(run.opened[InCodePage(deh)], "acp");
    CloseUntouched(exe);
    EXPECT_EQ(Read("DEHPath"), before);
}

// Values of other types: an expandable string is shown and passed expanded,
// a multi-string shows all its strings, a number shows as one; none is
// changed by a close without edits.
TEST_F(FrontendTextExe, ValuesOfOtherTypesAreShownExpandedAndKeptAsTheyAre) {
    const std::string engine = PlaceEngine("Games");
    SetEnvironmentVariableW(L"CVF_TEST_ENGINE", W(engine).c_str());
    char drive[MAX_PATH] = {};
    GetEnvironmentVariableA("SystemDrive", drive, sizeof drive);
    StoreText("ExeName", REG_EXPAND_SZ, "%CVF_TEST_ENGINE%");
    StoreText("IWADPath", REG_EXPAND_SZ, "%SystemDrive%\\wads\\doom2.wad");
    Store("PWADPath", REG_MULTI_SZ, std::wstring(L"\"a.wad\"\0\"b.wad\"\0\0", 17));
    Store("CfgPath", REG_DWORD, std::wstring(L"\x4443\x4241", 2));
    const char* names[] = {"ExeName", "IWADPath", "PWADPath", "CfgPath"};
    std::vector<Stored> before;
    for (const char* name : names)
        before.push_back(Read(name));

    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_EXE_NAME)), engine);
    const std::string iwad = std::string(drive) + "\\wads\\doom2.wad";
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_IWAD_PATH)), iwad);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_PWAD_PATH)), "\"a.wad\" \"b.wad\"");
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_CFG_PATH)), "1111573571");
    test::FakeRun run = Launch(exe);
    ASSERT_EQ(run.responseFiles.size(), 1u);
    EXPECT_EQ(run.responseFiles.begin()->second,
              "-config 1111573571\r\n-iwad " + iwad + "\r\n-file \"a.wad\" \"b.wad\"\r\n");
    CloseUntouched(exe);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Read(names[i]), before[i]) << names[i];
    SetEnvironmentVariableW(L"CVF_TEST_ENGINE", nullptr);
}

// Typed at the keyboard: letters no code page here holds reach the field
// whole, and the engine's response file names them.
TEST_F(FrontendTextExe, TextTypedOutsideTheCodePageReachesTheEngine) {
    StoreText("ExeName", REG_SZ, PlaceEngine("Games"));
    const std::string typed = "\xc5\x81\xc3\xb3"
                              "d\xc5\xba" +
                              kJapanese + ".wad"; // Łódź日本.wad
    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    ASSERT_TRUE(test::WaitUntil([&] { return exe.IsForeground(); }));
    HWND iwad = PageControl(exe.Window(), kFilePage, IDC_IWAD_PATH);
    SendMessageA(exe.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(iwad), TRUE);
    std::vector<INPUT> keys;
    for (const wchar_t unit : W(typed)) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = unit;
        key.ki.dwFlags = KEYEVENTF_UNICODE;
        keys.push_back(key);
        key.ki.dwFlags |= KEYEVENTF_KEYUP;
        keys.push_back(key);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    test::WaitUntil([&] { return Shown(iwad) == typed; });
    EXPECT_EQ(Shown(iwad), typed);
    test::FakeRun run = Launch(exe);
    ASSERT_EQ(run.responseFiles.size(), 1u);
    EXPECT_EQ(run.responseFiles.begin()->second, "-iwad " + typed + "\r\n");
    CloseUntouched(exe);
}

// Explorer's "Copy as path" stored as the engine: the engine inside the
// quotes starts in its folder, and the field and the key keep the quotes.
TEST_F(FrontendTextExe, AnEnginePathInQuotesStartsAndStaysAsTyped) {
    const std::string engine = PlaceEngine("My Games");
    const std::string typed = "\"" + engine + "\"";
    StoreText("ExeName", REG_SZ, typed);
    const Stored before = Read("ExeName");
    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    EXPECT_EQ(Shown(PageControl(exe.Window(), kFilePage, IDC_EXE_NAME)), typed);
    test::FakeRun run = Launch(exe);
    EXPECT_EQ(run.wideCwd, m_dir.path() + "\\My Games");
    EXPECT_EQ(run.responseFiles.size(), 1u) << run.wideCommandLine;
    CloseUntouched(exe);
    EXPECT_EQ(Read("ExeName"), before);
}

// A response file whose path keeps its blank on the command line: one that
// does not exist yet, and one on a share, where no short form is to be had.
// The engine gets it as one argument.
TEST_F(FrontendTextExe, AResponseFilePathWithABlankArrivesWhole) {
    const ScopedShare share;
    if (!share.Ready())
        GTEST_SKIP() << "no Wine prefix to put a share in";
    const std::string onShare = share.Path() + "\\mine.rsp";
    MakeFile(onShare);
    const std::string missing = m_dir.path() + "\\My Files\\mine.rsp";
    StoreText("ExeName", REG_SZ, PlaceEngine("Games"));
    for (const std::string& rsp : {missing, onShare}) {
        DeleteFileW(W(m_log).c_str());
        StoreText("RespPath", REG_SZ, rsp);
        FrontendProcess exe;
        ASSERT_NE(exe.Window(), nullptr);
        test::FakeRun run = Launch(exe);
        ASSERT_EQ(run.argv.size(), 2u) << run.commandLine;
        EXPECT_EQ(run.argv[1], "@" + rsp);
        CloseUntouched(exe);
    }
}

// A dialog the program's main window owns (the SLIGE dialog, a message
// box), or null.
HWND OwnedDialog(HWND main) {
    struct Search {
        HWND main, found;
    } search{main, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == s->main) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ToolFolders {
    const char* label;
    std::string slige, bsp; // folders under the test's, "\\"-separated
};

void PrintTo(const ToolFolders& c, std::ostream* os) { *os << c.label; }

class FrontendToolsExe : public FrontendTextExe, public ::testing::WithParamInterface<ToolFolders> {};

// SLIGE and BSP where users put them: a folder outside the code page whose
// last letter ends, in 932, in the byte of a backslash, and folders with
// blanks under Program Files. The level set is found where SLIGE made it,
// BSP gets it as its first argument, and it is removed at the end.
TEST_P(FrontendToolsExe, MakeALevelSetTheFrontEndFinds) {
    const ToolFolders& c = GetParam();
    std::string tools[2];
    const std::string* folders[2] = {&c.slige, &c.bsp};
    const char* names[2] = {"slige.exe", "bsp.exe"};
    for (int i = 0; i < 2; ++i) {
        std::string folder = m_dir.path();
        for (std::size_t at = 0; at <= folders[i]->size();) {
            const std::size_t end = std::min(folders[i]->find('\\', at), folders[i]->size());
            folder += "\\" + folders[i]->substr(at, end - at);
            MakeFolder(folder);
            at = end + 1;
        }
        tools[i] = folder + "\\" + names[i];
        CopyFakeTo(tools[i]);
    }
    StoreText("SLIGEExe", REG_SZ, tools[0]);
    StoreText("BSPExe", REG_SZ, tools[1]);
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    const std::string wad = tools[0].substr(0, tools[0].rfind('\\')) + "\\cvslige.wad";

    FrontendProcess exe;
    ASSERT_NE(exe.Window(), nullptr);
    PostMessageA(exe.Window(), WM_COMMAND, MAKEWPARAM(res::ID_SLIGE_CREATE, 0), 0);
    HWND options = nullptr;
    ASSERT_TRUE(test::WaitUntil([&] { return (options = OwnedDialog(exe.Window())) != nullptr; }));
    PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND box = nullptr;
    HWND pwad = PageControl(exe.Window(), kFilePage, IDC_PWAD_PATH);
    test::WaitUntil([&] {
        box = OwnedDialog(exe.Window());
        return box != options && (box || !Shown(pwad).empty());
    });
    if (box && box != options) {
        ADD_FAILURE() << "a message box instead of a level set";
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    EXPECT_EQ(Shown(pwad), "\"" + wad + "\"");
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u);
    const std::string shortWad = runs[0].argv.size() > 1 ? runs[0].argv[1] : std::string();
    EXPECT_EQ(runs[0].argv.size(), 2u) << runs[0].commandLine;
    EXPECT_EQ(runs[1].argv, (std::vector<std::string>{runs[1].argv[0], shortWad, shortWad})) << runs[1].commandLine;
    CloseUntouched(exe);
    EXPECT_FALSE(Exists(wad)) << "left behind after exit";
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FrontendToolsExe,
    ::testing::Values(ToolFolders{"TrailByte", "\xe3\x83\x84\xe3\x83\xbc\xe3\x83\xab\\\xe6\xa9\x9f\xe8\x83\xbd", "Bsp"},
                      ToolFolders{"ProgramFiles", "Program Files\\SLIGE Gen", "Program Files\\Node Builder"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
