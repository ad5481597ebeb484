/*
 * Estimates proton shifts by adding increments for the substituents around a matched substructure,
 * row a of gSubList. SearchSubstituents counts the row's roots and picks an additivity model by
 * configKind; the model compares the roots with the lines of the increment table and passes hits
 * to an adding function. These functions walk the shared protonList or take the attached atom's
 * own record, raise its estimate and note the step under the id of a new name entry. Throughout, a
 * value below 5000 is a shift, 5000 means the table has none, and 10000 marks a substituent that
 * no line explains. The assignments on the atoms must be in place before, since they decide which
 * records a match may change.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "NMREngine.h"
#include "NMRKeyFiles.h"
#include "NMRProton.h"
#include "NMRResources.h"
#include "NMRShiftMolecule.h"
#include "NMRSimilarity.h"
#include "NMRSubstituents.h"

namespace {

Spinquill::ResourceManager& IncrementResources() { return Spinquill::ResourceManager::GetInstance(); }

// Gives null for row 0, negative numbers and rows past the end. SearchSubstituents tests this
// once, and the models it calls rely on the row existing.
SubListType* IncrementRow(int a)
{
    auto& rows = IncrementResources().gSubList;
    return a > 0 && a < static_cast<int>(rows.size()) ? &rows[a] : nullptr;
}

// A record the match of row a changes: its atom belongs to the match and is a target; in the
// plain and chair models never an atom of the substituent's own substructure.
bool Affected(NMRMolType* molecule, const ProtonType* p, int a, int root)
{
    if (p->atom < 0 || p->atom >= molecule->nAtoms())
        return false;
    const NMRAtomType& atom = *molecule->atoms[p->atom];
    if (!((atom.plainAssignment == a || atom.bangAssignment == a) && atom.targetFlag == 1))
        return false;
    // A root of -1 switches this exclusion off, which AlphaAdd uses.
    return root < 0 || root >= molecule->nAtoms() || atom.firstAssignment != molecule->atoms[root]->firstAssignment;
}

// Notes an addition in the first free slot, free meaning entryId -1. The callers have already
// raised the estimate, so a full list shortens the explanation and not the sum. DeltaAdd passes
// from = 1 and so leaves slot 0 alone.
void AddEntry(ProtonType* p, XNameType& entry, int value, int from = 0)
{
    for (int k = from; k < 15; ++k)
        if (p->increments[k].entryId == -1) {
            p->increments[k] = {entry.id, value};
            return;
        }
    entry.text = "substituent list has been cut here";
    p->increments[14].entryId = entry.id;
}

// The format must take the count first and then a string. Texts without a name therefore still end
// in %s and get an empty string. The result is cut to 79 characters.
std::string Counted(int count, const char* format, const std::string& name)
{
    char text[160];
    std::snprintf(text, sizeof text, format, count, name.c_str());
    return std::string(text).substr(0, 79);
}

std::unique_ptr<SubstituentType> Prepared(const IncLineType& line)
{
    auto x = std::make_unique<SubstituentType>();
    PrepareSubstituent(line.name.c_str(), x.get());
    return x;
}

// A column outside the line reads as 5000, the same as an empty cell, so callers may pass -1 for
// "no column".
int Value(const IncLineType& line, int column)
{
    return column >= 0 && column < static_cast<int>(line.values.size()) ? line.values[column] : 5000;
}

// Adds one substituent line in the chair model, where line i holds the equatorial and line i + 1
// the axial values. The attached atom's own proton decides between them if there is one, otherwise
// the drawing does. Two substituents on the same atom occupy both places and take the sum of both
// lines.
void ChairAdd(NMRMolType* molecule, int a, const IncTableType& table, int i, int count, int root)
{
    SubListType& row = *IncrementRow(a);
    const int attach = row.attachAtom;
    int used = i + 1;
    std::string suffix = " ax";
    const NMRAtomType* A = attach >= 0 && attach < molecule->nAtoms() ? molecule->atoms[attach].get() : nullptr;
    if (count == 2) {
        suffix = " eq+ax";
    } else if (A && A->proton) {
        if (A->proton->kind == 6) {
            used = i;
            suffix = " eq";
        }
    } else if (A && root >= 0 && row.atoms.size() > 5) {
        const NMRAtomType& r = *molecule->atoms[root];
        const NMRAtomType& e1 = *molecule->atoms[row.atoms[4]];
        const NMRAtomType& e2 = *molecule->atoms[row.atoms[5]];
        auto cosine = [](double ux, double uy, double vx, double vy) {
            const double l = std::hypot(ux, uy) * std::hypot(vx, vy);
            return l > 0 ? (ux * vx + uy * vy) / l : 0.0;
        };
        // Without a proton to go by, the drawn bond to the root is compared with the atom's axial
        // direction and with the line through ring atoms 4 and 5 of the row. The closer direction
        // wins, and a tie stays axial.
        const double dx = r.x - A->x, dy = r.y - A->y;
        const double axial = cosine(dx, dy, A->axialX - A->x, A->axialY - A->y);
        const double edge = cosine(dx, dy, e2.x - e1.x, e2.y - e1.y);
        if (edge > axial) {
            used = i;
            suffix = " eq";
        }
    }
    if (used >= table.nLines || used >= static_cast<int>(table.lines.size()))
        used = i;  // a table without the axial partner line: the equatorial line stands in
    const IncLineType& line = table.lines[used];
    XNameType& entry = NewXName(a, &line, count);
    entry.text = (entry.text + suffix).substr(0, 79);
    const int id = entry.id;
    for (ProtonType* p = IncrementResources().protonList; p; p = p->nextProton) {
        if (!Affected(molecule, p, a, root))
            continue;
        // Labels b, c and d have two columns each, and kind 7 takes the second: label c gives
        // column 3, or 4 with kind 7. Label a has a single column, and none when two substituents
        // share the atom.
        const int q = p->kind == 7 ? 1 : 0;
        int column = -1;
        switch (p->label) {
        case 'a':
            column = count == 2 ? -1 : 0;
            break;
        case 'b':
            column = 1 + q;
            break;
        case 'c':
            column = 3 + q;
            break;
        case 'd':
            column = 5 + q;
            break;
        default:
            break;
        }
        int value = Value(line, column);
        // The value read above came from one line, so for two substituents it is replaced by the
        // sum of both. If either is missing the sum is missing too: 5000 plus 20 would otherwise
        // pass for a number.
        if (count == 2 && column > 0) {
            const int first = Value(table.lines[i], column);
            const int second = i + 1 < static_cast<int>(table.lines.size()) ? Value(table.lines[i + 1], column) : 5000;
            value = first < 5000 && second < 5000 ? first + second : 5000;
        }
        if (value < 5000)
            p->estimate += value;
        else if (value == 5000)
            ++p->missingAlpha;
        AddEntry(p, IncrementResources().xNameList[id], value);
    }
}

// The proton record takes one addition of the ethylene model.
void EthyleneTake(ProtonType* p, int entryId, int value)
{
    // A shift enters the estimate and exactly 5000 counts as missing. Larger marks are just
    // listed.
    if (value < 5000)
        p->estimate += value;
    else if (value == 5000)
        ++p->missingAlpha;
    AddEntry(p, IncrementResources().xNameList[entryId], value);
}

int EthyleneEntry(int a, const IncLineType& line, int count, const char* suffix)
{
    XNameType& entry = NewXName(a, &line, count);
    entry.text = (entry.text + suffix).substr(0, 79);
    return entry.id;
}

// Both columns or no value: a sum with a missing column would pass off 5000 plus a shift as a
// shift.
int SumOfValues(int first, int second) { return first < 5000 && second < 5000 ? first + second : 5000; }

double Cosine(double ux, double uy, double vx, double vy)
{
    // Vectors of zero length give 0 instead of a division by zero, as happens when two atoms are
    // drawn on one spot.
    const double l = std::hypot(ux, uy) * std::hypot(vx, vy);
    return l > 0 ? (ux * vx + uy * vy) / l : 0.0;
}

// Places the hydrogens of record p at 120 degrees from the double bond, on the side its kind
// names relative to the substituent at root.
void EthylenePositions(NMRMolType* molecule, const SubListType& row, ProtonType* p, int root)
{
    // A position other than 5000, 5000 is already set and is kept, so the first substituent
    // handled fixes the side.
    if (p->position[0] != 5000.0 || p->position[1] != 5000.0)
        return;
    const int n = molecule->nAtoms();
    const NMRAtomType& V = *molecule->atoms[p->atom];
    if (V.x == 5000.0 || root < 0 || root >= n || row.attachAtom < 0 || row.attachAtom >= n || row.atoms.size() < 2)
        return;
    // The first two atoms of the row are taken as the ends of the double bond; the one that is not
    // p's atom gives its direction.
    const int other = row.atoms[0] != p->atom ? row.atoms[0] : row.atoms[1];
    if (other < 0 || other >= n)
        return;
    const NMRAtomType& O = *molecule->atoms[other];
    const NMRAtomType& A = *molecule->atoms[row.attachAtom];
    const NMRAtomType& T = *molecule->atoms[root];
    const double dx = V.x - O.x, dy = V.y - O.y;
    const double s = std::sqrt(3.0) / 2.0;
    // Both candidates are the bond vector turned by 60 degrees, one each way, which leaves 120
    // degrees to the bond back to O. With O at (0, 0) and V at (1, 0) they are (0.5, 0.87) and
    // (0.5, -0.87), as long as the bond itself.
    const double u1x = 0.5 * dx - s * dy, u1y = s * dx + 0.5 * dy;
    const double u2x = 0.5 * dx + s * dy, u2y = -s * dx + 0.5 * dy;
    const double wx = T.x - A.x, wy = T.y - A.y;
    const double c1 = Cosine(u1x, u1y, wx, wy), c2 = Cosine(u2x, u2y, wx, wy);
    auto place = [&](ProtonType* q, bool first) {
        q->position[0] = V.x + (first ? u1x : u2x);
        q->position[1] = V.y + (first ? u1y : u2y);
    };
    // For label a the hydrogen shares its carbon with the substituent and goes to the other side.
    // Kind 5 also points away from the substituent, and the remaining kinds point along with it.
    if (p->label == 'a') {
        place(p, !(c1 > c2));
    } else if (p->kind == 5) {
        place(p, c2 > c1);
    } else {
        const bool first = !(c2 > c1);
        place(p, first);
        ProtonType* partner = p->nextProton;
        // The second hydrogen of a CH2 takes the free side at once, provided its record follows
        // directly and has no position yet.
        if (V.hCount == 2 && partner && partner->atom == p->atom && partner->position[0] == 5000.0 &&
            partner->position[1] == 5000.0)
            place(partner, !first);
    }
}

// One affected record of the ethylene model; gives the last record that took a value (a copy
// inserted for the second hydrogen of a CH2 is not walked again for this line), or p.
ProtonType* EthyleneRecord(NMRMolType* molecule, int a, const IncLineType& line, int o, int count, int root,
                           ProtonType* p)
{
    const SubListType& row = *IncrementRow(a);
    const NMRAtomType& V = *molecule->atoms[p->atom];
    ProtonType* last = p;
    if (p->label == 'a') {
        EthyleneTake(p, EthyleneEntry(a, line, count, " gem"), Value(line, o));
    } else if (p->label == 'b' && count == 2) {
        const int entry = EthyleneEntry(a, line, count, " c + t");
        // With both places at the far carbon's partner occupied, a hydrogen here is cis to one
        // substituent and trans to the other, so its kind does not affect the value.
        const int value = SumOfValues(Value(line, o + 1), Value(line, o + 2));
        if (V.hCount == 1) {
            p->kind = GetConfiguration(molecule, p, a, root);
            EthyleneTake(p, entry, value);
        } else if (V.hCount == 2) {
            auto* copy = IncrementResources().NewProton(p, true);
            p->kind = 4;
            copy->kind = 5;
            EthyleneTake(p, entry, value);
            EthyleneTake(copy, entry, value);
            last = copy;
        } else {
            EthyleneTake(p, entry, value);
        }
    } else if (p->label == 'b') {
        // A kind already set is the relation to the first substituent at this carbon; a
        // further one stands opposite.
        if (p->kind == 0 && V.hCount == 1) {
            p->kind = GetConfiguration(molecule, p, a, root);
            if (p->kind == 4)
                EthyleneTake(p, EthyleneEntry(a, line, count, " cis"), Value(line, o + 1));
            else
                EthyleneTake(p, EthyleneEntry(a, line, count, " trans"), Value(line, o + 2));
        } else if (p->kind == 5) {
            EthyleneTake(p, EthyleneEntry(a, line, count, " cis"), Value(line, o + 1));
        } else if (p->kind == 4) {
            EthyleneTake(p, EthyleneEntry(a, line, count, " trans"), Value(line, o + 2));
        } else if (p->kind == 0 && V.hCount == 2) {
            // The second record is split off before either takes a value, so that the cis
            // increment goes to p and the trans increment to the copy.
            auto* copy = IncrementResources().NewProton(p, true);
            p->kind = 4;
            EthyleneTake(p, EthyleneEntry(a, line, count, " cis"), Value(line, o + 1));
            copy->kind = 5;
            EthyleneTake(copy, EthyleneEntry(a, line, count, " trans"), Value(line, o + 2));
            last = copy;
        } else {
            // No relation can be told here, so the record is marked as lacking a value instead of
            // getting a guessed one.
            EthyleneTake(p, EthyleneEntry(a, line, count, ""), 5000);
        }
    } else {
        EthyleneTake(p, EthyleneEntry(a, line, count, ""), 5000);
        return p;
    }
    EthylenePositions(molecule, row, p, root);
    return last;
}

void EthyleneAdd(NMRMolType* molecule, int a, const IncTableType& table, int i, int count, int root)
{
    const SubListType& row = *IncrementRow(a);
    const int n = molecule->nAtoms();
    if (row.attachAtom < 0 || row.attachAtom >= n)
        return;
    const IncLineType& line = table.lines[i];
    int o = 0;
    // A line may hold a second set of gem, cis and trans values in columns 3 to 5. It is used if
    // the search from the attached atom brings reach from 1 to above 5; o = 3 then shifts the
    // columns, so cis is read from column 4.
    if (row.name == "1-ethylene" && Value(line, 3) != 5000) {
        int reach = 1;
        std::vector<int> unvisited(static_cast<size_t>(n), 1);
        SearchNextConjugation(molecule, reach, row.attachAtom, unvisited.data());
        if (reach > 5)
            o = 3;
    }
    for (ProtonType* p = IncrementResources().protonList; p;) {
        if (!Affected(molecule, p, a, root)) {
            p = p->nextProton;
            continue;
        }
        // Continues behind the record returned. Stepping from p would visit a copy just inserted
        // and add the same line to it twice.
        p = EthyleneRecord(molecule, a, line, o, count, root, p)->nextProton;
    }
}

bool ChainCarbon(const NMRAtomType& atom) { return atom.atomType == 7 && atom.hCount <= 2 && atom.bondClass == 100; }

// A plain or bang assignment of 0 means none, so two zeros must not count as a common
// substructure.
bool SameSubstructures(const NMRAtomType& r, const NMRAtomType& A)
{
    return r.firstAssignment == A.firstAssignment || (A.bangAssignment != 0 && r.bangAssignment == A.bangAssignment) ||
        (A.plainAssignment != 0 && r.plainAssignment == A.plainAssignment);
}

// Works in two rounds: roots that are not chain carbons are looked up as alpha substituents, and
// for chain carbons the atoms behind them are looked up as beta substituents. Column 0 holds alpha
// and column 1 beta values, hence the demand for exactly two columns.
void AlphaBeta(NMRMolType* molecule, int a, const IncTableType& table, SubListType& row, int nRoots)
{
    if (table.nColumns != 2)
        throw -18;
    if (row.attachAtom < 0 || row.attachAtom >= molecule->nAtoms())
        return;
    const NMRAtomType& A = *molecule->atoms[row.attachAtom];
    std::vector<char> done(6, 0);
    int remaining = 0;
    for (int i = 0; i < nRoots; ++i) {
        const int r = row.roots[i];
        if (r < 0 || r >= molecule->nAtoms() || ChainCarbon(*molecule->atoms[r]))
            continue;
        if (SameSubstructures(*molecule->atoms[r], A))
            done[i] = 1;
        else
            ++remaining;
    }
    DataType data;
    data.assignment = a;
    data.nRoots = nRoots;
    for (size_t h = 0; h < table.lines.size() && remaining > 0; ++h) {
        const IncLineType& line = table.lines[h];
        // A line without an alpha value is passed over, so the root stays open for a later line
        // that has one. Among usable lines the first match takes the root, which makes the order
        // of the table significant.
        if (Value(line, 0) == 5000)
            continue;
        auto x = Prepared(line);
        int count = 0;
        for (int j = 0; j < nRoots; ++j) {
            const int r = row.roots[j];
            if (done[j] || r < 0 || r >= molecule->nAtoms())
                continue;
            const NMRAtomType& root = *molecule->atoms[r];
            if (ChainCarbon(root) || root.atomType != x->atoms[0].element || root.bondClass != x->atoms[0].atomClass)
                continue;
            if (RoughXAssign(molecule, x.get(), &data, &row) &&
                XAssign(molecule, x.get(), r, data.available, data.map, 0)) {
                done[j] = 1;
                ++count;
            }
        }
        if (count > 0) {
            AlphaAdd(molecule, a, &line, count, 1);
            remaining -= count;
        }
    }
    if (remaining > 0 && !table.lines.empty())
        AlphaAdd(molecule, a, &table.lines[0], remaining, 20);

    for (int i = 0; i < nRoots; ++i) {
        const int c = row.roots[i];
        if (done[i] || c < 0 || c >= molecule->nAtoms() || !ChainCarbon(*molecule->atoms[c]))
            continue;
        done[i] = 1;
        NMRAtomType& carbon = *molecule->atoms[c];
        const int kept = carbon.plainAssignment;
        // The carbon counts as part of match a while its neighbours are examined. The old value
        // has to be back before each AlphaAdd, because Affected reads plainAssignment and would
        // otherwise change the carbon's own records. Each way out of the loop body restores it as
        // well.
        carbon.plainAssignment = a;
        SubListType betaRow;
        int betaRoots = 0;
        for (size_t j = 0; j < carbon.neighbors.size() && betaRoots < 6; ++j) {
            const int n = carbon.neighbors[j];
            // Double and triple bonded neighbours are no beta substituents, and the test against A
            // also drops the way back to the attached atom.
            if (carbon.bondOrders[j] != 1 || SameSubstructures(*molecule->atoms[n], A))
                continue;
            betaRow.roots[betaRoots++] = n;
        }
        if (betaRoots == 0) {
            carbon.plainAssignment = kept;
            continue;
        }
        int left = betaRoots;
        for (size_t h = 0; h < table.lines.size() && left > 0; ++h) {
            const IncLineType& line = table.lines[h];
            if (Value(line, 1) == 5000)
                continue;
            auto x = Prepared(line);
            DataType beta;
            beta.assignment = a;
            beta.nRoots = betaRoots;
            AssignSubstituent(molecule, x.get(), &beta, &betaRow);
            if (beta.nMatches > 0) {
                carbon.plainAssignment = kept;
                AlphaAdd(molecule, a, &line, beta.nMatches, 2);
                carbon.plainAssignment = a;
                left -= beta.nMatches;
            }
        }
        carbon.plainAssignment = kept;
        if (left > 0 && !table.lines.empty())
            AlphaAdd(molecule, a, &table.lines[0], left, 30);
    }
}

int AtomIndex(const NMRMolType* molecule, const NMRAtomType* atom)
{
    for (int i = 0; i < molecule->nAtoms(); ++i)
        if (molecule->atoms[i].get() == atom)
            return i;
    return -1;
}

SubstructureType* FirstRecordFrom(SubstructureType* from, const char* name)
{
    for (SubstructureType* s = from; s; s = s->next)
        if (s->name == name)
            return s;
    return nullptr;
}

// Builds a line that is in no table, with the same value in every column, so that sums and unknown
// substituents can go through DeltaAdd like real lines.
IncLineType Synthetic(const std::string& name, int value, int columns)
{
    IncLineType line;
    line.name = name;
    line.values.assign(static_cast<size_t>(columns), value);
    return line;
}

// Reports the text and then throws -15, so code behind a call can rely on the name having been
// accepted. An empty second string selects the format with one argument.
[[noreturn]] void AlphaNameError(const char* format, const std::string& first, const std::string& second = {})
{
    char text[400];
    if (second.empty())
        std::snprintf(text, sizeof text, format, first.c_str());
    else
        std::snprintf(text, sizeof text, format, first.c_str(), second.c_str());
    Report_Error(text);
    throw -15;
}

// The element codes of an alpha-correction name such as "CO" (at most four symbols).
std::vector<int> AlphaSymbols(const std::string& name)
{
    std::vector<int> codes;
    // Reads a capital and at most one small letter per symbol, up to the first blank or tab: "CCl"
    // gives the codes of C and Cl. A second small letter in a row fails the test for a capital and
    // ends in the error.
    for (size_t i = 0; i < name.size() && name[i] != '\t' && name[i] != ' ';) {
        if (!std::isupper(static_cast<unsigned char>(name[i])))
            AlphaNameError("The syntax of the substituent %s is not correct. Alpha corrections could not be added",
                           name);
        std::string symbol(1, name[i++]);
        if (i < name.size() && std::islower(static_cast<unsigned char>(name[i])))
            symbol += name[i++];
        if (codes.size() == 4)
            AlphaNameError("The substituent %s contains too many atoms. Alpha corrections could not be added", name);
        if (symbol == "H")
            AlphaNameError("Do not write H atoms in substituents. Alpha corrections could not be added%s", "");
        const int code = Convert_to_Symbol(symbol.c_str(), nullptr);
        if (code == kUnknownElement)
            AlphaNameError("Unknown element '%s' encountered in substituent %s. Alpha corrections could not be added",
                           symbol, name);
        codes.push_back(code);
    }
    return codes;
}

// Column of the gamma table for A-B=C-D inside a chair ring, or -1 when D does not count.
int ChairGammaColumn(NMRMolType* molecule, NMRAtomType* A, NMRAtomType* B, NMRAtomType* C, NMRAtomType* D)
{
    const int limit = A->bangAssignment;
    // The double bond B=C has to lie in a common ring of six or more atoms. D is refused if it
    // shares such a ring with A, or if one ring holds A, B and D or A, C and D in the pairs tested
    // here, since the path then runs along the ring.
    if (!InSameSub(molecule, B, C, limit) || InSameSub(molecule, A, D, limit) ||
        (InSameSub(molecule, B, D, limit) && InSameSub(molecule, B, A, limit)) ||
        (InSameSub(molecule, A, C, limit) && InSameSub(molecule, C, D, limit)))
        return -1;
    // The pattern spells the path from A to D: R for a ring member, A for an atom outside, and a
    // bar for a bond drawn along the axial direction. An outside A with a plain bond and an axial
    // D give "A-R-R|A", which is in the list and selects column 1.
    std::string pattern;
    if (A->chair && InSameSub(molecule, A, C, limit))
        pattern = "R-R-R";
    else if (GetCosinus(B, A, B))
        pattern = "A|R-R";
    else
        pattern = "A-R-R";
    if (D->chair && InSameSub(molecule, B, D, limit))
        pattern += "-R";
    else if (GetCosinus(C, D, C))
        pattern += "|A";
    else
        pattern += "-A";
    static const char* const kColumnOne[] = {"R-R-R-R", "R-R-R|A", "A|R-R-R", "A-R-R-A", "A|R-R-A", "A-R-R|A"};
    for (const char* p : kColumnOne)
        if (pattern == p)
            return 1;
    return 3;  // "R-R-R-A", "A-R-R-R" and "A|R-R|A"
}

int PlainGammaColumn(const NMRAtomType& A, const NMRAtomType& B, const NMRAtomType& C, const NMRAtomType& D)
{
    if (A.x == 5000.0)
        return 0;
    // The signs of two cross products tell on which sides of B=C the atoms A and D lie. With B (0,
    // 0), C (1, 0), A (-1, 1) and D (2, -1) both are -1, the quotient is positive and the atoms
    // are on opposite sides, which selects column 3. The same side gives column 0, and so does an
    // atom in line with the bond, after a report.
    const double u = (A.x - B.x) * (C.y - B.y) - (A.y - B.y) * (C.x - B.x);
    const double v = (B.y - C.y) * (D.x - C.x) - (B.x - C.x) * (D.y - C.y);
    if (u == 0.0 || v == 0.0) {
        Report_Error("The configuration at the double bond is not clear! The result may be wrong");
        return 0;
    }
    return u / v > 0 ? 3 : 0;
}

// Handles an aliphatic atom by shells: substituents are sought at alpha to delta distance, then
// steric, gamma and alpha corrections follow, each taken from a named record reached from S. A
// missing steric or gamma record throws, and a missing alpha record does so only where that step
// is reached.
void Aliphatic(NMRMolType* molecule, SubstructureType* S, int a, const SubListType& row)
{
    SubstructureType* steric = FirstRecordFrom(S, "steric corrections");
    if (!steric)
        throw -26;
    const int attach = row.attachAtom;
    const int n = molecule->nAtoms();
    if (attach < 0 || attach >= n)
        return;
    NMRAtomType& A = *molecule->atoms[attach];
    const IncTableType& T = *S->incTable;

    // Shells by bond distance: -1 the observed atom, 0 alpha .. 4; farther atoms have none.
    std::vector<int> shell(static_cast<size_t>(n), -2);
    shell[attach] = -1;
    std::vector<int> front{attach};
    for (int L = 0; L <= 4 && !front.empty(); ++L) {
        std::vector<int> next;
        for (int f : front)
            for (int b : molecule->atoms[f]->neighbors)
                if (b >= 0 && b < n && shell[b] == -2) {
                    shell[b] = L;
                    next.push_back(b);
                }
        front = std::move(next);
    }

    std::vector<int> available(static_cast<size_t>(n), 1);
    available[attach] = 0;
    // Counts the atoms of a shell that are still available. It is asked again after the table has
    // been run through, and what it then finds is reported as unknown.
    auto left = [&](int L) {
        int count = 0;
        for (int j = 0; j < n; ++j)
            count += shell[j] == L && available[j];
        return count;
    };
    const int ringClass = A.minRing == 0 ? 0 : std::min(A.minRing - 2, 4);
    int stericSum = 0;
    static const char* const kUnknown[] = {"unknown alpha substituent(s)", "unknown beta substituent(s)",
                                           "unknown gamma substituent(s)", "unknown delta substituent(s)"};
    for (int L = 0; L <= 3; ++L) {
        int remaining = left(L);
        for (size_t i = 0; i < T.lines.size() && remaining > 0; ++i) {
            const IncLineType& line = T.lines[i];
            auto x = Prepared(line);
            // The observed atom is never part of a substituent, so one with as many atoms as the
            // molecule cannot fit.
            if (x->nAtoms >= n)
                continue;
            int matches = 0;
            for (int j = 0; j < n; ++j) {
                const NMRAtomType& root = *molecule->atoms[j];
                if (shell[j] != L || !available[j] ||
                    (x->atoms[0].element != 0 && root.atomType != x->atoms[0].element))
                    continue;
                std::vector<int> map;
                if (!XAssign(molecule, x.get(), j, available, map, 3))
                    continue;
                ++matches;
                const int degree = static_cast<int>(root.neighbors.size());
                // The fifth column of a line is a switch here: 1 lets the alpha atom contribute to
                // the steric sum.
                if (L == 0 && Value(line, 4) == 1 && root.atomType == 7 && degree >= 1 && degree <= 4 &&
                    A.hCount >= 0 && A.hCount <= 3 && steric->incTable) {
                    const int s = 4 * ringClass + 3 - A.hCount;
                    if (s < static_cast<int>(steric->incTable->lines.size())) {
                        const int v = Value(steric->incTable->lines[s], degree - 1);
                        if (v < 5000)
                            stericSum += v;
                    }
                }
            }
            if (matches > 0) {
                DeltaAdd(molecule, a, &line, L, matches, 1);
                remaining -= matches;
            }
        }
        if (const int unexplained = left(L); unexplained > 0) {
            // Five columns of 10000 make the lookup fail as a shift for any shell, so DeltaAdd
            // raises missingAlpha for shell 0 and missingBeta for the others.
            const IncLineType unknown = Synthetic(kUnknown[L], 10000, 5);
            DeltaAdd(molecule, a, &unknown, L, unexplained, 0);
        }
    }
    if (stericSum != 0) {
        const IncLineType sum = Synthetic("", stericSum, 1);
        DeltaAdd(molecule, a, &sum, 0, 1, 2);
    }

    SubstructureType* gammaRecord = FirstRecordFrom(S, "gamma corrections");
    if (!gammaRecord)
        throw -28;
    // The record is required, but its table may be absent or empty. Gamma atoms are then still
    // noticed and contribute 0.
    const IncLineType* gammaLine =
        gammaRecord->incTable && !gammaRecord->incTable->lines.empty() ? &gammaRecord->incTable->lines[0] : nullptr;
    std::vector<char> used(static_cast<size_t>(n), 0);
    bool anyGamma = false;
    int gammaSum = 0;
    for (int b : A.neighbors) {
        NMRAtomType& B = *molecule->atoms[b];
        if (B.bondClass < 200 || B.bondClass > 299)
            continue;
        for (size_t k = 0; k < B.neighbors.size(); ++k) {
            const int c = B.neighbors[k];
            if (c == attach || B.bondOrders[k] != 2)
                continue;
            NMRAtomType& C = *molecule->atoms[c];
            for (size_t l = 0; l < C.neighbors.size(); ++l) {
                const int d = C.neighbors[l];
                // An atom D reached by two routes is counted once. It is marked after its column
                // is accepted, so a route refused by the ring test leaves it open for another.
                if (d == b || C.bondOrders[l] != 1 || used[d])
                    continue;
                NMRAtomType& D = *molecule->atoms[d];
                int column;
                if (B.chair && C.chair) {
                    column = ChairGammaColumn(molecule, &A, &B, &C, &D);
                    if (column < 0)
                        continue;
                } else {
                    column = PlainGammaColumn(A, B, C, D);
                }
                used[d] = 1;
                anyGamma = true;
                if (gammaLine && Value(*gammaLine, column) < 5000)
                    gammaSum += Value(*gammaLine, column);
            }
        }
    }
    if (anyGamma) {
        const IncLineType sum = Synthetic("", gammaSum, 1);
        DeltaAdd(molecule, a, &sum, 0, 1, 4);
        if (A.proton)
            A.proton->kind = 3;
    }

    // The alpha corrections below apply to atoms with at most two hydrogens.
    if (A.hCount > 2)
        return;
    SubstructureType* alphaRecord = FirstRecordFrom(S, "alpha corrections");
    if (!alphaRecord)
        throw -27;
    if (!alphaRecord->incTable)
        return;
    for (const IncLineType& line : alphaRecord->incTable->lines) {
        const std::vector<int> codes = AlphaSymbols(line.name);
        if (A.neighbors.size() < codes.size())
            continue;
        // Each neighbour may answer for one symbol, so "CC" needs two different carbon neighbours.
        // The first line whose symbols are all found is added and ends the search.
        std::vector<char> taken(A.neighbors.size(), 0);
        bool all = true;
        for (int code : codes) {
            bool found = false;
            for (size_t j = 0; j < A.neighbors.size() && !found; ++j)
                if (!taken[j] && molecule->atoms[A.neighbors[j]]->atomType == code)
                    taken[j] = 1, found = true;
            all = all && found;
        }
        if (all) {
            DeltaAdd(molecule, a, &line, 0, 1, 3);
            return;
        }
    }
}

}  // namespace

// Adds to the single record of the attached atom instead of walking the proton list. The name
// entry is made in any case, even if that atom has no record or is no target. The kind chooses the
// text alone; with kind 0 the text set by NewXName stays.
void DeltaAdd(NMRMolType* molecule, int a, const IncLineType* line, int column, int count, int kind)
{
    const SubListType* row = IncrementRow(a);
    const std::string name = line ? line->name : std::string();
    XNameType& entry = NewXName(a, line, count);
    static const char* const kShells[] = {"%i alpha %s", "%i beta %s", "%i gamma %s", "%i delta %s"};
    if (kind == 1 && column >= 0 && column <= 3)
        entry.text = Counted(count, kShells[column], name);
    else if (kind == 2)
        entry.text = "steric corrections";
    else if (kind == 3)
        entry.text = (name + " alpha corrections").substr(0, 79);
    else if (kind == 4)
        entry.text = "gamma corrections";
    const int id = entry.id;
    if (!row || !line || row->attachAtom < 0 || row->attachAtom >= molecule->nAtoms())
        return;
    ProtonType* p = molecule->atoms[row->attachAtom]->proton;
    if (!p || p->atom < 0 || p->atom >= molecule->nAtoms() || molecule->atoms[p->atom]->targetFlag == 0)
        return;
    const int v = Value(*line, column);
    // Shifts are multiplied by count, so two beta groups at 12 add 24. A missing value is noted
    // unscaled, and count goes to the missing counters.
    if (v < 5000)
        p->estimate += count * v;
    else if (column == 0)
        p->missingAlpha += count;
    else
        p->missingBeta += count;
    AddEntry(p, IncrementResources().xNameList[id], v < 5000 ? count * v : v, 1);
}

// Tells from the drawing how the hydrogen at V stands to the substituent T on the other end A of
// the double bond: 4 for cis, 5 for trans. Where this cannot be decided the answer is 4, with a
// report if the drawing is ambiguous.
int GetConfiguration(NMRMolType* molecule, const ProtonType* p, int a, int root)
{
    const SubListType* row = IncrementRow(a);
    const int n = molecule->nAtoms();
    if (!row || p->atom < 0 || p->atom >= n || row->attachAtom < 0 || row->attachAtom >= n || root < 0 || root >= n)
        return 4;
    const NMRAtomType& V = *molecule->atoms[p->atom];
    const NMRAtomType& A = *molecule->atoms[row->attachAtom];
    const NMRAtomType& T = *molecule->atoms[root];
    if (V.x == 5000.0)
        return 4;
    int neighbour = -1;
    // The hydrogen itself has no position, so its place is inferred from the other neighbour of V.
    // If the attached atom comes first in the list, the second entry is used.
    if (!V.neighbors.empty())
        neighbour = V.neighbors[0] == row->attachAtom && V.neighbors.size() > 1 ? V.neighbors[1] : V.neighbors[0];
    if (neighbour < 0 || neighbour >= n || neighbour == row->attachAtom) {
        Report_Error("The configuration at the double bond is not clear! The result may be wrong");
        return 4;
    }
    const NMRAtomType& N = *molecule->atoms[neighbour];
    // T and N on opposite sides of the double bond: T is cis to V's hydrogen.
    const double h = (T.x - A.x) * (V.y - A.y) - (T.y - A.y) * (V.x - A.x);
    const double g = (A.y - V.y) * (N.x - V.x) - (A.x - V.x) * (N.y - V.y);
    if (h == 0.0 || g == 0.0) {
        Report_Error("The configuration at the double bond is not clear! The result may be wrong");
        return 4;
    }
    // With A (0, 0), V (1, 0), T (-1, 1) and N (2, -1) both products are -1. T and N are on
    // opposite sides, which gives 4.
    return h / g > 0 ? 4 : 5;
}

// Spreads from the atom through neighbours with a bond class above 100 or of type 13 or 23 and
// raises count for each one entered. Branches share unvisited, so an atom is not counted twice.
// The search stops descending above 5, which makes count a threshold value and not the full size.
void SearchNextConjugation(NMRMolType* molecule, int& count, int atom, int* unvisited)
{
    if (atom < 0 || atom >= molecule->nAtoms())
        return;
    unvisited[atom] = 0;
    if (count > 5)
        return;
    for (int n : molecule->atoms[atom]->neighbors) {
        if (n < 0 || n >= molecule->nAtoms() || !unvisited[n])
            continue;
        const NMRAtomType& next = *molecule->atoms[n];
        if (next.bondClass > 100 || next.atomType == 13 || next.atomType == 23) {
            ++count;
            SearchNextConjugation(molecule, count, n, unvisited);
        }
    }
}

bool InSameSub(NMRMolType* molecule, NMRAtomType* x, NMRAtomType* y, int limit)
{
    const int ix = AtomIndex(molecule, x), iy = AtomIndex(molecule, y);
    if (ix < 0 || iy < 0)
        return false;
    const auto& rows = IncrementResources().gSubList;
    // A common row cannot come before the first assignment of either atom, so the scan starts at
    // the later one. The row limit itself is excluded.
    const int from = std::max({x->firstAssignment, y->firstAssignment, 0});
    for (int i = from; i < limit && i < static_cast<int>(rows.size()); ++i) {
        const auto& atoms = rows[i].atoms;
        if (rows[i].nAtoms >= 6 && std::find(atoms.begin(), atoms.end(), ix) != atoms.end() &&
            std::find(atoms.begin(), atoms.end(), iy) != atoms.end())
            return true;
    }
    return false;
}

// Tells whether the bond is drawn along the axial direction of ref, upwards or downwards. The
// bound 0.93 allows a deviation of about 21 degrees, and a bond or axis of zero length gives
// false.
bool GetCosinus(const NMRAtomType* from, const NMRAtomType* to, const NMRAtomType* ref)
{
    const double ux = to->x - from->x, uy = to->y - from->y;
    const double vx = ref->axialX - ref->x, vy = ref->axialY - ref->y;
    const double length = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (length <= 0)
        return false;
    const double cosine = (ux * vx + uy * vy) / length;
    return cosine > 0.93 || cosine < -0.93;
}

void SimpleAdd(NMRMolType* molecule, int a, const IncLineType* line, int nColumns, int count, int root)
{
    XNameType& entry = NewXName(a, line, count);
    const int id = entry.id;
    for (ProtonType* p = IncrementResources().protonList; p; p = p->nextProton) {
        // Labels map to columns directly, a to 0 and b to 1, and a label beyond the table is left
        // untouched. With two substituents and a value of 30 for label c, column 2 adds 60.
        if (!Affected(molecule, p, a, root) || p->label < 'a' || p->label - 'a' >= nColumns)
            continue;
        const int v = Value(*line, p->label - 'a');
        int value = v;
        if (v < 5000) {
            value = count * v;
            p->estimate += value;
        } else if (v == 5000) {
            p->missingAlpha += count;
        }
        AddEntry(p, IncrementResources().xNameList[id], value);
    }
}

void AlphaAdd(NMRMolType* molecule, int a, const IncLineType* line, int count, int type)
{
    XNameType& entry = NewXName(a, line, count);
    const std::string name = line ? line->name : std::string();
    if (type == 1)
        entry.text = Counted(count, "%i alpha %s", name);
    else if (type == 2)
        entry.text = Counted(count, "%i beta %s", name);
    else if (type == 20)
        entry.text = Counted(count, "%i unknown alpha substituent(s)%s", "");
    else if (type == 30)
        entry.text = Counted(count, "%i unknown beta substituent(s)%s", "");
    const int id = entry.id;
    for (ProtonType* p = IncrementResources().protonList; p; p = p->nextProton) {
        if (!Affected(molecule, p, a, -1))
            continue;
        int value = 5000;
        if ((type == 1 || type == 2) && line) {
            // Types 1 and 2 name the alpha and beta columns, shifted by one. The unknown types 20
            // and 30 skip the lookup, list 5000 and raise the missing counters below.
            const int v = Value(*line, type - 1);
            if (v != 5000) {
                value = count * v;
                p->estimate += value;
            }
        }
        AddEntry(p, IncrementResources().xNameList[id], value);
        if (type == 20)
            p->missingAlpha += count;
        else if (type == 30)
            p->missingBeta += count;
    }
}

// Returns the number of roots left unexplained by the shared loop at the end. The aliphatic and
// alpha-beta models do their own bookkeeping of unknown substituents and return 0.
int SearchSubstituents(NMRMolType* molecule, SubstructureType* substructure, int a)
{
    SubListType* row = IncrementRow(a);
    if (!row || !substructure || !substructure->incTable)
        return 0;
    const IncTableType& table = *substructure->incTable;
    int nRoots = 0;
    // The root list holds up to six atoms and ends early at the first negative entry.
    while (nRoots < 6 && row->roots[nRoots] >= 0)
        ++nRoots;
    const int kind = row->configKind;
    if (kind == 3) {
        Aliphatic(molecule, substructure, a, *row);
        return 0;
    }
    if (kind == 1) {
        AlphaBeta(molecule, a, table, *row, nRoots);
        return 0;
    }
    int remaining = nRoots;
    DataType data;
    data.assignment = a;
    data.nRoots = nRoots;
    for (int i = 0; remaining > 0; ++i) {
        // Reaching the end of the table with roots left over lists them under one entry of 10000,
        // which changes neither the estimate nor the missing counters.
        if (i >= table.nLines || i >= static_cast<int>(table.lines.size())) {
            IncLineType unknown;
            unknown.name = "unknown substituent(s)";
            unknown.values.assign(static_cast<size_t>(std::max(table.nColumns, 0)), 10000);
            SimpleAdd(molecule, a, &unknown, table.nColumns, remaining, -1);
            return remaining;
        }
        auto x = Prepared(table.lines[i]);
        if (x->nAtoms >= molecule->nAtoms())
            continue;
        // The counter is cleared for each line because data is reused, and an old count would be
        // subtracted from remaining again. One line may explain several roots at once.
        data.nMatches = 0;
        AssignSubstituent(molecule, x.get(), &data, row);
        const int count = data.nMatches;
        if (count <= 0)
            continue;
        remaining -= count;
        // The molecule atom matched to the substituent's first atom goes to the models as root,
        // which they use for directions and to leave out the substituent's own substructure.
        const int root = data.map.empty() ? -1 : data.map[0];
        if (kind == 6)
            ChairAdd(molecule, a, table, i, count, root);
        else if (kind == 4)
            EthyleneAdd(molecule, a, table, i, count, root);
        else if (kind == 0)
            SimpleAdd(molecule, a, &table.lines[i], table.nColumns, count, root);
        else
            Report_Error("For programmer: undefined additivity model found");
    }
    return 0;
}
