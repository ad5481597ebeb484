/*
 * Feeds query texts to the formula parser and compares the ranges, charge and radicals it stores,
 * or the message it reports. Ranges pairs each stored minimum with the maximum looked up for the
 * same element and isotope, and RangesText makes one comparable line of them. Each test loads the
 * element table before it parses.
 */
#include "vrFormulaQuery.h"

#include "vrPeriodicTable.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Range {
    int element;
    int isotope;
    double minimum;
    double maximum;
};

// Every element entry of the query as (element, isotope, minimum, maximum).
std::vector<Range> Ranges(const vrFormulaQuery& q)
{
    std::vector<Range> out;
    for (const auto& [key, minimum] : q.GetElementCounts())
        out.push_back(
            {key.GetAtomicNumber(), key.GetIsotope(), minimum, q.GetRangeMax(key.GetAtomicNumber(), key.GetIsotope())});
    return out;
}

std::string RangesText(const std::vector<Range>& ranges)
{
    std::string s;
    for (const Range& r : ranges) {
        if (!s.empty())
            s += " ";
        if (r.isotope)
            s += std::to_string(r.isotope);
        // The bounds are cut to int, which loses nothing for the whole numbers used here.
        s += kvrPTable.GetSymbol(r.element) + " " + std::to_string(int(r.minimum)) + ".." +
            std::to_string(int(r.maximum));
    }
    return s;
}

// Takes ownership of the error and deletes it; null gives an empty text.
std::string ErrorText(vrErr* e)
{
    std::string text = e ? e->GetText() : "";
    delete e;
    return text;
}

}  // namespace

TEST(vrFormulaQuery, ParsesCountsRangesChargesAndGroups)
{
    vrEnsureElementTable();
    struct Case {
        const char* query;
        const char* ranges;
        double charge;
        double radicals;
    };
    // Blanks decide what a minus means: C2 - 5 and C2- 5 are ranges, but C6 -8 is six carbons with
    // charge -8. Strict comparisons move the bound by one, so H>2 starts at 3 and O<2 ends at 1. A
    // group count multiplies both bounds, (CH2-1)3 giving H 3..6, but the open end 99999 is not
    // multiplied. A minimum above that end lifts the maximum with it: (H>99990)2 has 2 * 99991 =
    // 199982 for both.
    const Case cases[] = {
        {"C6H6", "C 6..6 H 6..6", 0, 0},
        {"C6-8", "C 6..8", 0, 0},
        {"C8-6", "C 6..8", 0, 0},
        {"C2 - 5", "C 2..5", 0, 0},
        {"C2- 5", "C 2..5", 0, 0},
        {"C6 -8", "C 6..6", -8, 0},
        {"H>=2", "H 2..99999", 0, 0},
        {"H>2", "H 3..99999", 0, 0},
        {"H> 2", "H 3..99999", 0, 0},
        {"O<2", "O 0..1", 0, 0},
        {"O<=2", "O 0..2", 0, 0},
        {"C6-8H>10O<=2", "C 6..8 H 11..99999 O 0..2", 0, 0},
        {"(CH2)3", "C 3..3 H 6..6", 0, 0},
        {"[CH2]", "C 1..1 H 2..2", 0, 0},
        {"(CH>2)2", "C 2..2 H 6..99999", 0, 0},
        {"(CH2-1)3", "C 3..3 H 3..6", 0, 0},
        {"(CH2 -1)3", "C 3..3 H 6..6", -1, 0},
        {"CH4+", "C 1..1 H 4..4", 1, 0},
        {"CH3-", "C 1..1 H 3..3", -1, 0},
        {"C6H6+2", "C 6..6 H 6..6", 2, 0},
        {"CH3*", "C 1..1 H 3..3", 0, 1},
        {"C2H4*2", "C 2..2 H 4..4", 0, 2},
        {"+2 C", "C 1..1", 2, 0},
        {"co", "C 1..1 O 1..1", 0, 0},
        {"cl", "Cl 1..1", 0, 0},
        {"Co", "Co 1..1", 0, 0},
        {"CO", "C 1..1 O 1..1", 0, 0},
        {"13C2", "13C 2..2", 0, 0},
        {"C2, H6 ,O", "C 2..2 H 6..6 O 1..1", 0, 0},
        {"CH3D", "C 1..1 H 3..3 2H 1..1", 0, 0},
        {"T2O", "3H 2..2 O 1..1", 0, 0},
        {"C0", "C 0..0", 0, 0},
        {"H99999", "H 99999..99999", 0, 0},
        {"H>99999", "H 100000..100000", 0, 0},
        {"(H>99990)2", "H 199982..199982", 0, 0},
    };
    for (const Case& c : cases) {
        vrFormulaQuery q;
        vrErr* errors = nullptr;
        ASSERT_TRUE(q.Parse(c.query, &errors)) << c.query << ": " << ErrorText(errors);
        EXPECT_EQ(c.ranges, RangesText(Ranges(q))) << c.query;
        EXPECT_EQ(c.charge, q.GetCharge()) << c.query;
        EXPECT_EQ(c.radicals, q.GetRadicalCount()) << c.query;
        EXPECT_TRUE(q.IsParsed());
        EXPECT_FALSE(q.IsExact()) << c.query;
    }
}

TEST(vrFormulaQuery, ExactFlagAndMaximaOverIsotopes)
{
    vrEnsureElementTable();
    vrFormulaQuery q;
    ASSERT_TRUE(q.Parse("  =C2H6O", kvrErrThrow));
    EXPECT_TRUE(q.IsExact());
    EXPECT_EQ("C 2..2 H 6..6 O 1..1", RangesText(Ranges(q)));

    // Parsing again on the same object starts over, so the exact flag of the previous query is
    // gone.
    ASSERT_TRUE(q.Parse("13C2C3-4", kvrErrThrow));
    EXPECT_FALSE(q.IsExact());
    // Isotope -1 sums over the isotopes: the maxima 2 and 4 give 6, the minima 2 and 3 give 5.
    // Isotope 0 selects just the carbon without a stated mass.
    EXPECT_EQ(6, q.GetRangeMax(6, -1));
    EXPECT_EQ(2, q.GetRangeMax(6, 13));
    EXPECT_EQ(4, q.GetRangeMax(6, 0));
    EXPECT_EQ(0, q.GetRangeMax(7, -1));
    EXPECT_EQ(5, q.GetCount(6, -1));

    // Generic symbols are counted by their symbol; an entry with minimum 0 stays.
    ASSERT_TRUE(q.Parse("CX<3", kvrErrThrow));
    // X<3 means 0 to 2. The count of 0 looks the same as an absent symbol, so the entry itself is
    // checked too.
    EXPECT_EQ(0, q.GetCount("X"));
    EXPECT_EQ(1u, q.GetLabelCounts().count("X"));
    EXPECT_EQ(2, q.GetRangeMax(222, 0));
}

TEST(vrFormulaQuery, BadQueriesReportTheirError)
{
    vrEnsureElementTable();
    const std::string invalid = "Invalid token in formula: ";
    struct Case {
        std::string query;
        std::string message;
    };
    // The message quotes the whole query, not the piece that failed. A written number may go up to
    // 99999, so C100000 is refused. Blanks, commas and = alone make no formula, and an arrow gets
    // the reaction message with or without blanks around it.
    const Case cases[] = {
        {"Na+ Cl-", invalid + "Na+ Cl-"},
        {"Zz", invalid + "Zz"},
        {"(CH2", invalid + "(CH2"},
        {"()", invalid + "()"},
        {"(C(H))", invalid + "(C(H))"},
        {"C2H6)", invalid + "C2H6)"},
        {"L", invalid + "L"},
        {"C<", invalid + "C<"},
        {"C6 8", invalid + "C6 8"},
        {"C#", invalid + "C#"},
        {"C100000", invalid + "C100000"},
        {"C99999999999999999999999", invalid + "C99999999999999999999999"},
        {"H>100000", invalid + "H>100000"},
        {"C+123456", invalid + "C+123456"},
        {"100000C", invalid + "100000C"},
        // The query text is an argument of the message, never its format.
        {"C%s%n", invalid + "C%s%n"},
        {"", "Non-sensical formula"},
        {"   ", "Non-sensical formula"},
        {" = , ", "Non-sensical formula"},
        {"A->B", "Reaction searching by formula not supported"},
        {"C2H6 -> C2H4", "Reaction searching by formula not supported"},
    };
    for (const Case& c : cases) {
        vrFormulaQuery q;
        // Must be null for each query, since the sink chains new errors in front of whatever it
        // already holds.
        vrErr* errors = nullptr;
        EXPECT_FALSE(q.Parse(c.query, &errors)) << c.query;
        EXPECT_EQ(c.message, ErrorText(errors)) << c.query;
        EXPECT_FALSE(q.IsParsed());
    }

    // With the throwing sink the message arrives as the exception.
    vrFormulaQuery q;
    ThrownError thrown = CatchVrErr([&] { q.Parse("Zz", kvrErrThrow); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(invalid + "Zz", thrown.text);
}

TEST(vrFormulaQuery, DumpWritesRangesAndExactFlag)
{
    vrEnsureElementTable();
    vrFormulaQuery q;
    ASSERT_TRUE(q.Parse("=13C2H>3X+1", kvrErrThrow));
    CaptureVrOut out;
    q.Dump();
    // H>3 is shown by its stored bounds, 4 to 99999, and the generic X follows the elements.
    EXPECT_EQ("13C(2-2),H(4-99999),X(1-1) Chg=1\n   Exact match = T\n", out.Text());
}
