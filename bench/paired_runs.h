// What the start-up benchmarks (Linux, and Windows under Wine) share: runs of
// the front end and of its floor in turns, and their medians and ratios.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// runs pairs, each side first every other time, so that neither always
// follows the other; false at the first run that fails.
template <class RunProgram, class RunFloor> bool RunInTurns(int runs, RunProgram&& program, RunFloor&& floor) {
    for (int i = 0; i < runs; ++i) {
        const bool ran = i % 2 ? floor() && program() : program() && floor();
        if (!ran)
            return false;
    }
    return true;
}

// The ratio of the medians, and the median of the ratios of neighbouring
// runs, which share the machine's load and so are steadier on a busy one.
inline void PrintRatios(const std::vector<double>& programMs, const std::vector<double>& floorMs,
                        const std::vector<double>& programCpuMs, const std::vector<double>& floorCpuMs) {
    std::vector<double> pairs;
    for (std::size_t i = 0; i < programMs.size() && i < floorMs.size(); ++i)
        pairs.push_back(programMs[i] / floorMs[i]);
    std::printf("  ratio cvfrontend / bare dialog: %.3f   (median of the %zu neighbouring pairs: %.3f;"
                " processor time: %.3f)\n",
                Median(programMs) / Median(floorMs), pairs.size(), Median(pairs),
                Median(programCpuMs) / Median(floorCpuMs));
}

} // namespace bench
