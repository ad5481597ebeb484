// Structural editing of the core molecule: sub-structures, merging, deleting, compressing,
// renumbering and swapping, with the index maps they return and the holders of indices they
// keep in step.

#include "vrAdj.h"
#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrDerivedTestSupport.h"
#include "vrMolBuilder.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Map = std::vector<int>;

// The index sets are sized to the molecule's present atom and bond counts, so the atoms and bonds
// have to be in place before a property is added. The molecule takes over the new object; the
// returned pointer is only a way to reach it.
vrMoleculeProperty* AddProperty(vrMolecule& mol, std::initializer_list<int> atoms,
                                std::initializer_list<int> bonds = {})
{
    auto* p = new vrMoleculeProperty(vrMoleculeProperty::kSRU);
    p->SetAtoms(MakeSet(mol.GetNA(), atoms));
    p->SetBonds(MakeSet(mol.GetNB(), bonds));
    mol.AddProperty(p);
    return p;
}

// A reaction that records what its components tell it.
class ReactionDouble : public vrMoleculeOrReaction {
public:
    bool IsRxn() const override { return true; }
    void Modified() override { }
    // Both maps are copied because the pointers belong to the caller and need not outlive the
    // call. The atom map is read without a check and so must be given, while a null bond map is
    // recorded as an empty one.
    void UpdateRemappedComponent(const vrMolecule* component, const std::vector<int>* atomMap,
                                 const std::vector<int>* bondMap) override
    {
        ++calls;
        lastComponent = component;
        lastAtomMap = *atomMap;
        lastBondMap = bondMap ? *bondMap : Map{};
    }
    vrMoleculeOrReaction* CloneByTransfer() override { return nullptr; }
    bool IsStructureViable(ViableFlags, vrErr**) const override { return true; }
    bool IsEmpty() const override { return true; }
    int GetNA() const override { return 0; }
    int GetNB() const override { return 0; }

    int calls = 0;
    const vrMolecule* lastComponent = nullptr;
    Map lastAtomMap;
    Map lastBondMap;
};

}  // namespace

// Chain(3) is 0-1-2 with bonds 0 and 1. Both bonds end at atom 1, so they go with it although the
// set of bonds to delete is empty and the adjacent-bond argument is 0: compression does not keep a
// bond that has lost an end.
TEST(MoleculeEdit, DeleteWithCompressionDropsAdjacentBondsAndMapsSlots)
{
    auto mol = Chain(3);
    Map atoms, bonds;
    mol->DeleteAB(MakeSet(3, {1}), vrSet(2), 0, 1, &atoms, &bonds);
    EXPECT_EQ(2, mol->GetNA());
    EXPECT_EQ(0, mol->GetNB());
    // Maps run from old index to new index, with -1 for what was removed. Old atom 2 moves down to
    // slot 1, and its x of 3.0, two steps of 1.5, shows that the right atom moved.
    EXPECT_EQ((Map{0, -1, 1}), atoms);
    EXPECT_EQ((Map{-1, -1}), bonds);
    EXPECT_DOUBLE_EQ(3.0, mol->GetAtom(1)->GetPos().x);  // old atom 2
}

// The third argument of DeleteAB asks for adjacent bonds to go too, and the fourth asks for
// compression. Without compression the deleted atom leaves a null slot and the other indices stay
// valid.
TEST(MoleculeEdit, DeleteWithoutCompressionKeepsSlotsAndAdjacentBondsUnlessAsked)
{
    for (int adjacent : {0, 1}) {
        SCOPED_TRACE(adjacent);
        auto mol = Chain(3);
        Map atoms, bonds;
        mol->DeleteAB(MakeSet(3, {1}), vrSet(2), adjacent, 0, &atoms, &bonds);
        // Since no slot moved, the maps are the identity even for the deleted atom 1. An entry
        // other than -1 therefore does not prove that the atom still exists; the slot itself has
        // to be tested for null.
        EXPECT_EQ((Map{0, 1, 2}), atoms);
        EXPECT_EQ((Map{0, 1}), bonds);
        ASSERT_EQ(3, mol->GetNA());
        EXPECT_EQ(nullptr, mol->GetAtom(1));
        EXPECT_EQ(adjacent == 0, mol->GetBond(0) != nullptr);
        EXPECT_EQ(adjacent == 0, mol->GetBond(1) != nullptr);
        // A later compression removes what is left dangling either way.
        EXPECT_TRUE(mol->Compress(&atoms, &bonds));
        EXPECT_EQ(2, mol->GetNA());
        EXPECT_EQ(0, mol->GetNB());
        EXPECT_EQ((Map{0, -1, 1}), atoms);  // composed with the identity already held
    }
}

// Empty deletion sets leave the change count as it was, even with adjacent bonds and compression
// both requested, so nothing that depends on the count is invalidated. The caller still gets
// usable identity maps, and Compress returns false when there is no hole to close.
TEST(MoleculeEdit, DeleteOfNothingAndCompressWithoutHolesGiveIdentityMaps)
{
    auto mol = Chain(3);
    const int changes = mol->GetChangeCount();
    Map atoms, bonds;
    mol->DeleteAB(vrSet(3), vrSet(2), 1, 1, &atoms, &bonds);
    EXPECT_EQ((Map{0, 1, 2}), atoms);
    EXPECT_EQ(changes, mol->GetChangeCount());
    // The maps are emptied first because a map that already holds entries is composed with the new
    // numbering instead of being filled afresh.
    atoms.clear();
    bonds.clear();
    EXPECT_FALSE(mol->Compress(&atoms, &bonds));
    EXPECT_EQ((Map{0, 1, 2}), atoms);
    EXPECT_EQ((Map{0, 1}), bonds);
}

// Deleting atom 0 of four gives the step 0 to -1, 1 to 0, 2 to 1 and 3 to 2. Passing the held
// values 3, 2, 1, 0 through that step gives 2, 1, 0, -1, so a caller can chain several edits
// through one map. The bond map may be null when it is not wanted.
TEST(MoleculeEdit, DeleteComposesWithAMapAlreadyHeld)
{
    auto mol = Chain(4);
    Map atoms{3, 2, 1, 0};  // the caller's numbering onto this molecule
    mol->DeleteAB(MakeSet(4, {0}), vrSet(3), 1, 1, &atoms, nullptr);
    EXPECT_EQ((Map{2, 1, 0, -1}), atoms);
}

// Properties are not pruned by the deletion itself: both are still there until Compress runs. The
// first covered atoms 0 and 1 only and is dropped. The second loses atom 1 but keeps atoms 2 and
// 3, now 0 and 1, and its bond 2, now bond 0 because the two bonds before it were deleted.
TEST(MoleculeEdit, CompressDropsPropertiesOverDeletedAtomsOnly)
{
    auto mol = Chain(4);
    AddProperty(*mol, {0, 1});
    AddProperty(*mol, {1, 2, 3}, {2});
    mol->DeleteAB(MakeSet(4, {0, 1}), vrSet(3), 1, 0);
    ASSERT_EQ(2u, mol->GetProperties().size());
    EXPECT_TRUE(mol->Compress());
    ASSERT_EQ(1u, mol->GetProperties().size());
    EXPECT_EQ((std::vector<int>{0, 1}), Members(mol->GetProperties()[0]->GetAtoms()));
    EXPECT_EQ((std::vector<int>{0}), Members(mol->GetProperties()[0]->GetBonds()));
}

TEST(MoleculeEdit, RemapMovesEveryHolderOfIndicesAndTellsTheReaction)
{
    // 0-1-2 chain, then a delocalized system over bonds 0 and 1, a variable attachment over
    // atoms 0 and 2, a constraint between atoms 0 and 2 and two properties.
    auto mol = Chain(3);
    const int deloc = mol->AddDelocalizedSystem(MakeSet(2, {0, 1}), 0, kvrErrThrow);
    auto* va = new vrVarAttachAtom;
    va->SetAtoms(MakeSet(3, {0, 2}));
    const int vaIndex = mol->AddAtom(va);
    vrConstraint c(vrConstraint::kDistancePointPoint);
    c.SetBasis(0, 0);
    c.SetBasis(1, 2);
    mol->AddConstraint(c);
    AddProperty(*mol, {1}, {1});
    AddProperty(*mol, {2});
    ReactionDouble rxn;
    mol->SetOwningReaction(&rxn);

    // Old atom 0 goes to 2, atom 1 is lost, atom 2 goes to 0, the delocalized node goes from 3 to
    // 1 and the variable attachment from 4 to 3. Bond 0 goes to slot 1 and bond 1 is lost. The
    // expectations below follow from these two maps.
    const Map atomMap{2, -1, 0, 1, 3};
    const Map bondMap{1, -1};
    // The maps are written for these indices, so the test stops here if the two added atoms did
    // not land in slots 3 and 4.
    ASSERT_EQ(3, deloc);
    ASSERT_EQ(4, vaIndex);
    mol->RemapAb(atomMap, &bondMap, false);

    // The owning reaction is told once, with the same maps the caller passed, so that it can
    // renumber what it holds about this component.
    ASSERT_EQ(1, rxn.calls);
    EXPECT_EQ(mol.get(), rxn.lastComponent);
    EXPECT_EQ(atomMap, rxn.lastAtomMap);
    EXPECT_EQ(bondMap, rxn.lastBondMap);
    // Four atoms survive from five slots. Remapping does not shrink the array, so the last slot
    // stays behind as null.
    EXPECT_EQ(nullptr, mol->GetAtom(4));
    ASSERT_TRUE(mol->GetAtom(1)->IsDelocNode());
    // The system covered bonds 0 and 1; bond 1 is lost and bond 0 is now bond 1. The set keeps its
    // size of 2, the number of bond slots, although it has one member left.
    EXPECT_EQ((std::vector<int>{1}), Members(static_cast<vrDelocAtom*>(mol->GetAtom(1))->GetBonds()));
    EXPECT_EQ(2, static_cast<vrDelocAtom*>(mol->GetAtom(1))->GetBonds().Size());
    ASSERT_TRUE(mol->GetAtom(3)->IsVarAttach());
    // Atoms 0 and 2 trade places under the map, so this set reads the same as before. The
    // constraint shows the exchange, because its two basis positions are ordered.
    EXPECT_EQ((std::vector<int>{0, 2}), Members(static_cast<vrVarAttachAtom*>(mol->GetAtom(3))->GetAtoms()));
    EXPECT_EQ(2, mol->GetConstraints()[0].GetBasis(0));
    EXPECT_EQ(0, mol->GetConstraints()[0].GetBasis(1));
    // The property over atom 1 and bond 1 is left with nothing and destroyed.
    ASSERT_EQ(1u, mol->GetProperties().size());
    EXPECT_EQ((std::vector<int>{0}), Members(mol->GetProperties()[0]->GetAtoms()));
    // Bond 1-2 is gone; bond 0-1 became bond 1 from new atom 2 to the lost atom (-1).
    EXPECT_EQ(nullptr, mol->GetBond(0));
    ASSERT_NE(nullptr, mol->GetBond(1));
    EXPECT_EQ(2, mol->GetBond(1)->GetAtom1());
    EXPECT_EQ(-1, mol->GetBond(1)->GetAtom2());
}

// The superatom itself moves from slot 2 to slot 0, and its link to outside atom 1 has to follow
// that atom to slot 2. A link left at its old number would point at what used to be atom 0.
TEST(MoleculeEdit, RemapFollowsSuperatomLinks)
{
    auto mol = Chain(2);
    auto inner = Chain(2);
    auto* sa = new vrSuperatom(*inner, 0);
    sa->AddLink({1, 1, 0});
    mol->AddAtom(sa);
    mol->RemapAb(Map{1, 2, 0}, nullptr, false);
    ASSERT_TRUE(mol->GetAtom(0)->IsSuperatom());
    EXPECT_EQ(2, static_cast<vrSuperatom*>(mol->GetAtom(0))->GetLinks()[0].externalConnection);
}

// Incoming group numbers are raised by the highest number already used for the same type, so that
// separate groups do not fuse. Or groups reach 2 here, so the incoming Or 1 becomes 3; the single
// And group is numbered 5, so And 1 becomes 6. It is the highest number that counts and not how
// many groups there are.
TEST(MoleculeEdit, MergeOffsetsEnhancedStereoGroupsOfEachType)
{
    auto mol = Chain(3);
    mol->GetAtom(0)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    mol->GetAtom(0)->SetEnhancedStereoGroup(1);
    mol->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    mol->GetAtom(1)->SetEnhancedStereoGroup(2);
    mol->GetAtom(2)->SetEnhancedStereoType(vrEnhancedStereo::And);
    mol->GetAtom(2)->SetEnhancedStereoGroup(5);
    auto other = Chain(2);
    other->GetAtom(0)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    other->GetAtom(0)->SetEnhancedStereoGroup(1);
    other->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::And);
    other->GetAtom(1)->SetEnhancedStereoGroup(1);
    Map atoms, bonds;
    mol->Merge(*other, 0, &atoms, &bonds);
    // The maps run from the other molecule's indices to the slots its atoms and bonds took here.
    // They are appended after the three atoms and two bonds already present, and the ends of the
    // new bond are shifted in the same way.
    EXPECT_EQ((Map{3, 4}), atoms);
    EXPECT_EQ((Map{2}), bonds);
    EXPECT_EQ(3, mol->GetAtom(3)->GetEnhancedStereoGroup());
    EXPECT_EQ(6, mol->GetAtom(4)->GetEnhancedStereoGroup());
    EXPECT_EQ(3, mol->GetBond(2)->GetAtom1());
    EXPECT_EQ(4, mol->GetBond(2)->GetAtom2());
    EXPECT_EQ(2, other->GetNA());  // copied, not moved
}

// An empty target takes over the flag of the incoming molecule. A target with atoms stays chiral
// only if both were chiral: one chiral and one not, in either order, gives a merged molecule
// without the flag.
TEST(MoleculeEdit, MergeHandsOnTheChiralFlag)
{
    struct Case {
        bool targetEmpty, targetChiral, otherChiral, expected;
    };
    for (const Case& c : {Case{true, false, true, true}, Case{false, true, false, false},
                          Case{false, false, true, false}, Case{false, true, true, true}}) {
        auto mol = c.targetEmpty ? std::make_unique<vrMolecule>() : Chain(2);
        mol->GetFlags().Set(vrMolFlags::Chiral, c.targetChiral);
        auto other = Chain(2);
        other->GetFlags().Set(vrMolFlags::Chiral, c.otherChiral);
        mol->Merge(*other, 0);
        EXPECT_EQ(c.expected, mol->GetFlags().IsSet(vrMolFlags::Chiral));
    }
}

// Moving takes atoms 1 and 2 of the other molecule and bond 1, which joins them. Bonds 0 and 2
// cross the border of the subset, so they arrive nowhere and are gone from the other molecule as
// well.
TEST(MoleculeEdit, MergeMovingASubsetCompressesTheOther)
{
    auto mol = Chain(1);
    auto other = Chain(4);
    AddProperty(*other, {1, 2}, {1});
    AddProperty(*other, {0});
    Map atoms, bonds;
    const vrSet subset = MakeSet(4, {1, 2});
    mol->Merge(*other, vrMolecule::kMoveAtoms, &atoms, &bonds, &subset);
    // The target already had atom 0, so the moved atoms 1 and 2 happen to land in slots of the
    // same number. The -1 entries are atoms that were not taken; they still exist in the other
    // molecule, under new numbers that this map does not give.
    EXPECT_EQ((Map{-1, 1, 2, -1}), atoms);
    EXPECT_EQ((Map{-1, 0, -1}), bonds);
    EXPECT_EQ(3, mol->GetNA());
    ASSERT_EQ(1, mol->GetNB());
    EXPECT_EQ(1, mol->GetBond(0)->GetAtom1());
    EXPECT_EQ(2, mol->GetBond(0)->GetAtom2());
    // Only the property that meets the subset comes along.
    ASSERT_EQ(1u, mol->GetProperties().size());
    EXPECT_EQ((std::vector<int>{1, 2}), Members(mol->GetProperties()[0]->GetAtoms()));
    // The other keeps old atoms 0 and 3, now 0 and 1, without bonds between them.
    ASSERT_EQ(2, other->GetNA());
    EXPECT_EQ(0, other->GetNB());
    // An x of 4.5, three steps of 1.5, shows that slot 1 now holds old atom 3.
    EXPECT_DOUBLE_EQ(4.5, other->GetAtom(1)->GetPos().x);
}

// With no subset the whole molecule moves. The counts add up to 2 + 3 atoms and 1 + 2 bonds, so no
// bond is made between the two fragments.
TEST(MoleculeEdit, MergeMovingEverythingEmptiesTheOther)
{
    auto mol = Chain(2);
    auto other = Chain(3);
    mol->Merge(*other, vrMolecule::kMoveAtoms);
    EXPECT_EQ(5, mol->GetNA());
    EXPECT_EQ(3, mol->GetNB());
    EXPECT_TRUE(other->IsEmpty());
    EXPECT_EQ(0, other->GetNB());
}

// The incoming bond is 3 long and the ones here are 1.5, so the incoming coordinates are halved
// and x = 3 becomes 1.5. Atom 1, which was here before, keeps its place: only the merged part is
// scaled.
TEST(MoleculeEdit, MergeRescalesToThisMoleculesBondLength)
{
    auto mol = Chain(2);  // bonds of 1.5
    auto other = std::make_unique<vrMolecule>();
    other->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    other->AddAtom(vrMolecule::MakeAtom(6, 3, 0, 0));
    other->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->Merge(*other, 0, nullptr, nullptr, nullptr, vrMolecule::kMergeRescale);
    EXPECT_DOUBLE_EQ(1.5, mol->GetAtom(3)->GetPos().x);
    EXPECT_DOUBLE_EQ(1.5, mol->GetAtom(1)->GetPos().x);
}

// The forward maps run from source to copy with -1 for what was left out, and the back maps run
// from copy to source. Bond 0 is left out because its end atom 0 is not in the set. The property
// over atoms 2 and 3 is copied and renumbered to 1 and 2, the one over atom 0 is not, and the name
// is not copied.
TEST(MoleculeEdit, SubstructureCopiesAtomsJoiningBondsAndMeetingProperties)
{
    auto source = Chain(4);
    source->SetName("chain");
    AddProperty(*source, {2, 3});
    AddProperty(*source, {0});
    Map atoms, bonds, backAtoms, backBonds;
    vrMolecule part(*source, MakeSet(4, {1, 2, 3}), nullptr, &atoms, &bonds, &backAtoms, &backBonds);
    EXPECT_EQ((Map{-1, 0, 1, 2}), atoms);
    EXPECT_EQ((Map{-1, 0, 1}), bonds);
    EXPECT_EQ((Map{1, 2, 3}), backAtoms);
    EXPECT_EQ((Map{1, 2}), backBonds);
    EXPECT_EQ(0, part.GetBond(0)->GetAtom1());
    EXPECT_EQ("", part.GetName());
    ASSERT_EQ(1u, part.GetProperties().size());
    EXPECT_EQ((std::vector<int>{1, 2}), Members(part.GetProperties()[0]->GetAtoms()));
    EXPECT_EQ(4, source->GetNA());
    EXPECT_NE(nullptr, source->GetAtom(1));
}

// With the last argument true the atom objects themselves change owner, which the equal pointer
// shows, and the source is left with null slots. Bond 0 was not in the bond set and stays in the
// source although atom 1, one of its ends, has moved out.
TEST(MoleculeEdit, SubstructureByTransferEmptiesTheSourceSlots)
{
    auto source = Chain(3);
    const vrAtom* moved = source->GetAtom(2);
    vrSet bonds = MakeSet(2, {1});
    vrMolecule part(*source, MakeSet(3, {1, 2}), &bonds, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(moved, part.GetAtom(1));
    EXPECT_EQ(nullptr, source->GetAtom(2));
    EXPECT_EQ(nullptr, source->GetBond(1));
    EXPECT_NE(nullptr, source->GetBond(0));
}

TEST(MoleculeEdit, SwapExchangesEverythingButPerceptionOptionsAndReaction)
{
    auto a = Chain(3);
    auto b = Chain(1);
    a->SetName("a");
    a->GetFlags().Set(vrMolFlags::Chiral);
    AddProperty(*a, {0});
    a->AddConstraint(vrConstraint(vrConstraint::kExclusionSphere));
    a->GetRGroupTable().FindOrCreateRGroup("R7");
    ReactionDouble rxn;
    a->SetOwningReaction(&rxn);
    // The connection table is fetched before the swap so that its pointer can be looked for
    // afterwards in the other molecule.
    const vrAdj* adj = a->GetAdjInfo();
    a->Swap(*b);
    EXPECT_EQ(nullptr, a->PeekRGroupTable());
    ASSERT_NE(nullptr, b->PeekRGroupTable());
    EXPECT_EQ(0, b->PeekRGroupTable()->LabelToInternal("R7"));
    EXPECT_EQ(1, a->GetNA());
    EXPECT_EQ(3, b->GetNA());
    EXPECT_EQ("a", b->GetName());
    EXPECT_TRUE(b->GetFlags().IsSet(vrMolFlags::Chiral));
    EXPECT_EQ(1u, b->GetProperties().size());
    EXPECT_EQ(1u, b->GetConstraints().size());
    // The table travels with the atoms it describes and is not rebuilt. Its link back to the
    // molecule has to be turned to the new holder, or it would go on naming the molecule that now
    // has other atoms.
    EXPECT_EQ(adj, b->PeekAdjInfo());
    EXPECT_EQ(b.get(), b->PeekAdjInfo()->GetMolecule());
    // The owning reaction belongs to the molecule object as a component and not to its contents,
    // so it stays where it was.
    EXPECT_EQ(&rxn, a->GetOwningReaction());
    EXPECT_EQ(nullptr, b->GetOwningReaction());

    // Swapping a molecule with itself must leave the contents as they are.
    a->Swap(*a);
    EXPECT_EQ(1, a->GetNA());
}

// Atom 0 has type 8, atom 1 is a superatom around a two-atom chain, and atom 2 is a list of 7 and
// 8. The list is searched whether or not the flag is set; the inside of the superatom is searched
// only when it is true, and a hit there reports the superatom's own index. The calls with a null
// pointer answer just whether there is a match.
TEST(MoleculeEdit, GetAtomsOfTypeLooksIntoListsAndOptionallySuperatoms)
{
    MolBuilder b;
    b.Atom(8);
    auto inner = Chain(2);
    b.Mol().AddAtom(new vrSuperatom(*inner, 0));
    auto* list = vrMolecule::MakeQueryAtom(221);
    list->SetFlexType(MakeSet(219, {7, 8}));
    b.Mol().AddAtom(list);
    auto mol = b.Done();

    EXPECT_EQ((std::vector<int>{}), Members(mol->GetAtomsOfType(6, false)));
    EXPECT_EQ((std::vector<int>{1}), Members(mol->GetAtomsOfType(6, true)));
    EXPECT_EQ((std::vector<int>{0, 2}), Members(mol->GetAtomsOfType(8, true)));
    EXPECT_EQ((std::vector<int>{2}), Members(mol->GetAtomsOfType(MakeSet(10, {7}), false)));
    EXPECT_TRUE(mol->GetAtomsOfType(6, nullptr, true));
    EXPECT_FALSE(mol->GetAtomsOfType(9, nullptr, true));
}

// Each row holds two atoms and the expected bond, with -1 for atoms that are not bonded. The ends
// may be given in either order. The same rows are run again once GetAdjInfo has supplied the
// connection table, since both ways of searching must agree.
TEST(MoleculeEdit, FindBondAgreesWithAndWithoutConnectionTable)
{
    auto mol = MakeMol(4, {{0, 1}, {2, 1}, {2, 3}});
    const int pairs[][3] = {{0, 1, 0}, {1, 2, 1}, {2, 1, 1}, {3, 2, 2}, {0, 3, -1}};
    for (const auto& p : pairs)
        EXPECT_EQ(p[2], vrFindBond(*mol, p[0], p[1]));
    ASSERT_NE(nullptr, mol->GetAdjInfo());
    for (const auto& p : pairs)
        EXPECT_EQ(p[2], vrFindBond(*mol, p[0], p[1]));
}

// A null set means the whole molecule. Value 3 sets both marks in the masked flag words, and
// clearing with value 1 removes only the 0x2 mark. Atom 1 is outside the set and keeps both, while
// the bond set is still null, so the bond is cleared too.
TEST(MoleculeEdit, SetColorsSetsAndClearsBothMarks)
{
    auto mol = Chain(2);
    mol->SetColors(nullptr, nullptr, 3, true);
    EXPECT_EQ(0x102u, mol->GetAtom(0)->GetFlags().GetWord() & 0x102u);
    EXPECT_EQ(0x82u, mol->GetBond(0)->GetFlags().GetWord() & 0x82u);
    const vrSet first = MakeSet(2, {0});
    mol->SetColors(&first, nullptr, 1, false);
    EXPECT_EQ(0x100u, mol->GetAtom(0)->GetFlags().GetWord() & 0x102u);
    EXPECT_EQ(0x102u, mol->GetAtom(1)->GetFlags().GetWord() & 0x102u);
    EXPECT_EQ(0x80u, mol->GetBond(0)->GetFlags().GetWord() & 0x82u);
}

// The arguments after the molecule are the bond, the end to replace, the new end and whether to
// mark double bonds nearby. If the named atom is not an end, the bond is returned unchanged.
TEST(MoleculeEdit, ChangeBondedAtomMovesAnEndAndMarksDoubleBonds)
{
    auto mol = MakeMol(4, {{0, 1}, {1, 2}});
    mol->GetBond(1)->SetCode(vrBondCodes::Double);
    EXPECT_EQ(mol->GetBond(0), vrChangeBondedAtom(*mol, 0, 3, 2, true));  // not an end
    EXPECT_EQ(mol->GetBond(0), vrChangeBondedAtom(*mol, 0, 0, 3, false));
    EXPECT_EQ(3, mol->GetBond(0)->GetAtom1());
    // Null is not a sign that bond 0 is gone, as it is read again just below. Bond 1 is double and
    // shares atom 1 with the changed bond, so it is marked Either; the single bond itself gets no
    // mark.
    EXPECT_EQ(nullptr, vrChangeBondedAtom(*mol, 0, 3, 0, true));
    EXPECT_EQ(vrGStereo::Either, mol->GetBond(1)->GetGStereo());
    EXPECT_EQ(vrGStereo::NoStereo, mol->GetBond(0)->GetGStereo());
    // An empty bond slot is accepted and also gives null.
    mol->ReplaceBond(0, nullptr);
    EXPECT_EQ(nullptr, vrChangeBondedAtom(*mol, 0, 0, 3, true));
}

// A plain chain holds no indices that outside renumbering could upset. A property over an atom is
// enough to answer yes for atoms, and a delocalized system, which refers to bonds, is needed here
// for bonds. A constraint alone makes the last call return true even though its map is empty.
TEST(MoleculeEdit, ExternalNumberingQuestions)
{
    auto mol = Chain(2);
    EXPECT_FALSE(mol->MightChangeExternalAtomNumbering());
    EXPECT_FALSE(mol->MightChangeExternalBondNumbering());
    AddProperty(*mol, {0});
    EXPECT_TRUE(mol->MightChangeExternalAtomNumbering());
    EXPECT_FALSE(mol->MightChangeExternalBondNumbering());
    mol->AddDelocalizedSystem(MakeSet(1, {0}), 0, kvrErrThrow);
    EXPECT_TRUE(mol->MightChangeExternalBondNumbering());
    auto plain = Chain(1);
    plain->AddConstraint(vrConstraint(vrConstraint::kExclusionSphere));
    EXPECT_TRUE(plain->OnChangeExternalAtomNumbering(std::map<int, int>{}));
}
