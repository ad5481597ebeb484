#pragma once
// Routines of other parts of the engine that refractivity, the screen and the host call.

#include <string>
#include <string_view>

namespace flp {
void smilin_(std::string_view text, int report, int& ok);
void bigone_(int& ok, int& changed, std::string& smiles);
void zcanon_();
void zgenes_();
void stdSMILES(std::string& smiles);
void ruded_(int mode, float& value, int& level);
void audit_(std::string_view text);
}  // namespace flp
