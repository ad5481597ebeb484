/*
 * Carries clipboard content and drawing settings into a document. CanPasteClipBoard answers
 * whether the clipboard holds something usable, PasteClipBoard does the paste as one undo step,
 * and SetDocSetting decides by the preference whether incoming settings replace the document's
 * own.
 */
#include "DocumentPaste.h"

#include "CwPrint.h"
#include "DeferralGuards.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentPrint.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "WatchCursorTimer.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvToolService.h"

#include "compatCarbonTypes.h"

#include <cmath>
#include <vector>

namespace {

// Texts and colours must match exactly. Other kinds are compared as numbers with a tolerance, so
// 1.0002 equals 1.0 but 1.001 does not.
bool SameValue(const ZVVariant& a, const ZVVariant& b)
{
    if (a.GetKind() == kZVVariantText || a.GetKind() == kZVVariantColor)
        return a == b;
    return std::fabs(a.AsDouble() - b.AsDouble()) < 0.0004;
}

}  // namespace

// True means that the caller may go on, even where nothing was changed: the settings were equal,
// the preference is never, or the document is a template. False means that the settings were
// refused.
bool SetDocSetting(Document& document, const DocSettings& settings, const std::string& name, CwPrint* print,
                   int preference, const qk::RectTemplate<double>* margins)
{
    if (preference == kPasteNever || document.IsTemplate())
        return true;
    bool differs = false;
    for (const auto& [id, value] : settings.settings)
        if (!SameValue(value, document.GetDrawSetting(id))) {
            differs = true;
            break;
        }
    if (!differs)
        return true;
    if (preference == kPasteByUser) {
        const ZvSelection* all = document.AllObjects();
        // The user is asked only about an empty document. One that already holds objects keeps its
        // settings without a question.
        if (all && all->Count() != 0)
            return false;
        const std::string shown = name.empty() ? Rsrc_GetString(38) : name;
        document.SelectWindow();
        if (!ZvServices::Dialogs()->DoChangeSettingsDialog(CwDocument::SGetUserVisibleTitle(&document), shown,
                                                           Rsrc_GetStringFromList(6, 1)))
            return false;
    } else if (preference != kPasteAlways) {
        return false;
    }
    // Saved for undo before the settings are overwritten on the next line.
    document.SaveSettingsForUndo();
    document.Settings() = settings.settings;
    CopyPreferences(document, print, margins);
    document.ModifiedWindow();
    return true;
}

bool CanPasteClipBoard(const Document& document, bool textOnly)
{
    std::vector<std::uint32_t> flavours;
    if (ZvServices::FileTypes()->GetClipboardFlavours(flavours) != 0 || flavours.empty())
        return false;
    for (std::uint32_t flavour : flavours) {
        // Text is accepted whatever the arguments say.
        if (flavour == compat::FourCC("RTF ") || flavour == compat::FourCC("TEXT") || flavour == compat::FourCC("styl"))
            return true;
        // While a title is being edited, a text-only request passes over the drawing flavours, as
        // a title cannot take them.
        if (textOnly && document.IsEditingTitle())
            continue;
        for (const auto& drawing : {compat::FourCC("ZVIF"), compat::FourCC("PDF "), compat::FourCC("PICT"),
                                    compat::FourCC("STRU"), compat::FourCC("swsC"), compat::FourCC("swsD")})
            if (flavour == drawing)
                return true;
    }
    return false;
}

bool PasteClipBoard(Page& page, int preference, const qk::PointTemplate3D<double>* point)
{
    Document* document = page.GetDocument();
    if (!document)
        return false;
    WatchCursorTimer watch(1);
    // Closes the step before this one, so that undoing the paste does not take earlier edits with
    // it.
    ZvServices::Selection()->EndRecordUndo(*document);
    document->NothingLassoed();
    document->SetUndoLabel(212);
    // Emptied first, because whatever is in this set afterwards is taken to be the pasted content
    // when it is measured, moved and lassoed.
    document->NewObjects().clear();
    bool pasted = false;
    {
        UpdateDeferral deferred;
        pasted = ZvServices::FileTypes()->PasteFromClipboard(page, preference);
        // An image is tried only after the ordinary paste has found nothing.
        if (!pasted)
            pasted = ZvServices::FileTypes()->PasteImage(page, preference, true, 0);
    }
    if (!pasted) {
        if (preference == kPasteByUser)
            ErrCheck(0, -102, document);
        // Nothing was added, so the undo step begun above is dropped.
        ZvServices::Selection()->CancelSavedUndo(*document);
        return false;
    }
    const auto bounds = [&]() {
        qk::RectTemplate<double> r{};
        bool first = true;
        for (ZVObject* object : document->NewObjects()) {
            const qk::RectTemplate<double> b = object->GetBounds();
            if (first) {
                r = b;
                first = false;
            } else {
                r = {std::min(r.top, b.top), std::min(r.left, b.left), std::max(r.bottom, b.bottom),
                     std::max(r.right, b.right)};
            }
        }
        return r;
    };
    if (point) {
        const qk::RectTemplate<double> r = bounds();
        // Marks the place before the move. The new place is marked further down, where the bounds
        // are measured again.
        page.ModifiedRect(r);
        // Moves by the distance from the centre to the point: bounds from 10 to 30 across have
        // their centre at 20, so a point at x 50 gives a shift of 30.
        ZvServices::Tools()->MoveStructure(document->NewObjects(), point->x - (r.left + r.right) / 2,
                                           point->y - (r.top + r.bottom) / 2, true);
    }
    ZvServices::Selection()->LassoNewObjects(*document);
    page.ModifiedRect(bounds());
    ZvServices::Selection()->EndRecordUndo(*document);
    return true;
}

std::vector<ScrapTextStyle> ConvertToScrapTextStyle(compat::Handle handle)
{
    return StScrpHandleToScrapTextStyleVector(handle);
}
