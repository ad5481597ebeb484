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

TEST_F(SNDrawnKekuleFormsTest, AFusionNitrogenCationBesideAnNHTakesOneNameWhateverTheDrawing)
{
    // The charge of a fusion nitrogen one carbon away from a ring NH may stand on either nitrogen.
    // Whether the drawing's double bond at the cation went to that carbon or elsewhere, and in
    // every atom order, each form is named and the lower charge locant chooses: the hydron on the
    // NH ("-1-ium"), not "1H-...-10-ium" for some drawings and "-1-ium" for others.
    const std::vector<DrawnCase> cases = {
        {{"c1cc[n+]2c(c1)ccc1cc[nH]c12", "c1cc2ccc3cccc[n+]3c2[nH]1", "C1=CC=[N+]2C(=C1)C=CC1=C2NC=C1",
          "C1=CC2=CC=C3C=CNC3=[N+]2C=C1", "C1=C[NH+]=C2C1=CC=C3N2C=CC=C3"},
         "pyrrolo[3,2-c]quinolizin-1-ium"},
        {{"c1nc2c3ccsc3c3cc4ccsc4c[n+]3c2[nH]1", "c12[n+](cc3c(ccs3)c1)c1[nH]cnc1c1c2scc1",
          "[nH]1cnc2c1[n+]1c(cc3c(c1)scc3)c1c2ccs1"},
         "imidazo[4,5-c]dithieno[2,3-a:2',3'-g]quinolizin-1-ium"},
        // With hydro positions elsewhere: the indicated hydrogen goes with the form.
        {{"Fc1cc2ccc3c4nc5c(cc4[nH]c3[n+]2cc1F)CC=C5", "c1c2[nH]c3[n+]4c(ccc3c2nc2c1CC=C2)cc(F)c(c4)F"},
         "2,3-difluoro-10H-cyclopenta[5',6']pyrido[2',3':4,5]pyrrolo[3,2-c]quinolizin-12-ium"},
        {{"C1=Cc2c([nH]c3c2cc2c4c(c5occc5c[n+]43)OC2)C1", "c1[n+]2c3c(cc4COc(c5occc51)c42)c1c(CC=C1)[nH]3"},
         "5H,9H-cyclopenta[4,5]pyrrolo[2,3-f]difuro[2,3-b:4',3',2'-ij]quinolizin-10-ium"},
    };
    ExpectOneName(cases);
    // Read back, the charge stands on the NH: the same cation, drawn with the hydron it names.
    ExpectReadBack({"C1=C[NH+]=C2C1=CC=C3N2C=CC=C3", "C1=Cc2c(cc3[NH+]=C4C(=CC=C5C=C(C(=CN45)F)F)c3n2)C1"});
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
