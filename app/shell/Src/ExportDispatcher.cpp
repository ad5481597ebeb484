/*
 * Turns a selection into the bytes of a requested file type and writes them to a stream. ConvertTo
 * picks the route: bitmap and EPS types go to their own writers, PDF and SVG to PDFTo and SVGTo,
 * and the text types through an exchange tree that TreeText renders. Status 0 means done, -50
 * means no writer, no stream or no result, and other values come from the writers or from
 * AppStringErr. Preferences are shared state here: the bitmap route reads default resolutions from
 * them, and the EPS route changes one and puts it back.
 */
#include "ExportDispatcher.h"
#include "PDFExtender.h"
#include "PDFGeneration.h"
#include "RasterExport.h"
#include "SVGConverter.h"
#include "TiffExport.h"

#include "CwDocument.h"
#include "Document.h"
#include "SDFilePages.h"
#include "SaveSpecifiedType.h"
#include "ZVXWriter.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "RxnScheme.h"
#include "SaveAndRestoreScale.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "XMLDataSink.h"
#include "ZVXDocument.h"
#include "ZVXMLNames.h"
#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffMDLSketch.h"
#include "ffReadCML.h"
#include "ffReadGeneric.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"
#include "ffZvt.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

constexpr std::int16_t kNotHandled = -50;
constexpr std::int16_t kExportUserCanceled = -128;
constexpr std::int16_t kNoReaction = 561;  // alert string: nothing to write as a reaction
constexpr short kSeveralReactionsCaution = 565;
constexpr short kExportCautionAlert = 2;

// The types whose text is built from the selection's exchange tree.
constexpr FinderFileType kTreeTextTypes[] = {
    FileTypeCode("ZvxM"), FileTypeCode("CML "), FileTypeCode("InCh"), FileTypeCode("InCK"), FileTypeCode("SMI~"),
    FileTypeCode("SLN~"), FileTypeCode("TEXT"), FileTypeCode("ZvCt"), FileTypeCode("cSmd"), FileTypeCode("msiM"),
    FileTypeCode("mMOL"), FileTypeCode("m300"), FileTypeCode("MDL~"), FileTypeCode("mRXN"), FileTypeCode("r300"),
    FileTypeCode("mTGF"), FileTypeCode("mSKC"),
};
constexpr std::int16_t kNotAvailableMessage = 960;

// Gate for TreeText, whose last branch takes whatever it does not name as a molfile. A type added
// to the table without a branch of its own there would come out as a molfile.
bool IsTreeTextType(FinderFileType type)
{
    return std::find(std::begin(kTreeTextTypes), std::end(kTreeTextTypes), type) != std::end(kTreeTextTypes);
}

// A reaction of several schemes or steps goes into one file only when the user agrees; scripted
// requests are never asked.
bool MayWriteReaction(const ZvSelection& selection)
{
    if (gInHighLevelEvent != 0)
        return true;
    const auto schemes = ZvServices::Reactions()->GetReactionSchemes(selection);
    // Two schemes ask, and so does one scheme of two steps; one scheme of one step or no scheme at
    // all does not. The size test guards front(), which must not be called on an empty list.
    const bool several = schemes.size() > 1 || (schemes.size() == 1 && schemes.front()->steps.size() >= 2);
    if (!several)
        return true;
    const std::string none[4];
    // Only answer 1 counts as consent. TreeText turns any other answer into -128.
    return ZvServices::Platform()->StringAlert(kExportCautionAlert, kSeveralReactionsCaution, nullptr, none) == 1;
}

// The text of a tree type; a status other than 0 means nothing is to be written.
std::int16_t TreeText(FinderFileType type, const ZvSelection& selection, const ZVXObject* tree, long flags,
                      std::string& text)
{
    const EOLIndex eol = TextEOL();
    if (type == FileTypeCode("ZvxM")) {
        std::ostringstream out;
        XMLDataSink sink(out, eol);
        // The tree must be set by now: callers come here only after WriteZVX has returned 0.
        ZVXMLWriteDocument(sink, *tree);
        text = out.str();
    } else if (type == FileTypeCode("CML ")) {
        text = CMLFile(tree).str(eol);
    } else if (type == FileTypeCode("InCh")) {
        text = GetInChI(tree);
    } else if (type == FileTypeCode("InCK")) {
        text = GetInChIKey(tree);
    } else if (type == FileTypeCode("SMI~")) {
        text = LineNotationMol(tree).AsSMILES(false, nullptr);
    } else if (type == FileTypeCode("SLN~")) {
        text = LineNotationMol(tree).AsSLN();
    } else if (type == FileTypeCode("TEXT") || type == FileTypeCode("ZvCt")) {
        text = GenericMol(tree).AsConnTab(eol);
    } else if (type == FileTypeCode("cSmd")) {
        text = GenericMol(tree).AsSMD(nullptr, eol);
    } else if (type == FileTypeCode("msiM")) {
        text = GenericMol(tree).AsChemNote(eol);
    } else if (type == FileTypeCode("mTGF")) {
        text = MDLSketchFile(tree).str(kMDLSketchTGF, eol);
    } else if (type == FileTypeCode("mSKC")) {
        text = MDLSketchFile(tree).str(kMDLSketchBigEndian);
    } else if (type == FileTypeCode("mRXN") || type == FileTypeCode("r300")) {
        // The question comes before the reaction is built, so a refusal leaves the text untouched.
        if (!MayWriteReaction(selection))
            return kExportUserCanceled;
        MDLRxnFile reaction(tree);
        // One filled side is enough: reactants without products are still written, and only a
        // reaction with both sides empty gives 561.
        if (reaction.reactants.empty() && reaction.products.empty())
            return kNoReaction;
        if (type == FileTypeCode("r300"))
            reaction.SetVersion(kMDLVersionV3000);
        reaction.lineEnding = eol;
        text = reaction.str(false);
    } else {
        // Reached by "mMOL", "m300" and "MDL~". The version and both options have to be set before
        // str(), which makes the text from the object's state.
        MDLMolFile molfile(tree);
        if (type == FileTypeCode("m300"))
            molfile.SetVersion(kMDLVersionV3000);
        if ((flags & kExportCollapseZwitterions) != 0)
            molfile.CollapseZwitterions();
        if ((flags & kExportNoSGroups) != 0)
            molfile.sgroups.clear();
        molfile.lineEnding = eol;
        text = molfile.str(0x5F);
    }
    return 0;
}

// The selection as PDF; with the document embedded, its ZVXML rides in the PDF's metadata.
std::int16_t PDFTo(const ZvSelection& selection, std::ostream* out, long flags)
{
    if (out == nullptr)
        return kNotHandled;
    compat::CFRef<compat::CFDataRef> made(GetPDF(selection, (flags & kExportNoBackground) != 0,
                                                 (flags & kExportSilent) != 0, (flags & kExportPaginate) != 0, 20));
    if (!made)
        return kNotHandled;
    std::string pdf(compat::CFDataGetBytes(made.get()));
    // Any failure in this block returns before the write at the end, so a PDF lacking the document
    // it was asked to carry is not written.
    if (flags & kExportEmbedDocument) {
        std::string xml;
        try {
            std::unique_ptr<ZVXDocument> tree;
            if (const std::int16_t status = WriteZVX(selection, tree, kZVXWriteSelection); status != 0)
                return status;
            if (const std::int16_t status = TreeText(FileTypeCode("ZvxM"), selection, tree.get(), flags, xml);
                status != 0)
                return status;
        } catch (const std::exception& error) {
            return AppStringErr(error.what());
        }
        pdf = ExtendPDFWithXMLData(pdf, xml, kPDFVendorID);
    }
    out->write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    return 0;
}

// Puts an integer preference back.
class IntegerPreferenceRestore {
public:
    // Reads the value on construction, so the object has to exist before the preference is
    // changed.
    explicit IntegerPreferenceRestore(const char* key)
        : m_key(key)
        , m_value(ZvServices::Preferences()->GetPrefInteger(key))
    {
    }
    // Runs on each way out of the scope, an exception included, and writes the old value back even
    // if nothing changed it.
    ~IntegerPreferenceRestore() { ZvServices::Preferences()->SetPrefInteger(m_key, m_value); }
    // A copy would write the old value back a second time, at its own end of life.
    IntegerPreferenceRestore(const IntegerPreferenceRestore&) = delete;
    IntegerPreferenceRestore& operator=(const IntegerPreferenceRestore&) = delete;

private:
    // Held as a pointer and not copied, so the string has to outlive the object. EPSTo passes a
    // literal.
    const char* m_key;
    int m_value;
};

// The bitmap formats; -50 for any other type.
std::int16_t RasterTo(FinderFileType type, const ZvSelection& selection, std::ostream* out, double resolution)
{
    auto& preferences = ZvServices::Preferences();
    if (type == FileTypeCode("GIFf") || type == FileTypeCode("BMP ") || type == FileTypeCode("JPEG")) {
        // These three writers take a scale relative to 72 dpi: a resolution of 144 gives 0.5 and
        // 300 gives 0.24. A resolution of 0 means none was asked for and gives the screen scale,
        // which also avoids dividing by zero.
        const double scale = resolution != 0 ? 72 / resolution : kScreenScale;
        if (type == FileTypeCode("GIFf"))
            return SaveGIF(selection, out, scale);
        return type == FileTypeCode("BMP ") ? SaveBMP(selection, out, scale) : SaveJPEG(selection, out, scale);
    }
    // PNG and TIFF take the resolution itself, not a scale, and fall back on their own preference
    // when it is 0.
    if (type == FileTypeCode("PNGf"))
        return SavePNG(selection, out, resolution != 0 ? resolution : preferences->GetPrefInteger("pngResolution"));
    if (type == FileTypeCode("TIFF")) {
        const double dpi = resolution != 0 ? resolution : preferences->GetPrefInteger("tiffResolution");
        const int color = preferences->GetPrefInteger("tiffColor");
        // The || binds before the ?:, so color settings 2 and 4 both go to SaveTIFFOSX and all
        // others to SaveTIFF.
        return color == 4 || color == 2 ? SaveTIFFOSX(selection, out, dpi) : SaveTIFF(selection, out, dpi);
    }
    return kNotHandled;
}

// Has to name the same types as RasterTo. A type listed only here would end with -50 there and not
// reach the later branches of ConvertTo.
bool IsRasterType(FinderFileType type)
{
    return type == FileTypeCode("GIFf") || type == FileTypeCode("BMP ") || type == FileTypeCode("JPEG") ||
        type == FileTypeCode("PNGf") || type == FileTypeCode("TIFF");
}

std::int16_t EPSTo(FinderFileType type, const ZvSelection& selection, std::ostream* out, long flags, double r1,
                   double r2)
{
    // Has to come before SetPrefInteger below. Its destructor puts the old value back after
    // SaveEPSFStream has finished with the new one.
    const IntegerPreferenceRestore resolution("epsResolution");
    // The second resolution wins when it is given: 300 and 600 give 600, 300 and 0 give 300.
    const double r = r2 != 0 ? r2 : r1;
    // NaN and infinity are left out and large values are clamped, because casting a double outside
    // the range of int is undefined. The cast drops the fraction, so 299.9 becomes 299. With both
    // resolutions 0 the stored preference applies.
    if (r != 0 && std::isfinite(r))
        ZvServices::Preferences()->SetPrefInteger("epsResolution", static_cast<int>(std::clamp(r, -1e9, 1e9)));
    return SaveEPSFStream(selection, out, type, (flags & kExportNoBackground) != 0, (flags & kExportSilent) != 0);
}

// The converter's SVG of the selection's ZVXML; its failure reaches the user in its words.
std::int16_t SVGTo(const ZvSelection& selection, std::ostream* out, long flags)
{
    if (out == nullptr)
        return kNotHandled;
    std::string svg;
    try {
        std::unique_ptr<ZVXDocument> tree;
        if (const std::int16_t status = WriteZVX(selection, tree, kZVXWriteSelection); status != 0)
            return status;
        std::string zvxml;
        if (const std::int16_t status = TreeText(FileTypeCode("ZvxM"), selection, tree.get(), flags, zvxml);
            status != 0)
            return status;
        svg = ConvertZVXMLToSVG(zvxml);
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    }
    out->write(svg.data(), static_cast<std::streamsize>(svg.size()));
    return 0;
}

}  // namespace

// Bitmap types use r1 alone, EPS uses both resolutions and the other types use neither. The bitmap
// and EPS writers are handed the stream as it comes, null included, while the later branches check
// it themselves.
std::int16_t ConvertTo(FinderFileType type, const ZvSelection& selection, std::ostream* out, long flags, double r1,
                       double r2)
{
    // Whatever a writer does to the page's scale is undone.
    const SaveAndRestoreScale scale(selection.GetPage());
    if (IsRasterType(type))
        return RasterTo(type, selection, out, r1);
    if (IsEPSType(type))
        return EPSTo(type, selection, out, flags, r1, r2);
    // Naming structures is not part of this build; SVG only where the switch offers it.
    if (type == FileTypeCode("nAme") || (type == FileTypeCode("SVG ") && !IsSVGSavingAvailable()))
        return AppStringErr(Rsrc_GetString(kNotAvailableMessage));
    // Reached only when IsSVGSavingAvailable() allows it, since the test above has already
    // answered the other case.
    if (type == FileTypeCode("SVG "))
        return SVGTo(selection, out, flags);
    // The program's own documents and their stationery, binary or text type alike.
    if (type == FileTypeCode("ZVTS") || type == FileTypeCode("ZVTT") || type == FileTypeCode("sVTS") ||
        type == FileTypeCode("sVTT"))
        return out != nullptr ? WriteZVX(selection, *out, kZVXWriteDocument) : kNotHandled;
    if (type == FileTypeCode("PDF "))
        return PDFTo(selection, out, flags);
    // An SD file is made from the selection itself and not from the exchange tree, so this type
    // has a branch here and no entry in kTreeTextTypes.
    if (type == FileTypeCode("mSDF")) {
        if (out == nullptr)
            return kNotHandled;
        const std::string text = WriteSDFile(selection);
        out->write(text.data(), static_cast<std::streamsize>(text.size()));
        return 0;
    }
    // "ZT35" needs the tree too, but one of the document instead of the selection, and it has its
    // own writer. That is why it passes the gate without being a tree text type.
    const bool legacy = type == FileTypeCode("ZT35");
    if ((!legacy && !IsTreeTextType(type)) || out == nullptr)
        return kNotHandled;
    // The text is complete before any of it reaches the stream, so a writer that fails leaves
    // the stream untouched.
    std::string text;
    try {
        std::unique_ptr<ZVXDocument> tree;
        if (const std::int16_t status = WriteZVX(selection, tree, legacy ? kZVXWriteDocument : kZVXWriteSelection);
            status != 0)
            return status;
        if (legacy) {
            ZvtDoc document(tree.get());
            // The signature has to be in place before str() builds the text.
            document.signature = selection.ZvtSignature();
            text = document.str();
            out->write(text.data(), static_cast<std::streamsize>(text.size()));
            return 0;
        }
        // A refused or empty reaction comes back here as -128 or 561, before anything is written.
        if (const std::int16_t status = TreeText(type, selection, tree.get(), flags, text); status != 0)
            return status;
    } catch (const std::exception& error) {
        // A format's refusal (too many atoms for it, say) reaches the user in its own words.
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return kNotHandled;
    }
    ZvServices::Platform()->TickStatusBar(0);
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    return 0;
}

void SaveEPSFStreamImpl(const ZvSelection&, std::ostream* out, FinderFileType, std::int16_t& status,
                        const std::string& text, const qk::RectTemplate<double>&, const qk::RectTemplate<double>&)
{
    // With nothing to write, the status stays as the caller set it.
    if (out == nullptr || text.empty())
        return;
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    // An earlier error is kept; a failed write is reported only while the status is still 0.
    if (!*out && status == 0)
        status = -36;  // I/O error
}

// The preview picture of 'EPSP' files lives in a resource fork, which files here do not have:
// every type is written without one.
void SaveEPSFRectImpl(Page&, CwFile*, FinderFileType, const qk::RectTemplate<double>&, std::int16_t&,
                      const ZvSelection&)
{
}

void SaveSpecifiedTypeImpl(const ZvSelection&, FinderFileType type, CwFile* file, int, double, double, bool copy,
                           Document* document)
{
    if ((type != kTypeEPSF && type != kTypeEPSP) || file == nullptr)
        return;
    // Both EPS types are marked as plain EPS, since no preview is written for either.
    file->type = kTypeEPSF;
    // Saving a copy leaves the document tied to the file it had.
    if (copy || document == nullptr)
        return;
    // Gets the type that was asked for, so after an "EPSP" request the file says kTypeEPSF while
    // this call still says kTypeEPSP.
    AdoptSavedFile(*document, *file, type);
}
