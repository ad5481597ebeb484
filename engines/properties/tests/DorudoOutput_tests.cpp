/*
 * Compares the text file written for one molecule with the expected output, character by character
 * or by fragments. Each test builds atoms and bonds in the fixture's molecule, has them written to
 * a temporary file and reads that back. The type and bond names come from shared tables, which
 * must be filled before anything is written.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;

class DorudoOutput : public testing::EngineTables {
protected:
    void SetUp() override
    {
        EngineTables::SetUp();
        // The engine start fills the bond labels.
        char const* labels[] = {"", "SINGLE", "DOUBLE", "TRIPLE", "AMIDE", "AROMATIC"};
        // Entry 0 is left alone because bond numbers start at 1.
        for (size_t i = 1; i < Wm01::Bond_label.size(); ++i)
            Wm01::Bond_label[i] = labels[i];
        // The process number keeps test runs at the same time from sharing a file.
        path_ = std::filesystem::temp_directory_path() / ("tolvarine-dorudo-" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override
    {
        std::filesystem::remove(path_);
        EngineTables::TearDown();
    }
    std::string Written(int16_t molecule)
    {
        m->Outputdorudoformat(path_.string(), molecule);
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path path_;
};

TEST_F(DorudoOutput, SmallMoleculeInTheColumnsOfTheFormat)
{
    // A one-atom molecule first, so that the numbers of the second restart at 1.
    AddMolecule(*m, {{8, 2, "O"}});
    // c is 2 in the container, yet the output numbers these atoms 1 to 3, in the bond lines too.
    int16_t const c = AddMolecule(*m, {{6, 6, "C"}, {6, 3, "N1"}, {8, 42, "Oxygen-8"}});
    Bond(*m, c, c + 1, 2, 2);
    Bond(*m, c, c + 2, 4, 4);
    m->Atom(c).X = 1.5;
    m->Atom(c).Y = -0.25;
    m->Atom(c + 1).PartialCharge = -0.12345;
    m->Atom(c + 2).Z = 123.45678;
    m->Atom(c + 2).Charge = -1;
    // Coordinates and partial charges are rounded to four decimals, so -0.12345 becomes -0.1235. A
    // label of eight characters fills its column and touches the number before it.
    EXPECT_EQ(Written(2),
              "    3 ATOMS,     2 BONDS,    -1 CHARGES, \n"
              "    1 C2      1.5000  -0.2500   0.0000     0.0000       C\n"
              "    2 N3      0.0000   0.0000   0.0000    -0.1235      N1\n"
              "    3 O3-     0.0000   0.0000 123.4568     0.0000Oxygen-8\n"
              "    1     1     2  DOUBLE\n"
              "    2     1     3  AMIDE\n");
    EXPECT_EQ(Written(1),
              "    1 ATOMS,     0 BONDS,     0 CHARGES, \n"
              "    1 O3      0.0000   0.0000   0.0000     0.0000       O\n");
    // The parent in this path is a regular file, so the output cannot be opened and the call must
    // simply return.
    m->Outputdorudoformat((path_ / "missing-folder" / "x.txt").string(), 1);  // cannot be created
    EXPECT_FALSE(std::filesystem::exists(path_ / "missing-folder"));
}

TEST_F(DorudoOutput, LongTypeNamesAreCutAndEmptyLabelsPadded)
{
    AddMolecule(*m, {{15, 43, ""}, {6, 5, "C"}});
    // The two bond numbers differ on purpose: AROMATIC is label 5, so the first one selects the
    // name; 4 would give AMIDE.
    Bond(*m, 1, 2, 5, 4);
    std::string const text = Written(1);
    EXPECT_NE(text.find("    1 P3D2    0.0000"), std::string::npos) << text;
    EXPECT_NE(text.find("     0.0000        \n"), std::string::npos) << text;
    EXPECT_NE(text.find("    1     1     2  AROMATIC\n"), std::string::npos) << text;
    // The type column takes five characters, so the rest of the name is dropped and the
    // coordinates stay aligned.
    Wm01::Atomdef->Type_label[43] = "LONGNAME";
    EXPECT_NE(Written(1).find("    1 LONGN   0.0000"), std::string::npos);
}

}  // namespace
}  // namespace PropertyEngine
