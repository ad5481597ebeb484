// Acyl groups holding an ester of a phosphorus acid, named with its phosphoryloxy prefix in the
// acyl word of the acid's acyl ester; amides of amino acids (hydroxamic acids among them) not all
// on one parent, one of them naming the molecule and the others its amino-oxo prefixes; O-acyl
// esters of thio acids, the acyl word standing for the ester group; ring cations holding hydroxy
// or ether groups as prefixes of an inner salt or an acyl group.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNPhosphorylAcylEstersAndResidueAmidesTest : public snkit::AssembledNames { };

TEST_F(SNPhosphorylAcylEstersAndResidueAmidesTest, APhosphorusEsterInAnAcylGroupIsItsPhosphoryloxyPrefix)
{
    const Case cases[] = {
        // The same acid's alkyl ester beside its acyl ester.
        {"CC(COP(N)(=O)c1ccccc1)C(=O)OP(N)(=O)c1ccccc1",
         "3-((amino(phenyl)phosphoryl)oxy)-2-methylpropanoyl <i>P</i>-phenylphosphonamidate"},
        {"CC(C)CC(OP(=O)(N1CCOCC1)N1CCOCC1)C(=O)OP(=O)(N1CCOCC1)N1CCOCC1",
         "2-((dimorpholinophosphoryl)oxy)-4-methylpentanoyl dimorpholinophosphinate"},
        // On a diacid whose two acyl groups are the acid's esters.
        {"NP(=O)(OC(=O)CCCC(OP(N)(=O)c1ccccc1)C(=O)OP(N)(=O)c1ccccc1)c1ccccc1",
         "2-((amino(phenyl)phosphoryl)oxy)hexanedioyl bis(<i>P</i>-phenylphosphonamidate)"},
    };
    ExpectNamesReadBack(cases);
    // A free phosphorus acid group in the acyl group is no ester prefix.
    EXPECT_EQ(Name("CC(COP(O)(=O)c1ccccc1)C(=O)OP(N)(=O)c1ccccc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNPhosphorylAcylEstersAndResidueAmidesTest, ResidueAmidesOffTheParentAreItsAminoOxoPrefixes)
{
    const Case cases[] = {
        {"CC1CCC(CC(N)C(=O)NO)C(CC(N)C(=O)NO)C1",
         "2-amino-3-(2-(2-amino-3-(hydroxyamino)-3-oxopropyl)-4-methylcyclohexyl)-<i>N</i>-hydroxypropanamide"},
        {"Cc1nc2ccccc2c(C[C@@H](N)C(=O)NO)c1C[C@@H](N)C(=O)NO",
         "(<i>R</i>)-2-amino-3-(3-((<i>R</i>)-2-amino-3-(hydroxyamino)-3-oxopropyl)-2-methylquinolin-4-yl)-"
         "<i>N</i>-hydroxypropanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphorylAcylEstersAndResidueAmidesTest, AnAcylGroupOnAThioAcidsOxygenIsItsOEsterWord)
{
    const Case cases[] = {
        {"CCC(=O)NC(=S)OC(=O)CC", "<i>O</i>-propanoyl propanoylcarbamothioate"},
        {"CC(=O)OC(=S)N", "<i>O</i>-acetyl carbamothioate"},
        {"CC(=O)OC(=S)c1ccccc1", "<i>O</i>-acetyl benzenecarbothioate"},
        // Compound acyl words are enclosed.
        {"CC(Cl)(CCl)C(=O)OC(=S)NC(=O)C(C)(Cl)CCl",
         "<i>O</i>-(2,3-dichloro-2-methylpropanoyl) (2,3-dichloro-2-methylpropanoyl)carbamothioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphorylAcylEstersAndResidueAmidesTest, HydroxyAndEtherGroupsOnARingCationPrefixAreItsPrefixes)
{
    const Case cases[] = {
        {"[O-]C(=O)C[n+]1ccc(CO)cc1", "2-(4-(hydroxymethyl)pyridin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)C[n+]1ccc(OC)cc1", "2-(4-methoxypyridin-1-ium-1-yl)ethanoate"},
        {"[O-]C(=O)C[n+]1ccc(-c2ccc(O)c(Br)c2)cc1", "2-(4-(3-bromo-4-hydroxyphenyl)pyridin-1-ium-1-yl)ethanoate"},
        // The inner salt gives the acyl word of a ketone's pyridinium prefix.
        {"CC(O)(c1cc[n+](CC(=O)c2cc[n+](CC(=O)c3ccccc3Cl)cc2)cc1)c1ccccc1Cl",
         "4-(1-(2-chlorophenyl)-1-hydroxyethyl)-1-(2-(1-(2-(2-chlorophenyl)-2-oxoethyl)pyridin-1-ium-4-yl)-2-"
         "oxoethyl)pyridin-1-ium"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
