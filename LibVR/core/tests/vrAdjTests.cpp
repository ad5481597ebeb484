/*
 * Builds small molecules by hand and checks what vrAdj derives from them: neighbour lists, atom
 * repairs, error and warning reports, regions, paths, alpha sets and fragments. Expected sets are
 * mostly compared as text, so "0-2" stands for atoms or bonds 0, 1 and 2. Building a vrAdj may
 * change the molecule itself, which is why several tests read the molecule afterwards. Some
 * answers are computed on request and then kept, so the order of calls matters in the tests on
 * coordinates and copies. The region searches are also compared with a simple reference search on
 * generated graphs.
 */
#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace {

// Owns one vrAdj together with the errors and warnings its construction reported. The declared
// destructor and the unique_ptr member leave the type neither copyable nor movable, so the two raw
// pointers cannot end up deleted twice through a copy; Build therefore hands it out through a
// unique_ptr.
struct Built {
    std::unique_ptr<vrAdj> adj;
    vrErr* errors = nullptr;
    vrErr* warnings = nullptr;
    bool changed = false;

    ~Built()
    {
        delete errors;
        delete warnings;
    }
    // Walks the links from e and returns 0 for null, so a test can tell a single report from a
    // chain of several.
    int ChainLength(const vrErr* e) const
    {
        int n = 0;
        for (; e; e = e->GetNext())
            ++n;
        return n;
    }
};

std::unique_ptr<Built> Build(const vrMolecule& mol, vrMolecule::CtOptions options)
{
    auto b = std::make_unique<Built>();
    // The constructor writes through the addresses of b's own members, so b has to exist on the
    // heap before the vrAdj is made. Passing these addresses collects the reports; passing
    // kvrErrThrow instead makes an error throw.
    b->adj = std::make_unique<vrAdj>(mol, &b->errors, &b->warnings, options, b->changed);
    return b;
}

std::vector<int> Neighbours(const vrAdj& adj, int atom)
{
    const vrAdj::Atchs& list = adj.GetAtchs(atom);
    return std::vector<int>(list.Atoms(), list.Atoms() + list.Count());
}

// Runs parallel to Neighbours: entry i here is the bond that leads to entry i there. A test that
// checks both vectors therefore also checks that sorting kept the pairs together.
std::vector<int> BondsOf(const vrAdj& adj, int atom)
{
    const vrAdj::Atchs& list = adj.GetAtchs(atom);
    return std::vector<int>(list.Bonds(), list.Bonds() + list.Count());
}

std::string Text(const vrSet& s) { return s.SetToText(); }

}  // namespace

TEST(vrAdj, ListsAreSortedAndGrowByHalf)
{
    auto mol = MakeMol(10, {{0, 5}, {0, 2}, {0, 9}});
    auto adj = MakeAdj(*mol);
    EXPECT_EQ((std::vector<int>{2, 5, 9}), Neighbours(*adj, 0));
    // Lists are ordered by neighbour number, not by bond number. Atom 2 comes first and was joined
    // by bond 1, then atom 5 by bond 0 and atom 9 by bond 2.
    EXPECT_EQ((std::vector<int>{1, 0, 2}), BondsOf(*adj, 0));
    EXPECT_EQ((std::vector<int>{0}), Neighbours(*adj, 5));
    EXPECT_EQ(4, adj->GetAtchs(0).Capacity());
    EXPECT_FALSE(adj->HasGrown());
    EXPECT_FALSE(adj->HasWarnings());

    struct Case {
        int neighbours;
        int capacity;
    } cases[] = {{4, 4}, {5, 6}, {6, 6}, {7, 9}, {9, 9}};
    // Capacity starts at 4 and grows by half when full: 4 becomes 6 at the fifth neighbour, and 6
    // becomes 9 at the seventh. The cases sit on both sides of these steps.
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> star;
        // The neighbours arrive in descending order, so each new one belongs at the front of the
        // list and shifts the earlier ones. With five neighbours the bonds are 0-5, 0-4, 0-3, 0-2
        // and 0-1.
        for (int i = 1; i <= c.neighbours; ++i)
            star.emplace_back(0, c.neighbours + 1 - i);
        auto m = MakeMol(c.neighbours + 1, star);
        auto a = MakeAdj(*m);
        EXPECT_EQ(c.capacity, a->GetAtchs(0).Capacity()) << c.neighbours;
        EXPECT_EQ(c.neighbours > 4, a->HasGrown());
        std::vector<int> expected;
        for (int i = 1; i <= c.neighbours; ++i)
            expected.push_back(i);
        EXPECT_EQ(expected, Neighbours(*a, 0));
        // Atom 1 was bonded last, so the first entry must carry the highest bond number, for
        // example 4 when there are five neighbours.
        EXPECT_EQ(c.neighbours - 1, a->GetAtchs(0).Bond(0)) << "bonds move with their atoms";
        // Covers copying of lists that have outgrown their first four places as well as those that
        // have not.
        vrAdj copy(*a, m.get());
        EXPECT_EQ(expected, Neighbours(copy, 0));
    }
}

TEST(vrAdj, AtomTypesAreNormalized)
{
    auto mol = MakeMol(6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
    int types[] = {226, 225, 230, 233, 240, 245};
    for (int i = 0; i < 6; ++i)
        mol->GetAtom(i)->SetElement(types[i]);
    // Construction rewrites the atoms in the molecule, so the checks below read mol. Types 226 and
    // 225 turn into element 1 with mass numbers 3 and 2, and 230 turns into 6. Types 233 and 240
    // are collected as pseudo atoms, while 245 is accepted but not collected.
    auto adj = MakeAdj(*mol);
    EXPECT_EQ(1, mol->GetAtom(0)->GetElement());
    EXPECT_EQ(3, mol->GetAtom(0)->GetMassNumber());
    EXPECT_EQ(1, mol->GetAtom(1)->GetElement());
    EXPECT_EQ(2, mol->GetAtom(1)->GetMassNumber());
    EXPECT_EQ(6, mol->GetAtom(2)->GetElement()) << "a plain atom cannot stand for a delocalized system";
    EXPECT_EQ("3,4", Text(adj->GetPseudoAtoms()));
    EXPECT_EQ(245, mol->GetAtom(5)->GetElement());

    vrMolecule empty;
    auto none = MakeAdj(empty);
    EXPECT_EQ(0, none->GetNumAtoms());
    EXPECT_FALSE(none->HasWarnings());
}

TEST(vrAdj, OnlyTheFirstWarningIsReported)
{
    // Bond 9 joins atom 4 to itself; bonds 10 and 11 both join atoms 2 and 5.
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < 9; ++i)
        bonds.emplace_back(i, i + 1);
    bonds.emplace_back(4, 4);
    auto mol = MakeMol(10, bonds);
    auto selfBonded = Build(*mol, 0);
    EXPECT_EQ(nullptr, selfBonded->errors);
    ASSERT_EQ(1, selfBonded->ChainLength(selfBonded->warnings));
    EXPECT_EQ("Atom 4 is bonded to itself (via bond 9)", selfBonded->warnings->GetText());
    EXPECT_EQ(2, selfBonded->warnings->GetSeverity());
    // The self-bond puts atom 4 into its own list once, not once for each end, and bond 9 sits at
    // the matching place in the bond list.
    EXPECT_EQ((std::vector<int>{3, 4, 5}), Neighbours(*selfBonded->adj, 4));
    EXPECT_EQ((std::vector<int>{3, 9, 4}), BondsOf(*selfBonded->adj, 4));
    EXPECT_TRUE(selfBonded->adj->HasWarnings());

    auto twice = MakeMol(6, {{2, 5}, {2, 5}});
    // With this option the duplicate is only a warning and both bonds stay in the lists. With
    // options 0 the same molecule yields an error with the same code, as the table of malformed
    // molecules shows.
    auto tolerated = Build(*twice, vrMolecule::kCtTolerateDuplicates);
    EXPECT_EQ(nullptr, tolerated->errors);
    ASSERT_EQ(1, tolerated->ChainLength(tolerated->warnings));
    EXPECT_EQ("Bonds 0 and 1 both connect atoms 2 and 5.", tolerated->warnings->GetText());
    EXPECT_EQ(2017, tolerated->warnings->GetCode());
    EXPECT_EQ((std::vector<int>{5, 5}), Neighbours(*tolerated->adj, 2));
    EXPECT_EQ((std::vector<int>{0, 1}), BondsOf(*tolerated->adj, 2));
    EXPECT_EQ((std::vector<int>{0, 1}), BondsOf(*tolerated->adj, 5));

    // This becomes bond 10 and repeats bond 2, which already joins atoms 2 and 3. The molecule now
    // has two faults worth a warning, and the one about bond 9 must be the only one in the chain.
    bonds.emplace_back(2, 3);
    auto both = MakeMol(10, bonds);
    auto first = Build(*both, vrMolecule::kCtTolerateDuplicates);
    EXPECT_EQ(nullptr, first->errors);
    ASSERT_EQ(1, first->ChainLength(first->warnings));
    EXPECT_EQ("Atom 4 is bonded to itself (via bond 9)", first->warnings->GetText());
}

TEST(vrAdj, MalformedMoleculesAreReportedAndNothingIsReadOutside)
{
    // One malformed molecule with the single report expected for it. The molecule is made by a
    // function so that each case builds its own inside the loop.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<vrMolecule>()> make;
        vrMolecule::CtOptions options;
        int code;
        int severity;
        const char* text;
    } cases[] = {
        {"bond to an atom past the end",
         [] {
             return MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {3, 7}});
         },
         0, 2011, 3, "Bond 3 attaches to nonsensical atom number (7)."},
        {"bond to a negative atom",
         [] {
             return MakeMol(5, {{-1, 1}});
         },
         0, 2011, 3, "Bond 0 attaches to nonsensical atom number (-1)."},
        {"first atom tested first",
         [] {
             // Both ends are out of range, but the report must name 9, the first end, and not 8.
             return MakeMol(5, {{9, 8}});
         },
         0, 2011, 3, "Bond 0 attaches to nonsensical atom number (9)."},
        {"duplicate bond",
         [] {
             return MakeMol(6, {{2, 5}, {2, 5}});
         },
         0, 2017, 3, "Bonds 0 and 1 both connect atoms 2 and 5."},
        {"unknown type",
         [] {
             auto m = MakeMol(2, {{0, 1}});
             m->GetAtom(0)->SetElement(250);
             return m;
         },
         0, 2014, 3, "Atom 0 has unrecognized type 250."},
        {"type zero", [] { return MakeMol(1, {}, 0); }, 0, 2014, 3, "Atom 0 has unrecognized type 0."},
        {"missing atom",
         [] {
             auto m = MakeMol(4, {});
             m->ReplaceAtom(2, nullptr);
             return m;
         },
         0, 2001, 3, "Atom 2 is missing from connection table"},
        {"undefined bond",
         [] {
             auto m = MakeMol(3, {{0, 1}, {1, 2}});
             m->ReplaceBond(1, nullptr);
             return m;
         },
         0, 2001, 3, "Bond 1 is undefined"},
        {"bond to a skipped atom slot",
         [] {
             // The option accepts the empty atom slot itself, yet a bond that leads to it is still
             // an error.
             auto m = MakeMol(3, {{0, 1}, {1, 2}});
             m->ReplaceAtom(2, nullptr);
             return m;
         },
         vrMolecule::kCtTolerateUndefined, 2011, 3, "Bond 1 attaches to nonsensical atom number (2)."},
    };
    for (const Case& c : cases) {
        auto mol = c.make();
        auto built = Build(*mol, c.options);
        ASSERT_NE(nullptr, built->errors) << c.what;
        EXPECT_EQ(1, built->ChainLength(built->errors)) << c.what;
        EXPECT_EQ(c.code, built->errors->GetCode()) << c.what;
        EXPECT_EQ(c.severity, built->errors->GetSeverity()) << c.what;
        EXPECT_EQ(c.text, built->errors->GetText()) << c.what;
        EXPECT_EQ(nullptr, built->warnings) << c.what;
        EXPECT_FALSE(built->changed) << c.what;

        bool changed = true;
        // The same molecule goes through a second build, this time with errors thrown. The failed
        // first build reported no change, so the same text must come out again.
        ThrownError thrown = CatchVrErr([&] { vrAdj(*mol, kvrErrThrow, kvrErrThrow, c.options, changed); });
        EXPECT_TRUE(thrown.thrown) << c.what;
        EXPECT_EQ(c.text, thrown.text) << c.what;
    }
}

TEST(vrAdj, RepairsAndToleratedSlots)
{
    auto missing = MakeMol(3, {{0, 1}});
    missing->ReplaceAtom(2, nullptr);
    // Repair fills the empty slot with an atom of element 6 at the default position. The report
    // moves from the error chain to the warning chain but keeps severity 3.
    auto repaired = Build(*missing, vrMolecule::kCtRepair);
    EXPECT_EQ(nullptr, repaired->errors);
    ASSERT_NE(nullptr, repaired->warnings);
    EXPECT_EQ("Atom 2 is missing from connection table", repaired->warnings->GetText());
    EXPECT_EQ(3, repaired->warnings->GetSeverity());
    EXPECT_TRUE(repaired->changed);
    ASSERT_NE(nullptr, missing->GetAtom(2));
    EXPECT_EQ(6, missing->GetAtom(2)->GetElement());
    EXPECT_EQ(vrPoint3D(), missing->GetAtom(2)->GetPos());

    auto gappy = MakeMol(4, {{0, 1}, {0, 3}, {1, 3}});
    gappy->ReplaceAtom(2, nullptr);
    gappy->ReplaceBond(1, nullptr);
    // Bond slot 1 held the only link between atoms 0 and 3. What remains is 0-1 (bond 0) and 1-3
    // (bond 2), so atom 3 is reached through atom 1, and the build reports the gaps through
    // SawUndefined instead of a warning.
    auto skipped = Build(*gappy, vrMolecule::kCtTolerateUndefined);
    EXPECT_EQ(nullptr, skipped->errors);
    EXPECT_EQ(nullptr, skipped->warnings);
    EXPECT_TRUE(skipped->adj->SawUndefined());
    EXPECT_EQ(nullptr, gappy->GetAtom(2));
    EXPECT_EQ((std::vector<int>{1}), Neighbours(*skipped->adj, 0));
    EXPECT_EQ("0,2", Text(skipped->adj->JoiningBonds(MakeSet(4, {0, 1, 2, 3})))) << "no empty slot joins";
    EXPECT_EQ("0,1,3", Text(skipped->adj->GetAtomsInFrag(0)));
    EXPECT_EQ("2", Text(skipped->adj->GetAtomsInFrag(1))) << "an empty slot stands alone";
}

TEST(vrAdj, UnknownTypesBecomeCarbonWhenTheUserAgrees)
{
    auto mol = MakeMol(2, {{0, 1}});
    mol->GetAtom(0)->SetElement(250);
    mol->GetAtom(1)->SetElement(251);
    mol->GetAtom(1)->SetLabel("Xx");
    CaptureVrOut out;
    auto built = Build(*mol, vrMolecule::kCtRepair);
    EXPECT_EQ(nullptr, built->errors);
    EXPECT_EQ(nullptr, built->warnings);
    EXPECT_TRUE(built->changed);
    EXPECT_EQ(6, mol->GetAtom(0)->GetElement());
    // An atom without a label receives its old type as one, so the number is still visible after
    // the change. Atom 1 already had a label and keeps it.
    EXPECT_EQ("?250?", mol->GetAtom(0)->GetLabel());
    EXPECT_EQ(6, mol->GetAtom(1)->GetElement());
    EXPECT_EQ("Xx", mol->GetAtom(1)->GetLabel());
    EXPECT_NE(std::string::npos, out.Text().find("$>Atom 0 has unrecognized type 250.  Change it to carbon?"));

    // A host that declines.
    vrVarnesse::pAlert = [](vrErr*, unsigned answers, vrFlowType, bool*) -> vrFlowType {
        EXPECT_EQ(9u, answers);
        return 1;
    };
    auto declined = MakeMol(1, {}, 250);
    auto refused = Build(*declined, vrMolecule::kCtRepair);
    // The hook is global, so it is cleared before the checks: a failing ASSERT leaves the test at
    // once and would otherwise keep the hook installed for later tests.
    vrVarnesse::pAlert = nullptr;
    ASSERT_NE(nullptr, refused->errors);
    // A refusal ends in the same error code as a build without the repair option, and the atom
    // keeps its type.
    EXPECT_EQ(2014, refused->errors->GetCode());
    EXPECT_FALSE(refused->changed);
    EXPECT_EQ(250, declined->GetAtom(0)->GetElement());
}

TEST(vrAdj, NeighbourQueriesWithAndWithoutAlphaSets)
{
    // Butane 0-1-2-3.
    auto mol = MakeMol(4, {{0, 1}, {1, 2}, {2, 3}});
    auto adj = MakeAdj(*mol);
    // GetAlpha is called on the second pass only. The same expectations run on both passes, so
    // answers taken from the alpha sets must equal those given without them, out-of-range input
    // included.
    for (bool withAlpha : {false, true}) {
        if (withAlpha) {
            adj->GetAlpha(false);
            ASSERT_TRUE(adj->HasAlphaInfo());
        }
        EXPECT_EQ("0,2", Text(adj->Alpha_AA(1)));
        // Size is the range of numbers the set covers, here the four atoms, and not its two
        // members.
        EXPECT_EQ(4, adj->Alpha_AA(1).Size());
        EXPECT_EQ("0,1", Text(adj->Alpha_AB(1)));
        EXPECT_EQ("1,2", Text(adj->Alpha_BA(1)));
        EXPECT_EQ("0,2", Text(adj->Alpha_BB(1)));
        EXPECT_EQ("1", Text(adj->Alpha_BB(0)));
        // The ends may be given in either order. An unbonded pair and an atom number past the end
        // both give -1.
        EXPECT_EQ(1, adj->FindBond(2, 1));
        EXPECT_EQ(-1, adj->FindBond(0, 3));
        EXPECT_EQ(-1, adj->FindBond(9, 0));
        for (int outside : {-1, 4, 100}) {
            // A number outside the molecule gives a set of size 0, which differs from an empty set
            // sized for four atoms.
            EXPECT_EQ(0, adj->Alpha_AA(outside).Size()) << outside;
            EXPECT_TRUE(adj->Alpha_AB(outside).IsEmpty());
        }
        // The molecule has three bonds, so 3 is already past the last bond although it is a valid
        // atom number.
        for (int outside : {-1, 3})
            EXPECT_TRUE(adj->Alpha_BB(outside).IsEmpty() && adj->Alpha_BA(outside).IsEmpty());
    }
}

TEST(vrAdj, ExplicitHydrogens)
{
    auto hh = MakeMol(2, {{0, 1}}, 1);
    auto adj = MakeAdj(*hh);
    // When two hydrogens are bonded only to each other, just the higher-numbered one counts as
    // explicit.
    EXPECT_FALSE(adj->IsExplicitHydrogen(0));
    EXPECT_TRUE(adj->IsExplicitHydrogen(1));

    // C(0) with H(1), H(2) labelled, H(3) on a variable attachment (4), lone H(5), H(6) with two bonds.
    auto mol = MakeMol(8, {{0, 1}, {0, 2}, {3, 4}, {6, 0}, {6, 7}}, 1);
    mol->GetAtom(0)->SetElement(6);
    mol->GetAtom(7)->SetElement(6);
    mol->GetAtom(2)->SetLabel("Hb");
    mol->GetAtom(4)->SetElement(233);
    auto a = MakeAdj(*mol);
    // Only atom 1 passes. Atoms 0, 4 and 7 are not hydrogen, and the other hydrogens each miss one
    // condition: no label, an ordinary neighbour, and exactly one bond.
    const bool expected[] = {false, true, false, false, false, false, false, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], a->IsExplicitHydrogen(i)) << i;
    EXPECT_FALSE(a->IsExplicitHydrogen(8));
}

TEST(vrAdj, CoordinateChecks)
{
    auto mol = MakeMol(3, {{0, 1}});
    auto adj = MakeAdj(*mol);
    EXPECT_FALSE(adj->HasDegenerateCoordinates());
    EXPECT_FALSE(adj->HasZCoordinates());

    // The z coordinate becomes NaN while the other atoms stay flat, so the check for z coordinates
    // must count NaN as present. Atom 1 is then placed exactly on atom 0 to make the coordinates
    // degenerate.
    mol->GetAtom(2)->SetPos(vrPoint3D(0.0, 0.0, std::numeric_limits<double>::quiet_NaN()));
    mol->GetAtom(1)->SetPos(mol->GetAtom(0)->GetPos());
    auto fresh = MakeAdj(*mol);
    EXPECT_TRUE(fresh->HasDegenerateCoordinates());
    EXPECT_TRUE(fresh->HasZCoordinates());
    // The first adjacency was asked before the atoms moved and repeats its old answer. Code that
    // moves atoms needs a new vrAdj to see the effect.
    EXPECT_FALSE(adj->HasZCoordinates()) << "answers are kept once computed";

    auto single = MakeMol(1, {});
    EXPECT_FALSE(MakeAdj(*single)->HasDegenerateCoordinates());
}

TEST(vrAdj, SetsOfAtomsAndBonds)
{
    // Butane 0-1-2-3, bonds 0, 1, 2.
    auto mol = MakeMol(4, {{0, 1}, {1, 2}, {2, 3}});
    auto adj = MakeAdj(*mol);
    // A joining atom is shared by at least two bonds of the set: bonds 0-1 and 1-2 meet at atom 1,
    // while bonds 0 and 2 have no atom in common.
    EXPECT_EQ("1", Text(adj->JoiningAtoms(MakeSet(3, {0, 1}))));
    EXPECT_EQ("1,2", Text(adj->JoiningAtoms(MakeSet(3, {0, 1, 2}))));
    EXPECT_EQ("empty", Text(adj->JoiningAtoms(MakeSet(3, {0, 2}))));
    // A joining bond has both ends in the set. Atoms 0 and 3 are both members in the last case,
    // but no bond runs between them.
    EXPECT_EQ("1", Text(adj->JoiningBonds(MakeSet(4, {1, 2}))));
    EXPECT_EQ("0,1", Text(adj->JoiningBonds(MakeSet(4, {0, 1, 2}))));
    EXPECT_EQ("0-2", Text(adj->JoiningBonds(MakeSet(4, {0, 1, 2, 3}))));
    EXPECT_EQ("empty", Text(adj->JoiningBonds(MakeSet(4, {0, 3}))));

    // An empty set counts as connected. Further down, a set sized for 300 bonds is accepted for a
    // molecule with three.
    EXPECT_TRUE(adj->BondsAreConnected(vrSet(3)));
    EXPECT_TRUE(adj->BondsAreConnected(MakeSet(3, {0, 1})));
    EXPECT_FALSE(adj->BondsAreConnected(MakeSet(3, {0, 2})));
    EXPECT_TRUE(adj->BondsAreConnected(MakeSet(300, {1, 2})));
    EXPECT_EQ("0,1", Text(adj->AtomsConnectedByBonds(0, MakeSet(3, {0}))));
    // Only bonds in the given set are followed. Bond 2 leads from atom 3 to atom 2, and without
    // bond 1 the walk never gets to bond 0.
    EXPECT_EQ("2,3", Text(adj->AtomsConnectedByBonds(3, MakeSet(3, {0, 2}))));

    auto looped = MakeMol(3, {{0, 1}, {1, 1}, {1, 2}});
    auto withLoop = Build(*looped, 0);
    // Both ends of the self-bond are atom 1, so a set holding that atom alone already joins bond
    // 1.
    EXPECT_EQ("1", Text(withLoop->adj->JoiningBonds(MakeSet(3, {1}))));
    EXPECT_EQ("0,1", Text(withLoop->adj->JoiningBonds(MakeSet(3, {0, 1}))));
}

TEST(vrAdj, BondRegions)
{
    // Butane 0-1-2-3 (bonds 0, 1, 2) and a separate bond 4-5 (bond 3).
    auto mol = MakeMol(6, {{0, 1}, {1, 2}, {2, 3}, {4, 5}});
    auto adj = MakeAdj(*mol);
    EXPECT_EQ("0-2", Text(adj->Path_BB(0, vrSet(4))));
    // Excluded bonds stop the spread: without bond 1, nothing beyond bond 0 can be reached.
    EXPECT_EQ("0", Text(adj->Path_BB(0, MakeSet(4, {1}))));
    EXPECT_EQ("1,2", Text(adj->Path_BB(1, MakeSet(4, {0}))));
    // The starting bond belongs to the result even when it is itself excluded.
    EXPECT_EQ("0", Text(adj->Path_BB(0, MakeSet(4, {0, 1}))));
    EXPECT_EQ("3", Text(adj->Path_BB(3, vrSet(4))));
    // This form takes excluded atoms first and excluded bonds second. Blocking atom 1 cuts off
    // bond 0 but leaves the way through atom 2 open; blocking atom 2 as well leaves the starting
    // bond alone.
    EXPECT_EQ("1,2", Text(adj->Path_BB(1, MakeSet(6, {1}), vrSet(4))));
    EXPECT_EQ("1", Text(adj->Path_BB(1, MakeSet(6, {1, 2}), vrSet(4))));
    EXPECT_EQ("0,1", Text(adj->Path_BB(0, vrSet(6), MakeSet(4, {2}))));
    EXPECT_TRUE(adj->Path_BB(7, vrSet(4)).IsEmpty());
}

namespace {

// The atoms reachable from the start by plain breadth-first search.
vrSet ReferenceRegion(const vrMolecule& mol, const vrSet& start, const vrSet& excludedAtoms, const vrSet& excludedBonds)
{
    vrSet seen(mol.GetNA());
    std::deque<int> queue;
    for (int a = start.NextMem(-1); a >= 0; a = start.NextMem(a)) {
        // Start atoms are accepted without looking at the exclusions, since an excluded atom only
        // blocks entry from a neighbour. The vrAdj searches are expected to follow the same rule.
        seen.SetMem(a);
        queue.push_back(a);
    }
    while (!queue.empty()) {
        int a = queue.front();
        queue.pop_front();
        // Scanning the molecule's whole bond list for every atom is slow, but it keeps this search
        // independent of the neighbour lists being tested.
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            if (excludedBonds.IsMem(b) || (bond->GetAtom1() != a && bond->GetAtom2() != a))
                continue;
            // For a self-bond this gives a again, which is already in seen, so the loop cannot run
            // on forever.
            int n = bond->GetAtom1() == a ? bond->GetAtom2() : bond->GetAtom1();
            if (!seen.IsMem(n) && !excludedAtoms.IsMem(n)) {
                // Marking an atom when it is queued, not when it is taken out, keeps one reached
                // by two bonds from being queued twice.
                seen.SetMem(n);
                queue.push_back(n);
            }
        }
    }
    return seen;
}

}  // namespace

TEST(vrAdj, RegionsAgreeWithPlainSearch)
{
    // Graphs made mostly of unbranched chains, so the chain walk does most of the work: rings
    // with tails, bridges, self-bonds and doubled bonds, under many exclusions.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the upper ones are used.
        // The result lies in 0 to n - 1, and n must not be zero.
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 200; ++round) {
        const int n = 5 + static_cast<int>(next(40));
        std::vector<std::pair<int, int>> bonds;
        // Each link of the chain is left out with a chance of one in eight, which splits some
        // graphs into several pieces.
        for (int i = 0; i + 1 < n; ++i)
            if (next(8) != 0)
                bonds.emplace_back(i, i + 1);
        // Up to four extra bonds join arbitrary atoms. They close rings, and they may also repeat
        // a bond or join an atom to itself.
        for (int extra = static_cast<int>(next(5)); extra > 0; --extra)
            bonds.emplace_back(static_cast<int>(next(n)), static_cast<int>(next(n)));
        auto mol = MakeMol(n, bonds);
        bool changed = false;
        // Errors throw, so a graph that cannot be built fails the test. Doubled bonds need the
        // tolerate option, and the warnings they and self-bonds cause are discarded.
        vrAdj adj(*mol, kvrErrThrow, kvrErrDiscard, vrMolecule::kCtTolerateDuplicates, changed);

        vrSet excludedAtoms(n), excludedBonds(mol->GetNB()), starts(n);
        for (int i = 0; i < n; ++i) {
            if (next(6) == 0)
                excludedAtoms.SetMem(i);
            if (next(10) == 0)
                starts.SetMem(i);
        }
        for (int b = 0; b < mol->GetNB(); ++b)
            if (next(6) == 0)
                excludedBonds.SetMem(b);
        const int start = static_cast<int>(next(n));
        const vrSet none(n);
        const vrSet noBonds(mol->GetNB());
        const vrSet one = MakeSet(n, {start});

        EXPECT_EQ(ReferenceRegion(*mol, one, none, noBonds), adj.Path_AA(start)) << round;
        EXPECT_EQ(ReferenceRegion(*mol, one, excludedAtoms, noBonds), adj.Path_AA(start, excludedAtoms)) << round;
        EXPECT_EQ(ReferenceRegion(*mol, one, excludedAtoms, excludedBonds),
                  adj.Path_AA(start, excludedAtoms, excludedBonds))
            << round;
        // The set of starts may be empty or overlap the excluded atoms, so this comparison also
        // covers those cases.
        EXPECT_EQ(ReferenceRegion(*mol, starts, excludedAtoms, noBonds), adj.Path_AA(starts, excludedAtoms)) << round;
    }
}

TEST(vrAdj, ShortestPaths)
{
    auto ring = MakeMol(6, RingBonds(6));
    auto adj = MakeAdj(*ring);
    // The leftover 42 shows that the search replaces the contents of path instead of appending to
    // them.
    std::vector<int> path{42};
    adj->FindPath_AA(0, 3, path, nullptr);
    // Both ways round the ring take three steps. The expected path goes through the lower-numbered
    // neighbour, 1 rather than 5, and on the way back 2 rather than 4.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), path);
    adj->FindPath_AA(3, 0, path, nullptr);
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), path);
    const vrSet forbidOne = MakeSet(6, {1});
    adj->FindPath_AA(0, 3, path, &forbidOne);
    EXPECT_EQ((std::vector<int>{0, 5, 4, 3}), path);
    const vrSet forbidTo = MakeSet(6, {3});
    // A forbidden target cannot be reached, whereas a forbidden start is allowed: the search from
    // 2 to 2 below still returns the single atom.
    adj->FindPath_AA(0, 3, path, &forbidTo);
    EXPECT_TRUE(path.empty());
    const vrSet forbidFrom = MakeSet(6, {2});
    adj->FindPath_AA(2, 2, path, &forbidFrom);
    EXPECT_EQ((std::vector<int>{2}), path);
    // Atoms 1 and 5 are the only neighbours of atom 0, so forbidding both leaves no way out and
    // path ends up empty.
    const vrSet cut = MakeSet(6, {1, 5});
    adj->FindPath_AA(0, 3, path, &cut);
    EXPECT_TRUE(path.empty());
    adj->FindPath_AA(0, 6, path, nullptr);
    EXPECT_TRUE(path.empty());

    auto apart = MakeMol(4, {{0, 1}, {2, 3}});
    auto split = MakeAdj(*apart);
    split->FindPath_AA(0, 3, path, nullptr);
    EXPECT_TRUE(path.empty());
}

TEST(vrAdj, AlphaSets)
{
    auto butane = MakeMol(4, {{0, 1}, {1, 2}, {2, 3}});
    auto adj = MakeAdj(*butane);
    vrAlf* alpha = adj->GetAlpha(false);
    EXPECT_EQ(alpha, adj->GetAlpha(true)) << "no pseudo atoms: the plain sets serve";
    EXPECT_FALSE(alpha->IsExpanded());
    // The beta atoms of a bond lie one step beyond its two ends. Bond 1 joins atoms 1 and 2, which
    // gives 0 and 3; bond 0 is at the end of the chain and has only atom 2 beyond it.
    EXPECT_EQ("0,3", Text(alpha->Beta_BA(1)));
    EXPECT_EQ("2", Text(alpha->Beta_BA(0)));
    // A set gives the union over its bonds: atom 2 comes from bond 0 and atom 1 from bond 2,
    // although each is also an end of the other bond.
    EXPECT_EQ("1,2", Text(alpha->Beta_BA(MakeSet(3, {0, 2}))));
    EXPECT_EQ(0, alpha->Beta_BA(3).Size());
    EXPECT_EQ("1,2", Text(alpha->Alpha_BA(MakeSet(3, {1}))));
    EXPECT_EQ("1", Text(alpha->Alpha_BB(MakeSet(3, {0, 2}))));
    EXPECT_EQ("0", Text(alpha->Alpha_AB(MakeSet(4, {0}))));
    EXPECT_EQ("0-2", Text(alpha->Alpha_AB(MakeSet(4, {0, 1, 3}))));

    auto ethane = MakeMol(2, {{0, 1}});
    auto e = MakeAdj(*ethane);
    vrAlf* ea = e->GetAlpha(false);
    EXPECT_EQ("1", Text(ea->Alpha_AA(MakeSet(2, {0}))));
    // Members are not removed from the answer. Each atom is here because it is a neighbour of the
    // other one.
    EXPECT_EQ("0,1", Text(ea->Alpha_AA(MakeSet(2, {0, 1}))));

    // Both ways of answering a set question agree.
    auto hexane = MakeMol(6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
    auto hx = MakeAdj(*hexane);
    vrAlf* h = hx->GetAlpha(false);
    // Atoms 1 and 3 make a small set and 0, 1, 3, 4 a larger one in the same chain, so the answers
    // can be worked out by hand: 1 gives 0 and 2, 3 gives 2 and 4.
    EXPECT_EQ("0,2,4", Text(h->Alpha_AA(MakeSet(6, {1, 3}))));
    EXPECT_EQ("0-5", Text(h->Alpha_AA(MakeSet(6, {0, 1, 3, 4}))));
    EXPECT_EQ("0-3", Text(h->Alpha_AB(MakeSet(6, {1, 3}))));
    EXPECT_EQ("0-4", Text(h->Alpha_AB(MakeSet(6, {0, 1, 3, 4}))));

    auto withPseudo = MakeMol(3, {{0, 1}, {1, 2}});
    withPseudo->GetAtom(2)->SetElement(233);
    auto p = MakeAdj(*withPseudo);
    vrAlf* expanded = p->GetAlpha(true);
    EXPECT_TRUE(expanded->IsExpanded());
    // With a pseudo atom present, the expanded and the plain sets are separate objects. Asking for
    // one must not discard the other, so the pointer received first is still returned afterwards.
    EXPECT_NE(expanded, p->GetAlpha(false));
    EXPECT_EQ(expanded, p->GetAlpha(true));
}

TEST(vrAdj, CountedNeighbours)
{
    auto cyclohexane = MakeMol(6, RingBonds(6));
    auto c = MakeAdj(*cyclohexane);
    const vrSetRows& rows = c->GetAlpha(false)->AtomsOfAtoms();
    vrSet all(6);
    all.Fill();
    // The two numbers after the set bound how many neighbours an atom must have in it. Every ring
    // atom has two, below the minimum of three.
    EXPECT_TRUE(vrAlf::Counted_Alpha_Priv(all, 3, 100, 6, rows, rows).IsEmpty());

    auto neopentane = MakeMol(5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    auto n = MakeAdj(*neopentane);
    const vrSetRows& nrows = n->GetAlpha(false)->AtomsOfAtoms();
    vrSet carbons(5);
    carbons.Fill();
    EXPECT_EQ("0", Text(vrAlf::Counted_Alpha_Priv(carbons, 3, 100, 5, nrows, nrows)));

    // A small set finds its candidates through the members' rows.
    auto branched = MakeMol(10, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}});
    auto b = MakeAdj(*branched);
    const vrSetRows& brows = b->GetAlpha(false)->AtomsOfAtoms();
    // Atom 0 is found although it is not in the set itself, because only its neighbours 1, 2 and 3
    // have to be members.
    EXPECT_EQ("0", Text(vrAlf::Counted_Alpha_Priv(MakeSet(10, {1, 2, 3}), 3, 100, 10, brows, brows)));
    EXPECT_EQ("empty", Text(vrAlf::Counted_Alpha_Priv(MakeSet(10, {1, 2}), 3, 100, 10, brows, brows)));
    // Both bounds are 2. Atom 0 touches members 1 and 4, atom 5 touches 4 and 6, and atom 7
    // touches only 6, so it is left out.
    EXPECT_EQ("0,5", Text(vrAlf::Counted_Alpha_Priv(MakeSet(10, {1, 4, 6}), 2, 2, 10, brows, brows)));
}

TEST(vrAdj, Fragments)
{
    auto mol = MakeMol(5, {{0, 1}, {3, 4}});
    auto adj = MakeAdj(*mol);
    const vrFragInfo* frags = adj->GetFragInfo();
    EXPECT_EQ(frags, adj->GetFragInfo());
    ASSERT_EQ(3, frags->GetNumFrags());
    // Fragments are numbered in the order of their lowest atom, and the unbonded atom 2 forms one
    // without bonds.
    EXPECT_EQ("0,1", Text(adj->GetAtomsInFrag(0)));
    EXPECT_EQ("2", Text(adj->GetAtomsInFrag(1)));
    EXPECT_EQ("3,4", Text(adj->GetAtomsInFrag(2)));
    EXPECT_EQ("0", Text(adj->GetBondsInFrag(0)));
    EXPECT_EQ("empty", Text(adj->GetBondsInFrag(1)));
    EXPECT_EQ(2, frags->GetBondsFragNum(1));
    EXPECT_EQ(0, frags->GetBondsFragNum(0));
    // The molecule has only bonds 0 and 1, so bond 2 belongs to no fragment.
    EXPECT_EQ(-1, frags->GetBondsFragNum(2));
    EXPECT_EQ(1, frags->GetAtomsFragNum(2));
    EXPECT_EQ("3,4", Text(frags->GetAtomsInAtomsFrag(4)));
    EXPECT_EQ("0,2", Text(frags->GetAtomsFragNums(MakeSet(5, {1, 3}))));
    EXPECT_EQ("2", Text(frags->GetBondsFragNums(MakeSet(2, {1}))));
    EXPECT_EQ(nullptr, frags->GetFactors());
    EXPECT_EQ(1.0, frags->GetAtomsStoichiometry(3));
    for (int outside : {-1, 5, 99}) {
        EXPECT_EQ(-1, frags->GetAtomsFragNum(outside));
        // Comparing addresses checks that the shared null set itself is returned by reference, not
        // just some empty set.
        EXPECT_EQ(&vrSet::kNullSet, &frags->GetAtomsInAtomsFrag(outside));
        EXPECT_EQ(1.0, frags->GetAtomsStoichiometry(outside));
    }
    for (int outside : {-1, 3}) {
        EXPECT_EQ(1.0, adj->GetStoichiometryOfFrag(outside));
        EXPECT_EQ(&vrSet::kNullSet, &adj->GetAtomsInFrag(outside));
        EXPECT_EQ(&vrSet::kNullSet, &adj->GetBondsInFrag(outside));
    }
    EXPECT_EQ(1.0, adj->GetStoichiometryOfFrag(1));

    vrMolecule salt;
    salt.AddAtom(vrMolecule::MakeAtom(11, 0, 0, 0));
    salt.AddAtom(vrMolecule::MakeAtom(17, 1, 0, 0));
    auto s = MakeAdj(salt);
    EXPECT_EQ(2, s->GetFragInfo()->GetNumFrags());
    EXPECT_EQ("1", Text(s->GetAtomsInFrag(1)));
}

TEST(vrAdj, CopiesServeAnotherMolecule)
{
    auto mol = MakeMol(5, {{0, 1}, {1, 2}, {3, 4}});
    auto adj = MakeAdj(*mol);
    // These calls fill the stored answers before the copy is made, so the copy has something to
    // take over.
    adj->GetAlpha(false);
    adj->GetFragInfo();
    adj->HasZCoordinates();
    vrMolecule other(*mol);
    vrAdj copy(*adj, &other);
    EXPECT_EQ(&other, copy.GetMolecule());
    EXPECT_TRUE(copy.HasAlphaInfo());
    // The copy has its own alpha sets instead of sharing those of the original.
    EXPECT_NE(adj->GetAlpha(false), copy.GetAlpha(false));
    EXPECT_EQ("0,2", Text(copy.Alpha_AA(1)));
    EXPECT_EQ("3,4", Text(copy.GetAtomsInFrag(1)));
    EXPECT_EQ("1,2", Text(copy.GetAlpha(false)->Alpha_BA(MakeSet(3, {1}))));
    // Ring information was not requested from the original here, and copying must not create it.
    EXPECT_FALSE(copy.HasRingInfo());

    vrMolecule third(*mol);
    // Moving the copy to another molecule keeps its alpha sets usable. The third molecule is a
    // duplicate of the first, so the stored atom and bond numbers still apply.
    copy.OnChangeParent(&third);
    EXPECT_EQ(&third, copy.GetMolecule());
    EXPECT_EQ("1,2", Text(copy.GetAlpha(false)->Alpha_BA(MakeSet(3, {1}))));
}
