#pragma once
// Moving the editing from caption to caption: Tab goes right (Shift-Tab left), Command with an
// arrow in its direction, Command-Return down (with Shift up). Going right or down where no
// caption lies, a new one is made where the next belongs, in the style of a neighbour.
// Rectangles are window pixels. Main thread only.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <functional>
#include <vector>

class Page;
class ZVText;

// Direction codes.
inline constexpr int kCaptionLeft = 28;
inline constexpr int kCaptionRight = 29;
inline constexpr int kCaptionUp = 30;
inline constexpr int kCaptionDown = 31;

// A search reaches at least this far beyond the rectangle, or to the pane's edge when further.
inline constexpr long kCaptionSearchReach = 144;

struct CaptionCandidate {
    ZVText* text = nullptr;
    qk::RectTemplate<long> bounds;
};

// The nearest candidate in the direction from r that overlaps r across it (touching counts),
// skipping `exclude`; null for none. `pane` is the drawing pane.
ZVText* FindCaptionIn(int direction, const std::vector<CaptionCandidate>& candidates, const ZVText* exclude,
                      const qk::RectTemplate<long>& r, const qk::RectTemplate<long>& pane);

// The page's captions, then its free-standing atom labels (atoms without bonds), with bounds.
std::vector<CaptionCandidate> CaptionCandidates(const Page& page);

ZVText* FindCaptionBelow(const Page& page, const ZVText* exclude, const qk::RectTemplate<long>& r);
ZVText* FindCaptionAbove(const Page& page, const ZVText* exclude, const qk::RectTemplate<long>& r);
ZVText* FindCaptionToLeft(const Page& page, const ZVText* exclude, const qk::RectTemplate<long>& r);
ZVText* FindCaptionToRight(const Page& page, const ZVText* exclude, const qk::RectTemplate<long>& r);

// Gives the new caption the template's first style run, justification, wrap width and line
// height, and places it at the point (document units) without recording undo.
void CopyTitleDefaults(const ZVText& model, const qk::PointTemplate3D<double>& point, ZVText& caption);

// Ends the editing and edits the caption in the direction, making one going right or down;
// the selection's status, or 0 when nothing was selected (the alert sound where nothing lies).
short TitleTab(Page& page, int direction);
// The same with the end of editing given (the page's own in the form above).
short TitleTab(Page& page, int direction, const std::function<void()>& endEditing);
