// The rules that prune the typo search's candidates.
#include "nomTypoFilters.h"

#include "nomChars.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace nomtypo {

using nomchar::InSet;
using nomchar::IsLetter;
using nomchar::IsVowel;

namespace {

// Characters at or beyond the end, or before the start, are no character at all.
struct Text {
    const std::string& w;
    char operator[](int k) const { return k >= 0 && k < static_cast<int>(w.size()) ? w[static_cast<size_t>(k)] : '\0'; }
    bool Is(int k, const char* word) const
    {
        const int n = static_cast<int>(std::strlen(word));
        return k >= 0 && k + n <= static_cast<int>(w.size()) &&
            w.compare(static_cast<size_t>(k), static_cast<size_t>(n), word) == 0;
    }
    int Size() const { return static_cast<int>(w.size()); }
};

bool LetterOrDigit(char c)
{
    return c != '\0' && (std::isalpha(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));
}

bool Consonant(char c) { return IsLetter(c) && std::strchr("aeiouyAEIOUY", c) == nullptr; }

Position Try(int p) { return {true, p + 1}; }

Position Skip(int next) { return {false, next}; }

int LettersFrom(const Text& w, int p, int end)
{
    int k = p;
    while (k < end && IsLetter(w[k]))
        ++k;
    return k - p;
}

}  // namespace

Position Inversion(const std::string& word, const std::string& original, int p, int end)
{
    const Text w{word};
    const char c0 = w[p];
    const char c1 = w[p + 1];
    const char c2 = p + 2 < end ? w[p + 2] : 'a';
    if (!IsLetter(c0) || !IsLetter(c1))
        return Skip(p + 1);
    const Text o{original};
    if (o[p] >= 'A' && o[p] <= 'Z' && o[p + 1] >= 'a' && o[p + 1] <= 'z')
        return Skip(p + 1);
    if (p < end - 2) {
        const bool exception =
            c1 == 'b' || w.Is(p, "oci") || w.Is(p, "ul") || (c1 == 'x' && c0 != 'o') || (c1 == 'z' && c0 != 'a');
        if (IsVowel(c0) && !IsVowel(c1) && IsVowel(c2) && !exception)
            return Skip(p + 2);
        if (Consonant(c0) && Consonant(c1) && Consonant(c2))
            return Skip(p + 2);
    }
    if (w.Is(p, "th") || w.Is(p, "id"))
        return Try(p);
    bool tried = true;
    switch (c1) {
    case 'b':
    case 'r':
    case 't':
        tried = IsVowel(c0) || c0 == 'y';
        break;
    case 'a':
        tried = p + 2 < end && IsVowel(c2);
        break;
    case 'c':
        tried = !IsVowel(c0);
        break;
    case 'j':
    case 'n':
        tried = false;
        break;
    case 'l':
        tried = c0 == 'f' || IsVowel(c0) || c0 == 'y';
        break;
    case 'o':
        tried = p + 2 < end && InSet(c2, "acy");
        break;
    case 'i':
        tried = InSet(c0, "aeiu") || p + 2 >= end || c2 == 'x' || !IsLetter(c2);
        break;
    case 'p':
        tried = c0 == 'r';
        break;
    default:
        break;
    }
    return {tried, p + 1};
}

Position Addition(const std::string& word, int p, int start, int end)
{
    const Text w{word};
    if (p == end - 1 && LetterOrDigit(w[p]))
        return Skip(p + 1);
    if ((p > 0 && !IsLetter(w[p - 1])) || (p < end - 1 && !IsLetter(w[p + 1])))
        return Skip(p + 1);
    if (p == start)
        return Skip(p + 1);
    if (p + 3 < end && w.Is(p, "cyan"))
        return Skip(p + 4);
    if (IsVowel(w[p - 1]) && w[p - 1] != 'u' && Consonant(w[p]) && (IsVowel(w[p + 1]) || w[p + 1] == 'y') &&
        !(p >= 3 && (w.Is(p - 3, "thi") || w.Is(p - 3, "tri"))))
        return Skip(p + 1);
    if (p + 2 < end && w.Is(p, "aur"))
        return Skip(p + 1);
    if (p + 2 < end && w.Is(p, "oyl"))
        return Skip(p + 3);
    return Try(p);
}

Position Deletion(const std::string& word, int p, int end)
{
    const Text w{word};
    const char before = w[p - 1];
    const char at = w[p];
    if (before == 'a' && (w.Is(p - 1, "acyl") || w.Is(p - 1, "anth")))
        return Skip(p + 3);
    if (before == 'd' && (w.Is(p - 1, "deoxy") || w.Is(p - 1, "desoxy")))
        return Skip(p + 4);
    if (before == 'o' && w.Is(p - 1, "oxid"))
        return Skip(p + 3);
    if (before == 'p' && w.Is(p - 1, "propion"))
        return Skip(p + 6);
    if (IsLetter(at) && !IsLetter(before)) {
        const int letters = LettersFrom(w, p, end);
        if (letters <= 3)
            return Skip(p + letters);
    }
    if (!IsLetter(before) && !InSet(before, ")]}"))
        return Skip(p + 1);
    if (!IsLetter(at) && IsVowel(before))
        return Skip(p + 1);
    if (p + 1 < end && IsVowel(before) && Consonant(at) && IsVowel(w[p + 1])) {
        bool skip = false;
        switch (w[p + 1]) {
        case 'a':
            skip = !(InSet(at, "brzx") || before == 'u');
            break;
        case 'e':
            skip = !(at == 'z' || before == 'u');
            break;
        case 'o':
            skip = !InSet(at, "cdhxz");
            break;
        default:  // 'i', 'u'
            skip = true;
            break;
        }
        if (skip)
            return Skip(p + 1);
    }
    if (p > 1 && InSet(w[p - 2], "aeio") && Consonant(before) && IsVowel(at)) {
        bool skip = false;
        switch (at) {
        case 'a':
            skip = !InSet(before, "rt");
            break;
        case 'e':
            skip = !InSet(before, "lp");
            break;
        case 'u':
            skip = !InSet(before, "fn");
            break;
        default:  // 'i', 'o'
            skip = true;
            break;
        }
        if (skip)
            return Skip(p + 1);
    }
    if (p + 1 < end && InSet(before, "ao") && w.Is(p, "ic"))
        return Skip(p + 1);
    return Try(p);
}

bool DeletionLetter(const std::string& word, int p, int end, char c)
{
    const Text w{word};
    const char before = w[p - 1];
    const char at = w[p];
    if ((c == at || c == before) && !(p >= 2 && w[p - 2] == 'd'))
        return false;
    if (c == 'm' && w.Is(p, "ethyl"))
        return false;
    if (c == 'l' && !InSet(before, "ghuy"))
        return false;
    if (c == 'n' && before == 'a')
        return false;
    if (c == 't' && !(before == 'p' || InSet(at, "hr") || (at == 'e' && InSet(before, "ai"))))
        return false;
    if (c == 'x' && !(before == 'o' && (w.Is(p, "ide") || w.Is(p - 1, "oyl") || at == 'y')))
        return false;
    if (IsVowel(c) && Consonant(before) && Consonant(at))
        return true;
    if (Consonant(c) && IsVowel(before) && IsVowel(at))
        return true;
    switch (c) {
    case 'u':
        return before == 'i' && at == 'm';
    case 'i':
        // Before "um" only at the end of the name.
        return before == 'r' || (w.Is(p, "um") && p + 2 == end);
    case 'c':
    case 'd':
        return before == 'y';
    case 'f':
        return at == 'l' || before == 'l';
    case 'h':
        return InSet(before, "pt") || IsVowel(at);
    case 'r':
        return Consonant(before);
    case 'p':
        return before == 'o' && at == 'y';
    case 'n':
        return at == 'z' || before == 'e';
    case 'y':
        return InSet(before, "xt") || at == 'r';
    case 'z':
        return before == 'n';
    case 'l':
    case 'x':
    case 't':
        return true;
    default:  // w v s q m k j g b, and a e o
        return false;
    }
}

Position Substitution(const std::string& word, int p, int end)
{
    const Text w{word};
    const char at = w[p];
    if (IsLetter(at) && (p == 0 || !IsLetter(w[p - 1]))) {
        const int letters = LettersFrom(w, p, end);
        if (letters <= 3)
            return Skip(p + letters);
    }
    if (w.Is(p, "amid"))
        return Skip(p + 4);
    if (w.Is(p, "deoxy") || w.Is(p, "desoxy"))
        return Skip(p + 5);
    if (w.Is(p, "ether"))
        return Skip(p + 5);
    if (p + 3 == w.Size() && w.Is(p, "oxy"))
        return Skip(p + 3);
    if (w.Is(p, "stero"))
        return Skip(p + 5);
    if (p == 0 && w.Is(0, "sulfa"))
        return Skip(5);
    if (!IsLetter(at) && at != ';')
        return Skip(p + 1);
    static const char* const kSyllables[] = {"ide", "ime", "ine", "ipe", "ite", "ido", "ino", "ito",
                                             "ato", "obi", "one", "oni", "ane", "ami", "ama", "imi",
                                             "ili", "per", "phe", "est", "kis", "fen"};
    for (const char* syllable : kSyllables)
        if (w.Is(p, syllable))
            return Skip(p + 3);
    if (w.Is(p, "oso") && !(p > 0 && w[p - 1] == 'c'))
        return Skip(p + 3);
    if (p == 0 && !w.Is(0, "di"))
        return Skip(p + 1);
    if (p > 0 && at == 'c' && (w[p - 1] == 'a' || (w[p - 1] == 'i' && p + 1 < end - 1 && !IsLetter(w[p + 1]))))
        return Skip(p + 1);
    if (p > 0 && at == 'e' && w[p - 1] == 'd')
        return Skip(p + 1);
    if (InSet(at, "ao") && w[p + 1] == 'l' && !(p + 2 < end && w[p + 2] == 'f'))
        return Skip(p + 1);
    if (IsVowel(at) && w[p + 1] == 'n')
        return Skip(p + 2);
    if (w.Is(p, "ri"))
        return Skip(p + 1);
    if (p > 0 && at == 'x' && w[p - 1] == 'o')
        return Skip(p + 1);
    if (w.Is(p, "yl"))
        return Skip(p + 2);
    if (p > 0 && at == 'z' && w[p - 1] == 'a')
        return Skip(p + 1);
    return Try(p);
}

bool SubstitutionLetter(const std::string& word, int p, char c)
{
    const Text w{word};
    const char at = w[p];
    if (c == at)
        return false;
    if (at == ';' && c != 'l')
        return false;
    if ((p == 0 || w.Is(p, "di")) && c != 'b')
        return false;
    if (c == 'c' && ((p >= 2 && w.Is(p - 2, "de")) || (at == 'b' && w.Is(p + 1, "is"))))
        return false;
    if (InSet(c, "eai") && InSet(at, "ai") && w.Is(p + 1, "te"))
        return false;
    if (c == 'a' &&
        ((p > 3 && w.Is(p - 3, "thio")) || (at == 'o' && p >= 6 && w.Is(p - 6, "phospho") && w[p + 1] != 't')))
        return false;
    if (InSet(c, "fh") && !Consonant(w[p + 1]))
        return false;
    if (c == 'e' && at == 'o')
        return false;
    if (c == 'i' && (w.Is(p, "uron") || (p + 3 == w.Size() && w.Is(p, "ate"))))
        return false;
    if (c == 'n' &&
        ((p > 0 && at == 'l' && (!IsLetter(w[p - 1]) || InSet(w[p - 1], "aioy"))) ||
         (p > 0 && w.Is(p, "te") && IsVowel(w[p - 1]))))
        return false;
    if (c == 'm' && ((p > 0 && w[p - 1] == 'c') || (p + 3 < w.Size() && w.Is(p + 1, "eth"))))
        return false;
    if (InSet(c, "ya") && p > 1 && InSet(at, "cy") && w.Is(p - 2, "ox"))
        return false;
    if (c == 'r' && p > 0 && p + 1 < w.Size() && w.Is(p - 1, "tho"))
        return false;
    if (c == 't' &&
        ((p + 3 < w.Size() && w.Is(p, "prop")) || (p + 2 < w.Size() && w.Is(p + 1, "in")) ||
         (p > 0 && at == 'l' && w[p - 1] == 'a')))
        return false;
    if (c == 'z' && !InSet(at, "xs"))
        return false;
    return true;
}

}  // namespace nomtypo
