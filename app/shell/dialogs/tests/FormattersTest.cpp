// The keystroke check of the number fields, the length formatter and the two transformers.
#include "ValueFormatters.h"

#include <gtest/gtest.h>

namespace {

// A refused text is handed back cleaned, a valid one leaves the output alone. From "-12.5.3x" the
// second point and the x always go, giving "-12.53". With a minimum of 0 the sign goes too, and
// without floats so does the first point, leaving "1253".
TEST(NumberFormatters, KeystrokesAreCleanedToANumberTheFieldAllows)
{
    struct Case {
        const char* typed;
        bool floats;
        double minimum;
        const char* left;  // null: valid as typed
    } cases[] = {
        {"-12.5.3x", true, -10, "-12.53"}, {"-12.5.3x", true, 0, "12.53"}, {"-12.5.3x", false, 0, "1253"},
        {"1-2", true, -1, "12"},           {"-3.25", true, -1, nullptr},   {"42", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ContinuouslyValidatingNumberFormatter formatter;
        formatter.allowsFloats = c.floats;
        formatter.minimum = c.minimum;
        // A marker no cleaning could produce, so a write to the output for a valid text shows up.
        std::string cleaned = "untouched";
        EXPECT_EQ(formatter.IsPartialStringValid(c.typed, &cleaned), c.left == nullptr);
        EXPECT_EQ(cleaned, c.left ? c.left : "untouched");
    }
    // An unset minimum counts as 0: no sign survives.
    ContinuouslyValidatingNumberFormatter unset;
    std::string cleaned;
    EXPECT_FALSE(unset.IsPartialStringValid("-5", &cleaned));
    EXPECT_EQ(cleaned, "5");
}

TEST(NumberFormatters, LengthFieldsKeepUnitLettersAndRefuseOutOfRangeLengths)
{
    DisplayUnitsFormatter formatter;
    std::string cleaned;
    EXPECT_TRUE(formatter.IsPartialStringValid("2.5 cm", &cleaned));
    // Both letters of "kg" are dropped but the space before them stays, hence the trailing blank
    // in "2.5 ".
    EXPECT_FALSE(formatter.IsPartialStringValid("2.5 kg", &cleaned));
    EXPECT_EQ(cleaned, "2.5 ");

    // Only a maximum: the unset minimum reads as 0, so a negative length is too small.
    formatter.maximum = 14400;
    // Lengths are held at 1440 to the inch, so the maximum of 14400 is 10 in. "1 in" gives 1440,
    // while "11 in" would be 15840 and is refused.
    double value = 0;
    EXPECT_FALSE(formatter.GetObjectValue("-1 in", &value, nullptr));
    EXPECT_TRUE(formatter.GetObjectValue("1 in", &value, nullptr));
    EXPECT_DOUBLE_EQ(value, 1440);
    EXPECT_FALSE(formatter.GetObjectValue("11 in", &value, nullptr));
    EXPECT_FALSE(formatter.GetObjectValue("wide", &value, nullptr));
}

TEST(ValueTransformers, PathsAndIndexesConvertBothWays)
{
    const ValueTransformer* url = ValueTransformerForName("PathToURLValueTransformer");
    const ValueTransformer* index = ValueTransformerForName("IndexToIndexSetTransformer");
    ASSERT_NE(url, nullptr);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(ValueTransformerForName("NoSuchTransformer"), nullptr);

    // The space becomes %20 and the ä its two UTF-8 bytes, %C3%A4; the slashes stay as they are.
    const ControlValue location = url->TransformedValue(std::string("/tmp/My Files/ä.zvx"));
    ASSERT_TRUE(std::holds_alternative<ControlURL>(location));
    EXPECT_EQ(std::get<ControlURL>(location).escaped, "/tmp/My%20Files/%C3%A4.zvx");
    EXPECT_EQ(url->ReverseTransformedValue(location), ControlValue(std::string("/tmp/My Files/ä.zvx")));
    // A number is no path, so the result is nil and not an error.
    EXPECT_TRUE(IsNil(url->TransformedValue(ControlNumber::Integer(3))));

    EXPECT_EQ(index->TransformedValue(ControlNumber::Integer(2)), ControlValue(ControlIndexSet{{2}}));
    EXPECT_TRUE(IsNil(index->TransformedValue(ControlNumber::Integer(-1))));
    // A set of several indexes goes back to its first one, here 4. An empty set has none and gives
    // nil.
    EXPECT_EQ(index->ReverseTransformedValue(ControlIndexSet{{4, 6}}), ControlValue(ControlNumber::Integer(4)));
    EXPECT_TRUE(IsNil(index->ReverseTransformedValue(ControlIndexSet{})));
}

}  // namespace
