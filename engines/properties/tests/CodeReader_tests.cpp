/*
 * Checks the reader that turns a canonical code, an array of 16-bit words, back into a molecule.
 * Some tests make the code from a molfile structure, rebuild a molecule from it and encode that
 * again; others feed hand-written codes whose words are set one by one. The fixture's molecule m
 * supplies the encoded structures, while the reader works on separate CMolUnit objects, because it
 * refuses an object that already holds atoms. Those objects need Create before use and Destroy
 * afterwards.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::MolAtom;
using testing::MolBond;

// The charge argument is the molfile charge code, not the charge itself: 3 stands for +1 and 5 for
// -1, as in the charge-separated nitromethane below.
MolAtom A(char const* symbol, int charge = 0) { return MolAtom{symbol, charge}; }

struct Structure {
    char const* what;
    std::vector<MolAtom> atoms;
    std::vector<MolBond> bonds;
};

class CodeReader : public testing::EngineTables {
protected:
    // The code as the measured-value lookup makes it, of the molecule in unit.
    static Owned<CanonicalCode> CodeOf(CMolUnit& unit)
    {
        // The order matters: hydrogens are added first, then moved behind the heavy atoms, then
        // the attributes are computed, and the code is built from them last. The flag failed
        // starts as true, so the hydrogen step must clear it for the test to pass; error starts as
        // 1 for the same reason.
        EXPECT_GE(unit.Addhydrogens_2d(1), 0);
        bool failed = true;
        unit.H_atoms_in_the_end(1, failed);
        EXPECT_FALSE(failed);
        Owned<CanonicalCode> code;
        unit.Molecularatributes(1, code, failed);
        EXPECT_FALSE(failed);
        int16_t error = 1;
        unit.Canonicalcodeformolecule(1, 1, code, error);
        EXPECT_EQ(error, 0);
        return code;
    }

    Owned<CanonicalCode> CodeOf(Structure const& s)
    {
        // The fixture's molecule is emptied between structures, so the one just read is molecule
        // 1, the number the encoding steps are given.
        m->Destroy();
        m->Create();
        EXPECT_TRUE(Read(testing::Molfile(s.atoms, s.bonds)));
        return CodeOf(*m);
    }

    // A code of the given words from position 1; the rest 0.
    static CanonicalCode Code(std::vector<int16_t> const& words)
    {
        CanonicalCode code{};
        for (size_t i = 0; i < words.size(); ++i)
            code[i + 1] = words[i];
        return code;
    }

    // Header words 1..30 (n atoms, counts at the given positions), then the body.
    static CanonicalCode Code(int16_t n, std::vector<std::pair<int, int16_t>> const& header,
                              std::vector<int16_t> const& body)
    {
        std::vector<int16_t> words(30, 0);
        words[0] = n;
        // Header positions count from 1 but the vector from 0: {29, 1} is stored in words[28] and
        // ends up in code[29]. The body follows the 30 header words and so begins at position 31.
        for (auto [position, value] : header)
            words[static_cast<size_t>(position - 1)] = value;
        words.insert(words.end(), body.begin(), body.end());
        return Code(words);
    }

    // Atom types in atom order, starting with atom 1, so a whole molecule can be compared with one
    // expected list.
    std::vector<int16_t> Types(CBaseFunc const& s) const
    {
        std::vector<int16_t> types;
        for (int16_t i = 1; i <= s.NumberOfAtoms; ++i)
            types.push_back(s.Atom(i).AtomType);
        return types;
    }
};

TEST_F(CodeReader, CodeOfTheReadStructureIsTheCodeItWasReadFrom)
{
    // Bonds are written as first atom, second atom and molfile order. A missing order means a
    // single bond, and 4 marks an aromatic one.
    std::vector<Structure> const structures = {
        {"ethanol", {A("C"), A("C"), A("O")}, {{1, 2}, {2, 3}}},
        {"acetic acid", {A("C"), A("C"), A("O"), A("O")}, {{1, 2}, {2, 3, 2}, {2, 4}}},
        {"toluene",
         {A("C"), A("C"), A("C"), A("C"), A("C"), A("C"), A("C")},
         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7}}},
        {"pyridine",
         {A("N"), A("C"), A("C"), A("C"), A("C"), A("C")},
         {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}}},
        {"2-chlorocyclohexanone",
         {A("C"), A("C"), A("C"), A("C"), A("C"), A("C"), A("O"), A("Cl")},
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7, 2}, {2, 8}}},
        {"3-bromothiophene",
         {A("S"), A("C"), A("C"), A("C"), A("C"), A("Br")},
         {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5, 2}, {5, 1}, {3, 6}}},
        {"acetonitrile", {A("C"), A("C"), A("N")}, {{1, 2}, {2, 3, 3}}},
        {"N-methylacetamide", {A("C"), A("C"), A("O"), A("N"), A("C")}, {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}}},
        {"tetramethylammonium: the charge block",
         {A("N", 3), A("C"), A("C"), A("C"), A("C")},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"nitromethane, charges separated", {A("C"), A("N", 3), A("O"), A("O", 5)}, {{1, 2}, {2, 3, 2}, {2, 4}}},
        {"tetrachlorosilane: the element block",
         {A("Si"), A("Cl"), A("Cl"), A("Cl"), A("Cl")},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"trifluoroiodomethane", {A("C"), A("F"), A("F"), A("F"), A("I")}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
    };
    for (Structure const& s : structures) {
        SCOPED_TRACE(s.what);
        // The code lists heavy atoms, so the rebuilt molecule has no hydrogens until CodeOf adds
        // them for the second encoding. Equal codes therefore also show that the types and bonds
        // read back lead to the same hydrogens.
        Owned<CanonicalCode> const code = CodeOf(s);
        CMolUnit back;
        back.Create();
        ASSERT_TRUE(back.Preparestructurefromcanonicalcode(*code));
        EXPECT_EQ(back.NumberOfMolecules, 1);
        EXPECT_EQ(back.NumberOfAtoms, (*code)[1]) << "heavy atoms only";
        Owned<CanonicalCode> const again = CodeOf(back);
        // The whole arrays are compared, unused trailing words included.
        EXPECT_EQ(std::vector<int16_t>(again->begin(), again->end()), std::vector<int16_t>(code->begin(), code->end()));
        back.Destroy();
    }
}

TEST_F(CodeReader, ChargesAreInCodeReadsBitZeroOfWord29Only)
{
    EXPECT_TRUE(CBaseFunc::Charges_are_in_code(*CodeOf({"ammonium", {A("N", 3), A("C")}, {{1, 2}}})));
    EXPECT_FALSE(CBaseFunc::Charges_are_in_code(*CodeOf({"methylamine", {A("N"), A("C")}, {{1, 2}}})));
    // Word 29 holds flags: the value 2 has bit 1 set but not bit 0, so it does not announce
    // charges, while 3 has both and does.
    EXPECT_FALSE(CBaseFunc::Charges_are_in_code(Code(1, {{29, 2}}, {255})));
    EXPECT_TRUE(CBaseFunc::Charges_are_in_code(Code(1, {{29, 3}}, {255})));
}

TEST_F(CodeReader, TypesFromElementsAndCodeBonds)
{
    struct CodeReaderCase {
        char const* what;
        CanonicalCode code;
        std::vector<int16_t> types;
        std::vector<int16_t> first_bonds;  // BondOrders[1] of each atom
    };
    // Word 12 is the number of bonds and word 12+t the number of bonds of code type t; the body
    // lists the atom pairs in that type order. In the charged nitro case words 13, 14 and 18 give
    // one bond each of types 1, 2 and 6, which are 1-2, 2-3 and 2-4. Then word 3 makes atom 2
    // nitrogen, and word 4 makes atoms 3 and 4 oxygen. The block opened by 251 pairs 101 with atom
    // 2 and 99 with atom 4: charge plus 100. 255 ends the code.
    std::vector<CodeReaderCase> const cases = {
        {"one carbon", Code(1, {{2, 1}}, {255}), {1}, {0}},
        {"benzene from aromatic code bonds: C2 atoms joined by single bonds",
         Code(6, {{2, 6}, {12, 6}, {16, 6}}, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 255}),
         {6, 6, 6, 6, 6, 6},
         {1, 1, 1, 1, 1, 1}},
        {"iron by the element block", Code(1, {{11, 1}}, {252, 26, 1, 255}), {29}, {0}},
        {"a bond of code type 7 stands with bond type 0",
         Code(2, {{2, 2}, {12, 1}, {19, 1}}, {1, 2, 255}),
         {1, 1},
         {0, 0}},
        // N(+)(=O)O(-) bound to C: 1 C, 2 N, 3 O (double), 4 O (delocalized).
        {"charged nitro group",
         Code(4, {{2, 1}, {3, 1}, {4, 2}, {12, 3}, {13, 1}, {14, 1}, {18, 1}, {29, 1}},
              {1, 2, 2, 3, 2, 4, 2, 3, 4, 251, 101, 2, 99, 4, 255}),
         {1, 37, 8, 42},
         {1, 1, 2, 1}},
        {"uncharged nitro group with two delocalized bonds",
         Code(4, {{2, 1}, {3, 1}, {4, 2}, {12, 3}, {13, 1}, {18, 2}}, {1, 2, 2, 3, 2, 4, 2, 3, 4, 255}),
         {1, 13, 8, 8},
         {1, 1, 2, 2}},
    };
    for (CodeReaderCase const& c : cases) {
        SCOPED_TRACE(c.what);
        CMolUnit s;
        s.Create();
        ASSERT_TRUE(s.Preparestructurefromcanonicalcode(c.code));
        EXPECT_EQ(Types(s), c.types);
        std::vector<int16_t> bonds;
        // Slot 1 is the first neighbour; an atom without bonds leaves 0 there.
        for (int16_t i = 1; i <= s.NumberOfAtoms; ++i)
            bonds.push_back(s.Atom(i).BondOrders[1]);
        EXPECT_EQ(bonds, c.first_bonds);
        s.Destroy();
    }
}

TEST_F(CodeReader, BlocksAndTheTwoMarkerSearches)
{
    // A charge block directly followed by an element block: 1 N(+), 2 Si, bond 1-2.
    CanonicalCode const adjacent =
        Code(2, {{3, 1}, {11, 1}, {12, 1}, {13, 1}, {29, 1}}, {1, 2, 1, 251, 101, 1, 252, 14, 2, 255});
    // The same blocks with a stray word before each marker.
    CanonicalCode const apart =
        Code(2, {{3, 1}, {11, 1}, {12, 1}, {13, 1}, {29, 1}}, {1, 2, 1, 253, 251, 101, 1, 253, 252, 14, 2, 255});

    CMolUnit s;
    s.Create();
    // The table reader is called directly here, so the arrays it fills must be allocated first.
    // Atom 2 then gets the mark 99, which the code does not contain, to show whether the reader
    // touches it.
    s.Newarrayforcode();
    (*s.Charge_mark)[2] = 99;
    ASSERT_TRUE(s.Creation_of_top_table_from_code(adjacent));
    EXPECT_EQ((*s.Charge_mark)[1], 101);
    EXPECT_EQ((*s.Charge_mark)[2], 99) << "the table reader keeps the other marks";
    EXPECT_EQ((*s.Heavy_element)[1], 7);
    EXPECT_EQ((*s.Heavy_element)[2], 14);
    EXPECT_EQ(s.Number_of_charged_atoms, 1);

    (*s.Charge_mark)[1] = 0;
    // The stray 253 hides both blocks from this reader, so atom 2 falls back to carbon, element 6,
    // instead of 14.
    ASSERT_TRUE(s.Creation_of_top_table_from_code(apart));
    EXPECT_EQ((*s.Charge_mark)[1], 0) << "only the word right after the body is examined";
    EXPECT_EQ((*s.Heavy_element)[2], 6);

    // The structure reader looks further and finds the element block behind the stray word. Its
    // success also shows that the two table reads above added no atoms, since an object holding
    // atoms would be refused.
    ASSERT_TRUE(s.Preparestructurefromcanonicalcode(apart));
    EXPECT_EQ((*s.Charge_mark)[2], 0) << "the structure reader clears the marks first";
    EXPECT_EQ(Types(s), (std::vector<int16_t>{14, 32}));
    EXPECT_EQ(s.Atom(2).Element, 14);
    s.Destroy();
}

TEST_F(CodeReader, CodesOutsideTheirLimitsAreRefused)
{
    struct CodeReaderCase {
        char const* what;
        CanonicalCode code;
    };
    // Each code breaks one limit. For example, 800 bonds need 1600 words after the 30 header
    // words, and nine bonds at atom 1 exceed the neighbours it can hold.
    std::vector<CodeReaderCase> const cases = {
        {"101 atoms", Code(101, {}, {255})},
        {"a bond to atom 0", Code(2, {{12, 1}, {13, 1}}, {1, 0, 255})},
        {"a bond beyond the atoms", Code(2, {{12, 1}, {13, 1}}, {1, 3, 255})},
        {"nine bonds at one atom",
         Code(10, {{12, 9}, {13, 9}}, {1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 255})},
        {"an element-class atom beyond the atoms", Code(1, {{3, 1}}, {2, 255})},
        {"a charge on atom 5 of 1", Code(1, {{29, 1}}, {251, 101, 5, 255})},
        {"bond lists running past the last position", Code(2, {{12, 800}, {13, 800}}, {})},
    };
    for (CodeReaderCase const& c : cases) {
        SCOPED_TRACE(c.what);
        CMolUnit s;
        s.Create();
        EXPECT_FALSE(s.Preparestructurefromcanonicalcode(c.code));
        // A refusal must not leave a partly built molecule behind.
        EXPECT_EQ(s.NumberOfAtoms, 0);
        s.Destroy();
    }

    // An object that already holds atoms is not overwritten.
    CMolUnit s;
    s.Create();
    testing::AddMolecule(s, {{6, 1}});
    EXPECT_FALSE(s.Preparestructurefromcanonicalcode(Code(1, {{2, 1}}, {255})));
    EXPECT_EQ(s.NumberOfAtoms, 1);
    s.Destroy();
}

}  // namespace
}  // namespace PropertyEngine
