// Copies of the stereo perceptions for a cloned molecule: the clone answers every question as a
// fresh perception of the same molecule does, and drops its copies like any derived datum.

#include "vrPerceivedStereo.h"

#include "vrGraphicalStereo.h"
#include "vrJsonMolecule.h"
#include "vrProjectionFixture.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

using namespace vrGStereo;
namespace interp = vrGStereoInterpretations;

namespace {

// Both flags are needed together: the last test shows that the stereo flag alone copies neither
// adjacency info nor stereo, and that the connection table alone leaves the stereo behind.
constexpr unsigned kWithStereo = vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo;

// Runs each test with the symmetry and stereo perceptions installed and puts the previous
// factories back afterwards. Members are built in declaration order, so m_installed and m_settings
// exist before the factories are taken out, and they are destroyed only after the destructor body
// has put the factories back.
class StereoCopy : public ::testing::Test {
protected:
    // Install hands back the factory it replaces, so installing nullptr takes the current one out.
    // That has to happen in the initialiser list, before the two calls in the body put in new
    // factories; afterwards the earlier ones could no longer be fetched.
    StereoCopy()
        : m_symmetry(vrServices::Symmetry().Install(nullptr))
        , m_stereo(vrServices::Stereo().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        vrInstallStereoPerception();
    }
    ~StereoCopy() override
    {
        vrServices::Symmetry().Install(std::move(m_symmetry));
        vrServices::Stereo().Install(std::move(m_stereo));
    }

    PerceptionsInstalled m_installed;
    PerceptionSettingsGuard m_settings;

private:
    vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory m_symmetry;
    vrService<std::unique_ptr<vrStereo>(const vrMolecule&)>::Factory m_stereo;
};

// Compares field by field with EXPECT rather than ASSERT, so one run reports every field that
// differs.
void ExpectSamePacket(const vrCommonStereoAnalysis_Packet& want, const vrCommonStereoAnalysis_Packet& got)
{
    EXPECT_EQ(want.m_codes, got.m_codes);
    EXPECT_EQ(want.m_interpretations, got.m_interpretations);
    EXPECT_EQ(want.m_specified, got.m_specified);
    EXPECT_EQ(want.m_unspecified, got.m_unspecified);
    EXPECT_EQ(want.m_capable, got.m_capable);
    EXPECT_EQ(want.m_incapable, got.m_incapable);
}

// Every question either perception answers, the lazily built models included.
void ExpectSameAnswers(const vrMolecule& fresh, const vrMolecule& clone)
{
    const vrGraphicalStereo& d0 = *fresh.GetGraphicalStereo();
    const vrGraphicalStereo& d1 = *clone.GetGraphicalStereo();
    // Compares addresses, not contents: a copy still pointing at its source would give the same
    // answers while the source lives, and dangle once it is gone.
    EXPECT_EQ(&clone, d1.GetMolecule());
    ExpectSamePacket(d0.Atoms(), d1.Atoms());
    ExpectSamePacket(d0.Bonds(), d1.Bonds());
    EXPECT_EQ(d0.GetDrawingOnlyAtomCodes(), d1.GetDrawingOnlyAtomCodes());
    EXPECT_EQ(d0.GetDrawingOnlyBondCodes(), d1.GetDrawingOnlyBondCodes());
    // These getters return a set by value and those of the next table return a reference. The
    // member pointer types differ, so the two groups can't share one table. The label names the
    // getter when a comparison fails.
    const std::vector<std::pair<const char*, vrSet (vrGraphicalStereo::*)() const>> made = {
        {"incapable atoms (drawing)", &vrGraphicalStereo::GetIncapableAtoms_JustFromHighLevel},
        {"incapable bonds (drawing)", &vrGraphicalStereo::GetIncapableBonds_JustFromHighLevel},
        {"incapable atoms", &vrGraphicalStereo::GetIncapableAtoms_HighLevel},
        {"incapable bonds", &vrGraphicalStereo::GetIncapableBonds_HighLevel},
        {"unspecified atoms", &vrGraphicalStereo::GetUnspecifiedAtoms_HighLevel},
        {"specified atoms", &vrGraphicalStereo::GetSpecifiedAtoms_HighLevel},
        {"biaryl contributors", &vrGraphicalStereo::GetBondsPossiblyContributingToHinderedBiarylStereo},
    };
    for (const auto& [what, get] : made)
        EXPECT_EQ((d0.*get)(), (d1.*get)()) << what;
    const std::vector<std::pair<const char*, const vrSet& (vrGraphicalStereo::*)() const>> held = {
        {"biaryl bonds", &vrGraphicalStereo::GetHinderedBiarylBonds},
        {"marked", &vrGraphicalStereo::GetMarkedBonds},
        {"stereo marked", &vrGraphicalStereo::GetStereoMarkedBonds},
        {"wavy", &vrGraphicalStereo::GetWavyBonds},
        {"narrow ends", &vrGraphicalStereo::GetNarrowEndAtoms},
        {"hydrogen symmetry atoms", &vrGraphicalStereo::GetHydrogenSymmetryAtoms},
        {"ambiguous atoms", &vrGraphicalStereo::GetAmbiguousAtoms},
        {"reversed hashes", &vrGraphicalStereo::GetReversedHashedWedges},
        {"hydrogen symmetry bonds", &vrGraphicalStereo::GetHydrogenSymmetryBonds},
        {"ambiguous bonds", &vrGraphicalStereo::GetAmbiguousBonds},
        {"same side", &vrGraphicalStereo::GetSameSideBonds},
        {"acute", &vrGraphicalStereo::GetAcuteSubstituentBonds},
        {"collinear", &vrGraphicalStereo::GetCollinearSingleBondedBonds},
        {"geminal collinear", &vrGraphicalStereo::GetGeminalCollinearBonds},
        {"small ring cis", &vrGraphicalStereo::GetSmallRingCisBonds},
        {"unreasonable", &vrGraphicalStereo::GetUnreasonableDoubleBonds},
    };
    for (const auto& [what, get] : held)
        EXPECT_EQ((d0.*get)(), (d1.*get)()) << what;
    for (int a = 0; a < fresh.GetNA(); ++a) {
        EXPECT_EQ(d0.GetAtomsStereo_HighLevel(a), d1.GetAtomsStereo_HighLevel(a)) << a;
        const vrStereoModel_Tet* m0 = d0.GetTetModelForAtom(a);
        const vrStereoModel_Tet* m1 = d1.GetTetModelForAtom(a);
        // Has to be an ASSERT, because the block below checks only m0 before it dereferences m1. A
        // failure leaves this helper alone; the calling test goes on with its next molecule.
        ASSERT_EQ(m0 != nullptr, m1 != nullptr) << a;
        if (m0) {
            EXPECT_EQ(m0->GetType(), m1->GetType()) << a;
            EXPECT_EQ(m0->GetCode(), m1->GetCode()) << a;
        }
    }
    for (int b = 0; b < fresh.GetNB(); ++b) {
        EXPECT_EQ(d0.GetBondsStereo_HighLevel(b), d1.GetBondsStereo_HighLevel(b)) << b;
        EXPECT_EQ(d0.GetRawDoubleBondCode(b), d1.GetRawDoubleBondCode(b)) << b;
        // Same pattern as for the atom models: presence must agree before the contents of both
        // environments are read.
        const auto* e0 = d0.GetHinderedBiarylEnvironment(b);
        const auto* e1 = d1.GetHinderedBiarylEnvironment(b);
        ASSERT_EQ(e0 != nullptr, e1 != nullptr) << b;
        if (e0) {
            EXPECT_EQ(e0->m_contributingBonds, e1->m_contributingBonds) << b;
            EXPECT_EQ(e0->m_otherBonds, e1->m_otherBonds) << b;
        }
    }
    // Only the presence of a transit is compared, not its contents. The ring count comes from the
    // fresh molecule and serves as the index range for both.
    for (int r = 0; r < fresh.GetRingInfo(0)->GetNumRings(); ++r)
        EXPECT_EQ(d0.GetRingTransitWithAngles(r) != nullptr, d1.GetRingTransitWithAngles(r) != nullptr) << r;

    const vrStereo& s0 = *fresh.GetStereo();
    const vrStereo& s1 = *clone.GetStereo();
    EXPECT_EQ(&clone, s1.GetMolecule());
    // The clone's stereo must refer to the clone's own drawn perception, the very object fetched
    // above, not to the source's.
    EXPECT_EQ(&d1, s1.GetGraphicalStereo());
    ExpectSamePacket(s0.Atoms(), s1.Atoms());
    ExpectSamePacket(s0.Bonds(), s1.Bonds());
    EXPECT_EQ(s0.GetSpecifiedNonAromaticBonds(), s1.GetSpecifiedNonAromaticBonds());
    vrSet atoms0, bonds0, atoms1, bonds1;
    s0.IdentifyUnnecessaryNonGraphStereo(atoms0, bonds0);
    s1.IdentifyUnnecessaryNonGraphStereo(atoms1, bonds1);
    EXPECT_EQ(atoms0, atoms1);
    EXPECT_EQ(bonds0, bonds1);
    std::vector<std::pair<int, int>> pairs0, pairs1;
    // The return value and the filled pair list are separate results, so both are compared.
    EXPECT_EQ(s0.FindUnnecessaryStereomarks(&pairs0), s1.FindUnnecessaryStereomarks(&pairs1));
    EXPECT_EQ(pairs0, pairs1);
}

// A clone of the perceived source, checked against a fresh perception of another copy after the
// source is gone (so nothing of the clone may point into it).
void CheckClone(std::unique_ptr<vrMolecule> source)
{
    // Called for its effect: it leaves both the full and the drawn perception on the source, so
    // that there is something to copy.
    source->GetStereo();
    std::unique_ptr<vrMolecule> clone(source->Clone(kWithStereo));
    // Peek reports what is already there without perceiving. GetStereo would build a missing
    // perception and hide a copy that never took place.
    ASSERT_NE(nullptr, clone->PeekGraphicalStereo());
    ASSERT_NE(nullptr, clone->PeekStereo()) << "copied, not perceived again";
    // Must be taken before the reset below, which frees the source; from then on only the two
    // independent molecules remain.
    vrMolecule fresh(*source);
    source.reset();
    ExpectSameAnswers(fresh, *clone);
}

// Atoms are given as element, x, y and an optional z. Bonds name atoms by their position in the
// list, so {0, 1, 1, Up} is a single bond from atom 0 to atom 1, wedged up, while {0, 2} leaves
// order and mark at their defaults.
struct Drawing {
    const char* what;
    std::vector<DrawnAtom> atoms;
    std::vector<DrawnBond> bonds;
};

}  // namespace

TEST_F(StereoCopy, CloneAnswersAsAFreshPerception)
{
    // The cases cover different outcomes. In the third, for example, carbon 1 carries two equal
    // methyls, atoms 0 and 2, so its wedge to oxygen 3 has no configuration to express.
    const Drawing drawings[] = {
        {"wedged centre",
         {{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
         {{0, 1, 1, Up}, {0, 2}, {0, 3}, {0, 4}}},
        {"unspecified centre",
         {{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}, {8, 0.87, 1.5}},
         {{0, 1}, {1, 2}, {2, 3}, {1, 4}}},
        {"centre made incapable by symmetry",
         {{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {8, 0.87, 1.5}},
         {{0, 1}, {1, 2}, {1, 3, 1, Up}}},
        {"trans double bond", {{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}}},
        {"wavy bond at a double bond",
         {{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}},
         {{0, 1}, {1, 2, 2}, {2, 3, 1, Either}}},
        {"allene with a wedge",
         {{6, -0.5, 0.87}, {6, 0, 0}, {6, 1, 0}, {6, 2, 0}, {6, 2.5, 0.87}},
         {{1, 0, 1, Up}, {1, 2, 2}, {2, 3, 2}, {3, 4}}},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        CheckClone(Drawn(d.atoms, d.bonds));
    }
    // A hindered biaryl axis and a Kekule ring system, without coordinates.
    for (const char* line : {"Cc1cccc(C)c1-c1ccccc1C", "C/C=C/c1ccccc1"}) {
        SCOPED_TRACE(line);
        CheckClone(MolFromLine(line));
    }
    // Real drawings: wedges in 2D, 3D coordinates, and projections.
    for (const char* set : {"rings_first200.json", "rings_cdk2.json"})
        for (JsonMolecule& m : LoadJsonMolecules(std::string(TOLVARINE_TEST_DATA) + "/" + set)) {
            // The trace text is built before the molecule is moved away, and the loop variable is
            // a non-const reference because CheckClone takes ownership.
            SCOPED_TRACE(std::string(set) + " " + m.name);
            CheckClone(std::move(m.mol));
        }
    for (ProjectionDrawing& p : LoadProjectionDrawings()) {
        SCOPED_TRACE(p.name);
        CheckClone(std::move(p.projection));
    }
}

TEST_F(StereoCopy, EditsOfTheCloneDropTheCopies)
{
    auto source = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {53, 0.87, -0.5}},
                        {{0, 1, 1, Up}, {0, 2}, {0, 3}, {0, 4}});
    // Read from the source as the reference for both edits. The parity codes are 1 and 2, so 3 -
    // wedged is the opposite one: 1 gives 2 and 2 gives 1.
    const vrStereoCode wedged = source->GetStereo()->Atoms().GetCode(0);

    // The wedge becomes a hash: the centre reads the other way.
    std::unique_ptr<vrMolecule> clone(source->Clone(kWithStereo));
    clone->GetBond(0)->SetGStereo(Down);
    clone->OnChangeBonding();
    // Both Peeks come before GetStereo, which perceives again and would fill the gaps they look
    // for.
    EXPECT_EQ(nullptr, clone->PeekStereo());
    EXPECT_EQ(nullptr, clone->PeekGraphicalStereo());
    EXPECT_EQ(3 - wedged, clone->GetStereo()->Atoms().GetCode(0));

    // Bromine and iodine swap places.
    clone.reset(source->Clone(kWithStereo));
    // Atom 3 moves from x = -0.87 to 0.87 and atom 4 the other way. Exchanging two neighbours
    // while the wedge to fluorine stays mirrors the centre, so its code flips.
    clone->GetAtom(3)->SetPos(vrPoint3D(0.87, -0.5, 0));
    clone->GetAtom(4)->SetPos(vrPoint3D(-0.87, -0.5, 0));
    clone->OnChangeCoords();
    EXPECT_EQ(nullptr, clone->PeekStereo());
    EXPECT_EQ(3 - wedged, clone->GetStereo()->Atoms().GetCode(0));

    // The source keeps its own.
    EXPECT_EQ(wedged, source->PeekStereo()->Atoms().GetCode(0));
    EXPECT_EQ(source.get(), source->PeekStereo()->GetMolecule());
}

TEST_F(StereoCopy, OnlyWhatWasPerceivedAndAskedForIsCopied)
{
    auto source = MolFromLine("CC(O)CC");
    // Gives the source ring info but no stereo. Asking for stereo in the clone must not set off a
    // perception.
    source->GetRingInfo(0);
    std::unique_ptr<vrMolecule> unperceived(source->Clone(kWithStereo));
    EXPECT_EQ(nullptr, unperceived->PeekGraphicalStereo());

    source->GetStereo();
    // The source is now fully perceived, so what is absent from the next two clones is due to the
    // flags alone.
    std::unique_ptr<vrMolecule> ringsOnly(source->Clone(vrMolecule::kCloneConnectionTable));
    EXPECT_NE(nullptr, ringsOnly->PeekAdjInfo());
    EXPECT_EQ(nullptr, ringsOnly->PeekGraphicalStereo());
    std::unique_ptr<vrMolecule> plain(source->Clone(vrMolecule::kCloneStereo));
    EXPECT_EQ(nullptr, plain->PeekAdjInfo());
    EXPECT_EQ(nullptr, plain->PeekStereo());

    // Only the drawn perception there: it alone comes along, and the clone perceives the rest.
    auto drawnOnly = MolFromLine("CC(O)CC");
    drawnOnly->GetGraphicalStereo();
    std::unique_ptr<vrMolecule> clone(drawnOnly->Clone(kWithStereo));
    EXPECT_NE(nullptr, clone->PeekGraphicalStereo());
    EXPECT_EQ(nullptr, clone->PeekStereo());
    vrMolecule fresh(*drawnOnly);
    // The clone starts with the copied drawn perception only. The comparison makes it perceive the
    // full stereo, which must then build on that copy.
    ExpectSameAnswers(fresh, *clone);
}
