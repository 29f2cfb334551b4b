// Icon resources: each a group of PNG images, smallest first. The images are
// made at build time from the PNG files in this folder.
#pragma once

#include <span>

namespace res {

struct IconImage {
    int size;    // width and height in pixels
    int colours; // 16 for a 4-bit palette image, 0 for full colour
    std::span<const unsigned char> png;
};

// The images of an icon; empty when the program has no such icon.
std::span<const IconImage> FindIcon(int id);

} // namespace res
