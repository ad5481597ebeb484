/*
 * Carries out the curve style commands on curves, arrows and graphics, and registers them with
 * their enabling and selecting callbacks. SplineMenu collects the targets, decides once whether
 * the command turns its property on or off, and then applies that one value to each target by
 * kind. Without a curve it also changes the style of the current object. ContextGraphicMenu does
 * the same for the shadow of graphics in a given selection.
 */
#include "CurveStyleCommands.h"

#include "ArrowObject.h"
#include "CurveStyleStats.h"
#include "GraphicShapes.h"

#include "CurveEditingState.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "TextEnabling.h"
#include "ZVGraphic.h"
#include "ZVSpline.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include "ZVXGraphicObject.h"

#include <vector>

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

constexpr auto kNoHead = kZVXArrowHeadPosition_None;

// What one command works on, sorted by kind because each kind has its own setters. The set all
// serves to measure the changed area and to spot duplicates, and first leads to the page.
struct Targets {
    std::vector<ZVSpline*> curves;
    std::vector<ZVArrowObject*> arrows;
    std::vector<ZVGraphicShape*> graphics;
    ZVObjectSet<ZVObject*> all;
    ZVObject* first = nullptr;

    void Note(ZVObject* object)
    {
        if (first == nullptr)
            first = object;
        all.insert(object);
    }
};

Targets FindTargets(Document& document)
{
    Targets t;
    if (const ZvSelection* lassoed = document.LassoedOnly()) {
        for (ZVArrow* a : lassoed->RefreshCachedArrows())
            if (ZVArrowObject* arrow = ZVArrowObject::Of(a)) {
                t.arrows.push_back(arrow);
                t.Note(arrow);
            }
        // The list keeps the shape, which has the style setters, while the graphic itself goes
        // into the set of objects.
        for (ZVGraphic* g : lassoed->RefreshCachedGraphics())
            if (ZVGraphicShape* shape = ShapeOf(g)) {
                t.graphics.push_back(shape);
                t.Note(g);
            }
        for (ZVSpline* c : lassoed->RefreshCachedSplines())
            if (c != nullptr) {
                t.curves.push_back(c);
                t.Note(c);
            }
    }
    // The curve the pen edits is a target even when it is not lassoed.
    if (ZVSpline* current = document.AllObjects() ? document.AllObjects()->GetCurSpline() : nullptr)
        if (t.all.count(current) == 0) {
            t.curves.push_back(current);
            t.Note(current);
        }
    return t;
}

// Run before the change and, when nothing is lassoed, again after it, so that both the old and the
// new extent are reported. Without targets it does nothing.
void ReportChanged(const Targets& t)
{
    if (t.first != nullptr)
        if (Page* page = t.first->GetPage())
            page->ModifiedRect(t.all.GetRect());
}

// The current-object style follows a command that has no curve to work on.
void SetCurrentStyle(CommandNumber command, bool on, ZVXArrowHeadPosition head)
{
    // HeadOfCommand is asked only whether this is an arrowhead command and for which end. The head
    // it suggests is ignored, because the caller's head may already have been turned to none.
    bool atStart = false;
    ZVXArrowHeadPosition unused = kNoHead;
    if (HeadOfCommand(command, atStart, unused)) {
        (atStart ? SetCurObjArrowheadStart : SetCurObjArrowheadEnd)(head);
        return;
    }
    switch (command) {
    // Plain clears every style flag whatever the value of on, including gradient and pattern,
    // which no other case here touches. Arrowheads stay as they are.
    case kPlain:
        SetCurObjBold(false);
        SetCurObjDashed(false);
        SetCurObjClosed(false);
        SetCurObjDoubled(false);
        SetCurObjFilled(false);
        SetCurObjShaded(false);
        SetCurObjFaded(false);
        SetCurObjGradient(false);
        SetCurObjPattern(false);
        SetCurObjShadowed(false);
        break;
    case kDashed:
        SetCurObjDashed(on);
        break;
    case kBold:
        SetCurObjBold(on);
        break;
    case kDoubled:
        SetCurObjDoubled(on);
        break;
    case kClosed:
        SetCurObjClosed(on);
        break;
    case kFilled:
        SetCurObjFilled(on);
        break;
    case kShaded:
        SetCurObjShaded(on);
        break;
    case kFaded:
        SetCurObjFaded(on);
        break;
    default:
        break;
    }
}

// Arrowhead commands are dealt with first and return, so the switch sees only style commands.
// Commands unknown to a curve fall through to the default and change nothing.
void ApplyToCurve(ZVSpline& c, CommandNumber command, bool on, ZVXArrowHeadPosition head)
{
    bool atStart = false;
    ZVXArrowHeadPosition unused = kNoHead;
    if (HeadOfCommand(command, atStart, unused)) {
        if (atStart)
            c.SetHeadPositionAtStart(head);
        else
            c.SetHeadPositionAtEnd(head);
        return;
    }
    switch (command) {
    case kPlain:
        c.SetPlain();
        break;
    case kDashed:
        c.SetDashed(on);
        break;
    case kBold:
        c.SetBold(on);
        break;
    case kDoubled:
        c.SetDoubled(on);
        break;
    case kClosed:
        c.SetClosed(on);
        break;
    case kFilled:
        c.SetFilled(on);
        break;
    case kShaded:
        c.SetShaded(on);
        break;
    case kFaded:
        c.SetFaded(on);
        break;
    default:
        break;
    }
}

void ApplyToArrow(ZVArrowObject& a, CommandNumber command, bool on, ZVXArrowHeadPosition head)
{
    bool atStart = false;
    ZVXArrowHeadPosition unused = kNoHead;
    if (HeadOfCommand(command, atStart, unused)) {
        // An equilibrium arrow leaves that form through its other end first.
        if (a.IsEquilibriumForm()) {
            if (atStart)
                a.SetHeadPositionTail(head);
            else
                a.SetHeadPositionStart(head);
        }
        if (atStart)
            a.SetHeadPositionStart(head);
        else
            a.SetHeadPositionTail(head);
        return;
    }
    // Fill styles apply to block arrows alone. On other arrows the filled, shaded and faded
    // commands are ignored, and plain leaves their fill settings untouched.
    const bool block = IsBlockArrow(a);
    switch (command) {
    case kPlain:
        a.SetDashed(false);
        a.SetBold(false, true);
        a.SetShadowed(false);
        if (block) {
            a.SetFaded(false);
            a.SetFilled(false);
            a.SetShaded(false);
            a.SetFillType(kZVXFillType_None);
        }
        break;
    case kDashed:
        a.SetDashed(on);
        break;
    case kBold:
        a.SetBold(on, true);
        break;
    case kFilled:
        if (block)
            a.SetFilled(on);
        break;
    case kShaded:
        if (block)
            a.SetShaded(on);
        break;
    case kFaded:
        if (block)
            a.SetFaded(on);
        break;
    // Doubled and closed have no meaning for an arrow and end here, so a mixed selection can still
    // take them for its curves.
    default:
        break;
    }
}

// Graphics have no ends, so arrowhead commands reach the default and do nothing, as do doubled and
// closed.
void ApplyToGraphic(ZVGraphicShape& g, CommandNumber command, bool on)
{
    switch (command) {
    case kPlain:
        g.SetDashed(false);
        g.SetBold(false);
        g.SetFilled(false);
        g.SetShadedStyle(false);
        g.SetFadedStyle(false);
        g.SetShadowed(false);
        break;
    case kDashed:
        g.SetDashed(on);
        break;
    case kBold:
        g.SetBold(on);
        break;
    case kFilled:
        g.SetFilled(on);
        break;
    case kShaded:
        g.SetShadedStyle(on);
        break;
    case kFaded:
        g.SetFadedStyle(on);
        break;
    default:
        break;
    }
}

// A command turns its property on unless it is on for the whole selection now.
bool NewValue(Document* document, Page* page, ZVObject* clicked, CommandNumber command)
{
    // The status comes from the same visitor and callbacks that enable the menu. If one of two
    // curves is dashed, the answer is true and both become dashed; running the command again gives
    // false and clears both.
    EnableVisitor visitor(document, page, clicked);
    TempEnableable item(command);
    return visitor.FindStatus(&item).selection != 2;
}

}  // namespace

void SplineMenu(Document* document, CommandNumber command)
{
    if (document == nullptr || !document->Writable())
        return;
    // Targets are gathered and their old area reported before any setter runs, since a setter may
    // change the extent of an object.
    const Targets targets = FindTargets(*document);
    ReportChanged(targets);

    // One value is worked out for all targets before the first is changed; asking again per target
    // would read a selection that is already half changed. Plain skips the question, as it has no
    // off state.
    const bool on = command == kPlain || NewValue(document, nullptr, nullptr, command);
    bool atStart = false;
    ZVXArrowHeadPosition head = kNoHead;
    // Choosing a head that the whole selection already has removes it, so the command acts as a
    // toggle.
    if (HeadOfCommand(command, atStart, head) && !on)
        head = kNoHead;

    // The test looks at curves only, so the current style also follows when arrows or graphics
    // were the targets.
    if (targets.curves.empty())
        SetCurrentStyle(command, on, head);
    for (ZVSpline* curve : targets.curves)
        ApplyToCurve(*curve, command, on, head);
    for (ZVArrowObject* arrow : targets.arrows)
        ApplyToArrow(*arrow, command, on, head);
    for (ZVGraphicShape* graphic : targets.graphics)
        ApplyToGraphic(*graphic, command, on);
    // Opening or closing a curve ends its extension: the next pen click starts a new curve.
    if (command == kClosed)
        SetExtendSplineMode(document, kExtendSplineOff);

    const ZvLassoedOnly* lassoed = document->LassoedOnly();
    // With nothing lassoed, the only possible target is the curve being edited, so its own area is
    // reported. Otherwise the page is told that the lasso changed.
    if (lassoed == nullptr || lassoed->GetNumItemsLassoed() == 0)
        ReportChanged(targets);
    else if (Page* page = lassoed->GetObjectsPage())
        page->ModifiedLasso();
    // The check marks and enabling of the menus depend on the styles just set.
    ZvServices::Shell()->App_InvalMenus();
}

void ContextGraphicMenu(const ZvSelection& selection, CommandNumber command)
{
    std::vector<ZVGraphicShape*> graphics;
    ZVGraphic* first = nullptr;
    for (ZVGraphic* g : selection.RefreshCachedGraphics())
        if (ZVGraphicShape* shape = ShapeOf(g)) {
            // The first graphic stands for the clicked object when the status is asked below. A
            // selection without a usable graphic leaves everything unchanged.
            if (first == nullptr)
                first = g;
            graphics.push_back(shape);
        }
    if (first == nullptr)
        return;
    // Page and document may both be null. The shadow is then still set, and only the report to the
    // page is left out.
    Page* page = selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    const bool on = NewValue(document, page, first, command);
    // The shadow is set whatever the command number; the number only decides the value. This
    // handler is therefore registered for the shadow command alone.
    for (ZVGraphicShape* graphic : graphics)
        graphic->SetShadowed(on);
    if (document != nullptr && document->LassoedOnly() != nullptr && document->LassoedOnly()->GetNumItemsLassoed() > 0)
        if (page != nullptr)
            page->ModifiedLasso();
}

void RegisterCurveStyleCommands()
{
    CommandStash& stash = CommandStash::Instance();
    // Listed, so that the enablers ask each of them once per enabling pass.
    for (EnableCallback callback : {EnableIfSelection, EnableIfNoSelectionAndAPenToolSelected})
        stash.Add(callback);

    // One row per command: number, name, the callback that enables it and the callback that shows
    // it as selected. Arrowhead rows need the arrowhead callback for the last, and the other rows
    // the one for boolean properties.
    const struct {
        CommandNumber command;
        const char* name;
        EnableCallback enable;
        SelectCallback select;
    } commands[] = {
        {kPlain, "curveStyle_Plain", EnableIfSelectionCanBeMadePlain, SelectIfSplineBooleanPropertySet},
        {kDashed, "curveStyle_Dashed", EnableIfSelectionCanBeDashed, SelectIfSplineBooleanPropertySet},
        {kBold, "curveStyle_Bold", EnableIfSelectionCanBeMadePlain, SelectIfSplineBooleanPropertySet},
        {kDoubled, "curveStyle_Doubled", EnableIfDoubleableCurveSelected, SelectIfSplineBooleanPropertySet},
        {kFullArrowAtStart, "curveStyle_FullArrowAtStart", EnableIfAnArrowCanBePutOnEitherEnd,
         SelectIfSplineArrowHeadTypeSet},
        {kFullArrowAtEnd, "curveStyle_FullArrowAtEnd", EnableIfAnArrowCanBePutOnEitherEnd,
         SelectIfSplineArrowHeadTypeSet},
        {kHalfArrowAtStartLeft, "curveStyle_HalfArrowAtStartLeft", EnableIfSelectionCanHaveHalfArrow,
         SelectIfSplineArrowHeadTypeSet},
        {kHalfArrowAtStartRight, "curveStyle_HalfArrowAtStartRight", EnableIfSelectionCanHaveHalfArrow,
         SelectIfSplineArrowHeadTypeSet},
        {kHalfArrowAtEndLeft, "curveStyle_HalfArrowAtEndLeft", EnableIfSelectionCanHaveHalfArrow,
         SelectIfSplineArrowHeadTypeSet},
        {kHalfArrowAtEndRight, "curveStyle_HalfArrowAtEndRight", EnableIfSelectionCanHaveHalfArrow,
         SelectIfSplineArrowHeadTypeSet},
        {kClosed, "curveStyle_Closed", EnableIfSelectionCloseable, SelectIfSplineBooleanPropertySet},
        {kFilled, "curveStyle_Filled", EnableIfSelectionCanBeFilled, SelectIfSplineBooleanPropertySet},
        {kShaded, "curveStyle_Shaded", EnableIfSelectionCanBeFilled, SelectIfSplineBooleanPropertySet},
        {kFaded, "curveStyle_Faded", EnableIfSelectionCanBeFilled, SelectIfSplineBooleanPropertySet},
    };
    // Each handler registers itself and lives as long as the program.
    for (const auto& c : commands)
        new VoidCommandHandlerDocCmd(c.command, c.name, SplineMenu, c.enable, c.select);
    // The shadow command needs another kind of handler, one that passes the selection on instead
    // of the document, so it stands outside the table.
    new VoidCommandHandlerWhichobjCmd(kShadowed, "curveStyle_Shadowed", ContextGraphicMenu,
                                      EnableIfShadowableGraphicSelected, SelectIfSplineBooleanPropertySet);
}
