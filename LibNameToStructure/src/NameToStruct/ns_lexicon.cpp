// Lexicon lookup: the greedy, backtracking cut of a word into lexicon words.
#include "nomLexicon.h"

#include "qkTimer.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "nomChars.h"

using nomchar::IsDigit;
using nomchar::IsLetter;
using nomchar::IsVowel;
using nomchar::IsVowelOrY;
using nomchar::IsWordDelimiter;

namespace {

// Counts candidates across all lookups, so that the clock is read on every 20th only.
unsigned long gLookUpCalls = 0;

constexpr int kMaxLookUpDepth = 1024;
// Splitting a word tries the readings of its shared vowels both ways, which can grow
// exponentially on a crafted word; the clock may not run (a test clock), so a word's splitting
// also stops after this many lookups, far more than any name of the test tables needs.
constexpr unsigned long kMaxLookUpsPerWord = 200000;
thread_local unsigned long tlWordFirstLookUp = 0;

bool IsWordEnd(char c) { return c == '\0' || IsWordDelimiter(c); }

size_t WordLength(const std::string& s)
{
    size_t n = 0;
    while (n < s.size() && !IsWordEnd(s[n]))
        ++n;
    return n;
}

char At(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

bool HasType(const nomToken* t, std::initializer_list<int> types)
{
    for (int type : types)
        if (t->type == type)
            return true;
    return false;
}

bool HasSubtype(const nomToken* t, std::initializer_list<int> subtypes)
{
    for (int subtype : subtypes)
        if (t->subtype == subtype)
            return true;
    return false;
}

// A ring stem of subtype ylene ("phen") stands only before "ylene"; "phenyl" never takes a
// bond change, so "phenylene" is read as that stem and "ylene", never "phenyl" + "ene".
bool IsRingYleneMisread(const nomToken* t, const nomToken* n)
{
    if (t->IsRootLike() && t->subtype == kSubYlene && n->type != kTypeYlene)
        return true;
    return t->subtype == kSubPhenyl && n->type == kTypeSuffix && n->subtype == kSubBondchange;
}

// The table of pairs (T, N) that may not stand next to each other in one word.
bool RejectsPair(const nomToken* t, const nomToken* n)
{
    // A ring's fusion prefix before "yl" spells an acyl word ("thienoyl", "furoyl"), which names
    // the ring's carbonyl group, never the ring's own yl group.
    if (t->type == kTypeOpfuser && !t->name.empty() && t->name.back() == 'o' && n->subtype == kSubYl &&
        (n->type == kTypeSuffix || n->type == kTypeEnderaminoacid))
        return true;
    const bool tHet = t->IsHeterocycleLike();
    const bool nHet = n->IsHeterocycleLike();
    const bool nSuffixlike = n->IsSuffixlike();
    const bool tPrefix = t->type == kTypePrefix;
    if (t->IsRootLike() && !n->HasRootType()) {
        if (n->subtype == kSubIne && (t->subtype == kSubUnderivable || t->type == kTypeLoveracid))
            return true;
        if (n->subtype == kSubAne && !t->aneMark && t->subtype != kSubAne)
            return true;
    }
    if (!HasType(t, {kTypeSugar, kTypeEndersugar, kTypePyranose}) && (!tPrefix || n->subtype == kSubOn) &&
        HasType(n, {kTypeEndersugar, kTypePyranose, kTypeStructsugarender, kTypeMultsugar}))
        return true;
    if (nHet && (HasType(t, {kTypeSuffix, kTypeHeterocyc, kTypeEndersugar, kTypeStructsugarender}) || tHet))
        return true;
    if (t->subtype == kSubUnderivable && nSuffixlike && n->type != kTypeCounterion && n->type != kTypeChargegiver &&
        n->subtype != kSubCounterion)
        return true;
    // A whole name that takes no ending leaves the word to a shorter reading ("chloroformate").
    if (t->subtype == kSubUnderivable && HasType(n, {kTypeAcid, kTypePart2acid}) && n->subtype != kSubAcid)
        return true;
    if (t->type == kTypeDeriverdiacid && !HasType(n, {kTypeAcid, kTypePart2acid, kTypeOrganometallicanion}))
        return true;
    if (t->type == kTypeTert && !(n->HasRootType() && n->subtype == kSubAlkane) && !n->IsNonMultiplyingPrefix())
        return true;
    if (t->type == kTypeAcid && n->type == kTypeAcid)
        return true;
    if (tPrefix && t->subtype == kSubRingmult && nSuffixlike && n->subtype != kSubQuinone)
        return true;
    if (t->subtype == kSubIso && n->type == kTypeBenzo)
        return true;
    if (t->type == kTypeYlene && HasType(n, {kTypeAcid, kTypeOrganometallicanion}))
        return true;
    if (IsRingYleneMisread(t, n))
        return true;
    if (t->subtype == kSubLactone && n->type == kTypeChargegiver)
        return true;
    if (t->subtype == kSubSuffix && HasSubtype(n, {kSubBondchange, kSubAne, kSubIne}))
        return true;
    if (nHet && t->type != kTypeReplacement)
        return true;
    if (n->type == kTypeSuffix && HasSubtype(n, {kSubAne, kSubIne}) && t->type == kTypeSuffix)
        return true;
    if (HasType(t, {kTypeStopword, kTypeSequence}))
        return true;
    if (n->type == kTypeEndersugar &&
        !(HasType(t, {kTypeSugar, kTypeEndersugar, kTypePyranose, kTypeMultsugar}) || t->IsNonMultiplyingPrefix()))
        return true;
    if (n->type == kTypeNotthisversion && HasSubtype(n, {kSubEquipment, kSubBiological}))
        return true;
    if (HasType(t, {kTypeCarbeth, kTypeLoveracid}) && n->type == kTypeInfix)
        return true;
    if (t->type == kTypeCyanic &&
        ((nSuffixlike && n->type != kTypeOrganometallicanion) || (!nSuffixlike && n->type == kTypeEnderaminoacid)))
        return true;
    if (t->IsSuffixlike() && t->subtype != kSubQuinone && n->type == kTypeEnderaminoacid && n->subtype != kSubSuffix &&
        n->subtype != kSubYl)
        return true;
    if (t->type == kTypeMethanomaker && (nSuffixlike || HasType(n, {kTypeAcid, kTypeDeriveracid})))
        return true;
    if ((n->type == kTypePolymer && n->subtype >= kSubCopolymeralt && n->subtype <= kSubRandom) ||
        (t->type == kTypePolymer && t->subtype >= kSubCopolymeralt && t->subtype <= kSubRandom))
        return true;
    if (n->type == kTypeStopword && n->subtype == kSubToend)
        return true;
    // Roman numerals and "oin" words only ever end a word or stand before a digit.
    if (HasType(t, {kTypeRoman, kTypeOin}))
        return true;
    if (n->type == kTypeNatderiver && n->subtype == kSubEnt)
        return true;
    return false;
}

}  // namespace

const nomToken* Lexicon::SkipStrayAminoAcidEnding(const nomToken* before, const nomToken* ending)
{
    if (!ending || ending->type != kTypeEnderaminoacid)
        return ending;
    // A nucleoside word takes the "ine" ending as well ("adenos" + "ine").
    const bool skeleton = before->type == kTypeAminoacid || before->type == kTypeReqineaminoacid ||
        before->type == kTypeAminodiacid || before->subtype == kSubAminoacid ||
        (before->type == kTypeNucleotide && ending->subtype == kSubIne);
    return skeleton ? ending : LookForNextLigand(ending);
}

nomToken* Lexicon::LookForFirstLigandInWord(const std::string& text)
{
    // A residue symbol ("val" of "Val-Gly") is a word alone; inside a word ("valine") the
    // word's other readings stand.
    nomToken* best = nullptr;
    const auto range = tokens.equal_range(text);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->type != kTypeSequence && (!best || it->second->type > best->type))
            best = it->second.get();
    if (!best)
        return LookForFirstLigand(text);
    if (!best->loaded)
        LoadSingleMolecule(*best);
    return best;
}

nomToken* Lexicon::LookForFirstLigand(const std::string& text)
{
    if (tokens.empty())
        return nullptr;
    nomToken* best = nullptr;
    const auto range = tokens.equal_range(text);
    for (auto it = range.first; it != range.second; ++it)
        if (!best || it->second->type > best->type)
            best = it->second.get();
    if (best && !best->loaded)
        LoadSingleMolecule(*best);
    return best;
}

nomToken* Lexicon::LookForNextLigand(const nomToken* token)
{
    if (tokens.empty() || !token)
        return nullptr;
    std::string text = token->name;
    if (tokens.count(text) < 2) {
        if (text.empty() || text.back() != 'e' || !IsKey(text.substr(0, text.size() - 1)))
            return nullptr;
        text.pop_back();
    }
    nomToken* best = nullptr;
    const auto range = tokens.equal_range(text);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->type < token->type && (!best || it->second->type > best->type))
            best = it->second.get();
    if (best && !best->loaded)
        LoadSingleMolecule(*best);
    return best;
}

const nomToken* Lexicon::LookUpToken(const std::string& s, Path& path, qkTimeout_Base* limit, int depth)
{
    // Each level takes at least one character; the cap keeps a huge word off the stack.
    if (tokens.empty() || depth > kMaxLookUpDepth)
        return nullptr;
    if (depth == 0)
        tlWordFirstLookUp = gLookUpCalls;
    const size_t wordEnd = WordLength(s);
    auto it = tokens.upper_bound(s);
    if (it == tokens.begin())
        return nullptr;
    --it;
    std::unique_ptr<qkTimeout> ownLimit;
    if (!limit) {
        ownLimit = std::make_unique<qkTimeout>(1000, false);
        limit = ownLimit.get();
    }
    while (true) {
        const std::string& key = it->first;
        const nomToken& token = *it->second;
        ++gLookUpCalls;
        if (gLookUpCalls - tlWordFirstLookUp > kMaxLookUpsPerWord)
            return nullptr;
        if (gLookUpCalls % 20 == 0 && limit->GetLimit() != 0 && limit->HasExceeded(limit->GetLimit()))
            return nullptr;
        // An empty key (a damaged lexicon) would begin every text and never consume it.
        const bool isPrefix = !key.empty() && s.compare(0, key.size(), key) == 0;
        if (isPrefix && (token.type != kTypeSequence || depth == 0)) {
            if (const nomToken* found = Candidate(s, key, token, wordEnd, path, limit, depth))
                return found;
        }
        const int headOrder = s.compare(0, key.size(), key);  // > 0: key below s on its length
        if (!isPrefix && headOrder > 0 && !key.empty() && !s.empty() && key[0] < s[0])
            return nullptr;
        if (it == tokens.begin())
            return nullptr;
        if (isPrefix || headOrder < 0 || (s.size() >= 2 && !(s[1] > At(key, 1)))) {
            --it;
            continue;
        }
        // Keys between here and the one-letter key cannot begin the text: jump there.
        auto single = tokens.upper_bound(std::string(1, s[0]));
        if (single == tokens.begin())
            return nullptr;
        --single;
        if (single->first != std::string(1, s[0]))
            return nullptr;
        if (single == it) {
            --it;
            continue;
        }
        it = single;
    }
}

bool Lexicon::IsAlkaneStem(const std::string& text) const
{
    const auto range = tokens.equal_range(text);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->HasRootType() && it->second->subtype == kSubAlkane)
            return true;
    return false;
}

const nomToken* Lexicon::Candidate(const std::string& s, const std::string& key, const nomToken& token, size_t wordEnd,
                                   Path& path, qkTimeout_Base* limit, int depth)
{
    const nomToken* t = &token;
    const size_t l0 = path.size();
    std::string m = key;

    // A vowel that the next word drops is taken into this one. An alkane stem never ends a
    // word in "e" ("nonane", never "none"), so "butanone" keeps its "one".
    const char c = At(s, m.size());
    if (!m.empty() && !IsVowelOrY(m.back())) {
        const bool marks = t->equalsMark || t->aneMark || t->tildeMark;
        if ((c == 'a' && marks) ||
            (c == 'e' && !t->equalsMark && !t->tildeMark && t->subtype != kSubAminoacid && t->subtype != kSubAlkane &&
             ((t->type == kTypeRoot && t->subtype != kSubNonmetal) || t->type == kTypeBuildable ||
              t->type == kTypeOpfuser)) ||
            (c == 'o' && HasType(t, {kTypeOpfuser, kTypeDeriveracid, kTypeLoveracid})))
            m += c;
    }
    if (At(s, m.size()) == 's' && m.size() > 1 && !IsLetter(At(s, m.size() + 1)))
        m += 's';

    if (m.size() == wordEnd &&
        ((t->type != kTypeLoveracid && t->type != kTypeSugar) || t->subtype == kSubTrivial ||
         (wordEnd > 0 && s[wordEnd - 1] == 'o')))
        return LookForFirstLigand(key);
    const char after = At(s, m.size());
    if (IsDigit(after) && t->subtype != kSubCopolymerco)
        return LookForFirstLigand(key);
    if (!IsDigit(after) && HasSubtype(t, {kSubEquipment, kSubBiological, kSubPercent, kSubChloroform}))
        return nullptr;
    if (t->type == kTypeSequence)
        return nullptr;

    const nomToken* following = nullptr;
    if (m.size() >= 2 && IsVowel(m.back()) && IsKey(m.substr(0, m.size() - 1))) {
        // The last vowel may belong to the next word as well: read both ways.
        Path pathB = path;
        const nomToken* a = LookUpToken(s.substr(m.size() - 1), path, limit, depth + 1);
        const nomToken* b = LookUpToken(s.substr(m.size()), pathB, limit, depth + 1);
        bool takeB = false;
        if (b && b->type != kTypeNothandled) {
            if (!a || pathB.size() < path.size())
                takeB = true;
            else if (pathB.size() == path.size() && a->IsRootLike() &&
                     (t->type != kTypePrefix || HasSubtype(t, {kSubPermult, kSubRingmult})) && a->type == b->type &&
                     a->subtype == b->subtype)
                takeB = true;
            // A replacement prefix keeps its vowel before a chain stem: "3-oxanonane" is the
            // nine-carbon chain, never a six-membered ring stem before the nine-membered one.
            else if (pathB.size() == path.size() && t->type == kTypeReplacement && IsAlkaneStem(b->name))
                takeB = true;
        }
        const nomToken* n = SkipStrayAminoAcidEnding(t, takeB ? b : a);
        const size_t keep = takeB ? m.size() : m.size() - 1;
        if (takeB)
            path = pathB;
        const bool tSuffixOrHet = t->type == kTypeSuffix || t->type == kTypeHeterocyc || t->IsHeterocycleLike();
        if (n && n->IsHeterocycleLike() && tSuffixOrHet && EntryCount(n->name) > 1)
            n = LookForNextLigand(n);
        if (!n || IsRingYleneMisread(t, n) ||
            (n->IsHeterocycleLike() &&
             (HasType(t, {kTypeSuffix, kTypeHeterocyc, kTypeEndersugar, kTypeStructsugarender}) ||
              t->IsHeterocycleLike()))) {
            if (!takeB) {
                path.resize(l0);
                path.insert(path.end(), pathB.begin() + static_cast<long>(std::min(l0, pathB.size())), pathB.end());
            }
            following = b;
        } else {
            path.push_back(n);
            return LookForFirstLigandInWord(m.substr(0, std::min(key.size(), keep)));
        }
    } else {
        following = LookUpToken(s.substr(m.size()), path, limit, depth + 1);
    }
    if (const nomToken* found = CheckFollowing(s, key, m, token, following, path))
        return found;
    path.resize(l0);
    return nullptr;
}

const nomToken* Lexicon::CheckFollowing(const std::string& s, const std::string& key, const std::string& m,
                                        const nomToken& token, const nomToken* n, Path& path)
{
    const nomToken* t = &token;
    n = SkipStrayAminoAcidEnding(t, n);
    // "tetr" runs on only into a vowel; "per" is a word of its own and takes any group.
    if (n && t->type == kTypePrefix && t->subtype != kSubKis && t->subtype != kSubRingmult &&
        t->subtype != kSubPermult && n->type != kTypePrefix && !m.empty() && IsLetter(m.back()) &&
        !IsVowelOrY(m.back()) && !n->name.empty() && IsLetter(n->name[0]) && !IsVowelOrY(n->name[0]))
        n = nullptr;
    if (n && !HasType(t, {kTypeSugar, kTypeEndersugar, kTypePyranose}) &&
        HasType(n, {kTypeEndersugar, kTypePyranose, kTypeStructsugarender, kTypeMultsugar}) &&
        (t->type != kTypePrefix || n->subtype == kSubOn))
        n = LookForNextLigand(n);
    if (!n)
        return nullptr;
    if (n->IsHeterocycleLike() && (t->type == kTypeSuffix || t->type == kTypeHeterocyc || t->IsHeterocycleLike()) &&
        EntryCount(n->name) > 1) {
        n = LookForNextLigand(n);
        if (!n)
            return nullptr;
    }
    if (n->name.size() < 2) {
        const char next = At(s, m.size());
        if (!IsDigit(next) && next != '\'')
            return nullptr;
    }
    // A ring stem that may not follow this word may still be read otherwise ("ol" the stem of
    // "thiazol-2-amine", the suffix of "diol").
    if (RejectsPair(t, n) && n->IsHeterocycleLike() && EntryCount(n->name) > 1)
        n = LookForNextLigand(n);
    if (!n || RejectsPair(t, n))
        return nullptr;
    path.push_back(n);
    return LookForFirstLigandInWord(key);
}
