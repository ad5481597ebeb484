// Writes, for each SMILES line of standard input (its first field), the first code of a fresh
// molecule with its own symmetry (hex), the atoms' and the bonds' symmetry classes, the code from
// the molecule's kept order and its canonical SMILES, one tab-separated line a molecule; an
// unreadable line gives "-". Two builds' outputs compared byte for byte show that speed work
// left every result as it was:
//
//     build/default/bin/dump_identity < bench/data/smiles_set.smi > /tmp/before.tsv

#include "BenchFirstCode.h"
#include "BenchPerceptions.h"

#include "vrAdj.h"
#include "vrCanonicalCode.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

std::string HexOfDumpedBytes(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (const uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string DumpedLine(const std::string& text)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    delete errors;
    if (!s || s->IsRxn())
        return "-";
    auto mol = std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
    mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    mol->GetCyclicallyAlternatingBonds(true);
    mol->GetGraphicalStereo();
    mol->GetStereo();
    std::string line;
    const std::unique_ptr<vrSymmetry> symmetry = FreshSymmetry(*mol);
    vrSerCtOut first(vrSymCanVers::kDefaultVersion, 0, true, false, true);
    WriteFirstCode(*symmetry, first);
    line += HexOfDumpedBytes(first.BinaryRepresentation());
    const vrAdj* adj = symmetry->GetStructure().PeekAdjInfo();
    const int atoms = adj ? adj->GetNumAtoms() : 0, bonds = adj ? adj->GetNumBonds() : 0;
    line += '\t';
    for (int a = 0; a < atoms; ++a)
        line += std::to_string(symmetry->AtomsOrbitNumber(a)) + ' ';
    line += '\t';
    for (int b = 0; b < bonds; ++b)
        line += std::to_string(symmetry->BondsOrbitNumber(b)) + ' ';
    const vrCanonicalCode kept(*mol, 0, nullptr, nullptr, 0, nullptr, true);
    line += '\t' + HexOfDumpedBytes(kept.BinaryRepresentation());
    line += '\t' + vrGetSmilesForMolecule_Priv(mol.get(), nullptr, kvrSmilesCanonical | kvrSmilesAromatic);
    return line;
}

}  // namespace

int main()
{
    benchsupport::InstallCorePerceptions();
    std::ios::sync_with_stdio(false);
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string text = line.substr(0, line.find_first_of(" \t"));
        try {
            std::cout << DumpedLine(text) << '\n';
        } catch (const std::exception& e) {
            std::cout << "! " << e.what() << '\n';
        }
    }
    return 0;
}
