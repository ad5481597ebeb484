// Names of fused ring parents with retained names and their fixed numbering, as whole molecules
// and as substituents; the fused systems still refused.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNFusedRingTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
};

struct FusedRingCase {
    const char* smiles;
    const char* name;
};

void ExpectNames(std::initializer_list<FusedRingCase> cases, std::string (*name)(const std::string&))
{
    for (const FusedRingCase& c : cases)
        EXPECT_EQ(name(c.smiles), c.name) << c.smiles;
}

TEST_F(SNFusedRingTest, RetainedParents)
{
    ExpectNames({{"c1ccc2ccccc2c1", "naphthalene"},
                 {"c1ccc2cc3ccccc3cc2c1", "anthracene"},
                 {"c1ccc2c(c1)ccc1ccccc12", "phenanthrene"},
                 {"c1ccc2cccc2cc1", "azulene"},
                 {"c1ccc2ncccc2c1", "quinoline"},
                 {"c1ccc2cnccc2c1", "isoquinoline"},
                 {"c1cn2ccccc2c1", "indolizine"},
                 {"c1ccc2nc3ccccc3cc2c1", "acridine"},
                 {"c1ccc2occc2c1", "1-benzofuran"},
                 {"c1ccc2c(c1)[nH]c1ccccc12", "9<i>H</i>-carbazole"},
                 {"C1c2ccccc2-c2ccccc12", "9<i>H</i>-fluorene"},
                 {"c1ccc2c(c1)Cc1ccccc1O2", "9<i>H</i>-xanthene"},
                 {"c1ccc2c(c1)Nc1ccccc1S2", "10<i>H</i>-phenothiazine"},
                 {"c1ccc2nc3ccccc3nc2c1", "phenazine"},
                 {"c1cnc2c(c1)ccc1cccnc12", "1,10-phenanthroline"},
                 {"c1ccc2c(c1)cnc1ccccc12", "phenanthridine"},
                 {"c1cnc2ncccc2c1", "1,8-naphthyridine"},
                 {"c1cc2cnccc2cn1", "2,6-naphthyridine"}},
                Name);
}

// The retained numbering is fixed; where the system's symmetry allows several, substituents
// take the lowest locants.
TEST_F(SNFusedRingTest, FixedNumberingAndLowestLocants)
{
    ExpectNames({{"Clc1cccc2ccccc12", "1-chloronaphthalene"},
                 {"Cc1ccc2ccccc2c1", "2-methylnaphthalene"},
                 {"ClCc1cccc2ccccc12", "1-(chloromethyl)naphthalene"},
                 {"Clc1c2ccccc2cc2ccccc12", "9-chloroanthracene"},
                 {"Cc1ccc2cc3ccccc3cc2c1", "2-methylanthracene"},
                 {"Cc1cc2ccccc2c2ccccc12", "9-methylphenanthrene"},
                 {"Clc1cccc2c1ccc1ccccc12", "1-chlorophenanthrene"},
                 {"Cc1ccc2cccc2cc1", "6-methylazulene"},
                 // Heteroatoms fix the numbering: quinoline's 5 is not its 8.
                 {"Clc1cccc2ncccc12", "5-chloroquinoline"},
                 {"Clc1nccc2ccccc12", "1-chloroisoquinoline"},
                 {"Cc1cnc2ccccc2n1", "2-methylquinoxaline"},
                 {"Cc1ccc2ccoc2c1", "6-methyl-1-benzofuran"},
                 {"Cc1nc2ccccc2s1", "2-methyl-1,3-benzothiazole"},
                 {"Clc1cc2cccnc2c2ncccc12", "5-chloro-1,10-phenanthroline"},
                 {"Cc1ccc2ccc3ccc(C)nc3c2n1", "2,9-dimethyl-1,10-phenanthroline"}},
                Name);
}

// The one atom of a mancude system left without a double bond is cited as indicated hydrogen;
// it takes the lowest locant the numbering allows, before the substituents.
TEST_F(SNFusedRingTest, IndicatedHydrogen)
{
    ExpectNames({{"C1=Cc2ccccc2C1", "1<i>H</i>-indene"},
                 {"C1C=C2C=CC=CC2=C1", "2<i>H</i>-indene"},
                 {"CC1C=Cc2ccccc12", "1-methyl-1<i>H</i>-indene"},
                 {"CC1=CCc2ccccc12", "3-methyl-1<i>H</i>-indene"},
                 {"c1ccc2[nH]ccc2c1", "1<i>H</i>-indole"},
                 {"Cn1ccc2ccccc21", "1-methyl-1<i>H</i>-indole"},
                 {"Cc1cc2ccccc2[nH]1", "2-methyl-1<i>H</i>-indole"},
                 {"Cc1nc2ccccc2[nH]1", "2-methyl-1<i>H</i>-benzimidazole"},
                 // Purine keeps its own numbering, so each tautomer names its NH.
                 {"c1ncc2[nH]cnc2n1", "7<i>H</i>-purine"},
                 {"c1ncc2nc[nH]c2n1", "9<i>H</i>-purine"},
                 {"C1=Cc2ccccc2OC1", "2<i>H</i>-chromene"}},
                Name);
}

// Substituent forms drop the final e before the locant; ring seniority puts nitrogen first,
// then more rings, then more ring atoms.
TEST_F(SNFusedRingTest, AsSubstituentsAndAsSeniorRing)
{
    ExpectNames({{"c1ccc(nc1)-c1cccc2ccccc12", "2-(naphthalen-1-yl)pyridine"},
                 {"C[Si](C)(C)c1ccc2ccccc2c1", "trimethyl(naphthalen-2-yl)silane"},
                 // Alphabetized under b, its own locant set aside.
                 {"C[Si](C)(C)c1cc2ccccc2o1", "(1-benzofuran-2-yl)trimethylsilane"},
                 {"c1ccc2nc(ccc2c1)-c1c[nH]c2ccccc12", "2-(1<i>H</i>-indol-3-yl)quinoline"},
                 {"c1ccc2cc(ccc2c1)-c1ccc2ncccc2c1", "6-(naphthalen-2-yl)quinoline"},
                 {"c1ccc(cc1)-c1cccc2ccccc12", "1-phenylnaphthalene"},
                 {"C1CCCCCC(CCCCC1)c1cccc2ccccc12", "1-cyclododecylnaphthalene"},
                 // Nitrogen is senior to silicon, so the indole is the parent.
                 {"C[Si](C)(C)c1c[nH]c2ccccc12", "3-(trimethylsilyl)-1<i>H</i>-indole"}},
                Name);
}

// Saturated positions of a retained system are hydro prefixes, cited next to the parent after
// the alphabetized prefixes; the indicated hydrogen comes first for low locants, then the hydro
// prefixes, then the substituents. A fully saturated system cites no hydro locants.
TEST_F(SNFusedRingTest, HydroPrefixes)
{
    ExpectNames({{"C1CCc2ccccc2C1", "1,2,3,4-tetrahydronaphthalene"},
                 {"C1=CCc2ccccc2C1", "1,4-dihydronaphthalene"},
                 {"C1=CC2CCCCC2C=C1", "1,2,3,4,4a,8a-hexahydronaphthalene"},
                 {"C1CCC2CCCCC2C1", "decahydronaphthalene"},
                 {"C1Cc2ccccc2C1", "2,3-dihydro-1<i>H</i>-indene"},
                 {"C1CC2CCCCC2C1", "octahydro-1<i>H</i>-indene"},
                 // Indole and chromene saturated in the heteroring keep names of their own.
                 {"C1Cc2ccccc2N1", "indoline"},
                 {"CN1CCc2ccccc21", "1-methylindoline"},
                 {"C1NCc2ccccc21", "isoindoline"},
                 {"C1=CNc2ccccc21", "1<i>H</i>-indole"},
                 {"C1CNc2ccccc2C1", "1,2,3,4-tetrahydroquinoline"},
                 {"C1COc2ccccc2C1", "chromane"},
                 {"C1CC2CCCCC2OC1", "octahydro-2<i>H</i>-chromene"},
                 {"C1Cc2ccccc2O1", "2,3-dihydro-1-benzofuran"},
                 {"CC1CCc2ccccc21", "1-methyl-2,3-dihydro-1<i>H</i>-indene"},
                 {"Clc1ccc2CCCCc2c1", "6-chloro-1,2,3,4-tetrahydronaphthalene"},
                 // As substituents the hydro prefixes count for alphabetization.
                 {"C[Si](C)(C)C1CCCc2ccccc12", "trimethyl(1,2,3,4-tetrahydronaphthalen-1-yl)silane"},
                 {"C[Si](C)(C)C1CCc2ccccc12", "(2,3-dihydro-1<i>H</i>-inden-1-yl)trimethylsilane"}},
                Name);
}

// Hetero analogues keep the numbering of their own skeleton: the thioxanthene family that of
// xanthene, acridophosphine the systematic one. Phosphorus, arsenic and silicon take a double
// bond in the mancude parent as nitrogen does, so their hydrogenated forms cite hydro prefixes.
TEST_F(SNFusedRingTest, MoreRetainedParents)
{
    ExpectNames(
        {{"c1ccc2c(c1)Nc1ccccc1[Se]2", "10<i>H</i>-phenoselenazine"},
         {"c1ccc2c(c1)Oc1ccccc1S2", "phenoxathiine"},
         {"c1ccc2c(c1)Oc1ccccc1[AsH]2", "10<i>H</i>-phenoxarsinine"},
         {"c1ccc2c(c1)Nc1ccccc1P2", "5,10-dihydrophenophosphazinine"},
         {"c1ccc2c(c1)[SiH2]c1ccccc1[SiH2]2", "5,10-dihydrosilanthrene"},
         {"c1ccc2c(c1)Cc1ccccc1S2", "9<i>H</i>-thioxanthene"},
         {"c1ccc2c(c1)Sc1ccccc1C2=O", "9<i>H</i>-thioxanthen-9-one"},
         {"O=C1c2ccccc2[Se]c2ccccc12", "9<i>H</i>-selenoxanthen-9-one"},
         {"C1=CC2=CC3=CC=CC=C3P=C2C=C1", "acridophosphine"},
         {"C1=CC=C2C(=C1)C=CC=P2", "phosphinoline"},
         {"C1=Cc2ccccc2[AsH]1", "1<i>H</i>-arsindole"},
         {"C1=CC2=CC=CCP2C=C1", "4<i>H</i>-phosphinolizine"},
         // A cation's atom counts as the element it is isoelectronic with.
         {"c1cc[n+]2ccccc2c1", "quinolizin-5-ium"},
         // The chromene analogues saturated in the heteroring.
         {"C1=Cc2ccccc2SC1", "2<i>H</i>-thiochromene"},
         {"C1CSc2ccccc2C1", "thiochromane"},
         {"C1CSCc2ccccc12", "isothiochromane"},
         {"n1cccc2ccc3ncccc3c12", "1,7-phenanthroline"},
         {"c1ccnc2ccc3ncccc3c12", "4,7-phenanthroline"},
         {"c1cncc2ccc3cnccc3c12", "3,8-phenanthroline"},
         {"[nH]1cnc2cccc3cccc1c23", "1<i>H</i>-perimidine"},
         {"c1ccc2c(c1)ccc1cc3ccccc3cc12", "tetraphene"},
         {"C1=CC2=CC3=CC=CC3=CC2=C1", "<i>s</i>-indacene"},
         {"C1=CC=C2C=CC3=CC=CC3=C21", "<i>as</i>-indacene"},
         {"C1Cc2cc3CCCc3cc2C1", "1,2,3,5,6,7-hexahydro-<i>s</i>-indacene"},
         {"C1=CC=CC=CC2=CC=CC=CC=C12", "octalene"},
         {"C1=C2C=CC=CC2=Cc2cccc3cccc1c23", "pleiadene"},
         {"C1Cc2cc3ccccc3c3cccc1c23", "4,5-dihydroacephenanthrylene"},
         {"c1ccc2cc3cc4cc5cc6cc7cc8cc9cc%10ccccc%10cc9cc8cc7cc6cc5cc4cc3cc2c1", "decacene"},
         {"C12=C3C4=CC=C1C=C1C5=C2C2=C6C3=C(C=C4)C=CC6=CC3C2=C2C5=C(C=C1)C=CC2=CC=3", "ovalene"},
         {"c1ccc2c(c1)-c1ccccc1-c1ccccc1-c1ccccc1-c1ccccc1-c1ccccc1-c1ccccc1-c1ccccc1-c1ccccc12", "nonaphenylene"},
         {"C1=CC2=C(C=C1)C=CC1=C2C2=C(C=C1)C=CC1=C2C2=C(C=C1)C=CC1=C2C2=C(C=C1)C=CC1=C2C2=C(C=C1)C=CC=C2",
          "decahelicene"}},
        Name);
}

// Substituents and heteroatoms show the numbering: thioxanthone's sulfur at 10, phenarsazinine's
// arsenic at 10, 1,7-phenanthroline's nitrogen next to the bay.
TEST_F(SNFusedRingTest, NumberingOfMoreRetainedParents)
{
    ExpectNames({{"Cc1ccc2Sc3ccccc3C(=O)c2c1", "2-methyl-9<i>H</i>-thioxanthen-9-one"},
                 {"Cl[As]1c2ccccc2Nc2ccccc12", "10-chloro-5,10-dihydrophenarsazinine"},
                 {"C[Si]1(C)c2ccccc2[Si](C)(C)c2ccccc12", "5,5,10,10-tetramethyl-5,10-dihydrosilanthrene"},
                 {"Cc1ccc2c(n1)c1cccnc1cc2", "2-methyl-1,7-phenanthroline"},
                 {"O=C1c2ncccc2-c2cccnc2C1=O", "4,7-phenanthroline-5,6-dione"},
                 {"Cc1nc2cccc3cccc([nH]1)c23", "2-methyl-1<i>H</i>-perimidine"},
                 {"Cc1ccc2c(c1)ccc1cc3ccccc3cc12", "3-methyltetraphene"},
                 {"CC1=CC2=CC3=CC=CC3=CC2=C1", "2-methyl-<i>s</i>-indacene"}},
                Name);
}

// A retained system with a ring bound by a double bond takes it as a ring ylidene substituent.
TEST_F(SNFusedRingTest, ARingBoundByADoubleBondIsARingYlidene)
{
    EXPECT_EQ(Name("C1CCC(C1)=C1CCc2ccccc12"), "1-cyclopentylidene-2,3-dihydro-1<i>H</i>-indene");
}

// Von Baeyer descriptors: the largest main ring, the largest main bridge, the most even division
// of the main ring, then the lowest superscripts.
TEST_F(SNFusedRingTest, VonBaeyerDescriptors)
{
    ExpectNames({{"C1C2CC12", "bicyclo[1.1.0]butane"},
                 {"C1CC2C1CC2", "bicyclo[2.2.0]hexane"},
                 {"C1CC2CC1C2", "bicyclo[2.1.1]hexane"},
                 {"C1CC2CCC1C2", "bicyclo[2.2.1]heptane"},
                 {"C1CC2CCC1CC2", "bicyclo[2.2.2]octane"},
                 {"C1CC2CCCC1C2", "bicyclo[3.2.1]octane"},
                 {"C1CC2CCCC(C1)C2", "bicyclo[3.3.1]nonane"},
                 {"C1C2CC3CC1CC(C2)C3", "tricyclo[3.3.1.1<sup>3,7</sup>]decane"},
                 {"C1C2CC3C1C23", "tricyclo[2.2.0.0<sup>2,6</sup>]hexane"},
                 {"C1C2C3C1C23", "tricyclo[2.1.0.0<sup>2,5</sup>]pentane"},
                 // Rings sharing several bonds but no two rings of five or more sharing one: no
                 // fused system to bridge, so von Baeyer.
                 {"C1CC2CC1C1CC21", "tricyclo[3.2.1.0<sup>2,4</sup>]octane"},
                 {"C12C3C4C1C5C2C3C45", "pentacyclo[4.2.0.0<sup>2,5</sup>.0<sup>3,8</sup>.0<sup>4,7</sup>]octane"}},
                Name);
}

// Numbering starts at a main bridgehead and runs round the longer segment first; heteroatoms,
// then multiple bonds, then substituents take the lowest locants the descriptor leaves open.
TEST_F(SNFusedRingTest, VonBaeyerNumbering)
{
    ExpectNames({{"C1CC2OC1CC2", "7-oxabicyclo[2.2.1]heptane"},
                 {"C1OC2CCC1C2", "2-oxabicyclo[2.2.1]heptane"},
                 {"N1CC2CCC1C2", "2-azabicyclo[2.2.1]heptane"},
                 {"C1CN2CCC1CC2", "1-azabicyclo[2.2.2]octane"},
                 {"ClC1CC2CCC1C2", "2-chlorobicyclo[2.2.1]heptane"},
                 {"CC12CCC(CC1)CC2", "1-methylbicyclo[2.2.2]octane"},
                 {"C1CC2C=CC1C2", "bicyclo[2.2.1]hept-2-ene"},
                 {"C1=CC2C=CC1C2", "bicyclo[2.2.1]hepta-2,5-diene"},
                 {"C1=CC2CCC1CC2", "bicyclo[2.2.2]oct-2-ene"},
                 // The double bond before the prefix: not 2-chloro ... hept-3-ene.
                 {"ClC1C=CC2CC1C2", "4-chlorobicyclo[3.1.1]hept-2-ene"},
                 {"C1=CC=C2CCC2=C1", "bicyclo[4.2.0]octa-1,3,5-triene"}},
                Name);
}

TEST_F(SNFusedRingTest, VonBaeyerSubstituents)
{
    ExpectNames({{"C[Si](C)(C)C1CC2CCC1C2", "(bicyclo[2.2.1]heptan-2-yl)trimethylsilane"},
                 {"C[Si](C)(C)C12CCC(CC1)CC2", "(bicyclo[2.2.2]octan-1-yl)trimethylsilane"}},
                Name);
}

// Spiro descriptors count the atoms between spiro atoms along the numbering, which starts next
// to the spiro atom of a smallest terminal ring; a spiro atom met again carries its locant.
TEST_F(SNFusedRingTest, SpiroDescriptors)
{
    ExpectNames({{"C1CC11CC1", "spiro[2.2]pentane"},
                 {"C1CCC2(CC1)CCCC2", "spiro[4.5]decane"},
                 {"C1CCC2(CC1)CCCCC2", "spiro[5.5]undecane"},
                 {"C1CCC2(C1)CCC1(CC2)CCCC1", "dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]tetradecane"},
                 {"C1CC12CCC1(CC1)CC2", "dispiro[2.2.2<sup>6</sup>.2<sup>3</sup>]decane"},
                 // Two spiro atoms bonded to each other: no atoms between them.
                 {"C1CC2(C1)C1(C2)CCC1", "dispiro[3.0.3<sup>5</sup>.1<sup>4</sup>]nonane"}},
                Name);
}

// After the spiro rule, heteroatoms, then multiple bonds, then prefixes take low locants.
TEST_F(SNFusedRingTest, SpiroNumbering)
{
    ExpectNames({{"C1CCC2(OC1)CCCC2", "6-oxaspiro[4.5]decane"},
                 {"C1CCC2(CC1)CCOC2", "2-oxaspiro[4.5]decane"},
                 {"ClC1CCC2(CC1)CCCC2", "8-chlorospiro[4.5]decane"},
                 {"C1=CCC2(C1)CCCCC2", "spiro[4.5]dec-2-ene"},
                 // Unlike cyclohexene, the one double bond is not alike everywhere.
                 {"C1CCC2(CC1)C=CCC2", "spiro[4.5]dec-1-ene"},
                 {"C1CCC2(C1)C=CCCC2", "spiro[4.5]dec-6-ene"},
                 {"C[Si](C)(C)C1CCC2(CC1)CCCC2", "trimethyl(spiro[4.5]decan-8-yl)silane"}},
                Name);
}

// Spiro unions whose components this namer does not name: an unsaturated heteromonocycle beside
// a von Baeyer system. (A fused component beside two monocycles is named:
// snSpiroComponentUnionsTest.)
TEST_F(SNFusedRingTest, SpiroWithPolycyclicComponentsIsRefused)
{
    for (const char* smiles : {"C1=CSCSC12CC1CCC2C1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// Identical rings joined by single bonds: the junctions take the lowest locants the components'
// own numberings allow, paired across each joining bond.
TEST_F(SNFusedRingTest, RingAssemblies)
{
    ExpectNames({{"c1ccc(cc1)-c1ccccc1", "1,1'-biphenyl"},
                 {"Clc1ccc(cc1)-c1ccccc1", "4-chloro-1,1'-biphenyl"},
                 {"Clc1ccc(cc1)-c1ccc(Cl)cc1", "4,4'-dichloro-1,1'-biphenyl"},
                 {"Cc1ccccc1-c1ccccc1", "2-methyl-1,1'-biphenyl"},
                 {"c1ccc(nc1)-c1ccccn1", "2,2'-bipyridine"},
                 {"c1ccc(nc1)-c1cccnc1", "2,3'-bipyridine"},
                 {"c1csc(c1)-c1cccs1", "2,2'-bithiophene"},
                 {"C1CCC(CC1)C1CCCCC1", "1,1'-bi(cyclohexane)"},
                 {"c1ccc(cc1)-c1ccc(cc1)-c1ccccc1", "1,1':4',1''-terphenyl"},
                 {"c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccc(cc1)-c1ccccc1",
                  "1,1':4',1'':4'',1''':4''',1'''':4'''',1''''':4''''',1''''''-septiphenyl"},
                 {"C[Si](C)(C)c1ccc(cc1)-c1ccccc1", "([1,1'-biphenyl]-4-yl)trimethylsilane"}},
                Name);
    // Rings joined through a composite linking group of three parts.
    EXPECT_EQ(Name("c1ccccc1OCCOCCOc1ccccc1"), "1,1'-(oxybis(ethane-2,1-diyloxy))dibenzene");
}

}  // namespace
