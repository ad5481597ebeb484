#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "qkPeriodicTable.h"
#include "vrMolecule.h"

#include <memory>
#include <vector>

namespace {

// An atom class of the tests' own, counting its live objects, to see that copies keep the class
// and that a molecule deletes what it holds.
class CountedAtom : public vrAtom {
public:
    static int alive;
    CountedAtom()
        : vrAtom(6, 0.0, 0.0, 0.0)
    {
        ++alive;
    }
    CountedAtom(const CountedAtom& other)
        : vrAtom(other)
    {
        ++alive;
    }
    ~CountedAtom() override { --alive; }
    vrAtom* Clone() const override { return new CountedAtom(*this); }
};
int CountedAtom::alive = 0;

class CountedBond : public vrBond {
public:
    static int alive;
    CountedBond(int a, int b)
        : vrBond(a, b, 1)
    {
        ++alive;
    }
    CountedBond(const CountedBond& other)
        : vrBond(other)
    {
        ++alive;
    }
    ~CountedBond() override { --alive; }
    vrBond* Clone() const override { return new CountedBond(*this); }
};
int CountedBond::alive = 0;

// A reaction that records what its components tell it.
class RecordingReaction : public vrMoleculeOrReaction {
public:
    struct Call {
        const vrMolecule* component;
        size_t atomMapSize;
        bool hasBondMap;
    };
    std::vector<Call> calls;

    int ObjType() const override { return 8; }
    bool IsRxn() const override { return true; }
    void Modified() override { }
    void UpdateRemappedComponent(const vrMolecule* component, const std::vector<int>* atomMap,
                                 const std::vector<int>* bondMap) override
    {
        calls.push_back({component, atomMap->size(), bondMap != nullptr});
    }
    vrMoleculeOrReaction* CloneByTransfer() override { return nullptr; }
    bool IsStructureViable(ViableFlags, vrErr**) const override { return true; }
    bool IsEmpty() const override { return true; }
    int GetNA() const override { return 0; }
    int GetNB() const override { return 0; }
};

struct vrAtomTest : ::testing::Test {
    void SetUp() override { vrEnsureElementTable(); }
};

}  // namespace

TEST(vrMolecule, NewObjectsStartWithTheirDefaults)
{
    EXPECT_EQ(0x10u, vrAtom().GetFlags().GetWord());
    EXPECT_EQ(4, vrAtom().GetFlags().GetStereoCode());
    EXPECT_EQ(0x10u, vrBond().GetFlags().GetWord());
    EXPECT_EQ(-1, vrBond().GetAtom1());

    PerceptionSettingsGuard guard;
    EXPECT_EQ(0u, vrMolecule().GetFlags().GetWord());
    EXPECT_EQ(0x1F, vrMolecule().GetPerceptionOptions());
    vrGlob().m_relativeTetStereo = true;
    EXPECT_EQ(0x9F, vrMolecule().GetPerceptionOptions());
    vrGlob().m_suppressWideStereo = true;
    vrMolecule wide;
    EXPECT_EQ(0xBF, wide.GetPerceptionOptions());
    vrGlob().m_relativeTetStereo = false;
    vrGlob().m_suppressWideStereo = false;
    EXPECT_EQ(0xBF, vrMolecule(wide).GetPerceptionOptions()) << "copies keep the options";
}

TEST(vrMolecule, FlagWordFields)
{
    vrAtomFlags atom;
    atom.SetStereoNG(vrStereoCodesNG::P2);
    atom.SetRxnStereo(vrRxnStereoCodes::Retention);
    EXPECT_EQ(0x10u | (2u << 11) | (2u << 14), atom.GetWord());
    EXPECT_EQ(2, atom.GetStereoNG());
    EXPECT_EQ(4, atom.GetStereoCode());

    vrBondFlags bond(0);
    bond.SetStereoNG(vrStereoCodesNG::Unspecified);
    bond.SetStereoCode(vrStereoCodes::P1);
    EXPECT_EQ((3u << 12) | (1u << 2), bond.GetWord());

    vrMolFlags mol(0xFFFFFFFFu);
    mol.ClearDerivedFlags();
    EXPECT_EQ(0x3DBCu, mol.GetWord());
}

TEST(vrMolecule, SetGStereoPutsTheNarrowEndFirst)
{
    struct Case {
        vrGStereoCode code;
        int narrowEnd;
        int first, second;
    } cases[] = {
        {vrGStereo::Up, 7, 7, 3},          {vrGStereo::Down, 7, 7, 3}, {vrGStereo::WedgeHollow, 7, 7, 3},
        {vrGStereo::Either, 7, 3, 7},      {vrGStereo::Up, -1, 3, 7},  {vrGStereo::Up, 3, 3, 7},
        {vrGStereo::RectangHash, 7, 3, 7},
    };
    for (const Case& c : cases) {
        vrBond bond(3, 7, 1);
        EXPECT_EQ(&bond, &bond.SetGStereo(c.code, c.narrowEnd));
        EXPECT_EQ(c.code, bond.GetGStereo());
        EXPECT_EQ(c.first, bond.GetAtom1()) << c.code << " " << c.narrowEnd;
        EXPECT_EQ(c.second, bond.GetAtom2()) << c.code << " " << c.narrowEnd;
    }
    EXPECT_TRUE(vrBond(0, 1, vrBondCodes::Any).IsVariableBond());
    EXPECT_TRUE(vrBond(0, 1, vrBondCodes::List).IsVariableBond());
    EXPECT_FALSE(vrBond(0, 1, vrBondCodes::Deloc).IsVariableBond());
}

TEST_F(vrAtomTest, TypesMassesLabelsAndVariability)
{
    struct Case {
        int element;
        bool indeterminateH;
    } cases[] = {{6, false},   {112, false}, {128, true},  {150, true}, {218, true}, {220, true},
                 {222, false}, {225, false}, {226, false}, {229, true}, {245, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.indeterminateH, vrAtom(c.element, 0, 0, 0).IsIndeterminateHFromAtomType()) << c.element;

    vrAtom carbon13(6, 0, 0, 0);
    carbon13.SetMassNumber(13);
    carbon13.SetAbundance(vrAbundance::Enriched);
    EXPECT_EQ(13, carbon13.GetMassNumber());
    EXPECT_EQ((3u << 16) | 13u, carbon13.GetIsotope());
    EXPECT_EQ(1, vrGetMassDiff(carbon13));
    EXPECT_EQ(0, vrGetMassDiff(vrAtom(6, 0, 0, 0)));
    vrAtom deuterium(1, 0, 0, 0);
    deuterium.SetMassNumber(2);
    EXPECT_EQ(1, vrGetMassDiff(deuterium));
    vrAtom chlorine35(17, 0, 0, 0);
    chlorine35.SetMassNumber(35);
    EXPECT_EQ(0, vrGetMassDiff(chlorine35)) << "35 - 35.45 rounds to 0";
    vrAtom generic(229, 0, 0, 0);
    generic.SetMassNumber(13);
    EXPECT_EQ(0, vrGetMassDiff(generic));

    vrAtom h(1, 0, 0, 0);
    EXPECT_TRUE(h.IsSimpleHydrogen());
    h.SetLabel("Ha");
    EXPECT_FALSE(h.IsSimple());
    h.SetLabel("");
    EXPECT_TRUE(h.IsSimple());
    EXPECT_EQ("", h.GetLabel());
    h.SetValenceOverride(2);
    EXPECT_FALSE(h.IsSimpleHydrogen());

    EXPECT_FALSE(vrAtom(6, 0, 0, 0).IsVariableAtom());
    EXPECT_TRUE(vrAtom(221, 0, 0, 0).IsVariableAtom());
    vrAtom anyCharge(6, 0, 0, 0);
    anyCharge.SetCharge(kvrAnyCharge);
    EXPECT_TRUE(anyCharge.IsVariableAtom());
    EXPECT_TRUE(vrAtom(229, 0, 0, 0).QueryCouldMatchH());
    EXPECT_FALSE(vrAtom(220, 0, 0, 0).QueryCouldMatchH());
}

TEST(vrMolecule, AtomCopiesCarryTheirTexts)
{
    vrAtom a(7, 1.0, 2.0, 3.0);
    a.SetCharge(1);
    a.SetLabel("NH");
    a.SetAtomNumberString("12");
    a.GetFlags().Set(vrAtomFlags::Colored);
    std::unique_ptr<vrAtom> copy(a.Clone());
    EXPECT_EQ(vrPoint3D(1.0, 2.0, 3.0), copy->GetPos());
    EXPECT_EQ("NH", copy->GetLabel());
    EXPECT_EQ("12", copy->GetAtomNumberString());
    EXPECT_EQ(a.GetFlags(), copy->GetFlags());
    a.SetLabel("N");
    EXPECT_EQ("NH", copy->GetLabel()) << "no shared text";

    vrAtom target(6, 0, 0, 0);
    target.SetLabel("old");
    vrAtom unlabelled(8, 0, 0, 0);
    target = unlabelled;
    EXPECT_EQ("", target.GetLabel());
    EXPECT_EQ(8, target.GetElement());
}

TEST(vrMolecule, EmptySlotsCountButDoNotMakeTheMoleculeEmpty)
{
    vrMolecule mol;
    EXPECT_TRUE(mol.IsEmpty());
    mol.SetAtomListSize(3);
    mol.SetBondListSize(1);
    EXPECT_FALSE(mol.IsEmpty());
    EXPECT_EQ(3, mol.GetNA());
    EXPECT_EQ(1, mol.GetNB());
    EXPECT_EQ(nullptr, mol.GetAtom(1));
    EXPECT_EQ(nullptr, mol.GetBond(0));
    EXPECT_EQ(3, mol.AddAtom(vrMolecule::MakeAtom(8, 0, 0, 0)));
    EXPECT_EQ(8, mol.GetAtom(3)->GetElement());
}

TEST(vrMolecule, CutSlotsDeleteWhatTheyHold)
{
    CountedAtom::alive = CountedBond::alive = 0;
    {
        vrMolecule mol;
        for (int i = 0; i < 4; ++i)
            mol.AddAtom(new CountedAtom);
        mol.AddBond(new CountedBond(0, 1));
        mol.AddBond(new CountedBond(2, 3));
        mol.SetAtomListSize(2);
        mol.SetBondListSize(1);
        EXPECT_EQ(2, CountedAtom::alive);
        EXPECT_EQ(1, CountedBond::alive);
        mol.ReplaceAtom(0, vrMolecule::MakeAtom(7, 0, 0, 0));
        EXPECT_EQ(1, CountedAtom::alive);
    }
    EXPECT_EQ(0, CountedAtom::alive);
    EXPECT_EQ(0, CountedBond::alive);
}

TEST(vrMolecule, ChangesDropDerivedFlagsAndCount)
{
    auto mol = MakeMol(2, {{0, 1}});
    const int before = mol->GetChangeCount();
    mol->GetFlags().SetWord(vrMolFlags::Validated | vrMolFlags::Normalized | vrMolFlags::Chiral |
                            vrMolFlags::HasOpenValences | vrMolFlags::MstIsReaction | 0x10000);
    mol->SetAtomListSize(2);
    EXPECT_EQ(before, mol->GetChangeCount()) << "same length, no change";
    mol->Modified();
    EXPECT_EQ(vrMolFlags::Chiral | vrMolFlags::HasOpenValences, mol->GetFlags().GetWord());
    EXPECT_GT(mol->GetChangeCount(), before);
}

TEST(vrMolecule, CopiesCloneEveryObjectAndKeepSlotsAndReaction)
{
    CountedAtom::alive = CountedBond::alive = 0;
    RecordingReaction reaction;
    vrMolecule source;
    source.SetName("source");
    source.AddAtom(new CountedAtom);
    source.AddAtom(nullptr);
    source.AddAtom(vrMolecule::MakeAtom(8, 1, 0, 0));
    source.AddBond(new CountedBond(0, 2));
    source.AddBond(nullptr);
    source.GetAtom(2)->SetLabel("OH");
    source.GetFlags().SetWord(vrMolFlags::Validated | vrMolFlags::Normalized | vrMolFlags::Chiral |
                              vrMolFlags::HasOpenValences);
    source.SetOwningReaction(&reaction);

    vrMolecule copy(source);
    ASSERT_EQ(3, copy.GetNA());
    ASSERT_EQ(2, copy.GetNB());
    EXPECT_EQ(nullptr, copy.GetAtom(1));
    EXPECT_EQ(nullptr, copy.GetBond(1));
    for (int i : {0, 2})
        EXPECT_NE(source.GetAtom(i), copy.GetAtom(i));
    EXPECT_NE(source.GetBond(0), copy.GetBond(0));
    EXPECT_NE(nullptr, dynamic_cast<CountedAtom*>(copy.GetAtom(0))) << "special classes survive";
    EXPECT_NE(nullptr, dynamic_cast<CountedBond*>(copy.GetBond(0)));
    EXPECT_EQ(2, CountedAtom::alive);
    EXPECT_EQ("OH", copy.GetAtom(2)->GetLabel());
    EXPECT_EQ(2, copy.GetBond(0)->GetAtom2());
    EXPECT_EQ("source", copy.GetName());
    EXPECT_EQ(&reaction, copy.GetOwningReaction());
    EXPECT_EQ(vrMolFlags::Chiral | vrMolFlags::HasOpenValences, copy.GetFlags().GetWord());

    std::unique_ptr<vrMolecule> clone(source.Clone(0));
    EXPECT_EQ(3, clone->GetNA());
    EXPECT_NE(nullptr, dynamic_cast<CountedAtom*>(clone->GetAtom(0)));

    vrMolecule empty;
    empty.GetFlags().SetWord(vrMolFlags::Validated | vrMolFlags::Normalized);
    vrMolecule emptyCopy(empty);
    EXPECT_EQ(vrMolFlags::Validated | vrMolFlags::Normalized, emptyCopy.GetFlags().GetWord());

    const vrMolecule& same = copy;
    copy = same;
    EXPECT_EQ(3, copy.GetNA()) << "assignment to itself changes nothing";
    source.SetOwningReaction(nullptr);
    copy.SetOwningReaction(nullptr);
    clone->SetOwningReaction(nullptr);
}

TEST(vrMolecule, EmptyingAComponentTellsItsReactionOnce)
{
    RecordingReaction reaction;
    auto mol = MakeMol(3, {{0, 1}, {1, 2}});
    mol->SetName("x");
    mol->SetOwningReaction(&reaction);
    mol->Empty();
    ASSERT_EQ(1u, reaction.calls.size());
    EXPECT_EQ(mol.get(), reaction.calls[0].component);
    EXPECT_EQ(0u, reaction.calls[0].atomMapSize);
    EXPECT_FALSE(reaction.calls[0].hasBondMap);
    EXPECT_TRUE(mol->IsEmpty());
    EXPECT_EQ(0, mol->GetNB());
    EXPECT_EQ("", mol->GetName());

    mol->Empty();
    EXPECT_EQ(1u, reaction.calls.size()) << "an empty component says nothing";

    mol->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol->Empty(false);
    mol->AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    mol.reset();
    EXPECT_EQ(1u, reaction.calls.size()) << "neither Empty(false) nor the destructor tells";
}

TEST(vrMolecule, CloneByTransferMovesNameAndFlagsOnly)
{
    auto mol = MakeMol(2, {{0, 1}});
    mol->SetName("ethane");
    mol->GetFlags().Set(vrMolFlags::Chiral);
    std::unique_ptr<vrMoleculeOrReaction> moved(mol->CloneByTransfer());
    EXPECT_EQ("ethane", moved->GetName());
    EXPECT_TRUE(moved->GetFlags().IsSet(vrMolFlags::Chiral));
    EXPECT_TRUE(moved->IsEmpty());
    EXPECT_EQ("", mol->GetName());
    EXPECT_EQ(0u, mol->GetFlags().GetWord());
    EXPECT_EQ(2, mol->GetNA());
}

TEST(vrMolecule, SharedEmptyMolecule)
{
    EXPECT_TRUE(vrMolecule::kEmptyMol.IsEmpty());
    EXPECT_EQ(7, vrMolecule::kEmptyMol.ObjType());
    EXPECT_FALSE(vrMolecule::kEmptyMol.IsRxn());
}
