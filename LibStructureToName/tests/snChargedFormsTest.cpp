// Charged forms named as IUPAC names them: halogen onium cations with an oxy or amino group on
// the centre, zwitterions of a ring nitrogen cation and an olate, carbenium ions, and charge-separated drawings
// of neutral or mesoionic compounds (a ring N-oxide beside a ring carbanion, a sydnone with its
// anion on a ring nitrogen) redrawn as the compound is named; iminium cations beside ketones and
// on an aldehyde's carbon; ring cations with a carboxylate on their own ring; protonated carbonyl
// groups.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

using snkit::Refused;

class SNChargedFormsTest : public snkit::AssembledNames { };

TEST_F(SNChargedFormsTest, HalogenOniumCentresTakeOneOxyOrAminoGroup)
{
    const Case cases[] = {
        {"CCCCCC#C[I+]OS(=O)(=O)c1ccc(C)cc1", "(hept-1-yn-1-yl)((4-methylbenzene-1-sulfonyl)oxy)iodonium"},
        {"c1ccccc1[I+]OS(=O)(=O)C", "((methanesulfonyl)oxy)(phenyl)iodonium"},
        {"O=S(=O)(N[I+]c1ccccc1)c1ccccn1", "phenyl((pyridine-2-sulfonyl)amino)iodonium"},
        {"c1ccccc1[I+]OC(C)=O", "(acetyloxy)(phenyl)iodonium"},
        {"c1ccccc1[I+]OC", "methoxy(phenyl)iodonium"},
        {"c1ccccc1[I+]NC", "(methylamino)(phenyl)iodonium"},
        // Carbon groups only, as before.
        {"C#C[I+]c1ccccc1", "ethynyl(phenyl)iodonium"},
    };
    ExpectNamesReadBack(cases);
    // Two heteroatom groups on the centre are not an onium cation of this kind.
    EXPECT_EQ(Name("CO[I+]OC"), Refused("a charged iodine atom in this position"));
}

TEST_F(SNChargedFormsTest, ARingNitrogenCationAndAnOlateMakeAZwitterion)
{
    const Case cases[] = {
        {"C[n+]1cccc([O-])c1", "1-methylpyridin-1-ium-3-olate"},
        {"C[n+]1ccc([O-])cc1", "1-methylpyridin-1-ium-4-olate"},
        {"[O-]c1ccc2[n+](C)cccc2c1", "1-methylquinolin-1-ium-6-olate"},
        // Beside the cation, as drawn (the pyridinone's charge-separated form).
        {"C[n+]1ccccc1[O-]", "1-methylpyridin-1-ium-2-olate"},
        {"C[N+]1(C)CCCC1[O-]", "1,1-dimethylpyrrolidin-1-ium-2-olate"},
        // The mesoionic sydnone: its ring oxygen beside the olate carbon is the ring's.
        {"[O-]c1c[n+](-c2ccccc2)no1", "3-phenyl-1,2,3-oxadiazol-3-ium-5-olate"},
        // The cation in a substituent ring: its own "ium" ending in the prefix.
        {"CSC=C([O-])c3cc[n+](Cc4ccc(Cl)cc4)cc3",
         "1-(1-(4-chlorobenzyl)pyridin-1-ium-4-yl)-2-(methylsulfanyl)ethen-1-olate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNChargedFormsTest, IminiumCationsOutrankKetonesAndTakeAnAldehydesCarbon)
{
    const Case cases[] = {
        // The other ketones are oxo prefixes, cited in their own alphabetical place.
        {"CC(=O)C(C)=[N+](C)C", "<i>N</i>,<i>N</i>-dimethyl-3-oxobutan-2-iminium"},
        {"CC(Cl)C(=O)C(C)=[N+](C)C", "4-chloro-<i>N</i>,<i>N</i>-dimethyl-3-oxopentan-2-iminium"},
        {"O=C1CC(=O)CC(=[N+](C)C)C1", "<i>N</i>,<i>N</i>-dimethyl-3,5-dioxocyclohexan-1-iminium"},
        {"O=C1C=CC(=[N+](C)C)C=C1.[Br-]", "<i>N</i>,<i>N</i>-dimethyl-4-oxocyclohexa-2,5-dien-1-iminium bromide"},
        {"CC(=O)CC(=O)CC(C)=[NH2+]", "4,6-dioxoheptan-2-iminium"},
        // On a chain aldehyde's carbon, which keeps locant 1.
        {"CCC=[N+](C)C", "<i>N</i>,<i>N</i>-dimethylpropan-1-iminium"},
        {"C=[N+](C)C", "<i>N</i>,<i>N</i>-dimethylmethaniminium"},
        {"CC=[NH+]C", "<i>N</i>-methylethaniminium"},
        {"CC(=O)CCC=[N+](CC)CC", "<i>N</i>,<i>N</i>-diethyl-4-oxopentan-1-iminium"},
        // An ammonium nitrogen elsewhere is an ammonio prefix, the dication one name.
        {"CC[N+](C)(C)c1ccc(cc1)C(c1ccc(cc1)N(C)C)=C1C=CC(C=C1)=[N+](C)C",
         "4-((4-(dimethylamino)phenyl)(4-(ethyldimethylammonio)phenyl)methylene)-<i>N</i>,<i>N</i>-"
         "dimethylcyclohexa-2,5-dien-1-iminium"},
        {"C[N+](C)(C)CC(=O)CC(C)=[N+](C)C", "<i>N</i>,<i>N</i>-dimethyl-4-oxo-5-(trimethylammonio)pentan-2-iminium"},
        // The nitrogen's groups may hold any group the cation outranks; a hydroxy group on the
        // iminium carbon (a protonated imidic acid) is a 1-hydroxy prefix of the aldehyde's form.
        {"C=CC(O)=[NH+]CN(CC)CC", "<i>N</i>-((diethylamino)methyl)-1-hydroxyprop-2-en-1-iminium"},
        {"CC(O)=[NH+]C", "1-hydroxy-<i>N</i>-methylethan-1-iminium"},
        {"CC(O)=[NH2+]", "1-hydroxyethan-1-iminium"},
        {"CC(C)C=[NH+]CCO", "<i>N</i>-(2-hydroxyethyl)-2-methylpropan-1-iminium"},
    };
    ExpectNamesReadBack(cases);
    // A ketone inside a substituent would be cited out of its prefix's order, a ring's
    // carbaldehyde has no chain locant to give, and an ammonio group whose leading letters another
    // prefix shares could sort otherwise than its stand-in.
    for (const char* smiles : {"CC(=O)CC1CCC(=O)CC1=[N+](C)C", "c1ccccc1C=[N+](C)C", "C[NH+](C)CCC(C)=[N+](C)C"})
        EXPECT_EQ(Name(smiles), Refused("an ammonium or iminium cation in this arrangement")) << smiles;
}

TEST_F(SNChargedFormsTest, ACarboxylateOnTheCationsOwnRingIsItsSuffix)
{
    const Case cases[] = {
        {"C[n+]1cccc(C(=O)[O-])c1", "1-methylpyridin-1-ium-3-carboxylate"},
        {"[O-]C(=O)c1cc[n+](Cc2ccccc2)cc1", "1-benzylpyridin-1-ium-4-carboxylate"},
        {"[O-]C(=O)c1ccc[nH+]c1", "pyridin-1-ium-3-carboxylate"},
        {"C[n+]1cc(Cl)cc(C(=O)[O-])c1", "5-chloro-1-methylpyridin-1-ium-3-carboxylate"},
        {"C[n+]1ccc2ccccc2c1C(=O)[O-]", "2-methylisoquinolin-2-ium-1-carboxylate"},
        {"C[N+]1(C)CCC(C(=O)[O-])CC1", "1,1-dimethylpiperidin-1-ium-4-carboxylate"},
        {"C[n+]1ccn(C)c1C(=O)[O-]", "1,3-dimethyl-1<i>H</i>-imidazol-3-ium-2-carboxylate"},
        {"C[N@+]1(CC)CCC[C@H]1C(=O)[O-]", "(1<i>S</i>,2<i>S</i>)-1-ethyl-1-methylpyrrolidin-1-ium-2-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // Where the cation's name would number its prefixes before the suffix ("1,2-dimethyl...-5-
    // carboxylate" for the 1,6-dimethyl...-3-carboxylate) the inner salt stays refused.
    EXPECT_EQ(Name("Cc1ccc(C(=O)[O-])c[n+]1C"),
              Refused("an ester, anhydride, amide or acid halide in this arrangement"));
}

TEST_F(SNChargedFormsTest, AProtonatedCarbonylIsAnYlideneOxidanium)
{
    const Case cases[] = {
        {"C#CC(=[OH+])C(C)C", "(4-methylpent-1-yn-3-ylidene)oxidanium"},
        {"CC(C)=[OH+].[Cl-]", "(propan-2-ylidene)oxidanium chloride"},
        {"c1ccccc1C(c1ccccc1)=[OH+]", "(diphenylmethylene)oxidanium"},
        // The cation outranks the ketone beside it.
        {"O=C1CCC(=[OH+])CC1", "(4-oxocyclohexylidene)oxidanium"},
        {"CC(=[OH+])OC", "(1-methoxyethylidene)oxidanium"},
    };
    ExpectNamesReadBack(cases);
    // A ring oxygen cation is the ring's (pyrylium), not this one.
    EXPECT_EQ(Name("C1=CC=[O+]C=C1").find("oxidanium"), std::string::npos);
}

TEST_F(SNChargedFormsTest, ACarbonCationAloneIsACarbeniumIon)
{
    const Case cases[] = {
        {"CC[CH+]C", "butan-2-ylium"},
        {"C[C+](C)C", "2-methylpropan-2-ylium"},
        {"[CH3+]", "methylium"},
        {"C[CH2+]", "ethylium"},
        {"c1ccccc1[C+](c1ccccc1)c1ccccc1", "triphenylmethylium"},
        {"C1CC1[CH+]C", "1-cyclopropylethylium"},
        // Numeral stems keep the locant form, which the reader takes.
        {"CCCC[CH2+]", "pentan-1-ylium"},
        {"CC[C@H](C)[CH+]C", "(<i>R</i>)-3-methylpentan-2-ylium"},
    };
    ExpectNamesReadBack(cases);
    // A chain with a double bond, a ring cation, a heteroatom on the centre, a second charge.
    for (const char* smiles : {"C=CC[CH+]C", "[CH+]1CCCCC1", "C[C+](C)O", "C[CH+]CC[O-]"})
        EXPECT_NE(Name(smiles).rfind("%Failure%", 0), std::string::npos) << smiles;
}

TEST_F(SNChargedFormsTest, ChargeSeparatedDrawingsAreNamedAsTheCompoundTheyStandFor)
{
    const Case drawn[] = {
        // O=N(+)-C(-) in a ring: the ring N-oxide.
        {"CCC1=C[N+](=O)[C-](C)C=C1", "5-ethyl-2-methylpyridine 1-oxide"},
        // An aromatic ring on the carbanion does not stand in the way.
        {"C9=C[N+](=O)[C-](c1ccccc1)C=C9", "2-phenylpyridine 1-oxide"},
        // A sydnone drawn with its anion on the ring nitrogen beside the cation.
        {"[N+]1(=CC(=O)O[N-]1)c2ccc(cc2)C(=O)C", "3-(4-acetylphenyl)-1,2,3-oxadiazol-3-ium-5-olate"},
        // The same two drawn in other atom orders with delocalised ring bonds: one name each.
        {"c1(c[n+](=O)[c-](cc1)C)CC", "5-ethyl-2-methylpyridine 1-oxide"},
        {"C(=O)(c1ccc(-[n+]2[n-]oc(c2)=O)cc1)C", "3-(4-acetylphenyl)-1,2,3-oxadiazol-3-ium-5-olate"},
    };
    Expect(drawn);
    // Each name reads back to the drawing it was redrawn as (the same compound by its InChI).
    const Case redrawn[] = {
        {"CCc1ccc(C)[n+]([O-])c1", "5-ethyl-2-methylpyridine 1-oxide"},
        {"[O-][n+]1ccccc1-c1ccccc1", "2-phenylpyridine 1-oxide"},
        {"[O-]c1c[n+](-c2ccc(C(C)=O)cc2)no1", "3-(4-acetylphenyl)-1,2,3-oxadiazol-3-ium-5-olate"},
    };
    ExpectTableNamesRead(redrawn);
    // A mesoionic ring with no such path keeps its refusal.
    EXPECT_EQ(Name("[N+]2(=Nc1nonc1[N-]2)c3c(cc(cc3)C)C"),
              snkit::Failure("This structure cannot be named yet: a ring with charges of both signs on its atoms "
                             "(a mesoionic or charge-separated ring)"));
}

}  // namespace

namespace {

TEST_F(SNChargedFormsTest, AnImidicAcidsAnionTakesTheImidateWord)
{
    const Case cases[] = {
        {"CC([O-])=Nc1ccccc1.[Na+]", "sodium <i>N</i>-phenylethanimidate"},
        {"CC([O-])=N.[Na+]", "sodium ethanimidate"},
        {"[O-]C(c1ccccc1)=NC.[K+]", "potassium <i>N</i>-methylbenzenecarboximidate"},
        {"C=C(Br)C([O-])=Nc1ccc([N+](=O)[O-])cc1", "2-bromo-<i>N</i>-(4-nitrophenyl)prop-2-enimidate"},
        // The imino nitrogen's configuration, as the amidine standing in for the acid cites it.
        {"C/C([O-])=N/c1ccccc1.[Na+]", "sodium (<i>Z</i>)-<i>N</i>-phenylethanimidate"},
        // Carbamimidic acid's anion: N the amino nitrogen, N' the imino one, as its esters.
        {"NC([O-])=Nc1ccccc1.[Na+]", "sodium <i>N</i>'-phenylcarbamimidate"},
        {"CN(C)C([O-])=N.[Na+]", "sodium <i>N</i>,<i>N</i>-dimethylcarbamimidate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNChargedFormsTest, ACationInAGroupOfASeniorRingCationIsItsIumYlPrefix)
{
    const Case cases[] = {
        // The pyridinium ring is senior to the pyrrolidinium (more ring atoms), whose cation is the
        // prefix of the carbamoyl group; the oxime's descriptor stays in front.
        {"C[n+]1cccc(C(=O)NCCC[N+]2(C)CCCC2)c1",
         "1-methyl-3-((3-(1-methylpyrrolidin-1-ium-1-yl)propyl)carbamoyl)pyridin-1-ium"},
        {"C[n+]1cc(C(=O)NCCC[N+]2(C)CCCC2)ccc1/C=N/O",
         "(<i>E</i>)-2-((hydroxyimino)methyl)-1-methyl-5-((3-(1-methylpyrrolidin-1-ium-1-yl)propyl)carbamoyl)"
         "pyridin-1-ium"},
        // As many ring atoms: the mancude ring before the saturated one.
        {"CC[n+]1ccccc1C(=O)NCCC[N+]1(C)CCCCC1",
         "1-ethyl-2-((3-(1-methylpiperidin-1-ium-1-yl)propyl)carbamoyl)pyridin-1-ium"},
        // An open-chain ammonium cation, a chain junior to the ring: its ammonio prefix.
        {"C[n+]1cccc(C(=O)NCCC[N+](C)(C)C)c1", "1-methyl-3-((3-(trimethylammonio)propyl)carbamoyl)pyridin-1-ium"},
        {"C[n+]1cccc(CCC[N+](C)(C)C)c1", "1-methyl-3-(3-(trimethylammonio)propyl)pyridin-1-ium"},
        {"C[n+]1cccc(CC[N+](C)(C)CC)c1", "3-(2-(ethyldimethylammonio)ethyl)-1-methylpyridin-1-ium"},
        // Beside an anion, senior to every cation, a ring cation is the anion's prefix.
        {"[O-]C(=O)CCC[N+]1(C)CCCC1", "4-(1-methylpyrrolidin-1-ium-1-yl)butanoate"},
        // The group's link is the branch towards the anion, even where the other group is longer.
        {"CCCCCCCCCC[N+]1(CC(=O)[O-])CCCC1", "2-(1-decylpyrrolidin-1-ium-1-yl)ethanoate"},
        {"[O-]S(=O)(=O)CCC[n+]1ccccc1", "3-(pyridin-1-ium-1-yl)propane-1-sulfonate"},
    };
    ExpectNamesReadBack(cases);
    // Two alike cationic groups are not one prefix's stand-in.
    EXPECT_NE(Name("O=C([O-])C(C[n+]1ccccc1)c1ccccc1"), "2,3-di(pyridin-1-ium-1-yl)propanoate");
    // A seven-membered ring cation is the senior one; the other ring's cation is a prefix of the
    // acyl group, whose word its inner salt's name gives.
    const Case acyl[] = {
        {"CC[n+]1ccccc1C(=O)NCCC[N+]1(C)CCCCCC1",
         "1-(3-((1-ethylpyridin-1-ium-2-carbonyl)amino)propyl)-1-methylazepan-1-ium"},
        {"O=C(C[n+]1ccccc1)c1ccc(C(=O)C[n+]2ccc(C)cc2)cc1",
         "4-methyl-1-(2-oxo-2-(4-(2-(pyridin-1-ium-1-yl)acetyl)phenyl)ethyl)pyridin-1-ium"},
        {"C[n+]1ccccc1C(=O)C[n+]1ccccc1", "1-methyl-2-(2-(pyridin-1-ium-1-yl)acetyl)pyridin-1-ium"},
        {"CCCCCCCCCCCC[n+]1ccc(C(=O)/C(=N\\O)[n+]2ccccc2)cc1",
         "(<i>E</i>)-1-dodecyl-4-(2-(hydroxyimino)-2-(pyridin-1-ium-1-yl)acetyl)pyridin-1-ium"},
    };
    ExpectNamesReadBack(acyl);
}

// A fused ring's cationic nitrogen in a group cites its charge in the prefix, as a monocycle's
// does; its N-oxide keeps the oxido prefix on the uncharged stem. The carbamic acids were once
// named with the charge left out.
TEST_F(SNChargedFormsTest, AFusedRingCationInAGroupIsItsIumYlPrefix)
{
    const Case cases[] = {
        {"C[n+]1c(C=CNC(=O)O)ccc2ccccc21", "(2-(1-methylquinolin-1-ium-2-yl)ethenyl)carbamic acid"},
        {"O=C(O)NC=C[n+]1cccc2ccccc21", "(2-(quinolin-1-ium-1-yl)ethenyl)carbamic acid"},
        {"Cc1cc2ccccc2c[n+]1CC(O)c1ccc(N=C=O)c(C(O)C[n+]2cc3ccccc3cc2C)c1",
         "2-(2-hydroxy-2-(3-(1-hydroxy-2-(3-methylisoquinolin-2-ium-2-yl)ethyl)-4-isocyanatophenyl)ethyl)-3-"
         "methylisoquinolin-2-ium"},
        {"Cc1ccc(NC=CC2=[N+](C)c3ccccc3C2(C)C)cc1NC=CC1=[N+](C)c2ccccc2C1(C)C",
         "1,3,3-trimethyl-2-(2-((2-methyl-5-((2-(1,3,3-trimethyl-3<i>H</i>-indol-1-ium-2-yl)ethenyl)amino)phenyl)"
         "amino)ethenyl)-3<i>H</i>-indol-1-ium"},
        {"C[n+]1ccc(C2OC(c3cc[n+](C)c4ccccc34)C(O)C(O)C2O)c2ccccc21",
         "4,4'-(3,4,5-trihydroxyoxane-2,6-diyl)bis(1-methylquinolin-1-ium)"},
        {"CC(=O)c1cc[n+]([O-])c2ccccc12", "1-(1-oxidoquinolin-4-yl)ethan-1-one"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
