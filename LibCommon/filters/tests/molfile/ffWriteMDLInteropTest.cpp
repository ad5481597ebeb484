// What other programs make of the molfiles and reaction files we write, and what we make of
// theirs: open SD records and small molfiles of our own are read, converted to trees, written
// by us as V2000 and V3000 and judged by our reader and by obabel, which CI installs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ffMDL.h"
#include "ffMDLInteropKit.h"
#include "ffObabelKit.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"

namespace {

using namespace obabeltest;
using namespace mdlinterop;

class Interop : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        RequireObabel();
        ASSERT_FALSE(scratch.path.empty());
    }

    // Every record read, converted to a tree and written by us in the version.
    std::vector<std::string> OurTexts(MDLConnTabVersion version)
    {
        qkDateTimeRec when;
        when.year = 2009;
        when.month = 1;
        when.day = 5;
        std::vector<std::string> texts;
        for (const MDLMolFile& source : ReadRecords(CorpusText())) {
            const std::unique_ptr<ZVXObject> tree(source.MakeDocument());
            MDLMolFile ours(tree.get(), &when);
            ours.SetVersion(version);
            texts.push_back(ours.str(0x5F, when));
        }
        return texts;
    }

    Scratch scratch;
};

TEST_F(Interop, OurTextReadsBackToTheSameInChI)
{
    const std::vector<MDLMolFile> sources = ReadRecords(CorpusText());
    ASSERT_EQ(sources.size(), 256u);
    for (const MDLConnTabVersion version : {kMDLVersionV2000, kMDLVersionV3000}) {
        const std::vector<std::string> texts = OurTexts(version);
        ASSERT_EQ(texts.size(), sources.size());
        int differing = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::istringstream stream(texts[i]);
            const MDLMolFile again(stream, true, '\n');
            const std::string expected = InChIOf(sources[i]);
            if (InChIOf(again) != expected && ++differing <= 3)
                ADD_FAILURE() << "record " << i + 1 << " V" << (version == kMDLVersionV3000 ? 3000 : 2000) << "\n"
                              << expected << "\n"
                              << InChIOf(again) << "\n"
                              << texts[i];
        }
        EXPECT_EQ(differing, 0);
    }
}

// obabel reads our texts to the InChIs it makes of the sources. Its V3000 reader ignores the
// either-way mark of double bonds, so the V3000 list is what it makes of its own V3000 text.
TEST_F(Interop, ObabelReadsOurText)
{
    for (const auto& [version, list] : {std::pair{kMDLVersionV2000, "mdl_interop_inchi.txt"},
                                        std::pair{kMDLVersionV3000, "mdl_interop_inchi_v3000.txt"}}) {
        std::string joined;
        for (const std::string& text : OurTexts(version))
            joined += text + "$$$$\n";
        const std::vector<std::string> got = LinesOf(Obabel(scratch, joined, "sdf", "-oinchi"));
        const std::vector<std::string> expected = LinesOf(Slurp(Data(list)));
        ASSERT_EQ(got.size(), expected.size()) << list;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], expected[i]) << list << " record " << i + 1;
    }
}

// obabel's own V2000 and V3000 texts of the corpus read through our reader to the InChIs of the
// sources; its V3000 text leaves out the either-way mark of double bonds, so the records where
// its two lists differ are not compared in V3000.
TEST_F(Interop, WeReadObabelText)
{
    const std::vector<MDLMolFile> sources = ReadRecords(CorpusText());
    const std::vector<std::string> v2000 = LinesOf(Slurp(Data("mdl_interop_inchi.txt")));
    const std::vector<std::string> v3000 = LinesOf(Slurp(Data("mdl_interop_inchi_v3000.txt")));
    ASSERT_EQ(v2000.size(), sources.size());
    ASSERT_EQ(v3000.size(), sources.size());
    for (const char* options : {"-osdf", "-osdf -x3"}) {
        const bool marksLost = std::string(options).find("-x3") != std::string::npos;
        const std::vector<MDLMolFile> theirs = ReadRecords(Obabel(scratch, CorpusText(), "sdf", options));
        ASSERT_EQ(theirs.size(), sources.size()) << options;
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (!marksLost || v2000[i] == v3000[i]) {
                EXPECT_EQ(InChIOf(theirs[i]), InChIOf(sources[i])) << options << " record " << i + 1;
            }
        }
    }
}

// A mapped C-N to C-O reaction drawn in a document, written as a V2000 RXN file.
TEST_F(Interop, ObabelReadsOurReaction)
{
    constexpr ZVXCoordinate kPt = 65536;
    ZVXDocument document(1);
    auto* page = document.AddChild(std::make_unique<ZVXPage>(2));
    const auto fragment = [&](std::int32_t id, double x, int second) {
        auto* made = page->AddChild(std::make_unique<ZVXFragment>(id));
        auto* carbon = made->AddChild(std::make_unique<ZVXNode>(id + 1));
        carbon->Element = 6;
        carbon->position2D.Set({static_cast<ZVXCoordinate>(x * kPt), 0});
        auto* other = made->AddChild(std::make_unique<ZVXNode>(id + 2));
        other->Element = static_cast<std::uint16_t>(second);
        other->position2D.Set({static_cast<ZVXCoordinate>((x + 30) * kPt), 0});
        auto* bond = made->AddChild(std::make_unique<ZVXBond>(id + 3));
        bond->Connects(carbon, other);
    };
    fragment(10, 0, 7);
    fragment(20, 100, 8);
    auto* step = page->AddChild(std::make_unique<ZVXReactionStep>(30));
    step->ReactionStepReactants = {10};
    step->ReactionStepProducts = {20};
    step->ReactionStepAtomMap = {{11, 21}, {12, 22}};
    const MDLRxnFile reaction(&document);
    const std::string smiles = Obabel(scratch, reaction.str(false), "rxn", "-osmi");
    EXPECT_EQ(smiles.substr(0, smiles.find_first_of("\t\n")), "CN>>CO");
}

}  // namespace
