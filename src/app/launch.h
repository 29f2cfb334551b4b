// The launch and the level set as procedures of their own: the dialog hands
// in its fields and turns the outcome into its messages. The string work
// (folders, paths, arguments) needs no window and no process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_state.h"
#include "os/process.h"

namespace launch {

inline constexpr char kResponseFileName[] = "temp.rsp";

// The folder the engine starts in: the text before the last separator of the
// engine path when that separator is not the first character, else ".".
std::string WorkingDirectory(std::string_view exePath, char separator);

// The generated response file: the working directory, a separator, temp.rsp.
std::string GeneratedResponsePath(std::string_view directory, char separator);

// The engine's arguments after its own name: one, "@" and the response file.
std::vector<std::string> EngineArguments(std::string_view shortResponsePath);

// How a child is started: the program, its arguments after its own name, the
// folder it starts in, and its path's form on a Windows command line.
struct Command {
    std::string program;
    std::vector<std::string> arguments;
    std::string directory;
    os::ProgramPath how = os::ProgramPath::AsIs;
};

// What a launch takes from the pages at Launch.
struct Request {
    std::string exePath;
    std::string userResponseFile; // empty: temp.rsp is generated
    bool keepGenerated = false;   // "Save generated RSP file"
    // The generated file's text, asked for once and only when one is made.
    std::function<std::string()> responseText;
};

enum class Outcome {
    NoEngine,   // the engine path is empty: nothing written or started
    NotWritten, // the response file could not be written: nothing started
    NotStarted, // the engine could not be started; the generated file is gone
    Ended,      // the engine ran and has ended
};

// Waits for a started child until it ends, keeping the windows alive.
using Wait = std::function<void(os::WaitHandle)>;

// The launch from the fields to the clean-up: temp.rsp beside the engine
// (else in the user's run folder), the engine started in its folder with the
// file's short path (StartEngine, flatpak.h, says how), the wait, and the
// generated file removed unless kept, and only while it is still the file
// written.
Outcome Run(const Request& request, const Wait& wait);

// Starts a command, waits for it with `wait` and returns its exit status;
// false when it could not be started.
bool RunToEnd(const Command& command, const Wait& wait, int* status);

} // namespace launch

namespace levelset {

// Where one generation's WAD goes, long and short (the form the tools get).
struct Output {
    std::string path;
    std::string shortPath;
};

// Beside SLIGE (made absolute), else, for a generator installed for the
// whole system, in the user's run folder: the rule temp.rsp follows.
Output OutputFor(const std::string& sligeExe);

enum class SligeOutcome { NotStarted, NoOutput, Made };

// Runs SLIGE with its arguments (the output's short path among them) in its
// folder; Made only when the output is new or changed afterwards, so an
// earlier run's file proves nothing.
SligeOutcome RunSlige(const std::string& sligeExe, const std::vector<std::string>& arguments, const Output& output,
                      const launch::Wait& wait);

enum class BspOutcome { NotStarted, Failed, Built };

// Runs BSP over the output in its folder; Failed when it ends with a status
// other than 0, which means it has not built the level set.
BspOutcome RunBsp(const std::string& bspExe, const Output& output, const launch::Wait& wait);

// Removes the level set at the end only if it is still the file as this
// copy's last generation left it (`made`): a second copy's level set, made
// in its place or rewritten since, stays.
bool RemoveIfUnchanged(const std::string& path, const os::FileState& made);

} // namespace levelset
