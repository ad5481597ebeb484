#include "DocSettings.h"

#include "AppModelTestBed.h"
#include "FontConversionTable.h"
#include "PrintTestSupport.h"
#include "ZvPreferenceService.h"
#include "ZvTextLayoutService.h"

#include "CwFile.h"
#include "ErrorReporting.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXFontTable.h"
#include "ZVXPage.h"
#include "ffZvt.h"

#include "compatCFBundle.h"
#include "compatCFPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

using printtest::PrinterScope;

// Font numbers of the document read become local numbers 100 higher.
class ShiftingFonts : public FontConversionTable {
public:
    short TranslateFont(short font) const override { return static_cast<short>(font + 100); }
    void ReadFontList(const ZVXFontTable& fonts) override { listed = fonts.size(); }
    std::size_t listed = 0;
};

class Preferences : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override { return std::string(key) == "autoLabels" && autoLabels; }
    bool autoLabels = true;
};

class TextLayout : public ZvTextLayoutService {
public:
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        ++tablesMade;
        return std::make_unique<ShiftingFonts>();
    }
    int tablesMade = 0;
};

// The printer, the preference "autoLabels" and font tables for the test's scope.
class DocSettingsTest : public ::testing::Test {
protected:
    DocSettingsTest()
    {
        m_oldPreferences = ZvServices::Preferences().Install(preferences);
        m_oldTextLayout = ZvServices::TextLayout().Install(textLayout);
    }
    ~DocSettingsTest() override
    {
        ZvServices::Preferences().Install(m_oldPreferences);
        ZvServices::TextLayout().Install(m_oldTextLayout);
    }

    PrinterScope printer;
    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
    std::shared_ptr<TextLayout> textLayout = std::make_shared<TextLayout>();

private:
    std::shared_ptr<ZvPreferenceService> m_oldPreferences;
    std::shared_ptr<ZvTextLayoutService> m_oldTextLayout;
};

ZVXDatumID Tag(int value) { return static_cast<ZVXDatumID>(value); }

std::int32_t Fixed(double points) { return static_cast<std::int32_t>(std::lround(points * 65536)); }

ZVColor Rgb(std::uint16_t r, std::uint16_t g, std::uint16_t b) { return ZVColor(RGBColor{r, g, b}); }

std::string Binary(const ZVXDocument& document)
{
    std::ostringstream bytes;
    ZVXostream sink(bytes);
    ZVXWriteDocToStorage(&document, sink);
    return bytes.str();
}

// A classic print record at 72 dots per inch: an 8-by-10-inch page on 8.5-by-11-inch paper.
std::array<std::uint8_t, CwPrint::kRecordSize> Letter(int resolution = 72)
{
    std::array<std::uint8_t, CwPrint::kRecordSize> bytes{};
    const int words[] = {3, 0, resolution, resolution, 0, 0, 720, 576, -36, -18, 756, 594};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>((words[i] >> 8) & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] & 0xFF);
    }
    return bytes;
}

TEST_F(DocSettingsTest, DefaultsFollowTheAutoLabelsPreference)
{
    for (const bool autoLabels : {true, false}) {
        SCOPED_TRACE(autoLabels ? "autoLabels on" : "autoLabels off");
        preferences->autoLabels = autoLabels;
        DocSettings record;
        record.settings[kZVXProp_Comment] = ZVVariant("kept");
        record.printRecord = std::make_unique<CwPrint>();
        SetDefaultSettings(&record);

        EXPECT_EQ(record.printRecord, nullptr);
        EXPECT_EQ(record.margins.top, 720);
        EXPECT_EQ(record.margins.left, 720);
        EXPECT_EQ(record.margins.bottom, 720);
        EXPECT_EQ(record.margins.right, 720);
        auto expected = testbed::DefaultDocumentSettings(autoLabels);
        expected[kZVXProp_Comment] = ZVVariant("kept");
        EXPECT_EQ(record.settings, expected);
        // Exactly the double above 54, and the kinds readers rely on.
        EXPECT_EQ(record.settings[kZVXProp_HashSpacing].AsDouble(), 54.00000000000001);
        EXPECT_EQ(record.settings[kZVXProp_LabelStyleSize].GetKind(), kZVVariantDouble);
        EXPECT_EQ(record.settings[kZVXProp_BondSpacingAbs].GetKind(), kZVVariantInt);
        EXPECT_EQ(record.settings[Tag(0x0BB5)].AsString(), "Chemical Formula: ");
    }
}

TEST_F(DocSettingsTest, DocumentValuesConvertToDocumentUnits)
{
    ZVXDocument document(1);
    ZVXDrawingSettings& d = document.settings;
    d.bondSpacing.Set(120);
    d.bondLength.Set(Fixed(25));
    d.boldWidth.Set(0);
    d.lineWidth.Set(Fixed(-1));
    d.marginWidth.Set(0);
    d.hashSpacing.Set(Fixed(3));
    d.chainAngle.Set(Fixed(117.5));
    d.captionLineHeight.Set(Fixed(12));  // 786432
    d.labelLineHeight.Set(1);
    d.labelStyle.Set({7, 1, 200, 3});
    d.captionStyle.Set({0xFFFF, 0xFFFF, 0xFFFF, 3});
    d.residueWrapCount.Set(60000);
    d.labelJustification.Set(kZVXTextJustification_Right);
    d.showAtomStereo.Set(true);
    document.fontTable.Append({7, kZVXCharSetMacRoman, "Helvetica"});
    document.printMargins.Set({Fixed(18), Fixed(36), Fixed(0), Fixed(-9)});
    ZVXKelmiro formula;
    formula.tag = 0x0BB5;
    formula.text = ZVXString("Formula: ");
    formula.text.Styles().push_back(ZVXStyle{0, 7, 1, 200, 3});
    document.chemicalProperties.push_back(formula);

    DocSettings record;
    SetDefaultSettings(&record);
    ShiftingFonts fonts;
    GetDocSettings(document, record, fonts);
    auto& s = record.settings;

    EXPECT_EQ(fonts.listed, 1u);
    EXPECT_EQ(s[kZVXProp_BondSpacing], ZVVariant(0.12));
    EXPECT_EQ(s[kZVXProp_BondSpacingType], ZVVariant(0));
    EXPECT_EQ(s[kZVXProp_BondLength], ZVVariant(500.0));
    // Lengths that are not positive leave the record's own; margin widths are taken as they are.
    EXPECT_EQ(s[kZVXProp_BoldWidth], ZVVariant(80.0));
    EXPECT_EQ(s[kZVXProp_LineWidth], ZVVariant(20.0));
    EXPECT_EQ(s[kZVXProp_MarginWidth], ZVVariant(0.0));
    EXPECT_EQ(s[kZVXProp_HashSpacing], ZVVariant(60.0));
    EXPECT_EQ(s[kZVXProp_ChainAngle], ZVVariant(117.5));
    EXPECT_EQ(s[kZVXProp_CaptionLineHeight], ZVVariant(240));
    EXPECT_EQ(s[kZVXProp_LabelLineHeight], ZVVariant(1));
    EXPECT_EQ(s[kZVXProp_LabelStyleFont], ZVVariant(107));
    EXPECT_EQ(s[kZVXProp_LabelStyleFace], ZVVariant(1));
    EXPECT_EQ(s[kZVXProp_LabelStyleSize], ZVVariant(200.0));
    // Unset font, face and size leave the caption defaults.
    EXPECT_EQ(s[kZVXProp_CaptionStyleFont], ZVVariant(20));
    EXPECT_EQ(s[kZVXProp_CaptionStyleFace], ZVVariant(0));
    EXPECT_EQ(s[kZVXProp_CaptionStyleSize], ZVVariant(240.0));
    EXPECT_EQ(s[kZVXProp_ResidueWrapCount], ZVVariant(60000));
    EXPECT_EQ(s[kZVXProp_LabelJustification], ZVVariant(-1));
    EXPECT_EQ(s[kZVXProp_ShowAtomStereo], ZVVariant(true));
    // Not carried: the record keeps its value.
    EXPECT_EQ(s[kZVXProp_ShowBondStereo], ZVVariant(false));
    EXPECT_EQ(s[kZVXProp_ResidueBlockCount], ZVVariant(10));
    EXPECT_EQ(s[Tag(0x0BB5)], ZVVariant("Formula: "));
    EXPECT_EQ(record.margins.top, 360);
    EXPECT_EQ(record.margins.left, 720);
    EXPECT_EQ(record.margins.bottom, 0);
    EXPECT_EQ(record.margins.right, -180);
    // Black foreground and white background from a table without colours of its own.
    EXPECT_EQ(s[kZVXProp_ForegroundColor], ZVVariant(Rgb(0, 0, 0)));
    EXPECT_EQ(s[kZVXProp_BackgroundColor], ZVVariant(Rgb(0xFFFF, 0xFFFF, 0xFFFF)));

    // An absolute spacing wins over the relative one, as a negative length.
    d.bondSpacingAbs.Set(Fixed(3.5));
    GetDocSettings(document, record, fonts);
    EXPECT_EQ(s[kZVXProp_BondSpacingAbs].AsDouble(), -70);
    EXPECT_EQ(s[kZVXProp_BondSpacingAbs].GetKind(), kZVVariantDouble);
    EXPECT_EQ(s[kZVXProp_BondSpacingType], ZVVariant(1));

    // A caption size of 0 and a label face of 0xFFFF are not values either.
    d.captionStyle.Set({5, 0, 0, 3});
    d.labelStyle.Set({0xFFFF, 0xFFFF, 240, 3});
    GetDocSettings(document, record, fonts);
    EXPECT_EQ(s[kZVXProp_CaptionStyleFont], ZVVariant(105));
    EXPECT_EQ(s[kZVXProp_CaptionStyleFace], ZVVariant(0));
    EXPECT_EQ(s[kZVXProp_CaptionStyleSize], ZVVariant(240.0));
    EXPECT_EQ(s[kZVXProp_LabelStyleFont], ZVVariant(107));
    EXPECT_EQ(s[kZVXProp_LabelStyleFace], ZVVariant(1));
    EXPECT_EQ(s[kZVXProp_LabelStyleSize], ZVVariant(240.0));
}

TEST_F(DocSettingsTest, ColoursComeFromTheTableByIndexOrConvention)
{
    const ZVXColor red{0xFFFF, 0, 0}, green{0, 0xFFFF, 0}, blue{0, 0, 0xFFFF};
    const ZVColor marker = Rgb(1, 2, 3);
    struct Case {
        const char* what;
        std::vector<ZVXColor> table;  // from entry 0
        int foreground, background;  // explicit indexes, -1 for none
        ZVColor expectForeground, expectBackground;
    } cases[] = {
        {"both explicit", {{}, {}, red, green, blue}, 4, 2, ZVColor(blue), ZVColor(red)},
        {"foreground only", {{}, {}, red, green, blue}, 4, -1, ZVColor(blue), ZVColor(red)},
        {"neither", {{}, {}, red, green, blue}, -1, -1, ZVColor(green), ZVColor(red)},
        {"index beyond the table", {{}, {}, red, green}, 9, -1, ZVColor(green), ZVColor(red)},
        {"entries 0 and 1 only", {{}, {0xFFFF, 0xFFFF, 0xFFFF}}, -1, -1, marker, marker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVXDocument document(1);
        document.colorTable.Colors() = c.table;
        if (c.foreground >= 0)
            document.foregroundColor.Set(static_cast<std::uint16_t>(c.foreground));
        if (c.background >= 0)
            document.backgroundColor.Set(static_cast<std::uint16_t>(c.background));
        DocSettings record;
        record.settings[kZVXProp_ForegroundColor] = ZVVariant(marker);
        record.settings[kZVXProp_BackgroundColor] = ZVVariant(marker);
        ShiftingFonts fonts;
        GetDocSettings(document, record, fonts);
        EXPECT_EQ(record.settings[kZVXProp_ForegroundColor], ZVVariant(c.expectForeground));
        EXPECT_EQ(record.settings[kZVXProp_BackgroundColor], ZVVariant(c.expectBackground));
    }
}

TEST_F(DocSettingsTest, OnlyAUsablePrintRecordIsKept)
{
    struct Case {
        const char* what;
        int resolution;
        double marginPoints;  // on every side
        bool kept;
    } cases[] = {
        {"sane", 72, 36, true},
        {"zero resolution", 0, 36, false},
        {"margins as wide as the paper", 72, 306, false},
        {"margins just inside the paper", 72, 305, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVXDocument document(1);
        const auto bytes = Letter(c.resolution);
        document.printRecord.Set(bytes);
        document.printMargins.Set(
            {Fixed(c.marginPoints), Fixed(c.marginPoints), Fixed(c.marginPoints), Fixed(c.marginPoints)});
        DocSettings record;
        ShiftingFonts fonts;
        GetDocSettings(document, record, fonts);
        ASSERT_EQ(record.printRecord != nullptr, c.kept);
        if (c.kept) {
            EXPECT_EQ(record.printRecord->Externalize(), std::string(bytes.begin(), bytes.end()));
        }
    }

    // A document without a record leaves the record's own, validated.
    ZVXDocument document(1);
    DocSettings record;
    record.printRecord = std::make_unique<CwPrint>(nullptr, 0);
    ShiftingFonts fonts;
    GetDocSettings(document, record, fonts);
    EXPECT_NE(record.printRecord, nullptr);
    EXPECT_EQ(DisposeParams(&record), 0);
    EXPECT_EQ(record.printRecord, nullptr);
}

TEST_F(DocSettingsTest, StreamsOfEitherFormatAndTheirErrors)
{
    ZVXDocument document(1);
    document.settings.bondLength.Set(Fixed(20));
    document.settings.labelStyle.Set({3, 0, 180, 3});
    document.fontTable.Append({3, kZVXCharSetMacRoman, "Courier"});
    const std::string binary = Binary(document);

    DocSettings record;
    SetDefaultSettings(&record);
    std::istringstream zvx(binary);
    ASSERT_EQ(GetParams(&zvx, &record), 0);
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(400.0));
    EXPECT_EQ(record.settings[kZVXProp_LabelStyleFont], ZVVariant(103));
    EXPECT_EQ(textLayout->tablesMade, 1);

    // A legacy document is read through the same road.
    document.AddChild(std::make_unique<ZVXPage>(2));
    ZvtDoc legacy(&document);
    legacy.signature = "Va";
    legacy.bondLength = 700;
    std::istringstream zvt(legacy.str());
    ASSERT_EQ(GetParams(&zvt, &record), 0);
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(700.0));

    std::istringstream unused(binary);
    EXPECT_EQ(GetParams(static_cast<std::istream*>(nullptr), &record), -50);
    EXPECT_EQ(GetParams(&unused, nullptr), -50);

    struct Bad {
        const char* what;
        std::string bytes;
        std::int16_t status;
        const char* message;  // the start of the stored message, for 941
    } bad[] = {
        {"wrong signature", "VjZV0200" + binary.substr(8), kOneStringError, "Not a ZVX file"},
        {"truncated", binary.substr(0, binary.size() - 5), kOneStringError,
         "Unexpected end of input or other read error"},
        {"a page where the document belongs", binary.substr(0, 28) + std::string("\x01\x80\x05\0\0\0\0\0\0\0", 10),
         -108, ""},
        {"legacy garbage", "Va\x01", kOneStringError, ""},
        {"empty", "", kOneStringError, ""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        std::istringstream stream(b.bytes);
        EXPECT_EQ(GetParams(&stream, &record), b.status);
        if (b.status == kOneStringError) {
            EXPECT_EQ(GetOneStringError().rfind(b.message, 0), 0u) << GetOneStringError();
        }
    }

    // Without a text layout to translate fonts the read fails with a message, never made-up fonts.
    ZvServices::TextLayout().Install(nullptr);
    std::istringstream again(binary);
    EXPECT_EQ(GetParams(&again, &record), kOneStringError);
    EXPECT_NE(GetOneStringError().find("FontConversionTable"), std::string::npos);
}

// A scratch items folder as the only place support files are searched, with the preferences and
// the bundle in the same scratch tree.
class ItemsFolder {
public:
    ItemsFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "docsettings-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        std::filesystem::create_directories(Items());
        std::filesystem::create_directories(m_root / "bundle");
        compat::SetPreferencesFolderForTesting(m_root / "config");
        compat::SetMainBundleFolderForTesting(m_root / "bundle");
        CwFile items;
        items.SetFullPathName(Items().string());
        SetZVItemsSearchPath({items});
    }
    ~ItemsFolder()
    {
        SetZVItemsSearchPath({});
        compat::SetPreferencesFolderForTesting(std::nullopt);
        compat::SetMainBundleFolderForTesting(std::nullopt);
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path Items() const { return m_root / "items"; }
    void Write(const std::string& name, const std::string& bytes, int age)
    {
        const auto path = Items() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(age));
    }

private:
    std::filesystem::path m_root;
};

TEST_F(DocSettingsTest, TheSettingsFileIsParsedOnlyWhenItChanged)
{
    ItemsFolder folder;
    const std::string name = Rsrc_GetString(54);
    ASSERT_FALSE(name.empty());
    DocSettings record;
    TimeRec remembered(std::numeric_limits<double>::quiet_NaN());

    // Missing: the file error, nothing changed.
    record.settings[kZVXProp_Comment] = ZVVariant("untouched");
    EXPECT_EQ(GetSettingsFrom(54, &record, &remembered), kOneStringError);
    EXPECT_NE(GetOneStringError().find("opened"), std::string::npos) << GetOneStringError();
    EXPECT_EQ(record.settings.size(), 1u);
    EXPECT_TRUE(std::isnan(remembered.GetAbsoluteTime()));

    ZVXDocument document(1);
    document.settings.bondLength.Set(Fixed(24));
    document.printRecord.Set(Letter());
    folder.Write(name, Binary(document), 2);
    ASSERT_EQ(GetSettingsFrom(54, &record, &remembered), 0);
    EXPECT_EQ(textLayout->tablesMade, 1);
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(480.0));
    EXPECT_EQ(record.settings.count(kZVXProp_Comment), 1u);
    // Settings files never supply a print record.
    EXPECT_EQ(record.printRecord, nullptr);
    EXPECT_FALSE(std::isnan(remembered.GetAbsoluteTime()));

    // Unchanged: not parsed again, and the record keeps what the last read gave.
    record.settings[kZVXProp_BondLength] = ZVVariant(1.0);
    ASSERT_EQ(GetSettingsFrom(54, &record, &remembered), 0);
    EXPECT_EQ(textLayout->tablesMade, 1);
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(1.0));

    // A changed file that cannot be read: the error, the defaults, and the time forgotten, so
    // that the next call reads again.
    folder.Write(name, "VjZV0100 and nothing sensible", 1);
    EXPECT_EQ(GetSettingsFrom(54, &record, &remembered), kOneStringError);
    EXPECT_TRUE(std::isnan(remembered.GetAbsoluteTime()));
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(600.0));
    folder.Write(name, Binary(document), 1);
    ASSERT_EQ(GetSettingsFrom(54, &record, &remembered), 0);
    // The failed read stopped before it needed a font table.
    EXPECT_EQ(textLayout->tablesMade, 2);
    EXPECT_EQ(record.settings[kZVXProp_BondLength], ZVVariant(480.0));
}

TEST_F(DocSettingsTest, AFileBeyondTheSizeLimitIsRefusedBeforeReading)
{
    ItemsFolder folder;
    const auto path = folder.Items() / "huge.zvx";
    {
        std::ofstream out(path, std::ios::binary);
        out << "VjZV0100";
    }
    std::filesystem::resize_file(path, kMaxSettingsFileSize + 1);
    CwFile file;
    file.SetFullPathName(path.string());
    DocSettings record;
    EXPECT_EQ(GetParams(&file, &record), kOneStringError);
    EXPECT_NE(GetOneStringError().find("huge.zvx"), std::string::npos) << GetOneStringError();
    EXPECT_EQ(textLayout->tablesMade, 0);
    EXPECT_FALSE(file.IsDataForkOpen());
}

}  // namespace

namespace {

TEST(ApplyingSettings, FacesKeepTheMaskedBitsAndTheirScript)
{
    struct Case {
        std::uint16_t oldFace, face, keep;
        bool label;
        std::uint16_t expected;
    } cases[] = {
        {1, 2, 1, true, 3},  // bold label run: bold italic
        {0, 2, 1, true, 2},  // plain: italic
        {32, 0, 1, true, 32},  // subscript stays subscript under a plain face
        {64, 96, 0, true, 64},  // superscript is not made formula
        {0, 96, 0, true, 96},  // a plain run takes the formula's script
        {96, 1, 0, false, 97},  // a caption run keeps the formula face
        {32, 1, 0, false, 1},  // ... but not a lone subscript
        {5, 0, 4, false, 4},  // underline kept, bold dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaceAfterApplying(c.oldFace, c.face, c.keep, c.label), c.expected)
            << c.oldFace << " with " << c.face << " keeping " << c.keep;
}

TEST(ApplyingSettings, RescaledBoxesShareTheFreeSpaceOrStartAtTheEdge)
{
    // 100 before and 300 after a box of 200 on a page of 600; doubled, the 200 left over are
    // shared 1 : 3.
    RescaledAxis axis = RescaleAxis(100, 200, 600, 2);
    EXPECT_TRUE(axis.fits);
    EXPECT_DOUBLE_EQ(axis.start, 50);
    EXPECT_DOUBLE_EQ(axis.start / (600 - axis.start - 400), 100.0 / 300.0);
    // Halved.
    axis = RescaleAxis(100, 200, 600, 0.5);
    EXPECT_DOUBLE_EQ(axis.start, 125);
    // Too large for the page: at the edge, and the caller warns.
    axis = RescaleAxis(100, 200, 600, 3.5);
    EXPECT_FALSE(axis.fits);
    EXPECT_EQ(axis.start, 0);
    // Already over the edge: scaled from the origin.
    axis = RescaleAxis(-20, 200, 600, 2);
    EXPECT_TRUE(axis.fits);
    EXPECT_DOUBLE_EQ(axis.start, -40);
    axis = RescaleAxis(450, 200, 600, 1.2);
    EXPECT_DOUBLE_EQ(axis.start, 540);
    // Inside the page near its far edge: grows into the space before it.
    axis = RescaleAxis(300, 200, 600, 1.6);
    EXPECT_DOUBLE_EQ(axis.start, 210);
    // A box that filled the page and shrinks.
    axis = RescaleAxis(0, 600, 600, 0.5);
    EXPECT_TRUE(axis.fits);
    EXPECT_EQ(axis.start, 0);
}

}  // namespace
