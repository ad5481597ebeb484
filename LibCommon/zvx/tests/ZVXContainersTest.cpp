/*
 * Checks the objects that hold nodes and bonds (fragments, groups, named alternative groups and
 * pages) through binary, ZVXML and copying. The central subject is connection: a stored bond
 * carries only the ids of its ends, and the container turns these into node pointers and fills
 * each node's lists of bonds and neighbours once its children are there. Fragments and pages are
 * shown doing this on reading, and fragments on cloning, while a copied group leaves its bonds
 * unconnected. The remaining tests fix the bytes and text of the containers' own attributes, the
 * defaults that are left out, and the errors for bad sizes.
 */
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "StructureTestKit.h"
#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"

using namespace structkit;

namespace {

std::string NodeRecord(std::int32_t id) { return Record(ZVXNode::kTag, id, ""); }

// The bond goes through the real writer with just its end ids set and no node pointers, so a
// connection seen after reading must have been made by the reader.
std::string BondRecord(std::int32_t id, std::int32_t begin, std::int32_t end)
{
    ZVXBond bond(id);
    bond.B = begin;
    bond.E = end;
    return WriteBinary(bond);
}

const ZVXNode& NodeOf(const ZVXObject& container, std::int32_t id)
{
    // The id must exist, since the result is dereferenced at once. A child of another type makes
    // the reference cast throw std::bad_cast, which fails the test.
    return dynamic_cast<const ZVXNode&>(*container.FindByID(id));
}

const ZVXBond& BondOf(const ZVXObject& container, std::int32_t id)
{
    return dynamic_cast<const ZVXBond&>(*container.FindByID(id));
}

// Nodes 1, 2 and 3 with bonds 11 (1-2) and 12 (2-3) in a fragment read from either form.
void ExpectChainConnected(const ZVXObject& fragment)
{
    const ZVXNode& n1 = NodeOf(fragment, 1);
    const ZVXNode& n2 = NodeOf(fragment, 2);
    const ZVXNode& n3 = NodeOf(fragment, 3);
    const ZVXBond& b11 = BondOf(fragment, 11);
    const ZVXBond& b12 = BondOf(fragment, 12);
    // The lists hold non-const pointers, so the const_casts are there only to build a vector of
    // the same type; nothing is modified. Order counts: bond 11 comes before bond 12.
    EXPECT_EQ(n2.connectedBonds, (std::vector<ZVXBond*>{const_cast<ZVXBond*>(&b11), const_cast<ZVXBond*>(&b12)}));
    // Neighbours stand in the same order as the bonds that lead to them: node 1 through bond 11,
    // node 3 through bond 12.
    EXPECT_EQ(n2.connectedNodes, (std::vector<ZVXNode*>{const_cast<ZVXNode*>(&n1), const_cast<ZVXNode*>(&n3)}));
    EXPECT_EQ(n1.connectedBonds.size(), 1u);
    EXPECT_EQ(n1.connectedNodes, (std::vector<ZVXNode*>{const_cast<ZVXNode*>(&n2)}));
    EXPECT_EQ(n3.connectedBonds.size(), 1u);
    EXPECT_EQ(b11.beginNode, &n1);
    EXPECT_EQ(b12.OtherNode(&n3), &n2);
}

TEST(ZVXFragment, ConnectsItsBondsWhenRead)
{
    const std::string fragment =
        Record(ZVXFragment::kTag, 10,
               NodeRecord(1) + NodeRecord(2) + NodeRecord(3) + BondRecord(11, 1, 2) + BondRecord(12, 2, 3));
    const auto page = ReadBinary(Record(ZVXPage::kTag, 20, fragment));
    ExpectChainConnected(*page->FindByID(10));

    const auto xml = ReadXML("<page><fragment id=\"10\"><n id=\"1\"/><n id=\"2\"/><n id=\"3\"/>"
                             "<b id=\"11\" B=\"1\" E=\"2\"/><b id=\"12\" B=\"2\" E=\"3\"/></fragment></page>");
    ExpectChainConnected(*xml->FindByID(10));
}

// A read keeps one set of notes for each level: each sibling fragment connects its own bonds
// only, one nested in a node's fragment included, and a later fragment sees none of an earlier
// one's nodes or bonds.
TEST(ZVXFragment, SiblingFragmentsConnectOnlyTheirOwnBonds)
{
    const std::string first =
        Record(ZVXFragment::kTag, 10,
               NodeRecord(1) + NodeRecord(2) + NodeRecord(3) + BondRecord(11, 1, 2) + BondRecord(12, 2, 3));
    const std::string inner = Record(ZVXFragment::kTag, 31, NodeRecord(6) + NodeRecord(7) + BondRecord(32, 6, 7));
    // Bond 13 joins two children of fragment 30. Bond 14 names node 1, which lives in fragment 10,
    // so it must find no partner even though that id was read earlier on the same page.
    const std::string second =
        Record(ZVXFragment::kTag, 30,
               Record(ZVXNode::kTag, 4, inner) + NodeRecord(5) + BondRecord(13, 4, 5) + BondRecord(14, 5, 1));
    const auto page = ReadBinary(Record(ZVXPage::kTag, 20, first + second + Record(ZVXFragment::kTag, 40, "")));
    ExpectChainConnected(*page->FindByID(10));
    const ZVXObject& read = *page->FindByID(30);
    const ZVXNode& n4 = NodeOf(read, 4);
    const ZVXNode& n5 = NodeOf(read, 5);
    EXPECT_EQ(n5.connectedNodes, (std::vector<ZVXNode*>{const_cast<ZVXNode*>(&n4)}));
    EXPECT_EQ(n4.connectedBonds, (std::vector<ZVXBond*>{const_cast<ZVXBond*>(&BondOf(read, 13))}));
    // Node 5 does exist here, but one missing end leaves the whole bond unconnected.
    EXPECT_EQ(BondOf(read, 14).beginNode, nullptr);
    const ZVXObject& nested = *n4.FindByID(31);
    // Fragment 31 is read in the middle of fragment 30, inside node 4. Its bond must resolve
    // against nodes 6 and 7, and the outer fragment must still connect bond 13 afterwards.
    EXPECT_EQ(BondOf(nested, 32).beginNode, &NodeOf(nested, 6));
    EXPECT_EQ(NodeOf(nested, 7).connectedNodes, (std::vector<ZVXNode*>{const_cast<ZVXNode*>(&NodeOf(nested, 6))}));
    EXPECT_FALSE(page->FindByID(40)->HasChildren());
}

// An attribute of a fragment's own between its children keeps their order and their
// connections, and a read that fails after some children throws.
TEST(ZVXFragment, ChildrenAroundItsOwnAttributeKeepTheirOrder)
{
    // The record is tag 0x7F00, length 2 and two bytes of data. The explicit size of 6 is needed
    // because the literal starts with a zero byte, where a plain C string would end.
    const std::string attribute("\x00\x7F\x02\x00\xAB\xCD", 6);
    const std::string content =
        NodeRecord(1) + attribute + NodeRecord(2) + NodeRecord(3) + BondRecord(11, 1, 2) + BondRecord(12, 2, 3);
    const auto page = ReadBinary(Record(ZVXPage::kTag, 20, Record(ZVXFragment::kTag, 10, content)));
    const ZVXObject& fragment = *page->FindByID(10);
    ExpectChainConnected(fragment);
    std::vector<std::int32_t> ids;
    for (const auto& [tag, child] : fragment.Children()) {
        ids.push_back(child->GetID());
        EXPECT_EQ(child->GetParent(), &fragment);
    }
    // Children come back in the order they were read, with the attribute between nodes 1 and 2
    // leaving no gap or shift.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 11, 12}));
    // The attribute has to be kept on the fragment and not just skipped.
    ASSERT_NE(fragment.GetAttribute(static_cast<ZVXDatumID>(0x7F00)), nullptr);

    const std::string cut = Record(ZVXPage::kTag, 20, Record(ZVXFragment::kTag, 10, content));
    EXPECT_THROW(ReadBinary(cut.substr(0, cut.size() - 4)), std::exception);
}

TEST(ZVXFragment, BondsWithoutTwoNodeChildrenStayUnconnected)
{
    // Bond 11 names a text, bond 12 a missing id, bond 13 a node of a nested fragment.
    const std::string inner = Record(ZVXFragment::kTag, 30, NodeRecord(4));
    const std::string fragment = Record(ZVXFragment::kTag, 10,
                                        NodeRecord(1) + Record(0x8006, 2, "") + inner + BondRecord(11, 1, 2) +
                                            BondRecord(12, 1, 99) + BondRecord(13, 1, 4));
    const auto page = ReadBinary(Record(ZVXPage::kTag, 20, fragment));
    const ZVXObject& read = *page->FindByID(10);
    for (std::int32_t id : {11, 12, 13}) {
        SCOPED_TRACE(id);
        // Node 1 is a valid first end for all three bonds, yet beginNode stays null: the ends are
        // set together or not at all.
        EXPECT_EQ(BondOf(read, id).beginNode, nullptr);
        EXPECT_EQ(BondOf(read, id).endNode, nullptr);
    }
    EXPECT_TRUE(NodeOf(read, 1).connectedBonds.empty());
    EXPECT_TRUE(NodeOf(*read.FindByID(30), 4).connectedBonds.empty());
}

// Each bond end is the child that FindByID gives for its id, when that child is a node: ids
// close together or far apart, an id given twice (the first child keeps it), and an id that a
// child of another tag holds too (the child first in tag order keeps it).
TEST(ZVXFragment, BondEndsAreTheNodesFindByIDFinds)
{
    const std::string group = Record(ZVXGroup::kTag, 2, "");
    // No expected result is listed, because the loop works it out from FindByID. A new case
    // therefore needs only a name and its children.
    const struct {
        const char* name;
        std::string children;
    } cases[] = {
        {"dense", NodeRecord(1) + NodeRecord(2) + NodeRecord(3) + BondRecord(11, 1, 2) + BondRecord(12, 3, 2)},
        {"far apart",
         NodeRecord(-7) + NodeRecord(1) + NodeRecord(5000000) + BondRecord(11, -7, 5000000) +
             BondRecord(12, 1, 5000000) + BondRecord(13, 1, 4)},
        {"twice", NodeRecord(1) + NodeRecord(2) + NodeRecord(2) + BondRecord(11, 1, 2) + BondRecord(12, 2, 1)},
        {"twice, far apart", NodeRecord(1) + NodeRecord(9000000) + NodeRecord(9000000) + BondRecord(11, 1, 9000000)},
        {"hidden by a group",
         NodeRecord(1) + NodeRecord(2) + NodeRecord(3) + group + BondRecord(11, 1, 2) + BondRecord(12, 1, 3)},
        {"after a text", NodeRecord(1) + NodeRecord(2) + Record(0x8006, 2, "") + BondRecord(11, 1, 2)},
        {"bonds first", BondRecord(11, 2, 1) + BondRecord(12, 1, 3) + NodeRecord(1) + NodeRecord(2) + NodeRecord(3)},
    };
    // The ids of the bonds at each node, and of the nodes across them, in child order.
    const auto lists = [](const ZVXObject& fragment) {
        // Each node gets one row: its bond ids, then its neighbours' ids negated to set them
        // apart. In the dense case node 2 gives {11, 12, -1, -3}.
        std::vector<std::vector<std::int32_t>> ids;
        for (const auto& entry : fragment.ContainedObjects(static_cast<ZVXDatumID>(ZVXNode::kTag))) {
            const auto& node = dynamic_cast<const ZVXNode&>(*entry.second);
            // The row is added before the lists are walked, so a node without bonds still counts,
            // as an empty row. The second node 2 in the "twice" case is such a row.
            ids.emplace_back();
            for (const ZVXBond* bond : node.connectedBonds)
                ids.back().push_back(bond->GetID());
            for (const ZVXNode* other : node.connectedNodes)
                ids.back().push_back(-other->GetID());
        }
        return ids;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Record(ZVXPage::kTag, 20, Record(ZVXFragment::kTag, 10, c.children));
        auto page = ReadBinary(bytes);
        const ZVXObject& read = *page->FindByID(10);
        std::vector<std::size_t> ends;  // per node, in child order
        int connected = 0;
        for (const auto& entry : read.ContainedObjects(static_cast<ZVXDatumID>(ZVXBond::kTag))) {
            const auto& bond = dynamic_cast<const ZVXBond&>(*entry.second);
            // The pointer cast gives null both for a missing id and for a child that isn't a node,
            // so the two cases are treated alike.
            auto* begin = dynamic_cast<ZVXNode*>(read.FindByID(bond.B));
            auto* end = dynamic_cast<ZVXNode*>(read.FindByID(bond.E));
            const bool both = begin != nullptr && end != nullptr;
            EXPECT_EQ(bond.beginNode, both ? begin : nullptr) << bond.GetID();
            EXPECT_EQ(bond.endNode, both ? end : nullptr) << bond.GetID();
            connected += both ? 1 : 0;
        }
        // Counting from the nodes' side catches entries that the bond pointers alone would not
        // show, such as a bond listed twice.
        std::size_t listed = 0;
        for (const auto& entry : read.ContainedObjects(static_cast<ZVXDatumID>(ZVXNode::kTag)))
            listed += dynamic_cast<const ZVXNode&>(*entry.second).connectedBonds.size();
        // Each connected bond must stand in the lists of two nodes. The dense case has 2 connected
        // bonds, so 4 entries.
        EXPECT_EQ(listed, 2u * static_cast<std::size_t>(connected));
        // A copy, connected from its children alone, gets the same lists as the read.
        const auto copy = read.Clone();
        EXPECT_EQ(lists(*copy), lists(read));
        // Two empty results would also compare equal; this makes sure there were nodes to compare.
        EXPECT_FALSE(lists(read).empty());
        // Read again once the first tree is gone, into the room of the lists it gave back.
        const auto expected = lists(read);
        // The expected rows hold ids, not pointers, so they stay valid after the tree is
        // destroyed.
        page.reset();
        EXPECT_EQ(lists(*ReadBinary(bytes)->FindByID(10)), expected);
    }
}

TEST(ZVXPage, ConnectsItsOwnBonds)
{
    const auto page = ReadBinary(
        Record(ZVXPage::kTag, 20, Record(ZVXPage::kTag, 21, NodeRecord(1) + NodeRecord(2) + BondRecord(11, 1, 2))));
    // The nodes and bond sit directly on the inner page, with no fragment between, so the page
    // itself has to connect them.
    const ZVXObject& inner = *page->FindByID(21);
    EXPECT_EQ(BondOf(inner, 11).beginNode, &NodeOf(inner, 1));
}

// A fragment built by hand: nodes 1 and 2, bond 11 between them, connected.
ZVXFragment ConnectedFragment()
{
    ZVXFragment fragment(10);
    auto* a = fragment.AddChild(std::make_unique<ZVXNode>(1));
    auto* b = fragment.AddChild(std::make_unique<ZVXNode>(2));
    auto* bond = fragment.AddChild(std::make_unique<ZVXBond>(11));
    // The fragment already owns all three objects; Connects works on the plain pointers that
    // AddChild returned.
    bond->Connects(a, b);
    return fragment;
}

TEST(ZVXFragment, CopyConnectsTheCopiedBonds)
{
    const ZVXFragment original = ConnectedFragment();
    const std::unique_ptr<ZVXFragment> copy = ZVXClone(original);
    const ZVXNode& a = NodeOf(*copy, 1);
    const ZVXBond& bond = BondOf(*copy, 11);
    // The copy has nodes of its own. The checks below then require its pointers to lead to these,
    // as a pointer back into the original would dangle once the original is gone.
    EXPECT_NE(&a, &NodeOf(original, 1));
    EXPECT_EQ(a.connectedBonds, (std::vector<ZVXBond*>{const_cast<ZVXBond*>(&bond)}));
    EXPECT_EQ(a.connectedNodes, (std::vector<ZVXNode*>{const_cast<ZVXNode*>(&NodeOf(*copy, 2))}));
    EXPECT_EQ(bond.beginNode, &a);
    EXPECT_EQ(WriteBinary(*copy), WriteBinary(original));
}

TEST(ZVXGroup, CopiesDoNotConnect)
{
    ZVXGroup group(10);
    auto* a = group.AddChild(std::make_unique<ZVXNode>(1));
    auto* b = group.AddChild(std::make_unique<ZVXNode>(2));
    auto* bond = group.AddChild(std::make_unique<ZVXBond>(11));
    bond->Connects(a, b);
    // Unlike the cloned fragment above, a copied group gets its children but no links between
    // them, even though the source's bond was connected.
    const ZVXGroup copy(group);
    EXPECT_EQ(BondOf(copy, 11).beginNode, nullptr);
    EXPECT_TRUE(NodeOf(copy, 1).connectedBonds.empty());

    ZVXFragment fragment = ConnectedFragment();
    fragment.ConnectionOrder = {2, 1};
    fragment.Integral = true;
    // Building a group from a fragment takes over the id, the shared attributes and the three
    // children, while tag and element name become the group's. The connections are not carried
    // over.
    const ZVXGroup fromFragment(fragment);
    EXPECT_EQ(fromFragment.GetTag(), ZVXGroup::kTag);
    EXPECT_EQ(fromFragment.GetID(), 10);
    EXPECT_EQ(fromFragment.ConnectionOrder, (std::vector<std::int32_t>{2, 1}));
    EXPECT_TRUE(fromFragment.Integral);
    EXPECT_EQ(fromFragment.Children().size(), 3u);
    EXPECT_EQ(BondOf(fromFragment, 11).beginNode, nullptr);
    EXPECT_EQ(WriteXML(fromFragment).substr(0, 6), "<group");
}

TEST(ZVXGroupOrFragment, Attributes)
{
    ZVXFragment fragment(10);
    fragment.ConnectionOrder = {3, 4};
    fragment.SequenceType = kZVXSeqType_DNA;
    fragment.Integral = true;
    // The records are 0x0505 with two 32-bit ids, 0x0506 with one byte, and 0x1100 with one byte.
    // Integral carries an explicit 01 here, although the reader also takes an empty record as
    // true.
    EXPECT_EQ(ToHex(BinaryAttributes(fragment)), "05 05 08 00 03 00 00 00 04 00 00 00 06 05 01 00 03 00 11 01 00 01");
    EXPECT_EQ(XMLAttributes(fragment), " ConnectionOrder=\"3 4\"\r SequenceType=\"DNA\"\r Integral=\"yes\"\r");

    // Binary lists append; a ZVXML list replaces.
    const auto twice = ReadAttributes<ZVXFragment>(Hex("05 05 04 00 01 00 00 00 05 05 04 00 02 00 00 00"));
    EXPECT_EQ(twice->ConnectionOrder, (std::vector<std::int32_t>{1, 2}));
    ZVXFragment replaced(10);
    replaced.XMLStoreAttribute(ZVXGroupOrFragment::kZVXProp_ConnectionOrder, "1 2");
    replaced.XMLStoreAttribute(ZVXGroupOrFragment::kZVXProp_ConnectionOrder, "3 x 4");
    // Reading stops at x, so the 4 is dropped; the earlier "1 2" is gone as well.
    EXPECT_EQ(replaced.ConnectionOrder, (std::vector<std::int32_t>{3}));

    struct IntegralCase {
        const char* attributes;
        bool integral;
    };
    const IntegralCase binary[] = {
        {"00 11 01 00 01", true},
        {"00 11 01 00 00", false},
        {"00 11 00 00", true},  // an empty boolean is set
        {"00 11 03 00 00 01 01", false},  // the first byte counts
    };
    for (const IntegralCase& c : binary) {
        SCOPED_TRACE(c.attributes);
        // SequenceType after Integral shows that the reader stayed in step.
        const auto read = ReadAttributes<ZVXGroup>(Hex(c.attributes) + Hex("06 05 01 00 04"));
        EXPECT_EQ(read->Integral, c.integral);
        EXPECT_EQ(read->SequenceType, kZVXSeqType_RNA);
    }
    EXPECT_TRUE(ReadXMLAttributes<ZVXGroup>("group", "Integral=\"yes\" SequenceType=\"RNA\"")->Integral);
    // Only "yes" is shown to set Integral; "true" leaves it false, whereas PrintTrimMarks on a
    // page accepts "true".
    EXPECT_FALSE(ReadXMLAttributes<ZVXGroup>("group", "Integral=\"true\"")->Integral);
    EXPECT_EQ(ReadXMLAttributes<ZVXGroup>("group", "SequenceType=\"Protein\"")->SequenceType, kZVXSeqType_Unknown);
}

TEST(ZVXNamedAlternativeGroup, FramesAndValence)
{
    ZVXNamedAlternativeGroup group(8);
    // Without a frame or valence set, nothing is written.
    EXPECT_EQ(BinaryAttributes(group), "");
    group.SetGroupFrame({10 << 16, 20 << 16, 30 << 16, 40 << 16});
    group.Valence = 2;
    // Binary keeps the four values in field order, 10 20 30 40, while ZVXML swaps each pair and
    // writes "20 10 40 30". Code that handles both forms must not mix up the two orders.
    EXPECT_EQ(ToHex(BinaryAttributes(group)),
              "01 0B 10 00 00 00 0A 00 00 00 14 00 00 00 1E 00 00 00 28 00 02 0B 02 00 02 00");
    EXPECT_EQ(XMLAttributes(group), " GroupFrame=\"20 10 40 30\"\r Valence=\"2\"\r");

    const auto read = ReadXML<ZVXNamedAlternativeGroup>(WriteXML(group));
    // An unset frame must come back as absent and not as a present frame of zeros.
    EXPECT_FALSE(read->TextFrame.present);
    EXPECT_TRUE(read->GroupFrame.present);
    EXPECT_EQ(read->GroupFrame.value, group.GroupFrame.value);
    const std::string binary = WriteBinary(group);
    EXPECT_EQ(WriteBinary(*ReadBinary(binary)), binary);
    std::unique_ptr<ZVXObject> copy(group.Clone());
    EXPECT_EQ(WriteBinary(*copy), binary);

    try {
        // A frame takes 16 bytes and this record has 8. The 2816 in the message is tag 0x0B00.
        ReadAttributes<ZVXNamedAlternativeGroup>(Hex("00 0B 08 00 00 00 00 00 00 00 00 00"));
        ADD_FAILURE() << "no error";
    } catch (const invalid_zvx_error& e) {
        EXPECT_STREQ(e.what(), "Invalid ZVX format in object ID 5 type 32778 attribute 2816");
    }
}

TEST(ZVXPage, NewPageWritesNothingOfItsOwn)
{
    const ZVXPage page(1);
    EXPECT_EQ(BinaryAttributes(page), "");
    EXPECT_EQ(WriteXML(page), "<page\r id=\"1\"\r/>");
}

TEST(ZVXPage, Attributes)
{
    struct Case {
        const char* name;
        std::function<void(ZVXPage&)> setup;
        const char* binary;
        const char* xml;
    };
    // Each case changes a fresh page, so the expected output holds that change alone. DrawingSpace
    // takes one byte for 2 and two bytes for 256, yet ZVXML writes "poster" for both, so the
    // number itself is not kept there.
    const Case cases[] = {
        {"width",
         [](ZVXPage& p) {
             // The value and its present flag are separate, and both must be set for the width to
             // be written. 36 << 16 is 0x00240000, stored as 00 00 24 00.
             p.Width.value = 36 << 16;
             p.Width.present = true;
         },
         "12 08 04 00 00 00 24 00", " Width=\"36\"\r"},
        {"fractional height",
         [](ZVXPage& p) {
             // Half of 17 is 8.5, or 0x00088000 in 16.16 fixed point. ZVXML shows a fraction with
             // two decimals, "8.50", but a whole number with none.
             p.Height.value = (17 << 16) / 2;
             p.Height.present = true;
         },
         "13 08 04 00 00 80 08 00", " Height=\"8.50\"\r"},
        {"trim marks",
         [](ZVXPage& p) {
             // True is written as an empty record. The next case shows that a false value writes
             // nothing, even when marked present.
             p.PrintTrimMarks.value = true;
             p.PrintTrimMarks.present = true;
         },
         "19 08 00 00", " PrintTrimMarks=\"yes\"\r"},
        {"trim marks off", [](ZVXPage& p) { p.PrintTrimMarks.present = true; }, "", ""},
        {"poster", [](ZVXPage& p) { p.DrawingSpace = 2; }, "11 08 01 00 02", " DrawingSpace=\"poster\"\r"},
        {"poster beyond a byte", [](ZVXPage& p) { p.DrawingSpace = 256; }, "11 08 02 00 00 01",
         " DrawingSpace=\"poster\"\r"},
        {"splitters",
         [](ZVXPage& p) {
             p.SplitterPositions = {10 << 16, (41 << 16) / 2};
         },
         "F0 1F 08 00 00 00 0A 00 00 80 14 00", " SplitterPositions=\"10 20.50\"\r"},
        {"page definition", [](ZVXPage& p) { p.PageDefinition = kZVXPageDefinition_TL4; }, "F1 1F 01 00 02",
         " PageDefinition=\"TL4\"\r"},
        {"page counts and colour",
         [](ZVXPage& p) {
             // The output order is the writer's and not that of the assignments: bgcolor comes
             // first in both forms. It takes four bytes, the page count two.
             p.WidthPages.value = 2;
             p.WidthPages.present = true;
             p.bgcolor.value = 4;
             p.bgcolor.present = true;
         },
         "02 03 04 00 04 00 00 00 0F 08 02 00 02 00", " bgcolor=\"4\"\r WidthPages=\"2\"\r"},
        {"header", [](ZVXPage& p) { p.Header = ZVXString("Page <1>"); }, "15 08 0A 00 00 00 50 61 67 65 20 3C 31 3E",
         " Header=\"Page &lt;1&gt;\"\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVXPage page(1);
        c.setup(page);
        EXPECT_EQ(ToHex(BinaryAttributes(page)), ToHex(Hex(c.binary)));
        EXPECT_EQ(XMLAttributes(page), c.xml);
    }
}

TEST(ZVXPage, ReadsItsAttributes)
{
    // An explicit false can be read and is marked present, but writing drops it, so this record
    // does not survive a round trip.
    const auto trim = ReadAttributes<ZVXPage>(Hex("19 08 01 00 00"));
    EXPECT_FALSE(trim->PrintTrimMarks.value);
    EXPECT_TRUE(trim->PrintTrimMarks.present);
    EXPECT_EQ(BinaryAttributes(*trim), "");

    // The page definition is taken from the first of three bytes. The HeightPages record after it
    // reads as 3 only if the two extra bytes were skipped.
    const auto definition = ReadAttributes<ZVXPage>(Hex("F1 1F 03 00 04 41 42 10 08 02 00 03 00"));
    EXPECT_EQ(definition->PageDefinition, kZVXPageDefinition_FlushLeft);
    EXPECT_EQ(definition->HeightPages.value, 3);

    // Repeated records add to the list: the first gives 1 << 16, the second 2 << 16.
    const auto splitters = ReadAttributes<ZVXPage>(Hex("F0 1F 04 00 00 00 01 00 F0 1F 04 00 00 00 02 00"));
    EXPECT_EQ(splitters->SplitterPositions, (std::vector<std::int32_t>{1 << 16, 2 << 16}));

    const auto poster = ReadXML<ZVXPage>(WriteXML([] {
        ZVXPage page(1);
        page.DrawingSpace = 2;
        return page;
    }()));
    // The 2 comes back as 1, since the word "poster" is all that ZVXML stores.
    EXPECT_EQ(poster->DrawingSpace, 1);
    // The word is matched with its case, so "Poster" leaves the default 0.
    EXPECT_EQ(ReadXMLAttributes<ZVXPage>("page", "DrawingSpace=\"Poster\"")->DrawingSpace, 0);

    const auto width = ReadXMLAttributes<ZVXPage>("page", "Width=\"8.5\" Height=\"-1e20\"");
    EXPECT_EQ(width->Width.value, 8.5 * 65536);
    EXPECT_TRUE(width->Width.present);
    // A value far below the 32-bit range stops at the minimum and does not wrap around.
    EXPECT_EQ(width->Height.value, std::numeric_limits<std::int32_t>::min());

    // A trailing space must not add an extra zero entry.
    for (const char* text : {"10 20", "10 20 "})
        EXPECT_EQ(
            ReadXMLAttributes<ZVXPage>("page", std::string("SplitterPositions=\"") + text + "\"")->SplitterPositions,
            (std::vector<std::int32_t>{10 << 16, 20 << 16}));
    EXPECT_EQ(ReadXMLAttributes<ZVXPage>("page", "SplitterPositions=\"10 x\"")->SplitterPositions,
              (std::vector<std::int32_t>{10 << 16}));
    EXPECT_TRUE(ReadXMLAttributes<ZVXPage>("page", "PrintTrimMarks=\"true\"")->PrintTrimMarks.value);
}

TEST(ZVXPage, MalformedBinaryValues)
{
    struct Bad {
        const char* attributes;
        const char* message;
    };
    // Rectangles need exactly 16 bytes here: 12 are too few and 20 too many. The page definition
    // needs at least one byte. A three-byte integer fails with a different message, which names
    // neither object nor attribute.
    const Bad bad[] = {
        {"04 02 0C 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32769 attribute 516"},
        {"06 02 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "Invalid ZVX format in object ID 5 type 32769 attribute 518"},
        {"F1 1F 00 00", "Invalid ZVX format in object ID 5 type 32769 attribute 8177"},
        {"12 08 03 00 00 00 01", "Invalid integer size"},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.attributes);
        try {
            ReadAttributes<ZVXPage>(Hex(c.attributes));
            // Without this line a read that wrongly succeeds would pass unnoticed, because the
            // only comparison is in the handler.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ZVXPage, HeaderLosesItsStyleRunsInZVXML)
{
    ZVXPage page(1);
    page.Header = ZVXString("CH3");
    page.Header.Styles().push_back(ZVXStyle{0, 3, 1, 200, 4});
    const std::string binary = WriteBinary(page);
    // Binary keeps the style run, so writing what was read gives the same bytes; only the ZVXML
    // path below loses it.
    EXPECT_EQ(WriteBinary(*ReadBinary(binary)), binary);
    const auto read = ReadXML<ZVXPage>(WriteXML(page));
    EXPECT_EQ(read->Header.Text(), "CH3");
    EXPECT_TRUE(read->Header.Styles().empty());

    // The footer's legacy text is UTF-8 in ZVXML: a Mac Roman bullet and back.
    page.Footer = ZVXString("p. \xA5");
    EXPECT_NE(WriteXML(page).find(" Footer=\"p. \xE2\x80\xA2\""), std::string::npos);
    EXPECT_EQ(ReadXML<ZVXPage>(WriteXML(page))->Footer.Text(), "p. \xA5");
}

TEST(ZVXGroupOrFragment, RoundTripsAndCopies)
{
    ZVXGroup group(50);
    group.SequenceType = kZVXSeqType_Peptide3;
    group.position2D.Set({1 << 16, 2 << 16});
    // AddChild returns a pointer of the child's own type, so the fragment's attributes can still
    // be set after the group has taken ownership.
    auto* fragment = group.AddChild(std::make_unique<ZVXFragment>(ConnectedFragment()));
    fragment->ConnectionOrder = {1, 2};
    fragment->Integral = true;
    auto* alternatives = group.AddChild(std::make_unique<ZVXNamedAlternativeGroup>(60));
    alternatives->SetTextFrame({1, 2, 3, 4});
    // This puts a fragment one level deeper, inside the alternative group, so the round trip
    // covers nested containers as well.
    alternatives->AddChild(std::make_unique<ZVXFragment>(61));

    // ZVXML rounds the alternative group's frame of a few raw units, so the bytes read from it
    // differ: the binary and ZVXML round trips are checked each in its own form.
    zvxkit::ExpectRoundTrips<ZVXGroup, Parser>(group, Factory(), zvxkit::XMLCycle::Exact);
}

// Every attribute of a page away from its default, with a fragment on it.
ZVXPage FullPage()
{
    ZVXPage page(1);
    page.BoundingBox.value = {1 << 16, 2 << 16, 300 << 16, 400 << 16};
    page.BoundingBox.present = true;
    page.bgcolor.value = 5;
    page.bgcolor.present = true;
    page.Width.value = 540 << 16;
    page.Width.present = true;
    page.Height.value = 720 << 16;
    page.Height.present = true;
    page.HeaderPosition.value = 36 << 16;
    page.HeaderPosition.present = true;
    page.FooterPosition.value = 18 << 16;
    page.FooterPosition.present = true;
    // A zero that is marked present differs from an absent value, and the round trip must keep
    // that difference.
    page.PageOverlap.value = 0;
    page.PageOverlap.present = true;
    // Header and footer are given no style runs, as these would be lost in ZVXML.
    page.Header = ZVXString("Top");
    page.Footer = ZVXString("Bottom");
    page.PrintTrimMarks.value = true;
    page.PrintTrimMarks.present = true;
    // 1 is the value that ZVXML gives back for "poster"; a 2 here would return as 1 and break the
    // round trip.
    page.DrawingSpace = 1;
    page.HeightPages.value = 2;
    page.HeightPages.present = true;
    page.WidthPages.value = 3;
    page.WidthPages.present = true;
    page.SplitterPositions = {100 << 16, 200 << 16};
    page.PageDefinition = kZVXPageDefinition_UserDefined;
    page.BoundsInParent.value = {0, 0, 10 << 16, 10 << 16};
    page.BoundsInParent.present = true;
    page.AddChild(std::make_unique<ZVXFragment>(ConnectedFragment()));
    return page;
}

TEST(ZVXPage, RoundTripsAndCopies)
{
    const ZVXPage page = FullPage();
    // The helper hands back a copy of the page, which is examined further below.
    const std::unique_ptr<ZVXPage> copy = ExpectRoundTrips(page);
    // The fragment on the copied page was copied as a fragment: connected.
    const ZVXObject& fragment = *copy->FindByID(10);
    EXPECT_EQ(BondOf(fragment, 11).beginNode, &NodeOf(fragment, 1));
}

}  // namespace
