/*
 * Implements the behaviour shared by all kinds of text object: characters, style runs, settings,
 * layout cache, hit testing and removal. The same code serves free captions and atom labels, and
 * the atom pointer decides which: a label sends its undo steps and chemistry changes to its atom,
 * a caption handles them itself. A change marks the layout stale, and the next need for bounds or
 * character rectangles rebuilds it by drawing the text through the page's port. Undo steps are
 * made before a change, as they read the state they are to restore.
 */
#include "ZVTextObject.h"
#include "ZVCrossReference.h"
#include "ZVSequence.h"

#include "AltGroupObject.h"

#include "ZVAltGroup.h"
#include "ZVPlasmidMap.h"
#include "ZVRLogic.h"

#include "Document.h"
#include "LabelParser.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PageDraw.h"
#include "ScrapTextStyle.h"
#include "TextUndo.h"
#include "UndoCommand.h"
#include "UndoUnSetParser.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVTextDraw.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvStatusStyle.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDrawingSettings.h"
#include "qkCharUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Slack at the edges of a character rectangle, so that rounding does not push a point on the
// border outside.
constexpr double kEqualWithin = 1e-10;
constexpr int kUndoTextColour = 222;
constexpr int kUndoTextStyle = 222;
constexpr int kUndoLineBreaks = 210;
constexpr int kUndoDeleteTitle = 207;
constexpr std::int32_t kUndoScaling = 205;
constexpr std::uint8_t kScriptFaces = 96;

bool IsTrailingBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Only blanks at the end are cut, so "OH \n" and "OH" compare equal while " OH" differs. The
// result points into the argument and must not outlive it.
std::string_view Trimmed(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsTrailingBlank(text[end - 1]))
        --end;
    return std::string_view(text).substr(0, end);
}

bool SameColour(const ZVColor& a, const ZVColor& b) { return a == b; }

// Only the face bits in mask are compared. With mask 96, faces 1 and 0 match, while 32 and 0 do
// not.
bool Matches(const CaptionStyleElement& a, const CaptionStyleElement& b, unsigned char mask)
{
    return ((a.face ^ b.face) & mask) == 0 && a.font == b.font && a.size == b.size && SameColour(a.color, b.color);
}

// Squared distance to the nearest edge, zero inside. For a rectangle from 10 to 20 across and 0 to
// 5 down, the point 23, 9 gives dx 3, dy 4 and a result of 25.
double DistSquaredToRect(const ZVObject::Point& p, const ZVObject::Rect& r)
{
    const double dx = p.x < r.left ? r.left - p.x : (p.x > r.right ? p.x - r.right : 0);
    const double dy = p.y < r.top ? r.top - p.y : (p.y > r.bottom ? p.y - r.bottom : 0);
    return dx * dx + dy * dy;
}

bool Contains(const ZVObject::Rect& r, const ZVObject::Point& p)
{
    return p.x >= r.left - kEqualWithin && p.y >= r.top - kEqualWithin && p.x < r.right + kEqualWithin &&
        p.y < r.bottom + kEqualWithin;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const ZVObject::Rect& a, const ZVObject::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsTextSetting(ZVXDatumID id)
{
    static const ZVXDatumID kTaken[] = {
        kZVXProp_ForegroundColor,         kZVXProp_LabelLineHeight,      kZVXProp_CaptionLineHeight,
        kZVXProp_InterpretChemically,     kZVXProp_CaptionJustification, kZVXProp_LabelStyleFont,
        kZVXProp_CaptionStyleFont,        kZVXProp_LabelStyleSize,       kZVXProp_CaptionStyleSize,
        kZVXProp_LabelStyleFace,          kZVXProp_CaptionStyleFace,     kZVXProp_LabelJustification,
        kZVXProp_ChemicalPropertyIsActive};
    if (std::find(std::begin(kTaken), std::end(kTaken), id) != std::end(kTaken))
        return true;
    // The property display switches, all but the last (pKa is shown on its own).
    return id >= kZVXProp_Kelmiro_First && id < kZVXProp_Kelmiro_Last;
}

constexpr std::int32_t kAlignAuto = 15;

// A step that puts a text's line breaks back.
class UndoLineBreaks : public UndoCommand {
public:
    explicit UndoLineBreaks(ZVText* text)
        : UndoCommand(DocumentOf(text), kUndoLineBreaks)
        , m_text(text)
        , m_starts(text->GetLineStarts())
    {
    }
    void Perform() override
    {
        // The present breaks are saved before they are replaced, so that the undo can itself be
        // undone.
        m_text->UndoByObject(std::make_unique<UndoLineBreaks>(m_text));
        m_text->SetLineStarts(m_starts);
    }

private:
    ZVText* m_text;
    std::vector<std::uint16_t> m_starts;
};

// A step that puts a flipped label's alignment back.
class UndoFlipText : public UndoCommand {
public:
    // The value saved and put back is the atom's type field, since that is where the label's
    // alignment is held.
    explicit UndoFlipText(ZVAtom* atom)
        : UndoCommand(DocumentOf(atom), 218)
        , m_atom(atom)
        , m_alignment(atom->GetAtomType())
    {
    }
    void Perform() override
    {
        m_atom->UndoByObject(std::make_unique<UndoFlipText>(m_atom));
        m_atom->StoreAtomType(m_alignment);
        if (ZVText* label = m_atom->GetLabel())
            label->Invalidate();
    }

private:
    ZVAtom* m_atom;
    std::int32_t m_alignment;
};

// Owns a removed text until the removal is undone.
class UndoDeleteTitle : public UndoCommand {
public:
    explicit UndoDeleteTitle(ZVText* text)
        : UndoCommand(DocumentOf(text), kUndoDeleteTitle)
        , m_text(text)
    {
    }
    ~UndoDeleteTitle() override
    {
        // Once Perform has given the text back, the step no longer owns it and must not free it.
        if (!m_owned)
            return;
        // An atom that still names this label must not read it once it is freed.
        if (auto* atom = static_cast<ZVAtom*>(m_text->GetLabelAtom()); atom != nullptr && atom->GetLabel() == m_text)
            atom->AdoptLabel(nullptr);
        delete m_text;
    }
    void Perform() override
    {
        m_text->SetDeleted(false);
        Page* page = m_text->GetPage();
        // A label goes back to its atom, which then has its bonds and chemistry brought up to
        // date; a free text goes back into the page's list.
        if (auto* atom = static_cast<ZVAtom*>(m_text->GetLabelAtom())) {
            atom->AdoptLabel(m_text);
            atom->InvalAlphaBonds();
            atom->ChemistryChanged();
        } else if (page != nullptr) {
            page->InsertObject(static_cast<ZVText*>(m_text));
        }
        m_text->ChemistryChanged();
        // The atom or the page holds the text again, so ownership is dropped here. Left true, the
        // destructor would free a text still in use.
        m_owned = false;
        m_text->UndoByObject(std::make_unique<UndoCreateObject>(m_text));
    }

private:
    ZVText* m_text;
    bool m_owned = true;
};

}  // namespace

template <class Base>
ZVTextObjectOf<Base>::ZVTextObjectOf(Page* page)
    : ZVTextObjectOf(page, nullptr, true)
{
}

// With a model, the new text copies it; without one, it starts with a single run in the page's
// caption style. Init runs first in both cases, so whatever is not set afterwards keeps its
// defaults.
template <class Base>
ZVTextObjectOf<Base>::ZVTextObjectOf(Page* page, const ZVText* model, bool sameGroup)
    : Base(page)
{
    Init();
    if (model != nullptr) {
        {
            // The object is still being built, so setting its values must not leave undo steps
            // behind.
            UndoDisabler noUndo(this);
            SetDrawSettings(model->GetOwnDrawSettings());
        }
        m_styles = model->GetStyles();
        SetLineStarts(model->GetLineStarts());
        SetLabelAlignment(model->GetLabelAlignment());
        SetLabelPlaced(model->IsLabelPlaced());
        m_rotation = model->GetRotation();
        StoreWrapWidth(model->GetWrapWidth());
        SetRawPosition(model->GetPos());
        SetTextBounds(model->GetTextBounds());
        SetText(model->GetText(), false);
        if (sameGroup && model->GetOwnGroup() != nullptr)
            SetGroup(model->GetOwnGroup());
        // These members can be read only from a model of the same template instance. For any other
        // kind of text the values from Init stay.
        if (const auto* other = dynamic_cast<const ZVTextObjectOf*>(model)) {
            m_editable = other->m_editable;
            m_defaultFont = other->m_defaultFont;
            m_defaultFace = other->m_defaultFace;
        }
        return;
    }
    // With no page there is no caption style to read, so the text is left without any run.
    if (page == nullptr)
        return;
    CaptionStyleElement run;
    run.start = 0;
    run.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = page->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    run.face = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFace).AsInt());
    if (const Document* document = page->GetDocument())
        run.color = document->GetForegroundColor();
    m_styles = {run};
    m_defaultFont = run.font;
    m_defaultFace = static_cast<std::uint8_t>(run.face);
}

template <class Base>
void ZVTextObjectOf<Base>::Init()
{
    SetImpl(nullptr);
    SetLabelAlignment(kAlignAuto);
    Page* page = GetPage();
    if (page != nullptr && page->GetDocument() != nullptr) {
        const std::map<ZVXDatumID, ZVVariant>& settings = page->GetDocument()->Settings();
        if (GetOwnDrawSettings().empty() && m_styles.empty()) {
            // No setting or run of its own to change: the document's own values leave it as it is,
            // but for the layout settings, which lay it out anew. Every label of a read file starts
            // here.
            const bool layout = settings.count(kZVXProp_LabelLineHeight) ||
                settings.count(kZVXProp_CaptionLineHeight) || settings.count(kZVXProp_CaptionJustification) ||
                settings.count(kZVXProp_LabelJustification);
            if (layout)
                Invalidate();
        } else {
            // Taking over the document's settings is part of the set-up, not a change by the user,
            // so no undo step is kept.
            UndoDisabler noUndo(page->GetDocument());
            SetDrawSettings(settings);
        }
    }
    // Fallbacks for a text made without a page or a matching model; the constructor replaces them
    // when it can.
    m_defaultFont = 20;
    m_defaultFace = 0;
}

template <class Base>
ZVTextObjectOf<Base>::~ZVTextObjectOf()
{
    DeleteTitleBitmap();
    SetImpl(nullptr);
}

template <class Base>
void ZVTextObjectOf<Base>::InvalidateStatusStyle() const
{
    // The lassoed record passes it on to the page's wider records, which the menus read.
    if (Page* page = GetPage())
        page->LassoedStatusStyle().Invalidate();
}

// Marks only the status style stale. The layout is not touched, so a caller whose new runs change
// the look has to call Invalidate as well.
template <class Base>
void ZVTextObjectOf<Base>::SetStyles(const std::vector<CaptionStyleElement>& styles)
{
    m_styles = styles;
    InvalidateStatusStyle();
}

template <class Base>
LabelParser* ZVTextObjectOf<Base>::SetParser(std::unique_ptr<LabelParser> parser)
{
    // The caller has handed in the very parser already held. Its pointer is released, since two
    // unique owners would free the same parser twice.
    if (parser != nullptr && parser.get() == m_parser.get()) {
        (void)parser.release();
        return m_parser.get();
    }
    ClearParser();
    m_parser = std::move(parser);
    return m_parser.get();
}

// Drops the parse result. The page's chemistry is marked stale as well, because it may have been
// worked out from this parser.
template <class Base>
void ZVTextObjectOf<Base>::ClearParser()
{
    if (m_parser == nullptr)
        return;
    Page* page = GetPage();
    if (page != nullptr) {
        page->LassoedOnly().InvalidateChemistry();
        page->AllObjects().InvalidateChemistry();
    }
    // With undo on, the parser moves into the step instead of being freed, so undoing can bring it
    // back. A text being edited skips this, and its parser is freed below.
    if (!IsUndoDisabled() && (page == nullptr || page->GetEditedText() != this)) {
        auto step = std::make_unique<UndoUnSetParser>(DocumentOf(this), this);
        step->TakeParser(std::move(m_parser));
        UndoByObject(std::move(step));
    }
    m_parser.reset();
}

// Shifts the style runs and bond attachments when oldLength characters at position are replaced by
// newLength others. It has to run while m_text still holds the old text, because the new length is
// worked out from it.
template <class Base>
void ZVTextObjectOf<Base>::AdjustTextLength(int position, int oldLength, int newLength)
{
    if (oldLength == newLength)
        return;
    // A lone run covers the whole text at any length. Starts rise along the list, so if the last
    // run begins before position, none of them moves.
    if (m_styles.size() >= 2 && m_styles.back().start >= position) {
        const int newTextLength = static_cast<int>(m_text.size()) + newLength - oldLength;
        auto sameLook = [](const CaptionStyleElement& a, const CaptionStyleElement& b) {
            return a.font == b.font && a.size == b.size && a.face == b.face && a.color == b.color;
        };
        std::vector<CaptionStyleElement> kept;
        bool changed = false;
        for (CaptionStyleElement run : m_styles) {
            // The first run stays at the start: the text's first character always has a run.
            if (run.start >= position && run.start > 0) {
                // A run starting inside the replaced part goes to the end of the new part; later
                // ones shift by the difference. Replacing 3 characters at 3 by 1 moves a run at 4
                // to 3 + 1 = 4, and one at 8 to 8 + 1 - 3 = 6.
                const int moved =
                    run.start < position + oldLength ? position + newLength : run.start + newLength - oldLength;
                changed = changed || moved != run.start;
                run.start = static_cast<std::int16_t>(moved);
            }
            if (kept.empty()) {
                kept.push_back(run);
                continue;
            }
            // A run is dropped when it would start past the end, look just like the one before it,
            // or fall ahead of it. The list stays in order and without needless runs.
            if (run.start >= newTextLength || sameLook(run, kept.back()) || run.start < kept.back().start) {
                changed = true;
                continue;
            }
            // Both runs now start at one place, so the earlier one covers no characters and the
            // later one takes over.
            if (run.start == kept.back().start) {
                kept.back() = run;
                // The run taking the place may look like the one before it.
                if (kept.size() >= 2 && sameLook(kept[kept.size() - 2], kept.back()))
                    kept.pop_back();
                changed = true;
                continue;
            }
            kept.push_back(run);
        }
        if (changed)
            SetStyles(kept);
    }
    AdjustAttachments(position, oldLength, newLength);
}

template <class Base>
void ZVTextObjectOf<Base>::AdjustAttachments(int position, int oldLength, int newLength)
{
    ZVAtom* atom = Atom();
    // Only the text that its atom really uses as its label may move the atom's bonds.
    if (atom == nullptr || atom->GetLabel() != this || oldLength == newLength)
        return;
    const int shift = newLength - oldLength;
    const int from = position + newLength;
    for (ZVBond* bond : atom->GetBonds()) {
        const int at = bond->AttachmentAt(atom);
        if (at <= 0 || at < from)
            continue;
        // The bond's state is saved before its attachment changes.
        UndoByObject(std::make_unique<UndoBondProperties>(bond));
        // The position is stored in a signed byte, so it is held to 0 to 127. An attachment at 120
        // shifted by 10 ends at 127 instead of wrapping round to a negative number.
        bond->SetAttachmentAt(atom, static_cast<std::int8_t>(std::clamp(at + shift, 0, 127)));
        atom->InvalAlphaBonds();
        atom->Modified();
    }
}

template <class Base>
void ZVTextObjectOf<Base>::SetText(const std::string& text, bool keepChemistry)
{
    if (text == m_text)
        return;
    // Compared before m_text is replaced. If only blanks at the end differ, the text is stored but
    // its layout, line breaks and parser stay as they are.
    const bool changed = Trimmed(text) != Trimmed(m_text);
    m_text = text;
    if (changed) {
        if (ZVAtom* atom = Atom())
            atom->Modified();
        else
            ModifiedBounds();
        Invalidate();
        SetLineStarts({});
        // A label passes the change to its atom; a caption just drops its parser. With
        // keepChemistry set, neither happens.
        if (!keepChemistry) {
            if (Atom() != nullptr)
                ChemistryChanged();
            else if (m_parser != nullptr)
                ClearParser();
        }
    }
    // Done for every change of text, even one of blanks at the end or with keepChemistry set.
    if (Page* page = GetPage()) {
        page->AllObjects().InvalidateChemistry();
        page->LassoedOnly().InvalidateChemistry();
    }
    // A group's new name, or a label's new text, changes which atoms name which group.
    if (changed)
        UpdateAltGroupNodes(this);
}

// Adds a run at r.start while keeping the list ordered by start and without repeating a
// neighbour's look. The mask says which face bits count when a neighbour is compared.
template <class Base>
void ZVTextObjectOf<Base>::InsertStyle(const CaptionStyleElement& r, unsigned char mask)
{
    InvalidateStatusStyle();
    if (m_styles.empty()) {
        m_styles.push_back(r);
        return;
    }
    // True if the character at this place has a byte value of 128 or more. Such a character gets a
    // run of its own, so the shortcuts that merge with a neighbour are skipped for it.
    const auto ownRun = [&](std::int16_t at) {
        return at >= 0 && static_cast<std::size_t>(at) < m_text.size() &&
            static_cast<unsigned char>(m_text[static_cast<std::size_t>(at)]) >= 128;
    };
    const auto p = std::find_if(m_styles.begin(), m_styles.end(),
                                [&](const CaptionStyleElement& run) { return run.start >= r.start; });
    if (p - m_styles.begin() >= 2 && Matches(*(p - 1), r, mask) && !ownRun(r.start))
        return;
    if (p != m_styles.end()) {
        // The run that follows already looks right, so it is pulled forward and none is added.
        // With a matching run at 6 and r at 4, that run now starts at 4.
        if (Matches(*p, r, mask) && !ownRun(r.start)) {
            p->start = r.start;
            return;
        }
        // Overwritten in place, as a second run with the same start would leave one of them
        // covering nothing.
        if (p->start == r.start) {
            p->font = r.font;
            p->size = r.size;
            p->face = r.face;
            p->color = r.color;
        } else {
            m_styles.insert(p, r);
        }
        return;
    }
    const CaptionStyleElement& last = m_styles.back();
    if (last.font == r.font && last.size == r.size && last.face == r.face && SameColour(last.color, r.color) &&
        !ownRun(r.start))
        return;
    m_styles.push_back(r);
}

template <class Base>
void ZVTextObjectOf<Base>::SetJust(char justification)
{
    SetDrawSetting(Atom() != nullptr ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification,
                   ZVVariant(static_cast<std::int32_t>(justification)));
    InvalidateStatusStyle();
}

template <class Base>
void ZVTextObjectOf<Base>::SetRotation(int degrees)
{
    if (degrees == m_rotation)
        return;
    m_rotation = degrees;
    Invalidate();
}

template <class Base>
ZVObject* ZVTextObjectOf<Base>::GetLabelAtom() const
{
    return m_atom;
}

// Null, or an object that is not an atom, leaves m_atom null, and the text is then treated as a
// free caption everywhere here.
template <class Base>
void ZVTextObjectOf<Base>::SetLabelAtom(ZVObject* atom)
{
    m_atom = dynamic_cast<ZVAtom*>(atom);
}

template <class Base>
void ZVTextObjectOf<Base>::SetWrapWidth(double width)
{
    if (width == GetWrapWidth())
        return;
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoTextWidth>(this));
    StoreWrapWidth(width);
    // The old breaks were made for the old width, so they are thrown away and the text is marked
    // for a new layout.
    SetLineStarts({});
    Invalidate();
}

template <class Base>
void ZVTextObjectOf<Base>::SetLineHeight(long height)
{
    SetDrawSetting(Atom() != nullptr ? kZVXProp_LabelLineHeight : kZVXProp_CaptionLineHeight,
                   ZVVariant(static_cast<std::int32_t>(height)));
}

template <class Base>
void ZVTextObjectOf<Base>::ResetLineStarts()
{
    UndoByObject(std::make_unique<UndoLineBreaks>(this));
    SetLineStarts({});
}

// Lays the text out first if there are no rectangles yet. An index out of range, or a layout that
// could not be made, gives the bounds of the whole text.
template <class Base>
ZVObject::Rect ZVTextObjectOf<Base>::GetCharRect(int index) const
{
    if (CharRects().empty())
        Validate();
    const std::vector<Rect>& rects = CharRects();
    if (index < 0 || static_cast<std::size_t>(index) >= rects.size())
        return GetTextBounds();
    return rects[static_cast<std::size_t>(index)];
}

template <class Base>
double ZVTextObjectOf<Base>::GetMaxHeight() const
{
    double most = 0;
    for (const HeightAscent& line : LineHeights())
        most = std::max(most, line.height);
    return most;
}

// ---- settings ----

template <class Base>
bool ZVTextObjectOf<Base>::ValidSetting(ZVXDatumID id) const
{
    return IsTextSetting(id);
}

template <class Base>
const ZVVariant& ZVTextObjectOf<Base>::GetDrawSetting(ZVXDatumID id) const
{
    // Applies only when the text has no value of its own for this setting. A label then counts as
    // interpreted, and a caption gets the inherited value if this kind of text takes the setting
    // at all. The constants are static because a reference is returned.
    if (id == kZVXProp_InterpretChemically && GetOwnDrawSettings().count(id) == 0) {
        static const ZVVariant kTrue(true);
        static const ZVVariant kFalse(false);
        if (Atom() != nullptr)
            return kTrue;
        if (!ValidSetting(id))
            return kFalse;
    }
    return ZVObject::GetDrawSetting(id);
}

template <class Base>
void ZVTextObjectOf<Base>::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    const Document* document = DocumentOf(this);
    // While an undo is replayed or a scaling is in progress, only the setting is stored. The runs
    // must not be changed here on top of that.
    const bool replaying =
        document != nullptr && (document->UndoLabel() == kUndoScaling || document->IsReplayingUndo());
    const bool label = Atom() != nullptr;
    const bool sizeId = id == kZVXProp_CaptionStyleSize || (label && id == kZVXProp_LabelStyleSize);
    const bool fontId = id == kZVXProp_CaptionStyleFont || (label && id == kZVXProp_LabelStyleFont);
    // A label keeps its runs for the caption settings.
    const bool ownKind = label ? (id == kZVXProp_LabelStyleSize || id == kZVXProp_LabelStyleFont)
                               : (id == kZVXProp_CaptionStyleSize || id == kZVXProp_CaptionStyleFont);
    if (!replaying && ownKind && (sizeId || fontId) && !m_styles.empty()) {
        if (sizeId) {
            const double size = value.AsDouble();
            const bool same = std::all_of(m_styles.begin(), m_styles.end(),
                                          [size](const CaptionStyleElement& run) { return run.size == size; });
            // A first run of size 0 gives no ratio to scale by, and the division below would fail,
            // so the runs are left alone.
            if (!same && m_styles.front().size != 0) {
                // With a first run of 10 and a new size of 15, r is 1.5. ResizeOneCaption gets
                // that one factor, instead of 15 being written into each run, which would flatten
                // differences in size.
                const double r = size / m_styles.front().size;
                ResizeOneCaption(qk::MatrixTemplate2D<double>{r, 0, 0, r, 0, 0});
                Invalidate();
            }
        } else {
            const auto font = static_cast<std::int16_t>(value.AsInt());
            const bool same = std::all_of(m_styles.begin(), m_styles.end(),
                                          [font](const CaptionStyleElement& run) { return run.font == font; });
            // Unlike the size, the font is set outright on each run. The undo step comes first, as
            // it has to hold the old fonts.
            if (!same) {
                if (!IsUndoDisabled())
                    UndoByObject(std::make_unique<UndoTextStyles>(this, kUndoTextStyle));
                for (CaptionStyleElement& run : m_styles)
                    run.font = font;
                Invalidate();
            }
        }
    }
    // The setting itself is stored in every case, whether or not the runs were changed.
    ZVObject::SetDrawSetting(id, value);
    if (id == kZVXProp_LabelLineHeight || id == kZVXProp_CaptionLineHeight || id == kZVXProp_CaptionJustification ||
        id == kZVXProp_LabelJustification)
        Invalidate();
}

// ---- shape cache ----

template <class Base>
void ZVTextObjectOf<Base>::Invalidate() const
{
    // The atom is told only while the text still counts as valid. The text marks itself first, so
    // a call coming back from the atom stops at this test instead of going round in circles.
    if (IsValid()) {
        ZVObject::Invalidate();
        if (ZVAtom* atom = Atom())
            atom->Invalidate();
    }
    DeleteTitleBitmap();
    // Setting left and right to zero removes the width; top and bottom keep their old values until
    // the next layout.
    Rect bounds = GetTextBounds();
    bounds.left = 0;
    bounds.right = 0;
    SetTextBounds(bounds);
}

// The layout comes from drawing the text with DrawTitle, so a port is needed. Without a page or a
// port the text simply stays invalid, and callers must cope with old or empty bounds.
template <class Base>
void ZVTextObjectOf<Base>::Validate() const
{
    if (IsValid())
        return;
    Page* page = GetPage();
    CwPortBase* port = page != nullptr ? page->GetPort() : nullptr;
    if (port == nullptr)
        return;
    DeleteTitleBitmap();
    {
        // Antialiasing is switched off for this pass, and the port's own setting is put back
        // afterwards.
        const bool antialiasing = port->IsAntiAliased();
        port->DoAntiAliasing(false);
        DrawTitle(*this, port, true, false);
        port->DoAntiAliasing(antialiasing);
    }
    const bool bonded = Atom() != nullptr && !Atom()->GetBonds().empty();
    // With gAlwaysDraw set, a text that is not the label of a bonded atom is left unmarked and
    // gets laid out again at the next call. A bonded label is marked valid in either case.
    if (!gAlwaysDraw || bonded)
        ZVObject::Validate();
}

template <class Base>
bool ZVTextObjectOf<Base>::WillDraw() const
{
    return ZVObject::WillDraw() && !m_text.empty();
}

template <class Base>
ZVObject::Rect ZVTextObjectOf<Base>::GetBoundsWithoutTags() const
{
    if (!IsValid())
        Validate();
    const Rect& bounds = GetTextBounds();
    // A text with neither width nor height still gets a box of 1 by 1 at its position, so callers
    // do not receive an empty rectangle.
    if (bounds.right - bounds.left <= 0 && bounds.bottom - bounds.top <= 0) {
        const Point p = GetPos();
        return Rect(p.y, p.x, p.y + 1, p.x + 1);
    }
    return bounds;
}

// ---- drawing ----

template <class Base>
void ZVTextObjectOf<Base>::DrawNonGraphicQD(CwPortBase*& port) const
{
    ::DrawNonGraphicQD(*this, port);
    ZVObject::DrawNonGraphicQD(port);
}

template <class Base>
void ZVTextObjectOf<Base>::DrawNonGraphicPS(PostScriptSink* sink) const
{
    ::DrawNonGraphicPS(*this, sink);
    ZVObject::DrawNonGraphicPS(sink);
}

// ---- page membership ----

template <class Base>
void ZVTextObjectOf<Base>::AddToPage(Page& page)
{
    page.InsertObject(static_cast<ZVText*>(this));
}

// Takes the text out of the page's list without freeing it. The pointer goes to whoever calls
// this.
template <class Base>
void ZVTextObjectOf<Base>::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    std::vector<ZVText*>& texts = page->Texts();
    texts.erase(std::remove(texts.begin(), texts.end(), static_cast<ZVText*>(this)), texts.end());
    // The document must not go on pointing at a text that has left the page.
    if (Document* document = page->GetDocument())
        if (document->GetHotKeyObject() == this)
            document->SetHotKeyObject(nullptr);
}

template <class Base>
void ZVTextObjectOf<Base>::Delete()
{
    RemoveTitleFromPage();
}

// With undo on, the step becomes the owner of the text. With undo off nobody would own it, so the
// object deletes itself, and a caller must not use it after this returns.
template <class Base>
void ZVTextObjectOf<Base>::RemoveTitleFromPage()
{
    // Taken off already (a label goes with its atom as well as on its own): the step that took it
    // owns it, and a second one would free it twice.
    if (this->IsDeleted())
        return;
    const bool undo = !IsUndoDisabled();
    if (undo)
        UndoByObject(std::make_unique<UndoDeleteTitle>(this));
    SetDeleted(true);
    Invalidate();
    Page* page = GetPage();
    // Only a free text is taken from the page; a label is held by its atom.
    if (Atom() == nullptr && page != nullptr)
        page->RemoveObject(this);
    if (!undo) {
        // The atom lets go first, or it would be left with a pointer to freed memory.
        if (ZVAtom* atom = Atom(); atom != nullptr && atom->GetLabel() == this)
            atom->AdoptLabel(nullptr);
        delete this;
    }
}

template <class Base>
bool ZVTextObjectOf<Base>::CanBeInFragment() const
{
    return m_text.size() == 1 && (m_text[0] == '+' || qk::IsDashedChar(static_cast<unsigned char>(m_text[0])));
}

// Only a single character standing on its own counts. The same character as a label or in one of
// the special kinds of text is not a charge mark.
template <class Base>
bool ZVTextObjectOf<Base>::IsChargeOrRadical() const
{
    if (m_text.size() != 1 || Atom() != nullptr || IsAltGroup() || IsRLogic() || IsCrossReference() || IsObjectTag())
        return false;
    const auto c = static_cast<unsigned char>(m_text[0]);
    return c == '+' || c == '.' || c == ':' || qk::IsDashedChar(c) || qk::IsBulletChar(c);
}

template <class Base>
void ZVTextObjectOf<Base>::UndoByObject(std::unique_ptr<UndoCommand> step)
{
    if (ZVAtom* atom = Atom())
        atom->UndoByObject(std::move(step));
    else
        ZVObject::UndoByObject(std::move(step));
}

// A label leaves everything to its atom. A caption drops its own parser before the base class is
// told.
template <class Base>
void ZVTextObjectOf<Base>::ChemistryChanged()
{
    if (ZVAtom* atom = Atom()) {
        atom->ChemistryChanged();
        return;
    }
    ClearParser();
    ZVObject::ChemistryChanged();
}

template <class Base>
bool ZVTextObjectOf<Base>::IsParseable() const
{
    if (!GetDrawSetting(kZVXProp_InterpretChemically).AsBool())
        return false;
    if (Atom() != nullptr)
        return true;
    // A caption counts only if every run has at least one of the two script bits. Faces 32 and 96
    // pass, while a single run with face 0 rules out the whole text. With no runs at all the
    // answer is true.
    return std::all_of(m_styles.begin(), m_styles.end(),
                       [](const CaptionStyleElement& run) { return (run.face & kScriptFaces) != 0; });
}

// ---- colour ----

template <class Base>
ZVColor ZVTextObjectOf<Base>::GetColor() const
{
    return m_styles.empty() ? ZVObject::GetColor() : m_styles.front().color;
}

template <class Base>
std::set<ZVColor> ZVTextObjectOf<Base>::GetSelectedColorSet() const
{
    std::set<ZVColor> colours;
    for (const CaptionStyleElement& run : m_styles)
        colours.insert(run.color);
    return colours;
}

template <class Base>
void ZVTextObjectOf<Base>::SetColor(const ZVColor& color)
{
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoTextStyles>(this, kUndoTextColour));
    for (CaptionStyleElement& run : m_styles)
        run.color = color;
    // The cached bitmap still shows the old colour. The layout can stay, as colour moves no
    // characters.
    DeleteTitleBitmap();
    ZVObject::SetColor(color);
}

// ---- hit testing and editing ----

template <class Base>
bool ZVTextObjectOf<Base>::Near(const Point& point) const
{
    Page* page = GetPage();
    if (page == nullptr)
        return false;
    const DocScale* scale = GetScale();
    // While the text is being edited, the editor's rectangle decides, as the stored layout may lag
    // behind what is typed.
    if (IsSelected() && page->GetTextEditor() != nullptr && scale != nullptr) {
        const qk::RectTemplate<long> r = ZvServices::TextLayout()->GetEditorTextRect(*page->GetTextEditor());
        const qk::RectTemplate<long> pixel = scale->InternToCurRect(Rect(point.y, point.x, point.y, point.x));
        return pixel.left >= r.left && pixel.top >= r.top && pixel.left < r.right && pixel.top < r.bottom;
    }
    if (!HasBits())
        Validate();
    if (scale == nullptr)
        return false;
    const long t = ZvServices::Preferences()->GetPrefInteger("tolerance");
    const qk::RectTemplate<long> at = scale->InternToCurRect(Rect(point.y, point.x, point.y, point.x));
    // The extra 1 makes room for the pixel itself, since right and bottom are exclusive. With a
    // tolerance of 3 around pixel 50 the square runs from 47 to 54, which is 7 pixels.
    qk::RectTemplate<long> around(at.top - t, at.left - t, at.top + t + 1, at.left + t + 1);
    const qk::RectTemplate<long> bounds = GetCurBounds();
    // Cut to the text's bounds, so an empty result means the point is too far away and the
    // characters need not be tested.
    around.top = std::max(around.top, bounds.top);
    around.left = std::max(around.left, bounds.left);
    around.bottom = std::min(around.bottom, bounds.bottom);
    around.right = std::min(around.right, bounds.right);
    if (around.right <= around.left || around.bottom <= around.top)
        return false;
    const Rect inner = scale->CurToInternRect(around);
    const std::vector<Rect>& rects = CharRects();
    // The characters are tested one by one, so an empty corner of the frame, such as the space
    // after a short line, is no hit.
    return std::any_of(rects.begin(), rects.end(), [&inner](const Rect& r) { return Overlap(r, inner); });
}

template <class Base>
void ZVTextObjectOf<Base>::HighlightError(const ObjectHighlighterBase& highlighter) const
{
    highlighter.Frame(GetTextBounds());
}

template <class Base>
bool ZVTextObjectOf<Base>::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    if (IsSelected() && GetPage()->GetTextEditor() != nullptr)
        return false;
    return tool == 5 || tool == 6 || tool == 11;
}

// A character that contains the point wins; failing that, the nearest one, and on a tie the lower
// index. Nothing is laid out here, so a text without rectangles gives -1, as does an empty one.
template <class Base>
int ZVTextObjectOf<Base>::GetSubObjectHit(const Point& point) const
{
    if (CharRects().empty())
        return -1;
    const int count = static_cast<int>(m_text.size());
    for (int i = 0; i < count; ++i)
        if (Contains(GetCharRect(i), point))
            return i;
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        const double d = DistSquaredToRect(point, GetCharRect(i));
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

template <class Base>
void ZVTextObjectOf<Base>::SetPaletteTool() const
{
    ZvServices::Tools()->SetLastTool(11, 0);
}

// The member functions are defined in this source file, so each kind of text built on the template
// has to be listed here; one left out would fail to link.
template class ZVTextObjectOf<ZVText>;
template class ZVTextObjectOf<ZVObjectTag>;
template class ZVTextObjectOf<ZVAltGroup>;
template class ZVTextObjectOf<ZVRLogic>;
template class ZVTextObjectOf<ZVPlasmidMarker>;
template class ZVTextObjectOf<ZVSequence>;
template class ZVTextObjectOf<ZVCrossReference>;
