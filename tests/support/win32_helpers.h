// Small helpers of the Windows tests: paths as Windows spells them, variables
// set for one scope, and the stand-in program.
#pragma once

#if !defined(_WIN32)
#error "support/win32_helpers.h is for the Windows tests"
#endif

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace test {

// A path with backslashes only, the form the front end's rules expect.
inline std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The stand-in for the engine, SLIGE and BSP.
inline std::string FakeProgram() { return Backslashed(CVF_FAKEPROG); }

// The current directory as the system reports it.
inline std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

// The long form of a path, for comparing paths that name the same file.
inline std::string LongPath(const std::string& path) {
    char buffer[4096] = {};
    const DWORD length = ::GetLongPathNameA(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer) : std::string();
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        char buffer[32768];
        const DWORD length = ::GetEnvironmentVariableA(name, buffer, sizeof buffer);
        if (length > 0 && length < sizeof buffer)
            m_old = std::string(buffer, length);
        Set(value.c_str());
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Both the process environment (what children inherit) and the C
    // runtime's copy (what getenv reads).
    void Set(const char* value) {
        ::SetEnvironmentVariableA(m_name, value);
        ::_putenv_s(m_name, value ? value : "");
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& to) : m_old(CurrentDirectory()) {
        ::SetCurrentDirectoryA(to.c_str());
    }
    ~ScopedCurrentDirectory() { ::SetCurrentDirectoryA(m_old.c_str()); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    std::string m_old;
};

} // namespace test
