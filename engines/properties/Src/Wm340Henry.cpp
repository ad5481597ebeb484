// Henry's law constant of the working molecule: the preparation both methods share, and the
// driver that converts their results into the chosen unit, stores them and reports them.

#include "Common.h"
#include "Molunit.h"
#include "Ownmenu.h"
#include "Scrunit.h"
#include "Strunit.h"
#include "Wm01.h"
#include "Wm116c.h"
#include "Wm340.h"
#include "Wm600.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace Wm340 {

namespace {

using PropertyEngine::CMolUnit;

// The method tables live only while one estimation runs; they are released in the order they
// were made, also when the estimation throws.
class Method_tables {
public:
    Method_tables()
        : bonds_(std::make_unique<Bond_contribution_table>())
        , corrections_(std::make_unique<Correction_table>())
        , classes_(std::make_unique<Class_error_table>())
        , counts_(std::make_unique<Bond_count_table>())
    {
        // Filling_up_data_field writes through these globals and skips a null one, so they are set
        // before it is called. A second living instance would take them over and null them at its
        // end, so only one may exist at a time.
        Bond_contributions_to_lh = bonds_.get();
        Correction = corrections_.get();
        Class_standard_error = classes_.get();
        Number_of_bond = counts_.get();
        Filling_up_data_field();
    }
    Method_tables(Method_tables const&) = delete;
    Method_tables& operator=(Method_tables const&) = delete;
    ~Method_tables()
    {
        // Each global is nulled before its table is freed, so none dangles. The explicit resets
        // give the forward order; left to themselves, the members would be destroyed in reverse.
        Bond_contributions_to_lh = nullptr;
        bonds_.reset();
        Correction = nullptr;
        corrections_.reset();
        Class_standard_error = nullptr;
        classes_.reset();
        Number_of_bond = nullptr;
        counts_.reset();
    }

private:
    std::unique_ptr<Bond_contribution_table> bonds_;
    std::unique_ptr<Correction_table> corrections_;
    std::unique_ptr<Class_error_table> classes_;
    std::unique_ptr<Bond_count_table> counts_;
};

// Wm01::Analysis_of_each_cycle is on only while the rings are perceived, also when that throws.
class Ring_kinds_marked {
public:
    // The destructor sets false and not the earlier value, so a caller that had the flag on finds
    // it off afterwards.
    Ring_kinds_marked() { Wm01::Analysis_of_each_cycle = true; }
    Ring_kinds_marked(Ring_kinds_marked const&) = delete;
    Ring_kinds_marked& operator=(Ring_kinds_marked const&) = delete;
    ~Ring_kinds_marked() { Wm01::Analysis_of_each_cycle = false; }
};

struct Method_result {
    int16_t status = Status_computed;
    double value = 0.0, error = 0.0;
    std::string value_text, error_text;
};

std::string const kIndent = "   ";

void Line(std::string const& text, char* output) { Strunit::Strwriteln(text, output); }
void Message_line(int16_t message, char* output) { Line(kIndent + Ownmenu::Messagefromfile(message), output); }

std::string Unit_label(int32_t unit)
{
    // Cunits is read with the one-based unit number; a number outside 1 to 8 gives an empty label
    // instead of an index out of range.
    return unit >= 1 && unit <= 8 ? Wm01::Cunits[static_cast<size_t>(unit)].Unit_name : std::string();
}

// Value and error of a method from log(1/H) into the chosen unit; a unit with no conversion
// leaves both as they are.
void Into_unit(Method_result& r, int32_t unit, double molar_mass)
{
    // Unit 3 is log(1/H) itself, the form the methods deliver, so nothing needs converting.
    if (unit == 3)
        return;
    double const v = r.value, e = r.error;
    // Preset to the unconverted numbers, which remain when Unit_recalculation writes no result: v
    // = 2.0 and e = 0.2 then give hi 2.2, lo 1.8 and again an error of 0.2.
    double value = v, hi = v + e, lo = v - e;
    Wm600::Unit_recalculation(3, v, unit, value, molar_mass);
    Wm600::Unit_recalculation(3, v + e, unit, hi, molar_mass);
    Wm600::Unit_recalculation(3, v - e, unit, lo, molar_mass);
    r.value = value;
    // The conversion need not be linear, so the error is half the distance between the converted
    // ends v + e and v - e. In a unit proportional to H, hi is the smaller of the two, and fabs
    // keeps the error from turning negative.
    r.error = std::fabs(hi - lo) / 2.0;
}

// Picks the layout by the pair of statuses. A pair that matches no branch prints nothing.
void Report_block(Method_result const& first, Method_result const& second, char* output)
{
    std::string const unit = Unit_label(Wm01::Unitsforhenryconstant);
    auto header = [&] {
        Message_line(69, output);
        Message_line(62, output);
        Message_line(69, output);
        Line(kIndent, output);
    };
    auto result = [&](int16_t message, Method_result const& r) {
        Line(kIndent + Ownmenu::Messagefromfile(message) + r.value_text + " " + unit, output);
    };
    auto error = [&](std::string const& indent, Method_result const& r) {
        Line(indent + Ownmenu::Messagefromfile(64) + r.error_text, output);
    };
    std::string const wide(14, ' ');

    int const sum = first.status + second.status;
    if (sum == 0) {
        Line(kIndent, output);
        header();
        result(63, first);
        error(wide, first);
        Line(kIndent, output);
        result(65, second);
        error(wide, second);
    } else if (first.status == 0 && second.status == Status_not_usable) {
        header();
        result(63, first);
        error(wide, first);
        Line(kIndent, output);
        Message_line(66, output);
    } else if (first.status == Status_not_usable && second.status == 0) {
        header();
        Message_line(67, output);
        Line(kIndent, output);
        result(65, second);
        error(wide, second);
    } else if (first.status == Status_too_many_atoms && second.status == Status_too_many_atoms) {
        // The size check precedes the choice of method, so a molecule that is too large is refused
        // for both. Nothing is printed; the caller learns of it through Ferror.
        Wm01::Ferror = 2;
    } else if (first.status == 0 && second.status == Status_polar_groups) {
        header();
        result(63, first);
        error(kIndent, first);
        Line(kIndent, output);
        Message_line(66, output);
        Message_line(68, output);
    } else if (first.status == Status_not_usable &&
               (second.status == Status_not_usable || second.status == Status_polar_groups)) {
        header();
        Message_line(67, output);
        Line(kIndent, output);
        Message_line(66, output);
        if (second.status == Status_polar_groups)
            Message_line(68, output);
    }
}

}  // namespace

// Prepares molecule k and runs one method on it. value and error, in log(1/H), are to be read only
// when status comes back as Status_computed.
void Calculation_henry_constant(CMolUnit& m, int16_t k, int16_t method, double& value, double& error, int16_t& status)
{
    Method_tables const tables;
    status = Status_computed;
    // Atoms are numbered consecutively across molecules, so the difference of the two last numbers
    // is the atom count of molecule k.
    if (m.LastAtom(k) - m.LastAtom(k - 1) > Max_atoms) {
        status = Status_too_many_atoms;
        return;
    }
    Wm116c::Refinement_connectivity_matrix(m, k);
    Wm116c::No2_groups(m, k);
    uint8_t failed = 0;
    {
        Ring_kinds_marked const marked;
        m.Analysis_of_smallest_cycles(k, failed, 1);
    }
    if (failed) {
        status = Status_not_usable;
        return;
    }
    if (method == Method_bond_contribution)
        Syracuse_method_bond_contribution(m, k, value, error, status);
    else if (method == Method_regression)
        Suzuki_method(m, k, value, error, status);
}

// Runs both methods on molecule 1; each call builds its own tables and repeats the preparation. A
// refused method leaves its entry in Physchem_properties as it was.
void Physchem_henry_constant_calculation(CMolUnit& m, char* output)
{
    Wm01::Ferror = 0;
    double const molar_mass = m.Mol_weight(1);
    int32_t const unit = Wm01::Unitsforhenryconstant;
    Method_result results[2];
    for (int i = 0; i < 2; ++i) {
        Method_result& r = results[i];
        Calculation_henry_constant(m, 1, static_cast<int16_t>(i), r.value, r.error, r.status);
        if (r.status != Status_computed)
            continue;
        Into_unit(r, unit, molar_mass);
        r.value_text = Common::Realtostr(false, r.value);
        r.error_text = Common::Realtostr(false, r.error);
        Wm01::PhyschemEntry& entry = (*Wm01::Physchem_properties)[7 + i];
        entry.Value = r.value;
        entry.StandardError = r.error;
        entry.Available = 1;
    }
    Report_block(results[0], results[1], output);
}

void init()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so an init that leads back here returns at once; it also keeps
    // fini from being registered twice.
    done = true;
    Wm01::init();
    Scrunit::init();
    Wm600::init();
    Common::init();
    Ownmenu::init();
    Strunit::init();
    std::atexit(&fini);
}

void fini() { }

}  // namespace Wm340
