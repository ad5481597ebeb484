/*
 * Builds small molecules in memory and checks the atom codes, fragment counts and connectivity
 * index that the engine derives from them. A sketch collects heavy atoms and bonds, then turns
 * them into a molecule with hydrogens appended, rings analysed and marks cleared. The atom code
 * test surrounds a central atom with chosen neighbours and compares the three-character code. The
 * fragment tests pass a sketch and a list of counters to a helper that builds a new molecule for
 * each counter, because counting leaves marks on atoms. Two further tests look at those marks
 * directly, and the last one checks the connectivity index against values that can be worked out
 * by hand.
 */
#include "MoleculeBuilder.h"
#include "Wm01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace PropertyEngine {
namespace {

using testing::NewMolecule;

// Atom types of the engine's type table used here.
enum : int16_t {
    C3 = 1,
    O3 = 2,
    N3 = 3,
    H = 4,
    CAR = 5,
    C2 = 6,
    C1 = 7,
    O2 = 8,
    N1 = 10,
    NAR = 11,
    NAM = 12,
    S3 = 19,
    SO2 = 22,
    F = 23,
    CL = 24,
    BR = 25,
    I = 26
};

// A molecule written heavy atom by heavy atom, with its hydrogens appended after the last heavy
// atom as the engine's hydrogen addition leaves them.
class Sketch {
public:
    // The returned number is 1-based and stays valid in the finished molecule, because Make keeps
    // the heavy atoms in this order and puts hydrogens after them. Tests rely on this when they
    // look up an atom by the number they got here.
    int Atom(int16_t element, int16_t type, int hydrogens = 0)
    {
        atoms_.push_back({element, type, hydrogens});
        return static_cast<int>(atoms_.size());
    }
    // A kind of 0 means "same as the order". The two differ where the working code says more than
    // the drawn bond: a benzene bond has order 1 or 2 but kind 4, and a nitro N=O bond has order 2
    // but kind 6.
    void Bond(int a, int b, int order, int kind = 0) { bonds_.push_back({a, b, order, kind ? kind : order}); }
    // A benzene ring of aromatic carbons; the first `substituted` of them carry no hydrogen.
    int Benzene(int substituted = 1)
    {
        // The first carbon is the attachment point. With the default of 1 it has no hydrogen, so
        // the caller can bond one substituent to it; with 0 all six carbons carry a hydrogen and
        // the result is plain benzene.
        int const first = Atom(6, CAR, substituted > 0 ? 0 : 1);
        for (int i = 1; i < 6; ++i)
            Atom(6, CAR, i < substituted ? 0 : 1);
        // The orders run 2, 1, 2, 1, 2, 1, and the modulo makes the sixth bond lead back to the
        // first carbon. This needs the six atoms to be numbered consecutively, as the loop above
        // leaves them.
        for (int i = 0; i < 6; ++i)
            Bond(first + i, first + (i + 1) % 6, i % 2 ? 1 : 2, 4);
        return first;
    }
    int Methyl(int to)
    {
        // Unlike Benzene, this adds the connecting bond itself, so a caller must not bond the
        // returned carbon to the same atom again.
        int const c = Atom(6, C3, 3);
        Bond(to, c, 1);
        return c;
    }

    // Builds the molecule and perceives its rings (aromatic kinds are given, not perceived).
    std::unique_ptr<CMolUnit> Make() const
    {
        auto m = NewMolecule();
        // Hydrogens are stored as counts until now, so they are summed first: the atom table is
        // sized once for heavy atoms and hydrogens together.
        int hydrogens = 0;
        for (Heavy const& a : atoms_)
            hydrogens += a.hydrogens;
        int const n = static_cast<int>(atoms_.size());
        m->Newatom(static_cast<int16_t>(n + hydrogens));
        for (int i = 1; i <= n; ++i) {
            AtomRecord& r = m->Atom(i);
            r.Element = atoms_[static_cast<size_t>(i - 1)].element;
            r.AtomType = atoms_[static_cast<size_t>(i - 1)].type;
        }
        for (Edge const& e : bonds_)
            testing::Bond(*m, static_cast<int16_t>(e.a), static_cast<int16_t>(e.b), static_cast<int16_t>(e.order),
                          static_cast<int16_t>(e.kind));
        // Hydrogens are numbered from n + 1 in the order of the heavy atoms that carry them.
        // Ethanol has heavy atoms 1 to 3, so its methyl hydrogens are 4 to 6, the next two 7 and
        // 8, and the hydroxyl hydrogen 9.
        int h = n;
        for (int i = 1; i <= n; ++i)
            for (int j = 0; j < atoms_[static_cast<size_t>(i - 1)].hydrogens; ++j) {
                AtomRecord& r = m->Atom(++h);
                r.Element = 1;
                r.AtomType = H;
                testing::Bond(*m, static_cast<int16_t>(i), static_cast<int16_t>(h), 1, 1);
            }
        // The whole sketch is one molecule ending at the last atom, hydrogens included. That is
        // why the counters are called with molecule number 1.
        m->NumberOfMolecules = 1;
        (*m->MoleculeEnds)[1] = m->NumberOfAtoms;
        // The ring analysis runs once atoms, bonds and the molecule end are in place. A failure is
        // reported as a test failure, but the molecule is still returned.
        uint8_t failed = 0;
        Wm01::Analysis_of_each_cycle = false;
        m->Analysis_of_smallest_cycles(1, failed, 1);
        EXPECT_EQ(failed, 0);
        // Counting starts from unmarked atoms, so any mark a test finds afterwards was set by the
        // counter it called.
        for (int i = 1; i <= m->NumberOfAtoms; ++i)
            m->Atom(i).Mark = 0;
        return m;
    }

private:
    struct Heavy {
        int16_t element, type;
        int hydrogens;
    };
    // Ends are 1-based atom numbers as returned by Atom; order is the drawn bond type and kind the
    // working bond code.
    struct Edge {
        int a, b, order, kind;
    };
    std::vector<Heavy> atoms_;
    std::vector<Edge> bonds_;
};

// One atom of the given element and type with the given neighbours (element, type, bond kind).
struct Neighbour {
    int16_t element, type, kind;
};

std::string CodeOfCentre(int16_t element, int16_t type, std::vector<Neighbour> const& neighbours)
{
    // The centre is added first and is therefore atom 1, the number passed to the coding call
    // below.
    Sketch s;
    int const c = s.Atom(element, type);
    // Kind 6 is the nitro code and is drawn as a double bond; for other kinds the same number
    // serves as order and kind.
    for (Neighbour const& n : neighbours)
        s.Bond(c, s.Atom(n.element, n.type), n.kind == 6 ? 2 : n.kind, n.kind);
    auto m = s.Make();
    // The placeholder matches none of the expected codes, so a call that left the string untouched
    // would fail the comparison.
    std::string code = "?";
    m->Assign_code_of_atom(1, code);
    return code;
}

TEST(BondContributionCodes, ClassOfEachAtom)
{
    struct Case {
        char const* name;
        int16_t element, type;
        std::vector<Neighbour> neighbours;
        char const* code;
    };
    Neighbour const ring{6, CAR, 4};
    // Codes are compared exactly, padding blanks included. Several rows share element and type and
    // differ in their neighbours alone: carbon of type C2 gives COL beside a double-bonded carbon
    // but CO beside a double-bonded oxygen, and nitrogen of type 9 gives NO2 with two bonds of
    // kind 6 but NIT with one of kind 2. The rows at the end show XXX as the answer for types
    // without a class.
    std::vector<Case> const cases = {
        {"hydrogen", 1, H, {{6, C3, 1}}, "H  "},
        {"sp3 carbon", 6, C3, {{6, C3, 1}}, "C  "},
        {"type 40 carbon with a double bond", 6, 40, {{6, C2, 2}}, "C  "},
        {"benzene carbon", 6, CAR, {ring, ring}, "CAR"},
        {"aromatic carbon with a carbonyl oxygen", 6, CAR, {ring, ring, {8, O2, 2}}, "CO "},
        {"vinyl carbon", 6, C2, {{6, C2, 2}}, "COL"},
        {"carbonyl carbon", 6, C2, {{8, O2, 2}, {6, C3, 1}}, "CO "},
        {"nitrile carbon", 6, C1, {{7, N1, 3}, {6, C3, 1}}, "CN "},
        {"acetylenic carbon", 6, C1, {{6, C1, 3}}, "CTR"},
        {"pyridine nitrogen", 7, NAR, {ring, ring}, "NAR"},
        {"nitro nitrogen", 7, 9, {{8, O2, 6}, {8, O2, 6}, {6, C3, 1}}, "NO2"},
        {"nitroso nitrogen", 7, 9, {{8, O2, 2}, {6, C3, 1}}, "NIT"},
        {"amide nitrogen", 7, NAM, {{6, C2, 1}}, "N  "},
        {"alcohol oxygen", 8, O3, {{6, C3, 1}, {1, H, 1}}, "OH "},
        {"aromatic oxygen with a hydrogen", 8, O3, {{6, CAR, 5}, {1, H, 1}}, "OH "},
        {"furan oxygen", 8, O3, {{6, CAR, 5}, {6, CAR, 5}}, "OAR"},
        {"carbonyl oxygen", 8, O2, {{6, C2, 2}}, "O  "},
        {"thiophene sulphur", 16, S3, {{6, CAR, 5}, {6, CAR, 5}}, "SAR"},
        {"sulfone sulphur", 16, SO2, {{8, O2, 2}, {8, O2, 2}}, "S  "},
        {"phosphorus", 15, 18, {}, "P  "},
        {"fluorine", 9, F, {}, "F  "},
        {"chlorine", 17, CL, {}, "Cl "},
        {"bromine", 35, BR, {}, "Br "},
        {"iodine", 53, I, {}, "I  "},
        {"ammonium nitrogen", 7, 14, {}, "XXX"},
        {"phosphorus of type 45", 15, 45, {}, "XXX"},
        {"silicon", 14, 114, {}, "XXX"},
        {"undetermined type", 6, 15, {}, "XXX"},
        {"type 0", 6, 0, {}, "XXX"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CodeOfCentre(c.element, c.type, c.neighbours), c.code) << c.name;

    // An empty sketch yields a molecule with no atoms, so atom 1 is out of range; it gets the same
    // XXX as a type without a class.
    auto m = Sketch().Make();
    std::string code;
    m->Assign_code_of_atom(1, code);  // no such atom
    EXPECT_EQ(code, "XXX");
}

using Counter = int16_t (CBaseFunc::*)(int16_t);
struct Expect {
    // A member function of CBaseFunc, called on a CMolUnit with the molecule number and returning
    // the count.
    Counter counter;
    int16_t count;
    char const* what;
};

void ExpectCounts(Sketch const& s, char const* name, std::vector<Expect> const& expected)
{
    // The molecule is rebuilt for each counter, since counters mark the atoms they count.
    // Expectations are thus independent of their order in the list, and a 0 cannot come from marks
    // left by an earlier counter.
    for (Expect const& e : expected) {
        auto m = s.Make();
        EXPECT_EQ(((*m).*e.counter)(1), e.count) << name << ": " << e.what;
    }
}

// The counter's name is also turned into text for the failure message. The braces refuse a
// narrowing conversion, so a count that is not a constant must be cast to int16_t by the caller.
#define COUNT(counter, n)                                                                                              \
    Expect { &CBaseFunc::counter, n, #counter }

Sketch Ethanol()
{
    Sketch s;
    int const c = s.Atom(6, C3, 3);
    int const c2 = s.Atom(6, C3, 2);
    int const o = s.Atom(8, O3, 1);
    s.Bond(c, c2, 1);
    s.Bond(c2, o, 1);
    return s;
}

// Carbonyl carbon of type C2 with a double-bonded oxygen; returns the carbon.
int Carbonyl(Sketch& s, int hydrogens = 0)
{
    // The oxygen takes the number right after the carbon, so substituents added later are numbered
    // after both.
    int const c = s.Atom(6, C2, hydrogens);
    s.Bond(c, s.Atom(8, O2), 2);
    return c;
}

// The zeros matter as much as the ones: they show that a group claimed by one counter is not also
// claimed by a similar one.
TEST(HenryFragments, OxygenAndCarbonylGroups)
{
    {
        Sketch const s = Ethanol();
        auto m = s.Make();
        EXPECT_EQ(m->C_total(1), 2);
        EXPECT_EQ(m->H_total(1), 6);
        ExpectCounts(s, "ethanol", {COUNT(Oh_alcohols, 1), COUNT(O_nonring, 0), COUNT(Oh_phenols, 0)});
    }
    {
        Sketch s;  // acetic acid
        int const c = Carbonyl(s);
        s.Methyl(c);
        s.Bond(c, s.Atom(8, O3, 1), 1);
        ExpectCounts(
            s, "acetic acid",
            {COUNT(Cooh_aliphatic, 1), COUNT(Oh_alcohols, 0), COUNT(Coo_aliphatic, 0), COUNT(Coo_aromatic, 0)});
    }
    {
        // The acid carbon is bonded to the ring, which moves the group from the aliphatic to the
        // aromatic acid count; its hydroxyl is no phenol, as it is not on the ring itself.
        Sketch s;  // benzoic acid
        int const c = Carbonyl(s);
        s.Bond(c, s.Benzene(), 1);
        s.Bond(c, s.Atom(8, O3, 1), 1);
        ExpectCounts(s, "benzoic acid", {COUNT(Cooh_aromatic, 1), COUNT(Cooh_aliphatic, 0), COUNT(Oh_phenols, 0)});
    }
    {
        Sketch s;  // formic acid: its hydroxyl counts as an alcohol
        int const c = Carbonyl(s, 1);
        s.Bond(c, s.Atom(8, O3, 1), 1);
        ExpectCounts(s, "formic acid", {COUNT(Oh_alcohols, 1), COUNT(Cooh_aliphatic, 0), COUNT(Coo_aliphatic, 0)});
    }
    // One aromatic side is enough to make an ester aromatic, whether the ring sits on the carbonyl
    // carbon or on the oxygen. The linking oxygen is not counted as an open-chain ether in any of
    // the three.
    for (auto [name, arylAcid, arylOxygen, aliphatic, aromatic] : {std::tuple{"methyl acetate", false, false, 1, 0},
                                                                   {"phenyl acetate", false, true, 0, 1},
                                                                   {"methyl benzoate", true, false, 0, 1}}) {
        Sketch s;
        int const c = Carbonyl(s);
        // Both branches must have type void, so the atom number returned by Methyl is discarded.
        // Methyl bonds itself, while the ring needs an explicit bond.
        arylAcid ? s.Bond(c, s.Benzene(), 1) : void(s.Methyl(c));
        int const o = s.Atom(8, O3);
        s.Bond(c, o, 1);
        arylOxygen ? s.Bond(o, s.Benzene(), 1) : void(s.Methyl(o));
        ExpectCounts(s, name,
                     {COUNT(Coo_aliphatic, static_cast<int16_t>(aliphatic)),
                      COUNT(Coo_aromatic, static_cast<int16_t>(aromatic)), COUNT(O_nonring, 0)});
    }
    {
        Sketch s;  // butanedial: the scan stops at the first aldehyde
        // Two equal aldehyde groups still give 1, so this count tells presence rather than number;
        // compare 1,4-dioxane below, whose two ring oxygens give 2.
        int const a = Carbonyl(s, 1);
        int const c2 = s.Atom(6, C3, 2);
        int const c3 = s.Atom(6, C3, 2);
        int const b = Carbonyl(s, 1);
        s.Bond(a, c2, 1);
        s.Bond(c2, c3, 1);
        s.Bond(c3, b, 1);
        ExpectCounts(s, "butanedial", {COUNT(Cho_aliphatic, 1)});
    }
    {
        Sketch s;  // benzaldehyde
        s.Bond(Carbonyl(s, 1), s.Benzene(), 1);
        ExpectCounts(s, "benzaldehyde", {COUNT(Cho_aromatic, 1), COUNT(Cho_aliphatic, 0)});
    }
    {
        Sketch s;  // formamide
        // A carbonyl carbon with a hydrogen counts as an aldehyde here even though its other
        // neighbour is nitrogen.
        s.Bond(Carbonyl(s, 1), s.Atom(7, NAM, 2), 1);
        ExpectCounts(s, "formamide", {COUNT(Cho_aliphatic, 1)});
    }
    {
        Sketch s;  // acetone
        int const c = Carbonyl(s);
        s.Methyl(c);
        s.Methyl(c);
        ExpectCounts(s, "acetone", {COUNT(Co_aliphatic, 1), COUNT(Co_aromatic, 0)});
    }
    {
        Sketch s;  // acetamide
        // With a methyl group in place of that hydrogen, the carbonyl counts as a ketone, and the
        // NH2 is counted as an amine as well.
        int const c = Carbonyl(s);
        s.Methyl(c);
        s.Bond(c, s.Atom(7, NAM, 2), 1);
        ExpectCounts(s, "acetamide", {COUNT(Co_aliphatic, 1), COUNT(Nh2_aliphatic, 1)});
    }
    {
        Sketch s;  // acetophenone
        int const c = Carbonyl(s);
        s.Methyl(c);
        s.Bond(c, s.Benzene(), 1);
        ExpectCounts(s, "acetophenone", {COUNT(Co_aromatic, 1), COUNT(Co_aliphatic, 0)});
    }
}

TEST(HenryFragments, PeroxyAcidMarksItsFarOxygen)
{
    Sketch s;  // peracetic acid CH3-C(=O)-O-OH
    int const c = Carbonyl(s);
    s.Methyl(c);
    int const o = s.Atom(8, O3);
    int const oh = s.Atom(8, O3, 1);
    s.Bond(c, o, 1);
    s.Bond(o, oh, 1);
    auto m = s.Make();
    EXPECT_EQ(m->Cooh_aliphatic(1), 1);
    // This oxygen is two bonds away from the counted carbon, so marking the carbon and its
    // neighbours would not reach it; the acid counter marks it in addition.
    EXPECT_EQ(m->Atom(oh).Mark, 1);
    EXPECT_EQ(m->Atom(o).Mark, 1);  // a neighbour of the counted carbon
}

TEST(HenryFragments, MarksOfACountedFragment)
{
    // A count on a carbon marks it and its neighbours; on an oxygen only the oxygen.
    Sketch s;  // acetone
    int const c = Carbonyl(s);
    s.Methyl(c);
    s.Methyl(c);
    auto m = s.Make();
    m->Co_aliphatic(1);
    // Atoms 1 to 4 are the carbonyl carbon, its oxygen and the two methyl carbons. The six methyl
    // hydrogens follow as 5 to 10 and stay unmarked, as they are not neighbours of the counted
    // carbon.
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(m->Atom(a).Mark, 1) << a;
    for (int a = 5; a <= m->NumberOfAtoms; ++a)
        EXPECT_EQ(m->Atom(a).Mark, 0) << a;

    // The alcohol is counted on its oxygen, atom 3, so neither the carbon it hangs on nor its
    // hydrogen is marked.
    auto e = Ethanol().Make();
    e->Oh_alcohols(1);
    EXPECT_EQ(e->Atom(3).Mark, 1);
    EXPECT_EQ(e->Atom(2).Mark, 0);
    EXPECT_EQ(e->Atom(9).Mark, 0);  // the hydroxyl hydrogen
}

TEST(HenryFragments, NitrogenGroups)
{
    {
        Sketch s;  // aniline
        s.Bond(s.Benzene(), s.Atom(7, N3, 2), 1);
        ExpectCounts(s, "aniline", {COUNT(Nh2_aromatic, 1), COUNT(Nh2_aliphatic, 0)});
    }
    {
        Sketch s;  // N-methylaniline: one aromatic, one aliphatic carbon
        // With one aromatic and one aliphatic carbon on the nitrogen, neither secondary amine
        // counter takes it.
        int const n = s.Atom(7, N3, 1);
        s.Bond(n, s.Benzene(), 1);
        s.Methyl(n);
        ExpectCounts(s, "N-methylaniline", {COUNT(Nh_aliphatic, 0), COUNT(Nh_aromatic, 0)});
    }
    {
        Sketch s;  // trimethylamine
        int const n = s.Atom(7, N3);
        for (int i = 0; i < 3; ++i)
            s.Methyl(n);
        ExpectCounts(s, "trimethylamine", {COUNT(Nitrogen_aliphatic, 1)});
    }
    // The nitrogen is counted when both its ring bonds have kind 4. One bond of kind 5, or the
    // alternating kinds 1 and 2, is enough to give 0, although the atom types stay the same.
    for (auto [name, kind1, kind5, count] :
         {std::tuple{"pyridine", 4, 4, 1}, {"a kind 5", 4, 5, 0}, {"Kekule", 1, 2, 0}}) {
        Sketch s;  // the nitrogen's two ring bonds as given; the other ring bonds aromatic
        int const n = s.Atom(7, NAR);
        int const c = s.Atom(6, CAR, 1);
        for (int i = 1; i < 5; ++i)
            s.Atom(6, CAR, 1);
        // Four bonds join the five carbons in a row; the two bonds to the nitrogen below close the
        // ring of six.
        for (int i = 0; i < 4; ++i)
            s.Bond(c + i, c + i + 1, 1, 4);
        // An aromatic kind is drawn with order 1, while kinds 1 and 2 serve as their own order.
        s.Bond(n, c, kind1 == 4 ? 1 : kind1, kind1);
        s.Bond(c + 4, n, kind5 == 4 || kind5 == 5 ? 1 : kind5, kind5);
        ExpectCounts(s, name, {COUNT(Nitrogen_aromatic, static_cast<int16_t>(count))});
    }
    {
        Sketch s;  // acetonitrile
        int const c = s.Atom(6, C1);
        s.Methyl(c);
        s.Bond(c, s.Atom(7, N1), 3);
        ExpectCounts(s, "acetonitrile", {COUNT(Cn_aliphatic, 1), COUNT(Cn_aromatic, 0)});
    }
    {
        Sketch s;  // benzonitrile
        int const c = s.Atom(6, C1);
        s.Bond(c, s.Benzene(), 1);
        s.Bond(c, s.Atom(7, N1), 3);
        ExpectCounts(s, "benzonitrile", {COUNT(Cn_aromatic, 1), COUNT(Cn_aliphatic, 0)});
    }
    for (bool aromatic : {false, true}) {
        Sketch s;  // nitromethane, nitrobenzene
        int const n = s.Atom(7, 9);
        // Both N=O bonds need kind 6 given explicitly, because the default would copy the order 2,
        // which the code test above reads as nitroso for a single such bond.
        s.Bond(n, s.Atom(8, O2), 2, 6);
        s.Bond(n, s.Atom(8, O2), 2, 6);
        if (aromatic)
            s.Bond(n, s.Benzene(), 1);
        else
            s.Methyl(n);
        ExpectCounts(s, aromatic ? "nitrobenzene" : "nitromethane",
                     {COUNT(No2_aliphatic, static_cast<int16_t>(!aromatic)),
                      COUNT(No2_aromatic, static_cast<int16_t>(aromatic))});
    }
}

TEST(HenryFragments, EthersSulphidesAndHalogens)
{
    {
        Sketch s;  // anisole
        int const o = s.Atom(8, O3);
        s.Bond(o, s.Benzene(), 1);
        s.Methyl(o);
        ExpectCounts(s, "anisole", {COUNT(O_attached_to_benzene, 1), COUNT(O_nonring, 0)});
    }
    {
        Sketch s;  // diethyl ether
        int const o = s.Atom(8, O3);
        for (int i = 0; i < 2; ++i) {
            int const c = s.Atom(6, C3, 2);
            s.Bond(o, c, 1);
            s.Methyl(c);
        }
        ExpectCounts(s, "diethyl ether", {COUNT(O_nonring, 1), COUNT(O_ring, 0)});
    }
    // Rings of ethers and sulphides: tetrahydrofuran, 1,4-dioxane, a furan-type oxygen, thiolane.
    struct RingCase {
        char const* name;
        // Positions are 0-based within the ring, unlike atom numbers: {0, 3} puts the two dioxane
        // oxygens opposite each other in a ring of six.
        std::vector<int16_t> hetero;  // ring positions 0.. of the oxygens or sulphurs
        int16_t element, type;
        bool aromatic;
        int size;
        std::vector<Expect> counts;
    };
    // A furan-type oxygen is counted twice over, as a ring oxygen and as a furan oxygen. The row
    // after it keeps the same ring but changes the oxygen's type, and both counts drop to 0, so
    // the type decides as well as the ring.
    std::vector<RingCase> const rings = {
        {"tetrahydrofuran", {0}, 8, O3, false, 5, {COUNT(O_ring, 1), COUNT(O_ring_furan, 0), COUNT(O_nonring, 0)}},
        {"1,4-dioxane", {0, 3}, 8, O3, false, 6, {COUNT(O_ring, 2)}},
        {"furan-type oxygen", {0}, 8, O3, true, 5, {COUNT(O_ring, 1), COUNT(O_ring_furan, 1)}},
        {"ring oxygen of another type", {0}, 8, O2, true, 5, {COUNT(O_ring, 0), COUNT(O_ring_furan, 0)}},
        {"thiolane", {0}, 16, S3, false, 5, {COUNT(S_ring, 1), COUNT(S_nonring, 0)}},
    };
    for (RingCase const& r : rings) {
        Sketch s;
        int first = 0;
        for (int i = 0; i < r.size; ++i) {
            bool const hetero = std::find(r.hetero.begin(), r.hetero.end(), i) != r.hetero.end();
            int const a = hetero ? s.Atom(r.element, r.type) : s.Atom(6, r.aromatic ? CAR : C3, r.aromatic ? 1 : 2);
            // Keeps the number of ring position 0; the bonds below compute the other ring atoms
            // from it.
            first = i == 0 ? a : first;
        }
        // Aromatic rings get order 1 throughout and kind 4, without the alternating orders that
        // Benzene draws.
        for (int i = 0; i < r.size; ++i)
            s.Bond(first + i, first + (i + 1) % r.size, 1, r.aromatic ? 4 : 1);
        ExpectCounts(s, r.name, r.counts);
    }
    {
        Sketch s;  // dimethyl sulphide
        int const sx = s.Atom(16, S3);
        s.Methyl(sx);
        s.Methyl(sx);
        ExpectCounts(s, "dimethyl sulphide", {COUNT(S_nonring, 1), COUNT(S_attached_to_benzene, 0)});
    }
    {
        Sketch s;  // thioanisole
        int const sx = s.Atom(16, S3);
        s.Bond(sx, s.Benzene(), 1);
        s.Methyl(sx);
        ExpectCounts(s, "thioanisole", {COUNT(S_attached_to_benzene, 1), COUNT(S_nonring, 0)});
    }
    {
        Sketch s;  // ethanethiol
        // The sulphur's hydrogen makes this a thiol, so the open-chain sulphide counter leaves it
        // alone.
        int const c = s.Atom(6, C3, 2);
        s.Methyl(c);
        s.Bond(c, s.Atom(16, S3, 1), 1);
        ExpectCounts(s, "ethanethiol", {COUNT(Sh_aliphatic, 1), COUNT(S_nonring, 0), COUNT(Sh_aromatic, 0)});
    }
    {
        Sketch s;  // thiophenol
        s.Bond(s.Benzene(), s.Atom(16, S3, 1), 1);
        ExpectCounts(s, "thiophenol", {COUNT(Sh_aromatic, 1), COUNT(Sh_aliphatic, 0)});
    }
    {
        Sketch s;  // phenol
        s.Bond(s.Benzene(), s.Atom(8, O3, 1), 1);
        ExpectCounts(s, "phenol", {COUNT(Oh_phenols, 1), COUNT(Oh_alcohols, 0)});
    }
    {
        Sketch s;  // chlorobenzene
        s.Bond(s.Atom(17, CL), s.Benzene(), 1);
        ExpectCounts(s, "chlorobenzene", {COUNT(Cl_aromatic, 1), COUNT(Cl_aliphatic, 0)});
    }
    {
        Sketch s;  // chloromethane
        s.Methyl(s.Atom(17, CL));
        ExpectCounts(s, "chloromethane", {COUNT(Cl_aliphatic, 1), COUNT(Cl_aromatic, 0)});
    }
    {
        Sketch s;  // a fluorine without a neighbour is counted by neither counter
        s.Atom(9, F);
        ExpectCounts(s, "lone fluorine", {COUNT(F_aliphatic, 0), COUNT(F_aromatic, 0)});
    }
}

TEST(HenryFragments, FirstOrderConnectivityIndex)
{
    Sketch ethane, isobutane, methane;
    ethane.Methyl(ethane.Atom(6, C3, 3));
    int const centre = isobutane.Atom(6, C3, 1);
    for (int i = 0; i < 3; ++i)
        isobutane.Methyl(centre);
    methane.Atom(6, C3, 4);
    Sketch benzene;
    // No carbon is left free for a substituent, so this is benzene with all six hydrogens.
    benzene.Benzene(0);
    Sketch const ethanol = Ethanol();
    // The sketch is held by pointer, so the sketches above must outlive the table.
    struct Case {
        char const* name;
        Sketch const* sketch;
        double index;
    };
    // The values equal the sum over heavy-atom bonds of 1/sqrt(a*b), where a and b are the numbers
    // of heavy neighbours at the two ends. Ethanol has two bonds of 1/sqrt(1*2), together 1.414;
    // isobutane three of 1/sqrt(1*3), together 1.732; benzene six of 1/sqrt(2*2), together 3.
    // Methane has no such bond and gives 0. Hydrogens do not enter, and oxygen counts like carbon.
    for (Case const& c : {Case{"ethanol", &ethanol, 1.414213562373095}, Case{"ethane", &ethane, 1.0},
                          Case{"isobutane", &isobutane, 1.7320508075688774}, Case{"benzene", &benzene, 3.0},
                          Case{"methane", &methane, 0.0}})
        EXPECT_NEAR(c.sketch->Make()->First_order_connectivity_term(1), c.index, 1e-12) << c.name;
}

}  // namespace
}  // namespace PropertyEngine
