#pragma once
// The template tool: the structure drawn on the selected template page copied into the document,
// stretched by a drag from an atom, dropped at a click on paper or an atom, or fused onto a
// clicked bond. The entry points TrackTemplate, DropTemplate and FuseTemplate are declared with
// the other trackers (ToolTrackersB.h).

#include "TrackingHandler.h"

#include "qkMatrixTemplate.h"

#include <cstdint>

class Page;
class ZVAtom;

// The alert shown when no template is selected (666 until the tool bar sets another).
extern std::int16_t lNoTemplateReason;
std::int16_t SetNoTemplateReason(std::int16_t id);

// The leftmost atom with bonds (topmost among equals) unless the page's first atom is further
// left; null on a page without atoms.
ZVAtom* GetIndexAtom(const Page& page);
// The index bond from a to b (b left as passed when the index atom has no bonds).
void GetIndexBond(const Page& page, qk::PointTemplate3D<double>& a, qk::PointTemplate3D<double>& b);
// The centre of the selected template's objects and its median bond length (either may be null).
void GetTemplateCenter(qk::PointTemplate3D<double>* centre, double* median);
// Which side of the bond atom->other its neighbours lie on, as a signed count.
int NumClockwise(const ZVAtom& atom, const ZVAtom& other);

// Matrix steps of the tool: scaling about the origin after the transform, and the similarity
// taking segment a1-a2 onto b1-b2.
void ScaleMatrix(qk::MatrixTemplate3D<double>& m, double factor);
void OverlaySegments(qk::MatrixTemplate3D<double>& m, const qk::PointTemplate3D<double>& a1,
                     const qk::PointTemplate3D<double>& a2, const qk::PointTemplate3D<double>& b1,
                     const qk::PointTemplate3D<double>& b2);

// Copies the source page's objects into the target, transformed, and joins them to what they
// land on; 0 or the reader's status (alert 601 when nothing was added).
std::int16_t CreateTemplate(Page& source, Page& target, const qk::MatrixTemplate3D<double>& transform,
                            bool rotateLabels);

class TemplateTracker : public TrackingHandler {
public:
    TemplateTracker(ZVAtom* start, Page* templatePage, bool created);
    ~TemplateTracker() override;

    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    ZVAtom* GetEndAtom() const { return m_end; }
    // The transform taking the index bond onto start -> current point.
    qk::MatrixTemplate3D<double> CurrentTransform() const;

private:
    Point ConstrainedCurrent();

    ZVAtom* m_start;
    Page* m_template;
    bool m_created;
    ZVAtom* m_end = nullptr;
    Point m_a;
    Point m_b;
    double m_median = 0;
    bool m_rotateLabels = false;
    bool m_option = false;
};
