// A drawn reaction mapped by the program's own command, as a user maps one: opened from a reaction
// SMILES, everything selected, the atoms mapped, and the map read back from the RXN file the
// program saves.
#include "ProgramRoads.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using namespace roads;

// One molecule of an RXN file: the map number of each atom and the bonds as atom pairs with
// their order, atoms counted from 0.
struct MappedMolecule {
    std::vector<int> maps;
    std::vector<std::array<int, 3>> bonds;

    std::set<int> MapsOf(const std::vector<int>& atoms) const
    {
        std::set<int> numbers;
        for (int atom : atoms)
            numbers.insert(maps[static_cast<std::size_t>(atom)]);
        return numbers;
    }
    std::vector<int> AtomsOfDegree(int degree) const
    {
        std::vector<int> atoms;
        for (std::size_t a = 0; a < maps.size(); ++a) {
            int n = 0;
            for (const auto& bond : bonds)
                n += (bond[0] == static_cast<int>(a)) + (bond[1] == static_cast<int>(a));
            if (n == degree)
                atoms.push_back(static_cast<int>(a));
        }
        return atoms;
    }
};

// The molecules of a V2000 RXN file in file order, reactants first.
std::vector<MappedMolecule> ReadRxn(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<MappedMolecule> molecules;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("$MOL", 0) != 0 || i + 4 >= lines.size())
            continue;
        const std::string& counts = lines[i + 4];
        const int atoms = std::stoi(counts.substr(0, 3));
        const int bonds = std::stoi(counts.substr(3, 3));
        MappedMolecule mol;
        for (int a = 0; a < atoms && i + 5 + a < lines.size(); ++a) {
            const std::string& line = lines[i + 5 + static_cast<std::size_t>(a)];
            mol.maps.push_back(line.size() >= 63 ? std::stoi(line.substr(60, 3)) : 0);
        }
        for (int b = 0; b < bonds; ++b) {
            const std::size_t at = i + 5 + static_cast<std::size_t>(atoms + b);
            if (at >= lines.size())
                break;
            const std::string& line = lines[at];
            mol.bonds.push_back(
                {std::stoi(line.substr(0, 3)) - 1, std::stoi(line.substr(3, 3)) - 1, std::stoi(line.substr(6, 3))});
        }
        molecules.push_back(std::move(mol));
    }
    return molecules;
}

TEST(ReactionMapRoad, ButadieneAndEthyleneMapWithTheNewDoubleBondOnTheDienesMiddleCarbons)
{
    const fs::path folder = ScratchFolder() / "reaction-map";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "diels-alder.smi") << "C=CC=C.C=C>>C1=CCCCC1\n";

    const Opened opened = OpenThroughProgram(folder / "diels-alder.smi");
    ASSERT_NE(opened.document, nullptr);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    EXPECT_EQ(CountPageObjects(opened.document).atoms, 12);
    ASSERT_EQ(RunCommand(compat::FourCC("sall")), 0);
    ASSERT_EQ(RunCommand(GetCommandForName("mapReactionAtoms")), 0);
    const fs::path saved = folder / "mapped.rxn";
    AnswerNextSaveSheet(saved, SaveFormatIndex(compat::FourCC("mRXN")));
    {
        // The warning that an RXN file keeps less than the document: save anyway.
        const ScriptedAnswers save{1};
        ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0);
    }
    ASSERT_TRUE(fs::exists(saved));

    const std::vector<MappedMolecule> molecules = ReadRxn(saved);
    ASSERT_EQ(molecules.size(), 3u);
    const MappedMolecule& diene = molecules[0].maps.size() == 4 ? molecules[0] : molecules[1];
    const MappedMolecule& ethylene = molecules[0].maps.size() == 4 ? molecules[1] : molecules[0];
    const MappedMolecule& ring = molecules[2];
    ASSERT_EQ(diene.maps.size(), 4u);
    ASSERT_EQ(ethylene.maps.size(), 2u);
    ASSERT_EQ(ring.maps.size(), 6u);
    std::set<int> all;
    for (const MappedMolecule* mol : {&diene, &ethylene})
        for (int number : mol->maps) {
            EXPECT_GT(number, 0) << "every reactant atom is mapped";
            all.insert(number);
        }
    EXPECT_EQ(all, ring.MapsOf({0, 1, 2, 3, 4, 5}));
    std::vector<int> doubleBond;
    for (const auto& bond : ring.bonds)
        if (bond[2] == 2)
            doubleBond = {bond[0], bond[1]};
    ASSERT_EQ(doubleBond.size(), 2u);
    // The diene's middle carbons carry the new double bond; its ends and ethylene's carbons
    // become the four CH2 of the ring.
    EXPECT_EQ(diene.MapsOf(diene.AtomsOfDegree(2)), ring.MapsOf(doubleBond));
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace
