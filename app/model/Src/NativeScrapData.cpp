/*
 * Converts a drawing selection to and from four clipboard formats: binary exchange data, MDL
 * sketch, the legacy structure form and a molfile in count-prefixed lines. Each CopyFromDocument
 * fills the string its object holds and leaves it alone once there is data, and PasteInDocument
 * later reads that string into a page. The direct calls take or give a stream instead. The legacy
 * structure can also travel inside a picture: InsertInPicture cuts it into numbered comments and
 * RebuildFromData joins them again, so the pieces must come back in the order they were written.
 * Conversion goes through WriteZVX and ReadZVX, or through the file type service and PasteFrom,
 * with status 0 meaning success.
 */
#include "NativeScrapData.h"

#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ResourceStrings.h"
#include "SaveSpecifiedType.h"
#include "ZVXWriter.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXTextEOL.h"
#include "ffZvt.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

const char* const kZVXFlavourUTI = "org.tolvarine.zvx";

namespace {

constexpr const char* kClipboardName = "<clipboard>";
constexpr FinderFileType kTypeZVTS = FileTypeCode("ZVTS");
constexpr FinderFileType kTypeSketch = FileTypeCode("mSKC");
constexpr FinderFileType kTypeMolfile = FileTypeCode("mMOL");
constexpr FinderFileType kTypeRxnfile = FileTypeCode("mRXN");
constexpr PastePreference kNativePasteByUser = 4;
// How far a copy pasted onto its original is moved, in window pixels.
constexpr long kPasteOffset = 10;

constexpr unsigned char kZVXCommentID[] = {'Z', 'V', 'I', 'F', 0};
// The last two bytes are a 16-bit 1 with the high byte first; IsMyComment also takes them the
// other way round.
constexpr unsigned char kSketchCommentID[] = {'s', 'w', 's', 'D', 0, 1};

// The legacy structure comments: "ZVTD" and a 16-bit part number.
constexpr unsigned char kStructureTag[] = {'Z', 'V', 'T', 'D'};
// Four tag bytes plus the two bytes of the part number.
constexpr std::size_t kStructureHeader = 6;
constexpr std::uint16_t kStructureWhole = 0;
constexpr std::uint16_t kStructureName = 1;
constexpr std::uint16_t kStructureFirstPiece = 2;
constexpr std::uint16_t kStructureContinuation = 3;
constexpr std::uint16_t kStructurePageSetup = 4;
constexpr std::int16_t kStructureCommentKind = 100;
constexpr std::int16_t kAnnouncedCommentKind = 101;
constexpr std::int16_t kWholeStructureCommentKind = 4096;

// Each of the first three bytes is widened before its shift, since a byte of 0x80 or more shifted
// by 24 would not fit a signed int. The bytes of "ZVTD" give 0x5A565444.
std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
        static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The part number goes out high byte first, the order RebuildFromData reads: part 3 gives "ZVTD",
// 0, 3.
std::string StructureHeader(std::uint16_t part)
{
    std::string header(reinterpret_cast<const char*>(kStructureTag), sizeof kStructureTag);
    header.push_back(static_cast<char>(part >> 8));
    header.push_back(static_cast<char>(part & 0xFF));
    return header;
}

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

std::int16_t ConvertSelection(FinderFileType type, const ZvSelection& selection, std::ostream& out)
{
    return ZvServices::FileTypes()->ConvertTo(type, selection, &out, 0, 0, 0);
}

// A value that is not a colour, or a colour not given as RGB, counts as plain, so only an explicit
// RGB colour with a channel other than the expected one returns false.
bool IsPlainColour(const ZVVariant& value, std::uint16_t channel)
{
    if (value.GetKind() != kZVVariantColor)
        return true;
    const ZVColor& colour = value.GetColor();
    return colour.method != kColorMethodRGB ||
        (colour.red == channel && colour.green == channel && colour.blue == channel);
}

// The selection as an RXN file, else as a molfile, in count-prefixed lines.
std::string MolfileText(const ZvSelection& selection, std::int16_t& status)
{
    std::ostringstream out;
    status = ConvertSelection(kTypeRxnfile, selection, out);
    // The text is emptied before the second attempt so that nothing a failed RXN conversion has
    // written ends up in front of the molfile. The status returned is that of the last attempt.
    if (status != 0) {
        out.str({});
        status = ConvertSelection(kTypeMolfile, selection, out);
    }
    std::string text = status == 0 ? out.str() : std::string();
    // The empty text is skipped because the conversion has no line to count; after a failure the
    // caller gets an empty string along with the status.
    if (!text.empty())
        ZvMolFileScrapData::ConvertToCountPrefix(text, EOLText(TextEOL()));
    return text;
}

}  // namespace

// ---- binary exchange data

bool ZvZVXScrapData::GoesOnClipboard() const { return ZvServices::Preferences()->GetPrefBool("putZVX"); }

const unsigned char* ZvZVXScrapData::GetScrapID() const { return kZVXCommentID; }

// The result is 0 even when WriteZVX fails; in that case nothing is stored, so a caller cannot
// learn of the failure from the status.
std::int16_t ZvZVXScrapData::CopyFromDocument(const ZvSelection& selection)
{
    if (HasData())
        return 0;
    std::ostringstream out;
    if (WriteZVX(selection, out, kZVXWriteSelection) == 0)
        SetString(out.str());
    return 0;
}

// Goes through the held string, so if this object already has data, that data is written and the
// selection is not converted again.
std::int16_t ZvZVXScrapData::CopyDirectTo(std::ostream& out, const ZvSelection& selection)
{
    CopyFromDocument(selection);
    out.write(GetString().data(), static_cast<std::streamsize>(GetString().size()));
    return 0;
}

std::int16_t ZvZVXScrapData::PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const
{
    // ReadZVX can report a failure by throwing its status as a 16-bit integer. It is caught here
    // so that callers see one kind of result; exceptions of other types pass through.
    try {
        return ReadZVX(page, &in, kZVXReadInsert, preference, nullptr, {0, 0, 0});
    } catch (std::int16_t status) {
        return status;
    }
}

bool ZvZVXScrapData::PasteInDocument(Page* page, PastePreference preference) const
{
    if (!HasData() || page == nullptr)
        return false;
    // The reader does not hand back what it made, so the new objects are found by difference: the
    // page's objects after the read minus those in this snapshot. The snapshot must be taken
    // before anything is read.
    const ZVObjectSet<ZVObject*> before(page->GetObjects().begin(), page->GetObjects().end());
    BeginPaste(page, static_cast<long>(GetDataSize()));
    std::istringstream in(GetString());
    std::int16_t status = PasteDirectFrom(page, in, preference);
    ZVObjectSet<ZVObject*> made(page->GetObjects().begin(), page->GetObjects().end());
    made.Subtract(before);
    Document* document = page->GetDocument();
    if (status == 0 && document != nullptr && !made.empty()) {
        // A copy pasted over its original would hide it: it goes 10 pixels right and down, or to
        // the middle of the pane when that spot is out of sight. A drop places its objects itself.
        if (!ZvServices::FileTypes()->Drag_GetDropPoint() && CwDocument::SIsDocumentVisible(document) &&
            !before.empty()) {
            const DocScale& scale = *page->GetScale();
            qk::RectTemplate<long> r = scale.InternToCurRect(made.GetRect());
            r = {r.top + kPasteOffset, r.left + kPasteOffset, r.bottom + kPasteOffset, r.right + kPasteOffset};
            const qk::RectTemplate<long> pane = document->GetDrawingPaneRect();
            // The test uses the rectangle already moved by the offset. Any overlap with the pane
            // is enough, but touching edges are not: with a pane from 0 to 500, a rectangle whose
            // left side moves from 490 to 500 is out of sight.
            const bool visible =
                r.left < pane.right && pane.left < r.right && r.top < pane.bottom && pane.top < r.bottom;
            long dx = kPasteOffset;
            long dy = kPasteOffset;
            if (!visible) {
                dx = (pane.left + pane.right) / 2 - (r.left + r.right) / 2;
                dy = (pane.top + pane.bottom) / 2 - (r.top + r.bottom) / 2;
            }
            // The shift was worked out in window pixels, whereas the objects lie in the page's
            // internal coordinates, hence the factor.
            ZvServices::Tools()->MoveStructure(made, dx * scale.scale, dy * scale.scale, true);
        }
        const ZvSetSelection pasted(page, made, false);
        ZvServices::View()->MaybeRepositionOffpageObjects(*document, pasted, false, false);
        // The rectangle is asked for again here, after both steps that can move the objects, so
        // that the area marked is where they ended up.
        page->ModifiedRect(made.GetRect());
    }
    // Runs after a failed read too, to close the BeginPaste above. It takes the read status and
    // returns the final one, so a paste can still fail at this point.
    status = EndPaste(page, status);
    if (status != 0) {
        // A read that fails midway may have left some objects on the page; the set found by
        // difference lets just those be cleared, leaving the earlier contents alone.
        ZvSetSelection(page, made, false).Clear(false);
        return false;
    }
    return true;
}

// ---- MDL sketch

ZvSketchScrapData* ZvSketchScrapData::SCreate() { return new ZvSketchScrapDataMac(); }

bool ZvSketchScrapData::GoesOnClipboard() const { return ZvServices::Preferences()->GetPrefBool("putSketch"); }

const unsigned char* ZvSketchScrapData::GetScrapID() const { return kSketchCommentID; }

// Unlike the binary exchange form, a failed conversion is passed on to the caller, and nothing is
// stored.
std::int16_t ZvSketchScrapData::CopyFromDocument(const ZvSelection& selection)
{
    if (HasData())
        return 0;
    std::ostringstream out;
    const std::int16_t status = ConvertSelection(kTypeSketch, selection, out);
    if (status == 0)
        SetString(out.str());
    return status;
}

std::int16_t ZvSketchScrapData::CopyDirectTo(std::ostream& out, const ZvSelection& selection)
{
    return ConvertSelection(kTypeSketch, selection, out);
}

// The caller's preference is ignored. On an empty page the user is asked in a dialog, and agreeing
// gives preference 1. A page that already has objects gets 0 without a question, and its window is
// selected.
bool ZvSketchScrapData::PasteInDocument(Page* page, PastePreference) const
{
    if (!HasData() || page == nullptr)
        return false;
    Document* document = page->GetDocument();
    PastePreference preference = 0;
    if (document != nullptr) {
        if (!page->GetObjects().empty())
            document->SelectWindow();
        else
            preference = ZvServices::Dialogs()->DoChangeSettingsDialog(CwDocument::SGetUserVisibleTitle(document),
                                                                       Rsrc_GetString(38), Rsrc_GetStringFromList(6, 1))
                ? 1
                : 0;
    }
    return PasteFrom(page, GetString(), kClipboardName, kTypeSketch, true, preference, nullptr, false) == 0;
}

std::int16_t ZvSketchScrapData::PasteDirectFrom(Page* page, std::istream& in, PastePreference) const
{
    // There is no dialog on this path: an empty page takes preference 1 as if the user had agreed,
    // and a page with objects, or no page, takes 0.
    const PastePreference preference = page != nullptr && page->GetObjects().empty() ? 1 : 0;
    return PasteFrom(page, in, kClipboardName, kTypeSketch, false, preference, nullptr, false);
}

bool ZvSketchScrapData::RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data)
{
    if (ZvCommentScrapData::RebuildFromData(kind, length, data))
        return true;
    // Other programs hide sketch data after a marker in comments of their own.
    if (length <= 32 || data == nullptr)
        return false;
    const std::string_view comment(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    const std::size_t marker = comment.find("MDLSK");
    // The data begins seven bytes from the start of the marker, past its five letters and two more
    // bytes: a marker at 10 means data from 17. The check is needed because substr throws when its
    // start lies beyond the end; a start exactly at the end gives an empty string.
    if (marker != std::string_view::npos && marker + 7 <= comment.size())
        SetString(std::string(comment.substr(marker + 7)));
    return true;
}

bool ZvSketchScrapDataMac::IsMyComment(std::int16_t kind, std::int16_t length, const unsigned char* data) const
{
    // The length is tested before the bytes are read, since the tag and the number after it take
    // six bytes.
    if (kind != GetCommentKind() || length < 6 || data == nullptr || std::memcmp(data, "swsD", 4) != 0)
        return false;
    // The number 1 is accepted in either byte order.
    return (data[4] == 0 && data[5] == 1) || (data[4] == 1 && data[5] == 0);
}

// ---- legacy structure form

std::int16_t CopyAsStructure(const ZvSelection& selection, std::ostream& out)
{
    std::string bytes;
    CopyAsStructure(selection, bytes);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

// A selection that cannot be written leaves the string empty and still returns 0, so emptiness is
// the sign of failure. The tree is declared before the legacy document built from it and therefore
// outlives it.
std::int16_t CopyAsStructure(const ZvSelection& selection, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<ZVXDocument> tree;
    if (WriteZVX(selection, tree, kZVXWriteSelection) != 0 || !tree)
        return 0;
    ZvtDoc legacy(tree.get());
    const std::string version = selection.ZvtSignature();
    const Page* page = selection.GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    // The signature depends on the version first, and the colours count only for other versions. A
    // background of 0xFFFF, 0xFFFF, 0 is not plain white and gives "STRH"; a white background with
    // a black foreground gives "STRG", as does a selection without a document.
    if (version == "Va" || version == "Vc")
        legacy.signature = "STRI";
    else if (document &&
             (!IsPlainColour(document->GetDrawSetting(kZVXProp_BackgroundColor), 0xFFFF) ||
              !IsPlainColour(document->GetDrawSetting(kZVXProp_ForegroundColor), 0)))
        legacy.signature = "STRH";
    else
        legacy.signature = "STRG";
    bytes = legacy.str();
    return 0;
}

std::int16_t ZvStructureScrapData::CopyFromDocument(const ZvSelection& selection)
{
    if (HasData())
        return 0;
    const Page* page = selection.GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    // The name is kept beside the data, and InsertInPicture later writes it as a comment of its
    // own.
    if (document && document->GetPort() && document->GetPort()->GetKind() != 0)
        m_documentName = document->GetName();
    std::string bytes;
    CopyAsStructure(selection, bytes);
    SetString(std::move(bytes));
    return 0;
}

std::int16_t ZvStructureScrapData::CopyDirectTo(std::ostream& out, const ZvSelection& selection)
{
    return CopyAsStructure(selection, out);
}

// The caller's preference is replaced by a fixed one here, whereas PasteDirectFrom passes on what
// it is given.
bool ZvStructureScrapData::PasteInDocument(Page* page, PastePreference) const
{
    if (!HasData())
        return false;
    return PasteFrom(page, GetString(), kClipboardName, kTypeZVTS, true, kNativePasteByUser, nullptr, false) == 0;
}

std::int16_t ZvStructureScrapData::PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const
{
    return PasteFrom(page, in, kClipboardName, kTypeZVTS, false, preference, nullptr, false);
}

// Data that fits one comment goes out unchanged. Longer data is cut by the limit: with a limit of
// k bytes, 2k + 10 bytes of data become a first piece of k bytes and continuations carrying k and
// 10.
std::int16_t ZvStructureScrapData::InsertInPicture(CwPortBase* port) const
{
    if (!HasData() || port == nullptr)
        return 0;
    const std::string& data = GetString();
    if (data.size() < kMaxPictureComment + 1) {
        port->InsertPictureApplicationComment(static_cast<short>(data.size()), data.data());
    } else {
        std::string first = data.substr(0, kMaxPictureComment);
        // The first piece already begins with the data's own six-byte header, so only its part
        // number is overwritten, in the copy; the held string stays as it was.
        first[4] = 0;
        first[5] = static_cast<char>(kStructureFirstPiece);
        port->InsertPictureApplicationComment(static_cast<short>(first.size()), first.data());
        const std::size_t piece = kMaxPictureComment;
        for (std::size_t at = kMaxPictureComment; at < data.size(); at += piece) {
            // A continuation starts in the middle of the data and so needs a header of its own,
            // which RebuildFromData strips before appending.
            const std::string comment = StructureHeader(kStructureContinuation) + data.substr(at, piece);
            port->InsertPictureApplicationComment(static_cast<short>(comment.size()), comment.data());
        }
    }
    if (!m_documentName.empty()) {
        const std::string comment = StructureHeader(kStructureName) + m_documentName;
        // A name too long for one comment is left out, because the name has no continuation part.
        if (comment.size() <= kMaxPictureComment)
            port->InsertPictureApplicationComment(static_cast<short>(comment.size()), comment.data());
    }
    return 0;
}

// Called once for each comment, building up state from call to call. True means the comment was
// taken; false means it is not one of these or repeats a part already held.
bool ZvStructureScrapData::RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data)
{
    if (data == nullptr || length <= 0)
        return false;
    const std::size_t size = static_cast<std::size_t>(length);
    // Only valid for at least six bytes, or the subtraction would wrap round; the size check ahead
    // of the switch sees to that. Exactly six bytes give an empty string.
    const auto after = [&] { return std::string(reinterpret_cast<const char*>(data) + kStructureHeader, size - 6); };
    if (kind == kStructureCommentKind) {
        // Four bytes are a bare type code, too short for a header. It is remembered because
        // comments of the two other kinds are judged by the codes seen before them.
        if (size == 4) {
            m_codes.push_back(BigEndian32(data));
            return true;
        }
        if (size <= 5 || std::memcmp(data, kStructureTag, sizeof kStructureTag) != 0)
            return false;
        switch (static_cast<std::uint16_t>(data[4] << 8 | data[5])) {
        case kStructureName:
            // Only a name with text in it blocks a second one: a name part that ends after its
            // header leaves the field empty, and a later one is still accepted.
            if (!m_documentName.empty())
                return false;
            m_documentName = after();
            return true;
        case kStructureContinuation:
            // Pieces carry no position, so they are joined in order of arrival.
            String().append(after());
            return true;
        case kStructurePageSetup:
            if (m_pageSetup)
                return false;
            m_pageSetup = after();
            return true;
        case kStructureWhole:
        case kStructureFirstPiece:
            if (HasData())
                return false;
            // The header is kept here, because it is part of the data itself, unlike those of the
            // other parts.
            SetString(std::string(reinterpret_cast<const char*>(data), size));
            return true;
        default:
            return false;
        }
    }
    // Stores nothing; it is accepted only when a type code has come before.
    if (kind == kAnnouncedCommentKind)
        return !m_codes.empty();
    // The whole structure in a single comment is taken only if the latest code announced it and no
    // data is held yet. It is stored as it comes, without a check of its first bytes.
    if (kind == kWholeStructureCommentKind && !HasData() && !m_codes.empty() &&
        m_codes.back() == FileTypeCode("ZVTD")) {
        SetString(std::string(reinterpret_cast<const char*>(data), size));
        return true;
    }
    return false;
}

// ---- MDL molfile in count-prefixed lines

std::string ZvMolFileScrapData::GetUTIString() const { return "com.mdli.molfile"; }

// Works in place, replacing each line end by a count byte in front of the line. With a
// one-character end, "ABC", end, "DE" becomes 3, "ABC", 2, "DE". An empty end mark leaves the text
// as it is.
void ZvMolFileScrapData::ConvertToCountPrefix(std::string& text, const std::string& eol)
{
    if (eol.empty())
        return;
    const char mark = eol[0];
    const bool twoCharacters = eol.size() >= 2;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(mark, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        const std::size_t n = stop - start;
        // The line moves one byte right over its end mark; the freed first byte takes the count.
        if (end == std::string::npos) {
            // A last line without an end has no mark to give up for its count: the text grows.
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(start), static_cast<char>(n));
            break;
        }
        // Source and target overlap by all but one byte, which memmove allows and memcpy does not.
        std::memmove(&text[start + 1], &text[start], n);
        // With a two-character end the line's first end byte is used up by the move and the second
        // becomes a space counted as part of the line, so the text keeps its length: "ABC" and its
        // end become 4, "ABC", space.
        if (twoCharacters) {
            text[start] = static_cast<char>(n + 1);
            if (stop + 1 < text.size())
                text[stop + 1] = ' ';
            start = stop + 2;
        } else {
            text[start] = static_cast<char>(n);
            start = stop + 1;
        }
    }
}

// The reverse step: the first count is removed, each later one becomes the carriage return ending
// the line before it, and one more is added at the end. So 3, "ABC", 2, "DE" becomes "ABC",
// return, "DE", return. Counts are read as unsigned, or those above 127 would come out negative
// where char is signed.
void ZvMolFileScrapData::ConvertData(std::string& data)
{
    if (data.empty())
        return;
    std::size_t count = static_cast<unsigned char>(data[0]);
    data.erase(0, 1);
    data.push_back('\r');
    std::size_t at = 0;
    // The appended return is kept out of the range, so it is never read as a count. The same test
    // stops a count that points past the end of the data.
    while (at + count < data.size() - 1) {
        at += count;
        count = static_cast<unsigned char>(data[at]);
        data[at] = '\r';
        ++at;
    }
}

std::int16_t ZvMolFileScrapData::CopyFromDocument(const ZvSelection& selection)
{
    if (HasData())
        return 0;
    std::int16_t status = 0;
    SetString(MolfileText(selection, status));
    return status;
}

// Converts the selection afresh and neither reads nor changes the held string; on failure the
// stream is left untouched.
std::int16_t ZvMolFileScrapData::CopyDirectTo(std::ostream& out, const ZvSelection& selection)
{
    std::int16_t status = 0;
    const std::string text = MolfileText(selection, status);
    if (status == 0)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return status;
}

bool ZvMolFileScrapData::PasteInDocument(Page* page, PastePreference) const
{
    if (!HasData())
        return false;
    // The converted text is kept for later pastes while the held string stays count-prefixed.
    // Converting the same text twice would take its first letter for a count.
    if (m_text.empty()) {
        m_text = GetString();
        ConvertData(m_text);
    }
    return PasteFrom(page, m_text, kClipboardName, kTypeMolfile, true, 0, nullptr, false) == 0;
}

std::int16_t ZvMolFileScrapData::PasteDirectFrom(Page* page, std::istream& in, PastePreference) const
{
    // The stream is expected to hold count-prefixed lines, as CopyDirectTo writes them, not an
    // ordinary molfile.
    std::string text = ReadAll(in);
    ConvertData(text);
    return PasteFrom(page, text, kClipboardName, kTypeMolfile, false, 0, nullptr, false);
}
