#include "settings/settings_store.h"

#include "settings/registry_key.h"

const char* const kSettingsKeyPath = "Software\\Team Corvane\\cvfrontend\\";

bool LoadSettingValues(const SettingBinding* table, std::size_t count) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    if (!key.KeyExists(HKEY_LOCAL_MACHINE, kSettingsKeyPath)) {
        // First run: an empty key for the save at exit to fill. The wrapper's
        // destructor closes what Create opened.
        key.Create(HKEY_LOCAL_MACHINE, kSettingsKeyPath);
        return false;
    }
    key.Open(HKEY_LOCAL_MACHINE, kSettingsKeyPath);
    for (std::size_t i = 0; i < count; ++i)
        key.ReadString(table[i].name, *table[i].field);
    key.Close();
    return true;
}

void SaveSettingValues(const SettingBinding* table, std::size_t count) {
    CRegistryKey key(HKEY_LOCAL_MACHINE);
    // A key that could not be made at start, or was removed since, is not
    // made here.
    if (!key.KeyExists(HKEY_LOCAL_MACHINE, kSettingsKeyPath))
        return;
    key.Open(HKEY_LOCAL_MACHINE, kSettingsKeyPath);
    for (std::size_t i = 0; i < count; ++i)
        key.WriteString(table[i].name, *table[i].field);
    key.Close();
}
