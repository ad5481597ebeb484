// Token operations on connection tables: atoms, bonds, valences, locants, merges, bond order
// changes, attach-in points and clean-up.
#include "ChemNameException.h"
#include "nomTestKit.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrStartup.h"
#include "vrVal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class nomContabTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    void SetUp() override { ASSERT_TRUE(engine.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON)); }

    // A working copy of a lexicon word.
    std::unique_ptr<nomToken> Word(const char* text)
    {
        const nomToken* t = engine.lexicon.LookForFirstLigand(text);
        EXPECT_NE(t, nullptr) << text;
        return std::make_unique<nomToken>(*t);
    }

    nomManager engine;
};

// A token by hand: elements in atom order and (a, b, order) bonds; every atom a root atom.
std::unique_ptr<nomToken> Build(std::initializer_list<int> elements, std::initializer_list<std::array<int, 3>> bonds)
{
    auto t = std::make_unique<nomToken>("x", kTypeRoot, kSubRoot);
    int i = 0;
    for (int e : elements) {
        t->mol.AddAtom(vrMolecule::MakeAtom(e, i, 0, 0));
        t->rootAtoms.SetMem(i++);
    }
    for (const auto& b : bonds)
        t->mol.AddBond(vrMolecule::MakeBond(b[0], b[1], b[2]));
    t->mol.Modified();
    return t;
}

int ImplicitH(const nomToken& t, int atom) { return t.mol.GetValenceInfo()->NumImplicitHydrogens(atom); }

// The verbose error of an operation, as code and detail.
std::string Thrown(const std::function<void()>& op)
{
    try {
        op();
    } catch (const ChemNameExceptionVerbose& e) {
        return std::to_string(e.code) + ":" + e.what();
    } catch (const ChemNameException& e) {
        return "plain:" + std::to_string(e.code) + ":" + e.what();
    }
    return "none";
}

TEST_F(nomContabTest, MethylMergedIntoPropaneAtTwoGivesIsobutane)
{
    auto prop = Word("prop");
    auto meth = Word("meth");
    prop->MergeLigand(*meth, "2", false, false, false, false);
    ASSERT_EQ(prop->mol.GetNA(), 4);
    ASSERT_EQ(prop->mol.GetNB(), 3);
    EXPECT_EQ(prop->Natch(1), 3);
    for (int a : {0, 2, 3})
        EXPECT_EQ(prop->Natch(a), 1) << a;
    EXPECT_EQ(ImplicitH(*prop, 1), 1);
    EXPECT_NE(prop->FindBond(1, 3), -1);
    // The methyl's own locant arrives primed; the parent keeps its numbering.
    EXPECT_EQ(prop->locants.at("2"), 1);
    EXPECT_EQ(prop->locants.at("1'"), 3);
    EXPECT_TRUE(prop->attachOut.empty());
    // The methyl sits on its target: bonded atoms share the place of the target before layout.
    EXPECT_EQ(prop->mol.GetAtom(3)->GetPos().x, prop->mol.GetAtom(1)->GetPos().x);
}

TEST_F(nomContabTest, MergeWithoutLocantTakesTheAttachInPoint)
{
    auto prop = Word("prop");
    auto meth = Word("meth");
    prop->CreateAttachIn(2, 1, false);
    prop->MergeLigand(*meth, "", false, false, false, false);
    EXPECT_NE(prop->FindBond(2, 3), -1);
    EXPECT_TRUE(prop->attachIn.empty());
}

TEST_F(nomContabTest, RaisingABondByLocantGivesPropene)
{
    for (const char* locant : {"1", ""}) {
        auto prop = Word("prop");
        auto ene = Word("ene");
        prop->ChangeBondOrder(*ene, locant, "");
        const int bond = prop->FindBond(0, 1);
        ASSERT_NE(bond, -1) << locant;
        EXPECT_EQ(prop->mol.GetBond(bond)->GetCode(), 2) << locant;
        EXPECT_EQ(prop->mol.GetBond(bond)->GetFlags().GetStereoNG(), vrStereoCodesNG::Unspecified);
        EXPECT_EQ(prop->mol.GetBond(prop->FindBond(1, 2))->GetCode(), 1);
        EXPECT_EQ(ImplicitH(*prop, 0), 2);
        EXPECT_EQ(ImplicitH(*prop, 1), 1);
        EXPECT_EQ(ImplicitH(*prop, 2), 3);
        EXPECT_TRUE(prop->aneMark);
    }
}

TEST_F(nomContabTest, ErrorsCarryTheirCodeAndText)
{
    auto prop = Word("prop");
    auto meth = Word("meth");
    auto ene = Word("ene");
    auto c4 = Build({6, 6, 6}, {{0, 1, 1}, {1, 2, 1}});
    struct Case {
        std::function<void()> op;
        const char* expected;
    };
    const Case cases[] = {
        {[&] { prop->MergeLigand(*Word("meth"), "7", false, false, false, false); }, "2:Could not identify locant '7'"},
        {[&] { prop->CreateBond(0, 0, 1, false); }, "0:Atom bonded to itself "},
        {[&] { prop->CreateBond(0, 5, 1, false); }, "1:Could not create bond"},
        {[&] { prop->CreateBond(0, 1, 1, false); }, "1:Could not create bond between atoms already bonded"},
        {[&] { prop->CreateBond("1", "9", 1); }, "2:Could not identify locant '9'"},
        {[&] { prop->BreakBond(0, 2); }, "2:Could not identify locant "},
        {[&] { prop->DeleteAtom(-1, false); }, "2:Could not identify locant"},
        {[&] { meth->ChangeBondOrder(*ene, "", ""); }, "2:Could not find a bond to change order 'meth-ene"},
        {[&] { c4->ChangeBondOrder(*ene, "1", "3"); }, "2:Could not identify bond '1'"},
        {[&] { prop->AtomBecomesAttachIn(9, false); }, "2:Could not identify atom"},
        {[&] { prop->AttachAromHydro(nullptr); }, "2:Could not locate aromatic atom"},
    };
    c4->AddLocant("1", 0);
    c4->AddLocant("3", 2);
    for (const Case& c : cases)
        EXPECT_EQ(Thrown(c.op), c.expected);
    // The failed operations left the propane as it was.
    EXPECT_EQ(prop->mol.GetNA(), 3);
    EXPECT_EQ(prop->mol.GetNB(), 2);
}

TEST_F(nomContabTest, DeletingAnAtomRenumbersTheSideData)
{
    auto but = Word("but");
    but->attachOut.AddAttachment(3, 1, false);
    but->indicatedHydrogens.SetMem(3);
    but->DeleteAtom(2, false);
    EXPECT_EQ(but->mol.GetNA(), 3);
    EXPECT_EQ(but->locants.count("3"), 0u);
    EXPECT_EQ(but->locants.at("4"), 2);
    EXPECT_EQ(but->locants.at("2"), 1);
    ASSERT_EQ(but->attachOut.size(), 1u);
    EXPECT_EQ(but->attachOut[0].first, 2);
    EXPECT_TRUE(but->indicatedHydrogens.IsMem(2));
    EXPECT_FALSE(but->rootAtoms.IsMem(3));

    // An orientation locant moves to the neighbour that does not carry its partner.
    for (bool partner : {true, false}) {
        auto prop = Word("prop");
        prop->AddLocant("a-t", 1);
        if (partner)
            prop->AddLocant("a-b", 0);
        prop->DeleteAtom(1, false);
        if (partner)
            EXPECT_EQ(prop->locants.at("a-t"), 1);  // atom 2, renumbered
        else
            EXPECT_EQ(prop->locants.count("a-t"), 0u);
    }
}

TEST_F(nomContabTest, FreeValencesOfMetalsChalcogensAndAttachPoints)
{
    auto iron = Build({26, 6}, {{0, 1, 1}});
    EXPECT_EQ(iron->FreeValences(0), 2);
    auto sulfide = Build({6, 16, 6}, {{0, 1, 1}, {1, 2, 1}});
    sulfide->attachOut.AddAttachment(1, 1, false);
    EXPECT_EQ(sulfide->FreeValences(1), 1);  // the next valence of sulfur is two higher
    auto prop = Word("prop");
    prop->CreateAttachIn(1, 1, false);
    prop->CreateAttachIn(1, 1, false);
    EXPECT_EQ(prop->FreeValences(1), 0);
    EXPECT_EQ(prop->FreeValences(1, true, false), 2);
    EXPECT_EQ(prop->FreeValences(-1), 0);
    prop->attachOut.AddAttachment(0, 2, false);
    EXPECT_EQ(prop->FreeValences(0), 1);
    vrSet atoms;
    EXPECT_EQ(prop->TotalFreeValences(false, &atoms, 2), 0 + 0 + 2);
    EXPECT_FALSE(atoms.IsMem(0));
    EXPECT_TRUE(atoms.IsMem(2));
}

TEST_F(nomContabTest, ChargesAndMetalBonds)
{
    auto prop = Word("prop");
    prop->CreateAttachIn(1, 1, false);
    prop->SetAtomCharge(1, 0, 0);
    EXPECT_EQ(prop->attachIn.size(), 1u);
    prop->SetAtomCharge(1, 1, 0);
    EXPECT_TRUE(prop->attachIn.empty());
    EXPECT_EQ(prop->mol.GetAtom(1)->GetCharge(), 1);

    // An ammonium from an amine: one hydrogen more with the charge.
    auto amine = Build({7, 6}, {{0, 1, 1}});
    amine->SetAtomCharge(0, 1, 1);
    EXPECT_EQ(ImplicitH(*amine, 0), 3);

    // A bond to a metal ion uses up its charge.
    auto zinc = Build({30, 6}, {});
    zinc->value = 2;
    zinc->mol.GetAtom(0)->SetCharge(2);
    zinc->mol.Modified();
    zinc->CreateBond(0, 1, 1, false);
    EXPECT_EQ(zinc->mol.GetAtom(0)->GetCharge(), 1);
}

TEST_F(nomContabTest, BreakingABondTakesTheBareHydrogensOfItsEnds)
{
    auto t = Build({6, 8, 1}, {{0, 1, 1}, {1, 2, 1}});
    t->BreakBond(0, 1);
    EXPECT_EQ(t->mol.GetNA(), 2);
    EXPECT_EQ(t->mol.GetNB(), 0);
    EXPECT_EQ(t->mol.GetAtom(1)->GetElement(), 8);
}

TEST_F(nomContabTest, LocantsResolveToAtoms)
{
    auto prop = Word("prop");
    auto meth = Word("meth");
    auto amine = Build({6, 6, 7, 6, 6, 7}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}});
    amine->AddLocant("1", 1);
    amine->AddLocant("N", 2);
    auto ring = Word("benzen");
    // The one-letter alpha and beta belong to the skeletons named that way.
    auto face = Word("benzen");
    face->subtype = kSubSteroid;
    auto natural = Word("benzen");
    natural->subtype = kSubNatural;
    struct Case {
        const nomToken* token;
        const char* locant;
        int atom;
        bool stereo;
    };
    const Case cases[] = {
        {prop.get(), "", -1, false},     {prop.get(), "9", -1, false},
        {prop.get(), "C", -1, false},  // three free carbons: not unique
        {meth.get(), "C", 0, false},     {prop.get(), "2", 1, false},
        {amine.get(), "N'", 5, false},   {amine.get(), "N1", 2, false},  // the nitrogen next to position 1
        {ring.get(), "N1", -1, false},  // no nitrogen at or next to position 1
        {ring.get(), "5alpha", 4, true}, {ring.get(), "3beta", 2, true},
        {ring.get(), "3b", -1, false},  // a fusion letter benzene lacks, not beta
        {face.get(), "3b", 2, true},     {face.get(), "5a", 4, true},
        {natural.get(), "2b", 1, true},
    };
    for (const Case& c : cases) {
        bool stereo = false;
        EXPECT_EQ(c.token->LocantToAtomNum(c.locant, false, false, &stereo), c.atom) << c.locant;
        EXPECT_EQ(stereo, c.stereo) << c.locant;
    }
    // A saturated atom hands over to its "hydro" form.
    auto chain = Build({6, 6, 6}, {{0, 1, 1}, {1, 2, 1}});
    chain->AddLocant("2", 1);
    chain->AddLocant("2hydro", 2);
    chain->SetAtomValence(1, 3);
    EXPECT_EQ(chain->LocantToAtomNum("2", false, false, nullptr), 2);
    auto but = Word("but");
    EXPECT_EQ(but->QuoteNextAtom("2"), 2);
}

TEST_F(nomContabTest, LocantMapsMergeRenumberAndMarkAcids)
{
    auto prop = Word("prop");
    auto host = Build({6, 6, 7, 6, 6, 7}, {});
    host->AddLocant("1", 0);
    host->AddLocant("N", 2);
    auto guest = Build({6, 6, 7}, {});
    guest->AddLocant("1", 0);
    guest->AddLocant("2", 1);
    guest->AddLocant("N", 2);
    guest->AddLocant("4a", 0);
    host->MergeLocants(*guest, 3);
    EXPECT_EQ(host->locants.at("1'"), 3);
    EXPECT_EQ(host->locants.at("2"), 4);
    EXPECT_EQ(host->locants.at("N"), 2);  // upper-case locants are never primed
    EXPECT_EQ(host->locants.at("4a"), 3);
    EXPECT_EQ(host->locants.at("4'a"), 3);

    nomToken t("t", kTypeRoot, kSubRoot);
    t.locants = {{"1", 0}, {"2", 1}, {"10", 2}, {"2'", 3}};
    t.IncrementLocants(3, 2);
    EXPECT_EQ(t.locants, (std::map<std::string, int32_t>{{"1", 0}, {"5", 1}, {"13", 2}, {"2'", 3}}));
    t.locants = {{"1", 0}, {"1acid", 4}};
    t.MarkAcidLocants(0, 5);
    EXPECT_EQ(t.locants.at("1acid'"), 5);
    EXPECT_EQ(t.locants.at("1acid"), 4);
    EXPECT_EQ(t.AtomNumToNumericLocant(0), 1);
}

TEST_F(nomContabTest, OxoAnionsBecomeDoubleBondsOrNOxides)
{
    auto phosphorus = Build({15, 8, 8, 8}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
    phosphorus->SetAtomValence(0, 6);  // the field holds the valence plus one
    phosphorus->AddLocant("p", 0);
    phosphorus->mol.GetAtom(0)->SetCharge(0);
    auto oxide = Build({8}, {});
    oxide->mol.GetAtom(0)->SetCharge(-1);
    oxide->mol.Modified();
    phosphorus->MergeLigand(*oxide, 0, 0, 1, "", false, false, false);
    EXPECT_EQ(phosphorus->mol.GetAtom(4)->GetCharge(), 0);
    EXPECT_EQ(phosphorus->mol.GetBond(phosphorus->FindBond(0, 4))->GetCode(), 2);

    auto amine = Build({7, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
    auto oxide2 = Build({8}, {});
    oxide2->mol.GetAtom(0)->SetCharge(-1);
    oxide2->mol.Modified();
    amine->MergeLigand(*oxide2, 0, 0, 1, "", false, false, false);
    EXPECT_EQ(amine->mol.GetAtom(0)->GetCharge(), 1);
    EXPECT_EQ(amine->mol.GetAtom(4)->GetCharge(), -1);
    EXPECT_EQ(amine->mol.GetBond(amine->FindBond(0, 4))->GetCode(), 1);
}

TEST_F(nomContabTest, AttachPointsByDefaultRules)
{
    auto meth = Word("meth");
    meth->CreateAttachIn(-1, 2, true);
    EXPECT_EQ(meth->attachIn, (BondOrderMap{{{0, 1}}}));
    meth->CreateAttachOut(-1, false, false);
    EXPECT_EQ(meth->attachOut, (BondOrderMap{{{0, 1}}}));

    // An alkane enters at its omega atom when that is free.
    auto prop = Word("prop");
    prop->AddLocant("omega", 2);
    prop->CreateAttachIn(-1, 1, false);
    EXPECT_EQ(prop->attachIn.front().first, 2);
    EXPECT_FALSE(prop->arbitraryChoice);

    // Candidates of different kinds are an arbitrary choice; equivalent ones are not.
    auto chain = Build({6, 6, 8}, {{0, 1, 1}, {1, 2, 1}});
    chain->CreateAttachIn(-1, 1, false);
    EXPECT_EQ(chain->attachIn.front().first, 0);
    EXPECT_TRUE(chain->arbitraryChoice);
    auto ethane = Word("eth");
    ethane->CreateAttachIn(-1, 1, false);
    EXPECT_FALSE(ethane->arbitraryChoice);

    // Taking out one atom makes each neighbour an attach point; element locants go with it.
    auto ether = Build({6, 8, 6}, {{0, 1, 2}, {1, 2, 1}});
    ether->AddLocant("3", 1);
    ether->AddLocant("o", 1);
    ether->AtomBecomesAttachOut(1, false);
    EXPECT_EQ(ether->attachOut, (BondOrderMap{{{0, 1}, {1, 1}}}));
    EXPECT_EQ(ether->locants.at("3"), 0);
    EXPECT_EQ(ether->locants.count("o"), 0u);
}

TEST_F(nomContabTest, IndicatedHydrogenOnAromaticAtoms)
{
    auto ring = Word("benzen");
    EXPECT_EQ(ring->FindHydroCandidate(0, -1), 0);
    nomToken two("2", kTypeOrdinal, kSubOrdinal);
    EXPECT_TRUE(ring->AttachAromHydro(&two));
    EXPECT_TRUE(ring->indicatedHydrogens.IsMem(1));
    EXPECT_EQ(ring->name, "(2H)-benzen");
    EXPECT_EQ(ring->FindHydroCandidate(0, -1), 0);
    EXPECT_EQ(ring->FindHydroCandidate(1, -1), 2);
    EXPECT_TRUE(ring->IsSimpleMonoelementalRing(false));
    auto kekule = Build({6, 6, 6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 0, 2}});
    EXPECT_FALSE(kekule->IsSimpleMonoelementalRing(false));
    // The first pass prefers an aromatic atom without a double bond, whatever its index.
    auto mixed = Build({6, 6, 6, 6}, {{0, 1, 2}, {1, 2, 6}, {2, 3, 6}});
    EXPECT_EQ(mixed->FindHydroCandidate(0, -1), 2);
}

TEST_F(nomContabTest, CleanUpLaysTheTokenOut)
{
    auto prop = Word("prop");
    auto meth = Word("meth");
    prop->MergeLigand(*meth, "2", false, false, false, false);
    prop->CleanMol(true, false);
    for (int a = 1; a < prop->mol.GetNA(); ++a) {
        const auto& p = prop->mol.GetAtom(a)->GetPos();
        const auto& q = prop->mol.GetAtom(0)->GetPos();
        EXPECT_TRUE(p.x != q.x || p.y != q.y) << a;
    }
    auto one = Word("meth");
    one->mol.GetAtom(0)->SetPos(vrPoint3D{5, 5, 0});
    one->CleanMol(true, false);
    EXPECT_EQ(one->mol.GetAtom(0)->GetPos().x, 5);
}

TEST_F(nomContabTest, ValenceLimitsAndChargeSums)
{
    // Nitrogen with four bonds: too many when neutral, fine as ammonium, too many as N- at three.
    auto n4 = Build({7, 6, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
    EXPECT_FALSE(n4->ConfirmValences());
    n4->mol.GetAtom(0)->SetCharge(1);
    n4->mol.Modified();
    EXPECT_TRUE(n4->ConfirmValences());
    EXPECT_EQ(n4->MaxValence(0, 0), 4);  // N+ counts as carbon
    auto n3 = Build({7, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
    n3->mol.GetAtom(0)->SetCharge(-1);
    n3->mol.Modified();
    EXPECT_FALSE(n3->ConfirmValences());
    EXPECT_TRUE(Build({}, {})->ConfirmValences());

    // Nitro N+(=O)O-: the charges cancel in place; ammonium and carboxylate apart form a pair.
    auto nitro = Build({6, 7, 8, 8}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}});
    nitro->mol.GetAtom(1)->SetCharge(1);
    nitro->mol.GetAtom(3)->SetCharge(-1);
    nitro->mol.Modified();
    EXPECT_EQ(nitro->ZwitterionCount(), 0);
    EXPECT_EQ(nitro->TotalCharge(), 0);
    auto inner = Build({7, 6, 6, 8, 8}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {2, 4, 1}});
    inner->mol.GetAtom(0)->SetCharge(1);
    inner->mol.GetAtom(4)->SetCharge(-1);
    inner->mol.Modified();
    EXPECT_EQ(inner->ZwitterionCount(), 1);
    EXPECT_EQ(inner->TotalCharge(), 0);
}

// Orders of the bonds, e.g. "2121" for a ring of four.
std::string Orders(const nomToken& t)
{
    std::string text;
    for (int b = 0; b < t.mol.GetNB(); ++b)
        text += std::to_string(t.mol.GetBond(b)->GetCode());
    return text;
}

int Doubles(const nomToken& t, int atom) { return t.NumAttachedBondsOfType(atom, 2); }

TEST_F(nomContabTest, KekuleFormsOfAromaticRings)
{
    for (const char* word : {"benzen", "pyridin"}) {
        auto ring = Word(word);
        ring->Dekek();
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(Doubles(*ring, a), 1) << word << a;
        EXPECT_FALSE(ring->arbitraryChoice) << word;
        EXPECT_TRUE(ring->ConfirmValences());
    }
    // Thiophene: the sulfur keeps two single bonds, C2=C3 and C4=C5.
    auto thiophene = Build({16, 6, 6, 6, 6}, {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 0, 6}});
    thiophene->Dekek();
    EXPECT_EQ(Orders(*thiophene), "12121");
    // Pyrrole: the nitrogen holds the hydrogen; its ring is settled by the walks and the solver.
    auto pyrrole = Build({7, 6, 6, 6, 6}, {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 0, 6}});
    pyrrole->Dekek();
    EXPECT_EQ(Doubles(*pyrrole, 0), 0);
    EXPECT_EQ(ImplicitH(*pyrrole, 0), 1);
    for (int a = 1; a < 5; ++a)
        EXPECT_EQ(Doubles(*pyrrole, a), 1) << a;

    // An indicated hydrogen never takes a double bond: 1H-indene-like five-ring of carbons.
    auto cp = Build({6, 6, 6, 6, 6}, {{0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 4, 6}, {4, 0, 6}});
    cp->indicatedHydrogens.SetMem(2);
    cp->Dekek();
    EXPECT_EQ(Doubles(*cp, 2), 0);
    EXPECT_EQ(ImplicitH(*cp, 2), 2);

    // A token without delocalised bonds, or of one atom, is left alone.
    auto prop = Word("prop");
    prop->Dekek();
    EXPECT_EQ(Orders(*prop), "11");
}

TEST_F(nomContabTest, LocantMapEdits)
{
    using Map = std::map<std::string, int32_t>;
    nomToken t("t", kTypeRoot, kSubRoot);
    t.locants = {{"1", 0}, {"2", 1}, {"4a", 2}, {"N", 3}};
    t.PrimifyLocants();
    EXPECT_EQ(t.locants, (Map{{"1'", 0}, {"2'", 1}, {"4a'", 2}, {"4'a", 2}, {"N", 3}}));
    t.PrimifyLocants();
    EXPECT_EQ(t.locants.at("2''"), 1);

    t.locants = {{"1", 0}, {"2-3", 1}, {"prefhydro", 2}, {"alpha", 3}, {"n", 4}, {"w", 5}};
    t.ClearNonNumericLocants();
    EXPECT_EQ(t.locants, (Map{{"1", 0}, {"2-3", 1}, {"prefhydro", 2}}));

    t.locants = {{"1", 0}, {"1acid", 5}, {"2", 1}};
    t.ActivateAcidLocants();
    EXPECT_EQ(t.locants, (Map{{"1", 5}, {"2", 1}}));

    t.locants = {{"3", 3}, {"prefhydro", 3}, {"4", 4}};
    t.MigrateLocants(3, 7);
    EXPECT_EQ(t.locants, (Map{{"3", 7}, {"3hydro", 3}, {"4", 4}, {"prefhydro", 3}}));

    t.locants = {{"o", 1}, {"o''", 2}};
    t.RemoveOrthoLocants();
    EXPECT_EQ(t.locants, (Map{{"o''", 2}}));

    auto pyridine = Word("pyridin");
    pyridine->AssignHeteroLocants();
    EXPECT_EQ(pyridine->locants.at("n"), 0);
    auto pyrazine = Build({7, 6, 6, 7, 6, 6}, {});
    pyrazine->AssignHeteroLocants();
    EXPECT_EQ(pyrazine->locants.count("n"), 0u);
    auto prop = Word("prop");
    prop->AssignOmegaLocants(-1);
    EXPECT_EQ(prop->locants.at("omega"), 2);
    prop->RemoveOmegaLocants();
    EXPECT_EQ(prop->locants.count("w") + prop->locants.count("omega"), 0u);
}

TEST_F(nomContabTest, AttachPointConversions)
{
    auto t = Build({6, 6, 6, 6, 6, 6, 6, 6}, {});
    t->name = "bridge";
    t->attachOut = BondOrderMap{{{3, 2}, {5, 1}}};
    t->SplitAttachOuts();
    EXPECT_EQ(t->attachOut, (BondOrderMap{{{3, 1}, {3, 1}, {5, 1}}}));
    t->attachOut = BondOrderMap{{{4, 1}, {7, 1}, {4, 1}, {4, 1}}};
    t->ConsolidateAttachOuts(2);
    EXPECT_EQ(t->attachOut, (BondOrderMap{{{4, 2}, {7, 1}, {4, 1}}}));
    t->attachOut = BondOrderMap{{{4, 1}, {7, 1}}};
    EXPECT_EQ(Thrown([&] { t->ConsolidateAttachOuts(2); }), "2:Could not build bridge: bridge");

    // A triple bond between carbons opens into four attach points; C=N is left alone.
    auto yne = Build({6, 6, 7}, {{0, 1, 3}, {1, 2, 2}});
    EXPECT_TRUE(yne->DoubleBondToAttachOuts(0));
    EXPECT_EQ(yne->attachOut, (BondOrderMap{{{0, 1}, {1, 1}, {0, 1}, {1, 1}}}));
    EXPECT_EQ(yne->BondOrder(0), 1);
    EXPECT_FALSE(yne->DoubleBondToAttachOuts(1));

    auto ene = Build({6, 6}, {{0, 1, 2}});
    EXPECT_TRUE(ene->DoubleBondToCation(1));
    EXPECT_EQ(ene->mol.GetAtom(0)->GetCharge(), 1);
    EXPECT_EQ(ene->mol.GetAtom(1)->GetCharge(), 0);

    // A methyl read as a radical: a doublet carbon that keeps three hydrogens; once more, a triplet.
    auto methyl = Word("meth");
    methyl->CreateAttachOut(0, true, false);
    methyl->AttachOutBecomesRadical(0);
    EXPECT_EQ(methyl->mol.GetAtom(0)->GetRadical(), 1);
    EXPECT_EQ(ImplicitH(*methyl, 0), 3);
    EXPECT_TRUE(methyl->attachOut.empty());
    methyl->CreateAttachOut(0, true, false);
    methyl->AttachOutBecomesRadical(0);
    EXPECT_EQ(methyl->mol.GetAtom(0)->GetRadical(), 3);
    EXPECT_EQ(Thrown([&] { methyl->AttachOutBecomesRadical(4); }), "2:Could not identify atom");

    // Two attach points on different atoms: the first is charged and the choice is noted.
    auto chain = Build({6, 6, 8}, {{0, 1, 1}, {1, 2, 1}});
    chain->attachOut = BondOrderMap{{{0, 1}, {1, 1}}};
    EXPECT_TRUE(chain->AttachOutToCation());
    EXPECT_EQ(chain->mol.GetAtom(0)->GetCharge(), 1);
    EXPECT_TRUE(chain->arbitraryChoice);
}

TEST_F(nomContabTest, MergesIntoIonsAndChargedTokens)
{
    // A metal ion takes one ligand per unit of charge at atom 0; each bond uses up one.
    auto zinc = Build({30}, {});
    zinc->value = 2;
    zinc->mol.GetAtom(0)->SetCharge(2);
    zinc->mol.Modified();
    zinc->CreateAttachIn(0, 1, false);
    auto chloride = [] { return Build({17}, {}); };
    zinc->MergeLigand(*chloride(), "", false, false, false, false);
    EXPECT_EQ(zinc->mol.GetAtom(0)->GetCharge(), 1);
    zinc->MergeLigand(*chloride(), "", false, false, false, false);
    EXPECT_EQ(zinc->mol.GetAtom(0)->GetCharge(), 0);
    EXPECT_EQ(zinc->Natch(0), 2);

    // A hydrogen on a dianion without enough hydrogens becomes a proton, and counts the charge.
    auto sulfide = Build({16}, {});
    sulfide->mol.GetAtom(0)->SetCharge(-2);
    sulfide->mol.Modified();
    auto hydrogen = Build({1}, {});
    sulfide->MergeLigand(*hydrogen, 0, 0, 1, "", false, false, false);
    EXPECT_EQ(sulfide->mol.GetAtom(1)->GetCharge(), 1);
    EXPECT_EQ(sulfide->mol.GetNB(), 0);
    EXPECT_EQ(hydrogen->multiplier, 2);

    // The charged root atom of a cation is the first candidate; nothing usable still gives 0.
    auto cation = Build({6, 7, 6}, {{0, 1, 1}, {1, 2, 1}});
    cation->mol.GetAtom(1)->SetCharge(1);
    cation->mol.Modified();
    EXPECT_EQ(cation->FindAttachmentCandidate(1, 0, -1, nullptr), 1);
    auto neon = Build({10, 10}, {});
    EXPECT_EQ(neon->FindAttachmentCandidate(1, 0, -1, nullptr), 0);

    // With fromEnd the ligand bonds through its last attach point; the others go in front.
    auto prop = Word("prop");
    prop->attachOut.AddAttachment(2, 1, false);
    auto but = Word("but");
    but->attachOut = BondOrderMap{{{0, 1}, {3, 1}}};
    prop->MergeLigand(*but, "1", false, false, false, true);
    EXPECT_NE(prop->FindBond(0, 3 + 3), -1);
    EXPECT_EQ(prop->attachOut, (BondOrderMap{{{3, 1}, {2, 1}}}));
}

TEST_F(nomContabTest, AcidGroupsOfAToken)
{
    // Acetic acid: the carboxyl carbon is the acid atom, its OH oxygen the terminus.
    auto acetic = Build({6, 6, 8, 8}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}});
    EXPECT_TRUE(acetic->FindAcids().IsMem(1));
    EXPECT_EQ(acetic->FindAcids().Count(), 1);
    EXPECT_TRUE(acetic->FindAcidTermini(false).IsMem(3));
    EXPECT_EQ(acetic->HasAcidTermini(false), 1);
    EXPECT_EQ(acetic->FindHydroxy(8, -1), 3);
    EXPECT_EQ(acetic->FindHydroxy(8, 3), -1);
    // Sulfuric acid: two termini on the sulfur, counted, not just found.
    auto sulfuric = Build({16, 8, 8, 8, 8}, {{0, 1, 2}, {0, 2, 2}, {0, 3, 1}, {0, 4, 1}});
    EXPECT_TRUE(sulfuric->FindAcids().IsMem(0));
    EXPECT_EQ(sulfuric->HasAcidTermini(false), 2);
    // Ethanol has no acid group.
    auto ethanol = Build({6, 6, 8}, {{0, 1, 1}, {1, 2, 1}});
    EXPECT_TRUE(ethanol->FindAcids().IsEmpty());
    EXPECT_EQ(ethanol->HasAcidTermini(false), 0);
    // Acetyl: one attach point on the carbonyl carbon.
    auto acetyl = Build({6, 6, 8}, {{0, 1, 1}, {1, 2, 2}});
    acetyl->attachOut.AddAttachment(1, 1, false);
    EXPECT_TRUE(acetyl->LooksLikeAcyl());
}

}  // namespace

namespace {

TEST(nomTokenReplaceTest, AdjacentFreeValencesBecomeABond)
{
    // Free valences on bonded atoms 1 and 2 of a chain; the one on atom 0 has no partner.
    auto t = Build({6, 6, 6}, {{{0, 1, 1}}, {{1, 2, 1}}});
    t->attachOut.AddAttachment(1, 1, false);
    t->attachOut.AddAttachment(2, 1, false);
    t->attachOut.AddAttachment(0, 2, false);
    EXPECT_TRUE(t->JoinAdjacentRadicals());
    EXPECT_EQ(t->BondOrder(t->FindBond(1, 2)), 2);
    ASSERT_EQ(t->attachOut.size(), 1u);
    EXPECT_EQ(t->attachOut.front().first, 0);
    EXPECT_FALSE(t->JoinAdjacentRadicals());

    auto ring =
        Build({6, 6, 6, 6, 6, 6}, {{{0, 1, 6}}, {{1, 2, 6}}, {{2, 3, 6}}, {{3, 4, 6}}, {{4, 5, 6}}, {{5, 0, 6}}});
    ring->attachOut.AddAttachment(0, 1, false);
    ring->attachOut.AddAttachment(1, 1, false);
    EXPECT_EQ(Thrown([&] { ring->JoinAdjacentRadicals(); }), "1:Diradical unexpected in aromatic system");
}

TEST(nomTokenReplaceTest, SubstituteLigandPutsTheElementInPlace)
{
    auto ring =
        Build({6, 6, 6, 6, 6, 6}, {{{0, 1, 1}}, {{1, 2, 1}}, {{2, 3, 1}}, {{3, 4, 1}}, {{4, 5, 1}}, {{5, 0, 1}}});
    auto oxygen = Build({8}, {});
    // Without a locant the first carbon that can take it.
    ring->SubstituteLigand(*oxygen, "", 0);
    EXPECT_EQ(ring->mol.GetAtom(0)->GetElement(), 8);
    // A valence sets the explicit valence, stored plus one.
    auto sulfur = Build({16}, {});
    ring->AddLocant("4", 3);
    ring->SubstituteLigand(*sulfur, "4", 4);
    EXPECT_EQ(ring->mol.GetAtom(3)->GetElement(), 16);
    EXPECT_EQ(ring->mol.GetAtom(3)->GetValenceOverride(), 5);
    EXPECT_EQ(Thrown([&] { ring->SubstituteLigand(*sulfur, "9", 0); }), "2:Could not identify locant '9'");
    // A charged replacement on an atom that carries a charge already.
    auto cation = Build({7}, {});
    cation->SetAtomCharge(0, 1, 0);
    cation->name = "azonia";
    ring->SetAtomCharge(1, -1, 0);
    ring->AddLocant("2", 1);
    EXPECT_EQ(Thrown([&] { ring->SubstituteLigand(*cation, "2", 0); }),
              "plain:0:Conflicting charges for replacement atom 'azonia'");
}

TEST(nomTokenReplaceTest, AnhydrideNeedsTwoAcidCentres)
{
    // Acetic acid: one centre, so no anhydride and no change.
    auto acid = Build({6, 6, 8, 8}, {{{0, 1, 1}}, {{1, 2, 2}}, {{1, 3, 1}}});
    auto oxygen = Build({8}, {});
    vrSet centres;
    EXPECT_FALSE(acid->DoAnhydride(*oxygen, centres));
    EXPECT_EQ(acid->NumAtoms(), 4);
}

}  // namespace
