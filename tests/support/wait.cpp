#include "support/wait.h"

#include <chrono>
#include <thread>

namespace test {

namespace {
// Without a window layer the state belongs to another process (a file it
// writes, its end), which sends no event: the processor is given up between
// two checks.
void YieldBetweenChecks(int maxMs) { std::this_thread::sleep_for(std::chrono::milliseconds(maxMs)); }

// Set before main by the window driver's own initialiser, hence constant
// initialisation here.
constinit PendingHandler g_handler = YieldBetweenChecks;
} // namespace

void SetPendingHandler(PendingHandler handler) { g_handler = handler ? handler : YieldBetweenChecks; }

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
