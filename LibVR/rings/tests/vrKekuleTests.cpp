#include "vrAromaticityTestSupport.h"
#include "vrJsonMolecule.h"
#include "vrKekule.h"
#include "vrKekuleSearch.h"
#include "vrOutput.h"
#include "vrSmilesTestMolecule.h"
#include "vrVal.h"

#include "qkTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KekuleTest = AromaticityInstalled;

int CountCode(const vrMolecule& mol, int code)
{
    int n = 0;
    for (int b = 0; b < mol.GetNB(); ++b)
        n += mol.GetBond(b)->GetCode() == code ? 1 : 0;
    return n;
}

int TotalCharge(const vrMolecule& mol)
{
    int q = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        q += mol.GetAtom(a)->GetCharge();
    return q;
}

// Codes of the bonds at the atom.
std::vector<int> CodesAt(const vrMolecule& mol, int atom)
{
    std::vector<int> codes;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (mol.GetBond(b)->GetAtom1() == atom || mol.GetBond(b)->GetAtom2() == atom)
            codes.push_back(mol.GetBond(b)->GetCode());
    return codes;
}

bool Solve(vrMolecule& mol, unsigned mode, qkTimeout* limit = nullptr)
{
    vrDekekInfo info(mol, mode, limit, false);
    return vrDekekulize(info);
}

TEST(vrKekuleStates, TextOfAStateWithAndWithoutTheElement)
{
    vrEnsureElementTable();
    const vrEsvdTables& t = vrGetEsvdTables();
    auto stateOf = [&](int element, int code) {
        for (int i = t.Start(element); i < t.Stop(element); ++i)
            if (t.table[static_cast<size_t>(i)].code == code)
                return t.table[static_cast<size_t>(i)];
        ADD_FAILURE() << "no state " << code << " for element " << element;
        return ESVD_Type{};
    };
    EXPECT_EQ(vrEsvdTables::Definition(11).Text(false), "[-=1]");
    EXPECT_EQ(stateOf(7, 2).Text(true), "[N--1/2]");
    EXPECT_EQ(vrEsvdTables::Definition(28).Text(false), "[-=1+]");
    EXPECT_EQ(stateOf(7, 28).Text(true), "[N-=1(+)/1]");
    EXPECT_EQ(stateOf(6, 19).Text(true), "[C--1(-)/1]");
    EXPECT_EQ(vrEsvdTables::Definition(29).Text(false), "[--1*+]");
    EXPECT_EQ(stateOf(6, 16).Text(true), "[C--1(*)/1]");
}

TEST(vrKekuleStates, FeatureBitsFollowTheValues)
{
    struct Row {
        int code;
        unsigned bits;
    };
    const Row rows[] = {
        {14, 0xC | 0x20 | 0x1900 | 0x4000},  // two internal doubles, nothing outside
        {2, 0x3 | 0x10 | 0x1900 | 0x4000},  {11, 0x5 | 0x10 | 0x1900 | 0x4000}, {19, 0x3 | 0x10 | 0x1400 | 0x4000},
        {27, 0x5 | 0x20 | 0xA00 | 0x4000},  {16, 0x3 | 0x10 | 0x1900 | 0x2000},
    };
    for (const Row& r : rows)
        EXPECT_EQ(vrEsvdTables::Definition(r.code).bitmask, r.bits) << r.code;
}

TEST(vrKekuleStates, TablesOfStatesPerElement)
{
    const vrEsvdTables& t = vrGetEsvdTables();
    EXPECT_EQ(&t, &vrGetEsvdTables());
    EXPECT_EQ(t.parentPairs, 41);
    EXPECT_EQ(t.congenerCopies, 16);
    EXPECT_EQ(t.supplementalPairs, 4);
    EXPECT_EQ(t.table.size(), 41u + 4 * 6 + 2 * 7 + 3 * 9 + 3 * 6 + 4 * 3 + 4);
    auto codes = [&](int element) {
        std::vector<int> v;
        for (int i = t.Start(element); i >= 0 && i < t.Stop(element); ++i) {
            EXPECT_EQ(t.table[static_cast<size_t>(i)].element, element);
            v.push_back(t.table[static_cast<size_t>(i)].code);
        }
        return v;
    };
    EXPECT_EQ(codes(16), (std::vector<int>{0, 4, 5, 8, 11, 11, 14, 25, 27}));  // sulfur holds 11 twice
    EXPECT_EQ(codes(34), (std::vector<int>{0, 4, 5, 11, 25, 27}));  // selenium copies sulfur's parents only
    EXPECT_EQ(codes(15), (std::vector<int>{2, 10, 12, 18, 20, 21, 22, 26, 28, 29}));
    EXPECT_EQ(codes(33), (std::vector<int>{2, 10, 18, 20, 21, 22, 26, 28, 29}));
    EXPECT_EQ(codes(6), (std::vector<int>{3, 11, 16, 17, 19, 24}));
    EXPECT_EQ(codes(82), codes(6));
    EXPECT_EQ(codes(81), (std::vector<int>{1, 10, 22}));
    EXPECT_EQ(codes(53), codes(17));
    for (int z : {0, 1, 26, 113, 230, -1})
        EXPECT_FALSE(t.HasStates(z)) << z;
    for (const ESVD_Type& e : t.table)
        EXPECT_EQ(e.bitmask, MakeEsvdBitmask(e));
}

TEST(vrKekuleStates, NamesOfModeAndFeatureBits)
{
    EXPECT_EQ(vrDekekModeBits().GetText(0xC), "kvrDekek_Default");
    EXPECT_EQ(vrDekekModeBits().GetText(0x400), "kvrDekek_MustBeFullyAlternating");
    EXPECT_EQ(vrDekekModeBits().GetText(0x1000), "kvrDekek_SpecifyHCount");
    EXPECT_EQ(vrDekekModeBits().count(0), 5u);
    EXPECT_EQ(vrDekekBitmaskBits().GetText(0x4000), "kDoesNotHaveRadical");
    EXPECT_EQ(vrDekekBitmaskBits().GetText(0x8000), "<Dekek bitmask bits 32768>");
}

TEST(vrKekuleQueue, KeepsTheTwentyLowestPenaltiesInQueueingOrder)
{
    using vrKekule::State;
    vrKekule::StateQueue q;
    auto make = [](int id) {
        auto s = std::make_unique<State>(1, 1, 0, 0, 0);
        s->lastActionPathIndex = id;
        return s;
    };
    // Ids 0..19: penalties 5 (ids 0-9) and 3 (ids 10-19).
    for (int id = 0; id < 20; ++id)
        EXPECT_TRUE(q.AddIfRoom(id < 10 ? 5 : 3, make(id)));
    EXPECT_FALSE(q.AddIfRoom(5, make(100)));  // not lower than the highest held
    EXPECT_FALSE(q.AddIfRoom(7, make(101)));
    EXPECT_TRUE(q.AddIfRoom(4, make(102)));  // evicts the last queued of penalty 5 (id 9)
    EXPECT_TRUE(q.AddIfRoom(3, make(103)));  // evicts id 8
    EXPECT_EQ(q.Size(), 20u);
    std::vector<int> order;
    while (auto s = q.Take())
        order.push_back(s->lastActionPathIndex);
    const std::vector<int> expected = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 103, 102, 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(order, expected);
}

TEST_F(KekuleTest, KekulizeWritesDelocalizedCodesWithoutTellingTheMolecule)
{
    auto mol = MolFromLine("C1=CC=CC=C1CC=C");
    const vrAromaticityInfo* before = mol->GetAromaticityInfo();
    bool changed = false;
    vrKekulize(*mol, nullptr, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(CountCode(*mol, 6), 6);
    EXPECT_EQ(CountCode(*mol, 2), 1);  // the chain's double bond stays
    EXPECT_EQ(mol->GetAromaticityInfo(), before);

    changed = false;
    vrKekulize(*mol, nullptr, &changed);
    EXPECT_FALSE(changed);

    auto partial = MolFromLine("C1=CC=CC=C1");
    vrSet two(partial->GetNB());
    two.SetMem(0);
    two.SetMem(1);
    vrKekulize(*partial, &two, nullptr);
    EXPECT_EQ(CountCode(*partial, 6), 2);
}

struct RoundTrip {
    const char* name;
    const char* line;
    int doubles;
    int carbonCharge;  // the charge some carbon must end with, 0 when none
};

TEST_F(KekuleTest, DelocalizedInputGetsAValidKekuleStructure)
{
    const RoundTrip cases[] = {
        {"benzene", "c1ccccc1", 3, 0},
        {"pyridine", "c1ccncc1", 3, 0},
        {"pyridinium", "c1cc[nH+]cc1", 3, 0},
        {"pyrrole", "c1cc[nH]c1", 2, 0},
        {"furan", "c1ccoc1", 2, 0},
        {"thiophene", "c1ccsc1", 2, 0},
        {"imidazole", "c1c[nH]cn1", 2, 0},
        {"naphthalene", "c1ccc2ccccc2c1", 5, 0},
        {"azulene", "c1ccc2cccc2cc1", 5, 0},
        {"tetracene", "c1ccc2cc3cc4ccccc4cc3cc2c1", 9, 0},
        {"pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34", 8, 0},
        {"indole", "c1ccc2c(c1)cc[nH]2", 4, 0},
        {"purine", "c1ncc2[nH]cnc2n1", 4, 0},
        {"caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C", 2 + 2, 0},  // with its two C=O
        {"cyclopentadienide", "[cH-]1cccc1", 2, -1},
        {"tropylium", "[cH+]1cccccc1", 3, 1},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        auto mol = MolFromLine(c.line);
        const int charge = TotalCharge(*mol);
        const int doublesBefore = CountCode(*mol, 2);
        qkTimeout noLimit(0, false);
        vrDekekInfo info(*mol, kvrDekek_Default, &noLimit, false);
        EXPECT_TRUE(vrDekekulize(info));
        EXPECT_TRUE(info.m_solvedAny);
        EXPECT_FALSE(info.m_failed);
        EXPECT_FALSE(info.m_timedOut);
        EXPECT_EQ(CountCode(*mol, 6), 0);
        EXPECT_EQ(CountCode(*mol, 2), c.doubles);
        EXPECT_EQ(TotalCharge(*mol), charge);
        EXPECT_TRUE(mol->GetValenceInfo()->AtomsWithNonStandardValence().IsEmpty());
        if (c.carbonCharge != 0) {
            int carbons = 0;
            for (int a = 0; a < mol->GetNA(); ++a)
                carbons += mol->GetAtom(a)->GetElement() == 6 && mol->GetAtom(a)->GetCharge() == c.carbonCharge;
            EXPECT_EQ(carbons, 1);
        }
        EXPECT_GE(CountCode(*mol, 2), doublesBefore);
    }
}

TEST_F(KekuleTest, BenzeneAlternatesAndPyrroleNitrogenStaysNeutral)
{
    auto benzene = MolFromLine("c1ccccc1");
    EXPECT_TRUE(Solve(*benzene, kvrDekek_Default));
    for (int a = 0; a < 6; ++a) {
        const std::vector<int> codes = CodesAt(*benzene, a);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 1) << a;
        EXPECT_EQ(benzene->GetAtom(a)->GetCharge(), 0);
    }

    auto pyrrole = MolFromLine("c1cc[nH]c1");
    EXPECT_TRUE(Solve(*pyrrole, kvrDekek_Default));
    const int n = 3;
    ASSERT_EQ(pyrrole->GetAtom(n)->GetElement(), 7);
    EXPECT_EQ(pyrrole->GetAtom(n)->GetCharge(), 0);
    EXPECT_EQ(CodesAt(*pyrrole, n), (std::vector<int>{1, 1, 1}));
}

TEST_F(KekuleTest, NothingToDoLeavesTheMoleculeAlone)
{
    auto mol = MolFromLine("C1=CC=CC=C1");
    const int changes = mol->GetChangeCount();
    vrDekekInfo info(*mol, kvrDekek_Default, nullptr, false);
    EXPECT_TRUE(vrDekekulize(info));
    EXPECT_FALSE(info.m_solvedAny);
    EXPECT_EQ(mol->GetChangeCount(), changes);

    // Order-6 bonds that were not asked for stay.
    auto deloc = MolFromLine("c1ccccc1");
    vrDekekInfo none(*deloc, kvrDekek_Default, nullptr, false);
    none.m_bonds.clear();
    EXPECT_TRUE(vrDekekulize(none));
    EXPECT_EQ(CountCode(*deloc, 6), 6);
}

TEST_F(KekuleTest, RingPathThroughAnAtomWithoutStatesStaysDelocalized)
{
    // Iron has no states: the five-membered ring through it keeps order 6 all round, the
    // benzene ring bonded to it is solved.
    auto mol = MolFromLine("c1ccccc1-c1cc:[Fe]:c1");
    vrDekekInfo info(*mol, kvrDekek_Default, nullptr, false);
    EXPECT_TRUE(vrDekekulize(info));
    EXPECT_EQ(CountCode(*mol, 6), 5);
    EXPECT_EQ(CountCode(*mol, 2), 3);
    EXPECT_EQ(info.m_bondsSolved.Count(), 6);
    for (int b = info.m_bondsSolved.NextMem(-1); b >= 0; b = info.m_bondsSolved.NextMem(b))
        EXPECT_LT(b, 6);

    // Fused to benzene, the path through iron stops at the fusion atoms; their order-6 bond
    // outside the benzene system then refuses that system as well.
    auto fused = MolFromLine("c1ccc2c(c1)cc:[Fe]:2");
    vrDekekInfo fusedInfo(*fused, kvrDekek_Default, nullptr, false);
    EXPECT_FALSE(vrDekekulize(fusedInfo));
    EXPECT_EQ(CountCode(*fused, 6), 10);
}

TEST_F(KekuleTest, ExternalBondOfAnUnusableCodeRefusesItsSystem)
{
    for (int code : {0, 5, 7}) {
        SCOPED_TRACE(code);
        for (bool failWithAll : {false, true}) {
            auto mol = MolFromLine("c1ccccc1.c1ccccc1C");
            mol->GetBond(mol->GetNB() - 1)->SetCode(static_cast<vrBondCode>(code));
            mol->Modified();
            vrDekekInfo info(*mol, kvrDekek_Default | (failWithAll ? kvrDekek_FailWithOne_FailWithAll : 0u), nullptr,
                             false);
            EXPECT_FALSE(vrDekekulize(info));
            EXPECT_TRUE(info.m_failed);
            if (failWithAll) {
                EXPECT_FALSE(info.m_solvedAny);
                EXPECT_TRUE(info.m_bondsSolved.IsEmpty());
                EXPECT_EQ(CountCode(*mol, 6), 12);
            } else {
                EXPECT_TRUE(info.m_solvedAny);
                EXPECT_EQ(info.m_bondsSolved.Count(), 6);
                EXPECT_EQ(CountCode(*mol, 6), 6);
                EXPECT_EQ(CountCode(*mol, 2), 3);
            }
        }
    }
}

TEST_F(KekuleTest, FullyAlternatingModeGivesNoCarbonTwoSingleRingBonds)
{
    auto anion = MolFromLine("[cH-]1cccc1");
    EXPECT_FALSE(Solve(*anion, kvrDekek_Default | kvrDekek_MustBeFullyAlternating));
    EXPECT_EQ(CountCode(*anion, 6), 5);

    auto benzene = MolFromLine("c1ccccc1");
    EXPECT_TRUE(Solve(*benzene, kvrDekek_Default | kvrDekek_MustBeFullyAlternating));
    EXPECT_EQ(CountCode(*benzene, 2), 3);
}

bool KekuleStopAtOnce(qkTimeout_Base&) { return false; }

TEST_F(KekuleTest, AfterExpiryEveryLaterSystemFails)
{
    auto mol = MolFromLine("c1ccccc1.c1ccccc1.c1ccccc1");
    qkTimeout limit(100000, false);
    limit.Construct(100000, false, 0, KekuleStopAtOnce, nullptr);
    vrDekekInfo info(*mol, kvrDekek_Default, &limit, false);
    EXPECT_FALSE(vrDekekulize(info));
    EXPECT_TRUE(info.m_timedOut);
    EXPECT_TRUE(info.m_failed);
    EXPECT_FALSE(info.m_solvedAny);
    EXPECT_EQ(CountCode(*mol, 6), 18);
    EXPECT_EQ(limit.GetCallbackCount(), 1);  // the later systems did not look at the clock again
}

TEST_F(KekuleTest, RequestMakesItsOwnTimeLimit)
{
    auto mol = MolFromLine("c1ccccc1");
    vrDekekInfo info(*mol, kvrDekek_Default, nullptr, true);
    ASSERT_NE(info.m_timeout, nullptr);
    EXPECT_TRUE(info.m_ownsTimeout);
    EXPECT_EQ(info.m_timeout->GetLimit(), vrGlob().m_defaultTimeLimit / 30);
    EXPECT_EQ(info.m_bonds.Count(), 6);
    // Keeping hydrogens leaves the notification to the caller.
    const int changes = mol->GetChangeCount();
    EXPECT_TRUE(vrDekekulize(info));
    EXPECT_EQ(mol->GetChangeCount(), changes);
    EXPECT_EQ(CountCode(*mol, 2), 3);
}

}  // namespace

namespace {

// Sends vrOut to a string for the life of the object.
class CapturedOutput {
public:
    CapturedOutput()
        : m_previous(vrOut.GetStream().rdbuf())
    {
        vrOut.Init(&m_buffer);
    }
    ~CapturedOutput() { vrOut.Init(m_previous); }
    std::string Text() const { return m_buffer.str(); }

private:
    std::streambuf* m_previous;
    std::stringbuf m_buffer;
};

TEST_F(KekuleTest, TraceShowsModePathAndSolution)
{
    for (const char* line : {"c1ccncc1", "[cH-]1cccc1", "c1ccc2cccc2cc1", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"}) {
        auto mol = MolFromLine(line);
        CapturedOutput out;
        vrDekekInfo info(*mol, kvrDekek_Default, nullptr, false);
        info.m_trace = true;
        EXPECT_TRUE(vrDekekulize(info));
        const std::string text = out.Text();
        EXPECT_NE(text.find("Mode = "), std::string::npos);
        EXPECT_NE(text.find("Timeout = 500 msec"), std::string::npos);
        EXPECT_NE(text.find("  PATH\nPath Index  Atom# Bond# ATerm# CheckTerm Ext_SBO H-role\n"), std::string::npos);
        EXPECT_NE(text.find("Found solution to current system (score = "), std::string::npos);
        EXPECT_NE(text.find("Complete"), std::string::npos);
        EXPECT_NE(text.find(" electrons; its score ="), std::string::npos);
    }
}

}  // namespace

namespace {

std::unique_ptr<vrMolecule> DelocalizedRing(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0.0, 0.0));
    for (int i = 0; i < n; ++i)
        mol->AddBond(vrMolecule::MakeBond(i, (i + 1) % n, 6));
    mol->Modified();
    return mol;
}

TEST_F(KekuleTest, VeryLargeSystemIsSolvedWithoutExhaustingTheStack)
{
    // The search goes one step deeper per path action.
    auto large = DelocalizedRing(6000);
    qkTimeout noLimit(0, false);
    vrDekekInfo info(*large, kvrDekek_Default, &noLimit, false);
    EXPECT_TRUE(vrDekekulize(info));
    EXPECT_EQ(CountCode(*large, 2), 3000);
}

}  // namespace

namespace {

TEST_F(KekuleTest, ImplicitHydrogensOfTheSystemAreKept)
{
    auto mol = MolFromLine("c1ccnc1");
    const int n = 3;
    ASSERT_EQ(mol->GetAtom(n)->GetElement(), 7);
    mol->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(mol.get(), n, 1);
    mol->Modified();
    ASSERT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(n), 1);

    EXPECT_TRUE(Solve(*mol, kvrDekek_Default));
    EXPECT_EQ(CodesAt(*mol, n), (std::vector<int>{1, 1}));
    EXPECT_EQ(CountCode(*mol, 2), 2);
    EXPECT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(n), 1);
    for (int a = 0; a < mol->GetNA(); ++a)
        EXPECT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(a), 1) << a;
}

TEST_F(KekuleTest, SystemOfABondedDelocalizedSystemAtomIsSparedUnlessAsked)
{
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        auto mol = MolFromLine("c1ccccc1");
        vrSet ring(mol->GetNB());
        ring.FillRange(0, 5);
        const int deloc = mol->AddDelocalizedSystem(ring, 0, kvrErrThrow);
        const int metal = mol->AddAtom(vrMolecule::MakeAtom(24, 0.0, 2.0, 0.0));
        mol->AddBond(vrMolecule::MakeBond(deloc, metal, 1));
        mol->Modified();
        vrDekekInfo info(*mol, kvrDekek_Default | (remove ? kvrDekek_RemoveMuBondingDelreps : 0u), nullptr, false);
        EXPECT_TRUE(vrDekekulize(info));
        EXPECT_EQ(info.m_solvedAny, remove);
        EXPECT_EQ(CountCode(*mol, 6), remove ? 0 : 6);
    }
}

}  // namespace

namespace {

// Alternating bonds made delocalized and solved again: every bond gets an order back and the
// atoms keep their charges' sum and their valences.
TEST_F(KekuleTest, FixtureMoleculesRoundTrip)
{
    int delocalized = 0;
    for (const char* set : {"rings_smiles.json", "rings_first200.json", "rings_cdk2.json", "rings_fused.json"}) {
        for (const JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set)) {
            SCOPED_TRACE(m.name);
            vrMolecule& mol = *m.mol;
            const int charge = TotalCharge(mol);
            const vrSet nonStandard = mol.GetValenceInfo()->AtomsWithNonStandardValence();
            bool changed = false;
            vrKekulize(mol, nullptr, &changed);
            mol.Modified();
            if (CountCode(mol, 6) == 0)
                continue;
            ++delocalized;
            qkTimeout noLimit(0, false);
            vrDekekInfo info(mol, kvrDekek_Default, &noLimit, false);
            EXPECT_TRUE(vrDekekulize(info));
            EXPECT_EQ(CountCode(mol, 6), 0);
            EXPECT_EQ(TotalCharge(mol), charge);
            EXPECT_TRUE(mol.GetValenceInfo()->AtomsWithNonStandardValence() == nonStandard);
        }
    }
    EXPECT_GT(delocalized, 100);
}

}  // namespace

namespace {

TEST_F(KekuleTest, SpecifiedHydrogenCountMustBeMet)
{
    // A five-membered ring of order-6 bonds whose nitrogen carries no hydrogen: only a
    // hydrogen on the nitrogen (five in all) gives every atom its valence.
    for (int required : {5, 4}) {
        SCOPED_TRACE(required);
        auto mol = MolFromLine("c1ccnc1");
        ASSERT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(3), 0);
        vrDekekInfo info(*mol, kvrDekek_Default | kvrDekek_SpecifyHCount, nullptr, false);
        info.m_requiredImplicitH = required;
        EXPECT_EQ(vrDekekulize(info), required == 5);
        EXPECT_EQ(CountCode(*mol, 6), required == 5 ? 0 : 5);
        if (required == 5) {
            EXPECT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(3), 1);
        }
    }
}

}  // namespace

namespace {

int ChargeOfElement(const vrMolecule& mol, int element)
{
    int q = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == element)
            q += mol.GetAtom(a)->GetCharge();
    return q;
}

TEST_F(KekuleTest, ChargeGoesToTheHeteroatomUnlessItMayNotMove)
{
    // The first pass places charges on heteroatoms only: the pyrrolide's charge moves to nitrogen.
    auto moved = MolFromLine("[cH-]1ccnc1");
    EXPECT_TRUE(Solve(*moved, kvrDekek_Default));
    EXPECT_EQ(ChargeOfElement(*moved, 7), -1);
    EXPECT_EQ(CountCode(*moved, 2), 2);

    auto kept = MolFromLine("[cH-]1ccnc1");
    EXPECT_TRUE(Solve(*kept, kvrDekek_Default | kvrDekek_DoNotMigrateCharges));
    EXPECT_EQ(ChargeOfElement(*kept, 7), 0);
    EXPECT_EQ(kept->GetAtom(0)->GetCharge(), -1);
    EXPECT_EQ(CountCode(*kept, 2), 2);
}

TEST_F(KekuleTest, DrawnRadicalStaysOnOneAtom)
{
    auto mol = MolFromLine("[cH]1cccc1");
    mol->GetAtom(0)->SetRadical(1);
    mol->Modified();
    EXPECT_TRUE(Solve(*mol, kvrDekek_Default));
    int radicals = 0;
    for (int a = 0; a < mol->GetNA(); ++a)
        radicals += mol->GetAtom(a)->GetRadical() == 1 ? 1 : 0;
    EXPECT_EQ(radicals, 1);
    EXPECT_EQ(CountCode(*mol, 2), 2);
    EXPECT_EQ(TotalCharge(*mol), 0);
}

}  // namespace

namespace {

// Small random graphs of delocalized bonds over mixed elements and charges: whatever the
// answer, the search ends, the solved bonds are single or double, and a failure is reported.
TEST_F(KekuleTest, RandomDelocalizedGraphsAreAnsweredConsistently)
{
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const int elements[] = {6, 6, 6, 6, 7, 7, 8, 16, 5, 15, 17, 34, 26};
    int solved = 0, failed = 0;
    for (int round = 0; round < 300; ++round) {
        auto mol = std::make_unique<vrMolecule>();
        const int n = 3 + static_cast<int>(next(10));
        for (int i = 0; i < n; ++i) {
            const int a = mol->AddAtom(vrMolecule::MakeAtom(elements[next(13)], i, next(5), 0.0));
            mol->GetAtom(a)->SetCharge(static_cast<int>(next(5)) - 2 >= 1 ? 1 : (next(6) == 0 ? -1 : 0));
        }
        std::vector<std::pair<int, int>> bonded;
        for (int i = 1; i < n; ++i) {
            const int j = static_cast<int>(next(static_cast<unsigned>(i)));
            bonded.emplace_back(j, i);
        }
        for (int extra = static_cast<int>(next(4)); extra > 0; --extra) {
            const int i = static_cast<int>(next(static_cast<unsigned>(n))),
                      j = static_cast<int>(next(static_cast<unsigned>(n)));
            if (i != j &&
                std::find(bonded.begin(), bonded.end(), std::make_pair(std::min(i, j), std::max(i, j))) == bonded.end())
                bonded.emplace_back(std::min(i, j), std::max(i, j));
        }
        const int codes[] = {6, 6, 6, 6, 1, 2};
        for (auto [i, j] : bonded)
            mol->AddBond(vrMolecule::MakeBond(i, j, codes[next(6)]));
        mol->Modified();
        SCOPED_TRACE(round);
        qkTimeout limit(200, false);
        vrDekekInfo info(*mol, next(2) ? kvrDekek_Default : 0u, &limit, true);
        const bool ok = vrDekekulize(info);
        EXPECT_EQ(ok, !info.m_failed);
        solved += info.m_solvedAny ? 1 : 0;
        failed += info.m_failed ? 1 : 0;
        for (int b = info.m_bondsSolved.NextMem(-1); b >= 0; b = info.m_bondsSolved.NextMem(b))
            EXPECT_TRUE(mol->GetBond(b)->GetCode() == 1 || mol->GetBond(b)->GetCode() == 2) << b;
    }
    EXPECT_GT(solved, 30);
    EXPECT_GT(failed, 30);
}

}  // namespace

namespace {

// Implicit hydrogens of every atom.
std::vector<int> Hydrogens(const vrMolecule& mol)
{
    std::vector<int> h;
    for (int a = 0; a < mol.GetNA(); ++a)
        h.push_back(mol.GetValenceInfo()->NumImplicitHydrogens(a));
    return h;
}

TEST_F(KekuleTest, QuinoidSystemKeepsItsDrawnHydrogens)
{
    // Aromatic drawings whose only Kekule structures are quinoid: the ring nitrogens carry no
    // hydrogen, and an assignment that gives each of them one scores better (more rings of six
    // electrons) but is another compound, with two hydrogens more.
    struct Case {
        const char* name;
        const char* line;
        int doubles;
    };
    const Case cases[] = {
        {"12,13-dihydrocarbazolo[4,3-a]phenoxazine", "C1=c2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2=CCC1", 11},
        {"11,12-dihydrocarbazolo[4,3-a]phenoxazine", "C1=Cc2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2CC1", 11},
        {"2,3-dihydroindolo[2,3-a]phenoxazine", "C1=c2nc3c(ccc4c5ccccc5nc43)oc2=CCC1", 9},
    };
    for (const Case& c : cases) {
        for (unsigned mode : {kvrDekek_Default | kvrDekek_DoNotMigrateCharges, 0u}) {
            SCOPED_TRACE(std::string(c.name) + (mode ? " charges kept" : " mode 0"));
            auto mol = MolFromLine(c.line);
            const std::vector<int> before = Hydrogens(*mol);
            EXPECT_TRUE(Solve(*mol, mode));
            EXPECT_EQ(CountCode(*mol, 6), 0);
            EXPECT_EQ(CountCode(*mol, 2), c.doubles);
            EXPECT_EQ(Hydrogens(*mol), before);
            EXPECT_EQ(TotalCharge(*mol), 0);
            for (int a = 0; a < mol->GetNA(); ++a)
                if (mol->GetAtom(a)->GetElement() == 7) {
                    const std::vector<int> codes = CodesAt(*mol, a);
                    EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 1) << a;
                }
            EXPECT_TRUE(mol->GetValenceInfo()->AtomsWithNonStandardValence().IsEmpty());
        }
    }

    // Where no Kekule structure keeps the drawn hydrogens (a five-membered ring whose nitrogen
    // is drawn without one), the search still gives the nitrogen its hydrogen.
    auto pyrrole = MolFromLine("c1ccnc1");
    EXPECT_TRUE(Solve(*pyrrole, kvrDekek_Default));
    EXPECT_EQ(CountCode(*pyrrole, 2), 2);
    EXPECT_EQ(pyrrole->GetValenceInfo()->NumImplicitHydrogens(3), 1);
}

TEST_F(KekuleTest, RingSulfoxideTakesTheKekuleStructureOfItsBenzeneRings)
{
    // The search has no state for a ring sulfur bearing an oxide between two order-6 bonds; the
    // benzene rings still get their double bonds, the sulfur and the ring oxygen or nitrogen
    // their single ones. In a fully alternating request only a chalcogen may keep two single
    // bonds, so the N-methyl ring stays unsolved there.
    struct Case {
        const char* line;
        unsigned mode;
        bool solved;
    };
    const Case cases[] = {
        {"O=s1c2ccccc2oc2ccccc21", kvrDekek_Default, true},
        {"O=s1c2ccccc2oc2ccccc21", 0x77C, true},
        {"Cn1c2ccccc2s(=O)c2ccccc21", kvrDekek_Default, true},
        {"Cn1c2ccccc2s(=O)c2ccccc21", 0x77C, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " mode " + std::to_string(c.mode));
        auto mol = MolFromLine(c.line);
        const std::vector<int> before = Hydrogens(*mol);
        EXPECT_EQ(Solve(*mol, c.mode), c.solved);
        EXPECT_EQ(CountCode(*mol, 6), c.solved ? 0 : 16);
        EXPECT_EQ(CountCode(*mol, 2), c.solved ? 7 : 1);
        EXPECT_EQ(Hydrogens(*mol), before);
    }
}

}  // namespace
