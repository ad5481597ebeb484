/*
 * Pins the exact text qkSetToText gives for small sets under different counts, ranges,
 * abbreviations, number formats and length limits.
 */
#include "vrTestSupport.h"

#include "qkDumpFormat.h"

TEST(qkSetToText, CountRangesAndAbbreviation)
{
    vrSet s = MakeSet(-1, {1, 2, 3, 5, 6, 8});
    qkDumpFormat f;
    f.m_showCount = true;
    // Only the run of three collapses to a range; the pair 5,6 stays written out.
    EXPECT_EQ("[6] 1-3,5,6,8", qkSetToText(s, f));

    qkDumpFormat listing;
    listing.m_rangesMode = 0;
    EXPECT_EQ("1,2,3,5,6,8", qkSetToText(s, listing));

    qkDumpFormat abbrev;
    abbrev.m_abbreviatePrefixes = true;
    EXPECT_EQ("1234,'5", qkSetToText(MakeSet(2000, {1234, 1235}), abbrev));
    // Each abbreviation keeps as many leading characters as the first one did.
    EXPECT_EQ("1234,'7,1250,'2", qkSetToText(MakeSet(2000, {1234, 1237, 1250, 1252}), abbrev));
    // Numbers of different lengths are written whole.
    EXPECT_EQ("99,100", qkSetToText(MakeSet(2000, {99, 100}), abbrev));

    qkDumpFormat numbers;
    numbers.m_numberFormat = "%03d";
    EXPECT_EQ("007,009", qkSetToText(MakeSet(-1, {7, 9}), numbers));
}

TEST(qkSetToText, TruncateAndWrapAtTheLengthLimit)
{
    vrSet s(100);
    s.Fill();
    qkDumpFormat f;
    f.m_rangesMode = 0;
    f.m_lengthLimit = 20;
    std::string t = qkSetToText(s, f);
    // The ellipsis counts toward the limit: 17 characters plus three dots make exactly 20.
    EXPECT_EQ("[100] 0,1,2,3,4,5...", t);
    EXPECT_LE(t.size(), 20u);

    f.m_wrap = true;
    f.m_lengthLimit = 10;
    std::string w = qkSetToText(MakeSet(-1, {10, 11, 12, 13, 14, 15, 16, 17}), f);
    // A line may overrun the limit by one item: it is 9 characters after "12," and breaks at 12,
    // after "13,".
    EXPECT_EQ("10,11,12,13,\r\n14,15,16,17", w);

    qkDumpFormat none;
    // Zero lifts the limit rather than cutting everything.
    none.m_lengthLimit = 0;
    EXPECT_EQ("0-99", qkSetToText(s, none));
}
