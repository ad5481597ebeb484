// Spiro systems of monocycles: numbering walks and the spiro descriptor.

#include "sn_parentHydrideSpiro.h"

#include "sn_exception.h"
#include "sn_structutils.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <map>

namespace {

// Walks beyond this many steps make a system too complex to name here.
constexpr long kWorkLimit = 2000000;

// Every walk from the atom that uses each free bond once, ending where the bonds run out.
void IterateThroughAllBonds(const vrMolecule& mol, int atom, const vrSet& allowed, const vrSet& all, const vrSet& free,
                            std::vector<int>& walk, std::vector<std::vector<int>>& finished, long& work)
{
    if (++work > kWorkLimit)
        ThrowSNException(1240);
    walk.push_back(atom);
    const vrSet candidates = vrAlpha_AB(mol, atom) & free;
    if (candidates.Count() == 0 && free.Count() == 0 && all.Count() > 0)
        finished.push_back(walk);
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const int other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
        if (!allowed.IsMem(other))
            continue;
        vrSet rest = free;
        rest.SetMem(b, false);
        IterateThroughAllBonds(mol, other, allowed, all, rest, walk, finished, work);
    }
    walk.pop_back();
}

struct ListOrder {
    bool operator()(const std::list<SNLocant>& a, const std::list<SNLocant>& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
};

}  // namespace

SNParentHydrideSpiro::SNParentHydrideSpiro(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
    inheritedSpiroAtoms = chainAtoms & vrGetRingInfo(*molecule)->SpiroAtoms();
}

SNParentHydrideSpiro::SNParentHydrideSpiro(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                           molecularBaseType kind)
    : SNParentHydrideRing(owner, sequences, kind)
{
    inheritedSpiroAtoms = chainAtoms & vrGetRingInfo(*molecule)->SpiroAtoms();
}

void SNParentHydrideSpiro::GetPossibleChains() const
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    // Components that are themselves fused or bridged are named as parents of their own.
    if (rings->FusionAtoms().Intersects(chainAtoms) || rings->BridgeheadAtoms().Intersects(chainAtoms) ||
        IsRingAssembly())
        ThrowSNException("Spiro systems with polycyclic components cannot be named yet");
    const vrSet& spiro = inheritedSpiroAtoms;
    // Terminal rings: one spiro atom each; numbering starts in the smallest.
    std::map<int, std::vector<int>> terminal;
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        if (chainAtoms.Contains(ring.atoms) && (ring.atoms & spiro).Count() == 1)
            terminal[ring.Size()].push_back(r);
    }
    numberingChoices.clear();
    spiroLocants.clear();
    if (terminal.empty())
        return;
    std::vector<std::vector<int>> walks;
    long work = 0;
    for (int r : terminal.begin()->second) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        const int s = (ring.atoms & spiro).NextMem(-1);
        const vrSet next = vrAlpha_AA(mol, s) & ring.atoms;
        for (int n = next.NextMem(-1); n >= 0; n = next.NextMem(n)) {
            vrSet free = chainBonds;
            free.SetMem(SNFindBond(mol, n, s), false);
            std::vector<int> walk;
            std::vector<std::vector<int>> found;
            IterateThroughAllBonds(mol, n, chainAtoms, free, free, walk, found, work);
            for (std::vector<int>& w : found)
                if (w.back() == s)
                    walks.push_back(std::move(w));
        }
    }
    std::map<std::list<SNLocant>, std::vector<std::vector<int>>, ListOrder> byDescriptor;
    for (const std::vector<int>& walk : walks) {
        std::vector<int> order;
        std::map<int, size_t> position;
        std::list<SNLocant> descriptor;
        int counter = 0;
        for (int atom : walk) {
            if (!spiro.IsMem(atom)) {
                order.push_back(atom);
                ++counter;
                continue;
            }
            std::string superscript;
            if (const auto met = position.find(atom); met == position.end()) {
                position[atom] = order.size();
                order.push_back(atom);
            } else if (spiro.Count() > 1) {
                superscript = "<sup>" + std::to_string(met->second + 1) + "</sup>";
            }
            descriptor.emplace_back(counter, superscript);
            counter = 0;
        }
        auto& group = byDescriptor[descriptor];
        if (std::find(group.begin(), group.end(), order) == group.end())
            group.push_back(order);
    }
    if (byDescriptor.empty())
        return;
    spiroLocants = byDescriptor.begin()->first;
    for (const std::vector<int>& order : byDescriptor.begin()->second) {
        SNLocantMap locants;
        for (size_t i = 0; i < order.size(); ++i)
            locants[order[i]] = SNLocant(static_cast<int>(i) + 1, "");
        numberingChoices.emplace_back(locants, order, nullptr);
    }
}

const std::string& SNParentHydrideSpiro::GetName(bool&, bool&, std::string&, std::string&, std::string&)
{
    GetNumberingChoices();
    if (!name.empty() || spiroLocants.empty())
        return name;
    for (const SNLocant& locant : spiroLocants) {
        if (!name.empty())
            name += ".";
        // A spiro atom next to the previous one counts no atoms between them.
        name += locant.number < 1 ? "0" + locant.appendage : locant.Get();
    }
    return name;
}
