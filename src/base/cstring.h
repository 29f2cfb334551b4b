// CString: the program's counted narrow string. Every path and text field is
// one. Text is UTF-8 on Linux; lengths and positions count bytes.
#pragma once

#include <string>
#include <string_view>

// Wraps one std::string, so copies are independent and a null state does not exist: where a const
// char* is taken, null counts as empty text.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {}
    // Keeps NULs inside the text, whereas the const char* constructor stops at the first one.
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // The text with its terminating NUL, as LPCTSTR is in the platform's class.
    operator const char*() const { return m_str.c_str(); }
    // The pointer belongs to this object: changing or destroying the string can invalidate it.
    const char* c_str() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator=(const char* text) {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text) {
        // Appending a null pointer to a std::string is undefined, so null leaves the text
        // unchanged.
        if (text)
            m_str += text;
        return *this;
    }
    CString& operator+=(char ch) {
        m_str += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_str + (b ? b : "")); }
    // The conditional yields a plain pointer; b.m_str on the right is what makes this a string
    // concatenation.
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_str); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_str + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_str); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // An exact overload for const char* is needed because the implicit pointer conversion would
    // otherwise compete with the CString comparison. A null b equals an empty string.
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    // Swapped so that the overload above handles null here too.
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }

private:
    std::string m_str;
};
