#pragma once
// SNException: every refusal inside the naming engine, a code with its text. The codes 1000 to
// 1245 have texts in the engine's error table; 9999 carries a free text.

#include <exception>
#include <string>

class SNConfig;

class SNException : public std::exception {
public:
    SNException(int code, std::string text)
        : m_code(code)
        , m_text(std::move(text))
    {
    }

    int m_code;
    std::string m_text;
};

inline constexpr int kSNFreeTextError = 9999;

// Throws the code with its text from the engine's table ("Unknown error code (n)" for a code
// the table does not hold); creates the engine when it does not exist yet.
[[noreturn]] void ThrowSNException(int code);
// Throws code 9999 with the text as it stands.
[[noreturn]] void ThrowSNException(const char* text);
// Throws code 9999 saying what the engine cannot name yet: "This structure cannot be named yet: "
// followed by what stopped it (the group, the element or the rule).
[[noreturn]] void ThrowSNUnsupported(const std::string& what);

// Runs a naming road whose refusal leaves the molecule to the roads after it: false, the name
// cleared, where it refuses; the time-out of the naming (1240) is passed on.
template <class Road>
bool SNRoadOrLeave(std::string& name, Road&& road)
{
    try {
        return road();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        name.clear();
        return false;
    }
}

// Writes to standard error and flushes it while the options' debugOutput is on.
void DebugPrint(const SNConfig* config, const char* format, ...) __attribute__((format(printf, 2, 3)));
