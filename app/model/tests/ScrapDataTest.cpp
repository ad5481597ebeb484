// Clipboard data objects and their lists: references, the passes over a list, the comments that
// carry flavours inside pictures, and the molfile's count-prefixed lines.

#include "NativeScrapData.h"
#include "PictureScrapData.h"
#include "ScrapDataList.h"
#include "TextScrapData.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testbed;

namespace {

// A flavour that records what it was asked and answers as told.
class Probe : public ZvScrapData {
public:
    // The log is held by reference and must outlive the probe, as even its deletion is logged.
    // copyStatus is the answer to CopyFromDocument; pastes answers both PasteInDocument and
    // RebuildFromData.
    Probe(FinderFileType type, std::vector<std::string>& log, std::int16_t copyStatus = 0, bool pastes = false)
        : m_type(type)
        , m_log(log)
        , m_copyStatus(copyStatus)
        , m_pastes(pastes)
    {
    }
    bool HasData() const override { return m_hasData; }
    std::int16_t CopyFromDocument(const ZvSelection&) override
    {
        m_log.push_back("copy " + Name());
        return m_copyStatus;
    }
    // Succeeds every time, so a list always goes on to the paste, and pastes alone decides where
    // the pass ends.
    bool GetFromClipboard() override
    {
        m_log.push_back("read " + Name());
        m_hasData = true;
        return true;
    }
    bool PasteInDocument(Page*, PastePreference) const override
    {
        m_log.push_back("paste " + Name());
        return m_pastes;
    }
    bool RebuildFromData(std::int16_t, std::int16_t, const unsigned char*) override
    {
        m_log.push_back("comment " + Name());
        return m_pastes;
    }
    FinderFileType GetClipboardDataType() const override { return m_type; }
    // Logs before deleting, because Name reads a member that is gone afterwards. Probes must
    // therefore come from new and be given up through Release.
    void DeleteThis() override
    {
        m_log.push_back("deleted " + Name());
        delete this;
    }

private:
    // Takes the code apart from the highest byte down: 0x5A564946 gives "ZVIF". The casts keep
    // only the lowest eight bits of each shifted value.
    std::string Name() const
    {
        return {static_cast<char>(m_type >> 24), static_cast<char>(m_type >> 16), static_cast<char>(m_type >> 8),
                static_cast<char>(m_type)};
    }
    FinderFileType m_type;
    std::vector<std::string>& m_log;
    std::int16_t m_copyStatus;
    bool m_pastes;
    bool m_hasData = false;
};

// A list that refuses its second addition.
class ShortList : public ZvScrapDataList {
public:
    // Add takes over the caller's reference even when it refuses, so the refused object is
    // released here. Without that, CopyTo would leave it with one reference too many.
    std::int16_t Add(ZvScrapData* data) override
    {
        if (Size() == 1) {
            data->Release();
            return -108;
        }
        return ZvScrapDataList::Add(data);
    }
};

// Keeps the comments recorded on the port with their bytes.
class CommentPort : public RecordingPort {
public:
    struct Comment {
        std::int16_t kind;
        std::string data;
    };
    // The call has no kind of its own, so 100 is stored for it. That is the kind under which
    // RebuildFromData accepts such comments, so a recorded run can be played back unchanged.
    void InsertPictureApplicationComment(short size, const void* data) override
    {
        comments.push_back({100, std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))});
    }
    void InsertPictureComment(short kind, short size, const void* data) override
    {
        comments.push_back({kind, std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))});
    }
    std::vector<Comment> comments;
};

// The pointer reaches into the string and is good only while the string lives. In Bytes("x") the
// temporary lasts to the end of the full expression, which covers the call it is passed to.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
// Narrows to 16 bits, so the strings passed here must stay below 32768 bytes.
std::int16_t Length(const std::string& s) { return static_cast<std::int16_t>(s.size()); }

struct ScrapDataTest : ::testing::Test {
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    std::vector<std::string> log;
};

TEST_F(ScrapDataTest, TheListHoldsOneReferenceAndFindingAddsOneForTheCaller)
{
    // A new object begins with one reference, which the list takes over; hence the count is still
    // 1 after Add. The raw pointer is only for looking and is dead once the inner scope ends.
    auto* zvx = new Probe(FileTypeCode("ZVIF"), log);
    {
        ZvScrapDataList list;
        EXPECT_EQ(list.Add(nullptr), -50);
        ASSERT_EQ(list.Add(zvx), 0);
        EXPECT_EQ(zvx->References(), 1);
        // A type that is not found returns null and changes no count, so there is nothing to
        // release.
        EXPECT_EQ(list.FindDataType(FileTypeCode("TEXT")), nullptr);
        EXPECT_EQ(zvx->References(), 1);
        // A found member comes with a reference for the caller, which must be given back with
        // Release. Otherwise the object would outlive its lists.
        ZvScrapData* found = list.FindDataType(FileTypeCode("ZVIF"));
        ASSERT_EQ(found, zvx);
        EXPECT_EQ(zvx->References(), 2);
        found->Release();
        EXPECT_EQ(zvx->References(), 1);

        // Copying a list shares its members and adds a reference to each; the probes are not
        // cloned.
        ZvScrapDataList copy(list);
        EXPECT_EQ(zvx->References(), 2);
    }
    // Both lists have gone by now. One entry shows that the object died with the last reference,
    // and only once.
    EXPECT_EQ(log, std::vector<std::string>{"deleted ZVIF"});
}

TEST_F(ScrapDataTest, CopyToStopsWhereTheTargetRefusesAndKeepsWhatWasAdded)
{
    ZvScrapDataList list;
    list.Add(new Probe(FileTypeCode("ZVIF"), log));
    list.Add(new Probe(FileTypeCode("swsC"), log));
    ShortList target;
    // The refusal is passed on as the result, but the first member stays in the target.
    EXPECT_EQ(list.CopyTo(target), -108);
    ASSERT_EQ(target.Size(), 1u);
    EXPECT_EQ(target.At(0)->GetClipboardDataType(), FileTypeCode("ZVIF"));
    // Back to the source list's own reference: the one added for the target was given up when the
    // target refused.
    EXPECT_EQ(list.At(1)->References(), 1);
}

TEST_F(ScrapDataTest, CopyFromDocumentByIterationPreference)
{
    // The three members answer 0, -39 and -40. Stopping at the failure leaves the third unasked;
    // the quiet pass asks all and returns 0; the reporting pass asks all and returns -39, the
    // first failure and not the last.
    const struct {
        IterationPreference preference;
        std::int16_t status;
        std::vector<std::string> asked;
    } cases[] = {
        {kIterateStopAtFailure, -39, {"copy ZVIF", "copy swsD"}},
        {kIterateAllQuietly, 0, {"copy ZVIF", "copy swsD", "copy swsC"}},
        {kIterateAllReportFirst, -39, {"copy ZVIF", "copy swsD", "copy swsC"}},
    };
    for (const auto& c : cases) {
        // Each round's list deletes its probes when the loop body ends, which adds "deleted"
        // entries to the log. Clearing here keeps them out of the next round.
        log.clear();
        ZvScrapDataList list;
        list.Add(new Probe(FileTypeCode("ZVIF"), log));
        list.Add(new Probe(FileTypeCode("swsD"), log, -39));
        list.Add(new Probe(FileTypeCode("swsC"), log, -40));
        EXPECT_EQ(list.CopyFromDocument(page.AllObjects(), c.preference), c.status) << c.preference;
        log.resize(c.asked.size());
        EXPECT_EQ(log, c.asked) << c.preference;
    }
}

TEST_F(ScrapDataTest, PasteFromClipboardStopsAtTheFirstMemberThatPastes)
{
    ZvScrapDataList list;
    list.Add(new Probe(FileTypeCode("ZVIF"), log, 0, false));
    list.Add(new Probe(FileTypeCode("swsD"), log, 0, true));
    list.Add(new Probe(FileTypeCode("TEXT"), log, 0, true));
    EXPECT_TRUE(list.PasteFromClipboard(&page, 0));
    // Each member is read and tried before the next is read. The first has data but does not
    // paste, the second pastes, and so TEXT is never read from the clipboard.
    EXPECT_EQ(log, (std::vector<std::string>{"read ZVIF", "paste ZVIF", "read swsD", "paste swsD"}));

    log.clear();
    EXPECT_FALSE(list.RebuildFromData(100, 0, Bytes("x")));
    EXPECT_TRUE(log.empty()) << "an empty comment is offered to nobody";
}

TEST_F(ScrapDataTest, TheFixedListsInTheirOrder)
{
    // At hands out a member without a reference to return, so the codes can be gathered with no
    // Release.
    const auto types = [](const ZvScrapDataList& list) {
        std::vector<FinderFileType> t;
        for (std::size_t i = 0; i < list.Size(); ++i)
            t.push_back(list.At(i)->GetClipboardDataType());
        return t;
    };
    const FinderFileType zvx = FileTypeCode("ZVIF"), stru = FileTypeCode("STRU"), sketch = FileTypeCode("swsD"),
                         mol = FileTypeCode("swsC"), text = FileTypeCode("TEXT"), pict = FileTypeCode("PICT");
    EXPECT_EQ(types(ZvZVXScrapFormats()), (std::vector<FinderFileType>{zvx}));
    EXPECT_EQ(types(ZvPictureScrapFormats()), (std::vector<FinderFileType>{zvx, stru, sketch, mol}));
    EXPECT_EQ(types(ZvCopyScrapFormats(false)), (std::vector<FinderFileType>{zvx, stru, sketch, mol}));
    // The flag adds TEXT at the end and leaves the rest in place. In a list used for pasting,
    // order is preference, since the first member that pastes ends the pass.
    EXPECT_EQ(types(ZvCopyScrapFormats(true)), (std::vector<FinderFileType>{zvx, stru, sketch, mol, text}));
    const ZvPasteScrapFormats paste;
    EXPECT_EQ(types(paste), (std::vector<FinderFileType>{zvx, stru, sketch, mol, text, pict}));
    ZvPictureScrapData* picture = paste.GetPictureScrapData();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(dynamic_cast<PDFPictureScrapData*>(picture), nullptr);
    EXPECT_EQ(picture->References(), 3) << "the list, the kept pointer and the caller";
    // Gives back only the caller's reference; the other two belong to the list object and go with
    // it.
    picture->Release();
}

TEST_F(ScrapDataTest, CommentFlavoursKnowTheirOwnComments)
{
    ZvZVXScrapData zvx;
    // The explicit length is needed because the code is followed by a zero byte, at which a plain
    // literal would end. The payload starts after these five bytes.
    const std::string zvxComment = std::string("ZVIF\0", 5) + "bytes";
    // The kind must be 100, and a comment of three bytes is too short to hold the code. Both
    // refusals come before the accepted call, so neither can have stored the text that is checked
    // after it.
    EXPECT_FALSE(zvx.RebuildFromData(101, Length(zvxComment), Bytes(zvxComment)));
    EXPECT_FALSE(zvx.RebuildFromData(100, 3, Bytes(zvxComment)));
    ASSERT_TRUE(zvx.RebuildFromData(100, Length(zvxComment), Bytes(zvxComment)));
    EXPECT_EQ(zvx.GetString(), "bytes");

    // A comment of kind 9999 needs "swsD" and then a two-byte 1 in either byte order; with both
    // bytes 1 it is refused, and so is the right header under kind 100. In the foreign comment the
    // marker starts at 20, so the data starts at 27. Forty bytes without a marker are still
    // accepted, with empty data, while 32 are refused.
    const struct {
        std::int16_t kind;
        std::string comment;
        bool accepted;
        std::string data;
    } sketches[] = {
        {9999, std::string("swsD\0\1", 6) + "AB", true, "AB"},
        {9999, std::string("swsD\1\0", 6) + "AB", true, "AB"},
        {100, std::string("swsD\0\1", 6) + "AB", false, ""},
        {9999, std::string("swsD\1\1", 6) + "AB", false, ""},
        // Foreign comments longer than 32 bytes may hide sketch data 7 bytes after the marker.
        {4000, std::string(20, 'x') + "MDLSK" + "\1\2" + "sketch-data", true, "sketch-data"},
        {4000, std::string(40, 'x'), true, ""},
        {4000, std::string(32, 'x'), false, ""},
    };
    for (const auto& s : sketches) {
        // A fresh object for each row, so that data taken from one comment cannot answer for the
        // next.
        std::unique_ptr<ZvSketchScrapData> sketch(ZvSketchScrapData::SCreate());
        EXPECT_EQ(sketch->RebuildFromData(s.kind, Length(s.comment), Bytes(s.comment)), s.accepted) << s.comment;
        EXPECT_EQ(sketch->GetString(), s.data) << s.comment;
    }
}

TEST_F(ScrapDataTest, ACommentFlavourTravelsAsARunOfComments)
{
    const std::string header(16, 'h');
    CommentPort port;
    // Without data even the header is not sent, and this counts as success.
    EXPECT_EQ(Picture_InsertScrap(&port, 100, Bytes(header), 16, {}), 0);
    EXPECT_TRUE(port.comments.empty());
    EXPECT_EQ(Picture_InsertScrap(&port, 100, Bytes(header), 16, std::string(100000, 'd')), 0);
    std::vector<std::size_t> sizes;
    for (const auto& c : port.comments)
        sizes.push_back(c.data.size());
    // Every comment repeats the 16-byte header, leaving 32736 bytes for data. Three of them carry
    // 98208 of the 100000 bytes and the last carries the other 1792. The full size of 32752 still
    // fits the short that the port takes.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{32752, 32752, 32752, 16 + 1792}));
    EXPECT_EQ(port.comments.back().data.substr(0, 16), header);
}

TEST_F(ScrapDataTest, AStructureTravelsInPiecesAndComesBackWithItsName)
{
    // The sizes sit at the edges: exactly one piece, one byte too many, and three full pieces with
    // a rest of five bytes.
    for (const std::size_t size : {kMaxPictureComment, kMaxPictureComment + 1, 3 * kMaxPictureComment + 5}) {
        std::string data = std::string("ZVTD\0\0STRG", 10);
        // Running letters instead of one repeated character make a lost piece or a wrong order
        // visible in the comparison.
        for (std::size_t i = data.size(); i < size; ++i)
            data.push_back(static_cast<char>('a' + i % 26));
        ZvStructureScrapData structure;
        structure.SetString(data);
        // A name is carried only when one was copied: give it through its comment first.
        const std::string name = std::string("ZVTD\0\1", 6) + "Sheet 1";
        ASSERT_TRUE(structure.RebuildFromData(100, Length(name), Bytes(name)));
        CommentPort port;
        ASSERT_EQ(structure.InsertInPicture(&port), 0);
        // Division rounded up: kMaxPictureComment gives 1 and one byte more gives 2. The comment
        // that carries the name comes on top of these.
        const std::size_t pieces = (size + kMaxPictureComment - 1) / kMaxPictureComment;
        ASSERT_EQ(port.comments.size(), pieces + 1) << size;
        if (size == kMaxPictureComment + 1) {
            EXPECT_EQ(port.comments[1].data.size(), 7u) << "the header and one byte";
        }

        ZvStructureScrapData back;
        for (const auto& c : port.comments)
            EXPECT_TRUE(back.RebuildFromData(c.kind, Length(c.data), Bytes(c.data)));
        std::string expected = data;
        // The data starts with its own six-byte header, whose last byte is 0 here. After
        // travelling in more than one piece that byte comes back as 2, and all else must be equal.
        if (pieces > 1)
            expected[5] = 2;
        EXPECT_EQ(back.GetString(), expected) << size;
        EXPECT_EQ(back.GetDocumentName(), "Sheet 1");
        // The name is already set by the played-back run, so the same comment is now turned down
        // instead of replacing it.
        EXPECT_FALSE(back.RebuildFromData(100, Length(name), Bytes(name))) << "a second name is refused";
    }
}

TEST_F(ScrapDataTest, StructureCommentsOfCodesAndOtherKinds)
{
    ZvStructureScrapData structure;
    const std::string code = "ZVTD";
    const std::string whole = "ZVTD..legacy";
    // The order of the comments matters. Kinds 101 and 4096 are refused until a comment of exactly
    // the four code bytes has announced the code; the same two comments are accepted after it.
    EXPECT_FALSE(structure.RebuildFromData(101, 3, Bytes("abc"))) << "no code announced yet";
    EXPECT_FALSE(structure.RebuildFromData(4096, Length(whole), Bytes(whole)));
    EXPECT_TRUE(structure.RebuildFromData(100, 4, Bytes(code)));
    EXPECT_EQ(structure.GetCodes(), std::vector<std::uint32_t>{FileTypeCode("ZVTD")});
    EXPECT_TRUE(structure.RebuildFromData(101, 3, Bytes("abc")));
    EXPECT_TRUE(structure.RebuildFromData(4096, Length(whole), Bytes(whole)));
    // The text is the whole comment, code included, and nothing from the earlier "abc" stands
    // before it.
    EXPECT_EQ(structure.GetString(), whole);
    const std::string setup = std::string("ZVTD\0\4", 6) + "rec";
    EXPECT_TRUE(structure.RebuildFromData(100, Length(setup), Bytes(setup)));
    // This record is taken once; a repeat is refused, as with the document name.
    EXPECT_FALSE(structure.RebuildFromData(100, Length(setup), Bytes(setup)));
    const std::string unknown = std::string("ZVTD\0\7", 6) + "x";
    EXPECT_FALSE(structure.RebuildFromData(100, Length(unknown), Bytes(unknown)));
    // Five bytes hold the code but not the whole two-byte number after it, so the comment is
    // neither an announcement nor a record.
    EXPECT_FALSE(structure.RebuildFromData(100, 5, Bytes("ZVTD\0")));
}

TEST_F(ScrapDataTest, MolfileLinesAreCountPrefixed)
{
    // With a one-byte line end the count takes the place of the end: "ABC\rDE\r" stays seven bytes
    // long. With "\r\n" one of the two bytes becomes a blank that is counted with the line, so
    // "ABC" has count 4. Without a last end the text grows by one byte. An empty line is a zero
    // count.
    const struct {
        std::string text;
        std::string eol;
        std::string prefixed;
        std::string readBack;
    } cases[] = {
        {"ABC\rDE\r", "\r", "\3ABC\2DE", "ABC\rDE\r"},
        {"ABC\nDE\n", "\n", "\3ABC\2DE", "ABC\rDE\r"},
        {"ABC\r\nDE\r\n", "\r\n", "\4ABC \3DE ", "ABC \rDE \r"},
        // A last line without an end keeps every character.
        {"ABC\rDE", "\r", "\3ABC\2DE", "ABC\rDE\r"},
        {std::string("\r\r", 2), "\r", std::string("\0\0", 2), "\r\r"},
    };
    for (const auto& c : cases) {
        // Both conversions change the string in place, so each case works on a copy.
        std::string text = c.text;
        ZvMolFileScrapData::ConvertToCountPrefix(text, c.eol);
        EXPECT_EQ(text, c.prefixed) << c.text;
        // Reading back always ends lines with "\r", whichever end the text had at first, and the
        // blanks left by "\r\n" remain.
        ZvMolFileScrapData::ConvertData(text);
        EXPECT_EQ(text, c.readBack) << c.text;
    }
    // Counts that run past the end stop the walk.
    std::string hostile("\x7F"
                        "AB\x90",
                        4);
    ZvMolFileScrapData::ConvertData(hostile);
    // The first count claims 127 characters where three are left. Those three become the last
    // line, so 0x90 is kept as text and not taken for another count.
    EXPECT_EQ(hostile, std::string("AB\x90\r", 4));
}

}  // namespace
