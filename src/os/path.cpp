#include "os/path.h"

#include <filesystem>

namespace os {

std::string CurrentDirectory() {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::string(".") : current.string();
}

} // namespace os
