#pragma once
// What the exchange writers share among themselves: the unit conversions and the steps that the
// document, page, molecule and text writers all take.

#include "ZVObject.h"
#include "ZVObjectSet.h"

#include "ZVXValueTypes.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <vector>

class ZVXGraphicObject;
class ZVXObject;
class ZvSelection;
class ZVText;

namespace zvxwrite {

// Document units to 16.16 points, truncated toward zero; saturated, not-a-number as 0.
ZVXCoordinate Fixed(double units);
ZVXRectangle FixedRect(const qk::RectTemplate<double>& rect);
ZVXPoint2D FixedPoint(double x, double y);
// Half up to a whole number; saturated, not-a-number as 0.
std::int32_t Rounded(double value);
// Degrees brought up to not negative, times 65536, rounded.
std::int32_t AngleFixed(double degrees);
// One step of the write's progress window, when there is a platform to show it.
void TickProgress();
// The objects in drawing order (lowest z first).
std::vector<ZVObject*> InDrawingOrder(const ZVObjectSet<ZVObject*>& objects);
// The object's node, then its older form pointing at it.
void WriteCurrentAndSuperseded(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent,
                               const ZVObject* object);
// The owner's tags, each numbered by its place among them; "rf" left out when asked.
void WriteTags(const ZvSelection& selection, std::int32_t& nextID, const ZVObject* owner, ZVXObject* node, bool skipRf);
// The caption being edited, when it would become an atom label, as the one-atom fragment it
// becomes; false (nothing written) otherwise.
bool WriteEditedCaptionAsAtom(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent, ZVText& text);
// The object's own settings that differ from its document's, with the spacing rule and styles.
void WriteOwnSettings(const ZVObject* object, ZVXGraphicObject& node);

}  // namespace zvxwrite
