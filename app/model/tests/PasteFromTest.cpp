// The typed paste road: legacy documents by their second byte, strict and unreadable data, names,
// pictures, placing pasted structures, and rings of dashed double bonds.
#include "PasteFrom.h"

#include "AtomTestKit.h"
#include "ErrorReporting.h"
#include "FontConversionTable.h"
#include "HexBytes.h"
#include "OpenFile.h"
#include "PasteTestKit.h"
#include "SpectrumReader.h"
#include "ZVPictDesc.h"
#include "ZvAnalysisService.h"
#include "ZvContextMenuService.h"
#include "ZvShellService.h"
#include "ZvTableService.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace testbed;

namespace {

constexpr std::int32_t kPoint = 65536;  // one point in 16.16

class WindowShell : public TestShell {
public:
    std::int16_t UpdateDocWindow(Document&, const WindowInfo&) override { return 0; }
};

class NameAnalysis : public TestAnalysis {
public:
    bool IsNameToStructAvailable() override { return true; }
    std::int16_t PasteNameAsStruct(Page&, const std::string& name, bool) override
    {
        names.push_back(name);
        // PasteFrom does not pass this value on as its own result: the test for names expects 0
        // from it.
        return 7;
    }
    std::vector<std::string> names;
};

// Spectrum data of a number of spectra, each pasted as a plain object.
class CountedSpectra : public SpectrumReader {
public:
    explicit CountedSpectra(int count)
        : count(count)
    {
    }
    // Only the exact text "garbage" fails to read. Everything else counts as spectrum data, so the
    // tests need no real file.
    bool ReadFromMemory(const std::string& bytes) override { return bytes != "garbage"; }
    std::string ErrorString() const override { return "not a spectrum"; }
    int CountSpectra() const override { return count; }
    // Which spectrum is asked for does not matter. Each call makes one object, so the objects on
    // the page count the pasted spectra.
    ZVObject* PasteSpectrum(Page& page, int, int) override { return Make<TestObject>(page); }
    int count;
};

class SpectrumTables : public ZvTableService {
public:
    // A reader takes the count at the moment it is made, so a test can change the count between
    // two reads.
    std::unique_ptr<SpectrumReader> MakeSpectrumReader() override { return std::make_unique<CountedSpectra>(count); }
    int count = 0;
};

struct PasteTest : AtomPageTest {
    PasteServices paste;
    // Refers to a member of paste, so paste has to be declared before it.
    std::shared_ptr<MovingTools>& tools = paste.tools;
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), std::make_shared<WindowShell>()};

    double BondLength() const { return page.GetDrawSetting(kZVXProp_BondLength).AsDouble(); }
    // A tree of atoms along x (points apart), the first n-1 joined in a chain.
    static std::unique_ptr<ZVXDocument> Chain(int atoms, double spacing)
    {
        auto tree = std::make_unique<ZVXDocument>(1);
        auto* treePage = tree->AddChild(std::make_unique<ZVXPage>(2));
        auto* fragment = treePage->AddChild(std::make_unique<ZVXFragment>(3));
        for (int i = 0; i < atoms; ++i) {
            // Atoms get ids from 10 and bonds from 101: three atoms are 10, 11 and 12, joined by
            // bonds 101 and 102. Each bond names the ids of its two ends, so the two ranges must
            // not meet.
            auto* node = fragment->AddChild(std::make_unique<ZVXNode>(10 + i));
            // Positions are 16.16 fixed point, so a spacing of 30 points is stored as 30 * 65536 =
            // 1966080. The cast drops any fraction beyond that.
            node->position2D.Set({std::int32_t(i * spacing * kPoint), 0});
            if (i > 0) {
                auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(100 + i));
                bond->B = 10 + i - 1;
                bond->E = 10 + i;
            }
        }
        return tree;
    }
};

TEST(PasteTypes, LegacyDocumentsBySecondByte)
{
    const FinderFileType zt35 = FileTypeCode("ZT35");
    // The second byte decides. A lone "V" has none and keeps the type it came with.
    const struct {
        const char* head;
        FinderFileType type;
    } rows[] = {{"VJ", FileTypeCode("ZT20")},    {"VK", FileTypeCode("ZT21")},
                {"VQ", FileTypeCode("ZT21")},    {"VR", zt35},
                {"V\xC0", FileTypeCode("ZT20")}, {"V", zt35}};
    for (const auto& row : rows)
        EXPECT_EQ(RefineLegacyType(zt35, row.head), row.type) << row.head;
    // Only the one legacy type is refined. Another type stays, even when the data begins like an
    // old document.
    EXPECT_EQ(RefineLegacyType(FileTypeCode("mMOL"), "VJ"), FileTypeCode("mMOL"));
}

TEST_F(PasteTest, UnreadableAndStrictDataIsRefused)
{
    FinderFileType detected = 0;
    // The data is a readable molfile, but another type is asked for and the last argument is true,
    // so it is refused. The detected type stays 0 and the page stays empty.
    EXPECT_EQ(
        PasteFrom(&page, std::string(kEthaneMolfile), "<put_data>", FileTypeCode("ZVTS"), false, 0, &detected, true),
        536);
    EXPECT_EQ(detected, 0u);
    EXPECT_TRUE(page.GetObjects().empty());
    // Nothing requested, nothing read; with a requested type the reader's complaint is kept.
    EXPECT_EQ(PasteFrom(&page, std::string("no chemistry"), "x", FileTypeCode("BINA"), false, 0, nullptr, false), 536);
    // The ring opened by the 1 is never closed, so the SMILES reader itself fails. The result is
    // then 941 with its message, not the general 536.
    EXPECT_EQ(PasteFrom(&page, std::string("C1NC"), "<put_data>", FileTypeCode("SMI~"), true, 0, nullptr, true), 941);
    EXPECT_NE(GetOneStringError().find("non-matching branch"), std::string::npos) << GetOneStringError();
    EXPECT_EQ(PasteFrom(&page, std::string(""), "x", FileTypeCode("TEXT"), false, 0, nullptr, false), 536);
}

TEST_F(PasteTest, AMolfileIsReadScaledAndReportsItsType)
{
    FinderFileType detected = 0;
    ASSERT_EQ(PasteFrom(&page, std::string(kEthaneMolfile), "/tmp/ethane.mol", FileTypeCode("mMOL"), false, 0,
                        &detected, true),
              0);
    EXPECT_EQ(detected, FileTypeCode("mMOL"));
    ASSERT_EQ(page.Atoms().size(), 2u);
    // The atoms end up one bond length of the page apart, whatever units the file used.
    EXPECT_NEAR(page.Atoms()[1]->GetPos().x - page.Atoms()[0]->GetPos().x, BondLength(), 1e-6);
    // Everything the paste put on the page is also noted as new.
    EXPECT_EQ(document.NewObjects().size(), page.GetObjects().size());
}

TEST_F(PasteTest, PlacingScalesToTheBondLengthAndCentres)
{
    // The atoms are set twice the page's bond length apart, so the paste has to halve the drawing.
    // Dividing by kScreenScale turns internal units into the points that Chain expects.
    const double points = 2 * BondLength() / kScreenScale;
    const auto tree = Chain(3, points);
    ASSERT_EQ(PasteCenterZVX(&page, tree.get(), {}, true, 0, false), 0);
    ASSERT_EQ(page.Atoms().size(), 3u);
    EXPECT_NEAR(page.Atoms()[1]->GetPos().x - page.Atoms()[0]->GetPos().x, BondLength(), 1e-6);
    const auto pane = page.GetScale()->CurToInternRect(document.drawingPane);
    // The three atoms are evenly spaced, so the middle one marks the centre of the structure and
    // can be compared with the centre of the visible pane.
    EXPECT_NEAR(page.Atoms()[1]->GetPos().x, (pane.left + pane.right) / 2, 1e-6);
    EXPECT_NEAR(page.Atoms()[1]->GetPos().y, (pane.top + pane.bottom) / 2, 1e-6);
    EXPECT_TRUE(page.Atoms()[1]->IsAnythingLassoed());
}

TEST_F(PasteTest, KeepPositionNeitherScalesNorMoves)
{
    const auto tree = Chain(2, 30);
    // The only differences from the placing test are the flag before it and this 3 in place of 0.
    // With it the 30 points are only converted to internal units: no scaling and no move.
    ASSERT_EQ(PasteCenterZVX(&page, tree.get(), {}, false, 3, false), 0);
    ASSERT_EQ(page.Atoms().size(), 2u);
    EXPECT_TRUE(tools->scales.empty());
    EXPECT_EQ(tools->moves, 0);
    EXPECT_NEAR(page.Atoms()[1]->GetPos().x - page.Atoms()[0]->GetPos().x, 30 * kScreenScale, 1e-6);
}

TEST_F(PasteTest, ALoneAtomIsNotScaled)
{
    const auto tree = Chain(1, 0);
    // One atom has no bond whose length could be measured, so there is nothing to work out a scale
    // from.
    ASSERT_EQ(PasteCenterZVX(&page, tree.get(), {}, false, 0, false), 0);
    EXPECT_TRUE(tools->scales.empty());
}

TEST_F(PasteTest, ANameIsReadFromTheFirstLineOnly)
{
    auto analysis = std::make_shared<NameAnalysis>();
    ScopedService<ZvAnalysisService> slot{ZvServices::Analysis(), analysis};
    EXPECT_EQ(PasteFrom(&page, std::string("benzene\ntoluene\n"), "", FileTypeCode("nAme"), false, 0, nullptr, false),
              0);
    EXPECT_EQ(analysis->names, std::vector<std::string>{"benzene"});
}

TEST_F(PasteTest, PicturesOfKnownTypes)
{
    // A 2 x 3 pixel PNG.
    const std::string png =
        Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 03 08 02 00 00 00 "
            "36 88 49 D6 00 00 00 10 49 44 41 54 78 9C 63 F8 CF C0 00 44 0C 28 14 00 44 D0 05 FB A4 "
            "CF DE 80 00 00 00 00 49 45 4E 44 AE 42 60 82");
    ASSERT_EQ(PasteBitmap(&page, png, FileTypeCode("PNGf")), 0);
    ASSERT_EQ(page.PictLikeThings().size(), 1u);
    auto* picture = dynamic_cast<ZVPictDesc*>(page.PictLikeThings().front());
    ASSERT_NE(picture, nullptr);
    const auto rect = picture->GetInternalRect();
    // Each pixel becomes kScreenScale internal units, so the picture keeps its proportions of 2 to
    // 3.
    EXPECT_NEAR(rect.right - rect.left, 2 * kScreenScale, 1e-9);
    EXPECT_NEAR(rect.bottom - rect.top, 3 * kScreenScale, 1e-9);
    EXPECT_EQ(tools->centredOnVisiblePage, std::vector<ZVObject*>{picture});
    EXPECT_EQ(PasteBitmap(&page, png, FileTypeCode("PICT")), -50);
    // The data is cut off, so reading must fail; the exact code is left open. The count below
    // shows that neither failed paste left a picture behind.
    EXPECT_NE(PasteBitmap(&page, png.substr(0, 20), FileTypeCode("PNGf")), 0);
    EXPECT_EQ(page.PictLikeThings().size(), 1u);
}

TEST_F(PasteTest, BondPairsNeedAProperTurn)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVAtom* c = AtomAt(200, 0);
    ZVAtom* d = AtomAt(100, 100);
    // The three atoms lie on one line. No circle passes through such points, so there is no centre
    // to give and no pair.
    EXPECT_FALSE(MakeBondPair(a, b, c).has_value());
    const auto pair = MakeBondPair(a, b, d);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->middle, b);
    // The circle through three corners of a square has its centre at the square's middle.
    EXPECT_NEAR(pair->centre.x, 50, 1e-9);
    EXPECT_NEAR(pair->centre.y, 50, 1e-9);
    // Given from the other end, the pair has the same first and last atom, so the same two bonds
    // compare equal in either direction.
    const auto reversed = MakeBondPair(d, b, a);
    ASSERT_TRUE(reversed.has_value());
    EXPECT_EQ(reversed->first, pair->first);
    EXPECT_EQ(reversed->last, pair->last);
}

TEST_F(PasteTest, ARingOfDashedDoublesGetsACircle)
{
    std::vector<ZVAtom*> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(AtomAt(100 * std::cos(i * M_PI / 3), 100 * std::sin(i * M_PI / 3)));
    std::vector<ZVBond*> bonds;
    // The remainder joins the last atom back to the first; without it this would be an open chain
    // and not a ring.
    for (int i = 0; i < 6; ++i)
        bonds.push_back(Bond(ring[i], ring[(i + 1) % 6], 2, 0x40 | 1));
    ConvertDashedRings(page.AllObjects());
    // The six bonds are found as a single ring of six. The circle now shows the double bonds, so
    // each bond drops from order 2 to 1.
    EXPECT_EQ(tools->rings, std::vector<std::size_t>{6});
    for (ZVBond* bond : bonds)
        EXPECT_EQ(bond->GetOrder(), 1);
}

TEST_F(PasteTest, AContextPasteGoesToTheClickPoint)
{
    const auto pasteEthane = [&] {
        // What was on the page before is subtracted afterwards, so the centre is worked out from
        // this paste alone and not from earlier ones.
        const ZVObjectSet<ZVObject*> before = page.AllObjects().GetObjects();
        EXPECT_EQ(PasteFrom(&page, std::string(kEthaneMolfile), "x", FileTypeCode("mMOL"), false, 0, nullptr, false),
                  0);
        ZVObjectSet<ZVObject*> made = page.AllObjects().GetObjects();
        made.Subtract(before);
        const auto rect = ZvSetSelection(&page, made, false).GetAllSelectableObjectsRect();
        return qk::PointTemplate3D<double>((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0);
    };
    const qk::PointTemplate3D<double> centre = pasteEthane();
    // The counters are never reset. They hold what one paste without a click costs, and the later
    // checks expect two and three times that, plus one where the click adds a step.
    const int moves = tools->moves;
    const int repositions = paste.view->repositions;

    // Made only after the first paste, which therefore shows where a paste lands when there is no
    // click.
    auto context = std::make_shared<ContextClick>(&page);
    ScopedService<ZvContextMenuService> slot{ZvServices::ContextMenus(), context};
    // A click where the paste lands anyway moves nothing more.
    context->point = centre;
    pasteEthane();
    EXPECT_EQ(tools->moves, 2 * moves);
    EXPECT_EQ(paste.view->repositions, 2 * repositions);
    // Elsewhere the objects follow the click, and what falls off the page is brought back.
    context->point = {centre.x + 1000, centre.y + 2000, 0};
    pasteEthane();
    EXPECT_EQ(tools->moves, 3 * moves + 1);
    EXPECT_EQ(paste.view->repositions, 3 * repositions + 1);
}

TEST_F(PasteTest, AnAbsolutelyPlacedPropertyTextKeepsItsNewPlaceAfterRecentring)
{
    auto* atom = Make<TestAtom>(page);
    atom->SetPos({-5000, -5000, 0});
    auto* shown = Make<TestText>(page);
    shown->SetPos({-4000, -4000, 0});
    auto* elsewhere = Make<TestText>(page);
    elsewhere->SetPos({-3000, -3000, 0});
    TestChemicalProperty absolute, relative, outside;
    // All three share the atom and the offset. One then differs in its kind of positioning,
    // another in showing a text outside the selection, so each check below rests on a single
    // difference.
    for (TestChemicalProperty* property : {&absolute, &relative, &outside}) {
        property->basis = {atom};
        property->display = shown;
        property->positioning = kPositioningAbsolute;
        property->positioningOffset = {1, 2, 0};
        page.ChemicalProperties().push_back(property);
    }
    relative.positioning = kPositioningOffset;
    outside.display = elsewhere;

    // A scale of 1.0 changes no size, so whatever changes here comes from the one move.
    ScaleAndRecenter(ZvSetSelection(&page, {atom, shown}, false), 1.0, false, false);
    ASSERT_EQ(tools->moves, 1);
    // An absolute offset is itself a place on the page, so it must follow the text. An offset
    // relative to something else stays right without a change.
    EXPECT_EQ(absolute.positioningOffset, shown->GetPos());
    EXPECT_EQ(relative.positioningOffset, (qk::PointTemplate3D<double>{1, 2, 0}));
    EXPECT_EQ(outside.positioningOffset, (qk::PointTemplate3D<double>{1, 2, 0})) << "its text was not moved";
    // The properties are locals, so the page must not hold them any longer when the test ends.
    page.ChemicalProperties().clear();
}

TEST_F(PasteTest, SpectraArePastedFiveAtMost)
{
    auto tables = std::make_shared<SpectrumTables>();
    ScopedService<ZvTableService> slot{ZvServices::Tables(), tables};
    tables->count = 7;
    std::istringstream seven("##TITLE=x");
    EXPECT_EQ(ReadSpectrum(&page, seven), 0);
    // Of the seven spectra five are pasted, and the same five are handed on to be distributed.
    EXPECT_EQ(page.GetObjects().size(), 5u);
    EXPECT_EQ(tools->distributed, 5u);
    tables->count = 0;
    std::istringstream none("##TITLE=x");
    // Readable data without a spectrum has its own result, 528, while unreadable data gives 941
    // together with the reader's error text.
    EXPECT_EQ(ReadSpectrum(&page, none), 528);
    std::istringstream garbage("garbage");
    EXPECT_EQ(ReadSpectrum(&page, garbage), 941);
    EXPECT_EQ(GetOneStringError(), "not a spectrum");
    // The ".dx" type reaches the spectrum reader too.
    tables->count = 1;
    EXPECT_EQ(PasteFrom(&page, std::string("##TITLE=x"), "a.dx", FileTypeCode("DX  "), false, 0, nullptr, false), 0);
    // The five objects from the first read are still there, and this one spectrum makes six.
    EXPECT_EQ(page.GetObjects().size(), 6u);
}

}  // namespace
