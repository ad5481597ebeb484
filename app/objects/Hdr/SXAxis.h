#pragma once
// The axes drawn round a plot or beside a plate: the axis line, major and minor ticks, tick
// labels and the title, and the room they take. Positions are plot-local; the map and the tick
// texts come from the axis's data source.

#include <string>

class IAxisDataSource;
class SXDC;
class SXMap;

class SXAxis {
public:
    SXAxis(const IAxisDataSource* source, bool thick, bool labelled, bool innerTicks, bool outerTicks, int orientation);
    virtual ~SXAxis() = default;

    virtual const SXMap& GetMap() const = 0;
    virtual bool IsLabeled() const { return m_labelled; }
    virtual bool IsSecondaryAxis() const { return false; }
    virtual double AxisLength() const { return m_length; }
    // Negative on a secondary axis, so that its ticks turn to the other side.
    virtual double TickLengthLong() const;
    virtual double TickLengthShort() const { return 0.6 * TickLengthLong(); }
    virtual double TickGap() const { return 0.2 * TickLengthLong(); }
    virtual double AxisThickness() const = 0;
    virtual void RepaintTicks(SXDC& dc) const = 0;
    virtual void RepaintLabels(SXDC& dc) = 0;

    void SetOrigin(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    double OriginX() const { return m_x; }
    double OriginY() const { return m_y; }
    void SetLength(double length) { m_length = length; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    void SetLabeled(bool labelled) { m_labelled = labelled; }
    void SetTicks(bool inner, bool outer)
    {
        m_innerTicks = inner;
        m_outerTicks = outer;
    }
    // The room the labels and title took in the last label pass.
    double LabelExtent() const { return m_labelExtent; }
    void SetLabelExtent(double extent) { m_labelExtent = extent; }

protected:
    // A labelled axis with inner or outer ticks over a defined map; the others draw only their line.
    bool WantsTicks() const;
    // Where a tick of length L starts, measured towards the outside, and how long it is.
    double TickOffset(double length) const { return m_innerTicks ? length : 0; }
    double TickSpan(double length) const { return m_innerTicks && m_outerTicks ? 2 * length : length; }
    bool IsThick() const { return m_thick; }

    const IAxisDataSource* m_source;
    double m_x = 0;
    double m_y = 0;
    double m_length = 0;
    bool m_thick;
    bool m_labelled;
    std::string m_title;
    bool m_innerTicks;
    bool m_outerTicks;
    int m_orientation;
    double m_labelExtent = 0;
};

// Horizontal axes; the map is the source's x map.
class SXAxisXBase : public SXAxis {
public:
    SXAxisXBase(const IAxisDataSource* source, bool thick, bool labelled, bool innerTicks, bool outerTicks)
        : SXAxis(source, thick, labelled, innerTicks, outerTicks, 1)
    {
    }
    const SXMap& GetMap() const override;
    double AxisThickness() const override;
    void RepaintTicks(SXDC& dc) const override;
    void RepaintLabels(SXDC& dc) override;
};

class SXAxisX : public SXAxisXBase {
public:
    using SXAxisXBase::SXAxisXBase;
};

class SXAxisTopX : public SXAxisXBase {
public:
    using SXAxisXBase::SXAxisXBase;
    bool IsSecondaryAxis() const override { return true; }
};

// Vertical axes; the map is the source's y map. A non-zero c labels the axis and turns its
// outer ticks on; a minor tick count of -1 draws no ticks.
class SXAxisYBase : public SXAxis {
public:
    SXAxisYBase(const IAxisDataSource* source, bool thick, bool axisLine, int c, int d, int minorTicks);
    const SXMap& GetMap() const override;
    double AxisThickness() const override;
    void RepaintTicks(SXDC& dc) const override;
    void RepaintLabels(SXDC& dc) override;
    // The two integers given at construction.
    int GetC() const { return m_c; }
    int GetD() const { return m_d; }

private:
    bool m_axisLine;
    int m_c;
    int m_d;
    int m_minorTicks;
};

class SXAxisY : public SXAxisYBase {
public:
    using SXAxisYBase::SXAxisYBase;
};

class SXAxisRightY : public SXAxisYBase {
public:
    SXAxisRightY(const IAxisDataSource* source, bool thick, bool axisLine, int c, int d, int minorTicks, bool labelled)
        : SXAxisYBase(source, thick, axisLine, c, d, minorTicks)
        , m_rightLabelled(labelled)
    {
    }
    bool IsLabeled() const override { return m_rightLabelled; }
    bool IsSecondaryAxis() const override { return true; }

private:
    bool m_rightLabelled;
};
