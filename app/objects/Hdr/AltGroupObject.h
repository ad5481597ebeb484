#pragma once
// The alternative group: a caption whose text names the group, a title box around it and a frame
// under it that encloses the member fragments. Members are never stored: they are whatever lies
// inside the frame, found again each time.

#include "UndoCommand.h"
#include "ZVAltGroup.h"
#include "ZVTextObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZVBond;

extern template class ZVTextObjectOf<ZVAltGroup>;

class AltGroupObject : public ZVTextObjectOf<ZVAltGroup> {
public:
    using Matrix = qk::MatrixTemplate2D<double>;

    // An empty group with the document's label defaults (first run in formula face).
    explicit AltGroupObject(Page* page);
    // A copy of the source: title, styles, settings and both rectangles, in the source's group.
    AltGroupObject(Page* page, const AltGroupObject& source);

    // ---- ZVAltGroup ----
    Rect GetGroupFrame() const override { return m_groupFrame; }
    Rect GetTextFrame() const override { return m_textFrame; }
    ZVObjectSet<ZVObject*> GetContentSet() const override;
    bool IsAltGroup() const override { return true; }
    bool IsParseable() const override { return false; }

    // Stores both rectangles as read or restored, no undo and no redraw.
    void SetFrames(const Rect& textFrame, const Rect& groupFrame);
    // Lays a new group out with its frame's top-left corner at the point.
    void PlaceAt(const Point& p);

    // ---- geometry ----
    Rect GetBoundsWithoutTags() const override;
    // The title strip (redrawn when the title box changes).
    Rect TextBoxInternBounds() const;
    // The frame grown by the line width: what a member must lie within.
    Rect GetBoundsForContainment() const;
    bool Near(const Point& p) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;

    // ---- editing ----
    // Refits the title box to the title; the frame stays.
    void SetFrameRectSize();
    // The rectangle becomes the frame; the title box and the title ride on its top-left corner.
    void ResizeToFrame(const Rect& r) override;
    void OffsetTitle(double dx, double dy) override;
    void TransformBounds(const Matrix& m) override;
    void Transform(const Matrix& m) override;
    void Flip(FlipType type, const Point& centre, bool flag) override;
    // The undo step of a resize or rotation under the label (both boxes and the title).
    void RecordResizeUndo(std::int32_t label);
    void Delete() override;
    void RemoveTitleFromPage() override;
    using ZVTextObjectOf<ZVAltGroup>::SaveResizeUndo;
    void SaveResizeUndo(std::int32_t label) override { RecordResizeUndo(label); }

    // ---- settings, drawing, writing ----
    bool ValidSetting(ZVXDatumID id) const override;
    bool DrawWithGraphic() const override { return true; }
    bool DrawWithNonGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void SetPaletteTool() const override;
    // Groups are written by the document writer, with their members.
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

private:
    double HalfWidth() const { return GetPropLineWid() / 2; }
    double RightEdge() const { return std::max(m_textFrame.right, m_groupFrame.right); }

    Rect m_textFrame;
    Rect m_groupFrame;
};

// Puts back a group's title position and both rectangles.
class UndoResizeAltGroup : public UndoCommand {
public:
    UndoResizeAltGroup(AltGroupObject* group, std::int32_t label);
    void Perform() override;

private:
    AltGroupObject* m_group;
    ZVObject::Rect m_textFrame;
    ZVObject::Rect m_groupFrame;
    ZVObject::Point m_titlePosition;
};

// Refits the title box when the text is an alternative group; any other text is left alone.
void SetFrameRectSize(ZVText& text);
// The largest ascent and line height of the text's first line, at the object's scale.
void GetFirstLineMetrics(const ZVText& text, double& ascent, double& height);
// The frame becomes the axis-aligned bounding box of its corners mapped through the matrix.
void TransformAltGroupBoxes(const qk::MatrixTemplate2D<double>& m, ZVObject::Rect* textFrame, ZVObject::Rect* frame);

// The members of an alternative group: one fragment per atom's group inside the frame, their
// common valence, and the status of the whole (0 sound, 681..684 as below, -50 no group).
class AltGroupParser {
public:
    static constexpr std::int16_t kNoGroup = -50;
    static constexpr std::int16_t kNoMemory = -108;
    static constexpr std::int16_t kNoAttachment = 681;
    static constexpr std::int16_t kValenceDiffers = 682;
    static constexpr std::int16_t kNoMember = 683;
    static constexpr std::int16_t kReachesOutside = 684;

    class FragmentFilter {
    public:
        virtual ~FragmentFilter() = default;
        // 0: go on.
        virtual std::int16_t operator()(ZVObjectSet<ZVObject*>& fragment) = 0;
    };

    explicit AltGroupParser(const ZVAltGroup* group);
    virtual ~AltGroupParser() = default;

    // The first nonzero answer of the filter over the fragments in order, else 0.
    std::int16_t ForEachFragment(FragmentFilter& filter);
    // The sum of the bond orders at the fragment's attachment points.
    static std::int16_t ComputeValence(const ZVObjectSet<ZVObject*>& fragment);

    std::int16_t status = 0;
    std::int16_t valence = 0;
    std::vector<std::unique_ptr<ZVObjectSet<ZVObject*>>> fragments;

private:
    std::int16_t Parse(const ZVAltGroup* group);
};

// Marks the atom as a node of the page's alternative group whose title equals its label, or
// clears the mark (no label, no such group).
void SetAltGroupNodeFlag(const ZVAtom* atom);
void SetAltGroupNodeFlag(const ZVBond* bond);
// Matches every atom label of the page again.
void MarkAltGroupNodes(Page& page);
// After a text changed: a group's title re-marks the page, an atom label only its atom.
void UpdateAltGroupNodes(const ZVText* text);

void InstallAltGroupServices();
