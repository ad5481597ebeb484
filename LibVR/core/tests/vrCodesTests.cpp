/*
 * Pins the texts and single characters produced for charges, radicals, isotopes, bonds and stereo
 * marks, and the names that flag words give their bits. The first test collects calls and expected
 * results in one table and compares them in a loop; the second goes through the code name maps of
 * atoms, bonds and molecules.
 */
#include "vrTestSupport.h"

#include "qkCodeNamesMap.h"
#include "vrCodes.h"
#include "vrFlags.h"

#include <string>

TEST(vrCodes, TextsOfCodes)
{
    // Single characters are wrapped into strings so that they share the table with the longer
    // texts. The rows dwell on the edges: a charge of one loses its digit, zero gives a blank, two
    // special charge codes give letters, and codes outside a range give a question mark or, for
    // reaction centres, the bare number in brackets.
    struct Case {
        std::string got;
        std::string expected;
    } cases[] = {
        {vrChargeString(2), "+2"},
        {vrChargeString(-3), "-3"},
        {vrChargeString(0), " "},
        {vrChargeString(1), "+"},
        {vrChargeString(-1), "-"},
        {vrChargeString(kvrFlexibleCharge), "F"},
        {vrChargeString(kvrAnyCharge), "W"},
        {std::string(1, vrRadicalTypeChar(7)), "3"},
        {std::string(1, vrRadicalTypeChar(1)), "*"},
        {std::string(1, vrRadicalTypeChar(2)), "1"},
        {std::string(1, vrStereoGChar(2, true)), "d"},
        {std::string(1, vrStereoGChar(2, false)), "D"},
        {std::string(1, vrStereoGChar(6, true)), "w"},
        {std::string(1, vrStereoGChar(4, true)), "H"},
        {std::string(1, vrStereoGChar(0, false)), " "},
        {std::string(1, vrStereoGChar(10, false)), "?"},
        {vrStereoGString(1, -1), "UP"},
        {vrStereoGString(6, 1), "wedgehollow"},
        {vrStereoGString(2, 0), "Down"},
        {vrStereoGString(4, 1), "RectangHash"},
        {vrStereoGString(4, -1), "RectangHash"},
        {vrStereoGString(-1, 0), "?"},
        {vrRxnCenterMarkString(9), "<RxnCenterTypes 9>"},
        {vrRxnCenterMarkString(2), "made/broken"},
        {vrRxnCenterMarkString(0), "<none>"},
        {vrIsotopeTypeString(3, true), "E"},
        {vrIsotopeTypeString(5, true), "NN"},
        {vrIsotopeTypeString(5, false), "Nonnatural"},
        {vrIsotopeTypeString(9, false), "?"},
        {std::string(1, vrIsotopeTypeChar(5)), "T"},
        {std::string(1, vrIsotopeTypeChar(4)), "D"},
        {std::string(1, vrBondTypeChar(5, true)), "<"},
        {std::string(1, vrBondTypeChar(5, false)), ">"},
        {std::string(1, vrBondTypeChar(3, true)), "#"},
        {std::string(1, vrBondTypeChar(8, false)), "?"},
        {vrBondTypeString(5, true), "Dative<"},
        {vrBondTypeString(0, false), "Any"},
        {vrBondTypeString(-2, false), "?"},
        {vrStereoChars(4), "<unperceived>"},
        {vrStereoChars(5), "?"},
        {std::string(1, vrStereoChar(4)), "X"},
        {vrStereoNgString(3), "<unspecified>"},
        {std::string(1, vrStereoNgChar(4)), "?"},
        {vrRxnStereoString(0), ""},
        {vrRxnStereoString(1), "Inversion"},
        {vrRxnStereoString(3), "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got);

    // Just a set with exactly one member takes the singular; an empty set gets the ending as well.
    EXPECT_STREQ("", Plural(MakeSet(10, {4}), "s"));
    EXPECT_STREQ("s", Plural(MakeSet(10, {}), "s"));
    EXPECT_STREQ("s", Plural(MakeSet(10, {1, 2}), "s"));
}

TEST(vrCodes, FlagWordsNameTheirBits)
{
    EXPECT_EQ("Highlighted,Colored", vrAtomFlags::GetCodeNames().GetFlagsText(0x102, nullptr));
    // 0x1C000 has three bits set (0x10000, 0x8000 and 0x4000) but yields two names, so names and
    // bits do not match one to one.
    EXPECT_EQ("RxnStereo,CombiActiveSite", vrAtomFlags::GetCodeNames().GetFlagsText(0x1C000, nullptr));
    EXPECT_EQ("Colored,MstSymIncapable", vrBondFlags::GetCodeNames().GetFlagsText(0x8080, nullptr));
    EXPECT_EQ("Chiral,Normalized", vrMolFlags::GetCodeNames().GetFlagsText(0x2100, nullptr));
    // A value without a name is spelled out with its number instead of giving an empty text.
    EXPECT_EQ("<mol flags 1>", vrMolFlags::GetCodeNames().GetText(1));
}
