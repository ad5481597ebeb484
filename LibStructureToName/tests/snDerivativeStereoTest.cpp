// Esters, salts and amides with stereo descriptors: named from their acid's copy, whose
// descriptors are the molecule's only where the copy keeps every stereo element.

#include "snTestKit.h"

#include <string>

namespace {

class SNDerivativeStereoTest : public snkit::AssembledNames { };

TEST_F(SNDerivativeStereoTest, DescriptorsOfTheAcidCarryOver)
{
    // A lone stereo element is cited without a locant, as everywhere in these names (a chemist
    // may write "diethyl (2E)-but-2-enedioate"). Retained acids that imply a configuration
    // (fumaric, maleic, cinnamic) state it in the word; amino acids keep D and L.
    const snkit::NameCase cases[] = {
        {"CCOC(=O)/C=C/C(=O)OCC", "diethyl fumarate"},
        {"COC(=O)/C=C\\C(=O)OC", "dimethyl maleate"},
        {"CCOC(=O)/C=C/c1ccccc1", "ethyl cinnamate"},
        {"C[C@H](O)C(=O)OC", "methyl (<i>S</i>)-2-hydroxypropanoate"},
        {"C[C@H](CC(=O)OC)C(=O)OC", "dimethyl (<i>R</i>)-2-methylbutanedioate"},
        {"C[C@H](O)C(=O)[O-].[Na+]", "sodium (<i>S</i>)-2-hydroxypropanoate"},
        {"C[C@H](N)C(=O)OC", "methyl <i>L</i>-alaninate"},
        {"C[C@@H](N)C(=O)OC", "methyl <i>D</i>-alaninate"},
        {"COC(=O)[C@@H]1CCCN1", "methyl <i>L</i>-prolinate"},
        // An amide's descriptors stand in front of its N-prefixes.
        {"CCN(CC)C(=O)/C=C/c1ccccc1", "(<i>E</i>)-<i>N</i>,<i>N</i>-diethyl-3-phenylprop-2-enamide"},
        {"CC(C)NC(=O)/C=C/C", "(<i>E</i>)-<i>N</i>-isopropylbut-2-enamide"},
        {"CN(C)C(=O)[C@H](C)O", "(<i>S</i>)-2-hydroxy-<i>N</i>,<i>N</i>-dimethylpropanamide"},
        {"NC(=O)/C=C/c1ccccc1", "(<i>E</i>)-3-phenylprop-2-enamide"},
        // A retained amino acid amide word would have its N-prefix read on the acid's own
        // nitrogen: with groups on the amide's nitrogen the word is the systematic one.
        {"O=C(Nc1ccccc1)[C@@H]1CCCN1", "(<i>S</i>)-<i>N</i>-phenylpyrrolidine-2-carboxamide"},
        {"O=C(Nc1ccccc1)[C@H]1CCCN1", "(<i>R</i>)-<i>N</i>-phenylpyrrolidine-2-carboxamide"},
        {"O=C(Nc1ccccc1)C1CCCN1", "<i>N</i>-phenylpyrrolidine-2-carboxamide"},
        {"O=C(N(C)C)[C@@H]1CCCN1", "(<i>S</i>)-<i>N</i>,<i>N</i>-dimethylpyrrolidine-2-carboxamide"},
        {"NC(=O)[C@@H]1CCCN1", "<i>L</i>-prolinamide"},
        // Esters beside a free acid are its prefixes, named by the assembly with the descriptors.
        {"OC(=O)/C=C/C(=O)OC", "(<i>E</i>)-4-methoxy-4-oxobut-2-enoic acid"},
        {"CC(=O)O[C@@H](C)C(=O)O", "(<i>S</i>)-2-(acetyloxy)propanoic acid"},
        // An acyloxy prefix in an ester's acid keeps its retained acyl word, as amido words do.
        {"CC(=O)O[C@@H](C)C(=O)OC", "methyl (<i>S</i>)-2-(acetyloxy)propanoate"},
        {"CC(=O)O[C@H](C)CC(=O)OC", "methyl (<i>R</i>)-3-(acetyloxy)butanoate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)/C=C/C(=O)OCC", "COC(=O)/C=C\\C(=O)OC", "CCOC(=O)/C=C/c1ccccc1", "C[C@H](O)C(=O)OC",
                    "C[C@H](CC(=O)OC)C(=O)OC", "C[C@H](O)C(=O)[O-].[Na+]", "C[C@H](N)C(=O)OC", "C[C@@H](N)C(=O)OC",
                    "COC(=O)[C@@H]1CCCN1", "CCN(CC)C(=O)/C=C/c1ccccc1", "CC(C)NC(=O)/C=C/C", "CN(C)C(=O)[C@H](C)O",
                    "O=C(Nc1ccccc1)[C@@H]1CCCN1", "O=C(Nc1ccccc1)C1CCCN1", "O=C(N(C)C)[C@@H]1CCCN1",
                    "NC(=O)[C@@H]1CCCN1"});
}

TEST_F(SNDerivativeStereoTest, EsterGroupsCiteTheirOwnDescriptors)
{
    // The group on the ester oxygen is named with the whole molecule's descriptors, each word
    // with its own; a lone stereo element, wherever it lies, stands in front of the whole name.
    const snkit::NameCase cases[] = {
        {"CC[C@H](C)OC(=O)C", "(<i>S</i>)-<i>sec</i>-butyl acetate"},
        {"CCC(C)OC(=O)/C=C/C", "<i>sec</i>-butyl (<i>E</i>)-but-2-enoate"},
        {"CCCCCC[C@H](C)OC(=O)[C@H](C)O", "(<i>S</i>)-octan-2-yl (<i>S</i>)-2-hydroxypropanoate"},
        {"C[C@@H](CC)OC(=O)[C@@H](C)CC", "(<i>S</i>)-<i>sec</i>-butyl (<i>S</i>)-2-methylbutanoate"},
        {"CC(C)C[C@H](N)C(=O)O[C@H](C)CC", "(<i>R</i>)-<i>sec</i>-butyl <i>L</i>-leucinate"},
        {"CCCC[C@H](CC)CC[C@@H](OC(=O)CSC#N)[C@H](C)CC",
         "(3<i>R</i>,4<i>R</i>,7<i>S</i>)-7-ethyl-3-methylundecan-4-yl 2-thiocyanatoethanoate"},
        // An imide comes from two copies; its one double bond stands in front.
        {"C/C=C/C(=O)NC(=O)C", "(<i>E</i>)-<i>N</i>-acetylbut-2-enamide"},
        // Two groups that differ by their descriptors alone on links the acid's symmetry
        // exchanges; an acid without descriptors keeps its retained word.
        {"CCCCCC[C@@H](C)OC(=O)c1ccccc1C(=O)O[C@@H](C)CCCCCC", "(<i>R</i>)-octan-2-yl (<i>S</i>)-octan-2-yl phthalate"},
        {"CCOC(=O)[C@H](C)OC(=O)CCC(=O)O[C@H](C)C(=O)OCC",
         "(<i>R</i>)-1-ethoxy-1-oxopropan-2-yl (<i>S</i>)-1-ethoxy-1-oxopropan-2-yl succinate"},
        {"CC(=O)O[C@H]1C[C@@H](C)CC[C@H]1C(C)C",
         "(1<i>S</i>,2<i>S</i>,5<i>S</i>)-2-isopropyl-5-methylcyclohexyl acetate"},
        // Two N-groups that differ by their descriptors alone are cited one by one.
        {"CC[C@@H](C)N(C(=O)[C@H](C)Br)[C@@H](C)CC",
         "(<i>S</i>)-2-bromo-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>-((<i>S</i>)-<i>sec</i>-butyl)propanamide"},
        // Esters alike but for their descriptors, joined through a carbonate: either may name
        // the molecule, the first name in order does, whichever way the molecule is drawn.
        {"COC(=O)[C@H](C)OC(=O)OCCOCCOC(=O)O[C@H](C)C(=O)OC",
         "methyl (<i>R</i>)-2-(((2-(2-(((((<i>S</i>)-1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)"
         "carbonyl)oxy)propanoate"},
        {"COC(=O)[C@@H](C)OC(=O)OCCOCCOC(=O)O[C@@H](C)C(=O)OC",
         "methyl (<i>R</i>)-2-(((2-(2-(((((<i>S</i>)-1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)"
         "carbonyl)oxy)propanoate"},
    };
    Expect(cases);
    ExpectReadBack({"CC[C@H](C)OC(=O)C", "CCC(C)OC(=O)/C=C/C", "CCCCCC[C@H](C)OC(=O)[C@H](C)O",
                    "C[C@@H](CC)OC(=O)[C@@H](C)CC", "CCCC[C@H](CC)CC[C@@H](OC(=O)CSC#N)[C@H](C)CC",
                    "CCCCCC[C@@H](C)OC(=O)c1ccccc1C(=O)O[C@@H](C)CCCCCC",
                    "CCOC(=O)[C@H](C)OC(=O)CCC(=O)O[C@H](C)C(=O)OCC", "CC(=O)O[C@H]1C[C@@H](C)CC[C@H]1C(C)C",
                    "COC(=O)[C@H](C)OC(=O)OCCOCCOC(=O)O[C@H](C)C(=O)OC", "CC[C@@H](C)N(C(=O)[C@H](C)Br)[C@@H](C)CC"});
}

TEST_F(SNDerivativeStereoTest, RoadsOfChangedCopiesKeepTheMoleculesDescriptors)
{
    // The thiol is named from the alcohol, the semicarbazide from its copy: each copy keeps every
    // stereo element, so its descriptors and locants are the molecule's.
    const snkit::NameCase cases[] = {
        {"CC1(C)[C@@H]2CC[C@@]1(C)[C@@H](S)C2",
         "(1<i>R</i>,2<i>S</i>,4<i>R</i>)-1,7,7-trimethylbicyclo[2.2.1]heptane-2-thiol"},
        {"NC(=S)NN=C1[C@@H](O)[C@H](O)C(O)[C@@H](O)[C@H]1O",
         "1-((2<i>R</i>,3<i>S</i>,5<i>S</i>,6<i>S</i>)-2,3,4,5,6-pentahydroxycyclohexylidene)thiosemicarbazide"},
        {"O=P(O)(OC[C@H](Br)CBr)OC[C@@H](Br)CBr",
         "(<i>R</i>)-2,3-dibromopropyl (<i>S</i>)-2,3-dibromopropyl hydrogen phosphate"},
        // The hydrazide's amide copy carries the N'-group on its inner nitrogen.
        {"O=C(NNc1ccccc1)[C@@H](O)[C@@H](O)[C@@H](O)CO",
         "(2<i>S</i>,3<i>S</i>,4<i>S</i>)-2,3,4,5-tetrahydroxy-<i>N</i>'-phenylpentanohydrazide"},
        // The sulfonic acid's copy ranks the carbon's groups the other way; its centre is turned,
        // so the name cites the molecule's descriptor.
        {"O=C(c1ccccc1)[C@@H](F)S(=O)(=O)O", "(<i>S</i>)-1-fluoro-2-oxo-2-phenylethane-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC1(C)[C@@H]2CC[C@@]1(C)[C@@H](S)C2", "NC(=S)NN=C1[C@@H](O)[C@H](O)C(O)[C@@H](O)[C@H]1O",
                    "O=P(O)(OC[C@H](Br)CBr)OC[C@@H](Br)CBr", "O=C(NNc1ccccc1)[C@@H](O)[C@@H](O)[C@@H](O)CO",
                    "O=C(c1ccccc1)[C@@H](F)S(=O)(=O)O"});
}

TEST_F(SNDerivativeStereoTest, ALoneElementInAnEsterGroupStandsBeforeItsWordNotTheInorganicAcids)
{
    // An inorganic acid's word holds no centre or double bond of its own but its phosphorus: the
    // element of an acyloxy group nested in a group word is cited before that word.
    const snkit::NameCase cases[] = {
        {"C/C=C/C(=O)OCCOP(=O)(O)OC", "(<i>E</i>)-2-((but-2-enoyl)oxy)ethyl methyl hydrogen phosphate"},
        {"CCCCCCCC/C=C\\CCCCCCCC(=O)OC(C)COP(=O)(O)OC",
         "methyl (<i>Z</i>)-2-((octadec-9-enoyl)oxy)propyl hydrogen phosphate"},
        {"C/C=C/C(=O)OCCOS(=O)(=O)O", "(<i>E</i>)-2-((but-2-enoyl)oxy)ethyl hydrogen sulfate"},
        // The phosphorus of an H-phosphonate diester is the centre its word cites.
        {"Cc1[nH]c2ccccc2c1O[P@@H](=O)Oc1ccccc1F",
         "2-fluorophenyl 2-methyl-1<i>H</i>-indol-3-yl (<i>R</i>)-phosphonate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"C/C=C/C(=O)OCCOP(=O)(O)OC", "CCCCCCCC/C=C\\CCCCCCCC(=O)OC(C)COP(=O)(O)OC", "C/C=C/C(=O)OCCOS(=O)(=O)O"});
}

TEST_F(SNDerivativeStereoTest, AnAminoAcidWordStatesItsCentreBesideALoneDoubleBond)
{
    // D or L in the amino acid's word, the double bond's E or Z where its word stands; never an R
    // or S in front beside "DL".
    const snkit::NameCase cases[] = {
        {"CC(C)[C@H](NC(=O)/C=C/c1ccccc1)C(=O)O", "(<i>E</i>)-<i>N</i>-(3-phenylprop-2-enoyl)-<i>L</i>-valine"},
        {"C/C=C/C(=O)N[C@@H](C)C(=O)OC", "methyl (<i>E</i>)-<i>N</i>-(but-2-enoyl)-<i>L</i>-alaninate"},
        {"C[C@@H](N)C(=O)OC/C=C/C", "(<i>E</i>)-but-2-en-1-yl <i>D</i>-alaninate"},
        {"O=C(O)[C@@H]1CCCN1C(=O)/C=C/c1ccccc1", "(<i>E</i>)-1-(3-phenylprop-2-enoyl)-<i>L</i>-proline"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)[C@H](NC(=O)/C=C/c1ccccc1)C(=O)O", "C/C=C/C(=O)N[C@@H](C)C(=O)OC", "C[C@@H](N)C(=O)OC/C=C/C",
                    "O=C(O)[C@@H]1CCCN1C(=O)/C=C/c1ccccc1"});
}

TEST_F(SNDerivativeStereoTest, APrefixWordFromItsOwnCopyDoesNotCiteTheDescriptorAgain)
{
    // Acyl and sulfonyl words are named from copies of their own, whose lone descriptor the
    // marker of the whole name already cites.
    const snkit::NameCase cases[] = {
        {"O=S(=O)(C[C@@H](Br)CCl)c1ccccc1", "(<i>R</i>)-(2-bromo-3-chloropropane-1-sulfonyl)benzene"},
        // A beta amino acid on the nitrogen: no peptide name, the acyl word stands.
        {"C[C@H](N)C(=O)NCCC(O)=O", "3-(<i>L</i>-alanylamino)propanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(C[C@@H](Br)CCl)c1ccccc1", "C[C@H](N)C(=O)NCCC(O)=O"});
}

TEST_F(SNDerivativeStereoTest, AcylAndSulfonylWordsCiteTheirCentresBesideTheParents)
{
    // Named from copies of their acids, which keep the molecule's descriptors here.
    const snkit::NameCase cases[] = {
        {"C[C@H]([C@@H](C)Br)S(=O)(=O)c1ccccc1", "((2<i>R</i>,3<i>R</i>)-3-bromobutane-2-sulfonyl)benzene"},
        {"C[C@H](CC)C(=O)N[C@@H](C)C(O)=O", "(<i>S</i>)-2-(((<i>R</i>)-2-methylbutanoyl)amino)propanoic acid"},
        {"C[C@H](N)C(=O)N[C@@H](C)CC(O)=O", "(<i>S</i>)-3-(<i>L</i>-alanylamino)butanoic acid"},
    };
    Expect(cases);
    ExpectReadBack(
        {"C[C@H]([C@@H](C)Br)S(=O)(=O)c1ccccc1", "C[C@H](CC)C(=O)N[C@@H](C)C(O)=O", "C[C@H](N)C(=O)N[C@@H](C)CC(O)=O"});
}

TEST_F(SNDerivativeStereoTest, SulfoxideCentresBesideOthers)
{
    // The sulfinyl word is named from its sulfinic acid, whose hydroxy oxygen ranks apart from
    // the parent's carbon: the sulfur's descriptor is the molecule's.
    const snkit::NameCase cases[] = {
        {"CC[S@](=O)C[C@H](C)O", "(<i>S</i>)-1-((<i>S</i>)-ethanesulfinyl)propan-2-ol"},
        {"CC[S@@](=O)C[C@H](C)O", "(<i>S</i>)-1-((<i>R</i>)-ethanesulfinyl)propan-2-ol"},
        {"C[S@@](=O)CC[C@H](N)C(=O)O", "(<i>S</i>)-2-amino-4-((<i>R</i>)-methanesulfinyl)butanoic acid"},
        // Esters of inorganic acids: each group's word cites its own.
        {"CC(C)C[C@H](C)OB(O[C@@H](C)CC(C)C)O[C@@H](C)CC(C)C", "tris((<i>S</i>)-4-methylpentan-2-yl) borate"},
    };
    Expect(cases);
    ExpectReadBack({"CC[S@](=O)C[C@H](C)O", "CC[S@@](=O)C[C@H](C)O", "C[S@@](=O)CC[C@H](N)C(=O)O",
                    "CC(C)C[C@H](C)OB(O[C@@H](C)CC(C)C)O[C@@H](C)CC(C)C"});
}

TEST_F(SNDerivativeStereoTest, APolyolGroupCitesItsCentres)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OC[C@H](OC(C)=O)[C@@H](OC(C)=O)[C@H](OC(C)=O)[C@@H](COC(C)=O)OC(C)=O",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>)-hexane-1,2,3,4,5,6-hexayl hexaacetate"},
        {"CC(=O)O[C@](C)(C#N)[C@](C)(C#N)OC(C)=O", "(2<i>R</i>,3<i>S</i>)-2,3-dicyanobutane-2,3-diyl diacetate"},
        // A ring polyol is named from its hydroxy copy, which keeps the ring's centres.
        {"CC(=O)O[C@H]1CCCC[C@H]1OC(C)=O", "(1<i>R</i>,2<i>S</i>)-cyclohexane-1,2-diyl diacetate"},
        {"CC(=O)OC[C@H]1CCC[C@@H](C)[C@H]1COC(C)=O",
         "((1<i>S</i>,2<i>R</i>,3<i>R</i>)-3-methylcyclohexane-1,2-diyl)bis(methylene) diacetate"},
        // In the glycoside's copy the hydroxy groups rank C4 the other way (R where the acetate
        // has S): the copy's centre is turned so that the name cites the molecule's descriptor.
        {"CO[C@@H]1O[C@H](COC(C)=O)[C@H](OC(C)=O)[C@H](OC(C)=O)[C@@H]1OC(C)=O",
         "(2<i>R</i>,3<i>S</i>,4<i>S</i>,5<i>S</i>,6<i>R</i>)-2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl "
         "triacetate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OC[C@H](OC(C)=O)[C@@H](OC(C)=O)[C@H](OC(C)=O)[C@@H](COC(C)=O)OC(C)=O",
                    "CC(=O)O[C@](C)(C#N)[C@](C)(C#N)OC(C)=O", "CC(=O)O[C@H]1CCCC[C@H]1OC(C)=O",
                    "CC(=O)OC[C@H]1CCC[C@@H](C)[C@H]1COC(C)=O",
                    "CO[C@@H]1O[C@H](COC(C)=O)[C@H](OC(C)=O)[C@H](OC(C)=O)[C@@H]1OC(C)=O"});
}

// Stereo on either side of the group, or on a C=N beside it, names what its flat drawing names.
TEST_F(SNDerivativeStereoTest, StereoBesideTheGroupKeepsTheStructureNamed)
{
    const snkit::NameCase cases[] = {
        {"NC(=S)N/N=C\\c1ccccc1", "(<i>Z</i>)-1-benzylidenethiosemicarbazide"},
        {"NC(=S)N/N=C/c1ccccc1", "(<i>E</i>)-1-benzylidenethiosemicarbazide"},
        {"CC(=O)O[C@H](C)C(C)C", "(<i>R</i>)-3-methylbutan-2-yl acetate"},
        {"CC(=O)N[C@H](C)C(C)C", "(<i>R</i>)-<i>N</i>-(3-methylbutan-2-yl)acetamide"},
        {"CCO[C@H](C)CC", "(<i>R</i>)-2-ethoxybutane"},
        {"C[S@](=O)c1ccccc1", "(<i>S</i>)-(methanesulfinyl)benzene"},
        {"O=C(O)c1ccc(/C=C/C)cc1", "(<i>E</i>)-4-(prop-1-en-1-yl)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=S)N/N=C\\c1ccccc1", "NC(=S)N/N=C/c1ccccc1", "CC(=O)O[C@H](C)C(C)C", "CC(=O)N[C@H](C)C(C)C",
                    "CCO[C@H](C)CC", "C[S@](=O)c1ccccc1", "C[S@@](=O)CC", "O=C(O)c1ccc(/C=C/C)cc1",
                    "C[C@@H](O)[C@H](N)C(=O)O", "CC[C@H](C)[C@H](N)C(=O)O"});
}

TEST_F(SNDerivativeStereoTest, RefusedWhereTheWordsLeaveTheLinksOpen)
{
    const char* refused[] = {
        // Anhydrides come from two copies: the reader would give a centre's descriptor of one
        // word to one half only.
        "C[C@H](O)C(=O)OC(=O)[C@H](C)O",
    };
    for (const char* smiles : refused) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

}  // namespace
