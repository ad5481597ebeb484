/*
 * Asks for a number of atoms and drops a chain of that length at a point of the page. The count
 * starts from a shared value that is updated on acceptance, so the next dialog opens with the last
 * number used. The typed text must pass the range check before it is copied into the bound member
 * and the chain is made.
 */
#include "AddChainDialog.h"

#include "ChainTools.h"
#include "CwAlert.h"
#include "DocumentSheet.h"
#include "Page.h"

#include <cstdlib>
#include <string>

AddChainDialog::AddChainDialog(Page* page, const Point& point, bool onAtom)
    : CwModal(onAtom ? kAddChainOnAtomDialogID : kAddChainDialogID)
    , m_page(page)
    , m_point(point)
    , m_onAtom(onAtom)
    , m_count(lChainDialogNumAtoms)
{
    AssignInt(kAddChainCountItem, &m_count);
}

bool AddChainDialog::IsInputCorrect(bool alert)
{
    const std::string text = GetItemText(kAddChainCountItem);
    const long count = text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10);
    if (count >= kMinChainAtoms && count <= kMaxChainAtoms)
        return true;
    if (alert) {
        StringAlert(kStopAlert,
                    "The field value must be between " + std::to_string(kMinChainAtoms) + " and " +
                        std::to_string(kMaxChainAtoms),
                    nullptr);
        // The field gets the nearer bound, yet the answer stays false, so the corrected number has
        // to be confirmed.
        SetItemInt(kAddChainCountItem, count < kMinChainAtoms ? kMinChainAtoms : kMaxChainAtoms);
        MoveFocus(kAddChainCountItem);
    }
    return false;
}

void AddChainDialog::OnIdle()
{
    const std::string text = GetItemText(kAddChainCountItem);
    Enable(1, !text.empty() && std::strtol(text.c_str(), nullptr, 10) >= 0);
}

void AddChainDialog::OnItemHit(int item)
{
    if (item == 1 && IsInputCorrect(false) && m_page != nullptr && m_page->GetDocument() != nullptr) {
        GetAssigns();
        lChainDialogNumAtoms = m_count;
        // On an atom the chain grows from what is there: 6 new atoms take 6 bonds. On empty paper
        // 6 atoms take 5.
        m_bonds = DoDropChain(*m_page, m_point, m_count - (m_onAtom ? 0 : 1));
    }
    CwModal::OnItemHit(item);
}

void RunAddChainDialog(Page& page, const qk::PointTemplate3D<double>& point, bool onAtom)
{
    RunDialogForDocument(std::make_unique<AddChainDialog>(&page, point, onAtom), page.GetDocument());
}
