// Laying out and drawing 5,000 atom labels of one to four characters into a 2000 x 2000 raster
// image port at 100 %: cold (empty width cache, no bitmaps: every label is laid out, drawn into
// its bitmap and copied) and warm (the width cache and the bitmaps kept: every label is copied
// from its bitmap). Target: warm under 50 ms.

#include "FileTypeServices.h"
#include "LaidText.h"
#include "RasterImageMac.h"
#include "TitleDrawer.h"
#include "ViewServices.h"
#include "ZVAtom.h"

#include "ModelServices.h"
#include "compatPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

CaptionStyleElement Run()
{
    CaptionStyleElement run;
    run.font = 21;
    run.size = 240;
    run.color = ZVColor(kColorMethodForeground);
    return run;
}

// Members are built in declaration order and destroyed in reverse, so the services outlive the
// document, and page can be taken from document. The constructor body runs after all of them, with
// the page and raster already made.
struct Labels {
    Labels()
    {
        InstallModelServices();
        InstallTextLayoutServices();
        InstallFileTypeServices();
        port = raster->GetPort();
        port->SetPage(&page);
        document.SetPort(port.get());
        static const char* const kTexts[] = {"N", "O", "OH", "NH2", "CH3", "Cl", "CO2H", "S", "Br", "NO2"};
        for (int i = 0; i < 5000; ++i) {
            // A grid of 100 columns and 50 rows. Label 1234 falls in column 34, row 12, at x = 200
            // + 34 * 780 = 26720 and y = 9560, with text 1234 % 10 = 4, "CH3".
            const double x = 200 + (i % 100) * 780;
            const double y = 200 + (i / 100) * 780;
            ZVAtom* atom = page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1);
            atom->StoreAtomType(kAtomLabelLeft);
            auto* label = new viewtest::LaidText(&page);
            label->text = kTexts[i % 10];
            label->styles = {Run()};
            label->SetLabelAtom(atom);
            label->SetRawPosition(atom->GetPos());
            atom->AdoptLabel(label);
            // Plain pointers, kept only so that Draw and Forget can walk the labels; neither
            // deletes one.
            labels.push_back(label);
        }
    }
    void Draw()
    {
        CwPortBase* p = port.get();
        for (viewtest::LaidText* label : labels) {
            label->Validate();
            DrawTitle(*label, p, false, false);
        }
    }
    // All three kinds of kept state have to go: a bitmap left behind would be copied instead of
    // drawn, and a filled width cache would shorten the layout that Validate does in the next
    // Draw.
    void Forget()
    {
        ClearWidthCacheForTesting();
        for (viewtest::LaidText* label : labels) {
            label->DeleteTitleBitmap();
            label->Invalidate();
        }
    }

    testbed::TestServices services;
    testbed::ScopedService<ZvFileTypeService> rasters{ZvServices::FileTypes(), nullptr};
    testbed::TestDocument document;
    Page& page = document.NewPage();
    std::shared_ptr<RasterImage> raster = std::make_shared<RasterImageMac>(qk::RectTemplate<long>(0, 0, 2000, 2000));
    std::shared_ptr<CwPortBase> port;
    std::vector<viewtest::LaidText*> labels;
};

void BM_LabelsCold(benchmark::State& state)
{
    compat::UseHeadlessBackend();
    Labels labels;
    for (auto _ : state) {
        // Forgetting runs with the clock stopped, so only the drawing counts as cold time.
        state.PauseTiming();
        labels.Forget();
        state.ResumeTiming();
        labels.Draw();
    }
    // 5000 repeats the loop bound in the constructor of Labels; change both together.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LabelsCold)->Unit(benchmark::kMillisecond);

void BM_LabelsWarm(benchmark::State& state)
{
    compat::UseHeadlessBackend();
    Labels labels;
    // This untimed pass fills the width cache and the bitmaps; without it the first timed pass
    // would be a cold one.
    labels.Draw();
    for (auto _ : state)
        labels.Draw();
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LabelsWarm)->Unit(benchmark::kMillisecond);

}  // namespace
