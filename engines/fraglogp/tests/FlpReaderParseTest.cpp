#include "FlpReaderFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace flp;
using namespace flp::test;

namespace {
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
}  // namespace

TEST(FlpReaderParse, AtomsBondsAndSlotOrder)
{
    ASSERT_EQ(Parse("OC(=O)C"), 1);
    EXPECT_EQ(natoms, 4);
    EXPECT_EQ(Symbol(1), "O ");
    EXPECT_EQ(Code(2, 3), 2);
    EXPECT_EQ(Code(2, 4), 1);
    // Atom 2: its parent first, then the branch, then the following atom.
    EXPECT_EQ(con(2, 1), 1);
    EXPECT_EQ(con(2, 2), 3);
    EXPECT_EQ(con(2, 3), 4);
    EXPECT_EQ(Symbol(5), "??");  // the slot after the last atom is emptied
    EXPECT_EQ(orig(3), 3);
    EXPECT_TRUE(Symmetric());

    ASSERT_EQ(Parse("C1CC1"), 1);
    EXPECT_EQ(con(1, 1), 2);
    EXPECT_EQ(con(1, 2), 3);  // the closure comes after the chain bond
    EXPECT_EQ(con(3, 2), 1);
}

TEST(FlpReaderParse, SmilesWordAndTitle)
{
    ASSERT_EQ(Parse("CCO ethanol, dry"), 1);
    EXPECT_EQ(ssblk1.smiles.size(), 256u);
    EXPECT_EQ(ssblk1.smiles.substr(0, 4), "CCO ");
    EXPECT_EQ(ssblk1.title.substr(0, 11), "ethanol, dr");
    ASSERT_EQ(Parse("CCO"), 1);
    EXPECT_EQ(ssblk1.title, std::string(256, ' '));

    // The molecule's own texts can be read again (the driver re-reads its unique SMILES).
    ASSERT_EQ(Parse("CCO OCN x"), 1);
    ASSERT_EQ(Parse(ssblk1.title), 1);
    EXPECT_EQ(ssblk1.smiles.substr(0, 4), "OCN ");
    EXPECT_EQ(ssblk1.title.substr(0, 2), "x ");
    EXPECT_EQ(atnumb(3), 7);
}

TEST(FlpReaderParse, BracketAtoms)
{
    ASSERT_EQ(Parse("[13CH3]O"), 1);
    EXPECT_EQ(atomwt(1), 13);
    EXPECT_EQ(hcount(1), 3);
    EXPECT_EQ(hknown(1), 1);
    EXPECT_EQ(atomwt(2), 0);
    EXPECT_EQ(hknown(2), 0);

    struct Case {
        const char* smiles;
        int element, charge, hydrogens;
    };
    for (const Case& c :
         {Case{"[NH4+]", 7, 1, 4}, Case{"[O-2]", 8, -2, 0}, Case{"[Cu++]", 29, 2, 0}, Case{"[Fe+3]", 26, 3, 0},
          Case{"[N+1]", 7, 1, 0}, Case{"[O--]", 8, -2, 0}, Case{"[H+]", 1, 1, 0}, Case{"[Hg]", 80, 0, 0},
          Case{"[2H]", 1, 0, 0}, Case{"[Co]", 27, 0, 0}, Case{"[se]", 34, 0, 0}, Case{"[nH]", 7, 0, 1}}) {
        SCOPED_TRACE(c.smiles);
        ASSERT_EQ(Parse(c.smiles), 1);
        EXPECT_EQ(natoms, 1);
        EXPECT_EQ(atnumb(1), c.element);
        EXPECT_EQ(charge(1), c.charge);
        EXPECT_EQ(hcount(1), c.hydrogens);
        EXPECT_EQ(hknown(1), 1);
    }
    ASSERT_EQ(Parse("[se]"), 1);
    EXPECT_EQ(aromat(1), 1);
    EXPECT_EQ(Symbol(1), "se");
}

TEST(FlpReaderParse, OrganicSubsetOutsideBrackets)
{
    ASSERT_EQ(Parse("Co"), 1);  // a carbon and an aromatic-hint oxygen: only Cl and Br pair up
    EXPECT_EQ(natoms, 2);
    EXPECT_EQ(atnumb(1), 6);
    EXPECT_EQ(atnumb(2), 8);
    EXPECT_EQ(aromat(2), 1);
    EXPECT_EQ(Code(1, 2), 1);

    ASSERT_EQ(Parse("ClCBr"), 1);
    EXPECT_EQ(atnumb(1), 17);
    EXPECT_EQ(atnumb(3), 35);
    const int expected[] = {1, -1, 2, 3, -3, 0};
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(cid(p), expected[p - 1]) << p;

    ASSERT_EQ(Parse("CH"), 1);
    EXPECT_EQ(hcount(1), 1);
    EXPECT_EQ(hknown(1), 1);

    ASSERT_EQ(Parse("C*"), 1);
    EXPECT_EQ(atnumb(2), 0);
    EXPECT_EQ(Symbol(2), "* ");

    ASSERT_EQ(Parse("cc"), 1);
    EXPECT_EQ(Code(1, 2), 4);  // both aromatic
    ASSERT_EQ(Parse("c=c"), 1);
    EXPECT_EQ(Code(1, 2), 4);
}

TEST(FlpReaderParse, ElementTable)
{
    // Every symbol of hydrogen to fermium finds its own number through the hash.
    const std::string all = "H HeLiBeB C N O F NeNaMgAlSiP S ClArK CaScTiV CrMnFeCoNiCuZnGaGeAsSeBrKrRbSrY ZrNbMo"
                            "TcRuRhPdAgCdInSnSbTeI XeCsBaLaCePrNdPmSmEuGdTbDyHoErTmYbLuHfTaW ReOsIrPtAuHgTlPbBiPoAt"
                            "RnFrRaAcThPaU NpPuAmCmBkCfEsFm";
    ASSERT_EQ(all.size(), 200u);
    for (int z = 1; z <= 100; ++z) {
        std::string symbol = all.substr(static_cast<size_t>(2 * (z - 1)), 2);
        if (symbol[1] == ' ')
            symbol.pop_back();
        EXPECT_EQ(numbof_(symbol, 1), z) << symbol;
    }
    EXPECT_EQ(numbof_("c", 1), 6);  // the first letter is upper-cased
    EXPECT_EQ(numbof_("Xx", 1), 0);
    EXPECT_EQ(numbof_("Cl", 0), 17);
    EXPECT_EQ(numbof_("Cr", 0), 0);  // chromium needs brackets
    EXPECT_EQ(numbof_("Cu", 0), 0);  // second letter neither l nor r: not even looked up
    EXPECT_EQ(numbof_("Na", 0), 0);
    EXPECT_EQ(numbof_("H", 0), 0);
    for (int z : {5, 6, 7, 8, 9, 15, 16, 17, 35, 53})
        EXPECT_EQ(needq_(z), 0) << z;
    for (int z : {0, 1, 2, 11, 14, 34, 100, 101, -3})
        EXPECT_EQ(needq_(z), 1) << z;
}

TEST(FlpReaderParse, RingClosures)
{
    ASSERT_EQ(Parse("C%12OC%12"), 1);
    EXPECT_EQ(natoms, 3);
    EXPECT_EQ(Code(1, 3), 1);
    EXPECT_EQ(Parse("C%99CC%99"), 1);

    struct Case {
        const char* smiles;
        int code;  // of the closure bond 1-3, the same on both atoms
    };
    for (const Case& c : {Case{"C=1CC1", 2}, Case{"C1CC=1", 2}, Case{"C=1CC=1", 2}, Case{"C#1CC1", 3},
                          Case{"C1CC#1", 3}, Case{"C=1CC#1", 3}, Case{"c1cc1", 4}, Case{"C1CC-1", 1}}) {
        SCOPED_TRACE(c.smiles);
        ASSERT_EQ(Parse(c.smiles), 1);
        EXPECT_EQ(Code(1, 3), c.code);
        EXPECT_EQ(Code(3, 1), c.code);
    }
}

TEST(FlpReaderParse, PartsAndBranches)
{
    ASSERT_EQ(Parse("CC.O.[Na+]"), 3);
    EXPECT_EQ(pmap(2), 1);
    EXPECT_EQ(pmap(3), 2);
    EXPECT_EQ(pmap(4), 3);
    EXPECT_EQ(ncon(3), 0);

    ASSERT_EQ(Parse("C1.O.C1"), 2);  // a closure across a dot joins two parts
    EXPECT_EQ(pmap(1), 1);
    EXPECT_EQ(pmap(2), 2);
    EXPECT_EQ(pmap(3), 1);
    EXPECT_EQ(Code(1, 3), 1);

    std::string text = "N[C@H](O)C";  // the reader sees it only after standardisation
    EXPECT_EQ(Parse(text), 0);
    stdSMILES(text);
    EXPECT_EQ(Parse(text), 1);

    ASSERT_EQ(Parse("CO)C"), 1);  // an unmatched ")" is ignored
    EXPECT_EQ(Code(2, 3), 1);

    EXPECT_EQ(Parse(std::string("C") + Repeat(".C", 9)), 10);
    EXPECT_EQ(Parse(Repeat("C(", 39) + "C" + Repeat(")", 39)), 1);
    EXPECT_EQ(Parse(Repeat("C", 256)), 1);
    EXPECT_EQ(natoms, 256);
    EXPECT_EQ(Parse(Repeat("C", 300)), 1);  // the line is cut at 256 characters
    EXPECT_EQ(natoms, 256);
}

TEST(FlpReaderParse, SyntaxErrorsAndLimits)
{
    const std::string failing[] = {"C11", "C%11%11", "C1OC", "C(O", " C", "", "N[C@H](O)C", "C+", "C]", "[C[", "[CH3",
                                   "C/C", "Na", "C$", "[*]", "[C@]", "[C=O]",
                                   "C(C)(C)(C)(C)(C)(C)(C)(C)C",  // a ninth neighbour
                                   std::string("C") + Repeat(".C", 10),  // an eleventh part
                                   Repeat("C(", 40) + "C" + Repeat(")", 40),
                                   // No atom for a ring digit, a hydrogen, a charge or a bracket to belong to.
                                   "1CC1", "HC", "[+]", "[]", "[H2]",
                                   // A closure onto its own atom or across an existing bond.
                                   "C1%01", "C1C1", "C12CC12", "%1C"};
    for (const std::string& s : failing) {
        SCOPED_TRACE(s);
        natoms = 5;
        nparts = 3;
        EXPECT_EQ(Parse(s), 0);
        EXPECT_EQ(nparts, 0);
        EXPECT_EQ(errbka, 0);  // a syntax error queues nothing
    }
    int ok = 7;
    smilin_("C(O", 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(nparts, 0);
}

TEST(FlpReaderParse, CaseFixUpsShowPerceivedAromaticity)
{
    ASSERT_EQ(Parse("C1=CC=CC=C1Cl [Se]"), 1);
    // What the perception would decide: the ring aromatic, the chlorine not.
    for (int i = 1; i <= 7; ++i)
        aromat(i) = i <= 6 ? 1 : 0;
    fixcas_();
    fixsmi_();
    EXPECT_EQ(Symbol(1), "c ");
    EXPECT_EQ(Symbol(7), "Cl");
    EXPECT_EQ(ssblk1.smiles.substr(0, 14), "c1=cc=cc=c1Cl ");
    EXPECT_EQ(ssblk1.title.substr(0, 4), "[Se]");  // only the SMILES word is rewritten

    ASSERT_EQ(Parse("c1ccccc1[nH]"), 1);
    aromat.fill(0);
    fixcas_();
    fixsmi_();
    EXPECT_EQ(ssblk1.smiles.substr(0, 13), "C1CCCCC1[NH] ");
}

TEST(FlpReaderParse, ImpossibleKekuleStructureFailsTheRead)
{
    int ok = 1;
    smilin_("c1ccnc1", 0, ok);  // pyrrole without its hydrogen
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(nparts, 0);
    EXPECT_EQ(QueuedMessage(errbka), "ERROR   (SMILIN) BORDER rejects impossible structure");
    EXPECT_EQ(ssblk1.insmi.substr(0, 8), "c1ccnc1 ");
}
