// File helpers the POSIX parts of the os layer share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os::posix {

// mkdir -p; true when the folder exists at the end. New folders are private
// (0700), as the base directory rules ask.
bool MakeFolders(const std::string& path);

// Creates a new file named stem and `length` random letters, never one that
// is there already (O_EXCL; a link or FIFO of that name is not opened),
// with the usual mode of the user's umask, applied by the kernel. Its
// descriptor for writing, its name in `made`; -1 with errno on failure.
int CreateUnique(const std::string& stem, std::size_t length, std::string& made);

// Writes all of text, going on after interruptions; false on any failure.
bool WriteAll(int fd, std::string_view text);

} // namespace os::posix
