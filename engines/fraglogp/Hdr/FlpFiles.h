#pragma once
// Logical files, units and terminal output of the engine.
//
// Files are opened by logical name through the table read from "$KW_ROOT/data/fileio.dat" and
// addressed by unit numbers from a pool; the terminal (unit 6) is standard output.

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

inline constexpr int kTerminalUnit = 6;

struct Lunblk {
    int terminal = 0, dump = 0, spare1 = 0, spare2 = 0, control = 0;
};
extern Lunblk lunblk;

// The logical-file table read from "fileio.dat": entries 1..fiobki.
inline constexpr int kLogicalFiles = 30;
struct Fiobkc {
    Texts<10, kLogicalFiles> name;
    Texts<80, kLogicalFiles> path;
    Texts<50, kLogicalFiles> mode;
    std::string line = std::string(80, ' ');
};
extern Fiobkc fiobkc;
extern int fiobki;

void pmcio_(std::string_view name, std::string_view option);
void fileio_();
void sfopen_(std::string_view logicalName, int& unit, int& status);
void fopen_(std::string_view path, std::string_view mode, int& unit, int& status);
void fclose_(int unit);
void lunext_(int& unit);
void lufree_(int unit);
void wallow_(int unit, int flag);
void fputs_(int unit, std::string_view text);
void fprint_(int unit, std::string_view text);
void fxputs_(int unit, std::string_view text);
void axputs_(std::string_view text);
void put_(std::string_view text);
void prints_(std::string_view text);
void putout_();
void puttty_(std::string_view text);
void crlf_();
void tt_(std::string_view tag);
void tthue_(std::string_view text);
void ttset_(std::string_view name);

// Line and record transfer on an open unit (formatted files line by line, unformatted files
// record by record). Read results: 0 read, -1 end of file, 1 read error or unit not open.
int ReadLine(int unit, std::string& line);
int WriteLine(int unit, std::string_view line);
int ReadRecord(int unit, std::string& payload);
int WriteRecord(int unit, std::string_view payload);

}  // namespace flp
