#pragma once
// The rulers along the top and left of a document window's drawing pane, the cross-hair with its
// ticks and grid in the ruler unit, and the slide guides of a centred 2 : 3 area of the paper.
// The rulers measure the printed page: their unit is "prefUnit" (1 inches, 2 centimetres,
// 3 points, 4 picas) and their spacing follows the zoom and the page setup's scale.

#include "GraphicPrimitive.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <memory>
#include <vector>

class CwFontMeasurerBase;
class CwPortBase;
class DocScale;
class Document;

// Ruler label sizes in points.
inline constexpr double smallFontSize = 7;
inline constexpr double bigFontSize = 9;

// The tick spacing of the ruler unit: spacing (pixels between neighbouring ticks, 0 when the
// scale gives none), subdivisions (ticks per labelled step) and units per labelled step.
void GetRulerSeparation(const DocScale& scale, double printerScale, int& subdivisions, int& unitsPerStep,
                        double& spacing);

qk::RectTemplate<long> GetTopRulerRect(const Document& document);
qk::RectTemplate<long> GetLeftRulerRect(const Document& document);

// The primitives (document units of the scale) of a ruler over its rectangle (pixels).
void FillTopRulerPrimitives(const Document& document, const qk::RectTemplate<long>& ruler,
                            const std::shared_ptr<CwFontMeasurerBase>& measurer, const DocScale& scale,
                            std::vector<GraphicPrimitive>& list);
void FillLeftRulerPrimitives(Document& document, const qk::RectTemplate<long>& ruler,
                             const std::shared_ptr<CwFontMeasurerBase>& measurer, const DocScale& scale,
                             std::vector<GraphicPrimitive>& list);
// Draw on the document's own port.
void DrawTopRuler(Document* document);
void DrawLeftRuler(Document* document);

// The cross-hair over the pixel rectangle: ticks, every n-th step grid lines across it, then the
// colour and the cross itself.
void FillXHairPrimitives(const Document& document, const qk::RectTemplate<long>& bounds, const DocScale& scale,
                         std::vector<GraphicPrimitive>& list, const ZVColor& colour);
// When the cross-hair is shown: over the pane, or over the rectangle (document units) grown by a
// pixel.
void DrawXHair(Document& document, CwPortBase& port, const qk::RectTemplate<double>* rect);

// The guide area in pixels: 15120 x 10080 print units (landscape paper) or 10080 x 15120,
// centred on the paper.
qk::RectTemplate<long> GetGuideRect(const Document& document);
// The guide lines that lie inside the pane, each as a pixel rectangle of one line (horizontal
// ones with top == bottom, vertical ones with left == right).
std::vector<qk::RectTemplate<long>> GuideLines(const qk::RectTemplate<long>& pane,
                                               const qk::RectTemplate<long>& guides);
// When "slideGuides" is on.
void DrawGuides(Document& document, CwPortBase& port);

// Moves the mouse marks of the rulers (-1 hides one); nothing without overlay drawers.
void TrackRulers(Document& document, int x, int y);
// The marks follow a mouse point inside the drawing pane and hide outside it.
void DocWindow_UpdateRulers(Document* document, const qk::PointTemplate3D<long>& point);
