// R-group tables: labels and internal numbers, values with their attachment counts and tags,
// merging and the table's own consistency.

#include "vrDerivedTestSupport.h"
#include "vrMolecule.h"
#include "vrRGroupTable.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A value with the given number of links: carbon plus one connection point per link.
vrSuperatom LinkValue(int links)
{
    // The carbon takes atom index 0 and the connection points take 1 to links, so a one-link value
    // has two atoms. The links added below therefore name atom i + 1, never the carbon.
    MolBuilder b;
    b.Atom(6);
    for (int i = 0; i < links; ++i)
        b.Bond(0, b.Atom(vrSuperatom::kConnectionPointType));
    auto inner = b.Done();
    vrSuperatom value(*inner, 0);
    for (int i = 0; i < links; ++i)
        value.AddLink({-1, i + 1, 0});
    return value;
}

// Adds count one-link values with tag 0 under the label, creating the group if the table lacks it.
// Each pass builds its own value and copies it in, so nothing in the group depends on the local
// one.
void AddValues(vrRGroupTable& table, const std::string& label, int count)
{
    vrRGroup& group = table.GetRGroup(table.FindOrCreateRGroup(label));
    for (int i = 0; i < count; ++i) {
        vrSuperatom v = LinkValue(1);
        group.AddValue(v, 0, kCopyOwnership);
    }
}

}  // namespace

TEST(RGroup, ParseRLabel)
{
    struct Case {
        const char* label;
        bool ok;
        const char* prefix;
        int number;
    };
    // A lower-case letter as suffix counts up from 80: a gives 80, b gives 81, z gives 105. A
    // label without a suffix gives -1, and digits too large for an int stop at 0x7FFFFFFF.
    const Case cases[] = {
        {"R12", true, "R", 12},
        {"r5", true, "R", 5},
        {"Rb", true, "R", 81},
        {"R_a", true, "R_", 80},
        {"Az", true, "R", 105},
        {"A", true, "A", -1},
        {"r", true, "R", -1},
        {"RX", false, "RX", -1},
        {"Q1", false, "", 0},
        {"", false, "", 0},
        {"R99999999999", true, "R", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string prefix;
        int number = 0;
        EXPECT_EQ(c.ok, vrRGroup::ParseRLabel(c.label, prefix, number));
        // For a refused label only the return value is checked; the prefix and number in those
        // rows are not compared.
        if (c.ok) {
            EXPECT_EQ(c.prefix, prefix);
            EXPECT_EQ(c.number, number);
        }
    }
    EXPECT_EQ("R12", vrRGroup::SynthesizeLabel("R", 12));
}

TEST(RGroup, LabelsAndInternalNumbers)
{
    vrRGroupTable table;
    EXPECT_EQ("R1", table.CreateUnusedRLabel());
    EXPECT_EQ("", table.InternalToLabel(0));
    EXPECT_EQ(0, table.FindOrCreateRGroup("R1"));
    EXPECT_EQ(1, table.FindOrCreateRGroup("R2"));
    // Asking again for a known label returns its existing number, so R1 stays 0 and no second
    // group appears.
    EXPECT_EQ(0, table.FindOrCreateRGroup("R1"));
    EXPECT_EQ("R3", table.CreateUnusedRLabel());
    EXPECT_EQ("R1", table.InternalToLabel(7));
    EXPECT_EQ(-1, table.LabelToInternal("R"));
    EXPECT_EQ(2, table.FindOrCreateRGroup(""));
    EXPECT_EQ(2, table.LabelToInternal("R"));
    EXPECT_EQ("R", table.InternalToLabel(2));

    vrRGroupTable bare;
    // A lone R group changes the first proposal: the free label is then R0, while a table with no
    // groups proposes R1.
    bare.FindOrCreateRGroup("R");
    EXPECT_EQ("R0", bare.CreateUnusedRLabel());
}

TEST(RGroup, ValuesMustAgreeOnTheirAttachmentCount)
{
    vrRGroup group;
    vrSuperatom one = LinkValue(1);
    // The first value fixes the attachment count of the group at 1; later values are measured
    // against it.
    EXPECT_EQ(0, group.AddValue(one, 0, kCopyOwnership));
    EXPECT_EQ(1, group.GetAttachmentCount());
    vrSuperatom two = LinkValue(2);
    try {
        group.AddValue(two, 5, kCopyOwnership);
        // Reached only when AddValue accepts the two-link value, so a missing exception fails the
        // test instead of passing unnoticed.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("R-value has unexpected number of attachment points", e.what());
    }
    EXPECT_EQ(1, group.NumValues());

    vrSuperatom taken = LinkValue(1);
    EXPECT_EQ(1, group.AddValue(taken, 0, kTakeOwnership));
    // Taking ownership leaves the caller's value without atoms, while the group's copy has both
    // the carbon and the connection point.
    EXPECT_EQ(0, taken.GetInnerMolecule().GetNA());
    EXPECT_EQ(2, group.GetValue(1).GetInnerMolecule().GetNA());
    group.DeleteValue(0);
    EXPECT_EQ(1, group.NumValues());
    group.Unload();
    EXPECT_EQ(0, group.NumValues());
    // Unload drops the values but not the attachment count, so the emptied group still reports 1.
    EXPECT_EQ(1, group.GetAttachmentCount());
}

TEST(RGroup, TagIndexStartsOnlyWithATaggedFirstValue)
{
    vrRGroup untagged;
    // The first tag is 0, so no index is started and the later 7 and 9 do not start one either.
    // The tags themselves are still stored with the values.
    for (unsigned long tag : {0ul, 7ul, 9ul}) {
        vrSuperatom v = LinkValue(1);
        untagged.AddValue(v, tag, kCopyOwnership);
    }
    EXPECT_TRUE(untagged.GetTagIndex().empty());
    EXPECT_EQ(9ul, untagged.GetTag(2));

    vrRGroup tagged;
    for (unsigned long tag : {7ul, 0ul, 7ul}) {
        vrSuperatom v = LinkValue(1);
        tagged.AddValue(v, tag, kCopyOwnership);
    }
    ASSERT_EQ(2u, tagged.GetTagIndex().size());
    // Tag 7 was given to the first and third values, hence positions 0 and 2. The untagged value
    // in between has an entry of its own, which makes the size 2.
    EXPECT_EQ((std::vector<int>{0, 2}), tagged.GetTagIndex().at(7));
    // Deleting position 1 moves the last value from 2 to 1, so the stored positions would be
    // stale; the index is expected to be empty afterwards.
    tagged.DeleteValue(1);
    EXPECT_TRUE(tagged.GetTagIndex().empty());
}

TEST(RGroup, MergeAppendsKnownLabelsAndAddsNewOnes)
{
    for (TransferOwnership transfer : {kCopyOwnership, kTakeOwnership}) {
        SCOPED_TRACE(transfer);
        vrRGroupTable table;
        AddValues(table, "R1", 1);
        AddValues(table, "R2", 1);
        vrRGroupTable other;
        AddValues(other, "R1", 2);
        // R1 is known to both tables, so its values are appended: 1 + 2 = 3. Only a taking merge
        // strips the source of its groups.
        table.Merge(other, transfer);
        EXPECT_EQ(3, table.GetRGroup(0).NumValues());
        EXPECT_EQ(transfer == kTakeOwnership ? 0 : 1, other.NumRGroups());

        vrRGroupTable third;
        AddValues(third, "R3", 1);
        table.Merge(third, transfer);
        EXPECT_EQ(2, table.LabelToInternal("R3"));
        EXPECT_EQ("R3", table.InternalToLabel(2));
        EXPECT_EQ(1, table.GetRGroup(2).NumValues());
        EXPECT_TRUE(table.IsValid(nullptr, kvrErrDiscard));

        vrRGroupTable empty;
        // Merging into an empty table brings over all three groups, with 3 + 1 + 1 = 5 values.
        empty.Merge(table, kCopyOwnership);
        EXPECT_EQ(3, empty.NumRGroups());
        EXPECT_EQ(5, empty.TotalNumValues());
    }
}

TEST(RGroup, TableValidity)
{
    vrRGroupTable table;
    AddValues(table, "R1", 1);
    EXPECT_TRUE(table.IsValid(nullptr, kvrErrDiscard));
    // The second group gets no values here, and its presence alone makes the table invalid.
    // Cutting back to one group makes it valid again.
    table.SetNumRGroups(2);
    EXPECT_FALSE(table.IsValid(nullptr, kvrErrDiscard));
    table.SetNumRGroups(1);
    EXPECT_TRUE(table.IsValid(nullptr, kvrErrDiscard));
    table.Unload();
    EXPECT_EQ(0, table.TotalNumValues());
    EXPECT_EQ(1, table.NumRGroups());
}

TEST(RGroup, MoleculeMergeCarriesTheTable)
{
    auto mol = Chain(2);
    auto other = Chain(2);
    AddValues(other->GetRGroupTable(), "R4", 2);
    mol->Merge(*other, 0);
    // PeekRGroupTable can give null, so this check has to stop the test before the pointer is used
    // below.
    ASSERT_NE(nullptr, mol->PeekRGroupTable());
    EXPECT_EQ(2, mol->PeekRGroupTable()->TotalNumValues());
    EXPECT_EQ(2, other->PeekRGroupTable()->TotalNumValues());
    vrMolecule copy(*mol);
    EXPECT_EQ(0, copy.GetRGroupTable().LabelToInternal("R4"));
}

TEST(RGroup, TableDump)
{
    vrRGroupTable table;
    AddValues(table, "R1", 1);
    // The capture has to exist before Dump runs, since it collects what is written while it lives.
    CaptureVrOut out;
    table.Dump(1);
    EXPECT_NE(std::string::npos, out.Text().find("RGroup table holds a total of 1 values among 1 R-groups"));
    EXPECT_NE(std::string::npos, out.Text().find("#Val R# Lab"));
}
