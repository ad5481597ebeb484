/*
 * Reads the description of a spin system and turns it into the numbers a simulation works with.
 * input clears the system through allocate, reads the nucleus groups, renumbers their isotopes
 * into gapless species with the observed one first, and then handles option blocks until COMP. The
 * option blocks refer to groups by number, so they depend on the groups having been read. Dipolar
 * couplings are either read or calculated from coordinates by molcur. Errors come back as negative
 * codes, with the system left partly filled.
 */
#include "LorimelSpinSystem.h"

#include "LorimelText.h"

#include <cmath>
#include <cstdlib>

namespace Lorimel {

// input sizes the group arrays from Dim_4 and checks the number of groups against the same value,
// which keeps a group index inside them. It therefore has to be set before input runs.
Limits gLimits;

// Discards whatever an earlier call left. The arrays per group get one extra element because
// groups count from 1, while J and D are square with dim4Limit as their stride.
void SpinSystem::allocate(int dim4Limit)
{
    dim4 = dim4Limit;
    std::size_t n = static_cast<std::size_t>(dim4Limit) + 1;
    name.assign(n, std::string());
    shift.assign(n, 0.0);
    isotope.assign(n, 1);
    species.assign(n, 1);
    ratio.assign(n, 1.0);
    twiceSpin.assign(n, 1);
    composite.assign(n, 1);
    quad.assign(n, 0.0);
    J.assign(static_cast<std::size_t>(dim4Limit) * dim4Limit, 0.0);
    D.assign(J.size(), 0.0);
    nGroups = 0;
    speciesCount = 0;
    observedSpins = irradiatedSpins = 0;
    symmetry = dipolar = quadrupolar = homoDecoupling = heteroDecoupling = false;
    irradiation.clear();
    // Indexed by isotope code at first and by species after input has renumbered them. Codes 4 and
    // 6 are the spin-1 nuclei of decodeName, hence the 2.
    for (int c = 0; c < 8; ++c)
        spinType[c] = (c == 4 || c == 6) ? 2 : 1;
}

// These ratios must match those in decodeName. Both start from float constants, so the widened
// doubles agree exactly; writing one of them as a double literal would break that.
double isotope_ratio(char letter, bool& known)
{
    known = true;
    switch (letter) {
    case 'H':
        return 1.0;
    case 'F':
        return static_cast<double>(0.94125f);
    case 'P':
        return static_cast<double>(0.40522f);
    case 'C':
        return static_cast<double>(0.25147f);
    case 'D':
        return static_cast<double>(0.15351f);
    default:
        known = false;
        return 0.0;
    }
}

namespace {

// Isotope code of an observed or irradiated letter.
int letterCode(char letter)
{
    switch (letter) {
    case 'H':
        return 1;
    case 'F':
        return 2;
    case 'C':
        return 3;
    case 'D':
        return 4;
    case 'P':
        return 7;
    default:
        return 0;
    }
}

// For CH2 and CH3 the entry describes the protons as one unit: code, ratio and letter are those of
// H, composite is 2, and twiceSpin and spins are both 2 or 3.
struct Nucleus {
    int code;
    int twiceSpin;
    double ratio;
    int composite;
    char letter;  // the letter that counts for the observed and irradiated spins
    int spins;
};

// Decides by the leading characters, so whatever follows them is ignored. "CH2" becomes a proton
// group, "C" followed by anything but H is carbon, and "CH" without 2 or 3 is rejected. out is
// written when the name is accepted.
bool decodeName(const std::string& n, Nucleus& out)
{
    if (n.empty())
        return false;
    auto set = [&](int code, int spin, float ratio, int composite, char letter, int spins) {
        out = {code, spin, static_cast<double>(ratio), composite, letter, spins};
        return true;
    };
    switch (n[0]) {
    case 'H':
        return set(1, 1, 1.0f, 1, 'H', 1);
    case 'C':
        if (n.size() > 1 && n[1] == 'H') {
            if (n.size() > 2 && n[2] == '2')
                return set(1, 2, 1.0f, 2, 'H', 2);
            if (n.size() > 2 && n[2] == '3')
                return set(1, 3, 1.0f, 2, 'H', 3);
            return false;
        }
        return set(3, 1, 0.25147f, 1, 'C', 1);
    case 'D':
        return set(4, 2, 0.15351f, 1, 'D', 1);
    case 'F':
        return set(2, 1, 0.94125f, 1, 'F', 1);
    case 'P':
        return set(7, 1, 0.40522f, 1, 'P', 1);
    // The X nuclei carry ratio 0, which makes their shift in hertz 0 and tells molcur to take the
    // ratio from its own input.
    case 'X':
        if (n.size() > 1 && n[1] == '0')
            return set(0, 0, 0.0f, 1, 'X', 1);
        if (n.size() > 1 && n[1] == '1')
            return set(5, 1, 0.0f, 1, 'X', 1);
        if (n.size() > 1 && n[1] == '2')
            return set(6, 2, 0.0f, 1, 'X', 1);
        return false;
    default:
        return false;
    }
}

// Exchanges two labels in the groups and in spinType together, since spinType is indexed by the
// label. The else keeps a group that was just relabelled from being turned back.
void swapSpecies(SpinSystem& sys, int a, int b)
{
    if (a == b)
        return;
    for (int g = 1; g <= sys.nGroups; ++g) {
        if (sys.species[g] == a)
            sys.species[g] = b;
        else if (sys.species[g] == b)
            sys.species[g] = a;
    }
    std::swap(sys.spinType[a], sys.spinType[b]);
}

bool hasSpecies(const SpinSystem& sys, int s)
{
    for (int g = 1; g <= sys.nGroups; ++g)
        if (sys.species[g] == s)
            return true;
    return false;
}

bool hasSpeciesAbove(const SpinSystem& sys, int s)
{
    for (int g = 1; g <= sys.nGroups; ++g)
        if (sys.species[g] > s)
            return true;
    return false;
}

int fail(const std::string& raw, int code)
{
    typeln(raw + "\n");
    return code;
}

// Reads "i - j value" or "i j value"; partners are checked against the groups read.
int readPair(std::string& text, const std::string& raw, int nGroups, const char* valueName, int& i, int& j,
             double& value)
{
    if (read_integer(text, raw, "first coupling partner", false, i) != 0)
        return -1012;
    // The dash is a separator and is removed so that it cannot count as the sign of the second
    // number.
    if (!text.empty() && text[0] == '-') {
        text.erase(0, 1);
        while (!text.empty() && text[0] == ' ')
            text.erase(0, 1);
    }
    if (read_integer(text, raw, "second coupling partner", false, j) != 0)
        return -1012;
    if (read_float(text, raw, valueName, false, value) != 0)
        return -1011;
    if (i < 1 || j < 1 || i > nGroups || j > nGroups) {
        typeln(
            format("Error in input. Coupling partners %d and %d are not both nucleus groups. Last line read:\n", i, j));
        return -1012;
    }
    if (i > j)
        std::swap(i, j);
    return 0;
}

// "DIPOlar READ" or a READ on the next line: the sub-keyword may stand on either.
void subKeyword(std::string& raw, std::string& text, std::string& keyword)
{
    if (!is_blank(text)) {
        std::string word = text.substr(0, text.find(' '));
        keyword = word.substr(0, 4);
        convert_to_upper_case(keyword);
        return;
    }
    read_keyword(raw, text, keyword);
}

}  // namespace

// The letters in sys are set at COMP, the one successful exit; until then DECO and NO_X change the
// local irradiated. Exceptions from the readers are caught here and become -1001. After an error
// sys must not be used, but a new call clears it.
int input(SpinSystem& sys, char observed, char irradiated, double machineFrequency)
{
    sys.allocate(gLimits.Dim_4);
    // Kept because irradiated is changed below, while NO_X needs the letter the caller gave.
    const char blockIrradiated = irradiated;
    std::string raw, text, keyword;
    try {
        // Nucleus lines.
        for (;;) {
            read_line(raw, text);
            if (end_line_reached(text))
                break;
            if (sys.nGroups + 1 > gLimits.Dim_4) {
                typeln("\n");
                typeln(
                    format("The number of nucleus groups exceeds the maximum of %d. Adjust Dim_4.\n", gLimits.Dim_4));
                typeln("Last line read:\n");
                return fail(raw, -1104);
            }
            int g = ++sys.nGroups;
            std::string name;
            read_nucleus_name(text, raw, name);
            double shift = 0.0;
            if (read_float(text, raw, "chemical shift", false, shift) != 0)
                return fail(raw, -1011);
            Nucleus nucleus{};
            if (!decodeName(name, nucleus)) {
                typeln("Unrecognized nucleus description. Last line read:\n");
                return fail(raw, -1014);
            }
            sys.name[g] = name;
            sys.isotope[g] = nucleus.code;
            sys.species[g] = nucleus.code;
            sys.twiceSpin[g] = nucleus.twiceSpin;
            sys.ratio[g] = nucleus.ratio;
            sys.composite[g] = nucleus.composite;
            // Slot 1 still belongs to the protons here. If another isotope is observed,
            // swapSpecies later carries the 3 along with them.
            if (nucleus.composite == 2)
                sys.spinType[1] = 3;
            // A composite group counts with its protons: CH3 adds 3. If both letters are equal,
            // the group enters both sums, since irradiated is blanked after this loop.
            if (nucleus.letter == observed)
                sys.observedSpins += nucleus.spins;
            if (nucleus.letter == irradiated)
                sys.irradiatedSpins += nucleus.spins;
            // Parts per million of the nucleus's own frequency, which is the proton frequency of
            // the machine times the nucleus's ratio: the shift in hertz.
            sys.shift[g] = shift * nucleus.ratio * std::fabs(machineFrequency);
        }

        // Species: 1 observed, 2 irradiated, then the others without gaps.
        if (irradiated == observed)
            irradiated = ' ';
        const int k = letterCode(observed);
        if (observed != 'H') {
            swapSpecies(sys, 1, k);
            sys.spinType[1] = observed == 'D' ? 2 : 1;
        }
        if (!hasSpecies(sys, 1)) {
            typeln("\n");
            typeln(format("%c isotopes were specified but not found. Last line read:\n", observed));
            return fail(raw, -1015);
        }
        if (irradiated != ' ') {
            int k2 = letterCode(irradiated);
            // Swapping in the observed isotope moved the protons to label k. With C observed and H
            // irradiated, k is 3, so labels 2 and 3 are exchanged and H becomes species 2.
            if (k2 == 1)
                k2 = k;
            if (k2 != 2)
                swapSpecies(sys, 2, k2);
            if (!hasSpecies(sys, 2)) {
                typeln("\n");
                typeln(format("%c isotopes were specified but not found. Last line read:\n", irradiated));
                return fail(raw, -1015);
            }
        }
        // Closes gaps by lowering the labels above c one step at a time. With H and P alone and no
        // irradiation, P goes from 7 to 2 in five rounds, spinType shifting along; c then reaches
        // 3 and the count is 2. Label 0 is neither moved nor counted.
        int c = 2;
        for (;;) {
            if (hasSpecies(sys, c)) {
                ++c;
                continue;
            }
            if (!hasSpeciesAbove(sys, c))
                break;
            for (int g = 1; g <= sys.nGroups; ++g)
                if (sys.species[g] > c)
                    --sys.species[g];
            for (int s = c; s < 7; ++s)
                sys.spinType[s] = sys.spinType[s + 1];
            sys.spinType[7] = 1;
        }
        sys.speciesCount = c - 1;
        if (sys.speciesCount > kMaxSpecies) {
            typeln("\n");
            typeln(format("The number of isotopes exceeds the maximum of %d.This limit is hardcoded.\n", kMaxSpecies));
            return fail(raw, -1017);
        }
        // Slots past the count may still hold the default 2 of a spin-1 isotope that does not
        // occur, so they are set back to 1.
        for (int s = sys.speciesCount + 1; s < 8; ++s)
            sys.spinType[s] = 1;

        // Options, up to COMPute.
        std::string previous;
        for (;;) {
            read_keyword(raw, text, keyword);
            // Repeating a keyword directly after itself is an error, but the same keyword may
            // return after a different one. End of file is an error too, because the section has
            // to finish with COMP.
            if (keyword == previous || keyword == "EOF") {
                typeln("\n");
                typeln(format("Illegal keyword '%s'. Last line read:\n", keyword.c_str()));
                return fail(raw, -1013);
            }
            previous = keyword;
            if (keyword == "COMP") {
                sys.observed = observed;
                sys.irradiated = irradiated;
                return 0;
            }
            if (keyword == "END") {
                typeln("Error in input. Illegal keyword at this position. Last line read:\n");
                return fail(raw, -1013);
            }
            if (keyword == "COUP") {
                for (;;) {
                    read_line(raw, text);
                    if (end_line_reached(text))
                        break;
                    int i = 0, j = 0;
                    double value = 0.0;
                    if (int code = readPair(text, raw, sys.nGroups, "scalar coupling constant", i, j, value))
                        return fail(raw, code);
                    // A large value draws a warning but is stored as given.
                    if (std::fabs(value) > 1000.0)
                        typeln(format("Warning: The coupling constant between %d and %d is %15.4f\n", i, j, value));
                    sys.j(i, j) = value;
                    // The lower triangle holds the flip-flop term: half the coupling between like isotopes, none
                    // between unlike ones, whose frequencies lie too far apart to mix.
                    sys.j(j, i) = sys.isotope[i] == sys.isotope[j] ? value / 2 : 0.0;
                }
            } else if (keyword == "SYMM") {
                sys.symmetry = true;
            } else if (keyword == "DIPO") {
                sys.dipolar = true;
                std::string sub;
                subKeyword(raw, text, sub);
                if (sub == "READ") {
                    for (;;) {
                        read_line(raw, text);
                        if (end_line_reached(text))
                            break;
                        int i = 0, j = 0;
                        double value = 0.0;
                        if (int code = readPair(text, raw, sys.nGroups, "dipolar coupling constant", i, j, value))
                            return fail(raw, code);
                        sys.d(i, j) = value;
                        sys.d(j, i) = sys.isotope[i] == sys.isotope[j] ? value / 2 : 0.0;
                    }
                } else if (sub == "CALC") {
                    // molcur fills the upper triangle, so the lower one is derived here by the
                    // same rule as for values that are read. It may also write ratios back into
                    // sys.ratio.
                    molcur(sys.nGroups, sys.D, sys.dim4, sys.ratio);
                    for (int i = 1; i <= sys.nGroups; ++i)
                        for (int j = i + 1; j <= sys.nGroups; ++j)
                            sys.d(j, i) = sys.isotope[i] == sys.isotope[j] ? sys.d(i, j) / 2 : 0.0;
                } else {
                    typeln("Illegal input. Keyword READ or CALCULATE expected. Last line read:\n");
                    return fail(raw, -1002);
                }
            } else if (keyword == "QUAD") {
                sys.quadrupolar = true;
                for (;;) {
                    read_line(raw, text);
                    if (end_line_reached(text))
                        break;
                    int g = 0;
                    double value = 0.0;
                    if (read_integer(text, raw, "line number", false, g) != 0)
                        return fail(raw, -1012);
                    if (read_float(text, raw, "quadrupolar coupling constant", false, value) != 0)
                        return fail(raw, -1011);
                    if (g < 1 || g > sys.nGroups) {
                        typeln(format("Error in input. Line number %d is no nucleus group. Last line read:\n", g));
                        return fail(raw, -1012);
                    }
                    // A spin-1/2 nucleus has no quadrupole moment: a value given for it is ignored.
                    if (sys.twiceSpin[g] != 1)
                        sys.quad[g] = value;
                }
            } else if (keyword == "DECO") {
                std::string sub;
                subKeyword(raw, text, sub);
                if (sub == "HOMO") {
                    // The test has to come before irradiated is overwritten, because the warning
                    // prints the letter being dropped.
                    if (irradiated != ' ') {
                        typeln("\n");
                        typeln("Warning: Homonuclear decoupling is requested while two different isotopes.\n");
                        typeln(format("%c and %c are specified. Second isotope is ignored.\n", observed, irradiated));
                    }
                    sys.homoDecoupling = true;
                    irradiated = observed;
                } else if (sub == "HETE") {
                    sys.heteroDecoupling = true;
                } else {
                    typeln("Error in input. Keyword HOMOnuclear or HETEronuclear expected. Last line read:\n");
                    return fail(raw, -1002);
                }
                for (;;) {
                    read_line(raw, text);
                    if (end_line_reached(text))
                        break;
                    double frequency = 0.0, amplitude = 0.0;
                    if (read_float(text, raw, "irradiation frequency", false, frequency) != 0 ||
                        read_float(text, raw, "irradiation amplitude", false, amplitude) != 0)
                        return fail(raw, -1011);
                    // Checked against the total so far, since a later DECO block adds to the same
                    // list.
                    if (static_cast<int>(sys.irradiation.size()) + 1 > gLimits.Dim_8) {
                        typeln(format("The number of irradiation frequencies exceeds the maximum of %d. Adjust "
                                      "Dim_8.\nLast line read:\n",
                                      gLimits.Dim_8));
                        return fail(raw, -1108);
                    }
                    sys.irradiation.emplace_back(frequency, amplitude);
                }
            } else if (keyword == "NO_X") {
                // Goes back to the caller's letter, which also undoes the assignment of an earlier
                // DECO HOMO; whichever of the two comes last decides.
                irradiated = blockIrradiated == observed ? ' ' : blockIrradiated;
                // Merges species 2 into species 1 unless one of them is spin 1. Labels 1, 2, 3
                // become 1, 1, 2 and the count drops by one. With a single species no label
                // exceeds 1, so nothing changes.
                if (sys.spinType[1] != 2 && sys.spinType[2] != 2) {
                    bool changed = false;
                    for (int g = 1; g <= sys.nGroups; ++g)
                        if (sys.species[g] > 1) {
                            --sys.species[g];
                            changed = true;
                        }
                    if (changed) {
                        // The larger value survives, so a 3 from a composite group is not lost to
                        // a plain spin 1/2.
                        sys.spinType[1] = std::max(sys.spinType[1], sys.spinType[2]);
                        for (int s = 2; s < 7; ++s)
                            sys.spinType[s] = sys.spinType[s + 1];
                        sys.spinType[7] = 1;
                        --sys.speciesCount;
                    }
                }
            } else {
                typeln("\n");
                typeln(format("Illegal keyword '%s'. Last line read:\n", keyword.c_str()));
                return fail(raw, -1013);
            }
        }
    } catch (...) {
        // The simulator's report says so, and its code reaches the caller.
        typeln("Data error.\n");
        return -1001;
    }
}

// Reads one line with five order parameters and then one line per group with x, y, z and a ratio.
// The pairs are computed after the last group, because a pair needs both positions and both
// ratios. Entries with g < h are written to D, with dim4 as the stride; the rest of D is left to
// the caller.
int molcur(int nGroups, std::vector<double>& D, int dim4, std::vector<double>& ratio)
{
    std::string raw, text;
    bool error = false;
    read_line(raw, text);
    double s[5];
    for (double& v : s)
        v = next_float(text, error);
    typeln(format("Order parameters: SZZ %g, SZZ-SYY %g, SXY %g, SXZ %g, SYZ %g\n", s[0], s[1], s[2], s[3], s[4]));
    std::vector<double> x(static_cast<std::size_t>(nGroups) + 1), y(x.size()), z(x.size());
    for (int g = 1; g <= nGroups; ++g) {
        read_line(raw, text);
        x[g] = next_float(text, error);
        y[g] = next_float(text, error);
        z[g] = next_float(text, error);
        double amag = next_float(text, error);
        // A ratio known from the nucleus name takes precedence; the value read here fills in the
        // groups that have 0.
        if (ratio[g] == 0.0)
            ratio[g] = amag;
        typeln(format("%5d %12.5f %12.5f %12.5f %10.5f\n", g, x[g], y[g], z[g], ratio[g]));
    }
    for (int g = 1; g <= nGroups; ++g)
        for (int h = g + 1; h <= nGroups; ++h) {
            double dx = x[g] - x[h], dy = y[g] - y[h], dz = z[g] - z[h];
            double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (r < 0.5)
                typeln(format("Warning: The distance between atoms %d and %d is less than 0.5 Angstrom\n", g, h));
            double& out = D[static_cast<std::size_t>((g - 1) + (h - 1) * dim4)];
            if (r == 0.0) {  // no direction: leave the pair uncoupled
                out = 0.0;
                continue;
            }
            // form is quadratic in the distance, so dividing by the fifth power leaves an inverse
            // cube. For two protons 2 apart along z with s[0] = 1 and the others 0, form is 4, the
            // power is 32, and the result is -120067 / 8, about -15008.
            double form = s[0] * (dz * dz - dx * dx / 2 - dy * dy / 2) + s[1] / 2 * (dx * dx - dy * dy) +
                2 * s[2] * dx * dy + 2 * s[3] * dx * dz + 2 * s[4] * dy * dz;
            out = -120067.0 * ratio[g] * ratio[h] * form / std::pow(r, 5);
        }
    return 0;
}

}  // namespace Lorimel
