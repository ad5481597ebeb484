// Acid halides, acyl azides and carboxylate anions and salts named by the full-name assembly
// with their kind filed: the acyl word from the acid, then the halide class words counted over
// the groups; the anion's word, citing its descriptors and the prefixes of amides and esters
// beside it, with the cations' words in front. The names the older road wrote stay as they were.

#include "snTestKit.h"

#include <utility>

namespace {

class SNHalidesAndSaltsAssemblyTest : public snkit::AssembledNames { };

TEST_F(SNHalidesAndSaltsAssemblyTest, TheAcylWordTakesTheHalideClassWords)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)Cl", "acetyl chloride"},
        {"O=C(Cl)c1ccccc1", "benzoyl chloride"},
        {"O=C(Cl)c1cccc2ccccc12", "1-naphthoyl chloride"},
        // Two groups: one class word, multiplied.
        {"O=C(Cl)CCC(=O)Cl", "butanedioyl dichloride"},
        {"O=C(Cl)C(=O)Cl", "ethanedioyl dichloride"},
        // Ring acids take the carbonyl word.
        {"O=C(Cl)c1ccco1", "furan-2-carbonyl chloride"},
        {"O=C(Cl)c1ccncc1", "pyridine-4-carbonyl chloride"},
        // Of the retained acid words only formic, acetic, benzoic and the naphthoic acids give
        // the acyl word, and a prefix on the acid's carbons makes it systematic.
        {"CCCC(=O)Cl", "butanoyl chloride"},
        {"C=CC(=O)Cl", "prop-2-enoyl chloride"},
        {"C#CC(=O)Cl", "prop-2-ynoyl chloride"},
        {"ClC(=O)C(Cl)(Cl)Cl", "trichloroethanoyl chloride"},
        {"Cc1ccccc1C(=O)Cl", "2-methylbenzoyl chloride"},
        // Acyl azides are pseudohalides.
        {"CC(=O)N=[N+]=[N-]", "acetyl azide"},
        {"O=C(N=[N+]=[N-])c1ccccc1", "benzoyl azide"},
    };
    Expect(cases);
}

TEST_F(SNHalidesAndSaltsAssemblyTest, MultipliedAcylHalidesReadBackToEveryUnitsHalide)
{
    // After a plain "di" the class word counts every unit's halide; enclosed with the unit's
    // locants, each unit keeps its own word; either reads as one halide on every unit.
    const snkit::NameCase cases[] = {
        {"ClC(=O)CCOCCC(Cl)=O", "3,3'-oxydipropanoyl dichloride"},
        {"ClC(=O)CCc1ccc(CCC(Cl)=O)cc1", "3,3'-(1,4-phenylene)dipropanoyl dichloride"},
        {"[N-]=[N+]=NC(=O)CCOCCC(=O)N=[N+]=[N-]", "3,3'-oxydipropanoyl diazide"},
        {"ClC(=O)c1cc(C(Cl)=O)cc(Oc2cc(C(Cl)=O)cc(C(Cl)=O)c2)c1", "5,5'-oxydi(benzene-1,3-dicarbonyl dichloride)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHalidesAndSaltsAssemblyTest, DescriptorsAreCitedByTheAssembly)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](Cl)C(=O)Cl", "(<i>S</i>)-2-chloropropanoyl chloride"},
        // A retained word stating the configuration is no acyl word here: fumaroyl, cinnamoyl.
        {"ClC(=O)/C=C/C(=O)Cl", "(<i>E</i>)-but-2-enedioyl dichloride"},
        {"ClC(=O)/C=C/c1ccccc1", "(<i>E</i>)-3-phenylprop-2-enoyl chloride"},
    };
    Expect(cases);
}

TEST_F(SNHalidesAndSaltsAssemblyTest, HalidesTheAssemblyRanksApartKeepTheirAcidsWord)
{
    const snkit::NameCase cases[] = {
        // Unlike halogens rank apart, but the acid's acyl word takes both class words.
        {"O=C(Br)c1ccc(C(=O)Cl)cc1", "benzene-1,4-dicarbonyl bromide chloride"},
        {"[N-]=[N+]=NC(=O)CCC(=O)Cl", "butanedioyl azide chloride"},
        // A ring's and a chain's halide: the chain's is a halo-oxo prefix.
        {"O=C(Cl)Cc1cccc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)benzoyl chloride"},
        // An amide beside it is junior: its amino and oxo prefixes.
        {"NC(=O)CCC(=O)Cl", "4-amino-4-oxobutanoyl chloride"},
        // A label on a retained acyl word's carbonyl carbon: the acyl carbon is its locant 1.
        {"C[13C](=O)Cl", "acetyl-1-<sup>13</sup><i>C</i> chloride"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Cl", "O=C(Cl)CCC(=O)Cl", "O=C(N=[N+]=[N-])c1ccccc1", "C[C@H](Cl)C(=O)Cl",
                    "O=C(Br)c1ccc(C(=O)Cl)cc1", "[N-]=[N+]=NC(=O)CCC(=O)Cl"});
}

TEST_F(SNHalidesAndSaltsAssemblyTest, CarboxylatesTakeTheAssemblysAnionWordAndTheCationsInFront)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)[O-]", "acetate"},
        {"CC(=O)[O-].[Na+]", "sodium acetate"},
        {"CC(=O)[O-].[NH4+]", "ammonium acetate"},
        {"O=C([O-])c1ccccc1.[Li+]", "lithium benzoate"},
        // One cation for each acid group: alike ones multiplied, unlike ones in order.
        {"O=C([O-])CCC(=O)[O-].[Na+].[Na+]", "disodium succinate"},
        {"O=C([O-])C(=O)[O-].[K+].[Na+]", "potassium sodium oxalate"},
        // A retained word that covers the acid's carbons takes no prefixes of them.
        {"CC(C)(C)C(=O)[O-].[Na+]", "sodium pivalate"},
        {"Oc1ccccc1C(=O)[O-].[Na+]", "sodium 2-hydroxybenzoate"},
        // An amide beside it is the acid's carbamoyl prefix, an amino acid's anion its own word.
        {"[Na+].NC(=O)c1ccc(cc1)C(=O)[O-]", "sodium 4-carbamoylbenzoate"},
        {"NCC(=O)[O-].[Na+]", "sodium glycinate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)[O-].[Na+]", "O=C([O-])CCC(=O)[O-].[Na+].[Na+]", "CC(C)(C)C(=O)[O-].[Na+]"});
}

TEST_F(SNHalidesAndSaltsAssemblyTest, SaltsWithDescriptorsOrAmidesBesideCiteThemInTheAnionsWord)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](Cl)C(=O)[O-].[Na+]", "sodium (<i>S</i>)-2-chloropropanoate"},
        {"C[C@@H](O)C(=O)[O-].[K+]", "potassium (<i>R</i>)-2-hydroxypropanoate"},
        // A retained word stating the configuration cites none.
        {"[O-]C(=O)/C=C/C(=O)[O-].[Na+].[Na+]", "disodium fumarate"},
        // Amides beside the anion are its prefixes: on a chain its amino and oxo prefixes.
        {"NC(=O)CCC(=O)[O-].[Na+]", "sodium 4-amino-4-oxobutanoate"},
        {"CC(=O)NCC(=O)[O-].[Na+]", "sodium <i>N</i>-acetylglycinate"},
        {"NC(=O)c1ccc(cc1)[C@@H](C)C(=O)[O-].[Na+]", "sodium (<i>R</i>)-2-(4-carbamoylphenyl)propanoate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"C[C@H](Cl)C(=O)[O-].[Na+]", "NC(=O)CCC(=O)[O-].[Na+]", "NC(=O)c1ccc(cc1)[C@@H](C)C(=O)[O-].[Na+]"});
}

TEST_F(SNHalidesAndSaltsAssemblyTest, HalfEsterSaltsCiteTheEsterAsThePrefixOfTheAnion)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)CCC(=O)[O-].[Na+]", "sodium 4-ethoxy-4-oxobutanoate"},
        {"CCOC(=O)CC(=O)[O-].[K+]", "potassium 3-ethoxy-3-oxopropanoate"},
        {"CCOC(=O)CCC(=O)[O-]", "4-ethoxy-4-oxobutanoate"},
        // On a ring the ester is an alkoxycarbonyl prefix; an ester of the acid's hydroxy group
        // is its acyloxy prefix.
        {"CCOC(=O)c1ccc(cc1)C(=O)[O-].[Na+]", "sodium 4-(ethoxycarbonyl)benzoate"},
        {"CC(=O)Oc1ccccc1C(=O)[O-].[Na+]", "sodium 2-(acetyloxy)benzoate"},
        {"COC(=O)C[C@H](C)C(=O)[O-].[Na+]", "sodium (<i>S</i>)-4-methoxy-2-methyl-4-oxobutanoate"},
        // The ester group's own descriptor: the assembly cites it in front of the anion's word.
        {"CC[C@H](C)OC(=O)CC(=O)[O-].[Na+]", "sodium (<i>S</i>)-3-<i>sec</i>-butoxy-3-oxopropanoate"},
        // Amides beside them are prefixes of the anion too.
        {"CCOC(=O)c1cc(C(N)=O)cc(c1)C(=O)[O-].[Na+]", "sodium 3-carbamoyl-5-(ethoxycarbonyl)benzoate"},
        {"CCOC(=O)CCCC(NC(C)=O)C(=O)[O-].[Na+]", "sodium 2-acetamido-6-ethoxy-6-oxohexanoate"},
        // Of aspartic acid the retained name, its ester group located.
        {"CCOC(=O)CC(NC(C)=O)C(=O)[O-].[Na+]", "sodium 4-ethyl <i>N</i>-acetyl-<i>DL</i>-aspartate"},
    };
    Expect(cases);
    // Counter-ions that do not balance the anions are refused by the salt steps; an acid group
    // left free is a hydrogen of the salt name instead.
    EXPECT_EQ(Name("CCOC(=O)CCC(=O)[O-].[Na+].[Na+]"),
              snkit::Refused("ions whose charges do not balance beside an ion whose word does not state its charge"));
    EXPECT_EQ(Name("OC(=O)CCC(=O)[O-].[Na+]"), "sodium hydrogen succinate");
    EXPECT_EQ(Name("CCOC(=O)CC(C(=O)O)CC(=O)[O-].[Na+]"), "sodium hydrogen 2-(2-ethoxy-2-oxoethyl)butanedioate");
    ExpectReadBack({"CCOC(=O)CCC(=O)[O-].[Na+]", "CCOC(=O)c1ccc(cc1)C(=O)[O-].[Na+]", "CC(=O)Oc1ccccc1C(=O)[O-].[Na+]",
                    "COC(=O)C[C@H](C)C(=O)[O-].[Na+]", "CCOC(=O)c1cc(C(N)=O)cc(c1)C(=O)[O-].[Na+]",
                    "CC[C@H](C)OC(=O)CC(=O)[O-].[Na+]", "CCOC(=O)CC(C(=O)O)CC(=O)[O-].[Na+]"});
}

TEST_F(SNHalidesAndSaltsAssemblyTest, AComponentCitesItsDescriptorsInItsOwnWord)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](Cl)C[O-].[Na+]", "sodium (<i>S</i>)-2-chloropropan-1-olate"},
        // After another anion's word, in alphabetical order (locants not counted): one
        // descriptor stays in its word, several stand in front of the whole name, where the
        // reader takes them.
        {"C[C@H](Cl)C[O-].[Cl-].[Ti+2]", "titanium(II) chloride (<i>S</i>)-2-chloropropan-1-olate"},
        {"C/C=C(/[C@H](C)OC)\\[O-].[Cl-].[Cl-].[Cl-].[Ti+4]",
         "(<i>S</i>,<i>Z</i>)-titanium(IV) trichloride 4-methoxypent-2-en-3-olate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"C[C@H](Cl)C[O-].[Na+]", "C[C@H](Cl)C[O-].[Cl-].[Ti+2]", "C/C=C(/[C@H](C)OC)\\[O-].[Cl-].[Cl-].[Cl-].[Ti+4]"});
}

// A charge beside esters and amides that is neither a carboxylate nor a counter-ion: the refusal
// names the group that holds it, else the charged element.
TEST_F(SNHalidesAndSaltsAssemblyTest, OtherChargesBesideEstersAndAmidesAreRefusedByTheirGroup)
{
    const std::pair<const char*, const char*> cases[] = {
        {"COC(=O)CC=[N+]([O-])OC", "a nitronic ester group"},
        {"CC(=O)NCCSS(=O)(=O)[O-].[Na+]", "a sulfur acid anion"},
        {"COC(=O)CCC([O-])=NC", "an alcoholate, enolate or imidate anion"},
        {"CC(=O)NCC[PH+]=S", "a charged phosphorus atom"},
    };
    for (const auto& [smiles, what] : cases)
        EXPECT_EQ(
            Name(smiles),
            snkit::Refused(std::string(what) +
                           " beside an ester, amide or acid salt that is neither its carboxylate nor a counter-ion"))
            << smiles;
}

}  // namespace
