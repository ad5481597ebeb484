// SD files: the reader (one molecule, data item, record end or stray line per call) and the
// writer of records and data items.
#include <algorithm>
#include <cctype>
#include <ios>
#include <stdexcept>

#include "ZVXDocument.h"
#include "ZVXObject.h"
#include "ffMDLSDFile.h"
#include "qkStringUtils.h"

namespace {

// Writers cut value lines into pieces of this length; a piece of exactly this length is
// continued by the next line without a line break.
constexpr std::size_t kSDPieceLength = 200;

void DropLineEnds(std::string& line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
}

// A line beginning with a tab is not blank: it may hold a value.
bool IsEmptyOrAllBlanks(const std::string& line)
{
    if (line.empty())
        return true;
    if (line[0] != ' ')
        return false;
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    return true;
}

bool IsBlankLine(const std::string& line, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i)
        if (!std::isspace(static_cast<unsigned char>(line[i])))
            return false;
    return true;
}

// Whether the reader gives a piece of a cut value line back as it is: a blank piece would end
// the item and a piece "." would read as an empty line.
bool PieceReadsBack(const std::string& value, std::size_t begin, std::size_t end)
{
    const std::string piece = value.substr(begin, end - begin);
    return !IsEmptyOrAllBlanks(piece) && piece != ".";
}

// Where a value line longer than a piece stops being cut: at its end, unless one of its pieces
// would not read back; then the line goes on uncut from the piece before that one (or from its
// start), which the reader takes whole and never as blank.
std::size_t UncutFrom(const std::string& value, std::size_t begin, std::size_t end)
{
    for (std::size_t piece = begin; piece < end; piece += kSDPieceLength)
        if (!PieceReadsBack(value, piece, std::min(piece + kSDPieceLength, end)))
            return piece == begin ? begin : piece - kSDPieceLength;
    return end;
}

// Where the next line break (CR LF, CR or LF) starts at or after from, and how long it is.
std::size_t FindBreak(const std::string& text, std::size_t from, std::size_t& length)
{
    const std::size_t at = text.find_first_of("\r\n", from);
    length = 0;
    if (at != std::string::npos)
        length = (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    return at;
}

bool SDStreamAtEnd(std::istream& in) { return !in.good() || in.peek() == std::char_traits<char>::eof(); }

}  // namespace

MDLSDFileReader::MDLSDFileReader(std::istream& in, bool cumuleneLabelling, EOLIndex valueEOL)
    : mStream(in)
    , mLines(in, '\n')
    , mValueEOL(EOLText(valueEOL))
    , mCumuleneLabelling(cumuleneLabelling)
{
    mStart = Position();
    mEnd = in.rdbuf()->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (mStart < 0 || mEnd < mStart)
        mEnd = mStart;
    SeekTo(mStart);
    mLines.eol = ffCheckEOL(&in, nullptr, nullptr);
}

MDLSDFileReader::~MDLSDFileReader() = default;

std::streamoff MDLSDFileReader::Position() const
{
    return mStream.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

void MDLSDFileReader::SeekTo(std::streamoff position)
{
    mStream.clear();
    mStream.rdbuf()->pubseekpos(position, std::ios_base::in);
}

std::string& MDLSDFileReader::NextLine()
{
    std::string& line = mLines.getline();
    DropLineEnds(line);
    return line;
}

int MDLSDFileReader::ReadNext()
{
    if (mState == 0)
        return ReadMol();
    if (mState >= 1 && mState <= 3)
        return ReadData();
    return kEnd;
}

int MDLSDFileReader::ReadMol()
{
    if (SDStreamAtEnd(mStream)) {
        mState = kEnd;
        return kEnd;
    }
    mTree.reset();
    const std::streamoff recordStart = Position();
    mMolFile = std::make_unique<MDLMolFile>(mCumuleneLabelling);

    bool failed = false;
    try {
        istreamTracker in(mStream, mLines.eol, mLines.crlfSeen, 0);
        const bool read = mMolFile->ParseMolFile(in);
        mLines.crlfSeen = in.crlfSeen;
        if (!read) {
            mMolFile.reset();
            mState = kEnd;
            return kEnd;
        }
    } catch (const std::runtime_error&) {
        // The table reader's errors: ffTextError, and the std::runtime_error of its code tables
        // and lists for a code or list it does not know.
        ResetAfterFailure(recordStart);
        failed = true;
    }

    if (!failed && (!mMolFile->atoms.empty() || mMolFile->name.empty() || mMolFile->name[0] != '>')) {
        ++mMoleculeCount;
        mState = kMolecule;
        return kMolecule;
    }

    // A failed molecule, or a record without one whose first line is a data header: read its
    // first line again as data.
    const std::streamoff here = Position();
    const int state = mState;
    SeekTo(recordStart);
    mState = kMolecule;
    const int code = ReadData();
    if (code == kDataItem) {
        mMolFile.reset();
        return kDataItem;
    }
    // Nothing but blank lines was left: that is the end, not a failed record.
    if (failed && code == kEnd)
        return kEnd;
    SeekTo(here);
    mState = state;
    if (failed)
        return kSkipped;
    mState = kMolecule;
    return kMolecule;
}

void MDLSDFileReader::ResetAfterFailure(std::streamoff recordStart)
{
    // Unlike a stop at the end of the stream, going back to the record's start lets the records
    // after a table that read past its own "$$$$" still be read.
    SeekTo(recordStart);
    mMolFile.reset();
    mTree.reset();
    mState = SDStreamAtEnd(mStream) ? kEnd : kSkipped;
}

int MDLSDFileReader::ReadData()
{
    std::string line;
    while (true) {
        line = NextLine();
        if (!IsEmptyOrAllBlanks(line) || mStream.fail())
            break;
    }
    if (IsEmptyOrAllBlanks(line))
        line.clear();
    mDataValue.clear();

    if (line.size() >= 4 && line.compare(0, 4, "$$$$") == 0) {
        mDataName.clear();
        mState = kRecordEnd;
        return kRecordEnd;
    }

    if (!line.empty() && line[0] == '>') {
        mDataName.clear();
        const std::size_t open = line.find('<');
        if (open != std::string::npos) {
            const std::size_t close = line.find('>', open + 1);
            if (close != std::string::npos)
                mDataName = line.substr(open + 1, close - open - 1);
        }
        // "." stands for an empty line; a piece of exactly 200 characters goes on without a
        // break. Breaks are decided by the line's place, not by what the value holds so far, so
        // that empty lines come back where they were.
        bool first = true;
        std::size_t previousLength = 0;
        while (true) {
            std::string& valueLine = NextLine();
            if (mStream.fail() || IsEmptyOrAllBlanks(valueLine))
                break;
            if (valueLine == ".")
                valueLine.clear();
            if (!first && previousLength != kSDPieceLength)
                mDataValue += mValueEOL;
            mDataValue += valueLine;
            previousLength = valueLine.size();
            first = false;
        }
        mState = kDataItem;
        return kDataItem;
    }

    mDataName.clear();
    if (mStream.eof()) {
        mState = kEnd;
        return kEnd;
    }
    mState = kSkipped;
    return kSkipped;
}

ZVXObject* MDLSDFileReader::GetLastZVX()
{
    if (!mMolFile)
        return nullptr;
    if (!mTree)
        mTree = mMolFile->MakeDocument();
    return mTree.get();
}

double MDLSDFileReader::GetPercentComplete() const
{
    if (mEnd <= mStart)
        return 100.0;
    std::streamoff position = Position();
    if (position < 0 || position > mEnd)
        position = mEnd;
    return static_cast<double>(position - mStart) / static_cast<double>(mEnd - mStart) * 100.0;
}

int MDLSDFileReader::CountRecordDelimiters(bool* endsWithDelimiter) const
{
    const std::streamoff here = Position();
    const std::ios_base::iostate state = mStream.rdstate();
    if (endsWithDelimiter)
        *endsWithDelimiter = false;
    mStream.clear();
    istreamTracker in(mStream, mLines.eol, mLines.crlfSeen);
    int count = 0;
    while (true) {
        std::string& line = in.getline();
        if (mStream.fail())
            break;
        if (line.size() >= 4 && line.compare(0, 4, "$$$$") == 0) {
            ++count;
            if (endsWithDelimiter)
                *endsWithDelimiter = true;
        } else if (endsWithDelimiter && *endsWithDelimiter) {
            DropLineEnds(line);
            if (!IsEmptyOrAllBlanks(line))
                *endsWithDelimiter = false;
        }
    }
    mStream.clear();
    mStream.rdbuf()->pubseekpos(here, std::ios_base::in);
    mStream.setstate(state);
    return count;
}

// ------------------------------------------------------------------------------- writer

MDLSDFileWriter::MDLSDFileWriter(std::ostream& out, EOLIndex lineEnding)
    : mStream(out)
    , mEOL(EOLText(lineEnding))
{
}

void MDLSDFileWriter::WriteMol(const std::string& molfile)
{
    mStream << molfile;
    mState = 1;
    mNames.clear();
}

void MDLSDFileWriter::WriteData(const std::string& name, std::string value, const int* number)
{
    if (value.empty() || name.empty() || mNames.count(name) != 0)
        return;

    // A line break would end the header line, and a ">" would end the name when it is read.
    std::string header = name;
    for (char& c : header)
        if (c == '\r' || c == '\n')
            c = ' ';
        else if (c == '>')
            c = '_';
    mStream << ">  <" << header << '>';
    if (number)
        mStream << " (" << qk::NumToStr(*number) << ')';
    mStream << mEOL;

    // The value's lines, each cut into pieces of 200 characters. An empty or blank line followed
    // by a break is written "." (a blank line would end the item), and so is the empty last line
    // after a break that ends the value, which would otherwise be lost. A line that ends with a
    // full piece and is followed by another is ended by a "." too, since the reader joins a full
    // piece to the next line.
    std::size_t begin = 0;
    while (true) {
        std::size_t breakLength = 0;
        const std::size_t at = FindBreak(value, begin, breakLength);
        const bool last = at == std::string::npos;
        const std::size_t end = last ? value.size() : at;
        std::size_t lastPiece = 0;
        if (last ? begin == end : IsBlankLine(value, begin, end)) {
            mStream << '.' << mEOL;
        } else {
            const std::size_t uncut = end - begin > kSDPieceLength ? UncutFrom(value, begin, end) : end;
            std::size_t piece = begin;
            for (; piece + kSDPieceLength <= uncut; piece += kSDPieceLength) {
                mStream.write(value.data() + piece, static_cast<std::streamsize>(kSDPieceLength)) << mEOL;
                lastPiece = kSDPieceLength;
            }
            if (piece < end) {
                mStream.write(value.data() + piece, static_cast<std::streamsize>(end - piece)) << mEOL;
                lastPiece = end - piece;
            }
            if (!last && lastPiece == kSDPieceLength)
                mStream << '.' << mEOL;
        }
        if (last)
            break;
        begin = at + breakLength;
    }
    mStream << mEOL;

    mState = 2;
    mNames.insert(name);
}

void MDLSDFileWriter::Terminate()
{
    if (mState != 0)
        mStream << "$$$$" << mEOL;
}
