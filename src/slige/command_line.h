// The string work of a generation: the output file's paths and the two
// tools' arguments, from the tool paths and the options. No window and no
// process; the separator and the current folder are inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CSligeDlg;

namespace slige {

inline constexpr char kOutputFileName[] = "cvslige.wad";

// The folder the generated WAD goes in: SLIGE's directory (TextBeforeLastSeparatorOrDot, base/folder.h),
// made absolute against currentDir when it is relative. SLIGE still starts in
// the directory as it stands, but BSP and the engine start in folders of
// their own, where a relative path would name another file.
std::string OutputFolder(std::string_view sligeExe, std::string_view currentDir, char separator);

// folder, a separator, cvslige.wad; an empty folder gives the path from the
// root that a failed short-name conversion leaves.
std::string OutputPath(std::string_view folder, char separator);

// SLIGE's arguments after its own name: the output path, then every option
// whose value lies in its range, in a fixed order. A switch and its number
// are two arguments; the configuration text is one, as typed.
std::vector<std::string> SligeArguments(const CSligeDlg& options, std::string_view shortOutputPath);

// BSP's arguments: the same file as input and as output.
std::vector<std::string> BspArguments(std::string_view shortOutputPath);

} // namespace slige
