// Start-up of the Windows program beside its floor, under Wine or Windows: the
// front end and a plain Win32 program with the same main window
// (bare_dialog.cpp), alternately, each from just before CreateProcess to its
// first painted window. A hook library (firstpaint_hook.cpp), set on the new
// process's main thread before it runs, stamps the performance counter at
// that paint with the processor time and the peak working set, and ends the
// process. Medians, their ratio, the median of the neighbouring pairs' ratios
// (steadier on a busy machine) and the working sets.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/number.h"
#include "paired_runs.h"

namespace {

struct Series {
    const char* name;
    std::string exe;
    std::vector<double> ms;
    std::vector<double> paintMs; // the first WM_PAINT to the whole window painted
    std::vector<double> cpuMs;
    std::vector<double> wsMiB;
};

struct Hook {
    HMODULE module;
    HOOKPROC proc;
};

std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ModuleFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return Folder(std::string(path, length));
}

using bench::Median;

double g_ticksPerMs = 1;

// One whole process, or false when it did not paint within 30 seconds.
bool RunOnce(Series& series, const Hook& hook, const std::string& stampPath) {
    DeleteFileA(stampPath.c_str());
    std::string commandLine = "\"" + series.exe + "\"";
    const std::string folder = Folder(series.exe);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(series.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        folder.c_str(), &startup, &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", series.exe.c_str(), GetLastError());
        return false;
    }
    HHOOK installed = SetWindowsHookExA(WH_GETMESSAGE, hook.proc, hook.module, process.dwThreadId);
    ResumeThread(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    if (installed)
        UnhookWindowsHookEx(installed);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    long long stamp = 0, asked = 0;
    unsigned long long cpu = 0, peak = 0;
    std::ifstream in(stampPath);
    if (!installed || !ended || !(in >> stamp >> asked >> cpu >> peak)) {
        std::fprintf(stderr, "%s did not paint a window\n", series.exe.c_str());
        return false;
    }
    series.ms.push_back(static_cast<double>(stamp - start.QuadPart) / g_ticksPerMs);
    series.paintMs.push_back(static_cast<double>(stamp - asked) / g_ticksPerMs);
    series.cpuMs.push_back(static_cast<double>(cpu) / 1e4);
    series.wsMiB.push_back(static_cast<double>(peak) / (1024.0 * 1024.0));
    return true;
}

void PrintSeries(const Series& s) {
    const auto [lo, hi] = std::minmax_element(s.ms.begin(), s.ms.end());
    std::printf("  %-12s median %7.2f ms  (min %6.2f, max %6.2f; of which painting %5.2f)  processor %6.2f ms  peak "
                "working set median %6.2f MiB\n",
                s.name, Median(s.ms), *lo, *hi, Median(s.paintMs), Median(s.cpuMs), Median(s.wsMiB));
}

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::string frontend = Backslashed(CVF_FRONTEND_EXE);
    std::string bare = ModuleFolder() + "\\cvf_bare_dialog.exe";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, TextToInt(argv[++i]));
        } else if (arg == "--frontend" && i + 1 < argc) {
            frontend = Backslashed(argv[++i]);
        } else if (arg == "--bare" && i + 1 < argc) {
            bare = Backslashed(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--frontend PATH] [--bare PATH]\n"
                         "  --frontend: another build of the front end to measure (default: this build's)\n"
                         "  --bare: another floor to measure it against (default: cvf_bare_dialog.exe here)\n",
                         argv[0]);
            return 2;
        }
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_ticksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;

    const std::string hookPath = ModuleFolder() + "\\cvf_firstpaint.dll";
    Hook hook{LoadLibraryA(hookPath.c_str()), nullptr};
    if (hook.module)
        hook.proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hook.module, "FirstPaintHook")));
    if (!hook.proc) {
        std::fprintf(stderr, "cannot load %s\n", hookPath.c_str());
        return 1;
    }
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string stampPath = std::string(temp) + "cvf-firstpaint-" + std::to_string(GetCurrentProcessId());
    SetEnvironmentVariableA("CVF_FIRSTPAINT_FILE", stampPath.c_str());

    Series program{"cvfrontend", frontend, {}, {}, {}, {}};
    Series floor{"bare dialog", bare, {}, {}, {}, {}};
    // One of each to warm the file cache and the server; not counted.
    if (!RunOnce(program, hook, stampPath) || !RunOnce(floor, hook, stampPath))
        return 1;
    for (Series* s : {&program, &floor}) {
        s->ms.clear();
        s->paintMs.clear();
        s->cpuMs.clear();
        s->wsMiB.clear();
    }
    if (!bench::RunInTurns(
            runs, [&] { return RunOnce(program, hook, stampPath); }, [&] { return RunOnce(floor, hook, stampPath); }))
        return 1;
    DeleteFileA(stampPath.c_str());
    std::printf("Start-up, CreateProcess to first painted window, %d runs each, alternating\n", runs);
    PrintSeries(program);
    PrintSeries(floor);
    bench::PrintRatios(program.ms, floor.ms, program.cpuMs, floor.cpuMs);
    std::printf("  peak working set over the bare dialog: %+.2f MiB\n", Median(program.wsMiB) - Median(floor.wsMiB));
    return 0;
}
