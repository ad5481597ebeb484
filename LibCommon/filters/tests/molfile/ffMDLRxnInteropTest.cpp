// What our RXN reader makes of obabel's RXN files, and what obabel makes of the RXN files we
// write from the reactions read: an esterification with its catalyst as agent, a Diels-Alder
// and a substitution with drawn stereo, and reactions with charges and isotopes. The components
// are drawn by obabel one by one (its reaction SMILES reader draws reactions without wedges).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXDocument.h"
#include "ffMDL.h"
#include "ffObabelKit.h"
#include "ffWriteInChI.h"

using namespace obabeltest;

namespace {

struct Reaction {
    std::vector<std::string> reactants;
    std::vector<std::string> agents;
    std::vector<std::string> products;
};

const std::vector<Reaction> kReactions = {
    {{"CC(=O)O", "OCC"}, {"OS(=O)(=O)O"}, {"CC(=O)OCC", "O"}},
    {{"C=CC=C", "C/C=C/C(=O)OC"}, {}, {"COC(=O)[C@@H]1CC=CC[C@H]1C"}},
    {{"[13CH3]I", "C[O-]"}, {"[Na+]"}, {"[13CH3]OC", "[I-]"}},
    {{"CC(=O)O[2H]", "N"}, {}, {"CC(=O)[O-]", "[2H][NH3+]"}},
    {{"C[C@@H](Br)CC", "[OH-]"}, {}, {"C[C@H](O)CC", "[Br-]"}},
};

// The canonical reaction SMILES of obabel's answer, with the agents left out.
std::string WithoutAgents(const std::string& answer)
{
    const std::string smiles = answer.substr(0, answer.find_first_of("\t\n"));
    const std::size_t first = smiles.find('>');
    const std::size_t second = smiles.find('>', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return smiles;
    return smiles.substr(0, first + 1) + smiles.substr(second);
}

class RxnInterop : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        RequireObabel();
        ASSERT_FALSE(scratch.path.empty());
    }

    // An RXN file of the reaction whose components obabel draws; the agents follow the products
    // with their count as third number, as obabel writes them.
    std::string SourceText(const Reaction& reaction)
    {
        char counts[16];
        std::snprintf(counts, sizeof counts, "%3zu%3zu", reaction.reactants.size(), reaction.products.size());
        std::string text = std::string("$RXN\n\n\n\n") + counts;
        if (!reaction.agents.empty()) {
            std::snprintf(counts, sizeof counts, "%3zu", reaction.agents.size());
            text += counts;
        }
        text += "\n";
        for (const auto* part : {&reaction.reactants, &reaction.products, &reaction.agents})
            for (const std::string& smiles : *part)
                text += "$MOL\n" + Obabel(scratch, smiles + "\n", "smi", "-omol --gen2d");
        return text;
    }

    std::vector<std::string> InChIsOf(const std::vector<std::string>& smiles)
    {
        std::string lines;
        for (const std::string& one : smiles)
            lines += one + "\n";
        return LinesOf(Obabel(scratch, lines, "smi", "-oinchi"));
    }

    Scratch scratch;
};

std::vector<std::string> OurInChIs(const std::vector<MDLMolFile>& components)
{
    std::vector<std::string> inchis;
    for (const MDLMolFile& component : components) {
        const std::unique_ptr<ZVXDocument> document = component.MakeDocument();
        inchis.push_back(GetInChI(document.get()));
    }
    return inchis;
}

// obabel's RXN text of each reaction reads to components with obabel's InChIs of the SMILES
// (its agents left unread); our RXN text of the reaction read gives obabel the same reaction
// without agents.
TEST_F(RxnInterop, EachReadsTheOther)
{
    for (const Reaction& reaction : kReactions) {
        const std::string theirs = Obabel(scratch, SourceText(reaction), "rxn", "-orxn");
        std::istringstream stream(theirs);
        const MDLRxnFile read(stream, true, '\n');
        EXPECT_EQ(OurInChIs(read.reactants), InChIsOf(reaction.reactants)) << theirs;
        EXPECT_EQ(OurInChIs(read.products), InChIsOf(reaction.products)) << theirs;

        const std::unique_ptr<ZVXDocument> document = read.MakeDocument();
        const std::string ours = MDLRxnFile(document.get()).str(false);
        EXPECT_EQ(WithoutAgents(Obabel(scratch, ours, "rxn", "-ocan")),
                  WithoutAgents(Obabel(scratch, theirs, "rxn", "-ocan")))
            << theirs << "\n"
            << ours;
    }
}

}  // namespace
