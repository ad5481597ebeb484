/*
 * Estimates one molecule's logP by adding table contributions to a fixed base. A first pass over
 * the heavy atoms looks for groups of several atoms and marks those covered; a second gives each
 * unmarked heavy atom a one-atom code. The Mark field is thus the only link between the passes and
 * must be cleared first. Corrections follow only while status is still 0, and success writes the
 * property slot and the report lines. Status 1 stands for a table value above the limit, 2 for a
 * missing record.
 */
#include "Wm116a.h"

#include "Common.h"
#include "Ownmenu.h"
#include "Strunit.h"
#include "Wm01.h"
#include "Wm116c.h"
#include "Wm116g.h"

#include <algorithm>

using PropertyEngine::AtomRecord;
using PropertyEngine::CBaseFunc;
using PropertyEngine::Klopman_fragment;

namespace Wm116a {

namespace {

constexpr int16_t kHydrogenTypeKlopman = 4;
constexpr double kStart = -0.703;
constexpr double kDeviation = 0.38;
// A table value above this limit stands for "no value": Take sets status 1 on meeting one, which
// rules out an estimate.
constexpr double kNoKlopmanValue = 900.0;
// Added once per atom, hydrogens included, so a propane molecule of 11 atoms takes this record 11
// times. The unsaturated record below is added once per molecule.
constexpr int kAlkaneRecord = 97;
constexpr int kUnsaturatedRecord = 98;

void ReportLine(std::string const& text, char* report) { Strunit::Strwriteln("   " + text, report); }
void ReportMessage(int16_t n, char* report) { ReportLine(Ownmenu::Messagefromfile(n), report); }
std::string Fixed2(double x) { return Common::_floattostrf(x, 8, 2); }

// Without a loaded table the count is 0, so Lookup finds nothing and Record returns null without
// touching the pointer.
int Records() { return Wm01::Klopman_set ? std::min<int>(Wm01::Numberfragklopman, Klopman_fragment::kRecords) : 0; }

// The first record whose text is t, or 0.
int Lookup(std::string const& t)
{
    // Records are numbered from 1, which leaves 0 free to mean "not found".
    for (int r = 1; r <= Records(); ++r)
        if (Wm01::Klopman_set[r].Fragment_code == t)
            return r;
    return 0;
}

// A record read by its position; absent when the table does not reach it.
Klopman_fragment const* Record(int r) { return r >= 1 && r <= Records() ? &Wm01::Klopman_set[r] : nullptr; }

// The neighbours and bond types of the atom whose contribution was taken, on the open line.
void Trace(AtomRecord const& a, char* report)
{
    int const n = std::clamp<int>(a.NeighbourCount, 0, PropertyEngine::kMaxNeighbours);
    std::string text;
    for (int k = 1; k <= n; ++k)
        text += Common::Owninttostr(a.Neighbours[static_cast<size_t>(k)], 3) + " ";
    for (int k = 1; k <= n; ++k)
        text += Common::Owninttostr(a.BondOrders[static_cast<size_t>(k)], 3) + " ";
    Strunit::Strwrite(text, report);
}

// r must come from a successful Lookup, as it is not checked here. The value is added even when it
// is over the limit; status then keeps the sum from being offered as a result.
void Take(int r, AtomRecord const& a, Wm01::PhyschemEntry& slot, int16_t& status, char* report)
{
    double const logp = Wm01::Klopman_set[r].Logp;
    if (logp > kNoKlopmanValue)
        status = 1;
    slot.Value += logp;
    Trace(a, report);
}

std::string Atom_code_klopman(CBaseFunc& object, int16_t molecule, int16_t atom)
{
    switch (Wm116c::Element_of(object, atom)) {
    case 6:
        return Wm116g::Code_klop_c(object, molecule, atom);
    case 7:
        return Wm116g::Code_klop_n(object, molecule, atom);
    case 8:
        return Wm116g::Code_klop_o(object, molecule, atom);
    case 9:
    case 17:
    case 35:
    case 53:
        return Wm116g::Code_klop_halogens(object, molecule, atom);
    case 15:
        return Wm116g::Code_klop_p(object, molecule, atom);
    case 16:
        return Wm116g::Code_klop_s(object, molecule, atom);
    default:
        return Wm116g::kNoCode;
    }
}

}  // namespace

void Sum_logp_klopman(CBaseFunc& object, int16_t molecule, int16_t& status, char* report)
{
    int16_t bonds = 0, singles = 0, doubles = 0, triples = 0, aromatic = 0, nitro = 0, carbons = 0, hydrogens = 0;
    object.Numbers_of_bonds(molecule, bonds, singles, doubles, triples, aromatic, nitro, carbons, hydrogens);
    int16_t const first = object.FirstAtom(molecule), last = object.LastAtom(molecule);
    int const atoms = last - first + 1;

    // Carbons and hydrogens must account for every atom: ethane has 2 + 6 = 8 of 8, while the
    // oxygen of ethanol leaves 8 of 9. The two flags below can therefore not both be true.
    bool const hydrocarbon = atoms == carbons + hydrogens;
    Wm116g::Molecule_is_alkane = hydrocarbon && bonds == singles;
    Wm116g::Molecule_is_unsaturated_hydrocarbon = hydrocarbon && bonds > singles;

    status = 0;
    // Marks left by an earlier run would make the second pass skip atoms that nothing has counted.
    for (int16_t a = first; a <= last; ++a)
        object.Atom(a).Mark = 0;
    Wm01::PhyschemEntry& slot = (*Wm01::Physchem_properties)[3 + 1];
    slot.Value = kStart;
    slot.StandardError = 0.0;

    // Fragments are searched only from carbon and nitrogen; an oxygen or sulphur is covered when
    // one of these marks it.
    for (int16_t a = first; a <= last; ++a) {
        if (object.Atom(a).AtomType == kHydrogenTypeKlopman)
            continue;
        std::string t = Wm116g::kNoCode;
        int16_t const e = Wm116c::Element_of(object, a);
        if (e == 6)
            t = Wm116g::Fragment_klop_c(object, molecule, a);
        else if (e == 7)
            t = Wm116g::Fragment_klop_n(object, molecule, a);
        if (t == Wm116g::kNoCode)
            continue;
        // A fragment the table lacks adds nothing; its atoms stay covered all the same.
        if (int const r = Lookup(t))
            Take(r, object.Atom(a), slot, status, report);
    }

    // Here a missing code is fatal, unlike in the first pass. The loop still runs to the end so
    // the trace is complete, and the last problem met decides the status.
    for (int16_t a = first; a <= last; ++a) {
        AtomRecord const& r = object.Atom(a);
        if (r.AtomType == kHydrogenTypeKlopman || r.Mark)
            continue;
        if (int const found = Lookup(Atom_code_klopman(object, molecule, a)))
            Take(found, object.Atom(a), slot, status, report);
        else
            status = 2;
    }

    if (status == 0) {
        // The fixed-role records are read by position; a table too short for one that this
        // molecule needs cannot give the estimate.
        double corrections = 0.0;
        // Corrections are summed apart from the slot, so they can be reported on their own and
        // reach the slot only when every needed record was there.
        auto add = [&](int position, double times) {
            if (Klopman_fragment const* f = Record(position))
                corrections += times * f->Logp;
            else
                status = 2;
        };
        for (int16_t a = first; a <= last; ++a) {
            if (object.Atom(a).AtomType == kHydrogenTypeKlopman)
                continue;
            if (int16_t const k = Wm116g::Klopman_correction(object, molecule, a); k > 0)
                add(k, 1.0);
        }
        if (Wm116g::Molecule_is_unsaturated_hydrocarbon)
            add(kUnsaturatedRecord, 1.0);
        if (Wm116g::Molecule_is_alkane)
            add(kAlkaneRecord, atoms);
        // Tested again because add may have set status to 2 since the check above.
        if (status == 0) {
            slot.Available = 1;
            slot.Value += corrections;
            slot.StandardError = kDeviation;
            ReportLine(Ownmenu::Messagefromfile(83) + Fixed2(corrections), report);
            ReportLine(Ownmenu::Messagefromfile(75) + Fixed2(slot.Value), report);
            ReportLine(Ownmenu::Messagefromfile(73) + Fixed2(slot.StandardError), report);
            ReportMessage(84, report);
            Strunit::Strwriteln("", report);
            return;
        }
    }
    // Reached from a failure in either pass or in the corrections; Available is not set on this
    // path.
    ReportMessage(85, report);
    ReportMessage(status == 1 ? 86 : 87, report);
    ReportMessage(88, report);
}

}  // namespace Wm116a
