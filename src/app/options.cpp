/*
 * Scans the command line for the first argument that asks for help or the version, prints the
 * answer to the given stream and hands back an exit status.
 */
#include "app/options.h"

#include <cstring>
#include <string>

#include "res/version.h"

namespace app {

namespace {

// Joins the first three numbers with dots, so 2, 0 and 5 give 2.0.5.
std::string Version() {
    const auto& v = res::kVersionInfo.productVersion;
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
}

} // namespace

std::optional<int> AnswerInfoOption(int argc, char** argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fprintf(out, "Usage: cvfrontend [--help | --version]\n"
                              "Sets the Corvane engine's options on five pages and starts it with a response file.\n"
                              "It takes no options of its own; Qt's standard ones (-platform NAME, -display NAME,\n"
                              "-style NAME ...) still work. See man cvfrontend.\n"
                              "  --help     show this text and end\n"
                              "  --version  show the version and end\n");
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::fprintf(out, "cvfrontend %s\n", Version().c_str());
            return 0;
        }
    }
    // Empty means carry on; an answered option holds 0, so a caller must test for a value being
    // present, not for nonzero.
    return std::nullopt;
}

} // namespace app
