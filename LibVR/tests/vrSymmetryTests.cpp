/*
 * Checks how perception sorts a molecule's atoms and bonds into classes of equivalent members, and
 * how the classes are numbered, queried and refined into a canonical order. One group of tests
 * builds vrSymmetry objects directly, one goes through the molecule's cache with a factory that
 * counts its builds, and one compares classes with stored reference ranks. Results are read only
 * after Perceive() has run, and a failed run leaves the object unavailable. The fixtures swap
 * process-wide services and the timing tests override the tick count, so both are put back
 * afterwards.
 */
#include "vrSymmetry.h"

#include "vrAtomCodes.h"
#include "vrColorManager.h"
#include "vrOrbits.h"
#include "vrJsonMolecule.h"
#include "vrSetArray.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

class Symmetry : public ::testing::Test
{
protected:
    // Lives as long as the test, so rings, aromaticity and drawn stereo can be perceived
    // throughout; its destruction reinstalls the earlier factories.
    PerceptionsInstalled m_installed;
};

// Gives one number per atom in atom order, so comparing two results checks the numbering as well
// as the grouping. Atoms left out of a subset would show as -1.
std::vector<int> OrbitNumbers(const vrSymmetry& sym)
{
    std::vector<int> numbers;
    for (int a = 0; a < sym.GetStructure().GetNA(); ++a)
        numbers.push_back(sym.AtomsOrbitNumber(a));
    return numbers;
}

// Counts distinct orbit numbers, so an atom alone in its class counts too. Toluene's 2, 3, 0, 1,
// 4, 1, 0 give 5 here, while EquivalentAtoms() holds only the 2 classes with several members.
int NumClasses(const vrMolecule& mol, unsigned criteria = 0)
{
    // The cast picks the constructor taking a vrColoringData; ColouringsKeepAtomsApart passes a
    // vrSetArray in the same position, so a bare nullptr would not say which is meant.
    vrSymmetry sym(mol, criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_TRUE(sym.Perceive());
    const std::vector<int> numbers = OrbitNumbers(sym);
    return static_cast<int>(std::set<int>(numbers.begin(), numbers.end()).size());
}

// The check inside is not fatal: when perception fails the test is marked failed, but the caller
// still gets a non-null object and goes on with it.
std::unique_ptr<vrSymmetry> Perceived(const vrMolecule& mol, unsigned criteria = 0, unsigned short version = 0)
{
    auto sym = std::make_unique<vrSymmetry>(mol, criteria, nullptr, nullptr, version,
                                            static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_TRUE(sym->Perceive());
    return sym;
}

TEST_F(Symmetry, TolueneClassesAndNumbers)
{
    auto mol = MolFromLine("Cc1ccccc1");
    auto sym = Perceived(*mol);
    EXPECT_TRUE(sym->IsPerceived());
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_FALSE(sym->TimedOut());
    // Atoms run methyl, ipso, ortho, meta, para, meta, ortho. The classes with several members
    // take the first numbers, ortho 0 and meta 1; the single atoms follow in atom order as 2, 3
    // and 4.
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1, 4, 1, 0}), OrbitNumbers(*sym));
    EXPECT_EQ(2, sym->EquivalentAtoms().Count());
    // The set includes the atom asked about.
    EXPECT_EQ(MakeSet(7, {2, 6}), sym->AtomsEquivalentTo(6));
    EXPECT_EQ(MakeSet(7, {0, 1, 4}), sym->UniqueAtoms());
    // The ring bonds pair up: ipso-ortho, ortho-meta, meta-para; the methyl bond stands alone.
    EXPECT_EQ(3, sym->EquivalentBonds().Count());
    EXPECT_EQ(sym->BondsOrbitNumber(1), sym->BondsOrbitNumber(6));
    EXPECT_EQ(sym->BondsOrbitNumber(2), sym->BondsOrbitNumber(5));
    EXPECT_EQ(sym->BondsOrbitNumber(3), sym->BondsOrbitNumber(4));
    // The three classes of ring bonds use 0 to 2, so the lone methyl bond gets the next number.
    EXPECT_EQ(3, sym->BondsOrbitNumber(0));

    // Version 0 is the default version.
    auto v31 = Perceived(*mol, 0, vrSymCanVers::kDefaultVersion);
    EXPECT_EQ(OrbitNumbers(*sym), OrbitNumbers(*v31));
}

TEST_F(Symmetry, OutOfRangeQueries)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    // Before perception every number is -1.
    EXPECT_EQ(-1, sym.AtomsOrbitNumber(0));
    ASSERT_TRUE(sym.Perceive());
    // Perceiving again is allowed and still reports success.
    EXPECT_TRUE(sym.Perceive());
    // Toluene has seven atoms, so 7 is the first index past the end. Bad indices give -1 or an
    // empty set.
    for (int i : {-1, 7, 1000}) {
        EXPECT_EQ(-1, sym.AtomsOrbitNumber(i)) << i;
        EXPECT_TRUE(sym.AtomsEquivalentTo(i).IsEmpty()) << i;
    }
    // There are seven bonds as well, six in the ring and one to the methyl, so 7 is again just
    // past the end.
    for (int i : {-1, 7}) {
        EXPECT_EQ(-1, sym.BondsOrbitNumber(i)) << i;
        EXPECT_TRUE(sym.BondsEquivalentTo(i).IsEmpty()) << i;
    }
    EXPECT_TRUE(sym.AtomsEquivalentTo(1).IsEmpty()); // a class of one
}

// Having no atoms is a success, not a failure: the object is available, its sets are empty, and
// canonicalizing yields no orbits.
TEST_F(Symmetry, EmptyMolecule)
{
    vrMolecule mol;
    auto sym = Perceived(mol);
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_EQ(0, sym->EquivalentAtoms().Count());
    EXPECT_EQ(-1, sym->AtomsOrbitNumber(0));
    EXPECT_TRUE(sym->UniqueAtoms().IsEmpty());
    vrOrbits out;
    sym->CanonicalizeBySymmetry(out);
    EXPECT_EQ(0, out.NumOrbits());
}

// Atoms that could be stereocentres need the stereo steps, so those molecules are counted
// with atom stereo disregarded.
TEST_F(Symmetry, ClassCounts)
{
    // Decalin's ten carbons split into two at the fusion, four next to them and four outermost,
    // hence 3. In the case with three separate rings the two cyclopropanes share a class across
    // fragments, hence 2. Malonic acid has a hydroxyl oxygen, a carbonyl oxygen, a carboxyl carbon
    // and the middle carbon, hence 4.
    const struct
    {
        const char* line;
        unsigned criteria;
        int classes;
    } cases[] = {
        {"Cc1ccccc1", 0, 5},
        {"C1CCC2CCCCC2C1", vrEquivalence::kAtomStereo, 3}, // decalin
        {"C1CCCCC12CCCCC2", vrEquivalence::kAtomStereo, 4},                          // spiro[5.5]undecane
        {"C1CC1.C1CC1.C1CCCCC1", 0, 2},
        {"C1CCC1", 0, 1},
        // Soft passes alone would lose the sixth neighbour of each sulfur.
        {"FS(F)(F)(F)(F)CCS(F)(F)(F)(F)Cl", 0, 7},
        {"OC(=O)CC(=O)O", 0, 4},
    };
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        EXPECT_EQ(c.classes, NumClasses(*mol, c.criteria)) << c.line;
    }
}

// Each carbon in both cages has three cage neighbours, so neighbour counts alone cannot tell
// cuneane's atoms apart; the rings they lie in do.
TEST_F(Symmetry, CagesByRingMembership)
{
    auto cubane = Build(Cubane());
    EXPECT_EQ(1, NumClasses(*cubane, vrEquivalence::kAtomStereo));
    auto cuneane = Build(Cuneane());
    vrSymmetry sym(*cuneane, vrEquivalence::kAtomStereo, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(sym.Perceive());
    std::vector<int> sizes;
    for (int c = 0; c < sym.EquivalentAtoms().Count(); ++c)
        sizes.push_back(sym.EquivalentAtoms()[c].Count());
    // Sorted so that the check does not depend on the order of the classes. The sizes add up to 8,
    // so no atom of cuneane stands alone.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ((std::vector<int>{2, 2, 4}), sizes);
}

TEST_F(Symmetry, BondTypeCriteriaMakeKekuleAndDelocalizedRingsAlike)
{
    auto kekule = MolFromLine("CC1=CC=CC=C1");
    auto deloc = MolFromLine("Cc1ccccc1");
    EXPECT_EQ(OrbitNumbers(*Perceived(*kekule, vrEquivalence::kBondType)),
              OrbitNumbers(*Perceived(*deloc, vrEquivalence::kBondType)));
    // The numbers agree with bond types counted as well: the alternating single and double bonds
    // of the drawn ring do not separate the two ortho carbons.
    EXPECT_EQ(OrbitNumbers(*Perceived(*kekule)), OrbitNumbers(*Perceived(*deloc)));
}

TEST_F(Symmetry, ColouringsKeepAtomsApart)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSetArray colours(1, 7);
    // Atom 2 is one ortho carbon and 6 its partner. The colour also parts the meta carbons 3 and
    // 5, since only 3 is bonded to the coloured atom.
    colours[0] = MakeSet(7, {2});
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, &colours, nullptr);
    ASSERT_TRUE(sym.Perceive());
    // One ortho carbon coloured: nothing in the ring stays equivalent.
    EXPECT_EQ(0, sym.EquivalentAtoms().Count());

    // A rainbow of both ortho carbons sets them apart too, one colour at a time once nothing
    // else splits: the second colour comes first.
    vrColoringData both;
    vrSetArray rainbow(2, 7);
    rainbow[0] = MakeSet(7, {2});
    rainbow[1] = MakeSet(7, {6});
    both.AppendRainbow(rainbow);
    vrSymmetry sym2(*mol, 0, nullptr, nullptr, 0, &both, nullptr);
    ASSERT_TRUE(sym2.Perceive());
    EXPECT_EQ(0, sym2.EquivalentAtoms().Count());
}

TEST_F(Symmetry, EnhancedStereoKindsColourUnlessDisregarded)
{
    // Plain propanediol has 3 classes: the oxygens, the outer carbons and the middle one. Marking
    // one oxygen removes the mirror, so all 5 heavy atoms differ until the criterion disregards
    // the mark.
    auto mol = MolFromLine("OCCCO");
    mol->GetAtom(0)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    EXPECT_EQ(5, NumClasses(*mol));
    EXPECT_EQ(3, NumClasses(*mol, vrEquivalence::kEnhancedStereo));

    // Constraints colour the atoms they reference.
    auto constrained = MolFromLine("OCCCO");
    vrConstraint distance(vrConstraint::kDistancePointPoint);
    // The distance runs between atoms 0 and 1, at one end of the chain only, which again breaks
    // the mirror and turns 3 classes into 5.
    distance.SetBasis(0, 0);
    distance.SetBasis(1, 1);
    constrained->AddConstraint(distance);
    EXPECT_EQ(5, NumClasses(*constrained));
    EXPECT_EQ(3, NumClasses(*constrained, vrEquivalence::kConstraints));
}

TEST_F(Symmetry, SubsetsAndRedundantAtoms)
{
    auto mol = MolFromLine("C1CC1.C1CC1");
    auto sym = Perceived(*mol);
    ASSERT_EQ(1, sym->EquivalentAtoms().Count());
    // With true, one atom of the class is kept for the whole molecule, atom 0. With false, each
    // fragment keeps its own, 0 and 3, so only the other four are redundant.
    EXPECT_EQ(MakeSet(6, {1, 2, 3, 4, 5}), sym->ComputeRedundantAtoms(true));
    EXPECT_EQ(MakeSet(6, {1, 2, 4, 5}), sym->ComputeRedundantAtoms(false));

    // A bond subset brings its atoms along.
    const vrSet atoms = MakeSet(6, {0});
    // Bonds 0 and 1 form the path 0-1-2, so atoms 1 and 2 join although the atom set names only 0.
    // Atom 3 stays outside and has no number, while the path's ends are equivalent.
    const vrSet bonds = MakeSet(6, {0, 1});
    vrSymmetry part(*mol, 0, &atoms, &bonds, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(part.Perceive());
    EXPECT_EQ(MakeSet(6, {0, 1, 2}), part.ReducedAtoms());
    EXPECT_EQ(-1, part.AtomsOrbitNumber(3));
    EXPECT_EQ(part.AtomsOrbitNumber(0), part.AtomsOrbitNumber(2));
}

TEST_F(Symmetry, CanonicalizationSplitsDownToSingleAtoms)
{
    auto mol = MolFromLine("C1CC1.C1CC1");
    auto sym = Perceived(*mol);
    vrOrbits out;
    // The result goes to the separate orbits object. Perception leaves all six atoms in one class;
    // here the remaining ties are broken until each atom has its own orbit.
    sym->CanonicalizeBySymmetry(out);
    EXPECT_TRUE(out.IsDiscrete());
    // The fragment of the class's lowest atom stands last.
    EXPECT_LT(out.GetAtomsOrbit(3), out.GetAtomsOrbit(0));
    // The object's own classes stay.
    EXPECT_EQ(1, sym->EquivalentAtoms().Count());
    EXPECT_EQ(0, sym->AtomsOrbitNumber(5));
}

TEST_F(Symmetry, FeaturelessHydrogensLeaveAndGetClassesOfTheirOwn)
{
    auto ethane = MolFromLine("[CH3][CH3]");
    // Bracketed hydrogens become real atoms here: each carbon is followed by its three, so the
    // carbons are 0 and 4.
    ASSERT_EQ(8, ethane->GetNA());
    auto sym = Perceived(*ethane);
    // Only the carbons take part in the refinement. The hydrogens get their class afterwards,
    // behind the class of the carbons, yet they are still reported as equivalent.
    EXPECT_EQ(MakeSet(8, {0, 4}), sym->ReducedAtoms());
    ASSERT_EQ(2, sym->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(8, {0, 4}), sym->EquivalentAtoms()[0]);
    EXPECT_EQ(MakeSet(8, {1, 2, 3, 5, 6, 7}), sym->EquivalentAtoms()[1]);
    EXPECT_TRUE(sym->UniqueAtoms().IsEmpty());
    const int cc = 3; // bonds: three C-H, C-C, three C-H
    ASSERT_EQ(vrBondCodes::Single, ethane->GetBond(cc)->GetCode());
    ASSERT_EQ(4, ethane->GetBond(cc)->GetAtom2());
    // A bond without an equivalent gives an empty set, not a set holding itself.
    EXPECT_TRUE(sym->BondsEquivalentTo(cc).IsEmpty());
    ASSERT_EQ(1, sym->EquivalentBonds().Count());
    EXPECT_EQ(6, sym->EquivalentBonds()[0].Count());

    // Two waters: both oxygens and all four hydrogens are equivalent.
    auto water = MolFromLine("[OH2].[OH2]");
    auto w = Perceived(*water);
    EXPECT_EQ(MakeSet(6, {0, 3}), w->ReducedAtoms());
    ASSERT_EQ(2, w->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(6, {1, 2, 4, 5}), w->EquivalentAtoms()[1]);
    // Atoms 0 and 1 stand for the oxygen and hydrogen classes of the whole molecule. With false
    // each water keeps an oxygen and one hydrogen, leaving just 2 and 5.
    EXPECT_EQ(MakeSet(6, {2, 3, 4, 5}), w->ComputeRedundantAtoms(true));
    EXPECT_EQ(MakeSet(6, {2, 5}), w->ComputeRedundantAtoms(false));
    vrOrbits out;
    w->CanonicalizeBySymmetry(out);
    // Canonicalizing covers the reduced atoms only, so there are two orbits for six atoms, and the
    // oxygen of the lowest number again comes last.
    ASSERT_EQ(2, out.NumOrbits());
    EXPECT_EQ(MakeSet(6, {3}), out.GetOrbit(0));
    EXPECT_EQ(MakeSet(6, {0}), out.GetOrbit(1));
}

TEST_F(Symmetry, FailuresLeaveTheObjectUnperceived)
{
    // Tautomeric criteria wait for the tautomer regions, stereo units for the stereo steps.
    const struct
    {
        const char* line;
        unsigned criteria;
    } cases[] = {{"CC", vrEquivalence::kTautomeric}, {"CC(O)CC", 0}};
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        vrSymmetry sym(*mol, c.criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        EXPECT_FALSE(sym.Perceive()) << c.line;
        EXPECT_FALSE(sym.IsPerceived());
        // A refusal is told apart from a time limit by this flag; IsAvailable() is false in both
        // cases.
        EXPECT_FALSE(sym.TimedOut());
        EXPECT_FALSE(sym.IsAvailable());
    }
}

TEST_F(Symmetry, ExpiredLimitTimesOut)
{
    auto mol = MolFromLine("Cc1ccccc1");
    // Rings are perceived and cached before the clock is overridden, so the limit runs out in the
    // symmetry perception itself.
    mol->GetRingInfo(0);
    compat::SetTickCountForTesting(1000);
    // The limit starts at tick 1000 and allows 10; the jump to 100000 puts it far past its end
    // before Perceive() begins.
    qkTimeout limit(10, false);
    compat::SetTickCountForTesting(100000);
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    sym.SetTimeLimit(&limit);
    EXPECT_FALSE(sym.Perceive());
    EXPECT_TRUE(sym.TimedOut());
    EXPECT_FALSE(sym.IsPerceived());
    EXPECT_FALSE(sym.IsAvailable());
    // The tick override is shared by the process; clearing it gives later tests the real clock
    // again.
    compat::SetTickCountForTesting(std::nullopt);
}

TEST_F(Symmetry, DoubleBondStereoDisregardedMakesEveryCandidateFalse)
{
    // trans-2-butene drawn in a zigzag.
    auto mol = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    vrSymmetry free(*mol, vrEquivalence::kBondStereo, nullptr, nullptr, 0,
                    static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(free.Perceive());
    // Bond 1 of the three is the double bond. Disregarding bond stereo reports it as a false
    // candidate, and the two halves of the molecule become equivalent.
    EXPECT_EQ(MakeSet(3, {1}), free.FalseStereoDoubleBonds());
    EXPECT_EQ(free.AtomsOrbitNumber(0), free.AtomsOrbitNumber(3));
    EXPECT_EQ(free.AtomsOrbitNumber(1), free.AtomsOrbitNumber(2));
    EXPECT_TRUE(free.FalseTetrahedralStereoAtoms().IsEmpty());

    // Counted, the double bond would need the stereo steps.
    vrSymmetry counted(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_FALSE(counted.Perceive());
    EXPECT_FALSE(counted.TimedOut());
}

TEST_F(Symmetry, IncompleteRingsGiveNoClasses)
{
    // A ring build cut short by its time limit leaves incomplete ring information behind.
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(1000, false);
    compat::SetTickCountForTesting(1600);
    // The ring factory receives no time limit, so this subclass carries one and hands it to the
    // base class's Build().
    struct Limited : vrRingInfo
    {
        Limited(const vrAdj& adj, int type, qkTimeout_Base* limit) : vrRingInfo(adj, type), m_limit(limit) {}
        void Build() override { vrRingInfo::Build(m_limit); }
        qkTimeout_Base* m_limit;
    };
    // The lambda refers to the local limit, so it must not stay installed beyond this test.
    auto previous = vrServices::Rings().Install(
        [&](const vrAdj& adj, int type) { return std::make_unique<Limited>(adj, type, &limit); });
    auto mol = Build(Naphthalene());
    EXPECT_THROW(mol->GetRingInfo(vrRingInfo::kPerceiveAll), qkTimer::Timeout);
    // The former factory is back, yet the next request still finds incomplete rings: the molecule
    // keeps the object whose build was interrupted and does not build a new one.
    vrServices::Rings().Install(previous);
    ASSERT_FALSE(mol->GetRingInfo(vrRingInfo::kPerceiveAll)->IsComplete());

    // Under the limit that cut it, the perception times out too; under another it just fails.
    vrSymmetry timed(*mol, vrEquivalence::kAtomStereo, nullptr, nullptr, 0,
                     static_cast<const vrColoringData*>(nullptr), nullptr);
    timed.SetTimeLimit(&limit);
    EXPECT_FALSE(timed.Perceive());
    EXPECT_TRUE(timed.TimedOut());
    qkTimeout none(0, false);
    vrSymmetry failed(*mol, vrEquivalence::kAtomStereo, nullptr, nullptr, 0,
                      static_cast<const vrColoringData*>(nullptr), nullptr);
    failed.SetTimeLimit(&none);
    EXPECT_FALSE(failed.Perceive());
    EXPECT_FALSE(failed.TimedOut());
    EXPECT_FALSE(failed.IsPerceived());
    compat::SetTickCountForTesting(std::nullopt);
}

} // namespace

namespace {

// The molecule's cache, with a factory that counts what it builds.
class SymmetryCache : public ::testing::Test
{
protected:
    // Installing nullptr takes out the current factory and returns it. The constructor does this
    // twice: first to save the earlier factory, then to obtain the real one that the counting
    // wrapper calls.
    SymmetryCache() : m_previous(vrServices::Symmetry().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        auto real = vrServices::Symmetry().Install(nullptr);
        vrServices::Symmetry().Install([this, real](const vrMolecule& mol, unsigned options, unsigned short version) {
            ++m_built;
            return real(mol, options, version);
        });
    }
    // The wrapper holds a pointer to this fixture, so it has to be replaced before the fixture's
    // members go away.
    ~SymmetryCache() override { vrServices::Symmetry().Install(std::move(m_previous)); }

    PerceptionsInstalled m_installed;
    vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory m_previous;
    int m_built = 0;
};

TEST_F(SymmetryCache, OneObjectPerKeyUntilTheCoordinatesChange)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSymmetry* sym = mol->GetSymmetry(0, 0);
    ASSERT_NE(nullptr, sym);
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1, 4, 1, 0}), OrbitNumbers(*sym));
    // Reaction centres do not count outside a reaction: the same object.
    EXPECT_EQ(sym, mol->GetSymmetry(vrEquivalence::kReactionCenters, 0));
    EXPECT_EQ(1, m_built);
    // Different criteria make a different key, so a second object is built beside the first.
    mol->GetSymmetry(vrEquivalence::kBondType, 0);
    EXPECT_EQ(2, m_built);

    const vrAromaticityInfo* aromaticity = mol->GetAromaticityInfo();
    const vrSet* aromatic = &mol->GetAromaticBonds();
    // New coordinates discard the cached symmetry but not the aromaticity results, whose addresses
    // stay the same. Do not use the earlier symmetry pointer after this call.
    mol->OnChangeCoords();
    EXPECT_TRUE(mol->GetSymmetry(0, 0)->IsAvailable());
    EXPECT_EQ(3, m_built);
    EXPECT_EQ(aromaticity, mol->GetAromaticityInfo());
    EXPECT_EQ(aromatic, &mol->GetAromaticBonds());
}

TEST_F(SymmetryCache, FailedPerceptionsAreCachedToo)
{
    auto mol = MolFromLine("CC(O)CC"); // a possible stereocentre, refused for now
    vrSymmetry* sym = mol->GetSymmetry(0, 0);
    EXPECT_FALSE(sym->IsAvailable());
    // The unavailable object is returned again without another attempt. The pointer is not null
    // after a failure, so callers have to ask IsAvailable().
    EXPECT_EQ(sym, mol->GetSymmetry(0, 0));
    EXPECT_EQ(1, m_built);
}

} // namespace

namespace {

// Atom classes without stereo against an independent toolkit's (tools/fixtures/
// make_symmetry_fixtures.py): the same atoms must be equivalent. Ring-membership codes may
// make ours finer only in molecules of three or more smallest rings.
class SymmetryReference : public ::testing::TestWithParam<std::pair<const char*, const char*>>
{
protected:
    PerceptionsInstalled m_installed;
};

// The parameter names two files, the molecules and their reference ranks, matched by position. The
// size checks are fatal because the loops index both sides together.
TEST_P(SymmetryReference, ClassesMatch)
{
    const auto molecules = LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + GetParam().first);
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + GetParam().second);
    const nlohmann::json reference = nlohmann::json::parse(in);
    ASSERT_EQ(molecules.size(), reference.size());
    for (size_t m = 0; m < molecules.size(); ++m) {
        const vrMolecule& mol = *molecules[m].mol;
        const std::vector<int> ranks = reference[m].at("ranks").get<std::vector<int>>();
        ASSERT_EQ(static_cast<size_t>(mol.GetNA()), ranks.size()) << molecules[m].name;
        vrSymmetry sym(mol, vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, nullptr, nullptr, 0,
                       static_cast<const vrColoringData*>(nullptr), nullptr);
        ASSERT_TRUE(sym.Perceive()) << molecules[m].name;
        bool finer = false;
        for (int i = 0; i < mol.GetNA(); ++i)
            for (int j = i + 1; j < mol.GetNA(); ++j) {
                // Only the grouping is compared, pair by pair, because the numbers themselves need
                // not agree: orbits 5, 5, 2 and ranks 0, 0, 9 describe the same classes.
                const bool ours = sym.AtomsOrbitNumber(i) == sym.AtomsOrbitNumber(j);
                const bool theirs = ranks[static_cast<size_t>(i)] == ranks[static_cast<size_t>(j)];
                // Joining atoms that the reference separates is an error in any molecule;
                // separating atoms that it joins is only noted here and judged once all pairs are
                // done.
                EXPECT_FALSE(ours && !theirs) << molecules[m].name << " atoms " << i << ", " << j;
                finer = finer || (!ours && theirs);
            }
        if (finer) {
            EXPECT_GE(mol.GetRingInfo(0)->RingsOfType(vrRingInfo::kSSSR).Count(), 3) << molecules[m].name;
        }
    }
}

// Each pair runs ClassesMatch once; a further set needs its molecule file first and its rank file
// second.
INSTANTIATE_TEST_SUITE_P(Sets, SymmetryReference,
                         ::testing::Values(std::make_pair("rings_first200.json", "symmetry_first200.json")));

} // namespace
