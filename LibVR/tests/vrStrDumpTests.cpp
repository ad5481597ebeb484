/*
 * Pins the exact texts and hash values produced by the dump helpers: number formatting, a string
 * hash, the one-time table explanation, and query atom and bond descriptions in long and short
 * form. The cases build small query objects by hand and compare whole strings, so a changed space
 * or bracket fails them.
 */
#include "vrStrDump.h"

#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(StrDumpTest, FloatTexts)
{
    // Whole numbers keep their point, 100000 and 0.00001 switch to an exponent with two decimals,
    // and 1e-11 comes out as zero.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100000, "1.00E+5"}, {0.25, "0.25"}, {2, "2."}, {0, "0."}, {1.5, "1.5"},
        {-12.5, "-12.5"},   {10000, "10000."}, {0.00001, "1.00E-5"}, {1e-11, "0."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FloatStringWithoutTrailingZeroes(c.value)) << c.value;
}

TEST(StrDumpTest, RotatingXorHash)
{
    EXPECT_EQ(0x840C4062u, vrHash32_RotatingXOR("abc", 3, 0));
    // A nonzero last argument reduces the hash: 0x840C4062 modulo 0x10000 leaves 0x4062. Zero
    // leaves it whole.
    EXPECT_EQ(0x4062u, vrHash32_RotatingXOR("abc", 3, 0x10000));
    EXPECT_EQ(0x64636261u, vrHash32_RotatingXOR("abcd", 4, 0));
    EXPECT_EQ(0u, vrHash32_RotatingXOR("abcd", 0, 0));
    // Words are read little-endian whatever the alignment.
    const char shifted[] = "xabcd";
    EXPECT_EQ(0x64636261u, vrHash32_RotatingXOR(shifted + 1, 4, 0));
}

TEST(StrDumpTest, ExplanationOncePerProcess)
{
    CaptureVrOut out;
    // Level 0 succeeds without printing and does not use up the one showing, as the call with 4
    // still prints.
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(0));
    EXPECT_EQ("", out.Text());
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(4));
    const std::string first = out.Text();
    EXPECT_EQ(0u, first.find("Explanation of the following table:\n"));
    EXPECT_NE(std::string::npos, first.find("\n\t\t<space><bd order><at#>("));
    EXPECT_EQ("stereo\n\n", first.substr(first.size() - 8));
    EXPECT_TRUE(vrStrDump_ShowMasterHeader(4));
    EXPECT_EQ(first, out.Text());

    // The switch is global, so it is put back for the tests that follow.
    gvrStrDump_Disabled = true;
    EXPECT_FALSE(vrStrDump_ShowMasterHeader(4));
    gvrStrDump_Disabled = false;
}

TEST(StrDumpTest, QueryAtomTexts)
{
    vrEnsureElementTable();
    vrQueryAtom ring(6);
    ring.SetRingBondCount(2, 2);
    EXPECT_EQ("<Ring bond count = 2-2(simple ring)>", vrDescribeQueryAtom(ring, false, true));
    EXPECT_EQ("<R2-2>", vrDescribeQueryAtom(ring, true, true));
    EXPECT_EQ("", vrDescribeQueryAtom(vrQueryAtom(6), false, true));

    vrQueryAtom list(221);
    vrSet types(vrQueryAtom::kFlexTypeSize);
    types.SetMem(7);
    types.SetMem(8);
    list.SetFlexType(types);
    list.SetRepeatCount(1, 3);
    list.SetUnsaturation(vrQueryAtom::kUnsatAromatic);
    list.SetHCount(0, 1);
    list.SetSubstituentCount(2, 2);
    list.SetSubstituentCountKind(vrQueryAtom::kSubstUpTo);
    // Members 7 and 8 of the flex type print as the element symbols N and O.
    EXPECT_EQ("<Elms = N,O><Link node range = 1-3><Unsat = Arom><Impl_H range = 0-1><Substit count = 2-2/Up To>",
              vrDescribeQueryAtom(list, false, true));
    EXPECT_EQ("<E N,O><Unsat Arom><Impl_H 0-1><#Sub= 2-2/Up To>", vrDescribeQueryAtom(list, true, false));
}

TEST(StrDumpTest, QueryBondTexts)
{
    vrQueryBond any;
    any.SetCode(0);
    EXPECT_EQ("{W}", vrDescribeQueryBond(any, true));
    any.SetTopology(vrQueryBond::kTopologyRing);
    EXPECT_EQ("{Any} <topology = Ring>", vrDescribeQueryBond(any, false));

    vrQueryBond list;
    list.SetCode(7);
    vrSet orders(8);
    orders.SetMem(1);
    orders.SetMem(2);
    list.SetFlexType(orders);
    EXPECT_EQ("{-=}", vrDescribeQueryBond(list, true));
    // The flex type is still set, but with code 1 no bond text appears, only the topology.
    list.SetCode(1);
    list.SetTopology(vrQueryBond::kTopologyChain);
    EXPECT_EQ("<Chain>", vrDescribeQueryBond(list, true));
}

} // namespace
