#pragma once

// Numbered reference texts of the measured-value database: texts separated by zero bytes in a
// text file whose head names its offset index; the index is built in the scratch folder on
// first use.

#include <cstdint>
#include <string>

namespace Db2 {

// Writes the offset index of textfile: 4-byte big-endian offsets, entry 0 = 0, entry k the
// offset after the k-th zero byte. False when a file cannot be opened or written.
bool Creation_of_directional_codes_for_text(std::string const& textfile, std::string const& indexfile);
// Copies text textno into outfile, one line per line feed: result 2 when copied, 1 otherwise
// (a missing text file leaves outfile empty; a text number beyond the index, a damaged head or
// offset leaves it untouched).
void Selection_of_text(std::string const& textfile, std::string const& outfile, int16_t textno, int16_t& result);

extern int16_t Readbytes;
void init();

}  // namespace Db2
