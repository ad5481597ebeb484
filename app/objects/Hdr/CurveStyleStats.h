#pragma once
// Enabling and check marks of the curve style commands (Plain, Dashed, Bold, Doubled, the arrow
// heads, Closed, Filled, Shaded, Shadowed, Faded). SplineStats records which values each style
// property takes across the selected curves, arrows and graphics, once per enabling pass; with
// nothing selected it describes the current-object style, which the next pen curve gets.

#include "CommandStash.h"

#include "ZVXArrowHead.h"

#include <set>

class EnableVisitor;
class ZVArrowObject;
class ZvSelection;

// The values one yes-or-no property takes: none seen, one of them, or both.
struct BoolValues {
    bool seenTrue = false;
    bool seenFalse = false;

    void Add(bool value) { (value ? seenTrue : seenFalse) = true; }
    bool Empty() const { return !seenTrue && !seenFalse; }
    bool Both() const { return seenTrue && seenFalse; }
    bool HoldsTrue() const { return seenTrue; }
};

class SplineStats {
public:
    BoolValues plain;
    BoolValues dashed;
    BoolValues bold;
    BoolValues doubled;
    BoolValues closed;
    BoolValues filled;
    BoolValues shaded;
    BoolValues faded;
    BoolValues gradient;
    BoolValues pattern;
    BoolValues shadowed;
    std::set<ZVXArrowHeadPosition> headAtStart;
    std::set<ZVXArrowHeadPosition> headAtEnd;
    bool curvedArrow = false;
    bool hasCurve = false;
    bool hasArrow = false;
    bool hasBlockArrow = false;
    bool hasGraphic = false;
    bool usesCurrentStyle = false;
    bool hasEquilibriumHalfArrow = false;
    bool populated = false;

    // Gathers from the selection's curves, arrows and graphics; a missing or empty selection
    // stands for the current-object style.
    void Populate(const ZvSelection* selection);
};

// Arrows drawn as one closed outline: a double shaft, not in the equilibrium form, with heads
// other than Angle.
bool IsBlockArrow(const ZVArrowObject& arrow);

// The pass's statistics, gathered on first use (also when there is no active selection).
SplineStats& CurveStyleStats(EnableVisitor* visitor);

EnableStatus EnableIfNoSelectionAndAPenToolSelected(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCanBeMadePlain(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCanBeDashed(EnableVisitor* visitor);
EnableStatus EnableIfDoubleableCurveSelected(EnableVisitor* visitor);
EnableStatus EnableIfAnArrowCanBePutOnEitherEnd(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCanHaveHalfArrow(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCloseable(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCanBeFilled(EnableVisitor* visitor);
EnableStatus EnableIfShadowableGraphicSelected(EnableVisitor* visitor);

// Check marks: 0 none, 1 some of the selection, 2 all of it; the status passes through.
SelectionResult SelectIfSplineBooleanPropertySet(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfSplineArrowHeadTypeSet(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// The curve style command ids.
namespace curvestyle {
inline constexpr CommandNumber kPlain = 192;
inline constexpr CommandNumber kDashed = 193;
inline constexpr CommandNumber kBold = 194;
inline constexpr CommandNumber kDoubled = 195;
inline constexpr CommandNumber kFullArrowAtStart = 196;
inline constexpr CommandNumber kFullArrowAtEnd = 197;
inline constexpr CommandNumber kHalfArrowAtStartLeft = 198;
inline constexpr CommandNumber kHalfArrowAtStartRight = 199;
inline constexpr CommandNumber kHalfArrowAtEndLeft = 200;
inline constexpr CommandNumber kHalfArrowAtEndRight = 201;
inline constexpr CommandNumber kClosed = 202;
inline constexpr CommandNumber kFilled = 203;
inline constexpr CommandNumber kShaded = 204;
inline constexpr CommandNumber kShadowed = 205;
inline constexpr CommandNumber kFaded = 206;

// The end and head value of an arrow-head command (196 to 201); false for other ids.
bool HeadOfCommand(CommandNumber command, bool& atStart, ZVXArrowHeadPosition& head);
}  // namespace curvestyle
