#pragma once
// 3D geometry objects (points, lines, planes, centroids) and constraints (distances, angles,
// exclusion spheres), both built on basis objects: when a basis object changes they are
// invalidated, and when it leaves the page they forget it.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in. The tags of lines and planes fitted to points and of the constraints are computed here
// (CalcTags, GetTagRect); the values they show come from the subsystem's classes.

#include "ZVObject.h"

#include "ZVXGeometry.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The ordered objects a geometry object or constraint is computed from, and the object that owns
// them.
class ZVBasisVector {
public:
    explicit ZVBasisVector(ZVObject* parent)
        : m_parent(parent)
    {
    }
    virtual ~ZVBasisVector() = default;
    virtual const std::vector<ZVObject*>& GetBasisObjects() const = 0;
    virtual void RemoveBasisObject(ZVObject* object) = 0;
    // Appends an object to the basis.
    virtual void AddBasisObject(ZVObject* object) = 0;
    // The fewest basis objects the owner lives with.
    virtual int MinBasisObjects() const { return 1; }
    virtual bool CanAddBasisObject(const ZVObject* object) const { return object != nullptr; }
    ZVObject* GetParentObj() const { return m_parent; }
    void SetParentObj(ZVObject* parent) { m_parent = parent; }

private:
    ZVObject* m_parent;
};

class ZVGeometry : public ZVObject, public ZVBasisVector {
public:
    explicit ZVGeometry(Page* page)
        : ZVObject(page)
        , ZVBasisVector(this)
    {
    }

    // How it is computed from its basis (the exchange format's code).
    virtual ZVXGeometricFeature GetFeatureType() const = 0;

    // Fixed answers: a geometry object stays as it is computed from its basis and never joins a
    // group.
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return false; }
    void SetGroup(ZVGroupLikeThing*) override { }
    bool DrawWithGraphic() const override { return true; }
    void SetColor(const ZVColor& color) override;
    void Select() override { }
    void SetPaletteTool() const override { }
    // Into the page's geometry list, then back among its objects.
    void AddToPage(Page& page) override;
    // The value a kind derives from (a distance, a percentage, a deviation); 0 and ignored for
    // kinds that have none.
    virtual double GetRelationValue() const { return 0; }
    virtual void SetRelationValue(double) { }

    // A deviation tag's text: one number, optionally followed by "rms" in any case, or "rms"
    // alone (which reads as 0); no range and no other unit.
    static bool IsLegalDeviation(const std::string& text);
};

// A constraint over two points with a range of allowed values.
class ZVConstraint : public ZVObject, public ZVBasisVector {
public:
    explicit ZVConstraint(Page* page)
        : ZVObject(page)
        , ZVBasisVector(this)
    {
    }

    // The kind (the exchange format's code).
    virtual ZVXConstraintType GetConstraintType() const = 0;
    // The two points of the constraint.
    virtual Point GetPoint1() const = 0;
    virtual Point GetPoint2() const = 0;
    // The allowed range.
    virtual double GetLowerValue() const = 0;
    virtual double GetUpperValue() const = 0;
    virtual void SetLowerValue(double value) = 0;
    virtual void SetUpperValue(double value) = 0;

    // Fixed answers: a constraint follows its basis objects only.
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return false; }
    void SetPos(const Point&) override { }
    void SetPaletteTool() const override { }
    void SetColor(const ZVColor& color) override;
    // Into the page's constraint list, then back among its objects.
    void AddToPage(Page& page) override;
};

// The kinds of geometry that enabling and the constructions tell apart: points, lines (the
// normals among them) and planes.
// A point sits where its kind last computed it.
class ZVGeometryPoint : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
    Point GetPos() const override { return m_point; }

protected:
    void StorePoint(const Point& point) { m_point = point; }

private:
    Point m_point;
};

// A line runs between the two ends its kind last computed, and sits at their middle.
class ZVGeometryLine : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
    virtual Point GetEndPoint1() const { return m_first; }
    virtual Point GetEndPoint2() const { return m_second; }
    Point GetPos() const override;

protected:
    void StoreEnds(const Point& first, const Point& second)
    {
        m_first = first;
        m_second = second;
    }

private:
    Point m_first;
    Point m_second;
};

class ZVGeometryPlane : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;
};

// The fixed answers of one geometry kind: its code and the fewest basis objects it lives with.
template <class Category, ZVXGeometricFeature kFeature, int kMinimum>
class ZVGeometryKind : public Category {
public:
    using Category::Category;
    ZVXGeometricFeature GetFeatureType() const override { return kFeature; }
    int MinBasisObjects() const override { return kMinimum; }
};

// A kind that keeps the value it is derived from; the caller invalidates the object after a
// change.
template <class Category, ZVXGeometricFeature kFeature, int kMinimum>
class ZVGeometryValuedKind : public ZVGeometryKind<Category, kFeature, kMinimum> {
public:
    using ZVGeometryKind<Category, kFeature, kMinimum>::ZVGeometryKind;
    double GetRelationValue() const override { return m_value; }
    void SetRelationValue(double value) override { m_value = value; }

private:
    double m_value = 0;
};

// A point at a distance (in Angstrom) from the first of two points towards the second.
class ZVGeometryPointFromPointPointDistance
    : public ZVGeometryValuedKind<ZVGeometryPoint, kZVXGeometricFeature_PointFromPointPointDistance, 2> {
public:
    using ZVGeometryValuedKind::ZVGeometryValuedKind;
};

// A point at a fraction of the way from the first of two points to the second.
class ZVGeometryPointFromPointPointPercentage
    : public ZVGeometryValuedKind<ZVGeometryPoint, kZVXGeometricFeature_PointFromPointPointPercentage, 2> {
public:
    using ZVGeometryValuedKind::ZVGeometryValuedKind;
};

// A point at a distance (in Angstrom) from a point along a normal.
class ZVGeometryPointFromPointNormalDistance
    : public ZVGeometryValuedKind<ZVGeometryPoint, kZVXGeometricFeature_PointFromPointNormalDistance, 2> {
public:
    using ZVGeometryValuedKind::ZVGeometryValuedKind;
};

class ZVGeometryCentroidFromPoints
    : public ZVGeometryKind<ZVGeometryPoint, kZVXGeometricFeature_CentroidFromPoints, 1> {
public:
    using ZVGeometryKind::ZVGeometryKind;
};

// A line normal to a plane through a point: a kind of line.
class ZVGeometryNormalFromPointPlane
    : public ZVGeometryKind<ZVGeometryLine, kZVXGeometricFeature_NormalFromPointPlane, 2> {
public:
    using ZVGeometryKind::ZVGeometryKind;
};

class ZVGeometryPlaneFromPointLine
    : public ZVGeometryKind<ZVGeometryPlane, kZVXGeometricFeature_PlaneFromPointLine, 2> {
public:
    using ZVGeometryKind::ZVGeometryKind;
};

// A line fitted to points: a "deviation" tag shows the RMS deviation of the fit from three
// points on.
class ZVGeometryLineFromPoints : public ZVGeometryValuedKind<ZVGeometryLine, kZVXGeometricFeature_LineFromPoints, 2> {
public:
    using ZVGeometryValuedKind::ZVGeometryValuedKind;

    virtual double GetRMSDeviation() const = 0;
    // Recomputes the deviation tag and places the line's tags (undo disabled meanwhile).
    virtual void CalcTags() const;
    // The relation value is the deviation allowed, as its tag sets it.
    bool IsEditableTag(const std::string& name) const override { return name == "deviation"; }
    bool IsLegalTagText(const std::string& name, const std::string& text) const override
    {
        return name != "deviation" || IsLegalDeviation(text);
    }
};

// A plane fitted to points: a "deviation" tag from four points on.
class ZVGeometryPlaneFromPoints
    : public ZVGeometryValuedKind<ZVGeometryPlane, kZVXGeometricFeature_PlaneFromPoints, 3> {
public:
    using ZVGeometryValuedKind::ZVGeometryValuedKind;

    virtual std::array<Point, 4> GetCorners() const = 0;
    virtual double GetRMSDeviation() const = 0;
    virtual void CalcTags() const;
    // The relation value is the deviation allowed, as its tag sets it.
    bool IsEditableTag(const std::string& name) const override { return name == "deviation"; }
    bool IsLegalTagText(const std::string& name, const std::string& text) const override
    {
        return name != "deviation" || IsLegalDeviation(text);
    }
};

// The fixed answers of one constraint kind: its code and the fewest basis objects it lives with.
template <ZVXConstraintType kType, int kMinimum>
class ZVConstraintKind : public ZVConstraint {
public:
    using ZVConstraint::ZVConstraint;
    ZVXConstraintType GetConstraintType() const override { return kType; }
    int MinBasisObjects() const override { return kMinimum; }
};

// A "distance" tag with the range in Angstrom, beside the middle of the two points.
class ZVConstraintDistance : public ZVConstraintKind<kZVXConstraintType_Distance, 2> {
public:
    using ZVConstraintKind::ZVConstraintKind;

    // A distance range: one number or two, with no unit or Angstrom ("A", the Angstrom sign,
    // "angstrom", "angstroms").
    static bool IsLegalRange(const std::string& text);
    bool IsEditableTag(const std::string& name) const override { return name == "distance"; }
    bool IsLegalTagText(const std::string& name, const std::string& text) const override
    {
        return name != "distance" || IsLegalRange(text);
    }

    // The middle of its two points.
    Point GetPos() const override;

    virtual void CalcTags() const;
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;
};

// An "angle" tag with the range in degrees, round GetPos.
class ZVConstraintAngle : public ZVConstraintKind<kZVXConstraintType_Angle, 2> {
public:
    using ZVConstraintKind::ZVConstraintKind;

    // An angle range: one number or two, with no unit or degrees ("d", the degree sign,
    // "degrees").
    static bool IsLegalRange(const std::string& text);
    bool IsEditableTag(const std::string& name) const override { return name == "angle"; }
    bool IsLegalTagText(const std::string& name, const std::string& text) const override
    {
        return name != "angle" || IsLegalRange(text);
    }

    virtual void CalcTags() const;
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;
};

// An exclusion sphere: a "distance" tag with its radius range round GetPos. Its tag takes any
// text.
class ZVConstraintSphere : public ZVConstraintKind<kZVXConstraintType_ExclusionSphere, 1> {
public:
    using ZVConstraintKind::ZVConstraintKind;

    bool IsEditableTag(const std::string& name) const override { return name == "distance"; }

    virtual void CalcTags() const;
};

template <class T>
class ZVObjectSet;

// The geometry objects, constraints and attached arrows of the objects' page that depend on the
// objects, directly or through one another (a centroid of a moving atom, a distance from that
// centroid, an arrow pointing at either); none of the given objects themselves.
ZVObjectSet<ZVObject*> GetGeometriesAndConstraintsFromObjects(const ZVObjectSet<ZVObject*>& objects);
