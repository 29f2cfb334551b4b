// The end of the desktop session, as signals: a logout or `kill` sends
// SIGTERM, a closed terminal SIGHUP, Ctrl+C SIGINT.
#pragma once

#include "os/process.h"

namespace os {

// From the first call on, SIGTERM, SIGHUP and SIGINT no longer end the
// process; each makes the returned handle readable (and it stays readable),
// so that an event loop can end the program in order. -1 when the platform
// cannot offer that; the signals then keep their usual effect.
WaitHandle SessionEndHandle();

} // namespace os
