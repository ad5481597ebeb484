#pragma once

// The engine's numbered messages. A message number doubles as the engine's error code
// (Wm01::Ferror), so the numbers and texts are fixed.

#include <array>
#include <cstdint>
#include <string>

namespace Ownmenu {

constexpr int Number_of_messages = 116;

// Entries 1 to 116 (entry 0 unused); null outside Assignmessages .. Disposemessages.
using MessageTable = std::array<std::string, Number_of_messages + 1>;
extern MessageTable* Ownmessage;

void Assignmessages();
void Disposemessages();

// The text of message n; the empty text for a number outside 1 to 116 or without a table.
std::string Messagefromfile(int16_t n);

void init();

}  // namespace Ownmenu
