#pragma once
// Generic groups: label words that stand for a class of substituents (R, X, Ar, R1, R2' ...).
// The names come from the items folder's generic-group file, read at start-up, when a document
// opens and when molecules are analysed; the list only grows. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

// Reads the file when no name is loaded yet or the file changed since the last read; 0 or the
// file's error code, the list left as it was on an error.
std::int16_t GetGenericFile();
// Appends the names of a generic-group file's text: one a line, blank lines and lines beginning
// with "-" or "#" skipped, each line cut at its first tab and its first ";" dropped.
void AppendGenericNames(const std::string& text, std::vector<std::string>& names);
const std::vector<std::string>& GenericNames();
// Empties the list and forgets when the file was read; for tests.
void ResetGenericNamesForTesting(std::vector<std::string> names = {});

// The longest generic name that begins the text (case sensitive; ties keep the earlier name):
// index -1 and matched 0 when none. For R with numbered allowed, digits and then primes may
// follow; numbered tells that any did, and when they end the text (at most three) the whole
// text matches.
void Parse__FindGeneric(const std::string& text, int* index, unsigned long* matched, bool allowNumberedR,
                        bool* numberedR);
// The matched length when the text is a generic group on an atom with that many bonds: a
// numbered R or a one-letter name anywhere, a longer name only for the whole label on an atom
// with fewer than two bonds; else 0.
unsigned long Parse__TestGeneric(const std::string& text, int bondCount);
