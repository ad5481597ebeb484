/*
 * Runs the edit commands on a document's structures: insert, clear, cut, copy, paste, select all,
 * and copying or pasting as one text format. Registration ties each command number to a handler
 * function and an enable callback, so the numbers in the two tables, in the format switch and in
 * the array of paste kinds have to agree. Commands that change the document test that it is
 * writable and otherwise do nothing. Copying as text converts first and touches the clipboard
 * afterwards, while pasting as text runs under one undo record that is either ended or cancelled.
 */
#include "EditStructureCommands.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "TextScrapData.h"
#include "WatchCursorTimer.h"
#include "ZVPlasmidMap.h"
#include "ZvAnalysisService.h"
#include "ZvContextMenuService.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvViewService.h"

#include <set>
#include <sstream>
#include <vector>

namespace {

constexpr CommandNumber kInsertFile = 63;
// The flavour that CopyAs puts first and that EnableIfTextPasteable looks for.
constexpr FinderFileType kTextFlavour = FileTypeCode("TEXT");

// Plain functions like this one can be stored as an EnableCallback in the command tables; the
// service is looked up at each call.
EnableStatus DocOpen(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfDocOpen(visitor); }
EnableStatus AtomOrBondSelected(EnableVisitor* visitor)
{
    return ZvServices::Selection()->EnableIfAtomOrBondSelected(visitor);
}
EnableStatus AnySelection(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfSelection(visitor); }
EnableStatus DocumentCanPaste(EnableVisitor* visitor)
{
    return ZvServices::Selection()->EnableIfDocumentCanPaste(visitor);
}

// Returns 0 for a number without a format, which CopyAs turns into -50. The cases match the copy
// commands 320 to 325 registered below.
FinderFileType CopyFormatOf(CommandNumber id)
{
    switch (id) {
    case 320:
        return FileTypeCode("SMI~");
    case 321:
        return FileTypeCode("SLN~");
    case 322:
        return FileTypeCode("InCh");
    case 323:
        return FileTypeCode("InCK");
    case 324:
        return FileTypeCode("ZvxM");
    case 325:
        return FileTypeCode("mMOL");
    default:
        return 0;
    }
}

// The selection to the clipboard in every copy flavour, with a progress window of the string.
std::int16_t CopyWithProgress(const ZvSelection& selection, int stringId)
{
    ZvPlatformService& platform = ZvServices::Platform().Get();
    // The bar is sized at two steps per object, so 10 objects give 20.
    const short opened = platform.NewStatusBar(stringId, 2 * static_cast<long>(selection.GetObjects().size()));
    // The copy runs whether or not the bar opened; the bar's status is looked at afterwards.
    const std::int16_t copied = ZvServices::FileTypes()->Copy(selection);
    if (opened == 0)
        platform.CloseStatusBar(opened);
    // An error of the copy takes precedence over the status of the bar.
    if (copied != 0)
        return copied;
    // A bar status of -128 counts as success, so a cut goes on to clear the selection. Another
    // nonzero status is passed on, and a cut then leaves the selection in place.
    return opened == -128 ? 0 : opened;
}

}  // namespace

// Returns 0 for a null document, an unknown command and a change refused because the document is
// read-only, so 0 does not prove that something was done.
std::int16_t EditStructure(Document* document, CommandNumber id)
{
    if (document == nullptr)
        return 0;
    // May be null; the commands that use it test it first.
    const ZvSelection* lassoed = document->LassoedOnly();
    switch (id) {
    case kInsertFile:
        return document->Writable() ? ZvServices::Shell()->DoOpen(document, true) : 0;
    case CommandCode("clea"):
        if (document->Writable() && lassoed) {
            // Selected markers and regions of a plasmid map are deleted on their own; the map stays.
            std::vector<ZVPlasmidMap*> maps;
            // Collects the maps with a partial, numbered selection. A map selected as a whole
            // stays out of the list and goes through the ordinary Clear below.
            for (ZVPlasmidMap* map : lassoed->RefreshCachedPlasmidMaps())
                if (!map->GetSelectedSet().IsAll() && map->GetSelectedSet().HasNumbers())
                    maps.push_back(map);
            for (ZVPlasmidMap* map : maps) {
                // The numbers are copied, so the loop does not depend on the map's selected set
                // while parts are being deleted.
                const std::set<int> parts = map->GetSelectedSet().Numbers();
                for (int part : parts) {
                    // A number that names no marker is taken as a region.
                    if (map->GetMarker(part))
                        map->DeleteMarker(part);
                    else
                        map->DeleteRegion(part);
                }
            }
            // The maps leave the lasso before Clear runs, because Clear acts on what is lassoed
            // and would otherwise take the whole map along.
            for (ZVPlasmidMap* map : maps)
                map->SetLassoed(false);
            lassoed->Clear(true);
        }
        return 0;
    case CommandCode("copy"):
        return lassoed ? CopyWithProgress(*lassoed, 23) : 0;
    case CommandCode("cut "): {
        if (!document->Writable() || lassoed == nullptr || lassoed->GetObjects().empty())
            return 0;
        // The selection is cleared after a successful copy and not before; a failed copy would
        // otherwise lose it.
        const std::int16_t status = CopyWithProgress(*lassoed, 29);
        if (status == 0)
            lassoed->Clear(true);
        return status;
    }
    case CommandCode("past"): {
        // An open context menu decides the target alone: if its page belongs to a read-only
        // document nothing is pasted, and the main page is not used instead.
        Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage();
        if (contextPage && contextPage->GetDocument()->Writable()) {
            const qk::PointTemplate3D<double> point = ZvServices::ContextMenus()->GetContextClickPoint();
            ZvServices::View()->PasteClipBoard(*contextPage, 4, &point);
        } else if (!contextPage && document->Writable()) {
            // Without a context menu there is no click point, so null is passed for the position.
            ZvServices::View()->PasteClipBoard(*document->GetMainPage(), 4, nullptr);
        }
        return 0;
    }
    // Changes the lasso and not the content, so a read-only document is accepted too.
    case CommandCode("sall"): {
        Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage();
        ZvServices::View()->LassoAllObjects(contextPage ? *contextPage : *document->GetMainPage());
        return 0;
    }
    default:
        return 0;
    }
}

// Returns -128 when the analyzer's errors stop the copy, -50 for an unknown format, and otherwise
// the status of the conversion or of the clipboard.
std::int16_t CopyAs(CommandNumber id, const ZvSelection& selection, bool quiet)
{
    Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage();
    ZVObjectSet<ZVObject*> lassoedBefore;
    bool widened = false;
    // With a context menu open, the lasso is widened to the full groups of the lassoed objects for
    // the length of the copy. If one lassoed object brings in a group of three, 3 is greater than
    // 1 and all three are lassoed.
    if (contextPage) {
        lassoedBefore = contextPage->LassoedOnly().GetObjects();
        ZVObjectSet<ZVObject*> grouped;
        for (ZVObject* object : lassoedBefore)
            object->GetObjectsInSameGroup(&grouped, false);
        if (grouped.size() > lassoedBefore.size()) {
            for (ZVObject* object : grouped)
                object->SetLassoed(true);
            contextPage->InvalLasso();
            widened = true;
        }
    }
    // Every return from here on has to call this, or the widened lasso would remain on the page.
    // It does nothing when the lasso was not widened.
    const auto restoreLasso = [&] {
        if (!widened)
            return;
        contextPage->NothingLassoed();
        for (ZVObject* object : lassoedBefore)
            object->SetLassoed(true);
        contextPage->InvalLasso();
    };

    // The tests run from left to right: with the preference off or no error found there is no
    // question. In quiet mode an error refuses the copy without a dialog; otherwise a nonzero
    // answer of the dialog refuses it.
    if (ZvServices::Preferences()->GetPrefBool("checkCopy") && selection.GetAnalyzer().inError &&
        (quiet || ZvServices::Dialogs()->SDisplayMoleculeAnalyzerErrors(selection.GetAnalyzer(), 0))) {
        restoreLasso();
        return -128;
    }
    const FinderFileType format = CopyFormatOf(id);
    if (format == 0) {
        restoreLasso();
        return -50;
    }
    std::ostringstream text;
    // The text is written to memory first. A failed or empty conversion therefore never opens the
    // clipboard, and its old content stays.
    std::int16_t status = ZvServices::FileTypes()->ConvertTo(format, selection, &text, 0, 0, 0);
    const std::string bytes = text.str();
    if (status == 0 && !bytes.empty()) {
        ZvFileTypeService& clipboard = ZvServices::FileTypes().Get();
        // Once ClpBd_BeginPut succeeds, ClpBd_EndPut is reached on every path, and its status
        // becomes the result.
        status = clipboard.ClpBd_BeginPut();
        if (status == 0) {
            // Other programs read structure text under either flavour.
            if (clipboard.ClpBd_Put(static_cast<long>(bytes.size()), kTextFlavour, bytes.data()) == 0)
                clipboard.ClpBd_Put(static_cast<long>(bytes.size()), FileTypeCode("SLN "), bytes.data());
            status = clipboard.ClpBd_EndPut();
        }
    }
    restoreLasso();
    return status;
}

// Puts the arguments in the order the copy handler expects and lets the analyzer's errors be
// shown.
std::int16_t CopyAsDefault(const ZvSelection& selection, CommandNumber id) { return CopyAs(id, selection, false); }

std::int16_t PasteSpecial(Document* document, CommandNumber id)
{
    // Also keeps the index into the array of kinds within 0 to 8.
    if (id < 336 || id > 344)
        return -50;
    if (document == nullptr || !document->Writable())
        return 0;
    // Ordered by command number: 336 takes index 0, SMILES, and 341 takes index 5, DNA. Moving an
    // entry changes what a command pastes.
    static constexpr TextPasteType kinds[] = {kTextPasteSMILES,   kTextPasteName,    kTextPasteInChI,
                                              kTextPasteSequence, kTextPastePeptide, kTextPasteDNA,
                                              kTextPasteRNA,      kTextPasteZVXML,   kTextPasteMolfile};
    const WatchCursorTimer watch(0);
    // The old lasso and any open editing end before the undo label is set, and the list of new
    // objects is emptied so that it can name the objects of this paste alone.
    document->NothingLassoed();
    document->GetMainPage()->EndEditing();
    document->SetUndoLabel(212);
    document->NewObjects().clear();

    ZvTextScrapData data(kinds[id - 336]);
    // PasteInDocument runs only if the clipboard gave data. Either failure cancels the undo
    // record, yet the command still returns 0.
    if (data.GetFromClipboard() && data.PasteInDocument(document->GetMainPage(), 0)) {
        // New objects are lassoed if the document is visible and the paste made some.
        if (CwDocument::SIsDocumentVisible(document) && !document->NewObjects().empty())
            ZvServices::View()->LassoNewObjects(*document);
        ZvServices::Selection()->EndRecordUndo(*document);
    } else {
        ZvServices::Selection()->CancelSavedUndo(*document);
    }
    return 0;
}

EnableStatus EnableIfTextPasteable(EnableVisitor* visitor)
{
    // A status other than the two enabled ones is handed on unchanged, so a hidden command stays
    // hidden and does not turn into a disabled one.
    const EnableStatus canPaste = visitor->TestCallback(DocumentCanPaste);
    if (canPaste != kEnabled && canPaste != kEnabledUncached)
        return canPaste;
    return visitor->GetDocument() && ZvServices::FileTypes()->ClpBd_IsAvailable(kTextFlavour) ? kEnabled : kDisabled;
}

// Hides the command when the service is unavailable, where a missing clipboard text merely
// disables it.
EnableStatus EnableIfNameToStructAvailable(EnableVisitor*)
{
    return ZvServices::Analysis()->IsNameToStructAvailable() ? kEnabled : kHidden;
}

EnableStatus EnableIfNameToStructurePasteable(EnableVisitor* visitor)
{
    // Availability comes first, so a missing service hides the command whatever the clipboard
    // holds.
    const EnableStatus available = EnableIfNameToStructAvailable(visitor);
    if (available == kEnabled || available == kEnabledUncached)
        return visitor->TestCallback(EnableIfTextPasteable);
    return available;
}

EnableStatus EnableIfBiopolymerPasteable(EnableVisitor* visitor)
{
    return visitor->TestCallback(EnableIfTextPasteable);
}

void RegisterEditStructureCommands()
{
    // Each handler registers itself and lives as long as the program.
    new OSErrCommandHandlerDocCmd(kInsertFile, "askForFileToInsert", EditStructure, DocOpen, nullptr);
    // The ZVXML copy needs any selection; the other formats need an atom or a bond.
    const struct {
        CommandNumber id;
        const char* name;
        EnableCallback enable;
    } copies[] = {{320, "copyAsSMILES", AtomOrBondSelected}, {321, "copyAsSLN", AtomOrBondSelected},
                  {322, "copyAsInChi", AtomOrBondSelected},  {323, "copyAsInChIKey", AtomOrBondSelected},
                  {324, "copyAsZvxml", AnySelection},        {325, "copyAsMol", AtomOrBondSelected}};
    for (const auto& copy : copies)
        new OSErrCommandHandlerWhichobjCmd(copy.id, copy.name, CopyAsDefault, copy.enable, nullptr);
    // The order of this table is free, since PasteSpecial picks the kind by number.
    const struct {
        CommandNumber id;
        const char* name;
        EnableCallback enable;
    } pastes[] = {{336, "pasteAsSMILES", EnableIfTextPasteable},
                  {337, "pasteAsStructureToName", EnableIfNameToStructurePasteable},
                  {338, "pasteAsInChi", EnableIfTextPasteable},
                  {343, "pasteAsZvxml", EnableIfTextPasteable},
                  {344, "pasteAsMol", EnableIfTextPasteable},
                  {339, "pasteAsSequence", EnableIfBiopolymerPasteable},
                  {340, "pasteAsPeptide", EnableIfBiopolymerPasteable},
                  {341, "pasteAsDNA", EnableIfBiopolymerPasteable},
                  {342, "pasteAsRNA", EnableIfBiopolymerPasteable}};
    for (const auto& paste : pastes)
        new OSErrCommandHandlerDocCmd(paste.id, paste.name, PasteSpecial, paste.enable, nullptr);
}
