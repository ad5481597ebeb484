// Reading a whole sketch: form detection, records cut from the stream, and their nesting.
#include <istream>
#include <string_view>

#include "ffMDLSketch.h"
#include "ffUtils.h"

namespace {

constexpr int kEOF = std::char_traits<char>::eof();

bool IsAsciiSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string TrimAscii(const std::string& s)
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && IsAsciiSpace(static_cast<unsigned char>(s[first])))
        ++first;
    while (last > first && IsAsciiSpace(static_cast<unsigned char>(s[last - 1])))
        --last;
    return s.substr(first, last - first);
}

}  // namespace

// A binary record starts with its id and a two-byte length, so a first record shorter than 256
// bytes has a zero high byte there. Bytes 2, 7, 0 mean little-endian and 2, 0, 7 big-endian; when
// both are zero, little-endian wins because it is tested first.
MDLSketchFormat MDLSketchFile::FormatOf(int first, int second, int third)
{
    if (first == '$' || second == '$' || third == '$')
        return kMDLSketchTGF;
    if (third == 0)
        return kMDLSketchLittleEndian;
    if (second == 0)
        return kMDLSketchBigEndian;
    return kMDLSketchTGF;
}

MDLSketchFile::MDLSketchFile(std::istream& in)
{
    const std::istream::pos_type start = in.tellg();
    int head[3];
    for (int& c : head)
        c = in.get();
    // Reading past the end sets the fail bit, and seekg does nothing while that bit is set, so the
    // flags are cleared before going back.
    in.clear();
    in.seekg(start);
    // A stream of fewer than three bytes gives a sketch without records, not an error.
    if (head[0] == kEOF || head[1] == kEOF || head[2] == kEOF)
        return;
    mFormat = FormatOf(head[0], head[1], head[2]);

    bool lastWasUnknown = false;
    try {
        while (in.peek() != kEOF) {
            auto record = ReadAnObj(in, true, false);
            if (!record)
                break;
            lastWasUnknown = record->id == kSketch_Unknown;
            AddSubObj(std::move(record));
        }
    } catch (const ffBinaryError& error) {
        // Data that ran out inside a record nobody knows is the end of the sketch, not damage.
        if (!lastWasUnknown || std::string_view(error.what()).find("end of file") == std::string_view::npos)
            throw;
    }
    // A record put back when reading stopped has no parent yet, so it becomes the last child of
    // the file itself.
    if (mPending)
        AddSubObj(std::move(mPending));
    // An exception swallowed above skips the decrements in ReadAnObj, so the count is set back by
    // hand.
    mDepth = 0;
}

bool MDLSketchFile::ReadRecord(std::istream& in, MDLSketchID& recordID, std::string& payload)
{
    payload.clear();
    if (mFormat != kMDLSketchTGF) {
        const int first = in.get();
        if (first == kEOF)
            return false;
        try {
            int number = first;
            // 255 is an escape for larger ids: the bytes 255, 3 give 254 + 3 = 257.
            if (first == 255)
                number = 254 + GetByte(in, mFormat);
            // The length counts its own two bytes: 7 means five bytes of payload, and 2 or less
            // means none.
            const int length = GetWord(in, mFormat);
            if (length >= 3)
                GetBytes(in, payload, static_cast<unsigned long>(length - 2));
            recordID = static_cast<MDLSketchID>(number);
        } catch (const ffBinaryError&) {
            return false;
        }
        // "$Poly_points:" leads with the byte length of the rest of its payload.
        if (recordID == kSketch_Poly_points)
            payload.erase(0, 2);
        return true;
    }
    int c = in.get();
    while (c != kEOF && IsAsciiSpace(c))
        c = in.get();
    if (c == kEOF)
        return false;
    std::string name;
    // The name keeps its "$" and colon, and the white space that ends it is consumed:
    // "$Poly_points: 1 2" splits into "$Poly_points:" and "1 2".
    while (c != kEOF && !IsAsciiSpace(c)) {
        name += static_cast<char>(c);
        c = in.get();
    }
    // The payload runs to the next record's "$".
    if (c != kEOF) {
        while ((c = in.peek()) != kEOF && c != '$')
            payload += static_cast<char>(in.get());
    }
    payload = TrimAscii(payload);
    recordID = MDLSketchObjectIDTranslator::SketchID(name);
    return true;
}

// Returns the next record with its nested records attached, or null when the caller's list ends. A
// record that belongs to an outer list waits in mPending, and the next call returns it first.
std::unique_ptr<MDLSketchObj> MDLSketchFile::ReadAnObj(std::istream& in, bool objects, bool insideSketch)
{
    if (mPending) {
        auto record = std::move(mPending);
        // A pending object was put back before its properties were read, so they are read now,
        // from the point where the stream stopped.
        if (record->id != kSketch_EndSketch)
            ReadSubObjs(in, *record, false);
        return record;
    }
    MDLSketchID recordID = kSketch_Unknown;
    std::string payload;
    if (!ReadRecord(in, recordID, payload))
        return nullptr;
    auto record = Make(recordID, payload, mFormat);
    switch (recordID) {
    case kSketch_Obj:
        if (!objects) {
            // The next object closes the current property list.
            mPending = std::move(record);
            return nullptr;
        }
        ReadSubObjs(in, *record, false);
        return record;
    case kSketch_BegSketch: {
        // Every level costs a few bytes of input but frames on the stack: refuse deep nesting.
        if (mDepth >= kMaxSketchDepth)
            throw ffBinaryError("The sketch nests drawings more than 64 levels deep.");
        ++mDepth;
        ReadSubObjs(in, *record, true);
        --mDepth;
        return record;
    }
    // An end mark met in a property list closes the drawing around that object, so it is put back
    // for the outer loop to take.
    case kSketch_EndSketch:
        if (insideSketch)
            return record;
        mPending = std::move(record);
        return nullptr;
    default:
        return record;
    }
}

void MDLSketchFile::ReadSubObjs(std::istream& in, MDLSketchObj& parent, bool objects)
{
    while (in.peek() != kEOF) {
        auto record = ReadAnObj(in, objects, parent.id == kSketch_BegSketch);
        if (!record)
            break;
        // The id is taken before the move, which leaves record empty.
        const bool sketchEnds = record->id == kSketch_EndSketch;
        parent.AddSubObj(std::move(record));
        if (sketchEnds)
            break;
    }
}
