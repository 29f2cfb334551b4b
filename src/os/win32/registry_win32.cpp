// The settings' registry calls in UTF-8 over the registry's wide calls, and
// the text each value type reads as.
#include "os/registry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "os/win32/wide.h"

namespace os {

namespace {

// A name as the wide call takes it; NULL stays NULL (the default value).
struct WideName {
    explicit WideName(const char* name) : present(name != nullptr), text(name ? win32::Wide(name) : std::wstring()) {}
    const wchar_t* get() const { return present ? text.c_str() : nullptr; }
    bool present;
    std::wstring text;
};

struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

std::optional<StoredValue> ReadStored(HKEY key, const wchar_t* name, LONG* result) {
    StoredValue value;
    DWORD size = 0;
    LONG rc = ::RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        value.data.resize(size);
        rc = ::RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size);
        if (rc == ERROR_SUCCESS) {
            value.data.resize(size);
            break;
        }
    }
    *result = rc;
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// String data as its UTF-16 units (an odd last byte dropped).
std::wstring UnitsOf(const std::vector<BYTE>& data) {
    std::wstring units(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), data.data(), units.size() * sizeof(wchar_t));
    return units;
}

// Up to the first NUL, or the data's end where another program stored none.
std::wstring FirstString(const std::vector<BYTE>& data) {
    std::wstring units = UnitsOf(data);
    units.resize(std::wcslen(units.c_str()));
    return units;
}

std::wstring Expanded(const std::wstring& text) {
    const DWORD needed = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0)
        return text;
    std::wstring out(needed, L'\0');
    const DWORD got = ::ExpandEnvironmentStringsW(text.c_str(), out.data(), needed);
    if (got == 0 || got > needed)
        return text;
    out.resize(got - 1);
    return out;
}

template <class Number> std::string Decimal(const std::vector<BYTE>& data) {
    Number number = 0;
    if (data.size() < sizeof number)
        return std::string();
    std::memcpy(&number, data.data(), sizeof number);
    return std::to_string(number);
}

bool IsString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A string value as the text a field shows: REG_EXPAND_SZ expanded,
// REG_MULTI_SZ joined by blanks.
std::string TextOf(const StoredValue& value) {
    if (value.type == REG_EXPAND_SZ)
        return win32::Utf8(Expanded(FirstString(value.data)));
    if (value.type != REG_MULTI_SZ)
        return win32::Utf8(FirstString(value.data));
    std::string joined;
    const std::wstring units = UnitsOf(value.data);
    for (std::size_t at = 0; at < units.size() && units[at] != L'\0';) {
        const std::size_t end = std::min(units.find(L'\0', at), units.size());
        if (!joined.empty())
            joined += ' ';
        joined += win32::Utf8(std::wstring_view(units).substr(at, end - at));
        at = end + 1;
    }
    return joined;
}

// What the query hands back: a string value's text and its NUL, any other
// type's data as stored (REG_DWORD's four bytes).
std::string DataOf(const StoredValue& value) {
    if (IsString(value.type))
        return TextOf(value) + '\0';
    return std::string(value.data.begin(), value.data.end());
}

// The text the settings read a value as (CRegistryKey::ReadString): a
// number in decimal, other data up to its first NUL.
std::string ShownText(const StoredValue& value) {
    if (IsString(value.type))
        return TextOf(value);
    if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD))
        return Decimal<DWORD>(value.data);
    if (value.type == REG_QWORD && value.data.size() == sizeof(unsigned long long))
        return Decimal<unsigned long long>(value.data);
    const std::string data(value.data.begin(), value.data.end());
    return data.substr(0, data.find('\0'));
}

} // namespace

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
    const WideName path(subKey);
    return ::RegOpenKeyExW(root, path.get(), options, access, result);
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition) {
    const WideName path(subKey);
    WideName className(keyClass);
    return ::RegCreateKeyExW(root, path.get(), reserved, className.present ? className.text.data() : nullptr, options,
                             access, static_cast<SECURITY_ATTRIBUTES*>(const_cast<void*>(security)), result,
                             disposition);
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, unsigned char* data, DWORD* size) {
    if (reserved)
        return ERROR_INVALID_PARAMETER;
    LONG rc = ERROR_SUCCESS;
    const std::optional<StoredValue> stored = ReadStored(key, WideName(name).get(), &rc);
    if (!stored)
        return rc;
    if (type)
        *type = stored->type;
    const std::string text = DataOf(*stored);
    const auto needed = static_cast<DWORD>(text.size());
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, text.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const unsigned char* data, DWORD size) {
    const WideName wideName(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ::RegSetValueExW(key, wideName.get(), reserved, type, data, size);
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string text(bytes, data ? strnlen(bytes, size) : 0);
    // A value that still reads as this text is what the user saw and left.
    LONG rc = ERROR_SUCCESS;
    if (const std::optional<StoredValue> stored = ReadStored(key, wideName.get(), &rc);
        stored && ShownText(*stored) == text)
        return ERROR_SUCCESS;
    const std::wstring wide = win32::Wide(text);
    return ::RegSetValueExW(key, wideName.get(), reserved, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                            static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

} // namespace os
