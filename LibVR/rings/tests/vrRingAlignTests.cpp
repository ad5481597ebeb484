// Candidate orientations and numbering of fused ring systems.

#include "vrJsonMolecule.h"
#include "vrRingAlign.h"
#include "vrRingTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrVal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks how OuterAtomsList turns a fused ring system into candidate walks around its outer atoms,
// narrows them by ranking rules and works out how far to turn the drawing. Molecules come from a
// JSON set cached by name, from SMILES, or from bond lists built in place. Most tests start with
// Candidates, which gathers, sorts and deduplicates the walks; NameNumbering then runs the naming
// rules, each working on the candidates the previous one left. The rules fill key vectors that
// operator< compares between two lists. Several rules throw std::out_of_range on an empty list, so
// the candidate count has to be checked first.
class FusedRings : public ::testing::Test {
protected:
    static const vrMolecule& Mol(const std::string& name)
    {
        // The lambda runs once, on the first call, so the set is loaded a single time and the
        // references handed out stay valid across tests. Since these molecules are shared, a test
        // that wants to change one has to clone it.
        static std::map<std::string, JsonMolecule> byName = [] {
            std::map<std::string, JsonMolecule> out;
            // The key is copied from m.name before the move empties m, because std::pair
            // initialises its first member before its second. If a name occurs twice, emplace
            // keeps the first molecule.
            for (auto& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/rings_fused.json"))
                out.emplace(m.name, std::move(m));
            return out;
        }();
        // at() throws for an unknown name, where operator[] would insert an empty entry and the
        // dereference would then act on a null pointer.
        return *byName.at(name).mol;
    }

    // The raw candidates of ring block 0, as every user takes them.
    static OuterAtomsList Candidates(const vrMolecule& mol, bool ignoreSmallRings = false)
    {
        OuterAtomsList list(mol, 0, nullptr, ignoreSmallRings);
        list.GetAllOuterAtomsFromLongestChainsOfRings();
        list.Sort();
        list.RemoveDuplicates();
        return list;
    }

    // Structure-to-name order of the rules.
    static OuterAtomsList NameNumbering(const vrMolecule& mol)
    {
        OuterAtomsList list = Candidates(mol);
        // The size test does two jobs: it skips a rule once the choice is settled, and it keeps an
        // empty list away from rules that throw. A rule that is skipped leaves its key unset.
        if (list.candidates.size() > 1)
            list.DetermineHeteroAtomPriority();
        if (list.candidates.size() > 1)
            list.DetermineSharedAtomsPriority(false);
        if (list.candidates.size() > 1)
            list.DetermineSharedAtomsPriority(true);
        // Runs whatever the count is, so a system already down to one candidate still gets its
        // special numbering.
        list.CheckForSpecialNumberingCases();
        return list;
    }

    static int PositionOfElement(const vrMolecule& mol, const OuterAtoms& c, int element, int nth = 0)
    {
        for (int p = 0; p < c.Size(); ++p)
            if (mol.GetAtom(c[p])->GetElement() == element && nth-- == 0)
                return p;
        return -1;
    }

    // Writes one character per position, so an index into the string is a zero-based place in the
    // numbering. In naphthalene's "....f....f", index 4 is C4a and index 9 is C8a. The list serves
    // only to look up fusion atoms by atom index, so a candidate from another list over the same
    // molecule works too.
    static std::string FusionPattern(const OuterAtomsList& list, const OuterAtoms& c)
    {
        std::string s;
        for (int a : c.atoms)
            s += list.IsFusionAtom(a) ? 'f' : '.';
        return s;
    }

    // As a fixture member it is constructed before each test body and destroyed after it, so it
    // covers the whole of every test in the fixture.
    RingPerceptionInstalled m_installed;
};

// The atom that a candidate starts at and the fusion atom it numbers away from are bonded.
bool Bonded(const vrMolecule& mol, int a, int b) { return mol.GetAdjInfo()->FindBond(a, b) >= 0; }

// Two six-rings sharing one bond have 10 atoms and 11 bonds; the 10 bonds counted are those left
// without the fusion bond. The one chain holds that single fusion bond, which reads the same in
// both directions and so is listed once.
TEST_F(FusedRings, NaphthaleneHasOneChainAndFourCandidatesNumberingAwayFromAFusionAtom)
{
    const vrMolecule& mol = Mol("naphthalene");
    OuterAtomsList list(mol, 0);
    vrSet atoms(mol.GetNA()), bonds(mol.GetNB());
    std::vector<std::vector<int>> chains;
    vrGetLongestChainOfRings(mol, list.systemRings, atoms, bonds, chains);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 1u);
    EXPECT_EQ(bonds.Count(), 10);
    EXPECT_EQ(atoms.Count(), 10);

    // Each of the two fusion atoms can be left in two directions along the periphery, which gives
    // 2 x 2 = 4 walks with four different start atoms.
    OuterAtomsList raw = Candidates(mol);
    ASSERT_EQ(raw.candidates.size(), 4u);
    std::set<int> starts;
    for (const auto& c : raw.candidates) {
        EXPECT_EQ(FusionPattern(raw, c), "....f....f");
        EXPECT_TRUE(Bonded(mol, c[0], c[9])) << "the walk closes at the fusion atom it left";
        EXPECT_TRUE(Bonded(mol, c[0], c[1]));
        starts.insert(c[0]);
    }
    EXPECT_EQ(starts.size(), 4u);
}

// The two fusion bonds form one row, found once from each end, hence two chains that are each
// other's reverse. The final numbering is no longer a walk around the periphery, because the
// middle ring's two CH atoms come after C8a.
TEST_F(FusedRings, AnthraceneIsRenumberedInLocantOrder)
{
    const vrMolecule& mol = Mol("anthracene");
    OuterAtomsList list(mol, 0);
    vrSet atoms(mol.GetNA()), bonds(mol.GetNB());
    std::vector<std::vector<int>> chains;
    vrGetLongestChainOfRings(mol, list.systemRings, atoms, bonds, chains);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0].size(), 2u);
    EXPECT_EQ(chains[0], std::vector<int>(chains[1].rbegin(), chains[1].rend()));

    OuterAtomsList named = NameNumbering(mol);
    ASSERT_FALSE(named.candidates.empty());
    for (const auto& c : named.candidates) {
        // C1-C4, C4a, C5-C8, C8a, C9, C9a, C10, C10a.
        EXPECT_EQ(FusionPattern(named, c), "....f....f.f.f");
        // Consecutive positions are not always bonded here: c[4] is C4a and c[5] is C5, which lie
        // on different rings. The bonds are therefore checked by name, and together these lines
        // cover all 16 bonds of the skeleton.
        for (int p : {0, 1, 2, 5, 6, 7})
            EXPECT_TRUE(Bonded(mol, c[p], c[p + 1])) << p;
        EXPECT_TRUE(Bonded(mol, c[3], c[4]));
        EXPECT_TRUE(Bonded(mol, c[8], c[9]));
        EXPECT_TRUE(Bonded(mol, c[10], c[9]) && Bonded(mol, c[10], c[11])) << "C9 between C8a and C9a";
        EXPECT_TRUE(Bonded(mol, c[12], c[4]) && Bonded(mol, c[12], c[13])) << "C10 between C4a and C10a";
        EXPECT_TRUE(Bonded(mol, c[11], c[0]) && Bonded(mol, c[13], c[5]));
        EXPECT_TRUE(Bonded(mol, c[4], c[11]) && Bonded(mol, c[9], c[13]));
    }
}

// The two fusion bonds do not line up in one row, so each forms a chain of its own with length 1.
// In contrast to anthracene, the numbering stays a plain walk, so all 13 steps between
// neighbouring positions must be bonds.
TEST_F(FusedRings, PhenanthreneIsRebuiltFromItsTwoStartAtoms)
{
    const vrMolecule& mol = Mol("phenanthrene");
    OuterAtomsList list(mol, 0);
    vrSet atoms(mol.GetNA()), bonds(mol.GetNB());
    std::vector<std::vector<int>> chains;
    vrGetLongestChainOfRings(mol, list.systemRings, atoms, bonds, chains);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0].size(), 1u);
    EXPECT_EQ(chains[1].size(), 1u);

    OuterAtomsList named = NameNumbering(mol);
    ASSERT_EQ(named.candidates.size(), 2u);
    for (const auto& c : named.candidates) {
        // C1-C4, C4a, C4b, C5-C8, C8a, C9, C10, C10a.
        EXPECT_EQ(FusionPattern(named, c), "....ff....f..f");
        for (int p = 0; p < 13; ++p)
            EXPECT_TRUE(Bonded(mol, c[p], c[p + 1])) << p;
        // Raw phenanthrene candidates carry one chain bond each, so an empty list here shows that
        // these were built anew and not merely filtered.
        EXPECT_TRUE(c.chainBonds.empty());
    }
}

TEST_F(FusedRings, HeteroAtomsTakeTheLowestPositionsTheCandidatesAllow)
{
    struct RingAlignCase {
        const char* name;
        size_t candidates;
        std::vector<std::pair<int, int>> elementAtPosition;
        const char* fusion;
    };
    // Pairs are atomic number and zero-based position, which runs ahead of the locant once fusion
    // atoms are passed. In carbazole, C4a, C4b and C8a take indices 4, 5 and 10, so nitrogen at
    // index 11 has locant 9; in acridine, index 12 is locant 10. A count above 1 means
    // symmetry-equivalent numberings that no rule can separate, such as the four of phenazine.
    const RingAlignCase cases[] = {
        {"quinoline", 1, {{7, 0}}, "....f....f"},
        {"isoquinoline", 1, {{7, 1}}, "....f....f"},
        {"carbazole", 2, {{7, 11}}, "....ff....f.f"},
        {"acridine", 2, {{7, 12}}, "....f....f.f.f"},
        {"phenazine", 4, {{7, 5}, {7, 12}}, "....f.f....f.f"},
        {"benzoxazole", 1, {{8, 0}, {7, 2}}, "...f....f"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const vrMolecule& mol = Mol(k.name);
        OuterAtomsList list = NameNumbering(mol);
        ASSERT_EQ(list.candidates.size(), k.candidates);
        for (const auto& c : list.candidates) {
            EXPECT_EQ(FusionPattern(list, c), k.fusion);
            for (auto [element, position] : k.elementAtPosition)
                EXPECT_EQ(mol.GetAtom(c[position])->GetElement(), element) << position;
        }
    }
}

// Priorities are a rank, not an atomic number. Carbon and codes outside the table (104 and up, or
// negative) give 0, while element 0 gives -1 and so falls below them.
TEST(FusedRingPriorities, ElementSequenceOfInorganicNomenclature)
{
    const std::pair<int, int> expected[] = {
        {0, -1},  {6, 0},   {104, 0}, {105, 0}, {8, 92},  {16, 91}, {34, 90}, {52, 89}, {7, 87},
        {15, 86}, {33, 85}, {51, 84}, {83, 83}, {14, 81}, {32, 80}, {50, 79}, {82, 78}, {5, 77},
        {80, 70}, {87, 1},  {1, 7},   {2, 103}, {110, 0}, {220, 0}, {-3, 0},
    };
    for (auto [element, priority] : expected)
        EXPECT_EQ(vrHeteroPriority(element), priority) << element;
    // Elements 1 to 103 without carbon are 102 codes, so 102 distinct results prove that no two
    // share a place. The gap lies between silicon at 81 and bismuth at 83.
    std::set<int> used;
    for (int e = 1; e <= 103; ++e)
        if (e != 6)
            used.insert(vrHeteroPriority(e));
    EXPECT_EQ(used.size(), 102u) << "every element has its own place";
    EXPECT_EQ(used.count(82), 0u) << "carbon's place belongs to no element";
}

// Swaps quinoline's nitrogen for a code with priority 0. The hetero rule then finds nothing to
// rank by and must keep all four candidates, the same number the bare naphthalene skeleton has.
TEST_F(FusedRings, ElementCodesBeyondTheTableNumberWithoutFault)
{
    for (int element : {110, 220}) {
        std::unique_ptr<vrMolecule> mol(Mol("quinoline").Clone(0));
        for (int a = 0; a < mol->GetNA(); ++a)
            if (mol->GetAtom(a)->GetElement() == 7)
                mol->GetAtom(a)->SetElement(element);
        mol->Modified();
        OuterAtomsList list = Candidates(*mol);
        ASSERT_EQ(list.candidates.size(), 4u);
        list.DetermineHeteroAtomPriority();
        EXPECT_EQ(list.candidates.size(), 4u) << "no hetero atom for numbering: " << element;
        EXPECT_EQ(std::count(list.heteroMaskKey.begin(), list.heteroMaskKey.end(), true), 0);
    }
}

TEST_F(FusedRings, TwoRingRuleStartsInTheFiveRing)
{
    {
        const vrMolecule& mol = Mol("indene");
        OuterAtomsList list = Candidates(mol);
        ASSERT_EQ(list.candidates.size(), 4u);
        list.DetermineTwoRingFusionOrientation();
        ASSERT_EQ(list.candidates.size(), 2u);
        for (const auto& c : list.candidates) {
            // A walk starts at an atom beside a fusion atom, not at one, so c[0] lies in a single
            // ring and the first member of the set is that ring.
            const vrSet rings = list.GetAtomsRings(c[0]);
            EXPECT_EQ(list.RingInfo().GetRing(rings.NextMem(-1)).Size(), 5);
        }
        // The key is still empty because the rule settled the matter by ring size, without falling
        // back to the fusion-atom rules.
        EXPECT_TRUE(list.fusionAtomKey.empty());
    }
    // All or none qualify: the fusion-atom rules decide.
    for (const char* name : {"naphthalene", "azulene"}) {
        SCOPED_TRACE(name);
        OuterAtomsList list = Candidates(Mol(name));
        list.DetermineTwoRingFusionOrientation();
        EXPECT_FALSE(list.fusionCarbonKey.empty());
        EXPECT_FALSE(list.fusionAtomKey.empty());
    }
}

TEST_F(FusedRings, RankingOfRingSystems)
{
    const vrMolecule& mol = Mol("naphthalene");
    // The lists are not const on purpose: comparing them computes missing keys and stores them. A
    // tie runs through every key, which is why hydrogenKey is filled after two comparisons of
    // equal lists.
    OuterAtomsList a = Candidates(mol), b = Candidates(mol);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a.hydrogenKey.empty());

    // Keys set beforehand are kept: more hydrogen ranks lower.
    OuterAtomsList c = Candidates(mol), d = Candidates(mol);
    // With the five other keys preset to equal values, the hydrogen key alone decides: {1, 2}
    // against {1, 1} differs at the second entry, and the list with more hydrogen ranks lower.
    for (OuterAtomsList* l : {&c, &d}) {
        l->heteroMaskKey = {false};
        l->heteroPriorityKey = {0};
        l->fusionCarbonKey = {0};
        l->fusionAtomKey = {0};
        l->substituentKey = {0};
    }
    c.hydrogenKey = {1, 2};
    d.hydrogenKey = {1, 1};
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(d < c);
    // Now the hetero mask differs as well, and the order flips although the hydrogen keys are
    // unchanged.
    c.heteroMaskKey = {false, true};
    EXPECT_FALSE(c < d) << "an earlier key decides first";
    EXPECT_TRUE(d < c);

    // The first key that differs decides; a list ranked that way gives the same order after a
    // tie has run its remaining rules.
    OuterAtomsList n = Candidates(mol), q = Candidates(Mol("quinoline")), m = Candidates(mol);
    EXPECT_TRUE(n < q) << "a hetero atom ranks higher";
    EXPECT_FALSE(q < n);
    EXPECT_FALSE(n < m);
    EXPECT_FALSE(n.substituentKey.empty());
    EXPECT_TRUE(n < q);
    EXPECT_FALSE(q < n);

    // A system without candidates ranks with nothing.
    auto ring = MakeMol(6, RingBonds(6));
    // Neither direction is true, so the comparison has to settle before it reaches the rules,
    // which would throw on a list without candidates.
    OuterAtomsList e(*ring, 0);
    EXPECT_FALSE(e < a);
    EXPECT_FALSE(a < e);
}

// Turns the drawing until its fusion bonds stand at 93 degrees, then asks for the correction.
// Anthracene should come back by -3 degrees to 90, while naphthalene at the same angle is left as
// it is. Angles are in radians throughout.
TEST_F(FusedRings, SpecialAlignmentMakesNearVerticalFusionBondsVertical)
{
    const double degree = std::numbers::pi / 180;
    struct RingAlignCase {
        const char* name;
        double expected;
    };
    for (const RingAlignCase& k : {RingAlignCase{"anthracene", -3 * degree}, RingAlignCase{"naphthalene", 0.0}}) {
        SCOPED_TRACE(k.name);
        const vrMolecule& mol = Mol(k.name);
        OuterAtomsList list = Candidates(mol);
        ASSERT_FALSE(list.candidates.empty());
        const vrSet fusion = list.RingInfo().FusionBonds();
        // GetBondAngleWithMatrix takes only a bond and reads the matrix of the first candidate, so
        // that matrix is reset before measuring. If the bond is then found at 30 degrees, the
        // rotation added is 63.
        list.candidates[0].matrix = vrMatrix2D{};
        const double current = list.GetBondAngleWithMatrix(fusion.NextMem(-1));
        vrMatrixRotate(list.candidates[0].matrix, 93 * degree - current);
        // Fusion bonds in a linear system are parallel, so bringing the first one to 93 degrees
        // must bring the others there too.
        for (int b = fusion.NextMem(-1); b >= 0; b = fusion.NextMem(b))
            EXPECT_NEAR(list.GetBondAngleWithMatrix(b), 93 * degree, 1e-6);
        EXPECT_EQ(list.GetSteroidRotation(), 0.0);
        EXPECT_NEAR(list.GetSpecialAlignmentRotation(), k.expected, 1e-9);
    }
}

// A lone ring has no fusion bond and so yields no candidates; the rules must report that by
// throwing instead of reading a first element that is not there.
TEST_F(FusedRings, RulesAndRotationsNeedACandidate)
{
    auto ring = MakeMol(6, RingBonds(6));
    OuterAtomsList list = Candidates(*ring);
    ASSERT_TRUE(list.candidates.empty());
    EXPECT_THROW(list.DetermineHeteroAtomPriority(), std::out_of_range);
    EXPECT_THROW(list.DetermineSharedAtomsPriority(true), std::out_of_range);
    EXPECT_THROW(list.DetermineHydrogenAtomPriority(), std::out_of_range);
    EXPECT_THROW(list.DetermineSubstituentsPriority(), std::out_of_range);
    EXPECT_THROW(list.GetSteroidRotation(), std::out_of_range);
    EXPECT_THROW(list.GetBondAngleWithMatrix(0), std::out_of_range);

    // This rule is tried on a system that does have two rings, with the candidates cleared by
    // hand, so the empty list is what makes it throw and not the number of rings.
    OuterAtomsList two = Candidates(Mol("naphthalene"));
    two.candidates.clear();
    EXPECT_THROW(two.DetermineTwoRingFusionOrientation(), std::out_of_range);
}

// A lone ring and two rings joined at one atom both lack a shared bond, which a chain needs to
// start from. Gathering must then finish quietly with nothing; only the rules applied afterwards
// throw.
TEST_F(FusedRings, NoCandidatesWithoutFusedRings)
{
    auto ring = MakeMol(6, RingBonds(6));
    auto spiro = Build(SpiroDecane());
    for (const vrMolecule* mol : {ring.get(), spiro.get()}) {
        OuterAtomsList list(*mol, 0);
        vrSet atoms(mol->GetNA()), bonds(mol->GetNB());
        std::vector<std::vector<int>> chains;
        vrGetLongestChainOfRings(*mol, list.systemRings, atoms, bonds, chains);
        EXPECT_TRUE(chains.empty());
        EXPECT_TRUE(atoms.IsEmpty()) << "left untouched without a fusion bond";
        list.GetAllOuterAtomsFromLongestChainsOfRings();
        EXPECT_TRUE(list.candidates.empty());
    }
}

namespace {

// A ladder of k four-membered rings in a row: its rungs 1 to k-1 are the fusion bonds.
RingFixture Ladder(int k)
{
    // Atoms 0 to k form one rail and k+1 to 2k+1 the other, with rung i joining i to k+1+i. For k
    // = 2 that is 6 atoms, and the only fusion bond is 1-4; the end rungs 0-3 and 2-5 belong to
    // one ring each.
    RingFixture f{"ladder", 2 * (k + 1), {}};
    for (int i = 0; i < k; ++i) {
        f.bonds.emplace_back(i, i + 1);
        f.bonds.emplace_back(k + 1 + i, k + 2 + i);
    }
    for (int i = 0; i <= k; ++i)
        f.bonds.emplace_back(i, k + 1 + i);
    return f;
}

// A block of a x b x c cubes: its faces give rows of rings in three directions that branch at
// every bond.
RingFixture Block(int a, int b, int c)
{
    RingFixture f{"block", (a + 1) * (b + 1) * (c + 1), {}};
    // Numbers the grid points with x running fastest, then y, then z. In a 1 x 3 x 4 block, (1, 2,
    // 3) becomes (3 * 4 + 2) * 2 + 1 = 29, and the ids fill 0 to 39 without gaps.
    auto id = [&](int x, int y, int z) { return (z * (b + 1) + y) * (a + 1) + x; };
    for (int z = 0; z <= c; ++z)
        for (int y = 0; y <= b; ++y)
            for (int x = 0; x <= a; ++x) {
                if (x < a)
                    f.bonds.emplace_back(id(x, y, z), id(x + 1, y, z));
                if (y < b)
                    f.bonds.emplace_back(id(x, y, z), id(x, y + 1, z));
                if (z < c)
                    f.bonds.emplace_back(id(x, y, z), id(x, y, z + 1));
            }
    return f;
}

// Result of one chain search, together with the number of bonds in the rings searched, which
// serves as an upper bound for a chain's length.
struct Chains {
    std::vector<std::vector<int>> chains;
    int ringBonds = 0;
};

// Calls the chain search on the rings directly, without building an OuterAtomsList. The atom and
// bond sets are filled as a by-product and dropped.
Chains LongestChains(const vrMolecule& mol)
{
    const vrRingInfo& info = *mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    const vrSet rings = info.RingsOfType(vrRingInfo::kSSSRAndExtended);
    vrSet atoms(mol.GetNA()), bonds(mol.GetNB());
    Chains out;
    vrGetLongestChainOfRings(mol, rings, atoms, bonds, out.chains);
    out.ringBonds = info.GetBonds(rings).Count();
    return out;
}

}  // namespace

// The ladder of 1100 rings has 1099 fusion bonds, more than kMaxPasses + 1, so the expected length
// shows that the pass limit ended the chain and not the end of the row. The ladder of 16 uses up
// all its 15 fusion bonds first.
TEST_F(FusedRings, LongestChainsAndTheirLimits)
{
    struct RingAlignCase {
        RingFixture fixture;
        size_t chains;  // 0: any number up to the chain limit
        size_t bonds;  // of each chain; 0: fewer than the ring bonds
    } cases[] = {
        // A row of k rings gives chains of k - 1 bonds in both directions, however long.
        {Ladder(16), 2, 15},
        // Extension stops after 1001 passes: one starting bond and 1001 more.
        {Ladder(1100), 2, OuterAtomsList::kMaxPasses + 1},
        // Chains that branch at every pass stop growing once they are more than 10,000.
        {Block(1, 3, 4), 0, 0},
    };
    for (const RingAlignCase& c : cases) {
        SCOPED_TRACE(c.fixture.name + " of " + std::to_string(c.fixture.atoms) + " atoms");
        auto mol = Build(c.fixture);
        const Chains found = LongestChains(*mol);
        if (c.chains > 0) {
            EXPECT_EQ(c.chains, found.chains.size());
        } else {
            EXPECT_LE(found.chains.size(), static_cast<size_t>(OuterAtomsList::kMaxChains));
        }
        // The loop below would pass without checking anything if no chain were found, and the
        // upper bound on the count would accept zero as well.
        ASSERT_FALSE(found.chains.empty());
        for (const auto& chain : found.chains) {
            if (c.bonds > 0) {
                EXPECT_EQ(c.bonds, chain.size());
            } else {
                EXPECT_LT(chain.size(), static_cast<size_t>(found.ringBonds));
            }
        }
    }
}

// The two-atom form treats the sequence as a ring: it rotates it to the first atom and reverses it
// if the second lies on the other side. From 10 to 15 counts as a step backwards across the end.
// If either atom is missing or they are not neighbours, it returns false and changes nothing.
TEST(OuterAtomsSequence, StartAtomsAndPositions)
{
    struct RingAlignCase {
        int atom, next;
        bool ok;
        std::vector<int32_t> expected;
    };
    const std::vector<int32_t> seq{10, 11, 12, 13, 14, 15};
    const RingAlignCase cases[] = {
        {12, 13, true, {12, 13, 14, 15, 10, 11}},  // next after: direction kept
        {12, 11, true, {12, 11, 10, 15, 14, 13}},  // next before: reversed
        {10, 15, true, {10, 15, 14, 13, 12, 11}}, {12, 99, false, seq}, {99, 12, false, seq},
    };
    for (const auto& k : cases) {
        OuterAtoms o(seq, {}, vrMatrix2D{});
        EXPECT_EQ(o.SetStartAtom(k.atom, k.next), k.ok) << k.atom << "," << k.next;
        EXPECT_EQ(o.atoms, k.expected) << k.atom << "," << k.next;
    }
    OuterAtoms o(seq, {}, vrMatrix2D{});
    EXPECT_TRUE(o.SetStartAtom(14));
    EXPECT_EQ(o.atoms, (std::vector<int32_t>{14, 15, 10, 11, 12, 13}));
    // With a single argument an unknown atom still returns true, and the sequence is left alone,
    // so the return value does not tell whether the atom was found.
    EXPECT_TRUE(o.SetStartAtom(99));
    EXPECT_EQ(o.atoms, (std::vector<int32_t>{14, 15, 10, 11, 12, 13}));
    EXPECT_EQ(o.FindAtom(10), 2);
    EXPECT_EQ(o.FindAtom(99), -1);
    EXPECT_EQ(o[0], 14);
    // Positions outside the sequence give noAtom; indexing does not wrap around, although the
    // sequence stands for a closed walk.
    EXPECT_EQ(o[6], OuterAtoms::noAtom);
    EXPECT_EQ(o[-1], OuterAtoms::noAtom);
    // Equality ignores the chain bonds, so walks over the same atoms from different chains count
    // as equal. In the ordering, a sequence that is a prefix of another comes first.
    EXPECT_TRUE(OuterAtoms(seq, {1}, vrMatrix2D{}) == OuterAtoms(seq, {}, vrMatrix2D{}));
    EXPECT_TRUE(OuterAtoms({1, 2}, {}, vrMatrix2D{}) < OuterAtoms({1, 2, 0}, {}, vrMatrix2D{}));
}

TEST_F(FusedRings, SubstituentNextToTheFusionBondIsNeverAStart)
{
    const vrMolecule& mol = Mol("1-methylnaphthalene");
    OuterAtomsList list = Candidates(mol);
    ASSERT_EQ(list.candidates.size(), 4u);
    for (const auto& c : list.candidates) {
        // The double negative asserts that the start atom does belong to the ring system.
        EXPECT_FALSE(list.systemAtoms.IsMem(c[0]) == false);
        EXPECT_EQ(c.FindAtom(0), -1) << "the methyl carbon is not on the periphery";
    }
    list.DetermineSubstituentsPriority();
    ASSERT_FALSE(list.candidates.empty());
    // Atom 0 is the methyl carbon, so atom 1 is the ring carbon that carries it. Of the four
    // possible starts, the rule must prefer this one.
    EXPECT_EQ(list.candidates[0][0], 1) << "the substituted atom numbers first";
}

// Dropping the small ring leaves two fused six-rings: 6 + 6 - 2 = 10 atoms and 6 + 6 - 1 = 11
// bonds. In the bicyclic system below, the same step would leave a single ring and no fusion, so
// both rings stay.
TEST_F(FusedRings, SmallRingsHangingOnOneBondAreIgnoredWhenTwoRingsRemain)
{
    const vrMolecule& mol = Mol("benzocyclobutene-naphthalene");
    OuterAtomsList all(mol, 0);
    OuterAtomsList trimmed(mol, 0, nullptr, true);
    EXPECT_EQ(all.systemRings.Count(), 3);
    EXPECT_EQ(trimmed.systemRings.Count(), 2);
    EXPECT_EQ(trimmed.systemAtoms.Count(), 10);
    EXPECT_EQ(trimmed.systemBonds.Count(), 11);

    // Two rings: nothing to drop.
    auto small = Build(
        RingFixture{"bicyclo[4.2.0]", 8, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 6}, {6, 7}, {7, 5}}});
    OuterAtomsList two(*small, 0, nullptr, true);
    EXPECT_EQ(two.systemRings.Count(), 2);
}

TEST_F(FusedRings, ExistingCoordinatesKeepTheDrawnOrientation)
{
    const vrMolecule& mol = Mol("naphthalene");
    OuterAtomsList list = Candidates(mol);
    list.DetermineExistingCoordinatesPriority();
    ASSERT_FALSE(list.candidates.empty());
    for (const auto& c : list.candidates) {
        auto p = [&](int pos) { return mol.GetAtom(c[pos])->GetPos(); };
        // This is the cross product of the steps from the first atom to the second and third. A
        // negative value means a clockwise turn with y pointing up: (0,0), (0,1), (1,1) gives 0 *
        // 1 - 1 * 1 = -1. It uses the stored positions without the candidate's matrix, since the
        // drawing itself should already fit.
        EXPECT_LT((p(1).x - p(0).x) * (p(2).y - p(0).y) - (p(1).y - p(0).y) * (p(2).x - p(0).x), 0);
    }
}

TEST_F(FusedRings, PhenanthreneOrientationsPutTheThirdRingUpperRight)
{
    const vrMolecule& mol = Mol("phenanthrene");
    OuterAtomsList list = Candidates(mol);
    ASSERT_FALSE(list.candidates.empty());
    const vrRingInfo& info = list.RingInfo();
    for (const auto& c : list.candidates) {
        ASSERT_EQ(c.chainBonds.size(), 1u);
        int above = 0;
        for (int r = list.systemRings.NextMem(-1); r >= 0; r = list.systemRings.NextMem(r)) {
            // The two rings that share the chain bond form the row; skipping them leaves exactly
            // one ring, so the count must end at 1.
            if (info.GetRing(r).bonds.IsMem(c.chainBonds[0]))
                continue;
            // Sums are enough in place of averages, because only the signs of the ring's centre
            // are tested.
            double sx = 0, sy = 0;
            const vrSet& atoms = info.GetRing(r).atoms;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                double x, y;
                vrMatrixApply(c.matrix, mol.GetAtom(a)->GetPos().x, mol.GetAtom(a)->GetPos().y, x, y);
                sx += x;
                sy += y;
            }
            above += sx > 0 && sy > 0 ? 1 : 0;
        }
        EXPECT_EQ(above, 1);
    }
}

TEST_F(FusedRings, IndicatedHydrogenNumbersFirst)
{
    const vrMolecule& mol = Mol("indene");
    OuterAtomsList list = Candidates(mol);
    // The first rule leaves the two starts in the five-ring, one at each end of its three free
    // atoms. The hydrogen rule then picks the CH2 end, which would otherwise be numbered 3.
    list.DetermineTwoRingFusionOrientation();
    list.DetermineHydrogenAtomPriority();
    ASSERT_EQ(list.candidates.size(), 1u);
    EXPECT_EQ(mol.GetValenceInfo()->NumImplicitHydrogens(list.candidates[0][0]), 2) << "1H-indene";
    // The key is not in numbering order: its first entry is 0, although the atom numbered first
    // carries two hydrogens.
    EXPECT_EQ(list.hydrogenKey.front(), 0);
    EXPECT_EQ(list.hydrogenKey.back(), 2);
}

TEST_F(FusedRings, SteroidSkeletonTurnsItsFiveRingFusionBondUpright)
{
    const auto molecules = LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/rings_smiles.json");
    // Points into molecules, which therefore has to stay alive to the end of the test.
    const vrMolecule* mol = nullptr;
    for (const auto& m : molecules)
        if (m.name == "cholestane")
            mol = m.mol.get();
    ASSERT_NE(mol, nullptr);
    const OuterAtomsList raw = Candidates(*mol, true);
    ASSERT_EQ(raw.candidates.size(), 2u);
    for (const auto& c : raw.candidates) {
        // The steroid turn applies only when one candidate is left, so each raw walk is tried
        // alone in a fresh list. Only the walk with the pattern named below is turned; the other
        // must give 0.
        OuterAtomsList one = Candidates(*mol, true);
        one.candidates = {c};
        const std::string pattern = FusionPattern(one, c);
        SCOPED_TRACE(pattern);
        const double rotation = one.GetSteroidRotation();
        if (pattern != "....ff..f...ff..f") {
            EXPECT_EQ(rotation, 0.0);
            continue;
        }
        // Read three places further back, the five-ring's fusion bond joins positions 8 and 12.
        ASSERT_NE(rotation, 0.0);
        // The general alignment hands back the steroid rotation when there is one, ahead of its
        // own near-vertical correction.
        EXPECT_EQ(one.GetSpecialAlignmentRotation(), rotation);
        vrMatrixRotate(one.candidates[0].matrix, rotation);
        const int bond = mol->GetAdjInfo()->FindBond(c[8], c[12]);
        ASSERT_GE(bond, 0);
        EXPECT_NEAR(one.GetBondAngleWithMatrix(bond), std::numbers::pi / 2, 1e-9);
        double xt, yt, xb, yb;
        vrMatrixApply(one.candidates[0].matrix, mol->GetAtom(c[8])->GetPos().x, mol->GetAtom(c[8])->GetPos().y, xt, yt);
        vrMatrixApply(one.candidates[0].matrix, mol->GetAtom(c[12])->GetPos().x, mol->GetAtom(c[12])->GetPos().y, xb,
                      yb);
        // The angle alone leaves open which end is up, so the heights are compared too: position 8
        // must end above position 12.
        EXPECT_GT(yt, yb);
    }
    OuterAtomsList two = Candidates(*mol, true);
    EXPECT_EQ(two.GetSteroidRotation(), 0.0) << "only a single candidate is turned";
}

TEST_F(FusedRings, TheAtomCommonToThreeRingsIsNumberedFirstWhateverTheAtomOrder)
{
    // Two rings that meet at one atom: the numberings that tie on the fusion atoms differ in
    // where that atom falls (3a against 9a in cyclopenta[d]indene). Every numbering kept puts it
    // at the earliest place the candidates offer, in every atom order. Drawn without a layout,
    // as here, larger systems are not offered every orientation, so the namer's tests hold them.
    const struct {
        std::vector<const char*> orders;
    } cases[] = {
        {{"C123C=CC=C1C=CC=C2C=CC3", "C1=CC2=CC=CC23CC=CC3=C1", "C1C=CC23C1=CC=CC2=CC=C3", "C12=CC=CC13C=CCC3=CC=C2"}},
    };
    for (const auto& c : cases) {
        // Holds the result of the first atom order, which the others must match. It is a position
        // in the walk, so it can be compared between SMILES whose atom indices differ.
        int place = -1;
        for (const char* smiles : c.orders) {
            SCOPED_TRACE(smiles);
            const auto mol = MolFromLine(smiles);
            const OuterAtomsList raw = Candidates(*mol);
            ASSERT_FALSE(raw.candidates.empty());
            // Looks up rings through raw even for walks from ranked; that works because both lists
            // are built on the same molecule and share its atom indices.
            const auto threeRingPlace = [&](const OuterAtoms& walk) {
                for (int p = 0; p < walk.Size(); ++p)
                    if (raw.GetAtomsRings(walk[p]).Count() == 3)
                        return p;
                return -1;
            };
            const OuterAtomsList ranked = NameNumbering(*mol);
            ASSERT_FALSE(ranked.candidates.empty());
            // Among the candidates that place the fusion atoms as the winner does.
            const std::string fusion = FusionPattern(raw, ranked.candidates[0]);
            int earliest = mol->GetNA();
            std::set<int> places;
            // Walks with another fusion pattern are left out, since the fusion rules have already
            // turned them down and their earlier places would not be a fair comparison.
            for (const auto& walk : raw.candidates)
                if (FusionPattern(raw, walk) == fusion) {
                    earliest = std::min(earliest, threeRingPlace(walk));
                    places.insert(threeRingPlace(walk));
                }
            // Guards against an empty test: if all tied walks had the atom at the same place, the
            // check that follows could not fail.
            EXPECT_GT(places.size(), 1u) << "the fusion atoms alone leave a choice";
            for (const auto& walk : ranked.candidates)
                EXPECT_EQ(threeRingPlace(walk), earliest);
            if (place < 0)
                place = earliest;
            EXPECT_EQ(earliest, place);
        }
    }
}

}  // namespace
