#pragma once
// TLC and gel plates: a parallelogram of four corners cut into side-by-side lanes, each lane
// holding spots or bands placed at a fraction of the lane's run. The drawing-object model knows
// plates, lanes and items by the abstract classes of ZVPlateBase.h; PlateCore, PlateLaneBase and
// PlateItem hold what both plate kinds share, and the leaf classes bind them to the model's
// classes. Lanes and items are not page objects: they reach undo and redraw through their plate.
//
// Sub-object codes: 1, 2, 4, 8 the top, right, bottom and left edges; 9, 3, 6, 12 the corners
// TL, TR, BR, BL; 33 and 34 the TLC origin and solvent-front lines; from 256 up, lane number + 1
// in bits 8 to 15, item number + 1 in bits 0 to 7 and the item's side in bits 16 to 23 (1 to 8
// the resize handles, 10 the value label).

#include "CwPoly.h"
#include "UndoCommand.h"
#include "ZVColor.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVPlateBase.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NumericScale;
class SXPlateView;
class ZVPictDesc;
class ZVXPlateBase;
class ZVXPlateItemBase;

class PlateCore;
class PlateLaneBase;

inline constexpr ToolID kTLCPlateTool = static_cast<ToolID>(17);
inline constexpr ToolID kGEPPlateTool = static_cast<ToolID>(18);

inline constexpr int kPlateOriginLine = 33;
inline constexpr int kPlateSolventFront = 34;
inline constexpr int kPlateLabelSide = 10;

// A spot or band: its place on the lane, size, outline style, colour and drawn shape.
class PlateItem {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    PlateItem(PlateLaneBase* lane, std::int32_t askedID);
    // The look of the other item, on the same lane, with a new id.
    PlateItem(const PlateItem& other);
    PlateItem& operator=(const PlateItem&) = delete;
    virtual ~PlateItem();

    virtual PlateItemBase& Face() = 0;
    virtual std::unique_ptr<PlateItem> CloneItem() const = 0;
    virtual void Invalidate() const;
    virtual void Validate() const;
    virtual void DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const;
    virtual double GetTail() const { return 0; }
    virtual void SetTail(double) { }
    virtual double MaxWidth() const;
    virtual void SetDistance(double distance);
    virtual double GetValue() const = 0;
    virtual double GetLowestValue() const { return 0; }
    virtual double GetHighestValue() const { return 1; }
    virtual std::string GetValueWithUnit() const = 0;
    virtual bool IsValueValid(double value) const = 0;
    virtual std::int32_t GetUndoAddID() const = 0;
    virtual std::int32_t GetUndoDeleteID() const = 0;
    // A new value label on the page, registered as a tag of the plate; none by default.
    virtual ZVObjectTag* CreateValueTag(Page*) { return nullptr; }
    // Writes the value into the label and places it by the item.
    virtual void FormatValueTag() const;
    void PositionValueTag(const Point& base) const;

    std::int32_t ItemID() const { return m_id; }
    ZVObjectTag* GetValueLabel() const { return m_valueLabel; }
    void SetValueLabel(ZVObjectTag* label) { m_valueLabel = label; }
    PlateLaneBase* GetLane() const { return m_lane; }
    void SetLane(PlateLaneBase* lane) { m_lane = lane; }
    PlateCore* GetPlate() const;
    double GetDistanceToBase() const { return m_distance; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    double GetSpacing() const { return m_spacing; }
    bool IsBold() const { return m_bold; }
    bool IsDashed() const { return m_dashed; }
    bool IsFilled() const { return m_filled; }
    bool IsVisible() const { return m_visible; }
    bool GetShowValue() const { return m_showValue; }
    bool HasOwnColor() const { return m_color.has_value(); }
    ZVColor GetColor() const;

    // No undo: callers record the plate's resize step.
    void SetWidth(double width);
    void SetHeight(double height);
    void SetBold(bool bold);
    void SetDashed(bool dashed);
    void SetSpacing(double spacing);
    void SetFilled(bool filled);
    void SetColor(const ZVColor& color);
    void SetVisible(bool visible);
    // Only the flag (the value label is drawn by the item kind that has one).
    void SetShowValue(bool show);
    void Delete();
    // The picture drawn in place of the shape, owned by the item; null removes it. With undo.
    ZVPictDesc* GetCustomPict() const { return m_customPict.get(); }
    void SetCustomPict(ZVPictDesc* picture);

    // The drawn shape after validation, or null.
    const ZVObject* GetDisplay() const;
    // After validation, the custom picture when there is one, else the drawn shape.
    const ZVObject* GetCustomPictOrDisplay() const;
    Point GetItemCenter() const;
    Point GetItemCenter(const Point& base) const;
    Point GetActualCenter() const;
    double MaxHeight() const;
    double GetActualWidth() const;
    double GetActualHeight() const;
    double DistanceFromBottomToBase(const Point& base) const;
    double DistanceFromTopToBase(const Point& base) const;
    double GetItemAngle(const Point& centre, const Point& point, const Point& foot, const Point& base,
                        double tolerance) const;

    // The number a value label's text holds, as text: "Rf = 0.45" and "0.45 cm" give "0.45".
    static std::string GetValString(const std::string& text, char decimal = '.');

protected:
    // Stores without undo (the item kinds decide when undo is recorded).
    void StoreDistance(double distance) { m_distance = distance; }
    bool IsItemValid() const { return m_valid; }
    void SetItemValid(bool valid) const { m_valid = valid; }
    // The custom picture takes the drawn shape's frame (before the shape is turned with the plate)
    // and the plate's angle.
    void FrameCustomPict(double angle) const;
    mutable std::unique_ptr<ZVObject> m_display;

private:
    friend class UndoChangeItemDisplay;
    friend class UndoColorPlateItem;

    PlateLaneBase* m_lane;
    std::int32_t m_id;
    ZVObjectTag* m_valueLabel = nullptr;
    double m_distance = 0.15;
    mutable bool m_valid = false;
    double m_width = 0;
    double m_height = 0;
    double m_spacing = 0;
    bool m_bold = false;
    bool m_dashed = false;
    bool m_filled = true;
    std::optional<ZVColor> m_color;
    bool m_visible = true;
    bool m_showValue = false;
    std::unique_ptr<ZVPictDesc> m_customPict;
};

// A lane: its items in order, visibility, and the plate it belongs to.
class PlateLaneBase {
public:
    using Point = qk::PointTemplate3D<double>;

    PlateLaneBase(PlateCore* plate, std::int32_t askedID);
    PlateLaneBase& operator=(const PlateLaneBase&) = delete;
    virtual ~PlateLaneBase();

    virtual PlateLane& Face() = 0;
    virtual void Invalidate() const;
    virtual void Validate() const;
    virtual void DrawGraphics(CwPortBase*& port, PostScriptSink* sink, const Point& base) const;
    virtual void SetVisible(bool visible);

    std::int32_t LaneID() const { return m_id; }
    PlateCore* GetPlate() const { return m_plate; }
    bool IsVisible() const { return m_visible; }
    const std::vector<PlateItem*>& Items() const { return m_items; }
    // The model's view of the items.
    const std::vector<PlateItemBase*>& ItemFaces() const { return m_faces; }
    Point GetBasePoint() const;

    // Takes the item over; records undo.
    void AddItem(PlateItem* item);
    void RemoveItem(PlateItem* item);
    void SortItems();
    // Replaces the vector without undo or invalidation (undo steps).
    void SetItemVector(std::vector<PlateItem*> items);

protected:
    // The copy of another lane of the same plate: inserted after it with clones of its items.
    PlateLaneBase(const PlateLaneBase& other);
    // Called by the copy constructor's leaf once the face exists.
    void CopyItemsFrom(const PlateLaneBase& other);
    bool IsLaneValid() const { return m_valid; }
    void SetLaneValid(bool valid) const { m_valid = valid; }

private:
    void Sync();

    std::int32_t m_id;
    std::vector<PlateItem*> m_items;
    std::vector<PlateItemBase*> m_faces;
    bool m_visible = true;
    mutable bool m_valid = false;
    PlateCore* m_plate;
};

// What both plate kinds share: corners, lanes, flags, the scale view, the layout of lanes and
// items, hit tests, moves and transforms, deletion, and the common part of the exchange tree.
class PlateCore {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    PlateCore();
    PlateCore(const PlateCore&) = delete;
    PlateCore& operator=(const PlateCore&) = delete;
    virtual ~PlateCore();

    virtual ZVPlateBase& Plate() = 0;
    const ZVPlateBase& Plate() const { return const_cast<PlateCore*>(this)->Plate(); }

    // ---- what the plate kind decides ----
    virtual Point TopMarginLeft() const = 0;
    virtual Point BottomMarginLeft() const = 0;
    virtual Point TopMarginRight() const = 0;
    virtual Point BottomMarginRight() const = 0;
    virtual double GetTopMarginFraction() const = 0;
    virtual double GetBottomMarginFraction() const = 0;
    virtual double GetBottomMarginDistance() const = 0;
    virtual double GetDistanceOnPlateAboveLane() const;
    virtual double GetDistanceOnPlateBelowLane() const;
    virtual ToolID GetPlateToolID() const = 0;
    virtual std::unique_ptr<PlateItem> CreateItem(PlateLaneBase* lane, std::int32_t id) = 0;
    virtual std::unique_ptr<PlateLaneBase> CreateLane(std::int32_t id) = 0;
    virtual void DuplicateLane(int index, int target) = 0;
    virtual double GetItemScale() const = 0;
    virtual int DefaultItemCount() const = 0;
    virtual double GetMinimumLaneWidth() const = 0;
    virtual double GetMinimumHeight() const = 0;
    virtual std::unique_ptr<ZVXPlateBase> CreateZVXPlate(std::int32_t id) const = 0;
    virtual std::unique_ptr<ZVXPlateItemBase> CreateZVXItem(std::int32_t id) const = 0;
    virtual std::unique_ptr<UndoCommand> CreateUndoMoveObject(std::int32_t label) = 0;
    virtual std::unique_ptr<UndoCommand> CreateUndoDeleteObject() = 0;
    virtual std::unique_ptr<UndoCommand> CreateUndoMoveItem(PlateItem* item) = 0;
    virtual std::unique_ptr<UndoCommand> CreateUndoResizeItem(PlateItem* item) = 0;
    virtual void SetShowScale(bool show);
    // Reads the plate kind's own part of the tree (lanes, items, flags).
    virtual void ReadPlateTree(const ZVXPlateBase& tree, FontConversionTable& fonts) = 0;

    // ---- sub-object codes ----
    virtual int GetLaneNumFromSubIndex(int s) const;
    virtual int GetItemNumberFromSubIndex(int s) const;
    virtual int GetItemSideFromSubIndex(int s) const;
    virtual bool IsHittingMarker(int s) const;
    virtual const ZVObject* GetDisplayObjectFromSubIndex(int s) const;
    PlateLaneBase* LaneFromSubIndex(int s) const;
    PlateItem* ItemFromSubIndex(int s) const;
    bool IsPlateItem(const SubIndex& set) const;

    // ---- geometry ----
    const Point& TL() const { return m_tl; }
    const Point& TR() const { return m_tr; }
    const Point& BR() const { return m_br; }
    const Point& BL() const { return m_bl; }
    // Sets the four corners without undo (readers and placement).
    void SetCorners(const Point& tl, const Point& tr, const Point& br, const Point& bl);
    Point XNormalized() const;
    Point YNormalized() const;
    double PlateAngle() const;
    Point GetLaneVector() const;
    Point GetPlateBorder() const;
    Point LaneDelta() const;
    Point GetLaneBase(int lane) const;
    CwPoly GetLanePoly(int lane) const;
    double GetMinimumWidth() const;
    CwPoly PlatePoly() const;

    // ---- lanes ----
    const std::vector<PlateLaneBase*>& Lanes() const { return m_lanes; }
    const std::vector<PlateLane*>& LaneFaces() const { return m_laneFaces; }
    int GetLaneNum(const PlateLaneBase* lane) const;
    virtual void InsertLane(PlateLaneBase* lane, int index);
    virtual void RemoveLane(PlateLaneBase* lane);
    void MoveLanes(int from, int to);
    void SetLanes(const std::vector<PlateLaneBase*>& lanes);
    // A new lane at the end, with the given number of default items; no undo.
    PlateLaneBase* AppendLane(int items);

    // ---- flags ----
    bool GetShowBorders() const { return m_showBorders; }
    bool GetTransparent() const { return m_transparent; }
    bool GetShowScale() const { return m_showScale; }
    void SetShowBorders(bool show);
    void SetTransparent(bool transparent);
    void SetShowScale(bool show, const NumericScale* scale, bool flag, double value, bool rightLabelled, int d,
                      int minorTicks, bool outer, bool inner);
    SXPlateView* GetScaleView() const { return m_view.get(); }

    // ---- editing ----
    void ConstraintMinimumSize();
    void TransformPlateOnly(const qk::MatrixTemplate3D<double>& m);
    bool OnMouseClick(int s, const Point& point, bool add);
    std::int32_t PlateMaxID() const;
    PlateItem* ItemForTag(const ZVObjectTag* tag) const;

    // ---- the ZVObject operations both kinds share ----
    int HitTest(const Point& point) const;
    bool NearPlate(const Point& point) const;
    bool PlateInPolygon(const CwPoly& polygon) const;
    bool PlateWillTrack(const Point& point, int clicks) const;
    void PlateCursor(short& cursor, ToolID tool, const Point& point, bool dragging) const;
    void PlateHighlight(const ObjectHighlighterBase& highlighter) const;
    void PlateLassoHighlight(const ObjectHighlighterBase& highlighter) const;
    void HighlightLane(const ObjectHighlighterBase& highlighter, int lane) const;
    Rect PlateBoundsWithoutTags() const;
    Rect PlateSubselectionBounds() const;
    void PlateSetPos(const Point& position);
    void PlateFlip(FlipType type, const Point& centre);
    void PlateTransform(const qk::MatrixTemplate3D<double>& m);
    void PlateDelete();
    void PlateSetColor(const ZVColor& color);
    std::set<ZVColor> PlateColorSet() const;
    void InvalidateLanes() const;
    void ValidateLanes() const;
    // The common node; the plate kind adds its lanes and items.
    std::unique_ptr<ZVXPlateBase> WritePlate(const ZvSelection& selection, std::int32_t& nextID) const;
    void SetPlateItemProperties(ZVXPlateItemBase& node, const PlateItem& item, const ZvSelection& selection,
                                std::int32_t& nextID) const;
    // Reads an item's common attributes.
    void ReadItemProperties(const ZVXPlateItemBase& node, PlateItem& item) const;
    void ReadCommon(const ZVXPlateBase& tree);

protected:
    // Lanes may be listed before their plate is whole.
    void DeleteLanes();

private:
    void SyncLanes();

    std::unique_ptr<SXPlateView> m_view;
    std::vector<PlateLaneBase*> m_lanes;
    std::vector<PlateLane*> m_laneFaces;
    Point m_tl, m_tr, m_br, m_bl;
    bool m_showBorders = true;
    bool m_transparent = false;
    bool m_showScale = false;
};

// Binds the shared plate to one of the model's plate classes.
template <class Kind>
class PlateOf : public Kind, public PlateCore {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    explicit PlateOf(Page* page)
        : Kind(page)
    {
        // The colour the object reports becomes the plate's own.
        Kind::SetColor(Kind::GetColor());
    }

    ZVPlateBase& Plate() override { return *this; }
    // Both the model's plate and the shared plate ask these of the plate kind.
    Point TopMarginLeft() const override = 0;
    Point BottomMarginLeft() const override = 0;
    Point TopMarginRight() const override = 0;

    // ---- ZVPlateBase ----
    std::int32_t MaxID() const override { return PlateMaxID(); }
    const std::vector<PlateLane*>& GetLanes() const override { return LaneFaces(); }
    PlateItemBase* GetItemForTag(const ZVObjectTag& tag) const override
    {
        PlateItem* item = ItemForTag(&tag);
        return item ? &item->Face() : nullptr;
    }
    bool IsLegalDistance(const std::string& text, double& value) const override
    {
        const std::string number = PlateItem::GetValString(text);
        if (number.empty())
            return false;
        value = std::stod(number);
        return true;
    }

    // ---- ZVObject ----
    bool IsSubselectable(const SubIndex& set) const override { return !set.IsNothing(); }
    bool ValidSetting(ZVXDatumID id) const override;
    void Invalidate() const override
    {
        if (!Kind::IsValid())
            return;
        InvalidateLanes();
        Kind::Invalidate();
    }
    void Validate() const override
    {
        if (Kind::IsValid())
            return;
        ValidateLanes();
        Kind::Validate();
    }
    bool WillTrack(const Point& point, int clicks, bool, bool, bool, bool) const override
    {
        return PlateWillTrack(point, clicks);
    }
    bool PreferToHitTags() const override { return true; }
    void HideTag(ZVObjectTag* tag) override
    {
        if (!tag)
            return;
        if (PlateItem* item = ItemForTag(tag))
            item->SetShowValue(false);
        else
            tag->SetVisible(false);
    }
    void RemoveTag(ZVObjectTag* tag) override
    {
        if (!tag)
            return;
        if (PlateItem* item = ItemForTag(tag)) {
            item->SetShowValue(false);
            item->SetValueLabel(nullptr);
        }
        Kind::RemoveTag(tag);
    }
    Point GetTagBasisPos(ZVObjectTag* tag) override
    {
        const PlateItem* item = ItemForTag(tag);
        return item ? item->GetItemCenter() : GetPos();
    }
    bool IsEditableTag(const std::string& name) const override { return name == "rf" || name == "marker"; }
    bool IsLegalTagText(const std::string& name, const std::string& text) const override
    {
        double value = 0;
        return (name != "rf" && name != "marker") || IsLegalDistance(text, value);
    }
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override;
    Rect GetBoundsWithoutTags() const override { return PlateBoundsWithoutTags(); }
    Rect GetSubselectionBounds() const override { return PlateSubselectionBounds(); }
    Point GetPos() const override { return (TL() + BR()) * 0.5; }
    void SetPos(const Point& position) override { PlateSetPos(position); }
    bool DrawWithGraphic() const override { return true; }
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override
    {
        PlateLassoHighlight(highlighter);
    }
    void Delete() override { PlateDelete(); }
    bool Near(const Point& point) const override { return NearPlate(point); }
    bool IsInPolygon(const CwPoly& polygon) const override { return PlateInPolygon(polygon); }
    bool IsHitByTool(ToolID tool, const Point&, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override { return HitTest(point); }
    void UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool dragging) const override
    {
        PlateCursor(cursor, tool, point, dragging);
    }
    void Flip(FlipType type, const Point& centre, bool depth) override
    {
        PlateFlip(type, centre);
        Kind::Flip(type, centre, depth);
    }
    void Transform(const qk::MatrixTemplate2D<double>& m) override { Transform(qk::GetMatrix3D(m)); }
    void Transform(const qk::MatrixTemplate3D<double>& m) override
    {
        PlateTransform(m);
        Kind::Transform(m);
    }
    std::set<ZVColor> GetSelectedColorSet() const override { return PlateColorSet(); }
    void SetColor(const ZVColor& color) override { PlateSetColor(color); }
    // The plate's own colour, without its items'.
    void SetOwnColor(const ZVColor& color) { Kind::SetColor(color); }
    std::set<ZVColor> OwnColorSet() const { return Kind::GetSelectedColorSet(); }
    void Select() override { }
    void SetPaletteTool() const override;
    CwPoly GetBoundsAsPoly() const override { return PlatePoly(); }
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override { PlateHighlight(highlighter); }

    Rect GetViewRect() const override;
    Point GetViewOrigin() const override { return TopMarginLeft(); }
    Point GetViewYAxis() const override { return BottomMarginLeft() - TopMarginLeft(); }
};

// ---- undo steps shared by both kinds ----

// The plate's corners and border flags, captured at construction.
class UndoMovePlate : public UndoCommand {
public:
    UndoMovePlate(PlateCore& plate, std::int32_t label);
    void Perform() override;

protected:
    PlateCore& Plate() const { return *m_plate; }

private:
    PlateCore* m_plate;
    qk::PointTemplate3D<double> m_tl, m_tr, m_br, m_bl;
    bool m_showBorders;
    bool m_transparent;
};

class UndoAddRemoveLane : public UndoCommand {
public:
    UndoAddRemoveLane(PlateCore& plate, PlateLaneBase* lane, bool adding);
    ~UndoAddRemoveLane() override;
    void Perform() override;

private:
    PlateCore* m_plate;
    std::vector<PlateLaneBase*> m_lanes;
    PlateLaneBase* m_lane;
    bool m_adding;
};

class UndoMoveLanes : public UndoCommand {
public:
    UndoMoveLanes(PlateCore& plate, int from, int to);
    void Perform() override;

private:
    PlateCore* m_plate;
    int m_from;
    int m_to;
};

class UndoChangeShowScale : public UndoCommand {
public:
    explicit UndoChangeShowScale(PlateCore& plate);
    void Perform() override;

private:
    PlateCore* m_plate;
    bool m_show;
};

class UndoAddRemoveItem : public UndoCommand {
public:
    UndoAddRemoveItem(PlateLaneBase& lane, PlateItem* item, bool adding);
    ~UndoAddRemoveItem() override;
    void Perform() override;

private:
    PlateLaneBase* m_lane;
    std::vector<PlateItem*> m_items;
    PlateItem* m_item;
    bool m_adding;
};

class UndoSortItems : public UndoCommand {
public:
    explicit UndoSortItems(PlateLaneBase& lane);
    void Perform() override;

private:
    PlateLaneBase* m_lane;
    std::vector<PlateItem*> m_items;
};

class UndoChangeItemDisplay : public UndoCommand {
public:
    explicit UndoChangeItemDisplay(PlateItem& item);
    void Perform() override;

private:
    PlateItem* m_item;
    double m_spacing;
    bool m_bold, m_dashed, m_filled;
};

class UndoColorPlateItem : public UndoCommand {
public:
    explicit UndoColorPlateItem(PlateItem& item);
    void Perform() override;

private:
    PlateItem* m_item;
    ZVColor m_color;
};

// The item's previous custom picture (owned until the step is performed).
class UndoPlateCustomPict : public UndoCommand {
public:
    UndoPlateCustomPict(PlateItem& item, std::unique_ptr<ZVPictDesc> previous);
    ~UndoPlateCustomPict() override;
    void Perform() override;

private:
    PlateItem* m_item;
    std::unique_ptr<ZVPictDesc> m_picture;
};

class UndoShowItemValue : public UndoCommand {
public:
    explicit UndoShowItemValue(PlateItem& item);
    void Perform() override;

private:
    PlateItem* m_item;
    bool m_show;
};

// An item's position and size (and a spot's tail), captured at construction.
class UndoMovePlateItem : public UndoCommand {
public:
    UndoMovePlateItem(PlateItem& item, std::int32_t label);
    void Perform() override;

protected:
    PlateItem& Item() const { return *m_item; }

private:
    PlateItem* m_item;
    double m_distance;
    double m_width;
    double m_height;
};

// The document of a plate part, or null.
CwDocument* PlateDocument(const PlateCore* plate);
// Hands the step to the plate's undo unless its undo is disabled.
void RecordPlateUndo(PlateCore& plate, std::unique_ptr<UndoCommand> step);
bool PlateUndoDisabled(const PlateCore& plate);

extern template class PlateOf<ZVTLCPlate>;
extern template class PlateOf<ZVGEPPlate>;
