// Reads query geometry, property displays, indicator texts, spectra, tables, grids, splitters
// and embedded objects from arbitrary bytes. The first byte chooses the form: bit 1 set, the rest
// is ZVXML text; otherwise it is a binary object stream, big-endian when bit 0 is set. Whatever
// reads without error must, after one round that fits values to the widths and texts they are
// written in, write and read back to the same bytes or text, and so must its copy; a binary
// tree's ZVXML must also be well-formed and settle after a cycle or two.
#include "ZVXChemicalProperty.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGeometry.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(kZVXObj_Geometry, &Create<ZVXGeometry>);
        f.AddFactory(kZVXObj_Constraint, &Create<ZVXConstraint>);
        f.AddFactory(kZVXObj_ChemicalProperty, &Create<ZVXChemicalProperty>);
        f.AddFactory(kZVXObj_Sequence, &Create<ZVXSequence>);
        f.AddFactory(kZVXObj_CrossReference, &Create<ZVXCrossReference>);
        f.AddFactory(kZVXObj_Spectrum, &Create<ZVXSpectrum>);
        f.AddFactory(kZVXObj_Table, &Create<ZVXTable>);
        f.AddFactory(kZVXObj_TemplateGrid, &Create<ZVXTemplateGrid>);
        f.AddFactory(kZVXObj_Splitter, &Create<ZVXSplitter>);
        f.AddFactory(kZVXObj_StoichiometryGrid, &Create<ZVXStoichiometryGrid>);
        f.AddFactory(kZVXObj_SGComponent, &Create<ZVXSGComponent>);
        f.AddFactory(kZVXObj_SGDatum, &Create<ZVXSGDatum>);
        f.AddFactory(kZVXObj_EmbeddedObject, &Create<ZVXEmbeddedObject>);
        return f;
    }();
    return factory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Input input = Split(data, size);
    if (!input.xml) {
        std::unique_ptr<ZVXObject> tree = TryReadBinary(Factory(), input);
        if (!tree)
            return 0;
        // One round first: integers read wider than they are written lose their high bits once.
        tree = ReadBinary(Factory(), WriteBinary(*tree));
        CheckBinaryStable(Factory(), *tree);
        CheckXMLSettles(Factory(), WriteXML(*tree));
        return 0;
    }
    std::unique_ptr<ZVXObject> tree = TryReadXML(Factory(), input.bytes);
    if (!tree)
        return 0;
    // One round first: numbers take the digits they are written with, names missing from
    // their tables become the defaults, line breaks inside values become spaces.
    tree = ReadXML(Factory(), WriteXML(*tree));
    Require(tree != nullptr);
    CheckXMLStable(Factory(), *tree);
    return 0;
}
