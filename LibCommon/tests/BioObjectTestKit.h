#pragma once

// Reading biological shapes, plates and plasmid maps back in both forms, through a local
// factory that knows them (and object tags, arrows and texts, for children), on top of the
// drawn-object test kit.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXArrow.h"
#include "ZVXBioShape.h"
#include "ZVXGEPPlate.h"
#include "ZVXObjectTag.h"
#include "ZVXPlasmidMap.h"
#include "ZVXTLCPlate.h"
#include "ZVXText.h"
#include "ZVXTextEOL.h"

namespace biokit {

template <class T>
ZVXObject* Create(std::uint16_t, std::int32_t id)
{
    return new T(id);
}

inline const ZVXObjectFactory& Factory()
{
    static const ZVXObjectFactory factory = [] {
        ZVXObjectFactory f;
        f.AddFactory(kZVXObj_BioShape, &Create<ZVXBioShape>);
        f.AddFactory(kZVXObj_TLCPlate, &Create<ZVXTLCPlate>);
        f.AddFactory(kZVXObj_TLCLane, &Create<ZVXTLCLane>);
        f.AddFactory(kZVXObj_TLCSpot, &Create<ZVXTLCSpot>);
        f.AddFactory(kZVXObj_GEPPlate, &Create<ZVXGEPPlate>);
        f.AddFactory(kZVXObj_GEPLane, &Create<ZVXGEPLane>);
        f.AddFactory(kZVXObj_GEPBand, &Create<ZVXGEPBand>);
        f.AddFactory(kZVXObj_BandMarker, &Create<ZVXBandMarker>);
        f.AddFactory(kZVXObj_PlasmidMap, &Create<ZVXPlasmidMap>);
        f.AddFactory(kZVXObj_PlasmidMarker, &Create<ZVXPlasmidMarker>);
        f.AddFactory(kZVXObj_PlasmidRegion, &Create<ZVXPlasmidRegion>);
        f.AddFactory(kZVXObj_ObjectTag, &Create<ZVXObjectTag>);
        f.AddFactory(kZVXObj_Arrow, &Create<ZVXArrow>);
        f.AddFactory(kZVXObj_Text, &Create<ZVXText>);
        return f;
    }();
    return factory;
}

template <class T = ZVXObject>
std::unique_ptr<T> Typed(std::unique_ptr<ZVXObject> object)
{
    auto* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        throw std::logic_error("object of an unexpected class");
    object.release();
    return std::unique_ptr<T>(typed);
}

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes)
{
    ZVXMemorySource source(bytes.data(), bytes.size());
    return Typed<T>(std::unique_ptr<ZVXObject>(Factory().ReadOneObject(source)));
}

class Parser : public testkit::Parser {
public:
    Parser() { m_factory = Factory(); }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text)
{
    Parser parser;
    if (parser.parseString(text.c_str()) != 1)
        throw std::runtime_error("malformed test XML: " + text);
    return Typed<T>(std::unique_ptr<ZVXObject>(parser.TakeRoot()));
}

// An object record of the tag and id holding the given attribute records (hex).
inline std::string Record(std::uint16_t tag, std::int32_t id, const std::string& attributesHex)
{
    std::string bytes;
    bytes += static_cast<char>(tag & 0xFF);
    bytes += static_cast<char>(tag >> 8);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<std::uint32_t>(id) >> shift) & 0xFF);
    bytes += Hex(attributesHex);
    bytes += std::string(2, '\0');
    return bytes;
}

// An object of the class read from attribute records, and from an element with attributes.
template <class T>
std::unique_ptr<T> ReadRecords(const std::string& attributesHex, std::int32_t id = 5)
{
    return ReadBinary<T>(Record(T(0).GetTag(), id, attributesHex));
}

template <class T>
std::unique_ptr<T> ReadElement(const std::string& attributes)
{
    return ReadXML<T>("<" + T(0).XMLObjectName() + " " + attributes + "/>");
}

// Writing what was read writes the same again, in both forms (ZVXML after the first cycle,
// which may round), and a clone writes what its original does and shares no child with it.
template <class T>
void ExpectRoundTrips(const T& object, const std::string& what)
{
    const std::string binary = testkit::WriteBinary(object);
    EXPECT_EQ(ToHex(testkit::WriteBinary(*ReadBinary<T>(binary))), ToHex(binary)) << what;
    const std::string xml = testkit::WriteXML(object);
    const std::string xmlAgain = testkit::WriteXML(*ReadXML<T>(xml));
    EXPECT_EQ(testkit::WriteXML(*ReadXML<T>(xmlAgain)), xmlAgain) << what;

    std::unique_ptr<ZVXObject> clone(object.Clone());
    ASSERT_NE(dynamic_cast<T*>(clone.get()), nullptr) << what;
    EXPECT_EQ(ToHex(testkit::WriteBinary(*clone)), ToHex(binary)) << what;
    EXPECT_EQ(testkit::WriteXML(*clone), xml) << what;
    if (object.HasChildren()) {
        EXPECT_NE(clone->Children().begin()->second, object.Children().begin()->second) << what;
        EXPECT_EQ(clone->Children().begin()->second->GetParent(), clone.get()) << what;
    }
}

// The message of what reading the records throws ("" when nothing is thrown).
template <class T>
std::string ReadError(const std::string& attributesHex, std::int32_t id = 7)
{
    try {
        ReadRecords<T>(attributesHex, id);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// ZVXML is written with LF line ends in these tests, so that expected texts read plainly.
class BioTest : public ::testing::Test {
protected:
    void SetUp() override { SetTextEOL(kEOL_LF); }
    void TearDown() override { SetTextEOL(kEOL_CR); }
};

}  // namespace biokit
