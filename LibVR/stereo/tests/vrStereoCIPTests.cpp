// CIP descriptors: the calculation as the editor asks for it on drawings with wedges, compared
// with an independent toolkit's labels; the digraph and calculation edge cases; bad input and
// time limits.

#include "vrStereoCIPTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "vrFinalStereoTestSupport.h"
#include "vrRingInfo.h"
#include "vrSmilesTestMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrStereoTestSupport.h"

namespace {

bool InSmallRing(const vrMolecule& mol, int bond, int largest)
{
    const vrRingInfo& rings = *mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    const vrSet r = rings.GetBondsRings(bond, vrRingInfo::kSSSR);
    for (int k = r.NextMem(-1); k >= 0; k = r.NextMem(k))
        if (rings.GetRing(k).Size() <= largest)
            return true;
    return false;
}

}  // namespace

TEST(vrStereoCIP, DrawingsWithWedgesGetTheReferenceLabels)
{
    PerceptionsInstalled perceptions;
    for (const auto& record : LoadFixture("cip_smiles.json")) {
        SCOPED_TRACE(record.at("name").get<std::string>() + " " + record.at("smiles").get<std::string>());
        std::unique_ptr<vrMolecule> mol = DrawingFromJson(record);
        std::unique_ptr<vrStereoCIP> cip = EditorCIP(*mol);
        EXPECT_EQ(ReferenceLabels(record.at("labels")), LabelsOf(*cip, *mol));
    }
}

// first_200 as drawn in 2D without marks (E/Z only) and cdk2 from its 3D coordinates: every
// label equals the reference's.
TEST(vrStereoCIP, CommittedSetsGetTheReferenceLabels)
{
    PerceptionsInstalled perceptions;
    struct Set {
        const char* molecules;
        const char* labels;
    };
    for (const Set& set : {Set{"rings_first200.json", "cip_first200.json"}, Set{"stereo_cdk2.json", "cip_cdk2.json"}}) {
        const nlohmann::json molecules = LoadFixture(set.molecules);
        const nlohmann::json labels = LoadFixture(set.labels);
        ASSERT_EQ(molecules.size(), labels.size());
        for (size_t i = 0; i < molecules.size(); ++i) {
            SCOPED_TRACE(std::string(set.molecules) + " " + molecules[i].at("name").get<std::string>());
            if (labels[i].at("labels").is_null())
                continue;
            std::unique_ptr<vrMolecule> mol = MoleculeFromJson(molecules[i]);
            for (int b : labels[i].value("either", std::vector<int>{}))
                mol->GetBond(b)->SetGStereo(3);
            mol->Modified();
            std::unique_ptr<vrStereoCIP> cip = EditorCIP(*mol);
            CIPLabels ours = LabelsOf(*cip, *mol);
            const CIPLabels reference = ReferenceLabels(labels[i].at("labels"));
            // The reference gives no E/Z to double bonds in rings of fewer than eight atoms;
            // here only those without further substituents are left out.
            for (auto it = ours.bonds.begin(); it != ours.bonds.end();)
                it = !reference.bonds.count(it->first) && InSmallRing(*mol, it->first, 7) ? ours.bonds.erase(it)
                                                                                          : std::next(it);
            EXPECT_EQ(reference, ours);
        }
    }
}

namespace {

std::unique_ptr<vrStereoCIP> Calc(const vrMolecule& mol, vrStereoCIP::vrCIPCalculateUnspecifiedType mode,
                                  bool smallRings = false, bool computeAll = true)
{
    return std::make_unique<vrStereoCIP>(mol, mode, false, smallRings, computeAll);
}

struct SmilesCase {
    const char* smiles;
    const char* labels;
};

// Each SMILES's labels, with only its specified centres and double bonds analysed.
void ExpectSpecifiedLabels(std::initializer_list<SmilesCase> cases)
{
    for (const SmilesCase& c : cases) {
        SCOPED_TRACE(c.smiles);
        std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(c.smiles);
        auto cip = Calc(*mol, vrStereoCIP::kSpecifiedOnly);
        std::ostringstream labels;
        labels << LabelsOf(*cip, *mol);
        EXPECT_EQ(c.labels, labels.str());
    }
}

// ClBrC=C=C(F)I; the mark on the bond to F, or a =CH2 end without F and I.
std::unique_ptr<vrMolecule> Allene(int mark, bool methylene = false)
{
    if (methylene)
        return Drawn({{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}},
                     {{0, 1, 2}, {1, 2, 2}, {0, 3, 1, mark}, {0, 4}});
    return Drawn(
        {{6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {17, -0.5, 0.87}, {35, -0.5, -0.87}, {9, 2.5, 0.87}, {53, 2.5, -0.87}},
        {{0, 1, 2}, {1, 2, 2}, {0, 3}, {0, 4}, {2, 5, 1, mark}, {2, 6}});
}

// Freezes the clock for a test and moves it on by hand; the real clock comes back at the end.
class FrozenClock {
public:
    FrozenClock() { compat::SetTickCountForTesting(m_ticks); }
    ~FrozenClock() { compat::SetTickCountForTesting(std::nullopt); }
    void Advance(int ms) { compat::SetTickCountForTesting(m_ticks += static_cast<uint32_t>(ms * 60 / 1000)); }

private:
    uint32_t m_ticks = 600000;
};

}  // namespace

TEST(vrStereoCIP, DoubleBondCandidates)
{
    PerceptionsInstalled perceptions;
    // Without a double bond every bond is none from the start in modes 0 and 2.
    std::unique_ptr<vrMolecule> ethanol = CaseDrawing("ethanol");
    for (auto mode : {vrStereoCIP::kSpecifiedOnly, vrStereoCIP::kUnspecifiedButNoBonds}) {
        auto cip = Calc(*ethanol, mode, false, false);
        for (int b = 0; b < ethanol->GetNB(); ++b)
            EXPECT_EQ(vrCIPBondTypes::None, cip->GetBondStereo(b, false)) << mode;
    }
    // Cyclohexene: none with the small-ring option, else Z by constraint in mode 1.
    std::unique_ptr<vrMolecule> cyclohexene = CaseDrawing("cyclohexene");
    EXPECT_EQ(vrCIPBondTypes::None, Calc(*cyclohexene, vrStereoCIP::kUnspecifiedToo, true)->GetBondStereo(0, true));
    EXPECT_EQ(vrCIPBondTypes::SmallRingCis, Calc(*cyclohexene, vrStereoCIP::kUnspecifiedToo)->GetBondStereo(0, true));
    // A =CH2 end, an end with four neighbours and an aromatic bond carry no E/Z.
    struct Case {
        const char* name;
        int bond;
    };
    for (const Case& c : {Case{"propene", 0}, Case{"ylide", 1}, Case{"benzene", 0}, Case{"benzene", 1}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vrMolecule> mol = CaseDrawing(c.name);
        EXPECT_EQ(vrCIPBondTypes::None, Calc(*mol, vrStereoCIP::kUnspecifiedToo)->GetBondStereo(c.bond, true));
    }
}

TEST(vrStereoCIP, AromaticRingBondsCarryNoEZ)
{
    PerceptionsInstalled perceptions;
    // Five-membered heteroaromatic rings and tropylium, drawn delocalized or in a Kekule form:
    // their ring bonds do not alternate around the ring, yet none is a stereo double bond, in the
    // editor's calculation or with the small-ring option.
    for (const char* line :
         {"Cc1ccco1", "CC1=CC=CO1", "Cc1nccs1", "CC1=NC=CS1", "Cn1ccnc1C", "[cH+]1cccccc1", "[CH+]1C=CC=CC=C1"}) {
        SCOPED_TRACE(line);
        std::unique_ptr<vrMolecule> mol = MolFromLine(line);
        for (bool smallRings : {false, true}) {
            vrStereoCIP cip(*mol, vrStereoCIP::kSpecifiedOnly, false, smallRings, true);
            for (int b = 0; b < mol->GetNB(); ++b)
                EXPECT_EQ(vrCIPBondTypes::None, cip.GetBondStereo(b, true)) << b << " " << smallRings;
        }
    }
}

TEST(vrStereoCIP, CentresWithoutAConfiguration)
{
    PerceptionsInstalled perceptions;
    // CCC(C)O drawn without marks: none in mode 0, an unspecified code in mode 1.
    std::unique_ptr<vrMolecule> butanol = CaseDrawing("butan-2-ol");
    EXPECT_EQ(vrCIPAtomTypes::None, Calc(*butanol, vrStereoCIP::kSpecifiedOnly)->GetAtomStereo(2, true));
    const vrCIPAtomType unspecified = Calc(*butanol, vrStereoCIP::kUnspecifiedToo)->GetAtomStereo(2, true);
    EXPECT_TRUE(unspecified == vrCIPAtomTypes::UnspecifiedEven || unspecified == vrCIPAtomTypes::UnspecifiedOdd)
        << unspecified;
    // A wavy bond at the centre: no centre at all.
    butanol->GetBond(3)->SetGStereo(3);
    butanol->Modified();
    EXPECT_EQ(vrCIPAtomTypes::None, EditorCIP(*butanol)->GetAtomStereo(2, true));

    // A centre in a relative-stereo group gets no descriptor.
    for (vrEnhancedStereoType kind : {3, 4}) {
        std::unique_ptr<vrMolecule> mol = ListDrawing("fluorochlorobromomethane");
        mol->GetAtom(1)->SetEnhancedStereoType(kind);
        mol->Modified();
        EXPECT_EQ(vrCIPAtomTypes::None, EditorCIP(*mol)->GetAtomStereo(1, true)) << kind;
    }
}

TEST(vrStereoCIP, MoleculesThatGiveNoDescriptorsOrHoldNoUnits)
{
    StereoPerceptionsInstalled perceptions;
    // A molecule said to give no descriptor gets none from the calculation, in the mode that
    // analyses unspecified units too; one with a drawn centre, double bond or axis is never said to.
    // A molecule said to hold no unit gets none at all for any atom or bond there: an unspecified
    // centre or double bond, drawn or not, is a unit.
    auto count = [](const vrMolecule& mol, bool unitsToo) {
        vrStereoCIP cip(mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        int found = 0;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const vrCIPAtomType code = cip.GetAtomStereo(a, true);
            found += unitsToo ? code != vrCIPAtomTypes::None : code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s;
        }
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrCIPBondType code = cip.GetBondStereo(b, true);
            found += unitsToo ? code != vrCIPBondTypes::None : code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
        }
        return found;
    };
    const struct {
        const char* smiles;
        bool noDescriptors;
        bool noUnits;
    } cases[] = {
        {"CCC(C)O", true, false},
        {"CC=CC", true, false},
        {"CC(C)(O)CC", true, true},
        {"OCC(O)CO", true, true},
        {"CCO", true, true},
        {"c1ccccc1C(=O)O", true, true},
        {"C1=CCCCC1", false, true},
        {"C1CCCCCC=CCCC1", true, false},
        {"C1CC2CCC1C2", true, false},
        {"CC[C@H](C)O", false, false},
        {"C/C=C/C", false, false},
        {"c1ccccc1/C=C/C", false, false},
        // cis-cyclohexane-1,4-diol has drawn centres but no descriptor: the answer is a cheap bound.
        {"O[C@H]1CC[C@@H](O)CC1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smiles);
        std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(c.smiles);
        EXPECT_EQ(c.noDescriptors, vrStereoCIP::GivesNoDescriptors(*mol));
        EXPECT_EQ(c.noUnits, vrStereoCIP::HoldsNoStereoUnits(*mol));
        if (c.noDescriptors) {
            EXPECT_EQ(0, count(*mol, false));
        }
        if (c.noUnits) {
            EXPECT_EQ(0, count(*mol, true));
        }
    }
    std::unique_ptr<vrMolecule> allene = Allene(1);
    EXPECT_FALSE(vrStereoCIP::GivesNoDescriptors(*allene));
    EXPECT_FALSE(vrStereoCIP::HoldsNoStereoUnits(*allene));
}

TEST(vrStereoCIP, ThreeCoordinateCentres)
{
    PerceptionsInstalled perceptions;
    // C[N@]1C[C@@H]1C drawn with wedges: the three-ring nitrogen is a centre, its lone pair
    // the fourth substituent (R, as the judge labels the drawing); the carbon is S.
    std::unique_ptr<vrMolecule> aziridine = CaseDrawing("aziridine");
    auto cip = EditorCIP(*aziridine);
    EXPECT_EQ(vrCIPAtomTypes::R, cip->GetAtomStereo(1, true));
    EXPECT_EQ(vrCIPAtomTypes::S, cip->GetAtomStereo(3, true));
}

TEST(vrStereoCIP, AlleneAxes)
{
    PerceptionsInstalled perceptions;
    const vrCIPAtomType up = EditorCIP(*Allene(1))->GetAtomStereo(1, true);
    const vrCIPAtomType down = EditorCIP(*Allene(2))->GetAtomStereo(1, true);
    EXPECT_TRUE(up == vrCIPAtomTypes::R || up == vrCIPAtomTypes::S) << up;
    EXPECT_EQ(vrCIPAtomTypes::R + vrCIPAtomTypes::S, up + down);
    EXPECT_EQ(vrCIPAtomTypes::None, EditorCIP(*Allene(1, true))->GetAtomStereo(1, true));
}

TEST(vrStereoCIP, HinderedBiarylAxes)
{
    PerceptionsInstalled perceptions;
    // Cc1cccc(Cl)c1-c1ccccc1C about the axis bond 7-8, with a mark on the bond from the ortho
    // ring atom 13 to its methyl: the first end of the axis is ranked as a centre.
    vrCIPAtomType labels[2];
    for (int mark : {1, 2}) {
        std::unique_ptr<vrMolecule> mol = CaseDrawing("chlorodimethylbiphenyl");
        mol->GetBond(13)->SetGStereo(mark, 13);
        mol->Modified();
        auto cip = EditorCIP(*mol);
        labels[mark - 1] = cip->GetAtomStereo(7, true);
        EXPECT_EQ(vrCIPBondTypes::None, cip->GetBondStereo(7, true));
    }
    EXPECT_TRUE(labels[0] == vrCIPAtomTypes::R || labels[0] == vrCIPAtomTypes::S) << labels[0];
    EXPECT_EQ(vrCIPAtomTypes::R + vrCIPAtomTypes::S, labels[0] + labels[1]);
}

TEST(vrStereoCIP, OpenValencesLeaveCentresWithoutDescriptor)
{
    PerceptionsInstalled perceptions;
    // C[S@@](=O)c1ccccc1: the sulfur has three neighbours and a lone pair; with open valences
    // an atom of coordination number other than 4 is passed over.
    std::unique_ptr<vrMolecule> mol = ListDrawing("methyl phenyl sulfoxide");
    EXPECT_EQ(vrCIPAtomTypes::R, Calc(*mol, vrStereoCIP::kSpecifiedOnly)->GetAtomStereo(1, true));
    mol->FlagHasOpenValences(true);
    mol->Modified();
    EXPECT_EQ(vrCIPAtomTypes::None, Calc(*mol, vrStereoCIP::kSpecifiedOnly)->GetAtomStereo(1, true));
}

TEST(vrStereoCIP, PseudoasymmetricCentreOnDemandIsGivenRorS)
{
    PerceptionsInstalled perceptions;
    // C[C@H](O)[C@H](O)[C@@H](C)O: s with the whole sequence; asked alone, before any rule
    // sequence ran, the same centre is reported as R or S.
    std::unique_ptr<vrMolecule> mol = ListDrawing("pentane-2,3,4-triol 1");
    EXPECT_EQ(vrCIPAtomTypes::s, EditorCIP(*mol)->GetAtomStereo(3, true));
    auto onDemand = std::make_unique<vrStereoCIP>(*mol, vrStereoCIP::kUnspecifiedToo, true, false, false);
    const vrCIPAtomType d = onDemand->GetAtomStereo(3, true);
    EXPECT_TRUE(d == vrCIPAtomTypes::R || d == vrCIPAtomTypes::S) << d;
}

// Ring centres whose two ring branches meet again at a second centre. Where the branches also
// hold a further pair of ring copies of one centre (an R and an S copy), they are mirror images
// only when each branch's copies are paired like-first against its own reference: then the
// centre is pseudo-asymmetric. Where a chiral group sits in both branches they are
// diastereomorphic and the centre is a real one. Labels as the independent toolkit gives them.
TEST(vrStereoCIP, RingBranchesMeetingAtASecondCentre)
{
    StereoPerceptionsInstalled perceptions;
    ExpectSpecifiedLabels({
        // trans,trans- and cis,trans-4,4'-diaminobicyclohexyl, drawn from either end.
        SmilesCase{"N[C@H]1CC[C@@H](CC1)[C@H]1CC[C@@H](CC1)N", "atoms { 1:r 4:r 7:r 10:r } bonds { }"},
        SmilesCase{"C1C[C@H](N)CC[C@H]1[C@H]1CC[C@@H](N)CC1", "atoms { 2:r 6:r 7:s 10:s } bonds { }"},
        SmilesCase{"N[C@H]1CC[C@H]([C@H]2CC[C@@H](N)CC2)CC1", "atoms { 1:r 4:r 5:s 8:s } bonds { }"},
        // Bis(4-methylcyclohexyl)methane, cis,trans.
        SmilesCase{"C[C@H]1CC[C@H](C[C@H]2CC[C@@H](C)CC2)CC1", "atoms { 1:r 4:r 6:s 9:s } bonds { }"},
        // N,N'-Di-sec-butylcyclohexane-1,4-dicarboxamides: real centres in the ring whether the
        // two groups are alike or not.
        SmilesCase{"C[C@@H](CC)NC(=O)[C@H]1CC[C@@H](CC1)C(=O)N[C@@H](C)CC", "atoms { 1:S 7:S 10:S 16:S } bonds { }"},
        SmilesCase{"C[C@@H](CC)NC(=O)[C@H]1CC[C@H](CC1)C(=O)N[C@@H](C)CC", "atoms { 1:S 7:R 10:R 16:S } bonds { }"},
        SmilesCase{"C[C@H](CC)NC(=O)[C@H]1CC[C@@H](CC1)C(=O)N[C@@H](C)CC", "atoms { 1:R 7:S 10:R 16:S } bonds { }"},
        // cis-4-Methylcyclohexanecarboxylic acid: the plain pseudo-asymmetric pair.
        SmilesCase{"C[C@H]1CC[C@@H](CC1)C(=O)O", "atoms { 1:r 4:r } bonds { }"},
    });
}

// Bridgeheads of a bicycle whose two like bridges are short and whose third is long enough for
// in/out isomers: each bridgehead is a centre only through the other one (swapping the like
// bridges at one gives a different isomer), so the pair gets r/s like cis-4-methylcyclohexane-
// carboxylic acid, as the independent toolkit labels them. The r/s the program's name command
// gave a bare bicycle read from a name came from the configurations its drawing showed, not from
// here.
TEST(vrStereoCIP, InOutBridgeheadsBetweenTwoLikeBridgesAreRS)
{
    StereoPerceptionsInstalled perceptions;
    ExpectSpecifiedLabels({
        SmilesCase{"[C@@H]1(CC2)C/C=C\\CCC[C@H]2CC1", "atoms { 0:r 9:s } bonds { 4:Z }"},
        SmilesCase{"[C@@H]1(CC2)CC/C=C\\CC[C@H]2CC1", "atoms { 0:s 9:s } bonds { 5:Z }"},
        SmilesCase{"[C@@H]1(CCC2)C/C=C/C[C@H]2CCC1", "atoms { 0:s 8:s } bonds { 5:E }"},
        SmilesCase{"[C@]123[C@](CCCC2)(CCCC3)CC=CCC1", "atoms { 0:r 1:r } bonds { 13:Z }"},
    });
}

// Small examples of the later rules, each label checked against the independent toolkit and by
// hand: pseudo-asymmetric centres between two like branches of opposite chirality (rule 5) in
// rings and chains, centres with no descriptor where both branches have the same chirality, a
// centre told by Z before E (rule 3), and a ring nitrogen whose ring closure is written on it,
// its lone pair standing in the implicit hydrogen's place (R from the coordinates of the same
// SMILES).
TEST(vrStereoCIP, LaterRulesOnSmallExamples)
{
    StereoPerceptionsInstalled perceptions;
    ExpectSpecifiedLabels({
        // myo-inositol.
        SmilesCase{"O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@H](O)[C@@H]1O", "atoms { 1:S 2:r 4:R 6:S 8:s 10:R } bonds { }"},
        // 2,6-Dimethylcyclohexan-1-ol, the two meso forms.
        SmilesCase{"C[C@H]1CCC[C@@H](C)[C@@H]1O", "atoms { 1:S 5:R 7:r } bonds { }"},
        SmilesCase{"C[C@H]1CCC[C@@H](C)[C@H]1O", "atoms { 1:S 5:R 7:s } bonds { }"},
        // 1,3,5-Trimethylcyclohexane: all cis, and cis,cis,trans with one centre.
        SmilesCase{"C[C@H]1C[C@@H](C)C[C@@H](C)C1", "atoms { 1:s 3:s 6:s } bonds { }"},
        SmilesCase{"C[C@H]1C[C@@H](C)C[C@H](C)C1", "atoms { 6:r } bonds { }"},
        // 3-Methylpentane-2,4-diol and 2,4-dichloro-3-methylpentane.
        SmilesCase{"C[C@H](O)[C@@H](C)[C@@H](C)O", "atoms { 1:S 3:r 5:R } bonds { }"},
        SmilesCase{"C[C@H](Cl)[C@H](C)[C@@H](C)Cl", "atoms { 1:S 3:s 5:R } bonds { }"},
        // Chiral 2,3,4-trihydroxyglutaric acid: the middle carbon has two like branches.
        SmilesCase{"OC(=O)[C@H](O)[C@@H](O)[C@@H](O)C(=O)O", "atoms { 3:R 7:R } bonds { }"},
        // (2Z,5E)-Hepta-2,5-dien-4-ol.
        SmilesCase{"C/C=C\\[C@H](O)/C=C/C", "atoms { 3:R } bonds { 1:Z 5:E }"},
        // 2,4-Difluorocyclobutan-1-amine and 1,3-difluoro-2-methylcyclobutane: a ring centre
        // between two alike centres that meet again at one ring atom, pseudo-asymmetric when
        // they are mirror images and no centre when they have the same configuration.
        SmilesCase{"N[C@@H]1[C@H](F)C[C@@H]1F", "atoms { 1:s 2:R 5:S } bonds { }"},
        SmilesCase{"N[C@H]1[C@H](F)C[C@@H]1F", "atoms { 1:r 2:R 5:S } bonds { }"},
        SmilesCase{"C[C@H]1[C@H](F)C[C@@H]1F", "atoms { 1:r 2:R 5:S } bonds { }"},
        SmilesCase{"N[C@@H]1[C@H](F)C[C@H]1F", "atoms { 2:R 5:R } bonds { }"},
        // cis-3-Hydroxycyclobutane-1-carboxylic acid.
        SmilesCase{"O[C@H]1C[C@@H](C(=O)O)C1", "atoms { 1:s 3:s } bonds { }"},
        // 9-Oxa-1-azabicyclo[6.1.0]nonane.
        SmilesCase{"C1CCC[N@]2O[C@H]2CC1", "atoms { 4:R 6:S } bonds { }"},
    });
}

TEST(vrStereoCIP, NamingQueries)
{
    PerceptionsInstalled perceptions;
    // Equivalent substituents on both ends: methyl groups are passed over.
    EXPECT_EQ(0, Calc(*ListDrawing("E-but-2-ene"), vrStereoCIP::kSpecifiedOnly, false, false)->EquivalentCis(1));
    EXPECT_EQ(1, Calc(*CaseDrawing("hex-3-ene"), vrStereoCIP::kSpecifiedOnly, false, false)->EquivalentCis(2));

    // CC(O)CC(C)N without marks: two unspecified centres, the one bearing O ranks higher.
    std::unique_ptr<vrMolecule> mol = CaseDrawing("4-aminopentan-2-ol");
    auto cip = Calc(*mol, vrStereoCIP::kUnspecifiedToo);
    vrSet excluded(mol->GetNA());
    EXPECT_EQ(1, cip->ReferenceUnrankedCenter(excluded));
    excluded.SetMem(1);
    EXPECT_EQ(4, cip->ReferenceUnrankedCenter(excluded));
    excluded.SetMem(4);
    EXPECT_EQ(-1, cip->ReferenceUnrankedCenter(excluded));
    EXPECT_EQ(-1, cip->GetRuleForAtom(0));
    EXPECT_EQ(1, cip->GetRuleForAtom(1));

    // The methyl bond of methylcyclohexane is the reference at its ring carbon.
    std::unique_ptr<vrMolecule> ring = CaseDrawing("methylcyclohexane");
    const vrSet reference = Calc(*ring, vrStereoCIP::kSpecifiedOnly, false, false)->ReferenceAlphaBetaBond(1);
    EXPECT_EQ(1, reference.Count());
    EXPECT_TRUE(reference.IsMem(0));
}

TEST(vrStereoCIP, IndicesOutsideTheMoleculeAreNone)
{
    PerceptionsInstalled perceptions;
    std::unique_ptr<vrMolecule> mol = ListDrawing("fluorochlorobromomethane");
    auto cip = EditorCIP(*mol);
    for (int i : {-1, mol->GetNA(), 1000})
        EXPECT_EQ(vrCIPAtomTypes::None, cip->GetAtomStereo(i, true)) << i;
    for (int i : {-1, mol->GetNB(), 1000})
        EXPECT_EQ(vrCIPBondTypes::None, cip->GetBondStereo(i, true)) << i;
    EXPECT_EQ(-1, cip->GetRuleForAtom(-1));
    EXPECT_TRUE(cip->ReferenceAlphaBetaBond(-1).IsEmpty());
    vrMolecule empty;
    vrStereoCIP none(empty, vrStereoCIP::kUnspecifiedToo, false, false, true);
    EXPECT_FALSE(none.AnyItemsUndetermined());
}

namespace {

// The drawn-stereo perception takes two seconds (on the frozen clock) to build.
class SlowDrawnStereo {
public:
    explicit SlowDrawnStereo(FrozenClock& clock)
        : m_clock(clock)
    {
        m_real = vrServices::GraphicalStereo().Install(nullptr);
        vrServices::GraphicalStereo().Install([this](const vrMolecule& mol) {
            auto built = m_real(mol);
            m_clock.Advance(2000);
            return built;
        });
    }
    ~SlowDrawnStereo() { vrServices::GraphicalStereo().Install(m_real); }

private:
    FrozenClock& m_clock;
    vrService<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)>::Factory m_real;
};

}  // namespace

TEST(vrStereoCIP, TimeLimitInsideTheConstructorIsCaught)
{
    PerceptionsInstalled perceptions;
    FrozenClock clock;
    std::unique_ptr<vrMolecule> mol = ListDrawing("ribaric acid");
    std::unique_ptr<vrStereoCIP> cip;
    {
        SlowDrawnStereo slow(clock);
        cip = EditorCIP(*mol);
    }
    // Nothing was decided, and nothing was made none for want of time.
    EXPECT_TRUE(cip->AnyItemsUndetermined());
    for (int a : {3, 5, 7})
        EXPECT_EQ(vrCIPAtomTypes::Undetermined, cip->GetAtomStereo(a, false)) << a;
    // Each request has its own second again.
    EXPECT_EQ(vrCIPAtomTypes::S, cip->GetAtomStereo(3, true));
    EXPECT_EQ(vrCIPAtomTypes::R, cip->GetAtomStereo(7, true));
}

struct vrStereoCIPTimeLimitAccess {
    static qkTimeout& Of(vrStereoCIP& cip) { return *cip.m_timeout; }
};

namespace {

// Makes the calculation's time limit run out at its next poll: it throws as the throwing limit
// does once its time has passed.
void RunOutAtNextPoll(vrStereoCIP& cip)
{
    struct Expired {
        static bool Answer(qkTimeout_Base&) { throw qkTimer::Timeout(); }
    };
    vrStereoCIPTimeLimitAccess::Of(cip).Construct(1000, true, 0, &Expired::Answer, nullptr);
}

void NormalTimeLimit(vrStereoCIP& cip)
{
    vrStereoCIPTimeLimitAccess::Of(cip).Construct(1000, true, 0, nullptr, nullptr);
}

}  // namespace

// A descriptor computed on request runs under the limit restarted for it: when the limit runs
// out inside, the unit stays undetermined and is not tried again, and the next request has a
// second of its own.
TEST(vrStereoCIP, TimeLimitInsideAnOnDemandDescriptorIsCaught)
{
    PerceptionsInstalled perceptions;
    struct Case {
        const char* drawing;
        bool atom;
        int stopped;
        int other;  // another unit asked afterwards, or -1
    } cases[] = {
        {"ribaric acid", true, 3, 7},
        {"bromochloropropene", false, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawing);
        std::unique_ptr<vrMolecule> mol = ListDrawing(c.drawing);
        auto ask = [&](vrStereoCIP& cip, int unit, bool compute) {
            return c.atom ? cip.GetAtomStereo(unit, compute) : cip.GetBondStereo(unit, compute);
        };
        vrStereoCIP fresh(*mol, vrStereoCIP::kUnspecifiedToo, true, false, false);
        ASSERT_GT(ask(fresh, c.stopped, true), 1);
        const int otherAlone = c.other >= 0 ? ask(fresh, c.other, true) : 0;

        vrStereoCIP cip(*mol, vrStereoCIP::kUnspecifiedToo, true, false, false);
        RunOutAtNextPoll(cip);
        EXPECT_EQ(0, ask(cip, c.stopped, true)) << "undetermined";
        NormalTimeLimit(cip);
        EXPECT_EQ(0, ask(cip, c.stopped, true)) << "attempted once";
        if (c.other >= 0) {
            EXPECT_EQ(otherAlone, ask(cip, c.other, true));
        }
    }
}

// The naming queries restart the limit themselves: asked long after construction they answer as
// on a fresh calculation instead of running out at once.
TEST(vrStereoCIP, NamingQueriesHaveTheirOwnSecond)
{
    PerceptionsInstalled perceptions;
    FrozenClock clock;
    std::unique_ptr<vrMolecule> hexene = CaseDrawing("hex-3-ene");
    std::unique_ptr<vrMolecule> diol = CaseDrawing("4-aminopentan-2-ol");
    std::unique_ptr<vrMolecule> ring = CaseDrawing("methylcyclohexane");
    const int fresh = Calc(*hexene, vrStereoCIP::kSpecifiedOnly, false, false)->EquivalentCis(2);
    vrSet none(diol->GetNA());
    const int freshCentre = Calc(*diol, vrStereoCIP::kUnspecifiedToo)->ReferenceUnrankedCenter(none);
    const vrSet freshBonds = Calc(*ring, vrStereoCIP::kSpecifiedOnly, false, false)->ReferenceAlphaBetaBond(2);

    auto cis = Calc(*hexene, vrStereoCIP::kSpecifiedOnly, false, false);
    auto centre = Calc(*diol, vrStereoCIP::kUnspecifiedToo);
    auto alphaBeta = Calc(*ring, vrStereoCIP::kSpecifiedOnly, false, false);
    clock.Advance(2000);
    EXPECT_EQ(fresh, cis->EquivalentCis(2));
    EXPECT_EQ(freshCentre, centre->ReferenceUnrankedCenter(none));
    EXPECT_EQ(freshBonds, alphaBeta->ReferenceAlphaBetaBond(2));
    EXPECT_EQ(1, fresh);
    EXPECT_EQ(1, freshCentre);
}

// The depth limit and the reversal guard belong to one calculation: what ran before on other
// molecules (deep digraphs, a run stopped by the limit) changes no later labels.
TEST(vrStereoCIP, CalculationsDoNotShareState)
{
    PerceptionsInstalled perceptions;
    FrozenClock clock;
    std::unique_ptr<vrMolecule> mol = ListDrawing("pentane-2,3,4-triol 2");
    const CIPLabels before = LabelsOf(*EditorCIP(*mol), *mol);
    const vrCIPAtomType onDemandBefore =
        vrStereoCIP(*mol, vrStereoCIP::kUnspecifiedToo, true, false, false).GetAtomStereo(3, true);

    std::unique_ptr<vrMolecule> deep = ListDrawing("xylaric acid");
    EditorCIP(*deep);
    {
        std::unique_ptr<vrMolecule> other = ListDrawing("ribaric acid");
        SlowDrawnStereo slow(clock);
        EditorCIP(*other);
    }
    EXPECT_EQ(before, LabelsOf(*EditorCIP(*mol), *mol));
    EXPECT_EQ(onDemandBefore,
              vrStereoCIP(*mol, vrStereoCIP::kUnspecifiedToo, true, false, false).GetAtomStereo(3, true));
}
// An iminium dye whose C=N+ carries two alike ethyls beside a quinoid ring, and the imine with
// one ethyl: the ring end of each of its double bonds ranks its arms only through the other
// bond, so each waits on the other. Neither is a stereo unit (the N+ end's arms are alike; the
// imine's pair of bonds has no E/Z of its own), in whichever order the atoms come: the ring
// carbon first left both undetermined, the exocyclic carbon first settled both as none.
TEST(vrStereoCIP, BondsWaitingOnEachOtherAreSettledInEveryAtomOrder)
{
    PerceptionsInstalled perceptions;
    for (const char* smiles : {
             "CCN(CC)C1=CC=C(C(=C2C=CC(=[N+](CC)CC)C=C2)C2=CC(O)=C(S(=O)(=O)O)C=C2S(=O)(=O)[O-])C=C1",
             "C1C(C=CC(=[N+](CC)CC)C=1)=C(C1=CC=C(N(CC)CC)C=C1)C1=C(C=C(S(=O)(=O)O)C(O)=C1)S(=O)(=O)[O-]",
             "CCN(CC)C1=CC=C(C(=C2C=CC(=NCC)C=C2)C2=CC(O)=C(S(=O)(=O)O)C=C2S(=O)(=O)[O-])C=C1",
             "C1C(C=CC(=NCC)C=1)=C(C1=CC=C(N(CC)CC)C=C1)C1=C(C=C(S(=O)(=O)O)C(O)=C1)S(=O)(=O)[O-]",
         }) {
        SCOPED_TRACE(smiles);
        std::unique_ptr<vrMolecule> mol = vrMoleculeFromSmiles(smiles);
        vrStereoCIP cip(*mol, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_EQ(vrCIPBondTypes::None, cip.GetBondStereo(b, true)) << b;
    }
}
