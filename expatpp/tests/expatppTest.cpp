/*
 * Checks how expatpp delivers expat's events, statuses and errors. Recorder overrides the events
 * and turns each into a line of text, so a test feeds a document and compares the lines, the
 * lengths of the text pieces and the final statuses. These records belong to Recorder and are not
 * cleared by a parser reset, so they add up when one object parses several documents.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "expatpp.h"

namespace {

// Records the events it sees, one line each.
class Recorder : public expatpp {
public:
    std::vector<std::string> events;
    // Lengths of the separate charData calls. Expat may split one run of text over several calls,
    // and the block tests use this to see where the buffers ended.
    std::vector<int> textPieces;
    std::vector<int> finalStatuses;
    // Counts only the calls that arrive at this override. The call made by the base constructor
    // does not, so a new Recorder starts at 0.
    int setups = 0;

    void startElement(const XML_Char* name, const XML_Char** attributes) override
    {
        std::string line = std::string("start ") + name;
        // Names and values alternate and a null name ends the array, hence the step of two.
        for (int i = 0; attributes[i]; i += 2)
            line += std::string(" ") + attributes[i] + "=" + attributes[i + 1];
        events.push_back(line);
    }
    void endElement(const XML_Char* name) override { events.push_back(std::string("end ") + name); }
    void charData(const XML_Char* text, int length) override
    {
        textPieces.push_back(length);
        // The text is not null-terminated, so its length has to be passed on.
        events.push_back("text " + std::string(text, static_cast<std::size_t>(length)));
    }
    void processingInstruction(const XML_Char* target, const XML_Char* data) override
    {
        events.push_back(std::string("pi ") + target + " " + data);
    }
    void defaultHandler(const XML_Char* text, int length) override
    {
        events.push_back("default " + std::string(text, static_cast<std::size_t>(length)));
    }
    void unparsedEntityDecl(const XML_Char* name, const XML_Char*, const XML_Char* systemId, const XML_Char*,
                            const XML_Char* notation) override
    {
        events.push_back(std::string("unparsed ") + name + " " + systemId + " " + notation);
    }
    void notationDecl(const XML_Char* name, const XML_Char*, const XML_Char* systemId, const XML_Char*) override
    {
        events.push_back(std::string("notation ") + name + " " + systemId);
    }
    void attlistDecl(const XML_Char* element, const XML_Char* attribute, const XML_Char* type, const XML_Char*,
                     int required) override
    {
        events.push_back(std::string("attlist ") + element + " " + attribute + " " + type + " " +
                         std::to_string(required));
    }
    void startCdataSection() override { events.push_back("cdata("); }
    void endCdataSection() override { events.push_back(")cdata"); }
    void comment(const XML_Char* data) override { events.push_back(std::string("comment") + data); }
    void startDoctypeDecl(const XML_Char* name, const XML_Char*, const XML_Char*, int internalSubset) override
    {
        events.push_back(std::string("doctype ") + name + " " + std::to_string(internalSubset));
    }
    void endDoctypeDecl() override { events.push_back("end doctype"); }
    void elementDecl(const XML_Char* name, XML_Content* model) override
    {
        events.push_back(std::string("element ") + name + " " + std::to_string(model->type));
    }
    void skippedEntity(const XML_Char* name, int parameter) override
    {
        events.push_back(std::string("skipped ") + name + " " + std::to_string(parameter));
    }
    void entityDecl(const XML_Char* name, int parameter, const XML_Char* value, int valueLength, const XML_Char*,
                    const XML_Char*, const XML_Char*, const XML_Char*) override
    {
        // The value is null for an entity without internal text and is recorded as "-". When
        // present it is not null-terminated.
        events.push_back(std::string("entity ") + name + " " + std::to_string(parameter) + " " +
                         (value ? std::string(value, static_cast<std::size_t>(valueLength)) : std::string("-")));
    }
    void xmlDecl(const XML_Char* version, const XML_Char* encoding, int standalone) override
    {
        // The encoding is null when the declaration has none; standalone is -1 when it is not
        // stated.
        events.push_back(std::string("xml ") + version + " " + (encoding ? encoding : "-") + " " +
                         std::to_string(standalone));
    }
    void SetupHandlers() override
    {
        ++setups;
        // Without this call a reset parser would have no handlers, and the second document would
        // record nothing.
        expatpp::SetupHandlers();
    }
    void CheckFinalStatus(int status) override { finalStatuses.push_back(status); }
};

// A file in memory holding the text.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> TempFile(const std::string& text)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    // Writing leaves the position at the end of the file; the tests rely on parseFile going back
    // to the start.
    std::fwrite(text.data(), 1, text.size(), file.get());
    return file;
}

// "<a>" + x's + "</a>", length bytes in all.
std::string Document(std::size_t length) { return "<a>" + std::string(length - 7, 'x') + "</a>"; }

}  // namespace

TEST(expatpp, FileIsFedInBlocksOf1024WithAFinalShorterBlock)
{
    struct Case {
        std::size_t length;
        std::vector<int> pieces;  // character data as expat hands it over, one piece per block
    };
    // The first block holds the 3 bytes of "<a>" and 1021 x's. For 2048 bytes the second holds
    // 1020 x's and the 4 bytes of "</a>", and an empty final block follows; for 1500 the second is
    // 472 + 4 = 476 bytes and already final.
    for (const Case& c : {Case{2048, {1021, 1020}}, Case{1500, {1021, 472}}}) {
        Recorder parser;
        auto file = TempFile(Document(c.length));
        EXPECT_EQ(parser.parseFile(file.get()), 1) << c.length;
        EXPECT_EQ(parser.textPieces, c.pieces) << c.length;
        // One entry shows that the earlier blocks were not reported as final.
        EXPECT_EQ(parser.finalStatuses, std::vector<int>{1}) << c.length;
    }
}

TEST(expatpp, FileOfWholeBlocksEndsWithAnEmptyFinalBlock)
{
    // Only a final block makes expat notice the unclosed element.
    Recorder parser;
    // 3 + 2045 = 2048 bytes, exactly two blocks. Both are accepted, as the missing end tag could
    // still come, so the error arises from the empty third one.
    auto file = TempFile("<a>" + std::string(2045, ' '));
    EXPECT_EQ(parser.parseFile(file.get()), 0);
    EXPECT_EQ(parser.XML_GetErrorCode(), XML_ERROR_NO_ELEMENTS);
    EXPECT_EQ(parser.finalStatuses, std::vector<int>{0});
    EXPECT_EQ(parser.parseFile(nullptr), 0);
}

TEST(expatpp, FinalStatusFollowsEachFinalBuffer)
{
    Recorder parser;
    EXPECT_EQ(parser.XML_Parse("<a>", 3, false), 1);
    EXPECT_TRUE(parser.finalStatuses.empty());
    EXPECT_EQ(parser.XML_Parse("</a>", 4, true), 1);
    EXPECT_EQ(parser.finalStatuses, std::vector<int>{1});

    // Works on the same object because parseString resets it first; otherwise this text would
    // follow a finished document.
    EXPECT_EQ(parser.parseString("<a><b></a>"), 0);
    EXPECT_EQ(parser.finalStatuses, (std::vector<int>{1, 0}));
    EXPECT_EQ(parser.XML_GetErrorCode(), XML_ERROR_TAG_MISMATCH);
    // The reset also restarts the line count.
    EXPECT_EQ(parser.XML_GetCurrentLineNumber(), 1u);
}

TEST(expatpp, EveryEventReachesItsMember)
{
    Recorder parser;
    const char* text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE a [\n"
                       "<!ELEMENT a ANY>\n"
                       "<!ATTLIST a b CDATA #REQUIRED>\n"
                       "<!NOTATION n SYSTEM \"viewer\">\n"
                       "<!ENTITY e \"hello\">\n"
                       "<!ENTITY u SYSTEM \"pic.gif\" NDATA n>\n"
                       "]>"
                       "<a b=\"1\"><?go now?><!--note--><![CDATA[<raw>]]>&e;&amp;</a>";
    ASSERT_EQ(parser.parseString(text), 1);
    // Line breaks between the declarations have no event of their own and arrive at the default
    // handler. The numbers are expat's: -1 for a standalone not stated, 1 for a doctype with an
    // internal subset, 2 for the content type ANY, 1 for a required attribute and 0 for an entity
    // that is not a parameter entity.
    const std::vector<std::string> expected = {
        "xml 1.0 UTF-8 -1", "default \n", "doctype a 1", "default \n", "element a 2", "default \n",
        "attlist a b CDATA 1", "default \n", "notation n viewer", "default \n", "entity e 0 hello", "default \n",
        "unparsed u pic.gif n", "default \n", "end doctype", "start a b=1", "pi go now", "commentnote", "cdata(",
        "text <raw>", ")cdata",
        // The internal entity is not expanded: its reference goes to the default handler.
        "default &e;", "skipped e 0", "text &", "end a"};
    EXPECT_EQ(parser.events, expected);
}

TEST(expatpp, DocumentThatIsNotStandaloneFailsUnlessTheHandlerAgrees)
{
    // Names an external subset and does not declare standalone="yes", the case in which expat asks
    // notStandaloneHandler.
    const char* text = "<!DOCTYPE a SYSTEM \"x.dtd\"><a/>";
    Recorder plain;
    EXPECT_EQ(plain.parseString(text), 0);
    EXPECT_EQ(plain.XML_GetErrorCode(), XML_ERROR_NOT_STANDALONE);
    EXPECT_STREQ(XML_ErrorString(plain.XML_GetErrorCode()), "document is not standalone");

    struct Tolerant : Recorder {
        // Non-zero lets the parse go on. The named x.dtd is still not read, as no external-entity
        // handler is installed.
        int notStandaloneHandler() override { return 1; }
    } tolerant;
    EXPECT_EQ(tolerant.parseString(text), 1);
}

TEST(expatpp, HandlerExceptionReachesTheParseCall)
{
    struct Thrower : Recorder {
        void startElement(const XML_Char* name, const XML_Char** attributes) override
        {
            // Recorded before the throw, so that "start b" shows the failing event was reached.
            Recorder::startElement(name, attributes);
            if (std::string(name) == "b")
                throw std::invalid_argument("bad b");
        }
    };
    {
        Thrower parser;
        // <b/> also has an end event, and <c/> and </a> follow; none of them may appear in the
        // record.
        EXPECT_THROW(parser.parseString("<a><b/><c/></a>"), std::invalid_argument);
        // Nothing after the failing event was delivered, and no final status was reported.
        EXPECT_EQ(parser.events, (std::vector<std::string>{"start a", "start b"}));
        EXPECT_TRUE(parser.finalStatuses.empty());
        // The parser can be reset and used again.
        EXPECT_EQ(parser.parseString("<a/>"), 1);
    }
    {
        Thrower parser;
        EXPECT_EQ(parser.XML_Parse("<a>", 3, false), 1);
        // The exception leaves the call that fed the failing buffer, even though that buffer is
        // not final.
        EXPECT_THROW(parser.XML_Parse("<b>", 3, false), std::invalid_argument);
    }
}

TEST(expatpp, ResetOnlyAfterUse)
{
    Recorder parser;
    parser.ResetParser();
    EXPECT_EQ(parser.setups, 0);
    // parseString calls ResetParser itself, but mUsed is still false at that point.
    ASSERT_EQ(parser.parseString("<a/>"), 1);
    EXPECT_EQ(parser.setups, 0);  // fresh before the parse: nothing to reset
    parser.ResetParser();
    EXPECT_EQ(parser.setups, 1);
    // The reset before this one cleared mUsed, so this call returns at once.
    parser.ResetParser();
    EXPECT_EQ(parser.setups, 1);
}

TEST(expatpp, ReleasedParserRefusesText)
{
    // Both ways of feeding must report an error status instead of handing expat a null parser.
    Recorder parser;
    parser.ReleaseParser();
    EXPECT_EQ(parser.parseString("<a/>"), 0);
    EXPECT_EQ(parser.XML_Parse("<a/>", 4, true), 0);
}

TEST(expatpp, EntityAmplificationStaysLimited)
{
    // Entity references in attribute values are always expanded; expat's limits stop the blow-up.
    std::string text = "<!DOCTYPE a [<!ENTITY l0 \"lollollollollollollollollollol\">";
    // Each level refers ten times to the one below, so l9 stands for 10^9 copies of the text of
    // l0, from a document that is itself small.
    for (int i = 1; i <= 9; ++i) {
        text += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            text += "&l" + std::to_string(i - 1) + ";";
        text += "\">";
    }
    // The reference is in an attribute value because one in content would be passed on unexpanded
    // and never reach the limit.
    text += "]><a b=\"&l9;\"/>";
    Recorder parser;
    EXPECT_EQ(parser.parseString(text.c_str()), 0);
    // The code is checked as well as the status, so that a plain syntax error in the built text
    // cannot pass for the limit.
    EXPECT_EQ(parser.XML_GetErrorCode(), XML_ERROR_AMPLIFICATION_LIMIT_BREACH);
}
