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

}  // namespace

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

int GetFreeSubstituents(int kind, int count, int used)
{
    int free = 0;
    if (kind == 2 || kind == 3)
        free = count - used;
    else if (kind == 1)
        free = count;
    return free < 0 ? 0 : free;
}

namespace {

// The counts the atom tool and the hotkeys step through stop at 9.
constexpr int kMaxSteppedCount = 9;

void Increment(ZVAtom* atom, std::int32_t kind)
{
    if (atom == nullptr || atom->GetAtomType() == kAtomExternalConnection)
        return;
    atom->Invalidate();
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    if (query.substituentKind == kind)
        query.substituentCount = static_cast<std::int8_t>(query.substituentCount + 1);
    else {
        query.substituentKind = kind;
        query.substituentCount = 1;
    }
    if (query.substituentCount > kMaxSteppedCount)
        query.substituentCount = kMaxSteppedCount;
    atom->ChemistryChanged();
    atom->Validate();
}

void Decrement(ZVAtom* atom, std::int32_t kind)
{
    if (atom == nullptr || atom->GetAtomType() == kAtomExternalConnection ||
        atom->GetQueryFields().substituentKind != kind)
        return;
    atom->Invalidate();
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    query.substituentCount = static_cast<std::int8_t>(query.substituentCount - 1);
    if (query.substituentCount < 0) {
        query.substituentKind = 0;
        query.substituentCount = 0;
    }
    atom->ChemistryChanged();
    atom->Validate();
}

}  // namespace

void IncrementFreeSiteCount(ZVAtom* atom) { Increment(atom, 1); }
void IncrementUptoSiteCount(ZVAtom* atom) { Increment(atom, 2); }
void IncrementExactSiteCount(ZVAtom* atom) { Increment(atom, 3); }
void DecrementFreeSiteCount(ZVAtom* atom) { Decrement(atom, 1); }
void DecrementUptoSiteCount(ZVAtom* atom) { Decrement(atom, 2); }
void DecrementExactSiteCount(ZVAtom* atom) { Decrement(atom, 3); }
