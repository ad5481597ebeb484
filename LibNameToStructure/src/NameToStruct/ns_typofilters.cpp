// The rules that prune the typo search's candidates.
#include "nomTypoFilters.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace nomtypo {

namespace {

// Characters at or beyond the end, or before the start, are no character at all.
struct Text {
    const std::string& w;
    char operator[](int k) const { return k >= 0 && k < static_cast<int>(w.size()) ? w[static_cast<size_t>(k)] : '\0'; }
    bool Is(int k, const char* word) const
    {
        const int n = static_cast<int>(std::strlen(word));
        return k >= 0 && k + n <= static_cast<int>(w.size()) && w.compare(static_cast<size_t>(k), static_cast<size_t>(n), word) == 0;
    }
    int Size() const { return static_cast<int>(w.size()); }
};

bool Letter(char c)
{
    return c != '\0' && std::isalpha(static_cast<unsigned char>(c));
}

bool LetterOrDigit(char c)
{
    return c != '\0' && (std::isalpha(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));
}

bool Vowel(char c)
{
    return c != '\0' && std::strchr("aeiouAEIOU", c) != nullptr;
}

bool Consonant(char c)
{
    return Letter(c) && std::strchr("aeiouyAEIOUY", c) == nullptr;
}

bool OneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

Position Try(int p)
{
    return {true, p + 1};
}

Position Skip(int next)
{
    return {false, next};
}

int LettersFrom(const Text& w, int p, int end)
{
    int k = p;
    while (k < end && Letter(w[k]))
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
    if (!Letter(c0) || !Letter(c1))
        return Skip(p + 1);
    const Text o{original};
    if (o[p] >= 'A' && o[p] <= 'Z' && o[p + 1] >= 'a' && o[p + 1] <= 'z')
        return Skip(p + 1);
    if (p < end - 2) {
        const bool exception = c1 == 'b' || w.Is(p, "oci") || w.Is(p, "ul") || (c1 == 'x' && c0 != 'o')
            || (c1 == 'z' && c0 != 'a');
        if (Vowel(c0) && !Vowel(c1) && Vowel(c2) && !exception)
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
        tried = Vowel(c0) || c0 == 'y';
        break;
    case 'a':
        tried = p + 2 < end && Vowel(c2);
        break;
    case 'c':
        tried = !Vowel(c0);
        break;
    case 'j':
    case 'n':
        tried = false;
        break;
    case 'l':
        tried = c0 == 'f' || Vowel(c0) || c0 == 'y';
        break;
    case 'o':
        tried = p + 2 < end && OneOf(c2, "acy");
        break;
    case 'i':
        tried = OneOf(c0, "aeiu") || p + 2 >= end || c2 == 'x' || !Letter(c2);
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
    if ((p > 0 && !Letter(w[p - 1])) || (p < end - 1 && !Letter(w[p + 1])))
        return Skip(p + 1);
    if (p == start)
        return Skip(p + 1);
    if (p + 3 < end && w.Is(p, "cyan"))
        return Skip(p + 4);
    if (Vowel(w[p - 1]) && w[p - 1] != 'u' && Consonant(w[p]) && (Vowel(w[p + 1]) || w[p + 1] == 'y')
        && !(p >= 3 && (w.Is(p - 3, "thi") || w.Is(p - 3, "tri"))))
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
    if (Letter(at) && !Letter(before)) {
        const int letters = LettersFrom(w, p, end);
        if (letters <= 3)
            return Skip(p + letters);
    }
    if (!Letter(before) && !OneOf(before, ")]}"))
        return Skip(p + 1);
    if (!Letter(at) && Vowel(before))
        return Skip(p + 1);
    if (p + 1 < end && Vowel(before) && Consonant(at) && Vowel(w[p + 1])) {
        bool skip = false;
        switch (w[p + 1]) {
        case 'a':
            skip = !(OneOf(at, "brzx") || before == 'u');
            break;
        case 'e':
            skip = !(at == 'z' || before == 'u');
            break;
        case 'o':
            skip = !OneOf(at, "cdhxz");
            break;
        default:  // 'i', 'u'
            skip = true;
            break;
        }
        if (skip)
            return Skip(p + 1);
    }
    if (p > 1 && OneOf(w[p - 2], "aeio") && Consonant(before) && Vowel(at)) {
        bool skip = false;
        switch (at) {
        case 'a':
            skip = !OneOf(before, "rt");
            break;
        case 'e':
            skip = !OneOf(before, "lp");
            break;
        case 'u':
            skip = !OneOf(before, "fn");
            break;
        default:  // 'i', 'o'
            skip = true;
            break;
        }
        if (skip)
            return Skip(p + 1);
    }
    if (p + 1 < end && OneOf(before, "ao") && w.Is(p, "ic"))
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
    if (c == 'l' && !OneOf(before, "ghuy"))
        return false;
    if (c == 'n' && before == 'a')
        return false;
    if (c == 't' && !(before == 'p' || OneOf(at, "hr") || (at == 'e' && OneOf(before, "ai"))))
        return false;
    if (c == 'x' && !(before == 'o' && (w.Is(p, "ide") || w.Is(p - 1, "oyl") || at == 'y')))
        return false;
    if (Vowel(c) && Consonant(before) && Consonant(at))
        return true;
    if (Consonant(c) && Vowel(before) && Vowel(at))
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
        return OneOf(before, "pt") || Vowel(at);
    case 'r':
        return Consonant(before);
    case 'p':
        return before == 'o' && at == 'y';
    case 'n':
        return at == 'z' || before == 'e';
    case 'y':
        return OneOf(before, "xt") || at == 'r';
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
    if (Letter(at) && (p == 0 || !Letter(w[p - 1]))) {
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
    if (!Letter(at) && at != ';')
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
    if (p > 0 && at == 'c' && (w[p - 1] == 'a' || (w[p - 1] == 'i' && p + 1 < end - 1 && !Letter(w[p + 1]))))
        return Skip(p + 1);
    if (p > 0 && at == 'e' && w[p - 1] == 'd')
        return Skip(p + 1);
    if (OneOf(at, "ao") && w[p + 1] == 'l' && !(p + 2 < end && w[p + 2] == 'f'))
        return Skip(p + 1);
    if (Vowel(at) && w[p + 1] == 'n')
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
    if (OneOf(c, "eai") && OneOf(at, "ai") && w.Is(p + 1, "te"))
        return false;
    if (c == 'a' && ((p > 3 && w.Is(p - 3, "thio")) || (at == 'o' && p >= 6 && w.Is(p - 6, "phospho") && w[p + 1] != 't')))
        return false;
    if (OneOf(c, "fh") && !Consonant(w[p + 1]))
        return false;
    if (c == 'e' && at == 'o')
        return false;
    if (c == 'i' && (w.Is(p, "uron") || (p + 3 == w.Size() && w.Is(p, "ate"))))
        return false;
    if (c == 'n'
        && ((p > 0 && at == 'l' && (!Letter(w[p - 1]) || OneOf(w[p - 1], "aioy")))
            || (p > 0 && w.Is(p, "te") && Vowel(w[p - 1]))))
        return false;
    if (c == 'm' && ((p > 0 && w[p - 1] == 'c') || (p + 3 < w.Size() && w.Is(p + 1, "eth"))))
        return false;
    if (OneOf(c, "ya") && p > 1 && OneOf(at, "cy") && w.Is(p - 2, "ox"))
        return false;
    if (c == 'r' && p > 0 && p + 1 < w.Size() && w.Is(p - 1, "tho"))
        return false;
    if (c == 't'
        && ((p + 3 < w.Size() && w.Is(p, "prop")) || (p + 2 < w.Size() && w.Is(p + 1, "in"))
            || (p > 0 && at == 'l' && w[p - 1] == 'a')))
        return false;
    if (c == 'z' && !OneOf(at, "xs"))
        return false;
    return true;
}

}  // namespace nomtypo
