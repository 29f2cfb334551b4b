// The few options the program answers before any window comes up.
#pragma once

#include <cstdio>
#include <optional>

namespace app {

// --help (or -h) prints a short usage on out, --version the version; the
// program then ends with the returned status and opens no window. Nothing
// for every other command line: the window layer takes its own options
// (Qt's -platform, -display, -style ...) from what is left.
std::optional<int> AnswerInfoOption(int argc, char** argv, std::FILE* out);

} // namespace app
