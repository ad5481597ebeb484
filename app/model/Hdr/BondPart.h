#pragma once
// One outline part of a drawn bond: a filled polygon (a line, a wedge, a dash, a hash mark) or a
// stroked curve (the connections of sequence bonds, a wavy bond).

#include "qkPointTemplate.h"

#include <cstdint>
#include <vector>

struct BondPart {
    using Point = qk::PointTemplate3D<double>;

    BondPart() = default;
    BondPart(const BondPart&) = default;
    BondPart(BondPart&&) = default;
    BondPart& operator=(const BondPart&) = default;
    BondPart& operator=(BondPart&&) = default;
    virtual ~BondPart() = default;

    // The centre line of a line-like part; for a hash mark the midpoints of its two sides.
    Point start;
    Point end;
    // Nominal thickness: a part thinner than one and a half pixels is drawn as one line.
    double width = 0;
    // 0 polygon, 1 curve.
    std::uint8_t curve = 0;
    // Polygon: the closed outline without repeating the first point. Curve: Bezier triples
    // (incoming control, anchor, outgoing control).
    std::vector<Point> points;
};
