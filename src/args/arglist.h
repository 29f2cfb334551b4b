// The argument model behind the response file: one engine argument a line, in
// the order the pages add them, and only the ones that differ from a default.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/cstring.h"

class CArg {
public:
    virtual ~CArg() = default;
    // Writes this argument as one complete line.
    virtual void Write(std::ostream& out) = 0;

    const char* m_pszName = nullptr; // a string literal; neither copied nor owned
    bool m_bSwitch = false;
    bool m_bIndexed = false;
    int m_nIndex = 0;

protected:
    // Shared by both kinds: only the way the value is printed differs.
    template <class Value> void WriteLine(std::ostream& out, const Value& value) const {
        if (m_bSwitch)
            out << m_pszName << std::endl;
        else if (m_bIndexed)
            out << m_pszName << " " << m_nIndex << " " << value << std::endl;
        else
            out << m_pszName << " " << value << std::endl;
    }
};

class CIntArg : public CArg {
public:
    ~CIntArg() override = default;
    void Write(std::ostream& out) override { WriteLine(out, m_nValue); }

    int m_nValue = 0;
};

// The text of a value up to its first line break (CR or LF) or NUL: a stored
// value may hold any byte, and a second line would be a second option.
std::string FirstLineOf(const std::string& value);

class CStringArg : public CArg {
public:
    ~CStringArg() override = default;
    void Write(std::ostream& out) override { WriteLine(out, FirstLineOf(m_strValue)); }

    std::string m_strValue;
};

class CArgList {
public:
    CArgList() = default;
    ~CArgList();
    CArgList(const CArgList&) = delete;
    CArgList& operator=(const CArgList&) = delete;

    void AddSwitch(const char* name, bool value, bool defaultValue);
    void AddInt(const char* name, int value, int defaultValue);
    // A string counts by its first line (FirstLineOf), also against its
    // default.
    void AddString(const char* name, const CString& value, const char* defaultValue);
    void AddIndexedString(const char* name, int index, const CString& value, const char* defaultValue);

    // Every argument in insertion order; the stream's state is not examined.
    void WriteAll(std::ostream& out);

    std::vector<std::unique_ptr<CArg>> m_args;
};
