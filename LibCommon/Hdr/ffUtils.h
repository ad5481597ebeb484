// Services shared by the file-format filters: the exceptions through which they report a
// failed read or a structure a writer cannot express, line reading and fixed-column numbers,
// the text-or-binary test, header dates, and small chemistry routines over exchange trees.
// Coordinate scaling and cumulene labelling are in ffRangeFinder.h, bracket expansion in
// ffBracketExpander.h.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

#include "TimeRec.h"

class ZVXNode;
class ZVXText;

// ---------------------------------------------------------------------------- errors

// A text reader's failure, with the number and text of the offending line. Writers that refuse
// a structure throw it with line number -1 and an empty line text. Record readers stamp their
// current line number on one that escapes a record (SetLineNumber) and throw it on.
class ffTextError : public std::runtime_error {
public:
    ffTextError(const std::string& message, int lineNumber, const std::string& lineText)
        : std::runtime_error(message), mLineNumber(lineNumber), mLineText(lineText) {}
    ~ffTextError() override;

    int LineNumber() const { return mLineNumber; }
    void SetLineNumber(int lineNumber) { mLineNumber = lineNumber; }
    const std::string& LineText() const { return mLineText; }

private:
    int mLineNumber;
    std::string mLineText;
};

// A binary reader's failure, for example "Unexpected end of file." at a premature end.
class ffBinaryError : public std::runtime_error {
public:
    explicit ffBinaryError(const std::string& message) : std::runtime_error(message) {}
    ~ffBinaryError() override;
};

// A line-notation parser's failure, for example "empty structure".
class ffSMILESError : public std::runtime_error {
public:
    explicit ffSMILESError(const std::string& message) : std::runtime_error(message) {}
    ~ffSMILESError() override;
};

// ------------------------------------------------------------------- line reading

// The filters' preferred bond length in points (30): the bond length of the documents the text
// readers build, and the writers' fallback when a document states none.
extern double ffPreferredZVXBondLength;

// A line reader over a stream that accepts CR, LF and CR LF line ends and counts lines for error
// messages. Made on the stack by each reader; it owns nothing.
class istreamTracker {
public:
    // eol is the line-end character ffCheckEOL found (carriage return or line feed).
    istreamTracker(std::istream& in, char eolChar, bool crlfAlreadySeen = false, int firstLineNumber = 0)
        : stream(&in), lineNumber(firstLineNumber), eol(eolChar), crlfSeen(crlfAlreadySeen) {}

    // Reads the next line, without its line end, and counts it. In carriage-return mode a line
    // feed after the carriage return is consumed too, and once such a pair was seen, blank
    // carriage returns that follow at once are taken as part of the same line end.
    std::string& getline();
    bool eof() const { return stream->eof(); }
    // Up to count characters of the current line from the position; empty past its end.
    std::string substr(unsigned long position, unsigned long count) const;

    std::istream* stream;
    std::string line;
    int lineNumber;
    // Kept for the reader between calls (the MDL and generic readers keep the atom count here).
    int spareCount = 0;
    char eol;
    bool crlfSeen;
};

// Reads one line up to eol. For a carriage return, a line feed that follows is consumed, and
// with collapse every further carriage return first, so that blank lines vanish.
void getline1(std::istream& in, std::string& line, char eol, bool collapse);

// The integer in count columns from start (npos, or a field past the line's end: to the end of
// the line). Digits accumulate and everything else is passed over; a "-" before the first
// nonzero digit makes the value negative. 0 when start is beyond the line. Saturates at the int
// range.
int getint(const std::string& line, unsigned long start, unsigned long count);
// The decimal number in count columns from start (npos: to the end of the line): digits, one
// decimal point, and "-" which flips the sign; other characters are passed over. 0 when the
// field starts or ends beyond the line.
double getfloat(const std::string& line, unsigned long start, unsigned long count);

// Looks at up to 1024 bytes at the stream's position and puts the stream back there. head (when
// given) gets the bytes read; binary (when given) tells whether a zero byte occurs before the
// last of them. Returns '\n' when a line feed comes before any carriage return, else '\r'.
char ffCheckEOL(std::istream* in, std::string* head, bool* binary);

// The current local date and time, for file headers.
void ffGetTime(qkDateTimeRec* record);
// "JAN" to "DEC" for months 1 to 12; empty for any other month.
std::string ffGetShortMonth(const qkDateTimeRec* record);

// ------------------------------------------------------------------ chemistry routines

// The bond-order sum of a node (stated hydrogens included), truncated toward zero. Aromatic
// half bonds add one more unless the sum already suits an oxygen- or nitrogen-group atom; with
// fillValence, a node without stated hydrogens is raised to its element's valence.
int SBO(const ZVXNode* node, bool fillValence);

// The direction (radians, 0 to below 2 pi, in the tree's frame) that bisects the largest empty
// angle between the node's neighbours; optionally the median neighbour distance (tree units)
// and the size of that angle. 0 for no node or no neighbours.
double FindLargestAngle(const ZVXNode* node, long* medianLength, double* largestGap);

// The node's label: the text of its only text child (whose object goes to text when given),
// else its generic-nickname text for a generic nickname node, else empty.
const std::string& GetNodesText(const ZVXNode* node, const ZVXText** text);

// MDL atom numbers: elements up to 103 by the current element table, then D, T, R, X, the
// amino-acid residues, H+, H2, Pol, Q, A and *. Empty for numbers without a symbol.
std::string MDLAtomicNumberToSymbol(int number);
// The MDL number of one of the special symbols above (exact case); otherwise the element's
// atomic number when elements is true, else 0.
int MDLAtomicSymbolToNumber(const std::string& symbol, bool elements);
