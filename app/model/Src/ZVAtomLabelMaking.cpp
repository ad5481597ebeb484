// Making, setting and repeating an atom's label, the attachment characters of its bonds, and
// where an automatically aligned label goes.

#include "BondGeometry.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvDocumentIOService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkCharUtils.h"
#include "qkSaveAndRestore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Gives an atom its label and keeps the things that depend on it in step: the owned text object,
// the atom type, the parser, the character each bond attaches to and the side the text grows
// toward. SetLabel, RepeatLabel and SetAlias are the ways in, and all of them use MakeLabel when a
// new text object is needed. Shorter text can leave bonds pointing past its end, so RepeatLabel
// and SetAlias correct the attachments after setting the text. Bond changes are recorded for undo
// before they are made.
constexpr double kLabelPi = std::numbers::pi;

// Plain range comparisons keep these tests independent of the locale; a byte outside ASCII is
// neither letter nor digit.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLabelLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsLabelDigit(char c) { return c >= '0' && c <= '9'; }

// An element symbol, optionally followed by digits, then by dashes or plus signs, then by digits:
// a bare element or a charged one ("Br", "Na+", "O2-").
bool IsChargedElement(const std::string& text)
{
    int length = 0;
    // FindElement also reports how many characters the symbol takes, and the scans below go on
    // from there.
    if (ZvServices::TextObjects()->FindElement(text, &length) == 0 || length <= 0)
        return false;
    auto at = static_cast<std::size_t>(length);
    while (at < text.size() && IsLabelDigit(text[at]))
        ++at;
    while (at < text.size() && (text[at] == '+' || qk::IsDashedChar(static_cast<unsigned char>(text[at]))))
        ++at;
    while (at < text.size() && IsLabelDigit(text[at]))
        ++at;
    // Each run may be empty, but the whole text must be used up: "Na+" passes, while "OH" fails
    // because the H is left over.
    return at == text.size();
}

// Hydrogen halides and chalcogenides written hydrogen last, which read from the right.
bool IsRightReadingFormula(const ZVText& label)
{
    static const char* const kFormulas[] = {"FH", "ClH", "BrH", "IH", "AtH", "OH2", "SH2", "SeH2", "TeH2", "PoH2"};
    // The text must be a single style run with face 96, so a formula with mixed styling does not
    // match even if its characters do.
    const std::vector<CaptionStyleElement>& runs = label.GetStyles();
    if (runs.size() != 1 || runs.front().face != 96)
        return false;
    return std::find(std::begin(kFormulas), std::end(kFormulas), label.GetText()) != std::end(kFormulas);
}

}  // namespace

ZVText* ZVAtom::MakeLabel(const ZVText* model)
{
    Page* page = GetPage();
    std::unique_ptr<ZVText> made = ZvServices::TextObjects()->MakeLabelText(page, model);
    // Ownership passes from the smart pointer to the raw m_label, so from here on the atom is
    // responsible for the object.
    ZVText* label = made.release();
    // The atom owns its label; an earlier one (empty) is held by the undo step that made it.
    if (m_label != nullptr && !IsUndoDisabled())
        m_label->SetDeleted(true);
    else
        delete m_label;
    m_label = label;
    if (!IsUndoDisabled()) {
        UndoByObject(std::make_unique<UndoCreateObject>(label));
        if (Document* document = DocumentOf(this))
            document->AddNewObject(this);
    }
    // A model that belongs to another atom also hands over that atom's type; without such an atom
    // the new label gets the defaults.
    const auto* modelAtom = model != nullptr ? dynamic_cast<const ZVAtom*>(model->GetLabelAtom()) : nullptr;
    if (modelAtom != nullptr) {
        label->SetLabelAtom(this);
        SetType(modelAtom->GetAtomType(), 0);
    } else {
        label->SetLabelDefaults(this);
    }
    if (page != nullptr) {
        page->AllObjects().Invalidate();
        if (IsAnythingLassoed())
            page->LassoedOnly().Invalidate();
        page->SetTimeToCheckForErrors(true);
    }
    return label;
}

void ZVAtom::SetLabel(const std::string& text)
{
    // An empty label is replaced by a new one, while a label with text is kept and just gets the
    // new text.
    if (m_label == nullptr || m_label->GetText().empty())
        MakeLabel(nullptr);
    m_label->SetText(text, false);
}

void ZVAtom::RegenerateDerivedParser() const
{
    if (!IsLabeled())
        return;
    // The method is const, but parsing takes a modifiable atom, hence the cast.
    auto* self = const_cast<ZVAtom*>(this);
    m_label->ClearParser();
    auto* parser = dynamic_cast<LabelParserDerived*>(ZvServices::TextObjects()->ParseLabel(*m_label, *self));
    if (parser == nullptr)
        return;
    // Classes 1, 4, 7 and 8 are kept as the parse found them; any other becomes 5.
    const int cls = parser->Classify();
    if (cls != 1 && cls != 4 && cls != 7 && cls != 8)
        parser->SetClassification(5);
}

void ZVAtom::RepeatLabel()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    page->EndEditing();
    ZVAtom* last = page->GetLastLabelledAtom();
    // There is nothing to repeat if no atom was labelled, if it is this one, or if it has become
    // plain again; the user hears an alert and nothing is modified.
    if (last == nullptr || last == this || last->GetAtomType() == kAtomPlain) {
        ZvServices::Platform()->PlayAlertSound();
        return;
    }
    if (Document* document = DocumentOf(this))
        document->NewObjects().clear();
    Modified();
    if (m_type != kAtomPlain) {
        // The counter is raised only around the type change, and the two steps must stay paired or
        // updates would remain deferred.
        ++gDeferUpdate;
        SetType(kAtomPlain, 0);
        --gDeferUpdate;
    }
    if (last->GetLabel() != nullptr) {
        // Recorded before MakeLabel, which can already change the type through SetType.
        UndoByObject(std::make_unique<UndoChangeAtomType>(this));
        const ZVText* label = MakeLabel(last->GetLabel());
        m_type = last->GetAtomType();
        ChemistryChanged();
        const int lastChar = static_cast<int>(label->GetText().size()) - 1;
        // Bonds attached past the new end move to the last character: one at 4 goes to 1 when the
        // new label is "OH". An empty label gives -1.
        for (ZVBond* bond : GetBonds())
            if (bond->AttachmentAt(this) > lastChar) {
                bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
                bond->SetAttachmentAt(this, static_cast<std::int8_t>(lastChar));
                if (ZVAtom* other = OtherAtom(bond)) {
                    other->InvalAlphaBonds();
                    other->Modified();
                }
            }
    }
    Invalidate();
    Modified();
    page->InvalWindow(GetBounds());
}

// Brings each bond's attachment character into line with a label of the given length. Ordinary
// atoms only have indexes beyond the end pulled back: 5 becomes 2 at length 3. Residues get places
// by bond order instead, and -1 when there is at most one character. Bonds whose index stays the
// same are left untouched, without an undo record.
void ZVAtom::CheckBondAttachments(int length)
{
    for (std::size_t i = 0; i < GetBonds().size(); ++i) {
        ZVBond* bond = GetBonds()[i];
        const int c = bond->AttachmentAt(this);
        int fresh = c;
        if (!IsResidue()) {
            if (c >= length)
                fresh = length - 1;
        } else if (length <= 1) {
            fresh = -1;
        } else {
            // With five characters the first bond goes to 0, the second to 4 and any further one
            // to 2.
            fresh = i == 0 ? 0 : i == 1 ? length - 1 : (length - 1) / 2;
        }
        if (fresh == c)
            continue;
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
        bond->SetAttachmentAt(this, static_cast<std::int8_t>(fresh));
        // The atom at the far end is refreshed too, since the bond they share has changed.
        if (ZVAtom* other = OtherAtom(bond)) {
            other->InvalAlphaBonds();
            other->Modified();
        }
    }
}

// Chooses the justification and, in most cases, also writes it to the label, although the atom
// itself is const. The label may be null; the choice then rests on the bonds alone.
std::int32_t ZVAtom::SetupPositionForLabel(ZVText* label) const
{
    if (IsResidue()) {
        if (label != nullptr)
            label->SetJust(static_cast<char>(kAtomLabelCentered));
        return kAtomLabelCentered;
    }
    bool zeroAttached = false;
    const bool multi = HasMultiAttachedLabel(&zeroAttached);
    std::int32_t result = kAtomLabelLeft;
    const double rotation = label != nullptr ? label->GetRotation() * kLabelPi / 180 : 0.0;
    // A justification set explicitly on a label with several attachments wins over anything the
    // bonds suggest.
    if (label != nullptr && multi && label->GetJustification() != kAtomLabelAuto) {
        result = label->GetJustification();
    } else if (GetBonds().size() == 1) {
        const ZVAtom* other = OtherAtom(GetBonds().front());
        const Point there = other != nullptr ? other->GetPos() : m_position;
        double dx = there.x - m_position.x;
        // Turns the offset into the label's own direction: for a label rotated by 90 degrees, a
        // neighbour 30 below counts as 30 to the right.
        if (rotation != 0)
            dx = dx * std::cos(rotation) + (there.y - m_position.y) * std::sin(rotation);
        // The neighbour must lie more than 10 to the right for the text to be right-justified; a
        // missing one gives 0 and so left.
        result = dx > 10 ? kAtomLabelRight : kAtomLabelLeft;
    } else if (GetBonds().empty() && label != nullptr) {
        result = IsRightReadingFormula(*label) ? kAtomLabelRight : kAtomLabelLeft;
    } else {
        double gap = 2 * kLabelPi;
        double a = FindLargestAngle(&gap, nullptr) - rotation;
        a = std::fmod(a, 2 * kLabelPi);
        // fmod keeps the sign of its input, so a negative angle is lifted into the range from 0 to
        // a full turn.
        if (a < 0)
            a += 2 * kLabelPi;
        // Adding an eighth of pi centres each sector on its direction: an angle of pi/2 gives 2.5,
        // hence octant 2, which is below.
        int octant = static_cast<int>((a + kLabelPi / 8) / (kLabelPi / 4));
        bool decided = false;
        if (label != nullptr) {
            const std::string& text = label->GetText();
            const std::vector<CaptionStyleElement>& runs = label->GetStyles();
            // Two-character texts in a gap under 1.1 pi are decided here unless both are capitals:
            // "Br" is centred, "N3" goes left, and "OH" moves on to the next tests.
            if (text.size() == 2 && gap < 1.1 * kLabelPi && !(IsUpper(text[0]) && IsUpper(text[1]))) {
                result = IsLabelLetter(text[0]) && IsLabelLetter(text[1]) ? kAtomLabelCentered : kAtomLabelLeft;
                decided = true;
            } else if (runs.size() == 2 && runs[1].start < 3 && (runs[1].face & 96) == 64) {
                result = kAtomLabelLeft;
                decided = true;
            } else if (IsChargedElement(text)) {
                // Octant 1 maps to left in the table, so a bare or charged element goes left
                // wherever the gap lies.
                octant = 1;
            }
        }
        if (!decided) {
            // An angle just short of a full turn gives octant 8, which the remainder brings back
            // to 0.
            octant = ((octant % 8) + 8) % 8;
            static constexpr std::int32_t kByOctant[] = {kAtomLabelLeft,  kAtomLabelLeft,  kAtomLabelBelow,
                                                         kAtomLabelRight, kAtomLabelRight, kAtomLabelRight,
                                                         kAtomLabelAbove, kAtomLabelLeft};
            result = kByOctant[octant];
        }
    }
    // Otherwise the choice is only returned: an explicit justification on a multiply attached
    // label stays, and so does that of a label for which only zeroAttached is set.
    if (label != nullptr && ((!multi && !zeroAttached) || (multi && label->GetJustification() == kAtomLabelAuto)))
        label->SetJust(static_cast<char>(result));
    return result;
}

// Despite reading like a query, this can also set the label's justification.
std::int32_t ZVAtom::GetBestLabelPosition() const { return SetupPositionForLabel(m_label); }

ZVObject::Point ZVAtom::GetLabelPoint() const
{
    if (GetBonds().size() != 1)
        return m_position;
    const ZVBond* bond = GetBonds().front();
    if (bond->GetOrder() != 2)
        return m_position;
    const std::int8_t placement = GetDoubleBondType(bond);
    if ((placement & kDoubleCentered) != 0)
        return m_position;
    const ZVAtom* other = OtherAtom(bond);
    if (other == nullptr)
        return m_position;
    const Point c = other->CharPoint(bond);
    const double d = std::hypot(m_position.x - c.x, m_position.y - c.y);
    if (d == 0)
        return m_position;
    // With line width 1 and bond spacing 6 the shift is max(5, 12) / 4 = 3.
    double w = std::max(5 * bond->GetPropLineWid(), 2 * bond->GetPropBondSpacing()) / 4;
    // The direction below runs from the other end to this atom, so it reverses between the two
    // ends; the flip keeps the shift on the same side of the bond for both.
    if (bond->GetAtom1() == this)
        w = -w;
    if ((placement & kDoubleLeft) != 0)
        w = -w;
    // Moves at right angles to the bond. From c at (0, 0) to this atom at (30, 0), a w of 3 gives
    // (30, -3).
    return Point(m_position.x + (m_position.y - c.y) * w / d, m_position.y - (m_position.x - c.x) * w / d,
                 m_position.z);
}

void ZVAtom::SetAlias(std::string text, std::string alias, bool display)
{
    Page* page = GetPage();
    // The object count before reading marks where the newly read content begins in the page's
    // list.
    const std::size_t firstRead = page != nullptr ? page->GetObjects().size() : 0;
    const bool mirrored = text.starts_with("D-");
    if (mirrored)
        text.erase(0, 2);
    if (m_label == nullptr)
        MakeLabel(nullptr);
    m_label->ClearParser();
    m_label->SetText(text, false);
    const ZVXDocument* content = nullptr;
    const AtomBondTable* table = nullptr;
    const bool nickname = ZvServices::TextObjects()->GetNickname(text, &content, &table);
    if (nickname && content != nullptr && page != nullptr) {
        ZvServices::DocumentIO()->ReadZVX(*page, *content, 1, 4, nullptr, Point(0, 0, 0));
        IntegrateIntoContractedLabel(*page, firstRead, table);
    } else {
        RegenerateDerivedParser();
    }
    if (mirrored) {
        // This has to wait until the content is in place, because its stereo bonds decide the
        // matter. Without any there is nothing to invert, and the prefix is dropped from the
        // alias: "D-Gly" becomes "Gly", equals the text and is not set again.
        if (HasStereoBonds())
            InvertChirality();
        else if (alias.starts_with("D-"))
            alias.erase(0, 2);
    }
    if (!alias.empty() && alias != text) {
        m_label->SetDisplayFlag(display);
        m_label->SetJust(static_cast<char>(kAtomLabelAuto));
        m_label->SetText(alias, true);
    }
    CheckBondAttachments(static_cast<int>(text.size()));
    if (nickname)
        ZvServices::TextObjects()->SetStylesForAminoAcids(*m_label);
    // A residue with a single character is never editable; for all other labels the preference
    // decides.
    m_label->SetEditable(IsResidue() && m_label->GetText().size() == 1
                             ? false
                             : ZvServices::Preferences()->GetPrefBool("enableSequenceEdit"));
    Invalidate();
    Validate();
}
