// Spin systems of predicted protons and the simulator text written for them.

#include "Ossen.h"
#include "OssenInput.h"

#include <gtest/gtest.h>

#include <algorithm>

using Lorimel::SpinAtom;

namespace {

// The element number is that of the atom bearing the protons: 6 with three nuclei is a CH3, 1 is a
// proton by itself. The partner list is left as constructed, for Couple to fill.
SpinAtom Atom(int element, double shift, int nuclei, const char* label = "", double dia = 0.0, int symClass = -1)
{
    SpinAtom a;
    a.atomicNumber = element;
    a.s = label;
    a.shift = shift;
    a.nNuclei = nuclei;
    a.diaDelta = dia;
    a.symClass = symClass;
    return a;
}

// Enters the coupling on both atoms, each time in the first slot whose partner is -1. Indices
// start at 0 here, while the written text counts nuclei from 1. A full list fails the assertion,
// which leaves this helper but not the calling test.
void Couple(std::vector<SpinAtom>& atoms, int i, int j, double constant)
{
    for (auto [from, to] : {std::pair{i, j}, std::pair{j, i}}) {
        auto& list = atoms[from].coupl;
        auto free = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.partner == -1; });
        ASSERT_NE(free, list.end());
        free->partner = to;
        free->constant = constant;
    }
}

std::vector<std::string> Write(const std::vector<SpinAtom>& atoms, double mhz = 400.0)
{
    // The stale line shows whether the converter replaces earlier content; the case with nothing
    // to simulate expects an empty result.
    std::vector<std::string> lines = {"old"};
    Lorimel::ConvertToOssen2(atoms, lines, mhz, 0.0, 0.0, 5001, 0.8);
    // The group list is shared by all conversions, so it has to be empty again before the next
    // one.
    EXPECT_TRUE(Lorimel::groups.empty());
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns the first matching block with both its border lines, or nothing if either is absent.
// Later blocks of the same kind have to be checked with Has or a count.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& first, const std::string& end)
{
    auto from = std::find(lines.begin(), lines.end(), first);
    auto to = std::find(from, lines.end(), end);
    return to == lines.end() ? std::vector<std::string>() : std::vector<std::string>(from, to + 1);
}

}  // namespace

TEST(OssenInput, HeaderAndFooter)
{
    std::vector<std::string> lines;
    Lorimel::WriteOssenHeader(lines, 300.0);
    // With both limits 0 the footer writes no frequency lines; the second call, with -1 and 12.5,
    // gets them with six decimals.
    Lorimel::WriteOssenFooter(lines, "Plot Range", 0.0, 0.0, 5001, 0.8);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Spinquill Spectrum", "Isotope H", "Unit ppm     300 MHz machine frequency",
                                        "\n", "Plot Range", "Curve_type Lorentz", "Halfwidth 0.800000", "Points 5001",
                                        "Origin", "End"}));
    lines.clear();
    Lorimel::WriteOssenFooter(lines, "Plot Global", -1.0, 12.5, 2001, 1.0);
    EXPECT_TRUE(Has(lines, "Lower Frequency -1.000000"));
    EXPECT_TRUE(Has(lines, "Upper Frequency 12.500000"));
}

TEST(OssenInput, UncoupledNucleiAreLineLists)
{
    std::vector<SpinAtom> atoms = {Atom(6, 1.20, 3), Atom(6, 2.05, 3), Atom(8, 4.5, 1, "OH"), Atom(6, 0, 0),
                                   Atom(1, 55.0, 1)};
    std::vector<std::string> lines = Write(atoms);
    // Each uncoupled group gets a Read list of its own and Block sees only the first, so the other
    // two are looked up line by line. The third field is 0.5 for the methyls but 5 for the OH.
    EXPECT_EQ(Block(lines, "Read", "End of Read"),
              (std::vector<std::string>{"Read", "1.20\t3\t0.5\t!CH3", "End of Read"}));
    EXPECT_TRUE(Has(lines, "2.05\t3\t0.5\t!CH3"));
    EXPECT_TRUE(Has(lines, "4.50\t1\t5\t!OH"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Read"), 3);  // the 55 ppm proton is in no system
    EXPECT_EQ(lines.back(), "End");

    // Nothing to simulate: nothing written.
    EXPECT_TRUE(Write({Atom(6, 0, 0)}).empty());
}

TEST(OssenInput, SmallSystemsAreShiftsBlocks)
{
    // Ethyl: CH3 and CH2 coupled.
    std::vector<SpinAtom> ethyl = {Atom(6, 1.2, 3), Atom(6, 3.6, 2)};
    Couple(ethyl, 0, 1, 7.0);
    std::vector<std::string> lines = Write(ethyl);
    EXPECT_EQ(Block(lines, "Shifts", "End of Shifts"),
              (std::vector<std::string>{"Shifts", "CH3\t1.20\t!1", "CH2\t3.60\t!2", "End of Shifts"}));
    EXPECT_EQ(Block(lines, "Couplings", "End of Couplings"),
              (std::vector<std::string>{"Couplings", "1-2\t7.0", "End of Couplings"}));
    EXPECT_TRUE(Has(lines, "Lower Frequency -100.000000"));
    EXPECT_TRUE(Has(lines, "Integral Multiplier 1.000000"));
    // Running the written text through Ossen checks that reader and writer agree; 5001 is the
    // point count that Write passes on.
    Ossen_Plot plot;
    EXPECT_EQ(Ossen(lines, plot), 0);
    EXPECT_EQ(plot.nPoints, 5001);
    EXPECT_EQ(plot.title, "Spinquill Spectrum");

    // Only plain CH2 groups: a far proton first, every number one higher.
    std::vector<SpinAtom> ch2 = {Atom(6, 2.0, 2), Atom(6, 2.5, 2)};
    Couple(ch2, 0, 1, 6.5);
    lines = Write(ch2);
    EXPECT_EQ(Block(lines, "Shifts", "End of Shifts")[1], "H\t200.0\t!circumvents bug");
    EXPECT_TRUE(Has(lines, "2-3\t6.5"));
    EXPECT_EQ(Ossen(lines, plot), 0);

    // A lone diastereotopic CH2: two protons with their geminal coupling.
    lines = Write({Atom(6, 2.5, 2, "", 0.1)});
    // The shift 2.5 is split by the 0.1 to either side, giving 2.60 and 2.40. The test sets no
    // coupling, so the -12.4 comes from the converter.
    EXPECT_EQ(Block(lines, "Shifts", "End of Shifts"),
              (std::vector<std::string>{"Shifts", "H1a\t2.60\t!1", "H1b\t2.40\t!2", "End of Shifts"}));
    EXPECT_EQ(Block(lines, "Couplings", "End of Couplings"),
              (std::vector<std::string>{"Couplings", "1-2\t-12.4", "End of Couplings"}));
}

TEST(OssenInput, FluorineCouplesFromTheProtonsSide)
{
    // The fluorine has no protons and no shift, yet it takes number 1 in the system because a
    // proton couples to it. The protons therefore start at H2.
    std::vector<SpinAtom> atoms = {Atom(9, 0, 0, "F"), Atom(1, 4.4, 1), Atom(1, 4.6, 1)};
    Couple(atoms, 0, 1, 47.0);
    Couple(atoms, 1, 2, 3.0);
    std::vector<std::string> lines = Write(atoms);
    EXPECT_EQ(Block(lines, "Shifts", "End of Shifts"),
              (std::vector<std::string>{"Shifts", "X1\t0\t!1 F", "H2\t4.40\t!2", "H3\t4.60\t!3", "End of Shifts"}));
    EXPECT_TRUE(Has(lines, "2-1\t47.0"));
    EXPECT_TRUE(Has(lines, "1-2\t47.0"));
    EXPECT_TRUE(Has(lines, "2-3\t3.0"));
    Ossen_Plot plot;
    EXPECT_EQ(Ossen(lines, plot), 0);
}

TEST(OssenInput, EquivalentPairIsOneSymmetricLine)
{
    // Equal shifts and the shared class 4 merge the two protons into one line of count 2. Their 7
    // Hz coupling does not show in the list, and the shift is written with six decimals, not two.
    std::vector<SpinAtom> atoms = {Atom(1, 3.0, 1, "", 0, 4), Atom(1, 3.0, 1, "", 0, 4)};
    Couple(atoms, 0, 1, 7.0);
    EXPECT_EQ(Block(Write(atoms), "Read", "End of Read"),
              (std::vector<std::string>{"Read", "3.000000\t2\t0.5\t!Symm2", "End of Read"}));
}

TEST(OssenInput, LargeNetworksAreWindowedAndCropped)
{
    // Ten protons in a chain, each overlapping the next: one window of all ten, cropped where
    // the spin weight passes 16 (eight protons), the intensity scaled back by 10/8.
    std::vector<SpinAtom> chain;
    // Steps of 0.01 ppm are 4 Hz at 400 MHz, less than the 7 Hz coupling. Ten protons of weight 2
    // make 20, too heavy for a system computed whole.
    for (int i = 0; i < 10; ++i)
        chain.push_back(Atom(1, 2.0 + 0.01 * i, 1));
    for (int i = 0; i + 1 < 10; ++i)
        Couple(chain, i, i + 1, 7.0);
    std::vector<std::string> lines = Write(chain);
    std::vector<std::string> shifts = Block(lines, "Shifts", "End of Shifts");
    // Eight nuclei plus the opening and closing lines of the block.
    EXPECT_EQ(shifts.size(), 8u + 2u);
    EXPECT_EQ(shifts[1], "H1\t2.00\t!1");
    EXPECT_TRUE(Has(lines, "Integral Multiplier 1.250000"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shifts"), 1);
    Ossen_Plot plot;
    EXPECT_EQ(Ossen(lines, plot), 0);
    EXPECT_EQ(plot.nPoints, 5001);

    // Far apart: each proton's window holds itself; its neighbours come as partners.
    std::vector<SpinAtom> spread;
    // Steps of 0.5 ppm are 200 Hz, so no window reaches the next proton. Nine protons weigh 18,
    // which still rules out one whole system.
    for (int i = 0; i < 9; ++i)
        spread.push_back(Atom(1, 1.0 + 0.5 * i, 1));
    for (int i = 0; i + 1 < 9; ++i)
        Couple(spread, i, i + 1, 7.0);
    lines = Write(spread);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shifts"), 9);
    // A proton also appears in the blocks of its neighbours, so each block needs a range section
    // to limit which of its lines are kept.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Range"), 9);
    EXPECT_EQ(Ossen(lines, plot), 0);
    EXPECT_EQ(plot.nPoints, 5001);
}

TEST(OssenInput, NetworksFollowCouplingsBothWays)
{
    std::vector<SpinAtom> atoms = {Atom(1, 1, 1), Atom(1, 2, 1), Atom(1, 3, 1), Atom(1, 4, 1), Atom(6, 0, 0)};
    // 3 -> 1 is listed only on atom 3's side; atom 2 couples to nothing.
    Couple(atoms, 0, 1, 7.0);
    // Written directly into the slot, since Couple would enter both sides. If the search from atom
    // 0 followed only listed partners, it would reach atom 1 but not atom 3, and there would be
    // three networks.
    atoms[3].coupl[0] = {1, 5.0};
    std::vector<int> nets;
    EXPECT_EQ(Lorimel::CreateSpinSystems(atoms, nets), 2);
    // Networks are numbered in the order of their first atom: 0, 1 and 3 share network 0, the lone
    // atom 2 is network 1, and the carbon without protons gets -1.
    EXPECT_EQ(nets, (std::vector<int>{0, 0, 1, 0, -1}));
}

TEST(OssenInput, NetworksUpToWeightFifteenAreComputedWhole)
{
    struct Case {
        int protons;  // plain protons in a chain, far apart
        bool withMethylene;
        int shiftsBlocks;
    };
    // 6 protons and a CH2 weigh 15: one system; 8 protons weigh 16: one window per proton.
    for (Case c : {Case{6, true, 1}, Case{8, false, 8}}) {
        // A proton counts 2 and a CH2 counts 3: 6 * 2 + 3 = 15 stays whole, 8 * 2 = 16 does not.
        // At 0.8 ppm apart the protons do not share windows.
        std::vector<SpinAtom> atoms;
        for (int i = 0; i < c.protons; ++i)
            atoms.push_back(Atom(1, 1.0 + 0.8 * i, 1));
        if (c.withMethylene)
            atoms.push_back(Atom(6, 9.0, 2));
        for (int i = 0; i + 1 < static_cast<int>(atoms.size()); ++i)
            Couple(atoms, i, i + 1, 7.0);
        std::vector<std::string> lines = Write(atoms);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shifts"), c.shiftsBlocks) << c.protons;
        // The lower limit of -100 marks a system computed whole; windows have limits of their own.
        EXPECT_EQ(Has(lines, "Lower Frequency -100.000000"), c.shiftsBlocks == 1) << c.protons;
        Ossen_Plot plot;
        EXPECT_EQ(Ossen(lines, plot), 0) << c.protons;
    }
}
