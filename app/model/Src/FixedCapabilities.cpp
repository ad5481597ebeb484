// The fixed answers of the drawing-object kinds that are more than one line.

#include "Page.h"
#include "ZVCrossReference.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVSequence.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvTextObjectService.h"

bool ZVText::IsEditable() const { return ZvServices::TextObjects()->IsTextEditable(*this); }

void ZVGeometry::SetColor(const ZVColor& color)
{
    ZVObject::SetColor(color);
    Invalidate();
}

void ZVConstraint::SetColor(const ZVColor& color)
{
    ZVObject::SetColor(color);
    Invalidate();
}

void ZVConstraint::AddToPage(Page& page) { page.InsertObject(this); }

ZVObject::Point ZVConstraintDistance::GetPos() const
{
    const Point a = GetPoint1();
    const Point b = GetPoint2();
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

ZVObject::Point ZVSymbol::GetPos() const
{
    if (!IsLonePair())
        return GetStartPoint();
    const Point a = GetStartPoint();
    const Point b = GetEndPoint();
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

void ZVSymbol::AddToPage(Page& page) { page.InsertObject(this); }

ZVObject::Point ZVGroupLikeThing::GetPos() const
{
    const Rect bounds = GetBoundsWithoutTags();
    return {bounds.left, bounds.top, 0};
}

void ZVCrossReference::AddToPage(Page& page)
{
    page.CrossReferences().push_back(this);
    page.InsertObjectCommon(this);
}

void ZVSequence::AddToPage(Page& page)
{
    page.Sequences().push_back(this);
    page.InsertObjectCommon(this);
}
