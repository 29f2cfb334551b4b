// The program's version data: one table that the About box shows on every
// platform and that a Windows build turns into its version block.
#pragma once

#include <cstdint>
#include <span>

namespace res {

struct VersionString {
    const char* name;
    const char* value; // "" for a field that is present and empty
};

struct VersionInfo {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOS;   // VOS__WINDOWS32
    std::uint32_t fileType; // VFT_APP
    std::uint32_t fileSubtype;
    std::uint16_t language; // of the string block
    std::uint16_t codePage;
    const char* stringBlock; // language and code page as the block's name
    std::span<const VersionString> strings;
};

extern const VersionInfo kVersionInfo;

// The About box's second line: the numeric file version and the maker, from
// the table above.
inline constexpr char kAboutVersionLine[] = "Release 1.2.0.0, Team Corvane";

// A field of the string block, or nullptr.
const char* FindVersionString(const char* name);

} // namespace res
