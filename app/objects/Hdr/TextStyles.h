#pragma once
// Changing the look of texts: the font, face, size and colour of the style runs of captions,
// atom labels and tags, their justification and line height, and the colour of any selected
// object. A change goes to the text being edited (its selected characters, or the typing style
// at the caret) or else to each selected text as a whole, with one undo step per text.

#include "TextUndo.h"
#include "ZVColor.h"

#include <cstdint>

class Document;
class ZVText;
class ZvSelection;

// Which parts of a style a change applies: the same bits as the caption editor's style modes.
namespace stylechange {
inline constexpr int kFont = 1;
inline constexpr int kFace = 2;
inline constexpr int kSize = 4;
inline constexpr int kColor = 8;
}  // namespace stylechange

// Face bits of style runs.
inline constexpr std::uint8_t kFaceSubscript = 32;
inline constexpr std::uint8_t kFaceSuperscript = 64;
inline constexpr std::uint8_t kFaceFormula = 96;

// The face bits the last face command wants present: a face command sets its bits in a run when
// they meet this face, and clears them otherwise.
extern std::uint8_t gCurrentStyle;

// Undo labels of the style commands.
inline constexpr int kUndoLabelTextStyle = 211;
inline constexpr int kUndoLabelTextJust = 221;

// Alerts: whether to make a style the document's default (634); a size outside 1 to 999 points
// (640).
inline constexpr short kMakeDefaultStyleAlert = 634;
inline constexpr short kSizeOutOfRangeAlert = 640;

// The style runs of one text; performing it files the runs it replaces, then redraws the text.
class UndoTitleStyle : public UndoTextStyles {
public:
    explicit UndoTitleStyle(ZVText* text);
    void Perform() override;

private:
    ZVText* m_text;
};

// Applies the parts of a style that the mode names (stylechange bits) to the text being edited
// or the selected texts. With askForDefaults, a selection that holds every atom label of the
// document may instead make the style the document's default (alert 634). A face of 96 (formula)
// then turns selected captions that read as formulas into atom labels. Always 0.
int SetTitle(const ZvSelection& selection, int mode, std::int16_t font, std::uint8_t face, double size,
             const ZVColor& color, bool askForDefaults);
// The same for the text being edited: its selected characters or the typing style at the caret.
// A size outside 1 to 999 whole points shows alert 640 and changes nothing.
void SetCurTitle(const ZvSelection& selection, int mode, std::int16_t font, std::uint8_t face, double size,
                 const ZVColor& color);

// The justification of a command id's low 16 bits: 259 left (0), 260 centre (1), 261 right (-1),
// 262 full (2), 263 stacked (3), 264 automatic (5); any other value is a justification already.
std::int16_t JustificationOfCommand(std::uint32_t command);
// Justifies the text being edited, or the selected captions and atom labels (nothing in a
// read-only document).
void TextJust(const ZvSelection& selection, std::uint32_t command);
// One text's justification with undo, keeping its centre in place. A caption takes only -1 to 2;
// a label takes every value as its alignment (stacked and automatic leave its text left-justified).
void SetTextJust(ZVText* text, std::int16_t justification);
// The justification of the text being edited, its anchor moved so that it stays on screen.
void JustifyEditedText(ZVText& text, std::int16_t justification);

// Gives the text being edited, else each selected text, the line height (0 variable, 1 automatic,
// else document units); a negative one does nothing. Always 0.
int SetLineHeight(const ZvSelection& selection, long height);

// Colours the selected objects (every run of their texts too), members of integral groups aside.
void SetObjectsColor(const ZvSelection& selection, const ZVColor& color);
// Gives the new colour to the selected objects whose colour is the old one; texts are not restyled.
void SetObjectsColor(const ZvSelection& selection, const ZVColor& newColor, const ZVColor& oldColor);
// Applies a colour chosen in a palette or picker to what the user works on: the lassoed objects,
// else the text being edited, else the curve being drawn. Always 0.
int ColorMenuID(Document* document, const ZVColor& color);
