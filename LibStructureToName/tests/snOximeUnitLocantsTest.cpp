// Oximes of a multiplied parent whose units keep carbonyl groups beside them: the oxime locants
// say which carbonyls became oximes, where "dioxime" alone would be read as both on one unit.

#include "snTestKit.h"

namespace {

class SNOximeUnitLocantsTest : public snkit::AssembledNames { };

TEST_F(SNOximeUnitLocantsTest, MultipliedUnitsWithOxoGroupsCiteTheirOximes)
{
    const snkit::NameCase cases[] = {
        {"O=C(C=NO)c1ccc2c(c1)Oc1cc(C(=O)C=NO)ccc1C21OC(=O)c2ccccc21",
         "2,2'-(3-oxo-3<i>H</i>-spiro[[2]benzofuran-1,9'-xanthene]-3',6'-diyl)bis(2-oxoethanal) 1,1'-dioxime"},
        // Units without other carbonyl groups, and a parent that is not multiplied, need none.
        {"CC(=NO)c1ccc(C(C)=NO)cc1", "1,1'-(1,4-phenylene)di(ethan-1-one) dioxime"},
        {"O=C(C=NO)CCC(=O)C=NO", "2,5-dioxohexanedial dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// A centre on the link makes the copy that cites it substitutive, its second ketone an oxo
// prefix: no "dioxime" fits that name, so the molecule is refused rather than named
// "2-((5R)-...2-(2-oxocyclohexyl)...)cyclohexan-1-one dioxime".
TEST_F(SNOximeUnitLocantsTest, AUnitDescriptorThatUnmultipliesTheCopyRefusesTheDioxime)
{
    EXPECT_EQ(Name("O/N=C1/CCCCC1C1OC[C@@H](O)C(C2CCCC/C2=N/O)O1"), snkit::Refused("an oxime in this arrangement"));
    const snkit::NameCase flat[] = {
        {"O/N=C1/CCCCC1C1OCC(O)C(C2CCCC/C2=N/O)O1",
         "(1<i>Z</i>,1'<i>Z</i>)-2,2'-(5-hydroxy-1,3-dioxane-2,4-diyl)di(cyclohexan-1-one) dioxime"},
    };
    ExpectNamesReadBack(flat);
}

// Alike units told apart by the centres on their link are named apart, one as the other's
// prefix: the copy's primed oxime locants name no unit of that parent ("...pyrrole-2,3-dione
// 3,3'-dioxime" was not read back), so the name is refused; flat, the units are named as before.
TEST_F(SNOximeUnitLocantsTest, PrimedOximeLocantsNeedAParentWithPrimedUnits)
{
    for (const char* smiles : {"CC1=CN([C@H](Br)[C@H](C)N2C=C(C)/C(=N\\O)C2=O)C(=O)/C1=N\\O",
                               "CC1=CN([C@H](C)[C@H](Br)N2C=C(C)/C(=N\\O)C2=O)C(=O)/C1=N/O"})
        EXPECT_NE(Name(smiles).find("Failure"), std::string::npos) << smiles;
    const snkit::NameCase cases[] = {
        {"CC1=CN(C(Br)C(C)N2C=C(C)C(=NO)C2=O)C(=O)C1=NO",
         "1,1'-(1-bromopropane-1,2-diyl)bis(4-methyl-1<i>H</i>-pyrrole-2,3-dione) 3,3'-dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// Oximes of unlike letters on units that a chain link tells apart: the unit at the link's first
// locant is the unprimed one, as the name reader pairs a chain's ends (refused while the reader
// paired a two-carbon link's ends the other way).
TEST_F(SNOximeUnitLocantsTest, LettersOnUnitsOfAChainLinkFollowItsLocants)
{
    const snkit::NameCase cases[] = {
        {"CC1=CN(CC(Cl)(Cl)N2C=C(C)/C(=N\\O)C2=O)C(=O)/C1=N\\O",
         "(3<i>E</i>,3'<i>Z</i>)-1,1'-(1,1-dichloroethane-1,2-diyl)bis(4-methyl-1<i>H</i>-pyrrole-2,3-dione) "
         "3,3'-dioxime"},
        {"CC1=CN(C(C)(C)CN2C=C(C)/C(=N\\O)C2=O)C(=O)/C1=N\\O",
         "(3<i>E</i>,3'<i>Z</i>)-1,1'-(2-methylpropane-1,2-diyl)bis(4-methyl-1<i>H</i>-pyrrole-2,3-dione) "
         "3,3'-dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// A hydroxy group on a ring link numbers the link's word after its free valences, so it must not
// number the units: the Z oxime is the unit at C2, away from the hydroxy group (written E there
// while the link was numbered with its hydroxy group among the units' places).
TEST_F(SNOximeUnitLocantsTest, AHydroxyGroupOnTheLinkDoesNotNumberTheUnits)
{
    const snkit::NameCase cases[] = {
        {"O/N=C1/CCCCC1c1ccc2c(c1)CCc1cc(O)c(C3CCCC/C3=N\\O)cc1-2",
         "(1<i>Z</i>,1'<i>E</i>)-2,2'-(7-hydroxy-9,10-dihydrophenanthrene-2,6-diyl)di(cyclohexan-1-one) dioxime"},
        {"O/N=C1/CCCCC1c1ccc2c(c1)CCc1ccc(C3CCCC/C3=N\\O)cc1-2",
         "(1<i>Z</i>,1'<i>E</i>)-2,2'-(9,10-dihydrophenanthrene-2,6-diyl)di(cyclohexan-1-one) dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// Alike units that the assembly of the carbonyl copy would cite one as the other's acyl prefix
// ("1-(4-(2-oxopropanoyl)phenyl)propane-1,2-dione"): the multiplied name is the parent, with the
// oximes' locants where the units keep other carbonyls, and their letters where drawn.
TEST_F(SNOximeUnitLocantsTest, UnitsTheCopysAssemblyWouldNameApartKeepTheirMultipliedName)
{
    const snkit::NameCase cases[] = {
        {"CC(=NO)C(=O)c1ccc(C(=O)C(C)=NO)cc1", "1,1'-(1,4-phenylene)di(propane-1,2-dione) 2,2'-dioxime"},
        {"O=C(C=NO)c1ccc(C(=O)C=NO)cc1", "2,2'-(1,4-phenylene)bis(2-oxoethanal) 1,1'-dioxime"},
        {"CC(=NO)C(=O)C1C(C(=O)C(C)=NO)C1C(=O)C(C)=NO",
         "1,1',1''-(cyclopropane-1,2,3-triyl)tri(propane-1,2-dione) 2,2',2''-trioxime"},
        // Centres left open on the link and the units take no letters.
        {"ON=C(c1ccccc1)C(O)C1CCCCC1C(O)C(=NO)c1ccccc1",
         "2,2'-(cyclohexane-1,2-diyl)bis(2-hydroxy-1-phenylethan-1-one) dioxime"},
        {"C/C(=N\\O)C(=O)c1cccc(-c2cccc(C(=O)/C(C)=N/O)c2O)c1O",
         "(2<i>E</i>,2'<i>E</i>)-1,1'-(2,2'-dihydroxy-[1,1'-biphenyl]-3,3'-diyl)di(propane-1,2-dione) 2,2'-dioxime"},
        // A ring on the unit takes primes of its own in the name reader before the second unit.
        {"O=C(/C(=N\\O)c1ccccc1)C1OCOC(C(=O)/C(=N\\O)c2ccccc2)OCO1",
         "(2<i>Z</i>,2'<i>Z</i>)-1,1'-(1,3,5,7-tetraoxocane-2,6-diyl)bis(2-phenylethane-1,2-dione) 2,2'-dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// A chain the flat carbonyl copy leaves symmetric, with a centre in one end's prefix word: the
// copy named with that centre numbers from its end, the oximes' letters from the Z oxime's. Where
// the two disagree the word would stand at the other end ("(3Z,...)-1-((2R)-2-chlorocyclohexyl)"
// was read back with the centre beside the Z oxime): refused. Letters alike at both ends agree.
TEST_F(SNOximeUnitLocantsTest, PrefixDescriptorsAndLettersNumberTheChainAlike)
{
    EXPECT_EQ(Name("O/N=C(\\C=C\\C(CC(NO)C1CCCC[C@H]1Cl)=N\\O)CC(NO)C1CCCCC1Cl"),
              snkit::Refused("an oxime in this arrangement"));
    const snkit::NameCase cases[] = {
        {"O/N=C(\\C=C\\C(CC(NO)C1CCCC[C@H]1Cl)=N/O)CC(NO)C1CCCCC1Cl",
         "(3<i>Z</i>,4<i>E</i>,6<i>Z</i>)-1-((2<i>R</i>)-2-chlorocyclohexyl)-8-(2-chlorocyclohexyl)-"
         "1,8-bis(hydroxyamino)oct-4-ene-3,6-dione dioxime"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

// Oxime ethers whose O-substituent joins alike carbonyl units: no one carbonyl compound holds
// them, so the units are imines multiplied on the link's oxy ends.
TEST_F(SNOximeUnitLocantsTest, OximeEthersJoinedByTheirOSubstituentAreImineUnitsOfTheLink)
{
    const snkit::NameCase cases[] = {
        {"C(CCCON=C1CCCCC1)CCON=C1CCCCC1", "<i>N</i>,<i>N</i>'-(hexane-1,6-diylbis(oxy))dicyclohexanimine"},
        {"c1ccc(-c2ccccc2ON=C2CCCCC2)c(ON=C2CCCCC2)c1",
         "<i>N</i>,<i>N</i>'-([1,1'-biphenyl]-2,2'-diylbis(oxy))dicyclohexanimine"},
        {"CC(=NOCCON=C(C)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-(ethane-1,2-diylbis(oxy))bis(1-phenylethan-1-imine)"},
        // A substituted unit is multiplied in its own marks: "diphenylmethanimine" is another imine.
        {"C(CON=Cc1ccccc1)ON=Cc1ccccc1", "<i>N</i>,<i>N</i>'-(ethane-1,2-diylbis(oxy))bis(phenylmethanimine)"},
        {"CCC(C)=NOc1cccc(ON=C(C)CC)c1[N+](=O)[O-]",
         "<i>N</i>,<i>N</i>'-((2-nitro-1,3-phenylene)bis(oxy))bis(butan-2-imine)"},
        {"CC(C)=NOc1cc(ON=C(C)C)cc(ON=C(C)C)c1",
         "<i>N</i>,<i>N</i>',<i>N</i>''-(benzene-1,3,5-triyltris(oxy))tris(propan-2-imine)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike units, or a group on the link that outranks the imines, leave the oxime names.
    for (const char* smiles : {"C(CCCON=C1CCCCC1)CCON=C(C)C", "OC(CON=C1CCCCC1)CON=C1CCCCC1"})
        EXPECT_EQ(Name(smiles).find("imine"), std::string::npos) << smiles;
}
