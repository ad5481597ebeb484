/*
 * Checks the set of small non-negative integers on which the other classes build. It is a bitmap
 * with a size, kept inside the object up to 256 members and on the heap beyond. The tests cover
 * growth and limits, walks, algebra, ordering, ranges, shifts, copies, and byte and text forms.
 * Many of them ask for the highest member or the count after a change, because both must stay
 * right when bits disappear. Indices at the edges of 32-bit words are used throughout, where
 * mistakes in masks and word counts would show.
 */
#include "vrTestSupport.h"

#include "vrSet.h"

#include <map>
#include <vector>

namespace {

// Gives the members in ascending order, so tests can compare contents regardless of set size.
std::vector<int> SetMembers(const vrSet& s)
{
    std::vector<int> v;
    vrSetToVector(s, v);
    return v;
}

}  // namespace

TEST(vrSet, StorageInlineUpTo256AndOnTheHeapBeyond)
{
    vrSet d;
    EXPECT_EQ(256, d.Size());
    EXPECT_TRUE(d.UsesInlineStorage());
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(0, d.Count());

    vrSet big(257);
    EXPECT_FALSE(big.UsesInlineStorage());
    // 257 bits need nine 32-bit words, since eight hold only 256.
    EXPECT_EQ(9, big.CapacityWords());

    vrSet grown = MakeSet(-1, {3, 100});
    // Setting a member past the end grows the set to just hold it, 300 + 1 = 301, and the earlier
    // members survive the move to the heap.
    grown.SetMem(300);
    EXPECT_EQ(301, grown.Size());
    EXPECT_FALSE(grown.UsesInlineStorage());
    EXPECT_EQ((std::vector<int>{3, 100, 300}), SetMembers(grown));

    EXPECT_EQ(0, vrSet::kNullSet.Size());
    EXPECT_TRUE(vrSet::kNullSet.IsEmpty());
}

TEST(vrSet, IllegalSizesThrowAndLeaveTheSetAlone)
{
    ExpectIllegalSize([] { vrSet s(20001); });
    ExpectIllegalSize([] { vrSet s(-2); });
    vrSet s = MakeSet(40, {1, 39});
    ExpectIllegalSize([&] { s.Resize(-1); });
    ExpectIllegalSize([&] { s.Resize(20001); });
    // Member 20000 would need size 20001, so it is refused even though the number itself equals
    // the maximum size.
    ExpectIllegalSize([&] { s.SetMem(20000); });
    EXPECT_EQ(40, s.Size());
    EXPECT_EQ((std::vector<int>{1, 39}), SetMembers(s));
    vrSet max(20000);
    max.SetMem(19999);
    EXPECT_EQ(19999, max.LastMem());
}

TEST(vrSet, RaisedMaximumHoldsForItsSpanAndIsRestoredOnEveryExit)
{
    // Some lambdas below use this without capturing it, which the language allows only while it is
    // a const integer with a constant initializer.
    const int kDefault = vrSet::m_limitOnSetAccess;
    ASSERT_EQ(kDefault, vrSet::MaxSize());
    vrSet leftover;
    {
        const vrSet::MaxSizeRaise raise(50000);
        EXPECT_EQ(50000, vrSet::MaxSize());
        vrSet big(40000);
        // The set was made for 40000 and grows to 50000 here, the most the raised limit allows.
        big.SetMem(49999);
        EXPECT_EQ(49999, big.LastMem());
        const vrSet copy = big;
        EXPECT_EQ(50000, copy.Size());
        ExpectIllegalSize([&] { big.SetMem(50000); });
        {
            // A smaller raise inside changes nothing; a larger one holds until it ends.
            const vrSet::MaxSizeRaise smaller(30000);
            EXPECT_EQ(50000, vrSet::MaxSize());
            const vrSet::MaxSizeRaise larger(60000);
            EXPECT_EQ(60000, vrSet::MaxSize());
        }
        EXPECT_EQ(50000, vrSet::MaxSize());
        // Moved while the span is still open, so the oversized set lives on after the limit has
        // dropped.
        leftover = std::move(big);
    }
    EXPECT_EQ(kDefault, vrSet::MaxSize());
    ExpectIllegalSize([] { vrSet s(kDefault + 1); });
    // A set left over from the span keeps its members, but is not copied beyond the maximum.
    EXPECT_EQ(49999, leftover.LastMem());
    ExpectIllegalSize([&] { vrSet copy(leftover); });

    // An exception that leaves the span restores the maximum too.
    ExpectIllegalSize([] {
        const vrSet::MaxSizeRaise raise(100000);
        vrSet s(90000);
        // Needs 100001 and throws inside the span; unwinding destroys the raise object, which
        // restores the limit.
        s.SetMem(100000);
    });
    EXPECT_EQ(kDefault, vrSet::MaxSize());

    // Nothing beyond what a set can address: refused before anything changes.
    ExpectIllegalSize([] { vrSet::MaxSizeRaise raise(static_cast<long long>(vrSet::kMaxElement) + 2); });
    EXPECT_EQ(kDefault, vrSet::MaxSize());
    {
        const vrSet::MaxSizeRaise whole(static_cast<long long>(vrSet::kMaxElement) + 1);
        EXPECT_EQ(vrSet::kMaxElement + 1, vrSet::MaxSize());
        vrSet s;
        ExpectIllegalSize([&] { s.SetMem(vrSet::kMaxElement + 1); });
    }
    EXPECT_EQ(kDefault, vrSet::MaxSize());
}

TEST(vrSet, NegativeIndexOtherThanMinusOneIsAMemoryOverflow)
{
    vrSet s;
    // Index -1 is accepted as no member: nothing is set and 0 is returned. Lower values throw.
    EXPECT_EQ(0, s.SetMem(-1));
    EXPECT_TRUE(s.IsEmpty());
    ThrownError e = CatchVrErr([&] { s.SetMem(-2); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(2001, e.code);
    EXPECT_EQ(3, e.severity);
    EXPECT_EQ("Memory overflow (in sets)", e.text);
}

TEST(vrSet, KnownCountStaysExactWhenNothingChanges)
{
    vrSet s = MakeSet(64, {5, 40});
    // Counting first matters: the next two writes change no membership, so a count already known
    // must not move.
    ASSERT_EQ(2, s.Count());
    s.SetMem(5);
    s.SetMem(7, false);
    EXPECT_EQ(2, s.Count());
    // Clears the highest member, so LastMem has to find the next lower one, 5.
    s.SetMem(40, false);
    EXPECT_EQ(1, s.Count());
    EXPECT_EQ(5, s.LastMem());
    s.SetMem(5, false);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(-1, s.LastMem());
}

TEST(vrSet, WalksAndTheirEnds)
{
    vrSet empty(10);
    // For NextMem and PrevMem, -1 means start from the respective end; as a result it means there
    // is nothing left.
    EXPECT_EQ(-1, empty.NextMem(-1));
    EXPECT_EQ(-1, empty.PrevMem(-1));
    EXPECT_EQ(-1, empty.FindNthSetBit(1));

    // The members include both sides of a word boundary, the first bit of a later word and the
    // last valid index.
    vrSet s = MakeSet(300, {0, 31, 32, 64, 299});
    EXPECT_EQ(-1, s.NextMem(299));
    EXPECT_EQ(-1, s.PrevMem(0));
    // The position counts from 1, so 0 finds nothing, 5 finds the last of the five members and 6
    // is too many.
    EXPECT_EQ(-1, s.FindNthSetBit(0));
    EXPECT_EQ(0, s.NextMem(-1));
    EXPECT_EQ(31, s.NextMem(0));
    EXPECT_EQ(32, s.NextMem(31));
    EXPECT_EQ(299, s.NextMem(64));
    EXPECT_EQ(299, s.PrevMem(-1));
    EXPECT_EQ(64, s.PrevMem(299));
    EXPECT_EQ(31, s.PrevMem(32));
    // A start beyond the size is allowed and gives the highest member.
    EXPECT_EQ(299, s.PrevMem(5000));
    EXPECT_EQ(64, s.FindNthSetBit(4));
    EXPECT_EQ(299, s.FindNthSetBit(5));
    EXPECT_EQ(-1, s.FindNthSetBit(6));
    EXPECT_EQ(1, s.FirstClearMem(0));
    // 31 and 32 are both members, so the first gap is 33. From 299 no index is left below the size
    // and the answer is -1.
    EXPECT_EQ(33, s.FirstClearMem(31));
    EXPECT_EQ(-1, s.FirstClearMem(299));
    EXPECT_FALSE(s.IsMem(-1));
    EXPECT_FALSE(s.IsMem(300));
    int a, b, c, d;
    s.Bits1234(a, b, c, d);
    EXPECT_EQ((std::vector<int>{0, 31, 32, 64}), (std::vector<int>{a, b, c, d}));
    // With fewer than four members the remaining outputs are set to -1, so the caller's old values
    // do not linger.
    MakeSet(10, {2}).Bits1234(a, b, c, d);
    EXPECT_EQ((std::vector<int>{2, -1, -1, -1}), (std::vector<int>{a, b, c, d}));
}

TEST(vrSet, EqualityIgnoresSizeAndComplementStaysBelowIt)
{
    vrSet a(10), b(300);
    a.FillRange(0, 4);
    b.FillRange(0, 4);
    EXPECT_TRUE(a == b);
    b.SetMem(200);
    EXPECT_FALSE(a == b);

    vrSet c = MakeSet(33, {0});
    // Only indices below the size are flipped: 1 to 32 become members, and the unused bits of the
    // second word must stay clear or the count would exceed 32.
    vrSet n = ~c;
    EXPECT_EQ(33, n.Size());
    EXPECT_EQ(32, n.Count());
    EXPECT_EQ(1, n.NextMem(-1));
    EXPECT_EQ(32, n.LastMem());
    EXPECT_TRUE(n.IsFilled() == false);
    EXPECT_TRUE((n + c).IsFilled());
}

// Counting takes the words in pairs: the highest word may end a pair or stand alone, inline
// or on the heap, and every bit of a word counts.
TEST(vrSet, CountsOverEveryWordBoundary)
{
    for (int top : {0, 31, 32, 63, 64, 95, 255, 256, 287, 288, 1000}) {
        vrSet s(top + 1), other(top + 1);
        int expected = 0, common = 0;
        for (int i = 0; i <= top; i += 3) {
            s.SetMem(i);
            ++expected;
            // The second set receives the multiples of 6, all of which are also in the first, so
            // common is the size of the intersection.
            if (i % 2 == 0) {
                other.SetMem(i);
                ++common;
            }
        }
        // The top member is added whatever its value and counted only if the loop did not already
        // set it. For top 31 the loop sets 11 members and this makes 12.
        s.SetMem(top);
        if (top % 3 != 0)
            ++expected;
        EXPECT_EQ(expected, s.CountTotalBits()) << top;
        EXPECT_EQ(common, s.IntersectionSize(other)) << top;
        s.Fill(top + 1);
        EXPECT_EQ(top + 1, s.CountTotalBits()) << top;
    }
}

TEST(vrSet, Algebra)
{
    vrSet a = MakeSet(64, {1, 2, 40});
    vrSet b = MakeSet(300, {2, 40, 250});
    // The sum takes the larger size, 300, while the intersection further down keeps 64, so callers
    // cannot assume one size for every result.
    vrSet u = a + b;
    EXPECT_EQ(300, u.Size());
    EXPECT_EQ((std::vector<int>{1, 2, 40, 250}), SetMembers(u));
    EXPECT_EQ(SetMembers(u), SetMembers(a | b));
    EXPECT_EQ((std::vector<int>{2, 40}), SetMembers(a & b));
    EXPECT_EQ(64, (a & b).Size());
    EXPECT_EQ((std::vector<int>{1}), SetMembers(a - b));
    EXPECT_EQ((std::vector<int>{250}), SetMembers(b - a));
    EXPECT_EQ((std::vector<int>{1, 250}), SetMembers(a ^ b));
    // The left set has size 10, yet 40 and 250 must not be lost.
    EXPECT_EQ((std::vector<int>{2, 40, 250}), SetMembers(vrSet(10) ^ b));
    EXPECT_TRUE(u.Contains(a));
    EXPECT_FALSE(a.Contains(b));
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_EQ(2, a.IntersectionSize(b));
    EXPECT_FALSE(MakeSet(64, {1}).Intersects(b));

    // Removing the top members brings the highest word down, so LastMem stays sound.
    vrSet c = MakeSet(300, {3, 290});
    c -= MakeSet(300, {290});
    EXPECT_EQ(3, c.LastMem());
    // The two sets share no member, so the result is empty although both had bits in the first
    // word.
    c &= MakeSet(300, {4});
    EXPECT_TRUE(c.IsEmpty());
}

TEST(vrSet, Ordering)
{
    vrSet a = MakeSet(10, {1, 2}), b = MakeSet(10, {1, 2, 3}), c = MakeSet(10, {1, 3});
    // Members are compared in ascending order: a set that is the beginning of another comes first,
    // and 1,2,3 comes before 1,3 because 2 is less than 3.
    EXPECT_LT(vrSet::CompareLexicographically(a, b), 0);
    EXPECT_LT(vrSet::CompareLexicographically(b, c), 0);
    EXPECT_LT(vrSet::CompareLexicographically(a, c), 0);
    EXPECT_GT(vrSet::CompareLexicographically(b, a), 0);
    EXPECT_EQ(0, vrSet::CompareLexicographically(a, MakeSet(300, {1, 2})));
    EXPECT_LT(vrSet::CompareLexicographically(vrSet(5), a), 0);

    EXPECT_LT(vrSet::CompareFast(a, MakeSet(64, {33})), 0);
    EXPECT_EQ(0, vrSet::CompareFast(a, MakeSet(300, {1, 2})));
    // Swapping the arguments must exactly negate the result; which of the two comes first is left
    // open here.
    EXPECT_EQ(-vrSet::CompareFast(a, c), vrSet::CompareFast(c, a));
}

TEST(vrSet, ResizeGrowsShrinksAndFills)
{
    vrSet s = MakeSet(40, {1, 35});
    // Only the new indices 40 to 99 are filled, which adds 60 members; the gap at 36 stays.
    s.Resize(100, true);
    EXPECT_EQ(100, s.Size());
    EXPECT_EQ(2 + 60, s.Count());
    EXPECT_TRUE(s.IsMem(40) && s.IsMem(99) && !s.IsMem(36));
    s.Resize(36);
    EXPECT_EQ((std::vector<int>{1, 35}), SetMembers(s));
    EXPECT_EQ(35, s.LastMem());
    s.Resize(20);
    EXPECT_EQ((std::vector<int>{1}), SetMembers(s));
    s.Resize(0);
    EXPECT_TRUE(s.IsEmpty());
    // With size 0 there is no index to miss, so the set counts as empty and as filled at once.
    EXPECT_TRUE(s.IsFilled());

    vrSet heap(1000);
    heap.SetMem(999);
    // Member 999 must disappear although its word is still allocated; the 32 words for 1000 bits
    // remain.
    heap.Resize(10);
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_EQ(32, heap.CapacityWords());  // shrinking keeps the buffer

    vrSet f;
    // Fill with a size also sets that size: the set starts at 256 and ends up filled with 40
    // members.
    f.Fill(40);
    EXPECT_EQ(40, f.Count());
    EXPECT_TRUE(f.IsFilled());
    EXPECT_EQ(39, f.LastMem());
    f.EmptyAndResize(5);
    EXPECT_TRUE(f.IsEmpty());
    EXPECT_EQ(5, f.Size());
}

TEST(vrSet, Ranges)
{
    vrSet s(100);
    // Both ends belong to the range, so 30 to 70 gives 41 members.
    s.FillRange(30, 70);
    EXPECT_EQ(41, s.Count());
    s.ClearRange(31, 69);
    EXPECT_EQ((std::vector<int>{30, 70}), SetMembers(s));
    // A range whose start lies above its end changes nothing.
    s.FillRange(5, 3);
    EXPECT_EQ(2, s.Count());
    // Filling past the end grows the set to 121, whereas clearing leaves the size as it is unless
    // asked.
    s.FillRange(90, 120);
    EXPECT_EQ(121, s.Size());
    s.ClearBeyond(71, false);
    EXPECT_EQ(70, s.LastMem());
    s.FillRange(0, 100);
    // The flag also trims the size to just above the range, 20 + 1 = 21.
    s.ClearOutsideOfRange(10, 20, true);
    EXPECT_EQ(21, s.Size());
    EXPECT_EQ(11, s.Count());
    EXPECT_EQ(10, s.NextMem(-1));
}

TEST(vrSet, ShiftBits)
{
    vrSet s = MakeSet(64, {1, 5, 6, 9});
    // Members from 6 on move down by one: 6 becomes 5, replacing the old 5, and 9 becomes 8.
    // Member 1 lies below the start and stays.
    s.ShiftBits(-1, 6);  // close the gap left by a deleted index 5
    EXPECT_EQ((std::vector<int>{1, 5, 8}), SetMembers(s));
    s.ShiftBits(10, 5);
    EXPECT_EQ((std::vector<int>{1, 15, 18}), SetMembers(s));
    vrSet small = MakeSet(20, {19});
    // Moving 19 up by 5 would leave the set, so it grows by the same amount instead of losing the
    // member.
    small.ShiftBits(5, 0);
    EXPECT_EQ(25, small.Size());
    EXPECT_EQ((std::vector<int>{24}), SetMembers(small));
}

TEST(vrSet, CopiesAndMoves)
{
    vrSet big = MakeSet(5000, {7, 4999});
    vrSet copy(big);
    EXPECT_TRUE(copy == big);
    EXPECT_EQ(5000, copy.Size());
    vrSet moved(std::move(copy));
    EXPECT_EQ((std::vector<int>{7, 4999}), SetMembers(moved));
    vrSet target;
    target = moved;
    EXPECT_EQ(5000, target.Size());
    // Assignment takes over the size as well; nothing of the former 5000 remains.
    target = vrSet(3);
    EXPECT_EQ(3, target.Size());
    EXPECT_TRUE(target.IsEmpty());

    // A small set copied from a heap set does not use the heap.
    vrSet shrunk(1000);
    shrunk.Resize(10);
    shrunk.SetMem(3);
    vrSet small(shrunk);
    EXPECT_TRUE(small.UsesInlineStorage());
    EXPECT_EQ((std::vector<int>{3}), SetMembers(small));
}

TEST(vrSet, BuildersAndMaps)
{
    vrSet one = vrMakeSet(7);
    EXPECT_EQ(8, one.Size());
    EXPECT_EQ((std::vector<int>{7}), SetMembers(one));
    EXPECT_EQ((std::vector<int>{3, 400}), SetMembers(vrMakeSet(400, 3)));
    // -1 is skipped and the repeated 4 counts once.
    EXPECT_EQ((std::vector<int>{0, 4}), SetMembers(vrContainer_To_Set({4, -1, 0, 4})));

    vrSet s = MakeSet(10, {1, 2, 3});
    std::map<int, int> m{{1, 50}, {3, 0}};
    // Member 2 has no entry and is dropped. The result is just large enough for 50, hence size 51.
    vrSet mapped = vrApplyMapToSet(s, m);
    EXPECT_EQ((std::vector<int>{0, 50}), SetMembers(mapped));
    EXPECT_EQ(51, mapped.Size());
    std::vector<int> v{-1, 4, -1};
    // Here the index into the vector is the member: 1 gives 4, 2 gives -1 and is dropped, and 3
    // lies past the end of the vector.
    vrSet mv = vrApplyMapToSet(s, v, 20);
    EXPECT_EQ(20, mv.Size());
    EXPECT_EQ((std::vector<int>{4}), SetMembers(mv));
}

TEST(vrSet, LastMemRefusesABrokenRepresentation)
{
    // Only reachable by corrupting a set; the occupied-portion reader is the one outside door,
    // and it recomputes the highest word.
    vrSet s(64);
    const uint8_t bytes[] = {0x01, 0x00, 0x00, 0x00, 0x00};
    // The fifth byte belongs to the second word but has no bits, so the highest member must still
    // be found in the first.
    s.SerializeOccupiedPortion_In(bytes, 5);
    EXPECT_EQ(0, s.LastMem());
    EXPECT_EQ(1, s.Count());
}

TEST(vrSet, OccupiedPortionRoundTrip)
{
    vrSet s = MakeSet(-1, {0, 9});
    std::vector<uint8_t> bytes;
    s.SerializeOccupiedPortion_Out(bytes);
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0x02}), bytes);
    vrSet back(40);
    back.SetMem(39);
    // Reading replaces the contents, so the earlier member 39 is cleared although the two bytes do
    // not reach it.
    back.SerializeOccupiedPortion_In(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ((std::vector<int>{0, 9}), SetMembers(back));
    // The vector still holds the earlier bytes, and writing an empty set must clear them.
    vrSet().SerializeOccupiedPortion_Out(bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST(vrSet, OccupiedPortionRefusesBytesBeyondTheSet)
{
    vrSet s = MakeSet(10, {4});
    const uint8_t three[] = {0x01, 0x00, 0x01};
    // A size of 10 is covered by two bytes, so a third is refused even before its bits matter.
    ExpectIllegalSize([&] { s.SerializeOccupiedPortion_In(three, 3); });
    const uint8_t highBit[] = {0x01, 0x04};  // member 10 of a set of size 10
    ExpectIllegalSize([&] { s.SerializeOccupiedPortion_In(highBit, 2); });
    EXPECT_EQ((std::vector<int>{4}), SetMembers(s));
    const uint8_t ok[] = {0x01, 0x02};
    // 0x02 in the second byte is member 9, the highest that size 10 allows.
    s.SerializeOccupiedPortion_In(ok, 2);
    EXPECT_EQ((std::vector<int>{0, 9}), SetMembers(s));
}

TEST(vrSet, TextForms)
{
    // Three or more neighbours are joined with a dash, while a pair such as 5,6 is listed singly.
    EXPECT_EQ("1-3,5,6,8", MakeSet(-1, {1, 2, 3, 5, 6, 8}).SetToText());
    EXPECT_EQ("4", MakeSet(-1, {4}).SetToText());
    EXPECT_EQ("empty", vrSet().SetToText());
    EXPECT_EQ("0-299", [] {
        vrSet s(300);
        s.Fill();
        return s.SetToText();
    }());

    CaptureVrOut out;
    MakeSet(-1, {1, 2}).Dump("ab", 5);
    // Writes nothing for an empty set, not even the label; the expected text goes straight on to
    // 7.
    vrSet().WSNZ("never", 5);
    MakeSet(-1, {7}).WSNZ(nullptr, 0);
    vrOut << MakeSet(-1, {3, 4, 5});
    EXPECT_EQ("ab:    1,2\n7\n3-5", out.Text());
}

// Objects kept with a molecule point at these for the sets they leave empty: one set per size,
// empty, of that size, the same object on every request.
TEST(vrSet, EmptyOfSizeIsSharedPerSize)
{
    for (int size : {0, 7, 256, 300}) {
        const vrSet& s = vrSet::EmptyOfSize(size);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(size, s.Size());
        EXPECT_EQ(0, s.Count());
        // Compares addresses, not contents: a caller may keep a pointer to the shared set, so a
        // later request must not produce another one.
        EXPECT_EQ(&s, &vrSet::EmptyOfSize(size));
    }
    EXPECT_NE(&vrSet::EmptyOfSize(7), &vrSet::EmptyOfSize(8));
}
