// The molecule's derived data: the cached getters, the change notifications that drop them,
// and the neighbour queries that work with or without the connection table.

#include "vrMolecule.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrGraphicalStereo.h"
#include "vrPercep.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"

#include <new>

namespace {

// Raises a re-entry flag for the span of one build, also when the build throws.
class BuildGuard {
public:
    BuildGuard(bool& flag, const char* what)
        : m_flag(flag)
    {
        // A raised flag means the build has come back to itself. Throwing from the constructor
        // skips the destructor, so the flag stays up for the outer guard, which lowers it.
        if (m_flag)
            vrErr::Throw(2020, what);
        m_flag = true;
    }
    ~BuildGuard() { m_flag = false; }
    // A copy would lower the flag a second time, possibly while another build is running.
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;

private:
    bool& m_flag;
};

// A bond of a molecule still being put together may name atoms that are not there yet.
void AddIndex(vrSet& set, int i)
{
    // The set's size is the limit, so indices that are negative or too large are dropped and the
    // set does not grow.
    if (i >= 0 && i < set.Size())
        set.SetMem(i);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Change notifications

void vrMolecule::Modified()
{
    // For changes to the atom or bond lists themselves, as when they are resized: the connection
    // table goes as well as what was perceived from it.
    GetFlags().Set(vrMolFlags::Validated | vrMolFlags::Normalized, false);
    m_adj.reset();
    OnChangeBonding();
    GetFlags().ClearDerivedFlags();
}

void vrMolecule::DropBondingPerception()
{
    // Clears what was worked out from the connection table but not the table itself.
    // CloneDerivedInfo relies on this before it puts a new table in place.
    m_val.reset();
    m_aromaticity.reset();
    m_percep.reset();
    m_stereo.reset();
    m_graphicalStereo.reset();
    m_tautomers.reset();
    m_identityForm = IdentityFormSlot();
}

void vrMolecule::OnChangeBonding()
{
    // Leaves m_adj alone, so it is enough only while the connection table still fits the molecule;
    // otherwise Modified is the call to use.
    DropBondingPerception();
    DeleteFormula();
    CountChange();
}

void vrMolecule::OnChangeCoords()
{
    // Moving atoms leaves the bonding as it was, so valence, perception and tautomers stay. Only
    // answers that read coordinates go: both stereo perceptions, the symmetry kept with the
    // aromaticity, and those held by the connection table.
    m_stereo.reset();
    m_graphicalStereo.reset();
    if (m_aromaticity)
        m_aromaticity->DeleteSymmetry();
    if (m_adj)
        m_adj->ResetCoordinateAnswers();
    // The form carries the coordinates its stereo perceptions read.
    m_identityForm = IdentityFormSlot();
    CountChange();
}

// ---------------------------------------------------------------------------------------------
// Getters

vrAdj* vrMolecule::BuildAdjInfo(vrErr** errors, vrErr** warnings, CtOptions options, bool* changed) const
{
    bool localChanged = false;
    // Both belong to this function until they are handed on through SetFRE or deleted, and each
    // way out below has to do one or the other.
    vrErr* error = nullptr;
    vrErr* warning = nullptr;
    std::unique_ptr<vrAdj> adj;
    try {
        // Both arms of the conditional are lvalues, so the constructor can be given the caller's
        // own flag or, without one, a throwaway.
        adj = std::make_unique<vrAdj>(*this, &error, &warning, options, changed ? *changed : localChanged);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the molecule, so it is passed on instead of
        // being reported as a bad table. This handler must stay ahead of the catch-all.
        delete error;
        delete warning;
        throw;
    } catch (vrErr2& thrown) {
        // The core's own error stays in the chain. A molecule beyond the set size is no
        // nonsense: the message says what is too large.
        adj.reset();
        // Takes the error out of the exception, so that it outlives the handler and can be
        // chained.
        vrErr* cause = thrown.ReleaseErr();
        if (!cause)
            cause = new vrErr(".e.Bad connection table");
        // Errors collected before the throw are hung on the end of the thrown chain. The thrown
        // one thus stays at the head, where its code is tested next.
        if (error) {
            vrErr* last = cause;
            while (last->GetNext())
                last = last->GetNext();
            last->SetNext(error);
        }
        error = cause;
        const int limit = vrSet::m_limitOnSetAccess;
        // Code 2210 alone is not enough, as it is thrown for other reasons too; the counts must
        // also exceed the limit. If both do, the message names the atoms.
        if (error->GetCode() == 2210 && (GetNA() > limit || GetNB() > limit)) {
            delete warning;
            error = GetNA() > limit
                ? error->Chain(".e.This molecule has %d atoms: molecules of more than %d atoms are beyond "
                               "the chemistry core.",
                               GetNA(), limit)
                : error->Chain(".e.This molecule has %d bonds: molecules of more than %d bonds are beyond "
                               "the chemistry core.",
                               GetNB(), limit);
            error->SetKeyMessage(false, 1);
            SetFRE(errors, error);
            return nullptr;
        }
    } catch (...) {
        // Whatever broke the build, the caller is told its connection table is unusable.
        adj.reset();
        error = error ? error->Chain(".e.Bad connection table") : new vrErr(".e.Bad connection table");
    }

    // Also reached when the constructor finished but reported an error: such a table is discarded,
    // and warnings are dropped in favour of the error.
    if (error) {
        adj.reset();
        delete warning;
        error->SetKeyMessage(false, 1);
        SetFRE(errors, error->Chain(2016));
        return nullptr;
    }
    // Stored only once no error is left, so a failed build does not leave a partly built table in
    // the molecule.
    m_adj = std::move(adj);
    if (warning)
        SetFRE(warnings, warning);
    return m_adj.get();
}

bool vrMolecule::IsStructureViable(ViableFlags flags, vrErr** errors) const
{
    // A table that exists has already been built without error, so nothing is checked again and
    // its warnings are not repeated.
    if (m_adj)
        return true;
    vrErr* error = nullptr;
    vrErr* warning = nullptr;
    // Collected locally, because the outcome decides below whether each message reaches the caller
    // or is deleted.
    GetAdjInfo(&error, &warning, flags & kViableTolerateUndefined, nullptr);
    if (error) {
        delete warning;
        SetFRE(errors, error);
    } else if (warning) {
        // Warnings travel through the errors parameter, so with kViableReportWarnings a filled
        // errors does not mean the result is false.
        if (flags & kViableReportWarnings)
            SetFRE(errors, warning);
        else
            delete warning;
    }
    return m_adj != nullptr;
}

vrRingInfo* vrMolecule::GetRingInfo(int perceptionType) const { return GetAdjInfo()->GetRingInfo(perceptionType); }

// Only looks, and does not build the table or the rings, unlike GetRingInfo.
bool vrMolecule::HasRingInfo() const { return m_adj && m_adj->HasRingInfo(); }

vrAlf* vrMolecule::GetAlphaInfo(bool expanded) const { return GetAdjInfo()->GetAlpha(expanded); }

bool vrMolecule::HasAlphaInfo() const { return m_adj && m_adj->HasAlphaInfo(); }

vrVal* vrMolecule::BuildValenceInfo() const
{
    const vrAdj* adj = GetAdjInfo();
    // Built on the connection table, which is why Modified drops the two together.
    m_val = std::make_unique<vrVal>(*adj);
    return m_val.get();
}

vrPercep* vrMolecule::GetPD() const
{
    // Made on first use and kept until DropBondingPerception clears it.
    if (!m_percep)
        m_percep = std::make_unique<vrPercep>(*this);
    return m_percep.get();
}

vrGraphicalStereo* vrMolecule::BuildGraphicalStereo() const
{
    std::unique_ptr<vrGraphicalStereo> built = vrServices::GraphicalStereo()(*this);
    // A null from the service becomes an exception, so callers of this function do not have to
    // test for it. The cache is set only after this check.
    if (!built)
        vrErr::Throw(2210, "(No drawn-stereo perception)");
    m_graphicalStereo = std::move(built);
    return m_graphicalStereo.get();
}

vrAromaticityInfo* vrMolecule::BuildAromaticityInfo() const
{
    // If the service asked this molecule for its aromaticity while building it, the calls would
    // nest without end; the guard turns that into an error.
    BuildGuard guard(m_buildingAromaticity, "aromaticity");
    const vrAdj* adj = GetAdjInfo();
    std::unique_ptr<vrAromaticityInfo> built = vrServices::Aromaticity()(*adj);
    if (!built)
        vrErr::Throw(2210, "(No aromaticity information)");
    m_aromaticity = std::move(built);
    return m_aromaticity.get();
}

vrAromaticityInfo* vrMolecule::GetAromaticityInfo_Safe(vrErr** errors) const
{
    // Turns a vrErr2 into a null result with the error handed over. Exceptions of other types
    // still pass through.
    try {
        return GetAromaticityInfo();
    } catch (vrErr2& e) {
        SetFRE(errors, e.ReleaseErr());
        return nullptr;
    }
}

vrStereo* vrMolecule::BuildStereo() const
{
    BuildGuard guard(m_buildingStereo, "stereo");
    // Called for its effect: the drawn stereo is in place before the service runs.
    // CloneDerivedInfo likewise copies the stereo only along with the drawn one.
    GetGraphicalStereo();
    std::unique_ptr<vrStereo> built = vrServices::Stereo()(*this);
    if (!built)
        vrErr::Throw(2210, "(No stereo perception)");
    m_stereo = std::move(built);
    return m_stereo.get();
}

vrSymmetry* vrMolecule::GetSymmetry(unsigned options, unsigned short version) const
{
    // The symmetry is held by the aromaticity information, so it goes when that is dropped, and
    // OnChangeCoords clears it there.
    return GetAromaticityInfo()->GetSymmetry(options, version);
}

vrTautomerAnalysis* vrMolecule::GetTautomerAnalysis(bool keep) const
{
    const int current = vrTautomerAnalysis::GetTautomerFlagsAndVersion();
    // An analysis made under other settings is thrown away unless keep is set. With keep the
    // caller may get one that does not match the present settings.
    if (m_tautomers && !keep && m_tautomerFlagsAndVersion != current) {
        m_tautomers.reset();
        // Normalization relied on the old settings; a molecule that never carried the flag
        // (the shared empty molecule among them) is left untouched.
        if (GetFlags().IsSet(vrMolFlags::Normalized))
            const_cast<vrMolecule*>(this)->GetFlags().Set(vrMolFlags::Normalized, false);
    }
    if (!m_tautomers) {
        std::unique_ptr<vrTautomerAnalysis> built = vrServices::Tautomers()(*this, 0);
        if (!built)
            vrErr::Throw(2210, "(No tautomer analysis)");
        // Runs before the analysis is stored, so if it throws, the cache stays empty and the next
        // call starts afresh.
        built->IdentifyTautomericRegions();
        m_tautomers = std::move(built);
        m_tautomerFlagsAndVersion = current;
    }
    return m_tautomers.get();
}

// ---------------------------------------------------------------------------------------------
// Aromaticity shortcuts

bool vrMolecule::IsBondAromatic(int bond) const { return GetAromaticityInfo()->IsBondAromatic(bond); }

bool vrMolecule::IsBondAromaticOrGraphicallyDeloc(int bond) const
{
    return GetAromaticityInfo()->IsBondAromaticOrGraphicallyDeloc(bond);
}

bool vrMolecule::IsBondCyclicallyAlternating(int bond) const
{
    return GetAromaticityInfo()->GetCyclicallyAlternatingBonds(true).IsMem(bond);
}

bool vrMolecule::IsBondCyclicallyAlternatingOrGraphicallyDeloc(int bond) const
{
    const vrAromaticityInfo* info = GetAromaticityInfo();
    return info->GetCyclicallyAlternatingBonds(true).IsMem(bond) || info->GetGraphicallyDelocBonds().IsMem(bond);
}

const vrSet& vrMolecule::GetAromaticBonds() const
{
    const vrAromaticityInfo* info = GetAromaticityInfo();
    // The search has to run before the set is read. The reference returned belongs to the cached
    // information and dangles once a change to the molecule drops it.
    info->FindAromaticSystems();
    return info->GetAromaticBonds();
}

const vrSet& vrMolecule::GetAromaticOrGraphicallyDelocBonds() const
{
    const vrAromaticityInfo* info = GetAromaticityInfo();
    info->FindAromaticSystems();
    return info->GetAromaticOrGraphicallyDelocBonds();
}

const vrSet& vrMolecule::GetCyclicallyAlternatingBonds(bool realBondsOnly) const
{
    return GetAromaticityInfo()->GetCyclicallyAlternatingBonds(realBondsOnly);
}

const vrSet& vrMolecule::GetCyclicallyAlternatingOrGraphicallyDelocBonds() const
{
    return GetAromaticityInfo()->GetCyclicallyAlternatingOrGraphicallyDelocBonds();
}

// ---------------------------------------------------------------------------------------------
// Neighbour queries

vrSet vrMolecule::Alpha_AA(int atom) const
{
    // Uses the neighbour lists if they exist but does not build them: the scan of the bonds below
    // also works on a molecule whose table could not be made yet.
    if (HasAlphaInfo())
        return m_adj->Alpha_AA(atom);
    vrSet result(GetNA());
    for (const auto& bond : m_bonds) {
        // SetBondListSize can leave slots without a bond.
        if (!bond)
            continue;
        if (bond->GetAtom1() == atom)
            AddIndex(result, bond->GetAtom2());
        if (bond->GetAtom2() == atom)
            AddIndex(result, bond->GetAtom1());
    }
    return result;
}

vrSet vrMolecule::Alpha_AB(int atom) const
{
    if (HasAlphaInfo())
        return m_adj->Alpha_AB(atom);
    vrSet result(GetNB());
    for (size_t b = 0; b < m_bonds.size(); ++b)
        if (m_bonds[b] && (m_bonds[b]->GetAtom1() == atom || m_bonds[b]->GetAtom2() == atom))
            result.SetMem(static_cast<int>(b));
    return result;
}

vrSet vrMolecule::Alpha_BA(int bond) const
{
    // Needs no neighbour lists, as a bond carries its own two atoms. An index outside the list
    // gives an empty set.
    vrSet result(GetNA());
    if (bond >= 0 && bond < GetNB())
        if (const vrBond* b = GetBond(bond)) {
            AddIndex(result, b->GetAtom1());
            AddIndex(result, b->GetAtom2());
        }
    return result;
}

vrSet vrMolecule::Alpha_BB(int bond) const
{
    if (HasAlphaInfo())
        return m_adj->Alpha_BB(bond);
    vrSet result(GetNB());
    const vrBond* b = bond >= 0 && bond < GetNB() ? GetBond(bond) : nullptr;
    if (!b)
        return result;
    result += Alpha_AB(b->GetAtom1());
    result += Alpha_AB(b->GetAtom2());
    // The bond touches both of its atoms, so the two sets contain it and it must be taken out. In
    // the chain 0-1-2-3, bond 1 collects {0, 1} and {1, 2}, which leaves {0, 2}.
    result.SetMem(bond, false);
    return result;
}

vrSet vrMolecule::Alpha_AA(const vrSet& atoms) const
{
    if (HasAlphaInfo())
        return m_adj->GetAlpha(false)->Alpha_AA(atoms);
    vrSet result(GetNA());
    for (const auto& bond : m_bonds) {
        if (!bond)
            continue;
        // Atoms of the given set appear in the result when they are bonded to one another. In the
        // chain 0-1-2, the set {0, 1} gives {0, 1, 2}.
        if (atoms.IsMem(bond->GetAtom2()))
            AddIndex(result, bond->GetAtom1());
        if (atoms.IsMem(bond->GetAtom1()))
            AddIndex(result, bond->GetAtom2());
    }
    return result;
}

vrSet vrMolecule::Alpha_AB(const vrSet& atoms) const
{
    if (HasAlphaInfo())
        return m_adj->GetAlpha(false)->Alpha_AB(atoms);
    vrSet result(GetNB());
    // A bond with both ends in the set is still entered once, so bonds inside the set count as
    // well as those leading out of it.
    for (size_t b = 0; b < m_bonds.size(); ++b)
        if (m_bonds[b] && (atoms.IsMem(m_bonds[b]->GetAtom1()) || atoms.IsMem(m_bonds[b]->GetAtom2())))
            result.SetMem(static_cast<int>(b));
    return result;
}

vrSet vrMolecule::Alpha_BA(const vrSet& bonds) const
{
    if (HasAlphaInfo())
        return m_adj->GetAlpha(false)->Alpha_BA(bonds);
    vrSet result(GetNA());
    // Members come in rising order, so the walk can stop at the first index beyond the bond list.
    for (int b = bonds.NextMem(-1); b >= 0 && b < GetNB(); b = bonds.NextMem(b))
        if (const vrBond* bond = GetBond(b)) {
            AddIndex(result, bond->GetAtom1());
            AddIndex(result, bond->GetAtom2());
        }
    return result;
}
