/*
 * Reads a ZVT document from a byte stream into pages of atoms, bonds, arrows, splines, captions
 * and pictures. The constructor takes the signature, which selects either the paged file form or
 * the one-page clipboard form, and then one long parse runs to the end of that form. Nearly every
 * step is gated by the version character, and there is no way back in the stream, so a field read
 * too much, too little or out of order shifts everything behind it. Atoms must be read before
 * bonds, labels and captions, which refer to them by index. Fonts arrive after the captions that
 * use them, so those references are settled in a last pass. Data that ends early or cannot be used
 * raises ffBinaryError.
 */
#include "ffZvt.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <utility>

#include "ffUtils.h"

namespace {

const char kNotZvt[] = "That does not appear to be a .zvt file.";
const char kEndOfFile[] = "Unexpected end of file.";
const char kMissingAtom[] = "A bond was attached to a nonexistant atom.";
const char kBadBondType[] = "An unexpected bond type was found in this .zvt file.";

// The font number that stands for the Symbol font of old inline font switches.
constexpr int kZvtSymbolFont = 12345;

// Declared lengths are not trusted: long blocks are read in pieces of this size, so that a huge
// length fails at the end of the data instead of being allocated up front.
constexpr std::size_t kChunk = 1 << 16;

// GetINT16 delivers words as 0 to 65535, and this turns them into signed values: 0xFFFF becomes -1
// and 0x8000 becomes -32768. End marks such as 0xFFFF are therefore compared before the
// conversion.
short S16(int word) { return static_cast<short>(static_cast<std::uint16_t>(word)); }

// Lowered to a multiple of 257, as stored colours are kept.
std::uint16_t ColorComponent(int value) { return static_cast<std::uint16_t>(value - value % 257); }

// Old versions stored lengths in a unit 1.25 times larger.
short OldScale(int value) { return static_cast<short>(static_cast<int>(value * 0.8)); }

// Returns exactly count bytes or throws; it does not hand back a short string. A count of 0 gives
// an empty string without touching the stream.
std::string ReadBytes(std::istream& in, std::uint64_t count)
{
    std::string bytes;
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, kChunk));
        const std::size_t old = bytes.size();
        bytes.resize(old + piece);
        in.read(bytes.data() + old, static_cast<std::streamsize>(piece));
        // A read at the end of the data may deliver part of a piece, so the number of bytes
        // obtained is compared instead of relying on the stream state.
        if (static_cast<std::size_t>(in.gcount()) != piece)
            throw ffBinaryError(kEndOfFile);
        count -= piece;
    }
    return bytes;
}

// Passes over exactly count bytes, in the same pieces and with the same error as ReadBytes, so
// that a block cut short is noticed here and not at some later field.
void Skip(std::istream& in, std::uint64_t count)
{
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, kChunk));
        in.ignore(static_cast<std::streamsize>(piece));
        if (static_cast<std::size_t>(in.gcount()) != piece)
            throw ffBinaryError(kEndOfFile);
        count -= piece;
    }
}

// Tests the raw word before any sign conversion. Some lists end at whatever word has this bit set,
// while others end at 0xFFFF alone.
bool TopBit(int word) { return (word & 0x8000) != 0; }

// Every caption of the document that is or may be a label: those the atoms hold, then the page's
// caption list.
template <typename Fn>
void ForEachCaption(const std::vector<std::unique_ptr<ZvtPage>>& pages, Fn fn)
{
    // A label that StartCaption has moved to the page's list no longer has a labelCaption on its
    // atom, so a label is not visited twice.
    for (const auto& page : pages) {
        for (const auto& atom : page->atoms)
            if (atom->labelCaption)
                fn(*atom->labelCaption);
        for (const auto& caption : page->captions)
            fn(*caption);
    }
}

// The caption's line starts as later versions keep them: never empty, never ending in 0.
void FixLineStarts(ZvtCaption& caption)
{
    // The text must be in place before this call, as its length is the value filled in. With nine
    // characters of text, an empty list becomes {9} and {4, 0} becomes {4, 9}.
    const auto length = static_cast<std::uint16_t>(caption.text.size());
    if (caption.lineStarts.empty())
        caption.lineStarts.push_back(length);
    else if (caption.lineStarts.back() == 0)
        caption.lineStarts.back() = length;
}

// The runs whose first character lies inside the text.
void DropRunsOutside(ZvtCaption& caption, std::size_t length)
{
    // Needs the final text length. An empty text leaves no run at all, since even a start of 0 is
    // not below 0.
    std::erase_if(caption.styles,
                  [length](const ZVXStyle& run) { return run.startChar == 0xFFFF || run.startChar >= length; });
}

}  // namespace

// ------------------------------------------------------------------------------- basics

ZvtDoc::~ZvtDoc() = default;

// Sets the values that remain when a version does not store a field. A file before 'C', for
// example, keeps the bond length of 600, and one before 'F' keeps the chain angle of 120. It must
// run before parsing, because the readers overwrite just the fields their version has.
void ZvtDoc::Init()
{
    static constexpr std::array<unsigned char, kPrintRecordSize> kPrintRecord = {
        0xFF, 0xFF, 0x00, 0x00, 0x02, 0xD0, 0x02, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x1C, 0x80, 0x15, 0x90, 0xFE, 0xC8,
        0xFE, 0xD4, 0x1D, 0xB8, 0x16, 0xBC, 0x03, 0x67, 0x05, 0x28, 0x03, 0xFC, 0x00, 0x02, 0x00, 0x00, 0x02, 0xD0,
        0x02, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x1C, 0x80, 0x15, 0x90, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x27, 0x0F, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x19, 0x01, 0x90,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    std::fill(std::begin(bounds), std::end(bounds), 0);
    paneHeight = 0;
    rows = 1;
    columns = 1;
    paneWidth = 0;
    paneExtentHeight = 0;
    printRecord = kPrintRecord;
    std::fill(std::begin(printMargins), std::end(printMargins), 0);
    bondLength = 600;
    boldWidth = 80;
    // ParseFile falls back on this font number, and on the one for captions, when the number it
    // reads is missing from the font table.
    labelFont = 3;
    labelFace = kZvtFace_Formula;
    labelSize = 200;
    chainAngle = 120;
    captionFont = 3;
    captionFace = 0;
    captionSize = 240;
    lineWidth = 20;
    bondSpacing = 12;
    marginWidth = 40;
    fractionalWidths = 0;
    windowZoomed = 0;
    hashSpacing = 54;
    windowPosition[0] = windowPosition[1] = 0;
    windowSize[0] = windowSize[1] = 0;
    viewScale = 20;
    spareScale = 20;
    spareSetting = 5;
    captionJustification = 0;
    // Words are taken high byte first until ParseScrap finds evidence of the other order in its
    // header.
    littleEndian = false;
}

bool ZvtDoc::ValidSignature() const
{
    // The clipboard form has four characters, "STR" and a version character that is not checked
    // here.
    if (signature.size() == 4)
        return signature.compare(0, 3, "STR") == 0;
    // The file form has two characters, 'V' and the version. The range goes by character code, so
    // it includes the marks between '9' and 'A' and between 'Z' and 'a'. That is why the readers
    // can write "before 'A'" as v <= '@' and "before 'a'" as v <= '`'.
    if (signature.size() == 2 && signature[0] == 'V') {
        const auto v = static_cast<unsigned char>(signature[1]);
        return v >= '1' && v <= 'a' && v != 'R' && v != 'S';
    }
    return false;
}

// Gives 0 to 255 and throws at the end of the data, so callers need no end test of their own.
// Loops that wait for an end mark rely on this to stop when the mark is absent.
int ZvtDoc::GetByte(std::istream& in)
{
    const auto c = in.get();
    if (c == std::char_traits<char>::eof())
        throw ffBinaryError(kEndOfFile);
    return c & 0xFF;
}

int ZvtDoc::GetINT16(std::istream& in)
{
    // The two bytes are fetched in separate statements because the order of two calls inside one
    // expression is not fixed. The bytes 0x02 0x58 give 600 in the usual order and 22530 when
    // littleEndian is set.
    const int a = GetByte(in);
    const int b = GetByte(in);
    return littleEndian ? b * 256 + a : a * 256 + b;
}

// Reads two bytes first and takes two more just for the beginnings that need them, since a file
// signature ends after two and its data follows at once.
ZvtDoc::ZvtDoc(std::istream& in)
{
    Init();
    signature += static_cast<char>(GetByte(in));
    signature += static_cast<char>(GetByte(in));
    if (signature == "DT") {
        signature += static_cast<char>(GetByte(in));
        signature += static_cast<char>(GetByte(in));
        // This is a wrapper in front of the real signature: two bytes are passed over and the next
        // four replace what was gathered. Other data beginning with "DT" keeps its four characters
        // and fails the check below.
        if (signature == "DTVZ") {
            Skip(in, 2);
            signature.clear();
            for (int i = 0; i < 4; ++i)
                signature += static_cast<char>(GetByte(in));
        }
    } else if (signature == "ST") {
        signature += static_cast<char>(GetByte(in));
        signature += static_cast<char>(GetByte(in));
    } else if (signature[0] != 'V' && signature[1] == 'R') {
        // A second letter 'R' suggests a clipboard signature stored backwards, with the version
        // character in front. A first letter 'V' is excluded, since it marks the two-character
        // file form.
        signature += static_cast<char>(GetByte(in));
        signature += static_cast<char>(GetByte(in));
    }
    // Turns a signature such as "CRTS" into "STRC". This does not set littleEndian; ParseScrap
    // decides the byte order from the header values.
    if (signature.size() == 4 && signature.compare(1, 3, "RTS") == 0)
        std::reverse(signature.begin(), signature.end());
    if (!ValidSignature())
        throw ffBinaryError(kNotZvt);
    if (signature[0] == 'V')
        ParseFile(in);
    else
        ParseScrap(in);
}

// ------------------------------------------------------------------------------- whole forms

void ZvtDoc::ParseFile(std::istream& in)
{
    const unsigned char v = Version();
    if (v >= 'R') {
        paneHeight = S16(GetINT16(in));
        // The page grid is stored just when the height is positive. Otherwise rows and columns
        // keep their 1 from Init, and ReadPages reads a single page.
        if (paneHeight > 0) {
            rows = S16(GetINT16(in));
            columns = S16(GetINT16(in));
            paneWidth = S16(GetINT16(in));
            paneExtentHeight = S16(GetINT16(in));
        }
    }
    // Fonts and pictures follow all the pages in the stream. Whatever the pages say about them has
    // to be kept until then: font numbers in the style runs, picture order in m_pictureOrders.
    ReadPages(in);
    if (v >= 'J')
        ReadFonts(in);
    if (v >= '4') {
        // ReadBytes returns the full record size or throws, so the copy exactly fills the array.
        const std::string record = ReadBytes(in, kPrintRecordSize);
        std::copy(record.begin(), record.end(), printRecord.begin());
    }
    // Four bytes are passed over in versions up to '3' and again from '6' to '@'. Versions '4' and
    // '5', and those from 'A' on, do not have them.
    if (v <= '3' || (v >= '6' && v <= '@'))
        Skip(in, 4);
    if (v >= 'O')
        for (short& side : printMargins)
            side = S16(GetINT16(in));
    // The pictures come as one list for each page, in page order. ReadPictures also gives them the
    // z values that ReadPages noted for the same page.
    if (v >= 'B')
        for (const auto& page : pages)
            ReadPictures(in, page.get());
    if (v >= 'R')
        ReadColors(in);
    if (v >= 'C')
        bondLength = S16(GetINT16(in));
    boldWidth = S16(GetINT16(in));
    // The font number is held back in a local variable until it can be compared with the table, so
    // that a number without a font does not replace the default.
    const int readLabelFont = S16(GetINT16(in));
    labelFace = GetByte(in) | kZvtFace_Formula;
    labelSize = S16(GetINT16(in));
    if (v >= 'F')
        chainAngle = GetINT16(in);
    const int readCaptionFont = S16(GetINT16(in));
    captionFace = GetByte(in);
    captionSize = S16(GetINT16(in));
    if (v >= '2')
        lineWidth = S16(GetINT16(in));
    if (v >= 'H') {
        bondSpacing = S16(GetINT16(in));
        marginWidth = S16(GetINT16(in));
        fractionalWidths = GetByte(in);
    }
    if (v >= 'X')
        windowZoomed = GetByte(in);
    if (v >= 'Q')
        hashSpacing = S16(GetINT16(in));
    if (v >= 'I') {
        // The position is stored with index 1 first, the size with index 0 first. Making the two
        // alike would exchange the window's coordinates.
        windowPosition[1] = S16(GetINT16(in));
        windowPosition[0] = S16(GetINT16(in));
        windowSize[0] = S16(GetINT16(in));
        windowSize[1] = S16(GetINT16(in));
    }
    if (v >= 'X') {
        spareScale = S16(GetINT16(in));
        viewScale = S16(GetINT16(in));
    }

    // A number is taken over if the font table holds it; otherwise the default 3 from Init stays.
    if (fonts.count(readLabelFont))
        labelFont = readLabelFont;
    if (fonts.count(readCaptionFont))
        captionFont = readCaptionFont;
    // Before version 'a' sizes were stored in a unit 20 times larger, so a stored 10 becomes 200.
    if (v < 'a') {
        labelSize *= 20;
        captionSize *= 20;
    }
    // The same range of versions is used for atom positions in ReadAtomsFromFile, so that widths
    // and positions end up in one unit. A width of 25 becomes 20.
    const bool oldUnits = v >= '3' && v <= '@';
    if (oldUnits) {
        lineWidth = OldScale(lineWidth);
        boldWidth = OldScale(boldWidth);
    }
    // The repairs follow the scaling, because OldScale cuts off fractions and can itself produce a
    // 0: a width of 1 becomes 0 and then 20.
    if (lineWidth == 0)
        lineWidth = 20;
    // Derived from the line width, so that width must already be scaled and repaired. A line width
    // of 20 gives 80, the same as the default in Init.
    if (boldWidth == 0)
        boldWidth = 4 * lineWidth;
    // Versions before 'Q' store no hash spacing, so it follows from the final line width: 20 gives
    // 54.
    if (v < 'Q')
        hashSpacing = static_cast<int>(lineWidth * 2.7);

    // Style runs may name only fonts of the table, which comes after the pages.
    ForEachCaption(pages, [this](ZvtCaption& caption) {
        // 0xFFFF marks a run without a font. The number is made signed for the lookup because
        // ReadFonts uses signed keys: 0xFFF0 is looked up as -16. Runs that RewriteOldCaption set
        // to the Symbol font survive, since it enters that font in the table itself.
        for (ZVXStyle& run : caption.styles)
            if (run.font != 0xFFFF && !fonts.count(S16(run.font)))
                run.font = 0xFFFF;
    });
    // Label repair comes last, when the document's sizes, widths and font references are settled.
    // ForEachCaption would not do here, because it also visits free captions; from the page's list
    // just those tied to an atom are wanted.
    if (v <= 'V') {
        for (const auto& page : pages) {
            for (const auto& atom : page->atoms)
                if (atom->labelCaption)
                    FixOneLabel(this, atom->labelCaption.get());
            for (const auto& caption : page->captions)
                if (caption->atom)
                    FixOneLabel(this, caption.get());
        }
    }
}

void ZvtDoc::ParseScrap(std::istream& in)
{
    const unsigned char v = Version();
    // The header is collected as raw words first, because its last word decides how the bytes of
    // all ten are to be read.
    int header[10] = {};
    for (int i = 0; i < 4; ++i)
        header[i] = GetINT16(in);
    if (v >= '3') {
        for (int i = 4; i < 10; ++i)
            header[i] = GetINT16(in);
        // The tenth word is the bond spacing, and it also reveals the byte order. A spacing of 12
        // stored low byte first reads as 0x0C00, which is 3072 and so at least 101. All ten words
        // are then swapped back, and GetINT16 uses the other order from here on. Versions before
        // '3' have no such word and stay with the high byte first.
        if (header[9] >= 101) {
            for (int& word : header)
                word = ((word & 0xFF) << 8) | ((word >> 8) & 0xFF);
            littleEndian = true;
        }
    }
    // Must come after the byte order is settled, as these four words may just have been swapped.
    for (int i = 0; i < 4; ++i)
        bounds[i] = S16(header[i]);
    if (v >= '3') {
        labelFont = S16(header[4]);
        labelSize = S16(header[5]);
        captionFont = S16(header[6]);
        captionSize = S16(header[7]);
        chainAngle = header[8];
        bondSpacing = S16(header[9]);
        // Sizes up to version 'H' are in the unit 20 times larger, as in files before 'a'.
        if (v <= 'H') {
            labelSize *= 20;
            captionSize *= 20;
        }
        marginWidth = S16(GetINT16(in));
        bondLength = S16(GetINT16(in));
        boldWidth = S16(GetINT16(in));
        lineWidth = S16(GetINT16(in));
        spareSetting = S16(GetINT16(in));
        captionJustification = GetByte(in);
        fractionalWidths = GetByte(in);
        labelFace = GetByte(in) | kZvtFace_Formula;
        captionFace = GetByte(in);
        if (v >= 'C')
            hashSpacing = S16(GetINT16(in));
        else
            hashSpacing = static_cast<int>(lineWidth * 2.7);
        if (v >= 'H') {
            // Two fixed colours take indexes 0 and 1, so the two from the header land at 2 and 3.
            // ReadColors depends on this layout when it cuts the list back to three entries.
            colors.push_back({0, 0, 0});
            colors.push_back({0xFFFF, 0xFFFF, 0xFFFF});
            for (int i = 0; i < 2; ++i) {
                ZVXColor color;
                color.red = ColorComponent(GetINT16(in));
                color.green = ColorComponent(GetINT16(in));
                color.blue = ColorComponent(GetINT16(in));
                colors.push_back(color);
            }
        }
    }

    // The clipboard form has no page count: one page is made, and the readers below all fill it.
    pages.push_back(std::make_unique<ZvtPage>());
    ZvtPage* page = pages.back().get();
    ReadPictures(in, page);
    ReadArrowsFromScrap(in, page);
    if (v >= '5')
        ReadSplinesFromScrap(in, page);
    // Atoms come first because bonds are checked against their number. Cut-outs then need the
    // bonds, circles take positions from atoms, and labels are written onto atoms.
    ReadAtomsFromScrap(in, page);
    ReadBondsFromScrap(in, page);
    ReadCutOutsFromScrap(in, page);
    if (v <= '3')
        ReadCirclesFromScrap(in, page);
    // Labels must be in place before the captions, since a caption that names an atom copies its
    // text from that atom's label.
    ReadLabelsFromScrap(in, page);
    ReadCaptionsFromScrap(in, page);
    if (v >= 'F')
        ReadFonts(in);
    if (v >= 'E')
        ReadColors(in);

    // The font table has followed the captions, so the fonts named in style runs can be checked no
    // earlier than this.
    ForEachCaption(pages, [this](ZvtCaption& caption) {
        for (ZVXStyle& run : caption.styles)
            if (run.font != 0xFFFF && !fonts.count(S16(run.font)))
                run.font = 0xFFFF;
    });
}

// Each entry is a number, a length byte and the name. A count of zero or less reads nothing, and a
// number that occurs twice keeps the later name.
void ZvtDoc::ReadFonts(std::istream& in)
{
    const int count = S16(GetINT16(in));
    for (int i = 0; i < count; ++i) {
        const int number = S16(GetINT16(in));
        const int length = GetByte(in);
        std::string name = ReadBytes(in, static_cast<std::uint64_t>(length));
        // Clipboard data stays on even offsets. The length byte plus an even name, such as 1 + 4,
        // is odd and takes one more byte, while 1 + 5 needs none.
        if (IsScrap() && length % 2 == 0)
            GetByte(in);
        fonts[number] = std::move(name);
    }
}

void ZvtDoc::ReadColors(std::istream& in)
{
    const int count = S16(GetINT16(in));
    // Without stored colours the list stays as it is, so the four colours ParseScrap took from a
    // header of version 'H' or later are kept.
    if (count <= 0)
        return;
    if (IsScrap() && Version() >= 'H' && colors.size() >= 3) {
        // The writer numbers the stored colours from index 3, after the background colour of
        // the header; the foreground colour travels again as the first stored colour.
        colors.resize(3);
    } else {
        // In a file the stored colours start at index 2, behind these two. A clipboard gets a
        // third entry and starts at 3. Object colours are indexes into this list, so the number of
        // entries in front must not change.
        colors.push_back({0, 0, 0});
        colors.push_back({0xFFFF, 0xFFFF, 0xFFFF});
        if (IsScrap())
            colors.push_back({0xFFFF, 0xFFFF, 0xFFFF});
    }
    for (int i = 0; i < count; ++i) {
        ZVXColor color;
        // A value of 1000 becomes 771, which is 3 times 257.
        color.red = ColorComponent(GetINT16(in));
        color.green = ColorComponent(GetINT16(in));
        color.blue = ColorComponent(GetINT16(in));
        colors.push_back(color);
    }
}

// ------------------------------------------------------------------------------- file pages

void ZvtDoc::ReadPages(std::istream& in)
{
    const unsigned char v = Version();
    long long count = 1;
    // Without a grid there is one page. A grid with rows or columns below 1 gives no page at all,
    // and the parse goes on with the data behind the pages.
    if (paneHeight > 0)
        count = (rows < 1 || columns < 1) ? 0 : static_cast<long long>(rows) * columns;
    for (long long p = 0; p < count; ++p) {
        pages.push_back(std::make_unique<ZvtPage>());
        ZvtPage* page = pages.back().get();
        // Must be read before the page's objects, because LimitGroup compares their group numbers
        // with it.
        if (v >= 'a')
            page->groupLimit = S16(GetINT16(in));
        ReadAtomsFromFile(in, page);
        ReadBondsFromFile(in, page);
        if (v <= 'J')
            ReadCirclesFromFile(in, page);

        // Atom codes can be settled only when all bonds are known, as the code depends on whether
        // a bond reaches the atom.
        std::vector<bool> bonded(page->atoms.size(), false);
        for (const auto& bond : page->bonds) {
            // The order test also protects the indexes: CheckBond leaves the atom numbers of a
            // bond of order 0 unchecked, so they must not be used here.
            if (bond->order > 0) {
                bonded[static_cast<std::size_t>(bond->atom1)] = true;
                bonded[static_cast<std::size_t>(bond->atom2)] = true;
            }
        }
        for (std::size_t i = 0; i < page->atoms.size(); ++i) {
            ZvtAtom& atom = *page->atoms[i];
            // An atom with a bond cannot stay invisible, and one with neither bond nor label
            // becomes invisible.
            if (bonded[i] && atom.code == kZvtCode_Invisible)
                atom.code = kZvtCode_Left;
            else if (!bonded[i] && atom.label.empty())
                atom.code = kZvtCode_Invisible;
        }

        ReadCutOutsFromFile(in, page);
        if (v >= '5')
            ReadArrowsFromFile(in, page);
        if (v >= 'L')
            ReadSplinesFromFile(in, page);
        ReadCaptionsFromFile(in, page);
        if (v >= 'T')
            ReadObjectColors(in, page);
        // The page ends with its drawing order, back references of kind and index. The place in
        // this list becomes the object's z, so the objects themselves must have been read.
        if (v >= 'W') {
            const int n = S16(GetINT16(in));
            // The pictures are not read yet, so their z values are stored under the page, and
            // ReadPictures hands them out later.
            std::vector<short>& pictureOrders = m_pictureOrders[page];
            for (int i = 0; i < n; ++i) {
                const int kind = GetByte(in);
                GetByte(in);
                const int index = S16(GetINT16(in));
                const short z = S16(i);
                // An index outside the list is ignored. The entry still uses up its place, so
                // later objects keep the z of their stored position.
                auto set = [&](auto& list) {
                    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
                        list[static_cast<std::size_t>(index)]->z = z;
                };
                switch (kind) {
                case 0:
                    set(page->atoms);
                    break;
                case 1:
                    set(page->bonds);
                    break;
                case 3:
                    set(page->arrows);
                    break;
                case 4:
                    set(page->splines);
                    break;
                case 5:
                    set(page->captions);
                    break;
                case 6:
                    // The index is not used for pictures: their z values are handed out in the
                    // order in which they occur here.
                    pictureOrders.push_back(z);
                    break;
                default:
                    break;
                }
            }
        }
    }
}

namespace {

// A group number above the page's group limit names no group (version 'a' on).
short LimitGroup(short group, const ZvtPage* page, unsigned char version)
{
    // With a limit of 3, group 3 is kept and group 5 becomes 0. Earlier versions store no limit,
    // and their numbers pass unchanged.
    return (version >= 'a' && group > page->groupLimit) ? 0 : group;
}

// Needs both label and code already set. It either gives the atom a caption of its own or corrects
// its code.
void ApplyLabel(ZvtAtom& atom)
{
    if (!atom.label.empty()) {
        atom.labelCaption = std::make_unique<ZvtCaption>();
        atom.labelCaption->text = atom.label;
        // A plain pointer back to the atom. It stays valid when the page's list grows, because the
        // list holds pointers and the atoms themselves do not move.
        atom.labelCaption->atom = &atom;
    } else if (atom.code != kZvtCode_Invisible && atom.code != kZvtCode_HDot && atom.code != kZvtCode_HDash &&
               atom.code != kZvtCode_Unchanged) {
        // Without a label, the four codes tested above keep their meaning and the others are
        // replaced.
        atom.code = kZvtCode_Plain;
    }
}

}  // namespace

// The file stores atoms by property and not one by one: all positions, all codes, all group
// numbers, a table of extra properties, then all labels. Hence one loop for each, with the order
// fixed by the stream.
void ZvtDoc::ReadAtomsFromFile(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    // A negative count is treated as 0, which also makes n equal to the number of atoms for the
    // index test below.
    const int n = std::max(0, static_cast<int>(S16(GetINT16(in))));
    const bool oldUnits = v >= '3' && v <= '@';
    for (int i = 0; i < n; ++i) {
        auto atom = std::make_unique<ZvtAtom>();
        // Points are stored with y first. A scaled coordinate of 300 becomes 240.
        atom->y = S16(GetINT16(in));
        atom->x = S16(GetINT16(in));
        if (oldUnits) {
            atom->x = OldScale(atom->x);
            atom->y = OldScale(atom->y);
        }
        page->atoms.push_back(std::move(atom));
    }
    for (auto& atom : page->atoms)
        atom->code = static_cast<std::uint8_t>(v >= 'D' ? GetByte(in) : GetINT16(in) & 0xFF);
    if (v >= 'K')
        for (auto& atom : page->atoms)
            atom->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
    if (v >= 'Z') {
        const int m = S16(GetINT16(in));
        for (int i = 0; i < m; ++i) {
            // The whole entry goes into a temporary atom first, so that an entry with an unusable
            // index still takes its bytes from the stream. Fields missing before version 'a' keep
            // the defaults of a new atom.
            ZvtAtom entry;
            const int index = S16(GetINT16(in));
            entry.spareQuery = S16(GetINT16(in));
            entry.charge = static_cast<std::uint8_t>(GetByte(in));
            entry.radical = static_cast<std::uint8_t>(GetByte(in));
            entry.implicitHydrogens = static_cast<std::uint8_t>(GetByte(in));
            entry.unsaturation = static_cast<std::uint8_t>(GetByte(in));
            entry.spare = static_cast<std::uint8_t>(GetByte(in));
            entry.rxnChange = static_cast<std::uint8_t>(GetByte(in));
            entry.substituents = static_cast<std::uint8_t>(GetByte(in));
            entry.ringBondCount = static_cast<std::uint8_t>(GetByte(in));
            entry.rxnStereo = static_cast<std::uint8_t>(GetByte(in));
            if (v >= 'a') {
                entry.freeSites = static_cast<std::uint8_t>(GetByte(in));
                entry.abnormalValence = static_cast<std::uint8_t>(GetByte(in));
            }
            if (index < 0 || index >= n)
                continue;
            ZvtAtom& atom = *page->atoms[static_cast<std::size_t>(index)];
            atom.spareQuery = entry.spareQuery;
            atom.charge = entry.charge;
            atom.radical = entry.radical;
            atom.implicitHydrogens = entry.implicitHydrogens;
            atom.unsaturation = entry.unsaturation;
            atom.spare = entry.spare;
            atom.rxnChange = entry.rxnChange;
            atom.substituents = entry.substituents;
            atom.ringBondCount = entry.ringBondCount;
            atom.rxnStereo = entry.rxnStereo;
            atom.freeSites = entry.freeSites;
            atom.abnormalValence = entry.abnormalValence;
        }
    }
    // A length byte of 0 gives an empty label. The codes were read in an earlier loop, as
    // ApplyLabel needs them.
    for (auto& atom : page->atoms) {
        atom->label = ReadBytes(in, static_cast<std::uint64_t>(GetByte(in)));
        ApplyLabel(*atom);
    }
}

namespace {

// The checks and repairs every bond gets once read.
void CheckBond(ZvtBond& bond, std::size_t atomCount, bool fileForm, unsigned char version)
{
    // The bond is neutralised and not removed: property tables, cut-outs and colour runs name
    // bonds by their place in the list.
    if (bond.style == kZvtBondStyle_None) {
        bond.order = 0;
        return;
    }
    // Bonds of order 0 leave before the atom numbers are tested, so code that follows those
    // numbers must look at the order first, as ReadPages does.
    if (bond.order == 0)
        return;
    // The signs are tested before the casts, since a negative number would turn into a huge
    // unsigned one.
    if (bond.atom1 < 0 || bond.atom2 < 0 || static_cast<std::size_t>(bond.atom1) >= atomCount ||
        static_cast<std::size_t>(bond.atom2) >= atomCount)
        throw ffBinaryError(kMissingAtom);
    // Old files numbered this single-bond style differently; clipboard data is left alone. The
    // test comes before the next one, so a bond whose order is lowered to 1 there keeps its style
    // 9.
    if (fileForm && version <= '6' && bond.order == 1 && bond.style == 9)
        bond.style = 12;
    // Higher orders become single bonds before the style is tested, so their style too must lie
    // between 1 and 17.
    if (bond.order >= 4)
        bond.order = 1;
    if (bond.order == 1 && (bond.style < 1 || bond.style > 17))
        throw ffBinaryError(kBadBondType);
    // Double bonds of versions up to '8' with either of the two flags move up by 7; without them
    // the style stays. This applies to both forms.
    if (version <= '8' && bond.order == 2 && (bond.style & (kZvtDouble_Left | kZvtDouble_Center)))
        bond.style = static_cast<std::uint8_t>(bond.style + 7);
}

}  // namespace

void ZvtDoc::ReadBondsFromFile(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    const int n = S16(GetINT16(in));
    for (int i = 0; i < n; ++i) {
        auto bond = std::make_unique<ZvtBond>();
        bond->atom1 = S16(GetINT16(in));
        bond->atom2 = S16(GetINT16(in));
        bond->order = static_cast<std::uint8_t>(GetByte(in));
        bond->style = static_cast<std::uint8_t>(GetByte(in));
        // The atoms must already be on the page, as their number is the limit for both ends. Bonds
        // without that support end the whole parse with an error.
        CheckBond(*bond, page->atoms.size(), true, v);
        page->bonds.push_back(std::move(bond));
    }
    // A sparse table adds two properties to some of the bonds. Both bytes are taken before the
    // index is judged, to stay in step with the stream.
    if (v >= 'Z') {
        const int m = S16(GetINT16(in));
        for (int i = 0; i < m; ++i) {
            const int index = S16(GetINT16(in));
            const int topology = GetByte(in);
            const int participation = GetByte(in);
            if (index >= 0 && static_cast<std::size_t>(index) < page->bonds.size()) {
                page->bonds[static_cast<std::size_t>(index)]->topology = topology;
                page->bonds[static_cast<std::size_t>(index)]->rxnParticipation = participation;
            }
        }
    }
}

void ZvtDoc::ReadCirclesFromFile(std::istream& in, ZvtPage* page)
{
    const int n = S16(GetINT16(in));
    for (int i = 0; i < n; ++i) {
        const int index = S16(GetINT16(in));
        // A circle is stored as an atom index and a radius. Its centre is copied from the atom, so
        // it does not follow if the atom is moved later.
        auto circle = std::make_unique<ZvtCircle>();
        circle->radius = S16(GetINT16(in));
        if (index > 0 && static_cast<std::size_t>(index) < page->atoms.size()) {
            circle->x = page->atoms[static_cast<std::size_t>(index)]->x;
            circle->y = page->atoms[static_cast<std::size_t>(index)]->y;
        }
        page->circles.push_back(std::move(circle));
    }
}

namespace {

void AddCutOut(ZvtPage* page, int upper, int lower)
{
    const auto count = static_cast<int>(page->bonds.size());
    // A pair that names a bond outside the list is dropped silently, unlike a bond with a bad
    // atom, which stops the parse.
    if (upper < 0 || lower < 0 || upper >= count || lower >= count)
        return;
    ZvtBond& a = *page->bonds[static_cast<std::size_t>(upper)];
    ZvtBond& b = *page->bonds[static_cast<std::size_t>(lower)];
    // The upper bond must not lie below the lower one, so the z values are exchanged when needed:
    // 2 and 5 become 5 and 2. Equal values stay as they are.
    if (a.z < b.z)
        std::swap(a.z, b.z);
    auto cut = std::make_unique<ZvtCutOut>();
    cut->upper = static_cast<short>(upper);
    cut->lower = static_cast<short>(lower);
    page->cutOuts.push_back(std::move(cut));
}

}  // namespace

void ZvtDoc::ReadCutOutsFromFile(std::istream& in, ZvtPage* page)
{
    const int n = S16(GetINT16(in));
    for (int i = 0; i < n; ++i) {
        const int upper = S16(GetINT16(in));
        const int lower = S16(GetINT16(in));
        AddCutOut(page, upper, lower);
    }
}

void ZvtDoc::ReadArrowsFromFile(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    const int n = S16(GetINT16(in));
    for (int i = 0; i < n; ++i) {
        auto arrow = std::make_unique<ZvtArrow>();
        // Up to version 'C' the type takes two bytes, of which the second is used.
        if (v <= 'C')
            GetByte(in);
        arrow->type = GetByte(in);
        arrow->y1 = S16(GetINT16(in));
        arrow->x1 = S16(GetINT16(in));
        arrow->y2 = S16(GetINT16(in));
        arrow->x2 = S16(GetINT16(in));
        if (v >= 'K')
            arrow->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        // Types from 6 on move down by one, so 7 becomes 6. This comes before the test for 61 and
        // 74, which expects the later numbering.
        if (v < '7' && arrow->type >= 6)
            --arrow->type;
        // Up to version 'V' these two types had their ends stored the other way round.
        if (v <= 'V' && (arrow->type == 61 || arrow->type == 74)) {
            std::swap(arrow->x1, arrow->x2);
            std::swap(arrow->y1, arrow->y2);
        }
        if (v < 'A') {
            arrow->x1 = OldScale(arrow->x1);
            arrow->y1 = OldScale(arrow->y1);
            arrow->x2 = OldScale(arrow->x2);
            arrow->y2 = OldScale(arrow->y2);
        }
        // An arrow without length gets 240 units along y. The test follows the scaling, which can
        // bring two close ends together: 0 and 1 both become 0.
        if (arrow->x1 == arrow->x2 && arrow->y1 == arrow->y2)
            arrow->y2 = static_cast<short>(arrow->y1 + 240);
        page->arrows.push_back(std::move(arrow));
    }
}

void ZvtDoc::ReadSplinesFromFile(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    int count = GetINT16(in);
    // Words with the top bit set open blocks to be passed over, each with nine more bytes. The
    // first word without that bit is the spline count, which is therefore at most 32767.
    while (TopBit(count)) {
        Skip(in, 9);
        count = GetINT16(in);
    }
    for (int i = 0; i < count; ++i) {
        auto spline = std::make_unique<ZvtSpline>();
        const int k = S16(GetINT16(in));
        // Needs no version test: ReadPages calls this from 'L' on, and groups exist from 'K'.
        spline->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'O')
            spline->flags = static_cast<std::uint8_t>(GetByte(in));
        for (int p = 0; p < k; ++p) {
            ZvtPoint point;
            point.y = S16(GetINT16(in));
            point.x = S16(GetINT16(in));
            spline->points.push_back(point);
        }
        page->splines.push_back(std::move(spline));
    }
}

// ------------------------------------------------------------------------------- captions

namespace {

// The head of a caption record: a label caption when it names an atom of the page, else a free
// caption of that many text bytes (none for a negative head).
std::unique_ptr<ZvtCaption> StartCaption(ZvtPage* page, int head, std::size_t& textLength, bool& isLabel)
{
    auto caption = std::make_unique<ZvtCaption>();
    isLabel = false;
    textLength = head > 0 ? static_cast<std::size_t>(head) : 0;
    if (head < 0) {
        // The index is stored inverted so that atom 0 differs from the 0 that ends the list: a
        // head of -1 means atom 0 and -3 means atom 2.
        const int index = ~head;
        if (static_cast<std::size_t>(index) < page->atoms.size()) {
            ZvtAtom& atom = *page->atoms[static_cast<std::size_t>(index)];
            // The caption being read replaces the one ApplyLabel made for this atom, so the label
            // has a single caption, now owned by the page's list.
            atom.labelCaption.reset();
            caption->atom = &atom;
            caption->text = atom.label;
            // The text is already known from the atom, and the callers read no text bytes for a
            // label. With an index outside the page, the caption stays free and its text empty.
            textLength = atom.label.size();
            isLabel = true;
        }
    }
    return caption;
}

// Old captions carried their style changes as control bytes inside the text: they become style
// runs, and the text keeps the other bytes.
void RewriteOldCaption(ZvtDoc& doc, ZvtCaption& caption)
{
    const unsigned char v = doc.Version();
    std::string out;
    std::vector<ZVXStyle>& runs = caption.styles;
    // Index of the run that covers the end of the text written so far. An index is kept, and not a
    // reference, because the insertions below may move the runs.
    std::size_t current = 0;
    for (std::size_t i = 0; i < caption.text.size(); ++i) {
        auto c = static_cast<unsigned char>(caption.text[i]);
        // These high codes are mapped before the range test, which would otherwise drop them
        // without any effect.
        if (v <= 'C') {
            if (c == 232)
                c = 1;
            else if (c == 235)
                c = 2;
            else if (c == 234)
                c = 3;
        }
        if (c >= 13 && c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        if (runs.empty())
            continue;
        // Positions count the text written so far, not the source, since the control bytes
        // disappear from it.
        const auto at = static_cast<std::uint16_t>(out.size());
        // A switch splits the run at this point unless the run begins here already. In "AB", bold
        // switch, "CD" a second run starts at 2 and gets the bold bit; an italic switch directly
        // after it changes the same run.
        if (runs[current].startChar != at) {
            ZVXStyle copy = runs[current];
            copy.startChar = at;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(current) + 1, copy);
            ++current;
        }
        ZVXStyle& run = runs[current];
        switch (c) {
        case 1:
            // Super- and subscript cancel each other: a raise inside a subscript returns to the
            // base line, and a second raise is needed for a superscript. Code 2 mirrors this.
            if (run.face & kZvtFace_Subscript)
                run.face &= static_cast<std::uint16_t>(~kZvtFace_Subscript);
            else
                run.face |= kZvtFace_Superscript;
            break;
        case 2:
            if (run.face & kZvtFace_Superscript)
                run.face &= static_cast<std::uint16_t>(~kZvtFace_Superscript);
            else
                run.face |= kZvtFace_Subscript;
            break;
        case 3: {
            doc.fonts[kZvtSymbolFont] = "Symbol";
            // The Symbol font holds for a single character. The present style is copied before the
            // font changes, and the copy takes over one character later.
            ZVXStyle after = run;
            after.startChar = static_cast<std::uint16_t>(at + 1);
            run.font = kZvtSymbolFont;
            // The insertion may move the runs, so the reference named run must not be used after
            // this line.
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(current) + 1, after);
            ++current;
            break;
        }
        case 4:
            run.face ^= kZvtFace_Bold;
            break;
        case 5:
            run.face ^= kZvtFace_Italic;
            break;
        case 6:
            // One step is 20 because the caller has already multiplied the stored size by 20: 240
            // becomes 260.
            run.size = static_cast<std::uint16_t>(run.size + 20);
            break;
        case 7:
            run.size = static_cast<std::uint16_t>(run.size - 20);
            break;
        default:
            break;
        }
    }
    caption.text = std::move(out);
}

}  // namespace

void ZvtDoc::ReadCaptionsFromFile(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        // The list has no count; a head of 0 ends it.
        const int head = S16(GetINT16(in));
        if (head == 0)
            break;
        std::size_t textLength = 0;
        bool isLabel = false;
        std::unique_ptr<ZvtCaption> caption = StartCaption(page, head, textLength, isLabel);
        if (v >= 'K')
            caption->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'M')
            caption->rotation = S16(GetINT16(in));
        if (v >= 'R') {
            caption->wrapWidth = S16(GetINT16(in));
            caption->lineHeight = S16(GetINT16(in));
            // 0 and 1 are not scaled. A stored line height of 12 becomes 240.
            if (caption->lineHeight >= 2 && v <= '`')
                caption->lineHeight = static_cast<short>(caption->lineHeight * 20);
        }
        int oldFont = 0, oldFace = 0, oldSize = 0;
        // From 'E' on a caption has an anchor point and a list of style runs. Before that it had a
        // box and one style for the whole text, from which anchor and run are derived further
        // down.
        if (v >= 'E') {
            caption->y = S16(GetINT16(in));
            caption->x = S16(GetINT16(in));
            caption->justification = static_cast<signed char>(GetByte(in));
            if (v >= 'Y') {
                caption->top = S16(GetINT16(in));
                caption->left = S16(GetINT16(in));
                caption->bottom = S16(GetINT16(in));
                caption->right = S16(GetINT16(in));
                const int k = S16(GetINT16(in));
                for (int i = 0; i < k; ++i)
                    caption->lineStarts.push_back(static_cast<std::uint16_t>(GetINT16(in)));
            }
            const int s = S16(GetINT16(in));
            for (int i = 0; i < s; ++i) {
                ZVXStyle run;
                if (v >= 'V') {
                    run.startChar = static_cast<std::uint16_t>(GetINT16(in));
                    run.font = static_cast<std::uint16_t>(GetINT16(in));
                    run.face = static_cast<std::uint16_t>(GetByte(in));
                    GetByte(in);
                    int size = GetINT16(in);
                    // Before version 'a' both units can occur here, told apart by magnitude: 12
                    // becomes 240, while 240 is left alone.
                    if (size <= 199 && v < 'a')
                        size *= 20;
                    run.size = static_cast<std::uint16_t>(size);
                    run.color = static_cast<std::uint16_t>(std::max<int>(3, S16(GetINT16(in))));
                } else {
                    // The older style entry takes 20 bytes against 10 in the newer one. The words
                    // passed over here and below must add up to that, or the next entry is
                    // misread.
                    GetINT16(in);
                    run.startChar = static_cast<std::uint16_t>(GetINT16(in));
                    Skip(in, 4);
                    run.font = static_cast<std::uint16_t>(GetINT16(in));
                    run.face = static_cast<std::uint16_t>(GetByte(in));
                    GetByte(in);
                    run.size = static_cast<std::uint16_t>(GetINT16(in) * 20);
                    Skip(in, 6);
                }
                caption->styles.push_back(run);
            }
        } else {
            caption->top = S16(GetINT16(in));
            caption->left = S16(GetINT16(in));
            caption->bottom = S16(GetINT16(in));
            caption->right = S16(GetINT16(in));
            oldFont = S16(GetINT16(in));
            oldFace = GetByte(in);
            caption->justification = static_cast<signed char>(GetByte(in));
            oldSize = GetByte(in);
        }
        if (v >= 'Y') {
            // A box without positive width and height is cleared to zeros as a whole, so that no
            // half-usable box remains.
            if (caption->right <= caption->left || caption->bottom <= caption->top)
                caption->top = caption->left = caption->bottom = caption->right = 0;
        }
        // A label has no text in the stream; StartCaption has taken it from the atom.
        if (!isLabel)
            caption->text = ReadBytes(in, textLength);
        if (v >= 'Y')
            FixLineStarts(*caption);
        if (v < 'E') {
            ZVXStyle run;
            run.font = static_cast<std::uint16_t>(oldFont);
            run.face = static_cast<std::uint16_t>(oldFace);
            run.size = static_cast<std::uint16_t>(oldSize * 20);
            // An empty text counts as size 0, which puts the anchor at the top of the box, and it
            // gets no style run.
            const int size = caption->text.empty() ? 0 : run.size;
            if (!caption->text.empty())
                caption->styles.push_back(run);
            // The anchor lies two thirds of the text size below the top: size 240 in a box
            // starting at 100 gives 260.
            caption->y = static_cast<short>(static_cast<int>(size * 2.0 / 3.0 + caption->top));
            // Justification is kept as a signed char, so the right-hand case is -1 and appears as
            // 255 after the cast. It selects the right edge, the middle or the left edge of the
            // box as anchor.
            switch (static_cast<unsigned char>(caption->justification)) {
            case 255:
                caption->x = caption->right;
                break;
            case 1:
                caption->x = static_cast<short>((caption->left + caption->right) / 2);
                break;
            case 0:
                caption->x = caption->left;
                break;
            default:
                caption->x = 0;
                break;
            }
            // A label's control bytes are left to the label repair, which knows more of them.
            if (!isLabel)
                RewriteOldCaption(*this, *caption);
        }
        // Comes after the rewriting, which shortens the text. A switch at the very end of a
        // caption leaves a run that covers nothing, and it is removed here.
        DropRunsOutside(*caption, caption->text.size());
        page->captions.push_back(std::move(caption));
    }
}

// The fields are those of the file form, but the order differs: here the style runs precede the
// position. The two readers can therefore not share one sequence.
void ZvtDoc::ReadCaptionsFromScrap(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        const int head = S16(GetINT16(in));
        // Up to version 'C' a negative head also ends the list, so captions that name an atom
        // occur just in later versions.
        if (head == 0 || (v <= 'C' && head < 0))
            break;
        std::size_t textLength = 0;
        bool isLabel = false;
        std::unique_ptr<ZvtCaption> caption = StartCaption(page, head, textLength, isLabel);
        // The versions this program writes put the style block's byte length here.
        if (v >= 'G')
            GetINT16(in);
        const int s = S16(GetINT16(in));
        for (int i = 0; i < s; ++i) {
            ZVXStyle run;
            if (v >= 'B') {
                run.startChar = static_cast<std::uint16_t>(GetINT16(in));
                run.font = static_cast<std::uint16_t>(GetINT16(in));
                run.face = static_cast<std::uint16_t>(GetByte(in));
                GetByte(in);
                run.size = static_cast<std::uint16_t>(GetINT16(in) * 20);
                run.color = static_cast<std::uint16_t>(GetINT16(in));
            } else {
                GetINT16(in);
                run.startChar = static_cast<std::uint16_t>(GetINT16(in));
                Skip(in, 4);
                run.font = static_cast<std::uint16_t>(GetINT16(in));
                run.face = static_cast<std::uint16_t>(GetByte(in));
                GetByte(in);
                run.size = static_cast<std::uint16_t>(GetINT16(in) * 20);
                Skip(in, 6);
            }
            caption->styles.push_back(run);
        }
        caption->y = S16(GetINT16(in));
        caption->x = S16(GetINT16(in));
        // A word here, where the file form has a byte. The low byte is kept, so 0xFFFF still gives
        // -1.
        caption->justification = static_cast<signed char>(GetINT16(in) & 0xFF);
        if (v >= '4')
            caption->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'C')
            caption->z = S16(GetINT16(in));
        if (v >= '6')
            caption->rotation = S16(GetINT16(in));
        if (v >= '9')
            caption->wrapWidth = S16(GetINT16(in));
        if (v >= 'A') {
            caption->lineHeight = S16(GetINT16(in));
            if (v <= 'H' && caption->lineHeight > 1)
                caption->lineHeight = static_cast<short>(caption->lineHeight * 20);
        }
        if (v >= 'G') {
            caption->top = S16(GetINT16(in));
            caption->left = S16(GetINT16(in));
            caption->bottom = S16(GetINT16(in));
            caption->right = S16(GetINT16(in));
            const int k = S16(GetINT16(in));
            for (int i = 0; i < k; ++i)
                caption->lineStarts.push_back(static_cast<std::uint16_t>(GetINT16(in)));
        }
        // A free text of odd length is followed by one filler byte: 5 characters take 6 bytes.
        // Labels have neither text nor filler.
        if (!isLabel) {
            caption->text = ReadBytes(in, textLength);
            if (textLength % 2)
                GetByte(in);
        }
        // Must follow the text, whose length may be filled in as the last line start.
        if (v >= 'G')
            FixLineStarts(*caption);
        DropRunsOutside(*caption, caption->text.size());
        page->captions.push_back(std::move(caption));
    }
}

// ------------------------------------------------------------------------------- colour runs

namespace {

template <typename List>
void ReadColorRuns(ZvtDoc& doc, std::istream& in, List& list)
{
    // An empty list has no runs in the stream, not even an end mark, so nothing may be read for
    // it.
    if (list.empty())
        return;
    const std::size_t count = list.size();
    std::size_t start = 0;
    for (;;) {
        // Each run is a colour and an exclusive end, and the next run starts at that end. For five
        // objects the words 4, 2, 6, 0xFFFF give colour 4 to objects 0 and 1 and colour 6 to
        // objects 2 to 4. Colours below 3 are raised to 3.
        const int color = std::max<int>(3, S16(doc.GetINT16(in)));
        const int endWord = doc.GetINT16(in);
        // The end is limited to the list, so a stored end that is too large cannot reach past it.
        const std::size_t end = (endWord == 0xFFFF || static_cast<std::size_t>(endWord) > count)
            ? count
            : static_cast<std::size_t>(endWord);
        for (std::size_t i = start; i < end; ++i)
            list[i]->colorIndex = static_cast<short>(color);
        start = end;
        // Only the mark ends the loop. Reaching the last object does not, as the closing run still
        // has to be taken from the stream.
        if (endWord == 0xFFFF)
            break;
    }
}

}  // namespace

void ZvtDoc::ReadAtomColors(std::istream& in, ZvtPage* page) { ReadColorRuns(*this, in, page->atoms); }
void ZvtDoc::ReadBondColors(std::istream& in, ZvtPage* page) { ReadColorRuns(*this, in, page->bonds); }
void ZvtDoc::ReadArrowColors(std::istream& in, ZvtPage* page) { ReadColorRuns(*this, in, page->arrows); }
void ZvtDoc::ReadSplineColors(std::istream& in, ZvtPage* page) { ReadColorRuns(*this, in, page->splines); }

void ZvtDoc::ReadObjectColors(std::istream& in, ZvtPage* page)
{
    // In a file the four sets stand together behind the captions, so all four lists must be
    // complete. In the clipboard form each set follows its own list.
    ReadAtomColors(in, page);
    ReadBondColors(in, page);
    ReadArrowColors(in, page);
    ReadSplineColors(in, page);
}

// ------------------------------------------------------------------------------- clipboard page

void ZvtDoc::ReadArrowsFromScrap(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        // The type doubles as the end mark, so it is tested as a raw word before an arrow is made.
        const int type = GetINT16(in);
        if (type == 0xFFFF)
            break;
        auto arrow = std::make_unique<ZvtArrow>();
        arrow->type = type;
        GetINT16(in);
        arrow->y1 = S16(GetINT16(in));
        arrow->x1 = S16(GetINT16(in));
        arrow->y2 = S16(GetINT16(in));
        arrow->x2 = S16(GetINT16(in));
        if (v >= '4')
            arrow->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'C')
            arrow->z = S16(GetINT16(in));
        // The same exchange of ends as in old files, here up to version 'C'.
        if (v <= 'C' && (type == 61 || type == 74)) {
            std::swap(arrow->x1, arrow->x2);
            std::swap(arrow->y1, arrow->y2);
        }
        page->arrows.push_back(std::move(arrow));
    }
    if (v >= '9')
        ReadArrowColors(in, page);
}

void ZvtDoc::ReadSplinesFromScrap(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        // The point count opens each spline, and 0xFFFF in its place ends the list. A count of 0
        // gives a spline without points.
        const int count = GetINT16(in);
        if (count == 0xFFFF)
            break;
        auto spline = std::make_unique<ZvtSpline>();
        spline->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'C')
            spline->z = S16(GetINT16(in));
        if (v >= '8')
            spline->flags = static_cast<std::uint8_t>(GetINT16(in) & 0xFF);
        const int k = S16(count);
        for (int p = 0; p < k; ++p) {
            ZvtPoint point;
            point.y = S16(GetINT16(in));
            point.x = S16(GetINT16(in));
            spline->points.push_back(point);
        }
        std::vector<ZvtPoint>& pts = spline->points;
        if (v <= '6' && pts.size() >= 3) {
            // Mirrors b through a: with a at (100, 0) and b at (80, 10) the result is (120, -10).
            // Both extra points are calculated before the first is appended, because appending
            // changes the size used to find the last points.
            auto extend = [](ZvtPoint a, ZvtPoint b) { return ZvtPoint{S16(2 * a.x - b.x), S16(2 * a.y - b.y)}; };
            const ZvtPoint end = extend(pts[pts.size() - 1], pts[pts.size() - 2]);
            const ZvtPoint start = extend(pts[1], pts[2]);
            pts.push_back(end);
            pts.push_back(start);
        }
        page->splines.push_back(std::move(spline));
    }
    if (v >= '9')
        ReadSplineColors(in, page);
}

void ZvtDoc::ReadAtomsFromScrap(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        // The first word of an atom is its y or the end mark, so a y of -1 cannot be stored in
        // this form.
        const int y = GetINT16(in);
        if (y == 0xFFFF)
            break;
        auto atom = std::make_unique<ZvtAtom>();
        atom->y = S16(y);
        atom->x = S16(GetINT16(in));
        if (v >= '4')
            atom->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        if (v >= 'C')
            atom->z = S16(GetINT16(in));
        page->atoms.push_back(std::move(atom));
    }
    if (v >= 'I') {
        for (;;) {
            const int index = GetINT16(in);
            // The table ends at whatever word has the top bit set, which also guarantees that the
            // index is not negative.
            if (TopBit(index))
                break;
            ZvtAtom entry;
            entry.spareQuery = S16(GetINT16(in));
            entry.charge = static_cast<std::uint8_t>(GetByte(in));
            entry.radical = static_cast<std::uint8_t>(GetByte(in));
            entry.implicitHydrogens = static_cast<std::uint8_t>(GetByte(in));
            entry.unsaturation = static_cast<std::uint8_t>(GetByte(in));
            entry.spare = static_cast<std::uint8_t>(GetByte(in));
            entry.rxnChange = static_cast<std::uint8_t>(GetByte(in));
            entry.substituents = static_cast<std::uint8_t>(GetByte(in));
            entry.ringBondCount = static_cast<std::uint8_t>(GetByte(in));
            entry.rxnStereo = static_cast<std::uint8_t>(GetByte(in));
            const int last = GetByte(in);
            // Tested after the entry's last byte, so that an unmatched entry is passed over
            // completely.
            if (static_cast<std::size_t>(index) >= page->atoms.size())
                continue;
            ZvtAtom& atom = *page->atoms[static_cast<std::size_t>(index)];
            atom.spareQuery = entry.spareQuery;
            atom.charge = entry.charge;
            atom.radical = entry.radical;
            atom.implicitHydrogens = entry.implicitHydrogens;
            atom.unsaturation = entry.unsaturation;
            atom.spare = entry.spare;
            atom.rxnChange = entry.rxnChange;
            atom.substituents = entry.substituents;
            atom.ringBondCount = entry.ringBondCount;
            atom.rxnStereo = entry.rxnStereo;
            // One byte holds two properties here, where files keep two bytes: the low two bits and
            // the six above them. The value 13 gives 1 and 3.
            atom.abnormalValence = static_cast<std::uint8_t>(last & 3);
            atom.freeSites = static_cast<std::uint8_t>(last >> 2);
        }
    }
    // The colour runs follow directly and cover the atoms just read, whose number ReadColorRuns
    // needs.
    if (v >= '9')
        ReadAtomColors(in, page);
}

void ZvtDoc::ReadBondsFromScrap(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    for (;;) {
        const int first = GetINT16(in);
        if (first == 0xFFFF)
            break;
        auto bond = std::make_unique<ZvtBond>();
        bond->atom1 = S16(first);
        bond->atom2 = S16(GetINT16(in));
        bond->order = static_cast<std::uint8_t>(GetByte(in));
        bond->style = static_cast<std::uint8_t>(GetByte(in));
        if (v >= 'J') {
            bond->beginAttach = static_cast<std::uint8_t>(GetByte(in));
            bond->endAttach = static_cast<std::uint8_t>(GetByte(in));
        }
        if (v >= 'C')
            bond->z = S16(GetINT16(in));
        // The same checks as for files, but without the change of style 9, which belongs to the
        // file form.
        CheckBond(*bond, page->atoms.size(), false, v);
        page->bonds.push_back(std::move(bond));
    }
    if (v >= 'I') {
        for (;;) {
            const int index = GetINT16(in);
            if (TopBit(index))
                break;
            const int topology = GetByte(in);
            const int participation = GetByte(in);
            if (static_cast<std::size_t>(index) < page->bonds.size()) {
                page->bonds[static_cast<std::size_t>(index)]->topology = topology;
                page->bonds[static_cast<std::size_t>(index)]->rxnParticipation = participation;
            }
        }
    }
    if (v >= '9')
        ReadBondColors(in, page);
}

void ZvtDoc::ReadCutOutsFromScrap(std::istream& in, ZvtPage* page)
{
    for (;;) {
        const int upper = GetINT16(in);
        if (upper == 0xFFFF)
            break;
        const int lower = S16(GetINT16(in));
        // The first word is converted after the test for the end mark; other negative numbers are
        // then refused by AddCutOut.
        AddCutOut(page, S16(upper), lower);
    }
}

void ZvtDoc::ReadCirclesFromScrap(std::istream& in, ZvtPage* page)
{
    for (;;) {
        const int index = GetINT16(in);
        if (TopBit(index))
            break;
        auto circle = std::make_unique<ZvtCircle>();
        // The radius is read before the index is judged, since it is in the stream either way.
        circle->radius = S16(GetINT16(in));
        if (static_cast<std::size_t>(index) < page->atoms.size()) {
            circle->x = page->atoms[static_cast<std::size_t>(index)]->x;
            circle->y = page->atoms[static_cast<std::size_t>(index)]->y;
        }
        page->circles.push_back(std::move(circle));
    }
}

void ZvtDoc::ReadLabelsFromScrap(std::istream& in, ZvtPage* page)
{
    for (;;) {
        const int index = GetINT16(in);
        if (TopBit(index))
            break;
        const int code = GetByte(in);
        const int length = GetByte(in);
        std::string label = ReadBytes(in, static_cast<std::uint64_t>(length));
        // The code and the length byte make an even pair, so it is an odd label that needs a
        // filler byte, unlike the font names with their single length byte.
        if (length % 2)
            GetByte(in);
        if (static_cast<std::size_t>(index) >= page->atoms.size())
            continue;
        ZvtAtom& atom = *page->atoms[static_cast<std::size_t>(index)];
        atom.code = static_cast<std::uint8_t>(code);
        atom.label = std::move(label);
        // Called for the atoms named in this list alone; the others keep the code they were
        // created with.
        ApplyLabel(atom);
    }
}

// ------------------------------------------------------------------------------- pictures

namespace {

// Clipboard-form data that a picture of the file form carries in its comments; empty when the
// picture holds none or holds something else where the comments should be.
std::string ScanPicture(const std::string& data, bool littleEndian)
{
    // The walk starts at the first opcode, behind 40 bytes that are not examined.
    std::size_t pos = 2 + 8 + 30;
    std::string embedded;
    // Reports false at the end of the data and leaves the position alone, so pos does not pass the
    // data size. The subtraction for the available bytes further down depends on this.
    auto word = [&](int& value) {
        if (pos + 2 > data.size())
            return false;
        const int a = static_cast<unsigned char>(data[pos]);
        const int b = static_cast<unsigned char>(data[pos + 1]);
        value = littleEndian ? b * 256 + a : a * 256 + b;
        pos += 2;
        return true;
    };
    auto skip = [&](std::size_t n) {
        if (pos + n > data.size())
            return false;
        pos += n;
        return true;
    };
    // Walks opcode by opcode. Data that ends early returns what has been gathered so far, while
    // content that is not expected returns an empty string.
    for (;;) {
        int opcode = 0;
        if (!word(opcode))
            return embedded;
        switch (opcode) {
        case 0x0001:
            if (!skip(10))
                return embedded;
            break;
        case 0x0007:
            if (!skip(4))
                return embedded;
            break;
        case 0x0030:
            if (!skip(8))
                return embedded;
            break;
        case 0x00A1: {
            int kind = 0;
            if (!word(kind))
                return embedded;
            // This comment kind has its own length and is stepped over without ending the search.
            if (kind == 498) {
                int n = 0;
                if (!word(n) || !skip(static_cast<std::size_t>(n)))
                    return embedded;
                break;
            }
            if (kind != 100)
                return {};
            int size = 0;
            if (!word(size))
                return embedded;
            if (pos + 4 > data.size())
                return embedded;
            const std::string tag = data.substr(pos, 4);
            pos += 4;
            if (tag != "ZVTD" && tag != "DTVZ")
                return {};
            int marker = 0;
            if (!word(marker))
                return embedded;
            // The size includes the four-byte tag and the two-byte marker, so less than 6 is
            // refused. The first piece must have marker 0x8000 and later ones 0x8001; whether
            // anything has been gathered tells which is due.
            if (size < 6 || marker != (embedded.empty() ? 0x8000 : 0x8001))
                return {};
            const std::size_t n = static_cast<std::size_t>(size - 6);
            // A size of 106 announces 100 bytes of data. If fewer are left, those are kept and the
            // walk ends.
            const std::size_t available = std::min(n, data.size() - pos);
            embedded.append(data, pos, available);
            pos += available;
            if (available < n)
                return embedded;
            break;
        }
        case 0x00FF:
            return embedded;
        default:
            // The length of an unknown opcode's data is not known, so the walk cannot continue
            // behind it.
            return {};
        }
    }
}

}  // namespace

void ZvtDoc::ReadPictures(std::istream& in, ZvtPage* page)
{
    const unsigned char v = Version();
    const bool scrap = IsScrap();
    for (;;) {
        std::uint64_t length = 0;
        // The length has three layouts. In the clipboard form the first word can end the list, and
        // from '8' on a second word is the low half: 1 and 2 give 65538. Files from 'P' on end
        // with both words at 0xFFFF, earlier ones with a single such word.
        if (scrap) {
            const int high = GetINT16(in);
            if (high == 0xFFFF)
                break;
            length = static_cast<std::uint64_t>(high);
            if (v >= '8')
                length = length << 16 | static_cast<std::uint64_t>(GetINT16(in));
        } else if (v >= 'P') {
            const std::uint64_t high = static_cast<std::uint64_t>(GetINT16(in));
            length = high << 16 | static_cast<std::uint64_t>(GetINT16(in));
            if (length == 0xFFFFFFFFu)
                break;
        } else {
            length = static_cast<std::uint64_t>(GetINT16(in));
            if (length == 0xFFFF)
                break;
        }
        auto picture = std::make_unique<ZvtPicture>();
        // In a file the group number stands before the box; in the clipboard form it follows the
        // box.
        if (!scrap && v >= 'K')
            picture->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
        picture->top = S16(GetINT16(in));
        picture->left = S16(GetINT16(in));
        picture->bottom = S16(GetINT16(in));
        picture->right = S16(GetINT16(in));
        if (scrap) {
            if (v >= '4')
                picture->groupNum = LimitGroup(S16(GetINT16(in)), page, v);
            if (v >= 'C')
                picture->z = S16(GetINT16(in));
        } else if (v >= 'U') {
            Skip(in, 4);
        }
        picture->data = ReadBytes(in, length);
        if (scrap) {
            // Clipboard pictures are the embedded data themselves, while a file picture has to be
            // searched for it. An odd length is followed by a filler byte here.
            picture->embedded = picture->data;
            if (length % 2)
                GetByte(in);
        } else {
            picture->embedded = ScanPicture(picture->data, littleEndian);
        }
        page->pictures.push_back(std::move(picture));
    }
    // Looked up without creating an entry, as a page may have no saved order. Values are given out
    // by position up to the shorter of the two lists, and further pictures keep the z they have.
    auto saved = m_pictureOrders.find(page);
    if (saved != m_pictureOrders.end()) {
        const std::size_t n = std::min(saved->second.size(), page->pictures.size());
        for (std::size_t i = 0; i < n; ++i)
            page->pictures[i]->z = saved->second[i];
    }
}
