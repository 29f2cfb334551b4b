// Windows ends a session with messages to the windows (WM_QUERYENDSESSION,
// WM_ENDSESSION), not with signals: the window layer handles those, and there
// is no handle to watch.
#include "os/session.h"

namespace os {

WaitHandle SessionEndHandle() { return -1; }

} // namespace os
