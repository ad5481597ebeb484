/*
 * Translates between the ways a file kind is named, by extension, four-character code and MIME
 * type, and says which codes can be reopened or saved again. lKnownFileTypes holds the extensions
 * and MimeRows the MIME types; look-up maps are built from them at first use and not changed
 * afterwards. Both tables contain repeated keys, so the order of their rows decides the answers.
 * The tests for reopening, saving again and coordinates build on IsNativeFileType, whose answer
 * for PDF depends on a preference.
 */
#include "FileTypes.h"

#include "ZvPreferenceService.h"
#include "compatCarbonTypes.h"

#include <cctype>
#include <map>
#include <vector>

using compat::FourCC;

// Row order carries meaning, because ExtensionTypes keeps the last row of an extension and
// TypeExtensions the first row of a code. For pct the last row gives PICT with filter 6; swapping
// the two pct rows would give PIC4 with filter 7. A new row goes before the null row and needs
// both the array size and kKnownRows raised.
const ExtensionTypeFilterEntry lKnownFileTypes[52] = {
    {"zvx", FourCC("ZVTS"), 1, FourCC("ZVTS")},   {"zvxml", FourCC("ZvxM"), 3, FourCC("ZvxM")},
    {"svg", FourCC("SVG "), 2, FourCC("SVG ")},   {"zvt", FourCC("ZT35"), 4, FourCC("ZT35")},
    {"zvs", FourCC("sVTS"), 1, FourCC("sVTS")},   {"pct", FourCC("PIC4"), 7, FourCC("PIC4")},
    {"pct", FourCC("PICT"), 6, FourCC("PICT")},   {"eps", FourCC("EPSF"), 8, FourCC("EPSF")},
    {"eps", FourCC("EPST"), 8, FourCC("EPSF")},   {"eps", FourCC("EPSP"), 17, FourCC("EPSP")},
    {"epi", FourCC("EPSI"), 9, FourCC("EPSI")},   {"epsf", FourCC("EPSF"), 8, FourCC("EPSF")},
    {"epsi", FourCC("EPSI"), 9, FourCC("EPSI")},  {"pdf", FourCC("PDF "), 19, FourCC("PDF ")},
    {"zwp", FourCC("ZVTT"), 1, FourCC("ZVTT")},   {"zwr", FourCC("ZVTR"), 0, FourCC("ZVTR")},
    {"zws", FourCC("sVTT"), 1, FourCC("sVTT")},   {"mol", FourCC("TEXT"), 12, FourCC("mMOL")},
    {"mdl", FourCC("TEXT"), 12, FourCC("mMOL")},  {"mol", FourCC("TEXT"), 13, FourCC("m300")},
    {"mdl", FourCC("TEXT"), 13, FourCC("m300")},  {"mol", FourCC("MDL~"), 13, FourCC("m300")},
    {"mol", FourCC("MDL~"), 12, FourCC("mMOL")},  {"mol", FourCC("mMOL"), 12, FourCC("mMOL")},
    {"smd", FourCC("TEXT"), 16, FourCC("cSmd")},  {"msm", FourCC("TEXT"), 15, FourCC("msiM")},
    {"ct", FourCC("TEXT"), 11, FourCC("ZvCt")},   {"cml", FourCC("CML "), 10, FourCC("CML ")},
    {"wmf", FourCC("WMFL"), 5, FourCC("WMFL")},   {"emf", FourCC("EMFL"), 35, FourCC("EMFL")},
    {"gif", FourCC("GIFf"), 26, FourCC("GIFf")},  {"bmp", FourCC("BMP "), 27, FourCC("BMP ")},
    {"png", FourCC("PNGf"), 30, FourCC("PNGf")},  {"tif", FourCC("TIFF"), 31, FourCC("TIFF")},
    {"tiff", FourCC("TIFF"), 31, FourCC("TIFF")}, {"jpg", FourCC("JPEG"), 32, FourCC("JPEG")},
    {"jpeg", FourCC("JPEG"), 32, FourCC("JPEG")}, {"fmk", FourCC("ST3D"), 0, FourCC("ST3D")},
    {"tgf", FourCC("mTGF"), 20, FourCC("mTGF")},  {"skc", FourCC("mSKC"), 21, FourCC("mSKC")},
    {"sdf", FourCC("mSDF"), 14, FourCC("mSDF")},  {"rxn", FourCC("r300"), 29, FourCC("r300")},
    {"rxn", FourCC("mRXN"), 28, FourCC("mRXN")},  {"spc", FourCC("SPC "), 33, FourCC("SPC ")},
    {"jdx", FourCC("JDX "), 34, FourCC("JDX ")},  {"dx", FourCC("DX  "), 34, FourCC("DX  ")},
    {"hlp", FourCC("ZVTH"), 0, FourCC("ZVTH")},   {"*", 0, 0, 0},
    {"dll", FourCC("WDLL"), 0, FourCC("WDLL")},   {"py", FourCC("PY  "), 36, FourCC("PY  ")},
    {"txt", FourCC("TEXT"), 0, FourCC("TEXT")},   {nullptr, 0, 0, 0},
};

namespace {

// One less than the array size: the closing row has a null extension, from which no std::string
// key can be made.
constexpr std::size_t kKnownRows = 51;

const std::map<std::string, ExtensionTypeFilterEntry>& ExtensionTypes()
{
    static const auto map = [] {
        std::map<std::string, ExtensionTypeFilterEntry> byExtension;
        for (std::size_t i = 0; i < kKnownRows; ++i)
            byExtension[lKnownFileTypes[i].extension] = lKnownFileTypes[i];  // the last row wins
        return byExtension;
    }();
    return map;
}

// Finds a row by file type or by format type. TEXT leads to the first mol row, with filter 12,
// since that row is the first to use it. mMOL is also met first there, as a format type, so
// looking it up gives TEXT as the file type.
const std::map<FinderFileType, ExtensionTypeFilterEntry>& TypeExtensions()
{
    static const auto map = [] {
        std::map<FinderFileType, ExtensionTypeFilterEntry> byType;
        for (std::size_t i = 0; i < kKnownRows; ++i) {
            byType.emplace(lKnownFileTypes[i].fileType, lKnownFileTypes[i]);  // the first row wins
            byType.emplace(lKnownFileTypes[i].formatType, lKnownFileTypes[i]);
        }
        return byType;
    }();
    return map;
}

// The MIME type each code gives, in the table's order, and the further texts read as a code.
struct MimeRow {
    const char* type;
    const char* mime;
    std::vector<const char*> alsoAccepted;
};

// Several codes share one MIME type, and MimeTypeToFinderFileType takes the first of them, so the
// order of rows is part of the result: application/postscript leads to EPSF and not to EPST or
// EPSP.
const std::vector<MimeRow>& MimeRows()
{
    static const std::vector<MimeRow> rows = {
        {"ZVTS", "chemical/x-zvx", {"chemical/zvx"}},
        {"ZVTT", "chemical/x-zvx", {}},
        {"sVTS", "chemical/x-zvx", {}},
        {"sVTT", "chemical/x-zvx", {}},
        {"ZvxM", "chemical/x-zvxml", {"text/xml"}},
        {"ZT35", "chemical/x-zelvane", {}},
        {"ZT20", "chemical/x-zelvane", {}},
        {"ZT21", "chemical/x-zelvane", {}},
        {"STRU", "chemical/x-zelvane", {}},
        {"ZTF1", "chemical/x-questel-f1", {}},
        {"ZTFQ", "chemical/x-questel-f1-query", {}},
        {"mMOL", "chemical/x-mdl-molfile", {"chemical/mdl-molfile"}},
        {"m300", "chemical/x-mdl-molfile-v3000", {"chemical/mdl-molfile-v3000"}},
        {"MDL~", "chemical/x-mdl-molfile", {}},
        {"mRXN", "chemical/x-mdl-rxn", {"chemical/mdl-rxn"}},
        {"r300", "chemical/x-mdl-rxn-v3000", {"chemical/mdl-rxn-v3000"}},
        {"mSDF", "chemical/x-mdl-sdfile", {"chemical/mdl-sdfile"}},
        {"mSKC", "chemical/x-mdl-isis", {"chemical/mdl-isis"}},
        {"mTGF", "chemical/x-mdl-tgf", {"chemical/mdl-tgf"}},
        {"msiM", "chemical/x-msi-molfile", {"chemical/msi-molfile"}},
        {"cSmd", "chemical/x-smd", {"chemical/smd"}},
        {"ZvCt", "chemical/x-ct", {"chemical/ct"}},
        {"CML ", "chemical/x-cml", {"chemical/cml"}},
        {"SMI~", "chemical/x-daylight-smiles", {"chemical/daylight-smiles", "chemical/x-smiles", "chemical/smiles"}},
        {"InCh", "chemical/x-inchi", {"chemical/inchi"}},
        {"InCK", "chemical/x-inchikey", {"chemical/inchikey"}},
        {"nAme", "chemical/x-name", {}},
        {"SPC ", "chemical/x-spectra", {}},
        {"JDX ", "chemical/x-jcamp-dx", {"chemical/jcamp-dx"}},
        {"DX  ", "chemical/x-jcamp-dx", {}},
        {"EPSF", "application/postscript", {}},
        {"EPST", "application/postscript", {}},
        {"EPSP", "application/postscript", {}},
        {"WMFL", "image/x-wmf", {"image/wmf", "image/x-wmfs"}},
        {"EMFL", "image/x-emf", {"image/emf"}},
        {"GIFf", "image/gif", {}},
        {"BMP ", "image/bmp", {}},
        {"PNGf", "image/x-png", {"image/png"}},
        {"TIFF", "image/tiff", {}},
        {"JPEG", "image/jpeg", {}},
        {"SVG ", "image/svg+xml", {}},
    };
    return rows;
}

// Packs four characters into 32 bits with the first one highest, so TEXT becomes 0x54455854. The
// text must have at least four characters, and padding spaces count as characters. Going through
// unsigned char stops a byte above 0x7F from spreading its sign bit over the others.
FinderFileType Code(const char* text)
{
    return (static_cast<FinderFileType>(static_cast<unsigned char>(text[0])) << 24) |
        (static_cast<FinderFileType>(static_cast<unsigned char>(text[1])) << 16) |
        (static_cast<FinderFileType>(static_cast<unsigned char>(text[2])) << 8) |
        static_cast<FinderFileType>(static_cast<unsigned char>(text[3]));
}

bool IsOneOf(FinderFileType type, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (type == Code(code))
            return true;
    return false;
}

}  // namespace

// Looks up the text after the last dot, or the whole text if it has none, in lower case:
// Report.PDF and pdf both lead to the pdf row. An unknown extension is kept in lower case and the
// other fields keep their initial values.
ExtensionMap::ExtensionMap(const std::string& nameOrExtension)
{
    const std::size_t dot = nameOrExtension.rfind('.');
    std::string key = dot == std::string::npos ? nameOrExtension : nameOrExtension.substr(dot + 1);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto& map = ExtensionTypes();
    const auto found = map.find(key);
    if (found == map.end()) {
        extension = std::move(key);
        return;
    }
    extension = found->second.extension;
    fileType = found->second.fileType;
    filter = found->second.filter;
    formatType = found->second.formatType;
}

// An unknown code is kept as the file type, with the other fields left as they start. Code 0 is
// known: it belongs to the * row.
ExtensionMap::ExtensionMap(FinderFileType type)
{
    const auto& map = TypeExtensions();
    const auto found = map.find(type);
    if (found == map.end()) {
        fileType = type;
        return;
    }
    extension = found->second.extension;
    fileType = found->second.fileType;
    filter = found->second.filter;
    formatType = found->second.formatType;
}

FinderFileType MimeTypeToFinderFileType(const std::string& mimeType)
{
    // Four characters are taken to be a code already and are packed without a look-up.
    if (mimeType.size() == 4)
        return Code(mimeType.c_str());
    static const auto map = [] {
        std::map<std::string, FinderFileType> byMime;
        for (const MimeRow& row : MimeRows()) {
            byMime.emplace(row.mime, Code(row.type));  // the first code of a MIME type wins
            for (const char* also : row.alsoAccepted)
                byMime.emplace(also, Code(row.type));
        }
        byMime.emplace("application/pdf", compat::FourCC("PDF "));
        return byMime;
    }();
    // The match is exact, case included, and 0 means unknown.
    const auto found = map.find(mimeType);
    return found == map.end() ? 0 : found->second;
}

// Going there and back can change the code: MDL~ gives chemical/x-mdl-molfile, which leads back to
// mMOL. A code without a row gives an empty text.
std::string FinderFileTypeToMimeType(FinderFileType type)
{
    for (const MimeRow& row : MimeRows())
        if (Code(row.type) == type)
            return row.mime;
    return {};
}

bool IsNativeFileType(FinderFileType type)
{
    if (IsOneOf(type, {"ZVTS", "ZVTT", "sVTS", "sVTT", "ZvxM", "EPSP", "PICT", "PIC4"}))
        return true;
    // The preference is read at each call for PDF, so the answer can change while the program
    // runs; other codes do not reach it.
    return type == compat::FourCC("PDF ") && ZvServices::Preferences()->GetPrefBool("embedMetadataInPDFs");
}

// Reopening and saving again have separate lists. SPC, JDX, DX, InCh, SMI~ and clpp are accepted
// here but not by IsResavableFileType, while BMP, GIFf, TIFF, JPEG, PNGf and EPSF are accepted
// there but not here.
bool IsReopenableFileType(FinderFileType type)
{
    return IsNativeFileType(type) ||
        IsOneOf(type, {"r300", "STRU", "TEXT", "m300", "mMOL", "mRXN", "mSKC", "mTGF", "msiM", "cSmd", "SPC ", "MDL~",
                       "JDX ", "DX  ", "InCh", "ZT20", "ZT21", "ZT35", "CML ", "ZvCt", "SMI~", "mSDF", "clpp"});
}

bool IsResavableFileType(FinderFileType type)
{
    return IsNativeFileType(type) ||
        IsOneOf(type, {"r300", "msiM", "mSKC", "mTGF", "mRXN", "mMOL", "m300", "cSmd", "TEXT", "STRU", "MDL~", "ZvCt",
                       "ZT20", "ZT21", "ZT35", "CML ", "BMP ", "GIFf", "TIFF", "JPEG", "PNGf", "EPSF", "mSDF"});
}

bool IsFileTypeWithCoordinates(FinderFileType type)
{
    return IsOneOf(type, {"ZT20", "ZT21", "ZT35", "mSKC", "mTGF"}) || IsNativeFileType(type);
}

bool IsMetafileType(FinderFileType) { return false; }

bool IsSVGSavingAvailable() { return false; }
