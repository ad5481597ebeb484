#pragma once
// The plot of one spectrum inside a spectrum object: four axes round a plot area within the
// object's frame, the maps of abscissas and ordinates onto that area, the trace (a line, or
// sticks for line spectra), the peak under the mouse, the bounds of peaks for selection and
// assignment feedback, and the tick labels. Plot-local coordinates count from the object's
// top-left corner.

#include "SXAxis.h"
#include "SXDC.h"
#include "SXMap.h"

#include <memory>
#include <set>
#include <string>

class CwPortBase;
class ObjectHighlighterBase;
class PostScriptSink;
class Spectrum;
class SubIndex;
class ZVObject;
class ZVObjectTag;

class SXView : public IAxisDataSource {
public:
    explicit SXView(const ZVObject* object);
    ~SXView() override;
    SXView(const SXView&) = delete;
    SXView& operator=(const SXView&) = delete;

    // Takes the spectrum (a null one is ignored) and titles the axes from it.
    void AddObject(std::unique_ptr<Spectrum> spectrum);
    const Spectrum* GetSpectrum() const { return m_spectrum.get(); }
    void GenerateMaps();
    void RecalculateSubwindowSizes();

    bool IsYAxisLabeled() const override;
    Rect GetRect() const override;
    const SXMap& GetXMap() const override { return m_xMap; }
    const SXMap& GetYMap() const override { return m_yMap; }
    void GetTickText(char* buffer, int size, double value, int decimals) const override;

    void Repaint(CwPortBase* port, const SubIndex& subselection, PostScriptSink* sink, int mode);
    void Repaint(SXDC& dc, const SubIndex& subselection);
    // The axes and the part of the trace of the peak under the mouse, as primitives.
    void HighlightObject(const ObjectHighlighterBase& highlighter);
    // Frames round the intervals of the given assignment tags that the object carries too.
    void DrawAssignmentFlag(const ObjectHighlighterBase& highlighter, const std::set<ZVObjectTag*>& tags) const;

    // The peak under a page point, or -1.
    int GetSubObjectHit(const qk::PointTemplate3D<double>& point) const;
    // Page rectangles of the selected peaks, of one peak, or of an abscissa interval (empty, all
    // zero, when the interval holds no rise of the trace).
    Rect GetSubselectionBounds() const;
    Rect GetSubselectionBounds(int peak) const;
    Rect GetSubselectionBounds(double low, double high) const;
    std::string GetSelectionString() const;

    const SXAxis& BottomAxis() const { return m_bottom; }
    const SXAxis& LeftAxis() const { return m_left; }
    const SXAxis& TopAxis() const { return m_top; }
    const SXAxis& RightAxis() const { return m_right; }
    // The plot area: top, left, bottom, right from the object's top-left corner.
    const Rect& PlotArea() const { return m_area; }

private:
    SXDC MakeContext(CwPortBase* port, PostScriptSink* sink, int mode) const;
    void RepaintSpectrum(SXDC& dc, const SubIndex& subselection) const;
    bool IsLineSpectrum() const;
    double ScaleFactor() const;

    std::unique_ptr<Spectrum> m_spectrum;
    const ZVObject* m_object;
    SXAxisX m_bottom;
    SXAxisY m_left;
    SXAxisTopX m_top;
    SXAxisRightY m_right;
    SXMap m_xMap;
    SXMap m_yMap;
    Rect m_area;
};
