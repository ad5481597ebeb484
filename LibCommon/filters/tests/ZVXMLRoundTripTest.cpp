// Whatever our readers accept from the fuzz corpora and the test fixtures must be written as
// ZVXML and as CML that expat and xmllint take as well-formed, and read back: the ZVXML to a
// tree that writes the same bytes again, the CML without error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "CXmlDoc.h"
#include "ElementTableFixture.h"
#include "XMLDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXMLNames.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXRLogic.h"
#include "ZVXSequence.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTestKit.h"
#include "ZVXText.h"
#include "ZVXUnknownObject.h"
#include "ffLineNotation.h"
#include "ffReadAnyFile.h"
#include "ffReadCML.h"
#include "ffReadGeneric.h"
#include "ffZvt.h"

namespace fs = std::filesystem;

namespace {

// The checkout's top folder: the first folder above the test data that holds the fuzz corpora.
fs::path TopFolder()
{
    for (fs::path folder = fs::absolute(TOLVARINE_TEST_DATA); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "fuzz" / "corpus"))
            return folder;
        if (folder == folder.parent_path())
            break;
    }
    return {};
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FilesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// One tree a reader accepted, and where from.
struct Accepted {
    std::string origin;
    std::unique_ptr<ZVXObject> tree;
};

// Whole files by MIME type, each also looked for inside the wrappers (AppleSingle, MacBinary,
// Base64, picture comments).
const std::vector<std::string> kTypes = {
    "chemical/x-zvx",         "text/xml",
    "chemical/x-zelvane",     "chemical/x-cml",
    "chemical/x-mdl-molfile", "chemical/x-mdl-rxn",
    "chemical/x-smd",         "chemical/x-ct",
    "chemical/x-msi-molfile", "chemical/x-daylight-smiles",
    "chemical/x-inchi",
};

using Reader = std::unique_ptr<ZVXObject> (*)(const std::string&);

template <class T>
std::unique_ptr<ZVXObject> Converted(const T& model)
{
    return std::unique_ptr<ZVXObject>(model.MakeDocument());
}

std::unique_ptr<ZVXObject> ReadGeneric(const std::string& bytes, GenericType type)
{
    std::istringstream in(bytes);
    return Converted(GenericMol(in, type, '\n'));
}

// The readers themselves, without the content tests that choose one by the data's start, so that
// each reads whatever it can of every input; the exchange-tree fuzz targets' object streams are
// read with the standard classes.
const std::pair<const char*, Reader> kReaders[] = {
    {"binary document",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         ZVXMemorySource source(bytes.data(), bytes.size());
         return std::unique_ptr<ZVXObject>(ZVXReadDocFromStorage(source, true));
     }},
    {"object stream",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         ZVXMemorySource source(bytes.data(), bytes.size());
         return std::unique_ptr<ZVXObject>(zvxkit::StandardFactory().ReadOneObject(source));
     }},
    {"big-endian object stream",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         ZVXMemorySource source(bytes.data(), bytes.size());
         source.SetBigEndian(true);
         return std::unique_ptr<ZVXObject>(zvxkit::StandardFactory().ReadOneObject(source));
     }},
    {"ZVXML",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         ZVXMLParser parser;
         if (parser.XML_Parse(bytes.data(), static_cast<int>(bytes.size()), true) != 1)
             return std::unique_ptr<ZVXObject>();
         return std::unique_ptr<ZVXObject>(parser.TakeRoot());
     }},
    {"Zvt",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         std::istringstream in(bytes);
         return Converted(ZvtDoc(in));
     }},
    {"CML",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> {
         std::istringstream in(bytes);
         return Converted(CMLFile(in));
     }},
    {"SMILES",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> { return Converted(LineNotationMol(bytes, SMILES)); }},
    {"connection table",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> { return ReadGeneric(bytes, kGenericConnTab); }},
    {"SMD", [](const std::string& bytes) -> std::unique_ptr<ZVXObject> { return ReadGeneric(bytes, kGenericSMD); }},
    {"ChemNote",
     [](const std::string& bytes) -> std::unique_ptr<ZVXObject> { return ReadGeneric(bytes, kGenericChemNote); }},
};

void Read(const std::string& origin, const std::string& bytes, std::vector<Accepted>& accepted)
{
    for (const std::string& type : kTypes) {
        std::istringstream in(bytes);
        std::unique_ptr<ZVXObject> tree;
        if (!ffReadAnyFile(&in, type, {}, tree, 0, nullptr).empty() && tree)
            accepted.push_back({origin + " as " + type, std::move(tree)});
    }
    // The fuzz targets' inputs begin with a byte that chooses the form: the readers take the
    // data with and without it.
    for (const std::string& data : {bytes, bytes.empty() ? bytes : bytes.substr(1)}) {
        for (const auto& [name, reader] : kReaders) {
            try {
                if (std::unique_ptr<ZVXObject> tree = reader(data))
                    accepted.push_back({origin + " as " + name, std::move(tree)});
            } catch (const std::exception&) {
            }
        }
        if (bytes.empty())
            break;
    }
}

// Where two texts first differ, with a little context, or empty when they are the same.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const std::size_t at = static_cast<std::size_t>(e - expected.begin());
    const std::size_t from = at < 80 ? 0 : at - 80;
    return "written first: ..." + expected.substr(from, at - from + 80) + "\nread back and written: ..." +
        actual.substr(from, at - from + 80);
}

std::string WriteZVXML(const ZVXObject& tree)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    ZVXMLWriteDocument(sink, tree);
    return out.str();
}

// Elements of objects of unknown kinds are written as "unknown", which reads as nothing: a tree
// holding one loses it on the first round, by the format's design.
bool HoldsUnknownObject(const ZVXObject& object)
{
    if (dynamic_cast<const ZVXUnknownObject*>(&object))
        return true;
    for (const auto& [tag, child] : object.Children())
        if (HoldsUnknownObject(*child))
            return true;
    return false;
}

// Null with a failure when expat refuses the text, or when it gives no tree though one is wanted.
std::unique_ptr<ZVXObject> ParseZVXML(const std::string& text, const std::string& origin, bool wanted = true)
{
    ZVXMLParser parser;
    try {
        if (parser.parseString(text.c_str()) != 1) {
            ADD_FAILURE() << origin << ": ZVXML refused by expat: " << XML_ErrorString(parser.XML_GetErrorCode())
                          << " at line " << parser.XML_GetCurrentLineNumber();
            return nullptr;
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << origin << ": ZVXML refused by its reader: " << e.what();
        return nullptr;
    }
    std::unique_ptr<ZVXObject> tree(parser.TakeRoot());
    if (!tree && wanted)
        ADD_FAILURE() << origin << ": ZVXML read as no tree";
    return tree;
}

class ZVXMLRoundTrip : public WithDefaultElementTable { };

// A plain text of each kind that the tree holds in its legacy encoding, with a setter and a
// getter of the field.
struct PlainText {
    const char* what;
    std::function<ZVXObject*(const std::string&)> make;
    std::function<std::string(const ZVXObject&)> get;
};

template <class T, class Text>
PlainText Field(const char* what, Text T::*field)
{
    return {what,
            [field](const std::string& text) {
                auto* object = new T(5);
                object->*field = text;
                return object;
            },
            [field](const ZVXObject& object) { return std::string(dynamic_cast<const T&>(object).*field); }};
}

TEST(ZVXMLTexts, LegacyBytesAndControlsOfEveryPlainText)
{
    // Each goes out as UTF-8 (A5 is the bullet in the default set) without the controls that XML
    // cannot carry, and reads back to its bytes less those; binary keeps them.
    auto datum = [](const std::string& text) {
        auto* cell = new ZVXSGDatum(5);
        cell->DataType = kZVXSGDataType_Text;
        cell->TextValue = text;
        return static_cast<ZVXObject*>(cell);
    };
    const PlainText texts[] = {
        Field("R-logic group", &ZVXRLogicItem::RLogicGroup),
        Field("R-logic occurrence", &ZVXRLogicItem::RLogicOccurrence),
        Field("R-logic if-then group", &ZVXRLogicItem::RLogicIfThenGroup),
        Field("sequence identifier", &ZVXSequence::SequenceIdentifier),
        Field("cross-reference container", &ZVXCrossReference::CrossReferenceContainer),
        Field("cross-reference identifier", &ZVXCrossReference::CrossReferenceIdentifier),
        {"table cell text", datum, [](const ZVXObject& o) { return dynamic_cast<const ZVXSGDatum&>(o).TextValue; }},
        Field("generic nickname", &ZVXNode::GenericNickname),
        Field("atom number", &ZVXNode::AtomNumber),
        Field("residue id", &ZVXNode::ResidueID),
        {"text", [](const std::string& t) { return static_cast<ZVXObject*>(new ZVXText(5, t)); },
         [](const ZVXObject& o) { return dynamic_cast<const ZVXText&>(o).text.Text(); }},
    };
    const std::string legacy = std::string("R\xA5\0x\x01\x1Fy\t", 9);
    for (const PlainText& t : texts) {
        SCOPED_TRACE(t.what);
        const std::unique_ptr<ZVXObject> object(t.make(legacy));
        const std::string xml = WriteZVXML(*object);
        EXPECT_NE(xml.find("R\xE2\x80\xA2xy"), std::string::npos) << xml;
        const std::unique_ptr<ZVXObject> back = ParseZVXML(xml, t.what);
        ASSERT_NE(back, nullptr);
        // A plain text of a text object is not converted: it reads back as the UTF-8 written.
        const bool converted = dynamic_cast<const ZVXText*>(object.get()) == nullptr;
        EXPECT_EQ(t.get(*back), converted ? "R\xA5xy\t" : "R\xE2\x80\xA2xy\t");
        EXPECT_EQ(WriteZVXML(*back), xml);
        EXPECT_EQ(t.get(*zvxkit::ReadBinary(zvxkit::WriteBinary(*object), zvxkit::StandardFactory())), legacy);
    }

    // The words of a generic list, one by one.
    ZVXNode list(5);
    list.GenericList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"R\xA5", "Q"});
    const std::unique_ptr<ZVXObject> back = ParseZVXML(WriteZVXML(list), "generic list");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*dynamic_cast<const ZVXNode&>(*back).GenericList, (std::vector<std::string>{"R\xA5", "Q"}));
}

TEST_F(ZVXMLRoundTrip, EveryTreeReadFromCorporaAndFixturesWritesXMLThatReadsBack)
{
    const fs::path top = TopFolder();
    ASSERT_FALSE(top.empty()) << "no fuzz corpora above " << TOLVARINE_TEST_DATA;

    std::vector<fs::path> files = FilesBelow(top / "fuzz" / "corpus");
    for (const fs::path& file : FilesBelow(top / "LibCommon" / "tests" / "data"))
        files.push_back(file);
    for (const fs::path& file : FilesBelow(top / "bench" / "data"))
        files.push_back(file);

    std::vector<Accepted> accepted;
    for (const fs::path& file : files) {
        const std::string origin = fs::relative(file, top).string();
        const std::string bytes = ReadFile(file);
        Read(origin, bytes, accepted);
        // Record files hold many records and line lists many lines: each is read on its own too.
        if (file.extension() == ".sdf") {
            std::istringstream lines(bytes);
            std::string line, record;
            for (std::size_t number = 1; std::getline(lines, line);) {
                if (line.rfind("$$$$", 0) == 0) {
                    Read(origin + " record " + std::to_string(number++), record, accepted);
                    record.clear();
                } else {
                    record += line + '\n';
                }
            }
        } else if (file.extension() == ".smi") {
            std::istringstream lines(bytes);
            std::string line;
            for (std::size_t number = 1; std::getline(lines, line); ++number)
                Read(origin + " line " + std::to_string(number), line, accepted);
        }
    }
    ASSERT_GT(accepted.size(), 500u) << "the readers took too little of the corpora to say anything";

    // Each distinct text written once, for xmllint.
    const fs::path written = fs::temp_directory_path() / ("zvxml_round_trip_" + std::to_string(::getpid()));
    fs::create_directories(written);
    std::set<std::string> texts;
    const auto keep = [&](const std::string& text, const char* extension) {
        if (texts.insert(text).second)
            std::ofstream(written / (std::to_string(texts.size()) + extension), std::ios::binary) << text;
    };

    for (const Accepted& item : accepted) {
        const std::string first = WriteZVXML(*item.tree);
        keep(first, ".xml");
        if (dynamic_cast<const ZVXUnknownObject*>(item.tree.get())) {
            // A root of an unknown kind is written as an "unknown" element, which reads as nothing.
            EXPECT_EQ(ParseZVXML(first, item.origin, false), nullptr) << item.origin;
            continue;
        }
        std::unique_ptr<ZVXObject> reread = ParseZVXML(first, item.origin);
        if (!reread)
            continue;
        if (HoldsUnknownObject(*item.tree)) {
            // The unknown objects are gone after one round; from then on nothing changes.
            const std::string second = WriteZVXML(*reread);
            reread = ParseZVXML(second, item.origin);
            if (reread) {
                EXPECT_EQ(FirstDifference(second, WriteZVXML(*reread)), "") << item.origin;
            }
        } else {
            EXPECT_EQ(FirstDifference(first, WriteZVXML(*reread)), "") << item.origin;
        }

        const std::string cml = CMLFile(item.tree.get()).str();
        if (cml.empty())
            continue;
        keep(cml, ".cml");
        std::istringstream in(cml);
        const CMLFile back(in);
        try {
            std::unique_ptr<ZVXObject>(back.MakeDocument());
        } catch (const std::exception& e) {
            ADD_FAILURE() << item.origin << ": CML refused by its reader: " << e.what() << "\n" << cml;
        }
    }

    // A second, independent judge of everything written: xmllint, in as few runs as the command
    // line allows.
    ASSERT_EQ(std::system("command -v xmllint >/dev/null 2>&1"), 0)
        << "xmllint is missing (Debian libxml2-utils, installed by scripts/setup.sh)";
    const std::string command =
        "cd '" + written.string() + "' && find . -type f -print0 | xargs -0 xmllint --noout --nonet 2>&1";
    std::string complaints;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << "xmllint could not be started";
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        complaints.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << complaints;
    EXPECT_EQ(complaints, "");
    fs::remove_all(written);
}

}  // namespace
