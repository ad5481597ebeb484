// Integers of the program's own stored records are written most significant byte first.
#pragma once

#include <cstdint>

void INT16_Externalize(void* destination, std::int16_t value);
void INT32_Externalize(void* destination, std::int32_t value);
