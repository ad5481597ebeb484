// The legacy Zvt reader: signatures and forms, byte order, the records of both forms with the
// repairs of older versions, and malformed input.

#include "HexBytes.h"
#include "ZvtBytes.h"
#include "ffUtils.h"
#include "ffZvt.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

std::unique_ptr<ZvtDoc> Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return std::make_unique<ZvtDoc>(in);
}

// The message of the ffBinaryError reading throws, or "" when it reads.
std::string ErrorOf(const std::string& bytes)
{
    try {
        Read(bytes);
    } catch (const ffBinaryError& e) {
        return e.what();
    }
    return "";
}

const char kNotZvt[] = "That does not appear to be a .zvt file.";
const char kEnd[] = "Unexpected end of file.";

// A clipboard page with nothing on it, for the versions from 'I'.
std::string EmptyScrapPage()
{
    ZvtBytes p;
    p.w(0xFFFF);  // pictures
    p.w(0xFFFF);  // arrows
    p.w(0xFFFF);  // curves
    p.w(0xFFFF).w(0xFFFF);  // atoms, query block
    p.w(0xFFFF).w(0xFFFF);  // bonds, topology block
    p.w(0xFFFF);  // cut-outs
    p.w(0xFFFF);  // labels
    p.w(0);  // captions
    p.w(0).w(0);  // fonts, colours
    return p.s;
}

TEST(ZvtReader, Signatures)
{
    for (const char* bad : {"VR", "VS", "Vb", "V0", "XY", "STQa", "DTVZ"})
        EXPECT_EQ(ErrorOf(std::string(bad) + std::string(40, '\0')), kNotZvt) << bad;

    const std::string page = ZvtFilePage('a', {}, {});
    auto file = Read(ZvtFile('a', page));
    EXPECT_EQ(file->signature, "Va");
    ASSERT_EQ(file->pages.size(), 1u);
    EXPECT_TRUE(file->pages[0]->atoms.empty());

    // "STR" with any letter; below '3' only the bounds come before the page.
    ZvtBytes old;
    old.t("STR\x01").w(1).w(2).w(3).w(4);
    old.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0);
    auto odd = Read(old.s);
    EXPECT_EQ(odd->signature, std::string("STR\x01"));
    EXPECT_EQ(odd->bounds[3], 4);

    ZvtBytes two;
    two.t("STR2").w(10).w(20).w(30).w(40);
    two.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0);
    auto v2 = Read(two.s);
    EXPECT_EQ(v2->bounds[0], 10);
    EXPECT_EQ(v2->bondLength, 600);
    EXPECT_TRUE(v2->colors.empty());

    // Stored byte-reversed, and behind the wrapper.
    std::string scrap = ZvtScrapHeader('I') + EmptyScrapPage();
    std::string reversed = scrap;
    reversed.replace(0, 4, "IRTS");
    EXPECT_EQ(Read(reversed)->signature, "STRI");
    EXPECT_EQ(Read(std::string("DTVZ\0\0", 6) + scrap)->signature, "STRI");
    EXPECT_EQ(Read(std::string("DTVZ\0\0", 6) + reversed)->signature, "STRI");
}

TEST(ZvtReader, ClipboardByteOrderTest)
{
    // Big-endian spacing 100 stays big-endian.
    auto big = Read(ZvtScrapHeader('I', 100) + EmptyScrapPage());
    EXPECT_FALSE(big->littleEndian);
    EXPECT_EQ(big->bondSpacing, 100);
    EXPECT_EQ(big->bounds[3], 200);

    // 101 read big-endian marks little-endian data (the empty page reads alike either way).
    auto marked = Read(ZvtScrapHeader('I', 101) + EmptyScrapPage());
    EXPECT_TRUE(marked->littleEndian);
    EXPECT_EQ(marked->bondSpacing, 0x6500);

    // Data written low byte first: its spacing of 12 reads 0x0C00 big-endian; the header words
    // already read are swapped and the rest is read little-endian.
    auto swap = [](const std::string& be) {
        std::string le = be;
        for (std::size_t i = 0; i + 1 < le.size(); i += 2)
            std::swap(le[i], le[i + 1]);
        return le;
    };
    ZvtBytes header;
    header.w(0).w(0).w(100).w(200).w(3).w(10).w(3).w(12).w(120).w(12);
    header.w(40).w(600).w(80).w(20).w(5);
    std::string body = swap(header.s);
    ZvtBytes bytes;
    bytes.b(0).b(0).b(0).b(0);
    body += bytes.s;  // justification, widths and faces
    body += swap(ZvtBytes().w(54).s);  // hash spacing
    body += swap(ZvtBytes().w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0).w(0).w(0).s);
    // One atom at (y 7, x 300), then the rest of an empty page.
    ZvtBytes page;
    page.w(0xFFFF).w(0xFFFF).w(0xFFFF);
    page.w(7).w(300).w(0).w(0).w(0xFFFF).w(0xFFFF).w(3).w(0xFFFF);
    page.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0).w(0).w(0);
    auto little = Read("STRI" + body + swap(page.s));
    EXPECT_TRUE(little->littleEndian);
    EXPECT_EQ(little->bondSpacing, 12);
    EXPECT_EQ(little->bounds[2], 100);
    EXPECT_EQ(little->bondLength, 600);
    ASSERT_EQ(little->pages[0]->atoms.size(), 1u);
    EXPECT_EQ(little->pages[0]->atoms[0]->x, 300);
    EXPECT_EQ(little->pages[0]->atoms[0]->y, 7);
}

TEST(ZvtReader, FileSettingsByVersion)
{
    auto a = Read(ZvtFile('a', ZvtFilePage('a', {}, {})));
    EXPECT_EQ(a->labelSize, 10);  // from 'a' in twentieths
    EXPECT_EQ(a->labelFace, 96);
    EXPECT_EQ(a->hashSpacing, 54);
    EXPECT_EQ(a->printRecord[0], 0);  // the file's record replaces the built-in one

    auto old = Read(ZvtFile('=', ZvtFilePage('=', {}, {})));
    EXPECT_EQ(old->labelSize, 200);  // points
    EXPECT_EQ(old->lineWidth, 16);  // 20 × 0.8
    EXPECT_EQ(old->boldWidth, 64);  // 80 × 0.8
    EXPECT_EQ(old->hashSpacing, 43);  // line width × 2.7
    EXPECT_EQ(old->printRecord[0], 0);

    auto first = Read(ZvtFile('1', ZvtFilePage('1', {}, {})));
    EXPECT_EQ(first->chainAngle, 120);
    EXPECT_EQ(first->lineWidth, 20);
    EXPECT_EQ(first->printRecord[0], 0xFF);  // the built-in record
}

TEST(ZvtReader, DisplayCodesFollowBonding)
{
    // Two unbonded unlabelled atoms with an order-0 bond between them: both invisible.
    const std::string k = ZvtFilePage('K', {{0, 0, 1, ""}, {0, 100, 1, ""}}, {{0, 1, 0, 1}});
    auto doc = Read(ZvtFile('K', k));
    ASSERT_EQ(doc->pages[0]->atoms.size(), 2u);
    EXPECT_EQ(doc->pages[0]->atoms[0]->code, 0);
    EXPECT_EQ(doc->pages[0]->atoms[1]->code, 0);

    // Bonded: code 0 becomes 7, an unlabelled atom of another code becomes 1.
    const std::string bonded = ZvtFilePage('K', {{0, 0, 0, ""}, {0, 100, 9, ""}}, {{0, 1, 1, 1}});
    auto doc2 = Read(ZvtFile('K', bonded));
    EXPECT_EQ(doc2->pages[0]->atoms[0]->code, 7);
    EXPECT_EQ(doc2->pages[0]->atoms[1]->code, 1);

    // Style 255 takes the order away, whatever atoms it names.
    const std::string none = ZvtFilePage('a', {{0, 0, 1, "C"}}, {{5, 9, 1, 255}});
    auto doc3 = Read(ZvtFile('a', none));
    EXPECT_EQ(doc3->pages[0]->bonds[0]->order, 0);
}

TEST(ZvtReader, OldLabelsAreStackedBrokenAndStyled)
{
    struct Row {
        unsigned char version;
        int code;
        std::string label;
        std::string text;
        int codeAfter;
        int justification;
    };
    const Row rows[] = {
        {'P', 13, "OH", "H\rO\r", 13, 0}, {'P', 13, "aOH", "H\rO\ra", 13, 0}, {'P', 14, "NH2", "N\rH2", 7, 0},
        {'P', 9, "Cl", "Cl", 9, -1},      {'V', 8, "Br", "Br", 8, 1},         {'W', 13, "OH", "OH", 13, 0},
    };
    for (const Row& row : rows) {
        auto doc = Read(ZvtFile(row.version, ZvtFilePage(row.version, {{0, 0, row.code, row.label}}, {})));
        const ZvtAtom& atom = *doc->pages[0]->atoms[0];
        ASSERT_TRUE(atom.labelCaption) << row.label;
        EXPECT_EQ(atom.labelCaption->text, row.text) << row.label;
        EXPECT_EQ(atom.code, row.codeAfter) << row.label;
        EXPECT_EQ(atom.labelCaption->justification, row.justification) << row.label;
        EXPECT_EQ(atom.labelCaption->atom, &atom);
    }
}

TEST(ZvtReader, OldLabelControlCodes)
{
    auto read = [](const std::string& label) { return Read(ZvtFile('P', ZvtFilePage('P', {{0, 0, 7, label}}, {}))); };
    // Bold from the character after the removed code.
    auto bold = read("N\x04"
                     "Cl");
    const ZvtCaption& c = *bold->pages[0]->atoms[0]->labelCaption;
    EXPECT_EQ(c.text, "NCl");
    ASSERT_EQ(c.styles.size(), 2u);
    EXPECT_EQ(c.styles[0].startChar, 0);
    EXPECT_EQ(c.styles[0].face, 96);
    EXPECT_EQ(c.styles[0].size, 200);
    EXPECT_EQ(c.styles[1].startChar, 1);
    EXPECT_EQ(c.styles[1].face, 96 | 1);

    // One character in the Symbol font; a code 3 at the end copies nothing.
    auto symbol = read("a\x03"
                       "bc\x03");
    const ZvtCaption& s = *symbol->pages[0]->atoms[0]->labelCaption;
    EXPECT_EQ(s.text, "abc");
    ASSERT_EQ(s.styles.size(), 3u);
    EXPECT_EQ(s.styles[1].startChar, 1);
    EXPECT_EQ(s.styles[1].font, 12345);
    EXPECT_EQ(s.styles[2].startChar, 2);
    EXPECT_EQ(s.styles[2].font, 3);
    EXPECT_EQ(symbol->fonts.at(12345), "Symbol");

    // Superscript and back; size steps.
    auto script = read("X\x01"
                       "2\x02"
                       "Y\x06"
                       "Z\x07\x07"
                       "W");
    const ZvtCaption& sc = *script->pages[0]->atoms[0]->labelCaption;
    EXPECT_EQ(sc.text, "X2YZW");
    ASSERT_EQ(sc.styles.size(), 5u);
    EXPECT_EQ(sc.styles[1].face, 64);
    EXPECT_EQ(sc.styles[2].face, 96);
    EXPECT_EQ(sc.styles[3].size, 240);  // 200 = 10 × 20: one step of 2 units
    EXPECT_EQ(sc.styles[4].size, 180);  // 12 down by 2 to 10, then by 1 to 9
}

TEST(ZvtReader, CaptionsOfTheFileForm)
{
    // Version 'a' caption naming atom 0 with head -1: takes the label, reads no text.
    ZvtBytes cap;
    cap.w(0xFFFF).w(0).w(0).w(0).w(14).w(50).w(60).b(1);
    cap.w(0).w(0).w(10).w(10).w(0);  // bounds, no line starts
    cap.w(1).w(0).w(3).b(0).b(0).w(200).w(1);
    ZvtBytes free;
    free.w(3).w(5).w(30).w(0).w(1).w(5).w(6).b(0xFF);
    free.w(0).w(0).w(0).w(0).w(1).w(0);  // bounds, line starts
    free.w(3);
    free.w(0).w(7).b(1).b(0).w(240).w(4);
    free.w(1).w(9).b(0).b(0).w(240).w(1);
    free.w(0xFFFF).w(3).b(0).b(0).w(240).w(4);
    free.t("H2O");
    const std::string page = ZvtFilePage('a', {{0, 0, 7, "OH"}}, {}, cap.s + free.s);
    auto doc = Read(ZvtFile('a', page));
    const ZvtPage& p = *doc->pages[0];
    ASSERT_EQ(p.captions.size(), 2u);
    EXPECT_FALSE(p.atoms[0]->labelCaption);  // replaced by the caption of the list
    const ZvtCaption& label = *p.captions[0];
    EXPECT_EQ(label.atom, p.atoms[0].get());
    EXPECT_EQ(label.text, "OH");
    EXPECT_EQ(label.lineHeight, 14);
    EXPECT_EQ(label.y, 50);
    EXPECT_EQ(label.justification, 1);
    EXPECT_EQ(label.lineStarts, std::vector<std::uint16_t>{2});
    ASSERT_EQ(label.styles.size(), 1u);
    EXPECT_EQ(label.styles[0].font, 0xFFFF);  // font 3 is not in the table
    EXPECT_EQ(label.styles[0].size, 200);
    EXPECT_EQ(label.styles[0].color, 3);  // raised to 3

    const ZvtCaption& text = *p.captions[1];
    EXPECT_EQ(text.atom, nullptr);
    EXPECT_EQ(text.text, "H2O");
    EXPECT_EQ(text.groupNum, 0);  // above the page's group limit 0
    EXPECT_EQ(text.rotation, 30);
    EXPECT_EQ(text.lineHeight, 1);
    EXPECT_EQ(text.justification, -1);
    EXPECT_EQ(text.lineStarts, std::vector<std::uint16_t>{3});  // last 0 → length
    ASSERT_EQ(text.styles.size(), 2u);  // the run starting at 0xFFFF is dropped
    EXPECT_EQ(text.styles[0].face, 1);
    EXPECT_EQ(text.styles[0].color, 4);
    EXPECT_EQ(text.styles[0].font, 0xFFFF);
    EXPECT_EQ(text.styles[1].startChar, 1);
    EXPECT_EQ(text.styles[1].color, 3);  // raised to 3
}

TEST(ZvtReader, CaptionRunsAndLineHeightsOfOlderLayouts)
{
    // 'W' "H2O" with runs at 0, 1 and 2 (sizes in points) keeps all three.
    ZvtBytes w;
    w.w(3).w(0).w(0).w(0).w(14).w(0).w(0).b(0);
    w.w(3);
    for (int i = 0; i < 3; ++i)
        w.w(i).w(3).b(i == 1 ? 32 : 0).b(0).w(12).w(3);
    w.t("H2O");
    auto doc = Read(ZvtFile('W', ZvtFilePage('W', {}, {}, w.s)));
    const ZvtCaption& c = *doc->pages[0]->captions[0];
    ASSERT_EQ(c.styles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.styles[i].startChar, i);
        EXPECT_EQ(c.styles[i].size, 240);
    }
    EXPECT_EQ(c.lineHeight, 280);  // points before 'a'

    // The same caption in the clipboard form.
    ZvtBytes sc;
    sc.w(3).w(32).w(3);
    for (int i = 0; i < 3; ++i)
        sc.w(i).w(3).b(i == 1 ? 32 : 0).b(0).w(12).w(3);
    sc.w(0).w(0).w(0).w(0).w(0).w(0).w(0).w(14).w(0).w(0).w(0).w(0).w(1).w(3).t("H2O").b(0);
    ZvtBytes page;
    page.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF);
    page.t(sc.s).w(0).w(0).w(0);
    auto scrap = Read(ZvtScrapHeader('W') + page.s);
    const ZvtCaption& s = *scrap->pages[0]->captions[0];
    ASSERT_EQ(s.styles.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.styles[i].startChar, i);
    EXPECT_EQ(s.styles[1].face, 32);
    EXPECT_EQ(s.lineHeight, 14);  // after 'H' as stored

    // A 'T' caption with the twenty-byte runs.
    ZvtBytes t;
    t.w(2).w(0).w(0).w(0).w(14).w(0).w(0).b(0);
    t.w(1).w(0).w(1).w(0).w(0).w(3).b(2).b(0).w(9).w(1).w(2).w(3);
    t.t("ab");
    auto doc2 = Read(ZvtFile('T', ZvtFilePage('T', {}, {}, t.s)));
    const ZvtCaption& c2 = *doc2->pages[0]->captions[0];
    EXPECT_EQ(c2.lineHeight, 280);
    ASSERT_EQ(c2.styles.size(), 1u);
    EXPECT_EQ(c2.styles[0].startChar, 1);
    EXPECT_EQ(c2.styles[0].face, 2);
    EXPECT_EQ(c2.styles[0].size, 180);
    EXPECT_EQ(c2.styles[0].color, 3);
}

TEST(ZvtReader, OldCaptionsBeforeStyledText)
{
    // Version 'D': old bounds, font, face, justification and size (points); control bytes in
    // the text become runs.
    ZvtBytes c;
    c.w(4).w(100).w(10).w(200).w(50).w(3).b(0).b(1).b(12);
    c.t("a\x04"
        "bc");
    auto doc = Read(ZvtFile('D', ZvtFilePage('D', {}, {}, c.s)));
    const ZvtCaption& cap = *doc->pages[0]->captions[0];
    EXPECT_EQ(cap.text, "abc");
    EXPECT_EQ(cap.x, 30);  // centred between left and right
    EXPECT_EQ(cap.y, 260);  // size 240 × 2 / 3 + top
    ASSERT_EQ(cap.styles.size(), 2u);
    EXPECT_EQ(cap.styles[1].startChar, 1);
    EXPECT_EQ(cap.styles[1].face, 1);

    // A label caption of that layout keeps its control bytes for the label repair.
    ZvtBytes l;
    l.w(0xFFFF).w(0).w(0).w(0).w(0).w(3).b(0).b(0).b(12);
    auto labelled = Read(ZvtFile('D',
                                 ZvtFilePage('D',
                                             {{0, 0, 7,
                                               "N\x04"
                                               "Cl"}},
                                             {}, l.s)));
    const ZvtCaption& label = *labelled->pages[0]->captions[0];
    EXPECT_EQ(label.text, "NCl");
    ASSERT_EQ(label.styles.size(), 2u);
    EXPECT_EQ(label.styles[1].face, 96 | 1);
    EXPECT_EQ(label.justification, 0);
}

TEST(ZvtReader, ArrowsOfOldVersions)
{
    ZvtBytes arrow;
    arrow.b(0x33).b(2).w(100).w(100).w(100).w(100);
    auto doc = Read(ZvtFile('@', ZvtFilePage('@', {}, {}, "", 1, arrow.s)));
    const ZvtArrow& a = *doc->pages[0]->arrows[0];
    EXPECT_EQ(a.type, 2);
    EXPECT_EQ(a.y1, 80);
    EXPECT_EQ(a.x1, 80);
    EXPECT_EQ(a.y2, 320);
    EXPECT_EQ(a.x2, 80);

    // Before '7' types from 6 are one lower; up to 'V' types 61 and 74 swap their points.
    ZvtBytes swap;
    swap.b(0).b(62).w(1).w(2).w(3).w(4);
    auto doc2 = Read(ZvtFile('6', ZvtFilePage('6', {}, {}, "", 1, swap.s)));
    const ZvtArrow& b = *doc2->pages[0]->arrows[0];
    EXPECT_EQ(b.type, 61);
    EXPECT_EQ(b.y1, 2);  // 3 × 0.8 after the swap
    EXPECT_EQ(b.x1, 3);
}

TEST(ZvtReader, PicturesAndTheirEmbeddedData)
{
    auto picture = [](const std::string& ops) {
        std::string data(40, '\0');
        data += ops;
        ZvtBytes p;
        p.w(static_cast<int>(data.size() >> 16)).w(static_cast<int>(data.size() & 0xFFFF));
        p.w(0).w(1).w(2).w(3).w(4).zeros(4).t(data);
        return p.s;
    };
    auto chunk = [](int marker, const std::string& payload) {
        ZvtBytes c;
        c.w(0xA1).w(100).w(static_cast<int>(payload.size() + 6)).t("ZVTD").w(marker).t(payload);
        return c.s;
    };
    const std::string page = ZvtFilePage('a', {}, {});
    struct Row {
        std::string ops;
        std::string embedded;
    };
    const Row rows[] = {
        {chunk(0x8000, "STRI") + chunk(0x8001, "more") + ZvtBytes().w(0xFF).s, "STRImore"},
        {ZvtBytes().w(1).zeros(10).w(7).zeros(4).w(0x30).zeros(8).s + chunk(0x8000, "ab") +
             ZvtBytes().w(0xA1).w(498).w(2).zeros(2).w(0xFF).s,
         "ab"},
        {chunk(0x8000, "ab"), "ab"},  // data ends before the end opcode
        {chunk(0x8000, "ab") + ZvtBytes().w(0x99).s, ""},  // an unknown opcode
        {chunk(0x8001, "ab"), ""},  // continuation without a start
        {chunk(0x8000, "ab") + chunk(0x8000, "cd"), ""},
        {ZvtBytes().w(0xA1).w(100).w(4).t("ZVTD").w(0x8000).s, ""},  // size below 6
        {ZvtBytes().w(0xA1).w(100).w(8).t("XXXX").w(0x8000).s, ""},
        {ZvtBytes().w(0xA1).w(7).s, ""},
    };
    for (const Row& row : rows) {
        auto doc = Read(ZvtFile('a', page, picture(row.ops)));
        ASSERT_EQ(doc->pages[0]->pictures.size(), 1u);
        EXPECT_EQ(doc->pages[0]->pictures[0]->embedded, row.embedded) << ToHex(row.ops);
        EXPECT_EQ(doc->pages[0]->pictures[0]->groupNum, 0);
        EXPECT_EQ(doc->pages[0]->pictures[0]->right, 4);
    }

    // From 'P' only FF FF FF FF ends the list: FF FF 00 00 is a picture of 0xFFFF0000 bytes,
    // which runs out of data without being allocated.
    ZvtBytes notEnd;
    notEnd.w(0xFFFF).w(0).w(0).zeros(8).zeros(4);
    EXPECT_EQ(ErrorOf(ZvtFile('a', page, notEnd.s)), kEnd);
}

TEST(ZvtReader, ColourRunsAndDrawingOrder)
{
    ZvtBytes body;
    body.t("Va").w(0).w(0);  // no grid, group limit
    body.w(3).w(0).w(0).w(0).w(10).w(0).w(20);
    body.b(1).b(1).b(1).w(0).w(0).w(0).w(0);
    body.b(1).t("C").b(1).t("N").b(1).t("O");
    body.w(0).w(0).w(0).w(0).w(0).w(0);  // bonds, topology, cut-outs, arrows, curves, captions end
    body.w(1).w(1).w(5).w(2).w(9).w(0xFFFF);  // atoms: 0 → 3 (raised), 1 → 5, 2 → 9
    body.w(3).b(0).b(0).w(1).b(0).b(0).w(0).b(1).b(0).w(9);  // drawing order
    auto doc = Read(body.s + ZvtFileTail('a'));
    const ZvtPage& p = *doc->pages[0];
    EXPECT_EQ(p.atoms[0]->colorIndex, 3);
    EXPECT_EQ(p.atoms[1]->colorIndex, 5);
    EXPECT_EQ(p.atoms[2]->colorIndex, 9);
    EXPECT_EQ(p.atoms[1]->z, 0);
    EXPECT_EQ(p.atoms[0]->z, 1);
    EXPECT_EQ(p.atoms[2]->z, 0);  // the bond entry names no bond

    // An end beyond the list is clamped; an end before the start colours nothing and the next
    // run starts there.
    ZvtBytes clamp;
    clamp.t("Va").w(0).w(0);
    clamp.w(2).w(0).w(0).w(0).w(10).b(1).b(1).w(0).w(0).w(0).b(1).t("C").b(1).t("N");
    clamp.w(0).w(0).w(0).w(0).w(0).w(0);
    clamp.w(6).w(1).w(7).w(0).w(8).w(40).w(9).w(0xFFFF);
    clamp.w(0);
    auto clamped = Read(clamp.s + ZvtFileTail('a'));
    EXPECT_EQ(clamped->pages[0]->atoms[0]->colorIndex, 8);
    EXPECT_EQ(clamped->pages[0]->atoms[1]->colorIndex, 8);
}

TEST(ZvtReader, ClipboardPageRecords)
{
    ZvtBytes p;
    p.w(0).w(3).w(1).w(2).w(3).w(4).w(0).w(7).t("abc").b(0);  // picture: 3 bytes, pad
    p.w(0xFFFF);
    p.w(61).w(0).w(1).w(2).w(3).w(4).w(0).w(2).w(0xFFFF);  // arrow, then its colour runs
    p.w(5).w(0xFFFF);
    p.w(2).w(0).w(0).w(1).w(10).w(20).w(30).w(40).w(0xFFFF);  // curve of two points
    p.w(4).w(0xFFFF);
    p.w(10).w(20).w(0).w(0).w(30).w(40).w(0).w(0).w(0xFFFF);  // two atoms
    p.w(1).w(0).b(0xFE).b(0).b(2).b(0).b(0).b(0).b(0).b(0).b(0).b(2 * 4 + 1);  // query of atom 1
    p.w(9).w(0).b(0).b(0).b(0).b(0).b(0).b(0).b(0).b(0).b(0).b(0);  // index outside: dropped
    p.w(0xFFFF);
    p.w(4).w(0xFFFF);
    p.w(0).w(1).b(2).b(8).b(1).b(2).w(4).w(0xFFFF);  // bond with attachments and Z
    p.w(0).b(1).b(2).w(0xFFFF);  // topology
    p.w(3).w(0xFFFF);
    p.w(0).w(0).w(0).w(7).w(0xFFFF);  // cut-outs: the second names no bond
    p.w(1).b(9).b(2).t("OH").w(8).b(8).b(1).t("X").b(0).w(0xFFFF);  // labels
    p.w(0);
    p.w(1).w(3).b(5).t("Arial").w(0).w(0);  // fonts, colours
    auto doc = Read(ZvtScrapHeader('J') + p.s);
    const ZvtPage& page = *doc->pages[0];
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_EQ(page.pictures[0]->embedded, "abc");
    EXPECT_EQ(page.pictures[0]->z, 7);
    ASSERT_EQ(page.arrows.size(), 1u);
    EXPECT_EQ(page.arrows[0]->type, 61);
    EXPECT_EQ(page.arrows[0]->y1, 1);
    EXPECT_EQ(page.arrows[0]->colorIndex, 5);
    EXPECT_EQ(page.arrows[0]->z, 2);
    ASSERT_EQ(page.splines.size(), 1u);
    EXPECT_EQ(page.splines[0]->flags, 1);
    EXPECT_EQ(page.splines[0]->points, (std::vector<ZvtPoint>{{20, 10}, {40, 30}}));
    ASSERT_EQ(page.atoms.size(), 2u);
    EXPECT_EQ(page.atoms[1]->charge, 0xFE);
    EXPECT_EQ(page.atoms[1]->implicitHydrogens, 2);
    EXPECT_EQ(page.atoms[1]->freeSites, 2);
    EXPECT_EQ(page.atoms[1]->abnormalValence, 1);
    EXPECT_EQ(page.atoms[0]->colorIndex, 4);
    ASSERT_EQ(page.bonds.size(), 1u);
    EXPECT_EQ(page.bonds[0]->beginAttach, 1);
    EXPECT_EQ(page.bonds[0]->endAttach, 2);
    EXPECT_EQ(page.bonds[0]->z, 4);
    EXPECT_EQ(page.bonds[0]->topology, 1);
    EXPECT_EQ(page.bonds[0]->rxnParticipation, 2);
    EXPECT_EQ(page.bonds[0]->colorIndex, 3);
    EXPECT_EQ(page.cutOuts.size(), 1u);
    EXPECT_EQ(page.atoms[1]->code, 9);
    EXPECT_EQ(page.atoms[1]->label, "OH");
    ASSERT_TRUE(page.atoms[1]->labelCaption);
    EXPECT_EQ(page.atoms[1]->labelCaption->text, "OH");
    EXPECT_EQ(doc->fonts.at(3), "Arial");
}

TEST(ZvtReader, ClipboardCaptionsAndColoursAsTheWriterStoresThem)
{
    // From 'G' the word after the head is the style block's length.
    ZvtBytes c;
    c.w(3).w(22).w(2);
    c.w(0).w(3).b(0).b(0).w(12).w(3);
    c.w(1).w(3).b(32).b(32).w(12).w(4);
    c.w(50).w(60).w(0xFF).w(0).w(2).w(0).w(0).w(14);
    c.w(0).w(0).w(0).w(0).w(0);
    c.t("H2O").b(0);
    ZvtBytes page;
    page.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF);
    page.t(c.s).w(0);
    page.w(0);
    page.w(2).w(0xFFFF).w(0).w(0).w(0x1234).w(0x5678).w(0x9ABC);  // colours
    std::string header = ZvtScrapHeader('H');
    // Background colour red.
    header.replace(header.size() - 12, 6, ZvtBytes().w(0xFFFF).w(0).w(0).s);
    auto doc = Read(header + page.s);
    const ZvtCaption& cap = *doc->pages[0]->captions[0];
    EXPECT_EQ(cap.text, "H2O");
    EXPECT_EQ(cap.justification, -1);
    EXPECT_EQ(cap.z, 2);
    EXPECT_EQ(cap.lineHeight, 280);  // up to 'H' in points
    ASSERT_EQ(cap.styles.size(), 2u);
    EXPECT_EQ(cap.styles[1].size, 240);
    EXPECT_EQ(cap.styles[1].color, 4);
    EXPECT_EQ(cap.lineStarts, std::vector<std::uint16_t>{3});

    ASSERT_EQ(doc->colors.size(), 5u);
    EXPECT_EQ(doc->colors[2], (ZVXColor{0xFFFF, 0, 0}));
    EXPECT_EQ(doc->colors[3], (ZVXColor{0xFFFF, 0, 0}));
    EXPECT_EQ(doc->colors[4], (ZVXColor{0x1234 - 0x1234 % 257, 0x5678 - 0x5678 % 257, 0x9ABC - 0x9ABC % 257}));

    // Before 'H' the stored colours follow black, white and white.
    std::string e = ZvtScrapHeader('E');
    ZvtBytes pe;
    pe.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0);
    pe.w(1).w(0x0101).w(0).w(0);
    auto old = Read(e + pe.s);
    ASSERT_EQ(old->colors.size(), 4u);
    EXPECT_EQ(old->colors[2], (ZVXColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(old->colors[3], (ZVXColor{0x0101, 0, 0}));
}

TEST(ZvtReader, MalformedInput)
{
    struct Row {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Row rows[] = {
        {"missing atom", ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, "C"}}, {{0, 1, 1, 1}})),
         "A bond was attached to a nonexistant atom."},
        {"negative atom", ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, "C"}, {0, 1, 1, "C"}}, {{-1, 1, 2, 0}})),
         "A bond was attached to a nonexistant atom."},
        {"style 0", ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, ""}, {0, 1, 1, ""}}, {{0, 1, 1, 0}})),
         "An unexpected bond type was found in this .zvt file."},
        {"style 18", ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, ""}, {0, 1, 1, ""}}, {{0, 1, 1, 18}})),
         "An unexpected bond type was found in this .zvt file."},
        {"order 5 style 20", ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, ""}, {0, 1, 1, ""}}, {{0, 1, 5, 20}})),
         "An unexpected bond type was found in this .zvt file."},
        {"empty", "", kEnd},
        {"signature only", "Va", kEnd},
        {"huge picture", ZvtFile('a', ZvtFilePage('a', {}, {}), ZvtBytes().w(0xFFFF).w(0xFFFE).zeros(12).s), kEnd},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ErrorOf(row.bytes), row.message) << row.what;

    // A negative head that names no atom reads no text; a label at the end of a label of an old
    // file with code 3 copies nothing (see the control-code test).
    ZvtBytes cap;
    cap.w(0xFFF0).w(0).w(0).w(0).w(0).w(0).w(0).b(0).w(0).w(0).w(0).w(0).w(0).w(0);
    auto doc = Read(ZvtFile('a', ZvtFilePage('a', {}, {}, cap.s)));
    ASSERT_EQ(doc->pages[0]->captions.size(), 1u);
    EXPECT_EQ(doc->pages[0]->captions[0]->text, "");
    EXPECT_EQ(doc->pages[0]->captions[0]->atom, nullptr);
}

TEST(ZvtReader, EveryTruncationFailsCleanly)
{
    ZvtBytes cap;
    cap.w(2).w(0).w(0).w(0).w(0).w(0).w(0).b(0).w(0).w(0).w(5).w(5).w(1).w(2).w(1).w(0).w(3).b(1).b(0).w(200).w(3).t(
        "ab");
    ZvtBytes arrow;
    arrow.b(1).w(1).w(2).w(3).w(4).w(0);
    const std::string file =
        ZvtFile('a', ZvtFilePage('a', {{0, 0, 1, "C"}, {0, 100, 7, "OH"}}, {{0, 1, 2, 8}}, cap.s, 1, arrow.s));
    ASSERT_EQ(ErrorOf(file), "");
    for (std::size_t n = 0; n < file.size(); ++n)
        ASSERT_EQ(ErrorOf(file.substr(0, n)), kEnd) << n;

    const std::string scrap = ZvtScrapHeader('I') + EmptyScrapPage();
    ASSERT_EQ(ErrorOf(scrap), "");
    for (std::size_t n = 0; n < scrap.size(); ++n)
        ASSERT_EQ(ErrorOf(scrap.substr(0, n)), kEnd) << n;
}

}  // namespace
