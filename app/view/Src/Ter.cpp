// The caption editor's model and lifecycle: building it for a text, ending the edit, change
// notification, rescaling and the selection accessors.

#include "Ter.h"

#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvStatusStyle.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "CwPortBase.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Stands in for a text without a scale. Being static, it outlives the references that Scale hands
// out.
const DocScale& DefaultScale()
{
    static const DocScale scale;
    return scale;
}

}  // namespace

// Sizes are compared exactly, so 10 and 10.001 are different styles.
bool EqualStyles(const TerTextStyle& a, const TerTextStyle& b)
{
    return a.font == b.font && a.size == b.size && a.face == b.face && a.color == b.color;
}

Ter::Ter(ZVText* edited)
    : initialText(edited->GetText())
    , text(edited)
{
    // A rotated caption is edited upright, anchored where its justification puts it.
    if (text->IsSelected() && text->GetRotation() != 0) {
        // Kept so that the destructor, or the handler below, can put the caption back.
        savedPosition = text->GetPos();
        hasSavedPosition = true;
        const qk::RectTemplate<double> box = text->GetBounds();
        qk::PointTemplate3D<double> p = text->GetPos();
        p.y = box.top;
        text->SetRawPosition(p);
        p = text->GetPos();
        const int just = GetJustification();
        // With a box from 10 to 50, setting 1 anchors at 30, -1 at 50 and any other at 10. The box
        // was read before the first move, so both coordinates come from the rotated caption.
        p.x = just == 1 ? (box.left + box.right) / 2 : just == -1 ? box.right : box.left;
        text->SetRawPosition(p);
        if (!text->LineHeights().empty() && GetPage() != nullptr) {
            p = text->GetPos();
            // Keeps the anchor at least one line height below the top of the page.
            p.y = std::max(p.y, GetPage()->GetPageInternRectInOwnCoords().top + text->LineHeights().front().height);
            text->SetRawPosition(p);
        }
        text->Invalidate();
        text->Validate();
    }
    text->SetDisplayFlag(false);
    // Puts the text's parser aside in savedParser; a second swap brings it back.
    text->SwapParser(savedParser);
    text->Invalidate();
    text->Validate();
    try {
        const std::vector<CaptionStyleElement>& runs = text->GetStyles();
        if (runs.empty())
            throw std::invalid_argument("Ter::Ter: a text without style runs");
        // The first run supplies font 0 and the null style, so the font table has an entry before
        // the text is loaded.
        TerTextStyle first;
        first.font = runs.front().font;
        first.face = static_cast<std::uint8_t>(runs.front().face);
        first.size = runs.front().size;
        first.color = runs.front().color;
        CreateNewFont(first);
        nullStyle = fonts.front().style;
        UpdateBounds();
        SetAllText(text->GetText(), CaptionStyleToScrapTextStyle(Scale(), text->GetStyles()), text->GetLineStarts());
        CharRectsToColumns();
        UpdateRowMembers();
        // Read back from the loaded rows, so this must follow SetAllText. Revert later passes
        // these values to SetAllText again.
        initialStyles = GetStyleHandlesOfAll();
        initialLineStarts = BuildLineStarts();
        InitCaret(0);
        StartCursorTimer();
        if (Page* page = GetPage()) {
            const qk::RectTemplate<long> pixels = PixelBounds();
            ZvServices::Tools()->ScrAutoScrollRect(*page, qk::PointTemplate3D<long>(pixels.left, pixels.top, 0),
                                                   pixels);
        }
    } catch (...) {
        // The page gets no editor: the text must be as it was.
        StopCursorTimer();
        // The destructor does not run when a constructor throws, so the position, parser and
        // display flag are restored by hand.
        if (hasSavedPosition)
            text->SetRawPosition(savedPosition);
        text->SwapParser(savedParser);
        text->SetDisplayFlag(true);
        text->Invalidate();
        throw;
    }
}

Ter::~Ter()
{
    if (hasSavedPosition)
        text->SetRawPosition(savedPosition);
    text->SetDisplayFlag(true);
    text->Invalidate();
    rows.clear();
    if (savedParser != nullptr) {
        // The parser the text acquired while edited stays; the one saved at the start goes.
        text->SwapParser(savedParser);
        // The first swap gives the text its old parser, which is cleared here; the second swap
        // returns the one acquired during the edit.
        text->ClearParser();
        text->SwapParser(savedParser);
    }
    StopCursorTimer();
}

Page* Ter::GetPage() const { return text->GetPage(); }

const DocScale& Ter::Scale() const
{
    const DocScale* scale = text->GetScale();
    return scale != nullptr ? *scale : DefaultScale();
}

double Ter::UnitsPerPixel() const { return Scale().scale; }

// At 0.5 units per pixel, 30 units become 60 pixels. A zero scale is treated as 1.
int Ter::ToPixels(double units) const
{
    const double factor = UnitsPerPixel();
    const double value = factor != 0 ? units / factor : units;
    return RoundAwayFromZero(value, value);
}

void Ter::InvalidateStatusStyle() const
{
    if (Page* page = GetPage())
        page->StatusStyle(true).Invalidate();
}

void Ter::MarkDocumentModified() const
{
    if (Page* page = GetPage())
        if (Document* document = page->GetDocument())
            document->SetModified();
}

int Ter::GetJustification() const { return text->GetJustificationSetting(); }

// The port and the text are invalidated only while synced is set; further changes skip that step
// until it is set again. The repaint flag and the status style are updated on each call.
void Ter::SetModified(bool invalidate, bool)
{
    if (invalidate && synced) {
        if (Page* page = GetPage())
            if (CwPortBase* port = page->GetPort())
                port->InvalRect(GetInflatedBoundsWithResizeHandle());
        text->Invalidate();
        synced = false;
    }
    needsRepaint = true;
    InvalidateStatusStyle();
    // The keyboard hook has nothing to do here: no keyboard scripts.
}

void Ter::Rescale()
{
    // Built aside, so that a font that fails leaves the table as it was.
    std::vector<StrFont> old;
    old.swap(fonts);
    try {
        // Fonts are recreated in their old order because the format bytes of the rows are indexes
        // into this table.
        for (const StrFont& f : old)
            CreateNewFont(f.style);
    } catch (...) {
        fonts.swap(old);
        throw;
    }
    CharRectsToColumns();
    UpdateRowMembers();
    InitCaret(0);
    SetModified(true, true);
}

// Without a highlight both ends report the caret. The offset is narrowed to 16 bits, so values up
// to 32767 come through unchanged.
int Ter::GetSelStart() const
{
    return static_cast<std::int16_t>(RowColToAbs(highlight.on ? highlight.start : caretPos));
}

int Ter::GetSelEnd() const { return static_cast<std::int16_t>(RowColToAbs(highlight.on ? highlight.end : caretPos)); }

// Not a plain query: an empty highlight is switched off here.
bool Ter::IsTextSelected()
{
    if (highlight.start == highlight.end)
        highlight.SetHighlightingOff();
    return highlight.on;
}

void Ter::SetSelect(int start, int end)
{
    needsRepaint = true;
    InvalidateStatusStyle();
    // Must be sampled before the highlight changes. Dropping an old selection needs a repaint just
    // as showing a new one does; otherwise moving the caret is enough.
    const bool wasSelected = IsTextSelected();
    highlight.SetAbsBegin(start);
    highlight.SetAbsEnd(end);
    caretPos = TerPos(highlight.end.row, highlight.start.col);
    if (wasSelected || IsTextSelected())
        RepaintWhenConvenient();
    else
        SetCaret(caretPos);
}

void Ter::Revert() { SetAllText(initialText, initialStyles, initialLineStarts); }

// The alert appears only if the user was asked and the text did not become editable.
void Ter::NotifyUserNotEditable()
{
    if (ZvServices::TextObjects()->AskUserToMakeEditable(*text))
        return;
    Document* document = GetPage() != nullptr ? GetPage()->GetDocument() : nullptr;
    const std::string none[4];
    ZvServices::Platform()->StringAlert(2, kTerNotEditableAlert, document, none);
}
