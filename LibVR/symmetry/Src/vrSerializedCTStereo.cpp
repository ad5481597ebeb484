// Stereo lists, tautomeric information and coordinates of a fragment record. In the canonical
// writer every parity is re-expressed against the path's order of the neighbours, so that it
// does not depend on how the atoms were numbered.

#include "vrSerializedCTWriter.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCommonStereoAnalysis.h"
#include "vrCoordScaler.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool Is(unsigned criteria, unsigned bit) { return (criteria & bit) != 0; }

// The regions of the molecule's tautomer analysis (an empty tautomer slot throws, so no record is
// ever written on made-up regions).
const std::vector<vrTautomericRegion>& TautomericRegions(const vrMolecule& mol)
{
    return mol.GetTautomerAnalysis(true)->GetTautomericRegions();
}

// A region's end points on the path, by path index.
vrSet PathKey(const vrTautomericRegion& region, const vrPathThroughStructure& path)
{
    vrSet key(path.NumAtoms());
    for (int e = region.m_asFocal.NextMem(-1); e >= 0; e = region.m_asFocal.NextMem(e)) {
        const int d = path.FindPathIndexOfAtom(e);
        if (d >= 0)
            key.SetMem(d);
    }
    return key;
}

void WriteAtomList(const vrSet& key, int na, vrStreamPacker& packer)
{
    packer._Compactly(static_cast<uint32_t>(key.Count()), 3, 3);
    for (int d = key.NextMem(-1); d >= 0; d = key.NextMem(d))
        packer._KnownCeiling(static_cast<uint32_t>(d), static_cast<uint32_t>(na - 1));
}

// The stereo perception's code of an atom or bond (4, not perceived, without the perception).
vrStereoCode AtomCode(const vrMolecule& mol, int atom)
{
    return vrServices::Stereo().IsInstalled() ? mol.GetStereo()->Atoms().GetCode(atom) : vrStereoCodes::Unperceived;
}

vrStereoCode BondCode(const vrMolecule& mol, int bond)
{
    return vrServices::Stereo().IsInstalled() ? mol.GetStereo()->Bonds().GetCode(bond) : vrStereoCodes::Unperceived;
}

// The model's code once its slot atoms are named by their path indices (-1 off the path) and
// put in increasing order.
vrStereoCode PathParity(vrStereo_Base& model, const vrPathThroughStructure& path)
{
    for (int slot = 0; slot < 4; ++slot) {
        const int atom = model.GetAtom(slot);
        model.SetAtom(slot, atom < 0 ? -1 : path.FindPathIndexOfAtom(atom));
    }
    model.Normalize();
    return model.GetCode();
}

// One list entry: the index and the parity, in the width the version gives it.
void WriteEntry(vrStreamPacker& packer, int index, int ceiling, vrStereoCode code, unsigned short version)
{
    packer._KnownCeiling(static_cast<uint32_t>(index), static_cast<uint32_t>(ceiling));
    if (version < 22)
        packer._Boolean(code != vrStereoCodes::P1);
    else
        packer.Append_Word(2, static_cast<uint8_t>(code & 3));  // a code beyond the table counts as 4
}

// The two parities exchanged; anything else reads as the first.
vrStereoCode Swapped(vrStereoCode code) { return code == vrStereoCodes::P1 ? vrStereoCodes::P2 : vrStereoCodes::P1; }

// Truncated towards zero and kept within 32 bits, so that no coordinate can overflow.
uint32_t Coordinate(double value)
{
    if (!(value == value))
        return 0;
    const double t = std::trunc(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
    return static_cast<uint32_t>(static_cast<int32_t>(t));
}

}  // namespace

void cSerCtiOut::MI_WriteStereoTautomersAndCoordinates(const FromFragment& fragment, const vrPathThroughStructure& path,
                                                       const vrSet& smeared, vrStreamPacker& packer)
{
    const unsigned short version = GetVersion();
    const vrMolecule& mol = path.GetMolecule();
    const int na = fragment.atoms.Count();
    const int nb = fragment.bonds.Count();
    const bool fromPerception = m_canonical || !m_extras;

    // Tetrahedral centres.
    if (Is(m_criteria, 0x10) || na <= 3) {
        if (version <= 14)
            packer._Boolean(false);
    } else {
        // (path index, atom) in path order, and the parities.
        struct OrderTag;
        struct CodesTag;
        // Borrowed at the first entry: a molecule without any borrows nothing.
        std::optional<vrLentVector<std::pair<int, int>, OrderTag>> orderList;
        const auto add = [&](int index, int atom) {
            if (!orderList)
                orderList.emplace();
            (*orderList)->emplace_back(index, atom);
        };
        if (fromPerception && na == mol.GetNA()) {
            // Every atom of the molecule: the capable centres (a perceived code other than
            // incapable) less, in a canonical code, the incapable ones, read from the codes as
            // they are, with no set of them made.
            const vrCommonStereoAnalysis_Packet& packet = mol.GetStereo()->Atoms();
            const int count = std::min(mol.GetNA(), packet.Count());
            const vrStereoCode* const perceived = packet.m_codes.data();
            const vrSet* const incapable = m_canonical ? &IncapableStereoAtoms(mol) : nullptr;
            for (int a = 0; a < count; ++a)
                if (perceived[a] != 0 && !(incapable && incapable->IsMem(a)))
                    add(path.FindPathIndexOfAtom(a), a);
        } else {
            vrSet candidates = !fromPerception ? vrSet(mol.GetNA()) : StereoCentres(mol) & fragment.atoms;
            if (!fromPerception) {
                for (int a = fragment.atoms.NextMem(-1); a >= 0; a = fragment.atoms.NextMem(a)) {
                    const vrAtom& atom = *mol.GetAtom(a);
                    const bool drawnCode =
                        atom.GetFlags().GetStereoNG() != 0 && AtomCode(mol, a) != vrStereoCodes::Incapable;
                    const bool enhanced = version > 15 && !Is(m_criteria, 0x40) &&
                        atom.GetEnhancedStereoType() != vrEnhancedStereo::Unspecified;
                    if (drawnCode || enhanced)
                        candidates.SetMem(a);
                }
            }
            if (m_canonical)
                candidates -= IncapableStereoAtoms(mol);
            for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a))
                add(path.FindPathIndexOfAtom(a), a);
        }
        if (packer._Boolean(orderList.has_value())) {
            std::vector<std::pair<int, int>>& order = **orderList;
            packer._KnownCeiling(static_cast<uint32_t>(order.size() - 1), static_cast<uint32_t>(na - 1));
            std::sort(order.begin(), order.end());
            vrLentVector<vrStereoCode, CodesTag> codesList;
            std::vector<vrStereoCode>& codes = *codesList;
            for (const auto& [index, atom] : order) {
                vrStereoCode t = AtomCode(mol, atom);
                if (m_canonical)
                    t = PathParity(*GetTetModelForAtom(mol, atom, t), path);
                codes.push_back(t);
            }
            // An "Or" or "And" group is written relative to its first member in path order, so
            // that the two mirror images of the group give the same entries. The canonical
            // writer decides on the member's parity against the path: its parity against the
            // input order would depend on the numbering.
            if (version > 15 && !Is(m_criteria, 0x40)) {
                // Each entry reads only its own code before it changes it: the swaps go in place.
                std::map<std::pair<int, int>, bool> swapGroup;  // (type, group) -> swap
                for (size_t k = 0; k < order.size(); ++k) {
                    const int atom = order[k].second;
                    const vrEnhancedStereoType type = vrGetRelativeStereoForAtom(mol, atom, 0, 0);
                    if (type != vrEnhancedStereo::Or && type != vrEnhancedStereo::And)
                        continue;
                    const auto key = std::make_pair(type, mol.GetAtom(atom)->GetEnhancedStereoGroup());
                    const auto found = swapGroup.emplace(key, codes[k] == vrStereoCodes::P2).first;
                    if (found->second)
                        codes[k] = Swapped(codes[k]);
                }
            }
            for (size_t k = 0; k < order.size(); ++k)
                WriteEntry(packer, order[k].first, na - 1, codes[k], version);
        }
    }

    // Stereo double bonds.
    if (version >= 15 && (Is(m_criteria, 0x400) || nb < 3)) {
        // no list
    } else if (version < 15 && Is(m_criteria, 0x400)) {
        packer._Boolean(false);
    } else {
        // (path index, bond) in path order.
        struct OrderTag;
        // Borrowed at the first entry: a molecule without any borrows nothing.
        std::optional<vrLentVector<std::pair<int, int>, OrderTag>> orderList;
        const auto add = [&](int index, int bond) {
            if (!orderList)
                orderList.emplace();
            (*orderList)->emplace_back(index, bond);
        };
        if (fromPerception && nb == mol.GetNB() && !Is(m_criteria, 0x10000)) {
            // Every bond of the molecule: the capable ones (a perceived code other than
            // incapable) less the smeared and, in a canonical code, the incapable ones, read
            // from the codes as they are, with no set of them made.
            const vrCommonStereoAnalysis_Packet& packet = mol.GetStereo()->Bonds();
            const int count = std::min(mol.GetNB(), packet.Count());
            const vrStereoCode* const codes = packet.m_codes.data();
            const vrSet* const incapable = m_canonical ? &IncapableStereoBonds(mol) : nullptr;
            for (int b = 0; b < count; ++b)
                if (codes[b] != 0 && !smeared.IsMem(b) && !(incapable && incapable->IsMem(b)))
                    add(path.FindPathIndexOfBond(b), b);
        } else {
            vrSet candidates = !fromPerception ? vrSet(mol.GetNB())
                : nb == mol.GetNB()            ? StereoDoubleBonds(mol)
                                               : StereoDoubleBonds(mol) & fragment.bonds;
            if (fromPerception) {
                if (!smeared.IsEmpty())
                    candidates -= smeared;
            } else {
                for (int b = fragment.bonds.NextMem(-1); b >= 0; b = fragment.bonds.NextMem(b))
                    if (mol.GetBond(b)->GetFlags().GetStereoNG() != 0 && BondCode(mol, b) != vrStereoCodes::Incapable)
                        candidates.SetMem(b);
            }
            if (Is(m_criteria, 0x10000))
                candidates -= mol.GetTautomerAnalysis(true)->GetStereoFreeBonds();
            if (m_canonical)
                candidates -= IncapableStereoBonds(mol);
            for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b))
                add(path.FindPathIndexOfBond(b), b);
        }
        if (packer._Boolean(orderList.has_value())) {
            std::vector<std::pair<int, int>>& order = **orderList;
            packer._KnownCeiling(static_cast<uint32_t>(order.size() - 1), static_cast<uint32_t>(nb - 1));
            // A fragment of several pieces leaves bond indices unused where a piece starts, so
            // its indices may reach beyond the bond count: the field must hold the largest.
            const int ceiling = std::max(nb, path.NumBondSlots()) - 1;
            std::sort(order.begin(), order.end());
            for (const auto& [index, bond] : order) {
                vrStereoCode t = BondCode(mol, bond);
                if (m_canonical)
                    t = PathParity(*GetDbdModelForBond(mol, bond, t), path);
                WriteEntry(packer, index, ceiling, t, version);
            }
        }
    }

    if (version > 22 && Is(m_criteria, 0x10000))
        MI_WriteTautomericInformation(fragment, path, packer);

    // Coordinates, scaled to the standard bond length, in path order.
    if (!m_canonical) {
        const bool hasZ = mol.HasZCoordinates();
        packer._Boolean(hasZ);
        if (m_extras || hasZ) {
            double s = 1.0;
            vrComputeCoordinateScalingFactor(mol, s);
            for (int atom : path.Atoms()) {
                const vrPoint3D& p = mol.GetAtom(atom)->GetPos();
                packer.Append_32(32, Coordinate(p.x * s));
                packer.Append_32(32, Coordinate(p.y * s));
                if (hasZ)
                    packer.Append_32(32, Coordinate(p.z * s));
            }
        }
    }
}

void cSerCtiOut::MI_ClearTautomericChargesAndRadicals(const FromFragment& fragment)
{
    if (!fragment.fromMol)
        return;
    // The charge or radical that a region moves belongs to the region, not to the atom.
    for (const vrTautomericRegion& region : TautomericRegions(fragment.fromMol->GetMolecule()))
        for (int a = fragment.atoms.NextMem(-1); a >= 0; a = fragment.atoms.NextMem(a)) {
            AtomInfo& info = (*m_atomInfo)[static_cast<size_t>(a)];
            if (region.m_asFocalCharge.IsMem(a))
                info.charge = 0;
            if (region.m_asFocalH.IsMem(a))
                info.radical = 0;
        }
}

void cSerCtiOut::MI_WriteTautomericInformation(const FromFragment& fragment, const vrPathThroughStructure& path,
                                               vrStreamPacker& packer)
{
    const vrMolecule& mol = path.GetMolecule();
    const vrVal& val = *mol.GetValenceInfo();
    const int na = fragment.atoms.Count();
    struct Entry {
        vrSet key;
        const vrTautomericRegion* region;
        int h, d, t;
    };
    std::vector<Entry> entries;
    for (const vrTautomericRegion& region : TautomericRegions(mol)) {
        if (!region.m_asFocal.Intersects(fragment.atoms))
            continue;
        Entry entry{PathKey(region, path), &region, 0, 0, 0};
        if (entry.key.IsEmpty())
            continue;
        for (int e = region.m_asFocal.NextMem(-1); e >= 0; e = region.m_asFocal.NextMem(e)) {
            entry.h += val.NumImplicitHydrogens(e) + val.NumHydrogenNeighbours(e);
            const vrSet neighbours = mol.Alpha_AA(e);
            for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n)) {
                const vrAtom& atom = *mol.GetAtom(n);
                if (atom.GetElement() != 1)
                    continue;
                entry.d += atom.GetMassNumber() == 2 ? 1 : 0;
                entry.t += atom.GetMassNumber() == 3 ? 1 : 0;
            }
        }
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return vrSet::CompareFast(x.key, y.key) < 0; });
    // A region whose end-point charges cancel has no charge to record (the charge field cannot
    // hold 0).
    std::vector<const Entry*> charges, hydrogens;
    for (const Entry& entry : entries) {
        if (entry.region->m_asFocalCharge.Intersects(fragment.atoms) && entry.region->m_nChg != 0)
            charges.push_back(&entry);
        if (entry.h != 1 || entry.d > 0 || entry.t > 0)
            hydrogens.push_back(&entry);
    }
    if (!packer._Boolean(!charges.empty() || !hydrogens.empty()))
        return;
    packer._Compactly(static_cast<uint32_t>(charges.size()), 1, 1);
    for (const Entry* entry : charges) {
        WriteCharge(entry->region->m_nChg, packer);
        WriteAtomList(entry->key, na, packer);
    }
    packer._Compactly(static_cast<uint32_t>(hydrogens.size()), 1, 1);
    for (const Entry* entry : hydrogens) {
        packer._Compactly(static_cast<uint32_t>(entry->h == 1 ? 0 : entry->h), 3, 3);
        packer._Compactly(static_cast<uint32_t>(entry->d), 3, 3);
        packer._Compactly(static_cast<uint32_t>(entry->t), 3, 3);
        WriteAtomList(entry->key, na, packer);
    }
}
