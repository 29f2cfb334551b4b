// Reading and saving the settings file as it grows: the fifteen paths among
// many other values (a file shared with other tools, or grown by hand). Run at
// 4,000 and 40,000 values, ten times apart; linear time shows as ten times
// the cost, and the fitted complexity as O(N). The crafted file holds names
// that all collide in the low bits of the plain FNV-1a hash, as someone who
// wanted the program to stall would write them: its read must grow as
// linearly as the ordinary one.
//
// BM_StartAndClosePeakMemory runs the real program, which reads the file,
// shows its window and closes at the first paint (the start-up benchmark's
// hook), saving as it goes; its peak resident memory is compared with that
// of a start over the small ordinary file: "above_own_per_file" is the growth
// per byte of file, to be kept under 4. CVF_BENCH_FRONTEND names another
// build of the program to measure (an older one, for a before and after).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "support/colliding_names.h"
#include "support/setting_fields.h"

namespace {

std::string g_folder;

// A settings file of `count` values, about 15 bytes each as in the
// 600 KB file of 40,000 values, the fifteen paths among them.
void WriteSettingsFile(long count) {
    std::filesystem::create_directories(g_folder + "/cvfrontend");
    std::ofstream out(g_folder + "/cvfrontend/registry.reg", std::ios::binary | std::ios::trunc);
    out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        out << '"' << kSettingValueNames[i] << "\"=\"/usr/games/x\"\n";
    for (long i = static_cast<long>(kSettingValueCount); i < count; ++i)
        out << "\"V" << i << "\"=\"/p/" << i % 1000 << "\"\n";
}

using Fields = test::SettingFields;

void WriteCraftedFile(long count) {
    std::filesystem::create_directories(g_folder + "/cvfrontend");
    std::ofstream out(g_folder + "/cvfrontend/registry.reg", std::ios::binary | std::ios::trunc);
    out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    for (std::size_t i = 0; i < kSettingValueCount; ++i)
        out << '"' << kSettingValueNames[i] << "\"=\"/usr/games/x\"\n";
    for (const std::string& name : test::CollidingNames(static_cast<std::size_t>(count)))
        out << '"' << name << "\"=\"/p\"\n";
}

// What the main dialog does before it shows: the fifteen values read.
void BM_SettingsRead(benchmark::State& state) {
    WriteSettingsFile(state.range(0));
    Fields fields;
    for (auto _ : state)
        benchmark::DoNotOptimize(fields.Load());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsRead)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same read of a file whose names were built to collide.
void BM_SettingsReadCrafted(benchmark::State& state) {
    WriteCraftedFile(state.range(0));
    Fields fields;
    for (auto _ : state)
        benchmark::DoNotOptimize(fields.Load());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsReadCrafted)->Arg(1600)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// What it does when it closes: the fifteen values saved, each save with a
// change, so the file is written every time.
void BM_SettingsSave(benchmark::State& state) {
    WriteSettingsFile(state.range(0));
    Fields fields;
    long n = 0;
    for (auto _ : state) {
        fields.values[0] = "/usr/games/engine" + std::to_string(++n);
        fields.Save();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsSave)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// ---- Peak memory of a start and close ---------------------------------------

extern "C" char** environ;

// The shapes of file measured: one huge value (a PWAD list grown by a tool
// gone wrong), or millions of small ones.
enum Shape : long { kOrdinary = 0, kOneValue60MB = 1, kFourMillionValues = 2 };

void WriteShapedFile(long shape) {
    std::filesystem::create_directories(g_folder + "/cvfrontend");
    std::ofstream out(g_folder + "/cvfrontend/registry.reg", std::ios::binary | std::ios::trunc);
    out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n";
    for (std::size_t i = 0; i < kSettingValueCount; ++i) {
        out << '"' << kSettingValueNames[i] << "\"=\"";
        if (shape == kOneValue60MB && i == 2)
            out << std::string(60u * 1000 * 1000, 'w');
        else
            out << "/usr/games/x";
        out << "\"\n";
    }
    if (shape == kFourMillionValues)
        for (long i = 0; i < 4000000; ++i)
            out << "\"Value" << i << "\"=\"/home/player/wads/level" << i % 1000 << ".wad\"\n";
}

// The program's peak resident set in bytes, or -1.
long PeakOfOneRun() {
    const char* other = std::getenv("CVF_BENCH_FRONTEND");
    const std::string program = other && *other ? other : CVF_FRONTEND_EXE;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    env.push_back("LD_PRELOAD=" CVF_HOOK_LIB);
    env.push_back("CVF_FIRSTPAINT_FD=3");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sink, 3);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(sink);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    return usage.ru_maxrss * 1024L;
}

long g_ownPeak = 0;

void BM_StartAndClosePeakMemory(benchmark::State& state) {
    if (g_ownPeak == 0) {
        WriteShapedFile(kOrdinary);
        g_ownPeak = PeakOfOneRun();
    }
    WriteShapedFile(state.range(0));
    const auto fileSize = static_cast<double>(std::filesystem::file_size(g_folder + "/cvfrontend/registry.reg"));
    long peak = 0;
    for (auto _ : state)
        peak = PeakOfOneRun();
    if (peak < 0 || g_ownPeak < 0) {
        state.SkipWithError("the program did not run to its end");
        return;
    }
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["own_MB"] = static_cast<double>(g_ownPeak) / 1e6;
    state.counters["above_own_per_file"] = static_cast<double>(peak - g_ownPeak) / fileSize;
}
BENCHMARK(BM_StartAndClosePeakMemory)
    ->Arg(kOneValue60MB)
    ->Arg(kFourMillionValues)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Never the settings of the person running it.
    char folder[] = "/tmp/cvf-settings-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    g_folder = folder;
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
