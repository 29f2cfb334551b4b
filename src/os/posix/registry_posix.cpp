// The registry calls over the hive file.
//
// The process keeps the file as it was last read (`base`) and every open
// handle keeps the changes it made, in order. What a query sees is the base
// with all open handles' changes replayed. Opening a key reads the file
// again, so another copy's saves become visible then. Closing a handle that
// changed something locks the hive, reads the file as it stands, applies only
// that handle's changes and replaces the file with a fully written, synced
// copy: readers see the old file or the new one, never a mix, and a save of
// another copy in between is kept except for what this handle set. Of two
// handles of this process, the change made last wins, whichever closes last.
// A save that fails says so on stderr, naming the file and the reason.
#include "os/registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/posix/hive.h"
#include "os/posix/hive_file.h"

struct os::HKEY__ {
    struct Change {
        std::uint64_t order = 0;
        bool createKey = false; // else: set the value
        std::string name;
        DWORD type = REG_NONE;
        std::string data;
    };
    std::string path; // full path, e.g. HKEY_LOCAL_MACHINE\Software
    REGSAM access = 0;
    std::vector<Change> changes;
};

namespace os {

namespace {

using posix::HiveFile;
using posix::HiveLock;
using posix::ReadResult;

constexpr const char* kRootName = "HKEY_LOCAL_MACHINE";
constexpr REGSAM kWritingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */ | 0x10000 /* delete */ |
                                  0x40000 /* write DAC */ | 0x80000 /* write owner */;

// ---- The process's view -----------------------------------------------------

struct State {
    std::mutex mutex;
    hive::Hive base;
    hive::Hive view;
    std::vector<std::unique_ptr<HKEY__>> handles;
    std::uint64_t nextOrder = 1;
    // For each value this process has saved (by folded key path and name),
    // the order of the change saved: an older change of a handle still open
    // must not replay over it.
    std::unordered_map<std::string, std::uint64_t> savedOrders;
    // Set once a key was opened to write: a refusal after that means changes
    // are being lost, and is reported.
    bool hadWritableHive = false;
};

void ReportFailedSave(int error) {
    std::fprintf(stderr, "cvfrontend: the settings could not be saved to %s: %s\n", HiveFilePath().c_str(),
                 std::strerror(error != 0 ? error : EIO));
    std::fflush(stderr);
}

std::string SavedOrderKey(const std::string& path, const std::string& name) {
    std::string key = path + '\n' + name; // a line break is in no name
    for (char& c : key)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

// True when a later change to the same value was saved already.
bool Superseded(const State& state, const std::string& path, const HKEY__::Change& change) {
    if (change.createKey)
        return false;
    const auto it = state.savedOrders.find(SavedOrderKey(path, change.name));
    return it != state.savedOrders.end() && it->second > change.order;
}

State& Global() {
    static State state;
    return state;
}

void Apply(hive::Hive& hive, const std::string& path, const HKEY__::Change& change) {
    hive::Key& key = hive.AddKey(path);
    if (!change.createKey)
        hive::Hive::SetValue(key, change.name, change.type, change.data);
}

void RebuildView(State& state) {
    struct Step {
        const std::string* path;
        const HKEY__::Change* change;
    };
    std::vector<Step> steps;
    for (const auto& handle : state.handles) {
        for (const auto& change : handle->changes)
            steps.push_back({&handle->path, &change});
    }
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.change->order < b.change->order; });
    state.view = state.base;
    for (const auto& step : steps) {
        if (!Superseded(state, *step.path, *step.change))
            Apply(state.view, *step.path, *step.change);
    }
}

enum class HiveRead { Ok, Broken, Failed };

// The file's hive: empty when there is no file, and when it breaks the
// grammar (HiveRead::Broken).
HiveRead ReadHive(hive::Hive& hive) {
    hive = hive::Hive();
    std::string text;
    switch (posix::ReadWholeFile(HiveFilePath(), text)) {
    case ReadResult::Missing:
        return HiveRead::Ok;
    case ReadResult::Failed:
        return HiveRead::Failed;
    case ReadResult::Ok:
        break;
    }
    auto parsed = hive::Parse(text);
    if (!parsed)
        return HiveRead::Broken;
    hive = std::move(*parsed);
    return HiveRead::Ok;
}

// Reads the file again into the base. False when it cannot be read. A broken
// file counts as empty; it is set aside only by a caller that may write, and
// only under the lock, where it cannot race with another copy's save.
bool Refresh(State& state, bool canWrite) {
    hive::Hive hive;
    HiveRead read = ReadHive(hive);
    if (read == HiveRead::Broken && canWrite) {
        HiveLock lock(true);
        if (lock.ok()) {
            read = ReadHive(hive);
            if (read == HiveRead::Broken)
                posix::SetAside(HiveFilePath());
        }
    }
    if (read == HiveRead::Failed)
        return false;
    state.base = std::move(hive);
    RebuildView(state);
    return true;
}

// On failure, *error is the reason.
LONG Save(State& state, const HKEY__& handle, int* error) {
    HiveLock lock(true);
    if (!lock.ok()) {
        *error = lock.error();
        return ERROR_CANTWRITE;
    }
    const std::string path = HiveFilePath();
    posix::RemoveLeftovers(path);
    std::string before;
    const ReadResult read = posix::ReadWholeFile(path, before);
    if (read == ReadResult::Failed) {
        *error = errno;
        return ERROR_CANTWRITE;
    }
    hive::Hive hive;
    if (read == ReadResult::Ok) {
        if (auto parsed = hive::Parse(before)) {
            hive = std::move(*parsed);
        } else if (!posix::SetAside(path)) {
            *error = errno;
            return ERROR_CANTWRITE; // never write over a broken file
        }
    }
    std::vector<const HKEY__::Change*> applied;
    for (const auto& change : handle.changes) {
        if (Superseded(state, handle.path, change))
            continue;
        Apply(hive, handle.path, change);
        applied.push_back(&change);
    }
    const std::string text = hive::Serialize(hive);
    // The first file, made when a first run creates its key, holds keys and
    // no values: a crash can lose nothing of it that the next run would not
    // make again, so it is not worth a flush to disk before the window shows.
    // A torn copy of it reads as broken and is set aside, as any other.
    const bool holdsValues =
        std::any_of(hive.Keys().begin(), hive.Keys().end(), [](const hive::Key& key) { return !key.values.empty(); });
    const bool durable = read != ReadResult::Missing || holdsValues;
    if (!(read == ReadResult::Ok && text == before)) {
        if (const int failed = posix::ReplaceFile(path, text, durable); failed != 0) {
            *error = failed;
            return ERROR_CANTWRITE;
        }
    }
    for (const HKEY__::Change* change : applied) {
        if (!change->createKey)
            state.savedOrders[SavedOrderKey(handle.path, change->name)] = change->order;
    }
    state.base = std::move(hive);
    return ERROR_SUCCESS;
}

bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE; }

HKEY__* FindHandle(State& state, HKEY key) {
    for (const auto& handle : state.handles) {
        if (handle.get() == key)
            return handle.get();
    }
    return nullptr;
}

// The full path of root\subKey, or an error code.
LONG ResolvePath(State& state, HKEY root, const char* subKey, std::string& path) {
    std::string parent;
    if (IsRoot(root))
        parent = kRootName;
    else if (HKEY__* handle = FindHandle(state, root))
        parent = handle->path;
    else
        return ERROR_INVALID_HANDLE;
    std::string sub;
    if (!hive::NormalizeKeyPath(subKey ? subKey : "", sub))
        return ERROR_INVALID_PARAMETER;
    path = sub.empty() ? parent : parent + "\\" + sub;
    return ERROR_SUCCESS;
}

bool KeyExists(const State& state, const std::string& path) {
    return hive::NamesEqual(path, kRootName) || state.view.KeyExists(path);
}

const hive::Key* ViewKey(const State& state, HKEY key) {
    if (IsRoot(key))
        return state.view.FindKey(kRootName);
    return state.view.FindKey(key->path);
}

LONG OpenOrCreate(HKEY root, const char* subKey, REGSAM access, bool create, HKEY* result, DWORD* disposition) {
    if (result)
        *result = nullptr;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    std::string path;
    if (const LONG rc = ResolvePath(state, root, subKey, path); rc != ERROR_SUCCESS)
        return rc;

    const HiveFile file = posix::HiveFileState();
    if (file == HiveFile::Other)
        return ERROR_ACCESS_DENIED;
    // Asking to change the key needs a hive that can be written; so does
    // creating one. The probe makes the folder, so an open that cannot
    // succeed (no file, and no unsaved key of this process) is answered
    // without touching the disk.
    const bool writes = (access & kWritingRights) != 0;
    bool canWrite = false;
    if (writes || create) {
        if (!create && file == HiveFile::Missing && Refresh(state, false) && !KeyExists(state, path))
            return ERROR_FILE_NOT_FOUND;
        // Checked before the lock file is made, so a refusal leaves no trace.
        int problem = posix::SaveTargetProblem();
        if (problem == 0)
            problem = HiveLock(false).error();
        canWrite = problem == 0;
        if (writes && !canWrite) {
            // The folder or file was made read-only since: what this process
            // holds cannot be saved any more.
            if (state.hadWritableHive)
                ReportFailedSave(problem);
            return ERROR_ACCESS_DENIED;
        }
    }
    if (!Refresh(state, canWrite))
        return ERROR_ACCESS_DENIED;

    auto handle = std::make_unique<HKEY__>();
    handle->path = path;
    handle->access = access;
    const bool exists = KeyExists(state, path);
    if (!exists) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        if (!canWrite)
            return ERROR_ACCESS_DENIED;
        HKEY__::Change change;
        change.order = state.nextOrder++;
        change.createKey = true;
        Apply(state.view, path, change);
        handle->changes.push_back(std::move(change));
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    if (writes)
        state.hadWritableHive = true;
    *result = handle.get();
    state.handles.push_back(std::move(handle));
    return ERROR_SUCCESS;
}

} // namespace

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
    (void)options;
    return OpenOrCreate(root, subKey, access, false, result, nullptr);
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition) {
    (void)reserved;
    (void)keyClass;
    (void)security;
    if (options != REG_OPTION_NON_VOLATILE) {
        if (result)
            *result = nullptr;
        return ERROR_INVALID_PARAMETER;
    }
    return OpenOrCreate(root, subKey, access, true, result, disposition);
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, unsigned char* data, DWORD* size) {
    if (reserved || (data && !size))
        return ERROR_INVALID_PARAMETER;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (!IsRoot(key)) {
        const HKEY__* handle = FindHandle(state, key);
        if (!handle)
            return ERROR_INVALID_HANDLE;
        if ((handle->access & KEY_QUERY_VALUE) == 0)
            return ERROR_ACCESS_DENIED;
    }
    const hive::Key* found = ViewKey(state, key);
    const hive::Value* value = found ? hive::Hive::FindValue(*found, name ? name : "") : nullptr;
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (type)
        *type = value->type;
    if (!data) {
        if (size)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::copy(value->data.begin(), value->data.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const unsigned char* data, DWORD size) {
    (void)reserved;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (IsRoot(key))
        return ERROR_ACCESS_DENIED; // the root itself holds no values of ours
    HKEY__* handle = FindHandle(state, key);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    if ((handle->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    const std::string_view valueName = name ? name : "";
    if ((!data && size > 0) || valueName.find_first_of("\r\n") != std::string_view::npos)
        return ERROR_INVALID_PARAMETER; // the file has no form for such a name
    HKEY__::Change change;
    change.order = state.nextOrder++;
    change.name = valueName;
    change.type = type;
    if (data)
        change.data.assign(reinterpret_cast<const char*>(data), size);
    Apply(state.view, handle->path, change);
    handle->changes.push_back(std::move(change));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (IsRoot(key))
        return ERROR_SUCCESS;
    State& state = Global();
    std::lock_guard<std::mutex> guard(state.mutex);
    const auto it = std::find_if(state.handles.begin(), state.handles.end(),
                                 [key](const auto& handle) { return handle.get() == key; });
    if (it == state.handles.end())
        return ERROR_INVALID_HANDLE;
    std::unique_ptr<HKEY__> handle = std::move(*it);
    state.handles.erase(it);
    int error = 0;
    const LONG rc = handle->changes.empty() ? ERROR_SUCCESS : Save(state, *handle, &error);
    if (rc != ERROR_SUCCESS)
        ReportFailedSave(error);
    RebuildView(state);
    return rc;
}

} // namespace os
