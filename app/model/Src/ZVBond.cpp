// The bond's model: codes, widths, settings, type and order changes, crossings, flips and
// transforms, and its place on the page.

#include "ZVBond.h"

#include "DocSettings.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

// Keeps a bond's order, type, stereo descriptor, settings and crossings, and derives its widths,
// bounds and visibility from them and from its two end atoms. Edits go through SetTypeAndOrder(),
// which records undo, tells chemistry and marks the page. Modified() marks the old area before it
// invalidates; Invalidate() spreads to the crossing bonds and queues the bond for indexing; a
// later Validate() rebuilds the outline. The type is a plain number on a single bond but a set of
// flags on a double one, so the order must be tested before the type is read.
std::int8_t ReverseStereoBond(std::int8_t type)
{
    switch (type) {
    case 2:
        return 10;
    case 3:
        return 6;
    case 4:
        return 7;
    case 5:
        return 8;
    case 6:
        return 3;
    case 7:
        return 4;
    case 8:
        return 5;
    case 10:
        return 2;
    // Type 11 has no partner of its own: it goes to 2, and 2 goes to 10, so reversing twice turns
    // 11 into 10, while 2 to 8 and 10 come back unchanged.
    case 11:
        return 2;
    default:
        return type;
    }
}

namespace {

// -1 matches any index, 0 also an unset one, any other value itself.
bool AttachmentMatches(int wanted, int actual)
{
    // The match is one-way: wanted 0 accepts an actual -1, but wanted 3 accepts neither -1 nor 0.
    return wanted == -1 || wanted == actual || (wanted == 0 && actual == -1);
}

bool IsQueryType(std::int8_t type) { return type >= 14 && type <= 17; }

bool IsDativeType(std::int8_t type) { return type == 12 || type == 13; }

// The label character at the attachment (the first for a negative one) is a hydrogen isotope
// symbol that no lowercase letter continues.
bool IsHydrogenEnd(const ZVAtom* atom, int attachment)
{
    const std::string& text = atom->GetLabel()->GetText();
    const std::size_t at = attachment < 0 ? 0 : static_cast<std::size_t>(attachment);
    // Also catches an empty label, where index 0 is already past the end.
    if (at >= text.size())
        return false;
    const char c = text[at];
    if (c != 'H' && c != 'D' && c != 'T')
        return false;
    // "OH" at index 1 passes because the text ends there; "Ho" at index 0 fails because the o
    // continues the symbol.
    return at + 1 == text.size() || text[at + 1] < 'a' || text[at + 1] > 'z';
}

}  // namespace

// Searches the bond list of atom1 and returns the first match, so list order decides between
// several bonds joining the same pair. Each character index goes with its own atom, whichever end
// of the bond that atom is.
ZVBond* BondBetween(const ZVAtom* atom1, const ZVAtom* atom2, int charAt1, int charAt2)
{
    if (atom1 == nullptr || atom2 == nullptr)
        return nullptr;
    for (ZVBond* bond : atom1->GetBonds())
        if (bond->OtherAtom(atom1) == atom2 && AttachmentMatches(charAt1, bond->AttachmentAt(atom1)) &&
            AttachmentMatches(charAt2, bond->AttachmentAt(atom2)))
            return bond;
    return nullptr;
}

ZVBond::ZVBond(Page* page)
    : ZVObject(page)
{
}

ZVBond::~ZVBond()
{
    // Each removal also erases this bond from the other one's set, so no neighbour keeps a pointer
    // to a destroyed bond. The set shrinks under the loop, hence begin() is read afresh each time.
    while (!m_crossings.empty())
        RemoveBondCrossing(*m_crossings.begin());
}

int ZVBond::AttachmentAt(const ZVAtom* atom) const
{
    // Without the null test, a null atom would match an end that is not set and return its
    // character.
    if (atom != nullptr && atom == m_begin)
        return m_beginChar;
    if (atom != nullptr && atom == m_end)
        return m_endChar;
    return -1;
}

void ZVBond::SetAttachmentAt(const ZVAtom* atom, std::int8_t c)
{
    if (atom == m_begin)
        m_beginChar = c;
    else if (atom == m_end)
        m_endChar = c;
}

// Null means either that the atom is not on this bond or that the far end is not set.
ZVAtom* ZVBond::OtherAtom(const ZVAtom* atom) const
{
    if (atom == m_begin)
        return m_end;
    if (atom == m_end)
        return m_begin;
    return nullptr;
}

bool ZVBond::GetBondQueryTag() const { return GetTag("query") != nullptr; }

void ZVBond::SetDefaultProperties()
{
    m_topology = 0;
    m_participation = 0;
}

// Changes type and order as one undoable step. Setting the values already held returns first, so
// it leaves no undo step and no redraw.
void ZVBond::SetTypeAndOrder(std::int8_t type, std::int8_t order, bool adjustHydrogens)
{
    if (type == m_type && order == m_order)
        return;
    const bool orderChanges = order != m_order;
    // Decided while m_type still holds the old type. A changed order adjusts hydrogens unless the
    // result is a single query bond; an unchanged single bond does so only when it becomes or
    // stops being dative. Type 0 to 12 adjusts, 0 to 7 does not, and a double bond made single
    // with type 14 does not.
    const bool hydrogens = adjustHydrogens &&
        ((orderChanges && (order != 1 || !IsQueryType(type))) ||
         (!orderChanges && order == 1 && (IsDativeType(type) || IsDativeType(m_type)) && !IsQueryType(type)));
    if (!IsUndoing())
        Modified();
    // Recorded before either field is written, while the bond still has its old values.
    UndoByObject(std::make_unique<UndoBondProperties>(this));
    if (order == 2 && m_order == 2) {
        // Moving the second line is no chemical change.
        const bool chemical = ((m_type ^ type) & ~(kDoubleLeft | kDoubleCentered | kDoubleUserPlaced)) != 0;
        // The comparison above needs the old type, so this assignment must follow it. Exclusive-or
        // leaves the flags that differ: if only kDoubleLeft does, masking gives 0 and chemistry is
        // not told.
        m_type = type;
        if (chemical)
            ChemistryChanged();
    } else {
        m_type = type;
        m_order = order;
        ChemistryChanged();
    }
    if (hydrogens)
        for (ZVAtom* atom : {m_begin, m_end})
            if (atom != nullptr)
                atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    Invalidate();
    for (ZVAtom* atom : {m_begin, m_end})
        if (atom != nullptr)
            atom->Invalidate();
    if (!IsUndoing()) {
        // Modified() marks the area of a valid bond only, and Invalidate() has just run, so the
        // new outline's area is marked here directly.
        ModifiedBounds();
        Modified();
    }
}

bool ZVBond::StereoShowing() const
{
    // A view-only document follows the application's preference; otherwise the bond's own drawing
    // setting decides.
    const Page* page = GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (document != nullptr && document->IsViewOnly())
        return ZvServices::Preferences()->GetPrefBool("showStereoViewOnly");
    return GetDrawSetting(kZVXProp_ShowBondStereo).AsBool();
}

void ZVBond::SetCIPStereo(std::int32_t descriptor)
{
    // Both the old and the new descriptor count, since a mark may have to vanish as well as
    // appear. Values below 2 show nothing: 0 to 1 needs no redraw, while 0 to 2 and 2 to 0 do.
    const bool redraw = StereoShowing() && (m_cip >= 2 || descriptor >= 2);
    if (descriptor == m_cip)
        return;
    if (redraw)
        Modified();
    m_cip = descriptor;
    // A descriptor other than 0 settles the bond, so it leaves the set of changed chemistry; 0
    // leaves it waiting there.
    if (descriptor != 0)
        if (Page* page = GetPage())
            page->ChangedChemistry().erase(this);
    if (redraw) {
        Invalidate();
        Validate();
    }
}

bool ZVBond::ValidSetting(ZVXDatumID id) const
{
    switch (static_cast<int>(id)) {
    case 0x0301:
    case 0x060C:
    case 0x060D:
    case 0x060F:
    case 0x0804:
    case 0x0805:
    case 0x0806:
    case 0x0807:
    case 0x0808:
    case 0x0809:
    case 0x081A:
    case 0x081C:
    case 0x081E:
    case 0x0822:
    case 0x082F:
        return true;
    // This setting applies only when at least one end is a residue, so the answer can change when
    // an end moves to another atom.
    case 0x082A:
        return (m_begin != nullptr && m_begin->IsResidue()) || (m_end != nullptr && m_end->IsResidue());
    default:
        return false;
    }
}

void ZVBond::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    const auto showTag = [this, &value](const char* name) {
        ZVObjectTag* tag = GetTag(name);
        // A missing tag, or one already in the wanted state, needs no redraw; the setting itself
        // is still stored at the end of the method.
        if (tag == nullptr || tag->IsVisible() == value.AsBool())
            return;
        tag->SetVisible(value.AsBool());
        // Changing a tag's visibility changes what can be selected, so both collections must drop
        // their lists of selectable objects.
        if (Page* page = GetPage()) {
            page->AllObjects().InvalidateSelectableObjects();
            page->LassoedOnly().InvalidateSelectableObjects();
        }
        Invalidate();
    };
    if (id == kZVXProp_ShowBondQuery) {
        showTag("query");
    } else if (id == kZVXProp_ShowBondStereo) {
        showTag("stereo");
        // A descriptor shown for the first time must be perceived.
        if (m_cip == 0 && GetParent() == nullptr)
            if (Page* page = GetPage())
                page->ChangedChemistry().insert(this);
    }
    ZVObject::SetDrawSetting(id, value);
}

// The distance between the two attachment points, in the plane.
static double AttachmentDistance(const ZVBond& bond)
{
    // With an end missing the distance is 0, which makes a relative spacing 0 too.
    if (bond.GetAtom1() == nullptr || bond.GetAtom2() == nullptr)
        return 0;
    const ZVObject::Point a = bond.GetAtom1()->CharPoint(&bond);
    const ZVObject::Point b = bond.GetAtom2()->CharPoint(&bond);
    return std::hypot(b.x - a.x, b.y - a.y);
}

double ZVBond::GetPropBondSpacing() const
{
    // A nonzero spacing type means an absolute distance; otherwise the spacing is a fraction of
    // the bond's length, so 0.2 on a length of 30 gives 6.
    if (GetDrawSetting(kZVXProp_BondSpacingType).AsInt() != 0)
        return GetDrawSetting(kZVXProp_BondSpacingAbs).AsDouble();
    return GetDrawSetting(kZVXProp_BondSpacing).AsDouble() * AttachmentDistance(*this);
}

double ZVBond::GetPropAromaticityDistance() const
{
    if (GetDrawSetting(kZVXProp_BondSpacingType).AsInt() != 0)
        return GetDrawSetting(kZVXProp_BondSpacingAbs).AsDouble();
    // The limit is a tenth of the bond's own length setting. With 30 set, a distance of 2 is below
    // 3 and is replaced by the page's length, while a distance of 3 stays. Without a page the
    // short distance is kept.
    double distance = AttachmentDistance(*this);
    // A bond drawn very short takes the page's bond length, so that rings stay readable.
    if (GetDrawSetting(kZVXProp_BondLength).AsDouble() / 10 > distance)
        if (const Page* page = GetPage())
            distance = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    return GetDrawSetting(kZVXProp_BondSpacing).AsDouble() * distance;
}

// The drawn widths of an order and type.
static void DrawnWidths(std::int8_t order, std::int8_t type, double line, double bold, double& begin, double& end)
{
    // On a double bond the type is a set of flags, so the list of single-bond types below must not
    // be reached.
    if (order == 2) {
        begin = end = (type & kDoubleBold) ? bold : line;
        return;
    }
    if (order != 1) {
        begin = end = line;
        return;
    }
    switch (type) {
    // Type 0 is a plain line like type 1 (tapering it would draw a wedge).
    case 0:
    case 1:
    case 2:
    case 14:
    case 15:
    case 16:
    case 17:
        begin = end = line;
        break;
    case 3:
    case 6:
    case 9:
        begin = end = bold;
        break;
    case 4:
    case 7:
    case 10:
        begin = line;
        end = 1.5 * bold;
        break;
    default:
        begin = 1.5 * bold;
        end = line;
        break;
    }
}

void ZVBond::CompBondWidths() const
{
    // A valid bond keeps its stored widths, so a changed width setting shows only after
    // Invalidate().
    if (!IsValid())
        DrawnWidths(m_order, m_type, GetPropLineWid(), GetPropBoldWid(), m_beginWidth, m_endWidth);
}

// Gives the whole span across the bond's lines, which CrossCheck() uses to judge nearness. With
// spacing 4, a double bond spans 4, or 6 with bold 2, a triple bond 8, and orders outside 1 to 3
// give 12. It reads settings only, so the bond need not be valid.
void ZVBond::GetLogicalWidths(double& beginWidth, double& endWidth) const
{
    switch (m_order) {
    case 1:
        DrawnWidths(m_order, m_type, GetPropLineWid(), GetPropBoldWid(), beginWidth, endWidth);
        return;
    case 2:
        beginWidth = endWidth = GetPropBondSpacing() + ((m_type & kDoubleBold) ? GetPropBoldWid() : 0);
        return;
    case 3:
        beginWidth = endWidth = 2 * GetPropBondSpacing();
        return;
    default:
        beginWidth = endWidth = 3 * GetPropBondSpacing();
        return;
    }
}

bool ZVBond::IsSequenceBond() const
{
    return m_begin != nullptr && m_end != nullptr && m_begin->IsResidue() && m_end->IsResidue();
}

bool ZVBond::LooksLikeHydrogenBond() const
{
    // Both ends must be labelled before IsHydrogenEnd() runs, because that reads the label without
    // a null test.
    if (m_order != 1 || m_type != 2 || m_begin == nullptr || m_end == nullptr || !m_begin->IsLabeled() ||
        !m_end->IsLabeled())
        return false;
    const bool beginH = IsHydrogenEnd(m_begin, m_beginChar);
    const bool endH = IsHydrogenEnd(m_end, m_endChar);
    // Exactly one end must be the hydrogen; two hydrogens or none do not count.
    if (beginH == endH)
        return false;
    const ZVAtom* hydrogen = beginH ? m_begin : m_end;
    // A lone hydrogen atom on this bond is a hydrogen, not a hydrogen bond.
    return !(hydrogen->GetLabel()->GetText().size() == 1 && hydrogen->GetBonds().size() == 1);
}

void ZVBond::Invalidate() const
{
    // Only the step from valid to invalid queues the bond for indexing. The base call must come
    // before the loop: the recursion through crossing bonds stops because a bond already invalid
    // is not entered again.
    if (IsValid()) {
        ZVObject::Invalidate();
        if (Page* page = GetPage())
            page->BondsAwaitingIndex().insert(const_cast<ZVBond*>(this));
    }
    for (const ZVBond* other : m_crossings)
        if (other->IsValid())
            other->Invalidate();
}

void ZVBond::Modified() const
{
    // The old area has to be marked before Invalidate() drops the outline it is measured from.
    if (IsValid())
        ModifiedBounds();
    Invalidate();
    for (const ZVAtom* atom : {m_begin, m_end})
        if (atom != nullptr)
            atom->ModifiedBonds(this);
}

void ZVBond::ModifiedBounds() const
{
    Page* page = GetPage();
    // Nothing is marked while updates are deferred, without a page, or for a bond that does not
    // draw.
    if (gDeferUpdate != 0 || page == nullptr || !WillDraw())
        return;
    Rect r = GetBounds();
    const double tolerance = GetInternTolerance();
    r.top -= tolerance;
    r.left -= tolerance;
    r.bottom += tolerance;
    r.right += tolerance;
    page->ModifiedRect(r);
}

bool ZVBond::WillDraw() const
{
    if (!ZVObject::WillDraw())
        return false;
    if ((m_begin != nullptr && !m_begin->ShouldShowTerminus()) || (m_end != nullptr && !m_end->ShouldShowTerminus()))
        return false;
    // A bond with a loose end skips the residue rules below, which need both atoms.
    if (m_begin == nullptr || m_end == nullptr || GetDrawSetting(kZVXProp_ShowSequenceBonds).AsBool())
        return true;
    const bool beginResidue = m_begin->IsResidue();
    const bool endResidue = m_end->IsResidue();
    if (beginResidue && endResidue)
        return false;
    // With sequence bonds switched off, a bond from a residue to a terminus is hidden like one
    // between residues; one from a residue to another kind of atom still draws.
    return !((beginResidue && m_end->IsTerminus()) || (endResidue && m_begin->IsTerminus()));
}

void ZVBond::ChemistryChanged()
{
    for (ZVAtom* atom : {m_begin, m_end}) {
        if (atom == nullptr)
            continue;
        // An atom whose label has a contracted parser is not told; one with no label, or with
        // another parser, is.
        const ZVText* label = atom->GetLabel();
        if (label == nullptr || dynamic_cast<const LabelParserContracted*>(label->GetParser()) == nullptr)
            atom->ChemistryChanged();
    }
    ZVObject::ChemistryChanged();
}

ZVObject::Point ZVBond::GetPos() const { return m_begin ? m_begin->GetPos() : Point(); }

// The point is ignored because the position comes from the atoms; only the tags are placed again.
void ZVBond::SetPos(const Point&) { RecalculateTags(false); }

ZVObject::Rect ZVBond::GetBoundsWithoutTags() const
{
    Rect r;
    if (m_begin != nullptr && m_end != nullptr) {
        const Point a = m_begin->GetPos();
        const Point b = m_end->GetPos();
        r = {std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x)};
        // Atoms at one and the same point give no outline to build, so Validate() is skipped and
        // the small box below is used.
        if (a.x != b.x || a.y != b.y || a.z != b.z) {
            Validate();
            if (IsValid() && !m_parts.empty())
                r = PartsBounds();
        }
    } else if (m_begin != nullptr || m_end != nullptr) {
        const Point a = (m_begin ? m_begin : m_end)->GetPos();
        r = {a.y, a.x, a.y, a.x};
    }
    // A level or upright bond would give an empty rectangle: one lying at y 10 becomes 10 to 11.
    if (r.bottom == r.top)
        r.bottom = r.top + 1;
    if (r.right == r.left)
        r.right = r.left + 1;
    // Visible query and stereo tags are part of the result; hidden ones add nothing.
    for (const char* name : {"query", "stereo"})
        if (const ZVObjectTag* tag = GetTag(name); tag != nullptr && tag->IsVisible())
            r = UnionRect(r, tag->GetBounds());
    // Without a valid outline the box knows nothing of stroke width, so it grows by the line width
    // plus 1 on each side.
    if (!IsValid()) {
        const double grow = GetPropLineWid() + 1;
        r.top -= grow;
        r.left -= grow;
        r.bottom += grow;
        r.right += grow;
    }
    return r;
}

ZVObject::Rect ZVBond::GetBounds() const { return ZVObject::GetBounds(); }

// The point is not examined: the answer says whether this tool can act on the bond at all, and a
// bond that is not drawn takes none.
bool ZVBond::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    if (!WillDraw())
        return false;
    switch (static_cast<std::int32_t>(tool)) {
    case 3:
    case 40:
    case 21:
    case 13:
    case 39:
    case 5:
    case 6:
        return true;
    case 7:
    case 9:
        return !((m_begin != nullptr && m_begin->IsAttachmentPoint()) ||
                 (m_end != nullptr && m_end->IsAttachmentPoint()));
    default:
        return false;
    }
}

void ZVBond::UpdateCursor(short& cursor, ToolID tool, const Point&, bool, bool) const
{
    if (tool == static_cast<ToolID>(3))
        cursor = ZvServices::Tools()->GetOptionCursor();
}

void ZVBond::Flip(FlipType kind, const Point& centre, bool reverseStereo)
{
    // Marks the bond's present area before its type or geometry changes.
    Modified();
    if (m_order == 2) {
        // Mirroring swaps the two sides, so a second line placed by the user changes its flag to
        // stay on the same side of the molecule. A centred line has no side.
        if ((m_type & kDoubleUserPlaced) && !(m_type & kDoubleCentered))
            SetTypeAndOrder(static_cast<std::int8_t>(m_type ^ kDoubleLeft), 2, true);
    } else if (m_order == 1) {
        // Reversing the wedge makes up for the mirroring. If it is kept, the drawing may now show
        // the opposite configuration, so chemistry is told.
        if (reverseStereo)
            SetTypeAndOrder(ReverseStereoBond(m_type), 1, true);
        else
            ChemistryChanged();
    }
    ZVObject::Flip(kind, centre, reverseStereo);
    Invalidate();
}

void ZVBond::Flatten()
{
    for (ZVAtom* atom : {m_begin, m_end})
        if (atom != nullptr)
            atom->Flatten();
}

bool ZVBond::CanBeFlattened() const
{
    return (m_begin != nullptr && m_begin->GetPos().z != 0) || (m_end != nullptr && m_end->GetPos().z != 0);
}

void ZVBond::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    if (Page* page = GetPage()) {
        page->AllObjects().InvalidateMedianBond();
        page->LassoedOnly().InvalidateMedianBond();
    }
    Invalidate();
}

// The side is found by comparing where z 0 and z 1 land, which cancels any shift. A half turn
// about the x axis sends them to 0 and -1; 0 is greater, so kDoubleLeft is toggled.
void ZVBond::Transform(const qk::MatrixTemplate3D<double>& m)
{
    // Turned over, a second line placed by the user changes side.
    if (m_order == 2 && (m_type & kDoubleUserPlaced) && !(m_type & kDoubleCentered) &&
        (m * Point(0, 0, 0)).z > (m * Point(0, 0, 1)).z)
        SetTypeAndOrder(static_cast<std::int8_t>(m_type ^ kDoubleLeft), 2, true);
    ZVObject::Transform(m);
    TransformTags(m);
}

void ZVBond::AddBondCrossing(ZVBond* other)
{
    if (other == nullptr)
        return;
    // The relation is kept on both bonds, and the destructor and Invalidate() rely on that
    // symmetry.
    m_crossings.insert(other);
    other->m_crossings.insert(this);
}

void ZVBond::RemoveBondCrossing(ZVBond* other)
{
    if (other == nullptr)
        return;
    m_crossings.erase(other);
    other->m_crossings.erase(this);
}

void ZVBond::RemoveFromPage()
{
    Page* page = GetPage();
    // Must be recorded before the loop below empties the set.
    if (!m_crossings.empty())
        UndoByObject(std::make_unique<UndoChangeCrossings>(this));
    // Reaches the crossing bonds through m_crossings, so it has to run before they are unlinked.
    // It may also queue this bond for indexing, which is why the queue is cleaned afterwards.
    Invalidate();
    while (!m_crossings.empty())
        RemoveBondCrossing(*m_crossings.begin());
    if (page == nullptr)
        return;
    page->ChangeBondOnTree(this, false);
    page->BondsAwaitingIndex().erase(this);
    auto& bonds = page->Bonds();
    bonds.erase(std::remove(bonds.begin(), bonds.end(), this), bonds.end());
    // Otherwise the document would go on sending hot keys to a bond no longer on the page.
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

void ZVBond::AddToPage(Page& page) { page.InsertObject(this); }

// The type of a bond that is not single does not name a single-bond type, so 1 is passed instead.
void ZVBond::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(3, m_order == 1 ? m_type : 1); }
