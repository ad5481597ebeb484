#pragma once
// vrFormulaQuery: a formula-search query such as C6-8H>10O<=2, parsed into count ranges. The
// counts of the formula hold the minima (kept even when 0), the range maps the maxima.
//
// Syntax, read left to right: an optional leading "=" asks for an exact match; items are
// separated by white space or commas. An element item is an optional isotope number, a symbol
// (read case-tolerantly: "co" is C and O, "cl" is Cl) and a count: n, n-m, <n, <=n, >n, >=n or
// nothing for 1. A charge (+n, -n) or radical count (*n) may follow or stand alone; a sign
// without a number counts 1 and is accepted only at the end. "(" or "[" opens a group, not
// nested, whose closing bracket may carry a multiplier for its element items.

#include "vrErr.h"
#include "vrFormula.h"

#include <map>
#include <string>
#include <utility>

class vrFormulaQuery : public vrFormula {
public:
    // The upper bound of an open range ("H>2").
    static constexpr double kNoUpperBound = 99999;

    vrFormulaQuery();
    vrFormulaQuery(const vrFormulaQuery& other) = default;
    vrFormulaQuery& operator=(const vrFormulaQuery& other) = default;
    ~vrFormulaQuery() override;

    void Clear() override;
    // Reads the query text into this (cleared) query; false after reporting the error to the sink.
    bool Parse(const std::string& text, vrErr** errors);

    // Elements 1 to 112: the sum of the maxima over the isotopes equal to the given one (all
    // isotopes for -1); other codes: the maximum under the code's symbol; 0 when none.
    double GetRangeMax(int code, int isotope) const;
    void IncrementRangeMax(double d, int code, int isotope);

    bool IsParsed() const { return m_parsed; }
    bool IsExact() const { return m_exact; }

    // The ranges and the exact flag, on vrOut.
    void Dump() override;

private:
    class Parser;

    bool m_parsed = false;
    bool m_exact = false;
    std::map<std::pair<int, int>, double> m_elementMaxima;
    std::map<std::string, double> m_symbolMaxima;
};
