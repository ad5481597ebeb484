#include "AtomProperties.h"

#include "ZVAtom.h"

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
