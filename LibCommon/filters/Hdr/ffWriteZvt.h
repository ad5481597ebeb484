#pragma once

// Helpers of the legacy Zvt writer that build records from exchange objects. The document and
// its byte forms are ZvtDoc's (ffZvt.h).

#include <array>
#include <map>
#include <memory>

#include "ZVXValueTypes.h"
#include "ffZvt.h"

class ZVXObject;

// The legacy group number of an object: the outermost group or fragment it lies in, climbing
// from the object. Groups are numbered from 1 in the order of first use on the page (the map,
// group id to number, is the page's); everything else, fragments included, is 0.
short GroupNum(const ZVXObject* object, std::map<long, int>& groups);

// A caption for an exchange text, or null for any other object. The atom is left for the
// caller to set.
std::unique_ptr<ZvtCaption> ReadCaption(const ZVXObject* object, std::map<long, int>& groups);

// A rectangle as the legacy top, left, bottom and right, in twentieths of a point.
std::array<short, 4> ZVXToZvt(const ZVXRectangle& rectangle);

// The picture that carries Windows metafile data in its comments, for an embedded object that
// has no picture of its own; bounds are top, left, bottom, right.
std::string ZvtSynthesisePicture(const std::string& metafile, const std::array<short, 4>& bounds);
