#pragma once
// Zoom: the scale of a document's main page (document units per pixel; 20 is 100 %, so the
// percent of a scale s is 2000 / s). Every zoom goes through DoZoom, which records one undo
// step, rescales the page, keeps the anchor in the middle of the window and publishes the zoom
// text.

#include "CommandStash.h"
#include "UndoCommand.h"

#include "qkPointTemplate.h"

#include <string>

class Document;
class EnableVisitor;

// The zoom steps of zoom in and out, in percent.
inline constexpr int lMagnificationMenuValues[] = {12, 25, 50, 75, 100, 150, 200, 400, 600, 800};
inline constexpr std::int32_t kUndoZoomLabel = 227;

inline constexpr CommandNumber kZoomToActualSizeCommand = 94;
inline constexpr CommandNumber kZoomToFitCommand = 95;
inline constexpr CommandNumber kZoomInCommand = 96;
inline constexpr CommandNumber kZoomOutCommand = 97;
inline constexpr CommandNumber kSetZoomLevelCommand = 105;

// The undo step of a zoom: performing it zooms back to the scale with the pane centre it had.
class UndoMagnify : public UndoCommand {
public:
    UndoMagnify(Document* document, double scale, const qk::PointTemplate3D<double>& centre);
    void Perform() override;
    double GetScale() const { return m_scale; }
    const qk::PointTemplate3D<double>& GetCentre() const { return m_centre; }

private:
    Document* m_document;
    double m_scale;
    qk::PointTemplate3D<double> m_centre;
};

// Zooms the main page to the scale around the anchor (document units). Nothing, and no undo
// step, without a document or page, for the current scale, or for a scale that is not a finite
// positive number.
void DoZoom(Document* document, const qk::PointTemplate3D<double>& anchor, double newScale, bool notify);

// The next larger or smaller step around the anchor; false (nothing done) when none qualifies.
bool MagnifyZoomIn(Document* document, const qk::PointTemplate3D<double>& anchor);
bool MagnifyZoomOut(Document* document, const qk::PointTemplate3D<double>& anchor);

// The command bodies; nothing without a document.
void MagnifyActualSize(Document* document);
void MagnifyShowPage(Document* document);
void MagnifyZoomInDoc(Document* document);
void MagnifyZoomOutDoc(Document* document);
// The zoom level of the command's auxiliary data ("zoomLevel", else its text).
void SetZoomLevel(Document* document, CommandNumber command);
// The scale of a zoom level text: false unless the whole text is a number above 0.
bool ZoomLevelScale(const std::string& text, double& scale);

EnableStatus EnableIfDocNotAtActualSize(EnableVisitor* visitor);
SelectionResult SelectIfZoomLevelSameAsGiven(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// The percent text of a scale ("67%" for 30); empty for a scale whose percent is not a number
// in range.
std::string ZoomPercentText(double scale);
// Stores the percent text of the scale as the document's zoom text when it differs.
void SetSelectedZoom(Document& document, double scale);
// Zoom never follows the window size here.
inline bool WillFitToWindow(const Document&) { return false; }

// The centre of the drawing pane in document units (integer halves of the pixel edges).
qk::PointTemplate3D<double> DrawingPaneCentre(const Document& document);

// Registers the zoom commands and the "setZoomHandler" factory; the start-up calls it.
void RegisterZoomCommands();
