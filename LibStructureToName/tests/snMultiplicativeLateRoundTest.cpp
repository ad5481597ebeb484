// Late leftovers of the sulfur and multiplicative kinds: halogens on a sulfonamide nitrogen,
// sulfamoyl prefixes beside sulfonic acids on an amino-bearing carbon,
// sulfonohydrazides with groups on their outer nitrogen, alike hydrogen sulfates of one polyol,
// alike ring units on the azo groups of a ring centre, alike halves of several ring systems on
// one open-chain link, hydro prefixes in multiplied units, a polyacid beside one base, and the
// sulfonate and iminium inner salts of the dyes.

#include "snTestKit.h"

namespace {

using SNMultiplicativeLateRoundTest = snkit::AssembledNames;

TEST_F(SNMultiplicativeLateRoundTest, HalogensOnASulfonamideNitrogenAreItsNPrefixes)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(cc1)S(=O)(=O)N(Cl)Cl", "<i>N</i>,<i>N</i>-dichloro-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NCl", "<i>N</i>-chloro-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)N(Br)C", "<i>N</i>-bromo-<i>N</i>,4-dimethylbenzene-1-sulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1ccc(cc1)S(=O)(=O)N(Cl)Cl", "Cc1ccc(cc1)S(=O)(=O)NCl", "Cc1ccc(cc1)S(=O)(=O)N(Br)C"});
}

TEST_F(SNMultiplicativeLateRoundTest, SulfamoylPrefixesBesideSulfonicAcidsOnAnAminoBearingCarbon)
{
    // The ammonium copy cannot name a carbon with two nitrogens; the alcohol copy, with a sulfanyl
    // group for each sulfamoyl one, names it.
    const snkit::NameCase cases[] = {
        {"NS(=O)(=O)c1ccc(NC(C)S(O)(=O)=O)cc1", "1-((4-sulfamoylphenyl)amino)ethane-1-sulfonic acid"},
        {"NS(=O)(=O)c1ccc(NC(CC(c2ccccc2)S(O)(=O)=O)S(O)(=O)=O)cc1",
         "1-phenyl-3-((4-sulfamoylphenyl)amino)propane-1,3-disulfonic acid"},
        {"NS(=O)(=O)c1ccc(NC(C)S(O)(=O)=O)cc1S(N)(=O)=O", "1-((3,4-disulfamoylphenyl)amino)ethane-1-sulfonic acid"},
        // As the ammonium copy names them.
        {"NS(=O)(=O)c1ccc(NCCS(O)(=O)=O)cc1", "2-((4-sulfamoylphenyl)amino)ethane-1-sulfonic acid"},
        {"NS(=O)(=O)c1ccc(O)c(S(O)(=O)=O)c1", "2-hydroxy-5-sulfamoylbenzene-1-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"NS(=O)(=O)c1ccc(NC(C)S(O)(=O)=O)cc1", "NS(=O)(=O)c1ccc(NC(CC(c2ccccc2)S(O)(=O)=O)S(O)(=O)=O)cc1",
                    "NS(=O)(=O)c1ccc(NC(C)S(O)(=O)=O)cc1S(N)(=O)=O"});
}

TEST_F(SNMultiplicativeLateRoundTest, GroupsOnTheOuterNitrogenOfASulfonohydrazideArePrimed)
{
    const snkit::NameCase cases[] = {
        {"O=S(=O)(NN=C1CCCCC1)c1ccccc1", "<i>N</i>'-cyclohexylidenebenzenesulfonohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN=CC(O)C(O)C(O)C(O)CO",
         "4-methyl-<i>N</i>'-(2,3,4,5,6-pentahydroxyhexylidene)benzene-1-sulfonohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN(C)C", "<i>N</i>',<i>N</i>',4-trimethylbenzene-1-sulfonohydrazide"},
        {"Clc1ccc(cc1)S(=O)(=O)NNc1ccccc1", "4-chloro-<i>N</i>'-phenylbenzene-1-sulfonohydrazide"},
        // The bare hydrazide keeps its own road.
        {"Cc1ccc(cc1)S(=O)(=O)NN", "4-methylbenzene-1-sulfonohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(NN=C1CCCCC1)c1ccccc1", "Cc1ccc(cc1)S(=O)(=O)NN=CC(O)C(O)C(O)C(O)CO",
                    "Cc1ccc(cc1)S(=O)(=O)NN(C)C", "Clc1ccc(cc1)S(=O)(=O)NNc1ccccc1"});
}

TEST_F(SNMultiplicativeLateRoundTest, NoSulfonohydrazideBesideASeniorAcidOrWithAGroupOnTheInnerNitrogen)
{
    for (const char* smiles : {"OC(=O)c1ccc(cc1)S(=O)(=O)NN=C(C)C", "Cc1ccc(cc1)S(=O)(=O)N(C)N=C1CCCCC1"}) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("sulfonohydrazide"), std::string::npos) << smiles << " as " << name;
    }
}

TEST_F(SNMultiplicativeLateRoundTest, AlikeHydrogenSulfatesOfOnePolyolAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"OS(=O)(=O)OCCOS(O)(=O)=O", "ethane-1,2-diyl bis(hydrogen sulfate)"},
        {"OS(=O)(=O)OCC(OS(O)(=O)=O)COS(O)(=O)=O", "propane-1,2,3-triyl tris(hydrogen sulfate)"},
        {"OS(=O)(=O)OCC(O)COS(O)(=O)=O", "2-hydroxypropane-1,3-diyl bis(hydrogen sulfate)"},
        // Alike chains on one NH, ether oxygen or sulfide sulfur.
        {"OS(=O)(=O)OCCNCCOS(O)(=O)=O", "azanediylbis(ethane-2,1-diyl) bis(hydrogen sulfate)"},
        {"OS(=O)(=O)OCCOCCOS(O)(=O)=O", "oxybis(ethane-2,1-diyl) bis(hydrogen sulfate)"},
        {"OS(=O)(=O)OCCSCCOS(O)(=O)=O", "sulfanediylbis(ethane-2,1-diyl) bis(hydrogen sulfate)"},
        // One sulfate keeps its own name.
        {"OS(=O)(=O)OCCN", "2-aminoethyl hydrogen sulfate"},
    };
    Expect(cases);
    ExpectReadBack({"OS(=O)(=O)OCCOS(O)(=O)=O", "OS(=O)(=O)OCC(OS(O)(=O)=O)COS(O)(=O)=O",
                    "OS(=O)(=O)OCC(O)COS(O)(=O)=O", "OS(=O)(=O)OCCNCCOS(O)(=O)=O", "OS(=O)(=O)OCCOCCOS(O)(=O)=O",
                    "OS(=O)(=O)OCCSCCOS(O)(=O)=O"});
    // A ring polyol cites its prefixes in the group its polyol names.
    const snkit::NameCase rings[] = {
        {"Nc1cc(OS(=O)(=O)O)cc(OS(=O)(=O)O)c1", "5-amino-1,3-phenylene bis(hydrogen sulfate)"},
        {"O=S(=O)(O)Oc1cc(O)c(OS(=O)(=O)O)cc1O", "2,5-dihydroxy-1,4-phenylene bis(hydrogen sulfate)"},
    };
    ExpectNamesReadBack(rings);
    // A carboxylic ester in the polyol outranks the sulfates.
    EXPECT_EQ(Name("OS(=O)(=O)OCCC(=O)OCCOS(O)(=O)=O").find("bis(hydrogen sulfate)"), std::string::npos);
}

TEST_F(SNMultiplicativeLateRoundTest, AlikeUnitsOnTheAzoGroupsOfARingCentreAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccc(N=Nc2ccc(N=Nc3ccc(O)cc3)cc2)cc1", "4,4'-(1,4-phenylenebis(diazene-2,1-diyl))diphenol"},
        {"Nc1ccc(N=Nc2cccc(N=Nc3ccc(N)cc3N)c2)c(N)c1",
         "4,4'-(1,3-phenylenebis(diazene-2,1-diyl))di(benzene-1,3-diamine)"},
        {"Oc1ccc(N=NC2CCC(N=Nc3ccc(O)cc3)CC2)cc1", "4,4'-(cyclohexane-1,4-diylbis(diazene-2,1-diyl))diphenol"},
        {"Oc1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccc(O)cc4)cc3)cc2)cc1",
         "4,4'-([1,1'-biphenyl]-4,4'-diylbis(diazene-2,1-diyl))diphenol"},
        // A centre with groups of its own is enclosed with them.
        {"Oc1ccc(N=Nc2cc(Cl)c(N=Nc3ccc(O)cc3)cc2Cl)cc1",
         "4,4'-((2,5-dichloro-1,4-phenylene)bis(diazene-2,1-diyl))diphenol"},
        {"Cc1cc(ccc1N=Nc1cc(c2ccccc2c1N)S(O)(=O)=O)-c1ccc(N=Nc2cc(c3ccccc3c2N)S(O)(=O)=O)c(C)c1",
         "3,3'-((3,3'-dimethyl-[1,1'-biphenyl]-4,4'-diyl)bis(diazene-2,1-diyl))bis(4-aminonaphthalene-1-sulfonic "
         "acid)"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccc(N=Nc2ccc(N=Nc3ccc(O)cc3)cc2)cc1", "Nc1ccc(N=Nc2cccc(N=Nc3ccc(N)cc3N)c2)c(N)c1",
                    "Oc1ccc(N=NC2CCC(N=Nc3ccc(O)cc3)CC2)cc1", "Oc1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccc(O)cc4)cc3)cc2)cc1",
                    "Oc1ccc(N=Nc2cc(Cl)c(N=Nc3ccc(O)cc3)cc2Cl)cc1",
                    "Cc1cc(ccc1N=Nc1cc(c2ccccc2c1N)S(O)(=O)=O)-c1ccc(N=Nc2cc(c3ccccc3c2N)S(O)(=O)=O)c(C)c1"});
}

TEST_F(SNMultiplicativeLateRoundTest, AzoUnitsTheCentreDoesNotMakeAlikeKeepTheirSubstitutiveNames)
{
    const snkit::NameCase cases[] = {
        // The centre's chlorine tells one unit from the other.
        {"Oc1ccc(N=Nc2ccc(Cl)c(N=Nc3ccc(O)cc3)c2)cc1",
         "4-((2-chloro-5-((4-hydroxyphenyl)diazenyl)phenyl)diazenyl)phenol"},
        // Unlike units.
        {"Oc1ccc(N=Nc2ccc(N=Nc3ccccc3O)cc2)cc1", "2-((4-((4-hydroxyphenyl)diazenyl)phenyl)diazenyl)phenol"},
    };
    Expect(cases);
    // The naphthalene's own numbering does not: its paths to the units read alike about it.
    const snkit::NameCase multiplied[] = {
        {"OC(=O)c1ccc(N=Nc2ccc3ccccc3c2N=Nc2ccc(C(O)=O)cc2)cc1",
         "4,4'-(naphthalene-1,2-diylbis(diazene-2,1-diyl))dibenzoic acid"},
    };
    ExpectNamesReadBack(multiplied);
}

TEST_F(SNMultiplicativeLateRoundTest, AlikeHalvesOfSeveralRingSystemsAreMultipliedOnTheirLink)
{
    const snkit::NameCase cases[] = {
        {"c1ccc(cc1)N(C)c1ccc(SSc2ccc(N(C)c3ccccc3)cc2)cc1",
         "4,4'-disulfanediylbis(<i>N</i>-methyl-<i>N</i>-phenylaniline)"},
        {"C[N+]1(CCCCC[N+]2(C)CCC(OC(=O)c3ccccc3)CC2)CCC(OC(=O)c3ccccc3)CC1",
         "1,1'-(pentane-1,5-diyl)bis(4-(benzoyloxy)-1-methylpiperidin-1-ium)"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc(cc1)N(C)c1ccc(SSc2ccc(N(C)c3ccccc3)cc2)cc1",
                    "C[N+]1(CCCCC[N+]2(C)CCC(OC(=O)c3ccccc3)CC2)CCC(OC(=O)c3ccccc3)CC1"});
    // Halves whose senior ring is not the one on the link are no units of it: the senior rings
    // are, on a link that holds the benzene rings.
    // So are the rings that hold the principal groups, the outermost of alike kinds.
    const snkit::NameCase senior[] = {
        {"c1ccncc1Cc1ccc(SSc2ccc(Cc3cccnc3)cc2)cc1",
         "3,3'-((disulfanediylbis(4,1-phenylene))bis(methylene))dipyridine"},
        {"Oc1ccc(cc1)Cc1ccc(SSc2ccc(Cc3ccc(O)cc3)cc2)cc1",
         "4,4'-((disulfanediylbis(4,1-phenylene))bis(methylene))diphenol"},
    };
    ExpectNamesReadBack(senior);
}

// The units' hydro prefixes rank with their double bonds, after their principal groups and
// before the link, which is a prefix of theirs.
TEST_F(SNMultiplicativeLateRoundTest, HydroUnitsAreNumberedWithTheirHydroPrefixesBeforeTheLink)
{
    const snkit::NameCase cases[] = {
        {"c1cc2CCCCc2c(Cc2cccc3CCCCc23)c1", "5,5'-methylenebis(1,2,3,4-tetrahydronaphthalene)"},
        {"c1cc2CCCCc2cc1Cc1ccc2CCCCc2c1", "6,6'-methylenebis(1,2,3,4-tetrahydronaphthalene)"},
        {"C1CC2=CC=CC=C2C(C1)CC1CCCc2ccccc21", "1,1'-methylenebis(1,2,3,4-tetrahydronaphthalene)"},
        {"OC1=CC=C2CCCCC2=C1CC1=C(O)C=CC2=C1CCCC2", "1,1'-methylenebis(5,6,7,8-tetrahydronaphthalen-2-ol)"},
        {"C1CCC2=C3C=CC=CC3=C(CCC4=C5C=CC=CC5=C6CCCCC6=C4)C=C2C1",
         "9,9'-(ethane-1,2-diyl)bis(1,2,3,4-tetrahydrophenanthrene)"},
        {"C1CNc2c(C1)cccc2Oc1cccc2CCCNc12", "8,8'-oxybis(1,2,3,4-tetrahydroquinoline)"},
        // With the link's descriptors the units are numbered the same way.
        {"C1CCc2c(C1)cccc2/C=C/c1cccc2CCCCc12", "(<i>E</i>)-5,5'-(ethene-1,2-diyl)bis(1,2,3,4-tetrahydronaphthalene)"},
        {"C1CCc2c(C1)cccc2O[C@@H](C)[C@H](C)Oc1cccc2CCCCc12",
         "5,5'-(((2<i>S</i>,3<i>S</i>)-butane-2,3-diyl)bis(oxy))bis(1,2,3,4-tetrahydronaphthalene)"},
    };
    Expect(cases);
    ExpectReadBack({"c1cc2CCCCc2c(Cc2cccc3CCCCc23)c1", "c1cc2CCCCc2cc1Cc1ccc2CCCCc2c1",
                    "C1CC2=CC=CC=C2C(C1)CC1CCCc2ccccc21", "OC1=CC=C2CCCCC2=C1CC1=C(O)C=CC2=C1CCCC2",
                    "C1CCC2=C3C=CC=CC3=C(CCC4=C5C=CC=CC5=C6CCCCC6=C4)C=C2C1", "C1CNc2c(C1)cccc2Oc1cccc2CCCNc12",
                    "C1CCc2c(C1)cccc2/C=C/c1cccc2CCCCc12", "C1CCc2c(C1)cccc2O[C@@H](C)[C@H](C)Oc1cccc2CCCCc12"});
}

TEST_F(SNMultiplicativeLateRoundTest, APolyacidBesideOneBaseWhoseAnionHasNoNameIsAnAdduct)
{
    const char* const dye = "OC(=O)C1=NN(C(=O)C1N=Nc1ccccc1S(O)(=O)=O)c1ccccc1S(O)(=O)=O.C1CCC(CC1)NC1CCCCC1";
    const snkit::NameCase cases[] = {
        {dye,
         "5-oxo-1-(2-sulfophenyl)-4-((2-sulfophenyl)diazenyl)-4,5-dihydro-1<i>H</i>-pyrazole-3-carboxylic acid "
         "compound "
         "with <i>N</i>-cyclohexylcyclohexanamine (1:1)"},
        // An acid that gives up its one proton keeps the salt name.
        {"CC(O)=O.C1CCC(CC1)NC1CCCCC1", "<i>N</i>-cyclohexylcyclohexanamine acetate"},
    };
    Expect(cases);
    ExpectReadBack({dye});
}

TEST_F(SNMultiplicativeLateRoundTest, SulfonateDyesWithAnIminiumNitrogenAreInnerSaltsWithIminioPrefixes)
{
    const char* const kBenzylDye =
        "CCN(Cc1ccccc1)c1ccc(C(=C2C=CC(=[N+](CC)Cc3ccccc3)C=C2)c2cc(O)c(S(=O)(=O)O)cc2S(=O)(="
        "O)[O-])cc1";
    const snkit::NameCase cases[] = {
        {"CCN(CC)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](CC)CC)c1cc(O)c(cc1S([O-])(=O)=O)S(O)(=O)=O",
         "2-((4-(diethylamino)phenyl)(4-(diethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)-4-hydroxy-5-"
         "sulfobenzene-1-sulfonate"},
        {"CCN(Cc1cccc(c1)S([O-])(=O)=O)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](CC)Cc1cccc(c1)S(O)(=O)=O)c1ccccc1Cl",
         "3-(((4-((2-chlorophenyl)(4-(ethyl((3-sulfophenyl)methyl)iminio)cyclohexa-2,5-dien-1-ylidene)methyl)"
         "phenyl)(ethyl)amino)methyl)benzene-1-sulfonate"},
        {"CN(C)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](C)C)c1ccccc1S([O-])(=O)=O",
         "2-((4-(dimethylamino)phenyl)(4-(dimethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)benzene-1-sulfonate"},
        // The hydroxy prefix's stand-in and "iminio", which sorts between the two, stand in
        // different enclosures: the parent's prefixes keep their order.
        {kBenzylDye,
         "2-((4-(ethyl(phenylmethyl)amino)phenyl)(4-(ethyl(phenylmethyl)iminio)cyclohexa-2,5-dien-1-ylidene)methyl)-"
         "4-hydroxy-5-sulfobenzene-1-sulfonate"},
    };
    Expect(cases);
    ExpectReadBack({kBenzylDye});
    ExpectReadBack({"CCN(CC)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](CC)CC)c1cc(O)c(cc1S([O-])(=O)=O)S(O)(=O)=O",
                    "CCN(Cc1cccc(c1)S([O-])(=O)=O)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](CC)Cc1cccc(c1)S(O)(=O)=O)c1ccccc1Cl",
                    "CN(C)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](C)C)c1ccccc1S([O-])(=O)=O"});
    // The stand-in's imino word ("sulfanylphenylmethylimino...") and the iminio word sort on
    // either side of "phenyl": the prefixes of their one carbon are put back in order.
    const char* const reordered =
        "CCN(Cc1cccc(c1)S([O-])(=O)=O)c1ccc(cc1)C(c1ccccc1)=C1C=CC(C=C1)=[N+](CC)Cc1cccc(c1)S(O)(=O)=O";
    EXPECT_EQ(Name(reordered),
              "3-((ethyl(4-((4-(ethyl((3-sulfophenyl)methyl)iminio)cyclohexa-2,5-dien-1-ylidene)"
              "(phenyl)methyl)phenyl)amino)methyl)benzene-1-sulfonate");
    ExpectReadBack({reordered});
}

}  // namespace
