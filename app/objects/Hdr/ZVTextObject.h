#pragma once
// The text object itself: a free caption on a page or the label of an atom. The drawing-object
// model knows texts through ZVText; this class keeps the characters, style runs and parser and
// lays itself out through the text layer.

#include "ZVObjectTag.h"
#include "ZVText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZVAtom;

// The base is ZVText for captions and labels, or a text kind of the model (such as
// ZVObjectTag) that keeps the whole text behaviour.
template <class Base>
class ZVTextObjectOf : public Base {
public:
    using Point = ZVObject::Point;
    using Rect = ZVObject::Rect;
    using Base::CharRects;
    using Base::DeleteTitleBitmap;
    using Base::GetCurBounds;
    using Base::GetJustificationSetting;
    using Base::GetLineHeight;
    using Base::GetOwnDrawSettings;
    using Base::GetOwnGroup;
    using Base::GetPage;
    using Base::GetPos;
    using Base::GetScale;
    using Base::GetTextBounds;
    using Base::GetWrapWidth;
    using Base::HasBits;
    using Base::IsAnythingLassoed;
    using Base::IsCrossReference;
    using Base::IsEditable;
    using Base::IsObjectTag;
    using Base::IsRLogic;
    using Base::IsSelected;
    using Base::IsUndoDisabled;
    using Base::IsValid;
    using Base::LineHeights;
    using Base::ModifiedBounds;
    using Base::OffsetLayout;
    using Base::SetDeleted;
    using Base::SetDrawSettings;
    using Base::SetGroup;
    using Base::SetImpl;
    using Base::SetLabelAlignment;
    using Base::SetLabelPlaced;
    using Base::SetLineStarts;
    using Base::SetRawPosition;
    using Base::SetTextBounds;
    using Base::StoreWrapWidth;

    // Page-default text: one run of the page's caption style in the document's foreground colour.
    explicit ZVTextObjectOf(Page* page);
    // A copy of the model (without its atom and parser); joins the model's group when asked.
    ZVTextObjectOf(Page* page, const ZVText* model, bool sameGroup);
    ~ZVTextObjectOf() override;

    // ---- ZVText ----
    const std::string& GetText() const override { return m_text; }
    const std::vector<CaptionStyleElement>& GetStyles() const override { return m_styles; }
    void SetStyles(const std::vector<CaptionStyleElement>& styles) override;
    LabelParser* GetParser() const override { return m_parser.get(); }
    void ClearParser() override;
    void SwapParser(std::unique_ptr<LabelParser>& slot) override { m_parser.swap(slot); }
    // Attaches the parser (owned from here on), dropping the old one; the parser already
    // attached is kept as it is.
    LabelParser* SetParser(std::unique_ptr<LabelParser> parser);
    void AdjustTextLength(int position, int oldLength, int newLength) override;
    // For a label: shifts its bonds' attachment characters at or after the end of the new bytes
    // by the change of length.
    void AdjustAttachments(int position, int oldLength, int newLength);
    bool IsAltGroup() const override { return false; }
    void ResizeOneCaption(const qk::MatrixTemplate2D<double>& m) override;
    void ResetLineStarts() override;
    Rect GetCharRect(int index) const override;
    void SetText(const std::string& text, bool keepChemistry) override;
    void InsertStyle(const CaptionStyleElement& style, unsigned char mask) override;
    void SetJust(char justification) override;
    int GetJustification() const override { return GetJustificationSetting(); }
    int GetRotation() const override { return m_rotation; }
    void SetRotation(int degrees) override;
    ZVObject* GetLabelAtom() const override;
    void SetLabelAtom(ZVObject* atom) override;
    void SetLabelDefaults(ZVObject* atom) override;
    void SetLabelDefaultsButNotAtom(const ZVObject& atom) override;
    void SetWrapWidth(double width) override;
    void SetLineHeight(long height) override;
    void SetEditable(bool editable) override { m_editable = editable; }
    bool GetEditableFlag() const { return m_editable; }
    void SetDisplayFlag(bool display) override { m_display = display; }
    bool GetDisplayFlag() const { return m_display; }

    // ---- ZVObject ----
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const override;
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override;
    bool ValidSetting(ZVXDatumID id) const override;
    void Invalidate() const override;
    void Validate() const override;
    bool WillDraw() const override;
    bool CanDistort() const override { return false; }
    bool CanBeInFragment() const override;
    void UndoByObject(std::unique_ptr<UndoCommand> step) override;
    Rect GetBoundsWithoutTags() const override;
    void SetPos(const Point& position) override;
    bool DrawWithNonGraphic() const override { return true; }
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    void HighlightError(const ObjectHighlighterBase& highlighter) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool shift, bool option) const override;
    int GetSubObjectHit(const Point& point) const override;
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void Flip(FlipType type, const Point& centre, bool flag) override;
    ZVColor GetColor() const override;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    void Select() override;
    void SetPaletteTool() const override;
    void ChemistryChanged() override;
    void AddToPage(Page& page) override;

    // ---- geometry ----
    // Moves the text with its layout caches, no undo.
    virtual void OffsetTitle(double dx, double dy);
    // Maps the bounds of a laid-out text by the matrix.
    virtual void TransformBounds(const qk::MatrixTemplate2D<double>& m);
    // Places the text with the start of its first baseline at the point, giving a new text room
    // before its first layout.
    void SetTitlePosition(const Point& p);
    // The caption defaults of the document, at the point (no undo).
    void SetTitleDefaults(const Point& p);
    // The largest line height of the last layout.
    double GetMaxHeight() const;

    // ---- chemistry ----
    bool IsParseable() const override;
    bool IsChargeOrRadical() const;
    // Takes the text off its page (a caption) or off its atom's display, keeping it for undo.
    void RemoveTitleFromPage() override;

private:
    void Init();
    ZVAtom* Atom() const { return m_atom; }
    void InvalidateStatusStyle() const;

    std::string m_text;
    std::vector<CaptionStyleElement> m_styles;
    ZVAtom* m_atom = nullptr;
    int m_rotation = 0;
    bool m_editable = true;
    bool m_display = true;
    std::unique_ptr<LabelParser> m_parser;
    std::int16_t m_defaultFont = 20;
    std::uint8_t m_defaultFace = 0;
};

extern template class ZVTextObjectOf<ZVText>;
extern template class ZVTextObjectOf<ZVObjectTag>;

class ZVTextObject : public ZVTextObjectOf<ZVText> {
public:
    using ZVTextObjectOf::ZVTextObjectOf;
};
