/*
 * Keeps one process-wide set of style flags and arrowhead positions for the current object, plus
 * the mode saying which end of a curve is being extended. Both live in file-local variables
 * reached through plain setters and getters, so all documents share them. Faded, filled and shaded
 * exclude one another; the other flags are independent.
 */
#include "CurveEditingState.h"

namespace {

struct CurObjStyle {
    bool bold = false;
    bool dashed = false;
    bool closed = false;
    bool doubled = false;
    bool gradient = false;
    bool pattern = false;
    bool shadowed = false;
    bool faded = false;
    bool filled = false;
    bool shaded = false;
    ZVXArrowHeadPosition start = kZVXArrowHeadPosition_None;
    ZVXArrowHeadPosition end = kZVXArrowHeadPosition_None;
};

CurObjStyle lCurObj;
ExtendedSplineState lExtendSplineMode = kExtendSplineOff;

}  // namespace

void SetCurObjBold(bool on) { lCurObj.bold = on; }
void SetCurObjDashed(bool on) { lCurObj.dashed = on; }
void SetCurObjClosed(bool on) { lCurObj.closed = on; }
void SetCurObjDoubled(bool on) { lCurObj.doubled = on; }
void SetCurObjShadowed(bool on) { lCurObj.shadowed = on; }
void SetCurObjGradient(bool on) { lCurObj.gradient = on; }
void SetCurObjPattern(bool on) { lCurObj.pattern = on; }

// Turning faded on clears filled and shaded, so at most one of the three is set. Turning it off
// leaves the other two alone, which lets a caller copy all three flags one after another without
// losing the one that is on.
void SetCurObjFaded(bool on)
{
    lCurObj.faded = on;
    if (on)
        lCurObj.filled = lCurObj.shaded = false;
}

void SetCurObjFilled(bool on)
{
    lCurObj.filled = on;
    if (on)
        lCurObj.faded = lCurObj.shaded = false;
}

void SetCurObjShaded(bool on)
{
    lCurObj.shaded = on;
    if (on)
        lCurObj.faded = lCurObj.filled = false;
}

void SetCurObjArrowheadStart(ZVXArrowHeadPosition position) { lCurObj.start = position; }
void SetCurObjArrowheadEnd(ZVXArrowHeadPosition position) { lCurObj.end = position; }
bool GetCurObjBold() { return lCurObj.bold; }
bool GetCurObjDashed() { return lCurObj.dashed; }
bool GetCurObjClosed() { return lCurObj.closed; }
bool GetCurObjDoubled() { return lCurObj.doubled; }
bool GetCurObjShadowed() { return lCurObj.shadowed; }
bool GetCurObjGradient() { return lCurObj.gradient; }
bool GetCurObjPattern() { return lCurObj.pattern; }
bool GetCurObjFaded() { return lCurObj.faded; }
bool GetCurObjFilled() { return lCurObj.filled; }
bool GetCurObjShaded() { return lCurObj.shaded; }
ZVXArrowHeadPosition GetCurObjArrowheadStart() { return lCurObj.start; }
ZVXArrowHeadPosition GetCurObjArrowheadEnd() { return lCurObj.end; }
// Only the style goes back to its defaults; the extend mode is kept.
void ResetCurObjStyle() { lCurObj = CurObjStyle(); }

ExtendedSplineState GetExtendSplineMode() { return lExtendSplineMode; }
bool IsInExtendSplineMode() { return lExtendSplineMode != kExtendSplineOff; }
// The document argument is ignored, because the mode is shared by all documents.
void SetExtendSplineMode(Document*, ExtendedSplineState mode) { lExtendSplineMode = mode; }
