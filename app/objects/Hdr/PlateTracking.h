#pragma once
// The mouse on TLC and gel plates: drawing a new plate, resizing a plate by its corners and
// edges, dragging the TLC origin and solvent-front lines, moving or copying spots and bands,
// moving and duplicating lanes, and resizing items by their handles. Every tracker keeps the
// plate as its one tracked object.

#include "PlateKinds.h"
#include "ToolTrackersB.h"

class ZVTLCPlate;
class ZVGEPPlate;

// The tool's press on a plate (or, with no plate, on empty space with the plate tool).
TrackerHandle TrackTLCPlateObject(Page* page, ZVTLCPlate* plate, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackGEPPlateObject(Page* page, ZVGEPPlate* plate, const TrackPoint& point, int clicks, bool shift,
                                  bool option, bool command, bool stillDown, bool& handled);
// A press on a lane part (hit code 256 and up).
TrackerHandle TrackPlateItem(PlateCore& plate, int hit, const TrackPoint& point, bool labelMode);
// A new plate at its minimum size with its top-left corner at the point.
void ConfigurePlate(PlateCore& plate, const TrackPoint& point);
// A double click: the item alone (added to the sub-selection with option), else the plate.
void OnDoubleClick(Page& page, PlateCore& plate, bool option, int hit);
// Moves the handles named by the edge bits (1 top, 2 right, 4 bottom, 8 left) toward the point,
// keeping the plate a parallelogram no smaller than the minimum width and height.
void MovePlateHandles(PlateCore& plate, int flags, const TrackPoint& point, double minWidth, double minHeight);

class PlateResizeTracker : public OneObjectTrackingHandler {
public:
    PlateResizeTracker(PlateCore& plate, const Point& start, bool isNew);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;

private:
    void AdjustPlateSize();
    void SetProperNumLanes();
    void ResizeCurrentPlate(bool finish);
    void GrowRefresh(const Rect& r);

    PlateCore* m_plate;
    bool m_new;
    int m_flags;
    Point m_tl, m_tr, m_br, m_bl;
    double m_minWidth;
    double m_minHeight;
};

// Drags the TLC origin line (33) or solvent front (34).
class TLCLineTracker : public OneObjectTrackingHandler {
public:
    TLCLineTracker(ZVTLCPlateObject& plate, const Point& start, int line);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;

private:
    void UpdatePos();

    ZVTLCPlateObject* m_plate;
    int m_line;
    double m_saved;
};

class PlateItemTracker : public OneObjectTrackingHandler {
public:
    PlateItemTracker(PlateCore& plate, const Point& start, int lane, int item, bool labelMode);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    bool IsCopyingItem() const { return m_copying; }
    void SetCopying(bool copying) { m_copying = copying; }

private:
    double FractionAt(const Point& point) const;

    PlateCore* m_plate;
    bool m_labelMode;
    int m_lane;
    Point m_base;
    Point m_top;
    double m_distance;
    bool m_showValue;
    bool m_copying;
    PlateItem* m_item;
};

class PlateLaneTracker : public OneObjectTrackingHandler {
public:
    PlateLaneTracker(PlateCore& plate, const Point& start, int lane);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    void SetCopying(bool copying) { m_copying = copying; }
    // Where the lane would go for the point: before the lane under it.
    int GetLaneNumber(const Point& point) const;

private:
    Point GetLanePos(const Point& point) const;

    PlateCore* m_plate;
    int m_lane;
    bool m_copying;
    Point m_base;
};

class PlateItemResizer : public OneObjectTrackingHandler {
public:
    PlateItemResizer(PlateCore& plate, const Point& start, PlateItem& item, int lane, int side);
    void OnMouseMove() override;

protected:
    void OnEndMouseMove();
    PlateCore* m_plate;
    PlateItem* m_item;
    int m_side;
    Point m_reference;
    Point m_base;
    double m_width;
    double m_height;
    double m_startDistance;
};

class TLCSpotResizer : public PlateItemResizer {
public:
    TLCSpotResizer(PlateCore& plate, const Point& start, TLCSpot& spot, int lane, int side);
    std::int16_t FinishTracking() override;
    void OnMouseMove() override;

private:
    double m_tail;
};

class GEPBandResizer : public PlateItemResizer {
public:
    GEPBandResizer(PlateCore& plate, const Point& start, GelBand& band, int lane, int side);
    std::int16_t FinishTracking() override;
};
