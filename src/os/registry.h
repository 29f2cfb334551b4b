// The registry calls the settings wrapper makes, in the platform's own shape:
// handles, result codes and the size-in, size-out query.
//
// The names are the platform's; code calls them as os::RegOpenKeyExA and so
// on. On Windows the handles, codes and rights are the real registry's, and
// the calls take UTF-8 over its wide calls; on POSIX this header declares
// them with the same values,
// over a hive kept in a text file (os/posix/hive.h). A POSIX handle sees the
// file as it was when a key was last opened in this process, plus every
// change this process made since; the changes a handle made are written to
// the file when that handle is closed. They are in namespace os as well.
#pragma once

#if defined(_WIN32)

#include <windows.h>

namespace os {
using ::DWORD;
using ::HKEY;
using ::LONG;
using ::RegCloseKey;
using ::REGSAM;

// The registry's calls with UTF-8 names and text, made through its wide
// calls, so that no value is cut to the ANSI code page. A string value is
// read as the text it shows, with a NUL: REG_SZ as stored, REG_EXPAND_SZ
// with its variables expanded, REG_MULTI_SZ its strings joined by blanks;
// other types as stored; *type is the value's own. Setting a REG_SZ or
// REG_EXPAND_SZ text that is what the stored value reads as (a number in
// decimal) leaves the value as it is, type and data: what the user did not
// change is kept.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition);
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, unsigned char* data, DWORD* size);
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const unsigned char* data, DWORD size);
} // namespace os

#else

#include <cstdint>

using DWORD = std::uint32_t;
using LONG = std::int32_t;

namespace os {

using DWORD = ::DWORD;
using LONG = ::LONG;
using REGSAM = DWORD;

struct HKEY__;
using HKEY = HKEY__*;

// The only root the program uses. Like the platform's predefined keys it is
// a fixed value, always valid, and closing it does nothing.
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Result codes.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_CANTWRITE = 1013; // the hive file could not be saved

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights. Any right that changes something needs a hive that can be
// written.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creation options and dispositions. Volatile keys are not offered.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens root\subKey. ERROR_FILE_NOT_FOUND when the key does not exist;
// ERROR_ACCESS_DENIED when a right that writes is asked for and the hive
// cannot be written (its folder, or the file: one without any write
// permission counts as read-only, for root too), or when the hive cannot be
// read at all. *result is NULL on failure. A hive file that is a symbolic
// link is read and saved through the link.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Opens root\subKey, creating it (and, implicitly, its parents) when it is
// missing; a created key is in the file once the handle is closed, values or
// not. `keyClass` and `security` are accepted and ignored.
LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                     const void* security, HKEY* result, DWORD* disposition);

// Reads a value (name NULL or "" is the key's default value). With `data`
// NULL only the type and size are reported. A buffer smaller than the value
// gives ERROR_MORE_DATA and the size needed in *size, the buffer untouched.
// A missing value gives ERROR_FILE_NOT_FOUND. The data is returned exactly as
// stored: a string value need not end in a NUL.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, unsigned char* data, DWORD* size);

// Stores `size` bytes as the value's data. Visible to this process at once,
// written to the file when `key` is closed.
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const unsigned char* data, DWORD size);

// Ends the handle and saves its changes under the hive's lock: merged into
// the file as it stands at that moment, so a second copy of the program that
// saved meanwhile keeps every value this handle did not set.
// ERROR_CANTWRITE when the file could not be saved; the handle is closed all
// the same.
LONG RegCloseKey(HKEY key);

} // namespace os

using os::ERROR_ACCESS_DENIED;
using os::ERROR_CANTWRITE;
using os::ERROR_FILE_NOT_FOUND;
using os::ERROR_INVALID_HANDLE;
using os::ERROR_INVALID_PARAMETER;
using os::ERROR_MORE_DATA;
using os::ERROR_SUCCESS;
using os::HKEY;
using os::HKEY_LOCAL_MACHINE;
using os::KEY_ALL_ACCESS;
using os::KEY_CREATE_SUB_KEY;
using os::KEY_QUERY_VALUE;
using os::KEY_READ;
using os::KEY_SET_VALUE;
using os::KEY_WRITE;
using os::REG_BINARY;
using os::REG_CREATED_NEW_KEY;
using os::REG_DWORD;
using os::REG_EXPAND_SZ;
using os::REG_MULTI_SZ;
using os::REG_NONE;
using os::REG_OPENED_EXISTING_KEY;
using os::REG_OPTION_NON_VOLATILE;
using os::REG_QWORD;
using os::REG_SZ;
using os::RegCloseKey;
using os::RegCreateKeyExA;
using os::RegOpenKeyExA;
using os::RegQueryValueExA;
using os::REGSAM;
using os::RegSetValueExA;

#endif
