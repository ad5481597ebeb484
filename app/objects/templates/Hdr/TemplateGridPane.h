#pragma once
// The template pane of a template document: a scrollable grid of thumbnail cells above a 5-pixel
// split bar, with the current template shown and edited below. Template i sits in row
// i / columns and column i mod columns; coordinates are window pixels of the drawing port.

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>

class CwFile;
class CwPortBase;
class Document;
class Page;

inline constexpr std::int16_t kTemplateResizeCursor = 135;
inline constexpr std::int16_t kTemplateSplitCursor = 305;
inline constexpr std::int16_t kTemplateProgressString = 7;

// The pane: the port's rectangle above the split bar and left of the pane's scroll bar.
qk::RectTemplate<long> TemplatePaneRect(const Document& document, const qk::RectTemplate<long>& port);
// The pane's scroll offset: the template scroll bar's value, 0 without one.
long TemplateScrollOffset(const Document& document);

qk::RectTemplate<long> GetTplRect(const Page& page);
// The point (relative to the port's top) lies on the grid's resize corner.
bool ResizingPalette(const Document& document, const qk::PointTemplate3D<long>& point);

void InvalAllTemplates(Document& document);
void InvalTemplate(Page& page, CwPortBase& port);

void EnableDrawTplPalette(bool on);
bool IsDrawTplPaletteEnabled();
void DrawTplPalette(Document& document, CwPortBase& port);
// Every cell and the grid lines; the last template's status (the lines are left out when it
// fails).
std::int16_t DrawAllTemplates(Document& document, CwPortBase& port, bool highlightCurrent);
// -108 for a template without a thumbnail.
std::int16_t DrawTemplate(Page& page, CwPortBase& port, bool highlightCurrent);
std::int16_t DrawAllTemplateBits(Document& document);
void DrawSplitBar(Document& document, CwPortBase& port);
void MakeTemplatePict(Document& document, CwPortBase* port);

void NewTplScrollBar(Document& document);
void SetTplScrollBarMax(Document& document);

// Scrolling the pane by its scroll bar: arrows by one cell, pages by the cells that fit.
void HandleTemplateScrollByDelta(Document& document, CwPortBase* port, long delta);
void HandleTemplateScrollbarUpArrow(Document& document, CwPortBase* port);
void HandleTemplateScrollbarDownArrow(Document& document, CwPortBase* port);
void HandleTemplateScrollbarPageUp(Document& document, CwPortBase* port);
void HandleTemplateScrollbarPageDown(Document& document, CwPortBase* port);
void HandleTemplateScrollbarThumbScroll(Document& document, CwPortBase* port);

// The cursor over the pane at a window point: 135 on the resize corner, 305 on the split bar or
// below, else 0 (the arrow).
std::int16_t TplCursor(Document& document, const qk::PointTemplate3D<long>& point, bool flag);
void TrackTplPane(Document& document, const qk::PointTemplate3D<long>& point);
void TrackSplitBar(Document& document, const qk::PointTemplate3D<long>& point);
void TrackResizeTplPalette(Document& document, const qk::PointTemplate3D<long>& point);

void SelectTemplate(Document& document, std::int32_t index);
void InvertCurTemplate(Document& document, CwPortBase& port, bool highlight);
