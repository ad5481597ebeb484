/*
 * Checks the data a molecule derives from its atoms and bonds: when it is built, cached, dropped,
 * copied or refused. Most tests use a fixture whose services record in log what they build and
 * what is still alive, so caching shows as a count of 1 and dropping as a live count of 0. The
 * connection table comes first, and when it cannot be built the data resting on it fails too.
 * Editing an atom or bond does not refresh anything by itself; the molecule has to be told through
 * Modified, OnChangeBonding or OnChangeCoords, which drop different amounts.
 */
#include "vrDerivedTestSupport.h"
#include "vrTestSupport.h"

#include "vrAlf.h"
#include "vrDefaultToAllAtoms.h"
#include "vrGlobals.h"
#include "vrPercep.h"
#include "vrVal.h"

#include <stdexcept>

namespace {

using DerivedData = RecordingServices;

// Builds every datum once.
void BuildAll(const vrMolecule& mol)
{
    // The results are ignored: the calls are made to fill the caches. Symmetry is not among them,
    // so a test that needs it has to ask for it.
    mol.GetAlphaSets();
    mol.GetRingInfo(0);
    mol.GetValenceInfo();
    mol.GetPD();
    mol.GetAromaticityInfo();
    mol.GetStereo();
    mol.GetTautomerAnalysis(false);
}

// Five atoms in a chain with bonds 0-1, 1-2, 2-3 and a fourth bond from atom 0 to atom 7.
std::unique_ptr<vrMolecule> BondToNowhere()
{
    MolBuilder b;
    for (int i = 0; i < 5; ++i)
        b.Atom(6);
    b.Bond(0, 1);
    b.Bond(1, 2);
    b.Bond(2, 3);
    // Valid atom numbers end at 4. This is bond 3, the number the error text is expected to name.
    b.Bond(0, 7);
    return b.Done();
}

}  // namespace

TEST_F(DerivedData, EachDatumIsBuiltOnceAndCached)
{
    auto mol = Chain(3);
    BuildAll(*mol);
    // The pointers are kept so that the second round can prove it hands out the same objects and
    // not equal new ones.
    const vrAdj* adj = mol->GetAdjInfo();
    const vrVal* val = mol->GetValenceInfo();
    const vrPercep* pd = mol->GetPD();
    const vrAromaticityInfo* aromaticity = mol->GetAromaticityInfo();
    BuildAll(*mol);
    EXPECT_EQ(adj, mol->GetAdjInfo());
    EXPECT_EQ(val, mol->GetValenceInfo());
    EXPECT_EQ(pd, mol->GetPD());
    EXPECT_EQ(aromaticity, mol->GetAromaticityInfo());
    EXPECT_EQ(1, log.ringsBuilt);
    EXPECT_EQ(1, log.aromaticityBuilt);
    // BuildAll does not ask for the drawn stereo; it is built on the way to GetStereo.
    EXPECT_EQ(1, log.graphicalStereoBuilt);
    EXPECT_EQ(1, log.stereoBuilt);
    EXPECT_EQ(1, log.tautomersBuilt);
    EXPECT_EQ(1, log.tautomerIdentifications);
    EXPECT_TRUE(mol->HasAlphaInfo());
    EXPECT_TRUE(mol->HasRingInfo());
}

TEST_F(DerivedData, ModifiedDropsEverything)
{
    auto mol = Chain(3);
    BuildAll(*mol);
    // An end carbon with one single bond has 4 - 1 = 3 implicit hydrogens. Reading the number
    // before the edit makes the later 2 meaningful.
    ASSERT_EQ(3, mol->GetValenceInfo()->NumImplicitHydrogens(0));
    mol->GetFlags().Set(vrMolFlags::Validated | vrMolFlags::Normalized | vrMolFlags::HasOpenValences |
                        vrMolFlags::Chiral | vrMolFlags::MstIsReaction);
    const int changes = mol->GetChangeCount();

    mol->GetBond(0)->SetCode(vrBondCodes::Double);
    // Setting the bond code leaves the caches as they were; this call is what drops them.
    mol->Modified();
    EXPECT_EQ(changes + 1, mol->GetChangeCount());
    EXPECT_FALSE(mol->HasAlphaInfo());
    EXPECT_FALSE(mol->HasRingInfo());
    // The live counts show that the old objects were destroyed and not just unhooked from the
    // molecule.
    EXPECT_EQ(0, log.ringsAlive);
    EXPECT_EQ(0, log.aromaticityAlive);
    EXPECT_EQ(0, log.graphicalStereoAlive);
    EXPECT_EQ(0, log.stereoAlive);
    EXPECT_EQ(0, log.tautomersAlive);
    // Modified takes away the marks for work done on the old structure, such as Validated and
    // Normalized, and leaves HasOpenValences and Chiral.
    EXPECT_EQ(vrMolFlags::HasOpenValences | vrMolFlags::Chiral, mol->GetFlags().GetWord());
    EXPECT_EQ(2, mol->GetValenceInfo()->NumImplicitHydrogens(0)) << "valences follow the new bond";
    EXPECT_EQ((std::vector<int>{0}), Members(mol->GetPD()->doubleBonds));
}

TEST_F(DerivedData, OnChangeBondingKeepsOnlyTheConnectionTable)
{
    auto mol = Chain(3);
    BuildAll(*mol);
    mol->GetFlags().Set(vrMolFlags::Validated | vrMolFlags::Normalized);
    const vrAdj* adj = mol->GetAdjInfo();
    const int changes = mol->GetChangeCount();

    mol->GetBond(1)->SetCode(vrBondCodes::Triple);
    // A new bond order changes valences and electrons but not which atoms are joined, so the
    // connection table and the rings stay valid and are kept.
    mol->OnChangeBonding();
    EXPECT_EQ(changes + 1, mol->GetChangeCount());
    EXPECT_EQ(adj, mol->GetAdjInfo());
    EXPECT_TRUE(mol->HasAlphaInfo());
    EXPECT_TRUE(mol->HasRingInfo());
    EXPECT_EQ(0, log.aromaticityAlive);
    EXPECT_EQ(0, log.graphicalStereoAlive);
    EXPECT_EQ(0, log.stereoAlive);
    EXPECT_EQ(0, log.tautomersAlive);
    // Unlike Modified, this call leaves the Validated and Normalized marks standing.
    EXPECT_TRUE(mol->GetFlags().IsSet(vrMolFlags::Validated | vrMolFlags::Normalized));
    // Atom 2 now has a triple bond, which leaves 4 - 3 = 1 hydrogen.
    EXPECT_EQ(1, mol->GetValenceInfo()->NumImplicitHydrogens(2)) << "valences follow the new bond";
    EXPECT_EQ((std::vector<int>{1}), Members(mol->GetPD()->tripleBonds));
}

TEST_F(DerivedData, OnChangeCoordsDropsStereoAndSymmetryOnly)
{
    auto mol = Chain(3);
    BuildAll(*mol);
    // Requested here so that there is a symmetry result for the coordinate change to delete.
    mol->GetSymmetry(0, 1);
    const vrAdj* adj = mol->GetAdjInfo();
    EXPECT_FALSE(adj->HasDegenerateCoordinates());
    const int changes = mol->GetChangeCount();

    // Something only a rebuild of the valences would notice, and a coordinate change.
    mol->GetBond(0)->SetCode(vrBondCodes::Double);
    // Puts atom 1 exactly on atom 0. The table remembers its earlier answer about coinciding atoms
    // until OnChangeCoords resets it, and it does so without being replaced.
    mol->GetAtom(1)->SetPos(mol->GetAtom(0)->GetPos());
    EXPECT_FALSE(adj->HasDegenerateCoordinates()) << "cached until told";
    mol->OnChangeCoords();
    EXPECT_EQ(changes + 1, mol->GetChangeCount());
    EXPECT_EQ(adj, mol->GetAdjInfo());
    EXPECT_TRUE(adj->HasDegenerateCoordinates());
    EXPECT_EQ(3, mol->GetValenceInfo()->NumImplicitHydrogens(0)) << "valences kept";
    EXPECT_EQ(0, log.stereoAlive);
    EXPECT_EQ(0, log.graphicalStereoAlive);
    EXPECT_EQ(1, log.aromaticityAlive);
    EXPECT_EQ(1, log.symmetryDeletes);
    EXPECT_EQ(1, log.tautomersAlive);
    EXPECT_EQ(1, log.ringsAlive);
    mol->GetStereo();
    // Stereo is perceived a second time, but it works with the aromaticity that was kept.
    EXPECT_EQ(2, log.stereoBuilt);
    EXPECT_EQ(1, log.aromaticityBuilt);
}

TEST_F(DerivedData, CopiesHoldNoDerivedData)
{
    auto mol = Chain(3);
    BuildAll(*mol);
    mol->GetFlags().Set(vrMolFlags::Validated | vrMolFlags::Normalized | vrMolFlags::HasOpenValences |
                        vrMolFlags::Chiral);
    const int aromaticityBefore = log.aromaticityBuilt;
    // The copy constructor takes the structure and not the caches, and it clears the same work
    // marks that Modified clears.
    vrMolecule copy(*mol);
    EXPECT_FALSE(copy.HasAlphaInfo());
    EXPECT_FALSE(copy.HasRingInfo());
    EXPECT_EQ(vrMolFlags::HasOpenValences | vrMolFlags::Chiral, copy.GetFlags().GetWord());
    copy.GetAromaticityInfo();
    EXPECT_EQ(aromaticityBefore + 1, log.aromaticityBuilt) << "built afresh for the copy";

    vrMolecule empty;
    empty.GetFlags().SetWord(vrMolFlags::Validated | vrMolFlags::Normalized | vrMolFlags::Chiral);
    // An empty molecule is the exception: its flag word is copied unchanged, Validated and
    // Normalized included.
    vrMolecule emptyCopy(empty);
    EXPECT_EQ(empty.GetFlags().GetWord(), emptyCopy.GetFlags().GetWord());
}

TEST_F(DerivedData, CloneDerivedInfoCopiesTheConnectionTableAndBuiltRings)
{
    auto mol = Chain(3);
    mol->GetAlphaSets();
    mol->GetValenceInfo();
    // Cloning copies rings that exist but does not build missing ones for the occasion, so this
    // clone has a connection table and no rings.
    std::unique_ptr<vrMolecule> withoutRings(mol->Clone(1));
    EXPECT_TRUE(withoutRings->HasAlphaInfo());
    EXPECT_FALSE(withoutRings->HasRingInfo());

    mol->GetRingInfo(0);
    std::unique_ptr<vrMolecule> withRings(mol->Clone(1));
    EXPECT_TRUE(withRings->HasRingInfo());
    EXPECT_EQ(1, log.ringCopies);
    // The copied data must name the clone as its molecule. If it still pointed to the source, it
    // would describe the wrong molecule and dangle once the source is gone.
    EXPECT_EQ(withRings.get(), withRings->GetRingInfo(0)->GetMolecule());
    EXPECT_EQ(withRings.get(), withRings->GetAdjInfo()->GetMolecule());

    std::unique_ptr<vrMolecule> plain(mol->Clone(0));
    EXPECT_FALSE(plain->HasAlphaInfo());
    EXPECT_FALSE(plain->HasRingInfo());
}

TEST_F(DerivedData, StereoPerceptionsThatDoNotCopyThemselvesArePerceivedAgain)
{
    auto mol = Chain(3);
    mol->GetRingInfo(0);
    mol->GetStereo();
    std::unique_ptr<vrMolecule> copy(mol->Clone(vrMolecule::kCloneConnectionTable | vrMolecule::kCloneStereo));
    ASSERT_TRUE(copy->HasRingInfo());
    // The Peek calls return what is cached and build nothing, which is how a missing copy can be
    // told from one made on demand. The recording stereo objects do not copy themselves, so both
    // pointers are null despite the clone flag.
    EXPECT_EQ(nullptr, copy->PeekGraphicalStereo());
    EXPECT_EQ(nullptr, copy->PeekStereo());
    copy->GetStereo();
    // One build belongs to the source and one to the clone.
    EXPECT_EQ(2, log.graphicalStereoBuilt);
    EXPECT_EQ(2, log.stereoBuilt);
}

TEST_F(DerivedData, CloneDerivedInfoDropsWhatTheOldConnectionTableHeld)
{
    auto mol = Chain(3);
    mol->GetRingInfo(0);
    vrMolecule copy(*mol);
    copy.GetValenceInfo();
    copy.GetStereo();
    // The copy already has valences and stereo that rest on its own table. Replacing that table
    // has to drop them first, or they would refer to a table that no longer exists.
    copy.CloneDerivedInfo(*mol, vrMolecule::kCloneConnectionTable);
    EXPECT_EQ(nullptr, copy.PeekValenceInfo());
    EXPECT_EQ(nullptr, copy.PeekStereo());
    EXPECT_EQ(nullptr, copy.PeekGraphicalStereo());
    EXPECT_EQ(0, log.stereoAlive);
    EXPECT_EQ(&copy, copy.GetAdjInfo()->GetMolecule());
}

TEST_F(DerivedData, ClonePerceptionCopiesValencesAndPerceptionData)
{
    auto mol = Chain(3);
    mol->GetRingInfo(0);
    const vrVal* val = mol->GetValenceInfo();
    mol->GetPD();
    mol->GetAromaticityInfo();
    vrMolecule copy(*mol);
    copy.CloneDerivedInfo(*mol, vrMolecule::kCloneConnectionTable | vrMolecule::kClonePerception);
    // Peek is needed here because GetValenceInfo would build the valences if they were missing and
    // so hide a failed copy.
    const vrVal* copied = copy.PeekValenceInfo();
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(&copy, copied->GetMolecule());
    for (int a = 0; a < copy.GetNA(); ++a)
        EXPECT_EQ(val->NumImplicitHydrogens(a), copied->NumImplicitHydrogens(a));
    EXPECT_EQ(&copy, copy.GetPD()->GetMolecule());
    EXPECT_TRUE(mol->GetPD()->carbonAtoms == copy.GetPD()->carbonAtoms);
    // An aromaticity that does not copy itself is perceived afresh.
    EXPECT_EQ(nullptr, copy.PeekAromaticityInfo());
    copy.GetAromaticityInfo();
    EXPECT_EQ(2, log.aromaticityBuilt);
}

TEST_F(DerivedData, StereoIsBuiltAfterTheDrawnStereo)
{
    auto mol = Chain(2);
    mol->GetStereo();
    // Asking for the stereo alone triggers both builds, the drawn one first. The later request for
    // the drawn stereo is answered from the cache.
    EXPECT_EQ((std::vector<std::string>{"graphical stereo", "stereo"}), log.order);
    mol->GetGraphicalStereo();
    EXPECT_EQ(1, log.graphicalStereoBuilt);
}

TEST_F(DerivedData, TautomerAnalysisFollowsTheSettingsWord)
{
    // The settings word is shared by the whole program, so the destructor puts it back however the
    // test ends. It writes a fixed value, not the one it found.
    struct WordGuard {
        ~WordGuard() { vrGlob().m_tautomerFlagsAndVersion = 0x3601; }
    } restore;
    auto mol = Chain(2);
    mol->GetTautomerAnalysis(false);
    mol->GetFlags().Set(vrMolFlags::Normalized);

    vrGlob().m_tautomerFlagsAndVersion = 0x3602;
    // With true the caller accepts an analysis made under other settings, so the changed word
    // causes no rebuild.
    mol->GetTautomerAnalysis(true);
    EXPECT_EQ(1, log.tautomersBuilt) << "kept on request";
    EXPECT_TRUE(mol->GetFlags().IsSet(vrMolFlags::Normalized));

    // With false the stored analysis has to match the current word. The old one is destroyed, a
    // new one is built, and the Normalized mark goes because it was earned under the old settings.
    mol->GetTautomerAnalysis(false);
    EXPECT_EQ(2, log.tautomersBuilt);
    EXPECT_EQ(2, log.tautomerIdentifications);
    EXPECT_EQ(1, log.tautomersAlive);
    EXPECT_FALSE(mol->GetFlags().IsSet(vrMolFlags::Normalized));
    mol->GetTautomerAnalysis(false);
    EXPECT_EQ(2, log.tautomersBuilt) << "current under the new word";
}

TEST_F(DerivedData, AromaticityShortcutsForward)
{
    MolBuilder b;
    for (int i = 0; i < 4; ++i)
        b.Atom(6);
    b.Bond(0, 1);
    // Bond 1 is drawn as delocalized but is put in neither perceived set below, which separates
    // the plain questions from those that also accept the drawing.
    b.Bond(1, 2, vrBondCodes::Deloc);
    b.Bond(2, 3);
    auto mol = b.Done();
    // The cast holds because the fixture's service builds this type. The sets are then filled by
    // hand, bond 0 as aromatic and bond 2 as alternating, so the shortcuts are tested without any
    // real perception.
    auto* aromaticity = static_cast<RecordingAromaticity*>(mol->GetAromaticityInfo());
    aromaticity->Aromatic().SetMem(0);
    aromaticity->Alternating().SetMem(2);

    EXPECT_TRUE(mol->IsBondAromatic(0));
    EXPECT_FALSE(mol->IsBondAromatic(1));
    EXPECT_TRUE(mol->IsBondAromaticOrGraphicallyDeloc(1));
    EXPECT_TRUE(mol->IsBondCyclicallyAlternating(2));
    EXPECT_FALSE(mol->IsBondCyclicallyAlternating(1));
    EXPECT_TRUE(mol->IsBondCyclicallyAlternatingOrGraphicallyDeloc(1));
    EXPECT_FALSE(mol->IsBondCyclicallyAlternatingOrGraphicallyDeloc(0));
    // Questions about a single bond read the sets as they are. The getters for a whole set of
    // aromatic bonds start the search first, and two such calls bring the count to 2.
    EXPECT_EQ(0, log.findAromaticSystems);
    EXPECT_EQ((std::vector<int>{0}), Members(mol->GetAromaticBonds())) << "the search runs first";
    EXPECT_EQ((std::vector<int>{0, 1}), Members(mol->GetAromaticOrGraphicallyDelocBonds()));
    EXPECT_EQ(2, log.findAromaticSystems);
    EXPECT_EQ((std::vector<int>{1, 2}), Members(mol->GetCyclicallyAlternatingOrGraphicallyDelocBonds()));
    mol->GetSymmetry(0x20, 3);
    EXPECT_EQ(0x20u, log.lastSymmetryOptions);
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST_F(DerivedData, BadConnectionTableThrowsTheChain)
{
    auto mol = BondToNowhere();
    try {
        mol->GetAdjInfo();
        FAIL() << "no throw";
    } catch (const vrErr2& e) {
        // The chain runs from the general to the particular: the head says that the molecule makes
        // no sense, the next error names the bond. what() shows the particular one.
        ASSERT_NE(nullptr, e.GetErr());
        EXPECT_EQ(2016, e.GetErr()->GetCode());
        EXPECT_EQ("Could not make sense of molecule.", e.GetErr()->GetText());
        ASSERT_NE(nullptr, e.GetErr()->GetNext());
        EXPECT_EQ(2011, e.GetErr()->GetNext()->GetCode());
        EXPECT_STREQ("Bond 3 attaches to nonsensical atom number (7).", e.what());
    }
    // A failed build leaves no half-made table behind. Valences and aromaticity need the table and
    // so throw as well, before the aromaticity service is reached.
    EXPECT_FALSE(mol->HasAlphaInfo());
    EXPECT_THROW(mol->GetValenceInfo(), vrErr2);
    EXPECT_THROW(mol->GetAromaticityInfo(), vrErr2);
    EXPECT_EQ(0, log.aromaticityBuilt);
}

// A molecule beyond the core's set size says so, with the set error behind it.
TEST_F(DerivedData, MoleculeBeyondTheSetSizeSaysWhatIsTooLarge)
{
    MolBuilder b;
    // The loop includes the limit itself, which gives one atom more than allowed: 20001 against
    // 20000.
    for (int i = 0; i <= vrSet::m_limitOnSetAccess; ++i)
        b.Atom(6);
    b.Bond(0, 1);
    auto mol = b.Done();
    vrErr* errors = nullptr;
    // With an error sink the call returns null instead of throwing, and the chain it hands over
    // belongs to the caller, who deletes it.
    EXPECT_EQ(nullptr, mol->GetAdjInfo(&errors, kvrErrDiscard, 0, nullptr));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ("This molecule has 20001 atoms: molecules of more than 20000 atoms are beyond the chemistry core.",
              errors->GetText());
    ASSERT_NE(nullptr, errors->GetNext());
    EXPECT_EQ(2210, errors->GetNext()->GetCode());
    delete errors;

    try {
        mol->GetAdjInfo();
        FAIL() << "no throw";
    } catch (const vrErr2& e) {
        // The text that names the limit has to reach what(), even though the set error is further
        // down the chain.
        EXPECT_NE(std::string(e.what()).find("more than 20000 atoms"), std::string::npos) << e.what();
    }
}

TEST_F(DerivedData, BadConnectionTableIntoAPointerSink)
{
    MolBuilder b;
    for (int i = 0; i < 5; ++i)
        b.Atom(6);
    b.Bond(4, 4);  // a warning first
    b.Bond(0, 7);
    auto mol = b.Done();
    vrErr* errors = nullptr;
    vrErr* warnings = nullptr;
    // Bond 0, from atom 4 to itself, causes a warning before bond 1 makes the table fail. The
    // warning pointer must still be null afterwards, so there is nothing for the caller to delete.
    EXPECT_EQ(nullptr, mol->GetAdjInfo(&errors, &warnings, 0, nullptr));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ(2016, errors->GetCode());
    ASSERT_NE(nullptr, errors->GetNext());
    EXPECT_EQ("Bond 1 attaches to nonsensical atom number (7).", errors->GetNext()->GetText());
    // Picks the error that names the bond over the general one at the head of the chain.
    EXPECT_EQ(errors->GetNext(), errors->KeyMessageInErrorChain(true));
    EXPECT_EQ(nullptr, warnings) << "warnings of a failed table are dropped";
    delete errors;

    vrErr* again = nullptr;
    // The second call reports errors again because it has to try the build anew.
    EXPECT_EQ(nullptr, mol->GetAdjInfo(&again, kvrErrDiscard, 0, nullptr)) << "nothing was cached";
    delete again;
}

TEST_F(DerivedData, WarningsGoToTheWarningSink)
{
    MolBuilder b;
    for (int i = 0; i < 5; ++i)
        b.Atom(6);
    b.Bond(0, 1);
    b.Bond(4, 4);
    auto mol = b.Done();
    vrErr* errors = nullptr;
    vrErr* warnings = nullptr;
    // An atom bonded to itself is odd but not fatal: the table is built, returned and cached, and
    // the remark goes to the warning sink alone.
    const vrAdj* adj = mol->GetAdjInfo(&errors, &warnings, 0, nullptr);
    EXPECT_NE(nullptr, adj);
    EXPECT_EQ(nullptr, errors);
    ASSERT_NE(nullptr, warnings);
    EXPECT_EQ("Atom 4 is bonded to itself (via bond 1)", warnings->GetText());
    delete warnings;
    EXPECT_EQ(adj, mol->GetAdjInfo());
}

TEST_F(DerivedData, IsStructureViable)
{
    auto bad = BondToNowhere();
    vrErr* errors = nullptr;
    EXPECT_FALSE(bad->IsStructureViable(0, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ(2016, errors->GetCode());
    delete errors;

    MolBuilder b;
    b.Atom(6);
    b.Bond(0, 0);
    auto selfBonded = b.Done();
    vrErr* quiet = nullptr;
    EXPECT_TRUE(selfBonded->IsStructureViable(0, &quiet));
    EXPECT_EQ(nullptr, quiet) << "warnings dropped without flag 4";
    // Drops the table cached by the call before. Without this the next call would be answered from
    // the cache and would have no warning to report, as the third call shows.
    selfBonded->Modified();
    vrErr* told = nullptr;
    EXPECT_TRUE(selfBonded->IsStructureViable(vrMoleculeOrReaction::kViableReportWarnings, &told));
    ASSERT_NE(nullptr, told);
    delete told;
    vrErr* cached = nullptr;
    EXPECT_TRUE(selfBonded->IsStructureViable(vrMoleculeOrReaction::kViableReportWarnings, &cached));
    EXPECT_EQ(nullptr, cached) << "a cached table answers at once";

    MolBuilder g;
    g.Atom(6);
    g.Atom(6);
    g.Bond(0, 1);
    // Stretches the atom list to three slots while two atoms exist. Such a gap makes the structure
    // unfit by default and acceptable with the tolerant flag.
    g.Mol().SetAtomListSize(3);  // an empty slot
    auto gap = g.Done();
    EXPECT_FALSE(gap->IsStructureViable(0, kvrErrDiscard));
    EXPECT_TRUE(gap->IsStructureViable(vrMoleculeOrReaction::kViableTolerateUndefined, kvrErrDiscard));
}

TEST_F(DerivedData, RecursiveRequestsAreRefused)
{
    auto mol = Chain(2);
    // This builder asks for the very datum that is being built. The molecule has to notice and
    // raise error 2020, since otherwise the two would call each other until the stack ran out.
    vrServices::Aromaticity().Install([](const vrAdj& adj) -> std::unique_ptr<vrAromaticityInfo> {
        adj.GetMolecule()->GetAromaticityInfo();
        return nullptr;
    });
    const ThrownError thrown = CatchVrErr([&] { mol->GetAromaticityInfo(); });
    EXPECT_EQ(2020, thrown.code);
    EXPECT_EQ("(Program error) Recursing in aromaticity", thrown.text);

    vrErr* errors = nullptr;
    // The safe form reports the same refusal through the sink and returns null instead of
    // throwing.
    EXPECT_EQ(nullptr, mol->GetAromaticityInfo_Safe(&errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ(2020, errors->GetCode());
    delete errors;

    vrServices::Stereo().Install([](const vrMolecule& m) -> std::unique_ptr<vrStereo> {
        m.GetStereo();
        return nullptr;
    });
    const ThrownError stereo = CatchVrErr([&] { mol->GetStereo(); });
    EXPECT_EQ("(Program error) Recursing in stereo", stereo.text);

    // The guards are down again: well-behaved builders now succeed.
    vrServices::Aromaticity().Install(
        [this](const vrAdj& adj) { return std::make_unique<RecordingAromaticity>(adj, log); });
    vrServices::Stereo().Install([this](const vrMolecule& m) { return std::make_unique<RecordingStereo>(m, log); });
    // The failed builds above ended in a throw, so success here shows that the guard is lowered on
    // that way out too.
    EXPECT_NE(nullptr, mol->GetAromaticityInfo());
    EXPECT_NE(nullptr, mol->GetStereo());
}

TEST_F(DerivedData, ABuilderThatThrowsLeavesNothingBehind)
{
    auto mol = Chain(2);
    int attempts = 0;
    vrServices::Aromaticity().Install([&attempts](const vrAdj&) -> std::unique_ptr<vrAromaticityInfo> {
        ++attempts;
        vrErr::Throw(".e.Time is up");
    });
    EXPECT_THROW(mol->GetAromaticityInfo(), vrErr2);
    EXPECT_THROW(mol->GetAromaticityInfo(), vrErr2);
    // A result of 2 proves two things at once: the failure was not cached, and the guard did not
    // stay up. A guard left up would have refused the second request before the builder ran,
    // leaving the count at 1.
    EXPECT_EQ(2, attempts) << "not cached, and the guard was reset";
}

TEST(vrMoleculeDerived, UnfilledServiceSlotThrows)
{
    // This test runs without the recording fixture and needs an empty slot, so it steps aside if
    // the program has filled it.
    if (vrServices::Aromaticity().IsInstalled())
        GTEST_SKIP() << "the aromaticity service is installed";
    auto mol = Chain(2);
    EXPECT_EQ(2210, CatchVrErr([&] { mol->GetAromaticityInfo(); }).code);
    EXPECT_EQ(nullptr, mol->GetAromaticityInfo_Safe(kvrErrDiscard));
}

// ---------------------------------------------------------------------------------------------
// Neighbour queries and set guards

TEST(vrMoleculeDerived, NeighbourQueriesWithAndWithoutTheConnectionTable)
{
    auto mol = Chain(4);
    const vrSet pair = MakeSet(4, {0, 1});
    // The same questions are asked twice, first with no connection table, so that the bonds are
    // scanned, and then with the table built. Both ways must give the same sets.
    for (bool withTable : {false, true}) {
        SCOPED_TRACE(withTable ? "with the table" : "scanning the bonds");
        if (withTable)
            mol->GetAlphaSets();
        ASSERT_EQ(withTable, mol->HasAlphaInfo());
        // The first letter after Alpha_ is the kind of the argument and the second the kind of the
        // result, A for atoms and B for bonds. In the chain 0-1-2-3, bond i joins atoms i and i +
        // 1, so atom 2 has bonds 1 and 2, and bond 2 has atoms 2 and 3.
        EXPECT_EQ((std::vector<int>{0, 2}), Members(mol->Alpha_BB(1)));
        EXPECT_EQ((std::vector<int>{0, 2}), Members(mol->Alpha_AA(1)));
        EXPECT_EQ((std::vector<int>{1, 2}), Members(mol->Alpha_AB(2)));
        EXPECT_EQ((std::vector<int>{2, 3}), Members(mol->Alpha_BA(2)));
        // For a set the answer is the union over its members, and members are not taken out: atoms
        // 0 and 1 are in the result as neighbours of each other.
        EXPECT_EQ((std::vector<int>{0, 1, 2}), Members(mol->Alpha_AA(pair)));
        EXPECT_EQ((std::vector<int>{0, 1}), Members(mol->Alpha_AB(pair)));
        EXPECT_EQ((std::vector<int>{0, 1, 2}), Members(mol->Alpha_BA(MakeSet(3, {0, 1}))));
        // A number out of range gives an empty set, with or without the table.
        EXPECT_TRUE(mol->Alpha_AA(99).IsEmpty());
        EXPECT_TRUE(mol->Alpha_BB(99).IsEmpty());
    }

    auto ethane = Chain(2);
    for (bool withTable : {false, true}) {
        if (withTable)
            ethane->GetAlphaSets();
        EXPECT_EQ((std::vector<int>{0, 1}), Members(ethane->Alpha_AA(MakeSet(2, {0, 1}))));
    }
}

TEST(vrMoleculeDerived, DoubleBondsBetweenOnePairAreBothSeenWhileAssembling)
{
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol.AddAtom(vrMolecule::MakeAtom(6, 1, 0, 0));
    mol.AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol.AddBond(vrMolecule::MakeBond(1, 0, 1));
    mol.AddBond(vrMolecule::MakeBond(1, 5, 1));  // not there yet
    // Both parallel bonds are listed, and so is bond 2, whose other end does not exist yet. Among
    // the neighbour atoms, atom 0 appears once and the missing atom 5 is left out.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Members(mol.Alpha_AB(1)));
    EXPECT_EQ((std::vector<int>{0, 1}), Members(mol.Alpha_AB(0)));
    EXPECT_EQ((std::vector<int>{0}), Members(mol.Alpha_AA(1)));
    // The queries must not build the table while the molecule is being assembled, since bond 2
    // would make that fail.
    EXPECT_FALSE(mol.HasAlphaInfo());
}

TEST(vrMoleculeDerived, OneAtomWithoutBonds)
{
    auto mol = Chain(1);
    // With a single atom there is no pair that could coincide, and the missing bonds must not
    // upset the table.
    EXPECT_FALSE(mol->GetAdjInfo()->HasDegenerateCoordinates());
    EXPECT_TRUE(mol->Alpha_AA(0).IsEmpty());
    mol->GetAlphaSets();
    EXPECT_TRUE(mol->Alpha_AA(0).IsEmpty());
}

TEST(vrMoleculeDerived, SetGuards)
{
    auto mol = Chain(3);
    const vrSet* atoms = nullptr;
    const vrSet* bonds = nullptr;
    {
        // The guard takes the pointer by reference and, if it is null, points it at a full set. A
        // pointer that already has a set is left alone, as the next case shows.
        vrDefaultToAllAtoms allAtoms(*mol, atoms);
        vrDefaultToAllBonds allBonds(*mol, bonds);
        EXPECT_EQ((std::vector<int>{0, 1, 2}), Members(*atoms));
        EXPECT_EQ((std::vector<int>{0, 1}), Members(*bonds));
    }
    const vrSet given = MakeSet(3, {1});
    atoms = &given;
    vrDefaultToAllAtoms untouched(*mol, atoms);
    EXPECT_EQ(&given, atoms);

    const vrSet twoAtoms = MakeSet(3, {0, 1});
    atoms = &twoAtoms;
    bonds = nullptr;
    // With atoms given and no bonds, the bonds default to those with both ends in the atom set.
    // Bond 1 touches atom 1 but leads to atom 2 outside, so bond 0 is the result.
    vrDefaultAtomsAndBonds joining(*mol, atoms, bonds);
    EXPECT_EQ(&twoAtoms, atoms);
    EXPECT_EQ((std::vector<int>{0}), Members(*bonds));

    const vrSet oneBond = MakeSet(2, {1});
    atoms = nullptr;
    bonds = &oneBond;
    // The reverse does not narrow anything: with bonds given, the atoms default to the whole
    // molecule and not to the ends of bond 1.
    vrDefaultAtomsAndBonds bondsGiven(*mol, atoms, bonds);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Members(*atoms));
    EXPECT_EQ(&oneBond, bonds);

    atoms = nullptr;
    bonds = nullptr;
    vrDefaultAtomsAndBonds neither(*mol, atoms, bonds);
    EXPECT_EQ(3, atoms->Count());
    EXPECT_EQ(2, bonds->Count());
}
