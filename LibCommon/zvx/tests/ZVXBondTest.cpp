/*
 * Pins down the exact bytes and XML text a bond is written as, what it accepts when read, and how
 * it links to its nodes. Expected bytes are hex: an attribute is a two-byte number and a two-byte
 * length, low byte first, then the value, so 04 06 04 00 opens attribute 0x0604 with four bytes.
 * Table cases set up a fresh bond, pass it through the kit's writers or readers and compare the
 * result with literals. Later tests join nodes through Connects, and swap the factory's creator
 * for the bond tag to reach the type check made while reading.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "StructureTestKit.h"
#include "ZVXBond.h"
#include "ZVXNode.h"

using namespace structkit;

namespace {

TEST(ZVXBond, BondRecord)
{
    // The record is the tag 0x8005, the id 7 in four bytes, the two end attributes and a closing
    // 00 00. Nothing else appears because the other attributes still have their defaults.
    ZVXBond bond(7);
    bond.B = 5;
    bond.E = 6;
    EXPECT_EQ(ToHex(WriteBinary(bond)), "05 80 07 00 00 00 04 06 04 00 05 00 00 00 05 06 04 00 06 00 00 00 00 00");
    EXPECT_EQ(WriteXML(bond), "<b\r id=\"7\"\r B=\"5\"\r E=\"6\"\r/>");
}

TEST(ZVXBond, NewBondWritesItsEndsAndFailsToReadBack)
{
    // Both ends are written even when unset, as id 0. Such a bond can be written but not read:
    // inside a page the zero ends are refused, and so is XML that leaves out E.
    const ZVXBond bond(7);
    EXPECT_EQ(ToHex(BinaryAttributes(bond)), "04 06 04 00 00 00 00 00 05 06 04 00 00 00 00 00");
    const std::string page = Record(ZVXPage::kTag, 1, WriteBinary(bond));
    try {
        ReadBinary(page);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bonds must have a Begin and an End");
    }
    EXPECT_THROW(ReadXML("<page><b id=\"7\" B=\"5\"/></page>"), std::runtime_error);
}

TEST(ZVXBond, OrderInBothForms)
{
    struct Case {
        std::int32_t order;
        const char* xml;
    };
    // The order is a set of bits, so 6 (2 | 4) prints as two words. Both -1 and 0xFFFF print as
    // "any", and 0 prints as an empty value, which differs from leaving the attribute out as a new
    // bond does.
    const Case cases[] = {
        {6, "2 3"}, {-1, "any"}, {0xFFFF, "any"}, {0, ""}, {0x1000 | 0x80, "1.5 dative"}, {0x8000, "threecenter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        ZVXBond bond(7);
        bond.B = 1;
        bond.E = 2;
        bond.Order = static_cast<ZVXBondOrder>(c.order);
        const std::string expected = std::string(" B=\"1\"\r E=\"2\"\r Order=\"") + c.xml + "\"\r";
        EXPECT_EQ(XMLAttributes(bond), expected);
    }

    struct Text {
        const char* xml;
        std::int32_t order;
    };
    // Word order and extra spaces do not matter. An unknown word counts as bit 1, so "2 triple"
    // gives 2 | 1 = 3, not 6. The word "any" comes back as -1, so 0xFFFF does not survive XML.
    const Text texts[] = {
        {"2 3", 6}, {"3 2", 6}, {"3  2 ", 6}, {"any", -1}, {"2 triple", 3}, {"", 0},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.xml);
        EXPECT_EQ(ReadXMLAttributes<ZVXBond>("b", std::string("B=\"1\" E=\"2\" Order=\"") + t.xml + "\"")->Order,
                  t.order);
    }

    struct Binary {
        const char* value;
        std::int32_t order;
    };
    // The value's width decides its meaning: FF and FF FF are both -1, but FF 00 is 255 and FF FF
    // 00 00 is 0xFFFF.
    const Binary values[] = {
        {"00 06 01 00 FF", -1},     {"00 06 02 00 FF FF", -1},
        {"00 06 02 00 FF 00", 255}, {"00 06 04 00 FF FF 00 00", 0xFFFF},
        {"00 06 01 00 02", 2},
    };
    for (const Binary& b : values) {
        SCOPED_TRACE(b.value);
        EXPECT_EQ(ReadAttributes<ZVXBond>(Hex(b.value))->Order, b.order);
    }
    ZVXBond any(7);
    any.Order = kZVXBondOrder_Any;
    // The two ends come first and take 16 bytes, printed as 48 characters with their spaces, so
    // the rest of the text is the order alone.
    EXPECT_EQ(ToHex(BinaryAttributes(any)).substr(48), "00 06 02 00 FF FF");
    // An order two bytes would turn into another one takes four.
    for (std::int32_t order : {0xFFFF, 0x10002, -2}) {
        SCOPED_TRACE(order);
        ZVXBond wide(7);
        wide.B = 1;
        wide.E = 2;
        // Written as FF FF, 0xFFFF would be read as -1, and 0x10002 cut to its low two bytes would
        // be read as 2.
        wide.Order = static_cast<ZVXBondOrder>(order);
        EXPECT_EQ(ReadBinary<ZVXBond>(WriteBinary(wide))->Order, order);
    }
}

struct WriteCase {
    const char* name;
    std::function<void(ZVXBond&)> setup;
    const char* binary;  // after B and E
    const char* xml;  // after B and E
};

TEST(ZVXBond, WritesEachAttributeUnderItsCondition)
{
    // A user's double position has 01 in its high byte (0x0101 against 0x0001 for the automatic
    // one), and XML carries just the user's. Attachment numbers take one byte while they fit, and
    // two for 300 = 0x012C. A display without a name keeps its number in binary but turns solid in
    // XML.
    const WriteCase cases[] = {
        {"double position set by the user", [](ZVXBond& b) { b.DoublePosition = kZVXBondDoublePosition_UserRight; },
         "03 06 02 00 01 01", " DoublePosition=\"Right\"\r"},
        {"automatic double position is not in ZVXML",
         [](ZVXBond& b) { b.DoublePosition = kZVXBondDoublePosition_AutoRight; }, "03 06 02 00 01 00", ""},
        {"attachment 0 is written", [](ZVXBond& b) { b.BeginAttach = 0; }, "08 06 01 00 00", " BeginAttach=\"0\"\r"},
        {"large attachment numbers keep their high byte", [](ZVXBond& b) { b.EndAttach = 300; }, "09 06 02 00 2C 01",
         " EndAttach=\"300\"\r"},
        {"display styles",
         [](ZVXBond& b) {
             b.Display = kZVXBondDisplay_WedgeBegin;
             b.Display2 = kZVXBondDisplay_Dash;
         },
         "01 06 02 00 06 00 02 06 02 00 01 00", " Display=\"WedgeBegin\"\r Display2=\"Dash\"\r"},
        {"unnamed display is written as solid", [](ZVXBond& b) { b.Display = static_cast<ZVXBondDisplay>(40); },
         "01 06 02 00 28 00", " Display=\"Solid\"\r"},
        {"query and reaction attributes",
         [](ZVXBond& b) {
             // The binary order is fixed but not sorted by attribute number: connectivity (0x0610)
             // comes ahead of topology (0x0606).
             b.Connectivity = kZVXConnectivity_Bridged;
             b.Topology = kZVXBondTopology_Ring;
             b.RxnParticipation = kZVXBondRxnParticipation_MakeOrBreak;
             b.BS = kZVXCIPBond_Z;
         },
         "10 06 02 00 02 00 06 06 01 00 01 07 06 01 00 02 0A 06 01 00 03",
         " Connectivity=\"Bridged\"\r Topology=\"Ring\"\r RxnParticipation=\"MakeOrBreak\"\r"
         " BS=\"Z\"\r"},
        {"attachments come last in ZVXML",
         [](ZVXBond& b) {
             // The two forms order these differently: binary puts the attachment before the
             // crossing bonds, XML after them.
             b.BeginAttach = 1;
             b.CrossingBonds = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{12});
         },
         "08 06 01 00 01 0E 06 04 00 0C 00 00 00", " CrossingBonds=\"12\"\r BeginAttach=\"1\"\r"},
    };
    const std::string ends = "04 06 04 00 01 00 00 00 05 06 04 00 02 00 00 00 ";
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZVXBond bond(7);
        bond.B = 1;
        bond.E = 2;
        c.setup(bond);
        // Passing the expected text through Hex and ToHex gives it the same spacing as the actual
        // bytes, so only the values are compared.
        EXPECT_EQ(ToHex(BinaryAttributes(bond)), ToHex(Hex(ends + c.binary)));
        EXPECT_EQ(XMLAttributes(bond), std::string(" B=\"1\"\r E=\"2\"\r") + c.xml);
    }
}

TEST(ZVXBond, ReadsItsAttributes)
{
    // Attachment numbers are unsigned: a lone FF is 255 here, while the same byte as an order is
    // -1.
    const auto attach = ReadAttributes<ZVXBond>(Hex("08 06 01 00 FF 09 06 02 00 2C 01"));
    EXPECT_EQ(attach->BeginAttach, 255);
    EXPECT_EQ(attach->EndAttach, 300);

    // The second list is five bytes long: one whole id, 3, and a stray 09 that is dropped.
    auto lists = ReadAttributes<ZVXBond>(Hex("0B 06 08 00 01 00 00 00 02 00 00 00 0E 06 05 00 03 00 00 00 09"));
    EXPECT_EQ(*lists->BondCircularOrdering, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(*lists->CrossingBonds, (std::vector<std::int32_t>{3}));
    // A bond read after another went may get the room of its lists, never their ids.
    lists.reset();
    const auto again = ReadAttributes<ZVXBond>(Hex("0B 06 04 00 07 00 00 00"));
    EXPECT_EQ(*again->BondCircularOrdering, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(again->CrossingBonds, nullptr);

    // In XML a run of digits makes an id and anything else separates, so the minus sign and the x
    // vanish.
    const auto crossing = ReadXMLAttributes<ZVXBond>("b", "B=\"1\" E=\"2\" CrossingBonds=\"12 -13 x14\"");
    EXPECT_EQ(*crossing->CrossingBonds, (std::vector<std::int32_t>{12, 13, 14}));
    // An attribute that is present but empty makes an empty list, whereas a missing one leaves the
    // pointer null.
    const auto empty = ReadXMLAttributes<ZVXBond>("b", "B=\"1\" E=\"2\" BondCircularOrdering=\"\"");
    ASSERT_NE(empty->BondCircularOrdering, nullptr);
    EXPECT_TRUE(empty->BondCircularOrdering->empty());

    const auto position = ReadXMLAttributes<ZVXBond>("b", "B=\"1\" E=\"2\" DoublePosition=\"Right\"");
    EXPECT_EQ(position->DoublePosition, kZVXBondDoublePosition_UserRight);
    // An unknown connectivity name is no error; it falls back to linear.
    const auto linear = ReadXMLAttributes<ZVXBond>("b", "B=\"1\" E=\"2\" Connectivity=\"Twisted\"");
    EXPECT_EQ(linear->Connectivity, kZVXConnectivity_Linear);

    try {
        ReadAttributes<ZVXBond>(Hex("04 06 03 00 01 00 00"));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid integer size");
    }
}

// Nodes that go hand the room of their lists to later nodes: those must start with none of the
// old bonds or neighbours.
TEST(ZVXBond, NodesAfterOthersWentHoldOnlyTheirOwnBonds)
{
    {
        // The bonds are declared after the nodes, so they are destroyed first, while the nodes
        // they point to still exist.
        ZVXNode a(1), b(2), c(3);
        ZVXBond ab(4), bc(5);
        ab.Connects(&a, &b);
        bc.Connects(&b, &c);
    }
    ZVXNode d(6), e(7);
    ZVXBond de(8);
    de.Connects(&d, &e);
    EXPECT_EQ(d.connectedBonds, (std::vector<ZVXBond*>{&de}));
    EXPECT_EQ(e.connectedBonds, (std::vector<ZVXBond*>{&de}));
    EXPECT_EQ(d.connectedNodes, (std::vector<ZVXNode*>{&e}));
    EXPECT_EQ(e.connectedNodes, (std::vector<ZVXNode*>{&d}));
}

TEST(ZVXBond, ConnectsAndFindsTheOtherEnd)
{
    ZVXNode a(1), b(2), c(3);
    ZVXBond bond(9);
    // With one end null, Connects changes nothing: no pointer is set and the given node does not
    // list the bond.
    bond.Connects(&a, nullptr);
    EXPECT_EQ(bond.beginNode, nullptr);
    EXPECT_TRUE(a.connectedBonds.empty());

    bond.Connects(&a, &b);
    // Connecting also copies the node ids into B and E, the values that get written.
    EXPECT_EQ(bond.B, 1);
    EXPECT_EQ(bond.E, 2);
    EXPECT_EQ(a.connectedBonds, (std::vector<ZVXBond*>{&bond}));
    EXPECT_EQ(b.connectedBonds, (std::vector<ZVXBond*>{&bond}));
    EXPECT_EQ(a.connectedNodes, (std::vector<ZVXNode*>{&b}));
    EXPECT_EQ(b.connectedNodes, (std::vector<ZVXNode*>{&a}));
    EXPECT_EQ(bond.OtherNode(&a), &b);
    EXPECT_EQ(bond.OtherNode(&b), &a);
    EXPECT_EQ(bond.OtherNode(&c), nullptr);

    // A copy keeps the ids of its ends but not the pointers, and must be connected again to the
    // nodes it belongs to.
    const ZVXBond copy(bond);
    EXPECT_EQ(copy.beginNode, nullptr);
    EXPECT_EQ(copy.endNode, nullptr);
    EXPECT_EQ(copy.B, 1);
    EXPECT_EQ(copy.E, 2);
}

// What a replaced creator makes for the bond tag.
class FakeBond : public ZVXObject {
public:
    FakeBond(std::uint16_t, std::int32_t id)
        : ZVXObject(ZVXBond::kTag, id)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<FakeBond>(tag, id);
    }
    std::string XMLObjectName() const override { return "b"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<FakeBond>(*this); }
    std::uint16_t GetTag() const override { return ZVXBond::kTag; }
};

TEST(ZVXBond, ObjectWithTheBondTagMustBeABond)
{
    ZVXObjectFactory factory;
    AddStructureCreators(factory);
    // The order matters: registering after the standard creators replaces the one for the bond
    // tag.
    factory.AddFactory(ZVXBond::kTag, &FakeBond::Create);
    // The root's own reading ends without its connection pass: the fragment is its child.
    const std::string bytes = Record(ZVXPage::kTag, 1, Record(ZVXFragment::kTag, 2, Record(ZVXBond::kTag, 3, "")));
    try {
        ReadBinary(bytes, factory);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        // The message is compared as well because std::invalid_argument is also a
        // std::logic_error, so the catch alone would accept a bad integer size.
        EXPECT_STREQ(e.what(), "Object with bond tag is not a bond");
    }
    EXPECT_THROW(ReadXML("<fragment><b id=\"3\"/></fragment>", factory), std::logic_error);
}

TEST(ZVXBond, RoundTripsAndCopies)
{
    ZVXBond bond(7);
    bond.B = 100000;
    bond.E = 3;
    bond.Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Double | kZVXBondOrder_Triple);
    bond.Display = kZVXBondDisplay_HollowWedgeEnd;
    bond.Display2 = kZVXBondDisplay_DashDot;
    bond.Connectivity = kZVXConnectivity_Cyclic;
    // A user position is needed here, since an automatic one is not written to XML.
    bond.DoublePosition = kZVXBondDoublePosition_UserLeft;
    bond.Topology = kZVXBondTopology_RingOrChain;
    bond.RxnParticipation = kZVXBondRxnParticipation_Unmapped;
    bond.BS = kZVXCIPBond_E;
    bond.BondCircularOrdering = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 5, 6});
    bond.CrossingBonds = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{8});
    bond.BeginAttach = 2;
    bond.EndAttach = 0;

    const std::unique_ptr<ZVXBond> copy = ExpectRoundTrips(bond);
    // The copy must own a list of its own; two bonds holding the same pointer would free it twice.
    EXPECT_NE(copy->CrossingBonds.get(), bond.CrossingBonds.get());
}

}  // namespace
