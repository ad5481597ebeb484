/*
 * Checks arrays of sets that share one size, and a compact form that keeps each set as a row of
 * words. In an array, assignment cuts a set to the array's size, while inserting a larger set can
 * raise the size for all of them. Shrinking hides sets that must come back empty when the array
 * grows again. Rows are compared with ordinary sets holding the same members, so the set class
 * serves as the reference for every operation.
 */
#include "vrTestSupport.h"

#include "vrSetArray.h"

TEST(vrSetArray, SetsKeepTheArraysSize)
{
    vrSetArray arr(3, 64);
    vrSet big(300);
    big.SetMem(5);
    big.SetMem(63);
    big.SetMem(64);
    big.SetMem(299);
    // The array's size wins over that of the assigned set: 64 and 299 do not fit in 64, so only 5
    // and 63 arrive and the highest member becomes 63.
    arr[1] = big;
    EXPECT_EQ(64, arr[1].Size());
    EXPECT_EQ("5,63", arr[1].SetToText());
    EXPECT_EQ(63, arr[1].LastMem());
    EXPECT_EQ(1, arr.LocateElement(63));
    EXPECT_EQ(-1, arr.LocateElement(64));
}

TEST(vrSetArray, ResizeBringsBackEmptySets)
{
    vrSetArray arr(3, 100);
    arr[2].SetMem(7);
    // The -1 leaves the set size at 100. Set 2 still held member 7 when it was cut off, and
    // growing back must not bring that member with it.
    arr.Resize(1, -1, true);
    arr.Resize(5, -1, true);
    EXPECT_EQ(5, arr.Count());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(100, arr[i].Size());
        EXPECT_TRUE(arr[i].IsEmpty());
    }
    EXPECT_TRUE(arr.IsEmpty());
    // A count above the limit and a negative set size are both refused before the array changes,
    // so five sets remain.
    ExpectIllegalSize([&] { arr.Resize(20001, -1, true); });
    ExpectIllegalSize([&] { arr.Resize(2, -5, true); });
    EXPECT_EQ(5, arr.Count());
    // Reading past the count yields an empty set rather than an error.
    EXPECT_TRUE(arr[99].IsEmpty());
}

// Appending: at the end of the counted sets (also after the array shrank and kept its sets),
// with the array's fixed size.
TEST(vrSetArray, AppendedSetsKeepTheArraysSize)
{
    vrSetArray arr(3, 10);
    arr[2].SetMem(7);
    arr.Resize(1, -1, true);
    // Only one set is counted at this point, so position 5 lies past the end and the new set lands
    // at index 1.
    arr.Insert(5, MakeSet(10, {3}));
    ASSERT_EQ(2, arr.Count());
    EXPECT_EQ("3", arr[1].SetToText());
    arr.Insert(2, MakeSet(10, {4}));
    ASSERT_EQ(3, arr.Count());
    EXPECT_EQ("4", arr[2].SetToText());
    // An appended set obeys the same cut as the first ones: 250 is dropped because the size is 10.
    arr[2] = MakeSet(300, {9, 250});
    EXPECT_EQ(10, arr[2].Size());
    EXPECT_EQ("9", arr[2].SetToText());
}

TEST(vrSetArray, InsertUnionCopyAndDump)
{
    vrSetArray arr(2, 10);
    arr[0].SetMem(1);
    arr[1].SetMem(2);
    // The inserted set needs size 50, so its neighbours grow from 10 to 50 as well, and the old
    // set 1 moves to index 2.
    arr.Insert(1, MakeSet(50, {40}));
    EXPECT_EQ(3, arr.Count());
    EXPECT_EQ(50, arr.SetSize());
    EXPECT_EQ(50, arr[0].Size());
    EXPECT_EQ("40", arr[1].SetToText());
    EXPECT_EQ("1,2,40", arr.UnionOfSets().SetToText());
    // The argument selects sets by index. Sets 0 and 1 contribute 1 and 40; index 9 is past the
    // count and is ignored.
    EXPECT_EQ("1,40", arr.UnionOfSets(MakeSet(-1, {0, 1, 9})).SetToText());

    vrSetArray copy(arr);
    EXPECT_EQ(3, copy.Count());
    EXPECT_TRUE(copy[2] == arr[2]);
    copy[0] = MakeSet(300, {49, 250});
    EXPECT_EQ(50, copy[0].Size());

    vrSetArray other;
    // Swapping with a fresh array leaves copy with no sets and moves all three over.
    other.swap(copy);
    EXPECT_EQ(0, copy.Count());
    EXPECT_EQ(3, other.Count());
    other.FreeSets();
    EXPECT_EQ(0, other.SetSize());

    CaptureVrOut out;
    arr.Dump();
    arr.Dump("%d sets", "#%d ");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
    arr.Dump("");
#pragma GCC diagnostic pop
    EXPECT_EQ("There are 3 sets in the set array:\n"
              "   0: 1\n   1: 40\n   2: 2\n"
              "3 sets\n#0 1\n#1 40\n#2 2\n"
              "   0: 1\n   1: 40\n   2: 2\n",
              out.Text());
}

// A row kept as words answers every question as the set it holds, and the set algebra reads it in
// place with the results a set of those members gives.
TEST(vrSetRows, RowsAnswerAsTheSetsTheyHold)
{
    // The members sit on both sides of the boundary between two 32-bit words, at 31 and 32, and at
    // the last valid index, 39.
    vrSetRows rows(3, 40);
    for (int m : {0, 31, 32, 39})
        rows.SetMem(1, m);
    rows.AddMembers(2, MakeSet(60, {3, 39, 40, 59}));  // members past the row's size are left out
    // Member 40 equals the row size, so it is ignored: the row neither grows nor throws.
    rows.SetMem(0, 40);
    EXPECT_TRUE(rows[0].IsEmpty());
    const vrSet one = MakeSet(40, {0, 31, 32, 39});
    EXPECT_EQ(one, rows[1].ToSet());
    EXPECT_EQ(40, rows[1].ToSet().Size());
    EXPECT_EQ(MakeSet(40, {3, 39}), rows[2]);
    EXPECT_EQ(4, rows[1].Count());
    EXPECT_EQ(39, rows[1].LastMem());
    EXPECT_EQ(32, rows[1].NextMem(31));
    EXPECT_FALSE(rows[1].IsMem(40));
    EXPECT_TRUE(rows[1] == vrSetRow(one));
    EXPECT_FALSE(rows[1] == rows[2]);
    // Outside the rows: an empty row of the default size.
    EXPECT_TRUE(rows[3].IsEmpty());
    EXPECT_EQ(vrSet::m_defaultSize, rows[-1].ToSet().Size());

    // The operands cover an empty set, a partial overlap, a set larger than the rows with member
    // 65 beyond them, a set smaller than the rows, and one equal to row 1.
    const vrSet others[] = {MakeSet(40, {}), MakeSet(40, {31}), MakeSet(70, {3, 39, 65}), MakeSet(20, {0, 3}),
                            MakeSet(40, {0, 31, 32, 39})};
    for (const vrSet& s : others)
        for (int r : {0, 1, 2}) {
            // The row is turned into a set once, and each operation is then done both ways and
            // compared.
            const vrSet set = rows[r].ToSet();
            vrSet sum = s, rest = s;
            sum += rows[r];
            rest -= rows[r];
            EXPECT_EQ(s + set, sum) << s.SetToText() << " row " << r;
            // Checked separately because equality of sets ignores their sizes.
            EXPECT_EQ((s + set).Size(), sum.Size()) << s.SetToText() << " row " << r;
            EXPECT_EQ(s - set, rest) << s.SetToText() << " row " << r;
            EXPECT_EQ(set - s, rows[r] - s) << s.SetToText() << " row " << r;
            EXPECT_EQ(set & s, rows[r] & s) << s.SetToText() << " row " << r;
            EXPECT_EQ(s.Contains(set), s.Contains(rows[r])) << s.SetToText() << " row " << r;
            EXPECT_EQ(set.Contains(s), rows[r].Contains(s)) << s.SetToText() << " row " << r;
            EXPECT_EQ(s.Intersects(set), rows[r].Intersects(s)) << s.SetToText() << " row " << r;
            EXPECT_EQ(s.IntersectionSize(set), rows[r].IntersectionSize(s)) << s.SetToText() << " row " << r;
        }
}

TEST(vrSetRows, RefusesSizesPastTheLimit)
{
    // Both ends of the range are tried, first as the size of a row and then as the number of rows.
    for (int size : {-1, vrSet::MaxSize() + 1}) {
        ThrownError e = CatchVrErr([&] { vrSetRows rows(2, size); });
        EXPECT_EQ(2210, e.code) << size;
        e = CatchVrErr([&] { vrSetRows rows(size, 2); });
        EXPECT_EQ(2210, e.code) << size;
    }
}
