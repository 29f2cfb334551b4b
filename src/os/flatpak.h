// What the system tells about Flatpak: where its installations are and the
// command that runs an app. Windows has none of them.
#pragma once

#include <string>
#include <vector>

namespace os {

// The installations whose apps an engine path may belong to: the system's
// (/var/lib/flatpak), the user's ($XDG_DATA_HOME/flatpak, by default
// ~/.local/share/flatpak) and the one $FLATPAK_USER_DIR names. Absolute
// folders without a trailing separator. Empty on Windows.
std::vector<std::string> FlatpakInstallations();

// The command that runs an app, by its absolute path; empty on Windows.
std::string FlatpakCommand();

// The user's own folder; empty when it cannot be told.
std::string HomeFolder();

// The path with every link resolved, or empty when it cannot be (nothing
// there, a loop). Windows: empty.
std::string ResolvedPath(const std::string& path);

// True when a folder of that name exists.
bool FolderExists(const std::string& path);

} // namespace os
