// Multiplicative names and azo compounds: a many-valent group bonded to each copy of the
// component after it, by whole names and by the bridge pass on hand-made lists.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomToken.h"

#include <string>

namespace {

class MultiplicativeNamesTest : public nomkit::NameTest<NameToStruct> {
protected:
    bool Fails(const std::string& name) { return Smiles(name).substr(0, 1) == "!"; }
};

TEST_F(MultiplicativeNamesTest, AzoWordsJoinTwoCopiesOfTheParentAfterThem)
{
    const Case cases[] = {
        {"azobenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"azomethane", "CN=NC"},
        {"2,2'-azopyridine", "c1ccnc(c1)N=Nc1ccccn1"},
        // Groups in front go on the first copy at their locant, primed locants on the second.
        {"4-aminoazobenzene", "Nc1ccc(cc1)N=Nc1ccccc1"},
        {"2-methylazobenzene", "Cc1ccccc1N=Nc1ccccc1"},
        {"4-(dimethylamino)azobenzene", "CN(C)c1ccc(cc1)N=Nc1ccccc1"},
        {"4,4'-dimethylazobenzene", "Cc1ccc(cc1)N=Nc1ccc(C)cc1"},
        {"4,4'-diaminoazobenzene", "Nc1ccc(cc1)N=Nc1ccc(N)cc1"},
        {"azoxybenzene", "[O-][N+](=Nc1ccccc1)c1ccccc1"},
        // After a group the azo word links it to the parent.
        {"phenylazobenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"(methylazo)benzene", "CN=Nc1ccccc1"},
        {"4-(phenylazo)phenol", "Oc1ccc(cc1)N=Nc1ccccc1"},
        {"1-(phenylazo)-2-naphthol", "Oc1ccc2ccccc2c1N=Nc1ccccc1"},
        {"4-[(4-nitrophenyl)azo]aniline", "Nc1ccc(cc1)N=Nc1ccc(cc1)[N+](=O)[O-]"},
        // With locants in front, before copies that keep their endings, it links them as any
        // linking group does; and so as the centre of a multiplied link.
        {"4,4'-azoxydibenzoic acid", "OC(=O)c1ccc(cc1)N=[N+]([O-])c1ccc(cc1)C(=O)O"},
        {"2,2'-azobis(2-methylpropanenitrile)", "CC(C)(C#N)N=NC(C)(C)C#N"},
        {"4,4'-azobis(4-cyanopentanoic acid)", "CC(CCC(=O)O)(C#N)N=NC(C)(CCC(=O)O)C#N"},
        {"(azoxybis(4,1-phenylene))dimethanol", "OCc1ccc(cc1)N=[N+]([O-])c1ccc(CO)cc1"},
        {"2,2'-((azoxybis(4,1-phenylene))bis(methylene))bis(2-ethylhexanoic acid)",
         "CCCCC(CC)(Cc1ccc(cc1)N=[N+]([O-])c1ccc(cc1)CC(CC)(CCCC)C(=O)O)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    // An ending already on the parent would be copied onto both sides; a lone azo word has no
    // parent at all.
    for (const char* name : {"azobenzene-4-sulfonic acid", "4-azobenzenesulfonic acid", "azo"})
        EXPECT_TRUE(Fails(name)) << name;
}

TEST_F(MultiplicativeNamesTest, AGroupBeforeALinkingSulfurOrNitrogenTakesItsFarEnd)
{
    // On a one-carbon parent too: the group never goes on the parent beside a bare sulfanyl or
    // diazenyl. The name leaves nothing open, so no ambiguity is reported.
    const Case cases[] = {
        {"methylthiomethane", "CSC"},           {"ethylthioethane", "CCSCC"},
        {"phenylthiomethane", "CSc1ccccc1"},    {"methylthiobenzene", "CSc1ccccc1"},
        {"methylthioacetic acid", "CSCC(=O)O"}, {"phenylazomethane", "CN=Nc1ccccc1"},
        {"methylazomethane", "CN=NC"},          {"methylazobenzene", "CN=Nc1ccccc1"},
    };
    for (const Case& c : cases) {
        bool ambiguous = true;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_FALSE(ambiguous) << c.name;
    }
    // The thio of a parent's own word is no linking sulfur.
    EXPECT_EQ(Smiles("4-methylthiophenol"), Expected("Cc1ccc(S)cc1"));
}

TEST_F(MultiplicativeNamesTest, ABridgeBondsEachCopyOfTheComponentAtItsLocant)
{
    const Case cases[] = {
        {"4,4'-methylenedianiline", "Nc1ccc(Cc2ccc(N)cc2)cc1"},
        {"4,4'-methylenediphenol", "Oc1ccc(Cc2ccc(O)cc2)cc1"},
        {"2,2'-methylenediphenol", "Oc1ccccc1Cc1ccccc1O"},
        {"4,4'-ethylenedianiline", "Nc1ccc(CCc2ccc(N)cc2)cc1"},
        {"4,4'-methylenebis(N,N-dimethylaniline)", "CN(C)c1ccc(Cc2ccc(N(C)C)cc2)cc1"},
        // Without locants the copies take the default positions.
        {"methylenedibenzene", "c1ccc(Cc2ccccc2)cc1"},
        {"1,1'-methylenedibenzene", "c1ccc(Cc2ccccc2)cc1"},
        {"methylenebis(benzene)", "c1ccc(Cc2ccccc2)cc1"},
        {"1,2-ethylenedibenzene", "c1ccc(CCc2ccccc2)cc1"},
        // An acyl copy is bonded at its locant; its own carbon keeps the class word's bond.
        {"2,2'-oxydiacetyl dichloride", "O=C(Cl)COCC(=O)Cl"},
        {"3,3'-(1,4-phenylene)dipropanoyl dichloride", "O=C(Cl)CCc1ccc(CCC(=O)Cl)cc1"},
        {"2,2'-sulfanediyldiacetyl dicyanide", "N#CC(=O)CSCC(=O)C#N"},
        // Names the bridge must leave alone.
        {"ethylenediamine", "NCCN"},
        {"N,N'-dimethylethylenediamine", "CNCCNC"},
        {"methylene dichloride", "ClCCl"},
        {"ethylene glycol", "OCCO"},
    };
    Check(std::begin(cases), std::end(cases));
    // A pyridine nitrogen has no bond to spare for the bridge: refused, not drawn as a
    // dihydropyridine.
    EXPECT_EQ(Smiles("1,1'-ethylenedipyridine"), "!No such locant: Could not identify locant '1'");
}

TEST_F(MultiplicativeNamesTest, ACopyThatIsARingAssemblyKeepsItsOwnPrimes)
{
    // The first copy's locants stand as written; the later copies' carry the unit's primes past
    // the first's ("2''''" is the second terphenyl's middle ring).
    const Case cases[] = {
        {"2',2''''-oxydi(1,1':4',1''-terphenyl)", "c1ccc(-c2ccc(-c3ccccc3)cc2Oc2cc(-c3ccccc3)ccc2-c2ccccc2)cc1"},
        {"2,2''''-oxydi(1,1':4',1''-terphenyl)", "c1ccc(-c2ccc(-c3ccccc3)cc2Oc2ccccc2-c2ccc(-c3ccccc3)cc2)cc1"},
        {"2',2'''-oxydi(1,1'-biphenyl)", "c1ccc(-c2ccccc2Oc2ccccc2-c2ccccc2)cc1"},
        {"4,4''-methylenedi(1,1'-biphenyl)", "c1ccc(-c2ccc(Cc3ccc(-c4ccccc4)cc3)cc2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A group's atoms on a ring copy hold no primes of the copies: the oxides' primed locants name
// the second and third copies' nitrogens (the third's had been read on the first copy's methyl).
TEST_F(MultiplicativeNamesTest, GroupsOfRingCopiesLeaveTheCopiesTheirPrimes)
{
    const Case cases[] = {
        {"3,3',3''-methanetriyltris(6-methylpyridine) 1,1',1''-trioxide",
         "Cc1ccc(C(c2ccc(C)[n+]([O-])c2)c2ccc(C)[n+]([O-])c2)c[n+]1[O-]"},
        {"3,3',3''-methanetriyltris(6-methylpyridine) 1''-oxide", "Cc1ccc(C(c2ccc(C)nc2)c2ccc(C)[n+]([O-])c2)cn1"},
        {"3,3'-methylenebis(6-methylpyridine) 1,1'-dioxide", "Cc1ccc(Cc2ccc(C)[n+]([O-])c2)c[n+]1[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(MultiplicativeNamesTest, BridgesThatCarryGroupsOrSpanSeveralAtoms)
{
    const Case cases[] = {
        {"1,1'-methylenebis(4-methoxybenzene)", "COc1ccc(Cc2ccc(OC)cc2)cc1"},
        {"2,2'-methylenebis(4-chlorophenol)", "Oc1ccc(Cl)cc1Cc1cc(Cl)ccc1O"},
        {"4,4'-methylenedibenzoic acid", "OC(=O)c1ccc(Cc2ccc(C(=O)O)cc2)cc1"},
        {"3,3'-methylenedipyridine", "c1cncc(Cc2cccnc2)c1"},
        {"1,1'-(methoxymethylene)dibenzene", "COC(c1ccccc1)c1ccccc1"},
        {"1,1',1''-(methoxymethanetriyl)tribenzene", "COC(c1ccccc1)(c1ccccc1)c1ccccc1"},
        {"1,1'-(1-chloroethane-1,2-diyl)dibenzene", "ClC(Cc1ccccc1)c1ccccc1"},
        {"1,1'-(ethyne-1,2-diyl)di(cyclopentan-1-ol)", "OC1(C#CC2(O)CCCC2)CCCC1"},
        {"1,1'-(2,2,2-trichloroethane-1,1-diyl)bis(4-chlorobenzene)", "Clc1ccc(C(c2ccc(Cl)cc2)C(Cl)(Cl)Cl)cc1"},
        {"4,4'-(propane-2,2-diyl)diphenol", "CC(C)(c1ccc(O)cc1)c1ccc(O)cc1"},
        // Counted groups on the one-carbon bridge stay on it.
        {"1,1'-(dichloromethylene)dibenzene", "ClC(Cl)(c1ccccc1)c1ccccc1"},
        {"1,1'-(difluoromethylene)bis(4-methylbenzene)", "Cc1ccc(C(F)(F)c2ccc(C)cc2)cc1"},
        {"1,1'-(diphenylmethylene)dibenzene", "c1ccc(C(c2ccccc2)(c2ccccc2)c2ccccc2)cc1"},
        {"(dichloromethylene)cyclohexane", "ClC(Cl)=C1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Without locants the bridge goes on the component's own parent, never on a group the
// component carries: the methyls of "dimethylamine" or "4-methylphenol" are no link places.
TEST_F(MultiplicativeNamesTest, AnUnlocatedBridgeBondsTheParentNotItsGroups)
{
    const Case cases[] = {
        {"ethylenebis(dimethylamine)", "CN(C)CCN(C)C"},
        {"ethylenebis(methylamine)", "CNCCNC"},
        {"methylenebis(diethylamine)", "CCN(CC)CN(CC)CC"},
        {"methylenebis(cyclohexane)", "C1CCC(CC1)CC1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
    // The ring places differ: the first free one, and the reader says it chose.
    bool ambiguous = false;
    EXPECT_EQ(Smiles("methylenebis(4-methylphenol)", &ambiguous), Expected("Cc1ccc(O)c(Cc2cc(C)ccc2O)c1"));
    EXPECT_TRUE(ambiguous);
}

TEST_F(MultiplicativeNamesTest, NitrogenLinksJoinTheCopies)
{
    const Case cases[] = {
        {"2,2'-azanediyldiethanol", "OCCNCCO"},
        {"4,4'-azanediyldibenzoic acid", "OC(=O)c1ccc(Nc2ccc(cc2)C(=O)O)cc1"},
        {"2,2',2''-nitrilotriethanol", "OCCN(CCO)CCO"},
        {"nitrilotriacetic acid", "OC(=O)CN(CC(=O)O)CC(=O)O"},
        {"2,2',2'',2'''-(ethane-1,2-diyldinitrilo)tetraacetic acid", "OC(=O)CN(CC(=O)O)CCN(CC(=O)O)CC(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(MultiplicativeNamesTest, OxyBeforeACountedComponentLinksTheCopies)
{
    const Case cases[] = {
        {"oxydibenzene", "c1ccc(Oc2ccccc2)cc1"},
        {"1,1'-oxydibenzene", "c1ccc(Oc2ccccc2)cc1"},
        {"oxybis(benzene)", "c1ccc(Oc2ccccc2)cc1"},
        {"1,1'-oxydicyclohexane", "C1CCC(OC2CCCCC2)CC1"},
        {"4,4'-oxydibenzoic acid", "OC(=O)c1ccc(Oc2ccc(C(=O)O)cc2)cc1"},
        {"2,2'-oxydiethanol", "OCCOCCO"},
        {"oxydiacetic acid", "OC(=O)COCC(=O)O"},
        {"2,2'-oxydiacetic acid", "OC(=O)COCC(=O)O"},
        // A bracketed bridge built from a chain and its multiplied oxygens.
        {"1,1'-[ethane-1,2-diylbis(oxy)]dibenzene", "c1ccc(OCCOc2ccccc2)cc1"},
        {"1,1'-[methylenebis(oxy)]dibenzene", "c1ccc(OCOc2ccccc2)cc1"},
        {"1,1'-[propane-1,3-diylbis(oxy)]bis(4-methylbenzene)", "Cc1ccc(OCCCOc2ccc(C)cc2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // One copy leaves the oxygen with nothing to link; a group before it keeps it a linking oxygen.
    EXPECT_TRUE(Fails("oxybenzene"));
    EXPECT_EQ(Smiles("phenoxybenzene"), Expected("c1ccc(Oc2ccccc2)cc1"));
}

// A two-ended group of a multiplicative prefix followed by class words: each end takes one
// ("carbonylbis(4,1-phenylene) diacetate", as our namer writes it).
TEST_F(MultiplicativeNamesTest, ClassWordsOnTheEndsOfAMultipliedBridge)
{
    const Case cases[] = {
        {"carbonylbis(4,1-phenylene) diacetate", "CC(=O)Oc1ccc(cc1)C(=O)c1ccc(OC(C)=O)cc1"},
        {"carbonyldi-4,1-phenylene diacetate", "CC(=O)Oc1ccc(cc1)C(=O)c1ccc(OC(C)=O)cc1"},
        {"oxybis(4,1-phenylene) diacetate", "CC(=O)Oc1ccc(cc1)Oc1ccc(OC(C)=O)cc1"},
        {"methylenebis(4,1-phenylene) diisocyanate", "O=C=Nc1ccc(cc1)Cc1ccc(cc1)N=C=O"},
        {"oxybis(ethane-2,1-diyl) diacetate", "CC(=O)OCCOCCOC(C)=O"},
        {"oxybis(methylene) dichloride", "ClCOCCl"},
        // The sulfur centre reads as an acid word first: the acetates after it keep their ends.
        {"sulfonylbis(4,1-phenylene) diacetate", "CC(=O)Oc1ccc(cc1)S(=O)(=O)c1ccc(OC(C)=O)cc1"},
        {"sulfinylbis(4,1-phenylene) diacetate", "CC(=O)Oc1ccc(cc1)S(=O)c1ccc(OC(C)=O)cc1"},
        {"sulfonylbis(ethane-2,1-diyl) diacetate", "CC(=O)OCCS(=O)(=O)CCOC(C)=O"},
        // The unit's first locant is the end on the centre; locants before the centre that name
        // that end say it again (they had put two more acetates on the chain).
        {"oxybis(propane-2,1-diyl) diacetate", "CC(COC(C)=O)OC(C)COC(C)=O"},
        {"oxybis(propane-1,2-diyl) diacetate", "CC(COCC(C)OC(C)=O)OC(C)=O"},
        {"2,2'-oxybis(propane-2,1-diyl) diacetate", "CC(COC(C)=O)OC(C)COC(C)=O"},
        {"2,2'-oxybis(ethane-2,1-diyl) diacetate", "CC(=O)OCCOCCOC(C)=O"},
        {"2,2'-oxybis(ethane-2,1-diyl) dichloride", "ClCCOCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
    // Locants before the centre that name the unit's other end contradict it.
    EXPECT_TRUE(Fails("1,1'-oxybis(propane-2,1-diyl)"));
}

// A unit of two components with unlike ends joins the centre on its first component, at the atom
// of the first locant: the carbonyl had gone on the oxygen of "4,1-phenyleneoxy".
TEST_F(MultiplicativeNamesTest, AUnitOfTwoComponentsJoinsTheCentreOnItsFirst)
{
    const Case cases[] = {
        {"4,4'-[sulfonylbis(4,1-phenyleneoxy)]dianiline", "Nc1ccc(Oc2ccc(cc2)S(=O)(=O)c2ccc(Oc3ccc(N)cc3)cc2)cc1"},
        {"4,4'-[propane-2,2-diylbis(4,1-phenyleneoxy)]dianiline",
         "CC(C)(c1ccc(Oc2ccc(N)cc2)cc1)c1ccc(Oc2ccc(N)cc2)cc1"},
        {"2,2'-[oxybis(ethane-2,1-diyloxy)]diethanol", "OCCOCCOCCOCCO"},
        {"1,1'-[oxybis(4,1-phenylenesulfanediyl)]dibenzene", "c1ccc(Sc2ccc(Oc3ccc(Sc4ccccc4)cc3)cc2)cc1"},
        {"1,1'-[sulfanediylbis(ethane-2,1-diyloxy)]dibenzene", "c1ccc(OCCSCCOc2ccccc2)cc1"},
        // Both components of a unit chained from two bridges are its own: the centre still goes
        // on the first ("ethane-2,1-diyl"), as our namer writes it.
        {"6,6'-(oxybis(ethane-2,1-diylsulfanediyl))bis(1,3,5-triazine-2,4-diamine)",
         "NC1=NC(=NC(=N1)SCCOCCSC2=NC(=NC(=N2)N)N)N"},
        {"1,1'-[oxybis(ethane-2,1-diylsulfanediyl)]dibenzene", "c1ccc(SCCOCCSc2ccccc2)cc1"},
        {"2,2'-[oxybis(ethane-2,1-diylsulfanediyl)]diacetic acid", "OC(=O)CSCCOCCSCC(O)=O"},
        // "methylene" in a chained unit is -CH2-, never =CH2 on the sulfur after it.
        {"1,1'-[oxybis(methylenesulfanediyl)]dibenzene", "c1ccccc1SCOCSc1ccccc1"},
        // An unlike chain end before its ether oxygen: the first locant is the end at the centre
        // ("propane-1,2-diyloxy": the centre on C1, the benzene's oxygen on C2), as in
        // "sulfanediylbis(propane-1,2-diylsulfanediyl)".
        {"1,1'-(oxybis(propane-1,2-diyloxy))dibenzene", "CC(Oc1ccccc1)COCC(C)Oc1ccccc1"},
        {"1,1'-(oxybis(propane-2,1-diyloxy))dibenzene", "CC(COc1ccccc1)OC(C)COc1ccccc1"},
        {"1,1'-(sulfanediylbis(propane-1,2-diylsulfanediyl))dibenzene", "CC(Sc1ccccc1)CSCC(C)Sc1ccccc1"},
        {"2,2'-[oxybis(methylenesulfanediyl)]diacetic acid", "OC(=O)CSCOCSCC(O)=O"},
        {"(methylenesulfanediyl)dibenzene", "c1ccccc1CSc1ccccc1"},
        // A multiplied one-atom unit between a two-ended centre and the parents.
        {"2,2'-[ethane-1,2-diylbis(oxy)]diethanol", "OCCOCCOCCO"},
        {"6,6'-[ethane-1,2-diylbis(sulfanediyl)]bis(1,3,5-triazine-2,4-diamine)", "Nc1nc(N)nc(SCCSc2nc(N)nc(N)n2)n1"},
    };
    Check(std::begin(cases), std::end(cases));
    // One component whose two unlike ends are both its parent's: its first locant joins the
    // centre, on a ring nitrogen or a carbon alike.
    const Case oneComponent[] = {
        {"1,1'-[carbonylbis(piperidine-1,4-diyl)]dibenzene", "O=C(N1CCC(CC1)c1ccccc1)N1CCC(CC1)c1ccccc1"},
        {"1,1'-(methylenebis(piperidine-4,1-diyl))dibenzene", "C(C1CCN(CC1)c1ccccc1)C1CCN(CC1)c1ccccc1"},
        {"1,1'-(methylenebis(piperidine-4,1-diyl))di(ethan-1-one)", "CC(=O)N1CCC(CC2CCN(CC2)C(C)=O)CC1"},
        {"1,1'-((ethyne-1,2-diyl)bis(1H-indole-3,1-diyl))di(ethan-1-one)",
         "CC(=O)n1cc(C#Cc2cn(C(C)=O)c3ccccc23)c2ccccc21"},
        {"1,1'-((E)-ethene-1,2-diylbis(1H-indole-3,1-diyl))di(ethan-1-one)",
         "CC(=O)n1cc(/C=C/c2cn(C(C)=O)c3ccccc23)c2ccccc21"},
        {"1,1'-(methylenebis(morpholine-2,4-diyl))dibenzene", "C(C1CN(CCO1)c1ccccc1)C1CN(CCO1)c1ccccc1"},
    };
    Check(std::begin(oneComponent), std::end(oneComponent));
    // "methyleneoxy" is no =CH2 on an oxygen: refused while its chaining is not built.
    EXPECT_TRUE(Fails("1,1'-[oxybis(methyleneoxy)]dibenzene"));
}

// A unit of two alike atoms ("ethane-1,2-diyl") joins the centre at its first locant as a longer
// chain does, so a group on one of its ends says which: the chlorinated carbon had gone to the
// parent whichever way the locants ran.
TEST_F(MultiplicativeNamesTest, ATwoCarbonUnitJoinsTheCentreAtItsFirstLocant)
{
    const Case cases[] = {
        {"1,1'-(oxybis(1-chloroethane-1,2-diyl))di(pyridin-1-ium)", "ClC(C[n+]1ccccc1)OC(Cl)C[n+]1ccccc1"},
        {"1,1'-(oxybis(1-chloroethane-2,1-diyl))di(pyridin-1-ium)", "ClC([n+]1ccccc1)COCC(Cl)[n+]1ccccc1"},
        {"1,1'-(oxybis(2-chloroethane-1,2-diyl))di(pyridin-1-ium)", "ClC([n+]1ccccc1)COCC(Cl)[n+]1ccccc1"},
        {"2,2'-(sulfanediylbis(1-chloroethane-1,2-diyl))di(isoquinolin-2-ium)",
         "ClC(C[n+]1ccc2ccccc2c1)SC(Cl)C[n+]1ccc2ccccc2c1"},
        {"4,4'-((1,4-phenylene)bis(1-chloroethane-1,2-diyl))dipyridine", "ClC(Cc1ccncc1)c1ccc(C(Cl)Cc2ccncc2)cc1"},
        {"4,4'-((1,4-phenylene)bis(1-chloroethane-2,1-diyl))dipyridine", "ClC(c1ccncc1)Cc1ccc(CC(Cl)c2ccncc2)cc1"},
        // The same order on the first component of a chained unit and on a longer chain.
        {"1,1'-(oxybis(1-chloroethane-2,1-diyloxy))dibenzene", "ClC(Oc1ccccc1)COCC(Cl)Oc1ccccc1"},
        {"1,1'-(oxybis(1-chloropropane-1,3-diyl))di(pyridin-1-ium)", "ClC(OC(Cl)CC[n+]1ccccc1)CC[n+]1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(MultiplicativeNamesTest, AnAzoleNitrogenTakesTheLinkInPlaceOfItsHydrogen)
{
    const Case cases[] = {
        {"1,1'-carbonyldiimidazole", "O=C(n1ccnc1)n1ccnc1"},
        {"1,1'-carbonylbis(1H-imidazole)", "O=C(n1ccnc1)n1ccnc1"},
        {"1,1'-thiocarbonyldiimidazole", "S=C(n1ccnc1)n1ccnc1"},
        {"1,1'-carbonyldipyrrole", "O=C(n1cccc1)n1cccc1"},
        {"1,1'-carbonylbis(1,2,4-triazole)", "O=C(n1cncn1)n1cncn1"},
        {"1,1'-carbonyldibenzimidazole", "O=C(n1cnc2ccccc21)n1cnc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
    // A pyridine nitrogen has no hydrogen to give; the link would need a charge.
    EXPECT_TRUE(Fails("1,1'-carbonyldipyridine"));
}

TEST_F(MultiplicativeNamesTest, SulfurBridgesLinkTheCopies)
{
    const Case cases[] = {
        {"1,1'-sulfanediyldibenzene", "c1ccc(Sc2ccccc2)cc1"},
        {"4,4'-sulfanediyldiphenol", "Oc1ccc(Sc2ccc(O)cc2)cc1"},
        {"2,2'-disulfanediylbis(1,3-benzothiazole)", "c1ccc2sc(SSc3nc4ccccc4s3)nc2c1"},
        {"1,1'-disulfanediylbis(2,4-dinitrobenzene)",
         "O=[N+]([O-])c1ccc(SSc2ccc([N+](=O)[O-])cc2[N+](=O)[O-])c([N+](=O)[O-])c1"},
        {"1,1'-sulfonyldibenzene", "O=S(=O)(c1ccccc1)c1ccccc1"},
        {"4,4'-sulfonyldianiline", "Nc1ccc(S(=O)(=O)c2ccc(N)cc2)cc1"},
        {"1,1'-sulfinyldibenzene", "O=S(c1ccccc1)c1ccccc1"},
        {"1,1'-(sulfinylbis(methylene))dibenzene", "O=S(Cc1ccccc1)Cc1ccccc1"},
        {"1,1'-(sulfonylbis(methylene))dibenzene", "O=S(=O)(Cc1ccccc1)Cc1ccccc1"},
        // "thio" before counted copies is their linking sulfur, not a replacement prefix.
        {"2,2'-thiodiethanol", "OCCSCCO"},
        {"thiodiacetic acid", "OC(=O)CSCC(O)=O"},
        {"3,3'-thiodipropanoic acid", "OC(=O)CCSCCC(O)=O"},
        {"4,4'-thiodiphenol", "Oc1ccc(Sc2ccc(O)cc2)cc1"},
        {"1,1'-(thiobis(methylene))dibenzene", "c1ccc(CSCc2ccccc2)cc1"},
        {"4,4'-thiobis(benzoic acid)", "OC(=O)c1ccc(Sc2ccc(C(O)=O)cc2)cc1"},
        {"2,2''-(ethane-1,2-diylbis(oxy))di(1,1'-biphenyl)", "c1ccc(-c2ccccc2OCCOc2ccccc2-c2ccccc2)cc1"},
        // Sulfane is also a parent of its own, and a sulfonyl after a group stays that group's.
        {"dimethylsulfane", "CSC"},
        {"4-(methylsulfonyl)phenol", "CS(=O)(=O)c1ccc(O)cc1"},
        {"benzenesulfonyl chloride", "O=S(=O)(Cl)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // One copy leaves the sulfonyl with nothing to link.
    EXPECT_TRUE(Fails("sulfonylbenzene"));
    // A thio with no oxygen to replace and nothing to link still fails.
    EXPECT_TRUE(Fails("thiopropanoic acid"));
}

// "dithio" where its count finds no oxygens to replace is the S-S link, before counted copies or
// after a group at the end of its brackets; where it does find them, or stands in a word of its
// own, it keeps the replacement or ring reading.
TEST_F(MultiplicativeNamesTest, DithioLinksAsTheDisulfideWhereItReplacesNothing)
{
    const Case cases[] = {
        {"2,2'-dithiobis(ethan-1-amine)", "NCCSSCCN"},
        {"4,4'-dithiodianiline", "Nc1ccc(SSc2ccc(N)cc2)cc1"},
        {"2,2'-dithiodiethanol", "OCCSSCCO"},
        {"3,3'-dithiodipropanoic acid", "OC(=O)CCSSCCC(O)=O"},
        {"1,1'-dithiobis(4-nitrobenzene)", "O=[N+]([O-])c1ccc(SSc2ccc([N+](=O)[O-])cc2)cc1"},
        {"1,1'-(dithiobis(4,1-phenylene))di(ethan-1-one)", "CC(=O)c1ccc(SSc2ccc(C(C)=O)cc2)cc1"},
        {"1-(ethyldithio)hexane", "CCCCCCSSCC"},
        {"2-((butan-2-yl)dithio)-1H-imidazole", "CCC(C)SSc1ncc[nH]1"},
        {"4-(methyldithio)phenol", "CSSc1ccc(O)cc1"},
        // The same count on words with oxygens to replace, and in ring and acid words.
        {"dithiooxamide", "NC(=S)C(N)=S"},
        {"1,2-dithiolane", "C1CSSC1"},
        {"1,3-dithiolane-2-thione", "S=C1SCCS1"},
        {"ethanedithioic acid", "CC(=S)S"},
        {"S,S-dimethyl carbonodithioate", "CSC(=O)SC"},
        {"diethylcarbamodithioic acid", "CCN(CC)C(=S)S"},
    };
    Check(std::begin(cases), std::end(cases));
    // A group in the word before is no group of the link, and an acid word after the count is
    // what it replaces in: never the S-S chain on the carbamate's nitrogen.
    for (const char* name : {"methyl dithiocarbamate", "sodium dimethyldithiocarbamate"})
        EXPECT_EQ(Smiles(name).find("SS"), std::string::npos) << name << " " << Smiles(name);
}

// The bridge pass on lists made by hand, for the shapes no lexicon word has yet.
class BridgePassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    static LigandNode* Chain(TempSegment& list, const char* name, int atoms)
    {
        auto* t = new LigandNode(name, kTypeRoot, kSubRoot);
        for (int i = 0; i < atoms; ++i) {
            t->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            t->AddLocant(std::to_string(i + 1), i);
            t->rootAtoms.SetMem(i);
        }
        for (int i = 0; i + 1 < atoms; ++i)
            t->CreateBond(i, i + 1, 1, false);
        list.Append(t);
        return t;
    }

    static std::string BridgeError(TempSegment& list)
    {
        try {
            list.MakeBridges();
        } catch (const ChemNameExceptionVerbose& e) {
            return e.ErrMsg();
        }
        return "no error";
    }
};

TEST_F(BridgePassTest, MoreConnectionPointsThanCopiesIsAnError)
{
    TempSegment list;
    LigandNode* bridge = Chain(list, "butanetetrayl", 4);
    for (int i = 0; i < 4; ++i)
        bridge->attachOut.AddAttachment(i, 1, false);
    Chain(list, "ethane", 2)->multiplier = 2;
    EXPECT_EQ(BridgeError(list), "Parse error: Could not build bridge from component with 4 connection points");
}

TEST_F(BridgePassTest, ConnectionOrdersThatCannotBeMatchedAreAnError)
{
    TempSegment list;
    LigandNode* bridge = Chain(list, "ethylene", 2);
    bridge->attachOut.AddAttachment(0, 1, false);
    bridge->attachOut.AddAttachment(1, 1, false);
    LigandNode* component = Chain(list, "ethanediylidene", 2);
    component->multiplier = 2;
    component->attachOut.AddAttachment(0, 2, false);
    component->attachOut.AddAttachment(1, 2, false);
    EXPECT_EQ(BridgeError(list),
              "Parse error: Could not build bridge from components with mismatching connection "
              "orders: ethylene and ethanediylidene");
}

TEST_F(BridgePassTest, AdjacentTwoEndedBridgesBecomeOne)
{
    TempSegment list;
    for (const char* name : {"methylene", "sulfanediyl", "methylene"}) {
        LigandNode* b = Chain(list, name, 1);
        b->attachOut.AddAttachment(0, 1, false);
        b->attachOut.AddAttachment(0, 1, false);
    }
    list.ChainBridges();
    ASSERT_NE(list.first, nullptr);
    EXPECT_EQ(list.first->next, nullptr);
    EXPECT_EQ(list.first->name, "methylene-sulfanediyl-methylene");
    EXPECT_EQ(list.first->NumAtoms(), 3);
    EXPECT_EQ(list.first->attachOut.size(), 2u);
}

}  // namespace
