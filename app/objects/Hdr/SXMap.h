#pragma once
// The linear map of a plot axis from logical values (abscissas, ordinates) onto physical
// positions within a drawn object, with the placement of its ticks: a 1-2-5 rule for abscissa
// axes and nice numbers for ordinate axes.

// Tick spacing over a range by nice numbers (1, 2, 5 times a power of ten).
class NiceScale {
public:
    void SetMinMaxPoints(double minimum, double maximum);
    // A nice number near x: the nearest one when rounding, else the next one up.
    static double NiceNum(double x, bool round);

    double GetTickSpacing() const { return m_tickSpacing; }
    double GetNiceMinimum() const { return m_niceMinimum; }
    double GetNiceMaximum() const { return m_niceMaximum; }

private:
    void Calculate();

    double m_minimum = 0;
    double m_maximum = 0;
    double m_maxTicks = 7;
    double m_tickSpacing = 0;
    double m_niceRange = 0;
    double m_niceMinimum = 0;
    double m_niceMaximum = 0;
};

class SXMap {
public:
    virtual ~SXMap() = default;

    // Either range may decrease; an empty logical range keeps the scale it had.
    void SetPhysical(double low, double high);
    void SetLogical(double low, double high);
    bool IsDefined() const;
    double LogicalToPhysical(double value) const;
    // 0 while the map has no scale.
    double PhysicaltoLogical(double position) const;

    // Abscissa ticks: the first minor tick at or above the lower end, the minor step, the
    // decimals of the labels and the major step. A negative count asks for one major tick per
    // 1500 physical units.
    void GetTickData(double& first, double& minorStep, int& decimals, double& majorStep, int tickCount) const;
    // Ordinate ticks by nice numbers over the logical range.
    void GetTickData(double& first, double& step, double& last) const;

    // The 1-2-5 value at or below |x| into result; returns its decimal exponent, negated for a
    // negative x (0 for 0).
    static int NearestSmaller125(double x, double& result);

    double GetPhysicalLow() const { return m_physicalLow; }
    double GetPhysicalHigh() const { return m_physicalHigh; }
    double GetLogicalLow() const { return m_logicalLow; }
    double GetLogicalHigh() const { return m_logicalHigh; }
    double GetScale() const { return m_scale; }

private:
    void Rescale();

    double m_physicalLow = 0;
    double m_physicalHigh = 0;
    double m_logicalLow = 0;
    double m_logicalHigh = 0;
    double m_scale = 0;
};
