#pragma once
// The retained ring-acyl stems the reader knows, in one list: the stem of a ring (or of toluene
// and anisole) whose acid's ending takes a new carbon on the ring, as the acid itself does
// ("2-furoyl", "1-naphthoic acid", "p-toluoyl", "p-anisoyl chloride", "2-thienoyl").

#include "nomTokenTypes.h"

#include <string_view>

// Where else a stem stands: anywhere ("naphthalene", "toluene"); before an acid's ending or "yl"
// unless it begins a word after a space ("2-furyl"; in "furazan" it is no furan); or before an
// acid's ending only ("anisyl" is the methoxybenzyl group).
enum class nomRingAcylStemUse { kAnywhere, kBeforeAcidOrYl, kBeforeAcidOnly };

struct nomRingAcylStem {
    std::string_view stem;
    // The lexicon's type of the stem's token. The toluene step writes its o, m or p into the
    // stem's name ("p-tolu").
    nomTokenType tokenType;
    nomRingAcylStemUse use;
};

inline constexpr nomRingAcylStem kRingAcylStems[] = {
    {"naphth", kTypeRoot, nomRingAcylStemUse::kAnywhere},
    {"fur", kTypeRoot, nomRingAcylStemUse::kBeforeAcidOrYl},
    {"thien", kTypeRoot, nomRingAcylStemUse::kBeforeAcidOrYl},
    {"tolu", kTypeToluene, nomRingAcylStemUse::kAnywhere},
    {"anis", kTypeToluene, nomRingAcylStemUse::kBeforeAcidOnly},
};

// The entry whose stem a token's name is, a stem of the toluene kind also after the locant the
// toluene step wrote ("p-tolu"); null for any other name.
inline const nomRingAcylStem* nomFindRingAcylStem(std::string_view name)
{
    for (const nomRingAcylStem& entry : kRingAcylStems) {
        const std::string_view stem = entry.stem;
        if (name == stem ||
            (entry.tokenType == kTypeToluene && name.size() > stem.size() + 1 && name.ends_with(stem) &&
             name[name.size() - stem.size() - 1] == '-'))
            return &entry;
    }
    return nullptr;
}
