/*
 * Runs the group contribution estimation on small molecules and compares its groups, sums, entries
 * and report text with values worked out independently. A test writes a structure as text, lets
 * the engine read it as molecule 1 and complete its hydrogens, then estimates. Results come back
 * through shared state: the entries of Wm01::Physchem_properties, the sums in Wm371 and the marks
 * left on the atoms. The order is therefore fixed: load, estimate, and only then look at entries
 * or ask for the code of an atom.
 */
#include "MolfileText.h"

#include "Fch_tab.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Wm370.h"
#include "Wm371.h"
#include "Wm373.h"
#include "Wm374.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::MolAtom;
using testing::MolBond;

// Heavy atoms as symbols separated by blanks; hydrogens are completed by the engine.
std::vector<MolAtom> Atoms(std::string const& symbols)
{
    static std::vector<std::string> pool;  // keeps the symbol texts alive for MolAtom
    std::vector<MolAtom> atoms;
    std::istringstream in(symbols);
    for (std::string s; in >> s;) {
        pool.push_back(s);
        // The pointer is filled in later, because a growing pool may move its strings and
        // invalidate pointers to their texts.
        atoms.push_back({nullptr});
    }
    // Texts of earlier calls stay in front: with three in the pool, a call for "C C" makes five
    // and starts at 5 - 2 = 3. The pointers hold until a later call adds to the pool, so the atoms
    // are to be used before that.
    size_t const base = pool.size() - atoms.size();
    for (size_t i = 0; i < atoms.size(); ++i)
        atoms[i].symbol = pool[base + i].c_str();
    return atoms;
}

// Joins atoms first to first + size - 1 in a cycle; the modulo leads the last bond back to first.
// With kekule set, every second bond is double: Ring(1, 6, 1) makes 1-2, 3-4 and 5-6 double. The
// size must then be even, since in a ring of five the first and last bonds would both be double
// and meet at first.
std::vector<MolBond> Ring(int first, int size, int kekule)
{
    std::vector<MolBond> bonds;
    for (int i = 0; i < size; ++i)
        bonds.push_back({first + i, first + (i + 1) % size, kekule && i % 2 == 0 ? 2 : 1});
    return bonds;
}

std::vector<MolBond> Join(std::vector<MolBond> a, std::vector<MolBond> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Thermodynamics : public testing::EngineTables {
protected:
    void SetUp() override
    {
        EngineTables::SetUp();
        Fch_tab::Initfchtab();
        Ownmenu::Assignmessages();
        // The heat capacity depends on this temperature; the 51.64 expected for ethane belongs to
        // it.
        Wm371::Actual_temperature = 298.15;
    }
    void TearDown() override
    {
        Ownmenu::Disposemessages();
        Fch_tab::Diposefchtab();
        EngineTables::TearDown();
    }

    // Reads the structure as molecule 1 and completes its hydrogens.
    void Load(std::string const& symbols, std::vector<MolBond> const& bonds)
    {
        // Empties the molecule first, so that the structure read next is molecule 1, the number
        // used throughout the tests.
        m->Delallatoms();
        ASSERT_TRUE(Read(testing::Molfile(Atoms(symbols), bonds))) << symbols;
        // A negative result reports a failed completion. A fatal check in this helper leaves only
        // Load, so the calling test still goes on.
        ASSERT_GE(m->Addhydrogens_2d(1), 0) << symbols;
    }

    int16_t Estimate()
    {
        // Starts at a value no test expects, so a run that sets no result cannot pass for success,
        // which is 0.
        int16_t result = -1;
        Wm373::Therm_data_estimation(*m, 1, result);
        return result;
    }

    // The code the estimation gives atom a (after Estimate): its group of the first pass, else
    // its one-atom code unless a group covers it.
    std::string GroupOf(int16_t a)
    {
        std::string code = Wm373::kNoCode;
        switch (m->Atom(a).Element) {
        case 6:
            code = Wm373::Fragment_c(*m, 1, a);
            break;
        case 7:
            code = Wm373::Fragment_n(*m, 1, a);
            break;
        case 8:
            code = Wm373::Fragment_o(*m, 1, a);
            break;
        case 15:
            code = Wm373::Fragment_p(*m, 1, a);
            break;
        case 16:
            code = Wm373::Fragment_s(*m, 1, a);
            break;
        default:
            break;
        }
        // Mark is read as the last estimation left it, which is why Estimate has to run before
        // this method.
        if (code != Wm373::kNoCode || m->Atom(a).Mark != 0)
            return code;  // a covered atom gets no code of its own
        switch (m->Atom(a).Element) {
        case 6:
            return Wm373::Code_c(*m, 1, a);
        case 7:
            return Wm373::Code_n(*m, 1, a);
        case 8:
            return Wm373::Code_o(*m, 1, a);
        case 9:
        case 17:
        case 35:
        case 53:
            return Wm373::Code_halogens(*m, 1, a);
        case 14:
            return Wm373::Code_si(*m, 1, a);
        default:
            return Wm373::Code_others(*m, 1, a);
        }
    }

    // Entries the tests read: 9 is Stein's boiling point, 10 Joback's, 11 to 13 the critical
    // temperature, pressure and volume, 14 the freezing point, 15 the heat of formation, 17 the
    // Gibbs energy and 18 the heat capacity. A StandardError of -1 marks a failed estimate, 0 an
    // error that was not estimated, and a positive value is the error itself.
    static Wm01::PhyschemEntry const& Entry(int e) { return (*Wm01::Physchem_properties)[e]; }
};

// Expected sums of a molecule from the groups a chemist finds in it, added up from the table.
struct Sums {
    // Fields that start above zero carry the constant their sum is added to; the others start at 0
    // because they are compared with bare sums of increments. Ethane's boiling point is 198.2 plus
    // two methyls of 23.58, or 245.36.
    double tb = 198.2, stein = 198.2, tc = 0, pc = 0, vc = 17.5, tf = 122.5, hf = 68.29, gf = 53.88, a = 0, b = 0,
           c = 0, d = 0;
};

Sums SumsOf(std::map<std::string, int> const& groups)
{
    Sums s;
    for (auto const& [code, count] : groups) {
        std::string padded = code;
        padded.resize(12, ' ');
        int const row = Wm371::Joback_row(padded);
        // Row 0 means the code is unknown: the test fails here, and the row is skipped so that its
        // contents do not blur the sums.
        EXPECT_NE(row, 0) << code;
        if (row == 0)
            continue;
        Wm371::Joback_group const& g = Wm371::Joback_data[row];
        s.tb += count * g.Tb_joback;
        s.stein += count * g.Tb_stein;
        s.tc += count * g.Tc;
        s.pc += count * g.Pc;
        s.vc += count * g.Vc;
        s.tf += count * g.Tf;
        s.hf += count * g.Hf;
        s.gf += count * g.Gf;
        s.a += count * g.Cp_a;
        s.b += count * g.Cp_b;
        s.c += count * g.Cp_c;
        s.d += count * g.Cp_d;
    }
    return s;
}

TEST_F(Thermodynamics, GroupsFoundInCommonMolecules)
{
    struct Case {
        char const* name;
        char const* atoms;
        std::vector<MolBond> bonds;
        std::map<std::string, int> groups;
    };
    // The groups must account for each heavy atom once. In acetone >C=O covers carbon and oxygen
    // together, so beside it only the two methyls count; in toluene five ring carbons carry a
    // hydrogen and one carries the methyl.
    std::vector<Case> const cases{
        {"ethanol", "C C O", {{1, 2}, {2, 3}}, {{"C   1A1H1H1H", 1}, {"C   1A1A1H1H", 1}, {"O   1H1CP", 1}}},
        {"acetone", "C C O C", {{1, 2}, {2, 3, 2}, {2, 4}}, {{"C   1A1H1H1H", 2}, {">C=O", 1}}},
        {"toluene",
         "C C C C C C C",
         Join(Ring(1, 6, 1), {{1, 7}}),
         {{"C  *1H4A4A", 5}, {"C  *1A4A4A", 1}, {"C   1A1H1H1H", 1}}},
        {"acetic acid", "C C O O", {{1, 2}, {2, 3, 2}, {2, 4}}, {{"C   1A1H1H1H", 1}, {"-(C=O)-O-H", 1}}},
        {"chlorobenzene",
         "C C C C C C Cl",
         Join(Ring(1, 6, 1), {{1, 7}}),
         {{"C  *1H4A4A", 5}, {"C  *1A4A4A", 1}, {"Cl  1%", 1}}},
        // The thiocarbonyl group covers its carbon, which adds nothing of its own.
        {"thioacetone", "C C S C", {{1, 2}, {2, 3, 2}, {2, 4}}, {{"C   1A1H1H1H", 2}, {">C=S", 1}}},
    };
    for (Case const& c : cases) {
        Load(c.atoms, c.bonds);
        ASSERT_EQ(Estimate(), 0) << c.name;
        Sums const s = SumsOf(c.groups);
        struct Pair {
            char const* what;
            double actual, expected;
        };
        // The engine may add the increments in another order than SumsOf, so the last bits can
        // differ. The tolerance is relative but not below 1e-12, which keeps sums near zero
        // comparable.
        for (Pair const& p : std::vector<Pair>{{"Tb", Entry(10).Value, s.tb},
                                               {"Tc", Wm371::Delta_t, s.tc},
                                               {"Pc", Wm371::Delta_p, s.pc},
                                               {"Vc", Entry(13).Value, s.vc},
                                               {"Tf", Entry(14).Value, s.tf},
                                               {"Hf", Entry(15).Value, s.hf},
                                               {"Gf", Entry(17).Value, s.gf},
                                               {"a", Wm371::A_coeff, s.a},
                                               {"d", Wm371::D_coeff, s.d}})
            EXPECT_NEAR(p.actual, p.expected, 1e-12 * std::max(1.0, std::fabs(p.expected))) << c.name << " " << p.what;
        EXPECT_EQ(Wm371::N_at, m->LastAtom(1)) << c.name;
    }
}

TEST_F(Thermodynamics, CodesOfSingleAtomsAndGroups)
{
    struct Case {
        char const* name;
        char const* atoms;
        std::vector<MolBond> bonds;
        int16_t atom;
        char const* code;
    };
    // A one-atom code has the element in two columns, a blank, then * for a ring atom or another
    // blank, and after that the neighbours, each as bond order and symbol. 4A is an aromatic bond,
    // and 1% a single bond to an aromatic ring, as in phenol. CP, CS and CT tell a primary,
    // secondary or tertiary carbon under an OH or chlorine, so propan-2-ol gives "O   1H1CS".
    std::vector<Case> const cases{
        {"benzene carbon", "C C C C C C", Ring(1, 6, 1), 1, "C  *1H4A4A"},
        {"allene middle carbon", "C C C", {{1, 2, 2}, {2, 3, 2}}, 2, "C   2A2A"},
        {"pyridine nitrogen", "N C C C C C", Ring(1, 6, 1), 1, "N  *4A4A"},
        {"propan-2-ol", "C C C O", {{1, 2}, {2, 3}, {2, 4}}, 4, "O   1H1CS"},
        {"tert-butanol", "C C C C O", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, 5, "O   1H1CT"},
        {"methanol", "C O", {{1, 2}}, 2, "O   1A1H"},
        {"phenol", "C C C C C C O", Join(Ring(1, 6, 1), {{1, 7}}), 7, "O   1%1H"},
        {"diethyl ether", "C C O C C", {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, 3, "O   1A1A"},
        {"tetrahydrofuran", "O C C C C", Ring(1, 5, 0), 1, "O  *1A1A"},
        {"chloromethane", "C Cl", {{1, 2}}, 2, "Cl  1A"},
        {"1-chloropropane", "C C C Cl", {{1, 2}, {2, 3}, {3, 4}}, 4, "Cl  1CP"},
        {"2-chloropropane", "C C C Cl", {{1, 2}, {2, 3}, {2, 4}}, 4, "Cl  1CS"},
        {"fluorobenzene", "C C C C C C F", Join(Ring(1, 6, 1), {{1, 7}}), 7, "F   1%"},
        {"acetaldehyde", "C C O", {{1, 2}, {2, 3, 2}}, 2, "-(C=O)-H"},
        {"cyclohexanone", "C C C C C C O", Join(Ring(1, 6, 0), {{1, 7, 2}}), 1, ">C*=O"},
        {"methyl acetate", "C C O O C", {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}}, 2, "-(C=O)-O-"},
        {"acetamide", "C C O N", {{1, 2}, {2, 3, 2}, {2, 4}}, 2, "-(C=O)-NH2"},
        {"N-methylacetamide", "C C O N C", {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}}, 2, "-(C=O)-NH-"},
        {"N,N-dimethylacetamide", "C C O N C C", {{1, 2}, {2, 3, 2}, {2, 4}, {4, 5}, {4, 6}}, 2, "-(C=O)-N<"},
        {"2-pyrrolidone", "C N C C C O", Join(Ring(1, 5, 0), {{1, 6, 2}}), 1, "-(C*=O)-N*H-"},
        {"acetonitrile", "C C N", {{1, 2}, {2, 3, 3}}, 3, "A-CN"},
        {"benzonitrile", "N C C C C C C C", Join(Ring(3, 6, 1), {{1, 2, 3}, {2, 3}}), 1, "Ar-CN"},
        {"nitrosamine", "C N C N O", {{1, 2}, {2, 3}, {2, 4}, {4, 5, 2}}, 2, ">NNO"},
        {"aniline", "C C C C C C N", Join(Ring(1, 6, 1), {{1, 7}}), 7, "N   1%1H1H"},
        {"methyl hydroperoxide", "C O O", {{1, 2}, {2, 3}}, 2, "-OOH"},
        {"dimethyl sulfide", "C S C", {{1, 2}, {2, 3}}, 2, "S   1A1A"},
        {"ethanethiol", "C C S", {{1, 2}, {2, 3}}, 3, "S   1A1H"},
        {"thiophenol", "C C C C C C S", Join(Ring(1, 6, 1), {{1, 7}}), 7, "S   1%1H"},
        {"thiophene", "S C C C C", {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5, 2}, {5, 1}}, 1, "S  *1A1A"},
        {"dimethyl sulfoxide", "C S C O", {{1, 2}, {2, 3}, {2, 4, 2}}, 2, "S   1A1A2O"},
        {"dimethyl sulfone", "C S C O O", {{1, 2}, {2, 3}, {2, 4, 2}, {2, 5, 2}}, 2, "S   1A1A2O2O"},
        {"trimethylsilane", "Si C C C", {{1, 2}, {1, 3}, {1, 4}}, 1, "Si  1A1A1A1H"},
        // The completion gives this boron a hydrogen, which its code writes like any neighbour.
        {"trimethylborane", "B C C C", {{1, 2}, {1, 3}, {1, 4}}, 1, "B   1A1A1A1A"},
        {"dimethyl selenide", "C Se C", {{1, 2}, {2, 3}}, 2, "Se  1A1A"},
        {"butyrolactone", "O C C C C O", Join(Ring(1, 5, 0), {{2, 6, 2}}), 2, "-(C*=O)-O*-"},
        {"N-methylpyrrolidone", "N C C C C O C", Join(Ring(1, 5, 0), {{2, 6, 2}, {1, 7}}), 2, "-(C*=O)-N*<"},
        {"thioacetone", "C C S C", {{1, 2}, {2, 3, 2}, {2, 4}}, 3, ">C=S"},
        {"azomethane", "C N N C", {{1, 2}, {2, 3, 2}, {3, 4}}, 2, "-N=N-"},
        {"triazene, end", "C N N N C", {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5}}, 2, "-N=N-NH-"},
        {"triazene, middle", "C N N N C", {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5}}, 3, "-N=N-"},
        {"2-pyrazoline", "N N C C C", {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5}, {5, 1}}, 2, "=N(*)-N(*)H-"},
        {"2-methyl-2-imidazoline",
         "N C N C C C",
         {{1, 2}, {2, 3, 2}, {3, 4}, {4, 5}, {5, 1}, {2, 6}},
         3,
         "-N*=C*-N*H-"},
        {"N,N-dimethylhydroxylamine", "C N C O", {{1, 2}, {2, 3}, {2, 4}}, 2, ">NOH"},
        {"trimethylphosphine", "P C C C", {{1, 2}, {1, 3}, {1, 4}}, 1, "P   1A1A1A"},
        {"methyl dimethylphosphinite", "P C C O C", {{1, 2}, {1, 3}, {1, 4}, {4, 5}}, 1, "P   1A1A1O"},
        {"tetramethyltin", "Sn C C C C", {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, 1, "Sn  1A1A1A1A"},
        {"1,1-dimethylsilolane", "Si C C C C C C", Join(Ring(1, 5, 0), {{1, 6}, {1, 7}}), 1, "Si *1A1A1A1A"},
        // A ring sulfone is no group of the table, and not a missing one either.
        {"sulfolane", "S C C C C O O", Join(Ring(1, 5, 0), {{1, 6, 2}, {1, 7, 2}}), 1, Wm373::kNoCode},
    };
    for (Case const& c : cases) {
        Load(c.atoms, c.bonds);
        // Estimate comes first, for the marks GroupOf reads. Its result is checked only where no
        // code is expected: for sulfolane kNoCode must still go with 0, not with the 3 of a
        // missing group.
        int16_t const result = Estimate();
        EXPECT_EQ(GroupOf(c.atom), c.code) << c.name;
        if (std::string(c.code) == Wm373::kNoCode) {
            EXPECT_EQ(result, 0) << c.name;
        }
    }
}

TEST_F(Thermodynamics, NeighbourCodesSortByCharacterCode)
{
    // Slot 0 is unused and slots 1 to 6 are sorted. By character code an empty text comes first,
    // then the digit decides, and A precedes H, which puts 1A before 1H.
    std::array<std::string, kMaxNeighbours + 1> codes{"", "4A", "1H", "", "3A", "2A", "1A"};
    Wm373::Chain_sequence(6, codes);
    EXPECT_EQ((std::vector<std::string>(codes.begin() + 1, codes.begin() + 7)),
              (std::vector<std::string>{"", "1A", "1H", "2A", "3A", "4A"}));
}

TEST_F(Thermodynamics, EthaneByTheMethodsArithmetic)
{
    Load("C C", {{1, 2}});
    ASSERT_EQ(m->LastAtom(1), 8);
    (*Wm01::Physchem_properties)[16].Value = 7.0;
    ASSERT_EQ(Estimate(), 0);
    struct Expected {
        int entry;
        double value, tolerance, error;
    };
    // Worked for two methyls: the volume is 17.5 + 2 x 65 = 147.5 and the freezing point 122.5 - 2
    // x 5.1 = 112.3. The critical temperature divides the boiling point by 0.584 + 0.965 x 0.0282
    // - 0.0282 squared = 0.6104. It takes Stein's value, so 237.189 gives 388.57; Joback's 245.36
    // would give about 402.
    for (Expected const& e : std::vector<Expected>{
             {10, 245.36, 1e-9, 0.0},
             {9, 237.189, 5e-4, 20.4},
             {11, 388.57, 5e-3, 0.0},
             {12, 50.30, 5e-3, 0.0},
             {13, 147.5, 1e-9, 0.0},
             {14, 112.3, 1e-9, 25.0},
             {15, -84.61, 1e-9, 0.0},
             {17, -34.04, 1e-9, 0.0},
             {18, 51.64, 5e-3, 0.0},
         }) {
        EXPECT_NEAR(Entry(e.entry).Value, e.value, e.tolerance) << e.entry;
        EXPECT_EQ(Entry(e.entry).StandardError, e.error) << e.entry;
    }
    EXPECT_EQ(Wm371::Tb, Entry(9).Value);
    EXPECT_NEAR(Wm371::Delta_t, 0.0282, 1e-12);
    EXPECT_EQ(Wm371::N_at, 8);
    // The 7.0 was put there before the run, so a write to this entry would show.
    EXPECT_EQ(Entry(16).Value, 7.0) << "entry 16 is not the estimation's";
}

TEST_F(Thermodynamics, HighBoilingSumTakesTheLinearCorrection)
{
    // Stein's sum of ethane made 800 K: two methyls of 300.9 K each.
    Wm371::Joback_data[1].Tb_stein = 300.9;
    Load("C C", {{1, 2}});
    ASSERT_EQ(Estimate(), 0);
    // The sum is 198.2 + 2 x 300.9 = 800.0, and 800.0 + 282.7 - 416.72 gives 665.98. Ethane's own
    // sum is far lower and takes another correction.
    EXPECT_NEAR(Entry(9).Value, 800.0 + 282.7 - 0.5209 * 800.0, 1e-9);
    EXPECT_NEAR(Entry(9).Value, 665.98, 1e-9);
}

TEST_F(Thermodynamics, MissingIncrementsMarkOnlyTheirQuantities)
{
    // Allene: Stein has no increment for the middle carbon; the critical temperature builds on it.
    Load("C C C", {{1, 2, 2}, {2, 3, 2}});
    // A missing increment does not fail the run: the result stays 0, and only the quantities built
    // on it are marked with -1.
    ASSERT_EQ(Estimate(), 0);
    EXPECT_EQ(Entry(9).StandardError, -1.0);
    EXPECT_EQ(Entry(11).StandardError, -1.0);
    // Joback has an increment for the middle carbon, so this sum stands: 198.2 + 36.36 + 26.15 =
    // 260.71.
    EXPECT_EQ(Entry(10).StandardError, 0.0);
    EXPECT_NEAR(Entry(10).Value, 198.2 + 2 * 18.18 + 26.15, 1e-9);
    EXPECT_EQ(Entry(14).StandardError, 25.0);

    // Tetramethylsilane: only the boiling points are known for silicon.
    Load("Si C C C C", {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
    ASSERT_EQ(Estimate(), 0);
    EXPECT_EQ(Entry(9).StandardError, 20.4);
    EXPECT_EQ(Entry(10).StandardError, 0.0);
    for (int e : {11, 12, 13, 14, 15, 17, 18})
        EXPECT_EQ(Entry(e).StandardError, -1.0) << e;
    // A failed heat capacity is stored as 0, so no partial result is left in the entry.
    EXPECT_EQ(Entry(18).Value, 0.0);
}

TEST_F(Thermodynamics, PentavalentNitroGroup)
{
    Load("C N O O", {{1, 2}, {2, 3, 2}, {2, 4, 2}});
    ASSERT_EQ(Estimate(), 0);
    AtomRecord const& n = m->Atom(2);
    for (int s = 1; s <= n.NeighbourCount; ++s) {
        int16_t const o = n.Neighbours[static_cast<size_t>(s)];
        if (m->Atom(o).Element == 8) {
            EXPECT_EQ(n.BondKinds[static_cast<size_t>(s)], 6);
            // The oxygen has the nitrogen as its only neighbour, in slot 1; both records of the
            // bond must agree on the new kind.
            EXPECT_EQ(m->Atom(o).BondKinds[1], 6);
        }
    }
    // The marked oxygens belong to the nitrogen's group and add nothing of their own, which is why
    // the sum below holds just one methyl and one -NO2.
    EXPECT_TRUE(m->Atom(3).Mark && m->Atom(4).Mark);
    EXPECT_EQ(GroupOf(2), "-NO2");
    Sums const s = SumsOf({{"C   1A1H1H1H", 1}, {"-NO2", 1}});
    EXPECT_NEAR(Entry(10).Value, s.tb, 1e-9);
}

TEST_F(Thermodynamics, FailuresSetTheirMessageAndWriteNothing)
{
    std::vector<char> report(Strunit::Report_size, 0);
    std::string const before = "kept\r";
    std::copy(before.begin(), before.end(), report.begin());

    // Methane: a carbon with four hydrogens is no group of the table.
    Load("C", {});
    // A return of 3 stands for a missing group and goes with message 23; further down, 1 stands
    // for too many atoms and goes with message 22.
    EXPECT_EQ(Wm370::Calculation_of_thermodynamics_properties(*m, report.data()), 3);
    EXPECT_EQ(Wm01::Ferror, 23);
    EXPECT_EQ(Ownmenu::Messagefromfile(Wm01::Ferror), "There is a missing fragment in the Joback set.");
    EXPECT_EQ(std::string(report.data()), before);

    // 101 atoms are too many, and nothing in the molecule or the record changes; 100 are not.
    m->Delallatoms();
    ASSERT_TRUE(Read(testing::ManyAtoms(101, "C")));
    (*Wm01::Physchem_properties)[10].Value = 1.5;
    // A lone carbon has no bond in slot 1, so this odd value survives unless the calculation
    // rewrites bond kinds before it checks the size.
    m->Atom(1).BondKinds[1] = 9;
    EXPECT_EQ(Wm370::Calculation_of_thermodynamics_properties(*m, report.data()), 1);
    EXPECT_EQ(Wm01::Ferror, 22);
    EXPECT_EQ(Ownmenu::Messagefromfile(Wm01::Ferror), "There are too many atoms for Thermodynamic Calculations.");
    EXPECT_EQ(Entry(10).Value, 1.5);
    EXPECT_EQ(m->Atom(1).BondKinds[1], 9);
    EXPECT_EQ(std::string(report.data()), before);

    m->Delallatoms();
    ASSERT_TRUE(Read(testing::ManyAtoms(100, "C")));
    // Getting 3 and not 1 shows that 100 atoms passed the size check and the group search was
    // reached. Load is not used, so the carbons get no hydrogens.
    EXPECT_EQ(Estimate(), 3) << "within the size limit; lone carbons have no group";
}

TEST_F(Thermodynamics, ReportSectionOfEthane)
{
    Load("C C", {{1, 2}});
    std::vector<char> report(Strunit::Report_size, 0);
    ASSERT_EQ(Wm370::Calculation_of_thermodynamics_properties(*m, report.data()), 0);
    EXPECT_EQ(Wm01::Ferror, 0);
    std::string const text(report.data());
    EXPECT_EQ(text.find('\n'), std::string::npos);

    std::string const rule = "   " + std::string(72, '*') + "\r";
    // Decimals depend on the size of the number: 237.19 has two and 20.400 three, so both show
    // five digits.
    std::string const head = "   \r" + rule + "    Estimation of the Boiling and Freezing points.\r" + rule + "   \r" +
        "   Normal Boiling Point [p=1atm]: 237.19 [K]\r" + "   Standard Error: 20.400 [K]\r" +
        "   Joback fragmentation method modified by S.E. Stein\r" + "   \r" + "   \r" +
        "   Normal Boiling Point [p=1atm]: 245.36 [K]\r" + "   Standard Error: Error was not estimated.\r" +
        "   Joback fragmentation method \r" + "   \r";
    // The beginning must match to the character, blank lines included; the lines below are merely
    // searched for, wherever they stand.
    EXPECT_EQ(text.substr(0, head.size()), head);

    for (char const* line : {
             "   Freezing Point [p=1atm]: 112.30 [K]\r   Standard Error: 25.000 [K]\r",
             "\r"
             "   \r"
             "   ***",  // a heading follows a value's blank line and its own blank line
             "    Estimation of the Critical properties.\r",
             "   Critical Pressure: 50.299 [bar] \r",
             "   Critical Volume: 147.50 [cm.cm.cm/mol] \r",
             "\r   Estimation of the Thermodynamics properties\r",
             "   Heat of Formation [T=298.15K, p=1atm]: -84.610 [kJ/mol]\r",
             "   Gibbs Energy [T=298.15K, p=1atm]: -34.040 [kJ/mol]\r",
             "   Ideal gas thermal capacity for T= 298.15 [K] and p=1atm: 51.641 [J/(mol.K)]\r",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_TRUE(text.ends_with("   Joback fragmentation method \r   \r"));
}

TEST_F(Thermodynamics, LineBlockForFailedAndUnestimatedValues)
{
    std::vector<char> report(Strunit::Report_size, 0);
    // The error of -1 makes the block drop the value and its unit: 400.0 must not appear, and no
    // standard error line is written.
    Wm374::Preparing_output_lines("", "Critical Temperature: ", 400.0, -1.0, "Joback fragmentation method ", " [K]",
                                  report.data());
    EXPECT_EQ(
        std::string(report.data()),
        "   \r   Critical Temperature:  Property estimation failed. \r   \r   Joback fragmentation method \r   \r");

    std::fill(report.begin(), report.end(), 0);
    // An error of 0 keeps the value and says in words that no error was estimated.
    Wm374::Preparing_output_lines("", "X: ", 0.5, 0.0, "", " [K]", report.data());
    EXPECT_EQ(std::string(report.data()), "   \r   X: 0.500 [K]\r   Standard Error: Error was not estimated.\r   \r");
}

}  // namespace
}  // namespace PropertyEngine
