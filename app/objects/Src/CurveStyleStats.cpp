/*
 * Decides whether curve style commands are enabled and which check marks they show, for the
 * selected curves, arrows and shapes or, with nothing selected, for the current drawing style. The
 * enabling functions ask the pen callback first, then mostly the selection callback, and last read
 * the SplineStats held by the visitor, which Populate fills. The check mark functions do not use
 * those stats: they walk the selection again through VisitStyled. Block arrows count as both
 * arrows and closed curves, which explains many of the conditions.
 */
#include "CurveStyleStats.h"

#include "ArrowObject.h"
#include "GraphicShapes.h"

#include "CurveEditingState.h"
#include "EnableVisitor.h"
#include "TextEnabling.h"
#include "ZVGraphic.h"
#include "ZVSpline.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <functional>

namespace {

using curvestyle::HeadOfCommand;
using curvestyle::kBold;
using curvestyle::kClosed;
using curvestyle::kDashed;
using curvestyle::kDoubled;
using curvestyle::kFaded;
using curvestyle::kFilled;
using curvestyle::kFullArrowAtEnd;
using curvestyle::kFullArrowAtStart;
using curvestyle::kHalfArrowAtEndLeft;
using curvestyle::kHalfArrowAtEndRight;
using curvestyle::kHalfArrowAtStartLeft;
using curvestyle::kHalfArrowAtStartRight;
using curvestyle::kPlain;
using curvestyle::kShaded;
using curvestyle::kShadowed;

constexpr auto kNoCurveStatsHead = kZVXArrowHeadPosition_None;
constexpr std::int32_t kEditCurvePen = 8;
constexpr std::int32_t kDrawCurvePen = 37;
constexpr int kGradientFill = 8;
constexpr int kPatternFill = 16;

// A value other than these three counts as no head, so a curve with such a value at its ends can
// still be plain.
bool IsHeadAtCurveEnd(ZVXArrowHeadPosition p)
{
    return p == kZVXArrowHeadPosition_Full || p == kZVXArrowHeadPosition_HalfLeft ||
        p == kZVXArrowHeadPosition_HalfRight;
}

// Shadow, fade and fill type are not tested here, so a curve that is merely shadowed still counts
// as plain. Any spacing other than 0 makes it not plain.
bool IsPlainCurve(const ZVSpline& c)
{
    return !c.IsBold() && !c.IsDashed() && !c.IsFilled() && !c.IsShaded() && !c.IsClosed() && c.GetSpacing() == 0 &&
        !IsHeadAtCurveEnd(c.GetHeadPositionAtStart()) && !IsHeadAtCurveEnd(c.GetHeadPositionAtEnd());
}

// Circles, ovals and rectangles take the curve styles as a whole; orbitals do not.
const ZVGraphicShape* StyledShape(const ZVGraphic* graphic)
{
    // The null test has to come first, and an orbital is refused before its class is looked at, so
    // one that is also an ellipse or rectangle still gives null.
    if (graphic == nullptr || graphic->IsOrbital())
        return nullptr;
    if (dynamic_cast<const ZVGraphicRectangle*>(graphic) == nullptr &&
        dynamic_cast<const ZVGraphicEllipse*>(graphic) == nullptr)
        return nullptr;
    return ShapeOf(graphic);
}

// Populate passes false and the check mark code passes true. With shadow as the sole style
// switched on, the stats therefore record plain as true while the Plain command shows no mark.
bool CurrentStyleIsPlain(bool countShadow)
{
    return !GetCurObjDashed() && !GetCurObjBold() && !GetCurObjFilled() && !GetCurObjShaded() && !GetCurObjClosed() &&
        !GetCurObjDoubled() && !GetCurObjFaded() && !GetCurObjGradient() && !GetCurObjPattern() &&
        !(countShadow && GetCurObjShadowed()) && GetCurObjArrowheadStart() == kNoCurveStatsHead &&
        GetCurObjArrowheadEnd() == kNoCurveStatsHead;
}

// A null selection and one without objects are treated alike.
bool HasObjects(const ZvSelection* selection) { return selection != nullptr && !selection->GetObjects().empty(); }

bool IsEnabled(EnableStatus s) { return s == kEnabled || s == kEnabledUncached; }

// The pen answer: a pen tool with nothing selected decides alone.
bool PenDecides(EnableVisitor* visitor, EnableStatus& answer)
{
    // The answer is written even when the result is false. EnableIfDoubleableCurveSelected relies
    // on that and returns it when there are no objects.
    answer = visitor->TestCallback(EnableIfNoSelectionAndAPenToolSelected);
    return IsEnabled(answer);
}

// The selection answer: without a selection its answer stands.
bool SelectionDecides(EnableVisitor* visitor, EnableStatus& answer)
{
    // This overwrites the pen's answer, so after a false result the caller holds an enabled
    // status.
    answer = visitor->TestCallback(EnableIfSelection);
    return !IsEnabled(answer);
}

// Closing and filling need a closed selection, or one without heads at the start and without
// one head shared by every end.
EnableStatus ClosedOrHeadless(const SplineStats& s)
{
    // One closed object is enough, whatever heads the others have.
    if (s.closed.HoldsTrue())
        return kEnabled;
    // An empty set passes, as does a set holding just the "none" value. A set of none and full has
    // two members and fails.
    const bool startHeadless =
        s.headAtStart.size() <= 1 && (s.headAtStart.empty() || *s.headAtStart.begin() == kNoCurveStatsHead);
    // Full heads on all ends give a set of one and block the command, while a mix of none and full
    // has size 2 and does not.
    const bool endOneHead = s.headAtEnd.size() == 1 && *s.headAtEnd.begin() != kNoCurveStatsHead;
    // With nothing but a rectangle selected, both head sets are empty and no arrow is curved, so
    // the answer is enabled although no closed value was recorded.
    return !s.curvedArrow && startHeadless && !endOneHead ? kEnabled : kDisabled;
}

// Every selected object worth a look, in the order curves, arrows, graphics; the visit stops
// when it answers false.
void VisitStyled(const ZvSelection& selection, const std::function<bool(const ZVSpline&)>& curve,
                 const std::function<bool(const ZVArrowObject&)>& arrow,
                 const std::function<bool(const ZVGraphicShape&)>& graphic)
{
    // A false answer leaves the whole function, so the arrows and graphics after it are not
    // visited either. Null entries are passed over without ending the visit.
    for (const ZVSpline* c : selection.RefreshCachedSplines())
        if (c != nullptr && !curve(*c))
            return;
    // The cast is there because the pointers in the list are const and Of is given a non-const
    // one. An arrow for which Of returns null is skipped.
    for (const ZVArrow* a : selection.RefreshCachedArrows())
        if (const ZVArrowObject* made = ZVArrowObject::Of(const_cast<ZVArrow*>(a)); made != nullptr && !arrow(*made))
            return;
    for (const ZVGraphic* g : selection.RefreshCachedGraphics())
        if (const ZVGraphicShape* shape = StyledShape(g); shape != nullptr && !graphic(*shape))
            return;
}

}  // namespace

// Spacing alone does not make a block arrow: equilibrium forms and angle heads with spacing are
// counted as doubled arrows instead.
bool IsBlockArrow(const ZVArrowObject& a)
{
    return a.GetShaftSpacing() != 0 && !a.IsEquilibriumForm() && a.GetArrowHeadType() != kZVXArrowHeadType_Angle;
}

// For a command that is not one of the six head commands the result is false and both output
// arguments keep the values the caller gave them.
bool curvestyle::HeadOfCommand(CommandNumber command, bool& atStart, ZVXArrowHeadPosition& head)
{
    switch (command) {
    case kFullArrowAtStart:
        atStart = true, head = kZVXArrowHeadPosition_Full;
        return true;
    case kFullArrowAtEnd:
        atStart = false, head = kZVXArrowHeadPosition_Full;
        return true;
    case kHalfArrowAtStartLeft:
        atStart = true, head = kZVXArrowHeadPosition_HalfLeft;
        return true;
    case kHalfArrowAtStartRight:
        atStart = true, head = kZVXArrowHeadPosition_HalfRight;
        return true;
    case kHalfArrowAtEndLeft:
        atStart = false, head = kZVXArrowHeadPosition_HalfLeft;
        return true;
    case kHalfArrowAtEndRight:
        atStart = false, head = kZVXArrowHeadPosition_HalfRight;
        return true;
    default:
        return false;
    }
}

// Values are added to the sets without clearing them first, so a second call on the same object
// would mix two selections. The populated flag lets CurveStyleStats avoid that.
void SplineStats::Populate(const ZvSelection* selection)
{
    populated = true;
    if (!HasObjects(selection)) {
        // Shadow is left out, so a shadowed current style can still be plain here.
        plain.Add(CurrentStyleIsPlain(false));
        dashed.Add(GetCurObjDashed());
        bold.Add(GetCurObjBold());
        doubled.Add(GetCurObjDoubled());
        closed.Add(GetCurObjClosed());
        filled.Add(GetCurObjFilled());
        shaded.Add(GetCurObjShaded());
        faded.Add(GetCurObjFaded());
        gradient.Add(GetCurObjGradient());
        pattern.Add(GetCurObjPattern());
        shadowed.Add(GetCurObjShadowed());
        headAtStart.insert(GetCurObjArrowheadStart());
        headAtEnd.insert(GetCurObjArrowheadEnd());
        // Several enabling functions refuse on this flag, because there is no object to apply the
        // command to.
        usesCurrentStyle = true;
        return;
    }
    VisitStyled(
        *selection,
        [this](const ZVSpline& c) {
            plain.Add(IsPlainCurve(c));
            dashed.Add(c.IsDashed());
            bold.Add(c.IsBold());
            doubled.Add(c.GetSpacing() != 0);
            closed.Add(c.IsClosed());
            filled.Add(c.IsFilled());
            shaded.Add(c.IsShaded());
            // 100 percent means not faded, so a curve at 60 adds true.
            faded.Add(c.GetFadePercent() != 100);
            // Gradient and pattern are read from the same fill type and compared for equality, so
            // one curve adds true to at most one of them.
            gradient.Add(c.GetFillType() == kGradientFill);
            pattern.Add(c.GetFillType() == kPatternFill);
            shadowed.Add(c.IsShadowed());
            headAtStart.insert(c.GetHeadPositionAtStart());
            headAtEnd.insert(c.GetHeadPositionAtEnd());
            hasCurve = true;
            return true;
        },
        [this](const ZVArrowObject& a) {
            // Heads and spacing do not count against an arrow, whereas a head makes a curve not
            // plain.
            plain.Add(!a.IsBold() && !a.IsDashed());
            dashed.Add(a.IsDashed());
            shadowed.Add(a.IsShadowed());
            bold.Add(a.IsBold());
            headAtStart.insert(a.GetHeadPositionStart());
            headAtEnd.insert(a.GetHeadPositionTail());
            // Any arc sets the flag for the whole selection. ClosedOrHeadless then refuses unless
            // something selected is closed.
            if (a.GetArcAngle() != 0)
                curvedArrow = true;
            hasArrow = true;
            if (a.IsEquilibriumForm())
                hasEquilibriumHalfArrow = true;
            // Only block arrows add fill, shade, fade and closed values. Other arrows leave those
            // sets alone, so they do not add a false for a property they lack.
            if (IsBlockArrow(a)) {
                filled.Add(a.IsFilled());
                shaded.Add(a.IsShaded());
                faded.Add(a.GetFadePercent() != 100);
                gradient.Add(a.GetFillType() == kGradientFill);
                pattern.Add(a.GetFillType() == kPatternFill);
                closed.Add(true);
                // Setting hasCurve lets a block arrow pass the curve tests for closing and
                // filling, and the closed value added above then makes ClosedOrHeadless answer
                // enabled at once.
                hasCurve = true;
                hasBlockArrow = true;
            } else {
                // The spacing of a block arrow is not reported as doubling; only here does it mean
                // a double shaft.
                doubled.Add(a.GetShaftSpacing() != 0);
            }
            return true;
        },
        [this](const ZVGraphicShape& g) {
            // Shapes add nothing to the closed, doubled or head sets.
            plain.Add(g.IsPlain());
            faded.Add(g.IsFadedStyle());
            filled.Add(g.IsFilledStyle());
            shaded.Add(g.IsShadedStyle());
            dashed.Add(g.IsDashedStyle());
            shadowed.Add(g.IsShadowed());
            bold.Add(g.IsBoldStyle());
            gradient.Add(g.GetFillType() == kGradientFill);
            pattern.Add(g.GetFillType() == kPatternFill);
            hasGraphic = true;
            return true;
        });
    // Each of the three visits adds to all three sets, so they are empty only if no styled object
    // was met, for example when just orbitals are selected. The flag is then set, but the property
    // sets stay empty.
    if (plain.Empty() && bold.Empty() && dashed.Empty())
        usesCurrentStyle = true;
}

// The result refers to the visitor's own stats, so enabling functions called with the same visitor
// share one gathering.
SplineStats& CurveStyleStats(EnableVisitor* visitor)
{
    SplineStats& stats = visitor->GetSplineStats();
    // The visitor gathers only over a selection; without one the current style stands in.
    if (!stats.populated)
        stats.Populate(nullptr);
    return stats;
}

// ---- enabling ----

EnableStatus EnableIfNoSelectionAndAPenToolSelected(EnableVisitor* visitor)
{
    if (HasObjects(visitor->GetActiveSelection(true)))
        return kDisabled;
    // Without a context the current tool is not asked for.
    if (!ZvServices::GuiModel()->SHasContext())
        return kDisabled;
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    return tool == kEditCurvePen || tool == kDrawCurvePen ? kEnabled : kDisabled;
}

// Any recorded value will do, true or false, so a selection that is already plain stays enabled.
// The command is off only if the visit met nothing with a style.
EnableStatus EnableIfSelectionCanBeMadePlain(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    // The order matters: the selection is asked only if the pen did not decide, and its answer
    // replaces the pen's.
    if (PenDecides(visitor, answer) || SelectionDecides(visitor, answer))
        return answer;
    return CurveStyleStats(visitor).plain.Empty() ? kDisabled : kEnabled;
}

EnableStatus EnableIfSelectionCanBeDashed(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    // Dashed and doubled exclude each other. With a pen tool the current style decides this, and
    // EnableIfDoubleableCurveSelected makes the mirrored test.
    if (PenDecides(visitor, answer))
        return GetCurObjDoubled() ? kDisabled : kEnabled;
    if (SelectionDecides(visitor, answer))
        return answer;
    // One doubled curve refuses dashing for the whole selection. A doubled arrow on its own does
    // not, because it leaves hasCurve false.
    const SplineStats& s = CurveStyleStats(visitor);
    if (s.hasCurve && s.doubled.HoldsTrue())
        return kDisabled;
    if (!s.hasArrow && !s.hasGraphic && !s.hasCurve)
        return s.dashed.Empty() ? kDisabled : kEnabled;
    return kEnabled;
}

EnableStatus EnableIfDoubleableCurveSelected(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    if (PenDecides(visitor, answer))
        return GetCurObjDashed() ? kDisabled : kEnabled;
    // SelectionDecides is not used here. Without objects the pen's answer, which is not an enabled
    // one, is returned below.
    if (HasObjects(visitor->GetActiveSelection(true))) {
        const SplineStats& s = CurveStyleStats(visitor);
        // Block arrows set hasArrow as well as hasCurve, so any arrow in the selection refuses
        // doubling.
        return s.hasCurve && !s.hasArrow && !s.dashed.HoldsTrue() ? kEnabled : kDisabled;
    }
    return answer;
}

EnableStatus EnableIfAnArrowCanBePutOnEitherEnd(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    if (PenDecides(visitor, answer) || SelectionDecides(visitor, answer))
        return answer;
    const SplineStats& s = CurveStyleStats(visitor);
    if (s.hasEquilibriumHalfArrow)
        return kDisabled;
    const EnableStatus allowed = s.usesCurrentStyle ? kDisabled : kEnabled;
    // A filled open curve alone fails this test, as filled holds true and there is no arrow, and
    // ends up disabled. A block arrow fails it too, since it counts as closed, but is let through
    // by the last line.
    if (!s.closed.HoldsTrue() && !s.shaded.HoldsTrue() &&
        (s.hasArrow || (!s.filled.HoldsTrue() && (s.curvedArrow || s.hasCurve || s.usesCurrentStyle))))
        return allowed;
    return s.hasBlockArrow ? allowed : kDisabled;
}

EnableStatus EnableIfSelectionCanHaveHalfArrow(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    if (PenDecides(visitor, answer) || SelectionDecides(visitor, answer))
        return answer;
    const SplineStats& s = CurveStyleStats(visitor);
    // Block arrows record closed as true and are refused here, unlike in
    // EnableIfAnArrowCanBePutOnEitherEnd.
    if (s.usesCurrentStyle || s.closed.HoldsTrue() || s.shaded.HoldsTrue())
        return kDisabled;
    // Arrows are tested before fill, so a filled curve selected together with an ordinary arrow
    // does not refuse the command.
    if (s.hasArrow)
        return kEnabled;
    if (s.filled.HoldsTrue())
        return kDisabled;
    return s.curvedArrow || s.hasCurve ? kEnabled : kDisabled;
}

EnableStatus EnableIfSelectionCloseable(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    if (PenDecides(visitor, answer) || SelectionDecides(visitor, answer))
        return answer;
    // With no objects in the active selection the status from the selection callback stands.
    if (!HasObjects(visitor->GetActiveSelection(true)))
        return answer;
    const SplineStats& s = CurveStyleStats(visitor);
    if (!s.hasCurve || s.usesCurrentStyle)
        return kDisabled;
    return ClosedOrHeadless(s);
}

EnableStatus EnableIfSelectionCanBeFilled(EnableVisitor* visitor)
{
    EnableStatus answer = 0;
    if (PenDecides(visitor, answer) || SelectionDecides(visitor, answer))
        return answer;
    const SplineStats& s = CurveStyleStats(visitor);
    // An ordinary arrow sets neither flag, so a selection of such arrows alone cannot be filled.
    if (s.usesCurrentStyle || (!s.hasGraphic && !s.hasCurve))
        return kDisabled;
    return ClosedOrHeadless(s);
}

EnableStatus EnableIfShadowableGraphicSelected(EnableVisitor* visitor)
{
    const EnableStatus pen = visitor->TestCallback(EnableIfNoSelectionAndAPenToolSelected);
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    // Any pen status other than disabled is passed on unchanged. Past this point the selection is
    // known to be non-null and to have objects.
    if (!HasObjects(selection) || pen != kDisabled)
        return pen;
    // Only graphics are searched, and the first shape that takes styles settles it; selected
    // curves and arrows have no say.
    for (const ZVGraphic* graphic : selection->RefreshCachedGraphics())
        if (StyledShape(graphic) != nullptr)
            return kEnabled;
    return kDisabled;
}

// ---- check marks ----

SelectionResult SelectIfSplineBooleanPropertySet(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr || selection->Count() == 0) {
        bool on = false;
        switch (command) {
        case kPlain:
            // Plain is the one mark that also depends on the command being enabled. The others
            // show the current style even when the status is disabled.
            on = CurrentStyleIsPlain(true) && IsEnabled(status);
            break;
        case kDashed:
            on = GetCurObjDashed();
            break;
        case kBold:
            on = GetCurObjBold();
            break;
        case kDoubled:
            on = GetCurObjDoubled();
            break;
        case kClosed:
            on = GetCurObjClosed();
            break;
        case kFilled:
            on = GetCurObjFilled();
            break;
        case kShaded:
            on = GetCurObjShaded();
            break;
        case kShadowed:
            on = GetCurObjShadowed();
            break;
        case kFaded:
            on = GetCurObjFaded();
            break;
        default:
            break;
        }
        return {status, on ? 2 : 0};
    }

    BoolValues values;
    // Each adds its value, if the property is one it has, and asks for more until both are seen.
    const auto add = [&values](bool value) {
        values.Add(value);
        return !values.Both();
    };
    VisitStyled(
        *selection,
        [&](const ZVSpline& c) {
            switch (command) {
            case kPlain:
                return add(IsPlainCurve(c));
            case kDashed:
                return add(c.IsDashed());
            case kBold:
                return add(c.IsBold());
            case kDoubled:
                return add(c.GetSpacing() != 0);
            case kClosed:
                return add(c.IsClosed());
            case kFilled:
                return add(c.IsFilled());
            case kShaded:
                return add(c.IsShaded());
            case kShadowed:
                return add(c.IsShadowed());
            case kFaded:
                return add(c.GetFadePercent() != 100);
            default:
                // A command for another property adds no value and lets the visit go on.
                return true;
            }
        },
        [&](const ZVArrowObject& a) {
            const bool block = IsBlockArrow(a);
            switch (command) {
            case kPlain:
                return add(!a.IsBold() && !a.IsDashed());
            case kDashed:
                return add(a.IsDashed());
            case kBold:
                return add(a.IsBold());
            case kDoubled:
                // For a block arrow the left side is already true, so nothing is added and the
                // visit continues. The lines with !block work the other way round and skip
                // ordinary arrows.
                return block || add(a.GetShaftSpacing() != 0);
            case kClosed:
                return !block || add(true);
            case kFilled:
                return !block || add(a.IsFilled());
            case kShaded:
                return !block || add(a.IsShaded());
            case kShadowed:
                return add(a.IsShadowed());
            case kFaded:
                return !block || add(a.GetFadePercent() != 100);
            default:
                return true;
            }
        },
        [&](const ZVGraphicShape& g) {
            switch (command) {
            case kPlain:
                return add(g.IsPlain());
            case kDashed:
                return add(g.IsDashedStyle());
            case kBold:
                return add(g.IsBoldStyle());
            case kClosed:
                // Shapes always count as closed for the mark, although Populate records no closed
                // value for them.
                return add(true);
            case kFilled:
                return add(g.IsFilledStyle());
            case kShaded:
                return add(g.IsShadedStyle());
            case kShadowed:
                return add(g.IsShadowed());
            case kFaded:
                return add(g.IsFadedStyle());
            default:
                return true;
            }
        });
    // The mark is 1 for mixed values, 2 if all were true and 0 otherwise. One bold and one thin
    // curve give 1, two bold curves give 2, and a selection without the property gives 0.
    return {status, values.Both() ? 1 : values.HoldsTrue() ? 2 : 0};
}

SelectionResult SelectIfSplineArrowHeadTypeSet(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    bool atStart = false;
    ZVXArrowHeadPosition head = kNoCurveStatsHead;
    if (!HeadOfCommand(command, atStart, head))
        return {status, 0};
    const ZvSelection* selection = visitor->GetActiveSelection(true);
    if (selection == nullptr || selection->Count() == 0) {
        const ZVXArrowHeadPosition current = atStart ? GetCurObjArrowheadStart() : GetCurObjArrowheadEnd();
        return {status, current == head ? 2 : 0};
    }
    // Both ends are collected in one visit, and the command picks its set afterwards.
    std::set<ZVXArrowHeadPosition> starts, ends;
    VisitStyled(
        *selection,
        [&](const ZVSpline& c) {
            starts.insert(c.GetHeadPositionAtStart());
            ends.insert(c.GetHeadPositionAtEnd());
            return true;
        },
        [&](const ZVArrowObject& a) {
            // The tail of an arrow is its end here, matching how Populate fills headAtEnd.
            starts.insert(a.GetHeadPositionStart());
            ends.insert(a.GetHeadPositionTail());
            return true;
        },
        [](const ZVGraphicShape&) { return true; });
    const std::set<ZVXArrowHeadPosition>& values = atStart ? starts : ends;
    // For a full head at the end, ends holding full alone give 2, full and none give 1, and none
    // alone gives 0.
    if (values.count(head) == 0)
        return {status, 0};
    return {status, values.size() == 1 ? 2 : 1};
}
