// Valences, perception sets and new-atom positions of molecules made from arbitrary bytes, as
// file readers will hand them over: any element or generic type, charges including the query
// codes, radical codes beyond the defined ones, valence overrides, every bond code. The
// analyses never read outside the molecule, and their answers agree with each other.
//
// Bytes: flags (bit 0: the molecule has open valences), atom count, three bytes per atom
// (type, signed charge, radical in bits 0-2 and override in bits 3-7), then three bytes per
// bond (first atom, second atom, code and drawn stereo).
#include "LibVRFuzzKit.h"
#include "vrAdj.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPercep.h"
#include "vrVal.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <streambuf>
#include <vector>

namespace {

using fuzzkit::Check;

int TypeFromByte(uint8_t b)
{
    if (b < 224)
        return b % 112 + 1;
    return 220 + (b - 224) % 26;
}

int ChargeFromByte(uint8_t b)
{
    if (b == 0x7F)
        return kvrFlexibleCharge;
    if (b == 0x80)
        return kvrAnyCharge;
    return static_cast<int8_t>(b) / 16;
}

std::unique_ptr<vrMolecule> Decode(const uint8_t* data, size_t size)
{
    auto mol = std::make_unique<vrMolecule>();
    if (size < 2)
        return mol;
    if (data[0] & 1)
        mol->GetFlags().Set(vrMolFlags::HasOpenValences);
    const int atoms = data[1] % 40;
    size_t pos = 2;
    for (int i = 0; i < atoms && pos + 2 < size; ++i, pos += 3) {
        vrAtom* atom = vrMolecule::MakeAtom(TypeFromByte(data[pos]), i % 5, i / 5, 0.0);
        atom->SetCharge(ChargeFromByte(data[pos + 1]));
        atom->SetRadical(data[pos + 2] & 7);
        atom->SetValenceOverride(data[pos + 2] >> 3);
        mol->AddAtom(atom);
    }
    const int na = mol->GetNA();
    for (; na > 0 && pos + 2 < size && mol->GetNB() < 96; pos += 3) {
        vrBond* bond = vrMolecule::MakeBond(data[pos] % na, data[pos + 1] % na, data[pos + 2] % 9);
        bond->SetGStereo(data[pos + 2] / 9 % 10);
        mol->AddBond(bond);
    }
    mol->Modified();
    return mol;
}

void CheckValences(vrMolecule& mol)
{
    const int na = mol.GetNA();
    vrVal& val = *mol.GetValenceInfo();
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int a = 0; a < na; ++a) {
        Check(val.NumImplicitHydrogens(a) >= 0 && val.NumImplicitHydrogens(a) <= 15);
        Check(val.CoordinationNumber(a) >= adj.GetAtchs(a).Count());
        val.ExpectedValence(a);
        val.AtomHasIndeterminateValence(a);
        val.AtomIsHeteroWithAdjacentDelocalizedBond(a);
        int defaultValence = 0;
        int isoElement = 0;
        val.GetIsovalentType(a, &defaultValence, &isoElement);
    }
    Check(val.AtomsWithNonStandardValence().LastMem() < na);
    Check(val.GetIndeterminateAtoms().LastMem() < na);
    Check(val.HydrogenBonds().LastMem() < mol.GetNB());

    const vrSet& dative = val.BondsThatShouldBeDative();
    Check(dative.LastMem() < mol.GetNB());
    // Every identified bond adds one to a donor and one to a recipient.
    int given = 0;
    int received = 0;
    for (int a = -1; a <= na; ++a) {
        given += val.NumDativeBondsFrom(a) - val.NumActualDativeBondsFrom(a);
        received += val.NumDativeBondsTo(a) - val.NumActualDativeBondsTo(a);
    }
    Check(given == received);
    if (const auto* conversions = val.GetDativeConversions())
        Check(static_cast<int>(conversions->size()) == given);
    for (bool simple : {false, true}) {
        vrSet donors;
        vrSet recipients;
        val.IdentifyPossiblyDativeDonorsAndRecipients(donors, recipients, simple);
        Check(!donors.Intersects(recipients));
    }

    const vrPercep& pd = *mol.GetPD();
    pd.Row1Atoms();
    Check(pd.GetLonePairAtoms().LastMem() < na);
    Check((pd.singleBonds & pd.nonSingleBonds).IsEmpty());

    std::vector<vrPoint2D> positions;
    for (int a = 0; a < na; ++a) {
        vrCalcPositionsForNewAtoms(mol, a, 3, positions);
        Check(positions.size() == 3);
        for (const vrPoint2D& p : positions)
            Check(std::isfinite(p.x) && std::isfinite(p.y));
    }

    bool changed = false;
    for (int a = 0; a < na; ++a)
        changed = val.SetValenceOverrideForImplicitHydrogenCount(&mol, a, a % 4) || changed;
    if (changed) {
        mol.Modified();
        const vrVal& again = *mol.GetValenceInfo();
        for (int a = 0; a < na; ++a) {
            // An element with an override takes the hydrogens it was given, unless a delocalized
            // bond makes its sum of bond orders depend on the override.
            bool deloc = false;
            const vrAdj::Atchs& list = mol.GetAdjInfo()->GetAtchs(a);
            for (int k = 0; k < list.Count(); ++k)
                deloc = deloc || mol.GetBond(list.Bond(k))->GetCode() == vrBondCodes::Deloc;
            if (mol.GetAtom(a)->GetElement() <= 112 && !deloc)
                Check(again.NumImplicitHydrogens(a) == a % 4);
        }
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
    auto mol = Decode(data, size);
    vrErr* errors = nullptr;
    if (!mol->GetAdjInfo(&errors, kvrErrDiscard, 0, nullptr)) {
        Check(errors != nullptr);
        delete errors;
        return 0;
    }
    CheckValences(*mol);
    return 0;
}
