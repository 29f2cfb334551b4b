#include "os/path.h"

namespace os {

std::string DirectoryOf(std::string_view path, char separator) {
    const auto pos = path.rfind(separator);
    if (pos == std::string_view::npos || pos == 0)
        return ".";
    return std::string(path.substr(0, pos));
}

} // namespace os
