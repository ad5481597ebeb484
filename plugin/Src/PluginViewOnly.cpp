#include "PluginViewOnly.h"

#include "PluginFitting.h"

#include "AppGlobals.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include <vector>

namespace {

qk::PointTemplate3D<double> sLastClickPoint;

SelectionResult CheckedBy(const char* key, EnableStatus status)
{
    return {status, ZvServices::Preferences()->GetPrefBool(key) ? 2 : 0};
}

bool Flip(const char* key)
{
    const bool value = !ZvServices::Preferences()->GetPrefBool(key);
    ZvServices::Preferences()->SetPrefBool(key, value);
    return value;
}

void Refresh(Document& document)
{
    if (CwPortBase* port = document.GetPort())
        port->InvalAll();
    document.OffscreenInvalidate();
    if (ZvServices::View()->WillFitToWindow(document))
        CenterObjectsForPlugin(&document, false, 0);
}

// The documents are copied first: refreshing may fit a drawing, which must not disturb the walk.
std::vector<Document*> OpenDocuments() { return {gDocumentList.begin(), gDocumentList.end()}; }

EnableStatus AlwaysEnabled(EnableVisitor*) { return kEnabled; }

}  // namespace

SelectionResult SelectIfShowingReactionMapViewOnly(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return CheckedBy("showRxnMapViewOnly", status);
}

SelectionResult SelectIfShowingReactionIndicatorsViewOnly(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return CheckedBy("showRxnIndViewOnly", status);
}

SelectionResult SelectIfShowingStereoViewOnly(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return CheckedBy("showStereoViewOnly", status);
}

void ViewOnlyShowRxnMenu()
{
    Flip("showRxnMapViewOnly");
    for (Document* document : OpenDocuments())
        Refresh(*document);
}

void ViewOnlyShowRxnIndicators()
{
    Flip("showRxnIndViewOnly");
    for (Document* document : OpenDocuments()) {
        if (ZvAllObjects* all = document->AllObjects())
            for (ZVObject* object : all->GetObjects())
                if (dynamic_cast<ZVBond*>(object))
                    object->Invalidate();
        Refresh(*document);
    }
}

void ViewOnlyShowStereoMenu()
{
    const bool show = Flip("showStereoViewOnly");
    for (Document* document : OpenDocuments()) {
        ZvAllObjects* all = document->AllObjects();
        if (!all) {
            Refresh(*document);
            continue;
        }
        std::vector<ZVObject*> atoms;
        std::vector<ZVObject*> bonds;
        for (ZVObject* object : all->GetObjects()) {
            if (dynamic_cast<ZVAtom*>(object))
                atoms.push_back(object);
            else if (dynamic_cast<ZVBond*>(object))
                bonds.push_back(object);
        }
        for (const auto* group : {&atoms, &bonds}) {
            for (ZVObject* object : *group) {
                if (ZVObjectTag* tag = object->GetTag("stereo"); tag && tag->IsVisible() != show)
                    tag->SetVisible(show);
                std::int32_t cip = 0;
                if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
                    cip = atom->GetCIPStereo();
                else if (const auto* bond = dynamic_cast<const ZVBond*>(object))
                    cip = bond->GetCIPStereo();
                if (show && cip == 0)
                    if (Page* page = object->GetPage())
                        page->ChangedChemistry().insert(object);
                object->Invalidate();
            }
        }
        Refresh(*document);
    }
}

void RegisterViewOnlyToggles()
{
    CommandStash& stash = CommandStash::Instance();
    const struct {
        CommandNumber number;
        const char* name;
        VoidCommandHandlerVoid::Function run;
        SelectCallback select;
    } toggles[] = {
        {kToggleReactionMapViewOnly, "toggleReactionMapViewOnly", ViewOnlyShowRxnMenu,
         SelectIfShowingReactionMapViewOnly},
        {kToggleReactionIndicatorsViewOnly, "toggleReactionIndicatorsViewOnly", ViewOnlyShowRxnIndicators,
         SelectIfShowingReactionIndicatorsViewOnly},
        {kToggleStereochemistryViewOnly, "toggleStereochemistryViewOnly", ViewOnlyShowStereoMenu,
         SelectIfShowingStereoViewOnly},
    };
    for (const auto& toggle : toggles)
        if (!stash.HasHandler(toggle.number))
            (new VoidCommandHandlerVoid(toggle.number, toggle.name, toggle.run, AlwaysEnabled, toggle.select))
                ->SetOwned(true);
}

void ResetContextClickPoint(Page* page)
{
    Document* document = page ? page->GetDocument() : nullptr;
    if (!document)
        return;
    const qk::RectTemplate<double> area = page->GetScale()->CurToInternRect(document->GetContentArea());
    sLastClickPoint = {(area.left + area.right) / 2, (area.top + area.bottom) / 2, 0};
}

const qk::PointTemplate3D<double>& GetLastClickPoint() { return sLastClickPoint; }
