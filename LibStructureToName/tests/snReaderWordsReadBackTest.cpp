// Names of drug-like structures whose words the name reader once lacked: each is the name the
// engine writes, and the reader gives the structure back from it.

#include "snTestKit.h"

#include <memory>
#include <string>

namespace {

class SNReaderWordsReadBackTest : public snkit::AssembledNames { };

// Retained rings as fusion prefixes, among them the sulfur pyran and chromene.
TEST_F(SNReaderWordsReadBackTest, RetainedRingFusionPrefixes)
{
    const snkit::NameCase cases[] = {
        {"n1(c-2c(cc1C(=O)O)C(=O)Oc3c-2cccc3)C",
         "1-methyl-4-oxo-1,4-dihydrochromeno[4,3-<i>b</i>]pyrrole-2-carboxylic acid"},
        {"Fc1c2c(ccc1)N4C(=NC2)C3=C(CCCC3)C4=O",
         "4-fluoro-7,8,9,10-tetrahydroisoindolo[2,1-<i>a</i>]quinazolin-11(5<i>H</i>)-one"},
        {"O3C1C(C(CC(=C2C1C(=CC2=O)C)C)O)C(C3=O)C",
         "4-hydroxy-3,6,9-trimethyl-3,3a,4,5,9a,9b-hexahydroazuleno[4,5-<i>b</i>]furan-2,7-dione"},
        {"S2c1ncccc1C=C(C2=O)c3ccccc3", "3-phenyl-2<i>H</i>-thiopyrano[2,3-<i>b</i>]pyridin-2-one"},
        {"Clc1c(cccc1)C2=C(C(=O)NC3=C2CSc4c3cccc4)C#N",
         "4-(2-chlorophenyl)-2-oxo-1,5-dihydro-2<i>H</i>-thiochromeno[4,3-<i>b</i>]pyridine-3-carbonitrile"},
    };
    ExpectNamesReadBack(cases);
}

// The saturated 1,2-oxazole by its "iso" name.
TEST_F(SNReaderWordsReadBackTest, Isoxazolidines)
{
    const snkit::NameCase cases[] = {
        {"Clc1c(ccc(c1CN2OCC(C2=O)(C)C)N)Cl", "2-(6-amino-2,3-dichlorobenzyl)-4,4-dimethylisoxazolidin-3-one"},
        {"N1(OC(CC1C(=O)c2ccccc2)C=COC)c3ccccc3", "(5-(2-methoxyethenyl)-2-phenylisoxazolidin-3-yl)(phenyl)methanone"},
    };
    ExpectNamesReadBack(cases);
}

// A group written into an ester's anion word is the anion's substituent.
TEST_F(SNReaderWordsReadBackTest, GroupsOfAnEstersAnionWord)
{
    const snkit::NameCase cases[] = {
        {"N1(CCOCC1)c2c(cc(cc2)C(=O)OCC)N", "ethyl 3-amino-4-morpholinobenzoate"},
    };
    ExpectNamesReadBack(cases);
}

// Acylamino prefixes formed from amide names.
TEST_F(SNReaderWordsReadBackTest, AcylaminoPrefixesFromAmideNames)
{
    const snkit::NameCase cases[] = {
        {"O=C(Nc1ccc(cc1)C(=O)N)CCCC", "4-pentanamidobenzamide"},
        {"N(C(Cc1ccccc1)C(=O)O)C(=O)CCCC#CC", "<i>N</i>-(hept-5-ynoyl)-<i>DL</i>-phenylalanine"},
        {"N(C1(CCCCC1)CC(=O)O)C(=O)c2c3c(ccc2)cccc3", "2-(1-(1-naphthamido)cyclohexyl)ethanoic acid"},
        {"Clc1c(cccc1)NC(=O)c2c(sc3c2CCC3)NC(=O)CC",
         "<i>N</i>-(2-chlorophenyl)-2-propanamido-5,6-dihydro-4<i>H</i>-cyclopenta[<i>b</i>]thiophene-3-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// Thiones of saturated rings named by replacement prefixes.
TEST_F(SNReaderWordsReadBackTest, ThionesOfReplacementRings)
{
    const snkit::NameCase cases[] = {
        {"S=C1N(CN(CN1)c2ccc(cc2)OC)c3ccccc3", "5-(4-methoxyphenyl)-1-phenyl-1,3,5-triazinane-2-thione"},
        {"S=C1NC(CC(N1)c2ccccc2)(OC)CC", "4-ethyl-4-methoxy-6-phenyl-1,3-diazinane-2-thione"},
    };
    ExpectNamesReadBack(cases);
}

// A fused system on chromene cites the hydro prefixes of its other rings: "chromane" is the name
// of chromene alone, saturated in its pyran ring.
TEST_F(SNReaderWordsReadBackTest, FusedChromenesKeepTheirHydroPrefixes)
{
    const snkit::NameCase cases[] = {
        {"O3C1CC(Oc2c1c(cc(c2)C)CC3O)(C)C",
         "2,2,8-trimethyl-3,3a,5,6-tetrahydro-2<i>H</i>-pyrano[2,3,4-<i>de</i>]chromen-5-ol"},
        {"N#CC1(C3C(OC(C1(OC)OC)(C)C)c2c(cccc2)C(=O)C3)C#N",
         "3,3-dimethoxy-2,2-dimethyl-6-oxo-3,4,4a,5,6,10b-hexahydro-2<i>H</i>-benzo[<i>h</"
         "i>]chromene-4,4-dicarbonitrile"},
        {"O3c1c(cccc1)C2C(C(C2(C)C)(C)C)(C3=O)C(=O)OCC",
         "ethyl 1,1,2,2-tetramethyl-3-oxo-1,2a,3,8b-tetrahydro-2<i>H</i>-cyclobuta[<i>c</i>]chromene-2a-carboxylate"},
        {"C1COc2ccccc2C1", "chromane"},
    };
    ExpectNamesReadBack(cases);
}

// Fusion names on an annulene, its "e" elided before the suffix.
TEST_F(SNReaderWordsReadBackTest, BenzoAnnulenes)
{
    const snkit::NameCase cases[] = {
        {"O(C)c1c(cc2c(c1)CCCCC2=O)OC", "2,3-dimethoxy-6,7,8,9-tetrahydro-5<i>H</i>-benzo[7]annulen-5-one"},
        {"Brc1cc3c(cc1)CCc2c(cccc2)C3n4cncc4",
         "1-(3-bromo-10,11-dihydro-5<i>H</i>-dibenzo[<i>a</i>,<i>d</i>][7]annulen-5-yl)-1<i>H</i>-imidazole"},
    };
    ExpectNamesReadBack(cases);
}

// A polyspiro name read back from its plain text, the superscripts run into the counts.
TEST_F(SNReaderWordsReadBackTest, PolyspiroNamesReadFromPlainText)
{
    const char* smiles = "Clc1c(ccc(c1)C3OC(=O)C2(CCCCC2)C(=O)C43CCCCC4)Cl";
    std::string name = Name(smiles);
    EXPECT_EQ(name, "16-(3,4-dichlorophenyl)-15-oxadispiro[5.1.5<sup>8</sup>.3<sup>6</sup>]hexadecane-7,14-dione");
    for (const char* tag : {"<sup>", "</sup>"})
        for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
            name.erase(at, std::string(tag).size());
    NameToStruct reader;
    ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    std::string cleaned, message;
    bool ambiguous = false;
    std::unique_ptr<vrMolecule> mol(reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
    ASSERT_NE(mol, nullptr) << name << ": " << message;
    EXPECT_EQ(vrGetSmilesForMolecule_Priv(mol.get(), nullptr, kvrSmilesCanonical),
              vrGetSmilesForMolecule_Priv(snkit::Smiles(smiles).get(), nullptr, kvrSmilesCanonical));
}

// A group on a ring nitrogen of a system that "octahydro" saturates whole.
TEST_F(SNReaderWordsReadBackTest, GroupsOnPerhydroRingNitrogens)
{
    const snkit::NameCase cases[] = {
        {"CCC(=O)N1CCN2CCCC2C1", "1-(octahydropyrrolo[1,2-<i>a</i>]pyrazin-2-yl)propan-1-one"},
    };
    ExpectNamesReadBack(cases);
}

// Five-membered rings of two chalcogens with a suffix of their own.
TEST_F(SNReaderWordsReadBackTest, DithiolAndOxathiolRings)
{
    const snkit::NameCase cases[] = {
        {"S1C(=C(SC1=C(C(=O)OC)C(=O)O)C)C",
         "2-(4,5-dimethyl-2<i>H</i>-1,3-dithiol-2-ylidene)-3-methoxy-3-oxopropanoic acid"},
        {"S3c1c(cc(cc1)OCC=Cc2ccccc2)OC3=O",
         "6-((3-phenylprop-2-en-1-yl)oxy)-2<i>H</i>-benzo[<i>d</i>][1,3]oxathiol-2-one"},
    };
    ExpectNamesReadBack(cases);
}

// A von Baeyer double bond between nonconsecutive locants, cited by its compound locant.
TEST_F(SNReaderWordsReadBackTest, CompoundLocantsOfDoubleBonds)
{
    const snkit::NameCase cases[] = {
        {"O(C)c1c2c(c(cc1)OC)C(=O)C2=O", "2,5-dimethoxybicyclo[4.2.0]octa-1,3,5-triene-7,8-dione"},
        {"O=C1C=C(C2=C(O)c3ccc(cc3)CC2)OC1=O",
         "5-(2-hydroxybicyclo[4.2.2]deca-1(8),2,6,9-tetraen-3-yl)furan-2,3-dione"},
    };
    ExpectNamesReadBack(cases);
}

// A bridged fused name whose composite bridge starts with an imino piece.
TEST_F(SNReaderWordsReadBackTest, CompositeBridgesWithAnIminoPiece)
{
    const snkit::NameCase cases[] = {
        {"N4(C32Oc1c(cccc1)C(C2CCC3)C(C4=O)C(=O)O)C",
         "12-methyl-11-oxo-2,3,9,9a-tetrahydro-1<i>H</i>-3a,9-(epiminoethano)cyclopenta[<i>b</"
         "i>]chromene-10-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Endings on one ring atom twice and on another beside it, on rings with hydro prefixes.
TEST_F(SNReaderWordsReadBackTest, GemEndingsBesideOthersOnHydroRings)
{
    const snkit::NameCase cases[] = {
        {"NC1=C(C(C(C(O1)(C)C(=O)C)(C#N)C#N)c2ccccc2)C#N",
         "2-acetyl-6-amino-2-methyl-4-phenyl-3,4-dihydro-2<i>H</i>-pyran-3,3,5-tricarbonitrile"},
        {"N1(CCOCC1)C2=C3C(CCC2)C(C(=C3N)C#N)(C#N)C#N",
         "3-amino-4-morpholino-5,6,7,7a-tetrahydro-1<i>H</i>-indene-1,1,2-tricarbonitrile"},
    };
    ExpectNamesReadBack(cases);
}

// A fusion name on oxazole with its fusion letter alone.
TEST_F(SNReaderWordsReadBackTest, FusionLetterBeforeAHeteroatomRing)
{
    const snkit::NameCase cases[] = {
        {"n1c(oc2c1C=CC=CC2=O)CC", "2-ethyl-8<i>H</i>-cyclohepta[<i>d</i>]oxazol-8-one"},
    };
    ExpectNamesReadBack(cases);
}

// A group on a fusion carbon that the hydro prefixes name.
TEST_F(SNReaderWordsReadBackTest, GroupsOnFusionCarbonsNamedByHydroPrefixes)
{
    const snkit::NameCase cases[] = {
        {"Clc1c2c(cc(c1)Cl)C=C3C(O2)(CCCC3)N4CCCCC4",
         "1-(5,7-dichloro-2,3,4,4a-tetrahydro-1<i>H</i>-xanthen-4a-yl)piperidine"},
    };
    ExpectNamesReadBack(cases);
}

// A phane whose ring beads carry indicated hydrogen or hydro prefixes of their own is refused:
// written into the amplificants ("di1H-indola", "2,5-dihydro-1H-pyrrola") the name was none the
// reader takes.
TEST_F(SNReaderWordsReadBackTest, PhanesWithHydroBeadsAreRefused)
{
    const std::string name = Name("CN1CCOCCn2cc(C3=C(C(=O)NC3=O)c4cn(CCN(C)CC1)c5ccccc45)c6ccccc26");
    EXPECT_NE(name.find("Unable to name phanes"), std::string::npos) << name;
}

// A seven-ring component whose heteroatoms are all stated before its stem, with a third
// component fused onto it.
TEST_F(SNReaderWordsReadBackTest, SevenRingComponentsWithStatedHeteroatoms)
{
    const snkit::NameCase cases[] = {
        {"S2c1n(cnn1)N=Cc3c2nc4c(c3)cccc4C",
         "11-methyl-[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-<i>b</i>]quinoline"},
    };
    ExpectNamesReadBack(cases);
}

// A bridge of three ends across a fused system, numbered on from the highest bridgehead.
TEST_F(SNReaderWordsReadBackTest, PolyvalentBridges)
{
    const snkit::NameCase cases[] = {
        {"OC4C2C1C(CC3C1CC2C3C4)O", "octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol"},
        {"O[C@@H]1C[C@H]2[C@H]3C[C@H](O)[C@H]4[C@@H]3C[C@H]2[C@H]41",
         "(1<i>R</i>,2<i>R</i>,3a<i>R</i>,4<i>R</i>,5<i>R</i>,6a<i>S</i>,7<i>S</i>,8<i>S</"
         "i>)-octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol"},
    };
    ExpectNamesReadBack(cases);
}

// A heteromonocycle of thirteen atoms as the base component of a fusion name.
TEST_F(SNReaderWordsReadBackTest, LargeHeteroMonocycleComponents)
{
    const snkit::NameCase cases[] = {
        {"O2C(CCCC=CC1C(CC(C1)O)C(C=CC2=O)O)C",
         "1,13-dihydroxy-6-methyl-1,6,7,8,9,11a,12,13,14,14a-decahydro-4<i>H</i>-cyclopenta[<i>f</i>][1]"
         "oxacyclotridecin-4-one"},
    };
    ExpectNamesReadBack(cases);
}

// Skeletal replacement prefixes on a peri-fused name whose base is azulene.
TEST_F(SNReaderWordsReadBackTest, ReplacementPrefixesOnAFusedAzulene)
{
    const snkit::NameCase cases[] = {
        {"N31C2(C(OC1=O)(CCC2C(OCC3)(C)C)C)C",
         "2a,2a<sup>1</sup>,5,5-tetramethyloctahydro-1<i>H</i>-2,6-dioxa-8a-azacyclopenta[<i>cd</i>]azulen-1-one"},
    };
    ExpectNamesReadBack(cases);
}

// "[1,3]dioxolane" first in a spiro union before a component whose name begins with a consonant.
TEST_F(SNReaderWordsReadBackTest, DioxolaneFirstInSpiroUnions)
{
    const snkit::NameCase cases[] = {
        {"C1=CC2(COCO2)Cc2ccccc21", "1'<i>H</i>-spiro[[1,3]dioxolane-4,2'-naphthalene]"},
        {"c1ccc2c(c1)-c1ccccc1C21OCCO1", "spiro[[1,3]dioxolane-2,9'-fluorene]"},
    };
    ExpectNamesReadBack(cases);
}

// Two suffixes on one atom of a spiro union.
TEST_F(SNReaderWordsReadBackTest, TwoSuffixesOnOneAtomOfASpiroUnion)
{
    const snkit::NameCase cases[] = {
        {"NC3=C(C2=CCC1(OCCO1)CC2C(C3(C#N)C#N)c4ccncc4)C#N",
         "6'-amino-8'-(pyridin-4-yl)-3',7',8',8a'-tetrahydro-1'<i>H</i>-spiro[[1,3]dioxolane-2,2'-naphthalene]-5',7',"
         "7'-tricarbonitrile"},
        {"N#CC1(C#N)C2(CCOCC2)c2ccccc2C1", "2,3-dihydrospiro[indene-1,4'-oxane]-2,2-dicarbonitrile"},
    };
    ExpectNamesReadBack(cases);
}

// A spiro union's second component with its own locant in brackets.
TEST_F(SNReaderWordsReadBackTest, BracketedLocantOfASecondSpiroComponent)
{
    const snkit::NameCase cases[] = {
        {"c1ccc2c(c1)COC21CNC1", "3'<i>H</i>-spiro[azetidine-3,1'-[2]benzofuran]"},
        {"c1ccc2c(c1)CC1(CCN1)S2", "3'<i>H</i>-spiro[azetidine-2,2'-[1]benzothiophene]"},
    };
    ExpectNamesReadBack(cases);
}

// A spiro union bonded to its parent by a double bond.
TEST_F(SNReaderWordsReadBackTest, SpiroUnionYlidenes)
{
    const snkit::NameCase cases[] = {
        {"O=C(/C=C1/NC2(CCCC2)Cc2ccccc21)N1CCOCC1",
         "(<i>E</i>)-2-(1',4'-dihydro-2'<i>H</i>-spiro[cyclopentane-1,3'-isoquinolin]-1'-ylidene)-1-morpholinoethan-1-"
         "one"},
        {"O=C(O)C=C1CCc2ccccc2C12CCCCC2",
         "2-(3',4'-dihydro-2'<i>H</i>-spiro[cyclohexane-1,1'-naphthalen]-2'-ylidene)ethanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A composite bridge with an oxygen inside it.
TEST_F(SNReaderWordsReadBackTest, OxygenInsideACompositeBridge)
{
    const snkit::NameCase cases[] = {
        {"C1CC23CCCCC2(C1)COC3", "hexahydro-1<i>H</i>-3a,7a-(methanooxymethano)indene"},
        {"C1CCC23COCC2(C1)CCCC3", "octahydro-4a,8a-(methanooxymethano)naphthalene"},
    };
    ExpectNamesReadBack(cases);
}

// Four- and three-membered rings as fusion prefixes.
TEST_F(SNReaderWordsReadBackTest, SmallRingFusionPrefixes)
{
    const snkit::NameCase cases[] = {
        {"COC(=O)c1ncn2c1[C@@H]1CCN1C(=O)c1c(Cl)cccc1-2",
         "methyl "
         "(<i>S</i>)-8-chloro-9-oxo-12,12a-dihydro-9<i>H</i>,11<i>H</i>-azeto[1,2-<i>a</i>]benzo[<i>e</"
         "i>]imidazo[5,1-<i>c</i>]"
         "[1,4]diazepine-1-carboxylate"},
        {"C1CN2N1C(=O)c1ccccc12", "1,2-dihydro-8<i>H</i>-[1,2]diazeto[1,2-<i>a</i>]indazol-8-one"},
        {"C1Oc2nc3ccccc3cc21", "2<i>H</i>-oxeto[2,3-<i>b</i>]quinoline"},
        {"C1Sc2nc3ccccc3cc21", "2<i>H</i>-thieto[2,3-<i>b</i>]quinoline"},
        {"C12NC1c1ccncc1C=C2", "1a,7b-dihydro-1<i>H</i>-azirino[2,3-<i>f</i>]isoquinoline"},
        {"C12OC1c1ncccc1C=C2", "1a,7b-dihydrooxireno[2,3-<i>h</i>]quinoline"},
    };
    ExpectNamesReadBack(cases);
}

// Quinoline as a fusion prefix by its contracted form, "quino".
TEST_F(SNReaderWordsReadBackTest, QuinoFusionPrefix)
{
    const snkit::NameCase cases[] = {
        {"COc1cc2c(cc1OC)N1C(N)=Nc3cc(OC)c(OC)cc3C1CC2",
         "2,3,9,10-tetramethoxy-12,13-dihydro-11b<i>H</i>-quino[1,2-<i>c</i>]quinazolin-6-amine"},
        {"COc1cc2c(cc1OC)N1C(N)=Nc3cc(OC)c(OC)cc3[C@@H]1CC2",
         "(<i>S</i>)-2,3,9,10-tetramethoxy-12,13-dihydro-11b<i>H</i>-quino[1,2-<i>c</i>]quinazolin-6-amine"},
    };
    ExpectNamesReadBack(cases);
}

// Von Baeyer numbering goes on from the main bridge to the independent secondary bridge on the
// highest bridgeheads: a calixarene's ring atoms between 19 and 15 take 26, those between 7 and 3
// take 28, so its double bonds run to 7(28) and 19(26) (7(26) named a bond that is not there).
TEST_F(SNReaderWordsReadBackTest, SecondaryBridgesNumberedFromTheHighestBridgeheads)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)COc1c2cccc1Cc1cccc(c1)Cc1cccc(c1)C2",
         "2-((tetracyclo[13.3.1.1<sup>3,7</sup>.1<sup>9,13</sup>]henicosa-1(19),3,5,7(21),9,11,13(20),15,17-nonaen-"
         "19-yl)oxy)ethanoic acid"},
        {"CCOC(=O)COc1c2cc(C(C)(C)C)cc1Cc1cc(C)cc(c1O)Cc1cc(C(C)(C)C)cc(c1OCC(=O)OCC)Cc1cc(C)cc(c1O)C2",
         "ethyl 2-((11,23-di-<i>tert</i>-butyl-27-(2-ethoxy-2-oxoethoxy)-26,28-dihydroxy-5,17-dimethylpentacyclo"
         "[19.3.1.1<sup>3,7</sup>.1<sup>9,13</sup>.1<sup>15,19</sup>]octacosa-1(25),3,5,7(28),9,11,13(27),15,17,19(26),"
         "21,23-dodecaen-25-yl)oxy)ethanoate"},
    };
    ExpectNamesReadBack(cases);
}

// Counts of compound groups past four, a ring of twenty-five atoms as a fusion component, and a
// name of twenty components past a thousand characters.
TEST_F(SNReaderWordsReadBackTest, LargeCountsLargeRingsAndLongNames)
{
    const snkit::NameCase cases[] = {
        {"OCC#Cc1cc2c(C#CCO)c(C#CCO)cc(C#CCO)c2c(C#CCO)c1C#CCO",
         "3,3',3'',3''',3'''',3'''''-(naphthalene-1,2,3,5,6,8-hexayl)hexa(prop-2-yn-1-ol)"},
        {"O=C(Oc1cc2c3cc(OC(=O)c4ccc(cc4)[N+](=O)[O-])c(OC(=O)c4ccc(cc4)[N+](=O)[O-])cc3c3cc(OC(=O)c4ccc(cc4)"
         "[N+](=O)[O-])c(OC(=O)c4ccc(cc4)[N+](=O)[O-])cc3c2cc1OC(=O)c1ccc(cc1)[N+](=O)[O-])c1ccc(cc1)[N+](=O)[O-]",
         "triphenylene-2,3,6,7,10,11-hexayl hexakis(4-nitrobenzoate)"},
    };
    ExpectNamesReadBack(cases);
    ExpectReadBack({"CCCCCCCCCCCCCCC1CC(=O)NC(CC(N)=O)C(=O)NC(Cc2ccc(O)cc2)C(=O)NC(CC(N)=O)C(=O)NC(CCC(N)=O)C(=O)"
                    "N2CCCC2C(=O)NC(CC(N)=O)C(=O)NC(CO)C(=O)N1"});
    // Three ether oxygens each, so that every component keeps its long substitutive name (a
    // fourth would make a short replacement name of it).
    std::string mixture = "OCCOCCOCCOCCO";
    for (int carbons = 1; carbons < 20; ++carbons)
        mixture += ".OCCOCCOCCOC(C)" + std::string(static_cast<size_t>(carbons), 'C');
    ASSERT_GT(Name(mixture).size(), 1024u);
    ExpectReadBack({mixture.c_str()});
}

}  // namespace
