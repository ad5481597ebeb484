// Drug-like molecules whose names read back to them: esters of partly hydrogenated ring acids,
// steroids, fused systems named with bracketed heteroatom pairs and old group words.

#include "snTestKit.h"

namespace {

class SNDrugLikeReadBackTest : public snkit::AssembledNames { };

TEST_F(SNDrugLikeReadBackTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({
        "CCOC(=O)C1=C(Nc2cc(SC)ccc2C1=O)c3cccc(OC)c3",
        "CC12CCC3C(CCC4CC(=O)CCC43C)C1CCC2O",
        "CC12CCC3C4CCC(=O)C=C4CCC3C1CCC2O",
        "C#CC1(O)CCC2C3CCc4cc(OC)ccc4C3CCC21C",
        "CC(=O)OCC(=O)C1(O)CCC2C3CCC4=CC(=O)C=CC4(C)C3C(O)CC21C",
        "COc1ccc(cc1)S(=O)(=O)N2CCc3nc4ccccc4c(C(=O)O)c3C2",
        "CC1N(CCc2c1nnn2c3cc(C)cc(C)n3)C(=O)c4cccc(c4Cl)C(F)(F)F",
        "C[C@H]1COCCN1c2nc(nc3nc(ccc23)c4ccc(N)nc4)N5CCC(CC5)c6ccncc6",
        "CC(C)C[C@@H]1CN2[C@@H](C)CN=C2N1CCC34CC5CC(CC(C5)C3)C4",
        "CCC1(O)C(=O)OCc2c1cc1n(c2=O)Cc2cc3ccccc3nc2-1",
        "NCCCCCN1Cc2[nH]c3ccccc3c2CC(NC(=O)Cc2ccccc2)C1=O",
        "NCCCCC1NC(=O)C(Cc2c[nH]c3ccccc23)SCCN(Cc2cccc3ccccc32)C1=O",
        "COc1cc2CCN([C@H]3Cc4cc5OCOc5cc4c(c1OC)c23)S(=O)(=O)C",
        "OCC(O)COc1ccc(Cl)cc1",
        "Cn1cc(C(=O)c2cccc3ccccc32)cc1C(=O)[O-]",
        "Brc1cccc(Nc2ncnc3c2sc2ncsc23)c1",
        "O=C1NC(=O)c2cc(Nc3ccccc3)c(Nc3ccccc3)cc21",
        "CC12CCC3C(CCC4CC(=O)CCC43C)C1CCC2=O",
        "O=C1CCC(=O)N2N1C(=O)CCC2=O",
        "CCOC(=O)C1=CC=CC=C1C(=O)OC2CCCCC2",
        "CCCCCCCC(C(=O)OCC)C(=O)OCC",
        "COB(OC)OC",
        "[O-][N+](=O)C1=C2C=CC=C3CCC(=C23)C=C1",
        "Cc1nc2ccccc2c2ccccc12",
    });
}

}  // namespace
