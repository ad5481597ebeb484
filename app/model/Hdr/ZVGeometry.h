#pragma once
// 3D geometry objects (points, lines, planes, centroids) and constraints (distances, angles,
// exclusion spheres), both built on basis objects: when a basis object changes they are
// invalidated, and when it leaves the page they forget it.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in. The tags of lines and planes fitted to points and of the constraints are computed here
// (CalcTags, GetTagRect); the values they show come from the subsystem's classes.

#include "ZVObject.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class ZVBasisVector {
public:
    virtual ~ZVBasisVector() = default;
    virtual const std::vector<ZVObject*>& GetBasisObjects() const = 0;
    virtual void RemoveBasisObject(ZVObject* object) = 0;
    // Appends an object to the basis.
    virtual void AddBasisObject(ZVObject* object) = 0;
    // The fewest basis objects its kind is defined on.
    virtual std::size_t MinBasisObjects() const = 0;
};

class ZVGeometry : public ZVObject, public ZVBasisVector {
public:
    using ZVObject::ZVObject;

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
    // The value a kind derives from (a distance, a percentage, a deviation); 0 and ignored for
    // kinds that have none.
    virtual double GetRelationValue() const { return 0; }
    virtual void SetRelationValue(double) { }
};

// A constraint over two points with a range of allowed values.
class ZVConstraint : public ZVObject, public ZVBasisVector {
public:
    using ZVObject::ZVObject;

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

// A line fitted to points: a "deviation" tag shows the RMS deviation of the fit from three
// points on.
class ZVGeometryLineFromPoints : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;

    virtual Point GetEndPoint1() const = 0;
    virtual Point GetEndPoint2() const = 0;
    virtual double GetRMSDeviation() const = 0;
    // Recomputes the deviation tag and places the line's tags (undo disabled meanwhile).
    virtual void CalcTags() const;
    // The deviation allowed, as its tag sets it.
    double GetRelationValue() const override { return m_deviation; }
    void SetRelationValue(double value) override { m_deviation = value; }
    bool IsEditableTag(const std::string& name) const override { return name == "deviation"; }

private:
    double m_deviation = 0;
};

// A plane fitted to points: a "deviation" tag from four points on.
class ZVGeometryPlaneFromPoints : public ZVGeometry {
public:
    using ZVGeometry::ZVGeometry;

    virtual std::array<Point, 4> GetCorners() const = 0;
    virtual double GetRMSDeviation() const = 0;
    virtual void CalcTags() const;
    double GetRelationValue() const override { return m_value; }
    void SetRelationValue(double value) override { m_value = value; }

private:
    double m_value = 0;
};

// A "distance" tag with the range in Angstrom, beside the middle of the two points.
class ZVConstraintDistance : public ZVConstraint {
public:
    using ZVConstraint::ZVConstraint;

    // The middle of its two points.
    Point GetPos() const override;

    virtual void CalcTags() const;
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;
};

// An "angle" tag with the range in degrees, round GetPos.
class ZVConstraintAngle : public ZVConstraint {
public:
    using ZVConstraint::ZVConstraint;

    virtual void CalcTags() const;
    Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                    std::vector<ZVText*>* placed) const override;
};

// An exclusion sphere: a "distance" tag with its radius range round GetPos.
class ZVConstraintSphere : public ZVConstraint {
public:
    using ZVConstraint::ZVConstraint;

    bool IsEditableTag(const std::string& name) const override { return name == "distance"; }

    virtual void CalcTags() const;
};
