/*
 * Keeps the program's version data in constant tables and finds a string field by walking them in
 * order, comparing names exactly, case included.
 */
#include "res/version.h"

#include <cstring>

namespace res {
namespace {

constexpr VersionString kStrings[] = {
    {"Comments", ""},
    {"CompanyName", "Team Corvane"},
    {"FileDescription", "Corvane Frontend Application"},
    {"FileVersion", "1, 2, 0, 0"},
    {"InternalName", "cvfrontend"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "cvfrontend.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Corvane Frontend Application"},
    {"ProductVersion", "1, 2, 0, 0"},
    {"SpecialBuild", ""},
};

} // namespace

// The language and code page must agree with the block name: 0x0409 and 1200, which is 0x04b0,
// make 040904b0.
const VersionInfo kVersionInfo = {
    {1, 2, 0, 0}, {1, 2, 0, 0}, 0x3f, 0, 4, 1, 0, 0x0409, 1200, "040904b0", kStrings,
};

const char* FindVersionString(const char* name) {
    for (const VersionString& entry : kVersionInfo.strings)
        if (std::strcmp(entry.name, name) == 0)
            return entry.value;
    // Reached only for an unknown name; an empty field returns "".
    return nullptr;
}

} // namespace res
