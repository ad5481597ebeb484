// Writing generated drawings of about 1,000 and 20,000 atoms (chains of 50 atoms, every fifth atom
// labelled in one variant) as binary exchange data, and reading the bytes back onto a fresh
// page. The time per atom ("items per second") is reported; the goal is under a second each way
// at 20,000 atoms.

#include "AppModelTestBed.h"
#include "PasteTestKit.h"

#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

using namespace testbed;

namespace {

// Font names for the written font table, and the font table of a read.
class NamedFonts : public PasteLayout {
public:
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

struct Drawing {
    Drawing(std::int64_t atoms, bool labelled)
        : page(document.NewPage())
    {
        UndoDisabler quiet(&document);
        constexpr int kChain = 50;
        for (std::int64_t made = 0; made < atoms; made += kChain) {
            const double y = static_cast<double>(made / kChain) * 900;
            ZVAtom* previous = nullptr;
            for (int i = 0; i < kChain; ++i) {
                ZVAtom* atom = page.MakeZVAtom(ZVObject::Point(i * 520.0, y + (i % 2) * 300.0, 0),
                                               previous != nullptr ? previous->GetOwnGroup() : nullptr, -1);
                if (labelled && i % 5 == 4) {
                    auto* label = new TestText(&page);
                    label->text = "N";
                    label->position = atom->GetPos();
                    atom->AdoptLabel(label);
                }
                if (previous != nullptr)
                    page.MakeZVBond(previous, atom, 1, 0, -1, -1, -1);
                previous = atom;
            }
        }
    }
    TestDocument document;
    Page& page;
};

struct Writing {
    TestServices services;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFonts>()};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    // The read takes the written document settings.
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
};

void BM_WriteZVX(benchmark::State& state)
{
    Writing writing;
    Drawing drawing(state.range(0), state.range(1) != 0);
    const ZvSelection& all = drawing.page.AllObjects();
    for (auto _ : state) {
        std::ostringstream out;
        if (WriteZVX(all, out, kZVXWriteDocument) != 0)
            state.SkipWithError("the write failed");
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadZVX(benchmark::State& state)
{
    Writing writing;
    Drawing drawing(state.range(0), state.range(1) != 0);
    std::ostringstream out;
    if (WriteZVX(drawing.page.AllObjects(), out, kZVXWriteDocument) != 0)
        state.SkipWithError("the write failed");
    const std::string bytes = out.str();
    for (auto _ : state) {
        TestDocument target;
        Page& page = target.NewPage();
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(ReadZVX(&page, &in, kZVXReadInsert, kPasteKeepPosition, nullptr, {}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_WriteZVX)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadZVX)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
