// SD files: records of a molfile, any number of data items and a "$$$$" line. The reader goes
// through a file one thing at a time, so that an import never holds more than one record's
// molfile and tree; the writer frames the molfile text a caller made and formats its data items.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "ZVXTextEOL.h"
#include "ffMDL.h"
#include "ffUtils.h"

class ZVXObject;

class MDLSDFileReader {
public:
    // What ReadNext read.
    enum Code : int {
        kRecordEnd = 0,  // a line beginning "$$$$"; a molecule comes next
        kMolecule = 1,  // GetLastZVX gives it
        kDataItem = 2,  // GetDataName and GetDataValue give it
        kSkipped = 3,  // a line that fits nowhere, or a molecule that failed to read
        kEnd = 4,
    };

    // Reads from the stream's current position. cumuleneLabelling goes to every table read;
    // multi-line data values are joined with valueEOL.
    MDLSDFileReader(std::istream& in, bool cumuleneLabelling, EOLIndex valueEOL = kEOL_LF);
    ~MDLSDFileReader();
    MDLSDFileReader(const MDLSDFileReader&) = delete;
    MDLSDFileReader& operator=(const MDLSDFileReader&) = delete;

    // Reads one thing and says what (a Code). A record whose molfile fails to read gives
    // kSkipped, then its lines again one per call as data (kSkipped for each line that is not a
    // data header), kRecordEnd at its "$$$$", and the next record reads as usual.
    int ReadNext();

    // The tree of the current record's molecule, made on the first request; null when the record
    // has none. The reader owns it until the next molecule is read.
    ZVXObject* GetLastZVX();
    // The current molfile (null when the record has none), for callers that want the table.
    const MDLMolFile* GetLastMolFile() const { return mMolFile.get(); }

    // How far the stream has been read, in percent of the bytes from the start position to the
    // end (100 for an empty stream).
    double GetPercentComplete() const;
    // The lines from the current position to the end that begin "$$$$"; the stream is left where
    // it was. endsWithDelimiter (when given) tells whether the last non-blank line is one.
    int CountRecordDelimiters(bool* endsWithDelimiter = nullptr) const;

    int GetMoleculeCount() const { return mMoleculeCount; }
    const std::string& GetDataName() const { return mDataName; }
    const std::string& GetDataValue() const { return mDataValue; }

private:
    int ReadMol();
    int ReadData();
    void ResetAfterFailure(std::streamoff recordStart);
    std::streamoff Position() const;
    void SeekTo(std::streamoff position);
    std::string& NextLine();

    std::istream& mStream;
    std::streamoff mStart = 0;
    std::streamoff mEnd = 0;
    istreamTracker mLines;  // shares the line end and the CR LF state with every molfile read
    std::string mValueEOL;
    int mState = 0;
    int mMoleculeCount = 0;
    bool mCumuleneLabelling;
    std::unique_ptr<MDLMolFile> mMolFile;
    std::unique_ptr<ZVXObject> mTree;
    std::string mDataName;
    std::string mDataValue;
};

class MDLSDFileWriter {
public:
    explicit MDLSDFileWriter(std::ostream& out, EOLIndex lineEnding = kEOL_LF);

    // Writes the molfile text unchanged and starts a record.
    void WriteMol(const std::string& molfile);
    // One data item: nothing for an empty name or value or a name already written in this
    // record. Value lines longer than 200 characters are cut into pieces of 200 (the reader
    // joins them again; a line with a piece that would not read back goes on uncut from the piece
    // before), and blank lines are written as ".". The value's line breaks may be
    // CR LF, CR or LF; each is written as the writer's line end.
    void WriteData(const std::string& name, std::string value, const int* number = nullptr);
    // "$$$$" once anything was written.
    void Terminate();

private:
    std::ostream& mStream;
    std::string mEOL;
    int mState = 0;
    std::set<std::string> mNames;
};
