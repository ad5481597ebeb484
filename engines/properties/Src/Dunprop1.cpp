/*
 * Runs the property calculations behind the engine's C entry points. An entry point reads a
 * structure into the shared Scrunit::Molecule and runs the four family functions, which prepare
 * the molecule and leave their results in Wm01::Physchem_properties. It then hands back report
 * text, one chosen value, or the records gathered in Dbvector as separated text. Halcot_DLLInitDB
 * has to come first, since the other requests answer Result_failure while the molecule or Dbvector
 * is null. Molecule, property table and Dbvector are global, so requests must run one after
 * another.
 */
#include "Dunprop1.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "Common.h"
#include "Dunprop3.h"
#include "Dunprop4.h"
#include "Fch_tab.h"
#include "Ownmenu.h"
#include "Scrunit.h"
#include "Strunit.h"
#include "Tab.h"
#include "Wm116a.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm24.h"
#include "Wm340.h"
#include "Wm371.h"

using PropertyEngine::CMolUnit;

namespace Dunprop1 {

// Null until Halcot_DLLInitDB creates it and again after Halcot_DLLDestroyDB; Engine_is_set_up
// relies on that.
CDBVector* Dbvector = nullptr;
// Reader, completion steps, calculations and database are called through this table, so replacing
// an entry changes the step for every entry point at once.
Molecule_routines Routines = Engine_routines();

namespace {

constexpr size_t kFolderCapacity = 255;
constexpr int kMaxPreparedAtoms = 99;
constexpr char kSeparator = 30;

bool Accepts(int32_t method, std::initializer_list<int32_t> accepted)
{
    for (int32_t a : accepted)
        if (a == method)
            return true;
    return false;
}

// The steps every family takes before its methods: 0, or the family's result code.
int32_t Prepare(int16_t n, CMolUnit& m, int32_t method, std::initializer_list<int32_t> accepted, bool any_method)
{
    // Checked before anything alters the molecule, so a refused method code leaves it as it was
    // read.
    if (!any_method && !Accepts(method, accepted))
        return Result_out_of_range;
    if (Routines.Addhydrogens_2d(m, n) < 0)
        return Result_no_molecule;
    // The difference of the two last atoms is the size of molecule n: if molecule 1 ends at atom
    // 12 and molecule 2 at atom 40, the second has 28. The hydrogens have been added by now and
    // count too, so 99 atoms pass and 100 are refused.
    if (m.LastAtom(n) - m.LastAtom(n - 1) > kMaxPreparedAtoms)
        return Result_no_molecule;
    Routines.Doublebondscomplement(m, n, 0);
    Wm01::Type_of_calculation_log_p = 2;
    // Has to follow Addhydrogens_2d, otherwise the added hydrogens would stay unmarked.
    for (int16_t i = m.FirstAtom(n); i <= m.LastAtom(n); ++i)
        m.Atom(i).SelectMark = "*";
    if (!Wm24::Validity_of_dorudo_types(m, n))
        return Result_no_molecule;
    return Result_ok;
}

int32_t Topological(int16_t n, CMolUnit& m, int32_t method, int16_t kind, char* report,
                    std::initializer_list<int32_t> accepted)
{
    int32_t const r = Prepare(n, m, method, accepted, false);
    if (r != Result_ok)
        return r;
    // Result_ok from here means that the preparation passed and the calculation was run. Whether a
    // single method produced a value is read later from the Available flag of its entry.
    int16_t status = 0;
    Wm116a::Logp_mr_topological(m, n, kind, status, report);
    return Result_ok;
}

bool Engine_is_set_up() { return Scrunit::Molecule != nullptr && Dbvector != nullptr; }

// Reads the structure into the working molecule: 0 for exactly one molecule, else 7 or 9.
int16_t Read_structure(char const* molfile)
{
    CMolUnit& m = *Scrunit::Molecule;
    // Emptied first, so that atoms of an earlier structure do not mix with the new ones.
    m.Delallatoms();
    // A null molfile is read as an empty string. The molecule count is tested only after
    // Decomposition, which runs only when the read succeeded.
    if (Routines.Read_mdlct_format_from_pchar_to_coordinates(m, molfile ? molfile : ""))
        Routines.Decomposition(m);
    if (m.NumberOfMolecules == 0)
        return Result_no_molecule;
    if (m.NumberOfMolecules > 1)
        return Result_several_molecules;
    return Result_ok;
}

void Empty_working_molecule()
{
    if (Scrunit::Molecule)
        Scrunit::Molecule->Delallatoms();
}

// Runs one entry point's work: nothing it throws crosses the interface, and the working
// molecule is empty afterwards whatever happened.
template <class Work>
int16_t Guarded(Work work)
{
    // Starts as a failure, so only a work function that returns normally can change it.
    int16_t result = Result_failure;
    try {
        result = work();
    } catch (...) {
        // Nothing may cross the engine's C interface: its failure is the result code.
        result = Result_failure;
    }
    try {
        Empty_working_molecule();
    } catch (...) {
        // Clearing up after the work must not hide the work's result.
    }
    return result;
}

// The caller owns the buffer: its pointer is read here and never replaced. A null reference and a
// null buffer both come out as null.
char* Buffer(char** reference) { return reference ? *reference : nullptr; }

// Value and error of a family by the method code; false when no entry qualifies.
bool Choose(int32_t method, std::initializer_list<int> entries, std::initializer_list<int32_t> singles, double& value,
            double& error)
{
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    // The lists entries and singles are walked in step, so singles needs at least as many elements
    // as entries. For log P, method 12 is the second single and therefore picks entry 2.
    std::vector<double> values, errors;
    auto single = singles.begin();
    for (int e : entries) {
        if (*single++ == method) {
            // A method asked for by its own code has no fallback: if its entry is unavailable, the
            // answer is false even when the others have values.
            if (!p[e].Available)
                return false;
            value = p[e].Value;
            error = p[e].StandardError;
            return true;
        }
        if (p[e].Available) {
            values.push_back(p[e].Value);
            errors.push_back(p[e].StandardError);
        }
    }
    // Keeps two conditions of the lines below: Family_summaries divides by the number of values,
    // and method indexes its array of seven. With the values 1.8, 2.4 and 2.1, method 4 picks the
    // minimum, 1.8.
    if (values.empty() || method < 1 || method > 6)
        return false;
    Summary const s = Family_summaries(values, errors)[static_cast<size_t>(method)];
    value = s.Value;
    error = s.Error;
    return true;
}

}  // namespace

int32_t Logp_output(int16_t n, CMolUnit& m, int32_t method, char* report)
{
    // Called ahead of Prepare, so it takes effect even when Prepare refuses the structure; the
    // other three families keep the same order.
    Dunprop4::Logp_methodsfalse();
    return Topological(n, m, method, Wm116a::Kind_logp, report, {1, 2, 3, 4, 5, 6, 11, 12, 13, 18});
}

int32_t Mr_output(int16_t n, CMolUnit& m, int32_t method, char* report)
{
    Dunprop4::Mr_methodsfalse();
    return Topological(n, m, method, Wm116a::Kind_mr, report, {1, 2, 3, 4, 5, 6, 11, 12, 18});
}

int32_t Henry_output(int16_t n, CMolUnit& m, int32_t method, char* report)
{
    Dunprop4::Henry_methodsfalse();
    int32_t const r = Prepare(n, m, method, {1, 2, 3, 4, 5, 6, 16, 17, 18}, false);
    if (r != Result_ok)
        return r;
    // Two signs must agree: the routine reports that it ran, and the shared Ferror is still 0
    // afterwards.
    bool const ran = Routines.Physchem_henry_constant_calculation(m, report);
    return ran && Wm01::Ferror == 0 ? Result_ok : Result_failure;
}

int32_t Thermo_output(int16_t n, CMolUnit& m, int32_t method, char* report)
{
    Dunprop4::Thermo_methodsfalse();
    // Any method code passes here, hence the empty list. Halcot_WP_CalculateProperty does its own
    // check of the code before it calls.
    int32_t const r = Prepare(n, m, method, {}, true);
    if (r != Result_ok)
        return r;
    switch (Routines.Calculation_of_thermodynamics_properties(m, report)) {
    case 0:
        // An entry with a negative (or undefined) standard error was not estimated.
        for (int k = 9; k <= 18; ++k) {
            Wm01::PhyschemEntry& e = (*Wm01::Physchem_properties)[k];
            // A NaN fails every ordered comparison, so this one test also marks an undefined error
            // as unavailable.
            e.Available = e.StandardError >= 0.0 ? 1 : 0;
        }
        return Result_ok;
    case 1:
    case 2:
        return Result_no_molecule;
    case 3:
        return Result_not_available;
    default:
        return Result_failure;
    }
}

int16_t Halcot_wp_postrequest_full(char const* molfile, uint8_t lookup, char* report)
{
    // Each request starts its own record list, which Halcot_wp_queryrequest_full writes out
    // afterwards.
    Dbvector->Create();
    int16_t const read = Read_structure(molfile);
    if (read != Result_ok)
        return read;
    // A zero lookup gives the same -1 as a structure that is not in the database, and both go
    // straight to the calculations.
    int32_t const index = lookup ? Routines.Moleculeindatabase(*Scrunit::Molecule, 1) : -1;
    if (index >= 0) {
        Wm01::Ferror = 0;
        Routines.Outputdataforstructure_qk(*Scrunit::Molecule, index, Dunprop4::Databaseoutputset, report, *Dbvector);
        // The averages must be formed before Runallcalculations_and_set adds its records.
        // Calculated records with an empty note would otherwise pass as measured values and shift
        // the means.
        if (Dbvector->Count >= 1)
            Setaveragedatabasevalues();
    }
    // A family that fails here does not fail the request; its records are simply absent from the
    // list.
    Runallcalculations_and_set(*Scrunit::Molecule, report);
    return Result_ok;
}

int16_t Halcot_wp_queryrequest_full(char* answer)
{
    // The answer opens with one separator, then each record gives ten fields with a separator
    // behind each. Two records therefore hold 21 separators, and an empty field shows as two in a
    // row. A reader finds fields by position, so their order is part of the interface.
    std::string const separator(1, kSeparator);
    Strunit::Strwrite(separator, answer);
    for (int16_t i = 1; i <= Dbvector->Count; ++i) {
        CDBVector::Record r;
        Dbvector->Getallproperties(i, r);
        for (std::string const& field :
             {std::to_string(r.Status), std::to_string(static_cast<uint32_t>(r.Proptype)),
              std::to_string(static_cast<uint32_t>(r.Propmethod)), Common::_floattostrf(r.Propvalue, 5, 2),
              Common::_floattostrf(r.Standarderror, 5, 2), r.Propertynote, r.Propertyunit, r.Propertyreferences,
              r.Propertyname, r.Propertycondition})
            Strunit::Strwrite(field + separator, answer);
    }
    return Result_ok;
}

void init()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls so that units which initialise each other cannot loop.
    done = true;
    Wm01::init();
    Dunprop3::init();
    Tab::init();
    Wm116a::init();
    Wm340::init();
    Wm159::init();
    Wm24::init();
    Wm371::init();
    Wm214::init();
    Ownmenu::init();
    Scrunit::init();
    Common::init();
    Dunprop4::init();
    Strunit::init();
    Fch_tab::init();
}

}  // namespace Dunprop1

extern "C" int16_t Halcot_DLLInitDB(char const* path)
{
    using namespace Dunprop1;
    try {
        Dunprop1::init();
        // A null path is taken as an empty folder name.
        std::string folder = path ? std::string(path) : std::string();
        folder = Wm01::Capped(std::move(folder), kFolderCapacity);
        // Nothing below is set up unless this call answers 0.
        if (Dunprop4::Initmainmemory(folder) != 0)
            return Result_failure;

        // These four values tie the scales together: 298.15 K less 273.15 is 25 degrees Celsius,
        // and 25 * 1.8 + 32 is 77 degrees Fahrenheit.
        Wm01::Zero_degrees_celsius_in_kelvins = 273.15;
        Wm01::Defaulttemperatureforthermodynamics = 298.15;
        Wm01::Onecelsiusfahrenheits = 1.8;
        Wm01::One_degree_celsius_in_fahrenheits = 32.0;
        Wm371::Actual_temperature = Wm01::Defaulttemperatureforthermodynamics;
        struct Unit {
            char const* Name;
            int32_t Item;
        };
        constexpr Unit kUnits[] = {{"[mm Hg]", 7},           {"[mg / L]", 8},       {"log[unitless]", 6},
                                   {"[atm.m.m.m.m/mol]", 6}, {"[Pa.m.m.m/mol]", 6}, {"[Pa]", 7},
                                   {"[mol/(m.m.m)]", 8},     {"-log[mol/L]", 8}};
        // Unit codes count from 1: "[mm Hg]" goes to slot 1 and "-log[mol/L]" to slot 8, while
        // slot 0 is not written. The order of the table therefore fixes the codes, and the bond
        // labels below work the same way, with "AROMATIC" at 5.
        for (size_t i = 0; i < std::size(kUnits); ++i)
            Wm01::Cunits[i + 1] = {kUnits[i].Name, kUnits[i].Item};
        constexpr char const* kBondLabels[] = {"SINGLE", "DOUBLE", "TRIPLE", "AMIDE", "AROMATIC"};
        for (size_t i = 0; i < std::size(kBondLabels); ++i)
            Wm01::Bond_label[i + 1] = kBondLabels[i];
        Wm01::Temperatureforthermodynamics = Wm01::Defaulttemperatureforthermodynamics;
        Wm01::Unitsfortemperature = 1;
        Wm01::Unitsforhenryconstant = 3;

        // A repeated initialisation keeps the existing object and only calls Create on it again,
        // so none is leaked.
        if (Dbvector == nullptr)
            Dbvector = new CDBVector;
        Dbvector->Create();
        Scrunit::CreateWorkingMolecules();
        Tab::Initatomtab();
        Fch_tab::Initfchtab();
        Wm159::Atominfsetup();
        Wm214::Initconstwm214();
        Ownmenu::Assignmessages();
        return Result_ok;
    } catch (...) {
        return Result_failure;  // nothing may cross the engine's C interface
    }
}

extern "C" void Halcot_DLLDestroyDB()
{
    using namespace Dunprop1;
    try {
        Dunprop4::Breakallneeds();
        Tab::Disposeatomtab();
        Fch_tab::Diposefchtab();
        Ownmenu::Disposemessages();
        Scrunit::ReleaseWorkingMolecules();
        if (Dbvector) {
            Dbvector->Destroy();
            delete Dbvector;
            // With the pointer null again, Engine_is_set_up turns later requests away and a new
            // Halcot_DLLInitDB can create a fresh object.
            Dbvector = nullptr;
        }
    } catch (...) {
        // Releasing at the end: nothing may cross the C interface, and nobody is left to tell.
    }
}

extern "C" int16_t Halcot_WP_GenerateFullReport_FromMolecule(char const* molfile, uint8_t lookup, char** report)
{
    using namespace Dunprop1;
    if (!Engine_is_set_up())
        return Result_failure;
    return Guarded([&]() -> int16_t {
        int16_t const read = Read_structure(molfile);
        if (read != Result_ok)
            return read;
        CMolUnit& m = *Scrunit::Molecule;
        char* text = Buffer(report);
        // Measured data is written before the calculations, so it precedes them in the report.
        int32_t const index = lookup ? Routines.Moleculeindatabase(m, 1) : -1;
        if (index >= 0) {
            Wm01::Ferror = 0;
            Routines.Outputdataforstructure(m, index, Dunprop4::Databaseoutputset, text);
        }
        int32_t const r1 = Logp_output(1, m, Dunprop3::Method_all, text);
        int32_t const r2 = Mr_output(1, m, Dunprop3::Method_all, text);
        int32_t const r3 = Henry_output(1, m, Dunprop3::Method_all, text);
        int32_t const r4 = Thermo_output(1, m, Dunprop3::Method_all, text);
        // Only four equal codes are passed on: if every family answers Result_no_molecule, so does
        // the report. Any mixture counts as Result_ok.
        return static_cast<int16_t>(r1 == r2 && r2 == r3 && r3 == r4 ? r1 : Result_ok);
    });
}

extern "C" int16_t Halcot_WP_CalculateProperty(char const* molfile, int32_t proptype, int32_t propmethod, double* value,
                                               double* error)
{
    using namespace Dunprop1;
    double v = 0.0, e = 0.0;
    auto answer = [&](int16_t result) {
        if (value)
            *value = v;
        if (error)
            *error = e;
        return result;
    };
    // Cleared before the range checks, so the early returns below leave 0.0 in both outputs.
    // Either pointer may be null.
    if (value)
        *value = 0.0;
    if (error)
        *error = 0.0;
    // One unsigned comparison covers both ends: 0 less 1 wraps to 4294967295 and is refused, as
    // are negative numbers. Property types 1 to 11 and methods 1 to 17 remain.
    if (static_cast<uint32_t>(proptype) - 1 >= 11 || static_cast<uint32_t>(propmethod) - 1 >= 17)
        return Result_out_of_range;
    if (!Engine_is_set_up())
        return Result_failure;
    // The argument is evaluated first, so v and e are already filled when answer copies them out.
    return answer(Guarded([&]() -> int16_t {
        int16_t const read = Read_structure(molfile);
        if (read != Result_ok)
            return read;
        // The calculations write report text that is not wanted here. The array starts zeroed,
        // which makes it an empty string, and the extra element leaves room for the terminator.
        auto scratch = std::make_unique<char[]>(Strunit::Report_size + 1);
        CMolUnit& m = *Scrunit::Molecule;
        if (propmethod == Dunprop3::Method_literature_average || propmethod == Dunprop3::Method_measured) {
            Dbvector->Create();
            int32_t const index = Routines.Moleculeindatabase(m, 1);
            if (index < 0)
                return Result_failure;
            Wm01::Ferror = 0;
            Routines.Outputdataforstructure_qk(m, index, Dunprop4::Databaseoutputset, scratch.get(), *Dbvector);
            if (Dbvector->Count == 0)
                return Result_no_measured_record;
            // Adds the average records that Averagelitmethodfromhandle searches for. With two
            // usable measured values of a type, the average is found and the single-value request
            // is refused; with one it is the other way round.
            Setaveragedatabasevalues();
            int32_t const found = propmethod == Dunprop3::Method_literature_average
                ? Averagelitmethodfromhandle(proptype, v, e)
                : Onelitvaluefromhandle(proptype, v, e);
            return static_cast<int16_t>(found);
        }
        struct Family {
            int32_t (*Output)(int16_t, CMolUnit&, int32_t, char*);
            std::initializer_list<int> Entries;
            std::initializer_list<int32_t> Singles;
        };
        if (proptype <= 3) {
            Family const families[] = {{&Logp_output, {1, 2, 3}, {11, 12, 13}},
                                       {&Mr_output, {5, 6}, {11, 12}},
                                       {&Henry_output, {7, 8}, {16, 17}}};
            // Types 1 to 3 map to the slots 0 to 2. In each family, Entries and Singles must stay
            // paired position by position for Choose.
            Family const& f = families[proptype - 1];
            int32_t const r = f.Output(1, m, propmethod, scratch.get());
            if (r != Result_ok)
                return static_cast<int16_t>(r);
            return Choose(propmethod, f.Entries, f.Singles, v, e) ? Result_ok : Result_not_available;
        }
        if (propmethod <= 8)
            return Result_out_of_range;
        if (Thermo_output(1, m, propmethod, scratch.get()) != Result_ok)
            return Result_failure;
        // From here the property type alone selects the entry: type 4 reads entry 9 and type 6
        // reads entry 11. The first four zeros are fillers, because types 1 to 3 returned above.
        constexpr int kEntry[] = {0, 0, 0, 0, 9, 14, 11, 12, 13, 15, 17, 18};
        Wm01::PhyschemEntry const& entry = (*Wm01::Physchem_properties)[kEntry[proptype]];
        if (!entry.Available)
            return Result_not_available;
        v = entry.Value;
        e = entry.StandardError;
        return Result_ok;
    }));
}

extern "C" int16_t Halcot_WP_QueryRequest_Full_FromMolecule(char const* molfile, uint8_t lookup, char** answer,
                                                            char** report)
{
    using namespace Dunprop1;
    if (!Engine_is_set_up())
        return Result_failure;
    return Guarded([&]() -> int16_t {
        // Every failure of the first step is answered as Result_failure, so a caller cannot tell
        // an unreadable structure from several molecules. Nothing is written to answer in that
        // case.
        if (Halcot_wp_postrequest_full(molfile, lookup, Buffer(report)) != Result_ok)
            return Result_failure;
        return Halcot_wp_queryrequest_full(Buffer(answer));
    });
}
