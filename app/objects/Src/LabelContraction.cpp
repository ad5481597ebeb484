/*
 * Folds a set of atoms and bonds into one label and unfolds it again. ContractLabel replaces each
 * bond leaving the set by a hidden copy ending in a connection point, ties the real bond to the
 * label atom, and stores the hidden objects in a parser attached to the text, with a map from
 * points to real bonds. ExpandContractedLabel uses that map to return each outside bond to its
 * inner atom, puts the hidden objects back on the page and deletes the spent points and the label
 * atom. Undo steps exchange the parser's object set in both directions.
 */
#include "LabelContraction.h"

#include "ContractedLabelParser.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "LabelExpansion.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "StructureSets.h"
#include "ToolState.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVTextObject.h"
#include "ZvDialogService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "qkMatrixTemplate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;
using ECMap = LabelParserContracted::ECMap;

constexpr std::int8_t kDativeType = 12;
constexpr std::int8_t kDativeBackType = 13;

qk::MatrixTemplate2D<double> Translation(double dx, double dy)
{
    // Only the offset is filled in; the default matrix has to supply the identity for the rest.
    qk::MatrixTemplate2D<double> m;
    m.e = dx;
    m.f = dy;
    return m;
}

void MoveObjects(const ZVObjectSet<ZVObject*>& objects, const qk::MatrixTemplate2D<double>& m)
{
    // Atoms carry their bonds and labels along; the rest move on their own.
    for (ZVObject* object : objects) {
        if (dynamic_cast<ZVBond*>(object) != nullptr)
            continue;
        // Reported before the move, while the bounds still describe the place being left.
        object->ModifiedBounds();
        object->Transform(m);
    }
}

// A hidden attachment point of a kind that hands its bond on.
bool IsConnectionPoint(const ZVAtom* atom)
{
    if (atom == nullptr || atom->GetAtomType() != kAtomExternalConnection)
        return false;
    const std::int32_t kind = atom->GetExternalConnectionType();
    return kind == 0 || kind == 1 || kind == 2 || kind == 4;
}

// Gives null for a parser of another class; callers then use the general interface, which has no
// table to save or restore.
ContractedLabelParser* OwnParser(LabelParserContracted* parser) { return dynamic_cast<ContractedLabelParser*>(parser); }

void GiveObjectsWithoutUndo(LabelParserContracted& parser, const ZVObjectSet<ZVObject*>& objects)
{
    if (ContractedLabelParser* own = OwnParser(&parser))
        own->ReplaceObjects(objects);
    else
        parser.SetObjects(objects, false);
}

// Takes over the parser. Whatever the by-value parameter still holds on return is destroyed with
// it.
void AttachParser(ZVText& text, std::unique_ptr<LabelParser> parser)
{
    if (auto* own = dynamic_cast<ZVTextObject*>(&text))
        own->SetParser(std::move(parser));
    else
        text.SwapParser(parser);
}

// The kind of the first error that is neither a valence problem (1) nor of kinds 0 and 8; else 1
// when a valence problem was met, else 0.
int ParseResultOf(const MoleculeAnalyzer& analyzer)
{
    analyzer.CheckGraphicErrors();
    bool valence = false;
    // Errors of kinds 8, 1, 5 give 5, although the valence problem came earlier; kinds 0, 1, 8
    // give 1.
    for (int i = 0; i < analyzer.CountErrors(); ++i) {
        const std::int32_t kind = analyzer.GetError(i).kind;
        if (kind != 0 && kind != 1 && kind != 8)
            return kind;
        valence = valence || kind == 1;
    }
    return valence ? 1 : 0;
}

// A bond to be moved to the label atom: inner is the end taken from the contracted set, outer the
// atom at the other end.
struct OutsideBond {
    ZVBond* bond;
    ZVAtom* inner;
    ZVAtom* outer;
};

}  // namespace

UndoAssignObjectsToParser::UndoAssignObjectsToParser(Document* document, LabelParserContracted* parser,
                                                     ZVObjectSet<ZVObject*>& set)
    : UndoCommand(document, kUndoLabelAssignObjects)
    , m_parser(parser)
    , m_objects(set)
    , m_document(document)
{
    // The table is saved with the objects, so that Perform can restore the two as a matching pair.
    if (ContractedLabelParser* own = OwnParser(parser)) {
        m_table.atoms = own->Table().atoms;
        m_table.bonds = own->Table().bonds;
    }
}

void UndoAssignObjectsToParser::Perform()
{
    // A copy, because the parser's own set is replaced further down.
    const ZVObjectSet<ZVObject*> current = m_parser->GetObjects();
    if (!current.empty())
        if (const std::optional<Rect> r = BoundsOf(current); r && !current.empty())
            if (Page* page = (*current.begin())->GetPage())
                page->ModifiedRect(*r);
    ZVObjectSet<ZVObject*> redo = current;
    // The reverse step has to be built before the exchange, since its constructor reads the table
    // the parser holds now.
    if (m_document != nullptr)
        m_document->UndoByObject(std::make_unique<UndoAssignObjectsToParser>(m_document, m_parser, redo));
    GiveObjectsWithoutUndo(*m_parser, m_objects);
    if (ContractedLabelParser* own = OwnParser(m_parser))
        own->RestoreTable(m_table);
}

// Returns 0 on success, -50 without a set or a page, and -128 when the error dialog answers true.
// The caller's set is changed on the way: groups and the real outside bonds leave it, while charge
// symbols, connection points and bond copies join it.
std::int16_t ContractLabel(ZVText& text, ZVObjectSet<ZVObject*>* set, bool checkWarnings)
{
    if (set == nullptr)
        return -50;
    Page* page = text.GetPage();
    if (page == nullptr)
        return -50;
    const UpdateDeferral deferUpdate;
    const ZvSetSelection selection(page, *set, false);
    // Asked before anything is changed, so a -128 leaves the page and the set as they were.
    if (checkWarnings) {
        const MoleculeAnalyzer& analyzer = selection.GetAnalyzer();
        if (analyzer.CountErrors() > 0 && ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(analyzer, 0))
            return -128;
    }

    // What leaves the fragment, in stacking order.
    std::vector<OutsideBond> outside;
    const auto addOutside = [&outside](ZVBond* bond, ZVAtom* inner, ZVAtom* outer) {
        // The same bond can be met from an atom and again as a selected object, but must be listed
        // once, or it would get two connection points.
        if (std::none_of(outside.begin(), outside.end(), [bond](const OutsideBond& o) { return o.bond == bond; }))
            outside.push_back({bond, inner, outer});
    };
    std::vector<ZVObject*> groups;
    for (ZVObject* object : selection.GetObjects()) {
        if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
            // For a set of A, B and their bond, with C attached to B, the bond B-C is missing from
            // the set and is listed with B as inner and C as outer.
            for (ZVBond* bond : atom->GetBonds())
                if (ZVAtom* other = bond->OtherAtom(atom); set->count(bond) == 0 || set->count(other) == 0)
                    addOutside(bond, atom, other);
        } else if (auto* bond = dynamic_cast<ZVBond*>(object)) {
            const bool first = set->count(bond->GetAtom1()) != 0;
            const bool second = set->count(bond->GetAtom2()) != 0;
            // A selected bond crosses the border only when exactly one of its atoms is in the set.
            if (first != second)
                addOutside(bond, first ? bond->GetAtom1() : bond->GetAtom2(),
                           first ? bond->GetAtom2() : bond->GetAtom1());
        } else if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr) {
            groups.push_back(object);
        }
    }
    // Removed after the loop, so the objects are not altered while they are being walked.
    for (ZVObject* group : groups)
        set->erase(group);
    // A charge symbol whose closest chargeable object is being hidden goes with it instead of
    // staying behind on the page.
    for (ZVSymbol* symbol : std::vector<ZVSymbol*>(page->ChargeSymbols()))
        if (ZVObject* owner = ZvServices::Tools()->FindClosestChargeableObject(page->AllObjects(), *symbol);
            owner != nullptr && set->count(owner) != 0)
            set->insert(symbol);
    std::stable_sort(outside.begin(), outside.end(),
                     [](const OutsideBond& a, const OutsideBond& b) { return ZVless()(a.bond, b.bond); });
    const std::vector<OutsideBond> byInner = outside;

    // Each outside bond is stood for by a connection point where its outer atom was.
    ECMap map;
    for (const OutsideBond& o : outside) {
        ZVAtom* point = page->MakeZVAtom(o.outer->GetPos(), o.inner->GetOwnGroup(), -1);
        point->SetDrawSettings(o.outer->GetOwnDrawSettings());
        // Kind 0 is one of those IsConnectionPoint accepts, which is how the expansion recognises
        // the point.
        point->SetType(kAtomExternalConnection, 0);
        // The copy always runs from the point to the inner atom, whichever way the original was
        // drawn, so the attachments are picked by end: if the original starts at the inner atom,
        // its end attachment goes to the point.
        const bool innerFirst = o.bond->GetAtom1() == o.inner;
        const std::int8_t outerChar = innerFirst ? o.bond->GetEndAttachment() : o.bond->GetBeginAttachment();
        const std::int8_t innerChar = innerFirst ? o.bond->GetBeginAttachment() : o.bond->GetEndAttachment();
        ZVBond* copy =
            page->MakeZVBond(point, o.inner, o.bond->GetOrder(), o.bond->GetType(), outerChar, innerChar, -1);
        if (copy != nullptr)
            copy->SetDrawSettings(o.bond->GetOwnDrawSettings());
        set->insert(point);
        if (copy != nullptr)
            set->insert(copy);
        // The point is paired with the real bond, not the copy, since the real one stays on the
        // page and must be found again on expansion.
        map.emplace_back(point, o.bond);
    }

    auto* atom = dynamic_cast<ZVAtom*>(text.GetLabelAtom());
    if (atom == nullptr) {
        // A text without a label atom gets one at the inner atom of the first outside bond in
        // stacking order, or at the middle of the set's bounds when no bond leaves it.
        if (!byInner.empty()) {
            const ZVAtom* first = byInner.front().inner;
            atom = page->MakeZVAtom(first->GetPos(), first->GetOwnGroup(), -1);
            atom->SetDrawSettings(first->GetOwnDrawSettings());
        } else {
            const Rect r = BoundsOf(*set).value_or(Rect());
            ZVGroupLikeThing* group = set->empty() ? nullptr : (*set->begin())->GetGroup(true);
            atom = page->MakeZVAtom(Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0),
                                    group != nullptr && group->IsGroup() ? group : nullptr, -1);
        }
        atom->AdoptLabel(&text);
        text.SetLabelAtom(atom);
    }

    for (const OutsideBond& o : outside) {
        o.bond->TransferConnection(o.inner, atom, nullptr);
        const Point to = atom->GetPos();
        const Point from = o.inner->GetPos();
        // The bond now starts at the label atom. If that is elsewhere, the structure beyond is
        // shifted by the same distance, so the bond keeps its length and angle: from x = 10 to x =
        // 30 it moves by 20. Members of the set are left out, and a residue's neighbours stay
        // where they are.
        if ((to.x != from.x || to.y != from.y) && !atom->IsResidue()) {
            ZVObjectSet<ZVObject*> beyond = StructureAvoiding({o.outer}, {atom});
            for (ZVObject* object : *set)
                beyond.erase(object);
            MoveObjects(beyond, Translation(to.x - from.x, to.y - from.y));
        }
        // The real bond remains visible on the label atom; only its copy is hidden.
        set->erase(o.bond);
    }

    const ZvSetSelection isolated(page, *set, true);
    // Derived from the final set, after the outside bonds have been swapped for their copies and
    // before the objects leave the page.
    const DerivedAtomBondTable table(isolated, 1);
    const int result = ParseResultOf(selection.GetAnalyzer());
    if (const std::optional<Rect> r = BoundsOf(*set))
        page->ModifiedRect(*r);
    for (ZVObject* object : *set)
        if (!object->IsDeleted())
            object->SetLassoed(false);

    auto parser = std::make_unique<ContractedLabelParser>(*set, table.table, &map, result);
    parser->SetNeedsClean(false);
    ZVObjectSet<ZVObject*> none;
    // The empty set means that undoing takes the objects out of the parser again. The raw pointer
    // stays good when the parser is attached later, because moving a unique_ptr does not move the
    // object.
    atom->UndoByObject(std::make_unique<UndoAssignObjectsToParser>(DocumentOf(atom), parser.get(), none));
    std::vector<ZVObject*> hiding;
    // Bonds are taken off before the atoms, so no bond is left on the page without its ends;
    // expansion restores in the opposite order.
    for (ZVObject* object : *set)
        if (dynamic_cast<ZVBond*>(object) != nullptr)
            hiding.push_back(object);
    for (ZVObject* object : *set)
        if (dynamic_cast<ZVBond*>(object) == nullptr)
            hiding.push_back(object);
    for (ZVObject* object : hiding) {
        atom->UndoByObject(std::make_unique<UndoRemoveObj>(object));
        object->SetParent(atom);
        page->RemoveObject(object);
    }
    if (!atom->IsResidue())
        text.SetLabelDefaults(atom);
    AttachParser(text, std::move(parser));
    text.ModifiedBounds();
    page->SetTimeToCheckForErrors(true);
    return 0;
}

// Returns 0 when done, -128 without a label atom or page, and -50 when the text has no contracted
// parser or the label atom still has bonds at the end.
std::int16_t ExpandContractedLabel(ZVText& text, bool addResidueLabel)
{
    auto* atom = dynamic_cast<ZVAtom*>(text.GetLabelAtom());
    if (atom == nullptr)
        return -128;
    auto* parser = dynamic_cast<LabelParserContracted*>(text.GetParser());
    if (parser == nullptr)
        return -50;
    Page* page = atom->GetPage();
    if (page == nullptr)
        return -128;
    // Read now, while the atom has its bonds; they are moved away below, and the residue label at
    // the end depends on these answers.
    const bool terminus = atom->IsTerminus();
    const bool residueLike = atom->IsResidue() ||
        (!terminus && (atom->GetBondToAdjacentHead() != nullptr || atom->GetBondToAdjacentTail() != nullptr));
    const bool selected = atom->IsAnythingLassoed();
    const bool undoing = !text.IsUndoDisabled();
    if (undoing)
        text.ClearParser();  // the undo step keeps the parser alive
    if (atom->GetBonds().size() >= 2 && atom->GetOwnGroup() != nullptr)
        atom->GetOwnGroup()->ModifiedBounds();
    else
        text.ModifiedBounds();
    const UpdateDeferral deferUpdate;

    // A working copy from which used pairs are struck out. The parser's own map stays whole and is
    // asked later whether there were any pairs at all.
    ECMap pending = parser->GetECMap();
    std::vector<ZVBond*> remaining = atom->GetBonds();
    std::stable_sort(remaining.begin(), remaining.end(), ZVless());
    // Bonds on the label atom that the map does not know.
    std::vector<ZVBond*> unassigned;
    for (ZVBond* bond : atom->GetBonds())
        if (std::none_of(pending.begin(), pending.end(), [bond](const auto& e) { return e.second == bond; }))
            unassigned.push_back(bond);

    // A copy, since the parser is emptied before the last use of these objects.
    ZVObjectSet<ZVObject*> hidden = parser->GetObjects();
    if (undoing)
        text.UndoByObject(std::make_unique<UndoAssignObjectsToParser>(DocumentOf(atom), parser, hidden));

    std::vector<ZVBond*> expandedBonds;
    std::vector<ZVBond*> connections;
    bool placed = false;
    for (ZVObject* object : hidden) {
        auto* bond = dynamic_cast<ZVBond*>(object);
        if (bond == nullptr)
            continue;
        expandedBonds.push_back(bond);
        // Once every outside bond has been placed, a further connection bond is kept as part of
        // the expanded structure.
        if (remaining.empty())
            continue;
        ZVAtom* point = IsConnectionPoint(bond->GetAtom1()) ? bond->GetAtom1() : bond->GetAtom2();
        ZVAtom* inner = bond->OtherAtom(point);
        // Only a bond between one connection point and one ordinary atom is a place to attach.
        if (!IsConnectionPoint(point) || inner == nullptr || IsConnectionPoint(inner))
            continue;

        ZVBond* chosen = nullptr;
        const auto entry = std::find_if(pending.begin(), pending.end(), [&](const auto& e) {
            return e.first == point && std::find(remaining.begin(), remaining.end(), e.second) != remaining.end();
        });
        // The choice goes from certain to approximate: the only bond left with no pairs pending,
        // then the recorded pair, then the first bond in stacking order if nothing was ever
        // recorded, then a bond unknown to the map. With pairs (P1,b1) and (P2,b2), the hidden
        // bond at P2 takes b2 and leaves only the first pair.
        if (atom->GetBonds().size() == 1 && pending.empty()) {
            chosen = atom->GetBonds().front();
        } else if (entry != pending.end()) {
            chosen = entry->second;
            pending.erase(entry);
        } else if (parser->GetECMap().empty()) {
            chosen = remaining.front();
        } else if (!unassigned.empty()) {
            chosen = unassigned.front();
            unassigned.erase(unassigned.begin());
        }
        if (chosen != nullptr) {
            ZVAtom* q = chosen->OtherAtom(atom);
            if (chosen->GetConnectivity() != kConnectivityBridged && chosen->GetConnectivity() != kConnectivityCyclic &&
                q != nullptr) {
                const Point a = atom->GetPos();
                const Point i = inner->GetPos();
                // The first attachment fixes the position and rotation of the whole hidden
                // structure; after that it stays put and the outside parts are moved to it.
                if (!placed) {
                    // The inner atom onto the label atom, its bond to the point along the bond to q.
                    const Point p = point->GetPos();
                    const Point qp = q->GetPos();
                    const double turn = std::atan2(qp.y - a.y, qp.x - a.x) - std::atan2(p.y - i.y, p.x - i.x);
                    const double c = std::cos(turn);
                    const double s = std::sin(turn);
                    qk::MatrixTemplate2D<double> m;
                    m.a = c;
                    m.b = s;
                    m.c = -s;
                    m.d = c;
                    // The offset makes the turned inner atom land on the label atom. With a =
                    // (0,0), q = (10,0), i = (5,5) and p = (5,15), the turn is -90 degrees, e is
                    // -5 and f is 5; i goes to (0,0) and p to (10,0), in the direction of q.
                    m.e = a.x - (c * i.x - s * i.y);
                    m.f = a.y - (s * i.x + c * i.y);
                    MoveObjects(hidden, m);
                    placed = true;
                } else if (i.x != a.x || i.y != a.y) {
                    // The outside part follows its bond by the distance from the label atom to the
                    // inner atom, which keeps the bond's length and angle.
                    MoveObjects(StructureAvoiding({q}, {atom}), Translation(i.x - a.x, i.y - a.y));
                }
            }
            // Kept because the type may be overwritten below, while the dative test needs the
            // earlier one too.
            const std::int8_t oldType = chosen->GetType();
            chosen->TransferConnection(atom, inner, nullptr);
            if ((bond->GetType() != chosen->GetType() || bond->GetOrder() != chosen->GetOrder()) &&
                !(bond->GetType() == 1 && bond->GetOrder() == 1)) {
                const bool orderChanged = bond->GetOrder() != chosen->GetOrder();
                const std::int8_t type =
                    bond->GetAtom1() == atom ? bond->GetType() : ReverseType(bond->GetType(), bond->GetOrder());
                chosen->SetTypeAndOrder(type, bond->GetOrder(), false);
                const bool dative = oldType == kDativeType || oldType == kDativeBackType ||
                    bond->GetType() == kDativeType || bond->GetType() == kDativeBackType;
                // A labelled neighbour has its hydrogens adjusted when the bond order changed, or
                // when a bond of order 1 is or was dative.
                if (q != nullptr && q->IsLabeled() && (orderChanged || (bond->GetOrder() == 1 && dative)))
                    q->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            }
            // Each outside bond is handed out once.
            remaining.erase(std::remove(remaining.begin(), remaining.end(), chosen), remaining.end());
        }
        connections.push_back(bond);
    }

    // Atoms first, so that every bond comes back between atoms of the page.
    std::vector<ZVObject*> restoring;
    for (ZVObject* object : hidden)
        if (dynamic_cast<ZVAtom*>(object) != nullptr)
            restoring.push_back(object);
    for (ZVObject* object : hidden)
        if (dynamic_cast<ZVAtom*>(object) == nullptr)
            restoring.push_back(object);
    for (ZVObject* object : restoring) {
        // The maximum is read anew for every object, so the restored ones are stacked on top in
        // the order they are added.
        object->SetIndex(page->GetMaxIndex().Get() + 1);
        text.UndoByObject(std::make_unique<UndoAddObj>(object));
        object->AddToPage(*page);
        object->SetParent(nullptr);
        // The expanded structure is selected exactly when the label was.
        object->SetLassoed(selected);
        object->SetGroupWithUndo(atom->GetOwnGroup());
    }
    const ZVObjectSet<ZVObject*> none;
    // The parser gives up the objects before the label atom is deleted below, as they are on the
    // page again.
    if (undoing)
        parser->SetObjects(none, false);
    else
        GiveObjectsWithoutUndo(*parser, none);
    // Spent connection bonds are about to be deleted, so they must not reach the crossing checks.
    for (ZVBond* bond : connections)
        expandedBonds.erase(std::remove(expandedBonds.begin(), expandedBonds.end(), bond), expandedBonds.end());

    // Each spent connection bond goes with its point, without touching the inner atom.
    for (ZVBond* bond : connections) {
        if (bond->IsDeleted())
            continue;
        ZVAtom* point = IsConnectionPoint(bond->GetAtom1()) ? bond->GetAtom1() : bond->GetAtom2();
        ZVAtom* inner = bond->OtherAtom(point);
        ZVAtom* scratch = page->MakeZVAtom(Point(0, 0, 0), inner != nullptr ? inner->GetOwnGroup() : nullptr, -1);
        point->SetGroupWithUndo(scratch->GetOwnGroup());
        bond->SetGroupWithUndo(scratch->GetOwnGroup());
        bond->TransferConnection(inner, scratch, nullptr);
        bond->Delete();
    }

    // A bond still here found no inner atom to go to, so the label atom is kept to hold it.
    if (!atom->GetBonds().empty())
        return -50;
    ZVObjectSet<ZVBond*> bonds;
    for (ZVBond* bond : expandedBonds)
        if (!bond->IsDeleted())
            bonds.insert(bond);
    // Entered before the search, so that crossings among the restored bonds are found as well as
    // those with older ones.
    page->AddBondsToTreeFromSet(bonds, 0);
    for (ZVBond* bond : bonds)
        if (const std::unique_ptr<ZVObjectSet<ZVBond*>> near = page->BuildHitSet(bond))
            for (ZVBond* other : *near)
                if (other != bond)
                    bond->CrossCheck(other);
    // Without undo a spent connection is freed as it is deleted, with the point it took along:
    // the restored objects still in use are those still on the page, found by address alone.
    const ZVOrderedObjects& onPage = page->GetObjects();
    ZVObjectSet<ZVObject*> expanded;
    for (ZVObject* object : restoring)
        if (std::find(onPage.begin(), onPage.end(), object) != onPage.end())
            expanded.insert(object);
    // A terminus gets its residue label whatever its size, another residue-like label only from 3
    // restored objects up. This has to happen while the label atom still exists.
    if (addResidueLabel && (terminus || (expanded.size() >= 3 && residueLike)))
        if (ZVChemicalProperty* residue = CreateResidueLabel(atom))
            AddResidueObjectsToLabel(!terminus && ZvServices::Preferences()->GetPrefBool("labelOnExpand"), residue,
                                     expanded);
    // By now the atom has no bonds left, so deleting it takes none of the structure along.
    atom->SetGroupWithUndo(nullptr);
    atom->Delete();
    page->SetTimeToCheckForErrors(true);
    for (ZVAtom* other : page->Atoms())
        if (other->IsLabeled() && other->GetLabel() != nullptr)
            other->GetLabel()->ModifiedBounds();
    return 0;
}
