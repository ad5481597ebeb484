/*
 * Pins the exact result of the Wm192 Shell sorts, including where equal keys end up. A sort gets a
 * count, a list of keys and a list of positions that is rearranged along with the keys. The tests
 * number the positions from 1 and read from them where each key came from. The lists are used from
 * index 1, so the helpers skip index 0 when filling and reading. The expected positions fix the
 * sequence of exchanges and not just a valid order, so a different sorting method would fail here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Wm192.h"

namespace {

using Wm192::Int16_list;

// Copies the values to index 1 onwards and leaves the rest of the list value-initialized. List has
// to be named in the call, as it cannot be deduced from the arguments.
template <typename List, typename T>
List Listed(std::vector<T> const& values)
{
    List l{};
    for (size_t i = 0; i < values.size(); ++i)
        l[i + 1] = values[i];
    return l;
}

// The first n entries in use as a vector, leaving out index 0, so that a failure prints only what
// matters.
template <typename List>
auto Head(List const& l, size_t n)
{
    return std::vector<typename List::value_type>(l.begin() + 1, l.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

Int16_list Positions(int n)
{
    Int16_list c{};
    for (int i = 1; i <= n; ++i)
        c[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    return c;
}

// The digits 1, 3 and 5 occur twice, which makes the order among equal keys visible in the
// positions.
std::vector<int16_t> const kDigits = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};

TEST(ShellSort, IntegerKeysCarryTheirPositions)
{
    Int16_list keys = Listed<Int16_list>(kDigits), pos = Positions(10);
    Wm192::Shel2(10, keys, pos);
    EXPECT_EQ(Head(keys, 10), (std::vector<int16_t>{9, 6, 5, 5, 4, 3, 3, 2, 1, 1}));
    // Each entry tells where the key stood before: the 9 was sixth, so 6 comes first, and the 6
    // was eighth.
    EXPECT_EQ(Head(pos, 10), (std::vector<int16_t>{6, 8, 5, 9, 3, 1, 10, 7, 2, 4}));

    // The sorts work in place, so both lists are filled anew before the next one.
    keys = Listed<Int16_list>(kDigits), pos = Positions(10);
    Wm192::Shel2byt(10, keys, pos);
    EXPECT_EQ(Head(pos, 10), (std::vector<int16_t>{6, 8, 5, 9, 3, 1, 10, 7, 2, 4}));

    keys = Listed<Int16_list>(kDigits), pos = Positions(10);
    // The routines with an x in their name sort upwards, the others downwards.
    Wm192::Shel2x(10, keys, pos);
    EXPECT_EQ(Head(keys, 10), (std::vector<int16_t>{1, 1, 2, 3, 3, 4, 5, 5, 6, 9}));
    EXPECT_EQ(Head(pos, 10), (std::vector<int16_t>{2, 4, 7, 1, 10, 3, 5, 9, 8, 6}));

    Wm192::Real_list reals = Listed<Wm192::Real_list>(std::vector<double>{0.5, -1.25, 2.0, 0.5});
    pos = Positions(4);
    Wm192::Shel2_single(4, reals, pos);
    EXPECT_EQ(Head(reals, 4), (std::vector<double>{2.0, 0.5, 0.5, -1.25}));
    EXPECT_EQ(Head(pos, 4), (std::vector<int16_t>{3, 1, 4, 2}));  // the two 0.5 swapped in the last pass
}

TEST(ShellSort, EqualKeysStayInAscendingSortsAndMoveInDescendingOnes)
{
    struct Case {
        int n;
        std::vector<int16_t> descending;
    };
    // All keys are equal, so the positions alone show what moved. The descending sorts exchange
    // equal keys, and the result depends on the count: three entries come out reversed, five come
    // out as they went in.
    for (Case const& c : {Case{2, {2, 1}}, Case{3, {3, 2, 1}}, Case{4, {2, 1, 4, 3}}, Case{5, {1, 2, 3, 4, 5}}}) {
        Int16_list keys{};
        keys.fill(7);
        Int16_list pos = Positions(c.n);
        Wm192::Shel2(c.n, keys, pos);
        EXPECT_EQ(Head(pos, static_cast<size_t>(c.n)), c.descending) << "n " << c.n;

        Wm192::Text_list texts{};
        texts.fill("same");
        pos = Positions(c.n);
        Wm192::Shel2str(c.n, texts, pos);
        EXPECT_EQ(Head(pos, static_cast<size_t>(c.n)), c.descending) << "n " << c.n;

        pos = Positions(c.n);
        Wm192::Shel2x(c.n, keys, pos);
        // Compares the whole list, so the entries beyond n must still be zero. The positions are
        // then reused for the text sort without being filled again, as nothing should have moved.
        EXPECT_EQ(pos, Positions(c.n));
        Wm192::Shel2strx(c.n, texts, pos);
        EXPECT_EQ(pos, Positions(c.n));
    }
}

TEST(ShellSort, TextKeysCompareByCharacterCodes)
{
    std::vector<std::string> const texts = {"b", "a", "c", "a", "ab", "B", "", "abc", "b", "A"};
    Wm192::Text_list keys = Listed<Wm192::Text_list>(texts);
    Int16_list pos = Positions(10);
    Wm192::Shel2strx(10, keys, pos);
    // The empty text comes first and a prefix before the longer text. Capitals precede small
    // letters because 'A' is 65 and 'a' is 97.
    EXPECT_EQ(Head(keys, 10), (std::vector<std::string>{"", "A", "B", "a", "a", "ab", "abc", "b", "b", "c"}));
    // Equal keys can still change places when others move around them: the two "a" stood at 2 and
    // 4 and come out as 4, 2, while the two "b" stay in the order 1, 9.
    EXPECT_EQ(Head(pos, 10), (std::vector<int16_t>{7, 10, 6, 4, 2, 5, 8, 1, 9, 3}));

    keys = Listed<Wm192::Text_list>(texts), pos = Positions(10);
    Wm192::Shel2str(10, keys, pos);
    EXPECT_EQ(Head(keys, 10), (std::vector<std::string>{"c", "b", "b", "abc", "ab", "a", "a", "B", "A", ""}));
    EXPECT_EQ(Head(pos, 10), (std::vector<int16_t>{3, 1, 9, 8, 5, 4, 2, 6, 10, 7}));

    // Codes above 127 sort after the ASCII letters; long texts move whole.
    Wm192::Long_text_list longs =
        Listed<Wm192::Long_text_list>(std::vector<std::string>{std::string(250, 'z'), "\xC3\xA9", "e"});
    pos = Positions(3);
    Wm192::Shel2strx250(3, longs, pos);
    // The byte C3 counts as 195, above 'z' at 122. Compared as a signed char it would be negative
    // and come first.
    EXPECT_EQ(Head(longs, 3), (std::vector<std::string>{"e", std::string(250, 'z'), "\xC3\xA9"}));
    EXPECT_EQ(Head(pos, 3), (std::vector<int16_t>{3, 1, 2}));
}

TEST(ShellSort, OnlyTheFirstNPositionsTakePart)
{
    Int16_list keys = Listed<Int16_list>(kDigits), pos = Positions(10);
    Wm192::Shel2x(4, keys, pos);
    // Only 3, 1, 4, 1 are sorted; the entries from the fifth on stay as they were, though a
    // smaller 2 is among them.
    EXPECT_EQ(Head(keys, 10), (std::vector<int16_t>{1, 1, 3, 4, 5, 9, 2, 6, 5, 3}));
    // Index 0 is no part of the sorted range and keeps its zero.
    EXPECT_EQ(keys[0], 0);

    // One entry needs no sorting, and zero or a negative count must change nothing.
    for (int32_t n : {1, 0, -5}) {
        keys = Listed<Int16_list>(kDigits), pos = Positions(10);
        Wm192::Shel2(n, keys, pos);
        EXPECT_EQ(keys, Listed<Int16_list>(kDigits));
        EXPECT_EQ(pos, Positions(10));
    }

    // A count beyond the list is held to its length.
    Wm192::Long_text_list longs{};
    // Empty texts sort before "a", so it already stands where it belongs and has to stay there.
    longs[40] = "a";
    pos = Positions(40);
    Wm192::Shel2strx250(100, longs, pos);
    EXPECT_EQ(longs[1], "");
    EXPECT_EQ(longs[40], "a");
}

}  // namespace
