// Sulfur acid groups beside other groups, the imines and links of dyes: quinoid ring imines,
// and the refusals that remain for the forms not written yet.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSulfurDyesAndLinksTest : public snkit::AssembledNames { };

TEST_F(SNSulfurDyesAndLinksTest, IminesOnUnsaturatedCarbocyclesAreSuffixes)
{
    // A carbocycle numbers its double bonds as the ring ketone does: no added hydrogen.
    const Case cases[] = {
        {"N=C1C=CCCC1", "cyclohex-2-en-1-imine"},
        {"N=C1C=CCC=C1", "cyclohexa-2,5-dien-1-imine"},
        {"N=C1CC=CC=C1", "cyclohexa-2,4-dien-1-imine"},
        {"C(c1ccccc1)(c1ccccc1)=C1C=CC(C=C1)=N", "4-(diphenylmethylene)cyclohexa-2,5-dien-1-imine"},
        // Of the two anilines the one whose prefixes take the lower locants ({N,4} before {2,4}).
        {"CC1=C(N)C=CC(=C1)C(c1ccc(Nc2ccccc2)cc1)=C1C=CC(C=C1)=Nc1ccccc1",
         "4-((4-amino-3-methylphenyl)(4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)methyl)-<i>N</i>-phenylaniline"},
    };
    Expect(cases);
    ExpectReadBack({"N=C1C=CCCC1", "N=C1C=CCC=C1", "C(c1ccccc1)(c1ccccc1)=C1C=CC(C=C1)=N",
                    "CC1=C(N)C=CC(=C1)C(c1ccc(N)cc1)=C1C=CC(=N)C=C1"});
    // A fused carbocycle cites its added hydrogen.
    EXPECT_EQ(Name("N=C1C=Cc2ccccc2C1"), "naphthalen-2(1<i>H</i>)-imine");
}

TEST_F(SNSulfurDyesAndLinksTest, HydroxyGroupsInsideCompoundPrefixesOfSulfurAcids)
{
    // The hydroxy groups the acid outranks stand inside the prefixes of its parent.
    const Case cases[] = {
        {"NS(=O)(=O)c1ccc(cc1)N=NN(CCO)CCO", "4-(3,3-bis(2-hydroxyethyl)triaz-1-en-1-yl)benzene-1-sulfonamide"},
        {"OS(=O)(=O)c1ccc(cc1)N(CCO)CCO", "4-(bis(2-hydroxyethyl)amino)benzene-1-sulfonic acid"},
        {"OCC(O)COc1ccc(cc1)S(N)(=O)=O", "4-(2,3-dihydroxypropoxy)benzene-1-sulfonamide"},
        // After a closing mark the hydroxy prefix keeps its own marks.
        {"OC(c1ccc(N)cc1)(c1ccc(C)cc1)c1ccc(cc1)S(O)(=O)=O",
         "4-((4-aminophenyl)(hydroxy)(<i>p</i>-tolyl)methyl)benzene-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"NS(=O)(=O)c1ccc(cc1)N=NN(CCO)CCO", "OS(=O)(=O)c1ccc(cc1)N(CCO)CCO",
                    "OC(c1ccc(N)cc1)(c1ccc(C)cc1)c1ccc(cc1)S(O)(=O)=O"});
}

TEST_F(SNSulfurDyesAndLinksTest, SubstitutedSulfonamidesBesideKetones)
{
    // The ketone outranks the alcohol copy's hydroxy, so the cation copy numbers the parent; the
    // nitrogen's groups are cited among its prefixes.
    const Case cases[] = {
        {"CCN(c1ccccc1)S(=O)(=O)C(c1ccccc1)C(=O)c1ccccc1",
         "<i>N</i>-ethyl-2-oxo-<i>N</i>,1,2-triphenylethane-1-sulfonamide"},
        {"CN(C)S(=O)(=O)c1ccc(cc1)C(C)=O", "4-acetyl-<i>N</i>,<i>N</i>-dimethylbenzene-1-sulfonamide"},
        {"CC(=O)c1ccc(cc1)S(=O)(=O)Nc1ccccc1", "4-acetyl-<i>N</i>-phenylbenzene-1-sulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"CCN(c1ccccc1)S(=O)(=O)C(c1ccccc1)C(=O)c1ccccc1", "CN(C)S(=O)(=O)c1ccc(cc1)C(C)=O"});
}

TEST_F(SNSulfurDyesAndLinksTest, ThiolsOnRingNOxides)
{
    // The oxide term follows the thiol's name as it follows the alcohol's.
    const Case cases[] = {
        {"[O-][n+]1ccccc1S", "pyridine-2-thiol 1-oxide"},
        {"Sc1ccc[n+]([O-])c1Cl", "2-chloropyridine-3-thiol 1-oxide"},
        {"Sc1ccc2ccc[n+]([O-])c2c1", "quinoline-7-thiol 1-oxide"},
    };
    Expect(cases);
    ExpectReadBack({"[O-][n+]1ccccc1S", "Sc1ccc[n+]([O-])c1Cl"});
}

TEST_F(SNSulfurDyesAndLinksTest, CarbonimidoylLinksBetweenAlikeUnits)
{
    // The imine of the link is junior to the units' amines, phenols and acids.
    const Case cases[] = {
        {"CN(C)c1ccc(cc1)C(=N)c1ccc(cc1)N(C)C", "4,4'-carbonimidoylbis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"Nc1ccc(cc1)C(=N)c1ccc(N)cc1", "4,4'-carbonimidoyldianiline"},
        {"Oc1ccc(cc1)C(=N)c1ccc(O)cc1", "4,4'-carbonimidoyldiphenol"},
        {"OC(=O)c1ccc(cc1)C(=N)c1ccc(cc1)C(O)=O", "4,4'-carbonimidoyldibenzoic acid"},
        // Without a senior group on the units the imine names the parent.
        {"Cc1ccc(cc1)C(=N)c1ccc(C)cc1", "di-<i>p</i>-tolylmethanimine"},
    };
    Expect(cases);
    ExpectReadBack({"CN(C)c1ccc(cc1)C(=N)c1ccc(cc1)N(C)C", "Oc1ccc(cc1)C(=N)c1ccc(O)cc1"});
}

TEST_F(SNSulfurDyesAndLinksTest, IminiumCationsOfQuinoidDyes)
{
    // The cation outranks the amines, which are its prefixes; the nitrogen's groups are
    // N-prefixes in the same alphabetical order.
    const Case cases[] = {
        {"CN(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)=C1C=CC(C=C1)=[N+](C)C",
         "4-(bis(4-(dimethylamino)phenyl)methylene)-<i>N</i>,<i>N</i>-dimethylcyclohexa-2,5-dien-1-iminium"},
        {"CCN(CC)c1ccc(cc1)C(c1ccccc1)=C1C=CC(C=C1)=[N+](CC)CC.OS([O-])(=O)=O",
         "4-((4-(diethylamino)phenyl)(phenyl)methylene)-<i>N</i>,<i>N</i>-diethylcyclohexa-2,5-dien-1-iminium "
         "hydrogen sulfate"},
        {"CC(C)=[N+](C)C", "<i>N</i>,<i>N</i>-dimethylpropan-2-iminium"},
        {"[NH2+]=C1CCCCC1", "cyclohexaniminium"},
        {"NCCC(C)=[N+](C)CC", "4-amino-<i>N</i>-ethyl-<i>N</i>-methylbutan-2-iminium"},
        {"C[N+](C)=C1C=CNC=C1", "<i>N</i>,<i>N</i>-dimethylpyridin-4(1<i>H</i>)-iminium"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CN(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)=C1C=CC(C=C1)=[N+](C)C", "NCCC(C)=[N+](C)CC", "C[N+](C)=C1C=CNC=C1"});
    // Beside an acid the copy would not keep the cation's numbering.
    for (const char* smiles : {"OC(=O)CCC(C)=[N+](C)C"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurDyesAndLinksTest, SulfonicAcidsOutsideTheParentAreSulfoPrefixes)
{
    // The ring with the most acid groups is the parent; the others' groups are sulfo prefixes.
    const Case cases[] = {
        {"Oc1c(N=Nc2ccc(c3ccccc23)S(O)(=O)=O)c2ccc(cc2cc1S(O)(=O)=O)S(O)(=O)=O",
         "3-hydroxy-4-((4-sulfonaphthalen-1-yl)diazenyl)naphthalene-2,7-disulfonic acid"},
        {"OS(=O)(=O)c1ccc(cc1)Oc1cccc(c1)S(O)(=O)=O", "3-(4-sulfophenoxy)benzene-1-sulfonic acid"},
        {"OS(=O)(=O)c1ccc(cc1)Cc1ccc(cc1)CCS(O)(=O)=O", "4-((4-(2-sulfoethyl)phenyl)methyl)benzene-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1c(N=Nc2ccc(c3ccccc23)S(O)(=O)=O)c2ccc(cc2cc1S(O)(=O)=O)S(O)(=O)=O",
                    "OS(=O)(=O)c1ccc(cc1)Oc1cccc(c1)S(O)(=O)=O"});
    // Another sulfur could be cited as sulfanyl in the copy too.
    EXPECT_EQ(Name("OS(=O)(=O)c1ccc(cc1)Oc1cc(SC)cc(c1)S(O)(=O)=O").rfind("%Failure%", 0), 0u);
}

}  // namespace
