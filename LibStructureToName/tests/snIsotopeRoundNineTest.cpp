// Isotope labels of the ninth round: the numbering gives labelled places the lowest locants
// where places alike but for their labels tie, an acid's oxygen label stands before its word
// beside other oxygens, and located hydrogen labels of a parent follow its whole suffix. Each
// name reads back to the labelled molecule.

#include "snTestKit.h"

namespace {

using SNIsotopeRoundNineTest = snkit::AssembledNames;

// The numbering of the chosen parent was made again without its labels, so a label on one of
// two places alike stood at the higher locant ("benzoic-6-13C acid") and the name was refused.
// The place of more labels takes the lower locant ("pentane-1,1,5-d3").
TEST_F(SNIsotopeRoundNineTest, LabelledPlacesTakeTheLowestLocants)
{
    const snkit::NameCase cases[] = {
        {"O=C(O)c1cccc[13cH]1", "benzoic-2-<sup>13</sup><i>C</i> acid"},
        {"O=C(O)C1CCCC[13CH2]1", "cyclohexanecarboxylic-2-<sup>13</sup><i>C</i> acid"},
        {"[2H]c1cccc(C(=O)O)c1OC(=O)CCC", "2-(butanoyloxy)benzoic-3-<i>d</i> acid"},
        {"CC(C)(CCC(=O)O)CC[13C](=O)O", "4,4-dimethylheptanedioic-1-<sup>13</sup><i>C</i> acid"},
        {"Clc1ccc(Cl)c[13cH]1", "1,4-dichlorobenzene-2-<sup>13</sup><i>C</i>"},
        {"[2H]C([2H])CCCC[2H]", "pentane-1,1,5-<i>d</i><sub>3</sub>"},
        // Refused before: the numbering gave "3" and "5" where the alike "1" and "3" are lower.
        {"CC(=O)[13CH3]", "propan-2-one-1-<sup>13</sup><i>C</i>"},
        {"OC(=O)c1ccncc1[2H]", "isonicotinic-3-<i>d</i> acid"},
        // A prefix's own numbering: the label on the side of the lower locant.
        {"O=C(O)CCCc1cccc[13cH]1", "4-(phenyl-2-<sup>13</sup><i>C</i>)butanoic acid"},
        // Written before with the higher locant of the two nitrile carbons.
        {"N#CC(=Cc1cccc([N+](=O)[O-])c1)[13C]#N", "(3-nitrobenzylidene)propanedinitrile-1-<sup>13</sup><i>C</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // One of a prefix's two alike ends: "1" (with retained names "isopropyl" is still refused).
    StructureToName_GetConfig()->useTrivialNames = false;
    const snkit::NameCase systematic[] = {
        {"Cc1ccc(cc1)C(C)[13CH3]", "1-methyl-4-(propan-2-yl-1-<sup>13</sup><i>C</i>)benzene"},
    };
    Expect(systematic);
    ExpectTableNamesRead(systematic);
}

// A labelled oxygen of the one carboxylic acid stands before its word, which the reader gives that
// acid's oxygen; it was written only where the acid held every oxygen of the molecule, and a
// retained ring acid's oxygen asked for a locant it has none of (1033). The acid's carbon outside
// a ring parent was refused (1033) or cited without a locant, read onto the ring's carbon.
TEST_F(SNIsotopeRoundNineTest, AnAcidsOxygenLabelStandsBeforeItsWordBesideOtherOxygens)
{
    const snkit::NameCase cases[] = {
        {"CC(O)CC(=O)[18OH]", "3-hydroxybutanoic-<sup>18</sup><i>O</i> acid"},
        {"O=C([18OH])c1ccccc1", "benzoic-<sup>18</sup><i>O</i> acid"},
        {"COc1ccc(C(=O)[18OH])cc1", "4-methoxybenzoic-<sup>18</sup><i>O</i> acid"},
        // The acid's carbon, which the parent does not number, is named by its group.
        {"O=[13C](O)c1ccccc1", "benzoic-carboxy-<sup>13</sup><i>C</i> acid"},
        {"O=[14C](O)c1ccc(Cl)cc1", "4-chlorobenzoic-carboxy-<sup>14</sup><i>C</i> acid"},
        {"O=[13C](O)C1CCOCC1", "oxane-4-carboxylic-carboxy-<sup>13</sup><i>C</i> acid"},
        // An acid named as an amino acid's is one carboxylic acid too.
        {"NC(Cc1cccs1)C(=O)[18OH]", "2-amino-3-(thiophen-2-yl)propanoic-<sup>18</sup><i>O</i> acid"},
        {"O=C(O[C@@H]1[C@@H](OC(=O)c2ccccc2)CN[C@@H]1[14C](=O)O)c1ccccc1",
         "(2<i>S</i>,3<i>S</i>,4<i>S</i>)-3,4-bis(benzoyloxy)pyrrolidine-2-carboxylic-carboxy-<sup>14</sup><i>C</i> "
         "acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Two unlike acid groups: which one holds the label is unsaid. An acyl group's carbon takes
    // no "carboxy" descriptor ("benzoyl-carboxy-13C" is not read).
    for (const char* smiles : {"O=C(O)CC(C)C(=O)[18OH]", "NC(=S)NN[13C](=O)c1ccc([N+](=O)[O-])cc1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    // A ketone's oxygen is no acid's: its oxo prefix cites it.
    EXPECT_EQ(Name("CC(=[18O])CCC(=O)O"), "4-(oxo-<sup>18</sup><i>O</i>)pentanoic acid");
}

// Labels of a parent's own atoms, each with its locant, follow the whole suffix (an acid's word
// still last) where the reader takes no descriptor between stem and suffix (a benzene stem, an
// amine's ending, a label other than deuterium): the names were refused.
TEST_F(SNIsotopeRoundNineTest, LocatedHydrogenLabelsFollowTheWholeSuffix)
{
    const snkit::NameCase cases[] = {
        {"[2H]c1cc(O)ccc1[N+](=O)[O-]", "4-nitrophenol-3-<i>d</i>"},
        {"[2H]CCC(N)CC", "pentan-3-amine-1-<i>d</i>"},
        {"[2H]C([2H])([2H])CCCCC(C)N", "heptan-2-amine-7,7,7-<i>d</i><sub>3</sub>"},
        {"[2H]c1ccc(Br)c(N)c1Br", "2,6-dibromoaniline-3-<i>d</i>"},
        // Other labels of the parent's own atoms, and an acid's word still last.
        {"N#CC1CCC[13CH2]C1=O", "2-oxocyclohexane-1-carbonitrile-3-<sup>13</sup><i>C</i>"},
        {"O=C(O)c1c(O)ccc[13c]1C(=O)O", "3-hydroxybenzene-1,2-dicarboxylic-1-<sup>13</sup><i>C</i> acid"},
        {"[2H]c1c(C(=O)O)cc(C(=O)O)cc1C(=O)O", "benzene-1,3,5-tricarboxylic-2-<i>d</i> acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Without a locant the reader takes the first free place; a label on the amine's own
    // nitrogen beside one on carbon is not the parent's alone.
    // A d after another nuclide is read only behind its own locants: "(methyl-13C-d3)" would
    // not read back, so it is not written.
    for (const char* smiles : {"[2H]C([2H])([2H])N", "[2H]c1ccc(cc1)N[2H]", "c1ccccc1[13C]([2H])([2H])[2H]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " gave " << Name(smiles);
}

}  // namespace
