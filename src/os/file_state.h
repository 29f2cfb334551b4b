// What tells one state of a file from another, for proof that a child
// program wrote it, and whether a folder is the user's to write.
#pragma once

#include <cstdint>
#include <string>

namespace os {

struct FileState {
    bool exists = false;
    bool regular = false; // a file, not a folder or a device
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // the platform's finest ticks
    std::int64_t changed = 0;  // the status change where the platform has one, else 0

    bool operator==(const FileState&) const = default;
};

// The identity of what stands at path now (a link followed); exists is
// false when nothing does.
FileState StateOf(const std::string& path);

// True when files may not be made in folder by this user: no permission or a
// read-only file system. A missing folder, or a file in its place, is not
// refused here; making the file there fails on its own.
bool FolderWriteRefused(const std::string& folder);

} // namespace os
