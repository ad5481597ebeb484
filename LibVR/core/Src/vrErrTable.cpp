/*
 * Supplies the message texts for the numbered errors of codes 2000 to 2299. vrErr::GetErrorMsg
 * calls vrErrorTableText for that range, and the text it gets back is still raw: it holds the
 * severity prefix and the printf conversions. The vrErr constructor then has ParseText handle the
 * prefix and fills in the arguments with vrVsPrintF. A change to a message here therefore affects
 * the severity and the argument list of the error as well as its wording.
 */
#include "qkCodeNamesMap.h"

#include <string>

// The message table "VR Error" of the chemistry core, in table order. A prefix ".i.", ".w." or
// ".e." gives the severity; a message without one is an error.
namespace {

// The texts are printf formats, so the arguments given with a code must match its conversions in
// number, order and type: 2002 takes a long and then a string, 2160 a double. Code 2018 with the
// arguments 5 and 7 becomes "Atom 5 is bonded to itself (bond 7)", with severity 3 from its prefix
// unless the code word carries its own. A literal percent sign has to be doubled. Codes are not in
// rising order, as 2009 stands before 2000 and 2090 before 2067, so a new code should be checked
// against the whole list for duplicates.
const qk::qkCodeNamesData<int> kVRErrorTable[] = {
    {2009, "Unidentified error"},
    {2000, ".i.No error"},
    {2010, ".i.Source file: %s"},
    {2011, ".e.Bond %d attaches to nonsensical atom number (%d)."},
    {2012, ".e.Number of %s in molecule is nonsensical (%d)."},
    {2014, ".e.Atom %d has unrecognized type %d."},
    {2015, ".e.Atom %d has unrecognized type %d.  Change it to carbon?"},
    {2016, ".e.Could not make sense of molecule."},
    {2017, ".e.Bonds %d and %d both connect atoms %d and %d."},
    {2018, ".e.Atom %d is bonded to itself (bond %d)"},
    {2020, ".w.(Program error) Recursing in %s"},
    {2030, "Not enough memory"},
    {2052, ".w.sp3 stereoatom %d has a planar environment -- no stereo possible."},
    {2053, ".w.Two atoms about stereoatom %d are coincident -- no stereo possible."},
    {2054, ".w.Two bonds about stereoatom %d are collinear -- no stereo possible."},
    {2056, ".w.Stereocenter atom %d has conflicting stereobonds."},
    {2057, ".w.Atom(s) %s have ambiguous stereochemistry as drawn."},
    {2058, ".w.Bond%s %s %s ambiguous stereochemistry as drawn."},
    {2059,
     ".w.Double bond%s %s %s geminally disubstituted including a collinear substituent.  Was the stereo intended to be "
     "'unspecified'?"},
    {2060, ".w.(Program Error) Atom %d had %s type (%d)."},
    {2061, ".e.Structure is fatally corrupt."},
    {2062, ".w.Molecule is corrupt, but patchable."},
    {2063, ".e.Molecule is faulty or too complex."},
    {2064, ".e.Molecule contains query features; may not be stored in a database."},
    {2065, ".w.(Program Error) Molecule query flag was %c; should be %c."},
    {2066, ".w.Bond %d has illegal order/type %d."},
    {2090, ".w.(Program Error) Query atom %d had no query properties."},
    {2091, ".w.(Program Error) Query bond %d had no query properties."},
    {2067, ".w.Reaction contains empty starting material or product."},
    {2068, ".w.Reaction contains no steps."},
    {2071, ".w.The valence of %s atom (#%d) is %s by %d bond%s.  This can be corrected by %s hydrogen."},
    {2072, ".w.The valence of %s atom (#%d) is %s by %d bond%s."},
    {2073, ".w.The valence%s of atom%s %s %s %s.  This can be corrected by %s hydrogen."},
    {2074, ".w.The valence%s of atom%s %s %s %s."},
    {2092, ".e.Nickname references non-existent atom (%d)."},
    {2093, ".e.Nickname [atom %d] has wrong type [%d]."},
    {2094, ".e.Nickname does not bind correctly to outside molecule."},
    {2095, ".e.%s %d has illegal stereo code %d."},
    {2096, ".w.Atom %d is mapped to an illegal atom [%d]."},
    {2097, ".w.Atom %d's map to atom %d is not reciprocated."},
    {2098, ".w.Atoms %d and %d are mapped to each other, but are in same molecule."},
    {2099, ".w.Atom %d is mapped to itself."},
    {2100, ".w.Atom %d has an unrecognized Enhanced Stereochemistry value"},
    {2101, ".w.Atom %d has an invalid Enhanced Stereochemistry Group Number %d"},
    {2103, ".e.Nickname [atom %d] cannot have stoichiometry or molecule properties."},
    {2104, ".e.Molecule property found applying to no atoms or bonds."},
    {2105, ".e.Stoichiometry value out of range (zero, negative, or greater than 2^15)."},
    {2110, ".e.Problem reading line %d within molfile record"},
    {2111, ".e.Problem reading molfile"},
    {2002, ".e.WinErr #%ld: %s"},
    {2150, ".e.Ring system too complex"},
    {2151, ".e.Failed to delete file \"%s\""},
    {2152, ".e.Failed to rename file \"%s\" to \"%s\""},
    {2153, ".e.End of file"},
    {2160,
     ".w.Structure has Z coordinates but is not scaled in Angstroms (avg bnd len=%lf).  It will not be found in a 3-D "
     "search."},
    {2161, ".w.Step %d of reaction is not mass-balanced (Left=%s; Right=%s)"},
    {2162, ".w.Zelvane graphics were not precisely interpreted"},
    {2163, ".e.Atom %d has an unrecognized type (%s)"},
    {2164, ".w.Atom %d is merely an R atom with a text label (%s)"},
    {2165, ".w.Atom %d has nonsensical isotopic mass %d"},
    {2166, ".w.Atom %d is multi-center (mu) bonded.  Perhaps a variable attachment was intended instead."},
    {2167, ".e.Bonds to link nodes must be plain single bonds (bond %d)"},
    {2170, ".w.Stream format error (%c)"},
    {2200, ".e.Structure perception failed"},
    {2201, ".e.Query contains uninterpreted atoms"},
    {2202, "Similarity search not permitted over reactions"},
    {2203, "Similarity search is requested but query contains variable features"},
    {2204, ".i.Full structure search is requested but query contains variable features"},
    {2205, ".e.Query will not hit anything"},
    {2206, "Defective R-group"},
    {2207, "Query has too many generic possibilities"},
    {2208, "No R-atoms (prog err)"},
    {2209, "No query"},
    {2210, ".e.Program error: %s"},
    {2211, ".e.Atom has maximum substituent count less than the number of existing substituents"},
    {2212, ".e.Atom has maximum hydrogen count less than the number of existing explicit hydrogens"},
    {2213, ".e.Atom specified as saturated has existing multiple bond"},
    {2214, ".e.Atom has maximum ring bond count less than the number of existing ring bonds"},
    {2215, ".e.Bond specified as a chain bond is already in an existing ring"},
    {0, nullptr},
};

}  // namespace

// Texts of codes 2000 to 2299; "<VR Error n>" for one the table lacks.
std::string vrErrorTableText(int code)
{
    // The map is made on the first call and kept for later ones, so raising many errors does not
    // build it again. C++ runs the initialization of a local static once, even if several threads
    // arrive together. The table has no length beside it and closes with an entry of 0 and null,
    // so new messages belong above that entry.
    static const qk::qkCodeNamesMap<int> map("VR Error", kVRErrorTable);
    // The caller gets a string of its own, so stripping the prefix later leaves the table as it
    // is. No range check is made here; GetErrorMsg has already limited the codes.
    return map.GetText(code);
}
