// Soft passes that leave the largest part of each split class out must refine exactly as passes
// from every touched class do: the same classes in the same order under the same handles, so
// the same symmetry classes, canonical order and code. Each molecule is perceived with the lean
// passes allowed wherever the ripples permit them and with them never taken, each time on a
// fresh molecule so that nothing perceived is shared.

#include "vrOrbits.h"
#include "vrRefinementFixture.h"

#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrCanonicalCode.h"
#include "vrCanonicalTestSupport.h"
#include "vrLongMolecules.h"
#include "vrSmilesTestSupport.h"
#include "vrSymmetry.h"
#include "vrTestSupport.h"
#include "vrVal.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultIncrementalFrom = 48;

// Puts the default size bound back however the test ends.
class IncrementalFromRestored {
public:
    IncrementalFromRestored() = default;
    ~IncrementalFromRestored() { vrIterativePartition::SetIncrementalFrom(kDefaultIncrementalFrom); }
    IncrementalFromRestored(const IncrementalFromRestored&) = delete;
    IncrementalFromRestored& operator=(const IncrementalFromRestored&) = delete;
};

// Puts back the first pass from the split classes however the test ends.
class TouchedAfterSplitRestored {
public:
    TouchedAfterSplitRestored() = default;
    ~TouchedAfterSplitRestored() { vrIterativePartition::SetTouchedAfterSplit(true); }
    TouchedAfterSplitRestored(const TouchedAfterSplitRestored&) = delete;
    TouchedAfterSplitRestored& operator=(const TouchedAfterSplitRestored&) = delete;
};

class LeanPass : public ::testing::Test {
protected:
    LeanPass() { vrEnsureElementTable(); }
    CodePerceptionsInstalled m_installed;
    IncrementalFromRestored m_restored;
    TouchedAfterSplitRestored m_touchedRestored;
};

using Maker = std::function<std::unique_ptr<vrMolecule>()>;

struct Case {
    std::string name;
    Maker make;
};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

Maker FromSmiles(const std::string& smiles)
{
    return [smiles] { return vrMoleculeFromSmiles(smiles); };
}

std::unique_ptr<vrMolecule> Ladder(int atoms, bool closed = false, int tail = 0)
{
    return LadderMolecule(atoms, closed, tail);
}

std::unique_ptr<vrMolecule> Acene(int atoms, int substituent = 0) { return AceneMolecule(atoms, substituent); }

// A tree of carbons: each atom of a level gets `branches` children, down to `depth` levels.
std::unique_ptr<vrMolecule> Dendrimer(int branches, int depth)
{
    auto mol = std::make_unique<vrMolecule>();
    std::vector<int> level{mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0))};
    for (int d = 1; d <= depth; ++d) {
        std::vector<int> next;
        for (const int parent : level)
            for (int b = 0; b < branches; ++b) {
                const int a = mol->AddAtom(vrMolecule::MakeAtom(6, next.size(), d, 0.0));
                mol->AddBond(vrMolecule::MakeBond(parent, a, vrBondCodes::Single));
                next.push_back(a);
            }
        level = next;
    }
    mol->Modified();
    return mol;
}

// A random tree of carbons, no atom with more than four neighbours, a few oxygens among them.
std::unique_ptr<vrMolecule> RandomTree(int atoms, unsigned seed)
{
    std::mt19937 random(seed);
    auto mol = std::make_unique<vrMolecule>();
    std::vector<int> room;
    for (int i = 0; i < atoms; ++i) {
        const bool oxygen = i % 37 == 36;
        mol->AddAtom(vrMolecule::MakeAtom(oxygen ? 8 : 6, i, 0.0, 0.0));
        room.push_back(oxygen ? 2 : 4);
        if (i == 0)
            continue;
        int parent;
        do
            parent = static_cast<int>(random() % static_cast<unsigned>(i));
        while (room[static_cast<size_t>(parent)] == 0);
        mol->AddBond(vrMolecule::MakeBond(parent, i, vrBondCodes::Single));
        --room[static_cast<size_t>(parent)];
        --room[static_cast<size_t>(i)];
    }
    mol->Modified();
    return mol;
}

// Two molecules in one.
Maker Together(Maker a, Maker b)
{
    return [a, b] {
        auto mol = a();
        const auto other = b();
        const int offset = mol->GetNA();
        for (int i = 0; i < other->GetNA(); ++i)
            mol->AddAtom(other->GetAtom(i)->Clone());
        for (int j = 0; j < other->GetNB(); ++j) {
            const vrBond* bond = other->GetBond(j);
            mol->AddBond(vrMolecule::MakeBond(bond->GetAtom1() + offset, bond->GetAtom2() + offset, bond->GetCode()));
        }
        mol->Modified();
        return mol;
    };
}

std::vector<Case> Table()
{
    std::vector<Case> cases;
    const auto add = [&cases](std::string name, Maker make) {
        cases.push_back(Case{std::move(name), std::move(make)});
    };
    for (int n : {100, 250, 400}) {
        add("ladder " + std::to_string(n), [n] { return Ladder(n); });
        add("acene " + std::to_string(n), [n] { return Acene(n); });
    }
    add("ladder with tails", [] { return Ladder(200, false, 3); });
    add("prism", [] { return Ladder(36, true); });
    add("prism with tails", [] { return Ladder(36, true, 2); });
    add("acene with fluorines", [] { return Acene(202, 9); });
    add("acene with methyls", [] { return Acene(302, 6); });

    add("chain", FromSmiles(Repeat("C", 200)));
    add("chain marked off centre", FromSmiles(Repeat("C", 70) + "N" + Repeat("C", 90)));
    add("dendrimer", [] { return Dendrimer(3, 4); });
    add("binary tree", [] { return Dendrimer(2, 6); });
    add("random tree", [] { return RandomTree(220, 7); });
    add("random tree 2", [] { return RandomTree(150, 11); });
    add("branched chain", FromSmiles("C" + Repeat("C(C)(C)C", 30)));

    add("cubane", [] { return Build(Cubane()); });
    add("cuneane", [] { return Build(Cuneane()); });
    add("adamantane", [] { return Build(Adamantane()); });
    add("paracyclophane", [] { return Build(Paracyclophane()); });
    add("C60", [] { return Build(Fullerene60()); });
    add("ring", FromSmiles("C1" + Repeat("C", 119) + "1"));
    add("ring with two marks", FromSmiles("C1" + Repeat("C", 40) + "N" + Repeat("C", 57) + "O1"));
    add("phenylene chain", FromSmiles(Repeat("c1ccc(cc1)", 20) + "C"));
    add("rings in a chain", FromSmiles("C1CC(CC1)" + Repeat("CC2CCC(CC2)", 20) + "CC1CCCC1"));

    add("stereo centres", FromSmiles("OC" + Repeat("[C@H](O)", 20) + "CO"));
    add("meso centres", FromSmiles("C" + Repeat("[C@@H](O)", 12) + Repeat("[C@H](O)", 12) + "C"));
    add("ring of stereo centres", FromSmiles("C[C@H]1CC[C@@H](CC1)" + Repeat("C", 50) + "[C@@H]1CC[C@H](C)CC1"));
    add("centres without a configuration", FromSmiles("C" + Repeat("C(O)", 30) + "C"));
    add("polyene", FromSmiles("C" + Repeat("/C=C", 30) + "/C"));
    add("mixed polyene", FromSmiles("OC" + Repeat("/C=C/C=C\\C", 12) + "O"));
    add("double bonds between alike ends", FromSmiles(Repeat("C", 30) + "/C=C/" + Repeat("C", 30)));

    add("fragments", Together([] { return Ladder(120); }, [] { return Ladder(120); }));
    add("unlike fragments", Together([] { return Acene(102); }, FromSmiles("O" + Repeat("C", 80))));
    add("small fragments", FromSmiles("C1CC1.C1CC1.C1CCCCC1.CCO.CCO." + Repeat("C", 60)));
    add("charges", FromSmiles("[O-]C(=O)" + Repeat("C", 40) + "[N+](C)(C)" + Repeat("C", 40) + "C(=O)[O-]"));
    add("symmetric dication", FromSmiles("C[N+](C)(C)" + Repeat("C", 70) + "[N+](C)(C)C"));
    add("nitro and salt", FromSmiles("[O-][N+](=O)c1ccc(cc1)" + Repeat("C", 50) + "C(=O)[O-].[Na+]"));
    add("isotopes at the ends", FromSmiles("[13CH3]" + Repeat("C", 80) + "[13CH3]"));
    add("isotope in the middle", FromSmiles(Repeat("C", 45) + "[13CH2]" + Repeat("C", 45)));
    add("deuterium", FromSmiles("[2H]OC" + Repeat("C", 60) + "O"));
    return cases;
}

// What a perception gives: the classes of atoms and bonds, the canonical positions, the
// discrete partition's handles, the canonical code, and the lean passes it took.
struct Outcome {
    std::vector<int> atomClasses, bondClasses, positions, handles;
    int cells = -1;
    bool codeValid = false;
    std::vector<uint8_t> code;
    uint64_t leanPasses = 0;
};

// classesAfterCells: the classes asked for only after the cells, as a molecule's first code
// leaves the symmetry it keeps. afterSplits counts the refinements' first passes from the split
// classes (tie-breaking's among them).
Outcome Perceive(const Maker& make, int incrementalFrom, bool classesAfterCells = false,
                 uint64_t* afterSplits = nullptr)
{
    vrIterativePartition::SetIncrementalFrom(incrementalFrom);
    Outcome out;
    const uint64_t leanBefore = gvrSym_numPasses_lean.total;
    {
        const auto mol = make();
        vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        EXPECT_TRUE(sym.Perceive());
        const auto classes = [&] {
            for (int a = 0; a < mol->GetNA(); ++a)
                out.atomClasses.push_back(sym.AtomsOrbitNumber(a));
            for (int b = 0; b < mol->GetNB(); ++b)
                out.bondClasses.push_back(sym.BondsOrbitNumber(b));
        };
        if (!classesAfterCells)
            classes();
        out.cells = sym.CanonicalPositions(out.positions);
        // The perception's own count, tie-breaking included (the next perception starts anew).
        if (afterSplits)
            *afterSplits += gvrSym_numPasses_afterSplit.current;
        vrOrbits discrete;
        sym.CanonicalizeBySymmetry(discrete);
        for (int a = 0; a < mol->GetNA(); ++a)
            out.handles.push_back(discrete.GetAtomHandle(a));
        if (classesAfterCells)
            classes();
    }
    {
        const auto mol = make();
        const vrCanonicalCode code(*mol, 0, nullptr, nullptr, 0, nullptr, true);
        out.codeValid = code.IsValid();
        out.code = code.BinaryRepresentation();
    }
    out.leanPasses = gvrSym_numPasses_lean.total - leanBefore;
    return out;
}

// The partition as it stands: per position the class's handle, then its atoms.
std::vector<int> Layout(const vrOrbits& orbits)
{
    std::vector<int> layout;
    for (int p = 0; p < orbits.NumOrbits(); ++p) {
        const int h = orbits.GetHandle(p);
        layout.push_back(-1 - h);
        layout.insert(layout.end(), orbits.CellBegin(h), orbits.CellBegin(h) + orbits.CellSize(h));
    }
    return layout;
}

// The refinement from atom codes, then again each time the first atom of the first class of
// several is split off, as tie-breaking does, down to single atoms: the layout after each
// refinement, and the lean passes taken.
std::vector<std::vector<int>> Refined(const vrMolecule& mol, int incrementalFrom, uint64_t& leanPasses)
{
    vrIterativePartition::SetIncrementalFrom(incrementalFrom);
    vrIterativePartition::InitializeCounters();
    Refinement r(mol);
    std::vector<std::vector<int>> steps;
    for (;;) {
        r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard);
        steps.push_back(Layout(r.orbits));
        int p = 0;
        while (p < r.orbits.NumOrbits() && r.orbits.GetOrbitSize(p) < 2)
            ++p;
        if (p == r.orbits.NumOrbits())
            break;
        r.orbits.SplitOrbit(MakeSet(mol.GetNA(), {r.orbits.CellBegin(r.orbits.GetHandle(p))[0]}), p);
    }
    leanPasses = gvrSym_numPasses_lean.current;
    return steps;
}

void ExpectSameOutcome(const Outcome& full, const Outcome& other)
{
    EXPECT_EQ(full.atomClasses, other.atomClasses);
    EXPECT_EQ(full.bondClasses, other.bondClasses);
    EXPECT_EQ(full.cells, other.cells);
    EXPECT_EQ(full.positions, other.positions);
    EXPECT_EQ(full.handles, other.handles);
    EXPECT_EQ(full.codeValid, other.codeValid);
    EXPECT_EQ(full.code, other.code);
}

void ExpectSameBothWays(const Case& c, uint64_t& leanPasses)
{
    SCOPED_TRACE(c.name);
    const Outcome lean = Perceive(c.make, 0);
    const Outcome full = Perceive(c.make, INT_MAX);
    EXPECT_EQ(0u, full.leanPasses);
    ExpectSameOutcome(full, lean);
    leanPasses += lean.leanPasses;

    const auto mol = c.make();
    uint64_t refinedLean = 0, refinedFull = 0;
    const auto leanSteps = Refined(*mol, 0, refinedLean);
    const auto fullSteps = Refined(*mol, INT_MAX, refinedFull);
    EXPECT_EQ(0u, refinedFull);
    ASSERT_EQ(fullSteps.size(), leanSteps.size());
    for (size_t s = 0; s < fullSteps.size(); ++s)
        EXPECT_EQ(fullSteps[s], leanSteps[s]) << "after tie " << s;
    leanPasses += refinedLean;
}

TEST_F(LeanPass, BuiltMoleculesRefineAsWithFullPasses)
{
    uint64_t leanPasses = 0;
    for (const Case& c : Table())
        ExpectSameBothWays(c, leanPasses);
    EXPECT_LT(0u, leanPasses);
}

TEST_F(LeanPass, DrugLikeSetRefinesAsWithFullPasses)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/../../../bench/data/smiles_set.smi");
    ASSERT_TRUE(in);
    uint64_t leanPasses = 0;
    int read = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(0, line.find_first_of(" \t"));
        if (text.empty())
            continue;
        ExpectSameBothWays(Case{text, FromSmiles(text)}, leanPasses);
        ++read;
    }
    EXPECT_LT(200, read);
    EXPECT_LT(0u, leanPasses);
}

// An atom that hears six ripples would drop one from its medley, which the left-out classes'
// entries could not be worked out against: such a refinement never leaves a class out, and
// still agrees.
TEST_F(LeanPass, SixNeighboursKeepEveryPassFull)
{
    const std::vector<Case> cases = {
        {"sulfur pentafluoride chain", FromSmiles("FS(F)(F)(F)(F)" + Repeat("C", 60) + "O")},
        {"six ligands", FromSmiles("O" + Repeat("C", 50) + "[Fe](NCC)(NCCC)(NC)(NCCCC)N")},
    };
    uint64_t leanPasses = 0;
    for (const Case& c : cases) {
        ExpectSameBothWays(c, leanPasses);
        SCOPED_TRACE(c.name);
        const auto mol = c.make();
        uint64_t refinedLean = 0;
        Refined(*mol, 0, refinedLean);
        EXPECT_EQ(0u, refinedLean);
    }
    // The same chain with a carbon of four neighbours in place of the sulfur takes them.
    const auto control = vrMoleculeFromSmiles("FC(F)(F)" + Repeat("C", 60) + "O");
    uint64_t refinedLean = 0;
    Refined(*control, 0, refinedLean);
    EXPECT_LT(0u, refinedLean);
}

// A refinement after a split of a partition refined to the end (tie-breaking, the stereo steps'
// forced splits) may start from the split classes alone. Perceived with that first pass allowed
// and with it never taken, with lean passes and without, each molecule gives the same canonical
// positions, discrete partition and code, and the same classes asked for afterwards, as a first
// code leaves a kept symmetry. Counts the first passes taken from the split classes.
void ExpectSameAfterSplits(const Case& c, uint64_t& taken)
{
    SCOPED_TRACE(c.name);
    for (const int incrementalFrom : {kDefaultIncrementalFrom, 0}) {
        SCOPED_TRACE(incrementalFrom);
        uint64_t never = 0;
        vrIterativePartition::SetTouchedAfterSplit(true);
        const Outcome touched = Perceive(c.make, incrementalFrom, true, &taken);
        vrIterativePartition::SetTouchedAfterSplit(false);
        const Outcome full = Perceive(c.make, incrementalFrom, true, &never);
        EXPECT_EQ(0u, never);
        ExpectSameOutcome(full, touched);
    }
}

TEST_F(LeanPass, RefinementsAfterSplitsAgreeWithFullFirstPasses)
{
    uint64_t taken = 0;
    for (const Case& c : Table())
        ExpectSameAfterSplits(c, taken);
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/../../../bench/data/smiles_set.smi");
    ASSERT_TRUE(in);
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(0, line.find_first_of(" \t"));
        if (!text.empty())
            ExpectSameAfterSplits(Case{text, FromSmiles(text)}, taken);
    }
    EXPECT_LT(0u, taken);
    // An atom that hears six ripples keeps every first pass full; four neighbours do not.
    uint64_t sixTaken = 0, fourTaken = 0;
    ExpectSameAfterSplits(Case{"six neighbours", FromSmiles("FS(F)(F)(F)(F)C(C)CC(C)C")}, sixTaken);
    ExpectSameAfterSplits(Case{"four neighbours", FromSmiles("FC(F)(F)C(C)CC(C)C")}, fourTaken);
    EXPECT_EQ(0u, sixTaken);
    EXPECT_LT(0u, fourTaken);
}

}  // namespace
