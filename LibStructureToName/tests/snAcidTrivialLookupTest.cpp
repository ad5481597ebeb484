// The retained-name lookup of the acid family on small structures: which shapes it refuses,
// what it removes before matching, and the atoms, stereo and numbering a found stem brings.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using snkit::Smiles;

struct Lookup {
    std::string stem;
    vrSet covered;
    bool fullName = false;
    int substituentAtoms = -1;
    vrSet stereoAtoms;
    vrSet stereoBonds;
    bool aminoAcid = false;
    std::unique_ptr<SNFixedLocants> locants;
};

class SNAcidTrivialLookupTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = true;
    }

    static const SNFunctionalGroup* Group(SNNamedObject& named)
    {
        named.Initialize();
        return dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    }

    // The lookup of the named object's own group (or the given matches), as its syntax answers.
    static Lookup LookUp(SNNamedObject& named, bool substituted, const SNFunctionalGroupMatches* matches = nullptr,
                         bool withLocants = false)
    {
        const SNFunctionalGroup* group = Group(named);
        Lookup out;
        if (!group)
            return out;
        const auto* acid = dynamic_cast<const SNFGAcid*>(group->GetSyntax());
        if (!acid)
            return out;
        SNFixedLocants* locants = nullptr;
        out.stem = acid->GetTrivialName(named, matches ? *matches : group->GetFunctionalMatches(), out.covered,
                                        out.fullName, out.substituentAtoms, out.stereoAtoms, out.stereoBonds,
                                        substituted, out.aminoAcid, withLocants ? &locants : nullptr);
        out.locants.reset(locants);
        return out;
    }
};

// A substituent named on the given atoms, with an acid group of the given matches as its
// principal group.
class SNAcylSubstituent : public SNNamedObjectSubstituent {
public:
    SNAcylSubstituent(const SNNamedObject& parent, const vrMolecule& mol, const vrSet& attachments, vrSet parentAtoms,
                      SNFunctionalGroupMatches group, const vrSet& parentAttachments = snkit::Set({0}))
        : SNNamedObjectSubstituent(&parent, mol, attachments, parentAttachments, snkit::IdentityAtoms(mol), {},
                                   snkit::IdentityAtoms(mol), {})
        , m_parentAtoms(std::move(parentAtoms))
        , m_group(std::move(group))
    {
    }

protected:
    bool TakesTrivialNames() const override { return false; }
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_parentAtoms, baseTypeNone);
        parent->AddPrincipalGroup(new SNFunctionalGroup(baseTypeCarboxylicAcid, m_group));
        return parent;
    }

private:
    vrSet m_parentAtoms;
    SNFunctionalGroupMatches m_group;
};

std::string Atoms(const vrSet& set)
{
    std::string text;
    for (int a = set.NextMem(-1); a >= 0; a = set.NextMem(a))
        text += (text.empty() ? "" : " ") + std::to_string(a);
    return text;
}

TEST_F(SNAcidTrivialLookupTest, ThiolAndPeroxyCentresHaveNoRetainedName)
{
    struct Case {
        const char* smiles;
        const char* stem;
    };
    const Case cases[] = {
        {"CC(=O)O", "acet"},
        {"CC(=O)S", ""},  // a thiol sulfur with nothing beyond it in the group
        {"CC(=O)OO", ""},  // a peroxy chain
        {"CC(=O)SS", ""},  // a dithioperoxy chain
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(LookUp(named, false).stem, c.stem) << c.smiles;
    }
    // A double bond to nitrogen is still looked up: the acid's lookup on an imidic group whose
    // nitrogen and oxygen are its atoms.
    auto imidic = Smiles("CC(=N)O");
    SNNamedObject named(*imidic, imidic.get(), nullptr);
    ASSERT_NE(Group(named), nullptr);
    const SNFunctionalGroupMatches imidicGroup{SNFunctionalGroupMatch(1, 1, snkit::Set({2, 3}))};
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    vrSet covered, atoms, bonds;
    bool fullName = false, aminoAcid = false;
    int substituents = -1;
    EXPECT_EQ(acid.GetTrivialName(named, imidicGroup, covered, fullName, substituents, atoms, bonds, false, aminoAcid,
                                  nullptr),
              "acet");
    // A double bond to sulfur is refused.
    auto thioic = Smiles("CC(=S)O");
    SNNamedObject thio(*thioic, thioic.get(), nullptr);
    ASSERT_NE(Group(thio), nullptr);
    EXPECT_EQ(acid.GetTrivialName(thio, {SNFunctionalGroupMatch(1, 1, snkit::Set({2, 3}))}, covered, fullName,
                                  substituents, atoms, bonds, false, aminoAcid, nullptr),
              "");

    // With retained names off nothing is looked up and no output is written.
    StructureToName_GetConfig()->useTrivialNames = false;
    auto acetic = Smiles("CC(=O)O");
    SNNamedObject off(*acetic, acetic.get(), nullptr);
    const Lookup none = LookUp(off, false);
    EXPECT_EQ(none.stem, "");
    EXPECT_EQ(none.substituentAtoms, -1);
    EXPECT_EQ(none.covered.Count(), 0);
}

TEST_F(SNAcidTrivialLookupTest, PrefixesLeaveTheAminoAcidSkeleton)
{
    struct Case {
        const char* smiles;
        const char* stem;
        const char* covered;
    };
    const Case cases[] = {
        // The acetyl group leaves, its nitrogen stays.
        {"CC(=O)NC(C)C(=O)O", "alanine", "3 4 5 6"},
        // A sulfonyl sulfur leaves wherever it is, and the rest of its prefix with it.
        {"OC(=O)C(N)CS(=O)(=O)C", "alanine", "1 3 4 5"},
        // A sulfanyl group keeps its sulfur; its methyl stays only three carbons away.
        {"OC(=O)C(N)CSC", "cysteine", "1 3 4 5 6"},
        {"CSCCC(N)C(=O)O", "methionine", "0 1 2 3 4 5 6"},
        // A guanidino group stays four carbons away, and is cut to its nitrogen elsewhere.
        {"NC(=N)NCCCC(N)C(=O)O", "arginine", "0 1 2 3 4 5 6 7 8 9"},
        {"NC(=N)NCCC(N)C(=O)O", "", ""},
        {"OC(=O)CCC(N)C(=O)O", "glutam", "1 3 4 5 6 7"},
        // A nitrogen in a six-membered ring is no alpha-amino nitrogen.
        {"OC(=O)C1CCCCN1", "", ""},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const Lookup found = LookUp(named, false);
        EXPECT_EQ(found.stem, c.stem) << c.smiles;
        EXPECT_EQ(Atoms(found.covered), c.covered) << c.smiles;
        EXPECT_EQ(found.aminoAcid, *c.stem != '\0') << c.smiles;
        EXPECT_EQ(found.substituentAtoms, 0) << c.smiles;
    }
}

TEST_F(SNAcidTrivialLookupTest, TwoFunctionsOnOneAtomAndForeignMatches)
{
    auto mol = Smiles("CC(=O)O");
    SNNamedObject named(*mol, mol.get(), nullptr);
    const SNFunctionalGroup* group = Group(named);
    ASSERT_NE(group, nullptr);
    SNFunctionalGroupMatches twice = group->GetFunctionalMatches();
    EXPECT_EQ(LookUp(named, false, &twice).stem, "acet");
    twice.push_back(twice.front());
    EXPECT_EQ(LookUp(named, false, &twice).stem, "");
    // Matches that no principal group of the parent holds, or none, are an error.
    auto thrown = [&](const SNFunctionalGroupMatches& matches) {
        try {
            LookUp(named, false, &matches);
        } catch (const SNException& e) {
            return e.m_code;
        }
        return 0;
    };
    EXPECT_EQ(thrown({SNFunctionalGroupMatch(0, 0, snkit::Set({0}))}), -1);
    EXPECT_EQ(thrown({}), -1);
}

TEST_F(SNAcidTrivialLookupTest, AldehydeParentsTakeNoAminoAcidName)
{
    auto aminal = Smiles("CC(N)C=O");
    SNNamedObject named(*aminal, aminal.get(), nullptr);
    const Lookup aldehyde = LookUp(named, false);
    EXPECT_EQ(aldehyde.stem, "");
    EXPECT_FALSE(aldehyde.aminoAcid);
    auto acetaldehyde = Smiles("CC=O");
    SNNamedObject plain(*acetaldehyde, acetaldehyde.get(), nullptr);
    EXPECT_EQ(LookUp(plain, false).stem, "acet");
    auto alanine = Smiles("CC(N)C(=O)O");
    SNNamedObject acid(*alanine, alanine.get(), nullptr);
    const Lookup found = LookUp(acid, false);
    EXPECT_EQ(found.stem, "alanine");
    EXPECT_TRUE(found.aminoAcid);
    EXPECT_FALSE(found.fullName);
    // The parent's word keeps the amino-acid aldehyde's retained name.
    StructName::InstallNameAssembler(SNAssembleName);
    EXPECT_EQ(StructureToName_GetName(*aminal), "<i>DL</i>-alaninal");
}

TEST_F(SNAcidTrivialLookupTest, SubstitutedFormOnlyForNamesThatAllowSubstituents)
{
    struct Case {
        const char* smiles;
        bool substituted;
        const char* stem;
        const char* covered;
    };
    const Case cases[] = {
        {"CCC(=O)O", false, "propion", "0 1 2"},
        // The first entry that matches allows no substituents: no name, although none is cited.
        {"CCC(=O)O", true, "", ""},
        {"ClCC(=O)O", false, "", ""},
        {"ClCC(=O)O", true, "acet", "1 2"},
        {"N1CCCC1C(=O)O", true, "proline", "0 1 2 3 4 5"},
        // On the ring nitrogen a substituent leaves proline its name; on a ring carbon not.
        {"CN1CCCC1C(=O)O", true, "proline", "1 2 3 4 5 6"},
        {"OC1CNC(C1)C(=O)O", true, "", ""},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const Lookup found = LookUp(named, c.substituted);
        EXPECT_EQ(found.stem, c.stem) << c.smiles << " " << c.substituted;
        EXPECT_EQ(Atoms(found.covered), c.covered) << c.smiles << " " << c.substituted;
    }
}

TEST_F(SNAcidTrivialLookupTest, FixedLocantsAndImpliedStereo)
{
    // Glutamic acid numbers its chain from the acid carbon next to the amino group.
    auto glutamic = Smiles("OC(=O)CCC(N)C(=O)O");
    SNNamedObject named(*glutamic, glutamic.get(), nullptr);
    const Lookup found = LookUp(named, false, nullptr, true);
    EXPECT_EQ(found.stem, "glutam");
    ASSERT_NE(found.locants, nullptr);
    const SNLocantMap& locants = found.locants->GetFixedAtomLocants();
    ASSERT_EQ(locants.size(), 5u);
    EXPECT_EQ(locants.at(7).Get(), "1");
    EXPECT_EQ(locants.at(5).Get(), "2");
    EXPECT_EQ(locants.at(1).Get(), "5");
    EXPECT_EQ(Atoms(found.locants->GetNumberedAtoms()), "1 3 4 5 7");
    // A retained parent without numbering hands out none.
    auto acetic = Smiles("CC(=O)O");
    SNNamedObject acid(*acetic, acetic.get(), nullptr);
    const Lookup unnumbered = LookUp(acid, false, nullptr, true);
    EXPECT_EQ(unnumbered.stem, "acet");
    EXPECT_EQ(unnumbered.locants, nullptr);
    // Fumaric acid implies its double bond's configuration.
    auto fumaric = Smiles("OC(=O)/C=C/C(=O)O");
    SNNamedObject diacid(*fumaric, fumaric.get(), nullptr);
    const Lookup fumar = LookUp(diacid, false);
    EXPECT_EQ(fumar.stem, "fumar");
    ASSERT_EQ(fumar.stereoBonds.Count(), 1);
    const vrBond* bond = fumaric->GetBond(fumar.stereoBonds.NextMem(-1));
    EXPECT_EQ(std::min(bond->GetAtom1(), bond->GetAtom2()), 3);
    EXPECT_EQ(std::max(bond->GetAtom1(), bond->GetAtom2()), 4);
    EXPECT_EQ(fumar.stereoAtoms.Count(), 0);
}

TEST_F(SNAcidTrivialLookupTest, AmideEndNextToTheAminoGroupIsRefused)
{
    // Isoglutamine: the amide end with the amino group beside it takes no "glutam" name.
    auto isoglutamine = Smiles("NC(=O)C(N)CCC(=O)O");
    SNNamedObject named(*isoglutamine, isoglutamine.get(), nullptr);
    const Lookup found = LookUp(named, false);
    EXPECT_EQ(found.stem, "");
    EXPECT_FALSE(found.aminoAcid);
    // Asparagine and glutamine match their own entries.
    for (const char* smiles : {"NC(=O)CC(N)C(=O)O", "NC(=O)CCC(N)C(=O)O"}) {
        auto mol = Smiles(smiles);
        SNNamedObject amide(*mol, mol.get(), nullptr);
        const Lookup own = LookUp(amide, false);
        EXPECT_EQ(own.stem, std::string(smiles).size() == 17 ? "asparagine" : "glutamine") << smiles;
        EXPECT_TRUE(own.aminoAcid) << smiles;
    }
}

TEST_F(SNAcidTrivialLookupTest, AminoAcidSubstituentFallback)
{
    auto methane = Smiles("C");
    SNNamedObject root(*methane, methane.get(), nullptr);
    auto lookUp = [](SNAcylSubstituent& acyl) {
        acyl.Initialize();
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(acyl.GetParentBaseChain().GetPrincipalGroup());
        const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
        Lookup out;
        out.stem =
            acid.GetTrivialName(acyl, group->GetFunctionalMatches(), out.covered, out.fullName, out.substituentAtoms,
                                out.stereoAtoms, out.stereoBonds, false, out.aminoAcid, nullptr);
        return out;
    };
    // An aspartyl residue: three carbons, the amino group next to the acyl carbon, the carboxy
    // group at the far end.
    auto aspartyl = Smiles("C(=O)C(N)CC(=O)O");
    SNAcylSubstituent residue(root, *aspartyl, snkit::Set({0}), snkit::Set({0, 2, 4}),
                              {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))});
    const Lookup found = lookUp(residue);
    EXPECT_EQ(found.stem, "aspart");
    EXPECT_TRUE(found.aminoAcid);
    EXPECT_FALSE(found.fullName);
    EXPECT_EQ(Atoms(found.covered), "0 1 2 3 4 5 6 7");
    // A second group beside the amino group: no name, the parent's atoms already covered.
    auto chlorinated = Smiles("C(=O)C(N)(Cl)CC(=O)O");
    SNAcylSubstituent crowded(root, *chlorinated, snkit::Set({0}), snkit::Set({0, 2, 5}),
                              {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))});
    const Lookup none = lookUp(crowded);
    EXPECT_EQ(none.stem, "");
    EXPECT_FALSE(none.aminoAcid);
    EXPECT_EQ(Atoms(none.covered), "0 2 5");
}

TEST_F(SNAcidTrivialLookupTest, TryptophanIsNamedWholeLikeTheOtherAminoAcids)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    const Case cases[] = {
        {"c1ccc2c(c1)c(c[nH]2)C[C@H](N)C(=O)O", "<i>L</i>-tryptophan"},
        {"c1ccc2c(c1)c(c[nH]2)CC(N)C=O", "<i>DL</i>-tryptophanal"},
        {"c1ccc2c(c1)c(c[nH]2)CC(N)C(=O)OC", "methyl <i>DL</i>-tryptophanate"},
        {"c1ccc2c(c1)c(c[nH]2)CC(N)C(N)=O", "<i>DL</i>-tryptophanamide"},
        {"CC(N)C(N)=O", "<i>DL</i>-alaninamide"},
        // An amino acid's name has no "ic acid" to give a "-ohydrazide" word: the hydrazide is named
        // from the amide's systematic name, tryptophan's as the others' ("L-tryptophanohydrazide"
        // had been written and read back as the amide; phenylalanine's and serine's were refused).
        {"NNC(=O)[C@@H](N)Cc1c[nH]c2ccccc12", "(<i>S</i>)-2-amino-3-(1<i>H</i>-indol-3-yl)propanohydrazide"},
        {"NNC(=O)[C@H](N)Cc1c[nH]c2ccccc12", "(<i>R</i>)-2-amino-3-(1<i>H</i>-indol-3-yl)propanohydrazide"},
        {"NNC(=O)C(N)Cc1c[nH]c2ccccc12", "2-amino-3-(1<i>H</i>-indol-3-yl)propanohydrazide"},
        {"NNC(=O)[C@@H](N)Cc1ccccc1", "(<i>S</i>)-2-amino-3-phenylpropanohydrazide"},
        {"NNC(=O)[C@@H](N)CO", "(<i>S</i>)-2-amino-3-hydroxypropanohydrazide"},
        {"NNC(=O)[C@@H]1CCCN1", "(<i>S</i>)-pyrrolidine-2-carbohydrazide"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
}

// The group's word for a whole molecule, as its own syntax gives it.
std::string Word(const std::string& smiles, bool* nameBaseChain = nullptr, vrSet* outside = nullptr)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.Initialize();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    const auto* acid = group ? dynamic_cast<const SNFGAcid*>(group->GetSyntax()) : nullptr;
    if (!acid)
        return "?";
    bool keep = true, aminoAcid = false;
    vrSet atoms, bonds;
    const std::string word =
        acid->GetTrivialName(named, group->GetFunctionalMatches(), nameBaseChain ? *nameBaseChain : keep, atoms, bonds,
                             false, aminoAcid, outside, nullptr);
    return word;
}

TEST_F(SNAcidTrivialLookupTest, RetainedWordsOfParents)
{
    struct Case {
        const char* smiles;
        const char* word;
    };
    const Case cases[] = {
        {"OC(=O)C1=CC=CC=C1", "benzoic acid"},
        {"CC(=O)O", "acetic acid"},
        {"CC#N", "acetonitrile"},
        {"O=CC1=CC=CC=C1", "benzaldehyde"},
        {"OC(=O)/C=C\\C(=O)O", "maleic acid"},
        {"CCCC(=O)O", "butyric acid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Word(c.smiles), c.word) << c.smiles;
    // The flag and the outside atoms are written only with a word: alanine takes in its nitrogen.
    bool nameBaseChain = true;
    vrSet outside;
    EXPECT_EQ(Word("CCCCC(=O)O", &nameBaseChain, &outside), "");
    EXPECT_TRUE(nameBaseChain);
    EXPECT_EQ(Word("CC(N)C(=O)O", &nameBaseChain, &outside).empty(), false);
    EXPECT_FALSE(nameBaseChain);
    EXPECT_EQ(Atoms(outside), "2");
}

TEST_F(SNAcidTrivialLookupTest, GroupWordNamesOnlyParentsItCoversWhole)
{
    // On the plain form a parent the retained name covers only in part (4-hydroxybenzaldehyde)
    // has no word, and threonine needs both centres.
    struct Case {
        const char* smiles;
        const char* word;
    };
    const Case cases[] = {
        {"OC1=CC=C(C=O)C=C1", ""},
        {"ClCC(=O)O", ""},
        {"CC(C)(C)C#N", "pivalonitrile"},
        {"NC(C(C)O)C(O)=O", ""},
        {"C[C@@H](O)[C@H](N)C(O)=O", "threonine"},
        {"CC(N)C=O", "alaninal"},
        {"C1=CC=C2C(=C1)C(=CN2)CC(N)C=O", "tryptophanal"},
        {"CC#N", "acetonitrile"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Word(c.smiles), c.word) << c.smiles;
    // Outside its own class an amino acid is named whole as the acid.
    auto alanine = Smiles("CC(N)C(=O)O");
    SNNamedObject named(*alanine, alanine.get(), nullptr);
    const SNFunctionalGroup* group = Group(named);
    ASSERT_NE(group, nullptr);
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    bool nameBaseChain = true, aminoAcid = false;
    vrSet atoms, bonds;
    EXPECT_EQ(acid.GetTrivialName(named, group->GetFunctionalMatches(), nameBaseChain, atoms, bonds, false, aminoAcid,
                                  nullptr, nullptr),
              "alanine");
    EXPECT_TRUE(aminoAcid);
    EXPECT_FALSE(nameBaseChain);
}

TEST_F(SNAcidTrivialLookupTest, AmidesAndNitrilesTryTheirOwnParentsFirst)
{
    // Their other groups take the acid's word (acetonitrile above).
    struct Case {
        int kind;
        const char* smiles;
        SNFunctionalGroupMatch match;
        const char* word;
        bool numbered;
    };
    const Case cases[] = {
        {baseTypeCarbonAmide, "NC(N)=O", SNFunctionalGroupMatch(1, -1, snkit::Set({0, 2, 3})), "urea", true},
        {baseTypeCarboxylicNitrile, "[C-]#N", SNFunctionalGroupMatch(0, 0, snkit::Set({1})), "cyanide", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SNFunctionalNameSyntax> made(GetFunctionalGroupImplementation(molecularBaseType(c.kind)));
        const auto& syntax = dynamic_cast<const SNFGAcid&>(*made);
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{c.match};
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(molecularBaseType(c.kind), matches));
        bool nameBaseChain = true, aminoAcid = false;
        vrSet atoms, bonds;
        SNFixedLocants* fixed = nullptr;
        EXPECT_EQ(syntax.GetTrivialName(named, matches, nameBaseChain, atoms, bonds, false, aminoAcid, nullptr, &fixed),
                  c.word)
            << c.smiles;
        std::unique_ptr<SNFixedLocants> owned(fixed);
        EXPECT_EQ(fixed != nullptr, c.numbered) << c.smiles;
        EXPECT_FALSE(nameBaseChain) << c.smiles;
        bool threeArgument = true;
        EXPECT_EQ(syntax.GetTrivialName(named, matches, threeArgument), c.word) << c.smiles;
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
}

TEST_F(SNAcidTrivialLookupTest, RecordNameTakesTheGroupWord)
{
    // The record's name is the group-level word where it covers the structure; elsewhere the
    // group keeps no retained name and the molecule its prefixes.
    auto benzoic = Smiles("OC(=O)C1=CC=CC=C1");
    SNNamedObject named(*benzoic, benzoic.get(), nullptr);
    auto* group = const_cast<SNFunctionalGroup*>(Group(named));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(named, nullptr), "benzoic acid");
    EXPECT_TRUE(group->HasTrivialName());
    EXPECT_FALSE(group->NameBaseChain());
    auto hydroxy = Smiles("OC1=CC=C(C=O)C=C1");
    SNNamedObject partly(*hydroxy, hydroxy.get(), nullptr);
    auto* aldehyde = const_cast<SNFunctionalGroup*>(Group(partly));
    ASSERT_NE(aldehyde, nullptr);
    EXPECT_EQ(aldehyde->GetTrivialName(partly, false, nullptr), "");
    EXPECT_FALSE(aldehyde->HasTrivialName());
    EXPECT_FALSE(aldehyde->IsAminoAcid(partly));
    const struct {
        const char* smiles;
        const char* name;
    } whole[] = {
        {"ON=CC1=CC=C(O)C=C1", "4-hydroxybenzaldehyde oxime"},
        {"ClCC(=O)O", "2-chloroethanoic acid"},
        {"CC(N)C=O", "<i>DL</i>-alaninal"},
        {"NC(C(C)O)C(O)=O", "2-amino-3-hydroxybutanoic acid"},
    };
    for (const auto& c : whole)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
}

TEST_F(SNAcidTrivialLookupTest, RetainedWordsOfSubstituents)
{
    auto methane = Smiles("C");
    SNNamedObject root(*methane, methane.get(), nullptr);
    struct Case {
        const char* smiles;
        std::initializer_list<int> attachments;
        std::initializer_list<int> parent;
        SNFunctionalGroupMatches group;
        const char* word;
    };
    const Case cases[] = {
        {"CC(=O)", {1}, {0, 1}, {SNFunctionalGroupMatch(1, 1, snkit::Set({2}))}, "acetyl"},
        {"C(=O)C1=CC=CC=C1", {0}, {2, 3, 4, 5, 6, 7}, {SNFunctionalGroupMatch(0, 2, snkit::Set({0, 1}))}, "benzoyl"},
        {"CC(=O)O", {3}, {0, 1}, {SNFunctionalGroupMatch(1, 1, snkit::Set({2, 3}))}, "acetyloxy"},
        {"OC(=O)C(=O)O",
         {0, 5},
         {1, 3},
         {SNFunctionalGroupMatch(1, 1, snkit::Set({0, 2})), SNFunctionalGroupMatch(3, 3, snkit::Set({4, 5}))},
         "oxalylbis(oxy)"},
        {"C(=O)C(N)C", {0}, {0, 2, 4}, {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))}, "alanyl"},
        {"C(=O)C(N)CS", {0}, {0, 2, 4}, {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))}, "cysteinyl"},
        {"C(=O)C(N)CC1=CNC2=CC=CC=C12", {0}, {0, 2, 4}, {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))}, "tryptophyl"},
        {"C(=O)C(N)CC(=O)O", {0}, {0, 2, 4}, {SNFunctionalGroupMatch(0, 0, snkit::Set({1}))}, "aspartyl"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNAcylSubstituent acyl(root, *mol, snkit::Set(c.attachments), snkit::Set(c.parent), c.group);
        acyl.Initialize();
        const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
        bool nameBaseChain = true, aminoAcid = false;
        vrSet atoms, bonds;
        EXPECT_EQ(acid.GetTrivialName(acyl, c.group, nameBaseChain, atoms, bonds, false, aminoAcid, nullptr, nullptr),
                  c.word)
            << c.smiles;
    }
    // An acyl group attached through nitrogen has no retained ending.
    auto amide = Smiles("CC(=O)N");
    const SNFunctionalGroupMatches amideGroup{SNFunctionalGroupMatch(1, 1, snkit::Set({2, 3}))};
    SNAcylSubstituent throughNitrogen(root, *amide, snkit::Set({3}), snkit::Set({0, 1}), amideGroup);
    throughNitrogen.Initialize();
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    bool nameBaseChain = true, aminoAcid = false;
    vrSet atoms, bonds;
    EXPECT_EQ(snkit::ThrownCode([&] {
                  acid.GetTrivialName(throughNitrogen, amideGroup, nameBaseChain, atoms, bonds, false, aminoAcid,
                                      nullptr, nullptr);
              }),
              1178);
    // A one-atom formyl group takes the aldehyde's substituent word (its atoms are the first two
    // of the parent, which holds it on atom 2).
    auto acetaldehyde = Smiles("C(=O)C");
    SNNamedObject holder(*acetaldehyde, acetaldehyde.get(), nullptr);
    auto formyl = Smiles("C=O");
    const SNFunctionalGroupMatches formylGroup{SNFunctionalGroupMatch(0, 0, snkit::Set({1}))};
    SNAcylSubstituent oneAtom(holder, *formyl, snkit::Set({0}), snkit::Set({0}), formylGroup, snkit::Set({2}));
    oneAtom.Initialize();
    const SNFGAldehyde aldehyde(baseTypeAldehyde, baseTypeAldehyde);
    const std::string word = aldehyde.GetSubstituentName(oneAtom, formylGroup);
    EXPECT_EQ(word, "formyl");
    EXPECT_EQ(
        aldehyde.GetTrivialName(oneAtom, formylGroup, nameBaseChain, atoms, bonds, false, aminoAcid, nullptr, nullptr),
        word);
}

}  // namespace
