// Names of fused parents with retained names: "naphthalene", "1H-indole", "1-benzofuran".

#include "sn_namedObject.h"

#include "sn_exception.h"
#include "sn_parentHydrideFusedRing.h"

#include <cctype>

std::string SNNamedObject::GetFusedRingStem(std::string& front)
{
    const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&GetParentBaseChain());
    // Partly hydrogenated systems take hydro prefixes, which are not written here.
    if (!fused || fused->GetRetainedName().empty() || !fused->IsMancude() || fused->IsRingAssembly())
        ThrowSNException("This structure cannot be named yet; too complex");
    std::string stem = fused->GetRetainedName();
    // Locants that belong to the name itself ("1,3-benzoxazole") stand in front, where
    // alphabetization skips them.
    size_t letter = 0;
    while (letter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[letter])))
        ++letter;
    front = stem.substr(0, letter);
    stem.erase(0, letter);
    if (const int hydrogen = GetIndicatedHydrogenAtom(); hydrogen >= 0)
        front = GetAtomLocant(hydrogen).Get() + "<i>H</i>-" + front;
    return stem;
}
