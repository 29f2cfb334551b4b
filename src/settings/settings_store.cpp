#include "settings/settings_store.h"

#include "os/settings_root.h"
#include "settings/registry_key.h"

const char* const kSettingsKeyPath = "Software\\Team Corvane\\cvfrontend\\";

namespace {

void Read(CRegistryKey& key, const SettingBinding& row) {
    if (CString* const* text = std::get_if<CString*>(&row.field))
        key.ReadString(row.name, **text);
    else
        key.ReadNumber(row.name, *std::get<int*>(row.field));
}

void Write(CRegistryKey& key, const SettingBinding& row) {
    if (CString* const* text = std::get_if<CString*>(&row.field))
        key.WriteString(row.name, **text);
    else
        key.WriteNumber(row.name, static_cast<DWORD>(*std::get<int*>(row.field)));
}

} // namespace

SettingsStore::SettingsStore()
    : m_root(HKEY_LOCAL_MACHINE), m_key(std::make_unique<CRegistryKey>(HKEY_LOCAL_MACHINE)) {}
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

SettingsStore SettingsStore::Load(std::span<const SettingBinding> table) {
    SettingsStore store;
    CRegistryKey& key = *store.m_key;
    if (!key.Open(store.m_root, kSettingsKeyPath)) {
        // First run: an empty key for the save at exit to fill.
        bool made = key.Create(store.m_root, kSettingsKeyPath);
        // A user the machine's key refuses keeps the settings in a key of
        // their own, rather than none at all.
        const HKEY user = os::UserSettingsRoot();
        bool existed = false;
        if (!made && key.m_lResult == ERROR_ACCESS_DENIED && user) {
            store.m_root = user;
            existed = key.Open(user, kSettingsKeyPath);
            made = !existed && key.Create(user, kSettingsKeyPath);
        }
        // A new key starts with what an administrator or an earlier build
        // left elsewhere, and shows it: read through the handle that made it.
        if (!existed && (!made || !os::SeedSettingsKey(key.m_hKey, store.m_root, kSettingsKeyPath))) {
            key.Close();
            return store;
        }
    }
    for (const SettingBinding& row : table)
        Read(key, row);
    key.Close();
    store.m_valuesRead = true;
    return store;
}

void SettingsStore::Save(std::span<const SettingBinding> table) {
    CRegistryKey& key = *m_key;
    // A key that could not be made at start, or was removed since, is not
    // made here.
    if (!key.Open(m_root, kSettingsKeyPath))
        return;
    for (const SettingBinding& row : table)
        Write(key, row);
    key.Close();
}
