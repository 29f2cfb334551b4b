// One hive, one root, no other build's copy: nothing to fall back to or seed
// from.
#include "os/settings_root.h"

namespace os {

HKEY UserSettingsRoot() { return nullptr; }

bool SeedSettingsKey(HKEY, HKEY, const char*) { return false; }

} // namespace os
