// Formulas of molecules made from arbitrary bytes that hold residue atoms (glycine and cysteine
// residues among hydrogen, carbon, nitrogen, oxygen and sulfur atoms, bonded at will): counting
// and the chain analysis never read outside the molecule, every residue lands in exactly one
// chain, and what the analyzer logs names atoms and bonds of the molecule. A molecule whose
// connection table the analyzer refuses (two bonds between one pair of atoms) gives a core error
// with a message.
//
// Bytes: atom count, two bytes per atom (type, position on a small grid), then three bytes per
// bond (first atom, second atom, code).
#include "LibVRFuzzKit.h"
#include "qkPeriodicTable.h"
#include "vrErr.h"
#include "vrFormula.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPeriodicTable.h"
#include "vrProteinAnalyzer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <streambuf>
#include <string>

namespace {

using fuzzkit::Check;

int TypeFromByte(uint8_t b)
{
    static const int kPlain[] = {1, 6, 7, 8, 16};
    if (b < 100)
        return kPlain[b % 5];
    return b < 200 ? 130 : vrProteinAnalyzer::kCysteine;
}

std::unique_ptr<vrMolecule> Decode(const uint8_t* data, size_t size)
{
    auto mol = std::make_unique<vrMolecule>();
    if (size < 1)
        return mol;
    const int atoms = data[0] % 48;
    size_t pos = 1;
    for (int i = 0; i < atoms && pos + 1 < size; ++i, pos += 2)
        mol->AddAtom(vrMolecule::MakeAtom(TypeFromByte(data[pos]), data[pos + 1] % 8, data[pos + 1] / 8 % 8, 0.0));
    const int na = mol->GetNA();
    for (; na > 0 && pos + 2 < size && mol->GetNB() < 96; pos += 3)
        mol->AddBond(vrMolecule::MakeBond(data[pos] % na, data[pos + 1] % na, data[pos + 2] % 5));
    mol->Modified();
    return mol;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static qk::qkPeriodicTable table;
    static bool once = [] {
        fuzzkit::SilenceCoreOutput();
        table.LoadDefault();
        int number = 0;
        std::string rejected;
        table.LoadElementsTable("Gly 130 75.07 (0) Glycine\nCys 147 121.16 (0) Cysteine", number, rejected);
        qk::qkPeriodicTable::SetPTable(table);
        return true;
    }();
    (void)once;
    if (size > 4096)
        return 0;
    auto mol = Decode(data, size);
    vrFormula formula(*mol, nullptr);
    for (const auto& [key, count] : formula.GetElementCounts())
        Check(std::isfinite(count));
    formula.GetFormula();

    const vrSet residues = vrProteinAnalyzer::FindAminoAcidsInMolecule(*mol);
    std::unique_ptr<const vrProteinAnalyzer> analyzer;
    try {
        analyzer = std::make_unique<const vrProteinAnalyzer>(*mol, nullptr);
    } catch (const vrErr2& error) {
        Check(error.what()[0] != '\0');
        return 0;
    }
    const vrProteinAnalyzer& pa = *analyzer;
    vrSet seen(mol->GetNA());
    for (const auto& chain : pa.GetChains()) {
        Check(!chain.m_residues.Intersects(seen));
        Check(residues.Contains(chain.m_residues));
        seen += chain.m_residues;
        for (int r : chain.m_order)
            Check(chain.m_residues.IsMem(r));
        Check(chain.m_cyclic == chain.m_ends.IsEmpty());
        Check(chain.m_capAtoms.LastMem() < mol->GetNA());
        Check(chain.m_capBonds.LastMem() < mol->GetNB());
    }
    if (mol->GetAdjInfo(kvrErrDiscard, kvrErrDiscard))
        Check(seen == residues);
    Check(pa.GetRejectedBonds().LastMem() < mol->GetNB());
    for (const auto& [error, atoms] : pa.GetErrors())
        Check((pa.GetErrorBits() & error) != 0 && atoms.LastMem() < mol->GetNA());
    for (double d : pa.GetMfCorrection())
        Check(std::isfinite(d) && d <= 0);
    return 0;
}
