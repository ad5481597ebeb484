// The typo-correcting parse: single edits of a name that does not parse, each parsed in full.
#include "ChemNameException.h"
#include "nomManager.h"
#include "nomTypoFilters.h"

#include "qkCharUtils.h"
#include "qkTimer.h"
#include "vrMolecule.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>

#include "nomChars.h"

using nomchar::IsLetter;

namespace {

constexpr int kSearchMilliseconds = 10000;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Five characters around p, '_' standing for positions outside the text.
std::string ContextOfChar(const std::string& text, int p)
{
    std::string context;
    for (int i = p - 2; i <= p + 2; ++i)
        context += i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : '_';
    return context;
}

bool CanBeParsed(nomManager& engine, const std::string& text, std::string& message, bool verbose, bool asRadical)
{
    if (engine.lexicon.IsKey(text))
        return true;
    message.clear();
    std::string copy = text;
    engine.FixTypoLikeStrings(copy);
    if (asRadical)
        copy += " radical";
    else
        engine.Uninvert(copy);
    std::unique_ptr<vrMolecule> molecule(engine.NameCleanedToMolecule(copy, message, true, verbose, false, nullptr));
    return molecule && message.empty();
}

// Edits that would turn what the words plainly state into another structure are never tried: an
// oxidation state in brackets ("platinum(VI)" is no "platinum(IV)") and the chalcogen word of a
// replacement ("2-thioethanol" is no "2-thiethanol", whose sulfur replaces a carbon). Every
// position of such a stretch is marked, since a phase may step into it past a stretch before.
void ProtectStatedMeanings(const std::string& working, std::map<int, int>& stretches)
{
    auto protect = [&stretches](size_t from, size_t length) {
        for (size_t k = from; k < from + length; ++k)
            stretches[static_cast<int>(k)] = static_cast<int>(from + length - k);
    };
    const size_t size = working.size();
    for (size_t open = working.find('('); open != std::string::npos; open = working.find('(', open + 1)) {
        size_t close = open + 1;
        while (close < size && std::strchr("ivx", working[close]) != nullptr)
            ++close;
        if (close > open + 1 && close < size && working[close] == ')')
            protect(open, close - open + 1);
    }
    for (const char* word : {"thio", "seleno", "telluro"})
        for (size_t at = working.find(word); at != std::string::npos; at = working.find(word, at + 1))
            protect(at, std::strlen(word));
}

int StretchAt(const std::map<int, int>& stretches, int p)
{
    const auto it = stretches.find(p);
    return it == stretches.end() ? -1 : it->second;
}

}  // namespace

vrMolecule* nomManager::NameToMoleculeCorrectingTypos(const std::string& name, std::vector<std::string>& corrections,
                                                      std::string& message, bool, bool verbose, int minimumLength,
                                                      std::ostream* log, bool*)
{
    // The comparison is unsigned, so a negative minimum refuses every name.
    if (name.size() < static_cast<size_t>(static_cast<unsigned>(minimumLength)) || name.size() > kMaxNameLength)
        return nullptr;
    nomRememberDescriptorCases(name);
    std::string working = name;
    for (char& c : working)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string uncorrected = working;
    if (nomHasSulfurEsterLetter(working) || working.find("bis(phosphonate)") != std::string::npos)
        return nullptr;

    std::string local;
    {
        std::string probe = working;
        FixTypoLikeStrings(probe);
        Uninvert(probe);
        std::unique_ptr<vrMolecule> molecule(NameCleanedToMolecule(probe, local, true, verbose, false, nullptr));
    }
    for (const char* hopeless :
         {"parenthesis", "Stopword found", "Not handled", "Color terms", "Fractional multipliers", "Structure cannot"})
        if (Contains(local, hopeless))
            return nullptr;

    std::string cleaned = name;
    FixTypos(working, cleaned);
    const int n = static_cast<int>(working.size());

    std::unique_ptr<vrMolecule> kept;
    try {
        std::map<int, int> stretches;
        std::string bestMessage;
        std::string unknown;
        if (Contains(local, "Long unknown")) {
            const size_t space = local.rfind(' ');
            unknown = local.substr(space == std::string::npos ? 0 : space + 1);
        }
        ParseWithTypoCorrection(log, name, working, cleaned, local, verbose, 0, n, stretches);
        local.clear();
        ProtectStatedMeanings(working, stretches);

        if (working != uncorrected) {
            std::string first = working;
            std::string scratch = working;
            FixTypoLikeStrings(first);
            Uninvert(first);
            std::unique_ptr<vrMolecule> molecule(NameToMolecule(first, scratch, local, true, verbose, false, nullptr));
            if (molecule && local.empty()) {
                message = local;
                corrections.push_back(cleaned);
                kept = std::move(molecule);
            }
        }

        // Only the text around an unknown word is searched.
        const size_t at = unknown.empty() ? std::string::npos : working.find(unknown);
        if (at != std::string::npos && working.find(unknown, at + 1) == std::string::npos) {
            int f = static_cast<int>(at);
            int g = f + static_cast<int>(unknown.size());
            for (const auto& [h, l] : stretches) {
                if (h < f && h + l > f)
                    f = h + l;
                if (h < g && g < h + l)
                    g = h;
            }
            for (int k = 0; k < f - 1; ++k)
                stretches[k] = f - 1 - k;
            for (int k = g + 1; k < n; ++k)
                stretches[k] = n - k;
        }

        std::unique_ptr<vrMolecule> found(
            ParseWithTypoCorrectionNoParens(log, name, working, corrections, local, verbose, 0, n, stretches));
        if (found && !kept) {
            kept = std::move(found);
            bestMessage = local;
        }
        message = bestMessage;
        return kept.release();
    } catch (...) {
        // A correction that does not parse is no correction: the caller reports the name as given.
        return nullptr;
    }
}

void nomManager::ParseWithTypoCorrection(std::ostream* log, const std::string& name, std::string& working,
                                         std::string& cleaned, std::string& message, bool verbose, int start, int end,
                                         std::map<int, int>& stretches)
{
    if (Contains(message, "parenthesis") || Contains(message, "Structure cannot"))
        return;
    if ((start > 0 || end < static_cast<int>(name.size())) && CanBeParsed(*this, working, message, verbose, false))
        return;
    const int size = static_cast<int>(working.size());
    end = std::min(end, size);
    auto at = [&working, size](int k) { return k >= 0 && k < size ? working[static_cast<size_t>(k)] : '\0'; };

    // Bracket groups and words that parse by themselves are kept as they are.
    for (int r = start; r < end;) {
        const char c = at(r);
        if (c == '{' || c == '[' || c == '(') {
            const char* close = qk::CloseForFirstParen(working.c_str() + r);
            if (close) {
                const int q = static_cast<int>(close - working.c_str());
                const std::string inner = working.substr(static_cast<size_t>(r + 1), static_cast<size_t>(q - r - 1));
                if (CanBeParsed(*this, inner, message, verbose, true))
                    stretches[r] = q - r - 1;
                else
                    ParseWithTypoCorrection(log, name, working, cleaned, message, verbose, r + 1, q, stretches);
                r = std::max(q, r + 1);
                continue;
            }
        }
        if (IsLetter(c) && r != 1) {
            int j = r;
            while (j < size && IsLetter(at(j)))
                ++j;
            const std::string word = working.substr(static_cast<size_t>(r), static_cast<size_t>(j - r));
            if (CanBeParsed(*this, word, message, verbose, false)) {
                stretches[r] = j - r;
                r = j;
                continue;
            }
            int next = j;
            for (int s = r + 1; s < j - 4; ++s) {
                if (lexicon.IsKey(working.substr(static_cast<size_t>(s), static_cast<size_t>(j - s)))) {
                    next = s;
                    break;
                }
            }
            r = next;
            continue;
        }
        ++r;
    }

    // Syllables and words that typing rarely gets wrong.
    static const char* const kGroups[][8] = {
        {"chloride", "dimethyl", "trioxide", "phosphor", nullptr},
        {"hydroxy", "ic acid", "dioxide", "nitrate", "nitrite", nullptr},
        {"phenyl", "methyl", "carbon", "carbox", "sodium", "ethoxy", "phosph", "chloro"},
        {"alpha", "carbo", "carba", "nitro", nullptr},
        {"acet", "acid", "meth", nullptr},
    };
    auto matches = [&working](int r, const char* word) {
        const size_t length = std::strlen(word);
        return static_cast<size_t>(r) + length <= working.size() &&
            working.compare(static_cast<size_t>(r), length, word) == 0;
    };
    for (int r = start; r < end; ++r) {
        if (matches(r, "phosphate")) {
            stretches[r] = 9;
            r += 8;
        }
        bool matched = false;
        for (const auto& group : kGroups) {
            for (const char* word : group) {
                if (!word)
                    break;
                if (matches(r, word)) {
                    const int length = static_cast<int>(std::strlen(word));
                    stretches[r] = length;
                    r += length - 1;
                    matched = true;
                    break;
                }
            }
            if (matched)
                break;
        }
    }
}

vrMolecule* nomManager::ParseWithTypoCorrectionNoParens(std::ostream* log, const std::string& name,
                                                        std::string& working, std::vector<std::string>& corrections,
                                                        std::string& message, bool verbose, int start, int range,
                                                        const std::map<int, int>& stretches)
{
    qkTimeout limit(kSearchMilliseconds, false);
    range = std::max(0, std::min(range, static_cast<int>(name.size()) - start));
    const int end = start + range;
    std::unique_ptr<vrMolecule> kept;
    std::string keptMessage;
    bool outOfTime = false;

    auto attempt = [&](const std::string& edited, const char* kind, int p) {
        int length = range;
        if (std::strcmp(kind, "Addition") == 0)
            length = range - 1;
        else if (std::strcmp(kind, "Deletion") == 0)
            length = range + 1;
        std::string candidate = edited.substr(static_cast<size_t>(std::min<int>(start, edited.size())),
                                              static_cast<size_t>(std::max(length, 0)));
        message.clear();
        FixTypoLikeStrings(candidate);
        Uninvert(candidate);
        std::unique_ptr<vrMolecule> molecule(NameCleanedToMolecule(candidate, message, true, verbose, false, nullptr));
        if (!molecule || !message.empty())
            return;
        if (log) {
            std::string before = ContextOfChar(working, p);
            std::string after = ContextOfChar(edited, p);
            if (std::strcmp(kind, "Addition") == 0)
                after.resize(4);
            else if (std::strcmp(kind, "Deletion") == 0)
                before.resize(4);
            *log << name << '\t' << edited << '\t' << kind << '\t' << before << '\t' << after << '\n';
            log->flush();
        }
        std::string correction = name;
        correction.replace(static_cast<size_t>(start), static_cast<size_t>(range), edited);
        corrections.push_back(correction);
        if (!kept) {
            kept = std::move(molecule);
            keptMessage = message;
        }
    };
    auto timeUp = [&]() {
        outOfTime = outOfTime || limit.HasExceeded(kSearchMilliseconds);
        return outOfTime;
    };
    // A stretch of no characters (an empty bracket pair) still moves the walk on.
    auto stretchAt = [&stretches](int p) {
        const int l = StretchAt(stretches, p);
        return l < 0 ? -1 : std::max(l, 1);
    };

    for (int p = start; p < end - 1 && !timeUp();) {
        if (const int l = stretchAt(p); l > 0) {
            p += l + 1;
            continue;
        }
        const nomtypo::Position position = nomtypo::Inversion(working, name, p, end);
        if (position.tried) {
            std::string edited = working;
            std::swap(edited[static_cast<size_t>(p)], edited[static_cast<size_t>(p + 1)]);
            attempt(edited, "Inversion", p);
        }
        p = std::max(position.next, p + 1);
    }
    {
        int p = start;
        if (const int l = stretchAt(start); l > 0)
            p = start + l;
        while (p < end && !timeUp()) {
            if (const int l = stretchAt(p); l > 0) {
                p += l;
                continue;
            }
            const nomtypo::Position position = nomtypo::Addition(working, p, start, end);
            if (position.tried) {
                std::string edited = working;
                edited.erase(static_cast<size_t>(p), 1);
                attempt(edited, "Addition", p);
            }
            p = std::max(position.next, p + 1);
        }
    }
    {
        int p = start + 1;
        if (const int l = stretchAt(start); l > 0)
            p = start + l;
        while (p < end && !timeUp()) {
            if (const int l = StretchAt(stretches, p - 1); l > 1) {
                p = p - 1 + l;
                continue;
            }
            const nomtypo::Position position = nomtypo::Deletion(working, p, end);
            if (position.tried) {
                for (const char* c = nomtypo::kDeletionAlphabet; *c; ++c) {
                    if (!nomtypo::DeletionLetter(working, p, end, *c))
                        continue;
                    std::string edited = working;
                    edited.insert(static_cast<size_t>(p), 1, *c);
                    attempt(edited, "Deletion", p);
                }
            }
            p = std::max(position.next, p + 1);
        }
    }
    for (int p = start; p < end - 1 && !timeUp();) {
        if (const int l = stretchAt(p); l > 0) {
            p += l;
            continue;
        }
        const nomtypo::Position position = nomtypo::Substitution(working, p, end);
        if (position.tried) {
            for (const char* c = nomtypo::kSubstitutionAlphabet; *c; ++c) {
                if (!nomtypo::SubstitutionLetter(working, p, *c))
                    continue;
                std::string edited = working;
                edited[static_cast<size_t>(p)] = *c;
                attempt(edited, "Substitution", p);
            }
        }
        p = std::max(position.next, p + 1);
    }
    message = keptMessage;
    return kept.release();
}
