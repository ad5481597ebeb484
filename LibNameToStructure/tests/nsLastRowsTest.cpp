// The arsanilic acids of the toluene family, and two steps that no lexicon word reaches: an ester
// word of several sites after a glycol, and an oxide word of another shape after one group. Token
// lists made by hand stand in for the words, run through the whole pass pipeline.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomTestKit.h"
#include "qkPeriodicTable.h"
#include "vrAtom.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

namespace {

class LastRowsNamesTest : public nomkit::NameTest<NameToStruct> { };

// Aniline's ring with an arsonic acid group, para without a locant; the groups of the amine's
// nitrogen stay on it. These had been unknown words.
TEST_F(LastRowsNamesTest, ArsanilicAcidsPlaceTheArsonicGroup)
{
    const Case cases[] = {
        {"arsanilic acid", "Nc1ccc(cc1)[As](=O)(O)O"},
        {"p-arsanilic acid", "Nc1ccc(cc1)[As](=O)(O)O"},
        {"o-arsanilic acid", "Nc1ccccc1[As](=O)(O)O"},
        {"m-arsanilic acid", "Nc1cccc(c1)[As](=O)(O)O"},
        {"N-acetylarsanilic acid", "CC(=O)Nc1ccc(cc1)[As](=O)(O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    bool ambiguous = true;
    Smiles("arsanilic acid", &ambiguous);
    EXPECT_FALSE(ambiguous);
}

// A cation before the hydroperoxide word makes the salt of the hydroperoxide anion, and an anion
// word led by its groups' locants after a glycol is built alone and closes the cyclic ester, as
// the unlocated one does. These had failed bare; the group names read as before.
TEST_F(LastRowsNamesTest, HydroperoxideSaltsAndLocatedAnionWordsAfterAGlycol)
{
    const Case cases[] = {
        {"sodium hydroperoxide", "[Na+].[O-]O"},
        {"potassium hydroperoxide", "[K+].[O-]O"},
        {"calcium hydroperoxide", "[Ca+2].[O-]O.[O-]O"},
        {"tetramethylammonium hydroperoxide", "C[N+](C)(C)C.[O-]O"},
        {"tert-butyl hydroperoxide", "CC(C)(C)OO"},
        {"sodium peroxide", "[Na+].[Na+].[O-][O-]"},
        {"ethylene glycol 2-chloroethylphosphonate", "ClCCP1(=O)OCCO1"},
        {"propylene glycol 2-chloroethylphosphonate", "CC1COP(=O)(CCCl)O1"},
        {"ethylene glycol 4-nitrophenylphosphonate", "O=[N+]([O-])c1ccc(cc1)P1(=O)OCCO1"},
        {"ethylene glycol methylphosphonate", "CP1(=O)OCCO1"},
        {"ethylene glycol 1,2-oxalate", "O=C1OCCOC1=O"},
        {"ethylene glycol bis(2-chloroethylphosphonate)", "ClCCP(=O)(O)OCCOP(=O)(O)CCCl"},
    };
    Check(std::begin(cases), std::end(cases));
}

class LastRowsPassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vrInstallCoreServices();
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().size() <= 1)
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // A token of the given atoms, bonds (a, b, order), single attach-outs and attach-ins.
    static LigandNode* Unit(TempSegment& list, const char* name, nomTokenType type, nomTokenSubtype subtype,
                            std::initializer_list<int> elements,
                            std::initializer_list<std::tuple<int, int, int>> bonds = {},
                            std::initializer_list<int> outs = {}, std::initializer_list<int> ins = {})
    {
        LigandNode* node = nomkit::AppendUnit(list, name, type, subtype, elements, bonds, outs);
        for (int a : ins)
            node->CreateAttachIn(a, 1, false);
        return node;
    }

    // The canonical SMILES of the one token the pipeline leaves, or "!" and the error.
    static std::string Built(TempSegment& list)
    {
        try {
            list.ConsolidateChunks(false, true);
        } catch (const ChemNameExceptionVerbose& e) {
            return "!" + e.ErrMsg();
        } catch (const ChemNameException& e) {
            return "!" + e.ErrMsg();
        }
        if (!list.first || list.first->next)
            return "!" + nomkit::Names(list);
        return nomkit::Canonical(&list.first->mol);
    }

    static std::string Expected(const char* smiles) { return nomkit::Canonical(vrMoleculeFromSmiles(smiles).get()); }

    Lexicon lexicon;
};

// An ester word whose anion has open sites and a site that takes a group: each copy takes one
// glycol oxygen at its first open site, and its other sites keep their hydrogens, as the
// diphosphate word's own copies do.
TEST_F(LastRowsPassTest, AnEsterWordOfSeveralSitesTakesOneGlycolOxygenEachCopy)
{
    TempSegment list(&lexicon);
    Unit(list, "ethylene", kTypeRoot, kSubRoot, {6, 6}, {{0, 1, 1}}, {0, 1});
    Unit(list, "glycol", kTypeGlycol, kSubRoot, {8}, {}, {0})->delimBefore = ' ';
    LigandNode* ester = Unit(list, "diphosphate", kTypeCounterion, kSubIonable, {15, 8, 8, 8, 8},
                             {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {2, 3}, {4});
    ester->delimBefore = ' ';
    ester->multiplier = 2;
    ester->explicitMultiplier = true;
    EXPECT_EQ(Built(list), Expected("O=P(O)(O)OCCOP(O)(O)=O"));
}

// An oxide word after one group is the ether of two copies of the group however its oxygen
// offers its two bonds; one bond is no ether and is refused by name.
TEST_F(LastRowsPassTest, AnOxideWordOfTwoBondsAfterOneGroupIsTheEther)
{
    for (const auto& [charge, outs] : {std::pair{-2, 0}, std::pair{0, 2}, std::pair{-1, 1}}) {
        TempSegment list(&lexicon);
        Unit(list, "ethyl", kTypeRoot, kSubRoot, {6, 6}, {{0, 1, 1}}, {0});
        LigandNode* oxide = Unit(list, "oxide", kTypeCounterion, kSubOxide, {8});
        oxide->delimBefore = ' ';
        oxide->mol.GetAtom(0)->SetCharge(charge);
        for (int i = 0; i < outs; ++i)
            oxide->attachOut.push_back({0, 1});
        EXPECT_EQ(Built(list), Expected("CCOCC")) << charge << " " << outs;
    }
    TempSegment list(&lexicon);
    Unit(list, "ethyl", kTypeRoot, kSubRoot, {6, 6}, {{0, 1, 1}}, {0});
    LigandNode* oxide = Unit(list, "oxide", kTypeCounterion, kSubOxide, {8}, {}, {0});
    oxide->delimBefore = ' ';
    const std::string got = Built(list);
    EXPECT_NE(got.find("is no ether"), std::string::npos) << got;
}

}  // namespace
