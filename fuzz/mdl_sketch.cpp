// Reads arbitrary bytes as an MDL sketch, in whatever form they show: either a clean
// ffBinaryError or a tree nested no deeper than the reader allows. The tree is converted to an
// exchange document (which may fail only with the readers' errors, and then keeps nothing),
// then written in one of the three forms (by the input's length, so that runs share the forms);
// what was written reads back without an error, and from then on writing and reading change
// nothing. Bounds and offsets walk the tree too, and the document is written as a sketch again.
#include "FuzzCheck.h"
#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXTreeUtilities.h"
#include "ffMDLSketch.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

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
    // A binary sketch whose first record is not a short one can look like text or like the
    // other byte order; real sketches begin with "$Version:".
    const auto byte = [&first](std::size_t i) { return static_cast<unsigned char>(first[i]); };
    if (first.size() >= 3 && MDLSketchFile::FormatOf(byte(0), byte(1), byte(2)) != form)
        return;
    std::unique_ptr<MDLSketchFile> once;
    try {
        once = Read(first);
    } catch (const ffBinaryError&) {
        Check(false);
    }
    const std::string second = once->str(form);
    std::unique_ptr<MDLSketchFile> twice;
    try {
        twice = Read(second);
    } catch (const ffBinaryError&) {
        Check(false);
    }
    Check(twice->str(form) == second);
}

void TouchConnections(const ZVXObject& object)
{
    if (const auto* node = dynamic_cast<const ZVXNode*>(&object)) {
        Check(node->connectedBonds.size() == node->connectedNodes.size());
        for (const ZVXBond* bond : node->connectedBonds)
            Check(bond->beginNode == node || bond->endNode == node);
        for (const ZVXNode* neighbour : node->connectedNodes)
            (void)neighbour->GetID();
    }
    for (const auto& entry : object.Children())
        TouchConnections(*entry.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    std::unique_ptr<MDLSketchFile> sketch;
    try {
        sketch = Read(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ffBinaryError&) {
        return 0;
    }
    Check(SketchDepth(*sketch) <= MDLSketchFile::kMaxSketchDepth);
    try {
        const std::unique_ptr<ZVXObject> document(sketch->MakeDocument());
        Check(document != nullptr);
        // Every node and bond the conversion kept points only at live objects (the sanitizer
        // sees any other).
        (void)ZVXIsValid(document.get());
        TouchConnections(*document);
        // The document written as a sketch again: only the writer's own refusals may stop it.
        try {
            const MDLSketchFile again(document.get());
            (void)again.str(static_cast<MDLSketchFormat>(size % 3));
        } catch (const ffTextError&) {
        }
    } catch (const ffBinaryError&) {
    }
    WriteBack(*sketch, static_cast<MDLSketchFormat>(size % 3));
    (void)sketch->BoundsIncludingChildren();
    sketch->Offset(1.5, -2.5);
    return 0;
}
