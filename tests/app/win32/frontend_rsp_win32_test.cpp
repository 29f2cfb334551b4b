// Where the Windows launch puts and names its response file, through the real
// dialog and the real files of the Wine prefix: an engine under a Program
// Files folder the user may not write, and a response file of the user's
// that does not exist.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32_helpers.h"

namespace {

using namespace res::file_page;

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;

// The folder as the Unix side of Wine names it, or empty outside Wine.
std::string UnixPath(const std::string& path) {
    using Convert = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return std::string();
    const std::wstring wide(path.begin(), path.end());
    char* unix = convert(wide.c_str());
    if (!unix)
        return std::string();
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Starts a program of the Unix side through Wine's start /unix. start does
// not wait for such a program, so the caller waits for what it does.
void RunUnix(const std::string& arguments) {
    std::string line = "C:\\windows\\system32\\start.exe /wait /unix " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// A read-only bind mount of a folder for the scope: Wine then reports the
// folder write-protected, as Windows refuses a standard user Program Files.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : m_folder(folder), m_unix(UnixPath(folder)) {
        if (m_unix.empty())
            return;
        RunUnix("/usr/bin/mount --bind -o ro \"" + m_unix + "\" \"" + m_unix + "\"");
        m_readOnly = WaitForWritable(false);
    }
    ~ReadOnlyFolder() {
        if (!m_readOnly)
            return;
        RunUnix("/usr/bin/umount --lazy \"" + m_unix + "\""); // Wine may still hold the folder open
        WaitForWritable(true);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ReadOnly() const { return m_readOnly; }
    const std::string& Unix() const { return m_unix; }

private:
    bool Writable() const {
        const std::string probe = m_folder + "\\probe";
        const HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        DeleteFileA(probe.c_str());
        return true;
    }
    // The mount is made by another process: true once the folder is (or is
    // no longer) writable, false when that did not come within ten seconds.
    bool WaitForWritable(bool writable) const {
        for (int i = 0; i < 200; ++i) {
            if (Writable() == writable)
                return true;
            Sleep(50);
        }
        return false;
    }
    std::string m_folder;
    std::string m_unix;
    bool m_readOnly = false;
};

class FrontendRspWin32 : public FrontendFixture {};

TEST_F(FrontendRspWin32, AnEngineInAReadOnlyProgramFilesFolderReadsItsFileFromLocalAppData) {
    std::filesystem::create_directory(m_dir / "Program Files");
    const std::string engine = PlaceTool("Program Files\\My Engine", "engine.exe");
    const std::string folder = m_dir / "Program Files\\My Engine";
    const std::string local = m_dir / "Local App Data";
    std::filesystem::create_directory(local);
    const test::ScopedEnv appData("LOCALAPPDATA", local);
    const ReadOnlyFolder readOnly(folder);
    if (!readOnly.ReadOnly())
        GTEST_SKIP() << "the engine's folder could not be made read-only (a bind mount of \"" << readOnly.Unix()
                     << "\" needs root)";

    bool removed = false;
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, IDC_IWAD_PATH), "doom2.wad");
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        removed = test::WaitUntil([&] { return !std::filesystem::exists(local + "\\cvfrontend\\temp.rsp"); });
        m_dlg.EndDialog(IDCANCEL);
    });
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u) << "no engine started: the file went nowhere";
    const std::string rsp = ShortPath(local + "\\cvfrontend") + "\\temp.rsp";
    ASSERT_EQ(rsp.find(' '), std::string::npos) << rsp;
    EXPECT_EQ(runs[0].commandLine, "\"" + engine + "\" @" + rsp);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@" + rsp}));
    EXPECT_EQ(runs[0].cwd, folder) << "the engine still starts in its own folder";
    ASSERT_EQ(runs[0].responseFiles.count(rsp), 1u);
    EXPECT_EQ(runs[0].responseFiles.at(rsp), "-iwad doom2.wad\r\n");
    EXPECT_TRUE(removed);
    EXPECT_FALSE(std::filesystem::exists(folder + "\\temp.rsp"));
}

// A typo in the response file's name: the engine is told the name, and says
// it cannot open it, rather than getting a bare "@".
TEST_F(FrontendRspWin32, AMissingResponseFileOfTheUsersIsPassedAsTyped) {
    const std::string engine = PlaceTool("Games", "engine.exe");
    RunModal(m_dlg, [&](HWND hwnd) {
        Type(PageControl(hwnd, kFilePage, IDC_EXE_NAME), engine);
        Type(PageControl(hwnd, kFilePage, IDC_RESP_PATH), "C:\\nope.rsp");
        Key(VK_RETURN);
        test::WaitUntil([&] { return std::filesystem::exists(m_log) && !test::ReadFakeLog(m_log).empty(); });
        m_dlg.EndDialog(IDCANCEL);
    });
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandLine, engine + " @C:\\nope.rsp") << "no blank in the engine's path: not quoted";
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{engine, "@C:\\nope.rsp"}));
    EXPECT_EQ(runs[0].unreadable, std::vector<std::string>{"C:\\nope.rsp"});
}

} // namespace
