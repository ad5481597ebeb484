/*
 * Writes the estimated thermodynamic properties as text lines into the caller's report buffer.
 * Therm_data_output picks entries of the property table in print order and passes each with its
 * caption, method and unit to Preparing_output_lines, which lays out one block. Blocks with an
 * empty heading continue the section opened by the last heading.
 */
#include "Wm374.h"

#include "Common.h"
#include "Strunit.h"
#include "Wm01.h"
#include "Wm371.h"

namespace Wm374 {

namespace {

std::string const kIndent = "   ";
std::string const kRule = kIndent + std::string(72, '*');
std::string const kJoback = "Joback fragmentation method ";

}  // namespace

// The error argument doubles as a status: a negative value prints the failure line and leaves the
// value out, 0 prints that no error was estimated, and a positive value is printed with the unit.
// The texts are taken by value because they are cut to the line capacity here.
void Preparing_output_lines(std::string heading, std::string caption, double value, double error, std::string method,
                            std::string unit, char* report)
{
    heading = Wm01::Capped(heading, kLineTextCapacity);
    caption = Wm01::Capped(caption, kLineTextCapacity);
    method = Wm01::Capped(method, kLineTextCapacity);
    unit = Wm01::Capped(unit, kLineTextCapacity);

    if (!heading.empty())
        Strunit::Strwriteln(kRule, report);
    // Written for an empty heading too; it is then a line of blanks that separates two blocks of
    // one section.
    Strunit::Strwriteln(kIndent + heading, report);
    if (!heading.empty()) {
        Strunit::Strwriteln(kRule, report);
        Strunit::Strwriteln(kIndent, report);
    }
    if (error < 0.0) {
        Strunit::Strwriteln(kIndent + caption + " Property estimation failed. ", report);
        Strunit::Strwriteln(kIndent, report);
    } else {
        Strunit::Strwriteln(kIndent + caption + Common::Realtostr(false, value) + unit, report);
        if (error == 0.0)
            Strunit::Strwriteln("   Standard Error: Error was not estimated.", report);
        else
            Strunit::Strwriteln(kIndent + "Standard Error: " + Common::Realtostr(false, error) + unit, report);
    }
    Strunit::Strwriteln(kIndent + method, report);
    if (!method.empty())
        Strunit::Strwriteln(kIndent, report);
}

void Therm_data_output(char* report)
{
    // The table is dereferenced at once, so it must exist before the call.
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    auto block = [&](char const* heading, std::string const& caption, int entry, std::string const& method,
                     char const* unit) {
        Preparing_output_lines(heading, caption, p[entry].Value, p[entry].StandardError, method, unit, report);
    };
    std::string const capacity =
        Wm01::Capped("Ideal gas thermal capacity for T= " + Common::Realtostr(false, Wm371::Actual_temperature) +
                         " [K] and p=1atm: ",
                     kLineTextCapacity);

    Strunit::Strwriteln(kIndent, report);
    block(" Estimation of the Boiling and Freezing points.", "Normal Boiling Point [p=1atm]: ", 9,
          "Joback fragmentation method modified by S.E. Stein", " [K]");
    block("", "Normal Boiling Point [p=1atm]: ", 10, kJoback, " [K]");
    block("", "Freezing Point [p=1atm]: ", 14, kJoback, " [K]");
    block(" Estimation of the Critical properties.", "Critical Temperature: ", 11, kJoback, " [K]");
    block("", "Critical Pressure: ", 12, kJoback, " [bar] ");
    block("", "Critical Volume: ", 13, kJoback, " [cm.cm.cm/mol] ");
    block("Estimation of the Thermodynamics properties", "Heat of Formation [T=298.15K, p=1atm]: ", 15, kJoback,
          " [kJ/mol]");
    block("", "Gibbs Energy [T=298.15K, p=1atm]: ", 17, kJoback, " [kJ/mol]");
    block("", capacity, 18, kJoback, " [J/(mol.K)]");
}

void init()
{
    static bool started = false;
    if (started)
        return;
    // Set before the calls below, so a nested call of this function returns at once instead of
    // recursing.
    started = true;
    Wm01::init();
    Wm371::init();
    Common::init();
    Strunit::init();
}

}  // namespace Wm374
