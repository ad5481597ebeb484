// Where a text sits and how it follows moves, scaling and flips; the defaults a new caption or
// label takes; starting to edit a text in place.

#include "ZVCrossReference.h"
#include "ZVSequence.h"
#include "ZVTextObject.h"

#include "ZVAltGroup.h"
#include "ZVPlasmidMap.h"
#include "ZVRLogic.h"

#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ScrapTextStyle.h"
#include "Ter.h"
#include "TextTyping.h"
#include "TextUndo.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVGroupLikeThing.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextLayoutService.h"

#include "ZVXDrawingSettings.h"

#include <cmath>

namespace {

constexpr double kEqualWithin = 1e-10;
// Width, in the units of the text bounds, that SetTitlePosition gives a text from its anchor
// before any layout has measured it.
constexpr double kNewTextRoom = 400;
constexpr double kMinRunSize = 2 * kScreenScale;
// Transform compares this with the document's current undo label to tell a scaling from other
// transforms, so it has to match the label that scaling puts there.
constexpr std::int32_t kUndoScaling = 205;
constexpr int kUndoTextStyle = 222;
constexpr int kUndoEditLabel = 204;
constexpr int kUndoEditCaption = 229;
// Alignments as stored in the atom's type. SetTitlePosition lets right and centre override the
// text's own justification, and Flip swaps left and right.
constexpr std::int32_t kAlignLeft = 7;
constexpr std::int32_t kAlignCentre = 8;
constexpr std::int32_t kAlignRight = 9;
constexpr std::int32_t kAlignBelow = 14;
constexpr std::int32_t kAlignAuto = 15;

// Points are row vectors: x' = a*x + c*y + e and y' = b*x + d*y + f, while z passes through
// unchanged. With a = d = 2, e = 10 and b = c = f = 0, (3, 4) becomes (16, 8).
ZVObject::Point Apply(const qk::MatrixTemplate2D<double>& m, const ZVObject::Point& p)
{
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z};
}

// The tolerance is absolute and applies to each edge separately, so rounding noise from a
// near-identity matrix doesn't count as a change.
bool RectsClose(const ZVObject::Rect& a, const ZVObject::Rect& b)
{
    return std::fabs(a.top - b.top) <= kEqualWithin && std::fabs(a.left - b.left) <= kEqualWithin &&
        std::fabs(a.bottom - b.bottom) <= kEqualWithin && std::fabs(a.right - b.right) <= kEqualWithin;
}

// Ends the editing of the page when undone.
class UndoSelectTitle : public UndoCommand {
public:
    UndoSelectTitle(ZVText* text, int label)
        : UndoCommand(DocumentOf(text), label)
        , m_text(text)
    {
    }
    void Perform() override
    {
        if (Page* page = m_text->GetPage())
            page->EndEditing();
    }

private:
    // Not owned; Perform dereferences it, so the text must outlive this command.
    ZVText* m_text;
};

}  // namespace

template <class Base>
void ZVTextObjectOf<Base>::SetPos(const Point& p)
{
    const Point now = GetPos();
    if (p.x == now.x && p.y == now.y && p.z == now.z)
        return;
    // Recorded before the offset, while the text still stands at its old position.
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoMoveObject>(this));
    OffsetTitle(p.x - now.x, p.y - now.y);
}

// Moves the existing layout by a difference and records no undo itself, so a caller that needs the
// move undoable must record it first, as SetPos and Flip do.
template <class Base>
void ZVTextObjectOf<Base>::OffsetTitle(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    OffsetLayout(dx, dy);
    // The enclosing group and the lasso rectangle both depend on where this text lies, so they are
    // invalidated once it has moved.
    if (ZVGroupLikeThing* group = GetOwnGroup())
        group->Invalidate();
    if (IsAnythingLassoed() && GetPage() != nullptr)
        GetPage()->LassoedOnly().InvalidateLassoRect();
}

// Maps just the top left and bottom right corners, which gives the enclosing box only for matrices
// that scale and shift without rotating or skewing. Doubling a box with left 20, top 10, right 60,
// bottom 30 gives left 40, top 20, right 120, bottom 60.
template <class Base>
void ZVTextObjectOf<Base>::TransformBounds(const qk::MatrixTemplate2D<double>& m)
{
    if (IsValid()) {
        const Rect& b = GetTextBounds();
        const Point tl = Apply(m, {b.left, b.top, 0});
        const Point br = Apply(m, {b.right, b.bottom, 0});
        // Rect takes top, left, bottom, right, so y comes before x here.
        const Rect mapped(tl.y, tl.x, br.y, br.x);
        if (!RectsClose(mapped, b))
            SetTextBounds(mapped);
    }
    if (ZVGroupLikeThing* group = GetOwnGroup())
        group->Invalidate();
    if (IsAnythingLassoed() && GetPage() != nullptr)
        GetPage()->LassoedOnly().InvalidateLassoRect();
}

// Puts the start of the baseline at p and gives the text provisional bounds that grow from there
// according to its justification. The font of the first style run supplies height and ascent, so
// m_styles should be filled first; without runs both stay 0.
template <class Base>
void ZVTextObjectOf<Base>::SetTitlePosition(const Point& p)
{
    double height = 0;
    double ascent = 0;
    if (!m_styles.empty())
        GetFontHeightAndAscent(GetScale(), m_styles.cbegin(), height, ascent);
    // Zero width for now: with p = (100, 50), ascent 9 and height 12 the box runs from y 41 to 53
    // at x 100. The justification below decides where the room goes.
    if (IsValid())
        SetTextBounds(Rect(p.y - ascent, p.x, p.y - ascent + height, p.x));
    SetPos(p);
    int j = GetJustificationSetting();
    // For a label, right or centre alignment on the atom wins over the text's own setting; other
    // atom types leave j as it was.
    if (ZVAtom* atom = Atom()) {
        if (atom->GetAtomType() == kAlignRight)
            j = -1;
        else if (atom->GetAtomType() == kAlignCentre)
            j = 1;
    }
    if (!IsValid())
        return;
    Rect b = GetTextBounds();
    if (j == -1) {
        b.left -= kNewTextRoom;
    } else if (j == 1) {
        // Half the room on either side keeps p.x in the middle: an anchor at 100 gives -100 to
        // 300.
        b.left -= kNewTextRoom / 2;
        b.right += kNewTextRoom / 2;
    } else {
        b.right += kNewTextRoom;
    }
    SetTextBounds(b);
}

// Scales wrap width, line height and run sizes but leaves the position to the caller; Transform
// sets it afterwards.
template <class Base>
void ZVTextObjectOf<Base>::ResizeOneCaption(const qk::MatrixTemplate2D<double>& given)
{
    // Each undo is recorded while the old values are still in place, and width and line height
    // only when they hold something to scale.
    if (!IsUndoDisabled()) {
        UndoByObject(std::make_unique<UndoTextStyles>(this, kUndoTextStyle));
        if (GetWrapWidth() != 0)
            UndoByObject(std::make_unique<UndoTextWidth>(this));
        if (GetLineHeight() > 1)
            UndoByObject(std::make_unique<UndoLineHeight>(this));
        if (Atom() == nullptr)
            UndoByObject(std::make_unique<UndoMoveObject>(this));
    }
    qk::MatrixTemplate2D<double> m = given;
    if (m_rotation != 0) {
        // Scale factors along the text's own axes.
        const double t = -m_rotation * 3.14159265358979323846 / 180.0;
        const double c = std::cos(t);
        const double s = std::sin(t);
        const qk::MatrixTemplate2D<double> r{c, s, -s, c, 0, 0};
        m = qk::MatrixTemplate2D<double>{
            r.a * m.a + r.b * m.c, r.a * m.b + r.b * m.d, r.c * m.a + r.d * m.c, r.c * m.b + r.d * m.d, 0, 0};
    }
    // Lengths of the matrix columns, so the factors are never negative and a pure rotation gives 1
    // for both. With a = 2, d = 3 and b = c = 0 they are 2 and 3.
    const double sx = std::sqrt(m.a * m.a + m.c * m.c);
    const double sy = std::sqrt(m.b * m.b + m.d * m.d);
    {
        // The old values were recorded above, so these setters must not add undo steps of their
        // own.
        UndoDisabler noUndo(this);
        StoreWrapWidth(GetWrapWidth() * sx);
        const long height = GetLineHeight();
        // Line heights below 2 are left unscaled. Larger ones are truncated and held at 2 or more,
        // so shrinking can't turn them into one of those low values: 5 * 0.3 = 1.5 truncates to 1
        // and becomes 2.
        if (height >= 2) {
            long scaled = static_cast<long>(height * sy);
            if (scaled <= 1)
                scaled = 2;
            SetLineHeight(scaled);
        }
    }
    // Type size follows the vertical factor alone, so a purely horizontal stretch widens the wrap
    // width and leaves the letters as they are.
    for (CaptionStyleElement& run : m_styles)
        run.size = std::max(kMinRunSize, run.size * sy);
    InvalidateStatusStyle();
    ModifiedBounds();
    Invalidate();
    ModifiedBounds();
}

template <class Base>
void ZVTextObjectOf<Base>::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    const Document* document = DocumentOf(this);
    const bool label = Atom() != nullptr;
    const Point p = GetPos();
    // Only during a scaling does the text itself change size, and an atom's label only if the
    // global setting asks for it. In all other cases the anchor is mapped and the text moves with
    // it at its old size.
    if (document != nullptr && document->UndoLabel() == kUndoScaling && (!label || gScaleAtomLabelsAndSettings)) {
        ResizeOneCaption(m);
        // Uses the p read before the resize, so changes to the layout in between can't shift the
        // anchor.
        SetRawPosition(Apply(m, p));
        Invalidate();
    } else {
        if (!label && !IsUndoDisabled())
            UndoByObject(std::make_unique<UndoMoveObject>(this));
        const Point to = Apply(m, p);
        OffsetTitle(to.x - p.x, to.y - p.y);
    }
    if (Page* page = GetPage())
        page->ResetChargedObjects();
}

template <class Base>
void ZVTextObjectOf<Base>::Flip(FlipType type, const Point& centre, bool flag)
{
    ZVAtom* atom = Atom();
    const bool horizontal = static_cast<int>(type) == 0;
    // A mirrored label has to extend to the other side of its atom, so left and right trade
    // places; other atom types stay.
    if (horizontal && atom != nullptr && (atom->GetAtomType() == kAlignLeft || atom->GetAtomType() == kAlignRight)) {
        atom->UndoByObject(std::make_unique<UndoChangeAtomType>(atom));
        atom->StoreAtomType(atom->GetAtomType() == kAlignLeft ? kAlignRight : kAlignLeft);
    }
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoMoveObject>(this));
    const Point p = GetPos();
    if (horizontal) {
        // Mirrors the anchor: with the centre at 100 and the anchor at 70 the offset is 60, which
        // lands it at 130.
        OffsetTitle(2 * centre.x - 2 * p.x, 0);
    } else {
        // Vertically the middle of the bounds is mirrored rather than the baseline, because the
        // letters stay upright. With the centre at 100, a box from 60 to 80 moves by 60 and ends
        // up at 120 to 140.
        const Rect& b = GetTextBounds();
        OffsetTitle(0, 2 * centre.y - 2 * ((b.top + b.bottom) / 2));
    }
    // A caption has no atom to carry its side, so its own justification swaps between 0 and -1.
    // Centred text (1) and other values need no change.
    if (horizontal && atom == nullptr) {
        const int j = GetDrawSetting(kZVXProp_CaptionJustification).AsInt();
        if (j == 0 || j == -1) {
            if (!IsUndoDisabled())
                UndoByObject(std::make_unique<UndoTextJust>(this));
            SetJust(static_cast<char>(j == 0 ? -1 : 0));
        }
    }
    ZVObject::Flip(type, centre, flag);
    Invalidate();
    if (Page* page = GetPage())
        page->ResetChargedObjects();
}

// ---- defaults ----

template <class Base>
void ZVTextObjectOf<Base>::SetTitleDefaults(const Point& p)
{
    CaptionStyleElement run;
    run.start = 0;
    run.font = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    run.face = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_CaptionStyleFace).AsInt());
    run.color = GetDrawSetting(kZVXProp_ForegroundColor).GetColor();
    m_styles = {run};
    StoreWrapWidth(0);
    {
        UndoDisabler noUndo(this);
        SetTitlePosition(p);
    }
    InvalidateStatusStyle();
}

// Makes this text the label of the given atom; an object that isn't an atom leaves everything
// untouched. The alignment is chosen and stored first, then the atom adopts the text, then style
// and position follow.
template <class Base>
void ZVTextObjectOf<Base>::SetLabelDefaults(ZVObject* object)
{
    auto* atom = dynamic_cast<ZVAtom*>(object);
    if (atom == nullptr)
        return;
    if (!atom->IsUndoDisabled())
        atom->UndoByObject(std::make_unique<UndoChangeAtomType>(atom));
    const bool autoLabels = ZvServices::Preferences()->GetPrefBool("autoLabels");
    // Without a page the justification falls back to 5, which goes through TEJustToAtomType.
    const int j = GetPage() != nullptr ? GetPage()->GetDrawSetting(kZVXProp_LabelJustification).AsInt() : 5;
    std::int32_t alignment;
    switch (j) {
    case -1:
        alignment = kAlignRight;
        break;
    case 0:
    case 1:
    case 3:
    case 5:
        alignment = TEJustToAtomType(j);
        break;
    case 6:
        alignment = atom->SetupPositionForLabel(this);
        break;
    default:
        alignment = autoLabels ? kAlignAuto : atom->GetBestLabelPosition();
        break;
    }
    // Any branch above may yield the automatic alignment; with the preference off it is resolved
    // to a concrete side now.
    if (alignment == kAlignAuto && !autoLabels)
        alignment = atom->GetBestLabelPosition();
    if (alignment == kAlignBelow)
        alignment = kAlignLeft;
    atom->StoreAtomType(alignment);
    UndoDisabler noUndo(this);
    atom->AdoptLabel(this);
    // Has to be set, with the alignment already stored, before the defaults are applied, since
    // SetTitlePosition looks at the atom's type to place the bounds.
    m_atom = atom;
    SetLabelDefaultsButNotAtom(*atom);
}

template <class Base>
void ZVTextObjectOf<Base>::SetLabelDefaultsButNotAtom(const ZVObject& atom)
{
    UndoDisabler noUndo(this);
    // Taken over before the label settings are read, so that the lookups below can see the atom's
    // own settings.
    SetDrawSettings(atom.GetOwnDrawSettings());
    CaptionStyleElement run;
    run.start = 0;
    run.font = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    run.size = GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    run.face = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt());
    run.color = atom.GetColor();
    m_styles = {run};
    StoreWrapWidth(0);
    const FontMetricValues metrics =
        ZvServices::TextLayout()->GetFontMetrics(run.font, run.size, static_cast<unsigned char>(run.face));
    const double width =
        ZvServices::TextLayout()->GetTextWidth(run.font, run.size, static_cast<unsigned char>(run.face), "O");
    const Point at = atom.GetPos();
    // Centres a letter the size of "O" on the atom, with y growing downwards. For an atom at (100,
    // 100), width 8 and ascent 10 give a baseline start of (96, 105), and longer labels extend
    // from that first letter.
    const Point p(at.x - width / 2, at.y + metrics.ascent / 2, at.z);
    SetPos(p);
    SetTitlePosition(p);
    SetLabelPlaced(true);
}

// ---- editing ----

template <class Base>
void ZVTextObjectOf<Base>::Select()
{
    Page* page = GetPage();
    if (page == nullptr || IsSelected() || !IsEditable()) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    const bool label = Atom() != nullptr;
    UndoByObject(std::make_unique<UndoSelectTitle>(this, label ? kUndoEditLabel : kUndoEditCaption));
    Validate();
    page->SetEditedText(this, page->GetTextEditor());
    // Remembered now because the undo label at the end still needs to know it.
    const bool isNew = m_text.empty();
    if (isNew) {
        gTypingCharacters = true;
        // A new caption placed over an atom that has no label is taken off the page and becomes
        // that atom's label. Over empty space it gets the caption defaults, unless it already has
        // exactly one style run, which is kept.
        ZVAtom* on = label ? Atom() : page->FindZVAtom(GetPos(), nullptr);
        if (on == nullptr) {
            if (m_styles.size() != 1)
                SetTitleDefaults(GetPos());
        } else if (on->GetLabel() == nullptr) {
            page->RemoveObject(this);
            SetLabelDefaults(on);
        }
    }
    if (Document* document = page->GetDocument())
        document->AddToPendingRedraw(GetCurBounds());
    std::unique_ptr<Ter> editor = Ter::SCreate(this);
    // The new editor is created before the old one is deleted. The page holds a plain pointer, so
    // ownership is released from the unique_ptr and the old editor goes back through the layout
    // service.
    if (Ter* old = page->GetTextEditor())
        ZvServices::TextLayout()->DeleteEditor(old);
    Ter* made = editor.release();
    page->SetEditedText(this, made);
    if (made != nullptr) {
        // Starts with the text selected, so that typing replaces it.
        made->SetSelect(0, 32767);
        InvalEditRec(*this);
    }
    page->LassoedOnly().Invalidate();
    if (Document* document = page->GetDocument()) {
        if (auto typing = ZvServices::Selection()->MakeUndoTyping(*document, kUndoLabelTyping))
            document->UndoByObject(std::move(typing));
        // A new text on an atom has become its label by now.
        if (isNew)
            document->SetUndoLabel(Atom() != nullptr ? kUndoEditLabel : kUndoEditCaption);
    }
}

// The member templates are defined in this source file, so each class that uses them needs an
// instantiation here; without it the linker won't find them.
template class ZVTextObjectOf<ZVText>;
template class ZVTextObjectOf<ZVObjectTag>;
template class ZVTextObjectOf<ZVAltGroup>;
template class ZVTextObjectOf<ZVRLogic>;
template class ZVTextObjectOf<ZVPlasmidMarker>;
template class ZVTextObjectOf<ZVSequence>;
template class ZVTextObjectOf<ZVCrossReference>;
