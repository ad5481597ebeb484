// The final stereo perception: what it copies from the drawing, what symmetry and the drawing
// make incapable, the unnecessary non-graphical codes and stereo marks, and writing the
// perceived codes back as non-graphical codes.

#include "vrPerceivedStereo.h"

#include "vrAtomCodes.h"
#include "vrColorManager.h"
#include "vrGraphicalStereo.h"
#include "vrJsonMolecule.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoTestSupport.h"
#include "vrStereoUtilities.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

using namespace vrStereoCodes;
using namespace vrGStereo;
namespace interp = vrGStereoInterpretations;

namespace {

using SymmetryFactory = vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory;

// Installs ring, aromaticity, drawn-stereo, symmetry and stereo perception and puts the previous
// factories back.
class StereoPerception : public ::testing::Test {
protected:
    StereoPerception()
        : m_symmetry(vrServices::Symmetry().Install(nullptr))
        , m_stereo(vrServices::Stereo().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        vrInstallStereoPerception();
    }
    ~StereoPerception() override
    {
        vrServices::Symmetry().Install(std::move(m_symmetry));
        vrServices::Stereo().Install(std::move(m_stereo));
    }

    // Symmetry perceived with other equivalence modes than asked, counting the requests.
    void UseSymmetryWithModes(unsigned modes)
    {
        vrServices::Symmetry().Install([this, modes](const vrMolecule& mol, unsigned, unsigned short version) {
            ++m_symmetryRequests;
            auto sym = std::make_unique<vrSymmetry>(mol, modes, nullptr, nullptr, version,
                                                    static_cast<const vrColoringData*>(nullptr), nullptr);
            sym->Perceive();
            return sym;
        });
    }

    PerceptionsInstalled m_installed;
    PerceptionSettingsGuard m_settings;
    int m_symmetryRequests = 0;

private:
    SymmetryFactory m_symmetry;
    vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>::Factory m_stereo;
};

// 2-butanol in a zigzag: C0 C1(O4) C2 C3; bonds 0-1, 1-2, 2-3, 1-4. Marks as given per bond,
// each bond's narrow end first.
std::unique_ptr<vrMolecule> Butanol(std::vector<DrawnBond> bonds = {{0, 1}, {1, 2}, {2, 3}, {1, 4}})
{
    return Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}, {8, 0.87, 1.5}}, bonds);
}

// Isopropanol: C1 bears C0, C2 and O3.
std::unique_ptr<vrMolecule> Isopropanol(vrGStereoCode onOxygen)
{
    return Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {8, 0.87, 1.5}}, {{0, 1}, {1, 2}, {1, 3, 1, onOxygen}});
}

// trans-2-butene in a zigzag; the double bond is bond 1.
std::unique_ptr<vrMolecule> Butene()
{
    return Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
}

// Bromochlorofluoroiodomethane, the fluorine (bond 0) wedged.
std::unique_ptr<vrMolecule> Halomethane()
{
    return Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                 {{0, 1, 1, Up}, {0, 2}, {0, 3}, {0, 4}});
}

bool IsP1OrP2(vrStereoCode c) { return c == P1 || c == P2; }

}  // namespace

TEST_F(StereoPerception, CopiesTheDrawingWhereNothingIsIncapable)
{
    auto mol = Halomethane();
    const vrStereo& stereo = *mol->GetStereo();
    const vrGraphicalStereo& drawn = *mol->GetGraphicalStereo();
    EXPECT_EQ(drawn.Atoms().GetCode(0), stereo.Atoms().GetCode(0));
    EXPECT_TRUE(IsP1OrP2(stereo.Atoms().GetCode(0)));
    for (int a = 0; a < mol->GetNA(); ++a) {
        EXPECT_EQ(drawn.Atoms().GetCode(a), stereo.Atoms().GetCode(a)) << a;
        EXPECT_EQ(drawn.Atoms().GetInterpretation(a), stereo.Atoms().GetInterpretation(a)) << a;
    }
    EXPECT_EQ(drawn.Atoms().m_specified, stereo.Atoms().m_specified);
    EXPECT_EQ(mol->GetNA(), stereo.GetNumAtoms());
    EXPECT_EQ(mol->GetNB(), stereo.GetNumBonds());
    EXPECT_EQ(&drawn, stereo.GetGraphicalStereo());

    // The cache: the same object until the coordinates change.
    EXPECT_EQ(&stereo, mol->GetStereo());
    mol->OnChangeCoords();
    EXPECT_EQ(nullptr, mol->PeekStereo());
    EXPECT_NE(nullptr, mol->GetStereo());
}

TEST_F(StereoPerception, SpecifiedDoubleBondIsKeptWithItsCode)
{
    auto mol = Butene();
    const vrStereo& stereo = *mol->GetStereo();
    EXPECT_EQ(mol->GetGraphicalStereo()->Bonds().GetCode(1), stereo.Bonds().GetCode(1));
    EXPECT_TRUE(IsP1OrP2(stereo.Bonds().GetCode(1)));
    EXPECT_EQ(MakeSet(3, {1}), stereo.GetSpecifiedNonAromaticBonds());
}

TEST_F(StereoPerception, AllIncapableMoleculeNeverAsksForSymmetry)
{
    UseSymmetryWithModes(0);
    auto butane = MolFromLine("CCCC");
    const vrStereo& stereo = *butane->GetStereo();
    EXPECT_EQ(0, m_symmetryRequests);
    EXPECT_EQ(butane->GetNA(), stereo.GetIncapableAtoms().Count());
    EXPECT_TRUE(stereo.GetSpecifiedNonAromaticBonds().IsEmpty());

    auto empty = std::make_unique<vrMolecule>();
    EXPECT_EQ(0, empty->GetStereo()->GetNumAtoms());
    EXPECT_EQ(0, m_symmetryRequests);

    // One possible centre is enough to ask.
    auto butanol = Butanol();
    butanol->GetStereo();
    EXPECT_EQ(1, m_symmetryRequests);
}

// Symmetry never turns a Kekule benzene bond incapable, so a molecule whose only capable units
// are such bonds goes without it; a capable ring double bond elsewhere, or delocalized bonds (the
// symmetry then reads the Kekule form's drawing), still ask.
TEST_F(StereoPerception, OnlyAlternatingDoubleBondsCapableSkipsSymmetry)
{
    UseSymmetryWithModes(0);
    const struct {
        const char* line;
        int requests;
    } cases[] = {{"CC1=CC=CC=C1", 0}, {"C1=CC=C2C=CC=CC2=C1", 0}, {"CC1=CCCCC1", 1}, {"c1ccccc1C1=CC=CC=C1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        m_symmetryRequests = 0;
        auto mol = MolFromLine(c.line);
        const vrGraphicalStereo& drawn = *mol->GetGraphicalStereo();
        const vrStereo& stereo = *mol->GetStereo();
        EXPECT_EQ(c.requests, m_symmetryRequests);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_EQ(drawn.Bonds().GetCode(b), stereo.Bonds().GetCode(b)) << b;
    }
}

// Over real molecules, drawn in 2D and given in 3D, the codes equal those that every drawn
// incapability and a perceived symmetry give, whether or not the perception asked for it.
TEST_F(StereoPerception, CodesEqualThoseOfAnAlwaysAskedSymmetry)
{
    UseSymmetryWithModes(0);
    int molecules = 0;
    for (const char* set : {"rings_first200.json", "rings_cdk2.json", "rings_smiles.json"}) {
        for (const JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set)) {
            SCOPED_TRACE(std::string(set) + " " + m.name);
            const vrMolecule& mol = *m.mol;
            const vrStereo& stereo = *mol.GetStereo();
            const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
            vrSymmetry symmetry(mol, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                                static_cast<const vrColoringData*>(nullptr), nullptr);
            ASSERT_TRUE(symmetry.Perceive());
            vrSet atoms(mol.GetNA()), bonds(mol.GetNB());
            stereo.FindIncapableBySymmetry(symmetry, atoms, bonds);
            atoms += drawn.GetIncapableAtoms_JustFromHighLevel();
            bonds += drawn.GetIncapableBonds_JustFromHighLevel();
            for (int a = 0; a < mol.GetNA(); ++a)
                EXPECT_EQ(atoms.IsMem(a) ? Incapable : drawn.Atoms().GetCode(a), stereo.Atoms().GetCode(a)) << a;
            for (int b = 0; b < mol.GetNB(); ++b)
                EXPECT_EQ(bonds.IsMem(b) ? Incapable : drawn.Bonds().GetCode(b), stereo.Bonds().GetCode(b)) << b;
            ++molecules;
        }
    }
    // Many of them have no capable unit beyond Kekule benzene bonds and never asked.
    EXPECT_LT(m_symmetryRequests, molecules * 3 / 4);
}

TEST_F(StereoPerception, DrawingsOwnIncapabilityIsApplied)
{
    // A wedged CH2: its drawn code stands, but two alike hydrogens make it incapable.
    auto mol = Drawn({{6, 0, 0}, {6, 0, -1}, {17, 0, 1}, {1, -0.87, -0.5}}, {{0, 1, 1, Up}, {0, 2}, {0, 3}});
    ASSERT_NE(Incapable, mol->GetGraphicalStereo()->Atoms().GetCode(0));
    const vrStereo& stereo = *mol->GetStereo();
    EXPECT_EQ(Incapable, stereo.Atoms().GetCode(0));
    EXPECT_EQ(interp::None, stereo.Atoms().GetInterpretation(0));
    EXPECT_TRUE(stereo.Atoms().m_incapable.IsMem(0));
    EXPECT_FALSE(stereo.Atoms().m_capable.IsMem(0));
    EXPECT_FALSE(stereo.Atoms().m_specified.IsMem(0));
}

// Symmetry perceived with atom and bond stereo disregarded finds no centre capable and every
// candidate double bond false: what symmetry says reaches the codes.
TEST_F(StereoPerception, SymmetryMakesUnspecifiedCentresAndFalseDoubleBondsIncapable)
{
    UseSymmetryWithModes(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo);
    auto plain = Butanol();
    ASSERT_EQ(Unspecified, plain->GetGraphicalStereo()->Atoms().GetCode(1));
    const vrStereo& s1 = *plain->GetStereo();
    EXPECT_EQ(Incapable, s1.Atoms().GetCode(1));
    EXPECT_EQ(interp::None, s1.Atoms().GetInterpretation(1));
    EXPECT_FALSE(s1.Atoms().m_unspecified.IsMem(1));

    // A specified centre is not among the unspecified ones symmetry judges here.
    auto wedged = Butanol({{0, 1}, {1, 2}, {2, 3}, {1, 4, 1, Up}});
    const vrStereoCode drawn = wedged->GetGraphicalStereo()->Atoms().GetCode(1);
    ASSERT_TRUE(IsP1OrP2(drawn));
    EXPECT_EQ(drawn, wedged->GetStereo()->Atoms().GetCode(1));

    auto butene = Butene();
    const vrStereo& s2 = *butene->GetStereo();
    EXPECT_EQ(Incapable, s2.Bonds().GetCode(1));
    EXPECT_TRUE(s2.GetSpecifiedNonAromaticBonds().IsEmpty());
}

TEST_F(StereoPerception, FindIncapableBySymmetryNeedsAPerceivedSymmetry)
{
    auto mol = Butanol();
    const vrStereo& stereo = *mol->GetStereo();
    const unsigned modes = vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo;
    const auto make = [&] {
        return std::make_unique<vrSymmetry>(*mol, modes, nullptr, nullptr, 0,
                                            static_cast<const vrColoringData*>(nullptr), nullptr);
    };
    vrSet atoms(mol->GetNA()), bonds(mol->GetNB());

    auto unperceived = make();
    stereo.FindIncapableBySymmetry(*unperceived, atoms, bonds);
    EXPECT_TRUE(atoms.IsEmpty());

    mol->GetRingInfo(0);
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(10, false);
    compat::SetTickCountForTesting(100000);
    auto timedOut = make();
    {
        vrMoleculeOrReaction::InstallTimeout guard;
        guard.Install(mol.get(), &limit, true);
        EXPECT_FALSE(timedOut->Perceive());
    }
    compat::SetTickCountForTesting(std::nullopt);
    ASSERT_TRUE(timedOut->TimedOut());
    stereo.FindIncapableBySymmetry(*timedOut, atoms, bonds);
    EXPECT_TRUE(atoms.IsEmpty());

    auto perceived = make();
    ASSERT_TRUE(perceived->Perceive());
    stereo.FindIncapableBySymmetry(*perceived, atoms, bonds);
    EXPECT_EQ(MakeSet(mol->GetNA(), {1}), atoms);
    EXPECT_TRUE(bonds.IsEmpty());
}

TEST_F(StereoPerception, SymmetryAsksForStereoWhileItIsBuilt)
{
    vrServices::Symmetry().Install([](const vrMolecule& mol, unsigned, unsigned short) -> std::unique_ptr<vrSymmetry> {
        mol.GetStereo();
        return nullptr;
    });
    auto mol = Butanol();
    const ThrownError thrown = CatchVrErr([&] { mol->GetStereo(); });
    EXPECT_EQ(2020, thrown.code);
    EXPECT_EQ("(Program error) Recursing in stereo", thrown.text);
    EXPECT_EQ(nullptr, mol->PeekStereo());
}

TEST_F(StereoPerception, UnnecessaryNonGraphicalCodes)
{
    auto probe = Halomethane();
    const vrStereoCode drawn = probe->GetGraphicalStereo()->Atoms().GetCode(0);
    ASSERT_TRUE(IsP1OrP2(drawn));
    struct Case {
        vrStereoCodeNG centre;  // on the wedged carbon
        bool listed;
    };
    for (const Case c : {Case{drawn, true}, Case{3 - drawn, false}, Case{vrStereoCodesNG::Unspecified, false}}) {
        auto mol = Halomethane();
        mol->GetAtom(0)->GetFlags().SetStereoNG(c.centre);
        // An incapable atom's code is never needed.
        mol->GetAtom(1)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
        mol->Modified();
        vrSet atoms, bonds;
        mol->GetStereo()->IdentifyUnnecessaryNonGraphStereo(atoms, bonds);
        EXPECT_EQ(mol->GetNA(), atoms.Size());
        EXPECT_EQ(mol->GetNB(), bonds.Size());
        EXPECT_EQ(c.listed, atoms.IsMem(0)) << c.centre;
        EXPECT_TRUE(atoms.IsMem(1));
        EXPECT_TRUE(bonds.IsEmpty());

        EXPECT_TRUE(mol->GetStereo()->ClearUnnecessaryNonGraphStereo(*mol));
        EXPECT_EQ(c.listed ? vrStereoCodesNG::NoValue : c.centre, mol->GetAtom(0)->GetFlags().GetStereoNG());
        EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(1)->GetFlags().GetStereoNG());
        // What is left is needed.
        mol->Modified();
        EXPECT_FALSE(mol->GetStereo()->ClearUnnecessaryNonGraphStereo(*mol));
    }

    // Bonds the same way: the code the drawing gives is listed, the other one is not.
    const vrStereoCode drawnBond = Butene()->GetGraphicalStereo()->Bonds().GetCode(1);
    ASSERT_TRUE(IsP1OrP2(drawnBond));
    for (const vrStereoCodeNG code : {drawnBond, 3 - drawnBond}) {
        auto mol = Butene();
        mol->GetBond(1)->GetFlags().SetStereoNG(code);
        mol->Modified();
        vrSet atoms, bonds;
        mol->GetStereo()->IdentifyUnnecessaryNonGraphStereo(atoms, bonds);
        EXPECT_EQ(code == drawnBond, bonds.IsMem(1)) << code;
        EXPECT_EQ(code != drawnBond, mol->GetStereo()->Bonds().GetCode(1) != drawnBond);
    }
}

TEST_F(StereoPerception, UnnecessaryStereoMarks)
{
    // A wedge from the CH3 (3) to the CH2 (2) and one from the other CH3 (0) to the centre.
    auto mol = Butanol({{0, 1, 1, Up}, {1, 2}, {3, 2, 1, Up}, {1, 4}});
    std::vector<std::pair<int, int>> pairs = {{7, 7}};
    const vrSet marks = mol->GetStereo()->FindUnnecessaryStereomarks(&pairs);
    EXPECT_EQ(MakeSet(mol->GetNB(), {2}), marks);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 3}}), pairs);
    EXPECT_EQ(marks, mol->GetStereo()->FindUnnecessaryStereomarks(nullptr));

    // A hash whose wide end is the centre, read from there.
    auto hashed = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {6, 0.87, -0.5}, {6, 1.8, 0}},
                        {{0, 1, 1, Up}, {0, 2}, {0, 3}, {4, 0, 1, Down}, {4, 5}});
    ASSERT_TRUE(hashed->GetGraphicalStereo()->GetReversedHashedWedges().IsMem(3));
    EXPECT_TRUE(hashed->GetStereo()->FindUnnecessaryStereomarks(&pairs).IsEmpty());
    EXPECT_TRUE(pairs.empty());

    // 2,3-pentadiene with a wedge from an end carbon of the allene (1) to its methyl: the end
    // carbon stands for the axis.
    auto allene = Drawn({{6, -0.5, 0.87}, {6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 2.5, 0.87}},
                        {{1, 0, 1, Up}, {1, 2, 2}, {2, 3, 2}, {3, 4}});
    ASSERT_EQ(interp::Cumulene, allene->GetGraphicalStereo()->Atoms().GetInterpretation(2));
    EXPECT_TRUE(allene->GetStereo()->FindUnnecessaryStereomarks(&pairs).IsEmpty());

    // A wedge to a metal says something about the metal.
    auto metal = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {26, 1.73, 0}}, {{0, 1}, {1, 2, 1, Up}});
    EXPECT_TRUE(metal->GetStereo()->FindUnnecessaryStereomarks(nullptr).IsEmpty());
}

TEST_F(StereoPerception, SetNonGraphStereoWritesPerceivedCodes)
{
    auto mol = Halomethane();
    const vrStereoCode centre = mol->GetStereo()->Atoms().GetCode(0);
    ASSERT_TRUE(IsP1OrP2(centre));
    EXPECT_TRUE(vrSetNonGraphStereo(*mol));
    EXPECT_EQ(centre, mol->GetAtom(0)->GetFlags().GetStereoNG());
    for (int a = 1; a < mol->GetNA(); ++a)
        EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(a)->GetFlags().GetStereoNG()) << a;
    // The halogens still have none, so they are written again.
    EXPECT_TRUE(vrSetNonGraphStereo(*mol));
    // The centre's code now only repeats the drawing.
    mol->Modified();
    EXPECT_TRUE(mol->GetStereo()->ClearUnnecessaryNonGraphStereo(*mol));
    EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(0)->GetFlags().GetStereoNG());

    // An unspecified centre gets 3.
    auto butanol = Butanol();
    EXPECT_TRUE(vrSetNonGraphStereo(*butanol));
    EXPECT_EQ(vrStereoCodesNG::Unspecified, butanol->GetAtom(1)->GetFlags().GetStereoNG());

    // Every atom and bond with a code: nothing changes.
    auto full = Halomethane();
    for (int a = 0; a < full->GetNA(); ++a)
        full->GetAtom(a)->GetFlags().SetStereoNG(a == 0 ? 3 - centre : vrStereoCodesNG::Unspecified);
    for (int b = 0; b < full->GetNB(); ++b)
        full->GetBond(b)->GetFlags().SetStereoNG(vrStereoCodesNG::P2);
    full->Modified();
    EXPECT_FALSE(vrSetNonGraphStereo(*full));
    EXPECT_EQ(3 - centre, full->GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(vrStereoCodesNG::Unspecified, full->GetAtom(1)->GetFlags().GetStereoNG());
    EXPECT_EQ(vrStereoCodesNG::P2, full->GetBond(0)->GetFlags().GetStereoNG());
}

TEST_F(StereoPerception, SymmetricCentresAndDoubleBondsEndIncapable)
{
    auto unspecified = Isopropanol(0);
    ASSERT_TRUE(unspecified->GetSymmetry(vrEquivalence::kReactionCenters, 0)->IsPerceived());
    ASSERT_EQ(Unspecified, unspecified->GetGraphicalStereo()->Atoms().GetCode(1));
    EXPECT_EQ(Incapable, unspecified->GetStereo()->Atoms().GetCode(1));
    EXPECT_EQ(interp::None, unspecified->GetStereo()->Atoms().GetInterpretation(1));

    // Wedged, the carbon is no true centre either, and the wedge expresses nothing.
    auto wedged = Isopropanol(Up);
    ASSERT_TRUE(IsP1OrP2(wedged->GetGraphicalStereo()->Atoms().GetCode(1)));
    EXPECT_EQ(Incapable, wedged->GetStereo()->Atoms().GetCode(1));
    std::vector<std::pair<int, int>> pairs;
    EXPECT_EQ(MakeSet(3, {2}), wedged->GetStereo()->FindUnnecessaryStereomarks(&pairs));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 1}}), pairs);

    // Undrawn centres: those symmetry finds capable stay unspecified, the others end
    // incapable. Ring and chain cases, with and without a second centre to pair with.
    struct Case {
        const char* line;
        std::vector<int> capable;  // every other atom ends incapable
    };
    const Case cases[] = {
        {"CC(O)CC", {1}},         {"CC(CC)CC", {}},       {"CC(C)C(C)C", {}},     {"CC(Cl)C(Cl)C", {1, 3}},
        {"CC1CCC(C)CC1", {1, 4}}, {"CC1CCCCC1C", {1, 6}}, {"OC1CC(O)C1", {1, 3}}, {"C1CCC2CCCCC2C1", {3, 8}},
    };
    // These molecules lie on one line: there is no drawing to read projections from.
    vrGlob().m_perceiveHaworth = vrGlob().m_perceivePerspective = vrGlob().m_perceiveFischer = false;
    for (const Case& c : cases) {
        auto mol = MolFromLine(c.line);
        const vrStereo& stereo = *mol->GetStereo();
        vrSet capable(mol->GetNA());
        for (int a : c.capable)
            capable.SetMem(a);
        EXPECT_EQ(capable, stereo.Atoms().m_unspecified) << c.line;
        EXPECT_EQ(stereo.Atoms().m_unspecified, stereo.Atoms().m_capable) << c.line;
    }
    auto butene = Butene();
    EXPECT_TRUE(IsP1OrP2(butene->GetStereo()->Bonds().GetCode(1)));

    // 2-methyl-2-butene: two alike methyls on one end.
    auto methylButene = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}, {6, 0.87, 1.5}},
                              {{0, 1}, {1, 2, 2}, {2, 3}, {1, 4}});
    EXPECT_NE(Incapable, methylButene->GetGraphicalStereo()->Bonds().GetCode(1));
    EXPECT_EQ(Incapable, methylButene->GetStereo()->Bonds().GetCode(1));
}
