// Engines from Flatpak. A sandboxed engine sees none of the user's files, so
// it is started through `flatpak run` with the folders of what it is told to
// read or write granted, and nothing wider. Texts in, texts out: no process,
// and the file system only where a name says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {
class ChildProcess;
}

namespace launch {

struct FlatpakApp {
    std::string installation; // the installation's folder, e.g. /var/lib/flatpak
    std::string id;           // e.g. org.chocolate_doom.ChocolateDoom
    std::string branch;       // empty when the path does not tell
    std::string arch;         // empty when the path does not tell
    bool exportedLauncher = false;

    friend bool operator==(const FlatpakApp&, const FlatpakApp&) = default;
};

// The app an engine path belongs to: `<installation>/exports/bin/<id>` (the
// exported launcher) or a file inside `<installation>/app/<id>/`, which
// names the architecture and branch after the id unless it goes through
// the `current` link. Empty and `.` components and repeated separators do
// not matter; any other path is no Flatpak engine.
std::optional<FlatpakApp> FlatpakAppOfPath(std::string_view enginePath, const std::vector<std::string>& installations);

// Takes the branch and architecture from the text of an exported launcher
// (`exec /usr/bin/flatpak run --branch=stable --arch=x86_64 <id> "$@"`);
// what the text does not name stays as it was.
void TakeBranchAndArchFrom(std::string_view launcherText, FlatpakApp& app);

// The folder an installed app lives in (with its architecture and branch
// when known): the app is installed only when it exists.
std::string FlatpakAppFolder(const FlatpakApp& app);

// The response file's text cut up as the engine reads it: white space
// separates, a piece that starts with a double quote runs to the next one
// and loses both quotes.
std::vector<std::string> ResponseFileTokens(std::string_view text);

struct FolderGrant {
    std::string path;
    bool writable = false;
    friend bool operator==(const FolderGrant&, const FolderGrant&) = default;
};

// What the sandbox must see of the host, from the response file's path and
// its tokens: the response file's folder; the folder of every absolute path
// among the tokens (the IWAD, PWADs, patches, nested response files, the
// files of options this front end does not know in a file of the user's);
// read and write for the folders the engine writes to: the save folder
// itself, the folders of a demo being recorded, of the configuration (saved
// when the engine ends) and of the DeHackEd log. `resolve` gives a path's
// link target (empty when there is none to follow): the sandbox follows no
// link out of a granted folder, so the target's folder is granted too.
// Folders too wide to grant (the root, the home folder and those above it)
// are never granted: a file there is granted by itself, a write there not
// at all. Each folder comes once, writable if any use writes to it, in the
// order first named. Relative paths are left alone: the engine takes them
// in the sandbox's own folder.
std::vector<FolderGrant> FlatpakGrants(const std::string& responsePath, const std::vector<std::string>& tokens,
                                       const std::string& home, std::string (*resolve)(const std::string&));

// The arguments of `flatpak run` after the command itself; a colon or
// backslash in a granted folder's name is escaped as flatpak reads it.
std::vector<std::string> FlatpakRunArguments(const FlatpakApp& app, const std::vector<FolderGrant>& grants,
                                             std::string_view shortResponsePath);

// Starts the engine with the one argument `@` and the response file: an
// app's through `flatpak run` with its grants, any other directly. Null when
// it could not be started, an app that is not installed included. A link
// to an app's launcher or file counts as that app's.
std::unique_ptr<os::ChildProcess> StartEngine(const std::string& enginePath, const std::string& shortResponsePath,
                                              const std::string& directory);

} // namespace launch
