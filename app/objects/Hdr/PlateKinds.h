/*
 * Supplies two concrete plates for the shared plate code, each with its own lane, item and undo
 * classes. A plate makes its lanes and items through CreateLane and CreateItem and hands out
 * matching undo steps through its CreateUndo overrides, so the shared code can work without naming
 * the kind. A spot's position is its value, while a band holds a weight whose position depends on
 * the gel's range, so the bands have to be repositioned after the range changes. Lanes and items
 * each have two base classes, and Face() leads from one side to the other.
 */
#pragma once
// The two plate kinds: the TLC plate (spots placed by their Rf between a dashed origin line and
// a dashed solvent front) and the gel electrophoresis plate (bands placed by molecular weight
// on a logarithmic axis, a well cut into the top edge for each lane, optional lane labels and a
// scale in one of three units).

#include "NumericScale.h"
#include "ObjectDeletion.h"
#include "PlateObjects.h"

#include <map>
#include <memory>
#include <string>

class ZVText;

// ---- TLC ----

class ZVTLCPlateObject;

class TLCLane : public PlateLane, public PlateLaneBase {
public:
    TLCLane(ZVTLCPlateObject* plate, std::int32_t id);
    // A copy inserted right after the other lane, with clones of its spots.
    TLCLane(const TLCLane& other);

    // The two bases sit at different places within the object, so cross from one to the other
    // through this conversion; reinterpreting a pointer to one base as the other would give a
    // wrong address.
    PlateLane& Face() override { return *this; }
    std::int32_t GetID() const override { return LaneID(); }
    const std::vector<PlateItemBase*>& GetItems() const override { return ItemFaces(); }
    // The plate's DrawGraphicQD passes a null sink and draws through the port, so code here has to
    // test the sink before writing PostScript to it.
    void DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const override;
};

class TLCSpot : public PlateItemBase, public PlateItem {
public:
    TLCSpot(PlateLaneBase* lane, std::int32_t id);
    TLCSpot(const TLCSpot& other);

    PlateItemBase& Face() override { return *this; }
    std::int32_t GetID() const override { return ItemID(); }
    // The qualified name is needed: a plain GetCustomPict() would call this override again and
    // recurse without end.
    ZVPictDesc* GetCustomPict() const override { return PlateItem::GetCustomPict(); }
    void SetCustomPict(ZVPictDesc* picture) override { PlateItem::SetCustomPict(picture); }
    // Refuses an Rf outside 0 to 1 with an alert.
    void SetDistanceToBase(double distance) override { SetDistance(distance); }
    // SetDistanceToBase forwards here, so both names go through the same range check and a change
    // to the check belongs in this method alone.
    void SetDistance(double distance) override;
    std::unique_ptr<PlateItem> CloneItem() const override;
    void Validate() const override;
    double GetTail() const override { return m_tail; }
    // Stores the length as given. MaxTail is not applied here, so a caller that wants the tail
    // kept on the plate has to limit it first.
    void SetTail(double tail) override { m_tail = tail; }
    double GetValue() const override { return GetDistanceToBase(); }
    std::string GetValueWithUnit() const override;
    // Both ends count as valid: 0 is a spot on the origin line and 1 a spot on the solvent front.
    // A NaN fails both comparisons and is refused.
    bool IsValueValid(double value) const override { return value >= 0 && value <= 1; }
    ZVObjectTag* CreateValueTag(Page* page) override;
    std::int32_t GetUndoAddID() const override { return 262; }
    std::int32_t GetUndoDeleteID() const override { return 260; }
    // The longest tail that stays on the plate.
    double MaxTail() const;

private:
    double m_tail = 0;
};

class ZVTLCPlateObject : public PlateOf<ZVTLCPlate> {
public:
    explicit ZVTLCPlateObject(Page* page);
    ~ZVTLCPlateObject() override;

    // ---- ZVObject ----
    void DrawGraphicQD(CwPortBase*& port) const override { DrawGraphics(port, nullptr); }
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;
    bool IsHitByTool(ToolID tool, const Point& point, bool a, bool b) const override;
    int GetSubObjectHit(const Point& point) const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- plate kind ----
    void DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const;
    // Runs from corner to corner, so its length is the full width of the plate; the gel plate
    // measures between its top margin points instead.
    Point GetViewXAxis() const override { return TR() - TL(); }
    Point TopMarginLeft() const override;
    Point BottomMarginLeft() const override;
    Point TopMarginRight() const override;
    Point BottomMarginRight() const override;
    double GetTopMarginFraction() const override { return m_solventFraction; }
    double GetBottomMarginFraction() const override { return m_originFraction; }
    double GetBottomMarginDistance() const override;
    ToolID GetPlateToolID() const override { return kTLCPlateTool; }
    std::unique_ptr<PlateItem> CreateItem(PlateLaneBase* lane, std::int32_t id) override;
    std::unique_ptr<PlateLaneBase> CreateLane(std::int32_t id) override;
    void DuplicateLane(int index, int target) override;
    double GetItemScale() const override { return 5; }
    int DefaultItemCount() const override { return 5; }
    double GetMinimumLaneWidth() const override { return 200; }
    double GetMinimumHeight() const override { return 100; }
    using PlateCore::SetShowScale;
    // Declaring this name hides the SetShowScale functions inherited from PlateCore, and the
    // using-declaration above makes them visible again. Without it, a call to an inherited
    // overload through this class would not compile.
    void SetShowScale(bool show) override;
    std::unique_ptr<ZVXPlateBase> CreateZVXPlate(std::int32_t id) const override;
    std::unique_ptr<ZVXPlateItemBase> CreateZVXItem(std::int32_t id) const override;
    std::unique_ptr<UndoCommand> CreateUndoMoveObject(std::int32_t label) override;
    std::unique_ptr<UndoCommand> CreateUndoDeleteObject() override;
    std::unique_ptr<UndoCommand> CreateUndoMoveItem(PlateItem* item) override;
    std::unique_ptr<UndoCommand> CreateUndoResizeItem(PlateItem* item) override;
    void GetRange(double& low, double& high) const override
    {
        low = 0;
        high = 1;
    }
    void ReadPlateTree(const ZVXPlateBase& tree, FontConversionTable& fonts) override;

    bool GetShowOrigin() const { return m_showOrigin; }
    bool GetShowSolventFront() const { return m_showSolventFront; }
    void SetShowOrigin(bool show);
    void SetShowSolventFront(bool show);
    // No undo (undo steps and readers).
    void SetFractions(double origin, double solventFront);

private:
    bool m_showOrigin = true;
    bool m_showSolventFront = true;
    // The two margins are measured from opposite edges, the origin from the bottom and the solvent
    // front from the top. With both at 0.1 the run between the lines takes 1 - 0.1 - 0.1 = 0.8 of
    // the height, so an Rf of 0.5 lies at 0.1 + 0.5 * 0.8 = 0.5, halfway up the plate.
    double m_originFraction = 0.1;
    double m_solventFraction = 0.1;
};

// The TLC plate's own state besides its corners and border flags.
class UndoMoveTLCPlate : public UndoMovePlate {
public:
    UndoMoveTLCPlate(ZVTLCPlateObject& plate, std::int32_t label);
    void Perform() override;

private:
    bool m_showScale, m_showOrigin, m_showSolventFront;
    double m_origin, m_solventFront;
};

// Adds the tail to what the shared item step records, since the tail is a field of the spot and
// unknown to the base step.
class UndoMoveTLCSpot : public UndoMovePlateItem {
public:
    UndoMoveTLCSpot(TLCSpot& spot, std::int32_t label);
    void Perform() override;

private:
    double m_tail;
};

// ---- gel ----

class ZVGEPPlateObject;

class GEPLane : public GelLane, public PlateLaneBase {
public:
    GEPLane(ZVGEPPlateObject* plate, std::int32_t id);
    // Has to be written by hand: the label is held by a unique_ptr, which cannot be copied, so the
    // compiler would supply no copy constructor. The new lane needs a label object of its own.
    GEPLane(const GEPLane& other);
    ~GEPLane() override;

    PlateLane& Face() override { return *this; }
    std::int32_t GetID() const override { return LaneID(); }
    const std::vector<PlateItemBase*>& GetItems() const override { return ItemFaces(); }
    ZVText* GetLabel() const override { return m_label.get(); }
    void Invalidate() const override;
    void Validate() const override;
    void DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const override;

    bool GetShowLabel() const;
    void SetShowLabel(bool show);
    // Takes over a label text read from a file.
    void AdoptLabel(std::unique_ptr<ZVText> label);

private:
    // Owned by the lane, so the pointer from GetLabel is good only while the lane keeps this
    // label. It can be null, and callers of GetLabel have to allow for that.
    std::unique_ptr<ZVText> m_label;
};

class GelBand : public GEPBand, public PlateItem {
public:
    GelBand(PlateLaneBase* lane, std::int32_t id);
    GelBand(const GelBand& other);

    PlateItemBase& Face() override { return *this; }
    std::int32_t GetID() const override { return ItemID(); }
    ZVPictDesc* GetCustomPict() const override { return PlateItem::GetCustomPict(); }
    void SetCustomPict(ZVPictDesc* picture) override { PlateItem::SetCustomPict(picture); }
    void SetDistanceToBase(double distance) override { SetDistance(distance); }
    void SetDistance(double distance) override;
    // The band's molecular weight in kDa.
    void SetSize(double size) override;
    std::unique_ptr<PlateItem> CloneItem() const override;
    void Validate() const override;
    double MaxWidth() const override;
    double GetValue() const override;
    double GetLowestValue() const override;
    double GetHighestValue() const override;
    std::string GetValueWithUnit() const override;
    bool IsValueValid(double value) const override;
    // A BandMarker, one of the plate's tags.
    ZVObjectTag* CreateValueTag(Page* page) override;
    // Shows or hides the marker, when there is one.
    void ToggleShowMarker(bool show);
    std::int32_t GetUndoAddID() const override { return 268; }
    std::int32_t GetUndoDeleteID() const override { return 267; }

    std::int32_t GetBandValue() const { return m_value; }
    // No undo (readers).
    void SetBandValue(std::int32_t value) { m_value = value; }
    // The position from the weight, after the range changed.
    void RecalculateDistanceToBase();

private:
    ZVGEPPlateObject* GelPlate() const;
    // The weight as a whole number, so a fraction cannot be kept here. It is what the position is
    // worked out from when the range changes, and must be set before RecalculateDistanceToBase is
    // called.
    std::int32_t m_value = 0;
};

class ZVGEPPlateObject : public PlateOf<ZVGEPPlate> {
public:
    explicit ZVGEPPlateObject(Page* page);
    ~ZVGEPPlateObject() override;

    // ---- ZVObject ----
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;
    bool IsHitByTool(ToolID tool, const Point& point, bool a, bool b) const override;
    int GetSubObjectHit(const Point& point) const override;
    void Invalidate() const override;
    void Validate() const override;
    Rect GetBoundsWithoutTags() const override;
    CwPoly GetBoundsAsPoly() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- ZVGEPPlate ----
    ZVText* GetLaneLabelFromSubIndex(int subIndex) const override;
    int GetScaleUnit() const override { return m_unit; }
    double GetLogScaleMinimum() const override;
    double GetLogScaleMaximum() const override;
    double GetMinimum() const override { return m_start; }
    double GetMaximum() const override { return m_end; }
    const NumericScale* GetScaleByUnit(int unit) const override;

    // ---- plate kind ----
    void DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const;
    Point GetViewXAxis() const override { return TopMarginRight() - TopMarginLeft(); }
    Point TopMarginLeft() const override;
    Point BottomMarginLeft() const override;
    Point TopMarginRight() const override;
    Point BottomMarginRight() const override;
    double GetTopMarginFraction() const override { return 0.1; }
    double GetBottomMarginFraction() const override { return 0.1; }
    double GetBottomMarginDistance() const override;
    double GetDistanceOnPlateAboveLane() const override { return 0; }
    void InsertLane(PlateLaneBase* lane, int index) override;
    void RemoveLane(PlateLaneBase* lane) override;
    // Sub-indices on a gel can also name lane labels, marked by the 0x8000 bit that IsLaneLabel
    // tests, so a sub-index is not simply a lane or band number.
    int GetLaneNumFromSubIndex(int s) const override;
    int GetItemNumberFromSubIndex(int s) const override;
    ToolID GetPlateToolID() const override { return kGEPPlateTool; }
    std::unique_ptr<PlateItem> CreateItem(PlateLaneBase* lane, std::int32_t id) override;
    std::unique_ptr<PlateLaneBase> CreateLane(std::int32_t id) override;
    void DuplicateLane(int index, int target) override;
    double GetItemScale() const override { return 2; }
    int DefaultItemCount() const override { return 3; }
    double GetMinimumLaneWidth() const override { return 800; }
    double GetMinimumHeight() const override { return 1000; }
    using PlateCore::SetShowScale;
    void SetShowScale(bool show) override;
    std::unique_ptr<ZVXPlateBase> CreateZVXPlate(std::int32_t id) const override;
    std::unique_ptr<ZVXPlateItemBase> CreateZVXItem(std::int32_t id) const override;
    std::unique_ptr<UndoCommand> CreateUndoMoveObject(std::int32_t label) override;
    std::unique_ptr<UndoCommand> CreateUndoDeleteObject() override;
    std::unique_ptr<UndoCommand> CreateUndoMoveItem(PlateItem* item) override;
    std::unique_ptr<UndoCommand> CreateUndoResizeItem(PlateItem* item) override;
    void GetRange(double& low, double& high) const override;
    void ReadPlateTree(const ZVXPlateBase& tree, FontConversionTable& fonts) override;

    void SetScaleUnit(int unit);
    // Both limits have to be above zero, because the axis is logarithmic, and they must differ, or
    // the axis has no length to place bands along.
    void SetRange(double start, double end);
    void RepositionBands();
    short GetLaneLabelAngle() const { return m_labelAngle; }
    // Only stores the angle: it neither records undo nor redraws, so the caller sees to both where
    // they are wanted.
    void SetLaneLabelAngle(short angle) { m_labelAngle = angle; }
    void SetShowLaneLabels(bool show, short angle);
    bool GetShowLaneLabels() const;
    void UpdateAutoLabels();
    void DeleteLaneLabel(int lane);
    void RemoveLaneLabel(const ZVText& label);
    // The test for -1 has to be there because -1 has all its bits set and would pass the mask. For
    // example 0x8002 is a lane label, while 2 and -1 are not.
    static bool IsLaneLabel(int s) { return s != -1 && (s & 0x8000) != 0; }
    const CwPoly& BorderPoly() const;

private:
    // Being const, this can refill the polygon m_border points to but cannot replace the pointer,
    // so the polygon has to exist before the first call.
    void CalculateBorderPoly() const;
    void UpdateScales(double start, double end);

    std::unique_ptr<CwPoly> m_border;
    // Keyed by scale unit, the same numbering m_unit uses; a lookup has to allow for a unit with
    // no entry.
    std::map<int, std::unique_ptr<NumericScale>> m_scales;
    int m_unit = 1;
    short m_labelAngle = -25;
    // The default range of 10 to 1000000 spans five decades. A weight of 1000 is two decades above
    // the start and so lies 2 / 5 = 0.4 of the way along the axis from its low end.
    double m_start = 10;
    double m_end = 1000000;
};

class UndoMoveGEPBand : public UndoMovePlateItem {
public:
    UndoMoveGEPBand(GelBand& band, std::int32_t label)
        : UndoMovePlateItem(band, label)
    {
    }
};

// The gel plate's scale flag, unit and range.
class UndoChangeGEPShowScale : public UndoCommand {
public:
    // The flag and unit are passed in, but the range is not, so the plate must still have its old
    // range when the step is built.
    UndoChangeGEPShowScale(ZVGEPPlateObject& plate, bool show, int unit);
    void Perform() override;

private:
    ZVGEPPlateObject* m_plate;
    bool m_show;
    int m_unit;
    double m_start, m_end;
};

class UndoAddRemoveLaneLabel : public UndoCommand {
public:
    // Refers to the lane by raw pointer without owning it, so the lane must outlive the step.
    UndoAddRemoveLaneLabel(GEPLane& lane, bool shown);
    void Perform() override;

private:
    GEPLane* m_lane;
    bool m_shown;
};

// Brings a deleted plate back onto its page; owns it until then.
class UndoDeleteZVPlate final : public UndoDeleteWholeObject {
public:
    // The plate comes as a raw pointer although the step becomes its owner, so the caller must
    // have given up its own ownership first; two owners would free it twice.
    explicit UndoDeleteZVPlate(ZVPlateBase* plate);

private:
    void PutOnPage(Page& page, ZVObject* object) const override;
};

// The plate providers of the biological-object slot.
std::unique_ptr<ZVTLCPlate> NewTLCPlate(Page* page);
std::unique_ptr<ZVGEPPlate> NewGEPPlate(Page* page);
