/*
 * Switches view and drawing options on and off from menu commands and reports their state back for
 * the menu marks. Each toggle writes the new value to the preferences, and some also keep it in
 * the document or in a global that other code reads, then repaint what the change touches.
 * RegisterViewToggleCommands ties each toggle to its enabling rule and to the function that tells
 * whether its item is checked.
 */
#include "ViewToggles.h"

#include "AppGlobals.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "InputPolling.h"
#include "Page.h"
#include "StructureCleanUp.h"
#include "ToolState.h"
#include "ZvPreferenceService.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

namespace {

constexpr std::int16_t kOptionKeyCode = 11;
constexpr std::int16_t kCommandKeyCode = 17;
constexpr std::int16_t kShiftKeyCode = 19;

// Returns the value after the change, so a caller can store or act on it without reading the
// preference again.
bool InvertPreference(const char* key)
{
    const bool on = !ZvServices::Preferences()->GetPrefBool(key);
    ZvServices::Preferences()->SetPrefBool(key, on);
    return on;
}

EnableStatus EnableIfDocOpen(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfDocOpen(visitor); }

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

// The enable status passes through untouched; only the mark depends on the option, 2 for on and 0
// for off.
SelectionResult Checked(EnableStatus status, bool on) { return {status, static_cast<SelectionStatus>(on ? 2 : 0)}; }

}  // namespace

void ToggleRulers(Document* document)
{
    if (document == nullptr)
        return;
    // Called before the flag flips, so it runs only when the rulers are about to be hidden.
    if (document->ShowRulers())
        TrackRulers(*document, -1, -1);
    // The flag changes first because the preference, the redraw and the new size below are all to
    // follow the new state.
    document->SetShowRulers(!document->ShowRulers());
    ZvServices::Preferences()->SetPrefBool("showRulers", document->ShowRulers());
    if (CwPortBase* port = document->GetPort())
        port->RedrawDocumentFrameAndGrid();
    if (document->IsResponsibleForDrawingEnvironment()) {
        document->SetMySize();
        CwPortBase* none = nullptr;
        document->DoScrolling(none, nullptr, nullptr);
    }
}

void ToggleCrossHair(Document* document)
{
    if (document == nullptr)
        return;
    const qk::RectTemplate<long> pane = document->GetDrawingPaneRect();
    document->SetShowXHair(!document->ShowXHair());
    ZvServices::Preferences()->SetPrefBool("showXHair", document->ShowXHair());
    // The point has to be set before the cross hair is drawn below.
    if (document->ShowXHair())
        SetDefaultXHairPt(*document);
    CwPortBase* port = document->GetPort();
    // A document that draws its own environment paints the cross hair straight away, or repaints
    // the pane to remove it, and its offscreen copy is marked stale either way. Other documents
    // have the frame and grid redrawn.
    if (document->IsResponsibleForDrawingEnvironment()) {
        if (port != nullptr) {
            if (document->ShowXHair())
                ZvServices::View()->DrawXHair(*document, port, nullptr);
            else
                port->InvalRect(pane);
        }
        document->OffscreenInvalidate();
    } else if (port != nullptr) {
        port->RedrawDocumentFrameAndGrid();
    }
}

void DoFixedLen(const ZvSelection& selection)
{
    // With all three keys held, the command changes the lengths in the selection and leaves the
    // preference and its menu mark alone.
    if (KB_TestKeyDown(kShiftKeyCode) && KB_TestKeyDown(kOptionKeyCode) && KB_TestKeyDown(kCommandKeyCode)) {
        MakeRealFixedLengths(selection, 0.0);
        return;
    }
    // The global must always be set along with the preference: the menu mark is taken from the
    // global, not from the preference.
    gFixedLen = InvertPreference("fixedLength");
}

void DoFixedAng() { gFixedAng = InvertPreference("fixedAngle"); }

void DoShowChemicalWarnings()
{
    const bool shown = InvertPreference("showChemicalWarnings");
    // The preference is shared by all documents, so each visible document window is brought up to
    // date, not just the front one.
    for (Document* document : gDocumentList) {
        CwPortBase* port = document->GetPort();
        if (port == nullptr || port->GetKind() != kDocumentWindowKind || !CwDocument::SIsDocumentVisible(document))
            continue;
        // With errors on the second and third pages, the first is skipped, the second triggers one
        // repaint of the window, and the loop stops before the third.
        for (Page* page : document->GetPages()) {
            if (page == nullptr || page->GetAnalysisErrors().empty())
                continue;
            // Only the first page with errors: the warnings are drawn over the window as a whole.
            if (shown)
                DrawOtherStuff(*document, *port, true);
            else
                port->InvalRect(document->GetDrawingPaneRect());
            break;
        }
    }
}

void DoShowReactionInterpretation() { InvertPreference("showRxnInterpretation"); }

// With no visitor or no document the item is simply unchecked.
SelectionResult SelectIfShowingRulers(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    const Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    return Checked(status, document != nullptr && document->ShowRulers());
}

SelectionResult SelectIfShowingXHair(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    const Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    return Checked(status, document != nullptr && document->ShowXHair());
}

SelectionResult SelectIfUsingFixedLengthBonds(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Checked(status, gFixedLen);
}

SelectionResult SelectIfUsingFixedAngleBonds(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Checked(status, gFixedAng);
}

SelectionResult SelectIfShowingChemicalWarnings(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Checked(status, ZvServices::Preferences()->GetPrefBool("showChemicalWarnings"));
}

SelectionResult SelectIfShowingChemicalInterpretations(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Checked(status, ZvServices::Preferences()->GetPrefBool("showRxnInterpretation"));
}

void RegisterViewToggleCommands()
{
    // The handlers live for the program's life.
    static bool registered = false;
    // Without this guard a second call would create a second set of handlers for the same
    // commands.
    if (registered)
        return;
    registered = true;
    // The pointers from new are not kept here; marking a handler as owned is all that is done with
    // it after it is made.
    const auto own = [](CommandHandler* handler) { handler->SetOwned(true); };
    own(new VoidCommandHandlerDoc(kToggleRulersCommand, "toggleRulers", ToggleRulers, EnableIfDocOpen,
                                  SelectIfShowingRulers));
    own(new VoidCommandHandlerDoc(kToggleCrosshairsCommand, "toggleCrosshairs", ToggleCrossHair, EnableIfDocOpen,
                                  SelectIfShowingXHair));
    own(new VoidCommandHandlerWhichobj(kToggleFixedBondLengthsCommand, "toggleFixedBondLengths", DoFixedLen,
                                       EnableIfDocOpen, SelectIfUsingFixedLengthBonds));
    own(new VoidCommandHandlerVoid(kToggleFixedBondAnglesCommand, "toggleFixedBondAngles", DoFixedAng, EnableIfDocOpen,
                                   SelectIfUsingFixedAngleBonds));
    // The last two commands stay enabled with no document open: one walks the list of documents,
    // which may be empty, and the other only changes a preference.
    own(new VoidCommandHandlerVoid(kToggleChemicalWarningsCommand, "toggleChemicalWarnings", DoShowChemicalWarnings,
                                   EnableAlways, SelectIfShowingChemicalWarnings));
    own(new VoidCommandHandlerVoid(kToggleReactionInterpretationCommand, "toggleReactionInterpretation",
                                   DoShowReactionInterpretation, EnableAlways, SelectIfShowingChemicalInterpretations));
}
