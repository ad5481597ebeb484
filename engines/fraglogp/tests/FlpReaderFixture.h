#pragma once
// Reading a structure into the molecule work area up to the Kekule step, without the ring and
// aromaticity perception that smilin_ runs afterwards.

#include "FlpErrors.h"
#include "FlpMolecule.h"
#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp::test {

// Parses the text; 0 when the parse fails.
inline int Parse(std::string_view text)
{
    error0_();
    return ismile_(text);
}

// Parses, then valences, hydrogens and bond orders; the border_ result, 0 also when the parse
// fails.
inline int ReadKekule(std::string_view text)
{
    if (Parse(text) == 0)
        return 0;
    rmbord_();
    int ok = 0;
    border_(ok);
    return ok;
}

// Bond code from a to b, -1 when they are not bonded.
inline int Code(int a, int b)
{
    const int k = konect_(a, b);
    return k == 0 ? -1 : bond(a, k);
}

// Every bond present on both atoms with the same code.
inline bool Symmetric()
{
    for (int a = 1; a <= natoms; ++a)
        for (int k = 1; k <= ncon(a); ++k) {
            const int b = con(a, k);
            if (b < 1 || b > natoms || Code(b, a) != bond(a, k))
                return false;
        }
    return true;
}

inline std::string Symbol(int atom) { return ssblk1.atsym.get(atom); }

}  // namespace flp::test
