#include "vrAtomCodes.h"

#include "qkCodeNamesMap.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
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

// The regions themselves come from the tautomer analysis, which does not hand them out yet:
// asking for the analysis fails while its service is empty, and an analysis without regions
// cannot answer, so no code is ever built on made-up regions.
[[noreturn]] void NoTautomericRegions(const vrMolecule& mol)
{
    mol.GetTautomerAnalysis(true);
    vrErr::Throw(2210, "(No tautomeric regions)");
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

void vrGetTautomericFocalAtoms(const vrMolecule& mol, vrSet& /*focal*/) { NoTautomericRegions(mol); }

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

    vrSet atoms(na), bonds(nb);
    if (!atomSubset && !bondSubset) {
        atoms.Fill(na);
        atoms -= val.HydrogenAtoms();
        if (nb > 0) {
            bonds.Fill(nb);
            bonds -= val.HydrogenBonds();
        }
    } else {
        if (atomSubset)
            atoms = *atomSubset;
        else
            atoms.Fill(na);
        if (bondSubset)
            bonds = *bondSubset;
        else if (nb > 0)
            bonds.Fill(nb);
    }

    vrSet focal(na);
    if (modes & vrEquivalence::kTautomeric)
        vrGetTautomericFocalAtoms(mol, focal);

    for (int i = atoms.NextMem(-1); i >= 0 && i < na; i = atoms.NextMem(i)) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom)
            continue;
        const bool isFocal = focal.IsMem(i);
        unsigned long code = 0;
        if (!(modes & vrEquivalence::kAtomType))
            code |= Field(atom->GetElement(), 8, 24);
        if (!(modes & vrEquivalence::kCharge) && !isFocal) {
            const int q = atom->GetCharge();
            if (q == 4095)
                code |= 0x30ul << 18;
            else if (q != 4094)
                code |= Field(std::clamp(q, -15, 15), 6, 18);
        }
        if (!(modes & vrEquivalence::kRadical) && !isFocal)
            code |= Field(atom->GetRadical(), 2, 16);
        if (!(modes & vrEquivalence::kNoConnectivity)) {
            code |= Field(std::min(BondCount(adj, i, bonds, val.HydrogenBonds()), 7), 3, 13);
            if (!(modes & (vrEquivalence::kAtomType | vrEquivalence::kNoConnectivity | vrEquivalence::kBondType)) &&
                !isFocal) {
                // Tautomeric counting needs the regions, which vrGetTautomericFocalAtoms already
                // refused above; here only the plain count remains.
                int h = val.NumHydrogenNeighbours(i);
                if (!val.AtomHasIndeterminateValence(i))
                    h += val.NumImplicitHydrogens(i);
                code |= Field(std::min(h, 15), 4, 9);
            }
        }
        if (!(modes & vrEquivalence::kIsotopy)) {
            const uint32_t w = atom->GetIsotope();
            const unsigned high = w >> 16;
            if (w & 0xFFFFu) {
                code |= Field(std::clamp(vrGetMassDiff(*atom), -16, 15), 5, 4);
                code |= Field(high ? high : 3, 3, 1);
            } else if (high) {
                code |= Field(high, 3, 1);
            }
        }
        // The reaction-centre bit (bit 0) comes from the reaction's centre perception, which a
        // molecule outside a reaction never has.
        codes[static_cast<size_t>(i)] = code;
    }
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
    if (flags & (vrCountH::kTautomericRemoval | vrCountH::kTautomericAddition))
        NoTautomericRegions(mol);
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
        const int total = implicitH + ((flags & vrCountH::kNoExplicit) ? 0 : val.NumHydrogenNeighbours(i));
        implicitCounts[static_cast<size_t>(i)] = implicitH;
        totalCounts[static_cast<size_t>(i)] = total;
        if (total > 0)
            withH.SetMem(i);
    }
    return withH;
}
