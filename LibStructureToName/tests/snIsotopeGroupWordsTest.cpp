// Isotope labels on the atoms of a group that one word names whole, outside the substituent tree:
// cyano, carbamoyl, carbamimidoyl and amino. The word cites them after it, enclosed, without locants
// ("(cyano-13C)"); each name reads back to the labelled molecule.

#include "snTestKit.h"

namespace {

using SNIsotopeGroupWordsTest = snkit::AssembledNames;

// The general assembly's words, and the roads' (an ester's alcohol part, an amide's nitrogen
// group), cite every label of their group: each place of the element labelled alike.
TEST_F(SNIsotopeGroupWordsTest, AGroupWordCitesItsOwnLabels)
{
    const snkit::NameCase cases[] = {
        {"N#[13C]C(Cc1ccccc1)C(=O)O", "2-(cyano-<sup>13</sup><i>C</i>)-3-phenylpropanoic acid"},
        {"[15N]#Cc1ccc(cc1)C(=O)O", "4-(cyano-<sup>15</sup><i>N</i>)benzoic acid"},
        {"NC(=O)c1ccc(cc1)[13C]#N", "4-(cyano-<sup>13</sup><i>C</i>)benzamide"},
        {"N[13C](=O)c1ccc(cc1)C(=O)O", "4-(carbamoyl-<sup>13</sup><i>C</i>)benzoic acid"},
        {"[15NH2]C(=O)c1ccc(cc1)C(=O)O", "4-(carbamoyl-<sup>15</sup><i>N</i>)benzoic acid"},
        {"NC(=[18O])c1ccc(cc1)C(=O)O", "4-(carbamoyl-<sup>18</sup><i>O</i>)benzoic acid"},
        {"N[13C](=N)c1ccc(cc1)C(=O)O", "4-(carbamimidoyl-<sup>13</sup><i>C</i>)benzoic acid"},
        {"[15NH2]C(=[15NH])c1ccc(cc1)C(=O)O", "4-(carbamimidoyl-<sup>15</sup><i>N</i><sub>2</sub>)benzoic acid"},
        {"[15NH2]CCC(=O)O", "3-(amino-<sup>15</sup><i>N</i>)propanoic acid"},
        {"[15NH2]c1ccc(N)cc1C(=O)O", "5-amino-2-(amino-<sup>15</sup><i>N</i>)benzoic acid"},
        // Nuclides of two elements, in the order of their symbols.
        {"[15N]#[13C]c1ccc(cc1)C(=O)O", "4-(cyano-<sup>13</sup><i>C</i>-<sup>15</sup><i>N</i>)benzoic acid"},
        {"[15NH2][13C](=O)c1ccc(cc1)C(=O)O", "4-(carbamoyl-<sup>13</sup><i>C</i>-<sup>15</sup><i>N</i>)benzoic acid"},
        // Beside an unlabelled group of the same kind, the labelled one is cited apart.
        {"N#[13C]c1ccc(C#N)cc1C(=O)O", "5-cyano-2-(cyano-<sup>13</sup><i>C</i>)benzoic acid"},
        // A substituted benzyl names itself from its aryl group: the word there cites nothing,
        // and the labelled nitrile is the parent's.
        {"N#Cc1ccc(CN2CN(Cc3ccc(C#[15N])cc3)CSC2=S)cc1",
         "4-((5-(4-cyanobenzyl)-6-thioxo-1,3,5-thiadiazinan-3-yl)methyl)benzonitrile-<sup>15</sup><i>N</i>"},
        // The roads before the general assembly.
        {"CC(=O)OCCC[13C]#N", "3-(cyano-<sup>13</sup><i>C</i>)propyl acetate"},
        {"N#[13C]CC(=O)OCC", "ethyl 2-(cyano-<sup>13</sup><i>C</i>)ethanoate"},
        {"CC(=O)Nc1ccc([13C]#N)cc1", "<i>N</i>-(4-(cyano-<sup>13</sup><i>C</i>)phenyl)acetamide"},
        {"CC(=O)OCCC[13C]#[15N]", "3-(cyano-<sup>13</sup><i>C</i>-<sup>15</sup><i>N</i>)propyl acetate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A substituted amino prefix cites its nitrogen's label after "amino", where the reader puts it
// on that nitrogen, beside other nitrogens of the word too; a substituted benzyl cites its aryl's
// label with its own word, so the amino prefix on that aryl cites none.
TEST_F(SNIsotopeGroupWordsTest, ASubstitutedAminoPrefixCitesItsNitrogensLabel)
{
    const snkit::NameCase cases[] = {
        {"CC(C)CC([15NH]C)C(=O)O", "4-methyl-2-(methylamino-<sup>15</sup><i>N</i>)pentanoic acid"},
        {"CC(C)CC([15NH]c1ccccc1)C(=O)OC", "methyl 4-methyl-2-(phenylamino-<sup>15</sup><i>N</i>)pentanoate"},
        {"CC(C)CC([15NH]S(=O)(=O)c1ccccc1)C(=O)OC",
         "methyl 2-((benzenesulfonyl)amino-<sup>15</sup><i>N</i>)-4-methylpentanoate"},
        {"OC(=O)c1ccc([15NH]c2ncc(Cl)s2)cc1", "4-((5-chlorothiazol-2-yl)amino-<sup>15</sup><i>N</i>)benzoic acid"},
        {"OC(=O)c1ccc([15N](C)C)cc1", "4-(dimethylamino-<sup>15</sup><i>N</i>)benzoic acid"},
        {"CC(C)C[C@H]([15NH]C)C(=O)N1CCOCC1",
         "(<i>S</i>)-4-methyl-2-(methylamino-<sup>15</sup><i>N</i>)-1-morpholinopentan-1-one"},
        {"OC(=O)CSCc1ccc([15NH]c2ccc(Br)cc2)cc1",
         "2-((4-((4-bromophenyl)amino)benzyl-<sup>15</sup><i>N</i>)sulfanyl)ethanoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A sulfonamide's nitrogen label follows its word ending the name beside other nitrogens where
// the parent holds none; the reader would put it on a parent's ring nitrogen first.
TEST_F(SNIsotopeGroupWordsTest, ASulfonamidesNitrogenLabelBesideOtherNitrogens)
{
    const snkit::NameCase cases[] = {
        {"CC(C)CC([15NH]S(=O)(=O)c1ccccc1)C(=O)N1CCOCC1",
         "<i>N</i>-(4-methyl-1-morpholino-1-oxopentan-2-yl)benzenesulfonamide-<sup>15</sup><i>N</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(Name("O=S(=O)([15NH]c1ccc(Br)cc1F)c1cccnc1").rfind("%Failure%", 0), 0u);
}

// So with a carboxamide's: "N-phenylpyridine-4-carboxamide-15N" would read as the ring nitrogen's
// label; an acylamino prefix's nitrogen cites it after "amino" beside other nitrogens.
TEST_F(SNIsotopeGroupWordsTest, ACarboxamidesNitrogenLabelOnARingParentWithNitrogen)
{
    EXPECT_EQ(Name("O=C([15NH]c1ccccc1)c1ccncc1").rfind("%Failure%", 0), 0u);
    const snkit::NameCase cases[] = {
        {"O=C([15NH]c1ccccc1)c1ccc(Cl)cc1", "4-chloro-<i>N</i>-phenylbenzamide-<sup>15</sup><i>N</i>"},
        {"OC(=O)c1ccc([15NH]C(=O)CCN)cc1", "4-((3-aminopropanoyl)amino-<sup>15</sup><i>N</i>)benzoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A multiplier outside the labelled group's own brackets counts its labels too.
TEST_F(SNIsotopeGroupWordsTest, LabelsInsideAMultipliedPrefixCountOncePerCopy)
{
    const snkit::NameCase cases[] = {
        {"[2H]C([2H])([2H])Oc1ccc(OC([2H])([2H])[2H])cc1", "1,4-bis((methyl-<i>d</i><sub>3</sub>)oxy)benzene"},
        {"[2H]C([2H])([2H])Oc1ccc(C)cc1OC([2H])([2H])[2H]",
         "4-methyl-1,2-bis((methyl-<i>d</i><sub>3</sub>)oxy)benzene"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A road's name holds the bare "methoxy" of a labelled methoxy group, the molecule's one: its
// word takes the labels as the general assembly writes them; the end of an arylmethoxy word
// ("(thiazol-4-yl)methoxy") is no methoxy group.
TEST_F(SNIsotopeGroupWordsTest, ARoadsMethoxyWordTakesItsMethylsLabels)
{
    const snkit::NameCase cases[] = {
        {"[2H]C([2H])([2H])Oc1ccc(/C=N/NC(N)=O)cc1",
         "(<i>E</i>)-1-(4-((methyl-<i>d</i><sub>3</sub>)oxy)benzylidene)semicarbazide"},
        {"[2H]C([2H])([2H])Oc1ccc(Nc2ccc(C=NNC(N)=O)cc2)cn1",
         "1-(4-((6-((methyl-<i>d</i><sub>3</sub>)oxy)pyridin-3-yl)amino)benzylidene)semicarbazide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(Name("[2H]C([2H])([2H])OC(=N)CCOCc1csc(C)n1").find("methyl-<i>d</i><sub>3</sub>)oxy"), std::string::npos);
}

// Without locants the reader labels the first places of the element: a label on one of an
// amidine's two nitrogens, or on one of two groups of the kind, stays refused.
TEST_F(SNIsotopeGroupWordsTest, ALabelTheWordCannotPlaceIsRefused)
{
    for (const char* smiles : {"NC(=[15NH])c1ccc(cc1)C(=O)O", "CC(=O)OC(C)(C#N)C(C)([13C]#N)OC(C)=O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// A retained name of the whole ("glycine") holds no amino word to cite the label at: where every
// nitrogen carries it, the amino acid's word does; one of two nitrogens stays refused.
TEST_F(SNIsotopeGroupWordsTest, AnAminoAcidsWordCitesItsNitrogensLabel)
{
    const snkit::NameCase cases[] = {
        {"[15NH2]CC(=O)O", "glycine-<sup>15</sup><i>N</i>"},
        {"[15NH2][C@H](CC(=O)O)C(=O)O", "<i>D</i>-aspartic-<sup>15</sup><i>N</i> acid"},
        {"[15NH2]CCCC[C@H]([15NH2])C(=O)O", "<i>L</i>-lysine-<sup>15</sup><i>N</i><sub>2</sub>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(Name("[15NH2]CCCC[C@H](N)C(=O)O").rfind("%Failure%", 0), 0u);
}

// A label on the heteroatoms of the suffix's groups, on every atom of its element, follows the
// whole name, where the reader puts it on those atoms; with another atom of the element, or on a
// group a prefix names, it stays refused.
TEST_F(SNIsotopeGroupWordsTest, ASuffixGroupsLabelFollowsTheName)
{
    const snkit::NameCase cases[] = {
        {"[15N]#Cc1ccccc1", "benzonitrile-<sup>15</sup><i>N</i>"},
        {"[15N]#Cc1ccc(O)cc1", "4-hydroxybenzonitrile-<sup>15</sup><i>N</i>"},
        {"[15NH2]C(=O)c1ccccc1", "benzamide-<sup>15</sup><i>N</i>"},
        {"[15NH2]C(=O)CCCC", "pentanamide-<sup>15</sup><i>N</i>"},
        {"CC(=O)[15NH]c1ccccc1", "<i>N</i>-phenylacetamide-<sup>15</sup><i>N</i>"},
        {"[15NH2]C(=O)CCC(=O)[15NH2]", "butanediamide-<sup>15</sup><i>N</i><sub>2</sub>"},
        {"[15NH2]S(=O)(=O)c1ccc(C)cc1", "4-methylbenzene-1-sulfonamide-<sup>15</sup><i>N</i>"},
        // The reader puts an amide's label on the nitrogen of the class word, beside another.
        {"N#Cc1ccc(cc1)C(=O)[15NH2]", "4-cyanobenzamide-<sup>15</sup><i>N</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(Name("[15N]#Cc1ccc(N)cc1").rfind("%Failure%", 0), 0u);
}

// A label on the suffix's heteroatoms after one on the parent: both descriptors follow the name,
// the parent's first, and the reader takes them apart. An ester's acid word numbers its own
// carbon 1.
TEST_F(SNIsotopeGroupWordsTest, ASuffixGroupsLabelAfterTheParentsOwn)
{
    const snkit::NameCase cases[] = {
        {"C[13CH](C)C(C)(C)[18OH]", "2,3-dimethylbutan-2-ol-3-<sup>13</sup><i>C</i>-<sup>18</sup><i>O</i>"},
        {"C[13CH2][18OH]", "ethanol-1-<sup>13</sup><i>C</i>-<sup>18</sup><i>O</i>"},
        {"CC([13CH3])(C)[18OH]", "2-methylpropan-2-ol-1-<sup>13</sup><i>C</i>-<sup>18</sup><i>O</i>"},
        {"CO[13C](C)=O", "methyl acetate-1-<sup>13</sup><i>C</i>"},
        {"CC[13C](=O)OC", "methyl propionate-1-<sup>13</sup><i>C</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// An arenesulfonyl prefix named from its sulfonic acid cites the labels of the acid's ring after
// its word, at the locants of the acid's numbering; the reader puts them there.
TEST_F(SNIsotopeGroupWordsTest, AnArenesulfonylWordCitesItsRingsLabels)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(cc1)S(=O)(=O)c1ccc(C)c([2H])c1", "4-(4-methylbenzene-1-sulfonyl-3-<i>d</i>)benzoic acid"},
        {"OC(=O)C1CCCN1S(=O)(=O)c1ccc(C)c([2H])c1",
         "1-(4-methylbenzene-1-sulfonyl-3-<i>d</i>)pyrrolidine-2-carboxylic acid"},
        {"OC(=O)CCS(=O)(=O)c1ccc(cc1)[2H]", "3-(benzenesulfonyl-4-<i>d</i>)propanoic acid"},
        // A label on a prefix of the acid is that prefix's.
        {"OC(=O)c1ccc(cc1)S(=O)(=O)c1ccc(C)c([13CH3])c1",
         "4-(4-methyl-3-(methyl-<sup>13</sup><i>C</i>)benzene-1-sulfonyl)benzoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// An ester named by a road from copies that cite no label: the alcohol's word takes the labels
// its alcohol copy's name cites, in that numbering, before the acid's word.
TEST_F(SNIsotopeGroupWordsTest, AnEstersAlcoholWordCitesItsLabels)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)O[13CH2]C", "ethyl-1-<sup>13</sup><i>C</i> acetate"},
        {"[13CH3]OC(=O)c1ccccc1", "methyl-<sup>13</sup><i>C</i> benzoate"},
        // The alcohol's name cites a hydrogen label before its "ol"; the word after its ending.
        {"[2H]C(C)OC(=O)c1ccccc1", "ethyl-1-<i>d</i> benzoate"},
        {"[2H]C(CC)COC(C)=O", "butyl-2-<i>d</i> acetate"},
        {"CC(=O)OC[13CH2]OC(C)=O", "ethane-1,2-diyl-<sup>13</sup><i>C</i> diacetate"},
        {"CC(=O)Oc1cccc[13cH]1", "phenyl-2-<sup>13</sup><i>C</i> acetate"},
        {"CC(=O)OCC([13CH2]OC(C)=O)OC(C)=O", "propane-1,2,3-triyl-1-<sup>13</sup><i>C</i> triacetate"},
        {"CC(=O)O[C@@H]1[C@H]2[13CH2]O[C@H](O2)[C@@H]([C@H]1OC(=O)C)OC(=O)C",
         "(1<i>R</i>,2<i>R</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl-7-<sup>13</"
         "sup><i>C</i> "
         "triacetate"},
        // A label on a prefix of the alcohol's word stands at that prefix.
        {"CC(=O)O[C@@H]1[C@H](O[C@H]([C@@H]([C@H]1OC(=O)C)OC(=O)C)OC(=O)C)[13CH2]OC(c1ccccc1)(c1ccccc1)c1ccccc1",
         "(2<i>S</i>,3<i>R</i>,4<i>S</i>,5<i>R</i>,6<i>R</i>)-6-((trityloxy)methyl-<sup>13</sup><i>C</"
         "i>)oxane-2,3,4,5-tetrayl "
         "tetraacetate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

}  // namespace

namespace {

// Labelled hydrogens drawn on a one-atom group's atom leave it that group: the word cites them
// ("(amino-d2)", "(hydroxy-d)"); an amino acid's word cites those on its nitrogen with the
// nitrogen's locants.
TEST_F(SNIsotopeGroupWordsTest, LabelledHydrogensOnAGroupWordsAtom)
{
    const snkit::NameCase cases[] = {
        {"[2H]N([2H])CCC(=O)O", "3-(amino-<i>d</i><sub>2</sub>)propanoic acid"},
        {"[2H]NCCC(=O)O", "3-(amino-<i>d</i>)propanoic acid"},
        {"[2H]N([2H])c1ccc(C(=O)O)cc1", "4-(amino-<i>d</i><sub>2</sub>)benzoic acid"},
        {"[2H]OCCC(=O)O", "3-(hydroxy-<i>d</i>)propanoic acid"},
        {"[2H]Sc1ccc(C(=O)O)cc1", "4-(sulfanyl-<i>d</i>)benzoic acid"},
        {"[2H]N=C(C)CC(=O)O", "3-(imino-<i>d</i>)butanoic acid"},
        {"[2H]N([2H])C(Cc1ccccc1)C(=O)OC", "methyl 2-(amino-<i>d</i><sub>2</sub>)-3-phenylpropanoate"},
        {"[2H]N([2H])C(C)C(=O)O", "<i>DL</i>-alanine-<i>N</i>,<i>N</i>-<i>d</i><sub>2</sub>"},
        // With the ester's methyl labelled too, both words cite their own.
        {"[2H]N([2H])C(Cc1ccccc1)C(=O)OC([2H])([2H])[2H]",
         "methyl-<i>d</i><sub>3</sub> 2-(amino-<i>d</i><sub>2</sub>)-3-phenylpropanoate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

}  // namespace
