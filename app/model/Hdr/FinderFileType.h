#pragma once
// The four-character type code that names every file format.

#include <cstdint>

using FinderFileType = std::uint32_t;
