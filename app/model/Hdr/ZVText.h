#pragma once
// Captions and atom labels.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "CaptionStyleElement.h"
#include "ZVObject.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class LabelParser;
class RasterImage;
class ZVTextImpl;

// One laid-out line's height and ascent (document units).
struct HeightAscent {
    double height = 0;
    double ascent = 0;
};

class ZVText : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual const std::string& GetText() const = 0;
    virtual const std::vector<CaptionStyleElement>& GetStyles() const = 0;
    // Replaces the style runs and invalidates the style summary.
    virtual void SetStyles(const std::vector<CaptionStyleElement>& styles) = 0;
    // The label parser the text owns, or null.
    virtual LabelParser* GetParser() const = 0;
    // Drops the label parser (with undo) so that the label is parsed again.
    virtual void ClearParser() = 0;
    // Exchanges the parser with the slot, without any side effect.
    virtual void SwapParser(std::unique_ptr<LabelParser>& slot) = 0;
    // Moves the style runs after a replacement of removed characters at the offset by inserted
    // ones.
    virtual void AdjustTextLength(int offset, int removed, int inserted) = 0;
    // Read chemically: the interpret-chemically setting is on, and the text is an atom's label
    // or written wholly in formula style.
    virtual bool IsParseable() const = 0;
    // The text is an alternative group's caption (a ZVAltGroup).
    virtual bool IsAltGroup() const { return false; }
    // Scales and moves a caption with a matrix (its size settings too).
    virtual void ResizeOneCaption(const qk::MatrixTemplate2D<double>& m) = 0;
    // Lays the lines out anew at the next use.
    virtual void ResetLineStarts() = 0;
    // The rectangle of one character of the laid-out text.
    virtual qk::RectTemplate<double> GetCharRect(int index) const = 0;
    // Replaces the text, drops the layout and marks the chemistry changed.
    virtual void SetText(const std::string& text, bool flag) = 0;
    // Inserts or merges a style run at its start (mask 255: every attribute of the run applies).
    virtual void InsertStyle(const CaptionStyleElement& style, unsigned char mask) = 0;
    // Justification (0 left ... see ZVXTextJustification), dropping the layout. An atom label
    // keeps the atom's alignment code in it.
    virtual void SetJust(char justification) = 0;
    virtual int GetJustification() const = 0;
    // Degrees, 0 when upright.
    virtual int GetRotation() const = 0;
    virtual void SetRotation(int degrees) = 0;
    // The atom whose label this is, or null.
    virtual ZVObject* GetLabelAtom() const = 0;
    virtual void SetLabelAtom(ZVObject* atom) = 0;
    // Gives a new label the document's label style and ties it to the atom.
    virtual void SetLabelDefaults(ZVObject* atom) = 0;
    // Without undo: the atom's own draw settings, one style run in the label font, size and face
    // in the atom's colour, placed so that a capital O would be centred on the atom. The text
    // stays unbound.
    virtual void SetLabelDefaultsButNotAtom(const ZVObject& atom) = 0;
    // The width at which lines break, 0 for none.
    virtual void SetWrapWidth(double width) = 0;
    // 0 variable, 1 automatic, else document units.
    virtual void SetLineHeight(long height) = 0;
    // Whether the caption editor may edit the label.
    virtual void SetEditable(bool editable) = 0;
    // The flag that the caption editor clears while it edits the text.
    virtual void SetDisplayFlag(bool display) = 0;
    // A caption of exactly one charge or radical sign ("+", ".", ":", a dash or a bullet); labels
    // and the special kinds of text never are.
    bool IsChargeOrRadical() const;
    // Fixed answers of texts: never flipped; a caption is none of the special kinds; it takes any
    // text; resizing records nothing of its own.
    bool CanFlip() const override { return false; }
    virtual bool IsRLogic() const { return false; }
    virtual bool IsCrossReference() const { return false; }
    virtual bool IsLegalText(const std::string&) const { return true; }
    virtual void SaveResizeUndo(bool) { }
    // Takes the text off its page (a caption) or off its atom's display, kept for undo.
    virtual void RemoveTitleFromPage() { throw std::logic_error("this text cannot be taken off its page"); }
    // Whether the caption editor may change the text's characters (the text's editable flag).
    virtual bool IsEditable() const;
    // The text's exchange node (a progress step, then its text attributes and common part).
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;

    // ---- layout and drawing: what the text layout reads and writes ----
    // Layout runs while a text is drawn (a const operation), so these are caches that it fills.

    // The anchor: x by the justification, y the first line's baseline.
    Point GetPos() const override { return m_position; }
    // Stores the position that label placement found (no undo, no redraw).
    void SetRawPosition(const Point& position) const;
    // The bounds of the last layout, stored unless equal within 1e-10.
    const Rect& GetTextBounds() const { return m_bounds; }
    void SetTextBounds(const Rect& bounds) const;
    // Where each laid-out line ends (byte offsets); empty asks for new line breaks. Adjacent
    // duplicates are removed.
    const std::vector<std::uint16_t>& GetLineStarts() const { return m_lineStarts; }
    void SetLineStarts(std::vector<std::uint16_t> starts) const;
    // One entry per laid-out line.
    std::vector<HeightAscent>& LineHeights() const { return m_lineHeights; }
    // Per byte of the laid-out text: the box from the line's top to the baseline, and from the
    // line's top to its bottom.
    std::vector<Rect>& CharRects() const { return m_charRects; }
    std::vector<Rect>& LineCharRects() const { return m_lineCharRects; }
    // 0: no wrapping.
    double GetWrapWidth() const { return m_wrapWidth; }
    void StoreWrapWidth(double width) { m_wrapWidth = width; }
    // Set when the label defaults placed the text on its atom: a right-justified label is then
    // shown with its groups reversed.
    bool IsLabelPlaced() const { return m_labelPlaced; }
    void SetLabelPlaced(bool placed) { m_labelPlaced = placed; }
    // The line-height setting (LabelLineHeight of a label, CaptionLineHeight of a caption).
    long GetLineHeight() const;
    // The justification setting (LabelJustification of a label, CaptionJustification of a
    // caption).
    int GetJustificationSetting() const;
    // The text is its page's edited text.
    bool IsSelected() const;
    // A bond of the label's atom is attached, on this atom's side, at a character above the first.
    bool IsMultiAttached() const;
    bool IsObjectTag() const;
    // How a read label sat on its atom (an atom type code; 0 when not read).
    std::int32_t GetLabelAlignment() const { return m_labelAlignment; }
    void SetLabelAlignment(std::int32_t code) { m_labelAlignment = code; }

    // The cached drawing of the text.
    bool HasBits() const { return m_raster != nullptr; }
    const std::shared_ptr<RasterImage>& GetRasterImage() const { return m_raster; }
    void SetRasterImage(std::shared_ptr<RasterImage> raster) const { m_raster = std::move(raster); }
    void DeleteTitleBitmap() const { m_raster.reset(); }
    // The cached bitmap made (or cleared) for the pixel rectangle.
    const std::shared_ptr<RasterImage>& UpdateRasterImage(const qk::RectTemplate<long>& pixels) const;

    // The platform part (made by the view layer at the first drawing when nobody gave one).
    const std::shared_ptr<ZVTextImpl>& GetImpl() const { return m_impl; }
    void SetImpl(std::shared_ptr<ZVTextImpl> impl) const { m_impl = std::move(impl); }

    // Moves the text with everything laid out for it (position, bounds, character rectangles,
    // the cached bitmap's rectangle): no undo, no redraw.
    void OffsetLayout(double dx, double dy) const;

private:
    mutable Point m_position;
    mutable Rect m_bounds;
    mutable std::vector<std::uint16_t> m_lineStarts;
    mutable std::vector<HeightAscent> m_lineHeights;
    mutable std::vector<Rect> m_charRects;
    mutable std::vector<Rect> m_lineCharRects;
    mutable std::shared_ptr<RasterImage> m_raster;
    mutable std::shared_ptr<ZVTextImpl> m_impl;
    double m_wrapWidth = 0;
    bool m_labelPlaced = false;
    std::int32_t m_labelAlignment = 0;
};
