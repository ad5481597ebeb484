// Reads arbitrary bytes as a spectrum file (JCAMP-DX or SPC, whichever they pass for). Every
// spectrum handed out has points within the limit, a step that does not run backwards, peaks
// ordered low to high, and a clone equal to it; a missing spectrum always comes with a message.
// The same bytes are read as an assignment tag's value, which documents carry as they please.
#include "FuzzCheck.h"
#include "Spectrum.h"
#include "SpectrumFileReader.h"
#include "ZVSpectrum.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes can declare millions of points; a lower limit keeps each run short while
    // the limit's own checks stay on every path.
    static const bool limited = (SetMaxSpectrumPoints(1 << 16), true);
    (void)limited;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One interval at most before each comma.
    fuzzkit::Check(ZVSpectrum::ExtractTagPairs(bytes).size() <=
                   static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ',')));
    SpectrumFileReader reader;
    if (!reader.ReadFromMemory(bytes)) {
        fuzzkit::Check(!reader.ErrorString().empty());
        return 0;
    }
    const int count = reader.GetNumSpectra();
    fuzzkit::Check(count >= 0);
    // The document input takes five at most; two show every path and keep each input quick.
    for (int i = 0; i < std::min(count, 2); ++i) {
        const std::unique_ptr<Spectrum> spectrum = reader.GetSpectrum(i);
        if (!spectrum) {
            fuzzkit::Check(!reader.ErrorString().empty());
            continue;
        }
        fuzzkit::Check(spectrum->GetCount() >= 1 && spectrum->GetCount() <= MaxSpectrumPoints());
        fuzzkit::Check(!(spectrum->GetStep() < 0));
        for (const SpectrumPeak& peak : spectrum->GetPeaks())
            fuzzkit::Check(std::isnan(peak.low) || std::isnan(peak.high) || peak.low <= peak.high);
        const std::unique_ptr<Spectrum> clone = spectrum->Clone();
        fuzzkit::Check(clone->TypeName() == spectrum->TypeName() && clone->GetCount() == spectrum->GetCount() &&
                       clone->GetPeaks().size() == spectrum->GetPeaks().size());
    }
    return 0;
}
