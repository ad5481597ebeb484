#pragma once
// The mouse on plasmid maps: dragging out a new map's ring with the plasmid map tool, sliding a
// marker around the ring or moving its text, and dragging a region's ends, its distance from the
// ring or its head. Each tracker keeps the map as its one tracked object.

#include "PlasmidMap.h"
#include "ToolTrackersB.h"

TrackerHandle TrackPlasmidMapObject(Page* page, ZVPlasmidMap* map, const TrackPoint& point, int clicks, bool shift,
                                    bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackPlasmidMarkerObject(Page* page, ZVPlasmidMarker* marker, const TrackPoint& point, bool option);
TrackerHandle TrackPlasmidRegionObject(Page* page, ZVPlasmidRegion* region, const TrackPoint& point);

class PlasmidMapTracker : public OneObjectTrackingHandler {
public:
    PlasmidMapTracker(ZVPlasmidMapObject& map, const Point& start);
    std::int16_t FinishTracking() override;
    void PrepareTracking() override { }
    void OnMouseMove() override;

private:
    ZVPlasmidMapObject* m_map;
};

class PlasmidMarkerTracker : public OneObjectTrackingHandler {
public:
    enum Mode { kNothing = 0, kSlide = 1, kRadial = 2, kFree = 3 };
    PlasmidMarkerTracker(ZVPlasmidMarkerObject& marker, const Point& start, bool radial);
    std::int16_t FinishTracking() override;
    void PrepareTracking() override;
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    int GetMode() const { return m_mode; }

private:
    ZVPlasmidMarkerObject* m_marker;
    ZVPlasmidMapObject* m_map;
    bool m_radial;
    double m_leaderLength;
    int m_mode = kNothing;
};

class PlasmidRegionTracker : public OneObjectTrackingHandler {
public:
    PlasmidRegionTracker(ZVPlasmidRegion& region, const Point& start);
    std::int16_t FinishTracking() override;
    void PrepareTracking() override;
    void OnMouseMove() override;
    void ReportValue(const Point& point, const std::string& text);
    int GetPart() const { return m_part; }

private:
    ZVPlasmidRegion* m_region;
    ZVPlasmidMapObject* m_map;
    int m_part = -1;
    double m_offset = 0;
};
