// Isotope labels on named ring parents with an acid's word, and the labelled structures that
// stay refused: each name reads back to the labelled molecule.

#include "snTestKit.h"

#include <string>

namespace {

class SNIsotopeRoundSixTest : public snkit::AssembledNames {
protected:
    template <size_t N>
    static void ExpectLabelledNamesReadBack(const snkit::NameCase (&cases)[N])
    {
        Expect(cases);
        ExpectTableNamesRead(cases);
    }
    static void ExpectRefused(std::initializer_list<const char*> molecules)
    {
        for (const char* smiles : molecules) {
            const std::string name = Name(smiles);
            EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
        }
    }
};

// A named ring's acid word takes the ring's labels before it, as a chain acid's does, and other
// suffixes take them after the whole suffix: the labels were dropped from the name, which was
// then refused. A name opening with a locant takes a located heteroatom label after it.
TEST_F(SNIsotopeRoundSixTest, NamedRingAcidsTakeTheRingLabelsBeforeTheirWord)
{
    const snkit::NameCase cases[] = {
        {"[2H]c1ccnc(Cl)c1C(=O)O", "2-chloropyridine-3-carboxylic-4-<i>d</i> acid"},
        {"OC(=O)c1cc(C(=O)O)nc([2H])c1", "pyridine-2,4-dicarboxylic-6-<i>d</i> acid"},
        {"OC(=O)C1CCN([2H])CC1", "piperidine-4-carboxylic-1-<i>d</i> acid"},
        {"Clc1ncc[13cH]c1C(=O)O", "2-chloropyridine-3-carboxylic-4-<sup>13</sup><i>C</i> acid"},
        // Other suffixes take labels of an element their own atoms lack after the whole suffix.
        {"[2H]c1ccnc(Cl)c1C#N", "2-chloropyridine-3-carbonitrile-4-<i>d</i>"},
        {"Oc1cc[13cH]cn1", "pyridin-2-ol-5-<sup>13</sup><i>C</i>"},
        // After a name that opens with a locant, a located heteroatom label is read where it stands.
        {"c1ccc(C2OOC3(CCCCC3)[17O]2)cc1", "3-phenyl-1,2,4-trioxaspiro[4.5]decane-4-<sup>17</sup><i>O</i>"},
        {"O[C@@H]1[C@@H](O)[C@@H]2O[13CH2][C@@H](O2)[C@H]1O",
         "(1<i>R</i>,2<i>S</i>,3<i>S</i>,4<i>R</i>,5<i>R</i>)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triol-7-"
         "<sup>13</sup><i>C</i>"},
    };
    ExpectLabelledNamesReadBack(cases);
    // Labels the acid's word would carry onto another atom, or other suffixes of a named ring.
    ExpectRefused({
        "Oc1cc([2H])ccn1",  // hydrogen on the ring and on the suffix's oxygen
        "c1ccc2[18o]ccc2c1",  // "1-benzofuran-18O" is not read
    });
}

// A sulfur nuclide follows its word as other nuclides do, and reads back as a label, not as an
// S descriptor at that locant.
TEST_F(SNIsotopeRoundSixTest, SulfurLabelsAreCited)
{
    const snkit::NameCase cases[] = {
        {"[35S]=C1NCCN1", "imidazolidine-2-thione-<sup>35</sup><i>S</i>"},
        {"c1ccc2c(c1)[35s]c1ccccc12", "dibenzo[<i>b</i>,<i>d</i>]thiophene-<sup>35</sup><i>S</i>"},
        {"c1ccc(-c2ccc[35s]2)cc1", "2-phenylthiophene-1-<sup>35</sup><i>S</i>"},
        {"OCC[34SH]", "2-(sulfanyl-<sup>34</sup><i>S</i>)ethan-1-ol"},
        {"C[C@@H](O)C[35SH]", "(<i>R</i>)-1-(sulfanyl-<sup>35</sup><i>S</i>)propan-2-ol"},
        {"O=C(O)c1ccc[33s]1", "thiophene-2-carboxylic-1-<sup>33</sup><i>S</i> acid"},
        {"C[C@H](O)c1ccc[35s]1", "(<i>S</i>)-1-(thiophen-2-yl-<sup>35</sup><i>S</i>)ethan-1-ol"},
        // A compound prefix on its one sulfur cites that sulfur's label after its word.
        {"C[35S]c1ccccc1", "(methylsulfanyl-<sup>35</sup><i>S</i>)benzene"},
        {"C[35S]CC[C@H](C)N", "(<i>S</i>)-4-(methylsulfanyl-<sup>35</sup><i>S</i>)butan-2-amine"},
        {"C[C@@H]1CCCN1[34S](C)(=O)=O", "(<i>R</i>)-1-(methanesulfonyl-<sup>34</sup><i>S</i>)-2-methylpyrrolidine"},
        // The suffix's sulfur: after the name, or before the acid's word.
        {"CC[35SH]", "ethanethiol-<sup>35</sup><i>S</i>"},
        {"NCC[35S](=O)(=O)O", "2-aminoethane-1-sulfonic-<sup>35</sup><i>S</i> acid"},
        {"C[33S](N)(=O)=O", "methanesulfonamide-<sup>33</sup><i>S</i>"},
    };
    ExpectLabelledNamesReadBack(cases);
}

// Labels of a substituent's own atoms follow its name, inside its marks, where the name without
// them would leave them uncited; names that cite every label as before stay as they were.
TEST_F(SNIsotopeRoundSixTest, SubstituentsCiteTheLabelsOfTheirOwnAtoms)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc([125I])cc1", "4-(iodo-<sup>125</sup><i>I</i>)phenol"},
        {"[13CH3]c1ccccc1", "(methyl-<sup>13</sup><i>C</i>)benzene"},
        {"Clc1nccc([13CH3])c1C(=O)O", "2-chloro-4-(methyl-<sup>13</sup><i>C</i>)pyridine-3-carboxylic acid"},
        {"Cc1ccc(C([2H])([2H])[2H])cc1", "1-methyl-4-(methyl-<i>d</i><sub>3</sub>)benzene"},
        {"Cc1ccc(C([2H])([2H])C)cc1", "1-(ethyl-1,1-<i>d</i><sub>2</sub>)-4-methylbenzene"},
        // The free valence sets the prefix's attachment apart from its other atoms.
        {"Cc1ccc(cc1)C[13CH3]", "1-(ethyl-2-<sup>13</sup><i>C</i>)-4-methylbenzene"},
        {"Cc1ccc(CC([2H])([2H])[2H])cc1", "1-(ethyl-2,2,2-<i>d</i><sub>3</sub>)-4-methylbenzene"},
        {"O=C=N[14CH2]Cc1ccccc1", "(2-isocyanatoethyl-2-<sup>14</sup><i>C</i>)benzene"},
        {"[37Cl]c1ccc(Cc2ccccc2)cc1", "1-benzyl-4-(chloro-<sup>37</sup><i>Cl</i>)benzene"},
        {"O[14CH2][C@@H]1NC[C@@H](O)[C@@H]1O",
         "(2<i>S</i>,3<i>R</i>,4<i>R</i>)-2-(hydroxymethyl-<sup>14</sup><i>C</i>)pyrrolidine-3,4-diol"},
        // The label on the parent, as before, where both units are alike but for it.
        {"C1CN(CC[15N]2CCOCC2)CCO1", "4-(2-morpholinoethyl)morpholine-4-<sup>15</sup><i>N</i>"},
    };
    ExpectLabelledNamesReadBack(cases);
    ExpectRefused({
        "Cc1ccc(cc1)C(C)[13CH3]",  // one of propan-2-yl's alike ends: no locant found (1029)
        "[37Cl]c1ccc(Cn2cncn2)cc1",  // a substituted benzyl's compound prefix
        "N#CC(C#N)=[13CH]c1ccccc1",  // after a divalent prefix
    });
}

}  // namespace

namespace {

// An amide whose labels lie in its prefix words is named by its assembly with each word citing
// its own label, as the general assembly cites them: the amide road refused every label but one
// on the amide nitrogen, and the older roads' text then blamed the amide.
TEST_F(SNIsotopeRoundSixTest, AmidesCiteTheLabelsOfTheirPrefixWords)
{
    const snkit::NameCase cases[] = {
        {"CNC(=O)c1ccc([35S](C)(=O)=O)cc1", "4-(methanesulfonyl-<sup>35</sup><i>S</i>)-<i>N</i>-methylbenzamide"},
        {"C[35S](=O)(=O)N1CCC(C(=O)NC2CC2)CC1",
         "<i>N</i>-cyclopropyl-1-(methanesulfonyl-<sup>35</sup><i>S</i>)piperidine-4-carboxamide"},
        {"CC(=O)N[13CH3]", "<i>N</i>-(methyl-<sup>13</sup><i>C</i>)acetamide"},
        {"C[18O]c1cc(Cl)ccc1C(=O)N(C)C",
         "4-chloro-2-(methoxy-<sup>18</sup><i>O</i>)-<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"C[C@H]([15NH2])C(=O)N[C@H](C)c1ccccc1",
         "(<i>S</i>)-2-(amino-<sup>15</sup><i>N</i>)-<i>N</i>-((<i>R</i>)-1-phenylethyl)propanamide"},
        {"[2H][C@@](C)(NC(C)=O)c1ccccc1", "(<i>S</i>)-<i>N</i>-(1-phenylethyl-1-<i>d</i>)acetamide"},
        // Labels on the parent are cited after its suffix, as before.
        {"[2H]C([2H])([2H])C(=O)NC1CCCCC1", "<i>N</i>-cyclohexylacetamide-2,2,2-<i>d</i><sub>3</sub>"},
        // A label in a group on the amide's nitrogen is cited by that group's word.
        {"O=C(NCC[18OH])c1ccccc1", "<i>N</i>-(2-(hydroxy-<sup>18</sup><i>O</i>)ethyl)benzamide"},
    };
    ExpectLabelledNamesReadBack(cases);
    // The amide named but for its label: the refusal says the label stopped it (a deuterium on
    // the amide nitrogen was refused as "an amide nitrogen bonded to hydrogen").
    for (const char* smiles : {"[2H]N(C)C(=O)CSc1ccccc1C#N"})
        EXPECT_EQ(Name(smiles), snkit::Refused("an isotope label in this position")) << smiles;
}

}  // namespace
