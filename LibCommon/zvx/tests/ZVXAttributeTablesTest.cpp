// Every attribute that a class describes in its attribute table, for every standard class that
// has one: a value written in binary and in ZVXML reads back equal, and a new object writes only
// those written always.
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZVXAttributeTable.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXMLNames.h"
#include "ZVXNode.h"
#include "ZVXStandardRegistry.h"
#include "ZVXTestKit.h"

namespace {

// The standard classes with at least one attribute table, by object tag.
std::vector<std::uint16_t> DescribedClasses()
{
    std::vector<std::uint16_t> tags;
    for (std::uint32_t tag = 0x8000; tag <= 0x8FFF; ++tag) {
        std::unique_ptr<ZVXObject> object;
        try {
            object = ZVXCreateStandardObject(static_cast<std::uint16_t>(tag), 5);
        } catch (const std::logic_error&) {
            continue;
        }
        if (!object->AttributeTables().empty())
            tags.push_back(static_cast<std::uint16_t>(tag));
    }
    return tags;
}

std::unique_ptr<ZVXObject> Make(std::uint16_t tag)
{
    std::unique_ptr<ZVXObject> object(ZVXCreateStandardObject(tag, 5));
    // A bond reads back only with both ends.
    if (auto* bond = dynamic_cast<ZVXBond*>(object.get())) {
        bond->B = 1;
        bond->E = 2;
    }
    return object;
}

// The attribute tags of an object's own records (little-endian, as the test kit writes them).
std::set<std::uint16_t> BinaryTags(const ZVXObject& object)
{
    const std::string bytes = zvxkit::BinaryAttributes(object);
    const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(i))); };
    std::set<std::uint16_t> tags;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto tag = static_cast<std::uint16_t>(at(pos) | at(pos + 1) << 8);
        std::uint32_t length = at(pos + 2) | at(pos + 3) << 8;
        pos += 4;
        if (length == 0xFFFF) {
            length = at(pos) | at(pos + 1) << 8 | at(pos + 2) << 16 | at(pos + 3) << 24;
            pos += 4;
        }
        tags.insert(tag);
        pos += length;
    }
    return tags;
}

std::string What(const ZVXObject& object, const ZVXAttributeRow& row)
{
    return object.XMLObjectName() + " " + ZVXMLAttributeName(row.tag);
}

}  // namespace

TEST(AttributeTables, EveryDescribedValueReadsBackFromBothForms)
{
    const auto classes = DescribedClasses();
    ASSERT_FALSE(classes.empty());
    const ZVXObjectFactory& factory = zvxkit::StandardFactory();
    for (std::uint16_t classTag : classes)
        for (const ZVXAttributeTable* table : Make(classTag)->AttributeTables())
            for (const ZVXAttributeRow& row : table->Rows()) {
                const auto object = Make(classTag);
                row.setSample(*object);
                const std::string what = What(*object, row);
                ASSERT_TRUE(row.present(*object)) << what << ": its sample value is not written";

                EXPECT_TRUE(BinaryTags(*object).count(row.tag)) << what;
                const auto fromBinary = zvxkit::ReadBinary(zvxkit::WriteBinary(*object), factory);
                EXPECT_TRUE(row.same(*object, *fromBinary)) << what << " (binary)";

                const std::string xml = zvxkit::WriteXML(*object);
                EXPECT_NE(xml.find(" " + ZVXMLAttributeName(row.tag) + "=\""), std::string::npos) << what;
                const auto fromXML = zvxkit::ReadXML(xml, factory);
                EXPECT_TRUE(row.same(*object, *fromXML)) << what << " (ZVXML)\n" << xml;

                // A value read from a file writes back present, in both forms.
                EXPECT_TRUE(row.present(*fromBinary)) << what;
                EXPECT_TRUE(row.present(*fromXML)) << what;
            }
}

TEST(AttributeTables, NewObjectsWriteOnlyTheAttributesWrittenAlways)
{
    for (std::uint16_t classTag : DescribedClasses()) {
        const auto object = Make(classTag);
        const auto tags = BinaryTags(*object);
        const std::string xml = zvxkit::WriteXML(*object);
        for (const ZVXAttributeTable* table : object->AttributeTables())
            for (const ZVXAttributeRow& row : table->Rows()) {
                EXPECT_EQ(tags.count(row.tag) == 1, row.always) << What(*object, row);
                EXPECT_EQ(xml.find(" " + ZVXMLAttributeName(row.tag) + "=\"") != std::string::npos, row.always)
                    << What(*object, row);
            }
    }
}

TEST(AttributeTables, TablesRefuseATagTwiceAndAnIncompleteZVXMLOrder)
{
    const ZVXAttributeRow row{0x0A3A, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false};
    ZVXAttributeRow other = row;
    other.tag = 0x0A3B;
    EXPECT_THROW(ZVXAttributeTable({row, row}), std::logic_error);
    EXPECT_THROW(ZVXAttributeTable({row, other}, {0x0A3A}), std::logic_error);
    EXPECT_THROW(ZVXAttributeTable({row, other}, {0x0A3A, 0x0A3C}), std::logic_error);
    EXPECT_NO_THROW(ZVXAttributeTable({row, other}, {0x0A3B, 0x0A3A}));

    // A class reading several tables finds each tag in one of them only.
    const ZVXAttributeTable first({row}), second({other}), again({row});
    EXPECT_NO_THROW(ZVXAttributeReader({&first, &second}));
    EXPECT_THROW(ZVXAttributeReader({&first, &again}), std::logic_error);
}

TEST(AttributeTables, ClassesDescribeTheAttributesOfTheirBasesAndTheirDrawingSettings)
{
    // A class's tables include its bases' and its drawing settings', so the tests above reach
    // every one of them.
    const struct {
        std::uint16_t classTag;
        std::vector<std::uint16_t> tags;
    } cases[] = {
        {ZVXNode::kTag,
         {ZVXNode::kZVXProp_Node_Charge, ZVXNode::kZVXProp_Node_AS, ZVXNode::kZVXProp_Node_ResidueID,
          ZVXNode::kZVXProp_Node_EnhancedStereoGroupNum, kZVXProp_2DPosition, kZVXProp_ShowAtomQuery,
          kZVXProp_ChainAngle, kZVXProp_CaptionLineHeight, kZVXProp_LineType}},
        {kZVXObj_Document,
         {kZVXProp_FractionalWidths, kZVXProp_HideImplicitHydrogens, kZVXProp_BondSpacing, kZVXProp_AminoAcidTermini,
          kZVXProp_ResidueWrapCount, kZVXProp_LabelLineHeight}},
    };
    for (const auto& c : cases) {
        std::set<std::uint16_t> described;
        for (const ZVXAttributeTable* table : Make(c.classTag)->AttributeTables())
            for (const ZVXAttributeRow& row : table->Rows())
                described.insert(row.tag);
        for (std::uint16_t tag : c.tags)
            EXPECT_TRUE(described.count(tag)) << c.classTag << " " << ZVXMLAttributeName(tag);
    }
}

TEST(AttributeTables, ATableWritesItsRowsInTheirOrder)
{
    // Tables known when compiling write through calls of their own: the same records as the rows
    // one by one.
    for (std::uint16_t classTag : DescribedClasses())
        for (const ZVXAttributeTable* table : Make(classTag)->AttributeTables()) {
            const auto object = Make(classTag);
            for (const ZVXAttributeRow& row : table->Rows())
                row.setSample(*object);
            std::ostringstream byTable, byRows;
            ZVXostream tableSink(byTable), rowSink(byRows);
            table->Write(*object, tableSink);
            for (const ZVXAttributeRow& row : table->Rows())
                row.write(*object, rowSink, row.tag);
            EXPECT_EQ(byTable.str(), byRows.str()) << object->XMLObjectName();
        }
}
