/*
 * Checks what the driver shows to the user: the peptide test on raw input, the pieces of the
 * result line, and the molecule display. spiel_ takes most of its rows from the shared work areas,
 * so the display tests fill those by hand and call clearx_ first to make line numbers start at 1.
 */
#include "FlpDriver.h"
#include "FlpExplain.h"
#include "FlpFragmentsFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <string>

using namespace flp;
using flpfrag_test::Molecule;

TEST(FlpFragmentsDriver, PeptideTextFromTheRawInput)
{
    // A title after the SMILES does not change the answer, and empty input is simply no peptide.
    struct Case {
        const char* insmi;
        bool peptide;
    } cases[] = {
        {"NCC(=O)NCC(=O)O", true}, {"NCC(=O)NCC(=O)O glycylglycine", true},
        {"/AC/NCC(=O)O", false},   {" CCO", false},
        {"CC(=O)N", false},        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::PeptideText(c.insmi), c.peptide) << c.insmi;
}

TEST(FlpFragmentsDriver, ResultLineShortFormOnlyForAChangedMatchingDatabase)
{
    auditc.version = Fixed("4", 4);
    auditc.savedVersion = Fixed("4", 4);
    auditc.dbCode = "20";
    auditc.savedDbCode = "20";
    std::string type;
    std::string comment;
    auditc.dbmark = '+';
    detail::ResultPieces(type, comment);
    EXPECT_EQ(type, " 4/20+");
    EXPECT_EQ(comment, "  RUDED  ");
    // Version and code still match here, so the mark alone switches to the long form.
    auditc.dbmark = ' ';
    detail::ResultPieces(type, comment);
    EXPECT_EQ(type, "DB=20 ");
    EXPECT_EQ(comment, "RUDED=4   ");
    // Without the version file the saved copies stay empty and never match.
    auditc.dbmark = '+';
    auditc.savedVersion = Fixed("", 4);
    auditc.savedDbCode = Fixed("", 2);
    detail::ResultPieces(type, comment);
    EXPECT_EQ(type, "DB=20 ");
    auditc.dbmark = ' ';
}

TEST(FlpFragmentsDisplay, SmilesInPiecesOfSixtySix)
{
    Molecule m;
    clearx_();
    spiel_(0, "CCO");
    EXPECT_EQ(nxblok, 0);
    // 130 characters split into 66 and 64, so the second piece is padded by two blanks. The text
    // ends at the first blank, and the title words are not shown.
    const std::string longText(130, 'C');
    spiel_(1, longText + " title words");
    ASSERT_EQ(nxblok, 4);
    EXPECT_EQ(xtag(1), "1");
    EXPECT_EQ(xplain(1).substr(0, 79), "+" + std::string(77, '-') + "+");
    EXPECT_EQ(xtag(2), "S");
    EXPECT_EQ(xplain(2).substr(0, 79), "|  SMILES: " + std::string(66, 'C') + " |");
    EXPECT_EQ(xtag(3), "2");
    EXPECT_EQ(xplain(3).substr(0, 79), "|" + std::string(77, ' ') + "|");
    EXPECT_EQ(xplain(4).substr(0, 79), "|  SMILES: " + std::string(64, 'C') + "   |");
}

TEST(FlpFragmentsDisplay, TitleAndPerAtomRows)
{
    Molecule m;
    auditc.sw(19) = 1;
    // chloroethanol, written ClCCO: fragments Cl (1) and O (40, to show the cut-off letter)
    const int cl = m.Atom("Cl");
    const int c1 = m.Atom("C", 2);
    const int c2 = m.Atom("C", 2);
    const int o = m.Atom("O", 1);
    m.Bond(cl, c1);
    m.Bond(c1, c2);
    m.Bond(c2, o);
    // cid holds one entry for each character of ClCCO; the second letter of Cl carries the
    // negative atom number, so that its column shows a filler instead of repeating the atom.
    cid(1) = cl;
    cid(2) = -cl;
    cid(3) = c1;
    cid(4) = c2;
    cid(5) = o;
    fmap(cl) = 1;
    fmap(o) = 40;
    imap(c1) = 1;
    imap(c2) = 1;
    naromsmi(c2) = 1;
    // The name is cut at the double blank.
    ssblk1.title = Fixed("2-chloroethanol  and more", kSmilesLength);
    clearx_();
    spiel_(3, "ClCCO");
    ASSERT_EQ(nxblok, 12);
    EXPECT_EQ(xtag(2), "N");
    EXPECT_EQ(Trimmed(xplain(2)), "|    NAME: 2-chloroethanol" + std::string(52, ' ') + "|");
    EXPECT_EQ(xtag(6), "S");
    // Columns 12 to 16 stand under the five characters of ClCCO. The rows show, in turn, atom
    // number, carbon type, fragment and hydrogens. Both carbons have type A, but the one flagged
    // in naromsmi prints as R; fragment 40 has no letter of its own and prints as Z.
    const auto row = [](int line) { return std::string(xplain(line).substr(11, 5)); };
    EXPECT_EQ(xtag(7), "M");
    EXPECT_EQ(row(7), "1.234");
    EXPECT_EQ(row(8), "..AR.");
    EXPECT_EQ(row(9), "1...Z");
    EXPECT_EQ(row(10), "..221");
    EXPECT_EQ(xtag(11), "3");
    EXPECT_EQ(xtag(12), " ");
    // With the switch off only the fillers change, to dashes and underscores.
    auditc.sw(19) = 0;
    clearx_();
    spiel_(3, "ClCCO");
    EXPECT_EQ(row(8), "--AR-");
    EXPECT_EQ(row(10), "__221");
}

TEST(FlpFragmentsDisplay, RingRows)
{
    Molecule m;
    auditc.sw(19) = 1;
    const int first = m.Benzene();
    const int c = m.Atom("C", 3);
    m.Bond(first, c);
    // The ring atoms take columns 1 to 6 and the methyl column 7, with no columns for the ring
    // digits. The row follows cid and not the text, hence six a's and then dots.
    for (int k = 1; k <= 7; ++k)
        cid(k) = k;
    cid(8) = 0;
    fmap.fill(0);
    clearx_();
    spiel_(3, "c1ccccc1C");
    ASSERT_EQ(nxblok, 7);
    EXPECT_EQ(xtag(7), "R");
    EXPECT_EQ(std::string(xplain(7).substr(0, 20)), "| RING  1: aaaaaa...");
    EXPECT_EQ(xplain(7)[78], '|');
}
