/*
 * Text helpers for dumping structures: a one-time legend, compact numbers, a byte hash, and short
 * descriptions of query atoms and bonds. The describing functions append one bracketed tag for
 * each query feature that is set, so an atom or bond without such features yields an empty string.
 * Their brief flag shortens the wording but not the choice of tags.
 */
#include "vrStrDump.h"

#include "qkStringUtils.h"
#include "vrCodes.h"
#include "vrDrawingSettings.h"
#include "vrOutput.h"
#include "vrQueryAtom.h"

#include <bit>
#include <cmath>
#include <cstdio>

bool gvrStrDump_Disabled = false;

namespace {

// Set once the legend has been printed, so it appears at most once per run of the program.
bool gExplanationShown = false;

const char* const kExplanation[] = {
    "Explanation of the following table:",
    " - Missing values mean the normal value is present.  A dash represents an undefined value.",
    " - The first column reveals the atom's object type: q=query; s=superatom; d=deloc; c=centroid",
    " - RDVS... columns refer to atoms.  Columns are omitted if uninteresting or not available:",
    "    - R = ring",
    "    - D = delocalized/(anti)aromatic",
    "    - V = valence (1->0, 2->1 etc.)",
    "    - S = assessed stereo (if stereo-perceived) (1=P1; 2=P2; ~=either; blank=incapable)",
    "    - X = non-graphical (i.e. externally specified) stereo. (1=P1;2=P2;~=unspecified)",
    "    - G = graphical layout stereo, if that differs from S (requires perception).",
    "    - H = number of implicit hydrogens (blank=0). Omitted if struct is a fragment.",
    "    - I = number of label hydrogens.",
    "    - + = charge. W=wild (any)",
    "    - * = radical",
    "    - Iso = isotope",
    "    - Map = the other atom it's mapped to",
    " - The attachments lists are in the format",
    "\t\t<space><bd order><at#>(<bd#>[:<g-ster>][/<percvd-ster>][!<non-graph ster>])",
    "   The *graphical* stereochemistry and can be D or U (down/up),",
    "   or d or u (stereoorigin on opposite atom).  Other values:",
    "    - U = up         H = rectang hash    - D = down         S = rectang solid",
    "    - ~ = either     W = wedge hollow    - L = line dash    _ = schematic dash",
    "    / = Wavy cut",
    " - The bond orders are '-'=1, '='=2, '#'=3, '@'=4, '<'=dative, D=deloc, F=Flex list, W=wild.",
    " - After the bond order may appear :graphical stereo  /perceived stereo  !external stereo",
};

} // namespace

// Returns whether dumping is enabled. Bit 4 of the flags asks for the legend. While dumping is
// disabled the legend does not count as shown, so it can still appear later.
bool vrStrDump_ShowMasterHeader(unsigned flags)
{
    if (gvrStrDump_Disabled)
        return false;
    if ((flags & 4) && !gExplanationShown) {
        gExplanationShown = true;
        for (const char* line : kExplanation)
            vrOut << line << "\n";
        vrOut << "\n";
    }
    return true;
}

std::string FloatStringWithoutTrailingZeroes(const double& value)
{
    const double magnitude = std::fabs(value);
    // Values beyond four decades either way go to exponential form: 12345 has a logarithm of about
    // 4.09 and does, 10000 has exactly 4 and does not. Zero and magnitudes up to 1e-10 skip the
    // logarithm and are printed as fixed numbers.
    if (magnitude > 1e-10) {
        const double decade = std::log10(magnitude);
        if (decade < -4 || decade > 4)
            return qk::NumToStr_Exp(value, 2);
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    std::string text(buffer);
    size_t keep = text.size();
    // Only zeros are cut, so the decimal point ends the trimming: 1.500000 becomes 1.5 and
    // 100.000000 becomes 100. with its point, never 1. At least two characters remain, which turns
    // 0.000000 into 0. with its point.
    while (keep > 2 && text[keep - 1] == '0')
        --keep;
    text.resize(keep);
    return text;
}

// A negative length is treated as 0, and empty input hashes to 0. A modulus of 0 returns the full
// 32-bit value, any other reduces it.
uint32_t vrHash32_RotatingXOR(const void* data, int length, int modulus)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const int n = length > 0 ? length : 0;
    uint32_t h = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // The word is put together byte by byte, lowest first, so the hash does not depend on the
        // byte order of the machine or on the alignment of data.
        const uint32_t word = static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                              static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
        h = std::rotl(h, 5) ^ word;
    }
    // The last one to three bytes are mixed in singly with another rotation. Bytes 1, 0, 0, 0, 2
    // give 1 after the word, then 8192 xor 2, which is 8194.
    for (; i < n; ++i)
        h = std::rotl(h, 13) ^ bytes[i];
    return modulus != 0 ? h % static_cast<uint32_t>(modulus) : h;
}

namespace {

std::string Range(int min, int max)
{
    return std::to_string(min) + "-" + std::to_string(max);
}

} // namespace

std::string vrDescribeQueryAtom(const vrQueryAtom& atom, bool brief, bool withLinkNode)
{
    std::string text;
    if (atom.GetElement() == 221) {
        text += "<E";
        if (!brief)
            text += "lms =";
        text += " " + vrSetToElmList(atom.GetFlexType(), true, false) + ">";
    }
    const int ringMin = atom.GetRingBondCountMin();
    // The minimum alone tells whether a range is set; the other ranges below follow the same rule.
    if (ringMin != kvrUnsetRange) {
        const int ringMax = atom.GetRingBondCountMax();
        text += brief ? "<R" : "<Ring bond count = ";
        text += Range(ringMin, ringMax);
        // The wording in parentheses is added only for a single value in the long form: 2 to 2
        // gives <Ring bond count = 2-2(simple ring)>, and in brief <R2-2>.
        if (!brief && ringMin == ringMax) {
            static const char* const kKinds[] = {"(not in ring)", "(?1?)", "(simple ring)", "(fusion)", "(spiro)"};
            if (ringMin >= 0 && ringMin <= 4)
                text += kKinds[ringMin];
        }
        text += ">";
    }
    if (withLinkNode && atom.GetRepeatCountMin() != kvrUnsetRange)
        text += std::string("<L") + (brief ? "N" : "ink node range = ") +
                Range(atom.GetRepeatCountMin(), atom.GetRepeatCountMax()) + ">";
    if (const int u = atom.GetUnsaturation(); u != 0) {
        static const char* const kKinds[] = {"sat", "Not arom", "Unsat", "Arom"};
        text += std::string("<Unsat ") + (brief ? "" : "= ") + (u >= 1 && u <= 4 ? kKinds[u - 1] : "???") + ">";
    }
    if (atom.GetHCountMin() != kvrUnsetRange)
        text += std::string("<Impl_H ") + (brief ? "" : "range = ") + Range(atom.GetHCountMin(), atom.GetHCountMax()) +
                ">";
    if (atom.GetSubstituentCountMin() != kvrUnsetRange) {
        text += brief ? "<#Sub=" : "<Substit count =";
        text += " " + Range(atom.GetSubstituentCountMin(), atom.GetSubstituentCountMax());
        // The kind is a suffix to the range: in brief, 2 to 3 with kind 3 gives <#Sub= 2-3/Up To>.
        if (const int kind = atom.GetSubstituentCountKind(); kind != 0) {
            static const char* const kKinds[] = {"Exact", "Free Sites", "Up To"};
            text += std::string("/") + (kind >= 1 && kind <= 3 ? kKinds[kind - 1] : "?");
        }
        text += ">";
    }
    return text;
}

std::string vrDescribeQueryBond(const vrQueryBond& bond, bool brief)
{
    std::string text;
    if (bond.GetCode() == vrBondCodes::Any) {
        text = brief ? "{W}" : "{Any}";
    } else if (bond.GetCode() == vrBondCodes::List) {
        text = "{";
        const vrSet& orders = bond.GetFlexType();
        // The members of the set are bond types, written one after another without a separator.
        for (int m = orders.NextMem(-1); m >= 0; m = orders.NextMem(m))
            text += brief ? std::string(1, vrBondTypeChar(m, false)) : vrBondTypeString(m, false);
        text += "}";
    }
    // A topology of 0 means no restriction and prints nothing. An any bond restricted to rings
    // gives {Any} <topology = Ring> in the long form.
    if (const int topology = bond.GetTopology(); topology != 0) {
        if (!text.empty())
            text += " ";
        text += brief ? "<" : "<topology = ";
        text += topology == 1 ? "Ring" : (topology == 2 ? "Chain" : "??");
        text += ">";
    }
    return text;
}
