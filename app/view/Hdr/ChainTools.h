#pragma once
// The chain tool (a zigzag carbon chain dragged from an atom, or dropped at once with the last
// number of atoms), the eraser (deletes whatever the mouse passes over) and the cross-hair drag.

#include "TrackingHandler.h"

#include <cstdint>
#include <vector>

class ZVAtom;
class ZVBond;

// The remembered number of chain atoms (the dialog's and every dragged chain's); 5 at start.
extern int lChainDialogNumAtoms;

class ChainTracker : public TrackingHandler {
public:
    ChainTracker(ZVAtom* atom, const Point& point, bool newAtom);
    ~ChainTracker() override;

    std::int16_t FinishTracking() override;
    void PrepareTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

    // The chain's vertices, the start point first, and the bond count shown.
    const std::vector<Point>& GetVertices() const { return m_vertices; }
    int GetBondCount() const { return m_count; }
    double GetDirection() const { return m_direction; }

private:
    void Snake(const Point& mouse, double length);
    void Rebuild(double length);
    void DrawFeedback();

    ZVAtom* m_start;
    bool m_newAtom;
    std::int8_t m_startChar = -1;
    Point m_startPoint;
    std::vector<Point> m_vertices;
    Point m_lastChange;
    double m_h;
    double m_sinH;
    double m_cosH;
    int m_count = 0;
    double m_direction = 0;
    bool m_phase = true;
    bool m_command = false;
};

// Builds a chain of count bonds from the atom at the point (or a new one there); the bonds made.
std::vector<ZVBond*> DoDropChain(Page& page, const qk::PointTemplate3D<double>& point, int count);
// A chain tool click without a drag: with option the remembered size at once, else the dialog.
std::vector<ZVBond*> DropChain(Page& page, const qk::PointTemplate3D<double>& point, bool option);

class EraserTracker : public TrackingHandler {
public:
    EraserTracker(Page* page, const Point& point);
    void OnMouseMove() override;
};

class XHairTracker : public TrackingHandler {
public:
    XHairTracker(Page* page, const Point& point, bool lassoShown, bool constrain);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

private:
    void Constrain();
    bool m_lassoShown;
    bool m_constrain;
};

// Deletes what an eraser hits: a whole integral group, else the object, with its undo.
void EraseObject(Page& page, ZVObject* object);
