/*
 * Checks the texts that the Wm116g coders give for atoms and groups in small molecules written as
 * type names and links. Texts() asks for the fragments of carbons and nitrogens first, then for
 * the codes of the heavy atoms still unmarked. The two passes share the Mark field of the atoms,
 * which a fragment call sets on what it covers and the second pass reads. The remaining tests ask
 * one coder about one atom, or look at the marks directly.
 */
#include "TypedMoleculeBuilder.h"
#include "Wm116c.h"
#include "Wm116g.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::AddTyped;
using testing::kAromaticSix;
using testing::kKekuleSix;
using testing::Link;
using testing::NewMolecule;
using testing::PrepareWorkingCodes;
using testing::Ring;

std::string const kNo = Wm116g::kNoCode;
// A code is the element symbol padded to four places, then for each neighbour a bond digit and a
// letter or two for what sits there. This carbon has one single bond to a heavy atom and three to
// hydrogens. The padding is part of the text, and a ring atom has a star in the fourth place, as
// in "C  *1A1H2A".
std::string const kMethyl = "C   1A1H1H1H";

class KlopmanCodes : public testing::TypedMoleculeTest {
protected:
    void SetUp() override
    {
        TypedMoleculeTest::SetUp();
        m_ = NewMolecule();
    }

    // The working codes depend on the bonds, so they are prepared after the links are in. m_ is
    // not replaced here; a test that builds several molecules assigns a fresh one first, so that
    // the atom numbers in its links start at 1 again.
    void Build(std::string const& types, std::vector<Link> const& links)
    {
        AddTyped(*m_, types, links);
        PrepareWorkingCodes(*m_, 1);
    }

    // Type 4 is hydrogen; any other type counts as heavy.
    bool Heavy(int16_t a) const { return m_->Atom(a).AtomType != 4; }

    // Elements 6, 7, 8, 15 and 16 have their own coder and the rest fall to the halogen coder. A
    // hydrogen would land there too, so callers leave hydrogens out.
    std::string Atom_code(int16_t a) const
    {
        switch (Wm116c::Element_of(*m_, a)) {
        case 6:
            return Wm116g::Code_klop_c(*m_, 1, a);
        case 7:
            return Wm116g::Code_klop_n(*m_, 1, a);
        case 8:
            return Wm116g::Code_klop_o(*m_, 1, a);
        case 15:
            return Wm116g::Code_klop_p(*m_, 1, a);
        case 16:
            return Wm116g::Code_klop_s(*m_, 1, a);
        default:
            return Wm116g::Code_klop_halogens(*m_, 1, a);
        }
    }

    // The texts the Klopman sum looks up: the fragments of the carbons and nitrogens, then the
    // atom codes of the heavy atoms that no fragment covers.
    std::vector<std::string> Texts()
    {
        // The marks must be zero before the first fragment call. The second pass takes a nonzero
        // mark to mean that a fragment stands for the atom, so a leftover mark would drop that
        // atom's code from the list.
        std::vector<std::string> texts;
        for (int16_t a = 1; a <= m_->NumberOfAtoms; ++a)
            m_->Atom(a).Mark = 0;
        for (int16_t a = 1; a <= m_->NumberOfAtoms; ++a) {
            if (!Heavy(a))
                continue;
            // The fragment is asked for whether or not the atom is already marked. Acetylene
            // therefore yields "-C:::CH" twice, once from each carbon.
            int16_t const e = Wm116c::Element_of(*m_, a);
            std::string const t = e == 6 ? Wm116g::Fragment_klop_c(*m_, 1, a)
                : e == 7                 ? Wm116g::Fragment_klop_n(*m_, 1, a)
                                         : kNo;
            if (t != kNo)
                texts.push_back(t);
        }
        // The fragment loop has to finish first, because a later atom can cover an earlier one. In
        // 1,3-dimethylurea nitrogen 2 has no fragment of its own, then carbon 3 marks it together
        // with oxygen 4, which leaves codes for atoms 1, 5 and 6.
        for (int16_t a = 1; a <= m_->NumberOfAtoms; ++a)
            if (Heavy(a) && !m_->Atom(a).Mark)
                texts.push_back(Atom_code(a));
        return texts;
    }

    std::unique_ptr<CMolUnit> m_;
};

// Whole molecules, hydrogens explicit: fragments first, then the atom codes of what they leave.
TEST_F(KlopmanCodes, FragmentsAndCodesOfSmallMolecules)
{
    // A link is two atom numbers and a bond order, single when left out. The texts are compared in
    // order, fragments by atom number and then codes by atom number, so renumbering a molecule can
    // change its expected list.
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        std::vector<std::string> texts;
    };
    // Some entries that look like atom codes come from the fragment pass: nitromethane lists "N
    // 1A6O6O" ahead of its methyl although the nitrogen is atom 2. The digit 6 is the nitro bond
    // code, and a percent sign replaces A where a group hangs on an aromatic ring. A hydroxyl code
    // can end with the kind of carbon, as CP in methanol and CT in tert-butanol.
    std::vector<Case> const cases = {
        {"acetic acid: the carboxyl covers both oxygens",
         "C3 C2 O2 O3 H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {1, 6}, {1, 7}, {1, 8}},
         {"-(C=O)-O-H", kMethyl}},
        {"methyl acetate",
         "C3 C2 O2 O3 C3 H H H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {1, 6}, {1, 7}, {1, 8}, {5, 9}, {5, 10}, {5, 11}},
         {"-(C=O)-O-", kMethyl, kMethyl}},
        {"formic acid: the hydrogen test comes first",
         "C2 O2 O3 H H",
         {{1, 2, 2}, {1, 3}, {3, 4}, {1, 5}},
         {"-(C=O)-H", "O   1H1CS"}},
        {"acetamide: the amide nitrogen goes with the carbonyl",
         "C3 C2 O2 NAM H H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {4, 6}, {1, 7}, {1, 8}, {1, 9}},
         {"-(C=O)-NH2", kMethyl}},
        {"N,N-dimethylacetamide",
         "C3 C2 O2 NAM C3 C3 H H H H H H H H H",
         {{1, 2},
          {2, 3, 2},
          {2, 4},
          {4, 5},
          {4, 6},
          {1, 7},
          {1, 8},
          {1, 9},
          {5, 10},
          {5, 11},
          {5, 12},
          {6, 13},
          {6, 14},
          {6, 15}},
         {"-(C=O)-N<", kMethyl, kMethyl, kMethyl}},
        {"urea: two NH2 groups leave the carbonyl alone",
         "NAM C2 O2 NAM H H H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {1, 5}, {1, 6}, {4, 7}, {4, 8}},
         {">C=O", "N   1A1H1H", "N   1A1H1H"}},
        {"1,3-dimethylurea: the first NH is covered",
         "C3 NAM C2 O2 NAM C3 H H H H H H H H",
         {{1, 2},
          {2, 3},
          {3, 4, 2},
          {3, 5},
          {5, 6},
          {2, 7},
          {5, 8},
          {1, 9},
          {1, 10},
          {1, 11},
          {6, 12},
          {6, 13},
          {6, 14}},
         {"-(C=O)-NH-", kMethyl, "N   1A1A1H", kMethyl}},
        {"propyne: the middle carbon covers the terminal one",
         "C3 C1 C1 H H H H",
         {{1, 2}, {2, 3, 3}, {3, 4}, {1, 5}, {1, 6}, {1, 7}},
         {"-C:::CH", kMethyl}},
        {"acetylene", "C1 C1 H H", {{1, 2, 3}, {1, 3}, {2, 4}}, {"-C:::CH", "-C:::CH"}},
        {"acetonitrile", "C3 C1 N1 H H H", {{1, 2}, {2, 3, 3}, {1, 4}, {1, 5}, {1, 6}}, {"-C:::N", kMethyl}},
        {"nitromethane",
         "C3 NPL3 O2 O2 H H H",
         {{1, 2}, {2, 3, 2}, {2, 4, 2}, {1, 5}, {1, 6}, {1, 7}},
         {"N   1A6O6O", kMethyl}},
        {"methylamine", "C3 N3 H H H H H", {{1, 2}, {2, 3}, {2, 4}, {1, 5}, {1, 6}, {1, 7}}, {"-NH2(p)", kMethyl}},
        {"isopropylamine",
         "C3 C3 C3 N3 H H H H H H H H H",
         {{1, 2}, {2, 3}, {2, 4}, {2, 5}, {4, 6}, {4, 7}, {1, 8}, {1, 9}, {1, 10}, {3, 11}, {3, 12}, {3, 13}},
         {"-NH2(s,t)", kMethyl, "C   1A1A1A1H", kMethyl}},
        {"dimethylamine",
         "C3 N3 C3 H H H H H H H",
         {{1, 2}, {2, 3}, {2, 4}, {1, 5}, {1, 6}, {1, 7}, {3, 8}, {3, 9}, {3, 10}},
         {kMethyl, "N   1A1A1H", kMethyl}},
        {"methanol", "C3 O3 H H H H", {{1, 2}, {2, 3}, {1, 4}, {1, 5}, {1, 6}}, {kMethyl, "O   1H1CP"}},
        {"tert-butanol",
         "C3 C3 C3 C3 O3 H H H H H H H H H H",
         {{1, 2},
          {1, 3},
          {1, 4},
          {1, 5},
          {5, 6},
          {2, 7},
          {2, 8},
          {2, 9},
          {3, 10},
          {3, 11},
          {3, 12},
          {4, 13},
          {4, 14},
          {4, 15}},
         {"C   1A1A1A1A", kMethyl, kMethyl, kMethyl, "O   1H1CT"}},
        {"water", "O3 H H", {{1, 2}, {1, 3}}, {"O   1A1H"}},
        {"benzene: the aromatic code is rewritten", "CAR CAR CAR CAR CAR CAR H H H H H H",
         Ring(kAromaticSix, {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}}),
         std::vector<std::string>(6, "C  *1A1H2A")},
        {"benzoic acid",
         "CAR CAR CAR CAR CAR CAR C2 O2 O3 H H H H H H",
         Ring(kKekuleSix, {{1, 7}, {7, 8, 2}, {7, 9}, {9, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}}),
         {"%-(C=O)-O-H", "C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A"}},
        {"nitrobenzene",
         "CAR CAR CAR CAR CAR CAR NPL3 O2 O2 H H H H H",
         Ring(kAromaticSix, {{1, 7}, {7, 8, 2}, {7, 9, 2}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}),
         {"N   1%6O6O", "C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A"}},
        {"aniline",
         "CAR CAR CAR CAR CAR CAR N3 H H H H H H H",
         Ring(kKekuleSix, {{1, 7}, {7, 8}, {7, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}}),
         {"N   1%1H1H", "C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A"}},
        {"benzonitrile: chain nitrile beside the ring",
         "CAR CAR CAR CAR CAR CAR C1 N1 H H H H H",
         Ring(kKekuleSix, {{1, 7}, {7, 8, 3}, {2, 9}, {3, 10}, {4, 11}, {5, 12}, {6, 13}}),
         {"%C:::N", "C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A"}},
        {"pyridine",
         "NAR CAR CAR CAR CAR CAR H H H H H",
         Ring(kKekuleSix, {{2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}}),
         {"N  *1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A"}},
        {"pyrrole",
         "CAR CAR CAR CAR H H H H H NPL3",
         {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 10}, {10, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {9, 10}},
         {"C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1H2A", "N  *1A1A1H"}},
        {"phenol and chlorobenzene in one ring",
         "CAR CAR CAR CAR CAR CAR O3 H CL H H H H",
         Ring(kKekuleSix, {{1, 7}, {7, 8}, {4, 9}, {2, 10}, {3, 11}, {5, 12}, {6, 13}}),
         {"C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "C  *1A1A2A", "C  *1A1H2A", "C  *1A1H2A", "O   1%1H", "Cl  1%"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_ = NewMolecule();
        Build(c.types, c.links);
        EXPECT_EQ(Texts(), c.texts);
    }
}

// One coder at one atom, for the cases where the rule order or a type decides.
TEST_F(KlopmanCodes, SingleAtoms)
{
    // A row that leaves out the last field tests the atom code, and true asks for the fragment
    // instead. Some molecules omit hydrogens or whole groups, such as the methyls of trimethyl
    // phosphate, so the expected text describes the listed atoms, not the full compound.
    struct Case {
        char const* name;
        char const* types;
        std::vector<Link> links;
        int16_t atom;
        std::string expected;
        bool fragment = false;
    };
    // Many rows turn on one feature. An ester needs its second oxygen typed O3, so the O2 variant
    // falls back to ">C=O". In S=C=N the nitrogen costs the sulphur its code, while S=C=C keeps "S
    // 2A". Phosphorus codes show neither hydrogens nor rings, so phosphine and trimethylphosphine
    // share "P   1A1A1A".
    std::vector<Case> const cases = {
        {"gamma-butyrolactone: both ends in the ring",
         "C2 C3 C3 C3 O3 O2",
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 6, 2}},
         1,
         "-(C*=O)-O*-",
         true},
        {"cyclohexanone", "C2 C3 C3 C3 C3 C3 O2", Ring({1, 1, 1, 1, 1, 1}, {{1, 7, 2}}), 1, ">C*=O", true},
        {"thioacetamide: thiocarbonyl before carbonyl",
         "C3 C2 S2 NAM H H",
         {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {4, 6}},
         2,
         "-CS-",
         true},
        {"N-methylacetamide", "C3 C2 O2 NAM C3 H", {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {4, 6}}, 2, "-(C=O)-NH-", true},
        {"ester oxygen not O3: no ester", "C3 C2 O2 O2 C3", {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}}, 2, ">C=O", true},
        {"nitrosobenzene-like: two-connected N=O", "C3 N2 O2", {{1, 2}, {2, 3, 2}}, 2, "-NO", true},
        {"imine nitrogen: no fragment", "C2 N2 C3 H", {{1, 2, 2}, {2, 3}, {1, 4}}, 2, kNo, true},
        {"imine nitrogen code", "C2 N2 C3 H", {{1, 2, 2}, {2, 3}, {1, 4}}, 2, "N   1A2A"},
        {"ring and chain oxygens alike but for the flag", "C3 C3 C3 C3 O3", Ring({1, 1, 1, 1, 1}), 5, "O  *1A1A"},
        {"isopropanol oxygen", "C3 C3 C3 O3 H H", {{1, 2}, {2, 3}, {2, 4}, {4, 5}, {2, 6}}, 4, "O   1H1CS"},
        {"enol oxygen on =CH-", "C2 C2 O3 H H", {{1, 2, 2}, {2, 3}, {3, 4}, {2, 5}}, 3, "O   1H1CS"},
        {"hydroxy on a triple-bonded carbon", "C1 C1 O3 H", {{1, 2, 3}, {2, 3}, {3, 4}}, 3, "O   1A1H"},
        {"chloromethane", "C3 CL", {{1, 2}}, 2, "Cl  1A"},
        {"iodine on nitrogen", "N3 I", {{1, 2}}, 2, "I   1A"},
        {"isolated bromine", "BR", {}, 1, kNo},
        {"dimethyl sulfide", "C3 S3 C3", {{1, 2}, {2, 3}}, 2, "S   1A1A"},
        {"methanethiol", "C3 S3 H", {{1, 2}, {2, 3}}, 2, "S   1A1H"},
        {"hydrogen sulfide", "S3 H H", {{1, 2}, {1, 3}}, 1, "S   1H1H"},
        {"thiolane", "C3 C3 C3 C3 S3", Ring({1, 1, 1, 1, 1}), 5, "S  *1A1A"},
        {"thiophene: aromatic bonds count as single",
         "CAR CAR CAR CAR S3",
         {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 5}, {5, 1}},
         5,
         "S  *1A1A"},
        {"dimethyl sulfone", "SO2 O2 O2 C3 C3", {{1, 2, 2}, {1, 3, 2}, {1, 4}, {1, 5}}, 1, "S   1A1A2O2O"},
        {"thione sulphur", "S2 C2 C3 C3", {{1, 2, 2}, {2, 3}, {2, 4}}, 1, "S   2A"},
        {"isothiocyanate sulphur has no code", "S2 C22 N2 C3", {{1, 2, 2}, {2, 3, 2}, {3, 4}}, 1, kNo},
        {"S=C=C keeps its code", "S2 C22 C2", {{1, 2, 2}, {2, 3, 2}}, 1, "S   2A"},
        {"trimethylphosphine", "P3 C3 C3 C3", {{1, 2}, {1, 3}, {1, 4}}, 1, "P   1A1A1A"},
        {"phosphine: hydrogens are any atoms here", "P3 H H H", {{1, 2}, {1, 3}, {1, 4}}, 1, "P   1A1A1A"},
        {"trimethyl phosphate", "P4 O2 O3 O3 O3", {{1, 2, 2}, {1, 3}, {1, 4}, {1, 5}}, 1, "P   1A1A1A2A"},
        {"phosphorus in a ring has no ring flag", "P3 C3 C3 C3 C3", Ring({1, 1, 1, 1, 1}), 1, "P   1A1A"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_ = NewMolecule();
        Build(c.types, c.links);
        // Whatever is not carbon goes to the nitrogen fragment coder, so a row flagged true has to
        // point at a carbon or a nitrogen.
        if (c.fragment) {
            int16_t const e = Wm116c::Element_of(*m_, c.atom);
            EXPECT_EQ(e == 6 ? Wm116g::Fragment_klop_c(*m_, 1, c.atom) : Wm116g::Fragment_klop_n(*m_, 1, c.atom),
                      c.expected);
        } else {
            EXPECT_EQ(Atom_code(c.atom), c.expected);
        }
    }
}

TEST_F(KlopmanCodes, CarbonylBetweenNHAndNDependsOnNeighbourOrder)
{
    // Trimethylurea: (CH3)2N-C(=O)-NH-CH3. Listed NH first the fragment ends "-NH"; listed
    // N first it is "-N<". Either way the first nitrogen is the one marked with the carbonyl.
    for (bool nh_first : {true, false}) {
        SCOPED_TRACE(nh_first ? "NH first" : "N first");
        m_ = NewMolecule();
        // 1 C2, 2 O2, 3 and 4 the nitrogens in the order asked, 5-7 methyls, 8 the NH hydrogen.
        std::vector<Link> links{{1, 2, 2}, {1, 3}, {1, 4}};
        // With NH first, atom 3 gets methyl 5 and hydrogen 8, and atom 4 gets methyls 6 and 7. The
        // other run swaps 3 and 4, and the hydrogen stays atom 8.
        int const nh = nh_first ? 3 : 4, n = nh_first ? 4 : 3;
        links.insert(links.end(), {{nh, 5}, {nh, 8}, {n, 6}, {n, 7}});
        Build("C2 O2 NAM NAM C3 C3 C3 H", links);
        for (int16_t a = 1; a <= m_->NumberOfAtoms; ++a)
            m_->Atom(a).Mark = 0;
        // "-(C=O)-NH" lacks the closing dash of the "-(C=O)-NH-" that N-methylacetamide gives, so
        // the two are different lookup texts.
        EXPECT_EQ(Wm116g::Fragment_klop_c(*m_, 1, 1), nh_first ? "-(C=O)-NH" : "-(C=O)-N<");
        std::vector<int> marks;
        for (int16_t a = 1; a <= 4; ++a)
            marks.push_back(m_->Atom(a).Mark);
        EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 0}));
    }
}

TEST_F(KlopmanCodes, NitroNeighbourIsMarkedWithoutAFragment)
{
    // A three-connected nitrogen with only one nitro-coded bond: no fragment, the oxygen marked.
    Build("C3 NPL3 O2 O3", {{1, 2}, {2, 3, 2}, {2, 4}});
    // The bond is recorded at both ends, so its code is written twice: slot 2 of the nitrogen is
    // oxygen 3, and slot 1 of that oxygen is the nitrogen. This has to follow Build, which fills
    // the slots from the links.
    m_->Atom(2).BondKinds[2] = 6;
    m_->Atom(3).BondKinds[1] = 6;
    EXPECT_EQ(Wm116g::Fragment_klop_n(*m_, 1, 2), kNo);
    // The call returns no text and still changes the molecule. Texts() would skip oxygen 3 in its
    // second pass because of this mark, while nitrogen 2 would still get a code.
    EXPECT_EQ(m_->Atom(3).Mark, 1);
    EXPECT_EQ(m_->Atom(2).Mark, 0);
}

}  // namespace
}  // namespace PropertyEngine
