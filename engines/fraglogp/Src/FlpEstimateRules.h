#pragma once
// What the estimator's rule passes share: environment lists as values, pattern tests, marks and
// the small atom predicates the rules are written in.

#include "FlpEstimate.h"
#include "FlpWork.h"

#include <array>
#include <string>
#include <string_view>

namespace flp::fcrules {

// One environment list with its neighbour table (at most 4 entries of 3 columns).
struct Env {
    int n = 0, m = 0;
    std::string list;
    std::array<int, 12> table{};
    std::string_view entry(int b) const
    {
        return b >= 1 && b <= n ? std::string_view(list).substr(static_cast<size_t>(b - 1) * kEnvWidth, kEnvWidth)
                                : std::string_view();
    }
    int nb(int b) const { return b >= 1 && b <= n ? table[static_cast<size_t>(b - 1)] : 0; }
    int nb2(int b) const { return m >= 2 && b >= 1 && b <= n ? table[static_cast<size_t>(n + b - 1)] : 0; }
};

// envl is the plain list (env is the database's environment texts).
Env envl(int atom, int n, int m);
Env envs(int atom, int n, int m);
Env envv(int atom, int n, int m);
Env envvs(int atom, int n, int m);

inline bool has(const Env& e, std::string_view pattern, int& b) { return fc_has__(pattern, e.list, e.n, b) != 0; }
inline bool has(const Env& e, std::string_view pattern)
{
    int b = 0;
    return has(e, pattern, b);
}

// Symbol of an atom against a symbol of one or two characters.
inline bool sym(int x, std::string_view s)
{
    const std::string_view a = ssblk1.atsym(x);
    return a[0] == s[0] && a[1] == (s.size() > 1 ? s[1] : ' ');
}
inline int H(int x) { return hcount(x); }
inline bool inRing(int x) { return cmap(x) >= 1; }
// Two atoms lie in one ring of the ring list.
bool shareRing(int a, int b);

inline bool seen(int x) { return x >= 1 && x <= kMaxAtoms && fragcalc.seen(x) != 0; }
inline void mark(int x)
{
    if (x >= 1 && x <= kMaxAtoms)
        fragcalc.seen(x) = 1;
}
inline void unmark(int x)
{
    if (x >= 1 && x <= kMaxAtoms)
        fragcalc.seen(x) = 0;
}

// A pass's own per-atom marks or counters; atom numbers outside 1..256 (an empty table slot)
// read 0 and are not stored.
struct AtomInts {
    std::array<int, kMaxAtoms> v{};
    int get(int x) const { return x >= 1 && x <= kMaxAtoms ? v[static_cast<size_t>(x - 1)] : 0; }
    void set(int x, int value = 1)
    {
        if (x >= 1 && x <= kMaxAtoms)
            v[static_cast<size_t>(x - 1)] = value;
    }
    void add(int x) { set(x, get(x) + 1); }
};

// Fragment being estimated, and the tally into it.
inline int curFrag = 0;
inline void T(int term, int count, std::string_view rule, std::string_view comment)
{
    fc_tally__(term, count, curFrag, rule, comment);
}

}  // namespace flp::fcrules
