#pragma once
// Chemical symbols: charges, radicals, lone pairs and daggers, each placed by its position and
// an end point whose distance sets its size, and the framed relative-stereo marks.

#include "ZVSymbol.h"

#include <cstdint>
#include <memory>

template <class Base>
class ZVSymbolObjectOf : public Base {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;

    ZVSymbolObjectOf(Page* page, ZVXSymbolType kind);

    std::int32_t GetSymbolType() const override { return m_kind; }
    Point GetStartPoint() const override { return m_position; }
    Point GetEndPoint() const override { return m_end; }
    // One undo step unless both points stay as they are.
    void SetStartAndEnd(const Point& start, const Point& end) override;

    bool ValidSetting(ZVXDatumID id) const override;
    // A new label size scales the symbol with the labels (the setting itself is not kept).
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override;
    void Validate() const override;
    bool CanRotate() const override { return !this->IsOneSize(); }
    Rect GetBoundsWithoutTags() const override;
    void SetPos(const Point& position) override;
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    // A relative-stereo mark's caption, in the text pass.
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool first, bool second) const override;
    bool WillTrack(const Point& point, int, bool first, bool second, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override;
    void Flip(FlipType type, const Point& centre, bool depth) override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

protected:
    void ComputeBounds() const;
    // A relative-stereo mark: its caption made when it has none, centred on the position, and
    // the frame's box round it.
    void LayOutMark() const;

    std::int32_t m_kind;
    mutable Rect m_bounds{0, 0, 0, 0};
    Point m_position;
    Point m_end;
};

using ZVSymbolObject = ZVSymbolObjectOf<ZVSymbol>;

extern template class ZVSymbolObjectOf<ZVSymbol>;
extern template class ZVSymbolObjectOf<ZVSymbolRelStereo>;
