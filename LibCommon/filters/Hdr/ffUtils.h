// Services shared by the file-format filters: the exceptions through which they report a
// failed read or a structure a writer cannot express, line reading and fixed-column numbers,
// the text-or-binary test, header dates, small chemistry routines over exchange trees, and the
// coordinate scaling and cumulene labelling of the text readers. Bracket expansion is in
// ffBracketExpander.h.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "TimeRec.h"
#include "ZVXTreeUtilities.h"
#include "ZVXValueTypes.h"

class ZVXNode;
class ZVXText;

// ---------------------------------------------------------------------------- errors

// A text reader's failure, with the number and text of the offending line. Writers that refuse
// a structure throw it with line number -1 and an empty line text. Record readers stamp their
// current line number on one that escapes a record (SetLineNumber) and throw it on.
class ffTextError : public std::runtime_error {
public:
    ffTextError(const std::string& message, int lineNumber, const std::string& lineText)
        : std::runtime_error(message)
        , mLineNumber(lineNumber)
        , mLineText(lineText)
    {
    }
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
    explicit ffBinaryError(const std::string& message)
        : std::runtime_error(message)
    {
    }
    ~ffBinaryError() override;
};

// A line-notation parser's failure, for example "empty structure".
class ffSMILESError : public std::runtime_error {
public:
    explicit ffSMILESError(const std::string& message)
        : std::runtime_error(message)
    {
    }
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
        : stream(&in)
        , lineNumber(firstLineNumber)
        , eol(eolChar)
        , crlfSeen(crlfAlreadySeen)
    {
    }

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
// Inline: the MDL readers call it a dozen times per atom line.
inline int getint(const std::string& line, unsigned long start, unsigned long count)
{
    if (start >= line.size())
        return 0;
    const std::size_t end = count == std::string::npos || count > line.size() - start ? line.size() : start + count;
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    const char* const text = line.data();
    // The usual field, blanks and then up to nine digits, is read in one pass without the
    // general loop's tests for signs; it gives what that loop would.
    {
        std::size_t i = start;
        while (i < end && text[i] == ' ')
            ++i;
        const std::size_t first = i;
        unsigned value = 0;
        for (; i < end; ++i) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'};
            if (digit >= 10)
                break;
            value = value * 10 + digit;
        }
        if (i == end && end - first <= 9)
            return static_cast<int>(value);
    }
    long long value = 0;
    int sign = 1;
    for (std::size_t i = start; i < end; ++i) {
        const char c = text[i];
        // One unsigned comparison tells a digit; a "-" is no digit, so the order of the tests
        // does not matter.
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
        if (digit < 10)
            value = std::min<long long>(value * 10 + digit, kCap);
        else if (c == '-' && value == 0)
            sign = -1;
    }
    return static_cast<int>(std::clamp<long long>(value * sign, INT_MIN, INT_MAX));
}
// The decimal number in count columns from start (npos: to the end of the line): digits, one
// decimal point, and "-" which flips the sign; other characters are passed over. 0 when the
// field starts or ends beyond the line.
inline double getfloat(const std::string& line, unsigned long start, unsigned long count)
{
    if (start >= line.size())
        return 0;
    if (count != std::string::npos && count > line.size() - start)
        return 0;
    const std::size_t end = count == std::string::npos ? line.size() : start + count;
    if (end - start <= 15) {
        // Fifteen digits stay below 2^53 and fifteen powers of ten are exact doubles, so the
        // digits as an integer over the power of ten of the decimals is the value the general
        // loop below builds, to the bit: every step of that loop is exact here too.
        static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* const text = line.data();
        // The usual field, blanks, a sign, digits, a point and digits, is read in one pass
        // without the general loop's tests; it gives what that loop would.
        {
            std::size_t i = start;
            while (i < end && text[i] == ' ')
                ++i;
            const bool negative = i < end && text[i] == '-';
            i += negative ? 1 : 0;
            std::uint64_t digits = 0;
            const auto readDigits = [&] {
                for (; i < end; ++i) {
                    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'};
                    if (digit >= 10)
                        break;
                    digits = digits * 10 + digit;
                }
            };
            readDigits();
            std::size_t decimals = 0;
            if (i < end && text[i] == '.') {
                const std::size_t point = ++i;
                readDigits();
                decimals = i - point;
            }
            if (i == end)
                return static_cast<double>(digits) / (negative ? -kPowers[decimals] : kPowers[decimals]);
        }
        std::uint64_t digits = 0;
        unsigned decimals = 0;
        bool afterPoint = false;
        bool negative = false;
        for (std::size_t i = start; i < end; ++i) {
            const char c = text[i];
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
            if (digit < 10) {
                digits = digits * 10 + digit;
                decimals += afterPoint ? 1 : 0;
            } else if (c == '.') {
                afterPoint = true;
            } else if (c == '-') {
                negative = !negative;
            }
        }
        const double divisor = negative ? -kPowers[decimals] : kPowers[decimals];
        return static_cast<double>(digits) / divisor;
    }
    // The digits gather in an integer while it stays below 2^53: up to there every step of
    // sum * 10 + digit is exact in a double too, so both give the same bits; past it the
    // double carries on, rounding at each step as it always did.
    constexpr std::uint64_t kExact = std::uint64_t(1) << 53;
    std::uint64_t digits = 0;
    bool exact = true;
    double sum = 0;
    double divisor = 1.0;
    bool afterPoint = false;
    for (std::size_t i = start; i < end; ++i) {
        const char c = line[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == '-') {
            divisor = -divisor;
        } else if (c >= '0' && c <= '9') {
            const auto digit = static_cast<std::uint64_t>(c - '0');
            if (exact && digits < (kExact - digit) / 10) {
                digits = digits * 10 + digit;
            } else {
                if (exact) {
                    sum = static_cast<double>(digits);
                    exact = false;
                }
                sum = sum * 10 + static_cast<double>(digit);
            }
            if (afterPoint)
                divisor *= 10;
        }
    }
    return (exact ? static_cast<double>(digits) : sum) / divisor;
}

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

// One direction around a node: the angle (radians) towards a neighbour and the neighbour's place
// in the node's neighbour list; ordered by angle.
struct ffBondPos {
    double angle = 0;
    std::int16_t index = 0;
    friend bool operator<(const ffBondPos& a, const ffBondPos& b) { return a.angle < b.angle; }
};

// The direction (radians, 0 to below 2 pi, in the tree's frame) that bisects the largest empty
// angle between the node's neighbours; optionally the median neighbour distance (tree units)
// and the size of that angle. 0 for no node or no neighbours.
double FindLargestAngle(const ZVXNode* node, long* medianLength, double* largestGap);

// The node's label: the text of its only text child (whose object goes to text when given),
// else its generic-nickname text for a generic nickname node, else empty.
const std::string& GetNodesText(const ZVXNode* node, const ZVXText** text);

// The writer's atom a bond end stands for: the end node's own entry in `index` (keyed by node
// id), else the interior atom that a nickname or fragment node leads to along the bond; `none`
// when there is neither.
int ffBondEndAtom(const std::map<long, int>& index, const ZVXInteriorNodeMap& connections, ZVXNode* node,
                  std::int32_t id, const ZVXBond* bond, int none);

// Whether a label names the element itself, with or without hydrogens ("C", "CH4"): the line
// notation and CML readers label a lone methane and an allene centre so, on a node that may be of
// unspecified type, without making it a nickname.
bool LabelIsOwnElement(const std::string& text, const std::string& symbol);

// MDL atom numbers: elements up to 103 by the current element table, then D, T, R, X, the
// amino-acid residues, H+, H2, Pol, Q, A and *. Empty for numbers without a symbol.
std::string MDLAtomicNumberToSymbol(int number);
// The MDL number of one of the special symbols above (exact case); otherwise the element's
// atomic number when elements is true, else 0.
int MDLAtomicSymbolToNumber(const std::string& symbol, bool elements);

// ------------------------------------------------------- coordinate scaling and labelling

// How RangeFinder and CumuleneLabeler read an atom record. The default reads members x, y, z,
// symbol, isotope, charge, radical and label; record types that keep these elsewhere specialise
// it.
template <class Atom>
struct ffAtomRecordFields {
    static double X(const Atom& atom) { return atom.x; }
    static double Y(const Atom& atom) { return atom.y; }
    static double Z(const Atom& atom) { return atom.z; }
    static const std::string& Symbol(const Atom& atom) { return atom.symbol; }
    static int Isotope(const Atom& atom) { return atom.isotope; }
    static int Charge(const Atom& atom) { return atom.charge; }
    static int Radical(const Atom& atom) { return atom.radical; }
    static std::string Label(const Atom& atom) { return atom.label; }
    static void SetLabel(Atom& atom, const std::string& label) { atom.label = label; }
};

// How CumuleneLabeler reads a bond record: 1-based atom numbers and a type code (1 single,
// 2 double, anything else neither). The default reads members atom1, atom2 and type.
template <class Bond>
struct ffBondRecordFields {
    static long First(const Bond& bond) { return bond.atom1; }
    static long Second(const Bond& bond) { return bond.atom2; }
    static int Type(const Bond& bond) { return bond.type; }
};

// Maps file coordinates of a set of atom records into exchange coordinates (16.16 points):
// scaled, optionally mirrored per axis, and with useRange placed so that the smallest value
// (or, mirrored, the largest) lands on 0. A scale that would make the drawing wider or taller
// than 32767 points is reduced so that it spans 30000. Non-finite coordinates count as 0, and
// results beyond the 32-bit range saturate.
template <class Atom, class Fields = ffAtomRecordFields<Atom>>
class RangeFinder {
public:
    RangeFinder(const std::vector<Atom>& atoms, double scale, int signX, int signY, int signZ, bool useRange)
        : mScale(Finite(scale))
        , mSignX(signX)
        , mSignY(signY)
        , mSignZ(signZ)
    {
        if (!useRange || atoms.empty())
            return;
        bool first = true;
        for (const Atom& atom : atoms) {
            const double x = Finite(Fields::X(atom));
            const double y = Finite(Fields::Y(atom));
            const double z = Finite(Fields::Z(atom));
            if (first) {
                mMinX = mMaxX = x;
                mMinY = mMaxY = y;
                mMinZ = mMaxZ = z;
                first = false;
                continue;
            }
            mMinX = std::min(mMinX, x);
            mMaxX = std::max(mMaxX, x);
            mMinY = std::min(mMinY, y);
            mMaxY = std::max(mMaxY, y);
            mMinZ = std::min(mMinZ, z);
            mMaxZ = std::max(mMaxZ, z);
        }
        const double extent = std::max(mMaxX - mMinX, mMaxY - mMinY);
        if (mScale * extent > 32767)
            mScale = 30000 / extent;
    }

    ZVXPoint2D Transform(double x, double y) const
    {
        return ZVXPoint2D{Map(x, mSignX, mMinX, mMaxX), Map(y, mSignY, mMinY, mMaxY)};
    }
    ZVXPoint3D Transform3D(double x, double y, double z) const
    {
        return ZVXPoint3D{Map(x, mSignX, mMinX, mMaxX), Map(y, mSignY, mMinY, mMaxY), Map(z, mSignZ, mMinZ, mMaxZ)};
    }

    double MinX() const { return mMinX; }
    double MinY() const { return mMinY; }
    double MinZ() const { return mMinZ; }
    double MaxX() const { return mMaxX; }
    double MaxY() const { return mMaxY; }
    double MaxZ() const { return mMaxZ; }
    double Scale() const { return mScale; }

private:
    static double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

    ZVXCoordinate Map(double v, int sign, double minimum, double maximum) const
    {
        const double shift = sign < 0 ? maximum - minimum : 0.0;
        const double result = sign * (Finite(v) - minimum - shift) * 65536.0 * mScale;
        if (!(result > -2147483648.0))  // also NaN
            return result < 0 ? INT32_MIN : 0;
        if (result >= 2147483647.0)
            return INT32_MAX;
        return static_cast<ZVXCoordinate>(result);
    }

    double mMinX = 0, mMinY = 0, mMinZ = 0;
    double mMaxX = 0, mMaxY = 0, mMaxZ = 0;
    double mScale;
    int mSignX, mSignY, mSignZ;
};

// Gives an explicit label to carbons that a skeletal drawing would not mark: a lone carbon
// ("CH4"), the middle carbon of a cumulene ("C"), and a carbon between two single bonds in a
// nearly straight line, wider than about 160 degrees ("CH2"). Plain carbons only (no isotope,
// charge or radical). A bond naming an atom outside the list leaves every label as it was.
template <class Atom, class Bond, class AtomFields = ffAtomRecordFields<Atom>,
          class BondFields = ffBondRecordFields<Bond>>
struct CumuleneLabeler {
    void operator()(std::vector<Atom>& atoms, const std::vector<Bond>& bonds) const
    {
        struct Neighbourhood {
            int degree = 0;
            bool allSingle = true;
            bool allDouble = true;
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        };
        const long n = static_cast<long>(atoms.size());
        std::vector<Neighbourhood> around(atoms.size());
        auto note = [&](long self, long other) {
            Neighbourhood& h = around[static_cast<std::size_t>(self - 1)];
            const Atom& neighbour = atoms[static_cast<std::size_t>(other - 1)];
            ++h.degree;
            if (h.degree == 1) {
                h.x1 = AtomFields::X(neighbour);
                h.y1 = AtomFields::Y(neighbour);
            } else if (h.degree == 2) {
                h.x2 = AtomFields::X(neighbour);
                h.y2 = AtomFields::Y(neighbour);
            }
        };
        for (const Bond& bond : bonds) {
            const long a = BondFields::First(bond);
            const long b = BondFields::Second(bond);
            if (a < 1 || a > n || b < 1 || b > n)
                return;
            Neighbourhood& ha = around[static_cast<std::size_t>(a - 1)];
            Neighbourhood& hb = around[static_cast<std::size_t>(b - 1)];
            const int type = BondFields::Type(bond);
            if (type == 1) {
                ha.allDouble = hb.allDouble = false;
            } else {
                ha.allSingle = hb.allSingle = false;
                if (type != 2)
                    ha.allDouble = hb.allDouble = false;
            }
            note(a, b);
            note(b, a);
        }
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            Atom& atom = atoms[i];
            if (AtomFields::Symbol(atom) != "C" || AtomFields::Isotope(atom) != 0 || AtomFields::Charge(atom) != 0 ||
                AtomFields::Radical(atom) != 0)
                continue;
            const Neighbourhood& h = around[i];
            const std::string label = AtomFields::Label(atom);
            if (h.degree == 0) {
                if (label.empty() || label == "C")
                    AtomFields::SetLabel(atom, "CH4");
            } else if (h.degree == 2 && label.empty()) {
                if (h.allDouble) {
                    AtomFields::SetLabel(atom, "C");
                } else if (h.allSingle) {
                    const double x = AtomFields::X(atom);
                    const double y = AtomFields::Y(atom);
                    const double d1 = std::hypot(h.x1 - x, h.y1 - y);
                    const double d2 = std::hypot(h.x2 - x, h.y2 - y);
                    const double d12 = std::hypot(h.x2 - h.x1, h.y2 - h.y1);
                    if (d12 * d12 > d1 * d1 + d2 * d2 + 1.88 * d1 * d2)
                        AtomFields::SetLabel(atom, "CH2");
                }
            }
        }
    }
};

#include "ffBracketExpander.h"
