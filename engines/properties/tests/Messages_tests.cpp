/*
 * Checks the numbered message table and the functions that append text to a report buffer. The
 * table exists between Assignmessages and Disposemessages, and outside that span or for an unused
 * number the text is empty. The writers find their place by the first zero byte, so the buffer
 * must be zeroed before its first use and each call continues where the last one stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ownmenu.h"
#include "Strunit.h"

namespace {

// Fills the table before each test and releases it afterwards, so that tests without this fixture
// can start with no table.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { Ownmenu::Assignmessages(); }
    void TearDown() override { Ownmenu::Disposemessages(); }
};

TEST_F(MessagesTest, TextsByNumberAsTheReportUsesThem)
{
    struct Case {
        int16_t n;
        std::string text;
    };
    std::vector<Case> const cases = {
        {1, "Some lone pairs are still present"},
        {12, "There were too many rings in the structure."},
        {14, "There isn't a structure on the clipboard in the molfile format."},
        {16, "There isn't a structure on the clipboard in the molfile format."},
        {19, "Unidentified element"},
        {22, "There are too many atoms for Thermodynamic Calculations."},
        {23, "There is a missing fragment in the Joback set."},
        {36, "The \"Minimum\" was not specified."},
        {48, "            Data from database"},
        {56, "Original value.....: "},
        {64, "     Estimation of mean error..: "},
        {69, std::string(72, '*')},
        {72, "MR............: "},
        {75, "Log(p)........: "},
        {91, "  Non available value "},
        {111, "File isn`t Alchemy File format "},
        {116, "Pressure hasn't negative value."},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Ownmenu::Messagefromfile(c.n), c.text) << "message " << c.n;
}

TEST_F(MessagesTest, EmptyAndOutOfRangeNumbersGiveTheEmptyText)
{
    // The numbers cover the unused ones inside the range and values on both sides of it, including
    // the largest a 16-bit number can hold.
    for (int16_t n : {3, 4, 5, 6, 7, 8, 115, 0, -1, 117, 32767})
        EXPECT_EQ(Ownmenu::Messagefromfile(n), "") << "message " << n;
    for (int16_t n = 1; n <= 116; ++n) {
        if ((n < 3 || n > 8) && n != 115) {
            EXPECT_FALSE(Ownmenu::Messagefromfile(n).empty()) << "message " << n;
        }
    }
}

TEST(Messages, TableLivesFromAssignToDispose)
{
    // Expects no table at the start, so any test that ran earlier in the same process must have
    // disposed of its own.
    EXPECT_EQ(Ownmenu::Ownmessage, nullptr);
    EXPECT_EQ(Ownmenu::Messagefromfile(1), "");
    Ownmenu::Assignmessages();
    Ownmenu::Assignmessages();  // a second fill keeps the one table
    EXPECT_EQ(Ownmenu::Messagefromfile(2), "There are too many atoms");
    Ownmenu::Disposemessages();
    EXPECT_EQ(Ownmenu::Ownmessage, nullptr);
    EXPECT_EQ(Ownmenu::Messagefromfile(2), "");
    // Disposing a second time, with no table left, must do nothing.
    Ownmenu::Disposemessages();
}

// Reads up to the first zero byte, which is the end of the report as the writers see it.
std::string Text(std::vector<char> const& buf) { return std::string(buf.data()); }

TEST(ReportWriters, LinesAndPiecesAppendAtTheFirstZeroByte)
{
    std::vector<char> buf(Strunit::Report_size, 0);
    Strunit::Strwriteln("abc", buf.data());
    EXPECT_EQ(Text(buf), "abc\r");
    Strunit::Strwriteln("de", buf.data());
    EXPECT_EQ(Text(buf), "abc\rde\r");
    Strunit::Strwrite("x", buf.data());
    Strunit::Strwriteln("y", buf.data());
    Strunit::Strwriteln("", buf.data());
    EXPECT_EQ(Text(buf), "abc\rde\rxy\r\r");
    // The text is 4 + 3 + 3 + 1 = 11 characters long, so index 11 must hold the zero byte that
    // ends it.
    EXPECT_EQ(buf[11], 0);
}

TEST(ReportWriters, AppendToTextTheCallerLeftThere)
{
    std::vector<char> buf(Strunit::Report_size, 0);
    std::string const before = "caller's line\r";
    std::copy(before.begin(), before.end(), buf.begin());
    Strunit::Strwriteln("   one", buf.data());
    EXPECT_EQ(Text(buf), "caller's line\r   one\r");
}

TEST(ReportWriters, NeverWritePastTheBufferAndKeepItTerminated)
{
    // A small buffer stands for a nearly full report: the last byte stays zero.
    std::vector<char> buf(8, 0);
    buf.push_back('#');  // a guard byte outside the buffer
    Strunit::Strwriteln("abcd", buf.data(), 8);
    Strunit::Strwriteln("efgh", buf.data(), 8);
    // The first line takes 5 of 8 bytes. One is kept for the final zero, so only "ef" of the
    // second line fits, and its line end is dropped too.
    EXPECT_EQ(std::string(buf.data(), 8), std::string("abcd\refg", 7) + '\0');
    Strunit::Strwrite("z", buf.data(), 8);
    EXPECT_EQ(buf[7], 0);
    EXPECT_EQ(buf[8], '#');

    // With no zero byte at all there is no end of text to append to.
    std::vector<char> full(8, 'q');
    Strunit::Strwriteln("x", full.data(), 8);
    EXPECT_EQ(std::string(full.data(), 8), "qqqqqqqq");

    // A null buffer must be accepted without any effect.
    Strunit::Strwriteln("x", nullptr);
}

TEST(ReportWriters, ZeroBytesInATextDoNotEndTheReport)
{
    std::vector<char> buf(16, 0);
    // The zero byte inside the text is left out, giving "ab". If it were copied, the next piece
    // would be written over the "b".
    Strunit::Strwriteln(std::string("a\0b", 3), buf.data(), 16);
    Strunit::Strwrite("c", buf.data(), 16);
    EXPECT_EQ(Text(buf), "ab\rc");
}

}  // namespace
