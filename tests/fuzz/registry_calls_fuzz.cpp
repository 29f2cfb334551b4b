// The registry calls over the settings file, driven by any bytes: each op
// picks a call (open, create, set, query, close on three handle slots; a
// second process's save; the file broken or removed from outside) and its
// operands, and every answer is checked against a small model of what the
// registry promises: a query sees the last change of any open handle, else
// the file as this process last read or saved it; a close saves only that
// handle's changes, merged into the file as it stands, and a later change
// of this process to a value is never undone by an older one; the file on
// disk always parses to the model's values.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "os/posix/hive.h"
#include "os/posix/hive_file.h"
#include "os/registry.h"

namespace {

using namespace os;

const char* const kPath = "Software\\Team Corvane\\cvfrontend\\";
const char* const kFullPath = "HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend";
// Names that fold alike, names the file must quote, the default value, and
// one the file cannot hold.
const char* const kNames[] = {"ExeName",     "exename", "EXENAME", "IWADPath",   "a\"b",
                              "back\\slash", "",        "[x]=y",   "line\nbreak"};
const DWORD kTypes[] = {REG_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, 0x1234};
constexpr int kSlots = 3;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string Bytes() {
        const std::size_t length = Byte() % 40;
        std::string bytes;
        while (bytes.size() < length && !Done())
            bytes += static_cast<char>(Byte());
        return bytes;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

std::string Folded(std::string name) {
    for (char& c : name)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}

struct Value {
    DWORD type = REG_NONE;
    std::string data;
};
using Values = std::map<std::string, Value>; // by folded name

// The key's state somewhere: whether it is there, and its values.
struct KeyState {
    bool present = false;
    Values values;
};

struct Change {
    std::uint64_t order;
    bool createKey;
    std::string name; // folded
    Value value;
};

struct Handle {
    HKEY key = nullptr;
    bool writable = false;
    std::vector<Change> changes;
};

enum class FileKind { Missing, Sound, Broken };

struct Model {
    FileKind file = FileKind::Missing;
    KeyState inFile;
    KeyState base; // what the process last read or saved
    std::optional<Handle> slots[kSlots];
    std::uint64_t nextOrder = 1;
    std::map<std::string, std::uint64_t> savedOrders;

    bool Superseded(const Change& change) const {
        if (change.createKey)
            return false;
        const auto it = savedOrders.find(change.name);
        return it != savedOrders.end() && it->second > change.order;
    }
    // The last live change to a value among the open handles.
    const Change* LastChange(const std::string& name) const {
        const Change* last = nullptr;
        for (const auto& slot : slots) {
            if (!slot)
                continue;
            for (const Change& change : slot->changes)
                if (!change.createKey && change.name == name && !Superseded(change) &&
                    (!last || change.order > last->order))
                    last = &change;
        }
        return last;
    }
    bool OverlayHasKey() const {
        for (const auto& slot : slots)
            if (slot)
                for (const Change& change : slot->changes)
                    if (!Superseded(change))
                        return true;
        return false;
    }
    bool KeyVisible() const { return base.present || OverlayHasKey(); }
    std::optional<Value> View(const std::string& name) const {
        if (const Change* change = LastChange(name))
            return change->value;
        const auto it = base.values.find(name);
        if (it == base.values.end())
            return std::nullopt;
        return it->second;
    }
    // What an open does to the base: the file read again; a broken one is
    // set aside by an open that may write, and the base stays.
    void Refresh(bool canWrite) {
        if (file == FileKind::Broken) {
            if (canWrite) {
                file = FileKind::Missing;
                inFile = KeyState();
            }
            return;
        }
        base = inFile;
    }
    // A save of these changes into the file as it stands.
    void SaveChanges(const std::vector<Change>& changes, bool apply) {
        KeyState next = file == FileKind::Sound ? inFile : KeyState();
        for (const Change& change : changes) {
            if (apply && Superseded(change))
                continue;
            next.present = true;
            if (!change.createKey)
                next.values[change.name] = change.value;
        }
        if (apply)
            for (const Change& change : changes)
                if (!change.createKey && !Superseded(change))
                    savedOrders[change.name] = change.order;
        file = FileKind::Sound;
        inFile = next;
    }
};

std::string HiveFile() { return HiveFilePath(); }

// The file parses to exactly the model's values for the key.
void CheckFile(const Model& model) {
    std::ifstream in(HiveFile(), std::ios::binary);
    if (model.file == FileKind::Missing) {
        CVF_FUZZ_CHECK(!in.good());
        return;
    }
    if (model.file == FileKind::Broken)
        return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto hive = hive::Parse(text);
    CVF_FUZZ_CHECK(hive.has_value());
    const hive::Key* key = hive->FindKey(kFullPath);
    CVF_FUZZ_CHECK((key != nullptr) == model.inFile.present);
    if (!key)
        return;
    CVF_FUZZ_CHECK(key->values.size() == model.inFile.values.size());
    for (const hive::Value& value : key->values) {
        const auto it = model.inFile.values.find(Folded(value.name));
        CVF_FUZZ_CHECK(it != model.inFile.values.end());
        CVF_FUZZ_CHECK(it->second.type == value.type && it->second.data == value.data);
    }
}

LONG SetValue(HKEY key, const std::string& name, const Value& value) {
    return RegSetValueExA(key, name.c_str(), 0, value.type, reinterpret_cast<const unsigned char*>(value.data.data()),
                          static_cast<DWORD>(value.data.size()));
}

// A second copy of the program saves one value: a forked child makes the
// key if need be, sets the value and closes, and ends without running this
// process's destructors.
void SecondProcessSaves(Model& model, const std::string& name, const Value& value) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        HKEY key = nullptr;
        LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
        if (rc == ERROR_SUCCESS)
            rc = SetValue(key, name, value);
        if (rc == ERROR_SUCCESS)
            rc = RegCloseKey(key);
        ::_exit(rc == ERROR_SUCCESS ? 0 : 1);
    }
    CVF_FUZZ_CHECK(pid > 0);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR); // libFuzzer's timer rings
    CVF_FUZZ_CHECK(waited == pid);
    CVF_FUZZ_CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Its own open found a broken file and set it aside; then its save.
    if (model.file == FileKind::Broken) {
        model.file = FileKind::Missing;
        model.inFile = KeyState();
    }
    model.SaveChanges({Change{0, true, "", {}}, Change{0, false, Folded(name), value}}, false);
}

void WriteRaw(const std::string& text) {
    std::ofstream out(HiveFile(), std::ios::binary | std::ios::trunc);
    out << text;
}

void Open(Model& model, Input& in, bool create) {
    const int slot = in.Byte() % kSlots;
    if (model.slots[slot])
        return;
    const bool writable = create || (in.Byte() & 1) != 0;
    const REGSAM access = writable ? KEY_ALL_ACCESS : KEY_READ;
    HKEY key = nullptr;
    LONG rc;
    if (create) {
        DWORD disposition = 0;
        rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                             &disposition);
        model.Refresh(true);
        const bool existed = model.KeyVisible();
        CVF_FUZZ_CHECK(rc == ERROR_SUCCESS);
        CVF_FUZZ_CHECK(disposition == (existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY));
        Handle handle{key, true, {}};
        if (!existed)
            handle.changes.push_back(Change{model.nextOrder++, true, "", {}});
        model.slots[slot] = handle;
        return;
    }
    rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, access, &key);
    model.Refresh(writable);
    if (!model.KeyVisible()) {
        CVF_FUZZ_CHECK(rc == ERROR_FILE_NOT_FOUND && key == nullptr);
        return;
    }
    CVF_FUZZ_CHECK(rc == ERROR_SUCCESS && key != nullptr);
    model.slots[slot] = Handle{key, writable, {}};
}

void Set(Model& model, Input& in) {
    auto& slot = model.slots[in.Byte() % kSlots];
    const std::string name = kNames[in.Byte() % std::size(kNames)];
    const Value value{kTypes[in.Byte() % std::size(kTypes)], in.Bytes()};
    if (!slot)
        return;
    const LONG rc = SetValue(slot->key, name, value);
    if (!slot->writable) {
        CVF_FUZZ_CHECK(rc == ERROR_ACCESS_DENIED);
        return;
    }
    if (name.find('\n') != std::string::npos) {
        CVF_FUZZ_CHECK(rc == ERROR_INVALID_PARAMETER);
        return;
    }
    CVF_FUZZ_CHECK(rc == ERROR_SUCCESS);
    slot->changes.push_back(Change{model.nextOrder++, false, Folded(name), value});
}

void Query(Model& model, Input& in) {
    const auto& slot = model.slots[in.Byte() % kSlots];
    const std::string name = kNames[in.Byte() % std::size(kNames)];
    const DWORD room = in.Byte() % 48;
    if (!slot)
        return;
    std::string buffer(room, '\x5a');
    DWORD size = room;
    DWORD type = 0xdead;
    const LONG rc = RegQueryValueExA(slot->key, name.c_str(), nullptr, &type,
                                     reinterpret_cast<unsigned char*>(buffer.data()), &size);
    const std::optional<Value> expected = model.View(Folded(name));
    if (!expected) {
        CVF_FUZZ_CHECK(rc == ERROR_FILE_NOT_FOUND);
        return;
    }
    CVF_FUZZ_CHECK(type == expected->type);
    CVF_FUZZ_CHECK(size == expected->data.size());
    if (room < expected->data.size()) {
        CVF_FUZZ_CHECK(rc == ERROR_MORE_DATA);
        CVF_FUZZ_CHECK(buffer == std::string(room, '\x5a')); // the buffer untouched
        return;
    }
    CVF_FUZZ_CHECK(rc == ERROR_SUCCESS);
    CVF_FUZZ_CHECK(buffer.substr(0, size) == expected->data);
    CVF_FUZZ_CHECK(buffer.substr(size) == std::string(room - size, '\x5a')); // nothing past the data
}

void Close(Model& model, int index) {
    auto& slot = model.slots[index];
    if (!slot)
        return;
    const Handle handle = *slot;
    slot.reset();
    const LONG rc = RegCloseKey(handle.key);
    CVF_FUZZ_CHECK(rc == ERROR_SUCCESS);
    if (handle.changes.empty())
        return;
    model.SaveChanges(handle.changes, true);
    model.base = model.inFile;
    CheckFile(model);
}

// A settings folder of the harness's own, emptied before each input: what
// earlier inputs set aside or left is gone.
void Setup() {
    static std::string folder;
    if (folder.empty()) {
        char made[] = "/tmp/cvf-fuzz-registry-XXXXXX";
        CVF_FUZZ_CHECK(::mkdtemp(made) != nullptr);
        folder = made;
        ::setenv("XDG_CONFIG_HOME", made, 1);
    }
    std::filesystem::remove_all(folder + "/cvfrontend");
    std::filesystem::create_directories(folder + "/cvfrontend");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input starts with no file and a process that has just read that.
    Setup();
    Model model;
    {
        HKEY probe = nullptr;
        CVF_FUZZ_CHECK(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPath, 0, KEY_READ, &probe) == ERROR_FILE_NOT_FOUND);
    }
    Input in(data, size);
    int forks = 0;
    while (!in.Done()) {
        switch (in.Byte() % 9) {
        case 0:
            Open(model, in, false);
            break;
        case 1:
            Open(model, in, true);
            break;
        case 2:
        case 3:
            Set(model, in);
            break;
        case 4:
            Query(model, in);
            break;
        case 5:
            Close(model, in.Byte() % kSlots);
            break;
        case 6: {
            const std::string name = kNames[in.Byte() % (std::size(kNames) - 1)];
            const Value value{kTypes[in.Byte() % std::size(kTypes)], in.Bytes()};
            if (forks++ < 2) {
                SecondProcessSaves(model, name, value);
                CheckFile(model);
            }
            break;
        }
        case 7:
            WriteRaw("REGEDIT4\n[HKEY_LOCAL_MACHINE\\broken\n");
            model.file = FileKind::Broken;
            break;
        case 8:
            std::filesystem::remove(HiveFile());
            model.file = FileKind::Missing;
            model.inFile = KeyState();
            break;
        }
    }
    for (int i = 0; i < kSlots; ++i)
        Close(model, i);
    return 0;
}
