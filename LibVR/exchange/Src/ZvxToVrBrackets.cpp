// Bracketed groups in the exchange reader: molecule properties, or the expansion of multiple
// groups into explicit copies.
#include "ZvxToVr.h"

#include "ZVXBracketExpanderForVR.h"

#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXPage.h"
#include "vrAdj.h"
#include "vrGlobals.h"
#include "vrLogger.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

// Turns a bracketed group into either a molecule property or explicit copies of its contents. With
// no crossing bonds counted and kExpandBrackets off, it handles nested groups first, then adds one
// property for each molecule its atom ids reach and moves the inner properties beneath it.
// Otherwise a multiple group is expanded component by component within m_maxBracketRepeat, and
// other usages are reported as unsupported. Both paths rely on the id-to-atom mapping, so atoms
// must be registered before this runs.
void ZvxToVr::XtoC_ProcessBracket(const ZVXPage* page, const ZVXBracketedGroup* group, const vrSet& unused,
                                  PropertiesPerMolecule* nestedOut, int depth)
{
    if (group->BracketUsage == kZVXBracketUsage_Unspecified)
        return;
    if (depth > kMaxNesting)
        XtoC_ParseError("Brackets nested too deeply", kFatal);

    // Crossing bonds count only when the attachment's GraphicID resolves to a graphic; an
    // attachment that resolves to anything else adds nothing.
    int crossing = 0;
    for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketAttachment)) {
        const auto* attachment = dynamic_cast<const ZVXBracketAttachment*>(child);
        if (!attachment || !m_document)
            continue;
        if (dynamic_cast<const ZVXGraphic*>(m_document->FindByIDRecursive(attachment->GraphicID)))
            crossing += static_cast<int>(attachment->ContainedObjects(kZVXObj_CrossingBond).size());
    }

    if (crossing == 0 && !(m_options & ZvxToVrOptions::kExpandBrackets)) {
        // Inner groups go first because their properties must already be in the molecule's list
        // before this group can adopt them. They report into this local map, so a caller receives
        // only its direct children, not grandchildren.
        PropertiesPerMolecule nested;
        for (const auto& [tag, child] : group->ContainedObjects(kZVXObj_BracketedGroup))
            if (const auto* inner = dynamic_cast<const ZVXBracketedGroup*>(child))
                XtoC_ProcessBracket(page, inner, unused, &nested, depth + 1);

        std::map<vrMolecule*, vrSet> atoms;
        // The map sorts by pointer value, so this vector keeps first-seen order: ids in molecules
        // B, A, B give B then A, with two atoms in B's set.
        std::vector<vrMolecule*> order;
        for (std::int32_t id : group->BracketedObjectIDs) {
            const vrComponentAtom a = LookUpAtomById(id);
            // Ids that match no atom are skipped; if none match, no property is added.
            if (!a.IsLegal())
                continue;
            auto* mol = const_cast<vrMolecule*>(a.m_mol);
            if (!atoms.count(mol))
                order.push_back(mol);
            atoms[mol].SetMem(a.m_index);
        }
        for (vrMolecule* mol : order) {
            const vrSet& set = atoms[mol];
            // Owned here until the molecule takes it: the bond lookup may throw.
            auto property = std::make_unique<vrMoleculeProperty>(
                static_cast<vrMoleculeProperty::PropertyType>(group->BracketUsage));
            property->SetAtoms(set);
            property->SetBonds(mol->GetAdjInfo()->JoiningBonds(set));
            if (group->BracketUsage == kZVXBracketUsage_SRU)
                property->SetText(group->SRULabel);
            if (group->BracketUsage == kZVXBracketUsage_Component)
                property->SetComponentNumber(group->ComponentOrder);
            if (group->BracketUsage == kZVXBracketUsage_MultipleGroup)
                property->SetCount(group->RepeatCount);
            // The nested brackets' properties move from the molecule's list into this one.
            if (const auto inner = nested.find(mol); inner != nested.end()) {
                vrMoleculePropertyList& list = mol->GetProperties();
                for (vrMoleculeProperty* child : inner->second) {
                    const auto at =
                        std::find_if(list.begin(), list.end(), [child](const auto& p) { return p.get() == child; });
                    if (at == list.end())
                        continue;
                    // Ownership must leave the list before the erase, which would otherwise
                    // destroy the property about to be nested.
                    at->release();
                    list.erase(at);
                    property->AddNested(child);
                }
            }
            // Saved before release() empties the unique_ptr; the caller later finds the property
            // in the molecule's list by this address.
            vrMoleculeProperty* added = property.get();
            mol->AddProperty(property.release());
            if (nestedOut)
                (*nestedOut)[mol].push_back(added);
            mol->Modified();
        }
        return;
    }

    if (group->BracketUsage != kZVXBracketUsage_MultipleGroup) {
        XtoC_UnsupportedFeature("Unhandled bracket type", kNote);
        return;
    }
    const int max = vrGlob().m_maxBracketRepeat;
    const double repeat = group->RepeatCount;
    const long children = static_cast<long>(group->Children().size());
    const auto tooGreat = [&](double value) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Bracket repeat count (%.0f) * contained objects (%ld) = %.0f and is too great.  (Max is %d "
                      "total atoms.)",
                      std::round(repeat), children, value, max);
        vrLogger.Error("%s", text);
        XtoC_UnsupportedFeature(text, kNote);
    };
    if (std::isfinite(repeat)) {
        // A first estimate from child objects, in double to avoid integer overflow: 50 repeats of
        // 30 children give 1500. A result equal to the maximum passes.
        const double v = std::round(repeat * static_cast<double>(children));
        // Expanding past the core's largest molecule would only fail later, or exhaust memory.
        if (v > max) {
            tooGreat(v);
            return;
        }
    }

    // Components are gathered before any expansion, so the walk does not depend on molecules being
    // changed.
    std::vector<vrMolecule*> components;
    for (const vrMolecule* c = m_result->GetNextComponent(nullptr); c; c = m_result->GetNextComponent(c))
        components.push_back(const_cast<vrMolecule*>(c));
    for (vrMolecule* mol : components) {
        std::map<long, int> atomIds;
        std::map<long, int> bondIds;
        for (const auto& [id, a] : m_atomIds)
            if (a.m_mol == mol)
                atomIds[id] = a.m_index;
        for (const auto& [id, b] : m_bondIds)
            if (b.m_mol == mol)
                bondIds[id] = b.m_index;
        ZVXBracketExpanderForVR expander(*mol, page, atomIds, bondIds, !(m_options & ZvxToVrOptions::kNoCleanup),
                                         m_timeout);
        // This also applies when the repeat count is not finite and both size checks are skipped.
        expander.SetCopyLimit(max);
        if (std::isfinite(repeat) && repeat >= 1) {
            std::vector<int> contained;
            expander.GetContainedAtoms(group, contained);
            // The original counts as one copy: 20 atoms with 6 bracketed and a repeat of 4 give 20
            // + 3 * 6 = 38. An oversized component is skipped while the others still expand.
            const double total = mol->GetNA() + (std::round(repeat) - 1) * static_cast<double>(contained.size());
            if (total > max) {
                tooGreat(total);
                continue;
            }
        }
        expander.Expand(group, nullptr);
        if (!expander.GetMessage().empty())
            XtoC_UnsupportedFeature(expander.GetMessage(), kNote);
    }
}
