// The lexicon file: byte layout, lazy completion and the typo pairs.
#include "HexBytes.h"
#include "nomTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Two bytes, low first.
TEST(LexiconFileTest, SixteenBitNumbers)
{
    struct Case {
        const char* hex;
        int value;
    };
    const Case cases[] = {{"01 08", -1}, {"05 00", 5}, {"FF 07", 2047}, {"00 08", 0}, {"08 08", -8}};
    for (const Case& c : cases) {
        std::istringstream in(Hex(c.hex));
        EXPECT_EQ(ReadLexiconNumber(in), c.value) << c.hex;
    }
}

TEST(LexiconFileTest, StringsEndAtTheirFirstNul)
{
    std::istringstream in(Hex("04 61 62 00 63 | 02 78 79"));
    EXPECT_EQ(ReadLexiconString(in), "ab");
    EXPECT_EQ(ReadLexiconString(in), "xy");
}

// Records of this test: a name, type 3, subtype 3, value 5 (or -1), locants, attach lists,
// atoms, five 16-bit counts, their records, bonds, bond stereo.
const char* const kEmptyCounts = "00 00 00 00 00 00 00 00 00 00";

std::string ZeroAtomRecord(const std::string& nameHex, const std::string& attachOut)
{
    return Hex(nameHex + " 03 03 01 08 | 00 | 00 | " + attachOut + " | 00 | " + kEmptyCounts + " | 00 00 | 00 00");
}

// "prop": four carbons, the marks "Ane" and "~", locants 1 (twice) and 2, +fg1 and +fg2,
// a charge of -1 on atom 2, isotope 13 on atom 0, stereo '1' on atom 1, radical '2' on atom 2,
// valence 5 on atom 0, two single bonds, bond stereo 'x' on bond 1.
std::string FullRecord()
{
    return Hex("04 70 72 6F 70 | 03 03 | 05 00"
               "| 07 | 03 41 6E 65 09 | 01 7E 00 | 01 31 00 | 01 31 02 | 01 32 01"
               "     | 04 2B 66 67 31 01 | 04 2B 66 67 32 02"
               "| 01 00 01 | 01 02 01"
               "| 04 06 06 06 06"
               "| 01 00 | 01 00 | 01 00 | 01 00 | 01 00"
               "| 02 01 08 | 00 0D 00 | 01 31 | 02 32 | 00 05 00"
               "| 02 00 | 00 01 01 | 01 02 01"
               "| 01 00 | 01 78");
}

std::string File(const std::string& count, const std::string& records, const std::string& typos)
{
    return count + "\n" + records + typos;
}

TEST(LexiconFileTest, LoadKeepsNamesAndLocantsAndCompletesOnFirstUse)
{
    nomkit::TempFile file(File("1", FullRecord(), Hex("00 00")));
    nomManager engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(file.Path()));
    ASSERT_TRUE(engine.lexicon.IsKey("prop"));
    nomToken* lazy = engine.lexicon.tokens.find("prop")->second.get();
    EXPECT_FALSE(lazy->loaded);
    EXPECT_EQ(lazy->mol.GetNA(), 0);
    EXPECT_TRUE(lazy->attachIn.empty());
    EXPECT_EQ(lazy->value, 5);
    EXPECT_TRUE(lazy->aneMark);
    EXPECT_TRUE(lazy->tildeMark);
    EXPECT_FALSE(lazy->equalsMark);
    EXPECT_EQ(lazy->locants.count("Ane"), 0u);
    EXPECT_EQ(lazy->locants.at("1"), 0);  // a repeated text keeps its first atom
    EXPECT_EQ(lazy->locants.at("2"), 1);

    nomToken* full = engine.lexicon.LookForFirstLigand("prop");
    ASSERT_EQ(full, lazy);
    EXPECT_TRUE(full->loaded);
    ASSERT_EQ(full->mol.GetNA(), 4);
    ASSERT_EQ(full->mol.GetNB(), 2);
    EXPECT_EQ(full->mol.GetAtom(2)->GetCharge(), -1);
    EXPECT_EQ(full->mol.GetAtom(0)->GetMassNumber(), 13);
    EXPECT_EQ(full->mol.GetAtom(1)->GetFlags().GetStereoNG(), vrStereoCodesNG::P1);
    EXPECT_EQ(full->mol.GetAtom(2)->GetRadical(), vrRadical::Doublet);
    EXPECT_EQ(full->mol.GetBond(1)->GetFlags().GetStereoNG(), vrStereoCodesNG::P2);
    ASSERT_EQ(full->attachIn.size(), 1u);
    EXPECT_EQ(full->attachIn[0], (std::pair<int32_t, int16_t>(0, 1)));
    ASSERT_EQ(full->attachOut.size(), 1u);
    EXPECT_EQ(full->attachOut[0].first, 2);
    // +fg1 and +fg2 move atoms 1 and 2 to the functional group; the locant map keeps the marks.
    EXPECT_TRUE(full->rootAtoms.IsMem(0));
    EXPECT_FALSE(full->rootAtoms.IsMem(1));
    EXPECT_FALSE(full->rootAtoms.IsMem(2));
    EXPECT_TRUE(full->rootAtoms.IsMem(3));
    EXPECT_TRUE(full->functionalGroupAtoms.IsMem(1));
    EXPECT_TRUE(full->functionalGroupAtoms.IsMem(2));
    EXPECT_EQ(full->locants.count("+fg1"), 1u);
}

TEST(LexiconFileTest, FunctionalGroupMarksStopAtTheFirstGap)
{
    // Five carbons with +fg1, +fg2 and +fg4: atom 4 stays a root atom.
    const std::string record = Hex("01 78 | 03 03 | 01 08"
                                   "| 03 | 04 2B 66 67 31 01 | 04 2B 66 67 32 02 | 04 2B 66 67 34 04"
                                   "| 00 | 00 | 05 06 06 06 06 06 |") +
        Hex(kEmptyCounts) + Hex("00 00 00 00");
    nomkit::TempFile file(File("1", record, Hex("00 00")));
    nomManager engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(file.Path()));
    const nomToken* t = engine.lexicon.LookForFirstLigand("x");
    ASSERT_EQ(t->mol.GetNA(), 5);
    EXPECT_FALSE(t->rootAtoms.IsMem(1));
    EXPECT_FALSE(t->rootAtoms.IsMem(2));
    EXPECT_TRUE(t->rootAtoms.IsMem(4));
    EXPECT_FALSE(t->functionalGroupAtoms.IsMem(4));
}

TEST(LexiconFileTest, ZeroAtomRecordIsReadAtLoadButItsAttachListsOnlyAtFirstUse)
{
    nomkit::TempFile file(
        File("2", ZeroAtomRecord("02 79 6C", "01 00 02") + ZeroAtomRecord("02 79 6C", "00"), Hex("00 00")));
    nomManager engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(file.Path()));
    ASSERT_EQ(engine.lexicon.EntryCount("yl"), 2u);
    nomToken* first = engine.lexicon.tokens.find("yl")->second.get();
    EXPECT_FALSE(first->loaded);
    EXPECT_TRUE(first->attachOut.empty());
    // Same name, same type: the first in file order is the preferred reading.
    EXPECT_EQ(engine.lexicon.LookForFirstLigand("yl"), first);
    ASSERT_EQ(first->attachOut.size(), 1u);
    EXPECT_EQ(first->attachOut[0].second, 2);
}

TEST(LexiconFileTest, TypoPairsSplitAtDivider)
{
    struct Case {
        const char* pairs;
        size_t first;
        size_t second;
    };
    // Pairs "ab" -> "x", "DIVIDER" -> "", "cd" -> "y", "ab" -> "z".
    const Case cases[] = {
        {"04 00 | 02 61 62 01 78 | 07 44 49 56 49 44 45 52 00 | 02 63 64 01 79 | 02 61 62 01 7A", 1, 2},
        {"02 00 | 07 44 49 56 49 44 45 52 00 | 02 61 62 01 78", 0, 1},
        {"02 00 | 02 61 62 01 78 | 02 61 62 01 7A", 1, 0},
    };
    for (const Case& c : cases) {
        nomkit::TempFile file(File("1", ZeroAtomRecord("01 61", "00"), Hex(c.pairs)));
        nomManager engine;
        ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(file.Path()));
        EXPECT_EQ(engine.typos.size(), c.first) << c.pairs;
        EXPECT_EQ(engine.typoLikeStrings.size(), c.second) << c.pairs;
        if (engine.typos.count("ab")) {
            EXPECT_EQ(engine.typos.at("ab"), "x");  // a repeated key keeps its first replacement
        }
    }
}

TEST(LexiconFileTest, SecondLoadAndMissingFileAreRefused)
{
    nomkit::TempFile one(File("1", ZeroAtomRecord("01 61", "00"), Hex("00 00")));
    nomkit::TempFile two(File("1", ZeroAtomRecord("01 62", "00"), Hex("00 00")));
    nomManager engine;
    EXPECT_FALSE(engine.LoadLexiconFromBinaryFile("/nonexistent/NameToStructure.dat"));
    EXPECT_FALSE(engine.IsLoaded());
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(one.Path()));
    EXPECT_FALSE(engine.LoadLexiconFromBinaryFile(two.Path()));
    EXPECT_TRUE(engine.lexicon.IsKey("a"));
    EXPECT_FALSE(engine.lexicon.IsKey("b"));
}

// A file cut short or overstating its records is refused whole, saying why, without hanging;
// the shipped lexicon cut in two is refused the same way.
TEST(LexiconFileTest, TruncatedAndOverstatedFilesAreRefused)
{
    std::ifstream shipped(TOLVARINE_NAME_LEXICON, std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_GT(real.size(), 1000u);
    const std::string record = FullRecord();
    const struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {File("2000000000", record, ""), "cut short after 1 of its 2000000000 records"},
        {File("1", record.substr(0, 40), ""), "cut short"},
        {File("1", record, ""), "cut short in its typo corrections"},
        {"7", "cut short after 0 of its 7 records"},
        {"", "does not start with its record count"},
        {real.substr(0, real.size() / 2), "cut short"},
    };
    for (const Case& c : cases) {
        nomkit::TempFile file(c.bytes);
        nomManager engine;
        EXPECT_FALSE(engine.LoadLexiconFromBinaryFile(file.Path())) << c.why;
        EXPECT_NE(engine.lexiconError.find(c.why), std::string::npos) << engine.lexiconError;
        EXPECT_FALSE(engine.IsLoaded()) << c.why;
        EXPECT_TRUE(engine.typos.empty()) << c.why;
    }
}

TEST(LexiconFileTest, ShippedLexiconLoads)
{
    nomManager engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    ASSERT_TRUE(engine.lexicon.IsKey("benzen"));
    const nomToken* benzene = engine.lexicon.LookForFirstLigand("benzen");
    EXPECT_EQ(benzene->mol.GetNA(), 6);
    EXPECT_EQ(benzene->mol.GetNB(), 6);
    EXPECT_EQ(benzene->mol.GetBond(0)->GetCode(), vrBondCodes::Deloc);
    EXPECT_EQ(engine.typos.at("ethly"), "ethyl");
    EXPECT_EQ(engine.typoLikeStrings.at("&alpha;"), "alpha");
}

}  // namespace
