#pragma once

// The query, property, indicator, spectrum, grid and picture objects in the local factory of
// the drawn-object test kit, with reading helpers for them.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "ZVXChemicalProperty.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGeometry.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXSplitter.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTable.h"
#include "ZVXTemplateGrid.h"
#include "ZVXTextEOL.h"

namespace exchangekit {

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
}

// Adds the classes to the test kit's factory; parsers made afterwards know them.
inline void Register()
{
    static const bool registered = [] {
        ZVXObjectFactory& f = testkit::Factory();
        f.AddFactory(kZVXObj_Geometry, &Create<ZVXGeometry>);
        f.AddFactory(kZVXObj_Constraint, &Create<ZVXConstraint>);
        f.AddFactory(kZVXObj_ChemicalProperty, &Create<ZVXChemicalProperty>);
        f.AddFactory(kZVXObj_Sequence, &Create<ZVXSequence>);
        f.AddFactory(kZVXObj_CrossReference, &Create<ZVXCrossReference>);
        f.AddFactory(kZVXObj_Spectrum, &Create<ZVXSpectrum>);
        f.AddFactory(kZVXObj_Table, &Create<ZVXTable>);
        f.AddFactory(kZVXObj_TemplateGrid, &Create<ZVXTemplateGrid>);
        f.AddFactory(kZVXObj_Splitter, &Create<ZVXSplitter>);
        f.AddFactory(kZVXObj_StoichiometryGrid, &Create<ZVXStoichiometryGrid>);
        f.AddFactory(kZVXObj_SGComponent, &Create<ZVXSGComponent>);
        f.AddFactory(kZVXObj_SGDatum, &Create<ZVXSGDatum>);
        f.AddFactory(kZVXObj_EmbeddedObject, &Create<ZVXEmbeddedObject>);
        return true;
    }();
    (void)registered;
}

// ZVXML is written with LF line ends here, so that expected texts read plainly.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Register();
        SetTextEOL(kEOL_LF);
    }
    void TearDown() override { SetTextEOL(kEOL_CR); }
};

// An object of class T read from a binary record (id 5) holding the attribute records.
template <class T>
std::unique_ptr<T> ReadAttributes(const std::string& records)
{
    return testkit::ReadBinary<T>(testkit::Record(T(0).GetTag(), records));
}

// An object of class T read from its ZVXML element with the attribute text.
template <class T>
std::unique_ptr<T> ReadXMLAttributes(const std::string& attributes)
{
    return testkit::ReadXML<T>("<" + T(0).XMLObjectName() + " " + attributes + "/>");
}

// Written and read back in both forms; each copy must write what the original wrote.
template <class T>
void ExpectRoundTrips(const T& object)
{
    const std::string binary = testkit::WriteBinary(object);
    const std::string xml = testkit::WriteXML(object);
    EXPECT_EQ(testkit::WriteBinary(*testkit::ReadBinary<T>(binary)), binary);
    EXPECT_EQ(testkit::WriteXML(*testkit::ReadXML<T>(xml)), xml);
    const std::unique_ptr<ZVXObject> copy(object.Clone());
    EXPECT_EQ(testkit::WriteBinary(*copy), binary);
}

}  // namespace exchangekit
