/*
 * Moves drawings in and out of the plugin as text in numbered formats, and answers mass, weight,
 * formula and analysis queries on a selection. A format number is looked up in one table for both
 * directions; output goes through the file type service, input through PasteFrom with undo
 * disabled. The chemistry queries share a gate that must pass before the selection's analyzer is
 * consulted.
 */
#include "PluginData.h"
#include "PluginFitting.h"

#include "ZVPlugin.h"

#include "Document.h"
#include "ErrorReporting.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "PasteFrom.h"
#include "UndoCommand.h"
#include "VersionInfo.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkBase64.h"

#include <cctype>
#include <cwctype>
#include <sstream>

namespace {

constexpr const char* kPluginVersion = "14.0.0.117";

// What a format number stands for: the type written and the type read (0: nothing).
struct FormatTypes {
    long format;
    FinderFileType written;
    FinderFileType read;
};
// The two directions may differ: 1 writes a reaction type but reads a molecule type, 9 and 10 can
// only be written, and 3 and 4 do neither.
constexpr FormatTypes kFormats[] = {
    {0, FileTypeCode("ZVTS"), FileTypeCode("ZVTS")},
    {1, FileTypeCode("mRXN"), FileTypeCode("mMOL")},
    {2, FileTypeCode("SMI~"), FileTypeCode("SMI~")},
    {3, 0, 0},
    {4, 0, 0},
    {5, FileTypeCode("ZvxM"), FileTypeCode("ZvxM")},
    {6, FileTypeCode("nAme"), FileTypeCode("nAme")},
    {7, FileTypeCode("CML "), FileTypeCode("CML ")},
    {8, FileTypeCode("InCh"), FileTypeCode("InCh")},
    {9, FileTypeCode("PNGf"), 0},
    {10, FileTypeCode("GIFf"), 0},
    {11, FileTypeCode("m300"), FileTypeCode("m300")},
};
// Any other number writes as 1 does and reads nothing.
constexpr FormatTypes kOtherFormat = {-2, FileTypeCode("mRXN"), 0};

// Never fails: 42, for example, falls through to the row that writes mRXN and reads nothing.
const FormatTypes& TypesOf(long format)
{
    for (const FormatTypes& row : kFormats)
        if (row.format == format)
            return row;
    return kOtherFormat;
}

// These outputs are wrapped in base64 before they are returned as text. On input only 0 matters,
// since 9 and 10 have no read type.
bool IsBase64Format(long format) { return format == 0 || format == 9 || format == 10; }

// The gate of the chemistry answers: a shown document and at least one atom.
bool PassesGate(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    if (!document || !Plugin_GetPlugin(document))
        return false;
    if (selection.RefreshCachedAtoms().empty())
        return false;
    // Editing is ended only once the other checks have passed, so a refused query leaves it alone.
    page->EndEditing();
    return true;
}

qk::qkFormulaProperties& Analyzer(const ZvSelection& selection)
{
    // The analyzer is the selection's cache: asking it fills it.
    return const_cast<MoleculeAnalyzer&>(selection.GetAnalyzer());
}

bool IsAlphanumeric(unsigned char c)
{
    // Bytes from 128 up are tested as wide characters of the same value, where the answer depends
    // on the locale.
    return c < 128 ? std::isalnum(c) != 0 : std::iswalnum(static_cast<wint_t>(c)) != 0;
}

}  // namespace

std::string PluginVersionText() { return VersionInfo::SCreate()->GetProgramNameA() + " " + kPluginVersion; }

std::string Plugin_GetData(Document* document, long format)
{
    // The version request is answered before the document check, so it works with a null document.
    if (format == -1)
        return PluginVersionText();
    if (!document)
        return {};
    ZvAllObjects* all = document->AllObjects();
    if (!all)
        return {};
    // Format 0 needs any object at all, the others at least one atom; a drawing holding only a
    // caption therefore yields data for 0 and an empty string for 1.
    if (format == 0 ? all->GetObjects().empty() : all->RefreshCachedAtoms().empty())
        return {};
    ZvServices::TextObjects()->EndDocumentEditing(*document);
    std::ostringstream out;
    std::int16_t status = 0;
    const FinderFileType type = TypesOf(format).written;
    if (type == FileTypeCode("mRXN")) {
        if (ZvServices::FileTypes()->ConvertTo(type, *all, &out, 0, 0.0, 0.0) != 0) {
            // A nonzero status means the reaction writer failed. Whatever it wrote is discarded
            // before the molecule writer tries, and only the second status is kept.
            out.str({});
            status = ZvServices::FileTypes()->ConvertTo(FileTypeCode("mMOL"), *all, &out, 0, 0.0, 0.0);
        }
    } else if (type != 0) {
        // Format 0 writes the main page's objects, the rest the document-wide set. The cast gives
        // both branches a common type.
        const ZvSelection& chosen =
            format == 0 ? static_cast<const ZvSelection&>(document->GetMainPage()->AllObjects()) : *all;
        status = ZvServices::FileTypes()->ConvertTo(type, chosen, &out, 0, 0.0, 0.0);
    }
    std::string text = out.str();
    if (!text.empty() && IsBase64Format(format)) {
        char* encoded = nullptr;
        const long length = qkBase64Encode_Ext(text.data(), static_cast<long>(text.size()), encoded, 0);
        text.assign(encoded, static_cast<std::size_t>(length));
        delete[] encoded;
    }
    // An error is reported only if nothing was produced. Formats without a written type leave
    // status at 0 and so return empty silently.
    if (text.empty() && status != 0)
        ReportError(0, status, nullptr);
    return text;
}

// Replaces the whole content. The page is emptied even when the format cannot be read, so passing
// 9 leaves a blank document.
void Plugin_PutData(Document* document, long format, const char* data, long length)
{
    if (!document)
        return;
    {
        const UndoDisabler noUndo(document);
        if (Page* page = document->GetMainPage())
            page->KillAllObjects();
        document->NewObjects().clear();
        if (const FinderFileType type = TypesOf(format).read; type != 0)
            Plugin_PutData(document, type, data, length, format == 0, 0);
    }
    // Runs after the load so that the replacement does not count as an unsaved change.
    document->ClearModified();
}

// Adds to what the page already holds; clearing is left to the overload above.
void Plugin_PutData(Document* document, FinderFileType type, const char* data, long length, bool isBase64,
                    int preference)
{
    if (!document || !GetPluginList() || !Plugin_GetPlugin(document))
        return;
    const UndoDisabler noUndo(document);
    std::string text;
    if (isBase64) {
        char* decoded = nullptr;
        // A decode that yields nothing leaves text empty, and the paste still goes ahead with it.
        if (const long size = qkBase64Decode(data, length, decoded); size > 0) {
            text.assign(decoded, static_cast<std::size_t>(size));
            delete[] decoded;
        }
    } else if (data && length > 0) {
        text.assign(data, static_cast<std::size_t>(length));
    }
    if (Page* page = document->GetMainPage())
        PasteFrom(page, text, "<put_data>", type, false, preference, nullptr, false);
    // Preferences 2 and 3 leave the pasted objects uncentred.
    if (preference != 2 && preference != 3)
        CenterObjectsForPlugin(document, false, 0);
    document->NewObjects().clear();
    if (ZvAllObjects* all = document->AllObjects())
        all->ValidateAllObjects();
}

// 0.0 is also the answer when the gate refuses the selection.
double Plugin_GetExactMass(const ZvSelection& selection)
{
    return PassesGate(selection) ? Analyzer(selection).GetExactMass().GetValue() : 0.0;
}

double Plugin_GetMolWeight(const ZvSelection& selection)
{
    return PassesGate(selection) ? Analyzer(selection).GetMolWeight().GetValue() : 0.0;
}

// Puts a space before a superscript run that directly follows a letter or digit, so an isotope
// number does not merge with the preceding count. C513CH12 with 13 raised becomes C5 13CH12.
std::string SpaceFormula(const std::string& formula, const std::vector<unsigned char>& styles)
{
    std::string text = formula;
    // Superscript means bit 64 set and bit 32 clear; characters beyond the end of styles count as
    // plain.
    const auto superscript = [&styles](std::size_t i) { return i < styles.size() && (styles[i] & 96) == 64; };
    // Walking backwards keeps the indexes still to be tested aligned with styles, because each
    // insertion shifts only the text behind it.
    for (std::size_t p = text.size() > 0 ? text.size() - 1 : 0; p >= 1; --p) {
        if (superscript(p) && !superscript(p - 1) && IsAlphanumeric(static_cast<unsigned char>(text[p])) &&
            IsAlphanumeric(static_cast<unsigned char>(text[p - 1])))
            text.insert(p, 1, ' ');
    }
    return text;
}

// When the gate refuses, text is left untouched; an empty formula also returns false but
// overwrites it.
bool Plugin_GetFormula(const ZvSelection& selection, std::string& text)
{
    if (!PassesGate(selection))
        return false;
    std::vector<unsigned char> styles;
    const std::string formula = Analyzer(selection).GetFormula(&styles);
    text = SpaceFormula(formula, styles);
    return !text.empty();
}

bool Plugin_GetAnalysis(const ZvSelection& selection, std::string& text)
{
    if (!PassesGate(selection))
        return false;
    text = Analyzer(selection).GetAnalysis();
    return !text.empty();
}
