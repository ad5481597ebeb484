#pragma once

#include <string>
#include <string_view>

// The one rule for what XML can carry, which every text of the XML writers (ZVXML and the XML
// document tree) passes through before it is escaped. Texts reach it as UTF-8. Characters that
// XML 1.0 cannot hold in any form (controls other than tab, CR and LF; U+FFFE, U+FFFF) are left
// out: a reader gets the text back without them, while binary ZVX keeps them. A byte that begins
// no well-formed UTF-8 sequence is taken as a character of the base utilities' own set (Mac
// Roman), so that no text can make a document ill-formed. Gives the text itself when nothing
// changes, else the carried text in buffer.
std::string_view XMLCarriableText(std::string_view text, std::string& buffer);
