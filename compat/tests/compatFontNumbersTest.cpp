/*
 * Pins the two lookups between font names and numbers: every table row goes through GetFNum and
 * GetFontName in turn, and names or numbers outside the table give 0 or an empty string.
 */
#include "compatFontNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(FontNumbersTest, NamesAndNumbersMapBothWays)
{
    const struct {
        const char* name;
        int number;
    } rows[] = {{"Geneva", 3}, {"Monaco", 4}, {"Times", 20}, {"Helvetica", 21}, {"Courier", 22}, {"Symbol", 23}};
    for (const auto& row : rows) {
        EXPECT_EQ(compat::GetFNum(row.name), row.number) << row.name;
        EXPECT_EQ(compat::GetFontName(row.number), row.name) << row.number;
    }
    // Case is ignored going in, and the name coming back has the table's spelling.
    EXPECT_EQ(compat::GetFNum("helvetica"), 21);
    EXPECT_EQ(compat::GetFontName(compat::GetFNum("TIMES")), "Times");
}

TEST(FontNumbersTest, UnknownNamesAndNumbers)
{
    EXPECT_EQ(compat::GetFNum("Arial"), 0);
    EXPECT_EQ(compat::GetFNum(""), 0);
    EXPECT_EQ(compat::GetFNum("Helvetica "), 0);
    for (int number : {0, 1, 10, 25, 1024, -1})
        EXPECT_EQ(compat::GetFontName(number), "") << number;
}

}  // namespace
