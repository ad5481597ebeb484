// The palette presets of arrows: a code turns an arrow into a preset (ApplySubtype), and any
// arrow reads back as the code whose preset it matches (GetSubtype). Codes outside the table
// give a headless straight line.

#include "ArrowObject.h"

#include "ArrowGeometry.h"

#include <cmath>
#include <initializer_list>

namespace {

using arrowgeom::Length3;

bool In(std::int32_t c, std::initializer_list<std::int32_t> codes)
{
    for (std::int32_t k : codes)
        if (k == c)
            return true;
    return false;
}

bool InRange(std::int32_t c, std::int32_t lo, std::int32_t hi) { return c >= lo && c <= hi; }

double PresetArc(std::int32_t c)
{
    if (c == 128)
        return 0;
    if (In(c, {6, 27, 35, 105, 113, 121, 135, 142}))
        return -270;
    if (In(c, {7, 28, 36, 106, 114, 122, 136}))
        return -180;
    if (In(c, {8, 29, 37, 107, 115, 123, 137}))
        return -120;
    if (In(c, {9, 30, 38, 108, 116, 124, 138}))
        return -90;
    if (In(c, {12, 31, 143}))
        return 270;
    if (In(c, {13, 32}))
        return 180;
    if (In(c, {14, 33}))
        return 120;
    if (In(c, {15, 34}))
        return 90;
    return 0;
}

// Arc heads share the size 8, while the straight presets come in 22.5, 15 and 10, whose midpoints
// 18.75 and 12.5 are the limits BySize uses to read them back. A code that is not listed, such as
// the headless 35, gets 0, and 0 means no head to the code below.
double PresetHeadSize(std::int32_t c)
{
    if (InRange(c, 6, 9) || InRange(c, 12, 15) || InRange(c, 27, 34) || InRange(c, 135, 138) || c == 142 || c == 143)
        return 8;
    if (In(c, {0, 3, 18, 21, 24, 68, 71, 129, 132, 139}))
        return 22.5;
    if (In(c, {1, 4, 19, 22, 25, 69, 72, 130, 133, 140}))
        return 15;
    if (In(c, {2, 5, 20, 23, 26, 70, 73, 131, 134, 141}))
        return 10;
    if (c == 10 || c == 11)
        return 6;
    if (c == 16 || c == 17)
        return 12;
    return 0;
}

// By the head size: the small, medium or large code.
std::int32_t BySize(double h, std::int32_t small, std::int32_t medium, std::int32_t large)
{
    return h < 12.5 ? small : h < 18.75 ? medium : large;
}

}  // namespace

// Builds the preset on fresh default settings, so nothing of the earlier m_settings survives. The
// old settings have to be recorded before that reset, or undo would store the cleared ones.
void ZVArrowObject::ApplySubtype(std::int32_t c)
{
    if (!IsUndoDisabled())
        RecordSettings();
    m_settings = ArrowSettings{};
    m_fillType = kZVXFillType_None;
    m_source = m_target = -1;
    Invalidate();
    ArrowSettings& s = m_settings;
    s.bold = In(c, {3, 4, 5, 59}) || InRange(c, 113, 116) || InRange(c, 121, 124);
    s.dashed = In(c, {18, 19, 20, 60}) || InRange(c, 105, 108) || InRange(c, 121, 124);
    s.wavy = c == 128;
    s.arcAngle = PresetArc(c);
    double size = PresetHeadSize(c);
    // Codes 24 to 26 carry a negative size, so the fields derived from it below, and GetSubtype,
    // work with its absolute value.
    if (InRange(c, 24, 26))
        size = -size;
    if (s.bold)
        size *= 2;
    s.headSize = size;
    if (In(c, {21, 22, 23, 27, 28, 29, 30})) {
        s.headPosition = kZVXArrowHeadPosition_HalfLeft;
    } else if (In(c, {24, 25, 26, 31, 32, 33, 34})) {
        s.headPosition = kZVXArrowHeadPosition_HalfRight;
    } else if (In(c, {68, 69, 70, 135, 136, 137, 138})) {
        s.headPosition = s.tailPosition = kZVXArrowHeadPosition_Full;
    } else if (In(c, {71, 72, 73, 139, 140, 141})) {
        s.headPosition = s.tailPosition = kZVXArrowHeadPosition_HalfLeft;
        s.shaftSpacing = 3.0;
    } else if (c == 10 || c == 16) {
        s.headPosition = kZVXArrowHeadPosition_Full;
        s.headType = kZVXArrowHeadType_Angle;
        s.shaftSpacing = size;
    } else if (c == 11 || c == 17) {
        s.headPosition = kZVXArrowHeadPosition_Full;
        s.headType = kZVXArrowHeadType_Hollow;
        s.shaftSpacing = size;
    } else if (size != 0) {
        s.headPosition = kZVXArrowHeadPosition_Full;
    }
    s.headCenterSize = In(c, {10, 11, 16, 17}) ? std::fabs(size) : std::fabs(size) * 7 / 8;
    s.headWidth = std::fabs(size) / 4;
    if (InRange(c, 129, 131))
        s.noGo = kZVXNoGoType_Cross;
    if (InRange(c, 132, 134))
        s.noGo = kZVXNoGoType_Hash;
    if (InRange(c, 139, 141))
        s.equilibriumRatio = 3.0;

    // If either axis is too short to give a direction, both are replaced, which keeps the pair
    // perpendicular.
    if (Length3(m_major) < 1e-10 || Length3(m_minor) < 1e-10) {
        SetMajorAxis(Point(1, 0, 0));
        SetMinorAxis(Point(0, 1, 0));
    }
    Point major = m_major;
    if (Length3(major) > 1e-10) {
        // The major axis keeps its direction and takes the minor's length, or 0.4 of it for 142
        // and 143. With a minor axis of 20, code 142 gives a major of 8, which GetSubtype finds
        // below 0.8 * 20 = 16 and reads as elliptical; code 6 gives 20 and reads as 6.
        const double k = (c == 142 || c == 143) ? 0.4 : 1.0;
        major = major * (Length3(m_minor) * k / Length3(major));
    }
    SetMajorAxis(major);
    Invalidate();
}

std::int32_t ZVArrowObject::GetSubtype() const
{
    const ArrowSettings& s = m_settings;
    const double a = s.arcAngle;
    const double hs = s.headSize;
    const double h = std::fabs(hs);
    const auto half = [](ZVXArrowHeadPosition p) {
        return p == kZVXArrowHeadPosition_HalfLeft || p == kZVXArrowHeadPosition_HalfRight;
    };
    const auto head = [&](ZVXArrowHeadPosition p) { return p == kZVXArrowHeadPosition_Full || half(p); };
    const bool none = s.headPosition == kZVXArrowHeadPosition_None && s.tailPosition == kZVXArrowHeadPosition_None;
    if (a != 0) {
        const double major = Length3(m_major);
        const double minor = Length3(m_minor);
        const auto headlessArc = [&] {
            // The limits 225, 150 and 105 lie midway between the preset angles 270, 180, 120 and
            // 90. An angle of -180 gives i = 1, so a bold arc reads as 114 and a plain one as 36.
            // The sign is dropped, so +180 reads the same.
            const std::int32_t i = std::fabs(a) > 225 ? 0 : std::fabs(a) > 150 ? 1 : std::fabs(a) > 105 ? 2 : 3;
            if (s.bold && s.dashed)
                return 121 + i;
            if (s.bold)
                return 113 + i;
            if (s.dashed)
                return 105 + i;
            return 35 + i;
        };
        if (hs == 0)
            return headlessArc();
        // Which half the head shows does not matter here: the sign of the angle alone chooses
        // between 27 to 30 and 31 to 34.
        if (half(s.headPosition)) {
            const bool elliptical = major < 0.95 * minor || 0.95 * major > minor;
            if (a > 225)
                return elliptical ? 143 : 31;
            if (a > 150)
                return 32;
            if (a > 105)
                return 33;
            if (a > 0)
                return 34;
            if (a < -225)
                return elliptical ? 142 : 27;
            if (a < -150)
                return 28;
            if (a < -105)
                return 29;
            return 30;
        }
        if (s.headPosition == kZVXArrowHeadPosition_Full && head(s.tailPosition)) {
            const double m = std::fabs(a);
            return m > 225 ? 135 : m > 150 ? 136 : m > 105 ? 137 : 138;
        }
        if (none)
            return headlessArc();
        // Reached with a full head at one end, or a head at the tail alone. The elliptical codes
        // exist for the widest angle only, so narrower arcs ignore the axes.
        const bool elliptical = 0.8 * minor > major;
        if (a > 225)
            return elliptical ? 143 : 12;
        if (a > 150)
            return 13;
        if (a > 105)
            return 14;
        if (a > 0)
            return 15;
        if (a < -225)
            return elliptical ? 142 : 6;
        if (a < -150)
            return 7;
        if (a < -105)
            return 8;
        return 9;
    }
    // Bold wins over dashed and dashed over wavy, so a straight headless line that is both bold
    // and dashed reads as 59.
    if (hs == 0 || none)
        return s.bold ? 59 : s.dashed ? 60 : s.wavy ? 128 : 58;
    if (s.shaftSpacing != 0) {
        // This test must precede the one for heads at both ends, which two half heads would also
        // pass. A ratio within 0.05 of 1 gives 71 to 73; the preset ratio 3 gives 139 to 141.
        if (half(s.headPosition) && half(s.tailPosition) && s.equilibriumRatio != 0)
            return std::fabs(s.equilibriumRatio - 1) < 0.05 ? BySize(h, 73, 72, 71) : BySize(h, 141, 140, 139);
        if (s.headType == kZVXArrowHeadType_Angle)
            return h < 9 ? 10 : 16;
        if (s.headType == kZVXArrowHeadType_Hollow)
            return h < 9 ? 11 : 17;
    }
    if (head(s.headPosition) && head(s.tailPosition))
        return BySize(h, 70, 69, 68);
    if (s.headPosition == kZVXArrowHeadPosition_HalfLeft)
        return BySize(h, 23, 22, 21);
    if (s.headPosition == kZVXArrowHeadPosition_HalfRight)
        return BySize(h, 26, 25, 24);
    // ApplySubtype doubles bold heads to 20, 30 and 45, so the limits here are the midpoints 25
    // and 37.5 instead of those in BySize.
    if (s.bold)
        return h < 25 ? 5 : h < 37.5 ? 4 : 3;
    if (s.dashed)
        return BySize(h, 20, 19, 18);
    if (s.noGo == kZVXNoGoType_Cross)
        return BySize(h, 131, 130, 129);
    if (s.noGo == kZVXNoGoType_Hash)
        return BySize(h, 134, 133, 132);
    return BySize(h, 2, 1, 0);
}
