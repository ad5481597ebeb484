/*
 * Builds error objects from a format or a numbered message, links them into chains and delivers
 * them. A constructor formats its text through vrVsPrintF after ParseText has dealt with the
 * severity prefix. Chain puts a new error in front of an existing one, so the head is the newest,
 * and an error owns what follows it through m_next. SetFRE routes an error to a pointer, a throw,
 * deletion or an alert, and Alert consults the suppression list before it shows anything.
 */
#include "vrErr.h"

#include "vrGlobals.h"
#include "vrLogger.h"
#include "vrOutput.h"

#include "qkMessageBox.h"
#include "qkStringUtils.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>

vrErrorList gvrSuppressedErrors;

// The "VR Error" table (vrErrTable.cpp).
std::string vrErrorTableText(int code);

// ---------------------------------------------------------------------------------------------
// Formatting

std::string vrVsPrintF(const char* format, va_list& args)
{
    if (!format)
        return std::string();
    char small[512];
    // vsnprintf uses up the list it is given, so each pass works on its own copy and args stays
    // usable for the second.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return "<Unknown>";
    // Up to 511 characters fit beside the terminating null. A longer text was cut, so it is
    // formatted again into n + 1 bytes and the null is then dropped.
    if (n < static_cast<int>(sizeof small))
        return std::string(small, static_cast<size_t>(n));
    try {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        va_copy(copy, args);
        std::vsnprintf(big.data(), big.size(), format, copy);
        va_end(copy);
        big.resize(static_cast<size_t>(n));
        return big;
    } catch (const std::bad_alloc&) {
        return "<Unknown>";
    }
}

// ---------------------------------------------------------------------------------------------
// Walking chains safely

const vrErr* vrErr::LastBeforeLoop(const vrErr* head)
{
    if (!head)
        return nullptr;
    // Two pointers at speeds one and two meet only inside a loop; restarting one from the head at
    // equal speed makes them meet at the loop's entry. For A, B, C with C linking back to B, they
    // meet at C, then at B, and the result is C, whose link must not be followed.
    const vrErr* slow = head;
    const vrErr* fast = head;
    for (;;) {
        if (!fast->m_next || !fast->m_next->m_next)
            return nullptr;
        slow = slow->m_next;
        fast = fast->m_next->m_next;
        if (slow == fast)
            break;
    }
    const vrErr* start = head;
    while (start != slow) {
        start = start->m_next;
        slow = slow->m_next;
    }
    const vrErr* last = start;
    while (last->m_next != start)
        last = last->m_next;
    return last;
}

namespace {

// Calls f on each error of the chain, once each, even when a link loops back.
template <class F>
void ForEachInChain(const vrErr* head, F f)
{
    const vrErr* stop = vrErr::LastBeforeLoop(head);
    for (const vrErr* p = head; p; p = (p == stop ? nullptr : p->GetNext()))
        f(p);
}

const vrErr* LastInChain(const vrErr* head)
{
    const vrErr* last = nullptr;
    ForEachInChain(head, [&](const vrErr* e) { last = e; });
    return last;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

void vrErr::InitFromFormat(const char* format, va_list& args)
{
    // The format is the caller's, with its severity prefix taken off.
    m_format = ParseText(format ? format : "");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    m_text = vrVsPrintF(m_format.c_str(), args);
#pragma GCC diagnostic pop
    Init2();
}

void vrErr::InitFromCode(int codeWord, va_list& args)
{
    // The low 25 bits are the code and those above the severity: 3 * 2^25 + 2016 gives severity 3
    // and code 2016. Severity has to be set before ParseText, because ParseTextDefault fills it in
    // only while it is 0; the code word thus outranks the message's prefix.
    m_severity = codeWord >> 25;
    m_code = codeWord & kCodeMask;
    m_format = ParseText(GetErrorMsg(m_code));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    m_text = vrVsPrintF(m_format.c_str(), args);
#pragma GCC diagnostic pop
    Init2();
}

vrErr::vrErr(int codeWord, ...)
{
    va_list args;
    va_start(args, codeWord);
    InitFromCode(codeWord, args);
    va_end(args);
}

vrErr::vrErr(int codeWord, va_list& args) { InitFromCode(codeWord, args); }

vrErr::vrErr(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    InitFromFormat(format, args);
    va_end(args);
}

vrErr::vrErr(const char* format, va_list& args) { InitFromFormat(format, args); }

void vrErr::Init2()
{
    // The suppression list identifies an unnumbered error by its format. A bare %s would make all
    // such errors look alike, so the finished text takes its place.
    if (m_format == "%s")
        m_format = m_text;
    if (vrVarnesse::pInit2)
        vrVarnesse::pInit2(this);
}

// Copies one error without its link or key mark. CopyChainFrom rebuilds the links, and the copy
// constructor of vrErr2 carries the marks over.
vrErr::vrErr(const vrErr& other, ShallowCopy)
    : vrObject(other)
    , m_severity(other.m_severity)
    , m_text(other.m_text)
    , m_format(other.m_format)
    , m_code(other.m_code)
{
}

vrErr::vrErr(const vrErr& other)
    : vrErr(other, ShallowCopy{})
{
    CopyChainFrom(other);
}

vrErr& vrErr::operator=(const vrErr& other)
{
    if (this == &other)
        return *this;
    // Copy first: the source may lie in this error's own chain.
    vrErr copy(other);
    DeleteChain();
    m_severity = copy.m_severity;
    m_text = std::move(copy.m_text);
    m_format = std::move(copy.m_format);
    m_code = copy.m_code;
    m_next = copy.m_next;
    // Ownership of the copied chain has moved to this error; without this line the destructor of
    // copy would delete it.
    copy.m_next = nullptr;
    return *this;
}

vrErr::~vrErr() { DeleteChain(); }

void vrErr::CopyChainFrom(const vrErr& other)
{
    vrErr* tail = this;
    // The first error is skipped because the constructor has copied it already. A source that
    // loops back gives a straight copy, since each error is visited once.
    ForEachInChain(other.m_next ? &other : nullptr, [&](const vrErr* e) {
        if (e == &other)
            return;
        tail->m_next = new vrErr(*e, ShallowCopy{});
        tail = tail->m_next;
    });
}

// Frees the followers one by one instead of through nested destructors. Each link is cleared
// before the delete, because the destructor calls this method again and would free the next errors
// a second time. The walk ends at stop, whose link leads back into the part already handled.
void vrErr::DeleteChain()
{
    const vrErr* stop = LastBeforeLoop(this);
    vrErr* p = (this == stop) ? nullptr : m_next;
    m_next = nullptr;
    while (p && p != this) {
        vrErr* next = (p == stop) ? nullptr : p->m_next;
        p->m_next = nullptr;
        delete p;
        p = next;
    }
}

bool vrErr::IsValid() const
{
    vrErr* head = const_cast<vrErr*>(this);
    return ValidateErr(head, false);
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string vrErr::GetErrorMsg(int code)
{
    if (code >= 2000 && code <= 2299)
        return vrErrorTableText(code);
    if (vrVarnesse::pGetErrorMsg)
        return vrVarnesse::pGetErrorMsg(code);
    return qk::NumToStr(code, "Error #%d");
}

std::string vrErr::ParseText(const std::string& format)
{
    if (vrVarnesse::pParseText)
        return vrVarnesse::pParseText(this, format);
    return ParseTextDefault(format);
}

// Strips one trailing newline and a known severity prefix: ".w.Reaction contains no steps." gives
// severity 2 and the text without ".w.". An unknown letter stays in the text. A severity set
// earlier is kept although the prefix is still removed; with neither, 3 applies.
std::string vrErr::ParseTextDefault(const std::string& format)
{
    std::string f = format;
    if (!f.empty() && f.back() == '\n')
        f.pop_back();
    int severity = 0;
    if (f.size() >= 3 && f[0] == '.' && f[2] == '.') {
        switch (std::toupper(static_cast<unsigned char>(f[1]) & 0x7F)) {
        case 'I':
            severity = 1;
            break;
        case 'W':
            severity = 2;
            break;
        case 'E':
            severity = 3;
            break;
        default:
            break;
        }
        if (severity)
            f.erase(0, 3);
    }
    if (m_severity == 0)
        m_severity = severity ? severity : 3;
    return f;
}

// ---------------------------------------------------------------------------------------------
// Chains

vrErr* vrErr::Chain(int codeWord, ...)
{
    va_list args;
    va_start(args, codeWord);
    // The new error takes ownership of this one, so this one must have come from new, and the
    // caller has to go on with the returned pointer as head of the chain.
    vrErr* e = new vrErr(codeWord, args);
    va_end(args);
    e->m_next = this;
    return e;
}

vrErr* vrErr::Chain(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vrErr* e = new vrErr(format, args);
    va_end(args);
    e->m_next = this;
    return e;
}

void vrErr::Throw(int codeWord, ...)
{
    va_list args;
    va_start(args, codeWord);
    vrErr* e = new vrErr(codeWord, args);
    va_end(args);
    // The exception owns the error from here on and deletes it in its destructor.
    throw vrErr2(e);
}

void vrErr::Throw(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vrErr* e = new vrErr(format, args);
    va_end(args);
    throw vrErr2(e);
}

void vrErr::Throw(vrErr* err) { throw vrErr2(err); }

void vrThrow(vrErr* err) { throw vrErr2(err); }

// Picks the message that stands for the chain: the first marked 1, else, if lastUnmarked is set,
// the last marked 0, else the last error. Marks 0, 0, -1 from the head give the second error.
// Without lastUnmarked, a chain with no 1 gives null.
vrErr* vrErr::KeyMessageInErrorChain(bool lastUnmarked) const
{
    const vrErr* key = nullptr;
    const vrErr* lastZero = nullptr;
    const vrErr* last = nullptr;
    ForEachInChain(this, [&](const vrErr* e) {
        if (e->m_key == 1 && !key)
            key = e;
        if (e->m_key == 0)
            lastZero = e;
        last = e;
    });
    if (!key && lastUnmarked)
        key = lastZero ? lastZero : last;
    return const_cast<vrErr*>(key);
}

void vrErr::SetKeyMessage(bool keepExisting, Tristate mark)
{
    // Only this error and those behind it are searched. A key message found there either keeps its
    // rank or drops to -1, so that it does not compete with the new one in KeyMessageInErrorChain.
    if (mark == 1) {
        vrErr* marked = nullptr;
        ForEachInChain(this, [&](const vrErr* e) {
            if (!marked && e->m_key == 1)
                marked = const_cast<vrErr*>(e);
        });
        if (marked) {
            if (keepExisting)
                return;
            marked->m_key = -1;
        }
    }
    m_key = mark;
}

// Returns false when a fault was found, even if it has been repaired. Repair clears the bad link
// or the caller's head pointer, and does not free what hung behind it.
bool vrErr::ValidateErr(vrErr*& chain, bool repair)
{
    if (!chain)
        return true;
    if (!chain->HasValidWord()) {
        if (repair)
            chain = nullptr;
        return false;
    }
    // A link is looked at before it is followed: a destroyed error or a link back into the
    // chain ends the walk there.
    std::unordered_set<const vrErr*> seen{chain};
    for (vrErr* p = chain;;) {
        vrErr* next = p->m_next;
        if (!next)
            return true;
        if (seen.count(next) || !next->HasValidWord()) {
            if (repair)
                p->m_next = nullptr;
            return false;
        }
        seen.insert(next);
        p = next;
    }
}

// ---------------------------------------------------------------------------------------------
// Sinks

bool FREisPointer(vrErr** sink) { return sink != nullptr && sink != kvrErrDiscard && sink != kvrErrThrow; }

// Takes over err whatever the sink, so the caller may reach it afterwards only through a pointer
// sink. A null err leaves a valid held error in place.
int SetFRE(vrErr** sink, vrErr* err)
{
    if (sink == nullptr) {
        if (err)
            vrShowAndDelete(err, 16, 0);
        return 0;
    }
    if (sink == kvrErrDiscard) {
        delete err;
        return 0;
    }
    if (sink == kvrErrThrow) {
        if (err)
            vrThrow(err);
        return 0;
    }
    vrErr* held = *sink;
    if (held && held->HasValidWord()) {
        if (!err)
            return 0;
        bool alreadyIn = false;
        // The held error goes behind the new ones: held A and new C, B give C, B, A. If err
        // already contains the held error, as after calling Chain on it, linking it again would
        // close a loop.
        ForEachInChain(err, [&](const vrErr* e) { alreadyIn = alreadyIn || e == held; });
        if (!alreadyIn)
            const_cast<vrErr*>(LastInChain(err))->SetNext(held);
    }
    *sink = err ? err : (held && held->HasValidWord() ? held : nullptr);
    return 0;
}

// Passing the text through %s keeps percent signs in it from being read as conversions.
int SetFRE(vrErr** sink, const std::string& text) { return SetFRE(sink, new vrErr("%s", text.c_str())); }

// ---------------------------------------------------------------------------------------------
// Showing

namespace {

vrFlowType DefaultAnswer(unsigned answers)
{
    if (answers & 16)
        return 16;
    if (answers & 8)
        return 8;
    if (answers & 32)
        return 32;
    return 1;
}

// Replaces an answer of 32 or 16 that was not offered. With 1 and 2 offered, 32 becomes 1; with 8
// offered, 16 becomes 8; without a substitute, flow is returned.
vrFlowType MapAnswer(vrFlowType answer, unsigned answers, vrFlowType flow)
{
    if (answer == 32 && !(answers & 32))
        return (answers & 1) ? 1 : (answers & 2) ? 2 : flow;
    if (answer == 16 && !(answers & 16))
        return (answers & 8) ? 8 : flow;
    return answer;
}

}  // namespace

int vrErr::m_suppressLevel = 0;

vrFlowType vrErr::Alert(unsigned answers, vrFlowType flow, bool* always) const
{
    if (flow == 0)
        flow = DefaultAnswer(answers);
    vrErr* head = const_cast<vrErr*>(this);
    // Bad links are cut first because the steps below walk the chain. A suppressed error is
    // neither logged nor shown and answers flow at once.
    ValidateErr(head, true);
    if (!head || IsSuppressed())
        return flow;
    vrLogger.Message(head);

    std::vector<const vrErr*> chain;
    ForEachInChain(head, [&](const vrErr* e) { chain.push_back(e); });

    // One line per error on the diagnostic stream itself, without its indentation.
    std::ostream& os = vrOut.GetStream();
    if (os.rdbuf()) {
        os.clear();
        for (size_t i = 0; i < chain.size(); ++i) {
            os << "$>";
            for (size_t k = 0; k < i; ++k)
                os << "...";
            os << chain[i]->m_text << '\n' << std::flush;
        }
    }

    if (vrVarnesse::pAlert)
        return MapAnswer(vrVarnesse::pAlert(head, answers, flow, always), answers, flow);

    if (vrOut.IsValid()) {
        if (chain.size() == 1) {
            vrOut << "Varnesse error: " << chain[0]->m_text << "\n";
        } else {
            vrOut << "Varnesse error:"
                  << "\n";
            for (const vrErr* e : chain)
                vrOut << "\t" << e->m_text << "\n";
        }
    }
    // The box shows the tail only, which is the oldest error when the chain was built with Chain.
    if (vrGlob().m_nonInteractive == 0)
        qk::qkMessageBox("Warning", chain.back()->m_text);
    return flow;
}

vrFlowType vrShowAndDelete(vrErr* err, unsigned answers, vrFlowType flow)
{
    if (!err)
        return flow;
    vrFlowType answer = err->Alert(answers, flow, nullptr);
    // Answer 1 while 2 is also offered throws the error. The exception then owns it, so the delete
    // below must not be reached.
    if (answer == 1 && (answers & 2))
        vrThrow(err);
    delete err;
    return answer;
}

vrFlowType vrShowAndDelete(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vrErr* e = new vrErr(format, args);
    va_end(args);
    return vrShowAndDelete(e, 16, 0);
}

// ---------------------------------------------------------------------------------------------
// Suppression

void vrErr::Suppress()
{
    if (vrErr* key = KeyMessageInErrorChain(true))
        gvrSuppressedErrors.Add(*key, false);
}

bool vrErr::IsSuppressed() const
{
    vrErr* key = KeyMessageInErrorChain(true);
    return key && gvrSuppressedErrors.Lookup(*key) != 0;
}

// Both ends are the error marked 1 if there is one, otherwise the first and last not marked -1,
// otherwise the tail. The chain has at least the error passed in, so neither end is left null.
void vrErrorList::GetRange(const vrErr& err, const vrErr*& first, const vrErr*& last)
{
    const vrErr* marked = nullptr;
    const vrErr* firstKept = nullptr;
    const vrErr* lastKept = nullptr;
    const vrErr* tail = nullptr;
    ForEachInChain(&err, [&](const vrErr* e) {
        if (!marked && e->GetKey() == 1)
            marked = e;
        if (e->GetKey() != -1) {
            if (!firstKept)
                firstKept = e;
            lastKept = e;
        }
        tail = e;
    });
    if (marked) {
        first = last = marked;
    } else if (firstKept) {
        first = firstKept;
        last = lastKept;
    } else {
        first = last = tail;
    }
}

// Unnumbered errors are identified by format and numbered ones by code, so the same message with
// other arguments has the same key. Two codes are combined: 2016 and 2111 give 20162111.
std::string vrErrorList::Key(const vrErr& err)
{
    const vrErr* first = nullptr;
    const vrErr* last = nullptr;
    GetRange(err, first, last);
    if (first == last)
        return first->GetCode() == vrErr::kTextCode ? first->GetFormat() : qk::NumToStr(first->GetCode());
    if (first->GetCode() == vrErr::kTextCode || last->GetCode() == vrErr::kTextCode)
        return first->GetFormat() + last->GetFormat();
    // Codes have 25 bits: the combined number needs 64.
    return qk::NumToStr_T<std::uint64_t>(
        static_cast<std::uint64_t>(first->GetCode()) * 10000u + static_cast<std::uint64_t>(last->GetCode()), nullptr);
}

int vrErrorList::Add(const vrErr& err, bool lookupOnly)
{
    std::string key = Key(err);
    int found = LookupString(key);
    if (found != 0 || lookupOnly)
        return found;
    int index = m_nextIndex++;
    m_keys.emplace_back(key, index);
    vrLogger.Information("Suppressing error \"%s\"", err.GetFormat().c_str());
    return index;
}

int vrErrorList::Lookup(const vrErr& err) const
{
    std::string key = Key(err);
    for (const auto& [stored, index] : m_keys)
        if (stored == key)
            return index;
    return 0;
}

int vrErrorList::LookupString(const std::string& text) const
{
    auto upper = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    std::string t = upper(text);
    for (const auto& [stored, index] : m_keys)
        if (upper(stored).find(t) != std::string::npos)
            return index;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// vrErr2

vrErr2::vrErr2(vrErr* err)
    : std::runtime_error(err ? err->GetText() : std::string())
    , m_err(err)
{
}

// The destructor deletes m_err, so a copy needs a chain of its own.
vrErr2::vrErr2(const vrErr2& other)
    : std::runtime_error(other.m_err ? other.m_err->GetText() : std::string("(Unknown error)"))
    , m_err(other.m_err ? new vrErr(*other.m_err) : nullptr)
{
    // A copied exception names the same key message as the original: the marks come along.
    std::vector<vrErr*> mine;
    ForEachInChain(m_err, [&](const vrErr* e) { mine.push_back(const_cast<vrErr*>(e)); });
    size_t k = 0;
    ForEachInChain(other.m_err, [&](const vrErr* e) {
        if (k < mine.size())
            mine[k++]->m_key = e->m_key;
    });
}

vrErr2& vrErr2::operator=(const vrErr2& other)
{
    if (this != &other) {
        // The copy is complete before anything here changes, and after the swap its destructor
        // frees the former chain.
        vrErr2 copy(other);
        std::runtime_error::operator=(copy);
        std::swap(m_err, copy.m_err);
    }
    return *this;
}

vrErr2::~vrErr2() { delete m_err; }

const char* vrErr2::what() const noexcept
{
    if (m_err)
        if (const vrErr* key = m_err->KeyMessageInErrorChain(true))
            return key->GetText().c_str();
    return std::runtime_error::what();
}

// ---------------------------------------------------------------------------------------------
// Quiet mode

vrPushNonInteractive::vrPushNonInteractive()
    : m_wasQuiet(vrGlob().m_nonInteractive != 0)
{
    ++vrGlob().m_nonInteractive;
}

// Restores whether quiet mode was on, not the former count. Two nested objects starting from 0
// take the counter to 1, 2, then back to 1 and 0, so they must end in reverse order of creation.
vrPushNonInteractive::~vrPushNonInteractive() { vrGlob().m_nonInteractive = m_wasQuiet ? 1 : 0; }
