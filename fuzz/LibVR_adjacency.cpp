// Connection tables of molecules made from arbitrary bytes, as file readers will hand them over:
// unknown and generic atom types, empty atom and bond slots, bonds to atoms that do not exist,
// self-bonds and doubled bonds, under every construction option. Construction either reports an
// error or gives lists that agree with the bonds; the queries on a table never read outside it
// and agree with each other.
//
// Bytes: options, atom count, one type byte per atom (248 and above: an empty slot), then pairs
// of signed bytes naming the two atoms of each bond (the pair 0x80 0x80: an empty slot).
#include "LibVRFuzzKit.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrErr.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrOutput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <streambuf>
#include <vector>

namespace {

using fuzzkit::Check;

std::unique_ptr<vrMolecule> Decode(const uint8_t* data, size_t size, unsigned& options)
{
    auto mol = std::make_unique<vrMolecule>();
    if (size < 2)
        return mol;
    options = data[0] & (vrMolecule::kCtRepair | vrMolecule::kCtTolerateUndefined | vrMolecule::kCtTolerateDuplicates);
    const size_t atoms = std::min<size_t>(data[1] % 64, size - 2);
    size_t pos = 2;
    for (size_t i = 0; i < atoms; ++i, ++pos) {
        const uint8_t b = data[pos];
        if (b >= 248) {
            mol->AddAtom(nullptr);
            continue;
        }
        const int type = b < 120 ? b : 128 + (b - 120);
        mol->AddAtom(vrMolecule::MakeAtom(type, static_cast<double>(i % 3), 0.0, 0.0));
    }
    for (; pos + 1 < size && mol->GetNB() < 128; pos += 2) {
        if (data[pos] == 0x80 && data[pos + 1] == 0x80) {
            mol->AddBond(nullptr);
            continue;
        }
        mol->AddBond(vrMolecule::MakeBond(static_cast<int8_t>(data[pos]), static_cast<int8_t>(data[pos + 1]), 1));
    }
    return mol;
}

void CheckTable(const vrMolecule& mol, vrAdj& adj)
{
    const int na = mol.GetNA();
    const int nb = mol.GetNB();
    Check(adj.GetNumAtoms() == na && adj.GetNumBonds() == nb);
    for (int a = 0; a < na; ++a) {
        const vrAdj::Atchs& list = adj.GetAtchs(a);
        for (int k = 0; k < list.Count(); ++k) {
            Check(k == 0 || list.Atom(k - 1) <= list.Atom(k));
            const vrBond* bond = mol.GetBond(list.Bond(k));
            Check(bond != nullptr);
            const bool joins = (bond->GetAtom1() == a && bond->GetAtom2() == list.Atom(k)) ||
                (bond->GetAtom2() == a && bond->GetAtom1() == list.Atom(k));
            Check(joins);
        }
    }
    for (int b = 0; b < nb; ++b)
        if (const vrBond* bond = mol.GetBond(b)) {
            Check(adj.GetAtchs(bond->GetAtom1()).FindBond(bond->GetAtom2()) >= 0);
            Check(adj.GetAtchs(bond->GetAtom2()).FindBond(bond->GetAtom1()) >= 0);
        }

    const vrFragInfo* frags = adj.GetFragInfo();
    vrSet seen(na);
    for (int f = 0; f < frags->GetNumFrags(); ++f) {
        const vrSet& atoms = frags->AtomsOfFrags()[f];
        Check(!atoms.Intersects(seen));
        seen += atoms;
        const int first = atoms.NextMem(-1);
        Check(adj.Path_AA(first) == atoms);
        std::vector<int> path;
        adj.FindPath_AA(first, atoms.LastMem(), path, nullptr);
        Check(!path.empty() && path.front() == first && path.back() == atoms.LastMem());
        for (size_t k = 1; k < path.size(); ++k)
            Check(adj.FindBond(path[k - 1], path[k]) >= 0);
    }
    Check(seen.Count() == na);

    vrSet allBonds(nb);
    allBonds.Fill();
    adj.BondsAreConnected(allBonds);
    vrSet allAtoms(na);
    allAtoms.Fill();
    adj.JoiningBonds(allAtoms);
    adj.JoiningAtoms(allBonds);
    for (int i = -1; i <= na; ++i) {
        adj.IsExplicitHydrogen(i);
        adj.Alpha_AA(i);
        adj.Alpha_AB(i);
    }
    adj.HasDegenerateCoordinates();
    adj.HasZCoordinates();
    for (bool expanded : {false, true}) {
        vrAlf* alpha = adj.GetAlpha(expanded);
        alpha->Alpha_AA(allAtoms);
        alpha->Alpha_AB(allAtoms);
        alpha->Beta_BA(allBonds);
        alpha->Alpha_BB(allBonds);
    }
    for (int i = -1; i <= nb; ++i) {
        adj.Alpha_BA(i);
        adj.Alpha_BB(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        fuzzkit::SilenceCoreOutput();
        return true;
    }();
    (void)once;
    if (size > 4096)
        return 0;
    unsigned options = 0;
    auto mol = Decode(data, size, options);
    vrErr* errors = nullptr;
    vrErr* warnings = nullptr;
    bool changed = false;
    auto adj = std::make_unique<vrAdj>(*mol, &errors, &warnings, options, changed);
    const bool failed = errors != nullptr;
    delete errors;
    delete warnings;
    if (!failed)
        CheckTable(*mol, *adj);
    return 0;
}
