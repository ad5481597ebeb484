#pragma once

#include <string>

// A number carried with its absolute uncertainty. The uncertainty travels
// through +, * and /, and decides how many significant figures the number is
// shown with. A number can also be undefined (no value known).
class qkRealNum {
public:
    // The value that marks an undefined number.
    static constexpr double kUndefinedValue = 3229572.43;
    // Magnitudes below this count as zero for division and significant figures.
    static const double SMALL_VALUE;

    qkRealNum() = default;
    explicit qkRealNum(double value, double uncertainty = 0.0)
        : m_value(value)
        , m_uncertainty(uncertainty)
    {
    }
    qkRealNum(const qkRealNum&) = default;
    qkRealNum& operator=(const qkRealNum&) = default;
    virtual ~qkRealNum() = default;

    double GetValue() const { return m_value; }
    double GetUncertainty() const { return m_uncertainty; }
    // The text cached by MakeString (empty until then, and after any arithmetic).
    const std::string& GetText() const { return m_text; }

    bool IsDefined() const { return m_value != kUndefinedValue; }
    // 1000 for an exact number (uncertainty 0).
    int NumSigFig() const;

    qkRealNum& operator+=(const qkRealNum& b);
    qkRealNum& operator*=(const qkRealNum& b);
    qkRealNum& operator/=(const qkRealNum& b);
    qkRealNum operator*(const qkRealNum& b) const;
    qkRealNum operator/(const qkRealNum& b) const;

    // Text of x with s significant figures; empty for the undefined value.
    static std::string DblToStr(double x, int s);
    // Analyses a number text: its significant figures, the first and last
    // significant positions and the position of the decimal point (-1 when
    // none), the decimal point being that of the user's locale. Always true.
    static bool ParseString(const std::string& text, int& significant, int& first, int& last, int& decimal);
    // The same with the decimal point given, for texts whose point does not follow the user.
    static bool ParseString(const std::string& text, char decimalPoint, int& significant, int& first, int& last,
                            int& decimal);
    // Fills the cached text with DblToStr(value, NumSigFig()) when it is empty.
    void MakeString() const;

private:
    void SetUndefined();

    double m_value = kUndefinedValue;
    double m_uncertainty = 0.0;
    mutable std::string m_text;
};
