// A SLIGE installed where the user may not write (a read-only Program Files
// folder): the level set goes to %LOCALAPPDATA%\cvfrontend, and SLIGE and
// BSP get its short path.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "res/file_page.h"
#include "res/ids.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/win32/driver.h"
#include "support/win32/frontend_fixture.h"
#include "support/win32_helpers.h"

namespace {

using namespace test::win32;

constexpr int kFilePage = res::IDD_FILE_PAGE;
constexpr UINT kCreateSlige = res::ID_SLIGE_CREATE;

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

// A program of the Unix side, through Wine's start /unix.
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
        RunUnix("/usr/bin/umount --lazy \"" + m_unix + "\"");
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

class Win32SligeUserFolder : public FrontendFixture {};

TEST_F(Win32SligeUserFolder, ASligeInAReadOnlyFolderWritesToLocalAppData) {
    std::filesystem::create_directory(m_dir / "ProgramFiles");
    const std::string slige = PlaceTool("ProgramFiles\\Slige", "slige.exe");
    const std::string bsp = PlaceTool("Bsp", "bsp.exe");
    const std::string folder = m_dir / "ProgramFiles\\Slige";
    const std::string local = m_dir / "Local App Data";
    std::filesystem::create_directory(local);
    const test::ScopedEnv appData("LOCALAPPDATA", local);
    SetEnvironmentVariableA("CVF_FAKE_TOUCH_ARG", "1");
    const ReadOnlyFolder readOnly(folder);
    if (!readOnly.ReadOnly())
        GTEST_SKIP() << "SLIGE's folder could not be made read-only (a bind mount of \"" << readOnly.Unix()
                     << "\" needs root)";
    m_dlg.m_strSligeExe = slige.c_str();
    m_dlg.m_strBspExe = bsp.c_str();
    std::string pwad;
    bool made = false;
    const std::string wad = local + "\\cvfrontend\\cvslige.wad";
    RunModal(m_dlg, [&](HWND hwnd) {
        OnNextOwnedDialog(hwnd, [](HWND options) { PostMessageA(options, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); });
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kCreateSlige, 0), 0);
        pwad = Text(PageControl(hwnd, kFilePage, res::file_page::IDC_PWAD_PATH));
        made = std::filesystem::exists(wad);
        m_dlg.EndDialog(IDCANCEL);
    });
    const std::string shortWad = ShortPath(local + "\\cvfrontend") + "\\cvslige.wad";
    ASSERT_EQ(shortWad.find(' '), std::string::npos) << shortWad;
    const auto runs = test::ReadFakeLog(m_log);
    ASSERT_EQ(runs.size(), 2u) << "SLIGE's output went nowhere";
    EXPECT_EQ(runs[0].commandLine, slige + " " + shortWad);
    EXPECT_EQ(runs[0].cwd, folder) << "SLIGE still starts in its own folder";
    EXPECT_EQ(runs[1].commandLine, bsp + " " + shortWad + " " + shortWad);
    EXPECT_EQ(pwad, "\"" + wad + "\"");
    EXPECT_TRUE(made);
    EXPECT_FALSE(std::filesystem::exists(wad)) << "removed when the dialog goes";
}

} // namespace
