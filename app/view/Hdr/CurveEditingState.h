#pragma once
// What curve editing keeps for the whole run rather than per curve: the style the next curve
// drawn with a pen gets (which the curve style commands change when nothing is selected), and
// where the pen adds anchors to the page's current curve. Main thread only; not saved.

#include "ZVXArrowHead.h"

class Document;

// Faded, filled and shaded exclude one another: setting one of them clears the other two.
void SetCurObjBold(bool on);
void SetCurObjDashed(bool on);
void SetCurObjClosed(bool on);
void SetCurObjDoubled(bool on);
void SetCurObjShadowed(bool on);
void SetCurObjFaded(bool on);
void SetCurObjFilled(bool on);
void SetCurObjShaded(bool on);
void SetCurObjGradient(bool on);
void SetCurObjPattern(bool on);
void SetCurObjArrowheadStart(ZVXArrowHeadPosition position);
void SetCurObjArrowheadEnd(ZVXArrowHeadPosition position);
bool GetCurObjBold();
bool GetCurObjDashed();
bool GetCurObjClosed();
bool GetCurObjDoubled();
bool GetCurObjShadowed();
bool GetCurObjGradient();
bool GetCurObjPattern();
bool GetCurObjFaded();
bool GetCurObjFilled();
bool GetCurObjShaded();
ZVXArrowHeadPosition GetCurObjArrowheadStart();
ZVXArrowHeadPosition GetCurObjArrowheadEnd();
// Back to the style of program start (tests).
void ResetCurObjStyle();

// Where new anchors go: before the first anchor (1), after the last (2), or nowhere (0).
enum ExtendedSplineState : int { kExtendSplineOff = 0, kExtendSplineAtStart = 1, kExtendSplineAtEnd = 2 };
ExtendedSplineState GetExtendSplineMode();
bool IsInExtendSplineMode();
void SetExtendSplineMode(Document* document, ExtendedSplineState mode);
