#pragma once
// Small atom and text helpers the naming roads share.

#include "sn_parentHydride.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrMolecule.h"

#include <string_view>

namespace snatoms {

inline int ElementOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetElement(); }

inline int ChargeOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetCharge(); }

// Implicit hydrogens plus hydrogen atoms drawn on the atom.
inline int HydrogenCount(const vrMolecule& mol, int a)
{
    int count = vrNumImplicitHydrogens(mol, a);
    for (int k = 0; k < vrNatch(mol, a); ++k)
        count += mol.GetAtom(vrAatch(mol, a, k))->GetElement() == 1 ? 1 : 0;
    return count;
}

// Neighbours other than drawn hydrogen atoms.
inline int HeavyNeighbourCount(const vrMolecule& mol, int a)
{
    int count = 0;
    for (int k = 0; k < vrNatch(mol, a); ++k)
        count += mol.GetAtom(vrAatch(mol, a, k))->GetElement() != 1 ? 1 : 0;
    return count;
}

// The molecule's one atom of the element, which a road builds its name around; -1 where it has
// none or several.
inline int LoneAtomOf(const vrMolecule& mol, int element)
{
    int found = -1;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == element) {
            if (found >= 0)
                return -1;
            found = a;
        }
    return found;
}

// The nitrogen of a nitro group drawn N+(=O)O- outside rings, or its oxido oxygen: charges that
// are part of a prefix, not an ion.
inline bool IsChargedNitroAtom(const vrMolecule& mol, int a)
{
    auto nitrogen = [&](int n) {
        if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 1 || vrIsAtomInRing(mol, n) || vrNatch(mol, n) != 3)
            return false;
        int oxo = 0, oxido = 0;
        for (int k = 0; k < vrNatch(mol, n); ++k) {
            const int x = vrAatch(mol, n, k);
            if (ElementOf(mol, x) != 8 || vrNatch(mol, x) != 1)
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, n, k));
            oxo += order == 2 && ChargeOf(mol, x) == 0 ? 1 : 0;
            oxido += order == 1 && ChargeOf(mol, x) == -1 ? 1 : 0;
        }
        return oxo == 1 && oxido == 1;
    };
    return nitrogen(a) || (ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1 && nitrogen(vrAatch(mol, a, 0)));
}

inline bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The carbon on a two-bonded link atom (an ester oxygen, a thioester sulfur) that is not one of
// the centres, where the link's polyol or linker starts; -1 where that atom is no carbon.
inline int CarbonBeyondLink(const vrMolecule& mol, int link, const vrSet& centres)
{
    int start = -1;
    for (int k = 0; k < vrNatch(mol, link); ++k)
        if (!centres.IsMem(vrAatch(mol, link, k)))
            start = vrAatch(mol, link, k);
    return start >= 0 && ElementOf(mol, start) == 6 ? start : -1;
}

// An uncharged terminal atom of the element doubly bonded to a ring carbon: a ring's oxo or
// thioxo group (a ring ketone, lactam, imide or thione), cited as a prefix of the ring's group.
inline bool IsRingCarbonOxo(const vrMolecule& mol, int a, int element)
{
    return ElementOf(mol, a) == element && vrNatch(mol, a) == 1 && ChargeOf(mol, a) == 0 &&
        ElementOf(mol, vrAatch(mol, a, 0)) == 6 && vrIsAtomInRing(mol, vrAatch(mol, a, 0)) &&
        SNBondOrder(mol, vrBatch(mol, a, 0)) == 2;
}

// A sulfonyl sulfur outside rings, uncharged, on the nitrogen n with two oxo oxygens and one
// carbon besides; its oxo atoms. The bond to n is the caller's to check.
inline bool IsSulfonylOnNitrogen(const vrMolecule& mol, int s, int n, vrSet& oxo)
{
    if (ElementOf(mol, s) != 16 || vrIsAtomInRing(mol, s) || mol.GetAtom(s)->GetCharge() != 0 || vrNatch(mol, s) != 4)
        return false;
    int carbons = 0;
    oxo = vrSet();
    for (int k = 0; k < vrNatch(mol, s); ++k) {
        const int x = vrAatch(mol, s, k);
        const int order = SNBondOrder(mol, vrBatch(mol, s, k));
        if (x == n)
            continue;
        if (ElementOf(mol, x) == 6 && order == 1)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && order == 2 && HeavyNeighbourCount(mol, x) == 1 &&
                 mol.GetAtom(x)->GetCharge() == 0)
            oxo.SetMem(x);
        else
            return false;
    }
    return carbons == 1 && oxo.Count() == 2;
}

// An uncharged four-valent silicon on single bonds to carbons and at most one ether oxygen (an
// uncharged oxygen on two atoms, so a silanol or silanolate is no silyl group): a trialkylsilyl
// group, on carbon or on an ether oxygen, that a silyl prefix names. With etherOxygenRequired,
// only the silyl group of a silyl ether outside rings, three carbons and the ether oxygen
// ("((trimethylsilyl)oxy)").
inline bool IsTrialkylsilylAtom(const vrMolecule& mol, int si, bool etherOxygenRequired = false)
{
    if (ElementOf(mol, si) != 14 || ChargeOf(mol, si) != 0 || vrValence(mol, si) != 4)
        return false;
    if (etherOxygenRequired && (vrIsAtomInRing(mol, si) || vrNatch(mol, si) != 4))
        return false;
    int carbons = 0, oxygens = 0;
    for (int k = 0; k < vrNatch(mol, si); ++k) {
        const int x = vrAatch(mol, si, k);
        if (SNBondOrder(mol, vrBatch(mol, si, k)) != 1)
            return false;
        if (ElementOf(mol, x) == 6)
            ++carbons;
        else if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 2 && ChargeOf(mol, x) == 0)
            ++oxygens;
        else
            return false;
    }
    return oxygens <= 1 && (!etherOxygenRequired || (carbons == 3 && oxygens == 1));
}

// The nitrogen of a nitric or nitrous acid ester on the oxygen o, C-O-N(+)(=O)O(-) or C-O-N=O
// outside rings; -1 where o holds none. Beside a senior group it is the "nitrooxy" or
// "nitrosooxy" prefix of the carbon's parent. The acyloxy-prefix rule, which asks of every atom of
// an acyl chain and counts nitrates only, has its own NitrateGroupNitrogen on this test.
inline int NitrooxyNitrogen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || vrNatch(mol, o) != 2)
        return -1;
    const int a = vrAatch(mol, o, 0), b = vrAatch(mol, o, 1);
    const int n = ElementOf(mol, a) == 7 ? a : b;
    const int carbon = n == a ? b : a;
    if (ElementOf(mol, n) != 7 || ElementOf(mol, carbon) != 6 || SNBondOrder(mol, SNFindBond(mol, o, carbon)) != 1 ||
        SNBondOrder(mol, SNFindBond(mol, o, n)) != 1 || vrIsAtomInRing(mol, n))
        return -1;
    const int charge = ChargeOf(mol, n);
    if ((charge != 0 && charge != 1) || vrNatch(mol, n) != (charge == 1 ? 3 : 2))
        return -1;
    int oxo = 0, oxide = 0;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if (x == o)
            continue;
        if (ElementOf(mol, x) != 8 || vrNatch(mol, x) != 1)
            return -1;
        oxo += SNBondOrder(mol, vrBatch(mol, n, k)) == 2 && ChargeOf(mol, x) == 0 ? 1 : 0;
        oxide += SNBondOrder(mol, vrBatch(mol, n, k)) == 1 && ChargeOf(mol, x) == -1 ? 1 : 0;
    }
    return oxo == 1 && oxide == (charge == 1 ? 1 : 0) ? n : -1;
}

// Whether n is the nitrogen of such an ester.
inline bool IsNitrooxyNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (NitrooxyNitrogen(mol, vrAatch(mol, n, k)) == n)
            return true;
    return false;
}

// An uncharged amine nitrogen outside rings on carbon: single bonds to carbon and hydrogen only.
inline bool IsAmineNitrogen(const vrMolecule& mol, int n)
{
    if (ElementOf(mol, n) != 7 || ChargeOf(mol, n) != 0 || vrIsAtomInRing(mol, n) || vrValence(mol, n) != 3)
        return false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        if ((ElementOf(mol, x) != 6 && ElementOf(mol, x) != 1) || SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return false;
    }
    return true;
}

// A hydroxy oxygen on a carbon.
inline bool IsHydroxyOxygen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || ChargeOf(mol, o) != 0 || HydrogenCount(mol, o) != 1 ||
        HeavyNeighbourCount(mol, o) != 1)
        return false;
    for (int k = 0; k < vrNatch(mol, o); ++k)
        if (const int x = vrAatch(mol, o, k); ElementOf(mol, x) != 1)
            return ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, o, k)) == 1;
    return false;
}

}  // namespace snatoms
