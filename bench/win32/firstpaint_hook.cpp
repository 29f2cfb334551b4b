// Hooked by the Windows start-up benchmark into the main thread of the program
// it measures (SetWindowsHookEx on that thread loads this library there): at
// the first paint of a captioned top-level window it paints the whole window,
// children included, writes the performance counter, the processor time and
// the peak working set to the file named by CVF_FIRSTPAINT_FILE, and ends the
// process. Without that variable it does nothing.
#include <windows.h>

#include <psapi.h>

#include <cstdio>

namespace {

bool g_done = false;

bool IsMainWindow(HWND hwnd) {
    if (!hwnd)
        return false;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    const LONG_PTR style = GetWindowLongPtrA(root, GWL_STYLE);
    return root && IsWindowVisible(root) && (style & WS_CAPTION) == WS_CAPTION;
}

void Stamp(HWND root) {
    LARGE_INTEGER asked{};
    QueryPerformanceCounter(&asked);
    // The paint the message stands for, and the children's after it: the
    // stamp follows the whole window, not only its background.
    RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);

    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("CVF_FIRSTPAINT_FILE", path, sizeof path);
    if (length > 0 && length < sizeof path) {
        if (FILE* out = std::fopen(path, "w")) {
            // Counter ticks at the paint's end and at its message, processor
            // time in 100 ns units, bytes.
            std::fprintf(out, "%lld %lld %llu %llu\n", static_cast<long long>(now.QuadPart),
                         static_cast<long long>(asked.QuadPart), ticks(kernel) + ticks(user),
                         static_cast<unsigned long long>(memory.PeakWorkingSetSize));
            std::fclose(out);
        }
    }
    // Nothing after the first paint is measured; the settings are not saved.
    TerminateProcess(GetCurrentProcess(), 0);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK FirstPaintHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && !g_done) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_PAINT && IsMainWindow(msg->hwnd)) {
            g_done = true;
            Stamp(GetAncestor(msg->hwnd, GA_ROOT));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
