// Formula-search queries typed by users: any text either parses into sound ranges (minimum at
// most maximum, charges and counts finite) or reports exactly one error; it never reads past
// the text, and a huge digit run is refused rather than overflowing.
#include "LibVRFuzzKit.h"
#include "vrErr.h"
#include "vrFormulaQuery.h"
#include "vrOutput.h"
#include "vrPeriodicTable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <streambuf>
#include <string>

namespace {

using fuzzkit::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        fuzzkit::SilenceCoreOutput();
        vrEnsureElementTable();
        return true;
    }();
    (void)once;
    if (size > 4096)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vrFormulaQuery query;
    vrErr* errors = nullptr;
    const bool parsed = query.Parse(text, &errors);
    Check(parsed == (errors == nullptr));
    Check(parsed == query.IsParsed());
    if (errors) {
        Check(errors->GetNext() == nullptr);
        delete errors;
        return 0;
    }
    for (const auto& [key, minimum] : query.GetElementCounts()) {
        Check(minimum >= 0 && std::isfinite(minimum));
        Check(query.GetRangeMax(key.GetAtomicNumber(), key.GetIsotope()) >= minimum);
    }
    Check(std::isfinite(query.GetCharge()) && std::isfinite(query.GetRadicalCount()));
    query.GetFormula();
    query.Dump();
    return 0;
}
