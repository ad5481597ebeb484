// The Structure menu's name command on ring assemblies opened through the program: units with a
// numbering of their own, units with ring thiones, hydrogenated units with stereocentres drawn by
// the layout, and a branched assembly named on its longest chain of rings.
#include "ProgramRoads.h"

#include "GuiMenus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace roads;

TEST(RingAssemblyNamingRoad, TheNameCommandNamesAssembliesOfSpeciallyNumberedThioneAndBranchedUnits)
{
    const CommandNumber name = GetCommandForName("convertStructureToName");
    ASSERT_NE(name, 0u);
    const struct {
        const char* file;
        const char* smiles;
        const char* name;
    } rows[] = {
        {"bipurine.smi", "Cn1cnc2c(-c3ncnc4c3ncn4C)ncnc21", "9,9'-dimethyl-9H,9'H-6,6'-bipurine"},
        {"bithiazolethione.smi", "S=c1[nH]c(-c2csc(=S)[nH]2)cs1", "[4,4'-bithiazole]-2,2'(3H,3'H)-dithione"},
        {"biphenanthrene.smi", "C[C@@H]1CCC[C@]2(C)c3ccc(-c4ccc5c(c4)CC[C@@H]4[C@H](C)CCC[C@]54C)cc3CC[C@H]12",
         "(4bS,4b'S,8R,8aR,8'R,8a'R)-4b,4b',8,8'-tetramethyl-4b,4b',5,5',6,6',7,7',8,8a,8',8a',9,9',10,10'-"
         "hexadecahydro-2,2'-biphenanthrene"},
        {"triphenylbenzene.smi", "c1ccc(-c2cc(-c3ccccc3)cc(-c3ccccc3)c2)cc1", "5'-phenyl-1,1':3',1''-terphenyl"},
    };
    for (const auto& row : rows) {
        const std::size_t alertsBefore = compat::ShownAlerts().size();
        const Opened opened = OpenThroughProgram(WriteScratchFile(row.file, std::string(row.smiles) + "\n"));
        ASSERT_NE(opened.document, nullptr) << row.file << ": " << opened.error;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunCommand(name), 0) << row.file;
        compat::GetHeadless().Advance(0.5);
        EXPECT_EQ(CaptionLines(opened.document), std::vector<std::string>{row.name}) << row.file;
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{}) << row.file;
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace
