// What obabel makes of the CML we write, and what our reader makes of obabel's CML in its three
// forms (attributes, arrays, the early form with "builtin" children). Molecules come from
// SMILES through obabel's SD text, so the table stays small and readable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXDocument.h"
#include "ZVXObject.h"
#include "ffMDLSDFile.h"
#include "ffObabelKit.h"
#include "ffReadCML.h"
#include "ffWriteInChI.h"

using namespace obabeltest;

namespace {

// Charges, isotopes, a zwitterion, aromatic rings, a lone atom and a cumulene in 2D. Stereo is
// judged only in 3D: in 2D neither side reads the other's marks (obabel takes atom parities and
// "bondStereo" children, we write and read "bondStereo" attributes).
const std::vector<std::string> k2D = {"CC(=O)OCC",
                                      "[13CH3]O[2H]",
                                      "[NH3+]CC([O-])=O",
                                      "c1ccc2ccccc2c1",
                                      "[O-][N+](=O)c1ccccc1",
                                      "F[Si-2](F)(F)(F)(F)F",
                                      "[15NH2]C(C)=O",
                                      "[Cu+2]",
                                      "C=C=C",
                                      "C"};
const std::vector<std::string> k3D = {"N[C@@H](C)C(=O)O", "[2H][C@](Cl)(F)Br", "C/C=C/C(=O)O"};

class CMLInterop : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        // obabel's 3D builder spreads over every core and then takes many times as long on a
        // busy machine; one thread each keeps the parallel test run quick.
        setenv("OMP_NUM_THREADS", "1", 1);
        RequireObabel();
        ASSERT_FALSE(scratch.path.empty());
    }

    std::string InChIOfSmiles(const std::string& smiles)
    {
        const std::vector<std::string> lines = LinesOf(Obabel(scratch, smiles + "\n", "smi", "-oinchi"));
        return lines.empty() ? std::string() : lines.front();
    }

    // Each molecule through obabel's SD text and our SD reader, written as CML by us.
    std::string OurCML(const std::string& smiles, const char* coordinates)
    {
        std::istringstream sd(Obabel(scratch, smiles + "\n", "smi", std::string("-osdf ") + coordinates));
        MDLSDFileReader reader(sd, true);
        while (true) {
            const int code = reader.ReadNext();
            if (code == MDLSDFileReader::kEnd)
                return {};
            if (code == MDLSDFileReader::kMolecule)
                return CMLFile(reader.GetLastZVX()).str();
        }
    }

    Scratch scratch;
};

std::string InChIOfCML(const std::string& text)
{
    std::istringstream stream(text);
    const std::unique_ptr<ZVXDocument> document = CMLFile(stream).MakeDocument();
    return GetInChI(document.get());
}

TEST_F(CMLInterop, ObabelReadsOurCML)
{
    for (const auto& [molecules, coordinates] : {std::pair{k2D, "--gen2d"}, std::pair{k3D, "--gen3d"}})
        for (const std::string& smiles : molecules) {
            const std::string ours = OurCML(smiles, coordinates);
            ASSERT_FALSE(ours.empty()) << smiles;
            EXPECT_EQ(LinesOf(Obabel(scratch, ours, "cml", "-oinchi")), std::vector<std::string>{InChIOfSmiles(smiles)})
                << smiles << "\n"
                << ours;
        }
}

// obabel's CML read by us gives the InChI obabel makes of that same text (its early form leaves
// isotopes out, so obabel is asked about its own file rather than about the SMILES).
TEST_F(CMLInterop, WeReadObabelCML)
{
    for (const auto& [molecules, coordinates] : {std::pair{k2D, "--gen2d"}, std::pair{k3D, "--gen3d"}})
        for (const std::string& smiles : molecules)
            for (const char* form : {"", " -xa", " -x1", " -x1 -xa"}) {
                const std::string theirs =
                    Obabel(scratch, smiles + "\n", "smi", std::string("-ocml ") + coordinates + form);
                const std::vector<std::string> expected = LinesOf(Obabel(scratch, theirs, "cml", "-oinchi"));
                ASSERT_EQ(expected.size(), 1u) << smiles << form;
                EXPECT_EQ(InChIOfCML(theirs), expected.front()) << smiles << form << "\n" << theirs;
            }
}

}  // namespace
