// The string work of a launch: texts in, texts out, no window and no process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launch {

inline constexpr char kResponseFileName[] = "temp.rsp";

// The folder the engine starts in: the text before the last separator of the
// engine path when that separator is not the first character, else ".".
std::string WorkingDirectory(std::string_view exePath, char separator);

// The generated response file: the working directory, a separator, temp.rsp.
std::string GeneratedResponsePath(std::string_view directory, char separator);

// The engine's arguments after its own name: one, "@" and the response file.
std::vector<std::string> EngineArguments(std::string_view shortResponsePath);

} // namespace launch
