// The load and save of the persistent values: the walk of the value table
// over one registry key. The caller describes each value once (its name in
// the key and the field it fills); the field's type is the value's: a text as
// a string value, a number (a check box, a count) as a DWORD value.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <variant>

#include "base/cstring.h"
#include "os/registry.h"

class CRegistryKey;

using SettingField = std::variant<CString*, int*>;

struct SettingBinding {
    const char* name;
    SettingField field;
};

// The key under HKEY_LOCAL_MACHINE, passed with its trailing backslash.
extern const char* const kSettingsKeyPath;

// One run's settings: the root its key was found or made under, and the key.
// Made by Load at start, used by Save at exit; the key is open only during
// each of them, once.
class SettingsStore {
public:
    // A store on the machine's root that has read nothing: its Save writes
    // when the key exists.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    // At start. The key is the machine's; when all access to it is refused
    // and the platform has a per-user root (Windows: HKEY_CURRENT_USER), the
    // same path there, for this run's load and save. When the key is missing
    // it is created and seeded from what other builds left
    // (os::SeedSettingsKey); with nothing to seed from, nothing is read.
    // Otherwise each value is read into its field in table order; a value that
    // cannot be read leaves its field as it was.
    static SettingsStore Load(std::span<const SettingBinding> table);
    // True when the load read the values: the caller then shows them.
    bool ValuesRead() const { return m_valuesRead; }

    // At exit, once the fields hold what the controls show. Writes every
    // value in table order, empty texts as empty strings, when the key the
    // load chose exists; nothing at all when it does not (it could not be
    // made at start, or was removed since).
    void Save(std::span<const SettingBinding> table);

    HKEY Root() const { return m_root; }

private:
    HKEY m_root;
    std::unique_ptr<CRegistryKey> m_key;
    bool m_valuesRead = false;
};
