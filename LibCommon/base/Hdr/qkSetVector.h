// A sorted set of small non-negative integers, read from list texts of numbers and ranges
// such as "1,3-5" or "9-".
#pragma once

#include <string>
#include <vector>

class qkSetVector : public std::vector<int> {
public:
    // size: the starting size; it grows to one more than the largest member ever added.
    explicit qkSetVector(int size = 0);
    virtual ~qkSetVector();

    void AddHit(int v);
    void RemoveHit(int v);
    // Adds or removes every value from `from` to `to` inclusive; nothing when to < from.
    void FillRange(int from, int to, bool add);

    // One more than the largest member ever added or filled, or the starting size if larger.
    // Removing members does not lower it.
    int GetSize() const { return mSize; }

    // qkTextToSet without hexadecimal numbers.
    static bool TextToSet(const std::string& text, qkSetVector& set, bool trailingTextAllowed);

private:
    void GrowSize(long long top);

    int mSize;
};

// Replaces the set's members (its size stays) with those the text lists: numbers and ranges
// separated by commas, such as "1,3-5"; "9-" runs to the set's size - 1; "empty" is the empty
// set. false for a malformed list, or for a range that would take the set past a million
// members; the members read before that stay.
bool qkTextToSet(const std::string& text, qkSetVector& set, bool trailingTextAllowed, bool hexadecimal);

// Appends the set's members, in ascending order, to the vector; what it held stays.
template <class T>
void qkSetVectorToVector(const qkSetVector& set, std::vector<T>& out)
{
    out.insert(out.end(), set.begin(), set.end());
}
