// Esters and amides in arrangements the plainer roads leave out: two esters through a hydroxy
// acid whose chains are of one length, peroxy esters and peroxy acids of carbon, hydroxamic acids
// and amides of N-amino rings beside a senior acid, alike chain amides on one linking atom,
// hydrazides with ring ylidene and multiplied N' groups, polyol carbonochloridates, thio esters
// of hydrazinecarboxylic acid, carbamates of heterocyclic polyols, ring units with hydroxy
// prefixes in a multiplied amide's link, ring polyol esters whose ring holds oxo groups, and the
// refusals where the choice needs more rules.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterArrangementsTest : public snkit::AssembledNames {
protected:
    static bool Refused(const char* smiles) { return Name(smiles).rfind("%Failure%", 0) == 0; }
};

TEST_F(SNEsterArrangementsTest, HydroxyAcidEsterWhoseChainsTie)
{
    // Chains of one length: the hydroxy acid bears the acyloxy prefix and the plain acyl group
    // none, so the hydroxy acid names the ester. A longer or unsaturated acyl chain is senior
    // itself and its ester names the molecule.
    const Case cases[] = {
        {"CCOC(=O)COC(=O)C", "ethyl 2-(acetyloxy)ethanoate"},
        {"CC(=O)OCC(=O)OC", "methyl 2-(acetyloxy)ethanoate"},
        {"CC(=O)OCC(=O)Oc1ccccc1", "phenyl 2-(acetyloxy)ethanoate"},
        {"CCOC(=O)C(C)OC(=O)CC", "ethyl 2-(propanoyloxy)propanoate"},
        {"CCOC(=O)COC(=O)C=C", "2-ethoxy-2-oxoethyl acrylate"},
        {"CCOC(=O)COC(=O)CC", "2-ethoxy-2-oxoethyl propionate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)COC(=O)C", "CCOC(=O)C(C)OC(=O)CC"});
    // Both acids hydroxy acids of one chain length: the substituents tie too, and the ester with
    // the plain alkyl group names the molecule.
    EXPECT_EQ(Name("CCCCCCCCOC(=O)C(C)OC(=O)C(C)O"), "octyl 2-((2-hydroxypropanoyl)oxy)propanoate");
}

TEST_F(SNEsterArrangementsTest, PeroxyEstersAndPeroxyAcids)
{
    const Case cases[] = {
        {"CC(C)(C)OOC(=O)c1ccccc1", "<i>tert</i>-butyl benzenecarboperoxoate"},
        {"CCCCOOC(=O)c1ccccc1C(=O)OOCCCC", "dibutyl benzene-1,2-dicarboperoxoate"},
        {"CCOOC(=O)c1ccc(cc1)C(=O)OOCC", "diethyl benzene-1,4-dicarboperoxoate"},
        {"CC(C)(C)OOC(=O)C1CCCCC1", "<i>tert</i>-butyl cyclohexanecarboperoxoate"},
        {"CCCCC(CC)C(=O)OOC(C)(C)C", "<i>tert</i>-butyl 2-ethylhexaneperoxoate"},
        {"CC(C)(C)OOC(=O)C=C", "<i>tert</i>-butyl prop-2-eneperoxoate"},
        {"CC(C)(C)OOC(=O)CCC(C)=O", "<i>tert</i>-butyl 4-oxopentaneperoxoate"},
        {"OOC(=O)c1ccccc1", "benzenecarboperoxoic acid"},
        {"CCCCCC(=O)OO", "hexaneperoxoic acid"},
        // A chain's two peroxy groups count the acid groups, with the descriptors of the chain.
        {"CC(C)(C)OOC(=O)C=CC(=O)OOC(C)(C)C", "di-<i>tert</i>-butyl but-2-enediperoxoate"},
        {"CC(C)(C)OOC(=O)/C=C\\C(=O)OOC(C)(C)C", "di-<i>tert</i>-butyl (<i>Z</i>)-but-2-enediperoxoate"},
        {"CC(C)(C)OOC(=O)C[C@H](C)C(=O)OOC(C)(C)C", "di-<i>tert</i>-butyl (<i>S</i>)-2-methylbutanediperoxoate"},
        {"OOC(=O)CCCCC(=O)OO", "hexanediperoxoic acid"},
        // A diacyl peroxide stays the peroxyanhydride of its acids.
        {"CC(=O)OOC(C)=O", "acetic peroxyanhydride"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)(C)OOC(=O)c1ccccc1", "CCCCOOC(=O)c1ccccc1C(=O)OOCCCC", "CCCCC(CC)C(=O)OOC(C)(C)C",
                    "CC(C)(C)OOC(=O)C=C", "OOC(=O)c1ccccc1", "CC(C)(C)OOC(=O)/C=C/C(=O)OOC(C)(C)C",
                    "CCOOC(=O)C(=O)OOCC", "OOC(=O)C#CC(=O)OO"});
    // Another acid group beside the peroxy one, a peroxy ester beside a peroxy acid, and unlike
    // groups on two peroxy esters are not written.
    for (const char* smiles : {"OOC(=O)c1ccccc1C(O)=O", "CCOC(=O)CCC(=O)OOC(C)(C)C", "OOC(=O)c1ccc(cc1)C(=O)OOC",
                               "CCOOC(=O)c1ccccc1C(=O)OOC", "CC(C)(C)OOC(=O)CCCCC(=O)OO"})
        EXPECT_TRUE(Refused(smiles)) << smiles;
}

TEST_F(SNEsterArrangementsTest, APeroxyAcidOnAHydrazineIsItsCarboperoxoicAcid)
{
    // The acid's copy with a hydroxy group is named as the hydrazine's carboxylic acid, its
    // groups numbered from the acid's nitrogen; the free carbazic acid stays refused.
    const Case cases[] = {
        {"CC=NNC(=O)OO", "2-ethylidenehydrazine-1-carboperoxoic acid"},
        {"NNC(=O)OO", "hydrazinecarboperoxoic acid"},
        {"O=C(NN=Cc1ccccc1O)OO", "2-((2-hydroxyphenyl)methylene)hydrazine-1-carboperoxoic acid"},
        {"O=C(N/N=C\\c1ccccc1O)OO", "(<i>Z</i>)-2-((2-hydroxyphenyl)methylene)hydrazine-1-carboperoxoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC=NNC(=O)OO", "NNC(=O)OO", "O=C(NN=Cc1ccccc1O)OO", "O=C(N/N=C\\c1ccccc1O)OO"});
    EXPECT_TRUE(Refused("CC=NNC(=O)O"));
}

TEST_F(SNEsterArrangementsTest, HeteroatomAmidesBesideAnAcid)
{
    // A hydroxy oxygen or a ring nitrogen on the amide nitrogen: the carbamoyl prefix names it on
    // a ring, the amino and oxo prefixes on the acid's chain (the first and third NCI molecules).
    const Case cases[] = {
        {"CC1=NN=C(C)N1NC(=O)c1ccccc1C(O)=O", "2-((3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)carbamoyl)benzoic acid"},
        {"OC(=O)c1ccccc1C(=O)NN1CCCCC1", "2-((piperidin-1-yl)carbamoyl)benzoic acid"},
        {"ONC(=O)C(Cc1c[nH]c2ccccc12)C(O)=O", "3-(hydroxyamino)-2-((1<i>H</i>-indol-3-yl)methyl)-3-oxopropanoic acid"},
        {"OC(=O)c1ccccc1C(=O)NO", "2-(hydroxycarbamoyl)benzoic acid"},
        {"OC(=O)CCC(=O)NO", "4-(hydroxyamino)-4-oxobutanoic acid"},
        // Without the acid the amide itself names the molecule.
        {"CC(=O)NN1C(C)=NN=C1C", "<i>N</i>-(3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)acetamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC1=NN=C(C)N1NC(=O)c1ccccc1C(O)=O", "ONC(=O)C(Cc1c[nH]c2ccccc12)C(O)=O", "OC(=O)c1ccccc1C(=O)NO",
                    "CC(=O)NN1C(C)=NN=C1C"});
    // A ring lactam's oxo group is a prefix of the ring's group.
    const Case lactam[] = {
        {"OC(=O)c1ccccc1C(=O)NN1CCCC1=O", "2-((2-oxopyrrolidin-1-yl)carbamoyl)benzoic acid"},
    };
    Expect(lactam);
    ExpectReadBack({"OC(=O)c1ccccc1C(=O)NN1CCCC1=O"});
}

TEST_F(SNEsterArrangementsTest, AlikeChainAmidesOnOneLinkingAtom)
{
    // Multiplied from the acid side: the linking atom's prefix before the chain amide, the
    // attachment locants primed (the first an NCI molecule).
    const Case cases[] = {
        {"NC(=O)CCN(CCC(N)=O)CCC(N)=O", "3,3',3''-nitrilotripropanamide"},
        {"NC(=O)CN(CC(N)=O)CC(N)=O", "2,2',2''-nitrilotriacetamide"},
        {"NC(=O)CCOCCC(N)=O", "3,3'-oxydipropanamide"},
        {"NC(=O)CSCC(N)=O", "2,2'-sulfanediyldiacetamide"},
        {"NC(=O)CCNCCC(N)=O", "3,3'-azanediyldipropanamide"},
        {"NC(=O)CCN(C)CCC(N)=O", "3,3'-(methylazanediyl)dipropanamide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=O)CCN(CCC(N)=O)CCC(N)=O", "NC(=O)CCOCCC(N)=O", "NC(=O)CCNCCC(N)=O", "NC(=O)CCN(C)CCC(N)=O"});
    // Arms of two lengths are no units of one name: the longer chain's amide names the
    // molecule. Branched arms are units too, their groups counted on each.
    EXPECT_EQ(Name("NC(=O)CCCOCCC(N)=O"), "4-(3-amino-3-oxopropoxy)butanamide");
    EXPECT_EQ(Name("NC(=O)C(C)OC(C)C(N)=O"), "2,2'-oxydipropanamide");
    ExpectReadBack({"NC(=O)C(C)OC(C)C(N)=O"});
}

TEST_F(SNEsterArrangementsTest, HydrazidesWithNPrimeGroups)
{
    // A saturated ring's ylidene word extends its yl word; alike N' groups of several hydrazide
    // groups are one multiplied word with primed, numbered locants (the dihydrazide an NCI
    // molecule).
    const Case cases[] = {
        {"CC(=O)NN=C1CCCCC1", "<i>N</i>'-cyclohexylideneacetohydrazide"},
        {"O=C(NN=C1CCCCC1)c1ccccc1", "<i>N</i>'-cyclohexylidenebenzohydrazide"},
        {"CC(=O)NN=C1CCNCC1", "<i>N</i>'-(piperidin-4-ylidene)acetohydrazide"},
        {"O=C(NN=C1CCCCC1)C(=O)NN=C1CCCCC1",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>2</sup>-dicyclohexylideneethanedihydrazide"},
        {"O=C(NN=Cc1ccccc1)C(=O)NN=Cc1ccccc1",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>2</sup>-dibenzylideneethanedihydrazide"},
        {"O=C(NNC)C(=O)NNC", "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>2</sup>-dimethylethanedihydrazide"},
        {"CNNC(=O)CC(=O)NN", "<i>N</i>'<sup>1</sup>-methylpropanedihydrazide"},
        // Unlike N' groups, each with the locant of its hydrazide group.
        {"O=C(NNC)CCC(=O)NNCC", "<i>N</i>'<sup>1</sup>-ethyl-<i>N</i>'<sup>4</sup>-methylbutanedihydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NN=C1CCCCC1", "CC(=O)NN=C1CCNCC1", "O=C(NN=C1CCCCC1)C(=O)NN=C1CCCCC1",
                    "O=C(NN=C1CCCCC1)CC(=O)NN=C1CCCCC1", "O=C(NNC)C(=O)NNC", "CNNC(=O)CC(=O)NN",
                    "O=C(NNC)CCC(=O)NNCC"});
    // An ylidene of an unsaturated ring is the full assembly's prefix.
    EXPECT_EQ(Name("CC(=O)NN=C1C=CC(=O)C=C1"), "<i>N</i>'-(4-oxocyclohexa-2,5-dien-1-ylidene)acetohydrazide");
}

TEST_F(SNEsterArrangementsTest, PolyolCarbonochloridates)
{
    // Each carbonochloridate a unit of the multiplied parent, the polyol's group with a free
    // valence per ester oxygen in front: "bis", as "dicarbonochloridate" would be dicarbonic
    // acid's. An ether between alike chains is a composite group, named by the older road (the
    // first an NCI molecule).
    const Case cases[] = {
        {"ClC(=O)OCCOCCOC(Cl)=O", "oxybis(ethane-2,1-diyl) dicarbonochloridate"},
        {"ClC(=O)OCCCOCCCOC(Cl)=O", "oxybis(propane-3,1-diyl) dicarbonochloridate"},
        {"ClC(=O)OCCOC(Cl)=O", "ethane-1,2-diyl bis(carbonochloridate)"},
        {"ClC(=O)OCC(C)OC(Cl)=O", "propane-1,2-diyl bis(carbonochloridate)"},
        {"ClC(=O)OCC(OC(Cl)=O)COC(Cl)=O", "propane-1,2,3-triyl tris(carbonochloridate)"},
        {"ClC(=O)Oc1ccc(OC(Cl)=O)cc1", "1,4-phenylene bis(carbonochloridate)"},
        {"C[C@@H](COC(=O)Cl)OC(=O)Cl", "(<i>S</i>)-propane-1,2-diyl bis(carbonochloridate)"},
        // A ketone ranks below the esters: the polyol's prefix.
        {"ClC(=O)OCC(=O)COC(Cl)=O", "2-oxopropane-1,3-diyl bis(carbonochloridate)"},
        // The azido group in the halogen's place.
        {"[N-]=[N+]=NC(=O)OCCOC(=O)N=[N+]=[N-]", "ethane-1,2-diyl bis(carbonazidate)"},
        {"C[C@@H](COC(=O)N=[N+]=[N-])OC(=O)N=[N+]=[N-]", "(<i>S</i>)-propane-1,2-diyl bis(carbonazidate)"},
    };
    Expect(cases);
    ExpectReadBack({"ClC(=O)OCCOCCOC(Cl)=O", "ClC(=O)OCCCOCCCOC(Cl)=O", "ClC(=O)OCC(C)OC(Cl)=O",
                    "ClC(=O)Oc1ccc(OC(Cl)=O)cc1", "ClC(=O)OCC(OC(Cl)=O)COC(Cl)=O", "C[C@@H](COC(=O)Cl)OC(=O)Cl"});
    // Unlike chains on the ether, and a polyol with a senior group, are not of this form.
    for (const char* smiles : {"ClC(=O)OCCOCCCOC(Cl)=O", "ClC(=O)OCC(C(=O)O)COC(Cl)=O"})
        EXPECT_TRUE(Refused(smiles)) << smiles;
}

TEST_F(SNEsterArrangementsTest, ThioEstersOfHydrazinecarboxylicAcid)
{
    // Sulfur for either oxygen of the ester: the letter says which holds the group where one
    // does (the first an NCI molecule).
    const Case cases[] = {
        {"CSC(=S)NN", "methyl hydrazine-1-carbodithioate"},
        {"NNC(=S)SCc1ccccc1", "benzyl hydrazine-1-carbodithioate"},
        {"CSC(=O)NN", "<i>S</i>-methyl hydrazine-1-carbothioate"},
        {"COC(=S)NN", "<i>O</i>-methyl hydrazine-1-carbothioate"},
        {"CSC(=S)NNC", "methyl 2-methylhydrazine-1-carbodithioate"},
        {"CSC(=S)NN=CC", "methyl 2-ethylidenehydrazine-1-carbodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"CSC(=S)NN", "CSC(=O)NN", "COC(=S)NN", "CSC(=S)NNC", "CSC(=S)NN=CC"});
    // Two thio ester groups on the hydrazine are not written.
    EXPECT_TRUE(Refused("CSC(=S)NNC(=S)SC"));
}

TEST_F(SNEsterArrangementsTest, CarbamatesOfHeterocyclicPolyols)
{
    // The ring's heteroatoms belong to its name; a carbamate the ring polyol cites as a
    // hydroxymethyl prefix is a carbamoyloxy prefix of the group.
    const Case cases[] = {
        {"O=C(Nc1ccccc1)OC1COC(OC(=O)Nc2ccccc2)C1", "oxolane-2,4-diyl bis(phenylcarbamate)"},
        {"O=C(Nc1ccccc1)OC1CCOC(OC(=O)Nc2ccccc2)C1", "oxane-2,4-diyl bis(phenylcarbamate)"},
        {"NC(=O)OCC1OC(OC(N)=O)CC(OC(N)=O)C1", "6-((carbamoyloxy)methyl)oxane-2,4-diyl dicarbamate"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(Nc1ccccc1)OC1COC(OC(=O)Nc2ccccc2)C1", "NC(=O)OCC1OC(OC(N)=O)CC(OC(N)=O)C1"});
    // One free valence left on the ring would make a plain substituent group, not this form: the
    // one carbamate off the ring names the molecule, as an ester does.
    ExpectNamesReadBack({{"NC(=O)OC1CCOC(COC(N)=O)C1", "(4-(carbamoyloxy)oxan-2-yl)methyl carbamate"}});
}

TEST_F(SNEsterArrangementsTest, HydroxyPrefixesOnTheRingUnitsOfALink)
{
    // The ring's own hydroxy groups are prefixes of its two-valent group, numbered as the
    // chlorine of the same place is (the first an NCI molecule).
    const Case cases[] = {
        {"CC(=O)Nc1ccc(Sc2ccc(NC(C)=O)cc2O)c(O)c1",
         "<i>N</i>,<i>N</i>'-(sulfanediylbis(2-hydroxy-1,4-phenylene))diacetamide"},
        {"CC(=O)Nc1ccc(Sc2ccc(NC(C)=O)cc2Cl)c(Cl)c1",
         "<i>N</i>,<i>N</i>'-(sulfanediylbis(2-chloro-1,4-phenylene))diacetamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Nc1ccc(Sc2ccc(NC(C)=O)cc2O)c(O)c1"});
    // Chlorine beside the hydroxy groups would be told from them no more: refused.
    EXPECT_TRUE(Refused("CC(=O)Nc1cc(Cl)c(Sc2c(Cl)cc(NC(C)=O)cc2O)c(O)c1"));
}

TEST_F(SNEsterArrangementsTest, RingPolyolEstersWithOxoGroups)
{
    // A ring ketone, a ring anhydride and a lactone rank below the esters: their oxo groups are
    // prefixes of the polyol's group (the first an NCI molecule).
    const Case cases[] = {
        {"CC(=O)OC1(C)C(=O)OC(=O)C1(C)OC(C)=O", "3,4-dimethyl-2,5-dioxooxolane-3,4-diyl diacetate"},
        {"CC(=O)OC1CC(=O)CCC1OC(C)=O", "4-oxocyclohexane-1,2-diyl diacetate"},
        {"CC(=O)OC1CCC(=O)C(OC(C)=O)C1", "4-oxocyclohexane-1,3-diyl diacetate"},
        {"CC(=O)OC1COC(=O)C1OC(C)=O", "2-oxooxolane-3,4-diyl diacetate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC(=O)OC1(C)C(=O)OC(=O)C1(C)OC(C)=O", "CC(=O)OC1CCC(=O)C(OC(C)=O)C1", "CC(=O)OC1COC(=O)C1OC(C)=O"});
    // A lactone ring beside a chain polyol: the chain holds the most esters, all of them cited by
    // its word, the ring's esters acyloxy prefixes of it.
    EXPECT_EQ(Name("CC(=O)OCC(OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(=O)C(OC(C)=O)C1OC(C)=O"),
              "1-(3,4-bis(acetyloxy)-5-oxooxolan-2-yl)butane-1,2,3,4-tetrayl tetraacetate");
    ExpectReadBack({"CC(=O)OCC(OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(=O)C(OC(C)=O)C1OC(C)=O"});
    // Two chain pieces holding the most esters alike: no one word; the ring's ester names it.
    EXPECT_EQ(Name("CC(=O)OCC(OC(C)=O)C1OC(c2ccccc2)OC(C(COC(C)=O)OC(C)=O)C1OC(C)=O"),
              "4,6-bis(1,2-bis(acetyloxy)ethyl)-2-phenyl-1,3-dioxan-5-yl acetate");
    // A fused lactone: its hydro prefixes stand with its stem, not among the prefixes the
    // acyloxy words are ordered with, and its fusion locants may sit in an enclosed ring group
    // (the first an NCI molecule, with its stereoisomer).
    const Case fused[] = {
        {"CC(=O)Oc1ccc(C2c3cc(OC(C)=O)c(OC(C)=O)cc3CC3C(=O)OCC32)cc1OC(C)=O",
         "4-(3,4-bis(acetyloxy)phenyl)-1-oxo-1,3,3a,4,9,9a-hexahydronaphtho[2,3-<i>c</i>]furan-6,7-diyl diacetate"},
        {"CC(=O)Oc1ccc([C@@H]2c3cc(OC(C)=O)c(OC(C)=O)cc3C[C@@H]3C(=O)OC[C@@H]23)cc1OC(C)=O",
         "(3a<i>S</i>,4<i>R</i>,9a<i>S</i>)-4-(3,4-bis(acetyloxy)phenyl)-1-oxo-1,3,3a,4,9,9a-"
         "hexahydronaphtho[2,3-<i>c</i>]furan-6,7-diyl diacetate"},
        {"CC(=O)Oc1ccc(C2c3ccccc3CC3C(=O)OCC32)cc1OC(C)=O",
         "4-(1-oxo-1,3,3a,4,9,9a-hexahydronaphtho[2,3-<i>c</i>]furan-4-yl)-1,2-phenylene diacetate"},
        // A hydro prefix that stands apart from its stem ("2,3-dihydro-1H-indene").
        {"CC(=O)Oc1ccc(C2CCc3cc(OC(C)=O)c(OC(C)=O)cc32)cc1OC(C)=O",
         "1-(3,4-bis(acetyloxy)phenyl)-2,3-dihydro-1<i>H</i>-indene-5,6-diyl diacetate"},
    };
    Expect(fused);
    ExpectReadBack({"CC(=O)Oc1ccc([C@@H]2c3cc(OC(C)=O)c(OC(C)=O)cc3C[C@@H]3C(=O)OC[C@@H]23)cc1OC(C)=O",
                    "CC(=O)Oc1ccc(C2c3ccccc3CC3C(=O)OCC32)cc1OC(C)=O",
                    "CC(=O)Oc1ccc(C2CCc3cc(OC(C)=O)c(OC(C)=O)cc32)cc1OC(C)=O"});
}

TEST_F(SNEsterArrangementsTest, AcidOnThePolyolIsThePrincipalGroup)
{
    // The acid outranks the esters: its parent names the molecule, the esters its acyloxy
    // prefixes, not a multiplied acid whose parent holds no principal group
    // ("...bis(oxy))bis(1-oxoethane)"; the first a screening molecule).
    const Case cases[] = {
        {"CC(=O)OC1C(=O)N(c2ccc(C(=O)O)cc2)C(=O)C1OC(C)=O",
         "4-(3,4-bis(acetyloxy)-2,5-dioxopyrrolidin-1-yl)benzoic acid"},
        {"OC(=O)CC(OC(C)=O)COC(C)=O", "3,4-bis(acetyloxy)butanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)OC1C(=O)N(c2ccc(C(=O)O)cc2)C(=O)C1OC(C)=O", "OC(=O)CC(OC(C)=O)COC(C)=O"});
}

TEST_F(SNEsterArrangementsTest, CarbazateEsterGroupsHoldCyanoAminoAndSulfonylPrefixes)
{
    // The ester outranks nitriles, amines, sulfonamides and ring S-oxides: their prefixes stand
    // in the ester group of a hydrazinecarboxylate.
    const Case cases[] = {
        {"CN(C)NC(=O)Oc1ccc(C#N)cc1", "4-cyanophenyl 2,2-dimethylhydrazine-1-carboxylate"},
        {"CN(C)NC(=O)Oc1ccc(S(=O)(=O)NC)cc1", "4-(methylsulfamoyl)phenyl 2,2-dimethylhydrazine-1-carboxylate"},
        {"CN(C)NC(=O)Oc1ccc(S(=O)(=O)Nc2ccccc2)cc1C#N",
         "2-cyano-4-(phenylsulfamoyl)phenyl 2,2-dimethylhydrazine-1-carboxylate"},
        {"CNC(=S)NNC(=O)OCCN(C)C", "2-(dimethylamino)ethyl 2-(methylcarbamothioyl)hydrazine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // A sulfonic acid there outranks the ester: not taken by this road.
    EXPECT_TRUE(Refused("CN(C)NC(=O)Oc1ccc(S(=O)(=O)O)cc1"));
}

TEST_F(SNEsterArrangementsTest, CarbamatesOnTheAminoGroupOfAnNAminoRing)
{
    // The ring's nitrogen names the pair's other nitrogen: the carbamate's nitrogen carries the
    // ring's group, once or on each carbamate of a polyol.
    const Case cases[] = {
        {"Cc1nnc(C)n1NC(=O)OC", "methyl (3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)carbamate"},
        {"n1cnn(c1)NC(=O)OCC", "ethyl (1<i>H</i>-1,2,4-triazol-1-yl)carbamate"},
        {"Cc1nnc(C)n1NC(=O)Oc1ccc(OC(=O)Nn2c(C)nnc2C)cc1",
         "1,4-phenylene bis((3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)carbamate)"},
        {"O=C(Nc1ccncc1)OCCOC(=O)Nc1ccncc1", "ethane-1,2-diyl bis((pyridin-4-yl)carbamate)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
