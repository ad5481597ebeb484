#pragma once
// A plasmid map: a ring of N base pairs with a tick at base pair 0, a centred "N bp" label,
// regions drawn as arc arrows over base-pair ranges and markers that name a position with a text
// outside the ring tethered back to it. The ring, tick, label, regions and markers belong to the
// map; none is an object of the page. Regions and markers are numbered from 2 within their map
// (the numbers the map's sub-selection holds); markers are always looked up before regions.

#include "ArrowObject.h"
#include "UndoCommand.h"
#include "ZVPlasmidMap.h"
#include "ZVTextObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZVGraphicEllipse;
class ZVPlasmidMapObject;
class ZVPlasmidMarkerObject;

inline constexpr ToolID kPlasmidMapTool = static_cast<ToolID>(36);
inline constexpr const char* kBasePairsPreference = "basePairsDefault";
inline constexpr const char* kAutoMarkRegionPreference = "autoMarkRegion";

extern template class ZVTextObjectOf<ZVPlasmidMarker>;

// A region: an arc arrow from its start (the arrow's first point) to its end (its tail).
class ZVPlasmidRegion : public ZVArrowObject, public PlasmidMapRegion {
public:
    ZVPlasmidRegion(Page* page, ZVPlasmidMapObject* map, std::int32_t number);
    ~ZVPlasmidRegion() override;

    std::int32_t Number() const { return m_number; }
    long GetStart() const { return m_start; }
    long GetEnd() const { return m_end; }
    double GetOffset() const { return m_offset; }
    ZVPlasmidMapObject* GetMap() const { return m_map; }
    const std::vector<ZVPlasmidMarkerObject*>& Markers() const { return m_markers; }
    std::vector<ZVPlasmidMarkerObject*>& Markers() { return m_markers; }
    // Each change invalidates the map; no undo (the map's operations record it).
    void SetStart(long start);
    void SetEnd(long end);
    void SetOffset(double offset);

    // Lays the arc out; with recompute it is placed at the offset and lifted off overlapping
    // regions, and its bracketing markers follow its ends.
    void Update(bool recompute, double offset);
    bool Overlaps() const;
    bool IsLassoed() const;

    // ---- PlasmidMapRegion ----
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const override { return ZVArrowObject::GetDrawSetting(id); }
    const std::vector<CaptionStyleElement>& GetTextStyles() const override;

    // ---- ZVObject ----
    void ReadZVX(const ZVXGraphicObject* node, FontConversionTable& fonts) override;
    void Delete() override;
    void GetAdjustmentPoints(bool first, bool second, std::vector<Point>& points) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;

private:
    ZVPlasmidMapObject* m_map;
    std::int32_t m_number;
    long m_start = 0;
    long m_end = 0;
    double m_offset = 0;
    std::vector<ZVPlasmidMarkerObject*> m_markers;
};

// A marker: a tag whose integer value is a base-pair position; its place is held as an offset
// from the map's centre, and a tether arrow joins its text to the ring.
class ZVPlasmidMarkerObject : public ZVTextObjectOf<ZVPlasmidMarker> {
public:
    ZVPlasmidMarkerObject(Page* page, ZVPlasmidMapObject* map, std::int32_t number);
    ~ZVPlasmidMarkerObject() override;

    std::int32_t Number() const { return m_number; }
    ZVPlasmidMapObject* GetMap() const { return m_map; }
    // The base-pair position: the integer value, 0 when the value is not an integer.
    long GetPosition() const { return m_hasValue ? m_value : 0; }
    void StorePosition(long position)
    {
        m_value = position;
        m_hasValue = true;
    }
    ZVArrowObject* Tether() const { return m_tether.get(); }
    // The label shows the position and follows it when the position changes.
    bool FollowsValue() const { return m_follows; }
    void SetFollowsValue(bool follows) { m_follows = follows; }

    // Clamps the position into 1..N, turns the marker to it, puts it at the distance outside the
    // ring (0 keeps its distance) and, with avoid, moves it out until its text overlaps no other
    // marker's. True when the overlap search moved it.
    bool SetMarkerValue(long position, bool avoid, double distance);
    bool Overlaps() const;
    bool IsLassoed() const;
    // The ring point the tether runs to.
    Rect GetParentBounds() const;
    // The text's place: the map's centre plus the positioning offset.
    void PlaceAtOffset();
    // The text's reference point, set directly (undo steps and placement).
    void MoveTo(const Point& position);
    Point GetPlace() const { return m_place; }
    void DrawMarker(CwPortBase*& port, PostScriptSink* sink) const;
    void PlaceTether() const;
    Rect GetTextRect() const { return ZVTextObjectOf::GetBoundsWithoutTags(); }

    // ---- ZVObjectTag ----
    PositioningType GetPositioning() const override { return kPositioningOffset; }
    double GetPositioningAngle() const override { return 0; }
    qk::PointTemplate3D<double> GetPositioningOffset() const override { return m_offset; }
    void SetPositioning(PositioningType) override { }
    void SetPositioningAngle(double) override { }
    void SetPositioningOffset(const qk::PointTemplate3D<double>& offset) override;
    const std::string& GetName() const override;
    ZVObject* GetOwner() const override { return m_owner; }
    void SetOwner(ZVObject* owner) override { m_owner = owner; }
    void FlippedParent(FlipType) override { }
    void TransformedParent(const qk::MatrixTemplate2D<double>&) override { }
    void TransformedParent(const qk::MatrixTemplate3D<double>&) override { }
    bool ValueMatches(const ZVObjectTag& other) const override;
    void OnValueChange(const std::string& startingText) override;

    // ---- ZVObject ----
    void Invalidate() const override;
    void UndoByObject(std::unique_ptr<UndoCommand> step) override;
    void Validate() const override;
    Rect GetBoundsWithoutTags() const override;
    void Delete() override;
    void ReadZVX(const ZVXGraphicObject* node, FontConversionTable& fonts) override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;

private:
    ZVPlasmidMapObject* m_map;
    std::int32_t m_number;
    ZVObject* m_owner = nullptr;
    long m_value = 0;
    bool m_hasValue = false;
    bool m_follows = true;
    qk::PointTemplate3D<double> m_offset;
    Point m_place;
    std::unique_ptr<ZVArrowObject> m_tether;
    mutable bool m_validating = false;
};

class ZVPlasmidMapObject : public ZVPlasmidMap {
public:
    explicit ZVPlasmidMapObject(Page* page);
    ~ZVPlasmidMapObject() override;

    void Init();

    // ---- data ----
    long GetNumberBasePairs() const { return m_basePairs; }
    double GetRingRadius() const { return m_radius; }
    const Point& GetCentre() const { return m_centre; }
    bool GetShowBasePairs() const { return m_showBasePairs; }
    ZVText* GetLabel() const override { return m_label.get(); }
    ZVGraphicEllipse* GetRing() const { return m_ring.get(); }
    ZVArrowObject* GetTick() const { return m_tick.get(); }
    const std::vector<ZVPlasmidRegion*>& Regions() const { return m_regions; }
    const std::vector<ZVPlasmidMarkerObject*>& Markers() const { return m_markers; }
    // Lists as undo steps put them back.
    void SetRegionList(const std::vector<ZVPlasmidRegion*>& regions);
    void SetMarkerList(const std::vector<ZVPlasmidMarkerObject*>& markers);
    std::int32_t NextNumber() { return ++m_lastNumber; }

    ZVPlasmidMarkerObject* GetPlasmidMarker(int number) const;
    ZVPlasmidRegion* GetRegion(int number) const;
    bool IsMarker(int number) const { return GetPlasmidMarker(number) != nullptr; }
    bool IsRegion(int number) const { return GetRegion(number) != nullptr; }
    // The point at a base-pair position, the offset a fraction of the radius outside the ring;
    // 0 lies straight above the centre and positions run clockwise.
    Point GetPointOnRing(double position, double offset) const;

    // ---- editing ----
    void SetNumberBasePairs(long n) override;
    void SetRingRadius(double r) override;
    void SetLabel(const std::string& text) override;
    void ShowBasePairs(bool show);
    ZVPlasmidRegion* AddPlasmidRegion(long start, long end, double offset) override;
    // The region given (or null) is the one the marker brackets.
    ZVPlasmidMarkerObject* AddPlasmidMarker(long position, double distance, ZVArrow* region) override;
    void DeleteMarker(ZVPlasmidMarkerObject* marker);
    void DeleteRegion(ZVPlasmidRegion* region);
    // The sub-selected markers (regions), or all of them with nothing sub-selected.
    void DeleteMarker();
    void DeleteRegion();
    void ShiftMarker(ZVPlasmidMarkerObject* marker, long position, double distance);
    void OffsetPlasmid(ZVPlasmidRegion* region, double offset);
    void ShiftPlasmid(ZVPlasmidRegion* region, long position, bool isStart, double distance);
    void ShiftPlasmid(int number, long position, bool isStart, double distance);
    void ShiftPlasmid(int number, const Point& point, bool isStart, double distance);
    void OnMouseClick(const Point& point);
    ZVObject* GetSubObjectHitObject(const Point& point) const;

    // ---- ZVPlasmidMap ----
    ZVText* GetMarker(int subIndex) const override { return GetPlasmidMarker(subIndex); }
    const std::vector<CaptionStyleElement>& GetTextStyles() const override;
    const std::vector<PlasmidMapRegion*>& GetRegions() const override { return m_regionFaces; }
    void DeleteMarker(int subIndex) override;
    void DeleteRegion(int subIndex) override;

    // ---- ZVObject ----
    bool IsSubselectable(const SubIndex& set) const override { return !set.IsNothing(); }
    bool ValidSetting(ZVXDatumID id) const override;
    void Invalidate() const override;
    void Validate() const override;
    bool WillTrack(const Point& point, int clicks, bool shift, bool option, bool command, bool control) const override;
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return true; }
    bool CanDistort() const override { return false; }
    bool IsEditableTag(const std::string& name) const override { return name == "marker"; }
    bool PreferToHitTags() const override { return true; }
    Rect GetBoundsWithoutTags() const override;
    Rect GetSubselectionBounds() const override;
    Point GetPos() const override { return m_centre; }
    void SetPos(const Point& point) override;
    bool DrawWithGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override { DrawGraphics(port, nullptr); }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        CwPortBase* none = nullptr;
        DrawGraphics(none, sink);
    }
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    bool IsSubObjectInPolygon(const CwPoly& polygon) const override;
    const SubIndex& GetSubObjectsInPolygon(const CwPoly& polygon) const override;
    void GetAdjustmentPoints(bool first, bool second, std::vector<Point>& points) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;
    int GetSubObjectHit(const Point& point) const override;
    void UpdateCursor(short& cursor, ToolID tool, const Point& point, bool shift, bool option) const override;
    void Flip(FlipType, const Point&, bool) override { }
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    void Select() override { }
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void ReadZVX(const ZVXGraphicObject* node, FontConversionTable& fonts) override;
    void AddToPage(Page& page) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    virtual void DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const;

    // The undo steps restore fields directly.
    void StoreBasePairs(long n) { m_basePairs = n < 1 ? 1 : n; }
    void StoreCentre(const Point& centre) { m_centre = centre; }

private:
    void SyncRegionFaces();
    void NoteModified() const;

    std::vector<ZVPlasmidRegion*> m_regions;
    std::vector<PlasmidMapRegion*> m_regionFaces;
    std::vector<ZVPlasmidMarkerObject*> m_markers;
    long m_basePairs = 1;
    double m_radius = 0;
    Point m_centre;
    bool m_showBasePairs = true;
    std::unique_ptr<ZVGraphicEllipse> m_ring;
    std::unique_ptr<ZVArrowObject> m_tick;
    std::unique_ptr<ZVText> m_label;
    std::int32_t m_lastNumber = 1;
    bool m_destroying = false;
};

// Hands the step to the map's undo unless its undo is disabled.
void RecordPlasmidUndo(ZVObject& object, std::unique_ptr<UndoCommand> step);

std::unique_ptr<ZVPlasmidMap> NewPlasmidMap(Page* page);
