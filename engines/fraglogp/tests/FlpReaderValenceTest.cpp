/*
 * Checks the two steps after parsing: rmbord_, which works out valences, and border_, which turns
 * aromatic hints into single and double bonds. Most tests go through ReadKekule and then compare
 * valenc, vbond, hcount and the bond codes in the global tables. ReadKekule returns 0 for a failed
 * parse as well as for a failed border_, so tests that must tell these apart, or need valences
 * only, call the steps themselves.
 */
#include "FlpReaderFixture.h"

#include <gtest/gtest.h>

using namespace flp;
using namespace flp::test;

namespace {
// Bond units an atom carries to its heavy neighbours after the Kekule step.
int Carried(int a)
{
    // Adding codes works only once border_ has run, because an aromatic bond carries code 4 before
    // that. A benzene carbon then gives 2 + 1 = 3.
    int n = 0;
    for (int k = 1; k <= ncon(a); ++k)
        n += bond(a, k);
    return n;
}
}  // namespace

TEST(FlpReaderValence, HydrogensOfPlainAtoms)
{
    ASSERT_EQ(ReadKekule("OC(=O)C"), 1);
    const int h[] = {1, 0, 0, 3};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(hcount(i), h[i - 1]) << i;
    EXPECT_EQ(Code(2, 3), 2);
    EXPECT_EQ(Code(1, 2), 1);

    ASSERT_EQ(ReadKekule("C#N"), 1);
    EXPECT_EQ(Code(1, 2), 3);
    EXPECT_EQ(hcount(1), 1);
    EXPECT_EQ(hcount(2), 0);

    // Two double and two single bonds make 6, which sulfur accepts without hydrogens or a warning.
    ASSERT_EQ(ReadKekule("O=S(=O)(C)C"), 1);
    EXPECT_EQ(valenc(2), 6);
    EXPECT_EQ(hcount(2), 0);
    EXPECT_EQ(errbka, 0);

    ASSERT_EQ(ReadKekule("CH"), 1);  // a written H fixes the count
    EXPECT_EQ(hcount(1), 1);

    ASSERT_EQ(ReadKekule("C1CCCCC1"), 1);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(hcount(i), 2);
        EXPECT_EQ(vbond(i), 2);
        EXPECT_EQ(Carried(i), 2);
    }
}

TEST(FlpReaderValence, BenzeneGetsAlternatingOrdersFromAtomOne)
{
    for (const char* smiles : {"c1ccccc1", "C1=CC=CC=C1"}) {
        SCOPED_TRACE(smiles);
        ASSERT_EQ(ReadKekule(smiles), 1);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(hcount(i), 1);
            EXPECT_EQ(vbond(i), 3);
            EXPECT_EQ(aromat(i), 0);  // the hint is gone until perception sets it again
        }
        // Benzene has two Kekule forms; these lines pin the one with its first double bond between
        // atoms 1 and 2, whichever way the ring was written.
        EXPECT_EQ(Code(1, 2), 2);
        EXPECT_EQ(Code(2, 3), 1);
        EXPECT_EQ(Code(3, 4), 2);
        EXPECT_EQ(Code(1, 6), 1);
        EXPECT_TRUE(Symmetric());
    }
}

TEST(FlpReaderValence, AromaticSystemsReachTheirValences)
{
    for (const char* smiles :
         {"c1ccncc1", "c1ccoc1", "c1ccsc1", "c1cc[nH]c1", "c1ccc2ccccc2c1", "c1ccc2cc3ccccc3cc2c1", "c1ccc2[nH]ccc2c1",
          "c1ccc(cc1)-c1ccccc1", "Oc1ccc(cc1)C(=O)O", "c1cc[n+]([O-])cc1", "O=c1cc[nH]cc1", "c1ccc2ncccc2c1"}) {
        SCOPED_TRACE(smiles);
        ASSERT_EQ(ReadKekule(smiles), 1);
        EXPECT_TRUE(Symmetric());
        for (int i = 1; i <= natoms; ++i) {
            // vbond is what the heavy neighbours must receive in total, so equality shows that no
            // atom was left short or overfilled.
            EXPECT_EQ(Carried(i), vbond(i)) << i;
            if (atnumb(i) == 6) {
                EXPECT_EQ(Carried(i) + hcount(i), 4) << i;
            }
        }
    }
    // The written hydrogen takes one of nitrogen's three units and leaves two for the single ring
    // bonds.
    ASSERT_EQ(ReadKekule("c1cc[nH]c1"), 1);
    EXPECT_EQ(hcount(4), 1);
    EXPECT_EQ(vbond(4), 2);
    // Without its hydrogen the five-ring has no assignment; nor has an odd ring of carbons.
    for (const char* smiles : {"c1ccnc1", "c1cccc1", "c1ccccc1c"}) {
        SCOPED_TRACE(smiles);
        // Parsing is asserted apart, so the failure can only come from border_, and ok starts at 1
        // to show that border_ itself sets the 0.
        ASSERT_EQ(Parse(smiles), 1);
        rmbord_();
        int ok = 1;
        border_(ok);
        EXPECT_EQ(ok, 0);
    }
}

TEST(FlpReaderValence, AtomsWithoutAValenceKeepTheirBonds)
{
    // Negative values are markers and not counts: -1 here for sodium, -2 below for "*". The bonds
    // keep the order they were written with.
    ASSERT_EQ(ReadKekule("[Na]OC"), 1);
    EXPECT_EQ(valenc(1), -1);
    EXPECT_EQ(vbond(1), -1);
    EXPECT_EQ(Code(1, 2), 1);
    EXPECT_EQ(hcount(2), 0);
    EXPECT_EQ(hcount(3), 3);

    ASSERT_EQ(ReadKekule("C*"), 1);
    EXPECT_EQ(valenc(2), -2);
    EXPECT_EQ(Code(1, 2), 1);

    // A single bond to a metal counts apart from the other units.
    ASSERT_EQ(ReadKekule("C[Fe]C"), 1);
    // The bond to iron still uses one of carbon's four units, hence 1 + 3 hydrogens.
    EXPECT_EQ(vbond(1), 1);
    EXPECT_EQ(hcount(1), 3);

    struct Case {
        int element, metal;
    };
    for (const Case& c : {Case{13, 1}, Case{11, 0}, Case{26, 1}, Case{0, 1}, Case{33, 0}, Case{82, 1}, Case{85, 0},
                          Case{92, 1}, Case{120, 1}}) {
        // tmetal_ takes an atom number, so each element is written into atom 1 of the molecule
        // left from the last read.
        atnumb(1) = c.element;
        EXPECT_EQ(tmetal_(1), c.metal) << c.element;
    }
}

TEST(FlpReaderValence, UnusualValencesAreWarned)
{
    // Five neighbours do not fail the read: valenc is marked -1 while vbond keeps the real count
    // of 5.
    ASSERT_EQ(ReadKekule("C(C)(C)(C)(C)C"), 1);
    EXPECT_EQ(valenc(1), -1);
    EXPECT_EQ(vbond(1), 5);
    ASSERT_EQ(errbka, 1);
    EXPECT_EQ(QueuedMessage(1), "WARNING (RMBORD) C -atom # 1 has valence 5 (higher than normal 4).");

    ASSERT_EQ(ReadKekule("[cl]C"), 1);
    // Still 1 after a second warning, because Parse calls error0_ before each read.
    ASSERT_EQ(errbka, 1);
    EXPECT_EQ(QueuedMessage(1), "WARNING (RMBORD) cl-atom #  1 was specified as aromatic; unusual.");

    struct Case {
        const char* smiles;
        int atom, valence;
    };
    // Charge matters: nitrogen with four bonds has valence 4 in [NH4+] but goes up to 5 when
    // uncharged.
    for (const Case& c : {Case{"[NH4+]", 1, 4}, Case{"CN(C)(C)C", 2, 5}, Case{"CP(C)(C)(C)C", 2, 5},
                          Case{"C[S+](C)C", 2, 3}, Case{"CS(=O)C", 2, 4}, Case{"[BH3-]", 1, 4}, Case{"[OH3+]", 1, 3},
                          Case{"C[CH2+]", 2, 5}, Case{"[se]1cccc1", 1, 2}}) {
        SCOPED_TRACE(c.smiles);
        ASSERT_EQ(Parse(c.smiles), 1);
        // border_ is left out because valenc is already set by this step.
        rmbord_();
        EXPECT_EQ(valenc(c.atom), c.valence);
    }
}
