#pragma once
// What every structure tool shares: the live fixed-angle and fixed-length switches (each tracker
// saves them when it is made and the mouse loop puts them back), the count of clicks that found
// nothing, the 15-degree constraint of a dragged end point and the bond the bond tool draws.
// Main thread only.

#include "qkPointTemplate.h"

#include <cstdint>

class Document;
class Page;

// The tools the dispatcher tells apart beyond those every layer names.
namespace toolid {
using Tool = std::int32_t;
inline constexpr Tool kArrow = 1;
inline constexpr Tool kAtom = 2;
inline constexpr Tool kBond = 3;
inline constexpr Tool kChain = 4;
inline constexpr Tool kEraser = 5;
inline constexpr Tool kSelection = 6;
inline constexpr Tool kRing = 7;
inline constexpr Tool kSpline = 8;
inline constexpr Tool kTemplate = 9;
inline constexpr Tool kGenericShape = 10;
inline constexpr Tool kText = 11;
inline constexpr Tool kAltGroup = 12;
inline constexpr Tool kReactionMap = 13;
inline constexpr Tool kFreeSite = 14;
inline constexpr Tool kTable = 15;
inline constexpr Tool kMassFrag = 16;
inline constexpr Tool kTLCPlate = 17;
inline constexpr Tool kGEPPlate = 18;
inline constexpr Tool kFragDissociative = 19;
inline constexpr Tool kFragRetrosynthetic = 20;
inline constexpr Tool kBracket = 21;
inline constexpr Tool kFirstGraphic = 22;
inline constexpr Tool kLastGraphic = 27;
inline constexpr Tool kSymbol = 28;
inline constexpr Tool kCharge = 29;
inline constexpr Tool kFirstBioShape = 30;
inline constexpr Tool kLastBioShape = 35;
inline constexpr Tool kPlasmidMap = 36;
inline constexpr Tool kSketch = 37;
inline constexpr Tool kSequence = 38;
inline constexpr Tool kMassSpec = 39;
inline constexpr Tool kPushElectron = 40;
}  // namespace toolid

extern bool gFixedAng;
extern bool gFixedLen;
// Option held while a structure tool drags: fixed lengths and angles both on when the tracker's
// saved settings had both off, else both off; released, they return to the saved settings.
void ApplyOptionToFixedGeometry(bool optionDown, bool savedLength, bool savedAngle);
// Clicks in a row that found nothing to act on; a tool action resets it.
extern std::int16_t gNumMisses;
// A typing step is open: further keys extend it instead of filing a new undo step (the text
// tool opens one when its click starts a new caption or label).
extern bool gTypingCharacters;

// The switches take the preferences "fixedAngle" and "fixedLength".
void LoadFixedSwitchesFromPreferences();

// The end point of a drag from origin: with fixed angles on a multiple of 15 degrees, with fixed
// lengths on at the length. The point itself when it equals the origin.
qk::PointTemplate3D<double> FixedAngleScale(const qk::PointTemplate3D<double>& p,
                                            const qk::PointTemplate3D<double>& origin, double& length);

// The bond display type seen from the other end: for single bonds the wedges, hashed wedges,
// hollow wedges and dative bonds swap direction; for double bonds a side the user chose flips.
std::int8_t ReverseType(std::int8_t type, int order);

// The type code of the bond tool's subtype (1 with another tool), seen from the other end when
// reversed; and its order (bits 8 to 11 of a subtype above 4095, else 1).
std::int8_t CurrentBondType(bool reversed);
int CurrentBondOrder();

// A click that found nothing: the alert sound for the first two in a row, the numbered alert
// from the third on.
void CountMiss(Document* document, short alertId);

// The "tolerance" preference (pixels).
int TolerancePixels();
// The page's drawing settings the tools read.
double PageBondLength(const Page& page);
double PageChainAngle(const Page& page);
