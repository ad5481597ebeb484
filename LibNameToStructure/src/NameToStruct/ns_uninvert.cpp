// Index-style inverted names ("propane, 2-methyl-") put back into normal order.
#include "nomManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

#include "nomChars.h"

using nomchar::InSet;
using nomchar::IsDigit;
using nomchar::IsLetter;

namespace {

// '@' marks a comma or hyphen-space that separates inverted segments.
constexpr char kMark = '@';

bool IsWhite(char c) { return c == ' ' || (c >= 9 && c <= 13); }

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWithAt(const std::string& text, size_t at, const char* word)
{
    const size_t n = std::strlen(word);
    return at <= text.size() && text.compare(at, n, word) == 0 && at + n <= text.size();
}

class Inverted {
public:
    explicit Inverted(std::string text)
        : t(std::move(text))
    {
    }

    char At(long k) const { return k >= 0 && k < Size() ? t[static_cast<size_t>(k)] : '\0'; }
    long Size() const { return static_cast<long>(t.size()); }
    bool In(long k, const char* set) const { return k >= 0 && k < Size() && InSet(t[static_cast<size_t>(k)], set); }
    bool InOrEnd(long k, const char* set) const { return k >= Size() || In(k, set); }
    bool Letter(long k) const { return k >= 0 && k < Size() && IsLetter(t[static_cast<size_t>(k)]); }
    // The text ending at p (inclusive) is the word, and p is at least minimum.
    bool EndsAt(long p, const char* word) const
    {
        const long n = static_cast<long>(std::strlen(word));
        return p - n + 1 >= 0 && p < Size() &&
            t.compare(static_cast<size_t>(p - n + 1), static_cast<size_t>(n), word) == 0;
    }
    void Set(long k, char c) { t[static_cast<size_t>(k)] = c; }

    template <class F>
    void EachMark(F&& f)
    {
        for (long a = 0; a < Size(); ++a)
            if (t[static_cast<size_t>(a)] == kMark)
                f(a);
    }

    // The position after the '@' with full stops skipped.
    long AfterDots(long a) const
    {
        long k = a + 1;
        while (k < Size() && t[static_cast<size_t>(k)] == '.')
            ++k;
        return k;
    }

    bool BeginsWithAny(long k, std::initializer_list<const char*> words) const
    {
        for (const char* w : words)
            if (StartsWithAt(t, static_cast<size_t>(std::min(k, Size())), w))
                return true;
        return false;
    }

    std::string t;
};

const std::initializer_list<const char*> kGreek = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};

bool IsDescriptor(const std::string& s)
{
    static const char* const kEndings[] = {"mercaptal", "acetal", "ketal", "ide", "one",
                                           "ing",       "rod",    "dry",   "ed",  "mm"};
    for (const char* e : kEndings)
        if (EndsWith(s, e))
            return true;
    if (s == "azine")
        return true;
    static const char* const kStarts[] = {"in ", "low ", "ion", "12c", "13c", "14c", "15n"};
    for (const char* b : kStarts)
        if (s.compare(0, std::strlen(b), b) == 0)
            return true;
    if (s.find('%') != std::string::npos || s.find('/') != std::string::npos)
        return true;
    if (s.find("mer") != std::string::npos && s.find("merc") == std::string::npos)
        return true;
    static const char* const kWords[] = {
        "ml",        "cm",        "ppm",        "ide ",      "ed ",     "ester",   "salt",      "ate",    "ite",
        "lacton",    "lactam",    "sulton",     "sultam",    "nitrile", "xime",    "hydrin",    "tone",   "with",
        "zone",      "ether",     "imine",      "amidine",   " ion",    " and ",   "poly",      "sru",    "deriv",
        "dispers",   "hcl",       "hbr",        "radical",   "from",    "tech",    "pract",     "assay",  "porous",
        "hydrous",   "analy",     "aerosol",    "heavy",     "medium",  "light",   "basis",     "dust",   "lump",
        "fiber",     "needle",    "pellet",     "wire",      "foil",    "catal",   "reduc",     "granul", "plate",
        "protected", "absolute",  "bead",       "mesh",      "random",  "mm ",     "standard",  "approx", "for ",
        "neutral",   "basic",     "powder",     "typic",     "sublim",  "grease",  "ize",       "stabil", "soluble",
        "scale",     "titrant",   "glacial",    "ing",       "cryst",   "acid",    "stick",     "mossy",  "morphous",
        "inhibit",   "pure",      "puratronic", "shot",      "stab",    "rods",    "solution",  "tablet", "ribbon",
        "chip",      "electro",   "isotop",     "grade",     "purity",  "coarse",  "fine",      "grit",   "piece",
        "regular",   "syrup",     "flake",      " in ",      "micron",  "reagent", "pearl",     "chunk",  "natural",
        "synthetic", "predomina", "mainly",     "remainder", "balance", "sphere",  "briquette", "purum",  "spong",
        "usp",       "certif",    "contain",    "moist",     "fcc",     "tion",    "acs",       "aas",    "dry ",
        "slug",      "crucible",  "package",    "7ci",       "8ci",     "9ci",     "10ci",
    };
    for (const char* w : kWords)
        if (s.find(w) != std::string::npos)
            return true;
    return false;
}

bool IsSpaceSeparatedParent(const std::string& s)
{
    static const char* const kParents[] = {
        "ether",       "sulfide",    "disulfide",  "trisulfide",  "tetrasulfide", "pentasulfide",
        "hexasulfide", "selenide",   "diselenide", "triselenide", "telluride",    "sulfone",
        "disulfone",   "trisulfone", "sulfoxide",  "disulfoxide", "trisulfoxide", "peroxide",
        "ketone",      "diketone",   "triketone",  "tetraketone",
    };
    for (const char* p : kParents)
        if (s == p)
            return true;
    return false;
}

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsWhite(s[b]))
        ++b;
    while (e > b && IsWhite(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Whether a comma inside brackets, after a hyphen, stands outside every bracket pair that
// closes after it.
bool OutsideClosingBrackets(const std::string& in, size_t i)
{
    static const char kPairs[][2] = {{'(', ')'}, {'[', ']'}, {'{', '}'}};
    for (const auto& pair : kPairs) {
        const size_t close = in.find(pair[1], i + 1);
        if (close == std::string::npos)
            continue;
        const size_t open = in.find(pair[0], i + 1);
        if (open == std::string::npos || open > close)
            return false;
    }
    return true;
}

}  // namespace

void nomManager::Uninvert(std::string& working) const
{
    const std::string in = Trim(working);
    std::string t;
    std::vector<long> pending;
    int depth = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (t.empty() && IsWhite(c))
            continue;
        const bool afterHyphen = i > 0 && in[i - 1] == '-';
        if (c == ',' && (depth == 0 || (depth > 0 && afterHyphen && OutsideClosingBrackets(in, i)))) {
            if (afterHyphen && t.find(' ') != std::string::npos)
                pending.push_back(static_cast<long>(t.size()));
            t += kMark;
            while (i + 1 < in.size() && in[i + 1] == ' ')
                ++i;
            continue;
        }
        if (c == '-' && depth == 0 && i > 0 && !InSet(in[i - 1], "+,/") && i + 1 < in.size() && in[i + 1] == ' ') {
            t += '-';
            if (t.find(kMark) != std::string::npos)
                t += kMark;
            while (i + 1 < in.size() && in[i + 1] == ' ')
                ++i;
            continue;
        }
        if (c == '\'' && i > 0 && IsDigit(in[i - 1]) && i + 1 < in.size() && IsDigit(in[i + 1])) {
            t += depth > 0 ? "'," : "'@";
            continue;
        }
        t += c;
        if (InSet(c, "([{"))
            ++depth;
        else if (InSet(c, ")]}"))
            --depth;
    }
    if (t.size() >= 5 && EndsWith(t, "(cas)"))
        t.erase(t.size() - 5);
    while (!t.empty() && IsWhite(t.back()))
        t.pop_back();
    if (!t.empty() && t.back() == '-')
        pending.push_back(static_cast<long>(t.size()));
    if (t.size() > kMaxNameLength)
        t.erase(kMaxNameLength);

    Inverted x(t);
    const long size = x.Size();

    // 1: charge pairs.
    for (long k = 0; k + 2 < size; ++k)
        if (x.At(k) == '+' && x.At(k + 1) == kMark && x.At(k + 2) == '-')
            x.Set(k + 1, ',');
    // 2: polymers "... mer of" and "... mer with": what follows is one name.
    {
        const size_t of = x.t.find("mer of");
        const size_t with = x.t.find("mer with");
        long later = -1;
        if (of != std::string::npos && of > 0)
            later = static_cast<long>(of);
        if (with != std::string::npos && with > 0)
            later = std::max(later, static_cast<long>(with));
        if (later >= 0)
            for (long k = later; k < size; ++k)
                if (x.At(k) == kMark)
                    x.Set(k, ' ');
    }
    // 3: locant runs.
    for (long k = 0; k < size;) {
        if (!x.In(k, "0123456789?'")) {
            ++k;
            continue;
        }
        const long begin = k;
        if (IsDigit(x.At(k)))
            while (IsDigit(x.At(k)))
                ++k;
        else
            ++k;
        if (x.Letter(k) && x.At(k + 1) == 'h')
            k += 2;
        else
            while (x.In(k, ")]}h"))
                ++k;
        if (x.At(k) == kMark && x.At(begin - 1) != 'd')
            x.Set(k, ',');
        if (k == begin)
            ++k;
    }
    // 4: "d,l".
    x.EachMark([&](long a) {
        if (x.At(a - 1) == 'd' && x.At(a + 1) == 'l' && !x.Letter(a - 2) && !x.Letter(a + 2))
            x.Set(a, ',');
    });
    // 5: a bracketed locant closing a hyphen-terminated name.
    if (size > 0 && x.At(size - 1) == '-') {
        const size_t last = x.t.rfind(kMark);
        const long a = last == std::string::npos ? -1 : static_cast<long>(last);
        if (a >= 3 && x.In(a - 2, ")]}") && x.In(a - 3, "0123456789?'"))
            x.Set(a - 1, ',');
    }
    // 6 to 10: locants and descriptor letters before the mark.
    x.EachMark([&](long a) {
        if (!x.InOrEnd(a + 1, "0123456789?"))
            return;
        long k = a - 1;
        while (x.In(k, ")]}"))
            --k;
        if (k >= 0 && x.At(k + 1) == ')' && x.In(k, "0123456789'?"))
            x.Set(a, ',');
    });
    x.EachMark([&](long a) {
        if (a >= 1 && x.InOrEnd(a + 1, "0123456789'?abAB") && x.In(a - 1, "abAB") &&
            (a < 2 || x.In(a - 2, "@(, 0123456789'?")))
            x.Set(a, ',');
    });
    x.EachMark([&](long a) {
        if (a >= 1 && x.InOrEnd(a + 1, "0123456789'?") && x.Letter(a - 1) && (a < 2 || x.In(a - 2, "0123456789'")))
            x.Set(a, ',');
    });
    x.EachMark([&](long a) {
        if (a < 2)
            return;
        long k = a + 1;
        while (x.In(k, "0123456789'?"))
            ++k;
        if (k >= size)
            return;
        if (x.In(k, ")]}EZRSezrs") && x.In(a - 1, "EZez") && x.In(a - 2, ",([{0123456789'?"))
            x.Set(a, ',');
    });
    x.EachMark([&](long a) {
        if (a < 2 || !x.InOrEnd(a + 1, "0123456789'?abAB"))
            return;
        long k = a - 1;
        while (x.In(k, ")]}*"))
            --k;
        if (x.In(k, "RSrs") && x.In(k - 1, ",([{0123456789abAB'?"))
            x.Set(a, ',');
    });
    // 11: "ar" between marks.
    for (long k = 0; k + 3 < size; ++k)
        if ((x.At(k) == kMark || x.At(k) == ',') && x.At(k + 1) == 'a' && x.At(k + 2) == 'r' && x.At(k + 3) == kMark) {
            x.Set(k, ',');
            x.Set(k + 3, ',');
        }
    // 12: Greek-letter and "n"-locant lists.
    x.EachMark([&](long a) {
        if (a < 2)
            return;
        const long after = x.AfterDots(a);
        if (!(x.InOrEnd(after, "NOPSnops0123456789?") ||
              x.BeginsWithAny(after, {"cis", "trans", "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "omega"})))
            return;
        long p = a - 1;
        if (x.At(p) == 'h')
            --p;
        while (x.In(p, ".'"))
            --p;
        if (p < 1)
            return;
        const bool nPair = (x.EndsAt(p, "na") || x.EndsAt(p, "nt") || x.EndsAt(p, "nw")) && !x.Letter(p - 2);
        if (nPair || (p >= 2 && (x.EndsAt(p, "eta") || x.EndsAt(p, "cis"))) ||
            (p >= 3 && (x.EndsAt(p, "beta") || x.EndsAt(p, "zeta"))) ||
            (p >= 4 &&
             (x.EndsAt(p, "alpha") || x.EndsAt(p, "gamma") || x.EndsAt(p, "delta") || x.EndsAt(p, "omega") ||
              x.EndsAt(p, "trans"))) ||
            (p >= 6 && x.EndsAt(p, "epsilon")))
            x.Set(a, ',');
    });
    // 13: ortho, meta and para lists.
    x.EachMark([&](long a) {
        if (a < 1)
            return;
        const long after = x.AfterDots(a);
        if (!(x.InOrEnd(after, "NOPSnops0123456789?") || x.BeginsWithAny(after, {"ortho", "meta", "para"}) ||
              (x.At(after) == 'm' && !x.Letter(after + 1))))
            return;
        long p = a - 1;
        while (x.In(p, ".'"))
            --p;
        if (p < 0)
            return;
        if ((p >= 4 && x.EndsAt(p, "ortho")) || (p >= 3 && (x.EndsAt(p, "meta") || x.EndsAt(p, "para"))) ||
            (x.In(p, "mop") && (p == 0 || !x.Letter(p - 1))))
            x.Set(a, ',');
    });
    // 14: hetero-atom locants (N, O, S, P) with their numbers.
    x.EachMark([&](long a) {
        if (a < 1)
            return;
        const long after = x.AfterDots(a);
        if (!(x.InOrEnd(after, "NOPSnops0123456789?") || x.BeginsWithAny(after, kGreek)))
            return;
        long k = a - 1;
        while (x.In(k, "'"))
            --k;
        // The letter of a fusion position ("N3a,N3a-dimethyl").
        if (x.In(k, "abcdefgh") && x.In(k - 1, "0123456789"))
            --k;
        while (x.In(k, "0123456789'"))
            --k;
        if (x.In(k, "NOSPnosp") && (k == 0 || x.In(k - 1, "{[(@, -")))
            x.Set(a, ',');
    });
    // 15: primed letter locants.
    x.EachMark([&](long a) {
        if (a >= 1 && x.Letter(a + 1) && x.At(a + 2) == '\'' && x.Letter(a - 1) && (a < 2 || !x.Letter(a - 2)))
            x.Set(a, ',');
    });
    // 16: a hyphen-terminated segment closed after a space.
    for (long r : pending) {
        r = std::min(r, x.Size());
        if (x.t.find(kMark) < static_cast<size_t>(r))
            continue;
        int count = 0;
        for (long k = r - 1; k >= 0; --k) {
            const char c = x.At(k);
            if (InSet(c, ")]}"))
                ++count;
            else if (InSet(c, "([{"))
                --count;
            else if (c == ' ' && count == 0) {
                x.Set(k, kMark);
                break;
            }
        }
    }
    // 17: chains of single letters.
    for (long a = 1; a < x.Size(); ++a) {
        if (x.At(a) != kMark || !x.Letter(a - 1) || !x.Letter(a + 1) || !x.Letter(a + 3) || x.At(a + 2) != kMark)
            continue;
        long k = a;
        while (x.At(k) == kMark && x.Letter(k + 1)) {
            x.Set(k, ',');
            k += 2;
        }
    }
    // 18: a leading mark after a hyphen stays a hyphen.
    while (true) {
        const size_t first = x.t.find(kMark);
        if (first == std::string::npos || first == 0 || x.t[first - 1] != '-')
            break;
        x.t[first] = '-';
    }

    // Reassembly: the parent first, each further segment put before or after it.
    std::vector<std::string> segments;
    size_t from = 0;
    while (from <= x.t.size()) {
        const size_t to = std::min(x.t.find(kMark, from), x.t.size());
        const std::string segment = Trim(x.t.substr(from, to - from));
        if (!segment.empty())
            segments.push_back(segment);
        from = to + 1;
    }
    if (segments.empty()) {
        working.clear();
        return;
    }
    std::string result = segments[0];
    for (size_t n = 1; n < segments.size(); ++n) {
        const std::string& s = segments[n];
        const size_t count = n + 1;
        bool putBefore = true;
        if (!s.empty() && s.back() == '-') {
            result = s + result;
        } else if (IsDescriptor(s)) {
            result += " " + s;
            putBefore = false;
        } else {
            const bool space = EndsWith(s, "hydrogen") || (count == 2 && IsSpaceSeparatedParent(result));
            result = s + (space ? " " : "-") + result;
        }
        if (putBefore && count == 2) {
            int balance = 0;
            for (size_t k = s.size(); k-- > 0;) {
                if (InSet(s[k], ")]}"))
                    ++balance;
                else if (InSet(s[k], "([{") && --balance < 0) {
                    result += s[k] == '(' ? ')' : (s[k] == '[' ? ']' : '}');
                    break;
                }
            }
        }
    }
    working = result;
}
