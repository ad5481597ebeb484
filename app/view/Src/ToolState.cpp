/*
 * Keeps the switches for fixed bond angle and length, and turns the current tool and preferences
 * into drawing values. FixedAngleScale reads the switches, which are loaded from preferences and
 * overridden by the option key. The bond type and order are unpacked from one sub type number.
 */
#include "ToolState.h"

#include "Document.h"
#include "Page.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <cmath>
#include <numbers>
#include <string>

bool gFixedAng = true;
bool gFixedLen = true;
std::int16_t gNumMisses = 0;

void LoadFixedSwitchesFromPreferences()
{
    gFixedAng = ZvServices::Preferences()->GetPrefBool("fixedAngle");
    gFixedLen = ZvServices::Preferences()->GetPrefBool("fixedLength");
}

// Snaps to the nearest 15 degrees by adding half a step and truncating: 50 becomes 57.5, or 3
// whole steps, so 45. A point on the origin has no direction and is returned as is.
qk::PointTemplate3D<double> FixedAngleScale(const qk::PointTemplate3D<double>& p,
                                            const qk::PointTemplate3D<double>& origin, double& length)
{
    if (p.x == origin.x && p.y == origin.y && p.z == origin.z)
        return p;
    const double dx = p.x - origin.x;
    const double dy = p.y - origin.y;
    double angle = std::atan2(dy, dx);
    if (gFixedAng) {
        constexpr double step = std::numbers::pi / 12;
        const double half = std::numbers::pi / 24;
        angle = std::trunc((angle >= 0 ? angle + half : angle - half) / step) * step;
    }
    const double distance = gFixedLen ? length : std::hypot(dx, dy);
    return {origin.x + distance * std::cos(angle), origin.y + distance * std::sin(angle), origin.z};
}

std::int8_t ReverseType(std::int8_t type, int order)
{
    if (order == 1) {
        switch (type) {
        case 4:
            return 5;
        case 5:
            return 4;
        case 7:
            return 8;
        case 8:
            return 7;
        case 10:
            return 11;
        case 11:
            return 10;
        case 12:
            return 13;
        case 13:
            return 12;
        default:
            return type;
        }
    }
    // Flips the lowest bit, which pairs 8 with 9 and 12 with 13.
    if (order == 2 && (type & 0x0A) == 0x08)
        return static_cast<std::int8_t>(type ^ 1);
    return type;
}

std::int8_t CurrentBondType(bool reversed)
{
    if (ZvServices::Tools()->GetCurrentTool() != toolid::kBond)
        return 1;
    const auto type = static_cast<std::int8_t>(ZvServices::Tools()->GetCurrentToolSubType() & 0xFF);
    return reversed ? ReverseType(type, 1) : type;
}

int CurrentBondOrder()
{
    if (ZvServices::Tools()->GetCurrentTool() != toolid::kBond)
        return 1;
    const auto subType = static_cast<std::uint16_t>(ZvServices::Tools()->GetCurrentToolSubType());
    // The order sits above the low byte: 0x1204 gives order 2, and CurrentBondType reads 4.
    // Smaller sub types mean a single bond.
    return subType > 4095 ? (subType >> 8) & 0x0F : 1;
}

void CountMiss(Document* document, short alertId)
{
    ++gNumMisses;
    // The first two misses only beep; from the third on the alert appears, as nothing here resets
    // the count.
    if (gNumMisses < 3) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    const std::string empty[4];
    ZvServices::Platform()->StringAlert(2, alertId, document, empty);
}

int TolerancePixels() { return ZvServices::Preferences()->GetPrefInteger("tolerance"); }

double PageBondLength(const Page& page) { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

double PageChainAngle(const Page& page) { return page.GetDrawSetting(kZVXProp_ChainAngle).AsDouble(); }

void ApplyOptionToFixedGeometry(bool optionDown, bool savedLength, bool savedAngle)
{
    if (optionDown) {
        // Both switches go on only if both were off; a mixed state turns both off.
        const bool on = !savedLength && !savedAngle;
        gFixedLen = on;
        gFixedAng = on;
    } else {
        gFixedLen = savedLength;
        gFixedAng = savedAngle;
    }
}
