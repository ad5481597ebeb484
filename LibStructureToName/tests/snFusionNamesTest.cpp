// Fusion names of fused systems without a retained name: the choice of base and attached
// components, the fusion descriptors, identical and higher-order components, several base
// components, and the peripheral numbering of the whole system that substituents then use.

#include "snTestKit.h"

#include "qkTimer.h"

#include "sn_fusionNames.h"
#include "sn_namedObject.h"
#include "sn_parentHydrideFusedRing.h"
#include "vrAtom.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using snkit::Smiles;

class SNFusionNamesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    // The name without its italic markup, which the letter locants and H carry.
    static std::string Name(const std::string& smiles)
    {
        std::string name = StructureToName_GetName(*Smiles(smiles));
        for (const char* tag : {"<i>", "</i>"})
            for (size_t at; (at = name.find(tag)) != std::string::npos;)
                name.erase(at, std::strlen(tag));
        return name;
    }
};

struct FusionNamesCase {
    const char* smiles;
    const char* name;
};

void FusionNamesExpectNames(std::initializer_list<FusionNamesCase> cases, std::string (*name)(const std::string&))
{
    for (const FusionNamesCase& c : cases)
        EXPECT_EQ(name(c.smiles), c.name) << c.smiles;
}

// The base is the senior component: a nitrogenous ring, else the senior heteroatom (O before S),
// then more rings, a larger ring, more heteroatoms.
TEST_F(SNFusionNamesTest, BaseComponentAndOneAttachedComponent)
{
    FusionNamesExpectNames({{"c1cnc2ncncc2c1", "pyrido[2,3-d]pyrimidine"},
                            {"c1coc2sccc12", "thieno[2,3-b]furan"},
                            {"c1cnc2ccoc2c1", "furo[3,2-b]pyridine"},
                            {"c1ccn2ccnc2c1", "imidazo[1,2-a]pyridine"},
                            {"c1ccc2cc3ccsc3cc2c1", "naphtho[2,3-b]thiophene"},
                            {"c1ccc2c(c1)ccc1cc3ccccc3cc12", "tetraphene"},
                            {"c1ccc2c(c1)ccc1ccc3ccccc3c12", "benzo[c]phenanthrene"},
                            {"c1ccc2c(c1)[nH]c1ccc3ccccc3c12", "7H-benzo[c]carbazole"},
                            {"c1cnc2ncnn2c1", "[1,2,4]triazolo[1,5-a]pyrimidine"},
                            {"c1cnc2ccnn2c1", "pyrazolo[1,5-a]pyrimidine"},
                            {"C1=Cc2c(C1)ccc1ccccc21", "3H-cyclopenta[a]naphthalene"},
                            // Two carbocycles: the larger ring is the base and no descriptor is cited.
                            {"C1=Cc2ccccc2C=CC1", "7H-benzo[7]annulene"}},
                           Name);
}

// The base's letters as low as possible, the attached numbers cited in the direction of the
// lettering: the two furopyridines differ only in that direction.
TEST_F(SNFusionNamesTest, FusionDescriptorsFollowTheBaseLettering)
{
    FusionNamesExpectNames({{"c1cnc2ccoc2c1", "furo[3,2-b]pyridine"},
                            {"c1cnc2occc2c1", "furo[2,3-b]pyridine"},
                            {"c1cc2ccoc2cn1", "furo[2,3-c]pyridine"},
                            {"c1csc2ccsc12", "thieno[3,2-b]thiophene"},
                            {"c1cc2cc[nH]c2cn1", "1H-pyrrolo[2,3-c]pyridine"},
                            {"c1ccc2c(c1)[nH]c1ncccc12", "9H-pyrido[2,3-b]indole"}},
                           Name);
}

// Different prefixes stand in alphabetical order; identical ones are multiplied, letters apart
// by commas, numbered descriptors by colons with the second component's numbers primed.
TEST_F(SNFusionNamesTest, SeveralAttachedComponents)
{
    FusionNamesExpectNames({{"c1ccc2c(c1)oc1ccccc12", "dibenzo[b,d]furan"},
                            {"c1ccc2c(c1)C=Cc1ccccc1C=C2", "dibenzo[a,e][8]annulene"},
                            {"c1coc2c1oc1ccoc12", "difuro[3,2-b:2',3'-d]furan"},
                            {"c1csc2c1sc1ccsc12", "dithieno[3,2-b:2',3'-d]thiophene"},
                            {"c1ccc2c(c1)sc1ccc3ccccc3c12", "benzo[b]naphtho[1,2-d]thiophene"},
                            {"c1ccc2c(c1)sc1c2ccc2ccccc21", "benzo[b]naphtho[2,1-d]thiophene"},
                            {"c1ccc2c(c1)c1ccccc1c1ccccc1c1ccccc21", "tetraphenylene"},
                            {"c1ccc2c(c1)[nH]c1c2c2ccccc2c2ccccc12", "9H-dibenzo[a,c]carbazole"},
                            {"c1ccc2c(c1)c1ccccc1c1c3ccccc3c3ccccc3c21", "dibenzo[g,p]chrysene"},
                            {"[nH]1c2ccccc2c2c1ccc1c2c2ccccc2[nH]1", "5,8-dihydroindolo[2,3-c]carbazole"},
                            // Retained names come before any fusion name.
                            {"c1ccc2c(c1)ccc1ccc3ccc4ccc5ccccc5c4c3c12", "hexahelicene"}},
                           Name);
}

// A component fused to an attached component is cited before it with primed numbers and the
// numbers of the component below; a terminal benzo ring cites only the latter.
TEST_F(SNFusionNamesTest, HigherOrderComponents)
{
    FusionNamesExpectNames({{"c1ccc2nc3n4ccccc4nc3nc2c1", "pyrido[1',2':1,2]imidazo[4,5-b]quinoxaline"},
                            {"c1ccn2c(c1)nc1ccccc12", "benzo[4,5]imidazo[1,2-a]pyridine"}},
                           Name);
}

// Identical senior rings apart from each other share the component that joins them, whose
// numbers are then cited with the letters of each base, the second primed.
TEST_F(SNFusionNamesTest, SeveralBaseComponents)
{
    FusionNamesExpectNames({{"o1ccc2cc3occc3cc12", "benzo[1,2-b:4,5-b']difuran"},
                            {"c1csc2c1ccc1sccc12", "benzo[1,2-b:3,4-b']dithiophene"},
                            {"c1cnc2c(c1)[nH]c1ccncc12", "5H-pyrrolo[3,2-b:4,5-c']dipyridine"}},
                           Name);
}

// Identical bases partly fused to each other are tried as sets apart from each other; where no
// single component joins a set, they are named from one base. Of the letters b and d the lower
// goes to the thieno prefix, which is cited before the thieno...benzo one.
TEST_F(SNFusionNamesTest, IdenticalBasesPartlyFused)
{
    FusionNamesExpectNames({{"c1cc2sc3cc4sccc4cc3c2s1", "thieno[3,2-b]thieno[2',3':4,5]benzo[1,2-d]thiophene"},
                            {"c1csc2c1sc1c2ccc2sccc12", "thieno[3,2-b]thieno[3',2':3,4]benzo[1,2-d]thiophene"}},
                           Name);
}

// The whole system is numbered around its periphery from its standard orientation: heteroatoms
// low, then fusion carbon atoms low, then the indicated hydrogen; substituents, suffixes and hydro
// prefixes take those locants.
TEST_F(SNFusionNamesTest, PeripheralNumberingCarriesSubstituents)
{
    FusionNamesExpectNames({{"Cc1cn2ccccc2n1", "2-methylimidazo[1,2-a]pyridine"},
                            {"Cc1cnc2ccoc2c1", "6-methylfuro[3,2-b]pyridine"},
                            {"Nc1ncc2cccnc2n1", "pyrido[2,3-d]pyrimidin-2-amine"},
                            {"OC(=O)c1csc2ccsc12", "thieno[3,2-b]thiophene-3-carboxylic acid"},
                            {"Cc1ccc2c(c1)oc1ccccc12", "3-methyldibenzo[b,d]furan"},
                            {"Cc1c2ccccc2c(C)c2c1ccc1ccccc12", "7,12-dimethyltetraphene"},
                            {"c1cc2cc3ccccc3cc2[nH]1", "1H-benzo[f]indole"},
                            {"C1Cc2ncccc2O1", "2,3-dihydrofuro[3,2-b]pyridine"},
                            {"Cc1nc2ccc(C)cn2c1", "2,6-dimethylimidazo[1,2-a]pyridine"},
                            {"OC(=O)c1cnc2ccccn12", "imidazo[1,2-a]pyridine-3-carboxylic acid"},
                            // As substituents the fusion names end in "yl" like any ring.
                            {"c1ccc(cc1)-c1cc2ncccc2o1", "2-phenylfuro[3,2-b]pyridine"},
                            {"OC(=O)CCc1nnc2ccccn12", "3-([1,2,4]triazolo[4,3-a]pyridin-3-yl)propanoic acid"}},
                           Name);
}

// The all-carbon cyclopenta[a]phenanthrene skeleton keeps the steroid numbering; the linear
// cyclopenta[b]anthracene of as many atoms is numbered by the fusion rules.
TEST_F(SNFusionNamesTest, SteroidSkeletonNumbering)
{
    FusionNamesExpectNames({{"C1CCC2C(C1)CCC1C2CCC2CCCC21", "hexadecahydro-1H-cyclopenta[a]phenanthrene"},
                            {"CC12CCC3C(CCC4CCCCC34)C1CCC2", "13-methylhexadecahydro-1H-cyclopenta[a]phenanthrene"},
                            {"OC1CCC2C3CCC4CCCCC4C3CCC12C", "13-methylhexadecahydro-1H-cyclopenta[a]phenanthren-17-ol"},
                            {"C1=Cc2cc3cc4ccccc4cc3cc2C1", "1H-cyclopenta[b]anthracene"}},
                           Name);
}

// Oxazole, isoxazole, thiazole and isothiazole keep the engine's names as components unless the
// fusion-name style asks for the bracketed forms of the current recommendations.
TEST_F(SNFusionNamesTest, AzoleComponentsFollowTheFusionNameStyle)
{
    EXPECT_EQ(Name("c1cnc2scnc2c1"), "thiazolo[5,4-b]pyridine");
    EXPECT_EQ(Name("c1cc2ocnc2cn1"), "oxazolo[4,5-c]pyridine");
    StructureToName_GetConfig()->fusionNameStyle = true;
    EXPECT_EQ(Name("c1cnc2scnc2c1"), "[1,3]thiazolo[5,4-b]pyridine");
    EXPECT_EQ(Name("c1cc2ocnc2cn1"), "[1,3]oxazolo[4,5-c]pyridine");
}

// In the fusion-name style a benzene ring fused to one heteroring takes a benzo name, its
// heteroatom locants from the heteroring numbered next to the fusion, the senior cited first; as
// a component such a pair is a benzo-heterocycle. The prefix form adds "o" to the "ene" ending
// ("[1]benzothiopheno"), as the prefix rules state.
TEST_F(SNFusionNamesTest, BenzoNamesInTheFusionNameStyle)
{
    StructureToName_GetConfig()->fusionNameStyle = true;
    FusionNamesExpectNames({{"C1Oc2ccccc2O1", "2H-1,3-benzodioxole"},
                            {"c1ccc2c(c1)OCCO2", "2,3-dihydro-1,4-benzodioxine"},
                            {"C1=CNc2ccccc2C=C1", "1H-1-benzazepine"},
                            {"C1=COc2ccccc2N1", "4H-1,4-benzoxazine"},
                            {"C1OC=Nc2ccccc12", "4H-3,1-benzoxazine"},
                            {"c1cc2OCOc2cc1-c1ccccn1", "2-(2H-1,3-benzodioxol-5-yl)pyridine"},
                            {"c1ccc2c(c1)sc1cccnc12", "[1]benzothiopheno[3,2-b]pyridine"},
                            {"c1ccc2c(c1)oc1cccnc12", "[1]benzofuro[3,2-b]pyridine"},
                            {"c1ccc2c(c1)oc1ccccc12", "dibenzo[b,d]furan"},
                            {"c1ccc2cocc2c1", "2-benzofuran"}},
                           Name);
    StructureToName_GetConfig()->fusionNameStyle = false;
    FusionNamesExpectNames(
        {{"C1Oc2ccccc2O1", "2H-benzo[d][1,3]dioxole"}, {"c1ccc2ncc3OCOc3c2c1", "2H-[1,3]dioxolo[4,5-c]quinoline"}},
        Name);
}

TEST_F(SNFusionNamesTest, RetainedHydrocarbonsComeFromTheTable)
{
    FusionNamesExpectNames({{"c1ccc2cc3cc4ccccc4cc3cc2c1", "tetracene"},
                            {"c1ccc2c(c1)ccc1c2ccc2ccccc21", "chrysene"},
                            {"Cc1cc2ccccc2c2ccc3ccccc3c12", "5-methylchrysene"},
                            {"c1ccc2c(c1)c1ccccc1c1ccccc21", "triphenylene"},
                            {"c1ccc2cc3cc4cc5cc6ccccc6cc5cc4cc3cc2c1", "hexacene"},
                            {"C1=CC2=CC=CC2=C1", "pentalene"},
                            {"c1ccc2c(c1)-c1ccccc1-2", "biphenylene"}},
                           Name);
}

// Peri-fused systems: interior atoms take the locant of the peripheral atom they reach first
// with a superscript, and a component fused along several bonds cites their letters together
// with the numbers of the path's ends.
TEST_F(SNFusionNamesTest, PeriFusedSystems)
{
    FusionNamesExpectNames({{"c1cc2ccc3cccc4ccc(c1)c2c34", "pyrene"},
                            {"Cc1ccc2ccc3cccc4ccc1c2c34", "1-methylpyrene"},
                            {"Oc1ccc2ccc3cccc4ccc1c2c34", "pyren-1-ol"},
                            {"C1C=Cc2cccc3cccc1c23", "1H-phenalene"},
                            {"C1=Cc2cccc3cccc1c23", "acenaphthylene"},
                            {"C1Cc2cccc3cccc1c23", "1,2-dihydroacenaphthylene"},
                            {"c1ccc2c(c1)-c1cccc3cccc-2c13", "fluoranthene"},
                            {"c1cc2cccc3c4cccc5cccc(c(c1)c23)c54", "perylene"},
                            {"c1cc2ccc3ccc4ccc5ccc6ccc1c7c2c3c4c5c67", "coronene"},
                            {"c1ccc2c(c1)c1cccc3ccc4cccc2c4c31", "benzo[e]pyrene"},
                            {"c1cc2ccc3ccc4ccc5cccc6c(c1)c2c3c4c56", "benzo[ghi]perylene"},
                            {"C1Oc2cccc3cccc1c23", "2H-naphtho[1,8-bc]furan"},
                            {"c1ccc2c(c1)Cc1cccc3cccc2c13", "7H-benzo[de]anthracene"},
                            // Tetraphene outranks chrysene and pyrene as the base, so the hydrocarbon often
                            // called benzo[a]pyrene takes this name.
                            {"c1ccc2c(c1)cc1ccc3cccc4ccc2c1c34", "benzo[pqr]tetraphene"}},
                           Name);
}

// Benzofuran serves as a component of its own where it replaces a furan and a benzo ring; other
// benzo-heterocycles do so only in the fusion-name style, so benzothiophene is cited as benzo and
// thieno here.
TEST_F(SNFusionNamesTest, BenzofuranComponents)
{
    FusionNamesExpectNames({{"c1ccc2c(c1)oc1cccnc12", "[1]benzofuro[3,2-b]pyridine"},
                            {"c1ccc2c(c1)oc1nc3ccccc3cc12", "[1]benzofuro[2,3-b]quinoline"},
                            {"c1ccc2cc3c(cc2c1)oc1ccccc13", "naphtho[2,3-b][1]benzofuran"},
                            {"c1ccc2c(c1)sc1cccnc12", "benzo[4,5]thieno[3,2-b]pyridine"},
                            // Larger groups of identical components win over the benzofuran base.
                            {"c1ccc2c(c1)oc1ccccc12", "dibenzo[b,d]furan"},
                            {"o1ccc2cc3occc3cc12", "benzo[1,2-b:4,5-b']difuran"}},
                           Name);
}

// A ring of more than ten atoms is named by replacement prefixes on its cyclo name.
TEST_F(SNFusionNamesTest, LargeRingComponents)
{
    EXPECT_EQ(Name("C1CCCCCOc2ccccc2CCCC1"), "2,3,4,5,6,7,8,9,10,11-decahydrobenzo[b][1]oxacyclotridecine");
    std::string prefix = "[1]oxacyclotridecine";
    PrefixizeRingNameEnding(prefix);
    EXPECT_EQ(prefix, "[1]oxacyclotridecino");
}

// Hantzsch-Widman components: a multiplier ending in the letter its element's prefix begins with
// loses it ("tetra" and "aza" give "tetraza"), and heteroatoms of one element in every position
// but at most one cite no locants.
TEST_F(SNFusionNamesTest, HantzschWidmanComponentsElideAndOmitLocantsAsMonocyclesDo)
{
    FusionNamesExpectNames({{"C1=CN2N=NN=C2C=C1", "tetrazolo[1,5-a]pyridine"},
                            {"c1cc2nnnn2nc1", "tetrazolo[1,5-b]pyridazine"},
                            {"C1=CC2=NN=NN=C2C1", "5H-cyclopenta[e][1,2,3,4]tetrazine"},
                            {"c1cnc2ncnn2c1", "[1,2,4]triazolo[1,5-a]pyrimidine"}},
                           Name);
}

// A ring with a triple bond or cumulated bonds has no mancude parent, and says so.
TEST_F(SNFusionNamesTest, UnnamedSystemsAreRefused)
{
    const FusionNamesCase cases[] = {
        {"C1#CC=Cc2ccccc2C=C1", "Unable to name rings with triple bonds"},
        {"C1=C=CC=Cc2ccccc2C=C1", "Unable to name formally aromatic systems with contiguous high-order bonds"},
    };
    for (const FusionNamesCase& c : cases) {
        const std::string name = Name(c.smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << c.smiles << " gave " << name;
        EXPECT_NE(name.find(c.name), std::string::npos) << name;
    }
}

TEST(SNFusionPrefixes, RingNamesBecomePrefixes)
{
    const FusionNamesCase cases[] = {
        {"pyridine", "pyrido"},
        {"pyrimidine", "pyrimido"},
        {"imidazole", "imidazo"},
        {"thiophene", "thieno"},
        {"benzene", "benzo"},
        {"anthracene", "anthra"},
        {"phenanthrene", "phenanthro"},
        {"furan", "furo"},
        {"1-benzofuran", "1-benzofuro"},
        {"naphthalene", "naphtho"},
        {"quinoline", "quino"},
        {"azepine", "azepino"},
        {"2H-pyran", "2H-pyrano"},
        {"indene", "indeno"},
        {"[1,3]oxazole", "[1,3]oxazolo"},
        {"benzoxazin", "benzoxazino"},
        {"cyclohexane", "cyclohexa"},
        {"pyrrol", "pyrrolo"},
        {"naphthylene", "naphtho"},
        {"tetranaphthylene", "tetranaphthyleno"},
        {"isoquinoline", "isoquino"},
        {"thiopyran", "thiopyrano"},
    };
    for (const FusionNamesCase& c : cases) {
        std::string name = c.smiles;
        PrefixizeRingNameEnding(name);
        EXPECT_EQ(name, c.name) << c.smiles;
    }
}

// A row of rings through a seven-membered ring beside a peri-fusion is found whichever way
// that ring is walked: every atom order of the system gives one orientation and one numbering.
TEST_F(SNFusionNamesTest, OrientationDoesNotFollowTheAtomOrder)
{
    const char* kName = "1-bromo-5,11,11,11a-tetramethyl-6,7,11,11a-tetrahydro-4H,9H-oxazolo[3',4':1,2]azepino"
                        "[5,4,3-cd]indol-9-one";
    FusionNamesExpectNames({{"Brc4c2c1c([nH]c(c1CCN3C2(C(OC3=O)(C)C)C)C)cc4", kName},
                            {"C1c2c([nH]c3c2c(c(cc3)Br)C2(C)N(C(=O)OC2(C)C)C1)C", kName},
                            {"Cc1c2c3c([nH]1)ccc(Br)c3C1(N(C(=O)OC1(C)C)CC2)C", kName},
                            {"O=C1OC(C)(C)C2(C)N1CCc1c(C)[nH]c3ccc(Br)c2c13", kName}},
                           Name);
}

// Fusion components compared as base components, built straight from rings of one molecule (a
// disconnected one holds both sides of a comparison).
class SNComponentCandidateTest : public snkit::Engine {
protected:
    std::unique_ptr<vrMolecule> mol;
    std::vector<std::unique_ptr<COMPONENT_CANDIDATE>> made;

    void Load(const char* smiles) { mol = Smiles(smiles); }
    // The candidate of every ring that holds one of the atoms.
    COMPONENT_CANDIDATE* Of(std::initializer_list<int> atomsOnRings, int parentQueryIndex = -1)
    {
        const vrRingInfo* info = vrGetRingInfo(*mol);
        vrSet all;
        for (int a = 0; a < mol->GetNA(); ++a)
            all.SetMem(a);
        auto c = std::make_unique<COMPONENT_CANDIDATE>(*mol, all);
        const vrSet sssr = info->PerceivedRings();
        for (int r = sssr.NextMem(-1); r >= 0; r = sssr.NextMem(r)) {
            vrSet one;
            one.SetMem(r);
            const vrSet ringAtoms = info->GetAtoms(one);
            for (int a : atomsOnRings)
                if (ringAtoms.IsMem(a)) {
                    c->rings.SetMem(r);
                    c->atoms += ringAtoms;
                    c->bonds += info->GetBonds(one);
                }
        }
        c->parentQueryIndex = parentQueryIndex;
        made.push_back(std::move(c));
        return made.back().get();
    }
    // 1: a senior, 0: b senior, 2: neither; and the answer is the same the other way round.
    int Compare(const COMPONENT_CANDIDATE* a, const COMPONENT_CANDIDATE* b)
    {
        const int r = COMPONENT_CANDIDATE::CompareAsParent(a, b);
        EXPECT_EQ(COMPONENT_CANDIDATE::CompareAsParent(b, a), r == 2 ? 2 : 1 - r);
        return r;
    }
};

TEST_F(SNComponentCandidateTest, SeniorityCriteriaInOrder)
{
    struct Case {
        const char* smiles;
        int a, b;  // an atom of each side's ring
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {"c1ccncc1.C1=COC=CC1", 0, 6, 1, "nitrogenous ring before the oxygen ring"},
        {"c1ccoc1.c1ccsc1", 0, 5, 1, "furan before thiophene: O before S"},
        {"c1ccc2ccccc2c1.c1ccccc1", 3, 10, 1, "more rings (atom 3 lies on both rings)"},
        {"C1=CC=CC=CC1.c1ccccc1", 0, 7, 1, "the larger ring"},
        {"c1ncncc1.C1=CN=COC1", 0, 6, 0, "two nitrogens lose to N and O by the variety of heteroatoms"},
        {"c1ncncc1.c1ncccc1", 0, 6, 1, "more heteroatoms"},
        {"c1ccccc1.c1ccccc1", 0, 6, 2, "two benzene rings are equally senior"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load(c.smiles);
        EXPECT_EQ(Compare(Of({c.a}), Of({c.b})), c.expected) << c.smiles;
    }
}

// The table of preferred fusion parents decides alone where both sides are in it; a benzo-
// heterocycle yields to a polycyclic component that shares a ring with it and, outside the
// fusion-name style, ranks above any carbocycle.
TEST_F(SNComponentCandidateTest, TableAndBenzoHeterocycleRules)
{
    Load("c1ccc2ncccc2c1.c1ccc2occc2c1");
    COMPONENT_CANDIDATE* quinoline = Of({0, 5}, 7);
    COMPONENT_CANDIDATE* benzofuran = Of({10, 15}, 3);
    EXPECT_EQ(Compare(quinoline, benzofuran), 0);
    benzofuran->parentQueryIndex = 7;
    EXPECT_EQ(Compare(quinoline, benzofuran), 2);
    EXPECT_TRUE(*quinoline == *benzofuran);
    benzofuran->parentQueryIndex = -1;
    EXPECT_EQ(Compare(quinoline, benzofuran), 1) << "nitrogen first once the table is silent";
    EXPECT_FALSE(*quinoline == *benzofuran);

    // Naphtho[2,3-b]furan: the benzofuran unit against the naphthalene it overlaps, and against
    // the lone benzene ring.
    Load("c1ccc2cc3occc3cc2c1");
    COMPONENT_CANDIDATE* unit = Of({6, 10});
    unit->isBenzoHeterocycle = true;
    COMPONENT_CANDIDATE* naphthalene = Of({0, 4});
    COMPONENT_CANDIDATE* benzene = Of({0});
    EXPECT_EQ(Compare(unit, naphthalene), 0);
    EXPECT_EQ(Compare(unit, benzene), 1);
    std::vector<const COMPONENT_CANDIDATE*> sorted = {benzene, unit};
    std::stable_sort(sorted.begin(), sorted.end(), Component_Sort());
    EXPECT_EQ(sorted.front(), unit);
    EXPECT_TRUE(ComponentVector_Sort()({unit, benzene}, {benzene, unit}));
    EXPECT_FALSE(ComponentVector_Sort()({benzene, unit}, {benzene, unit}));
}

// Bond letters order by their place along the periphery, then by primes; numbers come before
// letters. A component fused to several bases cites its pairs by its own numbers first.
TEST(SNFusionLocantOrder, LettersAndPairs)
{
    const SNLocant a = SNFusionLetterLocant(0, 0), b = SNFusionLetterLocant(1, 0), a1 = SNFusionLetterLocant(0, 1);
    const SNLocant z = SNFusionLetterLocant(25, 0), aa = SNFusionLetterLocant(26, 0);
    EXPECT_EQ(a1.Get(), "a'");
    EXPECT_EQ(aa.Get(), "aa");
    EXPECT_TRUE(SNFusionLocantLess(a, a1));
    EXPECT_TRUE(SNFusionLocantLess(a1, b));
    EXPECT_TRUE(SNFusionLocantLess(z, aa));
    EXPECT_TRUE(SNFusionLocantLess(SNLocant(9, ""), a));
    EXPECT_TRUE(SNFusionLocantLess(SNLocant(2, ""), SNLocant(3, "")));
    EXPECT_FALSE(SNFusionLocantLess(b, b));

    const SNFusionLocantPair first = {{SNLocant(2, ""), SNLocant(3, "")}, {b}};
    const SNFusionLocantPair second = {{SNLocant(3, ""), SNLocant(2, "")}, {a}};
    EXPECT_TRUE(SORT_LOCANTS_FOR_MULTIPARENT()(first, second));
    EXPECT_FALSE(SORT_LOCANTS_FOR_MULTIPARENT()(second, first));
    const SNFusionLocantPair sameNumbers = {first.first, {a}};
    EXPECT_TRUE(SORT_LOCANTS_FOR_MULTIPARENT()(sameNumbers, first));
}

}  // namespace

// Connected ortho-fused runs of rings by size: a run grows by a ring sharing one bond with it,
// never by one sharing two or more bonds with any of its rings; a ring fused to none is refused.
TEST_F(SNComponentCandidateTest, FusedRingCombinations)
{
    struct Case {
        const char* smiles;
        std::vector<size_t> perSize;  // combinations of 1, 2, ... rings
        const char* why;
    };
    const Case cases[] = {
        {"c1ccc2ccccc2c1", {2, 1}, "naphthalene: each ring, then both"},
        {"c1ccc2cc3ccccc3cc2c1", {3, 2, 1}, "anthracene: the outer rings pair only through the middle one"},
        {"c1cc2ccc3cccc4ccc(c1)c2c34",
         {4, 5, 4, 1},
         "pyrene: the two middle rings meet each other and both outer rings"},
        {"C1CC2CCC1C2", {2}, "the two rings of norbornane share two bonds and stay apart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Load(c.smiles);
        const vrRingInfo* info = vrGetRingInfo(*mol);
        std::map<int, std::vector<vrSet>> combinations;
        GetFusedRingCombinations(info->PerceivedRings(), *info, combinations, nullptr);
        std::vector<size_t> perSize;
        for (const auto& [size, ofSize] : combinations) {
            EXPECT_EQ(size, static_cast<int>(perSize.size()) + 1);
            for (const vrSet& combination : ofSize)
                EXPECT_EQ(combination.Count(), size);
            perSize.push_back(ofSize.size());
        }
        EXPECT_EQ(perSize, c.perSize) << c.smiles;
    }
    Load("c1ccc(cc1)-c1ccccc1");
    const vrRingInfo* info = vrGetRingInfo(*mol);
    std::map<int, std::vector<vrSet>> combinations;
    try {
        GetFusedRingCombinations(info->PerceivedRings(), *info, combinations, nullptr);
        ADD_FAILURE() << "two rings joined by a single bond are no fused system";
    } catch (const SNException& e) {
        EXPECT_EQ(e.m_code, 1133);
    }
}

// A candidate prepared as a base component carries its name as one, prepared as attached its
// prefix; each preparation moves its state, and one already in the state asked is left alone.
TEST_F(SNComponentCandidateTest, PreparedAsParentOrAsAttached)
{
    struct Case {
        const char* smiles;
        bool fusionStyle;
        const char* asParent;
        const char* prefix;
    };
    const Case cases[] = {
        {"c1ccccc1", false, "benzene", "benzo"},
        {"C1=CC=CC=CC=C1", false, "[8]annulene", "cycloocta"},
        {"c1ccncc1", false, "pyridine", "pyrido"},
        {"c1cocn1", false, "oxazole", "oxazolo"},
        {"c1cocn1", true, "[1,3]oxazole", "[1,3]oxazolo"},
        {"c1conc1", true, "[1,2]oxazole", "[1,2]oxazolo"},
        {"C1=COC=CO1", false, "[1,4]dioxine", "[1,4]dioxino"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smiles);
        StructureToName_GetConfig()->fusionNameStyle = c.fusionStyle;
        Load(c.smiles);
        COMPONENT_CANDIDATE* component = Of({0});
        COMPONENT_CANDIDATE* other = Of({0});
        component->InitializeAsParent();
        EXPECT_EQ(component->componentName, c.asParent);
        EXPECT_TRUE(component->initializedAsParent);
        EXPECT_EQ(component->attachedTo, nullptr);
        component->InitializeAsAttachedTo(*other, vrSet());
        EXPECT_EQ(component->fusionPrefix(), c.prefix);
        EXPECT_FALSE(component->initializedAsParent);
        EXPECT_EQ(component->attachedTo, other);
        component->InitializeAsParent();
        EXPECT_TRUE(component->initializedAsParent);
        EXPECT_EQ(component->attachedTo, nullptr);
        EXPECT_EQ(component->componentName, c.asParent);
    }
    StructureToName_GetConfig()->fusionNameStyle = false;
}

// Heteroatom locants of a component stand in brackets; the heterocycle form cites a lone
// character as it stands, the benzo-heterocycle form brackets it too.
TEST(SNComponentFusionNames, LocantsInBrackets)
{
    struct Case {
        const char* base;
        const char* locants;
        const char* heterocycle;
        const char* benzoHeterocycle;
    };
    const Case cases[] = {
        {"naphthyridine", "1,5-", "[1,5]naphthyridine", "[1,5]naphthyridine"},
        {"benzodioxole", "1,3-", "[1,3]benzodioxole", "[1,3]benzodioxole"},
        {"benzofuran", "", "benzofuran", "benzofuran"},
        {"quinoline", "-", "-quinoline", "[]quinoline"},
    };
    COMPONENT_CANDIDATE component(nullptr);
    for (const Case& c : cases) {
        component.baseName = c.base;
        component.baseNameLocants = c.locants;
        EXPECT_EQ(SNParentHydrideFusedRing::GetHeterocycleFusionName(component, true), c.heterocycle);
        EXPECT_EQ(SNParentHydrideFusedRing::GetBenzoHeterocycleFusionName(component, true), c.benzoHeterocycle);
    }
    component.baseName = "benzodioxole";
    component.baseNameLocants = "1,3-";
    EXPECT_EQ(SNParentHydrideFusedRing::GetBenzoHeterocycleFusionName(component, false), "[1,3]benzodioxolo");
}

// The largest sets of candidates sharing no bond, each once; lists are equal when they have the
// same length and equal candidates at each place.
TEST_F(SNComponentCandidateTest, IndependentCombinationsAndEqualLists)
{
    // Anthracene beside a lone benzene ring: the two outer rings of anthracene share no bond with
    // each other, the middle ring one with each; the lone ring none with any.
    Load("c1ccc2cc3ccccc3cc2c1.c1ccccc1");
    const COMPONENT_CANDIDATE* outer = Of({0});
    const COMPONENT_CANDIDATE* middle = Of({4});
    const COMPONENT_CANDIDATE* lone = Of({14});
    const vrRingInfo* info = vrGetRingInfo(*mol);
    std::vector<std::vector<const COMPONENT_CANDIDATE*>> sets;
    GetIndependentCombinations(*info, {outer, middle, lone}, sets);
    const std::vector<std::vector<const COMPONENT_CANDIDATE*>> expected = {{outer, lone}, {middle, lone}};
    EXPECT_EQ(sets, expected);

    const ComponentVector_Equal equal;
    EXPECT_TRUE(equal({outer, lone}, {lone, outer})) << "three benzene rings are equally senior";
    EXPECT_FALSE(equal({outer}, {outer, lone}));
    Load("c1ccncc1.c1ccccc1");
    const COMPONENT_CANDIDATE* pyridine = Of({0});
    const COMPONENT_CANDIDATE* benzene = Of({6});
    EXPECT_FALSE(equal({pyridine}, {benzene}));
    EXPECT_TRUE(equal({pyridine, benzene}, {pyridine, benzene}));
}

// The built-in fusion parent of a ring set is matched on the bare skeleton (charges, hydrogen
// and bond orders left out) and covers the whole set; a system that is no fusion parent gets
// nothing.
TEST_F(SNComponentCandidateTest, ParentRingSetOfTheSkeleton)
{
    auto parentOf = [this](const char* smiles) {
        Load(smiles);
        const vrRingInfo* info = vrGetRingInfo(*mol);
        std::vector<std::pair<vrSet, int>> parents;
        SNParentHydrideFusedRing::GetParentRingSet(*mol, info->RingsOfType(vrRingInfo::kSSSR), parents);
        EXPECT_LE(parents.size(), 1u) << smiles;
        if (parents.empty())
            return -1;
        EXPECT_EQ(parents.front().first, info->RingsOfType(vrRingInfo::kSSSR)) << smiles;
        return parents.front().second;
    };
    const int quinoline = parentOf("c1ccc2ncccc2c1");
    EXPECT_GE(quinoline, 0);
    EXPECT_EQ(parentOf("c1ccc2[nH+]cccc2c1"), quinoline) << "quinolinium";
    EXPECT_EQ(parentOf("C1CNc2ccccc2C1"), quinoline) << "tetrahydroquinoline";
    EXPECT_NE(parentOf("c1ccc2cnccc2c1"), quinoline) << "isoquinoline is a parent of its own";
    EXPECT_EQ(parentOf("c1cnc2ccoc2c1"), -1) << "furopyridine";

    // Past the naming time limit the match stops with 1240. The clock ticks 60 times a second.
    Load("c1ccc2ncccc2c1");
    qkTimeout passed(1, false);
    usleep(60000);
    const SNRunTimeoutScope run(&passed);
    std::vector<std::pair<vrSet, int>> parents;
    EXPECT_EQ(snkit::ThrownCode([&] {
                  SNParentHydrideFusedRing::GetParentRingSet(*mol, vrGetRingInfo(*mol)->RingsOfType(vrRingInfo::kSSSR),
                                                             parents);
              }),
              1240);
    EXPECT_TRUE(parents.empty());
}

namespace {

class FusionRecordOwner : public SNParentOwner {
public:
    using SNParentOwner::SNParentOwner;
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
};

}  // namespace

// The fused parent keeps what the component search chose: the components senior first, the
// attached numbers sorted, the lower components' locants in citation order (a second-order
// component's with one prime fewer than it cites them); a retained name keeps none.
TEST_F(SNFusionNamesTest, ParentKeepsTheChosenComponentsAndTheirLocants)
{
    auto mol = Smiles("c1ccc2nc3n4ccccc4nc3nc2c1");  // pyrido[1',2':1,2]imidazo[4,5-b]quinoxaline
    FusionRecordOwner owner(*mol);
    std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, snkit::AllAtoms(*mol), baseTypeNone));
    ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing);
    auto& fused = static_cast<SNParentHydrideFusedRing&>(*parent);
    const auto& chosen = fused.GetChosenComponents();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen.front()->rings.Count(), 2) << "quinoxaline is the base";
    auto texts = [](const std::list<SNLocant>& locants) {
        std::vector<std::string> out;
        for (const SNLocant& l : locants)
            out.push_back(l.Get());
        return out;
    };
    EXPECT_EQ(texts(fused.GetFusionNumberLocants()), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(texts(fused.GetFusionLetterLocants()), (std::vector<std::string>{"b", "1'", "2'", "1", "2"}));
    EXPECT_TRUE(fused.UseKisMultiplicityPrefix());
    EXPECT_EQ(fused.GetMaxMembersInHzRow(vrSet()), 4) << "the four rings stand in one row";
    EXPECT_EQ(fused.GetMaxMembersInHzRow(vrSet()), 4);
    EXPECT_EQ(fused.GetMaxMembersInHzRow(chosen.front()->rings), 2) << "quinoxaline alone";

    auto naphthalene = Smiles("c1ccc2ccccc2c1");
    FusionRecordOwner retained(*naphthalene);
    std::unique_ptr<SNParentHydride> other(MakeParentHydride(&retained, snkit::AllAtoms(*naphthalene), baseTypeNone));
    EXPECT_TRUE(static_cast<SNParentHydrideFusedRing&>(*other).GetChosenComponents().empty());
    EXPECT_FALSE(other->UseKisMultiplicityPrefix());
}

// A multiplied substituent of a fusion name takes bis, tris; one of a retained name di, tri.
TEST_F(SNFusionNamesTest, MultipliedFusionNamedSubstituentsTakeBis)
{
    FusionNamesExpectNames({{"OC(c1cc2ncccc2o1)c1cc2ncccc2o1", "bis(furo[3,2-b]pyridin-2-yl)methanol"},
                            {"OC(c1ccc2ccccc2c1)c1ccc2ccccc2c1", "di(naphthalen-2-yl)methanol"}},
                           Name);
}

// The parent's name: a retained name's own locants are cited apart on every call, a fusion name
// keeps its front, a saturated retained system takes its saturated name.
TEST_F(SNFusionNamesTest, ParentNameAndItsOwnLocants)
{
    struct Case {
        const char* smiles;
        const char* name;
        const char* locants;
        bool retained;
    };
    const Case cases[] = {
        {"c1cnc2c(c1)ccc1cccnc12", "phenanthroline", "1,10-", true},
        {"c1cnc2ccoc2c1", "furo[3,2-<i>b</i>]pyridine", "", false},
        {"C1CC2=CC=CC=C2N1", "indoline", "", true},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        FusionRecordOwner owner(*mol);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, snkit::AllAtoms(*mol), baseTypeNone));
        ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing) << c.smiles;
        for (int call = 0; call < 2; ++call) {
            bool retained = false, second = true;
            std::string suffix1, suffix2, locants = "x";
            EXPECT_EQ(parent->GetName(retained, second, suffix1, suffix2, locants), c.name) << c.smiles;
            EXPECT_EQ(locants, c.locants) << c.smiles;
            EXPECT_EQ(retained, c.retained) << c.smiles;
        }
    }
}

// Interior atoms lie on no bond of a single ring: pyrene's two central carbons, none in
// naphthalene or phenalene's periphery but its central carbon.
TEST_F(SNFusionNamesTest, InteriorAtomsOfTheParent)
{
    const std::pair<const char*, int> cases[] = {
        {"c1cc2ccc3cccc4ccc(c1)c2c34", 2},
        {"c1ccc2ccccc2c1", 0},
        {"C1=Cc2cccc3cccc(C1)c23", 1},
    };
    for (const auto& [smiles, count] : cases) {
        auto mol = Smiles(smiles);
        FusionRecordOwner owner(*mol);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, snkit::AllAtoms(*mol), baseTypeNone));
        ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing) << smiles;
        const vrSet& interior = parent->GetInteriorAtoms();
        EXPECT_EQ(interior.Count(), count) << smiles;
        for (int a = interior.NextMem(-1); a >= 0; a = interior.NextMem(a))
            EXPECT_EQ(mol->GetAtom(a)->GetElement(), 6) << smiles;
    }
}

// Each benzene ring of a system named from components is noted with the candidate ring sets
// that hold it: the ring alone, and besides it the retained systems over it in the fusion-name
// style or the benzofurans otherwise. A retained name makes no candidates and notes nothing.
TEST_F(SNFusionNamesTest, BenzeneRingSetsOfTheCandidates)
{
    struct Case {
        const char* smiles;
        bool fusionStyle;
        int benzeneRings;
        int sets;  // candidate ring sets over all benzene rings
    };
    const Case cases[] = {
        {"c1ccc2cc3ccoc3cc2c1", false, 2, 3},  // naphtho[2,3-b]furan: each ring, the benzofuran
        {"c1ccc2cc3ccoc3cc2c1", true, 2, 4},  // each ring and naphthalene under both
        {"c1ccc2c(c1)oc1cccnc12", false, 1, 2},  // [1]benzofuro[3,2-b]pyridine: ring, benzofuran
        {"c1ccc2c(c1)ccc1cccnc12", true, 2, 5},  // benzo[h]quinoline: naphthalene, quinoline
        {"c1ccc2c(c1)ccc1cccnc12", false, 2, 2},  // the rings alone
        {"c1ccc2ccccc2c1", false, 0, 0},  // naphthalene, retained
        {"c1cnc2ccoc2c1", false, 0, 0},  // furo[3,2-b]pyridine: no benzene ring
    };
    for (const Case& c : cases) {
        StructureToName_GetConfig()->fusionNameStyle = c.fusionStyle;
        auto mol = Smiles(c.smiles);
        FusionRecordOwner owner(*mol);
        std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&owner, snkit::AllAtoms(*mol), baseTypeNone));
        ASSERT_EQ(parent->GetBaseType(), baseTypeFusedRing) << c.smiles;
        auto& fused = static_cast<SNParentHydrideFusedRing&>(*parent);
        const auto& benzeneRingSets = fused.GetBenzeneRingSets();
        EXPECT_EQ(static_cast<int>(benzeneRingSets.size()), c.benzeneRings) << c.smiles;
        const vrRingInfo* info = vrGetRingInfo(*mol);
        int sets = 0;
        for (const auto& [ring, held] : benzeneRingSets) {
            vrSet one;
            one.SetMem(ring);
            const vrSet atoms = info->GetAtoms(one);
            EXPECT_EQ(atoms.Count(), 6) << c.smiles;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                EXPECT_EQ(mol->GetAtom(a)->GetElement(), 6) << c.smiles;
            ASSERT_FALSE(held.empty()) << c.smiles;
            EXPECT_EQ(held.front(), one) << "the ring alone first: " << c.smiles;
            for (const vrSet& s : held) {
                EXPECT_TRUE(s.IsMem(ring)) << c.smiles;
                EXPECT_LE(s.Count(), 2) << c.smiles;
            }
            sets += static_cast<int>(held.size());
        }
        EXPECT_EQ(sets, c.sets) << c.smiles;
        fused.CleanupSecondaryRingSystems();
        EXPECT_TRUE(fused.GetBenzeneRingSets().empty()) << "let go of with the candidates: " << c.smiles;
    }
    StructureToName_GetConfig()->fusionNameStyle = false;
}

// A system that no fusion of named components covers is named as its carbon skeleton with the
// replacement prefixes of its own heteroatoms in front, the parent keeping their text; the
// locants of the first stand apart, as a retained name's own do.
TEST_F(SNFusionNamesTest, ReplacementPrefixesOfTheParentsOwnHeteroatoms)
{
    struct Case {
        const char* smiles;
        const char* prefixes;
        const char* name;
        const char* locants;
    };
    const Case cases[] = {
        {"O=C1N=CN2CCc3cnc(Cl)c1c32", "2a,4,7-triaza", "triazaacenaphthylene", "2a,4,7-"},
        {"CC1(C)OCCN2C(=O)OC3(C)CCC1C23C", "2,6-dioxa-8a-aza", "dioxa-8a-azacyclopenta[<i>cd</i>]azulene", "2,6-"},
        {"c1ccc2cc3ccoc3cc2c1", "", "naphtho[2,3-<i>b</i>]furan", ""},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&named.GetParentBaseChain());
        ASSERT_NE(fused, nullptr) << c.smiles;
        for (int call = 0; call < 2; ++call) {
            bool retained = false, second = true;
            std::string suffix1, suffix2, locants;
            EXPECT_EQ(fused->GetName(retained, second, suffix1, suffix2, locants), c.name) << c.smiles;
            EXPECT_EQ(locants, c.locants) << c.smiles;
            EXPECT_EQ(fused->GetReplacementPrefixText(), c.prefixes) << c.smiles;
            EXPECT_FALSE(retained) << c.smiles;
        }
    }
    FusionNamesExpectNames(
        {{"O=C1N=CN2CCc3cnc(Cl)c1c32", "6-chloro-1,2-dihydro-5H-2a,4,7-triazaacenaphthylen-5-one"},
         {"Clc1ncc3c2c1C(=O)N=CN2C(C)C3", "6-chloro-2-methyl-1,2-dihydro-5H-2a,4,7-triazaacenaphthylen-5-one"},
         {"CC1(C)OCCN2C(=O)OC3(C)CCC1C23C",
          "2a,2a<sup>1</sup>,5,5-tetramethyloctahydro-1H-2,6-dioxa-8a-azacyclopenta[cd]azulen-1-one"}},
        Name);
}

// Sibling attached components: the citation order reads each one's prefix with what is attached
// to it, multiplied where its first attached component stands for several, by its letters (no
// marks, locants or italics), then by fusion locants; the grouping order brings identical ones
// together, single carbocycles other than benzene by size.
TEST_F(SNComponentCandidateTest, CitationAndGroupingOrders)
{
    Load("C1=CCC=C1.C1=CC=CCC=C1.c1ccccc1.c1ccncc1.C1=CC=CC=CC=CC=C1");
    auto component = [this](int atom, const char* name, const char* prefix, bool carbocycle) {
        COMPONENT_CANDIDATE* c = Of({atom});
        c->componentName = name;
        c->prefixName = prefix;
        c->isCarbocyclicMonocycle = carbocycle;
        return c;
    };
    COMPONENT_CANDIDATE* cyclopenta = component(0, "[5]annulene", "cyclopenta", true);
    COMPONENT_CANDIDATE* cyclohepta = component(5, "[7]annulene", "cyclohepta", true);
    COMPONENT_CANDIDATE* benzo = component(12, "benzene", "benzo", true);
    COMPONENT_CANDIDATE* pyrido = component(18, "pyridine", "pyrido", false);
    COMPONENT_CANDIDATE* cyclodeca = component(24, "[10]annulene", "cyclodeca", true);
    COMPONENT_CANDIDATE* other = component(18, "pyridine", "pyrido", false);
    COMPONENT_CANDIDATE* carrier = component(18, "thiophene", "thieno", false);

    const COMPONENT_CANDIDATE::SORT_FOR_NAMING naming;
    const COMPONENT_CANDIDATE::SORT_FOR_MULTIPLICITY grouping;
    auto pairs = [](std::initializer_list<int> numbers, const char* letter) {
        std::vector<SNLocant> attached;
        for (int n : numbers)
            attached.emplace_back(n, "");
        return std::vector<SNFusionLocantPair>{{attached, {SNLocant(-1, letter)}}};
    };
    // The same prefix: the lower component's letters, then the attached numbers, then length.
    pyrido->fusionLocants = pairs({2, 3}, "b");
    other->fusionLocants = pairs({3, 2}, "b");
    EXPECT_TRUE(naming(pyrido, other));
    EXPECT_FALSE(naming(other, pyrido));
    EXPECT_TRUE(grouping(pyrido, other));
    other->fusionLocants = pairs({2, 3}, "b");
    EXPECT_FALSE(naming(pyrido, other)) << "equal in every respect";
    EXPECT_FALSE(naming(other, pyrido));
    other->fusionLocants.push_back(other->fusionLocants.front());
    EXPECT_TRUE(naming(pyrido, other)) << "the shorter vector first";
    other->fusionLocants = pairs({3, 2}, "a");
    EXPECT_TRUE(naming(other, pyrido)) << "a before b whatever the numbers";

    struct Case {
        const COMPONENT_CANDIDATE* first;
        const COMPONENT_CANDIDATE* second;
        const char* why;
    };
    // Alphabetical by prefix: a carbocycle by its cyclo prefix, not its annulene name.
    for (const Case& c : std::initializer_list<Case>{{benzo, cyclopenta, "b before c"},
                                                     {cyclohepta, cyclopenta, "cyclohepta before cyclopenta"},
                                                     {cyclopenta, pyrido, "c before p"}}) {
        EXPECT_TRUE(naming(c.first, c.second)) << c.why;
        EXPECT_FALSE(naming(c.second, c.first)) << c.why;
    }
    // Grouping: single carbocycles by size whatever their names; benzene goes by name.
    for (const Case& c : std::initializer_list<Case>{{cyclopenta, cyclohepta, "5 before 7"},
                                                     {cyclopenta, cyclodeca, "5 before 10, though [10] sorts first"},
                                                     {cyclopenta, benzo, "[5]annulene before benzene by name"},
                                                     {benzo, pyrido, "benzene before pyridine"}}) {
        EXPECT_TRUE(grouping(c.first, c.second)) << c.why;
        EXPECT_FALSE(grouping(c.second, c.first)) << c.why;
    }

    // Italics, brackets and locants do not decide; an "indac" text against one of the same
    // letters goes by the alphanumerical order.
    pyrido->fusionLocants.clear();
    other->fusionLocants.clear();
    other->prefixName = "<i>as</i>-indaceno";
    EXPECT_TRUE(naming(benzo, other)) << "benzo before as-indaceno";
    carrier->prefixName = "<i>s</i>-indaceno";
    EXPECT_TRUE(naming(other, carrier)) << "as-indaceno before s-indaceno";
    EXPECT_FALSE(naming(carrier, other));
    other->prefixName = "[1,3]oxazolo";
    EXPECT_TRUE(naming(benzo, other));
    EXPECT_TRUE(naming(other, pyrido)) << "o before p";

    // A component carrying others is cited by its whole text; where its first attached
    // component stands for two, with di (bis where that one's heteroatom locants are cited).
    carrier->prefixName = "thieno";
    carrier->citedPrefix = "benzo[4,5]benzo[6,7]thieno";
    carrier->fusionDescriptors.emplace_back(std::vector<SNFusionLocantPair>(), benzo);
    EXPECT_TRUE(naming(carrier, cyclopenta)) << "benzobenzothieno before cyclopenta";
    benzo->multiplicity = 2;
    EXPECT_TRUE(naming(cyclopenta, carrier)) << "dibenzo... after cyclopenta";
    EXPECT_TRUE(naming(benzo, cyclopenta)) << "a component without descriptors is never multiplied";
    other->baseNameLocants = "1,3-";
    other->multiplicity = 2;
    carrier->citedPrefix = "[1,3]oxazolo[4,5][1,3]oxazolo[6,7]thieno";
    carrier->fusionDescriptors.front().component = other;
    EXPECT_TRUE(naming(carrier, cyclopenta)) << "bis(oxazolo)... before cyclopenta";
    other->baseNameLocants.clear();
    EXPECT_TRUE(naming(cyclopenta, carrier)) << "dioxazolo... after cyclopenta";
    // The grouping size is the first attached component's when there is one.
    carrier->fusionDescriptors.front().component = cyclohepta;
    EXPECT_TRUE(grouping(cyclopenta, carrier)) << "5 before the carrier's 7";
}

// Attached components in citation order, each after what is attached to it; the lower
// component's letters as low as possible together, then the lowest to the prefix cited first.
TEST_F(SNFusionNamesTest, CitationOrderOfAttachedComponents)
{
    FusionNamesExpectNames(
        {{"C1=Cc2nc3ccc4ccccc4c3cc2C1", "10H-benzo[f]cyclopenta[b]quinoline"},
         {"C1=Cc2cnc3occc3c2C1", "8H-cyclopenta[d]furo[2,3-b]pyridine"},
         {"c1ccc2c(c1)sc1c3ccoc3ncc21", "benzo[4,5]thieno[2,3-d]furo[2,3-b]pyridine"},
         {"C1=Cc2oc3c(sc4ccccc43)c2C1", "1H-benzo[4,5]thieno[3,2-b]cyclopenta[d]furan"},
         {"c1cc2nc3c(cc2s1)sc1cscc13", "thieno[3,2-b]thieno[3',4':4,5]thieno[2,3-e]pyridine"},
         {"c1cc2c(cnc3c2ccc2cc4cscc4nc23)o1", "furo[3,2-i]thieno[3,4-b][1,10]phenanthroline"},
         // Of three benzo rings on the azepine the one carrying the thieno ring
         // is cited apart, the other two together; of two thieno rings, one
         // carrying the benzo ring, each alone.
         {"c1ccc2c(c1)[nH]c1ccccc1c1cc3sccc3cc21", "9H-dibenzo[b,f]thieno[2',3':4,5]benzo[1,2-d]azepine"},
         {"c1ccc2c(c1)sc1c3ccsc3sc21", "benzo[4,5]thieno[3,2-b]thieno[3,2-d]thiophene"}},
        Name);
}
