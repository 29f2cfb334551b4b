#include "app/launch.h"

#include <memory>

#include "app/flatpak.h"
#include "base/folder.h"
#include "os/path.h"
#include "slige/command_line.h"

namespace launch {

std::string WorkingDirectory(std::string_view exePath, char separator) {
    return TextBeforeLastSeparatorOrDot(exePath, separator);
}

std::string GeneratedResponsePath(std::string_view directory, char separator) {
    std::string path(directory);
    // Added unconditionally: "/games" gives "/games/temp.rsp".
    path += separator;
    path += kResponseFileName;
    return path;
}

std::vector<std::string> EngineArguments(std::string_view shortResponsePath) {
    return {"@" + std::string(shortResponsePath)};
}

namespace {
// Waits for a started child, keeping the windows alive; false for none.
bool WaitFor(std::unique_ptr<os::ChildProcess> child, const Wait& wait, int* status) {
    if (!child)
        return false;
    wait(child->Handle());
    const int ended = child->Wait();
    if (status)
        *status = ended;
    return true;
}
} // namespace

bool RunToEnd(const Command& command, const Wait& wait, int* status) {
    return WaitFor(os::ChildProcess::Start(command.program, command.arguments, command.directory, nullptr, command.how),
                   wait, status);
}

Outcome Run(const Request& request, const Wait& wait) {
    if (request.exePath.empty())
        return Outcome::NoEngine;
    const char separator = os::PathSeparator();
    // A path in quotes (Explorer's "Copy as path") names the file inside
    // them; the field keeps what was typed.
    const std::string program = os::ProgramFile(request.exePath);
    const std::string directory = WorkingDirectory(program, separator);

    std::string responsePath = request.userResponseFile;
    const bool generated = responsePath.empty();
    os::WrittenFile written;
    if (generated) {
        // A system-wide engine's folder (/usr/games, Program Files) is not
        // the user's to write.
        const std::string folder = os::FolderOrUserRunFolder(directory);
        if (folder.empty())
            return Outcome::NotWritten;
        responsePath = GeneratedResponsePath(folder, separator);
        // A file the engine would read only in part is worse than none, and
        // whatever stood at the name (the file an earlier launch kept, a
        // link, a FIFO) stays as it was until the new file is whole.
        const std::string text = request.responseText ? request.responseText() : std::string();
        if (os::WriteNewFile(responsePath, text, &written) != os::WriteResult::Written)
            return Outcome::NotWritten;
    }
    // The engine starts in its own folder: a relative path would name a file
    // there, not the one meant. A file without a short form (one that does
    // not exist) goes by its long path, so the engine names what is missing.
    const std::string absolutePath = os::AbsolutePath(responsePath);
    std::string shortPath = os::ShortPath(absolutePath);
    if (shortPath.empty())
        shortPath = absolutePath;

    // StartEngine (flatpak.cpp) says how: directly, or an app's through its
    // sandbox.
    const bool started = WaitFor(StartEngine(program, shortPath, directory), wait, nullptr);
    // Only the file this launch wrote: what the engine or anyone else put
    // there since is theirs.
    if (generated && !request.keepGenerated)
        os::RemoveFileIf(absolutePath, written);
    return started ? Outcome::Ended : Outcome::NotStarted;
}

} // namespace launch

namespace levelset {

Output OutputFor(const std::string& sligeExe) {
    const char separator = os::PathSeparator();
    std::string folder = slige::OutputFolder(sligeExe, os::CurrentDirectory(), separator);
    // Where no folder of the user's can be had, SLIGE is given its own and
    // reports what it cannot write.
    if (const std::string chosen = os::FolderOrUserRunFolder(folder); !chosen.empty())
        folder = chosen;
    return {slige::OutputPath(folder, separator), slige::OutputPath(os::ShortPath(folder), separator)};
}

SligeOutcome RunSlige(const std::string& sligeExe, const std::vector<std::string>& arguments, const Output& output,
                      const launch::Wait& wait) {
    // The level set of an earlier run stays until this one has made a new
    // one: only a file that is new or changed afterwards proves that SLIGE
    // worked.
    const os::FileState before = os::StateOf(output.path);
    // Quoted when it holds a blank, so that its first argument is the level
    // set.
    const launch::Command command{sligeExe, arguments, launch::WorkingDirectory(sligeExe, os::PathSeparator()),
                                  os::ProgramPath::QuotedWhenBlank};
    if (!launch::RunToEnd(command, wait, nullptr))
        return SligeOutcome::NotStarted;
    const os::FileState after = os::StateOf(output.path);
    if (!after.exists || !after.regular || after == before)
        return SligeOutcome::NoOutput;
    return SligeOutcome::Made;
}

BspOutcome RunBsp(const std::string& bspExe, const Output& output, const launch::Wait& wait) {
    const launch::Command command{bspExe, slige::BspArguments(output.shortPath),
                                  launch::WorkingDirectory(bspExe, os::PathSeparator()),
                                  os::ProgramPath::QuotedWhenBlank};
    int status = 0;
    if (!launch::RunToEnd(command, wait, &status))
        return BspOutcome::NotStarted;
    return status == 0 ? BspOutcome::Built : BspOutcome::Failed;
}

bool RemoveIfUnchanged(const std::string& path, const os::FileState& made) {
    const os::FileState now = os::StateOf(path);
    if (!made.exists || now != made)
        return false;
    return os::RemoveFile(path);
}

} // namespace levelset
