// Ring assemblies whose units are numbered as they are alone and whose assembly is chosen among
// its rings: units with a numbering of their own (purine, cyclopenta[a]phenanthrene), units with
// ring thiones, imines and quaternary nitrogens, hydrogenated fused units with stereocentres, and
// branched assemblies, named on their longest chain of rings with the other rings as
// substituents.

#include "snTestKit.h"

namespace {

using SNRingAssemblyUnitsTest = snkit::AssembledNames;

TEST_F(SNRingAssemblyUnitsTest, UnitsWithANumberingOfTheirOwnKeepItPrimed)
{
    const snkit::NameCase cases[] = {
        {"Cn1cnc2c(-c3ncnc4c3ncn4C)ncnc21", "9,9'-dimethyl-9<i>H</i>,9'<i>H</i>-6,6'-bipurine"},
        {"Clc1ccc(-c2nc(-c3nc(-c4ccc(Cl)cc4)nc4[nH]cnc34)c3nc[nH]c3n2)cc1",
         "2,2'-bis(4-chlorophenyl)-9<i>H</i>,9'<i>H</i>-6,6'-bipurine"},
        // Two steroid skeletons on a double bond: the ylidene forms keep the skeleton's locants.
        {"CC12CCC(=O)C=C1CCC1C2CCC2(C)C(=C3CCC4C5CCC6=CC(=O)CCC6(C)C5CCC34C)CCC12",
         "10,10',13,13'-tetramethyl-[17,17'-bi(2,3,6,7,8,9,10,11,12,13,14,15,16,17-tetradecahydro-1<i>H</i>-"
         "cyclopenta[<i>a</i>]phenanthren-17-ylidene)]-3,3'-dione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingAssemblyUnitsTest, UnitsWithRingThionesCationsAndStereocentres)
{
    const snkit::NameCase cases[] = {
        {"S=c1[nH]c(-c2csc(=S)[nH]2)cs1", "[4,4'-bithiazole]-2,2'(3<i>H</i>,3'<i>H</i>)-dithione"},
        {"N=c1c(-c2c[nH]c(=S)n(-c3cccc(Cl)c3)c2=N)c[nH]c(=S)n1-c1cccc(Cl)c1",
         "1,1'-bis(3-chlorophenyl)-6,6'-diimino-3,3',6,6'-tetrahydro[5,5'-bipyrimidine]-2,2'(1<i>H</i>,1'<i>H</i>)-"
         "dithione"},
        // A quaternary ring nitrogen of a fused unit: the unit is its neutral ring, the
        // assembly's ending the cation's.
        {"C[n+]1c(-c2ccc3ccccc3[n+]2C)ccc2ccccc21", "1,1'-dimethyl-[2,2'-biquinoline]-1,1'-diium"},
        // The units' descriptors are the assembly's; the unit is named without them.
        {"C[C@@H]1CCC[C@]2(C)c3ccc(-c4ccc5c(c4)CC[C@@H]4[C@H](C)CCC[C@]54C)cc3CC[C@H]12",
         "(4b<i>S</i>,4b'<i>S</i>,8<i>R</i>,8a<i>R</i>,8'<i>R</i>,8a'<i>R</i>)-4b,4b',8,8'-tetramethyl-"
         "4b,4b',5,5',6,6',7,7',8,8a,8',8a',9,9',10,10'-hexadecahydro-2,2'-biphenanthrene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNRingAssemblyUnitsTest, BranchedAssembliesAreNamedOnTheirLongestChainOfRings)
{
    const snkit::NameCase cases[] = {
        // Every chain alike: one name whichever is taken.
        {"c1ccc(-c2cc(-c3ccccc3)cc(-c3ccccc3)c2)cc1", "5'-phenyl-1,1':3',1''-terphenyl"},
        // The chain with the lowest junction locants.
        {"Cc1cc(-c2ccc(Cl)cc2)c(-c2ccc(Cl)cc2)cc1-c1ccc(Cl)cc1",
         "4,4''-dichloro-4'-(4-chlorophenyl)-5'-methyl-1,1':2',1''-terphenyl"},
        // The principal groups on the chain, the third ring's as a substituent's.
        {"Nc1ccc(-c2cc(-c3ccc(N)c(Br)c3)cc(-c3ccc(N)c(Br)c3)c2)cc1Br",
         "5'-(4-amino-3-bromophenyl)-3,3''-dibromo-[1,1':3',1''-terphenyl]-4,4''-diamine"},
        // As a substituent, on its longest chain through the free valence.
        {"CC(=O)c1cc(-c2scc(-c3cccs3)c2-c2cccs2)cs1",
         "1-(4'-(thiophen-2-yl)-[2,3':2',3''-terthiophen]-5''-yl)ethan-1-one"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
