// Builds the MDL connection table of a tree read from arbitrary bytes. The first byte chooses the
// form as in the other tree targets (bit 0 big endian, bit 1 ZVXML text); the rest is read. The
// build may refuse the tree with ffTextError but must never crash or hang, and what it makes must
// hold together: counts equal to the lists, bonds and S-groups on atoms of the table, and R-group
// n at position n.
#include <cstdint>
#include <memory>

#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZvxFuzzKit.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

using namespace zvxfuzz;

namespace {

void CheckTable(const MDLConnTab& table)
{
    Require(table.atomCount == static_cast<int>(table.atoms.size()));
    Require(table.bondCount == static_cast<int>(table.bonds.size()));
    const auto inTable = [&](int atom) { return atom >= 1 && atom <= table.atomCount; };
    for (const MDLConnTabBond& bond : table.bonds)
        Require(inTable(bond.atom1) && inTable(bond.atom2));
    for (const MDLConnTabSGroup& group : table.sgroups)
        for (int atom : group.atoms)
            Require(inTable(atom));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        ZVXAddStandardFactories(f);
        return f;
    }();
    static qk::qkPeriodicTable elements;
    static const bool once = [] {
        elements.LoadDefault();
        qk::qkPeriodicTable::SetPTable(elements);
        return true;
    }();
    (void)once;

    const Input input = Split(data, size);
    const std::unique_ptr<ZVXObject> tree =
        input.xml ? TryReadXML(factory, input.bytes) : TryReadBinary(factory, input);
    if (!tree)
        return 0;
    try {
        MDLMolFile table(tree.get());
        table.CollapseZwitterions();
        CheckTable(table);
        Require(table.rgroups.empty() || table.rgroups[0].members.empty());
        for (std::size_t n = 1; n < table.rgroups.size(); ++n) {
            Require(table.rgroups[n].number == 0 || table.rgroups[n].number == static_cast<int>(n));
            for (const MDLConnTab& member : table.rgroups[n].members)
                CheckTable(member);
        }
    } catch (const ffTextError&) {
    }
    return 0;
}
