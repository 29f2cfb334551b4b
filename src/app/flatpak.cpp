#include "app/flatpak.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/launch.h"
#include "os/flatpak.h"
#include "os/process.h"

namespace launch {

namespace {

// The non-empty components of a '/'-separated path, `.` left out.
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        at = end + 1;
    }
    return parts;
}

bool StartsWith(const std::vector<std::string_view>& path, const std::vector<std::string_view>& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// An app id has at least two dots-separated parts and no separator.
bool LooksLikeAppId(std::string_view id) {
    return id.find('.') != std::string_view::npos && id.front() != '.' && id.back() != '.' && id != "..";
}

// The value of `--name=value` among the launcher's words, or empty.
std::string OptionValue(std::string_view text, std::string_view name) {
    const std::string key = "--" + std::string(name) + "=";
    std::size_t at = 0;
    while ((at = text.find(key, at)) != std::string_view::npos) {
        if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') {
            const std::size_t begin = at + key.size();
            const std::size_t end = text.find_first_of(" \t\r\n\"'", begin);
            return std::string(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        }
        at += key.size();
    }
    return std::string();
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The root, the home folder and every folder above it: granting one would
// show the sandbox all of the user's files.
bool TooWide(const std::string& folder, const std::string& home) {
    if (folder == "/")
        return true;
    if (home.empty())
        return false;
    return home == folder ||
           (home.size() > folder.size() && home.compare(0, folder.size(), folder) == 0 && home[folder.size()] == '/');
}

bool IsOption(const std::string& token) { return token.size() > 1 && token[0] == '-'; }

class GrantList {
public:
    GrantList(const std::string& home, std::string (*resolve)(const std::string&)) : m_home(home), m_resolve(resolve) {}

    // A file named: its folder, and its target's folder when it is a link.
    void File(const std::string& path, bool writable) {
        Add(path, FolderOf(path), writable);
        if (const std::string target = m_resolve ? m_resolve(path) : std::string(); !target.empty() && target != path)
            Add(target, FolderOf(target), writable);
    }
    // A folder named: the folder itself.
    void Folder(const std::string& path, bool writable) {
        std::string folder = path;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        Add(folder, folder, writable);
        if (const std::string target = m_resolve ? m_resolve(folder) : std::string();
            !target.empty() && target != folder)
            Add(target, target, writable);
    }
    std::vector<FolderGrant> Take() { return std::move(m_grants); }

private:
    void Add(const std::string& named, const std::string& folder, bool writable) {
        if (named.empty() || named[0] != '/' || TooWide(named, m_home))
            return;
        std::string path = folder;
        if (TooWide(folder, m_home)) {
            // A file read from there is shown by itself; nothing there may
            // be written.
            if (writable || named == folder)
                return;
            path = named;
        }
        for (FolderGrant& grant : m_grants) {
            if (grant.path == path) {
                grant.writable = grant.writable || writable;
                return;
            }
        }
        m_grants.push_back({path, writable});
    }

    std::string m_home;
    std::string (*m_resolve)(const std::string&);
    std::vector<FolderGrant> m_grants;
};

std::string ReadLauncher(const std::string& path) {
    // An exported launcher is a two-line script; anything longer is not one.
    constexpr std::size_t kMostRead = 4096;
    std::ifstream in(path, std::ios::binary);
    std::string text(kMostRead, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

std::optional<FlatpakApp> FlatpakAppOfPath(std::string_view enginePath, const std::vector<std::string>& installations) {
    if (enginePath.empty() || enginePath[0] != '/')
        return std::nullopt;
    const std::vector<std::string_view> path = Components(enginePath);
    for (const std::string& installation : installations) {
        const std::vector<std::string_view> base = Components(installation);
        if (!StartsWith(path, base))
            continue;
        const std::size_t n = base.size();
        FlatpakApp app;
        app.installation = installation;
        if (path.size() == n + 3 && path[n] == "exports" && path[n + 1] == "bin" && LooksLikeAppId(path[n + 2])) {
            app.id = path[n + 2];
            app.exportedLauncher = true;
            return app;
        }
        if (path.size() > n + 2 && path[n] == "app" && LooksLikeAppId(path[n + 1])) {
            app.id = path[n + 1];
            if (path.size() > n + 4 && path[n + 2] != "current") {
                app.arch = path[n + 2];
                app.branch = path[n + 3];
            }
            return app;
        }
    }
    return std::nullopt;
}

void TakeBranchAndArchFrom(std::string_view launcherText, FlatpakApp& app) {
    if (std::string branch = OptionValue(launcherText, "branch"); !branch.empty())
        app.branch = branch;
    if (std::string arch = OptionValue(launcherText, "arch"); !arch.empty())
        app.arch = arch;
}

std::string FlatpakAppFolder(const FlatpakApp& app) {
    std::string folder = app.installation + "/app/" + app.id;
    if (!app.arch.empty()) {
        folder += "/" + app.arch;
        if (!app.branch.empty())
            folder += "/" + app.branch;
    }
    return folder;
}

std::vector<std::string> ResponseFileTokens(std::string_view text) {
    std::vector<std::string> tokens;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t at = 0;
    while (at < text.size()) {
        if (blank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end;
        if (text[at] == '"') {
            end = text.find('"', at + 1);
            if (end == std::string_view::npos)
                end = text.size();
            tokens.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        end = at;
        while (end < text.size() && !blank(text[end]))
            ++end;
        tokens.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

std::vector<FolderGrant> FlatpakGrants(const std::string& responsePath, const std::vector<std::string>& tokens,
                                       const std::string& home, std::string (*resolve)(const std::string&)) {
    GrantList grants(home, resolve);
    grants.File(responsePath, false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (!IsOption(token)) {
            // A nested response file, or any file an option names.
            grants.File(token[0] == '@' ? token.substr(1) : token, false);
            continue;
        }
        const auto next = [&](std::size_t k) -> const std::string* {
            return i + k < tokens.size() && !IsOption(tokens[i + k]) ? &tokens[i + k] : nullptr;
        };
        // What the engine writes is taken here, so that it is not granted
        // once more, read-only and one folder wider, as a file named.
        if (token == "-save") {
            if (const std::string* folder = next(1)) {
                grants.Folder(*folder, true);
                ++i;
            }
        } else if (token == "-record" || token == "-config" || token == "-dehout") {
            if (const std::string* file = next(1)) {
                grants.File(*file, true);
                ++i;
            }
        } else if (token == "-recordfrom") {
            if (const std::string* file = next(1) ? next(2) : nullptr) {
                grants.File(*file, true);
                i += 2;
            }
        }
    }
    return grants.Take();
}

std::vector<std::string> FlatpakRunArguments(const FlatpakApp& app, const std::vector<FolderGrant>& grants,
                                             std::string_view shortResponsePath) {
    std::vector<std::string> arguments = {"run"};
    if (!app.branch.empty())
        arguments.push_back("--branch=" + app.branch);
    if (!app.arch.empty())
        arguments.push_back("--arch=" + app.arch);
    for (const FolderGrant& grant : grants) {
        // flatpak reads a colon as the start of the mode and unescapes a
        // backslash: both stand escaped in the folder's name.
        std::string option = "--filesystem=";
        for (const char c : grant.path) {
            if (c == ':' || c == '\\')
                option += '\\';
            option += c;
        }
        arguments.push_back(option + (grant.writable ? "" : ":ro"));
    }
    arguments.push_back(app.id);
    const std::vector<std::string> engine = EngineArguments(shortResponsePath);
    arguments.insert(arguments.end(), engine.begin(), engine.end());
    return arguments;
}

std::unique_ptr<os::ChildProcess> StartEngine(const std::string& enginePath, const std::string& shortResponsePath,
                                              const std::string& directory) {
    const std::vector<std::string> installations = os::FlatpakInstallations();
    std::string launcher = enginePath;
    std::optional<FlatpakApp> app = FlatpakAppOfPath(launcher, installations);
    if (!app && !installations.empty()) {
        // A link of the user's own (~/bin/doom) to an app's launcher.
        launcher = os::ResolvedPath(enginePath);
        app = FlatpakAppOfPath(launcher, installations);
    }
    if (!app) {
        // Quoted when it holds a blank, so the engine's argv[0] is its path;
        // so is the response file's, which keeps a blank where no short form
        // is (Windows; POSIX hands argv over whole).
        std::vector<std::string> arguments = EngineArguments(shortResponsePath);
        for (std::string& argument : arguments)
            argument = os::WholeArgument(argument);
        return os::ChildProcess::Start(enginePath, arguments, directory, nullptr, os::ProgramPath::QuotedWhenBlank);
    }
    if (app->exportedLauncher)
        TakeBranchAndArchFrom(ReadLauncher(launcher), *app);
    // flatpak would say the app is not installed and end, which the user
    // would not see: that is a start that failed.
    if (!os::FolderExists(FlatpakAppFolder(*app)))
        return nullptr;
    std::ifstream in(shortResponsePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<FolderGrant> grants =
        FlatpakGrants(shortResponsePath, ResponseFileTokens(text.str()), os::HomeFolder(), &os::ResolvedPath);
    return os::ChildProcess::Start(os::FlatpakCommand(), FlatpakRunArguments(*app, grants, shortResponsePath),
                                   directory);
}

} // namespace launch
