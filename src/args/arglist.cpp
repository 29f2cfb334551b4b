/*
 * Collects engine options as heap-allocated entries and later writes them one to a line. The Add
 * methods return before allocating when a value equals its default, so they store just the
 * differences, and WriteAll prints these in insertion order. Strings are cut to their first line
 * before they are compared or stored.
 */
#include "args/arglist.h"

#include <string_view>
#include <utility>

std::string FirstLineOf(const std::string& value) {
    // The explicit length 3 keeps the leading NUL in the search set; with no match, npos makes
    // substr return everything.
    return value.substr(0, value.find_first_of(std::string_view("\0\r\n", 3)));
}

// First to last, as they were added (a vector leaves its order open).
CArgList::~CArgList() {
    for (auto& arg : m_args)
        arg.reset();
}

void CArgList::AddSwitch(const char* name, bool value, bool defaultValue) {
    if (value == defaultValue)
        return;
    auto arg = std::make_unique<CIntArg>();
    arg->m_pszName = name;
    // The entry's presence is the whole message: m_nValue stays 0 and is not printed.
    arg->m_bSwitch = true;
    m_args.push_back(std::move(arg));
}

void CArgList::AddInt(const char* name, int value, int defaultValue) {
    if (value == defaultValue)
        return;
    auto arg = std::make_unique<CIntArg>();
    arg->m_pszName = name;
    arg->m_nValue = value;
    m_args.push_back(std::move(arg));
}

void CArgList::AddString(const char* name, const CString& value, const char* defaultValue) {
    std::string line = FirstLineOf(value.str());
    // With an empty default, "\nabc" is cut to "" and adds nothing.
    if (line == defaultValue)
        return;
    auto arg = std::make_unique<CStringArg>();
    arg->m_pszName = name;
    arg->m_strValue = std::move(line);
    m_args.push_back(std::move(arg));
}

void CArgList::AddIndexedString(const char* name, int index, const CString& value, const char* defaultValue) {
    std::string line = FirstLineOf(value.str());
    if (line == defaultValue)
        return;
    auto arg = std::make_unique<CStringArg>();
    arg->m_pszName = name;
    arg->m_nIndex = index;
    arg->m_bIndexed = true;
    arg->m_strValue = std::move(line);
    m_args.push_back(std::move(arg));
}

void CArgList::WriteAll(std::ostream& out) {
    for (const auto& arg : m_args)
        if (arg)
            arg->Write(out);
}
