#pragma once
// The small dialogs that ask for the one number or range a new 3-D object needs and then make
// it: a point's distance or percentage, a fitted line's or plane's allowed deviation, an
// exclusion sphere's radius and a distance or angle constraint's range. Each can also make its
// object from its initial value without being shown.

#include "CwModal.h"
#include "ZVXGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

class Page;
class ZVConstraint;
class ZVGeometry;
class ZVObject;
class ZvSelection;

// Dialog resource: item 1 OK, item 3 the value; the prompt shows parameter text ^0.
inline constexpr short kGeometryDialogID = 321;
inline constexpr int kGeometryValueItem = 3;

// A point between two points (a distance in angstroms, or a percentage with "%") or along a
// normal (kind 1: the number of normals among the basis objects).
class GeometryValueDialog : public CwModal {
public:
    GeometryValueDialog(Page* page, const std::vector<ZVObject*>& basis, int kind, const std::string& prompt);
    void OnItemHit(int item) override;
    // A number, optionally signed or after blanks, followed by nothing or "%".
    bool IsInputCorrect(bool complain) override;
    // Makes the point from the value text; null without a page.
    ZVGeometry* CreateGeometry();
    void SetValueText(const std::string& text) { m_value = text; }

private:
    Page* m_page;
    std::string m_value;
    std::vector<ZVObject*> m_basis;
    std::uint32_t m_kind;
};

// The deviation allowed to a line or plane fitted through points (0.5 at first).
class GeometryDeviationDialog : public CwModal {
public:
    GeometryDeviationDialog(ZVGeometry* geometry, const std::string& prompt);
    void OnItemHit(int item) override;
    double GetDeviation() const { return m_deviation; }

private:
    double m_deviation = 0.5;
    ZVGeometry* m_geometry;
};

// The radius of an exclusion sphere (1 angstrom at first).
class ConstraintExclusionDialog : public CwModal {
public:
    ConstraintExclusionDialog(Page* page, const std::vector<ZVObject*>& basis);
    void OnItemHit(int item) override;
    ZVConstraint* CreateExclusion();

private:
    Page* m_page;
    std::vector<ZVObject*> m_basis;
    double m_radius = 1.0;
};

// The range dialog of a distance or angle constraint: the range text, its check, and the
// constraint made from it with OK.
class ConstraintRangeDialog : public CwModal {
public:
    ConstraintRangeDialog(Page* page, const std::vector<ZVObject*>& basis);
    void OnItemHit(int item) override;
    bool IsInputCorrect(bool complain) override;
    const std::string& GetRangeText() const { return m_range; }
    void SetRangeText(const std::string& text) { m_range = text; }

protected:
    virtual bool IsLegalRange(const std::string& text) const = 0;
    virtual ZVConstraint* CreateConstraint() = 0;
    // The constraint of the kind over the basis, with the range read from the text.
    ZVConstraint* CreateRanged(ZVXConstraintType type);

    Page* m_page;
    std::vector<ZVObject*> m_basis;
    std::string m_range;
};

// The range of a distance constraint: the measured distance give or take half an angstrom.
class ConstraintDistanceDialog : public ConstraintRangeDialog {
public:
    ConstraintDistanceDialog(Page* page, const std::vector<ZVObject*>& basis);
    ZVConstraint* CreateDistance() { return CreateRanged(kZVXConstraintType_Distance); }

protected:
    bool IsLegalRange(const std::string& text) const override;
    ZVConstraint* CreateConstraint() override { return CreateDistance(); }
};

// The range of an angle or dihedral constraint: the measured angle give or take 5 degrees.
class ConstraintAngleDialog : public ConstraintRangeDialog {
public:
    ConstraintAngleDialog(Page* page, const std::vector<ZVObject*>& basis);
    ZVConstraint* CreateAngle() { return CreateRanged(kZVXConstraintType_Angle); }

protected:
    bool IsLegalRange(const std::string& text) const override;
    ZVConstraint* CreateConstraint() override { return CreateAngle(); }
};

// Whether a point's value text is one the value dialog takes.
bool IsLegalPointValue(const std::string& text);

// ---- the 3-D property commands ----

// Registers the nine add3DProperty commands (start-up).
void RegisterGeometryCommands();

// The command bodies: each collects the selection in the order it was selected and makes its
// object (the point asks for its value first); an unfit selection makes the alert sound.
void DoMakePoint(const ZvSelection& selection);
void DoMakeCentroid(const ZvSelection& selection);
void DoMakeLine(const ZvSelection& selection);
void DoMakeNormal(const ZvSelection& selection);
void DoMakePlane(const ZvSelection& selection);
void DoMakeDistance(const ZvSelection& selection);
void DoMakeAngle(const ZvSelection& selection);
void DoMakeExclusion(const ZvSelection& selection);

// Puts the first n objects, when they are atoms of one chain selected together, into bond order
// from one end; true when it reordered.
bool TryToOrderLinearlyBondedAtoms(std::vector<ZVObject*>& list, int n);

// The enable rules from the selected points, lines, normals and planes (1 enabled, 2 disabled).
int EnableIf3DPoint(int points, int lines, int normals, int planes);
int EnableIf3DCentroidOrLine(int points);
int EnableIf3DNormal(int points, int lines, int planes);
int EnableIf3DPlane(int points, int lines);
int EnableIf3DDistance(int points, int lines, int planes);
int EnableIf3DAngle(int points, int lines, int planes);
int EnableIf3DDihedral(int points, int lines, int planes);
