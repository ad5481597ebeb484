/*
 * Computes a molar refractivity (CMR) as a sum of structural contributions, with a level that
 * tells how far the result can be relied on, and on request a boxed explanation. cmr_ is the
 * entry: it deals first with structures of several parts and with wild atoms, then passes one sum
 * and one level through the contribution routines. The explanation gathers in a shared line table
 * through cmrtxt_, in the order of the calls, until it is dumped or cleared. The small text
 * routines fit their result to a fixed width, which keeps the columns straight.
 */
#include "FlpRefract.h"

#include "FlpCanon.h"
#include "FlpCorrections2.h"
#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpExplain.h"
#include "FlpFiles.h"
#include "FlpFragments.h"
#include "FlpMacros.h"
#include "FlpMolecule.h"
#include "FlpRings.h"
#include "FlpScreen.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <array>
#include <cstdio>

namespace flp {

namespace {
// "+", 58 "-", "+".
const std::string kFrame = "+" + std::string(58, '-') + "+";

// A line of the table: the text cut or padded to `width` and closed by " |".
std::string Boxed(std::string_view text, size_t width) { return Fixed(text, width) + " |"; }

// The input line up to its first blank (all of it when it has none).
std::string_view FirstWord(std::string_view text)
{
    const size_t blank = text.find(' ');
    return blank == std::string_view::npos ? text : text.substr(0, blank);
}

// Looks for '*' in the unique SMILES and in the atom symbols; either one is enough to rule out an
// estimate.
bool HoldsWildAtom()
{
    if (FirstWord(ssblk1.usmiles).find('*') != std::string_view::npos)
        return true;
    // The unique SMILES is written by the canonical numbering: a structure read since then is
    // judged by its own atoms.
    for (int a = 1; a <= natoms; ++a)
        if (ssblk1.atsym(a)[0] == '*')
            return true;
    return false;
}

void ExplainInput()
{
    // Empties the table, so an explanation does not mix with that of an earlier structure.
    cmrtxt_("CLEAR", "");
    if (lenstr_(ssblk1.title) > 0) {
        cmrtxt_("1", kFrame);
        cmrtxt_("N", Boxed("|   NAME: " + std::string(ssblk1.title), 58));
        cmrtxt_("3", kFrame);
    }
    const std::string_view input = FirstWord(ssblk1.insmi);
    cmrtxt_(" ", " ");
    cmrtxt_("1", kFrame);
    size_t at = 0;
    do {
        // The heads are 11 characters long, and 11 + 47 fills the 58 columns. An input of 100
        // characters takes lines of 47, 47 and 6; the do loop writes one line even for an empty
        // input.
        const std::string_view piece = input.substr(at, 47);
        const std::string head = at == 0 ? "|  SMILES: " : "|" + std::string(10, ' ');
        cmrtxt_("S", Boxed(head + std::string(piece), 58));
        at += 47;
    } while (at < input.size());
    cmrtxt_("3", kFrame);
    cmrtxt_(" ", " ");
    cmrtxt_("1", kFrame);
}
}  // namespace

// Right-aligned: 7 in width 2 gives " 7", and 120 gives "**" so that the columns do not shift.
std::string IntField(int value, int width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

std::string FixedField(float value, int width, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(value));
    std::string s(buf);
    if (static_cast<int>(s.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return s;
}

// The length of symbol on entry sets the width of the result, so callers must size the string
// first; lcsymb_, noblnk_ and cmrerr_ work the same way.
void ucsymb_(std::string& symbol, int z)
{
    const std::string s(Trimmed(ElementSymbol(z)));
    symbol = Fixed(s, symbol.size());
}

void lcsymb_(std::string& symbol, int z)
{
    ucsymb_(symbol, z);
    for (char& c : symbol)
        if (iscup_(c))
            c = static_cast<char>(c - 'A' + 'a');
}

void noblnk_(std::string_view source, std::string& target)
{
    std::string out;
    // Stops taking characters once the target is full, so a long source is cut and a short one
    // padded.
    for (char c : source)
        if (c != ' ' && out.size() < target.size())
            out += c;
    target = Fixed(out, target.size());
}

void cmrerr_(std::string& text, int level)
{
    const char* m = "UNKNOWN CMR error condition";
    switch (level) {
    case 0:
        m = "High confidence CMR estimate";
        break;
    case 40:
        m = "CMR uncertain due to missing CONJUGATION";
        break;
    case 42:
        m = "CMR uncertain due to missing BOND value";
        break;
    case 61:
        m = "INVALID CMR due to missing ATOM value";
        break;
    case 71:
        m = "CMR can't do disconnected structures";
        break;
    case 81:
        m = "CMR can't do partial structures";
        break;
    // Levels without a case, such as the 79 that cmr_ can set, keep the unknown text.
    default:
        break;
    }
    text = Fixed(m, text.size());
}

void cmrtxt_(std::string_view tag, std::string_view text)
{
    const std::string_view t = Trimmed(tag);
    if (t == "CLEAR") {
        nxblok = 0;
        return;
    }
    if (t == "DUMP") {
        for (int i = 1; i <= nxblok; ++i)
            prints_(xplain(i));
        return;
    }
    // Lines past the end of the table are dropped silently, and the ones before them stay.
    if (nxblok >= kMaxExplainLines)
        return;
    ++nxblok;
    // Just the first character of the tag is kept, which is why "CLEAR" and "DUMP" are tested as
    // whole words beforehand.
    xtag.set(nxblok, tag.substr(0, 1));
    xplain.set(nxblok, text);
}

void cmr_(int mode, float& value, int& level)
{
    const bool explain = mode != 0;
    bool tookBiggest = false;
    std::string savedSmiles;
    if (nparts > 1) {
        // Stays 0 when switch 31 is off, so a structure of several parts then ends with level 71
        // and no value.
        int ok = 0;
        if (Switch(31)) {
            // The title is carried across the call to bigone_, so the explanation shows the one
            // the caller set.
            const std::string title = ssblk1.title;
            savedSmiles = ssblk1.smiles;
            int changed = 0;
            bigone_(ok, changed, ssblk1.smiles);
            ssblk1.title = title;
            tookBiggest = true;
        }
        if (ok != 1) {
            value = kMissingRefractivity;
            level = 71;
            return;
        }
    }

    if (explain)
        ExplainInput();

    // Tested again because bigone_ may have changed the structure since the first test.
    if (nparts > 1) {
        value = kMissingRefractivity;
        level = 71;
    } else if (HoldsWildAtom()) {
        value = kMissingRefractivity;
        level = 81;
    } else {
        // The routines raise the level and do not lower it, so the worst problem decides: a
        // missing atom value (61) outranks a missing bond value (42). The value is then the sum of
        // the terms that were found, so it must be read together with the level.
        level = 0;
        float sum = 0.0F;
        atoms_(mode, sum, level);
        bonds_(mode, sum, level);
        allene_(mode, sum, level);
        cyclic_(mode, sum, level);
        alicyc_(mode, sum, level);
        conjgt_(mode, sum, level);
        if (explain)
            cmrtxt_("2", kFrame);
        value = sum;
    }

    if (explain) {
        std::string line = "| " + std::string(47, ' ') + FixedField(value, 9, 4) + " |";
        std::string message(40, ' ');
        cmrerr_(message, level);
        // The message takes columns 3 to 42 of the 60, clear of the value that starts at column
        // 49.
        line.replace(3, 40, message);
        cmrtxt_("R", line);
        cmrtxt_("3", kFrame);
    }

    if (tookBiggest) {
        // Put the whole structure back in the work area, as the caller read it.
        const std::string title = ssblk1.title;
        int ok = 0;
        // Reading the SMILES again rebuilds the molecule, and the canonical numbering and unique
        // SMILES are then made anew from it. If the reading fails, the level becomes 79 although
        // the value is already set.
        smilin_(FirstWord(savedSmiles), 0, ok);
        ssblk1.title = title;
        if (ok != 1)
            level = 79;
        else {
            zcanon_();
            zgenes_();
        }
    }
}

}  // namespace flp
