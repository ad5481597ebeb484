// Salts of thiocyanic acid and the ester and acid-derivative arrangements left from earlier rounds.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterLeftoversTest : public snkit::AssembledNames { };

TEST_F(SNEsterLeftoversTest, ThiocyanicAcidWithABaseAndThiocyanateIons)
{
    const Case cases[] = {
        // The acid beside a base, drawn either way round, is its salt (NCI 2107).
        {"NC(N)=N.SC#N", "guanidine thiocyanate"},
        {"N#CS.NC(N)=N", "guanidine thiocyanate"},
        {"CN.SC#N", "methanamine thiocyanate"},
        // The anion, whose two ligands differ, with organic and metal cations.
        {"NC(N)=[NH2+].[S-]C#N", "guanidinium thiocyanate"},
        {"C[NH3+].[S-]C#N", "methanaminium thiocyanate"},
        {"[Na+].[S-]C#N", "sodium thiocyanate"},
        {"[K+].[S-]C#N", "potassium thiocyanate"},
    };
    Expect(cases);
    ExpectReadBack({"NC(N)=N.SC#N", "CN.SC#N", "NC(N)=[NH2+].[S-]C#N", "C[NH3+].[S-]C#N", "[Na+].[S-]C#N"});
    // Two bases to one acid, and a cation that cannot take the proton, are adducts of the acid; a
    // thiocyanate ester beside the base is no salt: its components are named apart.
    const Case adducts[] = {
        {"CN.CN.SC#N", "methanamine compound with thiocyanic acid (2:1)"},
        {"C[N+](C)(C)C.SC#N", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium compound with thiocyanic acid (1:1)"},
        {"C[n+]1ccccc1.N#CO", "1-methylpyridin-1-ium compound with cyanic acid (1:1)"},
        {"CSC#N.CN", "methanamine compound with thiocyanatomethane (1:1)"},
        // The acids alone, and their iso forms.
        {"SC#N", "thiocyanic acid"},
        {"OC#N", "cyanic acid"},
        {"N=C=S", "isothiocyanic acid"},
        {"N=C=O", "isocyanic acid"},
    };
    Expect(adducts);
    ExpectReadBack({"CN.CN.SC#N", "C[N+](C)(C)C.SC#N", "C[n+]1ccccc1.N#CO", "SC#N", "OC#N", "N=C=S", "N=C=O"});
}

TEST_F(SNEsterLeftoversTest, HydroperoxyPrefixesBesideSeniorGroups)
{
    const Case cases[] = {
        {"OOC1CCC(C(=O)O)CC1", "4-hydroperoxycyclohexane-1-carboxylic acid"},
        {"OOC1CCC(C(=O)OC)CC1", "methyl 4-hydroperoxycyclohexane-1-carboxylate"},
        {"OOC1CCC(C(=O)O)C(C)C1", "4-hydroperoxy-2-methylcyclohexane-1-carboxylic acid"},
        {"OOCCC(=O)O", "3-hydroperoxypropanoic acid"},
        {"CC(C)(OO)CCO", "3-hydroperoxy-3-methylbutan-1-ol"},
        // NCI 2945.
        {"COC(=O)C1(C)CCCC2(C)C1CC(OO)c1ccccc12",
         "methyl 9-hydroperoxy-1,4a-dimethyl-1,2,3,4,4a,9,10,10a-octahydrophenanthrene-1-carboxylate"},
        // A plain group keeps the class name.
        {"OOC(C)(C)c1ccccc1", "2-phenylpropan-2-yl hydroperoxide"},
    };
    Expect(cases);
    ExpectReadBack({"OOC1CCC(C(=O)O)CC1", "OOC1CCC(C(=O)OC)CC1", "OOC1CCC(C(=O)O)C(C)C1", "OOCCC(=O)O", "CC(C)(OO)CCO",
                    "COC(=O)C1(C)CCCC2(C)C1CC(OO)c1ccccc12"});
    // Where an ethyl prefix would stand between chloro and hydroperoxy, or a chlorine is already
    // present, another halogen stands in (fluoro); where a prefix stands between each halogen and
    // hydroperoxy (formyl), the hydroperoxy prefix moves to its own place among the copy's.
    const Case standIns[] = {
        {"OOC1CCC(C(=O)O)C(CC)C1", "2-ethyl-4-hydroperoxycyclohexane-1-carboxylic acid"},
        {"OOC1CCC(C(=O)O)C(Cl)C1", "2-chloro-4-hydroperoxycyclohexane-1-carboxylic acid"},
        {"OOC1CC(C=O)C(O)C(C(=O)O)C1", "3-formyl-5-hydroperoxy-2-hydroxycyclohexane-1-carboxylic acid"},
    };
    Expect(standIns);
    ExpectReadBack({"OOC1CCC(C(=O)O)C(CC)C1", "OOC1CCC(C(=O)O)C(Cl)C1", "OOC1CC(C=O)C(O)C(C(=O)O)C1"});
    // Where the numbering turns on the order of the prefixes (2 and 4 of a pentan-3-ol), the
    // stand-in's order would give the peroxy group the lower locant: refused.
    EXPECT_EQ(Name("COOC(C)C(O)C(C)C"),
              snkit::Failure("This structure cannot be named yet: a peroxide with these groups"));
}

TEST_F(SNEsterLeftoversTest, SeveralHydroperoxidesAreHydroperoxyPrefixes)
{
    const Case cases[] = {
        // Alone on their parent, and beside a senior group, multiplied where they share a level.
        {"OOC1CCCCC1OO", "1,2-dihydroperoxycyclohexane"},
        {"OOCC(OO)COO", "1,2,3-trihydroperoxypropane"},
        {"OOc1ccc(OO)cc1C(=O)O", "2,5-dihydroperoxybenzoic acid"},
        {"Cc1ncc(OO)c2cc(OO)c(=O)oc12", "3,5-dihydroperoxy-8-methyl-2<i>H</i>-pyrano[2,3-<i>c</i>]pyridin-2-one"},
        // Each level its own prefix; the other stand-ins keep their order to it.
        {"N#CC1=C(N)Oc2n[nH]c(OO)c2C1c1ccc(OO)cc1",
         "6-amino-3-hydroperoxy-4-(4-hydroperoxyphenyl)-2,4-dihydropyrano[2,3-<i>c</i>]pyrazole-5-carbonitrile"},
        // A stand-in leading a multiplied compound prefix counts once in each group.
        {"OOCc1ccc(COO)cc1", "1,4-bis(hydroperoxymethyl)benzene"},
        {"OOCC(COO)(COO)COO", "1,3-dihydroperoxy-2,2-bis(hydroperoxymethyl)propane"},
        // An ethyl prefix between chloro and hydroperoxy: fluoro stands in.
        {"OOC1CC(CC)C(OO)CC1", "2-ethyl-1,4-dihydroperoxycyclohexane"},
        {"OO[C@H]1CCCC[C@H]1OO", "(1<i>R</i>,2<i>S</i>)-1,2-dihydroperoxycyclohexane"},
        {"OO[C@@H]1CCCC[C@H]1OO", "(1<i>R</i>,2<i>R</i>)-1,2-dihydroperoxycyclohexane"},
    };
    ExpectNamesReadBack(cases);
    // Beside an oxime, which outranks them, and whose carbonyl copy would not cite them itself.
    const Case besideOximes[] = {
        {"CON=C1CCCCC1OO", "2-hydroperoxycyclohexan-1-one <i>O</i>-methyl oxime"},
        {"Cc1cc(Cl)ccc1CON=C1CCCCC1OO", "2-hydroperoxycyclohexan-1-one <i>O</i>-(4-chloro-2-methylbenzyl) oxime"},
        {"C/C(=N\\OC)C(C)OO", "(<i>E</i>)-3-hydroperoxybutan-2-one <i>O</i>-methyl oxime"},
        {"OOc1ccc(C=NO)cc1", "4-hydroperoxybenzaldehyde oxime"},
    };
    ExpectNamesReadBack(besideOximes);
    // A hydroperoxide beside a dialkyl peroxide is not of this form.
    EXPECT_EQ(Name("COOCCOO").rfind("%Failure%", 0), 0U);
}

TEST_F(SNEsterLeftoversTest, NitroAndOximeGroupsOfCarbazatesAndXanthatesBesideAmmonium)
{
    const Case cases[] = {
        // A nitro group in either group of a carbazate is its nitro prefix.
        {"CC(=O)NNC(=O)Oc1ccc([N+](=O)[O-])cc1", "4-nitrophenyl 2-acetylhydrazine-1-carboxylate"},
        {"CCCCC(CC)COC(=O)NN=Cc1ccc([N+](=O)[O-])cc1", "2-ethylhexyl 2-(4-nitrobenzylidene)hydrazine-1-carboxylate"},
        // So is an oxime its hydroxyimino prefix.
        {"COC(=O)NNC(=O)CC(C)=NO", "methyl 2-(3-(hydroxyimino)butanoyl)hydrazine-1-carboxylate"},
        {"CC(=NO)c1ccc(OC(=O)NNC(C)=O)cc1", "4-(1-(hydroxyimino)ethyl)phenyl 2-acetylhydrazine-1-carboxylate"},
        // An ammonium cation outranks the xanthate, its ((methylsulfanyl)carbonothioyl)oxy prefix.
        {"CSC(=S)Oc1cnc([NH+]2CCOCC2)o1", "4-(5-(((methylsulfanyl)carbonothioyl)oxy)oxazol-2-yl)morpholin-4-ium"},
        {"CSC(=S)OCC[N+](C)(C)C",
         "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-2-(((methylsulfanyl)carbonothioyl)oxy)ethan-1-aminium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEsterLeftoversTest, XanthicAcidEstersWhoseGroupsHoldRingAminesAndAmides)
{
    // The groups rank below the acid where the thionoester in its place is named as the ester.
    const Case cases[] = {
        {"Nc1nc(C(OC(=S)S)c2ccccc2F)cs1",
         "<i>O</i>-((2-aminothiazol-4-yl)(2-fluorophenyl)methyl) <i>S</i>-hydrogen carbonodithioate"},
        {"Nc1ccc(OC(=S)S)cn1", "<i>O</i>-(6-aminopyridin-3-yl) <i>S</i>-hydrogen carbonodithioate"},
        {"SC(=S)OCCNC(C)=O", "<i>O</i>-(2-acetamidoethyl) <i>S</i>-hydrogen carbonodithioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEsterLeftoversTest, AlikeAcylGroupsHoldingAnAcidAreMultipliedUnits)
{
    const Case cases[] = {
        // On a peroxy link (NCI 670), where the peroxyanhydride would read the acid as its own.
        {"OC(=O)CCC(=O)OOC(=O)CCC(O)=O", "4,4'-peroxybis(4-oxobutanoic acid)"},
        {"OC(=O)CC(=O)OOC(=O)CC(O)=O", "3,3'-peroxybis(3-oxopropanoic acid)"},
        // On the two nitrogens of a hydrazine (NCI 3652, 3657).
        {"OC(=O)CCC(=O)NNC(=O)CCC(O)=O", "4,4'-(hydrazine-1,2-diyl)bis(4-oxobutanoic acid)"},
        {"OC(=O)C=CC(=O)NNC(=O)C=CC(O)=O", "4,4'-(hydrazine-1,2-diyl)bis(4-oxobut-2-enoic acid)"},
        {"OC(=O)C(=O)NNC(=O)C(O)=O", "2,2'-(hydrazine-1,2-diyl)bis(2-oxoethanoic acid)"},
        // Acyl groups without an acid keep their names.
        {"CC(=O)OOC(C)=O", "acetic peroxyanhydride"},
        {"O=C(NNC(=O)c1ccccc1)c1ccccc1", "<i>N</i>'-benzoylbenzohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)CCC(=O)OOC(=O)CCC(O)=O", "OC(=O)CC(=O)OOC(=O)CC(O)=O", "OC(=O)CCC(=O)NNC(=O)CCC(O)=O",
                    "OC(=O)C=CC(=O)NNC(=O)C=CC(O)=O", "OC(=O)C(=O)NNC(=O)C(O)=O"});
    // A ring acid's acyl carbon is a formyl group of its unit: it keeps its refusal.
    for (const char* smiles :
         {"OC(=O)c1ccc(cc1)C(=O)NNC(=O)c1ccc(cc1)C(O)=O", "OC(=O)c1ccc(cc1)C(=O)OOC(=O)c1ccc(cc1)C(O)=O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
    // Different halves are no multiplied units: the longer acid is the parent, the other acyl
    // group's acid its carboxy prefix.
    EXPECT_EQ(Name("OC(=O)CCC(=O)NNC(=O)CC(O)=O"), "4-(2-(2-carboxyethanoyl)hydrazinyl)-4-oxobutanoic acid");
    ExpectReadBack({"OC(=O)CCC(=O)NNC(=O)CC(O)=O"});
}

TEST_F(SNEsterLeftoversTest, AlikeCarbonatesOfOnePolyol)
{
    const Case cases[] = {
        // Each carbonate a unit of the multiplied parent: the polyol's group in front, the unit's
        // own word inside the units' name (NCI 558, 2638).
        {"COC(=O)OCC=CCOC(=O)OC", "but-2-ene-1,4-diyl bis(methyl carbonate)"},
        {"COC(=O)OCCOC(=O)OC", "ethane-1,2-diyl bis(methyl carbonate)"},
        {"Clc1cc(Cl)c(OC(=O)OCCOCCOC(=O)Oc2cc(Cl)c(Cl)cc2Cl)cc1Cl",
         "oxybis(ethane-2,1-diyl) bis(2,4,5-trichlorophenyl carbonate)"},
        {"COC(=O)OC1CCC(OC(=O)OC)CC1", "cyclohexane-1,4-diyl bis(methyl carbonate)"},
        {"COC(=O)OCC(OC(=O)OC)COC(=O)OC", "propane-1,2,3-triyl tris(methyl carbonate)"},
        {"CCOC(=O)OC[C@H](C)OC(=O)OCC", "(<i>S</i>)-propane-1,2-diyl bis(ethyl carbonate)"},
        {"COC(=O)OC/C=C/COC(=O)OC", "(<i>E</i>)-but-2-ene-1,4-diyl bis(methyl carbonate)"},
        // A unit's own word cites its descriptors for every unit.
        {"C/C=C/COC(=O)OCCOC(=O)OC/C=C/C", "ethane-1,2-diyl bis((<i>E</i>)-but-2-en-1-yl carbonate)"},
        // One carbonate keeps its functional class name.
        {"COC(=O)OCC", "ethyl methyl carbonate"},
    };
    Expect(cases);
    ExpectReadBack({"COC(=O)OCC=CCOC(=O)OC", "COC(=O)OCCOC(=O)OC",
                    "Clc1cc(Cl)c(OC(=O)OCCOCCOC(=O)Oc2cc(Cl)c(Cl)cc2Cl)cc1Cl", "COC(=O)OC1CCC(OC(=O)OC)CC1",
                    "COC(=O)OCC(OC(=O)OC)COC(=O)OC", "CCOC(=O)OC[C@H](C)OC(=O)OCC", "COC(=O)OC/C=C/COC(=O)OC",
                    "C/C=C/COC(=O)OCCOC(=O)OC/C=C/C"});
    // Unlike groups on the other oxygens (or alike but for their descriptors), and three carbonates
    // in a row, have no name of this form: one carbonate names the molecule, the others are its
    // groups' ((alkoxy)carbonyl)oxy prefixes.
    const Case sideBySide[] = {
        {"COC(=O)OCCOC(=O)OCC", "2-((ethoxycarbonyl)oxy)ethyl methyl carbonate"},
        {"COC(=O)OCCOC(=O)OCCOC(=O)OC", "bis(2-((methoxycarbonyl)oxy)ethyl) carbonate"},
        {"C/C=C/COC(=O)OCCOC(=O)OC/C=C\\C",
         "(<i>E</i>)-but-2-en-1-yl 2-(((((<i>Z</i>)-but-2-en-1-yl)oxy)carbonyl)oxy)ethyl carbonate"},
        // A polyol of several ethers or a sulfide has no multivalent group here either.
        {"COC(=O)OCCOCCOCCOC(=O)OC", "2-(2-(2-((methoxycarbonyl)oxy)ethoxy)ethoxy)ethyl methyl carbonate"},
        {"COC(=O)OCCSCCOC(=O)OC", "2-((2-((methoxycarbonyl)oxy)ethyl)sulfanyl)ethyl methyl carbonate"},
        {"CCCOC(=O)OCCOCCOC(=O)OC(C)C", "2-(2-((isopropoxycarbonyl)oxy)ethoxy)ethyl propyl carbonate"},
        {"C=CCOC(=O)OCC1OCC(OC(=O)OCC=C)C1",
         "prop-2-en-1-yl 5-(((((prop-2-en-1-yl)oxy)carbonyl)oxy)methyl)oxolan-3-yl carbonate"},
    };
    Expect(sideBySide);
    ExpectReadBack({"COC(=O)OCCOC(=O)OCC", "COC(=O)OCCOC(=O)OCCOC(=O)OC", "C/C=C/COC(=O)OCCOC(=O)OC/C=C\\C",
                    "COC(=O)OCCOCCOCCOC(=O)OC", "COC(=O)OCCSCCOC(=O)OC", "CCCOC(=O)OCCOCCOC(=O)OC(C)C",
                    "C=CCOC(=O)OCC1OCC(OC(=O)OCC=C)C1"});
}

}  // namespace
