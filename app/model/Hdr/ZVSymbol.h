#pragma once
// A symbol: charge, radical, lone pair, dagger, relative-stereo mark.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include "ZVXGraphic.h"

#include <cstdint>
#include <memory>

class ZVText;

class ZVSymbol : public ZVObject {
public:
    using ZVObject::ZVObject;

    // The kind (ZVXSymbolType): 0 lone pair, 1 electron, 2 radical cation, 3 radical anion,
    // 4 circled plus, 5 circled minus, 6 dagger, 7 double dagger, 8 plus, 9 minus, 10 Racemic,
    // 11 Absolute, 12 Relative, 13 lone-pair bar.
    virtual std::int32_t GetSymbolType() const = 0;

    bool IsLonePair() const { return GetSymbolType() == 0 || GetSymbolType() == 13; }
    bool IsRadical() const { return IsLonePair() || (GetSymbolType() >= 1 && GetSymbolType() <= 3); }
    bool IsPlusCharge() const { return GetSymbolType() == 2 || GetSymbolType() == 4 || GetSymbolType() == 8; }
    bool IsMinusCharge() const { return GetSymbolType() == 3 || GetSymbolType() == 5 || GetSymbolType() == 9; }
    bool IsCharge() const { return IsPlusCharge() || IsMinusCharge(); }
    // IsCharge() || IsRadical(), asking the type once: every symbol of a page is asked this
    // whenever a structure moves.
    bool IsChargeOrRadical() const
    {
        const std::int32_t type = GetSymbolType();
        return (type >= 0 && type <= 5) || type == 8 || type == 9 || type == 13;
    }
    // Keeps its size when the drawing is scaled: not a lone pair, nor a radical ion; a plain
    // radical and everything else do.
    virtual bool IsOneSize() const { return !IsLonePair() && (!IsRadical() || !IsCharge()); }
    // The two points that place it (document units).
    virtual Point GetStartPoint() const = 0;
    virtual Point GetEndPoint() const = 0;
    virtual void SetStartAndEnd(const Point& start, const Point& end) = 0;
    // The frame and caption of a relative-stereo mark; a plain symbol has neither and keeps no
    // text given to it.
    virtual ZVXFrameType GetFrameType() const { return kZVXFrameType_Unspecified; }
    virtual ZVText* GetText() const { return nullptr; }
    virtual void SetText(std::unique_ptr<ZVText> text);
    virtual bool IsRelStereo() const { return false; }

    // Fixed answers: what keeps its size is not mirrored; a symbol keeps its proportions, may
    // belong to a fragment and is drawn in the graphic pass.
    bool CanFlip() const override { return !IsOneSize(); }
    bool CanDistort() const override { return false; }
    bool CanBeInFragment() const override { return true; }
    bool DrawWithGraphic() const override { return true; }
    void Select() override { }
    // A lone pair sits between its two points, every other symbol at its first.
    Point GetPos() const override;
    // Into the page's symbol list, then back among its objects.
    void AddToPage(Page& page) override;
};

// The relative-stereo marks (Racemic, Absolute, Relative): a caption ("Rac", "Abs", "Rel") that
// the mark owns, in a frame.
class ZVSymbolRelStereo : public ZVSymbol {
public:
    using ZVSymbol::ZVSymbol;
    // The caption goes with the mark, without undo.
    ~ZVSymbolRelStereo() override;
    bool DrawWithNonGraphic() const override { return true; }
    bool IsRelStereo() const override { return true; }
    // None hides the frame; every other type draws the same rounded one.
    ZVXFrameType GetFrameType() const override { return m_frameType; }
    ZVText* GetText() const override { return m_text.get(); }
    // Deletes the caption held and keeps the new one, as the mark's child.
    void SetText(std::unique_ptr<ZVText> text) override;

private:
    ZVXFrameType m_frameType = kZVXFrameType_RoundEdge;
    std::unique_ptr<ZVText> m_text;
};
