/*
 * Checks a parser over the objects hidden behind a contracted label: what it answers from a
 * ready-made table, and how replacing its objects is undone and redone. Atoms and bonds are first
 * made on a page and then moved off it under an owner atom, which yields the set the parser works
 * on. Bonds must be made before that move, while their atoms are still on the page.
 */
#include "ContractedLabelParser.h"

#include "AppModelTestBed.h"
#include "ZVAtom.h"
#include "ZVBond.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

class ContractedLabels : public ::testing::Test {
protected:
    ContractedLabels()
    {
        // The active periodic table is global and outlives a test, so it is loaded only when still
        // empty.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // Objects taken off the page into the owner, as contraction hides them.
    ZVAtom* Hidden(double x, std::int32_t type = kAtomPlain, std::int32_t connection = kConnectionUnspecified)
    {
        UndoDisabler noUndo(&document);
        ZVAtom* atom = page.MakeZVAtom({x, 0, 0}, nullptr, -1);
        atom->StoreAtomType(type);
        atom->StoreExternalConnectionType(connection);
        return atom;
    }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b)
    {
        UndoDisabler noUndo(&document);
        return page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    }
    // Gives each object the owner as parent, then takes it off the page. Undo is disabled
    // meanwhile, so the step lists checked later hold only what the parser records.
    ZVObjectSet<ZVObject*> TakeOff(const std::vector<ZVObject*>& objects)
    {
        UndoDisabler noUndo(&document);
        ZVObjectSet<ZVObject*> set;
        for (ZVObject* object : objects) {
            object->SetParent(owner);
            page.RemoveObject(object);
            set.insert(object);
        }
        return set;
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    ZVAtom* owner = page.MakeZVAtom({0, 500, 0}, nullptr, -1);
};

TEST_F(ContractedLabels, AContractedLabelAnswersWithoutParsingAndOffersItsAttachmentPoints)
{
    ZVAtom* inner = Hidden(0);
    ZVAtom* point = Hidden(100, kAtomExternalConnection, kConnectionStar);
    ZVAtom* bead = Hidden(200, kAtomExternalConnection, kConnectionPolymerBead);
    ZVAtom* lonely = Hidden(300, kAtomExternalConnection, kConnectionUnspecified);
    ZVBond* first = Bond(inner, point);
    ZVBond* second = Bond(inner, bead);
    AtomBondTable table;
    // Two atoms in the table against four in the object set: a size of 2 afterwards shows that the
    // table was taken as given and not rebuilt from the objects.
    table.atoms.resize(2);
    ContractedLabelParser parser(TakeOff({inner, point, bead, lonely, first, second}), table, nullptr, 15);
    EXPECT_EQ(parser.Result(), 15);
    EXPECT_EQ(parser.Classify(), 5);
    EXPECT_EQ(parser.GetAtomTable().size(), 2u);
    // The polymer bead and the point without a bond are no attachment points.
    EXPECT_EQ(parser.GetAttachmentPoints(), std::vector<ZVAtom*>{point});
    EXPECT_FALSE(parser.HasLeavingGroups());
}

TEST_F(ContractedLabels, ReplacingTheHiddenObjectsOrTheMapIsUndoneAndRebuildsTheTable)
{
    ZVAtom* a = Hidden(0);
    ZVAtom* b = Hidden(100);
    ZVBond* ab = Bond(a, b);
    const ZVObjectSet<ZVObject*> before = TakeOff({a, b, ab});
    ContractedLabelParser parser({}, AtomBondTable(), nullptr, 0);
    document.undoSteps.clear();
    // Without hidden objects there is nothing to undo; without rebuilding the table stays.
    parser.SetObjects(before, false);
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_TRUE(parser.GetAtomTable().empty());
    parser.SetECMap({});
    EXPECT_TRUE(document.undoSteps.empty());

    ZVAtom* c = Hidden(200);
    const ZVObjectSet<ZVObject*> after = TakeOff({c});
    parser.SetObjects(after, true);
    ASSERT_EQ(document.UndoLabels(), std::vector<std::int32_t>{207});
    EXPECT_EQ(parser.GetObjects(), after);
    EXPECT_EQ(parser.GetAtomTable().size(), 1u);
    // Brings back the two atoms and the bond and also rebuilds the tables, although these objects
    // were first set without a rebuild: the atom count goes from 1 to 2.
    document.PerformUndoSteps();
    EXPECT_EQ(parser.GetObjects(), before);
    EXPECT_EQ(parser.GetAtomTable().size(), 2u);
    EXPECT_EQ(parser.GetBondTable().size(), 1u);
    // The undo recorded its own inverse: redo goes back.
    ASSERT_EQ(document.undoSteps.size(), 1u);
    document.PerformUndoSteps();
    EXPECT_EQ(parser.GetObjects(), after);
    // Objects dropped by the last change are the test's to free.
    parser.SetObjects(before, true);
    delete c;
}

}  // namespace
