/*
 * Answers the five registry calls from maps in memory and notes each call with its arguments and
 * result. Reset has to run before the code under test, because it puts the table of these
 * functions in place. Each function starts a Call with Begin, works on the one shared State and
 * returns through Record, which stores the call and then runs the hook. A handle leads to its
 * path, and the folded path leads to the key's values. Nothing takes a lock, so calls must come
 * from one thread at a time.
 */
#include "support/recording_registry.h"

#include <cstring>
#include <map>
#include <memory>

namespace test::registry {
namespace {

// A handle of this registry's own; the program sees it as an os::HKEY.
struct Handle {
    // Kept as the caller wrote it, so that a test sees the original spelling; folding happens at
    // lookup.
    std::string path;
};

// The object's address serves as the key. It stays the same when the vector of handles grows,
// since only the unique_ptr moves.
os::HKEY AsKey(const std::unique_ptr<Handle>& handle) { return reinterpret_cast<os::HKEY>(handle.get()); }

// Keys and value names without regard to ASCII case, as the registry has it.
std::string Folded(std::string text) {
    // Only A to Z change; bytes outside ASCII stay as they are, whatever the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "Software\App\" becomes "software\app". Only one trailing backslash is taken off.
std::string KeyName(std::string path) {
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return Folded(path);
}

struct StoredValue {
    os::DWORD type;
    // For a string this includes the terminating null.
    std::string data;
};

struct State {
    std::vector<Call> calls;
    std::function<void(const Call&)> hook;
    std::map<std::string, std::map<std::string, StoredValue>> keys;
    std::vector<std::unique_ptr<Handle>> handles;
};

State& Global() {
    static State state;
    return state;
}

// The hook gets the stored entry by reference. If it makes registry calls itself, the vector may
// grow and move that entry, so it must not use its argument afterwards.
os::LONG Record(Call call) {
    State& state = Global();
    state.calls.push_back(call);
    if (state.hook)
        state.hook(state.calls.back());
    return call.result;
}

// Compares addresses without following key, so an unknown or closed handle simply gives an empty
// path.
std::string PathOf(os::HKEY key) {
    for (const auto& handle : Global().handles)
        if (AsKey(handle) == key)
            return handle->path;
    return {};
}

// Needed beside PathOf, because a known handle may have an empty path as well.
bool Known(os::HKEY key) {
    for (const auto& handle : Global().handles)
        if (AsKey(handle) == key)
            return true;
    return false;
}

Call Begin(const char* function, os::HKEY root = nullptr, const char* subKey = nullptr) {
    Call call;
    call.function = function;
    call.rootIsMachine = root == os::HKEY_LOCAL_MACHINE;
    call.subKey = subKey ? subKey : "";
    return call;
}

os::HKEY NewHandle(const std::string& path) {
    Global().handles.push_back(std::make_unique<Handle>(Handle{path}));
    return AsKey(Global().handles.back());
}

} // namespace

namespace {
os::LONG RegOpenKeyExA(os::HKEY root, const char* subKey, os::DWORD options, os::REGSAM access, os::HKEY* result);
os::LONG RegCreateKeyExA(os::HKEY root, const char* subKey, os::DWORD reserved, char* keyClass, os::DWORD options,
                         os::REGSAM access, const void* security, os::HKEY* result, os::DWORD* disposition);
os::LONG RegQueryValueExA(os::HKEY key, const char* name, os::DWORD* reserved, os::DWORD* type, unsigned char* data,
                          os::DWORD* size);
os::LONG RegSetValueExA(os::HKEY key, const char* name, os::DWORD reserved, os::DWORD type, const unsigned char* data,
                        os::DWORD size);
os::LONG RegCloseKey(os::HKEY key);

// Filled in by position, so the order has to match the members of RegistryCalls.
const RegistryCalls kRecordingCalls = {RegOpenKeyExA, RegCreateKeyExA, RegQueryValueExA, RegSetValueExA, RegCloseKey};
} // namespace

const std::vector<Call>& Calls() { return Global().calls; }
void OnCall(std::function<void(const Call&)> hook) { Global().hook = std::move(hook); }
// Open handles are kept: one from before the reset can still be closed, but a query through it
// fails until its key exists again.
void Reset() {
    UseRegistryCalls(&kRecordingCalls);
    Global().calls.clear();
    Global().hook = nullptr;
    Global().keys.clear();
}
void Store(const std::string& path, const std::string& name, const std::string& text) {
    // The terminator counts towards the size, so "abc" is stored as 4 bytes. The key is made if
    // missing, and an earlier value of that name is replaced.
    Global().keys[KeyName(path)][Folded(name)] = {os::REG_SZ, text + '\0'};
}
bool KeyStored(const std::string& path) { return Global().keys.count(KeyName(path)) != 0; }

namespace {

using namespace os;

os::LONG RegOpenKeyExA(os::HKEY root, const char* subKey, os::DWORD /*options*/, os::REGSAM access, os::HKEY* result) {
    Call call = Begin("RegOpenKeyExA", root, subKey);
    // The access mask is only noted for the test; no call is refused because of it.
    call.access = access;
    *result = nullptr;
    if (root != HKEY_LOCAL_MACHINE || !KeyStored(call.subKey))
        call.result = ERROR_FILE_NOT_FOUND;
    else
        *result = NewHandle(call.subKey);
    return Record(call);
}

os::LONG RegCreateKeyExA(os::HKEY root, const char* subKey, os::DWORD /*reserved*/, char* /*keyClass*/,
                         os::DWORD options, os::REGSAM access, const void* /*security*/, os::HKEY* result,
                         os::DWORD* disposition) {
    Call call = Begin("RegCreateKeyExA", root, subKey);
    call.access = access;
    call.options = options;
    *result = nullptr;
    if (root != HKEY_LOCAL_MACHINE) {
        call.result = ERROR_INVALID_HANDLE;
        return Record(call);
    }
    // Asked before the next line, which would make the answer always true.
    const bool existed = KeyStored(call.subKey);
    // The lookup itself adds an empty key if there is none and leaves existing values alone.
    // Parent keys are not made: creating "a\b" does not store "a".
    Global().keys[KeyName(call.subKey)];
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(call.subKey);
    return Record(call);
}

os::LONG RegQueryValueExA(os::HKEY key, const char* name, os::DWORD* /*reserved*/, os::DWORD* type, unsigned char* data,
                          os::DWORD* size) {
    Call call = Begin("RegQueryValueExA");
    call.keyPath = PathOf(key);
    call.name = name ? name : "";
    const auto found = Global().keys.find(KeyName(call.keyPath));
    // A known handle can still lack its key, when Reset has cleared the keys since it was opened.
    if (!Known(key) || found == Global().keys.end()) {
        call.result = ERROR_INVALID_HANDLE;
        return Record(call);
    }
    const auto value = found->second.find(Folded(call.name));
    if (value == found->second.end()) {
        call.result = ERROR_FILE_NOT_FOUND;
        return Record(call);
    }
    if (type)
        *type = value->second.type;
    const auto needed = static_cast<DWORD>(value->second.data.size());
    // For the 4 bytes of "abc", a buffer of 3 gives ERROR_MORE_DATA and is left untouched, and a
    // null data pointer succeeds. Both report 4 through size, so a caller can ask for the size
    // first and then read.
    if (data && size && *size < needed)
        call.result = ERROR_MORE_DATA;
    else if (data)
        std::memcpy(data, value->second.data.data(), needed);
    if (size)
        *size = needed;
    return Record(call);
}

os::LONG RegSetValueExA(os::HKEY key, const char* name, os::DWORD /*reserved*/, os::DWORD type,
                        const unsigned char* data, os::DWORD size) {
    Call call = Begin("RegSetValueExA");
    call.keyPath = PathOf(key);
    call.name = name ? name : "";
    call.type = type;
    // Takes exactly size bytes, embedded nulls included, and notes them even when the call then
    // fails.
    call.data.assign(reinterpret_cast<const char*>(data), size);
    if (!Known(key) || !KeyStored(call.keyPath))
        call.result = ERROR_INVALID_HANDLE;
    else
        Global().keys[KeyName(call.keyPath)][Folded(call.name)] = {type, call.data};
    return Record(call);
}

os::LONG RegCloseKey(os::HKEY key) {
    Call call = Begin("RegCloseKey");
    // Looked up before the erase below, after which the path is gone.
    call.keyPath = PathOf(key);
    // The root was never handed out by NewHandle, so closing it succeeds without touching the
    // list.
    if (key == HKEY_LOCAL_MACHINE)
        return Record(call);
    auto& handles = Global().handles;
    for (auto it = handles.begin(); it != handles.end(); ++it) {
        if (AsKey(*it) == key) {
            handles.erase(it);
            return Record(call);
        }
    }
    // Reached for a handle that is not open, such as one closed a second time.
    call.result = ERROR_INVALID_HANDLE;
    return Record(call);
}

} // namespace

} // namespace test::registry
