// The drawing carried in a PDF's metadata stream: the dictionary reader the extender works with,
// a drawing written to PDF and opened again as the same objects (with the PDF utilities as a
// second reader of the stream), and PDFs whose stream is damaged or missing, which open as
// pictures only.

#include "ClipboardPaste.h"
#include "ExportDispatcher.h"
#include "FileTypeServices.h"
#include "PDFExtender.h"

#include "AppModelTestBed.h"
#include "CommandOutput.h"
#include "PasteTestKit.h"
#include "PdfReadBack.h"

#include "CwFile.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXWriter.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

using namespace testbed;

namespace {

// A small PDF of our own objects (number to the text between "obj" and "endobj"), with the
// table their offsets need and a trailer naming object 1 as the root.
std::string BuildPDF(const std::map<int, std::string>& objects)
{
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::map<int, std::size_t> offsets;
    for (const auto& [number, text] : objects) {
        offsets[number] = pdf.size();
        pdf += std::to_string(number) + " 0 obj\n" + text + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    const int size = objects.rbegin()->first + 1;
    pdf += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (int n = 1; n < size; ++n) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 %c \n", offsets.count(n) ? offsets[n] : 0,
                      offsets.count(n) ? 'n' : 'f');
        pdf += line;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
        "\n%%EOF\n";
}

// A value as a short text: its kind's letter and its content.
std::string Render(const PDFValue& value)
{
    std::ostringstream out;
    switch (value.kind) {
    case PDFValue::Kind::Integer:
        out << "i:" << value.integer;
        break;
    case PDFValue::Kind::Real:
        out << "r:" << value.real;
        break;
    case PDFValue::Kind::String:
        out << "s:" << value.text;
        break;
    case PDFValue::Kind::Name:
        out << "n:" << value.text;
        break;
    case PDFValue::Kind::Data:
        out << "d:";
        for (unsigned char c : value.text) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", c);
            out << hex;
        }
        break;
    case PDFValue::Kind::Reference:
        out << "R:" << value.reference.StringValue();
        break;
    case PDFValue::Kind::Array: {
        out << "[";
        for (std::size_t i = 0; i < value.items.size(); ++i)
            out << (i ? "," : "") << Render(value.items[i]);
        out << "]";
        break;
    }
    case PDFValue::Kind::Dictionary: {
        out << "{";
        bool first = true;
        for (const auto& [key, item] : *value.dictionary) {
            out << (first ? "" : ",") << key << "=" << Render(item);
            first = false;
        }
        out << "}";
        break;
    }
    }
    return out.str();
}

std::string Render(const PDFDictionary& dictionary)
{
    PDFValue value;
    value.kind = PDFValue::Kind::Dictionary;
    value.dictionary = std::make_shared<PDFDictionary>(dictionary);
    return Render(value);
}

TEST(PDFExtender, TheDictionaryReaderTakesEachKindOfValueAsItsTextSpellsIt)
{
    PDFExtender pdf(BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R >>"},
                              {2, "<< /Type /Pages /Kids [] /Count 0 >>"},
                              {3, "(Hello (world))"},
                              {4, "42"},
                              {5, std::string("(\xFE\xFF\0A\0B)", 8)}}));
    const struct {
        const char* what;
        std::string body;
        std::string parsed;
    } cases[] = {
        {"names, numbers, a reference to a dictionary", "/Type /Catalog /Count 3 /W -1.5 /Pages 2 0 R",
         "{Count=i:3,Pages=R:2 0 R,Type=n:/Catalog,W=r:-1.5}"},
        {"a name at a line end ends there", "/Type /Catalog\n/Pages 2 0 R", "{Pages=R:2 0 R,Type=n:/Catalog}"},
        {"indirect strings and numbers are read, missing and null references drop",
         "/S 3 0 R /L 4 0 R /U 5 0 R /M 9 0 R /Z 0 0 R", "{L=i:42,S=s:Hello (world),U=s:AB}"},
        {"escapes, octal codes in the document encoding", "/A (\\101\\102) /E (a\\nb\\(c\\)\\\\d\\q) /P (\\200 \\030)",
         "{A=s:AB,E=s:a\nb(c)\\dq,P=s:\xE2\x80\xA2 \xCB\x98}"},
        {"raw bytes are ISO Latin-1, a byte-order mark makes UTF-16",
         std::string("/T (caf\xE9) /W (\xFE\xFF\0\xE9)", 19), "{T=s:caf\xC3\xA9,W=s:\xC3\xA9}"},
        {"hexadecimal: an odd count gets a final 0, blanks are passed over", "/H <4142434> /G <41 4a6 2>",
         "{G=d:414A62,H=d:41424340}"},
        {"arrays keep references as numbers", "/K [1 2.5 /N (s) <41> [3 [4]] 5 0 R true]",
         "{K=[i:1,r:2.5,n:/N,s:s,d:41,[i:3,[i:4]],i:5,i:0]}"},
        {"nested dictionaries", "/D << /X 1 /Y << /Z /W >> >> /E 2", "{D={X=i:1,Y={Z=n:/W}},E=i:2}"},
        {"true, false and null carry nothing; a doubled slash is passed over", "/T true /F false /N null //X 1 /I 7",
         "{I=i:7}"},
        {"an unclosed string ends the reading", "/A 1 /B (open /C 2", "{A=i:1}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(pdf.DictionaryFromString(c.body)), c.parsed) << c.what;

    // Nesting too deep for the reader is cut off, never followed down.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "/D << ";
    deep += std::string(2000 * 3, '>');
    EXPECT_EQ(pdf.DictionaryFromString(deep).size(), 1u);
    std::string deepArray = "/A " + std::string(5000, '[') + std::string(5000, ']');
    EXPECT_EQ(pdf.DictionaryFromString(deepArray).size(), 1u);

    EXPECT_EQ(PDFExtender::ConvertPDFDocToUnicode(0x93), U'\uFB01');
    EXPECT_EQ(PDFExtender::ConvertPDFDocToUnicode(0x9F), 0u);
    EXPECT_EQ(PDFExtender::ConvertPDFDocToUnicode(0xA0), U'\u20AC');
    EXPECT_EQ(PDFExtender::ConvertPDFDocToUnicode(0xE9), 0xE9u);
}

TEST(PDFExtender, LaterSectionsOfAnUpdatedFileOverrideEarlierOnes)
{
    // The file as first written, then an update that moves the catalog and adds metadata of its
    // own; the extender takes the newest catalog and keeps every live object in its new table.
    std::string pdf = BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {2, "<< /Type /Pages /Kids [] /Count 0 >>"}});
    const std::size_t firstXref = pdf.rfind("startxref");
    const std::string prev = pdf.substr(firstXref + 10, pdf.find('\n', firstXref + 10) - firstXref - 10);
    const std::size_t catalog = pdf.size();
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Lang (en) >>\nendobj\n";
    const std::size_t xref = pdf.size();
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", catalog);
    pdf += std::string("xref\n1 1\n") + line + "trailer\n<< /Size 3 /Root 1 0 R /Prev " + prev + " >>\nstartxref\n" +
        std::to_string(xref) + "\n%%EOF";

    PDFExtender extender(pdf);
    ASSERT_EQ(extender.TableOfContents().size(), 3u);
    EXPECT_EQ(extender.TableOfContents().at(1).objectOffset, catalog);
    EXPECT_EQ(extender.TableOfContents().at(2).objectOffset, pdf.find("2 0 obj"));
    ASSERT_TRUE(extender.AddXMLDataWithVendorID("<x/>", kPDFVendorID));
    const std::string extended = extender.ExtendedPDF();
    EXPECT_NE(extended.find("/Lang (en) /Metadata 3 0 R /Version /1.4 >>"), std::string::npos);
    EXPECT_EQ(extended.find("/Prev"), std::string::npos) << "one section, its trailer without Prev";
    EXPECT_EQ(FindExtendedPDFXMLData(extended), "<x/>");
}

TEST(PDFExtender, TheReaderTakesTheStreamTheCatalogNames)
{
    const std::string pages = "<< /Type /Pages /Kids [] /Count 0 >>";
    const auto stream = [](const std::string& entries, const std::string& bytes) {
        return "<< /Type /Metadata /Subtype /XML " + entries + "/Length " + std::to_string(bytes.size()) +
            " >>\nstream\n" + bytes + "\nendstream";
    };
    const std::string older = "<?xml version=\"1.0\"?><ZVXML><first/></ZVXML>";
    const std::string newer = "<?xml version=\"1.0\"?><ZVXML><second/></ZVXML>";
    const std::string plain = BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {2, pages}});
    const struct {
        const char* what;
        std::string pdf;
        std::optional<std::string> found;
    } cases[] = {
        {"extended twice: the newer drawing, though the older comes first in the table",
         ExtendPDFWithXMLData(ExtendPDFWithXMLData(plain, older, kPDFVendorID), newer, kPDFVendorID), newer},
        {"a stored stream the catalog names, before another one in the table",
         BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>"},
                   {2, pages},
                   {3, stream("", "<a/>")},
                   {4, stream("", "<b/>")}}),
         "<b/>"},
        {"a filter given as an array of one",
         BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R /Metadata 3 0 R >>"},
                   {2, pages},
                   {3, stream("/Filter [/FlateDecode] ", DataCompressed("<c/>"))}}),
         "<c/>"},
        {"the catalog's stream does not inflate: the first stream in the table, as stored",
         BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>"},
                   {2, pages},
                   {3, stream("", "<a/>")},
                   {4, stream("/Filter /FlateDecode ", "not zlib")}}),
         "<a/>"},
        {"the catalog names an object that is no stream",
         BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R /Metadata 2 0 R >>"}, {2, pages}, {3, stream("", "<a/>")}}),
         "<a/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindExtendedPDFXMLData(c.pdf), c.found) << c.what;
}

// A trailer whose size is past any object number leaves the file as it was: the new stream would
// take a number no reader finds again.
TEST(PDFExtender, ATrailerSizePastEveryObjectNumberIsNotExtended)
{
    const std::string plain =
        BuildPDF({{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {2, "<< /Type /Pages /Kids [] /Count 0 >>"}});
    const std::string xml = "<?xml version=\"1.0\"?><ZVXML/>";
    for (const char* size : {"8388607", "8388608", "666666666666666666666"}) {
        std::string pdf = plain;
        pdf.replace(pdf.find("/Size 3"), 7, std::string("/Size ") + size);
        const std::string extended = ExtendPDFWithXMLData(pdf, xml, kPDFVendorID);
        if (std::string(size) == "8388607")
            EXPECT_EQ(PDFExtender(extended).ExtractCatalogMetadataStream(), xml);
        else
            EXPECT_EQ(extended, pdf) << size;
    }
}

// A hostile table can send thousands of entries (or a catalog's references) into one unclosed
// dictionary or string far from its end; each would be scanned to the end of the file.
TEST(PDFExtender, EntriesIntoUnclosedObjectsAreNotEachScannedToTheEnd)
{
    const std::string head = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                             "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const auto table = [](std::string pdf, const std::vector<std::size_t>& offsets) {
        const std::size_t xref = pdf.size();
        pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            pdf += line;
        }
        return pdf + "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    };
    constexpr std::size_t kEntries = 40000;
    const std::string filler(400000, 'x');

    // Every entry after the first two points into one unclosed dictionary.
    std::string pdf = head;
    std::vector<std::size_t> offsets = {9, head.find("2 0 obj")};
    const std::size_t unclosed = pdf.size();
    pdf += "3 0 obj\n<< /Type /Metadata /Subtype /XML /Data (" + filler + ")\n";
    offsets.resize(kEntries, unclosed);
    const std::string oneObject = table(pdf, offsets);

    // A catalog whose references each lead to an unclosed string of its own.
    std::string catalog = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R";
    for (std::size_t n = 3; n < kEntries; ++n)
        catalog += " /K" + std::to_string(n) + " " + std::to_string(n) + " 0 R";
    catalog += " >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    offsets = {9, catalog.find("2 0 obj")};
    for (std::size_t n = 3; n < kEntries; ++n) {
        offsets.push_back(catalog.size());
        catalog += std::to_string(n) + " 0 obj\n(\n";
    }
    catalog += filler;
    const std::string manyStrings = table(catalog, offsets);

    for (const std::string* hostile : {&oneObject, &manyStrings}) {
        EXPECT_FALSE(PDFExtender(*hostile).FindMetadataText().has_value());
        // The drawing added to such a file is still found.
        const std::string extended = ExtendPDFWithXMLData(*hostile, "<x/>", kPDFVendorID);
        ASSERT_NE(extended, *hostile);
        EXPECT_EQ(PDFExtender(extended).FindMetadataText(), "<x/>");
    }
}

// Fonts for the exchange writer and the paste; the view and tools a paste places through.
class PDFMetadataFonts : public PasteLayout {
public:
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Helvetica"; }
};

struct PDFDocumentTest : ::testing::Test {
    PDFDocumentTest()
    {
        compat::UseHeadlessBackend();
        InstallFileTypeServices();
        services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
        // A zigzag of three atoms with a single and a double bond: positions and orders must
        // survive.
        ZVAtom* c1 = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        ZVAtom* c2 = page.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
        ZVAtom* c3 = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
        page.MakeZVBond(c1, c2, 1, 1, -1, -1, -1);
        page.MakeZVBond(c2, c3, 2, 2, -1, -1, -1);
    }

    std::string Exported(long flags)
    {
        std::ostringstream out;
        EXPECT_EQ(ConvertTo(FileTypeCode("PDF "), page.AllObjects(), &out, flags, 0, 0), 0);
        return out.str();
    }

    // Opens the bytes as a PDF file into a new document's page; the status.
    std::int16_t Open(const std::string& bytes, Page& into)
    {
        {
            std::ofstream(path, std::ios::binary) << bytes;
        }
        CwFile file;
        file.SetFullPathName(path.string());
        file.type = FileTypeCode("PDF ");
        return OpenPictFile(into, file);
    }

    // Each atom's place relative to the drawing's top left corner (a paste may move the whole)
    // and each bond's order, in a stable order.
    static std::vector<std::string> Structure(Page& of)
    {
        std::vector<std::string> lines;
        const auto atoms = of.AllObjects().RefreshCachedAtoms();
        double left = 1e300, top = 1e300;
        for (ZVAtom* atom : atoms) {
            left = std::min(left, atom->GetPos().x);
            top = std::min(top, atom->GetPos().y);
        }
        for (ZVAtom* atom : atoms) {
            const auto p = atom->GetPos();
            lines.push_back("atom " + std::to_string(std::lround(p.x - left)) + " " +
                            std::to_string(std::lround(p.y - top)));
        }
        for (ZVBond* bond : of.AllObjects().RefreshCachedBonds())
            lines.push_back("bond " + std::to_string(bond->GetOrder()));
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    ~PDFDocumentTest() override { std::filesystem::remove(path); }

    TestServices services;
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> textLayout{ZvServices::TextLayout(), std::make_shared<PDFMetadataFonts>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<MovingTools>()};
    TestDocument document;
    Page& page = document.NewPage();
    // One file per process: ctest runs this suite's tests side by side, and one test's clean-up
    // must not take the file from under another.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tolvarine-pdf-document-" + std::to_string(::getpid()) + ".pdf");
};

TEST_F(PDFDocumentTest, ADrawingWrittenToPDFOpensAgainAsTheSameObjects)
{
    const std::string pdf = Exported(kExportEmbedDocument);
    const std::optional<std::string> xml = FindExtendedPDFXMLData(pdf);
    ASSERT_TRUE(xml.has_value());
    EXPECT_TRUE(StringAppearsToBeZVXML(*xml));
    // The PDF utilities find the same text as the catalog's metadata (and end it with a line).
    const PdfReadBack readBack(pdf);
    EXPECT_EQ(CommandOutput("pdfinfo -meta '" + readBack.Path() + "' 2>/dev/null"), *xml + "\n");

    TestDocument reopened;
    Page& main = reopened.NewPage();
    ASSERT_EQ(Open(pdf, main), 0);
    EXPECT_EQ(Structure(main), Structure(page));
    EXPECT_TRUE(services.platform->stringAlerts.empty()) << "nothing is asked: the drawing came back";
}

// The PDF utilities read the extended file without a complaint: its new table and trailer are
// whole. A wrong entry in the table shows that they would complain (a wrong table offset they
// repair in silence).
TEST_F(PDFDocumentTest, TheExtendedFileIsAPDFTheUtilitiesReadWithoutComplaint)
{
    const std::string once = Exported(kExportEmbedDocument);
    const std::string twice = ExtendPDFWithXMLData(once, "<?xml version=\"1.0\"?><ZVXML/>", kPDFVendorID);
    ASSERT_NE(twice, once);
    std::string damaged = once;
    damaged.replace(damaged.find(" 00000 n", damaged.rfind("\nxref\n")) - 10, 10, "0000000001");
    const struct {
        const char* what;
        const std::string& pdf;
        bool clean;
    } cases[] = {{"extended once", once, true}, {"extended twice", twice, true}, {"an entry wrong", damaged, false}};
    for (const auto& c : cases) {
        const PdfReadBack file(c.pdf);
        const std::string complaints = CommandOutput("pdfinfo '" + file.Path() + "' 2>&1 >/dev/null");
        EXPECT_EQ(complaints.empty(), c.clean) << c.what << ": " << complaints;
        EXPECT_EQ(file.PdfinfoPages(), 1) << c.what;
    }
}

TEST_F(PDFDocumentTest, APDFWithoutItsDrawingOpensAsAPictureOnly)
{
    const std::string good = Exported(kExportEmbedDocument);
    const std::size_t lengthAt = good.find("/Length ", good.find("/Subtype /XML"));
    const std::size_t stream = good.find("stream\n", lengthAt) + 7;
    const std::size_t length = std::stoul(good.substr(lengthAt + 8));
    const auto replaced = [&good](std::size_t at, std::size_t count, const std::string& with) {
        std::string bytes = good;
        bytes.replace(at, count, with);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"written without the drawing", Exported(0)},
        {"a stream longer than the file", replaced(lengthAt + 8, std::to_string(length).size(), "99999999")},
        {"compressed bytes damaged", replaced(stream + length / 2, 8, std::string(8, '\x55'))},
        {"the stream keyword lost", replaced(stream - 7, 6, "strean")},
        // The catalog's own stream is read whatever its kind; any other must be XML metadata.
        {"metadata of another kind that the catalog does not name",
         replaced(good.find("/Subtype /XML"), 13, "/Subtype /XMP").replace(good.find("/Metadata "), 9, "/MetaInfo")},
        {"the table's offset wrong", replaced(good.rfind("startxref\n") + 10, 1, "9")},
        {"cut off in the middle", good.substr(0, good.size() / 2)},
        {"no PDF header", good.substr(good.find("1 0 obj"))},
        {"not marked as a PDF", replaced(0, 5, "%XYZ-")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> found = FindExtendedPDFXMLData(c.bytes);
        EXPECT_FALSE(found && StringAppearsToBeZVXML(*found));
        services.platform->stringAlerts.clear();
        TestDocument reopened;
        Page& main = reopened.NewPage();
        // The user is asked whether to place the file as a picture (alert 534), and it is placed.
        EXPECT_EQ(Open(c.bytes, main), 0);
        EXPECT_TRUE(main.AllObjects().RefreshCachedAtoms().empty());
        EXPECT_EQ(services.platform->stringAlerts, std::vector<short>{534});
        EXPECT_EQ(main.GetObjects().size(), 1u);
    }
    // A stream that does not inflate comes back as it is stored.
    EXPECT_EQ(FindExtendedPDFXMLData(cases[2].bytes), cases[2].bytes.substr(stream, length));
    // Bytes that do not open as a PDF are not searched, though the stream is still in place.
    EXPECT_EQ(PDFExtender(cases[8].bytes).ExtractMetadataStream(), FindExtendedPDFXMLData(good));
}

}  // namespace
