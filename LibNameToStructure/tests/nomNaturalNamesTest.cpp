// Carbohydrate, nucleoside, natural-product, cyanic acid and imino-bridge names, by the
// structures they give. The expected
// configurations are the ones the carbohydrate and nucleoside names mean (checked centre by
// centre against their CIP descriptors).
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <memory>
#include <string>

namespace {

class NaturalNamesTest : public nomkit::NameTest<NameToStruct> {
protected:
    bool Fails(const std::string& name, const std::string& text)
    {
        const std::string got = Smiles(name);
        return got.substr(0, 1) == "!" && got.find(text) != std::string::npos;
    }
};

TEST_F(NaturalNamesTest, OpenChainSugarsTakeTheConfigurationOfTheirPrefix)
{
    const Case cases[] = {
        {"d-glucose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        // The prefix is stored as the D form: no letter means D.
        {"glucose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"l-glucose", "O=C[C@@H](O)[C@H](O)[C@@H](O)[C@@H](O)CO"},
        {"d-mannose", "O=C[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"d-galactose", "O=C[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)CO"},
        {"l-idose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@@H](O)CO"},
        {"d-ribose", "O=C[C@H](O)[C@H](O)[C@H](O)CO"},
        {"d-xylose", "O=C[C@H](O)[C@@H](O)[C@H](O)CO"},
        {"l-arabinose", "O=C[C@H](O)[C@@H](O)[C@@H](O)CO"},
        {"d-erythrose", "O=C[C@H](O)[C@H](O)CO"},
        {"d-threose", "O=C[C@@H](O)[C@H](O)CO"},
        {"d-fructose", "OCC(=O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"l-sorbose", "OCC(=O)[C@@H](O)[C@H](O)[C@@H](O)CO"},
        {"d-ribulose", "OCC(=O)[C@H](O)[C@H](O)CO"},
        {"d-xylulose", "OCC(=O)[C@@H](O)[C@H](O)CO"},
        {"aldehydo-d-glucose", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_TRUE(Fails("aldehydo-beta-d-glucopyranose", "Cannot create acyclic cyclosugar"));
}

TEST_F(NaturalNamesTest, RingEndingsCloseTheRingAndDescriptorsSetTheAnomericCentre)
{
    const Case cases[] = {
        {"alpha-d-glucopyranose", "OC[C@H]1O[C@H](O)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"beta-d-glucopyranose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"alpha-l-glucopyranose", "OC[C@@H]1O[C@@H](O)[C@@H](O)[C@H](O)[C@H]1O"},
        {"beta-d-galactopyranose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@H]1O"},
        {"alpha-d-mannopyranose", "OC[C@H]1O[C@H](O)[C@@H](O)[C@@H](O)[C@@H]1O"},
        {"alpha-d-glucofuranose", "OC[C@@H](O)[C@H]1O[C@H](O)[C@H](O)[C@H]1O"},
        {"beta-d-ribofuranose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H]1O"},
        {"alpha-d-ribofuranose", "OC[C@H]1O[C@H](O)[C@H](O)[C@@H]1O"},
        {"beta-d-xylopyranose", "C1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"beta-l-arabinopyranose", "C1O[C@H](O)[C@H](O)[C@@H](O)[C@H]1O"},
        // Ketoses: the carbonyl at 2 is the anomeric carbon.
        {"beta-d-fructofuranose", "OC[C@H]1O[C@](O)(CO)[C@@H](O)[C@@H]1O"},
        {"alpha-d-fructofuranose", "OC[C@H]1O[C@@](O)(CO)[C@@H](O)[C@@H]1O"},
        {"beta-d-fructopyranose", "C1[C@H]([C@H]([C@@H]([C@](O1)(CO)O)O)O)O"},
        // An "ose" ending closes the ring only for a descriptor; a ring without one leaves the
        // anomeric centre open, as does a mixture of both anomers.
        {"alpha-d-glucose", "OC[C@H]1O[C@H](O)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"d-glucopyranose", "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"alpha,beta-d-glucopyranose", "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O"},
        // A glycosyl group takes the anomeric hydroxy's place.
        {"1-beta-d-glucopyranosylbenzene", "OC[C@H]1O[C@@H](c2ccccc2)[C@H](O)[C@@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A ring oxygen the chain does not have.
    EXPECT_TRUE(Fails("d-glyceropyranose", "Cannot close cyclosugar"));
}

TEST_F(NaturalNamesTest, AlditolsAndSugarAcids)
{
    const Case cases[] = {
        {"d-glucitol", "OC[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"sorbitol", "OC[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"d-mannitol", "OC[C@@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        // Meso alditols keep their pseudo-asymmetric middle carbon apart.
        {"ribitol", "OC[C@@H](O)[C@@H](O)[C@@H](O)CO"},
        {"xylitol", "OC[C@@H](O)[C@H](O)[C@@H](O)CO"},
        {"erythritol", "C([C@H]([C@H](CO)O)O)O"},
        {"d-gluconic acid", "OC(=O)[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"},
        {"sodium d-gluconate", "[O-]C(=O)[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO.[Na+]"},
        {"d-glucuronic acid", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)C(=O)O"},
        {"d-galacturonic acid", "O=C[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)C(=O)O"},
        // The uronate ending is the acid's anion, and the ester group's place.
        {"methyl D-glucuronate", "O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)C(=O)OC"},
        {"methyl D-galacturonate", "O=C[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)C(=O)OC"},
        {"d-glucaric acid", "O=C(O)[C@@H](O)[C@@H](O)[C@H](O)[C@@H](O)C(=O)O"},
        {"galactaric acid", "O=C(O)[C@@H](O)[C@H](O)[C@H](O)[C@@H](O)C(=O)O"},
        // The aldonic lactones close on the carbon the locant or Greek letter names: GDL is
        // (3R,4S,5S,6R)-3,4,5-trihydroxy-6-(hydroxymethyl)oxan-2-one.
        {"D-glucono-1,5-lactone", "O=C1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
        {"D-glucono-delta-lactone", "O=C1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
        {"L-gulono-1,4-lactone", "O=C1O[C@H]([C@@H](O)CO)[C@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NaturalNamesTest, DeoxyWordsReplaceHydroxyGroups)
{
    const Case cases[] = {
        {"2-deoxy-d-ribose", "O=CC[C@H](O)[C@H](O)CO"},
        {"2-deoxy-beta-d-ribofuranose", "OC[C@H]1O[C@@H](O)C[C@@H]1O"},
        {"2-deoxy-alpha-d-glucopyranose", "OC[C@H]1O[C@H](O)C[C@@H](O)[C@@H]1O"},
        // The last carbon's hydroxy leaves a methyl group.
        {"6-deoxy-l-galactose", "C[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)C=O"},
        {"2,6-dideoxy-d-glucose", "O=CC[C@@H](O)[C@H](O)[C@H](O)C"},
        {"2-deoxy-d-glucitol", "OCC[C@@H](O)[C@H](O)[C@H](O)CO"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without a locant the first hydroxy is taken, and the choice is reported.
    bool ambiguous = false;
    EXPECT_EQ(Smiles("deoxyribose", &ambiguous), Expected("O=CC[C@H](O)[C@H](O)CO"));
    EXPECT_TRUE(ambiguous);
    ambiguous = true;
    Smiles("2-deoxy-d-ribose", &ambiguous);
    EXPECT_FALSE(ambiguous);
    // A position the sugar does not have.
    EXPECT_EQ(Smiles("99999999999999-deoxy-d-ribose").substr(0, 1), "!");
}

TEST_F(NaturalNamesTest, GlycosidesBondTheirAglyconeToTheAnomericOxygen)
{
    const Case cases[] = {
        {"methyl beta-d-glucopyranoside", "CO[C@@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
        {"methyl alpha-d-glucopyranoside", "CO[C@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
        {"phenyl beta-d-glucopyranoside", "OC[C@H]1O[C@@H](Oc2ccccc2)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"ethyl beta-d-galactopyranoside", "CCO[C@@H]1O[C@H](CO)[C@H](O)[C@H](O)[C@H]1O"},
        {"benzyl alpha-d-mannopyranoside", "OC[C@H]1O[C@H](OCc2ccccc2)[C@@H](O)[C@@H](O)[C@@H]1O"},
        {"methyl alpha-d-ribofuranoside", "CO[C@H]1O[C@H](CO)[C@@H](O)[C@H]1O"},
        {"methyl beta-d-fructofuranoside", "CO[C@]1(CO)O[C@H](CO)[C@@H](O)[C@@H]1O"},
        // Without a ring ending the glycoside closes the default ring, its anomer left open.
        {"methyl d-glucoside", "COC1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A glycoside word needs its aglycone.
    EXPECT_TRUE(Fails("beta-d-glucopyranoside", "aglycone"));
}

TEST_F(NaturalNamesTest, DisaccharidesStoredWhole)
{
    const Case cases[] = {
        {"sucrose", "OC[C@H]1O[C@@](CO)(O[C@H]2O[C@H](CO)[C@@H](O)[C@H](O)[C@H]2O)[C@@H](O)[C@@H]1O"},
        {"trehalose", "OC[C@H]1O[C@H](O[C@H]2O[C@H](CO)[C@@H](O)[C@H](O)[C@H]2O)[C@H](O)[C@@H](O)[C@@H]1O"},
        // The reducing end stays open, with or without a descriptor for it.
        {"maltose", "OC[C@H]1O[C@H](O[C@H]2[C@H](O)[C@@H](O)C(O)O[C@@H]2CO)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"cellobiose", "OC[C@H]1O[C@@H](O[C@H]2[C@H](O)[C@@H](O)C(O)O[C@@H]2CO)[C@H](O)[C@@H](O)[C@@H]1O"},
        {"lactose", "OC[C@H]1O[C@@H](O[C@H]2[C@H](O)[C@@H](O)C(O)O[C@@H]2CO)[C@H](O)[C@@H](O)[C@H]1O"},
        {"alpha-lactose", "OC[C@H]1O[C@@H](O[C@H]2[C@H](O)[C@@H](O)C(O)O[C@@H]2CO)[C@H](O)[C@@H](O)[C@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A linkage "(1->4)" bonds the glycosyl unit's anomeric carbon to the named oxygen of the unit
// after it: the linkage names give the disaccharides stored whole, and chains grow unit by unit.
TEST_F(NaturalNamesTest, GlycosidicLinkagesJoinTheirUnits)
{
    const struct {
        const char* name;
        const char* same;
    } pairs[] = {
        {"alpha-D-glucopyranosyl-(1->4)-D-glucopyranose", "maltose"},
        {"O-alpha-D-glucopyranosyl-(1->4)-D-glucopyranose", "maltose"},
        {"beta-D-glucopyranosyl-(1->4)-D-glucopyranose", "cellobiose"},
        {"beta-D-galactopyranosyl-(1->4)-D-glucopyranose", "lactose"},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(Smiles(p.name), Smiles(p.same)) << p.name;
    const Case cases[] = {
        // Isomaltose: the link goes to the primary hydroxy of carbon 6.
        {"alpha-D-glucopyranosyl-(1->6)-D-glucopyranose",
         "OC1O[C@H](CO[C@H]2O[C@H](CO)[C@@H](O)[C@H](O)[C@H]2O)[C@@H](O)[C@H](O)[C@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    const std::string triose = Smiles("alpha-D-glucopyranosyl-(1->4)-alpha-D-glucopyranosyl-(1->4)-D-glucopyranose");
    EXPECT_NE(triose.substr(0, 1), "!") << triose;
    // No unit on one side, or no oxygen of that number: refused.
    for (const char* name : {"(1->4)-D-glucopyranose", "alpha-D-glucopyranosyl-(1->9)-D-glucopyranose",
                             "beta-D-glucopyranosyl-(1->4)-benzene"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(NaturalNamesTest, RacemicSugarsAndEstersWithoutTheEsterWord)
{
    // DL: the D structure with all its centres in one "and" group, not the D enantiomer.
    std::string cleaned;
    std::string message;
    std::unique_ptr<vrMolecule> mol(engine.NameToMolecule("dl-glucose", cleaned, message, true, true, false, nullptr));
    ASSERT_TRUE(mol) << message;
    int grouped = 0;
    for (int a = 0; a < mol->GetNA(); ++a)
        if (mol->GetAtom(a)->GetEnhancedStereoType() == 4)
            ++grouped;
    EXPECT_EQ(grouped, 4);

    // An ester named without the word "ester" joins at the hydroxy group; three phosphates
    // counted apart at one locant fail rather than putting the acid on carbon.
    EXPECT_EQ(Smiles("d-glucose 6-phosphate"), Expected("O=C[C@H](O)[C@@H](O)[C@H](O)[C@H](O)COP(=O)(O)O"));
    EXPECT_TRUE(Fails("adenosine 5'-trisphosphate", "fewer locants than acid groups"));
}

TEST_F(NaturalNamesTest, NucleosidesAndTheirDeoxyForms)
{
    const Case cases[] = {
        {"adenosine", "Nc1ncnc2c1ncn2[C@@H]1O[C@H](CO)[C@@H](O)[C@H]1O"},
        {"guanosine", "Nc1nc2c(ncn2[C@@H]2O[C@H](CO)[C@@H](O)[C@H]2O)c(=O)[nH]1"},
        {"uridine", "O=c1ccn([C@@H]2O[C@H](CO)[C@@H](O)[C@H]2O)c(=O)[nH]1"},
        {"cytidine", "Nc1ccn([C@@H]2O[C@H](CO)[C@@H](O)[C@H]2O)c(=O)n1"},
        {"thymidine", "Cc1cn([C@H]2C[C@H](O)[C@@H](CO)O2)c(=O)[nH]c1=O"},
        {"inosine", "O=c1[nH]cnc2c1ncn2[C@@H]1O[C@H](CO)[C@@H](O)[C@H]1O"},
        {"2'-deoxyadenosine", "Nc1ncnc2c1ncn2[C@H]1C[C@H](O)[C@@H](CO)O1"},
        {"2'-deoxycytidine", "Nc1ccn([C@H]2C[C@H](O)[C@@H](CO)O2)c(=O)n1"},
        {"2'-deoxyguanosine", "Nc1nc2c(ncn2[C@H]2C[C@H](O)[C@@H](CO)O2)c(=O)[nH]1"},
        // Without locants deoxy takes 2' first, then 3'.
        {"deoxyadenosine", "Nc1ncnc2c1ncn2[C@H]1C[C@H](O)[C@@H](CO)O1"},
        {"dideoxyadenosine", "Nc1ncnc2c1ncn2[C@H]1CC[C@@H](CO)O1"},
        {"3'-deoxythymidine", "Cc1cn([C@H]2CC[C@@H](CO)O2)c(=O)[nH]c1=O"},
        // The nucleosidyl group has its valence at 5'.
        {"adenosylmethane", "CC[C@H]1O[C@@H](n2cnc3c(N)ncnc32)[C@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
    // Thymidine has hydroxy groups at 3' and 5' only.
    EXPECT_TRUE(Fails("trideoxythymidine", "Could not understand deoxy multiplier'"));
}

TEST_F(NaturalNamesTest, NaturalProductModifiersEditTheParentSkeleton)
{
    const Case cases[] = {
        {"bornane", "CC1(C)C2(C)CCC1CC2"},
        {"bornan-2-one", "CC1(C)C2CCC1(C)C(=O)C2"},
        {"norbornane", "C1CC2CCC1C2"},
        {"norborn-2-ene", "C1=CC2CCC1C2"},
        {"2-pinene", "CC1=CCC2CC1C2(C)C"},
        // nor on a methyl group, repeated by its count with the next locant each time.
        {"10-norpinane", "CC1(C)C2CCCC1C2"},
        {"8,9,10-trinorpinane", "C1CC2CC(C1)C2"},
        // nor on a ring atom joins its neighbours; homo puts a carbon after its atom.
        {"5-nor-bornane", "CC1(C)C2(C)CC1CC2"},
        {"2-homobornane", "CC1(C)C2(C)CCCC1CC2"},
        {"2,3-secopinane", "CCC1CC(CC)C1(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
    // Atom 6 of pinane has four neighbours.
    EXPECT_TRUE(Fails("6-norpinane", "Could not locate nor atom"));
    // A locant the parent does not have leaves the modifier without a reading.
    EXPECT_EQ(Smiles("11-norpinane").substr(0, 1), "!");
}

TEST_F(NaturalNamesTest, CyanicTypeAcidsAndTheirAnions)
{
    const Case cases[] = {
        {"cyanic acid", "OC#N"},
        {"isocyanic acid", "N=C=O"},
        {"thiocyanic acid", "SC#N"},
        {"methyl isocyanate", "CN=C=O"},
        {"methyl cyanate", "COC#N"},
        {"ethyl thiocyanate", "CCSC#N"},
        {"allyl isothiocyanate", "C=CCN=C=S"},
        {"phenyl isocyanate", "O=C=Nc1ccccc1"},
        {"sodium cyanate", "[O-]C#N.[Na+]"},
        {"ammonium thiocyanate", "[S-]C#N.[NH4+]"},
        {"hexamethylene diisocyanate", "O=C=NCCCCCCN=C=O"},
        {"toluene 2,4-diisocyanate", "Cc1ccc(N=C=O)cc1N=C=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NaturalNamesTest, IminoBridgesAcrossAFusedSystem)
{
    const Case cases[] = {
        {"1,4-dihydro-1,4-epiminonaphthalene", "C1=CC2c3ccccc3C1N2"},
        {"9,10-dihydro-9,10-epiminoanthracene", "c1ccc2c(c1)C1c3ccccc3C2N1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without its bridgeheads the word is no bridge.
    EXPECT_EQ(Smiles("epiminonaphthalene").substr(0, 1), "!");
}

}  // namespace
