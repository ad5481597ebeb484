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

// The SD text of the selection; empty when it holds no group or fragment.
std::string WriteSDFile(const ZvSelection& selection);
