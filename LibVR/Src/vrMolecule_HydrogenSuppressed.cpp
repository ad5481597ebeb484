/*
 * Finds explicit hydrogens that carry no protected feature and removes them, keeping what they
 * stood for as implicit hydrogen counts. vrFindFeaturelessHydrogens starts from the hydrogens of
 * the molecule and strikes out those that the options protect, leaving the stereo tests to
 * KeepStereoHydrogens. vrRemoveFeaturelessHydrogens deletes a set found that way: it records
 * counts and adjusts written configurations under the old numbering, then restores the counts
 * under the new one. vrMolecule_HydrogenSuppressed joins the two steps on a copy that is made only
 * when there is something to remove, and notes the deletions in its renumbering map.
 */
#include "vrMolecule_HydrogenSuppressed.h"

#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrVal.h"

namespace {

constexpr int kDelocalizedSystem = 230;
constexpr int kVariableAttachment = 233;
constexpr vrGStereoCode kSchematicDash = 8;
constexpr vrGStereoCode kWavyCut = 9;

vrSet HydrogenAtoms(const vrMolecule& mol)
{
    // Sized by the molecule so that atom numbers index the set directly; null entries in the atom
    // list are skipped.
    vrSet hydrogens(mol.GetNA());
    for (int i = 0; i < mol.GetNA(); ++i)
        if (const vrAtom* a = mol.GetAtom(i); a && a->GetElement() == 1)
            hydrogens.SetMem(i);
    return hydrogens;
}

void Remove(vrSet& candidates, const vrSet& atoms)
{
    // The two sets may differ in size, so members of atoms past the end of candidates are ignored.
    for (int m = atoms.NextMem(-1); m >= 0 && m < candidates.Size(); m = atoms.NextMem(m))
        candidates.SetMem(m, false);
}

// The neighbours of every member of the atoms.
vrSet NeighboursOf(const vrAdj& adj, const vrSet& atoms, int size)
{
    vrSet out(size);
    // A neighbour shared by several members is simply set again. Members of atoms appear in the
    // result themselves when they are bonded to each other.
    for (int a = atoms.NextMem(-1); a >= 0 && a < adj.GetNumAtoms(); a = atoms.NextMem(a)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(a);
        for (int k = 0; k < atchs.Count(); ++k)
            out.SetMem(atchs.Atom(k));
    }
    return out;
}

bool IsMember(const vrSet& s, int i)
{
    // Numbers outside the set count as absent, so a set sized for fewer atoms or bonds can be
    // asked about any index.
    return i >= 0 && i < s.Size() && s.IsMem(i);
}

// Hydrogens that carry stereochemistry stay: those next to stereocentres the perception finds,
// next to centres of cumulated double bonds or of many neighbours, on bonds drawn "either", and
// next to ring atoms at the narrow end of wedges.
void KeepStereoHydrogens(const vrMolecule& mol, const vrAdj& adj, vrSet& candidates)
{
    const int na = mol.GetNA();
    // Atoms that keep three or more neighbours once the candidates are gone.
    vrSet centres(na);
    const vrSet around = NeighboursOf(adj, candidates, na);
    // Example: the carbon of CHBrClF with its hydrogen drawn has one candidate and three staying
    // neighbours, so it becomes a centre; a CH2 inside a chain has only two staying neighbours and
    // does not.
    for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(c);
        int staying = 0;
        for (int k = 0; k < atchs.Count(); ++k)
            staying += IsMember(candidates, atchs.Atom(k)) ? 0 : 1;
        if (staying >= 3)
            centres.SetMem(c);
    }

    vrSet stereo(na);
    if (!centres.IsEmpty()) {
        vrMoleculeOrReaction::InstallTimeout limit;
        // Stereo is perceived only when some centre could be affected. The result of GetStereo is
        // not used directly; the codes are read from the atom flags right after it. The limit
        // object lives for this block only.
        limit.Install(&mol, 200, false);
        mol.GetStereo();
        for (int i = 0; i < na; ++i) {
            const vrAtom* atom = mol.GetAtom(i);
            const vrStereoCode code = atom ? atom->GetFlags().GetStereoCode() : vrStereoCodes::Incapable;
            if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2)
                stereo.SetMem(i);
        }
    }
    if (!stereo.IsEmpty()) {
        const vrSet& aromatic = mol.GetAromaticBonds();
        if (!aromatic.IsEmpty()) {
            for (int s = stereo.NextMem(-1); s >= 0; s = stereo.NextMem(s)) {
                const vrAdj::Atchs& atchs = adj.GetAtchs(s);
                bool aromaticBond = false;
                bool written = false;
                // A stereocentre with an aromatic bond counts only if at least one of its bonds
                // has a non-zero GetStereoNG; otherwise it protects no hydrogens through this set.
                for (int k = 0; k < atchs.Count(); ++k) {
                    aromaticBond = aromaticBond || IsMember(aromatic, atchs.Bond(k));
                    written = written || mol.GetBond(atchs.Bond(k))->GetFlags().GetStereoNG() != 0;
                }
                if (aromaticBond && !written)
                    stereo.SetMem(s, false);
            }
        }
    }

    const vrVal& val = *mol.GetValenceInfo();
    vrSet leave(na);
    // Findings are gathered in leave and stereo and applied after the loop, so every hydrogen is
    // examined against the same candidate set.
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        for (int k = 0; k < atchs.Count(); ++k) {
            const int l = atchs.Atom(k);
            const vrAdj::Atchs& around = adj.GetAtchs(l);
            // Five or more neighbours around any element but boron (5) protect the whole neighbour
            // shell, and the double-bond test is then skipped for that atom.
            if (around.Count() >= 5 && mol.GetAtom(l)->GetElement() != 5) {
                for (int m = 0; m < around.Count(); ++m)
                    leave.SetMem(around.Atom(m));
                continue;
            }
            // The end of a cumulated double bond.
            for (int m = 0; m < around.Count(); ++m) {
                if (mol.GetBond(around.Bond(m))->GetCode() != vrBondCodes::Double)
                    continue;
                // In an allene H2C=C=CH2, l is an end carbon and a the middle one. The middle
                // carbon has coordination number 2 and a second double bond, so l joins stereo and
                // keeps its hydrogens.
                const int a = around.Atom(m);
                if (val.CoordinationNumber(a) != 2)
                    continue;
                const vrAdj::Atchs& next = adj.GetAtchs(a);
                for (int j = 0; j < next.Count(); ++j)
                    if (next.Bond(j) != around.Bond(m) && mol.GetBond(next.Bond(j))->GetCode() == vrBondCodes::Double)
                        stereo.SetMem(l);
            }
        }
    }
    Remove(candidates, leave);
    if (!stereo.IsEmpty())
        Remove(candidates, NeighboursOf(adj, stereo, na));

    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        if (atchs.Count() == 1) {
            const vrBond& bond = *mol.GetBond(atchs.Bond(0));
            if (bond.GetCode() == vrBondCodes::Single && bond.GetGStereo() == vrGStereo::Either)
                candidates.SetMem(h, false);
        }
    }

    // Ring atoms at the narrow end of wedges.
    const vrRingInfo* rings = mol.GetRingInfo(0);
    vrSet wedged(na);
    // Atom 1 of the bond is taken as the narrow end. Without ring information the loop does not
    // run and nothing is kept on this ground.
    for (int b = 0; rings && b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            continue;
        const vrGStereoCode g = bond->GetGStereo();
        if ((g == vrGStereo::Up || g == vrGStereo::Down || g == vrGStereo::WedgeHollow) &&
            IsMember(rings->RingAtoms(), bond->GetAtom1()))
            wedged.SetMem(bond->GetAtom1());
    }
    // Stereo was perceived above only if there were centres, so only then are the codes used to
    // narrow the wedged atoms to those found incapable.
    if (!wedged.IsEmpty() && !centres.IsEmpty())
        for (int r = wedged.NextMem(-1); r >= 0; r = wedged.NextMem(r))
            if (mol.GetAtom(r)->GetFlags().GetStereoCode() != vrStereoCodes::Incapable)
                wedged.SetMem(r, false);
    // A single wedged ring atom protects nothing; two or more protect the hydrogens on each of
    // them.
    if (wedged.Count() >= 2)
        Remove(candidates, NeighboursOf(adj, wedged, na));
}

vrStereoCodeNG Exchanged(vrStereoCodeNG code)
{
    // The caller lets only 1 and 2 through; any other code would come back as 1.
    return code == 1 ? 2 : 1;
}

} // namespace

// Works by elimination: once filled, the candidate set only shrinks, and each block sees what the
// earlier ones left. An empty result means that nothing may be removed.
vrSet vrFindFeaturelessHydrogens(const vrMolecule& mol, unsigned options, const vrSet* excluded)
{
    vrSet candidates(mol.GetNA());
    if ((options & kvrFH_NoneIfOpenValences) && mol.GetFlags().IsSet(vrMolFlags::HasOpenValences))
        return candidates;
    if ((options & kvrFH_NoneIfZCoordinates) && mol.HasZCoordinates())
        return candidates;
    // Hydrogens come from the valence information if it is at hand, else from a scan by element.
    // The resize fits the set to the current atom count, by which the rest of the function indexes
    // it.
    if (const vrVal* val = mol.PeekValenceInfo()) {
        candidates = val->HydrogenAtoms();
        candidates.Resize(mol.GetNA());
    } else {
        candidates = HydrogenAtoms(mol);
    }
    if (candidates.IsEmpty())
        return candidates;

    const vrAdj& adj = *mol.GetAdjInfo();
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        const vrAtom& atom = *mol.GetAtom(h);
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        const int n = atchs.Count();
        // A hydrogen without neighbours stays whatever the options, as no atom could take it over
        // as an implicit one. The bridging, charge, radical, isotope and query tests count only
        // under their option bit.
        bool keep = n == 0 || ((options & kvrFH_SingleNeighbourOnly) && n >= 2);
        keep = keep || ((options & kvrFH_KeepCharged) && atom.GetCharge() != 0);
        keep = keep || ((options & kvrFH_KeepRadicals) && atom.GetRadical() != 0);
        keep = keep || ((options & kvrFH_KeepIsotopes) && atom.GetIsotope() != 0);
        keep = keep || ((options & kvrFH_KeepQuery) && atom.IsQuery());
        if (!keep && n > 0) {
            const vrAtom* first = mol.GetAtom(atchs.Atom(0));
            // This test needs no option and looks at the first neighbour only.
            keep = first && (first->GetElement() == kDelocalizedSystem || first->GetElement() == kVariableAttachment);
        }
        if (keep)
            candidates.SetMem(h, false);
    }
    // Of two bonded hydrogens only the higher-numbered one stays.
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        // For H2 with atoms 0 and 1, atom 0 is struck out because 1 is a candidate. Atom 1 then
        // has no candidate beside it and remains the one to remove, so one atom is left to hold
        // the other as implicit.
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        if (atchs.Count() == 1 && candidates.IsMem(atchs.Atom(0)))
            candidates.SetMem(h, false);
    }

    if (options & kvrFH_KeepStereo)
        KeepStereoHydrogens(mol, adj, candidates);

    if (options & kvrFH_KeepAtPseudoAtoms) {
        vrSet leave(mol.GetNA());
        for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
            const vrAdj::Atchs& atchs = adj.GetAtchs(h);
            for (int k = 0; k < atchs.Count(); ++k) {
                const int nb = atchs.Atom(k);
                const int element = mol.GetAtom(nb)->GetElement();
                // One neighbour outside elements 1 to 112, or a hydrogen with two or more bonds,
                // protects every hydrogen around it and not just h.
                if (element < 1 || element > 112 || (element == 1 && adj.GetAtchs(nb).Count() >= 2))
                    leave += adj.Alpha_AA(nb);
            }
        }
        Remove(candidates, leave);
    }
    if (options & kvrFH_KeepAtSchematicBonds) {
        vrSet leave(mol.GetNA());
        for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
            const vrAdj::Atchs& atchs = adj.GetAtchs(h);
            for (int k = 0; k < atchs.Count(); ++k) {
                const vrBond& bond = *mol.GetBond(atchs.Bond(k));
                if (bond.GetGStereo() == kSchematicDash || bond.GetGStereo() == kWavyCut) {
                    // Both ends are marked because either may be the hydrogen; marking an atom
                    // that is no candidate has no effect.
                    leave.SetMem(bond.GetAtom1());
                    leave.SetMem(bond.GetAtom2());
                }
            }
        }
        Remove(candidates, leave);
    }
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h))
        if (mol.GetAtom(h)->GetValenceOverride() != 0)
            candidates.SetMem(h, false);
    // A given set, even an empty one, replaces the reaction-centre test. The symmetry perception
    // passes an empty set to switch that test off.
    if (excluded) {
        Remove(candidates, *excluded);
    } else if (const vrMoleculeOrReaction* reaction = mol.GetOwningReaction()) {
        for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h))
            if (reaction->IsAtomInReactionCenter(&mol, h))
                candidates.SetMem(h, false);
    }
    return candidates;
}

void vrRemoveFeaturelessHydrogens(vrMolecule& mol, const vrSet& hydrogens, std::vector<int>* atomMap,
                                  std::vector<int>* bondMap)
{
    // On an empty set the caller's maps are left as they were, not filled with an identity
    // mapping.
    if (hydrogens.IsEmpty())
        return;
    const int na = mol.GetNA();
    // Wanted implicit hydrogen counts by old atom number. They are taken before the deletion,
    // which changes both the numbering and the valence information.
    std::vector<int> counts(static_cast<size_t>(na), 0);
    {
        const vrVal& val = *mol.GetValenceInfo();
        const vrAdj& adj = *mol.GetAdjInfo();
        for (int i = 0; i < na; ++i)
            if (mol.GetAtom(i))
                counts[static_cast<size_t>(i)] = val.NumImplicitHydrogens(i);
        for (int h = hydrogens.NextMem(-1); h >= 0 && h < na; h = hydrogens.NextMem(h)) {
            const vrAdj::Atchs& atchs = adj.GetAtchs(h);
            // Only a hydrogen with exactly one neighbour is handed over to it; one with none or
            // several is deleted without raising a count.
            if (atchs.Count() != 1)
                continue;
            const int c = atchs.Atom(0);
            ++counts[static_cast<size_t>(c)];
            // The hydrogen leaves the centre's neighbour list; where that amounts to moving it
            // to the end by an odd permutation, the written configuration flips.
            vrAtomFlags& flags = mol.GetAtom(c)->GetFlags();
            const vrStereoCodeNG code = flags.GetStereoNG();
            if (code != 1 && code != 2)
                continue;
            const vrAdj::Atchs& around = adj.GetAtchs(c);
            const int n = around.Count();
            int position = -1;
            for (int k = 0; k < n; ++k)
                if (around.Atom(k) == h)
                    position = k;
            // With four neighbours, a hydrogen at position 0 passes three others on its way to the
            // end and one at position 2 passes one, both odd, so the code flips. Position 1 passes
            // two and position 3 none, so it stays. With three neighbours only position 1 flips.
            if (position == n - 2 || (n == 4 && position == 0))
                flags.SetStereoNG(Exchanged(code));
        }
    }

    std::vector<int> atoms;
    std::vector<int> bonds;
    mol.DeleteAB(hydrogens, vrSet(mol.GetNB()), 1, 1, &atoms, &bonds);

    bool changed = false;
    // Valence information is fetched again because the molecule has changed since the counts were
    // taken.
    const vrVal& val = *mol.GetValenceInfo();
    for (int old = 0; old < na && old < static_cast<int>(atoms.size()); ++old) {
        const int now = atoms[static_cast<size_t>(old)];
        // A negative new number marks a deleted atom. An override is set only where the computed
        // count differs: a methane carbon that lost four hydrogens needs none if it is computed
        // with four again. The setter stands left of the || so that it still runs once changed is
        // true.
        if (now >= 0 && val.NumImplicitHydrogens(now) != counts[static_cast<size_t>(old)])
            changed = val.SetValenceOverrideForImplicitHydrogenCount(&mol, now, counts[static_cast<size_t>(old)]) ||
                      changed;
    }
    if (changed)
        mol.Modified();
    if (atomMap)
        *atomMap = std::move(atoms);
    if (bondMap)
        *bondMap = std::move(bonds);
}

// Starts as a view of the source, which must outlive this object. The map begins with the source's
// atom and bond counts.
vrMaybeModifiedMolecule::vrMaybeModifiedMolecule(const vrMolecule& source)
    : m_source(&source), m_current(&source), m_map(std::make_unique<vrRenumberingMap>(source.GetNA(), source.GetNB()))
{
}

vrMaybeModifiedMolecule::~vrMaybeModifiedMolecule() = default;

vrMolecule& vrMaybeModifiedMolecule::MakeEditableVersion()
{
    // The copy is made on the first call only. Later calls return the same copy, so edits add up
    // while the source stays as it was.
    if (!m_copy) {
        m_copy = std::make_unique<vrMolecule>(*m_source);
        m_current = m_copy.get();
    }
    return *m_copy;
}

vrMolecule_HydrogenSuppressed::vrMolecule_HydrogenSuppressed(const vrMolecule& mol, unsigned options)
    : vrMaybeModifiedMolecule(mol), m_options(options), m_allHydrogens(HydrogenAtoms(mol))
{
    // Options of 0 bypass the feature tests, so every hydrogen is suppressed, including charged,
    // bridging and isolated ones.
    m_suppressed = options != 0 ? vrFindFeaturelessHydrogens(mol, options, nullptr) : m_allHydrogens;
    // With nothing to remove no copy is made, and the current molecule remains the source itself.
    if (m_suppressed.IsEmpty())
        return;
    std::vector<int> atoms;
    std::vector<int> bonds;
    vrRemoveFeaturelessHydrogens(MakeEditableVersion(), m_suppressed, &atoms, &bonds);
    RenumberingMap().NoteDeletions(atoms, bonds);
}
