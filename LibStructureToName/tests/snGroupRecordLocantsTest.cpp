// The functional group record (its substituents, hydrogen substituents, counts and merged
// substituents), its locants (the group's own numbering, amino-acid nitrogens, one atom's
// locant) and the heteroatom locants of the syntax (N, N', N<sup>1</sup>, the centre's symbol).

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_fixedlocants.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

class SNGroupRecordLocantsTest : public snkit::Engine { };

vrSet AtomSet(const std::vector<int>& atoms)
{
    vrSet set;
    for (int a : atoms)
        set.SetMem(a);
    return set;
}

// A molecule named on the given atoms, with a principal group of the given kind and matches.
class SNRecordProbe : public snkit::PrincipalGroupProbe {
public:
    using snkit::PrincipalGroupProbe::PrincipalGroupProbe;
    SNFunctionalGroup& Group()
    {
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(GetParentBaseChain().GetPrincipalGroup());
        auto* record = const_cast<SNFunctionalGroup*>(group);
        record->FindSubstituents(GetParentBaseChain());
        return *record;
    }
    std::vector<SNNamedObjectSubstituent*> Substituents()
    {
        std::vector<SNNamedObjectSubstituent*> list;
        for (const SNParentSubstituent* s : Group().GetSubstituents())
            list.push_back(dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(s)));
        return list;
    }
    // The parent's own substituents (not the group's), all or those on one atom.
    std::vector<SNNamedObjectSubstituent*> ParentSubstituents(int on = -1)
    {
        const SNParentHydride& parent = GetParentBaseChain();
        parent.FindSubstituents();
        std::vector<SNNamedObjectSubstituent*> list;
        for (const auto& [atom, onAtom] : parent.GetSubstituents())
            for (SNParentSubstituent* s : onAtom)
                if (on < 0 || s->GetParentAttachmentAtoms().IsMem(on))
                    list.push_back(dynamic_cast<SNNamedObjectSubstituent*>(s));
        return list;
    }
    // The group's locant of all its substituents, or of those picked by index.
    std::string Locant(std::vector<int> picked = {})
    {
        const std::vector<SNNamedObjectSubstituent*> all = Substituents();
        std::vector<SNNamedObjectSubstituent*> list;
        if (picked.empty())
            list = all;
        for (int i : picked)
            list.push_back(all[static_cast<size_t>(i)]);
        return Group().GetLocant(*this, list, false);
    }
};

// The parent atoms each substituent of the group is attached at, and its name.
std::vector<std::pair<std::vector<int>, std::string>> Described(SNRecordProbe& named)
{
    std::vector<std::pair<std::vector<int>, std::string>> out;
    for (SNNamedObjectSubstituent* s : named.Substituents()) {
        std::vector<int> at;
        const vrSet& parents = s->GetParentAttachmentAtoms();
        for (int a = parents.NextMem(-1); a >= 0; a = parents.NextMem(a))
            at.push_back(a);
        out.emplace_back(at, s->GetMolecule().GetNA() == 0 ? s->GetStructureName() : std::string("atoms"));
    }
    return out;
}

using Described_t = std::vector<std::pair<std::vector<int>, std::string>>;

TEST_F(SNGroupRecordLocantsTest, GroupWithoutMatches)
{
    auto mol = Smiles("CC");
    SNRecordProbe named(*mol, Set({0, 1}), baseTypeAmine, {});
    SNFunctionalGroup& group = named.Group();
    EXPECT_TRUE(group.GetSubstituents().empty());
    EXPECT_EQ(group.GetAtomCount(), group.GetSubstituentAtomCount());
    EXPECT_EQ(group.GetMemberAtoms().Size(), 0);
    EXPECT_FALSE(group.HasSubstituents());
    // A group without matches has nothing to locate.
    const SNFGAmine amine(baseTypeAmine);
    EXPECT_EQ(amine.GetNLocant(named, &group, {}, false), "");
}

TEST_F(SNGroupRecordLocantsTest, HydrogenSubstituentsOfEsterGroups)
{
    // A sulfonic acid group on methane: C0, S1, =O2, =O3, O4 (and an explicit H5 below).
    const SNFunctionalGroupMatches sulfonic{SNFunctionalGroupMatch(1, 0, Set({1, 2, 3, 4}))};
    // The neutral singly bonded oxygen: a "hydrogen" substituent of no atoms.
    auto acid = Smiles("CS(=O)(=O)O");
    SNRecordProbe ester(*acid, Set({0}), baseTypeChalcogenEster, sulfonic);
    EXPECT_EQ(Described(ester), (Described_t{{{4}, "hydrogen"}}));
    // An explicit hydrogen atom there: the substituent is built from that atom.
    auto explicitH = Smiles("CS(=O)(=O)O[H]");
    SNRecordProbe drawn(*explicitH, Set({0}), baseTypeChalcogenEster, sulfonic);
    EXPECT_EQ(Described(drawn), (Described_t{{{4}, "atoms"}}));
    // A charged oxygen carries none.
    auto anion = Smiles("CS(=O)(=O)[O-]");
    SNRecordProbe charged(*anion, Set({0}), baseTypeChalcogenEster, sulfonic);
    EXPECT_TRUE(Described(charged).empty());
    // A syntax without hydrogen substituents leaves the -OH oxygen alone.
    auto carboxylic = Smiles("CC(=O)O");
    SNRecordProbe plain(*carboxylic, Set({0}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(1, 0, Set({1, 2, 3}))});
    EXPECT_TRUE(Described(plain).empty());
}

TEST_F(SNGroupRecordLocantsTest, SubstituentsFoundOnceAndCounted)
{
    // The CH2 (atom 4) bonded to both ring oxygens of the group is one substituent, bridging two
    // parent atoms; the methyl on nitrogen 6 hangs on one.
    auto mol = Smiles("CP1(=O)OCO1");
    SNRecordProbe named(*mol, Set({0}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(1, 0, Set({1, 2, 3, 5}))});
    EXPECT_EQ(Described(named), (Described_t{{{3, 5}, "atoms"}}));
    SNFunctionalGroup& group = named.Group();
    // A substituent counts its atoms once it is named.
    EXPECT_EQ(named.Substituents().front()->GetStructureName(), "methylene");
    EXPECT_EQ(group.GetMultiplicitySubstituentAtomCount(), 1);
    EXPECT_TRUE(group.IsSubstituentAtom(4));
    EXPECT_FALSE(group.IsSubstituentAtom(0));
    EXPECT_EQ(group.GetSubstituentAtomsAsParentAtomNumbers(), Set({4}));
    // A second search, for another parent, keeps what the first found.
    SNRecordProbe other(*mol, Set({0, 1}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(1, 0, Set({2}))});
    group.FindSubstituents(other.GetParentBaseChain());
    EXPECT_EQ(group.GetSubstituents().size(), 1U);

    auto single = Smiles("CC(=O)NC");
    SNRecordProbe amide(*single, Set({0, 1}), baseTypeCarboxylicAmide, {SNFunctionalGroupMatch(1, 0, Set({2, 3}))});
    EXPECT_EQ(amide.Group().GetMultiplicitySubstituentAtomCount(), 0);
    EXPECT_TRUE(amide.Group().HasSubstituents());
    // Every substituent cited by a symmetry name: the group carries no more than a methyl does.
    amide.Group().SetSymmetrySubstituentCount(1);
    EXPECT_FALSE(amide.Group().HasSubstituents());
    // Merged into the base name, they stay the group's own.
    amide.Group().MergeSubstituents();
    EXPECT_TRUE(amide.Group().GetSubstituents().empty());
    EXPECT_EQ(amide.Group().GetMergedSubstituents().size(), 1U);
    EXPECT_TRUE(amide.Group().IsSubstituentAtom(4));
    EXPECT_TRUE(amide.Group().GroupIsSubstituted(0));
    // A match given whole: substituted where a substituent sits on one of its atoms.
    EXPECT_TRUE(amide.Group().GroupIsSubstituted(SNFunctionalGroupMatch(1, 0, Set({3}))));
    EXPECT_FALSE(amide.Group().GroupIsSubstituted(SNFunctionalGroupMatch(1, 0, Set({2}))));
    EXPECT_FALSE(amide.Group().HasSubstituents());
}

TEST_F(SNGroupRecordLocantsTest, NLocantsOfOneGroup)
{
    struct Case {
        const char* smiles;
        molecularBaseType kind;
        int central;
        std::vector<int> members;
        std::vector<int> picked;
        const char* locant;
    };
    const Case cases[] = {
        // Two methyls on the one nitrogen of an amide.
        {"CC(=O)N(C)C", baseTypeCarboxylicAmide, 1, {2, 3}, {}, "<i>N</i>,<i>N</i>"},
        // One on the single-bonded and one on the double-bonded nitrogen of an amidine.
        {"CC(=NC)NC", baseTypeCarboxylicAmide, 1, {2, 4}, {}, "<i>N</i>,<i>N</i>'"},
        // A hydrazide: the far nitrogen primed, the near one plain.
        {"CC(=O)NNC", baseTypeCarboxylicHydrazide, 1, {2, 3, 4}, {}, "<i>N</i>'"},
        {"CC(=O)N(C)N", baseTypeCarboxylicHydrazide, 1, {2, 3, 5}, {}, "<i>N</i>"},
        // A methyl on the phosphorus centre: its italic symbol, sorted with the nitrogen marks.
        {"CCP(C)(=O)NC", baseTypePhosphorusAmide, 2, {2, 4, 5}, {}, "<i>N</i>,<i>P</i>"},
        // A methylene on the nitrogen and the oxygen of one group: no prime, then one.
        {"CC1=NCO1", baseTypeCarboxylicAmide, 1, {2, 4}, {}, "<i>N</i>,<i>N</i>'"},
        // The nitrile nitrogen of a cyanamide does not count: the amino nitrogen stays plain.
        {"CC(=O)N(C)C#N", baseTypeCarboxylicAmide, 1, {2, 3}, {0}, "<i>N</i>"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        const vrSet members = AtomSet(c.members);
        SNRecordProbe named(*mol, Set({0, 1}), c.kind, {SNFunctionalGroupMatch(c.central, c.central, members)});
        EXPECT_EQ(named.Locant(c.picked), c.locant) << c.smiles;
    }
    // Two nitrogens single-bonded to one centre cannot be told apart here.
    auto urea = Smiles("CNC(=O)NC");
    SNRecordProbe ureaGroup(*urea, Set({2}), baseTypeCarboxylicAmide, {SNFunctionalGroupMatch(2, 2, Set({1, 3, 4}))});
    EXPECT_EQ(ThrownCode([&] { ureaGroup.Locant(); }), 1194);
}

TEST_F(SNGroupRecordLocantsTest, NLocantsOfSeveralGroups)
{
    // Butane-1,4-diamine with a methyl on each nitrogen: superscripted parent locants.
    auto twice = Smiles("CNCCCCNC");
    const SNFunctionalGroupMatches ends{SNFunctionalGroupMatch(1, 2, Set({1})), SNFunctionalGroupMatch(6, 5, Set({6}))};
    SNRecordProbe both(*twice, Set({2, 3, 4, 5}), baseTypeAmine, ends);
    EXPECT_EQ(both.Locant(), "<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>");
    // One methyl only, on a chain that is symmetric without its amino groups: the superscript
    // still says which nitrogen of the diamine carries it.
    auto once = Smiles("CNCCCCN");
    SNRecordProbe symmetric(*once, Set({2, 3, 4, 5}), baseTypeAmine, ends);
    EXPECT_EQ(symmetric.Locant(), "<i>N</i><sup>1</sup>");
    // Two amino groups on one parent atom, each with a methyl: primes in citation order.
    auto gem = Smiles("CC(NC)NC");
    SNRecordProbe geminal(*gem, Set({0, 1}), baseTypeAmine,
                          {SNFunctionalGroupMatch(2, 1, Set({2})), SNFunctionalGroupMatch(4, 1, Set({4}))});
    for (SNNamedObjectSubstituent* s : geminal.Substituents())
        geminal.Group().FileSubstituentByName("methyl", "methyl", s);
    EXPECT_EQ(geminal.Locant(), "<i>N</i>,<i>N</i>'");
    // Imines on a whole molecule with as many substituents as groups: a whole molecule attaches
    // nowhere, but its parent keeps hydrogens, so the nitrogens are told apart.
    auto diimine = Smiles("CN=CCC=NC");
    SNRecordProbe imines(*diimine, Set({2, 3, 4}), baseTypeImine,
                         {SNFunctionalGroupMatch(1, 2, Set({1})), SNFunctionalGroupMatch(5, 4, Set({5}))});
    EXPECT_EQ(imines.Locant(), "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>");
}

TEST_F(SNGroupRecordLocantsTest, AcidGroupLocants)
{
    // A methyl on the nitrogen of an imidic acid group: N; one on its oxygen: none here.
    auto imidic = Smiles("CC(=NC)O");
    SNRecordProbe onNitrogen(*imidic, Set({0, 1}), baseTypeImidicAcid, {SNFunctionalGroupMatch(1, 1, Set({2, 4}))});
    EXPECT_EQ(onNitrogen.Locant(), "<i>N</i>");
    auto ester = Smiles("CC(=O)OC");
    SNRecordProbe onOxygen(*ester, Set({0, 1}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))});
    EXPECT_EQ(onOxygen.Locant(), "");
}

TEST_F(SNGroupRecordLocantsTest, LocantsFromTheGroupsOwnNumbering)
{
    // A chain C0-C1-C2 with the acid on C2 and two methyls drawn on C1 (atoms 3 and 4).
    auto mol = Smiles("CC(C)(C)C(=O)O");
    SNRecordProbe named(*mol, Set({0, 1, 4}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(4, 4, Set({5, 6}))});
    SNFunctionalGroup& group = named.Group();
    const SNLocantMap fixed{{0, SNLocant(3, "")}, {1, SNLocant(2, "")}, {4, SNLocant(1, "")}};
    group.SetFixedLocants(std::make_unique<SNFixedSpecialLocants>(fixed, nullptr, nullptr));
    // No substituents: nothing written, nothing appended.
    std::vector<SNLocant> out;
    EXPECT_EQ(group.GetLocant(named, {}, false), "");
    group.GetLocant(named, {}, out, false);
    EXPECT_TRUE(out.empty());
    // The parent's own substituents (not the group's) at one atom: its locant twice.
    const std::vector<SNNamedObjectSubstituent*> methyls = named.ParentSubstituents();
    ASSERT_EQ(methyls.size(), 2U);
    EXPECT_EQ(group.GetLocant(named, methyls, false), "2,2");
    group.GetLocant(named, methyls, out, false);
    EXPECT_EQ(out.size(), 2U);
    // Flagged an amino acid but of another kind: the list form leaves the list alone.
    group.SetAminoAcid(true);
    out.clear();
    group.GetLocant(named, methyls, out, false);
    EXPECT_TRUE(out.empty());
    // One atom's locant: empty where the group carries nothing; the fixed one where it has one.
    EXPECT_TRUE(group.GetAtomLocant(named, 2).IsEmpty());
    EXPECT_EQ(group.GetAtomLocant(named, 1), SNLocant(2, ""));
}

TEST_F(SNGroupRecordLocantsTest, AminoAcidNitrogenLocants)
{
    // A methyl on the amino nitrogen (atom 1, no locant of its own) of an amino acid: the
    // nitrogen mark alone when the parent holds one nitrogen, with the locant of its carbon when
    // it holds two.
    struct Case {
        const char* smiles;
        std::vector<int> parent;
        int acid;
        SNLocantMap fixed;
        const char* locant;
    };
    const Case cases[] = {
        {"CNC(C)C(=O)O", {1, 2, 4}, 4, {{1, SNLocant()}, {2, SNLocant(2, "")}, {4, SNLocant(1, "")}}, "<i>N</i>"},
        {"CNC(CN)C(=O)O",
         {1, 2, 3, 4, 5},
         5,
         {{1, SNLocant()}, {2, SNLocant(2, "")}, {3, SNLocant(3, "")}, {5, SNLocant(1, "")}},
         "<i>N</i><sup>2</sup>"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        const vrSet parent = AtomSet(c.parent);
        SNRecordProbe named(*mol, parent, baseTypeAminoAcid,
                            {SNFunctionalGroupMatch(c.acid, c.acid, Set({c.acid + 1, c.acid + 2}))});
        SNFunctionalGroup& group = named.Group();
        group.SetFixedLocants(std::make_unique<SNFixedSpecialLocants>(c.fixed, nullptr, nullptr));
        const std::vector<SNNamedObjectSubstituent*> methyl = named.ParentSubstituents(1);
        ASSERT_EQ(methyl.size(), 1U) << c.smiles;
        EXPECT_EQ(group.GetLocant(named, methyl, false), c.locant) << c.smiles;
    }
}

TEST_F(SNGroupRecordLocantsTest, EsterLocantsThroughTheRecord)
{
    struct Case {
        const char* smiles;
        std::vector<int> parent;
        molecularBaseType kind;
        SNFunctionalGroupMatches matches;
        const char* locant;
    };
    const Case cases[] = {
        // One ester group, one kind of alkyl: nothing to cite.
        {"CCOC(=O)C", {3, 5}, baseTypeCarboxylicEster, {SNFunctionalGroupMatch(3, 3, Set({2, 4}))}, ""},
        // Diethyl and ethyl methyl butanedioate: one group on each acid group, no locants.
        {"CCOC(=O)CCC(=O)OCC",
         {3, 5, 6, 7},
         baseTypeCarboxylicEster,
         {SNFunctionalGroupMatch(3, 3, Set({2, 4})), SNFunctionalGroupMatch(7, 7, Set({8, 9}))},
         ""},
        {"CCOC(=O)CCC(=O)OC",
         {3, 5, 6, 7},
         baseTypeCarboxylicEster,
         {SNFunctionalGroupMatch(3, 3, Set({2, 4})), SNFunctionalGroupMatch(7, 7, Set({8, 9}))},
         ""},
        // A thioester: the italic letter of the chalcogen the alkyl sits on.
        {"CC(=O)SC", {0, 1}, baseTypeCarboxylicEster, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))}, "<i>S</i>"},
        {"CC(=S)OC", {0, 1}, baseTypeCarboxylicEster, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))}, "<i>O</i>"},
        // Two ethyls on the oxygens of a phosphonothioate: the letter for each.
        {"CP(=S)(OCC)OCC",
         {0},
         baseTypePhosphorusEster,
         {SNFunctionalGroupMatch(1, 1, Set({1, 2, 3, 6}))},
         "<i>O</i>,<i>O</i>"},
        // An ethylene on both oxygens of a mixed analogue: the second letter primed.
        {"CP1(=S)OCCO1",
         {0},
         baseTypePhosphorusEster,
         {SNFunctionalGroupMatch(1, 1, Set({1, 2, 3, 6}))},
         "<i>O</i>,<i>O</i>'"},
        // A carbonate is no mixed analogue: nothing.
        {"CCOC(=O)OCC", {3}, baseTypeCarbonEster, {SNFunctionalGroupMatch(3, 3, Set({2, 4, 5}))}, ""},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        const vrSet parent = AtomSet(c.parent);
        SNRecordProbe named(*mol, parent, c.kind, c.matches);
        std::string got;
        EXPECT_EQ(ThrownCode([&] { got = named.Locant(); }), -1) << c.smiles;
        EXPECT_EQ(got, c.locant) << c.smiles;
    }
    // The acid's own hydrogen is a substituent of the group but no ester group.
    auto half = Smiles("CP(=S)(O)OCC");
    SNRecordProbe hydrogen(*half, Set({0}), baseTypePhosphorusEster, {SNFunctionalGroupMatch(1, 1, Set({1, 2, 3, 4}))});
    ASSERT_EQ(Described(hydrogen), (Described_t{{{3}, "hydrogen"}, {{4}, "atoms"}}));
    EXPECT_EQ(hydrogen.Locant({1}), "<i>O</i>");
    // One of two different ester groups cited alone: the acid group's number, bare.
    auto mixed = Smiles("CCOC(=O)CCC(=O)OC");
    SNRecordProbe oneOfTwo(*mixed, Set({3, 5, 6, 7}), baseTypeCarboxylicEster,
                           {SNFunctionalGroupMatch(3, 3, Set({2, 4})), SNFunctionalGroupMatch(7, 7, Set({8, 9}))});
    const std::string ethyl = oneOfTwo.Locant({0});
    const std::string methyl = oneOfTwo.Locant({1});
    EXPECT_TRUE((ethyl == "1" && methyl == "4") || (ethyl == "4" && methyl == "1")) << ethyl << " " << methyl;
}

TEST_F(SNGroupRecordLocantsTest, SubstituentAtomCountKeptOnceNamed)
{
    // A benzhydryl on the amine nitrogen counts its 13 atoms whole once it is named; a count
    // asked before that is not kept.
    auto mol = Smiles("CNC(C1=CC=CC=C1)C1=CC=CC=C1");
    SNRecordProbe named(*mol, Set({0}), baseTypeAmine, {SNFunctionalGroupMatch(1, 0, Set({1}))});
    SNFunctionalGroup& group = named.Group();
    ASSERT_EQ(named.Substituents().size(), 1U);
    group.GetSubstituentAtomCount();
    EXPECT_EQ(named.Substituents().front()->GetStructureName(), "benzhydryl");
    EXPECT_EQ(group.GetSubstituentAtomCount(), 13);
    EXPECT_EQ(group.GetAtomCount(), 14);
}

TEST_F(SNGroupRecordLocantsTest, PrefixPiecesOfTheGroup)
{
    struct Case {
        const char* smiles;
        std::vector<int> parent;
        std::vector<int> members;
        const char* locants;
        const char* multipliers;
        const char* names;
    };
    const Case cases[] = {
        // Two alike substituents: the locants in front, the multiplier, the name.
        {"CCN(C)C", {0, 1}, {2}, "<i>N</i>,<i>N</i>-", "di", "methyl"},
        // Two different ones, in alphabetical order, the second after its own locant.
        {"CCN(C)CC1=CC=CC=C1", {0, 1}, {2}, "<i>N</i>-", "", "benzyl-<i>N</i>-methyl"},
        // A compound prefix: its own leading locant joins the locants, inside the marks.
        {"CCNC1=CC=C(Cl)C=C1", {0, 1}, {2}, "<i>N</i>-(4-", "", "chlorophenyl)"},
        // Alike substituted ones: the enclosing multiplier, in no further marks.
        {"CCN(CCCl)CCCl", {0, 1}, {2}, "<i>N</i>,<i>N</i>-", "", "bis(2-chloroethyl)"},
        // One alphabetized by its letters alone is cited whole.
        {"CCNCC1=CC=CO1", {0, 1}, {2}, "<i>N</i>-(", "", "(furan-2-yl)methyl)"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNRecordProbe named(*mol, AtomSet(c.parent), baseTypeAmine,
                            {SNFunctionalGroupMatch(c.members.front(), 1, AtomSet(c.members))});
        SNFunctionalGroup& group = named.Group();
        const std::string prefix = group.GetNamePrefix(named);
        EXPECT_EQ(group.GetPrefixLocants(), c.locants) << c.smiles;
        EXPECT_EQ(group.GetPrefixMultipliers(), c.multipliers) << c.smiles;
        EXPECT_EQ(group.GetPrefixNames(), c.names) << c.smiles;
        EXPECT_EQ(prefix, std::string(c.locants) + c.multipliers + c.names) << c.smiles;
        EXPECT_FALSE(group.IsPrefixDone()) << c.smiles;
        // Asked again, the same pieces.
        EXPECT_EQ(group.GetNamePrefix(named), prefix) << c.smiles;
        // The group is filed by alphabetization name, then by full name.
        EXPECT_FALSE(group.GetSubstituentsByName().empty()) << c.smiles;
    }
}

TEST_F(SNGroupRecordLocantsTest, PrefixLeavesOutLabelledHydrogenAndEmptyGroups)
{
    // Nothing on the group: no prefix, and the builder is done.
    auto bare = Smiles("CCN");
    SNRecordProbe plain(*bare, Set({0, 1}), baseTypeAmine, {SNFunctionalGroupMatch(2, 1, Set({2}))});
    EXPECT_EQ(plain.Group().GetNamePrefix(plain), "");
    EXPECT_TRUE(plain.Group().IsPrefixDone());
    // A deuterium on the nitrogen is the isotope descriptors' to cite.
    auto labelled = Smiles("CCN[2H]");
    SNRecordProbe deuterium(*labelled, Set({0, 1}), baseTypeAmine, {SNFunctionalGroupMatch(2, 1, Set({2}))});
    ASSERT_EQ(deuterium.Substituents().size(), 1U);
    EXPECT_EQ(deuterium.Group().GetNamePrefix(deuterium), "");
    EXPECT_TRUE(deuterium.Group().IsPrefixDone());
    EXPECT_TRUE(deuterium.Group().GetSubstituentsByName().empty());
}

TEST_F(SNGroupRecordLocantsTest, SubstituentMergedIntoTheBaseName)
{
    // The alcohol syntax shortens a group on its oxygen into its own word: "meth" of methoxy,
    // with a compound prefix's locant in front ("2-" of 2-chloroethoxy) and one alphabetized by
    // its letters shortened as written.
    struct Case {
        const char* smiles;
        const char* stem;
        const char* mergedPrefix;
    };
    const Case cases[] = {
        {"CCOC", "meth", ""},
        {"CCOCCCl", "chloroeth", "2-"},
        {"CCOCC1=CC=CO1", "(furan-2-yl)meth", ""},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNRecordProbe named(*mol, Set({0, 1}), baseTypeAlcohol, {SNFunctionalGroupMatch(2, 1, Set({2}))});
        SNFunctionalGroup& group = named.Group();
        EXPECT_EQ(group.GetNamePrefix(named), c.mergedPrefix) << c.smiles;
        EXPECT_EQ(group.GetBaseNameStem(), c.stem) << c.smiles;
        EXPECT_EQ(group.GetMergedPrefix(), c.mergedPrefix) << c.smiles;
        EXPECT_EQ(group.IsPrefixDone(), std::string(c.mergedPrefix).empty()) << c.smiles;
        EXPECT_TRUE(group.GetSubstituents().empty()) << c.smiles;
        EXPECT_EQ(group.GetMergedSubstituents().size(), 1U) << c.smiles;
        // The stem stands in front of the syntax's word; the merged prefix in front of the name.
        const std::string base = group.GetBaseName(named);
        EXPECT_EQ(base.rfind(c.stem, 0), 0U) << base;
        EXPECT_EQ(group.GetName(named), c.mergedPrefix + base) << c.smiles;
        EXPECT_EQ(group.GetAlphabetizationName(named), base) << c.smiles;
    }
    // A group its syntax does not shorten stays a prefix.
    auto ether = Smiles("CCOC(C)=O");
    SNRecordProbe acyl(*ether, Set({0, 1}), baseTypeAlcohol, {SNFunctionalGroupMatch(2, 1, Set({2}))});
    EXPECT_EQ(acyl.Group().GetBaseNameStem(), "");
    acyl.Group().GetNamePrefix(acyl);
    EXPECT_EQ(acyl.Group().GetBaseNameStem(), "");
    EXPECT_EQ(acyl.Group().GetSubstituents().size(), 1U);
}

TEST_F(SNGroupRecordLocantsTest, NameForAnObjectOfAnotherKind)
{
    // An amine group read on a named object whose principal group is the acid: its prefix
    // stands in front of its word, and its alphabetization name drops the leading locants.
    // The nitrogen lies among the named object's atoms, so that its methyls are substituents.
    auto mol = Smiles("CN(C)CC(=O)O");
    SNRecordProbe named(*mol, Set({1, 3, 4}), baseTypeCarboxylicAcid, {SNFunctionalGroupMatch(4, 4, Set({5, 6}))});
    named.Group();
    SNFunctionalGroup amine(baseTypeAmine, {SNFunctionalGroupMatch(1, 3, Set({1}))});
    amine.FindSubstituents(named.GetParentBaseChain());
    const std::string name = amine.GetName(named);
    const std::string base = amine.GetBaseName(named);
    EXPECT_EQ(name, "<i>N</i>,<i>N</i>-dimethyl" + base);
    EXPECT_EQ(amine.GetAlphabetizationName(named), "dimethyl" + base);
    // The acid itself, of the named object's own kind, takes no prefix.
    EXPECT_EQ(named.Group().GetName(named), named.Group().GetBaseName(named));
}

TEST_F(SNGroupRecordLocantsTest, StereoMarkersOfTheGroup)
{
    // Two stereocentres (so the descriptors are cited where they stand): the first match's
    // centres in atom order, then the bonds joining its atoms.
    auto mol = Smiles("C/C=C/[C@H](O)[C@@H](N)C");
    SNRecordProbe named(*mol, Set({0}), baseTypeNone, {});
    SNFunctionalGroup group(baseTypeAmine, {SNFunctionalGroupMatch(3, 3, Set({1, 2, 3, 5}))});
    vrStereoCIP& cip = named.GetOrigCIP();
    const std::string c3 = GetAtomStereoString(cip.GetAtomStereo(3, true));
    const std::string c5 = GetAtomStereoString(cip.GetAtomStereo(5, true));
    EXPECT_EQ(group.GetStereoMarkers(named), "(" + c3 + "," + c5 + ",<i>E</i>)-");
    // A lone centre is cited in front of the whole name instead.
    auto lone = Smiles("C[C@H](O)CC");
    SNRecordProbe single(*lone, Set({0}), baseTypeNone, {});
    SNFunctionalGroup one(baseTypeAmine, {SNFunctionalGroupMatch(1, 1, Set({1}))});
    EXPECT_EQ(one.GetStereoMarkers(single), "");
    // No matches: nothing.
    SNFunctionalGroup none(baseTypeAmine, {});
    EXPECT_EQ(none.GetStereoMarkers(named), "");
}

TEST_F(SNGroupRecordLocantsTest, StereoMarkersOfAGroupInASubstituent)
{
    // A group read on a substituent: its molecule is a copy with numbers of its own, and the
    // descriptors are those of the whole molecule at the atoms it stands for. Cyclohexane C0-C5
    // is the parent; the substituent holds the centres C6 (O7) and C8 (C9) and the double bond
    // C10=C11 (C12). A group on C8, C10, C11 cites C8's descriptor and the bond's.
    auto mol = Smiles("C1CCCCC1[C@@H](O)[C@H](C)/C=C/C");
    SNRecordProbe named(*mol, Set({0, 1, 2, 3, 4, 5}), baseTypeNone, {});
    const std::vector<SNNamedObjectSubstituent*> onRing = named.ParentSubstituents(5);
    ASSERT_EQ(onRing.size(), 1u);
    SNNamedObjectSubstituent& substituent = *onRing.front();
    const std::vector<int>& toWhole = substituent.GetMapFromSubToParentAtoms();
    auto own = [&](int whole) {
        const auto at = std::find(toWhole.begin(), toWhole.end(), whole);
        return at == toWhole.end() ? -1 : static_cast<int>(at - toWhole.begin());
    };
    ASSERT_GE(own(8), 0);
    ASSERT_GE(own(10), 0);
    ASSERT_GE(own(11), 0);
    // The fault this guards against lives where the numbers differ.
    ASSERT_NE(own(8), 8);
    vrStereoCIP& cip = named.GetOrigCIP();
    const std::string c8 = GetAtomStereoString(cip.GetAtomStereo(8, true));
    ASSERT_TRUE(c8 == "<i>R</i>" || c8 == "<i>S</i>");
    ASSERT_EQ(cip.GetBondStereo(SNFindBond(*mol, 10, 11), true), vrCIPBondTypes::E);
    SNFunctionalGroup group(baseTypeAmine, {SNFunctionalGroupMatch(own(8), own(8), Set({own(8), own(10), own(11)}))});
    EXPECT_EQ(group.GetStereoMarkers(substituent), "(" + c8 + ",<i>E</i>)-");
    // A group on the substituent's attachment atom alone cites C6's descriptor.
    const std::string c6 = GetAtomStereoString(cip.GetAtomStereo(6, true));
    ASSERT_TRUE(c6 == "<i>R</i>" || c6 == "<i>S</i>");
    SNFunctionalGroup atTheRing(baseTypeAmine, {SNFunctionalGroupMatch(own(6), own(6), Set({own(6)}))});
    EXPECT_EQ(atTheRing.GetStereoMarkers(substituent), "(" + c6 + ")-");
}

}  // namespace
