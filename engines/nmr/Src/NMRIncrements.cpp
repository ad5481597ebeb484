#include <cmath>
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

Spinquill::ResourceManager& Resources() { return Spinquill::ResourceManager::GetInstance(); }

SubListType* Row(int a)
{
    auto& rows = Resources().gSubList;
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
    return root < 0 || root >= molecule->nAtoms() || atom.firstAssignment != molecule->atoms[root]->firstAssignment;
}

void AddEntry(ProtonType* p, XNameType& entry, int value)
{
    for (int k = 0; k < 15; ++k)
        if (p->increments[k].entryId == -1) {
            p->increments[k] = {entry.id, value};
            return;
        }
    entry.text = "substituent list has been cut here";
    p->increments[14].entryId = entry.id;
}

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

int Value(const IncLineType& line, int column)
{
    return column >= 0 && column < static_cast<int>(line.values.size()) ? line.values[column] : 5000;
}

void ChairAdd(NMRMolType* molecule, int a, const IncTableType& table, int i, int count, int root)
{
    SubListType& row = *Row(a);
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
    for (ProtonType* p = Resources().protonList; p; p = p->nextProton) {
        if (!Affected(molecule, p, a, root))
            continue;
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
        if (count == 2 && column > 0) {
            const int first = Value(table.lines[i], column);
            const int second = i + 1 < static_cast<int>(table.lines.size()) ? Value(table.lines[i + 1], column) : 5000;
            value = first < 5000 && second < 5000 ? first + second : 5000;
        }
        if (value < 5000)
            p->estimate += value;
        else if (value == 5000)
            ++p->missingAlpha;
        AddEntry(p, Resources().xNameList[id], value);
    }
}

bool ChainCarbon(const NMRAtomType& atom) { return atom.atomType == 7 && atom.hCount <= 2 && atom.bondClass == 100; }

bool SameSubstructures(const NMRAtomType& r, const NMRAtomType& A)
{
    return r.firstAssignment == A.firstAssignment || (A.bangAssignment != 0 && r.bangAssignment == A.bangAssignment) ||
        (A.plainAssignment != 0 && r.plainAssignment == A.plainAssignment);
}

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
        carbon.plainAssignment = a;
        SubListType betaRow;
        int betaRoots = 0;
        for (size_t j = 0; j < carbon.neighbors.size() && betaRoots < 6; ++j) {
            const int n = carbon.neighbors[j];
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

}  // namespace

void SimpleAdd(NMRMolType* molecule, int a, const IncLineType* line, int nColumns, int count, int root)
{
    XNameType& entry = NewXName(a, line, count);
    const int id = entry.id;
    for (ProtonType* p = Resources().protonList; p; p = p->nextProton) {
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
        AddEntry(p, Resources().xNameList[id], value);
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
    for (ProtonType* p = Resources().protonList; p; p = p->nextProton) {
        if (!Affected(molecule, p, a, -1))
            continue;
        int value = 5000;
        if ((type == 1 || type == 2) && line) {
            const int v = Value(*line, type - 1);
            if (v != 5000) {
                value = count * v;
                p->estimate += value;
            }
        }
        AddEntry(p, Resources().xNameList[id], value);
        if (type == 20)
            p->missingAlpha += count;
        else if (type == 30)
            p->missingBeta += count;
    }
}

int SearchSubstituents(NMRMolType* molecule, SubstructureType* substructure, int a)
{
    SubListType* row = Row(a);
    if (!row || !substructure || !substructure->incTable)
        return 0;
    const IncTableType& table = *substructure->incTable;
    int nRoots = 0;
    while (nRoots < 6 && row->roots[nRoots] >= 0)
        ++nRoots;
    const int kind = row->configKind;
    if (kind == 3)
        Spinquill::StageMissing("The aliphatic carbon increment method");
    if (kind == 1) {
        AlphaBeta(molecule, a, table, *row, nRoots);
        return 0;
    }
    if (kind == 4)
        Spinquill::StageMissing("The ethylene increment method");
    int remaining = nRoots;
    DataType data;
    data.assignment = a;
    data.nRoots = nRoots;
    for (int i = 0; remaining > 0; ++i) {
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
        data.nMatches = 0;
        AssignSubstituent(molecule, x.get(), &data, row);
        const int count = data.nMatches;
        if (count <= 0)
            continue;
        remaining -= count;
        const int root = data.map.empty() ? -1 : data.map[0];
        if (kind == 6)
            ChairAdd(molecule, a, table, i, count, root);
        else if (kind == 0)
            SimpleAdd(molecule, a, &table.lines[i], table.nColumns, count, root);
        else
            Report_Error("For programmer: undefined additivity model found");
    }
    return 0;
}
