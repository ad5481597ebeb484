// The SD file writer: a caller's molfile text, its data items and the record end.
#include <cctype>

#include "ffMDLSDFile.h"
#include "qkStringUtils.h"

namespace {

constexpr std::size_t kSDPieceLength = 200;

std::string LineEndText(EOLIndex ending)
{
    switch (ending) {
    case kEOL_CR:
        return "\r";
    case kEOL_CRLF:
        return "\r\n";
    default:
        return "\n";
    }
}

bool IsBlankLine(const std::string& line, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i)
        if (!std::isspace(static_cast<unsigned char>(line[i])))
            return false;
    return true;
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

}  // namespace

MDLSDFileWriter::MDLSDFileWriter(std::ostream& out, EOLIndex lineEnding)
    : mStream(out)
    , mEOL(LineEndText(lineEnding))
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

    // The value's lines, each cut into pieces of 200 characters. An empty or blank line is
    // written "." (a blank line would end the item), and so is the empty line after a break
    // that ends the value, which would otherwise be lost.
    std::size_t begin = 0;
    bool endsWithBreak = false;
    while (begin < value.size()) {
        std::size_t breakLength = 0;
        const std::size_t at = FindBreak(value, begin, breakLength);
        if (at == std::string::npos && value.size() - begin <= kSDPieceLength)
            break;
        if (at == std::string::npos || at - begin >= kSDPieceLength) {
            mStream.write(value.data() + begin, static_cast<std::streamsize>(kSDPieceLength));
            mStream << mEOL;
            begin += kSDPieceLength;
            continue;
        }
        if (IsBlankLine(value, begin, at))
            mStream << '.';
        else
            mStream.write(value.data() + begin, static_cast<std::streamsize>(at - begin));
        mStream << mEOL;
        begin = at + breakLength;
        endsWithBreak = begin == value.size();
    }
    if (begin < value.size())
        mStream.write(value.data() + begin, static_cast<std::streamsize>(value.size() - begin)) << mEOL;
    else if (endsWithBreak)
        mStream << '.' << mEOL;
    mStream << mEOL;

    mState = 2;
    mNames.insert(name);
}

void MDLSDFileWriter::Terminate()
{
    if (mState != 0)
        mStream << "$$$$" << mEOL;
}
