#pragma once
// Whole names stored finished in the lexicon ("exact-" entries).

#include <string>

class Segment;

// The lexicon key of the whole list as an exact entry ("exact-" and the words' names run
// together, without the spaces and hyphens the passes write into merged names), or an empty
// text when a word is counted or the lexicon has no such entry.
std::string nomExactKey(const Segment& list);
