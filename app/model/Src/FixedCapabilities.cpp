// The fixed answers of the drawing-object kinds that are more than one line.

#include "ObjectTags.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVCrossReference.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVSequence.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvTextObjectService.h"

#include "qkStringUtils.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A tag's range text read as one number or a range of two (no number at all reads as 0), with
// the unit left after the numbers; false for an empty text or one that is no range.
bool ReadTagRange(const std::string& text, double& low, double& high, std::string& unit)
{
    if (text.empty())
        return false;
    const int status = qk::ParseNumericRange(text, &low, &high, &unit);
    return status == 0 || status == 2;
}

// A unit whose first character is one of `firsts` and whose rest is empty or, in any case, one of
// `rests`.
bool IsUnit(const std::string& unit, const std::string& firsts, std::initializer_list<const char*> rests)
{
    if (firsts.find(unit.front()) == std::string::npos)
        return false;
    const std::string rest = unit.substr(1);
    return rest.empty() ||
        std::any_of(rests.begin(), rests.end(), [&rest](const char* r) { return qk::str_compareNoCase(rest, r) == 0; });
}

// One number or a range in order, with no unit or one that IsUnit accepts.
bool IsRangeInUnit(const std::string& text, const std::string& firsts, std::initializer_list<const char*> rests)
{
    double low = 0;
    double high = 0;
    std::string unit;
    if (!ReadTagRange(text, low, high, unit) || low > high)
        return false;
    return unit.empty() || IsUnit(unit, firsts, rests);
}

ZVObject::Point Middle(const ZVObject::Point& a, const ZVObject::Point& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

}  // namespace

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

void ZVGeometry::AddToPage(Page& page) { page.InsertObject(this); }

bool ZVGeometry::IsLegalDeviation(const std::string& text)
{
    double low = 0;
    double high = 0;
    std::string unit;
    if (!ReadTagRange(text, low, high, unit) || low != high)
        return false;
    return unit.empty() || qk::str_compareNoCase(unit, "rms") == 0;
}

bool ZVConstraintDistance::IsLegalRange(const std::string& text)
{
    return IsRangeInUnit(text, std::string("aA") + kDistanceUnit, {"ngstrom", "ngstroms"});
}

bool ZVConstraintAngle::IsLegalRange(const std::string& text)
{
    return IsRangeInUnit(text, std::string("dD") + kAngleUnit, {"egrees"});
}

ZVObject::Point ZVConstraintDistance::GetPos() const { return Middle(GetPoint1(), GetPoint2()); }

ZVObject::Point ZVGeometryLine::GetPos() const { return Middle(GetEndPoint1(), GetEndPoint2()); }

ZVObject::Point ZVSymbol::GetPos() const
{
    return IsLonePair() ? Middle(GetStartPoint(), GetEndPoint()) : GetStartPoint();
}

void ZVSymbol::AddToPage(Page& page) { page.InsertObject(this); }

void ZVSymbol::SetText(std::unique_ptr<ZVText>) { }

ZVSymbolRelStereo::~ZVSymbolRelStereo()
{
    UndoDisabler noUndo(this);
    m_text.reset();
}

void ZVSymbolRelStereo::SetText(std::unique_ptr<ZVText> text)
{
    m_text = std::move(text);
    if (m_text != nullptr)
        m_text->SetParent(this);
}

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
