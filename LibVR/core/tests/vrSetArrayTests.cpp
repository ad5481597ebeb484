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
    arr.Resize(1, -1, true);
    arr.Resize(5, -1, true);
    EXPECT_EQ(5, arr.Count());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(100, arr[i].Size());
        EXPECT_TRUE(arr[i].IsEmpty());
    }
    EXPECT_TRUE(arr.IsEmpty());
    ExpectIllegalSize([&] { arr.Resize(20001, -1, true); });
    ExpectIllegalSize([&] { arr.Resize(2, -5, true); });
    EXPECT_EQ(5, arr.Count());
    EXPECT_TRUE(arr[99].IsEmpty());
}

// Appending: at the end of the counted sets (also after the array shrank and kept its sets),
// with the array's fixed size.
TEST(vrSetArray, AppendedSetsKeepTheArraysSize)
{
    vrSetArray arr(3, 10);
    arr[2].SetMem(7);
    arr.Resize(1, -1, true);
    arr.Insert(5, MakeSet(10, {3}));
    ASSERT_EQ(2, arr.Count());
    EXPECT_EQ("3", arr[1].SetToText());
    arr.Insert(2, MakeSet(10, {4}));
    ASSERT_EQ(3, arr.Count());
    EXPECT_EQ("4", arr[2].SetToText());
    arr[2] = MakeSet(300, {9, 250});
    EXPECT_EQ(10, arr[2].Size());
    EXPECT_EQ("9", arr[2].SetToText());
}

TEST(vrSetArray, InsertUnionCopyAndDump)
{
    vrSetArray arr(2, 10);
    arr[0].SetMem(1);
    arr[1].SetMem(2);
    arr.Insert(1, MakeSet(50, {40}));
    EXPECT_EQ(3, arr.Count());
    EXPECT_EQ(50, arr.SetSize());
    EXPECT_EQ(50, arr[0].Size());
    EXPECT_EQ("40", arr[1].SetToText());
    EXPECT_EQ("1,2,40", arr.UnionOfSets().SetToText());
    EXPECT_EQ("1,40", arr.UnionOfSets(MakeSet(-1, {0, 1, 9})).SetToText());

    vrSetArray copy(arr);
    EXPECT_EQ(3, copy.Count());
    EXPECT_TRUE(copy[2] == arr[2]);
    copy[0] = MakeSet(300, {49, 250});
    EXPECT_EQ(50, copy[0].Size());

    vrSetArray other;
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
