#pragma once
// A tag: a small text attached to an object that shows one of its properties ("number",
// "residueID", "query", "stereo", "distance" ...). The owner keeps its tags and draws,
// validates and places them.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

#include "qkMatrixTemplate.h"

#include <string>

class ZVObjectTag : public ZVText {
public:
    using ZVText::ZVText;

    // The kind name.
    virtual const std::string& GetName() const = 0;
    // The object the tag belongs to, or null when detached.
    virtual ZVObject* GetOwner() const = 0;
    virtual void SetOwner(ZVObject* owner) = 0;
    // Moves the tag after its owner was flipped or transformed.
    virtual void FlippedParent(FlipType type) = 0;
    virtual void TransformedParent(const qk::MatrixTemplate2D<double>& m) = 0;
    virtual void TransformedParent(const qk::MatrixTemplate3D<double>& m) = 0;
};
