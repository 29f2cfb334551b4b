#include "settings/settings_store.h"

#include "os/settings_root.h"
#include "settings/registry_key.h"

const char* const kSettingsKeyPath = "Software\\Team Corvane\\cvfrontend\\";

namespace {
// The root of this run's key, chosen at start and kept for the save at exit.
HKEY g_hSettingsRoot = HKEY_LOCAL_MACHINE;
} // namespace

bool LoadSettingValues(const SettingBinding* table, std::size_t count) {
    HKEY root = HKEY_LOCAL_MACHINE;
    CRegistryKey key(root);
    bool exists = key.KeyExists(root, kSettingsKeyPath);
    if (!exists) {
        // First run: an empty key for the save at exit to fill. The wrapper's
        // destructor closes what Create opened.
        bool made = key.Create(root, kSettingsKeyPath);
        // A user the machine's key refuses keeps the settings in a key of
        // their own, rather than none at all.
        const HKEY user = os::UserSettingsRoot();
        if (!made && key.m_lResult == ERROR_ACCESS_DENIED && user) {
            root = user;
            exists = key.KeyExists(root, kSettingsKeyPath);
            made = !exists && key.Create(root, kSettingsKeyPath);
        }
        g_hSettingsRoot = root;
        // A new key starts with what an administrator or an earlier build
        // left elsewhere, and shows it.
        if (!exists && (!made || !os::SeedSettingsKey(key.m_hKey, root, kSettingsKeyPath)))
            return false;
        key.Close();
    }
    g_hSettingsRoot = root;
    key.Open(root, kSettingsKeyPath);
    for (std::size_t i = 0; i < count; ++i)
        key.ReadString(table[i].name, *table[i].field);
    key.Close();
    return true;
}

void SaveSettingValues(const SettingBinding* table, std::size_t count) {
    const HKEY root = g_hSettingsRoot;
    CRegistryKey key(root);
    // A key that could not be made at start, or was removed since, is not
    // made here.
    if (!key.KeyExists(root, kSettingsKeyPath))
        return;
    key.Open(root, kSettingsKeyPath);
    for (std::size_t i = 0; i < count; ++i)
        key.WriteString(table[i].name, *table[i].field);
    key.Close();
}
