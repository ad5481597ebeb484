// Reading any file by MIME type or content: every format row, the wrappers, the error texts and
// ownership of the result.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ElementTableFixture.h"
#include "HexBytes.h"
#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTextEOL.h"
#include "ffLineNotation.h"
#include "ffReadAnyFile.h"
#include "ffReadCML.h"
#include "ffReadGeneric.h"
#include "ffZvt.h"
#include "qkBase64.h"

namespace {

// -------------------------------------------------------------------------------- fixtures

std::unique_ptr<ZVXObject> FromSMILES(const std::string& smiles)
{
    return std::unique_ptr<ZVXObject>(LineNotationMol(smiles, SMILES).MakeDocument());
}

std::string AsZVXML(const ZVXObject& document)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    ZVXMLWriteDocument(sink, document);
    return out.str();
}

std::string AsZVX(const ZVXObject& document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(dynamic_cast<const ZVXDocument*>(&document), sink);
    return out.str();
}

// The Zvt file form ("Va") or the clipboard form ("STRI").
std::string AsZvt(const ZVXObject& document, const std::string& signature)
{
    ZvtDoc zvt(&document);
    zvt.signature = signature;
    return zvt.str();
}

// ASCII text as UTF-16 with a byte-order mark.
std::string UTF16(const std::string& text, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        if (bigEndian)
            out += '\0';
        out += c;
        if (!bigEndian)
            out += '\0';
    }
    return out;
}

std::string Base64(const std::string& bytes)
{
    char* text = nullptr;
    const long length = qkBase64Encode_Ext(bytes.data(), static_cast<long>(bytes.size()), text, 76);
    const std::unique_ptr<char[]> owned(text);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string ReadDataFile(const std::string& name)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string MolAtom(double x, double y, const char* symbol, int componentType = 0, int componentNumber = 0)
{
    char line[96];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0%3d%3d  0  0  0\n", x, y, 0.0, symbol,
                  componentType, componentNumber);
    return line;
}

std::string Molfile(const std::string& atomsBondsAndProperties, int atoms, int bonds)
{
    char counts[64];
    std::snprintf(counts, sizeof counts, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms, bonds);
    return "name\n  program\n\n" + std::string(counts) + atomsBondsAndProperties;
}

// Ethanol, far from the origin.
const std::string kEthanolMolfile = Molfile(MolAtom(10, 20, "C") + MolAtom(11.3, 20.75, "C") + MolAtom(12.6, 20, "O") +
                                                "  1  2  1  0\n  2  3  1  0\nM  END\n",
                                            3, 2);

// Binary ZVX whose first record is a page, not a document.
const std::string kZVXPageFirst = Hex("56 6A 5A 56 30 31 30 30 04 03 02 01 00 00 00 00 00 00 00 00 00 00"
                                      "00 80 00 00 00 00 01 80 01 00 00 00 00 00 00 00");

// ---------------------------------------------------------------------------- tree views

template <class T>
void Collect(const ZVXObject& object, std::vector<const T*>& out)
{
    for (const auto& [tag, child] : object.Children()) {
        if (const auto* typed = dynamic_cast<const T*>(child))
            out.push_back(typed);
        Collect(*child, out);
    }
}

template <class T>
std::vector<const T*> All(const ZVXObject* object)
{
    std::vector<const T*> out;
    if (object)
        Collect(*object, out);
    return out;
}

// The elements of the tree's atoms, in ascending order of atomic number.
std::vector<int> Elements(const ZVXObject* object)
{
    std::vector<int> elements;
    for (const ZVXNode* node : All<ZVXNode>(object))
        elements.push_back(node->Element);
    std::sort(elements.begin(), elements.end());
    return elements;
}

const std::vector<int> kReadAnyFileEthanol = {6, 6, 8};

// ------------------------------------------------------------------------------- readers

struct Outcome {
    std::string type;
    std::unique_ptr<ZVXObject> tree;
    std::string error;
};

class ReadAnyFile : public WithDefaultElementTable {
protected:
    static Outcome Read(const std::string& bytes, const std::string& type,
                        const std::vector<std::string>& acceptable = {}, int options = 0, std::streamoff start = 0)
    {
        std::istringstream in(bytes);
        in.seekg(start);
        Outcome outcome;
        outcome.error = "(untouched)";
        outcome.type = ffReadAnyFile(&in, type, acceptable, outcome.tree, options, &outcome.error);
        return outcome;
    }
};

// --------------------------------------------------------------------------- the formats

TEST_F(ReadAnyFile, EveryFormatReadsUnderEachOfItsTypes)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    const GenericMol generic(ethanol.get());
    struct Row {
        std::string bytes;
        std::vector<std::string> types;
        std::string canonical;
    };
    const Row rows[] = {
        {AsZVXML(*ethanol), {"text/xml", "chemical/x-zvxml", "chemical/zvxml"}, "text/xml"},
        {AsZvt(*ethanol, "Va"), {"chemical/x-zelvane"}, "chemical/x-zelvane"},
        {AsZVX(*ethanol), {"chemical/x-zvx", "chemical/zvx"}, "chemical/x-zvx"},
        {kEthanolMolfile, {"chemical/x-mdl-molfile", "chemical/mdl-molfile"}, "chemical/x-mdl-molfile"},
        {ReadDataFile("mdl_mapped_v2000.rxn"), {"chemical/x-mdl-rxn", "chemical/mdl-rxn"}, "chemical/x-mdl-rxn"},
        {"CCO\n",
         {"chemical/x-daylight-smiles", "chemical/daylight-smiles", "chemical/x-smiles", "chemical/smiles"},
         "chemical/x-daylight-smiles"},
        {CMLFile(ethanol.get()).str(), {"chemical/x-cml", "chemical/cml"}, "chemical/x-cml"},
        {generic.AsChemNote(), {"chemical/x-msi-molfile", "chemical/msi-molfile"}, "chemical/x-msi-molfile"},
        {generic.AsSMD(), {"chemical/x-smd", "chemical/smd"}, "chemical/x-smd"},
        {generic.AsConnTab(), {"chemical/x-ct", "chemical/ct"}, "chemical/x-ct"},
        {"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3\n", {"chemical/x-inchi", "chemical/inchi"}, "chemical/x-inchi"},
    };
    for (const Row& row : rows) {
        for (const std::string& type : row.types) {
            SCOPED_TRACE(type);
            const Outcome outcome = Read(row.bytes, type);
            EXPECT_EQ(outcome.type, row.canonical);
            EXPECT_EQ(outcome.error, "");
            ASSERT_NE(dynamic_cast<ZVXDocument*>(outcome.tree.get()), nullptr);
            // The legacy form keeps labels rather than elements: the atoms are counted.
            if (row.canonical == "chemical/x-zelvane")
                EXPECT_EQ(All<ZVXNode>(outcome.tree.get()).size(), 3u);
            else if (row.canonical == "chemical/x-mdl-rxn")
                EXPECT_EQ(Elements(outcome.tree.get()), std::vector<int>({6, 6, 7, 8}));
            else
                EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);
        }
    }
}

// A sketch with one object at its top level (a text without characters, which makes nothing),
// as a .skc file and as TGF with the writer's leading line break.
const std::string kSketchSkc = Hex("01 00 03 04 02 00 04 00 01 03 00 03 09 0D 00 0A 00 14 00 0A 00 28 00 1E 14 00 02");
const std::string kSketchTGF = "\n$Version: 4\n$Totobjs: 1\n\n$Obj: text\n$Obj_coords: 20 10 40 30\n\n$EndSketch: ";

TEST_F(ReadAnyFile, SketchesReadAsDocumentsOfOnePage)
{
    for (const auto& [bytes, type, canonical] : {std::tuple{kSketchSkc, "chemical/x-mdl-isis", "chemical/x-mdl-isis"},
                                                 std::tuple{kSketchSkc, "chemical/mdl-isis", "chemical/x-mdl-isis"},
                                                 std::tuple{kSketchTGF, "chemical/x-mdl-tgf", "chemical/x-mdl-tgf"},
                                                 std::tuple{kSketchTGF, "chemical/mdl-tgf", "chemical/x-mdl-tgf"}}) {
        SCOPED_TRACE(type);
        const Outcome outcome = Read(bytes, type);
        EXPECT_EQ(outcome.type, canonical);
        ASSERT_NE(dynamic_cast<const ZVXDocument*>(outcome.tree.get()), nullptr);
        EXPECT_EQ(outcome.tree->ContainedObjects(kZVXObj_Page).size(), 1u);
    }
    // A binary sketch without an object is not taken; TGF must begin "$Vers"; text is no .skc.
    const std::string noObject = Hex("01 00 03 04 14 00 02");
    for (const auto& [bytes, type] :
         {std::pair{noObject, "chemical/x-mdl-isis"}, std::pair{std::string("$Obj: text\n"), "chemical/x-mdl-tgf"},
          std::pair{kSketchTGF, "chemical/x-mdl-isis"}}) {
        SCOPED_TRACE(type);
        const Outcome outcome = Read(bytes, type);
        EXPECT_EQ(outcome.type, "");
        EXPECT_EQ(outcome.tree, nullptr);
    }
}

// A cut edit text stops the conversion: nothing is returned and the reader's message is given.
TEST_F(ReadAnyFile, SketchConversionErrorsAreReported)
{
    const std::string cut = Hex("03 00 03 09 0D 00 0A 00 14 00 0A 00 28 00 1E 15 00 06 00 40 00 00");
    const Outcome outcome = Read(cut, "chemical/x-mdl-isis");
    EXPECT_EQ(outcome.type, "");
    EXPECT_EQ(outcome.tree, nullptr);
    EXPECT_NE(outcome.error.find("Unexpected end of file."), std::string::npos) << outcome.error;
}

// Other types and an empty type read nothing, and the text says which types were tried.
TEST_F(ReadAnyFile, TypesWithoutReaderReadNothing)
{
    const std::string sketchText = "$Vers 1\n$Obj: x\n";
    for (const char* type : {"chemical/x-mdl-molfile-v3000", "CHEMICAL/X-MDL-MOLFILE"}) {
        SCOPED_TRACE(type);
        for (const std::string& bytes : {sketchText, kEthanolMolfile, Hex("00 01 02 03 00 00")}) {
            const Outcome outcome = Read(bytes, type);
            EXPECT_EQ(outcome.type, "");
            EXPECT_EQ(outcome.error, "The data was not recognised as any of: " + std::string(type) + ".");
            EXPECT_EQ(outcome.tree, nullptr);
        }
    }
    EXPECT_EQ(Read(kEthanolMolfile, "").error, "The data was not recognised as any of: (no type).");
}

TEST_F(ReadAnyFile, MolfileEdgeCases)
{
    const Outcome reaction = Read(ReadDataFile("mdl_mapped_v2000.rxn"), "chemical/x-mdl-molfile");
    EXPECT_EQ(reaction.type, "chemical/x-mdl-rxn");
    EXPECT_EQ(All<ZVXReactionStep>(reaction.tree.get()).size(), 1u);

    const Outcome noStructure = Read(Molfile("M  END\n", 0, 0), "chemical/x-mdl-molfile");
    EXPECT_EQ(noStructure.type, "chemical/x-mdl-molfile");
    const std::vector<const ZVXText*> texts = All<ZVXText>(noStructure.tree.get());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.Text(), "No-Structure");

    const Outcome nothing = Read(Molfile("", 0, 0), "chemical/x-mdl-molfile");
    EXPECT_EQ(nothing.type, "");
    EXPECT_EQ(nothing.tree, nullptr);
    EXPECT_EQ(nothing.error, "The data was not recognised as any of: chemical/x-mdl-molfile.");
}

// One word; asked for as SMILES, one line as a SMILES file holds it: the word, then after blanks
// the structure's title.
TEST_F(ReadAnyFile, SMILESIsOneWordOrALineWithItsTitle)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CCO\n", ""},
        {"  CCO  \r\n", ""},
        {"CCO", ""},
        {"\tCCO\t\n\n", ""},
        {"\n\r\nCCO", ""},
        {"CCO ethanol\n", "ethanol"},
        {"CCO\t \tethyl alcohol \r\n\n", "ethyl alcohol"},
    };
    for (const auto& [text, title] : cases) {
        SCOPED_TRACE(text);
        const Outcome outcome = Read(text, "chemical/x-daylight-smiles");
        EXPECT_EQ(outcome.type, "chemical/x-daylight-smiles");
        EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);
        const auto* document = dynamic_cast<const ZVXDocument*>(outcome.tree.get());
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->name.Text(), title);
    }
    // By content alone a text of several words is no SMILES ("no" would read as N-O).
    const Outcome byContent = Read("no chemistry\n", "chemical/x-cml", {"chemical/x-daylight-smiles"});
    EXPECT_EQ(byContent.type, "");
    EXPECT_EQ(byContent.tree, nullptr);
    for (const char* text : {"CCO\nCCN\n", "CCO ethanol\nCCN propylamine\n"}) {
        SCOPED_TRACE(text);
        const Outcome outcome = Read(text, "chemical/x-daylight-smiles");
        EXPECT_EQ(outcome.type, "");
        EXPECT_EQ(outcome.tree, nullptr);
    }
}

// The line end after the InChI text goes no further than this road.
TEST_F(ReadAnyFile, InChIWithLineEndReads)
{
    for (const char* text : {"InChI=1S/CH4/h1H4\n", "InChI=1S/CH4/h1H4\r\n", "  InChI=1S/CH4/h1H4"}) {
        SCOPED_TRACE(text);
        const Outcome outcome = Read(text, "chemical/x-inchi");
        EXPECT_EQ(outcome.type, "chemical/x-inchi");
        EXPECT_EQ(Elements(outcome.tree.get()), std::vector<int>({6}));
    }
    const Outcome refused = Read("InChI=1S/garbage\n", "chemical/x-inchi");
    EXPECT_EQ(refused.type, "");
    EXPECT_EQ(refused.tree, nullptr);
    EXPECT_EQ(Read("CH4\n", "chemical/x-inchi").type, "");
}

TEST_F(ReadAnyFile, TextAndBinaryMustMatchTheType)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    const std::string zvxml = AsZVXML(*ethanol);
    std::string utf16Declared = zvxml;
    utf16Declared.replace(utf16Declared.find("UTF-8"), 5, "UTF-16");
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        for (const char* type : {"text/xml", "chemical/x-zvxml"}) {
            const Outcome outcome = Read(UTF16(utf16Declared, bigEndian), type);
            EXPECT_EQ(outcome.type, "text/xml");
            EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);
        }
        EXPECT_EQ(Read(UTF16(CMLFile(ethanol.get()).str(), bigEndian), "chemical/x-cml").type, "");
        EXPECT_EQ(Read(UTF16("CCO", bigEndian), "chemical/x-daylight-smiles").type, "");
    }
    // Binary data under text types, text under binary ones.
    EXPECT_EQ(Read(AsZVX(*ethanol), "text/xml").type, "");
    EXPECT_EQ(Read(AsZVX(*ethanol), "chemical/x-mdl-molfile").type, "");
    EXPECT_EQ(Read("VjZV0100 text", "chemical/x-zvx").type, "");
    EXPECT_EQ(Read("VaCCO", "chemical/x-zelvane").type, "");
    EXPECT_EQ(Read("CCO", "chemical/x-zvx").type, "");
}

// ------------------------------------------------------------------- other acceptable types

TEST_F(ReadAnyFile, OtherAcceptableTypesAreTriedInOrder)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    const std::vector<std::string> acceptable = {"chemical/x-daylight-smiles", "chemical/x-zvx", "text/xml",
                                                 "chemical/x-mdl-molfile"};
    const Outcome zvxml = Read(AsZVXML(*ethanol), "chemical/x-daylight-smiles", acceptable);
    EXPECT_EQ(zvxml.type, "text/xml");
    EXPECT_EQ(Elements(zvxml.tree.get()), kReadAnyFileEthanol);

    const Outcome zvx = Read(AsZVX(*ethanol), "chemical/x-mdl-molfile", acceptable);
    EXPECT_EQ(zvx.type, "chemical/x-zvx");

    // The molfile reader would take any text: it comes after the SMILES attempt, which reads.
    const Outcome smiles = Read("CCO", "chemical/x-cml", acceptable);
    EXPECT_EQ(smiles.type, "chemical/x-daylight-smiles");
}

// ----------------------------------------------------------------------------- wrappers

TEST_F(ReadAnyFile, AppleSingleDataForkIsFoundAmongTheDescriptors)
{
    const std::string zvx = AsZVX(*FromSMILES("CCO"));
    // Header, three descriptors (resource fork, real name, data fork), name, data.
    const std::string file = Hex("00 05 16 00 00 02 00 00" + std::string(32, '0') + "00 03" +
                                 "00 00 00 02 00 00 00 00 00 00 00 00"  // resource fork of no length
                                 "00 00 00 03 00 00 00 3E 00 00 00 04"  // name at 62
                                 "00 00 00 01 00 00 00 42 00 00 00 00") +  // data at 66
        "name" +
        zvx;
    const Outcome outcome = Read(file, "chemical/x-zvx");
    EXPECT_EQ(outcome.type, "chemical/x-zvx");
    EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);
}

// Malformed or self-referring AppleSingle data reads nothing, and ends.
TEST_F(ReadAnyFile, AppleSingleThatLeadsNowhereReadsNothing)
{
    const std::string head = "00 05 16 00 00 02 00 00" + std::string(32, '0');
    const std::string padding(10, 'x');
    struct ReadAnyFileCase {
        const char* what;
        std::string bytes;
        std::streamoff start;
    };
    const ReadAnyFileCase cases[] = {
        {"65535 entries, few present", Hex(head + "FF FF" + "00 00 00 09 00 00 00 00 00 00 00 00"), 0},
        {"data fork beyond the stream", Hex(head + "00 01" + "00 00 00 01 7F FF FF FF 00 00 00 10"), 0},
        {"data fork pointing at another header that points at itself",
         Hex(head + "00 01" + "00 00 00 01 00 00 00 26 00 00 00 00" + head + "00 01" +
             "00 00 00 01 00 00 00 26 00 00 00 00"),
         0},
        {"data fork pointing at its own header", padding + Hex(head + "00 01" + "00 00 00 01 00 00 00 0A 00 00 00 00"),
         10},
    };
    for (const ReadAnyFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Read(c.bytes, "chemical/x-zvx", {"chemical/x-zelvane"}, 0, c.start);
        EXPECT_EQ(outcome.type, "");
        EXPECT_EQ(outcome.tree, nullptr);
    }
}

TEST_F(ReadAnyFile, BinaryDataIsRetriedBehindAMacBinaryHeaderAtTheStartOnly)
{
    const std::string zvx = AsZVX(*FromSMILES("CCO"));
    const std::string macBinary = std::string(1, '\0') + std::string(127, 'm') + zvx;
    const Outcome atStart = Read(macBinary, "chemical/x-zvx");
    EXPECT_EQ(atStart.type, "chemical/x-zvx");
    EXPECT_EQ(Elements(atStart.tree.get()), kReadAnyFileEthanol);

    EXPECT_EQ(Read("ab" + macBinary, "chemical/x-zvx", {}, 0, 2).type, "");
    // Too short for the header.
    EXPECT_EQ(Read(std::string(1, '\0') + std::string(100, 'm'), "chemical/x-zvx").type, "");
}

TEST_F(ReadAnyFile, EmbeddedExchangeDocuments)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    const std::string zvx = AsZVX(*ethanol);
    const std::string prefixed = std::string("ZVIF", 5) + zvx;
    auto picture = [](const std::string& data, std::size_t size) {
        return std::string(40, '\x11') + Hex("00 A1 00 64") + static_cast<char>(size >> 8) +
            static_cast<char>(size & 0xFF) + data + std::string(30, '\x22');
    };

    const Outcome direct = Read(prefixed, "chemical/x-zvx");
    EXPECT_EQ(direct.type, "chemical/x-zvx");
    EXPECT_EQ(Elements(direct.tree.get()), kReadAnyFileEthanol);

    const Outcome inPicture = Read(picture(prefixed, prefixed.size()), "chemical/zvx");
    EXPECT_EQ(inPicture.type, "chemical/x-zvx");
    EXPECT_EQ(Elements(inPicture.tree.get()), kReadAnyFileEthanol);

    // Only the caller's own type searches.
    EXPECT_EQ(Read(picture(prefixed, prefixed.size()), "chemical/x-zelvane", {"chemical/x-zvx"}).type, "");
    // The search looks at 300000 bytes (here from the start and, retried, from byte 128).
    EXPECT_EQ(Read(std::string(299000, '\0') + prefixed, "chemical/x-zvx").type, "chemical/x-zvx");
    EXPECT_EQ(Read(std::string(300200, '\0') + prefixed, "chemical/x-zvx").type, "");
    // A data size below the prefix, and one that cuts the document short.
    EXPECT_EQ(Read(picture(prefixed, 3), "chemical/x-zvx").type, "");
    const Outcome cut = Read(picture(prefixed, 40), "chemical/x-zvx");
    EXPECT_EQ(cut.type, "");
    EXPECT_EQ(cut.error, "Unexpected end of input or other read error (tag 0x0300 at byte offset 28)");
}

TEST_F(ReadAnyFile, EmbeddedLegacyClipboardData)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    // The clipboard form travels behind "ZVTD" 00 00.
    const std::string scrap = AsZvt(*ethanol, "STRI");
    ASSERT_EQ(scrap.compare(0, 9, std::string("ZVTD\0\0STR", 9)), 0);
    const Outcome direct = Read(scrap, "chemical/x-zelvane");
    EXPECT_EQ(direct.type, "chemical/x-zelvane");
    EXPECT_EQ(All<ZVXNode>(direct.tree.get()).size(), 3u);

    const std::string picture = std::string(200, '\x11') + Hex("00 A1 00 64") + static_cast<char>(scrap.size() >> 8) +
        static_cast<char>(scrap.size() & 0xFF) + scrap + std::string(30, '\0');
    const Outcome embedded = Read(picture, "chemical/x-zelvane");
    EXPECT_EQ(embedded.type, "chemical/x-zelvane");
    EXPECT_EQ(All<ZVXNode>(embedded.tree.get()).size(), 3u);
    EXPECT_EQ(Read(picture, "chemical/x-zvx", {"chemical/x-zelvane"}).type, "");
}

TEST_F(ReadAnyFile, Base64TextIsDecoded)
{
    const std::string zvx = AsZVX(*FromSMILES("CCO"));
    const std::string text = Base64(zvx);
    ASSERT_EQ(text.compare(0, 8, "VmpaVjAx"), 0);
    const std::vector<std::string> acceptable = {"chemical/x-daylight-smiles", "chemical/x-zelvane", "chemical/x-zvx"};
    const Outcome outcome = Read(text, "chemical/x-daylight-smiles", acceptable);
    EXPECT_EQ(outcome.type, "chemical/x-zvx");
    EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);

    // Any text type's Base64 is decoded; the decoded bytes are never read as SMILES.
    const Outcome molfile = Read(Base64(kEthanolMolfile), "chemical/x-daylight-smiles",
                                 {"chemical/x-daylight-smiles", "chemical/x-mdl-molfile"});
    EXPECT_EQ(molfile.type, "chemical/x-mdl-molfile");
    EXPECT_EQ(Elements(molfile.tree.get()), kReadAnyFileEthanol);
    const Outcome notSMILES =
        Read(Base64("CCO"), "chemical/x-daylight-smiles", {"chemical/x-daylight-smiles", "chemical/x-zelvane"});
    EXPECT_EQ(notSMILES.type, "");
    EXPECT_EQ(notSMILES.tree, nullptr);
    EXPECT_EQ(notSMILES.error, "Sorry, an error occurred while parsing SMILES string: unexpected character.");

    // Base64 of Base64 is opened once.
    EXPECT_EQ(Read(Base64(Base64(kEthanolMolfile)), "chemical/x-mdl-molfile", {"chemical/x-mdl-molfile"}).type, "");
}

// --------------------------------------------------------------------------------- options

TEST_F(ReadAnyFile, OptionsKeepCoordinatesAndDropReactionRoles)
{
    auto smallestX = [](const ZVXObject* tree) {
        std::int32_t x = INT32_MAX;
        for (const ZVXNode* node : All<ZVXNode>(tree))
            x = std::min(x, node->position2D.value.x);
        return x;
    };
    const Outcome shifted = Read(kEthanolMolfile, "chemical/x-mdl-molfile");
    const Outcome kept = Read(kEthanolMolfile, "chemical/x-mdl-molfile", {}, kffKeepFileCoordinates);
    EXPECT_EQ(smallestX(shifted.tree.get()), 0);
    // 10 file units at 30 points per 1.523 units, in 16.16 points.
    EXPECT_NEAR(smallestX(kept.tree.get()) / 65536.0, 10 * 30 / 1.523, 0.01);

    const std::string rxn = ReadDataFile("mdl_mapped_v2000.rxn");
    auto smallestRxnX = smallestX(Read(rxn, "chemical/x-mdl-rxn").tree.get());
    auto keptRxnX = smallestX(Read(rxn, "chemical/x-mdl-rxn", {}, kffKeepFileCoordinates).tree.get());
    EXPECT_EQ(smallestRxnX, 0);
    EXPECT_LT(keptRxnX, 0);  // the file's -0.75

    const std::string roles = Molfile(MolAtom(0, 0, "C", 1, 1) + MolAtom(1.3, 0, "O", 1, 1) + MolAtom(4, 0, "C", 2, 2) +
                                          MolAtom(5.3, 0, "N", 2, 2) + "  1  2  1  0\n  3  4  1  0\nM  END\n",
                                      4, 2);
    EXPECT_EQ(All<ZVXReactionStep>(Read(roles, "chemical/x-mdl-molfile").tree.get()).size(), 1u);
    const Outcome plain = Read(roles, "chemical/x-mdl-molfile", {}, kffIgnoreComponentTypes);
    EXPECT_EQ(plain.type, "chemical/x-mdl-molfile");
    EXPECT_EQ(All<ZVXReactionStep>(plain.tree.get()).size(), 0u);
    EXPECT_EQ(Elements(plain.tree.get()), std::vector<int>({6, 6, 7, 8}));
}

// ------------------------------------------------------------------------- failures

TEST_F(ReadAnyFile, ErrorTexts)
{
    const std::string counts = " 12 -1  0  0  0  0  0  0  0  0999 V2000";
    struct ReadAnyFileCase {
        std::string bytes;
        std::string type;
        std::string error;
    };
    const ReadAnyFileCase cases[] = {
        {"name\n  program\n\n" + counts + "\n", "chemical/x-mdl-molfile",
         "Problem reading file at line 4:\n\n" + counts +
             "\n\nNumber of atoms or bonds must be at least 1 but less than 10000."},
        {"C1NC", "chemical/x-daylight-smiles",
         "Sorry, an error occurred while parsing SMILES string: non-matching branch (ring bond 1 of the atom at "
         "character 1 is never closed)."},
        {"", "chemical/x-daylight-smiles", "Sorry, an error occurred while parsing SMILES string: empty structure."},
        {Hex("56 52 00 00 00 00"), "chemical/x-zelvane", "That does not appear to be a .zvt file."},
        {"<ZVXML></ZVXM>", "text/xml", "Error reading ZVXML document at line 1: mismatched tag"},
        {"<ZVXML>\n<document>\n", "text/xml", "Error reading ZVXML document at line 3: no element found"},
        {"VjZV0101" + std::string(30, '\0'), "chemical/x-zvx", "Not a ZVX file (in the header)"},
        // No reader complained: the types tried, the caller's first.
        {"", "chemical/x-mdl-molfile", "The data was not recognised as any of: chemical/x-mdl-molfile."},
    };
    for (const ReadAnyFileCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Outcome outcome = Read(c.bytes, c.type);
        EXPECT_EQ(outcome.type, "");
        EXPECT_EQ(outcome.tree, nullptr);
        EXPECT_EQ(outcome.error, c.error);
    }
}

// A writer's refusal carries line -1: no line number in the text. The road of each text reader
// ends in the same wording, so ffReadOneFile shows it here directly.
TEST_F(ReadAnyFile, TextErrorWithoutLineNumber)
{
    std::istringstream in("<cml><molecule><atomArray><atom id=\"a1\" elementType=\"C\"/></atomArray>"
                          "<bondArray><bond atomRefs2=\"a1 a1 a1\"/></bondArray></molecule></cml><");
    std::unique_ptr<ZVXObject> result;
    std::string error;
    const std::string head = "<cml><molecule>";
    EXPECT_EQ(ffReadOneFile(&in, head, "chemical/x-cml", result, &error, false, true, '\n', 0), "");
    EXPECT_EQ(error.rfind("Problem reading file:\n\n\n\nError: [line:1] ", 0), 0u) << error;
}

// The caller's own complaint survives the attempts of the other types and the wrappers.
TEST_F(ReadAnyFile, TheCallersOwnComplaintIsKept)
{
    const Outcome outcome = Read("C1NC", "chemical/x-daylight-smiles",
                                 {"chemical/x-ct", "chemical/x-mdl-molfile", "chemical/x-daylight-smiles"});
    EXPECT_EQ(outcome.type, "");
    EXPECT_EQ(outcome.error,
              "Sorry, an error occurred while parsing SMILES string: non-matching branch (ring bond 1 of the atom at "
              "character 1 is never closed).");

    const Outcome empty = Read("", "chemical/x-daylight-smiles", {"chemical/x-ct", "chemical/x-mdl-molfile"});
    EXPECT_EQ(empty.error, "Sorry, an error occurred while parsing SMILES string: empty structure.");
}

// The caller's limits: the bytes from the start position, the MDL readers' record budget, and
// the objects of any tree read.
TEST_F(ReadAnyFile, TheCallersLimits)
{
    auto read = [](const std::string& bytes, const std::string& type, ffReadLimits limits, std::streamoff start = 0) {
        std::istringstream in(bytes);
        in.seekg(start);
        Outcome outcome;
        outcome.type = ffReadAnyFile(&in, type, {"chemical/x-cml"}, outcome.tree, 0, &outcome.error, limits);
        return outcome;
    };
    const Outcome large = read(kEthanolMolfile, "chemical/x-mdl-molfile", {.maxBytes = kEthanolMolfile.size() - 1});
    EXPECT_EQ(large.type, "");
    EXPECT_EQ(large.tree, nullptr);
    EXPECT_EQ(large.error,
              "The data is larger than the " + std::to_string(kEthanolMolfile.size() - 1) + " bytes that may be read.");
    EXPECT_EQ(read(kEthanolMolfile, "chemical/x-mdl-molfile", {.maxBytes = kEthanolMolfile.size()}).type,
              "chemical/x-mdl-molfile");
    EXPECT_EQ(read("junk CCO", "chemical/x-daylight-smiles", {.maxBytes = 3}, 5).type, "chemical/x-daylight-smiles");

    // Ethanol's molfile is a table and five records; its tree a document, a page, a fragment,
    // three nodes and two bonds.
    EXPECT_EQ(read(kEthanolMolfile, "chemical/x-mdl-molfile", {.maxObjects = 5}).error,
              "Problem reading file at line 9:\n\n  2  3  1  0\n\nThe file asks for more than 5 atoms, bonds and other "
              "records.");
    const Outcome objects = read(kEthanolMolfile, "chemical/x-mdl-molfile", {.maxObjects = 6});
    EXPECT_EQ(objects.type, "");
    EXPECT_EQ(objects.error, "The data holds more than 6 objects.");
    EXPECT_EQ(read(kEthanolMolfile, "chemical/x-mdl-molfile", {.maxObjects = 8}).type, "chemical/x-mdl-molfile");
    EXPECT_EQ(read("CCO", "chemical/x-daylight-smiles", {.maxObjects = 6}).error,
              "The data holds more than 6 objects.");
}

// The other readers draw on the same budget while they read, so a large file stops in its reader,
// with its reader's words, before it costs what it asks for. Five objects allow ethanol's three
// atoms and two bonds, not the exchange documents' seven objects.
TEST_F(ReadAnyFile, EveryReaderStopsAtTheCallersObjectBudget)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    const std::string cmlArrays = "<molecule><atomArray atomID=\"a1 a2\" elementType=\"C C C C C C\"/></molecule>";
    struct ReadAnyFileCase {
        const char* name;
        std::string bytes;
        std::string type;
        std::string error;
    };
    const ReadAnyFileCase cases[] = {
        {"SMILES", "CCOC", "chemical/x-daylight-smiles",
         "Sorry, an error occurred while parsing SMILES string: the SMILES string is too large: it holds more than 5 "
         "atoms and bonds."},
        {"CML arrays of unequal length", cmlArrays, "chemical/x-cml",
         "Problem reading file:\n\n\n\nThe CML data is too large: it holds more than 5 atoms, bonds and other items."},
        {"ZVXML", AsZVXML(*ethanol), "text/xml", "The document is too large: it holds more than 5 objects."},
        {"ZVX", AsZVX(*ethanol), "chemical/x-zvx",
         "The document is too large: it holds more than 5 objects. (tag 0x8005 at byte offset 88)"},
        {"connection table", "t\n4 3\n", "chemical/x-ct",
         "Problem reading file at line 2:\n\n4 3\n\nThe connection table is too large: it holds more than 5 atoms and "
         "bonds."},
        // Each table of an SMD file fits; the second one's records with the first's do not.
        {"SMD", ">STRT x\n>CT 1\n2 1\nC\nC\n1 2 1 0\n>CT 2\n2 1\nC\nC\n1 2 1 0\n", "chemical/x-smd",
         "Problem reading file at line 8:\n\n2 1\n\nThe connection table is too large: it holds more than 5 atoms and "
         "bonds."},
        {"ChemNote", "! Polygen\n* Atom#\n" + std::string(6, '\n') + "*\n", "chemical/x-msi-molfile",
         "Problem reading file at line 2:\n\n* Atom#\n\nThe connection table is too large: it holds more than 5 atoms "
         "and bonds."},
    };
    for (const ReadAnyFileCase& c : cases) {
        std::istringstream in(c.bytes);
        std::unique_ptr<ZVXObject> tree;
        std::string error;
        EXPECT_EQ(ffReadAnyFile(&in, c.type, {}, tree, 0, &error, {.maxObjects = 5}), c.error.empty() ? c.type : "")
            << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    // The CML parse keeps a few elements per item allowed: more fail as the XML's own error.
    std::istringstream elements("<cml>" + std::string(1000, ' ') + [] {
        std::string many;
        for (int i = 0; i < 1100; ++i)
            many += "<a/>";
        return many;
    }() + "</cml>");
    std::unique_ptr<ZVXObject> tree;
    std::string error;
    EXPECT_EQ(ffReadAnyFile(&elements, "chemical/x-cml", {}, tree, 0, &error, {.maxObjects = 5}), "");
    EXPECT_NE(error.find("the document is too large: it holds more than 1020 elements"), std::string::npos) << error;
}

// No InChI the library reads is longer than a few ten thousand characters: a longer first line
// is refused before the library spends seconds on it; later lines are never read.
TEST_F(ReadAnyFile, AnInChILongerThanTheLibraryReadsIsRefusedUnread)
{
    const std::string ethanol = "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3";
    const std::string longLine = ethanol + "/b" + std::string(1 << 16, '1');
    std::unique_ptr<ZVXObject> tree;
    std::string error;
    std::istringstream refused(longLine + "\n");
    EXPECT_EQ(ffReadAnyFile(&refused, "chemical/x-inchi", {}, tree, 0, &error), "");
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(error, "Problem reading file:\n\n\n\nThe InChI text is too large: it is longer than 65536 characters.");
    std::istringstream read("  " + ethanol + "\r\n" + longLine + "\n");
    EXPECT_EQ(ffReadAnyFile(&read, "chemical/x-inchi", {}, tree, 0, &error), "chemical/x-inchi");
    EXPECT_NE(tree, nullptr);
}

TEST_F(ReadAnyFile, ResultIsReplacedOnlyBySuccess)
{
    const std::unique_ptr<ZVXObject> ethanol = FromSMILES("CCO");
    std::unique_ptr<ZVXObject> result = std::make_unique<ZVXDocument>(77);
    std::string error;

    std::istringstream bad("C1NC");
    EXPECT_EQ(ffReadAnyFile(&bad, "chemical/x-daylight-smiles", {}, result, 0, &error), "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetID(), 77);

    // Success without a tree: the type, and the old tree gone.
    std::istringstream pageFirst(kZVXPageFirst);
    EXPECT_EQ(ffReadAnyFile(&pageFirst, "chemical/x-zvx", {}, result, 0, &error), "chemical/x-zvx");
    EXPECT_EQ(result, nullptr);

    // No error text wanted.
    std::istringstream good(AsZVX(*ethanol));
    EXPECT_EQ(ffReadAnyFile(&good, "chemical/x-zvx", {}, result, 0, nullptr), "chemical/x-zvx");
    EXPECT_EQ(Elements(result.get()), kReadAnyFileEthanol);
    std::istringstream bad2("C1NC");
    EXPECT_EQ(ffReadAnyFile(&bad2, "chemical/x-daylight-smiles", {"chemical/x-zelvane"}, result, 0, nullptr), "");
    EXPECT_EQ(Elements(result.get()), kReadAnyFileEthanol);
}

// ZVXML goes to the parser in chunks of 262144 bytes; a document cut off where a chunk ends is
// still reported as cut off.
TEST_F(ReadAnyFile, LargeZVXMLIsParsedInChunks)
{
    constexpr std::size_t kChunk = 262144;
    // A comment inside the root element pushes the structure past two chunks.
    std::string text = AsZVXML(*FromSMILES("CCO"));
    const std::size_t rootEnd = text.find('>', text.find("<ZVXML"));
    ASSERT_NE(rootEnd, std::string::npos);
    text.insert(rootEnd + 1, "<!-- " + std::string(2 * kChunk, 'c') + " -->");
    const Outcome whole = Read(text, "text/xml");
    EXPECT_EQ(whole.type, "text/xml");
    EXPECT_EQ(Elements(whole.tree.get()), kReadAnyFileEthanol);

    const Outcome cut = Read(text.substr(0, 2 * kChunk), "text/xml");
    EXPECT_EQ(cut.type, "");
    EXPECT_EQ(cut.tree, nullptr);
    EXPECT_NE(cut.error.find(": unclosed token"), std::string::npos) << cut.error;
}

// A stream that throws on failure: its exception becomes the message too.
TEST_F(ReadAnyFile, StreamExceptionsBecomeMessages)
{
    std::istringstream in("CCO");
    in.exceptions(std::ios::failbit | std::ios::badbit);
    std::unique_ptr<ZVXObject> result;
    std::string error;
    EXPECT_EQ(ffReadAnyFile(&in, "chemical/x-daylight-smiles", {}, result, 0, &error), "");
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(error.empty());
}

// Reading starts where the stream stands, and later data is read from there.
TEST_F(ReadAnyFile, ReadingStartsAtTheStreamPosition)
{
    const Outcome outcome = Read("junk that is no SMILES\nCCO\n", "chemical/x-daylight-smiles", {}, 0, 23);
    EXPECT_EQ(outcome.type, "chemical/x-daylight-smiles");
    EXPECT_EQ(Elements(outcome.tree.get()), kReadAnyFileEthanol);
}

}  // namespace
