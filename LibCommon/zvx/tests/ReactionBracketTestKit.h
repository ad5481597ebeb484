#pragma once

// The round trip every reaction, R-logic, bracket, border and annotation class must survive,
// through the drawn-object test kit's factory, which knows them as standard classes.

#include "DrawnObjectTestKit.h"
#include "HexBytes.h"
#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXBracketedGroup.h"
#include "ZVXRLogic.h"
#include "ZVXReactionStep.h"
#include "ZVXTestKit.h"

namespace bracketkit {

using namespace testkit;

// Written, read back and written again, both forms give the same bytes and text; a clone
// writes the same as the original.
template <class T>
void ExpectRoundTrips(const T& object)
{
    zvxkit::ExpectRoundTrips(object, Factory(), zvxkit::XMLCycle::Exact);
}

}  // namespace bracketkit
