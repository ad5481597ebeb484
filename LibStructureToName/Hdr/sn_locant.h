#pragma once
// SNLocant: one locant of a name (4, 4a, 2', 3a<sup>1</sup>, 1<sup>4</sup>, <i>N</i>). Its order
// decides which locants are lowest everywhere in naming; its text is the form written into names.

#include <list>
#include <string>

class SNLocant {
public:
    // The empty locant.
    SNLocant() = default;
    SNLocant(int number, std::string appendage, int compositeNumber = -1)
        : number(number)
        , compositeNumber(compositeNumber)
        , appendage(std::move(appendage))
    {
    }

    // The text, built once; throws 1197 for a text beginning with '0'.
    const std::string& Get() const;
    const std::string& GetPrimelessAppendage() const;
    bool IsNumeric() const { return appendage.empty(); }
    bool IsEmpty() const { return number == -1 && reserved == -1 && compositeNumber == -1 && appendage.empty(); }

    bool operator==(const SNLocant& other) const
    {
        return compositeNumber == other.compositeNumber && number == other.number && reserved == other.reserved &&
            appendage == other.appendage;
    }
    // The number, for a locant without appendage.
    bool operator==(const int& n) const { return number == n && appendage.empty(); }
    bool operator<(const SNLocant& other) const;
    // Greater or equal: true for equal locants too (TrueGreater is the strict form).
    bool operator>(const SNLocant& other) const { return other < *this || *this == other; }

    int number = -1;
    int reserved = -1;
    int compositeNumber = -1;
    std::string appendage;

private:
    mutable std::string text;
    mutable std::string primelessAppendage;
};

struct TrueGreater {
    bool operator()(const SNLocant& a, const SNLocant& b) const { return b < a; }
};

// Ring assemblies: unprimed locants first, then by number and appendage.
bool funcSortLocantsForRingAssembly(const SNLocant& a, const SNLocant& b);
bool funcSortListOfLocantsForRingAssembly(const std::list<SNLocant>& a, const std::list<SNLocant>& b);
struct SortLocantsForRingAssembly {
    bool operator()(const SNLocant& a, const SNLocant& b) const { return funcSortLocantsForRingAssembly(a, b); }
};
struct SortListOfLocantsForRingAssembly {
    bool operator()(const std::list<SNLocant>& a, const std::list<SNLocant>& b) const
    {
        return funcSortListOfLocantsForRingAssembly(a, b);
    }
};

// The next peripheral bond letter: a ... z, then a<sub>1</sub> ... z<sub>1</sub>; "%1135%" after
// that or for any other text.
void GetNextBondLetter(std::string& letter);
