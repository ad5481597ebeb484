// Reading a name in the running program: the name-to-structure command's dialog takes the name,
// the structure lands on the page, and the formula command writes what the page holds.
#include "ProgramRoads.h"

#include "GuiMenus.h"
#include "NameToStructureFrontEnd.h"
#include "ZVText.h"

#include "compatDialogs.h"
#include "compatHeadless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace namereadingroad {

using namespace roads;

compat::OSStatus RunNamed(const char* name) { return RunCommand(GetCommandForName(name)); }

class NameReadingRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        alertsBefore = compat::ShownAlerts().size();
        ASSERT_EQ(RunNamed("newDocument"), 0);
        document = FrontDocument();
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
        EXPECT_TRUE(CloseAllWithoutSaving());
    }

    // Runs the command; its dialog gets the name typed, without the name pasted below, and OK.
    void ConvertName(const std::string& name)
    {
        compat::Headless& headless = compat::GetHeadless();
        headless.At(0.2, [&] {
            const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(dialog, nullptr);
            dialog->Item(NameToStructureDialog::kNameItem)->SetText(name);
            dialog->Item(NameToStructureDialog::kPasteNameItem)->SetValue(0);
        });
        headless.At(1.5, [&] {
            if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
                compat::HitDialogItem(dialog->Item(1));
        });
        headless.At(0, [] { RunCommand(kConvertNameToStructure); });
        headless.Advance(2.5);
    }

    std::size_t alertsBefore = 0;
    Document* document = nullptr;
};

// Words of the acids of phosphorus and sulfur, an ester letter and porphyrin, each read to its
// structure on the page; the formulas are those the reference toolkit gives for the structures.
TEST_F(NameReadingRoad, AcidAmideAndEsterNamesBecomeTheirStructures)
{
    const struct {
        const char* name;
        int atoms;
        const char* formula;
    } rows[] = {
        {"O,O-diethyl O-(4-nitrophenyl) phosphorothioate", 18, "Chemical Formula: C10H14NO5PS"},
        {"N,N'-diethylsulfuric diamide", 9, "Chemical Formula: C4H12N2O2S"},
        {"porphyrin", 24, "Chemical Formula: C20H14N4"},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        ConvertName(row.name);
        EXPECT_EQ(CountPageObjects(front).atoms, row.atoms) << row.name;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("insertChemicalFormula"), 0);
        compat::GetHeadless().Advance(0.5);
        const std::vector<std::string> lines = CaptionLines(front);
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.formula), lines.end())
            << row.name << ": " << ::testing::PrintToString(lines);
    }
}

// A peroxyanhydride, an enclosed composite bridge and a salt whose anion's charge gives three
// bases (one to one would give 11 atoms).
TEST_F(NameReadingRoad, PeroxyanhydrideBridgeAndRatioSaltNamesBecomeTheirStructures)
{
    const struct {
        const char* name;
        int atoms;
        const char* formula;
    } rows[] = {
        {"benzoic peroxyanhydride", 18, "Chemical Formula: C14H10O4"},
        {"1,4-dihydro-1,4-(epoxymethano)naphthalene", 12, "Chemical Formula: C11H10O"},
        {"pyridine phosphate", 23, nullptr},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        Document* front = FrontDocument();
        ConvertName(row.name);
        EXPECT_EQ(CountPageObjects(front).atoms, row.atoms) << row.name;
        if (!row.formula)
            continue;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed("insertChemicalFormula"), 0);
        compat::GetHeadless().Advance(0.5);
        const std::vector<std::string> lines = CaptionLines(front);
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.formula), lines.end())
            << row.name << ": " << ::testing::PrintToString(lines);
    }
}

}  // namespace namereadingroad
