#pragma once
// SD files and pages: reading one stacks its structures in a column, each record's data items
// becoming annotations of its fragment; writing turns each top-level group or fragment of a
// selection into one record whose data items are its objects' annotations. Main thread only.

#include "ZVXReader.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class Page;
class ZvSelection;

// 0; -128 when the user declines a long file; 941 after three failed records in a row ("Unknown
// error while parsing SDfile"), or once the structures placed hold more objects than the open
// budget (kMaxOpenObjects), leaving what was placed before. lasso and preference go to every
// structure's placement unchanged.
std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, PastePreference preference);
// The same with a budget of objects of its own.
std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, PastePreference preference, long objectBudget);

// A SMILES file of `lines` lines that are not blank, read line by line from the stream: each line
// that holds a SMILES (and after blanks the structure's title) becomes a structure, stacked as an
// SD file's are. A line that does not read is skipped; the first such line is named to the user,
// with the count. A long file asks whether to go on once its first structure has read, before it
// is placed: a file no line of which reads asks nothing. 0; -128 when the user declines a long
// file; the first line's reader message when no line reads, or once the structures placed hold
// more objects than the open budget, leaving what was placed before. noLineRead, when given, tells
// that no line read, so that the caller may try other formats.
std::int16_t ReadSMILESFile(Page& page, std::istream& in, long lines, bool lasso, PastePreference preference,
                            bool* noLineRead = nullptr);

// The SD text of the selection; empty when it holds no group or fragment.
std::string WriteSDFile(const ZvSelection& selection);
