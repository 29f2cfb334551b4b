// The machine registry as the Windows settings tests see it: a fixture that
// starts and ends each test without the front end's key, and direct reads
// and writes that go around the code under test.
#pragma once

#if !defined(_WIN32)
#error "support/win32_registry.h is for the Windows tests"
#endif

#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

inline constexpr char kCompanyKey[] = "Software\\Team Corvane";
inline constexpr char kFrontendKey[] = "Software\\Team Corvane\\cvfrontend";

struct RawValue {
    DWORD type = REG_NONE;
    std::string data;
};

inline bool RunningUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

inline bool KeyPresent(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// A value of the front end's key, read straight from the registry.
inline std::optional<RawValue> ReadRaw(const char* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    LONG rc = ::RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (rc == ERROR_SUCCESS) {
        value.data.resize(size);
        rc = ::RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.data.data()), &size);
        value.data.resize(size);
    }
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

inline void WriteRaw(const char* name, DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                               static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
}

inline void DeleteRaw(const char* name) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFrontendKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(::RegDeleteValueA(key, name), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

// Where the 32-bit builds of a standard user kept their settings.
inline constexpr char kVirtualStoreCompanyKey[] =
    "Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\WOW6432Node\\Team Corvane";
inline constexpr char kVirtualStoreKey[] =
    "Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\WOW6432Node\\Team Corvane\\cvfrontend";

// Gives a key the DACL of an SDDL text ("D:P(A;;KR;;;WD)": everyone may
// read it, nobody may change it). The owner may always change the DACL.
inline bool SetKeyDacl(HKEY root, const char* path, REGSAM view, const char* sddl) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path, 0, WRITE_DAC | view, &key) != ERROR_SUCCESS)
        return false;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool set = false;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr)) {
        set = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        ::LocalFree(descriptor);
    }
    ::RegCloseKey(key);
    return set;
}

inline constexpr char kReadOnlyDacl[] = "D:P(A;;KR;;;WD)";
inline constexpr char kOpenDacl[] = "D:P(A;;KA;;;WD)";

inline void CreateKey(HKEY root, const char* path, REGSAM view = 0) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | view, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS)
        << path;
    ::RegCloseKey(key);
}

// A string value at any root and view, straight from or to the registry.
inline std::optional<std::string> ReadString(HKEY root, const char* path, const char* name, REGSAM view = 0) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char value[4096] = {};
    DWORD size = sizeof value - 1;
    DWORD type = REG_NONE;
    const LONG got = ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    if (got != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    return std::string(value);
}

inline void WriteString(HKEY root, const char* path, const char* name, const std::string& text, REGSAM view = 0) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | view, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS)
        << path;
    EXPECT_EQ(::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
}

// What a standard user meets: the machine's key, and the company key that
// would hold a new one, can be read and not changed. (Wine still lets a key
// be created below a read-only one.)
inline void RefuseMachineKeys() {
    CreateKey(HKEY_LOCAL_MACHINE, kCompanyKey);
    if (KeyPresent(HKEY_LOCAL_MACHINE, kFrontendKey)) {
        ASSERT_TRUE(SetKeyDacl(HKEY_LOCAL_MACHINE, kFrontendKey, 0, kReadOnlyDacl));
    }
    ASSERT_TRUE(SetKeyDacl(HKEY_LOCAL_MACHINE, kCompanyKey, 0, kReadOnlyDacl));
}

// Gone from the machine hive (both views), from the user's, where a wrong
// root would have put it, and from the user's VirtualStore; a read-only
// DACL a test set is lifted first.
inline void DeleteFrontendKey() {
    SetKeyDacl(HKEY_LOCAL_MACHINE, kCompanyKey, 0, kOpenDacl);
    SetKeyDacl(HKEY_LOCAL_MACHINE, kFrontendKey, 0, kOpenDacl);
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kCompanyKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kVirtualStoreCompanyKey);
    HKEY software32 = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &software32) ==
        ERROR_SUCCESS) {
        ::RegDeleteTreeA(software32, "Team Corvane");
        ::RegCloseKey(software32);
    }
}

// Each test starts without the key and leaves none behind. The tests change
// the machine's registry, so they run only in a Wine prefix (the build's own)
// unless CVF_TESTS_MAY_CHANGE_HKLM=1 says that this Windows may be changed.
class MachineRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* allowed = std::getenv("CVF_TESTS_MAY_CHANGE_HKLM");
        if (!RunningUnderWine() && !(allowed && std::string(allowed) == "1"))
            GTEST_SKIP() << "changes HKEY_LOCAL_MACHINE: runs under Wine or with CVF_TESTS_MAY_CHANGE_HKLM=1";
        DeleteFrontendKey();
        ASSERT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kFrontendKey));
        ASSERT_FALSE(KeyPresent(HKEY_CURRENT_USER, kFrontendKey));
    }
    void TearDown() override {
        if (!IsSkipped())
            DeleteFrontendKey();
    }
};

} // namespace test
