// Names found on outside data that read back to another structure: each molecule is now named
// the same in every atom order, or refused in every order with a text that says what stopped it.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNWrongNamesRoundNineTest : public snkit::AssembledNames { };

TEST_F(SNWrongNamesRoundNineTest, AMesoionicFusedTriazoleIsRefusedInEveryAtomOrder)
{
    // The triazolium-ide fused to an oxadiazole has no uncharged form. Drawn aromatic, the fused
    // name was made from the ring without its charges and gave it two hydrogens it lacks
    // ("4,5-dihydro-1H-..." or "3,5-dihydro-1H-..." by atom order); drawn Kekule, it was
    // refused for its charged nitrogen.
    const char* orders[] = {
        "[N+]2(=Nc1nonc1[N-]2)c3c(cc(cc3)C)C",
        "c12[n-][n+](-c3ccc(C)cc3C)nc1non2",
        "c1(ccc(cc1C)C)-[n+]1nc2nonc2[n-]1",
        "C12=NON=C1N=[N+](C1=CC=C(C)C=C1C)[N-]2",
        "Cc1ccc(-[n+]2[n-]c3nonc3n2)c(C)c1",
        // A charge-separated ring drawing takes the same refusal.
        "CC1=C2O[B-](c3ccccc3)(c3ccccc3)[O+]=C2C=CO1",
    };
    for (const char* smiles : orders)
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a ring with charges of both signs on its atoms "
                                 "(a mesoionic or charge-separated ring)"))
            << smiles;
    // A ring cation whose counter-charge sits outside the ring is named as before.
    EXPECT_EQ(Name("[O-][n+]1ccccc1"), "pyridine 1-oxide");
}

TEST_F(SNWrongNamesRoundNineTest, SulfonylWordsKeepTheirOwnSulfurBesideAnotherSulfurAcid)
{
    // The sulfonyl word is named from its sulfonic acid; a second free sulfonic acid there took
    // the suffix, so the word sat on the other ring ("(2-sulfophenyl)amino") or became a
    // "disulfonyl" word. That acid is now a sulfo prefix of the word's own acid, on rings and
    // chains, in sulfonylamino, sulfonyl and sulfonyloxy prefixes; a sulfonyl chloride there, junior
    // to the acid, is its chlorosulfonyl prefix.
    const Case cases[] = {
        {"Cc1c(N)cc(S(=O)(=O)O)cc1Nc1ccccc1S(=O)(=O)NC(C)C(=O)O",
         "2-((2-((3-amino-2-methyl-5-sulfophenyl)amino)benzene-1-sulfonyl)amino)propanoic acid"},
        {"Cc1ccc(S(=O)(=O)O)cc1-c1cccc(C)c1S(=O)(=O)NCC(=O)O",
         "2-((2',3-dimethyl-5'-sulfo-[1,1'-biphenyl]-2-sulfonyl)amino)ethanoic acid"},
        {"Nc1cc(S(=O)(=O)O)ccc1CCCS(=O)(=O)NCCC(=O)O",
         "3-((3-(2-amino-4-sulfophenyl)propane-1-sulfonyl)amino)propanoic acid"},
        // Beside a nitro group the acid is named through a carboxylic acid in its place.
        {"Nc1cc(S(=O)(=O)O)ccc1Oc1cc([N+](=O)[O-])ccc1S(=O)(=O)NC(Cc1ccccc1)C(=O)O",
         "2-((2-(2-amino-4-sulfophenoxy)-4-nitrobenzene-1-sulfonyl)amino)-3-phenylpropanoic acid"},
        {"Cc1cc(Oc2ccc(S(=O)(=O)Cl)c(O)c2)ccc1S(=O)(=O)NC(C)C(=O)O",
         "2-((4-(4-(chlorosulfonyl)-3-hydroxyphenoxy)-2-methylbenzene-1-sulfonyl)amino)propanoic acid"},
        {"O=C(O)c1ccc(S(=O)(=O)CCCCc2ccc(S(=O)(=O)O)cc2)cc1", "4-(4-(4-sulfophenyl)butane-1-sulfonyl)benzoic acid"},
        {"O=C(O)CCOS(=O)(=O)c1cccc(Oc2ccc(O)c(S(=O)(=O)O)c2)c1",
         "3-((3-(4-hydroxy-3-sulfophenoxy)benzene-1-sulfonyl)oxy)propanoic acid"},
        // A centre the two sulfonyl groups make, which the acid with two sulfo groups lacks: the
        // word has none to carry, the molecule's descriptor stands in front.
        {"OS(=O)(=O)CC(C)CS(=O)(=O)NCC(=O)O", "2-((2-methyl-3-sulfopropane-1-sulfonyl)amino)ethanoic acid"},
        {"OS(=O)(=O)C[C@H](C)CS(=O)(=O)NCC(=O)O",
         "(<i>R</i>)-2-((2-methyl-3-sulfopropane-1-sulfonyl)amino)ethanoic acid"},
        {"C[C@@H](c1ccc(S(=O)(=O)O)cc1)c1ccc(S(=O)(=O)NCC(=O)O)cc1",
         "(<i>R</i>)-2-((4-(1-(4-sulfophenyl)ethyl)benzene-1-sulfonyl)amino)ethanoic acid"},
    };
    // On a chain beside a nitro group the copy with a carboxylic acid in the chain acid's place
    // names it, the word on its own sulfur (it was on the wrong sulfur before).
    const Case chain[] = {
        {"O=C(O)C(CO)NS(=O)(=O)CCCOc1ccc([N+](=O)[O-])c(S(=O)(=O)O)c1",
         "3-hydroxy-2-((3-(4-nitro-3-sulfophenoxy)propane-1-sulfonyl)amino)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
    ExpectNamesReadBack(chain);
}

TEST_F(SNWrongNamesRoundNineTest, HydrazideNitrogensCountTwoPrimesPerGroup)
{
    // Each hydrazide group has an inner nitrogen (on the acyl carbon) and an outer one: the
    // first group's are N and N', the second's N'' and N'''. Named through the amide copy (a
    // ring nitrogen beside the outer nitrogen's carbon), the outer nitrogen of the second group
    // was written N''; at one chain locant, a substituted outer nitrogen beside a substituted
    // inner one was N''1 (the inner nitrogen of a second group).
    const Case cases[] = {
        {"O=C(NNC1=NC2(CCCC2)Cc2ccccc21)C1(C(=O)NNC2=NC3(CCCC3)Cc3ccccc32)CCOCC1",
         "<i>N</i>',<i>N</i>'''-bis(4'<i>H</i>-spiro[cyclopentane-1,3'-isoquinolin]-1'-yl)oxane-4,4-dicarbohydrazide"},
        {"O=C(NNc1ncccc1)C2(C(=O)NNc3ccccc3)CCCCC2",
         "<i>N</i>'-phenyl-<i>N</i>'''-(pyridin-2-yl)cyclohexane-1,1-dicarbohydrazide"},
        {"O=C(NNc1ccccc1)C1(C(=O)NNc2ccccc2)CCCCC1", "<i>N</i>',<i>N</i>'''-diphenylcyclohexane-1,1-dicarbohydrazide"},
        {"O=C(N(C)N)C1(C(=O)N(C)N)CCCCC1", "<i>N</i>,<i>N</i>''-dimethylcyclohexane-1,1-dicarbohydrazide"},
        // Amides on one carbon have one nitrogen each.
        {"O=C(NC)C1(C(=O)NC)CCCCC1", "<i>N</i>,<i>N</i>'-dimethylcyclohexane-1,1-dicarboxamide"},
        {"CN(C(=O)c1ccc(C(=O)NN)cc1)N(C)c1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i>'<sup>1</sup>-dimethyl-<i>N</i>'<sup>1</"
         "sup>-phenylbenzene-1,4-dicarbohydrazide"},
        {"CN(C)N(C)C(=O)CCC(=O)N(N=Cc1ccccn1)c1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>1</sup>-trimethyl-<i>N</i><sup>4</sup>-phenyl-"
         "<i>N</i>'<sup>4</sup>-((pyridin-2-yl)methylene)butanedihydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
