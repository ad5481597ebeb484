// The shapes drawn wholly by their scripts, the tRNA cloverleaf and the mitochondrion.

#include "BioShapes.h"

#include "Document.h"
#include "Page.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>

namespace {

// Draws shapes as spline curves built from scripts. CalcSplines runs a script with the shape's
// parameters, collects outlines and control handles, and turns the outlines into m_curves.
// DrawShapes first calls Validate, then styles and draws the curves in their stored order. The
// tRNA and the mitochondrion rely on that order, because a curve's index decides how it is styled.
Document* DocumentOfShape(const ZVObject& shape) { return shape.GetPage() ? shape.GetPage()->GetDocument() : nullptr; }

}  // namespace

ZVBioShape::ZVBioShape(Page* page, ZVXBioShapeType kind)
    : BioShapeObject(page, kind)
{
    switch (kind) {
    case kZVXBioShapeType_1SubstrateEnzyme:
        // Each ZVPParam holds a value followed by its lower and upper limit. The script receives
        // these by position, so their order must match it. Kinds that reach the default branch get
        // no parameters here.
        m_params = {ZVPParam(500, 0, 1e100), ZVPParam(1000, 0, 1e100)};
        m_provider = std::make_unique<BioShape1SubstrateEnzymeParamProvider>();
        break;
    case kZVXBioShapeType_Receptor:
        m_params = {ZVPParam(2000, 0, 1e100), ZVPParam(500, 0, 1e100),  ZVPParam(1000, 0, 1e100),
                    ZVPParam(1000, 0, 1e100), ZVPParam(1000, 0, 1e100), ZVPParam(1000, 0, 1e100)};
        break;
    case kZVXBioShapeType_GProteinGamma:
        m_params = {ZVPParam(500, 0, 1e100), ZVPParam(1000, 0, 1e100), ZVPParam(1000, 0, 1e100)};
        break;
    default:
        break;
    }
}

void ZVBioShape::CalcSplines()
{
    // The script run adds handles to m_controls, so those of the previous run have to go first.
    m_controls.clear();
    std::vector<ShapeDescr> outlines;
    ProcessAlgorithm(BioShapeScript(m_kind).c_str(), m_params, outlines, m_controls, m_provider.get());
    TransformShapesToSplines(outlines);
}

void ZVBioShape::DrawShapes(const CwPortScript& target) const
{
    Validate();
    // Styling the curves is part of drawing and not an edit, so undo stays disabled until the
    // function ends.
    UndoDisabler quiet(DocumentOfShape(*this));
    for (const auto& curve : m_curves) {
        StyleCurve(*curve);
        curve->SetColor(GetColor());
        target.Draw(*curve);
    }
}

// ---- tRNA ----

ZVGraphictRNA::ZVGraphictRNA(Page* page)
    : ZVBioShape(page, kZVXBioShapeType_tRNA)
{
    m_style.faded = false;
    m_style.shaded = false;
    m_style.filled = false;
    m_style.closed = false;
}

void ZVGraphictRNA::CalcSplines()
{
    m_controls.clear();
    std::vector<ShapeDescr> outlines;
    ProcessAlgorithm(TRNAScript().c_str(), m_params, outlines, m_controls, m_provider.get());
    TransformShapesToSplines(outlines);
    // Both tube outlines stay open at the acceptor end: drop the closing segment.
    UndoDisabler quiet(DocumentOfShape(*this));
    for (SplineCurve* curve : {m_curves.front().get(), m_curves.back().get()}) {
        std::vector<Point> points = curve->GetControlPoints();
        // A closing Bezier segment takes three control points, two handles and an end point. A
        // curve of 13 points keeps 10, and one with fewer than three becomes empty.
        points.resize(points.size() >= 3 ? points.size() - 3 : 0);
        curve->SetControlPoints(std::move(points));
    }
}

void ZVGraphictRNA::DrawShapes(const CwPortScript& target) const
{
    Validate();
    if (m_curves.empty())
        return;
    UndoDisabler quiet(DocumentOfShape(*this));
    const double bold = GetPropBoldWid();
    const double line = GetPropLineWid();
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        SplineCurve& curve = *m_curves[k];
        curve.SetDrawSettings(GetOwnDrawSettings());
        curve.SetFillType(kZVXFillType_None);
        curve.SetClosed(false);
        curve.SetBold(m_style.bold);
        // The last curve is painted over the others in the background colour, which hollows out
        // the wide stroke of the first one. It must therefore stay last.
        if (k + 1 == m_curves.size()) {
            curve.SetFilled(false);
            curve.SetFadePercent(100);
            curve.SetShaded(false);
            curve.SetDashed(false);
            curve.SetColor(ZVColor(kColorMethodBackground));
            curve.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(bold));
            curve.SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(bold));
        } else {
            curve.SetFilled(m_style.filled);
            curve.SetFadePercent(m_style.faded ? static_cast<int>(m_style.fadePercent) : 100);
            curve.SetShaded(m_style.shaded);
            curve.SetColor(GetColor());
            if (k == 0) {
                curve.SetDashed(false);
                // With a line width of 1 and a bold width of 4, this stroke is 6 wide and the
                // background stroke 4, leaving an edge of 1 on both sides. In bold, 12 against 4
                // leaves 4.
                curve.SetDrawSetting(kZVXProp_LineWidth, ZVVariant(2 * line + bold));
                curve.SetDrawSetting(kZVXProp_BoldWidth, ZVVariant(3 * bold));
            } else {
                curve.SetDashed(m_style.dashed);
            }
        }
        target.Draw(curve);
        // The widths are set in this loop, after Validate, so the bounds are extended here with
        // each styled curve.
        m_bounds = m_bounds | curve.GetBoundsWithoutTags();
    }
}

// ---- mitochondrion ----

ZVMitochondrion::ZVMitochondrion(Page* page)
    : BioShapeObject(page, kZVXBioShapeType_Mitochondrion)
{
}

void ZVMitochondrion::CalcSplines()
{
    m_controls.clear();
    std::vector<ShapeDescr> cristae;
    std::vector<ShapeDescr> outer;
    ProcessAlgorithm(MitochondrionCristaeScript().c_str(), m_params, cristae, m_controls, nullptr);
    ProcessAlgorithm(MitochondrionOuterScript().c_str(), m_params, outer, m_controls, nullptr);
    std::vector<ShapeDescr> outlines;
    // The outer outline goes in front although its script runs second, because DrawShapes treats
    // curve 0 as the outer membrane.
    outlines.insert(outlines.end(), outer.begin(), outer.end());
    outlines.insert(outlines.end(), cristae.begin(), cristae.end());
    if (!outer.empty()) {
        // Both sets move by the same amount, so the cristae keep their place inside. A frame
        // starting at (-50, -20) shifts everything by (50, 20).
        const qk::RectTemplate<double> frame = outer.front().Frame();
        for (ShapeDescr& outline : outlines)
            outline.Offset(-frame.left, -frame.top);
    }
    TransformShapesToSplines(outlines);
}

void ZVMitochondrion::DrawShapes(const CwPortScript& target) const
{
    Validate();
    UndoDisabler quiet(DocumentOfShape(*this));
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        SplineCurve& curve = *m_curves[k];
        curve.SetDrawSettings(GetOwnDrawSettings());
        curve.SetDashed(m_style.dashed);
        curve.SetBold(m_style.bold);
        curve.SetClosed(m_style.closed);
        curve.SetFillType(m_style.fillType);
        curve.SetColor(GetColor());
        if (k == 0) {
            curve.SetFilled(m_style.filled);
            curve.SetShaded(m_style.shaded);
            curve.SetFadePercent(m_style.faded ? 30 : 100);
        } else {
            curve.SetFilled(false);
            curve.SetShaded(false);
            const bool outerFilled = m_style.filled || m_style.shaded;
            // The cristae are never filled. They go to 15 percent when the outer curve is filled,
            // shaded or faded, and otherwise keep full colour.
            curve.SetFadePercent(outerFilled || m_style.faded ? 15 : 100);
        }
        target.Draw(curve);
    }
}
