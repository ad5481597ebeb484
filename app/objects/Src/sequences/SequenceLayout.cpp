// Laying a sequence out: residue after residue along the backbone on horizontal lines that wrap
// after a set number of residues, with a wider step at each block start. Contracted residues
// stand label by label; expanded residues are turned onto the line, alternating above and below
// it in the zig-zag style or straightened along it in the linear style. Residue numbers.

#include "SequenceEditor.h"

#include "AtomNumbering.h"
#include "ChargeEffects.h"
#include "ChargeRelocation.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "Page.h"
#include "SegmentMatrix.h"
#include "SequenceSets.h"
#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using sequencesets::AtomsOf;
using sequencesets::BondsOf;

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;

// Rotation of the command that turns objects 180 degrees about the horizontal axis.
constexpr unsigned long kRotate180Horizontal = 241;
// Structure clean-up modes: the whole structure, and the atoms of one section.
constexpr std::int32_t kCleanUpStructure = 0x4600;
constexpr std::int32_t kCleanUpSection = 0x600;

// A count of 0 or less switches the feature off, whether wrapping or blocks. Zero is a multiple of
// any positive count, so a freshly reset counter also answers true.
bool MultipleOf(int n, int count) { return count > 0 && n % count == 0; }

ZVObjectSet<ZVObject*> ObjectsOf(const ZVFragment* fragment)
{
    ZVObjectSet<ZVObject*> objects;
    fragment->GetAllContainedObjects(objects);
    return objects;
}

// The atoms are copied into a set of plain objects because the bounding rectangle is asked of that
// kind of set.
Rect RectOf(const ZVObjectSet<ZVAtom*>& atoms) { return ZVObjectSet<ZVObject*>(atoms.begin(), atoms.end()).GetRect(); }

void MoveBy(ZVAtom* atom, double dx, double dy)
{
    const Point p = atom->GetPos();
    atom->SetPos({p.x + dx, p.y + dy, p.z});
}

void MoveAll(const ZVObjectSet<ZVAtom*>& atoms, double dx, double dy)
{
    // A shift of zero leaves the atoms untouched instead of setting the same positions again.
    if (dx == 0 && dy == 0)
        return;
    for (ZVAtom* atom : atoms)
        MoveBy(atom, dx, dy);
}

void TransformAll(const ZVObjectSet<ZVAtom*>& atoms, const qk::MatrixTemplate2D<double>& m)
{
    for (ZVAtom* atom : atoms)
        atom->Transform(m);
}

// Depth is ignored: layout distances are those seen on the page.
double Distance2D(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point MidPoint(const Point& a, const Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

std::string LabelText(const ZVAtom* atom)
{
    const ZVText* label = atom != nullptr ? atom->GetLabel() : nullptr;
    return label != nullptr ? label->GetText() : std::string();
}

// An atom without a label matches no text at all, not even an empty one. The atom itself must not
// be null.
bool IsLabelled(const ZVAtom* atom, const char* text) { return atom->GetLabel() != nullptr && LabelText(atom) == text; }

// Reads the leading digits: "12a" gives 12, while "A12" and an empty string give 0.
int ResidueNumber(const std::string& text)
{
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<int>(n);
}

// The atoms reachable from the start over bonds without entering the barrier.
ZVObjectSet<ZVAtom*> Reachable(ZVAtom* start, const ZVObjectSet<ZVAtom*>& barrier)
{
    // The barrier is what keeps the walk inside one part of the chain. Without it, one connected
    // chain would come back whole.
    ZVObjectSet<ZVAtom*> reached;
    start->GetAtomsConnectedTo(&reached, &barrier, nullptr);
    return reached;
}

void StructureCleanUp(const Page* page, const ZVObjectSet<ZVObject*>& objects, std::int32_t mode, bool flag)
{
    const ZvSetSelection selection(page, objects, false);
    ZvServices::TextObjects()->CleanUp(selection, mode, flag, {}, {}, false);
}

// The midpoint of the atom's first backbone bond to another backbone atom of the residue, and
// that bond; the origin and none when there is no such bond.
Point GetMidPointOfInteriorBond(ZVAtom* atom, const std::vector<ZVAtom*>& within, const ZVObjectSet<ZVBond*>& backbone,
                                ZVBond*& bond)
{
    bond = nullptr;
    for (ZVBond* b : atom->GetBonds()) {
        ZVAtom* other = b->OtherAtom(atom);
        if (backbone.count(b) != 0 && std::find(within.begin(), within.end(), other) != within.end()) {
            bond = b;
            return MidPoint(atom->GetPos(), other->GetPos());
        }
    }
    return {0, 0, 0};
}

// The first atom of the set (set order) bonded to an atom outside it, and that bond.
ZVAtom* GetConnectingAtom(const ZVObjectSet<ZVAtom*>& atoms, ZVBond*& bond)
{
    // The bond is set exactly when an atom is returned, so testing the atom is enough for a
    // caller.
    bond = nullptr;
    for (ZVAtom* atom : atoms)
        for (ZVBond* b : atom->GetBonds())
            if (ZVAtom* other = b->OtherAtom(atom); other != nullptr && atoms.count(other) == 0) {
                bond = b;
                return atom;
            }
    return nullptr;
}

// A neighbour of c, and a neighbour of that other than c: the first such pair over c's bonds.
bool GetAlphaAndBetaAtoms(ZVAtom* c, ZVAtom*& alpha, ZVAtom*& beta)
{
    // On failure the two output pointers keep their old values, so they may be used just after a
    // true result.
    for (ZVBond* bond : c->GetBonds()) {
        ZVAtom* a = bond->OtherAtom(c);
        if (a == nullptr)
            continue;
        for (ZVBond* next : a->GetBonds())
            if (ZVAtom* b = next->OtherAtom(a); b != nullptr && b != c) {
                alpha = a;
                beta = b;
                return true;
            }
    }
    return false;
}

// Turns the side chain about the atom it hangs from so that it stands where a new bond from
// that atom would go.
void TransformSidechain(const ZVObjectSet<ZVObject*>& objects, double bondLength)
{
    ZVBond* bond = nullptr;
    const ZVObjectSet<ZVAtom*> atoms = AtomsOf(objects);
    ZVAtom* c = GetConnectingAtom(atoms, bond);
    // A side chain that hangs by a residue label, or has no bond leading out, keeps its place.
    if (c == nullptr || c->IsResidue())
        return;
    ZVAtom* a = bond->OtherAtom(c);
    Point p;
    {
        // The side chain's own bond must not count as taken when its new place is chosen.
        const DeleteAndRestoreBridgedBonds out(ZVObjectSet<ZVBond*>{bond});
        int charIndex = -1;
        a->CalcBestPosition(c->GetPos(), bondLength, charIndex, p, 1, nullptr);
    }
    // The side chain is turned about the atom it hangs from: the first pair of points is the bond
    // as it stands, the second the same start with the new end.
    TransformAll(atoms, SegmentMatrix(a->GetPos(), c->GetPos(), a->GetPos(), p));
}

void AdjustSidechainAtoms(const ZVObjectSet<ZVObject*>& objects, ZVAtom* atom, double bondLength)
{
    // What belongs to the residue itself is removed from a copy, either the basis of an expanded
    // residue or the single atom. Whatever is left over is the side chain.
    ZVObjectSet<ZVObject*> chain = objects;
    if (const ZVChemicalProperty* residue = atom->GetExpandedResidue()) {
        for (auto it = chain.begin(); it != chain.end();)
            it = residue->HasBasisObject(*it) ? chain.erase(it) : std::next(it);
    } else {
        chain.erase(atom);
    }
    if (!chain.empty())
        TransformSidechain(chain, bondLength);
}

void AdjustTerminalAtoms(const Page* page, ZVObjectSet<ZVObject*> objects, const ZVObjectSet<ZVAtom*>& atoms,
                         bool zigZag, double bondLength)
{
    ZVBond* bond = nullptr;
    ZVAtom* c = GetConnectingAtom(atoms, bond);
    if (c == nullptr || c->IsResidue())
        return;
    // More than two atoms make a group with a shape of its own, so it goes to the structure
    // clean-up. The bonds and neighbours of the connecting atom are added, which lets the group be
    // laid out in relation to the chain.
    if (atoms.size() > 2) {
        for (ZVBond* b : c->GetBonds()) {
            objects.insert(b);
            objects.insert(b->OtherAtom(c));
        }
        StructureCleanUp(page, objects, kCleanUpStructure, false);
        StructureCleanUp(page, objects, kCleanUpStructure, false);
        return;
    }
    ZVAtom* alpha = nullptr;
    ZVAtom* beta = nullptr;
    // A small end group is turned in the zig-zag style alone, and then just if it hangs from an
    // expanded residue at an atom not labelled "P".
    if (zigZag && GetAlphaAndBetaAtoms(c, alpha, beta) && alpha->GetExpandedResidue() != nullptr &&
        !IsLabelled(alpha, "P"))
        TransformSidechain(objects, bondLength);
}

// Expanded residues whose properties the layout took over: each display goes below its line.
void PositionPropertyLabels(double L, const ZVObjectSet<ZVAtom*>& atoms)
{
    const Rect r = RectOf(atoms);
    ZVObjectSet<ZVChemicalProperty*> done;
    for (ZVAtom* atom : atoms) {
        ZVChemicalProperty* property = atom->GetExpandedResidue();
        // Several atoms share one property, and the insertion into the set lets the first of them
        // through. An active property is skipped, since the layout takes them over by deactivating
        // them.
        if (property == nullptr || property->IsActive() || !done.insert(property).second)
            continue;
        ZVText* display = property->GetDisplay();
        if (display == nullptr)
            continue;
        ZVObjectSet<ZVAtom*> residue;
        for (ZVAtom* a : atoms)
            if (property->HasBasisObject(a))
                residue.insert(a);
        const Rect own = RectOf(residue);
        // The display keeps its own x and goes one bond length under the bottom of the whole line,
        // so the labels of a line share one height.
        const Point at{display->GetPos().x, r.bottom + L, display->GetPos().z};
        display->SetPos(at);
        property->SetPositioning(kPositioningOffset);
        // The stored offset runs from the centre of the residue's atoms. With the display at y 260
        // and the residue spanning 200 to 230, the y offset is 45.
        property->SetPositioningOffset({at.x - (own.left + own.right) / 2, at.y - (own.top + own.bottom) / 2, 0});
    }
}

// Closes a line: its top goes 1.5 bond lengths below the previous line's bottom.
void OffsetLines(double L, const ZVObjectSet<ZVAtom*>& line, const ZVObjectSet<ZVAtom*>& previous)
{
    if (line.empty())
        return;
    // The first line has nothing above it, so it stays where it was laid and just gets its labels.
    if (previous.empty()) {
        PositionPropertyLabels(L, line);
        return;
    }
    // A terminus left alone on a line goes back beside its neighbour.
    if (line.size() == 1 && (*line.begin())->IsTerminus() && (*line.begin())->GetBonds().size() == 1) {
        ZVAtom* end = *line.begin();
        const ZVAtom* neighbour = end->GetBonds().front()->OtherAtom(end);
        MoveBy(end, 0, neighbour->GetPos().y - end->GetPos().y);
        return;
    }
    // Lines are first laid far apart and closed up here. With L 30, the previous bottom at 200 and
    // this top at 1150, the shift is 45 - 950 = -905, which puts the top at 245.
    const double dy = 1.5 * L - (RectOf(line).top - RectOf(previous).bottom);
    MoveAll(line, 0, dy);
    // The labels come after the move, because their height is taken from where the line finally
    // stands.
    PositionPropertyLabels(L, line);
}

// The progress window of one section; a window already open only gains the steps, and only the
// one opened here is closed.
class ProgressWindow {
public:
    ProgressWindow()
        : m_opened(ZvServices::Platform()->NewStatusBar(std::string("Cleaning biopolymer"), 100) == 0)
    {
    }
    ~ProgressWindow()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar();
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    bool m_opened;
};

}  // namespace

// ---- the layout of one section ----

struct SequenceEditor::LayoutState {
    // The fragment's median bond length, the unit for the other distances. gap is the step between
    // single letters, and pitch the step to the next expanded residue in the zig-zag style.
    double L = 0;
    double gap = 0;
    double pitch = 0;
    // Residues per line and residues per block. A value of 0 turns the matching feature off.
    int wrapCount = 0;
    int blockCount = 0;
    bool zigZag = true;
    // The point where the current line starts, also the level that zig-zag residues alternate
    // about. Its y moves down with each new line.
    Point baseline;
    // Where the last placed residue ended, brought to the line's level after an expanded one. The
    // next expanded residue is placed from here.
    Point anchor;
    // Counts through the whole section, while the next counter starts again when a line is full.
    int residues = 0;
    int blocks = 0;
    int lines = 0;
    // Set by the residue that fills a line and acted upon by the one that comes next. This is how
    // a chain end can still be kept on the full line.
    bool wrapPending = false;
    bool blockStart = false;
    bool placedExpanded = false;
    // The atom the next residue connects to. It must still be the previous one while a residue is
    // being placed, so it is updated last.
    ZVAtom* lastPlaced = nullptr;
    ZVAtom* lastExpanded = nullptr;
    // Objects of the residue placed just before, against which AdjustOverlaps compares the new
    // one.
    ZVObjectSet<ZVObject*> previousObjects;
    ZVObjectSet<ZVAtom*> line;
    // Survives from one section to the next, so that the first line of a later section is put
    // below the lines already there.
    ZVObjectSet<ZVAtom*> previousLine;
    ZVObjectSet<ZVBond*> backboneBonds;
    ZVObjectSet<ZVBond*> ringBonds;
};

void SequenceEditor::DetermineSpacing(ZVFragment* fragment, double& L, double& gap, double& pitch) const
{
    L = fragment->GetMedianBondLength();
    // With L 30 the pitch is 42.99 and the gap 12.99, before the font is taken into account.
    pitch = 0.43301 * L + L;
    gap = 0.43301 * L;
    if (m_document == nullptr)
        return;
    const auto font = static_cast<short>(m_document->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const double size = m_document->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    const auto face = static_cast<unsigned char>(m_document->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F);
    const double w = ZvServices::TextLayout()->GetTextWidth(font, size, face, "W");
    const double margin = m_document->GetDrawSetting(kZVXProp_MarginWidth).AsDouble();
    // The gap grows with the label font, measured by the width of "W", so that big letters do not
    // run into each other. It cannot fall below the share of the bond length set above.
    gap = std::max(gap, 2 * margin + 15 * w / kScreenScale);
}

void SequenceEditor::UpdateFragmentBounds(ZVFragment* fragment) const
{
    Page* page = fragment->GetPage();
    if (page == nullptr)
        return;
    // Called once before a change and once after it, so that both the old and the new area are
    // marked for redrawing. The tolerance widens the rectangle on all four sides.
    Rect r = ObjectsOf(fragment).GetRect();
    const double t = fragment->GetInternTolerance();
    r.top -= t;
    r.left -= t;
    r.bottom += t;
    r.right += t;
    page->ModifiedRect(r);
    page->InvalLasso();
}

void SequenceEditor::GetPropertiesToUpdate(std::set<ZVChemicalProperty*>& properties, ZVAtom* atom) const
{
    // The property is switched off so that its display does not follow the atoms while they are
    // moved about. It is collected in the set so that it can be switched on again at the end.
    if (ZVChemicalProperty* residue = atom->GetExpandedResidue()) {
        residue->Deactivate();
        properties.insert(residue);
    }
}

void SequenceEditor::AlignResidueAlongBackbone(const Point& a, const Point& b, const Point& target,
                                               const ZVObjectSet<ZVAtom*>& atoms)
{
    // The target segment is horizontal and as long as the one from a to b, so the residue is
    // turned and moved but not stretched. With a (0,0), b (3,4) and target (10,50), the end is
    // (15,50).
    const Point end{target.x + Distance2D(a, b), target.y, target.z};
    TransformAll(atoms, SegmentMatrix(a, b, target, end));
}

void SequenceEditor::IncrementCountsAndOffsets(LayoutState& s, ZVAtom* first, ZVAtom* last) const
{
    s.anchor = last->GetPos();
    // The last atom may stand above or below the line. Taking the line's y keeps that offset from
    // being carried into the next residue.
    s.anchor.y = s.baseline.y;
    ++s.residues;
    ++s.blocks;
    // The flag still comes from the residue before, so it says that this one opened a line. The
    // bond across the line break is marked before the flag is worked out anew.
    if (s.wrapPending) {
        if (s.lastPlaced != nullptr)
            if (ZVBond* bond = BondBetween(s.lastPlaced, first, -1, -1))
                bond->SetConnectivity(kConnectivityStaggered);
        s.blocks = 0;
    }
    // Later lines start at the x of the section's first residue.
    if (s.residues == 1)
        s.baseline.x = first->GetPos().x;
    // With 10 residues to a line, the tenth sets the flag and the eleventh opens the next line.
    s.wrapPending = MultipleOf(s.residues, s.wrapCount);
    if (s.wrapPending)
        s.blocks = 0;
    s.blockStart = MultipleOf(s.blocks, s.blockCount);
}

void SequenceEditor::AlternateResidues(LayoutState& s, const ZVObjectSet<ZVObject*>& objects,
                                       const ZVObjectSet<ZVAtom*>& atoms, ZVAtom* first, ZVAtom* last,
                                       ZVBond* firstBond, ZVBond* lastBond) const
{
    if (IsLabelled(first, "P") || s.lastExpanded == nullptr)
        return;
    // The product is positive when both residues stand on the same side of the line. Opposite
    // sides, or an atom right on the line, need no mirroring.
    const double side = (s.baseline.y - s.lastExpanded->GetPos().y) * (s.baseline.y - first->GetPos().y);
    if (!(side > 0))
        return;
    // Mirror the residue through the line: a half turn about the x axis, then back onto the anchor.
    qk::MatrixTemplate3D<double> turn;
    turn.m[1][1] = -1;
    turn.m[2][2] = -1;
    // The turn uses the coordinate origin and not the line, so the residue may land far away. The
    // alignment at the end of the method brings it back to the anchor.
    for (ZVAtom* atom : atoms)
        atom->Transform(turn);
    for (ZVObject* object : objects)
        if (auto* bond = dynamic_cast<ZVBond*>(object))
            bond->Flip(static_cast<FlipType>(1), bond->GetPos(), true);
    // The same points as in the first alignment, taken anew after the turn: the middle of the end
    // bonds, or the end atom itself where no such bond was found.
    const Point a =
        firstBond != nullptr ? MidPoint(first->GetPos(), firstBond->OtherAtom(first)->GetPos()) : first->GetPos();
    const Point b =
        lastBond != nullptr ? MidPoint(last->GetPos(), lastBond->OtherAtom(last)->GetPos()) : last->GetPos();
    AlignResidueAlongBackbone(a, b, s.anchor, atoms);
}

void SequenceEditor::AdjustOverlaps(const ZVObjectSet<ZVObject*>& current, const ZVObjectSet<ZVObject*>& previous,
                                    const std::vector<ZVAtom*>& within, const ZVObjectSet<ZVBond*>& ringBonds) const
{
    // A previous residue with fewer than four objects is too small to be worth checking, and a
    // first residue has nothing before it.
    if (previous.size() < 4 || current.empty())
        return;
    const ZVAtom* any = *AtomsOf(current).begin();
    // Both sides are widened by half a bond length, so groups that merely come close are treated
    // as overlapping too.
    const double c = 0.5 * (any->GetFragment() != nullptr ? any->GetFragment()->GetMedianBondLength() : 0);
    const auto grow = [c](Rect r) {
        r.top -= c;
        r.left -= c;
        r.bottom += c;
        r.right += c;
        return r;
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
        const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        // Rectangles that only touch have no area in common and count as apart.
        return w > 1e-10 && h > 1e-10 ? w * h : 0.0;
    };
    const Rect R = grow(previous.GetRect());
    // The residues are compared as a whole first. Side chains are looked for just when that cheap
    // test finds an overlap.
    if (overlap(grow(current.GetRect()), R) <= 0)
        return;
    ZVObjectSet<ZVObject*> objects = current;
    const Page* page = any->GetPage();
    for (const ZVObjectSet<ZVObject*>& chain : GetSideChains(objects, within, ringBonds)) {
        const double before = overlap(grow(chain.GetRect()), R);
        if (before <= 0)
            continue;
        const ZvSetSelection selection(page, chain, false);
        if (!selection.IsContiguous())
            break;
        Flip(selection, kRotate180Horizontal);
        // The flip is undone when it made things worse. An equal overlap keeps the side chain
        // flipped.
        if (overlap(grow(chain.GetRect()), R) > before)
            Flip(selection, kRotate180Horizontal);
    }
}

void SequenceEditor::CleanUpBackboneRings(const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVBond*>& ringBonds,
                                          const std::vector<ZVAtom*>& backbone, const Point& baseline) const
{
    for (ZVBond* bond : BondsOf(objects)) {
        if (ringBonds.count(bond) == 0)
            continue;
        ZVAtom* a = bond->GetAtom1();
        ZVAtom* b = bond->GetAtom2();
        // The other backbone atoms act as the barrier, while the two ends of the ring bond are let
        // through. The walk from a then collects the ring and what hangs on it, without running
        // along the chain.
        ZVObjectSet<ZVAtom*> barrier(backbone.begin(), backbone.end());
        barrier.erase(b);
        barrier.erase(a);
        const ZVObjectSet<ZVAtom*> moved = Reachable(a, barrier);
        // The ring bond is laid flat on the line, starting from the x its first atom already has.
        AlignResidueAlongBackbone(a->GetPos(), b->GetPos(), {a->GetPos().x, baseline.y, 0}, moved);
    }
}

void SequenceEditor::CleanUpCarbonyl(ZVAtom* atom, const Point& baseline) const
{
    // An unlabelled atom or one labelled "C" is accepted here; any other label ends the step.
    if (atom->GetLabel() != nullptr && LabelText(atom) != "C")
        return;
    for (ZVBond* bond : atom->GetBonds()) {
        ZVAtom* oxygen = bond->OtherAtom(atom);
        if (bond->GetOrder() != 2 || oxygen == nullptr || !oxygen->IsElement(8, true))
            continue;
        const Point p = atom->GetPos();
        const double d = Distance2D(oxygen->GetPos(), p);
        // The oxygen goes straight up or down, away from the line. With the line at y 100, the
        // atom at 90 and a distance of 12, it is placed at 78.
        double e = baseline.y - p.y;
        // An atom exactly on the line has no outer side, so the oxygen stays on the side where it
        // already is.
        if (e == 0)
            e = p.y - oxygen->GetPos().y;
        oxygen->SetPos({p.x, e > 0 ? p.y - d : p.y + d, p.z});
        oxygen->Modified();
    }
}

void SequenceEditor::CleanUpPhosphate(ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const
{
    if (!IsLabelled(atom, "P") || atom->GetBonds().size() != 4)
        return;
    ZVAtom* doubleO = nullptr;
    ZVAtom* singleO = nullptr;
    ZVAtom* inner = nullptr;
    ZVAtom* outer = nullptr;
    for (ZVBond* bond : atom->GetBonds()) {
        ZVAtom* n = bond->OtherAtom(atom);
        // The four neighbours are told apart by bond order, by whether they belong to the residue
        // and by whether they end there. What fits none of the first three cases is taken as the
        // outer one.
        const bool inside = atoms.count(n) != 0;
        const bool end = n->GetLabel() != nullptr && n->GetBonds().size() == 1;
        if (inside && bond->GetOrder() == 2 && end)
            doubleO = n;
        else if (inside && bond->GetOrder() == 1 && end)
            singleO = n;
        else if (inside && bond->GetOrder() == 1)
            inner = n;
        else
            outer = n;
    }
    // All four roles must be filled, or the group is not the expected one and is left as drawn.
    if (doubleO == nullptr || singleO == nullptr || inner == nullptr || outer == nullptr)
        return;
    const Point p = atom->GetPos();
    const Point mid = MidPoint(inner->GetPos(), outer->GetPos());
    // The line from the middle of the two chain neighbours through the atom gives the axis for
    // both oxygens. With neighbours at (-10,5) and (10,5), the atom at (0,0) and a distance of 12,
    // they go to (0,-12) and (0,12).
    Point u{p.x - mid.x, p.y - mid.y, p.z - mid.z};
    const double length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    if (length > 1e-10) {
        const double k = Distance2D(doubleO->GetPos(), p) / length;
        u = {u.x * k, u.y * k, u.z * k};
    }
    doubleO->SetPos({p.x + u.x, p.y + u.y, p.z + u.z});
    singleO->SetPos({p.x - u.x, p.y - u.y, p.z - u.z});
    doubleO->Modified();
    singleO->Modified();
}

void SequenceEditor::SetPositionOfLabel(const ZVObjectSet<ZVAtom*>& atoms, ZVAtom* first, ZVAtom* last) const
{
    ZVChemicalProperty* residue = last->GetExpandedResidue();
    if (residue == nullptr)
        return;
    // The label belongs halfway between the first and last backbone atoms. The offset is stored
    // from the centre of all the residue's atoms, which a large side chain can pull well away from
    // there.
    const Point m = MidPoint(first->GetPos(), last->GetPos());
    const Rect r = RectOf(atoms);
    if (ZVText* display = residue->GetDisplay())
        display->SetPos(m);
    residue->SetPositioning(kPositioningOffset);
    residue->SetPositioningOffset({m.x - (r.left + r.right) / 2, m.y - (r.top + r.bottom) / 2, 0});
    // The property stays switched off until RepositionFragment activates it, so the position just
    // set is not recomputed during the layout.
    residue->Deactivate();
}

void SequenceEditor::PlaceExpandedResidue(LayoutState& s, const ZVObjectSet<ZVObject*>& objects,
                                          const ZVObjectSet<ZVAtom*>& atoms, const std::vector<ZVAtom*>& within,
                                          const std::vector<ZVAtom*>& backbone)
{
    ZVAtom* first = within.front();
    ZVAtom* last = within.back();
    // Remembered because IncrementCountsAndOffsets overwrites the flag, while the placement below
    // still needs to know that this residue opens a line.
    const bool startsLine = s.wrapPending;
    if (startsLine) {
        // A provisional distance that keeps the new line clear of the one above while it is built.
        // OffsetLines sets the final spacing from the real bounds.
        s.baseline.y += 1000;
        s.anchor = s.baseline;
        ++s.lines;
        s.blocks = 0;
    }
    if (s.zigZag) {
        ZVBond* firstBond = nullptr;
        ZVBond* lastBond = nullptr;
        const Point ma = GetMidPointOfInteriorBond(first, within, s.backboneBonds, firstBond);
        const Point mb = GetMidPointOfInteriorBond(last, within, s.backboneBonds, lastBond);
        // The middles of the first and last inner bonds are put on the line, so that the atoms
        // zig-zag about it.
        s.anchor.x += s.pitch;
        AlignResidueAlongBackbone(ma, mb, s.anchor, atoms);
        AlternateResidues(s, objects, atoms, first, last, firstBond, lastBond);
        // Aligning by bond middles leaves the first atom off the left margin, so a residue that
        // opens a line is shifted to bring that atom to the line's start.
        if (startsLine)
            MoveAll(atoms, s.baseline.x - first->GetPos().x, 0);
        if (!s.previousObjects.empty())
            AdjustOverlaps(objects, s.previousObjects, within, s.ringBonds);
    } else {
        // In the linear style the end atoms themselves lie on the line, one bond length after the
        // previous residue or at the start of a new line.
        s.anchor.x = startsLine ? s.baseline.x : s.anchor.x + s.L;
        AlignResidueAlongBackbone(first->GetPos(), last->GetPos(), s.anchor, atoms);
        CleanUpBackboneRings(objects, s.ringBonds, backbone, s.baseline);
    }
    // These touches depend on where the atoms stand relative to the line, so they follow the
    // alignment and any mirroring.
    CleanUpCarbonyl(last, s.baseline);
    if (s.zigZag)
        CleanUpPhosphate(first, atoms);
    SetPositionOfLabel(atoms, first, last);
    // The counters are moved on while lastPlaced still names the previous residue, because the
    // bond across a line break is looked up with it.
    IncrementCountsAndOffsets(s, first, last);
    s.lastPlaced = last;
    s.lastExpanded = last;
    s.placedExpanded = true;
}

void SequenceEditor::AlignSequenceAtom(LayoutState& s, ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const
{
    ZVAtom* prev = s.lastPlaced;
    // The whole group moves by the shift that brings its chain atom to the target, so attached
    // atoms keep their places around it.
    const auto moveTo = [&](const Point& target) {
        MoveAll(atoms, target.x - atom->GetPos().x, target.y - atom->GetPos().y);
    };
    const bool t1 = atom->IsTerminus();
    const bool t2 = prev != nullptr && prev->IsTerminus();
    if (ZVText* label = atom->GetLabel())
        label->SetRotation(0);
    // The residue is counted before it is placed, so the first one already sees a count of 1.
    // Atoms that are not residues leave both counters alone.
    if (atom->IsResidue()) {
        ++s.residues;
        ++s.blocks;
    }
    bool wrap = s.wrapPending;
    bool block = s.blockStart;
    // The end of the chain stays beside its neighbour instead of opening a line or block of its
    // own.
    if (atom->GetBonds().size() == 1 && s.residues > 0)
        wrap = block = false;
    const bool single = atom->IsSingleLetterResidue();
    const bool prevSingle = prev != nullptr && prev->IsSingleLetterResidue();
    const bool prevExpanded = prev != nullptr && prev->GetExpandedResidue() != nullptr;
    // A fixed step runs from atom position to atom position, which sets single letters at an even
    // pitch. Otherwise the step is measured between label edges.
    bool fixed = single && (prev == nullptr || prevSingle || t1 || t2);
    double step = fixed || t1 || t2 ? s.gap : 0.4 * s.L;
    // A single letter next to a terminus keeps the letter gap as its step but is measured edge to
    // edge, as end labels differ in width. The step must therefore be chosen before this line
    // clears the flag.
    if ((t1 && prevSingle) || (single && t2))
        fixed = false;
    if (prevExpanded) {
        // After an expanded residue the step is a full bond length from its last atom, whatever
        // the label cases above decided.
        fixed = true;
        step = s.L;
    }
    // Wrapping comes before the block step below, so the first residue on a line starts at the
    // margin without extra space.
    if (wrap) {
        s.baseline.y += 1000;
        moveTo(s.baseline);
        ++s.lines;
    } else if (prev != nullptr) {
        Point target = prev->GetPos();
        target.x += step;
        if (fixed) {
            moveTo(target);
        } else {
            const Rect bounds = prev->GetBounds();
            // A first estimate from the width of the previous label. For bonded atoms the measured
            // edges then correct it to exactly the step.
            target.x += bounds.right - bounds.left;
            moveTo(target);
            if (BondBetween(prev, atom, -1, -1) != nullptr) {
                // Labels of unequal widths stand the step apart, edge to edge.
                const double edgeGap = atom->GetBoundsWithoutTags().left - prev->GetBoundsWithoutTags().right;
                MoveAll(atoms, step - edgeGap, 0);
            }
        }
        // A block start gets one step more. With a gap of 13, letters stand 13 apart within a
        // block and 26 apart across its border.
        if (block)
            MoveAll(atoms, step, 0);
    } else {
        moveTo(s.baseline);
    }
    // The first residue sets the margin, so wrapped lines begin under it and not under the
    // terminus to its left.
    if (s.residues == 1)
        s.baseline = atom->GetPos();
}

void SequenceEditor::CleanSingleResidue(LayoutState& s, ZVAtom* atom, const ZVObjectSet<ZVAtom*>& atoms) const
{
    // The residue is about to open a new line. Its bond back to the end of the previous line is
    // marked, and the block count starts afresh.
    if (s.wrapPending && atom->GetBonds().size() >= 2 && s.lastPlaced != nullptr) {
        if (ZVBond* bond = BondBetween(s.lastPlaced, atom, -1, -1))
            bond->SetConnectivity(kConnectivityStaggered);
        s.blocks = 0;
    }
    if (s.lastPlaced != nullptr && s.lastPlaced->GetExpandedResidue() != nullptr)
        s.blockStart = false;
    AlignSequenceAtom(s, atom, atoms);
    int e = s.blocks;
    // The flag is set when the line is full, for the next atom to act upon. With three to a line,
    // residues 3, 6 and 9 set it. With a wrap count of 0 it stays off.
    if (MultipleOf(s.residues, s.wrapCount) && atom->IsResidue()) {
        s.wrapPending = true;
        s.blocks = 0;
        e = 0;
    } else {
        s.wrapPending = false;
    }
    // Worked out from the count before this residue's successor is placed: with blocks of ten, the
    // tenth residue sets it and the eleventh gets the wider step.
    s.blockStart = MultipleOf(e, s.blockCount) && atom->IsResidue();
    s.lastPlaced = atom;
    s.anchor = atom->GetPos();
}

void SequenceEditor::CleanupTerminiAndSidechains(const std::vector<ZVAtom*>& backbone, bool zigZag) const
{
    if (backbone.empty())
        return;
    // The fragment's median bond length stands in when there is no page to give its drawing
    // setting.
    const Page* page = backbone.front()->GetPage();
    const ZVFragment* fragment = backbone.front()->GetFragment();
    const double L = fragment != nullptr ? fragment->GetMedianBondLength() : 0;
    const double bondLength = page != nullptr ? page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : L;
    // The two ends are handled first, and the loop below then skips residues that hold either of
    // them.
    for (ZVAtom* end : {backbone.front(), backbone.back()}) {
        ZVObjectSet<ZVObject*> objects;
        ZVObjectSet<ZVAtom*> atoms;
        std::vector<ZVAtom*> within;
        GetObjectsInResidue(backbone, end, objects);
        GetBackboneAtomsWithinResidue(backbone, objects, atoms, within);
        AdjustTerminalAtoms(page, objects, atoms, zigZag, bondLength);
    }
    for (std::size_t i = 0; i < backbone.size();) {
        ZVObjectSet<ZVObject*> objects;
        ZVObjectSet<ZVAtom*> atoms;
        std::vector<ZVAtom*> within;
        GetObjectsInResidue(backbone, backbone[i], objects);
        GetBackboneAtomsWithinResidue(backbone, objects, atoms, within);
        // One residue takes up the entire backbone, so there is no chain for side chains to be
        // arranged along.
        if (within.size() >= backbone.size())
            break;
        const bool holdsEnd = atoms.count(backbone.front()) != 0 || atoms.count(backbone.back()) != 0;
        // Residues whose atoms are all backbone have no side chain to turn, except that very small
        // ones are still looked at. Their extra objects are sorted out in AdjustSidechainAtoms.
        if ((within.size() != atoms.size() || atoms.size() <= 2) && !holdsEnd && !within.empty())
            AdjustSidechainAtoms(objects, within.front(), bondLength);
        i = NextResidueIndex(backbone, i, within);
    }
}

std::size_t SequenceEditor::NextResidueIndex(const std::vector<ZVAtom*>& backbone, std::size_t at,
                                             const std::vector<ZVAtom*>& within)
{
    // The result is at least one past the start, even if the residue has no backbone atoms, so
    // loops that use it always end. From index 2 with atoms 2 to 4 in the residue, it is 5.
    std::size_t next = at + 1;
    for (std::size_t j = at; j < backbone.size(); ++j)
        if (std::find(within.begin(), within.end(), backbone[j]) != within.end())
            next = std::max(next, j + 1);
        else
            break;
    return next;
}

void SequenceEditor::RepositionFragment(ZVFragment* fragment, ZVAtom* reference, const Point& referencePos,
                                        const std::set<ZVChemicalProperty*>& properties, bool keepInView) const
{
    // The reference atom goes back to where it was before the layout, and the whole fragment moves
    // with it. Repeated clean-ups therefore do not let the chain wander over the page.
    const ZVObjectSet<ZVObject*> objects = ObjectsOf(fragment);
    Page* page = fragment->GetPage();
    if (reference != nullptr) {
        MoveAll(AtomsOf(objects), referencePos.x - reference->GetPos().x, referencePos.y - reference->GetPos().y);
        const ZvSetSelection moved(page, objects, false);
        for (ZVChemicalProperty* property : properties) {
            // Properties are switched on after the move, then told of it once, instead of
            // following each step of the layout.
            property->Activate();
            property->UpdateOnMove(moved);
        }
    }
    if (keepInView && m_document != nullptr) {
        const Rect bounds = objects.GetRect();
        // The document grows just when the chain leaves the page area, with 500 to spare to the
        // right and below.
        if (!bounds.IsWithin(m_document->GetPageRect()))
            m_document->ExpandToFit({bounds.right + 500, bounds.bottom + 500, 0});
    }
    UpdateFragmentBounds(fragment);
    fragment->ChemistryChanged();
    if (page != nullptr)
        page->ModifiedLasso();
}

short SequenceEditor::CleanUp(ZVFragment* fragment, std::vector<ZVAtom*>& backbone, std::vector<ZVBond*>& bonds,
                              bool zigZag, bool keepInView)
{
    // The result is 0 when the fragment was handled or there was nothing to do, and -1 when a
    // section has no backbone to follow. The selection overload uses this to choose the ordinary
    // clean-up.
    if (fragment == nullptr)
        return 0;
    const UpdateDeferral defer;
    // Marks the area the chain occupies now. The matching call after the move is made in
    // RepositionFragment.
    UpdateFragmentBounds(fragment);
    CleanUpBridges(fragment);
    const ZVObjectSet<ZVObject*> objects = ObjectsOf(fragment);
    Page* page = fragment->GetPage();
    std::shared_ptr<ChargeEffects> charges;
    // The charge information is gathered while atoms and symbols still stand as drawn. It is
    // handed to CleanupCharges once the layout is done.
    if (page != nullptr)
        charges = ZvServices::Tools()->MakeChargeEffects(ZvSetSelection(page, objects, false));

    ZVAtom* reference = nullptr;
    Point referencePos;
    std::set<ZVChemicalProperty*> properties;
    // Smaller drawings skip the layout, but are still marked as changed and have their charges
    // tidied below.
    if (objects.size() >= 5) {
        LayoutState s;
        s.zigZag = zigZag;
        DetermineSpacing(fragment, s.L, s.gap, s.pitch);
        s.wrapCount = fragment->GetDrawSetting(kZVXProp_ResidueWrapCount).AsInt();
        s.blockCount = fragment->GetDrawSetting(kZVXProp_ResidueBlockCount).AsInt();
        // Read before the layout, since the same setting is overwritten with the new style further
        // down.
        const bool wasZigZag = fragment->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool();

        // Bridges and ring closures stay out of the section split and the walk.
        const ZVObjectSet<ZVBond*> taken = GetBridgedOrCyclicBonds(objects);
        // The bonds taken out come back when this block is left, by the early return as well, and
        // so before the fragment is moved back into place.
        const DeleteAndRestoreBridgedBonds out(taken);
        const std::vector<ZVObjectSet<ZVObject*>> sections = GetSectionsWithout(objects, taken);
        Point start;
        for (const ZVObjectSet<ZVObject*>& section : sections) {
            // A backbone passed in by the caller serves the first section. Both lists are emptied
            // after each section, so later ones find their own.
            if (backbone.empty() || bonds.empty()) {
                backbone.clear();
                bonds.clear();
                GetBackboneAtomsAndBonds(taken, section, backbone, bonds);
            }
            if (backbone.empty() || bonds.empty()) {
                backbone.clear();
                bonds.clear();
                // Residues of earlier sections follow their atoms again: nothing is left half done.
                for (ZVChemicalProperty* property : properties)
                    property->Activate();
                return -1;
            }
            const bool firstSection = reference == nullptr;
            if (firstSection) {
                // The first section's first backbone atom is the fixed point of the whole layout,
                // and its position is noted before anything moves it.
                reference = backbone.front();
                referencePos = reference->GetPos();
            }
            s.baseline = backbone.front()->GetPos();
            // Residues straightened in the linear style have lost their natural shape, so they are
            // rebuilt before they are set in zig-zag.
            if (zigZag && !wasZigZag)
                StructureCleanUp(page, section, kCleanUpSection, true);
            if (firstSection) {
                if (m_document != nullptr) {
                    const Rect area = m_document->GetPageRect();
                    // A chain that starts outside the page area is laid out from 500 in the
                    // direction concerned. With an area from 0 to 2000, a start at x -40 becomes
                    // 500.
                    if (s.baseline.x < area.left || s.baseline.x > area.right)
                        s.baseline.x = 500;
                    if (s.baseline.y < area.top || s.baseline.y > area.bottom)
                        s.baseline.y = 500;
                }
                start = s.baseline;
            }
            // All sections begin at the same point. What separates them is OffsetLines, which
            // moves each below the line closed before it.
            s.baseline = start;
            // Properties are collected and switched off before the display is changed and the
            // atoms start moving.
            for (ZVAtom* atom : backbone)
                GetPropertiesToUpdate(properties, atom);
            s.backboneBonds = ZVObjectSet<ZVBond*>(bonds.begin(), bonds.end());
            s.ringBonds.clear();
            ModifySequenceDisplay(section, zigZag, backbone, bonds, properties, s.ringBonds);

            // A new section's state; its first line still goes below the lines placed before.
            s.anchor = s.baseline;
            s.residues = s.blocks = s.lines = 0;
            s.wrapPending = s.blockStart = false;
            // These pointers must not carry over, or the first residue of this section would be
            // spaced from the last one of the section before.
            s.lastPlaced = s.lastExpanded = nullptr;
            s.previousObjects.clear();
            s.line.clear();
            const ProgressWindow progress;
            int shown = 0;
            for (std::size_t i = 0; i < backbone.size();) {
                ZVObjectSet<ZVObject*> residue;
                ZVObjectSet<ZVAtom*> atoms;
                std::vector<ZVAtom*> within;
                GetObjectsInResidue(backbone, backbone[i], residue);
                GetBackboneAtomsWithinResidue(backbone, residue, atoms, within);
                // At least the current backbone atom must be there, because the placing code takes
                // the first entry without checking.
                if (within.empty())
                    within.push_back(backbone[i]);
                // Three or more backbone atoms mean the residue is drawn out in full. Fewer are
                // placed as a label, by their first atom.
                if (within.size() >= 3) {
                    PlaceExpandedResidue(s, residue, atoms, within, backbone);
                } else {
                    ZVAtom* atom = within.front();
                    CleanSingleResidue(s, atom, atoms);
                    if (s.residues > 0 && atom->IsResidue())
                        atom->SetResidueID(std::to_string(s.residues));
                }
                s.line.Union(atoms);
                // The residue that fills a line also closes it, so the next one already finds this
                // line in its final place.
                if (s.wrapPending) {
                    OffsetLines(s.L, s.line, s.previousLine);
                    s.previousLine = s.line;
                    s.line.clear();
                }
                s.previousObjects = residue;
                i = NextResidueIndex(backbone, i, within);
                // Progress is the share of backbone atoms passed, and just the difference is sent
                // on. With 8 atoms, passing the second raises it from 12 to 25 and ticks 13.
                const int now = static_cast<int>(std::min(i, backbone.size()) * 100 / backbone.size());
                if (now > shown) {
                    ZvServices::Platform()->TickStatusBar(now - shown);
                    shown = now;
                    // A cancel keeps what is placed; lines, termini and numbers still follow.
                    if (ZvServices::Platform()->StatusBarCancelled())
                        break;
                }
            }
            ZvServices::Platform()->TickStatusBar(1);
            // The last line is seldom full, so it is closed here. If it was, the line is empty and
            // the call returns at once.
            OffsetLines(s.L, s.line, s.previousLine);
            if (!s.line.empty())
                s.previousLine = s.line;
            // Ends and side chains follow once the lines are in place, because their best position
            // depends on the finished backbone.
            CleanupTerminiAndSidechains(backbone, zigZag);
            if (fragment->GetDrawSetting(kZVXProp_NumberResidueBlocks).AsBool())
                ShowBlockNumbers(backbone, false);
            backbone.clear();
            bonds.clear();
        }
        // The style is recorded just when an expanded residue was placed, since labels look the
        // same in both styles.
        if (s.placedExpanded)
            fragment->SetDrawSetting(kZVXProp_ResidueZigZag, ZVVariant(zigZag));
    }
    RepositionFragment(fragment, reference, referencePos, properties, keepInView);
    if (page != nullptr && charges) {
        // The symbols are copied into a set of their own, so the charge clean-up does not run over
        // the page's live collection.
        ZVObjectSet<ZVSymbol*> symbols(std::as_const(*page).Symbols().begin(), std::as_const(*page).Symbols().end());
        CleanupCharges(symbols, *charges);
    }
    return 0;
}

short SequenceEditor::CleanUp(ZVFragment* fragment, bool zigZag, bool keepInView)
{
    std::vector<ZVAtom*> backbone;
    std::vector<ZVBond*> bonds;
    return CleanUp(fragment, backbone, bonds, zigZag, keepInView);
}

short SequenceEditor::CleanUp(bool keepInView)
{
    ZVFragment* fragment = m_active != nullptr ? m_active->GetFragment() : nullptr;
    const Page* page = fragment != nullptr ? fragment->GetPage() : nullptr;
    // No layout while a label is being typed in, because it would move the text under the cursor.
    if (fragment == nullptr ||
        (page != nullptr && page->GetEditedText() != nullptr && page->GetTextEditor() != nullptr))
        return 0;
    return CleanUp(fragment, true, keepInView);
}

void SequenceEditor::CleanUp(const ZvSelection& selection, bool zigZag, bool useFragmentStyle, bool keepInView)
{
    ZVObjectSet<ZVFragment*> fragments;
    for (ZVGroupLikeThing* group : selection.RefreshCachedGroups())
        if (auto* fragment = dynamic_cast<ZVFragment*>(group))
            fragments.insert(fragment);
    // Without selected groups, the fragments are found through the selected atoms. The set keeps a
    // fragment with many selected atoms from being laid out many times.
    if (fragments.empty())
        for (ZVObject* object : selection.GetObjects())
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                if (ZVFragment* fragment = atom->GetFragment())
                    fragments.insert(fragment);
    for (ZVFragment* fragment : fragments) {
        const bool style = useFragmentStyle ? fragment->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool() : zigZag;
        // A drawing without a chain to follow gets the ordinary structure clean-up.
        if (CleanUp(fragment, style, keepInView) != 0)
            ZvServices::TextObjects()->CleanUp(selection, kCleanUpStructure, true, {}, {}, false);
    }
}

// ---- residue numbers ----

void SequenceEditor::AssignResidueID(ZVFragment* fragment)
{
    if (fragment == nullptr)
        return;
    // Numbers follow the path between the termini and start at 1. Atoms of expanded residues are
    // given no number of their own.
    std::vector<ZVAtom*> path;
    std::vector<ZVBond*> bonds;
    FindShortestPathBetweenTermini(ObjectsOf(fragment), nullptr, path, bonds);
    int counter = 1;
    for (ZVAtom* atom : path) {
        if (atom->GetExpandedResidue() != nullptr) {
            ++counter;
        } else if (atom->IsResidue()) {
            atom->SetResidueID(std::to_string(counter));
            ++counter;
        }
    }
}

void SequenceEditor::ShowBlockNumbers(ZVFragment* fragment, bool selectedOnly)
{
    if (fragment == nullptr)
        return;
    const UpdateDeferral defer;
    // Marks the area before tags appear, so that the old drawing is refreshed as well.
    UpdateFragmentBounds(fragment);
    CleanUpBridges(fragment);
    const ZVObjectSet<ZVObject*> objects = ObjectsOf(fragment);
    if (objects.size() < 5)
        return;
    const ZVObjectSet<ZVBond*> taken = GetBridgedOrCyclicBonds(objects);
    // Bridges and ring closures are set aside, as in the clean-up, so that each section has a
    // plain chain to walk. They return at the end of the method.
    const DeleteAndRestoreBridgedBonds out(taken);
    const std::vector<ZVObjectSet<ZVObject*>> sections = GetSectionsWithout(objects, taken);
    for (const ZVObjectSet<ZVObject*>& section : sections) {
        std::vector<ZVAtom*> backbone;
        std::vector<ZVBond*> bonds;
        GetBackboneAtomsAndBonds(taken, section, backbone, bonds);
        ShowBlockNumbers(backbone, selectedOnly);
    }
}

void SequenceEditor::ShowBlockNumbers(const std::vector<ZVAtom*>& backbone, bool selectedOnly)
{
    if (backbone.empty())
        return;
    const UpdateDeferral defer;
    ZVFragment* fragment = backbone.front()->GetFragment();
    if (fragment == nullptr)
        return;
    const int wrap = fragment->GetDrawSetting(kZVXProp_ResidueWrapCount).AsInt();
    const int block = fragment->GetDrawSetting(kZVXProp_ResidueBlockCount).AsInt();
    for (std::size_t i = 0; i < backbone.size();) {
        ZVObjectSet<ZVObject*> objects;
        ZVObjectSet<ZVAtom*> atoms;
        std::vector<ZVAtom*> within;
        GetObjectsInResidue(backbone, backbone[i], objects);
        GetBackboneAtomsWithinResidue(backbone, objects, atoms, within);
        // Numbers are shown on residues with a single backbone atom, which leaves out those drawn
        // in full.
        if (within.size() == 1) {
            ZVAtom* atom = within.front();
            if (atom->IsResidue() && (!selectedOnly || atom->IsAnythingLassoed())) {
                // The tag is made and placed once, then hidden again until its number shows.
                SetAtomResidueID(true, atom);
                SetAtomResidueID(false, atom);
                const int n = ResidueNumber(atom->GetResidueID());
                // With blocks of 10 and 50 to a line, the numbers shown are 1, 10, 11, 20, 21 and
                // so on: the first and last of each block and line. A wrap or block count of 0
                // shows them all.
                const int c = block != 0 ? n % block : 0;
                if (wrap == 0 || c < 2 || n % wrap <= 1)
                    atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(true));
            }
        }
        i = NextResidueIndex(backbone, i, within);
    }
    UpdateFragmentBounds(fragment);
}

std::vector<ZVAtom*> SequenceEditor::FindResidueEndAtoms(const ZVChemicalProperty& residue) const
{
    const ZVObject* parent = residue.GetParentObj();
    const ZVFragment* fragment = parent != nullptr ? parent->GetFragment() : nullptr;
    if (fragment == nullptr)
        return {};
    // An atom enters the list once for each of its bonds that leaves the residue, so the length of
    // the list counts connections and not atoms.
    std::vector<ZVAtom*> listed;
    for (ZVObject* object : ObjectsOf(fragment)) {
        auto* atom = dynamic_cast<ZVAtom*>(object);
        if (atom == nullptr || !residue.HasBasisObject(atom))
            continue;
        for (const ZVBond* bond : atom->GetBonds())
            if (!residue.HasBasisObject(bond))
                listed.push_back(atom);
    }
    // Up to two entries are returned as they are, so a caller has to allow for an empty list or a
    // single atom.
    if (listed.size() < 3)
        return listed;
    // Of the first three, the two closest along bonds.
    std::pair<ZVAtom*, ZVAtom*> best{listed[0], listed[1]};
    // Starts at the largest possible value, so the first path found is accepted. If no pair is
    // connected, the first two entries remain the answer.
    std::size_t length = static_cast<std::size_t>(-1);
    for (const auto& [x, y] : {std::pair{0u, 1u}, std::pair{0u, 2u}, std::pair{1u, 2u}}) {
        std::vector<ZVAtom*> path;
        std::vector<ZVBond*> pathBonds;
        FindShortestPathBetweenAtoms(listed[x], listed[y], nullptr, path, pathBonds);
        if (!path.empty() && path.size() < length) {
            length = path.size();
            best = {listed[x], listed[y]};
        }
    }
    return {best.first, best.second};
}
