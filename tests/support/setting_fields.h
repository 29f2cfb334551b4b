// The fifteen persistent fields of one copy of the front end, bound to their
// value names in table order, for the tests of the load and the save.
#pragma once

#include <array>
#include <string>

#include "settings/settings_store.h"

// The fifteen value names of the settings key, in the order the program reads
// and writes them: what the tests expect to find in the file.
inline constexpr std::size_t kSettingValueCount = 15;
inline constexpr const char* kSettingValueNames[kSettingValueCount] = {
    "ExeName",  "IWADPath",  "PWADPath",   "DEHPath",    "CfgPath",    "GFSPath",  "OKLPath", "RespPath",
    "DoomIWAD", "Doom2IWAD", "FDoomIWAD1", "FDoomIWAD2", "CustomIWAD", "SLIGEExe", "BSPExe",
};

namespace test {

struct SettingFields {
    std::array<CString, kSettingValueCount> values;
    std::array<SettingBinding, kSettingValueCount> table;
    SettingFields() {
        for (std::size_t i = 0; i < kSettingValueCount; ++i)
            table[i] = {kSettingValueNames[i], &values[i]};
    }
    SettingFields(const SettingFields&) = delete;
    SettingFields& operator=(const SettingFields&) = delete;
    // Each field its own text: the prefix and the field's place.
    void Fill(const std::string& prefix) {
        for (std::size_t i = 0; i < kSettingValueCount; ++i)
            values[i] = prefix + std::to_string(i);
    }
    // As one run of the program: Save goes through what the last Load chose
    // (without one, the machine's root).
    bool Load() {
        store = SettingsStore::Load(table);
        return store.ValuesRead();
    }
    void Save() { store.Save(table); }
    SettingsStore store;
};

} // namespace test
