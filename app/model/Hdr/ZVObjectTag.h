#pragma once
// A tag: a small text attached to an object that shows one of its properties ("number",
// "residueID", "query", "stereo", "distance" ...). The owner keeps its tags and draws,
// validates and places them.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"

#include <cstdint>
#include <string>

// How a tag is placed relative to its owner.
enum PositioningType : std::int32_t {
    kPositioningAuto = 0,  // the owner's placement rules choose the place
    kPositioningAngle = 1,  // outside the owner's bounds in the positioning angle
    kPositioningOffset = 2,  // the offset added to a reference point of the owner
    kPositioningAbsolute = 3,  // the offset taken as a page point
};

class ZVObjectTag : public ZVText {
public:
    using ZVText::ZVText;

    virtual PositioningType GetPositioning() const = 0;
    // Radians.
    virtual double GetPositioningAngle() const = 0;
    virtual qk::PointTemplate3D<double> GetPositioningOffset() const = 0;
    virtual void SetPositioning(PositioningType type) = 0;
    virtual void SetPositioningAngle(double radians) = 0;
    virtual void SetPositioningOffset(const qk::PointTemplate3D<double>& offset) = 0;

    // The kind name.
    virtual const std::string& GetName() const = 0;
    // The object the tag belongs to, or null when detached.
    virtual ZVObject* GetOwner() const = 0;
    virtual void SetOwner(ZVObject* owner) = 0;
    // Moves the tag after its owner was flipped or transformed.
    virtual void FlippedParent(FlipType type) = 0;
    virtual void TransformedParent(const qk::MatrixTemplate2D<double>& m) = 0;
    virtual void TransformedParent(const qk::MatrixTemplate3D<double>& m) = 0;
    // The tag shows the same value as the other (both of one kind).
    virtual bool ValueMatches(const ZVObjectTag& other) const = 0;
};
