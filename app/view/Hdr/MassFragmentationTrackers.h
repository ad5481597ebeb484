#pragma once
// The two mass-fragmentation tools. The mass spectrum tool (39) draws fragmentation lines, red
// curves tagged "massfrag" that a structure's fragmentation analyzer reads; a drag from an end
// corner of a line extends it. The mass fragmentation tool (16) breaks the bonds a drag crosses
// for real, leaving radical electrons on both ends, with live formula and exact-mass texts of the
// pieces while dragging. Main thread only.

#include "CurveTracking.h"
#include "ToolTrackers.h"
#include "UndoCommand.h"
#include "ZVObjectSet.h"

#include "ZVXGraphic.h"

#include <cstdint>
#include <set>
#include <vector>

class CwDocument;
class ZVAtom;
class ZVBond;
class ZVChemicalProperty;
class ZVSpline;

// Redraws the bonds a fragmentation line newly crossed; it changes no data, so undoing and redoing
// are the same step.
class UndoMassSpecAnalysis : public UndoCommand {
public:
    UndoMassSpecAnalysis(CwDocument* document, const ZVObjectSet<ZVBond*>& bonds);
    void Perform() override;
    const ZVObjectSet<ZVBond*>& Bonds() const { return m_bonds; }

private:
    ZVObjectSet<ZVBond*> m_bonds;
};

class MassSpecTracker : public TrackingHandler {
public:
    enum ExtendMode { kExtendNone = 0, kExtendAtStart = 1, kExtendAtEnd = 2 };

    MassSpecTracker(const Point& point, Page* page);
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    std::int16_t FinishTracking() override;

    const std::vector<Point>& Points() const { return m_points; }
    ZVSpline* ExtendedLine() const { return m_line; }
    int Mode() const { return m_mode; }
    // The line the drag made or extended (after FinishTracking).
    ZVSpline* ResultLine() const { return m_result; }

private:
    std::vector<Point> m_points;
    ZVSpline* m_line = nullptr;
    ZVSpline* m_result = nullptr;
    int m_mode = kExtendNone;
    Rect m_drawn{};
    bool m_drewBefore = false;
};

// Drags one control point of a fragmentation line; the structure's analyzer is dropped when the
// line then crosses other bonds.
class FragmentationLineTracker : public SplineTracker {
public:
    FragmentationLineTracker(const Point& point, ZVSpline* curve, int index, bool firstDrag, Point* newAnchor);
    std::int16_t FinishTracking() override;

private:
    ZVSpline* m_curve;
    ZVObjectSet<ZVBond*> m_crossedBefore;
};

class MassFragTracker : public TrackingHandler {
public:
    MassFragTracker(const Point& point, Page* page);
    ~MassFragTracker() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    std::int16_t FinishTracking() override;
    // A radical symbol of the kind beside the atom, on the near point's side away from the far one.
    void AddRadical(ZVXSymbolType kind, double spacing, ZVAtom* atom, const Point& near, const Point& far);

    const ZVObjectSet<ZVBond*>& CrossedBonds() const { return m_crossed; }
    const std::vector<Point>& Points() const { return m_points; }
    const std::vector<ZVChemicalProperty*>& LiveTexts() const { return m_live; }
    int Mode() const { return m_mode; }

private:
    double Tolerance() const;
    void DeleteLiveTexts();

    ZVObjectSet<ZVBond*> m_crossed;
    std::vector<Point> m_points;
    std::vector<ZVChemicalProperty*> m_live;
    std::set<std::int32_t> m_kinds;
    int m_mode = 0;
    bool m_optionDown = false;
    bool m_showTexts = false;
    Rect m_drawn{};
    bool m_drewBefore = false;
};
