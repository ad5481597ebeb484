// Drops from elsewhere on the document layer, headless: each pasteboard type lands as the drop
// target reads it (native drawing, a PDF with its drawing, plain PDF and TIFF pictures, RTF
// captions), centred and lassoed at the drop point; plain text and unknown flavours add nothing.

#include "LayerTestKit.h"
#include "PasteTestKit.h"

#include "FileTypeServices.h"
#include "ModelServices.h"
#include "ViewServices.h"
#include "ZVDocumentLayer.h"
#include "ZVDocumentView.h"
#include "ZVPictDesc.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvFileTypeService.h"

#include "CwModal.h"
#include "DocScale.h"

#include "compatDrag.h"
#include "compatHeadless.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using namespace testbed;
using layertest::OwnedPortDocument;

// Gives the layer a parent exactly as large as the page. The rectangle's order is top, left,
// bottom, right, so this is 200 wide and 100 high.
class FixedParent : public DocumentLayerDelegate {
public:
    qk::RectTemplate<long> ParentRect() override { return {0, 0, 100, 200}; }
};

// Lassoing the dropped objects picks the lasso tool.
class DropTools : public MovingTools {
public:
    // Left empty so that the lasso made by a drop needs no real tool switch.
    void SelectNewTool(Document&, int, int) override { }
};

// A PDF of one filled square that carries no drawing.
std::string PlainPDF()
{
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        [](void* out, const unsigned char* data, unsigned int length) {
            // Cairo may deliver the PDF in several pieces, so each call appends to the string
            // instead of replacing it.
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, 20, 20);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 5, 5, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Destroying the surface writes the end of the PDF into the string. Returning the bytes before
    // this would give a truncated file.
    cairo_surface_destroy(surface);
    return bytes;
}

// A baseline little-endian TIFF of one grey pixel.
std::string OnePixelTIFF()
{
    // The explicit length keeps the zero bytes, at which a plain C string would end. The 8 in the
    // header is the offset of the directory, which starts right after these 8 bytes.
    std::string t("II*\0\x08\0\0\0", 8);
    auto u16 = [&t](unsigned v) { t += static_cast<char>(v & 0xFF), t += static_cast<char>(v >> 8); };
    auto u32 = [&u16](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    // Each row is tag, field type and value, in ascending tag order as TIFF asks. The 122 is where
    // the pixel byte lands: 8 header bytes + 2 for the count + 9 entries of 12 bytes + 4 closing
    // bytes. Adding or removing a row moves it.
    const unsigned entries[][3] = {{256, 3, 1},   {257, 3, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                                   {273, 4, 122}, {277, 3, 1}, {278, 3, 1}, {279, 4, 1}};
    // Must equal the number of rows in the table.
    u16(9);
    for (const auto& e : entries) {
        u16(e[0]);
        u16(e[1]);
        u32(1);
        // A 16-bit value may be written as 32 bits here because the low bytes come first: a reader
        // taking just the first two bytes sees the same number.
        u32(e[2]);
    }
    u32(0);
    t += '\x80';
    return t;
}

// Sets up a one-page document of 200 by 100 pixels shown by a laid-out document layer, with the
// services a drop needs. Tests drop data at a point in layer coordinates and then inspect the
// page, the document's new objects and what the view was asked to paste.
class DocumentLayerDrop : public ::testing::Test {
protected:
    DocumentLayerDrop()
    {
        compat::UseHeadlessBackend();
        // The test bed's fragments keep fixed bounds; here a drawing's rectangle is its atoms'.
        services.factories->onMade = [](ZVObject& made) {
            if (auto* fragment = dynamic_cast<TestFragment*>(&made))
                fragment->bounds = {NAN, NAN, NAN, NAN};
        };
        // Emptying the slot hands back the model service that was there, which the destructor puts
        // back. It has to happen before the install below fills the slot.
        m_previousModel = ZvServices::Model().Install(nullptr);
        InstallModelServices();
        InstallFileTypeServices();
        document.Settings()[kDocSetting_Width] = ZVVariant(200 * kScreenScale);
        document.Settings()[kDocSetting_Height] = ZVVariant(100 * kScreenScale);
        document.Settings()[kDocSetting_WidthPages] = ZVVariant(1.0);
        document.Settings()[kDocSetting_HeightPages] = ZVVariant(1.0);
        layer->SetDocumentLayerDelegate(&parent);
        layer->SetFrame(compat::CGRectMake(0, 0, 200, 100));
        layer->SetZVDocument(&document);
        // DropPointAt converts into the page layer, and that layer comes into being during layout.
        layer->LayoutIfNeeded();
    }
    ~DocumentLayerDrop() override
    {
        // The layer goes first, while the model service and the document and parent it was pointed
        // at are still there.
        layer.reset();
        ZvServices::Model().Install(m_previousModel);
    }

    // Exchange data and a PDF with the drawing embedded, of an ethane drawn on another page.
    std::string Ethane(bool pdf)
    {
        // The source document dies when this function returns, so the drop has nothing but the
        // returned bytes to rebuild the two atoms and their bond from.
        TestDocument source;
        Page& drawn = source.NewPage();
        ZVAtom* left = drawn.MakeZVAtom(ZVObject::Point(0, 0, 0), nullptr, -1);
        ZVAtom* right = drawn.MakeZVAtom(ZVObject::Point(520, -300, 0), nullptr, -1);
        drawn.MakeZVBond(left, right, 1, 1, -1, -1, -1);
        if (pdf)
            return ZvServices::FileTypes()->MakeClipboardPDF(drawn.AllObjects(), true);
        std::ostringstream out;
        EXPECT_EQ(WriteZVX(drawn.AllObjects(), out, kZVXWriteSelection), 0);
        return out.str();
    }

    // The drop point in document units and the new objects' centre.
    qk::PointTemplate3D<double> DropPointAt(const compat::CGPoint& point) const
    {
        // The point goes from the document layer to the page layer, then from whole pixels to
        // document units. The cast to long cuts fractions off, so a converted 40.7 counts as 40.
        const compat::CGPoint p = layer->ConvertPointToLayer(point, layer->PageLayer());
        const auto scale = layer->MakeZeroOffsetAndScaledScale();
        return {scale->CurToInternXCoord(static_cast<long>(p.x)), scale->CurToInternYCoord(static_cast<long>(p.y)), 0};
    }
    void ExpectCentredAt(const ZVObjectSet<ZVObject*>& objects, const compat::CGPoint& point) const
    {
        // Compares the centre of the objects' common rectangle, so it holds for a set of any size
        // as long as its bounds are real numbers.
        const qk::RectTemplate<double> r = objects.GetRect();
        const qk::PointTemplate3D<double> drop = DropPointAt(point);
        EXPECT_NEAR((r.left + r.right) / 2, drop.x, 1e-6);
        EXPECT_NEAR((r.top + r.bottom) / 2, drop.y, 1e-6);
    }
    std::size_t Pictures() const
    {
        std::size_t n = 0;
        // A failed cast is null and adds 0, so just the picture objects are counted.
        for (ZVObject* object : page.AllObjects().RefreshCachedObjects())
            n += dynamic_cast<ZVPictDesc*>(object) != nullptr;
        return n;
    }

    // Members are built from top to bottom and destroyed in reverse: the service slots are filled
    // before the document, its page and the layer are made, and outlive them. Keep that order when
    // adding members.
    TestServices services;
    std::shared_ptr<PasteView> view = std::make_shared<PasteView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    std::shared_ptr<DropTools> tools = std::make_shared<DropTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};
    // Starts out null; the constructor body installs the file type service that Ethane calls.
    ScopedService<ZvFileTypeService> fileTypes{ZvServices::FileTypes(), nullptr};
    OwnedPortDocument document;
    Page& page = document.NewPage();
    FixedParent parent;
    std::shared_ptr<ZVDocumentLayer> layer = std::make_shared<ZVDocumentLayer>();

private:
    decltype(ZvServices::Model().Install(nullptr)) m_previousModel;
};

TEST_F(DocumentLayerDrop, NativeDrawingsAndPDFsWithADrawingPasteTheStructureCentredOnTheDropPoint)
{
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "native");
        // Both passes share one page, so the first pass's molecule must go or the second would
        // count four atoms.
        page.KillAllObjects();
        ZVDocumentLayer::DragInfo info;
        // A PDF the program wrote is a picture too: the drawing it carries wins.
        info.AddType(pdf ? NSPDFPboardType : NativeDrawingPboardType(), Ethane(pdf));
        const compat::CGPoint at{120, 40};
        // The point lies off the page's centre (100, 50), so a paste that ignored the drop point
        // would fail the centring check.
        EXPECT_TRUE(layer->PerformDragOperation(info, at, false, {0, 0}));
        EXPECT_EQ(page.AllObjects().RefreshCachedAtoms().size(), 2u);
        EXPECT_EQ(page.AllObjects().RefreshCachedBonds().size(), 1u);
        EXPECT_EQ(Pictures(), 0u);
        ExpectCentredAt(document.NewObjects(), at);
        // The lasso must hold as many objects as the drop made.
        EXPECT_EQ(Lassoed(page).RefreshCachedObjects().size(), document.NewObjects().size());
        // A later paste is not placed at the drop point.
        compat::Point where{};
        EXPECT_FALSE(Drag_GetDropPoint(&where));
    }
}

TEST_F(DocumentLayerDrop, APDFAndATIFFBecomeTwoPicturesYetTheDropReportsFailure)
{
    ZVDocumentLayer::DragInfo info;
    info.AddType(NSPasteboardTypePDF, PlainPDF());
    // The text sits between the two pictures, which shows that an ignored type does not stop the
    // types after it.
    info.AddType(NSPasteboardTypeString, "ignored");
    info.AddType(NSPasteboardTypeTIFF, OnePixelTIFF());
    const compat::CGPoint at{60, 50};
    // False does not mean that nothing was added: both pictures are on the page and lassoed
    // afterwards.
    EXPECT_FALSE(layer->PerformDragOperation(info, at, false, {0, 0}));
    EXPECT_EQ(Pictures(), 2u);
    EXPECT_EQ(document.NewObjects().size(), 2u);
    EXPECT_EQ(Lassoed(page).RefreshCachedObjects().size(), 2u);
}

TEST_F(DocumentLayerDrop, RTFBecomesACaptionOfItsTextAndPlainTextOrBrokenDataAddsNothing)
{
    ZVDocumentLayer::DragInfo rtf;
    rtf.AddType(NSPasteboardTypeRTF, "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24 CH3CH2OH}");
    layer->PerformDragOperation(rtf, {50, 50}, false, {0, 0});
    // Stops the test here if no caption came, since the next lines index the first entry.
    ASSERT_EQ(view->pasted.size(), 1u);
    EXPECT_EQ(view->pasted[0], "CH3CH2OH");
    EXPECT_NEAR(view->points[0].x, DropPointAt({50, 50}).x, 1e-6);

    // None of these make an object.
    const ZVDocumentLayer::PasteboardEntry nothing[] = {
        {NSPasteboardTypeString, "ethanol"},    {NSPasteboardTypeRTF, "not rtf"},
        {NSPasteboardTypeTIFF, "II*\0broken"},  {NSPasteboardTypePDF, ""},
        {NativeDrawingPboardType(), "garbage"}, {CorePasteboardFlavorType(0x61626364), "abcd"},
    };
    for (const auto& entry : nothing) {
        SCOPED_TRACE(entry.type);
        ZVDocumentLayer::DragInfo info;
        // A fresh drag for each entry keeps one type from hiding the outcome of another.
        info.types.push_back(entry);
        EXPECT_FALSE(layer->PerformDragOperation(info, {50, 50}, false, {0, 0}));
    }
    // The one caption is still that of the RTF drop above.
    EXPECT_EQ(view->pasted.size(), 1u);
    EXPECT_TRUE(page.AllObjects().RefreshCachedObjects().empty());
}

// Builds a drag flavour by flavour and turns it into the pasteboard form that the layer and view
// read. It first holds only refused flavours, then gains a native drawing and a file, after which
// the view accepts it.
TEST(DragPasteboard, FlavoursBecomePasteboardTypesAndTheViewRefusesWhatItDoesNotTake)
{
    compat::UseHeadlessBackend();
    EXPECT_EQ(NativeDrawingPboardType(), "CorePasteboardFlavorType 0x5A564946");
    compat::DragRef drag = nullptr;
    ASSERT_EQ(compat::NewDrag(drag), compat::noErr);
    compat::AddDragItemFlavor(drag, 1, compat::FourCC("abcd"), "x", 1, 0);
    compat::AddDragItemFlavor(drag, 1, compat::FourCC("utf8"), "text", 4, 0);
    ZVDocumentLayer::DragInfo info = DragInfoFromDrag(drag);
    ZVDocumentView documentView;
    EXPECT_TRUE(info.HasType(NSPasteboardTypeString));
    EXPECT_TRUE(info.HasType(CorePasteboardFlavorType(compat::FourCC("abcd"))));
    // An operation mask of 0 is the refusal; the drop that follows must fail as well.
    EXPECT_EQ(documentView.DraggingEntered(info, {10, 10}, false), 0u) << "unknown flavours and text are refused";
    EXPECT_FALSE(documentView.PerformDragOperation(info, {10, 10}, false));

    const std::string file = compat::MakeHFSFlavor("/tmp/dropped.zvx");
    compat::AddDragItemFlavor(drag, 2, compat::FourCC("ZVIF"), "zv", 2, 0);
    compat::AddDragItemFlavor(drag, 3, compat::kDragFlavorTypeHFS, file.data(), static_cast<long>(file.size()), 0);
    // The earlier info was taken before these two flavours were added, so it is read from the drag
    // again.
    info = DragInfoFromDrag(drag);
    // The code ZVIF packs one letter to a byte, giving 0x5A564946, the number in the native type's
    // name above.
    EXPECT_TRUE(info.HasType(NativeDrawingPboardType()));
    EXPECT_EQ(info.filenames, std::vector<std::string>{"/tmp/dropped.zvx"});
    EXPECT_TRUE(documentView.AcceptsDrag(info));
    compat::DisposeDrag(drag);
}

}  // namespace
