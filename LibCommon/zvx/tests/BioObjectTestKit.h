#pragma once

// Reading biological shapes, plates and plasmid maps back in both forms: the shape test kit's
// readers of single records and elements and its round trip, which these classes share with
// the object tags, arrows and texts they hold as children.

#include "ShapeTestKit.h"
#include "ZVXBioShape.h"
#include "ZVXGEPPlate.h"
#include "ZVXPlasmidMap.h"
#include "ZVXTLCPlate.h"
#include "ZVXTestKit.h"
#include "ZVXText.h"

namespace biokit {

using shapekit::ExpectRoundTrips;
using shapekit::Factory;
using shapekit::Parser;
using shapekit::ReadBinary;
using shapekit::ReadElement;
using shapekit::ReadError;
using shapekit::ReadRecords;
using shapekit::ReadXML;
using shapekit::Record;
using shapekit::Typed;

using BioTest = zvxkit::LFTest;

}  // namespace biokit
