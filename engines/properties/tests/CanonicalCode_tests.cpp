/*
 * Checks that the canonical code of a molecule depends on its structure and not on the order in
 * which its atoms are listed. Structures are written as molfiles in several atom orders, read
 * back, completed with hydrogens, given their attributes and then coded; equal structures must
 * agree and isomers must differ. A code has a header of 30 values, a variable part and a closing
 * 255, with zeros behind it. Further tests build molecules by hand to look at the attribute step,
 * the hydrogen reordering and the size limit separately.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::MolAtom;
using testing::MolBond;

// Bond ends count the atoms from 1, while the index lists that reorder them count from 0.
// Hydrogens are not listed, so the number of atoms is the number of heavy atoms.
struct Structure {
    char const* what;
    std::vector<MolAtom> atoms;
    std::vector<MolBond> bonds;
};

// The structure's molfile with its atoms listed in the given order (order[i] is the original
// index, from 0, of the atom written i-th).
std::string Permuted(Structure const& s, std::vector<int> const& order)
{
    // The inverse of order: for each original index, the new atom number from 1. The order must
    // name each atom once, otherwise an entry stays 0 and a bond would point at no atom.
    std::vector<int> where(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        where[static_cast<size_t>(order[i])] = static_cast<int>(i) + 1;
    std::vector<MolAtom> atoms;
    for (int o : order)
        atoms.push_back(s.atoms[static_cast<size_t>(o)]);
    std::vector<MolBond> bonds;
    // For ethanol reversed, order is {2, 1, 0} and where is {3, 2, 1}, so bond 1-2 becomes 3-2 and
    // bond 2-3 becomes 2-1.
    for (MolBond const& b : s.bonds)
        bonds.push_back({where[static_cast<size_t>(b.a - 1)], where[static_cast<size_t>(b.b - 1)], b.type});
    // Bonds listed from the far end too, so neighbour lists start in another order.
    std::reverse(bonds.begin(), bonds.end());
    return testing::Molfile(atoms, bonds);
}

std::vector<int> Identity(size_t n)
{
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

std::vector<int> Reversed(size_t n)
{
    std::vector<int> v = Identity(n);
    std::reverse(v.begin(), v.end());
    return v;
}

// Odd positions first, then even ones.
std::vector<int> Shuffled(size_t n)
{
    // For five atoms this gives 1, 3, 0, 2, 4, which separates neighbours of a chain in a way that
    // plain reversal does not.
    std::vector<int> v;
    for (size_t i = 1; i < n; i += 2)
        v.push_back(static_cast<int>(i));
    for (size_t i = 0; i < n; i += 2)
        v.push_back(static_cast<int>(i));
    return v;
}

MolAtom A(char const* symbol, int charge = 0) { return MolAtom{symbol, charge}; }

Structure const kEthanol{"ethanol", {A("C"), A("C"), A("O")}, {{1, 2}, {2, 3}}};
Structure const kDimethylEther{"dimethyl ether", {A("C"), A("O"), A("C")}, {{1, 2}, {2, 3}}};
Structure const kButane{"butane", {A("C"), A("C"), A("C"), A("C")}, {{1, 2}, {2, 3}, {3, 4}}};
Structure const kIsobutane{"isobutane", {A("C"), A("C"), A("C"), A("C")}, {{1, 2}, {2, 3}, {2, 4}}};
Structure const kPropanol{"propan-1-ol", {A("O"), A("C"), A("C"), A("C")}, {{1, 2}, {2, 3}, {3, 4}}};
Structure const kPropan2ol{"propan-2-ol", {A("C"), A("C"), A("O"), A("C")}, {{1, 2}, {2, 3}, {2, 4}}};
// The ring bonds are given as type 4, aromatic, so coding this molecule also exercises the
// completion to single and double bonds.
Structure const kToluene{"toluene",
                         {A("C"), A("C"), A("C"), A("C"), A("C"), A("C"), A("C")},
                         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7}}};
Structure const kPyridine{"pyridine",
                          {A("N"), A("C"), A("C"), A("C"), A("C"), A("C")},
                          {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}}};
Structure const kChlorocyclohexanone{"2-chlorocyclohexanone",
                                     {A("C"), A("C"), A("C"), A("C"), A("C"), A("C"), A("O"), A("Cl")},
                                     {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7, 2}, {2, 8}}};
Structure const kCyclohexane{
    "cyclohexane", {A("C"), A("C"), A("C"), A("C"), A("C"), A("C")}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}};
Structure const kNeopentane{"neopentane", {A("C"), A("C"), A("C"), A("C"), A("C")}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}};
Structure const kAceticAcid{"acetic acid", {A("C"), A("C"), A("O"), A("O")}, {{1, 2}, {2, 3, 2}, {2, 4}}};
Structure const kMethylpiperazine{"1-methylpiperazine",
                                  {A("N"), A("C"), A("C"), A("N"), A("C"), A("C"), A("C")},
                                  {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}}};
Structure const kBromothiophene{"3-bromothiophene",
                                {A("S"), A("C"), A("C"), A("C"), A("C"), A("Br")},
                                {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5, 2}, {5, 1}, {3, 6}}};
Structure const kTetramethylammonium{
    "tetramethylammonium", {A("N", 3), A("C"), A("C"), A("C"), A("C")}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}};

// Runs the whole sequence from molfile to code on the engine object of the fixture, so the tests
// can compare codes as plain vectors.
class CanonicalCodes : public testing::EngineTables {
protected:
    // The code as the measured-value lookup makes it: hydrogens added and put last, attributes,
    // then the code with the existing double bonds kept.
    std::vector<int16_t> CodeOf(std::string const& molfile)
    {
        // One test asks for several codes from the same object, so each call starts by emptying
        // it.
        m->Destroy();
        m->Create();
        // The checks here are EXPECT and not ASSERT because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(Read(molfile));
        EXPECT_GE(m->Addhydrogens_2d(1), 0);
        // Flags start in the failing state here and below, so a step passes only if it actually
        // clears them.
        bool failed = true;
        m->H_atoms_in_the_end(1, failed);
        EXPECT_FALSE(failed);
        Owned<CanonicalCode> code;
        m->Molecularatributes(1, code, failed);
        EXPECT_FALSE(failed);
        int16_t error = 1;
        m->Canonicalcodeformolecule(1, 1, code, error);
        EXPECT_EQ(error, 0);
        // Slot 0 of the code is unused and dropped, so index i of the returned vector is position
        // i + 1 of the code. Tests that read the holder directly use the higher number.
        return std::vector<int16_t>(code->begin() + 1, code->end());
    }

    // Even with the identity order the bonds are written in reverse, since Permuted does that for
    // any order.
    std::vector<int16_t> CodeOf(Structure const& s) { return CodeOf(Permuted(s, Identity(s.atoms.size()))); }
};

// Positions 1.. of a code, up to its last non-zero value.
std::vector<int16_t> Used(std::vector<int16_t> code)
{
    // Cuts the zeros behind the closing 255; zeros inside the code stay.
    while (!code.empty() && code.back() == 0)
        code.pop_back();
    return code;
}

TEST_F(CanonicalCodes, EthanolCodeAsWritten)
{
    // The first value is the three heavy atoms and the last one the two single bonds. The resize
    // pads the header with zeros to 30 values, and the variable part follows.
    std::vector<int16_t> expected{3, 2, 0, 1, 0, 0, 0, 0, 0, 6, 0, 2, 2};
    expected.resize(30, 0);
    for (int16_t v : {1, 2, 2, 3, 1, 255})
        expected.push_back(v);
    EXPECT_EQ(Used(CodeOf(kEthanol)), expected);
    EXPECT_EQ(Used(CodeOf(Permuted(kEthanol, Reversed(3)))), expected);
}

TEST_F(CanonicalCodes, SameCodeWhateverTheAtomOrder)
{
    // The set includes symmetric structures such as cyclohexane and neopentane, where equivalent
    // atoms tie and the choice between them must not show in the code.
    for (Structure const* s :
         {&kPropanol, &kPropan2ol, &kIsobutane, &kToluene, &kPyridine, &kChlorocyclohexanone, &kCyclohexane,
          &kNeopentane, &kAceticAcid, &kMethylpiperazine, &kBromothiophene, &kTetramethylammonium}) {
        size_t const n = s->atoms.size();
        std::vector<int16_t> const code = CodeOf(*s);
        EXPECT_EQ(CodeOf(Permuted(*s, Reversed(n))), code) << s->what << " reversed";
        EXPECT_EQ(CodeOf(Permuted(*s, Shuffled(n))), code) << s->what << " shuffled";

        std::vector<int16_t> const used = Used(code);
        // Fatal because the count below starts at begin() + 30, which a shorter code does not
        // have.
        ASSERT_GT(used.size(), 30u) << s->what;
        EXPECT_LE(used.size(), 1500u) << s->what;
        EXPECT_EQ(used.back(), 255) << s->what;
        EXPECT_EQ(std::count(used.begin() + 30, used.end(), 255), 1) << s->what << ": 255 only at the end";
        EXPECT_EQ(used[0], static_cast<int16_t>(n)) << s->what;
    }
}

TEST_F(CanonicalCodes, IsomersDiffer)
{
    // Each pair has the same formula, C4H10, C2H6O and C3H8O, so the codes can differ only through
    // the way the atoms are connected.
    EXPECT_NE(CodeOf(kButane), CodeOf(kIsobutane));
    EXPECT_NE(CodeOf(kEthanol), CodeOf(kDimethylEther));
    EXPECT_NE(CodeOf(kPropanol), CodeOf(kPropan2ol));
}

TEST_F(CanonicalCodes, HeaderSections)
{
    // Toluene has seven bonds between carbons. Completion splits the six aromatic ones into three
    // single and three double, and the bond to the methyl group brings the single bonds to four.
    std::vector<int16_t> const toluene = CodeOf(kToluene);
    EXPECT_EQ(toluene[12], 4) << "single bonds after the completion";
    EXPECT_EQ(toluene[13], 3) << "double bonds";
    EXPECT_EQ(toluene[21], 1) << "one smallest cycle";
    EXPECT_EQ(toluene[9], 8);

    std::vector<int16_t> const ammonium = Used(CodeOf(kTetramethylammonium));
    EXPECT_EQ(ammonium[28], 1) << "charge flag";
    std::vector<int16_t> const tail{251, 101, 1, 255};
    // Protects the end() - 4 below, which would step before the start of a shorter code.
    ASSERT_GE(ammonium.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), ammonium.end() - 4)) << "the centre ranks first";

    std::vector<int16_t> const bromo = CodeOf(kBromothiophene);
    EXPECT_EQ(bromo[4], 1);
    EXPECT_EQ(bromo[5], 1);
}

TEST_F(CanonicalCodes, MethaneAndTheOtherElementSection)
{
    // Built by hand with its hydrogens already last, so the code is made without the steps of
    // CodeOf.
    AddMolecule(*m, {{6, 1}, {1, 4}, {1, 4}, {1, 4}, {1, 4}});
    for (int16_t h = 2; h <= 5; ++h)
        Bond(*m, 1, h, 1, 1);
    Owned<CanonicalCode> code;
    int16_t error = 1;
    m->Canonicalcodeformolecule(1, 1, code, error);
    ASSERT_EQ(error, 0);
    std::vector<int16_t> expected(30, 0);
    expected[0] = 1;
    expected[1] = 1;
    expected[9] = 4;
    // A single heavy atom has no heavy bond to list, so 255 follows directly on the 30 header
    // values.
    expected.push_back(255);
    EXPECT_EQ(Used(std::vector<int16_t>(code->begin() + 1, code->end())), expected);

    // Silicon tetrachloride without hydrogens: the silicon ("141111" sorts before "171") ranks
    // first and takes the last number; it is listed after 252 by its element.
    auto s = testing::NewMolecule();
    AddMolecule(*s, {{14, 32}, {17, 24}, {17, 24}, {17, 24}, {17, 24}});
    for (int16_t c = 2; c <= 5; ++c)
        Bond(*s, 1, c, 1, 1);
    // Drops the methane code so that the second call gets an empty holder, as the first one did.
    code.Release();
    s->Canonicalcodeformolecule(1, 1, code, error);
    ASSERT_EQ(error, 0);
    std::vector<int16_t> const used = Used(std::vector<int16_t>(code->begin() + 1, code->end()));
    // The element number 14 is followed by 5, the last number among five heavy atoms.
    std::vector<int16_t> const tail{252, 14, 5, 255};
    ASSERT_GE(used.size(), 34u);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), used.end() - 4)) << ::testing::PrintToString(used);
    EXPECT_EQ(used[10], 1) << "one atom of another element";
}

TEST_F(CanonicalCodes, NitroBondsGetTheirOwnTypeAndStayDouble)
{
    // CH3-N(=O)=O written with two double bonds to oxygen.
    AddMolecule(*m, {{6, 1}, {7, 13}, {8, 8}, {8, 8}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 2, 3, 2, 2);
    Bond(*m, 2, 4, 2, 2);
    Owned<CanonicalCode> code;
    int16_t error = 1;
    m->Canonicalcodeformolecule(1, 1, code, error);
    ASSERT_EQ(error, 0);
    // The holder is read directly here, so these positions are one higher than in the vectors of
    // CodeOf: 18 holds the two nitro bonds and 13 the single C-N bond.
    EXPECT_EQ((*code)[18], 2);
    EXPECT_EQ((*code)[13], 1);
    // The nitrogen is found by its element, so the check does not depend on the number it has
    // after coding.
    for (int16_t a = 1; a <= 4; ++a)
        if (m->Atom(a).Element == 7) {
            // One single and two double bonds give 1 + 2 + 2 = 5; a bond left with the nitro code
            // 6 would raise the sum.
            int sum = 0;
            for (int s = 1; s <= 3; ++s)
                sum += m->Atom(a).BondOrders[static_cast<size_t>(s)];
            EXPECT_EQ(sum, 5) << "the N=O bonds are double again";
        }
}

TEST_F(CanonicalCodes, AttributeHeaderOfBenzene)
{
    // Aromatic input: the attributes complete it first, so the ring counts as a mixed carbocycle.
    testing::AddBenzene(*m);
    Owned<CanonicalCode> code;
    bool failed = true;
    m->Molecularatributes(1, code, failed);
    ASSERT_FALSE(failed);
    // Positions 1 to 30, the header without the unused slot 0.
    std::vector<int16_t> const header(code->begin() + 1, code->begin() + 31);
    std::vector<int16_t> expected(30, 0);
    expected[0] = expected[1] = 6;
    expected[9] = 1;
    expected[11] = 6;
    // Three single and three double bonds show that the aromatic ring was completed before its
    // bonds were counted.
    expected[12] = expected[13] = 3;
    expected[20] = expected[21] = 1;
    EXPECT_EQ(header, expected);
    EXPECT_EQ(m->Largest_ring_size, 6);
    EXPECT_EQ((*m->Cycle_descriptor)[1][1], 2) << "two ring neighbours";
}

TEST_F(CanonicalCodes, AttributesMarkNitroAndChargedAtoms)
{
    // C-N(=O)-O- with an NPL3 nitrogen: only the bond to the O3- oxygen takes the nitro type.
    AddMolecule(*m, {{6, 1}, {7, 13}, {8, 42}, {8, 8}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 2, 3, 1, 1);
    Bond(*m, 2, 4, 2, 2);
    Owned<CanonicalCode> code;
    bool failed = true;
    m->Molecularatributes(1, code, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ((*code)[13], 1) << "C-N";
    EXPECT_EQ((*code)[14], 1) << "N=O";
    EXPECT_EQ((*code)[18], 1) << "N-O-";
    // The nitrogen is the one neighbour of this oxygen, so slot 1 is the N-O bond seen from the
    // oxygen's side.
    EXPECT_EQ(m->Atom(3).BondKinds[1], 6);
    EXPECT_EQ((*code)[29], 1) << "the O3- oxygen is charged";
    EXPECT_EQ((*code)[10], 0) << "no hydrogen records";
}

TEST_F(CanonicalCodes, MoleculeBeyondTheTablesGetsNoCode)
{
    // 101 chained carbons: more heavy atoms than the code tables hold.
    m->Newatom(101);
    // Newatom supplies bare atoms, so element, type and bonds are set here, each atom being bonded
    // to the one before it.
    for (int16_t i = 1; i <= 101; ++i) {
        m->Atom(i).Element = 6;
        m->Atom(i).AtomType = 1;
        if (i > 1)
            Bond(*m, static_cast<int16_t>(i - 1), i, 1, 1);
    }
    // Atoms added this way belong to no molecule yet, so the count and the end of molecule 1 are
    // entered by hand.
    m->NumberOfMolecules = 1;
    (*m->MoleculeEnds)[1] = 101;
    Owned<CanonicalCode> code;
    // Starts at 0, the opposite of the other tests, because here the call has to report the
    // failure itself.
    int16_t error = 0;
    m->Canonicalcodeformolecule(1, 1, code, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(m->NumberOfAtoms, 101);
}

TEST(HydrogensToTheEnd, HydrogensSwapWithTheLastHeavyAtoms)
{
    // C1 H2 C3 H4 C5, a chain C1-C3-C5 with H2 on C1 and H4 on C3; a second molecule follows.
    auto m = testing::NewMolecule();
    AddMolecule(*m, {{6, 1}, {1, 4}, {6, 1}, {1, 4}, {6, 1}});
    Bond(*m, 1, 2, 1, 1);
    // The bonds have orders 1, 2 and 3 so that each can be recognised after the atoms are
    // renumbered.
    Bond(*m, 1, 3, 2, 2);
    Bond(*m, 3, 4, 1, 1);
    Bond(*m, 3, 5, 3, 3);
    AddMolecule(*m, {{8, 2}, {1, 4}});
    Bond(*m, 6, 7, 1, 1);
    bool failed = true;
    m->H_atoms_in_the_end(1, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(m->NumberOfAtoms, 7);
    std::vector<int16_t> elements;
    for (int16_t i = 1; i <= 5; ++i)
        elements.push_back(m->Atom(i).Element);
    // Three heavy atoms must fill places 1 to 3, so H2 changes places with C5, while C3 and H4
    // keep their numbers.
    EXPECT_EQ(elements, (std::vector<int16_t>{6, 6, 6, 1, 1}));
    // Old C5 is now 2, old H2 now 5: the triple bond C3-C5 is 3-2, the hydrogen of C1 is 5.
    AtomRecord const& c3 = m->Atom(3);
    // C3 had neighbours 1, 4, 5 with orders 2, 1, 3. Renumbering turns 5 into 2, and the list is
    // then in ascending order with the orders moved along: 1, 2, 4 with 2, 3, 1.
    ASSERT_EQ(c3.NeighbourCount, 3);
    EXPECT_EQ((std::vector<int16_t>{c3.Neighbours[1], c3.Neighbours[2], c3.Neighbours[3]}),
              (std::vector<int16_t>{1, 2, 4}));
    EXPECT_EQ((std::vector<int16_t>{c3.BondOrders[1], c3.BondOrders[2], c3.BondOrders[3]}),
              (std::vector<int16_t>{2, 3, 1}));
    EXPECT_EQ(m->Atom(5).Neighbours[1], 1);
    // The hydrogen was in the first slot of C1 as atom 2; as atom 5 it comes after C3, in the
    // second slot.
    EXPECT_EQ(m->Atom(1).Neighbours[2], 5);
    EXPECT_EQ(m->Atom(6).Neighbours[1], 7) << "the other molecule is untouched";
}

}  // namespace
}  // namespace PropertyEngine
