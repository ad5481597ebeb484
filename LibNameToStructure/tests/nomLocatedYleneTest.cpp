// Ring and chain ylene groups whose locants stand before them link the copies of a multiplied
// parent at those atoms.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class LocatedYleneTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(LocatedYleneTest, LocantsBeforeTheYleneNameItsTwoAtoms)
{
    const Case cases[] = {
        {"N,N'-(1,2-phenylene)diacetamide", "CC(=O)Nc1ccccc1NC(C)=O"},
        {"N,N'-(1,4-phenylene)diacetamide", "CC(=O)Nc1ccc(NC(C)=O)cc1"},
        {"N,N'-1,4-phenylenediacetamide", "CC(=O)Nc1ccc(NC(C)=O)cc1"},
        {"N,N'-(4-methyl-1,3-phenylene)diacetamide", "CC(=O)Nc1ccc(C)c(NC(C)=O)c1"},
        {"N,N'-(4-methyl-1,2-phenylene)dioctadecanamide", "CCCCCCCCCCCCCCCCCC(=O)Nc1ccc(C)cc1NC(=O)CCCCCCCCCCCCCCCCC"},
        {"N,N'-(1,5-naphthylene)diacetamide", "CC(=O)Nc1cccc2c(NC(C)=O)cccc12"},
        {"4,4'-(1,4-phenylene)dipyridine", "c1cc(ccn1)-c1ccc(cc1)-c1ccncc1"},
        {"1,1'-(1,4-phenylene)diethanone", "CC(=O)c1ccc(cc1)C(C)=O"},
        {"3,3'-(1,3-phenylene)dipropanoic acid", "OC(=O)CCc1cccc(CCC(O)=O)c1"},
        // Counted nitrogen parents and ester words after the ylene keep their places.
        {"1,3-phenylenediamine", "Nc1cccc(N)c1"},
        {"1,2-propylenediamine", "CC(N)CN"},
        {"1,3-phenylene diacetate", "CC(=O)Oc1cccc(OC(C)=O)c1"},
        // o, m and p name the partner of the ring's first atom.
        {"p-phenylenediamine", "Nc1ccc(N)cc1"},
        {"m-phenylenediamine", "Nc1cccc(N)c1"},
        {"N,N'-(p-phenylene)diacetamide", "CC(=O)Nc1ccc(NC(C)=O)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LocatedYleneTest, YlideneOnACarbonThatAHydroPrefixOrIndicatedHydrogenNames)
{
    const Case cases[] = {
        {"2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)ethanoic acid", "OC(=O)C=C1CCCc2ccccc12"},
        {"2-(1,2,3,4-tetrahydronaphthalen-2-ylidene)ethanoic acid", "OC(=O)C=C1CCc2ccccc2C1"},
        {"2-(3,4-dihydronaphthalen-1(2H)-ylidene)ethanoic acid", "OC(=O)C=C1CCCc2ccccc12"},
        {"methyl 2-(10,13-dimethyl-3,11-dioxo-2,3,6,7,8,9,10,11,12,13,14,15,16,17-tetradecahydro-1H-"
         "cyclopenta[a]phenanthren-17-ylidene)ethanoate",
         "COC(=O)C=C1CCC2C3CCC4=CC(=O)CCC4(C)C3C(=O)CC12C"},
        // The indicated hydrogen names it as well.
        {"2-(9H-fluoren-9-ylidene)ethanoic acid", "OC(=O)C=C1c2ccccc2-c2ccccc12"},
        {"2-(4H-pyran-4-ylidene)propanedinitrile", "N#CC(C#N)=C1C=COC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without a hydro prefix naming it the aromatic carbon has one valence to give.
    EXPECT_EQ(Smiles("2-(naphthalen-1-ylidene)ethanoic acid").substr(0, 1), "!");
}

}  // namespace
