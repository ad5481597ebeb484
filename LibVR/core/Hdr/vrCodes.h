#pragma once
// The codes of atoms and bonds (bond codes, drawn stereo, reaction-centre marks, radicals,
// isotopic abundance, stereo codes) and the short texts and one-letter symbols that dumps,
// messages and diagnostics write for them.

#include "vrObject.h"

#include <string>

class vrSet;

using vrBondCode = int;
namespace vrBondCodes {
enum : vrBondCode { Any = 0, Single = 1, Double = 2, Triple = 3, Quadruple = 4, Dative = 5, Deloc = 6, List = 7 };
}

// Drawn stereo of a bond. Up, Down and WedgeHollow are directional: the narrow end is the first atom.
using vrGStereoCode = int;
namespace vrGStereo {
enum : vrGStereoCode {
    NoStereo = 0,
    Up = 1,
    Down = 2,
    Either = 3,
    RectangHash = 4,
    RectangSolid = 5,
    WedgeHollow = 6,
    LineDash = 7,
    SchematicDash = 8,
    WavyCut = 9
};
}

using vrRxnCenterMark = int;
namespace vrRxnCenter {
enum : vrRxnCenterMark {
    NoMark = 0,
    Involved = 1,
    MadeOrBroken = 2,
    Changed = 3,
    NotInvolvedQuery = 4,
    MadeBrokenOrChangedQuery = 5,
    NotModifiedQuery = 6,
    Unmapped = 7
};
}

using vrRadicalCode = int;
namespace vrRadical {
enum : vrRadicalCode { NoRadical = 0, Doublet = 1, Singlet = 2, Triplet = 3 };
}

using vrIsotopicAbundance = int;
namespace vrAbundance {
enum : vrIsotopicAbundance { Unspecified = 0, Any = 1, Natural = 2, Enriched = 3, Deficient = 4, Nonnatural = 5 };
}

using vrEnhancedStereoType = int;
namespace vrEnhancedStereo {
enum : vrEnhancedStereoType { Unspecified = 0, NoStereo = 1, Absolute = 2, Or = 3, And = 4 };
}

// Perceived stereo of an atom or bond.
using vrStereoCode = int;
namespace vrStereoCodes {
enum : vrStereoCode { Incapable = 0, P1 = 1, P2 = 2, Unspecified = 3, Unperceived = 4 };
}

// Stereo given without a drawing (non-graphical).
using vrStereoCodeNG = int;
namespace vrStereoCodesNG {
enum : vrStereoCodeNG { NoValue = 0, P1 = 1, P2 = 2, Unspecified = 3 };
}

using vrRxnStereo = int;
namespace vrRxnStereoCodes {
enum : vrRxnStereo { NoStereo = 0, Inversion = 1, Retention = 2, Undefined = 3 };
}

// Charges that stand for a query: a list of charges, and any charge.
constexpr int kvrFlexibleCharge = 4094;
constexpr int kvrAnyCharge = 4095;

// "From the second atom" and "seen from the other atom": the text is written while listing the
// bond's second atom's attachments, so a directed bond or wedge shows its direction reversed.
char vrBondTypeChar(vrBondCode code, bool fromSecondAtom);
std::string vrBondTypeString(vrBondCode code, bool fromSecondAtom);
std::string vrChargeString(int charge);
char vrRadicalTypeChar(vrRadicalCode radical);
std::string vrIsotopeTypeString(vrIsotopicAbundance abundance, bool shortForm);
char vrIsotopeTypeChar(vrIsotopicAbundance abundance);
std::string vrRxnCenterMarkString(vrRxnCenterMark mark);
std::string vrStereoChars(vrStereoCode code);
char vrStereoChar(vrStereoCode code);
std::string vrStereoNgString(vrStereoCodeNG code);
char vrStereoNgChar(vrStereoCodeNG code);
char vrStereoGChar(vrGStereoCode code, bool seenFromOtherAtom);
// textCase -1 upper-cases and 1 lower-cases the names of the directional codes.
std::string vrStereoGString(vrGStereoCode code, Tristate textCase);
std::string vrRxnStereoString(vrRxnStereo code);
// "" when the set has exactly one member, else the suffix.
const char* Plural(const vrSet& s, const char* suffix);
