// A spectrum made from a peak list: the peaks summed into evenly spaced points and the spectrum
// object placed under what the page already holds.

#include "SpectrumFromPeaks.h"

#include "Page.h"
#include "ZVSpectrum.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTableService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPartsPerMillion = 5;

}  // namespace

// Sums peak heights into m evenly spaced points. Fewer than 2 points, a null array or no usable
// peak gives no spectrum.
std::optional<SynthesizedSpectrum> SynthesizeSpectrum(std::size_t n, const double* positions, const double* heights,
                                                      const int* kinds, int m)
{
    if (n == 0 || m < 2 || positions == nullptr || heights == nullptr || kinds == nullptr)
        return std::nullopt;
    // Both passes use the same test, so a skipped peak affects neither the range nor the data.
    const auto takesPart = [&](std::size_t i) {
        return kinds[i] < 4 && std::isfinite(positions[i]) && std::isfinite(heights[i]);
    };
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!takesPart(i))
            continue;
        lo = any ? std::min(lo, positions[i]) : positions[i];
        hi = any ? std::max(hi, positions[i]) : positions[i];
        any = true;
    }
    if (!any)
        return std::nullopt;
    const double origin = std::min(0.0, lo);
    // The range includes 0 and gets a margin of 5 percent. Peaks at 2 and 10 with m = 22 give a
    // span of 10.5, a step of 0.5 and the indexes 4 and 20.
    double span = (hi - origin) * 1.05;
    // Peaks that all lie at 0, or at one negative position, leave no span; 1 avoids a division by
    // zero below.
    if (!(span > 0))
        span = 1;
    SynthesizedSpectrum spectrum;
    spectrum.data.assign(static_cast<std::size_t>(m), 0.0);
    spectrum.step = span / (m - 1);
    spectrum.firstX = origin * 1.05;
    for (std::size_t i = 0; i < n; ++i) {
        if (!takesPart(i))
            continue;
        // Counted from the first x, so that peaks below 0 stay inside the data.
        const double at = std::trunc((positions[i] - spectrum.firstX) / spectrum.step + 0.5);
        // Clamped while still a double, because converting an out-of-range value to an integer is
        // undefined.
        const double index = std::clamp(at, 0.0, static_cast<double>(m - 1));
        spectrum.data[static_cast<std::size_t>(index)] += heights[i];
    }
    return spectrum;
}

void AddSynthesizedSpectrum(Page& page, std::size_t n, const double* positions, const double* heights, const int* kinds,
                            int m)
{
    std::optional<SynthesizedSpectrum> made = SynthesizeSpectrum(n, positions, heights, kinds, m);
    if (!made)
        return;
    // Measured before the spectrum is made, so that its own bounds do not count.
    const qk::RectTemplate<double> others = page.AllObjects().GetObjectsRect();
    ZVSpectrum* object = page.MakeZVSpectrum(-1);
    if (object == nullptr)
        return;
    ZvServices::Tables()->SetSpectrumData(*object, std::move(made->data), made->step, made->firstX, kPartsPerMillion);
    ZvServices::Tools()->CenterOnVisiblePage(page, *object);
    // Only the size is used from here; the final position is worked out below.
    const qk::RectTemplate<double> bounds = object->GetBounds();
    const double width = bounds.right - bounds.left;
    const double height = bounds.bottom - bounds.top;
    // Centres the spectrum under the other objects: for a left of 100, a right of 300 and a width
    // of 80 this is 160.
    const double left = (others.left + others.right) / 2 - width / 2;
    const double top = others.bottom + 100;
    object->SetInternalRect({top, left, top + height, left + width});
}
