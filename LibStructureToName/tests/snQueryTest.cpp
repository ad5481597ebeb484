// Locants, query definitions and substructure query groups.

#include "snTestKit.h"

#include "sn_exception.h"
#include "sn_fixedlocants.h"
#include "sn_locant.h"
#include "sn_querygroup.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrQueryAtom.h"

#include <functional>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

TEST(SNLocantText, FormsOfLocants)
{
    const struct {
        int number;
        const char* appendage;
        int composite;
        const char* text;
    } cases[] = {
        {4, "", -1, "4"},
        {4, "a", -1, "4a"},
        {2, "'", -1, "2'"},
        {4, "'a", -1, "4'a"},
        {3, "a<sup>1</sup>", -1, "3a<sup>1</sup>"},
        {-1, "<i>N</i>", -1, "<i>N</i>"},
        {4, "", 1, "1<sup>4</sup>"},
        {4, "a", 2, "2<sup>4a</sup>"},
        {4, "", 0, "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, SNLocant(c.number, c.appendage, c.composite).Get()) << c.text;
    EXPECT_EQ(1197, ThrownCode([] { SNLocant(0, "").Get(); }));
    EXPECT_TRUE(SNLocant().IsEmpty());
    EXPECT_TRUE(SNLocant().IsNumeric());
    EXPECT_FALSE(SNLocant(-1, "a").IsEmpty());
    EXPECT_EQ("a", SNLocant(2, "a''").GetPrimelessAppendage());
    EXPECT_TRUE(SNLocant(3, "", 1) == 3);
}

TEST(SNLocantOrder, EachPrecedesTheNext)
{
    const std::vector<SNLocant> ordered = {
        SNLocant(4, "", 1),
        SNLocant(-1, "<i>N</i>"),
        SNLocant(1, ""),
        SNLocant(2, ""),
        SNLocant(2, "'"),
        SNLocant(3, ""),
        SNLocant(3, "a<sup>1</sup>"),
        SNLocant(3, "a<sup>2</sup>"),
        SNLocant(4, ""),
        SNLocant(4, "a"),
        SNLocant(4, "b"),
        SNLocant(4, "a'"),
        SNLocant(10, ""),
    };
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << ordered[i].Get() << " < " << ordered[i + 1].Get();
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << ordered[i + 1].Get();
    }
    const SNLocant a(4, "a");
    const SNLocant same(4, "a");
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a < same);
    EXPECT_TRUE(a > same);
    EXPECT_FALSE(TrueGreater()(a, same));
    // Superscripts decide alone: neither precedes, though the two differ.
    EXPECT_FALSE(SNLocant(2, "a<sup>2</sup>") < SNLocant(2, "b<sup>2</sup>"));
    EXPECT_FALSE(SNLocant(2, "b<sup>2</sup>") < SNLocant(2, "a<sup>2</sup>"));
    // Ring assemblies put every unprimed locant first.
    EXPECT_TRUE(funcSortLocantsForRingAssembly(SNLocant(4, ""), SNLocant(1, "'")));
    EXPECT_TRUE(SNLocant(1, "'") < SNLocant(4, ""));
    EXPECT_TRUE(
        funcSortListOfLocantsForRingAssembly({SNLocant(1, ""), SNLocant(4, "")}, {SNLocant(1, ""), SNLocant(1, "'")}));
}

TEST(SNFixedLocantsOrder, ASpecialNumberingOrdersItsAtomsByLocant)
{
    const SNLocantMap locants = {
        {3, SNLocant(2, "")}, {7, SNLocant(1, "")}, {9, SNLocant(2, "")}, {4, SNLocant(1, "a")}};
    const SNFixedSpecialLocants derived(locants, nullptr, nullptr);
    // Of two atoms with one locant the higher one is kept.
    EXPECT_EQ((std::vector<int>{7, 4, 9}), derived.GetChain());
    EXPECT_EQ(snkit::Set({4, 7, 9}), derived.GetNumberedAtoms());
    const std::vector<int> chain = {3, 7};
    const SNFixedSpecialLocants given(locants, &locants, &chain);
    EXPECT_EQ(chain, given.GetChain());
    EXPECT_TRUE(given.GetNumberedAtoms().IsEmpty());
    EXPECT_EQ(4u, given.GetFixedBondLocants().size());
}

TEST(SNFixedLocantsOrder, AQueryHitCarriesItsLocantsIntoMoleculeNumbers)
{
    const vrSet chainAtoms = snkit::Set({1, 4});
    const SNLocantMap queryLocants = {{0, SNLocant(1, "")}, {2, SNLocant(2, "")}, {3, SNLocant(3, "")}};
    AbasHitMap::Map hit(5, -1);
    hit.m_map = {10, 14, 12, 13, 11};
    const SNFixedABASLocants mapped(chainAtoms, queryLocants, hit);
    // Chain atoms and locant-bearing atoms, in ascending query order, each through the map.
    EXPECT_EQ((std::vector<int>{10, 14, 12, 13, 11}), mapped.GetChain());
    EXPECT_EQ(snkit::Set({10, 11, 12, 13, 14}), mapped.GetNumberedAtoms());
    const SNLocantMap& locants = mapped.GetFixedAtomLocants();
    EXPECT_EQ((SNLocantMap{{10, SNLocant(1, "")}, {12, SNLocant(2, "")}, {13, SNLocant(3, "")}}), locants);
    EXPECT_EQ(&locants, &mapped.GetFixedAtomLocants());
    EXPECT_EQ(mapped.GetChain(), SNFixedABASLocants(mapped).GetChain());
    EXPECT_TRUE(mapped.GetFixedBondLocants().empty());

    // A query atom the hit leaves unmatched stands in no chain, however often it is asked for.
    AbasHitMap::Map partial(5, -1);
    partial.m_map = {10, -1, 12, 13, 11};
    const SNFixedABASLocants partialHit(chainAtoms, queryLocants, partial);
    EXPECT_EQ((std::vector<int>{10, 12, 13, 11}), partialHit.GetChain());
    EXPECT_EQ((std::vector<int>{10, 12, 13, 11}), partialHit.GetChain());
    EXPECT_EQ(snkit::Set({10, 11, 12, 13}), partialHit.GetNumberedAtoms());

    // Without a map the query numbers are the molecule's.
    const SNFixedABASLocants same(chainAtoms, queryLocants, AbasHitMap::Map());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), same.GetChain());
    EXPECT_EQ(queryLocants, same.GetFixedAtomLocants());
}

TEST(SNLocantText, PeripheralBondLetters)
{
    const struct {
        std::string from;
        const char* to;
    } cases[] = {{"a", "b"},
                 {"y", "z"},
                 {"z", "a<sub>1</sub>"},
                 {"y<sub>1</sub>", "z<sub>1</sub>"},
                 {"z<sub>1</sub>", "%1135%"},
                 {"", "%1135%"},
                 {"A", "%1135%"}};
    for (auto c : cases) {
        std::string letter = c.from;
        GetNextBondLetter(letter);
        EXPECT_EQ(c.to, letter) << c.from;
    }
}

class SNQueries : public snkit::Engine {
protected:
    std::unique_ptr<SNQueryGroupConfig> Config(const char* text, const char* callback = nullptr)
    {
        return StructName::Instance()->GetQueryGroupConfig(text, baseTypeKetone, callback);
    }
};

TEST_F(SNQueries, DirectivesByObjectAndIndex)
{
    StructureToName_GetConfig()->debugOutput = true;
    ::testing::internal::CaptureStderr();
    const auto query = Smiles("CCCO");
    const SNModifications parsed = StructName::Instance()->ParseModificationString(
        *query, "a1,numberAs,1|a2,isNumbered|b0,ignoreOrder|a1x,endpoint|a,dontmatch|c0,foo|nocomma|bAll,ignoreStereo");
    const std::string debug = ::testing::internal::GetCapturedStderr();
    const std::multimap<int, std::string> atoms = {{0, "dontmatch"}, {1, "numberAs,1"}, {2, "isNumbered"}};
    const std::multimap<int, std::string> bonds = {
        {0, "ignoreOrder"}, {0, "ignoreStereo"}, {1, "ignoreStereo"}, {2, "ignoreStereo"}};
    EXPECT_EQ(atoms, parsed.at("a"));
    EXPECT_EQ(bonds, parsed.at("b"));
    EXPECT_NE(std::string::npos, debug.find("Found character x in atom number, skipping.\n"));
    EXPECT_NE(std::string::npos, debug.find("Incorrect object identifier: c\n"));
    EXPECT_NE(std::string::npos, debug.find("The modification directive nocomma has no comma separator, skipping.\n"));
}

TEST_F(SNQueries, ModifiersChangeTheQueryMoleculeAndOptions)
{
    const auto wild = Config("C1CCCCC1|aAll,wildCharge|bAll,ignoreOrder");
    const vrMolecule& q = *wild->GetQueryMolecule();
    for (int a = 0; a < q.GetNA(); ++a)
        EXPECT_EQ(kvrAnyCharge, q.GetAtom(a)->GetCharge());
    for (int b = 0; b < q.GetNB(); ++b)
        EXPECT_EQ(vrBondCodes::Any, q.GetBond(b)->GetCode());
    EXPECT_TRUE(wild->GetBondOrderCounts().empty());
    EXPECT_EQ(baseTypeKetone, wild->GetBaseType());
    EXPECT_EQ(1, wild->GetRingCount());

    const auto numbered = Config("CCN|a1,numberAs,3a|a2,numberAs,1|a0,fullMatch|a2,setCharge,-1|a0,functionalRoot");
    EXPECT_EQ(SNLocant(3, "a"), numbered->fixedNumbering.at(1));
    EXPECT_EQ(SNLocant(1, ""), numbered->fixedNumbering.at(2));
    EXPECT_EQ(0, numbered->functionalRoot);
    EXPECT_TRUE(numbered->GetQueryMolecule()->GetAtom(2)->IsQuery());
    EXPECT_EQ((std::vector<int>{15}), [&] {
        std::vector<int> members;
        const vrSet& charges = numbered->allowedCharges.at(2);
        for (int m = charges.NextMem(-1); m >= 0; m = charges.NextMem(m))
            members.push_back(m);
        return members;
    }());
    EXPECT_EQ((std::map<int, int>{{6, 2}, {7, 1}}), numbered->GetElementCounts());

    // A builder's atom keeps a charge, or takes the any-charge value.
    const auto chalcogens = Config("[O-]CO|a0,chalcogen|a2,chalcogen|a1,anyType");
    const vrMolecule& c = *chalcogens->GetQueryMolecule();
    EXPECT_EQ(-1, c.GetAtom(0)->GetCharge());
    EXPECT_EQ(kvrAnyCharge, c.GetAtom(2)->GetCharge());
    EXPECT_EQ(vrGenericTypes::List, c.GetAtom(0)->GetElement());
    EXPECT_EQ(vrGenericTypes::AnyNonH, c.GetAtom(1)->GetElement());
    // List atoms require nothing; the generic atom is required and present in every target.
    EXPECT_EQ(vrMakeSet(vrGenericTypes::AnyNonH), chalcogens->GetRequiredElements());
    EXPECT_TRUE(chalcogens->QualifiesForSearch(*Smiles("[O-]NS"), true));
}

TEST_F(SNQueries, UnreadableTextsAreRefused)
{
    EXPECT_EQ(1026, ThrownCode([this] { Config("C(C|aAll,wildCharge"); }));
    EXPECT_EQ(1142, ThrownCode([this] { Config("CCO"); }));
    const auto callbackOnly = Config("()", "FindPolyalene3or4");
    EXPECT_EQ(0, callbackOnly->GetQueryMolecule()->GetNA());
    EXPECT_EQ(&SNQueryGroup::FindPolyalene3or4, callbackOnly->GetCallback());
    EXPECT_EQ("FindPolyalene3or4", callbackOnly->GetCallbackName());
    EXPECT_EQ(nullptr, Config("()", "NoSuchFilter")->GetCallback());
}

TEST_F(SNQueries, TheRingFusionParentsAreLoadedOnce)
{
    const auto& parents = StructName::Instance()->GetRingFusionParentStructureQueries();
    ASSERT_EQ(161u, parents.size());
    const vrMolecule& phenoxazine = *parents[0]->GetQueryMolecule();
    EXPECT_EQ(vrGenericTypes::AnyNonH, phenoxazine.GetAtom(13)->GetElement());
    EXPECT_EQ(kvrAnyCharge, phenoxazine.GetAtom(13)->GetCharge());
    EXPECT_EQ(kvrAnyCharge, phenoxazine.GetAtom(0)->GetCharge());
    EXPECT_EQ("GetPhenoxazines", parents[0]->GetCallbackName());
    EXPECT_EQ(0, parents[160]->GetQueryMolecule()->GetNA());
    EXPECT_EQ(3, parents[0]->GetRingCount());
    const SNQueryGroupConfig* first = parents[0].get();
    EXPECT_EQ(first, StructName::Instance()->GetRingFusionParentStructureQueries()[0].get());
}

TEST_F(SNQueries, CheapScreensBeforeTheSearch)
{
    const auto ethanol = Config("CCO|a0,fullMatch");
    EXPECT_TRUE(ethanol->QualifiesForSearch(*Smiles("CCO"), false));
    EXPECT_FALSE(ethanol->QualifiesForSearch(*Smiles("[H]CCO"), false));
    EXPECT_TRUE(ethanol->QualifiesForSearch(*Smiles("[H]CCO"), true));
    EXPECT_FALSE(ethanol->QualifiesForSearch(*Smiles("CCC"), true));  // no oxygen
    // A whole-structure query cannot map a target with more heavy atoms than it has, however
    // large the search lets the target be; a substructure query can.
    EXPECT_FALSE(ethanol->QualifiesForSearch(*Smiles("CCCO"), true));
    EXPECT_FALSE(SNQueryGroup(*ethanol).MatchesQuery(*Smiles("CCCO"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(Config("CCO|a1,!ringMember")->QualifiesForSearch(*Smiles("CCCO"), true));

    // Three rings in one block ask for a block of three rings.
    const auto anthracene = Config("c1ccc2cc3ccccc3cc2c1|aAll,wildCharge|bAll,ignoreOrder");
    EXPECT_EQ(3, anthracene->GetLongestRingChain());
    EXPECT_FALSE(anthracene->QualifiesForSearch(*Smiles("c1ccc2ccccc2c1.c1ccccc1"), true));
    EXPECT_TRUE(anthracene->QualifiesForSearch(*Smiles("c1ccc2cc3ccccc3cc2c1"), true));
    // One or two rings skip the chain test.
    const auto naphthalene = Config("c1ccc2ccccc2c1|aAll,wildCharge|bAll,ignoreOrder");
    EXPECT_TRUE(naphthalene->QualifiesForSearch(*Smiles("c1ccc2cc3ccccc3cc2c1"), true));
}

TEST_F(SNQueries, HitsAreScreenedByTheMarkingsAndFiledByKind)
{
    const auto hydroxymethyl = Config("CO|a0,endpoint");
    SNQueryGroup group(*hydroxymethyl);
    EXPECT_TRUE(group.MatchesQuery(*Smiles("CO"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(group.MatchesQuery(*Smiles("[H]C([H])([H])O"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(group.MatchesQuery(*Smiles("CCO"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(group.GetMatches().empty());

    const auto acid = Config("CC(=O)O|a3,dontmatch|a0,isbasechain|a1,!ringMember");
    SNQueryGroup acids(*acid);
    ASSERT_TRUE(acids.MatchesQuery(*Smiles("OC(=O)C"), nullptr, nullptr, nullptr, nullptr));
    const auto& filed = acids.GetMatches().at(baseTypeKetone);
    ASSERT_EQ(1u, filed.size());
    EXPECT_EQ(3, filed[0].firstAtom);
    EXPECT_EQ((vrMakeSet(1, 2) + vrMakeSet(3)), filed[0].atoms);
    EXPECT_EQ(vrMakeSet(3), filed[0].baseChainAtoms);
    // A lactone's carbonyl carbon lies in a ring.
    EXPECT_FALSE(acids.MatchesQuery(*Smiles("O=C1OCC1"), nullptr, nullptr, nullptr, nullptr));
    const vrSet excluded = vrMakeSet(0);
    EXPECT_FALSE(acids.MatchesQuery(*Smiles("OC(=O)C"), &excluded, nullptr, nullptr, nullptr));
}

TEST_F(SNQueries, ACallbackAloneDecides)
{
    StructName::Instance()->RegisterQueryCallback("FileOne", [](SNQueryGroup* group) {
        if (group->GetTarget()->GetNA() > 2)
            group->GetMatches()[baseTypeAlcohol].emplace_back(0, vrMakeSet(0), vrSet(), AbasHitMap::Map(),
                                                              AbasHitMap::Map(), AbasHitMap::Map(), AbasHitMap::Map());
    });
    const auto config = Config("()", "FileOne");
    SNQueryGroup group(*config);
    EXPECT_TRUE(group.MatchesQuery(*Smiles("CCO"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1u, group.GetMatches().at(baseTypeAlcohol).size());
    EXPECT_FALSE(group.MatchesQuery(*Smiles("CO"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(nullptr, group.GetTarget());
}

// The filters of the ring-fusion parent queries.
class SNQueryFilters : public SNQueries {
protected:
    // The matched atoms of each heteromonocycle the named filter files for the SMILES.
    std::vector<vrSet> Heterocycles(const char* filter, const char* smiles)
    {
        SNQueryGroup group(*Config("()", filter));
        std::vector<vrSet> rings;
        if (group.MatchesQuery(*Smiles(smiles), nullptr, nullptr, nullptr, nullptr))
            for (const SNQueryMatch& match : group.GetMatches().at(baseTypeHeteroMonocycle))
                rings.push_back(match.atoms);
        return rings;
    }
};

TEST_F(SNQueryFilters, TheMostSeniorRingOfAClassOfHeterocycles)
{
    EXPECT_TRUE(Heterocycles("GetHeterocycleWithAtLeastOneS", "c1ccccc1").empty());
    // A ring of sulfur alone beats one of nitrogen and sulfur, in either order.
    EXPECT_EQ((std::vector<vrSet>{Set({0, 1, 2, 3, 4})}),
              Heterocycles("GetHeterocycleWithAtLeastOneS", "c1ccsc1.c1cscn1"));
    EXPECT_EQ((std::vector<vrSet>{Set({5, 6, 7, 8, 9})}),
              Heterocycles("GetHeterocycleWithAtLeastOneS", "c1cscn1.c1ccsc1"));
    // Equal rings are both filed; rings of eight atoms count as seven and more.
    EXPECT_EQ(2u, Heterocycles("GetHeptaHeterocycleWithAtLeastOneN", "C1=CC=CNC=C1.C1=CC=CNC=C1").size());
    EXPECT_EQ(1u, Heterocycles("GetHeptaHeterocycleWithAtLeastOneN", "C1CCCNCCC1").size());
    // A forbidden element beside a required one skips the ring.
    EXPECT_TRUE(Heterocycles("GetHeptaHeterocycleWithNoNAndAtLeastOneO", "C1=CC=NOC=C1").empty());
    EXPECT_EQ(1u, Heterocycles("GetHeptaHeterocycleWithNoNAndAtLeastOneO", "C1=CC=COC=C1").size());
    // Two nitrogens and a different heteroatom both pass the one-nitrogen filter.
    EXPECT_EQ(1u, Heterocycles("GetPentaHeterocycleWithOneNAndADifferentHeteroatom", "c1cnnn1C").size());
    // An element without a fusion rank cannot be weighed.
    try {
        Heterocycles("GetHeterocycleWithAtLeastOneS", "C1CC[Hg]CC1");
        ADD_FAILURE() << "a mercury ring was weighed";
    } catch (const SNException& e) {
        EXPECT_EQ(kSNFreeTextError, e.m_code);
        EXPECT_EQ("Unable to prioritize this heteroatom in this fused ring system.", e.m_text);
    }
}

TEST_F(SNQueryFilters, PhenoxazinesNeedAHeteroatomOppositeTheNitrogen)
{
    const auto& parents = StructName::Instance()->GetRingFusionParentStructureQueries();
    SNQueryGroup phenoxazines(*parents[0]);
    EXPECT_TRUE(phenoxazines.MatchesQuery(*Smiles("c1ccc2c(c1)Nc1ccccc1O2"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(phenoxazines.MatchesQuery(*Smiles("c1ccc2c(c1)Nc1ccccc1S2"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(phenoxazines.MatchesQuery(*Smiles("c1ccc2c(c1)Nc1ccccc1C2"), nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SNQueryFilters, PolyalenesAreTwoEqualRingsOfTwelveOrMoreCarbons)
{
    SNQueryGroup sevenRing(*Config("C1CCCCCC1|aAll,wildCharge|bAll,ignoreOrder", "FindPolyaleneGT6"));
    EXPECT_TRUE(sevenRing.MatchesQuery(*Smiles("C1=CC=CC2=CC=CC=CC2=C1"), nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(sevenRing.MatchesQuery(*Smiles("C1=CC=C2C=CC=C2C=C1"), nullptr, nullptr, nullptr, nullptr));
    SNQueryGroup alone(*Config("()", "FindPolyaleneGT6"));
    EXPECT_FALSE(alone.MatchesQuery(*Smiles("C1=CC=CC2=CC=CC=CC2=C1"), nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
