// The base-group finder's own road: the principal-group search makes the first parent for the
// principal kind, and an empty parent carrying several alike groups becomes a multiplicative
// holder or the best one-group parent.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_functionalGroups.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"

#include "vrSetArray.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using snkit::Smiles;
using snkit::ThrownCode;

class SNBaseGroupRoadTest : public snkit::AssembledNames { };

// The parent's atoms, its principal kind and matches, and its copies, as one line of text:
// "atoms 1,2,3 kind 92 matches 1 copies 0".
std::string Describe(const SNParentHydride* base)
{
    if (!base)
        return "none";
    std::string text = "atoms ";
    const vrSet& atoms = base->GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        text += std::to_string(a) + (atoms.NextMem(a) >= 0 ? "," : "");
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(base->GetPrincipalGroup());
    text += " kind " + std::to_string(group ? group->GetBaseType() : baseTypeNone);
    text += " matches " + std::to_string(group ? group->GetNumMatches() : 0);
    text += " copies " + std::to_string(base->GetDuplicateChains().size());
    return text;
}

std::string BaseGroupOf(const std::string& smiles)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    bool peptides = true;
    std::unique_ptr<SNParentHydride> base;
    const int code = ThrownCode([&] { base = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false); });
    if (code != -1)
        return "error " + std::to_string(code);
    return Describe(base.get()) + (peptides ? " peptide" : "");
}

// The parent carries the principal groups: the most of them before the longest chain, the ring
// that carries an acid group whose carbon is the group's own, the chain that numbers from it.
TEST_F(SNBaseGroupRoadTest, PrincipalGroupSearchChoosesTheCarrier)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"OCCCC", "atoms 1,2,3,4 kind 92 matches 1 copies 0"},
        // The five-carbon chain with both hydroxy groups, not the longer one with one.
        {"OCCC(CCCCC)CCO", "atoms 1,2,3,9,10 kind 92 matches 2 copies 0"},
        {"CC(=O)CC", "atoms 0,1,3,4 kind 89 matches 1 copies 0"},
        // The acid carbon is the chain's first atom; on a ring it is the group's own.
        {"CCC(=O)O", "atoms 0,1,2 kind 26 matches 1 copies 0"},
        {"OC(=O)c1ccccc1", "atoms 3,4,5,6,7,8 kind 26 matches 1 copies 0"},
        // Citric acid: propane carries the three acid groups beside it.
        {"OC(=O)CC(O)(CC(O)=O)C(O)=O", "atoms 3,4,6 kind 26 matches 3 copies 0"},
        {"NCCN", "atoms 1,2 kind 94 matches 2 copies 0"},
        // Triethylenetetramine: two ethane-1,2-diamines on either side of the middle ethane
        // make one multiplied parent, senior by its count of amino groups.
        {"NCCNCCNCCN", "atoms 1,2 kind 94 matches 2 copies 1"},
        // Without a principal group the chains compete as before.
        {"CCCC", "atoms 0,1,2,3 kind 109 matches 0 copies 0"},
        // A kind named without a chain: an empty parent holds the group.
        {"CON", "atoms  kind 95 matches 1 copies 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

TEST_F(SNBaseGroupRoadTest, GroupSearchLeavesTheMapEmptyAndTheKindSet)
{
    struct Case {
        const char* smiles;
        molecularBaseType kind;
    };
    const Case cases[] = {
        {"CCCC", baseTypeNone},
        {"CCO", baseTypeAlcohol},
        {"CCN", baseTypeAmine},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        finder.GetAtomicTopology();
        finder.FindHeteroAtoms();
        SNGroupMatches scratch;
        scratch[baseTypeKetone];
        molecularBaseType kind = baseTypeNone;
        EXPECT_FALSE(finder.FindFunctionalGroup(scratch, kind)) << c.smiles;
        EXPECT_EQ(kind, c.kind) << c.smiles;
        EXPECT_TRUE(scratch.empty()) << c.smiles;
        EXPECT_EQ(finder.GetBaseGroup() != nullptr, c.kind != baseTypeNone) << c.smiles;
    }
}

// A lone metal is the parent when charged or without a double bond, and when no singly bonded
// chalcogen makes it an acid centre; two metals stop the finder.
TEST_F(SNBaseGroupRoadTest, LoneMetalsAreTheParentBeforeTheGroups)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"C[Sn+](C)C", "atoms 1 kind 109 matches 0 copies 0"},
        {"CC(=O)O[Hg]C", "atoms 4 kind 109 matches 0 copies 0"},
        {"O=[V](Cl)(Cl)Cl", "atoms 1 kind 109 matches 0 copies 0"},
        {"C[Hg]C[Hg]C", "error 1206"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

// Groups named without a skeleton: alike ones that the molecule's symmetry pairs become copies
// of one multiplicative parent; unlike ones leave the one with most substituents as the parent.
TEST_F(SNBaseGroupRoadTest, GroupsWithoutSkeletonPairOrLeaveTheBestOne)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"ONCCNO", "atoms  kind 95 matches 1 copies 1"},
        {"ON(C)CCN(C)O", "atoms  kind 95 matches 1 copies 1"},
        {"ONC(C)CC(C)NO", "atoms  kind 95 matches 1 copies 1"},
        // Not alike: one hydroxylamine is the parent, the other a substituent of it.
        {"ONCCCN(C)O", "atoms  kind 95 matches 1 copies 0"},
        {"ONCCN(C)O", "atoms  kind 95 matches 1 copies 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

TEST_F(SNBaseGroupRoadTest, UnlikeGroupsLeaveTheOneWithMostSubstituents)
{
    // O-N(CH3)-: the methylated nitrogen carries two substituents, the other one.
    auto mol = Smiles("ONCCN(C)O");
    SNNamedObject named(*mol, mol.get(), nullptr);
    bool peptides = false;
    const std::unique_ptr<SNParentHydride> base = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false);
    ASSERT_TRUE(base);
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(base->GetPrincipalGroup());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetNumMatches(), 1);
    EXPECT_TRUE(group->GetFunctionalMatches().front().memberAtoms.IsMem(4));
}

// A substituent's parent holds its attachment atom: an amino group on it is the group of an
// empty parent ("methylamino"), a hydroxy group off it leaves the chain as the parent.
TEST_F(SNBaseGroupRoadTest, SubstituentsKeepTheirAttachmentAtom)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"OC(=O)c1ccc(NC)cc1", "atoms  kind 94 matches 1 copies 0"},
        {"OC(=O)c1ccc(CCO)cc1", "atoms 0,1 kind 109 matches 0 copies 0"},
        {"OC(=O)c1ccc(C(C)O)cc1", "atoms 0,1 kind 109 matches 0 copies 0"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        bool peptides = false;
        const std::unique_ptr<SNParentHydride> base = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false);
        ASSERT_TRUE(base) << c.smiles;
        std::vector<std::string> found;
        for (const auto& [atom, list] : base->GetSubstituents())
            for (SNParentSubstituent* p : list)
                if (auto* sub = dynamic_cast<SNNamedObjectSubstituent*>(p))
                    found.push_back(Describe(SNNamedObjectFinder::IdentifyBaseGroup(sub, peptides, false).get()));
        EXPECT_EQ(found, std::vector<std::string>{c.base}) << c.smiles;
    }
}

// Alike ring systems joined by one bond are one ring-assembly candidate; unlike ones, or rings
// joined through another atom, stay apart; three blocks give the longest chain of blocks.
TEST_F(SNBaseGroupRoadTest, AlikeRingsJoinedByABondAreOneAssembly)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"C1=CC=CC=C1C1=CC=CC=C1", "atoms 0,1,2,3,4,5,6,7,8,9,10,11 kind 109 matches 0 copies 0"},
        {"C1CCCCC1C1CCCCC1", "atoms 0,1,2,3,4,5,6,7,8,9,10,11 kind 109 matches 0 copies 0"},
        // Benzene and cyclohexane differ in their bonds: benzene is the parent.
        {"C1=CC=CC=C1C1CCCCC1", "atoms 0,1,2,3,4,5 kind 109 matches 0 copies 0"},
        // Pyridines joined at unlike positions are still one assembly (2,3'-bipyridine).
        {"C1=CC=NC=C1C1=NC=CC=C1", "atoms 0,1,2,3,4,5,6,7,8,9,10,11 kind 109 matches 0 copies 0"},
        // Pyridine and pyrimidine are unlike: the ring with more nitrogen atoms is the parent.
        {"C1=CN=CC=C1C1=NC=NC=C1", "atoms 6,7,8,9,10,11 kind 109 matches 0 copies 0"},
        {"C1=CC=CC=C1C1=CC=C(C=C1)C1=CC=CC=C1",
         "atoms 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17 kind 109 matches 0 copies 0"},
        {"C1=CC=NC(=C1)C1=NC(=CC=C1)C1=CC=CC=N1",
         "atoms 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17 kind 109 matches 0 copies 0"},
        {"NC1=CC=C(C=C1)C1=CC=C(N)C=C1", "atoms 1,2,3,4,5,6,7,8,9,10,12,13 kind 94 matches 2 copies 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

// Alike rings on either side of a link are the multiplied parent, whatever prefixes they carry;
// a sulfide or disulfide between carbon parts is a prefix or a link, never the parent; another
// ring, or a silicon atom between the rings, is judged against the multiplied rings.
TEST_F(SNBaseGroupRoadTest, MultipliedRingsAndSulfurLinks)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"c1ccccc1SSc1ccccc1", "atoms 0,1,2,3,4,5 kind 109 matches 0 copies 1"},
        {"c1ccccc1Sc1ccccc1", "atoms 0,1,2,3,4,5 kind 109 matches 0 copies 1"},
        {"c1ccccc1C=Cc1ccccc1", "atoms 0,1,2,3,4,5 kind 109 matches 0 copies 1"},
        {"COc1ccc(cc1)Cc1ccc(OC)cc1", "atoms 2,3,4,5,6,7 kind 109 matches 0 copies 1"},
        // 1-(ethylsulfanyl)butane, 1-(hexylsulfanyl)-4-methylbenzene.
        {"CCSCCCC", "atoms 3,4,5,6 kind 109 matches 0 copies 0"},
        {"CCCCCCSc1ccc(C)cc1", "atoms 7,8,9,10,12,13 kind 109 matches 0 copies 0"},
        // 1-(diphenylmethyl)piperidine; dimethyldiphenylsilane; a trisulfide is a prefix as a
        // disulfide is, (methyltrisulfanyl)methane.
        {"c1ccccc1C(c1ccccc1)N1CCCCC1", "atoms 13,14,15,16,17,18 kind 109 matches 0 copies 0"},
        {"c1ccccc1[Si](C)(C)c1ccccc1", "atoms 6 kind 109 matches 0 copies 0"},
        {"CSSSC", "atoms 0 kind 109 matches 0 copies 0"},
        // A lone carbon between alike parts gives way to a longer chain; a lone silicon does not.
        {"CCCCOCOCCCC", "atoms 0,1,2,3 kind 109 matches 0 copies 0"},
        {"CCCCCCSC(SCCCCCC)SCCCCCC", "atoms 0,1,2,3,4,5 kind 109 matches 0 copies 0"},
        {"CC[Si](CC)(CC)CC", "atoms 2 kind 109 matches 0 copies 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

// An ester or carbonate bond cuts the chains of skeletal replacement: the acid's own chain is
// the parent, not a chain of four oxygen units through the carbonate carbons.
TEST_F(SNBaseGroupRoadTest, EsterBondsCutChains)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"CCCCOC(=O)OCCOCCOC(=O)OC(C)C(=O)O", "atoms 17,18,19 kind 26 matches 1 copies 0"},
        // Four ether oxygens between carbon ends still make a chain of their own.
        {"CCOCCOCCOCCOCC", "atoms 0,1,2,3,4,5,6,7,8,9,10,11,12,13 kind 109 matches 0 copies 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

}  // namespace

namespace {

// The whole name of a molecule without a principal group is built on the finder's chain or ring
// system: the road's parent is the finder's, and the names are the substitutive ones.
TEST_F(SNBaseGroupRoadTest, NamesWithoutPrincipalGroupAreBuiltOnTheFindersParent)
{
    const snkit::NameCase cases[] = {
        {"CCSCCCC", "1-(ethylsulfanyl)butane"},
        {"CCCCOCOCCCC", "1-(butoxymethoxy)butane"},
        {"CC(C)CCSSCCC(C)C", "1-(isopentyldisulfanyl)-3-methylbutane"},
        {"CCC(CC)(CC)CC", "3,3-diethylpentane"},
        {"ClC(Cl)(Cl)C(Cl)(Cl)Cl", "perchloroethane"},
        // The thiocyanato group's atoms are no chain: methane carries it, as butane does.
        {"CSC#N", "thiocyanatomethane"},
        // With rings, the finder's ring system.
        {"c1ccccc1C(c1ccccc1)N1CCCCC1", "1-benzhydrylpiperidine"},
        {"CCCCCCSc1ccc(C)cc1", "1-(hexylsulfanyl)-4-methylbenzene"},
        {"C1CCCCC1c1ccncc1", "4-cyclohexylpyridine"},
    };
    Expect(cases);
    ExpectReadBack({"CCSCCCC", "CCCCOCOCCCC", "CSC#N", "C1CCCCC1c1ccncc1"});
    for (const snkit::NameCase& c : cases) {
        std::string road;
        const auto previous = SNNamedObject::InstallBaseChainProbe(
            [&](SNNamedObject&, const SNParentHydride* parent) { road = Describe(parent); });
        Name(c.smiles);
        SNNamedObject::InstallBaseChainProbe(previous);
        EXPECT_EQ(road, BaseGroupOf(c.smiles)) << c.smiles;
    }
}

// A finder on which the principal kind was chosen gives, on the groups it perceived then, the
// parent a fresh finder chooses; a fused ring block that can carry none of the groups is not
// built and the chain that carries them wins as before.
TEST_F(SNBaseGroupRoadTest, SharedFinderChoosesAsAFreshOne)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"Oc1ccc2ccccc2c1", "atoms 1,2,3,4,5,6,7,8,9,10 kind 92 matches 1 copies 0"},
        // The naphthalene carries no hydroxy group and is not built: ethane carries it.
        {"OCCc1ccc2ccccc2c1", "atoms 1,2 kind 92 matches 1 copies 0"},
        {"OC(=O)c1ccc(cc1)-c1ccccc1", "atoms 3,4,5,6,7,8,9,10,11,12,13,14 kind 26 matches 1 copies 0"},
        {"OC(=O)CCc1ccc2cc3ccccc3cc2c1", "atoms 1,3,4 kind 26 matches 1 copies 0"},
        // A carbonohydrazide: the two hydrazide groups are searched one at a time.
        {"NNC(=O)NN", "atoms 2 kind 89 matches 1 copies 0"},
        {"OC(=O)CC(O)(CC(O)=O)C(O)=O", "atoms 3,4,6 kind 26 matches 3 copies 0"},
        {"Nc1ccc(cc1)Cc1ccc(N)cc1", "atoms 1,2,3,4,5,6 kind 94 matches 1 copies 1"},
        {"OCCNCCO", "atoms 1,2 kind 92 matches 1 copies 1"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        molecularBaseType kind = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        ASSERT_TRUE(finder.ChoosePrincipalGroup(kind, matches)) << c.smiles;
        bool peptides = true;
        const std::string shared = Describe(finder.IdentifyBaseGroupChoice(peptides).get());
        std::string fresh;
        ASSERT_EQ(ThrownCode([&] {
                      fresh = Describe(SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false, true).get());
                  }),
                  -1)
            << c.smiles;
        EXPECT_EQ(shared, fresh) << c.smiles;
        EXPECT_EQ(shared, c.base) << c.smiles;
    }
}

// With a principal group, a ring system of the finder's that carries every group is the parent
// and the chains are not searched: the ring systems that carry them all compete alone (a quinone
// joined to a phenyl ring is the finder's assembly, its ring ketones the suffix). Where the
// finder's ring is not one of those or a chain carries one of the groups, the namer's own search
// stands.
TEST_F(SNBaseGroupRoadTest, PrincipalRingNamesAreBuiltOnTheFindersParent)
{
    struct Case {
        const char* smiles;
        const char* name;
        bool finders;
    };
    const Case cases[] = {
        {"Oc1cccnc1", "pyridin-3-ol", true},
        {"OC(=O)c1ccc(cc1)-c1ccccc1", "[1,1'-biphenyl]-4-carboxylic acid", true},
        {"CCc1ccc(O)c(C)c1", "4-ethyl-2-methylphenol", true},
        {"Nc1ccc2ccccc2c1", "naphthalen-2-amine", true},
        {"c1ccccc1Nc1ccccc1", "<i>N</i>-phenylaniline", true},
        {"O=C1C=CC(=O)C(c2ccccc2)=C1", "[1,1'-biphenyl]-2,5-dione", true},
    };
    for (const Case& c : cases) {
        std::string road;
        const auto previous = SNNamedObject::InstallBaseChainProbe(
            [&](SNNamedObject&, const SNParentHydride* parent) { road = Describe(parent); });
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
        SNNamedObject::InstallBaseChainProbe(previous);
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        bool peptides = false;
        std::string finder;
        ASSERT_EQ(ThrownCode([&] {
                      finder = Describe(SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false, true).get());
                  }),
                  -1)
            << c.smiles;
        EXPECT_EQ(road == finder, c.finders) << c.smiles << ": " << road << " / " << finder;
    }
    ExpectReadBack({"Oc1cccnc1", "OC(=O)c1ccc(cc1)-c1ccccc1", "Nc1ccc2ccccc2c1", "O=C1C=CC(=O)C(c2ccccc2)=C1"});
}

// Multiplied parents of the principal-group search: a pair of alike units is judged once, not
// again for the other direction of the same chain, and alike units out of reach of every
// principal group (the ethyl ends of ethoxyethyl arms) make no multiplied parent; the parents
// chosen are those chosen when every pair was judged.
TEST_F(SNBaseGroupRoadTest, PrincipalSearchRepeatsAreJudgedOncePerPair)
{
    struct Case {
        const char* smiles;
        const char* base;
    };
    const Case cases[] = {
        {"OCCOCCO", "atoms 1,2 kind 92 matches 1 copies 1"},
        {"NCCNCCN", "atoms 1,2 kind 94 matches 2 copies 0"},
        {"OCCN(CCO)CCO", "atoms 1,2 kind 92 matches 1 copies 2"},
        {"CCOCCN(CCOCC)CCC(=O)O", "atoms 11,12,13 kind 26 matches 1 copies 0"},
        {"CCOCCC(CCOCC)C(=O)O", "atoms 3,4,5,11 kind 26 matches 1 copies 0"},
        {"Oc1ccc(cc1)Cc1ccc(O)cc1", "atoms 1,2,3,4,5,6 kind 92 matches 1 copies 1"},
        {"CC(C)(c1ccc(O)cc1)c1ccc(O)cc1", "atoms 3,4,5,6,8,9 kind 92 matches 1 copies 1"},
        {"OC(=O)CCSSCCC(=O)O", "atoms 1,3,4 kind 26 matches 1 copies 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGroupOf(c.smiles), c.base) << c.smiles;
}

// With a principal group on a chain, the lone longest chain that carries every group is the
// finder's parent where the finder chooses it too: the name is built on the finder's object.
// The finder's multiplied parents (two hydroxyethyl units on an ether) leave the namer's own
// choice.
TEST_F(SNBaseGroupRoadTest, PrincipalChainNamesAreBuiltOnTheFindersParent)
{
    struct Case {
        const char* smiles;
        const char* name;
        bool finders;
    };
    const Case cases[] = {
        {"CCCCO", "butan-1-ol", true},
        {"OCC(O)CO", "propane-1,2,3-triol", true},
        {"CC(=O)CCC(=O)O", "4-oxopentanoic acid", true},
        {"NCCc1ccccc1", "2-phenylethan-1-amine", true},
        {"O=CCCc1ccc2ccccc2c1", "3-(naphthalen-2-yl)propanal", true},
        {"OC(=O)CC(O)(CC(O)=O)C(O)=O", "2-hydroxypropane-1,2,3-tricarboxylic acid", true},
        {"CCOCCN(CCOCC)CCC(=O)O", "3-(bis(2-ethoxyethyl)amino)propanoic acid", true},
        {"CC(C)(C)CC(N)CC", "5,5-dimethylhexan-3-amine", true},
        {"OCCOCCO", "2,2'-oxydi(ethan-1-ol)", true},
        // The phenol ring carries one hydroxy group, the chain two: the ring is not built, and a
        // ring joined to another (a biphenyl, which an assembly may hold) is built and loses.
        {"OCC(O)Cc1ccc(O)cc1", "3-(4-hydroxyphenyl)propane-1,2-diol", true},
        {"OCC(O)Cc1ccc(O)c(c1)-c1ccccc1", "3-(6-hydroxy-[1,1'-biphenyl]-3-yl)propane-1,2-diol", true},
        // As many groups on the ring as on the chain: the ring wins.
        {"OCCc1ccc(O)cc1", "4-(2-hydroxyethyl)phenol", true},
    };
    for (const Case& c : cases) {
        std::string road;
        const auto previous = SNNamedObject::InstallBaseChainProbe(
            [&](SNNamedObject&, const SNParentHydride* parent) { road = Describe(parent); });
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
        SNNamedObject::InstallBaseChainProbe(previous);
        EXPECT_EQ(road == BaseGroupOf(c.smiles), c.finders) << c.smiles << ": " << road;
    }
    ExpectReadBack({"CC(=O)CCC(=O)O", "OC(=O)CC(O)(CC(O)=O)C(O)=O", "CC(C)(C)CC(N)CC"});
}

}  // namespace

namespace {

// The parent of the last whole object named for `smiles` (the one its name stands on).
std::string NamedParentOf(const std::string& smiles, std::string& name)
{
    std::string road;
    const auto previous = SNNamedObject::InstallBaseChainProbe(
        [&](SNNamedObject&, const SNParentHydride* parent) { road = Describe(parent); });
    name = StructureToName_GetName(*Smiles(smiles));
    SNNamedObject::InstallBaseChainProbe(previous);
    return road;
}

// Alike chains that together carry every principal group, which no one chain carries, are the
// finder's multiplied parent; alike rings on a link take the finder's units with their groups.
TEST_F(SNBaseGroupRoadTest, MultipliedParentsAreTheFindersUnits)
{
    struct Case {
        const char* smiles;
        const char* name;
        bool finders;
    };
    const Case cases[] = {
        {"OCCN(CCO)CCO", "2,2',2''-nitrilotri(ethan-1-ol)", true},
        {"OC(=O)CSCC(O)=O", "2,2'-sulfanediyldiethanoic acid", true},
        // The acid's chain carries its one group.
        {"COC(=O)CCSCCC(=O)O", "3-((3-methoxy-3-oxopropyl)sulfanyl)propanoic acid", true},
        {"OC(=O)[C@@H](C)NC(=O)CC(=O)N[C@H](C)C(=O)O",
         "(2<i>R</i>,2'<i>R</i>)-2,2'-((1,3-dioxopropane-1,3-diyl)bis(azanediyl))dipropanoic acid", true},
        {"CC(C)(O)c1cccc2c(cccc12)C(C)(C)O", "2,2'-(naphthalene-1,5-diyl)di(propan-2-ol)", true},
        {"Oc1ccc(Oc2ccc(O)cc2)cc1", "4,4'-oxydiphenol", true},
        // A salt's component is named as it is alone.
        {"OCCNCCO.Cl", "2,2'-azanediyldi(ethan-1-ol) hydrochloride", true},
        // One-carbon units cite no locants, the link's neither (a lone carbon has none to tell
        // apart); the units' own prefixes stand unenclosed behind "bis(".
        {"OCc1ccc(CO)cc1", "1,4-phenylenedimethanol", true},
        {"OCOCO", "oxydimethanol", true},
        {"NCSCN", "sulfanediyldimethanamine", true},
        {"OCN(CO)CO", "nitrilotrimethanol", true},
        {"OCN(C)CO", "(methylazanediyl)dimethanol", true},
        {"OCC1(CO)CCCCC1", "cyclohexane-1,1-diyldimethanol", true},
        {"C1CN(CCN1C(=O)c1ccccc1)C(=O)c1ccccc1", "piperazine-1,4-diylbis(phenylmethanone)", true},
        // Two-carbon units keep their locants.
        {"OC(=O)Cc1ccc(CC(=O)O)cc1", "2,2'-(1,4-phenylene)diethanoic acid", true},
        // Alike imines drawn flat: the geometry their C=N takes from the drawing, which the name
        // does not cite, sets no halves apart; with descriptors, alike ones are multiplied too.
        {"C(=NC(c1ccccc1)N=Cc1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-(phenylmethylene)bis(1-phenylmethanimine)", true},
        {"c1ccccc1/C=N/C(c1ccccc1)/N=C/c1ccccc1",
         "(1<i>E</i>,1'<i>E</i>)-<i>N</i>,<i>N</i>'-(phenylmethylene)bis(1-phenylmethanimine)", true},
        // So does the units' own C=C where the molecule has no descriptor at all.
        {"COc1ccc(C(=O)C=CSC=CC(=O)c2ccc(OC)cc2)cc1", "3,3'-sulfanediylbis(1-(4-methoxyphenyl)prop-2-en-1-one)", true},
        // Halves alike but for their descriptors are no multiplied parent, nor the finder's
        // repeats (their descriptors differ class by class); the amine's chains carry its
        // nitrogens.
        {"OC(=O)[C@@H](C)NC(=O)CC(=O)N[C@@H](C)C(=O)O",
         "(<i>R</i>)-2-((3-(((<i>S</i>)-1-carboxyethyl)amino)-3-oxopropanoyl)amino)propanoic acid", true},
        {"NCCNCCN", "<i>N</i><sup>1</sup>-(2-aminoethyl)ethane-1,2-diamine", true},
        // A link whose free valences stand on ring nitrogens.
        {"S=C1N(CCC#N)c2ccccc2N1CCC#N", "3,3'-(2-thioxo-2,3-dihydro-1<i>H</i>-benzimidazole-1,3-diyl)dipropanenitrile",
         true},
        // A multiplied parent the assembly has no name for leaves the name on one chain.
        {"COC(=O)C(C)OC(=O)OCCOCCOC(=O)OC(C)C(=O)OC",
         "methyl 2-(((2-(2-((((1-methoxy-1-oxopropan-2-yl)oxy)carbonyl)oxy)ethoxy)ethoxy)carbonyl)oxy)propanoate",
         false},
    };
    for (const Case& c : cases) {
        std::string name;
        const std::string road = NamedParentOf(c.smiles, name);
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(road == BaseGroupOf(c.smiles), c.finders) << c.smiles << ": " << road;
    }
    ExpectReadBack({"OCCN(CCO)CCO",
                    "OC(=O)CSCC(O)=O",
                    "OC(=O)[C@@H](C)NC(=O)CC(=O)N[C@H](C)C(=O)O",
                    "CC(C)(O)c1cccc2c(cccc12)C(C)(C)O",
                    "OCCOCCO",
                    "OCCSCSCCO",
                    "OC(=O)CNC(=O)NCC(=O)O",
                    "O[CH](CCl)O[CH](O)CCl",
                    "[NH3+]CCc1ccc(cc1)CC[NH3+]",
                    "OCc1ccc(CO)cc1",
                    "OCOCO",
                    "NCSCN",
                    "OCN(CO)CO",
                    "OCN(C)CO",
                    "OCC1(CO)CCCCC1",
                    "C1CN(CCN1C(=O)c1ccccc1)C(=O)c1ccccc1",
                    "CC(C)[C@H](NC(=O)CCC(=O)N[C@@H](C(C)C)C(=O)O)C(=O)O",
                    "C(=NC(c1ccccc1)N=Cc1ccccc1)c1ccccc1",
                    "COc1ccc(C(=O)C=CSC=CC(=O)c2ccc(OC)cc2)cc1",
                    "S=C1N(CCC#N)c2ccccc2N1CCC#N"});
}

}  // namespace

namespace {

// A link of chains is the chain the finder chooses among those that hold every free valence,
// however long a chain beside it runs: a polyol's esters are cited on it together.
TEST_F(SNBaseGroupRoadTest, MultivalentChainsAreTheFindersChoice)
{
    const snkit::NameCase cases[] = {
        {"CCC(CC)(COC(C)=O)COC(C)=O", "2,2-diethylpropane-1,3-diyl diacetate"},
        {"CCCCCCCCCCCCC(COC(=O)c1ccccc1)COC(=O)c1ccccc1", "2-dodecylpropane-1,3-diyl dibenzoate"},
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
        {"Oc1ccc(cc1)C(CC)(CCC)c1ccc(O)cc1", "4,4'-(hexane-3,3-diyl)diphenol"},
        // Alike rings of a link about a centre let every principal group stand on a unit.
        {"CCC(Oc1ccccc1OCCOc1ccccc1OC(CC)C(C)=O)C(C)=O",
         "3,3'-(((ethane-1,2-diylbis(oxy))bis(2,1-phenylene))bis(oxy))di(pentan-2-one)"},
        {"CC(=O)OCCOc1ccc(cc1)C1(c2ccccc2-c2ccccc12)c1ccc(OCCOC(C)=O)cc1",
         "(((9<i>H</i>-fluorene-9,9-diyl)bis(4,1-phenylene))bis(oxy))bis(ethane-2,1-diyl) diacetate"},
        {"CS(=O)(=O)NC1CCC(CC1)CC1CCC(CC1)NS(C)(=O)=O",
         "<i>N</i>,<i>N</i>'-(methylenebis(cyclohexane-4,1-diyl))dimethanesulfonamide"},
        // The finder's ring assembly is the link, so that both alcohols stand on units.
        {"COc1cc(CO)cc(-c2cc(CO)cc(OC)c2OC)c1OC", "(5,5',6,6'-tetramethoxy-[1,1'-biphenyl]-3,3'-diyl)dimethanol"},
        {"OCC1COCOC1C1OCOCC1CO", "([4,4'-bi(1,3-dioxane)]-5,5'-diyl)dimethanol"},
        {"OC(=O)c1ccc(cc1)C1OCOCC1C1COCOC1", "4-([5,5'-bi(1,3-dioxan)]-4-yl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// The finder's multiplied candidate names its links of several free valences; where the finder
// multiplies alike chains of a link about a centre, the link is a compound link of those chains,
// each chain's free valence toward the parent at 1. Alike rings about a centre are its units
// likewise, where no one ring holds the free valences, with the groups they bear; a benzene
// ring bearing groups has no link word here.
TEST_F(SNBaseGroupRoadTest, MultipliedChainsOfALinkNameACompoundLink)
{
    struct Case {
        const char* smiles;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"CC(=O)OCCOCCOC(C)=O", {"oxybis(ethane-2,1-diyl)"}},
        {"CC(=O)OCCSCCOC(C)=O", {"sulfanediylbis(ethane-2,1-diyl)"}},
        {"CC(=O)OCCN(CCOC(C)=O)CCOC(C)=O", {"nitrilotris(ethane-2,1-diyl)"}},
        {"CC(=O)OCCOCCOCCOC(C)=O", {"(ethane-1,2-diylbis(oxy))bis(ethane-2,1-diyl)"}},
        {"CC(=O)OCCCOCCCOC(C)=O", {"oxybis(propane-3,1-diyl)"}},
        {"CC(=O)Oc1ccc(cc1)C(=O)c1ccc(OC(C)=O)cc1", {"carbonylbis(4,1-phenylene)"}},
        {"CC(=O)Nc1ccc(cc1)C(O)c1ccc(NC(C)=O)cc1", {"(hydroxymethylene)bis(4,1-phenylene)"}},
        {"CC(=O)Oc1ccc(Cl)cc1Cc1cc(Cl)ccc1OC(C)=O", {"refused"}},
        {"CC(=O)OC1CCC(CC1)C(=O)C1CCC(CC1)OC(C)=O", {"carbonylbis(cyclohexane-4,1-diyl)"}},
        // Groups on a ring unit are its word's; the ring's numbering puts the unit's end at 5.
        {"CC(=O)OC1COC(c2ccccc2)OC1C(C1C(COC(c2ccccc2)O1)OC(C)=O)OC(C)=O",
         {"((acetyloxy)methylene)bis(2-phenyl-1,3-dioxane-4,5-diyl)"}},
        // A ring assembly the finder chooses for the link keeps its final "e" before "diyl".
        {"CC(=O)OC1COCOC1C1OCOCC1OC(C)=O", {"[4,4'-bi(1,3-dioxane)]-5,5'-diyl"}},
    };
    for (const Case& c : cases) {
        // The finder asked on the whole object the naming run makes, as the naming road asks it.
        std::vector<std::string> links;
        int largest = 0;
        bool inside = false;
        const auto previous = SNNamedObject::InstallBaseChainProbe([&](SNNamedObject& named, const SNParentHydride*) {
            if (inside || named.GetMolecule().GetNA() < largest)
                return;
            largest = named.GetMolecule().GetNA();
            inside = true;
            links.clear();
            SNNamedObject fresh(named.GetMolecule(), named.GetOutermostMolecule(), nullptr);
            bool peptides = false;
            std::unique_ptr<SNParentHydride> base;
            if (ThrownCode([&] { base = SNNamedObjectFinder::IdentifyBaseGroup(&fresh, peptides, false); }) != -1 ||
                !base)
                links.push_back("refused");
            std::vector<const SNParentSubstituent*> all;
            if (base) {
                for (const auto& [atom, list] : base->GetSubstituents())
                    all.insert(all.end(), list.begin(), list.end());
                if (const SNPrincipalGroup* group = base->GetPrincipalGroup())
                    for (const SNParentSubstituent* p : group->GetSubstituents())
                        all.push_back(p);
            }
            for (const SNParentSubstituent* p : all)
                if (auto* sub = dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(p));
                    sub && sub->IsMultivalent())
                    links.push_back(sub->GetStructureName(false, nullptr, nullptr, nullptr));
            inside = false;
        });
        Name(c.smiles);
        SNNamedObject::InstallBaseChainProbe(previous);
        EXPECT_EQ(links, c.links) << c.smiles;
    }
}

TEST_F(SNBaseGroupRoadTest, TheBaseGroupIsChosenOnce)
{
    // Chosen ahead of the initialization, the parent stays: the initialization takes it as it is
    // and a second choice changes nothing.
    auto mol = Smiles("CCCC(O)CC");
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.IsolateBaseGroup();
    const SNParentHydride* chosen = &named.GetParentBaseChain();
    EXPECT_EQ(Describe(chosen), "atoms 0,1,2,3,5,6 kind 92 matches 1 copies 0");
    named.Initialize();
    named.IsolateBaseGroup();
    EXPECT_EQ(&named.GetParentBaseChain(), chosen);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "hexan-3-ol");
}

// Before any rule compares numberings, a bridge's asked-for end and a spiro component's spiro
// atom take locant 1: the rules alone would leave both directions of the bridge, and every
// starting atom of the ring, open.
TEST_F(SNBaseGroupRoadTest, BridgeEndsAndSpiroAtomsNumberLowBeforeTheRules)
{
    auto locantOf = [](const SNParentHydride* base, int atom) {
        return base ? base->GetAtomLocant(atom).Get() + "/" + std::to_string(base->GetNumberingChoices().size())
                    : std::string("none");
    };
    // The propano bridge (atoms 6, 7, 8) between atoms 5 and 2 of bicyclo[3.2.2]nonane, as a bridge
    // fragment whose caller asks low locants for one end or the other.
    auto mol = Smiles("C1CC2CCC1CCC2");
    SNNamedObject root(*mol, mol.get(), nullptr);
    auto propane = Smiles("CCC");
    for (const int end : {0, 2}) {
        SNNamedObjectBridge bridge(propane.get(), &root, snkit::Set({0, 2}), snkit::Set({2, 5}), {6, 7, 8}, {},
                                   {-1, -1, -1, -1, -1, -1, 0, 1, 2}, {}, 1, &root.GetParentBaseChain());
        vrSetArray low(1, 3);
        low[0].SetMem(end);
        ThrownCode([&] { bridge.GetStructureName(false, &low, nullptr, nullptr); });
        bool peptides = false;
        const auto base = SNNamedObjectFinder::IdentifyBaseGroup(&bridge, peptides, false);
        EXPECT_EQ(locantOf(base.get(), end), "1/1") << end;
    }
    // The cyclohexane of spiro[4.5]decane as a component of the union: its spiro atom (3) is 1.
    auto spiro = Smiles("C1CCC2(CC1)CCCC2");
    SNNamedObject whole(*spiro, spiro.get(), nullptr);
    auto ring = Smiles("C1CCCCC1");
    SNNamedObjectSubset component(ring.get(), &whole, snkit::Set({3}), snkit::Set({6, 9}),
                                  {0, 1, 2, 3, 4, 5, -1, -1, -1, -1}, {}, {0, 1, 2, 3, 4, 5}, {});
    ASSERT_FALSE(component.IsSubstituent());
    bool peptides = false;
    const auto base = SNNamedObjectFinder::IdentifyBaseGroup(&component, peptides, false);
    EXPECT_EQ(locantOf(base.get(), 3), "1/2");
}

}  // namespace
