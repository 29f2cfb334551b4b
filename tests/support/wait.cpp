#include "support/wait.h"

#include <chrono>
#include <thread>

namespace test {

namespace {
void Pause(int maxMs) { std::this_thread::sleep_for(std::chrono::milliseconds(maxMs)); }

// Set before main by the window driver's own initialiser, hence constant
// initialisation here.
constinit PendingHandler g_handler = Pause;
} // namespace

void SetPendingHandler(PendingHandler handler) { g_handler = handler ? handler : Pause; }

bool WaitUntil(const std::function<bool()>& cond, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        g_handler(10);
    }
    return true;
}

} // namespace test
