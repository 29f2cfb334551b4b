// The program's UTF-8 text as the wide calls take it, and back.
#pragma once

#if !defined(_WIN32)
#error "os/win32/wide.h is Windows code"
#endif

#include <string>
#include <string_view>

#include "base/utf16.h"

namespace os::win32 {

inline std::wstring Wide(std::string_view utf8) { return text::Utf16FromUtf8<wchar_t>(utf8); }
inline std::string Utf8(std::wstring_view wide) { return text::Utf8FromUtf16(wide); }

} // namespace os::win32
