/*
 * Builds one nested tree of objects and checks that it survives being written, read back and
 * cloned. Drawing makes the tree, and the test sends it through binary, through ZVXML, from ZVXML
 * into binary and back, and through Clone. What gets compared is the written output, not the
 * members one by one. Reading relies on the drawn-object kit's factory to turn the tags back into
 * objects.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ExchangeObjectsTestKit.h"
#include "ZVXChemicalProperty.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGeometry.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

namespace {

using ExchangeObjects = exchangekit::Fixture;

// A drawing holding one object of every class, nested as the editor nests them.
std::unique_ptr<ZVXObject> Drawing()
{
    // Ids are distinct within the tree, running from 1 to 19 without 5. The kit's factory maps tag
    // 0x8007 to Drawn, so the root reads back as the same class.
    auto root = std::make_unique<testkit::Drawn>(0x8007, 1);

    auto* geometry = root->AddChild(std::make_unique<ZVXGeometry>(2));
    geometry->GeometricFeature = kZVXGeometricFeature_CentroidFromPoints;
    // No object in the tree has id 20, 21 or 22, so these references have to come through without
    // a target to resolve to.
    geometry->BasisObjects = {20, 21, 22};

    auto* constraint = root->AddChild(std::make_unique<ZVXConstraint>(3));
    constraint->ConstraintType = kZVXConstraintType_Distance;
    constraint->ConstraintMin = 1.2;
    constraint->ConstraintMax = 3.4;
    constraint->BasisObjects = {2, 20};

    auto* property = root->AddChild(std::make_unique<ZVXChemicalProperty>(4));
    property->ChemicalPropertyDisplayID = 5;
    property->ChemicalPropertyType = {2, 3};
    property->BasisObjects = {20};
    property->PositioningType = kZVXPositioningType_Angle;
    // Fixed point with 16 fraction bits, so 270 is stored as 17694720.
    property->PositioningAngle = 270 * 65536;

    auto* sequence = root->AddChild(std::make_unique<ZVXSequence>(6));
    sequence->SequenceIdentifier = "seq1";
    sequence->AddChild(std::make_unique<ZVXText>(7, "MKV"));

    auto* reference = root->AddChild(std::make_unique<ZVXCrossReference>(8));
    reference->CrossReferenceDocument = "doc";
    reference->CrossReferenceSequence = "seq1";
    reference->AddChild(std::make_unique<ZVXText>(9, "see seq1"));

    auto* spectrum = root->AddChild(std::make_unique<ZVXSpectrum>(10));
    spectrum->XSpacing = 0.5;
    spectrum->Class = kZVXSpectrumClass_MassSpectrum;
    spectrum->DataPoints = {1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, 144, 169, 196, 225, 256, 289};
    spectrum->YLow = 1;
    spectrum->YScale = 0.0288;

    auto* table = root->AddChild(std::make_unique<ZVXTable>(11));
    table->AddChild(std::make_unique<testkit::Drawn>(0x8007, 12));

    auto* templates = root->AddChild(std::make_unique<ZVXTemplateGrid>(13));
    templates->NumRows = 2;
    templates->NumColumns = 3;

    auto* splitter = root->AddChild(std::make_unique<ZVXSplitter>(14));
    splitter->Position = {0, 100 * 65536};
    splitter->PageDefinition = kZVXPageDefinition_Reaction1;

    // Ownership goes three levels deep here: grid 15 holds component 16, which holds datums 17 and
    // 18, one of text type and one of real type.
    auto* grid = root->AddChild(std::make_unique<ZVXStoichiometryGrid>(15));
    auto* component = grid->AddChild(std::make_unique<ZVXSGComponent>(16));
    component->IsReactant = true;
    component->ReferenceID = 1;
    auto* amount = component->AddChild(std::make_unique<ZVXSGDatum>(17));
    amount->DataType = kZVXSGDataType_Text;
    amount->TextValue = "2 mmol";
    auto* mass = component->AddChild(std::make_unique<ZVXSGDatum>(18));
    mass->DataType = kZVXSGDataType_Real;
    mass->RealValue = 0.256;

    auto* picture = root->AddChild(std::make_unique<ZVXEmbeddedObject>(19));
    picture->PDF = {0x25, 0x50, 0x44, 0x46};
    picture->CompressedMacPICT = {1, 2, 3, 4, 5};
    picture->MacPICTSize = 512;
    picture->RotationAngle = -30 * 65536;
    return root;
}

}  // namespace

TEST_F(ExchangeObjects, ADrawingOfEveryClassIsStableFromTheSecondCycle)
{
    const std::unique_ptr<ZVXObject> drawing = Drawing();

    const std::string binary = testkit::WriteBinary(*drawing);
    // The object read is a temporary that lives until the end of the statement, long enough for
    // the write that uses it.
    const std::string binary2 = testkit::WriteBinary(*testkit::ReadBinary(binary));
    EXPECT_EQ(binary2, binary);
    EXPECT_EQ(testkit::WriteBinary(*testkit::ReadBinary(binary2)), binary2);

    const std::string xml = testkit::WriteXML(*drawing);
    const std::string xml2 = testkit::WriteXML(*testkit::ReadXML(xml));
    // The first text, xml, is not compared with xml2, because the first cycle may round numbers;
    // from xml2 on the text must stay the same.
    EXPECT_EQ(testkit::WriteXML(*testkit::ReadXML(xml2)), xml2);

    // Across the forms: binary read back from what ZVXML gave keeps the same text.
    const std::unique_ptr<ZVXObject> fromXML = testkit::ReadXML(xml2);
    EXPECT_EQ(testkit::WriteXML(*testkit::ReadBinary(testkit::WriteBinary(*fromXML))), xml2);

    // Matching the first binary requires the clone to carry the children and their ids, not just
    // the root.
    const std::unique_ptr<ZVXObject> copy(drawing->Clone());
    EXPECT_EQ(testkit::WriteBinary(*copy), binary);
}
