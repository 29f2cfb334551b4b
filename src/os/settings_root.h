// Where the program's settings key lives for a user the machine's key
// refuses, and what a key made new starts with.
#pragma once

#include "os/registry.h"

namespace os {

// The root whose key of the same path a run uses when the machine's key
// refuses all access (a standard user, an administrator not elevated); null
// where there is no such root (POSIX: one hive file, which the user owns).
HKEY UserSettingsRoot();

// Fills `key`, just made under root\path, with the values and subkeys of the
// first that exists of the places where other builds kept the same settings.
// True when one was copied; false, with no registry call, where there are
// none.
bool SeedSettingsKey(HKEY key, HKEY root, const char* path);

} // namespace os
