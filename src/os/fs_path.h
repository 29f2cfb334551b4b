// A path of the program's own text as std::filesystem takes it, for the
// portable file work of the os layer. Only the layer includes it.
#pragma once

#include <filesystem>
#include <string>

namespace os {

// The bytes as they are on POSIX; the UTF-8 text as UTF-16 on Windows, where
// a narrow path would be read in the ANSI code page.
std::filesystem::path FileSystemPath(const std::string& path);

} // namespace os
