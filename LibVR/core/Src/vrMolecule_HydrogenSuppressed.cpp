#include "vrMolecule_HydrogenSuppressed.h"

#include "vrAdj.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrVal.h"

namespace {

constexpr vrGStereoCode kSchematicDash = 8;
constexpr vrGStereoCode kWavyCut = 9;

vrSet HydrogenAtoms(const vrMolecule& mol)
{
    vrSet hydrogens(mol.GetNA());
    for (int i = 0; i < mol.GetNA(); ++i)
        if (const vrAtom* a = mol.GetAtom(i); a && a->GetElement() == 1)
            hydrogens.SetMem(i);
    return hydrogens;
}

void Remove(vrSet& candidates, const vrSet& atoms)
{
    for (int m = atoms.NextMem(-1); m >= 0 && m < candidates.Size(); m = atoms.NextMem(m))
        candidates.SetMem(m, false);
}

// The neighbours of every member of the atoms.
vrSet NeighboursOf(const vrAdj& adj, const vrSet& atoms, int size)
{
    vrSet out(size);
    for (int a = atoms.NextMem(-1); a >= 0 && a < adj.GetNumAtoms(); a = atoms.NextMem(a)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(a);
        for (int k = 0; k < atchs.Count(); ++k)
            out.SetMem(atchs.Atom(k));
    }
    return out;
}

bool IsMember(const vrSet& s, int i) { return i >= 0 && i < s.Size() && s.IsMem(i); }

// The stereo analysis that judges centres: the drawing's own (option 0x80000) or the final
// perception. Both share their per-atom results; the drawing's are read after its own
// incapability (two alike hydrogens).
class CentreJudge {
public:
    CentreJudge(const vrMolecule& mol, bool drawnOnly)
        : m_drawn(mol.GetGraphicalStereo())
    {
        if (!drawnOnly)
            m_perceived = mol.GetStereo();
    }

    vrSet Specified(int size) const
    {
        vrSet s = m_perceived ? m_perceived->Atoms().m_specified : m_drawn->GetSpecifiedAtoms_HighLevel();
        s.Resize(size);
        return s;
    }
    bool IsIncapable(int atom) const
    {
        return (m_perceived ? m_perceived->Atoms().GetCode(atom) : m_drawn->GetAtomsStereo_HighLevel(atom)) ==
            vrStereoCodes::Incapable;
    }
    // Read from a Haworth projection, a perspective drawing or a Fischer projection.
    bool IsFromProjection(int atom) const
    {
        const vrGStereoInterpretation i =
            (m_perceived ? static_cast<const vrCommonStereoAnalysis_Interface*>(m_perceived) : m_drawn)
                ->Atoms()
                .GetInterpretation(atom);
        return i == vrGStereoInterpretations::Haworth || i == vrGStereoInterpretations::Perspective ||
            i == vrGStereoInterpretations::Fischer;
    }
    // Centres whose drawing the perception found ambiguous or conflicting: removing a hydrogen
    // there could turn an unreadable drawing into a configuration nobody drew.
    const vrSet& Flagged() const { return m_drawn->GetAmbiguousAtoms(); }

private:
    const vrGraphicalStereo* m_drawn;
    const vrStereo* m_perceived = nullptr;
};

// Whether the atom is an end of a cumulated double bond: a double bond leads to an atom with
// two neighbours whose other bond is double too.
bool EndsCumulene(const vrMolecule& mol, const vrAdj& adj, const vrVal& val, int atom)
{
    const vrAdj::Atchs& around = adj.GetAtchs(atom);
    for (int m = 0; m < around.Count(); ++m) {
        if (mol.GetBond(around.Bond(m))->GetCode() != vrBondCodes::Double)
            continue;
        const int a = around.Atom(m);
        if (val.CoordinationNumber(a) != 2)
            continue;
        const vrAdj::Atchs& next = adj.GetAtchs(a);
        for (int j = 0; j < next.Count(); ++j)
            if (next.Bond(j) != around.Bond(m) && mol.GetBond(next.Bond(j))->GetCode() == vrBondCodes::Double)
                return true;
    }
    return false;
}

// Hydrogens that carry stereochemistry stay: those next to stereocentres, next to centres read
// from projections, of cumulated double bonds or of many neighbours, on bonds drawn "either",
// and next to ring atoms at the narrow end of wedges.
void KeepStereoHydrogens(const vrMolecule& mol, const vrAdj& adj, vrSet& candidates, bool drawnOnly)
{
    const int na = mol.GetNA();
    // Atoms that keep enough neighbours to be centres once the candidates are gone.
    vrSet centres(na);
    const vrSet around = NeighboursOf(adj, candidates, na);
    for (int c = around.NextMem(-1); c >= 0; c = around.NextMem(c)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(c);
        int staying = 0;
        for (int k = 0; k < atchs.Count(); ++k)
            staying += IsMember(candidates, atchs.Atom(k)) ? 0 : 1;
        // A phosphane, arsane or sulfur centre keeps two: its hydrogen and lone pair are the others.
        const int e = mol.GetAtom(c)->GetElement();
        if (staying >= 3 || (staying == 2 && (e == 15 || e == 33 || e == 16 || e == 34)))
            centres.SetMem(c);
    }

    // Only a molecule with possible centres is worth a perception, and that under a short limit.
    std::unique_ptr<CentreJudge> judge;
    vrSet stereo(na);
    if (!centres.IsEmpty()) {
        {
            vrMoleculeOrReaction::InstallTimeout limit;
            limit.Install(&mol, 200, false);
            judge = std::make_unique<CentreJudge>(mol, drawnOnly);
        }
        stereo = judge->Specified(na);
        stereo += judge->Flagged();
        stereo.Resize(na);
    }
    if (!stereo.IsEmpty()) {
        const vrSet& aromatic = mol.GetAromaticBonds();
        if (!aromatic.IsEmpty()) {
            for (int s = stereo.NextMem(-1); s >= 0; s = stereo.NextMem(s)) {
                const vrAdj::Atchs& atchs = adj.GetAtchs(s);
                bool aromaticBond = false;
                bool written = false;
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
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        for (int k = 0; k < atchs.Count(); ++k) {
            const int l = atchs.Atom(k);
            const vrAdj::Atchs& neighbours = adj.GetAtchs(l);
            if (neighbours.Count() >= 5 && mol.GetAtom(l)->GetElement() != 5) {
                for (int m = 0; m < neighbours.Count(); ++m)
                    leave.SetMem(neighbours.Atom(m));
            } else if ((judge && judge->IsFromProjection(l)) || EndsCumulene(mol, adj, val, l)) {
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
    for (int b = 0; rings && b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            continue;
        const vrGStereoCode g = bond->GetGStereo();
        if ((g == vrGStereo::Up || g == vrGStereo::Down || g == vrGStereo::WedgeHollow) &&
            IsMember(rings->RingAtoms(), bond->GetAtom1()))
            wedged.SetMem(bond->GetAtom1());
    }
    if (!wedged.IsEmpty() && judge)
        for (int r = wedged.NextMem(-1); r >= 0; r = wedged.NextMem(r))
            if (!judge->IsIncapable(r))
                wedged.SetMem(r, false);
    if (wedged.Count() >= 2)
        Remove(candidates, NeighboursOf(adj, wedged, na));
}

// Hydrogens at the ends of double bonds whose drawing the perception marked stay: where the
// drawing is ambiguous, where both substituents of an end lie on one side, or where one is
// collinear with the bond, the hydrogen's place decides how the bond reads.
void KeepDoubleBondHydrogens(const vrMolecule& mol, const vrAdj& adj, vrSet& candidates)
{
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    vrSet ends(mol.GetNA());
    for (const vrSet* marked :
         {&drawn.GetAmbiguousBonds(), &drawn.GetSameSideBonds(), &drawn.GetGeminalCollinearBonds()})
        for (int b = marked->NextMem(-1); b >= 0 && b < mol.GetNB(); b = marked->NextMem(b))
            if (const vrBond* bond = mol.GetBond(b)) {
                ends.SetMem(bond->GetAtom1());
                ends.SetMem(bond->GetAtom2());
            }
    if (!ends.IsEmpty())
        Remove(candidates, NeighboursOf(adj, ends, mol.GetNA()));
}

bool IsWritten(vrStereoCodeNG code) { return code == vrStereoCodesNG::P1 || code == vrStereoCodesNG::P2; }

vrStereoCodeNG Exchanged(vrStereoCodeNG code) { return code == 1 ? 2 : 1; }

}  // namespace

vrSet vrFindFeaturelessHydrogens(const vrMolecule& mol, unsigned options, const vrSet* excluded)
{
    vrSet candidates(mol.GetNA());
    if ((options & kvrFH_NoneIfOpenValences) && mol.GetFlags().IsSet(vrMolFlags::HasOpenValences))
        return candidates;
    if ((options & kvrFH_NoneIfZCoordinates) && mol.HasZCoordinates())
        return candidates;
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
        bool keep = n == 0 || ((options & kvrFH_SingleNeighbourOnly) && n >= 2);
        keep = keep || ((options & kvrFH_KeepCharged) && atom.GetCharge() != 0);
        keep = keep || ((options & kvrFH_KeepRadicals) && atom.GetRadical() != 0);
        keep = keep || ((options & kvrFH_KeepIsotopes) && atom.GetIsotope() != 0);
        keep = keep || ((options & kvrFH_KeepQuery) && atom.IsQuery());
        if (!keep && n > 0) {
            const vrAtom* first = mol.GetAtom(atchs.Atom(0));
            keep = first &&
                (first->GetElement() == vrGenericTypes::DelocalizedSystem ||
                 first->GetElement() == vrGenericTypes::VariableAttachment);
        }
        if (keep)
            candidates.SetMem(h, false);
    }
    // Of two bonded hydrogens only the higher-numbered one stays.
    for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
        const vrAdj::Atchs& atchs = adj.GetAtchs(h);
        if (atchs.Count() == 1 && candidates.IsMem(atchs.Atom(0)))
            candidates.SetMem(h, false);
    }

    if (options & kvrFH_KeepStereo)
        KeepStereoHydrogens(mol, adj, candidates, (options & kvrFH_SpecifiedStereocentres) != 0);
    if ((options & kvrFH_KeepDoubleBondStereo) && !candidates.IsEmpty())
        KeepDoubleBondHydrogens(mol, adj, candidates);

    if (options & kvrFH_KeepAtPseudoAtoms) {
        vrSet leave(mol.GetNA());
        for (int h = candidates.NextMem(-1); h >= 0; h = candidates.NextMem(h)) {
            const vrAdj::Atchs& atchs = adj.GetAtchs(h);
            for (int k = 0; k < atchs.Count(); ++k) {
                const int nb = atchs.Atom(k);
                const int element = mol.GetAtom(nb)->GetElement();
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
    if (hydrogens.IsEmpty())
        return;
    const int na = mol.GetNA();
    std::vector<int> counts(static_cast<size_t>(na), 0);
    {
        const vrVal& val = *mol.GetValenceInfo();
        const vrAdj& adj = *mol.GetAdjInfo();
        for (int i = 0; i < na; ++i)
            if (mol.GetAtom(i))
                counts[static_cast<size_t>(i)] = val.NumImplicitHydrogens(i);
        for (int h = hydrogens.NextMem(-1); h >= 0 && h < na; h = hydrogens.NextMem(h)) {
            const vrAdj::Atchs& atchs = adj.GetAtchs(h);
            if (atchs.Count() != 1)
                continue;
            const int c = atchs.Atom(0);
            ++counts[static_cast<size_t>(c)];
            // The hydrogen leaves the centre's neighbour list; where that amounts to moving it
            // to the end by an odd permutation, the written configuration flips.
            vrAtomFlags& flags = mol.GetAtom(c)->GetFlags();
            const vrStereoCodeNG code = flags.GetStereoNG();
            const vrAdj::Atchs& around = adj.GetAtchs(c);
            const int n = around.Count();
            if (IsWritten(code)) {
                int position = -1;
                for (int k = 0; k < n; ++k)
                    if (around.Atom(k) == h)
                        position = k;
                if (position == n - 2 || (n == 4 && position == 0))
                    flags.SetStereoNG(Exchanged(code));
            }
            // A double bond's written configuration refers to the first substituent of each
            // end: when that is the hydrogen, the other substituent takes its place across.
            for (int k = 0; k < n; ++k) {
                vrBond& bond = *mol.GetBond(around.Bond(k));
                const vrStereoCodeNG bondCode = bond.GetFlags().GetStereoNG();
                if (bond.GetCode() != vrBondCodes::Double || !IsWritten(bondCode))
                    continue;
                const vrStereo_sp2 model(mol, around.Bond(k), bondCode);
                if (model.GetAtom(0) == h || model.GetAtom(2) == h)
                    bond.GetFlags().SetStereoNG(Exchanged(bondCode));
            }
        }
    }

    std::vector<int> atoms;
    std::vector<int> bonds;
    mol.DeleteAB(hydrogens, vrSet(mol.GetNB()), 1, 1, &atoms, &bonds);

    bool changed = false;
    const vrVal& val = *mol.GetValenceInfo();
    for (int old = 0; old < na && old < static_cast<int>(atoms.size()); ++old) {
        const int now = atoms[static_cast<size_t>(old)];
        if (now >= 0 && val.NumImplicitHydrogens(now) != counts[static_cast<size_t>(old)])
            changed =
                val.SetValenceOverrideForImplicitHydrogenCount(&mol, now, counts[static_cast<size_t>(old)]) || changed;
    }
    if (changed)
        mol.Modified();
    if (atomMap)
        *atomMap = std::move(atoms);
    if (bondMap)
        *bondMap = std::move(bonds);
}

vrMaybeModifiedMolecule::vrMaybeModifiedMolecule(const vrMolecule& source)
    : m_source(&source)
    , m_current(&source)
    , m_map(std::make_unique<vrRenumberingMap>(source.GetNA(), source.GetNB()))
{
}

vrMaybeModifiedMolecule::~vrMaybeModifiedMolecule() = default;

vrMolecule& vrMaybeModifiedMolecule::MakeEditableVersion()
{
    if (!m_copy) {
        m_copy = std::make_unique<vrMolecule>(*m_source);
        m_current = m_copy.get();
    }
    return *m_copy;
}

vrMolecule_HydrogenSuppressed::vrMolecule_HydrogenSuppressed(const vrMolecule& mol, unsigned options)
    : vrMaybeModifiedMolecule(mol)
    , m_options(options)
    , m_allHydrogens(HydrogenAtoms(mol))
{
    m_suppressed = options != 0 ? vrFindFeaturelessHydrogens(mol, options, nullptr) : m_allHydrogens;
    if (m_suppressed.IsEmpty())
        return;
    std::vector<int> atoms;
    std::vector<int> bonds;
    vrRemoveFeaturelessHydrogens(MakeEditableVersion(), m_suppressed, &atoms, &bonds);
    RenumberingMap().NoteDeletions(atoms, bonds);
}
