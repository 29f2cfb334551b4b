#include "os/path.h"

#include <filesystem>

namespace os {

std::string CurrentDirectory() {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec)
        return ".";
    // UTF-8 on Windows, where string() would cut the path to the ANSI code
    // page; the bytes as they are on POSIX.
    const std::u8string text = current.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace os
