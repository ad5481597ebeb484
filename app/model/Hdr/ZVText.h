#pragma once
// Captions and atom labels.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "CaptionStyleElement.h"
#include "ZVObject.h"

#include <memory>
#include <string>
#include <vector>

class LabelParser;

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
    // The text is an alternative group's caption (a ZVAltGroup).
    virtual bool IsAltGroup() const = 0;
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
};
