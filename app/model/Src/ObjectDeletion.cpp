// Deleting: the clear of a selection, one object with what depends on it, bonds with the atoms
// and fragments they leave, the termini of a cut biopolymer, and atoms that lose their bonds.

#include "ObjectDeletion.h"

#include "CMultiCenterNode.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZVPictDesc.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>

namespace {

// Objects brought back under the selection tool come back lassoed.
constexpr std::int32_t kLassoTool = 6;

}  // namespace

// Takes the bond out of the atom's list and deletes the atom too if that leaves it bare and it
// cannot stand alone. True means the atom went, and it may already be destroyed, so a caller must
// not touch it afterwards. An atom that had two bonds returns false here, whatever
// SurvivesWithNoBonds says.
bool DelBondOnAtom(ZVBond* bond, ZVAtom* atom)
{
    if (bond == nullptr || atom == nullptr)
        return false;
    std::vector<ZVBond*>& bonds = atom->Bonds();
    bonds.erase(std::remove(bonds.begin(), bonds.end(), bond), bonds.end());
    if (ZVText* label = atom->GetLabel())
        if (auto* parser = dynamic_cast<LabelParserContracted*>(label->GetParser());
            parser != nullptr && !parser->GetECMap().empty()) {
            // The label's map pairs entries with bonds, so those naming this bond must go with it,
            // or the parser would keep pointing at a deleted bond. The edit is made on a copy and
            // handed back through SetECMap.
            LabelParserContracted::ECMap map = parser->GetECMap();
            map.erase(
                std::remove_if(map.begin(), map.end(), [bond](const auto& entry) { return entry.second == bond; }),
                map.end());
            parser->SetECMap(map);
        }
    atom->Invalidate();
    if (atom->GetBonds().empty() && !atom->SurvivesWithNoBonds()) {
        DelAtomInfo(atom);
        return true;
    }
    return false;
}

// Removes the atom itself and assumes its bonds are dealt with: it is reached from DelBondOnAtom
// once the list is empty, or from ZVAtom::Delete after its bond loop. A null or already deleted
// atom is ignored, which makes a second call harmless.
void DelAtomInfo(ZVAtom* atom)
{
    if (atom == nullptr || atom->IsDeleted())
        return;
    if (atom->IsAnythingLassoed())
        atom->SetLassoed(false);
    if (ZVText* label = atom->GetLabel())
        label->Delete();
    Page* page = atom->GetPage();
    if (page != nullptr) {
        // A node may drop itself from the list when its last attachment goes.
        const std::vector<CMultiCenterNode*> nodes = page->MultiCenterNodes();
        for (CMultiCenterNode* node : nodes)
            node->RemoveOneAttachment(atom);
        if (page->GetReactionMappings() != nullptr)
            ZvServices::Reactions()->DeleteMapping(*atom);
    }
    // Decides who owns the atom from here on. With undo enabled, the command recorded next keeps
    // it; with undo disabled nothing would hold it, so it is destroyed as the last step. The
    // command is built before SetDeleted because it copies the atom's values and type as they
    // stand at that moment.
    const bool keep = !atom->IsUndoDisabled();
    if (keep)
        atom->UndoByObject(std::make_unique<UndoDeleteAtom>(atom));
    atom->SetDeleted(true);
    if (page != nullptr)
        page->RemoveObject(atom);
    if (!keep)
        delete atom;
}

// Built while the object is still live. The command's claim on it begins only when the deleting
// code calls SetDeleted(true), as both the destructor and Reclaim test that flag.
UndoHoldingDeleted::UndoHoldingDeleted(ZVObject* object, std::int32_t label)
    : UndoCommand(DocumentOf(object), label)
    , m_object(object)
{
}

// Destroys the object only if it is still marked deleted, meaning the deletion was never undone
// through this command. After Reclaim the pointer is null, so an object that went back to its page
// is left alone.
UndoHoldingDeleted::~UndoHoldingDeleted()
{
    if (m_object != nullptr && m_object->IsDeleted())
        delete m_object;
}

// Hands the object back and gives up ownership, so it yields something once at most. A null result
// means there is nothing to restore, and every Perform here stops on it.
ZVObject* UndoHoldingDeleted::Reclaim()
{
    ZVObject* object = m_object;
    if (object == nullptr || !object->IsDeleted())
        return nullptr;
    m_object = nullptr;
    return object;
}

UndoDeleteAtom::UndoDeleteAtom(ZVAtom* atom)
    : UndoHoldingDeleted(atom, kUndoLabelCreateObject)
    , m_values(*atom)
    , m_type(atom->GetAtomType())
{
}

// Values and type are written back before the atom is put on its page, so the page receives it in
// its former state. Bonds are not rebuilt here; UndoDeleteBond relinks them to their atoms.
void UndoDeleteAtom::Perform()
{
    auto* atom = static_cast<ZVAtom*>(Reclaim());
    if (atom == nullptr)
        return;
    m_values.RestoreTo(*atom);
    atom->StoreAtomType(m_type);
    atom->SetDeleted(false);
    Page* page = atom->GetPage();
    if (page != nullptr)
        page->InsertObject(atom);
    // Records the opposite command, so the restore can itself be undone.
    atom->UndoByObject(std::make_unique<UndoCreateObject>(atom));
    atom->SetLassoed(ZvServices::Tools()->GetCurrentTool() == kLassoTool);
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        document->AddNewObject(atom);
    atom->ChemistryChanged();
    atom->Invalidate();
    atom->InvalBetaBonds();
}

// ---- objects that go back whole ----

void UndoDeleteWholeObject::Perform()
{
    // The steps common to pictures and groups live here, and PutOnPage is the one that varies,
    // since the insertion needs the concrete type while this command holds a plain ZVObject.
    ZVObject* object = Reclaim();
    if (object == nullptr)
        return;
    object->UndoByObject(std::make_unique<UndoCreateObject>(object));
    object->SetDeleted(false);
    Page* page = object->GetPage();
    if (page != nullptr)
        PutOnPage(*page, object);
    object->SetLassoed(ZvServices::Tools()->GetCurrentTool() == kLassoTool);
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        document->AddNewObject(object);
}

UndoDeletePictLikeThing::UndoDeletePictLikeThing(ZVPictLikeThing* picture)
    : UndoDeleteWholeObject(picture, kUndoLabelDelete)
{
}

void UndoDeletePictLikeThing::PutOnPage(Page& page, ZVObject* object) const
{
    // The cast holds because the constructor accepts nothing but a ZVPictLikeThing.
    page.InsertObject(static_cast<ZVPictLikeThing*>(object));
}

UndoDeleteGroupLikeThing::UndoDeleteGroupLikeThing(ZVGroupLikeThing* group)
    : UndoDeleteWholeObject(group, kUndoLabelDeleteGroup)
{
}

void UndoDeleteGroupLikeThing::PutOnPage(Page& page, ZVObject* object) const
{
    page.InsertObject(static_cast<ZVGroupLikeThing*>(object));
}

void ZVPictDesc::Delete()
{
    if (!IsDeleted())
        DeleteWithUndo();
}

// Follows the same ownership rule as DelAtomInfo: the undo command keeps the picture, or without
// undo it destroys itself. That must stay the last statement, as no member can be read after it.
void ZVPictLikeThing::DeleteWithUndo()
{
    const bool keep = !IsUndoDisabled();
    if (keep)
        UndoByObject(std::make_unique<UndoDeletePictLikeThing>(this));
    // Reported before the picture leaves the page, while its bounds still describe the area it
    // covered.
    ModifiedBounds();
    SetDeleted(true);
    if (Page* page = GetPage())
        page->RemoveObject(this);
    if (!keep)
        delete this;
}

// ---- bonds ----

namespace {

constexpr std::int32_t kDeletionEraserTool = 5;

// Arrows pushing electrons from or to the object go with it.
void DeleteArrowsOf(const ZVObject* object)
{
    Page* page = object->GetPage();
    if (page == nullptr)
        return;
    // Works on a copy of the page's list, because deleting an arrow can change that list during
    // the loop. Arrows refer to their source and target by ID, so the IDs are compared, not
    // pointers.
    const std::vector<ZVArrow*> arrows = page->Arrows();
    for (ZVArrow* arrow : arrows)
        if (!arrow->IsDeleted() &&
            (arrow->GetArrowSource() == object->GetID() || arrow->GetArrowTarget() == object->GetID()))
            arrow->Delete();
}

// The structures of the two atoms; false when they are one.
bool StructuresApart(const ZVAtom* begin, const ZVAtom* end, ZVObjectSet<ZVAtom*>& beginPart,
                     ZVObjectSet<ZVAtom*>& endPart)
{
    // The end's structure is gathered first: if it contains the begin atom, as when a ring bond is
    // cut and the rest of the ring still joins the two, the answer is false and beginPart stays
    // unfilled.
    end->GetAtomsInSameStructure(endPart, {}, {});
    if (endPart.count(const_cast<ZVAtom*>(begin)) != 0)
        return false;
    begin->GetAtomsInSameStructure(beginPart, {}, {});
    return true;
}

// The end atom's structure moves into a new fragment when the bond held the fragment together
// and the end's part is the smaller one.
void SplitFragment(ZVAtom* begin, ZVAtom* end)
{
    auto* fragment = dynamic_cast<ZVFragment*>(begin->GetOwnGroup());
    Page* page = begin->GetPage();
    if (fragment == nullptr || page == nullptr)
        return;
    ZVObjectSet<ZVAtom*> beginPart;
    ZVObjectSet<ZVAtom*> endPart;
    if (!StructuresApart(begin, end, beginPart, endPart))
        return;
    // Either side can move, depending on size. With 3 atoms on the begin side and 7 on the end
    // side, the 3 move; with 5 and 5 the test is false and the end's side moves.
    const ZVObjectSet<ZVAtom*>& moving = beginPart.size() < endPart.size() ? beginPart : endPart;
    ZVFragment* part = page->MakeZVFragment(-1);
    // The new fragment joins the same parent group and takes the same sequence type, so the part
    // that moves keeps its place in the group hierarchy.
    part->SetGroupWithUndo(fragment->GetOwnGroup());
    part->SetSequenceType(fragment->GetSequenceType());
    for (ZVAtom* atom : moving) {
        atom->SetGroupWithUndo(part);
        // A bond between two moving atoms is met from both ends; the group test lets it be moved,
        // and recorded for undo, just once.
        for (ZVBond* bond : atom->GetBonds())
            if (bond->GetOwnGroup() != part)
                bond->SetGroupWithUndo(part);
    }
    page->AllObjects().InvalAllArrows();
    page->AllObjects().InvalAllSplines();
}

// The atoms of the atom's structure with their bonds.
ZVObjectSet<ZVObject*> StructureObjects(const ZVObjectSet<ZVAtom*>& atoms)
{
    // Being a set, it holds a bond once even though both of its atoms list it.
    ZVObjectSet<ZVObject*> objects;
    for (ZVAtom* atom : atoms) {
        objects.insert(atom);
        for (ZVBond* bond : atom->GetBonds())
            objects.insert(bond);
    }
    return objects;
}

ZVObject::Point CentreOf(const ZvSelection& selection)
{
    const ZVObject::Rect r = selection.GetActualObjectsRect();
    return ZVObject::Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

double DeletionDist2(const ZVObject::Point& a, const ZVObject::Point& b)
{
    // The squared distance is enough, as results are only compared with each other. Depth is
    // ignored.
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool HasDisplayOfItsOwn(Page& page, const ZvSelection& structure)
{
    // Properties with an empty basis are excluded explicitly, so that they do not count as a
    // display of this structure.
    const std::vector<ZVChemicalProperty*>& properties = page.ChemicalProperties();
    return std::any_of(properties.begin(), properties.end(), [&](const ZVChemicalProperty* p) {
        return p->IsActive() && !p->IsDeleted() && p->GetBasisObjectCount() != 0 && p->BasisWithin(structure);
    });
}

// A property display of a structure the bond cut in two stays with the part nearer its text;
// the other part gets displays of its own unless it has some.
void SplitPropertyDisplays(Page& page, ZVAtom* begin, ZVAtom* end)
{
    ZVObjectSet<ZVAtom*> beginAtoms;
    ZVObjectSet<ZVAtom*> endAtoms;
    if (!StructuresApart(begin, end, beginAtoms, endAtoms))
        return;
    const ZVObjectSet<ZVObject*> first = StructureObjects(beginAtoms);
    const ZVObjectSet<ZVObject*> second = StructureObjects(endAtoms);
    ZVObjectSet<ZVObject*> both = first;
    both.insert(second.begin(), second.end());
    const ZvSetSelection firstPart(&page, first, false);
    const ZvSetSelection secondPart(&page, second, false);
    const ZvSetSelection whole(&page, both, false);
    // Copy: new displays join the page's list.
    const std::vector<ZVChemicalProperty*> properties = page.ChemicalProperties();
    for (ZVChemicalProperty* property : properties) {
        // Only a live property that covered both ends of the bond and nothing beyond the two parts
        // is split. One that also spans some other structure is left as it was.
        if (!property->IsActive() || property->IsDeleted() || !property->HasBasisObject(begin) ||
            !property->HasBasisObject(end) || !property->BasisWithin(whole))
            continue;
        const ZVText* text = property->GetDisplay();
        const ZVObject::Point at = text != nullptr ? text->GetPos() : CentreOf(whole);
        // With parts centred at x = 0 and x = 10 and the text at x = 7 on the same height, the
        // squares are 49 and 9, so the property keeps the second part and the first is the one
        // that may get new displays. A tie goes to the begin atom's part. Without a text, the
        // centre of the whole structure stands in for its position.
        const bool firstNearer = DeletionDist2(CentreOf(firstPart), at) <= DeletionDist2(CentreOf(secondPart), at);
        property->ReplaceBasisObjects(firstNearer ? first : second);
        const ZvSetSelection& other = firstNearer ? secondPart : firstPart;
        if (HasDisplayOfItsOwn(page, other))
            continue;
        // One display is made per property type the original showed, and a type for which none is
        // created is skipped.
        for (const ZVXChemicalPropertyType type : property->GetPropertyTypes())
            if (ZVChemicalProperty* made = ZvServices::Analysis()->AddTextDisplayPropertyBelow(type, other))
                made->UpdateProperty(other.GetObjects(), true);
    }
}

// Displays whose whole basis went with the bond and its atoms.
void DeletePropertyDisplaysOf(Page& page, const ZVObjectSet<ZVObject*>& gone)
{
    // Copied because Delete can change the page's list while it is being walked.
    const std::vector<ZVChemicalProperty*> properties = page.ChemicalProperties();
    for (ZVChemicalProperty* property : properties)
        if (!property->IsDeleted() && property->BasisIsDeleted(gone))
            property->Delete();
}

}  // namespace

// The core of bond deletion, used by ZVBond::Delete and directly by DoDelete. It detaches the
// bond, lets stranded atoms go, then repairs what remains. Arrows are not handled here;
// ZVBond::Delete removes them first. With adjust false, the labels of the surviving atoms are left
// alone.
void DoDelBond(ZVBond* bond, bool adjust)
{
    if (bond == nullptr || bond->IsDeleted())
        return;
    // Both flags are read up front because the bond may be destroyed further down, when undo is
    // disabled, and they are still needed after that.
    const bool keep = !bond->IsUndoDisabled();
    const bool undoing = bond->IsUndoing();
    if (keep)
        bond->UndoByObject(std::make_unique<UndoDeleteBond>(bond));
    if (!undoing)
        bond->Modified();
    Page* page = bond->GetPage();
    if (page != nullptr)
        page->RemoveObject(bond);
    ZVAtom* begin = bond->GetAtom1();
    ZVAtom* end = bond->GetAtom2();
    // Holds the atoms that outlived the bond, and its size steers the rest: two mean the fragment
    // and displays may need splitting, none means displays based on these objects may go, and one
    // calls for neither.
    std::vector<ZVAtom*> survivors;
    if (begin != nullptr && !DelBondOnAtom(bond, begin))
        survivors.push_back(begin);
    // A bond whose two ends are the same atom is processed once, so that atom cannot be listed as
    // two survivors.
    if (end != nullptr && end != begin && !DelBondOnAtom(bond, end))
        survivors.push_back(end);
    // From here the bond belongs to the undo command, or is destroyed at once if there is none.
    // Later code may use the pointer as a value to compare, but not read through it.
    bond->SetDeleted(true);
    if (!keep)
        delete bond;
    // Label changes are skipped during an undo and when undo is disabled; they apply only to a
    // deletion that is being recorded.
    if (adjust && keep && !undoing)
        for (ZVAtom* atom : survivors) {
            atom->ChemistryChanged();
            atom->AdjustTerminalCarbonDisplay();
            atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            atom->AdjustAttachmentsInLabel();
        }
    // With fewer than two survivors there is no second structure to move. An undo is skipped too,
    // so it does not regroup atoms by itself.
    if (survivors.size() == 2 && !undoing)
        SplitFragment(begin, end);
    for (ZVAtom* atom : survivors) {
        if (!undoing)
            atom->Modified();
        atom->ChemistryChanged();
    }
    if (page == nullptr)
        return;
    // The objects only name what went; some may be destroyed already.
    if (survivors.empty())
        DeletePropertyDisplaysOf(*page, ZVObjectSet<ZVObject*>{bond, begin, end});
    else if (survivors.size() == 2)
        SplitPropertyDisplays(*page, begin, end);
}

void ZVBond::Delete()
{
    if (IsDeleted())
        return;
    // Highlights and arrows are dealt with while the bond is still on its page and valid, since
    // DoDelBond may destroy it.
    InvalidateSelectionHighlights();
    DeleteArrowsOf(this);
    DoDelBond(this, true);
}

UndoDeleteBond::UndoDeleteBond(ZVBond* bond)
    : UndoHoldingDeleted(bond, kUndoLabelDelete)
{
}

void UndoDeleteBond::Perform()
{
    auto* bond = static_cast<ZVBond*>(Reclaim());
    if (bond == nullptr)
        return;
    bond->SetDeleted(false);
    ZVAtom* begin = bond->GetAtom1();
    ZVAtom* end = bond->GetAtom2();
    // Guards against a duplicate: an atom's list may already hold the bond when it comes back, and
    // adding it again would make the atom count it twice.
    const auto listed = [bond](const std::vector<ZVBond*>& bonds) {
        return std::find(bonds.begin(), bonds.end(), bond) != bonds.end();
    };
    // The two ends differ on purpose of position: the bond is appended to the begin atom's list
    // but put first in the end atom's. Code that reads the first bond, as ReplaceTermini does,
    // depends on this order.
    if (begin != nullptr && !listed(begin->Bonds()))
        begin->Bonds().push_back(bond);
    if (end != nullptr && !listed(end->Bonds()))
        end->Bonds().insert(end->Bonds().begin(), bond);
    Page* page = bond->GetPage();
    if (page != nullptr)
        page->InsertObject(bond);
    bond->UndoByObject(std::make_unique<UndoCreateObject>(bond));
    bond->SetLassoed(ZvServices::Tools()->GetCurrentTool() == kLassoTool);
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        document->AddNewObject(bond);
    // Comes after relinking, so that chemistry and hydrogen counts are worked out with the bond
    // present at both ends.
    bond->ChemistryChanged();
    if (!bond->IsUndoing())
        for (ZVAtom* atom : {begin, end})
            if (atom != nullptr)
                atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    for (ZVAtom* atom : {begin, end})
        if (atom != nullptr)
            atom->Invalidate();
    bond->Invalidate();
}

// ---- atoms ----

void ZVAtom::Delete()
{
    if (IsDeleted())
        return;
    DeleteArrowsOf(this);
    // Clears the sequence handler's active residue if it is this atom, as it would otherwise keep
    // pointing at a deleted one.
    Page* page = GetPage();
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        if (SequenceHandler* sequences = document->GetSequenceHandler();
            sequences != nullptr && sequences->GetActiveSequenceResidue() == this)
            sequences->SetActiveSequenceResidue(nullptr);
    if (!IsUndoing())
        Modified();
    // Must be settled before the loop. If the atom has bonds and cannot stand without them,
    // deleting the last one removes it through DelBondOnAtom, and calling DelAtomInfo afterwards
    // would touch an atom that may be gone. An atom with no bonds never enters the loop, so it has
    // to be removed here.
    const bool survives = m_bonds.empty() || SurvivesWithNoBonds();
    // Each bond's deletion takes it out of this list; the last may take the atom with it, so
    // nothing of the atom is read after that one.
    const std::size_t count = m_bonds.size();
    // Deletes from the back, since the list shrinks each time. With three bonds the sizes seen are
    // 3, 2 and 1; at 1 the flag is set before the call, and the break then leaves without reading
    // the list again.
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = m_bonds.size() == 1;
        m_bonds.back()->Delete();
        if (last)
            break;
    }
    if (survives)
        DelAtomInfo(this);
}

// ---- termini of a cut biopolymer ----

void GetLabelAndAliasForResidue(const ZVAtom* atom, std::string& label, std::string& alias)
{
    label.clear();
    alias.clear();
    if (atom == nullptr)
        return;
    // The longer alias is given only if the draw setting is not 1 and the atom does not belong to
    // an expanded residue. A nitrogen then yields "H" with alias "NH2"; otherwise the alias stays
    // empty. The 5' and 3' ends have no alias in either case.
    const bool aliases =
        atom->GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt() != 1 && atom->GetExpandedResidue() == nullptr;
    if (atom->IsElement(7, true)) {
        label = "H";
        if (aliases)
            alias = "NH2";
    } else if (atom->IsCarbonyl()) {
        label = "OH";
        if (aliases)
            alias = "COOH";
    } else if (atom->IsPhosphate())
        label = "5'";
    else if (atom->IsElement(8, true))
        label = "3'";
}

// Caps a residue after a cut, in one of two ways. Given a neighbour, the label comes from that
// inner atom and the cap is placed by geometry; given null, the residue atom must itself be part
// of an expanded residue, and the tool picks the position. Null is returned when no cap is made.
ZVAtom* ReplaceTermini(ZVAtom* residue, const ZVAtom* neighbour)
{
    // A residue the cut left without bonds gets no cap, as there would be no line to extend.
    if (residue == nullptr || residue->GetBonds().empty() || residue->GetPage() == nullptr)
        return nullptr;
    Page& page = *residue->GetPage();
    std::string label;
    std::string alias;
    ZvToolService& tools = ZvServices::Tools().Get();
    ZVAtom* terminus = nullptr;
    if (neighbour != nullptr) {
        GetLabelAndAliasForResidue(neighbour, label, alias);
        const ZVAtom* other = residue->GetBonds().front()->OtherAtom(residue);
        if (label.empty() || other == nullptr)
            return nullptr;
        // One bond length further along the first bond's line, at that length whatever the tools'
        // fixed length says.
        terminus =
            page.MakeZVAtom(residue->GetPos() + (residue->GetPos() - other->GetPos()), residue->GetOwnGroup(), -1);
        const std::shared_ptr<void> freeLength = tools.SwitchFixedLength(false);
        tools.DropBondBetweenAtoms(*residue, *terminus, -1, -1, 1, 1);
    } else {
        if (residue->GetExpandedResidue() == nullptr)
            return nullptr;
        GetLabelAndAliasForResidue(residue, label, alias);
        if (label.empty())
            return nullptr;
        const std::shared_ptr<void> freeLength = tools.SwitchFixedLength(false);
        ZVBond* bond = tools.DropBond(page, *residue, residue->GetPos(), false);
        terminus = bond != nullptr ? bond->OtherAtom(residue) : nullptr;
        if (terminus == nullptr)
            return nullptr;
    }
    terminus->SetDrawSettings(residue->GetOwnDrawSettings());
    terminus->SetAlias(label, alias, true);
    return terminus;
}

// ---- one object ----

void DoDelete(ZVObject* object, bool force, bool adjust)
{
    if (object == nullptr || object->IsDeleted())
        return;
    auto* atom = dynamic_cast<ZVAtom*>(object);
    if (atom == nullptr)
        if (auto* text = dynamic_cast<ZVText*>(object))
            atom = dynamic_cast<ZVAtom*>(text->GetLabelAtom());
    if (atom != nullptr) {
        if (atom->IsDeleted())
            return;
        // Residues are left to the sequence handler where the document has one; otherwise they
        // continue like ordinary atoms.
        if (atom->IsResidue()) {
            Document* document = atom->GetPage() != nullptr ? atom->GetPage()->GetDocument() : nullptr;
            if (SequenceHandler* sequences = document != nullptr ? document->GetSequenceHandler() : nullptr) {
                sequences->DeleteSequenceAtom(atom);
                return;
            }
        }
        const std::int32_t type = atom->GetAtomType();
        // Unforced deletion of a bonded atom with a special type first turns it into a plain atom
        // and keeps its bonds. A second deletion then finds it plain and removes it. Multi-center
        // atoms and atoms without bonds go at once.
        if (!force && !atom->GetBonds().empty() && type != kAtomPlain && type != kAtomMultiCenter) {
            atom->SetType(kAtomPlain, 0);
            return;
        }
        atom->Delete();
        return;
    }
    auto* bond = dynamic_cast<ZVBond*>(object);
    if (bond == nullptr) {
        object->Delete();
        return;
    }
    ZVAtom* begin = bond->GetAtom1();
    ZVAtom* end = bond->GetAtom2();
    if (begin != nullptr && end != nullptr) {
        // A terminus exists to cap its residue, so cutting the bond between them removes the
        // terminus as well, whichever end it is on.
        if ((begin->IsResidue() && end->IsTerminus()) || (end->IsResidue() && begin->IsTerminus())) {
            ZVAtom* terminus = begin->IsTerminus() ? begin : end;
            // A terminus that cannot stand alone goes with the bond (and may be destroyed).
            const bool goesWithBond = terminus->GetBonds().size() == 1 && !terminus->SurvivesWithNoBonds();
            DoDelBond(bond, adjust);
            if (!goesWithBond)
                terminus->Delete();
            return;
        }
        if (bond->GetConnectivity() != 2) {
            if (begin->IsResidue() && end->IsResidue()) {
                // Looked up before the deletion, since the query identifies the inner atom by the
                // bond that is about to go. The results decide the label each new terminus gets.
                const ZVAtom* beginInner = begin->GetInternalAtomForExternalBond(bond);
                const ZVAtom* endInner = end->GetInternalAtomForExternalBond(bond);
                bond->Modified();
                bond->Delete();
                ReplaceTermini(begin, beginInner);
                ReplaceTermini(end, endInner);
                return;
            }
            if (bond->GetConnectivity() == 4 && begin->GetExpandedResidue() != nullptr &&
                end->GetExpandedResidue() != nullptr) {
                // Label adjustment is turned off here, and each exposed atom is offered a terminus
                // instead.
                DoDelBond(bond, false);
                ReplaceTermini(begin, nullptr);
                ReplaceTermini(end, nullptr);
                return;
            }
        }
    }
    if (force || ZvServices::Tools()->GetCurrentTool() != kDeletionEraserTool) {
        DoDelBond(bond, adjust);
        return;
    }
    // The eraser takes a multiple bond down step by step: order 3 becomes 2 with type 0, order 2
    // becomes 1, and only a single bond is really deleted. In the default case, bit 0x10 of the
    // old type selects 6 as the new type, otherwise 1.
    switch (bond->GetOrder()) {
    case 1:
        bond->Delete();
        return;
    case 3:
        bond->SetTypeAndOrder(0, 2, true);
        return;
    default:
        bond->SetTypeAndOrder((bond->GetType() & 0x10) != 0 ? 6 : 1, static_cast<std::int8_t>(bond->GetOrder() - 1),
                              true);
        return;
    }
}

// ---- the clear of a selection ----

namespace {

bool IsPointOrNode(const ZVAtom* atom)
{
    return atom->GetAtomType() == kAtomExternalConnection || atom->GetAtomType() == kAtomMultiCenter;
}

// Objects the clear does not delete itself: groups (their members go), attachment points and
// nodes (set aside), atoms that keep some bonds or only lose their label, and geometry objects
// whose basis goes.
bool NotToBeDeleted(const ZvSelection& selection, const ZVObject* object)
{
    if (!selection.Contains(object) || dynamic_cast<const ZVGroupLikeThing*>(object) != nullptr)
        return true;
    if (const auto* atom = dynamic_cast<const ZVAtom*>(object)) {
        if (IsPointOrNode(atom))
            return true;
        const std::vector<ZVBond*>& bonds = atom->GetBonds();
        if (bonds.empty())
            return false;
        // Compares selected bonds with the total. For an atom with 3 bonds, 3 selected means it
        // goes and 1 selected means it stays while that bond goes. With none selected, it stays
        // only if labeled, as the clear then removes just the label.
        const auto held =
            std::count_if(bonds.begin(), bonds.end(), [&](const ZVBond* bond) { return selection.Contains(bond); });
        if (held == 0)
            return atom->IsLabeled();
        return held != static_cast<long>(bonds.size());
    }
    if (const auto* based = dynamic_cast<const ZVBasisVector*>(object)) {
        const auto& basis = based->GetBasisObjects();
        return std::any_of(basis.begin(), basis.end(), [&](const ZVObject* o) { return selection.Contains(o); });
    }
    return false;
}

}  // namespace

// A single selectable object takes the unforced route through DoDelete and returns, so the eraser
// and plain-atom steps apply only there. Several objects are collected first and then deleted with
// force, so that no deletion disturbs the choice of what goes.
void ZvSelection::Clear(bool adjust) const
{
    const ZVObjectSet<ZVObject*> selectable = RefreshCachedAllSelectableObjects();
    if (selectable.size() == 1) {
        DoDelete(*selectable.begin(), false, adjust);
        return;
    }
    Page* page = m_page;
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    // Measured before anything is deleted, because the page is told about this area at the end,
    // when the objects can no longer supply it.
    const Rect area = GetActualObjectsRect();
    if (page != nullptr && page->GetEditedText() != nullptr)
        page->EndEditing();
    if (document != nullptr && document->GetHotKeyObject() != nullptr && Contains(document->GetHotKeyObject()))
        document->SetHotKeyObject(nullptr);
    // The hover must not name an object that is about to go.
    if (document != nullptr && document->GetObjectHit() != nullptr && Contains(document->GetObjectHit()))
        document->SetObjectHit(nullptr, -1);

    // Copies: deleting changes the caches.
    std::vector<ZVObject*> doomed;
    const ZVOrderedObjects ordered = RefreshCachedOrderedObjects();
    for (ZVObject* object : ordered)
        if (!NotToBeDeleted(*this, object))
            doomed.push_back(object);
    if (ZVSpline* curve = GetCurSpline())
        doomed.push_back(curve);
    // Tags enter the list here only if their owner is outside the selection.
    for (ZVObjectTag* tag : RefreshCachedObjectTags())
        if (!Contains(tag->GetOwner()))
            doomed.push_back(tag);
    // Property displays follow their structures: a display outside the selection whose whole
    // basis goes, goes too.
    ZVObjectSet<ZVObject*> doomedSet(doomed.begin(), doomed.end());
    // Repeats until a pass adds nothing, since a display added in one pass can complete the basis
    // of another. If B is based only on display A, and A only on a selected structure, A may join
    // in the first pass and B in the next, because "going" is fixed at the start of each pass.
    for (bool grown = page != nullptr; grown;) {
        grown = false;
        const ZvSetSelection going(page, doomedSet, false);
        for (ZVChemicalProperty* property : page->ChemicalProperties()) {
            ZVObject* parent = property->GetParentObj();
            if (!property->IsActive() || parent == nullptr || Contains(parent) || doomedSet.count(parent) != 0 ||
                property->GetBasisObjectCount() == 0 || !property->BasisWithin(going))
                continue;
            doomed.push_back(parent);
            doomedSet.insert(parent);
            grown = true;
        }
    }
    // Can reach beyond the selection's own area, as it includes displays added by the loop above,
    // so both areas are reported later.
    const Rect doomedArea = doomedSet.GetRect();

    // Every labeled atom in the selection loses its label here, including those that
    // NotToBeDeleted keeps. Unlabeled points and nodes are held back until the other deletions are
    // done.
    const ZVObjectSet<ZVAtom*> atoms = RefreshCachedAtoms();
    std::vector<ZVAtom*> setAside;
    for (ZVAtom* atom : atoms) {
        if (atom->IsLabeled())
            atom->GetLabel()->Delete();
        else if (IsPointOrNode(atom))
            setAside.push_back(atom);
    }
    // DoDelete returns at once for an object already marked deleted, so the list can name a bond
    // together with the atoms that go with it.
    for (ZVObject* object : doomed)
        DoDelete(object, true, adjust);
    // Deleting the bonds above may already have taken some of these, hence the test.
    for (ZVAtom* atom : setAside)
        if (!atom->IsDeleted())
            DoDelete(atom, true, adjust);

    // While undo is being replayed, the page's bookkeeping and the undo label are left untouched.
    if (page != nullptr && (document == nullptr || !document->IsReplayingUndo())) {
        page->BondsAwaitingIndex().clear();
        page->ModifiedRect(area);
        page->ModifiedRect(doomedArea);
        if (document != nullptr)
            document->SetUndoLabel(kUndoLabelDelete);
    }
    if (page != nullptr)
        page->SetTimeToCheckForErrors(true);
}
