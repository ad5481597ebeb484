/*
 * Redraws the selected structures and offers that as menu commands. CleanUp does the main work: it
 * picks the atoms that may move, hands the whole connected structure to the analysis service as a
 * table, copies the new places and bond types back, then rebuilds bond crossings and replaces
 * charges and brackets. MakeRealFixedLengths instead stretches bonds one by one. The reaction and
 * sequence commands check that the document is writable and pass the selection to their own
 * service or handler. The enable tests at the end look at the document's lassoed selection, and
 * RegisterCleanUpCommands ties numbers, functions and tests together.
 */
#include "StructureCleanUp.h"

#include "AtomBondTable.h"
#include "ChargeEffects.h"
#include "ChargeRelocation.h"
#include "CwAlert.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "LabelExpansion.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVXDrawingSettings.h"
#include "ZvAnalysisService.h"
#include "ZvGraphicService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "compatErrorLog.h"
#include "qkMatrixTemplate.h"

#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace {

using Point = ZVObject::Point;

constexpr std::int8_t kDativeType = 12;
constexpr std::int8_t kDativeBackType = 13;
constexpr std::int32_t kIdsOfLaterObjects = 100000;  // ids from here on were made by the program

// The whole structures that hold the atoms and bonds: every atom and bond reached over bonds.
ZVObjectSet<ZVObject*> WholeStructures(const ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVBond*>& bonds)
{
    ZVObjectSet<ZVObject*> structure;
    std::deque<ZVAtom*> waiting(atoms.begin(), atoms.end());
    for (ZVBond* bond : bonds) {
        waiting.push_back(bond->GetAtom1());
        waiting.push_back(bond->GetAtom2());
    }
    while (!waiting.empty()) {
        ZVAtom* atom = waiting.front();
        waiting.pop_front();
        // The failed insert doubles as the visited mark, which is what ends the walk in a ring.
        // Starting from one atom of a six-membered ring, the set ends up with its 6 atoms and 6
        // bonds, plus whatever is attached.
        if (atom == nullptr || !structure.insert(atom).second)
            continue;
        for (ZVBond* bond : atom->GetBonds()) {
            structure.insert(bond);
            waiting.push_back(bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1());
        }
    }
    return structure;
}

// The stereo parities keyed by table index; objects the table lacks are dropped.
template <class T>
std::map<int, int> CodesByIndex(const std::map<T*, int>* codes, const GraphObjectTwoWayMap<const T*>& map)
{
    std::map<int, int> byIndex;
    // A null map, as CleanUpDefault passes, simply gives an empty result.
    if (codes != nullptr)
        for (const auto& [object, code] : *codes)
            if (const int index = map[static_cast<const T*>(object)]; index >= 0)
                byIndex[index] = code;
    return byIndex;
}

// The turn about the first point that carries the second onto the level line to its right, at
// the same distance.
qk::MatrixTemplate2D<double> LevelTurn(const Point& first, const Point& last)
{
    qk::MatrixTemplate2D<double> m;
    const double dx = last.x - first.x;
    const double dy = last.y - first.y;
    const double r = std::hypot(dx, dy);
    // Two points in the same place have no direction, and dividing by r would fail, so the matrix
    // goes back as constructed.
    if (r <= 0)
        return m;
    const double c = dx / r;
    const double s = dy / r;
    // x' = a x + c y + e, y' = b x + d y + f: a rotation by minus the line's angle.
    m.a = c;
    m.c = s;
    m.b = -s;
    m.d = c;
    // The offsets keep the first point where it is. With first (10, 10) and last (10, 30), c is 0
    // and s is 1, so e = 0 and f = 20: the first point stays at (10, 10) and the last lands on
    // (30, 10), still 20 away.
    m.e = first.x - (c * first.x + s * first.y);
    m.f = first.y - (-s * first.x + c * first.y);
    return m;
}

Document* DocumentOf(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// A true result also means that DocumentOf is not null, and the sequence commands below rely on
// this when they use the document without another check.
bool IsWritable(const ZvSelection& selection)
{
    Document* document = DocumentOf(selection);
    return document != nullptr && document->Writable();
}

// Steps that run however the clean-up ends: the page's selections and live property texts
// follow the new drawing, and the deferrals are lowered.
class CleanUpEnd {
public:
    // Only references are kept, so the page and the selection must outlive this object.
    CleanUpEnd(Page& page, const ZvSelection& selection)
        : m_page(page)
        , m_selection(selection)
    {
    }
    ~CleanUpEnd()
    {
        m_page.AllObjects().Invalidate();
        std::vector<ZVChemicalProperty*>& properties = m_page.ChemicalProperties();
        const ZVObjectSet<ZVObject*>& basis = m_selection.GetObjects();
        // The size is read afresh on each round because UpdateProperty can change the list while
        // it is being walked; iterators would not survive that.
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const std::size_t before = properties.size();
            properties[i]->UpdateProperty(basis, false);
            // An update that changed the list starts the walk again from its second entry.
            if (properties.size() != before)
                i = 0;
        }
    }
    CleanUpEnd(const CleanUpEnd&) = delete;
    CleanUpEnd& operator=(const CleanUpEnd&) = delete;

private:
    Page& m_page;
    const ZvSelection& m_selection;
};

}  // namespace

// Lays out the selected atoms and bonds again within their structures. The result is 0 on each
// path, whether nothing was selected, the layout failed or it succeeded. Either code map may be
// null. With interactive set, a failed layout also cancels the saved undo.
std::int16_t CleanUp(const ZvSelection& selection, std::uint32_t mode, bool interactive,
                     std::map<ZVAtom*, int>* atomCodes, std::map<ZVBond*, int>* bondCodes, bool setUndoLabel)
{
    Page* page = selection.GetPage();
    if (page == nullptr)
        return 0;
    // These are copies, so the sets stay as they were at the start while the drawing changes
    // underneath.
    const ZVObjectSet<ZVAtom*> selectedAtoms = selection.RefreshCachedAtoms();
    const ZVObjectSet<ZVBond*> selectedBonds = selection.RefreshCachedBonds();
    if (selectedAtoms.empty() && selectedBonds.empty())
        return 0;
    const UpdateDeferral deferUpdate;
    const CrossCheckDeferral deferCrossCheck;
    // Declared after the two deferrals and so destroyed before them: its closing work on early
    // returns, failures and success alike runs while both are still in force.
    const CleanUpEnd end(*page, selection);

    // What may not move: multi-centre attachments, and atoms whose bond attaches to a label
    // character after the first; an excluded atom (not a residue) holds its bonds too.
    ZVObjectSet<ZVAtom*> movingAtoms = selectedAtoms;
    ZVObjectSet<ZVBond*> movingBonds = selectedBonds;
    ZVObjectSet<ZVAtom*> excluded;
    for (ZVAtom* atom : selectedAtoms)
        if (atom->GetAtomType() == kAtomMultiCenter)
            excluded.insert(atom);
    // An attachment of 0 leaves the atom free to move; with 2 at the end, for example, the second
    // atom is held, because the bond meets a later character of its label.
    for (ZVBond* bond : selectedBonds) {
        if (bond->GetEndAttachment() > 0)
            excluded.insert(bond->GetAtom2());
        else if (bond->GetBeginAttachment() > 0)
            excluded.insert(bond->GetAtom1());
    }
    // The sets of selected atoms and bonds stay untouched; only the moving copies shrink. The
    // selected bonds are needed again below, to decide which bonds take new types.
    for (ZVAtom* atom : excluded) {
        movingAtoms.erase(atom);
        if (!atom->IsResidue())
            for (ZVBond* bond : atom->GetBonds())
                movingBonds.erase(bond);
    }

    // What hangs on the atoms only by position, taken before anything moves (charges only where
    // there are symbols to place).
    const std::vector<std::shared_ptr<const BracketedGroup>> brackets =
        ZvServices::Graphics()->GetBracketedGroups(selection);
    const ZVObjectSet<ZVSymbol*> symbols = selection.RefreshCachedSymbols();
    // Stays null when there are no symbols, which is why it is tested again before the charges are
    // placed.
    const std::shared_ptr<ChargeEffects> effects =
        symbols.empty() ? nullptr : ZvServices::Tools()->MakeChargeEffects(selection);

    // The walk follows all bonds, so atoms that are held or were not selected are still in the
    // table if they are connected to a moving one. The layout thus sees the full structure, and
    // the index sets below tell it which parts it may change.
    const ZVObjectSet<ZVObject*> structure = WholeStructures(movingAtoms, movingBonds);
    const ZvSetSelection whole(page, structure, false);
    DerivedAtomBondTable table(whole, kAbtKeepAttachmentPoints);
    const ZVObjectSet<ZVAtom*>& wholeAtoms = whole.RefreshCachedAtoms();
    const ZVObjectSet<ZVBond*>& wholeBonds = whole.RefreshCachedBonds();
    for (ZVAtom* atom : wholeAtoms) {
        atom->Modified();
        atom->InvalBetaBonds();
    }

    const std::set<int> atomIndexes =
        table.GraphToAbt_AtomSet(std::set<const ZVAtom*>(movingAtoms.begin(), movingAtoms.end()));
    const std::set<int> bondIndexes =
        table.GraphToAbt_BondSet(std::set<const ZVBond*>(movingBonds.begin(), movingBonds.end()));
    const bool linear = (mode & cleanupmode::kLinearChains) != 0;
    // A linear layout is requested through the angle: 180 degrees straightens the chains. The flag
    // itself is removed from the mode passed to the service, and the levelling further down
    // completes the effect.
    const double chainAngle = linear ? 180.0 : page->GetDrawSetting(kZVXProp_ChainAngle).AsDouble();
    const double bondLength = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    // The service takes 16-bit values, and converting an out-of-range double to an integer is
    // undefined, so the value is limited first: 14.4 becomes 14, 40000 becomes 32767, and NaN or
    // infinity becomes 0.
    const auto to16 = [](double v) {
        return static_cast<std::int16_t>(std::isfinite(v) ? std::clamp(std::trunc(v), -32768.0, 32767.0) : 0.0);
    };

    Document* document = page->GetDocument();
    if (!ZvServices::Analysis()->SDGCleanUpSelected(
            table.table, mode & ~cleanupmode::kLinearChains, atomIndexes, bondIndexes, to16(bondLength),
            to16(chainAngle), CodesByIndex(atomCodes, table.atomMap), CodesByIndex(bondCodes, table.bondMap))) {
        // No position has been copied back at this point, so the atoms are still where they were
        // and the saved undo has nothing to restore.
        if (interactive && document != nullptr)
            document->CancelSavedUndo();
        return 0;
    }

    // The atoms onto their new places; the lowest and highest ids mark the line a linear layout
    // is turned level along.
    ZVAtom* lowest = nullptr;
    ZVAtom* highest = nullptr;
    for (ZVAtom* atom : wholeAtoms) {
        const int index = table.atomMap[static_cast<const ZVAtom*>(atom)];
        // An atom without a place in the table keeps its position and takes no part in finding the
        // ends of the line.
        if (index < 0 || static_cast<std::size_t>(index) >= table.table.atoms.size())
            continue;
        const double* at = table.table.atoms[static_cast<std::size_t>(index)].position;
        atom->SetPos(Point(at[0], at[1], at[2]));
        // The id limit applies only to the lowest. With ids 12, 40 and 100003 the line runs from
        // 12 to 100003. If all ids are 100000 or more, lowest stays null and the structure is not
        // turned.
        if (atom->GetID() < kIdsOfLaterObjects && (lowest == nullptr || atom->GetID() < lowest->GetID()))
            lowest = atom;
        if (highest == nullptr || atom->GetID() > highest->GetID())
            highest = atom;
    }
    // The turn waits until all new positions are set, as it is measured from two of them. It is
    // one rotation applied to every atom of the structure, so lengths and angles stay as the
    // layout gave them.
    if (linear && lowest != nullptr && highest != nullptr && lowest != highest) {
        const qk::MatrixTemplate2D<double> turn = LevelTurn(lowest->GetPos(), highest->GetPos());
        for (ZVAtom* atom : wholeAtoms)
            atom->Transform(turn);
    }

    // Bonds: the selected ones take the layout's orders and types (a dative bond keeps its own);
    // all of them are crossed again afresh.
    ZVObjectSet<ZVBond*> reindexed;
    for (ZVBond* bond : wholeBonds) {
        const int index = table.bondMap[static_cast<const ZVBond*>(bond)];
        if (index < 0 || static_cast<std::size_t>(index) >= table.table.bonds.size())
            continue;
        const BondTabEntry& entry = table.table.bonds[static_cast<std::size_t>(index)];
        const auto type = static_cast<std::int8_t>(entry.display);
        const auto order = static_cast<std::int8_t>(entry.order);
        // Bonds that were only reached through the structure keep their type and order even if the
        // table holds something else. The comparison avoids setting values that are already there.
        if (selectedBonds.count(bond) != 0 && (type != bond->GetType() || order != bond->GetOrder()) &&
            bond->GetType() != kDativeType && bond->GetType() != kDativeBackType)
            bond->SetTypeAndOrder(type, order, true);
        bond->Modified();
        if (!bond->GetCrossings().empty()) {
            // The undo step is made while the crossings are still there. The loop then takes the
            // first entry each time, because each removal changes the set and would spoil an
            // iterator held across it.
            bond->UndoByObject(std::make_unique<UndoChangeCrossings>(bond));
            while (!bond->GetCrossings().empty())
                bond->RemoveBondCrossing(*bond->GetCrossings().begin());
        }
        reindexed.insert(bond);
    }
    // Only the bonds that moved or wait for the index change their cells: the rest of the page
    // stays where the index has it, so a clean-up costs its structure, not the page.
    ZVObjectSet<ZVBond*> changedBonds = page->BondsAwaitingIndex();
    changedBonds.Union(reindexed);
    // The index must hold the new places before the search below; otherwise BuildHitSet would look
    // for neighbours where the bonds used to be.
    page->AddBondsToTreeFromSet(changedBonds, 0);
    // Each redrawn bond is checked against the bonds near it, not against the whole page. It can
    // turn up in its own hit set and is skipped there.
    for (ZVBond* bond : reindexed)
        if (const std::unique_ptr<ZVObjectSet<ZVBond*>> near = page->BuildHitSet(bond))
            for (ZVBond* other : *near)
                if (other != bond)
                    bond->CrossCheck(other);

    // Charges and brackets come last because they are placed by the atoms' final positions, using
    // what was gathered before the move.
    if (effects != nullptr)
        CleanupCharges(symbols, *effects);
    RelocateBrackets(brackets);

    if (document != nullptr) {
        if (setUndoLabel)
            document->SetUndoLabel(kUndoLabelCleanUp);
        document->ModifiedWindow();
    }
    return 0;
}

// Gives each bond the wanted length by shifting everything on its second atom's side. A length of
// 0 means that each bond uses its own bond length setting. Bonds are taken one after another, so
// each is measured from the places that earlier shifts left behind.
void MakeRealFixedLengths(const ZvSelection& selection, double length)
{
    // The list is copied because the loop alters atoms and bonds that the selection's cached set
    // is built from.
    const std::vector<ZVBond*> bonds(selection.RefreshCachedBonds().begin(), selection.RefreshCachedBonds().end());
    for (ZVBond* bond : bonds) {
        if (bond->GetConnectivity() == kConnectivityBridged || bond->IsDeleted())
            continue;
        bond->Validate();
        const Point a = bond->GetAtom1()->GetPos();
        const Point b = bond->GetAtom2()->GetPos();
        const double current = std::hypot(b.x - a.x, b.y - a.y);
        const double target = length != 0 ? length : bond->GetDrawSetting(kZVXProp_BondLength).AsDouble();
        if (current == target)
            continue;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double h = std::sqrt(dx * dx + dy * dy + (b.z - a.z) * (b.z - a.z));
        // The side of the second atom, reached without passing through the first.
        ZVObjectSet<ZVAtom*> side;
        std::deque<ZVAtom*> waiting{bond->GetAtom2()};
        while (!waiting.empty()) {
            ZVAtom* atom = waiting.front();
            waiting.pop_front();
            // The walk stops at the first atom, which therefore stays put. In a ring the walk goes
            // round the other way, so the rest of the ring moves together.
            if (atom == bond->GetAtom1() || !side.insert(atom).second)
                continue;
            for (ZVBond* next : atom->GetBonds())
                if (next != bond)
                    waiting.push_back(next->GetAtom1() == atom ? next->GetAtom2() : next->GetAtom1());
        }
        // The shift runs along the bond. From (0, 0) to (3, 4) with target 10, current and h are
        // both 5, the scale is 1 and the shift is (3, 4), which puts the second atom at (6, 8), at
        // distance 10. For atoms in practically the same place the scale of 1 avoids dividing by
        // zero, and the shift is close to nothing.
        const double scale = h > 1e-10 ? (target - current) / h : 1.0;
        qk::MatrixTemplate2D<double> shift;
        shift.e = dx * scale;
        shift.f = dy * scale;
        for (ZVAtom* atom : side) {
            atom->ModifiedBounds();
            atom->Transform(shift);
        }
        // The positions are read again, and the length as drawn in the plane is stored as the
        // bond's own setting, so the setting agrees with the drawing.
        const Point a2 = bond->GetAtom1()->GetPos();
        const Point b2 = bond->GetAtom2()->GetPos();
        bond->SetDrawSetting(kZVXProp_BondLength, ZVVariant(std::hypot(b2.x - a2.x, b2.y - a2.y)));
    }
    // A second round, after all shifts, because moving one side can carry along bonds that were
    // dealt with earlier.
    for (ZVBond* bond : bonds)
        if (bond->GetConnectivity() != kConnectivityBridged && !bond->IsDeleted())
            bond->Validate();
}

std::int16_t CleanUpDefault(const ZvSelection& selection)
{
    // A document that cannot be written gives 0 here, where the reaction and sequence commands
    // give -1.
    if (!IsWritable(selection))
        return 0;
    return CleanUp(selection, cleanupmode::kCleanup, true, nullptr, nullptr, true);
}

std::int16_t CleanUpReaction(const ZvSelection& selection)
{
    if (!IsWritable(selection))
        return -1;
    try {
        // A missing service is passed on to the caller, while any other exception is logged and
        // turned into -50. Handlers are tried in order, so the specific one has to stand before
        // the catch-all.
        ZvServices::Reactions()->NeatenSelection(selection, true, true);
    } catch (const MissingService&) {
        throw;
    } catch (...) {
        compat::LogCurrentError("cleaning up a reaction");
        return -50;
    }
    return 0;
}

std::int16_t CleanUpSequence(const ZvSelection& selection)
{
    if (!IsWritable(selection))
        return -1;
    // Without a sequence handler nothing is done, and the result is still 0.
    if (SequenceHandler* handler = DocumentOf(selection)->GetSequenceHandler())
        handler->CleanUp(selection, true, false, false);
    return 0;
}

std::int16_t CleanUpExpandedSequence(const ZvSelection& selection)
{
    if (!IsWritable(selection))
        return -1;
    // Differs from CleanUpSequence only in the third argument, which is true here.
    if (SequenceHandler* handler = DocumentOf(selection)->GetSequenceHandler())
        handler->CleanUp(selection, true, true, false);
    return 0;
}

std::int16_t LinearPeptide(const ZvSelection& selection)
{
    // The static flag makes the warning appear once per run of the program, not once per document
    // or selection.
    static bool shownMessage = false;
    if (!shownMessage) {
        shownMessage = true;
        StringAlert(2,
                    "Warning: Stereochemistry is NOT preserved in linear display style.\nThe stereochemistry "
                    "information will be lost.",
                    DocumentOf(selection));
    }
    if (!IsWritable(selection))
        return -1;
    Document* document = DocumentOf(selection);
    // The second argument is false here, where the two sequence clean-ups above pass true.
    if (SequenceHandler* handler = document->GetSequenceHandler())
        handler->CleanUp(selection, false, false, false);
    document->SetUndoLabel(kUndoLabelLinearPeptide);
    return 0;
}

namespace {

const ZvSelection* VisitedSelection(EnableVisitor* visitor)
{
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    return document != nullptr ? document->LassoedOnly() : nullptr;
}

EnableStatus AtomOrBondSelected(EnableVisitor* visitor)
{
    // The service is looked up each time the test runs, not when the command is registered, so
    // registration does not depend on the service being there.
    return ZvServices::Selection()->EnableIfAtomOrBondSelected(visitor);
}

}  // namespace

EnableStatus EnableIfCleanupable(EnableVisitor* visitor)
{
    const ZvSelection* selection = VisitedSelection(visitor);
    if (selection == nullptr)
        return kDisabled;
    return ZvServices::Reactions()->IsNeatenableSelection(*selection) ? kEnabled : kDisabled;
}

EnableStatus EnableIfSequenceCleanupable(EnableVisitor* visitor)
{
    // Any answer other than kEnabled is returned as it is, so the atoms are only looked through
    // once the general selection test has passed.
    if (const EnableStatus status = ZvServices::Selection()->EnableIfSelection(visitor); status != kEnabled)
        return status;
    const ZvSelection* selection = VisitedSelection(visitor);
    if (selection == nullptr)
        return kDisabled;
    // One atom is enough, either a residue itself or an atom that belongs to an expanded residue.
    for (const ZVAtom* atom : selection->RefreshCachedAtoms())
        if (atom->IsResidue() || atom->GetExpandedResidue() != nullptr)
            return kEnabled;
    return kDisabled;
}

EnableStatus EnableIfExpandedResidueSelected(EnableVisitor* visitor)
{
    const ZvSelection* selection = VisitedSelection(visitor);
    if (selection == nullptr)
        return kDisabled;
    // Stricter than the sequence test: a residue that is still collapsed does not count, so a
    // selection of such residues alone leaves the linear peptide command disabled.
    for (const ZVAtom* atom : selection->RefreshCachedAtoms())
        if (atom->GetExpandedResidue() != nullptr)
            return kEnabled;
    return kDisabled;
}

// Ties each command number and name to its function and enable test. Whether the document can be
// written is checked in the command functions of this file through IsWritable when they run, not
// in the enable tests written above.
void RegisterCleanUpCommands()
{
    // Each handler registers itself and lives as long as the program.
    new OSErrCommandHandlerWhichobj(356, "cleanStructure", CleanUpDefault, AtomOrBondSelected, nullptr);
    new OSErrCommandHandlerWhichobj(368, "cleanReaction", CleanUpReaction, EnableIfCleanupable, nullptr);
    new OSErrCommandHandlerWhichobj(2160, "cleanSequence", CleanUpSequence, EnableIfSequenceCleanupable, nullptr);
    new OSErrCommandHandlerWhichobj(2059, "setLinearPeptide", LinearPeptide, EnableIfExpandedResidueSelected, nullptr);
    new OSErrCommandHandlerWhichobj(357, "expandLabel", LabelCleanUp, EnableIfSelectionCanBeExpanded, nullptr);
}
