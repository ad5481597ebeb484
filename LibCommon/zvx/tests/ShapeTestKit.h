#pragma once

// Reading graphics, object tags, arrows and curves back in both forms, through the standard
// classes, with attribute records given as hex, on top of the drawn-object test kit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXArrow.h"
#include "ZVXCurve.h"
#include "ZVXGraphic.h"
#include "ZVXObjectTag.h"
#include "ZVXTestKit.h"

namespace shapekit {

inline const ZVXObjectFactory& Factory() { return zvxkit::StandardFactory(); }

using zvxkit::Typed;

template <class T = ZVXObject>
std::unique_ptr<T> ReadBinary(const std::string& bytes)
{
    return zvxkit::ReadBinary<T>(bytes, Factory());
}

class Parser : public zvxkit::Parser {
public:
    Parser()
        : zvxkit::Parser(Factory())
    {
    }
};

template <class T = ZVXObject>
std::unique_ptr<T> ReadXML(const std::string& text)
{
    return zvxkit::ReadXML<T>(text, Factory());
}

// An object record of the tag and id holding the given attribute records (hex).
inline std::string Record(std::uint16_t tag, std::int32_t id, const std::string& attributesHex)
{
    return zvxkit::Record(tag, id, Hex(attributesHex));
}

// An object of the class read from attribute records (hex), and from an element with attributes.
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

// The message of what reading the records (hex) of a T throws ("" when nothing is thrown).
template <class T>
std::string ReadError(const std::string& attributesHex, std::int32_t id = 7)
{
    return zvxkit::ReadError<T>(Record(T(0).GetTag(), id, attributesHex), Factory());
}

// A case of records (hex) whose reading must throw the message.
struct ReadErrorCase {
    const char* what;
    const char* records;
    const char* message;
};

template <class T, std::size_t N>
void ExpectReadErrors(const ReadErrorCase (&cases)[N], std::int32_t id = 7)
{
    for (const ReadErrorCase& c : cases)
        EXPECT_EQ(ReadError<T>(c.records, id), c.message) << c.what;
}

// Writing what was read writes the same again, in both forms (ZVXML after the first cycle,
// which may round), and a clone writes what its original does and shares no child with it.
template <class T>
void ExpectRoundTrips(const T& object, const std::string& what)
{
    zvxkit::ExpectRoundTrips(object, Factory(), zvxkit::XMLCycle::AfterFirst, what);
}

using ShapeTest = zvxkit::LFTest;

}  // namespace shapekit
