#pragma once
// Errors of the chemistry core: vrErr is one numbered, formatted message with a severity, linked
// into a chain that it owns; vrErr2 is the exception that carries a chain.
//
// An operation that can fail takes an error sink (vrErr**):
//   null             show the error at once (vrShowAndDelete), then delete it
//   kvrErrDiscard    (the value 16) delete it
//   kvrErrThrow      (the value 32) throw it as vrErr2
//   any other value  collect it: the new error goes in front of the chain stored there
//
// Formats are printf formats. Text from outside (labels, names, file data, exception messages)
// must only ever be an argument of "%s" (SetFRE(sink, text) does that), never a format.

#include "vrObject.h"

#include <concepts>
#include <cstdarg>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__GNUC__) || defined(__clang__)
#define VR_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define VR_PRINTF_FORMAT(formatIndex, firstArg)
#endif

class vrErr;

// Answers of an alert, one bit each: 1, 2, 4, 8, 16, 32, 64 and 256 are in use.
using vrFlowType = int;

inline vrErr** const kvrErrDiscard = reinterpret_cast<vrErr**>(16);
inline vrErr** const kvrErrThrow = reinterpret_cast<vrErr**>(32);

class vrErr : public vrObject {
    friend class vrErr2;

public:
    static constexpr int kCodeMask = 0x1FFFFFF;  // the code lies in the low 25 bits of a code word
    static constexpr int kTextCode = 2001;  // code of errors made from a text

    // From a code word: severity from its top 7 bits (0: from the message), message from the table.
    vrErr(int codeWord, ...);
    vrErr(int codeWord, va_list& args);
    // From a format: code 2001, severity from its ".i.", ".w." or ".e." prefix.
    vrErr(const char* format, ...) VR_PRINTF_FORMAT(2, 3);
    vrErr(const char* format, va_list& args) VR_PRINTF_FORMAT(2, 0);
    template <class S, class... A>
    requires std::same_as<std::remove_cvref_t<S>, std::string>
    explicit vrErr(S&& format, A... args);

    vrErr(const vrErr& other);
    vrErr& operator=(const vrErr& other);
    ~vrErr() override;

    // A chain is valid when every error passes the validity word test and no link loops back.
    bool IsValid() const override;

    int GetSeverity() const { return m_severity; }
    void SetSeverity(int severity) { m_severity = severity; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetFormat() const { return m_format; }
    int GetCode() const { return m_code; }
    // An error that stands for another (a note in front of a chain) takes over its code.
    void SetCode(int code) { m_code = code & kCodeMask; }
    vrErr* GetNext() const { return m_next; }
    void SetNext(vrErr* next) { m_next = next; }
    Tristate GetKey() const { return m_key; }

    // Message texts and severity prefixes.
    static std::string GetErrorMsg(int code);
    std::string ParseText(const std::string& format);
    std::string ParseTextDefault(const std::string& format);

    // A new error in front of this one (and its chain); returns the new head.
    vrErr* Chain(int codeWord, ...);
    vrErr* Chain(const char* format, ...) VR_PRINTF_FORMAT(2, 3);

    [[noreturn]] static void Throw(int codeWord, ...);
    [[noreturn]] static void Throw(const char* format, ...) VR_PRINTF_FORMAT(1, 2);
    [[noreturn]] static void Throw(vrErr* err);

    // Key message of a chain.
    vrErr* KeyMessageInErrorChain(bool lastUnmarked) const;
    void SetKeyMessage(bool keepExisting, Tristate mark);

    // Walks a chain; a destroyed error or a link back into the chain makes it false. With repair
    // the chain is cut before the bad error (the head becomes null when the head is bad).
    static bool ValidateErr(vrErr*& chain, bool repair);

    // Shows the chain: "$>" lines on the diagnostic stream, then the summary, then (unless the
    // core is quiet) a message box. Returns the answer.
    vrFlowType Alert(unsigned answers, vrFlowType flow, bool* always) const;

    void Suppress();
    bool IsSuppressed() const;

    // The level of alerts the host keeps from the user; a dialog that must be seen (the
    // structure-problem reporter's) puts it to 0 for its span.
    static int m_suppressLevel;

    // The error after which a walk along the chain must stop because its link leads back into
    // the chain; null for a chain without a loop.
    static const vrErr* LastBeforeLoop(const vrErr* head);

private:
    struct ShallowCopy { };
    vrErr(const vrErr& other, ShallowCopy);
    void InitFromCode(int codeWord, va_list& args);
    void InitFromFormat(const char* format, va_list& args) VR_PRINTF_FORMAT(2, 0);
    void Init2();
    void DeleteChain();
    void CopyChainFrom(const vrErr& other);

    int m_severity = 0;
    std::string m_text;
    std::string m_format;
    int m_code = kTextCode;
    vrErr* m_next = nullptr;
    Tristate m_key = 0;
};

// A text format is handed on to the C-string form (a variadic function must not start its
// argument list from a reference parameter).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
template <class S, class... A>
requires std::same_as<std::remove_cvref_t<S>, std::string> vrErr::vrErr(S&& format, A... args)
    : vrErr(format.c_str(), args...)
{
}
#pragma GCC diagnostic pop

// The exception of the chemistry core; it owns its chain.
class vrErr2 : public std::runtime_error {
public:
    explicit vrErr2(vrErr* err);
    vrErr2(const vrErr2& other);
    vrErr2& operator=(const vrErr2& other);
    ~vrErr2() override;

    // The key message's text; without an error, the message given at construction.
    const char* what() const noexcept override;

    vrErr* GetErr() const { return m_err; }
    // Hands the chain to the caller, who then owns it.
    vrErr* ReleaseErr()
    {
        vrErr* e = m_err;
        m_err = nullptr;
        return e;
    }

private:
    vrErr* m_err;
};

// Error sinks.
bool FREisPointer(vrErr** sink);
int SetFRE(vrErr** sink, vrErr* err);
int SetFRE(vrErr** sink, const std::string& text);

[[noreturn]] void vrThrow(vrErr* err);
vrFlowType vrShowAndDelete(vrErr* err, unsigned answers, vrFlowType flow);
vrFlowType vrShowAndDelete(const char* format, ...) VR_PRINTF_FORMAT(1, 2);

// printf into a string of any length; "<Unknown>" when memory runs out.
std::string vrVsPrintF(const char* format, va_list& args) VR_PRINTF_FORMAT(1, 0);

// The errors the user chose not to see again, recognised by their message format or code.
class vrErrorList {
public:
    int Add(const vrErr& err, bool lookupOnly);
    int Lookup(const vrErr& err) const;
    int LookupString(const std::string& text) const;
    static void GetRange(const vrErr& err, const vrErr*& first, const vrErr*& last);
    static std::string Key(const vrErr& err);

private:
    std::vector<std::pair<std::string, int>> m_keys;
    int m_nextIndex = 1;
};

extern vrErrorList gvrSuppressedErrors;

// Scoped switch: while one lives, the core asks the user nothing.
class vrPushNonInteractive {
public:
    vrPushNonInteractive();
    ~vrPushNonInteractive();
    vrPushNonInteractive(const vrPushNonInteractive&) = delete;
    vrPushNonInteractive& operator=(const vrPushNonInteractive&) = delete;

private:
    bool m_wasQuiet;
};
