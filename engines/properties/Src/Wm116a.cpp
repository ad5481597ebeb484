/*
 * Estimates the logP and molar refractivity of a molecule by adding up tabulated contributions of
 * its atoms. Logp_mr_topological drives the work: it prepares the connectivity, nitro groups and
 * cycles, then runs Sum_logp and, unless only refractivity is wanted, Sum_logp_broto. Each atom is
 * turned into a code string through the Routines table, the code is looked up as a table row, and
 * the row's values are added. Completed estimates go to Physchem_properties and the report; status
 * tells the caller about failure.
 */
#include "Wm116a.h"

#include <algorithm>

#include "Common.h"
#include "Fch_tab.h"
#include "Ownmenu.h"
#include "Scrunit.h"
#include "Strunit.h"
#include "Tab.h"
#include "Wm116g.h"
#include "Wm159.h"
#include "Wm24.h"

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;

namespace Wm116a {

// The coding steps are called through this table. Coders and Broto_descriptor may be null, but the
// refinement and nitro entries are called unchecked and must be set.
Coding_routines Routines = Engine_routines();

namespace {

// An AtomType value, not an atomic number; the 34 in Atom_code is an element and means selenium.
constexpr int16_t kLonePair = 34;
constexpr int16_t kHydrogen = 4;
constexpr int kMaxWm116aAtoms = 100;
// A total above this limit is reported as unavailable, so a single very large table value is
// enough to reject the whole sum.
constexpr double kMissingSum = 900.0;
constexpr double kMissingBroto = 999.0;

void Line(std::string const& text, char* report) { Strunit::Strwriteln("   " + text, report); }
void Message(int16_t n, char* report) { Line(Ownmenu::Messagefromfile(n), report); }
std::string F(double x) { return Common::_floattostrf(x, 8, 2); }

// The result record numbers its entries from 1; the methods name their slots from 0.
Wm01::PhyschemEntry& PhyschemSlotOfWm116a(int slot) { return (*Wm01::Physchem_properties)[slot + 1]; }

bool Takes_part(AtomRecord const& a) { return a.AtomType != kLonePair && a.SelectMark == "*"; }

// Keeps neighbour loops within the record's arrays even if the stored count is negative or too
// large.
int Slots(AtomRecord const& a) { return std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours); }

struct Estimate {
    double Sum;
    // Counted from 0; PhyschemSlotOfWm116a adds 1, so slot 4 is entry 5 of the result record.
    int SlotNumber;
    double Deviation;
    int16_t Reference;
};

// Both rejection paths return before the result slot is touched, so it keeps whatever it held
// before.
void Write_estimate(Estimate const& e, bool mr, int16_t status, char* report)
{
    if (e.Sum > kMissingSum) {
        Message(70, report);
        Message(e.Reference, report);
        Strunit::Strwriteln("", report);
        return;
    }
    if (status == 2) {
        Message(70, report);
        return;
    }
    Wm01::PhyschemEntry& slot = PhyschemSlotOfWm116a(e.SlotNumber);
    slot.Value = e.Sum;
    slot.StandardError = e.Deviation;
    slot.Available = 1;
    if (mr)
        Line(Ownmenu::Messagefromfile(72) + F(e.Sum) + " [cm.cm.cm/mol]", report);
    else
        Line(Ownmenu::Messagefromfile(75) + F(e.Sum), report);
    Line(Ownmenu::Messagefromfile(73) + F(e.Deviation), report);
    Message(e.Reference, report);
    Strunit::Strwriteln("", report);
}

}  // namespace

std::string Atom_code(CBaseFunc& object, int16_t molecule, int16_t atom)
{
    Coding_routines::Coder coder = nullptr;
    switch (Wm24::Element_of_type(object.Atom(atom).AtomType)) {
    case 1:
    case 9:
    case 17:
    case 35:
    case 53:
        coder = Routines.Code_hal_and_hydrogen;
        break;
    case 6:
        coder = Routines.Kodc;
        break;
    case 7:
        coder = Routines.Kodn;
        break;
    case 8:
        coder = Routines.Kodo;
        break;
    case 15:
        coder = Routines.Kodp;
        break;
    case 16:
        coder = Routines.Kods;
        break;
    case 34:
        coder = Routines.Kodse;
        break;
    default:
        break;
    }
    // An element without a coder, or a coder left null, yields XXXX, so the caller always has a
    // text to look up and report.
    return coder ? Wm01::Capped(coder(object, molecule, atom), PropertyEngine::Crippen_fragment::kCodeCapacity)
                 : std::string("XXXX");
}

// Only ever raises status and never clears it, so the caller must set it to 0 first.
void Sum_logp(CBaseFunc& object, int16_t molecule, int16_t kind, int16_t& status, char* report)
{
    double mr_crippen = 0.0, mr_viswanadhan = 0.0, logp_crippen = 0.0, logp_viswanadhan = 0.0;
    for (int16_t i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        if (!Takes_part(object.Atom(i)))
            continue;
        std::string const code = Atom_code(object, molecule, i);
        int const row = Fch_tab::Crippen_row(code);
        if (row == 0) {
            status = 2;
            Line(code + Ownmenu::Messagefromfile(91), report);
            // Goes on after an unknown code so that the report names every atom that has no table
            // row.
            continue;
        }
        PropertyEngine::Crippen_fragment const& f = Wm01::Crippen_set[row];
        if (kind == Kind_mr) {
            mr_crippen += f.Mr_crippen;
            mr_viswanadhan += f.Mr_viswanadhan;
        } else if (kind == Kind_logp) {
            logp_crippen += f.Logp_crippen;
            logp_viswanadhan += f.Logp_viswanadhan;
        }
    }
    if (kind == Kind_mr) {
        Write_estimate({mr_crippen, 4, 1.27, 71}, true, status, report);
        Write_estimate({mr_viswanadhan, 5, 0.77, 74}, true, status, report);
    } else if (kind == Kind_logp) {
        Write_estimate({logp_crippen, 0, 0.47, 71}, false, status, report);
        Write_estimate({logp_viswanadhan, 1, 0.49, 74}, false, status, report);
    }
}

// Adds 0.27 for each pairing of a double or triple bond on the atom with a single bond to a
// neighbour that has a bond of kind 2, 3 or 5. In butadiene each inner carbon gets 0.27 and the
// end carbons nothing, 0.54 in all.
void Calculation_of_conjugation(CBaseFunc const& object, int16_t atom, double& increment, double& deviation_increment)
{
    increment = 0.0;
    deviation_increment = 0.0;
    AtomRecord const& a = object.Atom(atom);
    for (int i = 1; i <= Slots(a); ++i) {
        int16_t const multiple = a.BondKinds[static_cast<size_t>(i)];
        if (multiple != 2 && multiple != 3)
            continue;
        for (int j = 1; j <= Slots(a); ++j) {
            if (a.BondKinds[static_cast<size_t>(j)] != 1)
                continue;
            AtomRecord const& n = object.Atom(a.Neighbours[static_cast<size_t>(j)]);
            for (int k = 1; k <= Slots(n); ++k) {
                int16_t const code = n.BondKinds[static_cast<size_t>(k)];
                if (code == 2 || code == 3 || code == 5) {
                    increment += 0.27;
                    deviation_increment += 0.019;
                    // One suitable bond is enough; without the break, a neighbour with two of them
                    // would count twice for the same pairing.
                    break;
                }
            }
        }
    }
}

void Sum_logp_broto(CBaseFunc& object, int16_t molecule, int16_t& status, char* report)
{
    Strunit::Strwriteln("", report);
    // Starts afresh, so a code missing from the Crippen table does not block this estimate.
    status = 0;
    double logp = 0.0, deviation = 0.0;
    Message(77, report);
    for (int16_t i = object.FirstAtom(molecule); i <= object.LastAtom(molecule); ++i) {
        AtomRecord const& a = object.Atom(i);
        // Hydrogens get no lookup of their own here, unlike in Sum_logp.
        if (!Takes_part(a) || a.AtomType == kHydrogen)
            continue;
        std::string const descriptor =
            Wm01::Capped(Routines.Broto_descriptor ? Routines.Broto_descriptor(object, i) : std::string(),
                         PropertyEngine::Broto_fragment::kCodeCapacity);
        int const row = Fch_tab::Broto_row(descriptor);
        if (row == 0) {
            status = 2;
            Line(descriptor + Ownmenu::Messagefromfile(91), report);
            continue;
        }
        PropertyEngine::Broto_fragment const& f = Wm01::Broto_set[row];
        double increment = 0.0, deviation_increment = 0.0;
        Calculation_of_conjugation(object, i, increment, deviation_increment);
        logp += f.Logp + increment;
        deviation += f.Deviation + deviation_increment;
        // A row can exist without a usable value; such an atom spoils the total, which is then
        // withheld below.
        if (f.Logp > kMissingBroto)
            status = 2;
    }
    if (status != 0) {
        Message(81, report);
        Message(82, report);
        return;
    }
    Wm01::PhyschemEntry& slot = PhyschemSlotOfWm116a(2);
    slot.Value = logp;
    slot.StandardError = deviation;
    slot.Available = 1;
    Line(Ownmenu::Messagefromfile(75) + F(logp), report);
    Line(Ownmenu::Messagefromfile(73) + F(deviation), report);
    Message(78, report);
    Strunit::Strwriteln("", report);
}

void Logp_mr_topological(CBaseFunc& object, int16_t molecule, int16_t kind, int16_t& status, char* report)
{
    Strunit::Strwriteln("", report);
    Message(69, report);
    if (kind == Kind_logp)
        Message(89, report);
    else if (kind == Kind_mr)
        Message(90, report);
    Message(69, report);
    Strunit::Strwriteln("", report);
    status = 0;
    // The atom count is the difference between the last indices of this molecule and the one
    // before: 40 and 140 give 100 and pass, 40 and 141 give 101 and end with status 1.
    if (object.LastAtom(molecule) - object.LastAtom(molecule - 1) > kMaxWm116aAtoms) {
        status = 1;
        return;
    }
    Routines.Refinement_connectivity_matrix(object, molecule);
    Routines.No2_groups(object, molecule);
    uint8_t failed = 0;
    // This global flag is raised only around the cycle search and lowered before the failure test,
    // so the early return cannot leave it set.
    Wm01::Analysis_of_each_cycle = true;
    object.Analysis_of_smallest_cycles(molecule, failed, 1);
    Wm01::Analysis_of_each_cycle = false;
    if (failed) {
        status = 2;
        return;
    }
    Sum_logp(object, molecule, kind, status, report);
    // The Broto method yields only logP. Its own connectivity refinement waits until Sum_logp is
    // done, so the Crippen codes are built on the earlier matrix.
    if (kind != Kind_mr) {
        Routines.Refinement_connectivity_matrix_for_broto(object, molecule);
        Sum_logp_broto(object, molecule, status, report);
    }
}

void init()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so a module that calls back into this init returns at once
    // instead of recursing.
    done = true;
    Wm01::init();
    Scrunit::init();
    Common::init();
    Ownmenu::init();
    Strunit::init();
    Wm116g::init();
}
void fini() { }

}  // namespace Wm116a
