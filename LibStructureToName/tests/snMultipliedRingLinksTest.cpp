// Multiplied parents whose link is a ring named by its own numbering, and units whose ring
// system bears other rings as prefixes, named by the full-name assembly as the copies name them.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNMultipliedRingLinksTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = true;
    }
};

struct RingLinkCase {
    const char* smiles;
    const char* name;
};

// Both roads give the name: the assembly for the layout alone, and the copies.
void ExpectBothRoads(const RingLinkCase& c)
{
    auto mol = Smiles(c.smiles);
    std::string assembled, copies;
    EXPECT_TRUE(SNNameMultipliedParent(*mol, assembled)) << c.smiles;
    EXPECT_EQ(assembled, c.name) << c.smiles;
    EXPECT_TRUE(SNNameMultiplicative(*mol, copies, false, false)) << c.smiles;
    EXPECT_EQ(copies, c.name) << c.smiles;
}

// The ring link takes its free valences at the lowest locants its own numbering allows, after
// its heteroatoms and indicated hydrogen; hydro prefixes and substituents of the ring stay in
// the link's name.
TEST_F(SNMultipliedRingLinksTest, RingLinksNamedByTheirOwnNumbering)
{
    const RingLinkCase cases[] = {
        {"OC1=CC(=C(C=C1)C2=C(N=C3C=CC=CC3=N2)C4=C(O)C=C(O)C=C4)O", "4,4'-(quinoxaline-2,3-diyl)di(benzene-1,3-diol)"},
        {"C1=CC=[N+](C2C3=CC=CC=C3C([N+]3=CC=CC=C3)C3=CC=CC=C32)C=C1",
         "1,1'-(9,10-dihydroanthracene-9,10-diyl)di(pyridin-1-ium)"},
        {"OC1=CC=C(C2CCC(C3=CC=C(O)C=C3)CC2)C=C1", "4,4'-(cyclohexane-1,4-diyl)diphenol"},
        {"OC(=O)C1=CC=C(C=C1)C1=CC=CC2=C(C=CC=C12)C1=CC=C(C=C1)C(O)=O", "4,4'-(naphthalene-1,5-diyl)dibenzoic acid"},
        {"O=C(O)C1=CC=C(C2=CC=CC(C3=CC=C(C(=O)O)C=C3)=N2)C=C1", "4,4'-(pyridine-2,6-diyl)dibenzoic acid"},
        {"NC1=CC=C(C2=CC=C(C3=CC=C(N)C=C3)O2)C=C1", "4,4'-(furan-2,5-diyl)dianiline"},
        // Both free valences on one ring atom.
        {"OC1=CC=C(C2(C3=CC=C(O)C=C3)CCCCC2)C=C1", "4,4'-(cyclohexane-1,1-diyl)diphenol"},
        {"CC1CCC(C2=CC=C(O)C=C2)(C2=CC=C(O)C=C2)CC1", "4,4'-(4-methylcyclohexane-1,1-diyl)diphenol"},
        {"OC1=CC=C(C2(C3=CC=C(O)C=C3)C3=CC=CC=C3C3=CC=CC=C32)C=C1", "4,4'-(9<i>H</i>-fluorene-9,9-diyl)diphenol"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// A link that is not alike end for end: the units' atoms are paired across it on a copy whose
// link atoms are alike, so that the second unit's atoms take the primed locants of the first's.
TEST_F(SNMultipliedRingLinksTest, LinksNotAlikeEndForEnd)
{
    const RingLinkCase cases[] = {
        {"OC(=O)C1=CC=C(C=C1)C1=CC=C(N=C1)C1=CC=C(C=C1)C(O)=O", "4,4'-(pyridine-2,5-diyl)dibenzoic acid"},
        {"CC(=CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"ClC(CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"[O-][N+](=O)C(=CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(1-nitroethene-1,2-diyl)dibenzene"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// A unit whose ring system bears rings unlike it: the ring system of the linked atom is the
// unit's parent and the other rings its prefixes.
TEST_F(SNMultipliedRingLinksTest, UnitsOfUnlikeRingsNamedOnTheLinkedRing)
{
    const RingLinkCase cases[] = {
        {"OC1COC(OC1C(O)C1OC(OCC1O)C1=CC=CC=C1)C1=CC=CC=C1", "4,4'-(hydroxymethylene)bis(2-phenyl-1,3-dioxan-5-ol)"},
        {"C[N+]1(CCCC1C2=CN=CC=C2)CC[N+]3(C)CCCC3C4=CN=CC=C4",
         "1,1'-(ethane-1,2-diyl)bis(1-methyl-2-(pyridin-3-yl)pyrrolidin-1-ium)"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// A unit that is an assembly of like rings is the unit's parent whole: the second unit's locants
// are primed past the assembly's own (two primes a biphenyl, three a terphenyl), and the assembly
// stands enclosed after "di".
TEST_F(SNMultipliedRingLinksTest, UnitsOfLikeRingsTakenWhole)
{
    const RingLinkCase cases[] = {
        {"C1=CC=C(C2=CC=C(OC3=CC=C(C4=CC=CC=C4)C=C3)C=C2)C=C1", "4,4''-oxydi(1,1'-biphenyl)"},
        {"C1=CC=C(C2=CC=CC=C2CC3=CC=CC=C3C4=CC=CC=C4)C=C1", "2,2''-methylenedi(1,1'-biphenyl)"},
        {"C(COC1=C(C=CC=C1)C2=CC=CC=C2)OC3=CC=CC=C3C4=CC=CC=C4", "2,2''-(ethane-1,2-diylbis(oxy))di(1,1'-biphenyl)"},
        {"C1=CC=C(C=C1)C1=CC=C(C=C1)C1=CC=C(OC2=CC=C(C=C2)C2=CC=C(C=C2)C2=CC=CC=C2)C=C1",
         "4,4'''-oxydi(1,1':4',1''-terphenyl)"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// The chain ends of a link on a centre are enclosed by "bis(" alone, substituted or with a
// descriptor; an ether word after them asks marks of their own.
TEST_F(SNMultipliedRingLinksTest, ChainEndsEnclosedOnce)
{
    const RingLinkCase cases[] = {
        {"C1CCN(CC1)CC(C)(C)SSC(C)(C)CN1CCCCC1", "1,1'-(disulfanediylbis(2-methylpropane-2,1-diyl))dipiperidine"},
        {"CC(CN1CCCCC1)SSC(C)CN1CCCCC1", "1,1'-(disulfanediylbis(propane-2,1-diyl))dipiperidine"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// Alike descriptors of CH=N ends stand in front of the end's word on both roads; the azine's
// CH alone cites its bond to the centre.
TEST_F(SNMultipliedRingLinksTest, EndBondDescriptorsInTheEndsWords)
{
    const RingLinkCase cases[] = {
        {"OC1=CC=CC=C1/C=N\\C1=CC=C(/N=C\\C2=CC=CC=C2O)C=C1",
         "2,2'-(1,4-phenylenebis((<i>Z</i>)-azanylylidenemethanylylidene))diphenol"},
        {"OC1=CC=CC=C1/C=N\\N=C/C1=CC=CC=C1O", "2,2'-(hydrazine-1,2-diylidenebis((<i>Z</i>)-methanylylidene))diphenol"},
        {"OC1=CC=CC=C1/C=N/N=C/C1=CC=CC=C1O", "2,2'-(hydrazine-1,2-diylidenebis((<i>E</i>)-methanylylidene))diphenol"},
        {"OC1=CC=CC=C1C=NCCN=CC1=CC=CC=C1O", "2,2'-(ethane-1,2-diylbis(azanylylidenemethanylylidene))diphenol"},
    };
    for (const RingLinkCase& c : cases)
        ExpectBothRoads(c);
}

// Bivalent links of their own word, ring links, carbon chains and composite links between two
// units are named by the full-name assembly alone; through the engine the name is the same.
// Alike benzene units on a link through carbocycles, which they outrank by their double bonds:
// the multiplicative name on them, not the link's ring with aryloxy prefixes.
class SNMultipliedLinksThroughRingsTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedLinksThroughRingsTest, BenzeneUnitsOnACarbocyclicLink)
{
    const snkit::NameCase cases[] = {
        {"Cc1cc(Cl)ccc1OC1CCCCC1Oc1ccc(Cl)cc1C", "1,1'-(cyclohexane-1,2-diylbis(oxy))bis(4-chloro-2-methylbenzene)"},
        {"c1ccc(OC2CCC(Oc3ccccc3)CC2)cc1", "1,1'-(cyclohexane-1,4-diylbis(oxy))dibenzene"},
        {"c1ccc(SC2CCCCC2Sc2ccccc2)cc1", "1,1'-(cyclohexane-1,2-diylbis(sulfanediyl))dibenzene"},
        {"c1ccc2cc(OC3CCC(Oc4ccc5ccccc5c4)CC3)ccc2c1", "2,2'-(cyclohexane-1,4-diylbis(oxy))dinaphthalene"},
        {"c1ccc(O[C@H]2CCC[C@@H]2Oc2ccccc2)cc1",
         "1,1'-(((1<i>S</i>,2<i>S</i>)-cyclopentane-1,2-diyl)bis(oxy))dibenzene"},
        // Three benzene rings: the middle one is no link the outer ones outrank.
        {"c1ccccc1Oc1ccc(Oc2ccccc2)cc1", "1,4-diphenoxybenzene"},
        {"Clc1cc(Oc2ccccc2)c(Cl)cc1Oc1ccccc1", "1,4-dichloro-2,5-diphenoxybenzene"},
    };
    ExpectNamesReadBack(cases);
}

// Alike benzene units that rank with a benzene ring of the link, each with as many substituents
// as any ring of it, are multiplied: no substitutive parent is senior. Bonded straight to the
// link's ring they are a ring assembly instead. An isocyanate is a prefix only.
TEST_F(SNMultipliedLinksThroughRingsTest, BenzeneUnitsTiedWithTheLinksRing)
{
    const snkit::NameCase cases[] = {
        {"Clc1ccc(Oc2ccc(Oc3ccc(Cl)cc3)cc2)cc1", "1,1'-(1,4-phenylenebis(oxy))bis(4-chlorobenzene)"},
        {"Clc1cc(I)ccc1Oc1ccc(Oc2ccc(I)cc2Cl)cc1", "1,1'-(1,4-phenylenebis(oxy))bis(2-chloro-4-iodobenzene)"},
        {"Clc1cccc(Cl)c1COc1ccc(OCc2c(Cl)cccc2Cl)cc1",
         "1,1'-((1,4-phenylenebis(oxy))bis(methylene))bis(2,6-dichlorobenzene)"},
        {"Clc1cc(Oc2ccccc2Oc2ccc(Br)c(Cl)c2)ccc1Br", "1,1'-(1,2-phenylenebis(oxy))bis(4-bromo-3-chlorobenzene)"},
        {"O=C=Nc1ccc(Oc2ccc(Oc3ccc(N=C=O)c(Cl)c3)cc2)cc1Cl",
         "1,1'-(1,4-phenylenebis(oxy))bis(3-chloro-4-isocyanatobenzene)"},
        {"Cc1ccc(S(=O)(=O)c2ccc(S(=O)(=O)c3ccc(C)cc3)cc2)cc1", "1,1'-(1,4-phenylenebis(sulfonyl))bis(4-methylbenzene)"},
    };
    ExpectNamesReadBack(cases);
    // A branched assembly is no multiplied unit: it is named on its longest chain of rings.
    EXPECT_EQ(Name("c1ccc(cc1)-c1cc(-c2ccccc2)cc(-c2ccccc2)c1"), "5'-phenyl-1,1':3',1''-terphenyl");
}

// An azo group in a link through carbocycles is no characteristic group: heterocyclic units on
// it are multiplied, its E or Z in front.
TEST_F(SNMultipliedLinksThroughRingsTest, AzoGroupInALinkThroughRings)
{
    const snkit::NameCase cases[] = {
        {"c1cc(N=Nc2cccc(-n3c4ccccc4c4ccccc43)c2)cc(-n2c3ccccc3c3ccccc32)c1",
         "9,9'-(diazenediylbis(3,1-phenylene))bis(9<i>H</i>-carbazole)"},
        {"c1cc(/N=N/c2ccc(-c3ccncc3)cc2)ccc1-c1ccncc1", "(<i>E</i>)-4,4'-(diazenediylbis(4,1-phenylene))dipyridine"},
        {"OC(=O)C1CCN(CC1)c1ccc(/N=N\\c2ccc(cc2)N2CCC(CC2)C(O)=O)cc1",
         "(<i>Z</i>)-1,1'-(diazenediylbis(4,1-phenylene))di(piperidine-4-carboxylic acid)"},
    };
    ExpectNamesReadBack(cases);
}

// The amine of a link may carry a heterocyclic group, named as a substituent of "azanediyl".
TEST_F(SNMultipliedLinksThroughRingsTest, AmineLinkWithAHeterocyclicGroup)
{
    const snkit::NameCase cases[] = {
        {"Cc1nn(C)c(C)c1N(c1cnc(O)nc1N)c1cnc(O)nc1N",
         "5,5'-((1,3,5-trimethyl-1<i>H</i>-pyrazol-4-yl)azanediyl)bis(4-aminopyrimidin-2-ol)"},
        {"O=c1cc(CN(c4ccc5OCOc5c4)Cc2cc(=O)oc3ccccc23)c2ccccc2o1",
         "4,4'-(((2<i>H</i>-benzo[<i>d</i>][1,3]dioxol-5-yl)azanediyl)bis(methylene))bis(2<i>H</i>-chromen-2-one)"},
        {"OC(=O)c1ccc(N(c2nccs2)c2ccc(C(=O)O)cc2)cc1", "4,4'-((thiazol-2-yl)azanediyl)dibenzoic acid"},
        // The amine beside a ring C=N of its units' rings is no amidine.
        {"Cc1nn(C)c(C)c1N(c1nc2ccccc2[nH]c1=O)c1nc2ccccc2[nH]c1=O",
         "3,3'-((1,3,5-trimethyl-1<i>H</i>-pyrazol-4-yl)azanediyl)di(quinoxalin-2(1<i>H</i>)-one)"},
    };
    ExpectNamesReadBack(cases);
}

class SNMultipliedAssemblyAloneTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedAssemblyAloneTest, RetiredKindsThroughTheEngine)
{
    struct KindCase {
        const char* smiles;
        const char* kind;
        const char* name;
        bool assembled;
    };
    const KindCase cases[] = {
        {"OC1=CC=C(C=C1)S(=O)C1=CC=C(O)C=C1", "bivalent", "4,4'-sulfinyldiphenol", true},
        {"CC1=CC=C(C=C1)S(=O)(=O)C1=CC=C(C)C=C1", "bivalent", "1,1'-sulfonylbis(4-methylbenzene)", true},
        {"C1=CSC(=N1)SSC1=NC=CS1", "bivalent", "2,2'-disulfanediylbis(thiazole)", true},
        {"OC(=O)C1=CC=C(C=C1)C(=O)C1=CC=C(C=C1)C(O)=O", "bivalent", "4,4'-carbonyldibenzoic acid", true},
        {"OC1=CC(=C(C=C1)C2=C(N=C3C=CC=CC3=N2)C4=C(O)C=C(O)C=C4)O", "ring",
         "4,4'-(quinoxaline-2,3-diyl)di(benzene-1,3-diol)", true},
        {"OC1=CC=C(C2(C3=CC=C(O)C=C3)CCCCC2)C=C1", "ring", "4,4'-(cyclohexane-1,1-diyl)diphenol", true},
        {"OC(=O)C1=CC=C(C=C1)C1=CC=C(N=C1)C1=CC=C(C=C1)C(O)=O", "ring", "4,4'-(pyridine-2,5-diyl)dibenzoic acid", true},
        // Units that are assemblies of like rings, named whole.
        {"C1=CC=C(C2=CC=C(OC3=CC=C(C4=CC=CC=C4)C=C3)C=C2)C=C1", "bivalent", "4,4''-oxydi(1,1'-biphenyl)", true},
        {"ClC1=CC=C(CCC2=CC=C(Cl)C=C2)C=C1", "carbon chain", "1,1'-(ethane-1,2-diyl)bis(4-chlorobenzene)", true},
        {"CC(=CC1=CC=CC=C1)C1=CC=CC=C1", "carbon chain", "1,1'-(prop-1-ene-1,2-diyl)dibenzene", true},
        // Composite links, the assembly's alone, chain ends on a centre too (the copies refuse
        // the unlike ends before ether oxygens), and links of three or more units.
        {"C1=CC=C(C=C1)OCCOC1=CC=CC=C1", "composite", "1,1'-(ethane-1,2-diylbis(oxy))dibenzene", true},
        {"COC(c1ccccc1)c1ccccc1", "composite", "1,1'-(methoxymethylene)dibenzene", true},
        {"CC(CN1CCCCC1)SSC(C)CN1CCCCC1", "composite", "1,1'-(disulfanediylbis(propane-2,1-diyl))dipiperidine", true},
        {"CC(Oc1ccccc1)COCC(C)Oc1ccccc1", "composite", "1,1'-(oxybis(propane-1,2-diyloxy))dibenzene", true},
        {"c1ccc(o1)OCCOCCOc1ccco1", "composite", "2,2'-(oxybis(ethane-2,1-diyloxy))difuran", true},
        {"CC(C)(Oc1ccccc1)COCC(C)(C)Oc1ccccc1", "composite", "1,1'-(oxybis((2-methylpropane-1,2-diyl)oxy))dibenzene",
         true},
        {"C(c1ccccc1)(c1ccccc1)c1ccccc1", "composite, many units", "1,1',1''-methanetriyltribenzene", true},
        {"Oc1ccc(cc1)C(c1ccc(O)cc1)c1ccc(O)cc1", "composite, many units", "4,4',4''-methanetriyltriphenol", true},
        {"c1ccc(cc1)C(c1ccccc1)(c1ccccc1)c1ccccc1", "composite, many units", "1,1',1'',1'''-methanetetrayltetrabenzene",
         true},
        {"CC1=CC=C(C=C1)C(Cl)(C2=CC=C(C)C=C2)C3=CC=C(C)C=C3", "composite, many units",
         "1,1',1''-(chloromethanetriyl)tris(4-methylbenzene)", true},
        {"O(C(c1ccccc1)c1ccccc1)C(c1ccccc1)c1ccccc1", "composite, many units",
         "1,1',1'',1'''-(oxybis(methanetriyl))tetrabenzene", true},
        // The assembly refuses the four rings as units (the benzyl group is the link's); on three
        // units it names the molecule.
        {"C(OC(C1=CC=CC=C1)(C1=CC=CC=C1)C1=CC=CC=C1)C1=CC=CC=C1", "composite, many units",
         "1,1',1''-((benzyloxy)methanetriyl)tribenzene", true},
        // The copies give no name to the orthoester's link; the assembly does.
        {"c1ccc(cc1)OC(Oc1ccccc1)Oc1ccccc1", "composite, many units", "1,1',1''-(methanetriyltris(oxy))tribenzene",
         true},
    };
    for (const KindCase& c : cases) {
        auto mol = Smiles(c.smiles);
        EXPECT_EQ(SNMultipliedLinkKind(*mol), c.kind) << c.smiles;
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
        std::string assembled;
        EXPECT_EQ(SNNameMultipliedParent(*mol, assembled), c.assembled) << c.smiles;
    }
    // No layout, no kind.
    EXPECT_EQ(SNMultipliedLinkKind(*Smiles("CCO")), "");
    std::string copies;
    EXPECT_FALSE(SNNameMultiplicative(*Smiles("c1ccc(cc1)OC(Oc1ccccc1)Oc1ccccc1"), copies, false, false));
}

// A lone descriptor of a carbon link stands in front of the whole name, where the assembly alone
// places it; alike double bonds and centres of the link stand in the link's words at its own
// locants, on both roads; a meso link keeps the substitutive name.
TEST_F(SNMultipliedAssemblyAloneTest, LinkDescriptorsThroughTheEngine)
{
    Expect({
        {"C(=C\\c1ccccc1)\\c1ccccc1", "(<i>Z</i>)-1,1'-(ethene-1,2-diyl)dibenzene"},
        {"C/C(=C\\c1ccccc1)c1ccccc1", "(<i>E</i>)-1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"CC/C(=C(\\CC)c1ccc(O)cc1)c1ccc(O)cc1", "(<i>Z</i>)-4,4'-(hex-3-ene-3,4-diyl)diphenol"},
        {"C(/C=C\\c1ccccc1)=C/c1ccccc1", "1,1'-((1<i>Z</i>,3<i>Z</i>)-buta-1,3-diene-1,4-diyl)dibenzene"},
        {"C(/C=C/c1ccccc1)=C\\c1ccccc1", "1,1'-((1<i>E</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)dibenzene"},
        {"Clc1ccc(cc1)/C=C/C=C/c1ccc(Cl)cc1",
         "1,1'-((1<i>E</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)bis(4-chlorobenzene)"},
        {"c1ccc(cc1)/C=C/C=C/C=C/c1ccccc1",
         "1,1'-((1<i>E</i>,3<i>E</i>,5<i>E</i>)-hexa-1,3,5-triene-1,6-diyl)dibenzene"},
        {"C[C@@H](CN1CCCCC1)SS[C@@H](C)CN1CCCCC1", "1,1'-(disulfanediylbis((<i>S</i>)-propane-2,1-diyl))dipiperidine"},
        // Alike CH=N ends on a carbon centre cite theirs in the end's word.
        {"Oc1ccccc1/C=N/CC/N=C/c1ccccc1O",
         "2,2'-(ethane-1,2-diylbis((<i>E</i>)-azanylylidenemethanylylidene))diphenol"},
        {"C[C@@H](c1ccccc1)[C@@H](C)c1ccccc1", "1,1'-((2<i>R</i>,3<i>R</i>)-butane-2,3-diyl)dibenzene"},
        {"C[C@H](Cc1ccc(O)c(O)c1)[C@H](C)Cc1ccc(O)c(O)c1",
         "4,4'-((2<i>R</i>,3<i>R</i>)-2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
        {"C[C@@H](c1ccccc1)[C@H](C)c1ccccc1", "1,1'-((2<i>R</i>,3<i>S</i>)-butane-2,3-diyl)dibenzene"},
    });
    ExpectReadBack(
        {"C(/C=C\\c1ccccc1)=C/c1ccccc1", "Oc1ccccc1/C=N\\CC/N=C\\c1ccccc1O", "C[C@@H](c1ccccc1)[C@H](C)c1ccccc1"});
    // The copies cite them as the assembly does.
    const RingLinkCase alike[] = {
        {"C(/C=C\\C1=CC=CC=C1)=C/C1=CC=CC=C1", "1,1'-((1<i>Z</i>,3<i>Z</i>)-buta-1,3-diene-1,4-diyl)dibenzene"},
        {"OC1=CC=C(C=C1)/C=C/C=C/C1=CC=C(O)C=C1", "4,4'-((1<i>E</i>,3<i>E</i>)-buta-1,3-diene-1,4-diyl)diphenol"},
        {"C[C@@H](C1=CC=CC=C1)[C@@H](C)C1=CC=CC=C1", "1,1'-((2<i>R</i>,3<i>R</i>)-butane-2,3-diyl)dibenzene"},
    };
    for (const RingLinkCase& c : alike)
        ExpectBothRoads(c);
}

}  // namespace
