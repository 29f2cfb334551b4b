#include "app/launch.h"

#include "base/folder.h"
#include "os/path.h"

namespace launch {

std::string WorkingDirectory(std::string_view exePath, char separator) {
    return TextBeforeLastSeparatorOrDot(exePath, separator);
}

std::string GeneratedResponsePath(std::string_view directory, char separator) {
    std::string path(directory);
    path += separator;
    path += kResponseFileName;
    return path;
}

std::vector<std::string> EngineArguments(std::string_view shortResponsePath) {
    return {"@" + std::string(shortResponsePath)};
}

} // namespace launch
