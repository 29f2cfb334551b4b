// The platform's BOOL: an int, TRUE or FALSE. Both layers and the code above
// them use it where an operation's result is a BOOL. On Windows the names are
// the platform's own (TRUE and FALSE are macros there); elsewhere they are
// declared here with the same values.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
#endif
