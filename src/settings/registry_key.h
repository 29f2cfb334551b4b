// CRegistryKey: one registry key handle and the record of the last call made
// through it. The only code that calls the registry.
#pragma once

#include "base/bool.h"
#include "base/cstring.h"
#include "base/object.h"
#include "os/registry.h"

// The registry calls CRegistryKey makes: the platform's own, unless a test
// puts a stand-in in their place at run time.
struct RegistryCalls {
    decltype(&os::RegOpenKeyExA) open;
    decltype(&os::RegCreateKeyExA) create;
    decltype(&os::RegQueryValueExA) query;
    decltype(&os::RegSetValueExA) set;
    decltype(&os::RegCloseKey) close;
};

// The calls every CRegistryKey makes from now on; null for the platform's.
// Only tests give others.
void UseRegistryCalls(const RegistryCalls* calls);

class CRegistryKey : public CObject {
public:
    explicit CRegistryKey(HKEY root);
    ~CRegistryKey() override;

    // Each returns TRUE exactly when its registry call returned ERROR_SUCCESS.

    // Opens root\path with all access and, on success, closes it again. Part
    // of the wrapper's interface; the settings store opens its key once
    // instead, so only tests call it.
    BOOL KeyExists(HKEY root, const char* path);
    // Creates root\path, or opens it when present; the key stays open.
    BOOL Create(HKEY root, const char* path);
    // Opens root\path with all access; remembers the path even on failure.
    BOOL Open(HKEY root, const char* path);
    void Close();
    // Stores text and its NUL as a REG_SZ value.
    BOOL WriteString(const char* name, const char* text);
    // Reads a value whole, whatever its length or type, and assigns its data
    // up to the first NUL (or the data's end) to dest; a REG_DWORD or
    // REG_QWORD value as its number in decimal. Never takes more than
    // the buffer it gave, whatever size the registry reports. dest is left
    // alone on failure.
    BOOL ReadString(const char* name, CString& dest);
    // A number as a REG_DWORD value (four bytes, little-endian).
    BOOL WriteNumber(const char* name, DWORD number);
    // Reads a REG_DWORD value into dest; any other type or size fails
    // (ERROR_INVALID_DATA) and leaves dest alone.
    BOOL ReadNumber(const char* name, int& dest);

    // The record of the last call; the handle in use.
    LONG m_lResult = ERROR_SUCCESS;
    DWORD m_dwType = 0;
    DWORD m_dwSize = 0;
    HKEY m_hKey;
    CString m_strPath;

    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
};
