// The legacy Zvt writer: records built from exchange trees, the byte layouts of the versions it
// writes, and write-read round trips of every one of them.

#include "ffWriteZvt.h"
#include "ZvtBytes.h"
#include "ffZvt.h"

#include "ZVXBond.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// Puts the written bytes through the reader's own constructor, so a test sees the fields as the
// reader decodes them. The form is told from the first four bytes: bytes that open with "ZVTD"
// lose six, all others, an empty string included, go in whole.
std::unique_ptr<ZvtDoc> ReadZvtBack(const std::string& bytes)
{
    // Clipboard data comes behind its six-byte wrapper, which the caller of the reader skips.
    std::istringstream in(bytes.compare(0, 4, "ZVTD") == 0 ? bytes.substr(6) : bytes);
    return std::make_unique<ZvtDoc>(in);
}

std::unique_ptr<ZVXDocument> Tree(const ZvtDoc& doc) { return doc.MakeDocument(); }

// The document takes ownership through the unique_ptr. The returned pointer is borrowed and must
// not be deleted by the test.
ZVXPage* AddPage(ZVXDocument& document, std::int32_t id)
{
    auto* page = document.AddChild(std::make_unique<ZVXPage>(id));
    return page;
}

// The parent may be a page, a group or a fragment; which one decides the group number the atom
// gets. Without coordinates the node sits at the origin.
ZVXNode* AddNode(ZVXObject& parent, std::int32_t id, std::int32_t x = 0, std::int32_t y = 0)
{
    auto* node = parent.AddChild(std::make_unique<ZVXNode>(id));
    node->position2D.Set({x, y});
    return node;
}

// The parent decides what the text becomes: under a node it is that atom's label and also yields a
// caption record, directly under a page it is a free caption.
ZVXText* AddText(ZVXObject& parent, std::int32_t id, const std::string& text)
{
    auto* object = parent.AddChild(std::make_unique<ZVXText>(id, text));
    return object;
}

// Comparing hex text instead of raw bytes keeps zero and control bytes readable when an
// expectation fails. Byte 0x9C becomes "9C".
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // The cast keeps the value in 0 to 255 before the shift, because char may be signed and a
        // byte such as 0xFF would otherwise be negative.
        out += digits[(static_cast<unsigned char>(c) >> 4) & 15];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// A signature decides whether anything is written: the empty one and "VR" give an empty string,
// "Va" gives a file. A document without pages gives an empty string even with "Va".
TEST(ZvtWriter, EmptyPageAndSignatures)
{
    ZVXDocument document(1);
    AddPage(document, 2);
    ZvtDoc doc(&document);
    EXPECT_TRUE(doc.signature.empty());
    EXPECT_EQ(doc.str(), "");
    doc.signature = "VR";
    EXPECT_EQ(doc.str(), "");
    doc.signature = "Va";
    const std::string bytes = doc.str();
    // Guards the substr calls below, which throw when they start past the end. The last field
    // checked starts at 154 and takes 4 bytes, hence 158.
    ASSERT_GE(bytes.size(), 158u);
    EXPECT_EQ(bytes.substr(0, 2), "Va");
    EXPECT_EQ(bytes.substr(2, 22), std::string(22, '\0'));  // pane height, then ten zero words
    EXPECT_EQ(bytes.substr(24, 2), std::string(2, '\0'));  // no fonts
    // Two signature bytes, 22 header bytes and the two-byte font count end at offset 26. The print
    // record and the margins fill the 128 bytes from there to 154.
    EXPECT_EQ(Hex(bytes.substr(154, 4)), "FFFFFFFF");  // after print record and margins
    EXPECT_EQ(ReadZvtBack(bytes)->pages.size(), 1u);

    ZVXDocument none(1);
    ZvtDoc empty(&none);
    empty.signature = "Va";
    EXPECT_EQ(empty.str(), "");
    // A null tree is a valid argument: it leaves no pages and the default settings, which is why
    // other tests start from it to fill in records by hand.
    ZvtDoc fromNull(nullptr);
    EXPECT_TRUE(fromNull.pages.empty());
    EXPECT_EQ(fromNull.bondLength, 600);
}

TEST(ZvtWriter, DocumentSettings)
{
    struct Case {
        std::int16_t magnification;
        int viewScale;
    };
    // The scales agree with 20000 / magnification, cut to a whole number: 2000 gives 10, 150 gives
    // 133 and 1000 gives 20. For 50 the quotient would be 400, yet 20 is expected, as it is for
    // zero and negative values.
    for (const Case c : {Case{2000, 10}, Case{150, 133}, Case{50, 20}, Case{1000, 20}, Case{0, 20}, Case{-5, 20}}) {
        ZVXDocument document(1);
        document.magnification.Set(c.magnification);
        ZvtDoc doc(&document);
        EXPECT_EQ(doc.viewScale, c.viewScale) << c.magnification;
        EXPECT_EQ(doc.spareScale, c.viewScale) << c.magnification;
    }
    ZVXDocument document(1);
    // A tenth of the value is kept, with the half rounded up: 125 becomes 12.5 and then 13.
    document.settings.bondSpacing.Set(125);
    // A fixed-point angle with 65536 to the degree. The fraction is cut, not rounded, so 120.7
    // comes out as 120.
    document.settings.chainAngle.Set(static_cast<std::int32_t>(120.7 * 65536));
    document.settings.bondLength.Set(-65536);  // not above 0: the default stays
    // Lengths go from 65536ths of a point to twentieths of a point: 2 points become 40.
    document.settings.lineWidth.Set(2 * 65536);
    // Font 4 and face 1 are taken over, but the size 0xFFFF is not: the label size comes out as
    // 200.
    document.settings.labelStyle.Set({4, 1, 0xFFFF, 7});
    // The two values change places on the way: 20 points become element 0 as 400, and 10 points
    // become element 1 as 200.
    document.windowSize.Set({10 * 65536, 20 * 65536});
    document.fontTable.Append({4, kZVXCharSetWindows1252, "Arial"});
    ZvtDoc doc(&document);
    EXPECT_EQ(doc.bondSpacing, 13);
    EXPECT_EQ(doc.chainAngle, 120);
    EXPECT_EQ(doc.bondLength, 600);
    EXPECT_EQ(doc.lineWidth, 40);
    EXPECT_EQ(doc.labelFont, 4);
    EXPECT_EQ(doc.labelFace, 1);
    EXPECT_EQ(doc.labelSize, 200);
    EXPECT_EQ(doc.windowSize[0], 400);
    EXPECT_EQ(doc.windowSize[1], 200);
    EXPECT_EQ(doc.fonts.at(4), "Arial");
    EXPECT_TRUE(doc.cp1252Fonts.contains(4));
}

TEST(ZvtWriter, GroupNumbersDisplayCodesAndLabels)
{
    ZVXDocument document(1);
    ZVXPage* page = AddPage(document, 2);
    // A fragment on its own gets no group number, so its atom keeps 0. Only the two ZVXGroup
    // objects below are counted, which makes the group limit 2.
    auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(3));
    AddNode(*fragment, 4);
    auto* second = page->AddChild(std::make_unique<ZVXGroup>(5));
    auto* first = page->AddChild(std::make_unique<ZVXGroup>(6));
    // The fragment is nested in a group, so its atom takes the number of that group and not 0.
    auto* inner = first->AddChild(std::make_unique<ZVXFragment>(7));
    ZVXNode* hdot = AddNode(*inner, 8);
    hdot->hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
    ZVXNode* best = AddNode(*second, 9);
    best->LabelDisplay = kZVXLabelDisplay_Best;
    AddText(*best, 10, "OH");
    ZVXNode* longLabel = AddNode(*page, 11);
    longLabel->LabelDisplay = kZVXLabelDisplay_Left;
    ZVXText* text = AddText(*longLabel, 12, std::string(300, 'C'));
    // The second run starts at character 280, beyond the 255 that are kept, so it has nothing left
    // to style and is dropped. Only the first run survives.
    text->text.Styles() = {ZVXStyle{0, 3, 0, 200, 3}, ZVXStyle{280, 3, 1, 200, 3}};

    ZvtDoc doc(&document);
    ASSERT_EQ(doc.pages.size(), 1u);
    const ZvtPage& p = *doc.pages[0];
    ASSERT_EQ(p.atoms.size(), 4u);
    // Page children first, then the containers' members, the last container opened first.
    EXPECT_EQ(p.atoms[0]->code, kZvtCode_Left);
    EXPECT_EQ(p.atoms[0]->groupNum, 0);
    std::map<short, std::uint8_t> byGroup;
    for (const auto& atom : p.atoms)
        if (atom->groupNum != 0)
            byGroup[atom->groupNum] = atom->code;
    ASSERT_EQ(byGroup.size(), 2u);
    EXPECT_EQ(p.groupLimit, 2);
    // The hydrogen dot has no text, so its code is plain; the labelled best-placed atom is plain.
    EXPECT_EQ(byGroup[1], kZvtCode_Plain);
    EXPECT_EQ(byGroup[2], kZvtCode_Plain);
    // The atom at index 0 has group 0 too, but its code is Left. A plain atom in group 0 can
    // therefore only be the one in the outer fragment.
    const auto fragmentAtom = std::find_if(p.atoms.begin(), p.atoms.end(),
                                           [](const auto& a) { return a->groupNum == 0 && a->code == kZvtCode_Plain; });
    EXPECT_NE(fragmentAtom, p.atoms.end());

    // A label longer than its length byte is cut, in the label and its caption alike.
    EXPECT_EQ(p.atoms[0]->label.size(), 255u);
    ASSERT_EQ(p.captions.size(), 2u);
    // The order of the two captions is not assumed. The one for the long label is found through
    // its atom pointer.
    const ZvtCaption& cut = p.captions[0]->atom == p.atoms[0].get() ? *p.captions[0] : *p.captions[1];
    EXPECT_EQ(cut.text.size(), 255u);
    EXPECT_EQ(cut.styles.size(), 1u);
}

TEST(ZvtWriter, BondsToOtherPagesAndCutOuts)
{
    ZVXDocument document(1);
    ZVXPage* page = AddPage(document, 2);
    ZVXPage* other = AddPage(document, 3);
    ZVXNode* a = AddNode(*page, 4);
    ZVXNode* b = AddNode(*page, 5);
    ZVXNode* far = AddNode(*other, 6);
    auto* lower = page->AddChild(std::make_unique<ZVXBond>(7));
    lower->Connects(a, b);
    lower->zOrder.Set(1);
    auto* stray = page->AddChild(std::make_unique<ZVXBond>(8));
    // A bond record names its atoms by their index within one page, so an end on another page
    // cannot be expressed.
    stray->Connects(a, far);
    auto* upper = page->AddChild(std::make_unique<ZVXBond>(9));
    // With ids alone the writer has to look the nodes up: 4 and 5 must become the page indexes 0
    // and 1.
    upper->B = 4;  // connected by ids only
    upper->E = 5;
    upper->zOrder.Set(2);
    // Bond 7 gives the one cut-out, and bond 8 was not written, so the list stops there. If it
    // were merely skipped, the second 7 would add another cut-out and the count would be 2.
    upper->CrossingBonds = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{7, 8, 7});
    ZvtDoc doc(&document);
    const ZvtPage& p = *doc.pages[0];
    ASSERT_EQ(p.bonds.size(), 2u);  // the bond to the other page is left out
    EXPECT_EQ(p.bonds[1]->atom1, 0);
    EXPECT_EQ(p.bonds[1]->atom2, 1);
    ASSERT_EQ(p.cutOuts.size(), 1u);  // the crossing list ends at the first bond not written
    EXPECT_EQ(p.cutOuts[0]->upper, 1);
    EXPECT_EQ(p.cutOuts[0]->lower, 0);
}

// Builds the record by hand and compares it byte for byte, so a changed field order or width shows
// up here even if the reader were changed to match.
TEST(ZvtWriter, CaptionRecordOfTheFileForm)
{
    ZvtDoc doc(nullptr);
    doc.signature = "Va";
    ZvtPage page;
    auto caption = std::make_unique<ZvtCaption>();
    caption->text = "abc";
    caption->x = 2;
    caption->y = 1;
    caption->justification = -1;
    caption->styles = {ZVXStyle{0, 3, 1, 240, 4}};
    page.captions.push_back(std::move(caption));
    std::ostringstream out;
    doc.WritePageToFile(out, &page);
    ZvtBytes expected;
    expected.w(0).w(0).w(0).w(0).w(0).w(0).w(0).w(0);  // group limit to curves
    // The vertical position comes before the horizontal one: y is 1 and x is 2. The justification
    // of -1 takes a single byte, 0xFF.
    expected.w(3).w(0).w(0).w(0).w(0).w(1).w(2).b(0xFF).w(0).w(0).w(0).w(0);
    expected.w(1).w(3);  // one line start: the text length
    // One style run: its start, font, face with a filler byte, size and colour. The text follows
    // directly, with no padding after its odd length.
    expected.w(1).w(0).w(3).b(1).b(0).w(240).w(4).t("abc");
    expected.w(0);  // end of captions
    expected.w(1).b(5).b(0).w(0);  // drawing order
    EXPECT_EQ(Hex(out.str()), Hex(expected.s));

    doc.signature = "VY";
    std::ostringstream old;
    doc.WritePageToFile(old, &page);
    // "VY" stores the font size in whole points, not twentieths, so 240 is written as 12. Only the
    // style run is searched for, as the rest of the record is not checked here.
    EXPECT_NE(Hex(old.str()).find(Hex(ZvtBytes().w(0).w(3).b(1).b(0).w(12).w(4).s)), std::string::npos);
}

TEST(ZvtWriter, SynthesisedPictureCarriesTheMetafileInChunks)
{
    // Long enough to need two chunks, since the first one holds 32761 bytes and leaves 7239 for
    // the second.
    const std::string metafile(40000, 'm');
    const std::string picture = ZvtSynthesisePicture(metafile, {0, 0, 20, 40});
    EXPECT_EQ(Hex(picture.substr(0, 2)), "9C9E");  // 40094
    EXPECT_EQ(picture.size(), 40094u);
    ASSERT_GE(picture.size(), 84u);
    EXPECT_EQ(Hex(picture.substr(58, 2)), "0030");
    // The length word counts the six bytes of tag and chunk number as well as the data: 32761 + 6
    // = 32767. The chunk number carries the high bit, so the first is 0x8000 and the second
    // 0x8001.
    EXPECT_EQ(Hex(picture.substr(68, 12)), Hex(ZvtBytes().w(0xA1).w(100).w(32767).t("ZVTD").w(0x8000).s));
    // The second chunk follows the first without a pad byte, although the first has an odd length.
    // The total is 68 + 12 + 32761 + 12 + 7239 + 2 = 40094.
    const std::size_t second = 68 + 12 + 32761;
    EXPECT_EQ(Hex(picture.substr(second, 12)), Hex(ZvtBytes().w(0xA1).w(100).w(7245).t("ZVTD").w(0x8001).s));
    EXPECT_EQ(Hex(picture.substr(picture.size() - 2)), "00FF");

    // The reader finds the metafile again inside a written file.
    ZVXDocument document(1);
    ZVXPage* page = AddPage(document, 2);
    auto* object = page->AddChild(std::make_unique<ZVXEmbeddedObject>(3));
    object->WindowsMetafile.assign(metafile.begin(), metafile.end());
    // One by two points, which is 20 by 40 twentieths, the same box as in the direct call above.
    object->boundingBox.Set({0, 0, 65536, 2 * 65536});
    ZvtDoc doc(&document);
    doc.signature = "Va";
    auto back = ReadZvtBack(doc.str());
    ASSERT_EQ(back->pages[0]->pictures.size(), 1u);
    EXPECT_EQ(back->pages[0]->pictures[0]->embedded, metafile);
}

TEST(ZvtWriter, ClipboardPicturesArePaddedAndOnlyTheFirstPageIsKept)
{
    ZVXDocument document(1);
    ZVXPage* first = AddPage(document, 2);
    auto* object = first->AddChild(std::make_unique<ZVXEmbeddedObject>(3));
    // An odd number of bytes forces the padding. The length word stays 3 and leaves the pad byte
    // out, so the reader returns exactly three bytes.
    object->MacPICT = {1, 2, 3};
    AddNode(*first, 4);
    ZVXPage* second = AddPage(document, 5);
    // The second page gets two atoms and the first only one, so the atom count read back tells
    // which page was kept.
    AddNode(*second, 6);
    AddNode(*second, 7);
    ZvtDoc doc(&document);
    doc.signature = "STRG";
    std::ostringstream out;
    doc.WritePageToScrap(out, doc.pages[0].get());
    EXPECT_EQ(Hex(out.str().substr(0, 22)),
              Hex(ZvtBytes().w(0).w(3).w(0).w(0).w(0).w(0).w(0).w(0).b(1).b(2).b(3).b(0).w(0xFFFF).s));
    auto back = ReadZvtBack(doc.str());
    ASSERT_EQ(back->pages.size(), 1u);
    EXPECT_EQ(back->pages[0]->atoms.size(), 1u);
    EXPECT_EQ(back->pages[0]->pictures[0]->data, std::string("\x01\x02\x03", 3));
}

TEST(ZvtWriter, ArrowRecordsWithoutCounterpartAreLeftOut)
{
    ZvtDoc legacy(nullptr);
    legacy.signature = "Va";
    legacy.pages.push_back(std::make_unique<ZvtPage>());
    for (const int type : {70, 1, 129}) {
        auto arrow = std::make_unique<ZvtArrow>();
        arrow->type = type;
        // Type 1 gets a colour of its own, so the check at the end proves that its own record came
        // through and not a neighbour's.
        arrow->colorIndex = static_cast<short>(type == 1 ? 5 : 3);
        legacy.pages[0]->arrows.push_back(std::move(arrow));
    }
    auto tree = Tree(legacy);
    ZvtDoc doc(tree.get());
    // One ZvtDoc serves both forms, because the signature set last decides what str() writes.
    for (const char* signature : {"STRI", "Va"}) {
        doc.signature = signature;
        auto back = ReadZvtBack(doc.str());
        const auto& arrows = back->pages[0]->arrows;
        // Without this the loop below would pass on an empty list and prove nothing.
        ASSERT_FALSE(arrows.empty()) << signature;
        for (const auto& arrow : arrows) {
            EXPECT_GE(TranslateArrowType(arrow->type, doc.Version()), 0) << signature;
            EXPECT_NE(arrow->type, 255) << signature;
        }
        const auto one = std::find_if(arrows.begin(), arrows.end(), [](const auto& a) { return a->type == 1; });
        ASSERT_NE(one, arrows.end()) << signature;
        EXPECT_EQ((*one)->colorIndex, 5) << signature;
    }
}

// ---------------------------------------------------------------------------- round trips

// A legacy document with one of everything the writer keeps.
std::unique_ptr<ZvtDoc> Sample()
{
    // Starts from a file the reader has parsed, so the settings not touched below hold what the
    // reader leaves there.
    std::istringstream in(ZvtFile('a', ZvtFilePage('a', {}, {})));
    auto doc = std::make_unique<ZvtDoc>(in);
    doc->fonts[3] = "Helvetica";
    // Entries 4 and 5, red and green, are the ones the records below refer to; the round trip
    // looks them up again by index.
    doc->colors = {{0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF},
                   {0, 0, 0}, {0xFFFF, 0, 0},           {0, 0xFFFF, 0}};
    ZvtPage& page = *doc->pages[0];
    for (int i = 0; i < 3; ++i) {
        auto atom = std::make_unique<ZvtAtom>();
        atom->x = static_cast<short>(200 * i);
        // Taken as 65536ths of a point, 101 twentieths are 330956.8. Cutting the fraction on the
        // way out and again on the way back would give 100, so these values catch missing
        // rounding.
        atom->y = static_cast<short>(100 + i);  // 101 and 102 twentieths have no exact exchange value
        page.atoms.push_back(std::move(atom));
    }
    ZvtAtom& oxygen = *page.atoms[2];
    oxygen.code = kZvtCode_Left;
    oxygen.label = "OH";
    oxygen.colorIndex = 4;
    oxygen.charge = 0xFF;
    oxygen.radical = 3;
    oxygen.labelCaption = std::make_unique<ZvtCaption>();
    // A plain pointer back to the owning atom. It stays valid while the atom list grows, because
    // the list holds unique_ptrs and the atom itself does not move.
    oxygen.labelCaption->atom = &oxygen;
    oxygen.labelCaption->text = "OH";
    oxygen.labelCaption->styles = {ZVXStyle{0, 3, 0, 200, 3}, ZVXStyle{1, 3, 1, 200, 4}};
    oxygen.labelCaption->lineStarts = {2};
    auto bond = [&page](short a, short b, std::uint8_t order, std::uint8_t style) {
        auto record = std::make_unique<ZvtBond>();
        record->atom1 = a;
        record->atom2 = b;
        record->order = order;
        record->style = style;
        page.bonds.push_back(std::move(record));
    };
    bond(0, 1, 2, 0);
    bond(1, 2, 1, 7);
    auto caption = std::make_unique<ZvtCaption>();
    caption->text = "H2O";
    // The caption and the arrow below share this number. The trip has to keep them together, but
    // it may renumber the group, so the test compares the two numbers with each other and not with
    // 4.
    caption->groupNum = 4;
    caption->x = 40;
    caption->y = 400;
    caption->lineHeight = 240;
    caption->styles = {ZVXStyle{0, 3, 0, 240, 3}, ZVXStyle{1, 3, kZvtFace_Subscript, 240, 5},
                       ZVXStyle{2, 3, 0, 240, 3}};
    caption->lineStarts = {3};
    page.captions.push_back(std::move(caption));
    auto arrow = std::make_unique<ZvtArrow>();
    arrow->type = 1;
    arrow->groupNum = 4;
    arrow->x2 = 400;
    arrow->y2 = 200;
    arrow->colorIndex = 5;
    page.arrows.push_back(std::move(arrow));
    auto spline = std::make_unique<ZvtSpline>();
    spline->flags = 2;
    spline->points = {{20, 40}, {60, 80}, {100, 20}};
    page.splines.push_back(std::move(spline));
    return doc;
}

TEST(ZvtWriter, RoundTripsOfEveryWrittenVersion)
{
    // The ZvtDoc from Sample is destroyed at the end of this statement, so the tree has to stand
    // on its own. It is const and serves every signature in turn.
    const auto original = Tree(*Sample());
    for (const char* signature : {"VY", "Va", "STRG", "STRH", "STRI"}) {
        SCOPED_TRACE(signature);
        ZvtDoc writer(original.get());
        writer.signature = signature;
        const auto back = ReadZvtBack(writer.str());
        ASSERT_EQ(back->pages.size(), 1u);
        const ZvtPage& page = *back->pages[0];
        ASSERT_EQ(page.atoms.size(), 3u);
        // Only these two versions carry charge and radical. In the others both come back as 0, a
        // loss the expectations below allow for.
        const bool query = writer.Version() == 'a' || writer.Version() == 'I';

        const ZvtAtom& oxygen = *page.atoms[2];
        EXPECT_EQ(oxygen.x, 400);
        EXPECT_EQ(oxygen.y, 102);
        EXPECT_EQ(page.atoms[1]->y, 101);
        EXPECT_EQ(oxygen.code, kZvtCode_Left);
        EXPECT_EQ(oxygen.label, "OH");
        EXPECT_EQ(oxygen.colorIndex, 4);
        EXPECT_EQ(oxygen.charge, query ? 0xFF : 0);
        EXPECT_EQ(oxygen.radical, query ? 3 : 0);

        ASSERT_EQ(page.bonds.size(), 2u);
        EXPECT_EQ(page.bonds[0]->order, 2);
        EXPECT_EQ(page.bonds[1]->order, 1);
        EXPECT_EQ(page.bonds[1]->style, 7);
        EXPECT_EQ(page.bonds[1]->atom2, 2);

        ASSERT_EQ(page.captions.size(), 2u);
        const ZvtCaption* label = nullptr;
        const ZvtCaption* free = nullptr;
        // A caption that points to an atom is a label, any other is free. The conditional yields
        // one of the two pointers as the target of the assignment.
        for (const auto& c : page.captions)
            (c->atom ? label : free) = c.get();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(free, nullptr);
        // Compares addresses: the reader must have linked the label to the atom in its own page,
        // not just restored the text.
        EXPECT_EQ(label->atom, &oxygen);
        EXPECT_EQ(label->text, "OH");
        ASSERT_EQ(label->styles.size(), 2u);
        EXPECT_EQ(label->styles[1].face, 1);
        EXPECT_EQ(label->styles[1].color, 4);
        EXPECT_EQ(free->text, "H2O");
        ASSERT_EQ(free->styles.size(), 3u);
        EXPECT_EQ(free->styles[1].face, kZvtFace_Subscript);
        EXPECT_EQ(free->styles[1].size, 240);
        EXPECT_EQ(free->styles[1].color, 5);
        EXPECT_EQ(free->lineHeight, 240);
        EXPECT_EQ(free->x, 40);
        EXPECT_EQ(free->y, 400);

        ASSERT_EQ(page.arrows.size(), 1u);
        EXPECT_EQ(page.arrows[0]->type, 1);
        EXPECT_EQ(page.arrows[0]->colorIndex, 5);
        EXPECT_EQ(page.arrows[0]->x2, 400);
        // The caption and the arrow record share one group.
        EXPECT_NE(free->groupNum, 0);
        EXPECT_EQ(free->groupNum, page.arrows[0]->groupNum);

        ASSERT_EQ(page.splines.size(), 1u);
        EXPECT_EQ(page.splines[0]->flags, 2);
        EXPECT_EQ(page.splines[0]->points, (std::vector<ZvtPoint>{{20, 40}, {60, 80}, {100, 20}}));

        // Colour indices name the same colours after the trip.
        ASSERT_GE(back->colors.size(), 6u);
        EXPECT_EQ(back->colors[4], (ZVXColor{0xFFFF, 0, 0}));
        EXPECT_EQ(back->colors[5], (ZVXColor{0, 0xFFFF, 0}));

        const auto tree = Tree(*back);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->fontTable.size(), 1u);
    }
}

TEST(ZvtWriter, Windows1252TextIsConverted)
{
    ZVXDocument document(1);
    document.fontTable.Append({7, kZVXCharSetWindows1252, "Arial"});
    ZVXPage* page = AddPage(document, 2);
    ZVXText* text = AddText(*page, 3, "\xE9\xE9");
    // Conversion goes by style run. The first character uses font 3, which is not in the font
    // table, and stays 0xE9; the second uses font 7, marked as Windows-1252, and goes through the
    // map.
    text->text.Styles() = {ZVXStyle{0, 3, 0, 240, 3}, ZVXStyle{1, 7, 0, 240, 3}};
    ZvtDoc doc(&document);
    const std::string& converted = doc.pages[0]->captions[0]->text;
    EXPECT_EQ(converted[0], '\xE9');
    EXPECT_EQ(static_cast<unsigned char>(converted[1]), asciiConversionMap[0xE9]);
}

TEST(ZvtWriter, ClipboardWordsThatWouldEndTheirLists)
{
    ZvtDoc doc(nullptr);
    doc.signature = "STRI";
    doc.pages.push_back(std::make_unique<ZvtPage>());
    // As a word, -1 is 0xFFFF, the value that ends a clipboard list, so it is written as -2, the
    // nearest value that does not. The second atom shows that the list went on.
    for (const short y : {-1, 20}) {
        auto atom = std::make_unique<ZvtAtom>();
        atom->y = y;
        doc.pages[0]->atoms.push_back(std::move(atom));
    }
    doc.bondSpacing = 150;  // above 100 % the header would read as little-endian
    auto back = ReadZvtBack(doc.str());
    EXPECT_FALSE(back->littleEndian);
    EXPECT_EQ(back->bondSpacing, 100);
    ASSERT_EQ(back->pages[0]->atoms.size(), 2u);
    EXPECT_EQ(back->pages[0]->atoms[0]->y, -2);
    EXPECT_EQ(back->pages[0]->atoms[1]->y, 20);
}

TEST(ZvtWriter, FilePagesFollowTheGrid)
{
    ZVXDocument document(1);
    AddNode(*AddPage(document, 2), 3);
    AddNode(*AddPage(document, 4), 5);
    AddNode(*AddPage(document, 6), 7);
    {
        ZvtDoc doc(&document);
        doc.signature = "Va";
        auto back = ReadZvtBack(doc.str());  // no grid: one page, the rest of the file intact
        ASSERT_EQ(back->pages.size(), 1u);
        EXPECT_EQ(back->pages[0]->atoms.size(), 1u);
        // Read back correctly only if the reader took in as many pages as were written; otherwise
        // it would pick up the settings from the wrong place.
        EXPECT_EQ(back->bondLength, 600);
    }
    ZvtDoc doc(&document);
    doc.signature = "Va";
    doc.paneHeight = 100;
    doc.rows = 2;
    // The reader takes the number of pages from rows times columns, so a grid of 4 would make it
    // look for a page that was never written. Three rows of one column match the three pages.
    doc.columns = 2;  // four panes for three pages: they become one column
    auto back = ReadZvtBack(doc.str());
    EXPECT_EQ(back->pages.size(), 3u);
    EXPECT_EQ(back->rows, 3);
    EXPECT_EQ(back->columns, 1);
    EXPECT_EQ(back->bondLength, 600);
}

}  // namespace
