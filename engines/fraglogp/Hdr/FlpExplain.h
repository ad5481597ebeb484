#pragma once
// The explanation table: one line per contribution of a calculation, with a display of the
// structure at its head, left in xtag/xplain/nxblok for the caller.

#include <string>
#include <string_view>

namespace flp {

void clearx_();
void exbuff_(std::string_view tag, std::string_view text);
// Class "HEADER" writes the table frame; "RESULT" the closing line.
void outlin_(std::string_view cls, std::string_view type, std::string_view description, std::string_view comment,
             float value);
void spiel_(int level, std::string_view smiles);
void ertext_(std::string& text, int level);

}  // namespace flp
