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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

bool Is(unsigned criteria, unsigned bit) { return (criteria & bit) != 0; }

// The tautomer analysis does not hand out its regions yet: asking for it fails while its service
// is empty, and no record is ever written on made-up regions.
[[noreturn]] void NoTautomericRegions(const vrMolecule& mol)
{
    mol.GetTautomerAnalysis(true);
    vrErr::Throw(2210, "(No tautomeric regions)");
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
        vrSet candidates(mol.GetNA());
        if (fromPerception) {
            candidates = StereoCentres(mol) & fragment.atoms;
        } else {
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
        if (packer._Boolean(!candidates.IsEmpty())) {
            packer._KnownCeiling(static_cast<uint32_t>(candidates.Count() - 1), static_cast<uint32_t>(na - 1));
            // (path index, atom, parity) in path order.
            std::vector<std::pair<int, int>> order;
            for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a))
                order.emplace_back(path.FindPathIndexOfAtom(a), a);
            std::sort(order.begin(), order.end());
            std::vector<vrStereoCode> codes;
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
                std::map<std::pair<int, int>, bool> swapGroup;  // (type, group) -> swap
                std::vector<vrStereoCode> relative = codes;
                for (size_t k = 0; k < order.size(); ++k) {
                    const int atom = order[k].second;
                    const vrEnhancedStereoType type = vrGetRelativeStereoForAtom(mol, atom, 0, 0);
                    if (type != vrEnhancedStereo::Or && type != vrEnhancedStereo::And)
                        continue;
                    const auto key = std::make_pair(type, mol.GetAtom(atom)->GetEnhancedStereoGroup());
                    const auto found = swapGroup.emplace(key, codes[k] == vrStereoCodes::P2).first;
                    if (found->second)
                        relative[k] = Swapped(codes[k]);
                }
                codes = relative;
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
        vrSet candidates(mol.GetNB());
        if (fromPerception) {
            candidates = (StereoDoubleBonds(mol) & fragment.bonds) - smeared;
        } else {
            for (int b = fragment.bonds.NextMem(-1); b >= 0; b = fragment.bonds.NextMem(b))
                if (mol.GetBond(b)->GetFlags().GetStereoNG() != 0 && BondCode(mol, b) != vrStereoCodes::Incapable)
                    candidates.SetMem(b);
        }
        if (Is(m_criteria, 0x10000))
            NoTautomericRegions(mol);  // its stereo-free bonds leave the list
        if (m_canonical)
            candidates -= IncapableStereoBonds(mol);
        if (packer._Boolean(!candidates.IsEmpty())) {
            packer._KnownCeiling(static_cast<uint32_t>(candidates.Count() - 1), static_cast<uint32_t>(nb - 1));
            // A fragment of several pieces leaves bond indices unused where a piece starts, so
            // its indices may reach beyond the bond count: the field must hold the largest.
            const int ceiling = std::max(nb, path.NumBondSlots()) - 1;
            std::vector<std::pair<int, int>> order;
            for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b))
                order.emplace_back(path.FindPathIndexOfBond(b), b);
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
        NoTautomericRegions(mol);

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
    if (fragment.fromMol)
        NoTautomericRegions(fragment.fromMol->GetMolecule());
}
