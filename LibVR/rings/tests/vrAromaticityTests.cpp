#include "vrAromaticityPerceiver.h"
#include "vrAromaticityTestSupport.h"
#include "vrDelocAtom.h"
#include "vrErr.h"
#include "vrJsonMolecule.h"
#include "vrLongMolecules.h"
#include "vrPerceivedAromaticity.h"
#include "vrPercep.h"
#include "vrQueryAtom.h"
#include "vrRingTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrVal.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* line;
    int aromatic;  // aromatic bonds; the total is the bond count between heavy atoms
    int heavyBonds;
};

int HeavyBondCount(const vrMolecule& mol)
{
    int n = 0;
    for (int b = 0; b < mol.GetNB(); ++b)
        n += (mol.GetAtom(mol.GetBond(b)->GetAtom1())->GetElement() != 1 &&
              mol.GetAtom(mol.GetBond(b)->GetAtom2())->GetElement() != 1)
            ? 1
            : 0;
    return n;
}

using AromaticityTest = AromaticityInstalled;

TEST_F(AromaticityTest, AromaticBondCountsOfKekuleAndDelocalizedInput)
{
    const Case cases[] = {
        {"benzene", "C1=CC=CC=C1", 6, 6},
        {"pyridine", "C1=CC=NC=C1", 6, 6},
        {"pyridinium", "C1=CC=[NH+]C=C1", 6, 6},
        {"pyrylium", "C1=CC=[O+]C=C1", 6, 6},
        {"pyrrole", "C1=C[NH]C=C1", 5, 5},
        {"furan", "C1=COC=C1", 5, 5},
        {"thiophene", "C1=CSC=C1", 5, 5},
        {"selenophene", "C1=C[Se]C=C1", 5, 5},
        {"imidazole", "C1=C[NH]C=N1", 5, 5},
        {"1H-tetrazole", "N1=N[NH]C=N1", 5, 5},
        {"cyclopentadienide", "[CH-]1C=CC=C1", 5, 5},
        {"pyridine N-oxide", "C1=CC=[N+]([O-])C=C1", 6, 7},
        {"tropylium", "[CH+]1C=CC=CC=C1", 7, 7},
        {"cyclopropenyl cation", "[CH+]1C=C1", 3, 3},
        {"[10]annulene", "C1=CC=CC=CC=CC=C1", 10, 10},
        {"[18]annulene", "C1=CC=CC=CC=CC=CC=CC=CC=CC=C1", 18, 18},
        {"naphthalene", "C1=CC=C2C=CC=CC2=C1", 11, 11},
        {"naphthalene, other form", "C1=CC2=CC=CC=C2C=C1", 11, 11},
        {"naphthalene, delocalized", "c1ccc2ccccc2c1", 11, 11},
        {"anthracene", "C1=CC=C2C=C3C=CC=CC3=CC2=C1", 16, 16},
        {"phenanthrene", "C1=CC=C2C(=C1)C=CC3=CC=CC=C23", 16, 16},
        {"pyrene", "C1=CC2=C3C(=C1)C=CC4=CC=CC(=C43)C=C2", 19, 19},
        {"coronene", "C1=CC2=C3C4=C1C=CC5=C4C6=C(C=C5)C=CC7=C6C3=C(C=C2)C=C7", 30, 30},
        {"indole", "C1=CC=C2C(=C1)C=C[NH]2", 10, 10},
        {"purine", "C1=C2C(=NC=N1)N=C[NH]2", 10, 10},
        {"biphenylene", "C1=CC=C2C(=C1)C3=CC=CC=C23", 12, 14},
        {"azulene", "C1=CC=C2C=CC=C2C=C1", 10, 11},
        {"cyclobutadiene", "C1=CC=C1", 0, 4},
        {"cyclooctatetraene", "C1=CC=CC=CC=C1", 0, 8},
        {"p-benzoquinone", "O=C1C=CC(=O)C=C1", 0, 8},
        {"fulvene", "C=C1C=CC=C1", 0, 6},
        {"cyclopentadienone", "O=C1C=CC=C1", 0, 6},
        {"borole", "B1C=CC=C1", 0, 5},
        {"thiophene S-oxide", "O=S1C=CC=C1", 0, 6},
        {"2-pyridone", "O=C1C=CC=C[NH]1", 0, 7},
        {"tropone", "O=C1C=CC=CC=C1", 0, 8},
        {"caffeine", "CN1C=NC2=C1C(=O)N(C)C(=O)N2C", 5, 15},
        {"1H-phosphole", "C1=C[PH]C=C1", 0, 5},
        {"benzene, delocalized", "c1ccccc1", 6, 6},
        // Drawn delocalized rings joined only through saturated atoms, and rings that are not.
        {"tetraphenylmethane, delocalized", "C(c1ccccc1)(c1ccccc1)(c1ccccc1)c1ccccc1", 24, 28},
        {"tetralin, delocalized", "c1ccc2CCCCc2c1", 6, 11},
        {"pyrrole, delocalized", "c1cc[nH]c1", 5, 5},
        {"biphenyl, delocalized", "c1ccc(cc1)-c1ccccc1", 12, 13},
        {"anisole, delocalized", "COc1ccccc1", 6, 8},
        {"cyclohexane", "C1CCCCC1", 0, 6},
        {"beta-D-glucopyranose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O", 0, 12},
        {"decalin", "C1CCC2CCCCC2C1", 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mol = MolFromLine(c.line);
        const vrSet& bonds = mol->GetAromaticityInfo()->GetAromaticBonds();
        EXPECT_EQ(bonds.Count(), c.aromatic);
        EXPECT_EQ(HeavyBondCount(*mol), c.heavyBonds);
    }
}

// Long fused systems are searched ring by ring (from 21 rings on under the search's shorter
// path limit); every bond of an acene is aromatic however long it is.
TEST_F(AromaticityTest, LongKekuleAcenesAreAromaticThroughout)
{
    for (int n : {3, 12, 25, 60}) {
        SCOPED_TRACE(n);
        auto mol = AceneMolecule(4 * n + 2, 0, true);
        ASSERT_EQ(mol->GetNB(), 5 * n + 1);
        EXPECT_EQ(mol->GetAromaticityInfo()->GetAromaticBonds().Count(), 5 * n + 1);
        EXPECT_EQ(mol->GetCyclicallyAlternatingBonds(true).Count(), 5 * n + 1);
    }
}

// Large systems are searched through their runs of atoms with two of the system's bonds, each
// taken whole with its counts, once the search goes on in the same system; searched that way
// from the smallest system up, and from the first search too, every molecule must come out as
// the walk atom by atom finds it.
TEST_F(AromaticityTest, SearchingThroughStretchesFindsWhatTheWalkAtomByAtomFinds)
{
    const std::vector<std::function<std::unique_ptr<vrMolecule>()>> makers = [] {
        std::vector<std::function<std::unique_ptr<vrMolecule>()>> m;
        for (const char* line : {
                 "C1=CC=C2C=C3C=CC=CC3=CC2=C1",  // anthracene
                 "C1=CC=C2C(=C1)C=CC1=CC=CC=C12",  // phenanthrene
                 "C1=CC2=CC=C3C=CC=C4C=CC(=C1)C2=C34",  // pyrene
                 "C1=CC=C2C=CC=C2C=C1",  // azulene
                 "C1=CC2=C(C=C1)C1=CC=CC=C21",  // biphenylene
                 "C1=CC2=CC3=CC=C(N3)C=C3C=CC(=N3)C=C3C=CC(=N3)C=C1N2",  // porphine
                 "C1=CC=C2N=C3C=CC=CC3=CC2=C1",  // acridine
                 "C1=CC=CC=CC=CC=CC=CC=CC=CC=C1",  // [18]annulene
                 "O=C1C=CC(=O)C2=CC=CC=C12",  // naphthoquinone
                 "C1=CC=C2C=C3C=C4C=CC=CC4=CC3=CC2=C1",  // tetracene
                 "c1ccc2cc3ccccc3cc2c1",  // anthracene, delocalized
                 "C1=CC2=C3C(=C1)C=CC1=CC=CC(=C13)C=C2",  // pyrene, other bonds
                 "C1CC2=CC=CC3=CC=CC1=C23",  // acenaphthene
                 "NC1=CC2=C3C=CC=CC3=CC=C2C2=CC=CC=C12",  // searches start inside runs
                 "Cc1nc2ccccn2c1",  // imidazopyridine, delocalized
                 "C1~C~C~C2~C~C~N~C~C2~C1",  // any bonds: the nitrogen may give one or two
                 // an atom inside a run that no ring through it can take
                 "NC1=CC=CC2=C3C=COC=C3C3=C4NC=CC=C4C4=CC=CN=C4C3=C12",
             })
            m.push_back([line] { return MolFromLine(line); });
        for (int rings : {3, 12, 25, 60})
            for (int substituent : {0, 7, 8})
                m.push_back([=] { return AceneMolecule(4 * rings + 2, substituent, true); });
        return m;
    }();
    const auto members = [](const vrSet& set) {
        std::vector<int> m;
        for (int i = set.NextMem(-1); i >= 0; i = set.NextMem(i))
            m.push_back(i);
        return m;
    };
    const auto perceive = [&](const vrMolecule& mol) {
        return std::array{members(mol.GetAromaticityInfo()->GetAromaticBonds()),
                          members(mol.GetCyclicallyAlternatingBonds(true)),
                          members(mol.GetCyclicallyAlternatingBonds(false))};
    };
    const int from = vrAromaticityPerceiver::s_stretchesFrom;
    for (size_t i = 0; i < makers.size(); ++i) {
        SCOPED_TRACE(i);
        vrAromaticityPerceiver::s_stretchesFrom = INT_MAX;
        const auto byAtom = perceive(*makers[i]());
        EXPECT_FALSE(byAtom[0].empty() && byAtom[2].empty());
        vrAromaticityPerceiver::s_stretchesFrom = 0;
        for (const bool first : {false, true}) {
            SCOPED_TRACE(first ? "made before the first search" : "made when the search goes on");
            vrAromaticityPerceiver::s_stretchesFirst = first;
            EXPECT_EQ(perceive(*makers[i]()), byAtom);
        }
        vrAromaticityPerceiver::s_stretchesFirst = false;
    }
    vrAromaticityPerceiver::s_stretchesFrom = from;
}

struct Contribution {
    const char* name;
    const char* line;
    int atom;
    int electrons;
};

TEST_F(AromaticityTest, ElectronContributionOfRingAtomsAgainstTheirRingBonds)
{
    const Contribution cases[] = {
        {"pyridine N", "C1=CC=NC=C1", 3, 1},        {"pyrrole N", "C1=C[NH]C=C1", 2, 2},
        {"pyridinium N+", "C1=CC=[NH+]C=C1", 3, 1}, {"cyclopentadienide C-", "[CH-]1C=CC=C1", 0, 2},
        {"tropylium C+", "[CH+]1C=CC=CC=C1", 0, 0}, {"furan O", "C1=COC=C1", 2, 2},
        {"thiophene S", "C1=CSC=C1", 2, 2},         {"ring C with exocyclic C=O", "C1=CC(=O)C=C1", 2, -1},
    };
    for (const Contribution& c : cases) {
        SCOPED_TRACE(c.name);
        auto mol = MolFromLine(c.line);
        const vrSet none(mol->GetNB());
        vrAromaticityPerceiver p(*mol, none, false, false);
        // The ring bonds: every bond between two atoms of the first ring closure's cycle.
        vrSet ring(mol->GetNB());
        for (int b = 0; b < mol->GetNB(); ++b) {
            const vrBond* bond = mol->GetBond(b);
            const int z1 = mol->GetAtom(bond->GetAtom1())->GetElement();
            const int z2 = mol->GetAtom(bond->GetAtom2())->GetElement();
            const bool exocyclic = (z1 == 1 || z2 == 1) ||
                (bond->GetCode() == 2 && (z1 == 8 || z2 == 8) &&
                 mol->GetAdjInfo()->GetAtchs(z1 == 8 ? bond->GetAtom1() : bond->GetAtom2()).Count() == 1);
            if (!exocyclic)
                ring.SetMem(b);
        }
        const vrAtom* atom = mol->GetAtom(c.atom);
        EXPECT_EQ(p.ElectronContributionOfAtom(atom->GetElement(), atom->GetCharge(), c.atom, ring), c.electrons);
    }
}

TEST_F(AromaticityTest, MoleculeWithoutBondsHasEmptySets)
{
    auto mol = MakeMol(3, {});
    vrAromaticityInfo* info = mol->GetAromaticityInfo();
    EXPECT_TRUE(info->GetAromaticBonds().IsEmpty());
    EXPECT_TRUE(info->GetAromaticOrGraphicallyDelocBonds().IsEmpty());
    EXPECT_TRUE(info->GetGraphicallyDelocBonds().IsEmpty());
    EXPECT_TRUE(info->GetCyclicallyAlternatingBonds(true).IsEmpty());
    EXPECT_TRUE(info->GetCyclicallyAlternatingOrGraphicallyDelocBonds().IsEmpty());
}

TEST_F(AromaticityTest, CyclicallyAlternatingBonds)
{
    // Benzene alternates; in alternation mode an odd ring never passes, and a ring that does
    // not alternate (too many singles) fails even when its count is right.
    auto benzene = MolFromLine("C1=CC=CC=C1");
    const vrAromaticityInfo* info = benzene->GetAromaticityInfo();
    EXPECT_EQ(info->GetCyclicallyAlternatingBonds(true).Count(), 6);
    // Without any-order or query bonds both variants are one set.
    EXPECT_EQ(&info->GetCyclicallyAlternatingBonds(false), &info->GetCyclicallyAlternatingBonds(true));
    EXPECT_EQ(info->GetCyclicallyAlternatingOrGraphicallyDelocBonds().Count(), 6);

    auto pyrrole = MolFromLine("C1=C[NH]C=C1");
    EXPECT_EQ(pyrrole->GetAromaticityInfo()->GetAromaticBonds().Count(), 5);
    EXPECT_TRUE(pyrrole->GetAromaticityInfo()->GetCyclicallyAlternatingBonds(true).IsEmpty());

    auto naphthalene = MolFromLine("C1=CC=C2C=CC=CC2=C1");
    EXPECT_EQ(naphthalene->GetAromaticityInfo()->GetCyclicallyAlternatingBonds(true).Count(), 11);

    // Asked before the aromatic sets, the alternating search starts from every atom.
    auto fresh = MolFromLine("C1=CC=C2C=CC=CC2=C1");
    EXPECT_EQ(fresh->GetAromaticityInfo()->GetCyclicallyAlternatingBonds(true).Count(), 11);
}

TEST_F(AromaticityTest, DelocalizedBondsAndTheirUnionWithAromaticBonds)
{
    // Two separate order-6 rings plus a Kekule ring: the drawn set holds the order-6 bonds only.
    auto mol = MolFromLine("c1ccccc1.C1=CC=CC=C1.c1ccccc1");
    const vrAromaticityInfo* info = mol->GetAromaticityInfo();
    EXPECT_EQ(info->GetGraphicallyDelocBonds().Count(), 12);
    EXPECT_EQ(info->GetAromaticBonds().Count(), 18);
    EXPECT_EQ(info->GetAromaticOrGraphicallyDelocBonds().Count(), 18);
}

TEST_F(AromaticityTest, ConstructionMasksDerivedFlags)
{
    auto mol = MolFromLine("C1=CC=CC=C1");
    mol->GetAtom(0)->GetFlags().SetWord(0xFFFFFFFFu);
    mol->GetBond(0)->GetFlags().SetWord(0xFFFFFFFFu);
    mol->GetAromaticityInfo();
    EXPECT_EQ(mol->GetAtom(0)->GetFlags().GetWord(), 0xF97Fu);
    EXPECT_EQ(mol->GetBond(0)->GetFlags().GetWord(), 0x7FFFu);
}

TEST_F(AromaticityTest, AromaticityIsDroppedWithTheBonding)
{
    auto mol = MolFromLine("C1=CC=CC=C1");
    EXPECT_TRUE(mol->IsBondAromatic(0));
    mol->GetBond(1)->SetCode(2);
    mol->GetBond(0)->SetCode(1);
    mol->GetBond(2)->SetCode(1);
    mol->OnChangeBonding();
    EXPECT_FALSE(mol->IsBondAromatic(0));
}

// A copy given the source's perceptions must answer as one that perceives afresh, flags
// included: the layout reads the flags the aromaticity clears.
TEST_F(AromaticityTest, CopiedPerceptionAnswersLikeAFreshOne)
{
    const char* lines[] = {
        "CN1C=NC2=C1C(=O)N(C)C(=O)N2C", "C1=CC=[N+]([O-])C=C1", "c1ccc2ccccc2c1.C1=CC=CC=C1",
        "[CH-]1C=CC=C1.CC(=O)O",        "O=C1C=CC=C[NH]1",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        auto source = MolFromLine(line);
        source->GetRingInfo(0);
        source->GetValenceInfo()->IdentifyTacitDativeBonds();
        source->GetPD()->GetLonePairAtoms();
        source->GetAromaticityInfo()->GetCyclicallyAlternatingBonds(true);
        // Derived bits set by users of the aromaticity after it was perceived.
        source->GetAtom(0)->GetFlags().SetWord(source->GetAtom(0)->GetFlags().GetWord() | 0x0680u);
        source->GetBond(0)->GetFlags().SetWord(source->GetBond(0)->GetFlags().GetWord() | 0x8000u);

        vrMolecule fresh(*source);
        fresh.CloneDerivedInfo(*source, vrMolecule::kCloneConnectionTable);
        vrMolecule copy(*source);
        copy.CloneDerivedInfo(*source, vrMolecule::kCloneConnectionTable | vrMolecule::kClonePerception);
        const vrVal* val = copy.PeekValenceInfo();
        const auto* aromaticity = static_cast<const vrPerceivedAromaticity*>(copy.PeekAromaticityInfo());
        ASSERT_NE(val, nullptr);
        ASSERT_NE(aromaticity, nullptr);
        EXPECT_EQ(val->GetMolecule(), &copy);
        EXPECT_EQ(aromaticity->GetMolecule(), &copy);
        EXPECT_EQ(copy.GetPD()->GetMolecule(), &copy);
        EXPECT_EQ(val, copy.GetValenceInfo());
        EXPECT_EQ(aromaticity, copy.GetAromaticityInfo());

        const vrVal* freshVal = fresh.GetValenceInfo();
        const auto* freshAromaticity = static_cast<const vrPerceivedAromaticity*>(fresh.GetAromaticityInfo());
        EXPECT_EQ(fresh.GetFlags().GetWord(), copy.GetFlags().GetWord());
        for (int a = 0; a < copy.GetNA(); ++a) {
            SCOPED_TRACE(a);
            EXPECT_EQ(fresh.GetAtom(a)->GetFlags().GetWord(), copy.GetAtom(a)->GetFlags().GetWord());
            EXPECT_EQ(freshVal->SumOfBondOrders(a), val->SumOfBondOrders(a));
            EXPECT_EQ(freshVal->GetValenceWord(a), val->GetValenceWord(a));
            EXPECT_EQ(freshVal->GetHydrogenByte(a), val->GetHydrogenByte(a));
            EXPECT_EQ(freshVal->NumDativeBondsFrom(a), val->NumDativeBondsFrom(a));
            int freshValence = 0, valence = 0;
            EXPECT_EQ(freshVal->GetIsovalentType(a, &freshValence, nullptr),
                      val->GetIsovalentType(a, &valence, nullptr));
            EXPECT_EQ(freshValence, valence);
        }
        for (int b = 0; b < copy.GetNB(); ++b)
            EXPECT_EQ(fresh.GetBond(b)->GetFlags().GetWord(), copy.GetBond(b)->GetFlags().GetWord()) << b;
        EXPECT_TRUE(freshAromaticity->GetAromaticAtoms() == aromaticity->GetAromaticAtoms());
        EXPECT_TRUE(freshAromaticity->GetAromaticBonds() == aromaticity->GetAromaticBonds());
        EXPECT_TRUE(freshAromaticity->GetAromaticOrGraphicallyDelocBonds() ==
                    aromaticity->GetAromaticOrGraphicallyDelocBonds());
        EXPECT_TRUE(freshAromaticity->GetCyclicallyAlternatingBonds(true) ==
                    aromaticity->GetCyclicallyAlternatingBonds(true));
        EXPECT_EQ(freshAromaticity->GetDelocalizedSystems().size(), aromaticity->GetDelocalizedSystems().size());
        EXPECT_TRUE(fresh.GetPD()->heteroAtoms == copy.GetPD()->heteroAtoms);
        EXPECT_TRUE(fresh.GetPD()->GetLonePairAtoms() == copy.GetPD()->GetLonePairAtoms());

        // A change of bonding drops what was copied; the source keeps its own.
        copy.GetBond(0)->SetCode(3);
        copy.Modified();
        EXPECT_EQ(copy.PeekValenceInfo(), nullptr);
        EXPECT_EQ(copy.PeekAromaticityInfo(), nullptr);
        EXPECT_NE(copy.GetValenceInfo()->SumOfBondOrders(source->GetBond(0)->GetAtom1()),
                  source->GetValenceInfo()->SumOfBondOrders(source->GetBond(0)->GetAtom1()));
    }
}

TEST_F(AromaticityTest, PerceptionsAreNotCopiedWithoutTheRings)
{
    auto source = MolFromLine("C1=CC=CC=C1");
    source->GetValenceInfo();
    source->GetPD();
    vrMolecule copy(*source);
    copy.CloneDerivedInfo(*source, vrMolecule::kCloneConnectionTable | vrMolecule::kClonePerception);
    EXPECT_EQ(copy.PeekValenceInfo(), nullptr);
    EXPECT_TRUE(copy.IsBondAromatic(0));
}

TEST_F(AromaticityTest, RecordsOfDelocalizedSystems)
{
    // Two separate order-6 groups and no pseudo atom: two records of charge 0.
    auto mol = MolFromLine("c1ccccc1.c1ccccc1");
    auto* info = static_cast<vrPerceivedAromaticity*>(mol->GetAromaticityInfo());
    ASSERT_EQ(info->GetDelocalizedSystems().size(), 2u);
    EXPECT_EQ(info->GetDelocalizedSystems()[0]->GetBonds().Count(), 6);
    EXPECT_EQ(info->GetDelocalizedSystems()[0]->GetCharge(), 0);
    EXPECT_EQ(info->GetFirstError(), nullptr);

    // A pseudo atom over a Kekule ring: its bonds become drawn delocalized, its copy is the record.
    auto described = MolFromLine("C1=CC=CC=C1.c1ccccc1");
    vrSet ring(described->GetNB());
    ring.FillRange(0, 5);
    described->AddAtom(new vrDelocAtom(ring, 0, 0.0, 0.0));
    described->Modified();
    info = static_cast<vrPerceivedAromaticity*>(described->GetAromaticityInfo());
    EXPECT_EQ(info->GetGraphicallyDelocBonds().Count(), 12);
    ASSERT_EQ(info->GetDelocalizedSystems().size(), 2u);
    EXPECT_TRUE(info->GetDelocalizedSystems()[0]->GetBonds() == ring);
}

TEST_F(AromaticityTest, FaultyPseudoAtomsAreRecordedNotThrown)
{
    struct Fault {
        const char* name;
        std::vector<int> bonds;
        const char* text;
    };
    const Fault faults[] = {
        {"disjoint", {0, 3}, "Delocalized system characterized by dummy atom 12 contains disjoint bonds"},
        {"missing bond",
         {0, 40},
         "Delocalized system characterized by dummy atom 12 contains non-existent atoms/bonds"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        auto mol = MolFromLine("C1=CC=CC=C1.c1ccccc1");
        vrSet bonds(64);
        for (int b : f.bonds)
            bonds.SetMem(b);
        mol->AddAtom(new vrDelocAtom(bonds, 0, 0.0, 0.0));
        mol->Modified();
        auto* info = static_cast<vrPerceivedAromaticity*>(mol->GetAromaticityInfo());
        ASSERT_NE(info->GetFirstError(), nullptr);
        EXPECT_EQ(info->GetFirstError()->GetText(), f.text);
        // Gathering stopped: the pseudo atom's bonds are not added, the order-6 ring gets no record.
        EXPECT_TRUE(info->GetDelocalizedSystems().empty());
        EXPECT_EQ(info->GetGraphicallyDelocBonds().Count(), 6);
        EXPECT_EQ(info->GetAromaticBonds().Count(), 12);
    }
}

TEST_F(AromaticityTest, ElementListAtomIsJudgedByTheFirstFittingElement)
{
    auto mol = MolFromLine("C1=CC=NC=C1");
    auto* list = new vrQueryAtom(221);
    vrSet elements(vrQueryAtom::kFlexTypeSize);
    elements.SetMem(7);
    elements.SetMem(8);
    list->SetFlexType(elements);
    mol->ReplaceAtom(3, list);
    mol->Modified();
    const vrSet none(mol->GetNB());
    vrAromaticityPerceiver p(*mol, none, false, false);
    vrSet ring(mol->GetNB());
    ring.Fill();
    EXPECT_EQ(p.ElectronContributionOfAtom(221, 0, 3, ring), 1);
    EXPECT_EQ(mol->GetAromaticityInfo()->GetAromaticBonds().Count(), 6);

    // Hydrogen, listed first, fits no rule; nitrogen, the next, does.
    elements.SetMem(8, false);
    elements.SetMem(1);
    list = new vrQueryAtom(221);
    list->SetFlexType(elements);
    mol->ReplaceAtom(3, list);
    mol->Modified();
    vrAromaticityPerceiver q(*mol, none, false, false);
    EXPECT_EQ(q.ElectronContributionOfAtom(221, 0, 3, ring), 1);
    // A list of elements none of which fits.
    vrSet unfit(vrQueryAtom::kFlexTypeSize);
    unfit.SetMem(1);
    unfit.SetMem(9);
    list = new vrQueryAtom(221);
    list->SetFlexType(unfit);
    mol->ReplaceAtom(3, list);
    mol->Modified();
    vrAromaticityPerceiver r(*mol, none, false, false);
    EXPECT_EQ(r.ElectronContributionOfAtom(221, 0, 3, ring), -1);
}

TEST_F(AromaticityTest, AmbiguousNitrogenCountsOneWhenThatGivesHueckel)
{
    // Pyrrole drawn with order-6 bonds and its NH hydrogen explicit: the drawn-delocalized N
    // counts 1 when that makes 4n+2 (it does not here: 2 is needed), so the ring counts 6.
    auto pyrrole = MolFromLine("c1cc[nH]c1");
    vrSet deloc(pyrrole->GetNB());
    vrSet ring(pyrrole->GetNB()), atoms(pyrrole->GetNA());
    for (int b = 0; b < pyrrole->GetNB(); ++b)
        if (pyrrole->GetBond(b)->GetCode() == 6)
            ring.SetMem(b);
    for (int a : {0, 1, 2, 3, 5})  // atom 4 is the NH hydrogen
        atoms.SetMem(a);
    // Draw the ring with Kekule codes but mark them drawn delocalized, as a pseudo atom does.
    const int codes[] = {2, 1, 1, 2, 1};
    for (int b = 0, k = 0; b < pyrrole->GetNB(); ++b)
        if (ring.IsMem(b))
            pyrrole->GetBond(b)->SetCode(codes[k++]);
    pyrrole->Modified();
    deloc = ring;
    vrAromaticityPerceiver p(*pyrrole, deloc, false, false);
    bool flag = true;
    EXPECT_EQ(p.GetElectronCountOfRing(atoms, ring, nullptr, flag), 6);
    EXPECT_FALSE(flag);

    // A six-ring of five carbons and a two-connected NH (implicit hydrogens): as drawn its CH2
    // fits no rule; with its bonds drawn delocalized the ring counts 7, and 6 once the
    // nitrogen counts 1.
    auto ring6 = MolFromLine("C1=CC=CNC1");
    vrSet bonds6(ring6->GetNB()), atoms6(ring6->GetNA());
    bonds6.Fill();
    atoms6.Fill();
    const vrSet noneDrawn(ring6->GetNB());
    vrAromaticityPerceiver kekule(*ring6, noneDrawn, false, false);
    EXPECT_EQ(kekule.GetElectronCountOfRing(atoms6, bonds6, nullptr, flag), -1);
    vrAromaticityPerceiver drawn(*ring6, bonds6, false, false);
    EXPECT_EQ(drawn.GetElectronCountOfRing(atoms6, bonds6, nullptr, flag), 6);
}

TEST_F(AromaticityTest, AromaticAndAlternatingBondsLieInRingsOfEveryFixtureMolecule)
{
    for (const char* set : {"rings_smiles.json", "rings_first200.json", "rings_cdk2.json"}) {
        for (const JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set)) {
            SCOPED_TRACE(m.name);
            const vrAromaticityInfo* info = m.mol->GetAromaticityInfo();
            const vrSet& ringBonds = m.mol->GetRingInfo(vrRingInfo::kPerceiveAll)->RingBonds();
            EXPECT_TRUE(ringBonds.Contains(info->GetAromaticBonds()));
            EXPECT_TRUE(ringBonds.Contains(info->GetCyclicallyAlternatingBonds(true)));
        }
    }
}

}  // namespace

namespace {

bool StopAtOnce(qkTimeout_Base&) { return false; }

TEST_F(AromaticityTest, ExpiredLimitLeavesLaterSearchedSystemsNonAromatic)
{
    const char* line = "C1=CC=C2C=CC=CC2=C1.C1=CC=C2C=CC=CC2=C1.C1=CC=CC=C1";
    auto free = MolFromLine(line);
    EXPECT_EQ(free->GetAromaticityInfo()->GetAromaticBonds().Count(), 28);

    // A running limit that has run out: the fused systems need the ring search, which gives
    // up; a single ring is judged by its count alone. Nothing is reported.
    auto mol = MolFromLine(line);
    qkTimeout limit(100000, false);
    limit.Construct(100000, false, 0, StopAtOnce, nullptr);
    vrMoleculeOrReaction::InstallTimeout guard;
    ASSERT_EQ(guard.Install(mol.get(), &limit, true), &limit);
    const vrSet& aromatic = mol->GetAromaticityInfo()->GetAromaticBonds();
    EXPECT_EQ(aromatic.Count(), 6);
    EXPECT_EQ(aromatic.NextMem(-1), 22);
    EXPECT_GE(limit.GetCallbackCount(), 1);
}

}  // namespace
