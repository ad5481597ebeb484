/*
 * Arithmetic on a value that carries an absolute uncertainty, which sums add up and products and
 * quotients combine to first order as a worst case. Each compound operator drops the stored text
 * and makes the result undefined when an operand is undefined or a divisor is nearly zero. The
 * binary forms run the compound ones on a copy.
 */
#include "qkRealNum.h"

#include <cmath>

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
        // The small term lifts exact powers of ten: 100 with uncertainty 1 gives 2.0000001, which
        // the rounding up below turns into 3 figures, not 2.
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
    // Needs both old values, so it precedes the change of m_value; b may be this object. 10±1
    // times 2±0.1 gives 20±3.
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
