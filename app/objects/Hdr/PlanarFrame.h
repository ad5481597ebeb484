#pragma once
// The frame of a planar object (shapes and arrows): a centre and two axis vectors, possibly
// tilted in depth, with the lazily rebuilt matrices that map the page into the object's own
// plane and back, and the undoable edits of the frame.

#include "UndoCommand.h"
#include "ZVObject.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <memory>

inline constexpr std::int32_t kUndoLabelFlip = 218;

// Hands a step over when the object records undo.
template <class Step, class... Args>
void RecordUndo(ZVObject& object, Args&&... args)
{
    if (!object.IsUndoDisabled())
        object.UndoByObject(std::make_unique<Step>(std::forward<Args>(args)...));
}

// What the planar undo step needs of its object, whatever the object's kind.
class PlanarAccess {
public:
    using Point = ZVObject::Point;
    virtual ~PlanarAccess() = default;
    virtual Point GetCenter() const = 0;
    virtual Point GetMajorAxis() const = 0;
    virtual Point GetMinorAxis() const = 0;
    virtual void SetCenter(const Point& centre) = 0;
    virtual void SetMajorAxis(const Point& axis) = 0;
    virtual void SetMinorAxis(const Point& axis) = 0;
    virtual ZVObject& Object() = 0;
};

// Centre and both axes of a planar object, put back exactly (not by inverting a transform).
class UndoMovePlanarObject : public UndoCommand {
public:
    UndoMovePlanarObject(PlanarAccess& object, std::int32_t label);
    void Perform() override;

private:
    PlanarAccess* m_object;
    ZVObject::Point m_centre;
    ZVObject::Point m_major;
    ZVObject::Point m_minor;
};

class ZVPlanarFrame : public PlanarAccess {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;
    using Matrix = qk::MatrixTemplate3D<double>;

    Point GetCenter() const override { return m_centre; }
    Point GetMajorAxis() const override { return m_major; }
    Point GetMinorAxis() const override { return m_minor; }
    Point GetMajorAxisEnd() const { return m_centre + m_major; }
    Point GetMinorAxisEnd() const { return m_centre + m_minor; }
    void SetCenter(const Point& centre) override;
    void SetMajorAxis(const Point& axis) override;
    void SetMinorAxis(const Point& axis) override;
    virtual bool MakeSquareWhenTransforming() const { return false; }
    // Recomputes both plane matrices when the frame changed since.
    void CalculateMatrixes() const;
    const Matrix& PageToPlane() const { return m_toPlane; }
    const Matrix& PlaneToPage() const { return m_toPage; }
    // The point of the object's plane on the depth line through the point.
    Point PointToObjectPlane(const Point& point) const;
    bool CanBeFlattenedFrame() const { return m_centre.z != 0 || m_major.z != 0 || m_minor.z != 0; }
    void FlipFrame(FlipType type, const Point& about, bool depth);
    void FlattenFrame();
    void TransformFrame(const qk::MatrixTemplate2D<double>& m);
    void TransformFrame(const qk::MatrixTemplate3D<double>& m);

protected:
    ZVPlanarFrame() = default;
    // The matrices follow the frame lazily.
    void MarkFrameStale() const { m_stale = true; }

    Point m_centre;
    Point m_major;
    Point m_minor;
    mutable bool m_stale = true;
    mutable Matrix m_toPlane;
    mutable Matrix m_toPage;
};
