// The Windows tests' own reach to text outside the ANSI code page: UTF-8 in
// the test, the wide calls at the system, as the program does it.
#pragma once

#if !defined(_WIN32)
#error "support/win32/unicode.h is for the Windows tests"
#endif

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "base/utf16.h"

namespace test::win32 {

inline std::wstring W(const std::string& utf8) { return text::Utf16FromUtf8<wchar_t>(utf8); }

// A control's text as the window holds it, in UTF-8.
inline std::string Shown(HWND control) {
    std::wstring text(4096, L'\0');
    const LRESULT length = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text::Utf8FromUtf16(text);
}

inline void MakeFolder(const std::string& path) { CreateDirectoryW(W(path).c_str(), nullptr); }

inline void MakeFile(const std::string& path) {
    HANDLE file = CreateFileW(W(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
}

inline bool Exists(const std::string& path) { return GetFileAttributesW(W(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// The stand-in program copied to path.
inline void CopyFakeTo(const std::string& path) {
    EXPECT_TRUE(CopyFileW(W(CVF_FAKEPROG).c_str(), W(path).c_str(), FALSE)) << path;
}

// A variable of the environment children inherit, in UTF-16, for a scope.
class ScopedWideEnv {
public:
    ScopedWideEnv(const wchar_t* name, const std::string& value) : m_name(name) {
        std::wstring old(32768, L'\0');
        const DWORD length = GetEnvironmentVariableW(name, old.data(), static_cast<DWORD>(old.size()));
        if (length > 0 && length < old.size())
            m_old = old.substr(0, length);
        SetEnvironmentVariableW(name, W(value).c_str());
    }
    ~ScopedWideEnv() { SetEnvironmentVariableW(m_name, m_old ? m_old->c_str() : nullptr); }
    ScopedWideEnv(const ScopedWideEnv&) = delete;
    ScopedWideEnv& operator=(const ScopedWideEnv&) = delete;

private:
    const wchar_t* m_name;
    std::optional<std::wstring> m_old;
};

} // namespace test::win32
