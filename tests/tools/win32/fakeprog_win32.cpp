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

std::optional<std::string> InheritedDescriptors() { return std::nullopt; }

std::optional<std::string> ConsoleWindow() {
    const HWND console = ::GetConsoleWindow();
    if (!console)
        return std::nullopt;
    return std::to_string(reinterpret_cast<std::uintptr_t>(console));
}

std::optional<std::uint64_t> FileNumber(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != FALSE;
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

} // namespace fake
