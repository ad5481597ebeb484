/*
 * Expands text macros in a line: definitions written {name text} are taken out and stored, then
 * references written /name/ are replaced by the stored text. macsmi_ runs the whole path, and on
 * its first call it loads the definitions in defalt.mac before it looks at the line. The table,
 * indexed from 1 to macbka, is shared state that lasts between calls, so a definition in one line
 * still serves later lines. macsmi_ works in a buffer of 512 characters and cuts or pads the
 * result to the caller's length.
 */
#include "FlpMacros.h"

#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpText.h"

namespace flp {

namespace {

constexpr size_t kWork = 512;
constexpr int kMaxRounds = 512;

// The last entry named name, 0 when there is none.
int FindMacro(std::string_view name)
{
    // Names are compared at 20 characters, so two that differ only after the 20th are the same
    // macro.
    const std::string key = Fixed(name, 20);
    for (int i = macbka; i >= 1; --i)
        if (mtag(i) == key)
            return i;
    return 0;
}

}  // namespace

int macend_(std::string_view text, char end, char open, char close)
{
    int level = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The end test comes before the close test because callers pass '}' as both: at level 0 it
        // ends the text, deeper it only closes a level. For "A {x}}" the result is 6, the 1-based
        // place of the last brace.
        if (c == end && level == 0)
            return static_cast<int>(i) + 1;
        if (c == open)
            ++level;
        else if (c == close)
            --level;
    }
    return 0;
}

void macdef_(std::string_view line)
{
    if (line.empty())
        return;
    const char sep = line[0];
    // In "|A|CC|" second is 2 and third is 5, which gives the name A and the text CC. Without a
    // third separator the text runs to the end of the line.
    const size_t second = line.find(sep, 1);
    std::string_view name = line.substr(1, second == std::string_view::npos ? std::string_view::npos : second - 1);
    std::string_view text;
    if (second != std::string_view::npos) {
        const size_t third = line.find(sep, second + 1);
        text = line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
    }
    const char twice[2] = {sep, sep};
    if (line.find(std::string_view(twice, 2)) != std::string_view::npos)
        text = std::string_view();
    // A known name keeps its entry and gets the new text, so redefining works even when the table
    // is full.
    int entry = FindMacro(name);
    if (entry == 0) {
        if (macbka >= kMaxMacros) {
            error_("(MACDEF) MACRO TABLE FULL; DEFINITION IGNORED.");
            return;
        }
        entry = ++macbka;
    }
    mtag.set(entry, name);
    mtext.set(entry, text);
}

void macgen_(std::string& text)
{
    const size_t width = text.size();
    for (int round = 1;; ++round) {
        if (text.find('{') == std::string::npos)
            return;
        if (round > kMaxRounds) {
            error_("(MACGEN) OVERFLOW (PROBABLY AMBIGUOUS MACRO)");
            return;
        }
        size_t open = std::string::npos;
        bool inside = false;
        for (size_t i = 0; i < text.size(); ++i) {
            // A brace between two slashes belongs to a reference and is left for macrep_, which
            // expands it there.
            if (text[i] == '/') {
                inside = !inside;
            } else if (text[i] == '{' && !inside) {
                open = i;
                break;
            }
        }
        if (open == std::string::npos)
            return;
        const int rel = macend_(std::string_view(text).substr(open + 1), '}', '{', '}');
        if (rel <= 1) {
            error_("(MACGEN) MACRO-DEF END CHARACTER NOT FOUND.");
            // The brace must go, or the next round would stop at the same place again.
            text[open] = '?';
            continue;
        }
        // For "{A CC}O" rel is 5, so close is 5, content is "A CC" and the line becomes "O",
        // padded back to its old width.
        const size_t close = open + static_cast<size_t>(rel);
        const std::string content = text.substr(open + 1, static_cast<size_t>(rel) - 1);
        const size_t blank = content.find(' ');
        if (blank == std::string::npos)
            error_("(MACGEN) MACRO-DEF SEPARATOR NOT FOUND.");
        else
            macdef_("|" + content.substr(0, blank) + "|" + content.substr(blank + 1) + "|");
        text = Fixed(text.substr(0, open) + text.substr(close + 1), width);
    }
}

void macrep_(std::string& text)
{
    if (text.find('/') == std::string::npos)
        return;
    std::string input(Trimmed(text));
    std::string output;
    int replacements = 0;
    for (;;) {
        const size_t slash = input.find('/');
        // The replacement count stops a macro that refers to itself; the input still left is then
        // copied as it stands, slashes included.
        if (slash == std::string::npos || replacements >= kMaxRounds) {
            output += input;
            break;
        }
        output += input.substr(0, slash);
        if (output.size() > kWork)
            break;
        std::string rest = input.substr(slash + 1);
        const int rel = macend_(rest, '/', '{', '}');
        std::string reference;
        // A slash without a partner is dropped, the text after it stays in the input, and the
        // reference is looked up as a blank name.
        if (rel == 0) {
            input = rest;
        } else {
            reference = rest.substr(0, static_cast<size_t>(rel) - 1);
            input = rest.substr(static_cast<size_t>(rel));
            // A reference may carry its own definition: "/{A CC}A/O" gives the reference "{A
            // CC}A", macgen_ stores A and leaves "A", and the result is "CCO".
            std::string work = Fixed(reference, std::max(reference.size(), kWork));
            macgen_(work);
            reference = std::string(Trimmed(work));
        }
        const std::string name = Fixed(reference, 20);
        const int entry = FindMacro(name);
        if (entry == 0) {
            size_t shown = name.find(' ');
            if (shown == 0)
                shown = 1;
            warner_("(MACREP) MACRO /" + name.substr(0, shown) + "/ not found.");
            continue;
        }
        const std::string_view body = mtext(entry);
        // The body ends at its first double blank. It goes in front of the input, not into the
        // output, so references inside it are expanded too.
        input = std::string(body.substr(0, body.find("  "))) + input;
        ++replacements;
    }
    if (output.size() > kWork)
        output.resize(kWork);
    text = Fixed(output, text.size());
}

void macget_(int unit)
{
    // Reading a file starts the table afresh, which drops every earlier definition.
    macbka = 0;
    for (int i = 1; i <= 100; ++i) {
        std::string line(kWork, ' ');
        if (ReadLine(unit, line) != 0)
            return;
        line = Fixed(line, kWork);
        macgen_(line);
    }
}

void macsmi_(std::string& line)
{
    static bool loaded = false;
    if (!loaded) {
        // Set before the file is opened, so a file that cannot be opened is tried only once.
        loaded = true;
        int unit = 0, status = 0;
        sfopen_("defalt.mac", unit, status);
        if (status == 0) {
            macget_(unit);
            fclose_(unit);
        }
    }
    std::string work = Fixed(line, kWork);
    // Definitions go first, so a line may use a macro ahead of the place that defines it.
    macgen_(work);
    macrep_(work);
    line = Fixed(work, line.size());
}

}  // namespace flp
