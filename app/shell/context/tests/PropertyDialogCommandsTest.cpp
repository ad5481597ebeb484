// The property dialogs' commands are enabled only for what the dialogs can change.
#include "ContextTestKit.h"

#include "ZVBond.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;

constexpr CommandNumber kAtomDialog = 352;
constexpr CommandNumber kBondDialog = 353;

struct PropertyDialogCommands : ::testing::Test {
    EnableStatus Status(CommandNumber command)
    {
        f.page.LassoedOnly().Invalidate();
        return StatusOf(f.document, command).enable;
    }
    ZVAtom* AtomOf(std::int32_t type, double x)
    {
        ZVAtom* atom = f.page.MakeZVAtom(ZVObject::Point(x, 0, 0), nullptr, -1);
        atom->StoreAtomType(type);
        return atom;
    }
    Fixture f;
};

TEST_F(PropertyDialogCommands, ExternalPointsAndMultiCentreNodesAreLeftOut)
{
    EXPECT_EQ(Status(kAtomDialog), kDisabled);
    ZVAtom* point = AtomOf(kAtomExternalConnection, 0);
    ZVAtom* carbon = AtomOf(1, 100);
    ZVAtom* node = AtomOf(kAtomMultiCenter, 200);
    point->SetLassoed(true);
    node->SetLassoed(true);
    EXPECT_EQ(Status(kAtomDialog), kDisabled);

    // A bond to the external point makes the atom dialog available, not the bond dialog.
    ZVBond* bond = f.page.MakeZVBond(carbon, point, 1, 1, -1, -1, -1);
    bond->SetLassoed(true);
    EXPECT_EQ(Status(kAtomDialog), kEnabled);
    EXPECT_EQ(Status(kBondDialog), kDisabled);

    ZVAtom* other = AtomOf(1, 300);
    f.page.MakeZVBond(carbon, other, 1, 1, -1, -1, -1)->SetLassoed(true);
    EXPECT_EQ(Status(kBondDialog), kEnabled);
}

}  // namespace
