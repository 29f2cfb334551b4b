/*
 * Lists the Flatpak installations from a fixed system folder and the environment, and answers
 * questions about paths through realpath and stat.
 */
#include "os/flatpak.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace os {

namespace {

std::string AbsoluteFolderFromEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all give an empty string, which the callers take as not
    // set.
    std::string folder = value && value[0] == '/' ? value : "";
    // "/data//" becomes "/data", while "/" alone stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::vector<std::string> FlatpakInstallations() {
    std::vector<std::string> installations = {"/var/lib/flatpak"};
    std::string data = AbsoluteFolderFromEnv("XDG_DATA_HOME");
    if (data.empty()) {
        const std::string home = HomeFolder();
        if (!home.empty())
            data = home + "/.local/share";
    }
    // Without a data folder or a home the user's installation is left out.
    if (!data.empty())
        installations.push_back(data + "/flatpak");
    if (std::string own = AbsoluteFolderFromEnv("FLATPAK_USER_DIR"); !own.empty())
        installations.push_back(own);
    return installations;
}

std::string FlatpakCommand() { return "/usr/bin/flatpak"; }

std::string ResolvedPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result, which must go back through free.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace os
