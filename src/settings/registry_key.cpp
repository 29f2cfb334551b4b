#include "settings/registry_key.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// What the first read tries; longer values are read again at their size.
constexpr DWORD kFirstReadSize = 200;
// The platform's code for data of the wrong type or size.
constexpr LONG kInvalidData = 13;

const RegistryCalls kPlatformCalls = {os::RegOpenKeyExA, os::RegCreateKeyExA, os::RegQueryValueExA, os::RegSetValueExA,
                                      os::RegCloseKey};
const RegistryCalls* g_calls = &kPlatformCalls;

const RegistryCalls& Calls() { return *g_calls; }

std::uint64_t LittleEndian(const std::string& bytes) {
    std::uint64_t number = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    return number;
}

} // namespace

void UseRegistryCalls(const RegistryCalls* calls) { g_calls = calls ? calls : &kPlatformCalls; }

CRegistryKey::CRegistryKey(HKEY root) : m_hKey(root) {}

CRegistryKey::~CRegistryKey() { Close(); }

BOOL CRegistryKey::KeyExists(HKEY root, const char* path) {
    m_lResult = Calls().open(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    m_dwType = 0;
    m_dwSize = 0;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    Close();
    return TRUE;
}

BOOL CRegistryKey::Create(HKEY root, const char* path) {
    DWORD disposition = 0;
    m_lResult =
        Calls().create(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_hKey, &disposition);
    m_dwType = 0;
    m_dwSize = 0;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryKey::Open(HKEY root, const char* path) {
    m_strPath = path;
    m_lResult = Calls().open(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    m_dwType = 0;
    m_dwSize = 0;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

void CRegistryKey::Close() {
    if (m_hKey)
        Calls().close(m_hKey);
    m_hKey = nullptr;
}

BOOL CRegistryKey::WriteString(const char* name, const char* text) {
    const auto size = static_cast<DWORD>(std::strlen(text) + 1);
    m_lResult = Calls().set(m_hKey, name, 0, REG_SZ, reinterpret_cast<const unsigned char*>(text), size);
    m_dwSize = size;
    m_dwType = REG_SZ;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryKey::ReadString(const char* name, CString& dest) {
    // The text is read straight into the string that becomes dest, so a long
    // value is held once, not twice.
    std::string data(kFirstReadSize, '\0');
    m_dwSize = kFirstReadSize;
    m_lResult =
        Calls().query(m_hKey, name, nullptr, &m_dwType, reinterpret_cast<unsigned char*>(data.data()), &m_dwSize);
    // A value longer than the buffer is read again at the size the registry
    // reported, so that long paths survive a restart; a size that does not
    // grow would never end.
    while (m_lResult == ERROR_MORE_DATA && m_dwSize > data.size()) {
        data.assign(m_dwSize, '\0');
        m_lResult =
            Calls().query(m_hKey, name, nullptr, &m_dwType, reinterpret_cast<unsigned char*>(data.data()), &m_dwSize);
    }
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    // What the registry says it returned, never past the buffer; data written
    // by another program need not end in a NUL: stop at its end.
    data.resize(std::min<std::size_t>(m_dwSize, data.size()));
    const std::size_t nul = data.find('\0');
    // A number set by hand shows as one, not as its bytes.
    if (m_dwType == REG_DWORD && data.size() == 4)
        data = std::to_string(LittleEndian(data));
    else if (m_dwType == REG_QWORD && data.size() == 8)
        data = std::to_string(LittleEndian(data));
    else if (nul != std::string::npos)
        data.resize(nul);
    dest = CString(std::move(data));
    return TRUE;
}

BOOL CRegistryKey::WriteNumber(const char* name, DWORD number) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                                    static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
    m_lResult = Calls().set(m_hKey, name, 0, REG_DWORD, bytes, sizeof bytes);
    m_dwSize = sizeof bytes;
    m_dwType = REG_DWORD;
    return m_lResult == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryKey::ReadNumber(const char* name, int& dest) {
    unsigned char bytes[4] = {};
    m_dwSize = sizeof bytes;
    m_lResult = Calls().query(m_hKey, name, nullptr, &m_dwType, bytes, &m_dwSize);
    if (m_lResult == ERROR_SUCCESS && (m_dwType != REG_DWORD || m_dwSize != sizeof bytes))
        m_lResult = kInvalidData;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    dest = static_cast<int>(static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                            static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24);
    return TRUE;
}
