#include "FileTypes.h"

#include "ZvPreferenceService.h"
#include "compatCarbonTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using compat::FourCC;

// Packs the first four characters into a code, the first one in the highest byte: "PICT" has the
// bytes 50 49 43 54 and gives 0x50494354. The text must have at least four characters, so short
// codes are padded with spaces, as in "PY  ". The unsigned cast keeps a byte above 0x7F from
// spreading its sign over the higher bytes.
FinderFileType Code(const char* text)
{
    FinderFileType code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    return code;
}

TEST(FileTypes, ExtensionMapByNameAndByType)
{
    struct Row {
        std::string text;
        const char* extension;
        FinderFileType fileType;
        std::int32_t filter;
        FinderFileType formatType;
    };
    // The extension is what follows the last dot, in lower case, or the whole text when it has no
    // dot. An unknown one is kept with all codes zero: "x.abc" gives "abc", 0, 0, 0. File type and
    // format type can differ, as for mdl with TEXT and m300.
    const Row byText[] = {
        {"Picture.PCT", "pct", FourCC("PICT"), 6, FourCC("PICT")},
        {"mol", "mol", FourCC("mMOL"), 12, FourCC("mMOL")},  // the last "mol" row wins
        {"x.mdl", "mdl", FourCC("TEXT"), 13, FourCC("m300")},
        {"a.b.sdf", "sdf", FourCC("mSDF"), 14, FourCC("mSDF")},
        {"name.", "", 0, 0, 0},  // the empty extension
        {"x.abc", "abc", 0, 0, 0},
        {"*", "*", 0, 0, 0},  // the wildcard row
        {"scheme.EPS", "eps", FourCC("EPSP"), 17, FourCC("EPSP")},
        {"r.rxn", "rxn", FourCC("mRXN"), 28, FourCC("mRXN")},
    };
    for (const Row& row : byText) {
        const ExtensionMap map(row.text);
        EXPECT_EQ(map.extension, row.extension) << row.text;
        EXPECT_EQ(map.fileType, row.fileType) << row.text;
        EXPECT_EQ(map.filter, row.filter) << row.text;
        EXPECT_EQ(map.formatType, row.formatType) << row.text;
    }
    struct TypeRow {
        FinderFileType type;
        const char* extension;
        FinderFileType fileType;
        std::int32_t filter;
    };
    // A lookup by type does not undo one by name: the text "mol" gives the file type mMOL, yet
    // mMOL leads to a row whose file type is TEXT. A type missing from the table keeps its code
    // and gets an empty extension, while 0 finds the wildcard row.
    const TypeRow byType[] = {
        {FourCC("mMOL"), "mol", FourCC("TEXT"), 12},  // the first row naming it, by its format type
        {FourCC("MDL~"), "mol", FourCC("MDL~"), 13}, {FourCC("TEXT"), "mol", FourCC("TEXT"), 12},
        {FourCC("m300"), "mol", FourCC("TEXT"), 13}, {FourCC("EPST"), "eps", FourCC("EPST"), 8},
        {FourCC("JPEG"), "jpg", FourCC("JPEG"), 32}, {FourCC("TIFF"), "tif", FourCC("TIFF"), 31},
        {FourCC("r300"), "rxn", FourCC("r300"), 29}, {0, "*", 0, 0},
        {FourCC("InCh"), "", FourCC("InCh"), 0},  // not in the table
    };
    for (const TypeRow& row : byType) {
        const ExtensionMap map(row.type);
        EXPECT_EQ(map.extension, row.extension) << row.type;
        EXPECT_EQ(map.fileType, row.fileType) << row.type;
        EXPECT_EQ(map.filter, row.filter) << row.type;
    }
}

TEST(FileTypes, MimeMapsBothWays)
{
    // A text of exactly four characters is taken as the code itself and need not be a MIME type.
    EXPECT_EQ(MimeTypeToFinderFileType("abcd"), FourCC("abcd"));  // four characters spell a code
    EXPECT_EQ(MimeTypeToFinderFileType("PDF "), FourCC("PDF "));
    EXPECT_EQ(MimeTypeToFinderFileType("text/xml"), FourCC("ZvxM"));
    EXPECT_EQ(MimeTypeToFinderFileType("image/png"), FourCC("PNGf"));
    // MIME types are matched exactly: upper case fails here, and a trailing space fails further
    // down.
    EXPECT_EQ(MimeTypeToFinderFileType("IMAGE/PNG"), 0u);
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/x-zvx"), FourCC("ZVTS"));
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/x-zelvane"), FourCC("ZT35"));
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/x-mdl-molfile"), FourCC("mMOL"));
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/x-jcamp-dx"), FourCC("JDX "));
    EXPECT_EQ(MimeTypeToFinderFileType("application/postscript"), FourCC("EPSF"));
    EXPECT_EQ(MimeTypeToFinderFileType("application/pdf"), FourCC("PDF "));
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/smiles"), FourCC("SMI~"));
    EXPECT_EQ(MimeTypeToFinderFileType("chemical/x-mdl-molfile "), 0u);
    // The PDF MIME type leads to this code, but the code leads to no MIME type. PNGf does lead
    // back, though to image/x-png and not to the image/png accepted above.
    EXPECT_EQ(FinderFileTypeToMimeType(FourCC("PDF ")), "");
    EXPECT_EQ(FinderFileTypeToMimeType(FourCC("TEXT")), "");
    EXPECT_EQ(FinderFileTypeToMimeType(FourCC("MDL~")), "chemical/x-mdl-molfile");
    EXPECT_EQ(FinderFileTypeToMimeType(FourCC("PNGf")), "image/x-png");
    // Counts how many of the 53 listed codes have a MIME type; each comparison adds 0 or 1. PDF
    // and TEXT are among the 12 without one, so giving either a MIME type changes the total.
    int withMime = 0;
    for (const char* code : {"ZVTS", "ZVTT", "sVTS", "sVTT", "ZVTR", "ZVTH", "ZvxM", "ZT35", "ZT20", "ZT21", "STRU",
                             "ZTF1", "ZTFQ", "TEXT", "mMOL", "m300", "MDL~", "mRXN", "r300", "mSDF", "mSKC", "mTGF",
                             "msiM", "cSmd", "ZvCt", "CML ", "SMI~", "SLN~", "InCh", "InCK", "nAme", "SPC ", "JDX ",
                             "DX  ", "EPSF", "EPST", "EPSP", "EPSI", "PICT", "PIC4", "PDF ", "WMFL", "EMFL", "GIFf",
                             "BMP ", "PNGf", "TIFF", "JPEG", "SVG ", "ST3D", "WDLL", "PY  ", "clpp"})
        withMime += !FinderFileTypeToMimeType(Code(code)).empty();
    EXPECT_EQ(withMime, 41);
}

// Gives the same answer for any key and remembers the last key asked, so the test can switch the
// setting and see which one was consulted.
class EmbedPdfPreference : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override
    {
        asked = key;
        return embed;
    }
    bool embed = false;
    std::string asked;
};

TEST(FileTypes, WhatTheRoadsAskOfATypeFollowsTheTable)
{
    const auto preference = std::make_shared<EmbedPdfPreference>();
    // Install returns the service it replaces. That one is kept to be put back below, since the
    // registry outlives this test.
    const auto previous = ZvServices::Preferences().Install(preference);
    struct Row {
        const char* code;
        bool native, reopenable, resavable, coordinates;
    };
    // The PDF row holds for embed being false, its initial value; the checks after the loop turn
    // it on.
    const Row rows[] = {
        {"ZVTS", true, true, true, true},     {"ZvxM", true, true, true, true},
        {"EPSP", true, true, true, true},     {"PIC4", true, true, true, true},
        {"ZVTR", false, false, false, false}, {"ZT35", false, true, true, true},
        {"STRU", false, true, true, false},   {"mSKC", false, true, true, true},
        {"SMI~", false, true, false, false},  {"InCK", false, false, false, false},
        {"PNGf", false, false, true, false},  {"EPSF", false, false, true, false},
        {"clpp", false, true, false, false},  {"SVG ", false, false, false, false},
        {"PDF ", false, false, false, false},
    };
    for (const Row& row : rows) {
        const FinderFileType type = Code(row.code);
        EXPECT_EQ(IsNativeFileType(type), row.native) << row.code;
        EXPECT_EQ(IsReopenableFileType(type), row.reopenable) << row.code;
        EXPECT_EQ(IsResavableFileType(type), row.resavable) << row.code;
        EXPECT_EQ(IsFileTypeWithCoordinates(type), row.coordinates) << row.code;
        EXPECT_FALSE(IsMetafileType(type));
    }
    // PDF follows the preference at the moment of the call.
    preference->embed = true;
    EXPECT_TRUE(IsNativeFileType(FourCC("PDF ")));
    EXPECT_TRUE(IsReopenableFileType(FourCC("PDF ")));
    // The key is compared literally, so renaming the preference breaks this check.
    EXPECT_EQ(preference->asked, "embedMetadataInPDFs");
    EXPECT_FALSE(IsSVGSavingAvailable());
    ZvServices::Preferences().Install(previous);
    // Without preferences the PDF question cannot be answered; the others need none.
    EXPECT_TRUE(IsNativeFileType(FourCC("ZVTS")));
    // This needs the restored service to be none at all: if one had been installed before the
    // test, the call would get an answer and not throw.
    EXPECT_THROW(IsNativeFileType(FourCC("PDF ")), MissingService);
}

}  // namespace
