// A share of the Wine prefix's own, \\server\share name, for a test's scope.
// Wine makes short names for every name on a drive, but none for a path
// through a share: there a path's short form cannot be had, and the path
// the program passes keeps its blank, as on a volume without 8.3 names.
#pragma once

#if !defined(_WIN32)
#error "support/win32/share.h is for the Windows tests"
#endif

#include <windows.h>

#include <filesystem>
#include <string>

namespace test::win32 {

class ScopedShare {
public:
    ScopedShare() {
        char prefix[MAX_PATH] = {};
        if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix))
            return;
        const std::string server = "cvf" + std::to_string(GetCurrentProcessId());
        m_unc = std::string("Z:") + prefix + "\\dosdevices\\unc\\" + server;
        std::error_code ec;
        std::filesystem::create_directories(m_unc + "\\share name", ec);
        m_share = "\\\\" + server + "\\share name";
    }
    ~ScopedShare() {
        std::error_code ec;
        if (!m_unc.empty())
            std::filesystem::remove_all(m_unc, ec);
    }
    ScopedShare(const ScopedShare&) = delete;
    ScopedShare& operator=(const ScopedShare&) = delete;

    // Empty where there is no Wine prefix to put it in.
    const std::string& Path() const { return m_share; }
    bool Ready() const { return !m_share.empty() && std::filesystem::is_directory(m_share); }

private:
    std::string m_unc, m_share;
};

} // namespace test::win32
