#include "PlatformHooks.h"

#include "ZvAnalysisService.h"
#include "ZvServices.h"

#include "compatScrap.h"

namespace {
bool sPluginVersion = false;
}  // namespace

bool IsPluginVersion() { return sPluginVersion; }

void SetPluginVersion(bool plugin) { sPluginVersion = plugin; }

void SaveState(compat::Handle handle, std::int8_t& state) { state = compat::HGetState(handle); }

void RestoreState(compat::Handle handle, std::int8_t state) { compat::HSetState(handle, state); }

bool ShouldApp_SetMenus(int reason)
{
    switch (reason) {
    case 0:
    case 1:
    case 5:
    case 8:
    case 12:
        return true;
    default:
        return reason > 13;
    }
}

bool CheckError(std::int16_t* result, std::int16_t status)
{
    if (result)
        *result = status;
    return status != 0;
}

void PasteName(Document*, Page& page, const std::string& name, bool flag)
{
    ZvServices::Analysis()->PasteNameAsStruct(page, name, flag);
}

compat::OSStatus CallScrapPromises() { return compat::CallInScrapPromises(); }

bool IsRunStandalone() { return true; }
void FlushClipboard() { }
bool PushBackOleDoc() { return true; }
bool IsOleHandled() { return false; }
void SaveUndo() { }
bool CheckInPlaceEditingSession() { return false; }
void ShutdownOle() { }
bool IsSaveCopyAs() { return false; }
bool IsRevert() { return false; }
bool IsEmbedded() { return false; }
bool CreateNewDocWindow() { return true; }
void RevokeAndRegisterOle() { }
bool MenuItemHasDocumentAssociated(CommandNumber) { return false; }
CwFile* GetStationeryPad() { return nullptr; }
void ReDrawMenu() { }
void UpdateAutomatedItems() { }
bool IsHandlingPopup() { return false; }
bool HasContext() { return true; }

std::int16_t MustUpdateToolBars(Document*, bool, bool& update)
{
    update = true;
    return 0;
}

bool HasMRU() { return true; }
bool IsNullOrIconic(Document*) { return false; }
bool LoadAndSetCursor(std::int16_t) { return false; }
void ValidateHeap() { }
bool DocumentEnabled(Document*) { return true; }
EnableStatus EnableIfFrontDocumentIsOLEEdit(EnableVisitor*) { return kDisabled; }
void DismissDialogBox() { }
bool AddMoleculeSproutedAtoms() { return true; }
void RelocateChargeObjectsCounterFudge() { }
