#include "AtomProperties.h"

#include "ZVAtom.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace {

// The stored bytes are compared unsigned: a negative value is out of range too.
template <class T>
void Limit(T& value, unsigned maximum, T fallback)
{
    if (static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value)) > maximum)
        value = fallback;
}

constexpr std::int8_t kMostSites = 9;

void IncrementSites(ZVAtom* atom, std::int32_t kind)
{
    if (atom == nullptr || atom->GetAtomType() == kAtomExternalConnection)
        return;
    atom->Invalidate();
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    if (query.substituentKind == kind) {
        query.substituentCount = static_cast<std::int8_t>(std::min<int>(query.substituentCount + 1, kMostSites));
    } else {
        query.substituentKind = kind;
        query.substituentCount = 1;
    }
    atom->ChemistryChanged();
    atom->Validate();
}

void DecrementSites(ZVAtom* atom, std::int32_t kind)
{
    if (atom == nullptr || atom->GetAtomType() == kAtomExternalConnection)
        return;
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    if (query.substituentKind != kind)
        return;
    atom->Invalidate();
    if (--query.substituentCount < 0) {
        query.substituentKind = 0;
        query.substituentCount = 0;
    }
    atom->ChemistryChanged();
    atom->Validate();
}

}  // namespace

void IncrementFreeSiteCount(ZVAtom* atom) { IncrementSites(atom, 1); }
void DecrementFreeSiteCount(ZVAtom* atom) { DecrementSites(atom, 1); }
void IncrementUptoSiteCount(ZVAtom* atom) { IncrementSites(atom, 2); }
void DecrementUptoSiteCount(ZVAtom* atom) { DecrementSites(atom, 2); }
void IncrementExactSiteCount(ZVAtom* atom) { IncrementSites(atom, 3); }
void DecrementExactSiteCount(ZVAtom* atom) { DecrementSites(atom, 3); }

void CheckAtomProperties(ZVAtom& atom)
{
    ZVAtom::QueryFields& query = atom.QueryFieldsForEdit();
    Limit<std::int32_t>(query.substituentKind, 3, 0);
    if (query.ringBondCount < -1 || query.ringBondCount > 4)
        query.ringBondCount = -1;
    Limit<std::int8_t>(query.unsaturation, 2, 0);
    Limit<std::int8_t>(query.reactionChange, 1, 0);
    Limit<std::int8_t>(query.reactionStereo, 2, 0);
    Limit<std::int8_t>(query.translation, 3, 0);
    Limit<std::int8_t>(query.isotopicAbundance, 5, 0);
    Limit<std::int8_t>(query.abnormalValence, 1, 0);
}
