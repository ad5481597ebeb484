// Terminal output (standard output, each line after one blank) and the control-string tables.
#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpText.h"

#include <array>
#include <cstdio>

namespace flp {

namespace {

constexpr size_t kTerminalRoom = 511;
std::string gTerminal;  // the terminal line being assembled

void TerminalLine(std::string_view text)
{
    std::fputc(' ', stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Control strings by three-letter tag. Nothing loads strings in this system, so the tables stay
// empty and every tag writes nothing; they keep the screen figures a loader would set.
constexpr int kMaxTags = 64;
struct ControlTables {
    bool started = false;
    int ntags = 0;
    std::array<std::string, kMaxTags> tag, text;
    int lines = 24, columns = 80, width = 1024, height = 780;
    bool colour = false;
    std::string lastTag = "   ";
    int lastClass = 0;
    std::array<std::string, 3> names{std::string(8, ' '), std::string(8, ' '), std::string(8, ' ')};
    int count2 = 0;
};
ControlTables gControl;

constexpr std::array<const char*, 25> kHueClasses = {"AC0", "AC1", "AC2", "AC3", "AC4", "AC5", "AC6", "AC7", "BLU",
                                                     "GRE", "CYA", "RED", "MAG", "YEL", "WHI", "PRO", "NOT", "WAR",
                                                     "ERR", "DEF", "PRI", "ALT", "ACC", "FRA", "USE"};

}  // namespace

// Gathers pieces into one pending line until putout_ writes it. With 500 characters held, a piece
// of 20 would make 520, over 511, so the 500 go out as a line and the 20 start the next. A piece
// that is over 511 by itself is written directly, after the pending text, so the order holds.
void put_(std::string_view text)
{
    if (gTerminal.size() + text.size() <= kTerminalRoom) {
        gTerminal.append(text);
    } else if (text.size() <= kTerminalRoom) {
        TerminalLine(gTerminal);
        gTerminal.assign(text);
    } else {
        putout_();
        TerminalLine(text);
    }
}

void prints_(std::string_view text)
{
    // Pending text goes out first, otherwise it would appear after this line.
    putout_();
    const std::string_view t = Trimmed(text);
    TerminalLine(t.empty() ? text : t);
    crlf_();
}

void putout_()
{
    if (!gTerminal.empty()) {
        TerminalLine(gTerminal);
        gTerminal.clear();
    }
}

// Bypasses the pending line: text held by put_ stays held and comes out later.
void puttty_(std::string_view text) { TerminalLine(text); }

void crlf_() { }

void ttset_(std::string_view name)
{
    if (lenstr_(name) == 0) {
        error_("(TTSET ) can not open NULL .CAP file.");
        return;
    }
    // A repeated start resets the tables, screen figures and last tag but carries over names and
    // count2. A name of length 0 has already returned and changes nothing.
    ControlTables fresh;
    if (gControl.started) {
        fresh.names = gControl.names;
        fresh.count2 = gControl.count2;
    }
    fresh.started = true;
    gControl = fresh;
}

// A tag that differs from lastTag writes only its first entry and becomes lastTag; the same tag
// again writes each nonblank entry it has. A tag with no entry leaves lastTag as it was.
void tt_(std::string_view tag)
{
    const std::string key = Fixed(tag, 3);
    if (key == gControl.lastTag) {
        for (int i = 0; i < gControl.ntags; ++i)
            if (gControl.tag[static_cast<size_t>(i)] == key && lenstr_(gControl.text[static_cast<size_t>(i)]) > 0)
                axputs_(Trimmed(gControl.text[static_cast<size_t>(i)]));
        return;
    }
    for (int i = 0; i < gControl.ntags; ++i) {
        if (gControl.tag[static_cast<size_t>(i)] != key)
            continue;
        if (lenstr_(gControl.text[static_cast<size_t>(i)]) > 0)
            axputs_(Trimmed(gControl.text[static_cast<size_t>(i)]));
        gControl.lastTag = key;
        return;
    }
}

void tthue_(std::string_view text)
{
    if (!gControl.colour)
        return;
    const std::string key = Fixed(text, 3);
    // An unknown name falls back to class 0, AC0, while RED gives 11. lastClass also starts at 0,
    // so asking for AC0 first writes nothing.
    int cls = 0;
    for (size_t k = 0; k < kHueClasses.size(); ++k)
        if (key == kHueClasses[k])
            cls = static_cast<int>(k);
    if (cls != gControl.lastClass) {
        gControl.lastClass = cls;
        tt_(kHueClasses[static_cast<size_t>(cls)]);
    }
}

}  // namespace flp
