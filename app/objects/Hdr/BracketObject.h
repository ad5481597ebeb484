#pragma once
// The bracket object: a square bracket, parenthesis or brace between two end points, with its
// chemical usage and the three tags that show it.

#include "ZVBracket.h"

#include <cstdint>
#include <memory>
#include <string>

class ZVBracketObject : public ZVBracket {
public:
    ZVBracketObject(Page* page, ZVXBracketType type);

    static ZVBracketObject* Of(ZVObject* object) { return dynamic_cast<ZVBracketObject*>(object); }
    static const ZVBracketObject* Of(const ZVObject* object) { return dynamic_cast<const ZVBracketObject*>(object); }

    // ---- ZVBracket ----
    ZVXBracketType GetBracketType() const override { return m_type; }
    Point GetStartPoint() const override { return m_start; }
    Point GetEndPoint() const override { return m_end; }
    void SetStartAndEnd(const Point& start, const Point& end) override;

    // ---- settings, each one undo step ----
    void SetType(ZVXBracketType type);
    ZVXBracketUsage GetUsage() const { return m_usage; }
    ZVXPolymerRepeatPattern GetRepeatPattern() const { return m_pattern; }
    ZVXPolymerFlipType GetFlipType() const { return m_flip; }
    // The editor's setter: moving into or out of a grouping usage relabels the star atoms.
    void SetBracketUsage(ZVXBracketUsage usage);
    void SetBracketUsageRaw(ZVXBracketUsage usage) override;
    void SetPolymerRepeatPattern(ZVXPolymerRepeatPattern pattern, bool removeTag) override;
    void SetPolymerFlipType(ZVXPolymerFlipType flip, bool removeTag) override;
    // A deleted tag of one of the three kinds takes its value with it; the tag itself is left to
    // its deletion, which detaches it.
    void ClearTagValue(const std::string& kind);

    // Brings the usage, repeat and flip tags up to date and places every tag.
    void CalcTags() const;
    // Labels (or unlabels) with "*" the outer one-bond atoms of the bonds crossing the bracket.
    void ChangeStarAtomForBracket(bool label) const override;
    // Tells what depends on this bracket (its crossing bonds, its fragment) that it changed.
    void PrepareChemistryChanged() const;

    // ---- ZVObject ----
    bool ValidSetting(ZVXDatumID id) const override;
    void Validate() const override;
    void SetTag(const std::string& kind, ZVObjectTag* tag, bool add) override;
    void HideTag(ZVObjectTag* tag) override;
    bool IsLegalTagText(const std::string& kind, const std::string& text) const override;
    bool IsEditableTag(const std::string& kind) const override;
    bool CanBeInFragment() const override { return true; }
    Rect GetBoundsWithoutTags() const override;
    Point GetPos() const override { return m_start; }
    void SetPos(const Point& position) override;
    bool DrawWithGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    void GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override;
    // The bracket tool drags any bracket; other tools only by an end.
    bool WillTrack(const Point& point, int, bool, bool, bool, bool) const override;
    void Flip(FlipType type, const Point& centre, bool depth) override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Select() override { }
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void AddToPage(Page& page) override;

    // The end the current hit refers to.
    Point GetSubObjectHitPoint() const { return GetSubIndexOfHit() == 1 ? m_end : m_start; }

private:
    void DrawBracket(CwPortBase* port) const;
    void DrawParen(CwPortBase* port) const;
    void DrawBrace(CwPortBase* port, PostScriptSink* sink) const;

    ZVXBracketType m_type;
    mutable Rect m_bounds{0, 0, 0, 0};
    Point m_start;
    Point m_end;
    ZVXBracketUsage m_usage = kZVXBracketUsage_Unspecified;
    ZVXPolymerRepeatPattern m_pattern = kZVXPolymerRepeatPattern_HeadToTail;
    ZVXPolymerFlipType m_flip = kZVXPolymerFlipType_Unspecified;
};
