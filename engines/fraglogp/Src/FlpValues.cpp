/*
 * Gives each fragment its value, a level telling how that value was reached, and the name shown
 * for it. addfrg_ walks the fragments and evalfr_ looks each one up in the database, where a level
 * above 59 means that no value was found. With Switch(19) on, adjust_frag__ and then
 * no_missing_frag__ try to fill the gap; with it off, only adjust_frag_old__ does. The search
 * rules in detail receive the lookup as a function and so do not call the database themselves.
 * Values pass between the steps in the shared array fvals, which must hold the lookup result
 * before a fallback reads it.
 */
#include "FlpCanon.h"
#include "FlpCorrections1.h"
#include "FlpCorrections2.h"
#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpErrors.h"
#include "FlpEstimate.h"
#include "FlpExplain.h"
#include "FlpFiles.h"
#include "FlpFragments.h"
#include "FlpMacros.h"
#include "FlpMolecule.h"
#include "FlpRefract.h"
#include "FlpRings.h"
#include "FlpScreen.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <cmath>
#include <cstdio>

namespace flp {

namespace {
// The order fixes the index into LetterConstants::c: A is 0, Z 1, V 2, Y 3 and a 4. adjust_frag__
// fills c by these numbers, so both must change together.
constexpr std::string_view kLetters = "AZVYa";
// Lines of newrec, the database records the driver applies after the calculation.
constexpr int kPendingRecords = 25;

// Value and level of fragment i's name text in env, by the database's FIND (a name or
// environment it lacks comes back with level 60).
int DatabaseLookup(int i, std::string& env, float& v)
{
    // FIND takes the name by reference, so it gets a padded copy. env is the caller's own buffer
    // and can come back with substituted letters.
    std::string name = Fixed(gsmile(i), 80);
    int o = 0;
    int level = 0;
    std::string cval(80, ' ');
    fragdb_("FIND", "FVALUE", name, env, o, level, v, cval, i);
    return level;
}

detail::EnvironmentLookup LookupFor(int i)
{
    return [i](std::string& env, float& v) { return DatabaseLookup(i, env, v); };
}

size_t LettersUpToBlank(std::string_view s)
{
    const size_t b = s.find(' ');
    return b == std::string_view::npos ? s.size() : b;
}
}  // namespace

// Writes the lowest bit first and counts the ones: pattern 5 with width 4 gives 1, 0, 1, 0 and
// count 2. bits must have room for width entries. Positions past 31 read 0, since a shift by 32 or
// more would be undefined.
void bitpat_(int pattern, int width, int* bits, int& count)
{
    count = 0;
    for (int i = 1; i <= width; ++i) {
        const int bit = (i <= 31 && ((static_cast<unsigned>(pattern) >> (i - 1)) & 1U) != 0) ? 1 : 0;
        bits[i - 1] = bit;
        count += bit;
    }
}

namespace detail {

// Tries every way to replace one letter, then two and so on, and stops at the first number of
// changes that finds a value. The result is the found value plus the correction d. On false, value
// and level are left as they came in.
bool ClosestEnvironment(std::string_view start, const LetterConstants& k, const EnvironmentLookup& lookup, float& value,
                        int& level, std::string& adjust)
{
    const std::string from = Fixed(start, 15);
    const int n = static_cast<int>(LettersUpToBlank(from));
    // bits holds eight entries, and the patterns double with each letter, so longer environments
    // are refused.
    if (n > 8)
        return false;
    auto constantOf = [&k](char c) {
        const size_t p = kLetters.find(c);
        return p == std::string_view::npos ? 0.0F : k.c[p];
    };
    for (int changes = 1; changes <= n; ++changes) {
        adjust = Fixed("", 10);
        float best = 99.0F;
        float bestValue = 0.0F;
        for (int pattern = 1; pattern < (1 << n); ++pattern) {
            int bits[8];
            int count = 0;
            bitpat_(pattern, n, bits, count);
            if (count != changes)
                continue;
            for (char t : kLetters) {
                std::string e = from;
                int c = 0;
                float d = 0.0F;
                for (int j = 0; j < n; ++j) {
                    const char old = e[static_cast<size_t>(j)];
                    // A position without an isolating-carbon letter is never changed.
                    if (bits[j] == 0 || old == t || kLetters.find(old) == std::string_view::npos)
                        continue;
                    e[static_cast<size_t>(j)] = t;
                    ++c;
                    // The second change counts half, the third a third: two differences of 0.3
                    // give 0.3 + 0.15 = 0.45.
                    d += (constantOf(old) - constantOf(t)) / static_cast<float>(c);
                }
                // A chosen position that could not change makes this the same candidate as a
                // smaller pattern, which an earlier pass has already tried.
                if (e == from || c != changes)
                    continue;
                float found = 0.0F;
                // The lookup may rewrite its key, while e is still needed for adjust.
                std::string key = e;
                const int got = lookup(key, found);
                // Levels above 39 are themselves approximations and are not built upon. The strict
                // comparison keeps the first candidate when corrections are equal in size.
                if (got <= 39 && std::fabs(d) < std::fabs(best)) {
                    best = d;
                    bestValue = found;
                    adjust = Fixed(e, 10);
                    // One change gives 41 and eight give 48, which stays inside the band
                    // LevelComment calls "Adjusted".
                    level = 40 + changes;
                }
            }
        }
        if (best != 99.0F) {
            value = best + bestValue;
            return true;
        }
    }
    return false;
}

// Z is handled before V, and an environment with neither leaves value and level alone. Z is read
// as A plus 0.2, so a found -1.64 becomes -1.44.
void OlderApproximation(std::string_view start, const EnvironmentLookup& lookup, float& value, int& level)
{
    const std::string from = Fixed(start, 15);
    auto replaced = [&from](char what, char by) {
        std::string e = from;
        for (char& c : e)
            if (c == what)
                c = by;
        return e;
    };
    if (from.find('Z') != std::string::npos) {
        std::string e = replaced('Z', 'A');
        float found = 0.0F;
        const int got = lookup(e, found);
        level = got;
        if (got <= 39)
            level = 31;
        else if (got <= 59)
            level = 41;
        if (got <= 59)
            value = found + 0.2F;
        return;
    }
    if (from.find('V') != std::string::npos) {
        std::string e1 = replaced('V', 'A');
        std::string e2 = replaced('V', 'a');
        float v1 = 0.0F;
        float v2 = 0.0F;
        const int l1 = lookup(e1, v1);
        const int l2 = lookup(e2, v2);
        // The mean is only as good as its weaker half, so the higher level decides. Values -1.64
        // and -0.44, both at level 39 or below, give -1.04 at level 32.
        const int m = l1 > l2 ? l1 : l2;
        if (m > 59)
            return;
        level = m <= 39 ? 32 : 42;
        value = (v1 + v2) / 2.0F;
    }
}

// Rewrites name in place and keeps its width, so text pushed past the end is cut. With Switch(19)
// on, "hydroxyl" in environment ZA adjusted to AA becomes " hydroxyl [ZA/AA]".
void DisplayName(std::string& name, std::string_view environment, std::string_view adjust, int level,
                 std::string_view fragmentSmiles)
{
    const size_t width = name.size();
    if (Switch(19)) {
        if (Trimmed(name).empty()) {
            name = Fixed("[No fragment name]", width);
        } else if (!Trimmed(environment).empty()) {
            const size_t e = LettersUpToBlank(environment);
            std::string tag = "[" + std::string(environment.substr(0, e));
            if (!Trimmed(adjust).empty())
                tag += "/" + std::string(adjust.substr(0, LettersUpToBlank(adjust)));
            tag += "]";
            // The first double blank marks the end of the name. The tag starts one place later to
            // leave a single blank, and a name without a double blank gets no tag.
            const size_t dbl = name.find("  ");
            if (dbl != std::string::npos)
                for (size_t p = 0; p < tag.size() && dbl + 1 + p < width; ++p)
                    name[dbl + 1 + p] = tag[p];
        }
        name = Fixed(" " + name, width);
        return;
    }
    if (level <= 59)
        name = Fixed("    " + name, width);
    else
        name = Fixed(" --> " + std::string(Trimmed(fragmentSmiles)), width);
}

// Adds 1.01 for each positively charged atom of fragment i whose first listed cycle has length 5.
// The blank in the compared four characters ends the environment, so longer ones do not match.
float PyridiniumIncrement(int i, std::string_view name)
{
    if (!Switch(43) || Trimmed(name) != "pyridinium")
        return 0.0F;
    const std::string_view e = fenvir(i).substr(0, 4);
    if (e != "Aaa " && e != "Vaa ")
        return 0.0F;
    float add = 0.0F;
    for (int a = 1; a <= natoms; ++a)
        if (fmap(a) == i && cmap(a) > 0 && cylen(cymemb(a, 1)) == 5)
            add += 1.01F;
    return add;
}

// The bands are tested in rising order, so each test relies on the ones before it. Level 60 stands
// alone as the database's answer for a missing item.
std::string_view LevelComment(int level)
{
    const bool on = Switch(19);
    if (level <= 0)
        return on ? "Measured" : "MEASURED";
    if (level <= 9)
        return on ? "Unknown" : "UNKNOWN";
    if (level <= 19)
        return on ? "Derived" : "TRUSTED";
    if (level <= 29)
        return on ? "Derived" : "ESTIMATED";
    if (level <= 39)
        return on ? "Derived" : "APPROX.";
    if (level <= 49)
        return on ? "Adjusted" : "A PRIORI";
    if (level <= 59)
        return on ? "Calculated" : "UNKNOWN";
    if (level == 60)
        return on ? "Unknown" : "MISSING";
    return on ? "Unknown" : "UNKNOWN";
}

}  // namespace detail

// worst ends as the highest level met, or 0 when there are no fragments. total_ runs after evalfr_
// because only then is fvals(i) final.
void addfrg_(int explain, int& worst)
{
    worst = 0;
    const std::string_view cls = Switch(19) ? "Fragment" : "FRAGMENT";
    for (int i = 1; i <= ffblk1; ++i) {
        std::string key = Fixed(gsmile(i), 80);
        std::string envBlank(15, ' ');
        std::string text(80, ' ');
        int o = 0;
        int ival = 0;
        float rval = 0.0F;
        fragdb_("FIND", "ENGLISH", key, envBlank, o, ival, rval, text, 0);
        std::string name = Fixed(text, 40);
        int level = 0;
        evalfr_(i, level, name);
        total_(fvals(i));
        if (explain != 0) {
            char type[8];
            // The remainder keeps the number at two digits so that it fits type; fragment 100
            // prints as " # 0".
            std::snprintf(type, sizeof type, " #%2d", i % 100);
            outlin_(cls, type, name, detail::LevelComment(level), fvals(i));
        }
        if (level > worst)
            worst = level;
    }
}

// Stores the looked-up value first, because both adjust routines start from fvals(i). With
// Switch(19) off the level can stay at 60, and DisplayName then shows the fragment's SMILES behind
// an arrow.
void evalfr_(int i, int& level, std::string& name)
{
    std::string e = Fixed(fenvir(i), 15);
    float v = 0.0F;
    level = DatabaseLookup(i, e, v);
    fvals(i) = v;
    std::string adjust(10, ' ');
    if (Switch(19)) {
        if (level > 59)
            adjust_frag__(i, level, adjust);
        if (level > 59)
            no_missing_frag__(i, level, name);
    } else if (level > 59) {
        adjust_frag_old__(i, level);
    }
    // This must come before DisplayName, whose environment tag would spoil the comparison with
    // "pyridinium".
    fvals(i) += detail::PyridiniumIncrement(i, name);
    detail::DisplayName(name, e, adjust, level, fsmile(i));
}

// Reads the letter constants on the first call and keeps them, so the database must be loaded by
// then. adjust comes back blank when no neighbour is found.
void adjust_frag__(int i, int& level, std::string& adjust)
{
    static bool haveConstants = false;
    static detail::LetterConstants k;
    if (!haveConstants) {
        k.c[1] = FindConstant("Z ADJUST");
        k.c[2] = FindConstant("V ADJUST");
        k.c[3] = FindConstant("Y ADJUST");
        k.c[4] = FindConstant("AR ADJUST");
        haveConstants = true;
    }
    const std::string start = Fixed(fenvir(i), 15);
    if (LettersUpToBlank(start) > 8)
        return;
    // Flagged positions let FIND substitute letters by itself. Clearing them makes each lookup
    // below test exactly the letters ClosestEnvironment chose.
    for (int p = 1; p <= 15; ++p)
        frgmntdb(i, p) = 0;
    std::string adj(10, ' ');
    float v = fvals(i);
    if (detail::ClosestEnvironment(start, k, LookupFor(i), v, level, adj))
        fvals(i) = v;
    adjust = Fixed(adj, adjust.size());
}

void adjust_frag_old__(int i, int& level)
{
    float v = fvals(i);
    detail::OlderApproximation(fenvir(i), LookupFor(i), v, level);
    fvals(i) = v;
}

// Calculates the value when the database has none. A blank name is replaced by the fragment's own
// text, which also enters the database for a while.
void no_missing_frag__(int i, int& level, std::string& name)
{
    if (Trimmed(name).empty()) {
        name = Fixed(gsmile(i), name.size());
        const std::string_view key = gsmile(i).substr(0, LettersUpToBlank(gsmile(i)));
        if (!key.empty()) {
            // The temporary name lives only until the driver applies the pending delete line.
            if (nnew < kPendingRecords) {
                // These lines are applied only when newrec has room for the matching delete, so no
                // temporary name stays behind without one.
                dbread_("PROXTYPE|" + std::string(key) + "|Y1");
                dbread_("ZWITTER|" + std::string(key) + "|-2");
                ++nnew;
                newrec.set(nnew, "DELETE|NAME|" + std::string(gsmile(i)));
            } else {
                warner_("(NOMISS) NO ROOM TO QUEUE A CALCULATED FRAGMENT.");
            }
        }
    }
    float v = 0.0F;
    fc_calc__(i, v, 0);
    fvals(i) = v;
    // 59 is the highest level still treated as having a value; 60 would show the fragment as
    // unknown.
    level = 59;
}

}  // namespace flp
