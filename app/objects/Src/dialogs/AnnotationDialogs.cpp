#include "AnnotationDialogs.h"

#include "BioShapes.h"
#include "CwAlert.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "TextEnabling.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVStoichiometryGrid.h"
#include "ZVTable.h"
#include "ZvSelection.h"

#include <array>

namespace {

constexpr int kKeywordList = 3;
constexpr int kContentItem = 4;
constexpr int kDeleteItem = 5;
constexpr int kNewKeywordItem = 3;
constexpr int kNewContentItem = 4;

const char* const kAddNew = "Add New Annotation...";
const char* const kName = "Name";
const char* const kGUID = "GUID";

const std::array<const char*, 22> kBioShapeSuffixes = {
    " Ostrelle Object",
    " 1-Substrate Enzyme",
    " 2-Substrate Enzyme",
    " Receptor",
    " G-protein (alpha Subunit)",
    " G-protein (beta Subunit)",
    " G-protein (gamma Subunit)",
    " Immunoglobin",
    " Ion Channel",
    " Endoplasmic Reticulum",
    " Golgi Body",
    " Membrane (Line)",
    " Membrane (Arc)",
    " Membrane (Ellipse)",
    " Micelle",
    " DNA",
    " Helix Protein",
    " Mitochondrion",
    " Cloud",
    " tRNA (Cloverleaf)",
    " Ribosome A",
    " Ribosome B",
};

std::string Suffix(const ZVObject* object)
{
    if (object == nullptr)
        return {};
    if (dynamic_cast<const ZVAtom*>(object))
        return " Atom";
    if (dynamic_cast<const ZVBond*>(object))
        return " Bond";
    if (dynamic_cast<const ZVFragment*>(object))
        return " Structure";
    if (dynamic_cast<const ZVArrow*>(object))
        return " Arrow";
    if (dynamic_cast<const ZVBracket*>(object))
        return " Bracket";
    if (dynamic_cast<const ZVPlasmidMap*>(object))
        return " Plasmid Map";
    if (dynamic_cast<const ZVTLCPlate*>(object))
        return " TLC Plate";
    if (dynamic_cast<const ZVTable*>(object))
        return " Table";
    if (dynamic_cast<const ZVStoichiometryGrid*>(object))
        return " Stoichiometry Grid";
    if (dynamic_cast<const ZVGroup*>(object))
        return " Group";
    if (dynamic_cast<const ZVGraphicOrbital*>(object))
        return " Orbital";
    if (const auto* shape = dynamic_cast<const BioShapeObject*>(object)) {
        const auto kind = static_cast<std::int32_t>(shape->GetKind());
        if (kind >= 0 && kind < static_cast<std::int32_t>(kBioShapeSuffixes.size()))
            return kBioShapeSuffixes[static_cast<std::size_t>(kind)];
    }
    return {};
}

// Whether one of the set's other groups holds the object, at any depth.
bool InAnotherGroup(const ZVObject* object, const ZVObjectSet<ZVGroupLikeThing*>& groups)
{
    for (const ZVGroupLikeThing* group = object->GetOwnGroup(); group != nullptr; group = group->GetOwnGroup()) {
        if (group == object)
            break;
        for (const ZVGroupLikeThing* other : groups)
            if (other == group)
                return true;
    }
    return false;
}

Document* DocumentOf(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

short RunAnnotate(const ZvSelection& selection, AnnotateTarget target)
{
    Document* document = DocumentOf(selection);
    if (document == nullptr || !document->Writable())
        return 0;
    AnnotateDialog dialog(selection, target);
    return dialog.DoModal(nullptr);
}

}  // namespace

std::set<std::string> AnnotateDialog::m_defaultKeywords;

AnnotateDialog::AnnotateDialog(const ZvSelection& selection, AnnotateTarget target)
    : CwModal(kAnnotateDialogID)
    , m_selection(selection)
    , m_page(selection.GetObjectsPage())
    , m_target(target)
{
    if (target == kAnnotateObject)
        m_object = ChooseObject(selection);
    SetTitle(TitleFor(m_object));
    if (m_defaultKeywords.empty())
        m_defaultKeywords = {kAddNew, kName, "Type", "Description", "Other Info", kGUID};
    AssignInt(kKeywordList, &m_currentIndex);
    AssignText(kContentItem, &m_content);
}

AnnotateDialog::~AnnotateDialog() { m_defaultKeywords.clear(); }

ZVObject* AnnotateDialog::ChooseObject(const ZvSelection& selection)
{
    const ZVObjectSet<ZVObject*>& objects = selection.RefreshCachedObjects();
    if (objects.size() == 1)
        return *objects.begin();
    const ZVObjectSet<ZVGroupLikeThing*>& groups = selection.RefreshCachedGroups();
    if (groups.size() == 1)
        return *groups.begin();
    for (ZVGroupLikeThing* group : groups)
        if (!InAnotherGroup(group, groups))
            return group;
    return nullptr;
}

std::string AnnotateDialog::TitleFor(const ZVObject* object) { return "Annotate" + Suffix(object); }

const std::string& AnnotateDialog::StoredContent(const std::string& keyword) const
{
    if (m_object != nullptr)
        return m_object->GetAnnotation(keyword);
    static const std::string none;
    return m_page != nullptr ? m_page->GetAnnotation(keyword) : none;
}

std::string AnnotateDialog::KeywordOfRow(int row) { return row >= 0 ? ListGetText(kKeywordList, row) : std::string(); }

void AnnotateDialog::OnInitDialog()
{
    ListInit(kKeywordList);
    for (const std::string& keyword : m_defaultKeywords)
        m_entries[keyword].clear();
    static const std::map<std::string, std::string> none;
    const std::map<std::string, std::string>& stored =
        m_object != nullptr ? m_object->GetAnnotations() : (m_page != nullptr ? m_page->GetAnnotations() : none);
    for (const auto& [keyword, content] : stored)
        m_entries[keyword] = content;
    for (const auto& entry : m_entries)
        ListAdd(kKeywordList, entry.first);
    DisplayKeyword(kName);
    m_currentIndex = m_previousIndex = ListGetSelect(kKeywordList);
    CwModal::OnInitDialog();
}

void AnnotateDialog::DisplayKeyword(const std::string& keyword)
{
    ListSetSelect(kKeywordList, ListFindText(kKeywordList, keyword));
    std::string content = m_entries[keyword];
    // A fresh identifier is offered; it is kept only when the dialog is confirmed.
    if (keyword == kGUID && content.empty())
        content = GenerateGUID();
    m_content = content;
    SetItemText(kContentItem, content);
    MoveFocus(kContentItem);
    Enable(kDeleteItem, m_defaultKeywords.count(keyword) == 0);
    m_currentIndex = ListGetSelect(kKeywordList);
}

void AnnotateDialog::ChangeKeyword()
{
    m_entries[KeywordOfRow(m_previousIndex)] = m_content;
    const std::string keyword = KeywordOfRow(m_currentIndex);
    if (keyword == kAddNew)
        AddKeyword();
    else
        DisplayKeyword(keyword);
    m_previousIndex = m_currentIndex;
}

void AnnotateDialog::AddKeyword()
{
    std::string keyword;
    std::string content;
    AddAnnotationDialog dialog;
    dialog.AssignText(kNewKeywordItem, &keyword);
    dialog.AssignText(kNewContentItem, &content);
    if (dialog.DoModal(nullptr) != 1 || keyword.empty() || content.empty()) {
        DisplayKeyword(KeywordOfRow(m_previousIndex));
        return;
    }
    // An existing keyword keeps what it holds; the typed content is dropped.
    if (m_entries.emplace(keyword, content).second)
        ListAdd(kKeywordList, keyword);
    DisplayKeyword(keyword);
}

void AnnotateDialog::DeleteKeyword()
{
    const std::string keyword = KeywordOfRow(m_currentIndex);
    // Only what is stored can be deleted; a keyword added in this run is not yet.
    if (StoredContent(keyword).empty())
        return;
    const short answer = StringAlert(kCautionAlert,
                                     "Deleting the keyword will also delete the annotation. Do you want to continue?"
                                     "\001Delete Annotation\001Don't Delete Annotation",
                                     nullptr);
    if (answer != 1)
        return;
    if (m_object != nullptr)
        m_object->RemoveAnnotation(keyword);
    else if (m_page != nullptr)
        m_page->RemoveAnnotation(keyword);
    if (Document* document = DocumentOf(m_selection))
        document->SetModified();
    m_entries.erase(keyword);
    ListRemove(kKeywordList, ListFindText(kKeywordList, keyword));
    DisplayKeyword(kName);
    m_previousIndex = m_currentIndex;
}

void AnnotateDialog::Save()
{
    m_entries[KeywordOfRow(m_currentIndex)] = m_content;
    for (const auto& [keyword, content] : m_entries) {
        if (m_object != nullptr)
            m_object->SetAnnotation(keyword, content);
        else if (m_page != nullptr)
            m_page->SetAnnotation(keyword, content);
    }
    if (Document* document = DocumentOf(m_selection))
        document->SetModified();
}

void AnnotateDialog::OnItemHit(int item)
{
    GetAssigns();
    switch (item) {
    case kDeleteItem:
        DeleteKeyword();
        break;
    case kKeywordList:
        if (m_currentIndex != m_previousIndex)
            ChangeKeyword();
        break;
    case 1:
        Save();
        break;
    default:
        break;
    }
    CwModal::OnItemHit(item);
}

AddAnnotationDialog::AddAnnotationDialog()
    : CwModal(kAddAnnotationDialogID)
{
    SetTitle("Add New Annotation");
}

void AddAnnotationDialog::OnInitDialog()
{
    Enable(1, false);
    CwModal::OnInitDialog();
}

void AddAnnotationDialog::OnTimer(const LongPoint& mouse)
{
    GetAssigns();
    Enable(1, !GetItemText(kNewKeywordItem).empty() && !GetItemText(kNewContentItem).empty());
    CwModal::OnTimer(mouse);
}

short AnnotateMenu(const ZvSelection& selection) { return RunAnnotate(selection, kAnnotateObject); }

short AnnotateDocumentMenu(const ZvSelection& selection) { return RunAnnotate(selection, kAnnotateDocument); }

void RegisterAnnotationCommands()
{
    static const EnableCallback docOpen = [](EnableVisitor* visitor) -> EnableStatus {
        return visitor != nullptr && visitor->GetDocument() != nullptr ? kEnabled : kDisabled;
    };
    CommandStash& stash = CommandStash::Instance();
    for (EnableCallback callback : {static_cast<EnableCallback>(EnableIfSelection), docOpen})
        stash.Add(callback);
    new VoidCommandHandlerWhichobj(
        kCmdShowAnnotationDialog, "showAnnotationDialog", [](const ZvSelection& selection) { AnnotateMenu(selection); },
        EnableIfSelection, nullptr);
    new VoidCommandHandlerWhichobj(
        kCmdShowDocumentAnnotations, "showDocumentAnnotations",
        [](const ZvSelection& selection) { AnnotateDocumentMenu(selection); }, docOpen, nullptr);
}
