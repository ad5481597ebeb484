// The attach-data command: a named data text bound to the selected objects.

#include "AnalysisCommands.h"

#include "CwModal.h"
#include "Document.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "ZvSelection.h"

namespace {

constexpr short kAttachDataDialog = 321;
constexpr int kNameItem = 3;

// Keeps the name typed when the dialog is confirmed: the items go with the window.
class AttachDataDialog : public CwModal {
public:
    AttachDataDialog()
        : CwModal(kAttachDataDialog)
    {
        SetTitle(Rsrc_GetString(115));
        ParamText(Rsrc_GetString(116), "", "", "");
    }
    void OnItemHit(int item) override
    {
        // Read before the base handler runs, because that may close the dialog and take the edit
        // field with it.
        if (item == 1)
            name = GetItemText(kNameItem);
        CwModal::OnItemHit(item);
    }
    // Stays empty unless item 1 was hit; AttachDataMenu reads it only after DoModal has returned
    // 1.
    std::string name;
};

}  // namespace

void AttachDataMenu(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    // Checked before the dialog opens, so the user is not asked for a name that could not be
    // attached.
    if (document == nullptr || !document->Writable() || selection.Count() == 0)
        return;
    AttachDataDialog dialog;
    if (dialog.DoModal(nullptr) != 1)
        return;
    ZVChemicalPropertyObject* property =
        MakeZVChemicalProperty(*page, PropertyKinds{ZVXChemicalPropertyType(0)}, nullptr, -1);
    if (property == nullptr)
        return;
    property->SetName(dialog.name);
    property->AddBasisObjects(ZVObjectSet<ZVObject*>(selection.GetObjects()));
    property->Deactivate();
    const ZVObject::Rect bounds = selection.GetActualObjectsRect();
    // Centred under the selection: left 40 and right 100 give x 70.
    PlaceTextBelowObj(page, property->GetDisplay(),
                      ZVObject::Point((bounds.left + bounds.right) / 2, bounds.bottom, 0));
    // Clearing the lasso first leaves the new text as the only selected object.
    document->NothingLassoed();
    if (ZVText* display = property->GetDisplay())
        display->Select();
}
