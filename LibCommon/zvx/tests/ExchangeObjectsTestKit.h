#pragma once

// Reading helpers for the query, property, indicator, spectrum, grid and picture objects, which
// the drawn-object test kit's factory knows as standard classes.

#include <cstdint>
#include <memory>
#include <string>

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
#include "ZVXTestKit.h"

namespace exchangekit {

using Fixture = zvxkit::LFTest;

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
    zvxkit::ExpectRoundTrips(object, testkit::Factory(), zvxkit::XMLCycle::Exact);
}

}  // namespace exchangekit
