/*
 * Answers the questions through Win32, some of them twice: the A calls give text in the ANSI code
 * page, while the W calls give UTF-16 that Utf8 converts. OpenNamed tries both readings of a name
 * in turn, and Opens closes whatever handle that yields.
 */
#include "../fakeprog_platform.h"

#include <windows.h>

#include <cstdint>

namespace fake {

// The program's own file, whole: argv[0] is cut at the first blank of an
// unquoted command line.
std::string ProgramName(const char*) {
    char path[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    name = name.substr(name.find_last_of("\\/") + 1);
    // The case is ignored, so "BSP.EXE" gives "BSP"; a file named just ".exe" keeps its name.
    if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::optional<std::string> CommandLine() { return std::string(::GetCommandLineA()); }

std::optional<std::string> CurrentFolder() {
    char cwd[MAX_PATH + 1] = {};
    if (!::GetCurrentDirectoryA(sizeof cwd, cwd))
        return std::nullopt;
    return std::string(cwd);
}

namespace {
std::string Utf8(const wchar_t* wide) {
    // Length -1 makes the size count the terminator: "ab" gives 3, and the resize below drops it
    // to 2. On failure the one-character string shrinks to empty.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

// Takes over the handle: the caller must not use it afterwards.
bool Opens(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}
} // namespace

std::optional<std::string> WideCommandLine() { return Utf8(::GetCommandLineW()); }

std::optional<std::string> WideCurrentFolder() {
    wchar_t cwd[32768] = {};
    if (!::GetCurrentDirectoryW(32768, cwd))
        return std::nullopt;
    return Utf8(cwd);
}

std::string OpenNamed(const std::string& bytes) {
    // The ANSI reading goes first, so a plain ASCII name that opens is always "acp".
    if (Opens(::CreateFileA(bytes.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)))
        return "acp";
    // Malformed UTF-8 makes this return 0 instead of being replaced by substitute characters.
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return "!";
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, wide.data(), size);
    return Opens(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))
               ? "utf8"
               : "!";
}

std::optional<std::string> InheritedDescriptors() { return std::nullopt; }

std::optional<std::string> ConsoleWindow() {
    const HWND console = ::GetConsoleWindow();
    if (!console)
        return std::nullopt;
    return std::to_string(reinterpret_cast<std::uintptr_t>(console));
}

std::optional<std::uint64_t> FileNumber(const std::string& path) {
    // Access 0 asks for no reading or writing, and full sharing lets the query succeed while
    // others hold the file open.
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != FALSE;
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    // The cast comes before the shift because the high half has only 32 bits: high 1, low 2 gives
    // 0x100000002.
    return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

} // namespace fake
