// The search frame: construction of the prepared queries, the screens before matching, and the
// hit maps handed to the caller.

#include "ABAS.h"

#include "ABASI.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrStereo.h"

#include "qkTimer.h"

#include <cmath>

// ---- Hit maps ----

const vrSet& AbasHitMap::GetInvolvedAtoms_T() const
{
    // The set is built on the first call and kept; an empty set means not built yet, so only Reset
    // makes it follow a new hit. Lump atoms are added separately because a link node may cover
    // several target atoms, which the plain one-to-one map cannot hold.
    if (m_involvedAtomsT.IsEmpty()) {
        m_involvedAtomsT.EmptyAndResize(m_numAtomsT);
        for (int t : m_qToTAtoms.m_map)
            if (t >= 0)
                m_involvedAtomsT.SetMem(t);
        for (const auto& [q, lump] : m_qToTAtoms.m_lumps)
            m_involvedAtomsT += lump.first;
    }
    return m_involvedAtomsT;
}

// Inverse of the query-to-target atom map, built on first demand and cached until Reset. Target
// atoms without a partner hold -1: with five target atoms, a query map {4, -1, 2} becomes {-1, -1,
// 2, -1, 0}. Lumps are written last, so each atom of a lump leads back to its link node.
const AbasHitMap::Map& AbasHitMap::GetAtomMap_T_to_Q() const
{
    if (m_tToQAtoms.m_map.empty()) {
        m_tToQAtoms.m_map.assign(static_cast<size_t>(m_numAtomsT > 0 ? m_numAtomsT : 0), -1);
        for (size_t q = 0; q < m_qToTAtoms.m_map.size(); ++q) {
            const int t = m_qToTAtoms.m_map[q];
            if (t >= 0 && t < m_numAtomsT)
                m_tToQAtoms.m_map[static_cast<size_t>(t)] = static_cast<int>(q);
        }
        for (const auto& [q, lump] : m_qToTAtoms.m_lumps)
            for (int t = lump.first.NextMem(-1); t >= 0 && t < m_numAtomsT; t = lump.first.NextMem(t))
                m_tToQAtoms.m_map[static_cast<size_t>(t)] = q;
    }
    return m_tToQAtoms;
}

// Same scheme as the atom map, except that lumps are not consulted: a target bond that belongs
// just to a lump stays -1 here.
const AbasHitMap::Map& AbasHitMap::GetBondMap_T_to_Q() const
{
    if (m_tToQBonds.m_map.empty()) {
        m_tToQBonds.m_map.assign(static_cast<size_t>(m_numBondsT > 0 ? m_numBondsT : 0), -1);
        for (size_t q = 0; q < m_qToTBonds.m_map.size(); ++q) {
            const int t = m_qToTBonds.m_map[q];
            if (t >= 0 && t < m_numBondsT)
                m_tToQBonds.m_map[static_cast<size_t>(t)] = static_cast<int>(q);
        }
    }
    return m_tToQBonds;
}

// Clears the lazily built inverse maps and the involved-atom set together with the forward maps.
// The accessors take a non-empty cache as valid, so leaving one filled would return the previous
// hit's answer. The target counts are not touched; GenerateHitMap sets them again.
void AbasHitMap::Reset()
{
    m_qToTAtoms.m_map.clear();
    m_qToTAtoms.m_lumps.clear();
    m_qToTBonds.m_map.clear();
    m_qToTBonds.m_lumps.clear();
    m_tToQAtoms.m_map.clear();
    m_tToQAtoms.m_lumps.clear();
    m_tToQBonds.m_map.clear();
    m_tToQBonds.m_lumps.clear();
    m_involvedAtomsT.EmptyAndResize(0);
}

// Replaces any lump already stored for this query atom. The inverse maps are not refreshed, so
// lumps have to be added before those are first asked for.
void AbasHitMap::AddLump(int queryAtom, const vrSet& targetAtoms, const vrSet& targetBonds)
{
    m_qToTAtoms.m_lumps[queryAtom] = {targetAtoms, targetBonds};
}

// Union over the components, assembled anew on each call; the per-component sets behind it are
// cached.
vrSet AbasHitMapPerComponent::GetInvolvedAtoms_T() const
{
    vrSet all;
    for (const AbasHitMap& map : *this)
        all += map.GetInvolvedAtoms_T();
    return all;
}

// ---- Public classes ----

ABASBase::ABASBase(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options,
                   Target_Common* target, unsigned short version, qkTimeout_Base* timeout, bool allowSymmetryPruning)
{
    // The raw pointer is given up by the caller here: ownership goes on to ABASI, which keeps the
    // target helper as long as the search object lives.
    std::unique_ptr<Target_Common> owned(target);
    m_impl =
        std::make_unique<ABASI>(query, useInPlace, options, owned.release(), version, timeout, allowSymmetryPruning);
}

// Defined here rather than in the header because destroying m_impl needs the complete type ABASI.
ABASBase::~ABASBase() = default;

bool ABASBase::ssMatches(const vrMoleculeOrReaction& target, AbasHitCallback callback, void* userData,
                         const vrSet* targetAtoms, const vrSet* targetBonds)
{
    return m_impl->ssMatches(target, callback, userData, targetAtoms, targetBonds);
}

const AbasHitMapPerComponent& ABASBase::GetHitMap() const { return m_impl->GetHitMap(); }

ABAS::ABAS(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options, qkTimeout_Base* timeout,
           bool allowSymmetryPruning, unsigned short version)
    : ABASBase(query, useInPlace, options, new Target_Mol, version, timeout, allowSymmetryPruning)
{
}

// ---- Construction ----

namespace {

// The digit in each name is the bit position in the options word: kBit5 is 0x20, kBit12 is 0x1000.
constexpr uint32_t kBit0 = vrSearchOptions::m_fExact;
constexpr uint32_t kBit2 = vrSearchOptions::m_fTautomeric;
constexpr uint32_t kBit3 = vrSearchOptions::m_fFullStructure;
constexpr uint32_t kBit4 = vrSearchOptions::m_fIgnoreQueryFeatures;
constexpr uint32_t kBit5 = vrSearchOptions::m_fNoFragmentOverlap;
constexpr uint32_t kBit6 = vrSearchOptions::m_fReactionCenters;
constexpr uint32_t kBit11 = vrSearchOptions::m_fIsotopesHit;
constexpr uint32_t kBit12 = vrSearchOptions::m_fFragmentOverlap;
constexpr uint32_t kBit13 = vrSearchOptions::m_fExtraFragments;
constexpr uint32_t kBit14 = vrSearchOptions::m_fExtraReactionFragments;

// The pointers are borrowed from the query. Their order fixes the component index k shared by
// m_queryTetSets, m_queryDbSets, m_queries and m_hitMaps.
std::vector<const vrMolecule*> ComponentsOf(const vrMoleculeOrReaction& object)
{
    std::vector<const vrMolecule*> out;
    for (const vrMolecule* c = object.GetNextComponent(nullptr); c; c = object.GetNextComponent(c))
        out.push_back(c);
    return out;
}

// Marks 0, 4 and 7 put no demand on a bond; any other value makes the query count as carrying
// reaction-centre marks.
bool ConstrainingMark(vrRxnCenterMark mark) { return mark != 0 && mark != 4 && mark != 7; }

}  // namespace

// Settles the options first, then the stereo needs, then prepares one AbasQuery per component, and
// finally builds the match paths. Version 0 is replaced by 65535, so it passes every "newer than"
// test below.
ABASI::ABASI(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options, Target_Common* target,
             unsigned short version, qkTimeout_Base* timeout, bool allowSymmetryPruning)
    : m_target(target)
    , m_version(version == 0 ? 65535 : version)
    , m_options(options)
    , m_timeout(timeout)
    , m_allowSymmetryPruning(allowSymmetryPruning)
{
    // A copy of the caller's switches. The edits made to m_options below do not show in it, so
    // tests on flags see what was asked for and tests on m_options see what is in force.
    const uint32_t flags = options.m_flags;
    m_needUnsaturation = (flags & (kBit4 | kBit0)) != 0;
    m_exactHydrogens = m_needUnsaturation;
    m_independentFragments = (flags & kBit12) && !(flags & (kBit0 | kBit3));

    const bool aromaticTolerance = m_version >= 58 && !(flags & kBit2);
    // Up to version 64 the tautomeric switch is dropped from m_options, yet aromaticTolerance
    // stays off because it was derived from the original word.
    if ((flags & kBit2) && m_version <= 64)
        m_options.m_flags &= ~kBit2;
    // Has to precede the component loop, which reads these two logics to decide whether stereo
    // must be compared at all.
    if (m_version <= 64 && !(flags & kBit0)) {
        m_options.m_tetLogic.Ignore(true);
        m_options.m_dbLogic.Ignore(true);
    }
    // When both overlap switches are given, kBit5 wins over kBit12 unless the search is exact;
    // independent matching of fragments is then withdrawn as well.
    if ((flags & kBit5) && !(flags & kBit0)) {
        m_options.m_flags &= ~kBit12;
        m_independentFragments = false;
    }

    // Stereo work is switched on only if some component has a centre of interest and the logic can
    // turn a target down for it. In the default table 0xF531 the nibble of query code 1 is 3,
    // accepting targets 0 and 1 but not 2 or 3, so the comparison is needed; with 0xFFFF it is
    // not.
    const std::vector<const vrMolecule*> components = ComponentsOf(query);
    for (const vrMolecule* c : components) {
        vrSet tet, db;
        ComputeStereoOfInterest_Q(*c, tet, db);
        m_queryTetSets.push_back(tet);
        m_queryDbSets.push_back(db);
        if (!tet.IsEmpty() &&
            !(QueryMatchesEverything(m_options.m_tetLogic, vrStereoCodes::P1) &&
              QueryMatchesEverything(m_options.m_tetLogic, vrStereoCodes::P2)))
            m_tetStereoNeeded = true;
        if (!db.IsEmpty() &&
            !(QueryMatchesEverything(m_options.m_dbLogic, vrStereoCodes::P1) &&
              QueryMatchesEverything(m_options.m_dbLogic, vrStereoCodes::P2)))
            m_dbStereoNeeded = true;
    }
    // True when no query code accepts a target centre that is unspecified or incapable, so a
    // target without stereo can be dropped before matching. Each of the four built-in tables has
    // some query code for every target code and leaves these false; a table altered through
    // SetMatch can set them.
    m_targetMustHaveTet = TargetCannotBeThis(m_options.m_tetLogic, vrStereoCodes::Unspecified) &&
        TargetCannotBeThis(m_options.m_tetLogic, vrStereoCodes::Incapable);
    m_targetMustHaveDb = TargetCannotBeThis(m_options.m_dbLogic, vrStereoCodes::Unspecified) &&
        TargetCannotBeThis(m_options.m_dbLogic, vrStereoCodes::Incapable);

    // Runs after the needs above were derived, so those reflect the tables before this change.
    // With literal cleared, IsActive reduces to "not ignored", so an ignored table is left as it
    // is.
    if (m_version <= 34) {
        for (vrTetDbLogic* logic : {&m_options.m_tetLogic, &m_options.m_dbLogic}) {
            logic->Literal(false);
            if (logic->IsActive())
                logic->SetMatch(vrStereoCodes::Unspecified, vrStereoCodes::Incapable, true);
        }
    }

    // Guarantees a timer, since ssMatch resets it without a null test. The fallback is owned here;
    // one passed in remains the caller's and must outlive this object.
    if (!m_timeout) {
        m_ownTimeout = std::make_unique<qkTimeout>(0, false);
        m_timeout = m_ownTimeout.get();
    }

    // Null for a plain molecule query. For a reaction, centres are perceived on the caller's own
    // object, and this has to happen before the loop over components reads the marks.
    m_queryReaction = dynamic_cast<const vrReaction*>(&query);
    if (m_queryReaction) {
        auto* reaction = const_cast<vrReaction*>(m_queryReaction);
        if (!reaction->AreCentersPerceived())
            reaction->PerceiveReactionCentersAsNeeded(0, m_version, nullptr);
        // Records molecules of half-empty steps. A step with reactants but no products puts its
        // reactants and the molecules above and below the arrow into the first set; a step with
        // products but no reactants puts its products into the second.
        for (const auto& step : m_queryReaction->GetSteps()) {
            auto empty = [](const vrReactionUnit* unit) { return !unit || unit->IsEmpty(); };
            if (empty(step->GetProducts()))
                for (const vrReactionUnit* unit :
                     {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()})
                    if (unit)
                        for (const vrMolecule* m : unit->GetMolecules())
                            m_stepMolsWithoutProducts.insert(m);
            if (empty(step->GetReactants()) && step->GetProducts())
                for (const vrMolecule* m : step->GetProducts()->GetMolecules())
                    m_productsWithoutReactants.insert(m);
        }
    }

    for (size_t k = 0; k < components.size(); ++k) {
        const vrMolecule& m = *components[k];
        auto prepared = std::make_unique<AbasQuery>(m, m_queryReaction, useInPlace, m_options, m_tetStereoNeeded,
                                                    aromaticTolerance, m_enhancedStereo, m_targetFeatureless,
                                                    m_asDomainT, m_timeout, m_target.get(), m_version);
        // Looks for one constraining mark, first on the bonds and then in the perceived centres of
        // this component. Bonds to ignorable hydrogens do not count. The result later decides
        // whether symmetry pruning is possible.
        if (m_queryReaction && m_options.Has(kBit0 | kBit6) && !m_queryHasRxnCenterMarks) {
            for (int b = 0; b < m.GetNB() && !m_queryHasRxnCenterMarks; ++b)
                if (ConstrainingMark(m.GetBond(b)->GetRxnCenter()) && !prepared->m_bsIgnorableH.IsMem(b))
                    m_queryHasRxnCenterMarks = true;
            for (const vrReaction::OneReactionCenter& centre : m_queryReaction->GetCenters())
                for (const vrReaction::HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product}) {
                    if (half->m_component != &m)
                        continue;
                    for (size_t b = 0; b < half->m_marks.size(); ++b)
                        if (ConstrainingMark(half->m_marks[b]) && !prepared->m_bsIgnorableH.IsMem(static_cast<int>(b)))
                            m_queryHasRxnCenterMarks = true;
                }
        }
        // Fragments are weighted by stoichiometry, read from their first atom, and the sum is
        // rounded half up: weights 1 and 0.5 give 1.5, plus 0.5 is 2, so the component counts as
        // two fragments.
        if (m.HasStoichiometry()) {
            double sum = 0;
            const vrFragInfo* frags = m.GetAdjInfo()->GetFragInfo();
            for (int f = 0; f < frags->GetNumFrags(); ++f) {
                const int first = frags->AtomsOfFrags()[f].NextMem(-1);
                sum += first >= 0 ? frags->GetAtomsStoichiometry(first) : 1.0;
            }
            m_numQueryFrags += static_cast<int>(std::floor(sum + 0.5));
        } else {
            m_numQueryFrags += m.GetAdjInfo()->GetFragInfo()->GetNumFrags();
        }
        m_queries.push_back(std::move(prepared));
    }

    // Isotope tests are forced on by an exact search and otherwise run unless kBit11 is set. The
    // loop below can still turn them on when a query atom states a mass number or an abundance.
    if (m_exactHydrogens)
        m_isotopeTests = true;
    else
        m_isotopeTests = !(flags & kBit11);
    // Has to finish for all components before any query is given the flags: one atom with an
    // unsaturation or isotope demand switches the test on for the whole search.
    for (const vrMolecule* c : components) {
        for (int a = 0; a < c->GetNA(); ++a) {
            const vrAtom* atom = c->GetAtom(a);
            const auto* q = dynamic_cast<const vrQueryAtom*>(atom);
            if ((m_version <= 25 && atom->GetElement() == vrGenericTypes::Alkyl) || (q && q->GetUnsaturation() != 0))
                m_needUnsaturation = true;
            if (atom->GetMassNumber() != 0 || atom->GetAbundance() != 0)
                m_isotopeTests = true;
        }
    }

    // Second pass over the queries, because the two need flags and both stereo flags are final
    // only now. The stereo sets are picked by the same index k as the query.
    for (size_t k = 0; k < m_queries.size(); ++k) {
        AbasQuery& q = *m_queries[k];
        q.m_needUnsaturation = m_needUnsaturation;
        q.m_isotopeTests = m_isotopeTests;
        q.m_strictAbundance = m_exactHydrogens;
        if (m_tetStereoNeeded)
            q.PrepStereoTet(m_queryTetSets[k]);
        if (m_dbStereoNeeded)
            q.PrepStereoDB(m_queryDbSets[k]);
        q.FindSimpleAtoms(m_options.Has(kBit3 | kBit0), m_exactHydrogens);
        q.ConstructPath(m_options, m_tetStereoNeeded, m_dbStereoNeeded, m_queryDbSets[k]);
    }
}

ABASI::~ABASI() = default;

// Collects the atoms and double bonds whose configuration is actually specified, as P1 or P2. An
// empty component returns early with empty sets, before its stereo data is requested. Reads
// m_version and m_options, so the constructor must have adjusted those first.
void ABASI::ComputeStereoOfInterest_Q(const vrMolecule& component, vrSet& tet, vrSet& db) const
{
    tet.EmptyAndResize(component.GetNA());
    db.EmptyAndResize(component.GetNB());
    if (component.GetNA() == 0)
        return;
    const vrStereo* stereo = component.GetStereo();
    for (int a = 0; a < component.GetNA(); ++a) {
        const vrStereoCode code = stereo->Atoms().GetCode(a);
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2)
            tet.SetMem(a);
    }
    // A double bond in an alternating ring has no fixed place and so carries no configuration;
    // newer versions take the wider perception of such bonds.
    const vrSet aromatic =
        m_version > 48 ? component.GetCyclicallyAlternatingBonds(true) : component.GetAromaticBonds();
    for (int b = 0; b < component.GetNB(); ++b) {
        if (component.GetBond(b)->GetCode() != vrBondCodes::Double || aromatic.IsMem(b))
            continue;
        const vrStereoCode code = stereo->Bonds().GetCode(b);
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2)
            db.SetMem(b);
    }
    // Tested on m_options, where the switch has already been removed for versions up to 64, so
    // this subtraction takes place only above that.
    if (m_options.Has(kBit2)) {
        tet -= stereo->GetIncapableAtoms();
        db -= stereo->GetIncapableBonds();
    }
}

// ---- One search ----

bool ABASI::ssMatches(const vrMoleculeOrReaction& target, AbasHitCallback callback, void* userData,
                      const vrSet* targetAtoms, const vrSet* targetBonds)
{
    // Comes first because everything after it reads the target through m_target->m_source.
    if (!m_target->UseMol_Target(target, true, m_options, m_tetStereoNeeded, m_dbStereoNeeded, m_version,
                                 m_needUnsaturation))
        return false;
    const vrMolOrMstSource& t = *m_target->m_source;
    const uint32_t flags = m_options.m_flags;
    // Rejects a target with more fragments than the query in exact and full-structure searches.
    // Two query fragments against three fail under kBit3; adding kBit13 lets the target through,
    // as kBit14 does for a reaction, but kBit0 overrides both. Fewer target fragments are not
    // rejected here.
    if ((flags & (kBit0 | kBit3)) && !((flags & kBit13) && !(flags & kBit0)) &&
        !(t.IsRxn() && (flags & kBit14) && !(flags & kBit0)) && t.NumFrags() > m_numQueryFrags)
        return false;

    PrepNewT();
    m_callback = callback;
    m_userData = userData;

    // A missing set means the whole target, separately for atoms and bonds. The count tests keep
    // an empty target from asking for the range 0 to -1.
    m_asDomainT.EmptyAndResize(t.m_numAtoms);
    m_bsDomainT.EmptyAndResize(t.m_numBonds);
    if (targetAtoms)
        m_asDomainT = *targetAtoms;
    else if (t.m_numAtoms > 0)
        m_asDomainT.FillRange(0, t.m_numAtoms - 1);
    if (targetBonds)
        m_bsDomainT = *targetBonds;
    else if (t.m_numBonds > 0)
        m_bsDomainT.FillRange(0, t.m_numBonds - 1);
    // Giving either set counts as a restricted domain. Pruning needs a search without a domain or
    // a callback, and is also dropped when the query has reaction-centre marks and the target
    // keeps reactants and products apart.
    m_domainGiven = targetAtoms || targetBonds;
    m_symmetryPruning = m_allowSymmetryPruning && !m_domainGiven && !callback &&
        (!m_queryHasRxnCenterMarks || !m_target->m_reactantsAndProductsApart);
    return ssMatch();
}

// Resets the per-target tables. The fragment tables are filled only if the target or some query
// component has stoichiometry; otherwise m_targetStoichiometry stays empty, which ssMatch takes as
// leave to apply its size screen.
void ABASI::PrepNewT()
{
    const vrMolOrMstSource& t = *m_target->m_source;
    m_targetFragAtoms.Resize(0, 0, true);
    m_targetFragOfAtom.clear();
    m_targetStoichiometry.clear();
    bool anyStoichiometry = t.HasStoichiometry();
    for (const auto& q : m_queries)
        anyStoichiometry = anyStoichiometry || q->GetComponent().HasStoichiometry();
    bool fractional = false;
    if (anyStoichiometry) {
        m_targetFragOfAtom.assign(static_cast<size_t>(t.m_numAtoms), -1);
        std::vector<vrSet> frags;
        // The lowest atom without a label opens a new fragment, labels all its members and
        // supplies the stoichiometry for the whole of it. Adding the atom itself to the set
        // ensures that it gets a label. A value such as 1.5 differs from its floor and marks the
        // target as fractional; 2.0 does not.
        for (int a = 0; a < t.m_numAtoms; ++a) {
            if (m_targetFragOfAtom[static_cast<size_t>(a)] >= 0)
                continue;
            vrSet atoms = t.GetAtomsInAtomsFrag(a);
            atoms.SetMem(a);
            for (int m = atoms.NextMem(-1); m >= 0 && m < t.m_numAtoms; m = atoms.NextMem(m))
                m_targetFragOfAtom[static_cast<size_t>(m)] = static_cast<int>(frags.size());
            const double s = t.GetStoichiometryOfAtom(a);
            fractional = fractional || s != std::floor(s);
            m_targetStoichiometry.push_back(s);
            frags.push_back(atoms);
        }
        m_targetFragAtoms.Resize(static_cast<int>(frags.size()), t.m_numAtoms, true);
        for (size_t f = 0; f < frags.size(); ++f)
            m_targetFragAtoms[static_cast<int>(f)] = frags[f];
    }
    for (const auto& q : m_queries)
        q->PrepNewT(m_independentFragments, fractional);
    m_targetRingBonds.assign(static_cast<size_t>(t.m_numAtoms), -1);
    // 0 means not featureless and -1 not yet determined. Exact and full-structure searches settle
    // every atom as 0 at once; otherwise only atoms of stereo interest are settled in advance.
    if (m_options.Has(kBit0 | kBit3)) {
        m_targetFeatureless.assign(static_cast<size_t>(t.m_numAtoms), 0);
    } else {
        // Each atom is read when a match first asks for it: most never get that far.
        m_targetFeatureless.assign(static_cast<size_t>(t.m_numAtoms), -1);
        const vrSet& stereo = m_target->m_asStereoOfInterest;
        for (int a = stereo.NextMem(-1); a >= 0 && a < t.m_numAtoms; a = stereo.NextMem(a))
            m_targetFeatureless[static_cast<size_t>(a)] = 0;
    }
}

// Cheap screens first, then the match itself. The timer and the stop state restart for each
// target, so one slow target does not use up the time of the next.
bool ABASI::ssMatch()
{
    m_timeout->Reset(true);
    m_stop = false;
    m_pathSaved = false;
    m_savedPath.clear();
    const vrMolOrMstSource& t = *m_target->m_source;
    // A query without components matches any reaction and no plain molecule.
    if (m_queries.empty())
        return t.IsRxn();
    // With the default limits 0 and -1 the maximum lies below the minimum, so the range is not
    // applied.
    if (m_options.m_maxTargetFrags >= m_options.m_minTargetFrags && !m_options.AcceptsTargetFragmentCount(t.NumFrags()))
        return false;

    // Compares sizes without hydrogens. It is left out when fragments are matched independently or
    // stoichiometry is present, as plain counts of atoms and bonds then say too little about what
    // can match.
    if (!m_independentFragments && m_targetStoichiometry.empty()) {
        int qa = 0, qb = 0;
        for (const auto& q : m_queries) {
            int hydrogenLikeWithNeighbour = 0;
            for (int a = q->m_asHydrogenLike.NextMem(-1); a >= 0; a = q->m_asHydrogenLike.NextMem(a))
                hydrogenLikeWithNeighbour += q->Natch(a) > 0;
            const int hydrogenLike = q->m_asHydrogenLike.Count();
            qa += q->m_numAtoms - hydrogenLike;
            qb += q->m_numBonds - hydrogenLike - hydrogenLikeWithNeighbour - q->m_bsLinkNodes.Count();
        }
        const int h = t.m_asExplicitH.Count();
        // The atom count alone does not reject; it only decides whether bonds are compared. Three
        // query atoms with two bonds against two target atoms with one bond: 3 exceeds 1, then 2
        // exceeds 1, so the target is dropped.
        if (!(qa <= t.m_numBonds - h && qa <= t.m_numAtoms - h)) {
            int k = 0;
            for (int a = t.m_asExplicitH.NextMem(-1); a >= 0; a = t.m_asExplicitH.NextMem(a))
                k += t.AType(a) == 1 && t.Natch(a) > 0;
            if (qb > t.m_numBonds - k)
                return false;
        }
    }

    // The target source can switch these two screens off, and the decision is then left to
    // matching.
    if (!t.SuppressStereoScreens()) {
        if (m_targetMustHaveTet && !t.HasAStereo())
            return false;
        if (m_targetMustHaveDb && !t.HasBStereo())
            return false;
    }

    // The global switch is read on every search, not stored at construction. In identity mode,
    // which literal also reports, the flags of query and target must agree; in the other modes
    // only a flagged query asks for a flagged target.
    if (vrGlob().m_chiralFlag) {
        bool chiral = false;
        for (const auto& q : m_queries)
            chiral = chiral || q->HasChiralFlag();
        if (m_options.m_tetLogic.GetMode(true) == vrTetDbLogic::kIdentity) {
            if (chiral != t.HasChiralFlag())
                return false;
        } else if (chiral && !t.HasChiralFlag()) {
            return false;
        }
    }

    // State left by the previous target is cleared only once the screens are passed, and sized for
    // the present one.
    for (const auto& q : m_queries)
        q->ResetMatchState(t.m_numAtoms, t.m_numBonds);
    m_enhancedStereo.Clear();
    m_curQueryIndex = 0;
    m_curQuery = m_queries.front().get();
    // An empty first component counts as a match at once, without entering the fragment search.
    if (m_curQuery->m_numAtoms == 0)
        return true;
    return AdvanceToNextFragment();
}

// ---- Hit maps of an accepted hit ----

void ABASI::GenerateHitMap()
{
    const vrMolOrMstSource& t = *m_target->m_source;
    // A symmetric query is accepted once per automorphic mapping: the maps are refilled in place
    // rather than built anew for each hit.
    m_hitMaps.resize(m_queries.size());
    // Order matters within a component: Reset, the matched path, ignorable hydrogens, then link
    // nodes, since the later steps look up images written by the earlier ones.
    for (size_t k = 0; k < m_queries.size(); ++k) {
        const AbasQuery& q = *m_queries[k];
        AbasHitMap& map = m_hitMaps[k];
        map.Reset();
        q.Get_Q_To_T_AtomMap(map.m_qToTAtoms.m_map);
        q.Get_Q_To_T_BondMap(map.m_qToTBonds.m_map);

        // Ignorable hydrogens take the lowest free explicit hydrogen of their neighbour's image.
        vrSet taken(q.m_asIgnorableH.IsEmpty() ? 0 : t.m_numAtoms);
        // For two ignorable hydrogens on an atom whose image carries hydrogens 8 and 9, the first
        // takes 8 and the second 9; a third would stay unmapped. A hydrogen without exactly one
        // neighbour is skipped.
        for (int h = q.m_asIgnorableH.NextMem(-1); h >= 0; h = q.m_asIgnorableH.NextMem(h)) {
            if (q.Natch(h) != 1)
                continue;
            const int neighbour = q.Aatch(h, 0);
            int d = -1;
            // Only the first m_depth positions of the path hold images for the current hit, so the
            // search for the neighbour stops there.
            for (int p = 0; p < q.m_depth && p < q.m_numPositions; ++p)
                if (q.m_pathQueryAtoms[static_cast<size_t>(p)] == neighbour) {
                    d = q.m_pathTargetAtoms[static_cast<size_t>(p)];
                    break;
                }
            if (d < 0)
                continue;
            const vrSet& around = t.Alpha_AA(d);
            for (int th = around.NextMem(-1); th >= 0; th = around.NextMem(th)) {
                if (t.AType(th) != 1 || taken.IsMem(th))
                    continue;
                taken.SetMem(th);
                map.m_qToTAtoms.m_map[static_cast<size_t>(h)] = th;
                const int qb = q.FindBond(h, neighbour);
                if (qb >= 0)
                    map.m_qToTBonds.m_map[static_cast<size_t>(qb)] = t.FindBond(th, d);
                break;
            }
        }

        // The lazy inverse maps take their size from these counts.
        map.m_numAtomsT = t.m_numAtoms;
        map.m_numBondsT = t.m_numBonds;
        map.m_involvedBondsT.EmptyAndResize(t.m_numBonds);

        for (int l = q.m_asLinkNodes.NextMem(-1); l >= 0; l = q.m_asLinkNodes.NextMem(l)) {
            const auto found = q.m_linkLumps.find(l);
            if (found == q.m_linkLumps.end())
                continue;
            const vrSet& lumpAtoms = found->second.first;
            map.AddLump(l, lumpAtoms, found->second.second);
            // A lump of one atom can also be expressed in the plain map, so callers that ignore
            // lumps still see it.
            if (lumpAtoms.Count() == 1)
                map.m_qToTAtoms.m_map[static_cast<size_t>(l)] = lumpAtoms.NextMem(-1);
            // Finds target bonds that join the lump to the images of the link node's neighbours.
            // Query bonds already mapped are kept, and takenBonds stops one target bond from
            // serving two query bonds.
            vrSet takenBonds(t.m_numBonds);
            for (int k2 = 0; k2 < q.Natch(l); ++k2) {
                const int n = q.Aatch(l, k2);
                const int qb = q.FindBond(l, n);
                const int tn = map.m_qToTAtoms.m_map[static_cast<size_t>(n)];
                if (qb < 0 || map.m_qToTBonds.m_map[static_cast<size_t>(qb)] >= 0 || tn < 0)
                    continue;
                const vrSet& bonds = t.Alpha_AB(tn);
                for (int tb = bonds.NextMem(-1); tb >= 0; tb = bonds.NextMem(tb)) {
                    const int other = t.GetAtm1(tb) == tn ? t.GetAtm2(tb) : t.GetAtm1(tb);
                    if (!lumpAtoms.IsMem(other) || takenBonds.IsMem(tb))
                        continue;
                    takenBonds.SetMem(tb);
                    map.m_qToTBonds.m_map[static_cast<size_t>(qb)] = tb;
                }
            }
        }
    }
    // Assembled last, when all components are complete; the inverse maps are still empty at this
    // point and are built when first asked for.
    m_hitMapView = AbasHitMapPerComponent(m_hitMaps.begin(), m_hitMaps.end());
}
