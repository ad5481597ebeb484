// Display styles of expanded residues: the linear style lays the backbone on a straight line with
// side chains and carbonyl oxygens perpendicular to it and every acyclic carbon labelled "C";
// the zig-zag style takes those carbon labels off again.

#include "SequenceEditor.h"

#include "Page.h"
#include "SegmentMatrix.h"
#include "SequenceSets.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

using sequencesets::AtomsOf;
using sequencesets::BondsOf;

using Point = qk::PointTemplate3D<double>;

// The clean-up that settles the residues' own atoms before the backbone is straightened.
constexpr std::int32_t kCleanUpExpandedPeptide = 0x1720A8B1;

// Whether the bond's ends stay joined among the bonds without it: then it lies in a ring.
bool InRing(ZVBond* bond, const ZVObjectSet<ZVBond*>& bonds)
{
    ZVAtom* from = bond->GetAtom1();
    ZVAtom* to = bond->GetAtom2();
    // Searches breadth first from one end with the bond itself left out. In a triangle a-b-c,
    // testing a-b still reaches b through c; in an open chain it does not. The seen set keeps
    // other rings from looping the search forever.
    ZVObjectSet<ZVAtom*> seen{from};
    std::deque<ZVAtom*> queue{from};
    while (!queue.empty()) {
        ZVAtom* atom = queue.front();
        queue.pop_front();
        for (ZVBond* b : atom->GetBonds()) {
            // Bonds outside the given set are not followed, so a ring that closes only through
            // them does not count.
            if (b == bond || bonds.count(b) == 0)
                continue;
            ZVAtom* other = b->OtherAtom(atom);
            if (other == to)
                return true;
            if (other != nullptr && seen.insert(other).second)
                queue.push_back(other);
        }
    }
    return false;
}

void RingsOf(const ZVObjectSet<ZVObject*>& objects, ZVObjectSet<ZVBond*>& ringBonds, ZVObjectSet<ZVAtom*>& ringAtoms)
{
    // Results are added to the two output sets without clearing them, so callers pass in empty
    // ones. Each bond gets its own search, which makes the cost grow quickly with the size of the
    // selection.
    const ZVObjectSet<ZVBond*> bonds = BondsOf(objects);
    for (ZVBond* bond : bonds)
        if (InRing(bond, bonds)) {
            ringBonds.insert(bond);
            ringAtoms.insert(bond->GetAtom1());
            ringAtoms.insert(bond->GetAtom2());
        }
}

// An atom of the drawn structure itself: not a residue, terminus or other attachment point.
bool IsStructureAtom(const ZVAtom* atom)
{
    return !atom->IsResidue() && !atom->IsTerminus() && atom->GetAtomType() != kAtomExternalConnection;
}

ZVObjectSet<ZVAtom*> DisplayReachable(ZVAtom* start, const ZVObjectSet<ZVAtom*>& barrier)
{
    // The barrier is what lets callers pick out one side of the structure, for example a side
    // chain without the backbone it hangs on.
    ZVObjectSet<ZVAtom*> reached;
    start->GetAtomsConnectedTo(&reached, &barrier, nullptr);
    return reached;
}

void DisplayTransformAll(const ZVObjectSet<ZVAtom*>& atoms, const qk::MatrixTemplate2D<double>& m)
{
    for (ZVAtom* atom : atoms)
        atom->Transform(m);
}

double DisplayDistance2D(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// The properties serve only as a test that there is something to do. ringBonds is an output:
// backbone bonds lying in rings are added to it for the caller. The zig-zag branch changes labels
// and moves no atoms.
void SequenceEditor::ModifySequenceDisplay(const ZVObjectSet<ZVObject*>& objects, bool zigZag,
                                           const std::vector<ZVAtom*>& backbone,
                                           const std::vector<ZVBond*>& backboneBonds,
                                           const std::set<ZVChemicalProperty*>& properties,
                                           ZVObjectSet<ZVBond*>& ringBonds)
{
    if (properties.empty())
        return;
    if (!zigZag)
        StoreOriginalBondTypeAndOrder(BondsOf(objects));
    ZVObjectSet<ZVBond*> rings;
    ZVObjectSet<ZVAtom*> ringAtoms;
    RingsOf(objects, rings, ringAtoms);
    for (ZVBond* bond : backboneBonds)
        if (rings.count(bond) != 0)
            ringBonds.insert(bond);
    if (zigZag)
        UnlabelExplicitCarbons(objects);
    else
        CreateLinearDisplay(backbone, ringBonds, objects);
}

void SequenceEditor::StoreOriginalBondTypeAndOrder(const ZVObjectSet<ZVBond*>& bonds)
{
    // Only bonds of order 1 are set here; double bonds and other orders pass through unchanged.
    for (ZVBond* bond : bonds)
        if (bond->GetOrder() == 1)
            bond->SetTypeAndOrder(1, 1, false);
}

// The order of steps matters. The clean-up comes first because it can move atoms, the backbone is
// then straightened, and side chains are turned last since they are placed relative to the final
// line.
void SequenceEditor::CreateLinearDisplay(const std::vector<ZVAtom*>& backbone, const ZVObjectSet<ZVBond*>&,
                                         const ZVObjectSet<ZVObject*>& objects)
{
    if (backbone.empty())
        return;
    const Page* page = backbone.front()->GetPage();
    if (std::any_of(backbone.begin(), backbone.end(), [](const ZVAtom* a) { return a->IsInExpandedPeptide(); })) {
        const ZvSetSelection selection(page, objects, false);
        ZvServices::TextObjects()->CleanUp(selection, kCleanUpExpandedPeptide, true, {}, {}, false);
    }
    // The ring atoms are read again after the clean-up: it may have rebuilt them.
    ZVObjectSet<ZVBond*> rings;
    ZVObjectSet<ZVAtom*> ringAtoms;
    RingsOf(objects, rings, ringAtoms);
    const ZVFragment* fragment = backbone.front()->GetFragment();
    // Measured after the clean-up, so that side chains are set off by the bond length of the
    // geometry actually being laid out.
    const double L = fragment != nullptr ? fragment->GetMedianBondLength() : 0;

    AlignResiduesAlongBackbone(backbone);
    // The first backbone atom is the pivot of the first turn and stays in place, so its y is the
    // height of the straightened line.
    const double y0 = backbone.front()->GetPos().y;
    const ZVObjectSet<ZVAtom*> atoms = AtomsOf(objects);
    for (ZVAtom* atom : atoms) {
        const Point p = atom->GetPos();
        // Mirrors atoms with a smaller y across the line, so that they start from one side: with
        // y0 at 100, an atom at 90 goes to 110.
        if (p.y < y0)
            atom->SetPos({p.x, y0 + (y0 - p.y), p.z});
    }
    MakeSidechainsPerpendicular(backbone, ringAtoms, L);
    LabelExplicitCarbons(ringAtoms, atoms);
}

// Works from the first atom to the last, turning everything still ahead about atom a until b is
// level with it. The distance is kept: from a at (0, 0), b at (3, 4) goes to (5, 0). Positions are
// read afresh in each step because earlier turns have already carried the later atoms along.
void SequenceEditor::AlignResiduesAlongBackbone(const std::vector<ZVAtom*>& backbone)
{
    ZVObjectSet<ZVAtom*> done;
    // Writing the bound as i + 1 < size keeps an empty backbone from wrapping the unsigned size
    // around.
    for (std::size_t i = 0; i + 1 < backbone.size(); ++i) {
        ZVAtom* a = backbone[i];
        ZVAtom* b = backbone[i + 1];
        if (std::fabs(a->GetPos().y - b->GetPos().y) > 0.001) {
            ZVObjectSet<ZVAtom*> moved = DisplayReachable(a, done);
            // Whatever hangs on the previous backbone atom is already in place. It is collected
            // with a as the barrier and taken out of the set, or this turn would swing it off the
            // line again.
            if (i > 0) {
                const ZVObjectSet<ZVAtom*> behind = DisplayReachable(backbone[i - 1], ZVObjectSet<ZVAtom*>{a});
                for (ZVAtom* atom : behind)
                    moved.erase(atom);
            }
            const Point pa = a->GetPos();
            const Point pb = b->GetPos();
            DisplayTransformAll(moved, SegmentMatrix(pa, pb, pa, {pa.x + DisplayDistance2D(pa, pb), pa.y, pa.z}));
        }
        // Marked only after its own turn, so a can still be the start of the walk above but blocks
        // later ones from going back.
        done.insert(a);
    }
}

void SequenceEditor::MakeSidechainsPerpendicular(const std::vector<ZVAtom*>& backbone,
                                                 const ZVObjectSet<ZVAtom*>& ringAtoms, double L)
{
    const ZVObjectSet<ZVAtom*> onBackbone(backbone.begin(), backbone.end());
    for (ZVAtom* a : backbone) {
        // Ring atoms keep their geometry, and an atom with fewer than three bonds is skipped as
        // having no branch to place, apart from chain ends.
        if (ringAtoms.count(a) != 0 || a->GetBonds().size() < 3)
            continue;
        double d = L;
        std::deque<ZVAtom*> neighbours;
        for (ZVBond* bond : a->GetBonds()) {
            ZVAtom* n = bond->OtherAtom(a);
            if (n == nullptr || onBackbone.count(n) != 0)
                continue;
            // A double bond flips the starting side. A carbonyl carbon with just its oxygen
            // therefore puts it at y - L, while a side chain on a neighbouring carbon starts at y
            // + L, on the opposite side.
            if (bond->GetOrder() == 2) {
                neighbours.push_back(n);
                d = -d;
            } else if (n->IsElement(1, true)) {
                // Hydrogens queue at the back and other single-bonded atoms at the front, so the
                // side chain gets the first side and the hydrogen the one across from it.
                neighbours.push_back(n);
            } else {
                neighbours.push_front(n);
            }
        }
        for (ZVAtom* q : neighbours) {
            // The whole branch turns with its first atom; the backbone atoms act as the barrier
            // that keeps the line itself out of the move.
            const ZVObjectSet<ZVAtom*> moved = DisplayReachable(q, onBackbone);
            const Point pa = a->GetPos();
            const Point target{pa.x, pa.y + d, pa.z};
            d = -d;
            DisplayTransformAll(moved, SegmentMatrix(pa, q->GetPos(), pa, target));
        }
    }
}

void SequenceEditor::LabelExplicitCarbons(const ZVObjectSet<ZVAtom*>& ringAtoms, const ZVObjectSet<ZVAtom*>& atoms)
{
    // Atoms that already have a label keep it, so heteroatoms and marked carbons are not
    // overwritten. Ring atoms stay unlabelled.
    for (ZVAtom* atom : atoms)
        if (IsStructureAtom(atom) && ringAtoms.count(atom) == 0 && atom->GetLabel() == nullptr)
            ZvServices::Shell()->SetAtomLabelText(*atom, "C");
}

// Rings are not examined here, so a ring carbon that carries a plain "C" loses it too, as does one
// labelled before the linear style was applied.
void SequenceEditor::UnlabelExplicitCarbons(const ZVObjectSet<ZVObject*>& objects)
{
    for (ZVAtom* atom : AtomsOf(objects)) {
        const ZVText* label = atom->GetLabel();
        // Only a plain "C": a charged, isotopic or otherwise marked carbon has more in its label.
        if (label != nullptr && IsStructureAtom(atom) && label->GetText() == "C" && atom->IsElement(6, false))
            ZvServices::Shell()->SetAtomLabelText(*atom, "");
    }
}
