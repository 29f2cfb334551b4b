#include "os/flatpak.h"

// Flatpak is Linux's: no engine path on Windows belongs to an app of it.
namespace os {

std::vector<std::string> FlatpakInstallations() { return {}; }

std::string FlatpakCommand() { return std::string(); }

std::string HomeFolder() { return std::string(); }

std::string ResolvedPath(const std::string&) { return std::string(); }

bool FolderExists(const std::string&) { return false; }

} // namespace os
