// Amino-acid residues as substituents: an acyl group whose acid is an amino acid of a retained
// name is cited by its residue word ("L-alanyl", "glycyl", "L-prolyl") with the configuration the
// word states, on an amino prefix; the amino acid's amide word is never a prefix ("prolinamido").
// Aspartic and glutamic acid name the carboxy group they are bonded through by its Greek letter.
// Each name reads back to its molecule.

#include "snTestKit.h"

#include "sn_namedObjectSubstituent.h"
#include "sn_principalGroup.h"

namespace {

class SNResidueNamesTest : public snkit::AssembledNames {
protected:
    // The Greek letters of the two-carboxy residues, as the markup writes them.
    const std::string alpha = "<font face=\"Symbol\">a</font>", beta = "<font face=\"Symbol\">b</font>",
                      gamma = "<font face=\"Symbol\">g</font>", pi = "<font face=\"Symbol\">p</font>",
                      tau = "<font face=\"Symbol\">t</font>";
    struct WordCase {
        const char* smiles;
        std::string name;
    };
    // Each molecule takes its name, and the name reads back to it.
    template <size_t N>
    static void ExpectWordsReadBack(const WordCase (&cases)[N])
    {
        for (const WordCase& c : cases) {
            EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
            ExpectReadBack({c.smiles});
        }
    }
    // The acyl group of a molecule as the substituent of the rest: its atoms come first (0 to
    // atoms - 1), its carbonyl carbon at `carbon`, bonded to atom `atoms`.
    struct AcylSubstituent {
        std::unique_ptr<vrMolecule> mol;
        std::unique_ptr<SNNamedObject> whole;
        std::unique_ptr<vrMolecule> copy;
        std::unique_ptr<SNNamedObjectSubstituent> acyl;
    };
    static AcylSubstituent MakeAcylSubstituent(const char* smiles, int atoms, int carbon)
    {
        AcylSubstituent made;
        made.mol = snkit::Smiles(smiles);
        made.whole = std::make_unique<SNNamedObject>(*made.mol, made.mol.get(), nullptr);
        vrSet piece;
        piece.FillRange(0, atoms - 1);
        std::vector<int> molToSub;
        made.copy = SNChangedCopy(*made.mol, piece, {}, &molToSub);
        std::vector<int> subToMol(static_cast<size_t>(made.copy->GetNA()), -1);
        for (size_t a = 0; a < molToSub.size(); ++a)
            if (molToSub[a] >= 0)
                subToMol[static_cast<size_t>(molToSub[a])] = static_cast<int>(a);
        made.acyl = std::make_unique<SNNamedObjectSubstituent>(
            made.whole.get(), *made.copy, snkit::Set({molToSub[static_cast<size_t>(carbon)]}), snkit::Set({atoms}),
            molToSub, std::vector<int>{}, subToMol, std::vector<int>{});
        return made;
    }
};

// The residue word of an amino acid's retained name, and none for any other name.
TEST_F(SNResidueNamesTest, ResidueWordsComeFromRetainedAminoAcidNames)
{
    const struct {
        const char* acid;
        const char* residue;
    } cases[] = {
        {"<i>L</i>-alanine", "<i>L</i>-alanyl"},
        {"<i>D</i>-proline", "<i>D</i>-prolyl"},
        {"<i>DL</i>-tryptophan", "<i>DL</i>-tryptophyl"},
        {"<i>L</i>-phenylalanine", "<i>L</i>-phenylalanyl"},
        {"<i>L</i>-cysteine", "<i>L</i>-cysteinyl"},
        {"<i>L</i>-glutamine", "<i>L</i>-glutaminyl"},
        {"glycine", "glycyl"},
        {"<i>N</i>-methyl-<i>L</i>-alanine", "<i>N</i>-methyl-<i>L</i>-alanyl"},
        // No configuration word where one is due, or one where none is.
        {"alanine", ""},
        {"<i>L</i>-glycine", ""},
        // Two carboxy groups, a systematic name, an amide, a descriptor in a prefix.
        {"<i>L</i>-aspartic acid", ""},
        {"<i>L</i>-glutamic acid", ""},
        {"(<i>S</i>)-2-aminopropanoic acid", ""},
        {"<i>L</i>-prolinamide", ""},
        {"<i>N</i>-((<i>S</i>)-1-phenylethyl)-<i>L</i>-alanine", ""},
        {"beta-alanine", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SNResidueWordOf(c.acid), c.residue) << c.acid;
}

// An acylamino group of an amino acid: its residue word on the amino prefix, L, D or DL as drawn,
// the lone centre stated by the word and not again in front of the name. The proline amide's
// word was once written as a prefix ("(S)-4-(DL-prolinamido)benzoic acid"), which no reader reads.
TEST_F(SNResidueNamesTest, AcylaminoGroupsOfAminoAcidsTakeTheirResidueWords)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(NC(=O)[C@@H]2CCCN2)cc1", "4-(<i>L</i>-prolylamino)benzoic acid"},
        {"OC(=O)c1ccc(NC(=O)[C@H]2CCCN2)cc1", "4-(<i>D</i>-prolylamino)benzoic acid"},
        {"OC(=O)c1ccc(NC(=O)C2CCCN2)cc1", "4-(<i>DL</i>-prolylamino)benzoic acid"},
        {"COC(=O)c1ccc(NC(=O)[C@H](C)N)cc1", "methyl 4-(<i>L</i>-alanylamino)benzoate"},
        {"COC(=O)c1ccc(NC(=O)CN)cc1", "methyl 4-(glycylamino)benzoate"},
        {"OC(=O)c1ccc(NC(=O)[C@@H](N)CCC(N)=O)cc1", "4-(<i>L</i>-glutaminylamino)benzoic acid"},
        // Units of a multiplied parent: the word stands for the centre of each copy.
        {"NCCCC[C@H](N)C(=O)NCCCC[C@H](NC(=O)[C@@H](N)CCCCN)C(=O)NCCCCCCNC(=O)[C@H](CCCCNC(=O)[C@@H](N)CCCCN)NC(=O)"
         "[C@@H](N)CCCCN",
         "<i>N</i>,<i>N</i>'-(hexane-1,6-diyl)bis((<i>S</i>)-2,6-bis(<i>L</i>-lysylamino)hexanamide)"},
    };
    ExpectNamesReadBack(cases);
}

// Acyl prefixes of amino acids on ring nitrogens and ester oxygens, of one centre or two
// (isoleucine, allothreonine: the one word states both).
TEST_F(SNResidueNamesTest, AcylPrefixesOfAminoAcidsTakeTheirResidueWords)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](N)C(=O)N1CCC(C(=O)O)CC1", "1-(<i>L</i>-alanyl)piperidine-4-carboxylic acid"},
        {"NCC(=O)N1CCC(C(=O)O)CC1", "1-glycylpiperidine-4-carboxylic acid"},
        {"CC[C@H](C)[C@H](N)C(=O)N1CCC(C(=O)O)CC1", "1-(<i>L</i>-isoleucyl)piperidine-4-carboxylic acid"},
        {"C[C@@H](O)[C@@H](N)C(=O)Oc1ccc(C(=O)O)cc1", "4-((<i>D</i>-allothreonyl)oxy)benzoic acid"},
        {"N[C@@H](CS)C(=O)Oc1ccc(C(=O)O)cc1", "4-((<i>L</i>-cysteinyl)oxy)benzoic acid"},
        {"NC(CCCCN)C(=O)Oc1ccc(C(=O)O)cc1", "4-((<i>DL</i>-lysyl)oxy)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Glycyl on a numbered ring nitrogen of a partly hydrogenated ring, its locant written straight in
// front of the word: the reader took the number for glycine's own and put the group on the
// parent's first free atom (C1, the indole's NH), another compound.
TEST_F(SNResidueNamesTest, AResidueOnANumberedRingNitrogenReadsBackThere)
{
    const snkit::NameCase cases[] = {
        {"NCC(=O)N1Cc2[nH]c3ccccc3c2CCC1=O", "2-glycyl-1,4,5,10-tetrahydroazepino[3,4-<i>b</i>]indol-3(2<i>H</i>)-one"},
        {"NCC(=O)N1CCc2cc(C(=O)O)ccc2C1", "2-glycyl-1,2,3,4-tetrahydroisoquinoline-6-carboxylic acid"},
        {"NCC(=O)N1Cc2[nH]c3ccccc3c2CC1C(=O)O",
         "2-glycyl-2,3,4,9-tetrahydro-1<i>H</i>-pyrido[3,4-<i>b</i>]indole-3-carboxylic acid"},
        {"C[C@H](N)C(=O)N1CCc2cc(C(=O)O)ccc2C1",
         "2-(<i>L</i>-alanyl)-1,2,3,4-tetrahydroisoquinoline-6-carboxylic acid"},
        {"NCC(=O)N1CCCc2cc(C(=O)O)ccc21", "1-glycyl-1,2,3,4-tetrahydroquinoline-6-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Amides of amino acids as the units of a multiplied parent: the link's N-locants cite the amide
// nitrogens, which an amino acid's amide word ("N-methylalaninamide") would put on the amino
// nitrogen, so each unit takes its systematic word with its descriptors, as drawn, L, D, flat or
// of unlike centres; a ring residue's unit keeps its ring carboxamide.
TEST_F(SNResidueNamesTest, MultipliedAmideUnitsOfAminoAcidsTakeSystematicWords)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](N)C(=O)NCCNC(=O)[C@H](C)N", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis((<i>S</i>)-2-aminopropanamide)"},
        {"CC(N)C(=O)NCCNC(=O)C(C)N", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-aminopropanamide)"},
        {"C[C@H](N)C(=O)NCCNC(=O)[C@@H](C)N",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-aminopropanamide)"},
        {"NCC(=O)NCCNC(=O)CN", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-aminoethanamide)"},
        {"O=C(Nc1ccc(NC(=O)[C@H]2CCCN2)cc1)[C@H]1CCCN1",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>R</i>)-pyrrolidine-2-carboxamide)"},
        {"O=C(Nc1ccc(NC(=O)C2CCCN2)cc1)C1CCCN1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)di(pyrrolidine-2-carboxamide)"},
        {"NCCCC[C@H](N)C(=O)NCCNC(=O)[C@@H](N)CCCCN",
         "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis((<i>S</i>)-2,6-diaminohexanamide)"},
        {"N[C@@H](Cc1ccccc1)C(=O)NCNC(=O)[C@@H](N)Cc1ccccc1",
         "<i>N</i>,<i>N</i>'-methylenebis((<i>S</i>)-2-amino-3-phenylpropanamide)"},
        {"CC[C@H](C)[C@H](N)C(=O)Nc1cccc(NC(=O)[C@@H](N)[C@@H](C)CC)c1",
         "<i>N</i>,<i>N</i>'-(1,3-phenylene)bis((2<i>S</i>,3<i>S</i>)-2-amino-3-methylpentanamide)"},
    };
    ExpectNamesReadBack(cases);
}

// Asparagine and glutamine amides whose alpha amide's nitrogen holds a group were refused: the
// side chain's bare amide was taken for an amino acid's own amide, which keeps its retained word.
// They are diamides of the chain now, the alpha amide's groups at N1.
TEST_F(SNResidueNamesTest, SideChainAmidesOfAminoAcidsLeaveTheAmideToTheChain)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)C[C@H](N)C(=O)Nc1ccccc1", "(<i>S</i>)-2-amino-<i>N</i><sup>1</sup>-phenylbutanediamide"},
        {"NC(=O)CC(N)C(=O)NCCO", "2-amino-<i>N</i><sup>1</sup>-(2-hydroxyethyl)butanediamide"},
        {"CN(C(=O)[C@@H](N)CCC(N)=O)c1ccccc1",
         "(<i>S</i>)-2-amino-<i>N</i><sup>1</sup>-methyl-<i>N</i><sup>1</sup>-phenylpentanediamide"},
        {"NC(=O)CCC(N)C(=O)Nc1ccc(NC(=O)C(N)CCC(N)=O)cc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1'</sup>-(1,4-phenylene)bis(2-aminopentanediamide)"},
    };
    ExpectNamesReadBack(cases);
}

// A peptide of residues drawn without their centres' configuration takes the DL words, each
// residue its own, beside L residues and glycine; the acylamino acid's name is no longer its.
TEST_F(SNResidueNamesTest, PeptidesOfFlatResiduesTakeDLWords)
{
    const snkit::NameCase cases[] = {
        {"N(C(Cc1ccccc1)C(=O)O)C(=O)C(N)CCCNC(=N)N", "<i>DL</i>-arginyl-<i>DL</i>-phenylalanine"},
        {"CC(N)C(=O)NCC(=O)O", "<i>DL</i>-alanylglycine"},
        {"NCC(=O)NC(C)C(=O)O", "glycyl-<i>DL</i>-alanine"},
        {"C[C@H](N)C(=O)NC(C)C(=O)O", "<i>L</i>-alanyl-<i>DL</i>-alanine"},
        {"CC(N)C(=O)N[C@@H](C)C(=O)O", "<i>DL</i>-alanyl-<i>L</i>-alanine"},
        {"CC(N)C(=O)NC(CC(=O)O)C(=O)O", "<i>DL</i>-alanyl-<i>DL</i>-aspartic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A peptide's ends and its two-carboxy residues: an amide, ester or anion of the last residue takes
// the amino acid's amide word, its ester words in front of the whole name or its anion word
// beside the cation's; aspartic and glutamic
// acid joined through the alpha carboxy group are the alpha residues, through the side chain's
// the beta and gamma ones, with their configuration word in front of the letter.
TEST_F(SNResidueNamesTest, PeptideEndsAndTwoCarboxyResiduesTakeTheirWords)
{
    const WordCase cases[] = {
        {"C[C@H](N)C(=O)N1CCC[C@H]1C(N)=O", "<i>L</i>-alanyl-<i>L</i>-prolinamide"},
        {"NCC(=O)NCC(N)=O", "glycylglycinamide"},
        {"COC(=O)[C@H](C)NC(=O)[C@H](C)N", "methyl <i>L</i>-alanyl-<i>L</i>-alaninate"},
        {"COC(=O)[C@H](Cc1c[nH]c2ccccc12)NC(=O)CN", "methyl glycyl-<i>L</i>-tryptophanate"},
        {"CC(C)(C)OC(=O)[C@H](C)NC(=O)[C@H](C)N", "<i>tert</i>-butyl <i>L</i>-alanyl-<i>L</i>-alaninate"},
        {"NCC(=O)NCC(=O)[O-].[Na+]", "sodium glycylglycinate"},
        {"C[C@H](N)C(=O)N[C@@H](C)C(=O)[O-].[K+]", "potassium <i>L</i>-alanyl-<i>L</i>-alaninate"},
        // An acyl group on the first residue's nitrogen.
        {"CC(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)O", "<i>N</i>-acetyl-<i>L</i>-alanyl-<i>L</i>-alanine"},
        {"CC(=O)NCC(=O)NCC(=O)O", "<i>N</i>-acetylglycylglycine"},
        {"COC(=O)[C@H](C)NC(=O)[C@H](C)NC(=O)c1ccccc1", "methyl <i>N</i>-benzoyl-<i>L</i>-alanyl-<i>L</i>-alaninate"},
        {"CC(=O)N[C@@H](CCC(=O)N[C@@H](C)C(=O)O)C(=O)O",
         "<i>N</i>-acetyl-<i>L</i>-" + gamma + "-glutamyl-<i>L</i>-alanine"},
        // An acyl group on lysine's side-chain nitrogen, N6.
        {"CC(=O)NCCCC[C@H](N)C(=O)N[C@@H](C)C(=O)O", "<i>N</i><sup>6</sup>-acetyl-<i>L</i>-lysyl-<i>L</i>-alanine"},
        {"C[C@H](N)C(=O)N[C@@H](CCCCNC(=O)c1ccccc1)C(=O)OC",
         "methyl <i>L</i>-alanyl-<i>N</i><sup>6</sup>-benzoyl-<i>L</i>-lysinate"},
        // Aspartame.
        {"N[C@@H](CC(=O)O)C(=O)N[C@@H](Cc1ccccc1)C(=O)OC",
         "methyl <i>L</i>-" + alpha + "-aspartyl-<i>L</i>-phenylalaninate"},
        {"N[C@@H](CC(=O)O)C(=O)N[C@@H](C)C(=O)O", "<i>L</i>-" + alpha + "-aspartyl-<i>L</i>-alanine"},
        {"N[C@H](CCC(=O)O)C(=O)N[C@H](CO)C(=O)O", "<i>D</i>-" + alpha + "-glutamyl-<i>D</i>-serine"},
        {"NC(CC(=O)O)C(=O)NC(CO)C(=O)O", "<i>DL</i>-" + alpha + "-aspartyl-<i>DL</i>-serine"},
        {"N[C@@H](CC(=O)N[C@@H](C)C(=O)O)C(=O)O", "<i>L</i>-" + beta + "-aspartyl-<i>L</i>-alanine"},
        // Glutathione.
        {"N[C@@H](CCC(=O)N[C@@H](CS)C(=O)NCC(=O)O)C(=O)O", "<i>L</i>-" + gamma + "-glutamyl-<i>L</i>-cysteinylglycine"},
        {"NCC(=O)N[C@@H](CCC(=O)N[C@@H](C)C(N)=O)C(=O)O",
         "glycyl-<i>L</i>-" + gamma + "-glutamyl-<i>L</i>-alaninamide"},
    };
    ExpectWordsReadBack(cases);
    // Not a peptide's end: a substituted amide, an ester of a side chain, a two-carboxy amide end;
    // not named so either: names whose N-terminal or N6
    // acyl group the reader would put on the last residue beside a Greek residue letter.
    for (const char* smiles : {"CNC(=O)[C@H](C)NC(=O)[C@H](C)N", "N[C@@H](CC(=O)OC)C(=O)N[C@@H](C)C(=O)O",
                               "N[C@@H](C)C(=O)N[C@@H](CC(=O)O)C(N)=O", "COC(=O)[C@@H](C)NC(=O)[C@H](CC(=O)O)NC(C)=O",
                               "COC(=O)[C@H](C)NC(=O)[C@H](CCC(=O)O)NC(=O)[C@@H](N)CCCCNC(C)=O"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("alanyl-"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("<i>N</i>-acetyl"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("<sup>6</sup>-acetyl"), std::string::npos) << smiles << " as " << name;
        ExpectReadBack({smiles});
    }
}

// An acyl substituent that reaches the initialization of the named object (no group form took
// it) is named there by its residue word; aspartic acid's by the letter of its carboxy group.
TEST_F(SNResidueNamesTest, InitializationNamesAResidueSubstituent)
{
    const struct {
        const char* smiles;  // the acyl group's atoms first, its carbonyl carbon at `carbon`
        int atoms, carbon;
        const char* name;  // "" where it stays systematic
    } cases[] = {
        {"CC[C@H](C)[C@H](N)C(=O)N1CCC(C(=O)O)CC1", 8, 6, "<i>L</i>-isoleucyl"},
        {"NCC(=O)N1CCC(C(=O)O)CC1", 4, 2, "glycyl"},
        {"OC(=O)C[C@H](N)C(=O)N1CCC[C@H]1C(=O)O", 8, 6, "<i>L</i>-<font face=\"Symbol\">a</font>-aspartyl"},
        {"OC(=O)[C@@H](N)CC(=O)N1CCC[C@H]1C(=O)O", 8, 6, "<i>L</i>-<font face=\"Symbol\">b</font>-aspartyl"},
    };
    for (const auto& c : cases) {
        const AcylSubstituent made = MakeAcylSubstituent(c.smiles, c.atoms, c.carbon);
        SNNamedObjectSubstituent& acyl = *made.acyl;
        ASSERT_TRUE(acyl.MightPossiblyBeAminoAcidSubstituent()) << c.smiles;
        if (!*c.name) {
            EXPECT_FALSE(acyl.NameAsAminoAcidResidue()) << c.smiles;
            continue;
        }
        acyl.Initialize();
        EXPECT_TRUE(acyl.HasTrivialName()) << c.smiles;
        EXPECT_EQ(acyl.GetStructureName(), c.name) << c.smiles;
    }
}

// Aspartic and glutamic acid as acyl groups: the residue word names the carboxy group the acyl
// group is by its Greek letter (they kept their systematic words while the reader did not read
// the letters).
TEST_F(SNResidueNamesTest, TwoCarboxyResiduesNameTheirAcylGroupByItsLetter)
{
    const WordCase cases[] = {
        {"OC(=O)c1ccc(NC(=O)CC[C@H](N)C(=O)O)cc1", "4-(<i>L</i>-" + gamma + "-glutamylamino)benzoic acid"},
        {"OC(=O)c1ccc(NC(=O)[C@@H](N)CCC(=O)O)cc1", "4-(<i>L</i>-" + alpha + "-glutamylamino)benzoic acid"},
        {"OC(=O)c1ccc(NC(=O)[C@@H](N)CC(=O)O)cc1", "4-(<i>L</i>-" + alpha + "-aspartylamino)benzoic acid"},
        {"OC(=O)c1ccc(OC(=O)C[C@@H](N)C(=O)O)cc1", "4-((<i>D</i>-" + beta + "-aspartyl)oxy)benzoic acid"},
        {"OC(=O)C1CCN(C(=O)CCC(N)C(=O)O)CC1", "1-(<i>DL</i>-" + gamma + "-glutamyl)piperidine-4-carboxylic acid"},
    };
    ExpectWordsReadBack(cases);
    // The residue word holds a free carboxy group: an anion's word made from the acid's name must
    // not hide its second carboxylate in it ("disodium 2-(DL-alpha-aspartylamino)-4-methylpentanoate"
    // named a salt of two monoanions).
    for (const char* smiles :
         {"CC(C)CC(NC(=O)C(N)CC(=O)[O-])C(=O)[O-].[Na+].[Na+]", "OC(=O)c1ccc(NC(=O)[C@@H](N)CC(=O)[O-])cc1.[Na+]"})
        EXPECT_EQ(Name(smiles).find("aspartyl"), std::string::npos) << smiles;
}

// Residues left to their systematic words: an amino acid whose other group is an ester, and a
// residue whose amino group is on a ring carbon (no amino acid's).
TEST_F(SNResidueNamesTest, ResiduesWithoutReadableWordsStaySystematic)
{
    for (const char* smiles : {"COC(=O)C[C@H](N)C(=O)Nc1ccc(cc1)C(=O)O", "OC(=O)c1ccc(NC(=O)C2(N)CCCCC2)cc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("<i>L</i>-"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("DL-"), std::string::npos) << smiles << " as " << name;
        ExpectReadBack({smiles});
    }
}

// An amino acid whose heteroatoms carry groups keeps its retained name, as its acid or amide, each
// group cited at its heteroatom: N for the amino group, N2 and N6 on lysine, O and S on the side
// chain, 1 on proline's ring nitrogen; a group the retained name holds stays in it (methionine).
TEST_F(SNResidueNamesTest, SubstitutedAminoAcidsKeepTheirRetainedNames)
{
    const WordCase cases[] = {
        {"CN[C@@H](C)C(=O)O", "<i>N</i>-methyl-<i>L</i>-alanine"},
        {"CN(C)[C@@H](C)C(=O)O", "<i>N</i>,<i>N</i>-dimethyl-<i>L</i>-alanine"},
        {"CN(C)CC(=O)O", "<i>N</i>,<i>N</i>-dimethylglycine"},
        {"COc1ccc(C[C@H](N)C(=O)O)cc1", "<i>O</i>-methyl-<i>L</i>-tyrosine"},
        {"N[C@@H](CSCc1ccccc1)C(=O)O", "<i>S</i>-benzyl-<i>L</i>-cysteine"},
        {"CC(=O)NCCCC[C@H](N)C(=O)O", "<i>N</i><sup>6</sup>-acetyl-<i>L</i>-lysine"},
        {"CC(C)(C)OC(=O)N[C@@H](CCCCN)C(=O)O", "<i>N</i><sup>2</sup>-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-lysine"},
        {"CC(=O)N1CCC[C@H]1C(=O)O", "1-acetyl-<i>L</i>-proline"},
        {"CC(C)(C)OC(=O)N1CCC[C@H]1C(=O)O", "1-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-proline"},
        {"CC(=O)N[C@@H](CO[Si](C)(C)C)C(=O)O", "<i>N</i>-acetyl-<i>O</i>-(trimethylsilyl)-<i>L</i>-serine"},
        {"CSCC[C@H](NC(C)=O)C(=O)O", "<i>N</i>-acetyl-<i>L</i>-methionine"},
        {"CN[C@H](CC(=O)O)C(=O)O", "<i>N</i>-methyl-<i>D</i>-aspartic acid"},
        // Tryptophan's ring nitrogen is the indole's 1.
        {"Cn1cc(C[C@H](N)C(=O)O)c2ccccc21", "1-methyl-<i>L</i>-tryptophan"},
        // Histidine's nitrogens by their Greek letters: alpha, the ring's tele and pros ones.
        {"CC(=O)N[C@@H](Cc1cnc[nH]1)C(=O)O", "<i>N</i><sup>" + alpha + "</sup>-acetyl-<i>L</i>-histidine"},
        {"Cn1cnc(C[C@H](N)C(=O)O)c1", "<i>N</i><sup>" + tau + "</sup>-methyl-<i>L</i>-histidine"},
        {"Cn1cncc1C[C@@H](N)C(=O)O", "<i>N</i><sup>" + pi + "</sup>-methyl-<i>D</i>-histidine"},
        {"CC(=O)N[C@@H](Cc1cn(Cc2ccccc2)cn1)C(=O)OC",
         "methyl <i>N</i><sup>" + alpha + "</sup>-acetyl-<i>N</i><sup>" + tau + "</sup>-benzyl-<i>L</i>-histidinate"},
        // The amino acid's own amide keeps its word.
        {"CC(=O)N[C@@H](C)C(N)=O", "<i>N</i>-acetyl-<i>L</i>-alaninamide"},
        {"CNCC(N)=O", "<i>N</i>-methylglycinamide"},
        {"CC(C)(C)OC(=O)N[C@H](Cc1ccccc1)C(N)=O", "<i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>D</i>-phenylalaninamide"},
        {"COC[C@H](N)C(N)=O", "<i>O</i>-methyl-<i>L</i>-serinamide"},
    };
    ExpectWordsReadBack(cases);
    // Half esters of aspartic and glutamic acid: the ester group at its carboxy group's locant,
    // the other carboxy group's hydrogen, or after a cation its anion; an ester word of more
    // than letters keeps the systematic name.
    const WordCase halfEsters[] = {
        {"COC(=O)C[C@H](N)C(=O)O", "4-methyl hydrogen <i>L</i>-aspartate"},
        {"CCOC(=O)[C@@H](N)CCC(=O)O", "1-ethyl hydrogen <i>L</i>-glutamate"},
        {"CC(C)(C)OC(=O)CC[C@H](NC(=O)OCc1ccccc1)C(=O)O",
         "5-<i>tert</i>-butyl hydrogen <i>N</i>-((benzyloxy)carbonyl)-<i>L</i>-glutamate"},
        {"[Na+].COC(=O)C[C@@H](NC(C)=O)C(=O)[O-]", "sodium 4-methyl <i>N</i>-acetyl-<i>D</i>-aspartate"},
        {"[Na+].CCOC(=O)[C@@H](N)CCC(=O)[O-]", "sodium 1-ethyl <i>L</i>-glutamate"},
        {"ClCCOC(=O)C[C@H](N)C(=O)O", "(<i>S</i>)-2-amino-4-(2-chloroethoxy)-4-oxobutanoic acid"},
    };
    ExpectWordsReadBack(halfEsters);
    // A group holding a group of its own that another road names from a copy and one with a
    // centre its prefix would not cite have no such name.
    for (const char* smiles : {"NC(=O)CSC[C@H](N)C(=O)O", "C[C@@H](O)C(=O)N[C@@H](C)C(=O)O"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("<i>L</i>-"), std::string::npos) << smiles << " as " << name;
        ExpectReadBack({smiles});
    }
}

// Peptides of such residues: the groups of a residue are cited in its word, those on the first
// residue's amino nitrogen or proline's ring nitrogen in front ("<i>N</i>-(<i>tert</i>-butoxycarbonyl)",
// "1-acetyl"), those on a side chain's oxygen or sulfur before the residue's word anywhere.
TEST_F(SNResidueNamesTest, PeptidesCiteTheGroupsOfTheirResidues)
{
    const WordCase cases[] = {
        {"CN[C@@H](C)C(=O)N[C@@H](C)C(=O)O", "<i>N</i>-methyl-<i>L</i>-alanyl-<i>L</i>-alanine"},
        {"N[C@@H](Cc1ccc(OC)cc1)C(=O)N[C@@H](C)C(=O)O", "<i>O</i>-methyl-<i>L</i>-tyrosyl-<i>L</i>-alanine"},
        {"N[C@@H](C)C(=O)N[C@@H](CSCc1ccccc1)C(=O)O", "<i>L</i>-alanyl-<i>S</i>-benzyl-<i>L</i>-cysteine"},
        {"N[C@@H](C)C(=O)N[C@@H](COC)C(=O)N[C@@H](C)C(=O)O",
         "<i>L</i>-alanyl-<i>O</i>-methyl-<i>L</i>-seryl-<i>L</i>-alanine"},
        {"CC(C)(C)OC(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)O",
         "<i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-alanyl-<i>L</i>-alanine"},
        {"O=C(OCc1ccccc1)NCC(=O)NCC(=O)O", "<i>N</i>-((benzyloxy)carbonyl)glycylglycine"},
        {"CC(=O)N1CCC[C@H]1C(=O)N[C@@H](C)C(=O)O", "1-acetyl-<i>L</i>-prolyl-<i>L</i>-alanine"},
        {"COC(=O)[C@H](C)NC(=O)[C@H](CS)NC(=O)OC(C)(C)C",
         "methyl <i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-cysteinyl-<i>L</i>-alaninate"},
        // Beside the N-terminal group, in alphabetical order with it.
        {"CC(C)(C)OC(=O)N[C@@H](COCc1ccccc1)C(=O)N[C@@H](C)C(=O)O",
         "<i>O</i>-benzyl-<i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>L</i>-seryl-<i>L</i>-alanine"},
        {"CC(=O)N[C@@H](COC)C(=O)N[C@@H](C)C(=O)O", "<i>N</i>-acetyl-<i>O</i>-methyl-<i>L</i>-seryl-<i>L</i>-alanine"},
        {"C[C@H](N)C(=O)N[C@@H](Cc1cn(C)c2ccccc12)C(=O)N[C@@H](C)C(=O)O",
         "<i>L</i>-alanyl-1-methyl-<i>L</i>-tryptophyl-<i>L</i>-alanine"},
        // A group on a later residue's amino nitrogen, beside the peptide bond: alkyl or acyl,
        // on a middle or the last residue, lysine's alpha nitrogen by its number.
        {"C[C@H](N)C(=O)N(C)[C@@H](C)C(=O)O", "<i>L</i>-alanyl-<i>N</i>-methyl-<i>L</i>-alanine"},
        {"C[C@H](N)C(=O)N(C)[C@@H](C)C(=O)N[C@@H](C)C(=O)O",
         "<i>L</i>-alanyl-<i>N</i>-methyl-<i>L</i>-alanyl-<i>L</i>-alanine"},
        {"C[C@H](N)C(=O)N(C(C)=O)[C@@H](C)C(=O)O", "<i>L</i>-alanyl-<i>N</i>-acetyl-<i>L</i>-alanine"},
        {"COC(=O)[C@H](CO)NC(=O)[C@H](CCSC)N(C(=O)OCc1ccccc1)C(=O)[C@H](C)N",
         "methyl <i>L</i>-alanyl-<i>N</i>-((benzyloxy)carbonyl)-<i>L</i>-methionyl-<i>L</i>-serinate"},
        {"CC(=O)NCC(=O)N(Cc1ccccc1)CC(=O)NCC(N)=O", "<i>N</i>-acetylglycyl-<i>N</i>-benzylglycylglycinamide"},
        {"NCC(=O)N(C)[C@@H](CCCCN)C(=O)N[C@@H](C)C(=O)O",
         "glycyl-<i>N</i><sup>2</sup>-methyl-<i>L</i>-lysyl-<i>L</i>-alanine"},
        {"COC(=O)[C@H](C)NC(=O)CN(C)C(=O)[C@H](C)N", "methyl <i>L</i>-alanyl-<i>N</i>-methylglycyl-<i>L</i>-alaninate"},
        // Histidine's ring nitrogens, as side-chain atoms.
        {"C[C@H](N)C(=O)N[C@@H](Cc1cn(C)cn1)C(=O)O",
         "<i>L</i>-alanyl-<i>N</i><sup>" + tau + "</sup>-methyl-<i>L</i>-histidine"},
        {"CC(=O)N[C@@H](Cc1cncn1C)C(=O)NCC(=O)O",
         "<i>N</i>-acetyl-<i>N</i><sup>" + pi + "</sup>-methyl-<i>L</i>-histidylglycine"},
        {"C[C@H](N)C(=O)N(C)[C@@H](Cc1cnc[nH]1)C(=O)NCC(=O)O",
         "<i>L</i>-alanyl-<i>N</i><sup>" + alpha + "</sup>-methyl-<i>L</i>-histidylglycine"},
    };
    ExpectWordsReadBack(cases);
    // Not named so: a second group on the first residue's nitrogen beside a side chain's, and
    // before an ester's or anion's word a numbered nitrogen's group on the last residue (read
    // back on the side chain's nitrogen).
    for (const char* smiles :
         {"CC(=O)N(C)[C@@H](COC)C(=O)N[C@@H](C)C(=O)O", "COC(=O)[C@H](CCCCN)N(C(C)=O)C(=O)[C@H](C)NC(=O)CN",
          "[Na+].CCN([C@@H](CC(N)=O)C(=O)[O-])C(=O)[C@@H](N)C"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("<i>O</i>-"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("-<i>N</i>-"), std::string::npos) << smiles << " as " << name;
        EXPECT_EQ(name.find("-<i>N</i><sup>"), std::string::npos) << smiles << " as " << name;
        ExpectReadBack({smiles});
    }
}

}  // namespace

// The residue named as a molecule of its own gives the substituent its amino acid's word and
// count: an aldehyde's retained name ("glycinal", "L-alaninal") turned into the acyl word. A
// residue whose own name is no amino acid's (aspartic acid's acyl copy is an oxo acid) is left
// as it was, for its acyl word.
TEST_F(SNResidueNamesTest, ResidueNamedAsItsOwnMoleculeGivesTheSubstituentItsWord)
{
    const struct {
        const char* smiles;  // the acyl group's atoms first, its carbonyl carbon at `carbon`
        int atoms, carbon;
        const char* name;  // "" where the residue's own name gives none
    } cases[] = {
        {"CC[C@H](C)[C@H](N)C(=O)N1CCC(C(=O)O)CC1", 8, 6, "<i>L</i>-isoleucyl"},
        {"C[C@H](N)C(=O)N1CCC(C(=O)O)CC1", 5, 3, "<i>L</i>-alanyl"},
        {"NCC(=O)N1CCC(C(=O)O)CC1", 4, 2, "glycyl"},
        {"OC(=O)C[C@H](N)C(=O)N1CCC[C@H]1C(=O)O", 8, 6, ""},
    };
    for (const auto& c : cases) {
        const AcylSubstituent made = MakeAcylSubstituent(c.smiles, c.atoms, c.carbon);
        SNNamedObjectSubstituent& acyl = *made.acyl;
        ASSERT_TRUE(acyl.MightPossiblyBeAminoAcidSubstituent()) << c.smiles;
        const bool named = acyl.NameAsAminoAcidSubstituent();
        EXPECT_EQ(named, *c.name != 0) << c.smiles;
        EXPECT_EQ(acyl.IsInitialized(), named) << c.smiles;
        EXPECT_EQ(acyl.GetAminoAcidCount(), named ? 1 : 0) << c.smiles;
        if (named) {
            EXPECT_EQ(acyl.GetStructureName(), c.name) << c.smiles;
        }
    }
}
