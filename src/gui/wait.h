// Waiting for a child program while the windows stay painted.
#pragma once

#include <cstdint>

namespace gui {

// Returns when the handle (a process descriptor on POSIX) is signalled. The
// windows keep painting and answering the desktop; input and close requests
// that arrive meanwhile are dropped, not replayed; a busy cursor shows; no
// window's enabled state changes. A handle of -1 returns at once.
void WaitWhileResponsive(std::intptr_t handle);

} // namespace gui
