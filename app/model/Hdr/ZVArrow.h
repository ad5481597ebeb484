#pragma once
// An arrow; it may join two objects, which it names by id.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include <cstdint>
#include <vector>

class ZVArrow : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The ids of the two objects the arrow joins, -1 when unset.
    virtual std::int32_t GetArrowSource() const = 0;
    virtual std::int32_t GetArrowTarget() const = 0;
    virtual void SetArrowSource(std::int32_t id) = 0;
    virtual void SetArrowTarget(std::int32_t id) = 0;

    // Gives a new arrow the heads of an arrow type (2: a full head at the head point).
    virtual void ApplySubtype(std::int32_t type) = 0;
    virtual void SetHeadAndTail(const Point& head, const Point& tail) = 0;
    // Draws the shaft as a wavy line.
    virtual void MakeWavy() = 0;
    virtual Point GetHeadPoint() const = 0;
    virtual Point GetTailPoint() const = 0;
    // Whether it draws a head; where the head meets the shaft; the head's outline (valid arrow).
    virtual bool HasHead() const = 0;
    virtual Point GetHeadBase() const = 0;
    virtual std::vector<Point> GetHeadOutline() const = 0;
    // The arrow tool's preset it was drawn with; -1 when unknown.
    virtual std::int32_t GetSubtype() const { return -1; }

    // ---- what reading a drawn reaction asks of an arrow ----

    // The stored end point: the tail point of a straight arrow, the centre of a curved one's arc.
    virtual Point GetEndPoint() const = 0;
    // The head drawn at the head point's end and at the other end (ZVXArrowHeadPosition).
    virtual std::int32_t GetHeadPositionAtHead() const = 0;
    virtual std::int32_t GetHeadPositionAtTail() const = 0;
    // 0 draws no head at either end.
    virtual double GetHeadSize() const = 0;
    // Degrees, signed; 0 for a straight arrow.
    virtual double GetArcAngle() const = 0;
    // The middle of the shaft (on the arc of a curved arrow).
    virtual Point GetMidPoint() const = 0;
    // Where the head at the tail end meets the shaft.
    virtual Point GetTailBase() const = 0;

    // The only head is drawn at the stored end point, so the arrow reads from its head point.
    bool IsReversed() const;
    // Straight, with heads of some size, not both ends headless.
    bool IsStraightWithHead() const;
    // The arrow as it reads: the point it points to, the point it starts from, the far end of a
    // reversed arrow, and the direction from the tail to the start point.
    Point GetApparentStartPoint() const;
    Point GetApparentEndPoint() const;
    Point GetApparentTailPoint() const;
    Point GetApparentDirection() const;
};

// The platform's adjustment of an arrow's midpoint: the offset added to x and y (z kept).
// Returns the point it changed.
ZVObject::Point& ZVArrowGetMidPointImpl(ZVObject::Point& point, double offset);
