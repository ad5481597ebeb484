// The infix pass on token lists made by hand: bridging units joined into one chain, repeated and
// counted infixes, a locant in front of an infix, the double-bond step, and a carbonyl prefix in
// front of an infix's group. The lexicon's own infix words are ylene and yl-made groups that these
// steps leave alone, so the lists stand in for the words they are for.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "qkPeriodicTable.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

using nomkit::Names;

class InfixRulesPassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vrInstallCoreServices();
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().size() <= 1)
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // A token of the given atoms (all of them root atoms, numbered from 1), bonds (a, b, order) and
    // single attach-outs on the given atoms.
    static LigandNode* Unit(TempSegment& list, const char* name, nomTokenType type, nomTokenSubtype subtype,
                            std::initializer_list<int> elements,
                            std::initializer_list<std::tuple<int, int, int>> bonds = {},
                            std::initializer_list<int> outs = {}, int multiplier = 1)
    {
        LigandNode* node = nomkit::AppendUnit(list, name, type, subtype, elements, bonds, outs);
        for (int a = 0; a < node->mol.GetNA(); ++a) {
            node->AddLocant(std::to_string(a + 1), a);
            node->rootAtoms.SetMem(a);
        }
        node->multiplier = multiplier;
        return node;
    }

    static LigandNode* Word(TempSegment& list, const char* name, nomTokenType type, nomTokenSubtype subtype,
                            int value = -1)
    {
        auto* node = new LigandNode(name, type, subtype);
        node->value = value;
        list.Append(node);
        return node;
    }

    static int Element(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

    static std::vector<int> Elements(const nomToken& t)
    {
        std::vector<int> all;
        for (int a = 0; a < t.mol.GetNA(); ++a)
            all.push_back(Element(t, a));
        return all;
    }

    static int Order(const nomToken& t, int a, int b)
    {
        for (int k = 0; k < t.mol.GetNB(); ++k) {
            const vrBond* bond = t.mol.GetBond(k);
            if ((bond->GetAtom1() == a && bond->GetAtom2() == b) || (bond->GetAtom1() == b && bond->GetAtom2() == a))
                return t.BondOrder(k);
        }
        return 0;
    }

    static std::vector<int> OutOrders(const nomToken& t)
    {
        std::vector<int> orders;
        for (const auto& entry : t.attachOut)
            orders.push_back(entry.second);
        return orders;
    }

    Lexicon lexicon;
};

// An infix with one free valence between two two-ended groups: one bridge of the three, open at
// both far ends (CH2-O-CH2).
TEST_F(InfixRulesPassTest, AnInfixBetweenTwoEndedGroupsBecomesOneBridge)
{
    TempSegment list(&lexicon);
    Unit(list, "methylene", kTypeRoot, kSubRoot, {6}, {}, {0, 0});
    Unit(list, "oxy", kTypeInfix, kSubInfix, {8}, {}, {0});
    Unit(list, "methylene", kTypeRoot, kSubRoot, {6}, {}, {0, 0});
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "methylene-oxy-methylene");
    const LigandNode& bridge = *list.first;
    EXPECT_EQ(bridge.type, kTypeRoot);
    EXPECT_EQ(bridge.subtype, kSubBridge);
    ASSERT_EQ(Elements(bridge), (std::vector<int>{6, 8, 6}));
    EXPECT_EQ(Order(bridge, 0, 1), 1);
    EXPECT_EQ(Order(bridge, 1, 2), 1);
    ASSERT_EQ(bridge.attachOut.size(), 2u);
    EXPECT_NE(bridge.attachOut[0].first, bridge.attachOut[1].first);
    EXPECT_NE(Element(bridge, bridge.attachOut[0].first), 8);
    EXPECT_NE(Element(bridge, bridge.attachOut[1].first), 8);
}

// A counted infix that ends the list, open once: the copies make one chain (H3Si-SiH2-).
TEST_F(InfixRulesPassTest, ACountedInfixAtTheEndRepeatsIntoOneChain)
{
    TempSegment list(&lexicon);
    Unit(list, "silyl", kTypeInfix, kSubRoot, {14}, {}, {0}, 2);
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "silylsilyl");
    const LigandNode& chain = *list.first;
    EXPECT_EQ(chain.multiplier, 1);
    EXPECT_EQ(chain.type, kTypeRoot);
    ASSERT_EQ(Elements(chain), (std::vector<int>{14, 14}));
    EXPECT_EQ(Order(chain, 0, 1), 1);
    EXPECT_EQ(OutOrders(chain), (std::vector<int>{1}));
}

// A locant between a parent and an infix names the parent's atom: the parent is the group, bonded
// there, and the infix takes it.
TEST_F(InfixRulesPassTest, ALocantBeforeAnInfixGoesToTheParentBeforeIt)
{
    TempSegment list(&lexicon);
    Unit(list, "propane", kTypeRoot, kSubRoot, {6, 6, 6}, {{0, 1, 1}, {1, 2, 1}});
    Word(list, "2", kTypeOrdinal, kSubOrdinal);
    Unit(list, "silyl", kTypeInfix, kSubRoot, {14}, {}, {0});
    Word(list, "chloride", kTypeCounterion, kSubCounterion);
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "propane-2silyl|chloride");
    const LigandNode& group = *list.first;
    ASSERT_EQ(Elements(group), (std::vector<int>{14, 6, 6, 6}));
    // The silicon sits on the middle carbon and keeps the group's open end.
    int silicon = -1, middle = -1;
    for (int a = 0; a < group.mol.GetNA(); ++a)
        if (Element(group, a) == 14)
            silicon = a;
    for (int a = 0; a < group.mol.GetNA(); ++a)
        if (Element(group, a) == 6 && group.NumAttach(a, false) == 3)
            middle = a;
    ASSERT_GE(middle, 0);
    EXPECT_EQ(Order(group, silicon, middle), 1);
    ASSERT_EQ(group.attachOut.size(), 1u);
    EXPECT_EQ(group.attachOut.front().first, silicon);
}

// A counted one-valent infix after its parent ("... di" + infix) is a counted group of that parent.
TEST_F(InfixRulesPassTest, ACountedOneValentInfixAfterItsParentBecomesItsGroup)
{
    TempSegment list(&lexicon);
    Unit(list, "benzene", kTypeRoot, kSubRoot, {6, 6, 6, 6, 6, 6},
         {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 5, 6}, {5, 0, 6}});
    Word(list, "di", kTypePrefix, kSubPrefix, 2);
    Unit(list, "silyl", kTypeInfix, kSubInfix, {14}, {}, {0});
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "benzene|silyl");
    const LigandNode& group = *list.first->next;
    EXPECT_EQ(group.type, kTypeCounterion);
    EXPECT_EQ(group.subtype, kSubCounterion);
    EXPECT_EQ(group.multiplier, 2);
    EXPECT_TRUE(group.HasAttachOut());
}

// The locants before an alkane stem in front of a counted infix that ends the list are where
// the stem takes the copies ("1,2-" + "ethane" + "di" + infix).
TEST_F(InfixRulesPassTest, LocantsOfTheStemBeforeAnEndingInfixGiveItsBonds)
{
    TempSegment list(&lexicon);
    Word(list, "1", kTypeOrdinal, kSubOrdinal);
    Word(list, "2", kTypeOrdinal, kSubOrdinal);
    LigandNode* stem = Unit(list, "eth", kTypeRoot, kSubAlkane, {6, 6}, {{0, 1, 1}});
    Word(list, "di", kTypePrefix, kSubPrefix, 2);
    LigandNode* silyl = Unit(list, "silyl", kTypeInfix, kSubInfix, {14});
    silyl->CreateAttachIn(0, 1, false);
    list.RemoveInfixes();
    EXPECT_EQ(stem->name, "1,2-eth");
    std::vector<int> at;
    for (const auto& entry : stem->attachOut)
        at.push_back(entry.first);
    EXPECT_EQ(at, (std::vector<int>{1, 0}));
    EXPECT_EQ(silyl->multiplier, 2);
}

// The double-bond step on a carbonyl unit open once: before a doubly counted parent it opens a
// second single bond; before a single parent its bond becomes a double one.
TEST_F(InfixRulesPassTest, AOneValentCarbonylUnitBondsByTheCountAfterIt)
{
    for (int count : {2, 1}) {
        TempSegment list(&lexicon);
        Unit(list, "carbonyl", kTypeInfix, kSubCarbonyl, {6, 8}, {{0, 1, 2}}, {0});
        Unit(list, "benzene", kTypeRoot, kSubRoot, {6, 6, 6, 6, 6, 6},
             {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 5, 6}, {5, 0, 6}}, {}, count);
        list.RemoveInfixes();
        const LigandNode& carbonyl = *list.first;
        EXPECT_EQ(carbonyl.subtype, kSubRoot) << count;
        EXPECT_EQ(OutOrders(carbonyl), count == 2 ? (std::vector<int>{1, 1}) : (std::vector<int>{2})) << count;
    }
}

// A counted double-bondable unit with nothing after it: the copies are chained and the chain is
// one infix open at its first unit.
TEST_F(InfixRulesPassTest, ACountedDoubleBondableUnitAloneIsChained)
{
    TempSegment list(&lexicon);
    Unit(list, "methylene", kTypeInfix, kSubDoublebondable, {6}, {}, {}, 3);
    list.RemoveInfixes();
    const LigandNode& chain = *list.first;
    EXPECT_EQ(chain.multiplier, 1);
    EXPECT_EQ(chain.type, kTypeInfix);
    EXPECT_EQ(chain.subtype, kSubInfix);
    ASSERT_EQ(Elements(chain), (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(Order(chain, 0, 1), 1);
    EXPECT_EQ(Order(chain, 1, 2), 1);
    ASSERT_EQ(chain.attachOut.size(), 1u);
    EXPECT_EQ(chain.attachOut.front().first, 0);
}

// A counted double-bondable unit at the head of the list before a counted word: the chain is open
// at both ends.
TEST_F(InfixRulesPassTest, ACountedDoubleBondableUnitInFrontIsOpenAtBothEnds)
{
    TempSegment list(&lexicon);
    Word(list, "tetra", kTypePrefix, kSubPrefix, 4);
    Unit(list, "methylene", kTypeInfix, kSubDoublebondable, {6}, {}, {0});
    Word(list, "di", kTypePrefix, kSubPrefix, 2);
    Unit(list, "amine", kTypeRoot, kSubRoot, {7});
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "tetramethylene|di|amine");
    const LigandNode& chain = *list.first;
    ASSERT_EQ(Elements(chain), (std::vector<int>{6, 6, 6, 6}));
    std::vector<int> at;
    for (const auto& entry : chain.attachOut)
        at.push_back(entry.first);
    EXPECT_EQ(at, (std::vector<int>{0, 3}));
    EXPECT_EQ(chain.multiplier, 1);
}

// A carbonyl prefix before an alkyl group and an infix ("carb" + "eth" + "oxy"): the alkyl joins
// the infix, and the joined group hangs on the prefix's carbon, which is the group's open end.
TEST_F(InfixRulesPassTest, ACarbonylPrefixTakesTheJoinedGroup)
{
    TempSegment list(&lexicon);
    Unit(list, "carb", kTypeCarbeth, kSubUnknown, {6, 8}, {{0, 1, 2}}, {0});
    Unit(list, "eth", kTypeRoot, kSubAlkane, {6, 6}, {{0, 1, 1}});
    Unit(list, "oxy", kTypeInfix, kSubInfix, {8}, {}, {0});
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "carbethoxy");
    const LigandNode& group = *list.first;
    EXPECT_EQ(group.type, kTypeRoot);
    ASSERT_EQ(Elements(group), (std::vector<int>{6, 8, 8, 6, 6}));
    EXPECT_EQ(Order(group, 0, 1), 2);
    EXPECT_EQ(Order(group, 0, 2), 1);
    EXPECT_EQ(Order(group, 2, 3), 1);
    EXPECT_EQ(Order(group, 3, 4), 1);
    ASSERT_EQ(group.attachOut.size(), 1u);
    EXPECT_EQ(group.attachOut.front().first, 0);
}

// A ring locant right before a group that has no bond of its own yet names the ring atom that
// bonds to the infix ("2" + "pyridine" + "silyl": the 2-pyridyl group on the silicon).
TEST_F(InfixRulesPassTest, ARingLocantBeforeAGroupWithoutItsBondNamesItsAtom)
{
    TempSegment list(&lexicon);
    Word(list, "2", kTypeOrdinal, kSubOrdinal);
    Unit(list, "pyridine", kTypeRoot, kSubRoot, {7, 6, 6, 6, 6, 6},
         {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 5, 6}, {5, 0, 6}});
    Unit(list, "silyl", kTypeInfix, kSubRoot, {14}, {}, {0});
    Word(list, "chloride", kTypeCounterion, kSubCounterion);
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "2-pyridinesilyl|chloride");
    const LigandNode& group = *list.first;
    ASSERT_EQ(Elements(group), (std::vector<int>{14, 7, 6, 6, 6, 6, 6}));
    EXPECT_EQ(Order(group, 0, 2), 1);  // the silicon on the carbon next to the nitrogen
    EXPECT_EQ(Order(group, 1, 2), 6);
    ASSERT_EQ(group.attachOut.size(), 1u);
    EXPECT_EQ(group.attachOut.front().first, 0);
}

// A locant that names the infix's atom before a ring whose atoms are all alike: the walk over the
// group's locants takes it as the ring's, which bonds there ("1" + "cyclohexane" + "silyl").
TEST_F(InfixRulesPassTest, ALocantOfAnEvenRingBeforeTheInfixIsTheRings)
{
    TempSegment list(&lexicon);
    Word(list, "1", kTypeOrdinal, kSubOrdinal);
    Unit(list, "cyclohexane", kTypeRoot, kSubRoot, {6, 6, 6, 6, 6, 6},
         {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1}});
    Unit(list, "silyl", kTypeInfix, kSubRoot, {14}, {}, {0});
    Word(list, "chloride", kTypeCounterion, kSubCounterion);
    list.RemoveInfixes();
    ASSERT_EQ(Names(list), "1-cyclohexanesilyl|chloride");
    const LigandNode& group = *list.first;
    ASSERT_EQ(Elements(group), (std::vector<int>{14, 6, 6, 6, 6, 6, 6}));
    EXPECT_EQ(Order(group, 0, 1), 1);
    ASSERT_EQ(group.attachOut.size(), 1u);
    EXPECT_EQ(group.attachOut.front().first, 0);
}

// Bridging units whose open ends cannot be paired: refused by name, never a guessed bridge.
TEST_F(InfixRulesPassTest, BridgingUnitsThatCannotPairAreRefused)
{
    TempSegment list(&lexicon);
    Unit(list, "propanetriyl", kTypeRoot, kSubRoot, {6, 6, 6}, {{0, 1, 1}, {1, 2, 1}}, {0, 1, 2});
    Unit(list, "nitrilo", kTypeInfix, kSubRoot, {7}, {}, {0, 0, 0});
    try {
        list.RemoveInfixes();
        FAIL() << Names(list);
    } catch (const ChemNameExceptionVerbose& e) {
        EXPECT_NE(std::string(e.what()).find("Could not build bridge"), std::string::npos) << e.what();
    }
}

}  // namespace
