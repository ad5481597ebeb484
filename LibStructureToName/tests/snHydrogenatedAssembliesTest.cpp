// Ring assemblies of alike partly hydrogenated fused units, ring ketones among them: named as one
// assembly of the mancude component, the hydro prefixes, indicated and added hydrogen those of
// the whole assembly under its own numbering, primed on the second unit.

#include "snTestKit.h"

#include <string>

namespace {

using SNHydrogenatedAssembliesTest = snkit::AssembledNames;

TEST_F(SNHydrogenatedAssembliesTest, UnitsWithHydroPositionsAreOneAssembly)
{
    const snkit::NameCase cases[] = {
        {"C1Cc2ccccc2C1C1CCc2ccccc21", "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-1,1'-biindene"},
        {"C1c2ccccc2CC1C1Cc2ccccc2C1", "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-2,2'-biindene"},
        // Unlike junctions: the lower one unprimed.
        {"C1c2ccccc2CC1C1CCc2ccccc21", "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-1,2'-biindene"},
        {"C1CCc2ccccc2C1C1CCCc2ccccc21", "1,1',2,2',3,3',4,4'-octahydro-1,1'-binaphthalene"},
        {"C1Cc2ccccc2CC1C1CCc2ccccc2C1", "1,1',2,2',3,3',4,4'-octahydro-2,2'-binaphthalene"},
        {"C1CCc2cc(ccc2C1)-c1ccc2CCCCc2c1", "5,5',6,6',7,7',8,8'-octahydro-2,2'-binaphthalene"},
        // Units joined at a saturated and at an aromatic position: the lower hydro locants
        // unprimed.
        {"c1ccc2c(c1)CCC(c1ccc3c(c1)CCCC3)C2", "1,2,3,4,5',6',7',8'-octahydro-2,2'-binaphthalene"},
        // Indicated hydrogen alone, hydro prefixes alone, heteroatom units.
        {"C1=Cc2ccccc2C1C1C=Cc2ccccc21", "1<i>H</i>,1'<i>H</i>-1,1'-biindene"},
        {"C1CC(=Cc2ccccc21)C1=Cc2ccccc2CC1", "3,3',4,4'-tetrahydro-2,2'-binaphthalene"},
        {"C1CNc2ccccc2C1C1CCNc2ccccc21", "1,1',2,2',3,3',4,4'-octahydro-4,4'-biquinoline"},
        {"C1Oc2ccccc2C1C1COc2ccccc21", "2,2',3,3'-tetrahydro-3,3'-bi(1-benzofuran)"},
        {"O1C=Cc2ccccc2C1C1OC=Cc2ccccc21", "1<i>H</i>,1'<i>H</i>-1,1'-biisochromene"},
        // A fusion atom's letter comes before the prime ("3a'"), as in spiro unions.
        {"C1CC2CCCC=C2C1C1CCC2CCCC=C21",
         "2,2',3,3a,3',3a',4,4',5,5',6,6'-dodecahydro-1<i>H</i>,1'<i>H</i>-1,1'-biindene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrogenatedAssembliesTest, AssemblyCarriesGroupsAndIsCitedAsAGroup)
{
    const snkit::NameCase cases[] = {
        // Prefixes are numbered after the hydro positions; a suffix brackets the assembly, its
        // indicated hydrogen in front.
        {"CC1Cc2ccccc2C1C1CCc2ccccc21", "2-methyl-2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-1,1'-biindene"},
        {"OC(=O)c1cccc2c1CCC2C1CCc2ccccc21",
         "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-[1,1'-biindene]-4-carboxylic acid"},
        {"NC1CCC(C2CCCc3ccccc32)c2ccccc21", "1,1',2,2',3,3',4,4'-octahydro[1,1'-binaphthalen]-4-amine"},
        {"C1Cc2ccccc2C1(O)C1(O)CCc2ccccc21", "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-[1,1'-biindene]-1,1'-diol"},
        {"OC(=O)CC1Cc2ccccc2C1C1CCc2ccccc21",
         "2-(2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-[1,1'-biinden]-2-yl)ethanoic acid"},
        {"CC(=O)Oc1ccc2CCCC(c2c1)C1CCCc2ccccc21", "1,1',2,2',3,3',4,4'-octahydro[1,1'-binaphthalen]-7-yl acetate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrogenatedAssembliesTest, UnitsThatCiteTheirOwnHydrogenKeepTheirNames)
{
    const snkit::NameCase cases[] = {
        // Saturated names hold their hydrogenation themselves.
        {"O1CCC(c2ccccc21)C1CCOc2ccccc21", "4,4'-bichromane"},
        {"c1ccc2c(c1)CCN2c1cccc2c1CCN2", "1,4'-biindoline"},
        {"C1CNC(C1)C1CCCN1", "2,2'-bipyrrolidine"},
        {"C1CCC(CC1)C1CCCCC1", "1,1'-bi(cyclohexane)"},
        // Units on a double bond are cited in their ylidene forms, which hold the ketones'
        // positions: no added hydrogen.
        {"C1c2ccccc2CC1=C1Cc2ccccc2C1", "2,2'-bi(2,3-dihydro-1<i>H</i>-inden-2-ylidene)"},
        {"O=C1Nc2ccccc2C1=C1C(=O)Nc2ccccc21", "[3,3'-bi(indolin-3-ylidene)]-2,2'-dione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrogenatedAssembliesTest, UnitsWithRingKetonesAreOneAssembly)
{
    // The ketones are suffixes of the whole assembly; its numbering places the hydro prefixes,
    // indicated and added hydrogen of every unit, as the unit alone places its own
    // (indolin-2-one, quinolin-2(1H)-one, 2,3-dihydro-1H-inden-1-one).
    const snkit::NameCase cases[] = {
        // Units with a saturated name cite no hydrogen, whatever the joint.
        {"O=C1Nc2ccccc2C1C1C(=O)Nc2ccccc21", "[3,3'-biindoline]-2,2'-dione"},
        {"O=C1Nc2ccccc2C1c1ccc2NC(=O)Cc2c1", "[3,5'-biindoline]-2,2'-dione"},
        {"O=C1Cc2ccccc2N1N1C(=O)Cc2ccccc21", "[1,1'-biindoline]-2,2'-dione"},
        {"O=C1Nc2ccccc2C1C1C(=O)c2ccccc2N1", "[2,3'-biindoline]-2',3-dione"},
        {"O=C1CCOc2cc(-c3ccc4C(=O)CCOc4c3)ccc21", "[7,7'-bichromane]-4,4'-dione"},
        // Added hydrogen with the suffix; a joint on the nitrogen stands for its hydrogen.
        {"O=c1cc(-c2cc(=O)[nH]c3ccccc23)c2ccccc2[nH]1", "[4,4'-biquinoline]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1ccc2ccccc2n1-n1c(=O)ccc2ccccc21", "[1,1'-biquinoline]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=C1CCc2ccccc2C1C1CCc2ccccc2C1=O",
         "3,3',4,4'-tetrahydro[1,2'-binaphthalene]-1',2(1<i>H</i>,2'<i>H</i>)-dione"},
        // Indicated hydrogen at the ketone, hydro prefixes beside it.
        {"O=C1c2ccccc2CC1C1Cc2ccccc2C1=O", "2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-[2,2'-biindene]-1,1'-dione"},
        {"O=C1CC(c2ccccc12)C1CC(=O)c2ccccc21", "1,1',2,2'-tetrahydro-3<i>H</i>,3'<i>H</i>-[1,1'-biindene]-3,3'-dione"},
        {"O=C1c2ccccc2C(=O)C1C1C(=O)c2ccccc2C1=O",
         "1<i>H</i>,1'<i>H</i>-[2,2'-biindene]-1,1',3,3'(2<i>H</i>,2'<i>H</i>)-tetraone"},
        // Prefixes, a senior suffix and descriptors on the sp3 joints.
        {"O=C1Nc2ccc(Cl)cc2C1C1C(=O)Nc2ccccc21", "5-chloro-[3,3'-biindoline]-2,2'-dione"},
        {"CN1C(=O)C(c2ccccc12)C1C(=O)N(C)c2ccccc21", "1,1'-dimethyl-[3,3'-biindoline]-2,2'-dione"},
        {"OC(=O)c1ccc2NC(=O)C(C3C(=O)Nc4ccccc34)c2c1", "2,2'-dioxo-[3,3'-biindoline]-5-carboxylic acid"},
        {"O=C1Nc2ccccc2[C@@H]1[C@H]1C(=O)Nc2ccccc21", "(3<i>R</i>,3'<i>S</i>)-[3,3'-biindoline]-2,2'-dione"},
        {"O=C1Nc2ccccc2[C@H]1[C@H]1C(=O)Nc2ccccc21", "(3<i>R</i>,3'<i>R</i>)-[3,3'-biindoline]-2,2'-dione"},
        {"O=C1c2ccccc2C[C@@H]1[C@H]1Cc2ccccc2C1=O",
         "(2<i>R</i>,2'<i>R</i>)-2,2',3,3'-tetrahydro-1<i>H</i>,1'<i>H</i>-[2,2'-biindene]-1,1'-dione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrogenatedAssembliesTest, HeteroringUnitsWithRingKetonesAreOneAssembly)
{
    // Rings of one nitrogen: the nitrogen is 1 in every numbering, the junction as low as it goes,
    // then the ketones; the assembly places the added hydrogen, the indicated hydrogen and the
    // hydro positions of every unit (pyridin-2(1H)-one, 1,5-dihydro-2H-pyrrol-2-one).
    const snkit::NameCase cases[] = {
        {"O=c1ccc(-c2ccc(=O)[nH]c2)c[nH]1", "[3,3'-bipyridine]-6,6'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1[nH]cccc1-c1ccc[nH]c1=O", "[3,3'-bipyridine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1cc(-c2cc(=O)[nH]cc2)cc[nH]1", "[4,4'-bipyridine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1ccccn1-n1ccccc1=O", "[1,1'-bipyridine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1cc[nH]cc1-c1c[nH]ccc1=O", "[3,3'-bipyridine]-4,4'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"Cc1cc(=O)[nH]cc1-c1c[nH]c(=O)cc1", "4-methyl-[3,3'-bipyridine]-6,6'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1ccc(-c2ccc(=O)[nH]c2)cn1C", "1-methyl-[3,3'-bipyridine]-6,6'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=C1CCC(=CN1)C1=CNC(=O)CC1", "4,4',5,5'-tetrahydro[3,3'-bipyridine]-6,6'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=C1NC(C2NC(=O)C=C2)C=C1", "1,1',2,2'-tetrahydro-5<i>H</i>,5'<i>H</i>-[2,2'-bipyrrole]-5,5'-dione"},
        {"O=C1C=C[C@@H]([C@H]2NC(=O)C=C2)N1",
         "(2<i>S</i>,2'<i>S</i>)-1,1',2,2'-tetrahydro-5<i>H</i>,5'<i>H</i>-[2,2'-bipyrrole]-5,5'-dione"},
        {"O=C1NCC=C1C1=CCNC1=O", "1,1',5,5'-tetrahydro-2<i>H</i>,2'<i>H</i>-[3,3'-bipyrrole]-2,2'-dione"},
        {"O=C1NC(C2NC(=O)C(C)=C2)C=C1",
         "4-methyl-1,1',2,2'-tetrahydro-5<i>H</i>,5'<i>H</i>-[2,2'-bipyrrole]-5,5'-dione"},
        {"O=C1C=CC(=O)N1N1C(=O)C=CC1=O", "1<i>H</i>,1'<i>H</i>-[1,1'-bipyrrole]-2,2',5,5'-tetraone"},
    };
    ExpectNamesReadBack(cases);
    // Saturated units cite no added hydrogen, as piperidin-2-one does not.
    const snkit::NameCase saturated[] = {
        {"O=C1NCCCC1C1CCCNC1=O", "[3,3'-bipiperidine]-2,2'-dione"},
        {"O=C1NCCCC1C1CCCN(C)C1=O", "1-methyl-[3,3'-bipiperidine]-2,2'-dione"},
        {"O=C1NCCC[C@@H]1[C@@H]1CCCNC1=O", "(3<i>R</i>,3'<i>S</i>)-[3,3'-bipiperidine]-2,2'-dione"},
        {"O=C1NCCCC1C1CCCCN1", "[2,3'-bipiperidin]-2'-one"},
        {"O=C1NCC[C@@H]1[C@H]1CCNC1=O", "(3<i>R</i>,3'<i>R</i>)-[3,3'-bipyrrolidine]-2,2'-dione"},
        {"O=C1CC(C2CC(=O)NC2)CN1", "[3,3'-bipyrrolidine]-5,5'-dione"},
    };
    ExpectNamesReadBack(saturated);
    // Rings of two nitrogens: the junction first, then the ketones, then the lowest added
    // hydrogen, as pyrimidin-2(1H)-one alone.
    const snkit::NameCase twoNitrogens[] = {
        {"O=c1[nH]cc(-c2cnc(=O)[nH]c2)cn1", "[5,5'-bipyrimidine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1ncc(-c2cnc(=O)[nH]c2)c[nH]1", "[5,5'-bipyrimidine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1[nH]ccc(-c2cc[nH]c(=O)n2)n1", "[4,4'-bipyrimidine]-2,2'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1nccc(-c2ccnc(=O)[nH]2)[nH]1", "[4,4'-bipyrimidine]-2,2'(3<i>H</i>,3'<i>H</i>)-dione"},
        {"O=c1nccc(-c2cc[nH]c(=O)n2)[nH]1", "[4,4'-bipyrimidine]-2,2'(1<i>H</i>,3'<i>H</i>)-dione"},
        {"O=c1ccc(-c2ccc(=O)[nH]n2)n[nH]1", "[3,3'-bipyridazine]-6,6'(1<i>H</i>,1'<i>H</i>)-dione"},
        {"O=c1cc(-c2cc(=O)[nH]c(=O)[nH]2)[nH]c(=O)[nH]1",
         "[4,4'-bipyrimidine]-2,2',6,6'(1<i>H</i>,1'<i>H</i>,3<i>H</i>,3'<i>H</i>)-tetraone"},
        {"O=c1[nH]cc(-c2c[nH]c(=O)[nH]2)[nH]1",
         "1,1',3,3'-tetrahydro-2<i>H</i>,2'<i>H</i>-[4,4'-biimidazole]-2,2'-dione"},
    };
    ExpectNamesReadBack(twoNitrogens);
}

TEST_F(SNHydrogenatedAssembliesTest, LactoneUnitsAreOneAssembly)
{
    // Rings of one O or S with ring ketones: the heteroatom 1, the junction as low as it goes,
    // then the ketones; each unit's indicated or added hydrogen as the ring alone cites it
    // (2H-pyran-2-one, furan-2(5H)-one, 5,6-dihydro-2H-pyran-2-one).
    const snkit::NameCase cases[] = {
        {"O=c1occcc1-c1cccoc1=O", "2<i>H</i>,2'<i>H</i>-[3,3'-bipyran]-2,2'-dione"},
        {"Cc1ccoc(=O)c1-c1c(C)ccoc1=O", "4,4'-dimethyl-2<i>H</i>,2'<i>H</i>-[3,3'-bipyran]-2,2'-dione"},
        {"O=c1cccc(-c2cccc(=O)o2)o1", "6<i>H</i>,6'<i>H</i>-[2,2'-bipyran]-6,6'-dione"},
        {"O=c1ccocc1-c1coccc1=O", "4<i>H</i>,4'<i>H</i>-[3,3'-bipyran]-4,4'-dione"},
        {"O=c1occcc1-c1ccoc(=O)c1", "2<i>H</i>,2'<i>H</i>-[3,4'-bipyran]-2,2'-dione"},
        {"O=C1OCC=C1C1=CCOC1=O", "[3,3'-bifuran]-2,2'(5<i>H</i>,5'<i>H</i>)-dione"},
        {"CC1C=C(C2=CC(C)OC2=O)C(=O)O1", "5,5'-dimethyl-[3,3'-bifuran]-2,2'(5<i>H</i>,5'<i>H</i>)-dione"},
        {"O=C1C=CC(C2C=CC(=O)O2)O1", "[2,2'-bifuran]-5,5'(2<i>H</i>,2'<i>H</i>)-dione"},
        {"O=C1OC=CC1C1C=COC1=O", "[3,3'-bifuran]-2,2'(3<i>H</i>,3'<i>H</i>)-dione"},
        {"O=C1SCC=C1C1=CCSC1=O", "[3,3'-bithiophene]-2,2'(5<i>H</i>,5'<i>H</i>)-dione"},
        {"O=C1OCCC=C1C1=CCCOC1=O", "5,5',6,6'-tetrahydro-2<i>H</i>,2'<i>H</i>-[3,3'-bipyran]-2,2'-dione"},
        {"O=C1C=CC(C2C=CC(=O)OC2=O)C(=O)O1",
         "2<i>H</i>,2'<i>H</i>-[3,3'-bipyran]-2,2',6,6'(3<i>H</i>,3'<i>H</i>)-tetraone"},
    };
    ExpectNamesReadBack(cases);
    // Saturated units cite no added hydrogen, as oxolan-2-one does not.
    const snkit::NameCase saturated[] = {
        {"O=C1CCC(C2CCC(=O)O2)O1", "[2,2'-bioxolane]-5,5'-dione"},
        {"O=C1OCCC1C1CCOC1=O", "[3,3'-bioxolane]-2,2'-dione"},
        {"O=C1OCCC[C@@H]1[C@H]1CCCOC1=O", "(3<i>R</i>,3'<i>R</i>)-[3,3'-bioxane]-2,2'-dione"},
        {"O=C1SCCC1C1CCSC1=O", "[3,3'-bithiolane]-2,2'-dione"},
    };
    ExpectNamesReadBack(saturated);
    // Rings of one O or S beside one or two N, mancude and saturated.
    const snkit::NameCase mixed[] = {
        {"O=C1CN=C(C2=NCC(=O)O2)O1", "[2,2'-bioxazole]-5,5'(4<i>H</i>,4'<i>H</i>)-dione"},
        {"O=c1occn1-n1ccoc1=O", "[3,3'-bioxazole]-2,2'(3<i>H</i>,3'<i>H</i>)-dione"},
        {"O=c1[nH]cc(-c2c[nH]c(=O)s2)s1", "[5,5'-bithiazole]-2,2'(3<i>H</i>,3'<i>H</i>)-dione"},
        {"O=c1cc(-c2cc(=O)[nH]o2)o[nH]1", "[5,5'-biisoxazole]-3,3'(2<i>H</i>,2'<i>H</i>)-dione"},
        {"O=c1ncc(-c2cnc(=O)oc2)co1", "2<i>H</i>,2'<i>H</i>-[5,5'-bi(1,3-oxazine)]-2,2'-dione"},
        {"O=c1ocnn1-n1ncoc1=O", "[3,3'-bi(1,3,4-oxadiazole)]-2,2'(3<i>H</i>,3'<i>H</i>)-dione"},
        {"O=c1[nH]nc(-n2ncoc2=O)o1", "[2,3'-bi(1,3,4-oxadiazole)]-2',5(3'<i>H</i>,4<i>H</i>)-dione"},
        {"O=c1[nH]nc(-c2n[nH]c(=O)s2)s1", "[2,2'-bi(1,3,4-thiadiazole)]-5,5'(4<i>H</i>,4'<i>H</i>)-dione"},
        {"O=C1OCCN1N1CCOC1=O", "[3,3'-bioxazolidine]-2,2'-dione"},
        {"O=C1NCCOC1C1OCCNC1=O", "[2,2'-bimorpholine]-3,3'-dione"},
        {"O=C1COC(C2OCCNC2=O)CN1", "[2,2'-bimorpholine]-3,5'-dione"},
    };
    ExpectNamesReadBack(mixed);
}

TEST_F(SNHydrogenatedAssembliesTest, UnitsOfThreeOrFourNitrogensAreNumberedAsAlone)
{
    // Each unit keeps the numbering of the ring alone (1,2,4-triazole's nitrogens 1, 2 and 4,
    // never 1, 3 and 4 from N4), the junction as low as that allows: C-linked units join at 3 or
    // 5, never at a nitrogen's locant.
    const snkit::NameCase mancude[] = {
        {"c1cnc(-c2nccnn2)nn1", "3,3'-bi(1,2,4-triazine)"},
        {"c1nnc(-c2cnnc(n2))cn1", "5,6'-bi(1,2,4-triazine)"},
        {"Cc1nnc(-c2nnc(C)cn2)nc1", "6,6'-dimethyl-3,3'-bi(1,2,4-triazine)"},
    };
    ExpectNamesReadBack(mancude);
    const snkit::NameCase ketones[] = {
        {"O=c1[nH]nc(-c2n[nH]c(=O)[nH]2)[nH]1",
         "1,1',4,4'-tetrahydro-5<i>H</i>,5'<i>H</i>-[3,3'-bi(1,2,4-triazole)]-5,5'-dione"},
        {"O=c1nc(-c2nc(=O)[nH][nH]2)[nH][nH]1",
         "1,1',2,2'-tetrahydro-5<i>H</i>,5'<i>H</i>-[3,3'-bi(1,2,4-triazole)]-5,5'-dione"},
        {"Cn1c(-c2n[nH]c(=O)[nH]2)n[nH]c1=O",
         "4-methyl-1,1',4,4'-tetrahydro-5<i>H</i>,5'<i>H</i>-[3,3'-bi(1,2,4-triazole)]-5,5'-dione"},
        {"O=c1[nH]nc(-n2cn[nH]c2=O)[nH]1",
         "1,2',4,4'-tetrahydro-3'<i>H</i>,5<i>H</i>-[3,4'-bi(1,2,4-triazole)]-3',5-dione"},
        {"O=c1[nH]ncn1-n1cn[nH]c1=O", "2,2',4,4'-tetrahydro-3<i>H</i>,3'<i>H</i>-[4,4'-bi(1,2,4-triazole)]-3,3'-dione"},
        {"O=c1ncn(-n2cnc(=O)[nH]2)[nH]1",
         "1,1',2,2'-tetrahydro-3<i>H</i>,3'<i>H</i>-[1,1'-bi(1,2,4-triazole)]-3,3'-dione"},
        {"O=c1[nH]nc(-c2n[nH]c(=O)[nH]c2=O)c(=O)[nH]1",
         "[6,6'-bi(1,2,4-triazine)]-3,3',5,5'(2<i>H</i>,2'<i>H</i>,4<i>H</i>,4'<i>H</i>)-tetraone"},
        {"O=c1cnn(-c2n[nH]c(=O)[nH]c2=O)c(=O)[nH]1",
         "[2,6'-bi(1,2,4-triazine)]-3,3',5,5'(2<i>H</i>,2'<i>H</i>,4<i>H</i>,4'<i>H</i>)-tetraone"},
        {"O=c1cn[nH]c(=O)n1-n1c(=O)cn[nH]c1=O",
         "[4,4'-bi(1,2,4-triazine)]-3,3',5,5'(2<i>H</i>,2'<i>H</i>,4<i>H</i>,4'<i>H</i>)-tetraone"},
        {"O=c1[nH]nnn1-n1nn[nH]c1=O", "1,1',4,4'-tetrahydro-5<i>H</i>,5'<i>H</i>-[1,1'-bitetrazole]-5,5'-dione"},
    };
    ExpectNamesReadBack(ketones);
}

TEST_F(SNHydrogenatedAssembliesTest, JointOnANitrogenIsCitedAsItsIndicatedHydrogen)
{
    // As a substituent on the nitrogen is (1-methyl-1H-indole, 9-methyl-9H-carbazole).
    const snkit::NameCase cases[] = {
        {"c1ccc2n(ccc2c1)-n1ccc2ccccc21", "1<i>H</i>,1'<i>H</i>-1,1'-biindole"},
        {"c1ccc2c(c1)c1ccccc1n2-n1c2ccccc2c2ccccc12", "9<i>H</i>,9'<i>H</i>-9,9'-bicarbazole"},
        {"c1ccc2[nH]c(cc2c1)-c1cc2ccccc2[nH]1", "1<i>H</i>,1'<i>H</i>-2,2'-biindole"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrogenatedAssembliesTest, UnitsWithFusionDescriptorsAreEnclosed)
{
    // The unit's fusion name is enclosed, as a unit with its own locants is; its configurations
    // read back with the assembly's primed locants.
    const snkit::NameCase cases[] = {
        {"c1ccc2OC(C3COc4ccccc4O3)COc2c1", "2,2',3,3'-tetrahydro-2,2'-bi(benzo[<i>b</i>][1,4]dioxine)"},
        {"c1ccc2OCOc2c1C1Oc2ccccc2O1", "2<i>H</i>,2'<i>H</i>-2,4'-bi(benzo[<i>d</i>][1,3]dioxole)"},
        {"c1ccc2OCOc2c1c1cccc2OCOc12", "2<i>H</i>,2'<i>H</i>-4,4'-bi(benzo[<i>d</i>][1,3]dioxole)"},
        {"C1CCc2ccccc2NC1C1CCCc2ccccc2N1",
         "2,2',3,3',4,4',5,5'-octahydro-1<i>H</i>,1'<i>H</i>-2,2'-bi(benzo[<i>b</i>]azepine)"},
        {"c1ccc2OC(C3COc4cc(C5COc6ccccc6O5)ccc4O3)COc2c1",
         "2,2',2'',3,3',3''-hexahydro-2,2':6',2''-ter(benzo[<i>b</i>][1,4]dioxine)"},
        // Mancude units with such names join them.
        {"c1cnc2sc(cc2c1)-c1cc2cccnc2s1", "2,2'-bi(thieno[2,3-<i>b</i>]pyridine)"},
        {"c1ccn2cc(nc2c1)-c1cn2ccccc2n1", "2,2'-bi(imidazo[1,2-<i>a</i>]pyridine)"},
        {"[C@@H]1(Oc2ccccc2OC1)[C@H]1COc2ccccc2O1",
         "(2<i>R</i>,2'<i>S</i>)-2,2',3,3'-tetrahydro-2,2'-bi(benzo[<i>b</i>][1,4]dioxine)"},
        // A suffix or a free valence brackets the enclosed assembly; its final "e" is elided
        // inside the parentheses.
        {"Nc1cccc2O[C@@H](Oc12)c1cccc2OCOc12",
         "(<i>S</i>)-2<i>H</i>,2'<i>H</i>-[2,4'-bi(benzo[<i>d</i>][1,3]dioxol)]-4-amine"},
        {"N[C@@H]1Oc2ccccc2O[C@@H]1[C@H]1COc2ccccc2O1",
         "(2<i>R</i>,2'<i>R</i>,3<i>R</i>)-2,2',3,3'-tetrahydro[2,2'-bi(benzo[<i>b</i>][1,4]dioxin)]-3-amine"},
        {"N[C@H]1CCc2ccccc2NC1C1CCCc2ccccc2N1",
         "(3<i>S</i>)-2,2',3,3',4,4',5,5'-octahydro-1<i>H</i>,1'<i>H</i>-[2,2'-bi(benzo[<i>b</i>]azepin)]-3-amine"},
        {"OC(=O)c1cnc2sc(cc2c1)-c1cc2cccnc2s1", "[2,2'-bi(thieno[2,3-<i>b</i>]pyridine)]-5-carboxylic acid"},
        {"N[C@H](C)c1ccc2OC(C3COc4ccccc4O3)COc2c1",
         "(1<i>R</i>)-1-(2,2',3,3'-tetrahydro[2,2'-bi(benzo[<i>b</i>][1,4]dioxin)]-6-yl)ethan-1-amine"},
    };
    ExpectNamesReadBack(cases);
}

// Five-membered mancude units whose names alone cite indicated hydrogen are one assembly, its
// indicated hydrogens cited in front. The indicated hydrogen ranks before the junctions: each unit
// is numbered as its name is alone, the junctions taking the locants left (5,5' where the
// hydrogen's nitrogen is next to the junction), whichever nitrogen is drawn with the hydrogen.
TEST_F(SNHydrogenatedAssembliesTest, MancudeUnitsWithIndicatedHydrogenAreOneAssembly)
{
    const snkit::NameCase cases[] = {
        {"Cn1cc(-c2cn(C)nc2C)c(C)n1", "1,1',3,3'-tetramethyl-1<i>H</i>,1'<i>H</i>-4,4'-bipyrazole"},
        {"Cn1ccc(-c2ccn(C)n2)n1", "1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-3,3'-bipyrazole"},
        {"Cn1ccnc1-c1nccn1C", "1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-2,2'-biimidazole"},
        {"c1c[nH]cc1-c1cc[nH]c1", "1<i>H</i>,1'<i>H</i>-3,3'-bipyrrole"},
        {"OC(=O)Cn1cc(-c2cnn(CC(=O)O)c2)cn1", "2,2'-(1<i>H</i>,1'<i>H</i>-[4,4'-bipyrazole]-1,1'-diyl)diethanoic acid"},
        {"Cn1cc(-c2cn(-c3ccccc3)nn2)nn1", "1-methyl-1'-phenyl-1<i>H</i>,1'<i>H</i>-4,4'-bi(1,2,3-triazole)"},
        {"Cn1nccc1-c1ccnn1C", "1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-5,5'-bipyrazole"},
        {"Cn1ccc(-c2ccnn2C)n1", "1,1'-dimethyl-1<i>H</i>,1'<i>H</i>-3,5'-bipyrazole"},
        {"Cc1cc(-c2cc(C)nn2C)n(C)n1", "1,1',3,3'-tetramethyl-1<i>H</i>,1'<i>H</i>-5,5'-bipyrazole"},
        {"c1n[nH]cc1-c1cn[nH]c1", "1<i>H</i>,1'<i>H</i>-4,4'-bipyrazole"},
        {"c1cc(-c2ccn[nH]2)[nH]n1", "1<i>H</i>,1'<i>H</i>-5,5'-bipyrazole"},
        {"Cc1[nH]nc(-c2n[nH]c(C)c2)c1", "5,5'-dimethyl-1<i>H</i>,1'<i>H</i>-3,3'-bipyrazole"},
        {"Cc1n[nH]c(C)c1-c1c(C)n[nH]c1C", "3,3',5,5'-tetramethyl-1<i>H</i>,1'<i>H</i>-4,4'-bipyrazole"},
        {"c1c[nH]c(-c2ncc[nH]2)n1", "1<i>H</i>,1'<i>H</i>-2,2'-biimidazole"},
        {"c1nc[nH]c1-c1nc[nH]c1", "1<i>H</i>,1'<i>H</i>-4,5'-biimidazole"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
