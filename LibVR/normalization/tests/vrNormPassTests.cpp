/*
 * Checks the molecule normalization rules on small structures read from SMILES, by charges, bond
 * codes, atom counts, properties and the texts logged. A Case owns one molecule and the request
 * bound to it. A test either sends that request through the whole driver, or runs one step on a
 * fresh Normalizer to see whether that step reports a change. Edits made by hand to a molecule are
 * generally followed by Modified() before the rules run, so that derived data is rebuilt. The
 * fixture installs the element table and core services first, and puts the global normalization
 * settings back afterwards.
 */
#include "vrFragmentConsolidator.h"
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrDelocAtom.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrReaction.h"
#include "vrSmilesTestMolecule.h"
#include "vrSmilesTestSupport.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"
#include "vrTestSupport.h"
#include "vrVal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vrMolecule> Read(const std::string& smiles) { return vrMoleculeFromSmiles(smiles); }

std::string Smiles(const vrMolecule& mol) { return mol.GetSMILES(0, kvrErrThrow); }

// The text our own writer gives for a structure: results are compared in it.
std::string Canon(const std::string& smiles) { return Smiles(*Read(smiles)); }

// The set is as long as the rule count and its members are rule numbers, so a number must be below
// kvrNormRuleCount. An empty list gives a request with no active rule, used where a test calls a
// step by hand or sets the rules later.
vrSet Rules(std::initializer_list<int> rules) { return MakeSet(kvrNormRuleCount, rules); }

// A molecule with a request that runs exactly the given rules.
struct Case {
    // The parameter m is empty once mol has taken it, so info must be built from *mol. That works
    // because mol is declared before info and members are initialized in declaration order.
    // Version 0, the default, is not treated as an old one: rule 13 clears a label under it, but
    // is not reached at version 20.
    explicit Case(std::unique_ptr<vrMolecule> m, std::initializer_list<int> rules, unsigned short version = 0)
        : mol(std::move(m))
        , info(*mol, vrSet::kNullSet, version)
    {
        // The constructor above was given the null set, so the rules under test are put in here,
        // after info exists.
        info.SetActiveRules(Rules(rules));
    }
    Case(const std::string& smiles, std::initializer_list<int> rules, unsigned short version = 0)
        : Case(Read(smiles), rules, version)
    {
    }

    // The result tells whether the run succeeded, not whether it changed something: a structure
    // that no rule touches also gives true. Tests that expect no change therefore look at the
    // logged texts or at m_bChanged as well.
    bool Normalize()
    {
        vrErr* err = nullptr;
        const bool ok = vrNormalize(info, &err);
        // The caller owns the error object. It is still null when nothing was reported, and
        // deleting null does nothing.
        delete err;
        return ok;
    }
    // One cycle of one pass, on a fresh normalizer; the molecule is told afterwards, as the
    // driver tells it after each cycle.
    template <class F>
    bool Pass(F f)
    {
        // A new Normalizer carries over nothing that an earlier cycle perceived, while the log in
        // info lives on in the Case and keeps growing from call to call.
        Normalizer n(info);
        const bool changed = f(n);
        mol->Modified();
        return changed;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& c : info.m_changes)
            out.push_back(c.m_text);
        return out;
    }
    // The logged rule need not be the active one: merging two counts under rule 17 is logged as
    // rule 15. Tests compare these numbers to pin down which rule takes the credit.
    std::vector<int> RulesLogged() const
    {
        std::vector<int> out;
        for (const auto& c : info.m_changes)
            out.push_back(static_cast<int>(c.m_rule));
        return out;
    }
    // The index is the one valid now. Once a rule has deleted atoms and the molecule was
    // compressed, later atoms have moved down.
    int Q(int atom) const { return mol->GetAtom(atom)->GetCharge(); }
    // The two atoms must be bonded, in either order of a and b: vrFindBond gives -1 for a pair
    // that is not, and that is no bond index.
    int Code(int a, int b) const { return mol->GetBond(vrFindBond(*mol, a, b))->GetCode(); }

    // Must stay declared before info, which is bound to this molecule when it is constructed and
    // is destroyed before it.
    std::unique_ptr<vrMolecule> mol;
    vrNormalizationInfo info;
};

// Googletest builds a new fixture object for each test, so the settings saved in its members are
// those in force just before that test.
class NormPass : public ::testing::Test {
protected:
    // The element table and services must be in place before the test body reads its first SMILES.
    void SetUp() override
    {
        vrEnsureElementTable();
        vrInstallCoreServices();
    }
    void TearDown() override
    {
        // Runs after a failed assertion too, so one test cannot leave altered settings to the
        // next.
        vrGlob().m_normalize = m_savedNormalize;
        vrGlob().m_activeNormalizationRules = m_savedRules;
    }

    // Saved by member initializers, thus before SetUp runs and before installing the services
    // could alter the settings.
    bool m_savedNormalize = vrGlob().m_normalize;
    vrSet m_savedRules = vrGlob().m_activeNormalizationRules;
};

// ---- Shared steps ----

TEST_F(NormPass, SetOrderRaisesOverridesExceptSingleToDative)
{
    // The single bond joins atoms 0 and 1. The two overrides start out different, so that the
    // checks can tell the ends apart.
    auto mol = Read("CN");
    mol->GetAtom(0)->SetValenceOverride(5);
    mol->GetAtom(1)->SetValenceOverride(4);
    SetOrder(*mol, 0, vrBondCodes::Dative);
    EXPECT_EQ(5, mol->GetAtom(0)->GetValenceOverride());
    EXPECT_EQ(4, mol->GetAtom(1)->GetValenceOverride());
    // Set directly and not through SetOrder, so the overrides stay at 5 and 4. The following step
    // from double to single lowers the order by one, and the override at either end rises by one,
    // to 6 and 5.
    mol->GetBond(0)->SetCode(vrBondCodes::Double);
    SetOrder(*mol, 0, vrBondCodes::Single);
    EXPECT_EQ(6, mol->GetAtom(0)->GetValenceOverride());
    EXPECT_EQ(5, mol->GetAtom(1)->GetValenceOverride());
    // A "changed" reaction-centre mark goes with the change.
    mol->GetBond(0)->SetRxnCenter(vrRxnCenter::Changed);
    SetOrder(*mol, 0, vrBondCodes::Double);
    EXPECT_EQ(vrRxnCenter::NoMark, mol->GetBond(0)->GetRxnCenter());
}

TEST_F(NormPass, SetOrderClearsChangedMarkOfMappedPartnerBond)
{
    // The reaction takes over both released molecules. The raw pointers are used only for lookups
    // and are valid as long as rxn lives.
    vrReaction rxn;
    vrMolecule* left =
        rxn.AddComponentUsingComponentMask(Read("CCO").release(), vrReaction::kReactantMask, kTakeOwnership);
    vrMolecule* right =
        rxn.AddComponentUsingComponentMask(Read("CC=O").release(), vrReaction::kProductMask, kTakeOwnership);
    ASSERT_TRUE(left && right);
    // Atoms are mapped index to index, so bond 1 on the left (atoms 1-2, C-O) has bond 1 on the
    // right (C=O) as its partner, and the two C-C bonds are partners of each other.
    for (int a = 0; a < 3; ++a)
        rxn.AddAtomMapping(vrComponentAtom{left, a}, vrComponentAtom{right, a});
    left->GetBond(1)->SetRxnCenter(vrRxnCenter::Changed);
    right->GetBond(1)->SetRxnCenter(vrRxnCenter::Changed);
    right->GetBond(0)->SetRxnCenter(vrRxnCenter::Changed);  // not the partner of the changed bond
    // Only the left molecule is passed in. The partner bond is reached through the mapping of both
    // its end atoms, which is why the mark on the right-hand C-C bond must survive.
    SetOrder(*left, 1, vrBondCodes::Double);
    EXPECT_EQ(vrRxnCenter::NoMark, left->GetBond(1)->GetRxnCenter());
    EXPECT_EQ(vrRxnCenter::NoMark, right->GetBond(1)->GetRxnCenter());
    EXPECT_EQ(vrRxnCenter::Changed, right->GetBond(0)->GetRxnCenter());
}

TEST_F(NormPass, CanChangeChargeOrSBO)
{
    auto mol = Read("CN.[NH4+].C");
    // Atom 3 is the lone carbon of the last fragment. Turned into a generic atom, it has no
    // valence table entry to judge a change by.
    mol->GetAtom(3)->SetElement(vrGenericTypes::AnyNonH);
    mol->Modified();
    // The two numbers are the changes in charge and in the sum of bond orders. With both zero the
    // answer is yes before a table entry is needed.
    EXPECT_TRUE(CanChangeChargeOrSBO(*mol, 3, 0, 0, true));  // nothing asked, even of a generic atom
    EXPECT_FALSE(CanChangeChargeOrSBO(*mol, 3, -1, 0, false));  // no table entry
    EXPECT_FALSE(CanChangeChargeOrSBO(*mol, 1, -1, 0, true));  // the amine's two hydrogens would change
    // Neutral nitrogen has valence 3 with one bond, leaving two hydrogens. At charge +1 it has
    // valence 4 with two bonds, again leaving two, so the change is allowed.
    EXPECT_TRUE(CanChangeChargeOrSBO(*mol, 1, 1, 1, true));  // N+ with one more bond keeps them
    // The opposite direction balances in the same way: valence 2 at charge -1, less no bonds, is
    // two hydrogens as before.
    EXPECT_TRUE(CanChangeChargeOrSBO(*mol, 1, -1, -1, false));
    EXPECT_FALSE(CanChangeChargeOrSBO(*mol, 2, -1, 0, true));  // ammonium cannot just lose its charge
}

TEST_F(NormPass, ValenceMattersByIsoelectronicElement)
{
    EXPECT_FALSE(ValenceMatters(26, 0));  // transition metals never
    // The arguments are atomic number and charge. Nitrogen at +1 has 7 - 1 = 6 electrons, as
    // carbon has, and chlorine at -1 has 17 + 1 = 18, as argon has.
    EXPECT_TRUE(ValenceMatters(7, 1));
    EXPECT_TRUE(ValenceMatters(17, -1));
    EXPECT_FALSE(ValenceMatters(31, 2));  // gallium(2+) is isoelectronic with zinc
}

TEST_F(NormPass, ConsumeHydrogen)
{
    auto mol = Read("[2H]C");
    mol->Modified();
    // The set must be as long as the atom count. It receives hydrogen atoms that the step will not
    // delete and that the caller has to move.
    vrSet transfer(mol->GetNA());
    // The carbon's implicit hydrogens go first.
    EXPECT_TRUE(ConsumeOrTransferHydrogenOnAtom(*mol, 0, 1, &transfer));
    // An oxygen whose only hydrogen is a deuterium atom: nothing removed, the deuterium named.
    auto od = Read("[2H]OC");
    vrSet out(od->GetNA());
    // False means that no hydrogen was consumed. The set then names atom 0, the deuterium, which
    // carries isotope information and so must be moved by the caller instead of being dropped.
    EXPECT_FALSE(ConsumeOrTransferHydrogenOnAtom(*od, 0, 1, &out));
    EXPECT_EQ("0", out.SetToText());
    EXPECT_EQ(3, od->GetNA());
    // A plain hydrogen atom is deleted and its slot left for the caller's compression.
    auto oh = MolFromLine("[OH]C");
    oh->GetAtom(0)->SetValenceOverride(0);
    oh->Modified();
    // Taken before the call, because the count is compared again after the deletion.
    const int n = oh->GetNA();
    vrSet none(n);
    EXPECT_TRUE(ConsumeOrTransferHydrogenOnAtom(*oh, 0, 0, &none));
    // GetNA counts slots, so it still gives n although slot 1 is now null. The indexes of the
    // later atoms hold until the molecule is compressed, and code in between must expect null
    // atoms.
    EXPECT_EQ(n, oh->GetNA());
    EXPECT_EQ(nullptr, oh->GetAtom(1));
}

TEST_F(NormPass, MostElectronegativeFrom)
{
    // Atoms 0, 1 and 3 are carbons, 2 is the oxygen and 4 the generic atom. The sets below have
    // length 5 to match.
    Case c("CCOC.[*]", {});
    Normalizer n(c.info);
    // An empty set gives -1, so a caller has to test the result before using it as an atom index.
    EXPECT_EQ(-1, n.MostElectronegativeFrom(vrSet(5)));
    EXPECT_EQ(3, n.MostElectronegativeFrom(MakeSet(5, {3})));
    EXPECT_EQ(0, n.MostElectronegativeFrom(MakeSet(5, {0, 1})));  // equal: the lower index
    EXPECT_EQ(2, n.MostElectronegativeFrom(MakeSet(5, {0, 2, 3})));
    EXPECT_EQ(1, n.MostElectronegativeFrom(MakeSet(5, {1, 4})));  // a generic atom counts as carbon
}

TEST_F(NormPass, HalideAndCationCharges)
{
    {
        // Cl- on a neutral iodine: chlorine is the more electronegative, the charge stays.
        Case c("I[Cl-]", {36});
        // The flag chooses the early form, logged as rule 36, or the late form, logged as rule 55.
        // The active rule must be the one that belongs to the form being run.
        EXPECT_FALSE(c.Pass([](Normalizer& n) { return n.DoXMinusToX(false); }));
    }
    {
        // Iron can take the charge where iodine could not: atom 0 goes from 0 to -1 and atom 1
        // from -1 to 0, so the total stays -1. The logged text names both atoms.
        Case c("[Fe][Cl-]", {36});
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.DoXMinusToX(false); }));
        EXPECT_EQ(-1, c.Q(0));
        EXPECT_EQ(0, c.Q(1));
        EXPECT_EQ(std::vector<std::string>{"#Moved negative charge on halogens 0,1 to adjacent metal"}, c.Texts());
        EXPECT_EQ(std::vector<int>{36}, c.RulesLogged());
    }
    {
        Case c("[Fe][Cl-]", {55});
        // Same structure, but with the late flag, so that the change is logged under 55.
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.DoXMinusToX(true); }));
        EXPECT_EQ(std::vector<int>{55}, c.RulesLogged());
    }
    {
        // A magnesium cation is never a candidate; Na+ on a metal that can take the charge moves.
        Case mg("[Mg+]Cl", {37});
        EXPECT_FALSE(mg.Pass([](Normalizer& n) { return n.DoXPlusToX(false); }));
        // The total charge is kept here too: sodium goes from +1 to 0 and iron from 0 to +1.
        Case na("[Na+][Fe]", {37});
        EXPECT_TRUE(na.Pass([](Normalizer& n) { return n.DoXPlusToX(false); }));
        EXPECT_EQ(0, na.Q(0));
        EXPECT_EQ(1, na.Q(1));
    }
}

TEST_F(NormPass, NeutralDiazoAndIsonitrile)
{
    {
        // The brackets leave the terminal nitrogen, atom 4, without hydrogens, which is what the
        // early form asks for. Nitrogen 3 gets +1 and nitrogen 4 gets -1, so the molecule stays
        // neutral.
        Case c("CC(C)=N=[N]", {25});
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.DoNeutralDiazo(false); }));
        EXPECT_EQ(1, c.Q(3));
        EXPECT_EQ(-1, c.Q(4));
        EXPECT_EQ(std::vector<std::string>{"#Supplied charges to diazo with neutral atoms 3 and 4."}, c.Texts());
    }
    {
        // With a hydrogen on the terminal nitrogen only the late form charges it.
        Case early("CC(C)=N=N", {25});
        EXPECT_FALSE(early.Pass([](Normalizer& n) { return n.DoNeutralDiazo(false); }));
        Case late("CC(C)=N=N", {52});
        EXPECT_TRUE(late.Pass([](Normalizer& n) { return n.DoNeutralDiazo(true); }));
        EXPECT_EQ(std::vector<int>{52}, late.RulesLogged());
    }
    {
        // The same structure straddles the version limit of this rule: a request at version 33
        // leaves it alone, one at 34 charges it.
        Case old("CN#[C]", {26}, 33);
        EXPECT_FALSE(old.Pass([](Normalizer& n) { return n.DoIsonitrile(false); }));
        Case c("CN#[C]", {26}, 34);
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.DoIsonitrile(false); }));
        EXPECT_EQ(1, c.Q(1));
        EXPECT_EQ(-1, c.Q(2));
        EXPECT_EQ(std::vector<std::string>{"#Supplied charges to isonitrile with neutral atoms 1 (N) and 2 (C)"},
                  c.Texts());
    }
}

TEST_F(NormPass, DekekAndEither)
{
    {
        Case c(MolFromLine("c1ccccc1"), {22});
        // Starts as the opposite of the expected result, so the check below fails if Dekek does
        // not write the flag. The five-ring case does the same the other way round.
        bool unsolved = true;
        EXPECT_TRUE(c.Pass([&](Normalizer& n) { return n.Dekek(true, unsolved); }));
        EXPECT_FALSE(unsolved);
        EXPECT_EQ(std::vector<std::string>{"#Converted delocalized bonds 0-5 to fixed."}, c.Texts());
    }
    {
        // Five delocalized carbons have no Kekule structure.
        Case c(MolFromLine("c1cccc1"), {22});
        // Each ring carbon would need exactly one double bond, which pairs the atoms two by two,
        // and five atoms cannot be paired. The step then reports no change, sets the flag and logs
        // nothing.
        bool unsolved = false;
        EXPECT_FALSE(c.Pass([&](Normalizer& n) { return n.Dekek(true, unsolved); }));
        EXPECT_TRUE(unsolved);
        EXPECT_TRUE(c.Texts().empty());
    }
    {
        Case c("CC", {12});
        // The step takes the bonds to look at and the rule number to log under. Bond 0 has no mark
        // yet, so the first call changes nothing; after the mark is set, the same call removes it.
        EXPECT_FALSE(c.Pass([](Normalizer& n) { return n.Do_StripEither(MakeSet(1, {0}), 12); }));
        c.mol->GetBond(0)->SetGStereo(vrGStereo::Either);
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.Do_StripEither(MakeSet(1, {0}), 12); }));
        EXPECT_EQ(std::vector<std::string>{"#Removed inconsequential \"either\" bond marking from single bond 0."},
                  c.Texts());
    }
}

// ---- Tidy and properties ----

TEST_F(NormPass, TidyEmptyRGroupTableIsNoChange)
{
    Case c("CC", {1});
    // Asking for the table creates an empty one. The check afterwards uses PeekRGroupTable, since
    // it only looks and does not create the table again.
    c.mol->GetRGroupTable();
    EXPECT_TRUE(c.Normalize());
    EXPECT_EQ(nullptr, c.mol->PeekRGroupTable());
    EXPECT_EQ(std::vector<std::string>{"#Removed empty R-group table"}, c.Texts());
    // The removal is logged but does not count as a change to the molecule, so the log and
    // m_bChanged can disagree and must be checked separately.
    EXPECT_FALSE(c.info.m_bChanged);
}

TEST_F(NormPass, TidyTextAtomAtOldVersionStops)
{
    // Rule 3 removes the text atom, and at version 20 the work ends there. The label "C" on atom 0
    // is one that rule 13 would clear, so its survival shows that the rule was not reached.
    Case c("CC.C", {3, 13}, 20);
    c.mol->GetAtom(2)->SetElement(vrGenericTypes::Text);
    c.mol->GetAtom(0)->SetLabel("C");
    c.mol->Modified();
    EXPECT_TRUE(c.Normalize());
    EXPECT_EQ(2, c.mol->GetNA());
    EXPECT_EQ(std::vector<std::string>{"#Removed 'text' atom 2"}, c.Texts());
    EXPECT_EQ("C", c.mol->GetAtom(0)->GetLabel());  // rule 13 is past the old version's end
}

TEST_F(NormPass, TidyIsotopeWords)
{
    // The isotope word holds the abundance in its upper 16 bits and the mass number in the lower
    // 16.
    struct Row {
        int abundance, mass;
        bool query;
        uint32_t expected;
    };
    // Abundance 2 with mass 13 is reduced to the plain mass 13, but with mass 0 it stays 0x20000.
    // Abundance 5 with mass 13 is reduced to 13 in an ordinary molecule and kept in a query, as 5
    // << 16 | 13 = 0x5000D. Abundance 3 is kept with its mass.
    for (const Row& r : {Row{1, 0, false, 0}, Row{2, 13, false, 13}, Row{2, 0, false, 0x20000}, Row{5, 13, false, 13},
                         Row{5, 13, true, 0x5000D}, Row{3, 13, false, 0x3000D}}) {
        Case c("C", {6});
        c.mol->GetAtom(0)->SetIsotope(static_cast<uint32_t>(r.abundance) << 16 | static_cast<uint32_t>(r.mass));
        if (r.query)
            c.mol->GetFlags().Set(vrMolFlags::InUseAsQuery);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(r.expected, c.mol->GetAtom(0)->GetIsotope()) << r.abundance << "," << r.mass;
    }
}

TEST_F(NormPass, TidyLabelsListsAndEnhancedStereo)
{
    {
        Case c("CCCCC", {7});
        // The set given to SetFlexType is indexed by atomic number, so length 8 is just enough to
        // hold nitrogen, 7.
        vrQueryAtom* q = c.mol->ConvertToQueryAtom(4);
        q->SetElement(vrGenericTypes::List);
        q->SetFlexType(MakeSet(8, {7}));
        q->SetLabel("[N]");
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        // The atom is fetched afresh and not read through q, because the rule turns the query atom
        // into a regular one and q may no longer point to it. The label "[N]" goes together with
        // the list.
        EXPECT_EQ(7, c.mol->GetAtom(4)->GetElement());
        EXPECT_EQ("", c.mol->GetAtom(4)->GetLabel());
        EXPECT_EQ(std::vector<std::string>{"#Converted anonymous element list with one member to regular substituent "
                                           "(atom 4)"},
                  c.Texts());
    }
    {
        // Only a label that merely repeats what the atom already is gets cleared: "C" on a plain
        // carbon goes, while "CH3" stays.
        Case c("CC", {13});
        c.mol->GetAtom(0)->SetLabel("C");
        c.mol->GetAtom(1)->SetLabel("CH3");
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ("", c.mol->GetAtom(0)->GetLabel());
        EXPECT_EQ("CH3", c.mol->GetAtom(1)->GetLabel());
        EXPECT_EQ(std::vector<std::string>{"#Cleared unnecessary atom label \"C\" from atom #0"}, c.Texts());
    }
    {
        // An "Absolute" mark on an atom that is no stereocentre says nothing either way.
        Case c("CC(O)N", {14});
        c.mol->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::Absolute);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(vrEnhancedStereo::Unspecified, c.mol->GetAtom(1)->GetEnhancedStereoType());
        ASSERT_EQ(1u, c.Texts().size());
        EXPECT_EQ("#Cleared impossible Enhanced Stereochemistry from atom #1 without specified stereochemistry",
                  c.Texts()[0]);
    }
    for (bool unmarkedAreAnd : {false, true}) {
        // At a specified centre "Absolute" is redundant unless unmarked centres count as "And".
        const bool saved = vrGlob().m_relativeStereoAndTidy;
        vrGlob().m_relativeStereoAndTidy = unmarkedAreAnd;  // new molecules take the option from it
        Case c("C[C@H](O)N", {14});
        // Put back at once, since TearDown does not restore this option. The molecule has already
        // taken its value.
        vrGlob().m_relativeStereoAndTidy = saved;
        c.mol->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::Absolute);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(unmarkedAreAnd ? vrEnhancedStereo::Absolute : vrEnhancedStereo::Unspecified,
                  c.mol->GetAtom(1)->GetEnhancedStereoType());
        const std::vector<std::string> expected{"#Cleared redundant 'Absolute' Enhanced Stereochemistry from atom #1"};
        EXPECT_EQ(unmarkedAreAnd ? std::vector<std::string>{} : expected, c.Texts());
    }
}

TEST_F(NormPass, TidyZeroCountDiscardsFragment)
{
    Case c("CCCCC.CCC", {16});
    auto* p = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    // Atoms 5-7 are the second fragment and bonds 4 and 5 are the ones inside it. The sets are as
    // long as the whole molecule's 8 atoms and 6 bonds.
    p->SetAtoms(MakeSet(8, {5, 6, 7}));
    p->SetBonds(MakeSet(6, {4, 5}));
    // A count of zero says that none of the fragment is present, so its atoms are deleted and the
    // first five are left.
    p->SetCount(0.0);
    c.mol->AddProperty(p);
    c.mol->Modified();
    EXPECT_TRUE(c.Normalize());
    EXPECT_EQ(5, c.mol->GetNA());
    EXPECT_EQ(std::vector<std::string>{"#Discarded atoms 5-7 in fragments with stoichiometries of zero"}, c.Texts());
}

TEST_F(NormPass, TidyLayoutRuleIdleWithoutHook)
{
    // The result below depends on no layout hook being installed, so the test stops here if there
    // is one.
    ASSERT_EQ(nullptr, vrVarnesse::pSdg);
    Case c("CC", {4});
    // Two atoms on one spot give rule 4 a reason to act. Without the hook it still succeeds, and
    // reports neither a change nor a cleanup.
    c.mol->GetAtom(1)->SetPos(c.mol->GetAtom(0)->GetPos());
    EXPECT_TRUE(c.Normalize());
    EXPECT_FALSE(c.info.m_bChanged);
    EXPECT_FALSE(c.info.m_bLayoutCleanedUp);
}

// Builds a counted property over the given atoms and the bonds joining them. The set length and
// the bonds come from the molecule as it is now, so call it after the atoms are settled. Nothing
// here frees the result: callers hand it on to AddProperty or AddNested.
vrMoleculeProperty* Group(vrMolecule& mol, std::initializer_list<int> atoms, double count, int type = 16)
{
    auto* p = new vrMoleculeProperty(static_cast<vrMoleculeProperty::PropertyType>(type));
    p->SetAtoms(MakeSet(mol.GetNA(), atoms));
    p->SetBonds(mol.GetAdjInfo()->JoiningBonds(p->GetAtoms()));
    p->SetCount(count);
    return p;
}

// Properties are added after the molecule was read: its derived data must learn of them.
void Attach(vrMolecule& mol, vrMoleculeProperty* p)
{
    mol.AddProperty(p);
    mol.Modified();
}

TEST_F(NormPass, PropertyTidying)
{
    {
        // A count of 1 gives way to its nested property.
        Case c("CCC", {15});
        // Outer and nested property cover the same three atoms. A count of 1 says nothing, so the
        // outer one is dropped and the nested one, of type 4, moves up into the molecule's own
        // list.
        vrMoleculeProperty* outer = Group(*c.mol, {0, 1, 2}, 1.0);
        outer->AddNested(Group(*c.mol, {0, 1, 2}, 2.0, 4));
        Attach(*c.mol, outer);
        EXPECT_TRUE(c.Normalize());
        ASSERT_EQ(1u, c.mol->GetProperties().size());
        EXPECT_EQ(4, c.mol->GetProperties()[0]->GetType());
        EXPECT_EQ(std::vector<int>{15}, c.RulesLogged());
    }
    {
        Case c("CCC", {17});
        // Two counts on exactly the same atoms multiply into one property: 2 x 3 = 6.
        Attach(*c.mol, Group(*c.mol, {0, 1, 2}, 2.0));
        Attach(*c.mol, Group(*c.mol, {0, 1, 2}, 3.0));
        EXPECT_TRUE(c.Normalize());
        ASSERT_EQ(1u, c.mol->GetProperties().size());
        EXPECT_EQ(6.0, c.mol->GetProperties()[0]->GetCount());
        EXPECT_EQ(std::vector<int>{15}, c.RulesLogged());
    }
    {
        // Overlapping groups: the inner one takes the product.
        Case c("CCCCCC", {17});
        // The outer group is cut down to atoms 0-2 and keeps its count of 2. Atoms 3-5 were inside
        // both groups, so their count becomes 2 x 3 = 6. Afterwards the two groups no longer
        // overlap, and the amounts are what they were.
        Attach(*c.mol, Group(*c.mol, {0, 1, 2, 3, 4, 5}, 2.0));
        Attach(*c.mol, Group(*c.mol, {3, 4, 5}, 3.0));
        EXPECT_TRUE(c.Normalize());
        ASSERT_EQ(2u, c.mol->GetProperties().size());
        EXPECT_EQ("0-2", c.mol->GetProperties()[0]->GetAtoms().SetToText());
        EXPECT_EQ(2.0, c.mol->GetProperties()[0]->GetCount());
        EXPECT_EQ("3-5", c.mol->GetProperties()[1]->GetAtoms().SetToText());
        EXPECT_EQ(6.0, c.mol->GetProperties()[1]->GetCount());
    }
    {
        Case c("CCC", {18});
        // The property names only the middle atom. Rule 18 widens it to the whole connected chain,
        // atoms 0-2 with bonds 0 and 1.
        Attach(*c.mol, Group(*c.mol, {1}, 2.0, 4));
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ("0-2", c.mol->GetProperties()[0]->GetAtoms().SetToText());
        EXPECT_EQ("0,1", c.mol->GetProperties()[0]->GetBonds().SetToText());
    }
    {
        Case c("CCC", {19, 20});
        // The property has no type and no atoms. Both rules are active, but the one line logged
        // belongs to rule 19.
        c.mol->AddProperty(new vrMoleculeProperty(vrMoleculeProperty::kUnspecified));
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.mol->GetProperties().empty());
        EXPECT_EQ(std::vector<int>{19}, c.RulesLogged());
    }
}

// ---- Early repair and salts ----

TEST_F(NormPass, EarlyRepairOfNeutralTetravalentNitrogen)
{
    {
        // Nitrogen 0 is neutral with four single bonds. Giving it +1 and oxygen 1 a charge of -1
        // explains the fourth bond and leaves the total at 0.
        Case c("[N](O)(C)(C)C", {50});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(1, c.Q(0));
        EXPECT_EQ(-1, c.Q(1));
        EXPECT_EQ(std::vector<std::string>{"#Converted N-O (atoms 0-1) to trivalent zwitterion."}, c.Texts());
    }
    {
        Case c("[N](O)(C)(C)C", {50});
        // The same N-O bond drawn as dative: the rule makes it single as well as placing the
        // charges, since the arrow and the charge pair would say the same thing twice.
        c.mol->GetBond(0)->SetCode(vrBondCodes::Dative);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(vrBondCodes::Single, c.Code(0, 1));
        EXPECT_EQ(1, c.Q(0));
    }
    // Neither input may be touched: the first has two oxygens on the nitrogen, the second a
    // nitrogen whose valence is set by an override.
    for (const char* unchanged : {"[N](O)(O)(C)C", "CN(C)(C)O"}) {
        Case c(unchanged, {50});
        if (std::string(unchanged) == "CN(C)(C)O")  // one implicit hydrogen: the valence allows five
            c.mol->GetAtom(1)->SetValenceOverride(6);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.Texts().empty()) << unchanged;
    }
}

TEST_F(NormPass, SaltsCleaved)
{
    struct Row {
        const char* smiles;
        std::vector<std::string> texts;
        std::vector<int> charges;  // per atom afterwards
        int bonds;
    };
    // In the cleaved rows the metal gains +1 and its partner -1, so the total charge is kept and
    // one bond is lost. Chloromethylmagnesium loses only the bond to chlorine and keeps the one to
    // carbon. The lithium-carbon bond, the manganese-oxygen bonds and the titanium-chlorine bond
    // stay as they are.
    const Row rows[] = {
        {"[Na]OC", {"#Cleaved bond from (Na) atom 0 to (O) atom 1"}, {1, -1, 0}, 1},
        {"[Na]Cl", {"#Cleaved bond from (Na) atom 0 to (Cl) atom 1"}, {1, -1}, 0},
        {"[Li]C", {}, {0, 0}, 1},
        {"Cl[Mg]C", {"#Cleaved bond from (Mg) atom 1 to (Cl) atom 0"}, {-1, 1, 0}, 1},
        {"[O-][Mn](=O)(=O)=O", {}, {-1, 0, 0, 0, 0}, 4},
        {"C[Ti](C)(C)Cl", {}, {0, 0, 0, 0, 0}, 4},
    };
    for (const Row& r : rows) {
        Case c(r.smiles, {45});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(r.texts, c.Texts()) << r.smiles;
        std::vector<int> charges;
        for (int a = 0; a < c.mol->GetNA(); ++a)
            charges.push_back(c.Q(a));
        EXPECT_EQ(r.charges, charges) << r.smiles;
        EXPECT_EQ(r.bonds, c.mol->GetNB()) << r.smiles;
    }
}

TEST_F(NormPass, SaltsHydridesAndCarbonyls)
{
    {
        // NaH: a hydride ion and a sodium cation, no line of its own, yet a change.
        Case c(MolFromLine("[Na][H]"), {45});
        Normalizer n(c.info);
        // Called directly, since its return value is what reports the change when no line is
        // logged.
        EXPECT_TRUE(n.Normalize_CleaveIntoSalts());
        EXPECT_EQ(0, c.mol->GetNB());
        EXPECT_EQ(1, c.Q(0));
        EXPECT_EQ(-1, c.Q(1));
        EXPECT_TRUE(c.Texts().empty());
    }
    {
        Case c("[Ni](C#O)(C#O)(C#O)C#O", {46});
        EXPECT_TRUE(c.Normalize());
        // Eight bonds less the four from nickel leaves the four C#O bonds. Carbons have the odd
        // indexes 1-7 and each oxygen follows its carbon, so the loop steps by two and checks -1
        // on the carbon and +1 on the oxygen.
        EXPECT_EQ(0, c.mol->GetNB() - 4);
        for (int a = 1; a < 9; a += 2) {
            EXPECT_EQ(-1, c.Q(a));
            EXPECT_EQ(1, c.Q(a + 1));
        }
        EXPECT_EQ(std::vector<std::string>{"#Cleaved bonds 0,2,4,6 from metals to carbonyl carbons 1,3,5,7"},
                  c.Texts());
    }
    {
        // A carbonyl carbon that bears a hydrogen is no terminal carbonyl.
        Case c("[Ni][CH]=O", {46});
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.Texts().empty());
    }
    {
        // The merge step has no pair it may join.
        Case c("[Na+].[CH3-]", {47});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.mol->GetNB());
        EXPECT_FALSE(c.info.m_bChanged);
    }
}

// ---- Metal systems ----

TEST_F(NormPass, MetalBondedPiSystems)
{
    // Ferrocene drawn with ten iron-carbon bonds.
    const std::string ferrocene = "[Fe]123456789%10.C1%11=C2C3=C4[CH-]5%11.C6%11=C7C8=C9[CH-]%10%11";
    {
        // Iron, atom 0, opens ring closures 1 to 10. Closures 1-5 end on atoms 1-5 and 6-10 on
        // atoms 6-10, which gives the ten iron-carbon bonds. Closure %11 closes the first
        // five-ring and is then used again for the second.
        Case c(ferrocene, {31});
        Normalizer n(c.info);
        // Run by hand here because the test looks at the systems found. The same Normalizer then
        // converts them one at a time: two are found, but a single call logs only the one on atoms
        // 1-5.
        n.PerceiveNascentDelreps();
        ASSERT_EQ(2u, n.m_nascentDelreps.size());
        EXPECT_EQ(0, n.m_nascentDelreps[0].m_nMetal);
        EXPECT_EQ("1-5", n.m_nascentDelreps[0].m_asAtoms.SetToText());
        EXPECT_EQ(31, n.m_nascentDelreps[0].m_rule);
        EXPECT_EQ("6-10", n.m_nascentDelreps[1].m_asAtoms.SetToText());
        EXPECT_TRUE(n.DoSigmaToMuUnsaturated(true));
        EXPECT_EQ(std::vector<std::string>{"#Created bonding from metal atom 0 to PI bond system (atoms 1-5)"},
                  c.Texts());
    }
    {
        // Iron is bonded only to ring atoms 1 and 6, yet the system found covers all six atoms of
        // the aromatic ring.
        Case c("[Fe]12.c13ccccc23", {31});
        Normalizer n(c.info);
        n.PerceiveNascentDelreps();
        ASSERT_EQ(1u, n.m_nascentDelreps.size());
        EXPECT_EQ("1-6", n.m_nascentDelreps[0].m_asAtoms.SetToText());
    }
    {
        Case c("[Fe]123.C1C2C3", {33});
        // The SMILES gives three carbons in a chain, each bonded to iron. This bond closes them
        // into a ring that has only single bonds, a case which belongs to rule 33 and not 31.
        c.mol->AddBond(vrMolecule::MakeBond(1, 3, vrBondCodes::Single));
        c.mol->Modified();
        Normalizer n(c.info);
        n.PerceiveNascentDelreps();
        ASSERT_EQ(1u, n.m_nascentDelreps.size());
        EXPECT_EQ(33, n.m_nascentDelreps[0].m_rule);
    }
    {
        // An all-single-bonded oxygen cannot join a delocalized system when checked.
        Case c("[Fe]123.C1=C2O3", {31});
        // A refused system must leave no half-made edits behind, so the whole structure is
        // compared with its text from before the call.
        const std::string before = Smiles(*c.mol);
        EXPECT_FALSE(c.Pass([](Normalizer& n) { return n.CreateDelrep(0, MakeSet(4, {1, 2, 3}), false); }));
        EXPECT_EQ(before, Smiles(*c.mol));
    }
    {
        // A triple bond in the system keeps its code; the others become delocalized.
        Case c("[Fe]123.C1=C2C#C3", {31});
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.CreateDelrep(0, MakeSet(5, {1, 2, 3, 4}), true); }));
        EXPECT_EQ(vrBondCodes::Deloc, c.Code(1, 2));
        EXPECT_EQ(vrBondCodes::Triple, c.Code(3, 4));
        // The system becomes an atom of its own, appended as atom 5. Iron is now bonded to that
        // atom, and its former bond to carbon 1 is gone.
        EXPECT_EQ(vrGenericTypes::DelocalizedSystem, c.mol->GetAtom(5)->GetElement());
        EXPECT_NE(-1, vrFindBond(*c.mol, 0, 5));
        EXPECT_EQ(-1, vrFindBond(*c.mol, 0, 1));
    }
}

// ---- Functional groups ----

TEST_F(NormPass, FunctionalGroupRepairs)
{
    struct Row {
        const char* smiles;
        std::vector<int> rules;
        const char* expected;
        std::vector<std::string> texts;
    };
    // The same diazo input appears twice: rule 23 moves its charge, while rule 27 leaves it alone.
    const Row rows[] = {
        {"CN(=O)=O", {28}, "C[N+](=O)[O-]", {"#Converted pentavalent nitrogen 1 to trivalent zwitterion."}},
        {"C=N#N", {24}, "C=[N+]=[N-]", {"#Created diazo zwitterion (atom 1)"}},
        {"C[CH-][N+]#N", {23}, "CC=[N+]=[N-]", {"#Moved charge within diazo atom 3"}},
        {"C[CH-][N+]#N", {27}, "C[CH-][N+]#N", {}},
        {"[CH2+]N(C)C", {44}, "C=[N+](C)C", {"#Converted R2C(+)-NR2 to R2C=N(+)R2 (0-1)"}},
    };
    for (const Row& r : rows) {
        Case c(r.smiles, {});
        // The row's rules are in a vector, which cannot be passed as the initializer list that
        // Case takes, so the set is filled here.
        vrSet rules(kvrNormRuleCount);
        for (int rule : r.rules)
            rules.SetMem(rule);
        c.info.SetActiveRules(rules);
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(Canon(r.expected), Smiles(*c.mol)) << r.smiles;
        EXPECT_EQ(r.texts, c.Texts()) << r.smiles;
    }
}

TEST_F(NormPass, FunctionalGroupSteps)
{
    {
        // Two pentavalent nitrogens take two cycles, one each.
        Case c("O=N(=O)CCN(=O)=O", {28});
        // One call repairs one nitrogen and returns, leaving the rest to the next cycle. The
        // driver then repeats until nothing changes, and its line is added to the one already
        // logged, which makes two.
        EXPECT_TRUE(c.Pass([](Normalizer& n) { return n.Normalize_FunctionalGroups(); }));
        EXPECT_EQ(1u, c.Texts().size());
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(2u, c.Texts().size()) << ::testing::PrintToString(c.Texts());
    }
    {
        // The two double bonds become a single and a triple: the orders still add up to 4 around
        // the carbon, and no charge is moved.
        Case c("[Fe]=C=O", {43});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(vrBondCodes::Single, c.Code(0, 1));
        EXPECT_EQ(vrBondCodes::Triple, c.Code(1, 2));
        EXPECT_EQ(std::vector<std::string>{"#Converted M--C==O bonds 0,1 to M--C##O."}, c.Texts());
    }
    {
        // Explicit hydrogens go only from a flat drawing.
        Case flat(MolFromLine("[CH3]C"), {39});
        EXPECT_TRUE(flat.Normalize());
        EXPECT_EQ(2, flat.mol->GetNA());
        Case raised(MolFromLine("[CH3]C"), {39});
        // GetPos gives access to the stored position, so this lifts one atom out of the plane in
        // place. All five atoms then stay, two carbons and three hydrogens, where the flat drawing
        // ends with two.
        raised.mol->GetAtom(0)->GetPos().z = 0.5;
        raised.mol->Modified();
        EXPECT_TRUE(raised.Normalize());
        EXPECT_EQ(5, raised.mol->GetNA());
    }
    {
        // N(+)-M(-) on a single bond becomes N->M with both neutral.
        Case c("C[N+](C)(C)[Fe-]", {38});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(1));
        EXPECT_EQ(0, c.Q(4));
        const vrBond* b = c.mol->GetBond(vrFindBond(*c.mol, 1, 4));
        EXPECT_EQ(vrBondCodes::Dative, b->GetCode());
        // A dative bond runs from its first atom, the donor, to its second. Nitrogen, atom 1,
        // therefore has to come first.
        EXPECT_EQ(1, b->GetAtom1());
    }
}

TEST_F(NormPass, BondThatShouldBeDativeTurnsRoundWithItsMark)
{
    // Bond 0 is drawn from iron to nitrogen, against the direction a dative bond needs, so its two
    // ends have to be exchanged.
    Case c("[Fe][N](C)(C)C", {40});
    c.mol->GetBond(0)->SetGStereo(vrGStereo::Up);
    c.mol->Modified();
    EXPECT_TRUE(c.Normalize());
    const vrBond* b = c.mol->GetBond(0);
    EXPECT_EQ(vrBondCodes::Dative, b->GetCode());
    EXPECT_EQ(1, b->GetAtom1());
    EXPECT_EQ(0, b->GetAtom2());
    // A wedge is read from the bond's first atom. Exchanging the ends without turning Up into Down
    // would therefore state the opposite geometry.
    EXPECT_EQ(vrGStereo::Down, b->GetGStereo());
    EXPECT_EQ(std::vector<std::string>{"#Converted plain bond 0 to dative."}, c.Texts());
}

// ---- Late repair, protons, metals ----

TEST_F(NormPass, LateRepair)
{
    {
        Case c("[Fe]C#[O+]", {54});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(2));
        EXPECT_EQ(std::vector<std::string>{"#Removed plus charge from M--C##O(+) (atom affected: 2)."}, c.Texts());
    }
    // The first input has no metal on the carbonyl carbon. The second carries +2 on oxygen, and
    // the rule takes away a single plus charge only.
    for (const char* unchanged : {"CC#[O+]", "[Fe]C#[O+2]"}) {
        Case c(unchanged, {54});
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.Texts().empty()) << unchanged;
    }
    {
        Case c(MolFromLine("N([H])([H])([H])[H]"), {57});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(1, c.Q(0));
        EXPECT_EQ(std::vector<std::string>{"#Supplied plus charge for tetravalent nitrogen 0."}, c.Texts());
    }
    {
        Case c("C[N](C)(C)[Fe]", {57});
        // A dative bond does not count toward nitrogen's valence: three ordinary bonds remain, so
        // no plus charge is due.
        c.mol->GetBond(vrFindBond(*c.mol, 1, 4))->SetCode(vrBondCodes::Dative);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(1));
    }
    {
        // Only the late rules of the category are this pass's; rule 52 waits for its pass.
        Case c("CC(C)=N=N", {25});
        EXPECT_FALSE(c.Pass([](Normalizer& n) { return n.Normalize_Repair_Late(); }));
    }
}

TEST_F(NormPass, PhosphiteTautomer)
{
    {
        // Phosphorus 3 bears a hydroxyl oxygen, atom 4. Its hydrogen moves to phosphorus and the
        // P-O bond becomes double, so the formula stays the same.
        Case c("CCOP(O)OCC", {59});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(Canon("CCO[PH](=O)OCC"), Smiles(*c.mol));
        EXPECT_EQ(std::vector<std::string>{"#Changed P(OR)3 to RP(=O)(OR)2 on atom 3"}, c.Texts());
    }
    {
        // A deuterium atom moves to phosphorus.
        Case c("CCOP(O[2H])OCC", {59});
        EXPECT_TRUE(c.Normalize());
        // The P-O bond 3-4 is now double, and deuterium, atom 5, is bonded to phosphorus 3 instead
        // of oxygen 4. The atom itself is moved, so its isotope mass is not lost.
        EXPECT_EQ(vrBondCodes::Double, c.Code(3, 4));
        EXPECT_NE(-1, vrFindBond(*c.mol, 3, 5));
        EXPECT_EQ(-1, vrFindBond(*c.mol, 4, 5));
    }
    // The first has no hydroxyl group whose hydrogen could move, and the second has its P=O bond
    // already.
    for (const char* unchanged : {"COP(OC)OC", "COP(=O)(O)OC"}) {
        Case c(unchanged, {59});
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.Texts().empty()) << unchanged;
    }
}

TEST_F(NormPass, ProtonsAndMetals)
{
    {
        Case c("CC(=O)[O-]", {60});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(3));
        // The count is signed: +1 here for the proton added to acetate, and -1 below for the one
        // taken from ammonium. It lets a caller account for the difference in formula.
        EXPECT_EQ(1, c.info.m_nNetProtonsAdded);
        EXPECT_EQ(std::vector<std::string>{"#Added or removed proton to atom 3 to neutralize charge"}, c.Texts());
    }
    {
        Case c("[NH4+]", {60});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(Canon("N"), Smiles(*c.mol));
        EXPECT_EQ(-1, c.info.m_nNetProtonsAdded);
    }
    {
        // Explicit hydrogens deleted by the pass leave no empty slots, and the map says so.
        Case c(MolFromLine("[N+]([H])([H])([H])[H]"), {60});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(4, c.mol->GetNA());
        for (int a = 0; a < c.mol->GetNA(); ++a)
            EXPECT_NE(nullptr, c.mol->GetAtom(a));
        // The map is indexed by old atom and gives the new index, or -1 for a deleted atom.
        // Hydrogen 1 is gone, so old atoms 2, 3 and 4 are now 1, 2 and 3.
        EXPECT_EQ((std::vector<int>{0, -1, 1, 2, 3}), c.info.m_atomMap);
        EXPECT_EQ(0, c.Q(0));
    }
    // Left alone are a charge on carbon, a charge of -2, and a nitrogen cation that has no
    // hydrogen to give up.
    for (const char* unchanged : {"C[CH2-]", "[O-2]", "C[N+](C)(C)C"}) {
        Case c(unchanged, {60});
        EXPECT_TRUE(c.Normalize());
        EXPECT_TRUE(c.Texts().empty()) << unchanged;
    }
    {
        Case c("[Fe+3]", {61});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(0));
        // The charge is removed outright and not balanced elsewhere, so the amount, 3 here, is
        // recorded in the request.
        EXPECT_EQ(3, c.info.m_nMetalChargeRemoved);
    }
    {
        // A reduced metal gains no hydrogens.
        Case c("C[Mg+]", {61});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(0, c.Q(1));
        EXPECT_EQ(0, c.mol->GetValenceInfo()->NumImplicitHydrogens(1));
    }
}

// ---- Stoichiometry ----

TEST_F(NormPass, StoichiometryFolding)
{
    {
        // The two sodium ions are identical fragments: atom 1 is deleted and atom 0 gets a count
        // of 2, which takes the molecule from 7 atoms to 6.
        Case c("[Na+].[Na+].[O-]S(=O)(=O)[O-]", {63});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(6, c.mol->GetNA());
        EXPECT_EQ(std::vector<std::string>{"#Created stoichiometry removing duplicate atom 1"}, c.Texts());
        ASSERT_EQ(1u, c.mol->GetProperties().size());
        EXPECT_EQ(2.0, c.mol->GetProperties()[0]->GetCount());
        EXPECT_EQ("0", c.mol->GetProperties()[0]->GetAtoms().SetToText());
    }
    {
        // Ethanol and dimethyl ether have the same formula but different bonds, so they are not
        // duplicates.
        Case c("CCO.COC", {63});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(6, c.mol->GetNA());
    }
    {
        // Counted 2 and one more: 3.
        Case c("O.O", {63});
        // Water 0 already stands for two, so folding in the second water adds 1 to that count
        // instead of starting a new property.
        Attach(*c.mol, Group(*c.mol, {0}, 2.0));
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(1, c.mol->GetNA());
        EXPECT_EQ(3.0, c.mol->GetProperties()[0]->GetCount());
    }
    {
        Case query("O.O", {63});
        // One of the two oxygens is a query atom, so the fragments are not treated as equal and
        // both stay.
        query.mol->ConvertToQueryAtom(1);
        query.mol->Modified();
        EXPECT_TRUE(query.Normalize());
        EXPECT_EQ(2, query.mol->GetNA());
        Case kept("O.O", {63});
        // The request names atom 1 but not its twin, atom 0, and the two are then not folded
        // together.
        kept.info.m_asAtoms = MakeSet(2, {1});
        EXPECT_TRUE(kept.Normalize());
        EXPECT_EQ(2, kept.mol->GetNA());
    }
    {
        // With both rules only folding happens.
        Case c("O.O", {62, 63});
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(1, c.mol->GetNA());
    }
}

TEST_F(NormPass, StoichiometryExpansion)
{
    struct Row {
        double count;
        int atoms;
        double left;
    };
    // For a fragment of two atoms, 2.5 gives three copies: two whole ones and a last one that
    // keeps the count 0.5, so 6 atoms. A count of 2.0 gives two copies, 4 atoms, and the property
    // stays with a count of 1.
    for (const Row& r : {Row{2.5, 6, 0.5}, Row{2.0, 4, 1.0}}) {
        Case c("CO", {62});
        Attach(*c.mol, Group(*c.mol, {0, 1}, r.count));
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(r.atoms, c.mol->GetNA()) << r.count;
        ASSERT_EQ(1u, c.mol->GetProperties().size());
        EXPECT_EQ(r.left, c.mol->GetProperties()[0]->GetCount());
    }
    // A count whose copies would pass the repeat limit, or that is not finite, stays a count.
    for (double huge : {1e9, std::numeric_limits<double>::infinity()}) {
        Case c("CO", {62});
        Attach(*c.mol, Group(*c.mol, {0, 1}, huge));
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(2, c.mol->GetNA());
        EXPECT_EQ(huge, c.mol->GetProperties()[0]->GetCount());
        EXPECT_TRUE(c.Texts().empty());
    }
}

// ---- Cross-check and bad input ----

// What the reference toolkit's standardizer makes of the same inputs
// (tools/fixtures/make_normalize_constants.py): the charge repairs agree; it leaves the metal
// cation charged and the metal halide and Grignard bonds in place where these rules change them.
TEST_F(NormPass, OutsideCrossCheck)
{
    struct Row {
        const char* input;
        std::vector<int> rules;
        const char* toolkit;
        bool agrees;
    };
    // The last field says whether the two results are equal. A false row must really differ, so
    // the test also fails if these rules start to agree with the toolkit there.
    const Row rows[] = {
        {"CN(=O)=O", {28}, "C[N+](=O)[O-]", true}, {"C=N#N", {24}, "C=[N+]=[N-]", true},
        {"CC(=O)[O-]", {60}, "CC(=O)O", true},     {"[NH4+]", {60}, "N", true},
        {"C[O][Na]", {45}, "C[O-].[Na+]", true},   {"[Fe+3]", {61}, "[Fe+3]", false},
        {"[Na]Cl", {45}, "[Na]Cl", false},         {"C[Mg]Cl", {45}, "C[Mg]Cl", false},
    };
    for (const Row& r : rows) {
        Case c(r.input, {});
        vrSet rules(kvrNormRuleCount);
        for (int rule : r.rules)
            rules.SetMem(rule);
        c.info.SetActiveRules(rules);
        EXPECT_TRUE(c.Normalize());
        // Both sides go through the same writer, so the order in which the toolkit's text lists
        // the atoms does not matter.
        EXPECT_EQ(r.agrees, Smiles(*c.mol) == Canon(r.toolkit)) << r.input << " gave " << Smiles(*c.mol);
    }
}

TEST_F(NormPass, GenericAtomsAndQueryChargesLeftAlone)
{
    {
        // The generic atom is not a metal that could take the charge, so chloride keeps it.
        Case c("[*][Cl-]", {36});
        EXPECT_FALSE(c.Pass([](Normalizer& n) { return n.DoXMinusToX(false); }));
    }
    {
        Case c("CC(=O)[O-]", {60});
        // This value marks a query that accepts a range of charges and is no number to be
        // neutralized. Treating it as one would add protons and destroy the query.
        c.mol->GetAtom(3)->SetCharge(kvrAnyCharge);
        c.mol->Modified();
        EXPECT_TRUE(c.Normalize());
        EXPECT_EQ(kvrAnyCharge, c.Q(3));
        EXPECT_EQ(0, c.info.m_nNetProtonsAdded);
    }
}

// Every rule at once over a spread of structures: each run ends, in fewer than the cycle limit.
TEST_F(NormPass, AllRulesTogetherSettle)
{
    // The range includes both ends, so the last member is the rule count less one.
    vrSet all(kvrNormRuleCount);
    all.FillRange(0, kvrNormRuleCount - 1);
    for (const char* smiles : {"CN(=O)=O",
                               "C=N#N",
                               "CC(=O)[O-].[Na+]",
                               "[NH4+].[Cl-]",
                               "C[O][Na]",
                               "[Fe+3]",
                               "C[Mg]Cl",
                               "[Na]Cl",
                               "[Ni](C#O)(C#O)(C#O)C#O",
                               "[Fe]123456789%10.C1%11=C2C3=C4[CH-]5%11.C6%11=C7C8=C9[CH-]%10%11",
                               "CCOP(O)OCC",
                               "O.O.O",
                               "c1ccccc1O",
                               "[O-][Mn](=O)(=O)=O.[K+]",
                               "C[N+](C)(C)[Fe-]",
                               "[Fe]=C=O",
                               "[CH2+]N(C)C",
                               "OC(=O)C(N)Cc1ccccc1",
                               "[Na+].[Na+].[O-]S(=O)(=O)[O-]",
                               "F[B-](F)(F)F.[H+]"}) {
        Case c(smiles, {});
        c.info.SetActiveRules(all);
        vrErr* err = nullptr;
        // Called directly and not through Case::Normalize, so that the error text can go into the
        // failure message before the object is deleted.
        EXPECT_TRUE(vrNormalize(c.info, &err)) << smiles << ": " << (err ? err->GetText() : "");
        delete err;
        // Rules that delete atoms leave empty slots while they run. None may remain once the
        // driver returns.
        for (int a = 0; a < c.mol->GetNA(); ++a)
            EXPECT_NE(nullptr, c.mol->GetAtom(a)) << smiles;
    }
}
}  // namespace
