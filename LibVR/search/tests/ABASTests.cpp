/*
 * Checks the substructure search on small molecules whose hits can be worked out by hand. Most
 * tests read a query and a target from text, edit atoms, bonds or constraints where the text
 * cannot express them, and pass both to one of two fixture helpers: Count gathers hits through a
 * callback, and Screen asks only whether there is one. Tests that look at hit maps, time limits or
 * stored options build the search object themselves. The core services are installed once, before
 * the first test of the suite runs.
 */
#include "ABAS.h"
#include "ABASI.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrConstraint.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrSmilesTestMolecule.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads one molecule. On failure it records a test failure and returns an empty molecule, so that
// callers can dereference the result without a check.
std::unique_ptr<vrMolecule> Smiles(const std::string& text)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> object(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    auto* mol = dynamic_cast<vrMolecule*>(object.get());
    if (!mol) {
        ADD_FAILURE() << "cannot read " << text;
        return std::make_unique<vrMolecule>();
    }
    // The cast pointer and object refer to the same molecule, so object must let go before the new
    // owner takes it.
    object.release();
    return std::unique_ptr<vrMolecule>(mol);
}

// Lists a set through NextMem: -1 starts the walk and a negative answer ends it.
std::vector<int> Members(const vrSet& s)
{
    std::vector<int> out;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out.push_back(m);
    return out;
}

// Every hit of a search: the raw count and the distinct sets of involved target atoms.
struct Hits {
    int raw = 0;
    std::set<std::vector<int>> distinct;
    // raw is at least 1 when the two are compared, so -1 never stops a search.
    int refuseAfter = -1;  // the callback answers false at this hit (1-based)
    std::vector<std::vector<int>> atomMaps;  // query-to-target atoms of the first component

    static bool Collect(const AbasHitMapPerComponent& hit, void* data)
    {
        auto& self = *static_cast<Hits*>(data);
        ++self.raw;
        self.distinct.insert(Members(hit.GetInvolvedAtoms_T()));
        // A hit holds one map per query component; only the first one's atoms are kept.
        if (!hit.empty())
            self.atomMaps.push_back(hit[0].m_qToTAtoms.m_map);
        return self.raw != self.refuseAfter;
    }
};

class ABASTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // Runs a search with the collecting callback. That callback never refuses a hit here, and a
    // search that runs through to its end returns false even when it found some, hence the
    // expectation. An empty query returns true instead and cannot be counted this way.
    static Hits Count(const vrMoleculeOrReaction& query, const vrMoleculeOrReaction& target,
                      const vrSearchOptions& options = vrSearchOptions(false))
    {
        ABAS abas(query, true, options, nullptr, true, 0);
        Hits hits;
        EXPECT_FALSE(abas.ssMatches(target, &Hits::Collect, &hits));
        return hits;
    }
    // With no callback the search returns true as soon as a hit exists, so this gives a plain yes
    // or no.
    static bool Screen(const vrMoleculeOrReaction& query, const vrMoleculeOrReaction& target,
                       const vrSearchOptions& options = vrSearchOptions(false))
    {
        ABAS abas(query, true, options, nullptr, true, 0);
        return abas.ssMatches(target, nullptr, nullptr);
    }
};

TEST_F(ABASTest, SmallCasesAgreeWithTheReferenceCounts)
{
    // Unique and all-match counts of an open toolkit (MDL aromaticity, the query being the molecule
    // itself). Our raw callback count equals "all" when the query has no symmetric atoms; symmetry
    // pruning may lower it, never below the distinct count.
    struct Case {
        const char* query;
        const char* target;
        int unique;
        int all;
    };
    // The counts can be checked by hand. Benzene maps onto itself in 12 ways, and naphthalene has
    // two such rings, so 2 unique and 24 in all. "CC" in neopentane finds four bonds, each in two
    // directions: 4 and 8. "C=C" finds nothing in benzene but four bonds in the eight-membered
    // ring.
    const Case cases[] = {
        {"C1=CC=CC=C1", "C1=CC=CC=C1", 1, 12},
        {"C1=CC=CC=C1", "C1=CC=C2C=CC=CC2=C1", 2, 24},
        {"CCO", "OCCO", 2, 2},
        {"C(=O)O", "CC(=O)O", 1, 1},
        {"C(=O)O", "OC(=O)CC(=O)O", 2, 2},
        {"CC", "CC(C)(C)C", 4, 8},
        {"CC(C)C", "CC(C)(C)C", 4, 24},
        {"N", "[NH4+]", 1, 1},
        {"CC(=O)O", "CC(=O)[O-]", 1, 1},
        {"C", "[13CH4]", 1, 1},
        {"[13CH4]", "C", 0, 0},
        {"C=C", "C1=CC=CC=C1", 0, 0},
        {"C=C", "C1=CCCCC1", 1, 2},
        {"C=C", "C1=CC=CC=CC=C1", 4, 8},
        {"C=C", "C1=CNC=C1", 2, 4},
        {"C1CCCCC1", "C1CCC2CCCCC2C1", 2, 24},
        {"C1=CC=NC=C1", "C1=CN=CC=C1C1=CC=NC=C1", 2, 4},
        {"OC1=CC=CC=C1", "OC1=CC=C(O)C=C1", 2, 4},
        {"CC", "CC1=CC=CC=C1", 1, 2},
        {"CC", "C1=CC=CC=C1", 0, 0},
        {"C1=CC=C2C=CC=CC2=C1", "C1=CC=C2C=C3C=CC=CC3=CC2=C1", 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " in " + c.target);
        auto query = Smiles(c.query);
        auto target = Smiles(c.target);
        const Hits hits = Count(*query, *target);
        EXPECT_EQ(c.unique, static_cast<int>(hits.distinct.size()));
        // The raw count is held between the unique and the full count, since pruning makes its
        // exact value depend on the query's symmetry.
        EXPECT_LE(c.unique, hits.raw);
        EXPECT_LE(hits.raw, c.all);
        EXPECT_EQ(c.unique > 0, Screen(*query, *target));
    }
}

// In a full-structure search the target must be used up, and charges must agree: neutral "N" no
// longer finds ammonium, although the substructure test above accepts that pair.
TEST_F(ABASTest, FullStructureNeedsTheWholeTarget)
{
    const vrSearchOptions full(true);
    struct Case {
        const char* query;
        const char* target;
        bool hit;
    };
    const Case cases[] = {
        {"CCO", "OCC", true},   {"CCO", "CCO.O", false},  // one fragment too many
        {"CCO", "CCOC", false},  // an atom left over
        {"N", "[NH4+]", false}, {"CC(=O)O", "CC(=O)[O-]", false}, {"CCO.O", "OCC.O", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " in " + c.target);
        auto query = Smiles(c.query);
        auto target = Smiles(c.target);
        EXPECT_EQ(c.hit, Screen(*query, *target, full));
    }
}

// Each query fragment needs target atoms of its own: two waters do not fit on one water, but do
// fit on two.
TEST_F(ABASTest, QueryOfTwoFragmentsHitsAMoleculeTarget)
{
    // A molecule target has no components: it counts as one, so later fragments still find atoms.
    auto query = Smiles("CCO.O");
    auto target = Smiles("OCC.O");
    EXPECT_TRUE(Screen(*query, *target));
    auto water2 = Smiles("O.O");
    auto water = Smiles("O");
    EXPECT_FALSE(Screen(*water2, *water));
    EXPECT_TRUE(Screen(*water2, *Smiles("O.O")));
}

TEST_F(ABASTest, CallbackDecidesWhetherTheSearchGoesOn)
{
    auto query = Smiles("CC");
    auto target = Smiles("CC(C)(C)C");
    ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);

    Hits all;
    EXPECT_FALSE(abas.ssMatches(*target, &Hits::Collect, &all));
    // Four C-C bonds, each mapped in both directions.
    EXPECT_EQ(8, all.raw);

    Hits first;
    first.refuseAfter = 1;
    // A refusal by the callback also ends in false, so the return value does not tell a stopped
    // search from a finished one; the raw count does.
    EXPECT_FALSE(abas.ssMatches(*target, &Hits::Collect, &first));
    EXPECT_EQ(1, first.raw);

    EXPECT_TRUE(abas.ssMatches(*target, nullptr, nullptr));
    // "CC" is a single component, so the hit has one map.
    EXPECT_EQ(1u, abas.GetHitMap().size());

    // The last hit's maps stay when a later search finds nothing.
    auto benzene = Smiles("C1=CC=CC=C1");
    // Benzene has no plain single C-C bond for "CC" to match, so this search fails and the two
    // atoms counted next still belong to the earlier hit.
    EXPECT_FALSE(abas.ssMatches(*benzene, nullptr, nullptr));
    EXPECT_EQ(2, abas.GetHitMap()[0].GetInvolvedAtoms_T().Count());
}

TEST_F(ABASTest, EmptyQueriesAndFragmentRange)
{
    vrMolecule empty;
    auto target = Smiles("CC");
    Hits hits;
    ABAS abas(empty, true, vrSearchOptions(false), nullptr, true, 0);
    // An empty query succeeds without a call to the callback, so the result is true while no hit
    // is counted.
    EXPECT_TRUE(abas.ssMatches(*target, &Hits::Collect, &hits));
    EXPECT_EQ(0, hits.raw);

    // A reaction without components hits reactions only.
    vrReaction none;
    ABAS reactionQuery(none, true, vrSearchOptions(false), nullptr, true, 0);
    EXPECT_FALSE(reactionQuery.ssMatches(*target, nullptr, nullptr));
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> reaction(vrSmilesToMol("CC>>CO", 0, nullptr, nullptr, &errors));
    ASSERT_TRUE(reaction);
    EXPECT_TRUE(reactionQuery.ssMatches(*reaction, nullptr, nullptr));

    // A holder that cannot load targets finds nothing.
    auto methane = Smiles("C");
    ABASBase unloaded(*methane, true, vrSearchOptions(false), new Target_Common, 0, nullptr, true);
    EXPECT_FALSE(unloaded.ssMatches(*target, nullptr, nullptr));

    vrSearchOptions oneFragment(false);
    // Equal limits ask for exactly one target fragment: "CC" has one and passes, "C.C" has two and
    // is refused although its carbons would match.
    oneFragment.m_minTargetFrags = 1;
    oneFragment.m_maxTargetFrags = 1;
    auto query = Smiles("C");
    EXPECT_TRUE(Screen(*query, *Smiles("CC"), oneFragment));
    EXPECT_FALSE(Screen(*query, *Smiles("C.C"), oneFragment));
}

// The data version passed to the constructor can change the options the search keeps. Version 60
// loses the tautomeric flag and has both stereo logics ignored; version 65 keeps them as given; 0
// is stored as 65535 and behaves like 65.
TEST_F(ABASTest, DataVersionRules)
{
    auto query = Smiles("CC");
    vrSearchOptions options(false);
    options.m_flags |= vrSearchOptions::m_fTautomeric;
    struct Case {
        unsigned short version;
        unsigned short stored;
        bool tautomeric;
        bool ignored;
    };
    const Case cases[] = {{60, 60, false, true}, {65, 65, true, false}, {0, 65535, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ABAS abas(*query, true, options, nullptr, true, c.version);
        EXPECT_EQ(c.stored, abas.Impl().Version());
        EXPECT_EQ(c.tautomeric, abas.Impl().Options().Has(vrSearchOptions::m_fTautomeric));
        EXPECT_EQ(c.ignored, abas.Impl().Options().m_tetLogic.IsIgnored());
        EXPECT_EQ(c.ignored, abas.Impl().Options().m_dbLogic.IsIgnored());
    }
}

TEST_F(ABASTest, IgnoredQueryHydrogensTakeTheLowestFreeTargetHydrogens)
{
    // The query carbon's three drawn hydrogens against a carbon with two drawn and one implicit.
    auto query = MolFromLine("[CH3]O");
    auto target = MolFromLine("[CH2]O");
    ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
    ASSERT_TRUE(abas.ssMatches(*target, nullptr, nullptr));
    const AbasHitMap& map = abas.GetHitMap()[0];
    // Query: C0 H1 H2 H3 O4; target: C0 H1 H2 O3.
    EXPECT_EQ((std::vector<int>{0, 1, 2, -1, 3}), map.m_qToTAtoms.m_map);
    // Bonds are numbered in the same way: query bond 2 leads to the unmatched hydrogen, and the
    // C-O bond goes from 3 to 2.
    EXPECT_EQ((std::vector<int>{0, 1, -1, 2}), map.m_qToTBonds.m_map);
    // The inverse has one entry per target atom, so the unmatched query hydrogen does not appear
    // in it.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4}), map.GetAtomMap_T_to_Q().m_map);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Members(map.GetInvolvedAtoms_T()));
}

// The frame refills one set of hit maps for every hit: the target-side maps and the involved
// atoms that the callback asks for must be those of the hit in hand, not of the one before.
TEST_F(ABASTest, EachHitsTargetSideMapsAreItsOwn)
{
    auto query = MolFromLine("C1=CC=CC=C1");
    auto target = MolFromLine("C1=CC=CC=C1C1=CC=CC=C1");
    struct Seen {
        int hits = 0;
        int wrong = 0;
        std::set<std::vector<int>> sets;
    } seen;
    // Rebuilds the inverse maps from the query-side maps of the hit in hand and compares them with
    // what the hit itself reports. It captures nothing, so it converts to a plain function
    // pointer; its state comes in through data.
    const auto check = [](const AbasHitMapPerComponent& hit, void* data) {
        auto& self = *static_cast<Seen*>(data);
        ++self.hits;
        const AbasHitMap& map = hit[0];
        // Sized by the target and filled with -1, the mark for a target atom or bond that no query
        // item covers.
        std::vector<int> atoms(static_cast<size_t>(map.m_numAtomsT), -1);
        std::vector<int> bonds(static_cast<size_t>(map.m_numBondsT), -1);
        std::vector<int> images;
        for (size_t q = 0; q < map.m_qToTAtoms.m_map.size(); ++q)
            if (const int t = map.m_qToTAtoms.m_map[q]; t >= 0) {
                atoms[static_cast<size_t>(t)] = static_cast<int>(q);
                images.push_back(t);
            }
        for (size_t q = 0; q < map.m_qToTBonds.m_map.size(); ++q)
            if (const int t = map.m_qToTBonds.m_map[q]; t >= 0)
                bonds[static_cast<size_t>(t)] = static_cast<int>(q);
        // Members lists atoms in rising order, while the images were gathered in query order.
        std::sort(images.begin(), images.end());
        // Adds at most 1 per hit, however many of the three comparisons fail.
        self.wrong += atoms != map.GetAtomMap_T_to_Q().m_map || bonds != map.GetBondMap_T_to_Q().m_map ||
            images != Members(map.GetInvolvedAtoms_T());
        self.sets.insert(images);
        return true;
    };
    ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
    EXPECT_FALSE(abas.ssMatches(*target, check, &seen));
    EXPECT_EQ(24, seen.hits);  // each ring's twelve mappings
    // The twelve mappings of a ring share one atom set, so two rings leave two sets.
    EXPECT_EQ(2u, seen.sets.size());
    EXPECT_EQ(0, seen.wrong);
}

TEST_F(ABASTest, AtomTests)
{
    struct Case {
        const char* name;
        std::unique_ptr<vrMolecule> query;
        std::unique_ptr<vrMolecule> target;
        // Flags taken out of the substructure defaults for this row; 0 leaves the defaults alone.
        uint32_t clear;
        bool hit;
    };
    // A nitrogen that accepts a charge of +1 or -1 but not a neutral atom.
    auto withCharges = [] {
        auto mol = MolFromLine("C[N]");
        vrQueryAtom* q = mol->ConvertToQueryAtom(1);
        q->SetCharge(4094);
        vrSet charges;
        // Charges are stored with an offset added, so that a negative one can be a set member too.
        charges.SetMem(1 + vrQueryAtom::kFlexChargeOffset);
        charges.SetMem(-1 + vrQueryAtom::kFlexChargeOffset);
        q->SetFlexCharge(charges);
        mol->Modified();
        return mol;
    };
    auto twoHydrogens = [] {
        auto mol = MolFromLine("OC");
        // Minimum and maximum are both 2, so the carbon must carry exactly two hydrogens: the CH2
        // of "OCC" passes, the CH3 of "OC" does not.
        mol->ConvertToQueryAtom(1)->SetHCount(2, 2);
        mol->Modified();
        return mol;
    };
    // Turns the carbon next to the oxygen into the given generic type. The oxygen anchors the
    // query, so the generic atom is tested on the target atom bonded to it.
    auto generic = [](int type) {
        auto mol = MolFromLine("OC");
        mol->GetAtom(1)->SetElement(type);
        mol->Modified();
        return mol;
    };
    auto list = [] {
        // A list naming oxygen and, wrongly, the list type itself, which names no atom.
        auto mol = MolFromLine("CO");
        vrQueryAtom* q = mol->ConvertToQueryAtom(1);
        q->SetElement(vrGenericTypes::List);
        vrSet members;
        members.SetMem(8);
        members.SetMem(vrGenericTypes::List);
        q->SetFlexType(members);
        mol->Modified();
        return mol;
    };
    const uint32_t heteroatoms = vrSearchOptions::m_fChargedHeteroatomsHit;
    const uint32_t carbons = vrSearchOptions::m_fChargedCarbonsHit;
    // Rows mostly come in pairs that differ in one thing. The first two search the same ammonium,
    // and only the cleared flag turns the hit into a miss. An explicit charge list matches the
    // anion even with that flag cleared. The vinyl target separates Aliph, which takes it, from
    // Alk, which does not, while a ring atom is refused by both.
    Case cases[] = {
        {"neutral N, charged N", Smiles("N"), Smiles("C[NH3+]"), heteroatoms, false},
        {"charged heteroatoms hit", Smiles("N"), Smiles("C[NH3+]"), 0, true},
        {"neutral C, carbocation", Smiles("CO"), Smiles("[CH2+]O"), carbons, false},
        {"charged carbons hit", Smiles("CO"), Smiles("[CH2+]O"), 0, true},
        {"charge list -1", withCharges(), Smiles("C[N-]C"), heteroatoms, true},
        {"charge list, neutral", withCharges(), Smiles("CNC"), heteroatoms, false},
        {"two hydrogens on CH2", twoHydrogens(), Smiles("OCC"), 0, true},
        {"two hydrogens on CH3", twoHydrogens(), Smiles("OC"), 0, false},
        {"Alk, ethyl", generic(vrGenericTypes::Alkyl), Smiles("OCC"), 0, true},
        {"Alk, vinyl", generic(vrGenericTypes::Alkyl), Smiles("OC=C"), 0, false},
        {"Alk, ring", generic(vrGenericTypes::Alkyl), Smiles("OC1CC1"), 0, false},
        {"Aliph, vinyl", generic(vrGenericTypes::Aliphatic), Smiles("OC=C"), 0, true},
        {"Aliph, ring", generic(vrGenericTypes::Aliphatic), Smiles("OC1CC1"), 0, false},
        {"list, member", list(), Smiles("CO"), 0, true},
        {"list, no member", list(), Smiles("CN"), 0, false},
    };
    // By reference, because a row owns its molecules and cannot be copied.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        vrSearchOptions options(false);
        options.m_flags &= ~c.clear;
        EXPECT_EQ(c.hit, Screen(*c.query, *c.target, options));
    }
}

TEST_F(ABASTest, BondTests)
{
    // A query ring drawn in Kekule form finds an aromatic target ring.
    auto kekule = Smiles("C1=CC=CC=C1");
    auto aromatic = MolFromLine("c1ccccc1");
    EXPECT_TRUE(Screen(*kekule, *aromatic));

    // Chain topology never matches a ring bond.
    auto chain = Smiles("CC");
    // The two topologies are run against the same pair of targets, cyclohexane and propane, and
    // must give opposite answers.
    chain->ConvertToQueryBond(0)->SetTopology(vrQueryBond::kTopologyChain);
    chain->Modified();
    EXPECT_FALSE(Screen(*chain, *Smiles("C1CCCCC1")));
    EXPECT_TRUE(Screen(*chain, *Smiles("CCC")));
    auto ring = Smiles("CC");
    ring->ConvertToQueryBond(0)->SetTopology(vrQueryBond::kTopologyRing);
    ring->Modified();
    EXPECT_TRUE(Screen(*ring, *Smiles("C1CCCCC1")));
    EXPECT_FALSE(Screen(*ring, *Smiles("CCC")));
}

TEST_F(ABASTest, ImplicitHydrogenStandsForAQueryAtom)
{
    // R bonded only to its parent may be an implicit hydrogen of the parent's target atom.
    auto query = Smiles("CO");
    query->GetAtom(0)->SetElement(vrGenericTypes::AnyAtomOrH);
    query->Modified();
    const Hits hits = Count(*query, *Smiles("O"));
    // Water has two implicit hydrogens, yet the R standing for one of them gives a single hit.
    EXPECT_EQ(1, hits.raw);
    ASSERT_EQ(1u, hits.atomMaps.size());
    // The R has no target atom of its own and so maps to -1; the query oxygen maps to target atom
    // 0.
    EXPECT_EQ((std::vector<int>{-1, 0}), hits.atomMaps[0]);
}

TEST_F(ABASTest, StoichiometryLetsFragmentsShareATargetFragment)
{
    auto twoWaters = Smiles("O.O");
    auto water = Smiles("O");
    EXPECT_FALSE(Screen(*twoWaters, *water));
    auto property = std::make_unique<vrMoleculeProperty>(vrMoleculeProperty::kMultipleGroup);
    // A multiple group of count 2 on the water's only atom lets the one drawn fragment serve both
    // query waters.
    property->SetCount(2);
    property->SetAtoms(vrMakeSet(0, 0));
    water->AddProperty(property.release());
    water->Modified();
    EXPECT_TRUE(Screen(*twoWaters, *water));
}

// Runs one chiral query against four targets: the same centre, its mirror image, one with no drawn
// configuration, and a carbon with two methyl groups that cannot be a centre. The last passes in
// each listed mode, since the logic has no stereo to compare there; the undrawn centre passes only
// under kAny.
TEST_F(ABASTest, TetrahedralStereoUnderTheLogics)
{
    auto query = Smiles("C[C@H](N)C(=O)O");
    auto same = Smiles("C[C@H](N)C(=O)O");
    auto mirror = Smiles("C[C@@H](N)C(=O)O");
    auto unspecified = Smiles("CC(N)C(=O)O");
    auto incapable = Smiles("CC(C)(N)C(=O)O");
    struct Case {
        vrTetDbLogic::NormalMode mode;
        bool same, mirror, unspecified, incapable;
    };
    const Case cases[] = {
        {vrTetDbLogic::kSame, true, false, false, true},
        {vrTetDbLogic::kEither, true, true, false, true},
        {vrTetDbLogic::kAny, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vrTetDbLogic::ModeName(c.mode));
        vrSearchOptions options(false);
        // The mode is the index of its default table, which replaces the whole bit pattern of the
        // tetrahedral logic and leaves the double-bond logic alone.
        options.m_tetLogic.m_code = vrTetDbLogic::m_codeDefault[c.mode];
        EXPECT_EQ(c.same, Screen(*query, *same, options));
        EXPECT_EQ(c.mirror, Screen(*query, *mirror, options));
        EXPECT_EQ(c.unspecified, Screen(*query, *unspecified, options));
        EXPECT_EQ(c.incapable, Screen(*query, *incapable, options));
    }
}

TEST_F(ABASTest, DoubleBondStereoUnderTheLogics)
{
    auto query = Smiles("C/C=C/CO");
    // Written from the oxygen end, so the match has to follow the geometry and not the order of
    // the atoms in the text.
    auto trans = Smiles("OC/C=C/C");
    auto cis = Smiles("OC/C=C\\C");
    auto open = Smiles("OCC=CC");
    struct Case {
        vrTetDbLogic::NormalMode mode;
        bool trans, cis, open;
    };
    const Case cases[] = {
        {vrTetDbLogic::kSame, true, false, false},
        {vrTetDbLogic::kEither, true, true, false},
        {vrTetDbLogic::kAny, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vrTetDbLogic::ModeName(c.mode));
        vrSearchOptions options(false);
        // Only the double-bond logic changes here; the tetrahedral one keeps its default.
        options.m_dbLogic.m_code = vrTetDbLogic::m_codeDefault[c.mode];
        EXPECT_EQ(c.trans, Screen(*query, *trans, options));
        EXPECT_EQ(c.cis, Screen(*query, *cis, options));
        EXPECT_EQ(c.open, Screen(*query, *open, options));
    }
}

TEST_F(ABASTest, CentresOfOneRelativeGroupRelateAlike)
{
    // Both centres in one "or" group on each side: the target may be the drawn configuration or
    // its mirror image, never a mix.
    auto grouped = [](const char* text) {
        auto mol = Smiles(text);
        // Atoms 1 and 3 are the two centres: the numbering runs C0, C1, O2, C3, C4, N5.
        for (int a : {1, 3}) {
            mol->GetAtom(a)->SetEnhancedStereoType(vrEnhancedStereo::Or);
            mol->GetAtom(a)->SetEnhancedStereoGroup(1);
        }
        mol->Modified();
        return mol;
    };
    auto query = grouped("C[C@H](O)[C@H](C)N");
    EXPECT_TRUE(Screen(*query, *grouped("C[C@H](O)[C@H](C)N")));
    // Both centres are inverted, so they relate to the query in the same way and the group holds.
    // In the next two targets only one is inverted, which is the mix a shared group forbids.
    EXPECT_TRUE(Screen(*query, *grouped("C[C@@H](O)[C@@H](C)N")));
    EXPECT_FALSE(Screen(*query, *grouped("C[C@@H](O)[C@H](C)N")));
    EXPECT_FALSE(Screen(*query, *grouped("C[C@H](O)[C@@H](C)N")));
    // Without the groups the mirror image is another compound.
    EXPECT_FALSE(Screen(*Smiles("C[C@H](O)[C@H](C)N"), *Smiles("C[C@@H](O)[C@@H](C)N")));
}

TEST_F(ABASTest, LinkNodeRepeatRange)
{
    // O-[C]x(1..3)-N: chains of one to three carbons between O and N.
    auto query = MolFromLine("OCN");
    // The middle atom may stand for one, two or three carbons in a row, so the target with four is
    // the first to fail.
    query->ConvertToQueryAtom(1)->SetRepeatCount(1, 3);
    query->Modified();
    const char* targets[] = {"OCN", "OCCN", "OCCCN", "OCCCCN"};
    const bool hits[] = {true, true, true, false};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(targets[k]);
        EXPECT_EQ(hits[k], Screen(*query, *Smiles(targets[k])));
    }

    // The lump of the link node maps every covered atom to it; its inner bonds stay unmapped.
    ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
    auto target = Smiles("OCCN");
    ASSERT_TRUE(abas.ssMatches(*target, nullptr, nullptr));
    const AbasHitMap& map = abas.GetHitMap()[0];
    // In "OCCN" both carbons, atoms 1 and 2, belong to query atom 1, and the nitrogen, atom 3, to
    // query atom 2.
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2}), map.GetAtomMap_T_to_Q().m_map);
    // The outer bonds keep their query partners 0 and 1; the C-C bond between them lies inside the
    // link node and has none.
    EXPECT_EQ((std::vector<int>{0, -1, 1}), map.GetBondMap_T_to_Q().m_map);

    // An empty path only with a repeat minimum of 0.
    EXPECT_FALSE(Screen(*query, *Smiles("ON")));
    query->ConvertToQueryAtom(1)->SetRepeatCount(0, 3);
    query->Modified();
    EXPECT_TRUE(Screen(*query, *Smiles("ON")));
}

TEST_F(ABASTest, TimeLimitStopsAtTheHitThatExhaustsIt)
{
    // The tests run on a set tick count, so elapsed time changes only when the callback moves it.
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(100, false);
    auto query = Smiles("CC");
    auto target = Smiles("CC(C)(C)C");
    ABAS abas(*query, true, vrSearchOptions(false), &limit, true, 0);
    struct Clock {
        static bool Tick(const AbasHitMapPerComponent&, void* data)
        {
            ++*static_cast<int*>(data);
            // Sets a fixed time instead of adding to it, so a search must start from 1000 again
            // for time to pass.
            compat::SetTickCountForTesting(1000 + 60);  // one second later
            return true;
        }
    };
    int calls = 0;
    // The target would give eight hits, but the first callback uses up the limit, and this limit
    // ends the search quietly.
    EXPECT_FALSE(abas.ssMatches(*target, &Clock::Tick, &calls));
    EXPECT_EQ(1, calls);

    // Winds the clock back before the second limit is made; otherwise Tick would set the time
    // already shown and nothing would elapse.
    compat::SetTickCountForTesting(1000);
    // With true as its second argument, the same overrun throws instead of ending the search.
    qkTimeout throwing(100, true);
    ABAS strict(*query, true, vrSearchOptions(false), &throwing, true, 0);
    calls = 0;
    EXPECT_THROW(strict.ssMatches(*target, &Clock::Tick, &calls), qkTimer::Timeout);
    // Gives up the set tick count, so that later tests do not run on a stopped clock.
    compat::SetTickCountForTesting(std::nullopt);
}

TEST_F(ABASTest, NonSingleBondAtALinkNodeIsRefused)
{
    auto query = MolFromLine("OC=N");
    query->ConvertToQueryAtom(1)->SetRepeatCount(1, 2);
    query->Modified();
    // The exception comes from the constructor, while the query is prepared and before any target
    // is seen.
    EXPECT_THROW(ABAS(*query, true, vrSearchOptions(false), nullptr, true, 0), vrErr2);
}

TEST_F(ABASTest, WholeHitLeftovers)
{
    // This object gains the extra-fragments flag below and keeps it for the reaction checks, which
    // is why a fresh strictFull is made later.
    vrSearchOptions full(true);
    // Drawn hydrogens with a neighbour are never left over; a lone one nobody takes is.
    EXPECT_TRUE(Screen(*Smiles("C"), *MolFromLine("[CH4]"), full));
    full.m_flags |= vrSearchOptions::m_fExtraFragments;
    auto loneH = Smiles("C");
    // Element 1 with no bond: a separate hydrogen that the methane query does not cover.
    loneH->AddAtom(vrMolecule::MakeAtom(1, 2.0, 0.0, 0.0));
    loneH->Modified();
    EXPECT_FALSE(Screen(*Smiles("C"), *loneH, full));

    // Reaction targets with extra fragments allowed: left-overs away from the hit pass.
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> apart(vrSmilesToMol("CC>>CO", 0, nullptr, nullptr, &errors));
    std::unique_ptr<vrMoleculeOrReaction> touching(vrSmilesToMol("CCO>>CO", 0, nullptr, nullptr, &errors));
    ASSERT_TRUE(apart && touching);
    // "CC" takes the whole reactant, and the product left over is a separate fragment. In the
    // other reaction the oxygen left over is bonded to the matched carbons, so the hit is refused.
    EXPECT_TRUE(Screen(*Smiles("CC"), *apart, full));
    EXPECT_FALSE(Screen(*Smiles("CC"), *touching, full));

    // An R atom takes everything it reaches.
    auto withR = Smiles("CC");
    withR->ConvertToQueryAtom(1)->SetElement(vrGenericTypes::AnyAtomOrH);
    withR->Modified();
    const vrSearchOptions strictFull(true);
    // The second query atom is an R, which takes the rest of the chain and leaves no atom over.
    // The plain "CC" on the next line leaves C and O uncovered and fails.
    EXPECT_TRUE(Screen(*withR, *Smiles("CCCO"), strictFull));
    EXPECT_FALSE(Screen(*Smiles("CC"), *Smiles("CCCO"), strictFull));

    // A query fragment of stoichiometry 2 needs a target fragment of at least 2.
    auto twoWater = Smiles("O");
    auto property = std::make_unique<vrMoleculeProperty>(vrMoleculeProperty::kMultipleGroup);
    // Here the count sits on the query side, so a single water of count 1 is too little.
    property->SetCount(2);
    property->SetAtoms(vrMakeSet(0, 0));
    twoWater->AddProperty(property.release());
    twoWater->Modified();
    EXPECT_FALSE(Screen(*twoWater, *Smiles("O")));
}

// Compares the mark rule with a full table. The table is not symmetric, so the argument order
// matters: query mark 4 accepts target mark 0, but query mark 0 does not accept target mark 4.
TEST_F(ABASTest, ReactionCentreMarks)
{
    // Query mark (rows) against target mark 0..7 (columns; 7 means none).
    const char* const table[] = {
        "10000001",  // 0 none
        "01111111",  // 1 involved
        "01100101",  // 2 made/broken
        "01010101",  // 3 changed
        "10001001",  // 4 not involved (query)
        "01110101",  // 5 made/broken/changed (query)
        "11000011",  // 6 not modified (query)
        "11111111",  // 7 unmapped
    };
    for (int q = 0; q < 8; ++q)
        for (int t = 0; t < 8; ++t)
            EXPECT_EQ(table[q][t] == '1', RxnCenterMarksAgree(q, t)) << q << " " << t;
}

TEST_F(ABASTest, ThreeDimensionalConstraints)
{
    // A dihedral of 1.0 to 1.6 radians over four chain atoms; the sign of the target's angle
    // does not count.
    auto query = Smiles("CCCC");
    vrConstraint dihedral(vrConstraint::kDihedral);
    for (int k = 0; k < 4; ++k)
        dihedral.SetBasis(k, k);
    dihedral.SetRange(1.0, 1.6);
    query->GetConstraints().push_back(dihedral);
    query->Modified();
    // Places the chain so that its dihedral equals the given angle: atoms 1 and 2 lie on the z
    // axis, atom 0 points along x, and atom 3 is turned by the angle about z.
    auto butane = [](double angle) {
        auto mol = Smiles("CCCC");
        mol->GetAtom(0)->SetPos(vrPoint3D(1, 0, 0));
        mol->GetAtom(1)->SetPos(vrPoint3D(0, 0, 0));
        mol->GetAtom(2)->SetPos(vrPoint3D(0, 0, 1.5));
        mol->GetAtom(3)->SetPos(vrPoint3D(std::cos(angle), std::sin(angle), 1.5));
        mol->Modified();
        return mol;
    };
    // The size of -1.3 is 1.3, inside 1.0 to 1.6, while 0.5 falls below the range.
    EXPECT_TRUE(Screen(*query, *butane(-1.3)));
    EXPECT_TRUE(Screen(*query, *butane(1.3)));
    EXPECT_FALSE(Screen(*query, *butane(0.5)));

    // An exclusion sphere of radius 2 about the carbon (the carbon itself exempt): a water of
    // another fragment inside it counts only when unconnected atoms are not ignored.
    auto methane = Smiles("C");
    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetBasis(0, 0);
    sphere.SetAtoms(vrMakeSet(0, 0));
    sphere.SetRange(0.0, 2.0);
    methane->GetConstraints().push_back(sphere);
    methane->Modified();
    auto solvated = Smiles("C.O");
    solvated->GetAtom(0)->SetPos(vrPoint3D(0, 0, 0));
    // At a distance of 1.5 the oxygen lies inside the sphere of radius 2, but it belongs to
    // another fragment, so whether it counts depends on the ignore setting changed below.
    solvated->GetAtom(1)->SetPos(vrPoint3D(1.5, 0, 0));
    solvated->Modified();
    EXPECT_TRUE(Screen(*methane, *solvated));
    methane->GetConstraints()[0].SetIgnoreUnconnectedAtoms(false);
    methane->Modified();
    EXPECT_FALSE(Screen(*methane, *solvated));

    // An atom a constraint measures must be a real target atom: an R that could otherwise be an
    // implicit hydrogen then needs an atom of its own.
    auto withR = Smiles("CO");
    withR->ConvertToQueryAtom(0)->SetElement(vrGenericTypes::AnyAtomOrH);
    // The control case: without a constraint the R may be one of the water's implicit hydrogens.
    EXPECT_TRUE(Screen(*withR, *Smiles("O")));
    vrConstraint distance(vrConstraint::kDistancePointPoint);
    distance.SetBasis(0, 0);
    distance.SetBasis(1, 1);
    // The range is wide enough that the distance itself rules nothing out; the miss on water comes
    // from the R needing a real atom.
    distance.SetRange(0.0, 100.0);
    withR->GetConstraints().push_back(distance);
    withR->Modified();
    EXPECT_FALSE(Screen(*withR, *Smiles("O")));
    EXPECT_TRUE(Screen(*withR, *Smiles("CO")));
}

// Searches two drawings of one compound, the hydroxy form and the oxo form, which differ in where
// a hydrogen and the double bonds sit. They find each other only with the tautomeric flag, in
// either direction.
TEST_F(ABASTest, TautomerTolerance)
{
    auto lactim = Smiles("OC1=NC=CC=C1");
    auto lactam = Smiles("O=C1NC=CC=C1");
    vrSearchOptions plain(false);
    vrSearchOptions tolerant(false);
    tolerant.m_flags |= vrSearchOptions::m_fTautomeric;
    EXPECT_FALSE(Screen(*lactim, *lactam, plain));
    EXPECT_TRUE(Screen(*lactim, *lactam, tolerant));
    EXPECT_TRUE(Screen(*lactam, *lactim, tolerant));

    vrSearchOptions full(true);
    full.m_flags |= vrSearchOptions::m_fTautomeric;
    // Tolerance also holds in a full-structure search, since both forms have the same heavy atoms
    // and none is left over.
    EXPECT_TRUE(Screen(*lactim, *lactam, full));
    // Without regions and without mismatched bonds nothing changes.
    EXPECT_TRUE(Screen(*Smiles("CCC"), *Smiles("CCCC"), tolerant));
    // One carbon of butane stays uncovered, and tautomer tolerance does not excuse it.
    EXPECT_FALSE(Screen(*Smiles("CCC"), *Smiles("CCCC"), full));

    // A region of another net charge: only charged-atom tolerance without exactness lets it by.
    auto acid = Smiles("CC(=O)O");
    auto anion = Smiles("CC(=O)[O-]");
    EXPECT_FALSE(Screen(*acid, *anion, full));
    for (uint32_t bit : {vrSearchOptions::m_fChargedHeteroatomsHit, vrSearchOptions::m_fChargedCarbonsHit}) {
        // A fresh copy for each bit, so that either charge flag is tested alone and the exact flag
        // does not carry over.
        vrSearchOptions charged = full;
        charged.m_flags |= bit;
        EXPECT_TRUE(Screen(*acid, *anion, charged)) << bit;
        // The exact flag outweighs the charge flag: the pair that has just matched is refused
        // again.
        charged.m_flags |= vrSearchOptions::m_fExact;
        EXPECT_FALSE(Screen(*acid, *anion, charged)) << bit;
    }
}
}  // namespace
