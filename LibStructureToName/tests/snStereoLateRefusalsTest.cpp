// Stereo descriptors the name reader would take for another atom's: an acid word's marker after
// a group word with descriptors of its own, a lone centre of a nested substituent beside a centre
// drawn without its configuration, alike ester groups with their descriptors on a phosphorus
// acid; alike units of multiplicative names and multiplied amides with their descriptors. Each
// name reads back to the molecule; where no name would, the structure is refused.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoLateRefusalsTest : public snkit::AssembledNames { };

TEST_F(SNStereoLateRefusalsTest, AcidMarkerAfterAGroupWithDescriptorsCitesLocants)
{
    const snkit::NameCase cases[] = {
        // Alone, or after a group word without descriptors, the marker needs no locants.
        {"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OCC", "ethyl (<i>R</i>,<i>Z</i>)-12-hydroxyoctadec-9-enoate"},
        {"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC[C@H](C)O",
         "(<i>S</i>)-2-hydroxypropyl (9<i>Z</i>,12<i>R</i>)-12-hydroxyoctadec-9-enoate"},
        {"CC[C@H](C)OC(=O)C[C@H](C)/C=C\\C", "(<i>S</i>)-<i>sec</i>-butyl (3<i>S</i>,4<i>Z</i>)-3-methylhex-4-enoate"},
    };
    Expect(cases);
    ExpectReadBack({"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC[C@H](C)O", "CC[C@H](C)OC(=O)C[C@H](C)/C=C\\C"});
}

TEST_F(SNStereoLateRefusalsTest, NestedLoneCentreBesideAnUnsetCentreCitesItsLocant)
{
    const snkit::NameCase cases[] = {
        {"OC[C@@H](O)[C@@H]1OCO[C@H]([C@@H](O)CO)C1O",
         "(1<i>R</i>)-1-((4<i>S</i>,6<i>R</i>)-6-((1<i>S</i>)-1,2-dihydroxyethyl)-5-hydroxy-1,3-dioxan-4-yl)"
         "ethane-1,2-diol"},
        // The unset centre is the atom the ring group hangs on: no locants.
        {"CC(=O)OC[C@H](OC(C)=O)[C@@H]1OC(c2ccccc2)O[C@@H]([C@@H](COC(C)=O)OC(C)=O)C1OC(C)=O",
         "(4<i>S</i>,6<i>S</i>)-4-((<i>R</i>)-1,2-bis(acetyloxy)ethyl)-6-((<i>S</i>)-1,2-bis(acetyloxy)ethyl)-"
         "2-phenyl-1,3-dioxan-5-yl acetate"},
    };
    Expect(cases);
    ExpectReadBack({"OC[C@@H](O)[C@@H]1OCO[C@H]([C@@H](O)CO)C1O",
                    "OC[C@@H](O)[C@@H]1OC(c2ccccc2)O[C@H]([C@@H](O)CO)C1O",
                    "CC(=O)OC[C@H](OC(C)=O)[C@@H]1OC(c2ccccc2)O[C@@H]([C@@H](COC(C)=O)OC(C)=O)C1OC(C)=O"});
}

TEST_F(SNStereoLateRefusalsTest, PhosphorusEstersAndHydroPrefixesCiteTheirDescriptors)
{
    // Alike groups with the same descriptors take one multiplied word; groups alike but for their
    // descriptors are cited each with its own.
    EXPECT_EQ(Name("C[C@H](CCOP(O)OCC[C@@H](C)CC(C)(C)C)CC(C)(C)C"),
              "bis((<i>S</i>)-3,5,5-trimethylhexyl) hydrogen phosphite");
    EXPECT_EQ(Name("O=P(O)(OC[C@H](Br)CBr)OC[C@@H](Br)CBr"),
              "(<i>R</i>)-2,3-dibromopropyl (<i>S</i>)-2,3-dibromopropyl hydrogen phosphate");
    ExpectReadBack({"C[C@H](CCOP(O)OCC[C@@H](C)CC(C)(C)C)CC(C)(C)C", "O=P(O)(OC[C@H](Br)CBr)OC[C@@H](Br)CBr"});
    EXPECT_EQ(Name("OC(=O)[C@@H]1OCO[C@H]2[C@H]1OCO[C@H]2C(=O)O"),
              "(4<i>R</i>,4a<i>R</i>,8<i>R</i>,8a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>]"
              "[1,3]dioxine-4,8-dicarboxylic acid");
}

TEST_F(SNStereoLateRefusalsTest, AlikeUnitsCiteTheirDescriptorsPrimed)
{
    const snkit::NameCase cases[] = {
        {"C1=C[C@@H](O[C@@H]2C=CCC2)CC1", "(3<i>S</i>,3'<i>S</i>)-3,3'-oxydi(cyclopent-1-ene)"},
        {"COC([C@@H]1OCOC[C@@H]1OC)[C@@H]1OCOC[C@@H]1OC",
         "(4<i>R</i>,4'<i>R</i>,5<i>S</i>,5'<i>S</i>)-4,4'-(methoxymethylene)bis(5-methoxy-1,3-dioxane)"},
        // Units that differ by their descriptors keep the substitutive name.
        {"C1=C[C@@H](O[C@H]2C=CCC2)CC1", "(<i>R</i>)-3-(((<i>S</i>)-cyclopent-2-en-1-yl)oxy)cyclopent-1-ene"},
        // Centres of the linking group are cited by its own groups' names, also where they set
        // the units apart (a meso linking group).
        {"C[C@@H](CN1CCCCC1)SS[C@@H](C)CN1CCCCC1", "1,1'-(disulfanediylbis((<i>S</i>)-propane-2,1-diyl))dipiperidine"},
        {"C[C@H](Cc1ccc(O)c(O)c1)[C@@H](C)Cc1ccc(O)c(O)c1",
         "4,4'-((2<i>R</i>,3<i>S</i>)-2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
    };
    Expect(cases);
    ExpectReadBack({"C1=C[C@@H](O[C@@H]2C=CCC2)CC1", "COC([C@@H]1OCOC[C@@H]1OC)[C@@H]1OCOC[C@@H]1OC",
                    "C[C@@H](CN1CCCCC1)SS[C@@H](C)CN1CCCCC1", "C[C@H](Cc1ccc(O)c(O)c1)[C@@H](C)Cc1ccc(O)c(O)c1"});
    // The linking group's alike double bonds are cited in its own word at its own locants, and
    // read back.
    EXPECT_EQ(Name("C(/C=C\\c1ccccc1)=C/c1ccccc1"), "1,1'-((1<i>Z</i>,3<i>Z</i>)-buta-1,3-diene-1,4-diyl)dibenzene");
    ExpectReadBack({"C(/C=C\\c1ccccc1)=C/c1ccccc1", "Oc1ccc(/C=C/C=C/c2ccc(O)cc2)cc1"});
}

TEST_F(SNStereoLateRefusalsTest, MultipliedAmidesCiteTheirUnitsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C\\C)[C@@H](C)CC)cc1)[C@@H](C)CC",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>S</i>,<i>Z</i>)-<i>N</i>-(<i>sec</i>-butyl)but-2-enamide)"},
        {"C[C@](Cl)(CCl)C(=O)NCNC(=O)[C@@](C)(Cl)CCl",
         "<i>N</i>,<i>N</i>'-methylenebis((<i>R</i>)-2,3-dichloro-2-methylpropanamide)"},
        {"C/C=C\\C(=O)NCNC(=O)/C=C\\C", "<i>N</i>,<i>N</i>'-methylenebis((<i>Z</i>)-but-2-enamide)"},
        // Units that differ by their descriptors: the units' descriptors in front, primed, R
        // unprimed.
        {"C[C@](Cl)(CCl)C(=O)NCNC(=O)[C@](C)(Cl)CCl",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-methylenebis(2,3-dichloro-2-methylpropanamide)"},
        {"C[C@H](Cl)C(=O)Nc1ccc(NC(=O)[C@@H](C)Cl)cc1",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(2-chloropropanamide)"},
    };
    Expect(cases);
    ExpectReadBack({"C[C@](Cl)(CCl)C(=O)NCNC(=O)[C@](C)(Cl)CCl", "C[C@H](Cl)C(=O)Nc1ccc(NC(=O)[C@@H](C)Cl)cc1",
                    "C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C\\C)[C@@H](C)CC)cc1)[C@@H](C)CC",
                    "C[C@](Cl)(CCl)C(=O)NCNC(=O)[C@@](C)(Cl)CCl", "C/C=C\\C(=O)NCNC(=O)/C=C\\C"});
}

TEST_F(SNStereoLateRefusalsTest, PolyolEstersCarryTheirDescriptors)
{
    // A ring's oxo groups stand in as methylidene groups for the polyol's group; its copy is
    // aligned to the molecule's descriptors.
    const snkit::NameCase cases[] = {
        {"CC(=O)O[C@@]1(C)C(=O)OC(=O)[C@]1(C)OC(C)=O",
         "(3<i>R</i>,4<i>R</i>)-3,4-dimethyl-2,5-dioxooxolane-3,4-diyl diacetate"},
        {"CC(=O)O[C@@H]1C(=O)OC(=O)[C@H]1OC(C)=O", "(3<i>S</i>,4<i>S</i>)-2,5-dioxooxolane-3,4-diyl diacetate"},
    };
    Expect(cases);
    // Open-chain esters alike but for their descriptors: each in turn names the molecule, the
    // first name in order taken; an acid word after a group word that does not open with
    // descriptors keeps its marker without locants.
    EXPECT_EQ(Name("C[C@H](O)C(=O)OCCOCCOC(=O)[C@@H](C)O"),
              "2-(2-(((<i>R</i>)-2-hydroxypropanoyl)oxy)ethoxy)ethyl (<i>S</i>)-2-hydroxypropanoate");
    EXPECT_EQ(Name("C[C@@H](O)C(=O)OCCOCCOC(=O)[C@H](C)O"),
              "2-(2-(((<i>R</i>)-2-hydroxypropanoyl)oxy)ethoxy)ethyl (<i>S</i>)-2-hydroxypropanoate");
    EXPECT_EQ(Name("CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OCCCOC(=O)CCCCCCC/C=C/C[C@H](O)CCCCCC"),
              "3-(((<i>R</i>,<i>E</i>)-12-hydroxyoctadec-9-enoyl)oxy)propyl (<i>R</i>,<i>Z</i>)-12-hydroxyoctadec-9-"
              "enoate");
    // Alike acids with their descriptors on a polyol's group; acids that differ by them make one
    // ester the name's, the others acyloxy prefixes.
    EXPECT_EQ(Name("C[C@@H](O)C(=O)OCC(COC(=O)[C@@H](C)O)OC(=O)[C@@H](C)O"),
              "propane-1,2,3-triyl tris((<i>R</i>)-2-hydroxypropanoate)");
    EXPECT_EQ(Name("CCCCCC[C@@H](O)CCCCCCCCCCC(=O)OCC(COC(=O)CCCCCCCCCC[C@@H](O)CCCCCC)OC(=O)CCCCCCCCCC[C@H](O)CCCCCC"),
              "1-(((<i>R</i>)-12-hydroxyoctadecanoyl)oxy)-3-(((<i>S</i>)-12-hydroxyoctadecanoyl)oxy)propan-2-yl "
              "(<i>R</i>)-12-hydroxyoctadecanoate");
    ExpectReadBack(
        {"C[C@@H](O)C(=O)OCC(COC(=O)[C@@H](C)O)OC(=O)[C@@H](C)O",
         "CCCCCC[C@@H](O)CCCCCCCCCCC(=O)OCC(COC(=O)CCCCCCCCCC[C@@H](O)CCCCCC)OC(=O)CCCCCCCCCC[C@H](O)CCCCCC"});
    ExpectReadBack({"C[C@H](O)C(=O)OCCOCCOC(=O)[C@@H](C)O",
                    "CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OCCCOC(=O)CCCCCCC/C=C/C[C@H](O)CCCCCC"});
    // Sugar acetates: the ring holding most of the esters is the polyol word, the others are its
    // acyloxy prefixes; where a chain holds more, one ester off the ring names the molecule.
    ExpectReadBack({"CC(=O)O[C@@]1(C)C(=O)OC(=O)[C@]1(C)OC(C)=O", "CC(=O)O[C@@H]1C(=O)OC(=O)[C@H]1OC(C)=O",
                    "CC(=O)OC[C@@H]1OC=C[C@H](OC(C)=O)[C@H]1O[C@H]1O[C@H](COC(C)=O)[C@H](OC(C)=O)[C@@H](OC(C)=O)"
                    "[C@H]1OC(C)=O",
                    "CC(=O)OC[C@H](OC(C)=O)[C@@H](OC(C)=O)[C@H](OC(C)=O)[C@@H]1OC(=O)[C@@H](OC(C)=O)[C@@H]1OC(C)=O"});
    EXPECT_EQ(Name("CC(=O)OC[C@@H]1OC=C[C@H](OC(C)=O)[C@H]1O[C@H]1O[C@H](COC(C)=O)[C@H](OC(C)=O)[C@@H](OC(C)=O)"
                   "[C@H]1OC(C)=O"),
              "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>,6<i>R</i>)-2-(((2<i>S</i>,3<i>R</i>,4<i>S</i>)-4-(acetyloxy)-2-"
              "((acetyloxy)methyl)-3,4-dihydro-2<i>H</i>-pyran-3-yl)oxy)-6-((acetyloxy)methyl)oxane-3,4,5-triyl "
              "triacetate");
}

TEST_F(SNStereoLateRefusalsTest, RingPolyolEstersOfAcidsUnlikeDrawnFlatNameAsFlat)
{
    // Acids unlike drawn flat (acetate beside benzoates) make no polyol word with descriptors
    // either: one ester names the molecule, the others its acyloxy prefixes, as drawn flat.
    const snkit::NameCase cases[] = {
        {"CC(=O)O[C@@H]1CO[C@H](COC(=O)c2ccccc2)[C@H]1OC(=O)c1ccccc1",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>)-4-(acetyloxy)-2-((benzoyloxy)methyl)oxolan-3-yl benzoate"},
        {"C[C@H](O)C(=O)O[C@@H]1CO[C@H](COC(=O)c2ccccc2)[C@H]1OC(=O)c1ccccc1",
         "((2<i>R</i>,3<i>R</i>,4<i>R</i>)-3-(benzoyloxy)-4-(((<i>S</i>)-2-hydroxypropanoyl)oxy)oxolan-2-yl)methyl "
         "benzoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoLateRefusalsTest, RingPolyolEstersOfAcidsAlikeButForTheirDescriptors)
{
    // No one polyol word: each ester in turn names the molecule, the first name in order taken,
    // every acid's descriptors cited with its own word.
    const snkit::NameCase cases[] = {
        {"C[C@H](O)C(=O)O[C@@H]1CO[C@H](COC(=O)[C@H](C)O)[C@H]1OC(=O)[C@@H](C)O",
         "((2<i>R</i>,3<i>R</i>,4<i>R</i>)-3-(((<i>R</i>)-2-hydroxypropanoyl)oxy)-4-(((<i>S</i>)-2-"
         "hydroxypropanoyl)oxy)oxolan-2-yl)methyl (<i>S</i>)-2-hydroxypropanoate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
