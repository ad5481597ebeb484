// The typo search: which edits its filters allow, and what it reports for the edits that parse.
#include "nomTestKit.h"
#include "nomTypoFilters.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using namespace nomtypo;

TEST(TypoFilterTest, InversionKeepsCapitalThenSmallPairs)
{
    EXPECT_TRUE(Inversion("tehanol", "tehanol", 0, 7).tried);
    EXPECT_FALSE(Inversion("tehanol", "Tehanol", 0, 7).tried);
    // Sodium chloride typed as its formula: neither capitalised pair is swapped.
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(Inversion("nacl", "NaCl", p, 4).tried) << p;
    // Vowel, consonant, vowel: this position and the next are skipped.
    const Position vcv = Inversion("butane", "butane", 3, 6);
    EXPECT_FALSE(vcv.tried);
    EXPECT_EQ(vcv.next, 5);
    EXPECT_TRUE(Inversion("mtehanol", "mtehanol", 1, 8).tried);
}

TEST(TypoFilterTest, AdditionKeepsTheFirstCharacterAndLettersAtTheEnd)
{
    const std::string w = "benzene.";
    const int end = static_cast<int>(w.size());
    EXPECT_FALSE(Addition(w, 0, 0, end).tried);
    EXPECT_TRUE(Addition(w, end - 1, 0, end).tried);  // the full stop
    EXPECT_FALSE(Addition(w, end - 2, 0, end).tried);  // its right neighbour is no letter
    EXPECT_FALSE(Addition("ethanol", 6, 0, 7).tried);
    const Position cyan = Addition("acyano", 1, 0, 6);
    EXPECT_FALSE(cyan.tried);
    EXPECT_EQ(cyan.next, 5);
}

TEST(TypoFilterTest, DeletionSkipsShortWordsAfterANonLetter)
{
    const Position word = Deletion("1-abc", 2, 5);
    EXPECT_FALSE(word.tried);
    EXPECT_EQ(word.next, 5);
    EXPECT_TRUE(Deletion("mthanol", 1, 7).tried);
    EXPECT_TRUE(DeletionLetter("mthanol", 1, 7, 'e'));  // a vowel between two consonants
    EXPECT_FALSE(DeletionLetter("mthanol", 1, 7, 'm'));  // no doubling
    EXPECT_FALSE(DeletionLetter("mthanol", 1, 7, 'w'));
}

TEST(TypoFilterTest, SubstitutionAtTheStartOnlyMakesDiIntoBi)
{
    EXPECT_TRUE(Substitution("dichloro", 0, 8).tried);
    EXPECT_TRUE(SubstitutionLetter("dichloro", 0, 'b'));
    EXPECT_FALSE(SubstitutionLetter("dichloro", 0, 'c'));
    EXPECT_FALSE(Substitution("trichloro", 0, 9).tried);
    // A semicolon inside a word can only have been an "l".
    EXPECT_TRUE(Substitution("ch;oro", 2, 6).tried);
    EXPECT_TRUE(SubstitutionLetter("ch;oro", 2, 'l'));
    EXPECT_FALSE(SubstitutionLetter("ch;oro", 2, 'r'));
    const Position syllable = Substitution("methane", 4, 7);
    EXPECT_FALSE(syllable.tried);  // "ane"
    EXPECT_EQ(syllable.next, 7);
}

// An engine whose parses accept exactly the names it is given.
class FakeParses : public nomManager {
public:
    vrMolecule* NameCleanedToMolecule(const std::string& name, std::string& message, bool, bool, bool, bool*) override
    {
        ++parses;
        if (good.count(name)) {
            auto* molecule = new vrMolecule;
            molecule->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
            if (name == cautioned)
                message = "Caution: Valence appears to be exceeded";
            return molecule;
        }
        message = failure;
        return nullptr;
    }

    std::set<std::string> good;
    std::string cautioned;
    std::string failure = "failure";
    int parses = 0;
};

TEST(TypoSearchTest, SwappedLettersAreFoundAndLogged)
{
    FakeParses engine;
    engine.good = {"methanol"};
    std::vector<std::string> corrections;
    std::string message = "old";
    std::ostringstream log;
    std::unique_ptr<vrMolecule> molecule(
        engine.NameToMoleculeCorrectingTypos("mtehanol", corrections, message, true, false, 3, &log, nullptr));
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(corrections, std::vector<std::string>{"methanol"});
    EXPECT_EQ(message, "");
    EXPECT_EQ(log.str(), "mtehanol\tmethanol\tInversion\t_mteh\t_meth\n");
}

TEST(TypoSearchTest, EveryCleanEditIsListedInPhaseOrder)
{
    FakeParses engine;
    engine.good = {"ethanol", "ethnol"};
    std::vector<std::string> corrections;
    std::string message;
    std::ostringstream log;
    std::unique_ptr<vrMolecule> molecule(
        engine.NameToMoleculeCorrectingTypos("ethnaol", corrections, message, true, false, 0, &log, nullptr));
    ASSERT_NE(molecule, nullptr);
    // The swap comes before the deletion of the "a"; the new context of a deletion is cut to 4.
    EXPECT_EQ(corrections, (std::vector<std::string>{"ethanol", "ethnol"}));
    EXPECT_EQ(log.str(),
              "ethnaol\tethanol\tInversion\tthnao\tthano\n"
              "ethnaol\tethnol\tAddition\thnaol\thnol\n");
}

TEST(TypoSearchTest, NoSearchForShortNamesOrHopelessFailures)
{
    FakeParses engine;
    std::vector<std::string> corrections{"before"};
    std::string message = "kept";
    std::ostringstream log;
    EXPECT_EQ(engine.NameToMoleculeCorrectingTypos("ab", corrections, message, true, false, 3, &log, nullptr), nullptr);
    EXPECT_EQ(engine.parses, 0);
    EXPECT_EQ(engine.NameToMoleculeCorrectingTypos("ab", corrections, message, true, false, -1, &log, nullptr),
              nullptr);
    EXPECT_EQ(engine.parses, 0);

    engine.failure = "Stopword found: the";
    EXPECT_EQ(engine.NameToMoleculeCorrectingTypos("the methanol", corrections, message, true, false, 0, &log, nullptr),
              nullptr);
    EXPECT_EQ(engine.parses, 1);  // the probe alone
    EXPECT_EQ(message, "kept");
    EXPECT_EQ(corrections, std::vector<std::string>{"before"});
    EXPECT_TRUE(log.str().empty());
}

TEST(TypoSearchTest, CautionedParsesAreNotCorrectionsAndFailedSearchesClearTheMessage)
{
    FakeParses engine;
    engine.good = {"methanol"};
    engine.cautioned = "methanol";
    std::vector<std::string> corrections;
    std::string message = "old";
    EXPECT_EQ(engine.NameToMoleculeCorrectingTypos("mtehanol", corrections, message, true, false, 0, nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(corrections.empty());
    EXPECT_EQ(message, "");
}

TEST(TypoSearchTest, FirstTypoMapAloneRepairsTheName)
{
    FakeParses engine;
    engine.typos = {{"ethly", "ethyl"}};
    engine.good = {"ethylbenzene"};
    std::vector<std::string> corrections;
    std::string message;
    std::unique_ptr<vrMolecule> molecule(
        engine.NameToMoleculeCorrectingTypos("EthlyBenzene", corrections, message, true, false, 0, nullptr, nullptr));
    ASSERT_NE(molecule, nullptr);
    ASSERT_FALSE(corrections.empty());
    EXPECT_EQ(corrections.front(), "ethylBenzene");
}

}  // namespace
