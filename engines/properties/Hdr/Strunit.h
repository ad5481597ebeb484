#pragma once

// Writers of the engine's report text: a caller-owned, zero-filled byte buffer whose text is
// everything before its first zero byte. Lines end with a single carriage return.

#include <cstddef>
#include <string>

namespace Strunit {

// The size of every report buffer the engine is handed.
constexpr size_t Report_size = 40000;

// Appends s and a carriage return at the end of the text in report.
void Strwriteln(std::string const& s, char* report, size_t size = Report_size);

// Appends s without a line end, so that the next piece continues the same line.
void Strwrite(std::string const& s, char* report, size_t size = Report_size);

void init();

}  // namespace Strunit
