#pragma once
// Which single edits the typo search tries: per phase, rules on the letters around a position
// and on known syllables decide whether a position is tried, which letters are tried there,
// and where the walk goes on after a skipped word.

#include <string>

namespace nomtypo {

// Letters are tried in these orders; the order decides which correction is listed first.
constexpr const char* kDeletionAlphabet = "zlxwvtshrqpnmkjgfdcbyaieou";
constexpr const char* kSubstitutionAlphabet = "zlxwvtsrqpnmkjhgfdcbyeoaiu";

// Whether to make candidates at a position, and where the walk goes on when not.
struct Position {
    bool tried;
    int next;  // the next position when skipped
};

// Swapping w[p] and w[p + 1]; original is the caller's name before lower-casing.
Position Inversion(const std::string& w, const std::string& original, int p, int end);
// Deleting w[p].
Position Addition(const std::string& w, int p, int start, int end);
// Inserting a letter before w[p], and whether letter c is tried there.
Position Deletion(const std::string& w, int p, int end);
bool DeletionLetter(const std::string& w, int p, int end, char c);
// Replacing w[p], and whether letter c is tried in its place.
Position Substitution(const std::string& w, int p, int end);
bool SubstitutionLetter(const std::string& w, int p, char c);

}  // namespace nomtypo
