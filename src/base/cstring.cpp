/*
 * Searches and slices the text through std::string, turning its npos into -1 and clamping
 * positions and counts instead of letting substr throw.
 */
#include "base/cstring.h"

#include <algorithm>

namespace {
std::size_t Clamp(int n, std::size_t size) {
    // Tested before the cast, which would turn -1 into a huge size.
    if (n < 0)
        return 0;
    return std::min(static_cast<std::size_t>(n), size);
}
} // namespace

int CString::ReverseFind(char ch) const {
    const auto pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(char ch) const {
    const auto pos = m_str.find(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int n) const { return CString(m_str.substr(0, Clamp(n, m_str.size()))); }

CString CString::Mid(int first) const { return CString(m_str.substr(Clamp(first, m_str.size()))); }

CString CString::Mid(int first, int count) const {
    const std::size_t start = Clamp(first, m_str.size());
    // For "abcde", Mid(3, 10) clamps the count to 2 and gives "de".
    return CString(m_str.substr(start, Clamp(count, m_str.size() - start)));
}
