#include "AbasSpecialAtomSets.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

std::string Members(const vrSet& s)
{
    std::string out;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out += (out.empty() ? "" : " ") + std::to_string(m);
    return out;
}

class SpecialAtomSetsTest : public ::testing::Test {
protected:
    void SetUp() override { vrInstallCoreServices(); }
};

struct GroupCase {
    const char* line;
    Pairs alkyl;
    Pairs aliphatic;
};

TEST_F(SpecialAtomSetsTest, AlkylAndAliphaticPairsGrowInwardFromChainEnds)
{
    const GroupCase cases[] = {
        // ethanol: the ethyl group hangs on O, the methyl on C2
        {"CCO", {{1, 0}, {2, 1}}, {{1, 0}, {2, 1}}},
        // isopropyl on O
        {"OC(C)C", {{1, 2}, {1, 3}, {0, 1}}, {{1, 2}, {1, 3}, {0, 1}}},
        // both carbons are chain ends: nothing is left to attach to
        {"CC", {}, {}},
        // vinyl on a ring atom: aliphatic only, and the ring atom never joins
        {"C=CC1CCCCC1", {}, {{1, 0}, {2, 1}}},
        {"OC1CCCCC1", {}, {}},
        // drawn hydrogens are seeds but never the substituent of a pair
        {"[CH3]O", {{4, 0}}, {{4, 0}}},
        // ethynyl
        {"C#CO", {}, {{1, 0}, {2, 1}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        const AbasSpecialAtomSets sets(mol.get(), nullptr, 0);
        EXPECT_EQ(c.alkyl, sets.m_alkylPairs);
        EXPECT_EQ(c.aliphatic, sets.m_aliphaticPairs);
        EXPECT_EQ(65535, sets.m_dataVersion);
    }
}

TEST_F(SpecialAtomSetsTest, PairQuestionsAreOrdered)
{
    auto mol = MolFromLine("CCO");
    const AbasSpecialAtomSets sets(mol.get(), nullptr, 7);
    EXPECT_EQ(7, sets.m_dataVersion);
    EXPECT_TRUE(sets.IsAlkyl(2, 1));
    EXPECT_FALSE(sets.IsAlkyl(1, 2));
    EXPECT_TRUE(sets.IsAliphatic(1, 0));
    EXPECT_FALSE(sets.IsAliphatic(0, 1));
}

struct ClassCase {
    const char* line;
    const char* ewg;
    const char* edg;
};

TEST_F(SpecialAtomSetsTest, WithdrawingAndDonatingAtoms)
{
    const ClassCase cases[] = {
        {"CC=O", "1 2", ""},  // carbonyl: both atoms
        {"C=C", "0 1", ""},
        {"CP(C)(C)=O", "", "1"},  // P=O adds neither; P is below carbon
        {"CC(F)(F)F", "2 3 4", ""},  // the fluorines, not the carbon bearing them
        {"OC(=O)C", "0 1 2", ""},  // carboxyl: C=O, and the carbon bears two oxygens
        {"C[N+](C)(C)C", "1", ""},
        {"C[O-]", "", "1"},
        {"CO", "", ""},
        {"CB(C)C", "", "1"},
        {"C[Si](C)(C)C", "", "1"},
        {"C[Fe]C", "", "1"},
        {"C[Se]C", "", "1"},  // neutral selenium donates ...
        {"C=[Se]", "0 1", ""},  // ... unless multiply bonded
        {"CCC", "", "1"},  // CH2 between two sp3 carbons
        {"C=CC", "0 1", ""},  // one of its carbons is unsaturated
        {"c1ccccc1", "0 1 2 3 4 5", ""},  // every carbon unsaturated
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto mol = MolFromLine(c.line);
        const AbasSpecialAtomSets sets(mol.get(), nullptr, 0);
        EXPECT_EQ(c.ewg, Members(sets.m_asEWG));
        EXPECT_EQ(c.edg, Members(sets.m_asEDG));
        EXPECT_EQ(mol->GetNA(), sets.m_asEWG.Size());
        for (int a = 0; a < mol->GetNA(); ++a) {
            EXPECT_EQ(sets.m_asEWG.IsMem(a), sets.IsEWG(a));
            EXPECT_EQ(sets.m_asEDG.IsMem(a), sets.IsEDG(a));
        }
    }
}

TEST_F(SpecialAtomSetsTest, ComponentMapRenumbersPairsAndSets)
{
    auto mol = MolFromLine("CC=O");
    const AbasSpecialAtomSets::ComponentMap map{{mol.get(), {2, 1, 0}}};
    const AbasSpecialAtomSets sets(mol.get(), &map, 3);
    EXPECT_EQ((Pairs{{1, 2}}), sets.m_alkylPairs);  // the methyl on C1 only: C1 is in a double bond
    EXPECT_EQ((Pairs{{1, 2}, {0, 1}}), sets.m_aliphaticPairs);
    EXPECT_EQ("0 1", Members(sets.m_asEWG));
}

TEST_F(SpecialAtomSetsTest, NullObjectKeepsOnlyTheVersion)
{
    AbasSpecialAtomSets* sets = new AbasSpecialAtomSets(nullptr, nullptr, 0);
    EXPECT_EQ(65535, sets->m_dataVersion);
    EXPECT_TRUE(sets->m_asEWG.IsEmpty());
    EXPECT_TRUE(sets->m_alkylPairs.empty());
    AbasSpecialAtomSets::DeleteAndNull(sets);
    EXPECT_EQ(nullptr, sets);
}

TEST_F(SpecialAtomSetsTest, ElectronegativityTable)
{
    const std::pair<int, int> cases[] = {{1, 220},
                                         {6, 255},
                                         {8, 344},
                                         {9, 398},
                                         {2, 1000},
                                         {14, 190},
                                         {37, 0},
                                         {87, 0},
                                         {103, 190},
                                         {104, -7},
                                         {0, -7},
                                         {vrGenericTypes::AnyNonH, -7},
                                         {vrGenericTypes::AnyAtomOrH, -7}};
    vrMolecule mol;
    for (const auto& [element, value] : cases)
        mol.AddAtom(vrMolecule::MakeAtom(element, 0, 0, 0));
    mol.Modified();
    for (int a = 0; a < mol.GetNA(); ++a) {
        SCOPED_TRACE(cases[a].first);
        EXPECT_EQ(cases[a].second, Electroneg_Atom(mol, a, -7));
    }
    EXPECT_EQ(-7, Electroneg_Atom(mol, mol.GetNA(), -7));
}

}  // namespace
