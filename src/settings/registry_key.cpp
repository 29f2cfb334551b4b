#include "settings/registry_key.h"

#include <cstring>
#include <vector>

namespace {
// What the first read tries; longer values are read again at their size.
constexpr DWORD kFirstReadSize = 200;
} // namespace

CRegistryKey::CRegistryKey(HKEY root) : m_hKey(root) {}

CRegistryKey::~CRegistryKey() { Close(); }

BOOL CRegistryKey::KeyExists(HKEY root, const char* path) {
    m_lResult = os::RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    m_dwType = 0;
    m_dwSize = 0;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    Close();
    return TRUE;
}

BOOL CRegistryKey::Create(HKEY root, const char* path) {
    DWORD disposition = 0;
    m_lResult = os::RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hKey,
                                    &disposition);
    m_dwType = 0;
    m_dwSize = 0;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryKey::Open(HKEY root, const char* path) {
    m_strPath = path;
    m_lResult = os::RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    m_dwType = 0;
    m_dwSize = 0;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

void CRegistryKey::Close() {
    if (m_hKey)
        os::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

BOOL CRegistryKey::WriteString(const char* name, const char* text) {
    const auto size = static_cast<DWORD>(std::strlen(text) + 1);
    m_lResult = os::RegSetValueExA(m_hKey, name, 0, REG_SZ, reinterpret_cast<const unsigned char*>(text), size);
    m_dwSize = size;
    m_dwType = REG_SZ;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryKey::ReadString(const char* name, CString& dest) {
    unsigned char first[kFirstReadSize];
    std::vector<unsigned char> larger;
    unsigned char* data = first;
    m_dwSize = kFirstReadSize;
    m_lResult = os::RegQueryValueExA(m_hKey, name, nullptr, &m_dwType, data, &m_dwSize);
    // A value longer than the first buffer is read again at the size the
    // registry reported, so that long paths survive a restart.
    while (m_lResult == ERROR_MORE_DATA) {
        larger.resize(m_dwSize);
        data = larger.data();
        m_lResult = os::RegQueryValueExA(m_hKey, name, nullptr, &m_dwType, data, &m_dwSize);
    }
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    // Data written by another program need not end in a NUL: stop at its end.
    const auto* text = reinterpret_cast<const char*>(data);
    const auto* nul = static_cast<const char*>(std::memchr(text, '\0', m_dwSize));
    dest = CString(std::string_view(text, nul ? static_cast<std::size_t>(nul - text) : m_dwSize));
    return TRUE;
}
