#include "PluginFitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Rect = qk::RectTemplate<double>;

TEST(WrapToBox, ScoreIsRowsPlusTheEmptyPercentOfTheBox)
{
    const struct {
        Rect layout;
        Rect box;
        int rows;
        double score;
    } cases[] = {
        {{0, 0, 100, 200}, {0, 0, 100, 100}, 1, 50},  // wider: fitted to the width, half empty
        {{0, 0, 100, 100}, {0, 0, 100, 100}, 2, 10},  // the shape of the box: only the extra row
        {{0, 0, 100, 50}, {0, 0, 100, 100}, 3, 70},  // taller: fitted to the height
        {{0, 0, 100, 300}, {0, 0, 100, 100}, 1, 66},  // 66.67 cut toward zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreFitToBox(c.layout, c.box, c.rows), c.score) << c.rows << " rows";
}

// Six parts 100 wide and 50 high in a row; a test that lays them out in greedy rows 50 apart
// and refuses rows of one part, optionally rejecting one row length.
class RowWrap {
public:
    explicit RowWrap(int rejectedPerRow = 0)
        : m_rejected(rejectedPerRow)
    {
        for (int i = 0; i < 6; ++i)
            parts.push_back({0, 100.0 * i, 50, 100.0 * (i + 1)});
    }
    WrapTest Test()
    {
        return [this](double width, Rect& layout, int* rows) {
            widths.push_back(width);
            const int per = static_cast<int>(std::floor(width / 100));
            if (per < 2)
                return 1;
            if (per == m_rejected)
                return 2;
            const int n = (6 + per - 1) / per;
            layout = {0, 0, n * 50.0 + (n - 1) * 50.0, per * 100.0};
            *rows = n;
            return 0;
        };
    }
    std::vector<Rect> parts;
    std::vector<double> widths;

private:
    int m_rejected;
};

// In a tall, narrow box each narrower layout scores better until no row can be made narrower:
// 1 row 95, 2 rows of five 95 (a tie keeps the full width), of four 91, of three 85, 3 rows of
// two 57.
TEST(WrapToBox, TallBoxEndsInSeveralRows)
{
    RowWrap wrap;
    EXPECT_EQ(ChooseWrapWidth(wrap.parts, {0, 0, 400, 200}, wrap.Test()), 299);
    // Each trial is one unit below the last layout's width.
    EXPECT_EQ(wrap.widths, (std::vector<double>{599, 499, 399, 299, 199}));
}

TEST(WrapToBox, WideBoxKeepsOneRowAfterTheFirstWorseScore)
{
    RowWrap wrap;
    EXPECT_EQ(ChooseWrapWidth(wrap.parts, {0, 0, 100, 800}, wrap.Test()), 600);
    EXPECT_EQ(wrap.widths, (std::vector<double>{599}));
}

// A rejected layout is skipped one unit at a time, and the search goes on past it.
TEST(WrapToBox, RejectedLayoutIsSkipped)
{
    RowWrap wrap(4);
    EXPECT_EQ(ChooseWrapWidth(wrap.parts, {0, 0, 400, 200}, wrap.Test()), 299);
    // 599, then 499 down to 400 one by one, then 399, 299 and 199.
    EXPECT_EQ(wrap.widths.size(), 104u);
}

TEST(WrapToBox, TwoPartsAreNeverWrapped)
{
    RowWrap wrap;
    wrap.parts.resize(2);
    EXPECT_EQ(ChooseWrapWidth(wrap.parts, {0, 0, 400, 10}, wrap.Test()), 200);
    EXPECT_TRUE(wrap.widths.empty());
}

}  // namespace
