#pragma once

#include <memory>
#include <string>

// Reads lists of integers and ranges such as "1-5, 7, 9-12" one item at a
// time. An open range ("9-" at the end) gives -1 as its high end.
class qkNumericListParser {
public:
    // trailingTextAllowed: a number may be followed by other text in its
    // token; hexadecimal: numbers are read in base 16 ("0x" optional).
    qkNumericListParser(const std::string& text, bool trailingTextAllowed, bool hexadecimal);
    ~qkNumericListParser();
    qkNumericListParser(const qkNumericListParser&) = delete;
    qkNumericListParser& operator=(const qkNumericListParser&) = delete;

    // The next item: true with its low and high ends; false at the end of
    // the list, or on an error (then IncurredError tells).
    bool Next(int& low, int& high);
    bool IncurredError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
