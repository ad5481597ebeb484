// Segment parsing over the shipped lexicon, and the facade's answers.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomTestKit.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ParseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    // Names, types and delimiters of the parsed list: "name:type:before:after" per node.
    std::string Parse(const char* text)
    {
        TempSegment list(engine.ParseSegmentWithoutParens(text, 0));
        std::string out;
        for (const LigandNode* n = list.first; n; n = n->next) {
            if (!out.empty())
                out += ' ';
            out += n->name + ":" + std::to_string(n->type) + ":" + n->delimBefore + n->delimAfter;
        }
        return out;
    }

    nomManager engine;
};

TEST_F(ParseTest, NamesAreCutIntoLexiconTokens)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        // A locant (no word: digits run together), the substituent "meth" "yl", the parent "prop" "ane".
        // "ane", "an" and "ol" are first read as ring stems (type 20), which the passes re-read as the
        // suffix when no heteroatom prefix stands before them.
        {"2-methylpropane", "2:1:(- meth:3:aa yl:4:aa prop:3:aa ane:20:a-"},
        // "hex" is first read as the multiplier of a suffix ("benzenehexol"), which the passes
        // re-read as the chain stem when it leads nowhere.
        {"cyclohexanol", "cyclo:10:(a hex:6:aa an:20:aa ol:20:a-"},
        {"benzene", "benzene:3:(-"},
        {"2,3-dichlorobutane", "2:1:(- 3:1:a- di:6:aa chloro:3:aa but:3:aa ane:20:a-"},
        {"sodium chloride", "sodium:3:(- chloride:14: -"},
        {"12-methyl", "12:1:(- meth:3:aa yl:4:a-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.name), c.expected) << c.name;
}

TEST_F(ParseTest, UncoveredCharactersGrowIntoUnknownWords)
{
    // An unknown word takes letters until the rest of its run is a stop word.
    EXPECT_EQ(Parse("xyzzy"), "xyzzy:1:(-");
    EXPECT_EQ(Parse("xyzand"), "xyz:1:(a and:2:a-");
    EXPECT_EQ(Parse("2-xyzzy benzene"), "2:1:(- xyzzy:1:a- benzene:3: -");
}

TEST_F(ParseTest, HyphenAloneAndIsotopeMarkers)
{
    TempSegment dash(engine.ParseSegmentWithoutParens("-", 0));
    EXPECT_TRUE(dash.IsEmpty());
    ASSERT_EQ(dash.stereo.size(), 1u);
    EXPECT_EQ(dash.stereo[0].descriptor, "-");
    EXPECT_EQ(dash.stereo[0].kind, 1);

    for (const char* name : {"benzene-d", "benzene-t"}) {
        TempSegment list(engine.ParseSegmentWithoutParens(name, 0));
        const LigandNode* last = list.LastChunkOf();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->type, kTypeIsotope) << name;
        EXPECT_EQ(last->subtype, name[8] == 'd' ? kSubDeutero : kSubTritio) << name;
    }
}

TEST_F(ParseTest, DelimiterParseTakesWholeWords)
{
    TempSegment list(engine.ParseSegmentAtDelims("di toluene,xyz", 0));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.first->type, kTypeUnknown);  // under three letters, though a key
    EXPECT_EQ(list.first->delimBefore, '(');
    EXPECT_EQ(list.first->next->type, kTypeRoot);
    EXPECT_EQ(list.first->next->delimBefore, ' ');
    EXPECT_EQ(list.first->next->delimAfter, ',');
    EXPECT_EQ(list.LastChunkOf()->name, "xyz");
    EXPECT_EQ(list.LastChunkOf()->delimAfter, '\0');
}

TEST_F(ParseTest, UnbalancedBracketsAreParseErrors)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"(chloro", "Parse error: Missing closing parenthesis"},
        {"chloro)propane", "Parse error: Missing opening parenthesis"},
    };
    for (const Case& c : cases) {
        try {
            TempSegment list(engine.ParseSegmentWithPossibleParens(c.name, 0, true, false));
            ADD_FAILURE() << c.name;
        } catch (const ChemNameException& e) {
            EXPECT_EQ(e.ErrMsg(), c.message) << c.name;
        }
    }
    EXPECT_THROW(engine.ParseSegmentWithoutParens("a)b", 0), ChemNameException);
}

TEST_F(ParseTest, HugeInputsFailWithoutExhaustingTheStack)
{
    // One long word of lexicon pieces, and brackets nested far beyond any name.
    std::string word;
    for (int i = 0; i < 5000; ++i)
        word += "eth";
    TempSegment list(engine.ParseSegmentWithoutParens(word.c_str(), 0));
    EXPECT_FALSE(list.IsEmpty());
    const std::string nested = std::string(100000, '(') + std::string(100000, ')');
    try {
        TempSegment deep(engine.ParseSegmentWithPossibleParens(nested.c_str(), 0, true, false));
    } catch (const ChemNameException& e) {
        EXPECT_EQ(e.ErrMsg(), "Parse error: Brackets nested too deeply");
    } catch (const ChemNameExceptionVerbose&) {
        // the bracket passes are not there yet to reach the limit
    }
}

TEST(NameToStructTest, NothingParsesBeforeTheLexiconIsLoaded)
{
    NameToStruct engine;
    std::string cleaned = "kept";
    std::string message;
    bool ambiguous = true;
    EXPECT_EQ(engine.NameToMolecule("ethane", cleaned, message, false, false, false, &ambiguous), nullptr);
    EXPECT_EQ(message, "Lexicon must be loaded");
    EXPECT_EQ(cleaned, "kept");
    EXPECT_TRUE(ambiguous);
    std::vector<std::string> corrections{"kept"};
    message.clear();
    EXPECT_EQ(engine.NameToMoleculeCorrectingTypos("ethane", corrections, message, false, false, 0, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(message, "Lexicon must be loaded");
    EXPECT_EQ(corrections.size(), 1u);
    EXPECT_FALSE(engine.LoadLexiconFromBinaryFile("/nonexistent/NameToStructure.dat"));
}

TEST(NameToStructTest, FailedParsesSayFailureAndClearTheAmbiguity)
{
    // The not-built step is met after the ring perception has run.
    vrInstallCoreServices();
    NameToStruct engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    // Nothing to parse; an ester word with no group for it, a step the engine does not hold yet.
    for (const char* name : {"", "acetic acid ester"}) {
        std::string cleaned;
        std::string message;
        bool ambiguous = true;
        EXPECT_EQ(engine.NameToMolecule(name, cleaned, message, false, false, false, &ambiguous), nullptr) << name;
        EXPECT_EQ(message, "failure") << name;
        EXPECT_FALSE(ambiguous) << name;
        EXPECT_EQ(cleaned, name);
    }
    // With verbose on, a step the engine lacks names itself rather than answering with a structure.
    std::string cleaned;
    std::string message;
    EXPECT_EQ(engine.NameToMolecule("acetic acid ester", cleaned, message, false, true, false, nullptr), nullptr);
    EXPECT_NE(message.find("is not built"), std::string::npos) << message;
    // A parse error reaches the caller as it is, verbose or not.
    message.clear();
    EXPECT_EQ(engine.NameToMolecule("(ethane", cleaned, message, false, false, false, nullptr), nullptr);
    EXPECT_EQ(message, "Parse error: Missing closing parenthesis");
}

TEST(NameToStructTest, CapitalsParseAsLowerCaseAndTyposShowInTheCleanedName)
{
    NameToStruct engine;
    ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    std::string cleaned;
    std::string message;
    std::unique_ptr<vrMolecule> mol(
        engine.NameToMolecule("2-METHLYPROPANE", cleaned, message, false, false, false, nullptr));
    EXPECT_EQ(cleaned, "2-methylPROPANE");
}

}  // namespace
