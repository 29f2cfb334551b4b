/*
 * Reads decimal text in two ways and writes it in one. TextToInt takes what it can and saturates,
 * while ParseWholeNumber accepts the whole text or refuses it. Both use the character tests below,
 * so the locale has no influence.
 */
#include "base/number.h"

#include <climits>

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

int TextToInt(const char* text) {
    if (!text)
        return 0;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Accumulate as a negative magnitude so INT_MIN needs no special case.
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 - (*p - '0');
        // One past INT_MIN is enough to remember an overflow: "3000000000" is held at -2147483649,
        // negated to 2147483649 and returned as INT_MAX. The bound also keeps the next
        // multiplication within long long.
        if (value < static_cast<long long>(INT_MIN) - 1)
            value = static_cast<long long>(INT_MIN) - 1; // keep it bounded; saturated below
    }
    if (!negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ParseWholeNumber(const char* text, long long min, long long max, long long& value) {
    if (!text)
        return false;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!IsDigit(*p))
        return false;
    // The magnitude of LLONG_MIN is one more than LLONG_MAX.
    const unsigned long long bound = static_cast<unsigned long long>(LLONG_MAX) + 1;
    unsigned long long magnitude = 0;
    for (; IsDigit(*p); ++p) {
        // Checked before multiplying, so the unsigned product cannot wrap. A magnitude equal to
        // bound / 10 may still take a final digit up to 8; the check after the addition refuses 9.
        if (magnitude > bound / 10) // the next digit would pass the bound anyway
            return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
        if (magnitude > bound)
            return false;
    }
    while (IsSpace(*p))
        ++p;
    // "12 " passes; "12a" and "1 2" stop here.
    if (*p != '\0')
        return false;
    if (!negative && magnitude == bound)
        return false;
    // LLONG_MIN is named directly because its magnitude does not fit in a long long to be negated.
    const long long result = negative ? (magnitude == bound ? LLONG_MIN : -static_cast<long long>(magnitude))
                                      : static_cast<long long>(magnitude);
    if (result < min || result > max)
        return false;
    // Assigned only after the last check, so a refused text leaves the caller's value as it was.
    value = result;
    return true;
}

std::string IntToText(long long value) { return std::to_string(value); }
