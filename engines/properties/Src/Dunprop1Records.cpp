/*
 * Fills Dbvector with calculated values and literature averages, and picks single values out of
 * it. Runallcalculations_and_set runs each family, then turns the available entries of
 * Wm01::Physchem_properties into records, with six summaries for each of the first three families.
 * Setaveragedatabasevalues condenses the measured records into one average per property type,
 * which Averagelitmethodfromhandle later looks up. It has to run while the list still holds only
 * database records. Family_summaries keeps no state and also serves the single-value request.
 */
#include "Dunprop1.h"

#include <cmath>

#include <initializer_list>

#include "Common.h"
#include "Wm01.h"

// The records of the query road: the calculated values with their family summaries, and the
// literature averages of measured values.

namespace Dunprop1 {

namespace {

// Starting bound of the searches in Family_summaries: a value or error displaces it only by lying
// inside it.
constexpr double kHuge = 1.0E11;

struct Type_texts {
    char const* Name;
    char const* Unit;
    char const* Condition;
    char const* Note;
};

// Texts of the calculated records by property type 1 to 11.
Type_texts const& Texts_of(int32_t proptype)
{
    static constexpr Type_texts kTexts[] = {
        {"", "", "", ""},
        {"Log(Partition coefficient n-octanol/water)", "", "", ""},
        {"Molar Refraction", "[cm3/mol]", "", ""},
        {"Henry`s Law Constant", "", "",
         "Evaluated as log(1/H) where H is Henry's constant defined as a ratio  (concentration in air "
         "/concentration in water)"},
        {"Normal Boiling Point", "[K]", "at 1 atm (degrees Kelvin)", ""},
        {"Freezing Point", "[K]", "at 1 atm (degrees Kelvin)", ""},
        {"Critical Temperature", "[K]", "", ""},
        {"Critical Pressure", "[Bar]", "", ""},
        {"Critical Volume", "[cm3/mol]", "", ""},
        {"Heat of Formation", "[kJ/mol]", "at 298.15K, 1atm (kJ/mol)", ""},
        {"Gibbs Energy", "[kJ/mol]", "at 298.15K, 1atm", ""},
        {"Ideal gas thermal capacity", "[J/(mol K)]", "at 298.15K, 1atm", ""},
    };
    // Not range-checked: proptype must lie between 0 and 11. Slot 0 is an empty filler that lets
    // the type serve directly as the index.
    return kTexts[proptype];
}

void Append(int32_t proptype, int32_t method, double value, double error, char const* references)
{
    Dunprop3::Propertyrecord r;
    Type_texts const& t = Texts_of(proptype);
    r.Proptype = proptype;
    r.Propmethod = method;
    r.Propvalue = value;
    r.Standarderror = error;
    r.Propertyname = t.Name;
    r.Propertyunit = t.Unit;
    r.Propertycondition = t.Condition;
    r.Propertynote = t.Note;
    r.Propertyreferences = references;
    Dbvector->Addproperty(Dunprop3::Capped(r));
}

// Entry is the position in Physchem_properties, and Method is the code stored in the record; the
// two numberings are independent.
struct Method_record {
    int Entry;
    int32_t Method;
    char const* References;
};

// One record per available entry of a family, then its six summaries when there was one.
void Family_records(int32_t proptype, std::initializer_list<Method_record> methods)
{
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    std::vector<double> values, errors;
    for (Method_record const& m : methods) {
        if (!p[m.Entry].Available)
            continue;
        Append(proptype, m.Method, p[m.Entry].Value, p[m.Entry].StandardError, m.References);
        values.push_back(p[m.Entry].Value);
        errors.push_back(p[m.Entry].StandardError);
    }
    // Must come before Family_summaries, which divides by the number of values.
    if (values.empty())
        return;
    std::array<Summary, 7> const s = Family_summaries(values, errors);
    // The loop order is the order of the records in Dbvector, and so in the answer text. Each code
    // is also the slot of its summary.
    for (int32_t code : {2, 3, 4, 5, 1, 6})
        Append(proptype, code, s[static_cast<size_t>(code)].Value, s[static_cast<size_t>(code)].Error, "");
}

char const* const kJoback = "Joback`s fragmentation method";

}  // namespace

// Needs at least one value and an error for each value. The slots are the method codes 1 to 6, and
// slot 0 stays zero. Values 1.8, 2.4, 2.1 with errors 0.5, 0.3, 0.4 give a mean of 2.1 with
// deviation 0.3 in slot 2, the maximum 2.4 in slot 3, the minimum 1.8 in slot 4, the value of
// smallest error, 2.4, in slots 5 and 1, and the span 0.6 in slot 6.
std::array<Summary, 7> Family_summaries(std::vector<double> const& v, std::vector<double> const& e)
{
    std::array<Summary, 7> s{};
    size_t const n = v.size();
    double sum = 0.0;
    for (double x : v)
        sum += x;
    double const mean = sum / static_cast<double>(n);
    double squares = 0.0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    // Sample deviation with divisor n - 1; a single value gets 0.0, as the division would be by
    // zero.
    s[2] = {mean, n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0};
    // Strict comparisons: among equal candidates the earliest method stays, and a value that does
    // not compare never replaces the running one.
    s[3] = {-kHuge, s[2].Error};
    s[4] = {kHuge, 0.0};
    for (size_t i = 0; i < n; ++i)
        if (v[i] > s[3].Value)
            s[3] = {v[i], e[i]};
    // Stays in place only if no value lies below kHuge; otherwise the loop puts in the error that
    // belongs to the minimum.
    s[4].Error = s[3].Error;
    for (size_t i = 0; i < n; ++i)
        if (v[i] < s[4].Value)
            s[4] = {v[i], e[i]};
    // The start value is returned, with kHuge as its error, only when no error is below kHuge. On
    // equal errors the earlier value wins.
    auto smallest_error = [&](double start) {
        Summary r{start, kHuge};
        for (size_t i = 0; i < n; ++i)
            if (e[i] < r.Error)
                r = {v[i], e[i]};
        return r;
    };
    s[5] = smallest_error(s[4].Value);
    // This repeats the search that filled slot 5, so the codes 1 and 5 carry the same value and
    // error.
    s[1] = smallest_error(s[5].Value);
    double largest = -kHuge, smallest = kHuge;
    for (double x : v) {
        if (x > largest)
            largest = x;
        if (x < smallest)
            smallest = x;
    }
    s[6] = {n > 1 ? largest - smallest : 0.0, 0.0};
    return s;
}

int32_t Runallcalculations_and_set(PropertyEngine::CMolUnit& molecule, char* report)
{
    // The return code is not needed, because Family_records goes by the Available flags. Each
    // family must have run before its records are built.
    Logp_output(1, molecule, Dunprop3::Method_all, report);
    Family_records(
        Dunprop3::Proptype_logp,
        {{1, Dunprop3::Method_crippen, "Crippen's fragmentation method: J. Chem. Inf. Comput. Sci.,27,21(1987)."},
         {2, Dunprop3::Method_viswanadhan,
          "Viswanadhan`s fragmentation method: J. Chem. Inf. Comput. Sci.,29,163(1989)."},
         {3, Dunprop3::Method_broto,
          "Log(P) via Broto`s fragmentation method: Eur.J.Med.Chem.- Chim.Theor.,19,71(1984)."}});
    Mr_output(1, molecule, Dunprop3::Method_all, report);
    Family_records(
        Dunprop3::Proptype_molar_refraction,
        {{5, Dunprop3::Method_crippen, "Crippen`s fragmentation method: J. Chem. Inf. Comput. Sci.,27,21(1987)."},
         {6, Dunprop3::Method_viswanadhan,
          "Viswanadhan`s fragmentation method: J. Chem. Inf. Comput. Sci.,29,163(1989)."}});
    Henry_output(1, molecule, Dunprop3::Method_all, report);
    Family_records(Dunprop3::Proptype_henry_constant,
                   {{7, Dunprop3::Method_bond_contribution,
                     "Henry`s Law Constant via bond contribution method: W.M. Meylan & P.H. Howard, "
                     "Environ.Toxicol.Chem.10,1283(1991)."},
                    {8, Dunprop3::Method_regression,
                     "Henry`s Law Constant via regression equation: T. Suzuki, K. Vivurozad and K. Vodaz, "
                     "Computers Chem. 16,41 (1992)."}});
    Thermo_output(1, molecule, Dunprop3::Method_all, report);
    struct Thermo_record {
        int Entry;
        int32_t Proptype, Method;
        char const* References;
    };
    // The thermodynamic results go in one by one without summaries. Boiling point can yield two
    // records, from entry 10 and entry 9.
    Thermo_record const thermo[] = {
        {10, Dunprop3::Proptype_boiling_point, Dunprop3::Method_joback, kJoback},
        {9, Dunprop3::Proptype_boiling_point, Dunprop3::Method_joback_stein,
         "Joback`s fragmentation method modified by S.E. Stein"},
        {14, Dunprop3::Proptype_freezing_point, Dunprop3::Method_joback, kJoback},
        {11, Dunprop3::Proptype_critical_temperature, Dunprop3::Method_joback, kJoback},
        {12, Dunprop3::Proptype_critical_pressure, Dunprop3::Method_joback, kJoback},
        {13, Dunprop3::Proptype_critical_volume, Dunprop3::Method_joback, kJoback},
        {15, Dunprop3::Proptype_heat_of_formation, Dunprop3::Method_joback, kJoback},
        {17, Dunprop3::Proptype_gibbs_energy, Dunprop3::Method_joback, kJoback},
        {18, Dunprop3::Proptype_heat_capacity, Dunprop3::Method_joback, kJoback},
    };
    // Read after Thermo_output, which sets the Available flags of the entries 9 to 18.
    Wm01::PhyschemProperties const& p = *Wm01::Physchem_properties;
    for (Thermo_record const& t : thermo)
        if (p[t.Entry].Available)
            Append(t.Proptype, t.Method, p[t.Entry].Value, p[t.Entry].StandardError, t.References);
    return 0;
}

void Setaveragedatabasevalues()
{
    std::array<int16_t, 12> n{};
    std::array<double, 12> s{}, q{};
    // A record with any text in its note is left out, while a note of blanks counts as empty. The
    // range test also protects the arrays of 12, which are indexed by property type.
    auto takes_part = [](CDBVector::Record const& r) {
        return Common::Trim(r.Propertynote).empty() && r.Proptype >= 1 && r.Proptype <= 11;
    };
    for (int16_t i = 1; i <= Dbvector->Count; ++i) {
        CDBVector::Record r;
        Dbvector->Getallproperties(i, r);
        if (!takes_part(r))
            continue;
        ++n[static_cast<size_t>(r.Proptype)];
        s[static_cast<size_t>(r.Proptype)] += r.Propvalue;
    }
    // The second pass needs the finished sums, as each deviation is taken from the mean of its
    // type. Both passes must use the same filter, or n and q would describe different records.
    for (int16_t i = 1; i <= Dbvector->Count; ++i) {
        CDBVector::Record r;
        Dbvector->Getallproperties(i, r);
        if (!takes_part(r))
            continue;
        auto const p = static_cast<size_t>(r.Proptype);
        double const d = r.Propvalue - s[p] / n[p];
        q[p] += d * d;
    }
    // The averages are added only after both passes, so none of them enters its own mean. Types
    // with fewer than two values get no average record.
    for (int32_t p = 1; p <= 11; ++p)
        if (n[static_cast<size_t>(p)] >= 2)
            Addaveragelitmethod(p, n[static_cast<size_t>(p)], s[static_cast<size_t>(p)], q[static_cast<size_t>(p)]);
}

// Needs n of at least 2, because the variance is divided by n - 1. Values 2.0 and 2.4 arrive as n
// = 2, sum 4.4 and squares 0.08, giving the mean 2.2 and an error of about 0.28.
void Addaveragelitmethod(int32_t proptype, int16_t n, double sum, double squares)
{
    static constexpr char const* kNames[] = {"",
                                             "Log(Partition coefficient n-octanol/water)",
                                             "Molar refractivity",
                                             "Henry's Law constant",
                                             "Normal boiling point",
                                             "Freezing point",
                                             "Critical temperature",
                                             "Critical pressure",
                                             "Critical volume",
                                             "Heat of Formation",
                                             "Gibbs free energy",
                                             "Ideal gas thermal capacity"};
    Dunprop3::Propertyrecord r;
    r.Proptype = proptype;
    r.Propmethod = Dunprop3::Method_literature_average;
    r.Propvalue = sum / n;
    r.Standarderror = std::sqrt(squares / (n - 1));
    // Guards the index into kNames; for any other type the name is left unset.
    if (proptype >= 1 && proptype <= 11)
        r.Propertyname = kNames[proptype];
    Dbvector->Addproperty(r);
}

// Finds a record only after Setaveragedatabasevalues has added one for this type. Without a match
// both outputs are 0.0, and if there were several the last would count.
int32_t Averagelitmethodfromhandle(int32_t proptype, double& value, double& error)
{
    value = error = 0.0;
    int32_t result = Result_out_of_range;
    for (int16_t i = 1; i <= Dbvector->Count; ++i) {
        if (Dbvector->Getpropmethod(i) != Dunprop3::Method_literature_average || Dbvector->Getproptype(i) != proptype)
            continue;
        value = Dbvector->Getpropvalue(i);
        error = Dbvector->Getstandarderror(i);
        result = Result_ok;
    }
    return result;
}

int32_t Onelitvaluefromhandle(int32_t proptype, double& value, double& error)
{
    value = error = 0.0;
    int matches = 0;
    for (int16_t i = 1; i <= Dbvector->Count; ++i) {
        if (Dbvector->Getpropmethod(i) != Dunprop3::Method_measured || Dbvector->Getproptype(i) != proptype ||
            !Dbvector->Getpropertynote(i).empty())
            continue;
        ++matches;
        value = Dbvector->Getpropvalue(i);
        error = Dbvector->Getstandarderror(i);
    }
    // Exactly one measured value without a note is accepted. With several, the outputs hold the
    // last one found, so the result code has to be checked before they are used.
    return matches == 1 ? Result_ok : Result_out_of_range;
}

}  // namespace Dunprop1
