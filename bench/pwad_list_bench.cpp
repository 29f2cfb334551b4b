// Growth of the response file with the PWAD list: 1,000 and 10,000 files,
// ten times apart, written the way a launch writes them. Above the cost of a
// file without a list, ten times the files should cost ten times as much.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/frontend_dlg.h"
#include "os/path.h"
#include "pages/file_page.h"

namespace {

// "/wads/pack0001/map0001.wad" "/wads/pack0001/map0002.wad" ... as Browse
// leaves the field: each path quoted, one blank between them.
std::string PwadList(int files) {
    std::string list;
    char path[64];
    for (int i = 0; i < files; ++i) {
        std::snprintf(path, sizeof path, "\"/wads/pack%04d/map%04d.wad\"", i / 100, i % 100);
        if (i > 0)
            list += ' ';
        list += path;
    }
    return list;
}

void WriteWithPwads(benchmark::State& state, int files) {
    // In memory where the system offers it, so that the disk's cost of
    // truncating a file does not hide the cost of the list.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("cvf-pwad-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "temp.rsp").string();
    CFrontendDlg dlg;
    dlg.FilePage()->m_strExeName = "/usr/games/engine";
    dlg.FilePage()->m_strIwadPath = "\"/usr/share/games/doom/freedoom2.wad\"";
    dlg.FilePage()->m_strPwadPath = PwadList(files);
    for (auto _ : state) {
        if (dlg.WriteResponseFile(path.c_str()) != os::WriteResult::Written) {
            state.SkipWithError("the response file could not be written");
            break;
        }
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = files;
    std::filesystem::remove_all(folder);
}

void BM_ResponseFileWithPwadList(benchmark::State& state) {
    WriteWithPwads(state, static_cast<int>(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResponseFileWithPwadList)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// No list at all: the part of the cost that does not grow.
void BM_ResponseFileWithoutPwads(benchmark::State& state) { WriteWithPwads(state, 0); }
BENCHMARK(BM_ResponseFileWithoutPwads)->Unit(benchmark::kMicrosecond);

} // namespace
