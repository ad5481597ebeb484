/*
 * Sorts the atoms and bonds of a molecule into classes of equivalent ones. vrSymmetry is a thin
 * front for vrSymm_Imp, whose Perceive runs a fixed pipeline: drop uninformative hydrogens and
 * annotations, sift stereo candidates, split atoms by codes and colours, refine that partition by
 * ring membership and neighbours, then number the classes and bring the removed hydrogens back
 * into them. The accessors read the results and mean something only after Perceive has returned
 * true. CanonicalizeBySymmetry goes on from the finished partition to a full ordering, breaking
 * ties one atom at a time.
 */
#include "vrSymmetry.h"

#include "qkSaveAndRestore.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAtomCodes.h"
#include "vrColorManager.h"
#include "vrDefaultToAllAtoms.h"
#include "vrErr.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrMolecule_HydrogenSuppressed.h"
#include "vrOrbits.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSetArray.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrVal.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

constexpr int kTextAnnotation = 232;
constexpr int kElementList = 221;

// Symmetry bond codes: dative and "any bond type" 5, delocalized 4, any or unusual order 3,
// else the order + 4.
unsigned char SymmetryBondCode(const vrMolecule& mol, int bond, unsigned criteria)
{
    // The tests run in order, so with kBondType every bond gets 5 whatever it is. Otherwise an
    // order code of 1 gives 5 and a code of 4 gives 8.
    const int code = mol.GetBond(bond)->GetCode();
    if (code == vrBondCodes::Dative || (criteria & vrEquivalence::kBondType))
        return 5;
    if (code == vrBondCodes::Deloc || mol.IsBondCyclicallyAlternating(bond))
        return 4;
    if (code == vrBondCodes::Any || code > 4)
        return 3;
    return static_cast<unsigned char>(code + 4);
}

using BondRecord = std::array<uint32_t, 5>;

// Records compare as their bytes, each value least significant byte first.
bool RecordLess(const BondRecord& a, const BondRecord& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        // The result differs from numeric order: 256 is stored as 0, 1 and 1 as 1, 0, so 256 comes
        // before 1. The order decides how bond classes are numbered.
        for (int byte = 0; byte < 4; ++byte) {
            const unsigned x = (a[i] >> (8 * byte)) & 0xFF;
            const unsigned y = (b[i] >> (8 * byte)) & 0xFF;
            if (x != y)
                return x < y;
        }
    }
    return false;
}

} // namespace

// Sums one power of two for each ring that holds the bond, so bonds in different ring sizes get
// different codes: a bond shared by a five-ring and a six-ring gives 32 + 64 = 96. A bond outside
// rings gives 0.
unsigned vrComputeRingMembershipCode_Bond(int bond, const vrMolecule& mol, const vrSet* bonds)
{
    vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!rings || !rings->RingBonds().IsMem(bond))
        return 0;
    unsigned code = 0;
    const vrSet held = rings->GetBondsRings(bond, vrRingInfo::kSSSRAndExtended);
    for (int r = held.NextMem(-1); r >= 0; r = held.NextMem(r)) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        // With a bond subset, a ring counts only if all of its bonds are in the subset.
        if (bonds && !bonds->Contains(ring.bonds))
            continue;
        // Sizes from 32 on would shift past the width of the code, so they share the top bit.
        code += ring.Size() < 32 ? (1u << ring.Size()) : 0x80000000u;
    }
    return code;
}

// ---------------------------------------------------------------------------------------------

class vrSymm_Imp : public vrObject
{
public:
    // Takes null for atoms or bonds to mean no restriction, and version 0 to mean the default
    // version.
    vrSymm_Imp(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds, unsigned short version);

    bool Perceive();
    void Pipeline();
    void BuildReducedStructure();
    void AnalyzeStereochemistry();
    void ExcludeIncapableStereocenters(vrSet& centres);
    void RefuseUnbuiltStereo() const;
    void InitialColours();
    void SymPartition(vrIterativePartition::PassType type);
    void ComposeClasses();
    void Poll() const;
    void CanonicalizeBySymmetry(vrOrbits& out);
    const vrSet& ComputeRedundantAtoms(bool overall);

    // Held by reference, so the molecule must outlive the perception.
    const vrMolecule& m_mol;
    // The atoms and bonds that take part in the partition, numbered as in the molecule; what was
    // taken out returns only in ComposeClasses.
    vrSet m_reducedAtoms, m_reducedBonds;
    int m_numReducedAtoms = 0;
    bool m_perceived = false, m_timedOut = false;
    // Set bits switch distinctions off; kGenerics, for example, leaves element lists and link
    // nodes without colours of their own.
    unsigned m_criteria;
    unsigned short m_version;
    // Unions of the classes below, kept in step with them by ComposeClasses.
    vrSet m_allEquivalentAtoms, m_allEquivalentBonds;
    // Only classes with two or more members are stored here; the class number is the index.
    vrSetArray m_atomClasses, m_bondClasses;
    vrSet m_falseStereoDoubleBonds, m_falseTetStereoAtoms, m_unspecifiedButCapableAtoms;
    // Removed hydrogens whose class of parent atoms has no other removed hydrogen. They keep the
    // number -1 and count neither as equivalent nor as unique.
    vrSet m_singleRemovedHydrogens;
    // Colourings supplied by the caller, filled in by the vrSymmetry constructors before the
    // perception runs.
    vrColoringData m_atomColouring, m_bondColouring;
    // Class number for each atom and bond, -1 if none. Numbers at or above the count of stored
    // classes belong to atoms or bonds that form no class.
    std::vector<int> m_atomClassNumbers, m_bondClassNumbers;
    vrOrbits m_partition, m_savedPartition;
    vrSet m_atomSubset, m_bondSubset;
    // True if the caller gave neither atoms nor bonds; the subset tests are then skipped.
    bool m_noSubset;
    vrSet m_candidateDb, m_rippleDb, m_alternating, m_dbToClassify, m_eitherDb;
    vrSet m_unspecifiedCentres, m_specifiedCentres;
    std::vector<int> m_unmaskThreshold;
    std::vector<unsigned char> m_bondCodes;
    // Filled at the first request in ComputeRedundantAtoms and kept from then on.
    std::unique_ptr<vrSet> m_redundantInFragments, m_redundantOverall;
    // Null until the pipeline reaches refinement, which SymPartition and CanonicalizeBySymmetry
    // test for; it stays null when no atoms are left after reduction.
    std::unique_ptr<vrIterativePartition> m_iterative;
    int m_numAtoms, m_numBonds;
    vrRipplePool m_ripples;
    // The caller's limit, not owned; it must stay alive as long as it is set here.
    qkTimeout_Base* m_limit = nullptr;
    // Exists only during Perceive, and only if neither the caller nor the molecule has a limit.
    std::unique_ptr<qkTimeout> m_ownLimit;
};

// Perception does not start here. kBondType switches on kBondStereo too, since stereo of a double
// bond means nothing once bond types are ignored.
vrSymm_Imp::vrSymm_Imp(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version)
    : m_mol(mol), m_reducedAtoms(mol.GetNA()), m_reducedBonds(mol.GetNB()),
      m_criteria((criteria & vrEquivalence::kBondType) ? criteria | vrEquivalence::kBondStereo : criteria),
      m_version(version == 0 ? vrSymCanVers::kDefaultVersion : version), m_allEquivalentAtoms(mol.GetNA()),
      m_allEquivalentBonds(mol.GetNB()), m_falseStereoDoubleBonds(mol.GetNB()), m_falseTetStereoAtoms(mol.GetNA()),
      m_unspecifiedButCapableAtoms(mol.GetNA()), m_singleRemovedHydrogens(mol.GetNA()),
      m_atomClassNumbers(static_cast<size_t>(mol.GetNA()), -1), m_bondClassNumbers(static_cast<size_t>(mol.GetNB()), -1),
      m_noSubset(!atoms && !bonds), m_unmaskThreshold(static_cast<size_t>(mol.GetNA()), 2), m_numAtoms(mol.GetNA()), m_numBonds(mol.GetNB())
{
    // Must be noted before the next line, after which atoms and bonds can both be dereferenced and
    // no longer show what was given.
    const bool anySubset = atoms || bonds;
    vrDefaultAtomsAndBonds defaults(mol, atoms, bonds);
    m_atomSubset = *atoms;
    m_bondSubset = *bonds;
    m_atomSubset.Resize(m_numAtoms);
    m_bondSubset.Resize(m_numBonds);
    // The ends of the chosen bonds join the atoms, so that no bond of the subset lacks an end
    // atom.
    if (anySubset)
        m_atomSubset += mol.Alpha_BA(m_bondSubset);
    // The connection table and what the pipeline reads are made now, as the perception will
    // need them.
    if (m_numAtoms > 0) {
        mol.GetAdjInfo();
        mol.GetValenceInfo();
        mol.GetAlphaSets();
    }
}

// Looks for a limit in the order caller, molecule, own. An expired one throws the Timeout that
// Perceive catches; without a limit this does nothing.
void vrSymm_Imp::Poll() const
{
    qkTimeout_Base* limit = m_limit ? m_limit : m_mol.GetTimeout();
    if (!limit)
        limit = m_ownLimit.get();
    if (limit && !limit->KeepGoing(false))
        throw qkTimer::Timeout();
}

// Runs the pipeline once; after a success further calls return at once, while after a failure the
// next call tries again. Failure is reported by the return value, and m_timedOut tells a timeout
// from another error.
bool vrSymm_Imp::Perceive()
{
    if (m_perceived)
        return true;
    vrIterativePartition::InitializeCounters();
    // A limit already running on the molecule stays in force; else 30 s of our own, for the
    // span of the perception only.
    if (!m_limit && !m_mol.GetTimeout())
        m_ownLimit = std::make_unique<qkTimeout>(30000, false);
    bool perceived = false;
    try {
        Pipeline();
        perceived = true;
    } catch (const qkTimer::Timeout&) {
        m_timedOut = true;
    } catch (const std::exception&) {
    }
    // The refinement object outlives this call, so its limit must be set back to the caller's
    // before m_ownLimit is destroyed; otherwise it would hold a dangling pointer. This runs after
    // success and failure alike.
    if (m_iterative) {
        m_iterative->SetTimeLimit(m_limit);
        m_iterative->FreeExtraMemory();
    }
    m_ownLimit.reset();
    if (!perceived)
        return false;
    m_perceived = true;
    vrIterativePartition::AccumulateCounters(false);
    return true;
}

// The order of the steps matters: the stereo sift needs the reduced atoms and their count, the
// partition needs the reduced sets, and the ripples need the bond codes and the singletons already
// spent.
void vrSymm_Imp::Pipeline()
{
    // Results are emptied first, so that an attempt after a failed one does not add to old
    // classes.
    m_atomClasses.Resize(0, m_numAtoms, true);
    m_bondClasses.Resize(0, m_numBonds, true);
    m_allEquivalentAtoms.EmptyAndResize(m_numAtoms);
    m_allEquivalentBonds.EmptyAndResize(m_numBonds);
    if (m_numAtoms > 0) {
        // Incomplete rings would leave classes resting on rings never found.
        vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
        if (rings && !rings->IsComplete()) {
            // Polling first reports an expired limit as a timeout; only if time is left are the
            // incomplete rings an error of their own.
            Poll();
            vrErr::Throw(2210, "(Incomplete ring information)");
        }
    }
    BuildReducedStructure();
    m_numReducedAtoms = m_reducedAtoms.Count();
    AnalyzeStereochemistry();
    RefuseUnbuiltStereo();

    m_partition.Initialize(m_mol, &m_reducedAtoms, &m_reducedBonds);
    std::vector<unsigned long> codes;
    vrCreateAtomCodes_32(m_mol, m_criteria, codes, &m_reducedAtoms, &m_reducedBonds);
    // Atoms with different codes are separated here. Later steps refine this partition further.
    m_partition.CreateOrbitsFromAtomCodes(codes);
    // Without reduced atoms there is nothing to refine; the classes stay empty and the perception
    // still succeeds.
    if (m_numReducedAtoms == 0)
        return;
    InitialColours();
    if (m_partition.GetColorManager().HasColorData())
        m_partition.ApplyColor(m_mol);

    // Indexed by the molecule's bond numbers; bonds outside the reduced set keep the code 0.
    m_bondCodes.assign(static_cast<size_t>(m_numBonds), 0);
    for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b))
        m_bondCodes[static_cast<size_t>(b)] = SymmetryBondCode(m_mol, b, m_criteria);
    // The extra step depends on the version as well as the size, so the same large molecule takes
    // another path under versions below 24.
    if (m_version >= 24 && m_numReducedAtoms > 100)
        m_partition.PartitionFromSingletons(m_mol, false, m_bondCodes, nullptr);
    m_partition.PartitionFromRingMembership(m_mol);
    const vrSet spent = m_partition.SpentSingletons();
    m_ripples.Construct(m_mol, m_bondCodes, &m_reducedAtoms, &m_reducedBonds, &spent);
    m_iterative = std::make_unique<vrIterativePartition>(m_mol, &m_reducedAtoms, &m_reducedBonds, m_ripples,
                                                         m_partition, m_bondCodes, m_version);
    m_iterative->SetTimeLimit(m_limit ? m_limit : m_ownLimit.get());
    // Soft passes alone lose neighbour entries (a sixth one, or classes beyond 256), so the
    // partition without stereo is refined with hard passes as well.
    SymPartition(vrIterativePartition::kSoftAndHard);
    // A copy of the refined partition as it stood when the classes were made.
    m_savedPartition = m_partition;
    ComposeClasses();
}

// Starts from the chosen subset and only takes away. Numbering stays that of the molecule, so no
// renumbering map is needed.
void vrSymm_Imp::BuildReducedStructure()
{
    m_reducedAtoms = m_atomSubset;
    m_reducedBonds = m_bondSubset;
    if (m_numAtoms == 0)
        return;
    // Explicit hydrogens that carry no information leave, each with its first bond.
    const vrAdj& adj = *m_mol.GetAdjInfo();
    // Without kCharge the options are 25, that is 1 + 8 + 16; with it only 1 remains, so fewer
    // hydrogens are protected. Bit 32 is added unless isotopy is ignored.
    unsigned options = (m_criteria & vrEquivalence::kCharge) ? 1u : 25u;
    if (!(m_criteria & vrEquivalence::kIsotopy))
        options += 32;
    const vrSet none(m_numAtoms);
    // With kReactionCenters an empty exclusion set is passed rather than null, so hydrogens in
    // reaction centres are no longer held back.
    const vrSet featureless =
        vrFindFeaturelessHydrogens(m_mol, options, (m_criteria & vrEquivalence::kReactionCenters) ? &none : nullptr);
    for (int h = featureless.NextMem(-1); h >= 0; h = featureless.NextMem(h)) {
        // Hydrogens outside the chosen subset are already absent, and one without a neighbour has
        // no bond to take along.
        if (h >= m_numAtoms || !m_reducedAtoms.IsMem(h) || adj.GetAtchs(h).Count() == 0)
            continue;
        m_reducedAtoms.SetMem(h, false);
        m_reducedBonds.SetMem(adj.GetAtchs(h).Bond(0), false);
    }
    for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
        const vrAtom* atom = m_mol.GetAtom(a);
        if (!atom || atom->GetElement() != kTextAnnotation)
            continue;
        // A text annotation leaves with every bond it has, so no reduced bond ends at a missing
        // atom.
        m_reducedAtoms.SetMem(a, false);
        const vrAdj::Atchs& at = adj.GetAtchs(a);
        for (int k = 0; k < at.Count(); ++k)
            m_reducedBonds.SetMem(at.Bond(k), false);
    }
}

// Sorts double bonds and tetrahedral centres into those that could count as stereo units and those
// that cannot. The sets are emptied first, so they have the right size even if no atoms are left.
void vrSymm_Imp::AnalyzeStereochemistry()
{
    m_candidateDb.EmptyAndResize(m_numBonds);
    m_rippleDb.EmptyAndResize(m_numBonds);
    m_dbToClassify.EmptyAndResize(m_numBonds);
    m_eitherDb.EmptyAndResize(m_numBonds);
    m_falseStereoDoubleBonds.EmptyAndResize(m_numBonds);
    m_specifiedCentres.EmptyAndResize(m_numAtoms);
    m_unspecifiedCentres.EmptyAndResize(m_numAtoms);
    if (m_numReducedAtoms == 0)
        return;
    const vrGraphicalStereo& stereo = *m_mol.GetGraphicalStereo();
    m_alternating = m_mol.GetCyclicallyAlternatingBonds(true);

    const vrSet& drawnUnspecified = stereo.Bonds().m_unspecified;
    // Candidates are double bonds drawn with or without a definite geometry. Incapable and
    // alternating bonds leave, as do drawn unspecified ones under kUnspecifiedDbd.
    m_candidateDb = (stereo.Bonds().m_specified + drawnUnspecified) & m_reducedBonds;
    m_candidateDb -= stereo.GetIncapableBonds_HighLevel();
    m_candidateDb -= m_alternating;
    if (m_criteria & vrEquivalence::kUnspecifiedDbd)
        m_candidateDb -= drawnUnspecified;
    m_candidateDb.Resize(m_numBonds);
    // Within a subset a bond remains only if every bond at both of its ends was chosen too;
    // otherwise its surroundings are incomplete.
    if (!m_noSubset)
        for (int b = m_candidateDb.NextMem(-1); b >= 0; b = m_candidateDb.NextMem(b)) {
            const vrBond* bond = m_mol.GetBond(b);
            if (!m_bondSubset.Contains(m_mol.Alpha_AB(bond->GetAtom1()) + m_mol.Alpha_AB(bond->GetAtom2())))
                m_candidateDb.SetMem(b, false);
        }

    // When bond stereo is ignored, the remaining candidates are listed as false stereo bonds and
    // none goes on to the ripples or the classification.
    if (m_criteria & vrEquivalence::kBondStereo) {
        m_falseStereoDoubleBonds = m_candidateDb;
    } else {
        // Ends of elements outside the first short period, unless uncharged and meant for four
        // bonds at most, and ends with four or more neighbours cannot carry double-bond stereo.
        const vrVal& val = *m_mol.GetValenceInfo();
        const vrAdj& adj = *m_mol.GetAdjInfo();
        // A charged sulfur is refused, while a charged nitrogen is accepted because elements 3 to
        // 10 pass before the charge is looked at. The neighbour count is tested first and applies
        // to them as well.
        auto unusual = [&](int a) {
            const vrAtom* atom = m_mol.GetAtom(a);
            const int element = atom->GetElement();
            if (adj.GetAtchs(a).Count() >= 4)
                return true;
            if (element >= 3 && element <= 10)
                return false;
            return atom->GetCharge() != 0 || kvrPTable.GetIntendedValence(element, val.ValenceInUse(a)) > 4;
        };
        for (int b = m_candidateDb.NextMem(-1); b >= 0; b = m_candidateDb.NextMem(b)) {
            const vrBond* bond = m_mol.GetBond(b);
            if (unusual(bond->GetAtom1()) || unusual(bond->GetAtom2())) {
                m_falseStereoDoubleBonds.SetMem(b);
                m_candidateDb.SetMem(b, false);
            }
        }
        m_dbToClassify = m_candidateDb;
        for (int b = m_dbToClassify.NextMem(-1); b >= 0; b = m_dbToClassify.NextMem(b))
            if (drawnUnspecified.IsMem(b) && m_mol.GetBond(b)->GetCode() == vrBondCodes::Double)
                m_eitherDb.SetMem(b);
        // Tautomeric bonds would leave the ripple bonds; tautomeric criteria fail with the atom
        // codes until the tautomer regions exist.
        m_rippleDb = m_candidateDb;
        vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
        // Bonds in two or more rings are not classified, but they stay among the ripple bonds.
        for (int b = m_candidateDb.NextMem(-1); b >= 0; b = m_candidateDb.NextMem(b))
            if (rings && rings->GetBondsRings(b, vrRingInfo::kSSSRAndExtended).Count() > 1)
                m_dbToClassify.SetMem(b, false);
    }

    m_specifiedCentres = stereo.GetSpecifiedAtoms_HighLevel() & m_reducedAtoms;
    m_unspecifiedCentres = stereo.GetUnspecifiedAtoms_HighLevel() & m_reducedAtoms;
    m_specifiedCentres.Resize(m_numAtoms);
    m_unspecifiedCentres.Resize(m_numAtoms);
    ExcludeIncapableStereocenters(m_specifiedCentres);
    ExcludeIncapableStereocenters(m_unspecifiedCentres);
    // Cleared after the sift, which also sets the thresholds of ring centres as it goes.
    if (m_criteria & vrEquivalence::kAtomStereo) {
        m_specifiedCentres.clear();
        m_unspecifiedCentres.clear();
    }
}

// Takes out centres that cannot be judged on the reduced structure, then raises the threshold of
// some of the ring centres that are left. It is called once for the specified and once for the
// unspecified centres, and both calls write to the same thresholds.
void vrSymm_Imp::ExcludeIncapableStereocenters(vrSet& centres)
{
    const vrGraphicalStereo& stereo = *m_mol.GetGraphicalStereo();
    const vrAdj& adj = *m_mol.GetAdjInfo();
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        const vrStereoModel_Tet* model = stereo.GetTetModelForAtom(c);
        if (!model)
            continue;
        // A centre on the edge of the subset has a bond that was not chosen, so its configuration
        // cannot be judged.
        if (!m_noSubset && !m_bondSubset.Contains(model->Alpha_AB())) {
            centres.SetMem(c, false);
            continue;
        }
        // Counts neighbours that are reduced atoms and not explicit hydrogens. A centre with two
        // such neighbours and two hydrogens is dropped, unless its interpretation is 6, where two
        // are enough.
        const int minimum = stereo.Atoms().GetInterpretation(c) == 6 ? 2 : 3;
        const vrSet substituents = model->Alpha_AA() & m_reducedAtoms;
        int count = 0;
        for (int s = substituents.NextMem(-1); s >= 0; s = substituents.NextMem(s))
            if (!adj.IsExplicitHydrogen(s))
                ++count;
        if (count < minimum)
            centres.SetMem(c, false);
    }
    vrRingInfo* rings = m_mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    if (!rings)
        return;
    const vrSet fusion = rings->FusionAtoms();
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c)) {
        const int interpretation = stereo.Atoms().GetInterpretation(c);
        // Chain atoms, fusion atoms and interpretations 3 to 5 keep the starting threshold of 2.
        if (!rings->RingAtoms().IsMem(c) || (interpretation >= 3 && interpretation <= 5) || fusion.IsMem(c))
            continue;
        // The spiro test comes first, so a spiro atom gets 4 even if it lies in more than two
        // rings; other atoms in more than two rings get 3.
        if (rings->SpiroAtoms().IsMem(c))
            m_unmaskThreshold[static_cast<size_t>(c)] = 4;
        else if (rings->GetAtomsRings(c, vrRingInfo::kSSSRAndExtended).Count() > 2)
            m_unmaskThreshold[static_cast<size_t>(c)] = 3;
    }
}

// The stereo steps that make stereo units tell atoms apart and decide which of them are real
// are not built yet: a molecule with any unit left after the candidates were sifted is refused
// rather than answered without its stereo.
void vrSymm_Imp::RefuseUnbuiltStereo() const
{
    // Bonds that were set aside as false stereo do not count here, so a molecule whose candidates
    // were all ruled out goes on.
    if (!m_rippleDb.IsEmpty() || !m_dbToClassify.IsEmpty() || !m_eitherDb.IsEmpty() ||
        !m_specifiedCentres.IsEmpty() || !m_unspecifiedCentres.IsEmpty())
        vrErr::Throw(2210, "(No stereo in symmetry perception)");
}

// Adds colours for features that are to keep atoms or bonds apart, after the colourings the caller
// gave. The groups are ordered by content and not by atom number, so the sequence of colours does
// not follow the numbering of the molecule.
void vrSymm_Imp::InitialColours()
{
    vrColorManager& manager = m_partition.GetColorManager();
    manager.AtomRainbows().AppendColorData(m_atomColouring);
    manager.BondRainbows().AppendColorData(m_bondColouring);

    std::vector<std::pair<vrSet, vrSet>> elementLists; // element set, atoms
    // Keyed by category and value, so the map's own order fixes the order in which the colours are
    // added. Atoms use category 0 for link nodes, 1 for constraints and 2 for enhanced stereo;
    // bonds use 0 for topology, 1 for order lists and 2 for reaction centres.
    std::map<std::pair<int, int>, vrSet> atomCategories, bondCategories;
    auto join = [](std::map<std::pair<int, int>, vrSet>& categories, int category, int value, int index, int size) {
        auto it = categories.try_emplace({category, value}, vrSet(size)).first;
        it->second.SetMem(index);
    };
    if (!(m_criteria & vrEquivalence::kGenerics)) {
        vrSet variable(m_numAtoms);
        for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
            const vrAtom* atom = m_mol.GetAtom(a);
            if (atom->GetElement() == kElementList && atom->IsQuery()) {
                const vrSet& elements = static_cast<const vrQueryAtom*>(atom)->GetFlexType();
                // Atoms share a group if their element sets are equal. The search is linear over
                // the groups found so far.
                auto it = std::find_if(elementLists.begin(), elementLists.end(),
                                       [&](const auto& group) { return group.first == elements; });
                if (it == elementLists.end()) {
                    elementLists.push_back({elements, vrSet(m_numAtoms)});
                    it = elementLists.end() - 1;
                }
                it->second.SetMem(a);
            } else if (const vrQueryAtom* link = atom->AsLinkNode()) {
                const int first = link->GetRepeatCountMin();
                // The range is packed into one number with the minimum in the upper byte: 1 to 3
                // gives 256 + 3 = 259. An unset range gives 0.
                const int value = first == kvrUnsetRange
                                      ? 0
                                      : (((first * 256) % 65536) | (link->GetRepeatCountMax() % 256));
                join(atomCategories, 0, value, a, m_numAtoms);
            } else if (vrGlob().m_variableAtomTypes.IsMem(atom->GetElement())) {
                variable.SetMem(a);
            }
        }
        if (!variable.IsEmpty())
            manager.AtomRainbows().AppendRainbow(variable);
        for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b)) {
            const vrBond* bond = m_mol.GetBond(b);
            if (!bond->IsQuery())
                continue;
            const int topology = static_cast<const vrQueryBond*>(bond)->GetTopology();
            if (topology != 0)
                join(bondCategories, 0, topology, b, m_numBonds);
            if (bond->GetCode() == vrBondCodes::List)
                join(bondCategories, 1, vrMakeBondOrderMask(m_mol, b, kBondCodeOwnOrder), b, m_numBonds);
        }
    }
    if (!(m_criteria & vrEquivalence::kEnhancedStereo))
        for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
            const vrEnhancedStereoType type = vrGetRelativeStereoForAtom(m_mol, a, 0, 0);
            // Absolute and unspecified atoms get no colour, so they remain alike as far as this
            // criterion goes.
            if (type == vrEnhancedStereo::Or || type == vrEnhancedStereo::And)
                join(atomCategories, 2, type, a, m_numAtoms);
        }
    if (!(m_criteria & vrEquivalence::kReactionCenters) && m_mol.IsRxn())
        for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b)) {
            const vrBond* bond = m_mol.GetBond(b);
            const vrRxnCenterMark mark = bond->GetRxnCenter();
            if (mark == 0 || mark == 7)
                continue;
            if ((m_criteria & vrEquivalence::kReactionCentersButAnyAtom) &&
                (m_mol.GetAtom(bond->GetAtom1())->GetElement() == 229 ||
                 m_mol.GetAtom(bond->GetAtom2())->GetElement() == 229))
                continue;
            join(bondCategories, 2, mark, b, m_numBonds);
        }
    if (!(m_criteria & vrEquivalence::kConstraints))
        for (const vrConstraint& constraint : m_mol.GetConstraints()) {
            const vrSet referenced = constraint.FindAtomsReferenced();
            // An atom may fall into several categories, for example a constraint and a link node,
            // and is then coloured once for each.
            for (int a = referenced.NextMem(-1); a >= 0 && a < m_numAtoms; a = referenced.NextMem(a))
                join(atomCategories, 1, constraint.GetType(), a, m_numAtoms);
        }

    // The groups were collected in atom order; sorting them by their element sets removes that
    // dependence.
    std::sort(elementLists.begin(), elementLists.end(), [](const auto& x, const auto& y) {
        return vrSet::CompareLexicographically(x.first, y.first) < 0;
    });
    for (const auto& group : elementLists)
        manager.AtomRainbows().AppendRainbow(group.second);
    for (const auto& [key, atoms] : atomCategories)
        manager.AtomRainbows().AppendRainbow(atoms);
    for (const auto& [key, bonds] : bondCategories)
        manager.BondRainbows().AppendRainbow(bonds);

    if (!(m_criteria & vrEquivalence::kRNumber)) {
        std::map<std::string, vrSet> byLabel;
        for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
            const vrAtom* atom = m_mol.GetAtom(a);
            const int element = atom->GetElement();
            const char letter = element == 220 ? 'A' : element == 229 ? 'R' : element == 243 ? 'I' : 0;
            if (!letter)
                continue;
            std::string key(1, letter);
            // The letter in front keeps the three kinds apart, and case is ignored: element 229
            // with label r1 gives RR1, and without a label RR.
            key += atom->GetLabel().empty() ? std::string(1, letter) : atom->GetLabel();
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            byLabel.try_emplace(key, vrSet(m_numAtoms)).first->second.SetMem(a);
        }
        // A single label would separate no labelled atom from another. From two on, one rainbow
        // holds all of them, one colour each in the order of the keys.
        if (byLabel.size() >= 2) {
            vrSetArray rainbow(static_cast<int>(byLabel.size()), m_numAtoms);
            int c = 0;
            for (const auto& [key, atoms] : byLabel)
                rainbow[c++] = atoms;
            manager.AtomRainbows().AppendRainbow(rainbow, vrColoringData::kTransferOwnership);
        }
    }
}

// Alternates between refining until nothing changes and splitting one colour group, which gives
// the next round something new to spread. It ends when every atom stands alone or no group is left
// to split.
void vrSymm_Imp::SymPartition(vrIterativePartition::PassType type)
{
    if (!m_iterative)
        return;
    for (;;) {
        m_iterative->ExecuteToCompletion(type);
        // Polled between rounds, so an expired limit leaves here as an exception.
        Poll();
        if (m_partition.IsDiscrete() || !m_partition.SplitAColorGroup())
            break;
    }
}

// Turns the partition into numbered classes. Classes of two or more come first, so a number below
// the class count means a real class; atoms that stand alone get the numbers after them. Atom
// classes must be complete before the bonds, whose records use the atom numbers.
void vrSymm_Imp::ComposeClasses()
{
    // Classes of two or more, numbered in the order of their lowest atom.
    std::vector<vrSet> classes;
    for (int p = 0; p < m_partition.NumOrbits(); ++p)
        if (m_partition.GetOrbitSize(p) >= 2)
            classes.push_back(m_partition.GetOrbit(p));
    std::sort(classes.begin(), classes.end(),
              [](const vrSet& x, const vrSet& y) { return x.NextMem(-1) < y.NextMem(-1); });
    auto addAtomClass = [&](const vrSet& members) {
        const int number = m_atomClasses.Count();
        m_atomClasses.Insert(number, members);
        m_allEquivalentAtoms += members;
        for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
            m_atomClassNumbers[static_cast<size_t>(a)] = number;
    };
    for (const vrSet& members : classes)
        addAtomClass(members);

    const vrAdj& adj = *m_mol.GetAdjInfo();
    vrSet removedH(m_numAtoms);
    // Hydrogens missing from the reduced structure, whether taken out as featureless or left out
    // of the subset.
    for (int a = 0; a < m_numAtoms; ++a)
        if (m_mol.GetAtom(a) && m_mol.GetAtom(a)->GetElement() == 1 && !m_reducedAtoms.IsMem(a))
            removedH.SetMem(a);
    // Hydrogen classes are appended from this index on, which the bond part uses to find them
    // again.
    const int firstHydrogenClass = m_atomClasses.Count();
    if (!removedH.IsEmpty()) {
        // Removed hydrogens on equivalent atoms are equivalent too: in ethane with all hydrogens
        // drawn, the two carbons form class 0 and their six hydrogens class 1. The count is read
        // anew each round, so appended classes are visited as well.
        for (int c = 0; c < m_atomClasses.Count(); ++c) {
            const vrSet hydrogens = m_mol.Alpha_AA(m_atomClasses[c]) & removedH;
            if (hydrogens.IsEmpty())
                continue;
            // A lone one arises if, say, only one of two equivalent atoms has its hydrogen drawn.
            if (hydrogens.Count() == 1)
                m_singleRemovedHydrogens += hydrogens;
            else
                addAtomClass(hydrogens);
        }
        // Covers hydrogen bonded to hydrogen. In H2 atom 1 was removed and atom 0 stayed; atom 0
        // has no class yet, so the two form a new one.
        for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a)) {
            if (!adj.IsExplicitHydrogen(a))
                continue;
            const vrSet neighbours = m_mol.Alpha_AA(a) & removedH;
            for (int h = neighbours.NextMem(-1); h >= 0; h = neighbours.NextMem(h)) {
                const int number = m_atomClassNumbers[static_cast<size_t>(a)];
                if (number >= 0) {
                    m_atomClasses[number].SetMem(h);
                    m_allEquivalentAtoms.SetMem(h);
                    m_atomClassNumbers[static_cast<size_t>(h)] = number;
                } else {
                    vrSet pair(m_numAtoms);
                    pair.SetMem(a);
                    pair.SetMem(h);
                    addAtomClass(pair);
                }
            }
        }
    }
    // Atoms without a partner are numbered on from the last class, first the reduced ones, then
    // the removed hydrogens other than the lone ones.
    int next = m_atomClasses.Count();
    for (int a = m_reducedAtoms.NextMem(-1); a >= 0; a = m_reducedAtoms.NextMem(a))
        if (m_atomClassNumbers[static_cast<size_t>(a)] < 0)
            m_atomClassNumbers[static_cast<size_t>(a)] = next++;
    for (int h = removedH.NextMem(-1); h >= 0; h = removedH.NextMem(h))
        if (m_atomClassNumbers[static_cast<size_t>(h)] < 0 && !m_singleRemovedHydrogens.IsMem(h))
            m_atomClassNumbers[static_cast<size_t>(h)] = next++;

    // Bond classes: bonds between equivalent atoms with equal end classes, ripple codes and
    // ring codes.
    std::vector<std::pair<BondRecord, int>> records;
    const vrSet* ringSubset = m_noSubset ? nullptr : &m_bondSubset;
    for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b)) {
        const vrBond* bond = m_mol.GetBond(b);
        const int a1 = bond->GetAtom1(), a2 = bond->GetAtom2();
        // Skips a bond only if neither end has an equivalent; one equivalent end is enough for the
        // bond to have a partner.
        if (!m_allEquivalentAtoms.IsMem(a1) && !m_allEquivalentAtoms.IsMem(a2))
            continue;
        const uint32_t c1 = static_cast<uint32_t>(m_atomClassNumbers[static_cast<size_t>(a1)]);
        const uint32_t c2 = static_cast<uint32_t>(m_atomClassNumbers[static_cast<size_t>(a2)]);
        // The sum of both directions, like the larger and smaller end number, does not depend on
        // which end is atom 1.
        const uint32_t ripples = static_cast<uint32_t>(m_ripples.GetBondCodeByAtom(a1, a2)) +
                                 static_cast<uint32_t>(m_ripples.GetBondCodeByAtom(a2, a1));
        records.push_back({{std::max(c1, c2), std::min(c1, c2), ripples,
                            vrComputeRingMembershipCode_Bond(b, m_mol, ringSubset), 0},
                           b});
    }
    // Brings equal records together for the loop below. Being stable, the sort keeps bonds with
    // equal records in ascending order.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& x, const auto& y) { return RecordLess(x.first, y.first); });
    auto addBondClass = [&](const vrSet& members) {
        const int number = m_bondClasses.Count();
        m_bondClasses.Insert(number, members);
        m_allEquivalentBonds += members;
        for (int b = members.NextMem(-1); b >= 0; b = members.NextMem(b))
            m_bondClassNumbers[static_cast<size_t>(b)] = number;
    };
    for (size_t i = 0; i < records.size();) {
        size_t j = i + 1;
        while (j < records.size() && records[j].first == records[i].first)
            ++j;
        // A run of equal records forms a class; a run of one is left for the numbering of single
        // bonds further down.
        if (j - i >= 2) {
            vrSet members(m_numBonds);
            for (size_t k = i; k < j; ++k)
                members.SetMem(records[k].second);
            addBondClass(members);
        }
        i = j;
    }
    int nextBond = m_bondClasses.Count();
    for (int c = firstHydrogenClass; c < m_atomClasses.Count(); ++c) {
        const vrSet& members = m_atomClasses[c];
        if (!members.Intersects(removedH))
            continue;
        // Only the bonds of the removed members are taken, so the six C-H bonds of ethane become
        // one class.
        const vrSet bonds = m_mol.Alpha_AB(members & removedH);
        if (bonds.Count() >= 2) {
            addBondClass(bonds);
            nextBond = m_bondClasses.Count();
        } else {
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                m_bondClassNumbers[static_cast<size_t>(b)] = nextBond;
            ++nextBond;
        }
    }
    for (int b = m_reducedBonds.NextMem(-1); b >= 0; b = m_reducedBonds.NextMem(b))
        if (m_bondClassNumbers[static_cast<size_t>(b)] < 0)
            m_bondClassNumbers[static_cast<size_t>(b)] = nextBond++;
    if (!removedH.IsEmpty()) {
        // Numbers the remaining bonds of removed hydrogens in the subset. Bonds of the lone
        // removed hydrogens are left out and keep -1, as their atoms do.
        const vrSet hydrogens = (removedH & m_atomSubset) - m_singleRemovedHydrogens;
        const vrSet bonds = m_mol.Alpha_AB(hydrogens);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            if (!m_reducedBonds.IsMem(b) && m_bondClassNumbers[static_cast<size_t>(b)] < 0)
                m_bondClassNumbers[static_cast<size_t>(b)] = nextBond++;
    }
}

// Redundant atoms are those of a class beyond its lowest-numbered one. For a class of 2, 5 and 9
// with 9 in another fragment, the overall answer is 5 and 9, but within fragments it is only 5.
const vrSet& vrSymm_Imp::ComputeRedundantAtoms(bool overall)
{
    std::unique_ptr<vrSet>& cached = overall ? m_redundantOverall : m_redundantInFragments;
    // The first answer is kept for good, so this must not be asked before Perceive has filled the
    // classes.
    if (cached)
        return *cached;
    cached = std::make_unique<vrSet>(m_numAtoms);
    for (int c = 0; c < m_atomClasses.Count(); ++c) {
        const vrSet& members = m_atomClasses[c];
        if (overall) {
            vrSet rest = members;
            rest.SetMem(members.NextMem(-1), false);
            *cached += rest;
            continue;
        }
        const vrFragInfo& frags = *m_mol.GetAdjInfo()->GetFragInfo();
        for (int f = 0; f < frags.GetNumFrags(); ++f) {
            vrSet inFragment = members & frags.AtomsOfFrags()[f];
            if (inFragment.Count() < 2)
                continue;
            inFragment.SetMem(inFragment.NextMem(-1), false);
            *cached += inFragment;
        }
    }
    return *cached;
}

// Orders the atoms fully by splitting ties and refining after each split. Without a finished
// refinement out is left untouched. Unlike Perceive, it does not catch the timeout that
// SymPartition may throw.
void vrSymm_Imp::CanonicalizeBySymmetry(vrOrbits& out)
{
    if (!m_iterative)
        return;
    {
        // The splits below work on m_partition itself; this puts it back at the end of the block,
        // so the symmetry results survive.
        qk::SaveAndRestore<vrOrbits> keep(m_partition);
        const vrFragInfo& frags = *m_mol.GetAdjInfo()->GetFragInfo();
        if (frags.GetNumFrags() > 1)
            for (int p = 0; p < m_partition.NumOrbits(); ++p) {
                if (m_partition.GetOrbitSize(p) < 2)
                    continue;
                vrSet remaining = m_partition.GetOrbit(p);
                while (!remaining.IsEmpty()) {
                    const int fragment = frags.GetAtomsFragNum(remaining.NextMem(-1));
                    const vrSet inFragment = frags.AtomsOfFrags()[fragment] & m_reducedAtoms;
                    // An orbit that spans fragments is separated first. With atoms 0 and 4 in two
                    // fragments, the fragment of 0 is lifted because it lacks 4; the one of 4 then
                    // holds all that remains and needs no lift.
                    if (!inFragment.Contains(remaining))
                        m_partition.LiftFragment(inFragment);
                    remaining -= inFragment;
                }
            }
        for (bool first = true;; first = false) {
            if (m_partition.NumOrbits() >= m_numReducedAtoms)
                break;
            // The first round goes straight to a split, as the partition has already been refined;
            // later rounds first spread the effect of the split before.
            if (!first) {
                SymPartition(vrIterativePartition::kSoftAndHard);
                if (m_partition.IsDiscrete())
                    break;
            }
            int pick = 0;
            for (int p = 1; p < m_partition.NumOrbits(); ++p)
                if (m_partition.GetOrbitSize(p) >= m_partition.GetOrbitSize(pick))
                    pick = p;
            vrSet lowest(m_numAtoms);
            // Members of an orbit are equivalent, so the lowest-numbered one is split off to break
            // the tie.
            lowest.SetMem(m_partition.GetOrbit(pick).NextMem(-1));
            m_partition.SplitOrbit(lowest, pick);
        }
        // Copied inside the block, before the saved partition is restored.
        out = m_partition;
    }
    m_iterative->FreeExtraMemory();
}

// ---------------------------------------------------------------------------------------------

namespace {

template <class Colouring>
void TakeColouring(vrColoringData& into, const Colouring* given, int size);

template <>
void TakeColouring(vrColoringData& into, const vrColoringData* given, int size)
{
    // Null means that the caller gave no colours, and the target is left as it was.
    if (!given)
        return;
    into = *given;
    // Fits the colouring to the number of atoms or bonds of the molecule.
    into.ApplyDimension(size);
}

template <>
void TakeColouring(vrColoringData& into, const vrSetArray* given, int size)
{
    if (!given)
        return;
    // A set array becomes one rainbow, one colour for each of its sets, while the overload above
    // takes over a complete colouring.
    into.AppendRainbow(*given);
    into.ApplyDimension(size);
}

} // namespace

vrSymmetry::vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version, const vrColoringData* atomColouring,
                       const vrColoringData* bondColouring)
    : m_imp(std::make_unique<vrSymm_Imp>(mol, criteria, atoms, bonds, version))
{
    // Colours must be in place before Perceive, because the pipeline reads them in InitialColours.
    TakeColouring(m_imp->m_atomColouring, atomColouring, mol.GetNA());
    TakeColouring(m_imp->m_bondColouring, bondColouring, mol.GetNB());
}

vrSymmetry::vrSymmetry(const vrMolecule& mol, const unsigned& criteria, const vrSet* atoms, const vrSet* bonds,
                       unsigned short version, const vrSetArray* atomColours, const vrSetArray* bondColours)
    : m_imp(std::make_unique<vrSymm_Imp>(mol, criteria, atoms, bonds, version))
{
    TakeColouring(m_imp->m_atomColouring, atomColours, mol.GetNA());
    TakeColouring(m_imp->m_bondColouring, bondColours, mol.GetNB());
}

vrSymmetry::~vrSymmetry() = default;

// The argument is ignored.
bool vrSymmetry::Perceive(bool) const { return m_imp->Perceive(); }
bool vrSymmetry::IsPerceived() const { return m_imp->m_perceived; }
bool vrSymmetry::TimedOut() const { return m_imp->m_timedOut; }
// Keeps only the pointer. Set it before Perceive to take effect there; it then goes before a limit
// on the molecule and before the default of 30 s.
void vrSymmetry::SetTimeLimit(qkTimeout_Base* limit) { m_imp->m_limit = limit; }
const vrMolecule& vrSymmetry::GetStructure() const { return m_imp->m_mol; }
const vrSet& vrSymmetry::ReducedAtoms() const { return m_imp->m_reducedAtoms; }
const vrSet& vrSymmetry::ReducedBonds() const { return m_imp->m_reducedBonds; }

// Returns -1 for a number out of range, before perception, and for a lone removed hydrogen.
int vrSymmetry::AtomsOrbitNumber(int atom) const
{
    if (atom < 0 || atom >= m_imp->m_numAtoms)
        return -1;
    return m_imp->m_atomClassNumbers[static_cast<size_t>(atom)];
}

int vrSymmetry::BondsOrbitNumber(int bond) const
{
    if (bond < 0 || bond >= m_imp->m_numBonds)
        return -1;
    return m_imp->m_bondClassNumbers[static_cast<size_t>(bond)];
}

const vrSetArray& vrSymmetry::EquivalentAtoms() const { return m_imp->m_atomClasses; }
const vrSetArray& vrSymmetry::EquivalentBonds() const { return m_imp->m_bondClasses; }
const vrSet& vrSymmetry::AllEquivalentAtoms() const { return m_imp->m_allEquivalentAtoms; }
const vrSet& vrSymmetry::AllEquivalentBonds() const { return m_imp->m_allEquivalentBonds; }

const vrSet& vrSymmetry::AtomsEquivalentTo(int atom) const
{
    const int number = AtomsOrbitNumber(atom);
    // A number at or past the class count belongs to an atom without equivalents, for which the
    // shared null set is returned.
    if (number < 0 || number >= m_imp->m_atomClasses.Count())
        return vrSet::kNullSet;
    return m_imp->m_atomClasses[number];
}

const vrSet& vrSymmetry::BondsEquivalentTo(int bond) const
{
    const int number = BondsOrbitNumber(bond);
    if (number < 0 || number >= m_imp->m_bondClasses.Count())
        return vrSet::kNullSet;
    return m_imp->m_bondClasses[number];
}

// What is left after taking out the members of classes and the lone removed hydrogens; other
// removed hydrogens without equivalents count as unique.
vrSet vrSymmetry::UniqueAtoms() const
{
    vrSet unique(m_imp->m_numAtoms);
    if (m_imp->m_numAtoms > 0)
        unique.Fill(m_imp->m_numAtoms);
    unique -= m_imp->m_allEquivalentAtoms;
    unique -= m_imp->m_singleRemovedHydrogens;
    return unique;
}

const vrSet& vrSymmetry::FalseTetrahedralStereoAtoms() const { return m_imp->m_falseTetStereoAtoms; }
const vrSet& vrSymmetry::UnspecifiedButCapableStereoAtoms() const { return m_imp->m_unspecifiedButCapableAtoms; }
const vrSet& vrSymmetry::FalseStereoDoubleBonds() const { return m_imp->m_falseStereoDoubleBonds; }
const vrSet& vrSymmetry::ComputeRedundantAtoms(bool overall) const { return m_imp->ComputeRedundantAtoms(overall); }
void vrSymmetry::CanonicalizeBySymmetry(vrOrbits& out) { m_imp->CanonicalizeBySymmetry(out); }

void vrInstallSymmetryPerception()
{
    // Registers the function that makes a symmetry object on request for the whole molecule,
    // without a subset or colours.
    vrServices::Symmetry().Install(
        [](const vrMolecule& mol, unsigned options, unsigned short version) -> std::unique_ptr<vrSymmetry> {
            // The cast picks the constructor that takes vrColoringData; a plain nullptr would fit
            // both overloads and not compile.
            auto symmetry = std::make_unique<vrSymmetry>(mol, options, nullptr, nullptr, version,
                                                         static_cast<const vrColoringData*>(nullptr), nullptr);
            // The object is returned even if perception fails, so the receiver has to ask
            // IsPerceived before using the classes.
            symmetry->Perceive(false);
            return symmetry;
        });
}
