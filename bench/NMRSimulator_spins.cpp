// Whole simulator runs of coupled proton chains of six to eight spins (the largest systems the
// prediction writes), plotted on the 5001 points the prediction asks for.

#include "Ossen.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ChainText(int spins)
{
    std::vector<std::string> lines = {"Chain", "Isotope H", "Unit ppm     400 MHz machine frequency", "Shifts"};
    for (int g = 1; g <= spins; ++g)
        lines.push_back("H" + std::to_string(g) + "\t" + std::to_string(1.0 + 0.15 * g));
    lines.push_back("End of Shifts");
    lines.push_back("Couplings");
    for (int g = 1; g < spins; ++g) {
        lines.push_back(std::to_string(g) + "-" + std::to_string(g + 1) + "\t7.2");
        if (g + 2 <= spins)
            lines.push_back(std::to_string(g) + "-" + std::to_string(g + 2) + "\t1.5");
    }
    for (const char* l :
         {"End of Couplings", "Compute", "Plot", "Curve_type Lorentz", "Halfwidth 0.8", "Points 5001", "Origin", "End"})
        lines.push_back(l);
    return lines;
}

void BM_ProtonChain(benchmark::State& state)
{
    const std::vector<std::string> text = ChainText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ossen_Plot plot;
        benchmark::DoNotOptimize(Ossen(text, plot));
        benchmark::DoNotOptimize(plot.intensities.data());
    }
}
BENCHMARK(BM_ProtonChain)->DenseRange(6, 8)->Unit(benchmark::kMillisecond);

}  // namespace
