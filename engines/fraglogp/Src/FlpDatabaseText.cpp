// The database's text lines: fields, the reader of one line and the writer of one item.
#include "FlpDatabase.h"

#include "FlpDatabaseImpl.h"
#include "FlpErrors.h"
#include "FlpWork.h"

#include <cstdio>

namespace flp {

namespace {
// Splits a text line into fields parted by bars, applies it to the database, and formats an item
// as such a line. extrct_ and appnd_ each keep their place in a file-wide position that mode 0
// resets, so the calls for one line must follow each other without another line in between.
// dbread_ takes its fields first, checks the numbers and only then calls the database routines;
// dbwrit_ goes the other way, looking an item up before appending its fields in the order dbread_
// expects.
size_t gFieldPos = 0;  // where extrct_ goes on
size_t gLinePos = 0;  // where appnd_ goes on

std::string Number(const char* format, double v, int width)
{
    // snprintf returns the length the full text would need, so a number too wide for its field
    // shows up as n above width and becomes asterisks: in five columns 99.99 fits, but 100 needs
    // six and gives *****. The test v != v catches NaN.
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, width, v);
    if (n < 0 || n > width || v != v)
        return std::string(static_cast<size_t>(width), '*');
    return text;
}

std::string Real5(float v) { return Number("%*.2f", v, 5); }
std::string Real7(float v) { return Number("%*.3f", v, 7); }
std::string Int2(int v)
{
    char text[32];
    // Two columns hold -9 to 99; anything outside, such as 100 or -10, becomes two asterisks.
    const int n = std::snprintf(text, sizeof text, "%2d", v);
    return n > 2 ? std::string("**") : std::string(text);
}

// A numeric field of a text line: an integer field may be blank (0); anything else must parse.
bool ParseIntField(std::string_view field, int& v)
{
    int status = 0, last = 0;
    readi_(field, v, status, last);
    // Comes after readi_ so that a blank field counts as 0 whatever status and value readi_ gave
    // for it.
    if (lenstr_(field) == 0) {
        v = 0;
        return true;
    }
    return status == 0;
}

// Blank gets no exception here; the status from readr_ alone decides.
bool RealField(std::string_view field, float& v)
{
    int status = 0;
    readr_(field, v, status);
    return status == 0;
}
}  // namespace

// Copies the next field into the caller's string, whose size is the limit and doesn't change.
// Blanks at both ends are dropped and inner runs shrink to one: "ENGLISH | a  b |x" gives
// "ENGLISH", "a b" and "x". Past the end of the line the field comes back blank, so missing fields
// need no test.
void extrct_(int mode, std::string_view line, std::string& field)
{
    for (char& c : field)
        c = ' ';
    if (mode == 0)
        gFieldPos = 0;
    size_t pos = gFieldPos;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    size_t out = 0;
    bool blankRun = false;
    while (pos < line.size()) {
        const char c = line[pos];
        // Stepping over the bar makes the next call start behind it; two bars in a row thus give a
        // blank field and later fields keep their places.
        if (c == '|') {
            ++pos;
            break;
        }
        if (c == ' ') {
            // A blank is only noted here and written when another character follows, which is how
            // trailing blanks disappear.
            blankRun = true;
            ++pos;
            continue;
        }
        if (blankRun) {
            blankRun = false;
            if (out >= field.size())
                break;  // the blank that does not fit is passed over
            field[out++] = ' ';
        }
        ++pos;
        if (out >= field.size())
            break;  // the character that does not fit is passed over
        field[out++] = c;
    }
    gFieldPos = pos;
}

// Adds a field behind a bar, or starts a new line in mode 0. The line keeps its size and text that
// doesn't fit is cut. Appending "FVALUE" and then " a  b " gives "FVALUE|a b".
void appnd_(int mode, std::string& line, std::string_view field)
{
    if (mode == 0) {
        for (char& c : line)
            c = ' ';
        gLinePos = 0;
    } else if (gLinePos < line.size()) {
        line[gLinePos++] = '|';
    }
    size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    // Stopping at the trimmed length drops trailing blanks, as the loop above drops leading ones;
    // a padded number such as " 0.50" goes in as "0.50".
    const size_t end = static_cast<size_t>(lenstr_(field));
    bool blankRun = false;
    for (; i < end && gLinePos < line.size(); ++i) {
        if (field[i] == ' ') {
            blankRun = true;
            continue;
        }
        if (blankRun) {
            blankRun = false;
            line[gLinePos++] = ' ';
            if (gLinePos >= line.size())
                break;
        }
        line[gLinePos++] = field[i];
    }
}

void dbread_(std::string_view whole)
{
    const std::string line = Fixed(whole, 120);
    std::string tag(80, ' ');
    extrct_(0, line, tag);
    const std::string_view t = Trimmed(tag);
    if (t.empty() || t[0] == '#')
        return;
    std::string f1(80, ' '), f2(80, ' '), f3(80, ' '), f4(80, ' ');
    // All four fields are taken before any branch runs, so the routines called later can't disturb
    // the reading position.
    extrct_(1, line, f1);
    extrct_(1, line, f2);
    extrct_(1, line, f3);
    extrct_(1, line, f4);
    auto badNumber = [] { error_("(DBREAD) BAD NUMBER: LINE IGNORED."); };

    // All items go through the same fragdb_ argument list; each branch fills what its tag uses and
    // leaves the rest blank or 0.
    std::string name = f1, envKey(15, ' '), cval(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.0F;
    if (t == "ENGLISH" || t == "PROXTYPE" || t == "OHCONT" || t == "NEVERAGE") {
        cval = f2;
        fragdb_("ADD", t, name, envKey, o, ival, rval, cval, 0);
    } else if (t == "BRANCH") {
        if (!RealField(f2, rval))
            return badNumber();
        fragdb_("ADD", t, name, envKey, o, ival, rval, cval, 0);
    } else if (t == "FVALUE" || t == "ZWITTER") {
        envKey = Fixed(f2, 15);
        // FVALUE carries a real and then an integer, ZWITTER only an integer. The integer may be
        // left out and is then 0, but a bad number drops the line before anything is added.
        const bool ok = t == "FVALUE" ? RealField(f3, rval) && ParseIntField(f4, ival) : ParseIntField(f3, ival);
        if (!ok)
            return badNumber();
        fragdb_("ADD", t, name, envKey, o, ival, rval, cval, 0);
    } else if (t == "OCLASS" || t == "SIGMA" || t == "RHO") {
        const bool ok = ParseIntField(f2, o) && (t == "OCLASS" ? ParseIntField(f3, ival) : RealField(f3, rval));
        if (!ok)
            return badNumber();
        fragdb_("ADD", t, name, envKey, o, ival, rval, cval, 0);
    } else if (t == "CONSTANT") {
        tag = f1;
        std::string id = Fixed(tag, 10);
        if (!RealField(f2, rval))
            return badNumber();
        cnstdb_("ADD", id, rval);
    } else if (t == "OVALUE") {
        int i = 0, j = 0;
        if (!ParseIntField(f1, i) || !ParseIntField(f2, j) || !RealField(f3, rval))
            return badNumber();
        ovaldb_("ADD", i, j, "  ", rval);
    } else if (t == "DELETE") {
        // The kind of item takes the first field here, so the name and key move one field to the
        // right: "DELETE|ORIENT|name|3" has its orientation in f3.
        tag = f1;
        const std::string_view what = Trimmed(tag);
        int pos = 0, p = 0;
        if (what == "NAME") {
            delnam_(f2);
        } else if (what == "ENVIRON") {
            // delenv_ and delori_ need the position of the name, so it is searched first; when it
            // isn't found, p is 0 and the line does nothing.
            srcnam_(f2, pos, p);
            if (p != 0)
                delenv_(p, Fixed(f3, 15));
        } else if (what == "ORIENT") {
            if (!ParseIntField(f3, o))
                return badNumber();
            srcnam_(f2, pos, p);
            if (p != 0)
                delori_(p, o);
        } else if (what == "CONSTANT") {
            std::string id = Fixed(f2, 10);
            cnstdb_("DELETE", id, rval);
        } else if (what == "OVALUE") {
            int i = 0, j = 0;
            if (!ParseIntField(f2, i) || !ParseIntField(f3, j))
                return badNumber();
            ovaldb_("DELETE", i, j, "  ", rval);
        } else {
            error_("(DBREAD) BAD TAG AFTER DELETE.");
        }
    } else if (t == "READ") {
        // Includes are followed only while a whole file is read (dbio_).
    } else {
        error_("(DBREAD) BAD INITIAL TAG.");
    }
}

void dbwrit_(std::string& line, std::string_view tag, std::string_view name, std::string_view envText,
             std::string_view text2, int int1, int int2)
{
    const std::string_view t = Trimmed(tag);
    std::string nameField = Fixed(name, 80), envKey = Fixed(envText, 15), cval(80, ' ');
    int o = int1, ival = 0;
    float rval = 0.0F;
    // Fills rval, ival and cval for the current tag, so each branch must call it before it appends
    // any of them.
    auto find = [&] { fragdb_("FIND", t, nameField, envKey, o, ival, rval, cval, 0); };
    // The tag goes in first with mode 0, which also clears the line; after an unknown tag the line
    // therefore holds the tag alone.
    appnd_(0, line, t);
    if (t == "ENGLISH" || t == "PROXTYPE" || t == "OHCONT" || t == "NEVERAGE") {
        find();
        appnd_(1, line, name);
        appnd_(1, line, cval);
    } else if (t == "BRANCH") {
        find();
        appnd_(1, line, name);
        appnd_(1, line, Real5(rval));
    } else if (t == "FVALUE" || t == "ZWITTER") {
        find();
        appnd_(1, line, name);
        appnd_(1, line, envKey);
        if (t == "FVALUE")
            appnd_(1, line, Real5(rval));
        appnd_(1, line, Int2(ival));
    } else if (t == "OCLASS" || t == "SIGMA" || t == "RHO") {
        find();
        appnd_(1, line, name);
        appnd_(1, line, Int2(int1));
        appnd_(1, line, t == "OCLASS" ? Int2(ival) : Real5(rval));
    } else if (t == "CONSTANT") {
        std::string id = Fixed(name, 10);
        cnstdb_("FIND", id, rval);
        appnd_(1, line, id);
        appnd_(1, line, Real7(rval));
    } else if (t == "OVALUE") {
        ovaldb_("FIND", int1, int2, "  ", rval);
        // The smaller class goes first whichever way the pair was given: 7 and 3 are written as
        // 3|7.
        appnd_(1, line, Int2(std::min(int1, int2)));
        appnd_(1, line, Int2(std::max(int1, int2)));
        appnd_(1, line, Real7(rval));
    } else if (t == "DELETE") {
        const std::string_view what = Trimmed(text2);
        appnd_(1, line, what);
        if (what == "NAME" || what == "CONSTANT") {
            appnd_(1, line, name);
        } else if (what == "ENVIRON") {
            appnd_(1, line, name);
            appnd_(1, line, envText);
        } else if (what == "ORIENT") {
            appnd_(1, line, name);
            appnd_(1, line, Int2(int1));
        } else if (what == "OVALUE") {
            appnd_(1, line, Int2(int1));
            appnd_(1, line, Int2(int2));
        } else {
            error_("(DBWRIT) BAD TAG AFTER DELETE.");
        }
    } else {
        error_("(DBWRIT) BAD TAG.");
    }
}

}  // namespace flp
