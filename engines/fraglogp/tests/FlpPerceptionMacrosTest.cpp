#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpMacros.h"
#include "FlpText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace flp;

namespace {

// The source tree's data folder, found from the tests' fixture folder (engines/fraglogp/tests/data).
std::string DataFolder()
{
    std::string root = TOLVARINE_TEST_DATA;
    root = root.substr(0, root.rfind("/engines/fraglogp/"));
    return root + "/data/share/tolvarine/SpecialPurpose/RudeD Data";
}
const std::string kDataFolder = DataFolder();

// What macsmi_ does after its first call: groups, then references, on a 512-character copy.
std::string Expand(const std::string& line)
{
    std::string work = Fixed(line, 512);
    macgen_(work);
    macrep_(work);
    return std::string(Trimmed(work));
}

bool Queued(const std::string& text)
{
    for (int i = 1; i <= errbka; ++i)
        if (QueuedMessage(i) == text)
            return true;
    return false;
}

class FlpPerceptionMacros : public ::testing::Test {
protected:
    void SetUp() override
    {
        macbka = 0;
        error0_();
    }
};

}  // namespace

TEST_F(FlpPerceptionMacros, DefinitionsAndReferences)
{
    EXPECT_EQ(Expand("{AC C(=O)}/AC/N"), "C(=O)N");
    EXPECT_EQ(Expand("{X O}/X/C"), "OC");
    // A definition may use another macro; the replacement is scanned again.
    EXPECT_EQ(Expand("{PH c1ccccc1}{BZ C/PH/}/BZ/O"), "Cc1ccccc1O");
    // A repeated name replaces the old text.
    EXPECT_EQ(Expand("{X N}/X/C"), "NC");
    EXPECT_EQ(macbka, 4);
    // Definitions inside a reference are taken out before the name is looked up.
    EXPECT_EQ(Expand("/{Y S}Y/C"), "SC");
    // Text after the first blank is expanded too.
    EXPECT_EQ(Expand("/AC/O acid /X/"), "C(=O)O acid N");
    EXPECT_EQ(errbka, 0);
}

TEST_F(FlpPerceptionMacros, UnknownAndMalformed)
{
    EXPECT_EQ(Expand("/Q/CO"), "CO");
    EXPECT_TRUE(Queued("WARNING (MACREP) MACRO /Q/ not found."));

    error0_();
    EXPECT_EQ(Expand("C/O"), "CO");  // no closing "/": a blank name, the rest stays
    EXPECT_TRUE(Queued("WARNING (MACREP) MACRO / / not found."));

    error0_();
    EXPECT_EQ(Expand("{AC}CO"), "CO");
    EXPECT_TRUE(Queued("ERROR   (MACGEN) MACRO-DEF SEPARATOR NOT FOUND."));

    error0_();
    EXPECT_EQ(Expand("{AC C"), "?AC C");
    EXPECT_TRUE(Queued("ERROR   (MACGEN) MACRO-DEF END CHARACTER NOT FOUND."));
    error0_();
    EXPECT_EQ(Expand("{}C"), "?}C");
    EXPECT_TRUE(Queued("ERROR   (MACGEN) MACRO-DEF END CHARACTER NOT FOUND."));

    // A macro that names itself stops after the replacement limit instead of looping.
    error0_();
    const std::string looped = Expand("{L /L/}/L/C");
    EXPECT_EQ(looped.substr(looped.size() - 1), "C");
}

TEST_F(FlpPerceptionMacros, DefinitionLines)
{
    macdef_("|NAME|CC(C)|");
    ASSERT_EQ(macbka, 1);
    EXPECT_EQ(mtag(1), Fixed("NAME", 20));
    EXPECT_EQ(mtext(1), Fixed("CC(C)", 64));
    macdef_("|NAME||");
    EXPECT_EQ(macbka, 1);
    EXPECT_EQ(lenstr_(mtext(1)), 0);
    EXPECT_EQ(Expand("/NAME/O"), "O");  // an empty text drops the reference

    EXPECT_EQ(macend_("a{b}c}d", '}', '{', '}'), 6);
    EXPECT_EQ(macend_("abc", '}', '{', '}'), 0);
    EXPECT_EQ(macend_("x{/}/", '/', '{', '}'), 5);
}

TEST_F(FlpPerceptionMacros, TableFull)
{
    for (int i = 1; i <= kMaxMacros + 1; ++i)
        macdef_("|M" + std::to_string(i) + "|C|");
    EXPECT_EQ(macbka, kMaxMacros);
    EXPECT_EQ(errbka, 1);
}

TEST_F(FlpPerceptionMacros, ShippedMacroFile)
{
    std::ifstream in(kDataFolder + "/data/defalt.mac");
    ASSERT_TRUE(in) << kDataFolder;
    std::string line;
    while (std::getline(in, line)) {
        std::string work = Fixed(line, 512);
        macgen_(work);
        EXPECT_EQ(lenstr_(work), 0) << line;  // every line is made of definition groups only
    }
    EXPECT_EQ(errbka, 0);
    EXPECT_EQ(Expand("/AC/N"), "C(=O)N");
    EXPECT_EQ(Expand("/PH//NO2/"), "c1ccccc1N(=O)=O");
}

TEST_F(FlpPerceptionMacros, LineExpansionLoadsTheMacroFile)
{
    setenv("KW_ROOT", kDataFolder.c_str(), 1);
    try {
        pmcio_(" ", "QUIET");
    } catch (const std::logic_error&) {
        GTEST_SKIP() << "logical files not linked in";
    }
    std::string line = Fixed("/AC/N", kSmilesLength);
    macsmi_(line);
    EXPECT_EQ(line, Fixed("C(=O)N", kSmilesLength));
}
