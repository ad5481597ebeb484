#pragma once
// What the custom publishing installation does to a page before it is saved as a document: what
// lies between two splitters becomes one group, the user gives the groups their ID terms and the
// drawing its heading, the layout arranges the sections, and a text file listing the sections is
// written beside the document.

#include <cstdint>

class CwFile;
class Page;

// Alert texts: whether to ask for ID terms, whether to ask for a heading, a splitter through a
// structure (answer 1 marks it "User Defined" and goes on).
inline constexpr short kVoskAskIDTermsAlert = 790;
inline constexpr short kVoskAskHeadingAlert = 791;
inline constexpr short kVoskSplitterCutsAlert = 792;

inline constexpr std::int16_t kVoskCancelled = -128;

// 0 when the save may go on, kVoskCancelled, or the layout's error. Without a file no side file
// is written.
std::int16_t VoskPreSaveActions(Page& page, CwFile* file);
