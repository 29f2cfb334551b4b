// The platform's BOOL: an int, TRUE or FALSE. Both layers and the code above
// them use it where an operation's result is a BOOL.
#pragma once

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
