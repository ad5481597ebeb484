// Copy and paste through the clipboard: the flavours a copy leaves and their order, the picture's
// PDF that carries the selection's ZVXML back into a page, and the paste list taking the first
// flavour that pastes.

#include "Clipboard.h"
#include "ClipboardPaste.h"
#include "CopyCommand.h"
#include "ExportDispatcher.h"
#include "FileTypeServices.h"

#include "AppModelTestBed.h"
#include "PasteTestKit.h"

#include "CwFile.h"
#include "CwPict.h"
#include "ZVPictDesc.h"
#include "ZVXWriter.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace testbed;

namespace {

// Pasting reads fonts through a conversion table; writing asks every font's character set.
class Fonts : public PasteLayout {
public:
    int FontGetCharSet(short) override { return 0; }
    std::string FontIDToName(short) override { return "Helvetica"; }
};

// The members are built before the constructor body runs, so the preference write and
// InstallFileTypeServices find the test services and the scoped slots already in place. The tests
// draw on page and paste into pastePage, which belongs to a second document, so the counts taken
// there are of pasted objects alone.
struct CopyPasteTest : ::testing::Test {
    CopyPasteTest()
    {
        compat::UseHeadlessBackend();
        InstallFileTypeServices();
        services.preferences->values["graphicsOutputBorder"] = ZVVariant(0.0);
    }

    // Propane drawn as a zigzag.
    void DrawPropane()
    {
        // Each bond spans 520 across and 300 up or down, about 600 units long. The paste tests
        // count on exactly three atoms and two bonds.
        ZVAtom* left = page.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        ZVAtom* middle = page.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
        ZVAtom* right = page.MakeZVAtom(ZVObject::Point(1040, 0, 0), nullptr, -1);
        page.MakeZVBond(left, middle, 1, 1, -1, -1, -1);
        page.MakeZVBond(middle, right, 1, 1, -1, -1, -1);
    }

    // The check inside is an EXPECT because a gtest ASSERT returns without a value and so cannot
    // stand in a function that returns one.
    static std::vector<std::uint32_t> Flavours()
    {
        std::vector<std::uint32_t> flavours;
        EXPECT_EQ(GetClipboardFlavours(flavours), 0);
        return flavours;
    }

    TestServices services;
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    ScopedService<ZvTextLayoutService> textLayout{ZvServices::TextLayout(), std::make_shared<Fonts>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<MovingTools>()};
    TestDocument document;
    Page& page = document.NewPage();
    TestDocument target;
    Page& pastePage = target.NewPage();
};

// These are four-character codes, so the space after PDF is part of the code.
constexpr std::uint32_t kPICT = FileTypeCode("PICT"), kPDF = FileTypeCode("PDF "), kZVX = FileTypeCode("ZVIF"),
                        kSketch = FileTypeCode("swsD"), kMolfile = FileTypeCode("swsC");

TEST_F(CopyPasteTest, ACopyLeavesItsFlavoursInOrder)
{
    DrawPropane();
    const struct {
        bool putZVX;
        bool putSketch;
        std::vector<std::uint32_t> flavours;
    } cases[] = {
        {true, true, {kPDF, kZVX, kSketch, kMolfile}},
        {false, true, {kPDF, kSketch, kMolfile}},
        {false, false, {kPDF, kMolfile}},
    };
    // The preferences are set before each copy, and the whole list is compared, so a flavour left
    // over from the case before would fail the next one. A failure prints the two switches as
    // digits: 01 is the case without the exchange flavour but with the sketch.
    for (const auto& c : cases) {
        services.preferences->values["putZVX"] = ZVVariant(c.putZVX);
        services.preferences->values["putSketch"] = ZVVariant(c.putSketch);
        ASSERT_EQ(Copy(page.AllObjects()), 0);
        EXPECT_EQ(Flavours(), c.flavours) << c.putZVX << c.putSketch;
    }
    // The molfile flavour holds count-prefixed lines: no line ends at all.
    const std::string molfile = ClpBd_Get(kMolfile);
    // The clipboard still holds the last case, both switches off, which has a molfile all the
    // same. The emptiness check comes first because an empty string would pass the newline check
    // below.
    ASSERT_FALSE(molfile.empty());
    EXPECT_EQ(molfile.find('\n'), std::string::npos);
    EXPECT_NE(molfile.find("V2000"), std::string::npos);
}

TEST_F(CopyPasteTest, TheCopiedPDFCarriesTheStructureBack)
{
    DrawPropane();
    ASSERT_EQ(Copy(page.AllObjects()), 0);
    long length = 0;
    std::unique_ptr<CwPict> picture = ClpBd_GetPict(length);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetPDF(), nullptr);
    EXPECT_EQ(length, static_cast<long>(compat::CFDataGetBytes(picture->GetPDF()).size()));
    // The structure is read from the picture itself and not from the clipboard, so the exchange
    // flavour that the same copy left cannot account for the atoms and bonds found.
    ASSERT_TRUE(PastePictureStructureData(pastePage, *picture, 0));
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedAtoms().size(), 3u);
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedBonds().size(), 2u);

    // The same drawing's PDF without the document embedded gives nothing back.
    std::ostringstream plain;
    ASSERT_EQ(ConvertTo(kPDF, page.AllObjects(), &plain, 0, 0, 0), 0);
    CwPict bare;
    const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(plain.str()));
    bare.SetPDF(data.get());
    // The second attempt needs a page of its own: pastePage already holds the objects pasted above
    // and could not show that nothing arrived.
    TestDocument other;
    Page& otherPage = other.NewPage();
    EXPECT_FALSE(PastePictureStructureData(otherPage, bare, 0));
    EXPECT_TRUE(otherPage.GetObjects().empty());
}

TEST_F(CopyPasteTest, ThePasteListTakesTheExchangeFlavourFirst)
{
    DrawPropane();
    ASSERT_EQ(Copy(page.AllObjects()), 0);
    ASSERT_TRUE(PasteFromClipboard(pastePage, 0));
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedAtoms().size(), 3u);
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedBonds().size(), 2u);
}

TEST_F(CopyPasteTest, AnotherProgramsPDFWithTheStructurePastesAsStructure)
{
    DrawPropane();
    const std::string pdf = SelectionPDFWithZVXML(page.AllObjects(), true);
    ASSERT_FALSE(pdf.empty());
    // The scrap offers 40 zero bytes as a PICT ahead of the PDF, and no exchange flavour. The
    // paste has to get past the PICT, and the three atoms can come only from the ZVXML inside the
    // PDF.
    compat::GetHeadless().SetForeignScrap({{FileTypeCode("PICT"), std::string(40, '\0')}, {kPDF, pdf}});
    EXPECT_FALSE(ClpBd_IsAvailable(kZVX));
    ASSERT_TRUE(PasteFromClipboard(pastePage, 0));
    EXPECT_EQ(pastePage.AllObjects().RefreshCachedAtoms().size(), 3u);
}

TEST_F(CopyPasteTest, ALonePictureObjectIsCopiedAsItsPictureAndExchangeDataOnly)
{
    DrawPropane();
    std::ostringstream drawn;
    ASSERT_EQ(ConvertTo(kPDF, page.AllObjects(), &drawn, 0, 0, 0), 0);
    TestDocument pictures;
    Page& picturePage = pictures.NewPage();
    ZVPictDesc* object = picturePage.MakeZVPictDesc(-1);
    ASSERT_NE(object, nullptr);
    auto picture = std::make_unique<CwPict>();
    const compat::CFRef<compat::CFDataRef> data(compat::CFDataCreate(drawn.str()));
    picture->SetPDF(data.get());
    object->SetInternalRect({0, 0, 600, 1040});
    // The PDF is set before this line because the move leaves the local pointer null.
    object->SetPicture(std::move(picture));
    ASSERT_EQ(Copy(picturePage.AllObjects()), 0);
    // The page holds a picture and no atoms, and neither the sketch nor the molfile flavour is
    // expected.
    EXPECT_EQ(Flavours(), (std::vector<std::uint32_t>{kPDF, kZVX}));
    // Comparing the bytes with the PDF put into the object tells handing that picture on from
    // drawing the page afresh.
    EXPECT_EQ(ClpBd_Get(kPDF), drawn.str()) << "the object's own picture";
}

TEST_F(CopyPasteTest, PromisedFlavoursAreNotAvailableAndMissingOnesReadEmpty)
{
    ASSERT_EQ(ClpBd_BeginPut(), 0);
    // A null data pointer promises the flavour: it is listed from now on, but has no content to
    // paste, so being listed and being available are separate questions.
    ASSERT_EQ(ClpBd_Put(0, kZVX, nullptr), 0);
    EXPECT_EQ(Flavours(), std::vector<std::uint32_t>{kZVX});
    EXPECT_FALSE(ClpBd_IsAvailable(kZVX));
    // Starting from 0 shows that the call itself writes the -108. A caller must look at the sign
    // before using the length as a size, since a missing flavour is reported there and not by the
    // empty string alone.
    long length = 0;
    EXPECT_EQ(ClpBd_Get(kSketch, length), "");
    EXPECT_EQ(length, -108);
}

TEST_F(CopyPasteTest, PictureFilesOpenByTheirType)
{
    // The process id keeps test runs that share the temporary folder from writing to the same
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tolvarine-clip-picture-" + std::to_string(::getpid()) + ".pict");
    // A version-1 picture: size, frame 0 0 20 30, then the version opcode at bytes 10 and 11.
    const std::string picture("\0\x0E\0\0\0\0\0\x14\0\x1E\x11\x01\xFF\0", 14);
    // The picture data starts after 512 leading bytes. With nothing behind them, or 14 bytes that
    // are no picture, the status is 1 and the page stays empty; the real 14-byte picture gives 0
    // and one object. The last row is turned down with -50 for its type.
    const struct {
        FinderFileType type;
        std::string bytes;
        std::int16_t status;
        std::size_t objects;
    } cases[] = {
        {kPICT, std::string(512, '\0'), 1, 0},
        {kPICT, std::string(512, '\0') + std::string(14, '\x7F'), 1, 0},
        {kPICT, std::string(512, '\0') + picture, 0, 1},
        {FileTypeCode("TEXT"), "CCO", -50, 0},
    };
    for (const auto& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before OpenPictFile reads it. Opening it this way also cuts off what the
        // longer case before left behind.
        std::ofstream(path, std::ios::binary) << c.bytes;
        CwFile file;
        file.SetFullPathName(path.string());
        file.type = c.type;
        TestDocument opened;
        Page& main = opened.NewPage();
        EXPECT_EQ(OpenPictFile(main, file), c.status) << c.bytes.size();
        EXPECT_EQ(main.GetObjects().size(), c.objects) << c.bytes.size();
    }
    // The checks in the loop are EXPECTs, so a failed case still gets here and the file is
    // removed.
    std::filesystem::remove(path);
}

}  // namespace
