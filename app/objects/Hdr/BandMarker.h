#pragma once
// Value labels that belong to another object: a tag named "marker" whose text shows an integer
// value, justified by its side of the owner, with a tether line from the owner once the label has
// been moved away. ZVMarker holds what every marker shares; BandMarker is the value label of a gel
// band, a tag of the band's plate.

#include "ObjectTagObject.h"
#include "UndoCommand.h"

#include <memory>
#include <string>

class Page;
class PlateItem;
class TrackingHandlerBase;
class ZVArrowObject;

namespace marker {
// The first edge of the rectangle (top, right, bottom, left in turn) that the segment a-b crosses
// gives the crossing; false and `out` untouched when none does.
bool IntersectLineAndRectangle(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b,
                               const qk::RectTemplate<double>& rect, qk::PointTemplate3D<double>& out);
// The squared shortest distance between two rectangles, 0 when they overlap.
double MinDistSquared(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b);
}  // namespace marker

class ZVMarker : public ZVObjectTagObject {
public:
    ZVMarker(Page* page);
    ~ZVMarker() override;

    ZVArrowObject* Tether() const { return m_tether.get(); }
    bool ValueInText() const { return m_valueInText; }
    // The integer value, 0 when the tag holds none.
    long GetMarkerValue() const;

    // The tether is drawn once the label is more than 200 units from its owner part.
    bool ShouldDrawTether() const;
    // Places the label at the point, justified for the side it was on.
    void UpdateDisplayPosition(const Point& point);
    // 0 (left) right of the owner part, -1 (right) left of it, 1 (centred) above or below.
    virtual int CalculateJust() const;
    // Applies an edited text to the value; `oldText` is the text before the edit.
    void OnValueChange(const std::string& oldText);
    // Rewrites the old number in the text with the present value.
    void SetMarkerValue(const std::string& oldNumber);

    virtual bool Overlaps() const = 0;
    virtual bool IsLassoed() const = 0;
    virtual std::unique_ptr<UndoCommand> CreateUndoDeleteObject() = 0;
    virtual bool SetMarkerValue(long value, bool avoidOverlap, double distance) = 0;
    virtual Rect GetParentBounds() const = 0;

    // ---- ZVObject ----
    void SetVisible(bool visible) override;
    void Invalidate() const override;
    void Validate() const override;
    bool IsEditableTag(const std::string& name) const override { return name == "marker"; }
    Rect GetBoundsWithoutTags() const override;
    void SetPos(const Point& position) override;
    bool DrawWithGraphic() const override;
    bool DrawWithNonGraphic() const override;
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void Delete() override;

protected:
    // The text's own bounds, without the tether.
    Rect TextBounds() const;
    // Called before a marker deleted without undo is freed: drop every reference to it.
    virtual void Detach() { }

private:
    std::unique_ptr<ZVArrowObject> m_tether;
    bool m_valueInText = true;
};

class BandMarker : public ZVMarker {
public:
    BandMarker(Page* page, PlateItem* band);
    ~BandMarker() override;

    PlateItem* GetBand() const { return m_band; }

    bool Overlaps() const override { return false; }
    // A band marker is never shown as selected.
    bool IsLassoed() const override { return false; }
    std::unique_ptr<UndoCommand> CreateUndoDeleteObject() override;
    using ZVMarker::SetMarkerValue;
    bool SetMarkerValue(long value, bool avoidOverlap, double distance) override;
    Rect GetParentBounds() const override;

    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;

protected:
    void Detach() override;

private:
    PlateItem* m_band;
};

// Brings a deleted band marker back: it stayed on its band, only marked deleted.
class UndoDeleteBandMarker : public UndoCommand {
public:
    explicit UndoDeleteBandMarker(BandMarker& marker);
    void Perform() override;

private:
    BandMarker* m_marker;
    ZVObject* m_owner;
};

// A press on the label: it moves like the band's value label when its owner is a gel plate; any
// other owner leaves the press to the next tool (handled false, no tracker).
std::shared_ptr<TrackingHandlerBase> TrackBandMarkerObject(Page* page, BandMarker* marker,
                                                           const qk::PointTemplate3D<double>& point, bool option,
                                                           bool& handled);
