// Amino acid names and peptides, judged by the canonical SMILES of their structures (the
// configuration included).
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class AminoAcidsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(AminoAcidsTest, AnAminoAcidWithoutAConfigurationWordIsTheLForm)
{
    const Case cases[] = {
        {"glycine", "NCC(=O)O"},
        {"alanine", "C[C@H](N)C(=O)O"},
        {"L-alanine", "C[C@H](N)C(=O)O"},
        {"valine", "CC(C)[C@H](N)C(=O)O"},
        {"L-leucine", "CC(C)C[C@H](N)C(=O)O"},
        {"L-serine", "OC[C@H](N)C(=O)O"},
        // The sulfur makes the L form R.
        {"L-cysteine", "SC[C@H](N)C(=O)O"},
        {"L-methionine", "CSCC[C@H](N)C(=O)O"},
        {"L-phenylalanine", "N[C@@H](Cc1ccccc1)C(=O)O"},
        {"L-tyrosine", "N[C@@H](Cc1ccc(O)cc1)C(=O)O"},
        {"L-tryptophan", "N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O"},
        {"L-proline", "OC(=O)[C@@H]1CCCN1"},
        {"L-lysine", "NCCCC[C@H](N)C(=O)O"},
        {"L-arginine", "N[C@@H](CCCNC(N)=N)C(=O)O"},
        // Two centres: the side chain's is fixed in the skeleton.
        {"L-threonine", "C[C@@H](O)[C@H](N)C(=O)O"},
        {"L-isoleucine", "CC[C@H](C)[C@H](N)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, ConfigurationWordsAndDescriptors)
{
    const Case cases[] = {
        {"D-alanine", "C[C@@H](N)C(=O)O"},
        {"DL-alanine", "CC(N)C(=O)O"},
        {"(S)-alanine", "C[C@H](N)C(=O)O"},
        {"(R)-alanine", "C[C@@H](N)C(=O)O"},
        // "d" inverts every centre, the side chain's too.
        {"D-threonine", "C[C@H](O)[C@@H](N)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, DiacidsAmidesAndTheirAnions)
{
    const Case cases[] = {
        {"L-glutamic acid", "N[C@@H](CCC(=O)O)C(=O)O"},
        {"aspartic acid", "N[C@@H](CC(=O)O)C(=O)O"},
        // The same stem before "ine" is the amide.
        {"glutamine", "N[C@@H](CCC(N)=O)C(=O)O"},
        {"asparagine", "N[C@@H](CC(N)=O)C(=O)O"},
        // Without a count the salt of a singly charged cation is the monosodium salt: the side
        // chain carboxylate, the alpha acid kept. A written count charges both.
        {"sodium glutamate", "N[C@@H](CCC(=O)[O-])C(=O)O.[Na+]"},
        {"potassium aspartate", "N[C@@H](CC(=O)[O-])C(=O)O.[K+]"},
        {"disodium glutamate", "N[C@@H](CCC(=O)[O-])C(=O)[O-].[Na+].[Na+]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, AnionsEstersAndAcidAdditionSalts)
{
    const Case cases[] = {
        {"sodium glycinate", "[Na+].NCC(=O)[O-]"},
        {"methyl glycinate", "COC(=O)CN"},
        {"ethyl L-alaninate", "CCOC(=O)[C@H](C)N"},
        {"L-alanine methyl ester", "COC(=O)[C@H](C)N"},
        {"L-lysine hydrochloride", "NCCCC[C@H](N)C(=O)O.Cl"},
        // The amide of the alpha acid.
        {"L-alaninamide", "C[C@H](N)C(N)=O"},
        {"L-prolyl-L-leucylglycinamide", "CC(C)C[C@H](NC(=O)[C@@H]1CCCN1)C(=O)NCC(N)=O"},
        // The aldehyde: the alpha acid loses its hydroxy.
        {"L-alaninal", "C[C@H](N)C=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, WordsInFrontMoveTheAminoGroupNameTheAcidOrRaiseABond)
{
    const Case cases[] = {
        {"beta-alanine", "NCCC(=O)O"},
        // "dehydro" makes the alpha-beta bond double: no centre is left.
        {"dehydroalanine", "C=C(N)C(=O)O"},
        {"beta-alanyl-L-histidine", "NCCC(=O)N[C@@H](Cc1cnc[nH]1)C(=O)O"},
        // Before "yl" a letter that names an acid picks the acyl group.
        {"L-gamma-glutamyl-L-cysteinylglycine", "N[C@@H](CCC(=O)N[C@@H](CS)C(=O)NCC(=O)O)C(=O)O"},
        {"L-alpha-glutamyl-L-cysteinylglycine", "OC(=O)CC[C@H](N)C(=O)N[C@@H](CS)C(=O)NCC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A letter that names no atom of the amino acid is an error, not a guess.
    EXPECT_EQ(Smiles("epsilon-alanine")[0], '!');
}

TEST_F(AminoAcidsTest, ResiduesJoinTheNitrogenOfTheAminoAcidAfterThem)
{
    const Case cases[] = {
        {"glycylglycine", "NCC(=O)NCC(=O)O"},
        {"glycylglycylglycine", "NCC(=O)NCC(=O)NCC(=O)O"},
        {"L-alanyl-D-alanine", "C[C@H](N)C(=O)N[C@H](C)C(=O)O"},
        {"L-aspartyl-L-phenylalanine", "N[C@@H](CC(=O)O)C(=O)N[C@@H](Cc1ccccc1)C(=O)O"},
        {"L-tryptophylglycine", "N[C@@H](Cc1c[nH]c2ccccc12)C(=O)NCC(=O)O"},
        // Ordinary groups on the nitrogen.
        {"N-methylglycine", "CNCC(=O)O"},
        {"N-acetyl-L-cysteine", "CC(=O)N[C@@H](CS)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A number or an element's letter in front of an aminoacyl word is the parent's locant, even where
// it also names the residue's alpha atom or acid ("2", "1", "O" of glycine): it was taken for the
// residue's own acid and the group went to the first free atom of the parent (C1, N10, the amino
// nitrogen of "O-glycyl-L-serine"), another compound.
TEST_F(AminoAcidsTest, ANumberOrLetterInFrontOfAnAminoacylWordIsTheParentsLocant)
{
    const Case cases[] = {
        {"2-glycyl-1,2,3,4-tetrahydroisoquinoline", "NCC(=O)N1CCc2ccccc2C1"},
        {"2-glycyl-1,4,5,10-tetrahydroazepino[3,4-b]indol-3(2H)-one", "NCC(=O)N1Cc2[nH]c3ccccc3c2CCC1=O"},
        {"2-glycyl-2,3,4,9-tetrahydro-1H-pyrido[3,4-b]indole", "NCC(=O)N1CCc2c([nH]c3ccccc23)C1"},
        {"1-glycyl-3,4-dihydroquinoxalin-2(1H)-one", "NCC(=O)N1C(=O)CNc2ccccc21"},
        {"4-glycyl-3,4-dihydroquinoxalin-2(1H)-one", "NCC(=O)N1CC(=O)Nc2ccccc21"},
        {"2-glycyl-2,8-diazaspiro[4.5]decane", "NCC(=O)N1CCC2(CCNCC2)C1"},
        {"4-(2-glycylhydrazinyl)benzoic acid", "NCC(=O)NNc1ccc(C(=O)O)cc1"},
        // With a configuration word between, bracketed or not; none is the L form.
        {"2-L-alanyl-1,2,3,4-tetrahydroisoquinoline", "C[C@H](N)C(=O)N1CCc2ccccc2C1"},
        {"2-D-prolyl-1,2,3,4-tetrahydroisoquinoline", "O=C([C@H]1CCCN1)N1CCc2ccccc2C1"},
        {"2-(DL-alanyl)-1,2,3,4-tetrahydroisoquinoline", "CC(N)C(=O)N1CCc2ccccc2C1"},
        {"2-alanyl-1,2,3,4-tetrahydroisoquinoline", "C[C@H](N)C(=O)N1CCc2ccccc2C1"},
        {"O-glycyl-L-serine", "NCC(=O)OC[C@H](N)C(=O)O"},
        {"O-glycyl-L-tyrosine", "NCC(=O)Oc1ccc(C[C@H](N)C(=O)O)cc1"},
        // After a residue word the O group is the last amino acid's too, as on a residue; the
        // residue takes its nitrogen, not the acyl group's.
        {"glycyl-O-glycyl-L-serine", "NCC(=O)N[C@@H](COC(=O)CN)C(=O)O"},
        {"glycyl-O-(L-alanyl)-L-serine", "NCC(=O)N[C@@H](COC(=O)[C@H](C)N)C(=O)O"},
        {"glycyl-O-methyl-L-serine", "NCC(=O)N[C@@H](COC)C(=O)O"},
        // A Greek letter still names the residue's acid.
        {"1-(L-gamma-glutamyl)piperidine-4-carboxylic acid", "N[C@@H](CCC(=O)N1CCC(CC1)C(=O)O)C(=O)O"},
        {"1-(D-beta-aspartyl)piperidine-4-carboxylic acid", "N[C@H](CC(=O)N1CCC(CC1)C(=O)O)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A group with the nitrogen locant in front of the first residue is on that residue's amino
// nitrogen: it was put on the next residue's, which the residue itself takes (a tertiary amide).
TEST_F(AminoAcidsTest, AGroupOnTheFirstResiduesNitrogenStaysOnIt)
{
    const Case cases[] = {
        {"N-acetyl-L-alanyl-L-alanine", "CC(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)O"},
        {"N-acetylglycylglycylglycine", "CC(=O)NCC(=O)NCC(=O)NCC(=O)O"},
        {"N-methyl-L-alanyl-L-alanine", "CN[C@@H](C)C(=O)N[C@@H](C)C(=O)O"},
        {"methyl N-benzoyl-L-alanyl-L-alaninate", "COC(=O)[C@H](C)NC(=O)[C@H](C)NC(=O)c1ccccc1"},
        {"N-acetyl-L-alanyl-L-prolinamide", "CC(=O)N[C@@H](C)C(=O)N1CCC[C@H]1C(N)=O"},
        {"N-acetyl-L-gamma-glutamyl-L-alanine", "CC(=O)N[C@@H](CCC(=O)N[C@@H](C)C(=O)O)C(=O)O"},
        // The amino acid alone, as before.
        {"N-acetyl-L-alanine", "CC(=O)N[C@@H](C)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Histidine's nitrogens by their Greek letters, written out or in UTF-8: the alpha amino group,
// the ring's tele nitrogen (away from the side chain's carbon) and its pros one; in a peptide
// the ring's are the residue's own, as a side chain's oxygen is.
TEST_F(AminoAcidsTest, HistidinesNitrogensByTheirGreekLetters)
{
    const Case cases[] = {
        {"Ntau-methyl-L-histidine", "Cn1cnc(C[C@H](N)C(=O)O)c1"},
        {"Npi-methyl-L-histidine", "Cn1cncc1C[C@H](N)C(=O)O"},
        {"N\xcf\x84-benzyl-D-histidine", "N[C@H](Cc1cn(Cc2ccccc2)cn1)C(=O)O"},
        {"N\xce\xb1-acetyl-N\xcf\x80-methyl-L-histidine", "CC(=O)N[C@@H](Cc1cncn1C)C(=O)O"},
        {"methyl Ntau-methyl-L-histidinate", "COC(=O)[C@@H](N)Cc1cn(C)cn1"},
        {"L-alanyl-Ntau-methyl-L-histidine", "C[C@H](N)C(=O)N[C@@H](Cc1cn(C)cn1)C(=O)O"},
        {"N-acetyl-Npi-methyl-L-histidylglycine", "CC(=O)N[C@@H](Cc1cncn1C)C(=O)NCC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, AnNGroupAfterAResidueWordIsTheNextResiduesOwn)
{
    // Not the last amino acid's nitrogen: that would be another peptide.
    const Case cases[] = {
        {"glycyl-N-methylglycylglycine", "NCC(=O)N(C)CC(=O)NCC(=O)O"},
        {"L-alanyl-N-methyl-L-alanyl-L-alanine", "C[C@H](N)C(=O)N(C)[C@@H](C)C(=O)N[C@@H](C)C(=O)O"},
        {"N-acetylglycyl-N-methylglycylglycine", "CC(=O)NCC(=O)N(C)CC(=O)NCC(=O)O"},
        {"methyl glycyl-N-methylglycylglycinate", "COC(=O)CNC(=O)CN(C)C(=O)CN"},
        {"L-alanyl-N-methyl-O-methyl-L-tyrosyl-L-alanine",
         "C[C@H](N)C(=O)N(C)[C@@H](Cc1ccc(OC)cc1)C(=O)N[C@@H](C)C(=O)O"},
        // On the last amino acid, as before.
        {"L-alanyl-N-methyl-L-alanine", "C[C@H](N)C(=O)N(C)[C@@H](C)C(=O)O"},
        {"glycyl-N-methylglycinamide", "NCC(=O)N(C)CC(N)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(AminoAcidsTest, AResidueBeforeAFullySubstitutedNitrogenIsRefused)
{
    // The residue has no hydrogen of the nitrogen to replace; put on the alpha carbon it would be
    // another compound.
    for (const char* name :
         {"L-alanyl-1-methyl-L-proline", "L-alanyl-1-acetyl-L-proline", "1-methyl-L-prolyl-1-methyl-L-proline",
          "L-alanyl-N,N-dimethyl-L-alanine", "L-alanyl-1-methyl-L-prolyl-L-alanine", "glycyl-N,N-dimethylglycylglycine",
          "glycyl-N-ethyl-N-methylglycine"})
        EXPECT_EQ(Smiles(name).rfind("!Parse error: Could not chain peptides (", 0), 0U) << Smiles(name);
}

TEST_F(AminoAcidsTest, ResidueSymbolsJoinedByHyphensArePeptides)
{
    const Case cases[] = {
        {"Gly", "NCC(=O)O"},
        {"Gly-Gly", "NCC(=O)NCC(=O)O"},
        {"Gly-Ala", "C[C@H](NC(=O)CN)C(=O)O"},
        {"Gly-D-Ala", "C[C@@H](NC(=O)CN)C(=O)O"},
        {"Pro-Leu-Gly", "CC(C)C[C@H](NC(=O)[C@@H]1CCCN1)C(=O)NCC(=O)O"},
        {"Tyr-Gly-Gly-Phe-Met", "CSCC[C@H](NC(=O)[C@H](Cc1ccccc1)NC(=O)CNC(=O)CNC(=O)[C@@H](N)Cc1ccc(O)cc1)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    // Inside a word the same letters are the amino acid's skeleton.
    EXPECT_EQ(Smiles("valine"), Expected("CC(C)[C@H](N)C(=O)O"));
    EXPECT_EQ(Smiles("serine"), Expected("OC[C@H](N)C(=O)O"));
    // A prefix without a locant goes on the nitrogen, never on the acid's hydroxy.
    EXPECT_EQ(Smiles("methylglycine"), Expected("CNCC(=O)O"));
}

TEST_F(AminoAcidsTest, EndingWordsStandOnlyAfterAnAminoAcid)
{
    // "yl", "ine" and "an" keep their other readings after any other word.
    const Case cases[] = {
        {"methylbenzene", "Cc1ccccc1"},
        {"propan-2-ol", "CC(C)O"},
        {"1,3,5-triazine", "c1ncncn1"},
        {"pyridin-2-ylmethanol", "OCc1ccccn1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A skeleton with no ending is no amino acid, nor is one with an ending it cannot take.
    EXPECT_EQ(Smiles("alan")[0], '!');
    EXPECT_EQ(Smiles("L-alaninonitrile")[0], '!');
}

TEST_F(AminoAcidsTest, AGroupTooManyForItsAtomIsRefusedNotOvervalent)
{
    // A third group on the amino nitrogen would leave a neutral nitrogen with four bonds; the
    // names that mean the ammonium say so, and these are refused rather than drawn wrong.
    for (const char* name : {"N,N,N-trimethylglycine", "N,N,N-trimethylalanine", "N,N,N-trimethylmethanamine",
                             "1,1-dimethylpiperidine", "1,1-dimethylbenzene"})
        EXPECT_EQ(Smiles(name), "!Parse error: Valence appears to be exceeded") << name;
    EXPECT_EQ(Smiles("N,N-dimethylglycine"), Expected("CN(C)CC(=O)O"));
    EXPECT_EQ(Smiles("betaine"), Expected("C[N+](C)(C)CC(=O)[O-]"));
}

TEST_F(AminoAcidsTest, TwoGroupsOnTheFirstResiduesNitrogenAreRefusedNotMovedOn)
{
    // The chaining puts one group of the first residue on its amino nitrogen; a second (or a
    // counted one) went to the next residue's nitrogen, a tertiary amide of another compound.
    for (const char* name :
         {"N,N-dimethylglycylglycine", "N-acetyl-N-methyl-L-alanyl-L-alanine", "N-methyl-N-acetyl-L-alanyl-L-alanine"})
        EXPECT_EQ(Smiles(name)[0], '!') << name;
    EXPECT_EQ(Smiles("N-acetyl-L-alanyl-L-alanine"), Expected("C[C@H](NC(=O)[C@H](C)NC(C)=O)C(=O)O"));
}

TEST_F(AminoAcidsTest, GroupsOnTheSideChainAndTheRingNitrogenStayOnTheirResidue)
{
    const Case cases[] = {
        // Homoserine and homocysteine, with their side chain's locants.
        {"L-homoserine", "N[C@@H](CCO)C(=O)O"},
        {"S-methyl-L-homocysteine", "CSCC[C@H](N)C(=O)O"},
        // Proline's locant 1 is its ring nitrogen, for the acid, the residue and the amide.
        {"1-acetyl-L-proline", "CC(=O)N1CCC[C@H]1C(=O)O"},
        {"1-acetyl-L-prolyl-L-alanine", "CC(=O)N1CCC[C@H]1C(=O)N[C@@H](C)C(=O)O"},
        {"L-alanyl-L-prolinamide", "C[C@H](N)C(=O)N1CCC[C@H]1C(N)=O"},
        // Tryptophan's locant 1 is the indole's nitrogen, also before a residue word.
        {"1-methyl-L-tryptophan", "Cn1cc(C[C@H](N)C(=O)O)c2ccccc21"},
        {"L-alanyl-1-methyl-L-tryptophyl-L-alanine", "C[C@H](N)C(=O)N[C@@H](Cc1cn(C)c2ccccc12)C(=O)N[C@@H](C)C(=O)O"},
        // A group on a residue's side-chain oxygen or sulfur is that residue's, not an ester of the
        // last one.
        {"O-methyl-L-tyrosyl-L-alanine", "COc1ccc(C[C@H](N)C(=O)N[C@@H](C)C(=O)O)cc1"},
        {"L-alanyl-O-methyl-L-seryl-L-alanine", "COC[C@H](NC(=O)[C@H](C)N)C(=O)N[C@@H](C)C(=O)O"},
        {"S-benzyl-L-cysteinylglycine", "N[C@@H](CSCc1ccccc1)C(=O)NCC(=O)O"},
        // With the first residue's N group among them.
        {"O-benzyl-N-(tert-butoxycarbonyl)-L-seryl-L-alanine",
         "CC(C)(C)OC(=O)N[C@@H](COCc1ccccc1)C(=O)N[C@@H](C)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
