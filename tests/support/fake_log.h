// Reads back what the stand-in program recorded of its runs.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace test {

struct FakeRun {
    std::string commandLine; // Windows: the text the program was started with
    std::vector<std::string> argv;
    std::string cwd;
    std::string fds;     // descriptors beyond 0-2 that were open, "3,4,"
    std::string console; // Windows: the console window it was given, as a number
    // Response files by the path given after '@'; a file that could not be
    // read is missing here and listed in unreadable.
    std::map<std::string, std::string> responseFiles;
    std::vector<std::string> unreadable;
    // Windows: the command line and folder as UTF-8, from the wide calls.
    std::string wideCommandLine;
    std::string wideCwd;
    // Each path a response file named, and how it opened ("acp", "utf8",
    // "bytes", "!"), with CVF_FAKE_OPEN_NAMED=1.
    std::map<std::string, std::string> opened;
};

inline std::string Unhex(const std::string& hex) {
    if (hex == "-")
        return "";
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

inline std::vector<FakeRun> ReadFakeLog(const std::string& path) {
    std::vector<FakeRun> runs;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, a, b;
        fields >> key >> a >> b;
        if (key == "run")
            runs.emplace_back();
        else if (runs.empty())
            continue;
        else if (key == "cmdline")
            runs.back().commandLine = Unhex(a);
        else if (key == "argv")
            runs.back().argv.push_back(Unhex(a));
        else if (key == "cwd")
            runs.back().cwd = Unhex(a);
        else if (key == "wcmdline")
            runs.back().wideCommandLine = Unhex(a);
        else if (key == "wcwd")
            runs.back().wideCwd = Unhex(a);
        else if (key == "opened")
            runs.back().opened[Unhex(a)] = b;
        else if (key == "fds")
            runs.back().fds = Unhex(a);
        else if (key == "console")
            runs.back().console = Unhex(a);
        else if (key == "rsp" && b == "!")
            runs.back().unreadable.push_back(Unhex(a));
        else if (key == "rsp")
            runs.back().responseFiles[Unhex(a)] = Unhex(b);
    }
    return runs;
}

} // namespace test
