#pragma once
// Routines of the molecule reader that ring perception and the canonical writer call.

#include <string_view>

namespace flp {

int konect_(int a, int b);
void join_(int a, int b, int code);
void sever_(int a, int b);
void squash_(const int* keep, int count);
void store_(int slot);
void recall_(int slot);
void smilin_(std::string_view text, int report, int& ok);
int numbof_(std::string_view symbol, int inBracket);

}  // namespace flp
