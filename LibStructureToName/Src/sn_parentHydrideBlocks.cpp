// The ring blocks of a parent: the longest chains of ring blocks through an assembly or a spiro
// system, its components, and the test by which a ring block is recognised as a phane.

#include "sn_parentHydride.h"

#include "sn_config.h"
#include "sn_exception.h"
#include "sn_parentHydrideRing.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>

// Finds the longest runs of linked ring blocks in a ring assembly or spiro system, and tests
// separately whether a ring block is a phane. The chains are built once by a depth-first walk from
// each block and cached in ringBlockChains, which has to be filled before it is read. For an
// assembly, each chain is then widened by the groups of blocks that share atoms, and the resulting
// atom set is offered as a parent hydride. The phane test uses none of this state: it works from
// the necklaces of ring perception and the placement of double bonds.
void SNParentHydride::GenerateRingBlocksChainNumChoices() const
{
    if ((!IsRingAssembly() && GetSpiroAtoms(true).Count() == 0) || !ringBlockChains.empty())
        return;
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    std::vector<int> blocks;
    std::map<int, int> blockOfAtom;
    for (int k = 0; k < rings->GetNumRBlocks(); ++k) {
        const vrSet atoms = rings->GetRBlocksAtoms(k);
        if (!chainAtoms.Contains(atoms))
            continue;
        blocks.push_back(k);
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            blockOfAtom[a] = k;
    }
    // Two blocks need no search: the chain is simply read both ways, {0,1} and {1,0}.
    if (blocks.size() == 2) {
        ringBlockChains = {{blocks[0], blocks[1]}, {blocks[1], blocks[0]}};
        return;
    }
    std::map<int, std::vector<int>> adjacency;
    for (int k : blocks) {
        vrSet next;
        const vrSet atoms = rings->GetRBlocksAtoms(k);
        if (IsRingAssembly()) {
            // In an assembly, blocks are neighbours when a bond joins them: the atoms bonded to
            // this block but outside it are looked up in blockOfAtom, and those in no collected
            // block, such as substituents, drop out.
            const vrSet bound = vrAlpha_AA(*molecule, atoms) - atoms;
            for (int a = bound.NextMem(-1); a >= 0; a = bound.NextMem(a))
                if (blockOfAtom.count(a))
                    next.SetMem(blockOfAtom[a]);
        } else {
            // In a spiro system, neighbours share an atom instead. The blocks at a spiro atom
            // include k itself, so it is taken out again below; otherwise the block would be its
            // own neighbour.
            const vrSet spiro = atoms & rings->SpiroAtoms();
            for (int a = spiro.NextMem(-1); a >= 0; a = spiro.NextMem(a))
                next += rings->GetAtomsRBlocks(a);
            next.SetMem(k, false);
        }
        for (int n = next.NextMem(-1); n >= 0; n = next.NextMem(n))
            adjacency[k].push_back(n);
    }
    DebugPrint(&StructName::Instance()->Config(), "Starting generating possible RB chains:\n");
    for (int k : blocks) {
        AddNeighborsToRBChain(ringBlockChains, adjacency, k, 0);
        // A block without neighbours removes its own chain, which can leave the list empty.
        // front() and back() must not be called then.
        if (ringBlockChains.empty())
            continue;
        const size_t working = ringBlockChains.back().size();
        const size_t kept = ringBlockChains.front().size();
        if (ringBlockChains.size() > 1 && working < kept) {
            ringBlockChains.back().pop_back();
        } else if (working > kept) {
            ringBlockChains = {ringBlockChains.back()};
            ringBlockChains.emplace_back();
        } else {
            // The empty chain added here is the working chain for the next start block. For blocks
            // A-B-C, starting at A gives A,B,C, starting at B gives only two-block chains that are
            // dropped, and starting at C gives C,B,A.
            ringBlockChains.emplace_back();
        }
    }
    // Removes the empty working chain left over from the last round.
    if (ringBlockChains.size() > 1 && ringBlockChains.back().size() < ringBlockChains.front().size())
        ringBlockChains.pop_back();
}

// Extends the last chain by one block and recurses into its neighbours. The last entry of chains
// is the one being built and the first sets the length to match: shorter results are dropped,
// equal ones are kept beside it, and a longer one replaces them all.
void SNParentHydride::AddNeighborsToRBChain(SNAtomSequences& chains, const std::map<int, std::vector<int>>& adjacency,
                                            int block, int depth)
{
    if (chains.empty())
        chains.emplace_back();
    chains.back().push_back(block);
    // A copy is needed, because the recursion extends, replaces or removes the chain at the back
    // while the next branch must start from this same path.
    const std::vector<int> path = chains.back();
    static const std::vector<int> none;
    auto found = adjacency.find(block);
    const std::vector<int>& neighbours = found == adjacency.end() ? none : found->second;
    // The only neighbour is the block just left, so the chain ends here and stays in the list for
    // the caller to measure.
    if (neighbours.size() == 1 && path.size() >= 2 && neighbours.front() == path[path.size() - 2])
        return;
    if (neighbours.empty()) {
        chains.pop_back();
        return;
    }
    bool branched = false;
    bool lastKept = false;
    for (int n : neighbours) {
        const std::vector<int>& current = chains.back();
        if (std::find(current.begin(), current.end(), n) != current.end())
            continue;
        // After a kept result the back holds a finished chain, so the next branch gets a fresh
        // copy of the path. After a rejected one the back has been trimmed to the path and is
        // reused.
        if (lastKept)
            chains.push_back(path);
        branched = true;
        AddNeighborsToRBChain(chains, adjacency, n, depth + 1);
        if (chains.empty())
            ThrowSNException(1244);
        const size_t working = chains.back().size();
        const size_t first = chains.front().size();
        if (working < first) {
            // Taking off the last block turns the rejected chain back into the path, ready for the
            // next neighbour.
            chains.back().pop_back();
            lastKept = false;
        } else if (working > first) {
            chains = {chains.back()};
            lastKept = true;
        } else {
            lastKept = true;
        }
    }
    // Without a kept last branch, the back is only an unfinished path and must not remain among
    // the results.
    if (!branched || !lastKept)
        chains.pop_back();
}

// Collects blocks that belong together through shared atoms, starting from the bonds that link
// blocks. In biphenyl with blocks 0 and 1, the single link gives the groups {0} and {1}; a block
// with a spiro partner brings that partner along.
void SNParentHydride::GetGroupsOfRingBlocks(std::vector<vrSet>& out) const
{
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    vrSet inner;
    for (int k = 0; k < rings->GetNumRBlocks(); ++k) {
        const vrSet bonds = rings->GetRBlocksBonds(k);
        if (chainBonds.Contains(bonds))
            inner += bonds;
    }
    // For each block, itself and the blocks that share one of its chain atoms.
    std::map<int, vrSet> neighbourhood;
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a)) {
        const vrSet blocks = rings->GetAtomsRBlocks(a);
        for (int b = blocks.NextMem(-1); b >= 0; b = blocks.NextMem(b))
            neighbourhood[b] += blocks;
    }
    std::vector<vrSet> groups;
    // What remains after removing the bonds inside whole blocks are the links between blocks.
    const vrSet links = chainBonds - inner;
    for (int b = links.NextMem(-1); b >= 0; b = links.NextMem(b)) {
        const vrBond* bond = molecule->GetBond(b);
        const int x = rings->GetAtomsRBlocks(std::min(bond->GetAtom1(), bond->GetAtom2())).NextMem(-1);
        const int y = rings->GetAtomsRBlocks(std::max(bond->GetAtom1(), bond->GetAtom2())).NextMem(-1);
        // An end in no ring block has no neighbourhood and adds nothing.
        const vrSet nx = x >= 0 ? neighbourhood[x] : vrSet();
        const vrSet ny = y >= 0 ? neighbourhood[y] : vrSet();
        if (groups.empty()) {
            if (nx.Count() > 0)
                groups.push_back(nx);
        } else {
            bool metX = false;
            for (vrSet& group : groups)
                if (group.Intersects(nx)) {
                    group += nx;
                    metX = true;
                }
            if (!metX && nx.Count() > 0)
                groups.push_back(nx);
        }
        bool metY = false;
        for (vrSet& group : groups)
            if (group.Intersects(ny)) {
                group += ny;
                metY = true;
            }
        if (!metY && ny.Count() > 0)
            groups.push_back(ny);
    }
    out = std::move(groups);
}

// Each block of a chain contributes the atoms of every group it is in, so spiro partners come
// along although the chain doesn't list them. Both directions of a chain give the same atom set,
// so out can receive two parents over the same atoms.
void SNParentHydride::GetLongestRBChainsHydrides(const SNParentOwner* owner, std::list<SNParentHydride*>& out) const
{
    if (!IsRingAssembly())
        return;
    GenerateRingBlocksChainNumChoices();
    std::vector<vrSet> groups;
    GetGroupsOfRingBlocks(groups);
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    for (const std::vector<int>& chain : ringBlockChains) {
        vrSet atoms;
        for (int block : chain)
            for (const vrSet& group : groups)
                if (group.IsMem(block))
                    for (int k = group.NextMem(-1); k >= 0; k = group.NextMem(k))
                        atoms += rings->GetRBlocksAtoms(k);
        if (SNParentHydride* parent = MakeParentHydride(owner, atoms, baseTypeNone))
            out.push_back(parent);
    }
}

// Decides by exclusion only; nothing here checks that the parent is a ring, so the caller has to
// know that.
bool SNParentHydride::IsSimpleMonocyclicRing() const
{
    return GetFusionAtoms().Count() == 0 && GetBridgeheadAtoms().Count() == 0 && GetSpiroAtoms(true).Count() == 0 &&
        doubleBondCount == 0 && tripleBondCount == 0 && heteroatoms.Count() == 0;
}

// Returns 2 for a phane and 0 otherwise. The atoms must be exactly those of one ring block, and a
// triple bond in that block throws.
int DetectPhanes2(const vrMolecule& mol, const vrSet& atoms)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    if (rings->RingAtoms().Count() == 0 || rings->GetNecklaceRings().Count() == 0 ||
        !rings->RingAtoms().Contains(atoms))
        return 0;
    for (int i = 0; i < rings->GetNumRBlocks(); ++i) {
        if (!(rings->GetRBlocksAtoms(i) == atoms))
            continue;
        const vrSet bonds = rings->GetRBlocksBonds(i);
        vrSet doubles;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
            const int order = SNBondOrder(mol, b);
            if (order == 3)
                ThrowSNException(1109);
            if (order == 2)
                doubles.SetMem(b);
        }
        if (doubles.Count() == 0)
            continue;
        const vrSet blockRings = rings->GetRBlocksRings(i, vrRingInfo::kAllRings);
        const vrRingInfo::Necklace* necklace = nullptr;
        for (const vrRingInfo::Necklace& n : rings->GetNecklaces())
            if (!necklace && blockRings.IsMem(n.largeRing))
                necklace = &n;
        if (!necklace)
            continue;
        const vrSet linkers = necklace->freeBonds;
        // Only atoms with no bond outside the linkers count, so the attachment atoms on the beads
        // are left out.
        const vrSet chainAtoms = vrAlpha_BA(mol, linkers) - vrAlpha_BA(mol, bonds - linkers);
        const int beads = static_cast<int>(necklace->beadGroups.Count());
        // With two beads, two such linker atoms stop here (2 + 2 = 4), while three go on (5).
        if (chainAtoms.Count() + beads <= 4)
            continue;
        bool mancudeBead = false;
        vrSet beadBonds;
        for (int g = 0; g < beads; ++g) {
            const vrSet& beadRings = necklace->beadGroups[g];
            const vrSet own = rings->GetBonds(beadRings);
            beadBonds += own;
            const int most =
                GetDoubleBondsMaxCount(mol, beadRings, own, vrSet(), rings->GetAtoms(beadRings), own, nullptr);
            // The bead already holds as many double bonds as its rings allow.
            if ((doubles & own).Count() == most)
                mancudeBead = true;
        }
        // When linkers and beads make up the whole block, the beads alone decide. Otherwise each
        // linker is cut in turn below to see what ring blocks remain.
        if (linkers + beadBonds == bonds) {
            if (mancudeBead)
                return 2;
            continue;
        }
        for (int m = linkers.NextMem(-1); m >= 0; m = linkers.NextMem(m)) {
            const vrSet wanted = doubles - vrMakeSet(m);
            if (wanted.Count() == 0)
                continue;
            const vrSet kept = bonds - vrMakeSet(m);
            std::vector<int> atomMap, bondMap, newToOldAtoms, newToOldBonds;
            const vrMolecule sub(mol, atoms, &kept, &atomMap, &bondMap, &newToOldAtoms, &newToOldBonds);
            vrSet subWanted;
            // Bond numbers differ in the cut copy, so the double bonds are translated; a negative
            // entry means the bond was not copied.
            for (int b = wanted.NextMem(-1); b >= 0; b = wanted.NextMem(b))
                if (bondMap[static_cast<size_t>(b)] >= 0)
                    subWanted.SetMem(bondMap[static_cast<size_t>(b)]);
            const vrRingInfo* subRings = vrGetRingInfo(sub);
            if (subRings->GetNecklaceRings().Count() > 0)
                continue;
            const vrBond* cut = mol.GetBond(m);
            const int end1 = atomMap[static_cast<size_t>(cut->GetAtom1())];
            const int end2 = atomMap[static_cast<size_t>(cut->GetAtom2())];
            for (int k = 0; k < subRings->GetNumRBlocks(); ++k) {
                const vrSet blockAtoms = subRings->GetRBlocksAtoms(k);
                // A block holding an end of the cut bond ends the scan for this cut; blocks after
                // it are not tried.
                if (blockAtoms.IsMem(end1) || blockAtoms.IsMem(end2))
                    break;
                const vrSet kRings = subRings->GetRBlocksRings(k, vrRingInfo::kSSSR);
                const vrSet kBonds = subRings->GetRBlocksBonds(k);
                const int most = GetDoubleBondsMaxCount(sub, kRings, kBonds, vrSet(), blockAtoms, kBonds, nullptr);
                // A block that can hold no double bonds is excluded, since 0 == 0 would otherwise
                // count as a full set.
                if (most != 0 && (kBonds & subWanted).Count() == most)
                    return 2;
            }
        }
        return 0;
    }
    return 0;
}
