// Atom classes of the bond-contribution Henry's-law method: the atom type names the element,
// and the group predicates refine carbon, nitrogen, oxygen and sulphur.

#include "Basefunc.h"

namespace PropertyEngine {

void CBaseFunc::Assign_code_of_atom(int16_t atom, std::string& code) const
{
    code = "XXX";
    if (atom < 1 || atom > NumberOfAtoms)
        return;
    // Each test that holds replaces the code chosen before it, so the last one decides.
    auto refine = [&](bool holds, char const* refined) {
        if (holds)
            code = refined;
    };
    switch (Atom(atom).AtomType) {
    case 1:
    case 40:
        code = "C  ";
        break;
    case 4:
        code = "H  ";
        break;
    case 5:
    case 6:
        code = "C  ";
        refine(Atom_is_aromatic(atom), "CAR");
        refine(Carbon_is_olefinic(atom), "COL");
        refine(Carbon_is_in_carbonyl(atom), "CO ");
        refine(Carbon_is_in_cyano(atom), "CN ");
        break;
    case 7:
        code = "CTR";
        refine(Carbon_in_nitril(atom), "CN ");
        break;
    case 3:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        code = "N  ";
        refine(Atom_is_aromatic(atom), "NAR");
        refine(Nitrogen_is_in_nitro(atom), "NO2");
        refine(Nitrogen_is_in_nitroso(atom), "NIT");
        break;
    case 2:
    case 8:
        code = "O  ";
        refine(Atom_is_aromatic(atom), "OAR");
        refine(Oxygen_is_in_hydroxy(atom), "OH ");
        break;
    case 19:
    case 20:
    case 21:
    case 22:
        code = "S  ";
        refine(Atom_is_aromatic(atom), "SAR");
        break;
    case 16:
    case 17:
    case 18:
    case 43:
        code = "P  ";
        break;
    case 23:
        code = "F  ";
        break;
    case 24:
        code = "Cl ";
        break;
    case 25:
        code = "Br ";
        break;
    case 26:
        code = "I  ";
        break;
    default:
        break;
    }
}

}  // namespace PropertyEngine
