// The machine registry as the Windows settings tests see it: a fixture that
// starts and ends each test without the front end's key, and direct reads
// and writes that go around the code under test.
#pragma once

#if !defined(_WIN32)
#error "support/win32_registry.h is for the Windows tests"
#endif

#include <gtest/gtest.h>

#include <windows.h>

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

// Gone from the machine hive, and from the user's, where a wrong root would
// have put it.
inline void DeleteFrontendKey() {
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kCompanyKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompanyKey);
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
    }
    void TearDown() override {
        if (!IsSkipped())
            DeleteFrontendKey();
    }
};

} // namespace test
