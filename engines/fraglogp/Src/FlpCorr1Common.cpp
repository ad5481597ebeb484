/*
 * Caches numeric constants by name and supplies the text, atom, ring and fragment lookups shared
 * by the corrections. LoadConstants has to run before Constant for a given name, since Constant
 * only searches the map and yields 0 for a name that is absent. Both trim the name, so padded and
 * plain spellings meet at the same key. The typed fragment lookups all go through Find, which
 * queries the database and returns the whole item.
 */
#include "FlpCorr1Common.h"

#include "FlpText.h"

#include <cstdio>

namespace flp::corr1 {

void LoadConstants(std::initializer_list<std::string_view> ids)
{
    for (std::string_view id : ids) {
        const std::string key(Trimmed(id));
        if (corr1Constants.find(key) == corr1Constants.end())
            corr1Constants[key] = FindConstant(key);
    }
}

float Constant(std::string_view id)
{
    const auto it = corr1Constants.find(Trimmed(id));
    return it == corr1Constants.end() ? 0.0F : it->second;
}

std::string Count(int n, int w)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", w, n);
    std::string s(buf);
    // A number too wide for its field becomes asterisks, so 1234 in width 3 gives three of them
    // and columns stay aligned.
    return static_cast<int>(s.size()) > w ? std::string(static_cast<size_t>(w), '*') : s;
}

std::string Squeezed(std::string_view text)
{
    std::string out(text.size(), ' ');
    squeez_(' ', 1, text, out);
    return out;
}

std::string WithFragments(std::string_view text, const int* list, int count, size_t width)
{
    std::string out = Fixed(text, width);
    if (count > 0)
        app_single__(out, list, count);
    return out;
}

bool InFragment(int atom) { return fmap(atom) >= 1; }

bool IsHalogen(int element) { return element == 9 || element == 17 || element == 35 || element == 53; }

bool SymbolIs(int atom, std::string_view symbol) { return Trimmed(ssblk1.atsym(atom)) == symbol; }

// Searches only the rings listed for a. An atom outside every ring therefore shares none, even
// with itself.
bool ShareRing(int a, int b)
{
    for (int k = 1; k <= cmap(a) && k <= kMaxRings; ++k) {
        const int r = cymemb(a, k);
        if (r < 1 || r > rrblok.nrings)
            continue;
        for (int m = 1; m <= cylen(r) && m <= kMaxRingSize; ++m)
            if (cycle(r, m) == b)
                return true;
    }
    return false;
}

namespace {
struct Item {
    std::string name = std::string(80, ' ');
    std::string env = std::string(15, ' ');
    std::string cval = std::string(80, ' ');
    int ori = 0;
    int ival = 0;
    float rval = 0.0F;
};

Item Find(std::string_view tag, int f, int ori, bool withEnv, int subst)
{
    Item it;
    it.name = gsmile.get(f);
    if (withEnv)
        it.env = fenvir.get(f);
    it.ori = ori;
    corr1Fragdb("FIND", tag, it.name, it.env, it.ori, it.ival, it.rval, it.cval, subst);
    return it;
}
}  // namespace

float FindReal(std::string_view tag, int f, int ori) { return Find(tag, f, ori, false, 0).rval; }

int FindInt(std::string_view tag, int f, int subst) { return Find(tag, f, 0, true, subst).ival; }

char FindFlag(std::string_view tag, int f)
{
    const Item it = Find(tag, f, 0, false, 0);
    return it.cval.empty() ? ' ' : it.cval[0];
}

}  // namespace flp::corr1
