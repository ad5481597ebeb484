#pragma once
// Text utilities of the fragment logP engine.
//
// Engine texts are fixed-length fields padded with blanks. A read-only text is passed as a view
// (its length is the field's length); a written text is a std::string whose size the caller has
// set to the field's length, and the routine keeps that size. Logical results are 1 or 0.

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

// t cut or blank-padded to n characters.
std::string Fixed(std::string_view t, size_t n);
// t without its trailing blanks.
std::string_view Trimmed(std::string_view t);

int isclet_(char c);
int iscup_(char c);
int isclow_(char c);
int iscdig_(char c);
int iscpri_(char c);
int lenstr_(std::string_view text);
void allcap_(std::string_view source, std::string& destination);
void allsml_(std::string_view source, std::string& destination);
int chreqv_(std::string_view a, std::string_view b);
void afgets_(int n, char separator, std::string_view line, std::string& field, int& fieldLength, int& start);
void afextr_(int n, char separator, std::string_view line, std::string& field);
void readi_(std::string_view text, int& value, int& status, int& last);
void readr_(std::string_view text, float& value, int& status);
void squeez_(char c, int maxRun, std::string_view source, std::string& destination);
void append_(std::string& destination, std::string_view text);

// A table of pairs of fragment numbers: pair j is (p(j, 1), p(j, 2)).
using PairTable = Arr2<int, 160, 2>;
// list[0] .. list[count-1] are the fragment numbers.
void app_single__(std::string& text, const int* list, int count);
void app_pair__(std::string& text, const PairTable& pairs, int count);

}  // namespace flp
