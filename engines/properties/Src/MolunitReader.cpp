// The connection-table reader: V2000 molfile text to one new molecule of the container. It is
// a column reader: every number comes from a fixed window of columns of one line.

#include "Molunit.h"

#include "Common.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace PropertyEngine {

namespace {

// The text is never read beyond this position.
constexpr size_t kLastPosition = 40000;
constexpr size_t kBreakSearch = 81;  // a first line break must lie within these characters
constexpr int16_t kUndeterminedReadType = 15;
constexpr int16_t kLastNamedType = AtomTypeDefinition::kLastFilledRow;

// Engine messages the reader leaves in Wm01::Ferror.
constexpr int16_t kTooManyAtoms = 2;
constexpr int16_t kUnidentifiedElement = 19;
constexpr int16_t kWrongConnectivity = 21;
constexpr int16_t kNotAMolfile = 112;

enum class Filter { Digits, Signed };

bool Keeps(Filter f, char c)
{
    if (c >= '0' && c <= '9')
        return true;
    return f == Filter::Signed && (c == '+' || c == '-' || c == '.');
}

// Lines of the text, split at the one terminator chosen for it. A line never includes its
// terminator, so no window reaches into the next line: a short line reads as blank columns.
class Lines {
public:
    Lines(std::string_view text, char eol)
        : text_(text)
        , eol_(eol)
    {
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    std::string_view Current() const
    {
        size_t const end = text_.find(eol_, pos_);
        return text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    }
    void Next()
    {
        size_t const end = text_.find(eol_, pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

private:
    std::string_view text_;
    char eol_;
    size_t pos_ = 0;
};

// The kept characters of columns first..last (1-based) of a line, at most keep of them.
std::string Window(std::string_view line, size_t first, size_t last, Filter f, size_t keep = 255)
{
    std::string kept;
    for (size_t c = first; c <= last && c <= line.size() && kept.size() < keep; ++c)
        if (Keeps(f, line[c - 1]))
            kept += line[c - 1];
    return kept;
}

int16_t Integer(std::string_view line, size_t first, size_t last, Filter f, size_t keep = 255)
{
    int16_t value = 0;
    Common::Strtoint(Window(line, first, last, f, keep), value, Molunit::Errcode);
    return value;
}

double Real(std::string_view line, size_t first, size_t last)
{
    double value = 0.0;
    int16_t unused = 0;
    Common::Strtofloat(Window(line, first, last, Filter::Signed), value, unused);
    return value;
}

int16_t ChargeOfCode(int16_t code)
{
    switch (code) {
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 1;
    case 5:
        return -1;
    case 6:
        return -2;
    case 7:
        return -3;
    default:
        return 0;  // 0, the doublet radical 4, and anything else
    }
}

int32_t TypeValueOf(int16_t type) { return Wm01::Atomdef->Type_colour[static_cast<size_t>(type)]; }

int16_t TypeOfName(std::string const& name)
{
    for (int16_t k = 1; k <= kLastNamedType; ++k)
        if (Wm01::Atomdef->Type_label[static_cast<size_t>(k)] == name)
            return k;
    return kUndeterminedReadType;
}

// One terminator per text: the first CR or LF within the first 81 characters, except that a
// two-character break ends lines with its second character. 0 when there is no break.
char Terminator(std::string_view text)
{
    size_t const limit = std::min(text.size(), kBreakSearch);
    for (size_t i = 0; i < limit; ++i) {
        char const c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        char const next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n' && next == '\r')
            return '\r';
        if (c == '\r' && next == '\n')
            return '\n';
        return c;
    }
    return '\0';
}

bool IsChargeLine(std::string_view line)
{
    static constexpr char kTag[] = "M  CHG";
    if (line.size() < 6)
        return false;
    for (size_t i = 0; i < 6; ++i)
        if (Common::Myupcase(line[i]) != kTag[i])
            return false;
    return true;
}

}  // namespace

bool CMolUnit::Read_mdlct_format_from_pchar_to_coordinates(char const* text)
{
    if (text == nullptr)
        return false;
    return Read_mdlct_format_from_pchar_to_coordinates(std::string_view(text, strnlen(text, kLastPosition + 1)));
}

bool CMolUnit::Read_mdlct_format_from_pchar_to_coordinates(std::string_view text)
{
    if (text.size() > kLastPosition + 1)
        text = text.substr(0, kLastPosition + 1);
    char const eol = Terminator(text);
    if (eol == '\0')
        return false;
    Lines lines(text, eol);
    for (int header = 0; header < 3; ++header)
        lines.Next();

    std::string_view const counts = lines.Current();
    std::array<int16_t, 12> window{};
    for (size_t w = 1; w <= 11; ++w)
        window[w] = Integer(counts, 3 * w - 2, 3 * w, Filter::Digits);
    int16_t const atomCount = window[1];
    int16_t const bondCount = window[2];
    int16_t const propertyLines = window[11];
    if (atomCount <= 0)
        return false;
    if (atomCount > kMaxAtoms - NumberOfAtoms || NumberOfMolecules >= kMaxMolecules) {
        Wm01::Ferror = kTooManyAtoms;
        return false;
    }

    int16_t const base = LastAtom(NumberOfMolecules);
    int16_t const savedAtoms = NumberOfAtoms;
    Basefunc::Newatom_error = Newatom(atomCount);
    int16_t const m = ++NumberOfMolecules;
    (*MoleculeEnds)[static_cast<size_t>(m)] = static_cast<int16_t>(base + atomCount);
    lines.Next();
    // A text that cannot be read whole leaves the container as it was.
    auto fail = [&](int16_t error) {
        Delatom(static_cast<int16_t>(NumberOfAtoms - savedAtoms));
        (*MoleculeEnds)[static_cast<size_t>(m)] = 0;
        --NumberOfMolecules;
        Wm01::Ferror = error;
        return false;
    };

    for (int16_t i = 1; i <= atomCount; ++i, lines.Next()) {
        if (lines.AtEnd())
            return fail(kNotAMolfile);
        std::string_view const line = lines.Current();
        AtomRecord& atom = Atom(base + i);
        atom.AtomType = kUndeterminedReadType;
        atom.TypeValue = TypeValueOf(kUndeterminedReadType);
        double const x = Real(line, 1, 10);
        double const y = Real(line, 11, 20);
        double const z = Real(line, 21, 30);
        std::string symbol;
        for (size_t c = 31; c <= 33 && c <= line.size(); ++c)
            if (line[c - 1] != ' ')
                symbol += Common::Myupcase(line[c - 1]);
        atom.Label = Wm01::Capped(symbol, AtomRecord::kLabelCapacity);
        // Windows after the symbol end at the line's end: a window it cuts is not read.
        for (size_t w = 1; w <= 12 && 33 + 3 * w <= line.size(); ++w) {
            int16_t const value = Integer(line, 31 + 3 * w, 33 + 3 * w, Filter::Signed);
            if (w == 1)
                atom.MassDifference = value;
            else if (w == 2)
                atom.Charge = ChargeOfCode(value);
        }
        int16_t const type = TypeOfName(Common::Uppercase(symbol));
        if (type != kUndeterminedReadType) {
            atom.AtomType = type;
            atom.TypeValue = TypeValueOf(type);
        }
        atom.Element = Wm159::Atomnumber(symbol);
        atom.X = atom.SavedX = x;
        atom.Y = atom.SavedY = y;
        atom.Z = atom.SavedZ = z;
        atom.NeighbourCount = 0;
    }

    for (int16_t bond = 1; bond <= bondCount; ++bond, lines.Next()) {
        if (lines.AtEnd())
            return fail(kNotAMolfile);
        std::string_view const line = lines.Current();
        int16_t const fileA = Integer(line, 1, 3, Filter::Digits);
        int16_t const fileB = Integer(line, 4, 6, Filter::Digits);
        int16_t const kind = Integer(line, 7, 9, Filter::Digits);
        int16_t const stereo = Integer(line, 10, 12, Filter::Digits);
        // An atom outside the file, or a bond from an atom to itself, would corrupt every walk.
        if (fileA < 1 || fileA > atomCount || fileB < 1 || fileB > atomCount || fileA == fileB)
            return fail(kWrongConnectivity);
        int16_t const a = static_cast<int16_t>(base + fileA);
        int16_t const b = static_cast<int16_t>(base + fileB);
        AtomRecord& atomA = Atom(a);
        AtomRecord& atomB = Atom(b);
        // Nor may two bonds join the same two atoms: a neighbour listed twice is renumbered
        // once only when the atoms are reordered, which leaves a bond to the wrong atom.
        for (int16_t s = 1; s <= atomA.NeighbourCount; ++s)
            if (atomA.Neighbours[static_cast<size_t>(s)] == b)
                return fail(kWrongConnectivity);
        if (stereo == 1)
            atomB.Z = atomA.Z - 1.0;
        else if (stereo == 6)
            atomB.Z = atomA.Z + 1.0;
        atomB.SavedZ = atomB.Z;
        if (atomA.NeighbourCount >= kMaxNeighbours || atomB.NeighbourCount >= kMaxNeighbours)
            continue;
        int16_t order = 1;
        int16_t bondKind = 1;
        if (kind == 4) {
            bondKind = 4;
            for (AtomRecord* end : {&atomA, &atomB})
                if (end->Label == "C" || end->Label == "N")
                    end->Label += "AR";
        } else if (kind >= 1 && kind <= 3) {
            order = bondKind = kind;
        }
        for (auto [from, to] : {std::pair{&atomA, b}, std::pair{&atomB, a}}) {
            auto const s = static_cast<size_t>(++from->NeighbourCount);
            from->Neighbours[s] = to;
            from->BondOrders[s] = order;
            from->BondKinds[s] = bondKind;
        }
    }

    Determination_of_types_for_atoms();
    Corrections_of_types();

    for (int16_t step = 1; step < propertyLines && !lines.AtEnd(); ++step) {
        std::string_view const line = lines.Current();
        if (IsChargeLine(line)) {
            Molunit::Nrcharges = Integer(line, 7, 9, Filter::Signed, 3);
            // Entries are eight columns each; an entry the line does not reach is not there.
            for (size_t k = 1; k <= static_cast<size_t>(std::max<int16_t>(Molunit::Nrcharges, 0)); ++k) {
                size_t const first = 10 + 8 * (k - 1);
                if (first > line.size())
                    break;
                int16_t const fileAtom = Integer(line, first, first + 3, Filter::Signed, 3);
                int16_t const charge = Integer(line, first + 4, first + 7, Filter::Signed, 3);
                if (fileAtom < 1 || fileAtom > atomCount)
                    return fail(kWrongConnectivity);
                Atom(base + fileAtom).Charge = charge;
            }
            lines.Next();
        } else if (!line.empty() && Common::Myupcase(line[0]) == 'A') {
            lines.Next();
            lines.Next();  // the alias text
        } else if (line.empty() || static_cast<unsigned char>(line[0]) < 32) {
            lines.Next();
        } else {
            break;
        }
    }

    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord& atom = Atom(i);
        atom.HydrogenCount = 0;
        for (int s = 1; s <= atom.NeighbourCount; ++s)
            if (Atom(atom.Neighbours[static_cast<size_t>(s)]).Element == 1)
                ++atom.HydrogenCount;
    }
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        if (Atom(i).AtomType == kUndeterminedReadType) {
            Wm01::Ferror = kUnidentifiedElement;
            Wm01::Unidentified_atomic_type = Wm01::Capped(Atom(i).Label, 10);
            break;
        }
    }
    return true;
}

}  // namespace PropertyEngine
