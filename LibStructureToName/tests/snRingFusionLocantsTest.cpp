// The peripheral numberings of a fused ring block: the block cut out and drawn where its drawing
// cannot serve, its periphery ranked by the orientation rules, interior atoms placed after the
// peripheral atom they are nearest to, and the fixed numberings of purine and the steroid
// skeleton in place of the peripheral ones.

#include "snTestKit.h"

#include "sdgCleanUp.h"
#include "sdgModes.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_ringFusionLocants.h"
#include "vrAtom.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <memory>
#include <set>

namespace {

using snkit::Smiles;
using snkit::ThrownCode;

class Owner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

class SNRingFusionLocantsTest : public snkit::AssembledNames {
protected:
    // The ring parent of every ring atom of the molecule.
    struct Parent {
        std::unique_ptr<vrMolecule> mol;
        std::unique_ptr<Owner> owner;
        std::unique_ptr<SNParentHydride> parent;
        const SNParentHydrideFusedRing& Fused() const { return dynamic_cast<const SNParentHydrideFusedRing&>(*parent); }
        // The locants of a numbering, by atom.
        std::map<int, std::string> Locants(const SNHydrideNumberingChoice& choice) const
        {
            std::map<int, std::string> out;
            for (int a : choice.GetAtomOrder())
                out[a] = choice.GetAtomLocant(*parent, a).Get();
            return out;
        }
    };
    static Parent Make(const char* smiles)
    {
        Parent p;
        p.mol = Smiles(smiles);
        p.owner = std::make_unique<Owner>(*p.mol);
        vrSet ringAtoms;
        for (int a = 0; a < p.mol->GetNA(); ++a)
            if (vrIsAtomInRing(*p.mol, a))
                ringAtoms.SetMem(a);
        p.parent.reset(MakeParentHydride(p.owner.get(), ringAtoms, baseTypeNone));
        return p;
    }
    static double Distance(const vrMolecule& mol, int a, int b)
    {
        const vrPoint3D& p = mol.GetAtom(a)->GetPos();
        const vrPoint3D& q = mol.GetAtom(b)->GetPos();
        return std::hypot(p.x - q.x, p.y - q.y);
    }
};

TEST_F(SNRingFusionLocantsTest, TwoRingsKeepTheirDrawingLargerSystemsAreDrawnAfresh)
{
    // Undrawn naphthalene is drawn at 1.4 and numbered from an atom next to a fusion atom, once
    // around its ten peripheral atoms.
    auto naphthalene = Smiles("CCc1ccc2ccccc2c1");
    SNRingFusionLocants undrawn(*naphthalene, 0);
    ASSERT_EQ(undrawn.blockMolecule->GetNA(), 10);
    EXPECT_EQ(undrawn.blockToMoleculeAtoms.front(), 2);
    EXPECT_TRUE(undrawn.blockMolecule->HasCoordinates());
    EXPECT_NEAR(Distance(*undrawn.blockMolecule, 0, 1), 1.4, 1e-6);
    const OuterAtomsList* list = undrawn.NumberAtomsOfOrthoPeriSystem();
    ASSERT_FALSE(list->candidates.empty());
    const vrSet fusion = vrGetRingInfo(*undrawn.blockMolecule)->FusionAtoms();
    for (const OuterAtoms& c : list->candidates) {
        EXPECT_EQ(c.Size(), 10);
        EXPECT_FALSE(fusion.IsMem(c[0]));
        EXPECT_TRUE(fusion.IsMem(c[9]));
    }
    // A second request returns the same ranked list.
    EXPECT_EQ(undrawn.NumberAtomsOfOrthoPeriSystem(), list);

    // Drawn, it keeps its drawing (a bond length of 2 here); anthracene is drawn again at the
    // standard length, whatever the scale of its drawing.
    ASSERT_TRUE(SDG_CleanUp(naphthalene.get(), kDeNovo, nullptr, nullptr, 2.0, nullptr, nullptr, nullptr));
    SNRingFusionLocants drawn(*naphthalene, 0);
    for (int a = 0; a < drawn.blockMolecule->GetNA(); ++a) {
        const vrPoint3D& kept = drawn.blockMolecule->GetAtom(a)->GetPos();
        const vrPoint3D& own = naphthalene->GetAtom(drawn.blockToMoleculeAtoms[static_cast<size_t>(a)])->GetPos();
        EXPECT_DOUBLE_EQ(kept.x, own.x);
        EXPECT_DOUBLE_EQ(kept.y, own.y);
    }
    auto anthracene = Smiles("c1ccc2cc3ccccc3cc2c1");
    ASSERT_TRUE(SDG_CleanUp(anthracene.get(), kDeNovo, nullptr, nullptr, 2.0, nullptr, nullptr, nullptr));
    SNRingFusionLocants redrawn(*anthracene, 0);
    EXPECT_NEAR(redrawn.blockMolecule->MedianBondLength(nullptr, k2Dimensions), 1.4, 0.05);
    EXPECT_EQ(redrawn.NumberAtomsOfOrthoPeriSystem()->candidates.front().Size(), 14);

    // A block of one ring has no peripheral numbering of a fused system.
    auto benzene = Smiles("c1ccccc1");
    SNRingFusionLocants ring(*benzene, 0);
    EXPECT_EQ(ThrownCode([&] { ring.NumberAtomsOfOrthoPeriSystem(); }), 1127);
}

TEST_F(SNRingFusionLocantsTest, InteriorAtomsFollowTheirNearestPeripheralAtom)
{
    // Pyrene's two interior carbon atoms are 3a1 and 5a1 in every numbering its symmetry allows.
    const Parent pyrene = Make("c1cc2ccc3cccc4ccc(c1)c2c34");
    const SNNumberingChoices& choices = pyrene.parent->GetNumberingChoices();
    ASSERT_EQ(choices.size(), 4u);
    const vrSet interior = snkit::Set({14, 15});
    for (const SNHydrideNumberingChoice& choice : choices) {
        const auto locants = pyrene.Locants(choice);
        ASSERT_EQ(locants.size(), 16u);
        std::set<std::string> inside;
        for (int a = interior.NextMem(-1); a >= 0; a = interior.NextMem(a))
            inside.insert(locants.at(a));
        EXPECT_EQ(inside, (std::set<std::string>{"3a<sup>1</sup>", "5a<sup>1</sup>"}));
        // In the order, each follows the peripheral fusion atom whose letter it carries.
        const std::vector<int>& order = choice.GetAtomOrder();
        for (size_t i = 1; i < order.size(); ++i) {
            if (interior.IsMem(order[i])) {
                EXPECT_EQ(locants.at(order[i]).substr(0, 2), locants.at(order[i - 1]).substr(0, 2));
            }
        }
    }
    // The numberings as made are kept apart from those the lowest-locant rules leave.
    ASSERT_NE(pyrene.parent->GetInitialNumberingOrder(), nullptr);
    EXPECT_EQ(pyrene.parent->GetInitialNumberingOrder()->size(), 4u);
    const Parent cyclohexane = Make("C1CCCCC1");
    EXPECT_EQ(cyclohexane.parent->GetInitialNumberingOrder(), nullptr);
}

// The fixed walk of the all-carbon cyclopenta[def]phenanthrene skeleton runs on from the
// periphery into its two interior atoms; they still follow the peripheral atoms they are nearest
// to, with superscripts, and never take fusion letters after the last peripheral atom.
TEST_F(SNRingFusionLocantsTest, AWalkIntoTheInteriorKeepsItsInteriorAtomsApart)
{
    const Parent skeleton = Make("C1CC2CCC3CCCC4CC(C1)C2C34");
    const vrSet interior = snkit::Set({13, 14});
    const SNNumberingChoices& choices = skeleton.parent->GetNumberingChoices();
    ASSERT_FALSE(choices.empty());
    for (const SNHydrideNumberingChoice& choice : choices) {
        const auto locants = skeleton.Locants(choice);
        ASSERT_EQ(locants.size(), 15u);
        for (int a = interior.NextMem(-1); a >= 0; a = interior.NextMem(a))
            EXPECT_NE(locants.at(a).find("<sup>1</sup>"), std::string::npos) << locants.at(a);
        std::set<std::string> distinct;
        for (const auto& [atom, locant] : locants)
            distinct.insert(locant);
        EXPECT_EQ(distinct.size(), 15u);
    }
}

TEST_F(SNRingFusionLocantsTest, NamesCitingInteriorAtomsReadBack)
{
    const snkit::NameCase cases[] = {
        {"C1CC2CCC3CCCC4CC(C1)C2(F)C34",
         "3a<sup>1</sup>-fluorotetradecahydro-1<i>H</i>-cyclopenta[<i>def</i>]phenanthrene"},
        {"FC12C3CCCC1CC1CCCC(CC3)C12C",
         "3a<sup>1</sup>-fluoro-4a<sup>1</sup>-methyltetradecahydro-1<i>H</i>-cyclopenta[<i>def</i>]phenanthrene"},
        // Hydro prefixes and indicated hydrogen on interior atoms.
        {"C1=CC2=CC=C3C=CCC4CC(=C1)C2C34",
         "3a,3a<sup>1</sup>,4,4a<sup>1</sup>-tetrahydro-3<i>H</i>-cyclopenta[<i>def</i>]phenanthrene"},
        {"C1=CC2=CCC3C=CC=C4CC(=C1)C2C43",
         "4,4a<sup>1</sup>,7a,8-tetrahydro-3a<sup>1</sup><i>H</i>-cyclopenta[<i>def</i>]phenanthrene"},
        {"C1CC2CCC3CCCC4CCC(C1)C2(F)C34", "3a<sup>1</sup>-fluorohexadecahydropyrene"},
        {"FC12C3CCCC1CCCC2CCC3", "3a<sup>1</sup>-fluorododecahydro-1<i>H</i>-phenalene"},
        {"FC12C3CCCC1CCC2CCC3", "2a<sup>1</sup>-fluorododecahydroacenaphthylene"},
        {"FC12C3CCCC1C1CCCCC1C2CCC3", "3a<sup>1</sup>-fluorohexadecahydrofluoranthene"},
        // An interior nitrogen takes a number of its own after the periphery.
        {"FC12C3CCCC1CC1CCCC(CC3)N12", "4a<sup>1</sup>-fluorotetradecahydroindolizino[2,3,4,5-<i>ija</i>]quinoline"},
        {"FC12C3CCCC1OC1CCCC(CC3)C12", "3a<sup>1</sup>-fluorotetradecahydrophenanthro[4,5-<i>bcd</i>]furan"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingFusionLocantsTest, PurineAndTheSteroidSkeletonKeepTheirOwnNumbering)
{
    struct Case {
        const char* smiles;
        bool special;
    };
    const Case cases[] = {
        {"c1ncc2[nH]cnc2n1", true},  // purine
        {"c1ncc2cn[nH]c2n1", false},  // pyrazolo[3,4-d]pyrimidine: its five-ring nitrogens bonded
        {"C1CCC2C(C1)CCC1C2CCC2CCCC12", true},  // gonane
        {"C1CCC2CC3CC4CCCC4CC3CC2C1", false},  // the linear cyclopenta[b]anthracene skeleton
        {"C1CNC2C(C1)CCC1C2CCC2CCCC12", false},  // a heteroatom: never the steroid numbering
    };
    for (const Case& c : cases) {
        const Parent p = Make(c.smiles);
        EXPECT_EQ(p.Fused().CheckForSpecialNumberingCases(), c.special) << c.smiles;
    }

    // Purine: nitrogen at 1, 3, 7 and 9, whatever the peripheral rules would prefer.
    const Parent purine = Make("c1ncc2[nH]cnc2n1");
    ASSERT_EQ(purine.parent->GetNumberingChoices().size(), 1u);
    std::set<std::string> nitrogens;
    for (const auto& [atom, locant] : purine.Locants(purine.parent->GetNumberingChoices().front()))
        if (purine.mol->GetAtom(atom)->GetElement() == 7)
            nitrogens.insert(locant);
    EXPECT_EQ(nitrogens, (std::set<std::string>{"1", "3", "7", "9"}));

    // Gonane: 1 to 17, 13 the ring-D fusion atom whose ring-C neighbour is no fusion atom.
    const Parent gonane = Make("C1CCC2C(C1)CCC1C2CCC2CCCC12");
    ASSERT_EQ(gonane.parent->GetNumberingChoices().size(), 1u);
    const auto locants = gonane.Locants(gonane.parent->GetNumberingChoices().front());
    std::set<std::string> all;
    for (const auto& [atom, locant] : locants)
        all.insert(locant);
    EXPECT_EQ(all.size(), 17u);
    EXPECT_EQ(locants.at(12), "13");
    EXPECT_EQ(locants.at(16), "14");
    EXPECT_EQ(locants.at(0), "3");
}

TEST_F(SNRingFusionLocantsTest, NamesFromTheFixedAndPeripheralNumberings)
{
    const snkit::NameCase cases[] = {
        {"Nc1ncnc2[nH]cnc12", "9<i>H</i>-purin-6-amine"},
        {"Cc1ccc2ccc3cccc4ccc1c2c34", "1-methylpyrene"},
        {"CC12CCC3C(CCC4CC(O)CCC34)C1CCC2", "13-methylhexadecahydro-1<i>H</i>-cyclopenta[<i>a</i>]phenanthren-3-ol"},
        // Seventeen carbon atoms in three six-membered rings and a five-membered one, fused
        // otherwise than the steroid skeleton: numbered by the periphery, not refused as a steroid.
        {"C1C=Cc2c1ccc1cc3ccccc3cc21", "3<i>H</i>-cyclopenta[<i>a</i>]anthracene"},
        {"C1C=Cc2c1ccc1ccc3ccccc3c21", "3<i>H</i>-cyclopenta[<i>c</i>]phenanthrene"},
    };
    Expect(cases);
}

TEST_F(SNRingFusionLocantsTest, RetainedNamesAreFoundByTheTextsOfTheirFirstNumbering)
{
    // The locants and elements of the block's first numbering, in locant order, pick the row:
    // the periphery gives anthracene, phenanthrene, acridine, carbazole and xanthene their own
    // numberings (9 and 10 in the middle ring), and nitrogen's place tells the isomers apart.
    // Hexahelicene, which overlaps itself when drawn flat, is still found by its shape.
    const snkit::NameCase cases[] = {
        {"Cc1c2ccccc2cc2ccccc12", "9-methylanthracene"},
        {"Cc1cc2ccccc2c2ccccc12", "9-methylphenanthrene"},
        {"Nc1c2ccccc2nc2ccccc12", "acridin-9-amine"},
        {"Oc1ccc2[nH]c3ccccc3c2c1", "9<i>H</i>-carbazol-3-ol"},
        {"CC1c2ccccc2Oc2ccccc12", "9-methyl-9<i>H</i>-xanthene"},
        {"c1ccc2c(c1)ncc1ccccc12", "phenanthridine"},
        {"c1cnc2c(c1)ccc1cccnc12", "1,10-phenanthroline"},
        {"C1C=CN2C=CC=CC2=C1", "2<i>H</i>-quinolizine"},
        {"c1ccc2c(c1)ccc1ccc3ccc4ccc5ccccc5c4c3c12", "hexahelicene"},
    };
    Expect(cases);

    // Found by the texts, the block keeps its peripheral numberings, each laid onto the system
    // (anthracene's four symmetries); found by its shape, it keeps none.
    struct Block {
        const char* smiles;
        size_t mappings;
        bool texts;
    };
    for (const Block& b : {Block{"c1ccc2cc3ccccc3cc2c1", 4, true}, Block{"c1ccc2[nH]c3ccccc3c2c1", 2, true},
                           Block{"c1ccc2c(c1)ccc1ccc3ccc4ccc5ccccc5c4c3c12", 2, false}}) {
        const auto mol = Smiles(b.smiles);
        const auto match = SNMatchFusedBlock(*mol, vrGetRingInfo(*mol)->GetRBlocksAtoms(0), nullptr);
        ASSERT_GE(match->retainedIndex, 0) << b.smiles;
        EXPECT_EQ(match->mappings.size(), b.mappings) << b.smiles;
        EXPECT_EQ(match->peripheralNumberings.has_value(), b.texts) << b.smiles;
    }
}

TEST_F(SNRingFusionLocantsTest, TheFusionNameIsLaidOutByTheParentsNumberings)
{
    // The name's numberings (its layout, its hydrogenation) are among those the parent chooses
    // from, and the steroid skeleton's is its fixed one.
    for (const char* smiles : {"c1ccc2c(c1)sc1ncccc12", "C1C=Cc2c1ccc1cc3ccccc3cc21", "C1CCC2C(C1)CCC1C2CCC2CCCC12"}) {
        const Parent p = Make(smiles);
        const vrSet atoms = vrGetRingInfo(*p.mol)->GetRBlocksAtoms(0);
        const SNFusedSystemName name = SNNameFusedSystem(*p.mol, atoms);
        ASSERT_FALSE(name.numberings.empty()) << smiles;
        ASSERT_FALSE(p.parent->GetNumberingChoices().empty()) << smiles;
        std::set<std::vector<int>> parents;
        for (const SNHydrideNumberingChoice& choice : *p.parent->GetInitialNumberingOrder())
            parents.insert(choice.GetAtomOrder());
        for (const std::vector<int>& numbering : name.numberings)
            EXPECT_TRUE(parents.count(numbering)) << smiles;
        ASSERT_EQ(name.layout.locants.size(), static_cast<size_t>(atoms.Count())) << smiles;
    }
    const Parent gonane = Make("C1CCC2C(C1)CCC1C2CCC2CCCC12");
    const SNFusedSystemName steroid = SNNameFusedSystem(*gonane.mol, vrGetRingInfo(*gonane.mol)->GetRBlocksAtoms(0));
    ASSERT_EQ(steroid.numberings.size(), 1u);
    EXPECT_EQ(steroid.numberings.front()[12], 12);  // atom 12 is 13, as the parent numbers it
    EXPECT_EQ(steroid.layout.locants.back().number, 17);
    EXPECT_TRUE(steroid.peripheral.empty());
}

}  // namespace
