/*
 * Cuts a path at its last separator by two rules, which differ over roots, drives and bare names.
 */
#include "base/folder.h"

std::string FolderOf(std::string_view path, char separator) {
    const bool windows = separator == '\\';
    const bool drive = windows && path.size() >= 2 && path[1] == ':';
    const std::size_t last = windows ? path.find_last_of("\\/") : path.rfind(separator);
    if (last == std::string_view::npos)
        return std::string(drive ? path.substr(0, 2) : std::string_view());
    // The + 1 keeps the root's separator: in C:\a, last is 2 and three characters stay, since C:
    // alone means the drive's current folder.
    if (last == 0 || (drive && last == 2))
        return std::string(path.substr(0, last + 1));
    return std::string(path.substr(0, last));
}

std::string TextBeforeLastSeparatorOrDot(std::string_view path, char separator) {
    const std::size_t last = path.rfind(separator);
    if (last == std::string_view::npos || last == 0)
        return ".";
    return std::string(path.substr(0, last));
}
