#include "vrAtomCodes.h"

#include "qkCodeNamesMap.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <algorithm>

const qk::qkCodeNamesMapFlags& vrEquivalenceModesMap()
{
    static const qk::qkCodeNamesData<unsigned> table[] = {
        {0x7f, "AllAtomTypes"},
        {0x600, "AllBondTypes"},
        {0x41e, "Reduced"},
        {0x67f, "RingGraphical"},
        {0x1, "AtomType"},
        {0x2, "Charge"},
        {0x4, "Radical"},
        {0x8, "Isotopy"},
        {0x10, "AtomStereo"},
        {0x20, "RNumber"},
        {0x200, "BondType"},
        {0x400, "BondStereo"},
        {0x800, "RingRTD"},
        {0x1000, "Generics"},
        {0x2000, "Unspecified_dbd"},
        {0x4000, "UnspecifiedNonEquiv_tet"},
        {0x8000, "Constraints"},
        {0x10000, "Tautomeric"},
        {0x20000, "ReactionCenters"},
        {0, "None"},
        {0, nullptr},
    };
    static const qk::qkCodeNamesMapFlags map("Equivalence modes", table);
    return map;
}

namespace {

// The regions of the molecule's tautomer analysis (its slot must be filled: an empty one
// throws, so no code is ever built on made-up regions).
const std::vector<vrTautomericRegion>& TautomericRegions(const vrMolecule& mol)
{
    return mol.GetTautomerAnalysis(true)->GetTautomericRegions();
}

// The hydrogens that can move within the regions leave the count: one for a cation, and one
// more from an atom of single bonds only, so that every tautomer of a region counts alike.
void RemoveTautomericHydrogens(const vrMolecule& mol, std::vector<int>& implicitCounts)
{
    const vrVal& val = *mol.GetValenceInfo();
    vrSet atoms(mol.GetNA());
    for (const vrTautomericRegion& region : TautomericRegions(mol))
        atoms += mol.Alpha_BA(region.m_bsDelocalized);
    for (int a = atoms.NextMem(-1); a >= 0 && a < mol.GetNA(); a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (!atom || val.AtomHasIndeterminateValence(a))
            continue;
        int& n = implicitCounts[static_cast<size_t>(a)];
        const int charge = atom->GetCharge() > 4093 ? 0 : atom->GetCharge();
        if (n + val.NumHydrogenNeighbours(a) <= 0 || charge < 0)
            continue;
        if (charge > 0 && n > 0)
            --n;
        bool allSingle = true;
        const vrSet bonds = mol.Alpha_AB(a);
        for (int b = bonds.NextMem(-1); b >= 0 && allSingle; b = bonds.NextMem(b))
            allSingle = mol.GetBond(b)->GetCode() == vrBondCodes::Single;
        if (n > 0 && allSingle)
            --n;
    }
}

unsigned long Field(long value, int width, int shift)
{
    return (static_cast<unsigned long>(value) & ((1ul << width) - 1)) << shift;
}

int BondCount(const vrAdj& adj, int atom, const vrSet& bonds, const vrSet& hydrogenBonds)
{
    const vrAdj::Atchs& at = adj.GetAtchs(atom);
    int n = 0;
    for (int k = 0; k < at.Count(); ++k) {
        const int b = at.Bond(k);
        if (bonds.IsMem(b) && !hydrogenBonds.IsMem(b))
            ++n;
    }
    return n;
}

}  // namespace

void vrGetTautomericFocalAtoms(const vrMolecule& mol, vrSet& focal)
{
    for (const vrTautomericRegion& region : TautomericRegions(mol))
        focal += region.m_asFocal;
}

void vrCreateAtomCodes_32(const vrMolecule& mol, unsigned modes, std::vector<unsigned long>& codes,
                          const vrSet* atomSubset, const vrSet* bondSubset)
{
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    codes.assign(static_cast<size_t>(na), 0);
    if (na == 0)
        return;
    const vrAdj& adj = *mol.GetAdjInfo();
    const vrVal& val = *mol.GetValenceInfo();

    // Given subsets are read in place; only the defaults are made.
    vrSet ownAtoms(atomSubset ? 0 : na), ownBonds(bondSubset ? 0 : nb);
    if (!atomSubset && !bondSubset) {
        ownAtoms.Fill(na);
        ownAtoms -= val.HydrogenAtoms();
        if (nb > 0) {
            ownBonds.Fill(nb);
            ownBonds -= val.HydrogenBonds();
        }
    } else {
        if (!atomSubset)
            ownAtoms.Fill(na);
        if (!bondSubset && nb > 0)
            ownBonds.Fill(nb);
    }
    const vrSet& atoms = atomSubset ? *atomSubset : ownAtoms;
    const vrSet& bonds = bondSubset ? *bondSubset : ownBonds;

    const bool tautomeric = (modes & vrEquivalence::kTautomeric) != 0;
    vrSet focal(tautomeric ? na : 0);
    std::vector<int> tautomericImplicit, tautomericTotal;
    if (tautomeric) {
        vrGetTautomericFocalAtoms(mol, focal);
        vrCountHydrogens(mol, tautomericImplicit, tautomericTotal, vrCountH::kTautomericRemoval);
    }

    // Codes read centres that exist; they never start the atom mapper behind a perception.
    const auto* reaction = dynamic_cast<const vrReaction*>(mol.GetOwningReaction());
    if (reaction && !reaction->AreCentersPerceived())
        reaction = nullptr;
    const bool keepCentreBit =
        !(modes & vrEquivalence::kReactionCenters) || (modes & vrEquivalence::kReactionCentersButAnyAtom);
    const vrSet& hydrogenBonds = val.HydrogenBonds();
    // With every bond counted and none to a hydrogen, an atom's bond count is its attachments'.
    const bool everyBond = hydrogenBonds.IsEmpty() && bonds.Count() == nb && (nb == 0 || bonds.NextMem(nb - 1) < 0);
    // A subset holding every atom of its size is counted rather than searched.
    const int limit = std::min(na, atoms.Size());
    const bool everyAtom = atoms.Count() == atoms.Size();
    // Made apart for codes with every field (no mode turns one off, no tautomeric end points)
    // and for the others: the mode tests then leave the walk.
    const auto fill = [&]<bool kEvery>() {
        for (int i = 0; i < limit; ++i) {
            if (!everyAtom && !atoms.IsMem(i))
                continue;
            const vrAtom* atom = mol.GetAtom(i);
            if (!atom)
                continue;
            const bool isFocal = !kEvery && tautomeric && focal.IsMem(i);
            unsigned long code = 0;
            if (kEvery || !(modes & vrEquivalence::kAtomType))
                code |= Field(atom->GetElement(), 8, 24);
            if (kEvery || (!(modes & vrEquivalence::kCharge) && !isFocal)) {
                const int q = atom->GetCharge();
                if (q == 4095)
                    code |= 0x30ul << 18;
                else if (q != 4094)
                    code |= Field(std::clamp(q, -15, 15), 6, 18);
            }
            if (kEvery || (!(modes & vrEquivalence::kRadical) && !isFocal))
                code |= Field(atom->GetRadical(), 2, 16);
            if (kEvery || !(modes & vrEquivalence::kNoConnectivity)) {
                const int bondCount = everyBond ? adj.GetAtchs(i).Count() : BondCount(adj, i, bonds, hydrogenBonds);
                code |= Field(std::min(bondCount, 7), 3, 13);
                if (kEvery ||
                    (!(modes &
                       (vrEquivalence::kAtomType | vrEquivalence::kNoConnectivity | vrEquivalence::kBondType)) &&
                     !isFocal)) {
                    int h = 0;
                    if (!kEvery && (modes & vrEquivalence::kTautomeric)) {
                        h = tautomericTotal[static_cast<size_t>(i)];
                    } else {
                        h = val.NumHydrogenNeighbours(i);
                        // Without implicit hydrogens the valence question cannot change the count.
                        if (const int implicit = val.NumImplicitHydrogens(i);
                            implicit != 0 && !val.AtomHasIndeterminateValence(i))
                            h += implicit;
                    }
                    code |= Field(std::min(h, 15), 4, 9);
                }
            }
            if (kEvery || !(modes & vrEquivalence::kIsotopy)) {
                const uint32_t w = atom->GetIsotope();
                const unsigned high = w >> 16;
                if (w & 0xFFFFu) {
                    code |= Field(std::clamp(vrGetMassDiff(*atom), -16, 15), 5, 4);
                    code |= Field(high ? high : 3, 3, 1);
                } else if (high) {
                    code |= Field(high, 3, 1);
                }
            }
            // The reaction-centre bit: only a reaction component has centres to be in.
            if (reaction && keepCentreBit &&
                !((modes & vrEquivalence::kReactionCentersButAnyAtom) &&
                  atom->GetElement() == vrGenericTypes::AnyAtomOrH) &&
                reaction->IsAtomInReactionCenter(&mol, i))
                code |= 1;
            codes[static_cast<size_t>(i)] = code;
        }
    };
    constexpr unsigned kFieldModes = vrEquivalence::kAtomType | vrEquivalence::kCharge | vrEquivalence::kRadical |
        vrEquivalence::kNoConnectivity | vrEquivalence::kBondType | vrEquivalence::kTautomeric |
        vrEquivalence::kIsotopy;
    if (!(modes & kFieldModes))
        fill.template operator()<true>();
    else
        fill.template operator()<false>();
}

unsigned char vrMakeBondOrderMask(const vrMolecule& mol, int bond, vrBondCodeOption option)
{
    const vrBond* b = mol.GetBond(bond);
    if (!b)
        return 0;
    int order = b->GetCode();
    if (option == kBondCodeSingleOrAlternating)
        order = mol.IsBondCyclicallyAlternating(bond) ? vrBondCodes::Deloc : vrBondCodes::Single;
    else if (option != kBondCodeOwnOrder && mol.IsBondCyclicallyAlternating(bond))
        order = vrBondCodes::Deloc;
    if (order == vrBondCodes::Any)
        return 0xFF;
    if (order == vrBondCodes::List) {
        unsigned char mask = 0;
        if (b->IsQuery()) {
            const vrSet& allowed = static_cast<const vrQueryBond*>(b)->GetFlexType();
            for (int m = allowed.NextMem(-1); m >= 0 && m < 8; m = allowed.NextMem(m))
                mask = static_cast<unsigned char>(mask | (1u << m));
        }
        return mask;
    }
    if (order < 0 || order > 7)
        return 0;
    return static_cast<unsigned char>(1u << order);
}

void vrCreateBondCodes_8(const vrMolecule& mol, std::vector<unsigned char>& codes, vrBondCodeOption option,
                         const vrSet* bondSubset)
{
    const int nb = mol.GetNB();
    codes.assign(static_cast<size_t>(nb), 0);
    for (int b = 0; b < nb; ++b)
        if (!bondSubset || bondSubset->IsMem(b))
            codes[static_cast<size_t>(b)] = vrMakeBondOrderMask(mol, b, option);
}

void vrMakeCanonicalAtomTypes(const vrMolecule& mol, std::vector<long>* types, std::vector<long>* shortTypes)
{
    const size_t na = static_cast<size_t>(mol.GetNA());
    if (types)
        types->assign(na, 0);
    if (shortTypes)
        shortTypes->assign(na, 0);
    for (size_t i = 0; i < na; ++i) {
        const vrAtom* atom = mol.GetAtom(static_cast<int>(i));
        if (!atom)
            continue;
        const long shortType = static_cast<long>(Field(atom->GetElement(), 8, 0) | Field(vrGetMassDiff(*atom), 8, 8));
        if (shortTypes)
            (*shortTypes)[i] = shortType;
        if (types)
            (*types)[i] = shortType | static_cast<long>(Field(atom->GetRadical(), 2, 16)) |
                static_cast<long>((static_cast<unsigned long>(atom->GetCharge()) << 18) & 0x7C0000ul);
    }
}

vrSet vrCountHydrogens(const vrMolecule& mol, std::vector<int>& implicitCounts, std::vector<int>& totalCounts,
                       unsigned flags)
{
    const int na = mol.GetNA();
    implicitCounts.assign(static_cast<size_t>(na), 0);
    totalCounts.assign(static_cast<size_t>(na), 0);
    vrSet withH(na);
    if (na == 0)
        return withH;
    const vrVal& val = *mol.GetValenceInfo();
    const bool noImplicit = flags & vrCountH::kNoImplicit;
    const bool byCharge = (flags & (vrCountH::kChargeAdds | vrCountH::kChargeRemoves)) != 0;
    const bool byRadical = (flags & vrCountH::kRadical) != 0;
    for (int i = 0; i < na; ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom || val.AtomHasIndeterminateValence(i))
            continue;
        int implicitH = noImplicit ? 0 : val.NumImplicitHydrogens(i);
        if (!noImplicit && (byCharge || byRadical)) {
            const int q = byCharge ? atom->GetCharge() : 0;
            const vrRadicalCode r = byRadical ? atom->GetRadical() : vrRadical::NoRadical;
            if (q != 0 || r != vrRadical::NoRadical) {
                int v = val.ValenceInUse(i);
                if ((flags & 7u) == 2)
                    v -= val.NumHydrogenNeighbours(i);
                int change = 0;
                if (vrChargeChangesValence(atom->GetElement(), q, v, r, change) != -1) {
                    if (change < 0 && (flags & vrCountH::kChargeAdds))
                        implicitH -= change;
                    else if (change > 0 && (flags & vrCountH::kChargeRemoves))
                        implicitH = std::max(0, implicitH - change);
                }
            }
        }
        implicitCounts[static_cast<size_t>(i)] = implicitH;
    }
    if (flags & vrCountH::kTautomericRemoval)
        RemoveTautomericHydrogens(mol, implicitCounts);
    else if ((flags & vrCountH::kTautomericAddition) && !noImplicit)
        for (const vrTautomericRegion& region : TautomericRegions(mol))
            for (int a = region.m_asFocalH.NextMem(-1); a >= 0 && a < na; a = region.m_asFocalH.NextMem(a))
                if (mol.GetAtom(a) && !val.AtomHasIndeterminateValence(a))
                    ++implicitCounts[static_cast<size_t>(a)];
    for (int i = 0; i < na; ++i) {
        if (!mol.GetAtom(i) || val.AtomHasIndeterminateValence(i))
            continue;
        const int total = implicitCounts[static_cast<size_t>(i)] +
            ((flags & vrCountH::kNoExplicit) ? 0 : val.NumHydrogenNeighbours(i));
        totalCounts[static_cast<size_t>(i)] = total;
        if (total > 0)
            withH.SetMem(i);
    }
    return withH;
}
