// Names that must not depend on which Kekule form the drawing gives an aromatic ring: each
// molecule is given aromatic and in its Kekule forms (and in other atom orders), and every
// drawing gets the one name.

#include "snTestKit.h"

namespace {

struct DrawnCase {
    std::vector<const char*> drawings;
    const char* name;
};

class SNDrawnKekuleFormsTest : public snkit::AssembledNames {
protected:
    static void ExpectOneName(const std::vector<DrawnCase>& cases)
    {
        for (const auto& c : cases)
            for (const char* smiles : c.drawings)
                EXPECT_EQ(WithoutMarks(Name(smiles)), c.name) << smiles;
    }
};

TEST_F(SNDrawnKekuleFormsTest, BiindanylidenesKeepTheirRingPositionsWhateverTheBenzeneRingsForm)
{
    // The ylidene carbon next to the benzene ring is position 1 of its indane, the one between two
    // CH2 groups position 2, in either Kekule form of either benzene ring.
    const std::vector<DrawnCase> cases = {
        {{"C1Cc2ccccc2C1=C1Cc2ccccc2C1", "C1CC2=CC=CC=C2C1=C1CC2=CC=CC=C2C1", "C1CC2=C(C=CC=C2)C1=C1CC2=C(C=CC=C2)C1",
          "C1CC2=CC=CC=C2C1=C1CC2=C(C=CC=C2)C1", "C1(=C2CC3=CC=CC=C3C2)C2=C(CC1)C=CC=C2"},
         "1-(2,3-dihydro-1H-inden-2-ylidene)-2,3-dihydro-1H-indene"},
        {{"C1c2ccccc2CC1=C1Cc2ccccc2C1", "C1C2=CC=CC=C2CC1=C1CC2=CC=CC=C2C1", "C1C2=C(C=CC=C2)CC1=C1CC2=C(C=CC=C2)C1",
          "C12=CC=CC=C1CC(=C1CC3=C(C1)C=CC=C3)C2"},
         "2,2'-bi(2,3-dihydro-1H-inden-2-ylidene)"},
    };
    ExpectOneName(cases);
    ExpectReadBack({"C1Cc2ccccc2C1=C1Cc2ccccc2C1", "C1c2ccccc2CC1=C1Cc2ccccc2C1"});
}

TEST_F(SNDrawnKekuleFormsTest, ARingCationKeepsItsDrawnNitrogenWhenItsRingIsGivenDoubleBonds)
{
    // Drawn aromatic, the cation on the N-phenyl nitrogen: the double bonds are placed around it,
    // not by moving the charge to the ring-fusion nitrogen.
    const std::vector<DrawnCase> cases = {
        {{"[N+]2(=C1N(N=C(C=C1)OCCCC)C(=C(C2=O)CCCC)O)c3ccccc3", "CCCCc1c(n2c([n+](c1=O)-c1ccccc1)ccc(n2)OCCCC)O"},
         "7-butoxy-3-butyl-4-hydroxy-2-oxo-1-phenyl-2H-pyrimido[1,2-b]pyridazin-1-ium"},
    };
    ExpectOneName(cases);
    ExpectReadBack({"CCCCc1c(n2c([n+](c1=O)-c1ccccc1)ccc(n2)OCCCC)O"});
}

TEST_F(SNDrawnKekuleFormsTest, AnAmidiniumRingCationIsNamedAlikeFromEitherFormOfItsPyridiniumRing)
{
    // The pyridinium ring's double bond at the cation goes to C6 in one form and to C9a, the
    // carbon of the amidinium unit, in the other: both forms, and the aromatic drawing, take the
    // charge on the nitrogen of lower locant.
    const std::vector<DrawnCase> cases = {
        {{"[n+]21c(cccc1)N(C(=CC2=O)O)C", "[N+]12=CC=CC=C1N(C)C(O)=CC2=O", "[N+]12=C(N(C)C(O)=CC1=O)C=CC=C2",
          "CN1C(O)=CC(=O)[n+]2ccccc12"},
         "2-hydroxy-1-methyl-4-oxo-4H-pyrido[1,2-a]pyrimidin-1-ium"},
    };
    ExpectOneName(cases);
}

TEST_F(SNDrawnKekuleFormsTest, AQuinoidSystemDrawnAromaticKeepsItsHydrogens)
{
    // The only Kekule structures of these drawings are quinoid, with no hydrogen on the ring
    // nitrogens: drawn aromatic they are named as drawn in their Kekule form, not as the
    // tetrahydro compound that a hydrogen on each nitrogen would make.
    const std::vector<DrawnCase> cases = {
        {{"C1=c2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2=CCC1", "C1=CC=C2C(=C1)N=C1C=CC3=CC=C4OC5=CCCC=C5N=C4C3=C21"},
         "12,13-dihydrocarbazolo[4,3-a]phenoxazine"},
        {{"C1=Cc2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2CC1", "C1=CC=C2C(=C1)N=C1C=CC3=CC=C4OC5=C(C=CCC5)N=C4C3=C21"},
         "11,12-dihydrocarbazolo[4,3-a]phenoxazine"},
        {{"C1=c2nc3c(ccc4c5ccccc5nc43)oc2=CCC1", "C1=CC=C2C(=C1)N=C1C2=CC=C2OC3=CCCC=C3N=C21"},
         "2,3-dihydroindolo[2,3-a]phenoxazine"},
    };
    ExpectOneName(cases);
    ExpectReadBack({"C1=c2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2=CCC1", "C1=Cc2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2CC1",
                    "C1=c2nc3c(ccc4c5ccccc5nc43)oc2=CCC1"});
}

}  // namespace
