/*
 * Undo commands for atoms, bonds, moves and labels, which copy what they need when constructed and
 * write it back in Perform. Most register a fresh command of the same kind before changing
 * anything, and since its constructor reads the current state, that command leads back again.
 * Recording after the change would capture the restored state and lose the way back. The commands
 * hold plain pointers to their objects and finish by invalidating them or reporting changed
 * chemistry, so that what is derived from the values is worked out again.
 */
#include "ZVAtomUndo.h"

#include "Document.h"
#include "Page.h"
#include "ZVText.h"
#include "ZVXNode.h"

UndoChangeAtomType::UndoChangeAtomType(ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), kUndoLabelAtomType)
    , m_atom(atom)
    , m_type(atom->GetAtomType())
    , m_connection(atom->GetExternalConnectionType())
{
}

void UndoChangeAtomType::Perform()
{
    UndoByObject(std::make_unique<UndoChangeAtomType>(m_atom));
    m_atom->SetType(m_type, m_connection);
}

SavedAtomValues::SavedAtomValues(const ZVAtom& atom)
    : color(atom.GetColor())
    , position(atom.GetPos())
    , query(atom.GetQueryFields())
    , cip(atom.GetCIPStereo())
    , node(atom.GetMultiCenterNode())
{
}

// The final Invalidate lets the next Validate lay the tags out from the restored values; an atom
// still marked valid would be skipped.
void SavedAtomValues::RestoreTo(ZVAtom& atom) const
{
    atom.SetColor(color);
    atom.SetRawPosition(position);
    atom.QueryFieldsForEdit() = query;
    atom.StoreCIPStereo(cip);
    atom.SetMultiCenterNode(node);
    atom.Invalidate();
}

UndoAtomValues::UndoAtomValues(std::int32_t label, ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), label)
    , m_atom(atom)
    , m_values(*atom)
{
}

void UndoAtomValues::Restore() { m_values.RestoreTo(*m_atom); }

void UndoAtomValues::Perform()
{
    // GetLabel here is the command's own undo label, passed on so the reverse step carries the
    // same one. It is not the atom's text label.
    UndoByObject(std::make_unique<UndoAtomValues>(GetLabel(), m_atom));
    Restore();
}

UndoAtomType::UndoAtomType(ZVAtom* atom)
    : UndoAtomValues(kUndoLabelLabelAndParser, atom)
    , m_type(atom->GetAtomType())
{
}

void UndoAtomType::Perform()
{
    // Records the type along with the values; the base class's Perform would record the values
    // alone, so it is not called and Restore is used directly.
    UndoByObject(std::make_unique<UndoAtomType>(m_atom));
    Restore();
    m_atom->StoreAtomType(m_type);
    m_atom->Invalidate();
}

UndoMoveObject::UndoMoveObject(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelMove)
    , m_object(object)
    , m_position(object->GetPos())
{
}

void UndoMoveObject::Perform()
{
    // Called before and after the move, so that both the place left and the place reached are
    // covered.
    m_object->ModifiedBounds();
    m_object->SetPos(m_position);
    // A CIP descriptor depends on where the neighbours lie.
    if (auto* atom = dynamic_cast<ZVAtom*>(m_object); atom != nullptr && atom->GetCIPStereo() != kZVXCIPAtom_None)
        atom->ChemistryChanged();
    m_object->ModifiedBounds();
}

UndoBondValues::UndoBondValues(std::int32_t label, ZVBond* bond)
    : UndoCommand(DocumentOf(bond), label)
    , m_bond(bond)
    , m_page(bond->GetPage())
    , m_color(bond->GetColor())
    , m_type(bond->GetType())
    , m_order(bond->GetOrder())
    , m_begin(bond->GetAtom1())
    , m_end(bond->GetAtom2())
    , m_beginChar(bond->GetBeginAttachment())
    , m_endChar(bond->GetEndAttachment())
    , m_cip(bond->GetCIPStereo())
    , m_connectivity(bond->GetConnectivity())
    , m_topology(bond->GetTopology())
    , m_participation(bond->GetReactionParticipation())
{
}

// Makes no record of its own; UndoBondProperties adds one before calling it.
void UndoBondValues::Perform()
{
    m_bond->SetColor(m_color);
    m_bond->StoreTypeAndOrder(m_type, m_order);
    // An end is moved only if it differs from the saved atom, and a saved null end is skipped.
    if (m_begin != nullptr && m_bond->GetAtom1() != m_begin)
        m_bond->TransferConnection(m_bond->GetAtom1(), m_begin, nullptr);
    if (m_end != nullptr && m_bond->GetAtom2() != m_end)
        m_bond->TransferConnection(m_bond->GetAtom2(), m_end, nullptr);
    m_bond->SetBeginAttachment(m_beginChar);
    m_bond->SetEndAttachment(m_endChar);
    m_bond->StoreCIPStereo(m_cip);
    m_bond->SetConnectivity(m_connectivity);
    m_bond->SetTopology(m_topology);
    m_bond->SetReactionParticipation(m_participation);
    // The ends are read again after the transfers, so the atoms now joined are the ones
    // invalidated.
    for (ZVAtom* atom : {m_bond->GetAtom1(), m_bond->GetAtom2()})
        if (atom != nullptr)
            atom->Invalidate();
    m_bond->ChemistryChanged();
    m_bond->Invalidate();
}

void UndoBondProperties::Perform()
{
    // A bond deleted since has nothing to take back.
    if (m_page == nullptr || !m_page->IsOnPage(m_bond))
        return;
    UndoByObject(std::make_unique<UndoBondProperties>(m_bond));
    UndoBondValues::Perform();
}

UndoChangeCrossings::UndoChangeCrossings(ZVBond* bond)
    : UndoCommand(DocumentOf(bond), kUndoLabelLabelAndParser)
    , m_bond(bond)
    , m_crossings(bond->GetCrossings())
{
}

// Saved crossings are added back and none are removed. Bonds no longer on the page are passed
// over, but when this bond has no page yet, all saved crossings are added.
void UndoChangeCrossings::Perform()
{
    UndoByObject(std::make_unique<UndoChangeCrossings>(m_bond));
    // The bond itself may still be off its page: the record that puts it back runs after this
    // one when a deletion is undone.
    Page* page = m_bond->GetPage();
    for (ZVBond* other : m_crossings)
        if (page == nullptr || page->IsOnPage(other))
            m_bond->AddBondCrossing(other);
    m_bond->Invalidate();
}

UndoTransferLabel::UndoTransferLabel(ZVAtom* source, ZVAtom* destination)
    : UndoCommand(DocumentOf(source), kUndoLabelTransferLabel)
    , m_source(source)
    , m_destination(destination)
{
}

void UndoTransferLabel::Perform()
{
    // Moving a label records nothing by itself: the way back is recorded here.
    UndoByObject(std::make_unique<UndoTransferLabel>(m_destination, m_source));
    m_source->Invalidate();
    ZVText* label = m_source->GetLabel();
    m_destination->AdoptLabel(label);
    if (label != nullptr)
        label->SetLabelAtom(m_destination);
    // The type travels with the label and has to be read before the source is reset to a plain
    // atom below.
    m_destination->StoreAtomType(m_source->GetAtomType());
    m_source->AdoptLabel(nullptr);
    m_source->StoreAtomType(kAtomPlain);
    // If only one of label and destination is lassoed, both become so, which keeps the selection
    // from splitting them.
    if (label != nullptr && label->IsAnythingLassoed() != m_destination->IsAnythingLassoed()) {
        label->SetLassoed(true);
        m_destination->SetLassoed(true);
    }
    m_destination->ChemistryChanged();
    m_source->ChemistryChanged();
}
