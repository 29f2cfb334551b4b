// One hive, one root, no other build's copy: nothing to fall back to or seed
// from. Apart from registry_posix.cpp, so that a test's stand-in registry can
// replace that file alone.
#include "os/settings_root.h"

namespace os {

HKEY UserSettingsRoot() { return nullptr; }

bool SeedSettingsKey(HKEY, HKEY, const char*) { return false; }

} // namespace os
