/*
 * Describes the surroundings of each heavy atom as a text vector and looks that vector up in
 * sorted tables of shift corrections. SimilarityVectors builds a five-sphere tree per atom, sorts
 * it and stores the flattened string in the exchange atom; SimilarityCorrections reads that
 * string, so the vectors must exist first. A lookup shortens the vector until a table line
 * matches, and the correction found goes into the estimate and increments of the atom's
 * ProtonType. The exchange molecule can hold explicit hydrogens that the NMR molecule leaves out,
 * so indices are translated between the two. A value of 5000 means that there is no value.
 */
#include "NMRSimilarity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "NMREngine.h"
#include "NMRExchange.h"
#include "NMRKeyFiles.h"
#include "NMRProton.h"
#include "NMRResources.h"
#include "NMRShiftEstimation.h"
#include "NMRShiftMolecule.h"
#include "NMRSymmetry.h"
#include "NumToStr.h"

namespace {

Spinquill::ResourceManager& Resources() { return Spinquill::ResourceManager::GetInstance(); }

// A z of 0 lies in the drawing plane and 5000 stands for no coordinate, so neither tells up from
// down.
bool HasDepth(double z) { return z != 0.0 && z != 5000.0; }

double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

int Sign(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// The cast cuts towards zero, so the half takes the sign of the value: 2.5 gives 3 and -2.5 gives
// -3.
int RoundHalfAway(double value) { return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5); }

std::string ElementSymbol(NMRMolType* molecule, ExchangeType* exchange, int atom)
{
    const int type = molecule->atoms[atom]->atomType;
    if (type < kUnknownElement)
        return Convert_Symbol(type);
    std::string symbol;
    FindSymbol(exchange, atom, symbol);
    return symbol;
}

// Element, hybridisation and charge of a neighbour as the vector writes them.
std::string BaseCode(NMRMolType* molecule, ExchangeType* exchange, int atom)
{
    const NMRAtomType& a = *molecule->atoms[atom];
    std::string code = ElementSymbol(molecule, exchange, atom);
    // Asterisks pad the parts to fixed places so that codes compare position by position while
    // sorting; cleanVector removes them afterwards. An uncharged C with bondClass 200 gives C*2**,
    // which ends up as C2.
    if (code.size() == 1)
        code += "*";
    code += a.bondClass == 100 ? std::string("*") : NumToStr(a.bondClass / 100);
    if (a.charge == 0)
        code += "**";
    else if (a.charge < 0)
        code += NumToStr(a.charge);
    else
        code += "+" + NumToStr(a.charge);
    return code;
}

int BondOrder(const NMRAtomType& atom, int neighbour)
{
    for (size_t j = 0; j < atom.neighbors.size() && j < atom.bondOrders.size(); ++j)
        if (atom.neighbors[j] == neighbour)
            return atom.bondOrders[j];
    return 0;
}

bool IsNeighbour(const NMRAtomType& atom, int other)
{
    return std::find(atom.neighbors.begin(), atom.neighbors.end(), other) != atom.neighbors.end();
}

// The relative-configuration or chair mark of neighbour m of atom i, reached from f (before it p).
std::string Prefix(NMRMolType* molecule, ExchangeType* exchange, int i, int f, int p, int m)
{
    std::string prefix = "**";
    const NMRAtomType& I = *molecule->atoms[i];
    const NMRAtomType& F = *molecule->atoms[f];
    const NMRAtomType& M = *molecule->atoms[m];
    // Cis or trans across a double bond.
    if (F.bondClass >= 200 && F.bondClass <= 299 && I.bondClass >= 200 && I.bondClass <= 299 &&
        (BondOrder(I, f) == 2 || !IsNeighbour(I, f))) {
        bool haveReference = true;
        double rx = 0.0, ry = 0.0;
        // The side on F is judged by the atom before it, or by F's own proton when F is the start
        // atom; with neither there is no mark.
        if (p != -1) {
            rx = molecule->atoms[p]->x;
            ry = molecule->atoms[p]->y;
        } else if (F.proton) {
            rx = F.proton->position[0];
            ry = F.proton->position[1];
        } else {
            haveReference = false;
        }
        if (haveReference) {
            const double h = Cross(rx - F.x, ry - F.y, I.x - F.x, I.y - F.y);
            const double g = Cross(M.x - I.x, M.y - I.y, F.x - I.x, F.y - I.y);
            if (h != 0.0 && g != 0.0)
                prefix = h / g > 0 ? "*>" : "*<";
        }
    }
    // The marks below need F to be the start atom. They land in the second sphere, the part where
    // CreateReverseSimVector swaps < and >.
    if (p != -1)
        return prefix;
    // A methylene next to a stereocentre.
    if (HasDepth(M.z) && F.hCount == 2 && F.bondClass < 200 && F.chair == 0 && StereocenterFound(molecule, f) > 0)
        prefix = M.z < 0 ? "*>" : "*<";
    // A methine in a ring.
    if (HasDepth(M.z) && F.bondClass < 200 && F.ringCount != 0 && F.hCount == 1 && F.chair == 0 &&
        InSameSubstructures(molecule, f, i) && !InSameSubstructures(molecule, m, i)) {
        const int exchangeF = FindExchangeAtomIndex(exchange, f);
        const int h = exchangeF >= 0 ? FindExchangeHIndex(exchange, exchangeF) : -1;
        if (h >= 0 && HasDepth(exchange->a[h]->z)) {
            prefix = exchange->a[h]->z * M.z >= 0 ? "*<" : "*>";
        } else {
            // Without a depth for the hydrogen, another substituent outside the substructure
            // stands in. The hydrogen is taken to point the opposite way, so the comparison is
            // inverted. If several qualify, the last one decides.
            for (int g : F.neighbors) {
                const double gz = molecule->atoms[g]->z;
                if (g == i || !HasDepth(gz) || InSameSubstructures(molecule, f, g))
                    continue;
                prefix = gz * M.z <= 0 ? "*<" : "*>";
            }
        }
    }
    // Axial or equatorial on a chair.
    if (F.proton && F.chair == 1 && I.chair == 1 && InSameSubstructures(molecule, f, i) &&
        !InSameSubstructures(molecule, m, i)) {
        if (I.proton) {
            // SimilarityVectors writes a proton of kind 7 as equatorial, so the substituent on the
            // same atom is axial; kind 6 gives the reverse.
            if (I.proton->kind == 7)
                prefix = "ax";
            else if (I.proton->kind == 6)
                prefix = "eq";
        } else {
            // Without a proton the drawing decides: less than about 37 degrees between the bond to
            // M and the axial direction counts as axial. Coinciding points give a cosine of 0 and
            // thus eq.
            const double ax = I.axialX - I.x, ay = I.axialY - I.y;
            const double mx = M.x - I.x, my = M.y - I.y;
            const double lengths = std::hypot(ax, ay) * std::hypot(mx, my);
            const double cosine = lengths > 0 ? (ax * mx + ay * my) / lengths : 0.0;
            prefix = cosine > 0.8 ? "ax" : "eq";
        }
    }
    return prefix;
}

// The position (from 1) of the substructure named like the atom's assignment in the current list.
int SubstructureNumber(NMRMolType* molecule, int atom)
{
    const ProtonType* p = molecule->atoms[atom]->proton;
    if (!p)
        return 0;
    const auto& rows = Resources().gSubList;
    const int row = p->increments[0].entryId;
    if (row <= 0 || row >= static_cast<int>(rows.size()))
        return 0;
    // Rows of gSubList and entries of subList are numbered differently, so the match goes by name.
    int position = 0;
    for (const SubstructureType* s = Resources().subList; s; s = s->next) {
        ++position;
        if (s->name == rows[row].name)
            return position;
    }
    return position;
}

// Reads the numbers of one line up to its end.
struct LineReader {
    // The line is copied because strtod and strtol skip newlines as white space and could
    // otherwise read on into the next table line.
    explicit LineReader(const char* line)
        : text(line, std::strcspn(line, "\n"))
        , at(text.c_str())
    {
    }
    double Number(bool& ok)
    {
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        ok = end != at;
        at = end;
        return value;
    }
    int Integer()
    {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        at = end;
        return static_cast<int>(value);
    }
    void Skip()
    {
        if (*at)
            ++at;
    }
    // c, then c2 after a "," (5000 without one), one separator, the count k.
    void Column(double& c, double& c2, int& k)
    {
        // For "0.25,0.31 12" this gives c = 0.25, c2 = 0.31 and k = 12; for "0.25 12" c2 stays
        // 5000.
        bool ok = false;
        c = Number(ok);
        if (!ok)
            c = 5000.0;
        c2 = 5000.0;
        if (*at == ',') {
            ++at;
            c2 = Number(ok);
            if (!ok)
                c2 = 5000.0;
        }
        Skip();
        k = Integer();
    }

    // The pointer below refers to this buffer, so a copied reader would still read from the
    // original's text.
    std::string text;
    const char* at;
};

}  // namespace

// The tables.

int SimilarityData::FindLevel(int level) const
{
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].level == level)
            return static_cast<int>(i);
    return -1;
}

int SimilarityData::GetLength(int level) const
{
    const int at = FindLevel(level);
    return at < 0 ? -1 : levels[at].length;
}

const std::string* SimilarityData::GetData(int level) const
{
    const int at = FindLevel(level);
    return at < 0 ? nullptr : &levels[at].data;
}

// Binary search for the line that starts with the shortened vector and a tab, which needs lines
// sorted by byte value. The result points into the stored block, runs on past the end of its line,
// and is valid only while that block stays unchanged.
const char* SimilarityData::FindSimVector(const std::string& vector, int level, bool versionedOnly) const
{
    const std::string* block = GetData(level);
    if (GetLength(level) < 1 || !block)
        return nullptr;
    const std::string& data = *block;
    const long length = static_cast<long>(std::min<size_t>(data.size(), static_cast<size_t>(GetLength(level))));
    // A proton vector has an extra slash after its start code, so it keeps one more part for the
    // same number of spheres: at level 2 the 1H key ends at the third slash. A vector with fewer
    // slashes is used whole.
    const int keep = level + (nucleus == 1 ? 1 : 0);
    std::string key = vector;
    int slashes = 0;
    for (size_t i = 0; keep > 0 && i < key.size(); ++i)
        if (key[i] == '/' && ++slashes == keep) {
            key.resize(i + 1);
            break;
        }
    // The tab ends the key, so a short vector cannot match a line whose vector merely begins the
    // same way.
    key += '\t';
    const long keyLength = static_cast<long>(key.size());

    long lo = 0, hi = length;
    // The version line is no entry and is stepped over. Callers that read two columns accept only
    // tables that have it.
    if (data.compare(0, 8, "!version") == 0) {
        const size_t newline = data.find('\n');
        lo = newline == std::string::npos ? length : static_cast<long>(newline) + 1;
    } else if (versionedOnly) {
        return nullptr;
    }
    auto compareAt = [&](long s) {
        const long available = std::min(keyLength, length - s);
        const int c = std::memcmp(data.data() + s, key.data(), static_cast<size_t>(std::max(available, 0L)));
        return c != 0 ? c : (available < keyLength ? -1 : 0);
    };
    long mid = length / 2;
    // The middle can fall inside a line, so each probe first moves back to the start of that line.
    // Once the range is no longer than the key, halving stops and the rest is scanned.
    while (keyLength < hi - lo) {
        long s = mid;
        while (s > 0 && data[s - 1] != '\n')
            --s;
        const int c = compareAt(s);
        if (c == 0)
            return data.c_str() + s;
        if (c < 0) {
            // The probe hit the line at lo again, so neither bound would move and the loop would
            // repeat itself for ever.
            if (lo == s)
                break;
            lo = s;
        } else {
            hi = s;
        }
        mid = lo + (hi - lo) / 2;
    }
    // The line at lo itself, then every line after a newline in [lo, hi).
    if (lo < hi && (lo == 0 || data[lo - 1] == '\n') && compareAt(lo) == 0 && data.compare(0, 8, "!version") != 0)
        return data.c_str() + lo;
    // hi is the end of the block or a line that compared greater than the key, so no match can
    // begin there.
    for (long p = lo; p + 1 < hi; ++p)
        if (data[p] == '\n' && compareAt(p + 1) == 0)
            return data.c_str() + p + 1;
    return nullptr;
}

// Goes from the most detailed level down to 0 and stops at the first level that has a line; the
// returned level tells how detailed the match was. On -1 the output arguments are left alone.
int SimilarityData::GetSimCorrectionTerms(const std::string& vector, bool strict, bool twoColumns, double& correction,
                                          double& correction2, int& cases) const
{
    for (int level = MAX_LEVEL; level >= 0; --level) {
        const char* line = FindSimVector(vector, level, twoColumns);
        if (!line)
            continue;
        LineReader reader(line);
        reader.at += std::strcspn(reader.at, "\t ");
        double c, c2;
        int k;
        reader.Column(c, c2, k);
        reader.Skip();
        if (!twoColumns) {
            correction = c;
            correction2 = c2;
            cases = k;
            return level;
        }
        double d, d2;
        int j;
        reader.Column(d, d2, j);
        const bool dmso = Resources().solventSet != 0;
        const bool ownData = dmso ? j > 0 : k > 0;
        // A strict caller gets nothing from the other solvent's column, and the search ends here
        // instead of trying a shorter vector.
        if (!ownData && strict)
            return -1;
        // Takes the current solvent's column if it has cases, otherwise the other one. With
        // solventSet 0, k = 0 and j = 4, dmso and ownData are both false, so useD is true and the
        // second column is used with 4 cases.
        const bool useD = dmso == ownData;
        correction = useD ? d : c;
        correction2 = useD ? d2 : c2;
        cases = useD ? j : k;
        return level;
    }
    return -1;
}

// The vector tree.

SimVector::Node::Node(std::string nodeCode, int nodeDepth, int nodeLevel)
    : code(std::move(nodeCode))
    , depth(nodeDepth)
    , level(nodeLevel)
{
}

SimVector::Node::~Node() = default;

// The returned pointer stays good when neighbors grows, since only the owning unique_ptr objects
// move. depth is that of the whole tree, while level counts from 0 at the root.
SimVector::Node* SimVector::Node::createNeighbor(const std::string& childCode)
{
    neighbors.push_back(std::make_unique<Node>(childCode, depth, level + 1));
    return neighbors.back().get();
}

// Only the atom the walk came from is left out, so rings are unrolled in both directions and an
// atom, even the start atom, can occur more than once. The depth limit ends the recursion.
void SimVector::Node::createAllNeighbors(NMRMolType* molecule, ExchangeType* exchange, int atom, int from, int before)
{
    const bool proton = Resources().currentSettings == 1;
    const std::vector<int> around = molecule->atoms[atom]->neighbors;
    for (int m : around) {
        if (m == from || m < 0 || m >= molecule->nAtoms())
            continue;
        std::string prefix = "**";
        if (proton && from != -1)
            prefix = Prefix(molecule, exchange, atom, from, before, m);
        Node* child = createNeighbor(prefix + BaseCode(molecule, exchange, m));
        if (level < depth - 1)
            child->createAllNeighbors(molecule, exchange, m, atom, from);
    }
}

void SimVector::Node::sort(int target)
{
    if (level == target) {
        sortNeighbors();
        return;
    }
    for (auto& child : neighbors)
        child->sort(target);
}

void SimVector::Node::sortNeighbors()
{
    const int n = static_cast<int>(neighbors.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n - i; ++j)
            if (neighbors[j]->compareTo(*neighbors[j + 1]) < 0)
                std::swap(neighbors[j], neighbors[j + 1]);
}

// Compares the own code first and then the subtree one sphere at a time, so a difference near the
// atom outweighs one further out. The children of both nodes must be sorted already.
int SimVector::Node::compareTo(const Node& other) const
{
    const int c = code.compare(other.code);
    if (c != 0)
        return Sign(c);
    for (int l = level + 1; l <= depth; ++l) {
        const int n = CompareNeighbors(other, l);
        if (n != 0)
            return n;
    }
    return 0;
}

// target counts from the root. When the common children agree, the node with more children is
// greater, so the result can be a difference of counts and only its sign matters.
int SimVector::Node::CompareNeighbors(const Node& other, int target) const
{
    const size_t n = std::min(neighbors.size(), other.neighbors.size());
    for (size_t k = 0; k < n; ++k) {
        const int c = target == level + 1 ? Sign(neighbors[k]->code.compare(other.neighbors[k]->code))
                                          : neighbors[k]->CompareNeighbors(*other.neighbors[k], target);
        if (c != 0)
            return c;
    }
    return static_cast<int>(neighbors.size()) - static_cast<int>(other.neighbors.size());
}

// Even an empty sphere gets its slash here, because FindSimVector counts slashes to find where a
// sphere ends.
void SimVector::Node::sumAllSubCodes(std::string& out) const
{
    for (int l = 0; l < depth; ++l) {
        sumSubCodes(l, out);
        out += "/";
    }
}

void SimVector::Node::sumSubCodes(int target, std::string& out) const
{
    if (target == level) {
        makeSubCode(out);
        return;
    }
    for (size_t i = 0; i < neighbors.size(); ++i) {
        if (i > 0)
            out += levelSym[std::min(level + 1, 9)];
        neighbors[i]->sumSubCodes(target, out);
    }
}

void SimVector::Node::makeSubCode(std::string& out) const
{
    for (const auto& child : neighbors)
        out += child->code;
}

SimVector::SimVector(int spheres)
    : root(std::make_unique<Node>(std::string(), spheres, 0))
    , depth(spheres)
{
}

void SimVector::setStartCode(const std::string& code) { root->code = code; }

// Starts at the outermost parents and works inwards, because compareTo relies on sorted children.
void SimVector::sortAll()
{
    for (int l = depth - 1; l >= 0; --l)
        root->sort(l);
}

void SimVector::createVector(std::string& out)
{
    // Sorting has to precede the cleaning, since the codes are only aligned while their padding is
    // there.
    sortAll();
    out = root->code;
    root->sumAllSubCodes(out);
    cleanVector(out);
}

void SimVector::cleanVector(std::string& vector)
{
    vector.erase(std::remove(vector.begin(), vector.end(), '*'), vector.end());
    if (vector.size() <= 1)
        return;
    size_t slash = std::string::npos;
    // Walks back over the trailing separators and remembers the leftmost slash among them, so
    // empty outer spheres collapse: 00C/C///// becomes 00C/C/.
    for (size_t k = vector.size() - 1; k >= 1 && std::strchr(levelSym, vector[k]); --k)
        if (vector[k] == '/')
            slash = k;
    if (slash != std::string::npos)
        vector.resize(slash + 1);
}

// Helpers on the two molecules.

int FindExchangeHIndex(ExchangeType* exchange, int index)
{
    for (const auto& bond : exchange->b) {
        const int other = bond->atom1 == index ? bond->atom2 : (bond->atom2 == index ? bond->atom1 : -1);
        if (other >= 0 && other < exchange->nAtoms() && exchange->a[other]->s == "H")
            return other;
    }
    return -1;
}

// Heavy atoms come in the same order in both molecules, so the wanted position is atom plus the
// hydrogens passed on the way. For C H H O, atom 1 is found at i = 3, after two hydrogens.
int FindExchangeAtomIndex(ExchangeType* exchange, int atom)
{
    int hydrogens = 0;
    for (int i = 0; i < exchange->nAtoms(); ++i) {
        if (exchange->a[i]->atomicNumber == 1)
            ++hydrogens;
        if (i == atom + hydrogens)
            return i;
    }
    return -1;
}

void FindSymbol(ExchangeType* exchange, int atom, std::string& out)
{
    const int index = FindExchangeAtomIndex(exchange, atom);
    if (index < 0 || exchange->a[index]->s.empty()) {
        out = "?";
        return;
    }
    const std::string& label = exchange->a[index]->s;
    out = label.substr(0, 1);
    if (label.size() > 1 && label[1] >= 'a' && label[1] <= 'z')
        out += label[1];
}

bool InSubstructure(int x, int record, int y)
{
    const auto& rows = Resources().gSubList;
    if (record <= 0 || record >= static_cast<int>(rows.size()))
        return false;
    const std::vector<int>& atoms = rows[record].atoms;
    return std::find(atoms.begin(), atoms.end(), x) != atoms.end() &&
        std::find(atoms.begin(), atoms.end(), y) != atoms.end();
}

bool InSameSubstructures(NMRMolType* molecule, int x, int y)
{
    return InSubstructure(x, molecule->atoms[y]->firstAssignment, y) ||
        InSubstructure(x, molecule->atoms[x]->firstAssignment, y);
}

// Turns the vector of one proton of a CH2 group into that of the other, in place: ax and eq are
// swapped in the start code, < and > in the second sphere, and the rest stays. 61axC/C/<O/ becomes
// 61eqC/C/>O/.
void CreateReverseSimVector(std::string& vector)
{
    size_t k = 0;
    for (; k < vector.size() && vector[k] != '/'; ++k) {
        if (k + 1 < vector.size() && vector[k] == 'e' && vector[k + 1] == 'q') {
            vector[k] = 'a';
            vector[++k] = 'x';
        } else if (k + 1 < vector.size() && vector[k] == 'a' && vector[k + 1] == 'x') {
            vector[k] = 'e';
            vector[++k] = 'q';
        }
    }
    // k stands on the first slash here, so this finds the end of the first sphere; without one
    // nothing more is swapped.
    k = vector.find('/', k + 1);
    for (k = k == std::string::npos ? vector.size() : k + 1; k < vector.size() && vector[k] != '/'; ++k) {
        if (vector[k] == '<')
            vector[k] = '>';
        else if (vector[k] == '>')
            vector[k] = '<';
    }
}

bool DiastereotopicSimVector(const std::string& vector)
{
    const size_t slash = vector.find('/');
    return vector.substr(0, slash).find('d') != std::string::npos;
}

// Vectors and corrections.

void SimilarityVectors(NMRMolType* molecule, ExchangeType* exchange)
{
    const bool proton = Resources().currentSettings == 1;
    int hydrogens = 0;
    for (int e = 0; e < exchange->nAtoms(); ++e) {
        if (exchange->a[e]->s == "H") {
            ++hydrogens;
            continue;
        }
        const int k = e - hydrogens;
        if (k < 0 || k >= molecule->nAtoms())
            continue;
        const NMRAtomType& atom = *molecule->atoms[k];
        std::string start;
        if (proton) {
            start = ElementSymbol(molecule, exchange, k) + "/";
            if (atom.hCount == 2 && atom.bondClass < 200 && atom.chair == 0 && StereocenterFound(molecule, k) > 0)
                start = "d" + start;
            if (atom.chair != 0 && atom.hCount > 0)
                start = (atom.proton && atom.proton->kind == 7 ? "eq" : "ax") + start;
        }
        // The parts are put in front one after the other, so the finished start code reads ring
        // size, substructure number, mark and symbol, as in 61axC/.
        start = NumToStr(SubstructureNumber(molecule, k)) + start;
        start = NumToStr(atom.minRing) + start;
        SimVector vector(5);
        vector.setStartCode(start);
        vector.root->createAllNeighbors(molecule, exchange, k, -1, -1);
        vector.createVector(exchange->a[e]->simVector);
    }
}

// Asks the enabled 1H tables and takes the value matched at the higher level; on a tie the user's
// value wins. With the system at level 4 and the user at 3, the system value is returned with
// level 4.
int GetCorrectionTerms(const std::string& vector, bool strict, double& correction, double& correction2)
{
    auto& resources = Resources();
    int f = 0, c = 0, cases = 0;
    double system = 5000.0, system2 = 5000.0, user = 5000.0, user2 = 5000.0;
    if (resources.useSystemData && resources.simSystem1H)
        f = resources.simSystem1H->GetSimCorrectionTerms(vector, strict, true, system, system2, cases);
    if (resources.useUserData && resources.simUser1H)
        c = resources.simUser1H->GetSimCorrectionTerms(vector, strict, true, user, user2, cases);
    correction = c < f ? system : user;
    correction2 = c < f ? system2 : user2;
    return std::max(f, c);
}

void AddSimilarityCorr(NMRMolType* molecule, int atom, int value, int which)
{
    IncLineType line;
    line.values = {value};
    SimilarityAdd(molecule, atom, &line, which);
}

void SimilarityCorrections(NMRMolType* molecule, ExchangeType* exchange)
{
    AssignPredictionQuality(molecule, exchange);
    if (!molecule || molecule->atoms.empty())
        return;
    // If all atoms share one substructure as first assignment, the molecule gets no similarity
    // corrections.
    const int first = molecule->atoms[0]->firstAssignment;
    if (first != 0 && std::all_of(molecule->atoms.begin(), molecule->atoms.end(), [first](const auto& a) {
            return a->firstAssignment == first;
        }))
        return;
    auto& resources = Resources();
    if (resources.currentSettings == 1) {
        int hydrogens = 0;
        for (int j = 0; j < exchange->nAtoms(); ++j) {
            AtomExchangeType& atom = *exchange->a[j];
            if (atom.atomicNumber == 1) {
                ++hydrogens;
                continue;
            }
            const int k = j - hydrogens;
            if (k < 0 || k >= molecule->nAtoms() || atom.simVector.empty() || molecule->atoms[k]->hCount == 0)
                continue;
            // For elements other than carbon, only the column of the chosen solvent is accepted.
            const bool strict = atom.atomicNumber != 6;
            double x = 5000.0, x2 = 5000.0;
            atom.simLevel = GetCorrectionTerms(atom.simVector, strict, x, x2);
            // A match at level 1 counts only if the quality is at least 2.
            if (atom.simLevel == 1 && atom.quality < 2)
                x = 5000.0;
            // The mean of the two values is applied and half their distance is kept: 0.30 and 0.10
            // give a diaDelta of 0.10 and a correction of 0.20, added as 20.
            if (DiastereotopicSimVector(atom.simVector) && x != 5000.0 && x2 != 5000.0) {
                atom.diaDelta = std::fabs(x - x2) / 2;
                x = (x + x2) / 2;
            }
            if (x != 5000.0)
                AddSimilarityCorr(molecule, k, RoundHalfAway(x * 100), 0);
            const ProtonType* record = molecule->atoms[k]->proton;
            // A following record for the same atom is the second proton of the CH2 group, which is
            // looked up with the reversed vector.
            if (molecule->atoms[k]->hCount == 2 && record && record->nextProton &&
                record->nextProton->atom == record->atom) {
                x = x2 = 5000.0;
                std::string reverse = atom.simVector;
                CreateReverseSimVector(reverse);
                const int level = GetCorrectionTerms(reverse, strict, x, x2);
                if (level != atom.simLevel)
                    std::cout << "sim level differ for stereo protons, atom_id=" << atom.id << "\n";
                if (!(level == 1 && atom.quality < 2) && x != 5000.0)
                    AddSimilarityCorr(molecule, k, RoundHalfAway(x * 100), 1);
            }
        }
        return;
    }
    // For the other nucleus only the system table is consulted, and only for carbon atoms.
    if (!resources.useSystemData || !resources.simSystem13C)
        return;
    int hydrogens = 0;
    for (int j = 0; j < exchange->nAtoms(); ++j) {
        AtomExchangeType& atom = *exchange->a[j];
        if (atom.atomicNumber == 1) {
            ++hydrogens;
            continue;
        }
        const int k = j - hydrogens;
        if (k < 0 || k >= molecule->nAtoms() || atom.simVector.empty() || atom.atomicNumber != 6)
            continue;
        double x = 5000.0, x2 = 5000.0;
        int cases = 0;
        atom.simLevel = resources.simSystem13C->GetSimCorrectionTerms(atom.simVector, false, false, x, x2, cases);
        // These corrections are added in tenths, those for 1H in hundredths.
        if ((atom.simLevel != 1 || atom.quality > 1) && x != 5000.0)
            AddSimilarityCorr(molecule, k, RoundHalfAway(x * 10), 0);
    }
}

// Protocol entries.

XNameType& NewXName(int assignment, const IncLineType* line, int count)
{
    // The id is the entry's place in the list, and increments store it, so entries must not be
    // reordered or removed from the middle.
    auto& list = Resources().xNameList;
    XNameType entry;
    entry.id = static_cast<int>(list.size());
    entry.text = (std::to_string(count) + " " + (line ? line->name : std::string())).substr(0, 79);
    entry.assignment = assignment;
    list.push_back(entry);
    return list.back();
}

void SimilarityAdd(NMRMolType* molecule, int atom, const IncLineType* line, int which)
{
    if (atom < 0 || atom >= molecule->nAtoms())
        return;
    ProtonType* p = molecule->atoms[atom]->proton;
    if (p && which > 0)
        p = p->nextProton;
    if (!p)
        return;
    // The entry is made before the value is checked, so a line without a usable value leaves an
    // entry but no increment.
    XNameType& entry = NewXName(molecule->atoms[atom]->plainAssignment, line, 1);
    entry.text = "general corrections";
    const int v = line && !line->values.empty() ? line->values[0] : 5000;
    if (v >= 5000)
        return;
    // An estimate of 5000 is still unset, so the correction replaces it; otherwise it is added, as
    // 730 and 20 give 750.
    p->estimate = p->estimate < 5000 ? p->estimate + v : v;
    // Slot 0 holds the substructure, and a later slot is free while its entryId is -1.
    for (int k = 1; k < 15; ++k)
        if (p->increments[k].entryId == -1) {
            p->increments[k] = {entry.id, v};
            return;
        }
    // With all slots taken the estimate still includes v, while slot 14 now refers to this notice
    // and keeps its earlier value.
    entry.text = "substituent list has been cut here";
    p->increments[14].entryId = entry.id;
}
