/*
 * Joins a program and its arguments into one line of text; the overload taking a ProgramPath
 * settles the program's quoting, then leaves the joining to the other.
 */
#include "os/process.h"

namespace os {

std::string CommandLineText(std::string_view program, const std::vector<std::string>& arguments) {
    std::string text(program);
    for (const std::string& argument : arguments) {
        text += ' ';
        text += argument;
    }
    return text;
}

std::string CommandLineText(std::string_view program, const std::vector<std::string>& arguments, ProgramPath how) {
    // A tab counts as well as a space: `C:\My App\a.exe` with argument `x y` gives `"C:\My
    // App\a.exe" x y`, the argument still unquoted.
    if (how == ProgramPath::QuotedWhenBlank && program.find_first_of(" \t") != std::string_view::npos)
        return CommandLineText("\"" + std::string(program) + "\"", arguments);
    return CommandLineText(program, arguments);
}

} // namespace os
