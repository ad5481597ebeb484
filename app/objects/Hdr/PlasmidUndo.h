/*
 * Reverses edits to a plasmid map, its regions and its markers. The constructors receive objects
 * and flags but no old values, so a step has to be built before the edit that Perform is to take
 * back. Steps refer to maps, regions and markers by raw pointer, so whatever a step names must
 * stay alive for as long as the step can be performed.
 */
#pragma once
// The undo steps of plasmid maps. Each builds its inverse from the current state before it puts
// back what it recorded; a step that still holds a removed part when it is dropped frees it.

#include "PlasmidMap.h"
#include "UndoCommand.h"

#include <vector>

inline constexpr std::int32_t kUndoLabelPlasmidAdd = 202;
inline constexpr std::int32_t kUndoLabelPlasmidMove = 203;
inline constexpr std::int32_t kUndoLabelPlasmidSize = 205;
inline constexpr std::int32_t kUndoLabelPlasmidDelete = 207;

class UndoSetBasePairs : public UndoCommand {
public:
    explicit UndoSetBasePairs(ZVPlasmidMapObject& map);
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
    long m_basePairs;
};

class UndoSetRingRadius : public UndoCommand {
public:
    explicit UndoSetRingRadius(ZVPlasmidMapObject& map);
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
    double m_radius;
};

class UndoMovePlasmidMap : public UndoCommand {
public:
    explicit UndoMovePlasmidMap(ZVPlasmidMapObject& map);
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
    ZVObject::Point m_centre;
    double m_radius;
};

// Changing a marker's position also turns it about the ring and can rewrite a label that follows
// the value. The step therefore keeps value, offset, place and text together; putting back the
// value alone would leave the text or its place behind.
class UndoMoveMarker : public UndoCommand {
public:
    explicit UndoMoveMarker(ZVPlasmidMarkerObject& marker);
    void Perform() override;

private:
    ZVPlasmidMarkerObject* m_marker;
    long m_value;
    qk::PointTemplate3D<double> m_offset;
    ZVObject::Point m_place;
    std::string m_text;
};

// A marker's text offset alone (a label dragged off its place).
class UndoChangeMarkerOffset : public UndoCommand {
public:
    explicit UndoChangeMarkerOffset(ZVPlasmidMarkerObject& marker);
    void Perform() override;

private:
    ZVPlasmidMarkerObject* m_marker;
    qk::PointTemplate3D<double> m_offset;
};

class UndoMoveRegion : public UndoCommand {
public:
    explicit UndoMoveRegion(ZVPlasmidRegion& region);
    void Perform() override;

private:
    ZVPlasmidRegion* m_region;
    long m_start;
    long m_end;
    double m_offset;
};

// Records the list of regions and not just the one that changed, so putting it back restores the
// order as well as the membership.
class UndoAddRemovePlasmidRegion : public UndoCommand {
public:
    UndoAddRemovePlasmidRegion(ZVPlasmidMapObject& map, bool adding);
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
    std::vector<ZVPlasmidRegion*> m_regions;
    bool m_adding;
};

class UndoAddRemovePlasmidMarker : public UndoCommand {
public:
    UndoAddRemovePlasmidMarker(ZVPlasmidMapObject& map, ZVPlasmidRegion* region, bool adding);
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
    std::vector<ZVPlasmidMarkerObject*> m_markers;
    ZVPlasmidRegion* m_region;
    // A region keeps its own list of bracketing markers beside the map's list, so both are
    // recorded; restoring one alone would leave them out of step.
    std::vector<ZVPlasmidMarkerObject*> m_regionMarkers;
    bool m_adding;
};

// Holds a deleted region until performed; frees it when dropped unperformed.
class UndoDeleteRegion : public UndoCommand {
public:
    explicit UndoDeleteRegion(ZVPlasmidRegion& region);
    ~UndoDeleteRegion() override;
    void Perform() override;

private:
    ZVPlasmidRegion* m_region;
};

class UndoDeletePlasmidMarker : public UndoCommand {
public:
    explicit UndoDeletePlasmidMarker(ZVPlasmidMarkerObject& marker);
    ~UndoDeletePlasmidMarker() override;
    void Perform() override;

private:
    ZVPlasmidMarkerObject* m_marker;
    ZVPlasmidMapObject* m_map;
};

class UndoDeleteZVPlasmidMap : public UndoCommand {
public:
    explicit UndoDeleteZVPlasmidMap(ZVPlasmidMapObject& map);
    ~UndoDeleteZVPlasmidMap() override;
    void Perform() override;

private:
    ZVPlasmidMapObject* m_map;
};
