// Stereoisomers of structures named when drawn flat: each takes a name that carries its
// descriptors, and the name reads back to it.

#include "snTestKit.h"

namespace {

class SNStereoWiderSetTest : public snkit::AssembledNames { };

// Multiplied N-substituted amides whose units differ by descriptors: the acids' descriptors in
// front at primed locants, N-groups that differ by theirs cited in front at N and N', the R group
// at the unprimed nitrogen and the acids' primes following it.
TEST_F(SNStereoWiderSetTest, MultipliedAmidesWhoseUnitsDifferByDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C\\C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</"
         "i>'-(1,4-phenylene)bis((<i>Z</i>)-but-2-enamide)"},
        {"C/C=C/C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</"
         "i>'-(1,4-phenylene)bis((<i>E</i>)-but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>S</i>)-<i>sec</"
         "i>-butyl)but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@H](C)CC)cc1)[C@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>R</i>)-<i>sec</"
         "i>-butyl)but-2-enamide)"},
        // Both differ: the N-groups choose which unit is primed.
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@H](C)CC)cc1)[C@@H](C)CC",
         "(2<i>E</i>,2'<i>Z</i>)-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</"
         "i>,<i>N</i>'-(1,4-phenylene)bis(but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</"
         "i>,<i>N</i>'-(1,4-phenylene)bis(but-2-enamide)"},
        // Acids without descriptors: a bare unit word takes "di".
        {"CC(=O)N(c1ccc(N(C(C)=O)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</"
         "i>'-(1,4-phenylene)diacetamide"},
        // An acid with prefixes: the N-group's word in the unit takes its descriptor in place.
        {"CC[C@H](C)N(C(=O)[C@H](C)Cl)c1ccc(N(C(=O)[C@@H](C)Cl)[C@@H](C)CC)cc1",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>S</i>)-<i>sec</"
         "i>-butyl)-2-chloropropanamide)"},
        {"C/C=C/C(=O)N(CCN(C(=O)/C=C\\C)[C@@H](C)CC)[C@H](C)CC",
         "(2<i>E</i>,2'<i>Z</i>)-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</"
         "i>,<i>N</i>'-(ethane-1,2-diyl)bis(but-2-enamide)"},
        // Units alike with their descriptors keep them within the unit, as before.
        {"C/C=C/C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@@H](C)CC",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>S</i>,<i>E</i>)-<i>N</i>-(<i>sec</i>-butyl)but-2-enamide)"},
    };
    ExpectNamesReadBack(cases);
}

// Sulfoxides: a sulfur pseudo-asymmetric between groups alike but for their descriptors stands
// before its prefix as a true centre would, a double bond of the sulfinyl prefix's acid takes its
// locant beside the sulfur's descriptor, and a ring sulfur paired with a ring carbon, both r or s,
// cites both at their locants.
TEST_F(SNStereoWiderSetTest, SulfoxidesWithPseudoAsymmetricSulfursAndAlkenylPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CC[C@@H](C)[S@](=O)[C@@H](C)CC", "(<i>R</i>)-2-((<i>r</i>)-((2<i>S</i>)-butane-2-sulfinyl))butane"},
        {"CC[C@@H](C)[S@@](=O)[C@@H](C)CC", "(<i>R</i>)-2-((<i>s</i>)-((2<i>S</i>)-butane-2-sulfinyl))butane"},
        {"C/C=C/[S@](=O)[C@H](C)CC", "(<i>R</i>)-2-((<i>R</i>)-((1<i>E</i>)-prop-1-ene-1-sulfinyl))butane"},
        {"C/C=C/[S@@](=O)[C@@H](C)CC", "(<i>S</i>)-2-((<i>S</i>)-((1<i>E</i>)-prop-1-ene-1-sulfinyl))butane"},
        {"C/C=C/[S@@](=O)[C@H](C)CC", "(<i>R</i>)-2-((<i>S</i>)-((1<i>E</i>)-prop-1-ene-1-sulfinyl))butane"},
        {"C/C=C\\[S@](=O)[C@H](C)CC", "(<i>R</i>)-2-((<i>R</i>)-((1<i>Z</i>)-prop-1-ene-1-sulfinyl))butane"},
        {"C[C@H]1CC[S@](=O)CC1", "(1<i>r</i>,4<i>r</i>)-4-methylthiane 1-oxide"},
        {"C[C@H]1CC[S@@](=O)CC1", "(1<i>s</i>,4<i>s</i>)-4-methylthiane 1-oxide"},
        {"C[C@H]1C[S@](=O)C1", "(1<i>r</i>,3<i>r</i>)-3-methylthietane 1-oxide"},
        {"O[C@H]1CC[S@](=O)CC1", "(1<i>r</i>,4<i>r</i>)-thian-4-ol 1-oxide"},
        // No pseudo-asymmetric sulfur between alike groups, and a lone alkenyl prefix, as before.
        {"CC[C@H](C)[S@](=O)[C@@H](C)CC", "(<i>S</i>)-2-((<i>S</i>)-butane-2-sulfinyl)butane"},
        {"C/C=C/[S@](=O)c1ccccc1", "(<i>S</i>,<i>E</i>)-(prop-1-ene-1-sulfinyl)benzene"},
    };
    ExpectNamesReadBack(cases);
}

// Diamides whose ring carbons under the amide groups are pseudo-asymmetric in the diacid but true
// centres through the N-groups' descriptors: the molecule's own are cited at the acid's locants.
TEST_F(SNStereoWiderSetTest, DiamideRingCarbonsMadeCentresByTheirNGroups)
{
    const snkit::NameCase cases[] = {
        {"CC[C@H](C)NC(=O)[C@H]1CC[C@@H](C(=O)N[C@@H](C)CC)CC1",
         "(1<i>R</i>,4<i>R</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis((<i>S</i>)-<i>sec</"
         "i>-butyl)cyclohexane-1,4-dicarboxamide"},
        {"CC[C@H](C)NC(=O)[C@H]1CC[C@H](C(=O)N[C@@H](C)CC)CC1",
         "(1<i>S</i>,4<i>S</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis((<i>S</i>)-<i>sec</"
         "i>-butyl)cyclohexane-1,4-dicarboxamide"},
        {"CC[C@@H](C)NC(=O)[C@@H]1CC[C@H](C(=O)N[C@H](C)CC)CC1",
         "(1<i>S</i>,4<i>S</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis((<i>R</i>)-<i>sec</"
         "i>-butyl)cyclohexane-1,4-dicarboxamide"},
        // Groups that differ by their descriptors: the (R) group at N1.
        {"CC[C@@H](C)NC(=O)[C@H]1CC[C@@H](C(=O)N[C@@H](C)CC)CC1",
         "(1<i>R</i>,4<i>S</i>)-<i>N</i><sup>1</sup>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i><sup>4</sup>-((<i>S</"
         "i>)-<i>sec</i>-butyl)cyclohexane-1,4-dicarboxamide"},
        {"CC[C@@H](C)NC(=O)[C@H]1CC[C@H](C(=O)N[C@@H](C)CC)CC1",
         "(1<i>S</i>,4<i>R</i>)-<i>N</i><sup>1</sup>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i><sup>4</sup>-((<i>S</"
         "i>)-<i>sec</i>-butyl)cyclohexane-1,4-dicarboxamide"},
        {"CC[C@H](C)NC(=O)[C@H]1C[C@@H](C(=O)N[C@@H](C)CC)C1",
         "(1<i>R</i>,3<i>R</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-bis((<i>S</i>)-<i>sec</"
         "i>-butyl)cyclobutane-1,3-dicarboxamide"},
        // Flat N-groups leave the ring pair r or s, named from the diacid as before.
        {"CNC(=O)[C@H]1CC[C@@H](C(=O)NC)CC1",
         "(1<i>s</i>,4<i>s</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-dimethylcyclohexane-1,4-dicarboxamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
