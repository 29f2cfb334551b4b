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
    long long magnitude = 0;
    const long long limit = LLONG_MAX / 10;
    for (; IsDigit(*p); ++p) {
        if (magnitude > limit)
            return false;
        magnitude = magnitude * 10 + (*p - '0');
    }
    while (IsSpace(*p))
        ++p;
    if (*p != '\0')
        return false;
    const long long result = negative ? -magnitude : magnitude;
    if (result < min || result > max)
        return false;
    value = result;
    return true;
}

std::string IntToText(long long value) { return std::to_string(value); }
