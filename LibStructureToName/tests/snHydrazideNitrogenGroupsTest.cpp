// Hydrazides whose nitrogens hold groups the older roads refused: an amino-ylidene group on the
// outer nitrogen, acyl groups on the outer nitrogens of a diacid's dihydrazide, a lactam's ring
// nitrogen on a sulfonamide's nitrogen, and an N-aryl hydrazide beside a lactone.

#include "snTestKit.h"

namespace {

class SNHydrazideNitrogenGroupsTest : public snkit::AssembledNames { };

TEST_F(SNHydrazideNitrogenGroupsTest, AminoYlideneOrImidoylOnTheOuterNitrogenIsItsPrefix)
{
    // The hydrazide outranks the amidine the ylidene carbon makes with the amino group.
    const snkit::NameCase cases[] = {
        {"Clc1c(cccc1)C(=O)NN=CN(C)C", "2-chloro-<i>N</i>'-((dimethylamino)methylene)benzohydrazide"},
        {"CN(C)C=NNC(=O)c1ccccc1Cl", "2-chloro-<i>N</i>'-((dimethylamino)methylene)benzohydrazide"},
        {"CN(C)/C=N/NC(=O)c1ccccc1Cl", "(<i>E</i>)-2-chloro-<i>N</i>'-((dimethylamino)methylene)benzohydrazide"},
        {"CN(C)/C=N\\NC(=O)c1ccccc1Cl", "(<i>Z</i>)-2-chloro-<i>N</i>'-((dimethylamino)methylene)benzohydrazide"},
        {"CC(=O)NN=C(N(C)C)c1ccccc1", "<i>N</i>'-((dimethylamino)(phenyl)methylene)acetohydrazide"},
        // On a sulfonohydrazide, whose amide copy holds the group's aminal carbon.
        {"Clc1c(cc(c(c1)C)S(=O)(=O)NN=CN(C)C)C",
         "4-chloro-<i>N</i>'-((dimethylamino)methylene)-2,5-dimethylbenzene-1-sulfonohydrazide"},
        {"Clc1ccc(cc1)S(=O)(=O)NN=C(N)c2nccnc2",
         "<i>N</i>'-(amino(pyrazin-2-yl)methylene)-4-chlorobenzene-1-sulfonohydrazide"},
        {"CC(=O)NCN(C)C", "<i>N</i>-((dimethylamino)methyl)acetamide"},
        // An imidoyl group there: the carboxylic acid's hydrazide outranks the imidic acid's.
        {"N(NC(=O)c1cnccc1)C(=N)c2ccncc2", "<i>N</i>'-(imino(pyridin-4-yl)methyl)pyridine-3-carbohydrazide"},
        {"c1ccccc1C(=O)NNC(=NC)c1ccccc1", "<i>N</i>'-((methylimino)(phenyl)methyl)benzohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Clc1c(cccc1)C(=O)NN=CN(C)C", "CN(C)/C=N\\NC(=O)c1ccccc1Cl", "Clc1ccc(cc1)S(=O)(=O)NN=C(N)c2nccnc2",
                    "CC(=O)NCN(C)C", "N(NC(=O)c1cnccc1)C(=N)c2ccncc2"});
    // An amino group bearing an acyl group makes no such prefix here.
    EXPECT_EQ(Name("Clc1ccccc1C(=O)NN=CN(C)C(C)=O").rfind("%Failure%", 0), 0U);
}

TEST_F(SNHydrazideNitrogenGroupsTest, MovedGroupWordIsNotFoundInsideAnother)
{
    // The copy's "N-ethyl" beside its "4-methyl": the ylidene replaces the N-group's word only.
    const snkit::NameCase cases[] = {
        {"Cc1ccc(cc1)S(=O)(=O)NN=CC", "<i>N</i>'-ethylidene-4-methylbenzene-1-sulfonohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN=C(C)C", "4-methyl-<i>N</i>'-(propan-2-ylidene)benzene-1-sulfonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(cc1)S(=O)(=O)NN=CC"});
}

TEST_F(SNHydrazideNitrogenGroupsTest, AcylGroupsOnADiacidsDihydrazideAreItsNPrimePrefixes)
{
    // The diacid's dihydrazide holds two principal groups; alike groups are multiplied, unlike
    // ones on a bare chain take the lower locant in their alphabetical order.
    const snkit::NameCase cases[] = {
        {"Clc1ccc(cc1)C(=O)NNC(=O)C(=O)NNC(=O)c2ccc(cc2)Cl",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>2</sup>-bis(4-chlorobenzoyl)ethanedihydrazide"},
        {"c1ccccc1C(=O)NNC(=O)CC(=O)NNC(=O)c1ccccc1",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>3</sup>-dibenzoylpropanedihydrazide"},
        {"O=C(NNC(=O)C)C(=O)NNC(=O)c1ccccc1",
         "<i>N</i>'<sup>1</sup>-acetyl-<i>N</i>'<sup>2</sup>-benzoylethanedihydrazide"},
        {"O=C(NNC(=O)c1ccncc1)CCC(=O)NNC(=O)c1cccnc1",
         "<i>N</i>'<sup>1</sup>-(pyridine-3-carbonyl)-<i>N</i>'<sup>4</sup>-(pyridine-4-carbonyl)butanedihydrazide"},
        {"CC(=O)NNC(=O)c1ccc(cc1)C(=O)NNC(C)=O",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-diacetylbenzene-1,4-dicarbohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Clc1ccc(cc1)C(=O)NNC(=O)C(=O)NNC(=O)c2ccc(cc2)Cl", "O=C(NNC(=O)C)C(=O)NNC(=O)c1ccccc1",
                    "CC(=O)NNC(=O)c1ccc(cc1)C(=O)NNC(C)=O"});
    // Unlike groups on a ring, whose numbering they would decide, and a free acid in an acyl
    // group, which outranks the hydrazides: not named here.
    for (const char* smiles :
         {"CC(=O)NNC(=O)c1ccc(cc1)C(=O)NNC(=O)c1ccccc1", "OC(=O)CCC(=O)NNC(=O)C(=O)NNC(=O)CCC(=O)O"})
        EXPECT_EQ(Name(smiles).find("ethanedihydrazide"), std::string::npos) << smiles;
}

TEST_F(SNHydrazideNitrogenGroupsTest, CarbonGroupOnADiacylHydrazineNitrogenIsAnNPrefix)
{
    // The ring's acid is the hydrazide; of alike acids the one whose nitrogen holds the group, its
    // unprimed locant being the lower.
    const snkit::NameCase cases[] = {
        {"N(NC(=O)C(O)(c1ccccc1)c2ccccc2)(CC)C(=O)c3ccccc3",
         "<i>N</i>-ethyl-<i>N</i>'-(2-hydroxy-2,2-diphenylethanoyl)benzohydrazide"},
        {"CCN(NC(=O)C)C(=O)c1ccccc1", "<i>N</i>'-acetyl-<i>N</i>-ethylbenzohydrazide"},
        {"CCN(C(=O)C)NC(=O)c1ccccc1", "<i>N</i>'-acetyl-<i>N</i>'-ethylbenzohydrazide"},
        {"CN(NC(=O)c1ccccc1)C(=O)c1ccccc1", "<i>N</i>'-benzoyl-<i>N</i>-methylbenzohydrazide"},
        // Beside the hydrazide's own prefixes, in their alphabetical order; the parent with more
        // prefixes is taken.
        {"CN(NC(=O)c1ccc(Cl)cc1)C(=O)c1ccccc1", "<i>N</i>'-benzoyl-4-chloro-<i>N</i>'-methylbenzohydrazide"},
        {"Clc1ccc(cc1)C(=O)N(Cc1ccccc1)NC(=O)C", "<i>N</i>'-acetyl-<i>N</i>-benzyl-4-chlorobenzohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"N(NC(=O)C(O)(c1ccccc1)c2ccccc2)(CC)C(=O)c3ccccc3", "CCN(C(=O)C)NC(=O)c1ccccc1",
                    "CN(NC(=O)c1ccc(Cl)cc1)C(=O)c1ccccc1"});
}

TEST_F(SNHydrazideNitrogenGroupsTest, RingNitrogensCarbamoylGroupOnTheOuterNitrogenIsItsAcylPrefix)
{
    // The carboxylic acid's hydrazide outranks the ring's carbamic acid.
    const snkit::NameCase cases[] = {
        {"S=C(N1CCOCC1)NNC(=O)c2nccnc2", "<i>N</i>'-(morpholine-4-carbothioyl)pyrazine-2-carbohydrazide"},
        {"O=C(N1CCOCC1)NNC(=O)c1ccccc1", "<i>N</i>'-(morpholine-4-carbonyl)benzohydrazide"},
        {"S=C(N1CCN(C)CC1)NNC(=O)C", "<i>N</i>'-(4-methylpiperazine-1-carbothioyl)acetohydrazide"},
        // One carbon group on either nitrogen is an N- or N'-prefix beside it.
        {"CC(=O)NN(C(=O)N1CCCCC1)c1ccccc1", "<i>N</i>'-phenyl-<i>N</i>'-(piperidine-1-carbonyl)acetohydrazide"},
        {"CC(C)(C)N(NC(=O)N1CCN=C1c1ccccc1)C(=O)C",
         "<i>N</i>-<i>tert</i>-butyl-<i>N</i>'-(2-phenyl-4,5-dihydro-1<i>H</i>-imidazole-1-carbonyl)acetohydrazide"},
        // A ring whose groups outrank its amine copy's amino group: named as the substituent on
        // that nitrogen.
        {"CC(=O)NN(C(=O)N1CCC(O)CC1)c1ccccc1",
         "<i>N</i>'-(4-hydroxypiperidine-1-carbonyl)-<i>N</i>'-phenylacetohydrazide"},
        {"CC(=O)NNC(=O)N1CCC(=O)CC1", "<i>N</i>'-(4-oxopiperidine-1-carbonyl)acetohydrazide"},
        {"CC(=O)NNC(=S)N1CCC(O)CC1", "<i>N</i>'-(4-hydroxypiperidine-1-carbothioyl)acetohydrazide"},
        // Without the acyl group it is the hydrazide of the ring's carbamic acid, the outer
        // nitrogen's groups its N'-prefixes, a hydrazone's C=N descriptor in front.
        {"S=C(N1CCOCC1)NN", "morpholine-4-carbothiohydrazide"},
        {"S=C(N1CCOCC1)NNC", "<i>N</i>'-methylmorpholine-4-carbothiohydrazide"},
        {"S=C(N1CCCC1)NN(C)C", "<i>N</i>',<i>N</i>'-dimethylpyrrolidine-1-carbothiohydrazide"},
        {"S=C(N1CCOCC1)N/N=C/c1ccccc1", "(<i>E</i>)-<i>N</i>'-benzylidenemorpholine-4-carbothiohydrazide"},
        {"S=C(N1CCCCC1)NN=C(C)c1ccccn1", "<i>N</i>'-(1-(pyridin-2-yl)ethylidene)piperidine-1-carbothiohydrazide"},
        // Among the ring's own prefixes in their alphabetical order.
        {"S=C(N1CCN(C)CC1)NN=Cc1ccccc1", "<i>N</i>'-benzylidene-4-methylpiperazine-1-carbothiohydrazide"},
        {"S=C(N1CC(C)OC(C)C1)NNC", "<i>N</i>',2,6-trimethylmorpholine-4-carbothiohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"S=C(N1CCOCC1)NNC(=O)c2nccnc2", "O=C(N1CCOCC1)NNC(=O)c1ccccc1", "S=C(N1CCOCC1)NNC",
                    "S=C(N1CCOCC1)N/N=C/c1ccccc1", "S=C(N1CCN(C)CC1)NN=Cc1ccccc1", "CC(=O)NN(C(=O)N1CCCCC1)c1ccccc1",
                    "CC(C)(C)N(NC(=O)N1CCN=C1c1ccccc1)C(=O)C"});
    // A group on each nitrogen is not weighed here: refused.
    EXPECT_EQ(Name("CC(=O)N(C)N(C)C(=O)N1CCCCC1").rfind("%Failure%", 0), 0U);
    EXPECT_EQ(Name("S=C(N1CCOCC1)NN=Cc1ccc(O)cc1"), "<i>N</i>'-(4-hydroxybenzylidene)morpholine-4-carbothiohydrazide");
    // An ester on the ylidene's ring outranks the hydrazide, and its road has no word for the
    // rest: refused.
    EXPECT_EQ(Name("S=C(N1CCOCC1)NN=Cc1ccccc1OC(C)=O").rfind("%Failure%", 0), 0U);
}

TEST_F(SNHydrazideNitrogenGroupsTest, HydrazideOutranksALactone)
{
    // The lactone is a ketone of its heterocycle, junior to the hydrazide.
    const snkit::NameCase cases[] = {
        {"Cc1cc(=O)oc2cc(ccc12)N(N=C)C(C)=O",
         "<i>N</i>'-methylene-<i>N</i>-(4-methyl-2-oxo-2<i>H</i>-chromen-7-yl)acetohydrazide"},
        {"N(N=C3Oc1c(c2c(cc1)C(=CC(=O)O2)C)C3=O)(c4cc(ccc4)CC)C(=O)C",
         "<i>N</i>-(3-ethylphenyl)-<i>N</i>'-(4-methyl-2,9-dioxo-8,9-dihydro-2<i>H</i>-furo[2,3-<i>h</i>]chromen-8-"
         "ylidene)acetohydrazide"},
        {"O=C1Oc2ccccc2C=C1C(=O)NN=Cc1ccccc1", "<i>N</i>'-benzylidene-2-oxo-2<i>H</i>-chromene-3-carbohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1cc(=O)oc2cc(ccc12)N(N=C)C(C)=O", "N(N=C3Oc1c(c2c(cc1)C(=CC(=O)O2)C)C3=O)(c4cc(ccc4)CC)C(=O)C"});
}

}  // namespace
