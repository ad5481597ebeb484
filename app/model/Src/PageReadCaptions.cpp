// Steps of the page pass over what the read added: captions that stand for atoms become atom
// labels, and contracted labels give their leaving groups atoms of their own.

#include "ZVXReader.h"

#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVSequence.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXChemicalProperty.h"
#include "ZVXPage.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace {

// Texts that mean something of their own, never an atom.
bool IsOwnKindOfText(const ZVText& text)
{
    return text.GetLabelAtom() != nullptr || text.IsAltGroup() || dynamic_cast<const ZVSequence*>(&text) != nullptr ||
        text.IsRLogic() || text.IsCrossReference() || text.IsObjectTag();
}

// Whether a text of the page other than the program's own kinds lies at or after the first new
// place in the page's order: most reads make none, and then no selection of what they made is
// built to look for one.
bool AnyNewCaption(const Page& page, int first)
{
    const ZVOrderedObjects& objects = page.GetObjects();
    const long n = static_cast<long>(objects.size());
    if (first >= n)
        return false;
    const ZVObject* firstNew = *std::prev(objects.end(), n - std::max(first, 0));
    for (ZVText* text : const_cast<Page&>(page).Texts())
        if (text != nullptr && !objects.key_comp()(text, firstNew) && objects.count(text) != 0 &&
            !IsOwnKindOfText(*text))
            return true;
    return false;
}

}  // namespace

void ZVXReader::ConvertCaptionsToAtoms(const ZVXPage* tree, Page* page)
{
    // A page with a property display read here converts none of its captions.
    for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_ChemicalProperty))
        if (const auto* property = dynamic_cast<const ZVXChemicalProperty*>(child);
            property != nullptr && texts.count(property->ChemicalPropertyDisplayID) != 0)
            return;
    const int end = static_cast<int>(page->GetObjects().size());
    if (!AnyNewCaption(*page, firstNewObjectIndex))
        return;
    const ZvSetSelection added(page, firstNewObjectIndex, end, false);
    std::vector<ZVText*> captions;
    for (ZVText* text : added.RefreshCachedTitles())
        if (text != nullptr && !IsOwnKindOfText(*text))
            captions.push_back(text);
    if (captions.empty())
        return;
    ZvService<ZvTextObjectService>& labels = ZvServices::TextObjects();
    if (!labels.IsInstalled())
        return;
    std::optional<MoleculeAnalyzer> analyzer;
    try {
        for (ZVText* caption : captions) {
            if (!analyzer)
                analyzer.emplace(added, 1, 0, 1, 1);
            labels->TryToConvertToAtom(*caption, *analyzer);
        }
    } catch (const MissingService&) {
        // Without the label subsystem the captions stay captions.
    }
}

void ZVXReader::ReplaceLeavingGroups(Page* page)
{
    // Only a contracted label with leaving groups has any to replace: a read without one builds
    // no selection. The new objects are the last of the page's order, looked at from its end.
    const ZVOrderedObjects& objects = page->GetObjects();
    const long fresh = static_cast<long>(objects.size()) - std::max<long>(firstNewObjectIndex, 0);
    bool anyLeaving = false;
    auto it = objects.rbegin();
    for (long i = 0; i < fresh && !anyLeaving; ++i, ++it) {
        const auto* object = *it;
        if (const auto* atom =
                object == nullptr || typeid(*object) == typeid(ZVBond) ? nullptr : dynamic_cast<const ZVAtom*>(object))
            anyLeaving = atom->GetBonds().size() != 2 && atom->ContainsLeavingGroup();
    }
    if (!anyLeaving)
        return;
    const ZvSetSelection added(page, firstNewObjectIndex, static_cast<int>(page->GetObjects().size()), false);
    const ZVObjectSet<ZVAtom*> atoms = added.RefreshCachedAtoms();
    for (ZVAtom* atom : atoms)
        if (atom != nullptr)
            atom->ReplaceLeavingGroups();
}
