// The load and save of the persistent paths: the walk of the value table over
// one registry key. The caller supplies the table, binding each value name to
// the field that holds its text, in the order they are read and written.
#pragma once

#include <cstddef>

#include "base/cstring.h"

struct SettingBinding {
    const char* name;
    CString* field;
};

// The key under HKEY_LOCAL_MACHINE, passed with its trailing backslash.
extern const char* const kSettingsKeyPath;

// At start. The key is the machine's; when all access to it is refused and
// the platform has a per-user root (Windows: HKEY_CURRENT_USER), the same
// path there, for this run's load and save. When the key is missing it is
// created and seeded from what other builds left (os::SeedSettingsKey);
// with nothing to seed from, nothing is read (false). Otherwise each value
// is read into its field in table order; a value that cannot be read leaves
// its field as it was. True when the values were read: the caller then shows
// them.
bool LoadSettingValues(const SettingBinding* table, std::size_t count);

// At exit, once the fields hold what the controls show. Writes every value in
// table order, empty ones as empty strings, when the key the load chose
// exists; nothing at all when it does not.
void SaveSettingValues(const SettingBinding* table, std::size_t count);
