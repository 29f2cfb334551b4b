// Waiting for a child program while the windows stay painted.
#pragma once

#include <cstdint>

namespace gui {

// Returns when the handle (a process descriptor on POSIX) is signalled. The
// windows keep painting and answering the desktop; input that arrives
// meanwhile is dropped, not replayed, and no accessibility action changes a
// control; a close request is kept for the end (CloseAfterWait); the windows
// are disabled, as the owner of a modal window is, and show the busy cursor
// however the mouse moves. A handle of -1 returns at once.
void WaitWhileResponsive(std::intptr_t handle);

} // namespace gui
