// The generic line-oriented molecule formats (connection table, SMD, MSI ChemNote): their records,
// the in-memory molecule they are read into, and its conversion to an exchange document.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TimeRec.h"
#include "ZVXDocument.h"
#include "ZVXTextEOL.h"
#include "ZVXTreeUtilities.h"
#include "ffUtils.h"

class ZVXNode;
class ZVXObject;

enum GenericType { kGenericChemNote = 0, kGenericConnTab = 1, kGenericSMD = 2 };

// The atom and bond records one read makes at most, unless its caller gives a budget of its own.
inline constexpr long kGenericDefaultRecordBudget = 1000000;

// One atom record. Coordinates are in ångström.
struct GenericAtom {
    GenericAtom() = default;
    // Reads the record from the tracker's next line; number is its place in its block.
    GenericAtom(GenericType type, istreamTracker& tracker, int number);

    int number = 0;
    double x = 0, y = 0, z = 0;
    std::string symbol;
    int type = 255;
    std::int16_t isotope = 0;
    int charge = 0;
    int radical = 0;
    int hydrogens = -1;
    std::string label;
};

// One bond record: exchange Order, Display and Display2 values, and where the second line of a
// double bond lies (0 right, 1 left, 2 centre, +8 set by the user, -1 not given).
struct GenericBond {
    GenericBond() = default;
    GenericBond(GenericType type, istreamTracker& tracker, int number);

    int number = 0;
    int atom1 = 0, atom2 = 0;
    int order = 0;
    int display = 0;
    int display2 = 0;
    int position = -1;
};

template <>
struct ffBondRecordFields<GenericBond> {
    static long First(const GenericBond& bond) { return bond.atom1; }
    static long Second(const GenericBond& bond) { return bond.atom2; }
    static int Type(const GenericBond& bond) { return bond.order; }
};

class GenericMol {
public:
    GenericMol();
    // Reads one molecule in the format; eol is the line end ffCheckEOL found. Throws ffTextError,
    // also for more atom and bond records than the budget. A type outside the three formats reads
    // nothing.
    GenericMol(std::istream& in, GenericType type, char eol, long budget = kGenericDefaultRecordBudget);

    void ParseConnTab(istreamTracker& tracker);
    void ParseSMD(istreamTracker& tracker);
    // Seeks back within the stream, which must be seekable.
    void ParseChemNote(istreamTracker& tracker);

    // A new document (one page of nodes, label texts and bonds) that the caller owns.
    std::unique_ptr<ZVXDocument> MakeDocument() const;

    // Writing (ffWriteGeneric.cpp): the structures of the document's first page, nicknames
    // spelled out, marked hydrogens made explicit and multiple groups expanded, in ångström
    // around their centre when the document states a bond length. Null or no page: empty.
    explicit GenericMol(const ZVXObject* object);
    // Adds one fragment's atoms and bonds; parent is the node whose inner fragment this is.
    void ReadFragment(const ZVXObject* page, const ZVXObject* fragment, std::map<long, int>& atomNumbers,
                      std::map<long, int>& bondNumbers, ZVXInteriorNodeMap& connections, const ZVXNode* parent);
    void Rescale(const ZVXObject* object);
    std::string AsConnTab(EOLIndex eol = kDefaultEOL) const;
    // when is the date and time written in the header; null takes the current local time.
    std::string AsSMD(const qkDateTimeRec* when = nullptr, EOLIndex eol = kDefaultEOL) const;
    std::string AsChemNote(EOLIndex eol = kDefaultEOL) const;
    // The record numbered n (from 1), or a shared default record when there is none.
    const GenericAtom& Atom(int n) const;
    const GenericBond& Bond(int n) const;

    std::string name;
    std::string program = "QK Zelvane";
    double bondLength = ffPreferredZVXBondLength;
    int atomCount = 0;
    int bondCount = 0;
    std::vector<GenericAtom> atoms;
    std::vector<GenericBond> bonds;

private:
    // Refuses a read that would hold more than the budget of records with `more` added.
    void CheckBudget(const istreamTracker& tracker, long more) const;

    long m_budget = kGenericDefaultRecordBudget;
};
