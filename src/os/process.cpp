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

} // namespace os
