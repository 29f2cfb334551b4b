#include "support/win32/read_only_folder.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "support/wait.h"

namespace test::win32 {

namespace {

template <typename Function> Function WineExport(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

std::string DosPath(const std::string& unixPath) {
    using Convert = WCHAR*(CDECL*)(LPCSTR);
    const auto convert = WineExport<Convert>("wine_get_dos_file_name");
    if (!convert)
        return std::string();
    WCHAR* dos = convert(unixPath.c_str());
    if (!dos)
        return std::string();
    const int length = WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
    std::string result(length > 0 ? static_cast<std::size_t>(length) : 0u, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, dos, -1, result.data(), length, nullptr, nullptr);
    if (!result.empty())
        result.pop_back();
    HeapFree(GetProcessHeap(), 0, dos);
    return result;
}

// A Unix file read through Wine's view of the root (drive Z: by default).
std::string ReadUnixFile(const std::string& unixPath) {
    const std::string dos = DosPath(unixPath);
    if (dos.empty())
        return std::string();
    std::ifstream in(dos, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

} // namespace

std::string UnixPath(const std::string& path) {
    using Convert = char*(CDECL*)(LPCWSTR);
    const auto convert = WineExport<Convert>("wine_get_unix_file_name");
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

bool UnixRoot() {
    // "Uid:" then the real, effective, saved and file system ids.
    std::istringstream status(ReadUnixFile("/proc/self/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Uid:", 0) != 0)
            continue;
        std::istringstream ids(line.substr(4));
        std::string real, effective;
        ids >> real >> effective;
        return effective == "0";
    }
    return false;
}

bool StartUnix(const std::string& program, const std::string& arguments, std::string& error) {
    // Straight from CreateProcess, not through start.exe: a console program
    // started from a window program brings up a console of its own, one more
    // Wine process to wait for. A Unix program Wine forks itself and hands
    // back no process to wait on.
    const std::string dos = DosPath(program);
    if (dos.empty()) {
        error = "Wine names no Windows path for " + program;
        return false;
    }
    std::string line = Quoted(dos) + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(dos.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        error = program + " did not start (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    if (info.hThread)
        CloseHandle(info.hThread);
    if (info.hProcess) {
        // Should a Wine ever hand one back, still wait only so long.
        const DWORD waited = WaitForSingleObject(info.hProcess, kMountWaitMs);
        if (waited != WAIT_OBJECT_0)
            TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hProcess);
        if (waited != WAIT_OBJECT_0) {
            error = program + " did not end within " + std::to_string(kMountWaitMs / 1000) + " s";
            return false;
        }
    }
    return true;
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) : m_folder(folder), m_unix(UnixPath(folder)) {
    if (m_unix.empty()) {
        m_impossible = true;
        m_problem = "not under Wine: no Unix side to bind-mount \"" + m_folder + "\" read-only on";
        return;
    }
    if (!UnixRoot()) {
        m_impossible = true;
        m_problem = "a bind mount of \"" + m_unix + "\" needs root";
        return;
    }
    std::string error;
    m_mountStarted = StartUnix("/usr/bin/mount", "--bind -o ro " + Quoted(m_unix) + " " + Quoted(m_unix), error);
    if (!m_mountStarted) {
        m_problem = "the read-only bind mount did not start: " + error;
        return;
    }
    // Wine tells nothing of the mount's end or its status (mount says why it
    // failed on the test's output): the folder's refusing a write is the sign.
    if (!WaitUntil([&] { return !Writable(); }, kMountWaitMs))
        m_problem = "\"" + m_folder + "\" is still writable " + std::to_string(kMountWaitMs / 1000) +
                    " s after mount --bind -o ro was started on \"" + m_unix +
                    "\": the mount failed (mount's message is above) or did not come";
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // Also when the mount was not seen in time: it may still come. Lazy,
    // as the engine the test started may still have the folder as its own.
    if (!m_mountStarted)
        return;
    std::string error;
    if (StartUnix("/usr/bin/umount", "--lazy " + Quoted(m_unix), error))
        WaitUntil([&] { return Writable(); }, kMountWaitMs);
}

bool ReadOnlyFolder::Writable() const {
    // Gone with the handle: nothing is left behind should the folder turn
    // read-only between the creating and the removing.
    const std::string probe = m_folder + "\\cvf-write-probe";
    const HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace test::win32
