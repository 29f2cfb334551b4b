// Text to number and back, as the option pages and the data exchange need it.
#pragma once

#include <string>

// Leading white space is skipped, then an optional sign and decimal digits are
// read; reading stops at the first other character. A text without leading
// digits gives 0. Values outside the int range saturate to INT_MIN / INT_MAX
// instead of being undefined. This is the program's only text-to-int routine.
int TextToInt(const char* text);

// Strict parse for the numeric data exchange: optional white space, optional
// sign, at least one digit, optional trailing white space, nothing else, and
// within [min, max]. Returns false when the text is not such a number.
bool ParseWholeNumber(const char* text, long long min, long long max, long long& value);

std::string IntToText(long long value);
