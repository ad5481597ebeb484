// Text services of name assembly.

#include "sn_text.h"

#include "sn_numerals.h"
#include "sn_structname.h"

#include "qkCharUtils.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

const ENCLOSING_MARK enclosing_marks[3] = {{"(", ")", 1}, {"[", "]", 2}, {"{", "}", 0}};
const char nonalphanumerical[] = "{}[]().,;:-'";

namespace {

const SNConfig& Options() { return StructName::Instance()->Config(); }

bool HasParenthesis(const char* text) { return text && (std::strchr(text, '(') || std::strchr(text, ')')); }

bool StartsWith(const std::string& text, int position, const char* tag)
{
    return text.compare(static_cast<size_t>(position), std::strlen(tag), tag) == 0;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The place of a punctuation character in the sorting order; -1 for one that is not listed.
int PunctuationPlace(char c)
{
    const char* found = c ? std::strchr(nonalphanumerical, c) : nullptr;
    return found ? static_cast<int>(found - nonalphanumerical) : -1;
}

}  // namespace

int ENCLOSING_MARK::GetType(char c)
{
    for (int kind = 0; kind < 3; ++kind)
        if (enclosing_marks[kind].open[0] == c || enclosing_marks[kind].close[0] == c)
            return kind;
    return 3;
}

int ENCLOSING_MARK::GetNextType(int kind)
{
    if (!Options().nestedEnclosingMarks || kind < 0 || kind > 2)
        return 0;
    return enclosing_marks[kind].next;
}

const char* ENCLOSING_MARK::GetOpen(int kind) { return kind >= 0 && kind <= 2 ? enclosing_marks[kind].open : nullptr; }

const char* ENCLOSING_MARK::GetClose(int kind)
{
    return kind >= 0 && kind <= 2 ? enclosing_marks[kind].close : nullptr;
}

const char* GetLastCloseParen(const char* text)
{
    if (!text)
        return nullptr;
    const char* last = nullptr;
    for (const char* c = text; *c; ++c)
        if (*c == ')' || *c == ']' || *c == '}')
            last = c;
    return last;
}

int GetEnclosingMarkType(const char* first, const char* second, char outermostOpen, char outermostClose)
{
    if (!Options().nestedEnclosingMarks)
        return 0;
    const int i = ENCLOSING_MARK::GetType(outermostOpen);
    const int j = ENCLOSING_MARK::GetType(outermostClose);
    if (i == 3 || j == 3)
        return 0;
    if (i == j) {
        // Square brackets without parentheses inside are wrapped in parentheses.
        if (i == 1 && !HasParenthesis(first) && (second == first || !HasParenthesis(second)))
            return 0;
        return ENCLOSING_MARK::GetNextType(i);
    }
    return j == ENCLOSING_MARK::GetNextType(i) ? ENCLOSING_MARK::GetNextType(j) : ENCLOSING_MARK::GetNextType(i);
}

int GetEnclosingMarkType(const std::string& text)
{
    if (!Options().nestedEnclosingMarks)
        return 0;
    const char* open = qk::StartOfFirstParen(text.c_str());
    const char* close = GetLastCloseParen(text.c_str());
    if (open && close)
        return GetEnclosingMarkType(text.c_str(), text.c_str(), *open, *close);
    if (!open && !close)
        return 0;
    return ENCLOSING_MARK::GetNextType(ENCLOSING_MARK::GetType(open ? *open : *close));
}

std::string GetLambdaPrefix() { return Options().symbolFontMarkup ? "<font face=\"Symbol\">l</font>" : "lambda"; }

void GetLambda(int bondingNumber, std::string& text)
{
    const bool markup = Options().symbolFontMarkup;
    text = GetLambdaPrefix();
    if (markup)
        text += "<sup>";
    text += qk::NumToStr(bondingNumber);
    if (markup)
        text += "</sup>";
}

void ProcessTags(const std::string& text, int& position, std::vector<int>& open)
{
    const int remaining = static_cast<int>(text.size()) - position;
    auto pop = [&open] {
        if (!open.empty())
            open.pop_back();
    };
    if (StartsWith(text, position, "<i>") && remaining >= 8) {
        open.push_back(0);
        position += 3;
    } else if (StartsWith(text, position, "<sup>") && remaining >= 12) {
        open.push_back(1);
        position += 5;
    } else if (StartsWith(text, position, "<sub>") && remaining >= 12) {
        open.push_back(2);
        position += 5;
    } else if (StartsWith(text, position, "</i>")) {
        pop();
        position += 4;
    } else if (StartsWith(text, position, "</sup>") || StartsWith(text, position, "</sub>")) {
        pop();
        position += 6;
    }
}

bool SNNeedsEnclosing(const std::string& word)
{
    std::string bare = word;
    for (size_t at = bare.find("<i>"); at != std::string::npos; at = bare.find("<i>")) {
        const size_t close = bare.find("</i>-", at);
        if (close == std::string::npos)
            break;
        bare.erase(at, close + 5 - at);
    }
    return bare.find_first_of("0123456789-(),[]' <>") != std::string::npos;
}

std::string SNMultipliedWord(int count, const std::string& word, bool compound)
{
    if (compound || SNNeedsEnclosing(word))
        return GetKisMultiplicityPrefix(count) + "(" + word + ")";
    return GetMultiplicityPrefix(count, false) + (word.rfind("<i>", 0) == 0 ? "-" : "") + word;
}

bool WhollyEnclosed(const std::string& word)
{
    if (word.size() < 2 || word.front() != '(' || word.back() != ')')
        return false;
    int depth = 0;
    for (size_t at = 0; at < word.size(); ++at) {
        const char c = word[at];
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (depth == 0 && at + 1 < word.size())
            return false;
    }
    return true;
}

std::string SNPrefixedName(const std::string& prefixes, const std::string& parent)
{
    // A parent word opening with a locant, a mark or italic letters ("<i>L</i>-...") takes a
    // hyphen after the prefixes; joined, the two would read as one word.
    const bool hyphen = !prefixes.empty() && !std::strchr("-( ", prefixes.back()) && !parent.empty() &&
        (std::isdigit(static_cast<unsigned char>(parent[0])) || parent[0] == '[' || parent[0] == '<');
    return prefixes + (hyphen ? "-" : "") + parent;
}

namespace {

// The end of a stereo marker opening at `open` ("(3a<i>S</i>,7a<i>R</i>)-"), else npos: its
// locants' letters are no part of the prefix's name.
size_t StereoMarkerEndForLetters(const std::string& text, size_t open)
{
    bool descriptor = false;
    for (size_t at = open + 1; at < text.size();) {
        if (text.compare(at, 3, "<i>") == 0 && at + 8 <= text.size() && text.compare(at + 4, 4, "</i>") == 0 &&
            std::strchr("RSrsEZ", text[at + 3]) && text[at + 3] != '\0') {
            descriptor = true;
            at += 8;
        } else if (text.compare(at, 5, "<sup>") == 0) {
            at += 5;
        } else if (text.compare(at, 6, "</sup>") == 0) {
            at += 6;
        } else if (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ',' || text[at] == '\'' ||
                   (text[at] >= 'a' && text[at] <= 'z')) {
            ++at;
        } else {
            return descriptor && text.compare(at, 2, ")-") == 0 ? at + 2 : std::string::npos;
        }
    }
    return std::string::npos;
}

}  // namespace

// The letters a compound prefix is ordered by: no enclosing marks, locants, hyphens or markup,
// and no italic descriptors ("<i>tert</i>", "<i>N</i>") nor stereo markers.
std::string SNLettersOfCompoundPrefix(const std::string& text)
{
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            if (const size_t end = StereoMarkerEndForLetters(text, i); end != std::string::npos) {
                i = end - 1;
                continue;
            }
        }
        // A Greek letter in the symbol font (the lambda of a bonding number) is no letter of the
        // name's order, as an italic descriptor is not.
        static const std::string symbolFont = "<font face=\"Symbol\">";
        if (text.compare(i, 3, "<i>") == 0 || text.compare(i, symbolFont.size(), symbolFont) == 0) {
            const bool italic = text[i + 1] == 'i';
            const size_t end = text.find(italic ? "</i>" : "</font>", i);
            if (end == std::string::npos)
                return text;
            i = end + (italic ? 3 : 6);
        } else if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string::npos)
                return text;
            i = end;
        } else if (IsLetter(text[i]) && (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
            // A letter right after a digit is a locant's ("4a", "8a"), not the name's.
            letters += text[i];
        }
    }
    return letters.empty() ? text : letters;
}

std::string SNCitationOrderKey(const std::string& name)
{
    // A leading italic descriptor is no part of the order: "<i>tert</i>-butoxy" stands under b.
    if (name.find_first_of("([{") == std::string::npos && name.compare(0, 3, "<i>") != 0)
        return name;
    return SNLettersOfCompoundPrefix(name) + '\x01' + name;
}

bool AlphaNumericalSort::operator()(const std::string& a, const std::string& b) const
{
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    std::vector<int> tagsA;
    std::vector<int> tagsB;
    int i = 0;
    int j = 0;
    while (i < n) {
        if (a[static_cast<size_t>(i)] == '<')
            ProcessTags(a, i, tagsA);
        if (j < n && b[static_cast<size_t>(j)] == '<')
            ProcessTags(b, j, tagsB);
        if (i >= n || j >= n)
            break;
        const char x = a[static_cast<size_t>(i)];
        const char y = b[static_cast<size_t>(j)];
        const bool letterX = IsLetter(x);
        const bool letterY = IsLetter(y);
        if (letterX && letterY) {
            if (tagsA != tagsB) {
                if (tagsA.size() != tagsB.size())
                    return tagsA.size() < tagsB.size();
                for (size_t k = 0; k < tagsA.size(); ++k)
                    if (tagsA[k] != tagsB[k])
                        return tagsA[k] < tagsB[k];
            }
            if (x != y)
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        } else if (letterX || letterY) {
            return letterX;
        } else if (IsDigit(x) || IsDigit(y)) {
            if (IsDigit(x) && IsDigit(y)) {
                if (x != y)
                    return x < y;
            } else {
                return IsDigit(x);
            }
        } else {
            const int px = PunctuationPlace(x);
            const int py = PunctuationPlace(y);
            if (px != py)
                return px < py;
        }
        ++i;
        ++j;
    }
    return a.size() < b.size();
}

std::string SNYlideneNameOfKetone(const std::string& ketone, int count)
{
    const std::string multiplier = GetMultiplicityPrefix(count, false);
    const std::string ending = "-" + multiplier + "one";
    if (ketone.size() <= ending.size() || ketone.compare(ketone.size() - ending.size(), ending.size(), ending) != 0)
        return {};
    const size_t dash = ketone.size() - ending.size();
    const size_t locantsAt = ketone.rfind('-', dash - 1);
    if (dash == 0 || locantsAt == std::string::npos || locantsAt + 1 == dash)
        return {};
    const std::string locants = ketone.substr(locantsAt + 1, dash - locantsAt - 1);
    if (locants.find_first_not_of("0123456789,") != std::string::npos ||
        std::count(locants.begin(), locants.end(), ',') + 1 != count)
        return {};
    return ketone.substr(0, dash + 1) + multiplier + "ylidene";
}

namespace {

std::string WithoutItalics(const std::string& name)
{
    static const std::regex italics("</?i>");
    return std::regex_replace(name, italics, "");
}

}  // namespace

bool SNNameCitesDescriptorLetter(const std::string& name)
{
    static const std::regex descriptor(R"([0-9(,][RSEZrs][,)])");
    return std::regex_search(WithoutItalics(name), descriptor);
}

bool SNNameCitesDoubleBondLetter(const std::string& name)
{
    static const std::regex doubleBond(R"([0-9(,][EZ][,)])");
    return std::regex_search(WithoutItalics(name), doubleBond);
}

namespace {

// A parenthesized list of configuration descriptors, "(4<i>S</i>,6<i>R</i>)", ends at `end`
// (its closing parenthesis) when `open` starts one.
bool DescriptorGroupAt(const std::string& name, size_t open, size_t& end)
{
    static const std::string kOpen = "<i>", kClose = "</i>";
    size_t at = open + 1;
    for (;;) {
        while (at < name.size() &&
               (std::isdigit(static_cast<unsigned char>(name[at])) ||
                std::islower(static_cast<unsigned char>(name[at])) || name[at] == '\''))
            ++at;
        if (name.compare(at, kOpen.size(), kOpen) != 0)
            return false;
        at += kOpen.size();
        if (at >= name.size() || std::string("RSrsEZ").find(name[at]) == std::string::npos)
            return false;
        ++at;
        if (at < name.size() && name[at] == '*')
            ++at;
        if (name.compare(at, kClose.size(), kClose) != 0)
            return false;
        at += kClose.size();
        if (at < name.size() && name[at] == ')') {
            end = at;
            return true;
        }
        if (at >= name.size() || name[at] != ',')
            return false;
        ++at;
    }
}

}  // namespace

int SNPreferredByDescriptors(const std::string& a, const std::string& b)
{
    if (a == b || SNNameWithoutStereoDescriptors(a) != SNNameWithoutStereoDescriptors(b))
        return -1;
    struct Cited {
        std::vector<int> ranks;
        size_t first = std::string::npos;
    };
    auto read = [](const std::string& name) {
        static const std::string senior = "ZRr", junior = "ESs";
        Cited cited;
        for (size_t at = name.find("<i>"); at != std::string::npos; at = name.find("<i>", at + 1)) {
            if (at + 7 > name.size() || name.compare(at + 4, 4, "</i>") != 0)
                continue;
            const char letter = name[at + 3];
            const bool isSenior = senior.find(letter) != std::string::npos;
            if (!isSenior && junior.find(letter) == std::string::npos)
                continue;
            cited.ranks.push_back(isSenior ? 0 : 1);
            cited.first = std::min(cited.first, at);
        }
        return cited;
    };
    const Cited x = read(a), y = read(b);
    if (x.ranks != y.ranks)
        return x.ranks < y.ranks ? 0 : 1;
    if (x.first != y.first)
        return x.first < y.first ? 0 : 1;
    return -1;
}

std::string SNNameWithoutStereoDescriptors(const std::string& name)
{
    if (name.find("<i>") == std::string::npos)
        return name;
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        size_t end = 0;
        if (name[i] == '(' && DescriptorGroupAt(name, i, end)) {
            i = end + 1 < name.size() && name[end + 1] == '-' ? end + 1 : end;
            continue;
        }
        out += name[i];
    }
    return out;
}
