/*
 * Tests the way from SMILES text to the connectivity table of a CMolUnit and back.
 * Getmoleculefromsmiles appends one molecule or, when it rejects the text, leaves the container
 * unchanged; Via_string is also called alone to see the table before ring closures are joined. The
 * writer tests build atoms and bonds by hand and compare the text that Smiles_code_for_molecule
 * returns. Writing needs Wm159::Atominfsetup first. Errors, the stereo switch and the joined
 * routines are global, so tests and fixtures put them back.
 */
#include "MoleculeBuilder.h"

#include "Wm01.h"
#include "Wm159.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

using BondSet = std::set<std::tuple<int, int, int>>;  // lower atom, higher atom, order

// Every slot of atoms first..last; a pending ring closure shows as (atom, -number, 0).
BondSet Bonds(CMolUnit const& m, int16_t first, int16_t last)
{
    // A bond is stored at both of its atoms; sorting the two numbers turns the copies into one
    // entry of the set. A pending closure has order 0 and holds the closure number instead of a
    // neighbour. It is negated so that it cannot pass for an atom, and both ends stay visible, as
    // in (1, -1, 0) and (6, -1, 0).
    BondSet bonds;
    for (int16_t i = first; i <= last; ++i) {
        AtomRecord const& a = m.Atom(i);
        for (int s = 1; s <= a.NeighbourCount; ++s) {
            int const nb = a.Neighbours[static_cast<size_t>(s)];
            int const order = a.BondOrders[static_cast<size_t>(s)];
            if (order == 0)
                bonds.insert({i, -nb, 0});
            else
                bonds.insert({std::min<int>(i, nb), std::max<int>(i, nb), order});
        }
    }
    return bonds;
}

// Labels of the whole container in atom order, not of one molecule.
std::vector<std::string> Labels(CMolUnit const& m)
{
    std::vector<std::string> labels;
    for (int16_t i = 1; i <= m.NumberOfAtoms; ++i)
        labels.push_back(m.Atom(i).Label);
    return labels;
}

// One text and the complete table expected from it; bonds not listed must not exist.
struct ReadCase {
    char const* smiles;
    std::vector<std::string> labels;
    BondSet bonds;
};

TEST(SmilesReader, ReadsAtomsBondsRingsAndKekuleFiveRings)
{
    // Five-rings with [nH], o, s or a substituted n come out in Kekule form with capital labels,
    // while six-rings and the bare n1cccc1 keep order 4 and small letters. A bond symbol before a
    // ring number does not count: C=1CC1 closes with order 1. A closing parenthesis without a
    // partner ends the reading, so NC)OC( gives just N and C.
    ReadCase const cases[] = {
        {"OCC", {"O", "C", "C"}, {{1, 2, 1}, {2, 3, 1}}},
        {"CC(=O)O", {"C", "C", "O", "O"}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}},
        {"C#N", {"C", "N"}, {{1, 2, 3}}},
        {"C:C", {"C", "C"}, {{1, 2, 1}}},
        {"ClCBr", {"Cl", "C", "Br"}, {{1, 2, 1}, {2, 3, 1}}},
        {"C.C", {"C", "C"}, {}},
        {"c1ccccc1",
         {"c", "c", "c", "c", "c", "c"},
         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {1, 6, 4}}},
        {"c1cc[nH]c1", {"C", "C", "C", "NH", "C"}, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 1}, {1, 5, 2}}},
        {"c1ccoc1", {"C", "C", "C", "O", "C"}, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 1}, {1, 5, 2}}},
        {"c1ccsc1", {"C", "C", "C", "S", "C"}, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 1}, {1, 5, 2}}},
        {"Cn1cccc1",
         {"C", "N", "C", "C", "C", "C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {2, 6, 1}}},
        {"n1cccc1", {"n", "c", "c", "c", "c"}, {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {1, 5, 4}}},
        {"C1CC1", {"C", "C", "C"}, {{1, 2, 1}, {2, 3, 1}, {1, 3, 1}}},
        {"C=1CC1", {"C", "C", "C"}, {{1, 2, 1}, {2, 3, 1}, {1, 3, 1}}},
        {"C%10CC%10", {"C", "C", "C"}, {{1, 2, 1}, {2, 3, 1}, {1, 3, 1}}},
        // A one-digit ring around a two-digit one.
        {"C1CC%21CC%21C1",
         {"C", "C", "C", "C", "C", "C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {3, 5, 1}, {1, 6, 1}}},
        // Ring closures after a branch belong to the atom before it, also after nested branches.
        {"C(C)1CC1", {"C", "C", "C", "C"}, {{1, 2, 1}, {1, 3, 1}, {3, 4, 1}, {1, 4, 1}}},
        {"C(CC(C)C)1CC1",
         {"C", "C", "C", "C", "C", "C", "C"},
         {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 1}, {1, 6, 1}, {6, 7, 1}, {1, 7, 1}}},
        {"(N)O", {"N", "O"}, {{1, 2, 1}}},
        {"N.(C)O", {"N", "C", "O"}, {{2, 3, 1}}},
        {"NC)OC(", {"N", "C"}, {{1, 2, 1}}},
        {"[NH4+]", {"NH4"}, {}},
        {"[13CH4]", {"CH4"}, {}},
        {"[Fe++]", {"Fe"}, {}},
    };
    for (ReadCase const& c : cases) {
        auto m = NewMolecule();
        std::string text = c.smiles;
        ASSERT_TRUE(m->Getmoleculefromsmiles(text)) << c.smiles;
        // Parts separated by a dot belong to the same molecule, so C.C still counts as one.
        EXPECT_EQ(m->NumberOfMolecules, 1) << c.smiles;
        EXPECT_EQ(m->LastAtom(1), m->NumberOfAtoms) << c.smiles;
        EXPECT_EQ(Labels(*m), c.labels) << c.smiles;
        EXPECT_EQ(Bonds(*m, 1, m->NumberOfAtoms), c.bonds) << c.smiles;
    }
}

TEST(SmilesReader, BracketAtomsKeepChargeIsotopeAndStereoMarks)
{
    struct Case {
        char const* smiles;
        int16_t atom;
        int16_t charge, chirality;
        int32_t mass;
    };
    // One field holds both kinds of stereo mark. @@ is stored as 2 and @ as 3; the atoms of a
    // double bond get 6 for equal slashes and 7 for opposite ones. F/C=C/F and F\C=C\F therefore
    // read the same. A charge may be written with a digit or with repeated signs.
    Case const cases[] = {
        {"[NH4+]", 1, 1, 0, 0},   {"[O-2]", 1, -2, 0, 0},           {"[Fe++]", 1, 2, 0, 0},
        {"[13CH4]", 1, 0, 0, 13}, {"N[C@@H](C)C(=O)O", 2, 0, 2, 0}, {"N[C@H](C)C(=O)O", 2, 0, 3, 0},
        {"F/C=C/F", 2, 0, 6, 0},  {"F/C=C/F", 3, 0, 6, 0},          {"F/C=C\\F", 2, 0, 7, 0},
        {"F/C=C\\F", 3, 0, 7, 0}, {"F\\C=C\\F", 3, 0, 6, 0},        {"C/[N+]=[N-]/C", 2, 1, 6, 0},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        std::string text = c.smiles;
        ASSERT_TRUE(m->Getmoleculefromsmiles(text)) << c.smiles;
        AtomRecord const& a = m->Atom(c.atom);
        EXPECT_EQ(a.Charge, c.charge) << c.smiles;
        EXPECT_EQ(a.Chirality, c.chirality) << c.smiles;
        EXPECT_EQ(a.MassDifference, c.mass) << c.smiles;
    }
}

TEST(SmilesReader, RejectedTextsLeaveTheContainerAsItWas)
{
    char const* const texts[] = {
        "",
        ".",
        ")(",
        "C1CC1C1CC1",
        "C1.C1",
        "C11",
        "C11C",
        "C1CC",
        "C==C",
        "C//C",
        "C%%1",
        "C@C",
        "[]",
        "C[C",
        "C(C",
        "C]",
        "C[C[N]]",
        "H",
        "X",
        "Si",
        "b",
        "p",
        "C[C2]",
        "C[0C]",
        "C[C.]",
        "C0",
        "C%0",
        "C%A",
        "C[Caaaaaaaaaa]",
        "C(C)(C)(C)(C)(C)(C)(C)(C)C",
        "C12345678.C9",
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // The parentheses are balanced, so the depth alone is the reason to refuse this text.
    all.push_back("C" + std::string(2100, '(') + "C" + std::string(2100, ')'));  // branches nested too deep
    // More atoms than an int16_t can count, which ends at 32767. Atom numbers have that type, so
    // the reader must stop before they wrap round.
    all.push_back(std::string(40000, 'C'));
    // One container takes all the rejected texts in turn, after two good molecules with 3 + 6 = 9
    // atoms. Anything a refused text left behind would show in the counts or the bonds.
    auto m = NewMolecule();
    std::string first = "CCO", second = "c1ccccc1";
    ASSERT_TRUE(m->Getmoleculefromsmiles(first));
    ASSERT_TRUE(m->Getmoleculefromsmiles(second));
    BondSet const before = Bonds(*m, 1, m->NumberOfAtoms);
    for (std::string text : all) {
        // Cut for the failure messages, since some texts are thousands of characters long, and
        // taken before the reader gets the string.
        std::string const shown = text.substr(0, 40);
        EXPECT_FALSE(m->Getmoleculefromsmiles(text)) << shown;
        EXPECT_EQ(m->NumberOfMolecules, 2) << shown;
        EXPECT_EQ(m->NumberOfAtoms, 9) << shown;
        EXPECT_EQ(Bonds(*m, 1, m->NumberOfAtoms), before) << shown;
    }
    std::string third = "N";
    EXPECT_TRUE(m->Getmoleculefromsmiles(third));
    // The next good text must continue right after atom 9, and its atom must have no bonds left
    // over from a refused text.
    EXPECT_EQ(m->FirstAtom(3), 10);
    EXPECT_EQ(m->Atom(10).NeighbourCount, 0);
}

TEST(SmilesReader, TakesAsManyAtomsAsTheContainerHolds)
{
    auto m = NewMolecule();
    std::string full(kMaxAtoms, 'C');
    // Exactly kMaxAtoms still fits. The last atom ends the chain and so has one neighbour.
    ASSERT_TRUE(m->Getmoleculefromsmiles(full));
    EXPECT_EQ(m->NumberOfAtoms, kMaxAtoms);
    EXPECT_EQ(m->Atom(kMaxAtoms).NeighbourCount, 1);

    auto n = NewMolecule();
    std::string over(kMaxAtoms + 1, 'C');
    // One atom more is refused as a whole; the text is not cut to what would fit.
    EXPECT_FALSE(n->Getmoleculefromsmiles(over));
    EXPECT_EQ(n->NumberOfAtoms, 0);
    EXPECT_EQ(n->NumberOfMolecules, 0);
}

TEST(SmilesParser, LeavesRingClosuresPendingAndStopsWhereItCannotRead)
{
    struct Case {
        char const* smiles;
        // errpos is the character where reading stopped, counted from 1, or 0 on success: CX stops
        // at 2. The atoms read before that stay in the table, as this level does not undo them.
        int16_t errpos, atoms;
        BondSet bonds;
    };
    Case const cases[] = {
        {"c1ccccc1", 0, 6, {{1, -1, 0}, {6, -1, 0}, {1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}}},
        {"C%12NC%12", 0, 3, {{1, -12, 0}, {3, -12, 0}, {1, 2, 1}, {2, 3, 1}}},
        {"OC(C)C", 0, 4, {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}}},
        {"NC)OC", 0, 2, {{1, 2, 1}}},
        {"[H]", 0, 1, {}},
        {"[Si]", 0, 1, {}},
        {"H", 1, 0, {}},
        {"CX", 2, 1, {}},
        {"Si", 2, 1, {}},
        {"Cb", 2, 1, {}},
        {"C]", 2, 1, {}},
        {"1C", 1, 0, {}},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        // errpos starts at a value the parser does not give here, so the expected 0 shows that it
        // was really written.
        int16_t endpos = 0, errpos = -5, cur = 1;
        m->Via_string(1, endpos, 0, cur, c.smiles, errpos);
        EXPECT_EQ(errpos, c.errpos) << c.smiles;
        EXPECT_EQ(m->NumberOfAtoms, c.atoms) << c.smiles;
        // On success cur is the next free atom number. On an error it keeps its start value 1,
        // even where an atom has already been added.
        EXPECT_EQ(cur, c.errpos == 0 ? c.atoms + 1 : 1) << c.smiles;
        EXPECT_EQ(Bonds(*m, 1, m->NumberOfAtoms), c.bonds) << c.smiles;
    }
    auto m = NewMolecule();
    int16_t endpos = 0, errpos = 0, cur = 1;
    m->Via_string(1, endpos, 0, cur, "NC)OC", errpos);
    // The unmatched parenthesis is the third character, and endpos is one past it.
    EXPECT_EQ(endpos, 4);
}

TEST(SmilesReader, AtomTextAnalysis)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{7, 3, "N"}, {6, 1, "C"}});
    // Both results are global, so they are cleared before the first call and again at the end for
    // the tests that follow.
    Wm01::Ferror = 0;
    Wm01::Unidentified_atomic_type.clear();

    // The text agrees with the atom's element, so its type stays and no error is raised.
    m->Atomstringanalysis(1, "NH2");
    EXPECT_EQ(Wm01::Ferror, 0);
    EXPECT_EQ(m->Atom(1).AtomType, 3);

    // This text gives error 20, and the type the atom had must survive it.
    m->Atomstringanalysis(1, "NH4+");
    EXPECT_EQ(Wm01::Ferror, 20);
    EXPECT_EQ(m->Atom(1).AtomType, 3);

    Wm01::Ferror = 0;
    // Atom 2 is a carbon, so a nitrogen text does not suit it. It gets type 15, and the text is
    // kept together with error 19.
    m->Atomstringanalysis(2, "NH2");
    EXPECT_EQ(m->Atom(2).AtomType, 15);
    EXPECT_EQ(Wm01::Ferror, 19);
    EXPECT_EQ(Wm01::Unidentified_atomic_type, "NH2");
    Wm01::Ferror = 0;
    Wm01::Unidentified_atomic_type.clear();
}

TEST(NormalValence, FollowsBondOrdersAndStoredHydrogens)
{
    struct Case {
        int16_t element;
        std::vector<int16_t> orders;
        int16_t hydrogens;
        bool normal;
    };
    // Bond orders and stored hydrogens are added up: carbon with three single bonds is normal with
    // one hydrogen (4) and not with two (5). The sum is not all that counts, as nitrogen accepts 2
    // + 2 + 1 but not 3 + 2. Sulfur takes 4 or 6, not 3 or 7. Lithium, silicon and selenium are
    // refused here, even silicon with its four single bonds.
    Case const cases[] = {
        {6, {4, 4}, 0, true},  // aromatic CH
        {6, {4, 4, 4}, 0, true},  // ring fusion
        {7, {4, 4}, 0, true},  // pyridine
        {7, {2, 1, 1}, 0, false},    {7, {2, 2, 1}, 0, true},
        {7, {3, 2}, 0, false},  // five with a triple bond
        {16, {5, 5}, 0, true},       {16, {4, 4}, 0, true},
        {16, {1, 1, 1}, 0, false},   {16, {2, 1, 1}, 0, true},
        {16, {2, 2, 1, 1}, 0, true}, {16, {2, 2, 2, 1}, 0, false},
        {6, {1, 1, 1}, 1, true},     {6, {1, 1, 1}, 2, false},
        {6, {}, 0, false},           {8, {2}, 0, true},
        {8, {1}, 2, false},          {5, {1, 1, 1}, 0, true},
        {9, {1}, 0, true},           {17, {1, 1}, 0, false},
        {3, {1}, 0, false},          {14, {1, 1, 1, 1}, 0, false},
        {34, {1, 1}, 0, false},
    };
    for (Case const& c : cases) {
        auto m = NewMolecule();
        AddMolecule(*m, {{c.element}});
        AtomRecord& a = m->Atom(1);
        for (int16_t o : c.orders) {
            // Slots count from 1, hence the increment before use. The neighbour is the atom
            // itself, a filler, as the molecule has no other.
            auto const s = static_cast<size_t>(++a.NeighbourCount);
            a.Neighbours[s] = 1;
            a.BondOrders[s] = o;
        }
        a.HydrogenCount = c.hydrogens;
        EXPECT_EQ(m->Atom_in_normal_valence(1), c.normal) << c.element << " with " << c.orders.size() << " bonds";
    }
}

// Gives each test a fresh container and the atom data the writer needs. The stereo switch is
// turned off after the test, also when an assertion has ended it early.
class SmilesWriter : public ::testing::Test {
protected:
    void SetUp() override { Wm159::Atominfsetup(); }
    void TearDown() override { Wm01::Chiralcentresintosmilescode = false; }

    std::unique_ptr<CMolUnit> m = NewMolecule();
};

TEST_F(SmilesWriter, WritesBranchesFromTheLowestEndAtom)
{
    // O1-C2(N3)F4, neighbours of 2 in slot order 1, 3, 4.
    AddMolecule(*m, {{8}, {6}, {7}, {9}});
    Bond(*m, 1, 2, 1, 0);
    Bond(*m, 2, 3, 1, 0);
    Bond(*m, 2, 4, 1, 0);
    // Atom 1 is the lowest atom with a single neighbour, so the text starts there. At the carbon,
    // the nitrogen in the earlier slot becomes the branch and the fluorine in the last slot
    // continues the chain.
    EXPECT_EQ(m->Smiles_code_for_molecule(1), "OC(N)F");

    // A chain whose ends are its second and third atoms starts at the second.
    AddMolecule(*m, {{6}, {8}, {7}});
    // The new atoms are 5, 6 and 7, with the carbon 5 in the middle. Its first slot leads to 7,
    // yet the text begins at 6, because the lower end atom decides and not the slot order.
    Bond(*m, 5, 7, 1, 0);
    Bond(*m, 5, 6, 1, 0);
    EXPECT_EQ(m->Smiles_code_for_molecule(2), "OCN");

    // Lone atoms have no valence to call normal, so they are bracketed.
    AddMolecule(*m, {{6}, {8}});
    EXPECT_EQ(m->Smiles_code_for_molecule(3), "[C].[O]");
}

TEST_F(SmilesWriter, NumbersRingClosuresOnceAcrossTheText)
{
    // Alternating N and C in ring order, each atom listing its lower-numbered neighbour first.
    AddMolecule(*m, {{7}, {6}, {7}, {6}, {7}, {6}});
    Bond(*m, 1, 2, 4, 0);
    Bond(*m, 2, 3, 4, 0);
    Bond(*m, 3, 4, 4, 0);
    Bond(*m, 4, 5, 4, 0);
    // Entered before 5-6 so that atom 6 has atom 1 in its first slot.
    Bond(*m, 6, 1, 4, 0);
    Bond(*m, 5, 6, 4, 0);
    EXPECT_EQ(m->Smiles_code_for_molecule(1), "n1cncnc1");
    // The writer leaves the closure number at both ends of the bond: slot 2 of atom 1 is atom 6,
    // and slot 1 of atom 6 is atom 1. Later rings can then be numbered without using 1 again.
    EXPECT_EQ(m->Atom(1).BondKinds[2], 1);
    EXPECT_EQ(m->Atom(6).BondKinds[1], 1);

    // Ten three-membered rings in one molecule: 1 .. 9, then %10.
    auto r = NewMolecule();
    std::initializer_list<testing::AtomSpec> const three = {{6}, {6}, {6}};
    for (int k = 0; k < 10; ++k)
        AddMolecule(*r, three);
    // The thirty atoms were added as ten molecules; setting the count to 1 and the end to 30 joins
    // them into one.
    r->NumberOfMolecules = 1;
    (*r->MoleculeEnds)[1] = 30;
    for (int16_t k = 0; k < 10; ++k) {
        // First atom of ring k: 1, 4, 7 and so on up to 28 for the tenth.
        auto const a = static_cast<int16_t>(3 * k + 1);
        Bond(*r, a, static_cast<int16_t>(a + 1), 1, 0);
        Bond(*r, static_cast<int16_t>(a + 1), static_cast<int16_t>(a + 2), 1, 0);
        Bond(*r, static_cast<int16_t>(a + 2), a, 1, 0);
    }
    EXPECT_EQ(r->Smiles_code_for_molecule(1), "C1CC1.C2CC2.C3CC3.C4CC4.C5CC5.C6CC6.C7CC7.C8CC8.C9CC9.C%10CC%10");

    // A ring closure on a double bond is written without its symbol.
    auto d = NewMolecule();
    AddMolecule(*d, {{6}, {6}, {6}});
    Bond(*d, 1, 2, 2, 0);
    Bond(*d, 2, 3, 2, 0);
    Bond(*d, 3, 1, 2, 0);
    EXPECT_EQ(d->Smiles_code_for_molecule(1), "C1=C=C1");
}

TEST_F(SmilesWriter, BracketsWhatThePlainSymbolsCannotSay)
{
    struct Case {
        int16_t element, hydrogens, charge, chirality;
        int32_t mass;
        char const* text;
    };
    // Stored hydrogens, a charge or a mass difference force brackets, and so does an element
    // without a plain symbol, such as lithium or silicon. The mass is written in full: carbon with
    // difference 1 gives 12 + 1 = 13.
    Case const cases[] = {
        {6, 0, 0, 0, 0, "CC"},    {7, 1, 0, 0, 0, "[NH]C"},  {7, 2, 0, 0, 0, "[NH2]C"},
        {7, 0, 1, 0, 0, "[N+]C"}, {8, 0, -1, 0, 0, "[O-]C"}, {8, 0, -2, 0, 0, "[O-2]C"},
        {7, 0, 4, 0, 0, "[N]C"},  {6, 0, 0, 0, 1, "[13C]C"}, {6, 0, 0, 2, 0, "CC"},  // stereo marks are off
        {3, 0, 0, 0, 0, "[Li]C"}, {14, 0, 0, 0, 0, "[Si]C"},
    };
    for (Case const& c : cases) {
        auto w = NewMolecule();
        AddMolecule(*w, {{c.element}, {6}});
        Bond(*w, 1, 2, 1, 0);
        AtomRecord& a = w->Atom(1);
        a.HydrogenCount = c.hydrogens;
        a.Charge = c.charge;
        a.Chirality = c.chirality;
        a.MassDifference = c.mass;
        EXPECT_EQ(w->Smiles_code_for_molecule(1), c.text) << c.text;
    }
}

TEST_F(SmilesWriter, WritesDoubleBondMarksWhenAsked)
{
    for (auto [mark, text] : {std::pair{int16_t{6}, "F/C=C/F"}, std::pair{int16_t{7}, "F/C=C\\F"}}) {
        auto w = NewMolecule();
        AddMolecule(*w, {{9}, {6}, {6}, {9}});
        Bond(*w, 1, 2, 1, 0);
        Bond(*w, 2, 3, 2, 0);
        Bond(*w, 3, 4, 1, 0);
        // Both atoms of the double bond carry the mark, as they do after reading.
        w->Atom(2).Chirality = mark;
        w->Atom(3).Chirality = mark;
        // With the switch off the marks stay in the table but do not appear. The same molecule is
        // then written again, so the first writing must not disturb the second.
        EXPECT_EQ(w->Smiles_code_for_molecule(1), "FC=CF");
        Wm01::Chiralcentresintosmilescode = true;
        EXPECT_EQ(w->Smiles_code_for_molecule(1), text);
        // Off again for the next round, whose first expectation needs the text without marks.
        Wm01::Chiralcentresintosmilescode = false;
    }
}

TEST_F(SmilesWriter, CutsTheTextAtItsCapacity)
{
    m->Newatom(300);
    for (int16_t i = 1; i <= 300; ++i)
        m->Atom(i).Element = 6;
    m->NumberOfMolecules = 1;
    (*m->MoleculeEnds)[1] = 300;
    for (int16_t i = 1; i < 300; ++i)
        Bond(*m, i, static_cast<int16_t>(i + 1), 1, 0);
    // One character for each carbon makes 300, of which the first 255 are kept. The text is cut
    // without an error.
    EXPECT_EQ(m->Smiles_code_for_molecule(1), std::string(255, 'C'));
    // There is no second molecule, and asking for it gives an empty text.
    EXPECT_EQ(m->Smiles_code_for_molecule(2), "");
}

// The stereo ranking and the quick typing are joined from the stereo unit; tests put their own in.
class SmilesLinks : public ::testing::Test {
protected:
    void SetUp() override { Wm159::Atominfsetup(); }
    void TearDown() override
    {
        Basefunc::Smiles_links = saved;
        Wm01::Chiralcentresintosmilescode = false;
    }

    // Copied when the fixture is constructed, before a test can replace anything.
    Basefunc::Smiles_routines const saved = Basefunc::Smiles_links;
    // Static, so that lambdas without captures can reach it. It therefore outlives a test and must
    // be cleared before use.
    static inline std::vector<std::string> calls;
};

TEST_F(SmilesLinks, TypedReadTypesTheFirstMoleculeOnlyAfterASuccessfulRead)
{
    calls.clear();
    Basefunc::Smiles_links.Addtypes_to_connectivitytable = [](CBaseFunc&, int16_t k) {
        calls.push_back("types " + std::to_string(k));
    };
    Basefunc::Smiles_links.Addatomnumbers_to_connectivitytable = [](CBaseFunc&, int16_t k) {
        calls.push_back("numbers " + std::to_string(k));
    };
    auto m = NewMolecule();
    m->Atomtypes_and_connectivity_fromsmilescode("C1CC");
    // C1CC leaves its ring open and is refused, so neither routine may run.
    EXPECT_TRUE(calls.empty());
    std::string const text = "C(C)1CC1";
    m->Atomtypes_and_connectivity_fromsmilescode(text);
    // The types are assigned before the atom numbers, both for molecule 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"types 1", "numbers 1"}));
    EXPECT_EQ(text, "C(C)1CC1");  // the caller's text is read from a copy
}

TEST_F(SmilesLinks, TetrahedralMarkComesFromTheStereoRanking)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{9}, {6}, {17}, {35}});
    Bond(*m, 1, 2, 1, 0);
    Bond(*m, 2, 3, 1, 0);
    Bond(*m, 2, 4, 1, 0);
    m->Atom(2).HydrogenCount = 1;
    m->Atom(2).Chirality = 3;
    EXPECT_EQ(m->Smiles_code_for_molecule(1), "F[CH](Cl)Br");
    Wm01::Chiralcentresintosmilescode = true;
    EXPECT_EQ(m->Smiles_code_for_molecule(1), "F[CH](Cl)Br");  // not joined: no mark
    // The mark follows the routine's answer, 2 for @@ and 3 for @, and not the value stored at the
    // atom, which stays 3 in both rounds.
    for (auto [sense, text] : {std::pair{int16_t{2}, "F[C@@H](Cl)Br"}, std::pair{int16_t{3}, "F[C@H](Cl)Br"}}) {
        // Static because the lambda captures nothing. It is assigned separately, as an initializer
        // would run only in the first round.
        static int16_t answer;
        answer = sense;
        Basefunc::Smiles_links.Tetrahedral_chirality_for_smiles = [](CBaseFunc&, int16_t, int16_t from, int16_t atom,
                                                                     int16_t) {
            // The writer has to say how it reached the centre: it came from the fluorine, atom 1,
            // to the carbon, atom 2.
            EXPECT_EQ(from, 1);
            EXPECT_EQ(atom, 2);
            return answer;
        };
        EXPECT_EQ(m->Smiles_code_for_molecule(1), text);
    }
}

}  // namespace
}  // namespace PropertyEngine
