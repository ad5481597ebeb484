// The seniority criteria and rule lists of the base-group finder on small structures: each
// case holds two candidate parents that tie on everything the rule lists weigh before the
// criterion under test, so that the criterion alone decides which stays, and its numbering.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_functionalGroups.h"
#include "sn_parentHydride.h"

#include "vrSetArray.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

using Criterion = std::function<void(SNNamedObjectFinder&, SNCandidateList*)>;

// A named molecule with a finder that owns the candidate parents made on the given atoms.
struct Candidates {
    explicit Candidates(const std::string& smiles)
        : mol(Smiles(smiles))
        , named(*mol, mol.get(), nullptr)
        , finder(&named, false)
    {
    }
    SNParentHydride* Add(const vrSet& atoms)
    {
        return finder.AdoptCandidate(std::unique_ptr<SNParentHydride>(MakeParentHydride(&named, atoms, baseTypeNone)));
    }
    std::unique_ptr<vrMolecule> mol;
    SNNamedObject named;
    SNNamedObjectFinder finder;
};

// The atom locants of the candidate's current numbering, in atom order.
std::string Numbering(const SNParentHydride& parent)
{
    std::string text;
    const vrSet& atoms = parent.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        text += (text.empty() ? "" : ",") + parent.GetAtomLocant(a).Get();
    return text;
}

class SNSeniorityRulesTest : public snkit::AssembledNames { };

// Each row: the molecule, two candidates, the criterion, which candidate stays (0 or 1), and
// the locants the survivor's atoms take (in atom order) after the criterion narrowed it.
TEST_F(SNSeniorityRulesTest, EachCriterionDecidesBetweenTwoCandidates)
{
    struct Case {
        const char* what;
        const char* smiles;
        std::vector<int> first, second;
        Criterion criterion;
        int survivor;
        const char* numbering;  // nullptr: not checked
    };
    const Case cases[] = {
        // P-44.4.1.1: more skeletal heteroatoms; butyldisilane, not disilanylbutane.
        {"heteroatoms",
         "CCCC[SiH2][SiH3]",
         {0, 1, 2, 3},
         {4, 5},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfHeteroAtoms(l); },
         1,
         nullptr},
        {"skeletal atoms",
         "CCC(C)CCC",
         {3, 2, 4, 5, 6},
         {0, 1, 2, 4, 5, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfSkeletalAtoms(l); },
         1,
         nullptr},
        // P-44.4.1.2: phosphorus before silicon in the chain order.
        {"senior acyclic heteroatom",
         "[SiH3][SiH2]C[PH][PH2]",
         {0, 1},
         {3, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfSeniorAcyclicHeteroatoms(l); },
         1,
         nullptr},
        // P-44.4.1.3 and .4: more multiple bonds, then more double bonds.
        {"multiple bonds",
         "C#CC(C=C)CC",
         {0, 1, 2, 3, 4},
         {0, 1, 2, 5, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfMultipleBonds(l); },
         0,
         nullptr},
        {"double bonds",
         "C#CC(C=C)CC",
         {0, 1, 2, 5, 6},
         {4, 3, 2, 5, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfDoubleBonds(l); },
         1,
         nullptr},
        // Heteroatoms together: {2,4} before {2,5}.
        {"heteroatom locants",
         "C(OC)(NC)COCC",
         {0, 3, 4, 5, 6, 7, 8},
         {0, 1, 2, 3, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.GetAllHeteroAtomLowestLocants(l); },
         1,
         "3,2,1,4,5"},
        // Oxygen first in the ring order: its locant 2 beats 3 whatever the nitrogen does.
        {"oxygen locants first",
         "C(OC)(NC)COCC",
         {0, 3, 4, 5, 6, 7, 8},
         {0, 1, 2, 3, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) {
             f.GetPrioritizedHeteroAtomLowestLocants(l, GetHeterocycleHeteroatomPriority());
         },
         1,
         "3,2,1,4,5"},
        // A negative charge at locant 2 beats one at locant 3; a positive one likewise.
        {"anion",
         "CC[CH-]C(CC)C",
         {0, 1, 2, 3, 4, 5},
         {1, 2, 3, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MinimizeAnionLocants(l); },
         1,
         "1,2,3,4"},
        {"cation",
         "CC[CH+]C(CC)C",
         {0, 1, 2, 3, 4, 5},
         {1, 2, 3, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MinimizeCationLocants(l); },
         1,
         "1,2,3,4"},
        // The triple bond at 1 (pattern 1000) beats one at 2 (0100).
        {"multiple-bond locants",
         "C#CC(CC)C#CC",
         {3, 2, 5, 6, 7},
         {0, 1, 2, 3, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MinimizeMultipleBondLocants(l); },
         1,
         "1,2,3,4,5"},
        {"substituent count",
         "CC(C)CC",
         {0, 1, 3, 4},
         {1, 3, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfSubstituents(l); },
         1,
         nullptr},
        // A substituent at 2 beats one at 3.
        {"substituent locants",
         "CCC(C)CCC",
         {0, 1, 2, 4, 5, 6},
         {3, 2, 4, 5, 6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MinimizeLocantsOfSubstituents(l); },
         1,
         "2,1,3,4,5"},
        // "ethyl" is cited before "methyl".
        {"alphabetization",
         "CC(C)CC",
         {2, 1, 3, 4},
         {0, 1, 2},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MinimizeAlphabetizationOfSubstituents(l); },
         1,
         nullptr},
        // A sulfur of valence 4 without oxo groups has a nonstandard bonding number; the
        // sulfonyl sulfur (6 less twice its two double bonds to oxygen) has not.
        {"nonstandard bonding number",
         "CS(=O)(=O)CC[SH2]C",
         {1},
         {6},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfAtomsWithNonstandardBondingNumbers(l); },
         1,
         nullptr},
        {"isotopes",
         "[2H]CC(C)C",
         {1, 2, 4},
         {3, 2, 4},
         [](SNNamedObjectFinder& f, SNCandidateList* l) { f.MaximizeNumberOfIsotopes(l); },
         0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Candidates set(c.smiles);
        vrSet first, second;
        for (int a : c.first)
            first.SetMem(a);
        for (int a : c.second)
            second.SetMem(a);
        SNParentHydride* one = set.Add(first);
        SNParentHydride* two = set.Add(second);
        SNParentHydride* expected = c.survivor == 0 ? one : two;
        const vrSet kept = expected->GetChainAtoms();
        SNCandidateList list = set.finder.GetCandidateList();
        c.criterion(set.finder, &list);
        EXPECT_EQ(list.size(), 1u);
        if (list.empty())
            continue;
        EXPECT_EQ(list.front()->GetChainAtoms(), kept);
        EXPECT_EQ(set.finder.GetCandidateList().size(), 1u) << "the loser is destroyed";
        if (c.numbering) {
            EXPECT_EQ(Numbering(*list.front()), c.numbering);
        }
    }
}

// The names the engine writes for the molecules of the table above, as the criteria choose
// their parents, and read back by our reader.
TEST_F(SNSeniorityRulesTest, NamesOfTheDecidingCases)
{
    Expect({
        {"CCC(C)CCC", "3-methylhexane"},
        {"CC(C)CCC", "2-methylpentane"},
        {"C#CC(C=C)CC", "3-ethylpent-1-en-4-yne"},
        {"C#CC(CC)C#CC", "3-ethylhexa-1,4-diyne"},
        {"CCCC[SiH2][SiH3]", "butyldisilane"},
    });
    ExpectReadBack({"CCC(C)CCC", "C#CC(C=C)CC", "C#CC(CC)C#CC"});
}

TEST_F(SNSeniorityRulesTest, PrincipalGroupLocantsDecide)
{
    // Both chains carry the hydroxy group; on the shorter one it takes locant 1, on the longer 2
    // (the criterion alone; the rule lists ask for the longer chain first).
    Candidates set("CC(O)CCC");
    SNParentHydride* longer = set.Add(Set({0, 1, 3, 4, 5}));
    SNParentHydride* shorter = set.Add(Set({1, 3, 4, 5}));
    for (SNParentHydride* c : {longer, shorter})
        c->AddPrincipalGroup(new SNFunctionalGroup(baseTypeAlcohol, {SNFunctionalGroupMatch(2, 1, Set({2}))}));
    SNCandidateList list = set.finder.GetCandidateList();
    set.finder.MinimizePrincipalGroupLocants(&list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front(), shorter);
    EXPECT_EQ(Numbering(*shorter), "1,2,3,4");
    // With the principal-group preselection, a two-carbon chain carrying both hydroxy groups
    // of pentane-1,2-diol wins over a four-carbon one carrying one, before any length
    // is weighed.
    Candidates diol("OCC(O)CCC");
    SNParentHydride* both = diol.Add(Set({1, 2}));
    SNParentHydride* one = diol.Add(Set({2, 4, 5, 6}));
    both->AddPrincipalGroup(new SNFunctionalGroup(
        baseTypeAlcohol, {SNFunctionalGroupMatch(0, 1, Set({0})), SNFunctionalGroupMatch(3, 2, Set({3}))}));
    one->AddPrincipalGroup(new SNFunctionalGroup(baseTypeAlcohol, {SNFunctionalGroupMatch(3, 2, Set({3}))}));
    SNCandidateList two = diol.finder.GetCandidateList();
    EXPECT_EQ(diol.finder.GetHighPriorityChain(two, true), both);
}

// A chain whose stereo descriptors are given, as a named object that cites them would give them.
class StereoChain : public SNParentHydrideChain {
public:
    StereoChain(const SNParentOwner* owner, const vrSet& atoms, SNStereoAtomMap atoms2, SNStereoBondMap bonds)
        : SNParentHydrideChain(owner, atoms, baseTypeNone)
    {
        stereoAtoms = std::move(atoms2);
        stereoBonds = std::move(bonds);
    }
};

TEST_F(SNSeniorityRulesTest, StereoDescriptorsDecide)
{
    // Two 2,4-dichloropentane chains: the one with two R centres beats the one with one; of two
    // with one R centre each, the one at locant 2 beats the one at 3.
    struct Case {
        SNStereoAtomMap first, second;
        bool locants;
        int survivor;
    };
    const Case cases[] = {
        {{{1, vrCIPAtomTypes::R}, {4, vrCIPAtomTypes::S}}, {{8, vrCIPAtomTypes::R}, {11, vrCIPAtomTypes::R}}, false, 1},
        {{{3, vrCIPAtomTypes::R}}, {{8, vrCIPAtomTypes::R}}, true, 1},
    };
    for (const Case& c : cases) {
        Candidates set("CC(Cl)CC(Cl)C.CC(Cl)CC(Cl)C");
        SNParentHydride* one = set.finder.AdoptCandidate(
            std::make_unique<StereoChain>(&set.named, Set({0, 1, 3, 4, 6}), c.first, SNStereoBondMap()));
        SNParentHydride* two = set.finder.AdoptCandidate(
            std::make_unique<StereoChain>(&set.named, Set({7, 8, 10, 11, 13}), c.second, SNStereoBondMap()));
        SNCandidateList list = set.finder.GetCandidateList();
        if (c.locants)
            set.finder.MinimizeLocantsOfStereoAtoms(&list, vrCIPAtomTypes::R);
        else
            set.finder.MaximizeNumberOfStereoAtoms(&list, vrCIPAtomTypes::R);
        ASSERT_EQ(list.size(), 1u) << c.locants;
        EXPECT_EQ(list.front(), c.survivor == 0 ? one : two) << c.locants;
    }
    // A Z double bond at the lower locant wins.
    Candidates bonds("CC=CCCC.CCC=CCC");
    const int early = vrFindBond(*bonds.mol, 1, 2);
    const int late = vrFindBond(*bonds.mol, 8, 9);
    SNParentHydride* lower = bonds.finder.AdoptCandidate(std::make_unique<StereoChain>(
        &bonds.named, Set({0, 1, 2, 3, 4, 5}), SNStereoAtomMap(), SNStereoBondMap{{early, vrCIPBondTypes::Z}}));
    bonds.finder.AdoptCandidate(std::make_unique<StereoChain>(
        &bonds.named, Set({6, 7, 8, 9, 10, 11}), SNStereoAtomMap(), SNStereoBondMap{{late, vrCIPBondTypes::Z}}));
    SNCandidateList pair = bonds.finder.GetCandidateList();
    bonds.finder.MinimizeLocantsOfStereoBonds(&pair, vrCIPBondTypes::Z);
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair.front(), lower);
}

TEST_F(SNSeniorityRulesTest, StereoCountsPassOverCandidatesWithoutStereo)
{
    Candidates set("CC(C)CC");
    SNParentHydride* one = set.Add(Set({0, 1, 3, 4}));
    set.Add(Set({2, 1, 3, 4}));
    SNCandidateList list = set.finder.GetCandidateList();
    set.finder.MaximizeNumberOfStereoAtoms(&list, vrCIPAtomTypes::R);
    set.finder.MaximizeNumberOfStereoBonds(&list, vrCIPBondTypes::Z);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front(), one);
}

TEST_F(SNSeniorityRulesTest, IsotopeSignaturesSortHigherElementsAndCountsFirst)
{
    using Signature = std::map<int, int, std::greater<int>>;
    const ISOTOPESORT before;
    EXPECT_TRUE(before(Signature{{6, 1}}, Signature{{1, 3}}));
    EXPECT_FALSE(before(Signature{{1, 3}}, Signature{{6, 1}}));
    EXPECT_TRUE(before(Signature{{1, 2}}, Signature{{1, 1}}));
    EXPECT_TRUE(before(Signature{{6, 1}, {1, 1}}, Signature{{6, 1}}));
    EXPECT_FALSE(before(Signature{{1, 1}}, Signature{{1, 1}}));
}

TEST_F(SNSeniorityRulesTest, NarrowedCandidatesAreStillCompared)
{
    // A lone candidate still runs through the criteria: the deuterium takes locant 1.
    Candidates set("CCC[2H]");
    set.Add(Set({0, 1, 2}));
    SNCandidateList list = set.finder.GetCandidateList();
    set.finder.MinimizeLocantsOfIsotopes(&list);
    EXPECT_EQ(Numbering(*list.front()), "3,2,1");
    // Two candidates whose prefixes take the same locants stay equal.
    Candidates alike("CC(C)CCC");
    alike.Add(Set({0, 1, 3, 4, 5}));
    alike.Add(Set({2, 1, 3, 4, 5}));
    SNCandidateList both = alike.finder.GetCandidateList();
    alike.finder.MinimizeLocantsOfSubstituents(&both);
    EXPECT_EQ(both.size(), 2u);
    // Candidates already narrowed to one numbering each (by their principal groups, say) are
    // still compared on their prefixes' locants, and then in citation order: the ethyl group
    // at 2 beats the methyl group at 3.
    for (const bool alphabetical : {false, true}) {
        Candidates settled("CCC(C)CCC");
        settled.Add(Set({0, 1, 2, 4, 5, 6}))->FindLowestAtomLocants({{0, 1}}, false);
        SNParentHydride* ethyl = settled.Add(Set({3, 2, 4, 5, 6}));
        ethyl->FindLowestAtomLocants({{3, 1}}, false);
        SNCandidateList list = settled.finder.GetCandidateList();
        if (alphabetical)
            settled.finder.MinimizeLocantsOfAlphabeticalSubstituents(&list);
        else
            settled.finder.MinimizeLocantsOfSubstituents(&list);
        ASSERT_EQ(list.size(), 1u) << alphabetical;
        EXPECT_EQ(list.front(), ethyl) << alphabetical;
    }
}

TEST_F(SNSeniorityRulesTest, RuleListsChooseTheSeniorParent)
{
    // Rings before chains, whatever the chain's length.
    Candidates ringAndChain("C1CCCCC1.CCCCCCCCCC");
    ringAndChain.Add(Set({6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    SNParentHydride* ring = ringAndChain.Add(Set({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ringAndChain.finder.GetHighPriorityChain(ringAndChain.finder.GetCandidateList(), false), ring);
    // The anion before the cation.
    Candidates charged("[CH2-]CC.CC[NH3+]");
    SNParentHydride* anion = charged.Add(Set({0, 1, 2}));
    charged.Add(Set({3, 4, 5}));
    SNCandidateList list = charged.finder.GetCandidateList();
    EXPECT_EQ(charged.finder.GetHighPriorityChain(list, false), anion);
    EXPECT_EQ(charged.finder.GetCandidateList().size(), 1u);
    // The longer chain, numbered from the end nearer its double bond.
    Candidates chains("CCCCC=C.CCCC");
    chains.Add(Set({6, 7, 8, 9}));
    SNParentHydride* longest = chains.Add(Set({0, 1, 2, 3, 4, 5}));
    SNCandidateList both = chains.finder.GetCandidateList();
    EXPECT_EQ(chains.finder.GetHighPriorityChain(both, false), longest);
    EXPECT_EQ(Numbering(*longest), "6,5,4,3,2,1");
}

TEST_F(SNSeniorityRulesTest, PreselectionsOfTheRuleLists)
{
    // Two candidates the molecule's symmetry maps onto each other, sharing no atom: one stays.
    Candidates alike("CCCC.CCCC");
    SNParentHydride* first = alike.Add(Set({0, 1, 2, 3}));
    alike.Add(Set({4, 5, 6, 7}));
    SNCandidateList pair = alike.finder.GetCandidateList();
    EXPECT_EQ(alike.finder.GetHighPriorityChain(pair, false), first);
    EXPECT_EQ(alike.finder.GetCandidateList().size(), 1u);
    // Nitrogen is the senior chain heteroatom: hydrazine before hydrogen peroxide.
    Candidates hetero("OO.NN");
    hetero.Add(Set({0, 1}));
    SNParentHydride* hydrazine = hetero.Add(Set({2, 3}));
    SNCandidateList chains = hetero.finder.GetCandidateList();
    EXPECT_EQ(hetero.finder.GetHighPriorityChain(chains, false), hydrazine);
    // Of two ring systems of two rings and ten atoms each, the spiro system comes first.
    Candidates systems("C1CCC2CCCCC2C1.C1CCC2(CC1)CCCC2");
    systems.Add(Set({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    SNParentHydride* spiro = systems.Add(Set({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    SNCandidateList rings = systems.finder.GetCandidateList();
    EXPECT_EQ(systems.finder.GetHighPriorityChain(rings, false), spiro);
}

TEST_F(SNSeniorityRulesTest, EndPointsOfTheMolecule)
{
    // Atoms with one bond or none are end points, branch and chain atoms are not.
    Candidates set("CC(C)CC.[Na+]");
    set.finder.GetAtomicTopology();
    std::vector<int> ends;
    for (const auto& [atom, same] : set.finder.GetEndPoints())
        ends.push_back(atom);
    EXPECT_EQ(ends, (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(SNSeniorityRulesTest, EmptyListsAndRemovalsFollowTheContract)
{
    Candidates set("CCC");
    SNCandidateList empty;
    EXPECT_EQ(ThrownCode([&] { set.finder.GetHighPriorityChain(empty, false); }), 1046);
    // Removing the base group destroys it and leaves the finder without one.
    SNParentHydride* base = set.Add(Set({0, 1, 2}));
    set.finder.SetBaseGroup(base);
    set.finder.RemoveFromConsideration(base, nullptr);
    EXPECT_EQ(set.finder.GetBaseGroup(), nullptr);
    EXPECT_TRUE(set.finder.GetCandidateList().empty());
    // The base group survives the disposal of the candidates and is handed to the caller.
    SNParentHydride* kept = set.Add(Set({0, 1}));
    set.Add(Set({1, 2}));
    set.finder.SetBaseGroup(kept);
    set.finder.DisposeAtomicChains(set.finder.GetCandidateList());
    std::unique_ptr<SNParentHydride> handed = set.finder.ReleaseBaseGroup();
    EXPECT_EQ(handed.get(), kept);
}

// The atom sets of the candidates the chain search and its pruning leave, as sorted lists.
std::set<std::vector<int>> ChainCandidates(const std::string& smiles)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    SNNamedObjectFinder finder(&named, false);
    finder.GetAtomicTopology();
    finder.FindHeteroAtoms();
    SNCandidateList list;
    finder.FindAtomicChains(baseTypeNone, list, nullptr);
    std::set<std::vector<int>> sets;
    for (const SNParentHydride* c : list) {
        std::vector<int> atoms;
        const vrSet& chain = c->GetChainAtoms();
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            atoms.push_back(a);
        sets.insert(atoms);
    }
    return sets;
}

TEST_F(SNSeniorityRulesTest, ChainSearchKeepsTheSequencesThatCanBeParents)
{
    struct Case {
        const char* what;
        const char* smiles;
        std::set<std::vector<int>> candidates;
    };
    const Case cases[] = {
        // One ether oxygen is no mixed chain; four between carbon ends are.
        {"ether", "CCOCC", {{0, 1}, {3, 4}}},
        {"four ether units", "COCOCOCOC", {{0, 1, 2, 3, 4, 5, 6, 7, 8}}},
        // A chain through a sulfonyl group is no parent.
        {"sulfonyl", "CCS(=O)(=O)CC", {{0, 1}, {5, 6}}},
        // Si-O-Si-O-Si alternates; O-Si-O does not (oxygen is the end element).
        {"siloxane", "[SiH3]O[SiH2]O[SiH3]", {{0, 1, 2, 3, 4}}},
        {"O-Si-O", "CO[SiH2]OC", {{0}, {2}, {4}}},
        // A unit alternates only where its second atom leads on to the first one's element:
        // -S-O-, -O-S- and -Se-O- between carbons are two units each, so two of them make a
        // mixed chain; -S-O-S- and -Si-O-Si- are one unit each, and two of them make none.
        {"S-O twice", "CSOCCCCOSC", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"O-S twice", "COSCCCCSOC", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"Se-O twice", "C[Se]OCCCCO[Se]C", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"S-O-S twice", "CSOSCCCCSOSC", {{0}, {1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10}, {11}}},
        {"Si-O-Si twice", "C[SiH2]O[SiH2]CCCC[SiH2]O[SiH2]C", {{0}, {1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10}, {11}}},
        // -N-O- belongs to a characteristic group (a hydroxylamine), which no chain passes.
        {"N-O twice", "CNOCCCCONC", {{0}, {3, 4, 5, 6}, {9}}},
        // A lone halogen is never a one-atom parent.
        {"halogens", "ClCCCl", {{1, 2}}},
        // Two ring blocks joined at a spiro atom make one candidate.
        {"spiro", "C1CCC12CCC2", {{0, 1, 2, 3, 4, 5, 6}}},
        {"ring and chain", "c1ccccc1CCC", {{0, 1, 2, 3, 4, 5}, {6, 7, 8}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChainCandidates(c.smiles), c.candidates) << c.what;
}

TEST_F(SNSeniorityRulesTest, SymmetricOverrideChainsSitOnTheMoleculesSymmetry)
{
    // The methylene of diphenylmethane is the one unique atom; the chain of five between two
    // phenyl groups has three classes and its outside neighbours on its two ends.
    struct Case {
        const char* smiles;
        std::vector<int> atoms;
        bool chosen;
    };
    const Case cases[] = {
        {"c1ccccc1Cc1ccccc1", {6}, true},
        {"c1ccccc1Cc1ccccc1", {0, 1, 2, 3, 4, 5}, false},
        {"c1ccccc1CCCCCc1ccccc1", {6, 7, 8, 9, 10}, true},
        {"c1ccccc1CCCCCc1ccccc1", {6, 7, 8, 9}, false},
        {"CC(C)CCC", {1, 3, 4}, false},
    };
    for (const Case& c : cases) {
        Candidates set(c.smiles);
        vrSet atoms;
        for (int a : c.atoms)
            atoms.SetMem(a);
        set.Add(atoms);
        SNCandidateList chosen;
        set.finder.GetSymmetricOverrideChain(set.finder.GetCandidateList(), chosen);
        EXPECT_EQ(chosen.size(), c.chosen ? 1u : 0u) << c.smiles << " " << c.atoms.size();
    }
}

TEST_F(SNSeniorityRulesTest, AtomColoursBecomeSetsInColourOrder)
{
    vrSetArray out;
    EXPECT_FALSE(AtomColorMapToSetArray(4, {{0, vrSet()}, {3, vrSet()}}, out));
    EXPECT_EQ(out.Count(), 0);
    EXPECT_TRUE(AtomColorMapToSetArray(4, {{2, Set({1, 5})}, {0, vrSet()}, {1, Set({3})}}, out));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out[0], Set({3}));
    EXPECT_EQ(out[1], Set({1}));
}

TEST_F(SNSeniorityRulesTest, BaseGroupOfMetalsChainsAndRings)
{
    struct Case {
        const char* smiles;
        std::vector<int> atoms;  // the parent's atoms in its numbering; empty: no parent
        int error;
    };
    const Case cases[] = {
        // A lone neutral metal without double bonds is the parent by itself.
        {"C[Hg]C", {1}, -1},
        {"[Na+].[Cl-]", {0}, -1},
        // Two metal atoms are an inorganic complex this namer does not handle.
        {"C[Hg][Hg]C", {}, 1206},
        {"CC(C)CC", {0, 1, 3, 4}, -1},
        {"c1ccccc1CCC", {5, 0, 1, 2, 3, 4}, -1},
        // Mixed chains of four ether units are parents of their own.
        {"COCOCOCOC", {8, 7, 6, 5, 4, 3, 2, 1, 0}, -1},
        // The principal-group search chooses the chain that carries the group, numbered from it.
        {"OCCCC", {1, 2, 3, 4}, -1},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        bool peptides = true;
        std::unique_ptr<SNParentHydride> base;
        EXPECT_EQ(ThrownCode([&] { base = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false); }), c.error)
            << c.smiles;
        if (c.error != -1)
            continue;
        EXPECT_FALSE(peptides) << c.smiles;
        std::vector<int> order;
        if (base)
            order = base->GetNumberingChoices().front().GetAtomOrder();
        EXPECT_EQ(order, c.atoms) << c.smiles;
    }
}

TEST_F(SNSeniorityRulesTest, AcidCentresAreClassifiedByTheirArms)
{
    struct Case {
        const char* smiles;
        molecularBaseType kind;
        int centre;
        std::vector<int> atoms;
    };
    const Case cases[] = {
        {"CC(=O)O", baseTypeCarboxylicAcid, 1, {2, 3}},
        // The hydrogen of formic acid is its one R arm.
        {"C(=O)O", baseTypeCarboxylicAcid, 0, {1, 2}},
        {"CC(=O)[O-]", baseTypeCarboxylicAcidAnion, 1, {2, 3}},
        {"CC(=O)OC", baseTypeCarboxylicEster, 1, {2, 3}},
        {"CC(=O)Cl", baseTypeCarboxylicAcidHalide, 1, {2, 3}},
        {"CC(=O)N", baseTypeCarboxylicAmide, 1, {2, 3}},
        {"CC(=O)NN", baseTypeCarboxylicHydrazide, 1, {2, 3, 4}},
        // Without an R arm the carbon is a carbonic acid centre.
        {"OC(=O)O", baseTypeCarbonAcid, 1, {0, 2, 3}},
        {"OS(=O)(=O)O", baseTypeChalcogenAcid, 1, {0, 2, 3, 4}},
        {"OP(=O)(O)O", baseTypePhosphorusAcid, 1, {0, 2, 3, 4}},
        // Two acids sharing an oxygen are an anhydride.
        {"CC(=O)OC(=O)C", baseTypeAnhydride, -1, {3}},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        SNGroupMatches matches;
        finder.GetAcidMatches(*mol, matches);
        ASSERT_EQ(matches.size(), 1u) << c.smiles;
        EXPECT_EQ(matches.begin()->first, c.kind) << c.smiles;
        ASSERT_EQ(matches.begin()->second.size(), 1u) << c.smiles;
        const SNQueryMatch& m = matches.begin()->second.front();
        EXPECT_EQ(m.firstAtom, c.centre) << c.smiles;
        vrSet atoms;
        for (int a : c.atoms)
            atoms.SetMem(a);
        EXPECT_EQ(m.atoms, atoms) << c.smiles;
    }
}

TEST_F(SNSeniorityRulesTest, AcidPassErrorsAndWhatItLeavesAlone)
{
    auto run = [](const char* smiles, SNGroupMatches& matches, vrSet* forbidden) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        const int code = ThrownCode([&] { finder.GetAcidMatches(*mol, matches); });
        if (forbidden)
            *forbidden = finder.GetForbiddenSubstituentAtoms();
        return code;
    };
    SNGroupMatches matches;
    // Imidodicarbonic acid and a phosphonic dihydrazide are refused.
    EXPECT_EQ(run("OC(=O)NC(=O)O", matches, nullptr), 1232);
    EXPECT_EQ(run("CP(=O)(NN)NN", matches, nullptr), 1233);
    // A ring atom is never a centre, nor is an alkane's carbon.
    matches.clear();
    EXPECT_EQ(run("C1CCC(=O)O1", matches, nullptr), -1);
    EXPECT_TRUE(matches.empty());
    EXPECT_EQ(run("CCCC", matches, nullptr), -1);
    EXPECT_TRUE(matches.empty());
    // Alike centres linked through oxygens are one acid, all three of triphosphoric acid: the
    // second link joins as the first did, where no centre was joined by a bond between them.
    matches.clear();
    EXPECT_EQ(run("OP(=O)(O)OP(=O)(O)OP(=O)(O)O", matches, nullptr), -1);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches.begin()->first, baseTypePhosphorusAcid);
    ASSERT_EQ(matches.begin()->second.size(), 1u);
    EXPECT_EQ(matches.begin()->second.front().atoms.Count(), 12);
    // A nitrogen acid leaves its atoms to no later pass.
    vrSet forbidden;
    EXPECT_EQ(run("O[N+](=O)[O-]", matches, &forbidden), -1);
    EXPECT_EQ(forbidden, Set({0, 1, 2, 3}));
    // An ammonium nitrogen on a carbonyl is no amide arm and no charge error: the cation is
    // named ("N,N,N-trimethyl-1-oxo-1-phenylmethanaminium").
    matches.clear();
    EXPECT_EQ(run("C[N+](C)(C)C(=O)c1ccccc1", matches, nullptr), -1);
    EXPECT_TRUE(matches.empty());
    EXPECT_EQ(Name("C[N+](C)(C)C(=O)c1ccccc1"), "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-oxo-1-phenylmethanaminium");
}

}  // namespace
