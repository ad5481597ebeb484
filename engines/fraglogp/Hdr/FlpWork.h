#pragma once
// Process-wide records and work arrays of the fragment logP engine.
//
// The engine keeps one molecule, one fragment database and one explanation table at a time, in
// fixed-capacity arrays whose sizes are the engine's limits. Numbering is 1-based everywhere and
// two-dimensional arrays are stored column by column, so the arrays are wrapped in small types
// whose call operator takes 1-based indices and refuses any index outside the capacity (a crafted
// structure must never write past an array).

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace flp {

// An index outside a work array's capacity: an engine call meets it only on input beyond the
// engine's limits, and the host treats it as a failed calculation.
struct FlpBoundsError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowBounds(const char* what);

// One-dimensional array of N entries, 1-based.
template <class T, int N>
struct Arr1 {
    std::array<T, N> v{};
    T& operator()(int i)
    {
        if (i < 1 || i > N)
            ThrowBounds("index");
        return v[static_cast<size_t>(i - 1)];
    }
    const T& operator()(int i) const { return const_cast<Arr1&>(*this)(i); }
    static constexpr int size() { return N; }
    void fill(const T& x) { v.fill(x); }
};

// Two-dimensional array of N1 x N2 entries, 1-based, element (i, k) at (k-1)*N1 + (i-1).
template <class T, int N1, int N2>
struct Arr2 {
    std::array<T, static_cast<size_t>(N1) * N2> v{};
    T& operator()(int i, int k)
    {
        if (i < 1 || i > N1 || k < 1 || k > N2)
            ThrowBounds("index pair");
        return v[static_cast<size_t>(k - 1) * N1 + static_cast<size_t>(i - 1)];
    }
    const T& operator()(int i, int k) const { return const_cast<Arr2&>(*this)(i, k); }
    // Element by its 1-based position in storage order.
    T& flat(int p)
    {
        if (p < 1 || p > N1 * N2)
            ThrowBounds("position");
        return v[static_cast<size_t>(p - 1)];
    }
    void fill(const T& x) { v.fill(x); }
};

// N texts of W characters each, blank-padded, 1-based; entry i is a view of its W characters.
template <int W, int N>
struct Texts {
    std::array<char, static_cast<size_t>(W) * N> c;
    Texts() { c.fill(' '); }
    std::string_view operator()(int i) const
    {
        if (i < 1 || i > N)
            ThrowBounds("text");
        return std::string_view(c.data() + static_cast<size_t>(i - 1) * W, W);
    }
    char* at(int i)
    {
        if (i < 1 || i > N)
            ThrowBounds("text");
        return c.data() + static_cast<size_t>(i - 1) * W;
    }
    std::string get(int i) const { return std::string((*this)(i)); }
    // Stores t cut or blank-padded to W characters.
    void set(int i, std::string_view t)
    {
        char* p = at(i);
        for (int k = 0; k < W; ++k)
            p[k] = k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : ' ';
    }
    void blank() { c.fill(' '); }
    static constexpr int width() { return W; }
};

// Engine limits.
inline constexpr int kMaxAtoms = 256;
inline constexpr int kMaxNeighbours = 8;
inline constexpr int kMaxRings = 32;
inline constexpr int kMaxRingSize = 64;
inline constexpr int kMaxFragments = 80;
inline constexpr int kMaxExplainLines = 120;
inline constexpr int kSmilesLength = 256;
inline constexpr int kNames = 1050;
inline constexpr int kEnvirons = 2000;
inline constexpr int kOrients = 600;
inline constexpr int kCells = 2600;
inline constexpr int kConstants = 80;
inline constexpr int kClasses = 45;
inline constexpr int kSwitches = 52;

// ---- auditc: version, database code, switches, database-change mark
struct Auditc {
    std::string version = std::string(4, ' ');
    std::string savedVersion = std::string(4, ' ');
    std::string dbCode = std::string(2, ' ');
    std::string savedDbCode = std::string(2, ' ');
    Arr1<int, kSwitches> sw;  // switch k is sw(k)
    int nswitch = 0;
    char dbmark = ' ';
};
inline Auditc auditc;
inline bool Switch(int k) { return auditc.sw(k) != 0; }

// ---- errbka / errbkc: the message queue
inline int errbka = 0;  // queued lines, 0..10
inline Texts<80, 10> errbkc;  // kind (8) + message (72)

// ---- ssblk1 / ssblk2 / rrblok: the molecule's texts and counts
struct Ssblk1 {
    std::string title = std::string(kSmilesLength, ' ');
    std::string smiles = std::string(kSmilesLength, ' ');
    std::string usmiles = std::string(kSmilesLength, ' ');
    Texts<2, kMaxAtoms> atsym;
    std::string insmi = std::string(kSmilesLength, ' ');
};
inline Ssblk1 ssblk1;
inline int natoms = 0;
inline int nparts = 0;
struct Rrblok {
    int nrings = 0;
    Arr2<int, kMaxRings, 4> marks;  // column 4 - h: ring next to a benzyl carbon with h hydrogens
};
inline Rrblok rrblok;

// ---- per-atom arrays of the molecule work area (256 entries)
inline Arr1<int, kMaxAtoms> naromsmi, ncon, atnumb, charge, chiral, hcount, pmap, vbond, atomwt, cid, aromat, hknown,
    multat, valenc, cmap, orig, zclass, zorder, uniqat;
// ---- neighbour tables (256 atoms x 8 slots)
inline Arr2<int, kMaxAtoms, kMaxNeighbours> con, bond, dbond, cybond;
// ---- rings
inline Arr1<int, kMaxRings> cylen, cyarom;
inline Arr2<int, kMaxRings, kMaxRingSize> cycle;  // (ring, position)
inline Arr2<int, kMaxAtoms, kMaxRings> cymemb;  // (atom, k): k-th ring of the atom
inline Arr2<int, kMaxRings, kMaxRings> redist;  // relation of two aromatic rings

// ---- fragments of the molecule
inline int ffblk1 = 0;  // number of polar fragments
inline Arr2<int, kMaxFragments, 15> frgmntdb;  // substitution flags per attachment
inline Arr1<int, kMaxAtoms> imap, fmap, fatmap, infmap;  // per-atom fragment maps
inline Arr1<float, kMaxAtoms> fvals;  // value of each fragment (80 used)
inline Texts<80, kMaxFragments> fsmile, gsmile;  // fragment SMILES; name text (the key)
inline Texts<15, kMaxFragments> fenvir;  // environment text of each fragment
inline Texts<2, 8> isotyp;  // isolating-carbon type letters
inline Arr2<int, kMaxAtoms, kMaxNeighbours> frgcfrg;  // neighbour across the fragment border
inline Arr1<int, kMaxFragments> flagfcf;  // zwitterion flags per fragment

// ---- explanation table
inline int nxblok = 0;
inline Texts<1, kMaxExplainLines> xtag;
inline Texts<80, kMaxExplainLines> xplain;

// ---- fragment-constant work shared with the driver
inline int nnew = 0;  // pending database record lines
inline Texts<80, 25> newrec;

// ---- the fragment database (dbcom3 and its arrays)
struct Dbcom3 {
    int nname = 0, efree = 0, ofree = 0, sfree = 0, nenv = 0, nori = 0, nstr = 0, ncnst = 0, nclass = 0;
};
inline Dbcom3 dbcom3;
inline Arr1<int, kNames> order, elist, olist, gname, englsh;
inline Arr1<float, kNames> branch;
inline Arr1<float, kEnvirons> value;
inline Arr1<int, kEnvirons> reliab, zwiter, elink;
inline Arr1<int, kOrients> ori, olink, oclass;
inline Arr1<float, kOrients> rho, sigma;
inline Arr1<int, kCells> first, slink;
inline Arr1<float, kConstants> cnstvl;
inline Arr2<float, kClasses, kClasses> ormat;
inline Texts<2, kNames> prxtyp;
inline Texts<1, kNames> ohcont, nage;
inline Texts<15, kEnvirons> env;
inline Texts<20, kCells> stpool;
inline Texts<10, kConstants> cnstid;

}  // namespace flp
