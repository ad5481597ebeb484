// Structures named drawn flat that their descriptors made unnameable: an acylamino group beside
// an ester whose descriptors lie elsewhere (the ester's road names it, as it does the flat one),
// an acyloxy acid whose centre and double bond take their locants after an ester group's own
// descriptors, located descriptors before a hydro prefix, and ester groups alike but for their
// descriptors on an acid whose centre has a lone pair (the centre they make is left open, as
// drawn); alike units of multiplicative names whose double bonds differ by their descriptors;
// diamides with N-groups; amides of one acid whose parents tie but for the groups on their
// nitrogens, ester groups on one ring system whose acids tie as the parent, and alike units on a
// link whose double bonds have unlike descriptors; amides of residues the peptide pass leaves.
// Each table row is read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoLastFiveTest : public snkit::AssembledNames {
protected:
    // Each molecule takes its name, and the name reads back to it.
    template <size_t N>
    static void ExpectRoundTrips(const snkit::NameCase (&cases)[N])
    {
        Expect(cases);
        for (const snkit::NameCase& c : cases)
            ExpectReadBack({c.smiles});
    }
};

TEST_F(SNStereoLastFiveTest, AcylaminoGroupsBesideEstersWithDescriptorsElsewhere)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)Nc1cc(Cl)ccc1S[C@H]1O[C@H](COC(C)=O)[C@@H](OC(C)=O)[C@@H](OC(C)=O)[C@H]1OC(C)=O",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>R</i>,6<i>R</i>)-2-((2-acetamido-4-chlorophenyl)sulfanyl)-6-"
         "((acetyloxy)methyl)oxane-3,4,5-triyl triacetate"},
        // The enantiomer, and one centre left open.
        {"CC(=O)Nc1cc(Cl)ccc1S[C@@H]1O[C@@H](COC(C)=O)[C@H](OC(C)=O)[C@H](OC(C)=O)[C@@H]1OC(C)=O",
         "(2<i>S</i>,3<i>S</i>,4<i>S</i>,5<i>S</i>,6<i>S</i>)-2-((2-acetamido-4-chlorophenyl)sulfanyl)-6-"
         "((acetyloxy)methyl)oxane-3,4,5-triyl triacetate"},
        {"CC(=O)Nc1cc(Cl)ccc1S[C@H]1O[C@H](COC(C)=O)[C@@H](OC(C)=O)[C@@H](OC(C)=O)C1OC(C)=O",
         "(2<i>R</i>,4<i>R</i>,5<i>R</i>,6<i>R</i>)-2-((2-acetamido-4-chlorophenyl)sulfanyl)-6-"
         "((acetyloxy)methyl)oxane-3,4,5-triyl triacetate"},
        {"CO[C@H](C)[C@@H](NC(=O)[C@H]1CCCN1C)[C@@H]1O[C@@H](SCCOC(=O)c2ccccc2O)[C@@H](O)[C@@H](O)[C@H]1O."
         "O=C(O)c1ccccc1O",
         "2-(((2<i>S</i>,3<i>S</i>,4<i>S</i>,5<i>R</i>,6<i>S</i>)-3,4,5-trihydroxy-6-((1<i>R</i>,2<i>R</i>)-"
         "2-methoxy-1-(((<i>R</i>)-1-methylpyrrolidine-2-carbonyl)amino)propyl)oxan-2-yl)sulfanyl)ethyl "
         "2-hydroxybenzoate compound with 2-hydroxybenzoic acid (1:1)"},
        {"CO[C@H](C)[C@@H](NC(=O)[C@@H]1CCCN1C)[C@@H]1O[C@@H](SCCOC(=O)c2ccccc2O)[C@@H](O)[C@@H](O)[C@H]1O",
         "2-(((2<i>S</i>,3<i>S</i>,4<i>S</i>,5<i>R</i>,6<i>S</i>)-3,4,5-trihydroxy-6-((1<i>R</i>,2<i>R</i>)-"
         "2-methoxy-1-(((<i>S</i>)-1-methylpyrrolidine-2-carbonyl)amino)propyl)oxan-2-yl)sulfanyl)ethyl "
         "2-hydroxybenzoate"},
        // The acylamino road names these drawn flat; two stereo elements or more are cited by the
        // ester's road, each in its own word.
        {"CC(=O)N[C@@H](C)c1ccc(cc1)OC(=O)[C@@H](C)CC",
         "4-((<i>S</i>)-1-acetamidoethyl)phenyl (<i>S</i>)-2-methylbutanoate"},
        {"CC(=O)Nc1ccc(cc1)OC(=O)[C@@H](C)[C@H](C)CC",
         "4-acetamidophenyl (2<i>S</i>,3<i>R</i>)-2,3-dimethylpentanoate"},
        {"CC(=O)NC[C@H](C)OC(=O)[C@@H](C)CC", "(<i>S</i>)-1-acetamidopropan-2-yl (<i>S</i>)-2-methylbutanoate"},
        {"CC(=O)Nc1ccc(cc1)C(=O)O[C@@H](C)CC[C@H](C)O",
         "(2<i>S</i>,5<i>S</i>)-5-hydroxyhexan-2-yl 4-acetamidobenzoate"},
        // A lone element of the acid: its one marker after the ester's word.
        {"CC(=O)Nc1ccc(cc1)OC(=O)[C@@H](C)CC", "4-acetamidophenyl (<i>S</i>)-2-methylbutanoate"},
    };
    ExpectRoundTrips(cases);
}

TEST_F(SNStereoLastFiveTest, AcyloxyAcidDescriptorsTakeLocantsAfterAGroupWithDescriptors)
{
    const snkit::NameCase cases[] = {
        {"CCCCCC[C@H](C/C=C/CCCCCCCC(=O)OC[C@@H](C)OC(C)=O)OC(C)=O",
         "(<i>R</i>)-2-(acetyloxy)propyl (9<i>E</i>,12<i>R</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCCCCC[C@H](C/C=C/CCCCCCCC(=O)OC[C@H](C)OC(C)=O)OC(C)=O",
         "(<i>S</i>)-2-(acetyloxy)propyl (9<i>E</i>,12<i>R</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCCCCC[C@@H](C/C=C/CCCCCCCC(=O)OC[C@@H](C)OC(C)=O)OC(C)=O",
         "(<i>R</i>)-2-(acetyloxy)propyl (9<i>E</i>,12<i>S</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCCCCC[C@H](C/C=C\\CCCCCCCC(=O)OC[C@@H](C)CC)OC(C)=O",
         "(<i>S</i>)-2-methylbutyl (9<i>Z</i>,12<i>R</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CC(=O)O[C@@H](C)/C=C/C(=O)O[C@@H](C)CC",
         "(<i>S</i>)-<i>sec</i>-butyl (2<i>E</i>,4<i>S</i>)-4-(acetyloxy)pent-2-enoate"},
        // An acyl word with descriptors of its own is enclosed before "oxy".
        {"CC[C@H](C)C(=O)O[C@H](C)CC(=O)O", "(<i>R</i>)-3-(((<i>S</i>)-2-methylbutanoyl)oxy)butanoic acid"},
        // Without a group word before it, or with one lone element, the marker needs no locants.
        {"CC[C@@H](C)C(=O)OCCC(=O)O", "(<i>R</i>)-3-(2-methylbutanoyloxy)propanoic acid"},
        {"CCCCCC[C@H](C/C=C\\CCCCCCCC(=O)OCC(C)OC(C)=O)OC(C)=O",
         "2-(acetyloxy)propyl (<i>R</i>,<i>Z</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCCCCC[C@H](C/C=C/CCCCCCCC(=O)O)OC(C)=O", "(<i>R</i>,<i>E</i>)-12-(acetyloxy)octadec-9-enoic acid"},
        {"C[C@H](OC(C)=O)CC(=O)OC[C@@H](C)CC", "(<i>S</i>)-2-methylbutyl (<i>S</i>)-3-(acetyloxy)butanoate"},
    };
    ExpectRoundTrips(cases);
}

TEST_F(SNStereoLastFiveTest, LocatedDescriptorsBeforeAHydroPrefix)
{
    const snkit::NameCase cases[] = {
        {"COC(=O)[C@@H]1OCO[C@H]2[C@H]1OCO[C@H]2C(=O)OC",
         "dimethyl "
         "(4<i>R</i>,4a<i>R</i>,8<i>R</i>,8a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</"
         "i>][1,3]dioxine-"
         "4,8-dicarboxylate"},
        {"COC(=O)[C@H]1OCO[C@@H]2[C@@H]1OCO[C@@H]2C(=O)OC",
         "dimethyl "
         "(4<i>S</i>,4a<i>R</i>,8<i>S</i>,8a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</"
         "i>][1,3]dioxine-"
         "4,8-dicarboxylate"},
        {"COC(=O)[C@@H]1OCO[C@H]2[C@@H]1OCO[C@H]2C(=O)OC",
         "dimethyl "
         "(4<i>R</i>,4a<i>S</i>,8<i>R</i>,8a<i>S</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</"
         "i>][1,3]dioxine-"
         "4,8-dicarboxylate"},
        // One centre left open.
        {"COC(=O)[C@@H]1OCOC2[C@H]1OCO[C@H]2C(=O)OC",
         "dimethyl "
         "(4<i>R</i>,4a<i>R</i>,8<i>R</i>)-tetrahydro-2<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxine-"
         "4,8-dicarboxylate"},
        {"COC(=O)[C@H]1CC[C@@H]2CCCC[C@@H]2N1",
         "methyl (2<i>R</i>,4a<i>S</i>,8a<i>S</i>)-decahydroquinoline-2-carboxylate"},
        {"CC[C@@H](C)OC(=O)[C@@H]1CC[C@H]2CCCC[C@@H]2C1",
         "(<i>R</i>)-<i>sec</i>-butyl (2<i>R</i>,4a<i>R</i>,8a<i>R</i>)-decahydronaphthalene-2-carboxylate"},
    };
    ExpectRoundTrips(cases);
}

TEST_F(SNStereoLastFiveTest, GroupsAlikeButForTheirDescriptorsOnACentreWithALonePair)
{
    // The groups make the phosphorus (or sulfur) a centre, which is left open as drawn: the
    // molecule's own standard InChI leaves it undefined too.
    const snkit::NameCase cases[] = {
        {"C[C@H](CCOP(O)OCC[C@H](C)CC(C)(C)C)CC(C)(C)C",
         "(<i>R</i>)-3,5,5-trimethylhexyl (<i>S</i>)-3,5,5-trimethylhexyl hydrogen phosphite"},
        {"C[C@H](CCOP(O)OCC[C@@H](C)CC(C)(C)C)CC(C)(C)C", "bis((<i>S</i>)-3,5,5-trimethylhexyl) hydrogen phosphite"},
        {"CC[C@@H](C)OP(OC)O[C@@H](C)CC", "(<i>R</i>)-<i>sec</i>-butyl (<i>S</i>)-<i>sec</i>-butyl methyl phosphite"},
        {"CC[C@@H](C)OS(=O)O[C@@H](C)CC", "(<i>R</i>)-<i>sec</i>-butyl (<i>S</i>)-<i>sec</i>-butyl sulfite"},
        {"CC[C@@H](C)OP(c1ccccc1)O[C@@H](C)CC",
         "(<i>R</i>)-<i>sec</i>-butyl (<i>S</i>)-<i>sec</i>-butyl phenylphosphonite"},
        {"CC[C@@H](C)OP(O)OC(C)CC", "(<i>R</i>)-<i>sec</i>-butyl <i>sec</i>-butyl hydrogen phosphite"},
    };
    ExpectRoundTrips(cases);
    // A drawn configuration of that centre is not cited yet, and refuses.
    EXPECT_EQ(Name("CC[C@@H](C)O[P@](O)O[C@@H](C)CC").rfind("%Failure%", 0), 0u);
}

TEST_F(SNStereoLastFiveTest, AlikeUnitsWhoseDoubleBondsDiffer)
{
    // The descriptors stand in front, Z at the lower locant, where the molecule drawn flat
    // exchanges the units; otherwise the name would leave open which unit has which.
    const snkit::NameCase cases[] = {
        {"CN(C)/N=N\\c1ccc(-c2ccc(/N=N/N(C)C)cc2)cc1",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(3,3-dimethyltriaz-1-ene)"},
        {"CN(C)/N=N\\c1cccc(/N=N/N(C)C)c1", "(1<i>Z</i>,1'<i>E</i>)-1,1'-(1,3-phenylene)bis(3,3-dimethyltriaz-1-ene)"},
        {"CN(C)/N=N\\c1cccc2c(/N=N/N(C)C)cccc12",
         "(1<i>Z</i>,1'<i>E</i>)-1,1'-(naphthalene-1,5-diyl)bis(3,3-dimethyltriaz-1-ene)"},
        {"CN(C)/N=N\\c1ccc(-c2ccc(/N=N\\N(C)C)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((<i>Z</i>)-3,3-dimethyltriaz-1-ene)"},
        // An azine's C=N bonds, cited by the hydrazine at its nitrogens.
        {"Oc1ccccc1/C=N\\N=C\\c1ccccc1O",
         "2,2'-((1<i>Z</i>,2<i>E</i>)-hydrazine-1,2-diylidenebis(methanylylidene))diphenol"},
        {"OC(=O)c1ccc(cc1)/C=N\\N=C\\c1ccc(C(=O)O)cc1",
         "4,4'-((1<i>Z</i>,2<i>E</i>)-hydrazine-1,2-diylidenebis(methanylylidene))dibenzoic acid"},
        {"Oc1ccccc1/C=N\\N=C/c1ccccc1O", "2,2'-(hydrazine-1,2-diylidenebis((<i>Z</i>)-methanylylidene))diphenol"},
        // Ylidene groups that differ by their own descriptors are cited apart, the C=N bonds in
        // front at their nitrogens' locants.
        {"C(=C\\c1ccccc1)\\C=N\\N=C\\C=C\\c1ccccc1",
         "(1<i>E</i>,2<i>E</i>)-1-((<i>E</i>)-3-phenylprop-2-en-1-ylidene)-2-((<i>Z</i>)-3-phenylprop-2-en-1-ylidene)"
         "hydrazine"},
        {"C(=C\\c1ccccc1)\\C=N\\N=C/C=C/c1ccccc1",
         "(1<i>Z</i>,2<i>E</i>)-1-((<i>E</i>)-3-phenylprop-2-en-1-ylidene)-2-((<i>Z</i>)-3-phenylprop-2-en-1-ylidene)"
         "hydrazine"},
        {"C(=C\\c1ccccc1)\\C=N/N=C/C=C/c1ccccc1",
         "(1<i>E</i>,2<i>Z</i>)-1-((<i>E</i>)-3-phenylprop-2-en-1-ylidene)-2-((<i>Z</i>)-3-phenylprop-2-en-1-ylidene)"
         "hydrazine"},
    };
    ExpectRoundTrips(cases);
    // Units on positions the ring group does not exchange are not multiplied: the triazene stays
    // refused, the azine is named by its senior ring with a hydrazinylidene group.
    EXPECT_EQ(Name("CN(C)/N=N\\c1cccc2cc(/N=N/N(C)C)ccc12").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("Oc1ccc(Cl)cc1/C=N\\N=C\\c1ccccc1O"),
              "4-chloro-2-((<i>Z</i>)-((<i>E</i>)-2-(2-hydroxybenzylidene)hydrazinylidene)methyl)phenol");
}

TEST_F(SNStereoLastFiveTest, DiamidesWithNGroupsCiteTheDiacidsDescriptorsInFront)
{
    const snkit::NameCase cases[] = {
        {"CN(C)C(=O)[C@@H]1CC[C@@H](C(=O)N(C)C)CC1",
         "(1<i>r</i>,4<i>r</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,"
         "<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>-tetramethylcyclohexane-1,"
         "4-dicarboxamide"},
        {"CN(C)C(=O)[C@@H]1CCCC[C@H]1C(=O)N(C)C",
         "(1<i>R</i>,2<i>R</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,"
         "<i>N</i><sup>2</sup>,<i>N</i><sup>2</sup>-tetramethylcyclohexane-1,"
         "2-dicarboxamide"},
        {"CNC(=O)[C@H]1CCCC[C@@H]1C(=O)N(C)C",
         "(1<i>S</i>,2<i>S</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-trimethylcyclohexane-1,"
         "2-dicarboxamide"},
        // N-groups that differ by their descriptors alone, told apart by their nitrogens' locants
        // and cited in their order.
        {"CC[C@H](C)NC(=O)CCC(=O)N[C@H](C)CC",
         "<i>N</i><sup>1</sup>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i><sup>4</sup>-((<i>S</i>)-<i>sec</i>-butyl)"
         "butanediamide"},
        {"CC[C@H](C)NC(=O)/C=C\\CC(=O)N[C@H](C)CC",
         "(<i>Z</i>)-<i>N</i><sup>1</sup>-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i><sup>5</sup>-((<i>R</i>)-<i>sec</"
         "i>-butyl)pent-2-enediamide"},
        {"CC[C@H](C)NC(=O)c1cccc(C(=O)N[C@H](C)CC)c1",
         "<i>N</i><sup>1</sup>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i><sup>3</sup>-((<i>S</i>)-<i>sec</i>-butyl)"
         "benzene-1,3-dicarboxamide"},
        // The ring's centres rank by the N-groups' descriptors, which the diacid's copy lacks:
        // the molecule's own stand at the acid's locants.
        {"CC[C@H](C)NC(=O)[C@@H]1CC[C@H](C(=O)N[C@@H](C)CC)CC1",
         "(1<i>R</i>,4<i>R</i>)-<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-bis((<i>S</i>)-<i>sec</i>-butyl)"
         "cyclohexane-1,4-dicarboxamide"},
    };
    ExpectRoundTrips(cases);
}

// Tied amides that the molecule drawn flat leaves to the finder's alphabetical criterion keep the
// flat name, each descriptor cited at its word; alike amides that a multiplied parent takes stay
// multiplied.
TEST_F(SNStereoLastFiveTest, TiedAmidesKeepTheFlatParent)
{
    const snkit::NameCase cases[] = {
        {"CCCC(=O)N[C@@H](C)CC(=O)NCC(C)(C)CNC(=O)C(O)C(C)NC(=O)CCC",
         "3-butanamido-<i>N</i>-(3-(((<i>S</i>)-3-butanamidobutanoyl)amino)-2,2-dimethylpropyl)-2-hydroxybutanamide"},
        {"CCCC(=O)N[C@@H](C)CC(=O)NCC(C)(C)CNC(=O)[C@@H](O)[C@H](C)NC(=O)CCC",
         "(2<i>S</i>,3<i>S</i>)-3-butanamido-<i>N</i>-(3-(((<i>S</i>)-3-butanamidobutanoyl)amino)-2,2-"
         "dimethylpropyl)-2-hydroxybutanamide"},
        {"CCCCCCCC(=O)N[C@@H](CC(=O)NCCNC(=O)[C@H](O)[C@H](C)NC(=O)CCCCCCC)C",
         "<i>N</i>-((2<i>S</i>,3<i>R</i>)-3-hydroxy-4-((2-(((<i>R</i>)-3-octanamidobutanoyl)amino)ethyl)amino)-"
         "4-oxobutan-2-yl)octanamide"},
        {"CC(=O)N[C@@H](C)CC(=O)NCNC(=O)[C@H](O)[C@H](C)NC(C)=O",
         "(2<i>R</i>,3<i>S</i>)-3-acetamido-<i>N</i>-((((<i>S</i>)-3-acetamidobutanoyl)amino)methyl)-2-"
         "hydroxybutanamide"},
        {"CC(C)CC(=O)N[C@H](C)CNC(=O)CC(C)C",
         "(<i>R</i>)-<i>N</i>,<i>N</i>'-(propane-1,2-diyl)bis(3-methylbutanamide)"},
    };
    ExpectRoundTrips(cases);
}

// Ester groups of alike acids on one ring system: the assembly chooses the parent's ester, as it
// does drawn flat, and its name cites every descriptor at its word.
TEST_F(SNStereoLastFiveTest, EstersOfTiedAcidsTakeTheAssemblysParent)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)CC[C@@]1(C)O[C@@H]2[C@@H](O1)[C@@H](OC(C)=O)O[C@@H]1CO[C@](C)(CCC(=O)OCC)O[C@@H]21",
         "ethyl 3-((2<i>S</i>,3a<i>R</i>,4<i>R</i>,5a<i>R</i>,8<i>S</i>,9a<i>R</i>,9b<i>S</i>)-4-(acetyloxy)-2-(3-"
         "ethoxy-3-oxopropyl)-2,8-dimethylhexahydro-2<i>H</i>,8<i>H</i>-[1,3]dioxolo[4',5':4,5]pyrano[3,2-<i>d</i>]"
         "[1,3]dioxin-8-yl)"
         "propanoate"},
        // Drawn flat, the same parent.
        {"CCOC(=O)CCC1(C)OC2C(O1)C(OC(C)=O)OC1COC(C)(CCC(=O)OCC)OC21",
         "ethyl 3-(4-(acetyloxy)-2-(3-ethoxy-3-oxopropyl)-2,8-dimethylhexahydro-2<i>H</i>,8<i>H</i>-"
         "[1,3]dioxolo[4',5':4,5]pyrano[3,2-<i>d</i>][1,3]dioxin-8-yl)propanoate"},
    };
    ExpectRoundTrips(cases);
}

// Alike ring units on a linking group whose double bonds have unlike descriptors stay one
// multiplied parent, as drawn flat: the link cites them at its locants, Z at the lower where its
// constitution leaves the numbering open; each component of a mixture is named so on its own.
TEST_F(SNStereoLastFiveTest, UnlikeDescriptorsOfALinkKeepTheMultipliedParent)
{
    const snkit::NameCase cases[] = {
        {"c1ccccc1/C=C/C=C\\c1ccccc1", "1,1'-((1<i>Z</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)dibenzene"},
        {"c1ccccc1/C=C\\C=C/C=C/c1ccccc1",
         "1,1'-((1<i>Z</i>,3<i>Z</i>,5<i>E</i>)-hexa-1,3,5-triene-1,6-diyl)dibenzene"},
        {"c1ccccc1/C=C/C=C/C=C\\c1ccccc1",
         "1,1'-((1<i>Z</i>,3<i>E</i>,5<i>E</i>)-hexa-1,3,5-triene-1,6-diyl)dibenzene"},
        // A methyl group decides the numbering first.
        {"CC1=C(/C=C/C(C)=C\\C2=C(C)CCCC2(C)C)C(C)(C)CCC1",
         "1,1'-((1<i>Z</i>,3<i>E</i>)-2-methylbuta-1,3-diene-1,4-diyl)bis(2,6,6-trimethylcyclohex-1-ene)"},
        {"CC1=C(/C=C/C=C\\C2=C(C)CCCC2(C)C)C(C)(C)CCC1.C[C@@H](O)CC",
         "(<i>R</i>)-butan-2-ol compound with 1,1'-((1<i>Z</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)bis(2,6,6-"
         "trimethylcyclohex-1-ene) (1:1)"},
    };
    ExpectRoundTrips(cases);
}

// Amides of residues that read as amino acids, which the peptide pass does not name: the amides'
// assembly names them as drawn flat, each residue an acyl or amido word with its descriptors.
TEST_F(SNStereoLastFiveTest, ResidueAmidesThePeptidePassLeavesAreNamedAsDrawnFlat)
{
    const snkit::NameCase cases[] = {
        {"CN[C@H](CC(C)C)C(=O)N[C@@H](CC(N)=O)C(=O)Nc1ccc(O)cc1",
         "(<i>S</i>)-<i>N</i><sup>1</sup>-(4-hydroxyphenyl)-2-(((<i>R</i>)-4-methyl-2-(methylamino)pentanoyl)amino)"
         "butanediamide"},
        {"CN[C@H](CC(C)C)C(=O)N[C@H]1Cc2ccc(cc2)Oc2cc(ccc2O)[C@H](C(N)=O)NC(=O)[C@H](CC(N)=O)NC1=O",
         "(4<i>R</i>,7<i>S</i>,10<i>S</i>)-7-(2-amino-2-oxoethyl)-3<sup>6</sup>-hydroxy-10-(((<i>R</i>)-4-methyl-2-"
         "(methylamino)pentanoyl)amino)-6,9-dioxo-2-oxa-5,8-diaza-1(1,4),3(1,3)-dibenzenacycloundecaphane-4-"
         "carboxamide"},
        // A plain peptide keeps its residues' names.
        {"C[C@H](N)C(=O)N[C@@H](C)C(=O)O", "<i>L</i>-alanyl-<i>L</i>-alanine"},
    };
    ExpectRoundTrips(cases);
}

// An acid halide or azide beside amides, with descriptors: the acid's word carries them, its
// retained words where they cite them all, else its systematic word (a peptide's azide, whose
// residues' retained names give no acyl word); the Boc peptide azides' carbamate names their
// amine so.
TEST_F(SNStereoLastFiveTest, AcidHalidesBesideAmidesCarryTheAcidsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"N[C@@H](C)C(=O)N[C@@H](C(=O)N=[N+]=[N-])C", "(<i>R</i>)-2-(<i>L</i>-alanylamino)propanoyl azide"},
        {"CC(=O)N[C@@H](C)C(=O)N[C@@H](C(=O)Cl)C",
         "(<i>R</i>)-2-(((<i>S</i>)-2-acetamidopropanoyl)amino)propanoyl chloride"},
        {"CC(C)(C)OC(=O)N[C@@H](C)C(=O)N[C@@H](C(=O)N=[N+]=[N-])C",
         "<i>tert</i>-butyl ((<i>S</i>)-1-(((<i>R</i>)-1-azido-1-oxopropan-2-yl)amino)-1-oxopropan-2-yl)carbamate"},
        {"CC(C)(C)OC(=O)N[C@@H](CCCCNC(=O)OC)C(=O)N[C@@H](C)C(=O)N=[N+]=[N-]",
         "<i>tert</i>-butyl ((<i>S</i>)-1-(((<i>S</i>)-1-azido-1-oxopropan-2-yl)amino)-6-((methoxycarbonyl)amino)-1-"
         "oxohexan-2-yl)carbamate"},
    };
    ExpectRoundTrips(cases);
}

}  // namespace
