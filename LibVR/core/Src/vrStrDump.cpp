/*
 * Writes a molecule as a readable text table, along with helpers that format numbers, hash bytes
 * and describe query atoms and bonds. vrMolecule::Dump checks the global switch, prints the legend
 * if asked, and hands over to a short-lived MoleculeDump. That object first decides which optional
 * columns are needed, then prints the common flags, the coordinate scaling, the header, and the
 * atoms one connected fragment at a time. Header and rows read the same column choices, so both
 * must be changed together. Two globals carry state between calls: one shows the legend only once,
 * the other keeps the formula lines from starting themselves again.
 */
#include "vrStrDump.h"

#include "qkStringUtils.h"
#include "vrAdj.h"
#include "vrAromaticityInfo.h"
#include "vrCodes.h"
#include "vrCoordinateSimplifier.h"
#include "vrDelocAtom.h"
#include "vrDrawingSettings.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrSuperatom.h"
#include "vrTautomerAnalysis.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <cstdarg>
#include <deque>

#include <bit>
#include <cmath>
#include <cstdio>

// Consulted only through vrStrDump_ShowMasterHeader, so it silences vrMolecule::Dump, while a
// direct call to vrStrDump_Mol still prints.
bool gvrStrDump_Disabled = false;

namespace {

// Set on the first request for the legend and not cleared here, so later dumps leave the legend
// out.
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

}  // namespace

// The return value tells the caller whether to go on with the dump, not whether the legend was
// printed. The bit of value 4 in flags asks for the legend.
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
    // Skips the logarithm for zero and near-zero values, where it would be minus infinity or
    // hugely negative; these fall through to the fixed format and come out as "0.".
    if (magnitude > 1e-10) {
        const double decade = std::log10(magnitude);
        // Beyond four decades either way, fixed notation gets long or loses digits. For example,
        // 12345 has a logarithm of about 4.09 and takes the exponent form, while 2.5 stays fixed.
        if (decade < -4 || decade > 4)
            return qk::NumToStr_Exp(value, 2);
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    std::string text(buffer);
    size_t keep = text.size();
    // Stripping halts at the decimal point because that is not a zero, so 2.500000 becomes "2.5"
    // and 10.000000 becomes "10." with its point kept. The zeros before the point are therefore
    // never reached.
    while (keep > 2 && text[keep - 1] == '0')
        --keep;
    text.resize(keep);
    return text;
}

// Folds the data four bytes at a time, then byte by byte with a different rotation. The bytes 1,
// 0, 0, 0, 2 give 1 after the first word, and then 8192 ^ 2 = 8194; a modulus of 1000 reduces that
// to 194. A modulus of 0 returns the full 32 bits, and a negative length counts as empty.
uint32_t vrHash32_RotatingXOR(const void* data, int length, int modulus)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const int n = length > 0 ? length : 0;
    uint32_t h = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // Building the word from single bytes fixes the order as lowest byte first, so equal bytes
        // hash alike on every host, and data needs no alignment.
        const uint32_t word = static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
            static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24;
        h = std::rotl(h, 5) ^ word;
    }
    for (; i < n; ++i)
        h = std::rotl(h, 13) ^ bytes[i];
    return modulus != 0 ? h % static_cast<uint32_t>(modulus) : h;
}

namespace {

std::string Range(int min, int max) { return std::to_string(min) + "-" + std::to_string(max); }

}  // namespace

// Appends one bracketed item per condition that is set, so an atom without conditions gives an
// empty string. For ranges only the minimum is compared with kvrUnsetRange; the maximum is then
// printed unchecked. The brief form shortens the captions, as in "<LN1-3>" against "<Link node
// range = 1-3>".
std::string vrDescribeQueryAtom(const vrQueryAtom& atom, bool brief, bool withLinkNode)
{
    std::string text;
    if (atom.GetElement() == vrGenericTypes::List) {
        text += "<E";
        if (!brief)
            text += "lms =";
        text += " " + vrSetToElmList(atom.GetFlexType(), true, false) + ">";
    }
    const int ringMin = atom.GetRingBondCountMin();
    if (ringMin != kvrUnsetRange) {
        const int ringMax = atom.GetRingBondCountMax();
        text += brief ? "<R" : "<Ring bond count = ";
        text += Range(ringMin, ringMax);
        // A name fits only an exact count, so 2-2 reads "<Ring bond count = 2-2(simple ring)>"
        // while 2-3 gets no name. The bounds test keeps other counts from indexing past the five
        // names.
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
        text +=
            std::string("<Impl_H ") + (brief ? "" : "range = ") + Range(atom.GetHCountMin(), atom.GetHCountMax()) + ">";
    if (atom.GetSubstituentCountMin() != kvrUnsetRange) {
        text += brief ? "<#Sub=" : "<Substit count =";
        text += " " + Range(atom.GetSubstituentCountMin(), atom.GetSubstituentCountMax());
        // The kind qualifies the range just written, as in "<Substit count = 1-3/Up To>"; kind 0
        // adds nothing.
        if (const int kind = atom.GetSubstituentCountKind(); kind != 0) {
            static const char* const kKinds[] = {"Exact", "Free Sites", "Up To"};
            text += std::string("/") + (kind >= 1 && kind <= 3 ? kKinds[kind - 1] : "?");
        }
        text += ">";
    }
    return text;
}

// Only the Any and List codes produce a braced part. A bond with another code and no topology
// condition yields an empty string, and the separating space appears only when both parts are
// present.
std::string vrDescribeQueryBond(const vrQueryBond& bond, bool brief)
{
    std::string text;
    if (bond.GetCode() == vrBondCodes::Any) {
        text = brief ? "{W}" : "{Any}";
    } else if (bond.GetCode() == vrBondCodes::List) {
        text = "{";
        const vrSet& orders = bond.GetFlexType();
        // NextMem(-1) yields the first member and a negative result ends the walk, a pattern used
        // for the sets throughout the dump. Members follow one another without a separator.
        for (int m = orders.NextMem(-1); m >= 0; m = orders.NextMem(m))
            text += brief ? std::string(1, vrBondTypeChar(m, false)) : vrBondTypeString(m, false);
        text += "}";
    }
    if (const int topology = bond.GetTopology(); topology != 0) {
        if (!text.empty())
            text += " ";
        text += brief ? "<" : "<topology = ";
        text += topology == 1 ? "Ring" : (topology == 2 ? "Chain" : "??");
        text += ">";
    }
    return text;
}

namespace {

std::string Format(const char* format, ...) VR_PRINTF_FORMAT(1, 2);

// Meant for short fields: vsnprintf cuts the result at 255 characters and still terminates it.
// Text of unbounded length, such as labels and names, is therefore joined as strings instead.
std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

double RoundHalfAway(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// The first matching test wins, so the order decides the letter if an atom answers to several. An
// ordinary atom shows a blank, and an unknown object type a question mark.
char AtomTypeChar(const vrAtom& atom)
{
    if (atom.IsQuery())
        return 'q';
    if (atom.IsSuperatom())
        return 's';
    if (atom.IsDelocNode())
        return 'd';
    if (atom.IsVarAttach())
        return 'v';
    if (atom.IsGeom3D())
        return 'g';
    return atom.ObjType() == 1 ? ' ' : '?';
}

// Which optional columns the molecule needs.
struct Columns {
    bool valence = false;
    bool stereo = false;
    bool nonGraphical = false;
    bool graphical = false;
    bool hydrogens = false;
    bool charge = false;
    bool radical = false;
    bool isotope = false;
    bool map = false;
    bool coordinates = false;
    bool raw = false;
    bool z = false;
    bool hash = false;
};

// The atoms connected to the first one within the remaining ones, through the connection table
// when it is built; all remaining atoms without one.
vrSet NextFragment(const vrMolecule& mol, const vrSet& remaining)
{
    const vrAdj* adj = mol.PeekAdjInfo();
    if (!adj)
        return remaining;
    vrSet fragment(mol.GetNA());
    // Seeds a breadth-first search with the lowest remaining atom. The set must not be empty, as
    // there would be no valid index to start from; the loop in Write guarantees this.
    std::deque<int> queue{remaining.NextMem(-1)};
    fragment.SetMem(queue.front());
    while (!queue.empty()) {
        const int a = queue.front();
        queue.pop_front();
        // An atom beyond the end of the connection table has no neighbour list to read. It still
        // belongs to the fragment, so it gets printed and removed from the remaining ones.
        if (a >= adj->GetNumAtoms())
            continue;
        const vrAdj::Atchs& atchs = adj->GetAtchs(a);
        for (int k = 0; k < atchs.Count(); ++k) {
            const int n = atchs.Atom(k);
            // Marking a neighbour when it is queued, not when it is taken out, puts each atom in
            // the queue at most once, which is what ends the search in ring systems.
            if (n >= 0 && n < remaining.Size() && remaining.IsMem(n) && !fragment.IsMem(n)) {
                fragment.SetMem(n);
                queue.push_back(n);
            }
        }
    }
    return fragment;
}

// Holds the state of one dump. The molecule and the reaction are borrowed, so both must outlive
// the object. Write is the only entry, and it fills the column choices and the simplifier before
// the const writers use them.
class MoleculeDump {
public:
    MoleculeDump(const vrMolecule& mol, unsigned flags, const vrMoleculeOrReaction* reaction)
        : m_mol(mol)
        , m_flags(flags)
        , m_reaction(reaction)
        , m_stereo(mol.PeekStereo())
        , m_drawn(mol.PeekGraphicalStereo())
    {
    }
    void Write(int rgroupArgument);

private:
    void DecideColumns();
    void Simplify();
    void WriteHeader() const;
    void WriteAtom(int i) const;
    void WriteAttachments(int i) const;
    void WriteExtras(const vrAtom& atom) const;
    void WriteFragmentEnd(const vrSet& atoms) const;
    vrStereoCode PerceivedCode(int atom) const;
    // The drawing's own code of the atom when it is worth showing beside the others, else 3.
    vrStereoCode ShownGraphicalCode(int atom) const;

    const vrMolecule& m_mol;
    unsigned m_flags;
    // The reaction the molecule belongs to, for the map column; may be null.
    const vrMoleculeOrReaction* m_reaction;
    // This and m_drawn are null when the molecule has no such analysis; PerceivedCode and
    // ShownGraphicalCode turn that into codes, and other uses must test the pointer first.
    const vrStereo* m_stereo;
    const vrGraphicalStereo* m_drawn;
    Columns m_columns;
    // Selects three-digit atom numbers; the header, the atom rows and the NULL rows all depend on
    // it to stay aligned.
    bool m_wide = false;
    // Fitted by Simplify, which is skipped for raw or suppressed coordinates, so Map may be used
    // only in the simplified mode.
    vrCoordinateSimplifier m_simplifier;
};

vrStereoCode MoleculeDump::PerceivedCode(int atom) const
{
    return m_stereo ? m_stereo->Atoms().GetCode(atom) : vrStereoCodes::Unperceived;
}

vrStereoCode MoleculeDump::ShownGraphicalCode(int atom) const
{
    if (!m_drawn)
        return vrStereoCodes::Unspecified;
    const std::vector<vrStereoCode>& drawing = m_drawn->GetDrawingOnlyAtomCodes();
    // The drawing codes may cover fewer atoms than the molecule has; those past the end count as
    // unperceived.
    const vrStereoCode g =
        atom < static_cast<int>(drawing.size()) ? drawing[static_cast<size_t>(atom)] : vrStereoCodes::Unperceived;
    const vrStereoCodeNG written = m_mol.GetAtom(atom)->GetFlags().GetStereoNG();
    // Unspecified doubles as "nothing to show". A drawn P1 is hidden when the perceived code is P1
    // and no external code is set, but it is shown if the external code is P2, because the drawing
    // then disagrees with one of its neighbours in the table.
    if (g != vrStereoCodes::Unspecified && (g != PerceivedCode(atom) || (written != 0 && g != written)))
        return g;
    return vrStereoCodes::Unspecified;
}

// Scans all atoms once, so a single atom with a charge, for instance, opens that column for every
// row. It has to run before anything else reads m_columns or m_wide.
void MoleculeDump::DecideColumns()
{
    Columns& c = m_columns;
    c.stereo = m_stereo != nullptr;
    c.hydrogens = m_mol.PeekValenceInfo() != nullptr;
    for (int i = 0; i < m_mol.GetNA(); ++i) {
        const vrAtom* atom = m_mol.GetAtom(i);
        if (!atom)
            continue;
        c.valence = c.valence || atom->GetValenceOverride() != 0;
        c.nonGraphical = c.nonGraphical || atom->GetFlags().GetStereoNG() != 0;
        c.graphical = c.graphical || ShownGraphicalCode(i) != vrStereoCodes::Unspecified;
        c.charge = c.charge || atom->GetCharge() != 0;
        c.radical = c.radical || atom->GetRadical() != 0;
        c.isotope = c.isotope || atom->GetMassNumber() != 0;
    }
    // A true value also guarantees that m_reaction is not null, which WriteAtom relies on when it
    // fills the map column.
    c.map = m_reaction && m_reaction->HasAaMap();
    c.coordinates = !(m_flags & kvrDumpNoCoordinates);
    // Raw, Z and hash all hang on the coordinates column, so kvrDumpNoCoordinates turns off the
    // whole group whatever other bits are set.
    c.raw = c.coordinates && (m_flags & kvrDumpRawCoordinates);
    const vrAdj* adj = m_mol.PeekAdjInfo();
    c.z = c.coordinates && adj && adj->HasZCoordinates();
    c.hash = c.coordinates && (m_flags & kvrDumpHash);
    m_wide = m_mol.GetNA() > 99;
}

// Fits one scaling to all atoms, so that fragments stay comparable with each other, and prints the
// formula leading from real to shown coordinates. The formula line is left out when no axis has an
// offset or an exponent.
void MoleculeDump::Simplify()
{
    for (int i = 0; i < m_mol.GetNA(); ++i)
        if (const vrAtom* atom = m_mol.GetAtom(i))
            m_simplifier.AddPoint(atom->GetPos());
    m_simplifier.Execute(3, true, true, false, false, 10);
    bool legend = false;
    for (int a = 0; a < 3; ++a)
        legend = legend || std::fabs(m_simplifier.GetFinalOffset(a)) > 1e-10 || m_simplifier.GetExponent(a) != 0;
    if (!legend)
        return;
    // The printed formula adds the offset before multiplying, so the final offset, which is in
    // scaled units, is divided back: 50 with a multiplier of 100 prints as 0.5.
    const auto offset = [this](int a) {
        return FloatStringWithoutTrailingZeroes(m_simplifier.GetFinalOffset(a) / m_simplifier.GetMultiplier(a));
    };
    const auto multiplier = [this](int a) { return FloatStringWithoutTrailingZeroes(m_simplifier.GetMultiplier(a)); };
    vrOut << "Coords: X' = (X + " << offset(0) << ") * " << multiplier(0) << "; Y' = (Y + " << offset(1) << ") * "
          << multiplier(1);
    if (m_columns.z)
        vrOut << "; Z' = (Z + " << offset(2) << ") * " << multiplier(2);
    vrOut << "\n";
}

void MoleculeDump::WriteHeader() const
{
    const Columns& c = m_columns;
    // Three-digit atom numbers push the rest of each row one place to the right, and this space
    // moves the headings along.
    std::string header = m_wide ? " " : "";
    header += "Atm Type RD";
    if (c.valence)
        header += "V";
    if (c.stereo)
        header += "S";
    if (c.nonGraphical)
        header += "X";
    if (c.graphical)
        header += "G";
    if (c.hydrogens)
        header += "H";
    // Three characters wide because WriteAtom pads the charge to three. A new column needs its
    // test at the same position in both methods, or headings and values drift apart.
    if (c.charge)
        header += "  +";
    if (c.radical)
        header += " *";
    if (c.isotope)
        header += "Iso";
    if (c.map)
        header += "  Map ";
    if (c.coordinates) {
        if (c.raw)
            header += c.z ? "     X         Y         Z    " : "     X         Y    ";
        else
            header += c.z ? "   X'   Y'   Z'" : "   X'   Y'";
        if (c.hash)
            header += " Hash ";
    }
    header += "  Attachments";
    vrOut << header << "\n";
}

// Prints one row, with a blank wherever a value is the usual one. The atom must exist; Write
// ensures that by leaving null atoms out of the fragments.
void MoleculeDump::WriteAtom(int i) const
{
    const vrAtom& atom = *m_mol.GetAtom(i);
    const Columns& c = m_columns;
    std::string line(1, AtomTypeChar(atom));
    line += Format(m_wide ? "%3d" : "%2d", i);
    // Carbon, element 6, is left blank so that the other elements stand out.
    line += atom.GetElement() == 6 ? "    " : Format("%4s", kvrPTable.GetSymbol(atom.GetElement()).c_str());
    line += "  ";
    const vrAdj* adj = m_mol.PeekAdjInfo();
    const vrRingInfo* rings = adj ? adj->PeekRingInfo() : nullptr;
    // The size test comes first because the ring set may be smaller than the atom count.
    line += rings && i < rings->RingAtoms().Size() && rings->RingAtoms().IsMem(i) ? 'R' : ' ';
    char deloc = ' ';
    if (const vrAromaticityInfo* aromaticity = m_mol.PeekAromaticityInfo()) {
        const vrSet& alternating = aromaticity->GetCyclicallyAlternatingBonds(false);
        const vrSet bonds = m_mol.Alpha_AB(i);
        // An atom counts as delocalized when at least one of its bonds is in the alternating set,
        // so the mark is derived from bonds and not from the atom itself.
        if (alternating.Intersects(bonds))
            deloc = 'D';
    }
    line += deloc;
    // The override is printed as stored: following the legend, 1 stands for valence 0, which
    // leaves 0 free to mean that none is set.
    if (c.valence)
        line += atom.GetValenceOverride() != 0 ? Format("%1d", atom.GetValenceOverride()) : " ";
    if (c.stereo)
        line += vrStereoChar(PerceivedCode(i));
    if (c.nonGraphical)
        line += atom.GetFlags().GetStereoNG() != 0 ? vrStereoNgChar(atom.GetFlags().GetStereoNG()) : ' ';
    if (c.graphical) {
        const vrStereoCode g = ShownGraphicalCode(i);
        line += g != vrStereoCodes::Unspecified ? vrStereoChar(g) : ' ';
    }
    if (c.hydrogens) {
        const vrVal* val = m_mol.PeekValenceInfo();
        // The count is asked for only if the connection table covers the atom; otherwise it is
        // taken as zero.
        const int h = i < (adj ? adj->GetNumAtoms() : 0) ? val->NumImplicitHydrogens(i) : 0;
        // The column has room for one character, so counts above 8 show as '#'.
        line += h == 0 ? ' ' : (h <= 8 ? static_cast<char>('0' + h) : '#');
    }
    if (c.charge)
        line += Format("%3s", vrChargeString(atom.GetCharge()).c_str());
    if (c.radical) {
        line += ' ';
        line += vrRadicalTypeChar(atom.GetRadical());
    }
    if (c.isotope)
        line += atom.GetMassNumber() != 0 ? Format("%3d", atom.GetMassNumber()) : "   ";
    if (c.map)
        m_reaction->DumpCompAaMap(&m_mol, i, line);
    if (c.coordinates) {
        const vrPoint3D& p = atom.GetPos();
        // Keeps the values that go into the hash. Raw mode leaves them as they are, while
        // simplified mode overwrites them with mapped ones, so hashes from the two modes should
        // not be compared.
        double shown[3] = {p.x, p.y, p.z};
        if (c.raw) {
            line += Format("%9.2lf%10.2lf", p.x, p.y);
            if (c.z)
                line += Format("%8.2lf", p.z);
        } else {
            for (int a = 0; a < 3; ++a)
                shown[a] = m_simplifier.Map(a, shown[a]);
            line +=
                Format("%5d%5d", static_cast<int>(RoundHalfAway(shown[0])), static_cast<int>(RoundHalfAway(shown[1])));
            if (c.z)
                line += Format("%5d", static_cast<int>(RoundHalfAway(shown[2])));
        }
        if (c.hash)
            line += Format(" %04X ", vrHash32_RotatingXOR(shown, static_cast<int>(sizeof shown), 0x10000));
    }
    vrOut << line;
    WriteAttachments(i);
    WriteExtras(atom);
    vrOut << "\n";
}

// Each bond appears in the rows of both its atoms, seen from either side. A double bond 5 between
// atoms 3 and 4, with no stereo data, reads " =4(5)" in row 3 and " =3(5)" in row 4.
void MoleculeDump::WriteAttachments(int i) const
{
    const vrSet bonds = m_mol.Alpha_AB(i);
    std::string text;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = m_mol.GetBond(b);
        if (!bond)
            continue;
        // Passed on to the character functions, because marks with a direction depend on which end
        // is being described; a wedge starting at the opposite atom is shown in lower case, as the
        // legend explains.
        const bool second = bond->GetAtom2() == i;
        text += ' ';
        text += vrBondTypeChar(bond->GetCode(), second);
        if (bond->GetCode() == vrBondCodes::List && bond->IsQuery()) {
            const vrSet& orders = static_cast<const vrQueryBond*>(bond)->GetFlexType();
            for (int o = orders.NextMem(-1); o >= 0; o = orders.NextMem(o)) {
                text += ':';
                text += vrBondTypeChar(o, second);
            }
        }
        text += std::to_string(second ? bond->GetAtom1() : bond->GetAtom2()) + "(" + std::to_string(b);
        if (bond->GetGStereo() != 0) {
            text += ':';
            text += vrStereoGChar(bond->GetGStereo(), second);
        }
        if (m_stereo) {
            // Incapable bonds are left unmarked, so a slash appears just where the analysis has
            // something to report.
            if (const vrStereoCode perceived = m_stereo->Bonds().GetCode(b); perceived != vrStereoCodes::Incapable) {
                text += '/';
                text += vrStereoChar(perceived);
            }
        }
        if (bond->GetFlags().GetStereoNG() != 0) {
            text += '!';
            text += vrStereoNgChar(bond->GetFlags().GetStereoNG());
        }
        text += ')';
    }
    vrOut << text;
}

void MoleculeDump::WriteExtras(const vrAtom& atom) const
{
    std::string text;
    if (!atom.GetLabel().empty())
        text += " {Label=\"" + atom.GetLabel() + "\"}";
    if (!atom.GetAtomNumberString().empty())
        text += " {Atm#=\"" + atom.GetAtomNumberString() + "\"}";
    if (atom.GetAbundance() != 0)
        text += std::string(" {Iso=") + vrIsotopeTypeChar(atom.GetAbundance()) + "}";
    if (atom.GetFlags().GetRxnStereo() != 0)
        text += " {RxnSter=" + vrRxnStereoString(atom.GetFlags().GetRxnStereo()) + "}";
    // The type tests here and below are what make the downcasts valid, so a cast must not be moved
    // ahead of its test.
    if (atom.IsQuery())
        text += " {Query props: " + vrDescribeQueryAtom(static_cast<const vrQueryAtom&>(atom), false, true) + "}";
    if (atom.IsDelocNode())
        text += "  {bonds= " + static_cast<const vrDelocAtom&>(atom).GetBonds().SetToText() + "}";
    if (atom.IsVarAttach())
        text += "  {atoms= " + static_cast<const vrVarAttachAtom&>(atom).GetAtoms().SetToText() + "}";
    // Assigns instead of appending, so such an atom shows only this placeholder and whatever was
    // collected above is dropped.
    if (atom.IsGeom3D())
        text = "\n     ...";
    vrOut << text;
}

// Adds what does not fit in the rows: colours, reaction centres, query bonds and the contents of
// superatoms. The set may hold existing atoms only, because atom pointers are used without a null
// test, whereas bonds are tested.
void MoleculeDump::WriteFragmentEnd(const vrSet& atoms) const
{
    vrSet colored(m_mol.GetNA());
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (m_mol.GetAtom(a)->GetFlags().IsSet(vrAtomFlags::Colored))
            colored.SetMem(a);
    colored.WSNZ("Colored atoms", 0);

    const vrSet bonds = m_mol.Alpha_AB(atoms);
    vrSet query(m_mol.GetNB());
    vrSet coloredBonds(m_mol.GetNB());
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = m_mol.GetBond(b);
        if (!bond)
            continue;
        if (bond->GetRxnCenter() != 0)
            vrOut << Format("Bond%3d has RxnCtrStatus ", b) << vrRxnCenterMarkString(bond->GetRxnCenter()) << "\n";
        if (bond->IsQuery()) {
            vrOut << Format("QBond%3d is ", b) << vrDescribeQueryBond(static_cast<const vrQueryBond&>(*bond), true)
                  << "\n";
            query.SetMem(b);
        }
        if (bond->GetFlags().IsSet(vrBondFlags::Colored))
            coloredBonds.SetMem(b);
    }
    query.WSNZ("Query bonds", 0);
    coloredBonds.WSNZ("Colored bonds", 0);

    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = m_mol.GetAtom(a);
        if (!atom->IsSuperatom())
            continue;
        vrOut << "Superatom " << a << ":"
              << "\n";
        vrIndenter indent(3, vrOut);
        // Only the no-coordinates bit is handed down, so raw coordinates, hashes and the legend
        // request do not reach the nested dump.
        static_cast<const vrSuperatom*>(atom)->Dump(m_flags & kvrDumpNoCoordinates, 5);
    }
}

// Runs the steps in a fixed order: the columns must be known before the scaling and the header,
// and the scaling before the first atom row. Analyses that the molecule lacks are simply left out.
void MoleculeDump::Write(int rgroupArgument)
{
    // Keeps the decimal separator a point whatever the user's locale is, for as long as this
    // method runs.
    qk::qkPushNumericLocale c("C");
    DecideColumns();
    vrOut << "$Start_Structure_Dump"
          << " (version " << 4 << ")"
          << "\n";
    vrStrDump_DumpCommonFlags(m_mol, m_stereo != nullptr);
    if (m_columns.coordinates && !m_columns.raw)
        Simplify();
    WriteHeader();

    vrSet remaining(m_mol.GetNA());
    for (int i = 0; i < m_mol.GetNA(); ++i) {
        // Null atoms are reported here, ahead of the fragments, and never enter the set, which
        // spares the later methods from testing for them.
        if (m_mol.GetAtom(i))
            remaining.SetMem(i);
        else
            vrOut << " " << Format(m_wide ? "%3d" : "%2d", i) << "  NULL"
                  << "\n";
    }
    bool first = true;
    // Each fragment contains at least its starting atom, so the set shrinks on every pass and the
    // loop ends.
    while (!remaining.IsEmpty()) {
        const vrSet fragment = NextFragment(m_mol, remaining);
        if (!first)
            vrOut << std::string(25, '-') << "\n";
        first = false;
        for (int a = fragment.NextMem(-1); a >= 0; a = fragment.NextMem(a))
            WriteAtom(a);
        WriteFragmentEnd(fragment);
        remaining -= fragment;
    }

    const vrMoleculePropertyList& properties = m_mol.GetProperties();
    if (!properties.empty()) {
        vrOut << "Molecule Properties (" << static_cast<int>(properties.size()) << "): "
              << "\n";
        vrIndenter indent(3, vrOut);
        for (const auto& property : properties)
            property->Dump();
    }
    vrOut << "$End_Structure_Dump"
          << "\n";
    vrStrDump_CommonEndings(m_mol, rgroupArgument);
    if (const vrTautomerAnalysis* tautomers = m_mol.PeekTautomerAnalysis()) {
        vrOut << "Tautomeric Analysis:"
              << "\n";
        vrIndenter indent(3, vrOut);
        tautomers->DumpTautomericRegions(false);
    }
}

}  // namespace

namespace {

// Set while the formula and line-notation lines are written: the line-notation writer may dump
// what it works on, and must not start these lines again.
bool gWritingFormulaLines = false;

// Whether the perception gave some atom or bond a configuration or left one open.
bool HasStereocentre(const vrCommonStereoAnalysis_Packet& packet)
{
    for (vrStereoCode code : packet.m_codes)
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2 || code == vrStereoCodes::Unspecified)
            return true;
    return false;
}

}  // namespace

// Accepts a molecule or a reaction. For a reaction mol stays null, so the stereo summary is
// written for molecules only. The formula and SMILES need both the caller's request and no such
// writing already in progress.
void vrStrDump_DumpCommonFlags(const vrMoleculeOrReaction& structure, bool withFormula)
{
    const vrMolecule* mol = structure.IsRxn() ? nullptr : &static_cast<const vrMolecule&>(structure);
    if (withFormula && !gWritingFormulaLines) {
        // Resets the flag in a destructor, so it is cleared even if building the formula or the
        // SMILES throws; otherwise later dumps would lose these lines.
        const struct Writing {
            Writing() { gWritingFormulaLines = true; }
            ~Writing() { gWritingFormulaLines = false; }
        } writing;
        vrOut << "{MF= " << structure.GetFormulaString(nullptr) << " }"
              << "\n";
        const std::string smiles = structure.GetSMILES(0, kvrErrDiscard);
        if (!smiles.empty())
            vrOut << "{smiles= " << smiles << " }";
        vrOut << "\n";
    }

    const vrMolFlags& flags = structure.GetFlags();
    std::string line = Format("%3d atoms,%3d bonds.", structure.GetNA(), structure.GetNB());
    if (flags.IsSet(vrMolFlags::HasOpenValences))
        line += " <OpenValences>";
    if (flags.IsSet(vrMolFlags::InUseAsQuery))
        line += " <IsInUseAsQuery>";
    if (structure.HasAaMap())
        line += Format(" AutoGenMap=%c", flags.IsSet(vrMolFlags::AutoAaMap) ? 'T' : 'F');
    if (const vrStereo* stereo = mol ? mol->PeekStereo() : nullptr)
        line += Format(" HasStereo={A:%c/B:%c}", HasStereocentre(stereo->Atoms()) ? 'T' : 'F',
                       HasStereocentre(stereo->Bonds()) ? 'T' : 'F');
    vrOut << line << "\n";
    if (flags.IsSet(vrMolFlags::DontNormalize))
        vrOut << "**** Normalization suppressed ****"
              << "\n";
    if (!structure.GetName().empty())
        vrOut << "Name = \"" << structure.GetName() << "\""
              << "\n";
}

// Dumps without the master switch, the legend or the closing rule, which suits callers that embed
// a molecule in a larger dump. A reaction, if given, supplies the atom map column.
void vrStrDump_Mol(const vrMolecule& mol, unsigned flags, int rgroupArgument, const vrMoleculeOrReaction* reaction)
{
    MoleculeDump(mol, flags, reaction).Write(rgroupArgument);
}

void vrStrDump_CommonEndings(const vrMoleculeOrReaction& structure, int rgroupArgument)
{
    if (const vrRGroupTable* table = structure.PeekRGroupTable())
        table->Dump(rgroupArgument);
}

// Passes no reaction, so the map column never appears in a dump started here.
void vrMolecule::Dump(unsigned flags, int rgroupArgument) const
{
    qk::qkPushNumericLocale c("C");
    if (!vrStrDump_ShowMasterHeader(flags))
        return;
    vrStrDump_Mol(*this, flags, rgroupArgument, nullptr);
    vrOut << std::string(50, '-') << "\n";
}
