#pragma once
// The layout's error record: an exception whose message is formed once, from its type and an
// optional detail. Callers outside the library build records of their own with it.

#include <stdexcept>
#include <string>

class sdgException : public std::runtime_error {
public:
    // Any int is a type; the named ones have a base text.
    using Type = int;
    static constexpr Type kNoError = 0;
    static constexpr Type kPreemptiveBailout = 1;  // an operation would have corrupted memory
    static constexpr Type kTookTooLong = 2;  // the time limit ran out
    static constexpr Type kOtherError = 3;

    sdgException(Type t, const char* detail);

    // "No error" for type 0; otherwise the type's base text, then ": " and the detail when there
    // is one (an empty detail still adds ": " after a base text); "SDG error" when both are
    // missing.
    static std::string FormMessage(Type t, const char* detail);

    Type type;
};
