#pragma once
// The scale beside a TLC or gel plate: a vertical axis along the plate's left margin with ticks
// and labels, and one along the right margin, drawn in the plate's own (possibly turned) frame.
// The logical values are decimal logarithms of the scale's quantity; a gel plate's scale writes
// the tick texts, a TLC plate's ticks have none.

#include "SXAxis.h"
#include "SXDC.h"
#include "SXMap.h"

#include <memory>

class CwPortBase;
class NumericScale;
class PostScriptSink;
class SubIndex;
class ZVPlateBase;

class SXPlateView : public IAxisDataSource {
public:
    // The flag and the double are kept for the plate; the right axis is labelled when asked;
    // d and the minor tick count go to both axes, as do the outer and inner tick switches.
    SXPlateView(const ZVPlateBase* plate, const NumericScale* scale, bool flag, double value, bool rightLabelled, int d,
                int minorTicks, bool outerTicks, bool innerTicks);
    ~SXPlateView() override;
    SXPlateView(const SXPlateView&) = delete;
    SXPlateView& operator=(const SXPlateView&) = delete;

    void InitAxis(bool rightLabelled, int d, int minorTicks, bool outerTicks, bool innerTicks);
    // Axis lengths and map from the plate's margins, then a measuring pass for the label width.
    void RecalculateSubwindowSizes();
    void GenerateMaps();
    // A new scale's name becomes the title; null is ignored.
    void ChangeScale(const NumericScale* scale);
    // The room the left axis's labels and title take.
    double GetAxisWidth() const { return m_left->LabelExtent(); }
    void SetAxisWidth(double width) { m_left->SetLabelExtent(width); }

    bool IsYAxisLabeled() const override { return true; }
    Rect GetRect() const override;
    const SXMap& GetXMap() const override { return m_xMap; }
    const SXMap& GetYMap() const override { return m_yMap; }
    void GetTickText(char* buffer, int size, double value, int decimals) const override;

    void Repaint(CwPortBase* port, const SubIndex& subselection, PostScriptSink* sink, int mode);
    void Repaint(SXDC& dc);

    const SXAxis& LeftAxis() const { return *m_left; }
    const SXAxis& RightAxis() const { return *m_right; }
    bool GetFlag() const { return m_flag; }
    double GetValue() const { return m_value; }

private:
    const ZVPlateBase* m_plate;
    std::unique_ptr<SXAxisY> m_left;
    std::unique_ptr<SXAxisRightY> m_right;
    SXMap m_yMap;
    SXMap m_xMap;
    bool m_flag;
    double m_value;
    bool m_rightLabelled;
    int m_d;
};
