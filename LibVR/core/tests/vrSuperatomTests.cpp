/*
 * Checks how a vrSuperatom ties its inner molecule to the outer molecule it sits in. Each link
 * holds an outer atom, an inner connection point and the inner atom that carries it, written in
 * that order in the braces, and the superatom also keeps its own outer index as its anchor. The
 * tests look at the inner side alone, then at the match between links and outer bonds with and
 * without repair, then at renumbering, copying and dumping. Failures arrive through a vrErr
 * pointer, which Take reads and clears.
 */
#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrMolecule.h"
#include "vrSuperatom.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Inner molecule: carbon 0 bonded to connection point 1 (a methyl nickname).
vrMolecule PlainMethylInner()
{
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 1, 0, 0));
    inner.AddBond(vrMolecule::MakeBond(0, 1, 1));
    inner.Modified();
    return inner;
}

// n carbons, then the superatom at index n bonded to each listed outer atom.
std::unique_ptr<vrMolecule> OuterWith(int n, vrSuperatom* super, const std::vector<int>& bondedTo)
{
    auto mol = MakeMol(n, {});
    // MakeMol supplies atoms 0 to n-1, so the superatom gets index n, and the tests build it with
    // that anchor in advance. The tests go on using the raw pointer while the molecule lives and
    // do not delete it.
    const int index = mol->AddAtom(super);
    for (int a : bondedTo)
        mol->AddBond(vrMolecule::MakeBond(a, index, 1));
    mol->Modified();
    return mol;
}

// The newest error's code and text; the chain is deleted.
struct Reported {
    int code = 0;
    std::string text;
};

// Resets the caller's pointer to null so that the same variable can serve the next check. With no
// error it returns code 0 and an empty text, which lets a success be compared in the same way as a
// failure.
Reported Take(vrErr*& errors)
{
    Reported r;
    if (errors) {
        r.code = errors->GetCode();
        r.text = errors->GetText();
        delete errors;
        errors = nullptr;
    }
    return r;
}

}  // namespace

TEST(vrSuperatom, InternalValidity)
{
    vrEnsureElementTable();
    vrMolecule points;
    points.AddAtom(vrMolecule::MakeAtom(243, 0, 0, 0));
    points.AddAtom(vrMolecule::MakeAtom(243, 1, 0, 0));
    vrSuperatom vacuous(points, -1);
    // The inner molecule has atoms but only of type 243, and that already counts as vacuous. The
    // link's inner indices 9 do not exist, yet the check passes because a vacuous superatom's
    // links are not held against it.
    vacuous.AddLink({7, 9, 9});
    EXPECT_TRUE(vacuous.IsVacuous());
    EXPECT_TRUE(vacuous.IsInternallyValid(kvrErrThrow));
    EXPECT_TRUE(vrSuperatom().IsVacuous());

    vrSuperatom super(PlainMethylInner(), -1);
    EXPECT_FALSE(super.IsVacuous());
    // The outer atom is still -1. Internal validity does not look at that side, so the superatom
    // passes before it is bound.
    super.AddLink({-1, 1, 0});
    EXPECT_TRUE(super.IsInternallyValid(kvrErrThrow));
    EXPECT_TRUE(super.IsValid());

    struct Case {
        vrSuperatom::Link link;
        int code;
        std::string text;
    } cases[] = {
        {{-1, 0, 0}, 2001, "Internal connecting atom [0] not typed correctly [6]"},
        {{-1, 1, 5}, 2092, "Nickname references non-existent atom (5)."},
        {{-1, 5, 0}, 2092, "Nickname references non-existent atom (5)."},
        {{-1, -1, 0}, 2092, "Nickname references non-existent atom (-1)."},
    };
    for (const Case& c : cases) {
        vrSuperatom bad(PlainMethylInner(), -1);
        // A good link goes first, so the check has to go past it to find the bad one. The inner
        // molecule has atoms 0 and 1 only: index 5 fails both as anchor and as connection point,
        // and 0 fails as a connection point because it is a carbon.
        bad.AddLink({-1, 1, 0});
        bad.AddLink(c.link);
        vrErr* errors = nullptr;
        EXPECT_FALSE(bad.IsInternallyValid(&errors));
        Reported r = Take(errors);
        EXPECT_EQ(c.code, r.code) << c.text;
        EXPECT_EQ(c.text, r.text);
        EXPECT_FALSE(bad.IsValid());
    }

    // The message names the connection point's index and type.
    vrMolecule inner = PlainMethylInner();
    // Here the link is in order but its atom has been turned into a carbon, so the message gives
    // index 1 where the first case above gave 0.
    inner.GetAtom(1)->SetElement(6);
    vrSuperatom carbon(inner, -1);
    carbon.AddLink({-1, 1, 0});
    vrErr* errors = nullptr;
    EXPECT_FALSE(carbon.IsInternallyValid(&errors));
    EXPECT_EQ("Internal connecting atom [1] not typed correctly [6]", Take(errors).text);
}

TEST(vrSuperatom, ProperBindingAndRepair)
{
    vrEnsureElementTable();
    // One link without its outer atom: repair fills it in.
    for (bool repair : {true, false}) {
        auto* super = new vrSuperatom(PlainMethylInner(), 1);
        super->AddLink({-1, 1, 0});
        auto mol = OuterWith(1, super, {0});
        vrErr* errors = nullptr;
        bool changed = false;
        // The superatom has one neighbour, atom 0, and one link with outer atom -1. Repair writes
        // 0 into the link and reports the change; without repair the link stays at -1 and the call
        // fails.
        EXPECT_EQ(repair, super->IsProperlyBound(*mol, repair, &errors, &changed));
        EXPECT_EQ(repair, changed);
        EXPECT_EQ(repair ? 0 : -1, super->GetLinks()[0].externalConnection);
        EXPECT_EQ(repair ? "" : "Nickname lacks external connection point", Take(errors).text);
    }

    // No links at all: repair supplies the single missing one.
    {
        auto* super = new vrSuperatom(PlainMethylInner(), 2);
        auto mol = OuterWith(2, super, {1});
        vrErr* errors = nullptr;
        // No links against one bond is a wrong count. The call must leave the superatom as it is,
        // since the repair below starts from the same state. The last argument may be null when
        // the caller does not need to know about changes.
        EXPECT_FALSE(super->IsProperlyBound(*mol, false, &errors, nullptr));
        EXPECT_EQ("Nickname has wrong number of connections", Take(errors).text);
        EXPECT_TRUE(super->IsProperlyBound(*mol, true, kvrErrThrow, nullptr));
        ASSERT_EQ(1u, super->GetLinks().size());
        // The new link is worked out from both sides: 1 is the superatom's only outer neighbour,
        // and inside, connection point 1 is bonded to carbon 0.
        EXPECT_EQ(1, super->GetLinks()[0].externalConnection);
        EXPECT_EQ(1, super->GetLinks()[0].internalConnection);
        EXPECT_EQ(0, super->GetLinks()[0].internalAnchor);
        EXPECT_EQ(2, super->GetAnchor());
    }

    // Links to {3, 5} on a superatom bonded to {3, 7}.
    {
        vrMolecule inner = PlainMethylInner();
        inner.AddAtom(vrMolecule::MakeAtom(243, 2, 0, 0));
        inner.AddBond(vrMolecule::MakeBond(0, 2, 1));
        auto* super = new vrSuperatom(inner, 8);
        super->AddLink({3, 1, 0});
        super->AddLink({5, 2, 0});
        auto mol = OuterWith(8, super, {3, 7});
        vrErr* errors = nullptr;
        // The counts agree, two links and two bonds, but atom 5 is not a neighbour. Repair fills
        // in a missing outer atom; it does not replace one that is already set, so the call fails
        // even with repair on.
        EXPECT_FALSE(super->IsProperlyBound(*mol, true, &errors, nullptr));
        Reported r = Take(errors);
        EXPECT_EQ(2094, r.code);
        EXPECT_EQ("Nickname does not bind correctly to outside molecule.", r.text);
        super->GetLinks()[1].externalConnection = 7;
        EXPECT_TRUE(super->IsProperlyBound(*mol, false, kvrErrThrow, nullptr));
    }
}

TEST(vrSuperatom, BindingFailuresNameTheirCause)
{
    vrEnsureElementTable();
    auto* super = new vrSuperatom(PlainMethylInner(), 1);
    super->AddLink({0, 1, 0});
    auto mol = OuterWith(1, super, {0});
    struct Case {
        int anchor;
        int code;
        std::string text;
    } cases[] = {
        {-1, 2001, "Nickname not rooted in external mol"},
        {5, 2092, "Nickname references non-existent atom (5)."},
        {0, 2001, "Nickname lost"},
    };
    for (const Case& c : cases) {
        super->SetAnchor(c.anchor);
        vrErr* errors = nullptr;
        EXPECT_FALSE(super->IsProperlyBound(*mol, true, &errors, nullptr));
        Reported r = Take(errors);
        EXPECT_EQ(c.code, r.code) << c.text;
        EXPECT_EQ(c.text, r.text);
    }
    // With the anchor back at 1 the superatom binds without repair, so the failed calls did no
    // damage to its link.
    super->SetAnchor(1);
    EXPECT_TRUE(super->IsProperlyBound(*mol, false, kvrErrThrow, nullptr));
    // Two links for one bond cannot be mended.
    super->AddLink({0, 1, 0});
    vrErr* errors = nullptr;
    EXPECT_FALSE(super->IsProperlyBound(*mol, true, &errors, nullptr));
    EXPECT_EQ("Nickname has wrong number of connections", Take(errors).text);
}

TEST(vrSuperatom, DefaultBindingNeverReadsPastTheNeighbours)
{
    vrEnsureElementTable();
    auto* super = new vrSuperatom(PlainMethylInner(), -1);
    super->AddLink({-1, 1, 0});
    super->AddLink({-1, 1, 0});
    super->AddLink({-1, 1, 0});
    auto mol = OuterWith(3, super, {2, 0});
    // Three links meet two neighbours. The links take 0 and then 2, although the bond to 2 was
    // added first, and the third is left at -1. The anchor is set from the index passed in.
    super->SetDefaultBinding(*mol, 3);
    EXPECT_EQ(3, super->GetAnchor());
    EXPECT_EQ(0, super->GetLinks()[0].externalConnection);
    EXPECT_EQ(2, super->GetLinks()[1].externalConnection);
    EXPECT_EQ(-1, super->GetLinks()[2].externalConnection);

    auto* lone = new vrSuperatom(PlainMethylInner(), -1);
    auto mol2 = OuterWith(1, lone, {0});
    // Without links one is created, and the result binds without any repair.
    lone->SetDefaultBinding(*mol2, 1);
    ASSERT_EQ(1u, lone->GetLinks().size());
    EXPECT_EQ(0, lone->GetLinks()[0].externalConnection);
    EXPECT_TRUE(lone->IsProperlyBound(*mol2, false, kvrErrThrow, nullptr));
}

TEST(vrSuperatom, Renumbering)
{
    vrSuperatom super(PlainMethylInner(), 4);
    super.AddLink({2, 1, 0});
    // The vector is read as new = map[old]: anchor 4 becomes 3 and the link's outer atom 2 stays
    // 2. The result is false although the anchor moved, because it follows changes to the links.
    EXPECT_FALSE(super.OnChangeExternalAtomNumbering(std::vector<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(3, super.GetAnchor());
    EXPECT_TRUE(super.OnChangeExternalAtomNumbering(std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(1, super.GetLinks()[0].externalConnection);
    EXPECT_TRUE(super.OnChangeExternalAtomNumbering(std::map<int, int>{{1, 6}, {3, 9}}));
    EXPECT_EQ(6, super.GetLinks()[0].externalConnection);
    EXPECT_EQ(9, super.GetAnchor());
    // Atom 6 maps to itself, so nothing changes for the link. Anchor 9 is not in the map and keeps
    // its value.
    EXPECT_FALSE(super.OnChangeExternalAtomNumbering(std::map<int, int>{{6, 6}}));
    // One atom is replaced by a set here. The link to 6 moves to 4, the lower member, and anchor 9
    // is untouched because it is not the replaced atom.
    EXPECT_TRUE(super.OnChangeExternalAtomNumbering(6, MakeSet(8, {4, 5})));
    EXPECT_EQ(4, super.GetLinks()[0].externalConnection);
    EXPECT_EQ(9, super.GetAnchor());

    // Swapping inner atoms 0 and 1 changes both inner ends of the link. A superatom without links
    // has nothing to change and returns false.
    EXPECT_TRUE(super.OnChangeInternalAtomNumbering({1, 0}));
    EXPECT_EQ(0, super.GetLinks()[0].internalConnection);
    EXPECT_EQ(1, super.GetLinks()[0].internalAnchor);
    EXPECT_FALSE(vrSuperatom().OnChangeInternalAtomNumbering({1, 0}));
}

TEST(vrSuperatom, OwnershipCopiesSwapAndDump)
{
    vrEnsureElementTable();
    vrMolecule given = PlainMethylInner();
    given.SetName("Me");
    // Taking ownership empties the given molecule and carries its name along; the copy below
    // leaves its source with both atoms.
    vrSuperatom taken(given, 3, kTakeOwnership);
    EXPECT_EQ(0, given.GetNA());
    EXPECT_EQ(2, taken.GetInnerMolecule().GetNA());
    EXPECT_EQ("Me", taken.GetInnerMolecule().GetName());
    vrMolecule kept = PlainMethylInner();
    vrSuperatom copied(kept, 3, kCopyOwnership);
    EXPECT_EQ(2, kept.GetNA());
    copied.AddLink({0, 1, 0});

    std::unique_ptr<vrAtom> clone(copied.Clone());
    auto* c = static_cast<vrSuperatom*>(clone.get());
    EXPECT_EQ(3, c->ObjType());
    EXPECT_EQ(228, c->GetElement());
    EXPECT_EQ(3, c->GetAnchor());
    ASSERT_EQ(1u, c->GetLinks().size());
    // The clone has inner atoms of its own, so changing one superatom's inner molecule does not
    // reach the other.
    EXPECT_NE(copied.GetInnerMolecule().GetAtom(0), c->GetInnerMolecule().GetAtom(0));

    // The clone brings its one link and taken has none, so the lists show the exchange. The
    // superatom named copied takes no part and is dumped below with its link intact.
    taken.Swap(*c);
    EXPECT_EQ(1u, taken.GetLinks().size());
    EXPECT_TRUE(c->GetLinks().empty());

    CaptureVrOut out;
    copied.Dump(0, 0);
    vrSuperatom().Dump(0, 0);
    // Each ends with its inner molecule's dump.
    const std::string rule(50, '-');
    // The link {0, 1, 0} is printed in another order than it is stored: inner anchor 0, outer atom
    // 0, then connection point 1. The default superatom has anchor -1, no links and an empty inner
    // molecule, and still counts as internally valid.
    EXPECT_EQ("IsInternallyValid = T;  External anchor atom = 3\n"
              "Link#  Intern_Anchor  External_Conn  (Internal_Conn)\n"
              "   0             0             0              1\n"
              "$Start_Structure_Dump (version 4)\n"
              "  2 atoms,  1 bonds.\n"
              "Atm Type RD   X'   Y'  Attachments\n"
              "  0            0    0 -1(0)\n"
              "  1 Icp        1    0 -0(0)\n"
              "$End_Structure_Dump\n" +
                  rule +
                  "\n"
                  "IsInternallyValid = T;  External anchor atom = -1\n"
                  "(No links)\n"
                  "$Start_Structure_Dump (version 4)\n"
                  "  0 atoms,  0 bonds.\n"
                  "Atm Type RD   X'   Y'  Attachments\n"
                  "$End_Structure_Dump\n" +
                  rule + "\n",
              out.Text());
}
