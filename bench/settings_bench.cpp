// Reading and saving the settings file as it grows: the fifteen paths among
// many other values (a file shared with other tools, or grown by hand). Run at
// 4,000 and 40,000 values, ten times apart; linear time shows as ten times
// the cost, and the fitted complexity as O(N). The crafted file holds names
// that all collide in the low bits of the plain FNV-1a hash, as someone who
// wanted the program to stall would write them: its read must grow as
// linearly as the ordinary one.
#include <benchmark/benchmark.h>

#include <stdlib.h>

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
