// PDF output: the drawing's pages (one around the objects, or one per printed page of the
// document), a lone picture's own PDF, the state put back after drawing, and the drawing's
// ZVXML carried in the PDF's metadata, judged by ghostscript and by reading the file's own
// cross-reference table back.

#include "ExportDispatcher.h"
#include "FileTypeServices.h"
#include "PDFExtender.h"
#include "PDFGeneration.h"
#include "ZVXWriter.h"

#include "AppModelTestBed.h"
#include "PdfReadBack.h"

#include "CwPict.h"
#include "ZVPictDesc.h"

#include "ZVXMLNames.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>

using namespace testbed;

namespace {

// The exchange writer asks every font's character set.
class Fonts : public TestTextLayout {
public:
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Helvetica"; }
};

std::string Bytes(compat::CFDataRef data)
{
    std::string bytes(data ? compat::CFDataGetBytes(data) : std::string_view());
    compat::CFRelease(data);
    return bytes;
}

// Every in-use entry of the file's last cross-reference table, by object number.
std::map<long, long> CrossReferences(const std::string& pdf)
{
    std::map<long, long> entries;
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string::npos)
        return entries;
    std::istringstream in(pdf.substr(std::stoul(pdf.substr(startxref + 10))));
    std::string word;
    in >> word;
    if (word != "xref")
        return entries;
    for (long first = 0, count = 0; in >> word && word != "trailer";) {
        first = std::stol(word);
        in >> count;
        for (long i = 0; i < count; ++i) {
            long offset = 0, generation = 0;
            std::string state;
            in >> offset >> generation >> state;
            if (state == "n")
                entries[first + i] = offset;
        }
    }
    return entries;
}

std::string Inflated(const std::string& z)
{
    std::string out(z.size() * 20 + 1024, '\0');
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(z.data()),
                   static_cast<uLong>(z.size())) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

// The (first) metadata stream's decoded bytes.
std::string MetadataText(const std::string& pdf)
{
    const std::size_t object = pdf.rfind("/Type /Metadata");
    if (object == std::string::npos)
        return {};
    const std::size_t length = pdf.find("/Length ", object);
    const std::size_t stream = pdf.find("stream\n", object);
    if (length == std::string::npos || stream == std::string::npos)
        return {};
    return Inflated(pdf.substr(stream + 7, std::stoul(pdf.substr(length + 8))));
}

struct PDFExportTest : ::testing::Test {
    PDFExportTest()
    {
        InstallFileTypeServices();
        services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
    }

    FilledBox* AddBox(const ZVObject::Rect& bounds)
    {
        FilledBox* box = Make<FilledBox>(page);
        box->bounds = bounds;
        box->drawsGraphic = true;
        return box;
    }

    TestServices services;
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(PDFExportTest, OnePageSnapsTheObjectsOutwardToWholePoints)
{
    AddBox({0, 0, 30, 30});
    PdfReadBack pdf(Bytes(GetPDF(page.AllObjects(), true, true, false, 20)));
    ASSERT_EQ(pdf.Pages(), 1);
    const auto boxes = pdf.MediaBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].first, 2) << "0 to 40 units";
    EXPECT_DOUBLE_EQ(boxes[0].second, 1) << "the sink's page is one point less high";
}

TEST_F(PDFExportTest, PaginatedPagesRunDownEachColumnFirst)
{
    document.SetPagesAcross(2);
    document.SetPagesDown(3);
    document.SetPageRectOnly({0, 0, 3 * 2000, 2 * 2000});
    // Only the printed page of column 1, row 0 has ink: the fourth page of the PDF.
    AddBox({200, 2200, 1800, 3800});
    PdfReadBack pdf(Bytes(GetPDF(page.AllObjects(), false, true, true, 20)));
    ASSERT_EQ(pdf.Pages(), 6);
    for (const auto& [w, h] : pdf.MediaBoxes()) {
        EXPECT_DOUBLE_EQ(w, 100);
        EXPECT_DOUBLE_EQ(h, 99);
    }
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(pdf.Render(p).At(50, 50), p == 4 ? 0x000000u : 0xFFFFFFu) << "page " << p;
}

TEST_F(PDFExportTest, DrawingPutsTheScaleOriginAndPageAreaBack)
{
    AddBox({0, 0, 300, 300});
    DocScale& scale = *page.GetScale();
    page.ChangeScale(2);
    scale.documentOrigin = {-120, -80, 0};
    document.SetPageRectOnly({0, 0, 900, 700});
    for (bool paginate : {false, true}) {
        Bytes(GetPDF(page.AllObjects(), false, true, paginate, 20));
        EXPECT_DOUBLE_EQ(scale.scale, 2);
        EXPECT_DOUBLE_EQ(scale.documentOrigin.x, -120);
        EXPECT_DOUBLE_EQ(scale.documentOrigin.y, -80);
        EXPECT_DOUBLE_EQ(document.GetPageRect().right, 700);
    }
}

TEST_F(PDFExportTest, ALonePictureGivesItsOwnPDF)
{
    AddBox({0, 0, 300, 300});
    const std::string own = Bytes(GetPDF(page.AllObjects(), true, true, false, 20));
    TestDocument other;
    Page& second = other.NewPage();
    auto* object = new ZVPictDesc(&second);
    second.PictLikeThings().push_back(object);
    second.AddObject(object, -1);
    auto picture = std::make_unique<CwPict>();
    compat::CFDataRef data = compat::CFDataCreate(own);
    picture->SetPDF(data);
    compat::CFRelease(data);
    object->SetPicture(std::move(picture));
    EXPECT_EQ(Bytes(GetPDF(second.AllObjects(), true, true, false, 20)), own);
}

TEST_F(PDFExportTest, TheExportedPDFCarriesTheSelectionsZVXML)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> textLayout{ZvServices::TextLayout(), std::make_shared<Fonts>()};
    ZVAtom* left = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* middle = page.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
    ZVAtom* right = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
    page.MakeZVBond(left, middle, 1, 1, -1, -1, -1);
    page.MakeZVBond(middle, right, 1, 1, -1, -1, -1);
    std::ostringstream plain, embedded;
    ASSERT_EQ(ConvertTo(FileTypeCode("PDF "), page.AllObjects(), &plain, 0, 0, 0), 0);
    EXPECT_EQ(plain.str().find("/Metadata"), std::string::npos);
    ASSERT_EQ(ConvertTo(FileTypeCode("PDF "), page.AllObjects(), &embedded, kExportEmbedDocument, 0, 0), 0);
    const std::string pdf = embedded.str();
    const std::string xml = MetadataText(pdf);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml.substr(0, 80);
    EXPECT_NE(xml.find("<!DOCTYPE ZVXML SYSTEM "), std::string::npos);
    EXPECT_NE(pdf.find("/Vendor /org.tolvarine.zelvane.12"), std::string::npos);
    // Every object the new table lists starts where it says.
    const auto entries = CrossReferences(pdf);
    ASSERT_FALSE(entries.empty());
    for (const auto& [number, offset] : entries)
        EXPECT_EQ(pdf.compare(static_cast<std::size_t>(offset), std::to_string(number).size() + 6,
                              std::to_string(number) + " 0 obj"),
                  0)
            << number;
    EXPECT_EQ(PdfReadBack(pdf).Pages(), 1) << "still an ordinary PDF";

    // Read back, the text is the ZVXML that went in.
    const std::optional<std::string> found = FindExtendedPDFXMLData(pdf);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, xml);
    EXPECT_TRUE(StringAppearsToBeZVXML(*found));
    EXPECT_FALSE(FindExtendedPDFXMLData(plain.str()).has_value());
    EXPECT_FALSE(FindExtendedPDFXMLData(std::string(100, ' ')).has_value());
}

TEST_F(PDFExportTest, ZVXMLIsKnownByItsDeclarationAndDocumentType)
{
    const std::string doctype = ZVXMLDocTypeStart() + " >";
    const struct {
        std::string text;
        bool zvxml;
    } cases[] = {
        {"", false},
        {"<?xml version=\"1.0\" ?>\n" + doctype, true},
        {"<?xml version=\"1.0\" ?>\n" + std::string(300, ' ') + doctype, false},
        {"<?xml version=\"1.0\" ?>\n<!DOCTYPE CML>", false},
        {" <?xml version=\"1.0\" ?>" + doctype, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringAppearsToBeZVXML(c.text), c.zvxml) << c.text.substr(0, 40);
}

// A small PDF of our own: the catalog (object 1, with extra text in its body), a pages object,
// an info object 8 and a trailer of size 9, with the offsets its table needs.
std::string HandMadePDF(const std::string& catalogBody, const std::string& eofTail = "\n")
{
    std::string pdf = "%PDF-1.4\n";
    std::map<int, std::size_t> offsets;
    const auto add = [&](int number, const std::string& body) {
        offsets[number] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n<< " + body + " >>\nendobj\n";
    };
    add(1, catalogBody);
    add(2, "/Type /Pages /Kids [] /Count 0");
    add(8, "/Producer (hand (made)) /Title <41424>");
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n";
    char line[32];
    for (int n : {1, 2}) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[n]);
        pdf += line;
    }
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[8]);
    pdf += std::string("8 1\n") + line;
    pdf += "trailer\n<< /Size 9 /Root 1 0 R /Info 8 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF" + eofTail;
    return pdf;
}

// Metadata that inflates beyond 64 MB (here from about 70 KB) is not taken for a drawing.
TEST_F(PDFExportTest, MetadataInflatingBeyondItsLimitIsNotRead)
{
    std::string xml = "<?xml version=\"1.0\"?><ZVXML>";
    xml.resize((std::size_t{1} << 26) + 16, ' ');
    const std::string extended = ExtendPDFWithXMLData(HandMadePDF("/Type /Catalog /Pages 2 0 R"), xml, kPDFVendorID);
    ASSERT_LT(extended.size(), std::size_t{1} << 20);
    const std::optional<std::string> found = FindExtendedPDFXMLData(extended);
    EXPECT_TRUE(!found || found->size() < xml.size());
    EXPECT_FALSE(found && StringAppearsToBeZVXML(*found));
}

TEST_F(PDFExportTest, TheExtenderAddsOneMetadataObjectAndANewTable)
{
    const std::string xml = "<?xml version=\"1.0\"?><ZVXML/>";
    const std::string pdf = HandMadePDF("/Type /Catalog /Pages 2 0 R");
    const std::string once = ExtendPDFWithXMLData(pdf, xml, kPDFVendorID);
    ASSERT_NE(once, pdf);
    EXPECT_NE(once.find("1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Metadata 9 0 R /Version /1.4 >>"), std::string::npos);
    EXPECT_NE(once.find("9 0 obj\n<< /Subtype /XML /Type /Metadata /Length "), std::string::npos);
    EXPECT_NE(once.find("trailer\n<< /Size 10 /Root 1 0 R /Info 8 0 R  >>\nstartxref\n"), std::string::npos);
    EXPECT_EQ(once.substr(once.size() - 5), "%%EOF");
    EXPECT_EQ(MetadataText(once), xml);
    auto entries = CrossReferences(once);
    EXPECT_EQ(entries.size(), 4u);
    for (const auto& [number, offset] : entries)
        EXPECT_EQ(once.compare(static_cast<std::size_t>(offset), 7, std::to_string(number) + " 0 obj"), 0) << number;
    EXPECT_EQ(entries[1], static_cast<long>(pdf.find("1 0 obj"))) << "objects before the catalog keep their place";

    // Again: a second metadata object, the catalog referring to the newest.
    const std::string twice = ExtendPDFWithXMLData(once, xml, kPDFVendorID);
    EXPECT_NE(twice.find("/Metadata 10 0 R"), std::string::npos);
    EXPECT_EQ(twice.find("/Metadata 9 0 R"), std::string::npos);
    EXPECT_NE(twice.find("10 0 obj\n<< /Subtype /XML"), std::string::npos);
    entries = CrossReferences(twice);
    for (const auto& [number, offset] : entries)
        EXPECT_EQ(twice.compare(static_cast<std::size_t>(offset), std::to_string(number).size() + 6,
                                std::to_string(number) + " 0 obj"),
                  0)
            << number;
}

TEST_F(PDFExportTest, TheExtenderLeavesWhatItCannotExtendUnchanged)
{
    const std::string xml = "<?xml version=\"1.0\"?><ZVXML/>";
    const struct {
        const char* what;
        std::string pdf;
        bool extended;
    } cases[] = {
        {"100 bytes or less", std::string(100, ' '), false},
        {"CR LF after the end", HandMadePDF("/Type /Catalog /Pages 2 0 R", "\r\n"), true},
        {"three bytes after the end", HandMadePDF("/Type /Catalog /Pages 2 0 R", "\r\n\n"), false},
        {"no catalog", HandMadePDF("/Type /Outlines /Count 0"), false},
        {"a catalog name at a line end", HandMadePDF("/Type /Catalog\n /Pages 2 0 R"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtendPDFWithXMLData(c.pdf, xml, kPDFVendorID) != c.pdf, c.extended) << c.what;
    // A catalog that already names a metadata object is pointed at the new one, with no version.
    const std::string replaced =
        ExtendPDFWithXMLData(HandMadePDF("/Type /Catalog /Metadata 5 0 R /Pages 2 0 R"), xml, kPDFVendorID);
    EXPECT_NE(replaced.find("/Metadata 9 0 R /Pages 2 0 R  >>"), std::string::npos);
    EXPECT_EQ(replaced.find("/Version"), std::string::npos);
}

TEST_F(PDFExportTest, TheTemplateGridShowsEachTemplateInItsCellRowByRow)
{
    // Three templates in a grid of 2 rows, 3 columns, cells 40 x 30 points: the first and third
    // have ink, the second is empty and leaves its cell blank.
    document.SetTemplateGrid(2, 3, 40, 30);
    AddBox({0, 0, 600, 600});
    document.NewPage();
    FilledBox* third = Make<FilledBox>(document.NewPage());
    third->bounds = {0, 0, 600, 600};
    third->drawsGraphic = true;
    PdfReadBack pdf(Bytes(GetTemplateGridPDF(document)));
    ASSERT_EQ(pdf.Pages(), 1);
    ASSERT_EQ(pdf.MediaBoxes().size(), 1u);
    EXPECT_DOUBLE_EQ(pdf.MediaBoxes()[0].first, 120);
    EXPECT_DOUBLE_EQ(pdf.MediaBoxes()[0].second, 60);
    const auto sheet = pdf.Render(1);
    const struct {
        int x, y;
        std::uint32_t colour;
    } cells[] = {{20, 15, 0x000000},  {60, 15, 0xFFFFFF}, {100, 15, 0x000000}, {20, 45, 0xFFFFFF},
                 {100, 45, 0xFFFFFF}, {2, 15, 0xFFFFFF}};  // the square thumbnail is centred in its cell
    for (const auto& c : cells)
        EXPECT_EQ(sheet.At(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(PDFExportTest, ATemplateGridWithoutTemplatesIsOneEmptyPageAndOneWithoutCellsIsNone)
{
    TestDocument empty;
    empty.SetTemplateGrid(1, 2, 50, 40);
    PdfReadBack pdf(Bytes(GetTemplateGridPDF(empty)));
    ASSERT_EQ(pdf.Pages(), 1);
    EXPECT_DOUBLE_EQ(pdf.MediaBoxes().at(0).first, 100);
    EXPECT_DOUBLE_EQ(pdf.MediaBoxes().at(0).second, 40);
    for (const auto& [rows, columns, width, height] :
         {std::tuple{0, 3, 40, 30}, {2, 0, 40, 30}, {2, 3, 0, 30}, {2, 3, 40, -1}}) {
        document.SetTemplateGrid(static_cast<std::int16_t>(rows), static_cast<std::int16_t>(columns),
                                 static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        EXPECT_EQ(GetTemplateGridPDF(document), nullptr) << rows << " x " << columns;
    }
}

}  // namespace
