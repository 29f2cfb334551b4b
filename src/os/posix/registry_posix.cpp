// The registry calls over the hive file.
//
// The process keeps the file as it was last read (`base`) and every open
// handle keeps the changes it made, in order. What a query sees is the base
// with all open handles' changes over it (the overlay, which points at the
// changes and copies no data; a change that sets a value to what the base
// holds shares the base's bytes). Opening a key reads the file again when it
// changed since it was read, so another copy's saves become visible then.
// Closing a handle that changed something locks the hive, takes the file as
// it stands (the base when it is still the file read), applies only that
// handle's changes and replaces the file with a fully written, synced copy:
// readers see the old file or the new one, never a mix, and a save of another
// copy in between is kept except for what this handle set. Of two handles of
// this process, the change made last wins, whichever closes last. A save that
// fails, and a file that cannot be read, say so on stderr, naming the file
// and the reason.
#include "os/registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
        // Set to what the base holds already: `data` stays empty and the
        // base's bytes stand for it, copied only when the base is about to
        // change (KeepBaseData), so that saving a long value unchanged does
        // not hold it twice.
        bool inBase = false;
    };
    std::string path; // full path, e.g. HKEY_LOCAL_MACHINE\Software
    REGSAM access = 0;
    std::deque<Change> changes; // a change stays where it is while more come
};

namespace os {

namespace {

using posix::FileStamp;
using posix::HiveFile;
using posix::HiveLock;
using posix::ReadResult;

constexpr const char* kRootName = "HKEY_LOCAL_MACHINE";
constexpr REGSAM kWritingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */ | 0x10000 /* delete */ |
                                  0x40000 /* write DAC */ | 0x80000 /* write owner */;

// Names as the hive compares them: without regard to ASCII case, hashed
// with the hive's keyed hash.
struct NameHashOf {
    std::size_t operator()(const std::string& name) const { return static_cast<std::size_t>(hive::NameHash(name)); }
};
struct SameName {
    bool operator()(const std::string& a, const std::string& b) const { return hive::NamesEqual(a, b); }
};
template <class T> using ByName = std::unordered_map<std::string, T, NameHashOf, SameName>;

// A value's place: its key's full path and its name (a line break is in no
// name).
std::string ValuePlace(const std::string& path, const std::string& name) { return path + '\n' + name; }

// ---- The process's view -----------------------------------------------------

struct State {
    std::mutex mutex;
    hive::Hive base;
    // The file the base was read from (none: there was no file), while the
    // base still stands for it; unset when it does not (never read, found
    // broken, or changed by a save that failed).
    std::optional<std::optional<FileStamp>> baseFile;
    std::string basePath; // the path it was read under
    // The open handles' changes over the base: the last of each value, and
    // every key they made or set a value in, with its parents.
    ByName<const HKEY__::Change*> overlayValues;
    std::unordered_set<std::string, NameHashOf, SameName> overlayKeys;
    std::vector<std::unique_ptr<HKEY__>> handles;
    std::uint64_t nextOrder = 1;
    // For each value this process has saved, the order of the change saved:
    // an older change of a handle still open must not replay over it.
    ByName<std::uint64_t> savedOrders;
    // Set once a key was opened to write: a refusal after that means changes
    // are being lost, and is reported.
    bool hadWritableHive = false;
    // A file that cannot be read is reported once a run, not at every open.
    bool reportedUnreadable = false;
};

void ReportFailedSave(int error) {
    std::fprintf(stderr, "cvfrontend: the settings could not be saved to %s: %s\n", HiveFilePath().c_str(),
                 std::strerror(error != 0 ? error : EIO));
    std::fflush(stderr);
}

void ReportForeignLink(State& state) {
    if (state.reportedUnreadable)
        return;
    state.reportedUnreadable = true;
    std::fprintf(stderr,
                 "cvfrontend: the settings file %s or its lock is another user's link; the settings are neither read "
                 "nor saved\n",
                 HiveFilePath().c_str());
    std::fflush(stderr);
}

void ReportUnreadable(State& state, const char* why) {
    if (state.reportedUnreadable)
        return;
    state.reportedUnreadable = true;
    std::fprintf(stderr, "cvfrontend: the settings could not be read from %s: %s\n", HiveFilePath().c_str(), why);
    std::fflush(stderr);
}

// True when a later change to the same value was saved already.
bool Superseded(const State& state, const std::string& path, const HKEY__::Change& change) {
    if (change.createKey)
        return false;
    const auto it = state.savedOrders.find(ValuePlace(path, change.name));
    return it != state.savedOrders.end() && it->second > change.order;
}

State& Global() {
    static State state;
    return state;
}

// The bytes a change sets.
const std::string& DataOf(const State& state, const std::string& path, const HKEY__::Change& change) {
    if (!change.inBase)
        return change.data;
    return hive::Hive::FindValue(*state.base.FindKey(path), change.name)->data;
}

// Copies into the open handles' changes the bytes they share with the base,
// before the base changes.
void KeepBaseData(State& state) {
    for (const auto& handle : state.handles) {
        for (auto& change : handle->changes) {
            if (change.inBase)
                change.data = DataOf(state, handle->path, change);
            change.inBase = false;
        }
    }
}

// Applies a change to a hive; true when the hive changed. With `take`, the
// change's data is moved, not copied (the change is being saved and then
// dropped).
bool Apply(hive::Hive& hive, const std::string& path, HKEY__::Change& change, bool take) {
    const bool hadSection = hive.FindKey(path) != nullptr;
    hive::Key& key = hive.AddKey(path);
    if (change.createKey)
        return !hadSection;
    const hive::Value* old = hive::Hive::FindValue(key, change.name);
    if (old && old->type == change.type && old->data == change.data)
        return !hadSection;
    hive::Hive::SetValue(key, change.name, change.type, take ? std::move(change.data) : change.data);
    return true;
}

void AddOverlayKey(State& state, std::string path) {
    while (state.overlayKeys.insert(path).second) {
        const auto slash = path.rfind('\\');
        if (slash == std::string::npos)
            break;
        path.resize(slash);
    }
}

void AddToOverlay(State& state, const std::string& path, const HKEY__::Change& change) {
    AddOverlayKey(state, path);
    if (!change.createKey)
        state.overlayValues[ValuePlace(path, change.name)] = &change;
}

void RebuildOverlay(State& state) {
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
    state.overlayValues.clear();
    state.overlayKeys.clear();
    for (const auto& step : steps) {
        if (!Superseded(state, *step.path, *step.change))
            AddToOverlay(state, *step.path, *step.change);
    }
}

enum class HiveRead { Ok, Broken, Failed };

// The file's hive: empty when there is no file (*stamp none), and when it
// breaks the grammar (HiveRead::Broken). The text is parsed as it is read,
// never held whole.
HiveRead ReadHive(hive::Hive& hive, std::optional<FileStamp>& stamp) {
    hive = hive::Hive();
    stamp.reset();
    FileStamp read;
    std::optional<hive::Hive> parsed;
    switch (posix::ReadInPieces(
        HiveFilePath(), [&](const posix::PieceReader& reader) { parsed = hive::Parse(reader); }, &read)) {
    case ReadResult::Missing:
        return HiveRead::Ok;
    case ReadResult::Failed:
        return HiveRead::Failed;
    case ReadResult::Ok:
        break;
    }
    stamp = read;
    if (!parsed)
        return HiveRead::Broken;
    hive = std::move(*parsed);
    return HiveRead::Ok;
}

// Brings the base up to the file, reading it only when it changed since it
// was read. False when it cannot be read. A broken file leaves the base as
// this process last knew it; it is set aside only by a caller that may
// write, and only under the lock, where it cannot race with another copy's
// save.
// True when the base is the file the path names as it stands now.
bool BaseIsTheFile(const State& state, const std::string& path, const std::optional<FileStamp>& now) {
    return state.baseFile && state.basePath == path && *state.baseFile == now;
}

void TakeAsBase(State& state, hive::Hive hive, const std::string& path, const std::optional<FileStamp>& stamp) {
    KeepBaseData(state);
    state.base = std::move(hive);
    state.baseFile = stamp;
    state.basePath = path;
}

bool Refresh(State& state, bool canWrite) {
    const std::string path = HiveFilePath();
    if (BaseIsTheFile(state, path, posix::StampOf(path)))
        return true;
    hive::Hive hive;
    std::optional<FileStamp> stamp;
    HiveRead read = ReadHive(hive, stamp);
    if (read == HiveRead::Broken && canWrite) {
        HiveLock lock(true);
        if (lock.ok()) {
            read = ReadHive(hive, stamp);
            if (read == HiveRead::Broken)
                posix::SetAside(HiveFilePath());
        }
    }
    if (read == HiveRead::Failed) {
        ReportUnreadable(state, std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    if (read == HiveRead::Broken) {
        // What this process read before stays its view, so a file broken
        // while the program ran still gets the session's values at exit (in
        // a new file, the broken one set aside).
        state.baseFile.reset();
        return true;
    }
    TakeAsBase(state, std::move(hive), path, stamp);
    return true;
}

// On failure, *error is the reason.
LONG Save(State& state, HKEY__& handle, int* error) {
    HiveLock lock(true);
    if (!lock.ok()) {
        *error = lock.error();
        return ERROR_CANTWRITE;
    }
    if (posix::HiveFileState() == HiveFile::ForeignLink) {
        *error = EPERM; // a link put there since the key was opened
        return ERROR_CANTWRITE;
    }
    const std::string path = HiveFilePath();
    posix::RemoveLeftovers(path);
    // The base is the file as it stands when nothing replaced it since it
    // was read: then it is not read again.
    const std::optional<FileStamp> now = posix::StampOf(path);
    hive::Hive hive;
    bool existed = now.has_value();
    // The base changes below. The handle being saved is out of the list
    // already: its shared bytes are dealt with in the loop.
    KeepBaseData(state);
    const bool fromBase = BaseIsTheFile(state, path, now);
    if (fromBase) {
        hive = std::move(state.base);
    } else {
        std::optional<FileStamp> stamp;
        const HiveRead read = ReadHive(hive, stamp);
        if (read == HiveRead::Failed) {
            *error = errno;
            return ERROR_CANTWRITE;
        }
        existed = stamp.has_value();
        if (read == HiveRead::Broken) {
            if (!posix::SetAside(path)) {
                *error = errno;
                return ERROR_CANTWRITE; // never write over a broken file
            }
            existed = false;
        }
    }
    // From here the base is what this save makes of it.
    state.baseFile.reset();
    bool changed = !existed;
    std::vector<const HKEY__::Change*> applied;
    for (auto& change : handle.changes) {
        if (Superseded(state, handle.path, change))
            continue;
        if (change.inBase && fromBase) {
            // The hive is the base, which holds the value: no change of this
            // handle before this one touched it, or it would not be shared.
            applied.push_back(&change);
            continue;
        }
        if (change.inBase)
            change.data = DataOf(state, handle.path, change); // the base is still the file as it was
        changed = Apply(hive, handle.path, change, true) || changed;
        applied.push_back(&change);
    }
    if (changed) {
        // The first file, made when a first run creates its key, holds keys
        // and no values: a crash can lose nothing of it that the next run
        // would not make again, so it is not worth a flush to disk before the
        // window shows. A torn copy of it reads as broken and is set aside, as
        // any other.
        const bool holdsValues = std::any_of(hive.Keys().begin(), hive.Keys().end(),
                                             [](const hive::Key& key) { return !key.values.empty(); });
        const bool durable = existed || holdsValues;
        const int failed = posix::ReplaceFile(
            path, [&](const posix::TextSink& sink) { return hive::Serialize(hive, sink); }, durable);
        if (failed != 0) {
            state.base = std::move(hive);
            *error = failed;
            return ERROR_CANTWRITE;
        }
    }
    for (const HKEY__::Change* change : applied) {
        if (!change->createKey)
            state.savedOrders[ValuePlace(handle.path, change->name)] = change->order;
    }
    TakeAsBase(state, std::move(hive), path, posix::StampOf(path));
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
    return hive::NamesEqual(path, kRootName) || state.overlayKeys.count(path) != 0 || state.base.KeyExists(path);
}

struct ViewValue {
    DWORD type;
    const std::string* data;
};

// A value as the process sees it: the last change of an open handle, else
// the base's.
std::optional<ViewValue> FindViewValue(const State& state, HKEY key, const char* name) {
    const std::string& path = IsRoot(key) ? std::string(kRootName) : key->path;
    const std::string valueName = name ? name : "";
    if (const auto it = state.overlayValues.find(ValuePlace(path, valueName)); it != state.overlayValues.end())
        return ViewValue{it->second->type, &DataOf(state, path, *it->second)};
    const hive::Key* found = state.base.FindKey(path);
    const hive::Value* value = found ? hive::Hive::FindValue(*found, valueName) : nullptr;
    if (!value)
        return std::nullopt;
    return ViewValue{value->type, &value->data};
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
    if (file == HiveFile::ForeignLink) {
        // Root with another user's HOME: that user's link could point at any
        // file root may write.
        ReportForeignLink(state);
        return ERROR_ACCESS_DENIED;
    }
    if (file == HiveFile::Other) {
        ReportUnreadable(state, std::strerror(EISDIR));
        return ERROR_ACCESS_DENIED;
    }
    if (file == HiveFile::Regular) {
        if (const int problem = posix::ReadProblem(); problem != 0) {
            ReportUnreadable(state, std::strerror(problem));
            return ERROR_ACCESS_DENIED;
        }
    }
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
        handle->changes.push_back(std::move(change));
        AddToOverlay(state, path, handle->changes.back());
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
    const std::optional<ViewValue> value = FindViewValue(state, key, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // A value of 4 GiB or more has no size a DWORD can report: it is never
    // copied, and the size reported is the largest there is.
    const std::size_t needed = value->data->size();
    constexpr std::size_t kLargest = 0xFFFFFFFFu;
    const auto reported = static_cast<DWORD>(std::min(needed, kLargest));
    if (type)
        *type = value->type;
    if (!data) {
        if (size)
            *size = reported;
        return needed > kLargest ? ERROR_MORE_DATA : ERROR_SUCCESS;
    }
    if (needed > *size) {
        *size = reported;
        return ERROR_MORE_DATA;
    }
    std::copy(value->data->begin(), value->data->end(), data);
    *size = reported;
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
    const std::string_view bytes(data ? reinterpret_cast<const char*>(data) : "", data ? size : 0);
    // Shared with the base only while no open handle has a change of the
    // value pending, so that the base is what this handle's save starts from.
    const hive::Key* baseKey = state.base.FindKey(handle->path);
    const hive::Value* old = baseKey ? hive::Hive::FindValue(*baseKey, valueName) : nullptr;
    if (old && old->type == type && old->data == bytes &&
        state.overlayValues.count(ValuePlace(handle->path, change.name)) == 0)
        change.inBase = true;
    else
        change.data.assign(bytes);
    handle->changes.push_back(std::move(change));
    AddToOverlay(state, handle->path, handle->changes.back());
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
    RebuildOverlay(state);
    return rc;
}

} // namespace os
