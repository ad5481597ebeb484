#include "ZVAtomUndo.h"

#include "Document.h"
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

UndoAtomValues::UndoAtomValues(std::int32_t label, ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), label)
    , m_atom(atom)
    , m_color(atom->GetColor())
    , m_position(atom->GetPos())
    , m_query(atom->GetQueryFields())
    , m_cip(atom->GetCIPStereo())
    , m_node(atom->GetMultiCenterNode())
{
}

void UndoAtomValues::Restore()
{
    m_atom->SetColor(m_color);
    m_atom->SetRawPosition(m_position);
    m_atom->QueryFieldsForEdit() = m_query;
    m_atom->StoreCIPStereo(m_cip);
    m_atom->SetMultiCenterNode(m_node);
    m_atom->Invalidate();
}

void UndoAtomValues::Perform()
{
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
    m_object->ModifiedBounds();
    m_object->SetPos(m_position);
    // A CIP descriptor depends on where the neighbours lie.
    if (auto* atom = dynamic_cast<ZVAtom*>(m_object); atom != nullptr && atom->GetCIPStereo() != kZVXCIPAtom_None)
        atom->ChemistryChanged();
    m_object->ModifiedBounds();
}

UndoBondProperties::UndoBondProperties(ZVBond* bond)
    : UndoCommand(DocumentOf(bond), kUndoLabelBondProperties)
    , m_bond(bond)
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

void UndoBondProperties::Perform()
{
    UndoByObject(std::make_unique<UndoBondProperties>(m_bond));
    m_bond->SetColor(m_color);
    m_bond->StoreTypeAndOrder(m_type, m_order);
    // Moving an end to another atom is the connection transfer's business; the ends recorded
    // here are those the bond still joins.
    m_bond->SetBeginAttachment(m_beginChar);
    m_bond->SetEndAttachment(m_endChar);
    m_bond->StoreCIPStereo(m_cip);
    m_bond->SetConnectivity(m_connectivity);
    m_bond->SetTopology(m_topology);
    m_bond->SetReactionParticipation(m_participation);
    for (ZVAtom* atom : {m_bond->GetAtom1(), m_bond->GetAtom2()})
        if (atom != nullptr)
            atom->Invalidate();
    m_bond->ChemistryChanged();
    m_bond->Invalidate();
}

UndoChangeCrossings::UndoChangeCrossings(ZVBond* bond)
    : UndoCommand(DocumentOf(bond), kUndoLabelBondProperties)
    , m_bond(bond)
    , m_crossings(bond->GetCrossings())
{
}

void UndoChangeCrossings::Perform()
{
    UndoByObject(std::make_unique<UndoChangeCrossings>(m_bond));
    while (!m_bond->GetCrossings().empty())
        m_bond->RemoveBondCrossing(*m_bond->GetCrossings().begin());
    for (ZVBond* other : m_crossings)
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
    m_destination->StoreAtomType(m_source->GetAtomType());
    m_source->AdoptLabel(nullptr);
    m_source->StoreAtomType(kAtomPlain);
    if (label != nullptr && label->IsAnythingLassoed() != m_destination->IsAnythingLassoed()) {
        label->SetLassoed(true);
        m_destination->SetLassoed(true);
    }
    m_destination->ChemistryChanged();
    m_source->ChemistryChanged();
}
