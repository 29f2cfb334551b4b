// The per-user copy of the settings key and where a new key takes its
// values from: the machine's key (readable to everyone), its 32-bit view,
// and the per-user copy registry virtualization made of the 32-bit view for
// the standard users of earlier 32-bit builds.
#include "os/settings_root.h"

#include <windows.h>

#include <string>

namespace os {

namespace {

// The key, closed on every path.
class UniqueKey {
public:
    UniqueKey() = default;
    ~UniqueKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    UniqueKey(const UniqueKey&) = delete;
    UniqueKey& operator=(const UniqueKey&) = delete;
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

struct Source {
    HKEY root;
    std::string path;
    REGSAM view;
};

// "Software\X\Y" under the VirtualStore of the 32-bit machine view.
std::string VirtualStorePath(const std::string& path) {
    const std::size_t slash = path.find('\\');
    const std::string below = slash == std::string::npos ? path : path.substr(slash + 1);
    return "Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\WOW6432Node\\" + below;
}

} // namespace

HKEY UserSettingsRoot() { return HKEY_CURRENT_USER; }

bool SeedSettingsKey(HKEY key, HKEY root, const char* path) {
    const std::string subKey = path;
    const Source sources[] = {
        {HKEY_LOCAL_MACHINE, subKey, 0},
        {HKEY_LOCAL_MACHINE, subKey, KEY_WOW64_32KEY},
        {HKEY_CURRENT_USER, VirtualStorePath(subKey), 0},
    };
    for (const Source& source : sources) {
        // The key in use is no source of its own.
        if (source.root == root && source.path == subKey && source.view == 0)
            continue;
        UniqueKey from;
        if (os::RegOpenKeyExA(source.root, source.path.c_str(), 0, KEY_READ | source.view, from.Out()) != ERROR_SUCCESS)
            continue;
        return RegCopyTreeA(from.Get(), nullptr, key) == ERROR_SUCCESS;
    }
    return false;
}

} // namespace os
