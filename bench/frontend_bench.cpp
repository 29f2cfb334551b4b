// Start-up and launch costs, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "app/frontend_dlg.h"
#include "gui/app.h"
#include "pages/file_page.h"
#include "pages/gameplay_page.h"

namespace {

// The main dialog from nothing to a window with its five pages, and back.
void BM_MainDialogComesUpAndGoes(benchmark::State& state) {
    for (auto _ : state) {
        CFrontendDlg dlg;
        dlg.Create(nullptr);
        benchmark::DoNotOptimize(dlg.IsWindow());
        dlg.DestroyWindow();
    }
}
BENCHMARK(BM_MainDialogComesUpAndGoes)->Unit(benchmark::kMillisecond);

// The page lines of a launch with typical options, without the file system.
void BM_PagesWriteTheirLines(benchmark::State& state) {
    CFilePage file(nullptr);
    file.m_strIwadPath = "\"/usr/share/games/doom/freedoom2.wad\"";
    file.m_strPwadPath = "\"/wads/one.wad\" \"/wads/two.wad\"";
    file.m_bNoLoad = 1;
    CGameplayPage gameplay(nullptr);
    gameplay.m_nSkill = 4;
    gameplay.m_strWarp = "1 5";
    for (auto _ : state) {
        std::ostringstream out;
        file.WriteArgs(out);
        gameplay.WriteArgs(out);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_PagesWriteTheirLines);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The dialog loads and saves settings: keep them away from the user's.
    char folder[] = "/tmp/cvf-bench-XXXXXX";
    if (::mkdtemp(folder))
        ::setenv("XDG_CONFIG_HOME", folder, 1);
    AfxWinInit(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    AfxWinTerm();
    return 0;
}
