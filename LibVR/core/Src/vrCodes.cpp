/*
 * Turns numeric codes for bonds, charges, radicals, isotopes, reaction centers and stereo into
 * short texts or single characters. Dense codes index a local array after a range check, charges,
 * radicals and reaction stereo go through a switch, and reaction center marks and vrGStereo codes
 * are looked up in maps that are built on first use. The array lookups answer '?' for a code
 * outside their range, so a bad code shows up in the text instead of reading past the table.
 */
#include "vrCodes.h"

#include "qkCodeNamesMap.h"
#include "vrSet.h"

#include <cctype>
#include <cstdio>

namespace {

// The closing row repeats code 0, so only its null text tells it from the real first row. New rows
// must go before it.
const qk::qkCodeNamesData<int> kRxnCenterTypes[] = {
    {0, "<none>"},
    {1, "involved"},
    {2, "made/broken"},
    {3, "changed"},
    {4, "not involved (query)"},
    {5, "made/br/chgd (query)"},
    {6, "not modified (query)"},
    {7, "unmapped"},
    {0, nullptr},
};

// Each text is one character because vrStereoGChar returns only the first. The codes must stay in
// step with kGStereoNames.
const qk::qkCodeNamesData<int> kGStereoSymbols[] = {
    {0, " "}, {1, "U"}, {2, "D"}, {3, "~"}, {4, "H"}, {5, "S"}, {6, "W"}, {7, "L"}, {8, "_"}, {9, "/"}, {0, nullptr},
};

const qk::qkCodeNamesData<int> kGStereoNames[] = {
    {0, "None"},        {1, "Up"},       {2, "Down"},          {3, "Either"},  {4, "RectangHash"}, {5, "RectangSolid"},
    {6, "WedgeHollow"}, {7, "LineDash"}, {8, "SchematicDash"}, {9, "WavyCut"}, {0, nullptr},
};

const qk::qkCodeNamesMap<int>& RxnCenterTypes()
{
    // A function-local static is built once, on the first call, so these maps do not depend on the
    // initialization order of other source files.
    static const qk::qkCodeNamesMap<int> map("RxnCenterTypes", kRxnCenterTypes);
    return map;
}

const qk::qkCodeNamesMap<int>& GStereoSymbols()
{
    static const qk::qkCodeNamesMap<int> map("", kGStereoSymbols);
    return map;
}

const qk::qkCodeNamesMap<int>& GStereoNames()
{
    static const qk::qkCodeNamesMap<int> map("", kGStereoNames);
    return map;
}

// Picks the codes whose text changes case: vrStereoGChar and vrStereoGString leave the letters of
// other codes alone.
bool IsDirectional(vrGStereoCode code)
{
    return code == vrGStereo::Up || code == vrGStereo::Down || code == vrGStereo::WedgeHollow;
}

const char* IsotopeName(vrIsotopicAbundance a)
{
    static const char* const names[] = {"Unspecified", "Any", "Natural", "Enriched", "Deficient", "Nonnatural"};
    // The fallback is a non-empty string, so callers may take its first character without a check.
    return a >= 0 && a <= 5 ? names[a] : "?";
}

}  // namespace

char vrBondTypeChar(vrBondCode code, bool fromSecondAtom)
{
    // Must come before the table lookup, which knows only the '>' form of a dative bond.
    if (code == vrBondCodes::Dative && fromSecondAtom)
        return '<';
    static const char symbols[] = "W-=#@>~F";
    return code >= 0 && code <= 7 ? symbols[code] : '?';
}

std::string vrBondTypeString(vrBondCode code, bool fromSecondAtom)
{
    if (code == vrBondCodes::Dative && fromSecondAtom)
        return "Dative<";
    static const char* const names[] = {"Any", "-", "=", "#", "@", "Dative>", "Deloc", "List"};
    return code >= 0 && code <= 7 ? names[code] : "?";
}

std::string vrChargeString(int charge)
{
    switch (charge) {
    case 0:
        return " ";
    case 1:
        return "+";
    case -1:
        return "-";
    // The two query charges are reserved integer values. Without their own cases they would be
    // printed as ordinary numbers by the default branch.
    case kvrFlexibleCharge:
        return "F";
    case kvrAnyCharge:
        return "W";
    default: {
        char text[16];
        // The plus flag forces a sign, so 2 gives "+2" and -3 gives "-3". A 32-bit int needs at
        // most 11 characters and the terminator, which fits the buffer.
        std::snprintf(text, sizeof text, "%+d", charge);
        return text;
    }
    }
}

char vrRadicalTypeChar(vrRadicalCode radical)
{
    switch (radical) {
    case vrRadical::NoRadical:
        return ' ';
    case vrRadical::Doublet:
        return '*';
    case vrRadical::Singlet:
        return '1';
    default:
        // Codes above Triplet also read as '3'; a code below it without a case of its own gives
        // '?'.
        return radical >= vrRadical::Triplet ? '3' : '?';
    }
}

std::string vrIsotopeTypeString(vrIsotopicAbundance abundance, bool shortForm)
{
    if (!shortForm)
        return IsotopeName(abundance);
    // Natural and Nonnatural share the initial N, so the short form doubles it here, while
    // vrIsotopeTypeChar, limited to one character, uses 'T'.
    if (abundance == vrAbundance::Nonnatural)
        return "NN";
    return std::string(1, IsotopeName(abundance)[0]);
}

char vrIsotopeTypeChar(vrIsotopicAbundance abundance)
{
    return abundance == vrAbundance::Nonnatural ? 'T' : IsotopeName(abundance)[0];
}

std::string vrRxnCenterMarkString(vrRxnCenterMark mark) { return RxnCenterTypes().GetText(mark); }

std::string vrStereoChars(vrStereoCode code)
{
    static const char* const texts[] = {"<incapable>", "P1", "P2", "<unspecified>", "<unperceived>"};
    return code >= 0 && code <= 4 ? texts[code] : "?";
}

char vrStereoChar(vrStereoCode code)
{
    static const char symbols[] = " 12~X";
    return code >= 0 && code <= 4 ? symbols[code] : '?';
}

std::string vrStereoNgString(vrStereoCodeNG code)
{
    static const char* const texts[] = {"<no value>", "P1", "P2", "<unspecified>"};
    return code >= 0 && code <= 3 ? texts[code] : "?";
}

char vrStereoNgChar(vrStereoCodeNG code)
{
    static const char symbols[] = " 12~";
    return code >= 0 && code <= 3 ? symbols[code] : '?';
}

char vrStereoGChar(vrGStereoCode code, bool seenFromOtherAtom)
{
    const auto& map = GStereoSymbols();
    auto it = map.find(code);
    if (it == map.end())
        return '?';
    char c = it->second[0];
    // Lower case marks the far end of a directional bond: Up gives 'U' from one atom and 'u' from
    // the other. The cast to unsigned char is needed because tolower is undefined for negative
    // values.
    if (seenFromOtherAtom && IsDirectional(code))
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c;
}

// The sign of textCase picks the case: negative turns "Up" into "UP", positive into "up", and zero
// keeps the table's spelling. Names of codes that are not directional are never altered.
std::string vrStereoGString(vrGStereoCode code, Tristate textCase)
{
    const auto& map = GStereoNames();
    auto it = map.find(code);
    if (it == map.end())
        return "?";
    std::string name = it->second;
    if (IsDirectional(code) && textCase != 0)
        for (char& c : name)
            c = static_cast<char>(textCase < 0 ? std::toupper(static_cast<unsigned char>(c))
                                               : std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string vrRxnStereoString(vrRxnStereo code)
{
    switch (code) {
    case vrRxnStereoCodes::NoStereo:
        // No stereo gives an empty string, distinct from the "?" of an unknown code.
        return "";
    case vrRxnStereoCodes::Inversion:
        return "Inversion";
    case vrRxnStereoCodes::Retention:
        return "Retention";
    default:
        return "?";
    }
}

// Zero takes the suffix as well as counts above one. The result is either a literal or the
// caller's own pointer, so it lives as long as suffix does.
const char* Plural(const vrSet& s, const char* suffix) { return s.Count() == 1 ? "" : suffix; }
