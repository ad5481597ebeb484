// Two free phosphinic acids on one link, each with an alike carbon group of its own, are the
// link's multiplied units, and a phosphorus ester group may hold a hydrazinyl prefix; alike
// imidic esters on ring units joined through a link take the polyol group of their carboxylic
// esters' copy; thioacyl groups on open-chain NH groups beside an oxygen amide or a free acid are
// its prefixes; a ring nitrogen's carbohydrazide keeps the parent's indicated hydrogen or hydro
// prefixes in its word behind the N'-prefixes; bare oximes of alike benzaldehyde units that the
// assembly multiplies take its name; alike hydroximoyl halides on keto groups are multiplied on
// their link.

#include "snTestKit.h"

namespace {

using SNPhosphinicImidateHydrazideUnitsTest = snkit::AssembledNames;

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, AlikePhosphinicAcidsOnALinkAreItsUnits)
{
    const snkit::NameCase cases[] = {
        {"OP(=O)(c1ccccc1)CCP(=O)(O)c1ccccc1", "ethane-1,2-diylbis(phenylphosphinic acid)"},
        {"OP(=O)(C)c1ccc(P(=O)(O)C)cc1", "1,4-phenylenebis(methylphosphinic acid)"},
        // A unit's group with prefixes is enclosed in the unit's word.
        {"OP(=O)(c1ccc(Cl)cc1)CCP(=O)(O)c1ccc(Cl)cc1", "ethane-1,2-diylbis((4-chlorophenyl)phosphinic acid)"},
        // Ketones on the link are its prefixes.
        {"OP(=O)(c1ccccc1)C(=O)CCC(=O)P(=O)(O)c1ccccc1", "(1,4-dioxobutane-1,4-diyl)bis(phenylphosphinic acid)"},
        // The phosphonic acids' names as they were.
        {"OP(O)(=O)CCCCP(O)(O)=O", "butane-1,4-diylbis(phosphonic acid)"},
        // A hydrazinyl group on an ester group is its prefix.
        {"NNc1ccc(OP(N)(=O)c2ccccc2)cc1", "(4-hydrazinylphenyl) <i>P</i>-phenylphosphonamidate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, UnlikePhosphinicUnitsAreNotMultiplied)
{
    // Unlike own groups, or an own group that also reaches the other centre, give no one unit.
    for (const char* smiles : {"OP(=O)(c1ccccc1)CCP(=O)(O)C", "OP(=O)(C1CC1)CCP(=O)(O)c1ccccc1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("bis("), std::string::npos) << smiles << " -> " << name;
    }
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, ImidicEstersOnLinkedRingUnitsTakeTheEsterCopysGroup)
{
    const snkit::NameCase cases[] = {
        {"N=C(Oc1cccc(N=Nc2cccc(OC(=N)c3ccccc3)c2)c1)c1ccccc1", "diazenediylbis(3,1-phenylene) dibenzenecarboximidate"},
        {"N=C(Oc1ccc(C2=CC(=O)C(c3ccc(OC(=N)c4ccccc4)cc3)=CC2=O)cc1)c1ccccc1",
         "(3,6-dioxocyclohexa-1,4-diene-1,4-diyl)bis(4,1-phenylene) dibenzenecarboximidate"},
        {"N=C(OC12N(Cl)C(=O)N(Cl)C1(OC(=N)c1ccccc1)N(Cl)C(=O)N2Cl)c1ccccc1",
         "1,3,4,6-tetrachloro-2,5-dioxooctahydroimidazo[4,5-<i>d</i>]imidazole-3a,6a-diyl "
         "dibenzenecarboximidate"},
        // The ring polyol's own name, as before.
        {"N=C(Oc1ccc(OC(=N)c2ccccc2)cc1)c1ccccc1", "1,4-phenylene dibenzenecarboximidate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, ThioacylGroupsOnNitrogensBesideASeniorGroupAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"O=C(CCCCC(=O)NC(=S)c1ccccc1)NC(=S)c1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>6</sup>-bis(phenyl(thioxo)methyl)hexanediamide"},
        {"CC(NC(=S)c1ccccc1)C(=O)O", "<i>N</i>-(phenyl(thioxo)methyl)-<i>DL</i>-alanine"},
        {"CC(C)C(NC(=S)c1ccccc1)C(=O)NC(=S)c1ccccc1",
         "3-methyl-<i>N</i>-(phenyl(thioxo)methyl)-2-((phenyl(thioxo)methyl)amino)butanamide"},
        // Beside a free acid, the acid's prefixes.
        {"O=C(O)C(NC(=S)c1ccccc1)NC(=S)c1ccccc1", "2,2-bis((phenyl(thioxo)methyl)amino)ethanoic acid"},
        {"OC(=O)c1ccc(NC(=S)c2ccccc2)cc1", "4-((phenyl(thioxo)methyl)amino)benzoic acid"},
        {"OC(=O)CCNC(=S)C", "3-((1-thioxoethyl)amino)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, RingCarbohydrazidesKeepTheParentsOwnHydrogen)
{
    const snkit::NameCase cases[] = {
        {"CCC=NNC(=O)N1c2ccccc2Sc2ccccc21", "<i>N</i>'-propylidene-10<i>H</i>-phenothiazine-10-carbohydrazide"},
        {"CC=NNC(=O)N1c2ccccc2Cc2ccccc21", "<i>N</i>'-ethylidene-9,10-dihydroacridine-10-carbohydrazide"},
        {"O=C(NN=Cc1ccccc1)N1C=CC=C1", "<i>N</i>'-benzylidene-1<i>H</i>-pyrrole-1-carbohydrazide"},
        {"CCC=NNC(=O)N1CCCCC1", "<i>N</i>'-propylidenepiperidine-1-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, OximesOfMultipliedBenzaldehydeUnits)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(-c2ccc(C=NO)cc2)c(-c2ccc(C=NO)cc2)c1", "4,4'-(4-methyl-1,2-phenylene)dibenzaldehyde dioxime"},
        {"O=[N+]([O-])c1cccc(-c2ccc(C=NO)cc2)c1-c1ccc(C=NO)cc1", "4,4'-(3-nitro-1,2-phenylene)dibenzaldehyde dioxime"},
        {"Cc1ccc(-c2ccc(/C=N/O)cc2)c(-c2ccc(/C=N/O)cc2)c1",
         "(<i>E</i>,<i>E</i>)-4,4'-(4-methyl-1,2-phenylene)dibenzaldehyde dioxime"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters, or one left open beside a given one, would not say which unit is which.
    for (const char* smiles :
         {"Cc1ccc(-c2ccc(/C=N/O)cc2)c(-c2ccc(/C=N\\O)cc2)c1", "Cc1ccc(-c2ccc(/C=N/O)cc2)c(-c2ccc(C=NO)cc2)c1"})
        EXPECT_EQ(Name(smiles), snkit::Refused("an oxime in this arrangement")) << smiles;
}

TEST_F(SNPhosphinicImidateHydrazideUnitsTest, AlikeHydroximoylHalidesOnKetoGroupsAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"O=C(C(Cl)=NO)c1ccc(C(=O)C(Cl)=NO)cc1",
         "2,2'-(1,4-phenylene)bis(<i>N</i>-hydroxy-2-oxoethanimidoyl chloride)"},
        {"O=C(C(Br)=NO)CCC(=O)C(Br)=NO", "2,2'-(ethane-1,2-diyl)bis(<i>N</i>-hydroxy-2-oxoethanimidoyl bromide)"},
        {"CC1(C(=O)C(Cl)=NO)CCC(C(=O)C(Cl)=NO)C1(C)C",
         "2,2'-(1,2,2-trimethylcyclopentane-1,3-diyl)bis(<i>N</i>-hydroxy-2-oxoethanimidoyl chloride)"},
        {"O=C1C=C(c2ccc(C(=O)C(Cl)=NO)cc2)C(=O)C=C1c1ccc(C(=O)C(Cl)=NO)cc1",
         "2,2'-((3,6-dioxocyclohexa-1,4-diene-1,4-diyl)bis(4,1-phenylene))bis(<i>N</i>-hydroxy-2-"
         "oxoethanimidoyl chloride)"},
        // Alike letters on the units' C=N bonds, each at its unit's locant 1.
        {"O=C(/C(Cl)=N/O)c1ccc(C(=O)/C(Cl)=N/O)cc1",
         "(1<i>Z</i>,1'<i>Z</i>)-2,2'-(1,4-phenylene)bis(<i>N</i>-hydroxy-2-oxoethanimidoyl chloride)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters, and a free acid on the link that outranks the halides.
    for (const char* smiles :
         {"O=C(/C(Cl)=N/O)c1ccc(C(=O)/C(Cl)=N\\O)cc1", "OC(=O)c1cc(C(=O)C(Cl)=NO)ccc1C(=O)C(Cl)=NO"})
        EXPECT_EQ(Name(smiles).find("bis(<i>N</i>-hydroxy"), std::string::npos) << smiles;
}

}  // namespace
