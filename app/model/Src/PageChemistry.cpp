// The page's idle work on structures whose chemistry changed, and its list of analysis errors.

#include "Page.h"

#include "CwPortBase.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "ObjectTags.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBracket.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVStoichiometryGrid.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <cmath>

namespace {

// A call stops starting passes once this many objects were handled.
constexpr std::size_t kObjectsPerCall = 200;

// Kind 2 about a text counts only where the text labels a bonded atom.
constexpr std::int32_t kTextOnlyOnBondedLabel = 2;

// Modification times are NaN while unset: two NaNs are the same time.
bool SameTime(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The first member unless a member with positive index and id comes before it in drawing order;
// an atom of that kind wins over everything else.
ZVObject* ChooseObjectToProcess(const ZVObjectSet<ZVObject*>& changed, const std::vector<ZVArrow*>& arrows)
{
    ZVObject* seed = changed.empty() ? nullptr : *changed.begin();
    ZVObject* atom = nullptr;
    for (ZVObject* member : changed) {
        if (member == nullptr)
            continue;
        for (ZVArrow* arrow : arrows)
            ZvServices::Arrows()->OnChemistryChange(*arrow, member);
        if (member->GetIndex() <= 0 || member->GetID() <= 0)
            continue;
        if (seed == nullptr || seed->GetIndex() > member->GetIndex())
            seed = member;
        if (dynamic_cast<ZVAtom*>(member) != nullptr && (atom == nullptr || atom->GetIndex() > member->GetIndex()))
            atom = member;
    }
    return atom != nullptr ? atom : seed;
}

// Property texts follow a changed structure unless it is a bracket or a plain group.
bool PropertiesFollow(const ZVObject& chosen)
{
    if (dynamic_cast<const ZVBracket*>(&chosen) != nullptr)
        return false;
    const auto* group = dynamic_cast<const ZVGroupLikeThing*>(&chosen);
    return group == nullptr || group->IsFragment();
}

// The list is walked by position with its size read again after every call: an update may
// change the list.
void UpdateProperties(std::vector<ZVChemicalProperty*>& properties, const ZVObjectSet<ZVObject*>& structure)
{
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (properties[i] != nullptr)
            properties[i]->UpdateProperty(structure, true);
}

}  // namespace

void Page::ProcessSomeChangedChemistry()
{
    const bool dueOnEntry = m_timeToCheckForErrors;
    std::size_t handled = 0;
    while (!m_changedChemistry.empty()) {
        const double modified = m_document ? m_document->GetModificationTime() : 0;
        {
            // Whatever building the analyzer changes joins the latest undo step.
            UndoResetter joinLatest(m_document);
            m_allObjects->GetAnalyzer();
        }
        {
            UndoDisabler quiet(m_document);
            ZVObject* chosen = ChooseObjectToProcess(m_changedChemistry, m_arrows);
            if (chosen == nullptr) {
                m_changedChemistry.erase(nullptr);
                ++handled;
            } else {
                UndoDisabler quieter(m_document);
                ZVObjectSet<ZVObject*> structure;
                for (ZVObject* member : ZvServices::Tools()->StructureSetContaining(*chosen))
                    structure.insert(member);
                // No bracket on the page, nothing that encloses the structure.
                if (!m_brackets.empty()) {
                    ZVObjectSet<ZVObject*> enclosing;
                    ZvServices::Graphics()->GetEnclosingBracketsAndCharges(*m_allObjects, structure, enclosing);
                    structure.insert(enclosing.begin(), enclosing.end());
                }
                const std::vector<ZVObject*> members(structure.begin(), structure.end());
                for (ZVObject* member : members)
                    for (ZVGroupLikeThing* group = member ? member->GetOwnGroup() : nullptr;
                         group != nullptr && structure.insert(group).second; group = group->GetOwnGroup()) { }
                for (ZVObject* member : structure)
                    if (const auto* atom = dynamic_cast<const ZVAtom*>(member))
                        atom->InvalidateRank();
                ZvServices::Analysis()->CalculateCIPStereochemistry(ZVObjectSet<ZVObject*>(structure));
                if (PropertiesFollow(*chosen)) {
                    if (!m_chemicalProperties.empty())
                        UpdateProperties(m_chemicalProperties, structure);
                    Page* container = GetContainingPage();
                    if (container != nullptr && !container->m_chemicalProperties.empty() &&
                        (container->m_editedText == nullptr || container->m_textEditor == nullptr))
                        UpdateProperties(container->m_chemicalProperties, structure);
                }
                for (ZVStoichiometryGrid* grid : m_stoichiometryGrids)
                    ZvServices::Reactions()->OnGridChemistryChange(*grid, chosen);
                m_changedChemistry.Subtract(structure);
                // A structure set that misses the chosen object (a neighbour answering nothing)
                // must still use it up, or the pass would choose it again for ever.
                const bool held = structure.count(chosen) != 0;
                m_changedChemistry.erase(chosen);
                handled += structure.size() + (held ? 0 : 1);
            }
            if (m_changedChemistry.empty())
                SetTimeToCheckForErrors(true);
            if (m_document != nullptr && !SameTime(modified, m_document->GetModificationTime())) {
                // Nothing here is ever active in place inside another application.
                ZvServices::View()->NotifyDataChangedWhenIdle(*m_document);
            }
        }
        if (handled >= kObjectsPerCall)
            break;
    }

    if (m_objects.empty() && !m_analysisErrors.empty())
        SetTimeToCheckForErrors(true);
    else if (!m_timeToCheckForErrors)
        return;
    if (!m_changedChemistry.empty())
        return;
    if (!ZvServices::Preferences()->GetPrefBool("showChemicalWarnings"))
        return;

    UndoDisabler quiet(m_document);
    m_timeToCheckForErrors = false;
    const std::vector<AnalysisError> before = m_analysisErrors;
    {
        // What the analysis files into the changed set is not work to do.
        const ZVObjectSet<ZVObject*> saved = m_changedChemistry;
        try {
            UpdateAnalysisErrors();
        } catch (...) {
            m_changedChemistry = saved;
            throw;
        }
        m_changedChemistry = saved;
    }
    if (m_document == nullptr || !CwDocument::SIsDocumentVisible(m_document))
        return;
    if (!dueOnEntry && m_analysisErrors == before)
        return;
    ZvServices::View()->UpdateObjectHit(*m_document, nullptr, false, false);
    if (CwPortBase* port = GetPort()) {
        ZvServices::View()->UpdateErrorsDisplayed(*m_document, *port);
        port->InvalAll();
    }
}

void Page::ProcessAllChangedChemistry()
{
    while (!m_changedChemistry.empty())
        ProcessSomeChangedChemistry();
}

void Page::UpdateAnalysisErrors()
{
    const MoleculeAnalyzer& analyzer = m_allObjects->GetAnalyzer();
    if (!analyzer.graphicErrorsChecked)
        analyzer.CheckGraphicErrors();
    const std::vector<AnalysisError> before = m_analysisErrors;
    m_analysisErrors.clear();
    const int count = analyzer.CountErrors();
    for (int i = 0; i < count; ++i) {
        AnalysisError error = analyzer.GetError(i);
        if (error.object == nullptr || !IsOnPage(error.object))
            continue;
        if (error.kind == kTextOnlyOnBondedLabel) {
            if (const auto* text = dynamic_cast<const ZVText*>(error.object)) {
                const auto* atom = dynamic_cast<const ZVAtom*>(text->GetLabelAtom());
                if (atom == nullptr || atom->GetBonds().empty())
                    continue;
            }
        }
        m_analysisErrors.push_back(std::move(error));
    }
    if (m_analysisErrors != before && IsAnythingLassoed())
        ModifiedLasso();
}
