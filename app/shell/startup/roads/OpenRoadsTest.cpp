// Every format the program reads, opened as a user opens a file: through the program's own open
// road into a shown window, with the atoms and bonds on the page and drawn in the window; and the
// program binary itself, headless on the same file, leaving a picture with the structure in it.
#include "ProgramRoads.h"
#include "ZVSpectrum.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

struct Format {
    const char* name;  // the test's name
    fs::path file;
    int atoms;
    int bonds;
    const char* skip = nullptr;  // a fault outside the open road, named
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name << " " << format.file; }

// Atoms and bonds as a chemist counts them in the drawing (hydrogens implicit).
std::vector<Format> Formats()
{
    return {
        {"ZVX", StagedData() / "SpecialPurpose" / "Samples" / "Benzene.zvx", 6, 6},
        {"ZVXML", Fixture("ethanol.zvxml"), 3, 2},
        {"ZVXMLWithoutPositions", Fixture("ethanol_unplaced.zvxml"), 3, 2},
        {"MolfileV2000NegativeCoordinates", Fixture("aspirin_obabel.mol"), 13, 13},
        {"MolfileV2000LargeCoordinates", Fixture("ethanol_large_coordinates.mol"), 3, 2},
        {"MolfileV3000", TestData("mdl_alanine_v3000.mol"), 6, 5},
        {"SDFile", TestData("mdl_interop_small.sdf"), 28, 19},  // nine records
        {"RxnFile", TestData("mdl_mapped_v2000.rxn"), 4, 2},  // CN>>CO
        {"CML", Fixture("aspirin_obabel.cml"), 13, 13},
        {"SMILES", Fixture("ethanol.smi"), 3, 2},
        {"SMILESWithTitle", Fixture("ethanol_titled.smi"), 3, 2},
        {"InChI", Fixture("ethanol.inchi"), 3, 2},
        {"Sketch", Fixture("aspirin.skc"), 13, 13},
        {"Zvt", Fixture("aspirin.zvt"), 13, 13},
        {"FASTA", Fixture("peptide.fasta"), 5, 4},
    };
}

// Dark pixels that a drawn structure leaves at least (ethanol's bonds and its O); an empty window
// leaves none.
constexpr long kDrawn = 40;

TEST(ProgramPicture, TheEmptyDocumentDrawsNothing)
{
    ASSERT_TRUE(EmptyDocumentPicture());
    EXPECT_EQ(InkPixels(EmptyDocumentPicture().get()), 0);
    const ProgramRun empty = RunProgramHeadless("empty", {});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.errors, "");
    EXPECT_EQ(InkPixels(ReadPicture(empty.picture).get()), 0);
}

class OpenFormat : public ::testing::TestWithParam<Format> {
protected:
    void TearDown() override { EXPECT_TRUE(CloseAllDocuments()); }
};

TEST_P(OpenFormat, OpensWithTheStructureOnThePageAndInTheWindow)
{
    const Format& format = GetParam();
    if (format.skip)
        GTEST_SKIP() << format.skip;
    ASSERT_TRUE(fs::exists(format.file)) << format.file;
    const Opened opened = OpenThroughProgram(format.file);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    ASSERT_NE(opened.document, nullptr);
    EXPECT_EQ(FrontDocument(), opened.document);
    EXPECT_FALSE(opened.document->IsModified()) << "a file just opened has no changes";
    const Counts counts = CountPageObjects(opened.document);
    EXPECT_EQ(counts.atoms, format.atoms);
    EXPECT_EQ(counts.bonds, format.bonds);
    const compat::SurfacePtr picture = FrontWindowPicture();
    ASSERT_TRUE(picture);
    const fs::path png = ScratchFolder() / (std::string(format.name) + "-window.png");
    cairo_surface_write_to_png(picture.get(), png.c_str());
    EXPECT_GT(InkPixels(picture.get()), kDrawn) << "nothing drawn in the window " << png;
}

TEST_P(OpenFormat, TheProgramDrawsTheFileHeadless)
{
    const Format& format = GetParam();
    if (format.skip)
        GTEST_SKIP() << format.skip;
    const ProgramRun run = RunProgramHeadless(format.name, {format.file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const compat::SurfacePtr picture = ReadPicture(run.picture);
    ASSERT_TRUE(picture) << "no picture at " << run.picture;
    EXPECT_GT(InkPixels(picture.get()), kDrawn) << "nothing drawn in " << run.picture;
}

// JCAMP-DX holds a spectrum: it opens as one spectrum object, drawn, and no atoms.
TEST(OpenSpectrum, JCAMPDXOpensAsASpectrum)
{
    const Opened opened = OpenThroughProgram(Fixture("spectrum.jdx"));
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    ASSERT_NE(opened.document, nullptr);
    int spectra = 0;
    for (ZVObject* object : opened.document->GetMainPage()->GetObjects())
        spectra += dynamic_cast<ZVSpectrum*>(object) != nullptr;
    EXPECT_EQ(spectra, 1);
    EXPECT_EQ(CountPageObjects(opened.document).atoms, 0);
    EXPECT_GT(InkPixels(FrontWindowPicture().get()), kDrawn);
    EXPECT_TRUE(CloseAllDocuments());

    const ProgramRun run = RunProgramHeadless("JCAMPDX", {Fixture("spectrum.jdx")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_GT(InkPixels(ReadPicture(run.picture).get()), kDrawn);
}

INSTANTIATE_TEST_SUITE_P(Formats, OpenFormat, ::testing::ValuesIn(Formats()),
                         [](const ::testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

}  // namespace
