#include "qkRealNum.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "qkCharUtils.h"
#include "qkStringUtils.h"

const double qkRealNum::SMALL_VALUE = 1e-50;

void qkRealNum::SetUndefined()
{
    m_value = kUndefinedValue;
    m_uncertainty = 0.0;
}

int qkRealNum::NumSigFig() const
{
    if (m_uncertainty == 0.0)
        return 1000;
    const double magnitude = std::fabs(m_value);
    if (magnitude > SMALL_VALUE) {
        const double x = 1e-7 - std::log10(m_uncertainty / magnitude);
        // Non-positive x would round to zero or below, and the count never goes
        // below zero. A relative uncertainty too small for an int of figures is
        // as good as exact.
        if (!(x > 0))
            return 0;
        if (!(x < 1000.0))
            return 1000;
        return static_cast<int>(x + 0.99999999);
    }
    return m_uncertainty < 5.0 ? 1 : 0;
}

qkRealNum& qkRealNum::operator+=(const qkRealNum& b)
{
    m_text.clear();
    if (!IsDefined() || !b.IsDefined()) {
        SetUndefined();
        return *this;
    }
    m_value += b.m_value;
    m_uncertainty += b.m_uncertainty;
    return *this;
}

qkRealNum& qkRealNum::operator*=(const qkRealNum& b)
{
    m_text.clear();
    if (!IsDefined() || !b.IsDefined()) {
        SetUndefined();
        return *this;
    }
    const double a = m_value;
    m_uncertainty = std::fabs(b.m_value) * m_uncertainty + std::fabs(a) * b.m_uncertainty;
    m_value = a * b.m_value;
    return *this;
}

qkRealNum& qkRealNum::operator/=(const qkRealNum& b)
{
    m_text.clear();
    if (!IsDefined() || !b.IsDefined() || std::fabs(b.m_value) < SMALL_VALUE) {
        SetUndefined();
        return *this;
    }
    const double a = m_value;
    const double d = b.m_value;
    m_uncertainty = (std::fabs(m_uncertainty * d) + std::fabs(b.m_uncertainty * a)) / (d * d);
    m_value = a / d;
    return *this;
}

qkRealNum qkRealNum::operator*(const qkRealNum& b) const
{
    qkRealNum result(*this);
    result *= b;
    return result;
}

qkRealNum qkRealNum::operator/(const qkRealNum& b) const
{
    qkRealNum result(*this);
    result /= b;
    return result;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool qkRealNum::ParseString(const std::string& text, int& significant, int& first, int& last, int& decimal)
{
    return ParseString(text, qk::GetDecimalPoint(), significant, first, last, decimal);
}

bool qkRealNum::ParseString(const std::string& text, char decimalPoint, int& significant, int& first, int& last,
                            int& decimal)
{
    const int size = static_cast<int>(text.size());
    const size_t point = text.find(decimalPoint);
    decimal = point == std::string::npos ? -1 : static_cast<int>(point);
    // Leading zeros, signs and the decimal point are not figures, whichever character the
    // decimal point is: "0,50" has two figures where the point is a comma.
    const std::string leading = std::string("0+-") + decimalPoint;
    const size_t firstFigure = text.find_first_not_of(leading);
    first = firstFigure == std::string::npos ? size : static_cast<int>(firstFigure);
    const size_t exponent = text.find_first_of("eE");
    last = (exponent == std::string::npos ? size : static_cast<int>(exponent)) - 1;
    // Without a decimal point, trailing zeros are not significant.
    if (decimal < 0)
        while (last > first && text[static_cast<size_t>(last)] == '0')
            --last;
    if (last < first) {
        const size_t nonZero = text.find_first_not_of("0+-");
        first = nonZero == std::string::npos ? size : static_cast<int>(nonZero);
        significant = 1;
        return true;
    }
    significant = last - first + 1;
    if (decimal > first && decimal < last)
        --significant;
    if (significant < 1)
        significant = 1;
    return true;
}

std::string qkRealNum::DblToStr(double x, int s)
{
    if (x == kUndefinedValue)
        return std::string();
    std::string t = qk::NumToStr(x);
    if (x == 0 || s <= 0 || !std::isfinite(x))
        return t;
    // The text comes from the C-locale formatter, so its decimal point is "."
    // whatever the user's locale says.
    int significant, first, last, decimal;
    ParseString(t, '.', significant, first, last, decimal);
    if (significant == s || significant - s < -5)
        return t;
    const size_t exponent = t.find_first_of("eE");
    size_t mantissaEnd = exponent == std::string::npos ? t.size() : exponent;

    if (significant < s) {
        // Too few figures: zeros after the last significant digit, behind a
        // decimal point that is added when there is none.
        if (decimal >= 0) {
            t.insert(static_cast<size_t>(last) + 1, static_cast<size_t>(s - significant), '0');
        } else {
            const int digits = static_cast<int>(mantissaEnd) - first;
            if (digits >= s)
                return t;
            t.insert(mantissaEnd, "." + std::string(static_cast<size_t>(s - digits), '0'));
        }
        return t;
    }

    // Too many figures: round half up on the text.
    std::vector<size_t> figures;
    for (int i = first; i <= last; ++i)
        if (t[static_cast<size_t>(i)] != '.')
            figures.push_back(static_cast<size_t>(i));
    if (figures.size() <= static_cast<size_t>(s))
        return t;
    size_t keepLast = figures[static_cast<size_t>(s) - 1];
    if (t[figures[static_cast<size_t>(s)]] >= '5') {
        long i = static_cast<long>(keepLast);
        for (;;) {
            if (i >= 0 && t[static_cast<size_t>(i)] == '.') {
                --i;
            } else if (i >= 0 && t[static_cast<size_t>(i)] == '9') {
                t[static_cast<size_t>(i)] = '0';
                --i;
            } else if (i >= 0 && IsDigit(t[static_cast<size_t>(i)])) {
                ++t[static_cast<size_t>(i)];
                break;
            } else {
                // The carry ran past the first digit (99.96 -> 100.0).
                const size_t at = static_cast<size_t>(i + 1);
                t.insert(at, 1, '1');
                for (size_t& f : figures)
                    if (f >= at)
                        ++f;
                if (decimal >= static_cast<int>(at))
                    ++decimal;
                ++mantissaEnd;
                keepLast = figures[static_cast<size_t>(s) - 1];
                break;
            }
        }
    }
    // Dropped digits before the decimal point become zeros; those after it go.
    size_t removeFrom = mantissaEnd;
    for (size_t k = static_cast<size_t>(s); k < figures.size(); ++k) {
        if (decimal < 0 || figures[k] < static_cast<size_t>(decimal))
            t[figures[k]] = '0';
        else
            removeFrom = std::min(removeFrom, figures[k]);
    }
    if (decimal >= 0) {
        const size_t point = static_cast<size_t>(decimal);
        removeFrom = std::max(removeFrom, point + 1);
        t.erase(removeFrom, mantissaEnd - removeFrom);
        // No fraction left: the point goes, unless the last kept digit stands
        // right before it (123.456 with 3 figures gives "123.").
        if (removeFrom == point + 1 && keepLast + 1 != point)
            t.erase(point, 1);
    }
    return t;
}

void qkRealNum::MakeString() const
{
    if (m_text.empty())
        m_text = DblToStr(m_value, NumSigFig());
}
