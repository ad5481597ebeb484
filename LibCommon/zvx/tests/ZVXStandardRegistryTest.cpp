#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXAnnotation.h"
#include "ZVXArrow.h"
#include "ZVXBioShape.h"
#include "ZVXBond.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXCurve.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGEPPlate.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObjectDefinition.h"
#include "ZVXObjectFactory.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXPlasmidMap.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStandardRegistry.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTLCPlate.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"
#include "ZVXUnknownObject.h"

namespace {

template <class T>
bool Is(const ZVXObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

struct StandardClass {
    std::uint16_t tag;
    const char* element;
    bool (*isOfClass)(const ZVXObject*);
};

// Every standard class: its tag, its element name and its class. Each class added to the
// registry gets its row here.
const StandardClass kStandardClasses[] = {
    {0x8000, "ZVXML", &Is<ZVXDocument>},
    {0x8001, "page", &Is<ZVXPage>},
    {0x8002, "group", &Is<ZVXGroup>},
    {0x8003, "fragment", &Is<ZVXFragment>},
    {0x8004, "n", &Is<ZVXNode>},
    {0x8005, "b", &Is<ZVXBond>},
    {0x8006, "t", &Is<ZVXText>},
    {0x8007, "graphic", &Is<ZVXGraphic>},
    {0x8008, "curve", &Is<ZVXCurve>},
    {0x8009, "embeddedobject", &Is<ZVXEmbeddedObject>},
    {0x800A, "altgroup", &Is<ZVXNamedAlternativeGroup>},
    {0x800B, "templategrid", &Is<ZVXTemplateGrid>},
    {0x800F, "objectdefinition", &Is<ZVXObjectDefinition>},
    {0x8010, "spectrum", &Is<ZVXSpectrum>},
    {0x8011, "objecttag", &Is<ZVXObjectTag>},
    {0x8013, "sequence", &Is<ZVXSequence>},
    {0x8014, "crossreference", &Is<ZVXCrossReference>},
    {0x8015, "splitter", &Is<ZVXSplitter>},
    {0x8016, "table", &Is<ZVXTable>},
    {0x801B, "geometry", &Is<ZVXGeometry>},
    {0x801C, "constraint", &Is<ZVXConstraint>},
    {0x801D, "tlcplate", &Is<ZVXTLCPlate>},
    {0x801E, "tlclane", &Is<ZVXTLCLane>},
    {0x801F, "tlcspot", &Is<ZVXTLCSpot>},
    {0x8020, "chemicalproperty", &Is<ZVXChemicalProperty>},
    {0x8021, "arrow", &Is<ZVXArrow>},
    {0x8022, "stoichiometrygrid", &Is<ZVXStoichiometryGrid>},
    {0x8023, "sgcomponent", &Is<ZVXSGComponent>},
    {0x8024, "sgdatum", &Is<ZVXSGDatum>},
    {0x8025, "bioshape", &Is<ZVXBioShape>},
    {0x8026, "plasmidmap", &Is<ZVXPlasmidMap>},
    {0x8027, "plasmidmarker", &Is<ZVXPlasmidMarker>},
    {0x8028, "plasmidregion", &Is<ZVXPlasmidRegion>},
    {0x800D, "scheme", &Is<ZVXReactionScheme>},
    {0x800E, "step", &Is<ZVXReactionStep>},
    {0x8017, "bracketedgroup", &Is<ZVXBracketedGroup>},
    {0x8018, "bracketattachment", &Is<ZVXBracketAttachment>},
    {0x8019, "crossingbond", &Is<ZVXCrossingBond>},
    {0x801A, "border", &Is<ZVXBorder>},
    {0x8029, "rlogic", &Is<ZVXRLogic>},
    {0x802A, "rlogicitem", &Is<ZVXRLogicItem>},
    {0x802B, "annotation", &Is<ZVXAnnotation>},
    {0x802C, "gepplate", &Is<ZVXGEPPlate>},
    {0x802D, "gepband", &Is<ZVXGEPBand>},
    {0x802E, "marker", &Is<ZVXBandMarker>},
    {0x802F, "geplane", &Is<ZVXGEPLane>},
};

ZVXObjectFactory StandardFactory()
{
    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    return factory;
}

std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

std::string RegistryXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

TEST(StandardRegistry, EachTagMakesItsClassWithItsElementName)
{
    const ZVXObjectFactory factory = StandardFactory();
    for (const StandardClass& c : kStandardClasses) {
        SCOPED_TRACE(c.element);
        std::unique_ptr<ZVXObject> made(ZVXCreateStandardObject(c.tag, 5));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.isOfClass(made.get()));
        EXPECT_EQ(made->GetTag(), c.tag);
        EXPECT_EQ(made->GetID(), 5);
        EXPECT_EQ(made->XMLObjectName(), c.element);
        EXPECT_STREQ(ZVXMLElementName(c.tag), c.element);
        EXPECT_EQ(ZVXMLObjectIDTranslator::Get().XMLObjectID(c.element), c.tag);

        std::unique_ptr<ZVXObject> allocated(factory.AllocateObject(-9, c.tag));
        EXPECT_TRUE(c.isOfClass(allocated.get()));
        EXPECT_EQ(allocated->GetID(), -9);
    }
    // A text starts empty.
    std::unique_ptr<ZVXObject> text(ZVXCreateStandardObject(0x8006, 1));
    EXPECT_EQ(static_cast<ZVXText&>(*text).text, ZVXString());
}

TEST(StandardRegistry, OtherTagsAreRefusedByTheCreatorAndUnknownToTheFactory)
{
    std::set<std::uint16_t> standard;
    for (const StandardClass& c : kStandardClasses)
        standard.insert(c.tag);
    std::set<unsigned> others = {0x0000, 0x0001, 0x0300, 0x7FFF, 0x8FFF, 0x9000, 0xFFFF};
    for (unsigned tag = 0x8000; tag <= 0x80FF; ++tag)
        if (!standard.count(static_cast<std::uint16_t>(tag)))
            others.insert(tag);
    for (const unsigned tag : others) {
        try {
            ZVXCreateStandardObject(static_cast<std::uint16_t>(tag), 1);
            ADD_FAILURE() << "no error for tag " << std::hex << tag;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Unrecognized tag in ZVXCreateStandardObject");
        }
    }

    // Tags without a standard class, 0x800C and 0x8012 among them, are kept as unknown objects.
    const ZVXObjectFactory factory = StandardFactory();
    for (const std::uint16_t tag : {0x800C, 0x8012, 0x8030}) {
        std::unique_ptr<ZVXObject> object(factory.AllocateObject(3, tag));
        EXPECT_TRUE(Is<ZVXUnknownObject>(object.get())) << std::hex << tag;
        EXPECT_EQ(object->GetTag(), tag);
    }
}

TEST(StandardRegistry, ReplacesEarlierCreatorsAndKeepsOthers)
{
    ZVXObjectFactory factory;
    factory.AddFactory(0x8004, [](std::uint16_t, std::int32_t id) -> std::unique_ptr<ZVXObject> {
        return std::make_unique<ZVXText>(id);
    });
    factory.AddFactory(0x8123, [](std::uint16_t, std::int32_t id) -> std::unique_ptr<ZVXObject> {
        return std::make_unique<ZVXPage>(id);
    });
    ZVXAddStandardFactories(factory);
    std::unique_ptr<ZVXObject> node(factory.AllocateObject(1, 0x8004));
    std::unique_ptr<ZVXObject> own(factory.AllocateObject(1, 0x8123));
    EXPECT_TRUE(Is<ZVXNode>(node.get()));
    EXPECT_TRUE(Is<ZVXPage>(own.get()));
}

// An object definition keeps all its attributes raw and its children as read, in both forms.
TEST(ObjectDefinition, KeepsItsContentInBothForms)
{
    const std::string record = Hex("0F 80 09 00 00 00"
                                   "08 00 03 00 00 00 41"  // a Name it does not read
                                   "23 71 02 00 0A FF"  // an unnamed tag
                                   "04 80 0A 00 00 00 00 00"  // a child node
                                   "00 00");
    const ZVXObjectFactory factory = StandardFactory();
    ZVXMemorySource source(record.data(), record.size());
    std::unique_ptr<ZVXObject> definition(factory.ReadOneObject(source));
    ASSERT_TRUE(Is<ZVXObjectDefinition>(definition.get()));
    ASSERT_NE(definition->GetAttribute(ZVXDatumID(0x0008)), nullptr);
    EXPECT_EQ(definition->GetAttribute(ZVXDatumID(0x0008))->GetLength(), 3u);
    ASSERT_EQ(definition->Children().size(), 1u);
    EXPECT_TRUE(Is<ZVXNode>(definition->Children().begin()->second));
    EXPECT_EQ(ToHex(WriteBinary(*definition)), ToHex(record));

    std::unique_ptr<ZVXObject> copy(definition->Clone());
    EXPECT_TRUE(Is<ZVXObjectDefinition>(copy.get()));
    EXPECT_EQ(ToHex(WriteBinary(*copy)), ToHex(record));

    const std::string xml = RegistryXML(*definition);
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString(xml.c_str()), 1) << xml;
    std::unique_ptr<ZVXObject> reread(parser.TakeRoot());
    ASSERT_TRUE(Is<ZVXObjectDefinition>(reread.get()));
    EXPECT_EQ(ToHex(WriteBinary(*reread)), ToHex(record));
    EXPECT_EQ(RegistryXML(*reread), xml);
}

}  // namespace
