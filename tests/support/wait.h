// The one wait of the tests: for a state, never for a time.
#pragma once

#include <functional>

namespace test {

// Checks cond until it holds or the time-out passes; false on time-out. In
// between, a program with a window layer handles what the platform delivers
// to this thread (Qt's events, window messages), so that the state can come
// about; any other program pauses briefly, waiting on another process.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 10000);

// How a window layer handles what is pending, waiting at most maxMs for
// more. Installed once by the driver a test program links.
using PendingHandler = void (*)(int maxMs);
void SetPendingHandler(PendingHandler handler);

} // namespace test
