// A registry kept in memory that records every call made to it, put in place
// of the platform's at run time (UseRegistryCalls) by Reset, for the test
// program that checks what the settings code passes to the registry (paths,
// access, value names, order); every other test uses the real file.
//
// It answers as the real calls do: keys by path, a trailing backslash and
// the case of names ignored, sizes in and out, ERROR_MORE_DATA for a small
// buffer, ERROR_FILE_NOT_FOUND for a missing key or value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "os/registry.h"
#include "settings/registry_key.h"

namespace test::registry {

struct Call {
    std::string function; // "RegOpenKeyExA", "RegCreateKeyExA", ...
    bool rootIsMachine = false;
    std::string subKey;  // as passed, for the calls that take a path
    std::string keyPath; // the path the handle in use was opened with
    os::REGSAM access = 0;
    os::DWORD options = 0;
    std::string name; // the value name
    os::DWORD type = 0;
    std::string data; // the bytes written
    os::LONG result = 0;
};

// Every call since the last Reset, in order.
const std::vector<Call>& Calls();
// Called after each call is recorded (for a test to look at the program's
// state at that moment).
void OnCall(std::function<void(const Call&)> hook);
// Puts this registry in place of the platform's for every CRegistryKey, and
// forgets the calls, the keys and the hook.
void Reset();
// A key with a string value, as a previous run would have left it.
void Store(const std::string& path, const std::string& name, const std::string& text);
bool KeyStored(const std::string& path);

} // namespace test::registry
