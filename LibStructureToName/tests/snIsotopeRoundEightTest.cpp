// Isotope labels of the eighth round: counted tritium labels, labelled hydrogens no descriptor
// cites, names of the roads before the general assembly that cite every label, and lone labelled
// halogens cited at their prefix. Each name reads back to the labelled molecule.

#include "snTestKit.h"

#include <string>

namespace {

class SNIsotopeRoundEightTest : public snkit::AssembledNames {
protected:
    // Each molecule is refused, with whatever text.
    static void ExpectEachRefused(std::initializer_list<const char*> molecules)
    {
        for (const char* smiles : molecules)
            EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " gave " << Name(smiles);
    }
};

// Several tritium labels are counted as deuterium labels are ("-12,13-t2"); the name was refused
// though the reader takes the count.
TEST_F(SNIsotopeRoundEightTest, CountedTritiumLabelsAreWritten)
{
    const snkit::NameCase cases[] = {
        {"[3H]C(CCCCCCCCCCC(=O)O)[C@@]([3H])(O)CCCCC",
         "(13<i>S</i>)-13-hydroxyoctadecanoic-12,13-<i>t</i><sub>2</sub> acid"},
        {"CC([3H])([3H])C(=O)O", "propionic-2,2-<i>t</i><sub>2</sub> acid"},
        {"[3H]C(CC(=O)O)C([3H])CC", "hexanoic-3,4-<i>t</i><sub>2</sub> acid"},
        {"[3H]C([3H])([3H])c1ccccc1", "(methyl-<i>t</i><sub>3</sub>)benzene"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A labelled halogen on a ring beside a group a road before the general assembly names (a
// guanidine, an ester) was refused though its prefix is the one word of its element: the prefix
// takes the label after it, as the general assembly writes it.
TEST_F(SNIsotopeRoundEightTest, LoneHalogenLabelsAreCitedAtTheirPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC(N)=NCc1ccc([125I])cc1", "2-(4-(iodo-<sup>125</sup><i>I</i>)benzyl)guanidine"},
        {"O=C(O[C@H]1CN2CCC1CC2)[C@](O)(c1ccccc1)c1ccc([125I])cc1",
         "(<i>R</i>)-1-azabicyclo[2.2.2]octan-3-yl (<i>S</i>)-2-hydroxy-2-(4-(iodo-<sup>125</sup><i>I</i>)phenyl)-2-"
         "phenylethanoate"},
        {"CC(=O)OCc1ccc([18F])cc1", "4-(fluoro-<sup>18</sup><i>F</i>)benzyl acetate"},
        // The general assembly's prefix of a prefix ("benzene-1-sulfonyl").
        {"CC1(C)[C@H]2C[C@H](NS(=O)(=O)c3ccc([125I])cc3)[C@@H](CC=CCCCC(=O)O)[C@@H]1C2",
         "7-((1<i>S</i>,2<i>S</i>,3<i>S</i>,5<i>R</i>)-3-((4-(iodo-<sup>125</sup><i>I</"
         "i>)benzene-1-sulfonyl)amino)-6,6-"
         "dimethylbicyclo[3.1.1]heptan-2-yl)hept-5-enoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Two atoms of the element, one labelled, leave the prefix's word ambiguous; a halogen on an
    // acyl carbon is an acid halide's word.
    ExpectEachRefused({"NC(N)=NCc1ccc([125I])cc1I", "NC(N)=NCc1ccc(cc1)C(=O)[36Cl]",
                       // A word that cites its prefix's label too ("(fluoro-18F)benzyl-18F").
                       "Nc1nc(SCc2ccc([18F])cc2)ns1"});
}

// A road before the general assembly that names a copy of a molecule with labelled hydrogens
// (the acid of an acylamino acid, a urea's aryl groups) counted those hydrogens as no atoms, and
// the name was refused with the internal atom count ("Diff: -3"): the molecule is now refused
// for its label, or named without one.
TEST_F(SNIsotopeRoundEightTest, UncitedLabelledHydrogensCountAsTheirAtoms)
{
    const snkit::NameCase cases[] = {
        // The ester assembly names the molecule, the acylated residue's ester an acyloxy prefix,
        // the labelled acetyl group an amino prefix's word with its descriptor.
        {"[3H]C([3H])([3H])C(=O)N[C@H](C(=O)O[C@H](/C=C/C=C\\C=C\\C(=O)OC)[C@]1(C)CO1)[C@@H](C)c1ccccc1",
         "methyl "
         "(2<i>E</i>,4<i>Z</i>,6<i>E</i>,8<i>R</i>)-8-(((2<i>S</i>,3<i>S</i>)-2-((acetyl-2,2,2-<i>t</i><sub>3</sub>)"
         "amino)-3-phenylbutanoyl)oxy)-8-((<i>S</i>)-2-methyloxiran-2-yl)octa-2,4,6-trienoate"},
        {"CC(=O)N[C@H](C(=O)O[C@H](/C=C/C=C\\C=C\\C(=O)OC)[C@]1(C)CO1)[C@@H](C)c1ccccc1",
         "methyl "
         "(2<i>E</i>,4<i>Z</i>,6<i>E</i>,8<i>R</i>)-8-(((2<i>S</i>,3<i>S</i>)-2-acetamido-3-phenylbutanoyl)oxy)-8-"
         "((<i>S</i>)-2-methyloxiran-2-yl)octa-2,4,6-trienoate"},
        {"[3H]c1cc(C#N)cc(O)c1NC(=O)Nc1c([3H])cccc1Br",
         "%Failure%: \"This structure cannot be named yet: an isotope label in this position\" in GetName()"},
        // Since named: the ester's methyl word cites its hydrogens.
        {"[2H]C([2H])([2H])OC(=O)c1ccccc1", "methyl-<i>d</i><sub>3</sub> benzoate"},
    };
    Expect(cases);
}

// A road before the general assembly whose words cite every label through their own
// descriptors ("-8-t" of a prefix, "-15N" after the name) was refused for holding labels at all;
// a road that splices a descriptor into a word, or puts one before a word the reader does not
// take it at, is still refused.
TEST_F(SNIsotopeRoundEightTest, RoadNamesCitingEveryLabelAreKept)
{
    const snkit::NameCase cases[] = {
        {"[3H]C(O)CCCC/C=C/CC1OC1/C=C/C(O)C/C=C/CCCC(=O)OC",
         "methyl (5<i>E</i>,9<i>E</i>)-8-hydroxy-10-(3-((<i>E</i>)-8-hydroxyoct-2-en-1-yl-8-<i>t</i>)oxiran-2-yl)deca-"
         "5,9-dienoate"},
        {"[2H]c1ccccc1C=C(C(=O)OCC)C(=O)OCC", "diethyl ((phenyl-2-<i>d</i>)methylene)propanedioate"},
        {"[15N]#CCO", "2-hydroxyethanenitrile-<sup>15</sup><i>N</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    ExpectEachRefused({
        "[2H]C(Br)CS(=O)(=O)O",  // "2-bromoethan-2-de-1-sulfonic acid"
        "[2H]C(CCCCC)CCCCCCS",  // "dodecan-7-de-1-thiol"
        "[2H]CC(=O)OOC(C)=O",  // "acetic acetic-2-d peroxyanhydride" is not read
        "O[18O]C1CCCCO1",  // the peroxide's word drops the label
    });
}

// An isocyano group's labelled nitrogen is a one-atom prefix too ("(isocyano-15N)methane"); a
// second nitrogen leaves the word ambiguous.
TEST_F(SNIsotopeRoundEightTest, LoneIsocyanoLabelsAreCitedAtTheirPrefix)
{
    const snkit::NameCase cases[] = {
        {"[C-]#[15N+]C", "(isocyano-<sup>15</sup><i>N</i>)methane"},
        {"[C-]#[15N+]c1cccc(C(=O)OCCC)c1", "propyl 3-(isocyano-<sup>15</sup><i>N</i>)benzoate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    ExpectEachRefused({"[C-]#[15N+]c1ccc(N)cc1"});
}

}  // namespace
