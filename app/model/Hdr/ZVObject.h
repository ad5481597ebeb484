#pragma once
// The root of every object that lives on a page: atoms, bonds, texts, curves, brackets,
// symbols, graphics, pictures, groups, tables, plates and the rest. It carries what all of
// them share: identity in the document, place in the page's drawing order, page and scale,
// parent and group, what of it is lassoed, visibility, validity, tags, annotations and the
// chemical-property texts that show its properties; its virtual operations are the interface
// through which the page, tools, selections, undo and the file readers and writers handle any
// object.
//
// Coordinates are document units (doubles, kScreenScale to the point); rectangles are top,
// left, bottom, right.

#include "ZVObjectSet.h"
#include "ZVVariant.h"

#include "ZVXDatumID.h"
#include "ZVXObject.h"

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

class AnalysisError;
class CwPoly;
class CwPortBase;
class DocScale;
class FontConversionTable;
class ObjectHighlighterBase;
class Page;
class PostScriptSink;
class UndoCommand;
class ZVChemicalProperty;
class ZVFragment;
class ZVGroup;
class ZVGroupLikeThing;
class ZVObjectTag;
class ZVText;
class ZVXGraphicObject;
class ZvSelection;

// The editing tools by number (the tools' own subsystem names them).
enum ToolID : std::int32_t;
// How an object is flipped (the tools' own subsystem names the kinds).
enum FlipType : std::int32_t;

// While non-zero, changed objects neither report their changed areas to the page nor draw.
extern std::int16_t gDeferUpdate;
// While set, transforms with a scaling matrix also scale size settings and atom labels.
extern bool gScaleAtomLabelsAndSettings;

// Whether the process-wide tip window (the one pop-up tip an object shows) is showing.
bool IsPopupTipShowing();

// A set of sub-object numbers of one object with an "all" mark (the whole object). What a
// number denotes is up to each kind of object.
class SubIndex {
public:
    SubIndex() = default;  // nothing
    // -1 is the whole object; any other number that sub-object alone.
    SubIndex(int n);
    SubIndex(const SubIndex&) = default;
    SubIndex& operator=(const SubIndex&) = default;
    virtual ~SubIndex() = default;

    // -1 clears the numbers and marks the whole object; any other number is added.
    void Insert(int n);
    // Joins the other's mark; an "all" result drops the numbers, else the other's numbers are
    // added.
    void Insert(const SubIndex& other);
    // When either is "all", everything goes; else the other's numbers are removed.
    void Erase(const SubIndex& other);
    void Clear();

    const std::set<int>& Numbers() const { return m_numbers; }
    bool IsAll() const { return m_all; }
    bool HasNumbers() const { return !m_numbers.empty(); }
    // Neither numbers nor the whole object.
    bool IsNothing() const { return !m_all && m_numbers.empty(); }
    void RemoveNumber(int n) { m_numbers.erase(n); }

private:
    std::set<int> m_numbers;
    bool m_all = false;
};

// One drawing-order index.
class ObjectIndex {
public:
    ObjectIndex() = default;
    explicit ObjectIndex(std::int32_t value)
        : m_value(value)
    {
    }
    ObjectIndex(const ObjectIndex&) = default;
    ObjectIndex& operator=(const ObjectIndex&) = default;
    virtual ~ObjectIndex() = default;

    std::int32_t Get() const { return m_value; }

private:
    std::int32_t m_value = 0;
};

class ZVObject;

// An object with one sub-object number (-1: none, or the whole object).
class ZVSubobjectRef {
public:
    ZVSubobjectRef() = default;
    ZVSubobjectRef(const ZVSubobjectRef&) = default;
    ZVSubobjectRef& operator=(const ZVSubobjectRef&) = default;
    virtual ~ZVSubobjectRef() = default;

    // The object, with the sub-object number its hit gives (-1 for a null object).
    ZVSubobjectRef& operator=(ZVObject* object);
    // Whether the reference names the object and the part of it now under the pointer.
    bool IsSame(const ZVObject* object) const;

    ZVObject* object = nullptr;
    int subIndex = -1;
};

// Drawing order: by index, a null object counting as -1. Objects of equal index (which a page
// never issues) are told apart by address so that a set never drops one of them.
struct ZVless {
    bool operator()(const ZVObject* a, const ZVObject* b) const;
};

// Whether the object is exactly an atom or a bond, most of what a page holds: neither holds other
// objects or is any other kind, so walks looking for other kinds pass it without a cast.
bool IsPlainAtomOrBond(const ZVObject* object);

// The object as an atom or a bond (T, the other being Other). Sets hold mostly plain atoms and
// bonds: their exact types answer without the cast's walk of the class tree, which is left for
// the others.
template <class T, class Other>
T* AtomOrBondOfKind(ZVObject* object);

// Node-based; a page allocates its own from a pool so that large pages stay compact in memory.
using ZVOrderedObjects = std::pmr::set<ZVObject*, ZVless>;

class ZVObject {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    // Made on a page (which may be null) but not yet on it: that is Page::AddObject.
    explicit ZVObject(Page* page);
    ZVObject(const ZVObject&) = delete;
    ZVObject& operator=(const ZVObject&) = delete;
    // Leaves its group, deletes its tags, and leaves its page's registry and id map; a cell
    // page marked to die with its last object goes with it. Page::RemoveObject must come first.
    virtual ~ZVObject();

    // ---- virtual operations, in the order of the interface ----

    // Lassoes or unlassoes the whole object (dropping any sub-selection).
    virtual void SetLassoed(bool lassoed);
    // Lassoes or unlassoes sub-objects; the whole object when they are not sub-selectable.
    virtual void SetLassoed(const SubIndex& parts, bool lassoed);
    virtual bool IsSubselectable(const SubIndex&) const { return false; }
    // Records one undo step (250) when the flag changes; hiding unlassoes.
    virtual void SetVisible(bool visible);
    // No undo.
    virtual void SetTemporarilyInvisible(bool invisible);
    virtual ZVGroupLikeThing* GetGroup(bool flag) const;
    virtual ZVGroupLikeThing* GetIntegralGroup() const;
    virtual void SetGroupWithUndo(ZVGroupLikeThing* group);
    // The object's own value of a drawing setting, else its page's (an empty value without one).
    virtual const ZVVariant& GetDrawSetting(ZVXDatumID id) const;
    // Keeps an own value only where it differs from the document's: a value equal to the
    // document's removes the own one. Records UndoSetDrawSetting (UndoColorObject for the colour)
    // and invalidates; a setting the object does not take is ignored.
    virtual void SetDrawSetting(ZVXDatumID id, const ZVVariant& value);
    // Whether the object takes the setting; the base takes only the colour.
    virtual bool ValidSetting(ZVXDatumID id) const;
    virtual const SubIndex& GetSubIndexesOfHit() const { return m_subIndexOfHit; }
    // -1 when nothing or the whole object is hit, else the smallest number hit.
    virtual int GetSubIndexOfHit() const;
    virtual void SetSubIndexOfHit(const SubIndex& hit) { m_subIndexOfHit = hit; }
    virtual bool IsSubObjectLassoed(int n) const;
    // The pointer entered the object: hover feedback, the assignment flag and the tip.
    virtual void OnEnter(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c);
    // The pointer left it: highlights and flags erased, the tip closed, no part under the pointer.
    virtual void OnExit(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c);
    // Appends the messages of the object's highlighted errors.
    virtual void GetTipStrings(std::vector<std::string>& lines) const;
    // Clears the valid flag and spreads to tags, dependent geometry and constraints, attached
    // arrows and the group; returns at once when already invalid.
    virtual void Invalidate() const;
    // Sets the valid flag and adds the object's pixel bounds to the document's area to redraw;
    // returns at once when already valid.
    virtual void Validate() const;
    virtual bool WillDraw() const { return m_visible && !m_temporarilyInvisible; }
    virtual const SubIndex& GetSelectedSet() const { return m_selectedSet; }
    virtual SubIndex& GetSelectedSet() { return m_selectedSet; }
    virtual int GetNumSubselected() const { return static_cast<int>(m_selectedSet.Numbers().size()); }
    virtual void ClearSelected();
    virtual void AddSelected(int n);
    virtual void RemoveSelected(int n);
    virtual bool WillTrack(const Point&, int, bool, bool, bool, bool) const { return false; }
    virtual Point SnapWhenDragging(const Point&) const { return {}; }
    virtual void UpdateOnMove(const ZvSelection&) { }
    // True exactly when no sub-object number is lassoed.
    virtual bool CanCopy() const;
    virtual bool CanFlip() const;
    virtual bool CanRotate() const;
    virtual bool CanScale() const;
    virtual bool CanDistort() const { return CanScale(); }
    virtual bool CanBeFlattened() const { return false; }
    // Attaches a tag of the kind (null: none). With add the tag joins the others; otherwise it
    // replaces the first tag of that kind, which the undo step keeps (or which is deleted when
    // undo is not recorded).
    virtual void SetTag(const std::string& kind, ZVObjectTag* tag, bool add);
    virtual void HideTag(ZVObjectTag*) { }
    // Detaches a tag; the undo step then owns it, or it is deleted when undo is not recorded.
    virtual void RemoveTag(ZVObjectTag* tag);
    // Where a tag of the width goes: beside the bounds in the given angle, or in the widest free
    // direction round the position left by the angles and the texts already placed.
    virtual Rect GetTagRect(const std::string& text, double width, double* angle, std::vector<double>* angles,
                            std::vector<ZVText*>* placed) const;
    // The rectangle of the width, one cap height plus two points high, five points outside the
    // rectangle in the direction theta (y down).
    virtual Rect GetTagRect(double width, const Rect& rect, double theta) const;
    virtual Point GetTagBasisPos(ZVObjectTag*) { return GetPos(); }
    virtual bool IsLegalTagText(const std::string&, const std::string&) const { return true; }
    virtual bool IsEditableTag(const std::string&) const { return false; }
    virtual bool PreferToHitTags() const { return false; }
    // Reads the common attributes of an exchange object: visibility, the warnings switch and the
    // drawing settings the object takes, stored as its own without comparison or undo.
    virtual void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts);
    // Without undo. An object that cannot be in a fragment joins the nearest enclosing group
    // that is not a fragment.
    virtual void SetGroup(ZVGroupLikeThing* group);
    virtual bool CanBeInFragment() const { return false; }
    virtual double GetPropBondSpacing() const;
    // The page redraws the object's area.
    virtual void ModifiedBounds() const;
    // Hands an undo step to the top-most parent, else to the document; a step of an object
    // without a page, or off its page while no undo is replayed, is dropped.
    virtual void UndoByObject(std::unique_ptr<UndoCommand> step);
    // GetBoundsWithoutTags united with the bounds of every tag that will draw.
    virtual Rect GetBounds() const;
    virtual Rect GetBoundsWithoutTags() const = 0;
    virtual Rect GetSubselectionBounds() const { return GetBounds(); }
    virtual Point GetPos() const = 0;
    virtual void SetPos(const Point& position) = 0;
    // The tolerance square round the position (the page's scale), one unit wider right and down.
    virtual CwPoly GetPickRegion() const;
    virtual bool DrawWithGraphic() const { return false; }
    // Visible with at least one visible tag.
    virtual bool DrawWithNonGraphic() const;
    // The graphic pass goes to the port and the sink, the non-graphic pass (text) to the sink
    // only when it asks for non-graphic PostScript. Nothing while updates are deferred or the
    // object is hidden.
    virtual void Draw(CwPortBase*& port, PostScriptSink* sink) const;
    virtual void DrawGraphicQD(CwPortBase*&) const { }
    virtual void DrawNonGraphicQD(CwPortBase*& port) const;
    virtual void DrawGraphicPS(PostScriptSink*) const { }
    virtual void DrawNonGraphicPS(PostScriptSink* sink) const;
    virtual void DrawAssignmentFlag(const ObjectHighlighterBase& highlighter, const std::set<ZVObjectTag*>& tags) const;
    // Circles at the adjustment points; true when there were any.
    virtual bool DrawAdjustmentPoints(const ObjectHighlighterBase& highlighter, bool a, bool b) const;
    // The hit boxes and frame of a lassoed object.
    virtual void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const;
    virtual void Delete() = 0;
    virtual void RemoveFromPage() = 0;
    virtual bool Near(const Point&) const = 0;
    // The polygon holds the position.
    virtual bool IsInPolygon(const CwPoly& polygon) const;
    virtual bool IsSubObjectInPolygon(const CwPoly&) const { return false; }
    virtual const SubIndex& GetSubObjectsInPolygon(const CwPoly&) const { return m_selectedSet; }
    // Adjustment points when there are any, else the highlight of the parent chain.
    virtual void OnHover(const ObjectHighlighterBase& highlighter, bool a, bool b, bool c) const;
    // Redraws the window area the object's highlighting may cover.
    virtual void InvalidateHighlighting();
    virtual void HighlightError(const ObjectHighlighterBase&) const { }
    virtual void GetAdjustmentPoints(bool, bool, std::vector<Point>&) const { }
    // Some adjustment point lies strictly within the tolerance of the point on both axes.
    virtual bool IsHittingAdjustmentPoint(const Point& point, bool a, bool b) const;
    virtual bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const = 0;
    virtual int GetSubObjectHit(const Point&) const { return -1; }
    virtual void UpdateCursor(short&, ToolID, const Point&, bool, bool) const { }
    // Tells every tag that its owner flipped and files the object as changed on its page.
    virtual void Flip(FlipType type, const Point& centre, bool);
    virtual void Flatten() { }
    virtual void Transform(const qk::MatrixTemplate2D<double>& m);
    virtual void Transform(const qk::MatrixTemplate3D<double>& m);
    virtual void TransformTags(const qk::MatrixTemplate2D<double>& m);
    virtual void TransformTags(const qk::MatrixTemplate3D<double>& m);
    virtual bool CanRotate3D() const { return false; }
    // The colour of the drawing setting "color".
    virtual ZVColor GetColor() const;
    // The colour and the colours of the tags lassoed as a whole.
    virtual std::set<ZVColor> GetSelectedColorSet() const;
    // By the colour's method: the document's background colour, back to the document's colour
    // (foreground), or the explicit colour.
    virtual void SetColor(const ZVColor& color);
    virtual void Select() = 0;
    virtual void SetPaletteTool() const = 0;
    // The object's exchange node, its ids taken from the counter.
    virtual std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const = 0;
    virtual std::unique_ptr<ZVXObject> WriteZVXSuperseded(const ZvSelection&, std::int32_t&) const { return nullptr; }
    // Subclasses write their own part of a node; the common part is the document writer's.
    virtual void WriteZVX(const ZvSelection&, std::int32_t&, ZVXGraphicObject*) const { }
    // Recomputes the tags and files the object for the page's chemistry pass.
    virtual void ChemistryChanged();
    virtual void GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool flag) const;
    // Whether the first of the page's errors about this object is shown (with true) or exists.
    virtual bool IsInError(bool highlightedOnly) const;
    virtual std::vector<const AnalysisError*> GetErrors(bool highlightedOnly) const;
    virtual void AddToPage(Page& page) = 0;
    // The rectangle as a closed polygon from its bottom-left corner, on the object's scale.
    virtual CwPoly GetBoundsAsPoly(const Rect& rect) const;
    virtual CwPoly GetBoundsAsPoly() const;
    // The tolerance square round a point, one pixel larger right and down.
    virtual CwPoly GetHighlightRegion(const Point& point) const;
    // The object's own highlight: a frame round its bounds.
    virtual void HighlightObject(const ObjectHighlighterBase& highlighter) const;
    // Shows the tip window with the tip lines, when there are any.
    virtual void DisplayPopupTip();
    virtual bool ShouldHighlightErrorImpl(const AnalysisError&) const { return true; }
    // The polygon holds the rectangle (pixels converted with the object's scale).
    virtual bool IsInPolygon(const CwPoly& polygon, const qk::RectTemplate<long>& rect) const;
    virtual bool IsInPolygon(const CwPoly& polygon, const Rect& rect) const;
    virtual void InvalidateSelectionHighlights() { InvalidateHighlighting(); }

    // ---- other members ----

    std::int32_t GetID() const { return m_id; }
    std::int32_t GetIndex() const { return m_index.Get(); }
    Page* GetPage() const { return m_page; }
    DocScale* GetScale() const { return m_scale; }
    ZVObject* GetParent() const { return m_parent; }
    // The group field itself (GetGroup asks the group).
    ZVGroupLikeThing* GetOwnGroup() const { return m_group; }
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }
    bool IsValid() const { return m_valid; }
    bool IsVisible() const { return m_visible; }
    bool IsTemporarilyInvisible() const { return m_temporarilyInvisible; }
    bool GetIgnoreErrors() const { return m_ignoreErrors; }
    bool IsHighlighted() const { return m_highlighted; }
    std::uint32_t GetLassoTime() const { return m_lassoTime; }
    // Anything of the object lassoed: the whole of it or a sub-object.
    bool IsAnythingLassoed() const { return !m_selectedSet.IsNothing(); }

    // The bounds in window pixels; a positive extent never shows as zero pixels.
    qk::RectTemplate<long> GetCurBounds() const;

    // Drawing order.
    void SetIndex(std::int32_t index);
    // On its page only: records the old index (203) and takes the page's largest index plus 1.
    void BringToFront();
    // Brings every other object of the page to the front, keeping their order.
    void SendToBack();

    void SetParent(ZVObject* parent);
    void SetIgnoreErrors(bool ignore);
    void SetHighlighted(bool highlighted);

    // No page, or its document's undo recording suspended.
    bool IsUndoDisabled() const;
    // The document is replaying an undo record.
    bool IsUndoing() const;

    ZVFragment* GetFragment() const;
    ZVGroup* GetZVGroup() const;

    const ZVObjectSet<ZVChemicalProperty*>& GetProperties() const { return m_properties; }
    void RegisterProperty(ZVChemicalProperty* property) { m_properties.insert(property); }
    void RemoveProperty(ZVChemicalProperty* property) { m_properties.erase(property); }

    // The value under the key, or a shared empty string. No undo, no redraw.
    const std::string& GetAnnotation(const std::string& key) const;
    // An empty value removes the key.
    void SetAnnotation(const std::string& key, const std::string& value);
    void RemoveAnnotation(const std::string& key) { m_annotations.erase(key); }
    const std::map<std::string, std::string>& GetAnnotations() const { return m_annotations; }

    // The object's own drawing settings: only values that differ from the document's.
    const std::map<ZVXDatumID, ZVVariant>& GetOwnDrawSettings() const { return m_drawSettings; }

    // Tags (owned). The set is ordered by address.
    const std::set<ZVObjectTag*>& GetTags() const { return m_tags; }
    // The first tag of the kind, or null.
    ZVObjectTag* GetTag(const std::string& kind) const;
    // Redraws the tag of the kind; with the flag its style runs are dropped.
    void RecalculateTag(const std::string& kind, bool dropStyles) const;
    void RecalculateTags(bool dropStyles) const;

    // Whether an error about this object is highlighted: never for another object, in a
    // view-only document, with errors ignored, or when the preference of its kind is off.
    bool ShouldHighlightError(const AnalysisError& error) const;

    // Multiplies the length settings by a factor (when a transform scales), as one undo step of
    // the whole settings map.
    void ScaleObjectSettings(double factor);
    // Replaces the own settings (the clearing records nothing; the entries go through
    // SetDrawSetting in id order).
    void SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& settings);
    double GetPropLineWid() const;
    double GetPropBoldWid() const;
    double GetPropChainAngle() const;
    double GetPropClipMargin() const;
    double GetPropHashSpacing() const;
    // The preference "tolerance" (pixels) in document units of the object's scale.
    double GetInternTolerance() const;

    // Highlights the parent chain, outermost first, then the object.
    void Highlight(const ObjectHighlighterBase& highlighter) const;

protected:
    // The tag set itself, for the tag operations of the subclasses.
    std::set<ZVObjectTag*>& Tags() { return m_tags; }
    // For validations that must look valid to what they call before they are complete.
    void SetValidFlag(bool valid) const { m_valid = valid; }

private:
    friend class Page;
    // The tag steps take tags out of the set and put them back.
    friend class UndoInsertTag;
    friend class UndoRemoveTag;

    void InvalidateLassoState() const;

    SubIndex m_selectedSet;
    ObjectIndex m_index{-1};
    std::int32_t m_id = 0;
    ZVGroupLikeThing* m_group = nullptr;
    bool m_deleted = false;
    mutable bool m_valid = false;
    bool m_ignoreErrors = false;
    bool m_highlighted = false;
    bool m_visible = true;
    bool m_temporarilyInvisible = false;
    SubIndex m_subIndexOfHit;
    std::uint32_t m_lassoTime = 0;
    ZVObject* m_parent = nullptr;
    Page* m_page = nullptr;
    // The page whose drawing order holds the object, kept by the page as it files and unfiles it:
    // asking whether an object is on a page is then no search of the page's order.
    const Page* m_filedOn = nullptr;
    DocScale* m_scale = nullptr;
    ZVObjectSet<ZVChemicalProperty*> m_properties;
    std::map<ZVXDatumID, ZVVariant> m_drawSettings;
    std::set<ZVObjectTag*> m_tags;
    std::map<std::string, std::string> m_annotations;
};

// Defined here, where the class is complete (typeid of an incomplete type is ill-formed).
template <class T, class Other>
T* AtomOrBondOfKind(ZVObject* object)
{
    if (object == nullptr)
        return nullptr;
    const std::type_info& type = typeid(*object);
    if (type == typeid(T))
        return static_cast<T*>(object);
    if (type == typeid(Other))
        return nullptr;
    return dynamic_cast<T*>(object);
}
