// DrawAllObjects of a hexagonal ring lattice of about 1,000 and 10,000 bonds (atoms and bonds
// validated beforehand, as after an idle pass), into the recording port of the model's tests and
// into a Cairo-backed image port. The time per object ("items per second") at 10,000 bonds
// should stay within twice that at 1,000.

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include "CwPortMacCarbon.h"
#include "ModelServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "compatPlatform.h"
#include "compatQuartz.h"
#include "compatQuickDraw.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace testbed;

namespace {

// Atoms on the corners of n x n hexagons, bonds along their edges, every other one double.
struct Lattice {
    explicit Lattice(std::int64_t bonds)
        : document(std::make_unique<TestDocument>())
        , page(document->NewPage())
    {
        UndoDisabler quiet(document.get());
        const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(bonds) / 3)));
        const double side = 600;
        const double h = side * std::sqrt(3.0) / 2;
        std::map<std::pair<long, long>, ZVAtom*> atoms;
        const auto atomAt = [&](double x, double y) {
            const std::pair<long, long> key(std::lround(x), std::lround(y));
            auto it = atoms.find(key);
            if (it == atoms.end())
                it = atoms.emplace(key, page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1)).first;
            return it->second;
        };
        std::map<std::pair<ZVAtom*, ZVAtom*>, bool> made;
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const double cx = 1000 + col * 2 * h + (row % 2) * h;
                const double cy = 1000 + row * 1.5 * side;
                ZVAtom* corner[6];
                for (int k = 0; k < 6; ++k) {
                    const double a = (60.0 * k - 90) * 3.141592653589793 / 180;
                    corner[k] = atomAt(cx + side * std::cos(a), cy + side * std::sin(a));
                }
                for (int k = 0; k < 6; ++k) {
                    ZVAtom* a = corner[k];
                    ZVAtom* b = corner[(k + 1) % 6];
                    if (made.count({a, b}) || made.count({b, a}))
                        continue;
                    made[{a, b}] = true;
                    page.MakeZVBond(a, b, k % 2 == 0 ? 2 : 1, 0, -1, -1, -1);
                }
            }
        for (ZVObject* object : page.GetObjects())
            object->Validate();
    }
    std::unique_ptr<TestDocument> document;
    Page& page;
};

void BM_DrawIntoRecordingPort(benchmark::State& state)
{
    TestServices services;
    // A port drawing for a page reads the page's scale through the model slot.
    InstallModelServices();
    Lattice lattice(state.range(0));
    RecordingPort port;
    for (auto _ : state) {
        port.Clear();
        benchmark::DoNotOptimize(lattice.page.DrawAllObjects(&port, nullptr, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lattice.page.GetObjects().size()));
}
BENCHMARK(BM_DrawIntoRecordingPort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawIntoImagePort(benchmark::State& state)
{
    compat::UseHeadlessBackend();
    TestServices services;
    InstallModelServices();
    Lattice lattice(state.range(0));
    // A 2000 x 2000 pixel image; the lattice at 100 % runs past it, as a large drawing does.
    compat::CGrafPtr world = compat::NewGWorld(compat::Rect{0, 0, 2000, 2000});
    {
        std::unique_ptr<CwPortMacCarbon> port(CwPortMacCarbon::SCreate(world));
        compat::CGContextRef context = nullptr;
        compat::QDBeginCGContext(world, &context);
        compat::CGContextTranslateCTM(context, 0, 2000);
        compat::CGContextScaleCTM(context, 1, -1);
        port->SetQuartzContext(context);
        compat::CGContextRelease(context);
        for (auto _ : state)
            benchmark::DoNotOptimize(lattice.page.DrawAllObjects(port.get(), nullptr, nullptr, nullptr));
    }
    compat::DisposeGWorld(world);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lattice.page.GetObjects().size()));
}
BENCHMARK(BM_DrawIntoImagePort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
