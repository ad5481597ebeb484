/*
 * Checks how the properties of a ZVXNode travel between memory, the ZVX binary form and ZVXML.
 * Much of it is table-driven: on the write side a lambda sets up a node whose output is compared,
 * and on the read side hex records or attribute text are parsed into a node that a lambda
 * inspects. The hex strings are little-endian records, a two-byte tag, a two-byte length and then
 * the value. Further tests write a node, read it back and write it again, so that a value lost or
 * changed on the way shows up. The last ones cover long values and what a copy shares with its
 * original.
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

using NodeSetup = std::function<void(ZVXNode&)>;

// The node holds its lists through owning pointers, so that an absent list differs from an empty
// one. The values are moved into a new vector that belongs to the node once assigned.
template <class T>
std::unique_ptr<std::vector<T>> List(std::vector<T> values)
{
    return std::make_unique<std::vector<T>>(std::move(values));
}

TEST(ZVXNode, PositionedNodeRecord)
{
    ZVXNode node(5);
    node.position2D.Set({ZVXCoordinate(1.5 * 65536), 2 * 65536});
    // Reads as tag 0x8004, id 5, then attribute 0x0200 of 8 bytes and a closing zero tag. The
    // second coordinate comes first: 00 00 02 00 is 131072, or 2.0, and 00 80 01 00 is 98304, or
    // 1.5.
    EXPECT_EQ(ToHex(WriteBinary(node)), "04 80 05 00 00 00 00 02 08 00 00 00 02 00 00 80 01 00 00 00");
}

// Defaults must stay unwritten, or a node read and saved again would gain attributes it never had.
// The field checks fix which values count as unset.
TEST(ZVXNode, NewNodeWritesNoAttributeOfItsOwn)
{
    const ZVXNode node(5);
    EXPECT_EQ(BinaryAttributes(node), "");
    EXPECT_EQ(WriteXML(node), "<n\r id=\"5\"\r/>");
    EXPECT_EQ(node.NodeType, kZVXNodeType_Element);
    EXPECT_EQ(node.Element, 6);
    // Unset is 0xFFFF, not 0, because a count of 0 hydrogens is a real statement and has to be
    // written.
    EXPECT_EQ(node.NumHydrogens, 0xFFFF);
    EXPECT_EQ(node.RingBondCount, kZVXRingBondCount_Unspecified);
}

// One property or combination per row, with its expected output in both formats. An empty string
// means that nothing may be written in that format.
struct WriteCase {
    const char* name;
    NodeSetup setup;
    const char* binary;  // the node's attribute records
    const char* xml;  // the node's attribute lines
};

TEST(ZVXNode, WritesEachAttributeUnderItsCondition)
{
    // Charges carry 24 fraction bits. A whole charge fits one signed byte, so 1 << 24 is written
    // as 01, while 1 << 23, or 0.5, needs the four-byte form 00 00 80 00.
    const WriteCase cases[] = {
        {"charge +1", [](ZVXNode& n) { n.Charge = 1 << 24; }, "21 04 01 00 01", " Charge=\"1\"\r"},
        {"charge -1", [](ZVXNode& n) { n.Charge = -(1 << 24); }, "21 04 01 00 FF", " Charge=\"-1\"\r"},
        {"charge +0.5", [](ZVXNode& n) { n.Charge = 1 << 23; }, "21 04 04 00 00 00 80 00", " Charge=\"0.5\"\r"},
        {"nickname keeps its element to itself",
         [](ZVXNode& n) {
             // The element set below is held back for this node type, so the 7 must appear in
             // neither format.
             n.NodeType = kZVXNodeType_Nickname;
             n.Element = 7;
         },
         "00 04 02 00 04 00", " NodeType=\"Nickname\"\r"},
        {"link node writes its element",
         [](ZVXNode& n) {
             // Unlike the nickname above, this type lets the element through, and it follows the
             // node type record.
             n.NodeType = kZVXNodeType_LinkNode;
             n.Element = 8;
         },
         "00 04 02 00 0D 00 02 04 02 00 08 00", " NodeType=\"LinkNode\"\r Element=\"8\"\r"},
        {"no ring bonds", [](ZVXNode& n) { n.RingBondCount = kZVXRingBondCount_NoRingBonds; }, "25 04 01 00 00",
         " RingBondCount=\"NoRingBonds\"\r"},
        {"no hydrogens", [](ZVXNode& n) { n.NumHydrogens = 0; }, "2B 04 02 00 00 00", " NumHydrogens=\"0\"\r"},
        {"element list of what the node is not",
         [](ZVXNode& n) {
             n.ElementList = List<std::int16_t>({7, 8});
             // Binary marks the excluding list by negating the count: two entries give -2, or FE
             // FF. ZVXML puts NOT in front instead.
             n.notList = true;
         },
         "03 04 06 00 FE FF 07 00 08 00", " ElementList=\"NOT 7 8\"\r"},
        {"empty list is not written", [](ZVXNode& n) { n.ElementList = List<std::int16_t>({}); }, "", ""},
        {"attachments are counted",
         [](ZVXNode& n) {
             // The length is 0A, or 10: a two-byte count and two ids of four bytes.
             n.Attachments = List<std::int32_t>({3, 4});
         },
         "32 04 0A 00 02 00 03 00 00 00 04 00 00 00", " Attachments=\"3 4\"\r"},
        {"generic nickname has an empty run header", [](ZVXNode& n) { n.GenericNickname = "Ar"; },
         "33 04 04 00 00 00 41 72", " GenericNickname=\"Ar\"\r"},
        {"generic list",
         [](ZVXNode& n) {
             // Each item has its own length, which includes a two-byte empty run header: 3 for "A"
             // and 5 for "Hal". With the count and the two length fields that makes 2 + 2 + 3 + 2
             // + 5 = 14, or 0E.
             n.GenericList = List<std::string>({"A", "Hal"});
         },
         "41 04 0E 00 02 00 03 00 00 00 41 05 00 00 00 48 61 6C", " GenericList=\"A Hal\"\r"},
        {"up to",
         [](ZVXNode& n) {
             // The kind is itself the tag to write, and the count is its value in one signed byte,
             // -3 being FD. One pair of fields means a node holds one kind of substituent limit at
             // a time.
             n.substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsUpTo;
             n.substituentsCount = -3;
         },
         "35 04 01 00 FD", " SubstituentsUpTo=\"-3\"\r"},
        {"hydrogen dash", [](ZVXNode& n) { n.hydrogenMark = ZVXNode::kZVXProp_Node_HDash; }, "2F 04 00 00",
         " HDash=\"yes\"\r"},
        {"presence flags",
         [](ZVXNode& n) {
             // Presence flags are records of length 0 in binary: being there is the whole value.
             n.ImplicitHydrogens = true;
             n.NeedsClean = true;
         },
         "24 04 00 00 48 04 00 00", " ImplicitHydrogens=\"yes\"\r NeedsClean=\"yes\"\r"},
        // ZVXML would name it as the unwritten value, which it reads back as: it is left out.
        {"unnamed external connection type",
         [](ZVXNode& n) { n.ExternalConnectionType = static_cast<ZVXExternalConnectionType>(5); }, "40 04 01 00 05",
         ""},
        {"geometry named by its ligands", [](ZVXNode& n) { n.Geometry = kZVXAtomGeometry_5Ligand; }, "30 04 01 00 0A",
         " Geometry=\"5\"\r"},
        {"enhanced stereo group",
         [](ZVXNode& n) {
             // An Or group needs its number to tell it from other groups: 300 is 0x012C, stored as
             // 2C 01.
             n.EnhancedStereoType = kZVXEnhancedStereo_Or;
             n.EnhancedStereoGroupNum = 300;
         },
         "46 04 01 00 03 47 04 02 00 2C 01", " EnhancedStereoType=\"Or\"\r EnhancedStereoGroupNum=\"300\"\r"},
        {"no group number for absolute stereo",
         [](ZVXNode& n) {
             // The number is set but must stay unwritten for this type.
             n.EnhancedStereoType = kZVXEnhancedStereo_Absolute;
             n.EnhancedStereoGroupNum = 300;
         },
         "46 04 01 00 02", " EnhancedStereoType=\"Absolute\"\r"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZVXNode node(5);
        c.setup(node);
        // Sending the expected hex through Hex and ToHex evens out its spacing, so the tables can
        // be laid out freely.
        EXPECT_EQ(ToHex(BinaryAttributes(node)), ToHex(Hex(c.binary)));
        EXPECT_EQ(XMLAttributes(node), c.xml);
    }
}

TEST(ZVXNode, WriteOrderFollowsTheFormat)
{
    // The fields are set in an order unlike the output's, which is fixed but not sorted by tag:
    // 0x042B, 0x0420, 0x0434, 0x042E, 0x043E. Sorting the records would change the files byte for
    // byte.
    ZVXNode node(5);
    node.LinkCountHigh = 3;
    node.hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
    node.AltGroupID = 9;
    node.Isotope = 13;
    node.NumHydrogens = 2;
    EXPECT_EQ(ToHex(BinaryAttributes(node)),
              ToHex(Hex("2B 04 02 00 02 00  20 04 02 00 0D 00  34 04 04 00 09 00 00 00"
                        "2E 04 00 00  3E 04 02 00 03 00")));
    EXPECT_EQ(XMLAttributes(node),
              " NumHydrogens=\"2\"\r Isotope=\"13\"\r AltGroupID=\"9\"\r"
              " HDot=\"yes\"\r LinkCountHigh=\"3\"\r");
}

// The attributes are complete records in hex, possibly several in a row, and the check sees the
// node after the last has been read.
struct ReadCase {
    const char* name;
    const char* attributes;
    std::function<void(const ZVXNode&)> check;
};

TEST(ZVXNode, ReadsBinaryAttributes)
{
    // The value's length decides how a charge is read: one byte is a whole number and is shifted
    // by 24 bits, so 02 gives 2 << 24, but two bytes are taken as raw fixed point, so 01 00 gives
    // just 1.
    const ReadCase cases[] = {
        {"1-byte charge is whole", "21 04 01 00 02", [](const ZVXNode& n) { EXPECT_EQ(n.Charge, 2 << 24); }},
        {"2-byte charge is fixed point", "21 04 02 00 01 00", [](const ZVXNode& n) { EXPECT_EQ(n.Charge, 1); }},
        {"negative whole charge", "21 04 01 00 FE", [](const ZVXNode& n) { EXPECT_EQ(n.Charge, -2 * (1 << 24)); }},
        {"element from 4 bytes", "02 04 04 00 11 00 00 00", [](const ZVXNode& n) { EXPECT_EQ(n.Element, 17); }},
        {"attachments without a count", "32 04 08 00 03 00 00 00 04 00 00 00",
         [](const ZVXNode& n) {
             // Ids alone take 4n bytes and ids with a count take 4n + 2, so the length tells the
             // two forms apart: 8 bytes here, 10 in the next case.
             EXPECT_EQ(*n.Attachments, (std::vector<std::int32_t>{3, 4}));
         }},
        {"attachments with a count", "32 04 0A 00 02 00 03 00 00 00 04 00 00 00",
         [](const ZVXNode& n) {
             EXPECT_EQ(*n.Attachments, (std::vector<std::int32_t>{3, 4}));
         }},
        {"HDot then HDash", "2E 04 00 00 2F 04 00 00",
         [](const ZVXNode& n) { EXPECT_EQ(n.hydrogenMark, ZVXNode::kZVXProp_Node_HDash); }},
        {"HDash of value 0 leaves the mark", "2E 04 00 00 2F 04 01 00 00",
         [](const ZVXNode& n) { EXPECT_EQ(n.hydrogenMark, ZVXNode::kZVXProp_Node_HDot); }},
        {"last substituent count wins", "23 04 01 00 02 36 04 01 00 04",
         [](const ZVXNode& n) {
             // The second record replaces both the kind and the count; keeping either from the
             // first would pair a limit with the wrong number.
             EXPECT_EQ(n.substituentsKind, ZVXNode::kZVXProp_Node_SubstituentsExactly);
             EXPECT_EQ(n.substituentsCount, 4);
         }},
        {"generic nickname after an empty run header", "33 04 04 00 00 00 41 72",
         [](const ZVXNode& n) { EXPECT_EQ(n.GenericNickname, "Ar"); }},
        {"generic nickname after one style run", "33 04 0E 00 01 00 00 00 03 00 01 00 C8 00 04 00 41 72",
         [](const ZVXNode& n) { EXPECT_EQ(n.GenericNickname, "Ar"); }},
        {"generic nickname as plain text", "33 04 02 00 41 72",
         [](const ZVXNode& n) { EXPECT_EQ(n.GenericNickname, "Ar"); }},
        {"empty generic nickname clears it", "33 04 02 00 41 72 33 04 00 00",
         [](const ZVXNode& n) { EXPECT_EQ(n.GenericNickname, ""); }},
        {"empty atom number keeps it", "39 04 02 00 31 32 39 04 00 00",
         [](const ZVXNode& n) { EXPECT_EQ(n.AtomNumber, "12"); }},
        {"negative run count removes the text", "49 04 04 00 FF 00 41 72",
         [](const ZVXNode& n) { EXPECT_EQ(n.ResidueID, ""); }},
        {"element list of what the node is not", "03 04 06 00 FE FF 07 00 08 00",
         [](const ZVXNode& n) {
             // FE FF is -2: the sign sets the flag and the magnitude gives the number of entries.
             EXPECT_TRUE(n.notList);
             EXPECT_EQ(*n.ElementList, (std::vector<std::int16_t>{7, 8}));
         }},
        {"a later list does not clear the flag", "03 04 04 00 FF FF 07 00 03 04 04 00 01 00 09 00",
         [](const ZVXNode& n) {
             // The first list has count -1 and sets the flag. The second has a positive count and
             // replaces the entries, but the flag stays set.
             EXPECT_TRUE(n.notList);
             EXPECT_EQ(*n.ElementList, (std::vector<std::int16_t>{9}));
         }},
        {"generic list with a style run", "41 04 12 00 01 00 0E 00 01 00 00 00 00 00 00 00 00 00 00 00 48 61",
         [](const ZVXNode& n) { EXPECT_EQ(*n.GenericList, (std::vector<std::string>{"Ha"})); }},
        {"generic list stops at the end of its value", "41 04 09 00 FD FF 03 00 00 00 41 05 00",
         [](const ZVXNode& n) {
             // The count is -3, but the value ends right after the second item's length. That item
             // has no bytes at all and is dropped, while the complete "A" before it is kept.
             EXPECT_TRUE(n.notList);
             EXPECT_EQ(*n.GenericList, (std::vector<std::string>{"A"}));
         }},
        {"generic list with an empty last item", "41 04 0B 00 02 00 03 00 00 00 41 02 00 00 00",
         [](const ZVXNode& n) {
             // Here the last item does have its two-byte run header, so it counts as an item with
             // empty text, unlike the cut one in the case above.
             EXPECT_EQ(*n.GenericList, (std::vector<std::string>{"A", ""}));
         }},
        {"generic list item longer than the value", "41 04 07 00 01 00 20 00 00 00 41",
         [](const ZVXNode& n) { EXPECT_EQ(*n.GenericList, (std::vector<std::string>{"A"})); }},
        {"link count kept as 16 bits", "3D 04 02 00 FF FF", [](const ZVXNode& n) { EXPECT_EQ(n.LinkCountLow, -1); }},
        {"unknown node tags stay raw", "04 04 02 00 43 48",
         [](const ZVXNode& n) { EXPECT_NE(n.GetAttribute(ZVXDatumID(0x0404)), nullptr); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new node, so flags that stay set, such as notList, cannot leak into the
        // next one.
        const auto node = ReadAttributes<ZVXNode>(Hex(c.attributes));
        c.check(*node);
    }
}

// Values of the wrong size fail with the object and attribute named; values longer than a
// reader takes leave the rest behind without disturbing the attributes after them.
TEST(ZVXNode, MalformedBinaryValues)
{
    // The whole message is compared. In the general messages 32772 is the node tag 0x8004 in
    // decimal, and 512, 1027 and 1089 are the attribute tags 0x0200, 0x0403 and 0x0441.
    struct Bad {
        const char* name;
        const char* attributes;
        const char* message;
    };
    const Bad bad[] = {
        {"4-byte position", "00 02 04 00 00 00 01 00", "Invalid ZVX format in object ID 5 type 32772 attribute 512"},
        {"attachment count too large", "32 04 0A 00 03 00 03 00 00 00 04 00 00 00",
         "kZVXProp_Node_Attachments: size does not match count"},
        {"negative attachment count", "32 04 06 00 FF FF 03 00 00 00",
         "kZVXProp_Node_Attachments: size does not match count"},
        {"3-byte integer", "00 04 03 00 01 00 00", "Invalid integer size"},
        {"0-byte integer", "02 04 00 00", "Invalid integer size"},
        {"element list longer than its value", "03 04 04 00 03 00 07 00",
         "Invalid ZVX format in object ID 5 type 32772 attribute 1027"},
        {"element list without a count", "03 04 01 00 07",
         "Invalid ZVX format in object ID 5 type 32772 attribute 1027"},
        {"generic list without a count", "41 04 00 00", "Invalid ZVX format in object ID 5 type 32772 attribute 1089"},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        try {
            ReadAttributes<ZVXNode>(Hex(c.attributes));
            // ADD_FAILURE records the failure and lets the loop go on, so one case that fails to
            // throw does not hide the others.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    // Each value below is longer than its reader takes; the Isotope after it still reads.
    const char* const longer[] = {
        "24 04 01 00 00",  // presence flag with a byte
        "03 04 08 00 01 00 07 00 08 00 09 00",  // element list with more than its count
        "41 04 0A 00 01 00 03 00 00 00 41 00 00 00",  // generic list with bytes after its items
        "31 04 06 00 01 00 00 00 02 00",  // bond ordering with a partial id
    };
    for (const char* value : longer) {
        SCOPED_TRACE(value);
        // Isotope 13 directly follows the overlong value. If the reader did not skip to the end of
        // the earlier record, the leftover bytes would be taken for a tag and this attribute would
        // be lost.
        const auto node = ReadAttributes<ZVXNode>(Hex(value) + Hex("20 04 02 00 0D 00"));
        EXPECT_EQ(node->Isotope, 13);
    }
    const auto flagged = ReadAttributes<ZVXNode>(Hex("24 04 01 00 00"));
    // For this flag even a byte of 0 means set, because only presence counts. HDash differs: with
    // a value of 0 it leaves the mark as it was.
    EXPECT_TRUE(flagged->ImplicitHydrogens);
    const auto listed = ReadAttributes<ZVXNode>(Hex("03 04 08 00 01 00 07 00 08 00 09 00"));
    // The count of 1 rules: 8 and 9 lie within the record but are not taken.
    EXPECT_EQ(*listed->ElementList, (std::vector<std::int16_t>{7}));
}

// Values that the usual width would change are written wider; the usual values keep it.
TEST(ZVXNode, ValuesBeyondTheUsualWidthComeBackUnchanged)
{
    const char* const values[] = {
        "00 04 04 00 01 00 01 00",  // node type 0x10001, not an element
        "01 04 02 00 00 01",  // label display 256
        "01 04 02 00 80 FF",  // label display -128 fits the usual byte
        "25 04 02 00 80 00",  // ring bond count 128
        "22 04 04 00 FF FF FF FF",  // radical read unsigned from four bytes
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const auto node = ReadAttributes<ZVXNode>(Hex(value));
        const std::string written = WriteBinary(*node);
        // The first writing may use another width than the input did, so the comparison is between
        // the first and the second writing. A value cut down on the way would differ there.
        EXPECT_EQ(WriteBinary(*ReadBinary<ZVXNode>(written)), written);
    }
    // -128 arrives in two bytes and leaves in one, while 256 does not fit a byte and keeps two.
    // The width follows the value, not the form it was read from.
    EXPECT_EQ(ToHex(BinaryAttributes(*ReadAttributes<ZVXNode>(Hex("01 04 02 00 80 FF")))), "01 04 01 00 80");
    EXPECT_EQ(ToHex(BinaryAttributes(*ReadAttributes<ZVXNode>(Hex("01 04 02 00 00 01")))), "01 04 02 00 00 01");
}

TEST(ZVXNode, FailedAttachmentsKeepTheEarlierList)
{
    ZVXNode node(5);
    node.Attachments = List<std::int32_t>({1});
    // Ten bytes can only be a count and two ids, but the count here is 0, so the sizes disagree
    // and reading throws.
    const std::string bad = Hex("00 00 00 00 00 00 00 00 00 00");
    ZVXMemorySource source(bad.data(), bad.size());
    EXPECT_THROW(node.StoreAttribute(source, ZVXNode::kZVXProp_Node_Attachments, 10), std::runtime_error);
    // The reader must finish checking before it touches the field. Clearing or replacing the list
    // first would lose the 1 when the error comes.
    EXPECT_EQ(*node.Attachments, (std::vector<std::int32_t>{1}));
}

TEST(ZVXNode, ReadsZVXMLAttributes)
{
    // The text is what stands inside the start tag of an "n" element, so entities and several
    // attributes in a row go through the real parser.
    struct XMLCase {
        const char* attributes;
        std::function<void(const ZVXNode&)> check;
    };
    // Numbers saturate: 1e300 gives the largest charge and 300 free sites become 127, the top of a
    // signed byte. Enumeration names must match in case, and an unknown one gives the default, -1
    // for the ring bond count. Geometry "10" is a name, not a number, and stands for 16.
    const XMLCase cases[] = {
        {"Charge=\"-0.5\"", [](const ZVXNode& n) { EXPECT_EQ(n.Charge, -8388608); }},
        {"Charge=\"1e300\"", [](const ZVXNode& n) { EXPECT_EQ(n.Charge, 0x7FFFFFFF); }},
        {"ElementList=\"NOT 7 8\"",
         [](const ZVXNode& n) {
             EXPECT_TRUE(n.notList);
             // Writing the parsed list to binary confirms that NOT in the text and the negative
             // count are the same state.
             EXPECT_EQ(*n.ElementList, (std::vector<std::int16_t>{7, 8}));
             EXPECT_EQ(ToHex(BinaryAttributes(n)), "03 04 06 00 FE FF 07 00 08 00");
         }},
        {"ElementList=\"7 8x 9\"",
         [](const ZVXNode& n) {
             EXPECT_FALSE(n.notList);
             // Reading stops at the first entry that is not purely a number, but the 8 in front of
             // the "x" still counts. The 9 after it is lost.
             EXPECT_EQ(*n.ElementList, (std::vector<std::int16_t>{7, 8}));
         }},
        {"ExternalConnectionType=\"Wavy\"", [](const ZVXNode& n) { EXPECT_EQ(n.ExternalConnectionType, 4); }},
        {"ExternalConnectionType=\"wavy\"", [](const ZVXNode& n) { EXPECT_EQ(n.ExternalConnectionType, 0); }},
        {"NodeType=\"Atom\"", [](const ZVXNode& n) { EXPECT_EQ(n.NodeType, 0); }},
        {"RingBondCount=\"Ring\"", [](const ZVXNode& n) { EXPECT_EQ(n.RingBondCount, -1); }},
        {"AS=\"r\"", [](const ZVXNode& n) { EXPECT_EQ(n.AS, kZVXCIPAtom_r); }},
        {"Geometry=\"10\"", [](const ZVXNode& n) { EXPECT_EQ(n.Geometry, 16); }},
        {"HDot=\"true\" HDash=\"no\"",
         [](const ZVXNode& n) { EXPECT_EQ(n.hydrogenMark, ZVXNode::kZVXProp_Node_HDot); }},
        {"ImplicitHydrogens=\"Yes\"", [](const ZVXNode& n) { EXPECT_FALSE(n.ImplicitHydrogens); }},
        {"GenericList=\"NOT A Hal\"",
         [](const ZVXNode& n) {
             EXPECT_TRUE(n.notList);
             EXPECT_EQ(*n.GenericList, (std::vector<std::string>{"A", "Hal"}));
         }},
        {"Attachments=\"4 -5 x 6\"",
         [](const ZVXNode& n) {
             // The "x" yields no number, so the list ends there and the 6 is not reached.
             EXPECT_EQ(*n.Attachments, (std::vector<std::int32_t>{4, -5}));
         }},
        {"FreeSites=\"300\"",
         [](const ZVXNode& n) {
             EXPECT_EQ(n.substituentsKind, ZVXNode::kZVXProp_Node_FreeSites);
             EXPECT_EQ(n.substituentsCount, 127);
         }},
        {"AtomNumber=\"3&amp;4\"", [](const ZVXNode& n) { EXPECT_EQ(n.AtomNumber, "3&4"); }},
    };
    for (const XMLCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        c.check(*ReadXMLAttributes<ZVXNode>("n", c.attributes));
    }
}

TEST(ZVXNode, PartialChargesSurviveZVXML)
{
    // The charges are steps of 2^-24. A step of 1 is about 0.00000006, and 5592405 is just under a
    // third, so text with too few digits would read back as a neighbouring charge. 0x7FFFFFFF is
    // the largest charge.
    for (std::int32_t charge : {1, -1, 5592405, -(1 << 24) / 3, 0x7FFFFFFF}) {
        SCOPED_TRACE(charge);
        ZVXNode node(5);
        node.Charge = charge;
        const std::string xml = WriteXML(node);
        const auto read = ReadXML<ZVXNode>(xml);
        EXPECT_EQ(read->Charge, charge);
        // The second writing must match the first as well, or a file would change each time it is
        // opened and saved.
        EXPECT_EQ(WriteXML(*read), xml);
    }
}

TEST(ZVXNode, GenericListItemWithASpaceSplitsInZVXML)
{
    ZVXNode node(5);
    node.NodeType = kZVXNodeType_GenericNickname;
    // ZVXML separates the items with spaces and has no mark for a space inside one, so "R 1" comes
    // back as two items. Binary stores a length for every item.
    node.GenericList = List<std::string>({"R 1", "X"});
    const auto read = ReadXML<ZVXNode>(WriteXML(node));
    EXPECT_EQ(*read->GenericList, (std::vector<std::string>{"R", "1", "X"}));
}

// A node with every attribute set to something other than its default.
ZVXNode FullNode()
{
    // Used for the round-trip test, so a new node property should be given a value here too; left
    // at its default, it would not be written and a loss would go unseen.
    ZVXNode node(12);
    // This is -1.5, a fraction, so it needs the four-byte charge form.
    node.Charge = -(1 << 24) - (1 << 23);
    // The type has to be one that writes its element, or the 16 below would not survive.
    node.NodeType = kZVXNodeType_LinkNode;
    node.Element = 16;
    node.NumHydrogens = 1;
    node.Isotope = 34;
    node.Radical = kZVXRadical_Doublet;
    node.substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
    node.substituentsCount = 2;
    node.RingBondCount = kZVXRingBondCount_Fusion;
    node.UnsaturatedBonds = kZVXUnsaturation_MustBePresent;
    node.RxnStereo = kZVXReactionStereo_Retention;
    node.Translation = kZVXTranslation_Broad;
    node.ImplicitHydrogens = true;
    node.AbnormalValence = true;
    node.RxnChange = true;
    node.IsotopicAbundance = kZVXAbundance_Enriched;
    node.ExternalConnectionType = kZVXExternalConnectionType_PolymerBead;
    node.Geometry = kZVXAtomGeometry_Tetrahedral;
    node.AS = kZVXCIPAtom_S;
    node.AltGroupID = 77;
    node.LabelDisplay = kZVXLabelDisplay_Right;
    node.hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    node.GenericNickname = "Alk";
    node.AtomNumber = "4'";
    // The angle brackets make the ZVXML side depend on escaping when writing and decoding when
    // reading.
    node.ResidueID = "<Gly>";
    node.BondOrdering = List<std::int32_t>({21, 22, 23});
    node.Attachments = List<std::int32_t>({31, 32});
    node.ElementList = List<std::int16_t>({9, 17, 35});
    // The items contain no spaces, since those would split in ZVXML.
    node.GenericList = List<std::string>({"Ar", "Alk"});
    // One flag serves both the element list and the generic list above, so both are written in
    // their excluding form.
    node.notList = true;
    node.LinkCountLow = 2;
    node.LinkCountHigh = 5;
    // Absolute stereo would leave the group number below unwritten.
    node.EnhancedStereoType = kZVXEnhancedStereo_And;
    node.EnhancedStereoGroupNum = 2;
    node.NeedsClean = true;
    // A child makes the round trips cover nested objects besides attributes.
    node.AddChild(std::make_unique<ZVXFragment>(40));
    return node;
}

TEST(ZVXNode, RoundTripsAndCopies)
{
    const ZVXNode node = FullNode();
    const std::unique_ptr<ZVXNode> copy = ExpectRoundTrips(node);
    // The copy must own a list of its own. With a shared one, the 53 added next would also show up
    // in the original and both nodes would own the same memory.
    EXPECT_NE(copy->ElementList.get(), node.ElementList.get());
    copy->ElementList->push_back(53);
    EXPECT_EQ(node.ElementList->size(), 3u);
    // The texts held apart copy deep, and one set empty again holds nothing.
    copy->GenericNickname = "Ar";
    EXPECT_EQ(node.GenericNickname, "Alk");
    copy->ResidueID = "";
    EXPECT_TRUE(copy->ResidueID.empty());
    EXPECT_EQ(node.ResidueID, "<Gly>");
}

// A two-byte length reaches only 65535. Longer values put FF FF there and the true length in the
// next four bytes.
TEST(ZVXNode, LongValuesTakeTheLengthEscape)
{
    ZVXNode node(5);
    node.GenericNickname = std::string(70000, 'R');
    // 20000 ids of four bytes make 80000 bytes, enough to need the escape.
    node.BondOrdering = List<std::int32_t>(std::vector<std::int32_t>(20000, 7));
    // 40000 is above 32767, the largest count in a signed 16-bit field. Without the count the
    // value is 160000 bytes, a multiple of four, which the reader takes as bare ids.
    node.Attachments = List<std::int32_t>(std::vector<std::int32_t>(40000, 8));
    const std::string binary = WriteBinary(node);
    // 72 11 01 00 is 70002: the 70000 letters and the two-byte run header 00 00 that follows. 52
    // is the first "R".
    EXPECT_NE(binary.find(Hex("33 04 FF FF 72 11 01 00 00 00 52")), std::string::npos);
    const auto read = ReadBinary<ZVXNode>(binary);
    EXPECT_EQ(read->GenericNickname, node.GenericNickname);
    EXPECT_EQ(*read->BondOrdering, *node.BondOrdering);
    // Too many attachments for the count: written without one.
    EXPECT_EQ(*read->Attachments, *node.Attachments);
    EXPECT_EQ(WriteBinary(*read), binary);
}

TEST(ZVXNode, CopyStartsUnconnected)
{
    // The nodes are declared before the bond, so the bond, which refers to them, is destroyed
    // first.
    ZVXNode a(1), b(2);
    ZVXBond bond(3);
    bond.Connects(&a, &b);
    // The bond still joins a and b, so a copy that took over a's connections would claim a bond
    // that does not end at it.
    const ZVXNode copy(a);
    EXPECT_TRUE(copy.connectedBonds.empty());
    EXPECT_TRUE(copy.connectedNodes.empty());
    // Copying must leave the original's own connection in place.
    EXPECT_EQ(a.connectedBonds.size(), 1u);
}

}  // namespace
