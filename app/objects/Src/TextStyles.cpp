/*
 * Applies face, font, size, colour, justification and line height commands to the text of a
 * selection. SetTitle hands a title being edited to SetCurTitle and its editor; otherwise the
 * style may become the document's default, or else the runs of each text item are rewritten after
 * undo is recorded. A bit mask says which attributes take part, and gCurrentStyle decides whether
 * a face bit goes on or off. Justification has separate routes for edited and other text, both of
 * which also set a label's atom type.
 */
#include "TextStyles.h"

#include "CwAlert.h"
#include "DocSettings.h"
#include "Document.h"
#include "FontManager.h"
#include "NumberText.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "ScrapTextStyle.h"
#include "Ter.h"
#include "TextTyping.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvQueryService.h"
#include "ZvSelection.h"
#include "ZvStatusStyleRecord.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

#include <cmath>
#include <set>
#include <vector>

// Target face of a face command. It has to hold the wanted result before SetTitle or SetCurTitle
// is called with the face bit in the mode, since the functions below read it to choose between
// adding and removing.
std::uint8_t gCurrentStyle = 0;

namespace {

// Compared with an atom's type, not with a text justification: such an atom is given an explicit
// type even when the justification asked for equals the present one.
constexpr std::int32_t kAlignAutomatic = 15;
// String 56: the unit word after a size in points.
constexpr std::int16_t kPointsString = 56;

Document* DocumentOf(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// Null both for a text without a label atom and for one whose label atom is not a ZVAtom, so a
// single test covers both.
ZVAtom* LabelAtom(const ZVText& text) { return dynamic_cast<ZVAtom*>(text.GetLabelAtom()); }

// One shared bit is enough, so a face made of several bits meets a target that holds just one of
// them.
bool Meets(std::uint8_t a, std::uint8_t b) { return (a & b) != 0; }

// The face a run takes from a face command: plain clears every bit; a script bit replaces the
// other; the command's bits go on when the target face holds them, else off.
std::uint8_t CommandFace(std::uint8_t runFace, std::uint8_t face)
{
    if (face == 0)
        return 0;
    // With a run face of 3 and a command face of 2, a target of 3 leaves 3, while a target of 1
    // gives 3 & ~2 = 1. The other bits of the run survive either way.
    std::uint8_t result = runFace;
    // Clearing the formula bits first keeps a run from ending up with both script bits after a
    // single script command.
    if (face == kFaceSubscript || face == kFaceSuperscript)
        result = static_cast<std::uint8_t>(result & ~kFaceFormula);
    if (Meets(face, gCurrentStyle))
        result = static_cast<std::uint8_t>(result | face);
    else
        result = static_cast<std::uint8_t>(result & ~face);
    return result;
}

// Changes the runs in place and reads only the arguments whose bit is set in mode; the others may
// hold anything, which is why a colour command can pass zeros for font, face and size.
void ApplyToRuns(std::vector<CaptionStyleElement>& runs, int mode, std::int16_t font, std::uint8_t face, double size,
                 const ZVColor& color)
{
    for (CaptionStyleElement& run : runs) {
        if (mode & stylechange::kFace)
            run.face = CommandFace(run.face, face);
        if (mode & stylechange::kFont)
            run.font = font;
        if (mode & stylechange::kSize)
            run.size = size;
        if (mode & stylechange::kColor)
            run.color = color;
    }
}

// The label face the document would get: the present one with the command's change applied.
std::uint8_t NewLabelFace(std::uint8_t present, std::uint8_t face)
{
    if (face == 0)
        return 0;
    const bool on = Meets(face, gCurrentStyle);
    if (face == kFaceSubscript || face == kFaceSuperscript) {
        // 159 is 0x9F, so this drops bits 32 and 64 and keeps the rest: a present face of 33
        // leaves 1.
        const auto kept = static_cast<std::uint8_t>(present & 159);
        return on ? static_cast<std::uint8_t>(face | kept) : static_cast<std::uint8_t>(kept & ~face);
    }
    return on ? static_cast<std::uint8_t>(face | present) : static_cast<std::uint8_t>(present & ~face);
}

// What alert 634 names: the faces that change, the font and the size, as far as they differ from
// the document's label style.
std::string DescribeDefaultChange(const Document& document, int mode, std::int16_t font, std::uint8_t face, double size,
                                  std::uint8_t present, std::uint8_t next)
{
    std::string text;
    // A face command that leaves the label face as it is adds nothing to the text, and the user is
    // not asked about it.
    if ((mode & stylechange::kFace) && next != present) {
        if (face == 0) {
            text = "Plain";
        } else {
            AppendStyleName(present, text, next, 1, 129);
            AppendStyleName(present, text, next, 2, 130);
            AppendStyleName(present, text, next, 4, 131);
            AppendSpecificStyleName(present, text, next);
            AppendStyleName(present, text, next, kFaceSubscript, 134);
            AppendStyleName(present, text, next, kFaceSuperscript, 135);
            AppendStyleName(present, text, next, kFaceFormula, 136);
        }
    }
    // The comparison is with the label setting alone; the caption setting plays no part in what is
    // described, although both are written later.
    if ((mode & stylechange::kFont) && font != document.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()) {
        if (!text.empty())
            text += ", ";
        text += Font_IDToName(font);
    }
    if ((mode & stylechange::kSize) && size != document.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble()) {
        if (!text.empty()) {
            text += IU_GetIntlChar(2);
            text += ' ';
        }
        // The size is turned back into points and cut, not rounded, to hundredths: 10.126 points
        // becomes 1012 and shows as 10.12. The clamp holds the hundredths within the 16-bit range.
        const double hundredths = std::clamp(std::trunc(size * 100 / kScreenScale), -32768.0, 32767.0);
        text += FormatFloatingPoint(2, hundredths / 100, true);
        text += ' ';
        text += Rsrc_GetString(kPointsString);
    }
    // Colour is not described, so a change of colour alone gives an empty string and the default
    // is not offered for it.
    return text;
}

// The document-defaults road: true when the user made the style the document's default (the
// selection is restyled through the style sheet then).
bool OfferDocumentDefaults(const ZvSelection& selection, Document& document, int mode, std::int16_t font,
                           std::uint8_t face, double size, const ZVColor& color)
{
    if (document.IsTemplate() || document.AllObjects() == nullptr)
        return false;
    // Equal counts stand for the selection holding every atom label of the document. With 3 labels
    // in the document, a selection of 2 gets no offer, nor does one without labels.
    const std::size_t labels = selection.RefreshCachedAtomLabels().size();
    if (labels == 0 || document.AllObjects()->RefreshCachedAtomLabels().size() != labels)
        return false;
    const auto present = static_cast<std::uint8_t>(document.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt());
    const std::uint8_t next = NewLabelFace(present, face);
    const std::string text = DescribeDefaultChange(document, mode, font, face, size, present, next);
    const std::string words[4] = {text, "", "", ""};
    // An empty description is tested first, so the alert appears only when there is something to
    // name. Any answer but 1 sends SetTitle down its ordinary route, with nothing changed yet.
    if (text.empty() ||
        ZvServices::Platform()->StringAlert(kCautionAlert, kMakeDefaultStyleAlert, &document, words) != 1)
        return false;

    // Held by value, because the same items are walked again after ApplyParams has run.
    const ZVObjectSet<ZVText*> texts = selection.RefreshCachedTextItems();
    // Called while the items still have their old style; the matching loop at the end does the
    // same with the new one.
    for (ZVText* item : texts)
        item->ModifiedBounds();
    // Only the settings named by mode are entered in the record. Face, font and size are entered
    // for labels and captions alike, so the two stay in step.
    DocSettings record;
    // The defaults take the face the user was asked about: the label face with the change.
    if (mode & stylechange::kFace) {
        record.settings[kZVXProp_LabelStyleFace] = ZVVariant(static_cast<std::int32_t>(next));
        record.settings[kZVXProp_CaptionStyleFace] = ZVVariant(static_cast<std::int32_t>(next));
    }
    if (mode & stylechange::kFont) {
        record.settings[kZVXProp_LabelStyleFont] = ZVVariant(static_cast<std::int32_t>(font));
        record.settings[kZVXProp_CaptionStyleFont] = ZVVariant(static_cast<std::int32_t>(font));
    }
    if (mode & stylechange::kSize) {
        record.settings[kZVXProp_LabelStyleSize] = ZVVariant(size);
        record.settings[kZVXProp_CaptionStyleSize] = ZVVariant(size);
    }
    if (mode & stylechange::kColor)
        record.settings[kZVXProp_ForegroundColor] = ZVVariant(color);
    // The face is worked out for each run from its own bits, whereas the settings above take the
    // single face in next. Two runs that differ in another bit therefore still differ in it here.
    if (mode & stylechange::kFace)
        for (ZVText* item : texts) {
            std::vector<CaptionStyleElement> runs = item->GetStyles();
            ApplyToRuns(runs, stylechange::kFace, font, face, size, color);
            item->SetStyles(runs);
        }
    // The fourth argument is false when the face takes part, which is the case where the runs were
    // given their faces just above.
    document.ApplyParams(selection, &record, {}, (mode & stylechange::kFace) == 0, true, 0, 0);
    for (ZVText* item : texts)
        item->ModifiedBounds();
    return true;
}

// Captions that read as formulas become atom labels; each success changes the text items, so the
// walk starts again from the first.
void ConvertFormulaCaptions(const ZvSelection& selection)
{
    // Remembers each text that has been attempted, so that a text which does not convert is not
    // tried again after a restart. This is what brings the outer loop to an end.
    std::set<ZVText*> tried;
    bool converted = true;
    while (converted) {
        converted = false;
        const ZVObjectSet<ZVText*> texts = selection.RefreshCachedTextItems();
        for (ZVText* text : texts) {
            // The order of the tests matters: insert comes last, so labels and object tags are
            // passed over without being entered in the set.
            if (text->GetLabelAtom() != nullptr || text->IsObjectTag() || !tried.insert(text).second)
                continue;
            ZvServices::TextObjects()->TryToConvertToAtom(*text);
            // A text that gained a label atom or left its page counts as converted. The walk must
            // stop here, since the set being iterated was taken before the change.
            if (text->GetLabelAtom() != nullptr || text->GetPage() == nullptr) {
                converted = true;
                break;
            }
        }
    }
}

// Takes the face bits off the editor's selected characters, keeping the rest of each one's face.
void ClearFaceForSelection(Ter& editor, std::uint8_t face) { editor.SetHighlightedCharFmt(face, false); }

// The anchor column of a justification in the editor's pixel rectangle.
long AnchorColumn(const qk::RectTemplate<long>& r, int justification)
{
    // For a rectangle from 10 to 50 the column is 30 for justification 1, 49 for -1 and 10 for
    // every other value.
    if (justification == 1)
        return (r.left + r.right) / 2;
    if (justification == -1)
        return r.right - 1;
    return r.left;
}

ZVObject::Point Centre(const ZVObject::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

// Lays the text out again and moves it, or its bondless label's atom, so that its bounds keep
// the centre they had.
void KeepCentre(ZVText& text, const ZVObject::Rect& before)
{
    // The layout has to be brought up to date before the new bounds are read, and the caller must
    // have taken the old bounds before changing the justification. An old centre at x 50 and a new
    // one at 46 move the text by +4.
    text.Validate();
    const ZVObject::Point from = Centre(before);
    const ZVObject::Point to = Centre(text.GetBounds());
    const double dx = from.x - to.x;
    const double dy = from.y - to.y;
    if (dx == 0 && dy == 0)
        return;
    // Bonds are not tested here. Callers must leave out atoms that have them, because moving the
    // atom would change the drawing around it.
    if (ZVAtom* atom = LabelAtom(text)) {
        const ZVObject::Point p = atom->GetPos();
        atom->SetPos({p.x + dx, p.y + dy, p.z});
    } else {
        const ZVObject::Point p = text.GetPos();
        text.SetPos({p.x + dx, p.y + dy, p.z});
    }
}

}  // namespace

UndoTitleStyle::UndoTitleStyle(ZVText* text)
    : UndoTextStyles(text, kUndoLabelTextStyle)
    , m_text(text)
{
}

void UndoTitleStyle::Perform()
{
    // The styles are put back first, so that the text is invalidated with its restored runs.
    UndoTextStyles::Perform();
    m_text->Invalidate();
}

// The size is in scaled units, and mode tells which of the style arguments are read. While a title
// is being edited, askForDefaults has no effect. The result is 0 on every path.
int SetTitle(const ZvSelection& selection, int mode, std::int16_t font, std::uint8_t face, double size,
             const ZVColor& color, bool askForDefaults)
{
    Page* page = selection.GetPage();
    if (selection.GetTitleBeingEdited() != nullptr) {
        SetCurTitle(selection, mode, font, face, size, color);
    } else {
        Document* document = DocumentOf(selection);
        const bool asDefaults = askForDefaults && document != nullptr &&
            OfferDocumentDefaults(selection, *document, mode, font, face, size, color);
        // When the defaults were taken, the selection has already been restyled through the
        // document, and running this loop as well would apply the command twice.
        if (!asDefaults) {
            const ZVObjectSet<ZVText*> texts = selection.RefreshCachedTextItems();
            for (ZVText* text : texts) {
                // Both undo steps are recorded before the first change to the text, while its old
                // size and runs are still there to be saved.
                text->SaveResizeUndo(true);
                // The runs' own step even for a colour alone: it gives back runs of several colours.
                text->UndoByObject(std::make_unique<UndoTitleStyle>(text));
                text->ModifiedBounds();
                // Wrapped text may break at other places in the new style, so its line starts are
                // dropped.
                if (text->GetWrapWidth() != 0)
                    text->ResetLineStarts();
                std::vector<CaptionStyleElement> runs = text->GetStyles();
                ApplyToRuns(runs, mode, font, face, size, color);
                if (text->IsAltGroup())
                    ZvServices::Queries()->SetFrameRectSize(*text);
                text->SetStyles(runs);
                // The colour is set on the text object as well as on its runs, which ApplyToRuns
                // has already coloured.
                if (mode & stylechange::kColor)
                    text->SetColor(color);
                text->Invalidate();
            }
        }
        // Runs after either route above, once the runs have taken the face.
        if ((mode & stylechange::kFace) && face == kFaceFormula)
            ConvertFormulaCaptions(selection);
        // The items are fetched again, because a conversion may have changed which ones the
        // selection holds.
        if (page != nullptr && !selection.RefreshCachedTextItems().empty())
            page->ModifiedLasso();
    }
    if (page != nullptr)
        page->AllObjects().Invalidate();
    return 0;
}

// Works on the highlighted characters, or on the style for the next typed ones when nothing is
// highlighted. Unlike SetTitle it checks the size range, and a refused size drops the whole
// command, including any font, face or colour sent with it.
void SetCurTitle(const ZvSelection& selection, int mode, std::int16_t font, std::uint8_t face, double size,
                 const ZVColor& color)
{
    Document* document = DocumentOf(selection);
    if (mode & stylechange::kSize) {
        // The size is cut to whole points for the test only: 999.9 passes as 999, while 0.5
        // becomes 0 and is refused. The negated condition also refuses a value that is not a
        // number.
        const double points = std::trunc(size / kScreenScale);
        if (!(points >= 1 && points < 1000)) {
            const std::string none[4];
            ZvServices::Platform()->StringAlert(kStopAlert, kSizeOutOfRangeAlert, document, none);
            return;
        }
    }
    Ter* editor = selection.GetTer();
    ZVText* text = selection.GetTitleBeingEdited();
    if (editor == nullptr || text == nullptr)
        return;
    if (mode != 0) {
        const bool selected = editor->highlight.IsHighlighted();
        // The undo state must be saved before the editor's characters are restyled. Without a
        // highlight this step is left out.
        if (selected && document != nullptr)
            SaveTypingForUndo(*document, kUndoLabelTextStyle);
        TerTextStyle style;
        style.font = font;
        style.face = face;
        style.size = size;
        style.color = color;
        // Font, size and colour are plain assignments and go to the editor together. The face is
        // held back because its bits are switched on or off, not simply replaced.
        if (const int others = mode & ~stylechange::kFace; others != 0)
            editor->SetStyleOfHighlightedCharacters(others, &style);
        if (mode & stylechange::kFace) {
            // Plain needs no on or off decision, so it takes the same call with or without a
            // highlight.
            if (face == 0) {
                editor->SetStyleOfHighlightedCharacters(stylechange::kFace, &style);
            } else if (selected) {
                // The other script bit goes first; a formula target then leaves it at that.
                if (face == kFaceSubscript)
                    ClearFaceForSelection(*editor, kFaceSuperscript);
                else if (face == kFaceSuperscript)
                    ClearFaceForSelection(*editor, kFaceSubscript);
                const bool scriptOnly = face == kFaceSubscript || face == kFaceSuperscript;
                if (!(scriptOnly && (gCurrentStyle & kFaceFormula) == kFaceFormula)) {
                    // Every bit of the face must be in the target here, whereas Meets is content
                    // with one. A half-present formula face is therefore taken off.
                    if ((face & gCurrentStyle) == face)
                        editor->SetHighlightedCharFmt(face, true);
                    else
                        ClearFaceForSelection(*editor, face);
                }
            } else {
                // The typing style: a second press of the same face switches it off.
                auto typed = editor->GetSelectedStyle().face;
                // Script bits that would mix with the new face are cleared before the exclusive-or
                // below. Otherwise superscript on top of subscript would leave both bits set, and
                // formula on top of one script bit would leave just the other.
                if (face == kFaceSuperscript && (typed & kFaceSubscript))
                    typed = static_cast<std::uint8_t>(typed & ~kFaceFormula);
                else if (face == kFaceSubscript && (typed & kFaceSuperscript))
                    typed = static_cast<std::uint8_t>(typed & ~kFaceFormula);
                else if (face == kFaceFormula && (typed & kFaceFormula) != kFaceFormula)
                    typed = static_cast<std::uint8_t>(typed & ~kFaceFormula);
                // Other bits are kept: a typing face of 1 with a command of 2 gives 3, and a
                // second press gives 1 again. The target face in gCurrentStyle is not consulted on
                // this route.
                editor->nullStyle.face = typed == face ? 0 : static_cast<std::uint8_t>(typed ^ face);
                // Marks the face in nullStyle as set, alongside whatever the mask already holds.
                editor->nullStyleMask |= stylechange::kFace;
                editor->SetModified(false, true);
            }
        }
    }
    // A label may parse differently with other script levels.
    if ((mode & stylechange::kFace) && (face == kFaceSubscript || face == kFaceSuperscript || face == kFaceFormula))
        text->ChemistryChanged();
    InvalEditRec(*text);
}

std::int16_t JustificationOfCommand(std::uint32_t command)
{
    // Only the low 16 bits count: 0x00020104 is read as 260 and gives 1. The signed type lets a
    // caller pass a justification directly, since 0xFFFFFFFF becomes -1 and falls through to the
    // default.
    const auto low = static_cast<std::int16_t>(command & 0xFFFF);
    switch (low) {
    case 259:
        return 0;
    case 260:
        return 1;
    case 261:
        return -1;
    case 262:
        return 2;
    case 263:
        return 3;
    case 264:
        return 5;
    default:
        return low;
    }
}

// Does nothing unless the text is the one its page is editing. The text's position is moved to the
// new anchor, so that changing the justification does not make the text jump on the screen.
void JustifyEditedText(ZVText& text, std::int16_t justification)
{
    Page* page = text.GetPage();
    Ter* editor = page != nullptr && page->GetEditedText() == &text ? page->GetTextEditor() : nullptr;
    if (editor == nullptr)
        return;
    ZVAtom* atom = LabelAtom(text);
    text.UndoByObject(std::make_unique<UndoTextJust>(&text));
    // The rectangle and the old setting are both needed for the shift, so they are read before the
    // text is touched.
    const qk::RectTemplate<long> r = editor->PixelBounds();
    const int old = text.GetJustificationSetting();
    if (old == justification && !(atom != nullptr && atom->GetAtomType() == kAlignAutomatic))
        return;
    // For a rectangle from 10 to 50, going from 0 to 1 gives 10 - 30 = -20. Subtracting that below
    // moves the position 20 pixels' worth to the right, onto the middle column.
    const long shift = AnchorColumn(r, old) - AnchorColumn(r, justification);
    const DocScale* scale = page->GetScale();
    // The shift is in pixels and the position in document units. Without a scale the position
    // stays where it is.
    const double units = scale != nullptr ? shift * scale->scale : 0.0;
    const ZVObject::Rect before = text.GetBounds();
    {
        const ZVObject::Point p = text.GetPos();
        text.SetRawPosition({p.x - units, p.y, p.z});
    }
    // Uses the rectangle from before the change, widened by 10 at the sides and 5 above and below,
    // so that the old image is covered.
    if (Document* document = page->GetDocument())
        document->AddToPendingRedraw({r.top - 5, r.left - 10, r.bottom + 5, r.right + 10});
    // Values above 2 exist only as atom types; the text itself is then stored with 0, and the atom
    // carries the difference.
    text.SetJust(static_cast<char>(justification > 2 ? 0 : justification));
    if (atom != nullptr) {
        atom->StoreAtomType(TEJustToAtomType(justification));
        atom->ChemistryChanged();
        // An atom with bonds keeps its position, since its place is fixed by the structure it
        // belongs to.
        if (atom->GetBonds().empty())
            KeepCentre(text, before);
    }
    InvalEditRec(text);
}

// Justifies one text that is not being edited and keeps its centre in place, except for a label
// whose atom has bonds. A null text is ignored.
void SetTextJust(ZVText* text, std::int16_t j)
{
    if (text == nullptr)
        return;
    text->ModifiedBounds();
    const ZVObject::Rect before = text->GetBounds();
    ZVAtom* atom = LabelAtom(*text);
    // A caption cannot take 3 or 5, so for those its setting is left alone. A label goes on with 0
    // as its text setting and gets the value through its atom type.
    if (atom != nullptr || j <= 2) {
        // A label is left out here because its undo step is the change of atom type recorded
        // further down.
        if (atom == nullptr)
            text->UndoByObject(std::make_unique<UndoTextJust>(text));
        text->SetJust(static_cast<char>(j < 3 ? j : 0));
        text->Invalidate();
    }
    if (atom != nullptr) {
        Page* page = text->GetPage();
        if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
            document->SetUndoLabel(kUndoLabelTextJust);
        atom->UndoByObject(std::make_unique<UndoChangeAtomType>(atom));
        atom->StoreAtomType(TEJustToAtomType(j));
        text->ResetLineStarts();
        // With ten or more items lassoed on the page this call is skipped; a text without a page
        // still gets it.
        if (page == nullptr || page->LassoedOnly().GetNumItemsLassoed() <= 9)
            atom->ValidateAlphaBonds();
        atom->ChemistryChanged();
        // Returns before the centring, which would pull the atom away from its bonds.
        if (!atom->GetBonds().empty())
            return;
    }
    KeepCentre(*text, before);
}

// Changes nothing in a document that is missing or not writable. A title open in an editor takes
// the command alone, and the rest of the selection is left as it is.
void TextJust(const ZvSelection& selection, std::uint32_t command)
{
    Document* document = DocumentOf(selection);
    if (document == nullptr || !document->Writable())
        return;
    const std::int16_t justification = JustificationOfCommand(command);
    if (ZVText* edited = selection.GetTitleBeingEdited();
        edited != nullptr && edited->GetPage() != nullptr && edited->GetPage()->GetTextEditor() != nullptr) {
        JustifyEditedText(*edited, justification);
        return;
    }
    // Titles and atom labels are merged into a copy; being a set, it holds a text found in both
    // only once, so no text is justified twice.
    ZVObjectSet<ZVText*> texts = selection.RefreshCachedTitles();
    const ZVObjectSet<ZVText*>& labels = selection.RefreshCachedAtomLabels();
    texts.insert(labels.begin(), labels.end());
    if (texts.empty())
        return;
    // The set is ordered by address: the first page is that of the first text in drawing order.
    Page* first = (*texts.begin())->GetPage();
    for (ZVText* text : texts)
        SetTextJust(text, justification);
    if (first != nullptr)
        first->ModifiedLasso();
}

// A negative height is refused, while 0 is accepted and passed on. The result is 0 whether or not
// anything changed.
int SetLineHeight(const ZvSelection& selection, long height)
{
    if (height < 0)
        return 0;
    if (ZVText* edited = selection.GetTitleBeingEdited()) {
        edited->UndoByObject(std::make_unique<UndoLineHeight>(edited));
        edited->SetLineHeight(height);
        InvalEditRec(*edited);
        return 0;
    }
    const ZVObjectSet<ZVText*> texts = selection.RefreshCachedTextItems();
    // Needed before the first element is read below.
    if (texts.empty())
        return 0;
    Page* first = (*texts.begin())->GetPage();
    for (ZVText* text : texts) {
        // Recorded before the new height is set, so that the step is made while the text still has
        // the old one.
        text->UndoByObject(std::make_unique<UndoLineHeight>(text));
        text->SetLineHeight(height);
        text->Invalidate();
    }
    if (first != nullptr)
        first->ModifiedLasso();
    return 0;
}

namespace {

// Members of an integral group take their look from the group.
std::vector<ZVObject*> ColourableObjects(const ZvSelection& selection)
{
    std::vector<ZVObject*> objects;
    for (ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        if (object->GetIntegralGroup() == nullptr)
            objects.push_back(object);
    return objects;
}

void InvalidateColoured(Page& page, const ZvSelection& selection)
{
    page.LassoedOnly().InvalidateLassoRect();
    // Objects in an integral group are included here, although ColourableObjects leaves them out:
    // they change with their group.
    for (ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        if (object->GetSelectedSet().HasNumbers())
            object->ModifiedBounds();
}

}  // namespace

void SetObjectsColor(const ZvSelection& selection, const ZVColor& color)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    // The texts go first, so that their runs are coloured with undo. The zeros are not read,
    // because mode names the colour alone, and false keeps the question about defaults from
    // appearing.
    SetTitle(selection, stylechange::kColor, 0, 0, 0, color, false);
    for (ZVObject* object : ColourableObjects(selection))
        object->SetColor(color);
    InvalidateColoured(*page, selection);
}

// Replaces one colour by another: objects whose colour is not exactly oldColor keep theirs.
// SetTitle is not called, so the runs of a title being edited are not touched through its editor.
void SetObjectsColor(const ZvSelection& selection, const ZVColor& newColor, const ZVColor& oldColor)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return;
    for (ZVObject* object : ColourableObjects(selection))
        if (object->GetColor() == oldColor)
            object->SetColor(newColor);
    InvalidateColoured(*page, selection);
}

// The first match takes the colour: lassoed objects, then a title being edited, then the current
// curve. A lasso thus wins over an open title. With none of them nothing happens, and the result
// is 0 in every case.
int ColorMenuID(Document* document, const ZVColor& color)
{
    if (document == nullptr)
        return 0;
    ZvLassoedOnly* lassoed = document->LassoedOnly();
    ZvAllObjects* all = document->AllObjects();
    if (lassoed != nullptr && lassoed->GetNumItemsLassoed() > 0) {
        SetObjectsColor(*lassoed, color);
    } else if (all != nullptr && all->GetTitleBeingEdited() != nullptr) {
        SetTitle(*all, stylechange::kColor, 0, 0, 0, color, false);
    } else if (ZVSpline* curve = all != nullptr ? all->GetCurSpline() : nullptr) {
        curve->SetColor(color);
        curve->ModifiedBounds();
    }
    return 0;
}
