/*
 * Builds the bordered table that explains a LogP estimate and turns numeric status levels into
 * message text. outlin_ formats heading, detail and result rows and passes each line to exbuff_,
 * which appends it with a one-character tag to a line buffer of fixed size counted by nxblok.
 * clearx_ has to run before a new explanation, or its lines follow the old ones and a full buffer
 * may go unreported. ertext_ doesn't touch the buffer; it shares with outlin_ only Switch(19),
 * which selects the wording.
 */
#include "FlpExplain.h"

#include "FlpErrors.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <cstdio>

namespace flp {

namespace {
// Limits the buffer-full warning to one until clearx_ sets it again; later lines are dropped
// silently.
bool gWarnWhenFull = true;

// The column widths 10, 6, 40, 10 and 7 must match the Fixed calls in outlin_ and the width of
// ValueField, or the borders no longer line up.
const std::string kRule = "+----------+------+----------------------------------------+----------+-------+";
const std::string kHeading = "|  Class   | Type |    Log(P) Contribution Description     | Comment  | Value |";

// Keeps the column at seven characters: 1.5 becomes "  1.500", while 1000.5 would need eight and
// becomes seven asterisks. A huge value is cut by snprintf but is still too long, so it ends the
// same way.
std::string ValueField(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7.3f", static_cast<double>(v));
    std::string s(buf);
    return s.size() > 7 ? std::string(7, '*') : s;
}
}  // namespace

void clearx_()
{
    nxblok = 0;
    gWarnWhenFull = true;
}

void exbuff_(std::string_view tag, std::string_view text)
{
    if (nxblok < kMaxExplainLines) {
        ++nxblok;
        xtag.set(nxblok, tag.substr(0, 1));
        xplain.set(nxblok, text);
        return;
    }
    if (gWarnWhenFull) {
        warner_("(EXBUFF) EXPLAINATION BUFFER FILLED.");
        gWarnWhenFull = false;
    }
}

void outlin_(std::string_view cls, std::string_view type, std::string_view description, std::string_view comment,
             float v)
{
    const bool header = Trimmed(cls) == "HEADER";
    const bool result = Trimmed(cls) == "RESULT";
    // A HEADER call writes the three heading lines and ignores its other arguments.
    if (header) {
        exbuff_("1", kRule);
        exbuff_("H", kHeading);
        exbuff_("2", kRule);
        return;
    }
    if (result)
        exbuff_("2", kRule);
    std::string_view desc = description;
    // With this switch on, a description indented by two or more blanks moves left by one.
    if (Switch(19) && desc.size() >= 2 && desc[0] == ' ' && desc[1] == ' ')
        desc.remove_prefix(1);
    const std::string line = "|" + Fixed(cls, 10) + "|" + Fixed(type, 6) + "|" + Fixed(desc, 40) + "|" +
        Fixed(comment, 10) + "|" + ValueField(v) + "|";
    exbuff_("C", line);
    // The result row closes the table: a rule before it, a rule after it, then a blank line.
    if (result) {
        exbuff_("3", kRule);
        exbuff_(" ", "");
    }
}

// The tests form a ladder of upper bounds, so their order matters: 19 gets its own text only
// because 18 and below are already handled. Negative levels share the text of 1 to 10.
void ertext_(std::string& text, int level)
{
    const bool on = Switch(19);
    const char* t = nullptr;
    if (level == 0)
        t = "All fragments measured";
    else if (level <= 10)
        t = on ? "Derived from measured fragment value" : "Trusted fragment value used";
    else if (level <= 18)
        t = "Largest disconnected structure used";
    else if (level == 19)
        t = "Valid estimate for difficult structure";
    else if (level <= 29)
        t = on ? "Derived from measured fragment value" : "Estimated fragment value used";
    else if (level == 30)
        t = on ? "Derived from measured fragment value" : "Approximated fragment value used";
    else if (level == 31)
        t = "Benzyl approximation used";
    else if (level == 32)
        t = "Vinyl approximation used";
    else if (level <= 39)
        t = "New approximated fragment value used";
    else if (level == 40)
        t = on ? "Adjusted from measured fragment value" : "A priori fragment value used";
    else if (level == 41)
        t = on ? "Adjusted (1) from measured value" : "Benzyl approx. based on a priori value";
    else if (level == 42)
        t = on ? "Adjusted (2) from measured values" : "Vinyl approx. based on a priori value";
    else if (level == 43)
        t = on ? "Adjusted (3) from measured values" : "Other a priori fragment value used";
    else if (level <= 49)
        t = on ? "Adjusted (4+) from measured values" : "Other a priori fragment value used";
    else if (level == 50)
        t = "Warning, hard-to-estimate structure";
    else if (level == 51)
        t = "Very high LogP unrealistic in nature";
    else if (level == 52)
        t = "\"X/Y-C-C-Y\" excessive structure";
    else if (level <= 54)
        t = "Possibly low due to hydrophillic overlap";
    else if (level == 55)
        t = "Valid estimate for steroid";
    else if (level == 56)
        t = "Valid estimate for alkaloid";
    else if (level == 57)
        t = "Error uncertain for charged structures";
    else if (level <= 59)
        t = on ? "Calculated fragment value" : "(NEW) STRUCTURE CAUGHT IN SCREEN";
    else if (level == 60)
        t = on ? "Invalid -- fragment too large" : "Invalid due to missing fragment value";
    else if (level <= 70)
        t = "Apparent impossible structure (1)";
    else if (level == 71)
        t = "RudeD can't do disconnected structures";
    else if (level <= 79)
        t = "Apparent impossible structure (2)";
    else if (level == 80)
        t = "Invalid smiles input (fatal)";
    else if (level <= 90)
        t = "Null smiles input (fatal)";
    else
        t = "Unknown error condition";
    // The length of text on entry sets the width of the result, so the caller must size the string
    // first.
    text = Fixed(t, text.size());
}

}  // namespace flp
