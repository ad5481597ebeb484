#pragma once
// Plane angles of the chemistry core: radians, counterclockwise from +x (y up), normally kept
// in 0 (included) to 2π (excluded) and compared with a tolerance of 0.01 degree. A sector is
// the region swept counterclockwise from its start to its end; a sector whose start and end
// coincide is a full turn.

#include <numbers>

class vrAngle {
public:
    // 0.01 degree in radians.
    static const double kEqualityTolerance;

    constexpr vrAngle() = default;
    constexpr vrAngle(double radians)
        : m_angle(radians)
    {
    }
    constexpr double Value() const { return m_angle; }

    // The angle brought into 0 .. 2π. Inline for the common cases (already there, or less than
    // one turn below), which come out exactly as the general road gives them: layouts bring
    // hundreds of directions per molecule through here.
    static double Normalize(double radians)
    {
        constexpr double kTwoPi = 2.0 * std::numbers::pi;
        if (radians >= 0.0 && radians < kTwoPi)
            return radians;
        if (radians < 0.0 && radians > -kTwoPi) {
            const double a = radians + kTwoPi;
            return a >= kTwoPi ? a - kTwoPi : a;
        }
        return NormalizeFar(radians);
    }

    // Equal within the tolerance, also across 0; with allowOpposite, opposite directions count
    // as equal too.
    bool IsAboutEqualTo(const vrAngle& other, double tolerance, bool allowOpposite) const;
    // The value is brought into 0 .. 2π first; same directions only.
    bool operator==(double other) const;
    // The smaller angle between two directions (0 .. π); direct receives whether the
    // counterclockwise sweep from a to b is the shorter way.
    static vrAngle Separation(double a, double b, bool* direct = nullptr);
    // Mirrors the angle about the axis direction.
    vrAngle& Reflect(double axis);

private:
    static double NormalizeFar(double radians);

    double m_angle = 0.0;
};

class vrSector {
public:
    // Which arc between two angles is meant.
    enum BisectorSense : int {
        kSmallerArc = 0,  // the smaller of the two arcs (at most half a turn)
        kCounterclockwise = 1  // the arc swept counterclockwise from the first angle to the second
    };

    constexpr vrSector() = default;
    constexpr vrSector(double start, double end)
        : m_start(start)
        , m_end(end)
    {
    }

    const vrAngle& Start() const { return m_start; }
    const vrAngle& End() const { return m_end; }

    // The size of the sector; a full turn is 2π with the counterclockwise sense and 0 as the
    // smaller arc.
    double Size(BisectorSense sense) const;
    // The smaller angle between two directions, 0 to π.
    static double Separation(double a, double b);
    // The direction halfway along the chosen arc from a to b.
    static double Bisector(double a, double b, BisectorSense sense);
    bool operator==(const vrSector& other) const;
    // Together the two sectors cover the circle.
    bool IsComplementOf(const vrSector& other) const;
    // The overlap of two sectors as one sector; where they overlap in two separate arcs, the
    // first one found. False, with out unchanged, when they do not overlap.
    static bool SectorOverlap(const vrSector& s1, const vrSector& s2, vrSector& out);

private:
    vrAngle m_start;
    vrAngle m_end;
};
