// DrawAllObjects of a hexagonal ring lattice of about 1,000 and 10,000 bonds (atoms and bonds
// validated beforehand, as after an idle pass), into the recording port of the model's tests and
// into a Cairo-backed image port. The time per object ("items per second") at 10,000 bonds
// should stay within twice that at 1,000.

#include "AppModelLattice.h"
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

#include <cstdint>
#include <memory>

using namespace testbed;

namespace {

// The lattice away from the page's corner, validated as after an idle pass.
struct Lattice : benchlattice::HexLattice {
    explicit Lattice(std::int64_t bonds)
        : HexLattice(bonds, 1000)
    {
        for (ZVObject* object : page.GetObjects())
            object->Validate();
    }
};

void BM_DrawIntoRecordingPort(benchmark::State& state)
{
    TestServices services;
    // A port drawing for a page reads the page's scale through the model slot.
    InstallModelServices();
    Lattice lattice(state.range(0));
    RecordingPort port;
    // The log of 10,000 bonds outgrows the caches and would be timed with the drawing.
    port.keepLog = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(lattice.page.DrawAllObjects(&port, nullptr, nullptr, nullptr));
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
