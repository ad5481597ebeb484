// Amides of drug-like molecules named by the full-name assembly: the N-locants of amides on a
// ring assembly, and names the reader gives back.

#include "snTestKit.h"

namespace {

class SNDrugAmidesTest : public snkit::AssembledNames { };

TEST_F(SNDrugAmidesTest, AnAmideOnTheRingAssemblysPrimedRingKeepsItsPlainNLocant)
{
    // The primes of "4'" count the assembly's rings, not the amide's nitrogens.
    const snkit::NameCase cases[] = {
        {"FC(F)(F)c1ccc(cc1)NC(=O)c2c(noc2-c3noc(c3)C)C",
         "3',5-dimethyl-<i>N</i>-(4-(trifluoromethyl)phenyl)-[3,5'-biisoxazole]-4'-carboxamide"},
        {"CNC(=O)c1c(C)noc1-c1cc(C)on1", "<i>N</i>,3',5-trimethyl-[3,5'-biisoxazole]-4'-carboxamide"},
        {"CNS(=O)(=O)c1c(C)noc1-c1cc(C)on1", "<i>N</i>,3',5-trimethyl-[3,5'-biisoxazole]-4'-sulfonamide"},
        // On the unprimed ring as before.
        {"CNC(=O)c1ccc(cc1)-c1ccc(C)cc1", "<i>N</i>,4'-dimethyl-[1,1'-biphenyl]-4-carboxamide"},
    };
    Expect(cases);
    ExpectReadBack({"FC(F)(F)c1ccc(cc1)NC(=O)c2c(noc2-c3noc(c3)C)C", "CNS(=O)(=O)c1c(C)noc1-c1cc(C)on1"});
    // The acid's own primed prefixes, cited without their locants in the acid's name where none
    // stands beside them, stand among the N-prefixes with their locants.
    const snkit::NameCase primed[] = {
        {"Cc1ccc2nc(NS(=O)(=O)c3ccccc3-c3ccc(Br)cc3F)sc2c1",
         "4'-bromo-2'-fluoro-<i>N</i>-(6-methyl-1,3-benzothiazol-2-yl)-[1,1'-biphenyl]-2-sulfonamide"},
        {"CN(C)C(=O)c1ccccc1-c1ccc(Br)cc1F",
         "4'-bromo-2'-fluoro-<i>N</i>,<i>N</i>-dimethyl-[1,1'-biphenyl]-2-carboxamide"},
    };
    ExpectNamesReadBack(primed);
}

TEST_F(SNDrugAmidesTest, AmidesOnSeveralParentsCiteTheJuniorOnesAsAcylaminoPrefixes)
{
    // The senior parent's amide names the molecule (a heteroring before a carbocycle, a ring
    // before a chain); the others are acylamino prefixes or their groups spelled out.
    const snkit::NameCase cases[] = {
        {"Clc1ncccc1C(=O)Nc2ccc(cc2)NC(=O)c3occc3",
         "2-chloro-<i>N</i>-(4-(furan-2-carboxamido)phenyl)pyridine-3-carboxamide"},
        {"Brc1c(cccc1)C(=O)NCCNC(=O)c2nonc2N",
         "4-amino-<i>N</i>-(2-((2-bromobenzoyl)amino)ethyl)-1,2,5-oxadiazole-3-carboxamide"},
        {"N1(CCC(CC1)C(=O)N)CCC(=O)Nc2cc(cc(c2)OC)OC",
         "1-(3-((3,5-dimethoxyphenyl)amino)-3-oxopropyl)piperidine-4-carboxamide"},
        {"s1c(ccc1)C(=O)Nc2cc(c(cc2)OC)NC(=O)c3occc3",
         "<i>N</i>-(2-methoxy-5-(thiophene-2-carboxamido)phenyl)furan-2-carboxamide"},
    };
    Expect(cases);
    // Alike amides are one parent multiplied, named as such.
    EXPECT_EQ(Name("NC(=O)CC31CC2(CC(C1)CC(C2)C3)CC(=O)N"), "2,2'-(adamantane-1,3-diyl)diacetamide");
    ExpectReadBack(
        {"Clc1ncccc1C(=O)Nc2ccc(cc2)NC(=O)c3occc3", "N(CCNC(=O)c1ccc(cc1)OC)C(=O)c2ccncc2", "NC(=O)CCCOCCC(N)=O"});
    // Two amides of one acid as parents (also two of one chain, the other spelled out): the
    // groups on their nitrogens among their prefixes set them apart. (Two alike ones on a ring
    // link are one unit multiplied.)
    EXPECT_EQ(Name("Clc1c(ccc(c1)NC(=O)C2OCCC2)NC(=O)C3OCCC3"),
              "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)");
    const snkit::NameCase ofOneAcid[] = {
        {"CC(=O)Nc1ccc(cc1)Cc1cccc(NC(C)=O)c1", "<i>N</i>-(3-(4-acetamidobenzyl)phenyl)acetamide"},
        {"S(CC(=O)Nc1cc2c(cc1)cccc2)CC(=O)Nc3ccc(cc3)C(=O)C",
         "<i>N</i>-(4-acetylphenyl)-2-((2-((naphthalen-2-yl)amino)-2-oxoethyl)sulfanyl)ethanamide"},
    };
    ExpectNamesReadBack(ofOneAcid);
    // An acylurea or acylthiourea whose amide loses the parent's choice (to an amide with more
    // prefixes, to an ester, to a ring's amide) is its parent's acyl(carbamoyl)amino prefix. The
    // twin drawn from its ring amide first was refused before.
    const snkit::NameCase acylureaPrefixes[] = {
        {"S=C(Nc1ccc(cc1)N(C)C(=O)C)NC(=O)COc2ccccc2",
         "<i>N</i>-methyl-<i>N</i>-(4-(((2-phenoxyethanoyl)carbamothioyl)amino)phenyl)acetamide"},
        {"CC(=O)N(C)c1ccc(cc1)NC(=O)NC(=O)C", "<i>N</i>-(4-((acetylcarbamoyl)amino)phenyl)-<i>N</i>-methylacetamide"},
        {"CC(=O)Nc1ccc(cc1)NC(=O)NC(=O)C", "<i>N</i>-((4-acetamidophenyl)carbamoyl)acetamide"},
        {"CC(=O)NC(=O)Nc1ccc(OC(C)=O)cc1", "4-((acetylcarbamoyl)amino)phenyl acetate"},
        {"CC(=O)NC(=O)Nc1ccc(C(N)=O)cc1", "4-((acetylcarbamoyl)amino)benzamide"},
    };
    ExpectNamesReadBack(acylureaPrefixes);
}

TEST_F(SNDrugAmidesTest, OfAmidesOnUnlikeParentsTheSeniorParentNamesTheMolecule)
{
    // Each pair was named from the other amide's parent before: the acid on a ring, else the
    // longest chain from the acid carbon, was taken whatever the rings or prefixes.
    const snkit::NameCase cases[] = {
        // A ring with nitrogen before one without.
        {"O=C(Nc1sccc1C(=O)N)c1nc(-c2ccccc2)n(n1)-c1ccccc1",
         "<i>N</i>-(3-carbamoylthiophen-2-yl)-1,5-diphenyl-1<i>H</i>-1,2,4-triazole-3-carboxamide"},
        // Of two oxygen ring systems of two rings, the one of more ring atoms.
        {"N(c1c(oc2c1cccc2)C(=O)N)C(=O)C4=COc3c(cccc3)C4=O",
         "<i>N</i>-(2-carbamoyl-1-benzofuran-3-yl)-4-oxo-4<i>H</i>-chromene-3-carboxamide"},
        // The longer chain.
        {"N(C21CC3CC(C1)CC(C2)C3)C(=O)CNC(=O)C=Cc4occc4",
         "<i>N</i>-(2-((adamantan-1-yl)amino)-2-oxoethyl)-3-(furan-2-yl)prop-2-enamide"},
        // On alike rings: more prefixes, then lower locants, then the prefix first in order.
        {"CCOc1ccccc1C(=O)Nc1ccccc1C(N)=O", "<i>N</i>-(2-carbamoylphenyl)-2-ethoxybenzamide"},
        {"Cc1ccccc1C(=O)Nc1ccc(cc1)C(=O)Nc1ccncc1", "2-methyl-<i>N</i>-(4-((pyridin-4-yl)carbamoyl)phenyl)benzamide"},
        {"Clc1c(cccc1)C(=O)Nc2c(cccc2)C(=O)NCCc3ccccc3",
         "2-chloro-<i>N</i>-(2-((2-phenylethyl)carbamoyl)phenyl)benzamide"},
    };
    ExpectNamesReadBack(cases);
    // With its double bond's descriptor, at the parent's own word.
    EXPECT_EQ(Name("N(C21CC3CC(C1)CC(C2)C3)C(=O)CNC(=O)/C=C/c4occc4"),
              "(<i>E</i>)-<i>N</i>-(2-((adamantan-1-yl)amino)-2-oxoethyl)-3-(furan-2-yl)prop-2-enamide");
    // Units alike by their words are one multiplied parent still, the link's prefix not
    // deciding.
    const snkit::NameCase multiplied[] = {
        {"CC(=O)Nc1ccc(NC(C)=O)c(c1)[N+]([O-])=O", "<i>N</i>,<i>N</i>'-(2-nitro-1,4-phenylene)diacetamide"},
        {"CC(C)CC(=O)NCC(C)NC(=O)CC(C)C", "<i>N</i>,<i>N</i>'-(propane-1,2-diyl)bis(3-methylbutanamide)"},
    };
    ExpectNamesReadBack(multiplied);
    // An amide of a residue that reads as an amino acid (5-oxoproline) beside another amide, which
    // no peptide names: the residue's acid is named as any other, its ring the senior parent.
    const snkit::NameCase residues[] = {
        {"O=C1CCC(C(=O)N(Cc2ccco2)C2(C(=O)NC3CCCC3)CCCCC2)N1",
         "<i>N</i>-(1-(cyclopentylcarbamoyl)cyclohexyl)-<i>N</i>-((furan-2-yl)methyl)-5-oxopyrrolidine-2-"
         "carboxamide"},
        {"O=C1CC[C@@H](C(=O)N(Cc2ccco2)C2(C(=O)NC3CCCC3)CCCCC2)N1",
         "(<i>S</i>)-<i>N</i>-(1-(cyclopentylcarbamoyl)cyclohexyl)-<i>N</i>-((furan-2-yl)methyl)-5-oxopyrrolidine-2-"
         "carboxamide"},
    };
    ExpectNamesReadBack(residues);
}

TEST_F(SNDrugAmidesTest, AnAcylGroupOnACarbamatesNitrogenIsItsPrefix)
{
    // The carbamic ester outranks the amide the acyl group makes; an acyl of another acid (a
    // carbonate) or with a hydrazide stays refused. A second, alike carbamate there is its
    // alkoxycarbonyl group.
    const snkit::NameCase cases[] = {
        {"CCOC(=O)NC(=O)c1ccccc1", "ethyl benzoylcarbamate"},
        {"N(C(=O)OCC)C(=O)c1nc2c(cc1)cccc2", "ethyl (quinoline-2-carbonyl)carbamate"},
        {"Fc1c(c(ccc1)Cl)C(=O)NC(=O)OC(CC)(C)C#C", "3-methylpent-1-yn-3-yl (2-chloro-6-fluorobenzoyl)carbamate"},
        {"FC(F)(F)c1ccc(cc1)C(=O)NC(=O)OCC#C", "prop-2-yn-1-yl (4-(trifluoromethyl)benzoyl)carbamate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)NC(=O)c1ccccc1", "N(C(=O)OCC)C(=O)c1nc2c(cc1)cccc2", "CCOC(=O)NC(=O)C"});
    EXPECT_EQ(Name("CCOC(=O)NC(=O)OCC"), "ethyl (ethoxycarbonyl)carbamate");
    ExpectReadBack({"CCOC(=O)NC(=O)OCC"});
}

TEST_F(SNDrugAmidesTest, AnAcylGroupOnAHydrazinecarboxylatesOtherNitrogenIsItsPrefix)
{
    // The hydrazide it makes ranks below the ester; on nitrogen 1 it would be an imide.
    const snkit::NameCase cases[] = {
        {"CCOC(=O)NNC(=O)C", "ethyl 2-acetylhydrazine-1-carboxylate"},
        {"N(NC(=O)C1CCC(CC1)C)C(=O)OCC", "ethyl 2-(4-methylcyclohexane-1-carbonyl)hydrazine-1-carboxylate"},
        {"COC(=O)NN(C)C(=O)C", "methyl 2-acetyl-2-methylhydrazine-1-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)NNC(=O)c1ccccc1", "N(NC(=O)C1CCC(CC1)C)C(=O)OCC", "COC(=O)NN(C)C(=O)C"});
    EXPECT_EQ(Name("CCOC(=O)N(C(C)=O)NC").rfind("%Failure%", 0), 0u);
}

TEST_F(SNDrugAmidesTest, AnOximeAsTheAlcoholOfAnEsterIsItsYlideneaminoWord)
{
    // The ester outranks the imine and the amidine: the oxime's nitrogen is the ester word's
    // attachment, its carbon's descriptor cited in front.
    const snkit::NameCase cases[] = {
        {"N(=C1CCCCC1)OC(=O)c1ccccc1", "cyclohexylideneamino benzoate"},
        {"CC(C)=NOC(C)=O", "(propan-2-ylidene)amino acetate"},
        {"NC(=NOC(=O)c1cc(ccc1)OC)c2ccncc2", "(amino(pyridin-4-yl)methylene)amino 3-methoxybenzoate"},
        {"C/C(=N/OC(C)=O)c1ccccc1", "(<i>Z</i>)-(1-phenylethylidene)amino acetate"},
    };
    Expect(cases);
    ExpectReadBack({"N(=C1CCCCC1)OC(=O)c1ccccc1", "CC(C)=NOC(C)=O", "NC(=NOC(=O)c1cc(ccc1)OC)c2ccncc2",
                    "C/C(=N/OC(C)=O)c1ccccc1"});
}

TEST_F(SNDrugAmidesTest, ARingCarboxylatesRingWithGroupsIsNamedFromItsCopy)
{
    // The ring's amine copy numbers as the ester would; a ring group outranking that amine (a
    // ketone, an alcohol, an acyl group) makes the ring the substituent copy on that nitrogen.
    const snkit::NameCase cases[] = {
        {"N1(CCN(CC1)C(=O)OCC)c2nc3c(cc2)cccc3", "ethyl 4-(quinolin-2-yl)piperazine-1-carboxylate"},
        {"FC(F)(F)c1cc(ccc1)N2CCN(CC2)C3CCN(CC3)C(=O)OCC",
         "ethyl 4-(4-(3-(trifluoromethyl)phenyl)piperazin-1-yl)piperidine-1-carboxylate"},
        {"N1(CCN(CC1)C(=O)OCC)CCC(=O)c2ccc(cc2)OCC",
         "ethyl 4-(3-(4-ethoxyphenyl)-3-oxopropyl)piperazine-1-carboxylate"},
        {"Fc1ccc(cc1)C(O)CN2CCN(CC2)C(=O)OCC", "ethyl 4-(2-(4-fluorophenyl)-2-hydroxyethyl)piperazine-1-carboxylate"},
        {"N1(N(CCC1)C(=O)c2occc2)C(=O)OCc3ccccc3", "benzyl 2-(furan-2-carbonyl)pyrazolidine-1-carboxylate"},
        // The bare ring as before.
        {"CCOC(=O)N1CCCCC1", "ethyl piperidine-1-carboxylate"},
        // An amine on a ring of the ring side would take the copy's suffix on its own ring
        // ("1-(1-aminopiperidin-4-yl)piperazine-2-carboxylate"); one on a chain leaves it.
        {"CCOC(=O)N1CCC(N2CCN(c3cccc(C(F)(F)F)c3)CC2N)CC1",
         "ethyl 4-(2-amino-4-(3-(trifluoromethyl)phenyl)piperazin-1-yl)piperidine-1-carboxylate"},
        {"CCOC(=O)N1CC(N2CCNCC2N)C1", "ethyl 3-(2-aminopiperazin-1-yl)azetidine-1-carboxylate"},
        {"N1(CCN(CC1)C(=O)NCCCCCC(=O)OCC)CCN(CC=C)CC=C",
         "ethyl 6-(4-(2-(bis(prop-2-en-1-yl)amino)ethyl)piperazine-1-carboxamido)hexanoate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)N1CCC(N2CCN(c3cccc(C(F)(F)F)c3)CC2N)CC1", "CCOC(=O)N1CC(N2CCNCC2N)C1"});
    ExpectReadBack({"N1(CCN(CC1)C(=O)OCC)c2nc3c(cc2)cccc3", "N1(CCN(CC1)C(=O)OCC)CCC(=O)c2ccc(cc2)OCC",
                    "N1(N(CCC1)C(=O)c2occc2)C(=O)OCc3ccccc3"});
    // An amide outside the ring outranks the amine copy's amino group, but not the ester: the
    // ring substituent's amido prefix.
    EXPECT_EQ(Name("N1(CCC(CC1)NC(=O)c2ccc(cc2)NC(=O)C3OCCC3)C(=O)OCC"),
              "ethyl 4-((4-(oxolane-2-carboxamido)benzoyl)amino)piperidine-1-carboxylate");
}

TEST_F(SNDrugAmidesTest, AlikeAmidesOnAnAmidineCarbonAreMultipliedOnCarbonimidoyl)
{
    // An acylated guanidine's two alike amides on its imino carbon, as the diacyl urea's on
    // "carbonyl"; an N-substituted imino group is its imino prefix on the methylene link.
    const snkit::NameCase cases[] = {
        {"CC(C)CC(=O)NC(=N)NC(=O)CC(C)C", "<i>N</i>,<i>N</i>'-carbonimidoylbis(3-methylbutanamide)"},
        {"O=C(NC(=N)NC(=O)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-carbonimidoyldibenzamide"},
        {"C[C@H](O)C(=O)NC(=N)NC(=O)[C@H](C)O", "<i>N</i>,<i>N</i>'-carbonimidoylbis((<i>S</i>)-2-hydroxypropanamide)"},
        {"CC(=O)NC(=NC)NC(C)=O", "<i>N</i>,<i>N</i>'-((methylimino)methylene)diacetamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
