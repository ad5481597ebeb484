// The export dispatcher: EPS output end to end (the header comments, the bounding box, fonts
// without PostScript names, ghostscript reading what was written), the program's own and legacy
// documents, and the text formats read back by their own readers.

#include "ExportDispatcher.h"
#include "FileTypeServices.h"
#include "PostScriptStreamSinkMac.h"
#include "SaveSpecifiedType.h"
#include "ZVXWriter.h"

#include "AppModelTestBed.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "ErrorReporting.h"
#include "RxnScheme.h"

#include "CommandOutput.h"
#include "compatResources.h"

#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffMDLSketch.h"
#include "ffReadCML.h"
#include "ffReadGeneric.h"
#include "ffZvt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testbed;

namespace {

// Font ids by name, as the text layer would give them.
class NamedFonts : public TestTextLayout {
public:
    // An id missing from the map gives an empty string, the same result as a known id whose name
    // is blank, so a test can make a font nameless by clearing its entry.
    std::string FontIDToName(short font) override
    {
        const auto found = names.find(font);
        return found == names.end() ? std::string() : found->second;
    }
    short FontNameToID(const std::string& name) override
    {
        // The map is ordered by id, so the lowest id wins when a name occurs twice: "Helvetica" is
        // held under 3 and 21, and the search returns 3.
        for (const auto& [id, known] : names)
            if (known == name)
                return id;
        return 0;
    }
    // Every family in the legacy Roman set, as the exchange writer asks.
    int FontGetCharSet(short) override { return 0; }
    // Tests index this map directly. The two Helvetica entries are needed: 21 is the font used for
    // writing, and 3 is what a lookup by name gives.
    std::map<short, std::string> names{{3, "Helvetica"}, {20, "Times"}, {21, "Helvetica"}, {400, "Arial Unicode MS"}};
};

// Records the alerts shown.
class AlertingPlatform : public TestPlatform {
public:
    // Nothing is shown. The alert id and the first of the four texts are kept, and the preset
    // answer is returned as if a button had been pressed.
    short StringAlert(short, short id, CwDocument*, const std::string (&texts)[4]) override
    {
        alerts.push_back(id);
        alertTexts.push_back(texts[0]);
        return answer;
    }
    // Set this before the export to choose another reply; the reaction test uses 2 to decline.
    short answer = 1;
    std::vector<short> alerts;
    std::vector<std::string> alertTexts;
};

struct EPSOutputTest : ::testing::Test {
    EPSOutputTest()
    {
        // A function-local static is initialised once per process, so the resource file is opened
        // for the first test and the later fixtures reuse it.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        // Member initialisers run before this body, so the fileTypes guard has already been
        // constructed with a null provider when the real services are installed.
        InstallFileTypeServices();
        // With no border, the bounding boxes expected below follow from the objects' edges alone.
        services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
        document.SetName("Drawing");
    }

    // The rectangle is given as top, left, bottom, right in document units, twenty to the point:
    // {105, 210, 395, 615} spans 10.5 to 30.75 points across and 5.25 to 19.75 down.
    FilledBox* AddBox(const ZVObject::Rect& bounds)
    {
        FilledBox* box = Make<FilledBox>(page);
        box->bounds = bounds;
        box->drawsGraphic = true;
        return box;
    }

    // The status is checked here with a non-fatal EXPECT, so the text is returned even for a
    // failing export and the caller can check that it is empty.
    std::string Eps(std::int16_t expected = 0, bool silent = false)
    {
        std::ostringstream out;
        EXPECT_EQ(SaveEPSFStream(page.AllObjects(), &out, kTypeEPSF, false, silent), expected);
        return out.str();
    }

    // The lines of the header up to "%%EndComments".
    static std::vector<std::string> HeaderLines(const std::string& eps)
    {
        // The "%%EndComments" line itself is included. If it is absent, the whole text comes back,
        // which a check on the last element then exposes.
        std::vector<std::string> lines;
        std::istringstream in(eps);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
            if (line == "%%EndComments")
                break;
        }
        return lines;
    }

    std::filesystem::path Write(const std::string& eps)
    {
        // The process id and the test name keep the path distinct when several tests or test
        // processes run at once.
        const auto path = std::filesystem::temp_directory_path() /
            ("tolvarine-eps-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".eps");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ghostscript opens it. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << eps;
        return path;
    }

    // Members are built in this order and destroyed in reverse, so the document goes away while
    // the service guards and the test services still exist. Keep the document after them.
    TestServices services;
    // The fixture keeps its own typed pointer to the installed object, so a test can change font
    // names between two exports.
    std::shared_ptr<NamedFonts> fonts = std::make_shared<NamedFonts>();
    ScopedService<ZvTextLayoutService> textLayout{ZvServices::TextLayout(), fonts};
    std::shared_ptr<AlertingPlatform> platform = std::make_shared<AlertingPlatform>();
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    TestDocument document;
    // This refers into the document, which must therefore be declared first.
    Page& page = document.NewPage();
};

TEST_F(EPSOutputTest, HeaderComesInItsOrderWithTheBoxInWholePoints)
{
    // The edges in points are left 10.5, top 5.25, right 30.75 and bottom 19.75. Rounded outwards
    // to whole points they give the box 10 5 31 20 expected below.
    AddBox({105, 210, 395, 615});
    const std::string eps = Eps();
    const std::vector<std::string> header = HeaderLines(eps);
    // Stops the test here if the header is short, since the fixed indexes below would otherwise
    // read past the end of the vector.
    ASSERT_GE(header.size(), 8u) << eps;
    EXPECT_EQ(header[0], "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_NE(header[1].find("14.0.0.117"), std::string::npos) << header[1];
    EXPECT_EQ(header[2], "%%Title: Drawing");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The date itself changes with each run and is left unchecked.
    EXPECT_EQ(header[3].rfind("%%CreationDate: ", 0), 0u) << header[3];
    EXPECT_EQ(header[4], "%%DocumentSuppliedResources: procset divizeve30 1.0 0");
    EXPECT_EQ(header[5].rfind("%%DocumentFonts:", 0), 0u) << header[5];
    EXPECT_EQ(header[6], "%%BoundingBox: 10 5 31 20");
    EXPECT_EQ(header.back(), "%%EndComments");
    EXPECT_EQ(header.size(), 8u) << "no colour line for a drawing in black";
    // The drawing is made into the box in document units.
    EXPECT_NE(eps.find("200 100 " + PostScriptSink::OperatorText(18)), std::string::npos);
    // The rounded box times twenty: 10 and 5 points become 200 and 100 units, 31 and 20 become 620
    // and 400. The unrounded edges of the object would give other numbers.
    EXPECT_NE(eps.find("620 400 " + PostScriptSink::OperatorText(19)), std::string::npos);
    EXPECT_NE(eps.find("%%EndProlog"), std::string::npos);
    EXPECT_NE(eps.find("%%Trailer"), std::string::npos);

    // Without the procedure set the header says it is needed.
    services.preferences->values["putPSHeader"] = ZVVariant(false);
    // The same drawing is exported again with one preference changed, so the fifth line must
    // switch from supplied to needed resources.
    const std::vector<std::string> bare = HeaderLines(Eps());
    ASSERT_GE(bare.size(), 5u);
    EXPECT_EQ(bare[4], "%%DocumentNeededResources: procset divizeve30 1.0 0");
}

TEST_F(EPSOutputTest, ColourAddsItsLine)
{
    FilledBox* box = AddBox({0, 0, 100, 100});
    box->SetColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    const std::vector<std::string> header = HeaderLines(Eps());
    // The index below is an unsigned size minus two, which would wrap round on a shorter header.
    ASSERT_GE(header.size(), 2u);
    // The colour line is the last one before "%%EndComments", so it is found by counting from the
    // end.
    EXPECT_EQ(header[header.size() - 2], "%%DocumentProcessColors: Cyan Magenta Yellow Black");
}

TEST_F(EPSOutputTest, FontsWithoutNamesStopTheWriteUnlessSilent)
{
    AddBox({0, 0, 100, 100});
    // The font to blank is taken from what the drawing reports as used, so the test does not
    // depend on a particular default font.
    const std::set<FontFamilyVariation>& used = page.AllObjects().GetUsedFonts();
    ASSERT_FALSE(used.empty());
    const short font = used.begin()->GetFontFamily();
    fonts->names[font] = "";
    // The failed export must leave the stream empty, without even a partial header.
    EXPECT_EQ(Eps(-128), "");
    ASSERT_EQ(platform->alerts.size(), 1u);
    EXPECT_EQ(platform->alerts[0], 551);
    // Silent: the drawing goes on.
    platform->alerts.clear();
    // The font name is still blank here; the silent flag is the sole difference from the call
    // above.
    EXPECT_NE(Eps(0, true).find("%%EndComments"), std::string::npos);
    EXPECT_TRUE(platform->alerts.empty());
}

TEST_F(EPSOutputTest, FontNamesComeFromTheFontSystem)
{
    PostScriptStreamSinkMac sink;
    std::string line;
    EXPECT_TRUE(sink.CatFontName(line, 21, 2));
    EXPECT_TRUE(sink.CatFontName(line, 21, 3));
    // The extra bit 4 changes no PostScript name, so this call succeeds but appends nothing: three
    // calls leave two names in the line.
    EXPECT_TRUE(sink.CatFontName(line, 21, 2 | 4));
    EXPECT_EQ(line, " Helvetica-Oblique Helvetica-BoldOblique");
    // "Arial Unicode MS" is written as Helvetica.
    line.clear();
    // Id 3 is what NamedFonts gives for "Helvetica", the lower of the two ids with that name.
    EXPECT_EQ(sink.GetSubstituteFont(400), 3);
    EXPECT_TRUE(sink.CatFontName(line, 400, 2));
    EXPECT_EQ(line, " Helvetica-Oblique");
    // Other fonts by their PostScript names.
    line.clear();
    EXPECT_TRUE(sink.CatFontName(line, 20, 1));
    ASSERT_GT(line.size(), 1u);
    // A name is appended with a space before it, so no second space means that exactly one name
    // was added. Which name it is stays open.
    EXPECT_EQ(line.find(' ', 1), std::string::npos) << line;
    // Five calls were made, but 21 with face 2 | 4 fell together with face 2, which leaves four.
    EXPECT_EQ(sink.GetFonts().size(), 4u);
}

TEST_F(EPSOutputTest, GhostscriptFindsTheInkInsideTheHeaderBox)
{
    AddBox({105, 210, 395, 615});
    // Together with the first box the drawing reaches from 10.5 to 75 points across and from 5.25
    // to 35 down.
    AddBox({600, 1000, 700, 1500});
    const std::string eps = Eps();
    const auto path = Write(eps);
    // The bbox device reports on the error stream, so that is merged into the captured text. The
    // echo appends the exit status, which would otherwise be lost.
    const std::string result = testbed::CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" +
                                                      path.string() + "' 2>&1; echo \"status $?\"");
    // Removed before the checks, so a fatal assertion does not leave the file behind.
    std::filesystem::remove(path);
    EXPECT_NE(result.find("status 0"), std::string::npos) << result;
    EXPECT_EQ(result.find("Error"), std::string::npos) << result;
    double llx = 0, lly = 0, urx = 0, ury = 0;
    const std::size_t at = result.find("%%HiResBoundingBox:");
    ASSERT_NE(at, std::string::npos) << result;
    // Each pair of percent signs in the format stands for one literal sign. All four numbers must
    // be read, or the comparisons below would run on zeros.
    ASSERT_EQ(std::sscanf(result.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &llx, &lly, &urx, &ury), 4)
        << result;
    // Header box: 10 5 75 35 points. The ink is the two boxes turned upright within it: the
    // drawing's top edge (5.25 points down) lands 0.25 below the box's upper edge.
    const std::vector<std::string> header = HeaderLines(eps);
    EXPECT_EQ(header[6], "%%BoundingBox: 10 5 75 35");
    EXPECT_NEAR(llx, 10.5, 0.3);
    EXPECT_NEAR(lly, 5, 0.3);
    EXPECT_NEAR(urx, 75, 0.3);
    // PostScript's y axis points up. Within a box from 5 to 35, a depth of 5.25 becomes 40 - 5.25
    // = 34.75, and the bottom edge at 35 becomes 5.
    EXPECT_NEAR(ury, 34.75, 0.3);
}

// Drives the sink directly with a wide range of operators and lets ghostscript run the result, so
// an undefined procedure or a wrong operand count appears as an error. The shapes drawn are not
// checked.
TEST_F(EPSOutputTest, EveryProcedureRunsInGhostscript)
{
    std::ostringstream out;
    SetPostScriptStream(&out);
    // The sink is used here without SaveEPSFStream, so the test writes a minimal header of its
    // own.
    out << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n";
    {
        // The inner block releases this pointer before the stream is detached and its text is
        // read.
        const std::shared_ptr<PostScriptStreamSink> sink = PostScriptStreamSink::SCreate();
        std::string names;
        // Names font 21 in plain face to the sink ahead of PSInit; the text calls further down
        // select the same font and face.
        ASSERT_TRUE(sink->CatFontName(names, 21, 0));
        sink->PSInit(PSSettings(), {0, 0, 2000, 2000});
        // PostScript is postfix, so the operands go out first, in order, and the operator follows
        // them.
        const auto nums = [&](std::initializer_list<double> values, int op) {
            for (double v : values)
                sink->PSnum(v);
            sink->PSstrn(op);
        };
        nums({100, 100, 50}, 4);
        nums({300, 100, 20}, 5);
        nums({500, 100, 40}, 44);
        nums({700, 100, 40, 1}, 45);
        // The same operator as the line above with its last operand 0 instead of 1, so both cases
        // are run.
        nums({900, 100, 40, 0}, 45);
        nums({100, 300, 400, 500}, 49);
        sink->PSstrn(2);
        nums({3}, 35);
        sink->PSstrn(15);
        nums({600, 400, 80, 0, 360}, 60);
        sink->PSstrn(16);
        sink->PSstrn(17);
        nums({100, 700}, 18);
        nums({200, 600, 300, 800, 400, 700}, 58);
        nums({500, 700, 500, 900, 40}, 59);
        sink->PSstrn(16);
        nums({10, 10}, 61);
        nums({1, 1}, 62);
        nums({0.2, 0.4, 0.6, 0.8}, 64);
        nums({0.5}, 48);
        sink->PSRectPath({1000, 1000, 1200, 1200});
        sink->PSstrn(69);
        sink->PSstrn(17);
        sink->PSbool(true);
        sink->PSbool(false);
        sink->PSstrn(1);
        sink->PSstrn(2);
        nums({45, 1000, 1500}, 28);
        sink->PSTextStyle(21, 240, 0);
        // Strings follow the same postfix order: the text is written first, then any numbers, then
        // the operator that consumes them.
        sink->PSParenString("right");
        sink->PSstrn(68);
        sink->PSParenString("stroked");
        sink->PSstrn(50);
        nums({240}, 29);
        sink->PSParenString("wide text");
        nums({20}, 51);
        sink->PSParenString("shadow");
        nums({1, 2}, 53);
        sink->PSstrn(1);
        sink->PSDone();
    }
    // The stream setting outlives this function, while the string stream is local to it.
    SetPostScriptStream(nullptr);
    const auto path = Write(out.str());
    const std::string result = testbed::CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" +
                                                      path.string() + "' 2>&1; echo \"status $?\"");
    std::filesystem::remove(path);
    // The generated program is added to the failure message, because ghostscript's error alone
    // does not show the line that caused it.
    EXPECT_NE(result.find("status 0"), std::string::npos) << result << out.str();
    EXPECT_EQ(result.find("Error"), std::string::npos) << result << out.str();
}

TEST_F(EPSOutputTest, EPSSavesMakeTheFileTheDocumentsUnlessCopied)
{
    CwFile file;
    // The path is just a name here: the calls below are checked for the type and the association
    // they set, not for a file on disk.
    file.SetFullPathName((std::filesystem::temp_directory_path() / "tolvarine-never-written.eps").string());
    // With the copy argument true, the file's type is normalised from kTypeEPSP to kTypeEPSF, but
    // the document gets no current file.
    SaveSpecifiedTypeImpl(page.AllObjects(), kTypeEPSP, &file, 0, 0, 0, true, &document);
    EXPECT_EQ(file.type, kTypeEPSF);
    EXPECT_EQ(document.GetCurFile(), nullptr);
    SaveSpecifiedTypeImpl(page.AllObjects(), kTypeEPSF, &file, 0, 0, 0, false, &document);
    ASSERT_NE(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetCurFile()->GetName(), "tolvarine-never-written.eps");
    EXPECT_EQ(document.GetFileType(), kTypeEPSF);
    // Text EPS types are left alone.
    CwFile text;
    SaveSpecifiedTypeImpl(page.AllObjects(), kTypeEPST, &text, 0, 0, 0, false, &document);
    // The type keeps its initial zero, unlike the first call, which replaced it.
    EXPECT_EQ(text.type, 0u);
}

TEST_F(EPSOutputTest, OwnDocumentTypesAreTheWholeDocumentsExchangeBytes)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::ostringstream expected;
    // The reference bytes come straight from the exchange writer, so the loop compares the
    // dispatcher's output with it byte for byte.
    ASSERT_EQ(WriteZVX(page.AllObjects(), expected, kZVXWriteDocument), 0);
    for (FinderFileType type :
         {FileTypeCode("ZVTS"), FileTypeCode("ZVTT"), FileTypeCode("sVTS"), FileTypeCode("sVTT")}) {
        SCOPED_TRACE(type);
        std::ostringstream out;
        EXPECT_EQ(ConvertTo(type, page.AllObjects(), &out, 0, 0, 0), 0);
        EXPECT_EQ(out.str(), expected.str());
    }
}

// Propane drawn as three carbons in a chain, written in every text format read back by its own
// reader.
TEST_F(EPSOutputTest, TextTypesAreWrittenFromTheSelectionsExchangeTree)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ZVAtom* left = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* middle = page.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
    ZVAtom* right = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
    page.MakeZVBond(left, middle, 1, 1, -1, -1, -1);
    page.MakeZVBond(middle, right, 1, 1, -1, -1, -1);
    const auto status = [&](const std::string& code, std::string& text, long flags = 0) {
        // Packs the four characters with the first in the highest byte, so "CML " becomes
        // 0x434D4C20. The cast to an unsigned byte stops a character above 0x7F from being
        // sign-extended over its neighbours.
        const FinderFileType type = FinderFileType(std::uint8_t(code[0])) << 24 |
            FinderFileType(std::uint8_t(code[1])) << 16 | FinderFileType(std::uint8_t(code[2])) << 8 |
            FinderFileType(std::uint8_t(code[3]));
        std::ostringstream out;
        const std::int16_t result = ConvertTo(type, page.AllObjects(), &out, flags, 0, 0);
        text = out.str();
        return result;
    };
    // For types that must succeed; a refusal expected by the test goes through status instead,
    // since this one checks for 0.
    const auto convert = [&](const std::string& code, long flags = 0) {
        std::string text;
        EXPECT_EQ(status(code, text, flags), 0) << code;
        return text;
    };
    const auto genericAtoms = [](const std::string& text, GenericType type) {
        std::istringstream in(text);
        return GenericMol(in, type, '\n').atomCount;
    };
    const auto molfileAtoms = [](const std::string& text) {
        std::istringstream in(text);
        return MDLMolFile(in, true, '\n').atomCount;
    };

    const std::string zvxml = convert("ZvxM");
    EXPECT_EQ(zvxml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<!DOCTYPE ZVXML SYSTEM \"", 0), 0u) << zvxml;
    EXPECT_NE(zvxml.find("</ZVXML>"), std::string::npos);

    std::istringstream cml(convert("CML "));
    // MakeDocument hands back a raw pointer, and the unique_ptr takes over deleting the tree.
    std::unique_ptr<ZVXObject> cmlTree(CMLFile(cml).MakeDocument());
    EXPECT_NE(cmlTree, nullptr);
    // No hydrogens were drawn. The formula C3H8 shows that they were filled in from the valences:
    // three, two and three.
    EXPECT_EQ(convert("InCh"), "InChI=1S/C3H8/c1-3-2/h3H2,1-2H3");
    EXPECT_EQ(convert("InCK"), "ATUOYWHBWRKTHZ-UHFFFAOYSA-N");
    EXPECT_EQ(convert("SMI~"), "CCC");
    EXPECT_EQ(convert("SLN~"), "CCC");
    for (const char* code : {"TEXT", "ZvCt"})
        EXPECT_EQ(genericAtoms(convert(code), kGenericConnTab), 3) << code;
    EXPECT_EQ(genericAtoms(convert("cSmd"), kGenericSMD), 3);
    EXPECT_EQ(genericAtoms(convert("msiM"), kGenericChemNote), 3);
    for (const char* code : {"mMOL", "MDL~"}) {
        const std::string molfile = convert(code);
        EXPECT_NE(molfile.find(" V2000"), std::string::npos) << code;
        EXPECT_EQ(molfileAtoms(molfile), 3) << code;
    }
    const std::string v3000 = convert("m300", kExportCollapseZwitterions | kExportNoSGroups);
    EXPECT_NE(v3000.find(" V3000"), std::string::npos);
    EXPECT_EQ(molfileAtoms(v3000), 3);

    // A drawing without reactants or products is no reaction file; unknown types write nothing.
    for (const char* code : {"mRXN", "r300", "PICT", "WMFL"}) {
        std::string text;
        // The two reaction types give 561 and the other two -50; the first letter of the code
        // tells them apart.
        EXPECT_EQ(status(code, text), code[0] == 'm' || code[0] == 'r' ? 561 : -50) << code;
        EXPECT_TRUE(text.empty()) << code;
    }
}

// Reaction schemes as the interpreter would find them.
class SchemeReactions : public TestReactions {
public:
    // Returns the prepared list whatever the selection, so a test can present a scheme without
    // drawing one.
    std::vector<std::shared_ptr<const RxnScheme>> GetReactionSchemes(const ZvSelection&) override { return schemes; }
    std::vector<std::shared_ptr<const RxnScheme>> schemes;
};

TEST_F(EPSOutputTest, AReactionOfSeveralStepsIsWrittenOnlyWhenTheUserAgrees)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    auto reactions = std::make_shared<SchemeReactions>();
    ScopedService<ZvReactionService> slot{ZvServices::Reactions(), reactions};
    auto scheme = std::make_shared<RxnScheme>();
    scheme->steps.push_back(std::make_unique<RxnReactionStep>());
    // The second step is what makes the scheme need the user's consent. Both steps are empty, so
    // nothing could be written even with it.
    scheme->steps.push_back(std::make_unique<RxnReactionStep>());
    reactions->schemes.push_back(scheme);
    platform->answer = 2;
    std::ostringstream out;
    EXPECT_EQ(ConvertTo(FileTypeCode("mRXN"), page.AllObjects(), &out, 0, 0, 0), -128);
    // Exactly one question was asked, and answer 2 turned the export into -128.
    EXPECT_EQ(platform->alerts, std::vector<short>{565});
    // A scripted request is never asked; with nothing to write it still reports that.
    ++gInHighLevelEvent;
    EXPECT_EQ(ConvertTo(FileTypeCode("r300"), page.AllObjects(), &out, 0, 0, 0), 561);
    // The counter is global and shared by later tests in the process, so the increment must be
    // undone.
    --gInHighLevelEvent;
    // Still the one alert from the first request, which shows that the second asked nothing.
    EXPECT_EQ(platform->alerts.size(), 1u);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(EPSOutputTest, AFormatsRefusalIsReportedInItsOwnWordsAndWritesNothing)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ZVAtom* last = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    // Adds 999 atoms to the first, giving 1000 atoms and 999 bonds: one atom too many, with the
    // bonds exactly at the limit.
    for (int i = 1; i < 1000; ++i) {
        ZVAtom* next = page.MakeZVAtom(ZVObject::Point(520.0 * i, (i % 2) * 300.0, 0), nullptr, -1);
        page.MakeZVBond(last, next, 1, 1, -1, -1, -1);
        last = next;
    }
    std::ostringstream out;
    // This status means that the explanation is held as text, which GetOneStringError returns.
    EXPECT_EQ(ConvertTo(FileTypeCode("mMOL"), page.AllObjects(), &out, 0, 0, 0), kOneStringError);
    EXPECT_EQ(GetOneStringError(), "This file format can support at most 999 atoms and 999 bonds.");
    EXPECT_TRUE(out.str().empty());
}

TEST_F(EPSOutputTest, TheLegacyTypeWritesTheWholeDocumentInTheOldRecords)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    AddBox(ZVObject::Rect(100, 200, 400, 620));
    std::ostringstream out;
    ASSERT_EQ(ConvertTo(FileTypeCode("ZT35"), page.AllObjects(), &out, 0, 0, 0), 0);
    std::istringstream in(out.str());
    // Parsing the output with the format's own reader checks its structure without fixing the
    // exact bytes.
    const ZvtDoc read(in);
    EXPECT_EQ(read.signature, page.AllObjects().ZvtSignature());
    EXPECT_EQ(read.pages.size(), 1u);
}

TEST_F(EPSOutputTest, SketchTypesHoldTheSameRecordsAndUnavailableTypesWriteNothing)
{
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ZVAtom* left = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
    ZVAtom* right = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
    page.MakeZVBond(left, right, 1, 1, -1, -1, -1);
    std::ostringstream tgf, skc;
    ASSERT_EQ(ConvertTo(FileTypeCode("mTGF"), page.AllObjects(), &tgf, 0, 0, 0), 0);
    ASSERT_EQ(ConvertTo(FileTypeCode("mSKC"), page.AllObjects(), &skc, 0, 0, 0), 0);
    std::istringstream binary(skc.str());
    const MDLSketchFile read(binary);
    EXPECT_EQ(read.Format(), kMDLSketchBigEndian);
    // Without this check, two empty outputs would also pass the comparison below.
    EXPECT_FALSE(tgf.str().empty());
    EXPECT_EQ(read.str(kMDLSketchTGF), tgf.str()) << "the binary sketch reads back as the text one";

    for (const FinderFileType type : {FileTypeCode("nAme"), FileTypeCode("SVG ")}) {
        std::ostringstream out;
        EXPECT_EQ(ConvertTo(type, page.AllObjects(), &out, 0, 0, 0), 941) << type;
        EXPECT_TRUE(out.str().empty()) << type;
    }
}

TEST_F(EPSOutputTest, AnExportLeavesThePageScaleAndTheEPSResolutionAsTheyWere)
{
    AddBox(ZVObject::Rect(100, 200, 400, 620));
    page.ChangeScale(2);
    services.preferences->values["epsResolution"] = ZVVariant(std::int32_t{300});
    std::ostringstream out;
    // The last two arguments, 150 and 600, both differ from the stored 300, so a value left behind
    // by the export would show in the preference.
    ASSERT_EQ(ConvertTo(kTypeEPSF, page.AllObjects(), &out, 0, 150, 600), 0);
    EXPECT_DOUBLE_EQ(page.GetScale()->scale, 2);
    EXPECT_EQ(services.preferences->GetPrefInteger("epsResolution"), 300);
}

}  // namespace
