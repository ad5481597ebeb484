// Expands every bracketed group of a tree read from arbitrary bytes through a small writer model.
// The first byte chooses the form as in the other tree targets (bit 0 big endian, bit 1 ZVXML
// text) and the writer's copy limit (bit 2 clear: 6 units, set: 200, so that a run stays short);
// the rest is read. Expansion may refuse
// a group but must never crash, hang, or leave a bond on an atom the model does not have.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXNode.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZvxFuzzKit.h"
#include "ffBracketExpander.h"

using namespace zvxfuzz;

namespace {

// Appends descendants in pre-order, a parent before its children; the starting object itself is
// not added. The pointers are borrowed, so the tree must outlive the list.
void Collect(const ZVXObject& object, std::vector<const ZVXObject*>& all)
{
    for (const auto& entry : object.Children()) {
        all.push_back(entry.second);
        Collect(*entry.second, all);
    }
}

// Ids may repeat: a copied bond keeps the id of the bond it came from.
struct BondRecord {
    long id;
    int atom1, atom2;
};

class Model : public ZVXBracketExpander {
public:
    // The map is still empty at this point; the entry function fills it before the first Expand.
    Model(const ZVXObject* root, std::map<long, int>& index)
        : ZVXBracketExpander(root, index)
    {
    }

    // Atoms carry no data here, so a copy is just the next free index: with 5 atoms it returns 5
    // and the count becomes 6.
    int DuplicateAtom(int atom) override
    {
        Require(atom >= 0 && static_cast<std::size_t>(atom) < atomCount);
        return static_cast<int>(atomCount++);
    }
    void DuplicateBond(long bondID, int atom1, int atom2) override { bonds.push_back({bondID, atom1, atom2}); }
    void DuplicateBonds(const std::map<int, int>& copies) override
    {
        // The size is fixed first so that bonds appended below are not visited in turn.
        const std::size_t existing = bonds.size();
        for (std::size_t i = 0; i < existing; ++i) {
            // Taken by value, because push_back may reallocate the vector and would leave a
            // reference dangling.
            const BondRecord bond = bonds[i];
            const auto one = copies.find(bond.atom1);
            const auto two = copies.find(bond.atom2);
            // Only bonds with both ends copied are repeated: with copies {1→5, 2→6}, bond 1-2 adds
            // 5-6 while bond 2-3 adds nothing.
            if (one != copies.end() && two != copies.end())
                bonds.push_back({bond.id, one->second, two->second});
        }
    }
    void GetAtoms(long bondID, int& atom1, int& atom2) override
    {
        // An unknown id leaves the caller's values untouched. Copies are not indexed, so a shared
        // id leads to the original record.
        const auto it = bondIndex.find(bondID);
        if (it != bondIndex.end()) {
            atom1 = bonds[it->second].atom1;
            atom2 = bonds[it->second].atom2;
        }
    }
    void SetAtoms(long bondID, int atom1, int atom2) override
    {
        const auto it = bondIndex.find(bondID);
        if (it != bondIndex.end()) {
            bonds[it->second].atom1 = atom1;
            bonds[it->second].atom2 = atom2;
        }
    }

    std::size_t atomCount = 0;
    std::vector<BondRecord> bonds;
    // Holds positions in bonds, which stay valid as the vector grows because nothing is erased.
    std::map<long, std::size_t> bondIndex;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Split reads the first byte and subtracts one from the size, so empty input must stop here.
    if (size < 1)
        return 0;
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        ZVXAddStandardFactories(f);
        return f;
    }();

    const Input input = Split(data, size);
    const std::unique_ptr<ZVXObject> tree =
        input.xml ? TryReadXML(factory, input.bytes) : TryReadBinary(factory, input);
    if (!tree)
        return 0;

    std::vector<const ZVXObject*> all;
    Collect(*tree, all);
    std::map<long, int> atomIndex;
    Model model(tree.get(), atomIndex);
    // Nodes are numbered in a pass of their own, since a bond may come before its end nodes in the
    // tree. With duplicate ids the first node wins.
    for (const ZVXObject* object : all)
        if (dynamic_cast<const ZVXNode*>(object) && !atomIndex.count(object->GetID()))
            atomIndex[object->GetID()] = static_cast<int>(model.atomCount++);
    for (const ZVXObject* object : all)
        if (const auto* bond = dynamic_cast<const ZVXBond*>(object)) {
            const auto begin = atomIndex.find(bond->B);
            const auto end = atomIndex.find(bond->E);
            if (begin != atomIndex.end() && end != atomIndex.end() && !model.bondIndex.count(bond->GetID())) {
                // The size before the push is the new record's position.
                model.bondIndex[bond->GetID()] = model.bonds.size();
                model.bonds.push_back({bond->GetID(), begin->second, end->second});
            }
        }
    model.SetCopyLimit((data[0] & 4) == 0 ? 6 : 200);

    // Groups share one model, so later ones work on what earlier ones added, outer groups before
    // nested ones.
    for (const ZVXObject* object : all)
        if (const auto* group = dynamic_cast<const ZVXBracketedGroup*>(object))
            model.Expand(group, nullptr);

    for (const BondRecord& bond : model.bonds)
        Require(bond.atom1 >= 0 && bond.atom2 >= 0 && static_cast<std::size_t>(bond.atom1) < model.atomCount &&
                static_cast<std::size_t>(bond.atom2) < model.atomCount);
    return 0;
}
