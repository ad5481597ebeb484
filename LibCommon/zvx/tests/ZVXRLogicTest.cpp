#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ReactionBracketTestKit.h"

namespace {

const char kEmptyTexts[] = "00 14 00 00 01 14 00 00 03 14 00 00";

}  // namespace

TEST(RLogic, NewItemWritesItsThreeTextsOnly)
{
    ZVXRLogicItem item(0);
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(item)), kEmptyTexts);
    EXPECT_EQ(testkit::XMLAttributes(item), " RLogicGroup=\"\"\n RLogicOccurrence=\"\"\n RLogicIfThenGroup=\"\"\n");
}

TEST(RLogic, ItemWritesItsOwnAttributesBeforeTheBase)
{
    ZVXRLogicItem item(0);
    item.RLogicGroup = "R1";
    item.RLogicOccurrence = ">0";
    item.RLogicIfThenGroup = "R2";
    item.RLogicRestH = true;
    item.position2D.Set({0, 0});
    EXPECT_EQ(ToHex(testkit::BinaryAttributes(item)),
              ToHex(Hex("00 14 02 00 52 31  01 14 02 00 3E 30  03 14 02 00 52 32  02 14 00 00"
                        "00 02 08 00 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(testkit::XMLAttributes(item),
              " RLogicGroup=\"R1\"\n RLogicOccurrence=\"&gt;0\"\n RLogicIfThenGroup=\"R2\"\n"
              " RLogicRestH=\"yes\"\n p=\"0 0\"\n");
}

TEST(RLogic, RestHAsRead)
{
    // Presence sets the flag; bytes in its value are passed over without upsetting what follows.
    const auto item = testkit::ReadBinary<ZVXRLogicItem>(
        testkit::Record(kZVXObj_RLogicItem, Hex("02 14 01 00 00  00 14 02 00 52 31")));
    EXPECT_TRUE(item->RLogicRestH);
    EXPECT_EQ(item->RLogicGroup, "R1");

    struct Case {
        const char* text;
        bool restH;
    };
    const Case cases[] = {{"yes", true}, {"true", true}, {"", true}, {"1", true}, {"no", false}, {"false", false}};
    for (const Case& c : cases) {
        const auto read = testkit::ReadXML<ZVXRLogicItem>(std::string("<rlogicitem RLogicRestH=\"") + c.text + "\"/>");
        EXPECT_EQ(read->RLogicRestH, c.restH) << c.text;
    }
}

TEST(RLogic, TableIsAText)
{
    ZVXRLogic table(0);
    EXPECT_EQ(ToHex(testkit::WriteBinary(table)), "29 80 00 00 00 00 02 07 02 00 00 00 00 00");
    EXPECT_EQ(testkit::WriteXML(table), "<rlogic\n><s></s></rlogic>");

    const auto read = testkit::ReadXML<ZVXRLogic>("<rlogic id=\"3\" p=\"1 2\"><s>R1 &gt; 0</s></rlogic>");
    EXPECT_EQ(read->text.Text(), "R1 > 0");
    EXPECT_EQ(read->position2D.value, (ZVXPoint2D{65536, 131072}));
}

TEST(RLogic, RoundTripsAndClones)
{
    ZVXRLogic table(4);
    table.text = ZVXString("R1: 1-3");
    table.position2D.Set({65536, 65536});
    auto* row = table.AddChild(std::make_unique<ZVXRLogicItem>(5));
    row->RLogicGroup = "R1";
    row->RLogicOccurrence = "1-3";
    row->RLogicRestH = true;
    row->zOrder.Set(2);
    table.AddChild(std::make_unique<ZVXRLogicItem>(6));
    bracketkit::ExpectRoundTrips(table);

    std::unique_ptr<ZVXObject> copy(table.Clone());
    auto* copiedRow = static_cast<ZVXRLogicItem*>(copy->FindByID(5));
    ASSERT_NE(copiedRow, row);
    copiedRow->RLogicGroup = "R9";
    static_cast<ZVXRLogic&>(*copy).text.Text() += "!";
    EXPECT_EQ(row->RLogicGroup, "R1");
    EXPECT_EQ(table.text.Text(), "R1: 1-3");
}
