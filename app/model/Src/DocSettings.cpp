/*
 * Builds the drawing settings of a document and applies them to its objects. A record starts from
 * built-in values, and a tree read from a stream or file is laid over them, so what the tree lacks
 * keeps its earlier value; older files are first converted to the exchange form and then take the
 * same route. Files are read again when their modification time differs from the one the caller
 * remembers. Document::ApplyParams then rescales, restyles and recolours, and its order matters
 * because later steps overwrite or depend on what earlier ones left.
 */
#include "DocSettings.h"

#include "AtomNumbering.h"
#include "Document.h"
#include "FontConversionTable.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVChemicalProperty.h"
#include "ZVObjectTag.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvStatusStyle.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include "CwFile.h"
#include "DocScale.h"
#include "ErrorReporting.h"
#include "SpecialFolders.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ffZvt.h"

#include <cmath>
#include <exception>
#include <istream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// These codes go back to callers in place of exceptions: one for a null argument, the other when a
// tree could not be made or a file is larger than is accepted.
constexpr std::int16_t kParamErr = -50;
constexpr std::int16_t kMemFullErr = -108;
// Alert strings of the file actions.
constexpr std::int16_t kOpenAction = 532;
constexpr std::int16_t kReadAction = 533;

// Half an inch.
constexpr double kDefaultMargin = 720;

// The chemical-property caption prefixes, from KelmiroName on.
constexpr const char* kPropertyPrefixes[] = {"",
                                             "Chemical Formula: ",
                                             "Exact Mass: ",
                                             "Molecular Weight: ",
                                             "m/z: ",
                                             "Elemental Analysis: ",
                                             "Boiling Point: ",
                                             "Melting Point: ",
                                             "Critical Temp: ",
                                             "Critical Pres: ",
                                             "Critical Vol: ",
                                             "Gibbs Energy: ",
                                             "Log P: ",
                                             "MR: ",
                                             "Henry's Law: ",
                                             "Heat of Form: ",
                                             "tPSA: ",
                                             "RUdeD: ",
                                             "CMR: ",
                                             "LogS: ",
                                             "pKa: "};
// Prefixes are matched to tags by position alone. This checks that the counts agree but not the
// order, so an inserted prefix must stand exactly where its tag does.
static_assert(std::size(kPropertyPrefixes) == kZVXProp_Kelmiro_Last - kZVXProp_Kelmiro_First + 1);

// A 16.16 coordinate in points as document units.
double Units(std::int32_t value) { return value * 20.0 / 65536.0; }

// Overwrites an existing entry, which is how a document's values replace the defaults stored
// before them.
void Put(DocSettings& settings, ZVXDatumID tag, const ZVVariant& value) { settings.settings[tag] = value; }

// A value the document does not carry leaves the record's own in place, so absent and zero stay
// different.
template <class T>
void PutIfCarried(DocSettings& settings, ZVXDatumID tag, const ZVXFlagged<T>& value)
{
    if (value.present)
        Put(settings, tag, ZVVariant(value.value));
}

// Takes the flag and the value apart, so that integer fields of other widths are stored as 32-bit
// integers.
void PutIntIfCarried(DocSettings& settings, ZVXDatumID tag, bool present, std::int32_t value)
{
    if (present)
        Put(settings, tag, ZVVariant(value));
}

// The style's font (translated), face and size, each when it is set.
void PutStyle(DocSettings& settings, const ZVXFlagged<ZVXFontStyle>& style, FontConversionTable& fonts,
              ZVXDatumID fontTag, ZVXDatumID faceTag, ZVXDatumID sizeTag)
{
    if (!style.present)
        return;
    // 0xFFFF marks a part of the style as not set, and for the size 0 does so too.
    if (style.value.font != 0xFFFF)
        Put(settings, fontTag, ZVVariant(std::int32_t(fonts.TranslateFont(static_cast<short>(style.value.font)))));
    if (style.value.face != 0xFFFF)
        Put(settings, faceTag, ZVVariant(std::int32_t(style.value.face)));
    // The file counts twentieths of a point: 200 gives 10 * kScreenScale, the same form as the
    // default label size.
    if (style.value.size != 0 && style.value.size != 0xFFFF)
        Put(settings, sizeTag, ZVVariant(style.value.size / 20.0 * kScreenScale));
}

// 0 (variable) and 1 (automatic) as they are, else the height in document units.
void PutLineHeight(DocSettings& settings, ZVXDatumID tag, const ZVXFlagged<std::int32_t>& height)
{
    if (!height.present)
        return;
    // Converting the two special values would lose them: 1 as a 16.16 number is about 0.0003 units
    // and would be cut to 0, turning automatic into variable. A real height of 14 points, 917504,
    // becomes 280.
    const std::int32_t v = height.value;
    Put(settings, tag, ZVVariant(v == 0 || v == 1 ? v : static_cast<std::int32_t>(Units(v))));
}

// The colour-table entry of an explicit index, else of the conventional one when the table has
// it; nothing when neither.
void PutColor(DocSettings& settings, ZVXDatumID tag, const ZVXColorTable& table, const ZVXFlagged<std::uint16_t>& index,
              std::size_t conventional)
{
    // The range test also covers an explicit index beyond the table, which falls back to the
    // conventional entry and does not read past the end.
    if (index.present && index.value < table.size())
        Put(settings, tag, ZVVariant(ZVColor(table[index.value])));
    else if (conventional < table.size())
        Put(settings, tag, ZVVariant(ZVColor(table[conventional])));
}

// A print record is usable when it has resolutions and, inside the margins, a printable area.
bool IsUsable(const CwPrint& print, const qk::RectTemplate<double>& margins)
{
    const double hRes = print.GetHRes();
    const double vRes = print.GetVRes();
    if (!(hRes > 0 && vRes > 0))
        return false;
    const qk::RectTemplate<double> paper = print.GetPaperRect();
    // Resolution turns the paper into 1440ths of an inch, the unit of the margins: 612 at 72 per
    // inch is 12240, and margins of 720 on both sides leave 10800.
    const double width = (paper.right - paper.left) * 1440 / hRes - margins.left - margins.right;
    const double height = (paper.bottom - paper.top) * 1440 / vRes - margins.top - margins.bottom;
    return width > 0 && height >= 0;
}

}  // namespace

namespace {

// The built-in values, which only the preference "autoLabels" changes.
std::map<ZVXDatumID, ZVVariant> MakeDefaultSettings(bool autoLabels)
{
    DocSettings s;
    Put(s, kZVXProp_LabelStyleFont, ZVVariant(21));
    Put(s, kZVXProp_LabelStyleSize, ZVVariant(10 * kScreenScale));
    Put(s, kZVXProp_LabelStyleFace, ZVVariant(96));
    Put(s, kZVXProp_CaptionStyleFont, ZVVariant(20));
    Put(s, kZVXProp_CaptionStyleSize, ZVVariant(12 * kScreenScale));
    Put(s, kZVXProp_CaptionStyleFace, ZVVariant(0));
    Put(s, kZVXProp_LineWidth, ZVVariant(20.0));
    Put(s, kZVXProp_BoldWidth, ZVVariant(80.0));
    Put(s, kZVXProp_BondLength, ZVVariant(600.0));
    // The spacing is held in two forms that agree at the start: 0.12 of the bond length of 600 is
    // the absolute 72 below. Type 0 selects the fraction and type 1 the absolute value.
    Put(s, kZVXProp_BondSpacing, ZVVariant(0.12));
    Put(s, kZVXProp_BondSpacingAbs, ZVVariant(72));
    Put(s, kZVXProp_BondSpacingType, ZVVariant(0));
    Put(s, kZVXProp_ChainAngle, ZVVariant(120));
    Put(s, kZVXProp_MarginWidth, ZVVariant(40.0));
    // 2.7 points as the editor has always stored it: one unit in the last place above 54.
    Put(s, kZVXProp_HashSpacing, ZVVariant(std::nextafter(54.0, 55.0)));
    Put(s, kZVXProp_FractionalWidths, ZVVariant(true));
    Put(s, kZVXProp_InterpretChemically, ZVVariant(true));
    // 6 is the value ApplyParams treats as the best position for each atom; the preference
    // replaces it with 5.
    Put(s, kZVXProp_LabelJustification, ZVVariant(autoLabels ? 5 : 6));
    Put(s, kZVXProp_CaptionJustification, ZVVariant(0));
    Put(s, kZVXProp_AminoAcidTermini, ZVVariant(1));
    Put(s, kZVXProp_ShowSequenceTermini, ZVVariant(true));
    Put(s, kZVXProp_ShowSequenceBonds, ZVVariant(true));
    Put(s, kZVXProp_ResidueWrapCount, ZVVariant(40));
    Put(s, kZVXProp_ResidueBlockCount, ZVVariant(10));
    Put(s, kZVXProp_ResidueZigZag, ZVVariant(true));
    Put(s, kZVXProp_NumberResidueBlocks, ZVVariant(false));
    Put(s, kZVXProp_LabelLineHeight, ZVVariant(0));
    Put(s, kZVXProp_CaptionLineHeight, ZVVariant(1));
    Put(s, kZVXProp_ShowAtomQuery, ZVVariant(true));
    Put(s, kZVXProp_ShowAtomStereo, ZVVariant(false));
    Put(s, kZVXProp_ShowAtomEnhancedStereo, ZVVariant(true));
    Put(s, kZVXProp_ShowAtomNumber, ZVVariant(false));
    Put(s, kZVXProp_ShowResidueID, ZVVariant(false));
    Put(s, kZVXProp_ShowBondQuery, ZVVariant(true));
    Put(s, kZVXProp_ShowBondRxn, ZVVariant(true));
    Put(s, kZVXProp_ShowBondStereo, ZVVariant(false));
    Put(s, kZVXProp_ShowTerminalCarbonLabels, ZVVariant(false));
    Put(s, kZVXProp_ShowNonTerminalCarbonLabels, ZVVariant(false));
    Put(s, kZVXProp_HideImplicitHydrogens, ZVVariant(false));
    // Walks the tags in step with the prefix list, so it relies on the property tags being
    // consecutive.
    std::uint16_t tag = kZVXProp_Kelmiro_First;
    for (const char* prefix : kPropertyPrefixes)
        Put(s, ZVXDatumID(tag++), ZVVariant(prefix));
    Put(s, kZVXProp_ChemicalPropertyIsActive, ZVVariant(true));
    Put(s, kZVXProp_BackgroundColor, ZVVariant(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF})));
    Put(s, kZVXProp_ForegroundColor, ZVVariant(ZVColor(RGBColor{0, 0, 0})));
    return std::move(s.settings);
}

}  // namespace

// Puts the built-in values back over whatever the record holds. Tags outside the built-in set
// survive in a record that was not empty, and the print record is released.
void SetDefaultSettings(DocSettings* record)
{
    DocSettings& s = *record;
    s.printRecord.reset();
    s.margins = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
    // Made once for each value of the preference: every read of a tree starts from them, and an SD
    // file reads one tree per record.
    static const std::map<ZVXDatumID, ZVVariant> kWithAutoLabels = MakeDefaultSettings(true);
    // Both maps are made on the first call, whichever one is needed. The preference itself is read
    // anew on each call, so a change takes effect without a restart.
    static const std::map<ZVXDatumID, ZVVariant> kWithoutAutoLabels = MakeDefaultSettings(false);
    const std::map<ZVXDatumID, ZVVariant>& defaults =
        ZvServices::Preferences()->GetPrefBool("autoLabels") ? kWithAutoLabels : kWithoutAutoLabels;
    // An empty record can take the whole map in one copy; otherwise the entries are written one by
    // one so that other tags are kept.
    if (s.settings.empty()) {
        s.settings = defaults;
        return;
    }
    for (const auto& [tag, value] : defaults)
        s.settings[tag] = value;
}

// Lays what the tree carries over the record, so callers that want defaults for the rest must set
// them first. The font table is handed over before the styles, and the margins are read before the
// print record, because each second step relies on the first.
void GetDocSettings(const ZVXDocument& document, DocSettings& s, FontConversionTable& fonts)
{
    const ZVXDrawingSettings& d = document.settings;

    PutColor(s, kZVXProp_ForegroundColor, document.colorTable, document.foregroundColor, 3);
    PutColor(s, kZVXProp_BackgroundColor, document.colorTable, document.backgroundColor, 2);

    // Must come before the two styles below, whose font numbers refer to this document's own table
    // and are translated through it.
    fonts.ReadFontList(document.fontTable);
    PutStyle(s, d.captionStyle, fonts, kZVXProp_CaptionStyleFont, kZVXProp_CaptionStyleFace, kZVXProp_CaptionStyleSize);
    PutStyle(s, d.labelStyle, fonts, kZVXProp_LabelStyleFont, kZVXProp_LabelStyleFace, kZVXProp_LabelStyleSize);

    if (d.chainAngle.present)
        Put(s, kZVXProp_ChainAngle, ZVVariant(d.chainAngle.value / 65536.0));

    // The absolute spacing wins when both are present, and the type is written along with it so
    // that the number and its meaning stay together. The file holds it negated: -235930 becomes
    // about 72 units, or 3.6 points.
    if (d.bondSpacingAbs.present) {
        Put(s, kZVXProp_BondSpacingAbs, ZVVariant(d.bondSpacingAbs.value * -20.0 / 65536.0));
        Put(s, kZVXProp_BondSpacingType, ZVVariant(1));
    } else if (d.bondSpacing.present) {
        // The file counts thousandths of the bond length, so 120 becomes 0.12.
        Put(s, kZVXProp_BondSpacing, ZVVariant(d.bondSpacing.value / 1000.0));
        Put(s, kZVXProp_BondSpacingType, ZVVariant(0));
    }

    // A length of 0 would make nothing drawable: the record keeps its own.
    for (const auto& [tag, value] :
         {std::pair{kZVXProp_BondLength, &d.bondLength}, std::pair{kZVXProp_BoldWidth, &d.boldWidth},
          std::pair{kZVXProp_LineWidth, &d.lineWidth}}) {
        // The test is on the converted number, so negative lengths are refused along with 0.
        // Margin width and hash spacing below have no such limit.
        if (value->present && Units(value->value) > 0)
            Put(s, tag, ZVVariant(Units(value->value)));
    }
    if (d.marginWidth.present)
        Put(s, kZVXProp_MarginWidth, ZVVariant(Units(d.marginWidth.value)));
    if (d.hashSpacing.present)
        Put(s, kZVXProp_HashSpacing, ZVVariant(Units(d.hashSpacing.value)));

    PutIfCarried(s, kZVXProp_FractionalWidths, d.fractionalWidths);
    PutIfCarried(s, kZVXProp_InterpretChemically, d.interpretChemically);
    PutIntIfCarried(s, kZVXProp_LabelJustification, d.labelJustification.present, d.labelJustification.value);
    PutIntIfCarried(s, kZVXProp_CaptionJustification, d.captionJustification.present, d.captionJustification.value);
    PutIntIfCarried(s, kZVXProp_AminoAcidTermini, d.aminoAcidTermini.present, d.aminoAcidTermini.value);
    PutIfCarried(s, kZVXProp_ShowSequenceTermini, d.showSequenceTermini);
    PutIfCarried(s, kZVXProp_ShowSequenceBonds, d.showSequenceBonds);
    PutIntIfCarried(s, kZVXProp_ResidueWrapCount, d.residueWrapCount.present, d.residueWrapCount.value);
    PutIntIfCarried(s, kZVXProp_ResidueBlockCount, d.residueBlockCount.present, d.residueBlockCount.value);
    PutIfCarried(s, kZVXProp_ResidueZigZag, d.residueZigZag);
    PutIfCarried(s, kZVXProp_NumberResidueBlocks, d.numberResidueBlocks);

    PutLineHeight(s, kZVXProp_CaptionLineHeight, d.captionLineHeight);
    PutLineHeight(s, kZVXProp_LabelLineHeight, d.labelLineHeight);

    PutIfCarried(s, kZVXProp_ShowAtomQuery, d.showAtomQuery);
    PutIfCarried(s, kZVXProp_ShowAtomStereo, d.showAtomStereo);
    PutIfCarried(s, kZVXProp_ShowAtomEnhancedStereo, d.showAtomEnhancedStereo);
    PutIfCarried(s, kZVXProp_ShowAtomNumber, d.showAtomNumber);
    PutIfCarried(s, kZVXProp_ShowResidueID, d.showResidueID);
    PutIfCarried(s, kZVXProp_ShowBondQuery, d.showBondQuery);
    PutIfCarried(s, kZVXProp_ShowBondRxn, d.showBondRxn);
    PutIfCarried(s, kZVXProp_ShowBondStereo, d.showBondStereo);
    PutIfCarried(s, kZVXProp_ShowTerminalCarbonLabels, d.showTerminalCarbonLabels);
    PutIfCarried(s, kZVXProp_ShowNonTerminalCarbonLabels, d.showNonTerminalCarbonLabels);
    PutIfCarried(s, kZVXProp_HideImplicitHydrogens, d.hideImplicitHydrogens);

    // Style runs are dropped: a prefix is plain text.
    for (const ZVXKelmiro& property : document.chemicalProperties)
        Put(s, ZVXDatumID(property.tag), ZVVariant(property.text.Text()));

    // Read before the print record, because the check further down measures the sheet inside these
    // margins.
    if (document.printMargins.present) {
        const ZVXRectangle& m = document.printMargins.value;
        s.margins = {Units(m.top), Units(m.left), Units(m.bottom), Units(m.right)};
    }

    if (document.printRecord.present) {
        // Bytes that describe no usable sheet (no resolution, no paper) give no record, where the
        // record's constructor would put the printer's defaults in their place.
        const auto& bytes = document.printRecord.value;
        PrintPageFormat format;
        PrintJobSettings job;
        if (CwPrint::ParseClassicRecord(bytes.data(), format, job))
            s.printRecord = std::make_unique<CwPrint>(bytes.data(), bytes.size());
        else
            s.printRecord.reset();
    }
    if (s.printRecord) {
        // The printer may adjust the sheet, so its usability is judged afterwards. The result is
        // not needed, as an adjusted record is as welcome as an unchanged one.
        s.printRecord->Validate();
        if (!IsUsable(*s.printRecord, s.margins))
            s.printRecord.reset();
    }
}

// Releases the print record and leaves the settings and margins alone. A null record is accepted,
// and a second call finds nothing left to do.
std::int16_t DisposeParams(DocSettings* settings)
{
    if (settings)
        settings->printRecord.reset();
    return 0;
}

std::int16_t ReadDocSettingsFromZVX(std::istream* stream, DocSettings& settings)
{
    try {
        ZVXistream source(*stream);
        // The record is first touched after the whole tree has been read, so a failure while
        // reading leaves it as it was.
        std::unique_ptr<ZVXDocument> document(ZVXReadDocFromStorage(source, true));
        if (!document)
            return kMemFullErr;
        std::unique_ptr<FontConversionTable> fonts = ZvServices::TextLayout()->MakeFontConversionTable();
        GetDocSettings(*document, settings, *fonts);
        return 0;
    } catch (std::int16_t status) {
        return status;
    } catch (const std::exception& failure) {
        return AppStringErr(failure.what());
    }
}

// Looks at the first four bytes to choose the reader. The stream has to be seekable, since it is
// put back to where it started before either reader begins.
std::int16_t GetParams(std::istream* stream, DocSettings* settings)
{
    if (!stream || !settings)
        return kParamErr;
    char head[4] = {};
    const std::streampos start = stream->tellg();
    stream->read(head, sizeof head);
    // A stream shorter than four bytes has failed by now, and seeking would fail with it until the
    // state is cleared. The unread part of head stays zero, so such a stream does not match the
    // mark.
    stream->clear();
    stream->seekg(start);
    if (std::string(head, sizeof head) == "VjZV")
        return ReadDocSettingsFromZVX(stream, *settings);
    try {
        // A legacy document: converted to a tree and written as binary exchange, which is then
        // read like any other.
        const ZvtDoc legacy(*stream);
        // The tree is owned from here on, so it is released on the early return below as well.
        std::unique_ptr<ZVXObject> tree(legacy.MakeDocument());
        auto* document = dynamic_cast<ZVXDocument*>(tree.get());
        if (!document)
            return kMemFullErr;
        std::stringstream bytes;
        ZVXostream sink(bytes);
        ZVXWriteDocToStorage(document, sink);
        // Frees the converted tree before the second reading builds another, so the two are not in
        // memory together.
        tree.reset();
        bytes.seekg(0);
        return ReadDocSettingsFromZVX(&bytes, *settings);
    } catch (const std::exception& failure) {
        return AppStringErr(failure.what());
    }
}

// Reads the whole file into memory and closes it before parsing, so the file is not held open
// while the tree is built. From a successful open onwards, the status runs through to the one
// Close.
std::int16_t GetParams(CwFile* file, DocSettings* settings)
{
    if (!file || !settings)
        return kParamErr;
    OSErr status = file->Open(compat::FourCC("ZVTD"));
    if (status != 0)
        return status;
    std::string bytes;
    std::int64_t size = 0;
    status = file->GetDataForkSize(&size);
    // Tested before the buffer is sized, so that a huge file cannot force a huge allocation.
    if (status == 0 && size > kMaxSettingsFileSize)
        status = AppFileErr(*file, kReadAction, kMemFullErr);
    if (status == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        status = file->ReadRaw(bytes);
    }
    file->Close();
    if (status != 0)
        return status;
    std::istringstream stream(bytes);
    return GetParams(&stream, settings);
}

// Refreshes a record from a settings file when the file has changed. The record and the remembered
// time belong together: when the times agree nothing is read, and the record is trusted to hold
// the earlier result. If the file cannot be located, both are left untouched.
std::int16_t GetSettingsFrom(std::int16_t stringId, DocSettings* settings, TimeRec* remembered)
{
    if (!settings || !remembered)
        return kParamErr;
    std::unique_ptr<CwFile> file;
    const OSErr found = InitZelvaneFolderFile(stringId, &file);
    // A file object may exist even though locating it failed, and then the error can name the
    // file; without one the bare code goes back.
    if (found != 0)
        return file ? AppFileErr(*file, kOpenAction, found) : found;

    const TimeRec unset(std::numeric_limits<double>::quiet_NaN());
    TimeRec modified;
    OSErr status = file->GetModTime(&modified);
    // Without a time the caller gets plain defaults, and the remembered time becomes unset so that
    // the next successful call reads the file.
    if (status != 0) {
        *remembered = unset;
        SetDefaultSettings(settings);
        return status;
    }
    // Not-a-number compares unequal to everything, so an unset time always reads.
    if (modified.GetAbsoluteTime() != remembered->GetAbsoluteTime()) {
        // Defaults go in first because reading overlays just what the file carries; without this,
        // values from an earlier reading would remain.
        SetDefaultSettings(settings);
        file->SetForWriting(false);
        status = GetParams(file.get(), settings);
        // Settings files never supply a print record.
        settings->printRecord.reset();
        // A failed reading may have changed part of the record, so it goes back to defaults. The
        // unset time makes the next call try again even if the file stays the same.
        if (status != 0) {
            *remembered = unset;
            SetDefaultSettings(settings);
            return status;
        }
    }
    *remembered = modified;
    return 0;
}

// Takes the document's margins and settings but no print record, so applying the result elsewhere
// leaves that document's page setup in place.
void GetSettingsFrom(const Document* document, DocSettings* settings)
{
    if (!document || !settings)
        return;
    settings->printRecord.reset();
    settings->margins = document->GetPrintMargins();
    settings->settings = document->Settings();
}

bool Document::SetDocSetting(const DocSettings& settings, const std::string& name, CwPrint* print, int preference,
                             const qk::RectTemplate<double>* rect)
{
    return ZvServices::View()->SetDocSetting(*this, settings, name, print, preference, rect);
}

// Mixes two faces by bits: those in keep come from the old face and the rest from the new one,
// after which the script bits may be restored. With keepScript a subscript run keeps its place
// when the formula face is applied: old 32, new 97 and keep 0 give 33. Without it the result is
// 97, because then just the full formula face, 96, is kept.
std::uint16_t FaceAfterApplying(std::uint16_t oldFace, std::uint16_t face, std::uint16_t keep, bool keepScript)
{
    constexpr std::uint16_t kScript = 96;  // subscript 32, superscript 64, both the formula face
    std::uint16_t result = static_cast<std::uint16_t>((oldFace & keep) | (face & ~keep));
    const std::uint16_t oldScript = oldFace & kScript;
    if (keepScript ? oldScript != 0 : oldScript == kScript)
        result = static_cast<std::uint16_t>((result & ~kScript) | oldScript);
    return result;
}

// Finds where a box starts along one axis after scaling, so that the free space before and after
// it keeps its proportion. A start of 100 and extent of 200 on a page of 1000, scaled by 2, gives
// 100 * 600 / 800 = 75: an eighth of the free space lies before the box both times. A box larger
// than the page reports that it does not fit.
RescaledAxis RescaleAxis(double start, double extent, double pageExtent, double factor)
{
    const double scaled = extent * factor;
    if (scaled > pageExtent)
        return {0, false};
    const double freeBefore = pageExtent - extent;
    // A box that already sticks out, or that filled the page, has no free space to share: it
    // scales from the origin.
    if (start < 0 || start + extent > pageExtent || !(freeBefore > 0))
        return {start * factor, true};
    return {start * (pageExtent - scaled) / freeBefore, true};
}

namespace {

// Undo labels of applying a record: the settings, and rescaling the objects.
constexpr std::int32_t kUndoApplySettings = 225;
constexpr std::int32_t kUndoRescale = 205;
constexpr std::int16_t kRescaleTooLarge = 671;
constexpr std::int32_t kBestJustification = 6;

// Value throws for a missing tag, so calls to it are preceded by this test.
bool Has(const DocSettings& record, ZVXDatumID tag) { return record.settings.count(tag) != 0; }
const ZVVariant& Value(const DocSettings& record, ZVXDatumID tag) { return record.settings.at(tag); }

// The chemical property whose text this is, among the selection's properties.
ZVChemicalProperty* PropertyShownBy(const ZvSelection& selection, const ZVText* text)
{
    // Matches by identity of the text object and not by its wording, so two captions with equal
    // text are told apart.
    for (ZVChemicalProperty* property : selection.RefreshCachedProperties()) {
        if (property->GetDisplay() == text)
            return property;
    }
    return nullptr;
}

// Such text is stored like a caption but takes the label style, which is why the callers below
// separate it from ordinary captions.
bool IsResidueText(const ZvSelection& selection, const ZVText* text)
{
    const ZVChemicalProperty* property = PropertyShownBy(selection, text);
    return property && property->GetName() == "Residue";
}

// Every style run takes the record's face except the kept bits (with its undo step).
void ApplyFace(ZVText& text, std::uint16_t face, std::uint16_t keep, bool keepScript)
{
    // The undo step is made before the runs change, so that it can hold the earlier styles.
    text.UndoByObject(std::make_unique<UndoTitleText>(&text));
    std::vector<CaptionStyleElement> styles = text.GetStyles();
    for (CaptionStyleElement& run : styles)
        run.face =
            static_cast<std::int16_t>(FaceAfterApplying(static_cast<std::uint16_t>(run.face), face, keep, keepScript));
    text.SetStyles(styles);
}

// The same mixing of bits as for text runs, but without the script rule, for the face the document
// stores. A current 1, a new 96 and a keep of 1 give 97.
std::int32_t KeptFace(std::int32_t current, std::int32_t face, std::uint8_t keep)
{
    return (current & keep) | (face & ~std::int32_t(keep));
}

// Scale about the old box's centre onto the new box: p -> f (p - old centre) + new centre.
qk::MatrixTemplate2D<double> RescaleMatrix(const qk::RectTemplate<double>& box, double factor, double left, double top)
{
    qk::MatrixTemplate2D<double> m;
    m.a = m.d = factor;
    const double width = (box.right - box.left) * factor;
    const double height = (box.bottom - box.top) * factor;
    // For a box from 100 to 300, a factor of 2 and a new left of 75 this is 75 + 200 - 2 * 200 =
    // -125, which takes 100 to 75 and 300 to 475.
    m.e = left + width / 2 - factor * (box.left + box.right) / 2;
    m.f = top + height / 2 - factor * (box.top + box.bottom) / 2;
    return m;
}

// A symbol of one size moves with the drawing but keeps its length (times the change of label
// size the record brings).
void TransformOneSize(ZVSymbol& symbol, const qk::MatrixTemplate2D<double>& m, const DocSettings& record)
{
    const ZVObject::Point oldStart = symbol.GetStartPoint();
    const ZVObject::Point oldEnd = symbol.GetEndPoint();
    // Measured before the transform, which would otherwise scale the length as well.
    double length = std::hypot(oldEnd.x - oldStart.x, oldEnd.y - oldStart.y);
    const double ownLabelSize = symbol.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    // A symbol 400 long whose label size goes from 10 to 12 points becomes 480 long. The symbol
    // must still carry its old size here, so this has to run before the record's settings reach
    // the objects.
    if (Has(record, kZVXProp_LabelStyleSize) && ownLabelSize != 0)
        length *= Value(record, kZVXProp_LabelStyleSize).AsDouble() / ownLabelSize;
    symbol.Transform(m);
    const ZVObject::Point start = symbol.GetStartPoint();
    ZVObject::Point direction = symbol.GetEndPoint() - start;
    const double norm = std::hypot(direction.x, direction.y);
    // A symbol with practically no length has no direction to normalise, and dividing by its norm
    // would give meaningless coordinates.
    if (norm >= 1e-10)
        direction = direction * (1 / norm);
    symbol.SetStartAndEnd(start, start + direction * length);
    symbol.Invalidate();
}

// The record's style, line height and justification go to the text being edited alone.
void ApplyToEditedText(const ZvSelection& selection, Page& page, const DocSettings& record)
{
    // The page must have an edited text; ApplyParams checks this when it picks the page.
    ZVText& text = *page.GetEditedText();
    // Atom labels and residue texts take the label settings and other texts the caption settings;
    // the choice decides which tags are read from here to the end.
    const bool label = text.GetLabelAtom() != nullptr || IsResidueText(selection, &text);
    const ZVXDatumID fontTag = label ? kZVXProp_LabelStyleFont : kZVXProp_CaptionStyleFont;
    const ZVXDatumID faceTag = label ? kZVXProp_LabelStyleFace : kZVXProp_CaptionStyleFace;
    const ZVXDatumID sizeTag = label ? kZVXProp_LabelStyleSize : kZVXProp_CaptionStyleSize;
    // The bits 1, 2 and 4 tell the text service which of font, face and size the record supplies,
    // so the zeros standing in for the others are not taken as values.
    int flags = 0;
    std::int32_t font = 0, face = 0;
    double size = 0;
    if (Has(record, fontTag)) {
        flags |= 1;
        font = Value(record, fontTag).AsInt();
    }
    if (Has(record, faceTag)) {
        flags |= 2;
        face = static_cast<std::int32_t>(Value(record, faceTag).AsDouble());
    }
    if (Has(record, sizeTag)) {
        flags |= 4;
        size = Value(record, sizeTag).AsDouble();
    }
    ZvTextObjectService& textObjects = ZvServices::TextObjects().Get();
    if (flags != 0)
        textObjects.SetCurTitle(selection, flags, font, face, size);
    const ZVXDatumID heightTag = label ? kZVXProp_LabelLineHeight : kZVXProp_CaptionLineHeight;
    if (Has(record, heightTag)) {
        // The undo object is made from the text while it still has its old height.
        text.UndoByObject(textObjects.MakeUndoLineHeight(text));
        text.SetLineHeight(static_cast<long>(Value(record, heightTag).AsDouble()));
        text.Invalidate();
    }
    const ZVXDatumID justTag = label ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification;
    if (Has(record, justTag))
        textObjects.TextJust(text, Value(record, justTag).AsInt());
}

}  // namespace

// Applies a record to the selection, to the document's own settings, or to both, as the two flags
// say. Rescaling comes first, since it compares the record with lengths and label sizes the
// objects still have; styles, document settings and colours follow. The record is changed when its
// print record moves into the document. Kept face bits come separately for labels and captions.
std::int16_t Document::ApplyParams(const ZvSelection& selection, DocSettings* record,
                                   std::map<ZVColor, ZVColor> colourMap, bool forObjects, bool forDocument,
                                   std::uint8_t labelFaceKeep, std::uint8_t captionFaceKeep)
{
    SetModified();
    if (!IsUndoDisabled())
        SetUndoLabel(kUndoApplySettings);
    const bool hasObjects = !selection.RefreshCachedObjects().empty();
    const qk::RectTemplate<double> box = hasObjects ? selection.GetObjectsRect() : qk::RectTemplate<double>();
    const qk::RectTemplate<double>& pageRect = GetPageRect();

    if (forDocument) {
        // Saved before the first document setting changes, so undo returns to the state from
        // before the whole operation.
        SaveSettingsForUndo();
        // Page setup is replaced just when both sides have a print record, and the margins go with
        // it. Ownership passes to the document, so the caller's record cannot supply it a second
        // time.
        if (record->printRecord && GetPrintRecord()) {
            SetPrintMargins(record->margins);
            SetPrintRecord(std::move(record->printRecord));
            // The printer check of page setup comes with the print dialogs; the record is judged
            // against the printer here.
            GetPrintRecord()->Validate();
            InstallPageSetup();
        }
    }

    if (forObjects && hasObjects && Has(*record, kZVXProp_BondLength)) {
        // The median, not the mean: a few stretched bonds do not change the length the drawing
        // is drawn at.
        double reference = selection.FindMedianBond();
        // A selection without a measurable bond falls back on the document's bond length, which
        // still has its old value because the document settings are written further down.
        if (reference == 0)
            reference = GetDrawSetting(kZVXProp_BondLength).AsDouble();
        const double wanted = Value(*record, kZVXProp_BondLength).AsDouble();
        if (reference != 0 && wanted != reference) {
            // With a median bond of 600 and a wanted length of 900 the factor is 1.5, and both
            // axes use it so the drawing keeps its shape.
            const double factor = wanted / reference;
            const RescaledAxis x = RescaleAxis(box.left, box.right - box.left, pageRect.right - pageRect.left, factor);
            const RescaledAxis y = RescaleAxis(box.top, box.bottom - box.top, pageRect.bottom - pageRect.top, factor);
            // The alert does not end the operation: scaling goes on, and an axis that does not fit
            // starts at 0.
            if (!x.fits || !y.fits) {
                const std::string none[4];
                ZvServices::Platform()->StringAlert(2, kRescaleTooLarge, this, none);
            }
            // Uses the box taken at the start, before an object moved, so that the objects share
            // one matrix and keep their positions to each other.
            const qk::MatrixTemplate2D<double> m = RescaleMatrix(box, factor, x.start, y.start);
            if (!IsUndoDisabled())
                SetUndoLabel(kUndoRescale);
            // A copy of the set is walked, because transforming objects may make the selection
            // renew its cached one.
            const ZVObjectSet<ZVObject*> objects = selection.RefreshCachedObjects();
            // The raised counter marks updates as deferred while the objects move one by one; it
            // must come down again, as the redraw at the end tests it for 0.
            ++gDeferUpdate;
            for (ZVObject* object : objects) {
                auto* symbol = dynamic_cast<ZVSymbol*>(object);
                if (symbol && symbol->IsOneSize())
                    TransformOneSize(*symbol, m, *record);
                else
                    object->Transform(m);
            }
            --gDeferUpdate;
            if (!IsUndoDisabled())
                SetUndoLabel(kUndoApplySettings);
        }
    }

    Page* editing = nullptr;
    for (Page* page : GetPages()) {
        // If several pages have an open editor, the last one in page order is used.
        if (page->GetEditedText() && page->GetTextEditor())
            editing = page;
    }
    const ZVObjectSet<ZVObject*> objects = selection.RefreshCachedAllSelectableObjects();
    // While a text is being edited its style takes the place of the object and face changes in the
    // other branch. The document settings and colours further down are applied in both cases.
    if (editing) {
        ApplyToEditedText(selection, *editing, *record);
    } else {
        if (forObjects) {
            for (ZVObject* object : objects) {
                for (const auto& [tag, value] : record->settings) {
                    // The two colours are held back because they follow rules of their own at the
                    // end, where an object may keep the colour it was given.
                    if (tag != kZVXProp_ForegroundColor && tag != kZVXProp_BackgroundColor)
                        object->SetDrawSetting(tag, value);
                }
                auto* atom = dynamic_cast<ZVAtom*>(object);
                if (atom && atom->GetLabel() && Has(*record, kZVXProp_LabelLineHeight))
                    atom->GetLabel()->SetLineHeight(Value(*record, kZVXProp_LabelLineHeight).AsInt());
                if (auto* text = dynamic_cast<ZVText*>(object)) {
                    if (Has(*record, kZVXProp_CaptionLineHeight))
                        text->SetLineHeight(Value(*record, kZVXProp_CaptionLineHeight).AsInt());
                    if (ZVChemicalProperty* property = PropertyShownBy(selection, text)) {
                        // The state is set before the text is renewed, so UpdateText works with
                        // the record's settings and the new state together.
                        if (Has(*record, kZVXProp_ChemicalPropertyIsActive)) {
                            if (Value(*record, kZVXProp_ChemicalPropertyIsActive).AsBool())
                                property->Activate();
                            else
                                property->Deactivate();
                        }
                        property->UpdateText();
                    }
                }
                object->Invalidate();
            }
        }

        if (Has(*record, kZVXProp_LabelStyleFace) || Has(*record, kZVXProp_LabelJustification)) {
            ModifiedWindow();
            if (Has(*record, kZVXProp_LabelStyleFace)) {
                const std::int32_t face = Value(*record, kZVXProp_LabelStyleFace).AsInt();
                // The document's label face is merged with its kept bits and stored directly. The
                // general loop over the document settings skips this tag, as it would overwrite
                // the merged value with the plain one.
                if (forDocument)
                    Settings()[kZVXProp_LabelStyleFace] =
                        ZVVariant(KeptFace(GetDrawSetting(kZVXProp_LabelStyleFace).AsInt(), face, labelFaceKeep));
                if (forObjects) {
                    for (ZVObject* object : objects) {
                        auto* atom = dynamic_cast<ZVAtom*>(object);
                        auto* text = dynamic_cast<ZVText*>(object);
                        if (text && IsResidueText(selection, text)) {
                            // A residue text keeps its style under the caption tags, so the
                            // document's label style is written there, replacing the caption
                            // values the object loop above may have put in.
                            text->SetDrawSetting(kZVXProp_CaptionStyleFont, GetDrawSetting(kZVXProp_LabelStyleFont));
                            text->SetDrawSetting(kZVXProp_CaptionStyleFace, GetDrawSetting(kZVXProp_LabelStyleFace));
                            text->SetDrawSetting(kZVXProp_CaptionStyleSize, GetDrawSetting(kZVXProp_LabelStyleSize));
                            // Script runs stay as they are here and for atom labels, so the small
                            // figures in a formula survive the new face.
                            ApplyFace(*text, static_cast<std::uint16_t>(face), labelFaceKeep, true);
                        } else if (atom && atom->GetLabel()) {
                            ApplyFace(*atom->GetLabel(), static_cast<std::uint16_t>(face), labelFaceKeep, true);
                        }
                    }
                    for (ZVObject* object : objects) {
                        // Tags take the label face as well, but a plain subscript or superscript
                        // in them gives way to it.
                        for (ZVObjectTag* tag : object->GetTags())
                            ApplyFace(*tag, static_cast<std::uint16_t>(face), labelFaceKeep, false);
                    }
                }
            }
            if (forObjects && Has(*record, kZVXProp_LabelJustification)) {
                const std::int32_t justification = Value(*record, kZVXProp_LabelJustification).AsInt();
                // Walks a copy of the atoms, since reporting changed chemistry may renew the
                // selection's cached set.
                for (ZVAtom* atom : ZVObjectSet<ZVAtom*>(selection.RefreshCachedAtoms())) {
                    if (!atom->GetLabel())
                        continue;
                    // With the value 6 the atoms can end up with different justifications, since
                    // each is asked for its own best position; other values are used directly.
                    atom->GetLabel()->SetJust(
                        static_cast<char>(justification == kBestJustification
                                              ? ZvServices::View()->AtomTypeToTEJust(atom->GetBestLabelPosition())
                                              : justification));
                    atom->ChemistryChanged();
                }
            }
        }

        if (Has(*record, kZVXProp_CaptionStyleFace) || Has(*record, kZVXProp_CaptionJustification)) {
            ModifiedWindow();
            const ZVObjectSet<ZVText*> captions = selection.RefreshCachedTitles();
            if (Has(*record, kZVXProp_CaptionStyleFace)) {
                const std::int32_t face = Value(*record, kZVXProp_CaptionStyleFace).AsInt();
                // Merged and stored like the label face above, with the captions' own kept bits,
                // and likewise skipped by the later loop.
                if (forDocument)
                    Settings()[kZVXProp_CaptionStyleFace] =
                        ZVVariant(KeptFace(GetDrawSetting(kZVXProp_CaptionStyleFace).AsInt(), face, captionFaceKeep));
                if (forObjects) {
                    for (ZVText* caption : captions) {
                        // Residue texts are among the captions but have already taken the label
                        // face, which this would replace.
                        if (!IsResidueText(selection, caption))
                            ApplyFace(*caption, static_cast<std::uint16_t>(face), captionFaceKeep, false);
                    }
                }
            }
            if (forObjects && Has(*record, kZVXProp_CaptionJustification)) {
                for (ZVText* caption : captions) {
                    caption->SetJust(static_cast<char>(Value(*record, kZVXProp_CaptionJustification).AsInt()));
                    caption->ChemistryChanged();
                }
            }
            if (Page* main = GetMainPage()) {
                // Both status styles are invalidated because they may show something derived from
                // the captions just changed.
                main->StatusStyle(true).Invalidate();
                main->StatusStyle(false).Invalidate();
            }
        }
    }

    if (forDocument) {
        for (const auto& [tag, value] : record->settings) {
            // Colours are compared with the old ones further down and so must not be overwritten
            // yet; the two faces were already stored with their kept bits.
            if (tag == kZVXProp_ForegroundColor || tag == kZVXProp_BackgroundColor || tag == kZVXProp_LabelStyleFace ||
                tag == kZVXProp_CaptionStyleFace)
                continue;
            // The document's special settings get the first chance, and a tag they do not take is
            // stored as a drawing setting.
            if (!SetNonDrawSetting(tag, value))
                SetDrawSetting(tag, value);
        }
    }

    if (forObjects) {
        // Runs just when the record asks for numbers to be shown; a stored false has no further
        // step here, and the same holds for the residue marks below.
        if (Has(*record, kZVXProp_ShowAtomNumber) && Value(*record, kZVXProp_ShowAtomNumber).AsBool())
            ShowAtomnos(selection, true, true, true);
        if (Has(*record, kZVXProp_ShowResidueID) && Value(*record, kZVXProp_ShowResidueID).AsBool())
            ShowResidueID(selection, true, false);
    }

    if (!colourMap.empty()) {
        for (ZVObject* object : objects) {
            // Each object is looked up once by its present colour, so a map that exchanges two
            // colours works without one replacement feeding the next.
            const auto mapped = colourMap.find(object->GetColor());
            if (mapped != colourMap.end())
                object->SetColor(mapped->second);
        }
    }

    if (forDocument) {
        ModifiedWindow();
        // Changes one document colour through the getter and setter passed in. The old colour is
        // read first, because it identifies the objects that are to follow.
        const auto recolour = [&](ZVXDatumID tag, ZVColor (Document::*get)() const,
                                  void (Document::*set)(const ZVColor&)) {
            if (!Has(*record, tag))
                return;
            const ZVColor old = (this->*get)();
            const ZVColor wanted = Value(*record, tag).GetColor();
            if (wanted == old)
                return;
            (this->*set)(wanted);
            // Objects in the old document colour follow it; those given a colour of their own keep it.
            if (!forObjects || !AllObjects())
                return;
            // This covers the whole document and not just the selection, as the document colour
            // belongs to it all. The set is copied before its objects change.
            for (ZVObject* object : ZVObjectSet<ZVObject*>(AllObjects()->RefreshCachedObjects())) {
                if (object->GetColor() == old)
                    object->SetColor(wanted);
            }
        };
        recolour(kZVXProp_BackgroundColor, &Document::GetBackgroundColor, &Document::SetBackgroundColor);
        recolour(kZVXProp_ForegroundColor, &Document::GetForegroundColor, &Document::SetForegroundColor);
    } else if (forObjects && Has(*record, kZVXProp_ForegroundColor)) {
        // Without a document change the selected objects take the foreground colour outright,
        // whatever they had, including a colour just given by the map.
        for (ZVObject* object : objects)
            object->SetColor(Value(*record, kZVXProp_ForegroundColor).GetColor());
    }

    // Sequences are laid out again after the new counts have been stored on the objects and the
    // document, so that the layout can use them.
    if ((Has(*record, kZVXProp_ResidueWrapCount) || Has(*record, kZVXProp_ResidueBlockCount)) && GetSequenceHandler())
        GetSequenceHandler()->CleanUp(selection, true, false, false);

    // Sets the label once more at the end, in case a step in between gave the undo entry a name of
    // its own.
    if (!IsUndoDisabled())
        SetUndoLabel(kUndoApplySettings);
    if (ZvAllObjects* all = AllObjects())
        all->Invalidate();
    if (ZvLassoedOnly* lassoed = LassoedOnly())
        lassoed->Invalidate();
    // Redraws the whole page unless an outer operation is still deferring updates, in which case
    // the redraw is left out here.
    if (gDeferUpdate == 0 && GetMainPage())
        ModifiedRect(GetMainPage()->GetScale()->InternToCurRect(pageRect));
    return 0;
}
