// The corpus of open SD records and our small molfiles written as sketches in both forms, read
// back and judged by their InChIs: ours of the source trees, and obabel's of the V2000 text we
// write from the trees read back. No outside program reads sketches.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXObject.h"
#include "ffMDL.h"
#include "ffMDLInteropKit.h"
#include "ffMDLSketch.h"
#include "ffObabelKit.h"
#include "ffWriteInChI.h"

namespace {

using namespace mdlinterop;
using namespace obabeltest;

std::unique_ptr<ZVXObject> ThroughSketch(const ZVXObject* tree, MDLSketchFormat form)
{
    std::istringstream in(MDLSketchFile(tree).str(form));
    const MDLSketchFile read(in);
    return std::unique_ptr<ZVXObject>(read.MakeDocument());
}

class SketchInterop : public WithDefaultElementTable { };

TEST_F(SketchInterop, CorpusKeepsItsInChIThroughBothForms)
{
    RequireObabel();
    Scratch scratch;
    ASSERT_FALSE(scratch.path.empty());
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    const std::vector<MDLMolFile> sources = ReadRecords(CorpusText());
    const std::vector<std::string> expected = LinesOf(Slurp(Data("mdl_interop_inchi.txt")));
    ASSERT_EQ(sources.size(), expected.size());
    for (const MDLSketchFormat form : {kMDLSketchBigEndian, kMDLSketchTGF}) {
        std::string joined;
        int differing = 0;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const std::unique_ptr<ZVXObject> tree(sources[i].MakeDocument());
            const std::unique_ptr<ZVXObject> again = ThroughSketch(tree.get(), form);
            ASSERT_NE(again, nullptr);
            if (GetInChI(again.get()) != GetInChI(tree.get()) && ++differing <= 3)
                ADD_FAILURE() << "form " << form << " record " << i + 1 << "\n"
                              << GetInChI(tree.get()) << "\n"
                              << GetInChI(again.get());
            joined += MDLMolFile(again.get(), &when).str(0x5F, when) + "$$$$\n";
        }
        EXPECT_EQ(differing, 0) << form;
        const std::vector<std::string> got = LinesOf(Obabel(scratch, joined, "sdf", "-oinchi"));
        ASSERT_EQ(got.size(), expected.size()) << form;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], expected[i]) << "form " << form << " record " << i + 1;
    }
}

}  // namespace
