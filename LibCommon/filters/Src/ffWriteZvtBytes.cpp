// The bytes of the legacy Zvt forms this program writes: file versions 'Y' and 'a', clipboard
// versions 'G', 'H' and 'I'. Every word is written most significant byte first.

#include "ffWriteZvt.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

// Only the low 16 bits go out, high byte first: 0x1234 gives the bytes 12 34 and -2 gives FF FE.
// Signed coordinates and unsigned counts can thus share this one function.
void Word(std::ostream& out, int value)
{
    out.put(static_cast<char>((value >> 8) & 0xFF));
    out.put(static_cast<char>(value & 0xFF));
}

void Byte(std::ostream& out, int value) { out.put(static_cast<char>(value & 0xFF)); }

// Has the same bits as -1, so in a list closed by this word no record may begin with -1 or 0xFFFF.
constexpr int kListEnd = 0xFFFF;

// The arrow records a version can hold, with their types there; a record without a counterpart
// is left out, as neither 255 nor 0xFFFF would read back as itself.
std::vector<std::pair<const ZvtArrow*, int>> WrittenArrows(const ZvtPage* page, unsigned char version)
{
    // The order of the page is kept. Count, records, colour runs and order entries all refer to
    // positions in this reduced list, so they must be taken from here and not from page->arrows.
    std::vector<std::pair<const ZvtArrow*, int>> written;
    for (const auto& arrow : page->arrows) {
        // In version 'Y', for example, type 101 comes back as 46 and is kept, while type 98 comes
        // back as -1 and is dropped.
        const int type = TranslateArrowType(arrow->type, version);
        if (type >= 0)
            written.emplace_back(arrow.get(), type);
    }
    return written;
}

// Runs of equal colours: each run ends at the index of the first object of the next; the last
// run ends with 0xFFFF. Nothing for no objects.
void WriteColorRuns(std::ostream& out, const std::vector<short>& colors)
{
    // back() further down must not be called on an empty vector.
    if (colors.empty())
        return;
    // Colours 3, 3, 5 give the words 3, 2, 5, 0xFFFF: the run of 3 stops before index 2 and the
    // run of 5 reaches to the end.
    for (std::size_t i = 1; i < colors.size(); ++i) {
        if (colors[i] != colors[i - 1]) {
            Word(out, colors[i - 1]);
            Word(out, static_cast<int>(i));
        }
    }
    Word(out, colors.back());
    Word(out, kListEnd);
}

template <typename List>
std::vector<short> ColorsOf(const List& list)
{
    // One entry per record in list order, so that the indexes in the runs are the positions at
    // which the records were written.
    std::vector<short> colors;
    for (const auto& record : list)
        colors.push_back(record->colorIndex);
    return colors;
}

// Text lengths go into a 16-bit head whose negative values name atoms.
constexpr std::size_t kMaxCaptionText = 0x7FFF;

// A text of 0x8000 characters would set the sign bit of the head and read as an atom label; the
// cut keeps the head positive.
std::size_t TextLength(const ZvtCaption& caption) { return std::min(caption.text.size(), kMaxCaptionText); }

int AtomIndex(const ZvtPage* page, const ZvtAtom* atom)
{
    // Compares addresses, not contents, so the atom must be the very object the page holds.
    for (std::size_t i = 0; i < page->atoms.size(); ++i)
        if (page->atoms[i].get() == atom)
            return static_cast<int>(i);
    return -1;
}

// The head word of a caption record, or 0 for a caption that is not written (no text, or a
// label whose atom is not on the page).
int CaptionHead(const ZvtPage* page, const ZvtCaption& caption)
{
    if (caption.atom != nullptr) {
        const int index = AtomIndex(page, caption.atom);
        // The complement is negative for each index from 0 up: atom 0 gives -1 and atom 4 gives
        // -5. It is never 0, which would read as the end of the captions.
        return index < 0 ? 0 : ~index;
    }
    return static_cast<int>(TextLength(caption));
}

// Without stored starts the text counts as a single line whose only word is the text length: 12
// characters give 1, 12. Stored starts go out unchanged behind their count, and the length is then
// not used.
void WriteLineStarts(std::ostream& out, const ZvtCaption& caption, std::size_t length)
{
    if (caption.lineStarts.empty()) {
        Word(out, 1);
        Word(out, static_cast<int>(length));
        return;
    }
    Word(out, static_cast<int>(caption.lineStarts.size()));
    for (const std::uint16_t start : caption.lineStarts)
        Word(out, start);
}

// Writes 11 bytes: the spare word and nine single bytes, known to a reader by position alone. The
// callers put the index of the atom in front and add freeSites and abnormalValence, each in its
// own layout.
void WriteQueryBytes(std::ostream& out, const ZvtAtom& atom)
{
    Word(out, atom.spareQuery);
    for (const std::uint8_t b : {atom.charge, atom.radical, atom.implicitHydrogens, atom.unsaturation, atom.spare,
                                 atom.rxnChange, atom.substituents, atom.ringBondCount, atom.rxnStereo})
        Byte(out, b);
}

// Font number, length byte and name (at most 255 bytes); the clipboard form pads each entry
// to a whole word.
void WriteFontTable(std::ostream& out, const std::map<int, std::string>& fonts, bool padToWord)
{
    Word(out, static_cast<int>(fonts.size()));
    for (const auto& [number, name] : fonts) {
        const std::size_t length = std::min<std::size_t>(name.size(), 255);
        Word(out, number);
        Byte(out, static_cast<int>(length));
        out.write(name.data(), static_cast<std::streamsize>(length));
        // Length byte and name have an odd sum when the name is even: 1 + 4 = 5, and one zero byte
        // makes it 6. The length byte does not count the pad.
        if (padToWord && length % 2 == 0)
            Byte(out, 0);
    }
}

}  // namespace

// The high word goes first, so 0x00012345 becomes 00 01 23 45. Where long has 64 bits, the upper
// half is dropped.
void ZvtDoc::PutINT32(std::ostream& out, long value) const
{
    Word(out, static_cast<int>((value >> 16) & 0xFFFF));
    Word(out, static_cast<int>(value & 0xFFFF));
}

// An empty string means that nothing could be written. PutScrap relies on this check, as it takes
// pages.front() without a test of its own.
std::string ZvtDoc::str() const
{
    if (!ValidSignature() || pages.empty())
        return {};
    return IsScrap() ? PutScrap() : PutFile();
}

void ZvtDoc::WriteAtomColors(std::ostream& out, const ZvtPage* page) const
{
    WriteColorRuns(out, ColorsOf(page->atoms));
}

void ZvtDoc::WriteBondColors(std::ostream& out, const ZvtPage* page) const
{
    WriteColorRuns(out, ColorsOf(page->bonds));
}

void ZvtDoc::WriteArrowColors(std::ostream& out, const ZvtPage* page) const
{
    // Built from the same reduced list as the records: if the first of three arrows is left out,
    // index 1 in a run means the third arrow of the page.
    std::vector<short> colors;
    for (const auto& [arrow, type] : WrittenArrows(page, Version()))
        colors.push_back(arrow->colorIndex);
    WriteColorRuns(out, colors);
}

void ZvtDoc::WriteSplineColors(std::ostream& out, const ZvtPage* page) const
{
    WriteColorRuns(out, ColorsOf(page->splines));
}

// ------------------------------------------------------------------------------- file form

std::string ZvtDoc::PutFile() const
{
    const unsigned char v = Version();
    // From 'a' on, sizes go out unchanged. For 'Y' they are divided by 20 and the fraction is
    // lost: 250 gives 12.
    const bool asStored = v >= 'a';
    // The reader takes as many pages as the grid has panes, or one without a grid: a grid that
    // does not match the pages becomes one column of them, and without a grid only the first
    // page is written, so that no page is read as the rest of the file.
    int gridRows = rows;
    int gridColumns = columns;
    std::size_t count = 1;
    if (paneHeight > 0) {
        // The tests for at least 1 come first, as a negative number cast to size_t would become
        // huge. A grid of 2 by 2 with three pages does not match and is written as 3 rows and 1
        // column.
        const bool matches = gridRows >= 1 && gridColumns >= 1 &&
            static_cast<std::size_t>(gridRows) * static_cast<std::size_t>(gridColumns) == pages.size();
        if (!matches) {
            // Keeps the row count positive in a signed 16-bit word. Pages beyond that are left
            // out, as the page count follows from the grid.
            gridRows = static_cast<int>(std::min<std::size_t>(pages.size(), 0x7FFF));
            gridColumns = 1;
        }
        count = static_cast<std::size_t>(gridRows) * static_cast<std::size_t>(gridColumns);
    }
    count = std::min(count, pages.size());
    std::ostringstream out;
    out << signature;
    Word(out, paneHeight);
    // The grid and pane words exist only after a positive height, so this test must agree with the
    // one that chose the page count above.
    if (paneHeight > 0) {
        Word(out, gridRows);
        Word(out, gridColumns);
        Word(out, paneWidth);
        Word(out, paneExtentHeight);
    }
    for (std::size_t i = 0; i < count; ++i)
        WritePageToFile(out, pages[i].get());

    WriteFontTable(out, fonts, false);
    // No length goes in front, so a reader has to know the size of this block beforehand.
    out.write(reinterpret_cast<const char*>(printRecord.data()), static_cast<std::streamsize>(printRecord.size()));
    for (const short side : printMargins)
        Word(out, side);
    // Picture data is kept apart from the pages and follows in the same page order. Both page
    // loops must use the same count, since the order list of each page already refers to its
    // pictures.
    for (std::size_t i = 0; i < count; ++i)
        WritePicturesToFile(out, pages[i].get());

    // Entries 0 and 1 are not written: a table of 8 gives the count 6. Without this test the
    // unsigned subtraction would wrap for a table of fewer than two.
    if (colors.size() < 2) {
        Word(out, 0);
    } else {
        Word(out, static_cast<int>(colors.size() - 2));
        for (std::size_t i = 2; i < colors.size(); ++i) {
            Word(out, colors[i].red);
            Word(out, colors[i].green);
            Word(out, colors[i].blue);
        }
    }

    // From here on there are neither counts nor tags. A setting is known by its position alone, so
    // the sequence and the mix of words and bytes must stay as they are.
    Word(out, bondLength);
    Word(out, boldWidth);
    Word(out, labelFont);
    Byte(out, labelFace);
    Word(out, asStored ? labelSize : labelSize / 20);
    Word(out, chainAngle);
    Word(out, captionFont);
    Byte(out, captionFace);
    Word(out, asStored ? captionSize : captionSize / 20);
    Word(out, lineWidth);
    Word(out, bondSpacing);
    Word(out, marginWidth);
    Byte(out, fractionalWidths);
    Byte(out, windowZoomed);
    Word(out, hashSpacing);
    // The position goes out with element 1 first, the size with element 0 first.
    Word(out, windowPosition[1]);
    Word(out, windowPosition[0]);
    Word(out, windowSize[0]);
    Word(out, windowSize[1]);
    Word(out, spareScale);
    Word(out, viewScale);
    return out.str();
}

// Writes section by section. Later sections name atoms, bonds and other records by index, so each
// loop has to keep the order of the page's lists.
void ZvtDoc::WritePageToFile(std::ostream& out, const ZvtPage* page) const
{
    const unsigned char v = Version();
    const bool asStored = v >= 'a';
    if (v >= 'a')
        Word(out, page->groupLimit);

    // Atoms are stored by column: all positions, y before x, then all codes, then all group
    // numbers. They can be matched up only by position, so each of these loops must visit every
    // atom.
    Word(out, static_cast<int>(page->atoms.size()));
    for (const auto& atom : page->atoms) {
        Word(out, atom->y);
        Word(out, atom->x);
    }
    for (const auto& atom : page->atoms)
        Byte(out, atom->code > 15 ? static_cast<int>(kZvtCode_Plain) : atom->code);
    for (const auto& atom : page->atoms)
        Word(out, atom->groupNum);
    if (v >= 'a') {
        // The list holds only atoms with something to store, each named by its index. Count and
        // loop use the same test; if they differed, a reader would lose its place in the rest of
        // the page.
        Word(out, static_cast<int>(std::count_if(page->atoms.begin(), page->atoms.end(), [](const auto& atom) {
                 return atom->UsesProperties();
             })));
        for (std::size_t i = 0; i < page->atoms.size(); ++i) {
            const ZvtAtom& atom = *page->atoms[i];
            if (!atom.UsesProperties())
                continue;
            Word(out, static_cast<int>(i));
            WriteQueryBytes(out, atom);
            Byte(out, atom.freeSites);
            Byte(out, atom.abnormalValence);
        }
    }
    // Each atom gets a length byte, 0 for an empty label, and the label is not padded in this
    // form.
    for (const auto& atom : page->atoms) {
        const std::size_t length = std::min<std::size_t>(atom->label.size(), 255);
        Byte(out, static_cast<int>(length));
        out.write(atom->label.data(), static_cast<std::streamsize>(length));
    }

    Word(out, static_cast<int>(page->bonds.size()));
    for (const auto& bond : page->bonds) {
        Word(out, bond->atom1);
        Word(out, bond->atom2);
        Byte(out, bond->order);
        Byte(out, bond->style);
    }
    if (v >= 'a') {
        // Shared by the count and the loop so that the two cannot drift apart. A bond with both
        // values 0 gets no entry.
        auto tagged = [](const auto& bond) { return bond->topology != 0 || bond->rxnParticipation != 0; };
        Word(out, static_cast<int>(std::count_if(page->bonds.begin(), page->bonds.end(), tagged)));
        for (std::size_t i = 0; i < page->bonds.size(); ++i) {
            if (!tagged(page->bonds[i]))
                continue;
            Word(out, static_cast<int>(i));
            Byte(out, page->bonds[i]->topology);
            Byte(out, page->bonds[i]->rxnParticipation);
        }
    }

    Word(out, static_cast<int>(page->cutOuts.size()));
    for (const auto& cut : page->cutOuts) {
        Word(out, cut->upper);
        Word(out, cut->lower);
    }

    // Taken once for the count, the records and the order entries. WriteArrowColors builds the
    // list again with the same version and so gets the same arrows.
    const auto arrows = WrittenArrows(page, v);
    Word(out, static_cast<int>(arrows.size()));
    for (const auto& [arrow, type] : arrows) {
        Byte(out, type);
        Word(out, arrow->y1);
        Word(out, arrow->x1);
        Word(out, arrow->y2);
        Word(out, arrow->x2);
        Word(out, arrow->groupNum);
    }

    Word(out, static_cast<int>(page->splines.size()));
    for (const auto& spline : page->splines) {
        // The reader takes the count as signed.
        const std::size_t count = std::min<std::size_t>(spline->points.size(), 0x7FFF);
        Word(out, static_cast<int>(count));
        Word(out, spline->groupNum);
        Byte(out, spline->flags);
        for (std::size_t i = 0; i < count; ++i) {
            Word(out, spline->points[i].y);
            Word(out, spline->points[i].x);
        }
    }

    std::size_t captionCount = 0;
    for (const auto& caption : page->captions) {
        // A head of 0 would end the list for a reader, so the caption is skipped before anything
        // of it is written. captionCount then equals the number of captions a reader finds.
        const int head = CaptionHead(page, *caption);
        if (head == 0)
            continue;
        ++captionCount;
        // For an atom's label the text itself is not written and the head holds the atom index, so
        // the length serves only WriteLineStarts and needs no cut.
        const std::size_t length = caption->atom ? caption->text.size() : TextLength(*caption);
        Word(out, head);
        Word(out, caption->groupNum);
        Word(out, caption->rotation);
        Word(out, caption->wrapWidth);
        // A line height of 1 or less goes out unchanged in each version, as the division would
        // turn 1 into 0. In 'Y' a height of 240 becomes 12.
        Word(out, asStored || caption->lineHeight <= 1 ? caption->lineHeight : caption->lineHeight / 20);
        Word(out, caption->y);
        Word(out, caption->x);
        Byte(out, caption->justification);
        for (const short side : {caption->top, caption->left, caption->bottom, caption->right})
            Word(out, side);
        WriteLineStarts(out, *caption, length);
        Word(out, static_cast<int>(caption->styles.size()));
        for (const ZVXStyle& run : caption->styles) {
            Word(out, run.startChar);
            Word(out, run.font);
            Byte(out, run.face);
            Byte(out, 0);
            Word(out, asStored ? run.size : run.size / 20);
            Word(out, run.color);
        }
        if (caption->atom == nullptr)
            out.write(caption->text.data(), static_cast<std::streamsize>(length));
    }
    // Stands where the head of the next caption would be.
    Word(out, 0);

    WriteAtomColors(out, page);
    WriteBondColors(out, page);
    WriteArrowColors(out, page);
    WriteSplineColors(out, page);

    // Must equal the number of entries the order calls below write, hence the reduced arrow list
    // and captionCount. Two atoms and one bond give 3.
    const std::size_t total = page->atoms.size() + page->bonds.size() + arrows.size() + page->splines.size() +
        captionCount + page->pictures.size();
    Word(out, static_cast<int>(total));
    // An entry is the kind, a zero byte and an index that starts again at 0 for each kind. Entries
    // are grouped by kind; the z values that the clipboard form writes play no part here.
    auto order = [&out](int kind, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            Byte(out, kind);
            Byte(out, 0);
            Word(out, static_cast<int>(i));
        }
    };
    order(0, page->atoms.size());
    order(1, page->bonds.size());
    order(3, arrows.size());
    order(4, page->splines.size());
    order(5, captionCount);
    order(6, page->pictures.size());
}

void ZvtDoc::WritePicturesToFile(std::ostream& out, const ZvtPage* page) const
{
    for (const auto& picture : page->pictures) {
        PutINT32(out, static_cast<long>(picture->data.size()));
        Word(out, picture->groupNum);
        for (const short side : {picture->top, picture->left, picture->bottom, picture->right})
            Word(out, side);
        PutINT32(out, 0);
        out.write(picture->data.data(), static_cast<std::streamsize>(picture->data.size()));
    }
    // Written for a page without pictures too, so that each page's list has an end. A length can
    // never reach this value without being taken for it.
    PutINT32(out, 0xFFFFFFFFL);
}

// ------------------------------------------------------------------------------- clipboard form

std::string ZvtDoc::PutScrap() const
{
    const unsigned char v = Version();
    // Label size, caption size and line height go out unchanged from 'I' on. For 'G' and 'H' they
    // are divided by 20, so 200 becomes 10.
    const bool asStored = v >= 'I';
    std::ostringstream out;
    out << "ZVTD";
    Byte(out, 0);
    Byte(out, 0);
    out << signature;
    for (const short side : bounds)
        Word(out, side);
    // Readers take a bond spacing above 100 % as the mark of little-endian data.
    const int spacing = std::clamp(bondSpacing, 0, 100);
    // The sequence differs from the file form: here the bond length comes after chain angle,
    // spacing and margin width.
    for (const int word :
         {labelFont, asStored ? labelSize : labelSize / 20, captionFont, asStored ? captionSize : captionSize / 20,
          chainAngle, spacing, marginWidth, bondLength, boldWidth, lineWidth, spareSetting})
        Word(out, word);
    Byte(out, captionJustification);
    Byte(out, fractionalWidths);
    Byte(out, labelFace);
    Byte(out, captionFace);
    Word(out, hashSpacing);
    if (v >= 'H') {
        // Entries 2 and 3 are used only if both exist; otherwise white and black go out. The
        // colour table further down starts at entry 3, so entry 2 travels only in these words.
        const ZVXColor background = colors.size() >= 4 ? colors[2] : ZVXColor{0xFFFF, 0xFFFF, 0xFFFF};
        const ZVXColor foreground = colors.size() >= 4 ? colors[3] : ZVXColor{0, 0, 0};
        for (const ZVXColor& color : {background, foreground}) {
            Word(out, color.red);
            Word(out, color.green);
            Word(out, color.blue);
        }
    }

    WritePageToScrap(out, pages.front().get());

    WriteFontTable(out, fonts, true);
    // Leaves out entries 0 to 2, one more than the file form does: a table of 8 gives the count 5.
    // The test also keeps the unsigned subtraction from wrapping.
    if (colors.size() > 3) {
        Word(out, static_cast<int>(colors.size() - 3));
        for (std::size_t i = 3; i < colors.size(); ++i) {
            Word(out, colors[i].red);
            Word(out, colors[i].green);
            Word(out, colors[i].blue);
        }
    } else {
        Word(out, 0);
    }
    return out.str();
}

// The lists have no count in front but run to an end word, and the colour runs of a kind follow
// its own list. Stacking is carried by the z in the records, as there is no order list here.
void ZvtDoc::WritePageToScrap(std::ostream& out, const ZvtPage* page) const
{
    const unsigned char v = Version();
    const bool asStored = v >= 'I';

    for (const auto& picture : page->pictures) {
        PutINT32(out, static_cast<long>(picture->data.size()));
        for (const short side : {picture->top, picture->left, picture->bottom, picture->right})
            Word(out, side);
        Word(out, picture->groupNum);
        Word(out, picture->z);
        out.write(picture->data.data(), static_cast<std::streamsize>(picture->data.size()));
        // The length in front is that of the data alone: 5 bytes are announced as 5 but take up 6.
        if (picture->data.size() % 2)
            Byte(out, 0);
    }
    // Stands where the high word of the next picture's length would be. A length below 0xFFFF0000
    // cannot be mistaken for it.
    Word(out, kListEnd);

    // The type opens the record and cannot look like the end word, as WrittenArrows has dropped
    // the negative ones.
    for (const auto& [arrow, type] : WrittenArrows(page, v)) {
        Word(out, type);
        Word(out, 0);
        for (const short word : {arrow->y1, arrow->x1, arrow->y2, arrow->x2, arrow->groupNum, arrow->z})
            Word(out, word);
    }
    Word(out, kListEnd);
    WriteArrowColors(out, page);

    for (const auto& spline : page->splines) {
        // A count of 0xFFFF would read as the end of the list.
        const std::size_t count = std::min<std::size_t>(spline->points.size(), 0xFFFE);
        Word(out, static_cast<int>(count));
        Word(out, spline->groupNum);
        Word(out, spline->z);
        Word(out, spline->flags);
        for (std::size_t i = 0; i < count; ++i) {
            Word(out, spline->points[i].y);
            Word(out, spline->points[i].x);
        }
    }
    Word(out, kListEnd);
    WriteSplineColors(out, page);

    // A y of -1 would read as the end of the list and lose every atom after it: it moves by the
    // smallest step instead.
    for (const auto& atom : page->atoms)
        for (const short word : {atom->y == -1 ? static_cast<short>(-2) : atom->y, atom->x, atom->groupNum, atom->z})
            Word(out, word);
    Word(out, kListEnd);
    // Only 'I' has this list. Its entries name atoms by index, so it can only be understood after
    // the atoms themselves.
    if (v >= 'I') {
        for (std::size_t i = 0; i < page->atoms.size(); ++i) {
            const ZvtAtom& atom = *page->atoms[i];
            if (!atom.UsesProperties())
                continue;
            Word(out, static_cast<int>(i));
            WriteQueryBytes(out, atom);
            // One byte holds both values, abnormalValence in the two low bits and freeSites above:
            // 3 and 1 give 13. They can be told apart only while abnormalValence is 0 to 3 and
            // freeSites is at most 63.
            Byte(out, atom.freeSites * 4 + atom.abnormalValence);
        }
        Word(out, kListEnd);
    }
    WriteAtomColors(out, page);

    for (const auto& bond : page->bonds) {
        Word(out, bond->atom1);
        Word(out, bond->atom2);
        Byte(out, bond->order);
        Byte(out, bond->style);
        Word(out, bond->z);
    }
    Word(out, kListEnd);
    // Picks the same bonds as the file form, but the entries end with 0xFFFF instead of following
    // a count.
    if (v >= 'I') {
        for (std::size_t i = 0; i < page->bonds.size(); ++i) {
            const ZvtBond& bond = *page->bonds[i];
            if (bond.topology == 0 && bond.rxnParticipation == 0)
                continue;
            Word(out, static_cast<int>(i));
            Byte(out, bond.topology);
            Byte(out, bond.rxnParticipation);
        }
        Word(out, kListEnd);
    }
    WriteBondColors(out, page);

    for (const auto& cut : page->cutOuts) {
        Word(out, cut->upper);
        Word(out, cut->lower);
    }
    Word(out, kListEnd);

    // A labelled atom of code 1 is listed too: without an entry its label would be lost.
    for (std::size_t i = 0; i < page->atoms.size(); ++i) {
        const ZvtAtom& atom = *page->atoms[i];
        if (atom.code == kZvtCode_Plain && atom.label.empty())
            continue;
        const std::size_t length = std::min<std::size_t>(atom.label.size(), 255);
        Word(out, static_cast<int>(i));
        Byte(out, atom.code);
        Byte(out, static_cast<int>(length));
        out.write(atom.label.data(), static_cast<std::streamsize>(length));
        // Index, code and length take 4 bytes, so an odd label needs the pad. In the font table,
        // with its single length byte, it is the even name that does.
        if (length % 2)
            Byte(out, 0);
    }
    Word(out, kListEnd);

    for (const auto& caption : page->captions) {
        const int head = CaptionHead(page, *caption);
        if (head == 0)
            continue;
        const std::size_t length = caption->atom ? caption->text.size() : TextLength(*caption);
        Word(out, head);
        const auto runs = static_cast<int>(caption->styles.size());
        // Size in bytes of the style block that follows: 2 for the number of runs and 10 for each
        // run. Two runs give 22.
        Word(out, 10 * runs + 2);
        Word(out, runs);
        for (const ZVXStyle& run : caption->styles) {
            Word(out, run.startChar);
            Word(out, run.font);
            Byte(out, run.face);
            Byte(out, run.face);
            Word(out, run.size / 20);
            Word(out, run.color);
        }
        Word(out, caption->y);
        Word(out, caption->x);
        Word(out, caption->justification);
        for (const short word : {caption->groupNum, caption->z, caption->rotation, caption->wrapWidth})
            Word(out, word);
        Word(out, asStored || caption->lineHeight <= 1 ? caption->lineHeight : caption->lineHeight / 20);
        for (const short side : {caption->top, caption->left, caption->bottom, caption->right})
            Word(out, side);
        WriteLineStarts(out, *caption, length);
        // The record of an atom's label ends with the line starts. Free text is followed by its
        // characters and, if their number is odd, by a zero byte that the head does not count.
        if (caption->atom == nullptr) {
            out.write(caption->text.data(), static_cast<std::streamsize>(length));
            if (length % 2)
                Byte(out, 0);
        }
    }
    // Zero and not 0xFFFF ends this list, since 0xFFFF is the head of the label of atom 0.
    Word(out, 0);
}
