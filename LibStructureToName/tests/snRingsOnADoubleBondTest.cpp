// Two alike rings joined by one double bond: a ring assembly of their ylidene forms, numbered as
// the assembly's parent, its groups cited as on any assembly, the junction's E or Z in front.

#include "snTestKit.h"

#include <string>

namespace {

using SNRingsOnADoubleBondTest = snkit::AssembledNames;

TEST_F(SNRingsOnADoubleBondTest, AlikeRingsAreARingAssemblyOfTheirYlideneForms)
{
    const snkit::NameCase cases[] = {
        {"C1CCCC1=C1CCCC1", "1,1'-bi(cyclopentylidene)"},
        {"CC1CCC(CC1)=C1CCC(C)CC1", "4,4'-dimethyl-1,1'-bi(cyclohexylidene)"},
        {"CC1=C(C)SC(S1)=C2SC(C)=C(C)S2", "4,4',5,5'-tetramethyl-2,2'-bi(2<i>H</i>-1,3-dithiol-2-ylidene)"},
        {"ClC1=C(Cl)C(C(=C(Cl)C1=O)Cl)=C2C(=C(Cl)C(=O)C(=C2Cl)Cl)Cl",
         "2,2',3,3',5,5',6,6'-octachloro-[1,1'-bi(cyclohexa-2,5-dien-1-ylidene)]-4,4'-dione"},
        {"O=C1OC(=C2OC(=O)c3ccccc32)c2ccccc21", "[1,1'-bi(1,3-dihydro-2-benzofuran-1-ylidene)]-3,3'-dione"},
        {"OC1CCC(CC1)=C1CCC(O)CC1", "[1,1'-bi(cyclohexylidene)]-4,4'-diol"},
        // The junction's descriptor; an italic prefix after a hyphen.
        {"Cc1ccccc1C1=C/C(=C2\\C=C(c3ccccc3C)OC2=O)C(=O)O1",
         "(<i>Z</i>)-5,5'-di-<i>o</i>-tolyl-[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione"},
        {"Cc1ccccc1C1=C/C(=C2/C=C(c3ccccc3C)OC2=O)C(=O)O1",
         "(<i>E</i>)-5,5'-di-<i>o</i>-tolyl-[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione"},
        // Any principal group the assembly carries is its suffix, on one ring or on both; the
        // ylidene ending keeps its "e" before a vowel.
        {"OC(=O)C1CCC(CC1)=C1CCC(CC1)C(O)=O", "[1,1'-bi(cyclohexylidene)]-4,4'-dicarboxylic acid"},
        {"O=C1CCCC1=C1CCCC1", "[1,1'-bi(cyclopentylidene)]-2-one"},
        // The bracket opens before the assembly's locants, not after an indicated hydrogen
        // inside its component.
        {"CC1=CC(=C2C(C(=O)O)=Cc3ccccc32)c2ccccc21",
         "3'-methyl-[1,1'-bi(1<i>H</i>-inden-1-ylidene)]-2-carboxylic acid"},
        {"CC1=COC=CC1=C1C=COC(N)=C1", "3'-methyl-[4,4'-bi(4<i>H</i>-pyran-4-ylidene)]-2-amine"},
        {"OC1CCC(CC1)=C1CCCCC1", "[1,1'-bi(cyclohexylidene)]-4-ol"},
        // Rings alike with unlike substituents are one assembly, numbered for its prefixes.
        {"CC1CCC(CC1)=C1CCCCC1", "4-methyl-1,1'-bi(cyclohexylidene)"},
        {"CC(C)C1CCC(CC1)=C1CCCCC1C", "4'-isopropyl-2-methyl-1,1'-bi(cyclohexylidene)"},
        // The component's name fixes its own locants: the assembly is numbered among the
        // numberings that keep them, its groups after ("-5-", not the lower "-3-" that would
        // make the ring a cyclohexa-3,5-dienylidene).
        {"O=C(O)C1=CC=CC(=C2C=CC=CC2)C1", "[1,1'-bi(cyclohexa-2,4-dien-1-ylidene)]-5-carboxylic acid"},
        {"NC1C=CC=CC1=C1C=CC(Cl)=CC1", "4'-chloro-[1,1'-bi(cyclohexa-2,4-dien-1-ylidene)]-6-amine"},
        {"OC(=O)C1C=CCC(=C2CC=CCC2)C1", "[1,1'-bi(cyclohex-3-en-1-ylidene)]-5-carboxylic acid"},
        {"NC1C=CC(=C2C=CCC2)C1", "[1,1'-bi(cyclopent-2-en-1-ylidene)]-4-amine"},
        // Spiro and von Baeyer components, named alone as ylidene groups.
        {"C1CCC2(CC1)CCC(CC2)=C1CCC2(CCCCC2)CC1", "3,3'-bi(spiro[5.5]undecan-3-ylidene)"},
        {"C1CC2CCC1C2=C1C2CCC1CC2", "7,7'-bi(bicyclo[2.2.1]heptan-7-ylidene)"},
        {"C1c2ccccc2CC1=C1Cc2ccccc2C1", "2,2'-bi(2,3-dihydro-1<i>H</i>-inden-2-ylidene)"},
        // As a substituent the assembly is bracketed before its bonding suffix, its ylidene
        // ending whole.
        {"OC(=O)CC1CCC(CC1)=C1CCCCC1", "2-([1,1'-bi(cyclohexylidene)]-4-yl)ethanoic acid"},
        {"CC(=O)OC1CCC(CC1)=C1CCCCC1", "[1,1'-bi(cyclohexylidene)]-4-yl acetate"},
        {"NC(=O)CC1=CC(=C2C=CC(=O)C=C2)C=CC1=O",
         "2-(4,4'-dioxo-[1,1'-bi(cyclohexa-2,5-dien-1-ylidene)]-3-yl)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

// Ring systems whose ylidene forms cite hydro prefixes or indicated hydrogen, fused, spiro and
// von Baeyer systems: each half written from the assembly's own numbering, the lowest position
// open to it holding the indicated hydrogen, a system hydrogenated throughout without hydro
// locants; the descriptors of their centres and of the junction in front.
TEST_F(SNRingsOnADoubleBondTest, SystemsWithHydroPositionsAreWrittenFromTheAssemblysNumbering)
{
    const snkit::NameCase cases[] = {
        {"CC1=CC(=C2C=C(C)OC(C)=C2)C=C(C)O1", "2,2',6,6'-tetramethyl-4,4'-bi(4<i>H</i>-pyran-4-ylidene)"},
        {"C1=COC(=C2OC=CC=C2)C=C1", "2,2'-bi(2<i>H</i>-pyran-2-ylidene)"},
        {"CN1C=CC(=C2C=CN(C)C=C2)C=C1", "1,1'-dimethyl-4,4'-bi(1,4-dihydropyridin-4-ylidene)"},
        {"C1=CC(=C2C=CNc3ccccc32)c2ccccc2N1", "4,4'-bi(1,4-dihydroquinolin-4-ylidene)"},
        {"c1ccc2c(c1)-c1ccccc1C2=C1c2ccccc2-c2ccccc21", "9,9'-bi(9<i>H</i>-fluoren-9-ylidene)"},
        {"c1ccc2c(c1)Oc1ccccc1C2=C1c2ccccc2Oc2ccccc21", "9,9'-bi(9<i>H</i>-xanthen-9-ylidene)"},
        {"C1=CC(=C2C=CC3=CC=CC=C32)c2ccccc12", "1,1'-bi(1<i>H</i>-inden-1-ylidene)"},
        // A nitrogen bonded to three ring atoms takes no hydrogen.
        {"C1(=C2C=CN3C=CC=CC3=C2)C=CN2C=CC=CC2=C1", "2,2'-bi(2<i>H</i>-quinolizin-2-ylidene)"},
        {"O=C1c2ccccc2C(=C2c3ccccc3C(=O)c3ccccc32)c2ccccc12",
         "[9,9'-bi(9,10-dihydroanthracen-9-ylidene)]-10,10'-dione"},
        {"C1CCC2CC(=C3CCC4CCCCC4C3)CCC2C1", "2,2'-bi(decahydronaphthalen-2-ylidene)"},
        // A retained name of hydro positions keeps them unsaid; the ketones on hydro positions
        // of the components take no added hydrogen.
        {"C1Oc2ccccc2CC1=C1COc2ccccc2C1", "3,3'-bi(chroman-3-ylidene)"},
        {"O=C1Nc2ccccc2/C1=C1/C(=O)Nc2ccccc21", "(<i>Z</i>)-[3,3'-bi(indolin-3-ylidene)]-2,2'-dione"},
        {"O=C1CC(=C2CC(=O)Nc3ccccc32)c2ccccc2N1", "[4,4'-bi(1,2,3,4-tetrahydroquinolin-4-ylidene)]-2,2'-dione"},
        {"C1CC(=C2CCC3(CC2)OCCO3)CCC21OCCO2", "8,8'-bi(1,4-dioxaspiro[4.5]decan-8-ylidene)"},
        {"CC12CCC(CC1=C1CC3CCC1(C)C3(C)C)C2(C)C", "1,1',7,7,7',7'-hexamethyl-2,2'-bi(bicyclo[2.2.1]heptan-2-ylidene)"},
        // A spiro or von Baeyer system's own double bonds, cited again under the numbering.
        {"C1=CC2(C=C1)CCC(=C1CCC3(CC1)C=CC=C3)CC2", "8,8'-bi(spiro[4.5]deca-1,3-dien-8-ylidene)"},
        {"O1C2C=CC1C(=C1CC3C=CC1O3)C2", "2,2'-bi(7-oxabicyclo[2.2.1]hept-5-en-2-ylidene)"},
        // Its heteroatoms before its double bonds: "2-oxa", not a lower ene with the oxygen at 3.
        {"C1CC2(CCC1=C1CCC3(CC1)C=COC3)C=COC2", "8,8'-bi(2-oxaspiro[4.5]dec-3-en-8-ylidene)"},
        {"C1CC2C[C@@H]1/C(=C1/C[C@H]3CC[C@@H]1C3)C2",
         "(1<i>R</i>,1'<i>R</i>,2<i>Z</i>,4<i>S</i>)-2,2'-bi(bicyclo[2.2.1]heptan-2-ylidene)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingsOnADoubleBondTest, RingsWhoseYlideneFormsDifferAreNotOneAssembly)
{
    const snkit::NameCase cases[] = {
        // Unlike rings, and alike rings joined at unlike positions (inden-1- and inden-2-ylidene).
        {"C1CCC(CC1)=C1CCCC1", "cyclopentylidenecyclohexane"},
        {"C1CC2CC1C(=C1CC3CCC1O3)C2", "2-(bicyclo[2.2.1]heptan-2-ylidene)-7-oxabicyclo[2.2.1]heptane"},
        {"O1C=CC(=C2C=CSC=C2)C=C1", "4-(4<i>H</i>-thiopyran-4-ylidene)-4<i>H</i>-pyran"},
        {"C1C2C=CC1C(=C1C3C=CC1CC3)C2", "5-(bicyclo[2.2.1]hept-2-en-7-ylidene)bicyclo[2.2.1]hept-2-ene"},
        {"C1Cc2ccccc2C1=C1Cc2ccccc2C1", "1-(2,3-dihydro-1<i>H</i>-inden-2-ylidene)-2,3-dihydro-1<i>H</i>-indene"},
        // Ring double bonds placed apart in the two rings.
        {"O=C1C=CC(=C2C=CC=CC2=O)C=C1", "6-(4-oxocyclohexa-2,5-dien-1-ylidene)cyclohexa-2,4-dien-1-one"},
        // Unlike rings in a row of three: no assembly, the senior end rings multiplied.
        {"O1CCC(CC1)=C1CCC(CC1)=C1CCOCC1", "4,4'-(cyclohexane-1,4-diylidene)bis(oxane)"},
    };
    ExpectNamesReadBack(cases);
}

// Three or more alike rings in a row, joined by double bonds or by single and double bonds: an
// assembly of the rings themselves, each double bond between two rings an ene of it with a
// compound locant, the assembly bracketed before it.
TEST_F(SNRingsOnADoubleBondTest, LongerRowsCiteTheirDoubleBondsAsEnesOfTheAssembly)
{
    const snkit::NameCase cases[] = {
        {"C1CCC(=C2CCC(=C3CCCCC3)CC2)CC1", "[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"},
        {"C1CCC(CC1)=C1CCC(CC1)C1CCCCC1", "[1,1':4',1''-tercyclohexane]-1(1')-ene"},
        {"C1CCC(CC1)=C1CCC(CC1)=C1CCC(CC1)=C1CCCCC1",
         "[1,1':4',1'':4'',1'''-quatercyclohexane]-1(1'),1''(4'),1'''(4'')-triene"},
        {"C1CCC(C1)=C1CCC(C1)=C1CCCC1", "[1,1':3',1''-tercyclopentane]-1(1'),1''(3')-diene"},
        {"C1COCCC1=C1CCOCC1=C1CCOCC1", "[4,3':4',4''-teroxane]-3'(4),4'(4'')-diene"},
        // Groups on the assembly, a suffix after its ene, the assembly as a substituent.
        {"CC1CCC(CC1)=C1CCC(CC1)=C1CCC(C)CC1", "4,4''-dimethyl-[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"},
        {"OC1CCC(CC1)=C1CCC(CC1)=C1CCCCC1", "[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-dien-4-ol"},
        {"OC(=O)C1CCC(CC1)=C1CCC(CC1)=C1CCCCC1", "[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene-4-carboxylic acid"},
        {"OC(=O)CC1CCC(CC1)=C1CCC(CC1)=C1CCCCC1",
         "2-([1,1':4',1''-tercyclohexane]-1(1'),1''(4')-dien-4-yl)ethanoic acid"},
        // The junctions' E and Z, by the locants of their enes.
        {"C1CCC(CC1)=C1CC/C(=C2/CCCCC2C)C(C)C1",
         "(<i>E</i>)-2,2'-dimethyl-[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"},
        {"C1CCC(CC1)=C1CC/C(=C2\\CCCCC2C)C(C)C1",
         "(<i>Z</i>)-2,2'-dimethyl-[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"},
        {"CC1CCCC/C1=C1/CCC(/C(C)C1)=C1/CCCCC1C",
         "(1<i>E</i>,1''<i>E</i>)-2,2',2''-trimethyl-[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene"},
        // A ring with multiple bonds of its own, or a branch: not a row of one assembly.
        {"C1CCC(CC1)=C1C=CC(C=C1)=C1CCCCC1", "3,6-dicyclohexylidenecyclohexa-1,4-diene"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
