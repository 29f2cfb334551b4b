// CRegistryKey: one registry key handle and the record of the last call made
// through it. The only code that calls the registry.
#pragma once

#include "base/bool.h"
#include "base/cstring.h"
#include "base/object.h"
#include "os/registry.h"

class CRegistryKey : public CObject {
public:
    explicit CRegistryKey(HKEY root);
    ~CRegistryKey() override;

    // Each returns TRUE exactly when its registry call returned ERROR_SUCCESS.

    // Opens root\path with all access and, on success, closes it again.
    BOOL KeyExists(HKEY root, const char* path);
    // Creates root\path, or opens it when present; the key stays open.
    BOOL Create(HKEY root, const char* path);
    // Opens root\path with all access; remembers the path even on failure.
    BOOL Open(HKEY root, const char* path);
    void Close();
    // Stores text and its NUL as a REG_SZ value.
    BOOL WriteString(const char* name, const char* text);
    // Reads a value whole, whatever its length or type, and assigns its data
    // up to the first NUL (or the data's end) to dest. dest is left alone on
    // failure.
    BOOL ReadString(const char* name, CString& dest);

    // The record of the last call; the handle in use.
    LONG m_lResult = ERROR_SUCCESS;
    DWORD m_dwType = 0;
    DWORD m_dwSize = 0;
    HKEY m_hKey;
    CString m_strPath;

    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
};
