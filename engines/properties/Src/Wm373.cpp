/*
 * Estimates boiling, melting and critical data, formation energies and heat capacity from group
 * increments. Therm_data_estimation sets the bond kinds, has the rings perceived and calls
 * Summ_joback_fragments, which names the groups and lets Add sum their increments. Estimates then
 * turns the sums into properties. The sums live in Physchem_properties and in the globals of
 * Wm371, so one estimation must finish before the next begins.
 */
#include "Wm373.h"

#include "Scrunit.h"
#include "Wm159.h"
#include "Wm371.h"
#include "Wm373Atoms.h"

namespace Wm373 {

using detail::AtomRecord;
using detail::Degree;
using detail::Element;
using detail::Neighbour;
using detail::Order;
using detail::Slot;
using detail::Type;

namespace {

// Thresholds just below the table's no-value marks: a sum above one holds a missing increment.
constexpr double kLimitCritical = 900000.0;
constexpr double kLimitVolume = 9000.0;
constexpr double kLimitTemperature = 90000.0;
// Stored as a StandardError, where a real error cannot be negative; a reader has to test for it
// before using Value.
constexpr double kNotEstimated = -1.0;

// Entries of the calculated-property record.
enum Entry : int {
    kTbStein = 9,
    kTbJoback = 10,
    kTc = 11,
    kPc = 12,
    kVc = 13,
    kTf = 14,
    kHf = 15,
    kGf = 17,
    kCp = 18,
};

Wm01::PhyschemEntry& At(int entry) { return (*Wm01::Physchem_properties)[entry]; }

// Adds the increments of the group with this code; false when the table has no such group.
bool Add(std::string code)
{
    // Joback_row compares whole strings, so a short code needs its trailing blanks to match.
    if (code.size() < Wm371::Joback_group::kCodeLength)
        code.resize(Wm371::Joback_group::kCodeLength, ' ');
    int const row = Wm371::Joback_row(code);
    if (row == 0)
        return false;
    Wm371::Joback_group const& g = Wm371::Joback_data[row];
    // Most sums go straight into the record; those for Tc, Pc and Cp, which are only inputs to a
    // formula, gather in Wm371 until Estimates runs.
    At(kTbStein).Value += g.Tb_stein;
    At(kTbJoback).Value += g.Tb_joback;
    Wm371::Delta_t += g.Tc;
    Wm371::Delta_p += g.Pc;
    At(kVc).Value += g.Vc;
    At(kTf).Value += g.Tf;
    At(kHf).Value += g.Hf;
    At(kGf).Value += g.Gf;
    Wm371::A_coeff += g.Cp_a;
    Wm371::B_coeff += g.Cp_b;
    Wm371::C_coeff += g.Cp_c;
    Wm371::D_coeff += g.Cp_d;
    return true;
}

// The sums in the record start at the additive constants of their equations, for example 198.2 for
// both boiling points. Delta_t and Delta_p start at 0 because their constants are inside the
// formulas in Estimates.
void StartSums(int32_t atoms)
{
    Wm371::N_at = atoms;
    At(kTbStein).Value = 198.2;
    At(kTbJoback).Value = 198.2;
    Wm371::Delta_t = 0.0;
    Wm371::Delta_p = 0.0;
    At(kVc).Value = 17.5;
    At(kTf).Value = 122.5;
    At(kHf).Value = 68.29;
    At(kGf).Value = 53.88;
    At(kCp).Value = 0.0;
    for (int e : {kTbStein, kTbJoback, kTc, kPc, kVc, kTf, kHf, kGf, kCp})
        At(e).StandardError = 0.0;
    Wm371::A_coeff = Wm371::B_coeff = Wm371::C_coeff = Wm371::D_coeff = 0.0;
}

// Marks a value as not estimated when its sum holds a missing increment.
bool Missing(int entry, double sum, double limit)
{
    if (sum <= limit)
        return false;
    At(entry).StandardError = kNotEstimated;
    return true;
}

void Estimates()
{
    double const t = At(kTbStein).Value;
    if (!Missing(kTbStein, t, kLimitTemperature)) {
        // The raw sum is corrected by one of two curves that nearly meet at 700, where both give
        // about 618. A sum of 500 becomes 500 + 278.85 - 94.84 - 192.625 = 491.385.
        double const corrected = t <= 700.0 ? t + 0.5577 * t - 94.84 - 0.0007705 * t * t : t + 282.7 - 0.5209 * t;
        At(kTbStein).Value = corrected;
        Wm371::Tb = corrected;
        At(kTbStein).StandardError = 20.4;
    }

    Missing(kTbJoback, At(kTbJoback).Value, kLimitTemperature);

    // Tc is built on the corrected boiling point, so this must follow the correction above. A
    // missing boiling point leaves its raw sum in the record, which the second test finds.
    if (Wm371::Delta_t > kLimitCritical || At(kTbStein).Value > kLimitTemperature) {
        At(kTc).StandardError = kNotEstimated;
    } else {
        double const dt = Wm371::Delta_t;
        At(kTc).Value = At(kTbStein).Value / (0.584 + 0.965 * dt - dt * dt);
    }

    if (!Missing(kPc, Wm371::Delta_p, kLimitCritical)) {
        // Ten atoms and a Delta_p of 0 give d = 0.145 and a pressure of about 47.6.
        double const d = 0.113 + 0.0032 * static_cast<double>(Wm371::N_at) - Wm371::Delta_p;
        At(kPc).Value = 1.0 / (d * d);
    }

    Missing(kVc, At(kVc).Value, kLimitVolume);
    if (!Missing(kTf, At(kTf).Value, kLimitTemperature))
        At(kTf).StandardError = 25.0;
    Missing(kHf, At(kHf).Value, kLimitCritical);
    Missing(kGf, At(kGf).Value, kLimitCritical);

    // Only the first coefficient is tested, so a group without heat capacity data must carry its
    // mark in Cp_a.
    if (!Missing(kCp, Wm371::A_coeff, kLimitCritical)) {
        double const T = Wm371::Actual_temperature;
        At(kCp).Value = (Wm371::A_coeff - 37.93) + (Wm371::B_coeff + 0.21) * T + (Wm371::C_coeff - 0.000391) * T * T +
            (Wm371::D_coeff + 0.000000206) * T * T * T;
    }
}

}  // namespace

void Summ_joback_fragments(CBaseFunc& m, int16_t k, int16_t& status)
{
    status = 0;
    int16_t const first = m.FirstAtom(k);
    int16_t const last = m.LastAtom(k);
    for (int16_t a = first; a <= last; ++a)
        m.Atom(a).Mark = 0;
    StartSums(last - first + 1);

    for (int16_t a = first; a <= last; ++a) {
        if (Type(m, a) == 4)
            continue;
        std::string code = kNoCode;
        switch (Element(m, a)) {
        case 6:
            code = Fragment_c(m, k, a);
            break;
        case 7:
            code = Fragment_n(m, k, a);
            break;
        case 8:
            code = Fragment_o(m, k, a);
            break;
        case 15:
            code = Fragment_p(m, k, a);
            break;
        case 16:
            code = Fragment_s(m, k, a);
            break;
        default:
            break;
        }
        if (code != kNoCode)
            Add(code);
    }

    for (int16_t a = first; a <= last; ++a) {
        // Takes what the first pass left: an atom whose Mark is set already belongs to a fragment
        // and must not be added twice.
        if (Type(m, a) == 4 || m.Atom(a).Mark != 0)
            continue;
        std::string code;
        switch (Element(m, a)) {
        case 6:
            code = Code_c(m, k, a);
            break;
        case 7:
            code = Code_n(m, k, a);
            break;
        case 8:
            code = Code_o(m, k, a);
            break;
        case 9:
        case 17:
        case 35:
        case 53:
            code = Code_halogens(m, k, a);
            break;
        case 14:
            code = Code_si(m, k, a);
            break;
        case 15:
            code = Code_p(m, k, a);
            break;
        default:
            code = Code_others(m, k, a);
            break;
        }
        // A missing group does not stop the loop, but status stays 2 and Estimates is skipped,
        // leaving bare sums in the record.
        if (!Add(code))
            status = 2;
    }

    if (status != 2)
        Estimates();
}

// result is 0 on success, 1 for too many atoms, 2 for failed ring perception and 3 for a group
// missing from the table; 3 replaces 2 when both occur.
void Therm_data_estimation(CMolUnit& molecule, int16_t k, int16_t& result)
{
    result = 0;
    int16_t const first = molecule.FirstAtom(k);
    int16_t const last = molecule.LastAtom(k);
    if (last - first + 1 > kMaxAtomsForEstimation) {
        result = 1;
        return;
    }

    for (int16_t a = first; a <= last; ++a) {
        AtomRecord& r = molecule.Atom(a);
        for (int s = 1; s <= Degree(molecule, a); ++s) {
            int16_t const order = r.BondOrders[Slot(s)];
            // Order 4 becomes kind 1, order 5 becomes kind 4, and other orders keep their number.
            // BondOrders itself stays as it was.
            r.BondKinds[Slot(s)] = order == 4 ? 1 : order == 5 ? 4 : order;
        }
    }

    // Nitro groups drawn with a pentavalent nitrogen: both N=O bonds get their own bond kind.
    for (int16_t a = first; a <= last; ++a) {
        if (Element(molecule, a) != 7 || molecule.Atom(a).NeighbourCount != 3)
            continue;
        int orders = 0;
        for (int s = 1; s <= 3; ++s)
            orders += Order(molecule, a, s);
        // Bond orders 1 + 2 + 2 make 5; a nitro group drawn with one single-bonded oxygen, 1 + 2 +
        // 1 = 4, is passed over.
        if (orders != 5)
            continue;
        for (int s = 1; s <= 3; ++s) {
            int16_t const o = Neighbour(molecule, a, s);
            if (Order(molecule, a, s) == 2 && Element(molecule, o) == 8) {
                molecule.Atom(a).BondKinds[Slot(s)] = 6;
                // The double bond uses up the oxygen's valence, so it is the atom's only bond and
                // sits in the first slot.
                molecule.Atom(o).BondKinds[1] = 6;
            }
        }
    }

    uint8_t failed = 0;
    Wm01::Analysis_of_each_cycle = true;
    molecule.Analysis_of_smallest_cycles(k, failed, 1);
    Wm01::Analysis_of_each_cycle = false;
    if (failed != 0)
        result = 2;

    int16_t status = 0;
    Summ_joback_fragments(molecule, k, status);
    if (status == 2)
        result = 3;
}

void init()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Wm01::init();
    Scrunit::init();
    Wm159::init();
    Wm371::init();
    Code.reserve(kCodeCapacity);
}

}  // namespace Wm373
