// Acid centres that are not stereogenic: a phosphorus, arsenic, sulfur or selenium with a =O and
// an -OH or -O(-) (or =S and -SH / -S(-)) has the two made one by tautomerism or resonance, so a
// drawn configuration there is no configuration and no descriptor is cited for it.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNAcidCentresRoundEightTest : public snkit::AssembledNames { };

TEST_F(SNAcidCentresRoundEightTest, TautomericAcidCentresTakeNoDescriptor)
{
    // Each drawn with a configuration at the acid's centre: the name is the flat one.
    const Case cases[] = {
        {"CCO[P@](=O)([O-])Cl.[K+]", "potassium ethyl phosphorochloridate"},
        {"CCO[P@@](=O)([O-])Cl.[K+]", "potassium ethyl phosphorochloridate"},
        {"CCO[P@](=O)(O)Cl", "ethyl hydrogen phosphorochloridate"},
        {"CCO[P@](=O)(O[H])Cl", "ethyl hydrogen phosphorochloridate"},
        {"CCO[P@](=O)([O-])C#N.[K+]", "potassium ethyl phosphorocyanidate"},
        {"O=[P@@H](O)c1ccccc1", "phenylphosphinic acid"},
        {"O=[P@@](O)(CCc1ccccn1)CN1CCOCC1", "(morpholinomethyl)(2-(pyridin-2-yl)ethyl)phosphinic acid"},
        {"Cc1ccc([S@@](=O)O)cc1", "4-methylbenzene-1-sulfinic acid"},
        {"O=[S@](O)CO", "hydroxymethanesulfinic acid"},
        // A real centre beside it keeps its own descriptor.
        {"CCN(C[P@](=O)(O)[C@@H]1CCCC[C@@H]1O)C(C)=O",
         "((acetyl(ethyl)amino)methyl)((1<i>R</i>,2<i>S</i>)-2-hydroxycyclohexyl)phosphinic acid"},
    };
    Expect(cases);
    // (The reader has no word for the "hydrogen" of an acid ester's free hydroxy yet.)
    ExpectReadBack({"CCOP(=O)([O-])Cl.[K+]", "O=P(O)c1ccccc1", "Cc1ccc(S(=O)O)cc1", "O=S(O)CO",
                    "CCN(CP(=O)(O)[C@@H]1CCCC[C@@H]1O)C(C)=O"});
}

TEST_F(SNAcidCentresRoundEightTest, RealCentresOfEstersAndSulfoxidesKeepTheirDescriptors)
{
    // Ester and amide ligands are not alike: those centres are stereogenic. A sulfinyl prefix is
    // named from its acid, whose sulfur has no configuration: the molecule's is cited in its place.
    const Case cases[] = {
        {"CCO[P@](=O)(OC)Cl", "ethyl methyl (<i>S</i>)-phosphorochloridate"},
        {"CCO[P@@](C)(=O)CN1CCOCC1", "ethyl (<i>R</i>)-methyl(morpholinomethyl)phosphinate"},
        {"C[S@@](=O)CCCl", "(<i>R</i>)-1-chloro-2-(methanesulfinyl)ethane"},
        {"C[S@@](=O)CC[C@H](N)C(=O)O", "(<i>S</i>)-2-amino-4-((<i>R</i>)-methanesulfinyl)butanoic acid"},
        {"CC(=O)O[C@@H](Cl)C[S@](=O)c1ccc(C)cc1",
         "(1<i>S</i>)-1-chloro-2-((<i>S</i>)-4-methylbenzene-1-sulfinyl)ethyl acetate"},
        {"COC(=O)C1(C(=O)OC)C[C@H]1[S@@](=O)c1ccccc1",
         "dimethyl (<i>R</i>)-2-((<i>R</i>)-benzenesulfinyl)cyclopropane-1,1-dicarboxylate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
