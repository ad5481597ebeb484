#pragma once

// One value of one property of the current structure, measured or estimated, as the query road
// hands it out.

#include <cstdint>
#include <string>

namespace Dunprop3 {

// Property-type codes.
enum Proptype_code : int32_t {
    Proptype_logp = 1,
    Proptype_molar_refraction = 2,
    Proptype_henry_constant = 3,  // log(1/H), H the ratio of the concentration in air to that in water
    Proptype_boiling_point = 4,
    Proptype_freezing_point = 5,
    Proptype_critical_temperature = 6,
    Proptype_critical_pressure = 7,
    Proptype_critical_volume = 8,
    Proptype_heat_of_formation = 9,
    Proptype_gibbs_energy = 10,
    Proptype_heat_capacity = 11,
};

// Method codes; 7 and 8 are not used, and 18 is only ever asked for, never stored.
enum Propmethod_code : int32_t {
    Method_smallest_error_summary = 1,
    Method_mean = 2,
    Method_largest = 3,
    Method_smallest = 4,
    Method_smallest_error = 5,
    Method_spread = 6,
    Method_literature_average = 9,
    Method_measured = 10,
    Method_crippen = 11,
    Method_viswanadhan = 12,
    Method_broto = 13,
    Method_joback = 14,
    Method_joback_stein = 15,
    Method_bond_contribution = 16,
    Method_regression = 17,
    Method_all = 18,
};

// Capacity of each text of a record.
constexpr size_t Property_text_capacity = 255;

struct Propertyrecord {
    int16_t Status = 0;  // 0 for every record the engine makes
    int32_t Proptype = 0;
    int32_t Propmethod = 0;
    double Propvalue = 0.0;  // in the unit of the property type
    double Standarderror = 0.0;  // 0 for a value without one
    std::string Propertynote;
    std::string Propertyunit;
    std::string Propertyreferences;
    std::string Propertyname;
    std::string Propertycondition;
};

// Clears the record in place: numbers 0, texts empty.
void Callpropertiesnull(Propertyrecord& record);

// The record with each text cut to its capacity.
Propertyrecord Capped(Propertyrecord record);

void init();

}  // namespace Dunprop3
