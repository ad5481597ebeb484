// Filter utilities: error types, line reading, fixed-column numbers, the text-or-binary test and
// header dates.
#include "ffUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

TEST(ffErrors, CarryTheirMessageAndLine)
{
    // The error is caught by its standard base class, as code that knows nothing of the filter
    // types would do; the cast then recovers the line number and text.
    try {
        throw ffTextError("Atom number is out of range.", 7, "  1  9  1");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Atom number is out of range.", e.what());
        auto const* text = dynamic_cast<const ffTextError*>(&e);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(7, text->LineNumber());
        EXPECT_EQ("  1  9  1", text->LineText());
    }
    // The line number can be set after construction, so code that throws without knowing the line
    // can leave 0 for a caller to replace.
    ffTextError stamped("Unexpected end of file.", 0, "");
    stamped.SetLineNumber(12);
    EXPECT_EQ(12, stamped.LineNumber());

    EXPECT_STREQ("Unexpected end of file.", ffBinaryError("Unexpected end of file.").what());
    EXPECT_STREQ("empty structure", ffSMILESError("empty structure").what());
}

namespace {

// The line limit ends the loop even if the tracker never reports its end, so a faulty reader fails
// the comparison instead of hanging the test.
std::vector<std::string> ReadAll(istreamTracker& tracker, int maxLines = 10)
{
    std::vector<std::string> lines;
    while (!tracker.eof() && maxLines-- > 0)
        lines.push_back(tracker.getline());
    return lines;
}

}  // namespace

// Both trackers read the same bytes. The first has seen no CR LF pair yet, so the empty line
// between the two carriage returns counts; reading on, it meets the pair and sets crlfSeen. The
// second is told at construction that pairs occur and drops that empty line, which also keeps it
// out of lineNumber.
TEST(istreamTracker, CarriageReturnModeKeepsBlankLinesUntilAPairWasSeen)
{
    std::istringstream fresh("a\r\r\nb");
    istreamTracker first(fresh, '\r');
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), ReadAll(first));
    EXPECT_EQ(3, first.lineNumber);
    EXPECT_TRUE(first.crlfSeen);

    std::istringstream seen("a\r\r\nb");
    istreamTracker second(seen, '\r', true);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ReadAll(second));
    EXPECT_EQ(2, second.lineNumber);
}

TEST(istreamTracker, LineFeedModeAndSubstrings)
{
    std::istringstream in("first line\nxy\n");
    // The last argument is the line count to start from, so the first line read is number 5.
    istreamTracker tracker(in, '\n', false, 4);
    EXPECT_EQ("first line", tracker.getline());
    EXPECT_EQ(5, tracker.lineNumber);
    // substr works on the line read last and cuts the count to what is there. A start equal to the
    // length, 10 here, gives an empty string.
    EXPECT_EQ("line", tracker.substr(6, 100));
    EXPECT_EQ("", tracker.substr(10, 3));
    EXPECT_EQ("xy", tracker.getline());
    EXPECT_FALSE(tracker.crlfSeen);
    EXPECT_EQ("", tracker.getline());  // past the end: empty and at end
    EXPECT_TRUE(tracker.eof());
}

TEST(getline1, CollapseDropsTheBlankLinesOfACarriageReturnFile)
{
    // Two blank lines lie between a and b, while the CR LF after b is one line end in both modes
    // and adds no blank line before c.
    const std::string text = "a\r\r\rb\r\nc";
    std::vector<std::string> collapsed, kept;
    std::string line;
    std::istringstream one(text);
    // The last line has no line end, so reading it hits the end of the stream and stops the loop
    // without an extra empty entry.
    while (one.good()) {
        getline1(one, line, '\r', true);
        collapsed.push_back(line);
    }
    std::istringstream two(text);
    while (two.good()) {
        getline1(two, line, '\r', false);
        kept.push_back(line);
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), collapsed);
    EXPECT_EQ((std::vector<std::string>{"a", "", "", "b", "c"}), kept);
}

TEST(getint, ReadsDigitsAndTheLeadingSignOfAColumnRange)
{
    struct Case {
        std::string line;
        unsigned long start, count;
        int expected;
    };
    // Characters other than digits are skipped, so "1 2" reads as 12. A minus still counts after a
    // leading zero but not after the 5 in "5-". Values beyond int stop at its limits instead of
    // wrapping.
    const Case cases[] = {
        {" -12", 0, 4, -12},
        {"1 2", 0, 3, 12},
        {"0-5", 0, 3, -5},
        {"5-", 0, 2, 5},
        {"    ", 0, 4, 0},
        {"+7a", 0, 3, 7},
        {"  1  2", 3, 3, 2},
        {"abc", 3, 2, 0},  // starts at the end of the line
        {"12345", 3, 10, 45},  // the part that exists
        {"12345", 1, std::string::npos, 2345},
        {"99999999999999999999", 0, std::string::npos, INT_MAX},
        {"-99999999999999999999", 0, std::string::npos, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, getint(c.line, c.start, c.count)) << '"' << c.line << '"';
}

TEST(getfloat, ReadsDigitsPointAndSignButNotAFieldPastTheLine)
{
    struct Case {
        std::string line;
        unsigned long start, count;
        double expected;
    };
    // Unlike getint, a count that runs past the line gives 0: the first text has 10 characters, so
    // 10 columns read -1.5 and 11 read nothing. Passing npos means the rest of the line.
    const Case cases[] = {
        {"   -1.5000", 0, 10, -1.5},
        {"12", 0, 2, 12},
        {"   -1.5000", 0, 11, 0},  // partly past the end
        {"x 2.25", 2, std::string::npos, 2.25},
        {"1.5E3", 0, 5, 1.53},  // no exponent
        {"--2", 0, 3, 2},  // each minus flips
        {"1.0", 3, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, getfloat(c.line, c.start, c.count)) << '"' << c.line << '"';
}

// Long digit runs pass the range where a double holds every integer: the value must still be
// the one that accumulating in a double, digit by digit, gives (what earlier readers wrote).
TEST(getfloat, DigitRunsBeyondADoublesIntegersRoundAsAccumulatedInADouble)
{
    // The reference keeps the sign in the divisor and divides once at the end. For "1.2.3-4" the
    // sum is 1234 and the divisor -1000, which gives -1.234.
    const auto accumulated = [](const std::string& text) {
        double sum = 0, divisor = 1;
        bool afterPoint = false;
        for (const char c : text) {
            if (c == '.')
                afterPoint = true;
            else if (c == '-')
                divisor = -divisor;
            else if (c >= '0' && c <= '9') {
                // Beyond 2^53 this step rounds at each digit, so the result depends on how the
                // digits are gathered. That is why the values are compared exactly, not within a
                // tolerance.
                sum = sum * 10 + (c - '0');
                if (afterPoint)
                    divisor *= 10;
            }
        }
        return sum / divisor;
    };
    for (const std::string text : {"9007199254740991", "9007199254740993", "90071992547409937", "123456789012345678901",
                                   "-0.12345678901234567890123", "99999999999999999999.99999", "1.2.3-4"})
        EXPECT_EQ(accumulated(text), getfloat(text, 0, std::string::npos)) << text;
}

TEST(ffCheckEOL, FindsTheLineEndAndBinaryDataAndRewinds)
{
    struct Case {
        std::string data;
        char eol;
        bool binary;
    };
    // Whichever line end comes first decides, and carriage return is the answer when none is
    // found. In the last case the line feed is at offset 1024, just behind the part examined, so
    // it does not count.
    const Case cases[] = {
        {"", '\r', false},
        {"a\nb\rc", '\n', false},
        {"a\rb\nc", '\r', false},
        {"a\r\nb", '\r', false},
        {"no line end", '\r', false},
        {"text\0"s, '\r', false},  // a single zero at the very end
        {"a\0b\nc"s, '\r', true},  // the line feed lies after the zero byte
        {std::string(1024, 'x') + "\n", '\r', false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.data);
        std::string head = "stale";
        // Both outputs start with wrong values, so a call that leaves them unwritten fails.
        bool binary = !c.binary;
        EXPECT_EQ(c.eol, ffCheckEOL(&in, &head, &binary)) << c.data;
        EXPECT_EQ(c.binary, binary) << c.data;
        EXPECT_EQ(c.data.substr(0, 1024), head);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(0, in.tellg());
    }

    // The search starts at the current position: the line feed at offset 4 is already behind it,
    // and the position returns to 5, not to 0.
    std::istringstream positioned("skip\nrest\r\nmore");
    positioned.seekg(5);
    EXPECT_EQ('\r', ffCheckEOL(&positioned, nullptr, nullptr));
    EXPECT_EQ(5, positioned.tellg());

    // The second read runs into the end and sets eof. The check must clear that state and report
    // an empty head.
    std::istringstream finished("a\nb");
    std::string rest;
    std::getline(finished, rest);
    std::getline(finished, rest);
    ASSERT_TRUE(finished.eof());
    std::string head = "stale";
    EXPECT_EQ('\r', ffCheckEOL(&finished, &head, nullptr));
    EXPECT_EQ("", head);
    EXPECT_TRUE(finished.good());
}

TEST(ffDates, ShortMonthAndCurrentTime)
{
    qkDateTimeRec record;
    // Months count from 1, and a number outside the year gives an empty name.
    record.month = 1;
    EXPECT_EQ("JAN", ffGetShortMonth(&record));
    record.month = 12;
    EXPECT_EQ("DEC", ffGetShortMonth(&record));
    record.month = 13;
    EXPECT_EQ("", ffGetShortMonth(&record));

    qkDateTimeRec now;
    ffGetTime(&now);
    EXPECT_GE(now.year, 2000);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}
