// The arrow's exchange form: the arrow node read through the public setters (so their
// interlocks run in the stored order), the node written back, and the older graphic node for
// readers that do not know arrows.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include "ZVXArrow.h"
#include "ZVXGraphic.h"
#include "ZvDocumentIOService.h"
#include "ZvServices.h"

#include <cmath>
#include <cstdlib>

namespace {

using arrowgeom::IsHead;
using arrowgeom::Rect;

using Point = ZVObject::Point;

// Exchange coordinates: 1/65536 point, a document unit being 20 of them.
ZVXCoordinate ToArrowFixed(double v) { return static_cast<ZVXCoordinate>(v * 65536.0 / 20.0); }
// Inverse of ToArrowFixed: 20 document units go out as 65536 and come back as 20.
double FromFixed(ZVXCoordinate v) { return v * 20.0 / 65536.0; }
ZVXPoint3D ToArrowFixed(const Point& p) { return ZVXPoint3D{ToArrowFixed(p.x), ToArrowFixed(p.y), ToArrowFixed(p.z)}; }
Point FromFixed(const ZVXPoint3D& p) { return Point(FromFixed(p.x), FromFixed(p.y), FromFixed(p.z)); }

// Hundredths, as the format stores sizes, rounded half away from zero and wrapping to 16 bits:
// adding a half before truncating would write -22.5 as -2249, and each save would shrink a
// negative size by another hundredth.
std::int16_t Hundredths(double v)
{
    // The narrowing keeps the low 16 bits, so sizes hold to about 327 either way: 22.5 becomes
    // 2250, but 400 gives 40000 and wraps to -25536.
    return static_cast<std::int16_t>(static_cast<long>(v * 100 + (v < 0 ? -0.5 : 0.5)));
}
// Same rounding for values kept in tenths, such as angles: 90 degrees becomes 900 and -120 becomes
// -1200.
std::int16_t TenthsRounded(double v)
{
    return static_cast<std::int16_t>(static_cast<long>(v * 10 + (v < 0 ? -0.5 : 0.5)));
}

}  // namespace

// Fills the arrow from an arrow node. The order matters: the defaults for centre size and width
// are worked out from the head size, head position and shaft spacing as the setters left them in
// m_settings, and the choice between arc and line needs the angle to be in place.
void ZVArrowObject::ReadZVX(const ZVXGraphicObject* graphic, FontConversionTable& fonts)
{
    // A null pointer or a node of another kind ends here, with the arrow unchanged.
    const auto* node = dynamic_cast<const ZVXArrow*>(graphic);
    if (!node)
        return;
    const unsigned line = node->lineType;
    SetDashed((line & kZVXLineType_Dashed) != 0);
    SetBold((line & kZVXLineType_Bold) != 0, false);
    SetWavy((line & kZVXLineType_Wavy) != 0);
    SetArcAngle(node->AngularSize / 10.0);
    SetHeadSize(node->HeadSize / 100.0);
    // Zero stands for a field that was not given, so the arrow keeps the value it already has. The
    // same holds for the tail position, head type and equilibrium ratio below.
    if (node->ArrowheadHead != 0)
        SetHeadPositionStart(node->ArrowheadHead);
    if (node->ArrowheadTail != 0)
        SetHeadPositionTail(node->ArrowheadTail);
    if (node->ArrowheadType != 0)
        SetArrowHeadType(node->ArrowheadType);
    SetShaftSpacing(std::fabs(node->ArrowShaftSpacing / 100.0));
    if (node->ArrowEquilibriumRatio != 0)
        SetEquilibriumRatio(std::fabs(node->ArrowEquilibriumRatio / 100.0));
    const double size = std::fabs(m_settings.headSize);
    // Without a stored centre size the notch sits at seven eighths of the head: size 10 gives
    // 8.75. A full head on a doubled shaft takes the whole size instead, here 10. The width
    // defaults to a quarter of the size, 2.5.
    double centre = size * 7 / 8;
    if (node->ArrowheadCenterSize != 0)
        centre = std::fabs(node->ArrowheadCenterSize / 100.0);
    else if (m_settings.headSize != 0 && m_settings.headPosition == kZVXArrowHeadPosition_Full &&
             m_settings.shaftSpacing > 0)
        centre = size;
    SetHeadCenterSize(centre);
    SetHeadWidth(node->ArrowheadWidth != 0 ? std::fabs(node->ArrowheadWidth / 100.0) : size * 0.25);
    SetNoGo(node->NoGo);
    SetDipole(node->Dipole);
    const unsigned fill = node->fillType;
    SetFillType(node->fillType);
    SetFilled((fill & kZVXFillType_Solid) != 0);
    SetShaded((fill & kZVXFillType_Shaded) != 0);
    // Fade is stored in tenths of a percent, so 500 means 50. The value 1000, full strength, is
    // skipped, matching the writer, which leaves the field out at 100.
    if (std::abs(node->FadePercent) != 1000)
        SetFadePercent(std::abs(node->FadePercent) / 10.0);
    if (node->Head3D.present) {
        const Point head = FromFixed(node->Head3D.value);
        // For an arc the second defining point is the centre, not the tail. A node with a centre
        // but a zero angle is read as a straight arrow from its tail point.
        if (node->Center3D.present && m_settings.arcAngle != 0) {
            const Point centre = FromFixed(node->Center3D.value);
            SetStartAndEnd(head, centre);
            // An elliptical arc keeps the axes it was written with; from the two points alone it
            // would come back as a circle.
            if (node->MajorAxisEnd3D.present && node->MinorAxisEnd3D.present) {
                // The node holds the axis ends as absolute points, while the setters take vectors
                // from the centre.
                SetMajorAxis(FromFixed(node->MajorAxisEnd3D.value) - centre);
                SetMinorAxis(FromFixed(node->MinorAxisEnd3D.value) - centre);
            }
        } else if (node->Tail3D.present)
            SetStartAndTail(head, FromFixed(node->Tail3D.value));
    }
    m_source = node->ArrowSource;
    m_target = node->ArrowTarget;
    ZVArrow::ReadZVX(node, fonts);
}

std::unique_ptr<ZVXObject> ZVArrowObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    // The counter is raised before use, so with nextID at 7 the node gets 8 and the counter stays
    // at 8 for whatever is written next.
    auto node = std::make_unique<ZVXArrow>(++nextID);
    WriteZVX(selection, nextID, node.get());
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}

void ZVArrowObject::WriteZVX(const ZvSelection&, std::int32_t&, ZVXGraphicObject* graphic) const
{
    auto* node = dynamic_cast<ZVXArrow*>(graphic);
    if (!node)
        return;
    const ArrowSettings& s = m_settings;
    // The stored order is unsigned 16-bit, so a negative index must be left out: -1 would turn
    // into 65535.
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->Head3D.Set(ToArrowFixed(m_head));
    node->Tail3D.Set(ToArrowFixed(GetTailPoint()));
    // The flags are added to whatever the node already carries; none are cleared.
    node->lineType = ZVXLineType(node->lineType | (s.dashed ? kZVXLineType_Dashed : 0) |
                                 (s.bold ? kZVXLineType_Bold : 0) | (s.wavy ? kZVXLineType_Wavy : 0));
    // One fill kind is stored, and shading wins: an arrow both shaded and filled goes out as
    // shaded.
    node->fillType = s.shaded ? kZVXFillType_Shaded : s.filled ? kZVXFillType_Solid : kZVXFillType_None;
    if (s.fadePercent != 100)
        node->FadePercent = static_cast<std::int16_t>(s.fadePercent * 10);
    node->AngularSize = TenthsRounded(s.arcAngle);
    node->HeadSize = Hundredths(s.headSize);
    node->ArrowheadCenterSize = Hundredths(s.headCenterSize);
    node->ArrowheadWidth = Hundredths(s.headWidth);
    node->ArrowheadHead = s.headPosition;
    node->ArrowheadTail = s.tailPosition;
    node->ArrowheadType = s.headType;
    node->ArrowShaftSpacing = Hundredths(s.shaftSpacing);
    node->ArrowEquilibriumRatio = Hundredths(s.equilibriumRatio);
    node->NoGo = s.noGo;
    node->Dipole = s.dipole;
    const Rect b = GetBounds();
    node->boundingBox.Set(
        ZVXRectangle{ToArrowFixed(b.top), ToArrowFixed(b.left), ToArrowFixed(b.bottom), ToArrowFixed(b.right)});
    // Centre and axis ends are written for straight arrows too. That does no harm on reading,
    // since ReadZVX looks at them when the angle is not zero.
    node->Center3D.Set(ToArrowFixed(GetCenter()));
    node->MajorAxisEnd3D.Set(ToArrowFixed(GetMajorAxisEnd()));
    node->MinorAxisEnd3D.Set(ToArrowFixed(GetMinorAxisEnd()));
    node->ArrowSource = static_cast<std::int16_t>(m_source);
    node->ArrowTarget = static_cast<std::int16_t>(m_target);
}

// Maps the arrow onto the nearest form the graphic node can express. The node carries the arrow's
// own ID, unlike the arrow node, which takes a fresh one from nextID.
std::unique_ptr<ZVXObject> ZVArrowObject::WriteZVXSuperseded(const ZvSelection& selection, std::int32_t& nextID) const
{
    const ArrowSettings& s = m_settings;
    auto node = std::make_unique<ZVXGraphic>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    const bool straight = s.arcAngle == 0;
    node->GraphicType = straight ? kZVXGraphicType_Line : kZVXGraphicType_Arc;
    // The first match wins: equilibrium, then doubled shaft, then plain heads. The first two need
    // a straight arrow, so a curved one is described by its head alone.
    ZVXArrowType type = kZVXArrowType_NoHead;
    if (IsEquilibriumForm() && straight)
        type = kZVXArrowType_Equilibrium;
    else if (s.shaftSpacing > 0 && straight)
        type = s.headType == kZVXArrowHeadType_Hollow ? kZVXArrowType_Hollow : kZVXArrowType_RetroSynthetic;
    else if (s.headSize != 0) {
        // The tail position counts here for a straight arrow with heads at both ends; a curved one
        // falls through and is typed by its head end.
        if (IsHead(s.headPosition) && straight && IsHead(s.tailPosition))
            type = kZVXArrowType_Resonance;
        else if (s.headPosition == kZVXArrowHeadPosition_Full)
            type = kZVXArrowType_FullHead;
        else if (IsHead(s.headPosition))
            type = kZVXArrowType_HalfHead;
    }
    node->ArrowType = type;
    if (straight || !HasHeads())
        node->lineType = ZVXLineType((s.dashed ? kZVXLineType_Dashed : 0) | (s.bold ? kZVXLineType_Bold : 0) |
                                     (s.wavy ? kZVXLineType_Wavy : 0));
    int a = TenthsRounded(s.arcAngle);
    if (a != 0) {
        // Whole turns are taken off until the angle lies within 3600 either way: 3700 becomes 100.
        // Exactly 3600 stays, so a nonzero angle never ends up as zero.
        while (a > 3600)
            a -= 3600;
        while (a < -3600)
            a += 3600;
        // Snaps to 90, 120, 180 or 270 degrees, changing over halfway between neighbours: 1050
        // gives 900 and 1051 gives 1200. On the negative side the halfway value goes to the larger
        // angle, so -1050 gives -1200.
        a = a >= 2251    ? 2700
            : a >= 1501  ? 1800
            : a >= 1051  ? 1200
            : a >= 1     ? 900
            : a >= -1049 ? -900
            : a >= -1499 ? -1200
            : a >= -2249 ? -1800
                         : -2700;
    }
    int h = static_cast<std::int16_t>(static_cast<long>(std::fabs(s.headSize * 100 + 0.5)));
    // The sign of the size tells the side of a half head: negative means the right half with no
    // head at the tail.
    if (s.headPosition == kZVXArrowHeadPosition_HalfRight && s.tailPosition == kZVXArrowHeadPosition_None)
        h = -h;
    if (type == kZVXArrowType_Hollow || type == kZVXArrowType_RetroSynthetic) {
        h = h < 900 ? 600 : 1200;
    } else if (h != 0) {
        // Snaps to three sizes, again halfway between neighbours: 1250 gives 1000 and 1251 gives
        // 1500. Bold arrows use steps twice as large, 2000, 3000 and 4500.
        if (!s.bold)
            h = h >= 1876 ? 2250 : h >= 1251 ? 1500 : h >= 1 ? 1000 : h >= -1249 ? -1000 : h >= -1874 ? -1500 : -2250;
        else
            h = h >= 3751 ? 4500 : h >= 2501 ? 3000 : h >= 1 ? 2000 : h >= -2499 ? -2000 : h >= -3749 ? -3000 : -4500;
    }
    node->HeadSize = static_cast<std::int16_t>(h);
    if (!straight && !HasHeads())
        a = -a;
    node->AngularSize = static_cast<std::int16_t>(a);
    // The box carries the two defining points, unsorted, rather than the extent that WriteZVX
    // stores, so top may be greater than bottom. For an arc the second point is the centre.
    node->boundingBox.Set(
        ZVXRectangle{ToArrowFixed(m_head.y), ToArrowFixed(m_head.x), ToArrowFixed(m_end.y), ToArrowFixed(m_end.x)});
    // The box has no depth, so the 3D points are added when either end lies off the plane.
    if (m_head.z != 0 || m_end.z != 0) {
        node->Head3D.Set(ToArrowFixed(m_end));
        node->Tail3D.Set(ToArrowFixed(m_head));
    }
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}
