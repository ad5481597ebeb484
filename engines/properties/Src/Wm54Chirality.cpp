// R/S descriptors and SMILES chirality marks of tetrahedral centres: the neighbours are ranked
// by the codes of growing spheres, and the sense is the sign of a triple product.

#include "Basefunc.h"
#include "Wm54StereoRanking.h"

#include <array>
#include <cmath>

namespace PropertyEngine {

namespace {

// Plain value type without a constructor, so the brace lists used here set x, y and z in that
// order.
struct Vec {
    double x, y, z;
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

Vec P(CBaseFunc const& m, int16_t a)
{
    AtomRecord const& r = m.Atom(a);
    return {r.X, r.Y, r.Z};
}
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Mean(Vec a, Vec b, Vec c) { return {(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0}; }

// 3 for a positive normalised triple product, 2 for a negative one, `undecided` otherwise.
int16_t SenseOf(Vec n, Vec v, int16_t flat, int16_t undecided)
{
    // The guard looks at the two lengths, not at the angle. It catches neighbours lying on one
    // line, whose normal vanishes, and a reference vector of almost no length, and it keeps the
    // division below away from zero.
    double const norm = Length(n) * Length(v);
    if (norm <= 0.01)
        return flat;
    double const s = Dot(n, v) / norm;
    if (s > 0)
        return 3;
    if (s < 0)
        return 2;
    return undecided;
}

using NeighbourOrder = std::array<int16_t, kMaxNeighbours + 1>;

// Neighbours of c from lowest (o[1]) to highest priority; false when two cannot be told apart.
bool RankNeighbours(CBaseFunc& m, int16_t k, int16_t c, int16_t flag, NeighbourOrder& o)
{
    AtomRecord const& centre = m.Atom(c);
    int const n = centre.NeighbourCount;
    // Each slot's wins equal the number of neighbours ranked below it. With four neighbours the
    // top one wins 3 times and goes to o[4], the lowest wins 0 times and goes to o[1].
    std::array<int, kMaxNeighbours + 1> beats{};
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            int16_t const w = stereo::Compare(m, k, c, static_cast<int16_t>(i), static_cast<int16_t>(j), flag, false);
            if (w == 0)
                return false;
            ++beats[static_cast<size_t>(w == 1 ? i : j)];
        }
    o.fill(0);
    // Three neighbours that beat each other in a circle win once each, so all of them write o[2]
    // while o[1] and o[3] stay 0.
    for (int i = 1; i <= n; ++i)
        o[static_cast<size_t>(1 + beats[static_cast<size_t>(i)])] = centre.Neighbours[static_cast<size_t>(i)];
    // Pairwise wins that do not form one order leave a place empty: no ranking then.
    for (int i = 1; i <= n; ++i)
        if (o[static_cast<size_t>(i)] == 0)
            return false;
    return true;
}

int16_t SenseFromRanks(CBaseFunc const& m, int16_t c, int n, NeighbourOrder const& o, int16_t undecided)
{
    // The normal of the triangle o[2], o[3], o[4] is tested against the direction from the centre
    // to the lowest neighbour. With o[1] at (0, 0, 1) and the others at (1, -0.5, -0.1), (-1,
    // -0.5, -0.1) and (0, 1, -0.1) around an origin centre, the normal is (0, 0, -3) and the
    // answer is 2; exchanging two neighbours gives 3.
    if (n == 4) {
        Vec const p2 = P(m, o[2]);
        return SenseOf(Cross(P(m, o[3]) - p2, P(m, o[4]) - p2), P(m, o[1]) - P(m, c), 0, undecided);
    }
    if (n == 3) {
        Vec const p1 = P(m, o[1]);
        // The direction from the mean of the three neighbours to the centre stands in for the
        // absent fourth one, which thereby counts as the lowest in rank.
        Vec const g = Mean(p1, P(m, o[2]), P(m, o[3]));
        return SenseOf(Cross(P(m, o[2]) - p1, P(m, o[3]) - p1), P(m, c) - g, 0, undecided);
    }
    return undecided;
}

}  // namespace

namespace stereo {

// Level 0 is the substituent itself; from level 1 the spheres grow from it with `anchor` kept
// marked. Answers 1 when slot i wins, 2 when slot j wins, 0 when the two cannot be told apart.
int16_t Compare(CBaseFunc& m, int16_t k, int16_t anchor, int16_t i, int16_t j, int16_t flag, bool plainBond)
{
    // Works in the shared code tables and in the Mark fields of molecule k, so a caller must not
    // keep marks of its own across this call.
    AtomRecord const& centre = m.Atom(anchor);
    int16_t const bi = centre.Neighbours[static_cast<size_t>(i)];
    int16_t const bj = centre.Neighbours[static_cast<size_t>(j)];
    auto levelZero = [&](Basefunc::SphereCodeTable& t, int16_t b, int16_t bond) {
        for (auto& row : t)
            row[1] = 0;
        t[1].fill(0);
        AtomRecord const& r = m.Atom(b);
        // A double bond sets columns 2 and 3, a single bond only column 2. With plainBond both
        // kinds look single, so the bond order cannot decide the contest.
        t[1][1] = r.Element;
        if (plainBond || bond == 1 || bond == 2)
            t[1][2] = 10;
        if (!plainBond && bond == 2)
            t[1][3] = 10;
        // With flag 1 a descriptor already stored on the substituent enters its code, which gives
        // two otherwise equal substituents something to differ in.
        if (flag == 1) {
            if (r.Chirality == 2 || r.Chirality == 3)
                t[1][22] = r.Chirality;
            else if (r.Chirality == 6 || r.Chirality == 7)
                t[1][23] = r.Chirality;
        }
    };
    auto sphere = [&](Basefunc::SphereCodeTable& t, int16_t b, int16_t level) {
        // Marks left by the previous sphere would distort this one, so every sphere starts with
        // the anchor alone marked.
        for (int16_t a = m.FirstAtom(k); a <= m.LastAtom(k); ++a)
            m.Atom(a).Mark = 0;
        m.Atom(anchor).Mark = 1;
        int16_t count = 0;
        m.Chirality_indication_of_atoms(level, b, t, count, flag);
    };
    // A caller that forgot the work arrays gets them rather than a null table.
    if (!Basefunc::Code_complet_j || !Basefunc::Code_complet_k)
        Basefunc::New_array_for_cycle();
    Basefunc::SphereCodeTable& tj = *Basefunc::Code_complet_j;
    Basefunc::SphereCodeTable& tk = *Basefunc::Code_complet_k;
    for (int16_t level = 0;; ++level) {
        if (level == 0) {
            levelZero(tj, bi, centre.BondOrders[static_cast<size_t>(i)]);
            levelZero(tk, bj, centre.BondOrders[static_cast<size_t>(j)]);
        } else {
            sphere(tj, bi, level);
            sphere(tk, bj, level);
        }
        // Two empty first rows mean that both substituents are used up without a difference. If
        // only one is empty, the comparison still runs.
        if (tj[1][1] == 0 && tk[1][1] == 0)
            return 0;
        int16_t const w = Basefunc::Codecomparison(tj, tk);
        if (w != 0)
            return w;
    }
}

}  // namespace stereo

// Answers 2 or 3 for a decided sense, 1 when neighbours tie or their number is not 3 or 4, and 0
// when the geometry is too flat to judge.
int16_t CBaseFunc::Chirality_assignment_rs(int16_t m, int16_t c, int16_t flag)
{
    int const n = Atom(c).NeighbourCount;
    NeighbourOrder o{};
    if (!RankNeighbours(*this, m, c, flag, o))
        return 1;
    return SenseFromRanks(*this, c, n, o, 1);
}

// Ranks as Chirality_assignment_rs does, but reports an undecided centre as 0 instead of 1.
int16_t CBaseFunc::Chirality_assignment_rs_for_smiles(int16_t m, int16_t c, int16_t flag)
{
    Basefunc::New_array_for_cycle();
    int const n = Atom(c).NeighbourCount;
    NeighbourOrder o{};
    if (!RankNeighbours(*this, m, c, flag, o))
        return 0;  // the work arrays stay for the next call
    int16_t const result = SenseFromRanks(*this, c, n, o, 0);
    Basefunc::Dispose_array_for_cycle();
    return result;
}

int16_t CBaseFunc::Tetrahedral_chirality_for_smiles(int16_t m, int16_t prev, int16_t c, int16_t /*flag*/)
{
    Basefunc::New_array_for_cycle();
    AtomRecord const& centre = Atom(c);
    int const n = centre.NeighbourCount;
    // The comparisons serve only to rule out equal substituents; who wins is not used, because the
    // mark follows the listed neighbour order and not the priorities.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (stereo::Compare(*this, m, c, static_cast<int16_t>(i), static_cast<int16_t>(j), 1, false) == 0)
                return 0;
    NeighbourOrder o{};
    for (int i = 1; i <= n; ++i)
        o[static_cast<size_t>(i)] = centre.Neighbours[static_cast<size_t>(i)];
    if (n == 3 || n == 4) {
        int k = 0;
        for (int i = 1; i <= n; ++i)
            if (o[static_cast<size_t>(i)] == prev && prev != 0)
                k = i;
        // Moves prev to the front and keeps the order of the rest: 5, 7, 9, 12 with prev 9 becomes
        // 9, 5, 7, 12. Without a prev among the neighbours the listed order stands.
        if (k > 1) {
            for (int i = k; i > 1; --i)
                o[static_cast<size_t>(i)] = o[static_cast<size_t>(i - 1)];
            o[1] = prev;
        }
    }
    int16_t result = 0;
    if (n == 4) {
        Vec const p2 = P(*this, o[2]);
        result = SenseOf(Cross(P(*this, o[3]) - p2, P(*this, o[4]) - p2), P(*this, o[1]) - P(*this, c), 0, 0);
    } else if (n == 3) {
        Vec const g = Mean(P(*this, o[1]), P(*this, o[2]), P(*this, o[3]));
        // The reference vector runs from the centre to the first neighbour, so the same order of
        // three gives the opposite sign to SenseFromRanks. The two formulas are not
        // interchangeable.
        result = SenseOf(Cross(P(*this, o[2]) - g, P(*this, o[3]) - g), P(*this, o[1]) - P(*this, c), 0, 0);
    }
    Basefunc::Dispose_array_for_cycle();
    return result;
}

// Overwrites the coordinates of each marked centre and its neighbours with a model geometry, so
// real coordinates do not survive this call.
void CBaseFunc::Transformation_from_smiles_to_rs(int16_t m)
{
    auto place = [&](int16_t a, double x, double y, double z) {
        AtomRecord& r = Atom(a);
        r.X = x;
        r.Y = y;
        r.Z = z;
    };
    // The three points lie 0.1 below the centre. With three placed neighbours the normal has
    // length 3 and the centre is 0.1 from their mean, so the norm is 0.3 and passes the 0.01 limit
    // in SenseOf.
    constexpr Vec A{1, -0.5, -0.1}, B{-1, -0.5, -0.1}, C{0, 1, -0.1};
    for (int16_t c = FirstAtom(m); c <= LastAtom(m); ++c) {
        AtomRecord const& centre = Atom(c);
        int16_t const mark = centre.Chirality;
        int const n = centre.NeighbourCount;
        if ((mark != 2 && mark != 3) || (n != 3 && n != 4))
            continue;
        // The viewpoint is the highest-numbered neighbour below the centre: for centre 5 with
        // neighbours 2, 4, 6 and 7 it is 4.
        int16_t prev = 0;
        for (int i = 1; i <= n; ++i) {
            int16_t const b = centre.Neighbours[static_cast<size_t>(i)];
            if (b < c && b > prev)
                prev = b;
        }
        // Four neighbours need one of them as viewpoint, which also keeps the others within three
        // slots. With three neighbours prev stays 0 and the implicit hydrogen is the viewpoint.
        if (prev == 0 && n == 4)
            prev = centre.Neighbours[1];
        std::array<int16_t, 4> others{};
        int count = 0;
        for (int i = 1; i <= n; ++i) {
            int16_t const b = centre.Neighbours[static_cast<size_t>(i)];
            if (b != prev)
                others[static_cast<size_t>(++count)] = b;
        }
        place(c, 0, 0, 0);
        if (prev != 0)
            place(prev, 0, 0, 1);
        // Seen from the preceding atom (or the implicit hydrogen) the others run clockwise for
        // "@@" and anticlockwise for "@".
        std::array<Vec, 4> at{};
        if (count == 3 || prev == 0) {
            at[1] = mark == 2 ? A : B;
            at[2] = mark == 2 ? B : A;
            at[3] = C;
        } else {
            // Here the implicit hydrogen comes first after prev, so its point, A for mark 2 and B
            // for mark 3, is left empty and the two real neighbours take the next ones.
            at[1] = mark == 2 ? B : A;
            at[2] = C;
        }
        for (int i = 1; i <= count; ++i)
            place(others[static_cast<size_t>(i)], at[static_cast<size_t>(i)].x, at[static_cast<size_t>(i)].y,
                  at[static_cast<size_t>(i)].z);
        int16_t const result = Chirality_assignment_rs_for_smiles(m, c, 0);
        for (int i = 1; i <= n - 1 && i <= count; ++i)
            place(others[static_cast<size_t>(i)], 0, 0, 0);
        // The R/S result replaces the SMILES mark in the same field, so a second run would take
        // descriptors for marks.
        Atom(c).Chirality = result;
    }
}

}  // namespace PropertyEngine
