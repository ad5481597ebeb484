// "makeSpectrumStructureAssignment" and "clearSpectrumStructureAssignment": peaks selected in a
// spectrum joined to the selected atoms through tags of equal text value.
//
// The tags are added and removed with undo suspended: the two records below are the whole undo
// of a command, and each replays through the other.

#include "SpectrumAssignment.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "ObjectTagObject.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVSpectrum.h"
#include "ZvSelection.h"

#include <memory>

namespace {

bool IsAssignmentTag(const ZVObjectTag* tag) { return tag != nullptr && tag->GetName() == kSpectrumAssignTag; }

bool HasAssignmentTag(const ZVObject& object)
{
    for (const ZVObjectTag* tag : object.GetTags())
        if (IsAssignmentTag(tag))
            return true;
    return false;
}

// What a selection holds, as the commands and their enablers judge it.
struct Survey {
    // Set by any atom in the selection; atoms have no sub-selection to check here, unlike spectra.
    bool atomSeen = false;
    // Set only by a spectrum that has a sub-selection; a spectrum selected as a whole leaves it
    // false.
    bool peaksSelected = false;
    // Looks at atoms and spectra only: a tag on another kind of object does not set it, although
    // making an assignment tags every selected object.
    bool assigned = false;
    bool wholePage = false;
};

// Folds one object into the survey. The flags only go from false to true, so the order of the
// objects does not matter and one pass over a selection is enough.
void Examine(const ZVObject* object, Survey& survey)
{
    if (object == nullptr)
        return;
    const bool atom = dynamic_cast<const ZVAtom*>(object) != nullptr;
    const auto* spectrum = dynamic_cast<const ZVSpectrum*>(object);
    survey.atomSeen = survey.atomSeen || atom;
    survey.peaksSelected = survey.peaksSelected || (spectrum != nullptr && object->GetNumSubselected() > 0);
    if ((atom || spectrum != nullptr) && HasAssignmentTag(*object))
        survey.assigned = true;
}

Survey SurveyObjects(const ZvSelection& selection)
{
    Survey survey;
    for (const ZVObject* object : selection.GetObjects())
        Examine(object, survey);
    survey.wholePage = selection.ContainsAllObjects();
    return survey;
}

Survey SurveySelectable(const ZvSelection& selection)
{
    Survey survey;
    for (const ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        Examine(object, survey);
    survey.wholePage = selection.ContainsAllObjects();
    return survey;
}

// Null stands for each reason not to touch the document: no page, no document, or one that is not
// writable. A non-null result also proves that there is a page, which
// ClearSpectrumStructureAssignment relies on when it walks the page's objects.
Document* WritableDocumentOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    return document != nullptr && document->Writable() ? document : nullptr;
}

// Detaches the tag for good (undo is suspended, so it is freed) and notes what it held.
void TakeOff(ZVObject* object, ZVObjectTag* tag, UndoClearSpectrumStructureAssignment::Removed& removed)
{
    // The text must be copied before RemoveTag, because the tag is gone afterwards and the undo
    // record builds a new one from this text.
    removed.emplace_back(object, TagValueText(*tag));
    const UndoDisabler quiet(object);
    object->RemoveTag(tag);
    object->Invalidate();
}

}  // namespace

std::string TagValueText(const ZVObjectTag& tag)
{
    const auto* valued = dynamic_cast<const ZVObjectTagObject*>(&tag);
    if (valued == nullptr || valued->GetValueKind() != kZVXObjectTagType_String || !valued->GetStringValue())
        return {};
    return *valued->GetStringValue();
}

// Undo is suspended around SetTag so that the command's own record stays the only one. The
// unique_ptr owns the tag until release() hands it to the object. Callers invalidate the object
// themselves.
void AddAssignmentTag(ZVObject* object, const std::string& text)
{
    if (object == nullptr)
        return;
    auto tag = std::make_unique<ZVObjectTagObject>(object->GetPage(), kSpectrumAssignTag);
    tag->SetTagValue(text);
    const UndoDisabler quiet(object);
    object->SetTag(kSpectrumAssignTag, tag.release(), true);
}

// ---- undo records ----

UndoMakeSpectrumStructureAssignment::UndoMakeSpectrumStructureAssignment(CwDocument* document,
                                                                         ZVObjectSet<ZVObject*> objects,
                                                                         std::string text)
    : UndoCommand(document, kMakeSpectrumAssignmentLabel)
    , m_objects(std::move(objects))
    , m_text(std::move(text))
{
}

// Takes an assignment off: from each object it removes those assignment tags whose text equals
// m_text, then files the opposite record with what was removed. Tags with another text stay.
void UndoMakeSpectrumStructureAssignment::Perform()
{
    UndoClearSpectrumStructureAssignment::Removed removed;
    for (ZVObject* object : m_objects) {
        if (object == nullptr)
            continue;
        // Collected first, because TakeOff changes the very tag list that this loop walks.
        std::vector<ZVObjectTag*> matching;
        for (ZVObjectTag* tag : object->GetTags())
            if (IsAssignmentTag(tag) && TagValueText(*tag) == m_text)
                matching.push_back(tag);
        for (ZVObjectTag* tag : matching)
            TakeOff(object, tag, removed);
    }
    UndoByObject(std::make_unique<UndoClearSpectrumStructureAssignment>(GetDocument(), std::move(removed)));
}

UndoClearSpectrumStructureAssignment::UndoClearSpectrumStructureAssignment(CwDocument* document, Removed removed)
    : UndoCommand(document, kClearSpectrumAssignmentLabel)
    , m_removed(std::move(removed))
{
}

// Builds new tags from the saved texts, since the old ones were freed, and files a make record for
// the objects it tagged.
void UndoClearSpectrumStructureAssignment::Perform()
{
    ZVObjectSet<ZVObject*> objects;
    std::string text;
    for (const auto& [object, value] : m_removed) {
        if (object == nullptr)
            continue;
        AddAssignmentTag(object, value);
        object->Invalidate();
        objects.insert(object);
        if (text.empty())
            text = value;
    }
    UndoByObject(std::make_unique<UndoMakeSpectrumStructureAssignment>(GetDocument(), std::move(objects), text));
}

// ---- the commands ----

void MakeSpectrumStructureAssignment(const ZvSelection& selection)
{
    Document* document = WritableDocumentOf(selection);
    const ZVObjectSet<ZVObject*>& objects = selection.GetObjects();
    if (document == nullptr || objects.empty())
        return;
    const Survey survey = SurveyObjects(selection);
    // Needs an atom and a selected peak together. A selection of the whole page that already holds
    // an assignment is turned down; that state belongs to the clear command.
    if (!survey.atomSeen || !survey.peaksSelected || (survey.wholePage && survey.assigned))
        return;

    // The text is the selection string of each selected spectrum, appended in set order; atoms add
    // nothing. Every selected object then gets this same text, and that equality is what ties them
    // together when ClearSpectrumStructureAssignment looks for partners.
    std::string text;
    for (const ZVObject* object : objects)
        if (const auto* spectrum = dynamic_cast<const ZVSpectrum*>(object))
            text += spectrum->GetSelectionString();

    // Copied first: adding tags can drop the selection's caches.
    const ZVObjectSet<ZVObject*> members(objects.begin(), objects.end());
    ZVObject* first = *members.begin();
    document->SetUndoLabel(kMakeSpectrumAssignmentLabel);
    first->UndoByObject(std::make_unique<UndoMakeSpectrumStructureAssignment>(document, members, text));
    for (ZVObject* object : members) {
        AddAssignmentTag(object, text);
        object->Invalidate();
    }
    document->SetModified();
}

void ClearSpectrumStructureAssignment(const ZvSelection& selection)
{
    Document* document = WritableDocumentOf(selection);
    const ZVObjectSet<ZVObject*>& objects = selection.GetObjects();
    if (document == nullptr || objects.empty())
        return;
    const Survey survey = SurveyObjects(selection);
    // Clearing starts from one side of the assignment: atoms without peaks, or peaks without
    // atoms, with at least one tag found. With both or neither, it goes on only if the whole page
    // is selected.
    if (!survey.assigned || !(survey.wholePage || survey.atomSeen != survey.peaksSelected))
        return;

    const ZVObjectSet<ZVObject*> members(objects.begin(), objects.end());
    Page* page = selection.GetObjectsPage();
    // Every tag is found before any is freed, since the page-wide pass compares with the
    // selected objects' tags.
    std::vector<std::pair<ZVObject*, ZVObjectTag*>> selectedTags;
    // Serves twice: the page-wide pass skips these tags, as they are already listed, and compares
    // the remaining ones with them.
    std::set<ZVObjectTag*> remembered;
    for (ZVObject* object : members)
        for (ZVObjectTag* tag : object->GetTags())
            if (IsAssignmentTag(tag)) {
                selectedTags.emplace_back(object, tag);
                remembered.insert(tag);
            }
    std::vector<std::pair<ZVObject*, ZVObjectTag*>> linkedTags;
    for (ZVObject* object : page->GetObjects()) {
        if (object == nullptr)
            continue;
        for (ZVObjectTag* tag : object->GetTags()) {
            if (!IsAssignmentTag(tag) || remembered.count(tag) != 0)
                continue;
            for (const ZVObjectTag* other : remembered)
                if (tag->ValueMatches(*other)) {
                    linkedTags.emplace_back(object, tag);
                    // One match is enough. Without the break, a tag equal to two selected tags
                    // would be listed twice, and TakeOff would use it again after it was freed.
                    break;
                }
        }
    }

    // With undo disabled the tags still go, but no label is set and no record is filed.
    const bool record = !document->IsUndoDisabled();
    if (record)
        document->SetUndoLabel(kClearSpectrumAssignmentLabel);
    UndoClearSpectrumStructureAssignment::Removed removed;
    for (const auto& [object, tag] : selectedTags)
        TakeOff(object, tag, removed);
    for (const auto& [object, tag] : linkedTags)
        TakeOff(object, tag, removed);
    if (record)
        (*members.begin())
            ->UndoByObject(std::make_unique<UndoClearSpectrumStructureAssignment>(document, std::move(removed)));
    document->SetModified();
}

// ---- enabling ----

EnableStatus EnableIfSpectrumStructureAssignable(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr || selection->GetObjects().empty())
        return kDisabled;
    const Survey survey = SurveySelectable(*selection);
    if (survey.wholePage && survey.assigned)
        return kHidden;
    if (survey.atomSeen && survey.peaksSelected)
        return kEnabled;
    // Reached when at most one side is selected. With a tag present, one side alone is the state
    // in which clearing is enabled, so this command hides; a single untagged atom gives kDisabled.
    return survey.assigned && (survey.atomSeen || survey.peaksSelected) ? kHidden : kDisabled;
}

// Answers only kEnabled or kHidden, by the same conditions as ClearSpectrumStructureAssignment.
// For the same survey, this and the make command are never both enabled.
EnableStatus EnableIfSpectrumStructureClearable(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    if (selection == nullptr || selection->GetObjects().empty())
        return kHidden;
    const Survey survey = SurveySelectable(*selection);
    if (survey.wholePage && survey.assigned)
        return kEnabled;
    if (survey.atomSeen != survey.peaksSelected && survey.assigned)
        return kEnabled;
    return kHidden;
}

void RegisterSpectrumAssignmentCommands()
{
    // The command framework keeps the handlers for the program's life.
    new VoidCommandHandlerWhichobj(kMakeSpectrumAssignmentCommand, "makeSpectrumStructureAssignment",
                                   MakeSpectrumStructureAssignment, EnableIfSpectrumStructureAssignable, nullptr);
    new VoidCommandHandlerWhichobj(kClearSpectrumAssignmentCommand, "clearSpectrumStructureAssignment",
                                   ClearSpectrumStructureAssignment, EnableIfSpectrumStructureClearable, nullptr);
}
