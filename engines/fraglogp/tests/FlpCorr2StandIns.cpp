// A stand-in for the ring-position routine of the electronic correction while it is still a
// placeholder in this tree; it answers as the real one does, and compiles to nothing once the
// real routine is in.
#include "FlpText.h"
#include "FlpWork.h"

#include <string>

#if __has_include("../Src/pending_corr2.cpp") && !__has_include("FlpCorrections1.h")
namespace flp {
void faroid_(int r, int m, int& entry, int& attach, int& beyond, std::string& tag)
{
    const int len = cylen(r);
    const int cur = cycle(r, m), prev = cycle(r, m == 1 ? len : m - 1), next = cycle(r, m == len ? 1 : m + 1);
    tag = Fixed("NONE", tag.size());
    entry = attach = beyond = 0;
    if (fmap(cur) > 0) {
        tag = Fixed("FUSE", tag.size());
        entry = fmap(cur);
        attach = fatmap(cur);
        return;
    }
    if (ncon(cur) <= 2)
        return;
    for (int s = 1; s <= ncon(cur); ++s) {
        const int n = con(cur, s);
        if (n == prev || n == next)
            continue;
        if (fmap(n) > 0) {
            entry = fmap(n);
            attach = fatmap(n);
        } else {
            entry = -n;
            for (int k = 1; k <= ncon(n) && beyond == 0; ++k) {
                const int b = con(n, k);
                if (b != prev && b != next && fmap(b) > 0)
                    beyond = fmap(b);
            }
        }
        tag = Fixed(cybond(cur, s) != 0 ? "RING" : "NORM", tag.size());
    }
}
}  // namespace flp
#endif
