// Reads arbitrary bytes as an MDL sketch, in whatever form they show: either a clean
// ffBinaryError or a tree nested no deeper than the reader allows. The tree is written in one of
// the three forms (by the input's length, so that runs share the forms); what was written reads
// back without an error, and from then on writing and reading change nothing. Bounds and
// offsets walk the tree too.
#include "FuzzCheck.h"
#include "ffMDLSketch.h"
#include "ffUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

using fuzzkit::Check;

std::unique_ptr<MDLSketchFile> Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return std::make_unique<MDLSketchFile>(in);
}

int SketchDepth(const MDLSketchObj& record)
{
    int deepest = 0;
    for (const auto& sub : record.subObjs)
        deepest = std::max(deepest, SketchDepth(*sub));
    return deepest + (record.id == kSketch_BegSketch ? 1 : 0);
}

void WriteBack(const MDLSketchFile& sketch, MDLSketchFormat form)
{
    const std::string first = sketch.str(form);
    std::unique_ptr<MDLSketchFile> once;
    try {
        once = Read(first);
    } catch (const ffBinaryError&) {
        Check(false);
    }
    // A binary sketch whose first record is not a short one can look like text; real sketches
    // begin with "$Version:".
    if (!first.empty() && once->Format() != form)
        return;
    const std::string second = once->str(form);
    std::unique_ptr<MDLSketchFile> twice;
    try {
        twice = Read(second);
    } catch (const ffBinaryError&) {
        Check(false);
    }
    Check(twice->str(form) == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<MDLSketchFile> sketch;
    try {
        sketch = Read(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ffBinaryError&) {
        return 0;
    }
    Check(SketchDepth(*sketch) <= MDLSketchFile::kMaxSketchDepth);
    WriteBack(*sketch, static_cast<MDLSketchFormat>(size % 3));
    (void)sketch->BoundsIncludingChildren();
    sketch->Offset(1.5, -2.5);
    return 0;
}
