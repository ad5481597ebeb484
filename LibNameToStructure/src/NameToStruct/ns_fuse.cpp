// Work on the raw token list before the passes: words the parser cut into pieces are joined
// again, and a name that still holds an unknown word is refused.
#include "ChemNameException.h"
#include "nomExacts.h"
#include "nomLexicon.h"
#include "nomRingAcylStems.h"
#include "nomToken.h"

#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

#include <cctype>
#include <string>

#include "nomChars.h"

using nomchar::IsDigit;
using nomchar::IsLetter;
using nomchar::IsVowel;
using nomchar::IsVowelOrY;

namespace {

constexpr int kMaxJoinedPieces = 5;

bool IsDigitLedLocant(const LigandNode* n)
{
    return n && n->IsUnknownOrOrdinal() && !n->name.empty() && IsDigit(n->name[0]);
}

// An isotope marker between two numbers ("2-d-3") belongs to the locants, not to a word.
bool IsIsotopeBetweenNumbers(const LigandNode* c)
{
    return c->type == kTypeIsotope && IsDigitLedLocant(c->prev) && IsDigitLedLocant(c->next) &&
        c->next->delimBefore != ' ';
}

// The text ends in vowel, consonant, "e", and the word without the "e" is known.
bool DropsFinalE(const Lexicon& lexicon, const std::string& text)
{
    const size_t n = text.size();
    if (n < 4 || text[n - 1] != 'e')
        return false;
    const char consonant = text[n - 2];
    if (!IsLetter(consonant) || IsVowelOrY(consonant) || !IsVowel(text[n - 3]))
        return false;
    return lexicon.IsKey(text.substr(0, n - 1));
}

const char* const kAcceptedWords[] = {
    "tau",      "ntau",  "npi",  "nim",     "cis",     "trans",     "cis+trans",   "cisandtrans", "allcis",
    "alltrans", "ortho", "meta", "para",    "syn",     "anti",      "endo",        "exo",         "meso",
    "myo",      "rel",   "rac",  "racemic", "atactic", "isotactic", "syndiotactic"};

bool HoldsGreekWithin(const std::string& word, const char* greek, size_t maxLength)
{
    return word.find(greek) != std::string::npos && word.size() <= maxLength;
}

// A heteroatom's locant on a lettered ring position ("N4a" of "N4a-methyl...-4a-amine"): the
// element letter, the position's number and letter, and its primes.
bool IsHeteroatomOnLetteredLocant(const std::string& w)
{
    if (w.size() < 3 || w.size() > 7 || (w[0] != 'n' && w[0] != 'o' && w[0] != 's' && w[0] != 'p'))
        return false;
    size_t i = 1;
    while (i < w.size() && IsDigit(w[i]))
        ++i;
    if (i == 1 || i == w.size() || w[i] < 'a' || w[i] > 'h')
        return false;
    ++i;
    while (i < w.size() && w[i] == '\'')
        ++i;
    return i == w.size();
}

// Stereo, locant and tacticity vocabulary that the parser leaves as unknown words.
bool IsKnownVocabulary(const LigandNode* n)
{
    const std::string& w = n->name;
    if (w.size() <= 5 && w.find('\'') != std::string::npos)
        return true;
    if (w.back() == '\'' && !(n->next && n->next->name == "s" && n->next->delimBefore == 'a'))
        return true;
    if (HoldsGreekWithin(w, "alpha", 7) || HoldsGreekWithin(w, "beta", 6) || HoldsGreekWithin(w, "gamma", 7) ||
        HoldsGreekWithin(w, "delta", 7) || HoldsGreekWithin(w, "epsilon", 9) || HoldsGreekWithin(w, "zeta", 6) ||
        HoldsGreekWithin(w, "omega", 7))
        return true;
    for (const char* word : kAcceptedWords)
        if (w == word)
            return true;
    return IsHeteroatomOnLetteredLocant(w);
}

// An element symbol with a count, such as the locant of a bridging atom.
bool IsElementWithCount(const std::string& w)
{
    if (w.size() > 4 || !IsDigit(w.back()))
        return false;
    std::string stem = w;
    while (!stem.empty() && (IsDigit(stem.back()) || stem.back() == '\''))
        stem.pop_back();
    if (stem.empty())
        return false;
    stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    return qk::qkPeriodicTable::m_pActiveTable && qk::qkPeriodicTable::m_pActiveTable->LookupElement(stem);
}

// Runs of fusion letters: each letter follows the one before, with one new start at "a" allowed
// from the third letter on (ab, abc, abcab).
bool IsFusionLetterRun(const std::string& w)
{
    bool restarted = false;
    for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == w[i - 1] + 1)
            continue;
        if (!restarted && i >= 2 && w[i] == 'a') {
            restarted = true;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

void Segment::FuseMultiChunks()
{
    if (first && first->next && first->name == "d" && first->next->name == "l") {
        first->name = "dl";
        DeleteNode(first->next, false);
    }

    if (lexicon) {
        for (LigandNode* s = first; s && s->next; s = s->next) {
            std::string joined = s->name;
            const nomToken* best = nullptr;
            int bestPieces = 0;
            int i = 1;
            for (LigandNode* c = s->next; c && i <= kMaxJoinedPieces; c = c->next, ++i) {
                if (c->type == kTypeHydrolocant || IsIsotopeBetweenNumbers(c))
                    break;
                joined += c->name;
                if (!lexicon->IsKey(joined)) {
                    if (!DropsFinalE(*lexicon, joined))
                        continue;
                    joined.pop_back();
                }
                const nomToken* reading = lexicon->LookForFirstLigand(joined);
                if (reading && reading->type == kTypeBuildable) {
                    best = reading;
                    bestPieces = i;
                }
            }
            if (!best)
                continue;
            auto* fused = new LigandNode(*best);
            fused->delimBefore = s->delimBefore;
            InsertNodeBefore(fused, s);
            for (int k = 0; k <= bestPieces; ++k) {
                LigandNode* gone = fused->next;
                fused->delimAfter = gone->delimAfter;
                if (gone->next)
                    gone->delimBefore = gone->next->delimBefore;
                DeleteNode(gone, true);
            }
            s = fused;
        }
    }

    for (LigandNode* n = first; n; n = n->next) {
        if (n->type == kTypeBuildable)
            n = ReplaceWithNextLexName(n);
        if (n->type == kTypeDeriverdiacid && !(n->prev && n->prev->HasRootType() && n->prev->subtype == kSubDiacid))
            n = ReplaceWithNextLexName(n);
    }
}

void Segment::FindLongUnknowns()
{
    if (!first)
        return;
    // A whole name stored finished is no run of unknown text, whatever its words are alone
    // ("citric acid").
    if (!nomExactKey(*this).empty())
        return;
    for (LigandNode* n = first; n; n = n->next) {
        // A ring-acyl stem stands before an acid's ending ("2-furoyl", "2-furamide"), elsewhere
        // only where its entry lets it.
        if (const nomRingAcylStem* acyl = nomFindRingAcylStem(n->name);
            acyl && acyl->stem == n->name && n->type == acyl->tokenType && n->next && n->next->type != kTypeAcid) {
            const bool stands = acyl->use == nomRingAcylStemUse::kAnywhere ||
                (acyl->use == nomRingAcylStemUse::kBeforeAcidOrYl &&
                 (n->delimBefore == ' ' || (n->next->type == kTypeSuffix && n->next->subtype == kSubYl)));
            if (!stands)
                throw ChemNameException("Long unknown: " + n->name + n->next->name, 0);
        }
        if (n->delimBefore == ' ' &&
            ((n->type == kTypeSuffix && (n->subtype == kSubOlsuffix || n->subtype == kSubReqcarbon)) ||
             n->subtype == kSubOn))
            return;
        if (n->subtype == kSubBenzo || n->type == kTypeOpfuser) {
            int count = 0;
            LigandNode* after = n->next;
            while (after && after->IsUnknownOrOrdinal()) {
                ++count;
                after = after->next;
            }
            if (!after)
                return;
            if (count >= 2) {
                n = after->prev;
                continue;
            }
            n = after;
        }
        if (n->type != kTypeUnknown || n->subtype == kSubNatarrow || n->name.size() < 3 || IsDigit(n->name[0]))
            continue;
        if (IsKnownVocabulary(n))
            continue;
        if (n == first && n->next && !n->next->next && n->next->type == kTypeSalt)
            throw ChemNameException(n->name + " " + n->next->name, 18);
        if (IsElementWithCount(n->name))
            continue;
        if (!IsFusionLetterRun(n->name))
            throw ChemNameException("Long unknown: " + n->name, 0);
    }
}

bool Segment::LooksLikeRatio(LigandNode* a, LigandNode* b)
{
    if (!a || !b || a->multiplier != 1 || b->multiplier != 1 || a->next != b || a->HasAttachOut() || b->HasAttachOut())
        return false;
    const LigandNode* x = b->next;
    const LigandNode* y = x ? x->next : nullptr;
    auto isNumber = [](const LigandNode* n) { return n && n->IsUnknownOrOrdinal() && qk::IsInteger(n->name, nullptr); };
    if (!isNumber(x) || !isNumber(y))
        return false;
    const LigandNode* after = y->next;
    return !after || after->type == kTypeSalt || after->subtype == kSubHydrochloride;
}
