#pragma once
// The coordinate simplifier: for a set of 3D points, an offset and a power-of-ten (or other base)
// multiplier per axis that turn the coordinates into small integers, v' = v × multiplier +
// final offset. The text dump prints atom positions this way.

#include "vrPoint3D.h"
#include "vrStatistics.h"

class vrCoordinateSimplifier {
public:
    vrCoordinateSimplifier();
    virtual ~vrCoordinateSimplifier() = default;

    void AddPoint(const vrPoint3D& p);
    // Finds offsets and multipliers for the given number of digits per coordinate; with
    // findIntegral the exponents drop to where every value is integral when that is lower.
    void Execute(int digits, bool findIntegral, bool allowNegative, bool signCountsAsDigit, bool sameMultiplier,
                 int base);

    // The steps of Execute, per axis (0 x, 1 y, 2 z).
    bool IsSingular(int axis) const;
    void CalcOffset(int axis);
    int NumberOfDigitsLeftOfDecimalPoint(int axis) const;
    void CalcMultiplierOfOneCoord(int axis);
    // The smallest exponent at which every value of the axis is integral, from the lower bound k.
    int NumDigitsToMakeIntegral(int axis, int k) const;
    void CalcFinalOffsetAndMultiplier();

    bool IsReady() const { return m_ready; }
    int GetDigits() const { return m_digits; }
    int GetExponent(int axis) const { return m_exponents[axis]; }
    double GetMultiplier(int axis) const { return m_multipliers[axis]; }
    double GetFinalOffset(int axis) const { return m_finalOffsets[axis]; }
    // The value on the axis mapped by its multiplier and final offset.
    double Map(int axis, double value) const { return value * m_multipliers[axis] + m_finalOffsets[axis]; }

private:
    double Range(int axis) const { return m_stats[axis].m_max - m_stats[axis].m_min; }
    double Spread(int axis) const;

    vrStatistics m_stats[3];
    bool m_ready = false;
    int m_exponents[3] = {0, 0, 0};
    double m_multipliers[3] = {0, 0, 0};
    double m_finalOffsets[3] = {0, 0, 0};
    double m_offsets[3] = {0, 0, 0};
    bool m_sameMultiplier = false;
    bool m_signCountsAsDigit = false;
    int m_base = 10;
    int m_digits = 0;
    bool m_allowNegative = false;
};
