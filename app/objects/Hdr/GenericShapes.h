#pragma once
// The generic shape tool: a ready-made drawing, a document file in the items folders named by
// the tool's command, placed on the page. A click drops it centred on the point with its smaller
// side one bond length; a drag sizes and turns it with the mouse, previewed from a scratch copy.

#include "DocScale.h"
#include "TrackingHandler.h"

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"

#include <memory>

class Document;
class FileReference;
class Page;

// The file of the current tool and subtype: the "ZVFile" property of its command's auxiliary
// data, inside the support folder of string 120. None when any of these is missing or the file
// does not exist.
std::shared_ptr<FileReference> GetGenericShapeFile();

// Copies every object of the source page onto the target page through the exchange tree and
// transforms the copies by the matrix; nothing is placed when the tree does not read.
void CreateGenericShape(Page* target, Page* source, const qk::MatrixTemplate3D<double>& m);
void CreateGenericShape2D(Page* target, Page* source, const qk::MatrixTemplate2D<double>& m);

// The click placement's matrix: the centre of the rectangle goes to the point and its smaller
// side becomes the bond length. False for a rectangle without area (no finite scale).
bool GenericShapeClickMatrix(const qk::RectTemplate<double>& shape, double bondLength,
                             const qk::PointTemplate3D<double>& point, qk::MatrixTemplate3D<double>& m);

class GenericShapeTracker : public TrackingHandler {
public:
    // Copies the shape page into a scratch document of its own: the shape document may close.
    GenericShapeTracker(Page* target, const Point& click, Page* shape);
    ~GenericShapeTracker() override;

    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    // The current mouse point under the fixed-length and fixed-angle switches.
    Point ConstrainedPoint() override;

    // The reference segment in scratch-page coordinates: the shape's centre, and one bond length
    // below it.
    const Point& AnchorA() const { return m_a; }
    const Point& AnchorB() const { return m_b; }
    Page* ScratchPage() const { return m_shape; }
    bool OptionState() const { return m_option; }

private:
    bool WithinTolerance(const Point& p) const;
    void CloseScratch();

    Page* m_target;
    Page* m_shape = nullptr;
    Document* m_scratch = nullptr;
    DocScale m_savedScale;
    Point m_a;
    Point m_b;
    Point m_last;
    bool m_option = false;
    bool m_moved = false;
};

// The tool's press: with the button still down a tracker to run, else the shape placed at once;
// none after a click or a failure (shown in an alert).
std::shared_ptr<TrackingHandlerBase> TrackGenericShapeTool(Page* page, const qk::PointTemplate3D<double>& point,
                                                           bool stillDown);
