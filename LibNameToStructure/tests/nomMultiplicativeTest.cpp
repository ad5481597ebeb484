// Multiplicative names and azo compounds: a many-valent group bonded to each copy of the
// component after it, by whole names and by the bridge pass on hand-made lists.
#include "ChemNameException.h"
#include "NameToStruct.h"
#include "nomNameTestKit.h"
#include "nomToken.h"

#include <string>

namespace {

class MultiplicativeNamesTest : public nomkit::NameTest<NameToStruct> {
protected:
    bool Fails(const std::string& name) { return Smiles(name).substr(0, 1) == "!"; }
};

TEST_F(MultiplicativeNamesTest, AzoWordsJoinTwoCopiesOfTheParentAfterThem)
{
    const Case cases[] = {
        {"azobenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"azomethane", "CN=NC"},
        {"2,2'-azopyridine", "c1ccnc(c1)N=Nc1ccccn1"},
        // Groups in front go on the first copy at their locant, primed locants on the second.
        {"4-aminoazobenzene", "Nc1ccc(cc1)N=Nc1ccccc1"},
        {"2-methylazobenzene", "Cc1ccccc1N=Nc1ccccc1"},
        {"4-(dimethylamino)azobenzene", "CN(C)c1ccc(cc1)N=Nc1ccccc1"},
        {"4,4'-dimethylazobenzene", "Cc1ccc(cc1)N=Nc1ccc(C)cc1"},
        {"4,4'-diaminoazobenzene", "Nc1ccc(cc1)N=Nc1ccc(N)cc1"},
        {"azoxybenzene", "[O-][N+](=Nc1ccccc1)c1ccccc1"},
        // After a group the azo word links it to the parent.
        {"phenylazobenzene", "c1ccc(cc1)N=Nc1ccccc1"},
        {"(methylazo)benzene", "CN=Nc1ccccc1"},
        {"4-(phenylazo)phenol", "Oc1ccc(cc1)N=Nc1ccccc1"},
        {"1-(phenylazo)-2-naphthol", "Oc1ccc2ccccc2c1N=Nc1ccccc1"},
        {"4-[(4-nitrophenyl)azo]aniline", "Nc1ccc(cc1)N=Nc1ccc(cc1)[N+](=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    // An ending already on the parent would be copied onto both sides; a lone azo word has no
    // parent at all.
    for (const char* name : {"azobenzene-4-sulfonic acid", "4-azobenzenesulfonic acid", "azo"})
        EXPECT_TRUE(Fails(name)) << name;
}

TEST_F(MultiplicativeNamesTest, AGroupBeforeALinkingSulfurOrNitrogenTakesItsFarEnd)
{
    // On a one-carbon parent too: the group never goes on the parent beside a bare sulfanyl or
    // diazenyl. The name leaves nothing open, so no ambiguity is reported.
    const Case cases[] = {
        {"methylthiomethane", "CSC"},           {"ethylthioethane", "CCSCC"},
        {"phenylthiomethane", "CSc1ccccc1"},    {"methylthiobenzene", "CSc1ccccc1"},
        {"methylthioacetic acid", "CSCC(=O)O"}, {"phenylazomethane", "CN=Nc1ccccc1"},
        {"methylazomethane", "CN=NC"},          {"methylazobenzene", "CN=Nc1ccccc1"},
    };
    for (const Case& c : cases) {
        bool ambiguous = true;
        EXPECT_EQ(Smiles(c.name, &ambiguous), Expected(c.smiles)) << c.name;
        EXPECT_FALSE(ambiguous) << c.name;
    }
    // The thio of a parent's own word is no linking sulfur.
    EXPECT_EQ(Smiles("4-methylthiophenol"), Expected("Cc1ccc(S)cc1"));
}

TEST_F(MultiplicativeNamesTest, ABridgeBondsEachCopyOfTheComponentAtItsLocant)
{
    const Case cases[] = {
        {"4,4'-methylenedianiline", "Nc1ccc(Cc2ccc(N)cc2)cc1"},
        {"4,4'-methylenediphenol", "Oc1ccc(Cc2ccc(O)cc2)cc1"},
        {"2,2'-methylenediphenol", "Oc1ccccc1Cc1ccccc1O"},
        {"4,4'-ethylenedianiline", "Nc1ccc(CCc2ccc(N)cc2)cc1"},
        {"4,4'-methylenebis(N,N-dimethylaniline)", "CN(C)c1ccc(Cc2ccc(N(C)C)cc2)cc1"},
        // Without locants the copies take the default positions.
        {"methylenedibenzene", "c1ccc(Cc2ccccc2)cc1"},
        {"1,1'-methylenedibenzene", "c1ccc(Cc2ccccc2)cc1"},
        {"methylenebis(benzene)", "c1ccc(Cc2ccccc2)cc1"},
        {"1,2-ethylenedibenzene", "c1ccc(CCc2ccccc2)cc1"},
        // Names the bridge must leave alone.
        {"ethylenediamine", "NCCN"},
        {"N,N'-dimethylethylenediamine", "CNCCNC"},
        {"methylene dichloride", "ClCCl"},
        {"ethylene glycol", "OCCO"},
    };
    Check(std::begin(cases), std::end(cases));
    // A pyridine nitrogen has no bond to spare for the bridge: refused, not drawn as a
    // dihydropyridine.
    EXPECT_EQ(Smiles("1,1'-ethylenedipyridine"), "!No such locant: Could not identify locant '1'");
}

// The bridge pass on lists made by hand, for the shapes no lexicon word has yet.
class BridgePassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    static LigandNode* Chain(TempSegment& list, const char* name, int atoms)
    {
        auto* t = new LigandNode(name, kTypeRoot, kSubRoot);
        for (int i = 0; i < atoms; ++i) {
            t->mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
            t->AddLocant(std::to_string(i + 1), i);
            t->rootAtoms.SetMem(i);
        }
        for (int i = 0; i + 1 < atoms; ++i)
            t->CreateBond(i, i + 1, 1, false);
        list.Append(t);
        return t;
    }

    static std::string BridgeError(TempSegment& list)
    {
        try {
            list.MakeBridges();
        } catch (const ChemNameExceptionVerbose& e) {
            return e.ErrMsg();
        }
        return "no error";
    }
};

TEST_F(BridgePassTest, MoreConnectionPointsThanCopiesIsAnError)
{
    TempSegment list;
    LigandNode* bridge = Chain(list, "butanetetrayl", 4);
    for (int i = 0; i < 4; ++i)
        bridge->attachOut.AddAttachment(i, 1, false);
    Chain(list, "ethane", 2)->multiplier = 2;
    EXPECT_EQ(BridgeError(list), "Parse error: Could not build bridge from component with 4 connection points");
}

TEST_F(BridgePassTest, ConnectionOrdersThatCannotBeMatchedAreAnError)
{
    TempSegment list;
    LigandNode* bridge = Chain(list, "ethylene", 2);
    bridge->attachOut.AddAttachment(0, 1, false);
    bridge->attachOut.AddAttachment(1, 1, false);
    LigandNode* component = Chain(list, "ethanediylidene", 2);
    component->multiplier = 2;
    component->attachOut.AddAttachment(0, 2, false);
    component->attachOut.AddAttachment(1, 2, false);
    EXPECT_EQ(BridgeError(list),
              "Parse error: Could not build bridge from components with mismatching connection "
              "orders: ethylene and ethanediylidene");
}

TEST_F(BridgePassTest, AdjacentTwoEndedBridgesBecomeOne)
{
    TempSegment list;
    for (const char* name : {"methylene", "sulfanediyl", "methylene"}) {
        LigandNode* b = Chain(list, name, 1);
        b->attachOut.AddAttachment(0, 1, false);
        b->attachOut.AddAttachment(0, 1, false);
    }
    list.ChainBridges();
    ASSERT_NE(list.first, nullptr);
    EXPECT_EQ(list.first->next, nullptr);
    EXPECT_EQ(list.first->name, "methylene-sulfanediyl-methylene");
    EXPECT_EQ(list.first->NumAtoms(), 3);
    EXPECT_EQ(list.first->attachOut.size(), 2u);
}

}  // namespace
