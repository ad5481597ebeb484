#include "vrFormulaQuery.h"

#include "vrOutput.h"
#include "vrPeriodicTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// First letter capitalized, the rest in lower case.
std::string Capitalized(const std::string& letters)
{
    std::string s = letters;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(s[i]))
                                        : std::tolower(static_cast<unsigned char>(s[i])));
    return s;
}

// The code of a symbol of one to three letters; 0 when unknown. One-letter symbols are the
// elements up to 112 and a few generic types only ("L", "R" and the like are not accepted).
int LookupSymbol(const std::string& letters)
{
    const std::string symbol = Capitalized(letters);
    const int code = kvrPTable.GetAtomicNo(symbol);
    if (symbol.size() != 1)
        return code;
    if (code >= 1 && code <= 112)
        return code;
    static const std::string kGenericOneLetter = "AXQMDT";
    return kGenericOneLetter.find(symbol[0]) != std::string::npos ? code : 0;
}

}  // namespace

// The query's reader. Element items of an open group are held back until the group closes,
// since its multiplier applies to them.
class vrFormulaQuery::Parser {
public:
    enum class Outcome { kRead, kInvalidToken, kNothingToRead, kReactionArrow };

    Parser(vrFormulaQuery& query, const std::string& text)
        : m_query(query)
        , m_text(text)
    {
    }

    Outcome Run()
    {
        SkipSpace();
        if (Peek() == '=') {
            m_query.m_exact = true;
            ++m_pos;
        }
        bool content = false;
        while (true) {
            while (IsSpace(Peek()) || Peek() == ',')
                ++m_pos;
            if (AtEnd())
                break;
            const char c = Peek();
            Outcome o = Outcome::kRead;
            if (c == '(' || c == '[')
                o = ReadGroup();
            else if (c == '+' || c == '-' || c == '*')
                o = ReadChargeOrRadical();
            else if (IsDigit(c) || IsLetter(c))
                o = ReadElementItem(nullptr);
            else
                o = Outcome::kInvalidToken;
            if (o != Outcome::kRead)
                return o;
            content = true;
        }
        if (!content)
            return Outcome::kNothingToRead;
        m_query.m_parsed = true;
        return Outcome::kRead;
    }

private:
    struct Item {
        int code = 0;
        int isotope = 0;
        double minimum = 0;
        double maximum = 0;
    };

    char Peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }
    bool AtEnd() const { return m_pos >= m_text.size(); }
    void SkipSpace()
    {
        while (IsSpace(Peek()))
            ++m_pos;
    }
    bool OnlySpaceFrom(size_t pos) const
    {
        return std::all_of(m_text.begin() + static_cast<std::ptrdiff_t>(std::min(pos, m_text.size())), m_text.end(),
                           IsSpace);
    }

    // A run of digits no larger than the open upper bound; false (position kept) when there is
    // none, and an invalid token when it is too large.
    bool ReadNumber(int& value, bool& tooLarge)
    {
        tooLarge = false;
        if (!IsDigit(Peek()))
            return false;
        long v = 0;
        while (IsDigit(Peek())) {
            v = v * 10 + (Peek() - '0');
            if (v > static_cast<long>(kNoUpperBound))
                tooLarge = true, v = static_cast<long>(kNoUpperBound);
            ++m_pos;
        }
        value = static_cast<int>(v);
        return true;
    }

    // A symbol of one to three letters at the position; 0 when none is known.
    int ReadSymbol()
    {
        const char c1 = Peek(), c2 = Peek(1), c3 = Peek(2);
        auto letters = [&](size_t n) { return m_text.substr(m_pos, n); };
        const bool two = IsLetter(c2), three = two && IsLetter(c3);
        const int code1 = LookupSymbol(letters(1));
        const int code2 = two ? LookupSymbol(letters(2)) : 0;
        const int code3 = three ? LookupSymbol(letters(3)) : 0;
        auto take = [&](int code, size_t n) {
            m_pos += n;
            return code;
        };
        if (IsUpper(c1) && IsLower(c2) && IsLower(c3) && code3)
            return take(code3, 3);
        if (IsUpper(c1) && IsLower(c2) && code2)
            return take(code2, 2);
        if (IsUpper(c1) && code1)
            return take(code1, 1);
        // Lower case or mixed: a one-letter symbol wins when no two-letter one matches or when the
        // second letter alone is a symbol too (co is C and O, cl is Cl).
        if (code1 && (!code2 || (two && LookupSymbol(std::string(1, c2)))))
            return take(code1, 1);
        if (code2)
            return take(code2, 2);
        if (code3)
            return take(code3, 3);
        return 0;
    }

    // An element item; inside a group it is held back in `held`.
    Outcome ReadElementItem(std::vector<Item>* held)
    {
        Item item;
        bool tooLarge = false;
        int isotope = 0;
        if (ReadNumber(isotope, tooLarge) && (tooLarge || isotope == 0))
            return Outcome::kInvalidToken;
        item.isotope = isotope;
        item.code = ReadSymbol();
        if (item.code == 0)
            return Outcome::kInvalidToken;
        if (item.code == 225 || item.code == 226) {
            item.isotope = item.code == 225 ? 2 : 3;
            item.code = 1;
        }
        const Outcome o = ReadCount(item);
        if (o != Outcome::kRead)
            return o;
        if (held)
            held->push_back(item);
        else if (!Commit(m_query, item, 1.0))
            return Outcome::kInvalidToken;
        // A charge or radical right after the count.
        if (Peek() == '+' || Peek() == '-' || Peek() == '*')
            return ReadChargeOrRadical();
        return Outcome::kRead;
    }

    Outcome ReadCount(Item& item)
    {
        bool tooLarge = false;
        int n = 0;
        const char c = Peek();
        if (c == '<' || c == '>') {
            ++m_pos;
            const bool orEqual = Peek() == '=';
            if (orEqual)
                ++m_pos;
            SkipSpace();
            if (!ReadNumber(n, tooLarge) || tooLarge)
                return Outcome::kInvalidToken;
            if (c == '<') {
                item.minimum = 0;
                item.maximum = orEqual ? n : n - 1;
                if (item.maximum < 0)
                    return Outcome::kInvalidToken;
            } else {
                item.minimum = orEqual ? n : n + 1;
                item.maximum = std::max<double>(kNoUpperBound, item.minimum);
            }
            return Outcome::kRead;
        }
        if (!ReadNumber(n, tooLarge)) {
            item.minimum = item.maximum = 1;
            return Outcome::kRead;
        }
        if (tooLarge)
            return Outcome::kInvalidToken;
        item.minimum = item.maximum = n;
        // n-m is a range when the minus sign has no space before it or has space after it;
        // otherwise the minus sign and m are a charge ("C6 -8").
        const size_t afterNumber = m_pos;
        SkipSpace();
        const bool spaceBefore = m_pos != afterNumber;
        if (Peek() == '-' && Peek(1) != '>') {
            const size_t minus = m_pos;
            ++m_pos;
            SkipSpace();
            const bool spaceAfter = m_pos != minus + 1;
            int m = 0;
            if ((!spaceBefore || spaceAfter) && ReadNumber(m, tooLarge)) {
                if (tooLarge)
                    return Outcome::kInvalidToken;
                item.minimum = std::min(n, m);
                item.maximum = std::max(n, m);
                return Outcome::kRead;
            }
        }
        m_pos = afterNumber;
        return Outcome::kRead;
    }

    // "+n", "-n" or "*n"; without a number, 1, and only at the end of the text.
    Outcome ReadChargeOrRadical()
    {
        const char sign = Peek();
        if (sign == '-' && Peek(1) == '>')
            return Outcome::kReactionArrow;
        ++m_pos;
        bool tooLarge = false;
        int n = 0;
        if (!ReadNumber(n, tooLarge)) {
            if (!OnlySpaceFrom(m_pos))
                return Outcome::kInvalidToken;
            n = 1;
        } else if (tooLarge) {
            return Outcome::kInvalidToken;
        }
        if (sign == '*')
            m_query.IncrementRadical(n);
        else
            m_query.IncrementCharge(sign == '-' ? -n : n);
        return Outcome::kRead;
    }

    Outcome ReadGroup()
    {
        ++m_pos;
        std::vector<Item> held;
        while (true) {
            while (IsSpace(Peek()) || Peek() == ',')
                ++m_pos;
            const char c = Peek();
            if (AtEnd() || c == '(' || c == '[')
                return Outcome::kInvalidToken;
            if (c == ')' || c == ']')
                break;
            Outcome o = Outcome::kRead;
            if (c == '+' || c == '-' || c == '*')
                o = ReadChargeOrRadical();
            else if (IsDigit(c) || IsLetter(c))
                o = ReadElementItem(&held);
            else
                o = Outcome::kInvalidToken;
            if (o != Outcome::kRead)
                return o;
        }
        ++m_pos;
        if (held.empty())
            return Outcome::kInvalidToken;
        bool tooLarge = false;
        int multiplier = 1;
        if (ReadNumber(multiplier, tooLarge) && tooLarge)
            return Outcome::kInvalidToken;
        for (const Item& item : held)
            if (!Commit(m_query, item, multiplier))
                return Outcome::kInvalidToken;
        return Outcome::kRead;
    }

    // The minimum into the counts (kept when 0), the maximum into the range maxima. An open
    // upper bound stays open under a multiplier, and never falls below the minimum.
    static bool Commit(vrFormulaQuery& query, const Item& item, double multiplier)
    {
        const double minimum = item.minimum * multiplier;
        if (!query.IncrementAtom(minimum, item.code, 0, 0, item.isotope, 0, true))
            return false;
        const double maximum =
            item.maximum >= kNoUpperBound ? std::max(kNoUpperBound, minimum) : item.maximum * multiplier;
        query.IncrementRangeMax(maximum, item.code, item.isotope);
        return true;
    }

    vrFormulaQuery& m_query;
    const std::string& m_text;
    size_t m_pos = 0;
};

vrFormulaQuery::vrFormulaQuery() = default;

vrFormulaQuery::~vrFormulaQuery() = default;

void vrFormulaQuery::Clear()
{
    vrFormula::Clear();
    m_parsed = false;
    m_exact = false;
    m_elementMaxima.clear();
    m_symbolMaxima.clear();
}

bool vrFormulaQuery::Parse(const std::string& text, vrErr** errors)
{
    Clear();
    Parser parser(*this, text);
    switch (parser.Run()) {
    case Parser::Outcome::kRead:
        return true;
    case Parser::Outcome::kInvalidToken:
        // The user's text is an argument, never part of the format.
        SetFRE(errors, new vrErr("Invalid token in formula: %s", text.c_str()));
        break;
    case Parser::Outcome::kNothingToRead:
        SetFRE(errors, new vrErr("Non-sensical formula"));
        break;
    case Parser::Outcome::kReactionArrow:
        SetFRE(errors, new vrErr("Reaction searching by formula not supported"));
        break;
    }
    m_parsed = false;
    return false;
}

double vrFormulaQuery::GetRangeMax(int code, int isotope) const
{
    if (code >= 1 && code <= 112) {
        double sum = 0;
        for (const auto& [key, maximum] : m_elementMaxima)
            if (key.first == code && (isotope == -1 || key.second == isotope))
                sum += maximum;
        return sum;
    }
    const auto it = m_symbolMaxima.find(kvrPTable.GetSymbol(code));
    return it == m_symbolMaxima.end() ? 0 : it->second;
}

void vrFormulaQuery::IncrementRangeMax(double d, int code, int isotope)
{
    if (code >= 1 && code <= 112)
        m_elementMaxima[{code, isotope}] += d;
    else
        m_symbolMaxima[kvrPTable.GetSymbol(code)] += d;
    Invalidate();
}

void vrFormulaQuery::Dump()
{
    const char* separator = "";
    for (const auto& [element, minimum] : m_elements) {
        const auto it = m_elementMaxima.find({element.GetAtomicNumber(), element.GetIsotope()});
        vrOut << separator << EntryName(element) << "(" << minimum << "-"
              << (it == m_elementMaxima.end() ? 0.0 : it->second) << ")";
        separator = ",";
    }
    for (const auto& [symbol, minimum] : m_labels) {
        const auto it = m_symbolMaxima.find(symbol);
        vrOut << separator << symbol << "(" << minimum << "-" << (it == m_symbolMaxima.end() ? 0.0 : it->second) << ")";
        separator = ",";
    }
    if (m_charge != 0)
        vrOut << " Chg=" << m_charge;
    if (m_radicals != 0)
        vrOut << " Rad=" << m_radicals;
    vrOut << "\n";
    vrIndenter indent(3, vrOut);
    vrOut << "Exact match = " << (m_exact ? "T" : "F") << "\n";
}
