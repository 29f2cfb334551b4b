// File helpers the POSIX parts of the os layer share.
#pragma once

#include <string>
#include <string_view>

namespace os::posix {

// mkdir -p; true when the folder exists at the end. New folders are private
// (0700), as the base directory rules ask.
bool MakeFolders(const std::string& path);

// Writes all of text, going on after interruptions; false on any failure.
bool WriteAll(int fd, std::string_view text);

} // namespace os::posix
