#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReactionBracketTestKit.h"

namespace {

using IDs = std::vector<std::int32_t>;
using Pairs = std::vector<ZVXIDPair>;

std::unique_ptr<ZVXReactionStep> ReadStep(const std::string& attributes)
{
    return testkit::ReadBinary<ZVXReactionStep>(testkit::Record(kZVXObj_ReactionStep, Hex(attributes)));
}

std::unique_ptr<ZVXReactionStep> ReadStepXML(const std::string& attributes)
{
    return testkit::ReadXML<ZVXReactionStep>("<step id=\"5\" " + attributes + "/>");
}

}  // namespace

TEST(ReactionStep, NewObjectsWriteNothingOfTheirOwn)
{
    ZVXReactionStep step(5);
    EXPECT_EQ(ToHex(testkit::WriteBinary(step)), "0E 80 05 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(step), "<step\n id=\"5\"\n/>");
    ZVXReactionScheme scheme(0);
    EXPECT_EQ(ToHex(testkit::WriteBinary(scheme)), "0D 80 00 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(scheme), "<scheme\n/>");
}

TEST(ReactionStep, ListsInBothForms)
{
    ZVXReactionStep step(0);
    step.ReactionStepReactants = {4, 9};
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(step)), "01 0C 08 00 04 00 00 00 09 00 00 00");
    EXPECT_EQ(testkit::XMLAttributes(step), " ReactionStepReactants=\"4 9\"\n");

    // Every list, in the writing order: the six roles, then the three maps.
    step.ReactionStepAtomMapAuto = {{7, 8}};
    step.ReactionStepAtomMap = {{3, 17}, {5, 21}};
    step.ReactionStepObjectsBelowArrow = {6};
    step.ReactionStepProducts = {2};
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(step)),
              ToHex(Hex("01 0C 08 00 04 00 00 00 09 00 00 00"
                        "02 0C 04 00 02 00 00 00"
                        "06 0C 04 00 06 00 00 00"
                        "00 0C 10 00 03 00 00 00 11 00 00 00 05 00 00 00 15 00 00 00"
                        "08 0C 08 00 07 00 00 00 08 00 00 00")));
    EXPECT_EQ(testkit::XMLAttributes(step),
              " ReactionStepReactants=\"4 9\"\n"
              " ReactionStepProducts=\"2\"\n"
              " ReactionStepObjectsBelowArrow=\"6\"\n"
              " ReactionStepAtomMap=\"3 17 5 21\"\n"
              " ReactionStepAtomMapAuto=\"7 8\"\n");
}

TEST(ReactionStep, BinaryListsAsRead)
{
    EXPECT_EQ(ReadStep("00 0C 10 00 03 00 00 00 11 00 00 00 05 00 00 00 15 00 00 00")->ReactionStepAtomMap,
              (Pairs{{3, 17}, {5, 21}}));
    EXPECT_EQ(ReadStep("05 0C 04 00 07 00 00 00")->ReactionStepObjectsAboveArrow, IDs{7});
    // A list read twice keeps the second.
    EXPECT_EQ(ReadStep("03 0C 04 00 01 00 00 00 03 0C 04 00 02 00 00 00")->ReactionStepPlusses, IDs{2});
    EXPECT_EQ(ReadStep("07 0C 08 00 01 00 00 00 02 00 00 00 07 0C 00 00")->ReactionStepAtomMapManual, Pairs{});
}

TEST(ReactionStep, BadBinaryLists)
{
    struct Case {
        const char* attributes;
        const char* message;
    };
    const Case cases[] = {
        {"01 0C 06 00 04 00 00 00 09 00", "Bad reactants attribute"},
        {"02 0C 04 00 FF FF FF FF", "Illegal obj# in products map"},
        {"03 0C 02 00 01 00", "Bad plusses attribute"},
        {"04 0C 08 00 01 00 00 00 00 00 00 80", "Illegal obj# in arrows map"},
        {"05 0C 01 00 01", "Bad objects above arrow attribute"},
        {"06 0C 04 00 FE FF FF FF", "Illegal obj# in objects below arrow map"},
        {"00 0C 0C 00 01 00 00 00 02 00 00 00 03 00 00 00", "Bad atom-atom map attribute"},
        {"07 0C 04 00 01 00 00 00", "Bad atom-atom map attribute"},
        {"08 0C 08 00 01 00 00 00 FF FF FF FF", "Illegal obj# in atom-atom map"},
        {"00 0C 08 00 FF FF FF FF 01 00 00 00", "Illegal obj# in atom-atom map"},
    };
    for (const Case& c : cases) {
        try {
            ReadStep(c.attributes);
            ADD_FAILURE() << c.attributes << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.attributes;
        }
    }
}

TEST(ReactionStep, XMLListsAsRead)
{
    struct Case {
        const char* attribute;
        IDs reactants;
        Pairs map;
    };
    const Case cases[] = {
        {"ReactionStepReactants=\"3 4 x 5\"", {3, 4}, {}},
        {"ReactionStepReactants=\"  -2\t7 \"", {-2, 7}, {}},
        {"ReactionStepReactants=\"3.5 4\"", {3}, {}},
        {"ReactionStepReactants=\"\"", {}, {}},
        {"ReactionStepReactants=\"99999999999 -99999999999\"", {INT32_MAX, INT32_MIN}, {}},
        {"ReactionStepAtomMap=\"1 2 3\"", {}, {{1, 2}}},
        {"ReactionStepAtomMap=\"1 2 \"", {}, {{1, 2}}},
        {"ReactionStepAtomMap=\"-1 2 3 -4\"", {}, {{-1, 2}, {3, -4}}},
    };
    for (const Case& c : cases) {
        const auto step = ReadStepXML(c.attribute);
        EXPECT_EQ(step->ReactionStepReactants, c.reactants) << c.attribute;
        EXPECT_EQ(step->ReactionStepAtomMap, c.map) << c.attribute;
    }
}

TEST(ReactionStep, UnknownAttributesStayRaw)
{
    const auto step = ReadStep("09 0C 02 00 AB CD");
    ASSERT_NE(step->GetAttribute(ZVXDatumID(0x0C09)), nullptr);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(*step)), "09 0C 02 00 AB CD");
}

TEST(ReactionStep, LongListsTakeTheLengthEscape)
{
    ZVXReactionStep step(0);
    step.ReactionStepArrows.assign(20000, 3);
    const std::string bytes = testkit::BinaryAttributes(step);
    EXPECT_EQ(ToHex(bytes.substr(0, 8)), "04 0C FF FF 80 38 01 00");
    const auto back = testkit::ReadBinary<ZVXReactionStep>(testkit::WriteBinary(step));
    EXPECT_EQ(back->ReactionStepArrows, step.ReactionStepArrows);
}

TEST(ReactionStep, RoundTripsAndClones)
{
    auto scheme = std::make_unique<ZVXReactionScheme>(1);
    auto* step = scheme->AddChild(std::make_unique<ZVXReactionStep>(2));
    step->ReactionStepReactants = {10, 11};
    step->ReactionStepProducts = {12};
    step->ReactionStepPlusses = {13};
    step->ReactionStepArrows = {14};
    step->ReactionStepObjectsAboveArrow = {15, 16};
    step->ReactionStepObjectsBelowArrow = {17};
    step->ReactionStepAtomMap = {{20, 30}, {21, 31}};
    step->ReactionStepAtomMapManual = {{20, 30}};
    step->ReactionStepAtomMapAuto = {{21, 31}};
    step->AddAttribute(kZVXProp_ZOrder, new std::uint8_t[2]{0x42, 0}, 2);
    bracketkit::ExpectRoundTrips(*scheme);

    std::unique_ptr<ZVXObject> copy(scheme->Clone());
    auto* copiedStep = static_cast<ZVXReactionStep*>(copy->FindByID(2));
    ASSERT_NE(copiedStep, nullptr);
    ASSERT_NE(copiedStep, step);
    copiedStep->ReactionStepReactants.push_back(99);
    EXPECT_EQ(step->ReactionStepReactants, (IDs{10, 11}));
}
