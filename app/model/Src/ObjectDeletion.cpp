// Atoms that lose their bonds, and the deletion of an atom's own parts.

#include "ObjectDeletion.h"

#include "CMultiCenterNode.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZvReactionService.h"
#include "ZvServices.h"

#include <algorithm>

bool DelBondOnAtom(ZVBond* bond, ZVAtom* atom)
{
    if (bond == nullptr || atom == nullptr)
        return false;
    std::vector<ZVBond*>& bonds = atom->Bonds();
    bonds.erase(std::remove(bonds.begin(), bonds.end(), bond), bonds.end());
    if (ZVText* label = atom->GetLabel())
        if (auto* parser = dynamic_cast<LabelParserContracted*>(label->GetParser());
            parser != nullptr && !parser->GetECMap().empty()) {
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
    const bool keep = !atom->IsUndoDisabled();
    if (keep)
        atom->UndoByObject(std::make_unique<UndoDeleteAtom>(atom));
    atom->SetDeleted(true);
    if (page != nullptr)
        page->RemoveObject(atom);
    if (!keep)
        delete atom;
}

UndoDeleteAtom::UndoDeleteAtom(ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), kUndoLabelCreateObject)
    , m_atom(atom)
{
}

UndoDeleteAtom::~UndoDeleteAtom()
{
    if (m_atom != nullptr && m_atom->IsDeleted())
        delete m_atom;
}

void UndoDeleteAtom::Perform()
{
    ZVAtom* atom = m_atom;
    if (atom == nullptr || !atom->IsDeleted())
        return;
    m_atom = nullptr;
    atom->SetDeleted(false);
    if (Page* page = atom->GetPage())
        page->InsertObject(atom);
    atom->UndoByObject(std::make_unique<UndoCreateObject>(atom));
    atom->Invalidate();
}
