// The frame members of the plates, until their own subsystem answers them.

#include "ZVPlateBase.h"

#include "ZvServices.h"

// Each member here throws what NotBuilt makes from the member's name, so a caller gets an error
// that says which one was asked for instead of an invented frame. GetRange throws before it writes
// to either of its reference arguments, and GetScaleByUnit does not return null for an unknown
// unit.
ZVObject::Rect ZVPlateBase::GetViewRect() const { throw NotBuilt("ZVPlateBase::GetViewRect"); }
ZVObject::Point ZVPlateBase::GetViewOrigin() const { throw NotBuilt("ZVPlateBase::GetViewOrigin"); }
ZVObject::Point ZVPlateBase::GetViewXAxis() const { throw NotBuilt("ZVPlateBase::GetViewXAxis"); }
ZVObject::Point ZVPlateBase::GetViewYAxis() const { throw NotBuilt("ZVPlateBase::GetViewYAxis"); }
ZVObject::Point ZVPlateBase::TopMarginLeft() const { throw NotBuilt("ZVPlateBase::TopMarginLeft"); }
ZVObject::Point ZVPlateBase::BottomMarginLeft() const { throw NotBuilt("ZVPlateBase::BottomMarginLeft"); }
ZVObject::Point ZVPlateBase::TopMarginRight() const { throw NotBuilt("ZVPlateBase::TopMarginRight"); }
void ZVPlateBase::GetRange(double&, double&) const { throw NotBuilt("ZVPlateBase::GetRange"); }
const NumericScale* ZVGEPPlate::GetScaleByUnit(int) const { throw NotBuilt("ZVGEPPlate::GetScaleByUnit"); }
