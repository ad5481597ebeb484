/*
 * Exercises query atoms and bonds: what turns an object into a query, what it may match, and what
 * survives cloning or conversion within a molecule. Conversions are checked through the molecule's
 * slots, because the object found at an index changes with them. A small reaction class feeds
 * components to the search for queries, and the valence analysis is asked which hydrogens the
 * queries leave open. The last test creates and frees atoms of two classes in turn to see that
 * reused memory does not mix their fields.
 */
#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrVal.h"

#include <memory>
#include <vector>

namespace {

// A reaction of the tests' own that yields the molecules it is given as its components.
class ComponentsReaction : public vrMoleculeOrReaction {
public:
    // Borrowed pointers: the molecules belong to the test and must outlive the reaction. Each
    // should be listed once, because GetNextComponent finds its place by pointer; with {a, a, b}
    // it would return the second a again and again.
    std::vector<const vrMolecule*> components;

    int ObjType() const override { return 8; }
    bool IsRxn() const override { return true; }
    void Modified() override { }
    vrMoleculeOrReaction* CloneByTransfer() override { return nullptr; }
    bool IsStructureViable(ViableFlags, vrErr**) const override { return true; }
    bool IsEmpty() const override { return components.empty(); }
    // The reaction reports no atoms or bonds itself, so a query found through it must come from a
    // component.
    int GetNA() const override { return 0; }
    int GetNB() const override { return 0; }
    // Null asks for the first component, and a component asks for the one after it. The last
    // component, an unknown pointer and an empty list all give null, which ends a caller's loop.
    const vrMolecule* GetNextComponent(const vrMolecule* previous) const override
    {
        if (!previous)
            return components.empty() ? nullptr : components.front();
        // Written as i + 1 < size() because size() - 1 would wrap to a huge value for an empty
        // list. The bound also keeps components[i + 1] in range.
        for (size_t i = 0; i + 1 < components.size(); ++i)
            if (components[i] == previous)
                return components[i + 1];
        return nullptr;
    }
};

}  // namespace

TEST(vrQueryAtom, FlexSetsAreSizedToWhatTheyMayHold)
{
    vrQueryAtom q;
    // The set is cut to 219 places, so the highest element it can hold is 218 and 230 is dropped
    // without an error.
    q.SetFlexType(MakeSet(256, {1, 6, 230}));
    EXPECT_EQ(219, q.GetFlexType().Size());
    EXPECT_EQ(MakeSet(219, {1, 6}), q.GetFlexType());

    // The charge set is sized by its highest member: 18 needs 19 places, and an empty set shrinks
    // from 256 to none.
    q.SetFlexCharge(MakeSet(256, {15, 18}));
    EXPECT_EQ(19, q.GetFlexCharge().Size());
    q.SetFlexCharge(vrSet(256));
    EXPECT_EQ(0, q.GetFlexCharge().Size());
}

TEST(vrQueryAtom, DefaultsAndQueryProperties)
{
    vrQueryAtom q;
    EXPECT_FALSE(q.ShouldBeQueryAtomType());
    EXPECT_FALSE(q.QueryCouldMatchH());
    EXPECT_TRUE(q.IsQuery());
    EXPECT_EQ(2, q.ObjType());
    EXPECT_FALSE(q.IsLinkNode());

    // Each query property alone makes it a query type; the substituent count kind does not.
    q.SetSubstituentCountKind(vrQueryAtom::kSubstUpTo);
    EXPECT_FALSE(q.ShouldBeQueryAtomType());
    // One setter for each property, so that a property which fails to count shows up by its index
    // in the message.
    const std::vector<std::function<void(vrQueryAtom&)>> setters = {
        [](vrQueryAtom& a) { a.SetElement(221); },
        [](vrQueryAtom& a) { a.SetFlexType(MakeSet(219, {7})); },
        [](vrQueryAtom& a) { a.SetHCount(1, 2); },
        [](vrQueryAtom& a) { a.SetSubstituentCount(0, 3); },
        [](vrQueryAtom& a) { a.SetFlexCharge(MakeSet(32, {17})); },
        [](vrQueryAtom& a) { a.SetUnsaturation(vrQueryAtom::kUnsatAromatic); },
        [](vrQueryAtom& a) { a.SetRingBondCount(2, 2); },
        [](vrQueryAtom& a) { a.SetRepeatCount(1, 4); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        // A fresh carbon for each setter; with a shared atom the first property would hide a
        // failure of the later ones.
        vrQueryAtom a(6);
        setters[i](a);
        EXPECT_TRUE(a.ShouldBeQueryAtomType()) << "setter " << i;
    }
}

TEST(vrQueryAtom, ListAndAnyAtomsMatchHydrogen)
{
    // A list atom matches hydrogen when element 1 is in its flex types, as the next two sets show
    // with and without it.
    vrQueryAtom list(221);
    list.SetFlexType(MakeSet(219, {1}));
    EXPECT_TRUE(list.QueryCouldMatchH());
    list.SetFlexType(MakeSet(219, {6, 7}));
    EXPECT_FALSE(list.QueryCouldMatchH());
    // This element matches hydrogen with no flex types set at all.
    EXPECT_TRUE(vrQueryAtom(229).QueryCouldMatchH());
    // Flex types count only on a list atom.
    vrQueryAtom carbon(6);
    carbon.SetFlexType(MakeSet(219, {1}));
    EXPECT_FALSE(carbon.QueryCouldMatchH());
}

TEST(vrQueryAtom, CopiesAndClonesKeepEveryField)
{
    vrQueryAtom q(221);
    q.SetPos(vrPoint3D(1, 2, 3));
    q.SetLabel("X");
    q.SetCharge(kvrFlexibleCharge);
    q.SetFlexType(MakeSet(219, {6, 7}));
    q.SetFlexCharge(MakeSet(20, {15, 17}));
    q.SetHCount(0, 1);
    q.SetSubstituentCount(2, 3);
    q.SetSubstituentCountKind(vrQueryAtom::kSubstExactly);
    q.SetRingBondCount(1, 2);
    q.SetRepeatCount(1, 5);
    q.SetUnsaturation(vrQueryAtom::kUnsatSaturated);

    std::unique_ptr<vrAtom> clone(q.Clone());
    // Clone() is called through the base class, so the cast succeeds only if the copy is a full
    // query atom rather than a plain one.
    auto* c = dynamic_cast<vrQueryAtom*>(clone.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(221, c->GetElement());
    EXPECT_EQ(2.0, c->GetPos().y);
    EXPECT_EQ("X", c->GetLabel());
    EXPECT_EQ(kvrFlexibleCharge, c->GetCharge());
    EXPECT_EQ(q.GetFlexType(), c->GetFlexType());
    // The set was passed 20 wide; with 17 as its highest member it is kept at 18.
    EXPECT_EQ(18, c->GetFlexCharge().Size());
    EXPECT_EQ(MakeSet(18, {15, 17}), c->GetFlexCharge());
    EXPECT_EQ(0, c->GetHCountMin());
    EXPECT_EQ(1, c->GetHCountMax());
    EXPECT_EQ(2, c->GetSubstituentCountMin());
    EXPECT_EQ(3, c->GetSubstituentCountMax());
    EXPECT_EQ(vrQueryAtom::kSubstExactly, c->GetSubstituentCountKind());
    EXPECT_EQ(1, c->GetRingBondCountMin());
    EXPECT_EQ(2, c->GetRingBondCountMax());
    EXPECT_EQ(1, c->GetRepeatCountMin());
    EXPECT_EQ(5, c->GetRepeatCountMax());
    // The repeat count of 1 to 5 is what makes this a link node; an atom with default fields is
    // not one.
    EXPECT_TRUE(c->IsLinkNode());
    EXPECT_EQ(vrQueryAtom::kUnsatSaturated, c->GetUnsaturation());

    vrQueryBond b;
    b.SetAtom1(2);
    b.SetAtom2(3);
    b.SetCode(vrBondCodes::List);
    b.SetFlexType(MakeSet(8, {1, 2}));
    b.SetTopology(vrQueryBond::kTopologyRing);
    std::unique_ptr<vrBond> bclone(b.Clone());
    auto* cb = dynamic_cast<vrQueryBond*>(bclone.get());
    ASSERT_NE(nullptr, cb);
    EXPECT_EQ(3, cb->GetAtom2());
    EXPECT_EQ(vrBondCodes::List, cb->GetCode());
    EXPECT_EQ(b.GetFlexType(), cb->GetFlexType());
    EXPECT_EQ(vrQueryBond::kTopologyRing, cb->GetTopology());
    EXPECT_EQ(6, cb->ObjType());
}

TEST(vrQueryBond, ShouldBeQueryBondType)
{
    // Built from a plain single bond, it has the query class but no query property yet.
    vrQueryBond b(vrBond(0, 1, vrBondCodes::Single));
    EXPECT_FALSE(b.ShouldBeQueryBondType());
    b.SetTopology(vrQueryBond::kTopologyChain);
    EXPECT_TRUE(b.ShouldBeQueryBondType());
    // The topology goes back to any, so that the flex type alone decides the next answer.
    b.SetTopology(vrQueryBond::kTopologyAny);
    b.SetFlexType(MakeSet(8, {1}));
    EXPECT_TRUE(b.ShouldBeQueryBondType());
    EXPECT_FALSE(vrBond(0, 1, 1).ShouldBeQueryBondType());
}

TEST(vrQueryAtom, MoleculeConvertsAtomsAndBonds)
{
    auto mol = MakeMol(3, {{0, 1}, {1, 2}});
    mol->GetAtom(1)->SetCharge(1);
    mol->GetAtom(1)->SetLabel("C1");

    vrQueryAtom* q = mol->ConvertToQueryAtom(1);
    // The returned pointer is the object now in slot 1. Element, charge, label and position must
    // have moved over from the plain atom.
    ASSERT_EQ(q, mol->GetAtom(1));
    EXPECT_EQ(6, q->GetElement());
    EXPECT_EQ(1, q->GetCharge());
    EXPECT_EQ("C1", q->GetLabel());
    EXPECT_EQ(1.0, q->GetPos().x);
    // This count marks the object: had the second conversion built a new atom, the minimum read
    // below would be lost.
    q->SetHCount(1, 1);
    // A query atom comes back as it is.
    EXPECT_EQ(q, mol->ConvertToQueryAtom(1));
    EXPECT_EQ(1, q->GetHCountMin());

    // A list element and an open charge have no counterpart in a plain atom. Converting back gives
    // carbon with charge 0, while the label stays.
    q->SetElement(221);
    q->SetCharge(kvrAnyCharge);
    mol->ConvertToNonQueryAtom(1);
    // The atom is read from its slot again, and q is not used after the conversion.
    const vrAtom* plain = mol->GetAtom(1);
    EXPECT_FALSE(plain->IsQuery());
    EXPECT_EQ(1, plain->ObjType());
    EXPECT_EQ(6, plain->GetElement());
    EXPECT_EQ(0, plain->GetCharge());
    EXPECT_EQ("C1", plain->GetLabel());

    // Set before the conversion, so that the check below shows the reaction centre being carried
    // over to the query bond.
    mol->GetBond(0)->SetRxnCenter(4);
    vrQueryBond* qb = mol->ConvertToQueryBond(0);
    ASSERT_EQ(qb, mol->GetBond(0));
    EXPECT_EQ(0, qb->GetAtom1());
    EXPECT_EQ(1, qb->GetAtom2());
    EXPECT_EQ(vrBondCodes::Single, qb->GetCode());
    EXPECT_EQ(4, qb->GetRxnCenter());
    EXPECT_EQ(qb, mol->ConvertToQueryBond(0));

    // The Make functions return raw pointers that belong to the caller until a molecule takes
    // them, hence the unique_ptr.
    std::unique_ptr<vrQueryAtom> made(vrMolecule::MakeQueryAtom(7));
    EXPECT_EQ(7, made->GetElement());
    std::unique_ptr<vrQueryBond> madeBond(vrMolecule::MakeQueryBond());
    EXPECT_EQ(0, madeBond->GetTopology());
}

TEST(vrQueryAtom, ContainsQueryAtomsOrBondsWalksEveryComponent)
{
    auto first = MakeMol(2, {{0, 1}});
    auto second = MakeMol(3, {{0, 1}, {1, 2}});
    ComponentsReaction rxn;
    rxn.components = {first.get(), second.get()};
    EXPECT_FALSE(rxn.ContainsQueryAtomsOrBonds());
    EXPECT_FALSE(second->ContainsQueryAtomsOrBonds());
    // The query goes into the second component, so the reaction's answer turns true only if the
    // search goes past the first.
    second->ConvertToQueryBond(1);
    EXPECT_TRUE(rxn.ContainsQueryAtomsOrBonds());
    EXPECT_TRUE(second->ContainsQueryAtomsOrBonds());
    EXPECT_FALSE(first->ContainsQueryAtomsOrBonds());
    // The first molecule's earlier answer came from a query bond elsewhere being ignored; now an
    // atom alone, without a query bond, is enough.
    first->ReplaceAtom(0, vrMolecule::MakeQueryAtom(6));
    EXPECT_TRUE(first->ContainsQueryAtomsOrBonds());
    // Empty slots are passed over.
    second->SetAtomListSize(5);
    // The list now has five slots for three atoms; the search must get past slots 3 and 4 and
    // still report query bond 1.
    EXPECT_TRUE(second->ContainsQueryAtomsOrBonds());
}

TEST(vrQueryAtom, QueryRangesAndListsLeaveHydrogensOpen)
{
    vrEnsureElementTable();
    // A chain of seven carbons gives each query feature an atom or bond of its own, and the
    // features are set before Modified() and the valence analysis.
    auto mol = MakeMol(7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}});
    mol->ConvertToQueryAtom(0)->SetHCount(1, 1);
    mol->ConvertToQueryAtom(1)->SetSubstituentCount(2, 2);
    mol->ConvertToQueryAtom(2)->SetFlexType(MakeSet(219, {6, 7}));
    mol->ConvertToQueryAtom(3)->SetRepeatCount(1, 3);
    mol->ConvertToQueryAtom(4)->SetUnsaturation(vrQueryAtom::kUnsatAromatic);
    mol->ConvertToQueryBond(5)->SetFlexType(MakeSet(8, {1, 2}));
    mol->ConvertToQueryBond(4)->SetTopology(vrQueryBond::kTopologyRing);
    mol->Modified();
    const vrVal& val = *mol->GetValenceInfo();
    // Hydrogen count, substituent count, element list and repeat count, on atoms 0-3, leave the
    // hydrogens open; unsaturation on atom 4 does not.
    const bool expected[] = {true, true, true, true, false};
    for (int a = 0; a < 5; ++a)
        EXPECT_EQ(expected[a], val.IndeterminateImplicitHydrogensOnAtom(a)) << a;
    // A choice of bond types leaves the hydrogens open, whereas a ring topology on bond 4 says
    // nothing about the bond's order.
    EXPECT_TRUE(val.IndeterminateImplicitHydrogensOnBond(5));
    EXPECT_FALSE(val.IndeterminateImplicitHydrogensOnBond(4));

    // A carbon link node leaves its hydrogens open by type; other link nodes and plain atoms not.
    EXPECT_NE(nullptr, mol->GetAtom(3)->AsLinkNode());
    EXPECT_TRUE(mol->GetAtom(3)->IsIndeterminateHFromAtomType());
    EXPECT_EQ(nullptr, mol->GetAtom(0)->AsLinkNode());
    EXPECT_FALSE(mol->GetAtom(0)->IsIndeterminateHFromAtomType());
    EXPECT_EQ(nullptr, mol->GetAtom(6)->AsLinkNode());
    // The repeat count makes this a link node too, but its element is nitrogen, so the type alone
    // does not leave its hydrogens open.
    vrQueryAtom nitrogen(7);
    nitrogen.SetRepeatCount(1, 2);
    EXPECT_FALSE(nitrogen.IsIndeterminateHFromAtomType());
}

// Atoms of every class come from one cache of freed blocks per thread: atoms and query atoms made
// where others were freed, in turn, keep each its own fields.
TEST(vrAtomBlocks, AtomsOfTwoClassesMadeWhereOthersWentKeepTheirFields)
{
    // The vector dies at the end of each round and frees its 64 atoms, so rounds two and three can
    // be built in the blocks of the one before.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<vrAtom>> atoms;
        for (int i = 0; i < 64; ++i) {
            // Alternating the classes lets a block freed by one class go to the other.
            if (i % 2 == 0) {
                atoms.push_back(std::make_unique<vrAtom>(6 + i % 3, i, -i, round));
            } else {
                auto query = std::make_unique<vrQueryAtom>(7);
                // The kind serves here as a plain number that differs for each query atom, so
                // mixed-up memory would show.
                query->SetSubstituentCountKind(i);
                atoms.push_back(std::move(query));
            }
            // Charges run through -2 to 2; atom 4, for example, gets 4 % 5 - 2 = 2, along with
            // element 7 and x = 4.
            atoms.back()->SetCharge(i % 5 - 2);
        }
        // Checking waits until all 64 atoms exist, so a later atom that overwrote an earlier one
        // would be noticed.
        for (int i = 0; i < 64; ++i) {
            const vrAtom& atom = *atoms[static_cast<size_t>(i)];
            EXPECT_EQ(atom.GetCharge(), i % 5 - 2);
            if (i % 2 == 0) {
                EXPECT_FALSE(atom.IsQuery());
                EXPECT_EQ(atom.GetElement(), 6 + i % 3);
                EXPECT_EQ(atom.GetPos().x, i);
                EXPECT_EQ(atom.GetPos().z, round);
            } else {
                ASSERT_TRUE(atom.IsQuery());
                EXPECT_EQ(static_cast<const vrQueryAtom&>(atom).GetSubstituentCountKind(), i);
            }
        }
    }
}
