/*
 * Prepares a query molecule for matching against targets. The constructor turns the molecule and
 * the search options into per-atom and per-bond sets, count ranges and bond masks. Its steps feed
 * one another: hydrogen-like atoms shape the substituent ranges, any-or-list bonds shape the
 * hydrogen ranges, and those in turn decide which atoms carry no hydrogens and which
 * FindSimpleAtoms may flag. PrepNewT then clears the atom and bond mapping for a new target.
 * Symmetry is perceived on first request, with reaction-centre atoms set apart, and goes into the
 * priority descriptions, which sort the atoms of a fragment, pick its start atom and order the
 * fragments.
 */
#include "AbasQuery.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrColorManager.h"
#include "vrConstraint.h"
#include "vrErr.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrSetArray.h"
#include "vrStereoModel.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>

namespace {

// Marks a range that the query does not specify; IsUnsetPair tests only the first value, so a
// range must never use this value as a real lower bound.
constexpr int kUnsetRange = kvrUnsetRange;
// Stands for an open upper bound. FindSimpleAtoms recognises it by testing for more than 999, so
// the two numbers have to change together.
constexpr int kNoLimit = 1000;

bool IsUnsetPair(const std::pair<int, int>& range) { return range.first == kUnsetRange; }

}  // namespace

// Builds the derived data in dependency order, so blocks cannot be moved freely. The component is
// kept by pointer and read later by HasStoichiometry, so it must outlive this object.
AbasQuery::AbasQuery(const vrMolecule& component, const vrReaction* reaction, bool useInPlace,
                     const vrSearchOptions& options, bool tetStereoNeeded, bool aromaticTolerance,
                     EnhancedStereoData& shared, std::vector<int>& targetFeatureless, const vrSet& domainT,
                     qkTimeout_Base* timeout, Target_Common* target, unsigned short version)
    : m_version(version)
    , m_options(options)
    , m_component(&component)
    , m_sharedEnhancedStereo(shared)
    , m_targetFeatureless(targetFeatureless)
    , m_domainT(domainT)
    , m_timeout(timeout)
    , m_target(target)
{
    const bool exact = options.Has(vrSearchOptions::m_fExact);
    // With exact features on, the atoms' query features are not interpreted: lists and
    // any-atom-or-H no longer count as hydrogen-like, link nodes are not collected, and the atoms'
    // own hydrogen and ring-bond ranges are passed over.
    m_exactFeatures = options.Has(vrSearchOptions::m_fIgnoreQueryFeatures) || exact;
    m_tautomeric = options.Has(vrSearchOptions::m_fTautomeric);
    m_aromaticTolerance = aromaticTolerance;
    if (reaction) {
        m_isReactant = reaction->IsReactant(&component);
        m_isProduct = reaction->IsProduct(&component);
    }

    const int na = component.GetNA();
    // Both sets are sized even without a reaction, because the ignorable-hydrogen test below looks
    // atoms up in them. Sizes come from the component, since m_numBonds is not read until UseMol
    // has run.
    m_asQueryRxnCtr.EmptyAndResize(na);
    m_bsQueryRxnCtr.EmptyAndResize(component.GetNB());
    if (reaction && options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fReactionCenters))
        CollectQueryReactionCentres(component, *reaction);

    // The per-atom and per-bond accessors below work on the molecule set up here, so code that
    // uses them has to stay after this call.
    UseMol(component, useInPlace, options, tetStereoNeeded, version);
    const int nb = m_numBonds;

    m_asGeom3d.EmptyAndResize(na);
    m_asHydrogenLike.EmptyAndResize(na);
    for (int a = 0; a < na; ++a) {
        if (GetAtomsObjectType(a) == 12)
            m_asGeom3d.SetMem(a);
        const int type = AType(a);
        // Hydrogen-like means the atom is a hydrogen or, when query features count, could match
        // one: any-atom-or-H, or an atom list that contains type 1.
        bool hydrogenLike = type == 1;
        if (!m_exactFeatures)
            hydrogenLike = hydrogenLike || type == vrGenericTypes::AnyAtomOrH ||
                (type == vrGenericTypes::List && GetAtomsFlexTypes(a).IsMem(1));
        if (hydrogenLike)
            m_asHydrogenLike.SetMem(a);
    }

    // Atoms referenced by 3D constraints are kept out of the terminal and ignorable hydrogen sets,
    // because a constraint needs them mapped like other atoms.
    const vrSet constrained = ConstraintAtoms();
    m_asTerminalH.EmptyAndResize(na);
    // A terminal hydrogen has exactly one neighbour, and its bond must not be required to lie in a
    // ring, which a hydrogen with a single bond could not satisfy.
    for (int a = m_asHydrogenLike.NextMem(-1); a >= 0; a = m_asHydrogenLike.NextMem(a)) {
        if (constrained.IsMem(a) || Natch(a) != 1)
            continue;
        const int bond = FindBond(a, Aatch(a, 0));
        if (GetBondTopology(bond) != vrQueryBond::kTopologyRing)
            m_asTerminalH.SetMem(a);
    }

    m_asLinkNodes.EmptyAndResize(na);
    m_bsLinkNodes.EmptyAndResize(nb);
    m_asCouldBeH.EmptyAndResize(na);
    if (!m_exactFeatures) {
        for (int a = 0; a < na; ++a) {
            const vrAtom* atom = m_molecule->GetAtom(a);
            // An any-atom-or-H with two or more neighbours sits inside a chain or ring, so it is
            // handled as a link node rather than as a possible end hydrogen.
            if (atom->AsLinkNode() || (AType(a) == vrGenericTypes::AnyAtomOrH && Natch(a) > 1))
                m_asLinkNodes.SetMem(a);
            if (atom->IsQuery() && atom->QueryCouldMatchH())
                m_asCouldBeH.SetMem(a);
        }
        m_bsLinkNodes = Alpha_AB(m_asLinkNodes);
    }
    // Link nodes may not be attached through a fixed double, triple or quadruple bond; the error
    // carries the bond index. Query bonds pass, and with exact features the set is empty, so
    // nothing is thrown.
    for (int b = m_bsLinkNodes.NextMem(-1); b >= 0; b = m_bsLinkNodes.NextMem(b)) {
        const int code = BType(b);
        if (!m_molecule->GetBond(b)->IsQuery() &&
            (code == vrBondCodes::Double || code == vrBondCodes::Triple || code == vrBondCodes::Quadruple))
            vrErr::Throw(2167, b);
    }

    // Substituent ranges.
    const bool fullOrExact = options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fFullStructure);
    m_subCountRanges.assign(static_cast<size_t>(na), {kUnsetRange, kUnsetRange});
    for (int a = 0; a < na; ++a) {
        auto& range = m_subCountRanges[static_cast<size_t>(a)];
        const std::pair<int, int> own = GetSubCountRange(a);
        // A range given on the atom itself is taken unchanged and skips the defaults, including
        // the link-node override at the end of the loop.
        if (!IsUnsetPair(own)) {
            range = own;
            continue;
        }
        int hydrogenLike = 0, hydrogens = 0;
        for (int k = 0; k < Natch(a); ++k) {
            const int n = Aatch(a, k);
            hydrogenLike += m_asHydrogenLike.IsMem(n);
            hydrogens += AType(n) == 1;
        }
        // The lower bound leaves out neighbours that might turn out to be hydrogens; the upper
        // bound is open unless a full or exact match is asked for. With three neighbours, one of
        // them any-atom-or-H and none a plain hydrogen, a full-structure search on a listed atom
        // type gives {2, 3}: the uncertain neighbour may or may not count.
        range = {Natch(a) - hydrogenLike, kNoLimit};
        const int type = AType(a);
        if (fullOrExact && ((type >= 1 && type <= 112) || (type >= 128 && type <= 218)))
            range.second = Natch(a) - hydrogens;
        // The neighbour count drawn at such an atom does not bound the target, so the computed
        // range is replaced by a fully open one.
        if (m_asLinkNodes.IsMem(a) || (type == vrGenericTypes::AnyAtomOrH && Natch(a) > 1))
            range = {0, kNoLimit};
    }

    // Ring-bond ranges.
    m_ringBondRanges.assign(static_cast<size_t>(na), {kUnsetRange, kUnsetRange});
    for (int a = 0; a < na; ++a) {
        const vrSet& bonds = Alpha_AB(a);
        int s = 0;
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            s += BIsInRing(b);
        auto& range = m_ringBondRanges[static_cast<size_t>(a)];
        // Ring bonds drawn in the query are a floor, since a target may have more rings but not
        // fewer. 10000 serves as an open upper bound.
        range = {s, 10000};
        const std::pair<int, int> own = GetRingBondCount(a);
        if (!m_exactFeatures && !IsUnsetPair(own)) {
            // The atom's own range is raised to the drawn count, so it cannot contradict the
            // drawing: {2, 2} with three ring bonds becomes {3, 3}.
            range = {std::max(own.first, s), std::max(own.second, s)};
            // An atom that needs at least one ring bond cannot be a terminal hydrogen, so it
            // leaves the set filled earlier.
            if (own.first > 0)
                m_asTerminalH.SetMem(a, false);
        }
    }

    // Ignorable hydrogens: plain hydrogens on one single bond, mapped after a hit instead of on
    // the path; of two bonded hydrogens the higher index, so that a query of H2 keeps one atom
    // for the path to start from.
    m_asIgnorableH.EmptyAndResize(na);
    const vrSet& singleBondAtoms = m_molecule->GetPD()->atomsInSingleBonds;
    for (int h = 0; h < na; ++h) {
        // Being in a single bond guarantees the neighbour that Aatch(h, 0) reads below. Bridging
        // hydrogens, constrained ones and those in a reaction centre stay on the path.
        if (AType(h) != 1 || !singleBondAtoms.IsMem(h) || Natch(h) >= 2 || constrained.IsMem(h) ||
            m_asQueryRxnCtr.IsMem(h))
            continue;
        const int neighbour = Aatch(h, 0);
        const int charge = ACharge(h);
        const int abundance = GetIsotopicAbundance(h);
        // Plain means no charge, radical or isotope. Charge values above 4093 are treated like
        // zero here, as they are in the atom priorities. With exact features, an abundance setting
        // other than 0 also disqualifies the atom.
        const bool plain = (charge == 0 || charge > 4093) && GetRadical(h) == 0 && Isotope(h) == 0 && abundance >= 0 &&
            abundance <= 2 && (abundance == 0 || !m_exactFeatures);
        // Next to a tautomeric atom, a tautomeric search drops the hydrogen from the path even
        // when it is not plain.
        const bool keep =
            (plain && (AType(neighbour) != 1 || h > neighbour)) || (m_tautomeric && m_asTautomeric.IsMem(neighbour));
        if (keep)
            m_asIgnorableH.SetMem(h);
    }

    // Ignored atoms are the union of the three sets, and the ignored bonds are derived from it, so
    // a change to any of the sets has to come before this point.
    m_asIgnored = m_asIgnorableH + m_asGeom3d + m_asLinkNodes;
    m_bsIgnorableH = Alpha_AB(m_asIgnorableH);
    m_bsIgnored = Alpha_AB(m_asIgnored);

    // Bond masks: one bit per accepted bond code, 0x40 for aromatic.
    m_bsAnyOrList.EmptyAndResize(nb);
    m_bondTypeMasks.assign(static_cast<size_t>(nb), 0);
    // From version 48 on, aromaticity comes from cyclically alternating bonds; earlier versions
    // ask each bond through BIsAromatic, and the empty set is only a placeholder.
    const vrSet alternating = version < 48 ? vrSet(nb) : GetCyclicallyAlternatingBonds();
    m_queryAlternating.EmptyAndResize(nb);
    for (int b = 0; b < nb; ++b) {
        const int code = BType(b);
        unsigned mask;
        if (code == vrBondCodes::Any) {
            // All sixteen bits are set, which includes the aromatic bit 0x40.
            mask = 0xFFFF;
        } else if (code == vrBondCodes::List) {
            mask = 0;
            const vrSet& list = GetBondsFlexTypes(b);
            // Members come in ascending order, so the loop can stop at the first code that has no
            // bit in the 16-bit mask. A list holding codes 1 and 2 gives 0x6.
            for (int m = list.NextMem(-1); m >= 0 && m < 16; m = list.NextMem(m))
                mask |= 1u << m;
        } else {
            const bool aromatic = version < 48 ? BIsAromatic(b) : alternating.IsMem(b);
            // An aromatic bond accepts the aromatic bit alone and loses the bit of its drawn code.
            // A code outside 0 to 15 yields an empty mask.
            mask = aromatic ? 0x40u : (code >= 0 && code < 16 ? 1u << code : 0u);
            if (aromatic)
                m_queryAlternating.SetMem(b);
        }
        if (code == vrBondCodes::Any || code == vrBondCodes::List)
            m_bsAnyOrList.SetMem(b);
        m_bondTypeMasks[static_cast<size_t>(b)] = mask;
    }

    // Must follow the bond loop, because m_bsAnyOrList decides which atoms get a closed hydrogen
    // range, and must precede the no-hydrogen set, which reads m_hCountRanges.
    MakeQHRanges(options);

    // Hydrogens off the path, per fragment.
    const vrFragInfo& frags = *m_adj->GetFragInfo();
    m_fragHydrogens.assign(static_cast<size_t>(frags.GetNumFrags()), {});
    // An isotope-hit search skips this bookkeeping unless exact, tautomeric or
    // ignore-query-features is also set; the per-fragment lists then exist but stay empty.
    const bool skipFragHydrogens = options.Has(vrSearchOptions::m_fIsotopesHit) &&
        !options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fTautomeric |
                     vrSearchOptions::m_fIgnoreQueryFeatures);
    if (!skipFragHydrogens) {
        for (int a = 0; a < na; ++a) {
            // Counts hydrogens that the path will not visit: implicit ones plus ignorable explicit
            // neighbours. Two implicit and one ignorable give 3. When the implicit number is
            // indeterminate, only the explicit ones are counted.
            int count = m_val->IndeterminateImplicitHydrogensOnAtom(a) ? 0 : NumImplicitHydrogens(a);
            for (int k = 0; k < Natch(a); ++k)
                count += m_asIgnorableH.IsMem(Aatch(a, k));
            const int frag = frags.GetAtomsFragNum(a);
            if (count > 0 && frag >= 0)
                m_fragHydrogens[static_cast<size_t>(frag)].emplace_back(a, count);
        }
    }

    const vrPercep& pd = *m_molecule->GetPD();
    m_asNoHydrogens.EmptyAndResize(na);
    // An atom enters the set if its hydrogen maximum is 0 and it is uncharged with only single
    // bonds. Atoms in triple or quadruple bonds are added below whatever their range says.
    for (int a = 0; a < na; ++a)
        if (m_hCountRanges[static_cast<size_t>(a)].second == 0 && !pd.atomsInNonSingleBonds.IsMem(a) && ACharge(a) == 0)
            m_asNoHydrogens.SetMem(a);
    m_asNoHydrogens += pd.atomsInTripleBonds;
    for (int b = 0; b < nb; ++b)
        if (BType(b) == vrBondCodes::Quadruple)
            m_asNoHydrogens += Alpha_BA(b);

    // Smallest number of non-hydrogen neighbours a matching atom must have. Four neighbours, one a
    // hydrogen and one a carbon link node, give 4 - 1 - 1 = 2, because the link node's bond cannot
    // be relied on.
    m_minDegree.assign(static_cast<size_t>(na), 0);
    for (int a = 0; a < na; ++a) {
        int degree = Natch(a);
        for (int k = 0; k < Natch(a); ++k) {
            const int n = Aatch(a, k);
            if (m_asHydrogenLike.IsMem(n) || AType(n) == 1)
                --degree;
        }
        m_minDegree[static_cast<size_t>(a)] = degree;
    }
    // Runs after the whole first pass, since it subtracts from neighbours whose degree must
    // already be set.
    for (int l = m_asLinkNodes.NextMem(-1); l >= 0; l = m_asLinkNodes.NextMem(l)) {
        m_minDegree[static_cast<size_t>(l)] = 0;
        for (int k = 0; k < Natch(l); ++k)
            --m_minDegree[static_cast<size_t>(Aatch(l, k))];
    }
    m_bsStereoLigands.EmptyAndResize(nb);
}

AbasQuery::~AbasQuery() = default;

// Collects every atom that a 3D constraint refers to; the set is empty when there are no
// constraints.
vrSet AbasQuery::ConstraintAtoms() const
{
    vrSet atoms(m_numAtoms);
    for (const vrConstraint& c : Get3dConstraints())
        atoms += c.FindAtomsReferenced();
    return atoms;
}

void AbasQuery::CollectQueryReactionCentres(const vrMolecule& component, const vrReaction& reaction)
{
    // Perception has to run before GetCenters is read. The cast is needed because it is a
    // non-const method, so the reaction object may be updated here.
    const_cast<vrReaction&>(reaction).PerceiveReactionCentersAsNeeded(0, m_version, nullptr);
    const auto& steps = reaction.GetSteps();
    const vrReactionUnit* firstReactants = steps.empty() ? nullptr : steps.front()->GetReactants();
    const vrReactionUnit* lastProducts = steps.empty() ? nullptr : steps.back()->GetProducts();
    for (const vrReaction::OneReactionCenter& centre : reaction.GetCenters()) {
        // A centre is in frame when it links a reactant of the first step to a product of the last
        // step. Up to version 75 only such centres count, so a reaction without steps contributes
        // none of its perceived centres; later versions take them all.
        const bool inFrame = firstReactants && lastProducts &&
            firstReactants->Contains(centre.m_reactant.m_component) &&
            lastProducts->Contains(centre.m_product.m_component);
        if (m_version <= 75 && !inFrame)
            continue;
        // Components are matched by address, so the component passed in has to be the very object
        // that the reaction holds, not an equal copy.
        for (const vrReaction::HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product}) {
            if (half->m_component != &component)
                continue;
            m_asQueryRxnCtr += half->m_atoms;
            m_bsQueryRxnCtr += half->m_bonds;
        }
    }
    m_asQueryRxnCtr.Resize(component.GetNA());
    // Marks drawn on the bonds are added to the perceived centres, regardless of version or frame.
    // They extend the bond set only; the atoms at their ends are not added.
    for (int b = 0; b < component.GetNB(); ++b) {
        const vrRxnCenterMark mark = component.GetBond(b)->GetRxnCenter();
        if (mark != 0 && mark != 4 && mark != 7)
            m_bsQueryRxnCtr.SetMem(b);
    }
}

// Gives each atom the minimum and maximum hydrogen count a target atom may have. The atom's own
// query range comes first, then the tautomeric rule, then the full or exact rule; otherwise
// explicit hydrogens are just a minimum.
void AbasQuery::MakeQHRanges(const vrSearchOptions& options)
{
    const bool fullOrExact = options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fFullStructure);
    m_hCountRanges.assign(static_cast<size_t>(m_numAtoms), {kUnsetRange, kUnsetRange});
    for (int a = 0; a < m_numAtoms; ++a) {
        auto& range = m_hCountRanges[static_cast<size_t>(a)];
        const int explicitH = m_val->NumHydrogenNeighbours(a);
        const std::pair<int, int> own = GetHCountRange(a);
        if (!m_exactFeatures && m_molecule->GetAtom(a)->IsQuery() && !IsUnsetPair(own)) {
            // Explicit hydrogens raise both ends: {0, 2} with one drawn hydrogen becomes {1, 2},
            // and {0, 0} becomes {1, 1}.
            range = {std::max(own.first, explicitH), std::max(own.second, explicitH)};
            continue;
        }
        range = {explicitH, kNoLimit};
        if (options.Has(vrSearchOptions::m_fTautomeric)) {
            // A tautomer may have moved one hydrogen away, so the minimum drops by one but not
            // below zero: two explicit hydrogens give {1, 1000}.
            range = {std::max(explicitH - 1, 0), kNoLimit};
        } else if (fullOrExact && !IsVariableAtom(a) && !Alpha_AB(a).Intersects(m_bsAnyOrList)) {
            int hydrogenLike = 0;
            for (int k = 0; k < Natch(a); ++k)
                hydrogenLike += m_asHydrogenLike.IsMem(Aatch(a, k));
            // The count is fixed apart from neighbours that might match hydrogen: a total of 3
            // with one any-atom-or-H neighbour gives {3, 4}. Variable atoms, and atoms on any or
            // list bonds, keep the open range because their count does not follow from the
            // drawing.
            const int total = TotalNumHydrogens(a);
            range = {total, total + hydrogenLike};
        }
    }
}

// Flags atoms that carry no condition beyond their type and bonds. It reads m_hCountRanges, so the
// ranges have to be built first. Either argument switches the shortcut off and leaves all flags
// zero.
void AbasQuery::FindSimpleAtoms(bool noSimple, bool exactHydrogens)
{
    m_simpleAtoms.assign(static_cast<size_t>(m_numAtoms), 0);
    if (noSimple || exactHydrogens)
        return;
    for (int a = 0; a < m_numAtoms; ++a) {
        const auto& range = m_hCountRanges[static_cast<size_t>(a)];
        // Open means that hydrogens do not restrict the match: {0, 1000} qualifies, while one
        // explicit hydrogen makes it {1, 1000} and rules the atom out.
        const bool openRange = IsUnsetPair(range) || (range.first <= 0 && range.second > 999);
        if (IsFeaturelessAtom(a) && GetUnsaturation(a) == 0 && openRange && !m_molecule->GetAtom(a)->IsQuery())
            m_simpleAtoms[static_cast<size_t>(a)] = 1;
    }
}

// Caches its result, so options and reaction centres must be settled before the first call. The
// pointer refers either to m_ownSymmetry or to an object obtained from the molecule, so callers
// must not delete it.
const vrSymmetry* AbasQuery::GetSymmetry() const
{
    if (m_symmetry)
        return m_symmetry;
    const unsigned criteria = m_tautomeric ? vrEquivalence::kTautomeric : 0u;
    const vrSet& centres = RxnCtrAtomsOverall();
    if (!centres.IsEmpty()) {
        // Reaction-centre atoms are told apart from everything else and from each other.
        vrSetArray colours(1 + centres.Count(), m_numAtoms);
        vrSet rest(m_numAtoms);
        rest.Fill(m_numAtoms);
        rest -= centres;
        colours[0] = rest;
        int k = 1;
        // Each centre atom gets a class of its own. With centres 2 and 7 among ten atoms there are
        // three classes: the other eight atoms, {2} and {7}.
        for (int a = centres.NextMem(-1); a >= 0 && a < m_numAtoms; a = centres.NextMem(a)) {
            vrSet own(m_numAtoms);
            own.SetMem(a);
            colours[k++] = own;
        }
        m_ownSymmetry = std::make_unique<vrSymmetry>(*m_molecule, criteria, nullptr, nullptr,
                                                     vrSymCanVers::kDefaultVersion, &colours, nullptr);
        // Perceived at once, while the local colours array, passed by address, is still alive.
        m_ownSymmetry->Perceive();
        m_symmetry = m_ownSymmetry.get();
    } else {
        m_symmetry = m_molecule->GetSymmetry(criteria, vrSymCanVers::kDefaultVersion);
    }
    return m_symmetry;
}

// Resets the path mapping to -1, meaning unmapped, before a new target. With independent fragments
// the stoichiometry list is left as it stands; otherwise it is rebuilt, or left empty when neither
// side uses stoichiometry.
void AbasQuery::PrepNewT(bool independentFragments, bool fractionalTargetStoichiometry)
{
    std::fill(m_pathTargetAtoms.begin(), m_pathTargetAtoms.end(), -1);
    std::fill(m_pathTargetBonds.begin(), m_pathTargetBonds.end(), -1);
    if (independentFragments)
        return;
    m_fragStoichiometry.clear();
    if (fractionalTargetStoichiometry || m_molecule->HasStoichiometry()) {
        const vrFragInfo& frags = *m_adj->GetFragInfo();
        for (int f = 0; f < frags.GetNumFrags(); ++f) {
            const vrSet& atoms = frags.AtomsOfFrags()[f];
            // The first atom supplies the value for its whole fragment; a fragment without atoms
            // gets 1.0, which keeps the list aligned with the fragment numbers.
            const int first = atoms.NextMem(-1);
            m_fragStoichiometry.push_back(first >= 0 ? frags.GetAtomsStoichiometry(first) : 1.0);
        }
    }
}

// Depends on the last PrepNewT as well as on the query: a target with fractional stoichiometry
// fills the list and makes this true even for a query that has none.
bool AbasQuery::HasStoichiometry() const { return !m_fragStoichiometry.empty() || m_component->HasStoichiometry(); }

const vrSet& AbasQuery::ReactantAtoms() const { return vrSet::kNullSet; }

const vrSet& AbasQuery::ProductAtoms() const { return vrSet::kNullSet; }

const vrSet& AbasQuery::RxnCtrAtomsOverall() const
{
    // A component that is neither reactant nor product reports no centres, even if bond marks were
    // collected for it. GetSymmetry then uses the molecule's own symmetry.
    return m_isReactant || m_isProduct ? m_asQueryRxnCtr : vrSet::kNullSet;
}

const vrSet& AbasQuery::RxnCtrBondsOverall() const
{
    return m_isReactant || m_isProduct ? m_bsQueryRxnCtr : vrSet::kNullSet;
}

// ---- Priorities ----

AtomPriorityDescription::AtomPriorityDescription(const AbasQuery& query, int atom, bool inRxnCtr,
                                                 const vrSymmetry& symmetry, const vrSearchOptions& options)
    : m_atom(atom)
{
    const bool exact = options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fIgnoreQueryFeatures);
    const int type = query.AType(atom);
    // Hydrogen becomes 0 and carbon 1, which puts them lowest among the elements: helium stays 2
    // and nitrogen 7.
    m_type = type == 1 ? 0 : (type == 6 ? 1 : type);
    m_minDegree = query.m_minDegree[static_cast<size_t>(atom)];
    m_notLinkNode = exact || !query.IsLinkNode(atom);
    m_plainType = type < 220 || exact;
    const vrStereoCode tet = query.GetAtomsStereo_ST(atom);
    if (!options.m_tetLogic.IsIgnored() && (tet == vrStereoCodes::P1 || tet == vrStereoCodes::P2))
        m_stereo = true;
    // Double-bond stereo is examined only if the atom itself has not already set the flag, and the
    // loop stops at the first bond with a P1 or P2 code.
    if (!m_stereo && !options.m_dbLogic.IsIgnored()) {
        const vrSet& bonds = query.Alpha_AB(atom);
        for (int b = bonds.NextMem(-1); b >= 0 && !m_stereo; b = bonds.NextMem(b)) {
            const vrStereoCode code = query.GetBondsStereo_ST(b);
            m_stereo = code == vrStereoCodes::P1 || code == vrStereoCodes::P2;
        }
    }
    const int abundance = query.GetIsotopicAbundance(atom);
    m_isotope = query.Isotope(atom) != 0 || (abundance != 0 && abundance != 1);
    const int charge = query.ACharge(atom);
    m_charged = charge != 0 && charge <= 4093;
    m_radical = query.GetRadical(atom) != 0;
    m_inRxnCtr = inRxnCtr;
    m_genericOrLinkNode = !exact && (query.IsLinkNode(atom) || type >= 220);
    m_multipleBonds = query.AtomsWithMultipleBonds().IsMem(atom);
    // Counts neighbours that have a symmetry equivalent somewhere in the query, not neighbours
    // equivalent to this atom.
    const vrSet& equivalent = symmetry.AllEquivalentAtoms();
    for (int k = 0; k < query.Natch(atom); ++k)
        m_symmetricNeighbours += equivalent.IsMem(query.Aatch(atom, k));
}

// The first key that differs decides. A full tie has to return false in both directions, because
// the standard sorting algorithms require a strict ordering.
bool CompareAtomPriorityCharacteristics::operator()(const AtomPriorityDescription& a,
                                                    const AtomPriorityDescription& b) const
{
    // Each key answers "a first" (1), "b first" (-1) or "tie" (0).
    auto flag = [](bool x, bool y) { return x == y ? 0 : (x ? 1 : -1); };
    int d;
    if ((d = flag(a.m_inRxnCtr, b.m_inRxnCtr)) != 0)
        return d > 0;
    // The flags are negated so that ordinary atoms come before generic atoms and link nodes.
    if ((d = flag(!a.m_genericOrLinkNode, !b.m_genericOrLinkNode)) != 0)
        return d > 0;
    if (vrSearchOptions::m_fDisableAbasPrioritization)
        return false;
    if ((d = flag(a.m_notLinkNode, b.m_notLinkNode)) != 0)
        return d > 0;
    if ((d = flag(a.m_plainType, b.m_plainType)) != 0)
        return d > 0;
    if (m_stereoEarly && (d = flag(a.m_stereo, b.m_stereo)) != 0)
        return d > 0;
    if ((d = flag(a.m_charged, b.m_charged)) != 0)
        return d > 0;
    if ((d = flag(a.m_radical, b.m_radical)) != 0)
        return d > 0;
    if (a.m_type != b.m_type)
        return a.m_type > b.m_type;
    if ((d = flag(a.m_isotope, b.m_isotope)) != 0)
        return d > 0;
    if (!m_stereoEarly && (d = flag(a.m_stereo, b.m_stereo)) != 0)
        return d > 0;
    if (a.m_minDegree != b.m_minDegree && std::max(a.m_minDegree, b.m_minDegree) >= 3)
        return a.m_minDegree > b.m_minDegree;
    if ((d = flag(a.m_multipleBonds, b.m_multipleBonds)) != 0)
        return d > 0;
    if (a.m_minDegree != b.m_minDegree)
        return a.m_minDegree > b.m_minDegree;
    return a.m_symmetricNeighbours < b.m_symmetricNeighbours;
}

bool AtomPriorityDescription::operator<(const AtomPriorityDescription& other) const
{
    return CompareAtomPriorityCharacteristics{false}(*this, other);
}

FragmentPriorityDescription::FragmentPriorityDescription(int frag, const vrSet& atoms, const vrSet& rxnCtrAtoms,
                                                         const AbasQuery& query, const vrSymmetry& symmetry,
                                                         const vrSearchOptions& options)
    : m_frag(frag)
{
    // The type set holds the remapped types, so its count is the number of distinct atom types in
    // the fragment, which operator< compares first.
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        m_atoms.emplace_back(query, a, rxnCtrAtoms.IsMem(a), symmetry, options);
        m_types.SetMem(m_atoms.back().m_type);
    }
    if (m_atoms.size() >= 2) {
        // The start atom is chosen with stereo weighed late; the rest with stereo early.
        std::partial_sort(m_atoms.begin(), m_atoms.begin() + 1, m_atoms.end(),
                          CompareAtomPriorityCharacteristics{false});
        // Sorting starts at the second element so that the start atom chosen above stays in front,
        // where m_origin picks it up.
        std::sort(m_atoms.begin() + 1, m_atoms.end(), CompareAtomPriorityCharacteristics{true});
    }
    m_origin = m_atoms.empty() ? -1 : m_atoms.front().m_atom;
}

// Puts the more varied fragment first, then the larger one: three distinct types in five atoms
// precede two types in twenty. The atom-by-atom comparison is reached only with equal sizes, so
// neither list can be a mere prefix of the other.
bool FragmentPriorityDescription::operator<(const FragmentPriorityDescription& other) const
{
    const int types = m_types.Count();
    const int otherTypes = other.m_types.Count();
    if (types != otherTypes)
        return types > otherTypes;
    if (m_atoms.size() != other.m_atoms.size())
        return m_atoms.size() > other.m_atoms.size();
    return std::lexicographical_compare(m_atoms.begin(), m_atoms.end(), other.m_atoms.begin(), other.m_atoms.end());
}
